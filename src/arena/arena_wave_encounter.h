#pragma once
// A closed-arena fight. When the player walks into its trigger it dismisses the enemies about,
// shows its start object and plays its waves in turn. Each group of a wave takes a spawn point
// (drawn at random, without repeats until the pool is spent) and spawns at random spots inside the
// point's footprint while its phases are open; when every group of the wave is over, the run shop
// opens and the next wave starts when play resumes. The points come from a scatter spawner, a ring
// spawner or a plain list. The level's events end the fight (EndEncounter), reset the groups'
// points and make the source lay out new points.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/arena/spawn_schedule.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class RingSpawner;
class ScatterSpawner;

// A plain list of spawn points for an encounter.
class PointList : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;

  static const engine::FieldTable<PointList> fields;
};

class ArenaWaveEncounter : public engine::Behaviour {
 public:
  // The values of point_source.
  static constexpr int kScatterSource = 1;
  static constexpr int kRingSource = 2;
  static constexpr int kListSource = 4;
  static constexpr float kFirstWaveDelay = 5.0f;  // the first wave's phases begin this long after the start
  // The animator parameters the end fires and resets, shared with the level's gates.
  static constexpr std::string_view kOpenTrigger = "Open";
  static constexpr std::string_view kStageTrigger = "Stage";
  static constexpr std::string_view kEndSound = "EncounterEnd";

  engine::Ref<RingSpawner> ring_source;
  engine::Ref<ScatterSpawner> scatter_source;
  engine::Ref<PointList> list_source;
  int point_source = 0;  // 1 scatter, 2 ring, 4 list; anything else: none
  std::vector<schedule::EncounterWave> waves;
  engine::Ref<engine::GameObject> start_object;  // shown when the fight starts
  engine::Ref<engine::Animator> animator;        // receives the end's triggers
  engine::Ref<engine::GameObject> end_object;    // hidden when the fight ends
  std::vector<engine::Ref<engine::GameObject>> points;
  std::vector<int> point_pool;  // indices not yet drawn, valid up to pool_top
  int pool_top = 0;             // -1 when the pool is spent
  int wave_index = 0;
  int point_count = 0;  // leading live entries of points
  bool started = false;
  bool finished = false;
  float wave_timer = 0;
  int source_layout = 0;  // the layout of the scatter or ring source that points holds

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  // Gives the group a point: a random undrawn one, or, once all are drawn, a random hidden one.
  void AssignPoint(int group);
  // Hides the point; it comes back only when a spent pool is refilled with the hidden points.
  void ReleasePoint(int point);
  void EndEncounter();
  void ResetGroups();
  // Has the source make a new set of points and takes them.
  void RefreshPoints();

  static const engine::FieldTable<ArenaWaveEncounter> fields;
  static const engine::MessageTable<ArenaWaveEncounter> messages;

 private:
  void TakeSource();
  void TakePoints();
  // A scatter or ring source that laid out new points by itself (its developer key) destroyed the
  // ones held: the new ones are taken instead.
  void FollowSourceLayout();
  int SourceLayout() const;
  void SpawnAtPoint(int kind, int point);
};

}  // namespace game
