#pragma once
// Weapon type 8, and the prefab kinds of ids 50 and 60: one launch through the variant routine per
// shot, with the base's frame and nothing else of its own.
#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class VariantFireWeapon : public WeaponBase {
 public:
  void Fire(bool automatic) override;

  static const engine::FieldTable<VariantFireWeapon> fields;
};

}  // namespace game
