/*
 * Reacts to an enemy hitbox entering the trigger by spending the enemy's burst charges as bursts,
 * or by a flat hit when it has none.
 */
#include "src/enemy_kinds/stack_burst_zone.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<StackBurstZone> StackBurstZone::fields{};
ENGINE_COMPONENT(StackBurstZone);

void StackBurstZone::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || !GameState::enemy_manager || !EnemyManager::IsEnemyObject(*other)) return;
  const engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>();
  if (!hitbox || !hitbox->owner) return;
  Enemy& enemy = *hitbox->owner;
  // The count is copied first, so the loop length holds even if a burst changes the charges. A
  // negative count means no effect at all, not even the flat hit.
  const int n = enemy.burst_charges;
  if (n < 0) return;
  if (n == 0) {
    HitInfo hit;
    hit.damage = kFlatDamage;
    hit.damage_kind = DamageKind::Bursts;
    hitbox->TakeHit(hit);
    return;
  }
  const Player* player = GameState::player.get();
  // Bursts are measured from the effect anchor, or from the enemy's transform when it has none.
  // Without a player the distance counts as 0.
  const auto anchor = [&enemy] { return enemy.effect_anchor ? enemy.effect_anchor->position() : enemy.transform()->position(); };
  for (int i = 0; i < n; ++i) {
    // The distance is measured afresh before each burst: a burst may move the enemy.
    const float d2 = player != nullptr ? (player->transform()->position() - anchor()).sqr_magnitude() : 0.0f;
    enemy.SpawnDamageBurst(d2);
  }
}

}  // namespace game
