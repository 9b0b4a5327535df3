// The cost of the game as the headless run plays it: one arena frame with a given number of live
// enemies chasing the player while the starting weapons fire (the game's own work apart from the
// engine's physics and crowd steps and its animation, clock and layout phases), its growth from
// 1,000 enemies to 2,000, and a whole run of twenty game minutes in wall seconds.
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

  // The runtime's creation has put the game's values back as a fresh process has them.
  ArenaSession() : runtime(Options(dir)), player(Config(), log) {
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
  game::PlayerController* p = game::PlayerController::Current();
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

// A session whose arena holds `wanted` live enemies, settled: they have spawned, found their paths
// and closed in. Each frame tops the enemies up and lets the player act outside the timing.
struct ArenaField {
  ArenaSession session;
  int wanted;
  int next = 0;
  int live = 0;

  explicit ArenaField(int count) : wanted(count) {
    if (!session.WhyNotInRun().empty()) return;
    for (int i = 0; i < 120; ++i) {
      Prepare();
      session.runtime.Step(kFrame);
    }
  }
  // The player lives on and gains no level: a level-up screen would pause the game, and paused
  // frames would measure nothing.
  void Prepare() {
    live = TopUpEnemies(wanted, next);
    if (game::PlayerController* p = game::PlayerController::Current()) {
      p->health = std::fmax(p->health, 1e6f);
      p->experience = 0;
    }
    session.player.Act();
    EngineTimer::seconds = 0;
    PresentationTimer::seconds = 0;
  }
  // One timed frame: its whole time, and the engine's and the presentation phases' shares of it.
  struct Times {
    double frame = 0, engine = 0, presentation = 0;
    double game() const { return frame - engine - presentation; }
  };
  Times Frame() {
    const double start = bench::ThreadSeconds();
    session.runtime.Step(kFrame);
    return {bench::ThreadSeconds() - start, EngineTimer::seconds, PresentationTimer::seconds};
  }
};

void BM_ArenaFrame(benchmark::State& state) {
  ArenaField field(static_cast<int>(state.range(0)));
  if (const std::string why = field.session.WhyNotInRun(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  double total = 0;
  double engine_seconds = 0;
  double presentation_seconds = 0;
  long long frames = 0;
  double live_sum = 0;
  long long paused_frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    field.Prepare();
    live_sum += field.live;
    state.ResumeTiming();
    const ArenaField::Times t = field.Frame();
    total += t.frame;
    if (engine::Time::time_scale() == 0.0f) ++paused_frames;
    engine_seconds += t.engine;
    presentation_seconds += t.presentation;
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
}
BENCHMARK(BM_ArenaFrame)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(300);

// The ratios of 2,000 enemies to 1,000, as in the enemy benchmark's scaling figure: the two arenas
// measured in turn over three rounds, each figure the median of its frames, each ratio the median
// of the rounds' ratios, so that a machine whose speed drifts over seconds moves both sides alike.
void BM_ArenaScaling(benchmark::State& state) {
  constexpr int kFrames = 150;
  constexpr int kRounds = 3;
  std::vector<double> frame[2], game[2], engine_ms[2], frame_ratio, game_ratio, engine_ratio;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int k = 0; k < 2; ++k) {
        ArenaField field(k == 0 ? 1000 : 2000);
        if (const std::string why = field.session.WhyNotInRun(); !why.empty()) {
          state.SkipWithError(why.c_str());
          return;
        }
        std::vector<double> f, g, e;
        for (int i = 0; i < kFrames; ++i) {
          field.Prepare();
          const ArenaField::Times t = field.Frame();
          f.push_back(t.frame);
          g.push_back(t.game());
          e.push_back(t.engine);
        }
        frame[k].push_back(bench::Median(std::move(f)));
        game[k].push_back(bench::Median(std::move(g)));
        engine_ms[k].push_back(bench::Median(std::move(e)));
      }
      auto ratio = [](const std::vector<double>* v, std::vector<double>& out) {
        if (v[0].back() > 0) out.push_back(v[1].back() / v[0].back());
      };
      ratio(frame, frame_ratio);
      ratio(game, game_ratio);
      ratio(engine_ms, engine_ratio);
    }
  }
  for (int k = 0; k < 2; ++k) {
    const std::string n = k == 0 ? "_1000" : "_2000";
    state.counters["frame_ms" + n] = 1e3 * bench::Median(frame[k]);
    state.counters["game_ms" + n] = 1e3 * bench::Median(game[k]);
    state.counters["engine_ms" + n] = 1e3 * bench::Median(engine_ms[k]);
  }
  state.counters["frame_ratio"] = bench::Median(frame_ratio);
  state.counters["game_ratio"] = bench::Median(game_ratio);
  state.counters["engine_ratio"] = bench::Median(engine_ratio);
}
BENCHMARK(BM_ArenaScaling)->Unit(benchmark::kMillisecond)->Iterations(1);

// A whole run of twenty game minutes, as `make run ARGS="--seed 6"` plays it: wall seconds, and how many times
// faster than real time.
void BM_WholeRun(benchmark::State& state) {
  for (auto _ : state) {
    runner::Options options;
    options.minutes = 20;
    // A seed whose survivor outlives the twenty minutes, so the whole span is measured (runs are
    // chaotic: `reached_limit` below says whether it still does).
    options.seed = 6;
    options.data_dir = FreshFolder("whole");
    runner::Summary summary;
    std::string error;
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
