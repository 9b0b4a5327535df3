// The mode page of variant A: card locks by mode rank, completion and the no-constellation flag,
// play counts, the markers of completed constellations, and the way back to the stage selection.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <string>

#include "src/menus/constellation_select_panel.h"
#include "tests/src/menus/run_choice_fixture.h"

namespace game::testing {
namespace {

// Checks the mode cards by writing progress straight into GameState, asking the menu to build or
// refresh its cards, and reading the widgets back. SetUp prepares variant A and adds the mode
// page, but builds no cards, so each test first sets the profile it needs and then calls
// BuildModeCards. Later changes to GameState are followed by RefreshEntryCard or OpenModePage
// before the cards are checked again. Card positions, mode kinds and progress orders are three
// different numberings: position 0 is mode 3 with order 1, while position 1 is mode 5 with order
// 5.
class ModePageTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    UseVariant(0);
    page_ = AddModePage();
    ASSERT_TRUE(page_);
  }
  // The index is a position in the menu's list, not a mode kind. BuildModeCards must have filled
  // the list first.
  ModeCard& Card(int i) { return *menu_->mode_cards[static_cast<std::size_t>(i)]; }
  // Counts by each marker's own active flag, so hiding only the surrounding marker area would not
  // lower the result.
  static int ActiveMarkers(const ModeCard& card) {
    int n = 0;
    for (const auto& m : card.markers) n += m->game_object()->active_self() ? 1 : 0;
    return n;
  }
  engine::Ref<engine::GameObject> page_;
};

TEST_F(ModePageTest, CardsLockByModeRankAndShowTheUnlockedLookOnceOpened) {
  // Rank 0 has to be in place before the build, because the checks below read the locks the build
  // sets.
  GameState::highest_mode_reached = 0;
  menu_->BuildModeCards();
  ASSERT_EQ(menu_->mode_cards.size(), 7u) << "the menu's own list, which the language refresh walks";
  EXPECT_TRUE(Card(0).toggle->interactable()) << "card 0 is never locked";
  EXPECT_TRUE(Card(0).toggle->is_on());
  EXPECT_TRUE(menu_->selected_mode_card == menu_->mode_cards[0]);

  ModeCard& second = Card(1);  // mode 5, after mode 3
  EXPECT_FALSE(second.toggle->interactable());
  EXPECT_TRUE(second.locked_look_a->active_self());
  EXPECT_FALSE(second.unlocked_look->active_self());
  EXPECT_EQ(second.status_text->text(), ModePage::kLockedTextKey);
  EXPECT_FLOAT_EQ(second.status_text->color().a, 0.8f);
  EXPECT_EQ(second.lock_text->text(), ModePage::kRequirementFormatKey) << "card 0 is the mode it waits for";
  EXPECT_FALSE(Card(2).toggle->interactable());

  GameState::highest_mode_reached = 3;
  // The reference taken before the refresh is still used after it, so a refresh has to update the
  // existing card rather than replace it.
  menu_->RefreshEntryCard(1);
  EXPECT_TRUE(second.toggle->interactable());
  EXPECT_FALSE(second.locked_look_a->active_self());
  EXPECT_TRUE(second.unlocked_look->active_self());
  EXPECT_TRUE(second.play_count_text->game_object()->active_self());
  EXPECT_EQ(second.status_text->text(), "mode_card_status") << "the card's own status text comes back";
  EXPECT_FLOAT_EQ(second.status_text->color().a, 1.0f);
  EXPECT_FALSE(Card(2).toggle->interactable()) << "mode 4 still waits for mode 5";
}

TEST_F(ModePageTest, CompletionSetsTheConstellationRuleAndPlayCountsShowTheBestRun) {
  struct Case {
    float progress;
    int best;
    bool completed;
    const char* percent;
    const char* play_count;
  };
  menu_->BuildModeCards();
  ModeCard& card = Card(0);  // mode 3, order 1
  // Completion allows a small rounding gap: 99.99995 counts as complete, while 99.9 does not and
  // shows "99.9%". The play count follows the best run alone, so a best of 0 leaves the text empty
  // even on the completed card.
  for (const Case& c : {Case{99.99995f, 0, true, "", ""}, Case{99.9f, 2, false, "99.9%", ModePage::kPlayCountFormatKey},
                        Case{0, 0, false, "0%", ""}}) {
    // Progress is stored by the card's order (1), but the best run by its mode kind (3). Mixing
    // the two indexes would feed another card.
    GameState::mode_progress[1] = c.progress;
    GameState::stats.stage_counts[3] = c.best;
    menu_->RefreshEntryCard(0);
    EXPECT_EQ(card.completed_behaviour->enabled(), c.completed) << c.progress;
    EXPECT_EQ(card.no_constellation, !c.completed) << c.progress;
    if (!c.completed) {
      EXPECT_EQ(card.percent_text->text(), c.percent);
    }
    EXPECT_EQ(card.play_count_text->text(), c.play_count) << c.progress;
    EXPECT_EQ(menu_->FindCompletedModeCard() == menu_->mode_cards[0], c.completed) << c.progress;
  }
}

TEST_F(ModePageTest, EveryRefreshShowsExactlyTheConstellationsCompleted) {
  // Taken by reference so that the clearing further down reaches the profile that the refresh
  // reads.
  auto& flags = GameState::stats.constellations_per_level[5];
  flags[2] = flags[7] = true;
  flags[36 - 1] = true;   // key 35, the last one shown
  menu_->BuildModeCards();
  ModeCard& card = Card(1);  // mode 5
  EXPECT_EQ(ActiveMarkers(card), 3);
  menu_->RefreshEntryCard(1);
  menu_->RefreshEntryCard(1);
  EXPECT_EQ(card.markers.size(), 3u) << "the markers are made once";
  EXPECT_EQ(ActiveMarkers(card), 3);
  EXPECT_TRUE(card.marker_area->active_self());
  flags[2] = flags[7] = flags[35] = false;
  menu_->RefreshEntryCard(1);
  EXPECT_EQ(ActiveMarkers(card), 0);
  EXPECT_FALSE(card.marker_area->active_self());
}

TEST_F(ModePageTest, TheModePageOpensOnTheCompletedModeOfTheChosenConstellation) {
  auto constellations = MakeWith<ConstellationSelectPanel>("Constellations");
  menu_->constellation_panel = constellations;
  GameState::highest_mode_reached = 3;
  menu_->BuildModeCards();
  // The choice is set both in GameState and on the panel, so the 0 expected below can only come
  // from opening the page.
  GameState::selected_constellation = 4;
  constellations->current_key = 4;
  menu_->OpenModePage(true);
  EXPECT_EQ(menu_->panel_state, 5);
  EXPECT_TRUE(page_->active_self());
  EXPECT_EQ(constellations->current_key, 0) << "no completed mode: the panel's constellation is cleared";

  GameState::mode_progress[5] = 100;  // mode 5 (order 5) complete
  GameState::selected_constellation = 4;  // the clearing above dropped the choice: it is made again
  menu_->OpenModePage(true);
  EXPECT_TRUE(Card(1).toggle->is_on());
  EXPECT_FALSE(Card(0).toggle->is_on());
  EXPECT_TRUE(menu_->selected_mode_card == menu_->mode_cards[1]);
  EXPECT_TRUE(mode_page_->constellation_info_group->active_self());

  GameState::show_tutorials = false;
  menu_->BackFromModePage();
  EXPECT_EQ(menu_->panel_state, 3) << "variant A goes back to the character page";
  EXPECT_FALSE(mode_page_->mode_page_frame->active_self());
  EXPECT_FALSE(page_->active_self()) << "the page goes with its frame";
}

// Picking a mode card names its level as the run scene: the boss modes their bosses' levels, the
// objective modes the second corridor, mode 9 its arena, the first mode the corridor.
TEST_F(ModePageTest, PickingAModeChoosesItsLevel) {
  // Keyed by mode kind, so the expectations do not depend on the order of the cards.
  const std::map<int, std::string> levels = {{1, "corridor_01"},      {3, "boss_corridor_01"}, {4, "track_01"},
                                             {5, "corridor_02"},      {6, "boss_corridor_01"}, {7, "track_01"},
                                             {8, "corridor_02"},      {9, "arena_09"}};
  GameState::highest_mode_reached = 9;
  menu_->BuildModeCards();
  for (std::size_t i = 0; i < menu_->mode_cards.size(); ++i) {
    ModeCard& card = Card(static_cast<int>(i));
    // Card 0 is already on after a build. Switching it off first makes the next line a real change
    // for every card.
    card.toggle->set_is_on(false);
    card.toggle->set_is_on(true);
    if (!levels.contains(card.mode_kind)) continue;
    EXPECT_EQ(menu_->run_scene_name, levels.at(card.mode_kind)) << card.mode_kind;
  }
}

}  // namespace
}  // namespace game::testing
