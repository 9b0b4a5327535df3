#pragma once
// Watches the menus' control scheme and remembers which device family the player last used.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/player_input.h"

namespace game {

// The control schemes of the menu and player action assets.
inline constexpr std::string_view kKeyboardMouseScheme = "Keyboard&Mouse";
inline constexpr std::string_view kGamepadScheme = "Gamepad";
inline constexpr std::string_view kGamepadSchemeAlt = "PlayStation";

class InputSchemeWatcher : public engine::Behaviour {
 public:
  std::string device_name;  // an InputDeviceType member name

  // --- Main menu: the menu's input flags and scheme test (least members; the watcher's own
  // input handling sets the flags) ---
  engine::Ref<engine::PlayerInput> player_input;
  bool back_pressed = false;
  bool menu_action_a_pressed = false;  // the menu's confirm
  bool menu_action_b_pressed = false;  // the menu's secondary action
  bool next_page_pressed = false;
  bool previous_page_pressed = false;
  // The watched input's current scheme is one of the two gamepad schemes.
  bool IsGamepadScheme() const;
  // After a scheme or device change: the cursor and the device name follow the device in use.
  void OnControlsChanged();
};

}  // namespace game
