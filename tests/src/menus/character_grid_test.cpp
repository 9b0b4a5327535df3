// The character page of variant A: cells with their progress, the detail panel, buying with
// character points and the prestige-level cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/io/file.h"
#include "src/menus/item_detail_panel.h"
#include "src/profile/save_files.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/menus/run_choice_fixture.h"

namespace game::testing {
namespace {

class CharacterGridTest : public MenuTest {
 protected:
  // The variant is chosen before the page is added, and the detail panel is read from the menu
  // after that. The ASSERTs stop a test early if either is missing, since the tests use both
  // without checking.
  void SetUp() override {
    MenuTest::SetUp();
    UseVariant(0);
    page_ = AddCharacterPage();
    ASSERT_TRUE(page_);
    detail_ = menu_->item_detail_panel;
    ASSERT_TRUE(detail_);
  }
  // The states used here are 0 for locked, 1 for purchasable and 2 for owned. Cells take these
  // values when they are built or refreshed, so call this before either.
  static void SetCharacter(int key, int state, int mastery) {
    GameState::character_states[static_cast<std::size_t>(key)] = state;
    GameState::character_counts[static_cast<std::size_t>(key)] = mastery;
  }
  engine::Ref<engine::GameObject> page_;
  engine::Ref<ItemDetailPanel> detail_;
};

// For a locked cell the last three fields are not compared, so their values in such a case have no
// meaning.
struct CellCase {
  int state;
  int mastery;  // toward the 5000 of variant A
  bool unlocked_look;
  const char* percent;
  // The end marker belongs to a partly filled bar: off at 0%, on at 50%, off again from 100%.
  bool bar_end;
  float fill;
};

class CharacterCellTest : public CharacterGridTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CharacterCellTest, ACellShowsItsStateAndProgress) {
  const CellCase& c = GetParam();
  SetCharacter(4, c.state, c.mastery);
  menu_->BuildCharacterGrid(false);
  // An ASSERT, because the next line indexes the list and must not run on a shorter one.
  ASSERT_EQ(menu_->character_cells.size(), 26u);
  const CharacterCell& cell = *menu_->character_cells[4];
  EXPECT_EQ(cell.unlocked_look->active_self(), c.unlocked_look);
  EXPECT_EQ(cell.locked_look->active_self(), !c.unlocked_look);
  EXPECT_EQ(cell.button->interactable(), c.unlocked_look);
  if (c.unlocked_look) {
    EXPECT_EQ(cell.percent_text->text(), c.percent);
    EXPECT_EQ(cell.bar_end->enabled(), c.bar_end);
    EXPECT_FLOAT_EQ(cell.progress_bar->fill_amount(), c.fill);
  }
  // Compares two truths, so the test fails both when a purchasable character's name is not grey
  // and when a locked or owned one's is.
  EXPECT_EQ(cell.name_text->color() == (engine::Color{0.5f, 0.5f, 0.5f, 1}), c.state == 1);
}

// The progress is mastery over 5000: 2500 gives 50% and a half-filled bar. At 7500 the text goes
// on to 150% while the bar stops at 1.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterCellTest,
                         ::testing::Values(CellCase{0, 2500, false, "", true, 0}, CellCase{1, 0, true, "0%", false, 0},
                                           CellCase{2, 2500, true, "50%", true, 0.5f},
                                           CellCase{2, 5000, true, "100%", false, 1},
                                           CellCase{2, 7500, true, "150%", false, 1}));

TEST_F(CharacterGridTest, RefreshedCellsCapTheirProgress) {
  SetCharacter(3, 2, 2000);
  menu_->BuildCharacterGrid(false);
  // 2000 of 5000 was drawn as 40%. The new 9000 would be 180%, but a refresh that finds the bar
  // full caps the fill at 1 and leaves the text alone, unlike a fresh build, which writes values
  // above 100%.
  GameState::character_counts[3] = 9000;
  menu_->RefreshCharacterCell(3);
  const CharacterCell& cell = *menu_->character_cells[3];
  EXPECT_FLOAT_EQ(cell.progress_bar->fill_amount(), 1);
  EXPECT_EQ(cell.percent_text->text(), "40%") << "a full bar keeps its earlier text";
  EXPECT_FALSE(cell.bar_end->enabled());
  // A character that is locked again shows the locked look.
  GameState::character_states[3] = 0;
  menu_->RefreshCharacterCell(3);
  EXPECT_TRUE(cell.locked_look->active_self());
  EXPECT_EQ(grid_->select_label->text(), CharacterGrid::kLockedTextKey);
}

TEST_F(CharacterGridTest, TheSelectButtonFollowsTheShownCharacter) {
  SetCharacter(1, 0, 0);
  SetCharacter(2, 2, 0);
  menu_->BuildCharacterGrid(false);
  // Confirming a character moves on to the mode page, so that page has to exist before the select
  // button is pressed.
  AddModePage();
  Press(menu_->character_cells[1]->button);
  EXPECT_EQ(menu_->focused_character, -1) << "a locked cell cannot be clicked";
  // Called directly because the cell's button is disabled: the details of a locked character can
  // still be shown, and then the select button must be off and say so.
  menu_->ShowCharacterDetails(1);
  EXPECT_FALSE(grid_->select_button->interactable());
  EXPECT_EQ(grid_->select_label->text(), CharacterGrid::kLockedTextKey);
  Press(menu_->character_cells[2]->button);
  EXPECT_EQ(menu_->focused_character, 2);
  EXPECT_TRUE(grid_->detail_panel->active_self());
  EXPECT_TRUE(grid_->select_button->interactable()) << "after a locked character, an unlocked one can be picked";
  EXPECT_TRUE(menu_->character_cells[2]->highlight->enabled());
  EXPECT_FALSE(menu_->character_cells[1]->highlight->enabled());
  EXPECT_FLOAT_EQ(grid_->stat_bars[0]->value(), std::clamp(WeaponBase::GetTypeCoefficient(1), 0.0f, 1.0f))
      << "the bars show character 2's starting weapon (1)";
  Press(grid_->select_button);
  EXPECT_EQ(GameState::selected_character_id, 2);
  EXPECT_TRUE(menu_->character_confirmed);
  EXPECT_EQ(menu_->panel_state, 5) << "the mode page follows";
}

TEST_F(CharacterGridTest, BuyingSpendsOnePointAndASecondBuyWithoutPointsDoesNothing) {
  SetCharacter(5, 1, 0);
  SetCharacter(6, 1, 0);
  // One point against a price of 1: enough for exactly one purchase, so character 6 is out of
  // reach afterwards.
  GameState::stats.stat_36 = 1;
  menu_->BuildCharacterGrid(false);
  menu_->ShowCharacterItems(5);
  EXPECT_EQ(detail_->price, 1);
  ASSERT_TRUE(detail_->buy_button->game_object()->active_self()) << "a purchasable character can be bought";
  Press(detail_->buy_button);
  EXPECT_EQ(GameState::stats.stat_36, 0);
  EXPECT_EQ(GameState::character_states[5], 2);
  EXPECT_TRUE(menu_->character_cells[5]->owned_mark->active_self());
  EXPECT_EQ(GameState::selected_character_id, 5) << "an owned character is the menu's character";
  EXPECT_FALSE(detail_->buy_button->game_object()->active_self());
  EXPECT_TRUE(engine::File::Exists(SaveFiles::Names(SaveFileKind::Save, GameState::settings.current_slot).main));

  // Goes past the button, so the purchase method itself has to refuse when no points are left, and
  // must change neither the state nor the balance.
  menu_->BuyCharacter(6);
  EXPECT_EQ(GameState::character_states[6], 1);
  EXPECT_EQ(GameState::stats.stat_36, 0);
}

TEST_F(CharacterGridTest, ALockedCharacterShownAfterAPurchasableOneOffersNoPurchase) {
  SetCharacter(5, 1, 0);
  SetCharacter(4, 0, 0);
  // Three points are plenty, so the missing button is due to the locked state and not to the
  // price.
  GameState::stats.stat_36 = 3;
  menu_->BuildCharacterGrid(false);
  menu_->ShowCharacterItems(5);
  ASSERT_TRUE(detail_->buy_button->game_object()->active_self());
  menu_->ShowCharacterItems(4);
  EXPECT_FALSE(detail_->buy_button->game_object()->active_self()) << "a locked character cannot be bought";
  // Both characters share one panel, and its button was last set up for character 5. Invoking the
  // event skips the hidden state, so a handler left over from 5 would show up as a purchase of 5.
  detail_->buy_button->on_click().Invoke();  // whatever still reaches the button buys nothing
  EXPECT_EQ(GameState::character_states[5], 1);
  EXPECT_EQ(GameState::character_states[4], 0);
  EXPECT_EQ(GameState::stats.stat_36, 3);
  menu_->ShowCharacterItems(5);
  EXPECT_TRUE(detail_->buy_button->game_object()->active_self()) << "the purchasable one offers it again";
}

TEST_F(CharacterGridTest, PrestigeCardsAreFullUpToTheLevelReachedThenPartialThenEmpty) {
  // At prestige level 0 the first card is complete, the second shows the progress towards level 1,
  // 2500 of 5000 or 50%, and the third is empty.
  SetCharacter(7, 2, 2500);
  GameState::stats.character_values[7] = 0;
  menu_->BuildCharacterGrid(false);
  menu_->ShowCharacterItems(7);
  // Held by reference, so after the second ShowCharacterItems the name refers to the grid's
  // current cards.
  const auto& cards = grid_->character_item_cards;
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_FALSE(cards[0]->row_data.locked);
  EXPECT_FLOAT_EQ(cards[0]->row_data.progress, 1);
  EXPECT_TRUE(cards[0]->toggle->is_on());
  EXPECT_TRUE(cards[1]->row_data.locked);
  EXPECT_FLOAT_EQ(cards[1]->row_data.progress, 0.5f);
  EXPECT_EQ(cards[1]->progress_text->text(), "50%");
  EXPECT_FLOAT_EQ(cards[2]->row_data.progress, 0);
  EXPECT_EQ(cards[2]->title_text->text(), "III");
  // The run flags mirror the cards by position: an attained level starts switched on, the others
  // are off.
  EXPECT_EQ(GameState::run_flags_3, (std::array<bool, 3>{true, false, false}));

  // Turning an attained level off clears its flag only.
  grid_->detail_panel->SetActive(true);
  GameState::stats.character_values[7] = 1;
  menu_->ShowCharacterItems(7);
  EXPECT_EQ(GameState::run_flags_3, (std::array<bool, 3>{true, true, false}));
  // Flag 0 goes off while flag 1 stays on, so each attained level is switched by itself and a
  // higher one does not depend on the one below.
  Press(cards[0]->toggle);
  EXPECT_EQ(GameState::run_flags_3, (std::array<bool, 3>{false, true, false}));
}

}  // namespace
}  // namespace game::testing
