// The main menu's inputs per panel state on the menu scenes of both variants: back, confirm,
// secondary and the default selection, the Escape key and the lost selection.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input_device.h"
#include "engine/input/player_input.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/ui_selection_helper.h"
#include "src/menus/meta_upgrade_shop_card.h"
#include "src/menus/mode_page.h"
#include "src/menus/save_slot_entry.h"
#include "src/menus/selection_panel.h"
#include "src/menus/unlock_popup.h"
#include "src/scene/input_scheme_watcher.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

using engine::testing::InputDriver;
using Hook = std::function<void(MainMenu&)>;

// A null reference counts as inactive, so EXPECT_FALSE(Active(x)) also passes when the loaded
// scene has no such object, while EXPECT_TRUE needs it to exist.
bool Active(const engine::Ref<engine::GameObject>& o) { return o && o->active_self(); }

// Picks which MainMenu method the test calls directly. No key or button is pressed here, so these
// rows cover the menu's logic without its input bindings.
enum class Input { Back, Confirm, Secondary };

// One row of the table below. The rows are filled by position, so moving or inserting a field
// shifts the meaning of each of them.
struct ActionCase {
  // Becomes the test's name suffix, so it has to be unique in the table and hold nothing but
  // letters, digits and underscores.
  const char* name;
  // 1 loads variant B's profile slot and menu scene, 0 those of variant A.
  int variant;
  // The panel state written before the setup hook runs. A hook that calls one of the menu's Open
  // methods may change it again.
  int state;
  Input input;
  Hook setup;     // before the input
  int expected_state;
  Hook check;     // after the input
};

// Each row gets a fixture and a freshly loaded menu of its own, so pages and popups opened by one
// row are gone in the next.
class PanelActionTest : public MenuContentTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(PanelActionTest, TheInputActsByPanelState) {
  const ActionCase& c = GetParam();
  MainMenu* menu = LoadMenu(c.variant);
  ASSERT_NE(menu, nullptr);
  // Has to come after LoadMenu, which reads the settings and the profile, and before the setup
  // hook, because the first-run row switches it back on there.
  GameState::show_tutorials = false;
  // This sets a number and opens no page. Rows whose checks look at a page therefore open it in
  // their setup hook.
  menu->panel_state = c.state;
  // An empty std::function tests as false, and calling it would throw, so both hooks are tested
  // before the call.
  if (c.setup) c.setup(*menu);
  // No frame is stepped between the input and the checks, so a row passes only if the method has
  // changed the state and the pages by the time it returns.
  switch (c.input) {
    case Input::Back: menu->Back(); break;
    case Input::Confirm: menu->Confirm(); break;
    case Input::Secondary: menu->SecondaryAction(); break;
  }
  EXPECT_EQ(menu->panel_state, c.expected_state);
  if (c.check) c.check(*menu);
}

// The empty hook, for rows with nothing to prepare or to check beyond the panel state.
const Hook kNone;

// Row names start with the input and the state number, then often the variant as a or b. For
// example back_5_a calls Back in state 5 of variant A and expects state 3.
INSTANTIATE_TEST_SUITE_P(
    States, PanelActionTest,
    ::testing::Values(
        ActionCase{"back_1_closes_the_prestige_popup_first", 0, 1, Input::Back,
                   [](MainMenu& m) {
                     m.OpenUpgrades();
                     // Both popups are up at once to fix their order: one Back closes the prestige
                     // popup, leaves the refund popup open and stays in state 1.
                     m.prestige_popup->SetActive(true);
                     m.refund_popup->SetActive(true);
                   },
                   1,
                   [](MainMenu& m) {
                     EXPECT_FALSE(Active(m.prestige_popup));
                     EXPECT_TRUE(Active(m.refund_popup));
                   }},
        ActionCase{"back_1_then_the_refund_popup", 0, 1, Input::Back,
                   [](MainMenu& m) {
                     m.OpenUpgrades();
                     m.refund_popup->SetActive(true);
                   },
                   1, [](MainMenu& m) { EXPECT_FALSE(Active(m.refund_popup)); }},
        ActionCase{"back_1_without_popups_goes_to_the_main_page", 0, 1, Input::Back,
                   [](MainMenu& m) { m.OpenUpgrades(); }, 0,
                   [](MainMenu& m) {
                     EXPECT_FALSE(Active(m.upgrade_page));
                     EXPECT_TRUE(Active(m.main_page));
                   }},
        ActionCase{"back_2_a_goes_to_the_main_page", 0, 2, Input::Back, [](MainMenu& m) { m.OpenSettings(); }, 0,
                   [](MainMenu& m) { EXPECT_FALSE(Active(m.settings_page)); }},
        ActionCase{"back_2_b_returns_to_the_selection_panel", 1, 2, Input::Back,
                   [](MainMenu& m) {
                     // The flag is set after OpenSettings, so whatever the opening does to it,
                     // Back finds it true.
                     m.OpenSettings();
                     m.settings_from_selection = true;
                   },
                   2,
                   [](MainMenu& m) {
                     // The state is 2 before and after this Back, so the number cannot show that
                     // anything happened. These page checks do.
                     EXPECT_FALSE(Active(m.settings_page));
                     EXPECT_TRUE(Active(m.selection_panel->panel_root));
                     // Back has to use the flag up. Left true, it would send a later Back from
                     // settings opened in the hub to the selection panel.
                     EXPECT_FALSE(m.settings_from_selection);
                   }},
        // The hub's own settings button: the selection panel left over the hub would take its
        // pages' clicks (the upgrade page's Back among them).
        ActionCase{"back_2_b_from_the_hub_returns_to_the_hub", 1, 2, Input::Back, [](MainMenu& m) { m.OpenSettings(); },
                   0,
                   [](MainMenu& m) {
                     EXPECT_FALSE(Active(m.settings_page));
                     EXPECT_FALSE(Active(m.selection_panel->panel_root));
                     EXPECT_TRUE(Active(m.main_page));
                   }},
        ActionCase{"back_3_a_goes_to_the_main_page", 0, 3, Input::Back, kNone, 0, kNone},
        ActionCase{"back_5_a_returns_to_the_characters", 0, 5, Input::Back, [](MainMenu& m) { m.OpenModePage(false); },
                   3,
                   [](MainMenu& m) {
                     EXPECT_TRUE(Active(m.character_page_a));
                     EXPECT_FALSE(Active(m.mode_page_frame));
                   }},
        ActionCase{"back_5_during_the_first_run_goes_to_the_main_page", 0, 5, Input::Back,
                   [](MainMenu& m) {
                     // The same page and input as the row above, apart from the tutorial flag:
                     // without it Back leads to state 3, with it to state 0.
                     m.OpenModePage(false);
                     GameState::show_tutorials = true;
                   },
                   0, [](MainMenu& m) { EXPECT_FALSE(Active(m.mode_page_frame)); }},
        ActionCase{"back_7_reopens_the_mode_page", 0, 7, Input::Back, kNone, 5,
                   [](MainMenu& m) { EXPECT_TRUE(Active(m.mode_page)); }},
        ActionCase{"back_9_is_blocked_while_a_rebinding_runs", 0, 9, Input::Back,
                   [](MainMenu& m) { m.settings_back_blocked = true; }, 9, kNone},
        ActionCase{"back_9_opens_the_settings", 0, 9, Input::Back, kNone, 2,
                   [](MainMenu& m) { EXPECT_TRUE(Active(m.settings_page)); }},
        ActionCase{"back_10_hides_the_rename_popup_first", 0, 10, Input::Back,
                   [](MainMenu& m) {
                     // With the popup up, Back hides it and stays in state 10. The next row leaves
                     // the popup alone, and the same Back leads on to state 2.
                     m.OpenSlotPage();
                     m.rename_popup->SetActive(true);
                   },
                   10, [](MainMenu& m) { EXPECT_FALSE(Active(m.rename_popup)); }},
        ActionCase{"back_10_opens_the_settings", 0, 10, Input::Back, [](MainMenu& m) { m.OpenSlotPage(); }, 2,
                   [](MainMenu& m) { EXPECT_FALSE(Active(m.slot_page)); }},
        ActionCase{"back_4_goes_to_the_main_page", 0, 4, Input::Back, kNone, 0, kNone},
        ActionCase{"back_6_goes_to_the_main_page", 0, 6, Input::Back, kNone, 0, kNone},
        ActionCase{"back_11_goes_to_the_main_page", 0, 11, Input::Back, [](MainMenu& m) { m.OpenCollection(); }, 0,
                   [](MainMenu& m) { EXPECT_FALSE(Active(m.collection_page)); }},
        ActionCase{"back_0_does_nothing", 0, 0, Input::Back, kNone, 0, kNone},
        ActionCase{"back_13_does_nothing", 0, 13, Input::Back, kNone, 13, kNone},
        ActionCase{"back_14_does_nothing", 0, 14, Input::Back, kNone, 14, kNone},
        ActionCase{"back_state_out_of_range_is_ignored", 0, 42, Input::Back, kNone, 42, kNone},
        ActionCase{"confirm_5_a_starts_the_run", 0, 5, Input::Confirm, kNone, 5,
                   [](MainMenu& m) { EXPECT_TRUE(m.loading); }},
        ActionCase{"confirm_3_b_goes_on_through_the_selection_panel", 1, 3, Input::Confirm,
                   [](MainMenu& m) {
                     m.stage_ready = true;
                     // Writing state 3 opens nothing by itself, so the selection panel is put on
                     // its character page before Confirm moves on to state 6.
                     m.selection_panel->OpenCharacterPage();
                   },
                   6, [](MainMenu& m) { EXPECT_FALSE(m.loading) << "on to the loadout page"; }},
        ActionCase{"confirm_1_asks_before_a_rebirth", 0, 1, Input::Confirm,
                   [](MainMenu& m) {
                     // The card is added to the menu's own object and not taken from the shop. The
                     // row hands Confirm just an upgrade type, a selected card and enough points.
                     auto card = m.game_object()->AddComponent<MetaUpgradeShopCard>();
                     card->upgrade_type = 19;
                     // The one difference from the next row, which has the same card but leaves
                     // the points as the loaded profile has them and expects no popup.
                     GameState::stats.level_points = 100;
                     m.selected_upgrade_card = card;
                   },
                   1, [](MainMenu& m) { EXPECT_TRUE(Active(m.prestige_popup)); }},
        ActionCase{"confirm_1_without_points_does_nothing", 0, 1, Input::Confirm,
                   [](MainMenu& m) {
                     auto card = m.game_object()->AddComponent<MetaUpgradeShopCard>();
                     card->upgrade_type = 19;
                     m.selected_upgrade_card = card;
                   },
                   1, [](MainMenu& m) { EXPECT_FALSE(Active(m.prestige_popup)); }},
        ActionCase{"confirm_0_does_nothing", 0, 0, Input::Confirm, kNone, 0,
                   [](MainMenu& m) { EXPECT_FALSE(m.loading); }},
        ActionCase{"secondary_1_asks_before_a_refund", 0, 1, Input::Secondary, kNone, 1,
                   [](MainMenu& m) { EXPECT_TRUE(Active(m.refund_popup)); }},
        ActionCase{"secondary_5_a_opens_the_constellations", 0, 5, Input::Secondary,
                   [](MainMenu& m) {
                     m.OpenModePage(false);
                     // Set after the mode page is opened, so that the flag lands on the card which
                     // is selected when the secondary action runs, even if the opening changes the
                     // selection.
                     m.selected_mode_card->no_constellation = false;  // a completed mode
                   },
                   7,
                   [](MainMenu& m) {
                     EXPECT_TRUE(Active(m.constellation_page));
                     EXPECT_FALSE(Active(m.mode_page_frame));
                   }},
        ActionCase{"secondary_5_a_mode_without_constellations_stays", 0, 5, Input::Secondary,
                   [](MainMenu& m) { m.selected_mode_card->no_constellation = true; }, 5,
                   [](MainMenu& m) { EXPECT_FALSE(Active(m.constellation_page)); }},
        ActionCase{"secondary_5_b_stays", 1, 5, Input::Secondary, kNone, 5, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// A row for SelectDefault: the state to be in, an optional hook, and the object that should end up
// selected.
struct DefaultCase {
  const char* name;
  int variant;
  int state;
  Hook setup;
  // A function and not an object, because the menu's objects do not exist until the test has
  // loaded the scene. It is called without a test for empty, so kNone cannot stand here. An empty
  // reference as its result means that nothing is selected.
  std::function<engine::Ref<engine::GameObject>(MainMenu&)> expected;
};
class DefaultSelectionTest : public MenuContentTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultSelectionTest, EachStateSelectsItsDefaultObject) {
  const DefaultCase& c = GetParam();
  MainMenu* menu = LoadMenu(c.variant);
  ASSERT_NE(menu, nullptr);
  GameState::show_tutorials = false;
  menu->panel_state = c.state;
  if (c.setup) c.setup(*menu);
  // Called directly, without stepping a frame, so neither an input device nor the replacement of a
  // lost selection takes part in the result.
  menu->SelectDefault();
  EXPECT_EQ(engine::EventSystem::current()->current_selected_game_object(), c.expected(*menu));
}

INSTANTIATE_TEST_SUITE_P(
    States, DefaultSelectionTest,
    ::testing::Values(
        DefaultCase{"main_page_a", 0, 0, kNone, [](MainMenu& m) { return m.play_button_a; }},
        DefaultCase{"main_page_a_first_run", 0, 0, [](MainMenu&) { GameState::show_tutorials = true; },
                    [](MainMenu& m) { return m.first_run_play_button; }},
        DefaultCase{"main_page_b", 1, 0, kNone, [](MainMenu& m) { return m.last_selected[0].m_game_object; }},
        DefaultCase{"hub_reveal_page_b", 1, 13, kNone, [](MainMenu& m) { return m.play_button_b; }},
        DefaultCase{"main_page_with_the_unlock_popup", 1, 0,
                    [](MainMenu& m) { m.unlock_popup->game_object()->SetActive(true); },
                    [](MainMenu& m) { return m.unlock_popup_button; }},
        DefaultCase{"settings_reads_its_entry", 0, 2, kNone, [](MainMenu& m) { return m.last_selected[2].m_game_object; }},
        DefaultCase{"mode_page_a_first_card", 0, 5, kNone,
                    [](MainMenu& m) { return m.mode_cards[0]->toggle->game_object(); }},
        DefaultCase{"slot_page_first_entry", 0, 10, kNone,
                    [](MainMenu& m) { return m.slot_entries[0]->toggle->game_object(); }},
        DefaultCase{"slot_page_with_the_rename_popup", 0, 10,
                    [](MainMenu& m) {
                      m.OpenSlotPage();
                      m.rename_popup->SetActive(true);
                      // The row expects this same object back, where the slot page without the
                      // popup selects its first entry.
                      m.selection_helper->lastSelected = m.rename_button->game_object();
                    },
                    [](MainMenu& m) { return m.rename_button->game_object(); }},
        DefaultCase{"achievements_without_rows_select_nothing", 0, 4, kNone,
                    [](MainMenu&) { return engine::Ref<engine::GameObject>{}; }}),
    [](const auto& info) { return std::string(info.param.name); });

class MenuInputTest : public MenuContentTest {};

TEST_F(MenuInputTest, EscapeRunsBackInVariantAAndContinuesTheHubInVariantB) {
  MainMenu* menu = LoadMenu(0);
  menu->OpenSettings();
  InputDriver::Press("<Keyboard>/escape");
  Step();
  // The key must be up again before the second half presses it, or that press would not be a new
  // one.
  InputDriver::Release("<Keyboard>/escape");
  EXPECT_EQ(menu->panel_state, MainMenu::kMainPage);

  // The first menu belongs to the scene being replaced, so the pointer has to be taken anew.
  // LoadMenu waits until a different, started menu is published.
  menu = LoadMenu(1);
  ASSERT_TRUE(MenuPanelNavigator::instance);
  // Puts the hub on kind 1, from which its back action leads to kind 6 and panel state 13, as the
  // table in TheHubsBackLeadsByTheKindShown also has it.
  MenuPanelNavigator::instance->Show(1);
  // The settings are opened as in variant A, so the different outcome of the same key comes from
  // the variant: state 13 here, the main page there.
  menu->OpenSettings();
  InputDriver::Press("<Keyboard>/escape");
  Step();
  InputDriver::Release("<Keyboard>/escape");
  EXPECT_EQ(MenuPanelNavigator::instance->currentKind, 6) << "variant B's back is the hub's";
  EXPECT_EQ(menu->panel_state, 13) << "the hub's reveal page";
}

TEST_F(MenuInputTest, TheExchangeButtonSpendsThePointsShownBesideIt) {
  // Variant A shows the profile's level points; a boss kill (a character point) is not spent.
  MainMenu* menu = LoadMenu(0, [] {
    // Two points allow exactly two exchanges. The 1 in stat_36 is a control value that has to
    // survive them.
    GameState::stats.level_points = 2;
    GameState::stats.stat_36 = 1;
    GameState::stats.stat_37 = 0;
  });
  // Looks the text up on each call, so it goes on working after the second LoadMenu has replaced
  // the scene and its objects.
  auto shown = [&] { return Find("MainPage/Points")->GetComponent<engine::TMP_Text>()->text(); };
  ASSERT_EQ(shown(), "2");
  // The first exchange goes through a real click, which also covers the button's wiring. The later
  // ones call the method directly.
  Click(Find("MainPage/ExchangePoint"));
  EXPECT_EQ(shown(), "1");
  EXPECT_EQ(GameState::stats.stat_37, 50) << "gold for the next run";
  EXPECT_EQ(GameState::stats.stat_36, 1);
  // One point is left after the click. The first call spends it, taking stat_37 from 50 to 100,
  // and the second finds none, so the total must stay at 100 and not reach 150.
  menu->ExchangePoint();
  menu->ExchangePoint();
  EXPECT_EQ(shown(), "0");
  EXPECT_EQ(GameState::stats.stat_37, 100) << "nothing left to spend";
  // Variant B shows and spends the selected character's points.
  menu = LoadMenu(1, [] {
    GameState::selected_character = 0;
    // The single point sits in the row of the character selected just above. at() throws if the
    // profile has no rows, instead of writing out of bounds.
    GameState::stats.arena.character_rows.at(0).points = 1;
    GameState::stats.stat_37 = 0;
  });
  ASSERT_EQ(shown(), "1");
  menu->ExchangePoint();
  EXPECT_EQ(shown(), "0");
  EXPECT_EQ(GameState::stats.arena.character_rows.at(0).points, 0);
  EXPECT_EQ(GameState::stats.stat_37, 50);
}

// The hub's back action by the kind shown (and the kind before it).
TEST_F(MenuInputTest, TheHubsBackLeadsByTheKindShown) {
  MainMenu* menu = LoadMenu(1);
  MenuPanelNavigator& hub = *MenuPanelNavigator::instance;
  const struct {
    // The columns are the kind before, the kind shown, the kind that Continue should lead to, and
    // the menu's panel state afterwards.
    int previous, current, next, panel_state;
  } cases[] = {
      {0, 1, 6, 13}, {0, 5, 6, 13}, {0, 11, 6, 13}, {0, 7, 3, MainMenu::kCharacterPage}, {0, 15, 3, MainMenu::kCharacterPage},
      {0, 13, 10, MainMenu::kCharacterPage}, {6, 10, 6, 13}, {13, 10, 0, 0}, {0, 12, 0, 0}, {0, 16, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.current << " after " << c.previous);
    // Written directly instead of through Show, so each row starts from its pair of kinds without
    // opening the page of either.
    hub.currentKind = c.current;
    hub.previousKind = c.previous;
    // A known starting value for each row. Kind 7 leads to kind 3, which sets no panel state, so
    // the character page must still stand there, while a move to kind 6 turns it into 13.
    menu->panel_state = MainMenu::kCharacterPage;
    hub.Continue();
    EXPECT_EQ(hub.currentKind, c.next);
    // Moving on shifts the kinds along. That history matters for kind 10, which leads back to kind
    // 6 when it came after 6, but to kind 0 when it came after 13.
    EXPECT_EQ(hub.previousKind, c.current);
    EXPECT_EQ(menu->panel_state, c.panel_state) << "only kinds 0, 2, 6, 7 and 15 set the panel state";
  }
  // The navigator's own panel state, without the page the content's kind 2 opens after it.
  hub.behaviours[2].start_events.persistent_calls.clear();
  hub.Show(2);
  EXPECT_EQ(menu->panel_state, MainMenu::kConstellationPage);
  menu->tooltip_panel->game_object()->SetActive(true);
  hub.Show(2);
  EXPECT_FALSE(menu->tooltip_panel->game_object()->active_self()) << "the same kind again only closes the tooltip";
  EXPECT_EQ(hub.currentKind, 2);
  // The loop's last row ended on kind 0, so the first Show(2) made 0 the previous kind. Had the
  // repeated call shifted the kinds again, this would be 2.
  EXPECT_EQ(hub.previousKind, 0);
}

// The menu scene's own PlayerInput carries the menu actions: a gamepad's buttons and stick raise
// the watcher's flags, and the menu acts on them by its panel state.
TEST_F(MenuInputTest, AGamepadDrivesTheMenusBackConfirmSecondaryAndScroll) {
  MainMenu* menu = LoadMenu(0);
  InputSchemeWatcher& watcher = *menu->input_watcher;
  engine::Ref<engine::InputDevice> pad = InputDriver::AddDevice("Gamepad", "pad");
  Step();
  std::vector<engine::Ref<engine::InputDevice>> devices{pad};
  // The player input must be using the pad before the presses below, and the switch returns false
  // if no control scheme fits the device.
  ASSERT_TRUE(watcher.player_input->SwitchCurrentControlScheme(devices));

  menu->set_enabled(false);  // the flags stay up while nothing consumes them
  const struct {
    const char* path;
    // A pointer to member, so that each row can name the watcher flag its button should raise.
    bool InputSchemeWatcher::*flag;
  } buttons[] = {{"<Gamepad>/buttonEast", &InputSchemeWatcher::back_pressed},
                 {"<Gamepad>/buttonWest", &InputSchemeWatcher::menu_action_a_pressed},
                 {"<Gamepad>/buttonNorth", &InputSchemeWatcher::menu_action_b_pressed}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.path);
    InputDriver::Press(b.path);
    Step();
    // Each flag follows its button: up one frame after the press, down one frame after the
    // release.
    EXPECT_TRUE(watcher.*b.flag);
    InputDriver::Release(b.path);
    Step();
    EXPECT_FALSE(watcher.*b.flag);
  }
  // The sticks are pushed along different axes at the same time, so swapping them would show up:
  // the right one must give scroll.y = 1 and the left one navigate.x = 1.
  InputDriver::SetStick("<Gamepad>/rightStick", {0, 1});
  InputDriver::SetStick("<Gamepad>/leftStick", {1, 0});
  Step();
  EXPECT_FLOAT_EQ(watcher.scroll.y, 1);
  EXPECT_FLOAT_EQ(watcher.navigate.x, 1);
  InputDriver::SetStick("<Gamepad>/rightStick", {0, 0});
  InputDriver::SetStick("<Gamepad>/leftStick", {0, 0});
  Step();
  EXPECT_FLOAT_EQ(watcher.navigate.x, 0);
  // From here on the menu reads the flags itself, so the taps below are checked by what it does
  // and not by the flags.
  menu->set_enabled(true);

  // One frame sees the press and a second one the release. Without the second, the next tap of the
  // same button would not start from an unpressed one.
  auto tap = [&](const char* path) {
    InputDriver::Press(path);
    Step();
    InputDriver::Release(path);
    Step();
  };
  menu->OpenSettings();
  tap("<Gamepad>/buttonEast");
  EXPECT_EQ(menu->panel_state, MainMenu::kMainPage) << "back";
  // Set directly, without opening the page. The taps then run as a chain from this state: north to
  // the constellations, east back to the mode page, west to start the run.
  menu->panel_state = MainMenu::kModePage;
  ASSERT_TRUE(menu->selected_mode_card);
  // With no_constellation true the secondary action would stay on the mode page, and the rest of
  // the chain would start from the wrong state.
  menu->selected_mode_card->no_constellation = false;
  tap("<Gamepad>/buttonNorth");
  EXPECT_EQ(menu->panel_state, MainMenu::kConstellationPage) << "secondary";
  tap("<Gamepad>/buttonEast");
  EXPECT_EQ(menu->panel_state, MainMenu::kModePage) << "back to the mode page";
  tap("<Gamepad>/buttonWest");
  EXPECT_TRUE(menu->loading) << "confirm on the mode page starts the run";
  // After the last tap no flag may remain up, or the menu could act on it again in a later frame.
  EXPECT_FALSE(watcher.back_pressed || watcher.menu_action_a_pressed || watcher.menu_action_b_pressed);
}

TEST_F(MenuInputTest, EscapeOnAnOpenDropdownOnlyClosesItsList) {
  MainMenu* menu = LoadMenu(0);
  // Back in this state leads to the main page, so a state that is unchanged after Escape shows
  // that the key did not reach the menu's back action.
  menu->panel_state = MainMenu::kAchievementPage;
  auto dropdown = MakeWith<engine::TMP_Dropdown>("Filter", menu->canvas_rect);
  dropdown->Show();
  // The dropdown needs to be the selected object as well as open, so that Escape meets it as the
  // focused widget.
  engine::EventSystem::current()->SetSelectedGameObject(dropdown->game_object());
  InputDriver::Press("<Keyboard>/escape");
  Step();
  InputDriver::Release("<Keyboard>/escape");
  EXPECT_EQ(menu->panel_state, MainMenu::kAchievementPage);
  EXPECT_FALSE(engine::EventSystem::current()->current_selected_game_object()) << "state 4 clears the selection";
}

TEST_F(MenuInputTest, ALostSelectionIsReplacedWhileAGamepadIsConnected) {
  MainMenu* menu = LoadMenu(0);
  // Decides the default expected at the end: play_button_a here, but first_run_play_button while
  // the tutorials are on.
  GameState::show_tutorials = false;
  auto lost = MakeObject("Lost", menu->canvas_rect);
  menu->selection_helper->SelectUIObject(lost);
  // The object stays the event system's selection although it is now inactive, which is the lost
  // selection this test is about.
  lost->SetActive(false);
  Step(2);
  EXPECT_EQ(engine::EventSystem::current()->current_selected_game_object(), lost)
      << "with the mouse alone nothing is reselected";
  // The pad is just connected. No button is pressed and no control scheme is switched, so its
  // presence alone must bring the default selection back.
  InputDriver::AddDevice("Gamepad", "pad");
  Step(2);
  EXPECT_EQ(engine::EventSystem::current()->current_selected_game_object(), menu->play_button_a);
}

// The main page's counters show the profile's own numbers: variant A its points and profile
// level, variant B the selected character's points, currency and level.
TEST_F(MenuInputTest, TheCounterTextsShowTheProfilesValuesInEachVariant) {
  for (int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    // The values are set between the profile's load and the menu's start, so they are in place
    // when the menu first fills its texts.
    MainMenu* menu = LoadMenu(variant, [] {
      GameState::stats.level_points = 7;
      GameState::stats.profile_level = 4;
      GameState::stats.profile_experience = 3.0f;
      auto& rows = GameState::stats.arena.character_rows;
      if (rows.size() < 6) rows.resize(6);
      // The row's numbers differ from the profile's own (5 and 7 points, level 2 and 4, experience
      // 6 and 3), so a text that reads the wrong source fails.
      CharacterProgress& row = rows[static_cast<std::size_t>(GameState::selected_character)];
      row.points = 5;
      row.currency = 9;
      row.level = 2;
      row.experience = 6.0f;
    });
    ASSERT_NE(menu, nullptr);
    // The text shows whole numbers, so the requirement is rounded the same way. In variant B the
    // expected text is 6, the separator and this number.
    const long requirement = std::lround(GameState::GetLevelRequirement());
    EXPECT_EQ(menu->points_text->text(), variant == 1 ? "5" : "7");
    // Currency is set in the character's row alone, so both variants are expected to show the 9
    // from there.
    EXPECT_EQ(menu->currency_text->text(), "9");
    EXPECT_EQ(menu->experience_text->text(),
              std::string(variant == 1 ? "6" : "3") + MainMenu::kExperienceSeparator + std::to_string(requirement));
    if (variant == 0) {
      EXPECT_EQ(menu->level_text->text(), "4");
    } else {
      // The stored level counts from zero, so 2 is shown as 3. The test searches for the digit
      // because the text may hold other words around it.
      EXPECT_NE(menu->selection_level_text->text().find('3'), std::string::npos) << "level 2 reads as the third";
    }
    GameState::stats.upgrade_points = 11;
    // The points change after the menu has started, so the text is refreshed by hand before it is
    // read.
    menu->ShowUpgradePoints();
    // The text may be absent from a variant's scene. ShowUpgradePoints is called before this test,
    // so it has to cope with that too.
    if (menu->upgrade_points_text) {
      EXPECT_EQ(menu->upgrade_points_text->text(), "11");
    }
  }
}

}  // namespace
}  // namespace game::testing
