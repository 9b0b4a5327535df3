#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine::testing
