/*
 * Checks the vector types and the small geometry and colour types against values worked out by
 * hand, with attention to the thresholds where behaviour switches: equality, normalisation and
 * angle measurement. Vector3 cases run largely from tables, one test body per table, and the other
 * types get short direct tests. The Vector3 tables have rows on both sides of each threshold, so a
 * clear shift of a constant makes a row fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/math.h"
#include "tests/support/expect.h"

namespace engine {
namespace {

constexpr float kTol = 1e-5f;

using testing_support::ExpectNear;

struct EqualityCase {
  Vector3 a, b;
  bool equal;
};

class Vector3Equality : public ::testing::TestWithParam<EqualityCase> {};

// Equal when |a-b|^2 < 9.99999944e-11 (about 1e-5 apart).
TEST_P(Vector3Equality, UsesTheSquaredDistanceThreshold) {
  const EqualityCase& c = GetParam();
  EXPECT_EQ(c.a == c.b, c.equal);
  EXPECT_EQ(c.a != c.b, !c.equal);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
// 9e-6 squared is 8.1e-11, below the limit, and 1.1e-5 squared is 1.21e-10, above it. Three axes
// of 6e-6 sum to 1.08e-10 and fail although each alone would pass. 100.00001 is stored as the
// float one step above 100, about 7.6e-6 away. NaN compares false with everything, so it is
// unequal even to itself.
INSTANTIATE_TEST_SUITE_P(Math, Vector3Equality,
                         ::testing::Values(EqualityCase{{1, 2, 3}, {1, 2, 3}, true},
                                           EqualityCase{{0, 0, 0}, {9e-6f, 0, 0}, true},
                                           EqualityCase{{0, 0, 0}, {1.1e-5f, 0, 0}, false},
                                           EqualityCase{{0, 0, 0}, {6e-6f, 6e-6f, 6e-6f}, false},
                                           EqualityCase{{100, 0, 0}, {100.00001f, 0, 0}, true},
                                           EqualityCase{{kNaN, 0, 0}, {kNaN, 0, 0}, false}));

TEST(Vector2, EqualityThresholdAndConversions) {
  // The extra parentheses keep the commas inside the braces from splitting the macro argument.
  EXPECT_TRUE((Vector2{1, 1} == Vector2{1.000005f, 1}));
  EXPECT_FALSE((Vector2{0, 0} == Vector2{0, 2e-5f}));
  // Conversions are implicit both ways: z becomes 0 in one direction and is dropped in the other.
  Vector3 v3 = Vector2{1, 2};
  EXPECT_EQ(v3.z, 0.0f);
  Vector2 v2 = Vector3{4, 5, 6};
  EXPECT_EQ(v2.x, 4.0f);
  EXPECT_EQ(v2.y, 5.0f);
}

struct NormalizeCase {
  Vector3 in;
  Vector3 out;
};

class Normalize : public ::testing::TestWithParam<NormalizeCase> {};

// Magnitudes at or below 1e-5 normalise to zero.
TEST_P(Normalize, ZeroAtOrBelowThreshold) {
  const NormalizeCase& c = GetParam();
  ExpectNear(c.in.normalized(), c.out);
  // The in-place form must agree with the copying one, including at the threshold.
  Vector3 v = c.in;
  v.Normalize();
  ExpectNear(v, c.out);
}

INSTANTIATE_TEST_SUITE_P(Math, Normalize,
                         ::testing::Values(NormalizeCase{{3, 0, 4}, {0.6f, 0, 0.8f}},
                                           NormalizeCase{{0, 0, 0}, {0, 0, 0}},
                                           NormalizeCase{{1e-5f, 0, 0}, {0, 0, 0}},
                                           NormalizeCase{{2e-5f, 0, 0}, {1, 0, 0}},
                                           NormalizeCase{{0, -7, 0}, {0, -1, 0}}));

TEST(Vector2, NormalizeThreshold) {
  Vector2 tiny{1e-5f, 0};
  EXPECT_EQ(tiny.normalized().x, 0.0f);
  Vector2 small{0, 3e-5f};
  EXPECT_NEAR(small.normalized().y, 1.0f, kTol);
}

struct AngleCase {
  // The axis affects only the sign: signed_angle is negative when the cross product of from and to
  // points away from it.
  Vector3 from, to, axis;
  float angle, signed_angle;
};

class Vector3Angles : public ::testing::TestWithParam<AngleCase> {};

TEST_P(Vector3Angles, AngleAndSignedAngle) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signed_angle, 1e-3f);
}

// Forward to right turns positively about up, and flipping the axis flips the sign. Opposite
// vectors have a zero cross product, which counts as positive, giving 180. Lengths of 1e-8 make
// the root 1e-16, under the limit, while 1e-7 makes it 1e-14 and the 90 degrees are measured.
INSTANTIATE_TEST_SUITE_P(
    Math, Vector3Angles,
    ::testing::Values(AngleCase{Vector3::forward(), Vector3::right(), Vector3::up(), 90, 90},
                      AngleCase{Vector3::forward(), Vector3::left(), Vector3::up(), 90, -90},
                      AngleCase{Vector3::forward(), Vector3::right(), Vector3::down(), 90, -90},
                      AngleCase{{2, 0, 0}, {-5, 0, 0}, Vector3::up(), 180, 180},
                      AngleCase{{1, 1, 0}, {1, 0, 0}, Vector3::forward(), 45, -45},
                      AngleCase{{3, 3, 3}, {1, 1, 1}, Vector3::up(), 0, 0},
                      // sqrt(|a|^2 |b|^2) < 1e-15: no angle.
                      AngleCase{Vector3::zero(), Vector3::right(), Vector3::up(), 0, 0},
                      AngleCase{{1e-8f, 0, 0}, {0, 1e-8f, 0}, Vector3::forward(), 0, 0},
                      // Still measurable just above the threshold.
                      AngleCase{{1e-7f, 0, 0}, {0, 1e-7f, 0}, Vector3::forward(), 90, 90}));

TEST(Vector2, SignedAngleIsCounterClockwise) {
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-3f);
  EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

struct SlerpCase {
  Vector3 a, b;
  float t;
  Vector3 expected;
};

class Vector3Slerp : public ::testing::TestWithParam<SlerpCase> {};

// Direction turns on the great arc; length blends linearly.
TEST_P(Vector3Slerp, TurnsAndBlendsLength) {
  const SlerpCase& c = GetParam();
  ExpectNear(Vector3::Slerp(c.a, c.b, c.t), c.expected, 1e-4f);
}

constexpr float kH = 0.70710678f;
// From length 2 to 4, halfway is length 3 along the 45 degree direction, hence 3 * kH on both
// axes; a plain lerp would give {1, 0, 2}.
INSTANTIATE_TEST_SUITE_P(
    Math, Vector3Slerp,
    ::testing::Values(SlerpCase{{1, 0, 0}, {0, 0, 1}, 0.5f, {kH, 0, kH}},
                      SlerpCase{{2, 0, 0}, {0, 0, 4}, 0.5f, {3 * kH, 0, 3 * kH}},
                      SlerpCase{{2, 0, 0}, {0, 0, 4}, 0.0f, {2, 0, 0}},
                      SlerpCase{{2, 0, 0}, {0, 0, 4}, 1.0f, {0, 0, 4}},
                      SlerpCase{{2, 0, 0}, {0, 0, 4}, 3.0f, {0, 0, 4}},  // clamped
                      SlerpCase{{1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},  // same direction
                      SlerpCase{{0, 0, 0}, {0, 2, 0}, 0.25f, {0, 0.5f, 0}}));  // zero: plain lerp

TEST(Vector3, SlerpOfOppositesKeepsBlendedLengthOffTheLine) {
  // Lengths 1 and 3 blend to 2. Opposite vectors define no turning plane, so the test leaves the
  // direction open apart from x = 0; a plain lerp would land on {-1, 0, 0}.
  Vector3 mid = Vector3::Slerp({1, 0, 0}, {-3, 0, 0}, 0.5f);
  EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-4f);
  EXPECT_NEAR(mid.x, 0.0f, 1e-4f);
  ExpectNear(Vector3::SlerpUnclamped({1, 0, 0}, {0, 1, 0}, 2.0f), {-1, 0, 0}, 1e-4f);
}

TEST(Vector3, LerpMoveTowardsClampMagnitude) {
  ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
  ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), {15, 0, 0});
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 30), {10, 0, 0});
  // A negative step moves away from the target.
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -2), {-2, 0, 0});
  ExpectNear(Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4});
  ExpectNear(Vector3::ClampMagnitude({0, 1, 0}, 5), {0, 1, 0});
  EXPECT_NEAR(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f, kTol);
  ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
}

TEST(Vector2, MoveTowardsAndClampMagnitude) {
  Vector2 m = Vector2::MoveTowards({0, 0}, {0, 10}, 4);
  EXPECT_NEAR(m.y, 4.0f, kTol);
  Vector2 c = Vector2::ClampMagnitude({6, 8}, 5);
  EXPECT_NEAR(c.x, 3.0f, kTol);
  EXPECT_NEAR(c.y, 4.0f, kTol);
}

TEST(Geometry, RectBoundsRay) {
  // Position, then size: x runs from 1 to 1 + 4 = 5. With the max edge excluded, a point on an
  // edge shared by two rectangles side by side belongs to one of them.
  Rect r{1, 2, 4, 6};
  EXPECT_EQ(r.x_max(), 5.0f);
  EXPECT_EQ(r.y_max(), 8.0f);
  EXPECT_EQ(r.center().x, 3.0f);
  EXPECT_TRUE(r.Contains({1, 2}));    // min edge inclusive
  EXPECT_FALSE(r.Contains({5, 3}));   // max edge exclusive
  EXPECT_FALSE(r.Contains({0.9f, 3}));

  // Centre, then half size, so y runs from 1 - 2 = -1 to 1 + 2 = 3.
  Bounds b{{0, 1, 0}, {1, 2, 3}};
  ExpectNear(b.size(), {2, 4, 6});
  ExpectNear(b.min(), {-1, -1, -3});
  ExpectNear(b.max(), {1, 3, 3});
  EXPECT_TRUE(b.Contains({1, 3, 3}));  // faces inclusive
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  // Each axis is clamped on its own: 5 becomes 1, 0 stays, -10 becomes -3.
  ExpectNear(b.ClosestPoint({5, 0, -10}), {1, 0, -3});
  ExpectNear(b.ClosestPoint({0.5f, 0, 0}), {0.5f, 0, 0});

  Ray ray({1, 0, 0}, {0, 0, 5});
  // The constructor normalises the direction, so GetPoint takes a distance: 2 gives z = 2 and not
  // 10.
  ExpectNear(ray.direction, {0, 0, 1});
  ExpectNear(ray.GetPoint(2), {1, 0, 2});
}

TEST(Color, ConstantsLerpAndOperators) {
  Color c = Color::red();
  c.a = 0.25f;  // alpha-only edit keeps rgb
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 0.0f);
  Color mid = Color::Lerp(Color::black(), Color::white(), 0.5f);
  EXPECT_TRUE(mid == Color::gray());
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 7) == Color::white());
  EXPECT_EQ(Color::clear().a, 0.0f);
  // Scaling by a number includes alpha.
  EXPECT_TRUE((Color::white() * 0.5f == Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

}  // namespace
}  // namespace engine
