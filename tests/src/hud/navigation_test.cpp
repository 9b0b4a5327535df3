// Scroll lists that keep the selection in view, navigation that skips hidden targets, and the
// click, hover and refusal sounds of buttons.
#include <gtest/gtest.h>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "src/core/sound_player.h"
#include "src/hud/menu_list_navigator.h"
#include "src/hud/selectable_navigation.h"
#include "src/hud/ui_button_sounds.h"
#include "src/hud/ui_selection_helper.h"
#include "src/scene/player_input_state.h"
#include "tests/src/hud/hud_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector2;

// Builds small UI trees on the test canvas, drives the navigation and sound components on them,
// and reads back scroll positions, navigation links and the audio log. The list tests share one
// builder, which creates the rows before the navigator collects them; a test then places the row
// it needs. Easing and the replacement of hidden targets take effect over frames, so those tests
// call Step, while the sound handlers answer within the call. The sound tests register named clips
// first and then count plays by clip name.
class ListTest : public testing::HudTest {
 protected:
  // A vertical list: a viewport of 400 x `viewport_height` around content of 300 x `content_height`.
  Ref<MenuListNavigator> List(float content_height, float viewport_height = 400, int rows = 3) {
    auto view = UiObject("view");
    Rect(view)->set_size_delta({400, viewport_height});
    auto scroll = view->AddComponent<engine::ScrollRect>();
    auto content = UiObject("content", view->transform());
    Rect(content)->set_size_delta({300, content_height});
    scroll->set_content(Rect(content));
    for (int i = 0; i < rows; ++i) {
      auto row = UiObject("row" + std::to_string(i), content->transform());
      row->AddComponent<engine::Image>();
      row->AddComponent<engine::Button>();
    }
    // The navigator goes on the object that already carries the ScrollRect: nothing here assigns
    // nav->scrollRect, yet Row reads it.
    auto nav = view->AddComponent<MenuListNavigator>();
    nav->vertical = true;
    nav->RebuildSelectableList();
    return nav;
  }
  // Relies on the rows being the only children of the content, in creation order, so that child i
  // is row i.
  Ref<engine::GameObject> Row(const Ref<MenuListNavigator>& nav, int i) {
    return nav->scrollRect->content()->GetChild(i)->game_object();
  }
};

// row_y is negative downwards from the top of the content. The wanted position runs the other way:
// 1 is the start of the list and 0 its end.
struct PositionCase {
  float content, viewport, row_y, want;
};
class ListPositions : public ListTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ListPositions, AnItemsViewPositionComesFromItsRow) {
  const PositionCase c = GetParam();
  auto nav = List(c.content, c.viewport);
  Rect(Row(nav, 1))->set_anchored_position({0, c.row_y});
  EXPECT_NEAR(nav->NormalizedPositionOf(Row(nav, 1)).y, c.want, 1e-3);
  EXPECT_EQ(nav->NormalizedPositionOf(Row(nav, 1)).x, 0.0f) << "not horizontal";
}
// The first case agrees with centring the row: 600 down less half the viewport is 400, out of 1000
// - 400 = 600 scrollable units, so 1 - 400 / 600 = 0.333. The same sum gives -0.333 for the row at
// -1000 and 1.333 for the row at 0, which are held at 0 and 1. In the last two cases the content
// is no taller than the viewport, so there is no range to divide by and the answer is 0.
INSTANTIATE_TEST_SUITE_P(Navigation, ListPositions,
                         ::testing::Values(PositionCase{1000, 400, -600, 0.333f}, PositionCase{1000, 400, -1000, 0.0f},
                                           PositionCase{1000, 400, 0, 1.0f}, PositionCase{300, 400, -100, 0.0f},
                                           PositionCase{400, 400, -100, 0.0f}));

TEST_F(ListTest, ScrollingToAnItemOutsideTheListOnlyResetsTheTarget) {
  auto nav = List(1000);
  auto stranger = UiObject("stranger");
  stranger->AddComponent<engine::Button>();
  // View and target both start away from 1, so the 1.0 expected below can only come from the call.
  nav->scrollRect->set_normalized_position({0, 0});
  nav->targetPosition = {0.2f, 0.2f};
  nav->ScrollToItem(false, stranger, false, true);
  EXPECT_FLOAT_EQ(nav->targetPosition.y, 1.0f);
  EXPECT_FLOAT_EQ(nav->scrollRect->normalized_position().y, 1.0f) << "reset to start, as asked";
  EXPECT_FALSE(nav->smoothScrolling);
}

TEST_F(ListTest, AnEasedJumpEndsExactlyOnItsTargetAndOnlyGamepadUsersFollow) {
  auto nav = List(1000);
  Rect(Row(nav, 2))->set_anchored_position({0, -600});
  nav->ScrollToItem(false, Row(nav, 2), false, true);
  EXPECT_TRUE(nav->smoothScrolling);
  // The ease needs frames to run. Its end is checked against the 1/3 that a row 600 down gives in
  // this 1000 x 400 list.
  Step(70);
  EXPECT_FALSE(nav->smoothScrolling);
  EXPECT_NEAR(nav->scrollRect->normalized_position().y, 1.0f / 3.0f, 1e-3);

  // A pointer user's view stays where it is; a gamepad user's follows the target.
  nav->targetPosition = {0, 0};
  // The player has no input state at this point, which counts as pointer use, so the changed
  // target must not move the view.
  Step(10);
  EXPECT_NEAR(nav->scrollRect->normalized_position().y, 1.0f / 3.0f, 1e-3);
  UseGamepadScheme();
  Step(10);
  EXPECT_LT(nav->scrollRect->normalized_position().y, 0.1f);
}

TEST_F(ListTest, AHiddenNavigationTargetIsReplacedByTheFirstActiveCandidate) {
  auto self = UiObject("self")->AddComponent<engine::Button>();
  auto below = UiObject("below")->AddComponent<engine::Button>();
  auto spare_a = UiObject("spare_a")->AddComponent<engine::Button>();
  auto spare_b = UiObject("spare_b")->AddComponent<engine::Button>();
  engine::Navigation nav;
  nav.mode = engine::Navigation::Mode::Explicit;
  nav.select_on_down = below;
  self->set_navigation(nav);
  auto rebuild = self->game_object()->AddComponent<SelectableNavigation>();
  rebuild->target = self;
  rebuild->downCandidates = {spare_a, spare_b};
  rebuild->Rebuild();
  EXPECT_EQ(self->navigation().select_on_down, spare_a) << "the candidates replace a target that exists";
  spare_a->game_object()->SetActive(false);
  Step();
  EXPECT_EQ(self->navigation().select_on_down, spare_b) << "the hidden one is replaced in the next frame";
  spare_b->game_object()->SetActive(false);
  // With both candidates hidden, the second argument is returned as the fallback.
  EXPECT_EQ(SelectableNavigation::FirstActive({spare_a, spare_b}, below), below);
}

class SoundTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The log is shared by the whole test program, so plays from earlier tests would otherwise be
    // counted.
    engine::testing::AudioLog::Clear();
    sounds = MakeWith<SoundPlayer>("sounds");
    for (const char* name : {kUiClickSound, kUiHoverSound, kUiRefusedSound}) {
      FAudioSettings s;
      auto clip = engine::detail::NewObject<engine::AudioClip>();
      clip->length_ = 1.0f;
      clip->set_name(name);
      s.clips.push_back(clip);
      // The tests run no frames between presses, so a repeated sound starts while its one-second
      // clip is still playing; overlap has to be allowed for both plays to reach the log.
      s.allow_overlap = true;
      sounds->sounds.SetItem(name, s);
    }
  }
  static int Played(const char* name) {
    int n = 0;
    for (const auto& call : engine::testing::AudioLog::Of(engine::testing::AudioCall::Kind::Play)) {
      n += call.clip_name == name ? 1 : 0;
    }
    return n;
  }
  Ref<SoundPlayer> sounds;
};

TEST_F(SoundTest, ARefusedPressSoundsAndADisabledButtonIsSilentOnHover) {
  auto button = UiObject("button")->AddComponent<engine::Button>();
  auto rules = button->game_object()->AddComponent<UIButtonSounds>();
  rules->button = button;
  // The handlers are called directly with empty events, so each count below belongs to exactly one
  // component.
  engine::PointerEventData pointer{};
  engine::BaseEventData base{};
  rules->OnPointerEnter(pointer);
  rules->OnPointerClick(pointer);
  EXPECT_EQ(Played(kUiHoverSound), 1);
  EXPECT_EQ(Played(kUiClickSound), 1);
  button->set_interactable(false);
  rules->OnPointerEnter(pointer);
  rules->OnSelect(base);
  rules->OnSubmit(base);
  EXPECT_EQ(Played(kUiHoverSound), 1) << "no hover sound on a disabled button";
  EXPECT_EQ(Played(kUiRefusedSound), 1);
  rules->refusedWhenDisabled = false;
  rules->OnPointerClick(pointer);
  EXPECT_EQ(Played(kUiRefusedSound), 1) << "silent when refusals are off";
  // refusedWhenDisabled is still off and the button is enabled again, so this refusal comes from
  // alwaysRefused alone.
  rules->alwaysRefused = true;
  button->set_interactable(true);
  rules->OnPointerClick(pointer);
  EXPECT_EQ(Played(kUiRefusedSound), 2);

  auto plain = button->game_object()->AddComponent<UISoundPlayer>();
  plain->button = button;
  button->set_interactable(false);
  // The plain player stays silent on a disabled button, which is why the click count at the end is
  // still 1, while DisabledClickSound plays just then and brings the refusals to 3.
  plain->OnPointerClick(pointer);
  auto disabled = button->game_object()->AddComponent<DisabledClickSound>();
  disabled->button = button;
  disabled->sound = kUiRefusedSound;
  disabled->OnPointerClick(pointer);
  EXPECT_EQ(Played(kUiClickSound), 1);
  EXPECT_EQ(Played(kUiRefusedSound), 3);
}

TEST_F(SoundTest, TheSelectionHelperRemembersWhatItSelected) {
  auto helper = MakeWith<UISelectionHelper>("helper");
  auto target = UiObject("target");
  target->AddComponent<engine::Button>();
  helper->SelectUIObject(target);
  EXPECT_EQ(event_system->current_selected_game_object(), target);
  EXPECT_EQ(helper->lastSelected, target);
  // An empty target clears the event system's selection but leaves lastSelected, so the earlier
  // choice can still be found.
  helper->SelectUIObject({});
  EXPECT_FALSE(event_system->current_selected_game_object());
  EXPECT_EQ(helper->lastSelected, target);
  UISelectionHelper::PlayClickSound();
  EXPECT_EQ(Played(kUiClickSound), 1);
}

}  // namespace
}  // namespace game
