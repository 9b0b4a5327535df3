#pragma once
// A hint to the cache for the loops that visit many separately allocated objects each frame.
#include <cstddef>

namespace engine::detail {

// Asks for every cache line of the `bytes` at `p`; reads nothing, so any address will do.
inline void PrefetchLines(const void* p, std::size_t bytes) {
  const char* base = static_cast<const char*>(p);
  for (std::size_t line = 0; line < bytes; line += 64) __builtin_prefetch(base + line);
}

}  // namespace engine::detail
