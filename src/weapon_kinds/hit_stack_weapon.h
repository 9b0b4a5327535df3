#pragma once
// Weapon type 6: trail shots with a one-degree spread. At the highest level every kill by any of
// the player's weapons adds a damage stack for this weapon (five at most); the stacks all go 2.5 s
// after the last kill.
#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class HitStackWeapon : public WeaponBase {
 public:
  static constexpr int kMaxStacks = 5;
  static constexpr float kStackSeconds = 2.5f;

  // The stack record with its duration, and its time left in `elapsed`.
  TimedModifier stack_entry;
  int stacks_held = 0;
  bool stack_active = false;

  void Fire(bool automatic) override;
  // The framework's frame, then the stacks' time.
  void Tick(float dt) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  void OnKill(engine::Ref<WeaponBase> killing_weapon, engine::Ref<Enemy> killed) override;

  static const engine::FieldTable<HitStackWeapon> fields;
};

}  // namespace game
