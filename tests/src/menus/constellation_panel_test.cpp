// The constellation panels of the menu scenes: variant B's multiple selection in the stage select
// (exclusive pairs, the summary of the active ones, its grid navigation) and variant A's single
// selection on its own page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/ui/ui.h"
#include "src/core/other_tables.h"
#include "src/hud/reward_popup.h"
#include "src/menus/constellation_select_panel.h"
#include "src/menus/stage_select_menu.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/unlock_registry.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

// The constellations of the exclusive pairs, and others to fill a summary.
constexpr int kKeys[] = {8, 9, 19, 21, 25, 31, 32, 11, 15, 17, 18, 20, 22, 23};

class ConstellationPanelTest : public MenuContentTest {
 protected:
  // The content's table (the scene's game manager publishes it only once the menu loads).
  static engine::Ref<ConstellationTable> Table() { return engine::Resources::Load<ConstellationTable>("tables/constellations"); }
  // Variant B's menu with the constellations above unlocked; the stage select's panel.
  ConstellationSelectPanel* LoadStagePanel() {
    MainMenu* menu = LoadMenu(1, [] {
      for (int key : kKeys)
        UnlockRegistry::Unlock(UnlockId{Table()->Get(ConstellationId{key}).unlock_id}, false);
    });
    return menu != nullptr && menu->stage_select ? menu->stage_select->constellation_panel.get() : nullptr;
  }
  static engine::Ref<CollectionCell> CellOf(ConstellationSelectPanel& panel, int key) {
    const auto at = std::find(panel.constellation_keys.begin(), panel.constellation_keys.end(), key);
    return panel.cells[static_cast<size_t>(at - panel.constellation_keys.begin())];
  }
  static bool Active(int key) { return GameState::constellations_active[static_cast<size_t>(key)]; }
  // The player turns a cell on or off.
  static void Toggle(ConstellationSelectPanel& panel, int key, bool on) { CellOf(panel, key)->toggle->set_is_on(on); }
};

struct PairCase {
  std::vector<int> before;  // active first
  int turned_on;
  std::vector<int> off_after;
};

TEST_F(ConstellationPanelTest, TurningOnOneOfAnExclusivePairTurnsItsPartnersOff) {
  ConstellationSelectPanel* panel = LoadStagePanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->multi_select);
  const std::vector<PairCase> cases{{{25, 9}, 32, {25, 9}}, {{32}, 9, {32}},  {{32}, 25, {32}},
                                    {{19}, 8, {19}},        {{8}, 19, {8}},   {{21}, 31, {21}},
                                    {{31}, 21, {31}},       {{11, 15}, 8, {}}};
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.turned_on);
    panel->DeactivateAll();
    for (int key : c.before) Toggle(*panel, key, true);
    for (int key : c.before) ASSERT_TRUE(Active(key));
    Toggle(*panel, c.turned_on, true);
    EXPECT_TRUE(Active(c.turned_on));
    EXPECT_TRUE(CellOf(*panel, c.turned_on)->toggle->is_on());
    for (int key : c.off_after) {
      EXPECT_FALSE(Active(key)) << key;
      EXPECT_FALSE(CellOf(*panel, key)->toggle->is_on()) << "through its own cell: " << key;
    }
    for (int key : c.before) {
      if (std::find(c.off_after.begin(), c.off_after.end(), key) == c.off_after.end()) {
        EXPECT_TRUE(Active(key)) << key;
      }
    }
  }
}

TEST_F(ConstellationPanelTest, TheSummaryNamesTheFirstSixActiveThenTheEllipsis) {
  ConstellationSelectPanel* panel = LoadStagePanel();
  ASSERT_NE(panel, nullptr);
  // The hub's summary bar, whose second entry shows the active constellations.
  auto bar = MakeWith<RewardPopup>("SummaryBar");
  bar->entries.resize(2);
  bar->entries[1].name_text = MakeWith<engine::TextMeshProUGUI>("SummaryText");
  bar->entries[1].icon = MakeWith<engine::Image>("SummaryIcon");
  const auto name = [](int key) {
    return Localization::Translate({}, GameState::constellation_table->Get(ConstellationId{key}).name);
  };
  // In list order.
  for (int count : {6, 7}) {
    SCOPED_TRACE(count);
    panel->DeactivateAll();
    const std::vector<int> on = count == 6 ? std::vector<int>{11, 15, 17, 18, 20, 22}
                                           : std::vector<int>{11, 15, 17, 18, 20, 22, 23};
    for (int key : on) Toggle(*panel, key, true);
    std::string expected;
    for (int i = 0; i < 6; ++i) expected += (i ? ", " : "") + name(on[static_cast<size_t>(i)]);
    EXPECT_EQ(bar->entries[1].name_text->text(), expected + "...");
  }
  // A locked cell still answers the pointer, but it is no active constellation of the summary.
  panel->DeactivateAll();
  Toggle(*panel, 11, true);
  Toggle(*panel, 1, true);
  EXPECT_FALSE(Active(1));
  EXPECT_EQ(bar->entries[1].name_text->text(), name(11));
  panel->DeactivateAll();
  EXPECT_EQ(bar->entries[1].name_text->text(), "");
  for (int key : kKeys) EXPECT_FALSE(Active(key));
}

// Each opening refreshes the panel; a cell keeps one listener, so a change runs its handler (and
// saves) once.
TEST_F(ConstellationPanelTest, RefreshingThePanelKeepsOneListenerPerCell) {
  ConstellationSelectPanel* panel = LoadStagePanel();
  ASSERT_NE(panel, nullptr);
  const engine::Ref<CollectionCell> cell = CellOf(*panel, 8);
  const int listeners = cell->toggle->on_value_changed().listener_count();
  for (int i = 0; i < 3; ++i) panel->Refresh();
  EXPECT_EQ(cell->toggle->on_value_changed().listener_count(), listeners);
}

TEST_F(ConstellationPanelTest, AGridNarrowerThanACellLinksEachCellAboveAndBelowToItself) {
  ConstellationSelectPanel* panel = LoadStagePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_GT(panel->ColumnCount(), 0);
  panel->grid.As<engine::RectTransform>()->set_size_delta({20, 200});
  EXPECT_EQ(panel->ColumnCount(), 0);
  panel->grid_layout->set_cell_size({0, 0});
  panel->grid_layout->set_padding({});
  EXPECT_EQ(panel->ColumnCount(), 0) << "cells of no width fit no column either";
  panel->Refresh();
  const engine::Ref<engine::Toggle> toggle = CellOf(*panel, 8)->toggle;
  EXPECT_TRUE(toggle->navigation().select_on_up == engine::Ref<engine::Selectable>(toggle));
  EXPECT_TRUE(toggle->navigation().select_on_down == engine::Ref<engine::Selectable>(toggle));
}

TEST_F(ConstellationPanelTest, VariantAPreviewsConfirmsAndReturnsToTheModePage) {
  MainMenu* menu = LoadMenu(0, [] {
    GameState::show_tutorials = false;
    // Constellations are chosen for a mode already completed.
    GameState::mode_progress.assign(GameState::mode_progress.size(), 100.0f);
    AchievementRegistry::Unlock(AchievementId{Table()->Get(ConstellationId{2}).achievement_id});
  });
  ASSERT_NE(menu, nullptr);
  ConstellationSelectPanel& panel = *menu->constellation_panel;
  ASSERT_FALSE(panel.multi_select);
  menu->OpenModePage(false);
  menu->OpenConstellations();
  Step();  // the grid lays its cells out
  ASSERT_EQ(menu->panel_state, MainMenu::kConstellationPage);
  EXPECT_TRUE(panel.cells[0]->toggle->interactable()) << "the first cell (none) is always open";
  EXPECT_FALSE(CellOf(panel, 1)->toggle->interactable()) << "its achievement is missing";
  ASSERT_TRUE(CellOf(panel, 2)->toggle->interactable());
  Click(CellOf(panel, 2)->game_object());
  ASSERT_TRUE(panel.select_button->active_self());
  EXPECT_TRUE(panel.select_button->GetComponent<engine::Button>()->interactable());
  Click(panel.select_button);
  EXPECT_EQ(GameState::selected_constellation, 2);
  EXPECT_EQ(menu->panel_state, MainMenu::kModePage) << "back on the mode page";
  menu->OpenConstellations();
  Step();
  Click(CellOf(panel, 2)->game_object());
  EXPECT_FALSE(panel.select_button->GetComponent<engine::Button>()->interactable()) << "already the chosen one";
}

}  // namespace
}  // namespace game::testing
