/*
 * Checks the Random generator for range limits, repeatability and the spread of its values. Draws
 * go through one shared static state, so each test sets that state with InitState or set_state
 * first and does not depend on what ran before. Comparing state() after two call sequences with
 * the same start also shows whether they took the same number of outputs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/math/random.h"

namespace engine {
namespace {

struct IntRangeCase {
  int min, max;
};

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

// The maximum is excluded; every value of a small range shows up.
TEST_P(RandomIntRange, MaxExcludedAndAllValuesReached) {
  const IntRangeCase& c = GetParam();
  Random::InitState(1234);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(c.min, c.max);
    ASSERT_GE(v, c.min);
    ASSERT_LT(v, c.max);
    seen.insert(v);
  }
  // The asserts above already bound the values, so a count equal to the width of the range means
  // that none is missing.
  EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
}

INSTANTIATE_TEST_SUITE_P(Math, RandomIntRange,
                         ::testing::Values(IntRangeCase{0, 2}, IntRangeCase{0, 10}, IntRangeCase{-5, 3},
                                           IntRangeCase{7, 8}));

TEST(Random, IntRangeWithMaxAtOrBelowMinGivesMinAndStillDraws) {
  Random::InitState(5);
  Random::State before = Random::state();
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(9, 2), 9);
  EXPECT_EQ(Random::RandomRangeInt(3, -3), 3);
  // One output per scalar draw, whatever the arguments: the sequence stays aligned.
  Random::set_state(before);
  Random::value();
  Random::value();
  Random::value();
  Random::State after_values = Random::state();
  Random::set_state(before);
  Random::Range(4, 4);
  Random::Range(9, 2);
  Random::Range(3, -3);
  EXPECT_EQ(Random::state(), after_values);
}

// INT_MAX - INT_MIN is 2^32 - 1, which does not fit a signed int, so the width has to be computed
// in an unsigned or wider type.
TEST(Random, FullIntRangeDoesNotOverflow) {
  Random::InitState(77);
  for (int i = 0; i < 100; ++i) {
    int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

struct FloatRangeCase {
  float min, max;
};

class RandomFloatRange : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRange, StaysWithinBothEnds) {
  const FloatRangeCase& c = GetParam();
  // Ends may come reversed, as in {5, 2}. Unlike the integer range, the upper end itself is
  // allowed.
  float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
  Random::InitState(99);
  for (int i = 0; i < 5000; ++i) {
    float v = Random::Range(c.min, c.max);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
  }
}

INSTANTIATE_TEST_SUITE_P(Math, RandomFloatRange,
                         ::testing::Values(FloatRangeCase{0, 1}, FloatRangeCase{0.1f, 0.7f},
                                           FloatRangeCase{-3, 3}, FloatRangeCase{5, 2},
                                           FloatRangeCase{2, 2}));

// States whose next xorshift128 output is 0 and 0xFFFFFFFF: the extreme draws.
constexpr Random::State kNextZero{0, 1, 0, 0};
// The next output is w ^ (w >> 19) ^ t ^ (t >> 8), where w is the last word and t is made from the
// first, here 0. w >> 19 is 0x1FFF, which fills the 13 low zero bits of 0xFFFFE000. The 1 in the
// second word keeps the state from being all zero, which xorshift cannot leave.
constexpr Random::State kNextAllOnes{0, 1, 0, 0xFFFFE000u};

TEST(Random, FloatDrawsReachBothEndsExactly) {
  Random::set_state(kNextZero);
  EXPECT_EQ(Random::value(), 0.0f);
  Random::set_state(kNextAllOnes);
  EXPECT_EQ(Random::value(), 1.0f);
  // Equality is exact: min + (max - min) * t can miss max by a rounding step at t = 1, whereas min
  // * (1 - t) + max * t hits both ends. Pairs with max below min are included.
  for (float min : {0.1f, -2.3f, 1e6f})
    for (float max : {0.7f, 5.9f, -4.0f}) {
      Random::set_state(kNextZero);
      EXPECT_EQ(Random::Range(min, max), min);
      Random::set_state(kNextAllOnes);
      EXPECT_EQ(Random::Range(min, max), max);
    }
  // The integer range never reaches its maximum, even on the largest output.
  Random::set_state(kNextAllOnes);
  EXPECT_EQ(Random::Range(0, 10), 5);  // 0xFFFFFFFF % 10
  Random::set_state(kNextAllOnes);
  EXPECT_EQ(Random::Range(0, 256), 255);
}

std::vector<float> Draws(int seed) {
  Random::InitState(seed);
  std::vector<float> out;
  for (int i = 0; i < 16; ++i) out.push_back(Random::value());
  Vector3 s = Random::insideUnitSphere();
  Quaternion q = Random::rotation();
  out.insert(out.end(), {s.x, s.y, s.z, q.x, q.y, q.z, q.w, static_cast<float>(Random::Range(0, 1000))});
  return out;
}

TEST(Random, SameSeedRepeatsDifferentSeedDiffers) {
  EXPECT_EQ(Draws(42), Draws(42));
  EXPECT_NE(Draws(42), Draws(43));
  EXPECT_NE(Draws(0), Draws(1));
}

TEST(Random, StateRestoreReplaysTheSequence) {
  Random::InitState(7);
  // One draw moves the state away from the fresh seed, so a restore that merely reseeded would be
  // noticed.
  Random::value();
  Random::State saved = Random::state();
  std::vector<float> first;
  for (int i = 0; i < 8; ++i) first.push_back(Random::Range(-10.0f, 10.0f));
  // Reseeding in between (as per-spawn seeding does) and restoring continues the saved sequence.
  Random::InitState(123);
  Random::value();
  Random::set_state(saved);
  std::vector<float> again;
  for (int i = 0; i < 8; ++i) again.push_back(Random::Range(-10.0f, 10.0f));
  EXPECT_EQ(first, again);
}

// Vector draws take a fixed number of outputs so that later draws do not depend on the values.
TEST(Random, VectorDrawsTakeFixedOutputs) {
  struct Draw {
    void (*fn)();
    int outputs;
  };
  // Rejection sampling would fail here, as its number of draws depends on the values drawn.
  const Draw draws[] = {{[] { Random::insideUnitSphere(); }, 3},
                        {[] { Random::onUnitSphere(); }, 2},
                        {[] { Random::insideUnitCircle(); }, 2},
                        {[] { Random::rotation(); }, 3}};
  for (const Draw& d : draws)
    for (int seed : {1, 2, 3}) {
      Random::InitState(seed);
      d.fn();
      Random::State after = Random::state();
      Random::InitState(seed);
      for (int i = 0; i < d.outputs; ++i) Random::value();
      EXPECT_EQ(Random::state(), after) << d.outputs;
    }
}

TEST(Random, ShapesStayInTheirSets) {
  Random::InitState(2024);
  for (int i = 0; i < 2000; ++i) {
    Vector3 in = Random::insideUnitSphere();
    ASSERT_LE(in.sqr_magnitude(), 1.0f + 1e-5f);
    Vector3 on = Random::onUnitSphere();
    ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
    Vector2 c = Random::insideUnitCircle();
    ASSERT_LE(c.sqr_magnitude(), 1.0f + 1e-5f);
    Quaternion q = Random::rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
}

TEST(Random, InsideUnitSphereIsNotBiasedToTheCentre) {
  Random::InitState(11);
  int outer = 0;
  const int n = 20000;
  // 0.7937 is the cube root of 0.5, so the shell beyond it holds half the volume. A radius drawn
  // uniformly would put only about 21% there. With 20000 points the standard error is about
  // 0.0035, well inside the 0.02 allowed.
  for (int i = 0; i < n; ++i)
    if (Random::insideUnitSphere().magnitude() > 0.7937f) ++outer;  // the outer half of the volume
  EXPECT_NEAR(static_cast<float>(outer) / n, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine
