#pragma once
// Effects that set up player states: the protective cycle, the attachments' charge, the hit swap
// and the death countdown.
#include "engine/core/field_table.h"
#include "src/core/run_effect.h"

namespace game {

// Starts the player's periodic invulnerable cycle.
class PlayerCycleEffect : public RunEffect {
 public:
  int cycle_duration = 0;
  int cycle_period = 0;  // seconds
  void Trigger() override;
  static const engine::FieldTable<PlayerCycleEffect> fields;
};

// Charges the player's attachments once, then removes itself.
class AttachmentChargeEffect : public RunEffect {
 public:
  float charge = 0.0f;
  void Trigger() override;
  static const engine::FieldTable<AttachmentChargeEffect> fields;
};

// Meant for event 2: while applied, a damaging hit swaps run item 54 for run item 55.
class HitSwapEffect : public RunEffect {
 public:
  int marker = 0;
  void Trigger() override;
  void Undo() override;
  static const engine::FieldTable<HitSwapEffect> fields;
};

// Arms the death countdown that kills add time to and hits change.
class DeathCountdownEffect : public RunEffect {
 public:
  float reserved_value = 0.0f;  // read by nothing
  float countdown = 0.0f;       // seconds
  float kill_bonus = 0.0f;      // seconds
  float hit_change = 0.0f;      // seconds
  void Trigger() override;
  static const engine::FieldTable<DeathCountdownEffect> fields;
};

}  // namespace game
