#pragma once
// Weapon type 11, the second character's starting weapon: a wide spread of pellets, twice as many
// at the highest level.
#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class PelletDoublingWeapon : public WeaponBase {
 public:
  void Fire(bool automatic) override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;

  static const engine::FieldTable<PelletDoublingWeapon> fields;
};

}  // namespace game
