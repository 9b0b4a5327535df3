// The arena spawner's frame: the loop clock, the spawn interval, the timed single spawns, the end of
// a loop with the end phase and overtime, and the spawning of one enemy at a point with the point
// bag. The kind table and the group steps are in arena_enemy_spawner_groups.cpp, the scripted waves
// in arena_enemy_spawner_waves.cpp.
#include "src/arena/arena_enemy_spawner.h"

#include <algorithm>
#include <limits>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/arena/activation_points_objective.h"
#include "src/arena/boss_objective.h"
#include "src/arena/destroy_targets_objective.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_exit.h"
#include "src/arena/level_points.h"
#include "src/arena/seal_objective.h"
#include "src/arena/beacon_delivery_objective.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/profile/unlock_registry.h"
#include "src/run/run_modifiers.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<GateSpawnEntry> GateSpawnEntry::fields{
    {"kind", &GateSpawnEntry::kind}, {"count", &GateSpawnEntry::count}, {"spawned", &GateSpawnEntry::spawned}};
const engine::FieldTable<GatePeriodicSpawn> GatePeriodicSpawn::fields{
    {"kind", &GatePeriodicSpawn::kind}, {"interval", &GatePeriodicSpawn::interval}, {"clock", &GatePeriodicSpawn::clock}};
// The runtime fields, such as `pending` and `spawn_gap`, are not listed; Awake fills `pending`
// from the listed entries.
const engine::FieldTable<GateData> GateData::fields{{"label", &GateData::label},
                                                    {"window_start", &GateData::window_start},
                                                    {"window_end", &GateData::window_end},
                                                    {"point_mode", &GateData::point_mode},
                                                    {"enemys_spawn_data", &GateData::enemys_spawn_data},
                                                    {"periodic_spawns", &GateData::periodic_spawns}};
const engine::FieldTable<ArenaWave> ArenaWave::fields{
    {"label", &ArenaWave::label}, {"start_delay", &ArenaWave::start_delay}, {"gates_data", &ArenaWave::gates_data}};
const engine::FieldTable<ArenaEnemySpawner> ArenaEnemySpawner::fields{
    {"waves", &ArenaEnemySpawner::waves},
    {"spawn_points", &ArenaEnemySpawner::spawn_points},
    {"level_type", &ArenaEnemySpawner::level_type},
    {"mark_spawned", &ArenaEnemySpawner::mark_spawned},
    {"keep_point_height", &ArenaEnemySpawner::keep_point_height},
    {"advance_waves", &ArenaEnemySpawner::advance_waves},
    {"alive_text", &ArenaEnemySpawner::alive_text},
};
ENGINE_COMPONENT(ArenaEnemySpawner);

namespace {

// A found modifier with stat_key 0 stands for "not active".
bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

void Play(std::string_view sound) {
  if (SoundPlayer* s = GameState::sound_player.get()) s->PlaySound(sound, 0, 1.0f);
}

void Announce(std::string_view text, float seconds) { HudNotices::announcement.Invoke(text, seconds); }

Vector3 PlayerPosition(const Player& p) { return p.body ? p.body->position() : p.transform()->position(); }

}  // namespace

// The bag starts as the identity with every entry live: three points give {0, 1, 2} and bag_last
// 2. Each gate gets its own copy of its entries, so counting on the copy leaves the listed data
// intact.
void ArenaEnemySpawner::Awake() {
  counted_members.reserve(kReservedMembers);
  point_bag.resize(spawn_points.size());
  for (std::size_t i = 0; i < point_bag.size(); ++i) point_bag[i] = static_cast<int>(i);
  bag_last = static_cast<int>(point_bag.size()) - 1;
  for (ArenaWave& wave : waves) {
    for (GateData& gate : wave.gates_data) gate.pending = gate.enemys_spawn_data;
  }
}

void ArenaEnemySpawner::Start() {
  const LevelPoints* points = GameState::level_points.get();
  if (points != nullptr && points->mode_effect_object) points->mode_effect_object->Init();
}

void ArenaEnemySpawner::Update() {
  // Runs before the early returns, so deaths of finale members are settled even on frames without
  // a player or with the run clock standing still.
  UpdateCountedMembers();
  Player* player = GameState::player.get();
  EnemyManager* em = GameState::enemy_manager.get();
  if (player == nullptr || em == nullptr) return;
  // The player's frame sets it when it reaches the run clock; nothing advances while it stands still.
  if (!player->update_reached) return;
  const float dt = engine::Time::delta_time();
  const bool overlong = Active(kModKeepRunModifiers);
  // `overlong` wins over looping: the loop start stays 0 and loop_time is then the whole run
  // clock.
  const bool looping = Active(kModLoopingStages) && !overlong;
  const double length = em->loop_time_step > 0 ? em->loop_time_step : kDefaultLoopLength;
  // With a step of 1800 and two loops done, a run time of 3700 gives a loop time of 100.
  const double loop_start = overlong ? 0.0 : static_cast<double>(em->loop_count) * length;
  loop_time = player->run_time - loop_start;
  // Both clocks lose the same loop start, because Crossed compares them to find the one frame on
  // which a time is passed.
  previous_loop_time = player->previous_run_clock - loop_start;

  // A spawn factor of 0 makes the interval infinite: timed spawns stop.
  const float m = player->GetDebugSpawnFactor();
  auto over = [m](float v) { return m > 0 ? v / m : std::numeric_limits<float>::infinity(); };
  // With factor 1 and a level type other than 1, the interval is 0.5 s up to 30 s, 1 s up to 40 s,
  // then 0.5 s; past the loop length it falls to 0.25 s unless the run loops.
  float interval = loop_time < 40 ? over(1.0f) : (loop_time <= length || looping) ? over(0.5f) : over(0.25f);
  if (loop_time < 30 && level_type != 1) interval *= 0.5f;
  spawn_interval = interval;

  const LevelPoints* points = GameState::level_points.get();
  if (points != nullptr && points->mode_effect_object) {
    points->mode_effect_object->Schedule(static_cast<float>(loop_time), static_cast<float>(previous_loop_time));
  }

  if (level_type == 7) {
    if (loop_time < 1140) {
      // Steps 1 to 17 fall on the full minutes, 60 to 1020 s. A long frame that passes two marks
      // releases both groups.
      for (int n = 1; n <= 17; ++n) {
        if (Crossed(60.0 * n)) SpawnGroup(n);
      }
    } else if (Crossed(1500)) {
      SpawnGroup(100);
    }
  } else {
    const std::array<double, 6> times = GroupTimes(level_type);
    for (int step = 1; step <= 6; ++step) {
      const double t = times[static_cast<std::size_t>(step - 1)];
      // A time of 0 marks an unused step. It needs the explicit test: in the first frame of a new
      // loop the previous time can be negative, and Crossed(0) would be true.
      if (t > 0 && Crossed(t)) SpawnGroup(step);
    }
  }

  spawn_timer += dt;
  // The remainder is carried over: a timer of 1.2 at interval 0.5 spawns twice and keeps 0.2. The
  // test for a positive interval prevents an endless loop.
  while (spawn_interval > 0 && spawn_timer >= spawn_interval) {
    spawn_timer -= spawn_interval;
    // The interval has already been subtracted, so the loop still ends when there are no points.
    if (spawn_points.empty()) continue;
    // One of the two points nearest to the player, now and then any point at all.
    const Vector3 at = PlayerPosition(*player);
    int nearest = -1;
    int second = -1;
    float d_nearest = std::numeric_limits<float>::max();
    float d_second = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(spawn_points.size()); ++i) {
      const engine::GameObject* p = spawn_points[static_cast<std::size_t>(i)].get();
      if (p == nullptr) continue;
      const float d = (p->transform()->position() - at).sqr_magnitude();
      // A new nearest point pushes the old one down to second. Squared distances of 50, 20 and 30
      // leave index 1 nearest and index 2 second.
      if (d < d_nearest) {
        second = nearest;
        d_second = d_nearest;
        nearest = i;
        d_nearest = d;
      } else if (d < d_second) {
        second = i;
        d_second = d;
      }
    }
    int pick = second >= 0 && engine::Random::Range(0, 2) == 1 ? second : nearest;
    // One time in four the choice is replaced by any slot, the two nearest included. With four
    // points, the nearest is therefore taken in 37.5% + 6.25% = 43.75% of the draws.
    if (engine::Random::Range(0, 4) == 0) pick = engine::Random::Range(0, static_cast<int>(spawn_points.size()));
    const int kind = ChooseEnemyKind(loop_time);
    // `pick` is still -1 when every slot is null and the random draw did not replace it. A null
    // slot drawn at random passes an empty transform, which spawns nothing.
    if (kind != kEnemyNoKind && pick >= 0) {
      const Ref<engine::GameObject>& point = spawn_points[static_cast<std::size_t>(pick)];
      SpawnEnemyAt(kind, point ? point->transform() : Ref<engine::Transform>{}, -1);
    }
  }

  const GameManager* gm = GameState::game_manager.get();
  const int mode = gm != nullptr ? static_cast<int>(gm->mode) : 0;
  if (mode == 15 && !looping && Crossed(1794)) Play(kWarningSound);

  if (loop_time >= length) {
    // In a run that does not loop, this is called on every frame from the loop length on, so what
    // it starts must tolerate repeated calls.
    UpdateEndOfLoop(looping, dt);
  }
  // Overtime: a run that does not loop makes every new enemy sturdier each second past the loop length.
  if (!looping && level_type != 0 && level_type != 7 && player->run_time >= length) {
    overtime_timer += dt;
    while (overtime_timer >= 1.0f) {
      overtime_timer -= 1.0f;
      // The additions pile up: ten seconds of overtime add 5000 flat health to the first
      // difficulty entry.
      if (!em->difficulty.empty()) em->difficulty[0].health_flat += 500.0f;
    }
  }
  // Comes after the end-of-loop handling, which may just have reset the waves and current_wave.
  UpdateWaves(dt);
}

void ArenaEnemySpawner::UpdateEndOfLoop(bool looping, float /*dt*/) {
  Player* player = GameState::player.get();
  EnemyManager* em = GameState::enemy_manager.get();
  if (player == nullptr || em == nullptr) return;
  if (looping) {
    current_wave = 0;
    // Winds the clock back for the rest of this frame, 1800.02 becoming 0.02 with a step of 1800;
    // the next Update derives it afresh from loop_count.
    loop_time -= em->loop_time_step;
    em->StartNextLoop();
    ResetWaves();
    RunModifiers::NotifyModifierOwners(3);
    Announce(kNewLoopText, 5.0f);
    return;
  }
  // With a loop length of 1800 s, the end phase before the finale lasts 180 s on level type 1, 900
  // s on type 7 and 300 s on the others.
  const double end = level_type == 1 ? 1980.0 : level_type == 7 ? 2700.0 : 2100.0;
  const GameManager* gm = GameState::game_manager.get();
  const int mode = gm != nullptr ? static_cast<int>(gm->mode) : 0;
  const LevelPoints* points = GameState::level_points.get();
  // The announcements under this condition are sent again each frame until the finale time, then
  // stop so that the finale text can follow.
  const bool before_end = loop_time < end;
  switch (mode) {
    case 9:
      if (points != nullptr && points->exit_objective) points->exit_objective->Activate();
      if (before_end) Announce(kEndPhaseTextA, 5.0f);
      break;
    case 10:
    case 13:
      // Repeated each frame; the objective returns at once when it is already active.
      if (points != nullptr && points->activation_objective) points->activation_objective->Activate();
      if (before_end) {
        Announce(kEndPhaseTextB, 5.0f);
        HudNotices::arena_notice.Invoke();
      }
      break;
    case 11:
      if (points != nullptr && points->mode11_objective) points->mode11_objective->Activate();
      break;
    case 12:
    case 16:
      if (points != nullptr && points->destroy_objective) points->destroy_objective->Activate();
      if (before_end) {
        Announce(kEndPhaseTextC, 5.0f);
        HudNotices::arena_notice.Invoke();
      }
      break;
    case 15:
      if (points != nullptr && points->boss_objective) points->boss_objective->Activate();
      // Unlike the other modes, this text is sent once, with a longer time of 20 s, and
      // finale_announced remembers it.
      if (before_end && !finale_announced) {
        finale_announced = true;
        Announce(kEndPhaseTextD, 20.0f);
      }
      break;
    default:
      break;
  }
  // True on a single frame, so the prefab is created once. A level without the prefab still gets
  // the text and finale_reached.
  if (Crossed(end)) {
    if (points != nullptr && points->finale_prefab) {
      engine::Object::Instantiate(points->finale_prefab, Vector3{0, 0, 0}, engine::Quaternion::identity());
    }
    Announce(kFinaleText, 5.0f);
    player->finale_reached = true;
  }
}

// ---- Spawning one enemy ----

int ArenaEnemySpawner::SpawnEnemiesAt(int kind, Ref<engine::Transform> point, float health, Spawned* spawned) {
  EnemyManager* em = GameState::enemy_manager.get();
  if (em == nullptr || !point) return 0;
  if (!point->game_object()->active_in_hierarchy()) {
    // An inactive point hands its spawn to a random active one.
    point = GetRandomActivePoint();
    if (!point) return 0;
  }
  // Counts only what goes into `spawned`: a call that passes null returns 0 even when enemies
  // appeared.
  int written = 0;
  const Player* player = GameState::player.get();
  const double clock = player != nullptr ? player->run_time : 0.0;
  const int copies = kind == kEnemyPairedStriker ? kMostCopies : 1;
  // Each copy draws its own offset below, so a pair does not share one position.
  for (int c = 0; c < copies; ++c) {
    Vector3 position = point->position();
    // These three kinds stand exactly on the point. The others are spread over its footprint along
    // its own axes: a scale x of 10 gives -5 to 5 to the side.
    if (kind != kEnemyHeraldBeamBrute && kind != kEnemyPointSpawned && kind != kEnemyProtectorAura) {
      const Vector3 scale = point->local_scale();
      position = position + point->right() * engine::Random::Range(-scale.x / 2, scale.x / 2) +
                 point->forward() * engine::Random::Range(-scale.z / 2, scale.z / 2);
    }
    // Applied after the spread, so it also overrides the height of the kinds that stand on the
    // point.
    if (!keep_point_height) position.y = -2;
    Ref<Enemy> enemy = em->SpawnEnemy(kind, position, true, true, health, false);
    // The limits are on the run clock, not the loop clock, so later loops do not bring the two
    // timed sounds back.
    if ((kind == kEnemyHeraldGunner && clock < 840) || kind == kEnemyHeraldBeamBrute || kind == kEnemyNest || (kind == kEnemyHeraldLeaper && clock < 1680)) {
      Play(kind == kEnemyHeraldGunner ? kArrivalSound35 : kind == kEnemyHeraldBeamBrute ? kArrivalSound31 : kind == kEnemyNest ? kArrivalSound34 : kArrivalSound62);
    }
    if (!enemy) continue;
    if (mark_spawned) enemy->no_score = true;
    // `written` advances only for enemies that exist, so the array is filled from 0 without gaps.
    // It cannot overflow, as `copies` is at most kMostCopies.
    if (spawned != nullptr) (*spawned)[static_cast<std::size_t>(written++)] = enemy;
  }
  return written;
}

void ArenaEnemySpawner::SpawnEnemyAt(int kind, Ref<engine::Transform> point, float health) {
  SpawnEnemiesAt(kind, point, health, nullptr);
}

void ArenaEnemySpawner::SpawnAtPoint(int kind, int point_index) {
  // An index out of range is ignored, so the -1 that DrawGatePoint returns for an empty bag spawns
  // nothing here.
  if (point_index < 0 || point_index >= static_cast<int>(spawn_points.size())) return;
  const Ref<engine::GameObject>& point = spawn_points[static_cast<std::size_t>(point_index)];
  if (point) SpawnEnemyAt(kind, point->transform(), -1);
}

void ArenaEnemySpawner::SpawnAtRandomPoint(int kind) {
  if (Ref<engine::Transform> point = GetRandomPoint()) SpawnEnemyAt(kind, point, -1);
}

// Draws from the whole bag, including reserved entries past bag_last. The point may be inactive;
// SpawnEnemiesAt then moves the spawn to an active one.
Ref<engine::Transform> ArenaEnemySpawner::GetRandomPoint() const {
  if (point_bag.empty()) return {};
  const int index = point_bag[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(point_bag.size())))];
  if (index < 0 || index >= static_cast<int>(spawn_points.size())) return {};
  const Ref<engine::GameObject>& point = spawn_points[static_cast<std::size_t>(index)];
  return point ? point->transform() : Ref<engine::Transform>{};
}

Ref<engine::Transform> ArenaEnemySpawner::GetRandomActivePoint() const {
  Ref<engine::Transform> chosen;
  for (const Ref<engine::GameObject>& point : spawn_points) {
    if (!point || !point->active_in_hierarchy()) continue;
    // The first active point is taken, and each later one replaces the choice with a chance of one
    // half. The odds therefore favour the end of the list: three active points come out at 1/4,
    // 1/4 and 1/2.
    if (!chosen || engine::Random::Range(0, 2) == 1) chosen = point->transform();
  }
  return chosen;
}

// Swaps the point to the end of the live part and shortens that part, so the bag still holds every
// index. Reserving 1 in {0, 1, 2, 3} gives {0, 3, 2, 1} with bag_last 2. A point that is not live
// changes nothing.
void ArenaEnemySpawner::ReservePoint(int point_index) {
  for (int i = 0; i <= bag_last && i < static_cast<int>(point_bag.size()); ++i) {
    if (point_bag[static_cast<std::size_t>(i)] != point_index) continue;
    std::swap(point_bag[static_cast<std::size_t>(i)], point_bag[static_cast<std::size_t>(bag_last)]);
    --bag_last;
    return;
  }
}

int ArenaEnemySpawner::DrawGatePoint() {
  if (bag_last < 0) return -1;
  // Only live entries are drawn and each draw reserves its point, so no point comes twice before a
  // refill.
  const int point = point_bag[static_cast<std::size_t>(engine::Random::Range(0, bag_last + 1))];
  ReservePoint(point);
  return point;
}

void ArenaEnemySpawner::RefillBagIfEmpty() {
  if (bag_last >= 0) return;
  bag_last = static_cast<int>(point_bag.size()) - 1;
  // When draws have emptied the bag, slot 0 holds the point drawn last; reserving it at once keeps
  // it from being drawn twice in a row. A single point is left live, or there would be nothing to
  // draw.
  if (bag_last > 0) ReservePoint(point_bag[0]);
}

void ArenaEnemySpawner::SpawnAllEntries(const std::vector<GateSpawnEntry>& entries, int point_index) {
  for (const GateSpawnEntry& entry : entries) {
    for (int n = 0; n < entry.count; ++n) {
      int index = point_index;
      // A negative point_index is resolved anew for each enemy, so one entry can be spread over
      // several points.
      if (index < 0) {
        if (point_bag.empty()) return;
        index = point_bag[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(point_bag.size())))];
      }
      SpawnAtPoint(entry.kind, index);
    }
  }
}

// With all points inactive, GetRandomActivePoint finds none and SpawnEnemiesAt brings in nothing
// until a point is active again.
void ArenaEnemySpawner::DeactivateAllPoints() {
  for (const Ref<engine::GameObject>& point : spawn_points) {
    if (point) point->SetActive(false);
  }
}

// ---- Counted finale members ----

void ArenaEnemySpawner::UpdateCountedMembers() {
  for (std::size_t i = 0; i < counted_members.size();) {
    const CountedMember& member = counted_members[i];
    const Enemy* enemy = member.enemy.get();
    // The id ties the record to one life: if the same object now carries another spawn_id, the
    // counted enemy is gone, and the state of the new life must not be read as its death.
    const bool same_life = enemy != nullptr && enemy->spawn_id == member.spawn_id;
    if (same_life && enemy->is_alive && !enemy->is_inactive) {
      ++i;
      continue;
    }
    // Must be worked out before the erase, which invalidates the `member` reference.
    const bool killed = same_life && !enemy->is_alive;
    counted_members.erase(counted_members.begin() + static_cast<std::ptrdiff_t>(i));
    if (killed) {
      OnSpawnedEnemyDied();
    } else {
      // Dismissed or gone without a kill: no longer alive, but no reward either.
      group_alive = std::max(group_alive - 1, 0);
    }
  }
}

void ArenaEnemySpawner::OnSpawnedEnemyDied() {
  const int before = group_alive;
  group_alive -= 1;
  // Tests the count before the decrement: with three alive, the kills see 3, 2 and 1, and the
  // third unlocks. A last member that leaves without being killed does not come through here, so
  // it unlocks nothing.
  if (before <= 1) UnlockRegistry::Unlock(UnlockId{kUnlockFinaleGroup});
}

}  // namespace game
