#pragma once
// Address space for the large stores that every frame walks through at random (the object chunk,
// the physics heap, the crowd's arrays). It starts on a 2 MiB boundary and the system is asked to
// back it with 2 MiB pages, so that one translation entry covers what would take 512 of the usual
// pages: a frame touching tens of megabytes then misses the translation cache far less. A hint
// only: where the system declines, the memory is ordinary pages and works the same.
#include <cstddef>

namespace engine::detail {

// The granule that the system's large pages come in on this machine's kind of processor.
inline constexpr std::size_t kHotPageBytes = std::size_t{2} << 20;

// At least `bytes` bytes (rounded up to a whole number of large pages) at a large-page boundary,
// their pages provided only as they are first touched; nullptr when the system has no address space
// left. Sanitizer builds take them from the plain heap, where the checker sees what they hold.
void* MapHotMemory(std::size_t bytes);
// Gives back what MapHotMemory returned; `bytes` is what it was asked for. Null is ignored.
void UnmapHotMemory(void* block, std::size_t bytes) noexcept;

}  // namespace engine::detail
