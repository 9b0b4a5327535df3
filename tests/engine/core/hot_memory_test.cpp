// Large-page memory: whatever the system decides about the pages, the block is at a large-page
// boundary and every byte asked for is there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

}  // namespace
}  // namespace engine
