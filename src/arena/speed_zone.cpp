/*
 * Adds 0.5 to the speed factor of what enters and takes it back on exit. Enemies are tracked by
 * hitbox in the first affected_count slots of affected, so a repeated enter adds nothing and only
 * a recorded hitbox gives the raise back; projectiles are not recorded.
 */
#include "src/arena/speed_zone.h"

#include "engine/core/component_registry.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_projectile.h"

namespace game {

ENGINE_COMPONENT(SpeedZone);

int SpeedZone::IndexOf(const EnemyHitbox* hitbox) const {
  for (int i = 0; i < affected_count; ++i) {
    if (affected[static_cast<std::size_t>(i)].get() == hitbox) return i;
  }
  return -1;
}

void SpeedZone::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other) return;
  if (auto hitbox = other->GetComponent<EnemyHitbox>()) {
    // A hitbox turned away by a full list gets no raise, and its exit finds no record and changes
    // nothing.
    if (IndexOf(hitbox.get()) >= 0 || affected_count == kCapacity) return;
    affected[static_cast<std::size_t>(affected_count++)] = hitbox;
    if (hitbox->owner) hitbox->owner->free_move_scale += 0.5f;
  } else if (auto projectile = other->GetComponent<EnemyProjectile>()) {
    projectile->speed_factor += 0.5f;
  }
}

void SpeedZone::OnTriggerExit(engine::Ref<engine::Collider> other) {
  if (!other) return;
  if (auto hitbox = other->GetComponent<EnemyHitbox>()) {
    const int i = IndexOf(hitbox.get());
    if (i < 0) return;
    // A scale already at 1 or below stays as it is.
    if (hitbox->owner && hitbox->owner->free_move_scale > 1.0f) hitbox->owner->free_move_scale -= 0.5f;
    // Enemies are pooled and come back: forgetting the hitbox lets the next visit raise it again
    // and keeps the list from filling up for good.
    affected[static_cast<std::size_t>(i)] = affected[static_cast<std::size_t>(affected_count - 1)];
    // The last entry has filled the gap, so the used slots stay contiguous; their order may
    // change.
    affected[static_cast<std::size_t>(--affected_count)] = {};
  } else if (auto projectile = other->GetComponent<EnemyProjectile>()) {
    projectile->speed_factor -= 0.5f;
  }
}

}  // namespace game
