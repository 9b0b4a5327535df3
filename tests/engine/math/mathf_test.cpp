/*
 * Pins the results of the Mathf scalar helpers at their edge cases: halves, NaN, values outside
 * int, reversed or empty ranges and negative input. Rounding and Repeat run one test body over a
 * table of cases, while the other groups list their checks directly. Results that float can hold
 * exactly are compared with EXPECT_EQ, the rest with a small tolerance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"

namespace engine {
namespace {

struct RoundCase {
  float in;
  float rounded;
};

class MathfRound : public ::testing::TestWithParam<RoundCase> {};

// Halves go to the even neighbour.
TEST_P(MathfRound, HalfToEven) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(Mathf::Round(c.in), c.rounded);
  EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.rounded));
}

// 2.4999998 and 2.5000002 are the floats next to 2.5 on either side, so a tie test that is loose
// by one step fails here. For -0.5 a result of -0.0 also passes, since it compares equal to 0.
INSTANTIATE_TEST_SUITE_P(Math, MathfRound,
                         ::testing::Values(RoundCase{0.5f, 0}, RoundCase{1.5f, 2}, RoundCase{2.5f, 2},
                                           RoundCase{3.5f, 4}, RoundCase{-0.5f, 0}, RoundCase{-1.5f, -2},
                                           RoundCase{-2.5f, -2}, RoundCase{2.4999998f, 2},
                                           RoundCase{2.5000002f, 3}, RoundCase{-3.7f, -4},
                                           RoundCase{7.0f, 7}));

// Casting NaN or an out-of-range float to int is undefined in C++, so these inputs need a fixed
// answer: INT_MIN, even for the positive 1e20.
TEST(Mathf, ToIntOutOfRangeDoesNotOverflow) {
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MIN);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::FloorToInt(2.9f), 2);
}

TEST(Mathf, ClampPassesNaN) {
  float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(std::isnan(Mathf::Clamp(nan, 0.0f, 1.0f)));
  EXPECT_TRUE(std::isnan(Mathf::Clamp01(nan)));
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp(7, 1, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-7, 1, 3), 1);
}

TEST(Mathf, LerpAndInverseLerp) {
  EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, 2.0f), 4.0f);
  EXPECT_EQ(Mathf::Lerp(2, 4, -1.0f), 2.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
  // A descending range works too: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);  // a == b: no division
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 9), 0.0f);
}

struct RepeatCase {
  float t, length, expected;
};

class MathfRepeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(MathfRepeat, WrapsIntoRange) {
  const RepeatCase& c = GetParam();
  EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-5f);
}

// Negative input wraps upward: -0.25 - floor(-0.25 / 1) * 1 = 0.75, where fmod would leave -0.25.
INSTANTIATE_TEST_SUITE_P(Math, MathfRepeat,
                         ::testing::Values(RepeatCase{0.5f, 1, 0.5f}, RepeatCase{3.25f, 1, 0.25f},
                                           RepeatCase{-0.25f, 1, 0.75f}, RepeatCase{5, 2.5f, 0},
                                           RepeatCase{370, 360, 10}, RepeatCase{-30, 360, 330}));

TEST(Mathf, Log10AndConstants) {
  EXPECT_EQ(Mathf::Log10(0.0f), -Mathf::Infinity);
  EXPECT_TRUE(std::isnan(Mathf::Log10(std::numeric_limits<float>::quiet_NaN())));
  EXPECT_NEAR(Mathf::Log10(1000.0f), 3.0f, 1e-6f);
  EXPECT_EQ(Mathf::Pow(2, 10), 1024.0f);
  EXPECT_NEAR(180.0f * Mathf::Deg2Rad, Mathf::PI, 1e-6f);
  EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // Epsilon has to be the smallest denormal: half of it lies midway between 0 and Epsilon and
  // rounds to 0.
  EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
}

TEST(Mathf, MoveTowardsMinMax) {
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
  EXPECT_EQ(Mathf::Min(2.0f, -1.0f), -1.0f);
  EXPECT_EQ(Mathf::Max(2, 5), 5);
  EXPECT_EQ(Mathf::Abs(-3), 3);
  EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
}

}  // namespace
}  // namespace engine
