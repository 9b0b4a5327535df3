// Ray-hit resolution: what one hitscan cast strikes, the environment ray of a shot and the ray
// hit effects.
#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/profile/achievement_registry.h"
#include "src/scene/player_camera.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr const char* kImpactEffectA = "ShockRing";  // the impacts of type ids 4 and 74
constexpr const char* kImpactEffectB = "SmokePuff";  // the impacts of type id 57

HitInfo RayHit(WeaponBase& weapon, float damage, int damage_kind, engine::Vector3 source_position) {
  HitInfo hit;
  hit.weapon = engine::Ref<WeaponBase>(&weapon);
  hit.damage = damage;
  hit.damage_kind = static_cast<DamageKind>(damage_kind);
  hit.source_position = source_position;
  return hit;
}

}  // namespace

void AreaDamage::UpdateWeakSpotStreak(const EnemyHitbox& hitbox) {
  weak_spot_streak = hitbox.damage_multiplier > 1.0f ? weak_spot_streak + 1 : 0;
  int& best = GameState::stats.stat_25;  // the profile's best weak-spot streak
  if (!GameState::IsVariantB() && best < weak_spot_streak) {
    best = weak_spot_streak;
    if (weak_spot_streak > 14) AchievementRegistry::Unlock(kAchievementWeakSpotStreak15);
  }
}

engine::Ref<EnemyHitbox> AreaDamage::ResolveRayHits(std::span<engine::RaycastHit> hits, WeaponBase& weapon,
                                                    bool probe_only, bool per_second, engine::Vector3& hit_point,
                                                    engine::Ref<Enemy>& struck_enemy, bool collect,
                                                    std::array<int, 2>& remembered, int damage_kind,
                                                    float damage_factor, bool separate_entries, bool process_all,
                                                    engine::Vector3 source_position) {
  // Most of a frame's bullet sweeps meet nothing: they need neither the camera nor the layer names.
  if (hits.empty()) return {};
  InitBuffers();
  int a = remembered[0];
  int b = remembered[1];
  bool toggle = false;
  int collected = 0;
  int kills = 0;
  engine::Ref<EnemyHitbox> result;
  const bool pierce = weapon.GetHitMask(kUpgradePierce);
  // Nearest first. The hits the cast returned are all sorted: one that started inside a collider
  // lies at distance 0 and is as real as the rest.
  if (!pierce) {
    // An insertion sort: stable, and a cast returns a few hits at most, so no buffer is needed.
    for (size_t i = 1; i < hits.size(); ++i) {
      for (size_t j = i; j > 0 && hits[j].distance < hits[j - 1].distance; --j) std::swap(hits[j], hits[j - 1]);
    }
  }
  const int n = process_all || pierce ? static_cast<int>(hits.size()) : std::min<int>(1, static_cast<int>(hits.size()));
  const engine::Vector3 cam = [&] {
    PlayerCamera* player = CurrentPlayerCamera();
    if (player != nullptr && player->camera_transform) return player->camera_transform->position();
    return weapon.transform()->position();
  }();
  const int ignored = ignored_layer();
  const float pierce_limit = pierce ? weapon.GetPierceLimit() : 0.0f;
  for (int j = 0; j < n; ++j) {
    const engine::RaycastHit& hit = hits[static_cast<size_t>(j)];
    engine::Collider* collider = hit.collider.get();
    if (collider == nullptr || collider->game_object()->layer() == ignored) continue;
    if (pierce && static_cast<float>(j) > pierce_limit) break;
    engine::Ref<EnemyHitbox> hitbox = collider->GetComponent<EnemyHitbox>();
    if (!hitbox || !hitbox->owner) continue;
    Enemy& enemy = *hitbox->owner;
    engine::Vector3 point = hit.point;
    weapon.last_hit_point = point;
    if (point == engine::Vector3::zero()) point = WeaponBase::AimPointOf(enemy);
    if (engine::Physics::Linecast(cam, point, EnemyManager::level_mask())) continue;
    if (!enemy.can_take_hits || enemy.is_inactive) continue;
    if (hitbox->ignore_hits) {
      // A blocking hitbox takes no damage but is what the ray met.
      if (!probe_only && !hitbox->hit_effect.empty()) PooledSpawner::SpawnAt(hitbox->hit_effect, hit.point);
      struck_enemy = hitbox->owner;
      result = hitbox;
      continue;
    }
    const bool merge_entries = collect && !separate_entries && !probe_only;
    if (merge_entries && enemy.ray_collected) {
      // Another hitbox of an enemy this ray collected already: the enemy keeps one entry, through
      // its hitbox with the largest multiplier (the remembered ids would hide this hitbox).
      CollectedRayHit& entry = collected_hits[static_cast<size_t>(enemy.ray_collect_index)];
      if (!entry.hitbox || hitbox->damage_multiplier > entry.hitbox->damage_multiplier) entry = {hitbox, point};
      continue;
    }
    if (enemy.spawn_id == a || enemy.spawn_id == b) continue;
    result = hitbox;
    hit_point = point;
    struck_enemy = hitbox->owner;
    if (!toggle) {
      if (b == 0) {
        b = enemy.spawn_id;
      } else {
        a = enemy.spawn_id;
        toggle = true;
      }
    } else {
      b = enemy.spawn_id;
      toggle = false;
    }
    if (probe_only) {
      remembered = {a, b};
      return hitbox;
    }
    if (collect) {
      // At most kCollectedCapacity enemies per ray; further ones are not struck.
      if (collected < static_cast<int>(collected_hits.size())) {
        if (!separate_entries) {
          enemy.ray_collect_index = collected;
          enemy.ray_collected = true;
        }
        collected_hits[static_cast<size_t>(collected++)] = {hitbox, separate_entries ? hit.point : point};
      }
      continue;
    }
    float damage = weapon.ComputeDamage(engine::Vector3::Distance(cam, point)) * damage_factor;
    if (per_second) damage *= engine::Time::delta_time();
    if (hitbox->TakeHit(RayHit(weapon, damage, damage_kind, source_position))) ++kills;
    UpdateWeakSpotStreak(*hitbox);
    if (!weapon.hit_effect_name.empty()) {
      PooledSpawner::SpawnAt(weapon.hit_effect_name, hit.point);
    } else if (!hitbox->hit_effect.empty()) {
      PooledSpawner::SpawnAt(hitbox->hit_effect, hit.point);
    }
  }
  float falloff = 1.0f;  // each enemy pierced before halves the damage
  for (int k = 0; k < collected; ++k, falloff *= 0.5f) {
    CollectedRayHit& entry = collected_hits[static_cast<size_t>(k)];
    EnemyHitbox* hitbox = entry.hitbox.get();
    entry.hitbox = {};
    if (hitbox == nullptr || !hitbox->owner) continue;
    hit_point = entry.point;
    struck_enemy = hitbox->owner;
    float damage = weapon.ComputeDamage(engine::Vector3::Distance(cam, entry.point)) * damage_factor * falloff;
    if (per_second) damage *= engine::Time::delta_time();
    hitbox->owner->ray_collected = false;
    if (hitbox->TakeHit(RayHit(weapon, damage, 0, source_position))) ++kills;
    if (!separate_entries) UpdateWeakSpotStreak(*hitbox);
    if (!hitbox->hit_effect.empty()) PooledSpawner::SpawnAt(hitbox->hit_effect, entry.point);
  }
  CountMultiHit(kills);
  remembered = {a, b};
  return result;
}

RayImpact AreaDamage::CastImpactRay(WeaponBase& weapon, const engine::Ray& ray, float max_distance, bool no_effect) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, max_distance, EnemyManager::level_mask())) {
    weapon.last_hit_point = engine::Vector3::zero();
    return {};
  }
  const RayImpact result{true, hit.point};
  if (no_effect) return result;
  weapon.last_hit_point = hit.point;
  switch (weapon.type_id) {
    case kWeaponLoopedLaserLine:
    case kWeaponChargingBeam:
      PooledSpawner::SpawnAt(kImpactEffectA, hit.point);
      break;
    case kWeaponStream:
    case kWeaponPointerBeam:
    case kWeaponMultiStream:
      break;
    case kWeaponBeamSweep:
      PooledSpawner::SpawnAt(kImpactEffectB, hit.point);
      break;
    default:
      SpawnRayHitEffect(hit.point, &weapon);
      break;
  }
  return result;
}

engine::Ref<engine::GameObject> AreaDamage::SpawnRayHitEffect(engine::Vector3 position, const WeaponBase* weapon) {
  const std::string& name =
      weapon != nullptr && !weapon->hit_effect_name.empty() ? weapon->hit_effect_name : std::string(kDefaultRayHitEffect);
  return PooledSpawner::SpawnAt(name, position);
}

}  // namespace game
