// The digest's mixing: the shortcuts give the hash a byte-by-byte FNV-1a gives, so that digests
// recorded before them still compare.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "apps/headless_run/digest.h"

namespace {

using runner::RepeatedFold;
namespace dd = runner::digest_detail;

// FNV-1a over the eight bytes of v, lowest first, one round per byte.
std::uint64_t Plain(std::uint64_t hash, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    hash ^= (v >> (8 * i)) & 0xffu;
    hash *= dd::kPrime;
  }
  return hash;
}

std::uint64_t PlainFloats(std::uint64_t hash, const std::vector<float>& values) {
  for (float v : values) hash = Plain(hash, std::bit_cast<std::uint32_t>(v));
  return hash;
}

TEST(DigestMix, MatchesByteByByteForEveryLengthOfValue) {
  const std::uint64_t values[] = {0,          1,           0xff,        0x100,        0x80000000u,
                                  0x3f800000, 0xdeadbeefu, 1ull << 32,  0x0100000000ull, 0x8000000000000000ull,
                                  0x00ff00ff00ff00ffull,   ~0ull,       0x7fc00000};
  for (std::uint64_t h : {0xcbf29ce484222325ull, 0ull, 0x1234567890abcdefull})
    for (std::uint64_t v : values) EXPECT_EQ(dd::Mix(h, v), Plain(h, v)) << std::hex << h << " " << v;
}

// Every low byte an incoming hash can have, each met twice (the second time from the kept term),
// then again after one value of the list changes and after the list grows.
TEST(RepeatedFold, GivesTheDirectFoldForEveryIncomingHash) {
  std::vector<float> list(203, 1.0f);
  list[7] = 0.5f;
  list[150] = -2.25f;
  RepeatedFold fold(256);
  std::uint64_t h = 0x9e3779b97f4a7c15ull;
  auto check_all = [&] {
    for (int pass = 0; pass < 2; ++pass)
      for (std::uint64_t low = 0; low < 256; ++low) {
        const std::uint64_t in = (h & ~0xffull) | low;
        ASSERT_EQ(fold.Fold(in, list), PlainFloats(in, list)) << "pass " << pass << " low byte " << low;
        h = h * 6364136223846793005ull + 1442695040888963407ull;
      }
  };
  check_all();
  list[100] = 1.5f;
  check_all();
  list.push_back(3.0f);
  check_all();
  EXPECT_EQ(fold.Fold(h, {}), h);
}

}  // namespace
