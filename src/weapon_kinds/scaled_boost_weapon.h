#pragma once
// A level-passive kind placed on weapon prefabs: launched projectiles, and at the highest level a
// bonus of kModWeaponDamage that grows with condition 29.
#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class ScaledBoostWeapon : public WeaponBase {
 public:
  ModifierRecord passive;

  void Fire(bool automatic) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<ScaledBoostWeapon> fields;
};

}  // namespace game
