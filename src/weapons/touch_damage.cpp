/*
 * Spends a shot on the first enemy hitbox it touches: a positive damage arms it, and the hit
 * zeroes that damage and hides the object.
 */
#include "src/weapons/touch_damage.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<TouchDamage> TouchDamage::fields{
    {"damage", &TouchDamage::damage}, {"critical", &TouchDamage::critical}};
ENGINE_COMPONENT(TouchDamage);

void TouchDamage::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || damage <= 0.0f || !EnemyManager::IsEnemyObject(*other)) return;
  const engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>();
  if (!hitbox) return;
  HitInfo hit;
  hit.damage = damage;
  hit.critical = critical;
  // Allies are credited with the growth of the running total, not with `damage`: 500 before and
  // 530 after a hit of 80 credits 30.
  const double before = Player::damage_dealt_total;
  hitbox->TakeHit(hit);
  if (credit_allies) ally_damage_total += Player::damage_dealt_total - before;
  // A pooled shot shown again without a new value deals none.
  damage = 0.0f;
  credit_allies = false;
  game_object()->SetActive(false);
}

}  // namespace game
