#include <gtest/gtest.h>

#include <string>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class LayoutTest : public UiTest {
 protected:
  // A 300x300 group at the canvas centre with `n` children of 50x20.
  template <class G>
  Ref<G> MakeGroup(int n) {
    Ref<RectTransform> rt = MakeRect("Group", {0, 0}, {300, 300});
    Ref<G> g = rt->game_object()->AddComponent<G>();
    for (int i = 0; i < n; ++i) children_.push_back(MakeRect(std::string{'C', static_cast<char>('0' + i)}, {0, 0}, {50, 20}, rt));
    return g;
  }
  // Top-left corner of a child relative to the group's top-left corner (y grows downwards).
  Vector2 TopLeft(int i) {
    Ref<RectTransform> c = children_[static_cast<size_t>(i)];
    Rect r = c->rect();
    Vector3 p = c->TransformPoint(Vector3{r.x_min(), r.y_max(), 0});
    return Vector2{p.x - (960 - 150), (540 + 150) - p.y};
  }
  std::vector<Ref<RectTransform>> children_;
};

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenFromTheTop) {
  Ref<VerticalLayoutGroup> g = MakeGroup<VerticalLayoutGroup>(3);
  g->set_padding(RectOffset{10, 0, 5, 0});
  g->set_spacing(4);
  children_[1]->set_pivot({0, 0});
  LayoutRebuilder::ForceRebuildLayoutImmediate(g->transform().As<RectTransform>());
  EXPECT_TRUE(TopLeft(0) == (Vector2{10, 5}));
  EXPECT_TRUE(TopLeft(1) == (Vector2{10, 29}));
  EXPECT_TRUE(TopLeft(2) == (Vector2{10, 53}));
  EXPECT_FLOAT_EQ(children_[1]->rect().width, 50) << "children keep their size";

  // Deactivating a child re-lays the group at the end of the frame.
  children_[0]->game_object()->SetActive(false);
  EXPECT_TRUE(TopLeft(1) == (Vector2{10, 29}));
  Step();
  EXPECT_TRUE(TopLeft(1) == (Vector2{10, 5}));
  EXPECT_TRUE(TopLeft(2) == (Vector2{10, 29}));
}

TEST_F(LayoutTest, HorizontalGroupRunsLeftToRight) {
  Ref<HorizontalLayoutGroup> g = MakeGroup<HorizontalLayoutGroup>(3);
  g->set_spacing(10);
  g->set_padding(RectOffset{2, 0, 3, 0});
  Step();
  EXPECT_TRUE(TopLeft(0) == (Vector2{2, 3}));
  EXPECT_TRUE(TopLeft(1) == (Vector2{62, 3}));
  EXPECT_TRUE(TopLeft(2) == (Vector2{122, 3}));
  // Sibling order decides.
  children_[2]->SetAsFirstSibling();
  Step();
  EXPECT_TRUE(TopLeft(2) == (Vector2{2, 3}));
  EXPECT_TRUE(TopLeft(0) == (Vector2{62, 3}));
}

TEST_F(LayoutTest, GridFillsRowsOfCells) {
  Ref<GridLayoutGroup> g = MakeGroup<GridLayoutGroup>(5);
  g->set_cell_size({80, 40});
  g->set_spacing({10, 5});
  g->set_padding(RectOffset{20, 20, 0, 0});
  LayoutRebuilder::ForceRebuildLayoutImmediate(g->transform().As<RectTransform>());
  // 260 inner width holds 2 columns of 80 + 10 (a third needs 260 + 10).
  EXPECT_TRUE(TopLeft(0) == (Vector2{20, 0}));
  EXPECT_TRUE(TopLeft(1) == (Vector2{110, 0}));
  EXPECT_TRUE(TopLeft(2) == (Vector2{200, 0}));
  EXPECT_TRUE(TopLeft(3) == (Vector2{20, 45}));
  EXPECT_TRUE(TopLeft(4) == (Vector2{110, 45}));
  EXPECT_FLOAT_EQ(children_[4]->rect().width, 80);
  EXPECT_FLOAT_EQ(children_[4]->rect().height, 40);
}

TEST_F(LayoutTest, ManualMovesStickUntilSomethingChanges) {
  Ref<VerticalLayoutGroup> g = MakeGroup<VerticalLayoutGroup>(2);
  Step();
  children_[0]->set_anchored_position({100, -100});
  Step();
  EXPECT_TRUE(children_[0]->anchored_position() == (Vector2{100, -100}));
  children_[1]->set_size_delta({50, 30});
  Step();
  EXPECT_TRUE(TopLeft(0) == (Vector2{0, 0}));
  (void)g;
}

// A content-size fitter on a group's object sizes it to its active children.
struct FitCase {
  const char* name;
  int kind;  // 0 vertical, 1 horizontal, 2 grid (cells 80 x 40, spacing 10 x 5)
  int children, hidden;  // children of 50 x 20; the last `hidden` of them inactive
  RectOffset padding;
  float spacing;
  ContentSizeFitter::FitMode horizontal, vertical;
  Vector2 expected;  // the group's size after the layout pass (300 x 300 where not fitted)
};

class FitTable : public LayoutTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitTable, GroupTakesThePreferredSizeOfItsChildren) {
  const FitCase& c = GetParam();
  Ref<LayoutGroup> g;
  if (c.kind == 0) g = MakeGroup<VerticalLayoutGroup>(c.children);
  if (c.kind == 1) g = MakeGroup<HorizontalLayoutGroup>(c.children);
  if (c.kind == 2) {
    Ref<GridLayoutGroup> grid = MakeGroup<GridLayoutGroup>(c.children);
    grid->set_cell_size({80, 40});
    grid->set_spacing({10, 5});
    g = grid;
  }
  if (auto hv = g.As<HorizontalOrVerticalLayoutGroup>()) hv->set_spacing(c.spacing);
  g->set_padding(c.padding);
  for (int i = 0; i < c.hidden; ++i) children_[children_.size() - 1 - static_cast<size_t>(i)]->game_object()->SetActive(false);
  Ref<ContentSizeFitter> fitter = g->game_object()->AddComponent<ContentSizeFitter>();
  fitter->set_horizontal_fit(c.horizontal);
  fitter->set_vertical_fit(c.vertical);
  Step();
  Ref<RectTransform> rt = g->transform().As<RectTransform>();
  EXPECT_FLOAT_EQ(rt->rect().width, c.expected.x);
  EXPECT_FLOAT_EQ(rt->rect().height, c.expected.y);
  EXPECT_FLOAT_EQ(rt->size_delta().x, c.expected.x) << "point anchors: the size is the size delta";
  if (c.children > c.hidden) {
    // The first child sits at the padding from the fitted rect's top-left corner.
    const Rect gr = rt->rect();
    const Vector3 corner = rt->TransformPoint(Vector3{gr.x_min(), gr.y_max(), 0});
    const Rect cr = children_[0]->rect();
    const Vector3 first = children_[0]->TransformPoint(Vector3{cr.x_min(), cr.y_max(), 0});
    EXPECT_FLOAT_EQ(first.x - corner.x, static_cast<float>(c.padding.left));
    EXPECT_FLOAT_EQ(corner.y - first.y, static_cast<float>(c.padding.top));
  }
}

using Fit = ContentSizeFitter::FitMode;
INSTANTIATE_TEST_SUITE_P(
    Cases, FitTable,
    ::testing::Values(
        FitCase{"vertical_height", 0, 3, 0, RectOffset{0, 0, 5, 5}, 4, Fit::Unconstrained, Fit::PreferredSize, {300, 78}},
        FitCase{"vertical_both", 0, 3, 0, RectOffset{10, 6, 0, 0}, 4, Fit::PreferredSize, Fit::PreferredSize, {66, 68}},
        FitCase{"vertical_min_is_preferred", 0, 2, 0, RectOffset{}, 0, Fit::Unconstrained, Fit::MinSize, {300, 40}},
        FitCase{"inactive_children_left_out", 0, 4, 2, RectOffset{}, 10, Fit::Unconstrained, Fit::PreferredSize, {300, 50}},
        FitCase{"empty_group_is_its_padding", 0, 0, 0, RectOffset{0, 0, 7, 3}, 10, Fit::Unconstrained, Fit::PreferredSize, {300, 10}},
        FitCase{"horizontal_width", 1, 3, 0, RectOffset{2, 2, 0, 0}, 10, Fit::PreferredSize, Fit::PreferredSize, {174, 20}},
        // 300 wide holds three 80 + 10 cells: five cells make two rows.
        FitCase{"grid_rows_from_width", 2, 5, 0, RectOffset{}, 0, Fit::Unconstrained, Fit::PreferredSize, {300, 85}},
        // ceil(sqrt(5)) = 3 columns wide, then rows for that width.
        FitCase{"grid_both", 2, 5, 0, RectOffset{}, 0, Fit::PreferredSize, Fit::PreferredSize, {260, 85}}),
    [](const auto& info) { return std::string(info.param.name); });

// A tooltip box: a vertical group with padding around a text that fits itself; the box's size follows
// its text at the end of the frame in which the text changed, and at once on a forced rebuild.
TEST_F(LayoutTest, TooltipBoxFollowsItsTextThroughNestedFitters) {
  Ref<RectTransform> box = MakeRect("Tooltip", {0, 0}, {10, 10});
  Ref<VerticalLayoutGroup> group = box->game_object()->AddComponent<VerticalLayoutGroup>();
  group->set_padding(RectOffset{8, 8, 4, 4});
  Ref<ContentSizeFitter> box_fit = box->game_object()->AddComponent<ContentSizeFitter>();
  box_fit->set_horizontal_fit(ContentSizeFitter::FitMode::PreferredSize);
  box_fit->set_vertical_fit(ContentSizeFitter::FitMode::PreferredSize);
  Ref<RectTransform> label = MakeRect("Label", {0, 0}, {10, 10}, box);
  Ref<TextMeshProUGUI> text = label->game_object()->AddComponent<TextMeshProUGUI>();
  text->set_font_size(20);
  Ref<ContentSizeFitter> text_fit = label->game_object()->AddComponent<ContentSizeFitter>();
  text_fit->set_horizontal_fit(ContentSizeFitter::FitMode::PreferredSize);
  text_fit->set_vertical_fit(ContentSizeFitter::FitMode::PreferredSize);

  text->set_text("Damage +10%");  // 11 code points: 110 x 24
  Step();
  EXPECT_FLOAT_EQ(label->rect().width, 110);
  EXPECT_FLOAT_EQ(label->rect().height, 24);
  EXPECT_TRUE(box->size_delta() == (Vector2{126, 32}));

  text->set_text("Two\nlines");
  LayoutRebuilder::ForceRebuildLayoutImmediate(box);
  EXPECT_TRUE(box->size_delta() == (Vector2{16 + 50, 8 + 48}));
  // Min size of a text is nothing; an unconstrained axis keeps what it has.
  text_fit->set_horizontal_fit(ContentSizeFitter::FitMode::Unconstrained);
  text_fit->set_vertical_fit(ContentSizeFitter::FitMode::MinSize);
  Step();
  EXPECT_FLOAT_EQ(label->rect().width, 50);
  EXPECT_FLOAT_EQ(label->rect().height, 0);
}

// A list's content sized by its rows gives the scroll view a true extent to scroll through.
TEST_F(LayoutTest, FittedListContentScrollsOverItsRows) {
  Ref<RectTransform> view = MakeRect("Scroll", {0, 0}, {200, 100});
  Ref<ScrollRect> scroll = view->game_object()->AddComponent<ScrollRect>();
  Ref<RectTransform> content = MakeRect("Content", {0, 0}, {200, 0}, view);
  content->set_anchor_min({0, 1});
  content->set_anchor_max({1, 1});
  content->set_pivot({0.5f, 1});
  content->set_size_delta({0, 0});
  content->set_anchored_position({0, 0});
  content->game_object()->AddComponent<VerticalLayoutGroup>();
  content->game_object()->AddComponent<ContentSizeFitter>()->set_vertical_fit(ContentSizeFitter::FitMode::PreferredSize);
  scroll->set_content(content);
  for (int i = 0; i < 10; ++i) MakeRect("Row" + std::to_string(i), {0, 0}, {200, 50}, content);
  Step();
  EXPECT_FLOAT_EQ(content->rect().height, 500);
  EXPECT_FLOAT_EQ(content->rect().width, 200) << "stretched across, the width stays the view's";
  scroll->set_vertical_normalized_position(0);
  EXPECT_FLOAT_EQ(content->anchored_position().y, 400);
  // A row more grows the content at the end of the frame.
  MakeRect("Row10", {0, 0}, {200, 50}, content);
  Step();
  EXPECT_FLOAT_EQ(content->rect().height, 550);
}

}  // namespace
}  // namespace engine::testing
