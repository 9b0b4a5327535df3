#pragma once
// Private to engine/physics: the heap of the physics world. Bullet's blocks (tree nodes, proxies,
// objects, shapes, pair algorithms) and our own records of colliders, bodies and proxies come from
// free lists kept per size class, refilled a chunk at a time: the blocks that pooled objects free
// as they sleep serve the next ones that wake, and a crowd or a volley larger than any before takes
// its blocks from a chunk made for many (at first, one made for a crowded run), instead of asking
// the C library once per block. A listed block never goes back to the C library: it must return to
// the list that made it, and the lists hold what the busiest moment of the process needed. Only
// blocks too large for any list are freed (or, from 512 KiB, unmapped) at once. Sanitizer builds use the plain heap instead, so
// that a block used after it is freed is still caught.
#include <cstddef>
#include <new>

namespace engine::physics_detail::kept_memory {

// A block of at least `size` bytes aligned to `alignment` (a power of two); nullptr if the C
// library has no memory left.
void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t));
// Back to its list; null is ignored.
void Free(void* block);
// Routes Bullet's allocations here; done before the first world makes anything, and only once.
void InstallForBullet();
// Makes this thread's lists as large as a crowded run needs them (see the source), once per thread,
// so that such a run takes no block from the C library after its first world is made.
void Prepare();

// A standard allocator over the kept heap, for the lists inside the records.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    void* p = Allocate(n * sizeof(T), alignof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { Free(p); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

// A base that puts a record made with `new` on the kept heap.
struct Record {
  static void* operator new(std::size_t size) { return Take(size, alignof(std::max_align_t)); }
  static void* operator new(std::size_t size, std::align_val_t a) { return Take(size, static_cast<std::size_t>(a)); }
  static void operator delete(void* p) noexcept { Free(p); }
  static void operator delete(void* p, std::align_val_t) noexcept { Free(p); }

 private:
  static void* Take(std::size_t size, std::size_t alignment) {
    void* p = Allocate(size, alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
  }
};

}  // namespace engine::physics_detail::kept_memory
