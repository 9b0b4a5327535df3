// The candidate pools: removal and restoring, the pool filters, the slot choosers of the three
// shop kinds, the upgrade candidate and the changes to the held weapons the run effects ask for.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "tests/src/run_ui/run_shop_fixture.h"

namespace game {
namespace {

// Base of the pool tests. A pool is a vector of weapon ids with a top index: the ids at 0 to top
// can be rolled and the rest are set aside. In the standard set, ids 0 to 9 are kind 1, 10 to 19
// are kind 2, and 21, 22 and 24 are among kind 3.
class RunShopPoolTest : public testing::RunShopTest {
 protected:
  void SetUp() override {
    RunShopTest::SetUp();
    DefineStandardWeapons();
  }
  // Sorted, because removing an id swaps it with another and leaves the order of the pool
  // undefined for the tests. A top of -1 gives an empty list.
  std::vector<int> Live(const std::vector<int>& pool, int top) const {
    std::vector<int> ids(pool.begin(), pool.begin() + top + 1);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  std::vector<int> LiveWeapons() const { return Live(shop->weaponPool, shop->weaponPoolTop); }
  std::vector<int> LiveUpgrades() const { return Live(shop->upgradePool, shop->upgradePoolTop); }
  static bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

TEST_F(RunShopPoolTest, RemovingSwapsBehindTheTopAndRestoringBringsBack) {
  std::vector<int> pool{0, 1, 2, 3, 4};
  int top = 4;
  // Id 1 changes places with the last live id, 4, and the top drops from 4 to 3. The vector keeps
  // its size and its ids, which is what makes a later restore possible.
  RunShop::RemoveFromPool(pool, top, 1);
  EXPECT_EQ(top, 3);
  EXPECT_EQ(pool, (std::vector<int>{0, 4, 2, 3, 1}));
  RunShop::RemoveFromPool(pool, top, 1);
  EXPECT_EQ(top, 3) << "an id that is not live changes nothing";
  // The last live id is now 3 at index 3, so 0 and 3 swap and the top drops to 2.
  RunShop::RemoveFromPool(pool, top, 0);
  EXPECT_EQ(pool, (std::vector<int>{3, 4, 2, 0, 1}));
  // Id 1 is found behind the top, moved to index 3 and made live by raising the top to 3, while 0
  // stays removed.
  RunShop::RestoreToPool(pool, top, 1);
  EXPECT_EQ(top, 3);
  EXPECT_EQ(Live(pool, top), (std::vector<int>{1, 2, 3, 4}));
  RunShop::RestoreToPool(pool, top, 0);
  EXPECT_EQ(top, 4);
  RunShop::RestoreToPool(pool, top, 0);
  EXPECT_EQ(top, 4) << "a whole pool changes nothing";
  // With a top of -1 nothing is live, so id 5 is not found even though the vector contains it.
  int empty_top = -1;
  std::vector<int> empty{5};
  RunShop::RemoveFromPool(empty, empty_top, 5);
  EXPECT_EQ(empty_top, -1);
}

TEST_F(RunShopPoolTest, TheStandardShopOffersNewWeaponsOfIdsBelowThirtyExcept25) {
  shop->FilterPools(false, false);
  const std::vector<int> live = LiveWeapons();
  // Ids 0 to 29 are thirty weapons, less 25.
  EXPECT_EQ(live.size(), 29u);
  EXPECT_FALSE(Has(live, 25));
  EXPECT_TRUE(std::all_of(live.begin(), live.end(), [](int id) { return id < 30; }));
}

TEST_F(RunShopPoolTest, FiltersByModifiersAndExclusions) {
  ActivateModifier(76);
  ActivateModifier(58);
  shop->exclusions.push_back(ExclusionEntry{3, 0});
  shop->FilterPools(false, false);
  // Banished weapons are taken out by this separate step, so it has to run for weapon 3 to go.
  shop->RemoveExcludedWeapons(shop->weaponPool, shop->weaponPoolTop);
  const std::vector<int> live = LiveWeapons();
  EXPECT_FALSE(std::any_of(live.begin(), live.end(), [](int id) { return id >= 10 && id < 20; })) << "modifier 76: no kind 2";
  EXPECT_FALSE(Has(live, 22)) << "modifier 58";
  EXPECT_FALSE(Has(live, 3)) << "banished";
  EXPECT_TRUE(Has(live, 4));
}

TEST_F(RunShopPoolTest, VariantBOffersOnlyWhatTheCharacterUnlocked) {
  SetVariantB(true);
  SetCurrency(0);
  auto& states = GameState::stats.arena.character_rows[0].weapon_states;
  states.assign(79, WeaponStateValue::Locked);
  states[4] = WeaponStateValue::Available;
  // Chosen counts as unlocked just as Available does.
  states[12] = WeaponStateValue::Chosen;
  shop->FilterPools(false, false);
  EXPECT_EQ(LiveWeapons(), (std::vector<int>{4, 12}));
}

TEST_F(RunShopPoolTest, TheStandardChooserDecidesTheKindByRollPosition) {
  // The chooser uses random numbers, so the fixed results are checked over twenty rounds. The
  // first argument is the roll position and the second the slot; a result of 1 means a run item
  // and 2 a weapon.
  for (int n = 0; n < 20; ++n) {
    EXPECT_EQ(shop->ChooseStandardSlot(1, 0), 2);
    EXPECT_EQ(shop->ChooseStandardSlot(2, 1), 1) << "the third slot rolled is a run item";
    EXPECT_EQ(shop->ChooseStandardSlot(3, 2), 2);
    // Position 0 is the one left to chance, so both kinds are allowed.
    const int first = shop->ChooseStandardSlot(0, 3);
    EXPECT_TRUE(first == 1 || first == 2);
  }
  ActivateModifier(56);
  EXPECT_EQ(shop->ChooseStandardSlot(2, 1), 2) << "modifier 56: every slot a weapon";
  EXPECT_EQ(shop->ChooseStationSlot(2, 1), 2);
}

TEST_F(RunShopPoolTest, ARollClearsThePriceFactorsOfTheSlotsItRolls) {
  // A factor left over from an earlier offer would also change the price of the next one in this
  // slot.
  shop->offerSlots[1].priceFactors = {0.5f};
  shop->ChooseStationSlot(1, 1);
  EXPECT_TRUE(shop->offerSlots[1].priceFactors.empty());
}

TEST_F(RunShopPoolTest, TheFourthStandardSlotOffersAHeldKindOneWeaponMostly) {
  Give(4, 0);
  int again = 0;
  for (int n = 0; n < 40; ++n) {
    // The chooser narrows the pool, so each round makes all 79 ids live again before it filters.
    shop->weaponPoolTop = 78;
    shop->FilterPools(false, false);
    shop->ChooseStandardSlot(3, 0);
    if (LiveWeapons() == std::vector<int>{4}) ++again;
  }
  // About 30 of the 40 rounds are expected. The wide bounds leave room for chance, and the upper
  // one shows that the narrowing does not happen in every round.
  EXPECT_GT(again, 20) << "three times in four the slot keeps only the held kind-1 weapons";
  EXPECT_LT(again, 40);
}

TEST_F(RunShopPoolTest, TheFreeChoiceShopAtAnOddLevelRollsKindOneWeapons) {
  shop->shopKind = 1;
  // The odd level is what the test is about: all four positions must give a weapon, and one of
  // kind 1.
  player->level = 3;
  for (int order = 0; order < 4; ++order) {
    EXPECT_EQ(shop->ChooseKindOneSlot(order, order, false, false), 2);
    const std::vector<int> live = LiveWeapons();
    EXPECT_TRUE(std::all_of(live.begin(), live.end(), [](int id) { return RunShop::WeaponKindOf(id) == 1; })) << "order " << order;
  }
}

TEST_F(RunShopPoolTest, BothKindOneGroupsFullLeaveOnlyUpgrades) {
  shop->shopKind = 1;
  player->level = 1;
  // One slot in each group, so the two weapons given below fill both and no new kind-1 weapon
  // would fit. InitOwnedArrays is run after this change.
  player->group_capacity[0] = player->group_capacity[1] = 1;
  shop->InitOwnedArrays();
  Give(2, 1);
  Give(5, 4);
  shop->ChooseKindOneSlot(1, 1, false, false);
  EXPECT_TRUE(LiveWeapons().empty());
  // Weapon 5 is at the top level 4 and still stays, since a kind-1 weapon at the top can be
  // refreshed.
  EXPECT_EQ(LiveUpgrades(), (std::vector<int>{2, 5})) << "kind 1 may be raised at any level";
  const auto picked = shop->PickUpgradeCandidate(shop->upgradePool, shop->upgradePoolTop);
  ASSERT_TRUE(picked);
  // Index 0 is the only slot of the group here. The flag marks the weapon as taken, so a second
  // pick in the same roll has to find another.
  EXPECT_TRUE(shop->ownedFlags[static_cast<size_t>(picked->group)][0]) << "a held weapon is offered once per roll";
}

TEST_F(RunShopPoolTest, KindFiltersKeepTheExceptionAndTheHeldKindsRule) {
  // With these flags the call works the other way round and leaves only kind 2 in the pool.
  shop->RemoveWeaponsOfKind(2, 14, false, true);
  std::vector<int> live = LiveWeapons();
  EXPECT_TRUE(std::all_of(live.begin(), live.end(), [](int id) { return RunShop::WeaponKindOf(id) == 2; }));
  // Raising the top to 78 restores the full pools, because removed ids are still in the vectors.
  shop->weaponPoolTop = shop->upgradePoolTop = 78;
  shop->modOneWeaponPerKind = true;
  // Two held weapons of kind 2, so the rule has to choose one: 13 stays, while 11 goes although it
  // is held too.
  Give(11, 0);
  Give(13, 0);
  shop->RemoveOtherWeaponsOfHeldKinds();
  live = LiveWeapons();
  EXPECT_TRUE(Has(live, 13)) << "the held weapon of the higher id is excepted";
  EXPECT_FALSE(Has(live, 11));
  EXPECT_FALSE(Has(live, 15));
  EXPECT_FALSE(Has(LiveUpgrades(), 15));
  EXPECT_TRUE(Has(live, 3)) << "other kinds stay";
}

TEST_F(RunShopPoolTest, TheUpgradePoolKeepsWeaponsThatCanStillRise) {
  auto top_kind2 = Give(12, 4);
  auto mid_kind2 = Give(14, 3);
  auto top_kind1 = Give(2, 4);
  ASSERT_TRUE(top_kind2 && mid_kind2 && top_kind1);
  shop->FilterUpgradePool();
  // Weapon 12 is kind 2 at the top level 4 and drops out, 14 can go from 3 to 4, and 2 stays at
  // the top because it is kind 1.
  EXPECT_EQ(LiveUpgrades(), (std::vector<int>{2, 14}));
}

TEST_F(RunShopPoolTest, OwnershipFilters) {
  Give(1, 0);
  Give(11, 0);
  // True keeps only the held weapons and false keeps only the others, which leaves 79 - 2 = 77.
  shop->RemoveWeaponsByOwnership(shop->weaponPool, shop->weaponPoolTop, true, 0);
  EXPECT_EQ(LiveWeapons(), (std::vector<int>{1, 11}));
  shop->weaponPoolTop = 78;
  shop->RemoveWeaponsByOwnership(shop->weaponPool, shop->weaponPoolTop, false, 0);
  EXPECT_EQ(LiveWeapons().size(), 77u);
  // Starts from an empty pool, so what is live afterwards was put there by the restore. The 1 asks
  // for kind 1, so 11 stays out.
  shop->weaponPoolTop = -1;
  shop->RestoreHeldWeaponsToPool(shop->weaponPool, shop->weaponPoolTop, 1);
  EXPECT_EQ(LiveWeapons(), (std::vector<int>{1}));
}

TEST_F(RunShopPoolTest, TraitsKeepWeaponsThatShareAHeldKey) {
  // The last list holds the trait keys. Weapon 0 is held with key 3, so 5 and 15 share it and 6,
  // with key 5, does not.
  Define(0, {0, 1}, 1, {3});
  Define(5, {0, 1}, 1, {3, 4});
  Define(6, {0, 1}, 1, {5});
  Define(15, {2, 3}, 2, {3});
  Give(0, 0);
  shop->KeepWeaponsSharingTraits(false);
  std::vector<int> live = LiveWeapons();
  EXPECT_TRUE(Has(live, 5) && Has(live, 15) && Has(live, 0));
  EXPECT_FALSE(Has(live, 6));
  // The first call has already removed weapons, so the pool is made whole before the kind-1 form
  // is tried.
  shop->weaponPoolTop = 78;
  shop->KeepWeaponsSharingTraits(true);
  live = LiveWeapons();
  EXPECT_TRUE(Has(live, 5));
  EXPECT_FALSE(Has(live, 15)) << "kind-1 only";
}

TEST_F(RunShopPoolTest, RaisingRandomHeldWeaponsStopsAtTheTop) {
  auto w = Give(12, 3);
  // Of the three raises only one fits, 3 to 4. The other two are not turned into refreshes, as
  // upgrade_applications stays 0.
  shop->LevelUpRandomOwnedItems(3);
  EXPECT_EQ(w->level, 4) << "the rest of the count is dropped";
  EXPECT_EQ(w->upgrade_applications, 0);
}

TEST_F(RunShopPoolTest, RaisingEveryHeldWeapon) {
  auto low = Give(12, 3);
  auto top_kind1 = Give(2, 4);
  auto top_kind3 = Give(21, 4);
  RunShop::LevelUpAllOwnedItems();
  EXPECT_EQ(low->level, 4);
  // At the top level only kind 1 gains upgrade_applications; the kind-3 weapon is left as it was.
  EXPECT_EQ(top_kind1->upgrade_applications, 1) << "a kind-1 weapon at the top is refreshed";
  EXPECT_EQ(top_kind3->level, 4);
  EXPECT_EQ(top_kind3->upgrade_applications, 0);
}

TEST_F(RunShopPoolTest, RerandomisingKeepsKindsAndLevels) {
  Give(3, 2);
  Give(17, 4);
  Give(24, 1);
  // The weapons are replaced even when the player has no gold.
  player->gold = 0;
  shop->RandomizeOwnedWeapons();
  ASSERT_EQ(player->CountWeaponsHeld(), 3);
  std::vector<std::pair<int, int>> kinds_and_levels;
  // Only kind and level are compared, since the new ids are random, and the pairs are sorted
  // because the new weapons may sit in other places.
  testing::ForEachWeapon(*player, [&](WeaponBase& w) { kinds_and_levels.emplace_back(RunShop::WeaponKindOf(w.type_id), w.level); });
  std::sort(kinds_and_levels.begin(), kinds_and_levels.end());
  EXPECT_EQ(kinds_and_levels, (std::vector<std::pair<int, int>>{{1, 2}, {2, 4}, {3, 1}}));
  // The search narrows the weapon pool for each weapon, so the top has to be back at 78 for the
  // next roll.
  EXPECT_EQ(shop->weaponPoolTop, 78);
}

TEST_F(RunShopPoolTest, RerandomisingWithNothingOfTheKindLeftSkipsTheWeapon) {
  Give(24, 1);
  // Modifier 77 leaves no kind-3 weapon to choose, so weapon 24 is taken away and nothing replaces
  // it.
  ActivateModifier(77);
  shop->RandomizeOwnedWeapons();
  EXPECT_EQ(player->CountWeaponsHeld(), 0) << "an empty pool gives no weapon rather than weapon 0";
  // Id 0 is a real weapon, so an empty result that was read as 0 would show up here as a copy of
  // it.
  EXPECT_EQ(player->weapon_copies[0], 0);
}

}  // namespace
}  // namespace game
