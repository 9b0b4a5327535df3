// The navigation library's heap: blocks of every size class and past the last, its scratch blocks,
// and blocks the C library made before the heap was installed, all given back through the library.
#include <gtest/gtest.h>

#include <DetourAlloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/navigation/nav_memory.h"

namespace engine::navigation_test {
namespace {

TEST(NavMemory, LibraryBlocksAreAlignedWholeAndReused) {
  // Made the library's default way, before the heap was installed, and freed after it was.
  void* earlier = std::malloc(300);
  ASSERT_NE(earlier, nullptr);
  navigation_detail::nav_memory::Install();
  navigation_detail::nav_memory::Install();  // once only
  dtFree(earlier);
  dtFree(nullptr);

  const std::size_t sizes[] = {1, 16, 17, 256, 257, 1000, 70000, std::size_t{3} << 20, std::size_t{80} << 20};
  for (const dtAllocHint hint : {DT_ALLOC_PERM, DT_ALLOC_TEMP}) {
    for (const std::size_t size : sizes) {
      SCOPED_TRACE(::testing::Message() << size << " bytes, hint " << hint);
      // Several at once, each filled at both ends: a block overlapping its neighbour's class mark
      // would send the neighbour to the wrong list.
      const std::size_t ends = std::min<std::size_t>(size, 4096);
      std::vector<unsigned char*> blocks;
      for (int i = 0; i < 4; ++i) {
        auto* p = static_cast<unsigned char*>(dtAlloc(size, hint));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
        std::memset(p, i + 1, ends);
        std::memset(p + size - ends, i + 1, ends);
        blocks.push_back(p);
      }
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(blocks[i][0], i + 1);
        EXPECT_EQ(blocks[i][size - 1], i + 1);
      }
      for (unsigned char* p : blocks) dtFree(p);
#if !defined(__SANITIZE_ADDRESS__)
      // A lasting block within the heap's reach comes back for the next of its size class.
      if (hint == DT_ALLOC_PERM && size < (std::size_t{64} << 20)) {
        void* again = dtAlloc(size, hint);
        EXPECT_EQ(again, blocks.back());
        dtFree(again);
      }
#endif
    }
  }
}

}  // namespace
}  // namespace engine::navigation_test
