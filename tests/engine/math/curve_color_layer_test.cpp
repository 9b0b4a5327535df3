/*
 * Pins down the numeric behaviour of the math types by known values: curve evaluation, the
 * conversion from HSV, hex colour text and layer masks. The first three are tables of inputs and
 * results, with separate tests for shapes that need their own setup. The layer tests share a
 * process-wide name table, so they run in a fixture that saves and restores it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/math.h"

namespace engine {
namespace {

const float kInf = std::numeric_limits<float>::infinity();

struct CurveCase {
  float t, expected;
};

// 0 -> 0 flat, 1 -> 1 flat, 2 -> 3 with slope 2 both ways: an ease curve then a straight line.
AnimationCurve TestCurve() { return AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 2}, {2, 3, 2, 0}}; }

class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, HermiteBetweenKeysClampedOutside) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(TestCurve().Evaluate(c.t), c.expected, 1e-5f);
}

// Keys are time, value, incoming and outgoing tangent. At 1.5 the segment runs from 1 to 3 with
// slope 2 at both ends, so its middle is (1 + 3) / 2 = 2. Times before the first or after the last
// key give that key's value.
INSTANTIATE_TEST_SUITE_P(Math, CurveEvaluate,
                         ::testing::Values(CurveCase{-5, 0}, CurveCase{0, 0}, CurveCase{0.5f, 0.5f},
                                           CurveCase{0.25f, 0.15625f},  // 3s^2 - 2s^3 with flat tangents
                                           CurveCase{1, 1}, CurveCase{1.5f, 2},  // matching slopes: a line
                                           CurveCase{2, 3}, CurveCase{10, 3}));

TEST(AnimationCurve, EdgeShapes) {
  // A curve without keys evaluates to 0 instead of reading a key that is not there.
  EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
  AnimationCurve single{{3, 7, 0, 0}};
  EXPECT_EQ(single.Evaluate(-1), 7.0f);
  EXPECT_EQ(single.Evaluate(3), 7.0f);
  EXPECT_EQ(single.Evaluate(9), 7.0f);
  // Linear tangents reproduce a straight line.
  AnimationCurve line{{0, 1, 2, 2}, {4, 9, 2, 2}};
  // From 1 at time 0 to 9 at time 4 is a slope of 2, so time 1 gives 3.
  EXPECT_NEAR(line.Evaluate(1), 3.0f, 1e-5f);
  // An infinite tangent holds the segment at its start value (a step).
  AnimationCurve step{{0, 1, 0, kInf}, {1, 5, 0, 0}};
  // The value stays at 1 right up to the next key and changes to 5 exactly on it.
  EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, KeysAreSortedAndNaNTimesDropped) {
  // The keys are given out of order on purpose. A NaN time compares false with everything and
  // would have no place in a sorted list.
  AnimationCurve c{{2, 20, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 99, 0, 0}, {0, 0, 0, 0}};
  ASSERT_EQ(c.keys().size(), 2u);
  EXPECT_EQ(c.keys()[0].time, 0.0f);
  EXPECT_EQ(c.keys()[1].time, 2.0f);
  EXPECT_NEAR(c.Evaluate(1), 10.0f, 1e-5f);
  // Two keys at one time: a jump, the later key wins from that time on.
  AnimationCurve jump{{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}};
  EXPECT_EQ(jump.Evaluate(1.0f), 5.0f);
  // Before the jump the segment ends at the first key of time 1, whose value is 1, so halfway is
  // 0.5. Ending at the second key would give 2.5.
  EXPECT_NEAR(jump.Evaluate(0.5f), 0.5f, 1e-5f);
}

struct HsvCase {
  float h, s, v;
  Color rgb;
};

class HsvToRgb : public ::testing::TestWithParam<HsvCase> {};

TEST_P(HsvToRgb, KnownColours) {
  const HsvCase& c = GetParam();
  Color got = Color::HSVToRGB(c.h, c.s, c.v);
  EXPECT_NEAR(got.r, c.rgb.r, 1e-5f);
  EXPECT_NEAR(got.g, c.rgb.g, 1e-5f);
  EXPECT_NEAR(got.b, c.rgb.b, 1e-5f);
  // HSV has no alpha, so the result is opaque.
  EXPECT_EQ(got.a, 1.0f);
}

// Hue is a fraction of a full turn, so a third is green. For 0.5, 0.5, 0.8 the lowest channel is
// 0.8 * (1 - 0.5) = 0.4 and the other two are 0.8. A hue of -0.5 wraps to 0.5, which is cyan.
INSTANTIATE_TEST_SUITE_P(Math, HsvToRgb,
                         ::testing::Values(HsvCase{0, 1, 1, {1, 0, 0, 1}}, HsvCase{1.0f / 3, 1, 1, {0, 1, 0, 1}},
                                           HsvCase{2.0f / 3, 1, 1, {0, 0, 1, 1}}, HsvCase{1.0f / 6, 1, 1, {1, 1, 0, 1}},
                                           HsvCase{0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f, 1}},
                                           HsvCase{0.25f, 0, 0.3f, {0.3f, 0.3f, 0.3f, 1}},
                                           HsvCase{0.9f, 1, 0, {0, 0, 0, 1}},
                                           // A cycling hue wraps: 1 is red again, 1.5 is cyan.
                                           HsvCase{1, 1, 1, {1, 0, 0, 1}}, HsvCase{1.5f, 1, 1, {0, 1, 1, 1}},
                                           HsvCase{-0.5f, 1, 1, {0, 1, 1, 1}}));

TEST(Color, HsvHdrFlagClamps) {
  // With the flag set a value of 3 passes through as a channel above 1; without it the channel
  // stops at 1.
  Color hdr = Color::HSVToRGB(0, 1, 3, true);
  EXPECT_EQ(hdr.r, 3.0f);
  Color ldr = Color::HSVToRGB(0, 1, 3, false);
  EXPECT_EQ(ldr.r, 1.0f);
}

struct HtmlCase {
  Color c;
  const char* text;
};

class HtmlString : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlString, RoundsClampedChannels) {
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB(GetParam().c), GetParam().text);
}

// Channels are clamped to 0..1 before scaling, so 2 gives FF and -1 gives 00. 0.2 * 255 is 51, or
// 33 in hex, and 0.0039 * 255 is about 0.99, which rounds to 01. NaN comes out as 00. Alpha does
// not appear in the text.
INSTANTIATE_TEST_SUITE_P(
    Math, HtmlString,
    ::testing::Values(HtmlCase{Color::white(), "FFFFFF"}, HtmlCase{Color::black(), "000000"},
                      HtmlCase{{1, 0.5f, 0, 1}, "FF8000"},  // 127.5 rounds to even: 128
                      HtmlCase{{2, -1, 0.2f, 0}, "FF0033"}, HtmlCase{Color::yellow(), "FFEB04"},
                      HtmlCase{{std::numeric_limits<float>::quiet_NaN(), 0.0039f, 1, 1}, "0001FF"}));

// The name table is process-wide: each test puts back what it found.
class LayerMaskTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so one failing test does not leave its names to the next.
  void TearDown() override { LayerMask::SetLayerNames(saved_); }
  // GoogleTest builds a new fixture object for each test, so this copy is taken before the test
  // body can change the table.
  std::array<std::string, 32> saved_ = LayerMask::layer_names();
};

TEST_F(LayerMaskTest, DefaultNamesAndUnknowns) {
  EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);  // unnamed layers do not match an empty name
  // Layers 0 and 4 set bits 0 and 4, which is 17; the unknown name adds no bit.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "Nope"}), 0b10001);
  EXPECT_EQ(LayerMask::GetMask({}), 0);
}

TEST_F(LayerMaskTest, NamesFromContentIncludingTheTopBit) {
  // Slots that are not assigned stay empty. The call replaces the whole table, so 'Water' is no
  // longer found afterwards.
  std::array<std::string, 32> names;
  names[0] = "Default";
  names[8] = "Enemy";
  names[31] = "Top";
  LayerMask::SetLayerNames(names);
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);
  // Layer 31 uses the sign bit, so the mask is a negative int. The constant is written unsigned
  // and then cast to match.
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "Top"}), static_cast<int>(0x80000100u));
  // The int from GetMask converts to a LayerMask here and back to an int below, with the bits
  // unchanged: 1 << 8 is 256.
  LayerMask m = LayerMask::GetMask({"Enemy"});
  EXPECT_EQ(static_cast<int>(m) & (1 << 8), 1 << 8);
  EXPECT_EQ(m.value, 256);
}

}  // namespace
}  // namespace engine
