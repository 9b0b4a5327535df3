#pragma once
// What the UI widgets read of an input context: in a run the player's input state, in the menus
// the main menu's scheme watcher. Both answer the same questions: is a gamepad scheme in use, and
// where do the navigation and scroll sticks point.
#include <optional>

#include "engine/math/vector2.h"

namespace game {

struct UiInputContext {
  bool gamepad = false;
  engine::Vector2 navigation{0, 0};
  engine::Vector2 scroll{0, 0};
};

class UiInput {
 public:
  // The action of the player's input asset that carries the scroll stick: the player's input
  // state keeps no scroll vector of its own, so a run reads the action.
  static constexpr const char* kScrollAction = "UI/Scroll";

  // The run's context; none without a player in GameState.player.
  static std::optional<UiInputContext> Run();
  // The menus' context; none outside the main menu scene.
  static std::optional<UiInputContext> Menu();
  // The player's input is a gamepad scheme (false without a player or input state).
  static bool IsPlayerGamepadScheme();
};

}  // namespace game
