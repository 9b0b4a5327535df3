#pragma once
// Watches the menus' control scheme and remembers which device family the player last used.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/player_input.h"

namespace game {

class InputSchemeWatcher : public engine::Behaviour {
 public:
  std::string device_name;  // an InputDeviceType member name

  // --- Scheme questions of the menus (the run-choice screens ask them) ---
  static constexpr const char* kKeyboardMouseScheme = "KeyboardMouse";
  engine::Ref<engine::PlayerInput> player_input;  // the menu's input component
  // The current control scheme is one of the gamepad schemes.
  bool IsGamepadScheme() const;
  // The current control scheme is the keyboard-and-mouse scheme (also without an input component).
  bool IsSchemeNamed() const;
};

}  // namespace game
