#pragma once
// The prefab kind of weapon id 72: launches through the variant routine; the highest level adds
// +50 on stat 21 for itself.
#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class BonusShotWeapon : public WeaponBase {
 public:
  ModifierRecord level_bonus;

  void Fire(bool automatic) override;
  bool OnLevelApplied(int level) override;
  // Removes the record (all zero when the top level was never reached) for any old level.
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<BonusShotWeapon> fields;
};

}  // namespace game
