// The cost of the game as the headless run plays it: one arena frame with a given number of live
// enemies chasing the player while the starting weapons fire (the game's own work apart from the
// engine's physics and crowd steps and its animation, clock and layout phases), and a whole run of
// twenty game minutes in wall seconds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/main/phase_timer.h"
#include "apps/headless_run/policy.h"
#include "apps/headless_run/run.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "src/profile/startup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The engine's physics step (with its trigger and collision messages) and crowd update, timed by
// hooks just before and after the engine's own in the same frame phases.
using EngineTimer = bench::PhaseTimer<struct EngineTag>;
[[maybe_unused]] const bool g_timer_hooks =
    EngineTimer::Around({engine::detail::FramePhase::kFixedStep, engine::detail::FramePhase::kNavigation});

// The engine's animator, audio and particle clock and UI layout phases: neither the game's own work
// nor the physics and crowd steps, so timed apart from both (animation events run game handlers
// inside the animator phase; they are few).
using PresentationTimer = bench::PhaseTimer<struct PresentationTag>;
[[maybe_unused]] const bool g_presentation_hooks = PresentationTimer::Around(
    {engine::detail::FramePhase::kAnimation, engine::detail::FramePhase::kClocks, engine::detail::FramePhase::kLayout});

std::string FreshFolder(const char* tag) {
  std::string dir = (std::filesystem::temp_directory_path() / (std::string("bench-run-") + tag + "-XXXXXX")).string();
  if (mkdtemp(dir.data()) == nullptr) return {};
  return dir;
}

// A session played by the runner's player up to the first frame of the run.
struct ArenaSession {
  std::string dir = FreshFolder("arena");
  engine::Runtime runtime;
  runner::PlayLog log;
  runner::PlayerPolicy player;

  static engine::RuntimeOptions Options(const std::string& dir) {
    engine::RuntimeOptions o;
    o.content_dir = PROJECT_CONTENT_DIR;
    o.data_folder = dir;
    o.seed = 1;
    o.echo_log = false;
    return o;
  }
  static runner::PolicyConfig Config() {
    runner::PolicyConfig c;
    c.kind = runner::PolicyKind::Survivor;
    return c;
  }

  ArenaSession() : runtime(Options(dir)), player(Config(), log) {
    game::GameState::platform_hook_done = game::GameState::settings_loaded_once = false;
    game::GameState::profile_loaded_once = false;
    game::LaunchOptions::variant.reset();
    runtime.Boot("boot");
    for (int i = 0; i < 60 * 120 && !game::GameState::player && !player.done(); ++i) {
      player.Act();
      runtime.Step(kFrame);
    }
    // A few frames more, so that the scene's objects have started (the enemy manager's start
    // empties its live list) before enemies are spawned into it.
    for (int i = 0; i < 10 && game::GameState::player && !player.done(); ++i) {
      player.Act();
      runtime.Step(kFrame);
    }
  }
  ~ArenaSession() {
    runtime.Quit();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  std::string WhyNotInRun() const {
    if (game::GameState::player && game::GameState::enemy_manager) return {};
    std::string why = "no run to measure";
    for (const auto& n : log.notes) why += ": " + n;
    return why;
  }
};

// Brings the live enemies up to `count`, of the arena's own kinds, on rings around the player.
int TopUpEnemies(int count, int& next) {
  game::EnemyManager* m = game::GameState::enemy_manager.get();
  game::PlayerController* p = game::GameState::player.get();
  if (m == nullptr || p == nullptr) return 0;
  std::vector<int> kinds;
  for (const auto& pool : m->enemy_pools)
    if (pool.prefab) kinds.push_back(pool.kind);
  if (kinds.empty()) return m->alive_count;
  const engine::Vector3 at = p->transform()->position();
  for (int tries = 0; m->alive_count < count && tries < count; ++tries, ++next) {
    const float angle = static_cast<float>(next) * 2.39996f;
    // Within the default arena's walls (30 m from its centre), so every enemy stands on its navmesh.
    const float radius = 8.0f + static_cast<float>(next % 17) * 1.2f;
    const engine::Vector3 where{at.x + radius * std::cos(angle), at.y, at.z + radius * std::sin(angle)};
    if (!m->SpawnEnemy(kinds[static_cast<size_t>(next) % kinds.size()], where, true, false, -1.0f, false)) break;
  }
  return m->alive_count;
}

void BM_ArenaFrame(benchmark::State& state) {
  const int wanted = static_cast<int>(state.range(0));
  ArenaSession session;
  if (const std::string why = session.WhyNotInRun(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  int next = 0;
  // The player lives on and gains no level: a level-up screen would pause the game, and paused
  // frames would measure nothing.
  auto keep_alive = [] {
    if (game::PlayerController* p = game::GameState::player.get()) {
      p->health = std::fmax(p->health, 1e6f);
      p->experience = 0;
    }
  };
  // Settle: the enemies spawn, find their paths and close in.
  for (int i = 0; i < 120; ++i) {
    TopUpEnemies(wanted, next);
    keep_alive();
    session.player.Act();
    session.runtime.Step(kFrame);
  }
  double total = 0;
  double engine_seconds = 0;
  double presentation_seconds = 0;
  long long frames = 0;
  double live_sum = 0;
  long long paused_frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    live_sum += TopUpEnemies(wanted, next);
    keep_alive();
    session.player.Act();
    EngineTimer::seconds = 0;
    PresentationTimer::seconds = 0;
    state.ResumeTiming();
    const double start = bench::ThreadSeconds();
    session.runtime.Step(kFrame);
    total += bench::ThreadSeconds() - start;
    if (engine::Time::time_scale() == 0.0f) ++paused_frames;
    engine_seconds += EngineTimer::seconds;
    presentation_seconds += PresentationTimer::seconds;
    ++frames;
  }
  if (frames == 0) return;
  state.counters["live_enemies"] = live_sum / static_cast<double>(frames);
  state.counters["paused_frames"] = static_cast<double>(paused_frames);
  state.counters["frame_ms"] = 1e3 * total / static_cast<double>(frames);
  state.counters["engine_ms"] = 1e3 * engine_seconds / static_cast<double>(frames);
  state.counters["presentation_ms"] = 1e3 * presentation_seconds / static_cast<double>(frames);
  // The game's own work still holds the physics queries that its update makes (line and sphere
  // casts, overlaps) and the collider sync they run for what the game itself moved; the crowd's
  // moves reach the physics world in the navigation phase, with the engine's figures.
  state.counters["game_ms"] = 1e3 * (total - engine_seconds - presentation_seconds) / static_cast<double>(frames);
  // The ratios of 2,000 to 1,000 enemies, from the 1,000 run just before in this program.
  static double frame_ms_1000 = 0, game_ms_1000 = 0, engine_ms_1000 = 0;
  if (wanted == 1000) {
    frame_ms_1000 = state.counters["frame_ms"];
    game_ms_1000 = state.counters["game_ms"];
    engine_ms_1000 = state.counters["engine_ms"];
  }
  if (wanted == 2000 && frame_ms_1000 > 0 && game_ms_1000 > 0 && engine_ms_1000 > 0) {
    state.counters["frame_ratio_2000_1000"] = state.counters["frame_ms"] / frame_ms_1000;
    state.counters["game_ratio_2000_1000"] = state.counters["game_ms"] / game_ms_1000;
    state.counters["engine_ratio_2000_1000"] = state.counters["engine_ms"] / engine_ms_1000;
  }
}
BENCHMARK(BM_ArenaFrame)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(300);

// A whole run of twenty game minutes, as `make run ARGS="--seed 5"` plays it: wall seconds, and how many times
// faster than real time.
void BM_WholeRun(benchmark::State& state) {
  for (auto _ : state) {
    runner::Options options;
    options.minutes = 20;
    // A seed whose survivor outlives the twenty minutes, so the whole span is measured (runs are
    // chaotic: `reached_limit` below says whether it still does).
    options.seed = 5;
    options.data_dir = FreshFolder("whole");
    runner::Summary summary;
    std::string error;
    game::GameState::platform_hook_done = game::GameState::settings_loaded_once = false;
    game::GameState::profile_loaded_once = false;
    const int rc = runner::Run(options, summary, error, nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(options.data_dir, ignored);
    if (rc != 0) {
      state.SkipWithError(error.c_str());
      return;
    }
    if (!summary.play.run_started) {
      std::string why = "no run to measure";
      for (const auto& n : summary.play.notes) why += ": " + n;
      state.SkipWithError(why.c_str());
      return;
    }
    state.counters["wall_s"] = summary.wall_seconds;
    state.counters["run_s"] = summary.run_seconds;
    state.counters["times_real_time"] = summary.wall_seconds > 0 ? summary.game_seconds / summary.wall_seconds : 0;
    state.counters["peak_enemies"] = summary.peak_enemies;
    // A run that ends before the twenty minutes measures less than the figure asks for.
    state.counters["reached_limit"] = summary.end_reason == "time limit" ? 1 : 0;
    state.counters["level"] = summary.level;
    state.counters["frames"] = static_cast<double>(summary.frames);
  }
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
