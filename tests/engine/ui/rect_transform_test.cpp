#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, UiComponentsTurnTheTransformIntoARectTransform) {
  Ref<GameObject> go = MakeObject("Label", canvas_->transform());
  ASSERT_FALSE(go->transform().As<RectTransform>());
  Ref<Transform> child = MakeObject("Child", go->transform())->transform();
  go->AddComponent<TextMeshProUGUI>();
  Ref<RectTransform> rt = go->transform().As<RectTransform>();
  ASSERT_TRUE(rt);
  EXPECT_TRUE(go->GetComponent<RectTransform>() == rt);
  EXPECT_TRUE(child->parent() == go->transform());
  EXPECT_TRUE(rt->parent() == canvas_->transform());
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreen) {
  Ref<RectTransform> rt = canvas_rect();
  Canvas& canvas = *canvas_->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas.scale_factor(), 1.0f);
  EXPECT_FLOAT_EQ(rt->rect().width, 1920);
  EXPECT_FLOAT_EQ(rt->rect().height, 1080);
  EXPECT_FLOAT_EQ(rt->position().x, 960);
  EXPECT_FLOAT_EQ(rt->position().y, 540);
}

struct RectCase {
  const char* name;
  Vector2 anchor_min, anchor_max, pivot, size_delta, anchored;
  Rect rect;           // expected local rect
  Vector2 world_min;   // expected lower-left corner in screen pixels
};

class RectMaths : public UiTest, public ::testing::WithParamInterface<RectCase> {};

// Parent: a 400x200 rect centred on the screen, its lower-left corner at (760, 440).
TEST_P(RectMaths, RectAndCornersFollowAnchorsPivotAndSize) {
  const RectCase& c = GetParam();
  Ref<RectTransform> parent = MakeRect("Parent", {0, 0}, {400, 200});
  Ref<RectTransform> rt = MakeRect("Child", {0, 0}, {0, 0}, parent);
  rt->set_anchor_min(c.anchor_min);
  rt->set_anchor_max(c.anchor_max);
  rt->set_pivot(c.pivot);
  rt->set_size_delta(c.size_delta);
  rt->set_anchored_position(c.anchored);
  Rect r = rt->rect();
  EXPECT_FLOAT_EQ(r.x, c.rect.x);
  EXPECT_FLOAT_EQ(r.y, c.rect.y);
  EXPECT_FLOAT_EQ(r.width, c.rect.width);
  EXPECT_FLOAT_EQ(r.height, c.rect.height);
  Vector3 lo = rt->TransformPoint(Vector3{r.x_min(), r.y_min(), 0});
  EXPECT_FLOAT_EQ(lo.x, c.world_min.x);
  EXPECT_FLOAT_EQ(lo.y, c.world_min.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectMaths,
    ::testing::Values(
        RectCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {910, 515}},
        RectCase{"bottom_left_pivot", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0, 100, 50}, {770, 460}},
        RectCase{"top_right_anchor", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-5, -5}, {-80, -40, 80, 40}, {1075, 595}},
        RectCase{"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-190, -95, 380, 190}, {770, 445}},
        RectCase{"stretched_x", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 30}, {0, 10}, {-200, -15, 400, 30}, {760, 535}},
        RectCase{"pivot_top_centre", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {60, 20}, {0, 0}, {-30, -20, 60, 20}, {930, 620}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return info.param.name; });

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
  Ref<RectTransform> parent = MakeRect("Parent", {0, 0}, {400, 200});
  Ref<RectTransform> rt = MakeRect("Child", {0, 0}, {0, 0}, parent);
  rt->set_anchor_min({0, 0});
  rt->set_anchor_max({1, 1});
  rt->set_offset_min({10, 20});
  rt->set_offset_max({-30, -40});
  EXPECT_FLOAT_EQ(rt->rect().width, 360);
  EXPECT_FLOAT_EQ(rt->rect().height, 140);
  EXPECT_TRUE(rt->offset_min() == (Vector2{10, 20}));
  EXPECT_TRUE(rt->offset_max() == (Vector2{-30, -40}));
  EXPECT_TRUE(rt->size_delta() == (Vector2{-40, -60}));
  EXPECT_TRUE(rt->anchored_position() == (Vector2{-10, -10}));

  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rt->rect().width, 100);
  EXPECT_FLOAT_EQ(rt->size_delta().x, -300);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
  EXPECT_FLOAT_EQ(rt->rect().height, 50);
}

TEST_F(RectTransformTest, ParentResizeKeepsChildrenAnchoredAndMovesThem) {
  Ref<RectTransform> parent = MakeRect("Parent", {0, 0}, {400, 200});
  Ref<RectTransform> child = MakeRect("Child", {0, 0}, {50, 50}, parent);
  child->set_anchor_min({1, 1});
  child->set_anchor_max({1, 1});
  child->set_anchored_position({-25, -25});
  EXPECT_FLOAT_EQ(child->position().x, 960 + 200 - 25);
  parent->set_size_delta({600, 200});
  EXPECT_TRUE(child->anchored_position() == (Vector2{-25, -25}));
  EXPECT_FLOAT_EQ(child->position().x, 960 + 300 - 25);
}

TEST_F(RectTransformTest, PositionWrittenThroughTheTransformBecomesTheAnchoredPosition) {
  Ref<RectTransform> rt = MakeRect("Marker", {0, 0}, {10, 10});
  rt->set_position(Vector3{100, 200, 0});
  EXPECT_TRUE(rt->anchored_position() == (Vector2{100 - 960, 200 - 540}));
  rt->set_anchored_position({5, 5});
  EXPECT_FLOAT_EQ(rt->position().x, 965);
}

TEST_F(RectTransformTest, ScreenPointTests) {
  Ref<RectTransform> rt = MakeRect("Box", {100, 0}, {200, 100});  // covers x 960..1160, y 490..590
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {1000, 500}));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {960, 490}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {959, 500}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {1000, 591}));
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {1060, 560}, {}, local));
  EXPECT_TRUE(local == (Vector2{0, 20}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint({}, {0, 0}));

  rt->set_anchored_position({100.4f, 0.3f});
  Rect px = RectTransformUtility::PixelAdjustRect(rt, canvas_->GetComponent<Canvas>());
  EXPECT_NEAR(px.x, -100.4f, 1e-3f);  // the corner lands on pixel 960
  EXPECT_NEAR(px.width, 200, 1e-3f);
}

class SmallScreen : public UiTest {
 protected:
  RuntimeOptions MakeOptions() override {
    RuntimeOptions o = UiTest::MakeOptions();
    o.screen_width = 1280;
    o.screen_height = 720;
    return o;
  }
};

TEST_F(SmallScreen, CanvasScalesToMatchTheReferenceHeight) {
  Ref<Canvas> canvas = canvas_->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->scale_factor(), 720.0f / 1080.0f);
  EXPECT_NEAR(canvas_rect()->rect().height, 1080, 1e-3f);
  EXPECT_NEAR(canvas_rect()->rect().width, 1920, 1e-3f);
  // A 300-unit wide box at the centre spans 200 pixels.
  Ref<RectTransform> rt = MakeRect("Box", {0, 0}, {300, 300});
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {640 + 99, 360}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {640 + 101, 360}));
  Ref<GameObject> nested = MakeObject("Nested", canvas_->transform());
  EXPECT_FLOAT_EQ(nested->AddComponent<Canvas>()->scale_factor(), 720.0f / 1080.0f);
}

}  // namespace
}  // namespace engine::testing
