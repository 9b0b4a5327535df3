/*
 * Hashes a rotation key by folding the exact bits of x, y, z and w, in that order.
 */
#include "src/core/serializable_map.h"

#include <bit>
#include <cstdint>

namespace game {

std::size_t QuaternionBitsHash::operator()(const engine::Quaternion& q) const {
  std::size_t h = 1469598103934665603ull;
  for (float f : {q.x, q.y, q.z, q.w}) {
    h ^= std::bit_cast<uint32_t>(f);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace game
