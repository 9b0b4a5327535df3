#pragma once
// A weapon kind placed on prefabs: an instant hit along a ray six units wider than the weapon's own.
#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class WideRayWeapon : public WeaponBase {
 public:
  void Fire(bool automatic) override;

  static const engine::FieldTable<WideRayWeapon> fields;
};

}  // namespace game
