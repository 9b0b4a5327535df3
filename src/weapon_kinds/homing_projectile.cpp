/*
 * Moves a pooled shot forward each frame and steers it at an enemy hitbox if its weapon has the
 * homing upgrade. OnLaunched resets target and life, Update moves, steers or searches and counts
 * the life down, and OnTriggerEnter strikes. The target persists between frames, and both ways of
 * ending go through EndShot.
 */
#include "src/weapon_kinds/homing_projectile.h"

#include <array>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// The search's result buffer, made once; searches do not nest.
std::array<engine::Ref<engine::Collider>, 256>& SearchBuffer() {
  static std::array<engine::Ref<engine::Collider>, 256> buffer{};
  return buffer;
}

}  // namespace

const engine::FieldTable<HomingProjectile> HomingProjectile::fields{
    PooledShot::fields,
    {{"impact_radius", &HomingProjectile::impact_radius},
     {"speed", &HomingProjectile::speed},
     {"impact_effect", &HomingProjectile::impact_effect},
     {"wall_effect", &HomingProjectile::wall_effect}}};
ENGINE_COMPONENT(HomingProjectile);

void HomingProjectile::OnLaunched() {
  own_transform = transform();
  // A pooled shot may be reused, so a target from an earlier flight is dropped before the search.
  target = {};
  if (owner && owner->GetHitMask(kUpgradeHoming)) FindTarget();
  // Without an owner the life is zero and the first Update ends the shot.
  life_left = owner ? owner->GetProjectileValueB() : 0.0f;
}

bool HomingProjectile::FindTarget() {
  auto& found = SearchBuffer();
  const engine::Vector3 at = transform()->position();
  // Small spheres come first so that a near enemy wins over a distant one: one 50 away is missed
  // at 20 and found at 70. Within one sphere the first usable result is taken, not the closest.
  for (float radius : kSearchRadii) {
    const int count = engine::Physics::OverlapSphereNonAlloc(at, radius, found, EnemyManager::enemy_hit_mask());
    for (int i = 0; i < count; ++i) {
      const engine::Ref<engine::Collider>& collider = found[static_cast<std::size_t>(i)];
      if (!collider) continue;
      engine::Ref<EnemyHitbox> hitbox = collider->GetComponent<EnemyHitbox>();
      if (!hitbox || !hitbox->owner) continue;
      target = hitbox;
      return true;
    }
  }
  return false;
}

void HomingProjectile::Update() {
  if (!own_transform) return;
  const float dt = engine::Time::delta_time();
  // The step precedes the turn, so a new heading moves the shot from the next frame on.
  own_transform->set_position(own_transform->position() + own_transform->forward() * speed * dt);
  if (EnemyHitbox* hitbox = target.get(); hitbox != nullptr && hitbox->owner) {
    // It turns to the enemy's aim point, as the weapons aim: the hitbox's own place is at its feet.
    if (owner) WeaponBase::AimTowards(*owner, WeaponBase::AimPointOf(*hitbox->owner), *own_transform);
    // The search for a successor waits for the next Update, which finds the target empty.
    if (hitbox->owner->health <= 0) target = {};
  } else if (owner && owner->GetHitMask(kUpgradeHoming)) {
    FindTarget();
  }
  life_left -= dt;
  if (life_left <= 0) EndShot();
}

void HomingProjectile::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other) return;
  const std::string& tag = other->game_object()->tag();
  const bool enemy = IsEnemyTag(tag);
  if (!enemy && tag != kWallTag) return;
  if (other->GetComponent<PlayerController>()) return;
  const engine::Vector3 at = transform()->position();
  if (enemy) {
    PooledSpawner::SpawnAt(impact_effect, at, {}, 2.0f * impact_radius);
  } else {
    PooledSpawner::SpawnAt(wall_effect, at);
  }
  if (engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>()) StrikeHitbox(*hitbox);
  EndShot();
}

}  // namespace game
