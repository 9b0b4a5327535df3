/*
 * Checks rotations by comparing them with hand-worked components and with the vectors they turn.
 * Quaternion::Euler is the yardstick: the first two tables tie it to literal values and axis
 * turns, and later tests build expected rotations from it, so a change in Euler shows up across
 * the suite. ExpectSameRotation compares two rotations regardless of sign, while ExpectNear
 * compares vectors. The last test links quaternions to matrices by checking Matrix4x4::TRS against
 * a product of simpler matrices.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"
#include "tests/support/expect.h"

namespace engine {
namespace {

constexpr float kTol = 1e-5f;

using testing_support::ExpectNear;

// Same rotation: q and -q both accepted.
void ExpectSameRotation(Quaternion a, Quaternion b, float tol = kTol) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so it
  // reaches 1 or -1 at equal rotations. It is flat there: 1e-5 below 1 still allows about 0.5
  // degrees of difference, and 1e-6 about 0.16.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, tol) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

// Angular difference of two Euler angles per axis, ignoring the 360 wrap.
float AngleDiff(float a, float b) {
  // 359.9 and 0.1 differ by 359.8, and 360 - 359.8 gives the real gap of 0.2. The result stays
  // within 0 to 180.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

struct EulerCase {
  Vector3 euler;
  Quaternion q;  // known components
};

class EulerKnown : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerKnown, ComponentsMatch) {
  const EulerCase& c = GetParam();
  // Compared component by component, so the sign counts as well: -q would fail here although it is
  // the same rotation.
  Quaternion q = Quaternion::Euler(c.euler);
  EXPECT_NEAR(q.x, c.q.x, kTol);
  EXPECT_NEAR(q.y, c.q.y, kTol);
  EXPECT_NEAR(q.z, c.q.z, kTol);
  EXPECT_NEAR(q.w, c.q.w, kTol);
}

constexpr float kH = 0.70710678f;
// A single-axis turn holds sin(half angle) on its axis and cos(half angle) in w, so 180 about X is
// {1, 0, 0, 0}. Rows with two axes fix the multiplication order: for {90, 90, 0} the product Y * X
// gives z = 0 * 0 - kH * kH = -0.5, and X * Y would give +0.5.
INSTANTIATE_TEST_SUITE_P(Math, EulerKnown,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0, 1}},
                                           EulerCase{{90, 0, 0}, {kH, 0, 0, kH}},
                                           EulerCase{{0, 90, 0}, {0, kH, 0, kH}},
                                           EulerCase{{0, 0, 90}, {0, 0, kH, kH}},
                                           EulerCase{{90, 90, 0}, {0.5f, 0.5f, -0.5f, 0.5f}},
                                           EulerCase{{0, 90, 90}, {0.5f, 0.5f, 0.5f, 0.5f}},
                                           EulerCase{{90, 0, 90}, {0.5f, -0.5f, 0.5f, 0.5f}},
                                           EulerCase{{180, 0, 0}, {1, 0, 0, 0}},
                                           EulerCase{{0, 180, 0}, {0, 1, 0, 0}}));

struct RotateCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

class EulerRotates : public ::testing::TestWithParam<RotateCase> {};

// Z is applied first, then X, then Y.
TEST_P(EulerRotates, AppliesZThenXThenY) {
  const RotateCase& c = GetParam();
  ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

// The {0, 90, 90} row shows the order: Z takes up to left, then Y takes left to forward. With Y
// first, up would stay put and Z would end at left.
INSTANTIATE_TEST_SUITE_P(Math, EulerRotates,
                         ::testing::Values(RotateCase{{0, 90, 0}, Vector3::forward(), Vector3::right()},
                                           RotateCase{{90, 0, 0}, Vector3::forward(), Vector3::down()},
                                           RotateCase{{0, 0, 90}, Vector3::right(), Vector3::up()},
                                           RotateCase{{0, 90, 90}, Vector3::up(), Vector3::forward()},
                                           RotateCase{{90, 90, 0}, Vector3::up(), Vector3::right()},
                                           RotateCase{{90, 0, 90}, Vector3::right(), Vector3::forward()},
                                           RotateCase{{0, -90, 0}, Vector3::forward(), Vector3::left()}));

struct EulerBack {
  Vector3 in;
  Vector3 out;  // each in [0,360)
};

class EulerAngles : public ::testing::TestWithParam<EulerBack> {};

TEST_P(EulerAngles, ReadBackInRange) {
  const EulerBack& c = GetParam();
  Vector3 e = Quaternion::Euler(c.in).euler_angles();
  for (float v : {e.x, e.y, e.z}) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 360.0f);
  }
  EXPECT_LT(AngleDiff(e.x, c.out.x), 1e-3f) << e.x;
  EXPECT_LT(AngleDiff(e.y, c.out.y), 1e-3f) << e.y;
  EXPECT_LT(AngleDiff(e.z, c.out.z), 1e-3f) << e.z;
  // Whatever the decomposition, it must give back the same rotation.
  ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in));
}

// Several triples describe one rotation, so the rows fix which one is returned. {180, 0, 0} comes
// back as {0, 180, 180}, and -30 as 330. At X = 90 the Y and Z turns share an axis and Y - Z is
// all that counts, so Z is folded into Y: {90, 0, 40} gives Y = 0 - 40 = -40, read as 320.
INSTANTIATE_TEST_SUITE_P(Math, EulerAngles,
                         ::testing::Values(EulerBack{{0, 0, 0}, {0, 0, 0}},
                                           EulerBack{{30, 45, 60}, {30, 45, 60}},
                                           EulerBack{{10, 200, 300}, {10, 200, 300}},
                                           EulerBack{{-30, 0, 0}, {330, 0, 0}},
                                           EulerBack{{0, -90, 0}, {0, 270, 0}},
                                           EulerBack{{0, 0, -45}, {0, 0, 315}},
                                           EulerBack{{180, 0, 0}, {0, 180, 180}},
                                           EulerBack{{0, 720 + 15, 0}, {0, 15, 0}},
                                           EulerBack{{90, 30, 0}, {90, 30, 0}},
                                           EulerBack{{-90, 30, 0}, {270, 30, 0}},
                                           EulerBack{{90, 0, 40}, {90, 320, 0}}));

// Near the poles Y and Z nearly share an axis; the decomposition may trade one for the other but
// must still describe the same rotation.
TEST(Quaternion, EulerAnglesNearThePolesKeepTheRotation) {
  for (Vector3 in : {Vector3{89.99f, 30, 20}, Vector3{-89.99f, 30, 20}, Vector3{89.9f, 200, 100},
                     Vector3{-89.95f, 10, 300}, Vector3{90, 45, 45}, Vector3{270, 10, 10}}) {
    Vector3 e = Quaternion::Euler(in).euler_angles();
    ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(in), 1e-6f);
  }
}

TEST(Quaternion, EulerAnglesNeverReach360ForTinyNegatives) {
  // Floats near 360 lie about 3e-5 apart, so -1e-6 + 360 rounds to exactly 360. Adding a full turn
  // to negatives is therefore not enough to stay below 360.
  Vector3 e = Quaternion::Euler(0, -1e-6f, 0).euler_angles();
  EXPECT_GE(e.y, 0.0f);
  EXPECT_LT(e.y, 360.0f);
}

struct LookCase {
  Vector3 forward, up;
  Quaternion expected;
};

class LookRotationKnown : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotationKnown, MatchesKnownRotation) {
  const LookCase& c = GetParam();
  ExpectSameRotation(Quaternion::LookRotation(c.forward, c.up), c.expected);
}

// Forward need not have unit length: {3, 0, 3} gives the same turn as {1, 0, 1} would. A positive
// X angle tips forward downwards, hence 45 for {0, -1, 1}. A zero forward has no direction and
// yields identity.
INSTANTIATE_TEST_SUITE_P(
    Math, LookRotationKnown,
    ::testing::Values(LookCase{Vector3::forward(), Vector3::up(), Quaternion::identity()},
                      LookCase{Vector3::right(), Vector3::up(), Quaternion::Euler(0, 90, 0)},
                      LookCase{Vector3::back(), Vector3::up(), Quaternion::Euler(0, 180, 0)},
                      LookCase{{0, -1, 1}, Vector3::up(), Quaternion::Euler(45, 0, 0)},
                      LookCase{{3, 0, 3}, Vector3::up(), Quaternion::Euler(0, 45, 0)},
                      LookCase{Vector3::forward(), Vector3::right(), Quaternion::Euler(0, 0, -90)},
                      LookCase{Vector3::forward(), Vector3::down(), Quaternion::Euler(0, 0, 180)},
                      // Forward parallel to up: the shortest turn from the forward axis.
                      LookCase{Vector3::up(), Vector3::up(), Quaternion::Euler(-90, 0, 0)},
                      LookCase{Vector3::zero(), Vector3::up(), Quaternion::identity()}));

TEST(Quaternion, LookRotationKeepsUpInThePlane) {
  Vector3 fwd{1, 2, 3};
  Quaternion q = Quaternion::LookRotation(fwd, Vector3::up());
  ExpectNear(q * Vector3::forward(), fwd.normalized());
  Vector3 up = q * Vector3::up();
  // The plane test below also accepts an upside-down result, so the sign of y is checked
  // separately.
  EXPECT_GT(up.y, 0.0f);
  // The cross product is normal to the plane through fwd and world up; a dot product of 0 puts the
  // rotated up in that plane, which means no roll.
  EXPECT_NEAR(Vector3::Dot(Vector3::Cross(fwd, Vector3::up()), up), 0.0f, kTol);
}

struct FromToCase {
  Vector3 from, to;
};

class FromTo : public ::testing::TestWithParam<FromToCase> {};

TEST_P(FromTo, TakesFromOntoTo) {
  const FromToCase& c = GetParam();
  Quaternion q = Quaternion::FromToRotation(c.from, c.to);
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, kTol);
  ExpectNear(q * c.from.normalized(), c.to.normalized());
  // Shortest arc: the turn equals the angle between the vectors.
  float half = Vector3::Angle(c.from, c.to) * 0.5f * Mathf::Deg2Rad;
  // Many rotations take one vector onto another, differing by a twist about the target. A unit
  // quaternion has |w| = cos(half turn), and a twist would generally make the turn larger and |w|
  // smaller.
  EXPECT_NEAR(std::fabs(q.w), std::cos(half), kTol);
}

// Opposite vectors have a zero cross product, which offers no axis; the checks accept any
// perpendicular one. For {1, 0.001, 0} identity would leave y at 0 instead of 0.001.
INSTANTIATE_TEST_SUITE_P(Math, FromTo,
                         ::testing::Values(FromToCase{Vector3::up(), Vector3::right()},
                                           FromToCase{{1, 2, 3}, {-2, 0.5f, 1}},
                                           FromToCase{{0, 0, 5}, {0, 0, 2}},
                                           FromToCase{Vector3::up(), Vector3::down()},
                                           FromToCase{Vector3::right(), Vector3::left()},
                                           FromToCase{{1, 1, 0}, {-1, -1, 0}},
                                           FromToCase{{1, 0, 0}, {1, 0.001f, 0}},  // a tiny turn is kept
                                           FromToCase{{0, 3, 0}, {0, 1, 0}}));

TEST(Quaternion, FromToWithZeroIsIdentity) {
  ExpectSameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
  ExpectSameRotation(Quaternion::FromToRotation(Vector3::up(), Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, FromToUpGivesTheKnownTurn) {
  ExpectSameRotation(Quaternion::FromToRotation(Vector3::up(), Vector3::forward()), Quaternion::Euler(90, 0, 0));
}

TEST(Quaternion, AngleAxisAndComposition) {
  Quaternion a = Quaternion::AngleAxis(90, Vector3{0, 2, 0});
  ExpectSameRotation(a, Quaternion::Euler(0, 90, 0));
  ExpectSameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
  // Right side first: rotate about X, then about Y.
  Quaternion qx = Quaternion::AngleAxis(90, Vector3::right());
  ExpectNear((a * qx) * Vector3::forward(), a * (qx * Vector3::forward()));
  // qx turns forward to down, which a turn about Y leaves alone. In the other order a turns
  // forward to right, which a turn about X leaves alone.
  ExpectNear((a * qx) * Vector3::forward(), Vector3::down());
  ExpectNear((qx * a) * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, InverseUndoes) {
  Quaternion q = Quaternion::Euler(12, 34, 56);
  Vector3 v{1, -2, 3};
  ExpectNear(Quaternion::Inverse(q) * (q * v), v);
  ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());
}

struct AngleCase {
  Quaternion a, b;
  float degrees;
};

class QuaternionAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(QuaternionAngle, Degrees) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 1e-2f);
}

// For 270 degrees the dot product is cos(135) = -0.707; its absolute value belongs to 45, doubled
// to 90. For 0.1 degrees it is cos(0.05) = 0.9999996, close enough to 1 to be reported as 0.
INSTANTIATE_TEST_SUITE_P(
    Math, QuaternionAngle,
    ::testing::Values(AngleCase{Quaternion::identity(), Quaternion::Euler(0, 90, 0), 90},
                      AngleCase{Quaternion::identity(), Quaternion::Euler(0, 180, 0), 180},
                      AngleCase{Quaternion::identity(), Quaternion::Euler(0, 270, 0), 90},  // shorter way round
                      AngleCase{Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 40, 0), 30},
                      // Below the dot threshold counts as no turn at all.
                      AngleCase{Quaternion::identity(), Quaternion::Euler(0, 0.1f, 0), 0},
                      AngleCase{Quaternion::identity(), {0, 0, 0, -1}, 0}));

TEST(Quaternion, SlerpAndLerpFollowTheShortArc) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
  ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
  ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  // The plain blend at 0.3 has a length of about 0.94, so Lerp must normalise its result. The
  // angle is not checked here, as Lerp and Slerp agree at the ends and the midpoint but differ in
  // between.
  Quaternion l = Quaternion::Lerp(a, b, 0.3f);
  EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, kTol);
  // -b is the same rotation; interpolation must not take the long way.
  Quaternion nb{-b.x, -b.y, -b.z, -b.w};
  // The dot product of a and nb is negative. Without flipping one of them the halfway point would
  // be -135 degrees about Y instead of 45.
  ExpectSameRotation(Quaternion::Slerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Lerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0));
}

TEST(Quaternion, RotateTowardsStepsWithoutOvershoot) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0));
  ExpectSameRotation(Quaternion::RotateTowards(a, b, 500), b);
  // No angle is left, so a step-to-angle ratio would be 10 / 0; the target must come back instead.
  ExpectSameRotation(Quaternion::RotateTowards(b, b, 10), b);
}

TEST(Quaternion, NormalizedZeroIsIdentity) {
  ExpectSameRotation(Quaternion{0, 0, 0, 0}.normalized(), Quaternion::identity());
  Quaternion n = Quaternion{0, 2, 0, 2}.normalized();
  EXPECT_NEAR(n.y, kH, kTol);
  EXPECT_NEAR(n.w, kH, kTol);
}

TEST(Matrix4x4, TrsMatchesTranslateRotateScale) {
  Vector3 t{1, 2, 3}, s{2, 3, 4};
  Quaternion r = Quaternion::Euler(10, 20, 30);
  Matrix4x4 trs = Matrix4x4::TRS(t, r, s);
  Matrix4x4 composed = Matrix4x4::Translate(t) * Matrix4x4::TRS(Vector3::zero(), r, Vector3::one()) *
                       Matrix4x4::Scale(s);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(trs(i, j), composed(i, j), kTol) << i << "," << j;
  // Applying the matrix to a point: scale, rotate, then move.
  Vector3 p{1, 1, 1};
  Vector3 expected = r * Vector3{2, 3, 4} + t;
  // Each row is multiplied by a column vector with an implied w of 1, which is why the fourth
  // column, the translation, is added unscaled.
  ExpectNear({trs.m00 * p.x + trs.m01 * p.y + trs.m02 * p.z + trs.m03,
              trs.m10 * p.x + trs.m11 * p.y + trs.m12 * p.z + trs.m13,
              trs.m20 * p.x + trs.m21 * p.y + trs.m22 * p.z + trs.m23},
             expected);
  Matrix4x4 id = Matrix4x4::identity() * Matrix4x4::identity();
  EXPECT_EQ(id.m00, 1.0f);
  EXPECT_EQ(id.m33, 1.0f);
  EXPECT_EQ(id.m01, 0.0f);
  EXPECT_EQ(Matrix4x4::Translate(t).m13, 2.0f);
}

}  // namespace
}  // namespace engine
