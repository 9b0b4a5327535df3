#pragma once
// The prefab kind of weapon id 69: the standard trail shot and nothing else.
#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class SingleShotWeapon : public WeaponBase {
 public:
  void Fire(bool automatic) override;

  static const engine::FieldTable<SingleShotWeapon> fields;
};

}  // namespace game
