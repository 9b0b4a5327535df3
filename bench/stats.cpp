// Stat queries of the run registry: one query with 500 live records and 5 facts, and a frame's worth
// of 1,000 getter queries, reported per query. Queries run many times a frame, so every benchmark
// also reports the heap allocations made inside its timed loop (goal: 0).
#include <benchmark/benchmark.h>

// GCC pairs the malloc/free inside the replaced operators with new/delete call sites and reports a
// mismatch that is not one: both sides of every pair go through the functions below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "src/core/game_state.h"
#include "src/run/run_modifiers.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using game::ModifierRecord;
using game::RunModifiers;

constexpr int kKeys = 50;

// 500 records over 50 keys: per key six unconditional, two conditional and two scaled records.
void FillRegistry() {
  RunModifiers::CreateForRun();
  RunModifiers::ResetRunCounters();
  RunModifiers::fact_count = 0;
  for (int key = 1; key <= kKeys; ++key) {
    for (int i = 0; i < 6; ++i) RunModifiers::AddModifier(ModifierRecord(key, 0.5f, 2.0f, i));
    RunModifiers::AddModifier(ModifierRecord(key, 1, 5, 0, 3, 0.5f, 2));  // condition 3: value > 0.5
    RunModifiers::AddModifier(ModifierRecord(key, 1, 5, 0, 4, 10.0f, 1));  // condition 4: value < 10
    RunModifiers::AddModifier(ModifierRecord(key, 0.1f, 1, 0, 0, 0, 0, 22, 1.0f));
    RunModifiers::AddModifier(ModifierRecord(key, 0.1f, 1, 0, 0, 0, 0, 24, 5.0f));
  }
}

void PushFiveFacts() {
  RunModifiers::PushCondition(3, 0.75f, 0, 0, 0);
  RunModifiers::PushCondition(4, 3.0f, 0, 0, 0);
  RunModifiers::PushCondition(0, 0, 22, 7.5f, 5);
  RunModifiers::PushCondition(0, 0, 24, 40, 0);
  RunModifiers::PushCondition(9, 1.0f, 0, 0, 0);
}

void BM_StatQuery500Records5Facts(benchmark::State& state) {
  FillRegistry();
  const long long before = g_allocations.load();
  for (auto _ : state) {
    PushFiveFacts();
    benchmark::DoNotOptimize(RunModifiers::GetModifiedStat(10.0f, 25, true));
  }
  const long long made = g_allocations.load() - before;  // read before the counters map allocates
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  RunModifiers::DestroyCurrent();
}
BENCHMARK(BM_StatQuery500Records5Facts);

// A frame's getters: most push a fact or two, some ask a switch.
void BM_FrameOf1000GetterQueries(benchmark::State& state) {
  FillRegistry();
  constexpr int kQueries = 1000;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    float sum = 0;
    for (int q = 0; q < kQueries; ++q) {
      const int key = 1 + q % kKeys;
      switch (q % 4) {
        case 0:
          sum += RunModifiers::GetModifiedStat(1.0f, key, true);
          break;
        case 1:
          RunModifiers::PushCondition(3, 0.75f, 0, 0, 0);
          RunModifiers::PushCondition(0, 0, 22, 3.0f, 0);
          sum += RunModifiers::GetModifiedStat(1.0f, key, false);
          break;
        case 2:
          PushFiveFacts();
          sum += RunModifiers::GetModifiedStat(0.0f, key, true);
          break;
        default:
          sum += RunModifiers::FindActiveModifier(key).flat_value;
          break;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  const long long made = g_allocations.load() - before;  // read before the counters map allocates
  state.SetItemsProcessed(state.iterations() * kQueries);
  state.counters["per_query"] = benchmark::Counter(static_cast<double>(state.iterations() * kQueries),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  RunModifiers::DestroyCurrent();
}
BENCHMARK(BM_FrameOf1000GetterQueries);

}  // namespace
