#pragma once
// A weapon kind placed on prefabs: launched projectiles, reloading when empty.
#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class VariantShotWeapon : public WeaponBase {
 public:
  void Fire(bool automatic) override;

  static const engine::FieldTable<VariantShotWeapon> fields;
};

}  // namespace game
