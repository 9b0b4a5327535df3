/*
 * Turns trigger contacts into weapon hits and remembers which enemies an attack has struck.
 * WeaponHitTrigger finds the enemy behind the collider, asks its tracker whether the spawn id may
 * be hit, records the id and then deals the owner's damage; other colliders can only cause the
 * surface sound.
 */
#include "src/core/ids.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/weapons/hit_once_tracker.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr const char* kSurfaceTag = "Surface";

}  // namespace

bool HitIdList::contains(int id) const {
  // clear() leaves old ids in the array, so only the filled part may be searched. With 3 ids that
  // is 3 slots; with 10 it is all 8 slots, and the other 2 ids are in more_.
  const auto kept = in_place_.begin() + static_cast<std::ptrdiff_t>(std::min(size_, kInPlace));
  return std::find(in_place_.begin(), kept, id) != kept || std::find(more_.begin(), more_.end(), id) != more_.end();
}

bool HitOnceTracker::CanHit(int spawn_id) const {
  if (!GameState::IsVariantB()) return true;
  return !hit_ids.contains(spawn_id);
}

void WeaponHitTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!GameState::enemy_manager || !other) return;
  if (EnemyManager::IsEnemyObject(*other)) {
    engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>();
    // A blocking hitbox leaves before the id is recorded, so the same enemy can still be struck
    // through another hitbox.
    if (!hitbox || hitbox->ignore_hits || !hitbox->owner || !owner) return;
    Enemy& enemy = *hitbox->owner;
    if (GameState::IsVariantB() && !tracker.CanHit(enemy.spawn_id)) return;
    tracker.AddHit(enemy.spawn_id);
    float damage = owner->ComputeDamage(0);
    // Against tier 5 and heavy enemies the wide beam deals a share of maximum health instead: 100
    // to an enemy with 2000, if TakeOneShot grants it. Otherwise the hit still lands with 0
    // damage, and effect and sound still follow.
    if ((enemy.tier == 5 || enemy.is_heavy) && owner->type_id == kWeaponWideBeam) {
      damage = owner->TakeOneShot() ? 0.05f * enemy.max_health : 0.0f;
    }
    HitInfo hit;
    hit.weapon = owner;
    hit.damage = damage;
    hit.ignore_weak_spot = true;
    hit.source_position = transform()->position();
    hitbox->TakeHit(hit);
    if (!effect_name.empty()) {
      PooledSpawner::SpawnAt(effect_name, other->ClosestPointOnBounds(transform()->position()));
    }
    if (!sound_name.empty() && GameState::sound_player) {
      GameState::sound_player->PlaySound(sound_name, sound_variant, 1.0f);
    }
    return;
  }
  if (sound_on_surface && !sound_name.empty() && other->game_object()->CompareTag(kSurfaceTag) &&
      GameState::sound_player) {
    // Surface contacts use variant 1, whatever sound_variant says.
    GameState::sound_player->PlaySound(sound_name, 1, 1.0f);
  }
}

ENGINE_COMPONENT(WeaponHitTrigger);

const engine::FieldTable<WeaponHitTrigger> WeaponHitTrigger::fields{
    {"owner", &WeaponHitTrigger::owner},
    {"effect_name", &WeaponHitTrigger::effect_name},
    {"sound_name", &WeaponHitTrigger::sound_name},
    {"sound_variant", &WeaponHitTrigger::sound_variant},
    {"sound_on_surface", &WeaponHitTrigger::sound_on_surface}};

}  // namespace game
