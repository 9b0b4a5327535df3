#pragma once
// Where the heap allocations of a counted run come from: with ALLOC_SITES=<file> in the
// environment, every allocation the run benchmarks count records its call stack, and each
// whole run writes the stacks of its allocations with their counts (in the steady frames, in the
// runner between frames, in the other frames) to <file>.whole or <file>.crowded, as a shared
// object and an offset per frame; scripts/alloc_sites.py names them.
// Recording takes no heap memory of its own: the table is static.
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench::alloc_sites {

constexpr int kDepth = 24;
constexpr std::size_t kSlots = 1u << 16;

struct Site {
  std::uint64_t hash = 0;
  int depth = 0;
  void* pcs[kDepth] = {};
  long long pending = 0;  // in the step being played
  long long steady = 0, unsteady = 0, runner = 0;
};

inline Site g_sites[kSlots];
inline std::uint32_t g_touched[kSlots];
inline std::size_t g_touched_count = 0;
inline bool g_enabled = std::getenv("ALLOC_SITES") != nullptr && backtrace(g_sites[0].pcs, 1) >= 0;
inline bool g_in_hook = false;
enum class Mode { kOff, kStep, kRunner };
inline Mode g_mode = Mode::kOff;

inline void Record() {
  if (!g_enabled || g_mode == Mode::kOff || g_in_hook) return;
  g_in_hook = true;
  void* pcs[kDepth + 2];
  const int n = backtrace(pcs, kDepth + 2) - 2;  // without this function and the hook
  std::uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < n; ++i) h = (h ^ reinterpret_cast<std::uintptr_t>(pcs[i + 2])) * 1099511628211ull;
  if (h == 0) h = 1;
  std::size_t slot = h & (kSlots - 1);
  for (std::size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
    Site& s = g_sites[slot];
    if (s.hash == 0) {
      s.hash = h;
      s.depth = n;
      std::memcpy(s.pcs, pcs + 2, sizeof(void*) * static_cast<std::size_t>(n));
    }
    if (s.hash != h) continue;
    if (g_mode == Mode::kRunner) {
      ++s.runner;
    } else {
      if (s.pending++ == 0) g_touched[g_touched_count++] = static_cast<std::uint32_t>(slot);
    }
    break;
  }
  g_in_hook = false;
}

// The end of a step: its allocations count as steady or not.
inline void EndStep(bool steady) {
  for (std::size_t i = 0; i < g_touched_count; ++i) {
    Site& s = g_sites[g_touched[i]];
    (steady ? s.steady : s.unsteady) += s.pending;
    s.pending = 0;
  }
  g_touched_count = 0;
}

inline void Dump(const char* name) {
  if (!g_enabled) return;
  const bool was = g_in_hook;
  g_in_hook = true;
  char path[512];
  std::snprintf(path, sizeof path, "%s.%s", std::getenv("ALLOC_SITES"), name);
  for (char* c = path + std::strlen(std::getenv("ALLOC_SITES")) + 1; *c != 0; ++c)
    if (*c == '/' || *c == ':') *c = '_';
  if (FILE* f = std::fopen(path, "w")) {
    for (Site& s : g_sites) {
      if (s.hash == 0) continue;
      if (s.steady + s.runner + s.unsteady > 0) {
        std::fprintf(f, "site %lld %lld %lld\n", s.steady, s.runner, s.unsteady);
        for (int i = 0; i < s.depth; ++i) {
          Dl_info info;
          if (dladdr(s.pcs[i], &info) != 0 && info.dli_fname != nullptr) {
            std::fprintf(f, "  %s %lx\n", info.dli_fname,
                         static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(s.pcs[i]) -
                                                    reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1));
          } else {
            std::fprintf(f, "  ? %p\n", s.pcs[i]);
          }
        }
      }
      s = Site{};
    }
    std::fclose(f);
  }
  g_in_hook = was;
}

}  // namespace bench::alloc_sites
