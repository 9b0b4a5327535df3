#pragma once
// Weapon type 10, the fifteenth character's starting weapon: a plain shot; one more pierce and a
// flat bonus of kModExecuteChance at the highest level.
#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class DoubleBoostWeapon : public WeaponBase {
 public:
  ModifierRecord passive;
  ModifierRecord passive_b;

  void Fire(bool automatic) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<DoubleBoostWeapon> fields;
};

}  // namespace game
