// Camera::main's cost per call with few and with many live objects in one run: the ratio shows the
// answer comes from a cache rather than a scan of every object.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/core.h"
#include "engine/render/camera.h"

namespace {

using Clock = std::chrono::steady_clock;

double NsPerCall(int calls) {
  auto t0 = Clock::now();
  for (int i = 0; i < calls; ++i) benchmark::DoNotOptimize(engine::Camera::main());
  return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / calls;
}

// Three cameras (an untagged overlay first) and 10 objects, then 10,000 more objects.
void BM_MainCameraFewVsManyObjects(benchmark::State& state) {
  engine::RuntimeOptions options;
  options.echo_log = false;
  engine::Runtime runtime(options);
  engine::GameObject::Create("overlay")->AddComponent<engine::Camera>();
  for (int i = 0; i < 2; ++i) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("view");
    go->set_tag("MainCamera");
    go->AddComponent<engine::Camera>();
  }
  for (int i = 0; i < 10; ++i) engine::GameObject::Create("prop");
  constexpr int kCalls = 2000;
  double few_ns = 0, many_ns = 0;
  for (auto _ : state) few_ns += NsPerCall(kCalls);
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("prop");
  const int64_t rounds = state.iterations();
  for (int64_t r = 0; r < rounds; ++r) many_ns += NsPerCall(kCalls);
  // For scale: the scan of live objects that a call used to make.
  auto t0 = Clock::now();
  for (int i = 0; i < 20; ++i) {
    for (auto& cam : engine::Object::FindObjectsOfType<engine::Camera>()) {
      if (cam->is_active_and_enabled() && cam->game_object()->CompareTag("MainCamera")) {
        benchmark::DoNotOptimize(cam);
        break;
      }
    }
  }
  const double scan_ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / 20;
  state.counters["scan_ns_per_call"] = scan_ns;
  state.counters["few_ns_per_call"] = few_ns / static_cast<double>(rounds);
  state.counters["many_ns_per_call"] = many_ns / static_cast<double>(rounds);
  state.counters["ratio"] = many_ns / few_ns;  // goal: about 1 (a scan would grow with the objects)
}
BENCHMARK(BM_MainCameraFewVsManyObjects);

}  // namespace
