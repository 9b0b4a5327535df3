// The selection panel of variant B: its pages and the menu's panel states, the starting-weapon list
// and the default start weapon, locked characters and the loadout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/hud/currency_counter.h"
#include "src/hud/loadout_item_entry.h"
#include "src/menus/item_detail_panel.h"
#include "src/menus/loadout_item_detail.h"
#include "src/menus/selection_character_entry.h"
#include "src/menus/selection_panel.h"
#include "src/menus/start_weapon_entry.h"
#include "tests/src/menus/run_choice_fixture.h"

namespace game::testing {
namespace {

// Spawns the panel from its prefab and ties it to the menu. Init is left to each test, because
// weapon states, unlocks and the order prefix have to be set before it where a test depends on
// them.
class SelectionPanelTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    UseVariant(1);
    panel_ = Spawn<SelectionPanel>("prefabs/menus/selection_panel");
    ASSERT_TRUE(panel_);
    menu_->selection_panel = panel_;
    // Without a chosen stage the panel refuses to open its character page, so the fixture marks
    // one as ready.
    menu_->stage_ready = true;
  }
  // State 1 puts a weapon up for sale; buying it moves it to 2, owned.
  static void SetWeaponState(int character, int weapon, int state) {
    GameState::SetCharacterWeaponState(character, weapon, state);
  }
  // The ids in slot order, where 0 stands for an empty slot.
  static std::vector<int> Loadout() {
    std::vector<int> ids;
    for (CharacterItemId id : GameState::selected_items) ids.push_back(static_cast<int>(id));
    return ids;
  }
  // Inactive entries are passed over even when their id matches, so an empty reference means the
  // weapon is not offered. Callers that use the result directly must ask for an offered one.
  engine::Ref<StartWeaponEntry> EntryOf(int weapon) {
    for (const auto& e : panel_->weapon_entries)
      if (e->weapon_id == weapon && e->game_object()->active_self()) return e;
    return {};
  }
  engine::Ref<SelectionPanel> panel_;
};

TEST_F(SelectionPanelTest, PagesFollowTheMenusPanelStates) {
  panel_->Init();
  menu_->stage_ready = false;
  panel_->OpenCharacterPage();
  EXPECT_EQ(panel_->state, 0) << "no stage chosen: refused";
  menu_->stage_ready = true;

  // Inside this test the name hides the fixture's Step function.
  struct Step {
    const char* action;
    int state;
    int panel_state;
    const char* page;  // the one page shown, "" for none
  };
  // Joins the names of all active pages, so two pages shown together give a text such as
  // "characterloadout" and fail the comparison.
  auto shown_page = [&]() -> std::string {
    std::string shown;
    for (auto [name, page] : {std::pair{"character", panel_->character_page}, std::pair{"loadout", panel_->loadout_page},
                              std::pair{"weapon", panel_->weapon_page}})
      if (page->active_self()) shown += name;
    return shown;
  };
  // The rows build on each other: forward to the weapon page, back until the panel closes, then
  // forward again. The state numbers do not follow page order, as the loadout is 3 and the weapon
  // page after it 2.
  const Step steps[] = {{"open", 1, 3, "character"}, {"next", 3, 6, "loadout"}, {"next", 2, 14, "weapon"},
                        {"back", 3, 6, "loadout"},   {"back", 1, 3, "character"}, {"back", 0, 5, ""},
                        {"open", 1, 3, "character"}, {"next", 3, 6, "loadout"},   {"next", 2, 14, "weapon"}};
  for (const Step& s : steps) {
    const std::string action = s.action;
    if (action == "open") panel_->OpenCharacterPage();
    if (action == "next") panel_->Next();
    if (action == "back") panel_->Back();
    EXPECT_EQ(panel_->state, s.state) << action;
    EXPECT_EQ(menu_->panel_state, s.panel_state) << action;
    EXPECT_EQ(shown_page(), s.page) << action;
  }
  // Checked before the last Next, so the loading flag can only come from that call.
  EXPECT_FALSE(menu_->loading);
  panel_->Next();
  EXPECT_TRUE(menu_->loading) << "next on the weapon page starts the run";
}

TEST_F(SelectionPanelTest, TheWeaponListStartsWithOwnedThenPurchasableThenLocked) {
  // Character 0 owns every sixth weapon (0, 6, ... 78); 5 and 7 are for sale.
  SetWeaponState(0, 5, 1);
  SetWeaponState(0, 7, 1);
  // The prefix leads within each group, not across the list. 12 is owned and comes before 0; 5 is
  // for sale; 31 is locked and so waits until the locked group, ahead of 1 and 2.
  panel_->weapon_order = {31, 5, 12};  // the editor's prefix
  panel_->Init();
  const auto& order = panel_->weapon_order;
  // The three prefixed weapons must not appear twice, and the full size also makes the indexing
  // below valid.
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kWeaponCount));
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{12, 0, 6, 18}));
  // The owned weapons 0, 6, ... 78 are 14 in number and fill indices 0 to 13, so the weapons for
  // sale begin at 14.
  EXPECT_EQ(order[13], 78);
  EXPECT_EQ(std::vector<int>(order.begin() + 14, order.begin() + 19), (std::vector<int>{5, 7, 31, 1, 2}));
  // Entry i shows weapon i of the order; only weapons of category 1 are offered.
  EXPECT_EQ(panel_->weapon_entries[1]->weapon_id, 0);
  EXPECT_TRUE(panel_->weapon_entries[1]->content->active_self());
  // Character 0 owns 24, a multiple of six, so ownership alone does not get a weapon offered.
  EXPECT_FALSE(EntryOf(24)) << "category 2";
  EXPECT_FALSE(EntryOf(31)) << "category 2";
  EXPECT_TRUE(EntryOf(1)->locked_overlay->active_self());
  EXPECT_TRUE(EntryOf(5)->name_text->color() == StartWeaponEntry::kPurchasableColour);
}

TEST_F(SelectionPanelTest, TheRunStartsWithAWeaponTheCharacterOwns) {
  struct Case {
    int remembered;
    int expected;
  };
  // 18 is owned and stays. 14 and 79 are not multiples of six and -3 is no weapon at all, so these
  // three fall back to 0.
  for (const Case& c : {Case{18, 18}, Case{14, 0}, Case{79, 0}, Case{-3, 0}}) {
    GameState::selected_start_index = c.remembered;
    panel_->RefreshWeaponEntries(false);
    EXPECT_EQ(GameState::selected_start_index, c.expected) << c.remembered;
  }
  // Character 2 does not own weapon 18: its first weapon (0) is taken instead.
  GameState::stats.arena.content_unlocked[102] = true;
  panel_->Init();
  // Set after Init and refreshed while character 0, who owns 18, is still selected, so the later
  // change to 0 comes from the character switch.
  GameState::selected_start_index = 18;
  panel_->RefreshWeaponEntries(false);
  panel_->SelectCharacter(2, false, true);
  EXPECT_EQ(GameState::selected_character, 2);
  EXPECT_EQ(GameState::selected_start_index, 0);
}

TEST_F(SelectionPanelTest, ALockedCharacterIsShownButNeverChosen) {
  panel_->Init();
  ASSERT_EQ(panel_->character_entries.size(), 6u);
  panel_->OpenCharacterPage();
  auto locked = panel_->character_entries[1];  // character 1 needs unlock 101
  EXPECT_FALSE(locked->unlocked);
  // Pressing a locked entry moves only the shown character; the selected one stays at 0, and the
  // continue button is hidden so the run cannot go on with it.
  Press(locked->button);
  EXPECT_EQ(panel_->shown_character, 1);
  EXPECT_EQ(GameState::selected_character, 0);
  EXPECT_EQ(panel_->name_text->text(), SelectionPanel::kLockedPlaceholder);
  EXPECT_FALSE(panel_->continue_button->game_object()->active_self());
  EXPECT_FALSE(panel_->currency_counter->game_object()->active_self());

  // A caller that claims the character is unlocked (the preview's cycling) changes nothing.
  panel_->SelectCharacter(1, false, true);
  EXPECT_EQ(GameState::selected_character, 0);

  // A profile holding a locked character: the first unlocked one stands in.
  GameState::selected_character = 1;
  panel_->RefreshCharacter();
  EXPECT_EQ(GameState::selected_character, 0);

  GameState::stats.arena.content_unlocked[101] = true;
  // The entry holds its own unlocked flag, so it is filled again after the unlock and before the
  // press.
  panel_->character_entries[1]->Fill(1);
  Press(panel_->character_entries[1]->button);
  EXPECT_EQ(GameState::selected_character, 1);
  EXPECT_TRUE(panel_->continue_button->game_object()->active_self());
}

TEST_F(SelectionPanelTest, TheLoadoutKeepsThreeSlotsAndEmptiesOnACharacterChange) {
  GameState::stats.arena.content_unlocked[102] = true;
  panel_->Init();
  for (int item : {4, 9, 12, 20}) panel_->EquipItem(item);
  EXPECT_EQ(Loadout(), (std::vector<int>{4, 9, 12})) << "no fourth slot";
  // Removing from the middle closes the gap: 12 moves from the third slot to the second, and the
  // free slot is always last. The slot images below follow the same shift.
  panel_->UnequipItem(9);
  EXPECT_EQ(Loadout(), (std::vector<int>{4, 12, 0}));
  // Taking off an item that is not equipped leaves the slots as they are.
  panel_->UnequipItem(33);
  EXPECT_EQ(Loadout(), (std::vector<int>{4, 12, 0}));
  EXPECT_TRUE(panel_->loadout_slot_images[1]->enabled());
  EXPECT_FALSE(panel_->loadout_slot_images[2]->enabled());

  panel_->SelectCharacter(0, false, true);
  EXPECT_EQ(Loadout(), (std::vector<int>{4, 12, 0})) << "the same character keeps it";
  panel_->SelectCharacter(2, false, true);
  EXPECT_EQ(Loadout(), (std::vector<int>{0, 0, 0}));

  // A second click on a filled slot takes its item off.
  panel_->EquipItem(55);
  // The first call on the filled slot opens the item's details, and the repeated one below
  // unequips it.
  panel_->OpenLoadoutPage(0);
  EXPECT_EQ(panel_->item_detail->item_id, 55) << "the last item id has its entry too";
  EXPECT_TRUE(panel_->item_detail->root->active_self());
  panel_->OpenLoadoutPage(0);
  EXPECT_EQ(Loadout(), (std::vector<int>{0, 0, 0}));
}

TEST_F(SelectionPanelTest, WeaponEntriesShowBuyOrChooseTheStartWeapon) {
  SetWeaponState(0, 5, 1);
  // Exactly the price of one weapon, so the purchase below leaves 0.
  GameState::stats.arena.character_rows[0].currency = 1;
  panel_->Init();
  panel_->OpenCharacterPage();
  // Two steps lead from the character page past the loadout to the weapon page.
  panel_->Next();
  panel_->Next();
  auto detail = panel_->weapon_detail;
  ASSERT_EQ(GameState::selected_start_index, 0);

  Press(EntryOf(1)->button);
  EXPECT_FALSE(detail->game_object()->active_self()) << "a locked weapon shows nothing";
  EXPECT_EQ(GameState::selected_start_index, 0);

  Press(EntryOf(5)->button);
  EXPECT_TRUE(detail->game_object()->active_self());
  EXPECT_EQ(detail->weapon, 5);
  EXPECT_TRUE(detail->buy_button->game_object()->active_self());
  EXPECT_EQ(GameState::selected_start_index, 0) << "not owned yet";
  // Acts on the weapon in the details: it buys 5 and makes it the start weapon in the same call.
  panel_->ConfirmWeapon();
  EXPECT_EQ(SelectionPanel::WeaponStateOf(0, 5), 2);
  EXPECT_EQ(GameState::selected_start_index, 5);
  EXPECT_EQ(GameState::stats.arena.character_rows[0].currency, 0);
  EXPECT_FALSE(detail->buy_button->game_object()->active_self());
  EXPECT_TRUE(EntryOf(5)->name_text->color() == StartWeaponEntry::kOwnedNameColour);

  // An owned weapon is chosen by the press itself, with no confirmation. Pressing it again closes
  // the details but keeps the choice.
  Press(EntryOf(6)->button);
  EXPECT_EQ(GameState::selected_start_index, 6);
  Press(EntryOf(6)->button);
  EXPECT_FALSE(detail->game_object()->active_self()) << "a second click closes the details";
  EXPECT_EQ(GameState::selected_start_index, 6);
}

}  // namespace
}  // namespace game::testing
