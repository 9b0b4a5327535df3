#pragma once
// A hint to the cache for the loops that visit many separately allocated objects each frame.
#include <cstddef>

namespace engine::detail {

// Asks for the cache line at `p`; reads nothing, so any address will do. GCC takes a function whose
// only effect is a prefetch for one with no effect at all and drops the calls to it, hints and all:
// the empty volatile asm is an effect it must keep.
inline void Prefetch(const void* p) {
  __builtin_prefetch(p);
  asm volatile("");
}

// Asks for every cache line of the `bytes` at `p`.
inline void PrefetchLines(const void* p, std::size_t bytes) {
  const char* base = static_cast<const char*>(p);
  for (std::size_t line = 0; line < bytes; line += 64) Prefetch(base + line);
}

}  // namespace engine::detail
