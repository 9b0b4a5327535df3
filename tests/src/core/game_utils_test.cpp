/*
 * Checks the stateless helpers: Roman numerals, clamping and interpolation, easing curves, a
 * Bezier curve, text replacement, array copies and a fixed-capacity buffer. The tests need no
 * runtime fixture and depend on no order, since each builds its own input. Many cases pin the
 * behaviour at or past the edge of the normal range, such as reversed bounds, NaN, a zero-width
 * range or an index outside the array, so a rewrite of a helper has to keep those results too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "src/core/array_util.h"
#include "src/core/fixed_buffer.h"
#include "src/core/game_utils.h"

namespace game {
namespace {

struct RomanCase {
  int number;
  const char* numeral;
};
class ToRomanTest : public ::testing::TestWithParam<RomanCase> {};
TEST_P(ToRomanTest, GivesTheNumeral) { EXPECT_EQ(GameUtils::ToRoman(GetParam().number), GetParam().numeral); }
// Numbers below 1 give the numeral for 1, and numbers above 3999 give the one for 3999, so 4000
// and 100000 read the same.
INSTANTIATE_TEST_SUITE_P(Numerals, ToRomanTest,
                         ::testing::Values(RomanCase{0, "I"}, RomanCase{-5, "I"}, RomanCase{1, "I"}, RomanCase{4, "IV"},
                                           RomanCase{9, "IX"}, RomanCase{14, "XIV"}, RomanCase{40, "XL"},
                                           RomanCase{90, "XC"}, RomanCase{400, "CD"}, RomanCase{1994, "MCMXCIV"},
                                           RomanCase{2008, "MMVIII"}, RomanCase{3999, "MMMCMXCIX"},
                                           RomanCase{4000, "MMMCMXCIX"}, RomanCase{100000, "MMMCMXCIX"}));

// The symbols passed are those for one, four, five, nine and ten. Digits 1 to 10 are valid, so 8
// is built as V plus three I, and anything outside gives an empty text.
TEST(GameUtils, RomanDigitCounts) {
  EXPECT_EQ(GameUtils::RomanDigit(0, "I", "IV", "V", "IX", "X"), "");
  EXPECT_EQ(GameUtils::RomanDigit(11, "I", "IV", "V", "IX", "X"), "");
  EXPECT_EQ(GameUtils::RomanDigit(-1, "I", "IV", "V", "IX", "X"), "");
  EXPECT_EQ(GameUtils::RomanDigit(8, "I", "IV", "V", "IX", "X"), "VIII");
  EXPECT_EQ(GameUtils::RomanDigit(10, "I", "IV", "V", "IX", "X"), "X");
}

TEST(GameUtils, NumberHelpersFollowTheirRules) {
  // With reversed bounds the lower one wins: 5 is below 10, so the result is 10, whereas giving
  // the upper bound precedence would return 0.
  EXPECT_EQ(GameUtils::ClampInt(5, 10, 0), 10);
  EXPECT_EQ(GameUtils::Clamp(5, 10, 0), 10);
  // Comparisons with NaN are false, so neither bound applies and the NaN passes through.
  EXPECT_TRUE(std::isnan(GameUtils::Clamp(std::numeric_limits<float>::quiet_NaN(), 0, 1)));
  // The whole part is cut toward zero: -1.25 - (-1) = -0.25. A floor would give 0.75 instead.
  EXPECT_FLOAT_EQ(GameUtils::Frac(-1.25f), -0.25f);
  EXPECT_FLOAT_EQ(GameUtils::Frac(3.75f), 0.75f);
  // A zero-width range is not guarded: (1 - 0) / (0 - 0) gives infinity.
  EXPECT_TRUE(std::isinf(GameUtils::InverseLerp(1, 0, 0)));
  EXPECT_FLOAT_EQ(GameUtils::SqrDistance({1, 2, 3}, {4, 6, 3}), 25.0f);
}

TEST(GameUtils, EasingCurvesHitTheirEnds) {
  EXPECT_FLOAT_EQ(GameUtils::EaseOutBounce(0), 0);
  EXPECT_NEAR(GameUtils::EaseOutBounce(1), 1, 1e-6);
  // At 0.5 the curve is in its second arc, which bottoms out at 0.75 near 0.545; the expected
  // value is about 0.7656.
  EXPECT_FLOAT_EQ(GameUtils::EaseOutBounce(0.5f), 7.5625f * (0.5f - 0.54545456f) * (0.5f - 0.54545456f) + 0.75f);
  EXPECT_FLOAT_EQ(GameUtils::EaseInOutBack(0), 0);
  EXPECT_NEAR(GameUtils::EaseInOutBack(0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(GameUtils::EaseInOutBack(1), 1, 1e-6);
  // The curve first swings below its start, so callers must cope with values outside 0 to 1.
  EXPECT_LT(GameUtils::EaseInOutBack(0.05f), 0);
  EXPECT_FLOAT_EQ(GameUtils::EaseInOutQuint(0.25f), 16 * 0.25f * 0.25f * 0.25f * 0.25f * 0.25f);
  // The input is not clamped: at 3 the root is taken of 1 - (3 - 1)² = -3, which gives NaN.
  EXPECT_TRUE(std::isnan(GameUtils::EaseOutCirc(3)));
}

TEST(GameUtils, CubicBezierEndsAndClamps) {
  const engine::Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
  EXPECT_EQ(GameUtils::CubicBezier(p0, p1, p2, p3, 0, false), p0);
  EXPECT_EQ(GameUtils::CubicBezier(p0, p1, p2, p3, 1, false), p3);
  // A parameter past 1 stops at the last point instead of extrapolating.
  EXPECT_EQ(GameUtils::CubicBezier(p0, p1, p2, p3, 2, false), p3);
  // The weights at 0.5 are 1/8, 3/8, 3/8 and 1/8, so x = (3 + 9 + 4) / 8 = 2 and y = (6 + 6) / 8 =
  // 1.5. These are exact in binary, so plain equality works.
  EXPECT_EQ(GameUtils::CubicBezier(p0, p1, p2, p3, 0.5f, false), (engine::Vector3{2, 1.5f, 0}));
}

TEST(GameUtils, ReplaceFirstReplacesOnlyTheFirst) {
  // Starts as true so that the false below proves the call wrote it.
  bool found = true;
  EXPECT_EQ(GameUtils::ReplaceFirst("no match here", "xyz", "!", found), "no match here");
  EXPECT_FALSE(found);
  EXPECT_EQ(GameUtils::ReplaceFirst("a-b-c", "-", "+", found), "a+b-c");
  EXPECT_TRUE(found);
  // Into a kept text, found or not: what it held before goes.
  std::string out = "an older and longer text";
  EXPECT_TRUE(GameUtils::ReplaceFirstInto(out, "a-b-c", "-", "+"));
  EXPECT_EQ(out, "a+b-c");
  EXPECT_FALSE(GameUtils::ReplaceFirstInto(out, "xyz", "-", "+"));
  EXPECT_EQ(out, "xyz");
}

TEST(ArrayUtil, EdgeCases) {
  const std::vector<int> a{1, 2, 3, 2};
  bool found = true;
  EXPECT_EQ(ArrayUtil::RemoveItem(a, 9, &found), a);
  EXPECT_FALSE(found);
  EXPECT_EQ(ArrayUtil::RemoveItem(a, 2, &found), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(ArrayUtil::RemoveAt(a, 0), (std::vector<int>{2, 3, 2}));
  EXPECT_EQ(ArrayUtil::Resized(a, 6), (std::vector<int>{1, 2, 3, 2, 0, 0}));
  EXPECT_EQ(ArrayUtil::Resized(a, 2), (std::vector<int>{1, 2}));
  EXPECT_TRUE(ArrayUtil::Resized(std::vector<int>{}, 0).empty());
  // The target is one longer than the source, and the 7 left at its end shows that the copy
  // neither resizes nor clears it.
  std::vector<int> dest(5, 7);
  ArrayUtil::CopyInto(a, dest);
  EXPECT_EQ(dest, (std::vector<int>{1, 2, 3, 2, 7}));
}

TEST(FixedBuffer, AddRemoveAndFill) {
  FixedBuffer<int> b(5);
  for (int i = 0; i < 6; ++i) b.Add(i);  // the sixth is ignored
  EXPECT_EQ(b.count, 5);
  FixedBuffer<int> copy = b;  // copies share the storage
  // The last live item swaps into the hole: 0 1 2 3 4 becomes 4 1 2 3 with 0 behind the live
  // range, then 4 3 2 with 1 and 0 behind it.
  b.RemoveAtSwapBack(0);
  b.RemoveAtSwapBack(1);
  b.RemoveAtSwapBack(7);  // outside the live range: ignored
  EXPECT_EQ(b.count, 3);
  EXPECT_EQ(copy[0], 4);
  // Filling only brings the count back to capacity. All five values are still in the storage
  // because removal swaps instead of overwriting; their order has changed, hence the sort.
  b.Fill();
  EXPECT_EQ(b.count, 5);
  std::vector<int> all(b.items->begin(), b.items->end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace game
