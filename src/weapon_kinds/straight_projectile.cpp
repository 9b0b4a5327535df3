/*
 * Moves a pooled shot forward each frame and ends it through EndShot on an enemy, a solid wall or
 * the end of its life, which OnLaunched sets anew.
 */
#include "src/weapon_kinds/straight_projectile.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<StraightProjectile> StraightProjectile::fields{
    PooledShot::fields, {{"speed", &StraightProjectile::speed}}};
ENGINE_COMPONENT(StraightProjectile);

void StraightProjectile::OnLaunched() {
  own_transform = transform();
  // Without an owner the life is 0, so the first Update ends the shot.
  life_left = owner ? owner->GetProjectileValueB() : 0.0f;
}

void StraightProjectile::Update() {
  // The transform is empty until OnLaunched has run, so a shot not yet launched neither moves nor
  // ages.
  if (!own_transform) return;
  const float dt = engine::Time::delta_time();
  own_transform->set_position(own_transform->position() + own_transform->forward() * speed * dt);
  life_left -= dt;
  if (life_left <= 0) EndShot();
}

void StraightProjectile::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other) return;
  const std::string& tag = other->game_object()->tag();
  // The shot's own collider is a trigger, so a solid wall reaches it by this message alone: that
  // meeting is its collision with the wall.
  if (tag == kWallTag && !other->is_trigger()) {
    EndShot();
    return;
  }
  if (!IsEnemyTag(tag)) return;
  // An enemy-tagged collider without a hitbox takes no strike but still stops the shot.
  if (engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>()) StrikeHitbox(*hitbox);
  EndShot();
}

void StraightProjectile::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.game_object() && collision.game_object()->tag() == kWallTag) EndShot();
}

}  // namespace game
