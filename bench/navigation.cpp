// Navigation costs: the crowd through NavMeshAgent against the same dtCrowd driven directly, the
// crowd step of a chasing field of 250 to 2,000 agents with the enemies' own agent settings, and the
// navmesh build of a large arena.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/main/phase_timer.h"
#include "engine/core/frame_hooks.h"
#include "engine/engine.h"
#include "engine/navigation/nav_builder.h"
#include "engine/navigation/nav_mesh_build.h"

namespace {

namespace nd = engine::navigation_detail;
using engine::Vector3;

constexpr int kAgents = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// A floor of side `side` with a seeded scatter of 2 m high crates (seed-stable, no engine Random).
std::vector<nd::NavMeshSource> Arena(float side, int crates) {
  std::vector<nd::NavMeshSource> out;
  auto box = [&](const char* name, Vector3 c, Vector3 size) {
    nd::NavMeshSource s;
    s.object_name = name;
    for (int i = 0; i < 8; ++i) {
      s.vertices.push_back({c.x + size.x * ((i & 1) ? 0.5f : -0.5f), c.y + size.y * ((i & 2) ? 0.5f : -0.5f),
                            c.z + size.z * ((i & 4) ? 0.5f : -0.5f)});
    }
    // Faces wound outwards (Recast reads walkable slopes from the winding).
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
    if (std::fabs(x) < 6 && std::fabs(z) < 6) continue;  // keep the target's ground clear
    box("crate", {x, 1, z}, {1 + 3 * next(), 2, 1 + 3 * next()});
  }
  return out;
}

Vector3 Start(int i) {
  const int per_row = 40;
  return {-60.0f + 3.0f * static_cast<float>(i % per_row), 0, -60.0f + 3.0f * static_cast<float>(i / per_row)};
}
Vector3 Target(int frame) {
  const float a = static_cast<float>(frame) * 0.01f;
  return {4 * std::cos(a), 0, 4 * std::sin(a)};
}

engine::RuntimeOptions Options() {
  engine::RuntimeOptions o;
  o.content_dir = PROJECT_CONTENT_DIR;
  o.echo_log = false;
  return o;
}

// The same crowd as the engine's, without the engine: agents on the same mesh with the same parameters.
struct DirectCrowd {
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtCrowd* crowd = dtAllocCrowd();
  dtQueryFilter filter;

  explicit DirectCrowd(const std::vector<nd::NavMeshSource>& sources) {
    nd::NavMeshBuildSettings s;
    unsigned char* data = nullptr;
    int size = 0;
    std::string error;
    if (nd::BuildNavMeshData(s, sources, {}, {}, &data, &size, error) != nd::BuildOutcome::kBuilt) std::abort();
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) std::abort();
    if (dtStatusFailed(query->init(mesh, 2048))) std::abort();
    if (!crowd->init(s.crowd_capacity, s.crowd_max_agent_radius, mesh)) std::abort();
    engine::navigation_detail::SetAvoidancePresets(*crowd);
    filter.setIncludeFlags(0xffff);
    *crowd->getEditableFilter(0) = filter;
    for (int i = 0; i < kAgents; ++i) {
      dtCrowdAgentParams p;
      std::memset(&p, 0, sizeof(p));
      p.radius = 0.5f;
      p.height = 2;
      p.maxAcceleration = 8;
      p.maxSpeed = 3.5f;
      p.collisionQueryRange = 6;
      p.pathOptimizationRange = 15;
      p.separationWeight = 2;
      p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                      DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
      p.obstacleAvoidanceType = 3;
      const Vector3 at = Start(i);
      const float pos[3] = {at.x, at.y, at.z};
      crowd->addAgent(pos, &p);
    }
  }
  ~DirectCrowd() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  void Frame(int frame) {
    const Vector3 t = Target(frame);
    const float pos[3] = {t.x, t.y, t.z}, ext[3] = {4, 4, 4};
    for (int i = 0; i < kAgents; ++i) {
      dtPolyRef ref = 0;
      float nearest[3];
      query->findNearestPoly(pos, ext, &filter, &ref, nearest);
      crowd->requestMoveTarget(i, ref, nearest);
    }
    crowd->update(kFrame, nullptr);
  }
};

// The engine's way: 1,000 agents whose destination follows the target every frame.
struct EngineCrowd {
  engine::Runtime runtime{Options()};
  std::vector<engine::Ref<engine::NavMeshAgent>> agents;

  explicit EngineCrowd(const std::vector<nd::NavMeshSource>& sources) {
    if (!nd::BuildNavMesh("bench-arena", {}, sources)) std::abort();
    for (int i = 0; i < kAgents; ++i) {
      auto go = engine::GameObject::Create("agent");
      go->transform()->set_position(Start(i));
      agents.push_back(go->AddComponent<engine::NavMeshAgent>());
    }
  }
  void Frame(int frame) {
    const Vector3 t = Target(frame);
    for (auto& a : agents) a->SetDestination(t);
    runtime.Step(kFrame);
  }
};

// Both crowds advance in lockstep; timing alternates so machine noise hits both alike.
void BM_CrowdChase_EngineVsDirect(benchmark::State& state) {
  const auto sources = Arena(200, 120);
  EngineCrowd ours(sources);
  DirectCrowd direct(sources);
  int frame = 0;
  for (int i = 0; i < 30; ++i, ++frame) {  // the first plans are not the steady state
    ours.Frame(frame);
    direct.Frame(frame);
  }
  // Thread CPU time: a loaded machine stretches wall time unevenly between the two halves.
  auto now = [] {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
  };
  double ours_s = 0, direct_s = 0;
  for (auto _ : state) {
    const double a = now();
    ours.Frame(frame);
    const double b = now();
    direct.Frame(frame);
    const double c = now();
    ++frame;
    ours_s += b - a;
    direct_s += c - b;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = 1e3 * ours_s / n;
  state.counters["direct_ms"] = 1e3 * direct_s / n;
  state.counters["ratio"] = direct_s > 0 ? ours_s / direct_s : 0;
}
BENCHMARK(BM_CrowdChase_EngineVsDirect)->Unit(benchmark::kMillisecond)->Iterations(300);

// The navigation phase's thread time, taken by hooks around the crowd's own (priority 0).
using NavigationTimer = bench::PhaseTimer<struct NavigationTag>;
[[maybe_unused]] const bool g_phase_timer = NavigationTimer::Around({engine::detail::FramePhase::kNavigation});

// `count` agents with the ground enemies' settings (low-quality avoidance, which each enemy switches
// on within seconds of spawning) on a disc around a standing target, 20 m out and equally dense for
// every count: the field of 1,000 reaches 90 m, that of 2,000 about 127 m. Each asks for the target
// every frame, as a chaser does.
struct ChaseField {
  engine::Runtime runtime{Options()};
  std::vector<engine::Ref<engine::NavMeshAgent>> agents;

  explicit ChaseField(int count) {
    nd::NavMeshBuildSettings settings;
    settings.crowd_capacity = 2100;
    if (!nd::BuildNavMesh("bench-chase-field", settings, Arena(320, 300))) std::abort();
    for (int i = 0; i < count; ++i) {
      const float a = static_cast<float>(i) * 2.39996f;
      const float outer = std::sqrt(400.0f + 7700.0f * static_cast<float>(count) / 1000.0f);
      const float r = std::sqrt(400.0f + (outer * outer - 400.0f) * std::fmod(static_cast<float>(i) * 0.618034f, 1.0f));
      auto go = engine::GameObject::Create("chaser");
      go->transform()->set_position({r * std::cos(a), 0, r * std::sin(a)});
      auto agent = go->AddComponent<engine::NavMeshAgent>();
      agent->set_speed(3.5f * (0.8f + 0.4f * std::fmod(static_cast<float>(i) * 0.381966f, 1.0f)));
      agent->set_acceleration(10);
      agent->set_angular_speed(360);
      agent->set_stopping_distance(0.8f);
      agent->set_auto_traverse_off_mesh_link(false);
      agent->set_obstacle_avoidance_type(engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance);
      agents.push_back(agent);
    }
  }
  void Frame() {
    for (auto& a : agents) a->SetDestination({0, 0, 0});
    runtime.Step(kFrame);
  }
  // After 4 s every agent walks its path; the nearest reach the target in the timed frames.
  void WarmUp() {
    for (int i = 0; i < 240; ++i) Frame();
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Median navigation phase of `frames` frames.
double CrowdSeconds(ChaseField& field, int frames) {
  std::vector<double> per_frame;
  per_frame.reserve(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    NavigationTimer::seconds = 0;
    field.Frame();
    per_frame.push_back(NavigationTimer::seconds);
  }
  return Median(std::move(per_frame));
}

void BM_CrowdStep(benchmark::State& state) {
  ChaseField field(static_cast<int>(state.range(0)));
  field.WarmUp();
  double sum = 0;
  for (auto _ : state) sum += CrowdSeconds(field, 120);
  state.counters["crowd_ms"] = 1e3 * sum / static_cast<double>(state.iterations());
  state.counters["far_agents"] = nd::ShortenedCorridorCount();  // walking a shortened path in the last step
}
BENCHMARK(BM_CrowdStep)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The ratio of 2,000 agents to 1,000, both measured in this one benchmark.
void BM_CrowdStepScaling(benchmark::State& state) {
  double seconds[2] = {0, 0};
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      ChaseField field(k == 0 ? 1000 : 2000);
      field.WarmUp();
      seconds[k] += CrowdSeconds(field, 240);
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["crowd_ms_1000"] = 1e3 * seconds[0] / runs;
  state.counters["crowd_ms_2000"] = 1e3 * seconds[1] / runs;
  state.counters["ratio"] = seconds[0] > 0 ? seconds[1] / seconds[0] : 0;
}
BENCHMARK(BM_CrowdStepScaling)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BuildArena200(benchmark::State& state) {
  engine::Runtime runtime{Options()};
  const auto sources = Arena(200, 150);
  for (auto _ : state) {
    if (!nd::BuildNavMesh("bench-arena", {}, sources)) state.SkipWithError("build failed");
  }
  state.counters["polygons"] = nd::NavMeshPolygonCount();
}
BENCHMARK(BM_BuildArena200)->Unit(benchmark::kMillisecond);

}  // namespace
