/*
 * Attaches a particle effect to the projectile at launch and lets go of it when the visual stops;
 * the next launch takes the same effect back.
 */
#include "src/weapon_kinds/carried_effect_projectile.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<CarriedEffectProjectile> CarriedEffectProjectile::fields{
    WeaponProjectile::fields, {{"carried_effect", &CarriedEffectProjectile::carried_effect}}};
ENGINE_COMPONENT(CarriedEffectProjectile);

void CarriedEffectProjectile::Launch() {
  WeaponProjectile::Launch();
  if (!carried_effect) return;
  carried_effect->transform()->SetParent(transform(), false);
  carried_effect->transform()->set_local_position(engine::Vector3::zero());
  carried_effect->Play();
}

void CarriedEffectProjectile::StopVisual() {
  if (carried_effect) {
    // Detached before the framework stops the visual, so that the effect no longer depends on the
    // projectile's own objects.
    carried_effect->transform()->SetParent({}, true);
    carried_effect->Stop();
  }
  WeaponProjectile::StopVisual();
}

}  // namespace game
