#pragma once
// The level's enemy manager: the pools of parked enemies and projectiles, the live enemies, the
// difficulty entries and loops, the layer masks all gameplay code casts with, and the field-wide
// timers of the player's abilities. It publishes itself in GameState.enemy_manager when it wakes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "src/enemies/view_blockers.h"
#include "src/run/enemy_modifier_effect.h"

namespace game {

class DamageNumber;
class Enemy;
class EnemyProjectile;
class NearbyEnemyArrows;
class Player;

// One enemy kind's pool.
// One row of the manager's kind table: a kind the level may bring in.
struct EnemyKindRecord {
  int kind = 0;

  static const engine::FieldTable<EnemyKindRecord> fields;
};

struct EnemyPool {
  std::vector<engine::Ref<Enemy>> free;  // parked; taken from the end
  int count = 0;                         // instances created at start
  int kind = 0;
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<engine::GameObject> ragdoll_prefab;  // the corpse the pool manager shows; may be absent
  // Variant A: the kind's enemies walk the navmesh under carriers, as every variant-B enemy does
  // (their classes steer an agent); the others move themselves.
  bool on_carriers = false;

  static const engine::FieldTable<EnemyPool> fields;
};

// One enemy projectile kind's pool.
struct FEnemyProjectileSpawnPool {
  std::vector<engine::Ref<EnemyProjectile>> free_projectiles;  // parked; taken from the end
  int count = 0;
  int kind = 0;  // matches the projectile's pool kind
  engine::Ref<engine::GameObject> prefab;

  static const engine::FieldTable<FEnemyProjectileSpawnPool> fields;
};

enum class EnemyCategory : int { All = 0, Flying = 1, Ground = 2, Elite = 3, Ordinary = 4, Boss = 5, Special = 6 };

// The difficulty values of one enemy category. Entry 0's damage multiplier rises each loop and its
// flat health is raised by the arena spawner; the other values stay as the level sets them.
struct EnemyDifficulty {
  float aura_radius = 0;
  float slow_range_sq = 0;
  float slow_percent = 0;
  float spawn_distance = 0;
  float damage_percent = 0;
  float damage_multiplier = 0;
  float health_percent = 0;
  float health_flat = 0;
  float health_multiplier = 0;
  float speed_factor = 0;

  static const engine::FieldTable<EnemyDifficulty> fields;
};

// One debris fragment.
struct Enemy_Part {
  float timer = 0;
  engine::Ref<engine::Rigidbody> rb;  // null while the slot was never used
  engine::Ref<engine::Material> material;
};

class EnemyManager : public engine::Behaviour {
 public:
  static constexpr int kCategoryCount = 7;
  static constexpr int kMarkerGridSize = 325;
  static constexpr int kCollectedIndices = 100;
  // Room the start takes for a crowded field, so that no frame of the run grows these lists: the
  // live list for 2,048 enemies (16 KiB) and each pool's free list for four times the pool's start
  // count, at least 32 (about 30 KiB over the arena's hundred pools), as many of a kind as a
  // crowded field sends back to it.
  static constexpr std::size_t kReservedLive = 2048;
  static constexpr int kReservedFreePerCount = 4;
  static constexpr int kLeastReservedFree = 32;
  static constexpr std::string_view kEnemyTag = "Enemy";
  static constexpr std::string_view kEnemyPartTag = "EnemyPart";
  static constexpr std::string_view kEnemyShieldTag = "EnemyShield";
  static constexpr std::string_view kPlayerTag = "Player";
  // Layers of the masks below.
  static constexpr std::string_view kEnemyLayer = "Enemy";
  static constexpr std::string_view kEnemyLayer2 = "EnemyPart";
  static constexpr std::string_view kEnemyLayer3 = "EnemyBody";
  static constexpr std::string_view kGroundLayer = "Floor";
  static constexpr std::string_view kObstacleLayer = "Obstacle";
  static constexpr std::string_view kPlayerLayer = "Player";
  static constexpr std::string_view kBlockerLayer = "Blocker";
  static constexpr std::string_view kPropsLayer = "Props";  // level props: obstacles to rays too

  bool resets_charge_on_clear = false;
  engine::Ref<engine::Transform> target;
  engine::Ref<Player> player;
  std::vector<engine::Ref<Enemy>> live_enemies;
  int alive_count = 0;
  std::vector<EnemyPool> enemy_pools;
  // The kinds a corridor spawner draws from in place of its own while run modifier 9 is in force.
  std::vector<EnemyKindRecord> kind_table;
  std::vector<FEnemyProjectileSpawnPool> projectile_pools;
  std::vector<EnemyDifficulty> difficulty;  // one per EnemyCategory, made in Awake
  float near_target_slow = 0;
  bool follows_path_points = false;
  bool tunnel_mode = false;
  bool has_zones = false;
  bool drops_disabled = false;
  bool is_variant_b = false;
  engine::Ref<engine::GameObject> ground_carrier_prefab;
  engine::Ref<engine::GameObject> flying_carrier_prefab;
  int path_ray_mask = 0;
  bool behaviour_event_pending = false;
  std::vector<engine::Ref<engine::Transform>> tunnel_segments;
  float immobilized_count = 0;
  float chill_period = 4.0f;
  float kill_all_timer = 0;
  int lingering_count = 0;
  int marked_kills = 0;  // kills of tagged enemies
  bool pulse_now = false;
  float pulse_interval = 1.0f;
  float pulse_elapsed = 0;
  float pulse_remaining = 0;
  float pulse_duration = 5.0f;
  float freeze_remaining = 0;
  float freeze_duration = 20.0f;
  // A hit shows no new number while more than this many are on screen.
  static constexpr int kMostShownDamageNumbers = 30;
  std::vector<engine::Ref<DamageNumber>> damage_numbers;  // shown now; each moved once per frame
  int loop_count = 0;
  float loop_time_step = 1800.0f;  // run seconds per loop, also the run's time limit
  std::unordered_map<int, float> loop_health_map;  // kind -> maximum health in the current loop
  std::int16_t grid_offset = 75;
  // The minimap markers counted this frame per cell of 10 units: a position's cell is the multiple
  // of 10 below it, clamped to [0, kMarkerGridSize - 1], so only the multiples of 10 up to 320 and
  // the clamped edge occur; each has a slot of its own here, and the frame clears them in one go.
  static constexpr int kMarkerCells = (kMarkerGridSize - 1) / 10 + 2;
  static_assert((kMarkerGridSize - 1) % 10 != 0, "the clamped edge needs a slot of its own");
  std::array<std::int16_t, kMarkerCells * kMarkerCells> marker_counts{};
  std::vector<int> collected_indices;
  int collected_count = 0;
  int boss_kill_frames = 0;
  float carrier_angular_speed = 0;
  std::array<engine::Vector3, 16> part_points{};
  int part_point_count = 0;
  std::array<Enemy_Part, 32> parts{};
  float part_scale = 1.0f;
  int next_part = 0;
  std::vector<engine::Ref<engine::GameObject>> part_prefabs;
  int next_part_prefab = 0;
  // While set, the runner modes' progress does not advance (the player's frame reads it).
  bool paused = false;
  // --- What the run's effects and the item pool read and add to ---
  std::vector<EnemyKindModifiers> kind_modifiers;  // per enemy kind entry, summed by the run effects
  bool stage_item_flag = false;  // set in the scene data: items with key-61 or key-62 records may be rolled

  // --- Layer masks, filled from the layer names when a manager wakes ---
  static int enemy_hit_mask() { return Masks().enemy_hit; }
  static int ground_mask() { return Masks().ground; }
  static int level_mask() { return Masks().level; }
  static int aim_block_mask() { return Masks().aim_block; }
  static int path_block_mask() { return Masks().path_block; }
  static int player_level_mask() { return Masks().player_level; }
  static int enemy_level_mask() { return Masks().enemy_level; }
  static int enemy_body_mask() { return Masks().enemy_body; }
  static int player_mask() { return Masks().player; }
  static int all_enemy_mask() { return Masks().all_enemy; }

  void Awake() override;
  void Start() override;
  // The frame's enemy work: parked enemies skipped, behaviours ticked, dying enemies processed,
  // damage numbers moved. Nothing while the game is paused.
  void Update() override;

  engine::Ref<Enemy> TakeFromPool(int kind);
  void AttachAgentCarrier(engine::Ref<Enemy> enemy, engine::Vector3 position);
  engine::Vector3 GetInstantiatePosition() const;
  void RecycleEnemy(engine::Ref<Enemy> enemy);
  engine::Ref<EnemyProjectile> GetPooledProjectile(int kind);
  void ReleaseProjectile(engine::Ref<EnemyProjectile> projectile);
  static bool IsEnemyObject(const engine::Component& component);
  bool IsEnemyExempt(const Enemy& enemy) const;
  // Marks every live enemy but kind 0 inactive; the death processing then removes them without
  // rewards.
  static void DismissAllEnemies();
  static int GetGroupSize(int kind);
  bool HasLooped() const { return loop_count > 0; }
  void StartNextLoop();
  const std::vector<int>& GetCollectedEnemyIndices(int& count) const;

  // --- Spawning ---
  // A given position; ignores the spawn block. Null (logged) for a kind without a pool.
  engine::Ref<Enemy> SpawnEnemy(int kind, engine::Vector3 position, bool face_player, bool keep_height,
                                float health_override, bool fixed_health);
  void SpawnEnemyAtPosition(int kind, engine::Vector3 position);
  void SpawnEnemyAhead(int kind, float depth);
  void SpawnEnemyOnTunnelWall(int kind, engine::Ref<engine::Transform> origin);
  engine::Vector3 GetRandomSpawnPoint(float depth) const;

  // The one way a destination reaches an agent.
  static void MoveAgentOnLink(Enemy& enemy, engine::Vector3 destination);
  // A dying enemy's body: counted once, dissolved, handed to the ragdolls and parked again. `i` is
  // lowered when the entry leaves the list.
  void ProcessDyingEnemy(int& i);
  // Sets the size of the next debris and queues the point up to three times.
  void QueueBodyParts(engine::Vector3 point, float scale);

  static const engine::FieldTable<EnemyManager> fields;

  // --- Per-frame simulation: the update's order, status upkeep, free movement, the built-in attack
  //     cycle, death processing and debris ---
  static constexpr std::string_view kFleeEndEffect = "FleeEndBlast";
  static constexpr std::string_view kKillAllEffect = "KillAllDeath";
  static constexpr std::string_view kKind55BurstEffect = "Kind55Burst";
  static constexpr std::string_view kKind16ChargeSound = "Kind16Charge";
  static constexpr std::string_view kAimingParameter = "Aiming";
  static constexpr std::string_view kAttackTrigger = "Attack";
  static constexpr std::string_view kPartFadeProperty = "_Fade";
  // Fragments queued by deaths: the newest queued point spawns one per frame, live ones fade.
  void UpdateParts(float dt);
  void SpawnPart(engine::Vector3 point);

 private:
  // What a frame of the update reads once and every enemy shares (nothing survives the frame).
  struct FrameContext {
    float dt = 0;
    float culling = 0;  // the culling option s; 0 turns distance culling off
    float radius_sq = 0;
    float elite_radius_sq = 0;
    bool culling_top = false;
    int current_point = -1;
    const std::vector<engine::Ref<engine::Transform>>* zones = nullptr;
    bool markers_on = false;
    bool mode_keeps_corridor = true;
    int lingering_seen = 0;
    float speed_stat = 0;  // kModEnemySlow, the same for every enemy of the frame
    bool variant_b = false;
    Player* player = nullptr;
    engine::Vector3 player_position{0, 0, 0};  // the player component's own transform
    engine::Vector3 body{0, 0, 0};             // the player's body
    engine::Vector3 player_velocity{0, 0, 0};
    bool has_camera = false;
    engine::Vector3 camera_position{0, 0, 0};
    engine::Vector3 camera_forward{0, 0, 1};
    bool has_target = false;
    engine::Vector3 target_position{0, 0, 0};
    bool has_rig = false;
    engine::Vector3 rig_right{1, 0, 0}, rig_up{0, 1, 0}, rig_forward{0, 0, 1}, rig_position{0, 0, 0};
    bool has_minimap = false;
    float view_radius_sq = 0;
    NearbyEnemyArrows* arrows = nullptr;
    float arrow_radius_sq = 0;
    bool has_rail = false;
    float rail_wall_z = 0;  // enemies behind this depth are carried forward
  };
  FrameContext frame_;
  ViewBlockers view_blockers_;

  void BeginFrame();
  void UpdateEnemy(int& i);
  void EndFrame();
  // Step groups of one enemy, in the update's order.
  void UpdateAnimationCulling(Enemy& e, float age0, float age, engine::Vector3 d, float d2, int n);
  void RefreshDestination(Enemy& e, float age0, float age, float d2, int n);
  void UpdateDamageIntake(Enemy& e);
  void ApplyProximityRules(Enemy& e, float t2);
  // True when the frame's continuous damage killed the enemy.
  bool ApplyContinuousDamage(Enemy& e);
  void UpdateAgentEnemy(Enemy& e, engine::Vector3 d, float t2);
  void MoveWithoutAgent(Enemy& e);
  engine::Vector3 ChooseHomePoint(const Enemy& e) const;
  void UpdateAttackCycle(Enemy& e);
  void UpdateStatusTimers(Enemy& e, float t2);
  void UpdateMinimapMarker(Enemy& e, engine::Vector3 d, float t2);
  void UpdateDelayedDeath(Enemy& e);

  struct MaskSet {
    int enemy_hit = 0, ground = 0, level = 0, aim_block = 0, path_block = 0, player_level = 0, enemy_level = 0,
        enemy_body = 0, player = 0, all_enemy = 0;
  };
  static MaskSet& Masks();
  static void FillMasks(MaskSet& masks);
  // The pool of a kind, or null.
  EnemyPool* PoolOf(int kind);
  // Places a taken enemy and counts it; shared by the spawn operations.
  void PlaySpawnEffect(Enemy& enemy, engine::Vector3 at, bool parented);
  engine::Transform* PlayerBody() const;
};

}  // namespace game
