#pragma once
// The prefab kind of weapon id 78: fires as the fan launch of type 5 does, through the variant
// routine alone, fanned while the fire input is held and when it stands as an aimed turret.
#include "engine/core/field_table.h"
#include "src/weapon_kinds/fan_variant_weapon.h"

namespace game {

class HeldVariantFireWeapon : public FanVariantWeapon {
 public:
  static const engine::FieldTable<HeldVariantFireWeapon> fields;
};

}  // namespace game
