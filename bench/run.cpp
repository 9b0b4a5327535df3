// The cost of the game as the headless run plays it: one arena frame with a given number of live
// enemies chasing the player while the starting weapons fire (the game's own work apart from the
// engine's physics and crowd steps and its animation, clock and layout phases), its growth from
// 1,000 enemies to 2,000, and whole runs of twenty game minutes in wall seconds with the heap
// allocations made per frame.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/main/alloc_sites.h"
#include "bench/main/phase_timer.h"
#include "apps/headless_run/drivers.h"
#include "apps/headless_run/policy.h"
#include "apps/headless_run/run.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_builder.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/allied_unit.h"
#include "src/enemy_kinds/invocation_attacks.h"
#include "src/player/player_controller.h"

// Every heap allocation of the process, the libraries' too (Bullet and Detour allocate with malloc):
// the C library's allocation functions are replaced by ones that count the call and hand it on to
// the library's own. One thread plays the game, so a plain counter will do.
// Those made while a click or navigation event of the runner's runs the game's handlers are
// counted apart too: they are the game's work, done between the frames.
namespace {
long long g_heap_allocations = 0;
long long g_dispatched_allocations = 0;
inline void CountAllocation() {
  ++g_heap_allocations;
  if (runner::g_dispatch_depth > 0) ++g_dispatched_allocations;
  bench::alloc_sites::Record();
}
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) noexcept {
  CountAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  CountAllocation();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
  CountAllocation();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  CountAllocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  CountAllocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  CountAllocation();
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}
}  // extern "C"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The heap allocations of each frame step of a run (Runtime::Step from its first phase to its last,
// the engine's and the game's work), and those of the runner between steps (its player and its
// summary), over the frames in which a run is being played.
struct AllocationTally {
  static inline bool counting = false;
  static inline long long at_step_start = 0, at_step_end = 0, dispatched_at_step_end = 0;
  static inline bool step_counted = false;  // the last step was a run frame
  static inline long long frames = 0, in_steps = 0, between_steps = 0, frames_allocating = 0, most_in_a_frame = 0;
  static inline long long dispatched = 0;  // of those between the steps, by the game's handlers of the runner's events
  // The steady run: past its first seconds (the scene's load and the pools' first fill) and
  // before its end (the end-of-run screen), while the player lives.
  static constexpr long long kWarmFrames = 300;
  static inline long long steady_frames = 0, in_steady_steps = 0, steady_frames_allocating = 0;

  static void Reset() {
    frames = in_steps = between_steps = frames_allocating = most_in_a_frame = dispatched = 0;
    steady_frames = in_steady_steps = steady_frames_allocating = 0;
    step_counted = false;
  }
  static void StepStart() {
    const long long now = g_heap_allocations;
    if (counting && step_counted) {
      between_steps += now - at_step_end;
      dispatched += g_dispatched_allocations - dispatched_at_step_end;
    }
    bench::alloc_sites::g_mode = counting ? bench::alloc_sites::Mode::kStep : bench::alloc_sites::Mode::kOff;
    at_step_start = g_heap_allocations;
  }
  static void StepEnd() {
    const long long made = g_heap_allocations - at_step_start;
    at_step_end = g_heap_allocations;
    dispatched_at_step_end = g_dispatched_allocations;
    step_counted = counting && game::GameState::player;
    const game::Player* p = game::GameState::player.get();
    const bool steady = step_counted && frames + 1 > kWarmFrames && p != nullptr && p->health > 0 && !p->run_ending;
    bench::alloc_sites::EndStep(steady);
    bench::alloc_sites::g_mode = step_counted ? bench::alloc_sites::Mode::kRunner : bench::alloc_sites::Mode::kOff;
    if (!step_counted) return;
    ++frames;
    in_steps += made;
    if (made > 0) ++frames_allocating;
    if (made > most_in_a_frame) most_in_a_frame = made;
    if (steady) {
      ++steady_frames;
      in_steady_steps += made;
      if (made > 0) ++steady_frames_allocating;
    }
  }
};
[[maybe_unused]] const bool g_allocation_hooks =
    engine::detail::RegisterFrameHook(engine::detail::FramePhase::kFrameStart, INT_MIN, &AllocationTally::StepStart) &&
    engine::detail::RegisterFrameHook(engine::detail::FramePhase::kSceneChange, INT_MAX, &AllocationTally::StepEnd);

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
    o.record_audio_calls = false;  // as the runner plays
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

// Brings the live enemies up to `count`, of the given kinds (none given: the arena's own kinds), on
// rings around the player.
int TopUpEnemies(int count, int& next, std::vector<int> kinds = {}) {
  game::EnemyManager* m = game::GameState::enemy_manager.get();
  game::PlayerController* p = game::PlayerController::Current();
  if (m == nullptr || p == nullptr) return 0;
  if (kinds.empty())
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

// The libraries' own cost for the arena's enemies: the same navmesh (rebuilt from the scene's
// sources with its settings), a dtCrowd holding the same agents with the parameters and avoidance
// presets that the engine gives them (followed each frame as the game changes them), and a Bullet
// world holding every collider of the scene (shape, pose, layer, trigger flag, kind of body) with
// the engine's rules for which pairs are looked at. Each frame re-targets the agents at the
// player's position (a new request when his polygon changes, else the library's own move of the
// corridor's end, as the engine does), steps the crowd, moves the agents' colliders to their new positions and, per fixed step, steps the
// Bullet world and reads its contact points: the work that our engine's physics and crowd phases
// wrap, without their bookkeeping or the game's trigger and collision handlers.
class LibraryFloor {
 public:
  explicit LibraryFloor(const game::EnemyManager& manager) {
    BuildCrowd(manager);
    BuildWorld(manager);
  }
  ~LibraryFloor() {
    for (auto& o : objects_) world_->removeCollisionObject(o.get());
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
  }
  LibraryFloor(const LibraryFloor&) = delete;
  LibraryFloor& operator=(const LibraryFloor&) = delete;

  bool ok() const { return ok_; }
  // The agents in the crowd now.
  int agents() const {
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](const Agent& a) { return a.index >= 0; }));
  }

  // Gives the crowd the agents the engine's crowd holds now, each with the settings its engine agent
  // has now, as the engine gives them to its crowd: enemies that spawn or wake from their pools
  // join with their colliders, those put away leave, and young enemies switch their avoidance on.
  // Done outside the timed frame: reading the game's agents is no work of the libraries.
  void Follow() {
    for (Agent& a : agents_) {
      if (a.index < 0) continue;
      const engine::NavMeshAgent* source = a.source.get();
      if (source == nullptr || !source->is_active_and_enabled() || !source->is_on_nav_mesh()) {
        Leave(a);
        continue;
      }
      const Settings now = Settings::Of(*source);
      if (now == a.settings) continue;
      a.settings = now;
      dtCrowdAgentParams p;
      now.Fill(*source, p);
      crowd_->updateAgentParameters(a.index, &p);
    }
    for (const engine::Ref<engine::NavMeshAgent>& ref : engine::Object::FindObjectsOfType<engine::NavMeshAgent>()) {
      const engine::NavMeshAgent* source = ref.get();
      if (source == nullptr || !source->is_active_and_enabled() || !source->is_on_nav_mesh()) continue;
      const auto [it, fresh] = by_source_.try_emplace(source, agents_.size());
      if (fresh) agents_.push_back(Agent{-1, ref, {}, {}});
      Agent& a = agents_[it->second];
      if (a.index >= 0 && a.source.get() == source) continue;
      a.source = ref;
      if (Join(a)) JoinColliders(a);
    }
  }

  void Frame(engine::Vector3 target) {
    Retarget(target);
    crowd_->update(kFrame, nullptr);
    for (const Agent& a : agents_) {
      if (a.index < 0) continue;
      const dtCrowdAgent* ag = crowd_->getAgent(a.index);
      const btVector3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
      for (const Carried& c : a.carried) {
        btTransform pose = c.object->getWorldTransform();
        pose.setOrigin(at + c.offset);
        c.object->setWorldTransform(pose);
        world_->updateSingleAabb(c.object);
      }
    }
    // The engine's fixed steps: as many as the frames' time holds.
    accumulated_ += kFrame;
    while (accumulated_ >= kFixedStep) {
      accumulated_ -= kFixedStep;
      world_->stepSimulation(kFixedStep, 0, kFixedStep);
      int points = 0;
      for (int i = 0; i < dispatcher_->getNumManifolds(); ++i)
        points += dispatcher_->getManifoldByIndexInternal(i)->getNumContacts();
      benchmark::DoNotOptimize(points);
    }
  }

 private:
  static constexpr float kFixedStep = 0.02f;
  // A collider that an agent carries, and where it sits from the agent.
  struct Carried {
    btCollisionObject* object;
    btVector3 offset;
  };
  // What the engine gives the crowd of an agent and the game changes as it plays: young enemies
  // switch their avoidance on a few seconds after they spawn, and stop, start or change speed.
  struct Settings {
    float speed = 0;
    int quality = 0;
    static Settings Of(const engine::NavMeshAgent& a) {
      return {a.is_stopped() ? 0.0f : std::max(a.speed(), 0.0f), static_cast<int>(a.obstacle_avoidance_type())};
    }
    bool operator==(const Settings&) const = default;
    // The parameters the engine's agent gives the crowd.
    void Fill(const engine::NavMeshAgent& a, dtCrowdAgentParams& p) const {
      std::memset(&p, 0, sizeof p);
      p.radius = std::max(a.radius(), 0.01f);
      p.height = std::max(a.height(), 0.01f);
      p.maxAcceleration = std::max(a.acceleration(), 0.0f);
      p.maxSpeed = speed;
      p.collisionQueryRange = p.radius * 12.0f;
      p.pathOptimizationRange = p.radius * 30.0f;
      p.separationWeight = 2.0f;
      p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
      if (quality > 0) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(quality - 1, 0, 3));
      }
    }
  };
  struct Agent {
    int index;
    engine::Ref<engine::NavMeshAgent> source;
    std::vector<Carried> carried;
    Settings settings;
  };

  void BuildCrowd(const game::EnemyManager&) {
    namespace nd = engine::navigation_detail;
    const nd::NavMeshBuildSettings& settings = nd::CurrentNavMeshSettings();
    unsigned char* data = nullptr;
    int size = 0;
    std::string error;
    if (nd::BuildNavMeshData(settings, nd::GatherSceneSources(), {}, {}, &data, &size, error) != nd::BuildOutcome::kBuilt) return;
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA)) || dtStatusFailed(query_->init(mesh_, 2048)) ||
        !crowd_->init(std::max(settings.crowd_capacity, 1), std::max(settings.crowd_max_agent_radius, 0.1f), mesh_))
      return;
    engine::navigation_detail::SetAvoidancePresets(*crowd_);
    filter_.setIncludeFlags(0xffff);
    for (int i = 0; i < 16; ++i) filter_.setAreaCost(i, i < static_cast<int>(settings.areas.size()) ? settings.areas[i].cost : 1.0f);
    *crowd_->getEditableFilter(0) = filter_;
    // Every agent of the engine's crowd: the enemies' and any other enabled agent on the mesh
    // (dying enemies walk on until they are put away).
    for (const engine::Ref<engine::NavMeshAgent>& ref : engine::Object::FindObjectsOfType<engine::NavMeshAgent>()) {
      const engine::NavMeshAgent* a = ref.get();
      if (a == nullptr || !a->is_active_and_enabled() || !a->is_on_nav_mesh()) continue;
      Agent agent{-1, ref, {}, {}};
      if (!Join(agent)) continue;
      by_source_.emplace(a, agents_.size());
      agents_.push_back(std::move(agent));
    }
    ok_ = !agents_.empty();
  }

  // Puts the agent into the crowd where its engine agent stands, with its settings.
  bool Join(Agent& a) {
    const engine::NavMeshAgent& source = *a.source.get();
    a.settings = Settings::Of(source);
    dtCrowdAgentParams p;
    a.settings.Fill(source, p);
    const engine::Vector3 at = source.transform()->position();
    const float pos[3] = {at.x, at.y, at.z};
    a.index = crowd_->addAgent(pos, &p);
    return a.index >= 0;
  }
  // The colliders on and below an agent that joined after the world was built.
  void JoinColliders(Agent& a) {
    const engine::Vector3 at = a.source.get()->transform()->position();
    for (const engine::Ref<engine::Collider>& ref : a.source.get()->GetComponentsInChildren<engine::Collider>()) {
      const engine::Collider* c = ref.get();
      if (c == nullptr || !c->enabled()) continue;
      if (btCollisionObject* o = Add(*c)) a.carried.push_back(Carried{o, o->getWorldTransform().getOrigin() - btVector3(at.x, at.y, at.z)});
    }
  }
  void Leave(Agent& a) {
    crowd_->removeAgent(a.index);
    a.index = -1;
    for (const Carried& c : a.carried) world_->removeCollisionObject(c.object);
    a.carried.clear();
  }

  // One Bullet object per collider, at its world pose; an agent's colliders are listed with it.
  void BuildWorld(const game::EnemyManager&) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Moved objects have their boxes updated where they are moved, as the engine does.
    world_->setForceUpdateAllAabbs(false);
    filter_callback_.matrix = &engine::physics_detail::PhysicsSystem::Get().world;
    world_->getPairCache()->setOverlapFilterCallback(&filter_callback_);
    std::vector<std::pair<const engine::Transform*, Agent*>> carriers;
    for (Agent& a : agents_) carriers.push_back({a.source.get()->game_object_ptr()->transform_ptr(), &a});
    for (const engine::Ref<engine::Collider>& ref : engine::Object::FindObjectsOfType<engine::Collider>()) {
      const engine::Collider* c = ref.get();
      if (c == nullptr || !c->enabled()) continue;
      btCollisionObject* o = Add(*c);
      if (o == nullptr) continue;
      for (const engine::Transform* t = c->game_object_ptr()->transform_ptr(); t != nullptr; t = t->parent().get()) {
        auto it = std::find_if(carriers.begin(), carriers.end(), [t](const auto& e) { return e.first == t; });
        if (it == carriers.end()) continue;
        const engine::Vector3 at = it->first->position();
        it->second->carried.push_back(Carried{o, o->getWorldTransform().getOrigin() - btVector3(at.x, at.y, at.z)});
        break;
      }
    }
  }

  btCollisionObject* Add(const engine::Collider& c) {
    const engine::Transform& t = *c.game_object_ptr()->transform_ptr();
    const engine::Vector3 scale = t.lossy_scale();
    engine::Vector3 center{0, 0, 0};
    std::unique_ptr<btCollisionShape> shape;
    if (const auto* cc = dynamic_cast<const engine::CharacterController*>(&c)) {
      center = cc->center();
      shape = std::make_unique<btCapsuleShape>(cc->radius(), std::max(cc->height() - 2 * cc->radius(), 0.0f));
    } else if (const auto* cap = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
      center = cap->center();
      const float r = cap->radius() * std::max(std::fabs(scale.x), std::fabs(scale.z));
      const float h = std::max(cap->height() * std::fabs(scale.y) - 2 * r, 0.0f);
      if (cap->direction() == 0) shape = std::make_unique<btCapsuleShapeX>(r, h);
      else if (cap->direction() == 2) shape = std::make_unique<btCapsuleShapeZ>(r, h);
      else shape = std::make_unique<btCapsuleShape>(r, h);
    } else if (const auto* sph = dynamic_cast<const engine::SphereCollider*>(&c)) {
      center = sph->center();
      const float m = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      shape = std::make_unique<btSphereShape>(sph->radius() * m);
    } else if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
      center = box->center();
      const engine::Vector3 size = box->size();
      shape = std::make_unique<btBoxShape>(btVector3(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(size.z * scale.z)) * 0.5f);
    } else {
      return nullptr;  // meshes: the arenas have none
    }
    const engine::Vector3 p = t.TransformPoint(center);
    const engine::Quaternion q = t.rotation();
    btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    const engine::Rigidbody* body = c.attached_rigidbody().get();
    const bool controller = dynamic_cast<const engine::CharacterController*>(&c) != nullptr;
    const bool dynamic = body != nullptr && !body->is_kinematic();
    std::unique_ptr<btCollisionObject> object;
    if (dynamic) {
      btVector3 inertia(0, 0, 0);
      shape->calculateLocalInertia(body->mass(), inertia);
      object = std::make_unique<btRigidBody>(body->mass(), nullptr, shape.get(), inertia);
    } else {
      object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape.get());
      if (body != nullptr || controller) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    object->setWorldTransform(pose);
    if (c.is_trigger()) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The engine's pair classes (see its pair filter): whether it is a trigger, has a body, is dynamic.
    object->setUserIndex((c.is_trigger() ? 1 : 0) | (body != nullptr || controller ? 2 : 0) | (dynamic ? 4 : 0));
    const int layer = c.game_object_ptr()->layer();
    object->setUserIndex2(layer);
    if (dynamic) {
      world_->addRigidBody(static_cast<btRigidBody*>(object.get()), 1 << layer, -1);
    } else {
      world_->addCollisionObject(object.get(), 1 << layer, -1);
    }
    btCollisionObject* raw = object.get();
    objects_.push_back(std::move(object));
    shapes_.push_back(std::move(shape));
    return raw;
  }

  void Retarget(engine::Vector3 target) {
    const float at[3] = {target.x, target.y, target.z}, half[3] = {4, 4, 4};
    dtPolyRef ref = 0;
    float nearest[3] = {0, 0, 0};
    if (dtStatusFailed(query_->findNearestPoly(at, half, &filter_, &ref, nearest)) || ref == 0) return;
    const bool moved = !has_target_ || dtVdistSqr(nearest, target_) > 0;
    if (!moved) return;
    const bool new_poly = !has_target_ || ref != target_ref_;
    for (const Agent& a : agents_) {
      if (a.index < 0) continue;
      dtCrowdAgent* ag = crowd_->getEditableAgent(a.index);
      if (!new_poly && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0 &&
          ag->corridor.moveTargetPosition(nearest, query_, &filter_)) {
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
      } else {
        crowd_->requestMoveTarget(a.index, ref, nearest);
      }
    }
    has_target_ = true;
    target_ref_ = ref;
    dtVcopy(target_, nearest);
  }

  // The engine's pair rule over the layer matrix: a dynamic body on one side, or a trigger on one
  // side and a body on either.
  struct PairRule : btOverlapFilterCallback {
    const engine::physics_detail::World* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
      const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
      const int fa = a->getUserIndex(), fb = b->getUserIndex();
      const bool wanted = ((fa | fb) & 4) != 0 || (((fa | fb) & 1) != 0 && ((fa | fb) & 2) != 0);
      return wanted && (matrix->MatrixRow(a->getUserIndex2()) & (1u << (b->getUserIndex2() & 31))) != 0;
    }
  };

  bool ok_ = false;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  dtQueryFilter filter_;
  std::vector<Agent> agents_;
  std::unordered_map<const engine::NavMeshAgent*, size_t> by_source_;  // place in agents_
  bool has_target_ = false;
  dtPolyRef target_ref_ = 0;
  float target_[3] = {0, 0, 0};
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  PairRule filter_callback_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  float accumulated_ = 0;
};

// Our engine's step of the enemies (its physics and crowd phases) over the libraries' floor for the
// same scene, at 1,000 and 2,000 enemies: each frame of the arena is followed by a frame of the
// floor chasing the player where the arena's frame left him, so that a machine whose speed drifts
// slows both alike. Each figure is the median of its frames.
void BM_EngineOverLibraries(benchmark::State& state) {
  ArenaField field(static_cast<int>(state.range(0)));
  if (const std::string why = field.session.WhyNotInRun(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  LibraryFloor floor(*game::GameState::enemy_manager);
  if (!floor.ok()) {
    state.SkipWithError("the floor's navmesh or crowd could not be built");
    return;
  }
  std::vector<double> engine_s, floor_s;
  for (auto _ : state) {
    field.Prepare();
    engine_s.push_back(field.Frame().engine);
    const engine::Vector3 target = game::GameState::player ? game::GameState::player->transform()->position() : engine::Vector3{};
    floor.Follow();
    const double start = bench::ThreadSeconds();
    floor.Frame(target);
    floor_s.push_back(bench::ThreadSeconds() - start);
  }
  const double e = bench::Median(engine_s), f = bench::Median(floor_s);
  state.counters["live_enemies"] = field.live;
  state.counters["floor_agents"] = floor.agents();
  state.counters["engine_ms"] = 1e3 * e;
  state.counters["floor_ms"] = 1e3 * f;
  state.counters["engine_over_floor"] = f > 0 ? e / f : 0;
}
BENCHMARK(BM_EngineOverLibraries)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(300);

// Keeps the player of the crowded run alive (see BM_CrowdedRun), before anything of the frame reads
// his health.
struct KeepAlive {
  static inline bool on = false;
  static void Frame() {
    if (!on) return;
    if (game::Player* p = game::GameState::player.get()) p->health = std::fmax(p->health, 1e6f);
  }
};
[[maybe_unused]] const bool g_keep_alive_hook =
    engine::detail::RegisterFrameHook(engine::detail::FramePhase::kFrameStart, INT_MIN + 1, &KeepAlive::Frame);

// A whole run of twenty game minutes as the runner plays it with these options: wall seconds, how many
// times faster than real time, and the heap allocations per run frame. A run meant to measure a
// crowd (`crowd` live enemies at its peak at least) that meets fewer fails with its figures in the
// message, since it would pass off a thin field's speed as a crowd's.
void WholeRun(benchmark::State& state, runner::Options options, bool keep_alive, int crowd = 0) {
  // The whole run reports no phase shares, and its wall time would carry the timers' clock reads.
  struct TimersOff {
    TimersOff() { EngineTimer::off = PresentationTimer::off = true; }
    ~TimersOff() { EngineTimer::off = PresentationTimer::off = false; }
  } timers_off;
  for (auto _ : state) {
    options.minutes = 20;
    options.data_dir = FreshFolder("whole");
    runner::Summary summary;
    std::string error;
    AllocationTally::Reset();
    AllocationTally::counting = true;
    KeepAlive::on = keep_alive;
    const int rc = runner::Run(options, summary, error, nullptr);
    AllocationTally::counting = false;
    bench::alloc_sites::g_mode = bench::alloc_sites::Mode::kOff;
    bench::alloc_sites::Dump(keep_alive ? "crowded" : "whole");
    KeepAlive::on = false;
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
    const double frames = static_cast<double>(std::max(1LL, AllocationTally::frames));
    // Inside the frame steps of the run: the engine's and the game's allocations.
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationTally::in_steps) / frames;
    state.counters["allocating_frames"] = static_cast<double>(AllocationTally::frames_allocating);
    state.counters["most_allocs_in_a_frame"] = static_cast<double>(AllocationTally::most_in_a_frame);
    state.counters["steady_allocs_per_frame"] =
        static_cast<double>(AllocationTally::in_steady_steps) / static_cast<double>(std::max(1LL, AllocationTally::steady_frames));
    state.counters["steady_allocating_frames"] = static_cast<double>(AllocationTally::steady_frames_allocating);
    // Between the steps: the runner's scripted player and its summary, and apart from them the
    // game's handlers of the clicks and navigation events the player sends.
    state.counters["runner_allocs_per_frame"] =
        static_cast<double>(AllocationTally::between_steps - AllocationTally::dispatched) / frames;
    state.counters["clicked_allocs_per_frame"] = static_cast<double>(AllocationTally::dispatched) / frames;
    if (summary.peak_enemies < crowd) {
      const std::string why = "the crowd peaked at " + std::to_string(summary.peak_enemies) + " live enemies, under the " +
                              std::to_string(crowd) + " this run measures (" + summary.end_reason + " at " +
                              std::to_string(summary.run_seconds) + " s of run time, " +
                              std::to_string(state.counters["times_real_time"].value) + " x real time)";
      state.SkipWithError(why.c_str());
      return;
    }
  }
}

// A whole run of twenty game minutes, as `make run ARGS="--seed 7"` plays it.
void BM_WholeRun(benchmark::State& state) {
  runner::Options options;
  // Of seeds 1 to 13 the one whose survivor lives longest among the present enemy and weapon
  // kinds (about ten of the twenty minutes; runs are chaotic: `reached_limit` says whether one
  // reaches the limit, `run_s` how far it went).
  options.seed = 7;
  WholeRun(state, options, false);
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kSecond)->Iterations(1);

// A whole run on a crowded stage: variant A's chase (mode 3, the one a new profile may pick), whose
// corridor spawns as the player runs for as long as its pursuer lives. The survivor kills the
// pursuer within a minute, and the stages of variant B no longer gather more than about 60 live
// enemies against the player's weapons; the reckless player leaves the pursuer be and the chase's
// field grows past 300 (about 800 at five minutes and 2,300 at its peak for seed 1). He would die in
// seconds, so the benchmark keeps him alive (his health is topped up at the start of each frame);
// otherwise the runner plays it as `--variant A --stage 3 --policy reckless --seed 1` does.
void BM_CrowdedRun(benchmark::State& state) {
  constexpr int kCrowd = 300;
  runner::Options options;
  options.variant = 'A';
  options.variant_given = true;
  options.stage = 3;
  options.policy = "reckless";
  options.seed = 1;
  WholeRun(state, options, true, kCrowd);
}
BENCHMARK(BM_CrowdedRun)->Unit(benchmark::kSecond)->Iterations(1);

// Enemy kinds that tick on their own, by the hundred: `state.range(0)` live enemies of kind
// `state.range(1)` around the player, with `state.range(2)` of the player's allied ground units
// among them (each hunts the nearest enemy). The gunners (kind 35) search for their firing spots and
// shoot; the armoured chargers (kind 69) preview their charge line each aiming frame. Reported: the
// frame, the game's own share, and the heap allocations per frame.
void BM_EnemyKindCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int kind = static_cast<int>(state.range(1));
  const int allies = static_cast<int>(state.range(2));
  ArenaSession session;
  if (const std::string why = session.WhyNotInRun(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  game::AlliedUnit* units = game::GameState::allied_unit.As<game::AlliedUnit>().get();
  if (allies > 0 && units == nullptr) {
    state.SkipWithError("the arena holds no allied units");
    return;
  }
  // Ground units of no spawner of the player's (source 2), that never end by time.
  const game::InvocationSettings ground = game::InvocationSettings{}.Init(2, true, false, false, false, 2.25f, 36, 81, 9);
  int next = 0;
  int live = 0;
  auto prepare = [&] {
    live = TopUpEnemies(count, next, {kind});
    if (game::PlayerController* p = game::PlayerController::Current()) {
      p->health = std::fmax(p->health, 1e6f);
      p->experience = 0;
      for (int i = static_cast<int>(units ? units->activeUnits[0].size() : 0); i < allies; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;
        const engine::Vector3 at = p->transform()->position();
        units->SpawnUnit(0, {at.x + 4.0f * std::cos(angle), at.y, at.z + 4.0f * std::sin(angle)}, 1e6f, 5.0f, ground, 0);
      }
    }
    session.player.Act();
    EngineTimer::seconds = 0;
    PresentationTimer::seconds = 0;
  };
  for (int i = 0; i < 120; ++i) {
    prepare();
    session.runtime.Step(kFrame);
  }
  double total = 0, engine_seconds = 0, presentation_seconds = 0, live_sum = 0;
  long long frames = 0, allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    live_sum += live;
    state.ResumeTiming();
    const long long before = g_heap_allocations;
    const double start = bench::ThreadSeconds();
    session.runtime.Step(kFrame);
    total += bench::ThreadSeconds() - start;
    allocations += g_heap_allocations - before;
    engine_seconds += EngineTimer::seconds;
    presentation_seconds += PresentationTimer::seconds;
    ++frames;
  }
  if (frames == 0) return;
  const double n = static_cast<double>(frames);
  state.counters["live_enemies"] = live_sum / n;
  state.counters["allies"] = units ? static_cast<double>(units->activeUnits[0].size()) : 0.0;
  state.counters["frame_ms"] = 1e3 * total / n;
  state.counters["game_ms"] = 1e3 * (total - engine_seconds - presentation_seconds) / n;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_EnemyKindCrowd)
    ->Args({200, 35, 50})  // 200 gunners and 50 allies
    ->Args({20, 69, 0})    // 20 armoured chargers aiming
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
