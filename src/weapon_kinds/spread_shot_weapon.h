#pragma once
// A weapon kind placed on prefabs: a shot with a wider spread.
#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class SpreadShotWeapon : public WeaponBase {
 public:
  void Fire(bool automatic) override;

  static const engine::FieldTable<SpreadShotWeapon> fields;
};

}  // namespace game
