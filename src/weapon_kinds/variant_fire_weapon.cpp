/*
 * Fires through the variant routine and turns each launch into a ring. LaunchDirection repeats the
 * base launch with the same arguments and keeps the current place in ring_place_, which
 * PrepareLaunch reads to set a spiral's angle, so the place must be set before each launch.
 */
#include "src/weapon_kinds/variant_fire_weapon.h"

#include <algorithm>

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
  // Ends with ring_place_ at ring_count - 1 for the last launch, whose result is returned. A
  // ring_count of 1 skips the loop and launches once.
  for (ring_place_ = 0; ring_place_ < ring_count - 1; ++ring_place_) WeaponBase::LaunchDirection(rotation, index, grid);
  return WeaponBase::LaunchDirection(rotation, index, grid);
}

void VariantFireWeapon::PrepareLaunch(WeaponProjectile& projectile, int /*index*/) {
  if (auto* spiral = dynamic_cast<SpiralProjectile*>(&projectile)) {
    // With a ring_count of 4 the places 0 to 3 give 0, 90, 180 and 270 degrees; the max keeps the
    // divisor above 0.
    spiral->spiral_angle = 360.0f * static_cast<float>(ring_place_) / static_cast<float>(std::max(ring_count, 1));
  }
}

}  // namespace game
