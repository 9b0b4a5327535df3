#pragma once
// The run's HUD. The player holds it; the pool manager reaches the minimap through it and the game
// manager drives the escalation level counter and the HUD group.
#include <array>

#include "engine/engine.h"

namespace game {

class MinimapController;

class GameHud : public engine::Behaviour {
 public:
  engine::Ref<MinimapController> minimap;
  engine::Ref<engine::GameObject> hud_group_root;
  std::array<engine::Ref<engine::Behaviour>, 4> hud_widgets{};
  engine::Ref<engine::Behaviour> crosshair_behaviour;  // the player's crosshair
  engine::Ref<engine::GameObject> scene_counter_frame;
  engine::Ref<engine::TMP_Text> scene_counter_text;

  // The crosshair and the four widgets enabled / disabled.
  void EnableHudGroup();
  void DisableHudGroup();
  void ShowSceneCounterFrame();
  // Shows the counter with the value as its text.
  void ShowSceneCounter(int value);

  static const engine::FieldTable<GameHud> fields;

 private:
  void SetGroupEnabled(bool on);
};

}  // namespace game
