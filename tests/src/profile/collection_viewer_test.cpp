/*
 * Drives the collection viewer through its public calls and through simulated mouse and keyboard
 * input, then reads back its label, model and transform. The fixture builds a screen with one
 * entry that has a model and one that has none, and runs a frame before each test. ShowEntry and
 * ResetView act at once, while each input is followed by a Step before its effect is checked.
 */
#include <gtest/gtest.h>

#include "engine/testing/input_driver.h"
#include "src/profile/collection_book.h"
#include "src/profile/collection_viewer.h"
#include "tests/src/profile/meta_fixture.h"

namespace game::testing {
namespace {

class CollectionViewerTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    auto screen = engine::GameObject::Create("collection");
    holder = engine::GameObject::Create("holder")->transform();
    auto reference = engine::GameObject::Create("reference")->transform();
    // Holder and reference differ in z alone, so zooming along the line between them can be read
    // from the holder's z.
    reference->set_local_position({0, 0, -10});
    model = engine::GameObject::Create("model");
    // Hidden beforehand, so an active model proves that ShowEntry switched it on.
    model->SetActive(false);
    viewer = screen->AddComponent<CollectionViewer>();
    viewer->model_holder = holder;
    viewer->zoom_reference = reference;
    viewer->label_1 = engine::GameObject::Create("label")->AddComponent<engine::TextMeshProUGUI>();
    viewer->entries_a = {Collection_Glossary{"first", "second", "third", {}, model, 49},
                         Collection_Glossary{"locked", "", "", {}, {}, 50}};
    Step();
  }
  engine::Ref<engine::Transform> holder;
  engine::Ref<engine::GameObject> model;
  engine::Ref<CollectionViewer> viewer;
};

TEST_F(CollectionViewerTest, ShowingAnEntrySetsItsTextsAndModelAndResetHidesIt) {
  viewer->ShowEntry(viewer->entries_a, 99);  // no such record
  EXPECT_FALSE(viewer->shown_model());
  viewer->ShowEntry(viewer->entries_a, 49);
  EXPECT_EQ(viewer->label_1->text(), "first");
  EXPECT_TRUE(model->active_self());
  viewer->ResetView();
  EXPECT_FALSE(model->active_self());
  EXPECT_EQ(viewer->label_1->text(), CollectionViewer::kDefaultLabel);
}

TEST_F(CollectionViewerTest, DraggingTurnsTheModelAndUpsideDownInvertsThePitch) {
  viewer->ShowEntry(viewer->entries_a, 49);
  engine::testing::InputDriver::Press("<Mouse>/leftButton");
  Step();
  ASSERT_TRUE(viewer->dragging());
  engine::testing::InputDriver::MoveMouse({-180, 0});  // yaw is negated: +180
  Step();
  EXPECT_FLOAT_EQ(viewer->rotation_offset().y, 180.0f);
  engine::testing::InputDriver::MoveMouse({0, 10});  // upside down: pitch -10, wrapped
  Step();
  EXPECT_FLOAT_EQ(viewer->rotation_offset().x, 350.0f);

  engine::testing::InputDriver::Press("<Keyboard>/r");  // no reset while dragging
  Step();
  EXPECT_FLOAT_EQ(viewer->rotation_offset().y, 180.0f);
  // Key and button both go up and a frame passes, so the drag has ended before R is pressed
  // afresh.
  engine::testing::InputDriver::Release("<Keyboard>/r");
  engine::testing::InputDriver::Release("<Mouse>/leftButton");
  Step();
  EXPECT_FALSE(viewer->dragging());
  engine::testing::InputDriver::Press("<Keyboard>/r");
  Step();
  EXPECT_FLOAT_EQ(viewer->rotation_offset().y, 0.0f);
}

TEST_F(CollectionViewerTest, ZoomStopsAtItsLimitAlongTheReferenceLine) {
  viewer->ShowEntry(viewer->entries_a, 49);
  // Five notches ask for more than the range allows, so ending exactly on max_zoom shows the
  // clamp.
  for (int i = 0; i < 5; ++i) {
    engine::testing::InputDriver::Scroll({0, 120});
    Step();
  }
  EXPECT_FLOAT_EQ(viewer->zoom(), viewer->max_zoom);
  EXPECT_FLOAT_EQ(holder->local_position().z, viewer->max_zoom);
  // Pitch and yaw are brought into one turn, -30 + 360 = 330 and 365 - 360 = 5, while z passes
  // through as -5.
  EXPECT_EQ(CollectionViewer::WrapAngles({-30, 365, -5}).x, 330.0f);
  EXPECT_EQ(CollectionViewer::WrapAngles({-30, 365, -5}).y, 5.0f);
  EXPECT_EQ(CollectionViewer::WrapAngles({-30, 365, -5}).z, -5.0f);
}

}  // namespace
}  // namespace game::testing
