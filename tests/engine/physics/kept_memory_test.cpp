// The physics world's heap: blocks of every size class and past the last, at the alignments the
// records ask for, and a freed block serving the next request of its class.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/kept_memory.h"

namespace engine::physics_test {
namespace {

using physics_detail::kept_memory::Allocate;
using physics_detail::kept_memory::Free;

TEST(KeptMemory, BlocksAreAlignedWholeAndReused) {
  struct Case {
    std::size_t size, alignment;
  };
  const Case cases[] = {{1, 16}, {48, 16}, {100, 16}, {256, 64}, {200, 64}, {4096, 16}, {5000, 16}, {65536, 16}, {70000, 16}, {300000, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.size << " bytes at " << c.alignment);
    // Several at once, each filled to its end: a block that overlapped its neighbour's header
    // would lose the neighbour on its way back.
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 5; ++i) {
      auto* p = static_cast<unsigned char*>(Allocate(c.size, c.alignment));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.alignment, 0u);
      std::memset(p, 0xA5, c.size);
      blocks.push_back(p);
    }
    for (unsigned char* p : blocks) Free(p);
    // The last freed comes back first, for a request of the same class (the largest class holds
    // 64 KiB, with room to slide to a wider alignment than 16).
    unsigned char* again = static_cast<unsigned char*>(Allocate(c.size, c.alignment));
#if !defined(__SANITIZE_ADDRESS__)
    const std::size_t need = c.size + (c.alignment > 16 ? c.alignment - 16 : 0);
    if (need <= 65536) {
      EXPECT_EQ(again, blocks.back());
    }
#endif
    Free(again);
  }
  Free(nullptr);
}

}  // namespace
}  // namespace engine::physics_test
