// The variant-B hub of the default menu scene: the header row leads to the stage selection, the
// back action follows the hub's table, a switch cut short still delivers its events once, and the
// loadout header marks the loadout's empty places.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "src/core/game_state.h"
#include "src/hud/credits_roll.h"
#include "src/menus/main_menu.h"
#include "src/menus/menu_header_tab.h"
#include "src/menus/menu_hover_tooltip.h"
#include "src/menus/menu_panel_navigator.h"
#include "src/menus/selection_panel.h"
#include "src/menus/stage_select_menu.h"
#include "tests/src/menus/menu_fixture.h"

namespace game {
namespace {

class MenuHubTest : public testing::MenuContentTest {
 protected:
  MenuPanelNavigator& Hub() { return *MenuPanelNavigator::instance; }
};

// The menu opens on the hub's home; the stage header switches the hub to its kind and opens the
// stage selection, as the scripted player takes it; back returns home.
TEST_F(MenuHubTest, TheStageHeaderLeadsToTheStageSelection) {
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(MenuPanelNavigator::instance);
  EXPECT_EQ(Hub().behaviours.size(), static_cast<std::size_t>(MenuPanelNavigator::kKindCount));
  ASSERT_EQ(Hub().headers.size(), 6u);
  // A new profile opens on the main kind, a returning one on home.
  EXPECT_TRUE(Hub().currentKind == 0 || Hub().currentKind == MenuPanelNavigator::kHomeKind) << Hub().currentKind;
  Click(Find("VariantBRoot/HubHeaders/Stage"));
  Step(3);
  EXPECT_EQ(Hub().currentKind, 1);
  EXPECT_EQ(menu->panel_state, MainMenu::kModePage) << "the stage selection is open";
  Step(30);
  EXPECT_GE(Hub().transition, 1.0f) << "the switch ran to its end";
  Hub().Continue();
  EXPECT_EQ(Hub().currentKind, MenuPanelNavigator::kHomeKind);
}

// Every header opens the page of its choice; back home, none of the run's pages stays up, and the
// headers lead up to the page shown.
TEST_F(MenuHubTest, EveryHeaderOpensItsPage) {
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->stage_select && menu->selection_panel);
  SelectionPanel& selection = *menu->selection_panel;
  const auto shown = [](const auto& ref) { return ref && ref->game_object()->active_in_hierarchy(); };
  struct Case {
    const char* header;
    int kind;
    bool stage_select;
    engine::GameObject* page;  // the selection panel's page, or none
  };
  const Case cases[] = {
      {"Stage", 1, true, nullptr},
      {"Constellation", 2, true, nullptr},
      {"Character", 3, false, selection.character_page.get()},
      {"Loadout", 4, false, selection.loadout_page.get()},
      {"Weapon", 5, false, selection.weapon_page.get()},
  };
  for (const Case& c : cases) {
    Click(Find(std::string("VariantBRoot/HubHeaders/") + c.header));
    Step(3);
    EXPECT_EQ(Hub().currentKind, c.kind) << c.header;
    EXPECT_EQ(shown(menu->stage_select), c.stage_select) << c.header;
    EXPECT_EQ(shown(menu->selection_panel), c.page != nullptr) << c.header;
    if (c.page != nullptr) {
      EXPECT_TRUE(c.page->active_in_hierarchy()) << c.header;
    }
    engine::Selectable* up = Hub().Header(0)->button->navigation().select_on_up.get();
    EXPECT_EQ(up, Hub().navigationTargets[static_cast<std::size_t>(c.kind)].get()) << c.header;
    EXPECT_NE(up, nullptr) << c.header;
  }
  Hub().Continue();
  EXPECT_EQ(Hub().currentKind, MenuPanelNavigator::kHomeKind);
  EXPECT_FALSE(shown(menu->stage_select));
  EXPECT_FALSE(shown(menu->selection_panel));
  // The play button takes the stage tab's way, so the home tab closes what it opened.
  Click(Find("MainPage/PlayB"));
  Step(3);
  EXPECT_EQ(Hub().currentKind, 1);
  EXPECT_TRUE(shown(menu->stage_select));
  Click(Find("VariantBRoot/HubHeaders/Home"));
  Step(3);
  EXPECT_FALSE(shown(menu->stage_select));
}

struct BackCase {
  const char* name;
  int from;
  int previous;
  bool prompt_running;
  int expected;
};

class MenuHubBackTest : public MenuHubTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(MenuHubBackTest, BackFollowsTheHubsTable) {
  LoadMenu(1);
  const BackCase& c = GetParam();
  Hub().Show(c.previous);
  Hub().Show(c.from);
  if (c.prompt_running) {
    // The menu's own credits roll, rolling.
    auto* roll = dynamic_cast<CreditsRoll*>(GameState::prompt_object.get());
    ASSERT_NE(roll, nullptr);
    roll->Play();
    Hub().Show(c.from);  // the roll moved the menu on; the hub stays on the settings kind
  }
  Hub().Continue();
  EXPECT_EQ(Hub().currentKind, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuHubBackTest,
    ::testing::Values(BackCase{"stage_to_home", 1, 0, false, 6}, BackCase{"weapon_to_home", 5, 0, false, 6},
                      BackCase{"kind_11_to_home", 11, 0, false, 6}, BackCase{"preview_to_character", 7, 0, false, 3},
                      BackCase{"upgrades_to_character", 15, 0, false, 3},
                      BackCase{"settings_from_home_to_home", 10, 6, false, 6},
                      BackCase{"settings_from_elsewhere_to_main", 10, 2, false, 0},
                      BackCase{"settings_under_the_credits_stays", 10, 6, true, 10},
                      BackCase{"kind_13_to_settings", 13, 0, false, 10}, BackCase{"kind_12_to_main", 12, 6, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A switch cut short at 0.3 delivers its half-way and end events before the next switch's leave
// and start events; each event of a switch fires once.
TEST_F(MenuHubTest, ACutShortSwitchDeliversItsEventsOnce) {
  LoadMenu(1);
  MenuPanelNavigator& hub = Hub();
  std::vector<std::string> log;
  auto track = [&](int kind, const std::string& tag) {
    MenuBehavior& b = hub.behaviours[static_cast<std::size_t>(kind)];
    b.start_events.AddListener([&log, tag] { log.push_back(tag + ".start"); });
    b.half_events.AddListener([&log, tag] { log.push_back(tag + ".half"); });
    b.end_events.AddListener([&log, tag] { log.push_back(tag + ".end"); });
    b.leave_events.AddListener([&log, tag] { log.push_back(tag + ".leave"); });
    b.leave_half_events.AddListener([&log, tag] { log.push_back(tag + ".leave_half"); });
    b.leave_end_events.AddListener([&log, tag] { log.push_back(tag + ".leave_end"); });
  };
  track(hub.currentKind, "home");  // the kind the menu opened on
  track(2, "two");
  track(4, "four");
  Step(30);  // the opening switch has ended
  hub.Show(2);
  hub.transition = 0.3f;  // as a switch a few frames old
  hub.Show(4);
  EXPECT_EQ(log, (std::vector<std::string>{"home.leave", "two.start", "home.leave_half", "two.half", "home.leave_end",
                                           "two.end", "two.leave", "four.start"}));
  log.clear();
  hub.Show(4);  // the current kind: the running switch completes, nothing else
  EXPECT_EQ(log, (std::vector<std::string>{"two.leave_half", "four.half", "two.leave_end", "four.end"}));
  EXPECT_EQ(hub.currentKind, 4);
  log.clear();
  Step(30);
  EXPECT_TRUE(log.empty()) << "no event of a completed switch fires again";
}

// The loadout header marks the empty places of the loadout before the filled ones, up to a count.
TEST_F(MenuHubTest, TheLoadoutHeaderMarksTheEmptyPlaces) {
  LoadMenu(1);
  MenuHeaderTab* loadout = Hub().Header(3);
  ASSERT_NE(loadout, nullptr);
  ASSERT_EQ(loadout->markers.size(), 3u);
  ASSERT_TRUE(loadout->game_object()->GetComponent<MenuHoverTooltip>());
  GameState::selected_items = {CharacterItemId{7}, CharacterItemId{0}, CharacterItemId{0}};
  // A place of no item shows its marker while fewer than `count` filled places came before it.
  const std::vector<std::pair<int, std::vector<bool>>> cases{
      {2, {false, true, true}}, {1, {false, false, false}}, {0, {false, false, false}}};
  for (const auto& [count, shown] : cases) {
    loadout->RefreshMarkers(count);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(loadout->markers[i]->active_self(), shown[i]) << count << " " << i;
  }
}

}  // namespace
}  // namespace game
