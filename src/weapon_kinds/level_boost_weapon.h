#pragma once
// Weapon type 0, the first character's starting weapon: a plain shot, and a damage bonus for itself
// at every level (25 %, 50 % at the highest).
#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class LevelBoostWeapon : public WeaponBase {
 public:
  ModifierRecord passive;

  void Fire(bool automatic) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<LevelBoostWeapon> fields;
};

}  // namespace game
