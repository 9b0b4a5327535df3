#include "engine/physics/kept_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/core/hot_memory.h"

namespace engine::physics_detail::kept_memory {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKept = false;
#else
constexpr bool kKept = true;
#endif

// Each block starts with room for its header, which sits just before the address handed out: the
// block's size class, how far that address lies from the block's start (more than the header
// when a record asks for a wider alignment), and for a mapped block, the bytes mapped.
constexpr std::size_t kHeader = 16;
struct Header {
  int32_t size_class;
  uint32_t offset;
  uint64_t mapped;
};
static_assert(sizeof(Header) <= kHeader);

// Up to the solver's per-step arrays, which Bullet sizes to the exact body count: a crowd of bodies
// one larger than before takes another block of the same class.
constexpr std::size_t kClasses[] = {32,   64,   96,   128,  192,  256,   384,   512,   768,   1024,  1536,
                                    2048, 3072, 4096, 6144, 8192, 12288, 16384, 24576, 32768, 49152, 65536};
constexpr int kCount = static_cast<int>(std::size(kClasses));
constexpr int kLarge = kCount;  // past the last class: straight to the C library and back
// At least this large: mapped in large pages of its own, and unmapped when freed. Bullet's pools of
// contact manifolds and pair algorithms, which a step reads for every touching pair.
constexpr int kMapped = kCount + 1;
constexpr std::size_t kMappedBytes = std::size_t{512} << 10;

// A chunk's size grows with each refill of its class, from a few blocks to this many bytes.
constexpr std::size_t kFirstChunk = 4096, kLargestChunk = std::size_t{1} << 20;
constexpr std::size_t kChunkAlignment = 64;

// The blocks of each class that a crowded arena's run holds at its busiest (a thousand enemies, or a
// 20-minute run with its pools at their largest), with a fifth or so to spare: Prepare makes them at
// once, so that such a run never refills a list. By class: 32 bytes (one-part lists), 64 (tree
// nodes), 96 (primitive shapes), 128 (broadphase entries, compounds), 192 (body records, Bullet's
// small arrays), 384 (collider records, our proxies, collision objects), 768 (rigid bodies), 1024
// (contact point lists), then the arrays that double as a crowd grows. Some 11.1 MiB of address
// space, of which a page is only touched when a block in it is first handed out (with large pages,
// its 2 MiB at once: the whole region soon after a world is made).
constexpr uint32_t kCrowdBlocks[] = {9216, 16384, 5632, 6144, 4096, 64, 13312, 256, 1152, 320, 6,
                                     6,    6,     6,    6,    6,    6,  6,     3,   3,    3,   3};
static_assert(std::size(kCrowdBlocks) == std::size(kClasses));
// The refill count that Prepare leaves behind: past the crowd, chunks of the largest size.
constexpr uint8_t kRefillsPastCrowd = 8;

struct FreeBlock {
  FreeBlock* next;
};
// Per thread, so that worlds on two threads never share a list; a block freed on another thread
// than the one that made it joins that thread's list, which any block of its class may.
// A class's latest chunk is handed out from its start as its free list runs dry, so that its pages
// are touched only once they are used.
struct Lists {
  FreeBlock* free[kCount] = {};
  unsigned char* next[kCount] = {};  // the latest chunk's first block not yet handed out
  unsigned char* end[kCount] = {};
  uint8_t refills[kCount] = {};
  bool prepared = false;
};
thread_local Lists t_lists;

int ClassOf(std::size_t size) {
  for (int i = 0; i < kCount; ++i)
    if (size <= kClasses[i]) return i;
  return kLarge;
}

std::size_t Stride(int c) { return kHeader + kClasses[c]; }

std::size_t ChunkBytes(int c, std::size_t n) { return (n * Stride(c) + kChunkAlignment - 1) / kChunkAlignment * kChunkAlignment; }

// A new chunk of n blocks of class c (at `chunk` when given, else from the C library), what is left
// of the one before going to the free list.
bool NewChunk(Lists& l, int c, std::size_t n, unsigned char* chunk = nullptr) {
  const std::size_t stride = Stride(c);
  if (chunk == nullptr) chunk = static_cast<unsigned char*>(std::aligned_alloc(kChunkAlignment, ChunkBytes(c, n)));
  if (chunk == nullptr) return false;
  for (; l.next[c] != l.end[c]; l.next[c] += stride) {
    auto* b = reinterpret_cast<FreeBlock*>(l.next[c]);
    b->next = l.free[c];
    l.free[c] = b;
  }
  l.next[c] = chunk;
  l.end[c] = chunk + n * stride;
  return true;
}

bool Refill(Lists& l, int c) {
  const std::size_t bytes = std::min(kLargestChunk, kFirstChunk << std::min<int>(l.refills[c], 20));
  if (l.refills[c] < 255) ++l.refills[c];
  return NewChunk(l, c, std::max<std::size_t>(2, bytes / Stride(c)));
}

unsigned char* Place(unsigned char* raw, int c, std::size_t alignment, std::size_t mapped = 0) {
  const auto start = reinterpret_cast<std::uintptr_t>(raw) + kHeader;
  const std::uintptr_t at = (start + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
  auto* block = reinterpret_cast<unsigned char*>(at);
  const Header h{c, static_cast<uint32_t>(block - raw), mapped};
  std::memcpy(block - kHeader, &h, sizeof h);
  return block;
}

void* AllocateForBullet(std::size_t size, int alignment) { return Allocate(size, static_cast<std::size_t>(alignment)); }

}  // namespace

void* Allocate(std::size_t size, std::size_t alignment) {
  alignment = std::max<std::size_t>(alignment, alignof(std::max_align_t));
  if constexpr (!kKept) {
    void* p = nullptr;
    return posix_memalign(&p, alignment, std::max<std::size_t>(size, 1)) == 0 ? p : nullptr;
  }
  // Room to slide the block to a wider alignment than the header keeps.
  const std::size_t need = size + (alignment > kHeader ? alignment - kHeader : 0);
  const int c = ClassOf(need);
  if (c == kLarge && need >= kMappedBytes) {
    // Where the system maps no more (its count of mappings used up), the C library may still have
    // room in its heap: such a block is then an ordinary large one.
    if (auto* raw = static_cast<unsigned char*>(engine::detail::MapHotMemory(kHeader + need))) {
      return Place(raw, kMapped, alignment, kHeader + need);
    }
  }
  if (c == kLarge) {
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + need));
    return raw ? Place(raw, kLarge, alignment) : nullptr;
  }
  Lists& l = t_lists;
  unsigned char* raw;
  if (FreeBlock* b = l.free[c]) {
    l.free[c] = b->next;
    raw = reinterpret_cast<unsigned char*>(b);
  } else {
    if (l.next[c] == l.end[c] && !Refill(l, c)) return nullptr;
    raw = l.next[c];
    l.next[c] += Stride(c);
  }
  return Place(raw, c, alignment);
}

void Free(void* block) {
  if (block == nullptr) return;
  if constexpr (!kKept) {
    std::free(block);
    return;
  }
  auto* p = static_cast<unsigned char*>(block);
  Header h;
  std::memcpy(&h, p - kHeader, sizeof h);
  unsigned char* raw = p - h.offset;
  if (h.size_class == kLarge) {
    std::free(raw);
    return;
  }
  if (h.size_class == kMapped) {
    engine::detail::UnmapHotMemory(raw, h.mapped);
    return;
  }
  auto* b = reinterpret_cast<FreeBlock*>(raw);
  Lists& l = t_lists;
  b->next = l.free[h.size_class];
  l.free[h.size_class] = b;
}

void Prepare() {
  if constexpr (!kKept) return;
  Lists& l = t_lists;
  if (l.prepared) return;
  l.prepared = true;
  // One region for every class, in large pages where the system gives them: the broadphase's walks
  // and the syncs touch blocks of most classes all over it each frame.
  std::size_t total = 0;
  for (int c = 0; c < kCount; ++c) total += ChunkBytes(c, kCrowdBlocks[c]);
  auto* region = static_cast<unsigned char*>(engine::detail::MapHotMemory(total));
  for (int c = 0; c < kCount; ++c) {
    unsigned char* at = region;
    if (region != nullptr) region += ChunkBytes(c, kCrowdBlocks[c]);
    if (!NewChunk(l, c, kCrowdBlocks[c], at)) continue;  // refilled as it goes instead
    l.refills[c] = std::max(l.refills[c], kRefillsPastCrowd);
  }
}

void InstallForBullet() {
  if constexpr (!kKept) return;
  static const bool installed = [] {
    btAlignedAllocSetCustomAligned(&AllocateForBullet, &Free);
    return true;
  }();
  (void)installed;
}

}  // namespace engine::physics_detail::kept_memory
