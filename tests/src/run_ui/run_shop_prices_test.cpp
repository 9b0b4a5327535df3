// The run shop's prices and purchases: re-roll prices, the permanent-upgrade discount and the
// price stat, base prices by shop kind, buying run items and weapons with their refusals, the luck
// copy, halving and buying a level.
#include <gtest/gtest.h>

#include "src/core/modifier_record.h"
#include "tests/src/run_ui/run_shop_fixture.h"

namespace game {
namespace {

using testing::RunShopTest;

// Drives the run shop through the shared fixture and checks the prices it returns and the gold,
// slots and holdings it leaves behind. A table of cases feeds the re-roll price; the other tests
// ask the price functions directly, or put an offer into a slot, buy or halve it, and read the
// slot, the player and the refusal count. Shop and player fields and globals such as
// CharacterStats::active, GameState and RunModifiers all feed the results, so a test must set them
// before the call that reads them. The refusal count adds up within a test, which is why later
// checks expect 2 rather than 1.
struct RerollCase {
  int level;
  int rerolls;
  float factor;
  int free_rerolls;
  int price;
};

// Combines the shop fixture with a gtest parameter, so SetUp of the fixture runs anew for each
// table row and no row sees the re-roll count of another.
class RerollPriceTest : public RunShopTest, public ::testing::WithParamInterface<RerollCase> {};

TEST_P(RerollPriceTest, FollowsTheLevelStepsTheCountAndTheCharacterFactor) {
  const RerollCase c = GetParam();
  player->level = c.level;
  shop->rerollCount = c.rerolls;
  shop->freeRerolls = c.free_rerolls;
  CharacterStats::active.shop_price_factor = c.factor;
  EXPECT_EQ(shop->GetRerollPrice(), c.price);
}

INSTANTIATE_TEST_SUITE_P(Table, RerollPriceTest,
                         ::testing::Values(RerollCase{1, 3, 0.0f, 0, 5}, RerollCase{1, 3, -0.5f, 0, 2},
                                           RerollCase{1, 3, 0.0f, 1, 0}, RerollCase{45, 0, 0.0f, 0, 31},
                                           RerollCase{2, 0, 0.0f, 0, 3}, RerollCase{7, 2, 0.0f, 0, 14},
                                           RerollCase{30, 1, 0.0f, 0, 41}, RerollCase{10, 0, 1.0f, 0, 22},
                                           RerollCase{-1, 0, 0.0f, 0, 1}));

TEST_F(RunShopTest, TheRerollStepTableByLevel) {
  // Columns are level, base and step. From level 1 the base is the level plus one, held at 31 from
  // level 30 on, and level 0 shares the row of level 1. The steps fit level / 3 + 1 in whole
  // numbers with a ceiling of 10: level 13 gives 4 + 1 = 5, and level 30 would give 11 but stays
  // at 10.
  const std::vector<std::array<int, 3>> rows{{0, 2, 1},   {1, 2, 1},   {2, 3, 1},   {4, 5, 2},   {7, 8, 3},
                                             {10, 11, 4}, {13, 14, 5}, {28, 29, 10}, {30, 31, 10}, {31, 31, 10}};
  for (const auto& [level, base, step] : rows) {
    const RunShop::RerollStep rs = RunShop::GetRerollBaseAndStep(level);
    EXPECT_EQ(rs.base, base) << "level " << level;
    EXPECT_EQ(rs.step, step) << "level " << level;
  }
  EXPECT_EQ(RunShop::GetRerollBaseAndStep(-3).base, 0);
}

TEST_F(RunShopTest, TheDiscountTruncatesThenThePriceStatApplies) {
  // The list needs at least 20 entries because index 19 is written below; zeros keep the other
  // upgrades out of the result.
  GameState::meta_upgrade_levels.assign(30, 0);
  // Each level up to 5 takes another tenth off 190, so level 3 gives 133. Level 6 lies outside the
  // range and gives the full price, not the level 5 price.
  const int expected[] = {190, 171, 152, 133, 114, 95, 190};
  for (int level = 0; level <= 6; ++level) {
    GameState::meta_upgrade_levels[19] = level;
    EXPECT_EQ(RunShop::ApplyPriceDiscount(190, 2, false), expected[level]) << "upgrade 19 at level " << level;
  }
  GameState::meta_upgrade_levels[19] = 2;
  // The third argument is a percentage, so -50 halves. The last argument of ApplyPriceDiscount
  // turns the price stat on, and it works on the already discounted 152, giving 76.
  RunModifiers::AddModifier(ModifierRecord(40, 0.0f, -50.0f));
  EXPECT_EQ(RunShop::ApplyPriceDiscount(190, 2, true), 76) << "152, then the price stat halves it";
}

TEST_F(RunShopTest, BasePricesByShopKind) {
  Define(3, {2}, 2);
  AddItem(5, 2, 33, 1);
  EXPECT_EQ(shop->GetWeaponPrice(3, 3, 0), 30) << "the level row's price";
  EXPECT_EQ(shop->GetItemPrice(5, 0), 33);
  shop->shopKind = 2;
  // In this shop kind the level row's price of 30 is ignored. Both weapon prices fit level x level
  // x 20 + 10: 3 x 3 x 20 + 10 = 190 and 5 x 5 x 20 + 10 = 510.
  EXPECT_EQ(shop->GetWeaponPrice(3, 3, 0), 190);
  EXPECT_EQ(shop->GetWeaponPrice(3, 5, 0), 510);
  EXPECT_EQ(shop->GetItemPrice(5, 0), 90) << "rarity 2: 2 x 2 x 20 + 10";
  shop->modFixedPrices = true;
  EXPECT_EQ(shop->GetWeaponPrice(3, 3, 17), 17) << "the fixed random price passed as the fallback";
  // modFixedPrices is still set here, so the zeros also show that the free-choice kind takes
  // precedence over the fixed price of 17.
  shop->shopKind = 1;
  EXPECT_EQ(shop->GetWeaponPrice(3, 3, 17), 0) << "the free-choice shop is free";
  EXPECT_EQ(shop->GetItemPrice(5, 17), 0);
  // The price is drawn at random, so membership in the list is checked over 50 draws instead of
  // one expected value.
  for (int i = 0; i < 50; ++i) {
    const int p = RunShop::RandomFixedPrice();
    EXPECT_NE(std::find(RunShop::FixedPrices().begin(), RunShop::FixedPrices().end(), p), RunShop::FixedPrices().end());
  }
}

TEST_F(RunShopTest, BuyingARunItemGrantsItChargesItAndMarksTheSlot) {
  // The last number is how many copies may be held, here 3; the record adds a flat 10 to stat 37,
  // which is read back after the purchase.
  AddItem(5, 1, 40, 3, {ModifierRecord(37, 10.0f, 0.0f)});
  OfferItem(0, 5, 40);
  shop->Buy(0);
  int index = -1;
  ASSERT_TRUE(player->item_pool->FindIdIndex(5, index));
  EXPECT_EQ(player->gold, 960);
  EXPECT_TRUE(shop->offerSlots[0].sold);
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0.0f, 37, true), 10.0f) << "the item's records join the run";
  EXPECT_TRUE(shop->offerViews[0]->unavailable_cover->active_self());
  EXPECT_FALSE(shop->offerViews[0]->buy_object->active_self());
  EXPECT_TRUE(shop->offerViews[0]->sold_mark->active_self());
  EXPECT_FALSE(shop->offerViews[0]->lock_button->game_object()->active_self());
  // A sold slot is not bought again.
  shop->Buy(0);
  EXPECT_EQ(player->gold, 960);
  // A click on a sold slot is ignored rather than refused: no gold is taken and no refusal is
  // counted.
  EXPECT_EQ(Refusals(), 0);
}

TEST_F(RunShopTest, RefusedPurchasesPlayTheRefusalSoundAndChangeNothing) {
  AddItem(5, 1, 40, 3);
  AddItem(6, 1, 10, 1);
  // Too little gold.
  player->gold = 39;
  OfferItem(0, 5, 40);
  shop->Buy(0);
  EXPECT_EQ(Refusals(), 1);
  EXPECT_EQ(player->gold, 39);
  EXPECT_FALSE(shop->offerSlots[0].sold);
  EXPECT_TRUE(player->item_pool->owned.empty());
  // The purchase limit of a visit.
  player->gold = 1000;
  // Item 5 may be held three times and 1000 gold covers three purchases at 40, so only the visit
  // limit can stop the third. Two purchases go through, leaving 1000 - 80 = 920.
  shop->purchaseLimit = 2;
  shop->purchasesLeft = 2;
  for (int slot = 0; slot < 3; ++slot) OfferItem(slot, 5, 40);
  shop->Buy(0);
  shop->Buy(1);
  shop->Buy(2);
  EXPECT_EQ(Refusals(), 2);
  EXPECT_FALSE(shop->offerSlots[2].sold);
  EXPECT_EQ(player->gold, 920);
  // A unique item owned already is neither granted nor charged.
  shop->purchaseLimit = 0;
  // The copy is added straight to the pool, bypassing the shop, so gold stays at 920 and item 6 is
  // the last entry that owned.back() reads below.
  player->item_pool->AddOwnedItem(6);
  OfferItem(3, 6, 10);
  shop->Buy(3);
  EXPECT_FALSE(shop->offerSlots[3].sold);
  EXPECT_EQ(player->gold, 920);
  EXPECT_EQ(player->item_pool->owned.back().count, 1);
}

TEST_F(RunShopTest, GrantItemIsThePathOfPickupsAndEffects) {
  AddItem(7, 0, 10, 2, {ModifierRecord(38, 5.0f, 0.0f)});
  EXPECT_TRUE(shop->GrantItem(7, -1, true, true));
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0.0f, 38, true), 0.0f) << "skip_modifiers records the item only";
  // The second grant applies its records, the first did not: two copies are held, yet the stat is
  // 5 and not 10. Two is also the item's limit.
  EXPECT_TRUE(shop->GrantItem(7, -1, true, false));
  EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(0.0f, 38, true), 5.0f);
  EXPECT_EQ(player->item_pool->owned.back().count, 2);
  EXPECT_EQ(player->gold, 1000) << "an external grant charges nothing";
  EXPECT_FALSE(shop->GrantItem(99, -1, true, false)) << "an unknown item is refused";
}

TEST_F(RunShopTest, BuyingANewWeaponSpawnsItAtTheOfferLevel) {
  Define(3, {2}, 2);
  OfferWeapon(1, 3, 3, 30);
  shop->Buy(1);
  // An ASSERT, because the next line indexes the group's first weapon and would read out of range
  // if the purchase had failed.
  ASSERT_EQ(player->group_count[2], 1);
  const auto& w = player->weapons[2][0];
  EXPECT_EQ(w->level, 2) << "an offer of level 3 is a weapon of level index 2";
  // The price paid is kept on the weapon itself, apart from the gold taken from the player.
  EXPECT_EQ(w->spent_gold, 30);
  EXPECT_EQ(shop->weaponsBoughtPerGroup[2], 1);
  EXPECT_EQ(player->gold, 970);
  EXPECT_TRUE(shop->offerSlots[1].sold);
}

TEST_F(RunShopTest, AVariantAUpgradeRaisesAMatchingCopyOrIsRefused) {
  Define(3, {2}, 2);
  Define(4, {3}, 2);
  // Offer levels count from 1 and held levels from 0, so a copy held at 1 matches an offer of
  // level 2.
  auto held = Give(3, 1);
  ASSERT_TRUE(held);
  // Group 2 is full: the offer of level 2 raises the held copy of level index 1.
  OfferWeapon(0, 3, 2, 20);
  shop->Buy(0);
  EXPECT_EQ(held->level, 2);
  EXPECT_EQ(held->spent_gold, 20);
  EXPECT_TRUE(shop->offerSlots[0].sold);
  // No place and no matching copy: refused, the cells of its kind are marked.
  OfferWeapon(1, 3, 5, 50);
  shop->Buy(1);
  EXPECT_EQ(Refusals(), 1);
  EXPECT_FALSE(shop->offerSlots[1].sold);
  EXPECT_EQ(player->gold, 980);
  EXPECT_TRUE(shop->CellAt(2, 0)->marked);
}

TEST_F(RunShopTest, TheLuckCopyDoublesAWeaponInVariantAOnly) {
  Define(3, {2, 3}, 2);
  // A stat value of 100 makes the copy certain, so no seed is needed. The weapon fits groups 2 and
  // 3, which leaves a place for the copy whichever group the bought one takes.
  AddStat(60, 100.0f);
  OfferWeapon(0, 3, 1, 10);
  shop->Buy(0);
  EXPECT_EQ(player->group_count[2] + player->group_count[3], 2) << "one free copy";
  EXPECT_EQ(player->gold, 990) << "charged once";
  SetVariantB(true);
  // Both groups are emptied so that a lack of room cannot explain the missing copy. The stat is
  // still at 100, which leaves the variant as the only difference.
  player->RemoveWeapon(2, 0, true, true, false);
  player->RemoveWeapon(3, 0, true, true, false);
  OfferWeapon(1, 3, 1, 10);
  shop->Buy(1);
  EXPECT_EQ(player->group_count[2] + player->group_count[3], 1);
}

TEST_F(RunShopTest, TheLuckCopyOfAStackableItem) {
  // A limit of 5 leaves room for the second copy; only one price of 10 is charged for the two.
  AddItem(8, 0, 10, 5);
  AddStat(60, 100.0f);
  OfferItem(0, 8, 10);
  shop->Buy(0);
  EXPECT_EQ(player->item_pool->owned.back().count, 2);
  EXPECT_EQ(player->gold, 990);
}

TEST_F(RunShopTest, HalvingKeepsItsFactorThroughPriceRefreshes) {
  AddItem(5, 1, 7, 3);
  OfferItem(0, 5, 7);
  shop->discountCharges = 3;
  shop->HalvePrice(0);
  EXPECT_EQ(shop->offerSlots[0].price, 3) << "7 halved truncates";
  EXPECT_EQ(shop->discountCharges, 2);
  EXPECT_EQ(shop->discountsUsed, 1);
  // The refresh derives the price from the base of 7 again, so the halving must be stored as a
  // factor or the offer would return to 7.
  shop->RefreshPrices();
  EXPECT_EQ(shop->offerSlots[0].price, 3) << "the factor survives a price refresh";
  // Two more halvings of 3 truncate to 1 and then to 0, using up the last two charges.
  shop->HalvePrice(0);
  shop->HalvePrice(0);
  EXPECT_EQ(shop->offerSlots[0].price, 0);
  EXPECT_EQ(shop->discountCharges, 0);
  // A charge is put back so that the refusal can only come from the price of 0; the refused
  // attempt does not spend it.
  shop->discountCharges = 1;
  shop->HalvePrice(0);
  EXPECT_EQ(Refusals(), 1) << "a free offer cannot be halved";
  EXPECT_EQ(shop->discountCharges, 1);
  shop->discountCharges = 0;
  OfferItem(1, 5, 7);
  shop->HalvePrice(1);
  EXPECT_EQ(shop->offerSlots[1].price, 7) << "no charges left";
}

TEST_F(RunShopTest, BuyingALevelCostsTwentyGold) {
  player->level = 4;
  player->gold = 25;
  shop->BuyLevel();
  EXPECT_EQ(player->level, 5);
  EXPECT_EQ(player->gold, 5);
  // The 5 gold left is below the cost of 20. Unlike a refused offer, this one plays no refusal
  // sound.
  shop->BuyLevel();
  EXPECT_EQ(player->level, 5) << "refused silently";
  EXPECT_EQ(Refusals(), 0);
}

}  // namespace
}  // namespace game
