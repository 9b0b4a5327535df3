// Live enemies chasing a standing player over a navmesh arena, per frame, in two parts: the game's
// own work (the enemy manager's update with the behaviours' ticks) and the engine's crowd step
// (the crowd's hook of the navigation phase; the physics' push of the moved agents that follows it
// is reported apart). 250, 500, 1,000 and 2,000 enemies of the default kind in game variant B,
// on their carriers with the default agent settings; each enemy's behaviour chases the player
// through the shared toolkit, as the melee kinds do.
#include <benchmark/benchmark.h>


#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/main/phase_timer.h"
#include "engine/engine.h"
#include "engine/core/frame_hooks.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_build.h"
#include "src/arena/game_manager.h"
#include "src/arena/pool_manager.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/core/other_tables.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_manager.h"
#include "src/arena/level_points.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/hud/minimap_controller.h"
#include "src/scene/nearby_enemy_arrows.h"
#include "src/player/player_controller.h"

namespace {

namespace nd = engine::navigation_detail;
using engine::Ref;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kKind = 20;

// The crowd's own hook in the navigation phase (priority 0), and apart from it the physics' hook
// after it (priority 100), which pushes the agents' new poses to the physics world.
using CrowdTimer = bench::PhaseTimer<struct CrowdTag>;
using CrowdSyncTimer = bench::PhaseTimer<struct CrowdSyncTag>;
[[maybe_unused]] const bool g_timers = CrowdTimer::AroundHook(engine::detail::FramePhase::kNavigation, 0) &&
                                       CrowdSyncTimer::AroundHook(engine::detail::FramePhase::kNavigation, 100);

// A floor of side `side` with a seeded scatter of 2 m high crates.
std::vector<nd::NavMeshSource> Arena(float side, int crates) {
  std::vector<nd::NavMeshSource> out;
  auto box = [&](const char* name, Vector3 c, Vector3 size) {
    nd::NavMeshSource s;
    s.object_name = name;
    for (int i = 0; i < 8; ++i) {
      s.vertices.push_back({c.x + size.x * ((i & 1) ? 0.5f : -0.5f), c.y + size.y * ((i & 2) ? 0.5f : -0.5f),
                            c.z + size.z * ((i & 4) ? 0.5f : -0.5f)});
    }
    s.indices = {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 4, 6, 0, 6, 2,
                 1, 3, 7, 1, 7, 5, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
    out.push_back(std::move(s));
  };
  box("floor", {0, -0.5f, 0}, {side, 1, side});
  uint32_t state = 12345;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < crates; ++i) {
    const float x = (next() - 0.5f) * side * 0.9f, z = (next() - 0.5f) * side * 0.9f;
    if (std::fabs(x) < 8 && std::fabs(z) < 8) continue;  // keep the player's ground clear
    box("crate", {x, 1, z}, {1 + 3 * next(), 2, 1 + 3 * next()});
  }
  return out;
}

// What a melee kind does every frame: walk to the player and test whether an attack can start.
class BenchChaser : public game::StandardEnemyBehaviour {
 public:
  game::ChaseState chase{};
  void Tick(Ref<game::Enemy> enemy) override { ChasePlayer(enemy, {}, 2.0f, 2.5f, kFrame, chase, 0.2f); }
  static inline const engine::FieldTable<BenchChaser> fields{};
};
ENGINE_COMPONENT(BenchChaser);

engine::RuntimeOptions Options() {
  engine::RuntimeOptions o;
  o.content_dir = PROJECT_CONTENT_DIR;
  o.echo_log = false;
  return o;
}

struct Field {
  engine::Runtime runtime{Options()};
  Ref<game::EnemyManager> enemies;
  Ref<game::PlayerController> player;
  Ref<game::MinimapController> minimap;  // with the HUD's overlays only

  // With `avoidance` set every agent gets that quality at once, in place of the staggered low one.
  // With `overlays` the HUD has the minimap, on which every enemy registers, and the level the
  // nearby-enemy arrows that the manager's pass feeds.
  explicit Field(int count, engine::ObstacleAvoidanceType avoidance = engine::ObstacleAvoidanceType::NoObstacleAvoidance,
                 bool overlays = false) {
    using game::GameState;
    nd::NavMeshBuildSettings settings;
    settings.crowd_capacity = 2100;
    if (!nd::BuildNavMesh("bench-enemy-arena", settings, Arena(320, 300))) std::abort();

    auto gm_go = engine::GameObject::Create("game manager");
    gm_go->SetActive(false);
    auto gm = gm_go->AddComponent<game::GameManager>();
    gm->enemy_attributes_table = engine::Resources::Load<game::EnemyAttributesTable>("tables/enemy_attributes");
    gm->Publish();
    auto spawner = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/effects/effect_spawner"));
    auto pools = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/level/pool_manager"));
    (void)spawner;
    (void)pools;

    auto player_go = engine::GameObject::Create("player");
    player = player_go->AddComponent<game::PlayerController>();
    // It only stands: its own start-up would open the run's intro, which pauses the game.
    player->set_enabled(false);
    auto body = engine::GameObject::Create("body");
    body->transform()->SetParent(player_go->transform(), false);
    body->transform()->set_local_position({0, 1, 0});
    player->body = body->transform();
    auto camera = engine::GameObject::Create("camera");
    camera->transform()->SetParent(player_go->transform(), false);
    camera->transform()->set_local_position({0, 1.7f, 0});
    player->camera_transform = camera->transform();
    auto hud = engine::GameObject::Create("hud")->AddComponent<game::GameHud>();
    hud->gaugeBar = hud->game_object()->AddComponent<game::HudGaugeBar>();
    player->hud = hud;
    GameState::player = player;
    game::PlayerController::instance = player;
    if (overlays) AddOverlays(*hud);

    auto em_go = engine::GameObject::Create("enemy manager");
    em_go->SetActive(false);
    enemies = em_go->AddComponent<game::EnemyManager>();
    enemies->is_variant_b = true;
    enemies->player = player;
    enemies->target = player->body;
    enemies->ground_carrier_prefab = engine::Resources::Load<engine::GameObject>("prefabs/enemies/carrier_ground");
    enemies->flying_carrier_prefab = engine::Resources::Load<engine::GameObject>("prefabs/enemies/carrier_flying");
    game::EnemyPool pool;
    pool.kind = kKind;
    pool.count = count;
    pool.prefab = engine::Resources::Load<engine::GameObject>("prefabs/enemies/enemy_basic");
    enemies->enemy_pools.push_back(pool);
    em_go->SetActive(true);
    runtime.Step(kFrame);  // Start fills the pool under its carriers

    for (int i = 0; i < count; ++i) {
      // A disc around the player from 20 units out, as dense for every count: the field of 1,000
      // reaches 90 units.
      const float a = static_cast<float>(i) * 2.39996f;
      const float outer = std::sqrt(400.0f + 7700.0f * static_cast<float>(count) / 1000.0f);
      const float r = std::sqrt(400.0f + (outer * outer - 400.0f) * std::fmod(static_cast<float>(i) * 0.618034f, 1.0f));
      Ref<game::Enemy> e = enemies->SpawnEnemy(kKind, {r * std::cos(a), 0, r * std::sin(a)}, true, false, -1, false);
      if (!e) std::abort();
      auto chaser = e->game_object()->AddComponent<BenchChaser>();
      chaser->owner = e;
      e->behaviour = chaser;
      // Kept alive for the whole run: they chase, they do not die.
      e->health = e->max_health = 1e9f;
      if (avoidance != engine::ObstacleAvoidanceType::NoObstacleAvoidance) e->agent->set_obstacle_avoidance_type(avoidance);
    }
    // The manager is driven by hand below, so its update is timed alone.
    enemies->set_enabled(false);
  }
  void AddOverlays(game::GameHud& hud) {
    auto camera = engine::GameObject::Create("minimap camera")->AddComponent<engine::Camera>();
    camera->set_orthographic_size(40);
    minimap = engine::GameObject::Create("minimap")->AddComponent<game::MinimapController>();
    minimap->minimapCamera = camera;
    auto icon = engine::GameObject::Create("icon");
    icon->AddComponent<engine::SpriteRenderer>();
    icon->SetActive(false);
    minimap->iconPrefab = icon->transform();
    // Timed by hand, apart from the manager.
    minimap->set_enabled(false);
    hud.minimap = minimap;
    auto canvas = engine::GameObject::Create("canvas");
    canvas->AddComponent<engine::Canvas>();
    auto arrow = engine::GameObject::Create("arrow");
    arrow->AddComponent<engine::RectTransform>();
    arrow->AddComponent<engine::Image>();
    arrow->SetActive(false);
    auto arrows = engine::GameObject::Create("nearby arrows")->AddComponent<game::NearbyEnemyArrows>();
    arrows->arrowPrefab = arrow;
    arrows->arrowParent = canvas->transform();
    engine::GameObject::Create("level")->AddComponent<game::LevelPoints>()->enemy_list_watcher = arrows;
  }
  ~Field() {
    game::GameState::level_points = {};
    game::GameState::player = {};
    game::GameState::enemy_manager = {};
    game::PlayerController::instance = {};
  }
};

// One frame: the manager's update timed alone, then the engine's frame (with the crowd step).
void Frame(Field& field, double& game_s) {
  const double t0 = bench::ThreadSeconds();
  field.enemies->Update();
  game_s += bench::ThreadSeconds() - t0;
  field.runtime.Step(kFrame);
}

// Every enemy has switched its avoidance on and walks its path by then.
void WarmUp(Field& field) {
  double ignored = 0;
  for (int i = 0; i < 240; ++i) Frame(field, ignored);
  CrowdTimer::seconds = 0;
  CrowdSyncTimer::seconds = 0;
}

void BM_EnemyFrame(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  WarmUp(field);
  double game_s = 0;
  for (auto _ : state) Frame(field, game_s);
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = 1e3 * game_s / n;
  state.counters["crowd_ms"] = 1e3 * CrowdTimer::seconds / n;
  state.counters["crowd_sync_ms"] = 1e3 * CrowdSyncTimer::seconds / n;
  state.counters["live"] = static_cast<double>(field.enemies->live_enemies.size());
}
BENCHMARK(BM_EnemyFrame)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(120);

// The same field with the HUD's overlays that follow every enemy: the minimap places one icon per
// live enemy (minimap_ms), and the manager's pass feeds the nearby-enemy arrows (in game_ms).
void BM_EnemyFrameWithOverlays(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)), engine::ObstacleAvoidanceType::NoObstacleAvoidance, true);
  WarmUp(field);
  double game_s = 0;
  double minimap_s = 0;
  for (auto _ : state) {
    Frame(field, game_s);
    const double t0 = bench::ThreadSeconds();
    field.minimap->UpdateIcons();
    minimap_s += bench::ThreadSeconds() - t0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = 1e3 * game_s / n;
  state.counters["minimap_ms"] = 1e3 * minimap_s / n;
  state.counters["icons"] = static_cast<double>(field.minimap->active.size());
}
BENCHMARK(BM_EnemyFrameWithOverlays)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(120);

// For comparison: 1,000 enemies whose agents all avoid at the highest quality.
void BM_EnemyFrameHighQuality(benchmark::State& state) {
  Field field(1000, engine::ObstacleAvoidanceType::HighQualityObstacleAvoidance);
  WarmUp(field);
  double game_s = 0;
  for (auto _ : state) Frame(field, game_s);
  const double n = static_cast<double>(state.iterations());
  state.counters["game_ms"] = 1e3 * game_s / n;
  state.counters["crowd_ms"] = 1e3 * CrowdTimer::seconds / n;
}
BENCHMARK(BM_EnemyFrameHighQuality)->Unit(benchmark::kMillisecond)->Iterations(120);

// The ratios of 2,000 enemies to 1,000 in one run, for both parts. Each part's figure is the median
// of its per-frame times, so that a frame slowed by other work on the machine does not decide it;
// the two fields are measured in turn over several rounds and each ratio is the median of the
// rounds' ratios, so that a machine whose speed drifts over seconds moves both sides of a ratio
// alike.
using bench::Median;

void BM_EnemyScaling(benchmark::State& state) {
  constexpr int kFrames = 240;
  constexpr int kRounds = 3;
  // Per round: the medians of the game, crowd and pose-push times for 1,000 and 2,000 enemies.
  std::vector<double> game[2], crowd[2], sync[2], game_ratio, crowd_ratio;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int k = 0; k < 2; ++k) {
        Field field(k == 0 ? 1000 : 2000);
        WarmUp(field);
        std::vector<double> game_frames, crowd_frames, sync_frames;
        game_frames.reserve(kFrames);
        crowd_frames.reserve(kFrames);
        sync_frames.reserve(kFrames);
        for (int i = 0; i < kFrames; ++i) {
          double game_s = 0;
          CrowdTimer::seconds = 0;
          CrowdSyncTimer::seconds = 0;
          Frame(field, game_s);
          game_frames.push_back(game_s);
          crowd_frames.push_back(CrowdTimer::seconds);
          sync_frames.push_back(CrowdSyncTimer::seconds);
        }
        game[k].push_back(Median(std::move(game_frames)));
        crowd[k].push_back(Median(std::move(crowd_frames)));
        sync[k].push_back(Median(std::move(sync_frames)));
      }
      if (game[0].back() > 0) game_ratio.push_back(game[1].back() / game[0].back());
      if (crowd[0].back() > 0) crowd_ratio.push_back(crowd[1].back() / crowd[0].back());
    }
  }
  state.counters["game_ms_1000"] = 1e3 * Median(game[0]);
  state.counters["game_ms_2000"] = 1e3 * Median(game[1]);
  state.counters["crowd_ms_1000"] = 1e3 * Median(crowd[0]);
  state.counters["crowd_ms_2000"] = 1e3 * Median(crowd[1]);
  state.counters["crowd_sync_ms_1000"] = 1e3 * Median(sync[0]);
  state.counters["crowd_sync_ms_2000"] = 1e3 * Median(sync[1]);
  state.counters["game_ratio"] = Median(game_ratio);
  state.counters["crowd_ratio"] = Median(crowd_ratio);
}
BENCHMARK(BM_EnemyScaling)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
