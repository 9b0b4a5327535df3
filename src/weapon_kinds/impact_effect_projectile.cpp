/*
 * Extends the projectile with a trail and a closing effect. Launch arms effect_pending,
 * SpawnImpactEffect clears it when an enemy is struck, and StopVisual shows the end effect if it
 * is still set, before handing over to the base.
 */
#include "src/weapon_kinds/impact_effect_projectile.h"

#include "engine/core/component_registry.h"
#include "engine/math/quaternion.h"
#include "src/scene/pooled_spawner.h"

namespace game {

namespace {

// Effects stand a little off the point struck, towards the camera side of the surface.
constexpr engine::Vector3 kEffectOffset{0.5f, 0.5f, 0.5f};

}  // namespace

const engine::FieldTable<ImpactEffectProjectile> ImpactEffectProjectile::fields{
    WeaponProjectile::fields,
    {{"trail", &ImpactEffectProjectile::trail},
     {"projectile_body", &ImpactEffectProjectile::projectile_body},
     {"end_effect", &ImpactEffectProjectile::end_effect}}};
ENGINE_COMPONENT(ImpactEffectProjectile);

void ImpactEffectProjectile::Launch() {
  WeaponProjectile::Launch();
  effect_pending = true;
  impact_velocity = engine::Vector3::zero();
  if (trail) {
    trail->Play();
    // Puts the trail back at its parent's origin, dropping any offset or turn left from an earlier
    // flight.
    trail->transform()->set_local_rotation(engine::Quaternion::identity());
    trail->transform()->set_local_position(engine::Vector3::zero());
  }
  if (projectile_body) projectile_body->SetActive(true);
}

engine::Ref<engine::GameObject> ImpactEffectProjectile::SpawnImpactEffect(const std::string& tag) {
  // An empty impact_effect switches off the effect for other surfaces too, and leaves
  // effect_pending set.
  if (impact_effect.empty()) return {};
  const std::string& name = tag == kFloorTag ? impact_effect : other_impact_effect;
  const engine::Vector3 at = transform()->position() + impact_velocity.normalized() + kEffectOffset;
  engine::Ref<engine::GameObject> effect = PooledSpawner::SpawnAt(name, at);
  if (tag == kEnemyTag) effect_pending = false;
  return effect;
}

void ImpactEffectProjectile::StopVisual() {
  if (effect_pending) {
    const engine::Vector3 at = transform()->position() + impact_velocity.normalized() + kEffectOffset;
    if (engine::Ref<engine::GameObject> effect = PooledSpawner::SpawnAt(end_effect, at)) {
      const engine::Vector3 r = trail ? trail->transform()->right() : transform()->right();
      // Each component of the right axis becomes up to 45 degrees: a right of (1, 0, 0) gives 45
      // about x.
      effect->transform()->set_rotation(engine::Quaternion::Euler(45 * r.x, 45 * r.y, 45 * r.z));
    }
  }
  WeaponProjectile::StopVisual();
}

}  // namespace game
