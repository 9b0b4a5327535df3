#pragma once
// The component that fills an arena with enemies during a run, all from its per-frame update on
// the loop clock (the run clock within the current loop of 1800 s): timed single spawns of a kind
// chosen by the level type and the loop time, group steps of strong enemies at fixed times, the
// end of a loop (a new loop, or the end phase with its finale), and the scripted waves whose gates
// release listed enemies over time windows; a cleared wave opens the run shop and raises the
// player's level. The level's LevelPoints references it; every caller reaches it that way.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"

namespace game {

class Enemy;

// One listed enemy kind of a gate: `spawned` counts up on the gate's working copy only.
struct GateSpawnEntry {
  int kind = 0;
  int count = 0;
  int spawned = 0;

  static const engine::FieldTable<GateSpawnEntry> fields;
};

// An enemy a gate releases every `interval` seconds of gate clock while its window is open.
struct GatePeriodicSpawn {
  int kind = 0;
  float interval = 0;
  float clock = 0;

  static const engine::FieldTable<GatePeriodicSpawn> fields;
};

// A gate of a scripted wave: a window on the wave's progress clock (equal ends: a burst).
struct GateData {
  std::string label;
  float window_start = 0;
  float window_end = 0;
  int point_mode = 0;  // 1: every spawn at a random point; else one point drawn from the bag
  std::vector<GateSpawnEntry> enemys_spawn_data;
  std::vector<GatePeriodicSpawn> periodic_spawns;
  std::vector<GateSpawnEntry> pending;  // runtime: the working copy of enemys_spawn_data
  float spawn_gap = 0;                  // runtime: gate clock between two entry spawns; 0 = not yet computed
  float spawn_clock = 0;
  bool point_chosen = false;
  int point_index = 0;
  bool burst_done = false;

  bool IsBurst() const { return window_start == window_end; }

  static const engine::FieldTable<GateData> fields;
};

struct ArenaWave {
  std::string label;
  float start_delay = 0;  // seconds of timer before the gates start to run
  std::vector<GateData> gates_data;
  float timer = 0;     // runtime: wave seconds since the wave began
  float progress = 0;  // runtime: the gate clock

  static const engine::FieldTable<ArenaWave> fields;
};

class ArenaEnemySpawner : public engine::Behaviour {
 public:
  static constexpr int kGroupArraySize = 20;
  static constexpr int kUnlockFinaleGroup = 119;
  static constexpr double kDefaultLoopLength = 1800.0;
  // The step of the swarm a dying boss calls (the warp-and-clone boss below a quarter of its health).
  static constexpr int kSwarmStep = 1000;
  // Texts and sounds of the spawner's announcements, warning and arrivals.
  static constexpr std::string_view kNewLoopText = "arena_new_loop";
  static constexpr std::string_view kGroupOneText = "arena_group_one";
  static constexpr std::string_view kGroupManyText = "arena_group_many";
  static constexpr std::string_view kEndPhaseTextA = "arena_end_phase_a";
  static constexpr std::string_view kEndPhaseTextB = "arena_end_phase_b";
  static constexpr std::string_view kEndPhaseTextC = "arena_end_phase_c";
  static constexpr std::string_view kEndPhaseTextD = "arena_end_phase_d";
  static constexpr std::string_view kFinaleText = "arena_finale";
  static constexpr std::string_view kAlivePrefix = "Enemies: ";
  static constexpr std::string_view kWarningSound = "ArenaWarning";
  static constexpr std::string_view kArrivalSound35 = "ArrivalKind35";
  static constexpr std::string_view kArrivalSound31 = "ArrivalKind31";
  static constexpr std::string_view kArrivalSound34 = "ArrivalKind34";
  static constexpr std::string_view kArrivalSound62 = "ArrivalKind62";

  std::vector<ArenaWave> waves;
  int current_wave = 0;
  std::vector<engine::Ref<engine::GameObject>> spawn_points;  // position: centre; local scale x, z: footprint
  int level_type = 0;  // 1 to 8; other values: no timed spawns and no group steps
  bool mark_spawned = false;
  bool keep_point_height = false;  // false: spawns stand at height -2
  bool advance_waves = false;      // a cleared wave advances to the next (shop and level)
  engine::Ref<engine::TMP_Text> alive_text;
  std::vector<int> point_bag;  // runtime: entries 0 to bag_last are live
  int bag_last = -1;
  float overtime_timer = 0;
  int group_alive = 0;  // finale members counted and still alive
  bool finale_announced = false;
  float spawn_timer = 0;
  float spawn_interval = 110.0f;
  double loop_time = 0;
  double previous_loop_time = 0;
  // Set by single-instance kinds while their enemy lives: group steps leave the kind out.
  bool exclude_kind_34 = false;
  bool exclude_kind_51 = false;
  bool exclude_kind_54 = false;
  bool exclude_kind_98 = false;
  bool exclude_kind_70 = false;
  bool exclude_kind_56 = false;
  bool exclude_kind_53 = false;
  std::array<int, kGroupArraySize> group_candidates{};
  std::array<int, kGroupArraySize> group_history{};
  int group_history_count = 0;  // level type 7: the live size of the group_candidates bag

  // The members of the finale groups that group_alive counts, by their life: only these report a
  // death, whatever their behaviour class, and no other enemy does.
  struct CountedMember {
    engine::Ref<Enemy> enemy;
    int spawn_id = -1;
  };
  std::vector<CountedMember> counted_members;
  // Room taken when the spawner wakes for the largest finale group and its pairs (2 KiB), so that
  // no group step grows the list.
  static constexpr std::size_t kReservedMembers = 128;

  void Awake() override;
  // Starts the level's seal objective. Not in Awake: the level points, which hold it, may wake after
  // the spawner.
  void Start() override;
  void Update() override;

  // The kind of the timed single spawn at the loop time; 0 spawns nothing.
  int ChooseEnemyKind(double t) const;
  // One group step: 1 to 6 (level types 1 to 6 and 8), 1 to 17 and 100 (level type 7), 1000.
  void SpawnGroup(int step);
  // Spawns one enemy (two for kind 47) at the point; health -1 keeps the kind's own.
  void SpawnEnemyAt(int kind, engine::Ref<engine::Transform> point, float health);
  void SpawnAtPoint(int kind, int point_index);
  void SpawnAtRandomPoint(int kind);
  engine::Ref<engine::Transform> GetRandomPoint() const;
  void ReservePoint(int point_index);
  // A random active spawn point, none when no point is active.
  engine::Ref<engine::Transform> GetRandomActivePoint() const;
  // count spawns of every entry; point -1 draws a random bag entry for each.
  void SpawnAllEntries(const std::vector<GateSpawnEntry>& entries, int point_index);
  void ResetWaves();
  void DeactivateAllPoints();
  // A counted finale member died: one fewer alive; the last one unlocks the finale reward.
  void OnSpawnedEnemyDied();

  // The group size of a step for the level type and the loops done.
  static int GroupSize(int level_type, int step, int loop_count, int finale_kind_count);
  // The health of a group member of levels other than 7 at a step; -1 for the kind's own.
  static float GroupHealth(int level_type, int step);
  // The loop times of the six group steps of levels 1 to 6 and 8 (zeros for others).
  static std::array<double, 6> GroupTimes(int level_type);

  static const engine::FieldTable<ArenaEnemySpawner> fields;

 private:
  bool Crossed(double t) const { return loop_time >= t && previous_loop_time < t; }
  // The most enemies one SpawnEnemyAt call brings in (kind 47's pair).
  static constexpr int kMostCopies = 2;
  using Spawned = std::array<engine::Ref<Enemy>, kMostCopies>;
  // The spawns of one SpawnEnemyAt call (two for kind 47, none when no point is active), written to
  // `spawned` when the caller wants them; returns how many were written.
  int SpawnEnemiesAt(int kind, engine::Ref<engine::Transform> point, float health, Spawned* spawned);
  int DrawGatePoint();
  void RefillBagIfEmpty();
  void UpdateWaves(float dt);
  void UpdateEndOfLoop(bool looping, float dt);
  // Finale members that died or left since the last frame.
  void UpdateCountedMembers();
  bool IsExcluded(int kind) const;
  // Fills group_candidates for the step; returns how many.
  int BuildCandidates(int step);
};

}  // namespace game
