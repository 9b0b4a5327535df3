#pragma once
// Weapon type 75: one trail shot a shot, each of the next projectile variant, 1 to 10 and round
// again; the highest level adds +1 on stat 109.
#include "engine/core/field_table.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class CyclingProjectileWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 75;
  static constexpr int kVariantCount = 10;

  int variant_counter = 0;  // 0 before the first shot, then 1..10
  ModifierRecord level_bonus;

  void Fire(bool automatic) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<CyclingProjectileWeapon> fields;
};

}  // namespace game
