// Variant B's unlock list and the unlock popup of the menu scenes: the list's order and category
// filter with its counter, the rows' pointer tooltips, and the popup's newest-first announcements.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/culture_info.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "src/core/character_tables.h"
#include "src/hud/tooltip_panel.h"
#include "src/menus/unlock_list_entry.h"
#include "src/menus/unlock_list_screen.h"
#include "src/menus/unlock_popup.h"
#include "src/profile/unlock_registry.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

// Cases grant unlocks in the callback given to LoadMenu when the list has to be built with them
// already held.
class UnlockListTest : public MenuContentTest {
 protected:
  // Reads the transform's children, which give the order on screen, instead of list.entries.
  // Children without an UnlockListEntry are skipped.
  static std::vector<int> ListedOrder(const UnlockListScreen& list) {
    std::vector<int> ids;
    for (int i = 0; i < list.entry_parent->child_count(); ++i)
      if (auto row = list.entry_parent->GetChild(i)->game_object()->GetComponent<UnlockListEntry>()) ids.push_back(row->unlock_id);
    return ids;
  }
  // Taken from the registry, so the expected rows do not depend on the list's own filter.
  static int Category(int id) { return UnlockRegistry::GetRequirement(UnlockId{id}).category; }
};

TEST_F(UnlockListTest, LockedRowsComeFirstNewestIdFirstThenTheUnlockedOnesInIdOrder) {
  MainMenu* menu = LoadMenu(1, [] {
    for (int id : {40, 5, 96}) UnlockRegistry::Unlock(UnlockId{id}, false);
  });
  ASSERT_NE(menu, nullptr);
  const UnlockListScreen& list = *menu->unlock_list;
  // Ids 1 to 120 without 37.
  ASSERT_EQ(static_cast<int>(list.entries.size()), 119);
  const std::vector<int> order = ListedOrder(list);
  ASSERT_EQ(order.size(), 119u);
  EXPECT_EQ(order.front(), 120);
  EXPECT_EQ(std::vector<int>(order.end() - 3, order.end()), (std::vector<int>{5, 40, 96}));
  // Stops before the last three rows, which are the unlocked ones and ascend. With 119 rows, i
  // runs from 1 to 115.
  for (size_t i = 1; i + 3 < order.size(); ++i) EXPECT_LT(order[i], order[i - 1]) << "locked rows descend";
  EXPECT_EQ(std::count(order.begin(), order.end(), 37), 0) << "id 37 is never listed";
}

TEST_F(UnlockListTest, TheWeaponFilterAlsoListsCategoryFourAndTheCounterFollowsTheFilter) {
  MainMenu* menu = LoadMenu(1, [] {
    for (int id : {1, 40, 66}) UnlockRegistry::Unlock(UnlockId{id}, false);
  });
  ASSERT_NE(menu, nullptr);
  Click(Find("MainPage/UnlocksB"));
  UnlockListScreen& list = *menu->unlock_list;
  ASSERT_TRUE(list.game_object()->active_self());
  EXPECT_EQ(menu->panel_state, MainMenu::kAchievementPage);
  EXPECT_EQ(list.counter_text->text(), "Unlocked 3 / 119");
  struct Case {
    // Option numbers are not category numbers: option 1 lists categories 1 and 4, option 4 lists
    // category 5, and option 0 lists everything.
    int option;
    std::vector<int> categories;  // the categories listed
    int unlocked;
  };
  // Of the unlocks 1, 40 and 66, two fall under option 1 and one under option 2, so both halves of
  // the counter change with the filter. Going back to option 0 last shows that hidden rows return.
  for (const Case& c : std::vector<Case>{{1, {1, 4}, 2}, {2, {2}, 1}, {4, {5}, 0}, {0, {0, 1, 2, 3, 4, 5, 6}, 3}}) {
    SCOPED_TRACE(c.option);
    list.category_dropdown->set_value(c.option);
    int listed = 0;
    for (const auto& row : list.entries) {
      const bool expected = std::count(c.categories.begin(), c.categories.end(), Category(row->unlock_id)) > 0;
      // Filtered rows stay in entries and are only deactivated.
      EXPECT_EQ(row->game_object()->active_self(), expected) << row->unlock_id;
      listed += expected ? 1 : 0;
    }
    EXPECT_EQ(list.counter_text->text(), "Unlocked " + std::to_string(c.unlocked) + " / " + std::to_string(listed));
  }
  EXPECT_TRUE(menu->first_row_selectables[0]) << "the first listed row is the page's default selection";
}

TEST_F(UnlockListTest, ARowsTooltipShowsWhileThePointerStaysAndHiddenRewardsWaitForTheirUnlock) {
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  // A row on its own, outside the list, so its id and tooltip settings can be changed freely.
  auto row = MakeWith<UnlockListEntry>("Row");
  row->tooltip_a_enabled = true;
  row->reward_tooltip_text = "unlock_reward";
  const auto tooltip_shown = [menu] { return menu->tooltip_panel->game_object()->active_self(); };

  row->SetHoverB(true);
  EXPECT_FALSE(row->hover_b) << "tooltip B is not enabled on this row";
  // SetHoverA only notes the pointer; the tooltip follows on the next Step. Both calls come before
  // it, so they cancel out.
  row->SetHoverA(true);
  row->SetHoverA(false);
  Step();
  EXPECT_FALSE(tooltip_shown()) << "entering and leaving within a frame shows nothing";

  for (int id : UnlockListEntry::kHiddenRewardUnlocks) {
    SCOPED_TRACE(id);
    row->unlock_id = id;
    row->SetHoverA(true);
    Step();
    EXPECT_FALSE(tooltip_shown()) << "the reward stays hidden until the unlock is granted";
    // The pointer leaves before the unlock is granted and enters again afterwards. Nothing is
    // tested here about a tooltip changing under a resting pointer.
    row->SetHoverA(false);
    Step();
    UnlockRegistry::Unlock(UnlockId{id}, false);
    row->SetHoverA(true);
    Step();
    EXPECT_TRUE(tooltip_shown());
    row->SetHoverA(false);
    Step();
    EXPECT_FALSE(tooltip_shown()) << "leaving the part hides it";
  }
}

TEST_F(UnlockListTest, ThePopupAnnouncesTheNewUnlocksNewestFirstAndFillsItsRow) {
  MainMenu* menu = LoadMenu(1);
  ASSERT_NE(menu, nullptr);
  // Granted with true, unlike in the cases above, and these are the three the popup announces.
  // Their ids rise in the order granted, so newest first also means highest id first: 101, 66, 12.
  for (int id : {12, 66, 101}) UnlockRegistry::Unlock(UnlockId{id}, true);
  menu->ShowNewestUnlock();
  UnlockPopup& popup = *menu->unlock_popup;
  ASSERT_TRUE(popup.game_object()->active_self());
  EXPECT_EQ(popup.unlock_id, UnlockId{101}) << "newest first";
  // A character reward: its portrait, and the name its portrait is named after.
  const CharacterData kind = GameState::character_data_table->Get(
      CharacterKind{UnlockRegistry::GetRequirement(UnlockId{101}).character_kind});
  ASSERT_TRUE(kind.art);
  EXPECT_TRUE(popup.icon->sprite() == kind.art);
  EXPECT_EQ(popup.name_text->text(), kind.art->name());
  EXPECT_EQ(popup.icon->color().a, 0.0f) << "the icon fades in";
  const std::string title = popup.title_text->text();
  // Comparing the title with its own upper-case form checks the capitals without fixing the
  // wording.
  EXPECT_EQ(title, engine::CultureInfo::current_culture().ToUpper(title));
  // 120 steps is only a limit. The animation has to finish before the bar, the icon and the colour
  // have their final values.
  EXPECT_TRUE(StepUntil(120, [&] { return !popup.animating; })) << "the bar fills in about a second";
  EXPECT_FLOAT_EQ(popup.entry->progress_bar->value(), 1.0f);
  EXPECT_GT(popup.icon->color().a, 0.9f);
  EXPECT_EQ(popup.entry->progress_text->color().g, popup.entry->finished_color.g);

  Click(Find("UnlockPopup/UnlockContinue"));
  EXPECT_EQ(popup.unlock_id, UnlockId{66});
  Click(Find("UnlockPopup/UnlockContinue"));
  EXPECT_EQ(popup.unlock_id, UnlockId{12});
  Click(Find("UnlockPopup/UnlockContinue"));
  EXPECT_FALSE(popup.game_object()->active_self()) << "closed once none is left";
}

// The values fit a sine of 5t scaled to 0 to 0.25: the middle, 0.125, at time 0, the top after a
// quarter period and zero after three quarters. The last check compares two times one period,
// about 1.257, apart.
TEST(UnlockPopupGlow, PulsesBetweenZeroAndAQuarterWithPeriodTwoPiOverFive) {
  constexpr float kPeriod = 2.0f * 3.14159265f / 5.0f;
  EXPECT_NEAR(UnlockPopup::GlowAt(0.0f), 0.125f, 1e-6f);
  EXPECT_NEAR(UnlockPopup::GlowAt(kPeriod / 4.0f), 0.25f, 1e-5f);
  EXPECT_NEAR(UnlockPopup::GlowAt(3.0f * kPeriod / 4.0f), 0.0f, 1e-5f);
  EXPECT_NEAR(UnlockPopup::GlowAt(1.3f + kPeriod), UnlockPopup::GlowAt(1.3f), 1e-5f);
}

}  // namespace
}  // namespace game::testing
