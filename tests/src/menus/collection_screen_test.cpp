// The collection page of the menu scenes: what each tab lists, the new badges of the cells, the
// tabs and the menu's button, and the tab strip's stepping.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/ui.h"
#include "src/menus/collection_screen.h"
#include "src/menus/collection_views.h"
#include "src/profile/collection_book.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

class CollectionScreenTest : public MenuContentTest {
 protected:
  MainMenu* Load(int variant, const std::vector<int>& items = {}, const std::vector<int>& weapons = {}) {
    return LoadMenu(variant, [items, weapons] {
      GameState::show_tutorials = false;
      for (int id : items) CollectionBook::Discover(CollectionBook::EntryIndexOfItem(RunItemId{id}));
      for (int w : weapons) CollectionBook::Discover(CollectionBook::EntryIndexOfWeapon(WeaponId{w}));
    });
  }
  static CollectionScreen& Screen(MainMenu* menu) { return *menu->collection_page->GetComponent<CollectionScreen>(); }
  // The cells a grid shows (a rebuilt grid's old cells are switched off before they go).
  template <class Cell>
  static std::vector<engine::Ref<Cell>> Cells(const engine::Ref<engine::Transform>& grid) {
    std::vector<engine::Ref<Cell>> shown;
    for (const auto& c : grid->game_object()->GetComponentsInChildren<Cell>(true))
      if (c->game_object()->active_self()) shown.push_back(c);
    return shown;
  }
  static engine::Ref<CollectionItemCell> ItemCell(CollectionScreen& s, int id) {
    for (const auto& c : Cells<CollectionItemCell>(s.items_grid))
      if (c->item_id == id) return c;
    return {};
  }
  void Hover(const engine::Ref<engine::GameObject>& object) {
    const engine::Vector3 p = object->transform()->position();
    pointer_.MoveTo({p.x, p.y});
    Step();
  }
};

TEST_F(CollectionScreenTest, EachTabListsItsEntriesByItsRules) {
  MainMenu* menu = Load(0, {5, 119}, {3});
  ASSERT_NE(menu, nullptr);
  CollectionScreen& screen = Screen(menu);
  EXPECT_EQ(screen.current_tab, CollectionScreen::kItemsTab) << "the items tab is open after the start";
  EXPECT_GT(screen.weapons_grid->child_count(), 0) << "the weapons grid is built at the start";
  // Items: every id with a name but 119, 120, 121 and the scene's list; only discovered ones open.
  const auto items = Cells<CollectionItemCell>(screen.items_grid);
  const int scene_excluded = static_cast<int>(std::count_if(screen.excluded_item_ids.begin(), screen.excluded_item_ids.end(),
                                                             [](int id) { return id < 135 && (id < 119 || id > 121); }));
  EXPECT_EQ(static_cast<int>(items.size()), 135 - 3 - scene_excluded);
  ASSERT_TRUE(ItemCell(screen, 5));
  EXPECT_TRUE(ItemCell(screen, 5)->toggle->interactable());
  EXPECT_FALSE(ItemCell(screen, 119)) << "never listed, even when discovered";
  const int open = static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& c) {
    return c->toggle->interactable();
  }));
  EXPECT_EQ(open, 1);
  // Weapons: variant A lists only its own weapons, by rarity, equal rarities in key order.
  std::vector<int> order;
  for (int key : screen.weapon_order)
    if (WeaponaryTable::RecordContains(0, GameState::weaponary_table->Get(WeaponaryKey{key}))) order.push_back(key);
  EXPECT_EQ(Cells<CollectionWeaponCell>(screen.weapons_grid).size(), order.size());
  EXPECT_LT(order.size(), screen.weapon_order.size()) << "variant B's own weapons are left out";
  for (size_t k = 1; k < screen.weapon_order.size(); ++k) {
    const auto rarity = [](int key) {
      return GameState::rarity_table->GetWeaponRarity(WeaponId{GameState::weaponary_table->Get(WeaponaryKey{key}).weapon_id});
    };
    const int a = screen.weapon_order[k - 1], b = screen.weapon_order[k];
    EXPECT_TRUE(rarity(a) < rarity(b) || (rarity(a) == rarity(b) && a < b)) << a << " " << b;
  }
  // The bestiary lists the variant's key table; the constellations key 0 and the variant's keys.
  screen.ShowBestiaryTab();
  EXPECT_EQ(Cells<CollectionBestiaryCell>(screen.bestiary_grid).size(), CollectionScreen::BestiaryKeys().size());
  screen.ShowConstellationsTab();
  EXPECT_EQ(static_cast<int>(Cells<CollectionCell>(screen.constellation_grid).size()),
            1 + static_cast<int>(menu->constellation_keys_a.size()));
  screen.ShowConstellationsTab();
  EXPECT_EQ(static_cast<int>(Cells<CollectionCell>(screen.constellation_grid).size()),
            1 + static_cast<int>(menu->constellation_keys_a.size()))
      << "the grid is made again, not added to";
}

// A discovered item is new until the player points at its cell: the cell, its tab and the menu's
// button lose their badges, and the profile keeps the entry as seen.
TEST_F(CollectionScreenTest, PointingAtANewCellClearsItsBadgesForGood) {
  MainMenu* menu = Load(1, {5});
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->collection_badge->active_self());
  Click(Find("MainPage/CollectionB"));
  ASSERT_EQ(menu->panel_state, MainMenu::kCollectionPage);
  CollectionScreen& screen = Screen(menu);
  Step();
  CollectionTabBar& tabs = *menu->collection_tabs;
  EXPECT_TRUE(tabs.tab_badges[0]->active_self());
  const engine::Ref<CollectionItemCell> cell = ItemCell(screen, 5);
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->IsNew());
  EXPECT_TRUE(cell->new_badge->active_self());
  Hover(cell->game_object());
  Step();
  EXPECT_FALSE(cell->new_badge->active_self());
  EXPECT_TRUE(GameState::stats.seen_items[5]);
  EXPECT_FALSE(tabs.tab_badges[0]->active_self()) << "nothing new is left on the tab";
  Click(cell->game_object());
  EXPECT_TRUE(screen.item_detail->game_object()->active_self()) << "a pick shows the detail";
  Click(Find("CollectionPage/CollectionBack"));
  EXPECT_FALSE(menu->collection_badge->active_self());
}

TEST_F(CollectionScreenTest, AWeaponTheVariantDoesNotListIsNeverNew) {
  // Weapon 70 is variant B's only: variant A has no cell that could clear its badge.
  MainMenu* menu = Load(0, {}, {70});
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(Screen(menu).HasNewWeapon());
  EXPECT_FALSE(menu->collection_badge->active_self());
}

TEST_F(CollectionScreenTest, SteppingTheTabsWrapsAround) {
  MainMenu* menu = Load(1);
  ASSERT_NE(menu, nullptr);
  Click(Find("MainPage/CollectionB"));
  CollectionScreen& screen = Screen(menu);
  CollectionTabBar& tabs = *menu->collection_tabs;
  for (auto [delta, tab] : std::vector<std::pair<int, int>>{{-1, 4}, {+1, 1}, {+1, 2}, {+1, 3}, {+1, 4}, {+1, 1}}) {
    tabs.StepTab(delta);
    EXPECT_EQ(screen.current_tab, tab);
    EXPECT_TRUE(tabs.tab_toggles[static_cast<size_t>(tab - 1)]->is_on());
  }
  EXPECT_TRUE(screen.items_page->active_self());
  EXPECT_FALSE(screen.constellations_page->active_self());
}

}  // namespace
}  // namespace game::testing
