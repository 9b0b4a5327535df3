#pragma once
// Area damage and ray-hit resolution: every enemy inside a sphere damaged exactly once per query,
// the ability's execute blast, and which enemies a hitscan ray really strikes. One result buffer
// per nesting depth, so a hit that starts another query inside the loop never overwrites the
// outer loop's colliders.
#include <array>
#include <span>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_query.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class Enemy;
class EnemyHitbox;
class WeaponBase;

// Limits a sphere query to a cone; min_dot 0 or less (the all-zero value) switches it off.
struct AreaDamageCone {
  float min_dot = 0.0f;  // cosine of the half angle
  engine::Vector3 direction{0, 0, 0};
  engine::Vector3 origin{0, 0, 0};

  AreaDamageCone() = default;
  AreaDamageCone(float min_dot_, engine::Vector3 direction_, engine::Vector3 origin_)
      : min_dot(min_dot_), direction(direction_), origin(origin_) {}
};

// One enemy a piercing ray collected, through its best hitbox.
struct CollectedRayHit {
  engine::Ref<EnemyHitbox> hitbox;
  engine::Vector3 point{0, 0, 0};
};

struct RayImpact {
  bool hit = false;
  engine::Vector3 point{0, 0, 0};
};

class AreaDamage {
 public:
  static constexpr int kBufferSize = 1000;
  static constexpr int kBufferCount = 30;
  // Nesting deeper than this is refused (logged): a chain of bursts that long is a content fault.
  static constexpr int kMaxDepth = 256;
  static constexpr int kCollectedCapacity = 1000;

  // One buffer per nesting depth; the first query makes kBufferCount of them and deeper nesting
  // adds more.
  static inline std::vector<std::vector<engine::Ref<engine::Collider>>> buffers;
  static inline int depth = 0;
  static inline int hit_id = 0;  // raised by every query
  static inline int buffer_count = 0;
  static inline std::vector<CollectedRayHit> collected_hits;
  static inline int weak_spot_streak = 0;  // consecutive ray hits on weak spots
  // The query counters and the streak belong to a runtime's enemies: every value above back to its
  // start-of-process value (the next query makes the buffers again).
  static void ResetStatics();

  // The two enemy layers.
  static int enemy_mask();
  // The layer whose ray hits are ignored.
  static int ignored_layer();

  // Makes the buffers unless they exist: the first query or the enemy manager, whichever comes first.
  static void InitBuffers();
  static void DamageInSphere(engine::Vector3 center, float radius, engine::Ref<WeaponBase> weapon, float damage,
                             bool distance_scaled, bool no_weapon_effects, bool weapon_effects_first_only,
                             const Enemy* exclude, float push_amount, bool skip_secondary_effect, bool force_push,
                             int damage_kind, engine::Vector3 source_position, const AreaDamageCone& cone,
                             bool critical);
  // Executes every eligible enemy in the sphere (the player's ability blast).
  static void ExecuteInSphere(engine::Vector3 center, float radius);

  // Which enemies the cast's hits strike: nearest first, through line of sight, one hit per enemy,
  // piercing with halving damage. Returns the last hitbox accepted (or blocking), null when none.
  static engine::Ref<EnemyHitbox> ResolveRayHits(std::span<engine::RaycastHit> hits, WeaponBase& weapon,
                                                 bool probe_only, bool per_second, engine::Vector3& hit_point,
                                                 engine::Ref<Enemy>& struck_enemy, bool collect,
                                                 std::array<int, 2>& remembered, int damage_kind, float damage_factor,
                                                 bool separate_entries, bool process_all,
                                                 engine::Vector3 source_position);
  // The environment ray of a shot, with the weapon's impact effect unless no_effect.
  static RayImpact CastImpactRay(WeaponBase& weapon, const engine::Ray& ray, float max_distance, bool no_effect);
  static engine::Ref<engine::GameObject> SpawnRayHitEffect(engine::Vector3 position, const WeaponBase* weapon);

  static constexpr const char* kDefaultRayHitEffect = "HitSpark";

 private:
  // The buffer of a new query, or null when nesting is too deep (depth left unchanged then).
  static std::vector<engine::Ref<engine::Collider>>* TakeBuffer();
  static void ReleaseBuffer();
  static void UpdateWeakSpotStreak(const EnemyHitbox& hitbox);
  static void CountMultiHit(int kills);
};

}  // namespace game
