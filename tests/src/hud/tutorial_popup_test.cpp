// The tutorial popup of the default HUD on the tutorial stage (game mode 2): timed rows open on the
// run clock and close after 15 s, requests show one row and queue the next, the pause menu and the
// blocking panels hold them back, and the Tab key opens the help page that lists every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/testing/input_driver.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/hud/game_hud.h"
#include "src/hud/tutorial_popup.h"
#include "tests/src/arena/arena_fixture.h"
#include "tests/support/default_texts.h"

namespace game {
namespace {

using engine::Ref;

constexpr int kMoveRow = 0;  // key 0, at 3 s: "Move with [input] and jump with [input]..."
constexpr int kHelpRow = 1;  // key 0, at 40 s
constexpr int kKillRow = 2;
constexpr int kLevelRow = 4;

class TutorialPopupTest : public testing::ArenaTest {
 protected:
  void LoadStage(const std::string& scene = "stage_02") {
    ASSERT_TRUE(LoadArena(scene));
    testing::LoadDefaultTexts();
    spawner->spawn_timer = -1e9f;  // no kills, reloads or level-ups but the test's
    popup = GameState::tutorial_popup;
    ASSERT_TRUE(popup);
    ASSERT_GE(popup->tutorials.size(), 8u);
  }
  std::string BodyText() const { return popup->bodyText->text(); }
  static std::string Tr(const std::string& key) { return Localization::Translate({}, key); }
  // The row's text as the player reads it: its placeholders replaced in order.
  std::string RowText(int row) const {
    std::string text = Tr(popup->tutorials[static_cast<std::size_t>(row)].text_key);
    for (const std::string& k : popup->tutorials[static_cast<std::size_t>(row)].keyboard_replace)
      text = TutorialPopup::ReplaceFirst(text, TutorialPopup::kInputPlaceholder, Tr(k));
    return text;
  }
  bool PanelShown() const { return popup->panel->active_self(); }

  Ref<TutorialPopup> popup;
};

// The first timed row opens when the run clock reaches its second, with both keys of its text in
// place, and closes 15 seconds later by itself.
TEST_F(TutorialPopupTest, ATimedRowOpensOnTimeAndClosesAfterFifteenSeconds) {
  LoadStage();
  const int due = popup->tutorials[kMoveRow].trigger_seconds;
  ASSERT_TRUE(StepUntil(60 * (due + 1), [&] { return popup->isOpen; }));
  EXPECT_EQ(player->GetRunSeconds(), due);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(popup->currentRow, kMoveRow);
  EXPECT_EQ(BodyText(), RowText(kMoveRow));
  EXPECT_NE(BodyText().find(Tr("tutorial_key_move")), std::string::npos);
  EXPECT_NE(BodyText().find(Tr("tutorial_key_jump")), std::string::npos);
  EXPECT_EQ(BodyText().find(TutorialPopup::kInputPlaceholder), std::string::npos);
  Step(60 * 15 - 5);
  EXPECT_TRUE(PanelShown()) << "still up just before 15 s";
  Step(10);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(popup->isOpen);
  EXPECT_FALSE(popup->tutorials[kHelpRow].shown) << "the 40 s row waits for its time";
}

// A timed row opens when it is due even when an earlier row in the list is not due yet.
TEST_F(TutorialPopupTest, TheDueTimedRowOpensWhateverItsPlaceInTheList) {
  LoadStage();
  std::swap(popup->tutorials[kMoveRow], popup->tutorials[kHelpRow]);  // the 40 s row first
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return popup->isOpen; }));
  EXPECT_EQ(popup->currentRow, kHelpRow);
  EXPECT_EQ(popup->tutorials[kHelpRow].text_key, "tutorial_move");
  EXPECT_FALSE(popup->tutorials[kMoveRow].shown);
}

struct RequestCase {
  const char* name;
  bool paused;
  bool blocked;
  bool queue_full;
  bool shown_at_once;  // the first request's row shows
  bool row_shown_flag;  // the first request's row is marked shown
};

class TutorialRequestTest : public TutorialPopupTest, public ::testing::WithParamInterface<RequestCase> {};

// Two requests in one frame: the first row shows, the second waits for the first to close. The
// pause menu queues both; a blocking panel drops them (the rows stay unshown, so a later request
// shows them); a full queue takes no row, which stays unshown too.
TEST_P(TutorialRequestTest, RequestsShowQueueOrWait) {
  LoadStage();
  const RequestCase& c = GetParam();
  Ref<engine::GameObject> blocker = MakeObject("blocker");
  if (c.blocked) player->hud->blockingPanelA = blocker;
  if (c.paused) player->hud->pausePanel->SetActive(true);
  if (c.queue_full) {
    popup->ShowRow(kMoveRow);
    std::fill(popup->queue.begin(), popup->queue.end(), kHelpRow);
  }
  TutorialPopup::Request(TutorialKey::FirstKill);
  TutorialPopup::Request(TutorialKey::FirstLevelUp);
  EXPECT_EQ(popup->isOpen && popup->currentRow == kKillRow, c.shown_at_once);
  EXPECT_EQ(popup->tutorials[kKillRow].shown, c.row_shown_flag);
  if (c.shown_at_once) {
    EXPECT_EQ(BodyText(), RowText(kKillRow));
    EXPECT_TRUE(popup->HasQueued());
    popup->CloseAndShowNext();
    EXPECT_EQ(popup->currentRow, kLevelRow) << "the queued row follows";
  }
  if (c.paused) {
    EXPECT_FALSE(popup->isOpen);
    EXPECT_EQ(popup->PopQueued(), kKillRow);
    EXPECT_EQ(popup->PopQueued(), kLevelRow);
  }
  if (c.blocked || c.queue_full) {
    // Unblocked, with room, a later request still shows the row.
    player->hud->blockingPanelA = {};
    std::fill(popup->queue.begin(), popup->queue.end(), -1);
    popup->CloseAndShowNext();
    TutorialPopup::Request(TutorialKey::FirstKill);
    EXPECT_TRUE(popup->isOpen);
    EXPECT_EQ(popup->currentRow, kKillRow);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, TutorialRequestTest,
    ::testing::Values(RequestCase{"two_in_one_frame", false, false, false, true, true},
                      RequestCase{"while_paused", true, false, false, false, true},
                      RequestCase{"while_blocked", false, true, false, false, false},
                      RequestCase{"with_a_full_queue", false, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside the tutorial stage the same requests show nothing.
TEST_F(TutorialPopupTest, OtherStagesShowNoTutorial) {
  LoadStage("stage_01");
  TutorialPopup::Request(TutorialKey::FirstKill);
  Step(60 * 4);
  EXPECT_FALSE(popup->isOpen);
  EXPECT_FALSE(popup->tutorials[kKillRow].shown);
  EXPECT_FALSE(popup->tutorials[kMoveRow].shown);
}

// Tab pauses the run on the help page, which lists the rows dimmed until shown; Tab again closes it
// and resumes.
TEST_F(TutorialPopupTest, TabOpensTheHelpPageAndClosesIt) {
  LoadStage();
  popup->ShowRow(kMoveRow);
  engine::testing::InputDriver::Press("<Keyboard>/tab");
  Step();
  engine::testing::InputDriver::Release("<Keyboard>/tab");
  Step();
  EXPECT_TRUE(player->paused);
  EXPECT_TRUE(player->hud->pausePanel->active_self());
  ASSERT_TRUE(popup->HelpPanelActive());
  // The arena plays variant B: its help page lists the variant-B-only rows too.
  ASSERT_TRUE(GameState::IsVariantB());
  ASSERT_TRUE(std::any_of(popup->tutorials.begin(), popup->tutorials.end(),
                          [](const TutorialDetails& t) { return t.variant_b_only; }));
  ASSERT_EQ(popup->helpTexts.size(), popup->tutorials.size());
  for (const TextInstances& line : popup->helpTexts) {
    ASSERT_TRUE(line.tmp) << line.row;
    EXPECT_EQ(line.tmp->text(), RowText(line.row));
    EXPECT_FLOAT_EQ(line.tmp->color().a, line.row == kMoveRow ? 1.0f : TutorialPopup::kUnseenLineAlpha) << line.row;
  }
  engine::testing::InputDriver::Press("<Keyboard>/tab");
  Step();
  engine::testing::InputDriver::Release("<Keyboard>/tab");
  Step();
  EXPECT_FALSE(popup->HelpPanelActive());
  EXPECT_FALSE(player->paused);
}

}  // namespace
}  // namespace game
