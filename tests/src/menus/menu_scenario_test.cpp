// From a fresh data folder: the boot scene, the intro skipped by a key, the main menu, a new slot,
// the variant switch there and back, and a run started through the menu's widgets.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/resources.h"
#include "engine/input/input_action.h"
#include "engine/input/input_device.h"
#include "engine/input/player_input.h"
#include "engine/io/file.h"
#include "engine/testing/input_driver.h"
#include "src/core/character_tables.h"
#include "src/menus/character_grid.h"
#include "src/menus/prestige_level_row.h"
#include "src/menus/save_slot_entry.h"
#include "src/menus/selection_panel.h"
#include "src/menus/stage_card.h"
#include "src/menus/stage_select_menu.h"
#include "src/menus/start_weapon_entry.h"
#include "src/profile/save_files.h"
#include "src/scene/input_scheme_watcher.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

using engine::testing::InputDriver;

class MenuScenarioTest : public MenuContentTest {};

TEST_F(MenuScenarioTest, BootIntroMenuSlotVariantAndRunStart) {
  runtime().Boot("boot");
  ASSERT_TRUE(StepUntil(5, [] { return ActiveScene() == "intro"; }));
  Step(30);
  InputDriver::Press("<Keyboard>/space");
  Step(10);
  EXPECT_EQ(ActiveScene(), "intro") << "the scene waits for the key's release";
  InputDriver::Release("<Keyboard>/space");
  ASSERT_TRUE(StepUntilNewMenu(nullptr)) << ActiveScene();
  EXPECT_EQ(ActiveScene(), kVariantBSceneName) << "a fresh profile plays variant B";
  EXPECT_LT(engine::Time::time(), 6.0f) << "the key skipped the intro's delay";

  MainMenu* menu = GameState::main_menu.get();
  ASSERT_EQ(menu->slot_entries.size(), 1u);
  EXPECT_EQ(menu->slot_entries[0]->slotNumber, GameState::settings.current_slot);
  EXPECT_EQ(menu->slot_entries[0]->nameText->text(),
            "Slot " + std::to_string(GameState::settings.current_slot) + " (Arena) - in use");
  EXPECT_EQ(Find("SlotPage/SlotSide/NewSlot/Label")->GetComponent<engine::TMP_Text>()->text(), "New slot")
      << "the scene's texts are localised at start";
  const int first_slot = GameState::settings.current_slot;

  Click(Find("SlotPage/SlotSide/NewSlot"));
  ASSERT_TRUE(StepUntilNewMenu(menu));
  menu = GameState::main_menu.get();
  const int new_slot = first_slot + 1;
  EXPECT_EQ(GameState::settings.current_slot, new_slot);
  EXPECT_TRUE(engine::File::Exists(SaveFiles::Names(SaveFileKind::Save, new_slot).main));
  ASSERT_EQ(menu->slot_entries.size(), 2u);
  EXPECT_EQ(menu->selected_slot_entry->slotNumber, new_slot) << "the current slot's toggle is on";

  Click(Find("MainPage/SwitchVariant"));
  ASSERT_TRUE(StepUntilNewMenu(menu));
  menu = GameState::main_menu.get();
  EXPECT_EQ(ActiveScene(), kVariantASceneName);
  EXPECT_EQ(GameState::stats.game_variant, 0);
  const int variant_a_slot = GameState::settings.current_slot;

  Click(Find("MainPage/SwitchVariant"));
  ASSERT_TRUE(StepUntilNewMenu(menu));
  menu = GameState::main_menu.get();
  EXPECT_EQ(ActiveScene(), kVariantBSceneName);
  EXPECT_EQ(GameState::settings.current_slot, new_slot) << "back on the slot variant B remembers";
  EXPECT_EQ(GameState::settings.slot_variant_a, variant_a_slot);

  // Variant B: the stage selection, a stage, then the selection panel's character, loadout and
  // weapon pages; the last Next starts the run.
  Click(Find("MainPage/PlayB"));
  EXPECT_EQ(menu->panel_state, 5);
  ASSERT_FALSE(menu->stage_select->cards.empty());
  Click(menu->stage_select->cards[0]->toggle->game_object());
  ASSERT_TRUE(menu->stage_ready);
  Click(Find("Screens/StageSelect/Continue"));
  EXPECT_EQ(menu->panel_state, MainMenu::kCharacterPage);
  Click(Find("Screens/SelectionPanel/Next"));
  Click(Find("Screens/SelectionPanel/Next"));
  EXPECT_EQ(menu->panel_state, 14);
  engine::Ref<StartWeaponEntry> weapon;
  for (const auto& e : menu->selection_panel->weapon_entries)
    if (e && e->game_object()->active_self()) weapon = e;
  ASSERT_TRUE(weapon) << "the character owns a starting weapon";
  Click(weapon->button->game_object());
  Click(Find("Screens/SelectionPanel/Next"));
  EXPECT_TRUE(menu->loading);
  EXPECT_EQ(GameState::runs_started, 1);
  ASSERT_TRUE(StepUntil(180, [] { return ActiveScene() == kTestRunScene; }));
  for (const auto& m : LoggedOfType(engine::LogType::Error)) ADD_FAILURE() << m.condition;
}

// The strip of stage cards shows five at a time: a card scrolled past its edge takes no click until
// the strip brings it into view.
TEST_F(MenuScenarioTest, AStageCardOutsideTheStripsViewTakesNoClickUntilScrolledIn) {
  MainMenu* menu = LoadMenu(1);
  Click(Find("MainPage/PlayB"));
  StageSelectMenu& stages = *menu->stage_select;
  ASSERT_EQ(stages.cards.size(), 8u);
  const engine::Ref<StageCard> seventh = stages.cards[6];
  Click(seventh->toggle->game_object());
  EXPECT_FALSE(seventh->toggle->is_on()) << "past the strip's right edge";
  // A card within the view takes its click.
  Click(stages.cards[1]->toggle->game_object());
  EXPECT_TRUE(stages.cards[1]->toggle->is_on());
  stages.card_navigator->ScrollToItem(true, seventh->toggle->game_object(), false, false);
  Step();
  Click(seventh->toggle->game_object());
  EXPECT_TRUE(seventh->toggle->is_on());
}

// Variant A's mode page covers the page below it: after Back it must be gone, or it takes the
// clicks meant for the main page (first run) or for the owned characters (later).
TEST_F(MenuScenarioTest, BackFromVariantAModePageLeavesThePageBelowClickable) {
  for (bool first_run : {true, false}) {
    SCOPED_TRACE(first_run ? "first run pending" : "first run done");
    MainMenu* menu = LoadMenu(0, [first_run] { GameState::show_tutorials = first_run; });
    ASSERT_NE(menu, nullptr);
    const engine::Ref<engine::GameObject> play = Find(first_run ? "MainPage/MainButtonsA/FirstRunPlay" : "MainPage/MainButtonsA/PlayA");
    ASSERT_TRUE(play && play->active_in_hierarchy());
    Click(play);
    ASSERT_EQ(menu->panel_state, MainMenu::kModePage);
    ASSERT_TRUE(Find("ModePage")->active_self());
    Click(Find("ModePage/ModeBack"));
    EXPECT_FALSE(Find("ModePage")->active_self());
    if (first_run) {
      EXPECT_EQ(menu->panel_state, MainMenu::kMainPage);
      Click(play);
      EXPECT_EQ(menu->panel_state, MainMenu::kModePage) << "the main page's play button takes the click again";
      continue;
    }
    ASSERT_EQ(menu->panel_state, MainMenu::kCharacterPage);
    int owned = 0;
    for (int i = 0; i < static_cast<int>(menu->character_cells.size()); ++i) {
      const engine::Ref<CharacterCell> cell = menu->character_cells[static_cast<std::size_t>(i)];
      if (!cell || !cell->owned_mark->active_self()) continue;
      ++owned;
      Click(cell->button->game_object());
      EXPECT_EQ(menu->focused_character, i) << "the owned character's cell takes the click";
    }
    EXPECT_GE(owned, 3) << "a fresh profile owns three characters";
  }
}

// Variant B's character page opens the prestige view on its first character: the cards show the
// character's levels, and an owned character becomes the menu's character with its levels' flags
// on for the next run.
TEST_F(MenuScenarioTest, VariantBCharacterPageShowsTheFirstCharactersPrestigeLevels) {
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  const int key = StartingPassiveTable::GetCharacterAt(0);
  ASSERT_GE(key, 0);
  GameState::selected_character_id = -1;
  menu->OpenCharacterPage();  // the menu's message for its character page
  ASSERT_EQ(menu->panel_state, MainMenu::kCharacterPage);
  const engine::Ref<CharacterGrid> grid = menu->GetComponent<CharacterGrid>();
  ASSERT_TRUE(grid);
  ASSERT_FALSE(grid->character_item_cards.empty());
  EXPECT_EQ(menu->focused_character, 0);
  ASSERT_EQ(GameState::character_states[static_cast<std::size_t>(key)], 2) << "variant B's first character is owned";
  EXPECT_EQ(GameState::selected_character_id, key);
  EXPECT_TRUE(menu->character_confirmed);
  EXPECT_EQ(grid->character_item_cards[0]->row_data.level, 1) << "the first prestige card shows level I";
  EXPECT_TRUE(GameState::run_flags_3[0]) << "the attained level is on for the next run";
}

// Both menu scenes give the menu a scheme watcher on the scene's own PlayerInput, which carries the
// variant's player actions, so the gamepad checks and the shoulder page steps follow real devices.
TEST_F(MenuScenarioTest, MenuScenesWatchTheirOwnPlayerInput) {
  for (int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    MainMenu* menu = LoadMenu(variant);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->input_watcher);
    engine::Ref<engine::PlayerInput> input = menu->input_watcher->player_input;
    ASSERT_TRUE(input);
    EXPECT_EQ(input->game_object(), menu->input_watcher->game_object());
    EXPECT_EQ(input->actions(), engine::Resources::Load<engine::InputActionAsset>(
                                    variant == 1 ? "input/player_actions_b" : "input/player_actions_a"));
    EXPECT_FALSE(menu->input_watcher->IsGamepadScheme());

    engine::Ref<engine::InputDevice> pad = InputDriver::AddDevice("Gamepad", "pad");
    Step();
    std::vector<engine::Ref<engine::InputDevice>> devices{pad};
    ASSERT_TRUE(input->SwitchCurrentControlScheme(devices));
    EXPECT_TRUE(menu->input_watcher->IsGamepadScheme());
    InputDriver::Press("<Gamepad>/rightShoulder");
    Step();
    EXPECT_TRUE(menu->input_watcher->next_page_pressed);
    InputDriver::Release("<Gamepad>/rightShoulder");
    InputDriver::RemoveDevice(pad);
    Step();
  }
}

}  // namespace
}  // namespace game::testing
