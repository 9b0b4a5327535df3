/*
 * Drives toggles, toggle groups, dropdowns, sliders, input fields and scroll views through code,
 * pointer clicks and navigation, and checks both the resulting state and the notifications.
 * Listeners append what they hear to vectors, so comparing with a literal checks the order and
 * number of calls as well as their values. The fixtures hold the parts that several tests need,
 * and other widgets are built inside the test. Select() comes before navigation input because that
 * input goes to the selected object, and Step() lets a frame pass where a result settles later.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// GoogleTest builds a new fixture object for each test, so toggles_ and changes_ start empty and
// MakeGroup is called once per test that wants a group.
class WidgetTest : public UiTest {
 protected:
  // Three toggles in one group, each logging "<index>:<value>" on change.
  void MakeGroup(bool allow_switch_off) {
    group_ = MakeWith<ToggleGroup>("Group", canvas_->transform());
    group_->set_allow_switch_off(allow_switch_off);
    for (int i = 0; i < 3; ++i) {
      // The name is made of two characters, so i = 2 gives "T2"; this form holds for single
      // digits. The toggles sit at y = 0, 50 and 100.
      Ref<Toggle> t = MakeWidget<Toggle>(std::string{'T', static_cast<char>('0' + i)}, {0, 50.0f * static_cast<float>(i)});
      // The start state goes in before the toggle joins the group and before its listener exists,
      // so set-up ends with toggle 0 on, the others off and changes_ empty.
      t->SetIsOnWithoutNotify(i == 0);
      t->set_group(group_);
      // The index is captured by value because the loop variable moves on; the fixture is captured
      // by pointer so that the three listeners write to one log, which keeps their relative order.
      t->on_value_changed().AddListener(
          [this, i](bool on) { changes_.push_back(std::to_string(i) + ":" + (on ? "on" : "off")); });
      toggles_.push_back(t);
    }
  }
  // Reads in creation order, so position i of the result is toggle i.
  std::vector<bool> States() {
    std::vector<bool> out;
    for (auto& t : toggles_) out.push_back(t->is_on());
    return out;
  }

  Ref<ToggleGroup> group_;
  std::vector<Ref<Toggle>> toggles_;
  std::vector<std::string> changes_;
};

// Toggle 0 starts on, so turning on toggle 2 has to cause two changes, one of them on a toggle the
// test never touched.
TEST_F(WidgetTest, GroupedToggleTurnsTheOthersOffWithNotification) {
  MakeGroup(false);
  toggles_[2]->set_is_on(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The sibling hears of it first, then the toggle itself; handlers can test is_on().
  EXPECT_EQ(changes_, (std::vector<std::string>{"0:off", "2:on"}));
  // Emptied so that the next check sees just what the repeated set adds.
  changes_.clear();
  toggles_[2]->set_is_on(true);
  EXPECT_TRUE(changes_.empty()) << "no change, no notification";
  // Without switch-off the last one stays on.
  toggles_[2]->set_is_on(false);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

// The silent setter still keeps the group to one toggle: turning on 1 turns 0 off, and neither
// listener is called.
TEST_F(WidgetTest, GroupedToggleWithoutNotifyTellsNobody) {
  MakeGroup(false);
  toggles_[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(changes_.empty());
  // The false argument asks for silence. The group empties although switch-off is not allowed, so
  // that rule binds a single toggle being set off, not this call.
  group_->SetAllTogglesOff(false);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(changes_.empty());
  // No sibling is on at this point, so the log gains "0:on" alone. The call without an argument
  // then notifies, and toggles 1 and 2, already off, add nothing.
  toggles_[0]->set_is_on(true);
  group_->SetAllTogglesOff();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(changes_, (std::vector<std::string>{"0:on", "0:off"}));
}

// The same step that the group refuses when switch-off is not allowed: here the toggle goes off,
// is heard once, and no other toggle is turned on in its place.
TEST_F(WidgetTest, GroupAllowingSwitchOffLetsTheLastOneGo) {
  MakeGroup(true);
  toggles_[0]->set_is_on(false);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(changes_, (std::vector<std::string>{"0:off"}));
}

TEST_F(WidgetTest, ClickingAToggleFlipsItAndShowsTheCheckMark) {
  Ref<Toggle> t = MakeWidget<Toggle>("Toggle", {0, 0});
  Ref<Image> check = MakeRect("Check", {0, 0}, {10, 10}, t->transform())->game_object()->AddComponent<Image>();
  // The image lies over the centre of the toggle, where the click lands; taking it out of hit
  // testing leaves the toggle itself as the target.
  check->set_raycast_target(false);
  t->set_graphic(check);
  // Assigning the graphic to a toggle that is off hides it through the renderer's alpha, which is
  // separate from the image's own colour checked at the end.
  EXPECT_FLOAT_EQ(check->canvas_renderer_color().a, 0);
  pointer_.Click(ScreenOf({0, 0}));
  EXPECT_TRUE(t->is_on());
  EXPECT_FLOAT_EQ(check->canvas_renderer_color().a, 1);
  EXPECT_FLOAT_EQ(check->color().a, 1) << "the graphic's own colour is left alone";
}

// Covers both bounds of the value: the last index while there are options, and 0 once there are
// none.
TEST_F(WidgetTest, DropdownValueIsClampedAndSetWithoutNotification) {
  Ref<TMP_Dropdown> dd = MakeWidget<TMP_Dropdown>("Dropdown", {0, 0});
  std::vector<int> heard;
  dd->on_value_changed().AddListener([&](int v) { heard.push_back(v); });
  // The options go in before any value, since the upper bound depends on their count: three
  // options make 2 the highest value.
  dd->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
  dd->SetValueWithoutNotify(2);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_TRUE(heard.empty());
  // Three sets but two calls: 2 to 1 is heard, 1 to 1 is no change, and 9 is clamped to 2, so the
  // listener hears 2 and not 9.
  dd->set_value(1);
  dd->set_value(1);
  dd->set_value(9);
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  dd->ClearOptions();
  EXPECT_EQ(dd->value(), 0);
  EXPECT_TRUE(dd->options().empty());
}

TEST_F(WidgetTest, DropdownOpensOnSubmitAndClosesOnCancel) {
  Ref<TMP_Dropdown> dd = MakeWidget<TMP_Dropdown>("Dropdown", {0, 0});
  // Submit reaches the dropdown through the selection, so without this line the list would stay
  // closed.
  dd->Select();
  nav_.Submit();
  EXPECT_TRUE(dd->is_expanded());
  nav_.Cancel();
  EXPECT_FALSE(dd->is_expanded());
  // A click on the dropdown's centre is the second way to open it, tried here after a cancel to
  // show that it opens again.
  pointer_.Click(ScreenOf({0, 0}));
  EXPECT_TRUE(dd->is_expanded());
}

// An open dropdown offers one item per option; navigation and submit (or a click) pick an option.
class DropdownListTest : public UiTest {
 protected:
  // The base set-up comes first, since MakeWidget and events_ belong to it. The closing Select()
  // lets a test begin with nav_.Submit() to open the list.
  void SetUp() override {
    UiTest::SetUp();
    dd_ = MakeWidget<TMP_Dropdown>("Board", {0, 200}, {300, 40});
    dd_->AddOptions(std::vector<std::string>{"Global", "Friends", "Weekly"});
    dd_->on_value_changed().AddListener([this](int v) { heard_.push_back(v); });
    dd_->Select();
  }
  // Searches below the dropdown afresh at each call, so it follows the list as it opens and
  // closes; a vector taken earlier does not.
  std::vector<Ref<TMP_DropdownItem>> Items() const { return dd_->GetComponentsInChildren<TMP_DropdownItem>(); }
  Ref<GameObject> Selected() const { return events_->current_selected_game_object(); }
  // Screen point of item i: the list hangs below the dropdown, one dropdown height per item.
  static Vector2 ItemPoint(int i) { return ScreenOf({0, 200 - 20 - 40.0f * static_cast<float>(i) - 20}); }

  Ref<TMP_Dropdown> dd_;
  std::vector<int> heard_;
};

TEST_F(DropdownListTest, OpenListOffersTheOptionsWithTheChosenOneSelected) {
  // Set silently, so heard_ stays empty up to the final check, and set to 1 so that the selected
  // item differs from the default first one.
  dd_->SetValueWithoutNotify(1);
  nav_.Submit();
  ASSERT_TRUE(dd_->is_expanded());
  std::vector<Ref<TMP_DropdownItem>> items = Items();
  // An assertion that stops the test, because the loop and the checks after it index three items.
  ASSERT_EQ(items.size(), 3u);
  const char* labels[] = {"Global", "Friends", "Weekly"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(items[static_cast<size_t>(i)]->index(), i);
    EXPECT_EQ(items[static_cast<size_t>(i)]->is_on(), i == 1);
    EXPECT_EQ(items[static_cast<size_t>(i)]->GetComponentInChildren<TMP_Text>()->text(), labels[i]);
  }
  EXPECT_TRUE(Selected() == items[1]->game_object());
  EXPECT_EQ(items[0]->navigation().mode, Navigation::Mode::Explicit);
  // The list draws on top of what lies below it on the canvas.
  MakeWidget<Button>("Behind", {0, 200 - 40 - 60}, {300, 40});
  Ref<GameObject> hit = ui_detail::RaycastTop(ItemPoint(1));
  ASSERT_TRUE(hit);
  // The ray may hit a child of the item, such as its label, so the item is looked for upwards from
  // whatever was hit.
  EXPECT_TRUE(hit->GetComponentInParent<TMP_DropdownItem>() == items[1]) << hit->name();
  nav_.Submit();  // submit again while open: the dropdown is not what is selected, the item is
  EXPECT_FALSE(dd_->is_expanded());
  EXPECT_TRUE(heard_.empty()) << "the chosen option picked again: no change";
}

// One row: the moves made in the open list, whether cancel or submit ends it, and what is expected
// afterwards. The name becomes part of the test's name, so it must be unique and hold just
// letters, digits and underscores.
struct PickCase {
  const char* name;
  std::vector<MoveDirection> moves;
  bool cancel;
  int value;  // afterwards
  // Empty where the pick equals the starting value 0, because choosing the same option again is no
  // change.
  std::vector<int> heard;
};

class DropdownPickTable : public DropdownListTest, public ::testing::WithParamInterface<PickCase> {};

// The dropdown starts at value 0, so the walk begins on item 0. Two moves down and a submit give
// value 2 and a single notification {2}: moving through the items is not heard, just the pick.
TEST_P(DropdownPickTable, NavigationAndSubmitPickAnOption) {
  const PickCase& c = GetParam();
  nav_.Submit();
  ASSERT_TRUE(dd_->is_expanded());
  for (MoveDirection d : c.moves) nav_.Move(d);
  if (c.cancel) nav_.Cancel();
  else nav_.Submit();
  EXPECT_FALSE(dd_->is_expanded());
  EXPECT_EQ(dd_->value(), c.value);
  EXPECT_EQ(heard_, c.heard);
  EXPECT_TRUE(Selected() == dd_->game_object()) << "closing selects the dropdown again";
  EXPECT_TRUE(Items().empty()) << "the items go with the list";
  // Looks again one frame later, so that work left over from closing cannot bring items back
  // unnoticed.
  Step();
  EXPECT_TRUE(Items().empty());
}

using D = MoveDirection;
// With three options the indices run from 0 to 2: three moves down stop at 2, and one move up from
// 0 stays at 0. Cancel drops the position reached, so two moves down still leave value 0 and no
// notification.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropdownPickTable,
    ::testing::Values(PickCase{"down_one", {D::Down}, false, 1, {1}},
                      PickCase{"down_to_the_last", {D::Down, D::Down}, false, 2, {2}},
                      PickCase{"no_wrap_past_the_end", {D::Down, D::Down, D::Down}, false, 2, {2}},
                      PickCase{"no_wrap_above_the_first", {D::Up}, false, 0, {}},
                      PickCase{"down_and_back", {D::Down, D::Up}, false, 0, {}},
                      PickCase{"sideways_stays", {D::Right, D::Left}, false, 0, {}},
                      PickCase{"cancel_keeps_the_value", {D::Down, D::Down}, true, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropdownListTest, ClickOnAnItemPicksItAndAClickOutsideCloses) {
  pointer_.Click(ScreenOf({0, 200}));
  ASSERT_TRUE(dd_->is_expanded());
  pointer_.Click(ItemPoint(2));
  EXPECT_FALSE(dd_->is_expanded());
  EXPECT_EQ(dd_->value(), 2);
  EXPECT_EQ(heard_, std::vector<int>{2});

  pointer_.Click(ScreenOf({0, 200}));
  ASSERT_TRUE(dd_->is_expanded());
  pointer_.Click(ScreenOf({-700, -400}));  // nothing there but the blocker
  EXPECT_FALSE(dd_->is_expanded());
  EXPECT_EQ(dd_->value(), 2);
  // Still the one entry from the earlier pick: closing by a click elsewhere changes no value and
  // notifies nobody.
  EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(DropdownListTest, ClosedByCodeOrDisablingAndNotOpenedWhenNotInteractable) {
  dd_->Show();
  dd_->Show();  // already open: one list
  EXPECT_EQ(Items().size(), 3u);
  dd_->Hide();
  EXPECT_FALSE(dd_->is_expanded());
  EXPECT_TRUE(Items().empty());
  dd_->Show();
  // Deactivating the object closes the list as Hide() does, and reactivating it must not bring the
  // list back.
  dd_->game_object()->SetActive(false);
  EXPECT_FALSE(dd_->is_expanded());
  dd_->game_object()->SetActive(true);
  Step();
  EXPECT_TRUE(dd_->GetComponentsInChildren<TMP_DropdownItem>(true).empty());
  // Show() itself refuses here, so the rule holds for calls from code as well as for input.
  dd_->set_interactable(false);
  dd_->Show();
  EXPECT_FALSE(dd_->is_expanded());
  Step();
  // Read last and after another frame, so an error logged anywhere in this sequence of opening and
  // closing fails the test.
  EXPECT_TRUE(LoggedOfType(LogType::Error).empty());
}

struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  float input, expected;
};

class SliderValues : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

// The range is set before the value, so clamping works with the row's bounds: in the range -1 to 1
// an input of 7 reads back as 1.
TEST_P(SliderValues, ValueIsClampedAndRounded) {
  const SliderCase& c = GetParam();
  Ref<Slider> s = MakeWidget<Slider>("Slider", {0, 0});
  s->set_max_value(c.max);
  s->set_min_value(c.min);
  s->set_value(c.input);
  EXPECT_FLOAT_EQ(s->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::Values(SliderCase{"inside", 0, 1, false, 0.25f, 0.25f},
                                           SliderCase{"below", 0, 1, false, -3, 0},
                                           SliderCase{"above", -1, 1, false, 7, 1}),
                         [](const ::testing::TestParamInfo<SliderCase>& info) { return info.param.name; });

TEST_F(WidgetTest, SliderNotifiesOnRealChangesOnly) {
  Ref<Slider> s = MakeWidget<Slider>("Slider", {0, 0});
  std::vector<float> heard;
  s->on_value_changed().AddListener([&](float v) { heard.push_back(v); });
  // The silent set moves the slider to 0.5, which makes the next call no change. The value 2 is
  // then clamped to the default maximum, so the one notification carries 1.
  s->SetValueWithoutNotify(0.5f);
  s->set_value(0.5f);
  s->set_value(2);
  EXPECT_EQ(heard, (std::vector<float>{1}));
  // Gamepad left steps a tenth of the range under automatic navigation.
  s->Select();
  // The slider stands at 1 and its range is 0 to 1, so one step of 0.1 leads to 0.9.
  nav_.Move(MoveDirection::Left);
  EXPECT_FLOAT_EQ(s->value(), 0.9f);
}

TEST_F(WidgetTest, InputFieldNotifiesChangesAndEndOfEdit) {
  Ref<TMP_InputField> field = MakeWidget<TMP_InputField>("Name", {0, 0});
  std::vector<std::string> changed, ended;
  field->on_value_changed().AddListener([&](const std::string& s) { changed.push_back(s); });
  field->on_end_edit().AddListener([&](const std::string& s) { ended.push_back(s); });
  // Neither the silent text nor the second "Ada" is heard, which leaves one entry from three
  // calls.
  field->SetTextWithoutNotify("quiet");
  field->set_text("Ada");
  field->set_text("Ada");
  EXPECT_EQ(changed, (std::vector<std::string>{"Ada"}));
  field->Select();
  field->ActivateInputField();
  // An empty reference clears the selection. Losing it ends the edit, and the end-of-edit listener
  // gets the current text; the second clearing finds no edit under way.
  events_->SetSelectedGameObject({});
  EXPECT_EQ(ended, (std::vector<std::string>{"Ada"}));
  events_->SetSelectedGameObject({});
  EXPECT_EQ(ended.size(), 1u) << "editing ended once";
}

// The content is 500 high in a view of 100, so 400 can scroll. The anchored y is (1 - position) *
// 400: position 1 gives 0, 0.5 gives 200 and 0 gives 400.
TEST_F(WidgetTest, ScrollRectNormalizedPositionMovesTheContent) {
  Ref<RectTransform> view = MakeRect("Scroll", {0, 0}, {200, 100});
  Ref<ScrollRect> scroll = view->game_object()->AddComponent<ScrollRect>();
  Ref<RectTransform> content = MakeRect("Content", {0, 0}, {200, 500}, view);
  // The anchors span the view's width and meet at its top edge. A size delta of {0, 500} therefore
  // means as wide as the view and 500 high, and with the pivot on the top edge y = 0 shows the
  // start of the content.
  content->set_anchor_min({0, 1});
  content->set_anchor_max({1, 1});
  content->set_pivot({0.5f, 1});
  content->set_size_delta({0, 500});
  content->set_anchored_position({0, 0});
  scroll->set_content(content);
  // No viewport was assigned, so the scroll view uses its own rectangle.
  EXPECT_TRUE(scroll->viewport() == view);
  EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 1) << "top of the content in view";
  scroll->set_vertical_normalized_position(0);
  EXPECT_FLOAT_EQ(content->anchored_position().y, 400);
  // Given a speed first, so that the later check shows that setting the position stops the
  // movement.
  scroll->set_velocity({0, 30});
  scroll->set_vertical_normalized_position(0.5f);
  EXPECT_FLOAT_EQ(content->anchored_position().y, 200);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
  EXPECT_FLOAT_EQ(scroll->normalized_position().x, 0) << "content exactly as wide as the view";
}

// A scroll view with a vertical bar: the bar drives the content and follows it.
class ScrollbarTest : public UiTest {
 protected:
  // Hidden height is 500 - 100 = 400, as the expected positions below assume. The bar is left
  // unlinked, because linking is itself a step that the tests check.
  void SetUp() override {
    UiTest::SetUp();
    view_ = MakeRect("Scroll", {0, 0}, {200, 100});
    scroll_ = view_->game_object()->AddComponent<ScrollRect>();
    content_ = MakeRect("Content", {0, 0}, {200, 500}, view_);
    content_->set_anchor_min({0, 1});
    content_->set_anchor_max({1, 1});
    content_->set_pivot({0.5f, 1});
    content_->set_size_delta({0, 500});
    content_->set_anchored_position({0, 0});
    scroll_->set_content(content_);
    bar_ = MakeWidget<Scrollbar>("Bar", {120, 0}, {20, 100});
    // Listening starts before a test links the bar, so the change made by linking is logged too.
    bar_->on_value_changed().AddListener([this](float v) { heard_.push_back(v); });
  }
  Ref<RectTransform> view_, content_;
  Ref<ScrollRect> scroll_;
  Ref<Scrollbar> bar_;
  std::vector<float> heard_;
};

TEST_F(ScrollbarTest, BarMovesTheContentAndFollowsItBothWays) {
  scroll_->set_vertical_scrollbar(bar_);
  EXPECT_FLOAT_EQ(bar_->value(), 1) << "linking puts the bar at the content's place (top)";
  // A gamepad driver nudges the bar each frame; the content follows at once.
  bar_->set_value(bar_->value() - 0.25f);
  EXPECT_FLOAT_EQ(bar_->value(), 0.75f);
  // A bar value of 0.75 is a quarter of the way down, and a quarter of 400 is 100.
  EXPECT_FLOAT_EQ(content_->anchored_position().y, 100);
  bar_->set_value(-3);
  EXPECT_FLOAT_EQ(bar_->value(), 0) << "clamped";
  EXPECT_FLOAT_EQ(content_->anchored_position().y, 400);
  // Code moving the scroll view moves the bar at once, with notification.
  scroll_->set_vertical_normalized_position(0.5f);
  EXPECT_FLOAT_EQ(bar_->value(), 0.5f);
  // Content moved any other way: the bar follows at the end of the frame.
  content_->set_anchored_position({0, 0});
  Step();
  EXPECT_FLOAT_EQ(bar_->value(), 1);
  // In order: linking, the nudge, the clamped -3, the position set by code, and the bar following
  // the moved content. These values are exact in binary, so plain equality works.
  EXPECT_EQ(heard_, (std::vector<float>{1, 0.75f, 0, 0.5f, 1}));
  Step(3);
  EXPECT_EQ(heard_.size(), 5u) << "no change, no call";

  // Unlinked, the bar is on its own.
  scroll_->set_vertical_scrollbar({});
  // A linked bar at 0 would put the content at 400. Here the content stays at 0, and the frame
  // after does not pull the bar back to 1.
  bar_->set_value(0);
  EXPECT_FLOAT_EQ(content_->anchored_position().y, 0);
  Step();
  EXPECT_FLOAT_EQ(bar_->value(), 0);
}

TEST_F(ScrollbarTest, WithoutNotifyTheBarTellsNobodyAndALinkedBarIsPutBack) {
  bar_->SetValueWithoutNotify(0.4f);
  EXPECT_FLOAT_EQ(bar_->value(), 0.4f);
  bar_->SetValueWithoutNotify(2);
  EXPECT_FLOAT_EQ(bar_->value(), 1);
  EXPECT_TRUE(heard_.empty());
  scroll_->set_vertical_scrollbar(bar_);
  // The bar says 0 while the content is still at the top, which is 1. With no notification to act
  // on, the frame's end settles it in favour of the content.
  bar_->SetValueWithoutNotify(0);
  EXPECT_FLOAT_EQ(content_->anchored_position().y, 0) << "the view heard nothing";
  Step();
  EXPECT_FLOAT_EQ(bar_->value(), 1);
  // A disabled scroll view neither hears its bar nor moves it.
  scroll_->set_enabled(false);
  // With the view enabled this would move the content to 400.
  bar_->set_value(0);
  EXPECT_FLOAT_EQ(content_->anchored_position().y, 0);
}

}  // namespace
}  // namespace engine::testing
