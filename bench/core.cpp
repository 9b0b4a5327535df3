// Core object-model costs, each reported as a ratio to the plain C++ equivalent on the same objects.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/core/core.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Counter : engine::Behaviour {
  uint64_t n = 0;
  void Update() override { ++n; }
};

constexpr int kObjects = 10000;

engine::RuntimeOptions QuietOptions() {
  engine::RuntimeOptions options;
  options.echo_log = false;
  return options;
}

// One Runtime::Step (start pass, fixed steps, Update over 10,000 behaviours, the other phases)
// against one loop of virtual Update calls over the same behaviours.
void BM_UpdateDispatchVsVirtualLoop(benchmark::State& state) {
  engine::Runtime runtime(QuietOptions());
  std::vector<engine::Behaviour*> raw;
  raw.reserve(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    raw.push_back(engine::GameObject::Create("counter")->AddComponent<Counter>().get());
  }
  runtime.Step(1.0f / 60.0f);  // Start for everyone
  double engine_ns = 0, plain_ns = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    runtime.Step(1.0f / 60.0f);
    auto t1 = Clock::now();
    for (engine::Behaviour* b : raw) b->Update();
    benchmark::ClobberMemory();
    auto t2 = Clock::now();
    engine_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
    plain_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  state.counters["engine_us_per_frame"] = engine_ns / 1000.0 / static_cast<double>(state.iterations());
  state.counters["virtual_loop_us"] = plain_ns / 1000.0 / static_cast<double>(state.iterations());
  state.counters["ratio"] = engine_ns / plain_ns;  // goal: <= 1.5
}
BENCHMARK(BM_UpdateDispatchVsVirtualLoop)->Unit(benchmark::kMicrosecond);

// Reading a field through a checked handle against through a raw pointer null check.
void BM_HandleCheckVsRawPointer(benchmark::State& state) {
  engine::Runtime runtime(QuietOptions());
  std::vector<engine::Ref<Counter>> handles;
  std::vector<Counter*> pointers;
  for (int i = 0; i < kObjects; ++i) {
    auto c = engine::GameObject::Create("counter")->AddComponent<Counter>();
    c->n = static_cast<uint64_t>(i);
    handles.push_back(c);
    pointers.push_back(c.get());
  }
  double handle_ns = 0, raw_ns = 0;
  uint64_t sum = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (const auto& h : handles) {
      if (Counter* c = h.get()) sum += c->n;
    }
    benchmark::DoNotOptimize(sum);
    auto t1 = Clock::now();
    for (Counter* c : pointers) {
      if (c != nullptr) sum += c->n;
    }
    benchmark::DoNotOptimize(sum);
    auto t2 = Clock::now();
    handle_ns += std::chrono::duration<double, std::nano>(t1 - t0).count();
    raw_ns += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  state.counters["handle_ns_per_check"] = handle_ns / kObjects / static_cast<double>(state.iterations());
  state.counters["raw_ns_per_check"] = raw_ns / kObjects / static_cast<double>(state.iterations());
  state.counters["ratio"] = handle_ns / raw_ns;  // goal: <= 2
}
BENCHMARK(BM_HandleCheckVsRawPointer)->Unit(benchmark::kMicrosecond);

}  // namespace
