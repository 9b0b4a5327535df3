// From the main menu to the run in each variant, through the widgets: the stage and the character
// chosen are the ones the run reads, and the run start is asked for.
#include <gtest/gtest.h>

#include "src/menus/selection_character_entry.h"
#include "src/menus/selection_panel.h"
#include "src/menus/stage_card.h"
#include "src/menus/stage_select_menu.h"
#include "src/menus/start_weapon_entry.h"
#include "tests/src/menus/run_choice_fixture.h"

namespace game::testing {
namespace {

class RunChoiceScenarioTest : public MenuTest {};

TEST_F(RunChoiceScenarioTest, VariantBPicksAStageACharacterAndAWeaponAndStartsTheRun) {
  UseVariant(1);
  GameState::stats.arena.content_unlocked[103] = true;  // character 3
  auto stages = Spawn<StageSelectMenu>("prefabs/menus/stage_select_menu");
  auto panel = Spawn<SelectionPanel>("prefabs/menus/selection_panel");
  ASSERT_TRUE(stages && panel);
  menu_->stage_select = stages;
  menu_->selection_panel = panel;
  // What the menu's start does in variant B.
  stages->Init();
  panel->Init();
  menu_->OpenStageSelection();
  EXPECT_EQ(menu_->panel_state, 5);

  Press(stages->cards[4]->toggle);  // stage 3, the fifth of the shipped list
  EXPECT_TRUE(menu_->stage_ready);
  EXPECT_EQ(panel->stage_card->stage.mode, 3);
  panel->OpenCharacterPage();  // the hub's continue
  EXPECT_EQ(menu_->panel_state, 3);
  Press(panel->character_entries[3]->button);
  Press(ChildComponent<engine::Button>(panel->game_object(), "Next"));
  EXPECT_EQ(menu_->panel_state, 6);
  Press(ChildComponent<engine::Button>(panel->game_object(), "Next"));
  EXPECT_EQ(menu_->panel_state, 14);
  engine::Ref<StartWeaponEntry> weapon;
  for (const auto& e : panel->weapon_entries)
    if (e->weapon_id == 9 && e->game_object()->active_self()) weapon = e;
  ASSERT_TRUE(weapon) << "character 3 owns weapon 9";
  Press(weapon->button);
  EXPECT_FALSE(menu_->loading);
  Press(ChildComponent<engine::Button>(panel->game_object(), "Next"));

  EXPECT_TRUE(menu_->loading) << "the run start is asked for";
  EXPECT_EQ(menu_->run_scene_name, "stage_03");
  EXPECT_EQ(GameState::stage_selection, 3);
  EXPECT_EQ(GameState::selected_character, 3);
  EXPECT_EQ(GameState::selected_start_index, 9);
}

TEST_F(RunChoiceScenarioTest, VariantAPicksACharacterAndAModeAndStartsTheRun) {
  UseVariant(0);
  GameState::character_states[4] = 2;
  GameState::highest_mode_reached = 3;  // mode 5 is open
  AddCharacterPage();
  AddModePage();
  // What the menu's start does in variant A.
  menu_->BuildCharacterGrid(false);
  menu_->BuildModeCards();

  Press(menu_->character_cells[4]->button);
  EXPECT_TRUE(grid_->detail_panel->active_self());
  Press(grid_->select_button);
  EXPECT_EQ(menu_->panel_state, 5);
  Press(menu_->mode_cards[1]->toggle);  // mode 5
  menu_->StartRun();  // the menu's confirm on the mode page

  EXPECT_TRUE(menu_->loading);
  EXPECT_EQ(GameState::selected_character_id, 4);
  ASSERT_TRUE(menu_->selected_mode_card);
  EXPECT_EQ(menu_->selected_mode_card->mode_kind, 5);
}

}  // namespace
}  // namespace game::testing
