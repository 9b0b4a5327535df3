#pragma once
// The size classes of the engine's own free lists (object memory, the navigation library's blocks):
// 16-byte steps up to 256 bytes, then eight steps per doubling, so that a block wastes at most an
// eighth of itself.
#include <cstddef>

namespace engine::detail::size_classes {

inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kSmallLimit = 256;
inline constexpr int kStepsPerDoubling = 8;
inline constexpr int kSmallClasses = static_cast<int>(kSmallLimit / kGranule);

// The smallest class whose blocks hold `size` bytes.
constexpr int ClassOf(std::size_t size) {
  if (size <= kSmallLimit) return size == 0 ? 0 : static_cast<int>((size + kGranule - 1) / kGranule) - 1;
  int band = 0;
  while ((kSmallLimit << (band + 1)) < size) ++band;
  const std::size_t base = kSmallLimit << band;
  const std::size_t step = base / kStepsPerDoubling;
  return kSmallClasses + band * kStepsPerDoubling + static_cast<int>((size - base + step - 1) / step) - 1;
}

// What a block of class `c` holds.
constexpr std::size_t ClassBytes(int c) {
  if (c < kSmallClasses) return static_cast<std::size_t>(c + 1) * kGranule;
  const int band = (c - kSmallClasses) / kStepsPerDoubling;
  const int step_in_band = (c - kSmallClasses) % kStepsPerDoubling;
  const std::size_t base = kSmallLimit << band;
  return base + static_cast<std::size_t>(step_in_band + 1) * (base / kStepsPerDoubling);
}

}  // namespace engine::detail::size_classes
