// The small menu and scene components: the snapping slider and its label, the text slideshow, the
// rebinding rows' back-key guard, the collection formatter, the map sample and the scroll list view.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/testing/json_fixture.h"
#include "engine/ui/ui.h"
#include "src/hud/game_hud.h"
#include "src/menus/collection_text.h"
#include "src/menus/main_menu.h"
#include "src/menus/map_sample.h"
#include "src/menus/rebind_row.h"
#include "src/menus/slider_snap.h"
#include "src/menus/slider_value_label.h"
#include "src/menus/text_slideshow.h"
#include "src/player/player_controller.h"
#include "src/player/scroll_list_view.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {
namespace {

using SceneWidgetTest = GameStateTest;

// Each case writes the slider, snaps it by hand and reads the result back from the same slider,
// since Snap stores the chosen step there. A value beyond the last step falls back to it, so 170
// gives 100, and -5 ends on the lowest step, 0.
TEST_F(SceneWidgetTest, TheSliderSnapsItsTruncatedValueToTheNearestStep) {
  auto slider = MakeWith<engine::Slider>("slider");
  // The range has to reach past the last step, 100, or the 170 case could not be told from a
  // slider clamped to its maximum.
  slider->set_max_value(200);
  auto snap = MakeWith<SliderSnap>("snap");
  snap->slider = slider;
  snap->steps = {0, 2, 3, 10, 20, 40, 100};
  struct Case {
    float value, snapped;
  };
  // 2.9 compares as 2; 15 lies as far from 10 as from 20 and takes the earlier step.
  for (const Case& c : {Case{2.9f, 2}, Case{3.2f, 3}, Case{15, 10}, Case{16, 20}, Case{170, 100}, Case{-5, 0}}) {
    slider->set_value(c.value);
    snap->Snap();
    EXPECT_FLOAT_EQ(slider->value(), c.snapped) << c.value;
  }
}

// The text carries no padding zeros: 0.25 reads "0.25" and a whole 1 reads "1", not "1.00".
TEST_F(SceneWidgetTest, TheValueLabelShowsTheSlidersValue) {
  auto slider = MakeWith<engine::Slider>("slider");
  auto label_object = MakeObject("label");
  auto text = label_object->AddComponent<engine::TextMeshProUGUI>();
  auto label = label_object->AddComponent<SliderValueLabel>();
  label->slider = slider;
  Step();
  slider->set_value(0.25f);
  label->Refresh();
  EXPECT_EQ(text->text(), "0.25");
  slider->set_value(1);
  label->Refresh();
  EXPECT_EQ(text->text(), "1");
}

TEST_F(SceneWidgetTest, TheSlideshowStepsOnScaledTimeAndEndsInItsScene) {
  auto show_object = MakeObject("slideshow");
  auto text = show_object->AddComponent<engine::TextMeshProUGUI>();
  auto show = show_object->AddComponent<TextSlideshow>();
  show->lines = {"one", "two"};
  // At 60 steps a second this interval is 30 steps, which the step counts below are chosen around.
  show->interval = 0.5f;
  Step();
  EXPECT_EQ(text->text(), "one");
  engine::Time::set_time_scale(0);
  // A full second of real time is two intervals, so a show that ran on unscaled time would have
  // left the first line by now.
  Step(60);
  EXPECT_EQ(text->text(), "one");  // a time scale of 0 holds the line
  engine::Time::set_time_scale(1);
  // 31 steps are about 0.52 s, past one interval but short of two, so exactly one advance is due.
  Step(31);
  EXPECT_EQ(text->text(), "two");
  EXPECT_EQ(show->index, 1);
  show->Next();  // on the last line: the end scene loads
  // The active scene is compared only after another step, which gives the requested load a frame
  // to take effect.
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), TextSlideshow::kEndScene);
}

// A rebinding row's routines; the main menu and the run's HUD are both present.
class RebindRowTest : public GameStateTest {
 protected:
  // The row is handed neither the menu nor the HUD. Both are published through GameState, the HUD
  // by way of the player, and must be in place before a rebind starts.
  void SetUp() override {
    GameStateTest::SetUp();
    menu = MakeWith<MainMenu>("menu");
    GameState::main_menu = menu;
    player = MakeWith<PlayerController>("player");
    hud = MakeWith<GameHud>("hud");
    player->hud = hud;
    GameState::player = player;
    row = MakeWith<RebindRow>("row");
    row->overlay = MakeObject("overlay");
    // Starts hidden, so that an active overlay later can only come from the row.
    row->overlay->SetActive(false);
  }
  // GameState outlives the test, so both references are cleared before the base teardown and the
  // next test cannot find these objects.
  void TearDown() override {
    GameState::player = {};
    GameState::main_menu = {};
    GameStateTest::TearDown();
  }
  engine::Ref<MainMenu> menu;
  engine::Ref<PlayerController> player;
  engine::Ref<GameHud> hud;
  engine::Ref<RebindRow> row;
};

// Half a second is 30 steps. After 28 both flags must still hold, and after 28 + 3 = 31, about
// 0.52 s, both must be released. The overlay does not wait and closes as soon as the rebind ends.
TEST_F(RebindRowTest, BackKeysStayHeldOffForHalfARealSecondAfterTheRebindEvenWhilePaused) {
  row->OnRebindStarted();
  EXPECT_TRUE(row->overlay->active_self());
  EXPECT_TRUE(menu->settings_back_blocked);
  EXPECT_TRUE(hud->rebinding_active);
  // Stopped before the rebind ends, so a wait counted in scaled time would never finish and the
  // flags would stay set.
  engine::Time::set_time_scale(0);
  row->OnRebindEnded();
  EXPECT_FALSE(row->overlay->active_self());
  Step(28);  // 0.47 s of real time
  EXPECT_TRUE(menu->settings_back_blocked);
  EXPECT_TRUE(hud->rebinding_active);
  Step(3);
  EXPECT_FALSE(menu->settings_back_blocked);
  EXPECT_FALSE(hud->rebinding_active);
}

TEST_F(RebindRowTest, ARowWithoutAnOverlayWritesNeitherFlag) {
  row->overlay = {};
  row->OnRebindStarted();
  // Long enough that a flag written by a delayed routine, not just one written at once, would
  // show.
  Step(40);
  EXPECT_FALSE(menu->settings_back_blocked);
  EXPECT_FALSE(hud->rebinding_active);
}

// Null is told apart from empty: a null pointer gives "null", a collection with no items gives
// "[]". Strings are joined without quotes.
TEST(CollectionTextTest, JoinsTheItemsBetweenBracketsOrNamesAMissingCollection) {
  const std::vector<int>* none = nullptr;
  EXPECT_EQ(CollectionText::Format(none), "null");
  EXPECT_EQ(CollectionText::Format(std::vector<int>{}), "[]");
  EXPECT_EQ(CollectionText::Format(std::vector<int>{1, 2, 3}), "[1, 2, 3]");
  EXPECT_EQ(CollectionText::Format(std::vector<std::string>{"a", "b"}), "[a, b]");
  EXPECT_EQ(CollectionText::Format(std::vector<float>{0.5f, 2}), "[0.5, 2]");
}

TEST_F(SceneWidgetTest, TheMapSampleFillsBothMapsAndTakesAnyStringDictionary) {
  auto sample = MakeWith<MapSample>("sample");
  // A pair left from before shows that Populate clears the map first: the count is 3 afterwards,
  // not 4.
  sample->string_map.Add("old", "pair");
  sample->Populate();
  EXPECT_EQ(sample->string_entries().Count(), 3);
  EXPECT_FALSE(sample->string_map.ContainsKey("old"));
  const std::vector<engine::Ref<engine::Object>> keys = sample->color_map.Keys();
  // An assertion rather than an expectation, because the lines below index both keys.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], engine::Ref<engine::Object>(sample->game_object()));
  EXPECT_EQ(keys[1], engine::Ref<engine::Object>(sample));
  EXPECT_EQ(sample->color_map.GetItem(keys[0]), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(sample->color_map.GetItem(keys[1]), (engine::Color{1, 0, 0, 1}));
  // Assigning replaces the contents, so the three populated entries give way to the single one
  // from a std::map.
  sample->set_string_entries(std::map<std::string, std::string>{{"x", "1"}});
  EXPECT_EQ(sample->string_entries().Count(), 1);
  EXPECT_EQ(sample->string_map.GetItem("x"), "1");
}

// The view is 100 tall and the content 500, which leaves 400 to scroll. With the content anchored
// and pivoted at its top, its y is (1 - position) * 400: position 0 gives 400 and position 1 gives
// 0.
TEST_F(SceneWidgetTest, TheScrollListJumpsToTheTopOfATallList) {
  auto canvas = MakeObject("canvas");
  canvas->AddComponent<engine::Canvas>();
  auto view_object = engine::testing::LoadObject(R"({"name": "list", "components": [
      {"type": "RectTransform", "fields": {"size_delta": [200, 100]}},
      {"type": "ScrollListView", "fields": {"content": {"object": "list/content"}}}],
      "children": [{"name": "content", "components": [
        {"type": "RectTransform", "fields": {"anchor_min": [0, 1], "anchor_max": [1, 1], "pivot": [0.5, 1],
                                             "size_delta": [0, 500]}}]}]})");
  // Passing false keeps the local layout from the JSON instead of preserving the world position
  // under the new parent.
  view_object->transform()->SetParent(canvas->transform(), false);
  auto list = view_object->GetComponent<ScrollListView>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(list->content());
  // The first argument is the position and the second the axis, 1 being vertical.
  list->SetNormalizedPosition(0, 1);  // the list's end in view
  EXPECT_FLOAT_EQ(list->content()->anchored_position().y, 400);
  list->SetNormalizedPosition(1, 1);
  EXPECT_FLOAT_EQ(list->content()->anchored_position().y, 0);  // the first entries in view
  EXPECT_FLOAT_EQ(list->vertical_normalized_position(), 1);
}

}  // namespace
}  // namespace game::testing
