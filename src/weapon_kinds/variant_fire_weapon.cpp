#include "src/weapon_kinds/variant_fire_weapon.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/spiral_projectile.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

const engine::FieldTable<VariantFireWeapon> VariantFireWeapon::fields{WeaponBase::fields,
                                                                      {{"ring_count", &VariantFireWeapon::ring_count}}};
ENGINE_COMPONENT(VariantFireWeapon);
[[maybe_unused]] static const bool kVariantFireWeaponRegistered =
    WeaponBase::RegisterWeaponKind<VariantFireWeapon>("VariantFireWeapon", {8});

void VariantFireWeapon::Fire(bool /*automatic*/) { ShootVariant(true, false, false, false); }

engine::Ref<engine::GameObject> VariantFireWeapon::LaunchDirection(engine::Quaternion rotation, int index, bool grid) {
  if (ring_count <= 1) return WeaponBase::LaunchDirection(rotation, index, grid);
  for (int k = 0; k < ring_count; ++k) {
    engine::Ref<engine::GameObject> object = SpawnFromPool(GetMountPosition(), rotation);
    if (!object) return {};
    engine::Ref<WeaponProjectile> projectile = object->GetComponent<WeaponProjectile>();
    if (!projectile) continue;
    if (auto* spiral = dynamic_cast<SpiralProjectile*>(projectile.get())) {
      spiral->spiral_angle = 360.0f * static_cast<float>(k) / static_cast<float>(ring_count);
    }
    InitProjectile(projectile);
    if (grid) projectile->damage_factor = GetSpreadScale(grid);
  }
  return {};
}

}  // namespace game
