#pragma once
// Weapon type 5: launches its projectiles through the variant routine alone, fanned while the fire
// input is held and always when it stands as an aimed turret.
#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class FanVariantWeapon : public WeaponBase {
 public:
  void Fire(bool automatic) override;
  void ExtraHookA() override;

  static const engine::FieldTable<FanVariantWeapon> fields;
};

}  // namespace game
