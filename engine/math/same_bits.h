#pragma once
// Whether two values hold the same bits: unlike ==, -0 differs from 0 and a NaN matches itself.
// Setters use it to leave alone a value they already hold, so that any other write still lands.
// Compared word by word, with no call out: it sits on per-frame paths.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(std::uint32_t) == 0);
  using Words = std::array<std::uint32_t, sizeof(T) / sizeof(std::uint32_t)>;
  const Words x = std::bit_cast<Words>(a), y = std::bit_cast<Words>(b);
  std::uint32_t differ = 0;
  for (std::size_t i = 0; i < x.size(); ++i) differ |= x[i] ^ y[i];
  return differ == 0;
}

}  // namespace engine
