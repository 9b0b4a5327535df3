#pragma once
// What the UI widgets read of an input context: in a run the player's input state, in the menus
// the main menu's scheme watcher. Both answer the same questions: is a gamepad scheme in use, and
// where do the navigation and scroll sticks point.
#include <optional>
#include <string_view>

#include "engine/math/vector2.h"

namespace game {

class PlayerInputState;

struct UiInputContext {
  bool gamepad = false;
  engine::Vector2 navigation{0, 0};
  engine::Vector2 scroll{0, 0};
};

class UiInput {
 public:
  // Actions of the player's input asset that carry the two sticks.
  static constexpr const char* kNavigateAction = "UI/Navigate";
  static constexpr const char* kScrollAction = "UI/Scroll";

  // The run's context; none without a player in GameState.player.
  static std::optional<UiInputContext> Run();
  // The menus' context; none outside the main menu scene.
  static std::optional<UiInputContext> Menu();
  // A device name (an InputDeviceType member name) of one of the gamepad families.
  static bool IsGamepadDevice(std::string_view device_name);
  // The player's input is a gamepad scheme (false without a player or input state).
  static bool IsPlayerGamepadScheme();
  static bool IsGamepadScheme(const PlayerInputState* state);
};

}  // namespace game
