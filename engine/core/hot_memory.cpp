#include "engine/core/hot_memory.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_HOT_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_HOT_PLAIN_HEAP 1
#endif
#endif
#if !defined(ENGINE_HOT_PLAIN_HEAP) && !defined(__linux__)
#define ENGINE_HOT_PLAIN_HEAP 1
#endif

#if !defined(ENGINE_HOT_PLAIN_HEAP)
#include <sys/mman.h>
#endif

namespace engine::detail {
namespace {

std::size_t Rounded(std::size_t bytes) {
  return (bytes + kHotPageBytes - 1) / kHotPageBytes * kHotPageBytes;
}

}  // namespace

#if defined(ENGINE_HOT_PLAIN_HEAP)

// The leak checker scans heap blocks for pointers, not mapped regions: objects whose only
// reference lives in this memory would otherwise show as leaked.
void* MapHotMemory(std::size_t bytes) {
  return ::operator new(Rounded(bytes), std::align_val_t{kHotPageBytes}, std::nothrow);
}

void UnmapHotMemory(void* block, std::size_t) noexcept {
  if (block != nullptr) ::operator delete(block, std::align_val_t{kHotPageBytes});
}

#else

void* MapHotMemory(std::size_t bytes) {
  const std::size_t size = Rounded(bytes);
  // A large page longer, so that a boundary lies within; the ends around it go back at once.
  const std::size_t span = size + kHotPageBytes;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t at = (start + kHotPageBytes - 1) & ~(std::uintptr_t{kHotPageBytes} - 1);
  if (at > start) munmap(raw, at - start);
  if (const std::uintptr_t tail = start + span - (at + size); tail > 0) munmap(reinterpret_cast<void*>(at + size), tail);
  auto* block = reinterpret_cast<void*>(at);
#if defined(MADV_HUGEPAGE)
  // Refused where large pages are off or unknown: the memory is ordinary pages then.
  (void)madvise(block, size, MADV_HUGEPAGE);
#endif
  return block;
}

void UnmapHotMemory(void* block, std::size_t bytes) noexcept {
  if (block != nullptr) munmap(block, Rounded(bytes));
}

#endif

}  // namespace engine::detail
