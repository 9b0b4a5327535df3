#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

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

// The end-of-frame pass rebuilds a mesh for the graphic that asked, and for every graphic whose rect
// a resize changed; a marker that sets its anchors again to what they were, as the HUD's markers do
// every frame, reshapes nothing.
TEST_F(RectTransformTest, MeshesAreRebuiltForTheGraphicsThatAskOrWhoseRectsChanged) {
  struct Counted : Image {
    int builds = 0;
    void OnPopulateMesh(VertexHelper& vh) override {
      ++builds;
      Image::OnPopulateMesh(vh);
    }
  };
  Ref<RectTransform> panel = MakeRect("Panel", {0, 0}, {400, 200});
  Ref<RectTransform> fill = MakeRect("Fill", {0, 0}, {0, 0}, panel);
  fill->set_anchor_min({0, 0});
  fill->set_anchor_max({1, 1});
  Ref<Counted> panel_look = panel->game_object()->AddComponent<Counted>();
  Ref<Counted> fill_look = fill->game_object()->AddComponent<Counted>();
  Ref<Counted> label = MakeRect("Label", {0, 300}, {100, 40})->game_object()->AddComponent<Counted>();
  Ref<RectTransform> marker = MakeRect("Marker", {0, 0}, {10, 10});
  Step();
  const int panel_builds = panel_look->builds, fill_builds = fill_look->builds, label_builds = label->builds;
  EXPECT_GE(panel_builds, 1);
  for (int frame = 0; frame < 3; ++frame) {
    label->set_color(frame % 2 == 0 ? Color::red() : Color::white());
    marker->set_anchor_min({0.5f, 0.5f});
    marker->set_anchor_max({0.5f, 0.5f});
    marker->set_anchored_position({10.0f * static_cast<float>(frame), 0});
    Step();
  }
  EXPECT_EQ(label->builds, label_builds + 3);
  EXPECT_EQ(panel_look->builds, panel_builds);
  EXPECT_EQ(fill_look->builds, fill_builds);
  panel->set_size_delta({600, 200});
  Step();
  EXPECT_EQ(panel_look->builds, panel_builds + 1);
  EXPECT_EQ(fill_look->builds, fill_builds + 1);
  EXPECT_EQ(fill_look->mesh().current_vert_count(), 4);
  EXPECT_FLOAT_EQ(fill->rect().width, 600.0f);

  // A graphic that asks and is then switched off builds nothing; switched on again (in a later frame
  // or the same one) it builds once.
  for (const bool same_frame : {false, true}) {
    const int before = label->builds;
    label->set_color(Color::red());
    label->game_object()->SetActive(false);
    if (!same_frame) Step();
    EXPECT_EQ(label->builds, before) << same_frame;
    label->game_object()->SetActive(true);
    Step();
    Step();
    EXPECT_EQ(label->builds, before + 1) << same_frame;
  }
}

// A setter given the very bits a graphic or rect holds leaves it alone: no mesh is asked for, and no
// rect below is brought in line ahead of the layout (a copy just placed under a parent of another
// size shows whether a write walked down to it). A signed zero or a NaN is a new value.
TEST_F(RectTransformTest, WritesOfWhatIsHeldAskForNothing) {
  struct Counted : Image {
    int builds = 0;
    void OnPopulateMesh(VertexHelper& vh) override {
      ++builds;
      Image::OnPopulateMesh(vh);
    }
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct GraphicWrite {
    const char* label;
    std::function<void(Image&)> write;
    bool builds;
  };
  // The image holds the colour (1, 1, 1, 0) and the fill 0.
  const GraphicWrite graphic_writes[] = {
      {"colour as held", [](Image& i) { i.set_color({1, 1, 1, 0}); }, false},
      {"colour of another value", [](Image& i) { i.set_color({1, 0, 1, 0}); }, true},
      {"colour with a signed zero", [](Image& i) { i.set_color({1, 1, 1, -0.0f}); }, true},
      {"colour with a NaN", [=](Image& i) { i.set_color({1, 1, nan, 0}); }, true},
      {"fill as held", [](Image& i) { i.set_fill_amount(0); }, false},
      {"fill clamped to what is held", [](Image& i) { i.set_fill_amount(-3); }, false},
      {"fill of another value", [](Image& i) { i.set_fill_amount(0.5f); }, true},
      {"fill as a signed zero", [](Image& i) { i.set_fill_amount(-0.0f); }, true},
      {"fill as a NaN", [=](Image& i) { i.set_fill_amount(nan); }, true},
  };
  for (const GraphicWrite& w : graphic_writes) {
    SCOPED_TRACE(w.label);
    Ref<Counted> image = MakeRect("Image", {0, 0}, {40, 40})->game_object()->AddComponent<Counted>();
    image->set_color({1, 1, 1, 0});
    image->set_fill_amount(0);
    Step();
    const int builds = image->builds;
    w.write(*image);
    Step();
    EXPECT_EQ(image->builds, builds + (w.builds ? 1 : 0));
  }

  struct RectWrite {
    const char* label;
    std::function<void(RectTransform&)> write;
    bool walks;
  };
  // The parent holds the size (600, 0), the pivot and anchors in the middle.
  const RectWrite rect_writes[] = {
      {"size as held", [](RectTransform& r) { r.set_size_delta({600, 0}); }, false},
      {"size of another value", [](RectTransform& r) { r.set_size_delta({700, 0}); }, true},
      {"size with a signed zero", [](RectTransform& r) { r.set_size_delta({600, -0.0f}); }, true},
      {"size with a NaN", [=](RectTransform& r) { r.set_size_delta({nan, 0}); }, true},
      {"width with the current anchors as held", [](RectTransform& r) { r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600); }, false},
      {"pivot as held", [](RectTransform& r) { r.set_pivot({0.5f, 0.5f}); }, false},
      {"pivot of another value", [](RectTransform& r) { r.set_pivot({0, 0.5f}); }, true},
      {"anchors as held", [](RectTransform& r) { r.set_anchor_min({0.5f, 0.5f}); r.set_anchor_max({0.5f, 0.5f}); }, false},
      {"lower anchor of another value", [](RectTransform& r) { r.set_anchor_min({0, 0.5f}); }, true},
      {"upper anchor with a NaN", [=](RectTransform& r) { r.set_anchor_max({0.5f, nan}); }, true},
      {"offsets as held", [](RectTransform& r) { r.set_offset_min(r.offset_min()); r.set_offset_max(r.offset_max()); }, false},
      {"lower offset of another value", [](RectTransform& r) { r.set_offset_min(r.offset_min() + Vector2{-10, 0}); }, true},
      {"upper offset of another value", [](RectTransform& r) { r.set_offset_max(r.offset_max() + Vector2{10, 0}); }, true},
  };
  Ref<RectTransform> small = MakeRect("Small", {0, 0}, {400, 200});
  Ref<RectTransform> marker = MakeRect("Marker", {0, 0}, {50, 50}, small->transform());
  marker->set_anchor_min({1, 1});
  marker->set_anchor_max({1, 1});
  marker->set_anchored_position({-25, -25});
  ASSERT_FLOAT_EQ(marker->local_position().x, 175);
  for (const RectWrite& w : rect_writes) {
    SCOPED_TRACE(w.label);
    Ref<RectTransform> wide = MakeRect("Wide", {0, 0}, {600, 0});
    Step();
    Ref<RectTransform> copy = Object::Instantiate(marker, wide->transform());
    w.write(*wide);
    const float x = copy->local_position().x;
    EXPECT_EQ(x != 175, w.walks) << x;
    Step();
    wide->game_object()->SetActive(false);
  }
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

// The hit test keeps what it worked out for a rect (its chain's layout, its rect, its screen box)
// until something it rests on changes: each case changes one such thing after a first test, and
// the points on either side of the new edges must follow.
struct HitChange {
  const char* name;
  void (*change)(RectTransform& parent, RectTransform& box, RectTransform& other);
  std::vector<Vector2> now_in, now_out;
};

class HitTestAfterChange : public UiTest, public ::testing::WithParamInterface<HitChange> {};

TEST_P(HitTestAfterChange, FollowsTheChange) {
  const HitChange& c = GetParam();
  // The box sits 100 left of its parent's right edge: x 960..1160, y 490..590 on the screen.
  Ref<RectTransform> parent = MakeRect("Parent", {0, 0}, {400, 200});
  Ref<RectTransform> box = MakeRect("Box", {0, 0}, {200, 100}, parent);
  box->set_anchor_min({1, 0.5f});
  box->set_anchor_max({1, 0.5f});
  box->set_anchored_position({-100, 0});
  Ref<RectTransform> other = MakeRect("Other", {-400, 0}, {400, 200});
  auto inside = [&](Vector2 p) { return RectTransformUtility::RectangleContainsScreenPoint(box, p); };
  ASSERT_TRUE(inside({1000, 500}));
  ASSERT_FALSE(inside({959, 500}));
  for (Vector2 p : c.now_in) ASSERT_FALSE(inside(p)) << "before, at " << p.x << ", " << p.y;
  for (Vector2 p : c.now_out) ASSERT_TRUE(inside(p)) << "before, at " << p.x << ", " << p.y;
  c.change(*parent, *box, *other);
  for (Vector2 p : c.now_in) EXPECT_TRUE(inside(p)) << "after, at " << p.x << ", " << p.y;
  for (Vector2 p : c.now_out) EXPECT_FALSE(inside(p)) << "after, at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestAfterChange,
    ::testing::Values(
        // x 1260..1460
        HitChange{"parent_moved_through_the_transform",
                  [](RectTransform& p, RectTransform&, RectTransform&) { p.set_position(Vector3{1260, 540, 0}); },
                  {{1300, 500}},
                  {{1000, 500}}},
        HitChange{"parent_resized", [](RectTransform& p, RectTransform&, RectTransform&) { p.set_size_delta({1000, 200}); },
                  {{1300, 500}},
                  {{1000, 500}}},
        // x 760..1360
        HitChange{"box_resized", [](RectTransform&, RectTransform& b, RectTransform&) { b.set_size_delta({600, 100}); },
                  {{800, 500}, {1300, 500}},
                  {}},
        // Turned a quarter about z: x 1010..1110, y 440..640.
        HitChange{"box_turned_about_z",
                  [](RectTransform&, RectTransform& b, RectTransform&) {
                    b.set_local_rotation(Quaternion::Euler(Vector3{0, 0, 90}));
                  },
                  {{1060, 620}},
                  {{970, 540}, {1150, 540}}},
        // Tilted away: the point is taken along the rect's own z, so the rect takes in points far
        // above and below its untilted box.
        HitChange{"box_tilted",
                  [](RectTransform&, RectTransform& b, RectTransform&) {
                    b.set_local_rotation(Quaternion::Euler(Vector3{80, 0, 0}));
                  },
                  {{1000, 800}, {1000, 300}},
                  {}},
        // A collapsed axis maps every point onto the rect's centre line.
        HitChange{"box_collapsed_on_x",
                  [](RectTransform&, RectTransform& b, RectTransform&) { b.set_local_scale(Vector3{0, 1, 1}); },
                  {{1500, 540}, {100, 540}},
                  {}},
        // Half size about the parent's centre: x 960..1060, y 515..565.
        HitChange{"parent_scaled",
                  [](RectTransform& p, RectTransform&, RectTransform&) { p.set_local_scale(Vector3{0.5f, 0.5f, 1}); },
                  {},
                  {{1100, 540}, {1000, 500}}},
        // Under the other rect, 400 to the left: x 560..760.
        HitChange{"box_moved_to_another_parent",
                  [](RectTransform&, RectTransform& b, RectTransform& o) { b.SetParent(o.transform(), false); },
                  {{600, 500}},
                  {{1000, 500}}}),
    [](const ::testing::TestParamInfo<HitChange>& info) { return info.param.name; });

// A canvas under a plain transform that moves and turns (as the player's screens hang under the
// player): the hit test must agree with the rect test on the mapped point over the whole screen,
// before and after each change, and when asked twice (the second answer may come from what the
// first one kept).
TEST_F(RectTransformTest, HitTestAgreesWithTheMappedPointUnderAMovingHolder) {
  Ref<GameObject> holder = MakeObject("Holder");
  Ref<GameObject> screen = MakeObject("Screen", holder->transform());
  screen->AddComponent<Canvas>();
  Ref<RectTransform> panel = MakeRect("Panel", {100, 50}, {600, 400}, screen->transform());
  Ref<RectTransform> box = MakeRect("Box", {-50, 30}, {200, 100}, panel);
  auto agree = [&](const char* step) {
    int inside = 0;
    for (int pass = 0; pass < 2; ++pass)
      for (float x = 0; x <= 1920; x += 40)
        for (float y = 0; y <= 1080; y += 40) {
          Vector2 local;
          const Rect r = box->rect();
          const bool mapped = RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {x, y}, {}, local) &&
                              local.x >= r.x_min() && local.x <= r.x_max() && local.y >= r.y_min() && local.y <= r.y_max();
          ASSERT_EQ(RectTransformUtility::RectangleContainsScreenPoint(box, {x, y}), mapped)
              << step << ", pass " << pass << ", at " << x << ", " << y;
          inside += mapped ? 1 : 0;
        }
    EXPECT_GT(inside, 0) << step << ": the box should cover some of the grid";
  };
  agree("at rest");
  holder->transform()->set_position(Vector3{30, -20, 5});
  holder->transform()->set_rotation(Quaternion::Euler(Vector3{0, 30, 0}));
  agree("holder moved and turned about y");
  holder->transform()->set_rotation(Quaternion::Euler(Vector3{0, 0, 20}));
  agree("holder turned about z");
  panel->set_size_delta({800, 500});
  agree("panel resized");
  box->set_local_rotation(Quaternion::Euler(Vector3{0, 0, 45}));
  agree("box turned about z");
  box->set_anchored_position({300, -100});
  agree("box moved");
  box->set_local_rotation(Quaternion::Euler(Vector3{60, 0, 0}));
  agree("box tilted");
  box->set_local_rotation(Quaternion::identity());
  agree("box level again");
}

// The end-of-frame layout brings a rect in line with its anchored position when the frame left it
// out of line: a copy placed under a parent of another size, a rect whose plain parent became a
// rect; under a switched-off branch only once the branch is on again.
TEST_F(RectTransformTest, LayoutBringsRectsLeftOutOfLineIntoPlace) {
  // A 50x50 corner marker 25 in from its parent's top-right corner.
  auto corner_marker = [&](const std::string& name, Ref<Transform> parent) {
    Ref<RectTransform> m = MakeRect(name, {0, 0}, {50, 50}, parent);
    m->set_anchor_min({1, 1});
    m->set_anchor_max({1, 1});
    m->set_anchored_position({-25, -25});
    return m;
  };
  Ref<RectTransform> small = MakeRect("Small", {0, 0}, {400, 200});
  Ref<RectTransform> marker = corner_marker("Marker", small->transform());
  ASSERT_FLOAT_EQ(marker->local_position().x, 175);
  Ref<RectTransform> wide = MakeRect("Wide", {0, 0}, {600, 300});
  Ref<RectTransform> off = MakeRect("Off", {0, 0}, {800, 400});
  off->game_object()->SetActive(false);
  Step();
  Ref<RectTransform> in_wide = Object::Instantiate(marker, wide->transform());
  Ref<RectTransform> in_off = Object::Instantiate(marker, off->transform());
  EXPECT_FLOAT_EQ(in_wide->local_position().x, 175) << "a copy keeps the original's local place at first";
  Step();
  EXPECT_FLOAT_EQ(in_wide->local_position().x, 275);
  EXPECT_FLOAT_EQ(in_wide->local_position().y, 125);
  EXPECT_FLOAT_EQ(in_off->local_position().x, 175) << "a switched-off branch keeps its layout";
  off->game_object()->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(in_off->local_position().x, 375);
  EXPECT_FLOAT_EQ(in_off->local_position().y, 175);

  Ref<GameObject> plain = MakeObject("Plain", canvas_->transform());
  Ref<RectTransform> child = corner_marker("Child", plain->transform());
  Step();
  EXPECT_FLOAT_EQ(child->local_position().x, -25) << "no rect above: the anchors meet at the origin";
  plain->AddComponent<Image>();  // a 100x100 rect now
  Step();
  EXPECT_FLOAT_EQ(child->local_position().x, 50 - 25);
  EXPECT_FLOAT_EQ(child->local_position().y, 50 - 25);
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
