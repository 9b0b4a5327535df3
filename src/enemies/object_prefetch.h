#pragma once
// Cache hints for the enemy loops' objects, which are allocated one by one and start anywhere in a
// cache line.
#include <cstddef>
#include <cstdint>

#include "engine/core/prefetch.h"

namespace game {

// Asks for every line that holds one of the first `bytes` of the object at `p`: one that starts
// late in a line has its early fields on the next line too.
inline void PrefetchHead(const void* p, std::size_t bytes) {
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  engine::detail::PrefetchLines(reinterpret_cast<const void*>(at & ~std::uintptr_t{63}), bytes + (at & 63));
}

}  // namespace game
