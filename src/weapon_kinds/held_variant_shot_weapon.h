#pragma once
// A weapon kind placed on prefabs: launched projectiles, a fan while the fire input is held and when
// it stands as an aimed turret.
#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class HeldVariantShotWeapon : public WeaponBase {
 public:
  void Fire(bool automatic) override;
  void ExtraHookA() override;

  static const engine::FieldTable<HeldVariantShotWeapon> fields;
};

}  // namespace game
