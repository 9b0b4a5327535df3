// The physics world's heap: blocks of every size class and past the last, at the alignments the
// records ask for, and a freed block serving the next request of its class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/kept_memory.h"

namespace engine::physics_test {
namespace {

using physics_detail::kept_memory::Allocate;
using physics_detail::kept_memory::Free;
using physics_detail::kept_memory::Prepare;

TEST(KeptMemory, BlocksAreAlignedWholeAndReused) {
  struct Case {
    std::size_t size, alignment;
  };
  const Case cases[] = {{1, 16}, {48, 16}, {100, 16}, {256, 64}, {200, 64}, {4096, 16}, {5000, 16}, {65536, 16}, {70000, 16}, {300000, 64}, {600000, 64}, {std::size_t{4} << 20, 16}};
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

// Blocks handed out from a chunk's start, through the chunk made for a crowd and past it into the
// refills, with a chunk begun before the lists were prepared: none may overlap another, and none
// be handed out twice while it is held.
TEST(KeptMemory, PreparedListsHandOutWholeBlocksPastTheirCrowd) {
  std::vector<unsigned char*> blocks;
  auto take = [&](int n) {
    for (int i = 0; i < n; ++i) {
      auto* p = static_cast<unsigned char*>(Allocate(250, 16));
      ASSERT_NE(p, nullptr);
      std::memset(p, static_cast<int>(blocks.size() & 0xff), 250);
      blocks.push_back(p);
    }
  };
  take(3);  // on a thread whose lists may or may not be prepared yet: either way a chunk is begun
  Prepare();
  Prepare();  // once only
  take(400);  // far more than the class's crowd
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    for (int k = 0; k < 250; ++k) ASSERT_EQ(blocks[i][k], static_cast<unsigned char>(i & 0xff));
  }
  std::vector<unsigned char*> sorted = blocks;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i] - sorted[i - 1], 250);
  for (unsigned char* p : blocks) Free(p);
}

}  // namespace
}  // namespace engine::physics_test
