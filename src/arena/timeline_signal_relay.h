#pragma once
// The level timeline's cues for the scene's bosses: its clips call these by name, and they forward
// to the chase boss the game manager holds (nothing happens without one).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"

namespace game {

class TimelineSignalRelay : public engine::Behaviour {
 public:
  // The chase starts.
  void ActivateBossPart();
  // The chase boss's cue shake on the player's camera.
  void ApplyBossPose();
  // The dead chase boss's dissolve starts.
  void ResetBossOnSpawn();

  static const engine::FieldTable<TimelineSignalRelay> fields;
  static const engine::MessageTable<TimelineSignalRelay> messages;
};

}  // namespace game
