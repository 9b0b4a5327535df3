// The loadout grid after purchases and merges, the run-item icon rows and a used-up item, the
// details card of a selected cell, the paid slot unlock and the cell highlights.
#include <gtest/gtest.h>

#include "src/core/game_utils.h"
#include "src/run/item_effects.h"
#include "src/run_ui/run_item_tooltip_trigger.h"
#include "tests/src/run_ui/run_shop_fixture.h"

namespace game {
namespace {

// Base of the loadout tests. It defines one weapon of each kind with the groups it may sit in:
// type 3 is kind 1 in groups 0 and 1, type 7 is kind 2 in groups 2 and 3, type 9 is kind 3 in
// group 4. Give picks the place, so tests find a cell by the weapon's own group and slot.
class RunShopLoadoutTest : public testing::RunShopTest {
 protected:
  void SetUp() override {
    RunShopTest::SetUp();
    Define(3, {0, 1}, 1);
    Define(7, {2, 3}, 2);
    Define(9, {4}, 3);
  }
  // Relies on the child order of a cell, where child 1 is the icon. The group marker read in the
  // highlight test is child 3.
  engine::Ref<engine::GameObject> IconOf(int g, int j) { return shop->CellAt(g, j)->transform()->GetChild(1)->game_object(); }
  // Returns the Roman numeral on the icon, which stands for level + upgrade_applications + 1, so a
  // new weapon of level 0 reads "I".
  std::string LevelLabel(int g, int j) {
    return IconOf(g, j)->transform()->GetChild(0)->GetComponent<engine::TMP_Text>()->text();
  }
  // Icon rows made as Start makes them, from a small icon prefab.
  void MakeIconRows() {
    auto prefab = MakeWith<engine::Image>("icon prefab");
    prefab->game_object()->AddComponent<RunItemTooltipTrigger>();
    MakeWith<engine::Image>("image", prefab->transform());
    // The order of the children matters: image 0, glow 1, badge 2. The tests read the badge as
    // child 2 of a slot.
    MakeObject("glow", prefab->transform());
    auto badge = MakeObject("badge", prefab->transform());
    MakeText("count", badge->transform());
    prefab->game_object()->SetActive(false);
    shop->iconPrefab = prefab->game_object();
    shop->iconRowParent = MakeObject("icons")->transform();
    hud->runItemIconsA = MakeObject("hud icons")->transform();
    // Comes last, because Start builds the rows from the prefab and the two parents set above.
    shop->Start();
  }
};

TEST_F(RunShopLoadoutTest, TheGridShowsHeldWeaponsLevelsAndLockedCells) {
  auto w = Give(3, 1);
  w->upgrade_applications = 3;
  Give(9, 0);
  // A limit is the number of open slots, so index 2 is the first locked cell of group 0, and with
  // a limit of 1 index 1 is the first of group 1.
  player->group0_limit = 2;
  player->group1_limit = 1;
  shop->RefreshLoadoutGrid();
  // Type 3 may land in group 0 or 1, so the cell is looked up from the weapon.
  const auto cell = shop->CellAt(w->group, w->slot);
  EXPECT_TRUE(cell->selectable);
  EXPECT_EQ(cell->weapon_id, 3);
  EXPECT_TRUE(IconOf(w->group, w->slot)->active_self());
  EXPECT_EQ(LevelLabel(w->group, w->slot), "V") << "level 1 + 3 extra + 1";
  EXPECT_EQ(LevelLabel(4, 0), "I");
  EXPECT_FALSE(shop->CellAt(4, 1)->selectable);
  EXPECT_FALSE(IconOf(4, 1)->active_self());
  EXPECT_FALSE(shop->CellAt(4, 1)->lock_overlay->active_self()) << "only groups 0 and 1 open by level";
  EXPECT_TRUE(shop->CellAt(0, 2)->lock_overlay->active_self());
  EXPECT_FALSE(shop->CellAt(0, 1)->lock_overlay->active_self());
  EXPECT_TRUE(shop->CellAt(1, 1)->lock_overlay->active_self());
}

TEST_F(RunShopLoadoutTest, GroupThreeShowsItsSlotsOnOneCell) {
  player->group_capacity[3] = 3;
  // Type 8 fits group 3 alone, while type 7 could go to group 2 and miss the shared cell.
  Define(8, {3}, 2);
  Give(8, 0);
  shop->RefreshLoadoutGrid();
  // All slots of group 3 map to one cell object, so a refresh writes that cell several times. The
  // empty slots 1 and 2 come after the held slot 0 and must not blank it.
  EXPECT_TRUE(shop->CellAt(3, 0) == shop->CellAt(3, 2));
  EXPECT_TRUE(shop->CellAt(3, 0)->selectable) << "an empty later slot leaves the held one shown";
}

TEST_F(RunShopLoadoutTest, MergingTwoEqualCopiesKeepsOneAtTheNextLevel) {
  auto a = Give(7, 2);
  auto b = Give(7, 2);
  ASSERT_TRUE(a && b);
  // Two different sums, so that the merged 40 + 30 = 70 cannot be mistaken for either copy's own.
  a->spent_gold = 40;
  b->spent_gold = 30;
  shop->RefreshLoadoutGrid();
  // Called on the cell of b, yet a is the copy that stays: the partner takes the level and the
  // gold spent, and the weapon of the clicked cell goes away.
  shop->CellAt(b->group, b->slot)->LevelUp();
  EXPECT_EQ(player->CountWeaponsHeld(), 1);
  EXPECT_EQ(a->level, 3);
  EXPECT_EQ(a->spent_gold, 70);
  EXPECT_EQ(player->gold, 1000) << "the merged copy is removed without a refund";
  // Level 3 with no extra upgrades gives 3 + 0 + 1, shown as "IV".
  EXPECT_EQ(LevelLabel(a->group, a->slot), "IV");
  // No partner: the refusal sound.
  shop->CellAt(a->group, a->slot)->LevelUp();
  EXPECT_EQ(Refusals(), 1);
  EXPECT_EQ(a->level, 3);
}

TEST_F(RunShopLoadoutTest, TheIconRowsCountOwnedItemsAndAUsedUpItemLowersItsCount) {
  // Each copy brings a record of 4 for stat 37, so the stat tells how many copies still have their
  // records in the run.
  AddItem(5, 1, 10, 3, {ModifierRecord(37, 4.0f, 0.0f)});
  AddItem(6, 2, 10, 1);
  MakeIconRows();
  shop->GrantItem(5, -1, true, false);
  shop->GrantItem(5, -1, true, false);
  shop->GrantItem(6, -1, true, false);
  // The result counts entries of the owned list and not copies: three grants of two different
  // items give 2.
  EXPECT_EQ(shop->RefreshRunItemIcons(), 2);
  // Refers to the first place in the row, not to item 5. The same place shows item 6 once item 5
  // is gone.
  const UIRunItemSlot& first = shop->shopIconSlots[0];
  ASSERT_TRUE(first.slot_object);
  EXPECT_TRUE(first.slot_object->active_self());
  EXPECT_EQ(first.count_label->run_item_id, 5);
  EXPECT_TRUE(first.slot_object->transform()->GetChild(2)->game_object()->active_self()) << "two copies show the badge";
  EXPECT_FALSE(shop->shopIconSlots[1].slot_object->transform()->GetChild(2)->game_object()->active_self());
  EXPECT_TRUE(shop->hudIconSlots[1].slot_object->active_self());
  EXPECT_FALSE(shop->shopIconSlots[2].slot_object->active_self());

  // RemoveItem refreshes both rows itself; the test makes no call for it before it looks at the
  // badge.
  EXPECT_TRUE(shop->RemoveItem(5));
  EXPECT_EQ(player->item_pool->owned[0].count, 1) << "the owned list keeps the count";
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0.0f, 37, true), 4.0f) << "one copy's records left the run";
  EXPECT_FALSE(first.slot_object->transform()->GetChild(2)->game_object()->active_self());
  // The last copy takes the entry out of the owned list, so item 6 moves up to index 0 and the
  // second slot of both rows is hidden.
  EXPECT_TRUE(shop->RemoveItem(5));
  EXPECT_EQ(player->item_pool->owned.size(), 1u);
  EXPECT_EQ(shop->shopIconSlots[0].count_label->run_item_id, 6) << "the rows follow the list";
  EXPECT_FALSE(shop->shopIconSlots[1].slot_object->active_self());
  EXPECT_FALSE(shop->hudIconSlots[1].slot_object->active_self());
  EXPECT_FALSE(shop->RemoveItem(5)) << "an item not owned";
}

TEST_F(RunShopLoadoutTest, ARemovedItemsEffectActsNoMore) {
  // An effect with a use count: the run holds a copy of it, and the removal must reach that copy.
  AddItem(5, 1, 10, 3);
  // A copy of the stored definition. Changes to it take effect only when it is put back into the
  // map below.
  RunItemData item = *run_items->map.live_map().Get(RunItemId{5});
  EffectHolder::EffectList effects;
  effects.push_back(engine::Polymorphic<RunEffect>::Make<AddRecordsEffect>());
  // Points into the effects list, so the event and the records are filled in before the list is
  // moved into the holder.
  auto* adds = dynamic_cast<AddRecordsEffect*>(effects[0].get());
  adds->event_id = static_cast<int>(RunEvent::EnemyDied);
  adds->records = {ModifierRecord(37, 1.0f, 0.0f)};
  item.effects = EffectHolder(std::move(effects));
  // The old entry is removed before the new one is added under the same id, and both happen before
  // the first grant, so each granted copy comes with the effect.
  run_items->map.Remove(RunItemId{5});
  run_items->map.Add(RunItemId{5}, item);
  shop->GrantItem(5, -1, true, false);
  shop->GrantItem(5, -1, true, false);
  RunModifiers::NotifyModifierOwners(RunEvent::EnemyDied);
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0.0f, 37, true), 2.0f) << "each copy adds its record";
  // A removal is done at the end of the next event, the player's next frame.
  EXPECT_TRUE(shop->RemoveItem(5));
  // Without this tick the next EnemyDied would itself be the event at whose end the removal is
  // done, and the removed copy would still add its record.
  RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);
  RunModifiers::NotifyModifierOwners(RunEvent::EnemyDied);
  // The 2 gained earlier stays and the one remaining copy adds 1. Removing a copy stops its effect
  // but does not take back records that the effect has already added.
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0.0f, 37, true), 3.0f) << "only the copy still owned adds";
  EXPECT_TRUE(shop->RemoveItem(5));
  RunModifiers::NotifyModifierOwners(RunEvent::PlayerTick);
  RunModifiers::NotifyModifierOwners(RunEvent::EnemyDied);
  // No copy is left to add anything, so the total stays at 3.
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0.0f, 37, true), 3.0f);
}

TEST_F(RunShopLoadoutTest, TheIconRowsHoldAtMostTheirSlots) {
  // The list is filled directly with five entries more than the row has slots. No icon rows are
  // made in this test, so it checks just the capped count.
  player->item_pool->owned.resize(RunShop::kIconSlotCount + 5, OwnedItemEntry{1, 1, 0});
  EXPECT_EQ(shop->RefreshRunItemIcons(), RunShop::kIconSlotCount);
}

TEST_F(RunShopLoadoutTest, SelectingACellShowsItsCardWithWiredActions) {
  auto a = Give(7, 1);
  Give(7, 1);
  shop->RefreshLoadoutGrid();
  auto cell = shop->CellAt(a->group, a->slot);
  shop->SelectCell(cell);
  EXPECT_TRUE(shop->cellSelected);
  EXPECT_TRUE(shop->selectedCell == cell);
  EXPECT_TRUE(shop->detailCard->game_object()->active_self());
  // One card serves the whole grid: selecting a cell moves the card under that cell, 44 units
  // above its origin.
  EXPECT_TRUE(shop->detailCard->transform()->parent() == cell->transform());
  EXPECT_EQ(shop->detailCard->transform()->local_position(), (engine::Vector3{0, 44, 0}));
  // The selected cell cannot be pressed again while its card is open. It becomes interactable once
  // the selection ends.
  EXPECT_FALSE(cell->GetComponent<engine::Selectable>()->interactable());
  // Button 0 merges and button 1 sells. Invoking the click runs the action that SelectCell wired
  // for this cell, and the merge works because a second copy of the same level is held.
  shop->detailCard->detail_buttons[0]->on_click().Invoke();
  EXPECT_EQ(player->CountWeaponsHeld(), 1) << "the first button merges";
  EXPECT_FALSE(shop->cellSelected);
  EXPECT_FALSE(shop->detailCard->game_object()->active_self());
  EXPECT_TRUE(cell->GetComponent<engine::Selectable>()->interactable());
  // An empty cell is not selected.
  shop->SelectCell(shop->CellAt(4, 0));
  EXPECT_FALSE(shop->cellSelected);
}

TEST_F(RunShopLoadoutTest, TheSellButtonRefundsPartOfThePrice) {
  Give(3, 0);
  auto w = Give(3, 0);
  // A sale returns 30 of the 100 spent, which takes the gold from 1000 to 1030.
  w->spent_gold = 100;
  shop->RefreshLoadoutGrid();
  shop->SelectCell(shop->CellAt(w->group, w->slot));
  shop->detailCard->detail_buttons[1]->on_click().Invoke();
  EXPECT_EQ(player->CountWeaponsHeld(), 1);
  EXPECT_EQ(player->gold, 1030);
}

TEST_F(RunShopLoadoutTest, BuyingASlotUnlockStepOpensTheSlotAtTheLevel) {
  // One open slot, so cell 1 of group 0 is the locked one that the prompt is for.
  player->group0_limit = 1;
  player->level = 1;
  player->group0_limit_table[1] = {2, 2};
  auto cell = shop->CellAt(0, 1);
  cell->threshold_index = 1;
  shop->ShowSlotUnlockPrompt("unlock", cell);
  EXPECT_TRUE(shop->levelUpPrompt->game_object()->active_self());
  EXPECT_TRUE(shop->selectedCell == cell);
  EXPECT_EQ(shop->levelUpPrompt->parent(), cell->transform());
  // Less than the price of 50, so the purchase is refused with the sound and the limit stays at 1.
  player->gold = 10;
  shop->BuyForSelectedCell();
  EXPECT_EQ(Refusals(), 1);
  EXPECT_EQ(player->group0_limit, 1);
  // Enough this time: 100 - 50 leaves 50, the limit rises to 2, and the prompt and the lock
  // overlay go away.
  player->gold = 100;
  shop->BuyForSelectedCell();
  EXPECT_EQ(player->gold, 50);
  EXPECT_EQ(player->group0_limit, 2);
  EXPECT_FALSE(shop->levelUpPrompt->game_object()->active_self());
  EXPECT_FALSE(cell->lock_overlay->active_self());
}

TEST_F(RunShopLoadoutTest, HighlightsFollowTheWeaponsOfAnOffer) {
  // The held copy is at level 3 while the offer is made with a 2, so the colour rarityColors[3]
  // below shows that the frame follows the held weapon and not the offer.
  auto w = Give(7, 3);
  OfferWeapon(0, 7, 2, 20);
  OfferItem(1, 5, 10);
  // Starts from the plain state, so that the check after the run-item offer can tell that nothing
  // was lit.
  shop->ResetCellHighlights();
  shop->HighlightOfferWeapon(1);
  EXPECT_FALSE(shop->CellAt(w->group, w->slot)->highlight_image->game_object()->active_self()) << "a run-item offer changes nothing";
  shop->HighlightOfferWeapon(0);
  const auto cell = shop->CellAt(w->group, w->slot);
  EXPECT_TRUE(cell->highlight_image->game_object()->active_self());
  EXPECT_EQ(cell->frame_image->color(), shop->rarityColors[3]);
  EXPECT_FALSE(cell->transform()->GetChild(3)->game_object()->active_self()) << "the group marker gives way";
  shop->ResetCellHighlights();
  EXPECT_FALSE(cell->highlight_image->game_object()->active_self());
  // The reset must bring back the frame's normal colour and the group marker as well as switch the
  // highlight off.
  EXPECT_EQ(cell->frame_image->color(), (engine::Color{1.0f, 0.4f, 0.0f, 1.0f}));
  EXPECT_TRUE(cell->transform()->GetChild(3)->game_object()->active_self());
}

}  // namespace
}  // namespace game
