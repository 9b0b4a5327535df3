// Large-page memory: whatever the system decides about the pages, the block is at a large-page
// boundary and every byte asked for is there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/hot_memory.h"

namespace engine {
namespace {

TEST(HotMemory, BlocksStartOnALargePageAndHoldWhatWasAsked) {
  using detail::kHotPageBytes;
  for (const std::size_t bytes : {std::size_t{1}, kHotPageBytes - 1, kHotPageBytes, kHotPageBytes + 1, 3 * kHotPageBytes + 4096}) {
    SCOPED_TRACE(bytes);
    auto* a = static_cast<unsigned char*>(detail::MapHotMemory(bytes));
    auto* b = static_cast<unsigned char*>(detail::MapHotMemory(bytes));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % kHotPageBytes, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % kHotPageBytes, 0u);
    // Both whole side by side: neither's trimmed ends took the other's pages.
    std::memset(a, 0x5A, bytes);
    std::memset(b, 0xA5, bytes);
    EXPECT_EQ(a[0], 0x5A);
    EXPECT_EQ(a[bytes - 1], 0x5A);
    EXPECT_EQ(b[bytes - 1], 0xA5);
    detail::UnmapHotMemory(a, bytes);
    detail::UnmapHotMemory(b, bytes);
  }
  detail::UnmapHotMemory(nullptr, 1);
}

// A table growing from heap storage into mapped storage and on keeps every entry, and gives each
// storage back the way it came (a mapped block handed to the heap, or the reverse, would crash).
TEST(HotMemory, TablesGrowAcrossTheMappedSizeWhole) {
  std::vector<std::uint64_t, detail::HotAllocator<std::uint64_t>> table;
  const std::size_t count = 3 * detail::kHotPageBytes / sizeof(std::uint64_t);
  for (std::size_t i = 0; i < count; ++i) table.push_back(i * 7);
  for (std::size_t i = 0; i < count; i += 4099) ASSERT_EQ(table[i], i * 7);
  EXPECT_EQ(table.back(), (count - 1) * 7);
  table.resize(10);
  table.shrink_to_fit();  // mapped storage back, heap storage again
  EXPECT_EQ(table[9], 63u);
}

}  // namespace
}  // namespace engine
