// The stage select screen of variant B: stage cards, the unlock rule, the boards of each stage and
// the leaderboard list filled from the platform's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/localization.h"
#include "src/hud/leaderboard_row.h"
#include "src/menus/stage_card.h"
#include "src/menus/stage_select_menu.h"
#include "src/profile/unlock_registry.h"
#include "tests/src/menus/run_choice_fixture.h"

namespace game::testing {
namespace {

// Fixture for variant B's screen. The base supplies menu_ and boards_, which records each
// leaderboard request the screen sends. A case replies with boards_->Answer(n, ...), where n is
// the position in boards_->requests, so it decides when and in which order answers arrive.
class StageSelectTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // Variant 1 is the one the unlock cases below label B; 0 is A.
    UseVariant(1);
    // The cases below are written for stages 1 to 8 in order, whatever list the game ships.
    GameState::stage_ids = {StageId{1}, StageId{2}, StageId{3}, StageId{4},
                            StageId{5}, StageId{6}, StageId{7}, StageId{8}};
  }
  // Init preselects a card and sends the first board request, so stage_ids, stage_selection and
  // the play counts must be set before this call. The result is null when the prefab gives no
  // screen, which is why callers assert it first.
  engine::Ref<StageSelectMenu> MakeScreen() {
    auto screen = Spawn<StageSelectMenu>("prefabs/menus/stage_select_menu");
    menu_->stage_select = screen;
    if (screen) screen->Init();
    return screen;
  }
  // Surplus rows are hidden rather than removed, so screen.rows alone does not tell what the
  // player sees. Names come in the order of the vector, not of the transform's children.
  static std::vector<std::string> ShownNames(const StageSelectMenu& screen) {
    std::vector<std::string> names;
    for (const auto& row : screen.rows)
      if (row->game_object()->active_self()) names.push_back(row->name_text->text());
    return names;
  }
};

TEST_F(StageSelectTest, TheFirstAnswerMakesTheRowsAndLaterAnswersReuseThem) {
  auto screen = MakeScreen();
  ASSERT_TRUE(screen);
  ASSERT_EQ(boards_->requests.size(), 1u) << "the preselected card asks for its board";
  // With no rows yet the range ends at kExtraRows; the second request below ends at 3 + kExtraRows
  // because three rows exist by then.
  EXPECT_EQ(boards_->requests[0].last, StageSelectMenu::kExtraRows);
  EXPECT_FALSE(screen->busy) << "the first download does not block a board change";

  boards_->Answer(0, {Entry(1, "ann"), Entry(2, "me", true), Entry(3, "bob")});
  ASSERT_EQ(screen->rows.size(), 3u);
  EXPECT_EQ(ShownNames(*screen), (std::vector<std::string>{"ann", "me", "bob"}));
  // This is a zero-based position in rows, not the rank: "me" has rank 2 and index 1.
  EXPECT_EQ(screen->own_row_index, 1);
  EXPECT_TRUE(screen->rows[1]->name_text->color() == screen->highlight_colour);
  EXPECT_TRUE(screen->rows[0]->name_text->color() == StageSelectMenu::kNormalRowColour);
  EXPECT_EQ(screen->rows[1]->rank_text->text(), "#2");
  EXPECT_EQ(screen->rows[0]->score_text->text(), "9,999");
  ASSERT_TRUE(screen->end_row);
  EXPECT_EQ(screen->end_row->name_text->text(), StageSelectMenu::kEndRowKey);
  // The end row is a sibling of the rows but not an element of rows, so after three rows at
  // children 0 to 2 it must be child 3.
  EXPECT_EQ(screen->end_row->transform()->parent()->GetChild(3), screen->end_row->transform());

  // Fewer entries: the rows stay, the extra one is hidden; the own row is no longer in the list.
  screen->RefreshLeaderboard(true);
  EXPECT_EQ(boards_->requests.back().last, 3 + StageSelectMenu::kExtraRows);
  boards_->Answer(1, {Entry(7, "cat"), Entry(8, "dan")});
  EXPECT_EQ(screen->rows.size(), 3u);
  EXPECT_EQ(ShownNames(*screen), (std::vector<std::string>{"cat", "dan"}));
  // -1 stands for a list without the player's own entry.
  EXPECT_EQ(screen->own_row_index, -1);
  // Row 1 held "me" a moment ago, so reuse has to reset the colour or "dan" would look like the
  // player.
  EXPECT_TRUE(screen->rows[1]->name_text->color() == StageSelectMenu::kNormalRowColour) << "the highlight is undone";

  // More entries: rows are added before the end row, which stays last.
  screen->RefreshLeaderboard(true);
  boards_->Answer(2, {Entry(1, "a"), Entry(2, "b"), Entry(3, "c"), Entry(4, "me", true), Entry(5, "e")});
  EXPECT_EQ(screen->rows.size(), 5u);
  EXPECT_EQ(screen->own_row_index, 3);
  auto parent = screen->end_row->transform()->parent();
  // Rows added after the end row was made must not push it into the middle, so its place is
  // checked against the last child instead of a fixed index.
  EXPECT_EQ(parent->GetChild(parent->child_count() - 1), screen->end_row->transform());
}

TEST_F(StageSelectTest, FailuresShowOneMessageRowThatALaterListReuses) {
  auto screen = MakeScreen();
  ASSERT_TRUE(screen);
  // This answer leaves one ordinary row with a user behind it, which the failure message then has
  // to take over.
  boards_->Answer(0, {Entry(1, "ann")});
  screen->RefreshLeaderboard(true);
  // The false marks the download as failed. Two failures follow each other so that a second
  // message row, if one were added, would show as a size of 2.
  boards_->Answer(1, {}, false);
  screen->RefreshLeaderboard(true);
  boards_->Answer(2, {}, false);
  ASSERT_EQ(screen->rows.size(), 1u) << "repeated failures reuse one row";
  EXPECT_EQ(ShownNames(*screen), (std::vector<std::string>{StageSelectMenu::kFailureMessageKey}));
  EXPECT_TRUE(screen->rows[0]->name_text->color() == StageSelectMenu::kMessageColour);
  EXPECT_TRUE(screen->rows[0]->user_id.empty()) << "the message row keeps no user of its last entry";
  // A click opens the page of the row's user_id, so an id left over from "ann" would open her page
  // from the failure message.
  screen->rows[0]->OnClick();
  EXPECT_TRUE(boards_->opened_pages.empty());

  screen->RefreshLeaderboard(true);
  boards_->Answer(3, {Entry(4, "zed")});
  EXPECT_EQ(ShownNames(*screen), (std::vector<std::string>{"zed"}));
  EXPECT_TRUE(screen->rows[0]->name_text->color() == StageSelectMenu::kNormalRowColour);
}

// Answers are matched to the board now shown, not to their order of arrival. Stage 10 uses boards
// 2 and 12 and stage 11 boards 3 and 13, so the three requests here are for boards 2, 12 and 13.
TEST_F(StageSelectTest, AnAnswerForABoardNoLongerShownIsDropped) {
  GameState::stage_ids = {StageId{10}, StageId{11}, StageId{12}, StageId{13},
                          StageId{14}, StageId{15}, StageId{16}, StageId{5}};
  // Seventeen counts make index 16, the highest stage id in the list, valid.
  GameState::stats.stage_counts.assign(17, 1);  // every stage played once: all unlocked
  auto screen = MakeScreen();
  ASSERT_TRUE(screen);
  boards_->Answer(0, {Entry(1, "first")});

  // A board change waits for its answer; the player then picks another stage before it comes.
  screen->ChangeMode(+1);
  EXPECT_TRUE(screen->busy);
  // Mode stays at 2 and no request goes out, which the count of three below confirms: the first
  // board, the mode change and the stage change.
  screen->ChangeMode(-1);
  EXPECT_EQ(screen->mode, 2) << "ignored while busy";
  Press(screen->cards[1]->toggle);
  ASSERT_EQ(boards_->requests.size(), 3u) << "a stage change still asks for its board";
  // Mode 2 carries over to the newly picked stage, so this is stage 11's second board, not board
  // 3.
  EXPECT_EQ(boards_->requests[2].board, 13);

  boards_->Answer(2, {Entry(1, "stage 11")});
  // The older request is answered last on purpose: a screen that simply showed the latest arrival
  // would end up with stage 10's list.
  boards_->Answer(1, {Entry(1, "late stage 10")});
  EXPECT_EQ(ShownNames(*screen), (std::vector<std::string>{"stage 11"}));
  // The change that set busy never got its own answer shown. If the flag stayed set, every later
  // mode change would be ignored.
  EXPECT_FALSE(screen->busy);
}

TEST_F(StageSelectTest, RowsShowOtherPlayersNamesAsWrittenAndOpenOnlyARealUser) {
  auto row = Spawn<LeaderboardRow>("prefabs/menus/leaderboard_row");
  ASSERT_TRUE(row);
  const std::string name = "<color=red><size=200>Bob</size></color>";
  row->SetEntry(Entry(12, name, false, "76561197960287930"));
  EXPECT_EQ(row->name_text->text(), name);
  EXPECT_FALSE(row->name_text->rich_text()) << "another user's markup is never applied";
  Press(row->selectable);
  EXPECT_EQ(boards_->opened_pages, (std::vector<std::string>{"76561197960287930"}));

  // The same row is used again, so SetTexts must undo what SetEntry left: markup is back on, the
  // rank is emptied and the user is gone.
  row->SetTexts("end");
  EXPECT_TRUE(row->name_text->rich_text());
  EXPECT_EQ(row->rank_text->text(), "");
  Press(row->selectable);
  EXPECT_EQ(boards_->opened_pages.size(), 1u) << "a free text has no user behind it";

  row->SetTextSize(30);
  EXPECT_FLOAT_EQ(row->score_text->font_size(), 30);
}

// --- The stage unlock rule of both variants ---

struct UnlockCase {
  const char* what;
  int variant;
  // Indexes stage_counts and becomes the record's mode; variant B also treats keys 9 and 11
  // specially.
  int stage_key;
  // 0 means the stage asks for no unlock.
  int unlock_id;
  // 0 means no stage has to be completed first. Only variant A's result depends on it.
  int unlock_stage;
  std::vector<int> unlocks_held;
  int play_count;
  bool stage_completed;  // the stage of unlock_stage was completed
  bool unlocked;
};

// Derives from MenuTest instead of StageSelectTest, because that fixture always selects variant 1
// and these cases choose their own.
class StageUnlockTest : public MenuTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(StageUnlockTest, FollowsTheRuleOfItsVariant) {
  const UnlockCase& c = GetParam();
  UseVariant(c.variant);
  for (int id : c.unlocks_held) GameState::stats.arena.content_unlocked[static_cast<std::size_t>(id)] = true;
  GameState::stats.stage_counts[static_cast<std::size_t>(c.stage_key)] = c.play_count;
  // With unlock_stage 0 there is no stage whose completion could be recorded, so nothing is
  // written.
  if (c.unlock_stage > 0) GameState::stats.stages_unlocked[static_cast<std::size_t>(c.unlock_stage)] = c.stage_completed;
  // The record is filled by hand, so the rule is tested apart from the requirements in the game's
  // stage table.
  Stage stage;
  stage.mode = c.stage_key;
  stage.unlock_id = c.unlock_id;
  stage.value_a = c.unlock_stage;
  EXPECT_EQ(StageSelectMenu::IsStageRecordUnlocked(stage), c.unlocked) << c.what;
}

// Variant B opens a stage with no unlock id, with its unlock held, after one play, or, for stages
// 9 and 11, with unlock 46. The first case leaves stage 5 uncompleted to show that B ignores it.
// Variant A looks only at that stage: the last case has three plays and no unlock id, yet stays
// locked.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageUnlockTest,
    ::testing::Values(UnlockCase{"B: no unlock id", 1, 12, 0, 5, {}, 0, false, true},
                      UnlockCase{"B: unlock held", 1, 12, 92, 0, {92}, 0, false, true},
                      UnlockCase{"B: unlock missing", 1, 12, 92, 0, {}, 0, false, false},
                      UnlockCase{"B: played once", 1, 12, 92, 0, {}, 1, false, true},
                      UnlockCase{"B: stage 11 with unlock 46", 1, 11, 91, 0, {46}, 0, false, true},
                      UnlockCase{"B: stage 9 with unlock 46", 1, 9, 89, 0, {46}, 0, false, true},
                      UnlockCase{"B: stage 12 with unlock 46 only", 1, 12, 92, 0, {46}, 0, false, false},
                      UnlockCase{"A: no stage to complete", 0, 12, 92, 0, {}, 0, false, true},
                      UnlockCase{"A: stage completed", 0, 12, 92, 5, {}, 0, true, true},
                      UnlockCase{"A: stage not completed", 0, 12, 0, 5, {92}, 3, false, false}));

// --- The boards of each stage ---

struct BoardCase {
  int stage_key;
  // The value GameState::current_stage takes for this stage, which differs from the stage key: key
  // 10 gives 2.
  int current_stage;
  int board_mode_1;
  int board_mode_2;
};

// Builds on StageSelectTest for variant B and MakeScreen; only the stage list is replaced per
// case.
class StageBoardTest : public StageSelectTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(StageBoardTest, ACardAsksForItsStagesBoardInEitherMode) {
  const BoardCase& c = GetParam();
  // The stage under test goes first because the first card is the one preselected here; the other
  // seven only fill the list.
  GameState::stage_ids = {StageId{c.stage_key}, StageId{1}, StageId{2}, StageId{3},
                          StageId{4},           StageId{5}, StageId{6}, StageId{7}};
  auto screen = MakeScreen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(GameState::current_stage, c.current_stage);
  ASSERT_EQ(boards_->requests.size(), 1u);
  EXPECT_EQ(boards_->requests[0].board, c.board_mode_1);
  // Dropdown options count from 0 and modes from 1, so option 1 is mode 2.
  screen->board_dropdown->set_value(1);
  ASSERT_EQ(boards_->requests.size(), 2u);
  EXPECT_EQ(screen->mode, 2);
  EXPECT_EQ(boards_->requests[1].board, c.board_mode_2);
}

// The second board is no fixed offset from the first: stages 10 to 12 add 10, but stages 13 to 16
// add 11, since 15 belongs to stage 4.
INSTANTIATE_TEST_SUITE_P(Map, StageBoardTest,
                         ::testing::Values(BoardCase{10, 2, 2, 12}, BoardCase{11, 3, 3, 13}, BoardCase{12, 4, 4, 14},
                                           BoardCase{13, 5, 5, 16}, BoardCase{14, 6, 6, 17}, BoardCase{15, 7, 7, 18},
                                           BoardCase{16, 8, 8, 19}, BoardCase{4, 0, 0, 15}));

// --- Cards ---

TEST_F(StageSelectTest, CardsPreselectTheChosenStageAndALockedOneBlocksTheStart) {
  // Set before the screen is made, as Init reads it. Stage 3 sits at index 2 of the list.
  GameState::stage_selection = 3;
  auto screen = MakeScreen();
  ASSERT_TRUE(screen);
  ASSERT_EQ(screen->cards.size(), GameState::stage_ids.size());
  EXPECT_EQ(screen->selected_card_index, 2);
  EXPECT_TRUE(screen->cards[2]->toggle->is_on());
  EXPECT_FALSE(screen->cards[0]->toggle->is_on());
  EXPECT_EQ(screen->preview_card->stage.mode, 3);
  EXPECT_TRUE(menu_->stage_ready);
  EXPECT_EQ(menu_->run_scene_name, "stage_03");

  // Stage 4 needs unlock 84.
  auto locked = screen->cards[3];
  EXPECT_TRUE(locked->locked);
  EXPECT_EQ(locked->name_text->text(), StageCard::kLockedNameKey);
  // Pressing a locked card splits the state: the preview and the leaderboard follow it, while the
  // chosen stage and the scene to run stay those of stage 3. Clearing stage_ready is what blocks
  // the start.
  Press(locked->toggle);
  EXPECT_FALSE(menu_->stage_ready);
  EXPECT_EQ(GameState::stage_selection, 3) << "a locked stage is never chosen";
  EXPECT_EQ(menu_->run_scene_name, "stage_03");
  EXPECT_TRUE(screen->preview_card->locked);
  EXPECT_EQ(screen->preview_card->stage.mode, 4);
  EXPECT_EQ(boards_->requests.size(), 2u) << "its board is still shown";
}

TEST_F(StageSelectTest, ACardShowsCompletionAndPlayCount) {
  auto card = Spawn<StageCard>("prefabs/menus/stage_card");
  ASSERT_TRUE(card);
  card->stage = GameState::stage_table->Get(StageId{10});  // mode order 8
  struct Case {
    float progress;
    // Written to stage_counts, so it decides whether the play count text appears.
    int best;
    bool completed;
    const char* percent;
    const char* play_count;
  };
  // The first two values sit on either side of the completion limit. 99.9998 must show 99%, cut
  // off and not rounded, or an unfinished stage would read 100%. One card runs through all cases,
  // so the mark set by the first must also be taken away by the second.
  for (const Case& c : {Case{99.9999f, 0, true, "", ""}, Case{99.9998f, 3, false, "99%", StageCard::kPlayCountKey},
                        Case{0.0f, 0, false, "0%", ""}}) {
    // Progress is indexed by mode order (8), the play count by stage id (10); mixing the two would
    // read another stage's data.
    GameState::mode_progress[8] = c.progress;
    GameState::stats.stage_counts[10] = c.best;
    card->Refresh(true);
    EXPECT_EQ(card->completed_mark->enabled(), c.completed) << c.progress;
    EXPECT_EQ(card->progress_text->enabled(), !c.completed) << c.progress;
    // A completed card has its percent label disabled, so its text is not compared.
    if (!c.completed) {
      EXPECT_EQ(card->progress_text->text(), c.percent);
    }
    EXPECT_EQ(card->play_count_text->text(), c.play_count) << c.progress;
    EXPECT_FLOAT_EQ(card->progress_bar->value(), c.progress * 0.01f);
  }
}

}  // namespace
}  // namespace game::testing
