#pragma once
// Alternates the player between its own weapons and a fixed substitute loadout every period; each
// return to the own weapons brings a damage buff for one period. Built for event 12.
#include <vector>

#include "engine/core/field_table.h"
#include "src/core/run_effect.h"

namespace game {

class LoadoutCycleEffect : public RunEffect {
 public:
  static constexpr int kSubstituteWeapon = 45;

  float period = 0.0f;  // seconds
  float damage_percent = 0.0f;
  bool started = false;  // run state
  float timer = 0.0f;    // run state
  // The saved weapon set, [group][slot] (run state).
  std::vector<std::vector<int>> set_ids;
  std::vector<std::vector<int>> set_levels;
  std::vector<std::vector<int>> set_refreshes;
  std::vector<std::vector<int>> set_forms;
  bool weapon_phase = true;  // run state: the player holds its own weapons

  // A timed record of kModDamage with damage_percent for one period.
  void AddDamageBuff();
  void Trigger() override;
  RunEffect* CreateCopy() override;

  static const engine::FieldTable<LoadoutCycleEffect> fields;
};

}  // namespace game
