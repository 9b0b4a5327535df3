#include "src/weapons/area_damage.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/weapons/weapon_base.h"

namespace game {

void AreaDamage::DamageInSphere(engine::Vector3 center, float radius, engine::Ref<WeaponBase> weapon, float damage,
                                bool allow_area_effects, bool knockback, engine::Ref<Enemy> exclude,
                                engine::Vector3 source, DamageKind damage_kind, bool critical) {
  const std::vector<engine::Ref<engine::Collider>> found =
      engine::Physics::OverlapSphere(center, radius, EnemyManager::enemy_hit_mask());
  // A hit may kill and park enemies; the owners are collected first so each is hit once.
  std::vector<engine::Ref<EnemyHitbox>> hitboxes;
  std::vector<engine::Ref<Enemy>> owners;
  for (const engine::Ref<engine::Collider>& collider : found) {
    if (!collider) continue;
    engine::Ref<EnemyHitbox> hitbox = collider->GetComponent<EnemyHitbox>();
    if (!hitbox || !hitbox->owner || hitbox->owner == exclude) continue;
    if (std::find(owners.begin(), owners.end(), hitbox->owner) != owners.end()) continue;
    owners.push_back(hitbox->owner);
    hitboxes.push_back(hitbox);
  }
  for (const engine::Ref<EnemyHitbox>& hitbox : hitboxes) {
    if (!hitbox) continue;
    HitInfo hit;
    hit.weapon = weapon;
    hit.damage = damage;
    hit.allow_area_effects = allow_area_effects;
    hit.damage_kind = damage_kind;
    hit.apply_knockback = knockback;
    hit.source_position = source;
    hit.critical = critical;
    hitbox->TakeHit(hit);
  }
}

}  // namespace game
