#pragma once
// Bucket index shared by Dictionary and HashSet.
#include <cstddef>
#include <cstdint>

namespace engine::detail {

// Spreads a std::hash value over a power-of-two bucket count (std::hash is the identity for ints).
inline size_t BucketOf(size_t hash, size_t bucket_count) {
  uint64_t h = static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 32) & (bucket_count - 1);
}

}  // namespace engine::detail
