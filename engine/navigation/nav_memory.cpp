#include "engine/navigation/nav_memory.h"

#include <DetourAlloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/core/hot_memory.h"
#include "engine/core/size_classes.h"

namespace engine::navigation_detail::nav_memory {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKept = false;
#else
constexpr bool kKept = true;
#endif

// Address space only: its pages are provided as blocks are first cut from them. A crowd of 2,048
// agents with its mesh and queries takes a few megabytes.
constexpr std::size_t kRegionBytes = std::size_t{64} << 20;

// Size classes as the engine's object memory has them (engine/core/size_classes.h).
using engine::detail::size_classes::ClassBytes;
using engine::detail::size_classes::ClassOf;
using engine::detail::size_classes::kSmallClasses;
using engine::detail::size_classes::kStepsPerDoubling;
constexpr int kBands = 18;  // 256 B .. 64 MiB
constexpr int kClasses = kSmallClasses + kBands * kStepsPerDoubling;

// Just before each block handed out: its class. Keeps the library's 16-byte alignment.
constexpr std::size_t kHeader = 16;


struct FreeBlock {
  FreeBlock* next;
};

// Constant-initialised and never destroyed: the library's objects freed during the program's exit
// still find it. Its bounds are set once, before the library is routed here.
struct Region {
  std::mutex lock;  // the engine builds meshes on the main thread; the lock keeps the lists whole if not
  unsigned char* begin = nullptr;
  unsigned char* cut = nullptr;
  unsigned char* end = nullptr;
  FreeBlock* free[kClasses] = {};
};
constinit Region g_region;

bool Inside(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  return b >= g_region.begin && b < g_region.end;
}

void* Allocate(std::size_t size, dtAllocHint hint) {
  if (hint == DT_ALLOC_TEMP || size > ClassBytes(kClasses - 1)) return std::malloc(size);
  const int c = ClassOf(size);
  Region& r = g_region;
  std::lock_guard<std::mutex> hold(r.lock);
  unsigned char* raw;
  if (FreeBlock* b = r.free[c]) {
    r.free[c] = b->next;
    raw = reinterpret_cast<unsigned char*>(b);
  } else {
    const std::size_t bytes = kHeader + ClassBytes(c);
    if (static_cast<std::size_t>(r.end - r.cut) < bytes) return std::malloc(size);
    raw = r.cut;
    r.cut += bytes;
  }
  const auto klass = static_cast<int32_t>(c);
  std::memcpy(raw, &klass, sizeof klass);
  return raw + kHeader;
}

void Free(void* block) {
  if (block == nullptr) return;
  if (!Inside(block)) {
    std::free(block);
    return;
  }
  auto* raw = static_cast<unsigned char*>(block) - kHeader;
  int32_t c;
  std::memcpy(&c, raw, sizeof c);
  Region& r = g_region;
  std::lock_guard<std::mutex> hold(r.lock);
  auto* b = reinterpret_cast<FreeBlock*>(raw);
  b->next = r.free[c];
  r.free[c] = b;
}

}  // namespace

void Install() {
  if constexpr (!kKept) return;
  static const bool installed = [] {
    auto* begin = static_cast<unsigned char*>(detail::MapHotMemory(kRegionBytes));
    if (begin == nullptr) return false;  // the library keeps the C library's heap
    g_region.begin = g_region.cut = begin;
    g_region.end = begin + kRegionBytes;
    dtAllocSetCustom(&Allocate, &Free);
    return true;
  }();
  (void)installed;
}

}  // namespace engine::navigation_detail::nav_memory
