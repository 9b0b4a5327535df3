#pragma once
// The level's pools of pickups, corpses, seekers, particle impacts and damage numbers, and the
// experience drop grid of variant B; its update steps every pooled object.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "src/arena/drop_grid.h"
#include "src/scene/pool_manager_view.h"

namespace game {

class Pickup;
class SeekerOrb;
class RagdollPieces;

// One pickup kind's pool.
struct FPoolPickup {
  std::vector<engine::Ref<Pickup>> free_pickups;
  int prewarm_count = 0;  // instances created in Start
  engine::Ref<engine::GameObject> prefab;
  int kind = 0;

  static const engine::FieldTable<FPoolPickup> fields;
};

// A corpse whose instantiation waits for a later frame.
struct Death_Avatar_Spawn {
  int enemy_kind = 0;
  engine::Vector3 position{0, 0, 0};
  engine::Quaternion rotation = engine::Quaternion::identity();
  std::vector<engine::Ref<engine::Material>> shared_materials;
  engine::Ref<engine::GameObject> prefab;
};

// A pooled hit effect placed where particles struck the world.
class ParticleImpact : public engine::Behaviour {
 public:
  float age = 0;  // seconds since shown
  engine::Ref<engine::ParticleSystem> first_effect;
  engine::Ref<engine::ParticleSystem> second_effect;

  // Shows it at the pose, plays both effects and lists it with the pool manager.
  void Place(engine::Vector3 position, engine::Quaternion rotation);
  // Hides it and hands it back to the pool manager's free impacts.
  void ReturnToPool();

  static const engine::FieldTable<ParticleImpact> fields;
};

// On a particle system whose particles collide: places a pooled impact at every collision.
class ParticleImpactEmitter : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> impact_prefab;
  int random_yaw = 0;  // the last drawn yaw, whole degrees
  std::vector<engine::ParticleCollisionEvent> collision_events;

  void Start() override;
  void OnParticleCollision(engine::Ref<engine::GameObject> other) override;

  static const engine::FieldTable<ParticleImpactEmitter> fields;
};

class PoolManager : public PoolManagerView {
 public:
  static constexpr int kEnemyKinds = 135;
  static constexpr int kPendingCorpses = 32;
  static constexpr int kMergeBuffer = 20;
  static constexpr float kMergeRadius = 5.0f;
  static constexpr int kMergeThreshold = 50;  // live pickups above which small ones merge
  // Room the start takes so that no frame grows the lists: live pickups (the merges keep a crowded
  // field's near the threshold; 8 KiB) and the damage numbers, which never outnumber the shown ones
  // by much.
  static constexpr std::size_t kReservedPickups = 1024;
  static constexpr std::size_t kReservedDamageNumbers = 64;
  static constexpr float kImpactLifetime = 10.0f;
  static constexpr float kFadeStart = 6.0f;  // remaining life at which a corpse starts to fade
  // Shader properties of the corpse fade, and the one a death clears on the enemy's material.
  static constexpr std::string_view kDissolveProperty = "_Dissolve";
  static constexpr std::string_view kDissolveEdgeProperty = "_DissolveEdge";
  static constexpr std::string_view kDeathResetProperty = "_HitFlash";
  static constexpr std::string_view kPickupLayer = "Pickup";

  using CorpseList = std::vector<engine::Ref<RagdollPieces>>;

  // The damage numbers' free list and parent are PoolManagerView's (src/scene/pool_manager_view.h).
  std::vector<engine::Ref<ParticleImpact>> free_impacts;
  std::vector<engine::Ref<ParticleImpact>> active_impacts;
  std::vector<engine::Ref<Pickup>> active_pickups;
  std::vector<engine::Ref<SeekerOrb>> active_seekers;
  bool pickup_option = false;
  std::vector<FPoolPickup> pickup_pools;
  int corpse_limit = 5;
  engine::Ref<engine::Transform> corpse_parent;
  int pending_corpse_count = 0;
  // Per enemy kind; a kind's lists exist only when the enemy manager names a corpse for it.
  std::vector<std::optional<CorpseList>> free_corpses;
  std::vector<std::optional<CorpseList>> active_corpses;
  std::array<Death_Avatar_Spawn, kPendingCorpses> pending_corpses{};
  engine::Ref<engine::GameObject> seeker_prefab;
  std::vector<engine::Ref<SeekerOrb>> free_seekers;
  bool pickup_in_flight = false;

  // --- Drop grid (variant B) ---
  // Sized at Awake or at the grid's first use (2.7 MB in all): the start-up's content check builds
  // every stage's pool manager dormant and throws it away.
  std::vector<std::uint16_t> cell_counts;
  std::vector<CellDrops> cell_drops;
  std::array<std::vector<engine::Matrix4x4>, drop_grid::kBuckets> bucket_matrices{};  // sized on first use
  std::array<std::vector<std::uint16_t>, drop_grid::kBuckets> bucket_free_slots{};   // sized on first use
  std::array<int, drop_grid::kBuckets> bucket_free_counts{};
  std::array<int, drop_grid::kBuckets> bucket_instance_counts{};  // high-water mark, also the drawn count
  engine::Ref<engine::Mesh> drop_mesh;
  std::array<engine::Ref<engine::Material>, drop_grid::kBuckets> bucket_materials{};
  int attract_all_cursor = -1;  // next cell of the attract-all sweep; -1 idle
  std::array<DropMove, drop_grid::kMaxPendingMoves> pending_moves{};
  int pending_move_count = 0;

  std::array<engine::Ref<engine::Collider>, kMergeBuffer> overlap_buffer{};
  std::array<engine::Ref<Pickup>, kMergeBuffer> merge_candidates{};

  void Awake() override;
  void Start() override;
  void Update() override;

  // A pickup of the kind from its pool (or a new instance), placed and stepped from now on, worth
  // its prefab's value; null when no pool serves the kind. May merge it into a larger pickup at once.
  engine::Ref<Pickup> GetPooled(int kind, engine::Vector3 position, engine::Quaternion rotation);
  // The same, worth `value` (set before the merge, which carries it on).
  engine::Ref<Pickup> GetPooled(int kind, engine::Vector3 position, engine::Quaternion rotation, int value);
  void ReleasePickup(engine::Ref<Pickup> pickup);
  void SpawnCorpse(int enemy_kind, engine::Vector3 position, engine::Quaternion rotation,
                   const std::vector<engine::Ref<engine::Material>>& materials) override;
  // corpse_limit = the live option corpses_per_kind.
  void ReadCorpseSetting();
  engine::Ref<SeekerOrb> SpawnSeeker(engine::Vector3 position) override;
  void ReleaseSeeker(engine::Ref<SeekerOrb> seeker);
  // A hidden impact from the free list, or a new one from the prefab; the caller places it.
  engine::Ref<ParticleImpact> TakeImpact(engine::Ref<engine::GameObject> prefab);
  // Absorbs count nearby free pickups of the same kind into the new one and promotes it.
  void MergeNearbyPickups(engine::Ref<Pickup> pickup, int count);
  // Whether the pickup is among the first count merge candidates.
  bool IsMergeCandidate(engine::Ref<Pickup> pickup, int count) const;

  // --- Drop grid ---
  void SizeDropGrid() {
    if (!cell_counts.empty()) return;
    cell_counts.assign(drop_grid::kCells, 0);
    cell_drops.resize(drop_grid::kCells);
  }
  // cell -1: a new drop worth amount near position (written back), merged into a crowded cell's
  // nearest drop outside the magnet radius; otherwise re-inserts a moving drop into that cell.
  void PlaceDrop(engine::Vector3& position, int amount, int cell, float placed_at, int slot, bool attracted);
  // Collects (and, with attract, pulls in) the drops around center; returns the sum collected.
  int CollectInRadius(engine::Vector3 center, float radius, bool attract, float dt, float collect_distance,
                      bool reward);
  // Adds to a drop's value (capped at 65535) and moves its instance when the bucket changes.
  void SetDropValue(GridDrop& drop, int amount);
  // 0 for 1, 1 for 2, 2 for 3..5, 3 for 6 and more, -1 for none.
  static int GetDropBucket(int value);

  static const engine::FieldTable<PoolManager> fields;

 private:
  void UpdateImpacts(float dt);
  void UpdateCorpses(float dt);
  void SpawnPendingCorpse();
  void StepDropGrid(float dt);
  void DrawDrops();
  // Takes a slot of the bucket: the top of its free stack, else the next unused one.
  int TakeSlot(int bucket);
  // Hides the slot and, unless it is the shared last slot, puts it on the free stack.
  void FreeSlot(int bucket, int slot);
  void SetDissolve(RagdollPieces& corpse, bool with_edge);
};

}  // namespace game
