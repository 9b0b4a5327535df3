#pragma once
// Weapon type 8, and the prefab kinds of ids 50 and 60: one launch through the variant routine per
// shot, with the base's frame. A weapon with a ring launches that many projectiles a direction,
// spread evenly around it (id 50's spirals).
#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class VariantFireWeapon : public WeaponBase {
 public:
  int ring_count = 1;  // projectiles a direction, set in the scene

  void Fire(bool automatic) override;
  // The ring's projectiles from the pool, each given its place around the ring.
  engine::Ref<engine::GameObject> LaunchDirection(engine::Quaternion rotation, int index, bool grid) override;
  void PrepareLaunch(WeaponProjectile& projectile, int index) override;

  static const engine::FieldTable<VariantFireWeapon> fields;

 private:
  int ring_place_ = 0;  // the place around the ring of the projectile being launched
};

}  // namespace game
