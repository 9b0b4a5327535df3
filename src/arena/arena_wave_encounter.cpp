/*
 * Runs the fight from a few shared values: started, finished, wave_index and wave_timer. Awake
 * fills points from the chosen source, the trigger sets started, and from then on Update advances
 * the timer, steps the open phases and moves to the next wave. Groups name their points by index,
 * with -1 for none, so when the point set is replaced TakePoints rebuilds the pool and ResetGroups
 * clears the indices. Drawing shows a point and releasing hides it, and a spent pool is refilled
 * from the hidden ones.
 */
#include "src/arena/arena_wave_encounter.h"

#include <string>
#include <utility>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "src/arena/player_trigger.h"
#include "src/arena/ring_spawner.h"
#include "src/arena/scatter_spawner.h"
#include "src/arena/world_tally.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<PointList> PointList::fields{{"objects", &PointList::objects}};
ENGINE_COMPONENT(PointList);

const engine::FieldTable<ArenaWaveEncounter> ArenaWaveEncounter::fields{
    {"ring_source", &ArenaWaveEncounter::ring_source},   {"scatter_source", &ArenaWaveEncounter::scatter_source},
    {"list_source", &ArenaWaveEncounter::list_source},   {"point_source", &ArenaWaveEncounter::point_source},
    {"waves", &ArenaWaveEncounter::waves},               {"start_object", &ArenaWaveEncounter::start_object},
    {"animator", &ArenaWaveEncounter::animator},         {"end_object", &ArenaWaveEncounter::end_object}};
const engine::MessageTable<ArenaWaveEncounter> ArenaWaveEncounter::messages{
    {"EndEncounter", &ArenaWaveEncounter::EndEncounter},
    {"ResetGroups", &ArenaWaveEncounter::ResetGroups},
    {"RefreshPoints", &ArenaWaveEncounter::RefreshPoints}};
ENGINE_COMPONENT(ArenaWaveEncounter);

void ArenaWaveEncounter::Awake() {
  TakeSource();
  ResetGroups();
  // The timer starts below zero and gains time only once the fight has started. Later waves
  // restart at 0, so they get no such delay.
  wave_timer = -kFirstWaveDelay;
}

void ArenaWaveEncounter::TakeSource() {
  switch (point_source) {
    case kScatterSource:
      if (scatter_source) points = scatter_source->Spawn();
      break;
    case kRingSource:
      if (ring_source) points = ring_source->Spawn();
      break;
    case kListSource:
      if (list_source) points = list_source->objects;
      break;
    default:
      break;
  }
  source_layout = SourceLayout();
  TakePoints();
}

int ArenaWaveEncounter::SourceLayout() const {
  if (point_source == kScatterSource && scatter_source) return scatter_source->layout_generation;
  if (point_source == kRingSource && ring_source) return ring_source->layout_generation;
  return 0;
}

void ArenaWaveEncounter::TakePoints() {
  point_count = 0;
  // Counting stops at the first empty entry: with A, B, empty, D the count is 2 and D is not used.
  while (point_count < static_cast<int>(points.size()) && points[static_cast<std::size_t>(point_count)]) {
    points[static_cast<std::size_t>(point_count)]->transform()->SetParent(transform(), true);
    ++point_count;
  }
  point_pool.resize(static_cast<std::size_t>(point_count));
  for (int i = 0; i < point_count; ++i) point_pool[static_cast<std::size_t>(i)] = i;
  pool_top = point_count - 1;
  // Without points no group can spawn: the encounter stays idle (a level error).
  if (point_count == 0) {
    engine::Debug::LogError("ArenaWaveEncounter '" + game_object()->name() + "': point source " +
                            std::to_string(point_source) + " gives no spawn points; the encounter stays idle");
  }
}

void ArenaWaveEncounter::ResetGroups() {
  for (schedule::EncounterWave& wave : waves) {
    for (schedule::SpawnGroup& group : wave.groups) group.point = -1;
  }
}

void ArenaWaveEncounter::RefreshPoints() {
  TakeSource();
  // The groups' indices named points of the old set.
  ResetGroups();
}

void ArenaWaveEncounter::FollowSourceLayout() {
  if (SourceLayout() == source_layout) return;
  // Reads the points the source has already placed. Calling Spawn here, as TakeSource does, would
  // ask it for yet another set.
  if (point_source == kScatterSource) points = scatter_source->placed;
  if (point_source == kRingSource) points = ring_source->placed;
  source_layout = SourceLayout();
  TakePoints();
  ResetGroups();
}

void ArenaWaveEncounter::OnTriggerEnter(Ref<engine::Collider> other) {
  if (started || !IsPlayerCollider(other)) return;
  if (start_object) start_object->SetActive(true);
  EnemyManager::DismissAllEnemies();
  set_enabled(true);
  started = true;
  // The trailing rail stops carrying enemies while the fight holds the player.
  if (Player* player = GameState::player.get()) player->anchor_follow = false;
}

void ArenaWaveEncounter::Update() {
  if (finished || !started || wave_index >= static_cast<int>(waves.size())) return;
  // Must run before the groups are stepped, since their indices may name points the source has
  // replaced.
  FollowSourceLayout();
  if (point_count == 0) return;
  const float dt = engine::Time::delta_time();
  wave_timer += dt;
  bool pending = false;
  std::vector<schedule::SpawnGroup>& groups = waves[static_cast<std::size_t>(wave_index)].groups;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].skip) continue;
    // A group is over when the timer has reached the end of each of its phases: ends at 8 and 12
    // hold it until 12. A skipped group, or one without phases, does not hold up the wave.
    bool over = true;
    for (schedule::SpawnPhase& phase : groups[g].phases) {
      if (phase.end > wave_timer) over = false;
      if (!phase.IsOpen(wave_timer)) continue;
      // The point is drawn when the group's first phase opens and kept for its later phases,
      // unless ResetGroups clears it.
      if (groups[g].point == -1) AssignPoint(static_cast<int>(g));
      for (schedule::SpawnEntry& entry : phase.entries) {
        if (entry.Step(dt)) SpawnAtPoint(entry.enemy_kind, groups[g].point);
      }
    }
    if (over) {
      ReleasePoint(groups[g].point);
    } else {
      pending = true;
    }
  }
  if (pending) return;
  ++wave_index;
  wave_timer = 0;
  if (Player* player = GameState::player.get()) player->OpenShop(false, false, false, 0, false, false);
}

void ArenaWaveEncounter::AssignPoint(int group) {
  if (point_count == 0) return;
  // Refilling overwrites the front slots with hidden points. If none is hidden, slot 0 still holds
  // the point drawn last, because the final draw of a pool is from slot 0.
  if (pool_top < 0) {
    pool_top = -1;
    for (int i = 0; i < point_count; ++i) {
      const Ref<engine::GameObject>& p = points[static_cast<std::size_t>(i)];
      if (p && !p->active_self()) point_pool[static_cast<std::size_t>(++pool_top)] = i;
    }
    // Every point in use: the draw shares the point in slot 0.
    if (pool_top < 0) pool_top = 0;
  }
  // Slots 0 to pool_top are undrawn. With pool 0, 1, 2, 3 and a draw of slot 1, the swap gives 0,
  // 3, 2, 1 and pool_top drops to 2, so the next draw cannot return point 1.
  const int a = engine::Random::Range(0, pool_top + 1);
  const int item = point_pool[static_cast<std::size_t>(a)];
  if (const Ref<engine::GameObject>& p = points[static_cast<std::size_t>(item)]) p->SetActive(true);
  waves[static_cast<std::size_t>(wave_index)].groups[static_cast<std::size_t>(group)].point = item;
  std::swap(point_pool[static_cast<std::size_t>(a)], point_pool[static_cast<std::size_t>(pool_top)]);
  --pool_top;
}

void ArenaWaveEncounter::ReleasePoint(int point) {
  // A full pool means that no point has been drawn, and -1 marks a group that never got one, so
  // there is nothing to hide.
  if (static_cast<int>(point_pool.size()) == pool_top + 1 || point < 0 || point >= point_count) return;
  if (const Ref<engine::GameObject>& p = points[static_cast<std::size_t>(point)]) p->SetActive(false);
}

void ArenaWaveEncounter::SpawnAtPoint(int kind, int point) {
  EnemyManager* em = GameState::enemy_manager.get();
  if (em == nullptr || point < 0 || point >= point_count || !points[static_cast<std::size_t>(point)]) return;
  // Anywhere in the point's footprint, on the ground: the manager places the enemy from there.
  const engine::Transform& t = *points[static_cast<std::size_t>(point)]->transform();
  const Vector3 p = t.position();
  const Vector3 s = t.local_scale();
  const Vector3 r = t.right();
  const Vector3 f = t.forward();
  // The offsets follow the point's own axes, so a turned footprint works too: a scale of 10 by 4
  // gives a from -5 to 5 along right and b from -2 to 2 along forward.
  const float a = engine::Random::Range(-s.x / 2, s.x / 2);
  const float b = engine::Random::Range(-s.z / 2, s.z / 2);
  WorldTally::CountSpawn(WorldTally::kEncounter, em->SpawnEnemy(kind, Vector3{p.x + r.x * a + f.x * b, 0, p.z + r.z * a + f.z * b},
                                                                  true, false, -1.0f, false));
}

// Update never calls this: running out of waves only stops the spawning. Until an event sends it,
// this class leaves anchor_follow off and the end object as it was.
void ArenaWaveEncounter::EndEncounter() {
  if (end_object) end_object->SetActive(false);
  if (animator) {
    animator->SetTrigger(kOpenTrigger);
    animator->ResetTrigger(kStageTrigger);
  }
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kEndSound, 0, 1.0f);
  if (Player* player = GameState::player.get()) player->anchor_follow = true;
  finished = true;
}

}  // namespace game
