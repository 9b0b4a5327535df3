#pragma once
// Address space for the large stores that every frame walks through at random (the object chunk,
// the physics heap, the crowd's arrays). It starts on a 2 MiB boundary and the system is asked to
// back it with 2 MiB pages, so that one translation entry covers what would take 512 of the usual
// pages: a frame touching tens of megabytes then misses the translation cache far less. A hint
// only: where the system declines, the memory is ordinary pages and works the same.
#include <cstddef>
#include <new>

namespace engine::detail {

// The granule that the system's large pages come in on this machine's kind of processor.
inline constexpr std::size_t kHotPageBytes = std::size_t{2} << 20;

// At least `bytes` bytes (rounded up to a whole number of large pages) at a large-page boundary,
// their pages provided only as they are first touched; nullptr when the system has no address space
// left. Sanitizer builds take them from the plain heap, where the checker sees what they hold.
void* MapHotMemory(std::size_t bytes);
// Gives back what MapHotMemory returned; `bytes` is what it was asked for. Null is ignored.
void UnmapHotMemory(void* block, std::size_t bytes) noexcept;

// Allocator of a large table read at random (the object handles' slots): storage of at least half a
// large page is mapped as above, smaller storage comes from the heap.
template <class T>
struct HotAllocator {
  using value_type = T;
  static constexpr std::size_t kMapped = kHotPageBytes / 2;
  HotAllocator() = default;
  template <class U>
  HotAllocator(const HotAllocator<U>&) noexcept {}  // NOLINT: rebinding converts implicitly
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    if (n * sizeof(T) < kMapped) return static_cast<T*>(::operator new(n * sizeof(T)));
    void* p = MapHotMemory(n * sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kMapped) {
      ::operator delete(p, n * sizeof(T));
    } else {
      UnmapHotMemory(p, n * sizeof(T));
    }
  }
  template <class U>
  bool operator==(const HotAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::detail
