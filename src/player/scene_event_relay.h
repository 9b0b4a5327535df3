#pragma once
// Targets for the scene's animation and UI events: each message forwards to a central object found
// through GameState, so that animations and timelines drive game logic without references of their
// own. No code calls these.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/message_table.h"

namespace game {

class SceneEventRelay : public engine::Behaviour {
 public:
  static constexpr std::string_view kCueSound = "SceneCue";
  static constexpr std::string_view kRevealSound = "SceneReveal";

  void ResetModeObjects();
  // The stage's boss comes in: shown, with its bar.
  void ActivateBossPart();
  // The player's camera shakes with the boss's stored profile.
  void PlayBossShake();
  // The boss back at full health, with its shake.
  void ResetBossOnSpawn();
  void PlayCueSound();
  // Ends the run unless the HUD's guard panel is up.
  void FinishRunUnlessPanelShown();
  void ShowPlayerRevealObject();
  // Gives the enemy this relay sits under back to its pool.
  void RecycleParentEnemy();

  static const engine::MessageTable<SceneEventRelay> messages;
};

}  // namespace game
