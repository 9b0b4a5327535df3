/*
 * Adds a cone of area damage to the normal projectile impact when the collider struck carries an
 * enemy hitbox. The base impact runs first; the blast then takes its place and direction from the
 * projectile's transform and its damage from the owner.
 */
#include "src/weapon_kinds/impact_blast_projectile.h"

#include "engine/core/component_registry.h"
#include "engine/physics/collider.h"
#include "src/scene/pooled_spawner.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<ImpactBlastProjectile> ImpactBlastProjectile::fields{WeaponProjectile::fields, {}};
ENGINE_COMPONENT(ImpactBlastProjectile);

engine::Ref<engine::GameObject> ImpactBlastProjectile::SpawnImpactEffect(const std::string& /*tag*/) {
  engine::Ref<engine::GameObject> effect = PooledSpawner::SpawnAt(other_impact_effect, transform()->position());
  if (effect) effect->transform()->set_forward(transform()->forward());
  return effect;
}

void ImpactBlastProjectile::OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) {
  WeaponProjectile::OnImpact(other, tag);
  if (!other || !owner) return;
  engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>();
  if (!hitbox) return;  // a blast only where an enemy was struck
  const engine::Vector3 p = transform()->position();
  const engine::Vector3 f = transform()->forward();
  const AreaDamageCone cone(kConeThreshold, f, p);
  // Centred one reach ahead, the sphere of radius 6 begins at the impact point and lies in front
  // of it, while the cone is given the impact point itself.
  WeaponBase::DealAreaDamage(owner, nullptr, p + f * kBlastReach, owner->ComputeDamage(0), kBlastReach, false, false, p,
                             cone);
}

}  // namespace game
