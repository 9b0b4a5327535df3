#pragma once
// Timing of the engine's frame phases inside benchmarks, in this thread's CPU time: the engine and
// the game run on one thread, so other work on a shared machine stays out of the figures.
#include <algorithm>
#include <cstddef>
#include <ctime>
#include <initializer_list>
#include <vector>

#include "engine/core/frame_hooks.h"

namespace bench {

inline double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// The middle value (the upper one of an even count), 0 for none: a figure that a few frames slowed
// by other work on the machine do not decide.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Sums the time spent in the given phases, measured by hooks just before and after the engine's own
// hooks of each phase. One timer per tag type.
template <typename Tag>
struct PhaseTimer {
  static inline double mark = 0;
  static inline double seconds = 0;
  // Off for a benchmark that reports no phase share: on this machine each reading of the thread's
  // clock is a system call, and a whole run makes hundreds of thousands of them.
  static inline bool off = false;
  static void Start() {
    if (!off) mark = ThreadSeconds();
  }
  static void Stop() {
    if (!off) seconds += ThreadSeconds() - mark;
  }
  // Around the one hook of a phase registered at `priority` (the hooks next to it use other ones).
  static bool AroundHook(engine::detail::FramePhase phase, int priority) {
    return engine::detail::RegisterFrameHook(phase, priority - 1, &Start) &&
           engine::detail::RegisterFrameHook(phase, priority + 1, &Stop);
  }
  static bool Around(std::initializer_list<engine::detail::FramePhase> phases) {
    bool ok = true;
    for (engine::detail::FramePhase p : phases) {
      ok = engine::detail::RegisterFrameHook(p, -1000, &Start) && ok;
      ok = engine::detail::RegisterFrameHook(p, 1000, &Stop) && ok;
    }
    return ok;
  }
};

}  // namespace bench
