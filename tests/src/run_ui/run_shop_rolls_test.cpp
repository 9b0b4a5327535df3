// Opening the shop and rolling its offers against a seeded generator: the layout by aspect, a new
// visit's counters, the offers of each shop kind, locked slots, levels and the luck rule, the
// automated purchase.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/app/screen.h"
#include "engine/math/random.h"
#include "tests/src/run_ui/run_shop_fixture.h"

namespace game {
namespace {

// Opens the shop under fixed seeds and checks what the roll put into the four offer slots, along
// with the visit counters and the layout chosen for the screen. The fixture defines weapons and
// items but leaves the shop closed, so a test can set the shop kind, exclusions, stats or
// modifiers before opening. The usual path is seed, Open, inspect the slots, Close, often repeated
// over many seeds to cover random outcomes. Shop, player and item pool live on through such a
// loop, so counters and locks carry from one visit to the next.
class RunShopRollTest : public testing::RunShopTest {
 protected:
  void SetUp() override {
    RunShopTest::SetUp();
    DefineStandardWeapons();
    for (int id = 1; id <= 30; ++id) AddItem(id, id % 4, 10 + id, 3);
    player->level = 5;
  }
  void Open() { shop->OpenShop(false, false, false, 0, false, false); }
  // Passes the cover before closing, because CloseShop is ignored while it is up and the next Open
  // would then not start from a closed shop.
  void Close() {
    PassCover();
    shop->CloseShop();
  }
  // Kind 1 is a run item and kind 2 a weapon. Tests count kinds where the position of an offer is
  // not fixed.
  int CountKind(int kind) const {
    return static_cast<int>(std::count_if(shop->offerSlots.begin(), shop->offerSlots.end(), [&](const OfferSlot& s) { return s.kind == kind; }));
  }
};

TEST_F(RunShopRollTest, ANewVisitRollsEveryStandardSlot) {
  // A held kind-1 weapon whose trait every kind-1 weapon shares: the fourth slot always has a
  // weapon to offer.
  for (int id = 0; id < 10; ++id) Define(id, {0, 1}, 1, {1});
  // The weapon must be held before the first Open, since what the player holds influences the roll
  // of the fourth slot.
  Give(0, 0);
  for (int seed = 1; seed <= 20; ++seed) {
    // Seeding inside the loop ties a visit's offers to its own seed, so a failure can be repeated
    // without the visits before it.
    engine::Random::InitState(seed);
    Open();
    EXPECT_GE(CountKind(1), 1) << "the third slot rolled is always a run item";
    EXPECT_GE(CountKind(2), 2) << "the second and fourth are weapons";
    for (const OfferSlot& s : shop->offerSlots) {
      EXPECT_TRUE(s.filled);
      EXPECT_FALSE(s.sold);
      if (s.kind == 2) {
        EXPECT_LT(s.weaponId, 30);
        EXPECT_NE(s.weaponId, 25);
        EXPECT_GE(s.level, 1);
        EXPECT_LE(s.level, 5);
        // The standard shop prices a weapon by its level row, 10 gold per level here: an offer of
        // level 3 has a base price of 30.
        EXPECT_EQ(s.basePrice, 10 * s.level) << "the level row's price";
        EXPECT_EQ(s.runItemId, 0);
      } else {
        EXPECT_GE(s.runItemId, 1);
        // The unused id of a slot must be reset: runItemId to 0 for a weapon, weaponId to
        // kNoWeapon for an item. Leftovers from an earlier roll would make a slot look like both.
        EXPECT_EQ(s.weaponId, RunShop::kNoWeapon);
      }
    }
    const auto& items = shop->offeredItems;
    // The list covers the current visit only. If it were not restarted at opening, it would
    // outgrow the number of item slots by the second seed.
    EXPECT_EQ(static_cast<int>(items.size()), CountKind(1));
    EXPECT_EQ(std::adjacent_find(items.begin(), items.end()), items.end()) << "an item is offered once per visit";
    Close();
  }
  EXPECT_EQ(shop->visitCount, 20);
  // Closing sets the roll count back to 0, while visitCount keeps growing over the 20 visits.
  EXPECT_EQ(shop->visitRolls, 0);
}

// The default content's shop is of kind 3: the third slot is a run item, the second and fourth
// are weapons, and a weapon offered in two of the first slots is not offered a third time.
TEST_F(RunShopRollTest, TheContentShopKindNeverOffersAWeaponThreeTimes) {
  // Weapon 5 is left as the only one of the thirty that is not excluded, so weapon slots are
  // pushed towards repeating it and the limit of two is put to use.
  shop->shopKind = 3;
  for (int id = 0; id < 30; ++id)
    if (id != 5) shop->exclusions.push_back(ExclusionEntry{id, 0});
  int twice = 0;
  for (int seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    Open();
    // This kind keeps its slots in fixed positions, so they can be checked by index.
    EXPECT_EQ(shop->offerSlots[2].kind, 1);
    EXPECT_EQ(shop->offerSlots[1].kind, 2);
    EXPECT_EQ(shop->offerSlots[1].weaponId, 5);
    const int fives = static_cast<int>(std::count_if(shop->offerSlots.begin(), shop->offerSlots.end(),
                                                     [](const OfferSlot& s) { return s.kind == 2 && s.weaponId == 5; }));
    EXPECT_LE(fives, 2);
    // Counts the visits that reach the limit; without one, the check for at most two would say
    // nothing about a third offer being held back.
    twice += fives == 2 ? 1 : 0;
    Close();
  }
  EXPECT_GT(twice, 0) << "some rolls offer the weapon in two slots";
}

TEST_F(RunShopRollTest, TheSameSeedRollsTheSameOffers) {
  // Saved before the first Open, because this global influences the roll and outlives the shop; it
  // is put back before the second Open so both start alike.
  const int top_rarity_runs = GameState::runs_since_top_rarity;
  engine::Random::InitState(11);
  Open();
  const auto first = shop->offerSlots;
  Close();
  // A fresh shop and item pool from the same seed: what a visit remembers plays no part.
  shop = MakeShop();
  // The player must point to the new shop too, or it would go on using the old one.
  player->shop = shop;
  shop->InitOwnedArrays();
  player->item_pool = std::make_shared<ItemPool>();
  GameState::runs_since_top_rarity = top_rarity_runs;
  // Seeded after the new shop and pool are built, so random numbers drawn while building them
  // cannot shift the second roll.
  engine::Random::InitState(11);
  Open();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(shop->offerSlots[static_cast<size_t>(i)].weaponId, first[static_cast<size_t>(i)].weaponId);
    EXPECT_EQ(shop->offerSlots[static_cast<size_t>(i)].runItemId, first[static_cast<size_t>(i)].runItemId);
    EXPECT_EQ(shop->offerSlots[static_cast<size_t>(i)].level, first[static_cast<size_t>(i)].level);
  }
}

TEST_F(RunShopRollTest, AVisitSetsItsLimitsAndTheOpeningCover) {
  // Stat 49 sets the purchases allowed in a visit and stat 52 the free re-rolls, so both must be
  // in place before the shop opens.
  AddStat(49, 2.0f);
  AddStat(52, 3.0f);
  shop->openingDelay = 0.5f;
  Open();
  EXPECT_EQ(shop->purchaseLimit, 2);
  EXPECT_EQ(shop->purchasesLeft, 2);
  EXPECT_EQ(shop->freeRerolls, 3);
  EXPECT_EQ(shop->GetRerollPrice(), 0);
  EXPECT_TRUE(shop->openingDelayActive);
  EXPECT_TRUE(shop->openingCover->active_self());
  EXPECT_EQ(shop->gcCountdown, 2);
  // Purchases and closing wait for the cover.
  OfferItem(0, 1, 11);
  shop->Buy(0);
  // The player could pay the 11 gold, so the slot stays unsold because of the cover alone.
  EXPECT_FALSE(shop->offerSlots[0].sold);
  shop->CloseShop();
  // A close that went through would have set visitRolls to 0; a value of 1 shows that the visit is
  // still open.
  EXPECT_EQ(shop->visitRolls, 1) << "closing is ignored while the cover is up";
}

TEST_F(RunShopRollTest, LockedSlotsKeepTheirOffersAcrossVisits) {
  engine::Random::InitState(5);
  Open();
  shop->lockCharges = 1;
  // A copy taken before the later visits, because the slot itself is rewritten or kept by each
  // Open.
  const OfferSlot kept = shop->offerSlots[2];
  shop->LockOffer(2, true);
  Close();
  // A single lock has to last through six visits with different seeds, not just the next one. The
  // price is compared as well as the offer.
  for (int seed = 6; seed < 12; ++seed) {
    engine::Random::InitState(seed);
    Open();
    EXPECT_EQ(shop->offerSlots[2].weaponId, kept.weaponId);
    EXPECT_EQ(shop->offerSlots[2].runItemId, kept.runItemId);
    EXPECT_EQ(shop->offerSlots[2].price, kept.price);
    Close();
  }
}

TEST_F(RunShopRollTest, AllSlotsLockedRollsNothingYetCountsTheRoll) {
  Open();
  shop->lockCharges = 4;
  for (int i = 0; i < 4; ++i) shop->LockOffer(i, true);
  const auto before = shop->offerSlots;
  // The first argument set to true rolls again inside the open visit, so visitRolls goes from 1 to
  // 2 even though no slot could change.
  shop->OpenShop(true, false, false, 0, false, false);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shop->offerSlots[static_cast<size_t>(i)].weaponId, before[static_cast<size_t>(i)].weaponId);
  EXPECT_EQ(shop->visitRolls, 2);
}

TEST_F(RunShopRollTest, TopRarityMakesEveryRolledSlotARunItem) {
  for (int kind : {0, 1}) {
    shop->shopKind = kind;
    // The fifth argument asks for top rarity. It overrides the usual mix of items and weapons, and
    // it has to do so in the free-choice shop as well as in the standard one.
    shop->OpenShop(false, false, false, 0, true, false);
    EXPECT_EQ(CountKind(1), 4) << "shop kind " << kind;
    Close();
  }
}

TEST_F(RunShopRollTest, WeaponTwentyTwoComesOnlyAtTheTopLevelOutsideVariantB) {
  for (int id = 0; id < 30; ++id)
    if (id != 22) shop->exclusions.push_back(ExclusionEntry{id, 0});
  ActivateModifier(56);  // every slot a weapon slot
  for (int seed = 1; seed <= 30; ++seed) {
    engine::Random::InitState(seed);
    Open();
    for (const OfferSlot& s : shop->offerSlots) {
      if (s.kind == 2) {
        EXPECT_EQ(s.weaponId, 22);
        // The player is only at level 5, yet the weapon may not appear at a lower offer level; 5
        // is the highest an offer can have.
        EXPECT_EQ(s.level, 5);
      }
    }
    Close();
  }
}

TEST_F(RunShopRollTest, LuckRaisesLevelsUpToItsBound) {
  // Turns the slots into weapon slots, so one visit gives several levels to check. Player level 0
  // keeps the unraised levels low, which makes the raise by luck visible.
  ActivateModifier(56);
  player->level = 0;
  // Variant B: luck 100 x 0.01 = 1 raises every offer below 4 to the bound.
  SetVariantB(true);
  SetCurrency(0);
  GameState::stats.arena.character_rows[0].weapon_states.assign(79, WeaponStateValue::Available);
  AddStat(39, 200.0f);
  Open();
  for (const OfferSlot& s : shop->offerSlots) {
    // Weapon 22 is left out because its level follows a rule of its own.
    if (s.kind == 2 && s.weaponId != 22) {
      EXPECT_GE(s.level, 4);
    }
  }
  Close();
  // Luck is unchanged, so offers that reached at least 4 a moment ago must now stop at 3: the
  // character's limit wins over the luck rule.
  CharacterStats::active.shop_rarity_switch = true;
  Open();
  for (const OfferSlot& s : shop->offerSlots)
    if (s.kind == 2) {
      EXPECT_LE(s.level, 3) << "the restricted character stops at level 3";
    }
}

TEST_F(RunShopRollTest, TheFreeChoiceShopFallsBackToARunItemWithoutWeapons) {
  // Every kind-1 weapon waits for an achievement: none can be new, while the upgrade pool still
  // lists them, though nothing held can be raised.
  for (int id = 0; id < RunShop::kNoWeapon; ++id) {
    if (RunShop::WeaponKindOf(id) != 1) continue;
    // A copy of the record is changed, then the stored one is removed and the copy added under the
    // same id, so the other fields of the class stay as they were.
    WeaponClassRecord record = classes->Get(WeaponId{id});
    record.achievement_id = 3;
    classes->map.Remove(WeaponId{id});
    classes->map.Add(WeaponId{id}, record);
  }
  shop->shopKind = 1;
  player->level = 1;
  for (int seed = 1; seed <= 10; ++seed) {
    engine::Random::InitState(seed);
    Open();
    // With nothing new to offer and nothing held to raise, the weapon slots have to turn into run
    // items. Ten seeds are tried because the choice is random.
    EXPECT_EQ(CountKind(1), 4) << "an empty pool offers no weapon, not the pool's first entry";
    Close();
  }
}

TEST_F(RunShopRollTest, TheFreeChoiceShopOffersUpgradesOfHeldWeapons) {
  shop->shopKind = 1;
  player->level = 1;
  // One place in each of the two groups, both taken by the weapons given below, so a new weapon
  // has no room and a weapon offer has to be an upgrade.
  player->group_capacity[0] = player->group_capacity[1] = 1;
  // Run again after the capacities change and before weapons are given, so the shop's arrays match
  // the new group sizes.
  shop->InitOwnedArrays();
  auto a = Give(2, 1);
  auto b = Give(5, 2);
  Open();
  int upgrades = 0;
  for (const OfferSlot& s : shop->offerSlots) {
    if (s.kind != 2) continue;
    ASSERT_TRUE(s.isUpgrade);
    EXPECT_TRUE(s.ownedWeapon == a || s.ownedWeapon == b);
    // The weapon held at level index 1 is offered at level 2, since offers count from 1; each luck
    // bump adds one more.
    EXPECT_EQ(s.level, s.ownedWeapon->level + 1 + s.luckBumps);
    EXPECT_EQ(s.price, 0);
    ++upgrades;
  }
  EXPECT_GE(upgrades, 1);
  EXPECT_LE(upgrades, 2) << "each held copy is offered once";
}

TEST_F(RunShopRollTest, ANewWeaponOfferRolledWhereAnUpgradeStoodLevelsNoHeldWeapon) {
  SetVariantB(true);
  SetCurrency(1000);
  shop->shopKind = 1;
  player->level = 1;
  // Two held weapons give the fourth roll something to upgrade, and both are watched, as the offer
  // may refer to either.
  auto a = Give(2, 1);
  auto b = Give(5, 2);
  int bought = 0;
  // Whether a seed yields the needed arrangement is a matter of chance, so up to 40 are tried and
  // the loop ends at the first that does.
  for (int seed = 1; seed <= 40 && bought == 0; ++seed) {
    engine::Random::InitState(seed);
    Open();
    PassCover();
    // The upgrade offer of the fourth roll, shuffled into one of the first three slots; the other
    // slots are locked, so the re-roll rolls that slot alone, as a new-weapon offer, in place.
    int upgrade = -1;
    for (int i = 0; i < 3; ++i)
      if (shop->offerSlots[static_cast<size_t>(i)].kind == 2 && shop->offerSlots[static_cast<size_t>(i)].isUpgrade) upgrade = i;
    if (upgrade < 0) {
      // The visit has to end before the next seed, or Open would work on a shop that is still
      // open.
      Close();
      continue;
    }
    for (int i = 0; i < 4; ++i)
      if (i != upgrade) shop->ToggleOfferLock(i);
    shop->RerollWithCharacterCurrency();
    PassCover();
    const OfferSlot& s = shop->offerSlots[static_cast<size_t>(upgrade)];
    ASSERT_EQ(s.kind, 2) << "seed " << seed;
    // The slot held an upgrade a moment ago. The re-roll must clear that mark along with the link
    // to the held weapon, or the purchase below would raise that weapon.
    ASSERT_FALSE(s.isUpgrade) << "seed " << seed;
    // The level-scaled limits leave no free place for it.
    player->group0_limit = player->group_count[0];
    player->group1_limit = player->group_count[1];
    // Read right before the purchase, so that only the purchase can make a difference. With no
    // free place, nothing but a wrongly raised copy could change these levels.
    const int level_a = a->level;
    const int level_b = b->level;
    shop->Buy(upgrade);
    EXPECT_EQ(a->level, level_a) << "seed " << seed;
    EXPECT_EQ(b->level, level_b) << "seed " << seed;
    ++bought;
  }
  // Guards against a run in which no seed gave the arrangement and the checks inside the loop were
  // never reached.
  EXPECT_EQ(bought, 1) << "some seed shuffles the upgrade offer into a slot the re-roll gives a new weapon";
}

TEST_F(RunShopRollTest, TheAutomatedPurchaseBuysUnseen) {
  // The modifier has to be active before opening, because the purchase happens inside OpenShop.
  ActivateModifier(26);
  shop->OpenShop(false, false, false, 0, false, false);
  EXPECT_TRUE(shop->modAutoBuy);
  EXPECT_EQ(std::count_if(shop->offerSlots.begin(), shop->offerSlots.end(), [](const OfferSlot& s) { return s.sold; }), 1);
  EXPECT_LT(player->gold, 1000);
  EXPECT_FALSE(shop->openingDelayActive) << "nothing was shown";
  // The automated purchase does not count as a visit, although offers were rolled and gold was
  // spent.
  EXPECT_EQ(shop->visitCount, 0);
}

// One screen size and the layout expected for it. The two flags are separate: fixed asks for a
// centred 1920 x 1080 panel instead of a stretched one, narrow for the narrow arrangement.
struct LayoutCase {
  int width;
  int height;
  bool fixed;
  bool narrow;
};

class RunShopLayoutTest : public RunShopRollTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RunShopLayoutTest, TheAspectChoosesTheLayout) {
  const LayoutCase c = GetParam();
  shop->rootRect = MakeWith<engine::RectTransform>("root");
  engine::Screen::SetResolution(c.width, c.height, true);
  // One frame runs after the resolution is set and before the shop opens, since the layout is
  // chosen from the screen size at opening.
  Step();
  Open();
  EXPECT_EQ(shop->narrowLayout, c.narrow);
  if (c.fixed) {
    // A fixed panel has its size set and both anchors in the middle; a stretched one spans the
    // anchors from corner to corner and takes its size from the parent.
    EXPECT_EQ(shop->rootRect->size_delta(), (engine::Vector2{1920, 1080}));
    EXPECT_EQ(shop->rootRect->anchor_min(), (engine::Vector2{0.5f, 0.5f}));
  } else {
    EXPECT_EQ(shop->rootRect->anchor_min(), (engine::Vector2{0, 0}));
    EXPECT_EQ(shop->rootRect->anchor_max(), (engine::Vector2{1, 1}));
  }
}

// The ratios are about 1.78, 2.37, 1.6 and 1.25. Only the widest gets the fixed panel. The narrow
// layout belongs to 1.6 and not to everything below 1.78, as 1.25 goes without it.
INSTANTIATE_TEST_SUITE_P(Table, RunShopLayoutTest,
                         ::testing::Values(LayoutCase{1920, 1080, false, false}, LayoutCase{2560, 1080, true, false},
                                           LayoutCase{1680, 1050, false, true}, LayoutCase{1280, 1024, false, false}));

}  // namespace
}  // namespace game
