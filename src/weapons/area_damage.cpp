/*
 * Applies damage or an execute blast to the enemies overlapping a sphere. Both queries take the
 * same course: TakeBuffer raises depth and hit_id, the physics overlap fills the buffer, and each
 * collider is traced through its EnemyHitbox to the owning Enemy. Enemies whose area_hit_id equals
 * hit_id are passed over, since one enemy can own several hitboxes. Each successful TakeBuffer
 * needs its ReleaseBuffer, so a return added inside either loop would leave depth raised. The
 * state is static and has no locking, so queries belong on one thread.
 */
#include "src/enemies/enemy_hitbox.h"
#include "src/weapons/area_damage.h"

#include <algorithm>

#include "engine/app/debug.h"
#include "engine/math/layer_mask.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/unlock_registry.h"
#include "src/scene/player.h"
#include "src/scene/screen_splat_pool.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// Distance-scaled damage is measured from the player's camera, not from the blast; the fallback
// serves when there is no player or no camera.
engine::Vector3 CameraPosition(const engine::Vector3& fallback) {
  Player* player = GameState::player.get();
  if (player != nullptr && player->camera_transform) return player->camera_transform->position();
  return fallback;
}

}  // namespace

// Emptying buffers is what makes the next InitBuffers call build them again, because it tests
// nothing else.
void AreaDamage::ResetStatics() {
  buffers.clear();
  depth = 0;
  hit_id = 0;
  buffer_count = 0;
  collected_hits.clear();
  weak_spot_streak = 0;
}

int AreaDamage::enemy_mask() { return engine::LayerMask::GetMask({"Enemy", "EnemyPart"}); }

int AreaDamage::ignored_layer() { return engine::LayerMask::NameToLayer("IgnoreHits"); }

void AreaDamage::InitBuffers() {
  if (!buffers.empty()) return;
  buffers.assign(kBufferCount, std::vector<engine::Ref<engine::Collider>>(kBufferSize));
  buffer_count = kBufferCount;
  collected_hits.assign(kCollectedCapacity, CollectedRayHit{});
}

std::vector<engine::Ref<engine::Collider>>* AreaDamage::TakeBuffer() {
  InitBuffers();
  // Tested before depth is raised, so a refused query has nothing to release and its caller simply
  // returns.
  if (depth >= kMaxDepth) {
    engine::Debug::LogError("area damage: queries nested " + std::to_string(depth) + " deep; the next one was refused");
    return nullptr;
  }
  ++depth;
  ++hit_id;
  // A deeper nesting than any before gets a buffer of its own instead of sharing the last one.
  while (static_cast<int>(buffers.size()) < depth) buffers.emplace_back(kBufferSize);
  buffer_count = static_cast<int>(buffers.size());
  // Depth counts from 1 and the buffers from 0: the outermost query uses buffer 0, a query started
  // by one of its hits uses buffer 1.
  return &buffers[static_cast<size_t>(depth - 1)];
}

// The floor at 0 matters if ResetStatics runs during a query: the release that follows would
// otherwise leave depth at -1 and the next query would index before the first buffer.
void AreaDamage::ReleaseBuffer() { depth = std::max(depth - 1, 0); }

// Counts hits, not kills: a blast that kills three enemies adds 1, and one that kills a single
// enemy adds nothing. The achievement is requested from the 100th such hit on, and variant B keeps
// no count.
void AreaDamage::CountMultiHit(int kills) {
  if (kills <= 1 || GameState::IsVariantB()) return;
  int& multi_hits = GameState::stats.stat_38;  // the profile's count of multi-kill hits
  ++multi_hits;
  if (multi_hits > 99) AchievementRegistry::Unlock(kAchievementMultiKillHits100);
}

void AreaDamage::DamageInSphere(engine::Vector3 center, float radius, engine::Ref<WeaponBase> weapon, float damage,
                                bool distance_scaled, bool no_weapon_effects, bool weapon_effects_first_only,
                                const Enemy* exclude, float push_amount, bool skip_secondary_effect, bool force_push,
                                int damage_kind, engine::Vector3 source_position, const AreaDamageCone& cone,
                                bool critical) {
  std::vector<engine::Ref<engine::Collider>>* buffer = TakeBuffer();
  if (buffer == nullptr) return;
  const int count = engine::Physics::OverlapSphereNonAlloc(center, radius, *buffer, enemy_mask());
  const engine::Vector3 push_origin = weapon && weapon->type_id == kWeaponStompZone ? center : engine::Vector3::zero();
  int kills = 0;
  for (int j = 0; j < count; ++j) {
    engine::Collider* collider = (*buffer)[static_cast<size_t>(j)].get();
    if (collider == nullptr) continue;
    engine::Ref<EnemyHitbox> hitbox = collider->GetComponent<EnemyHitbox>();
    if (!hitbox || !hitbox->owner) continue;
    Enemy& enemy = *hitbox->owner;
    // The current id, not one taken at the start: a nested query moves it on.
    if (enemy.area_hit_id == hit_id) continue;
    if (exclude != nullptr && exclude == &enemy) continue;
    // The angle is taken to the enemy's own position, not to the hitbox. With min_dot 0.5, a half
    // angle of 60 degrees, an enemy 45 degrees off the axis (dot about 0.71) is hit and one 75
    // degrees off (about 0.26) is skipped.
    if (cone.min_dot > 0) {
      const engine::Vector3 n = (enemy.transform()->position() - cone.origin).normalized();
      if (engine::Vector3::Dot(cone.direction, n) < cone.min_dot) continue;
    }
    // Replaces the damage passed in, afresh for each hitbox. Without a weapon the passed value
    // stays in force even when distance_scaled is set.
    if (distance_scaled && weapon) {
      damage = weapon->ComputeDamage(engine::Vector3::Distance(CameraPosition(center), hitbox->transform()->position()));
    }
    HitInfo hit;
    hit.weapon = weapon;
    hit.damage = damage;
    hit.allow_area_effects = weapon_effects_first_only ? j == 0 : !no_weapon_effects;
    hit.stagger = push_amount;
    hit.ignore_weak_spot = true;
    hit.no_burst_mark = skip_secondary_effect;
    hit.damage_kind = static_cast<DamageKind>(damage_kind);
    hit.apply_knockback = force_push;
    hit.knockback_source = push_origin;
    hit.source_position = source_position;
    hit.critical = critical;
    if (hitbox->TakeHit(hit)) ++kills;
    enemy.area_hit_id = hit_id;
  }
  CountMultiHit(kills);
  ReleaseBuffer();
}

void AreaDamage::ExecuteInSphere(engine::Vector3 center, float radius) {
  std::vector<engine::Ref<engine::Collider>>* buffer = TakeBuffer();
  if (buffer == nullptr) return;
  const int count = engine::Physics::OverlapSphereNonAlloc(center, radius, *buffer, enemy_mask());
  Player* player = GameState::player.get();
  const bool variant_b = GameState::IsVariantB();
  for (int j = 0; j < count; ++j) {
    engine::Collider* collider = (*buffer)[static_cast<size_t>(j)].get();
    if (collider == nullptr) continue;
    engine::Ref<EnemyHitbox> hitbox = collider->GetComponent<EnemyHitbox>();
    if (!hitbox || !hitbox->owner) continue;
    Enemy& enemy = *hitbox->owner;
    // Variant A also spares enemies without a kind; the final boss, its clone, special kinds and
    // enemies still on their execute cooldown are spared in both variants.
    if ((!variant_b && enemy.kind_id == kEnemyNoKind) || enemy.kind_id == kEnemyFinalBoss || enemy.kind_id == kEnemyFinalBossClone || enemy.IsSpecialKind() ||
        enemy.execute_cooldown > 0 || enemy.area_hit_id == hit_id) {
      continue;
    }
    // Resistant enemies go through Execute instead of a hit; the others take a hit worth exactly
    // their current health, with no weapon attached to it.
    if (enemy.resists_execute) {
      hitbox->Execute(2.0f);
    } else {
      HitInfo hit;
      hit.damage = enemy.health;
      hitbox->TakeHit(hit);
    }
    if (ScreenSplatPool* splats = GameState::image_pool.get()) splats->Spawn(1, true);
    if (player != nullptr) player->TriggerCameraShake(player->default_shake, true);
    // The mark has to come before the null check below: without a player the loop continues there,
    // and an unmarked enemy would be executed again through its next hitbox.
    enemy.area_hit_id = hit_id;
    if (player == nullptr) continue;
    if (variant_b) {
      if (enemy.tier == 5) {
        ++player->ability_boss_hits;
        int& best = GameState::stats.stat_57;  // the profile's best of bosses executed
        if (player->ability_boss_hits > best) {
          best = player->ability_boss_hits;
          UnlockRegistry::CheckGroup(kUnlockGroupBossesExecuted);
        }
      }
    } else {
      ++player->ability_kills;
      // Tested for equality, so the unlock is requested as the count reaches 20 and not again for
      // the 21st. The count lives on the player and is not reset here, so it carries over from one
      // call to the next.
      if (player->ability_kills == 20) AchievementRegistry::Unlock(kAchievementAbilityKills20);
      int& best = GameState::stats.stat_20;  // the profile's best of enemies executed by one ability
      if (player->ability_kills > best) best = player->ability_kills;
    }
  }
  ReleaseBuffer();
}

}  // namespace game
