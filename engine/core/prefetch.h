#pragma once
// A hint to the cache for the loops that visit many separately allocated objects each frame.
#include <cstddef>
#include <cstdint>

namespace engine::detail {

// Asks for the cache line at `p`; reads nothing, so any address will do. GCC takes a function whose
// only effect is a prefetch for one with no effect at all and drops the calls to it, hints and all:
// the empty volatile asm is an effect it must keep.
inline void Prefetch(const void* p) {
  __builtin_prefetch(p);
  asm volatile("");
}

// Asks for every cache line that holds one of the `bytes` at `p`, counted from the start of the line
// that `p` lies in: an object that starts late in a line has its last fields one line further on.
inline void PrefetchLines(const void* p, std::size_t bytes) {
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  const char* base = reinterpret_cast<const char*>(at & ~std::uintptr_t{63});
  const std::size_t span = bytes + (at & 63);
  for (std::size_t line = 0; line < span; line += 64) Prefetch(base + line);
}

}  // namespace engine::detail
