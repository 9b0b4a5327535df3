// Offer locks and banishes with their charges (variant A) and rising currency prices (variant B),
// the undo of a banish, and locks kept across visits.
#include <gtest/gtest.h>

#include "tests/src/run_ui/run_shop_fixture.h"

namespace game {
namespace {

// Base of the lock and banish tests. Each starts with four run-item offers, slot n holding item n
// + 1, and without opening the shop, so a later visit is played by raising visitCount by hand.
class RunShopLockTest : public testing::RunShopTest {
 protected:
  void SetUp() override {
    RunShopTest::SetUp();
    for (int id = 1; id <= 12; ++id) AddItem(id, 0, 10, 3);
    shop->InitOfferFlags();  // the lock arrays of the run, as the first opening makes them
    for (int slot = 0; slot < 4; ++slot) OfferItem(slot, slot + 1, 10);
  }
  // Looks the slot's item up in the exclusion list instead of reading a mark on the card. It
  // passes kNoWeapon, so it is meant for slots that hold run items.
  bool Banished(int slot) const { return shop->IsItemExcluded(RunShop::kNoWeapon, shop->offerSlots[static_cast<size_t>(slot)].runItemId); }
};

TEST_F(RunShopLockTest, VariantBBanishesCostZeroOneOneTwo) {
  SetVariantB(true);
  SetCurrency(10);
  // Currency left after each banish with prices 0, 1, 1 and 2: 10 - 0 = 10, then 9, then 8, then
  // 6.
  const int expected[] = {10, 9, 8, 6};
  for (int slot = 0; slot < 4; ++slot) {
    shop->Banish(slot);
    EXPECT_TRUE(Banished(slot));
    EXPECT_EQ(Currency(), expected[slot]) << "after banish " << slot + 1;
  }
  // Undoing the last banish refunds exactly what it cost.
  shop->ToggleBanish(3);
  EXPECT_FALSE(Banished(3));
  EXPECT_EQ(Currency(), 8);
  // The step starts at 1 and goes up with each banish, to 5 after four. The undo takes it back to
  // 4, so the next banish costs 2 once more.
  EXPECT_EQ(shop->banishPriceStep, 4);
}

TEST_F(RunShopLockTest, VariantABanishesSpendChargesAndARefusedBanishKeepsTheLock) {
  // One charge only: the banish of slot 1 uses it up, and the one of slot 0 then has to be
  // refused.
  shop->banishCharges = 1;
  shop->lockCharges = 1;
  shop->LockOffer(0, true);
  ASSERT_TRUE(shop->IsLocked(0));
  ++shop->visitCount;  // a later visit: the lock is from an earlier one
  shop->Banish(1);
  EXPECT_TRUE(Banished(1));
  EXPECT_EQ(shop->banishCharges, 0);
  EXPECT_TRUE(shop->offerViews[1]->banish_mark->active_self());
  // No charge left: the price test comes first, so the earlier lock stays.
  shop->Banish(0);
  EXPECT_FALSE(Banished(0));
  EXPECT_TRUE(shop->IsLocked(0));
  // The refused banish must leave no trace: a released flag here would let a later undo restore a
  // lock that was never given up.
  EXPECT_FALSE(shop->lockReleased[0]);
  EXPECT_EQ(Refusals(), 0) << "refused silently";
}

TEST_F(RunShopLockTest, BanishingALockOfThisVisitRefundsIt) {
  shop->banishCharges = 1;
  shop->lockCharges = 1;
  shop->LockOffer(2, true);
  // The lock spent the only charge. The 1 expected after the banish is therefore the refund, which
  // is given because visitCount has not moved since the lock.
  EXPECT_EQ(shop->lockCharges, 0);
  shop->Banish(2);
  EXPECT_FALSE(shop->IsLocked(2));
  EXPECT_EQ(shop->lockCharges, 1) << "the lock of this visit is refunded";
  EXPECT_TRUE(Banished(2));
}

TEST_F(RunShopLockTest, UndoingABanishRestoresTheLockItReleased) {
  shop->banishCharges = 2;
  shop->lockCharges = 1;
  shop->LockOffer(0, true);
  // Kept to show that the restored lock gets its old visit number back. With the current number it
  // would count as a lock of this visit and could be taken back for a refund.
  const int locked_in = shop->visitCount;
  ++shop->visitCount;
  shop->Banish(0);
  EXPECT_FALSE(shop->IsLocked(0));
  EXPECT_TRUE(shop->lockReleased[0]);
  EXPECT_EQ(shop->lockCharges, 0) << "an earlier lock is released without refund";
  shop->ToggleBanish(0);
  EXPECT_FALSE(Banished(0));
  EXPECT_TRUE(shop->IsLocked(0)) << "the released lock comes back for free";
  EXPECT_EQ(shop->lockCharges, 0);
  EXPECT_EQ(shop->lockVisit[0], locked_in);
  // One of the two charges was spent on the banish and returned by the undo.
  EXPECT_EQ(shop->banishCharges, 2);
}

TEST_F(RunShopLockTest, VariantBLocksRiseAndARefundTakesTheLastStepBack) {
  SetVariantB(true);
  SetCurrency(5);
  shop->ToggleOfferLock(0);
  shop->ToggleOfferLock(1);
  shop->ToggleOfferLock(2);
  EXPECT_EQ(Currency(), 3) << "0, 1, 1";
  // Taking back the third lock returns the 1 it cost and lowers the price step too, so the
  // currency goes from 3 to 4 and the lock on slot 3 costs 1, not more.
  shop->ToggleOfferLock(2);
  EXPECT_FALSE(shop->IsLocked(2));
  EXPECT_EQ(Currency(), 4);
  shop->ToggleOfferLock(3);
  EXPECT_EQ(Currency(), 3) << "the next lock costs 1 again";
  EXPECT_TRUE(shop->offerViews[3]->lock_mark->active_self());
}

// A roll can put one weapon into two slots; both cards then share one exclusion entry. Banishing
// one, locking the other (which undoes the shared banish) and toggling the first card again must
// never give back a banish that was not paid for.
TEST_F(RunShopLockTest, TwoCardsOfOneWeaponShareTheirBanishAndItsRefund) {
  for (bool variant_b : {false, true}) {
    SCOPED_TRACE(variant_b ? "variant B" : "variant A");
    SetVariantB(variant_b);
    SetCurrency(10);
    // A new shop for each pass, so that the exclusions, locks and price steps of variant A do not
    // reach variant B. It needs its own InitOfferFlags, because SetUp prepared only the first
    // shop.
    shop = MakeShop();
    player->shop = shop;
    shop->InitOfferFlags();
    shop->banishCharges = 1;
    shop->lockCharges = 1;
    // Both cards hold weapon 5, and its exclusion is looked up as weapon 5 with item 0, whichever
    // card was used.
    OfferWeapon(0, 5, 1, 10);
    OfferWeapon(1, 5, 1, 10);
    OfferItem(2, 3, 10);
    auto banish_marks = [&] {
      return std::pair{shop->offerViews[0]->banish_mark->active_self(), shop->offerViews[1]->banish_mark->active_self()};
    };
    // The limits equal what the test handed out: one banish charge in variant A, a currency of 10
    // and a first price step of 1 in variant B. Going past them would mean that a banish was
    // refunded twice.
    auto within_what_was_granted = [&] {
      if (variant_b) {
        EXPECT_GE(shop->banishPriceStep, 1) << "a price step never goes below its start";
        EXPECT_LE(Currency(), 10) << "banishing never pays the player";
      } else {
        EXPECT_LE(shop->banishCharges, 1) << "no free banish charge appears";
      }
    };
    shop->ToggleBanish(0);
    EXPECT_TRUE(shop->IsItemExcluded(5, 0));
    EXPECT_EQ(banish_marks(), std::pair(true, true)) << "both cards show the banish of their weapon";
    // In variant A the banish took the charge from 1 to 0. Locking the other card undoes the
    // shared banish, which brings it back to 1, and then spends the lock charge.
    shop->ToggleOfferLock(1);
    EXPECT_TRUE(shop->IsLocked(1));
    EXPECT_FALSE(shop->IsItemExcluded(5, 0));
    EXPECT_EQ(banish_marks(), std::pair(false, false)) << "the undone banish leaves both cards";
    within_what_was_granted();
    // The second card stays locked while the first is toggled again and again. After each toggle
    // the mark must agree with the exclusion list and the limits must hold.
    for (int i = 0; i < 3; ++i) {
      shop->ToggleBanish(0);
      EXPECT_EQ(banish_marks().first, shop->IsItemExcluded(5, 0));
      within_what_was_granted();
    }
  }
}

TEST_F(RunShopLockTest, WithoutChargesAVariantALockDoesNothing) {
  shop->lockCharges = 0;
  shop->ToggleOfferLock(0);
  EXPECT_FALSE(shop->IsLocked(0));
  EXPECT_FALSE(shop->offerViews[0]->lock_mark->active_self());
}

TEST_F(RunShopLockTest, LockingABanishedOfferUndoesTheBanishFirst) {
  shop->banishCharges = 1;
  shop->lockCharges = 1;
  shop->Banish(1);
  // Two steps in one call: the undo returns the banish charge, 0 to 1, and then the lock is paid
  // for, 1 to 0.
  shop->ToggleOfferLock(1);
  EXPECT_FALSE(Banished(1));
  EXPECT_FALSE(shop->offerViews[1]->banish_mark->active_self());
  EXPECT_EQ(shop->banishCharges, 1) << "refunded";
  EXPECT_TRUE(shop->IsLocked(1));
  EXPECT_EQ(shop->lockCharges, 0);
}

TEST_F(RunShopLockTest, ALockOfAnEarlierVisitIgnoresTheToggleAndABuyReleasesIt) {
  // Two charges, so that 1 is left after the lock. A wrong refund by the toggle or by the purchase
  // would show as 2.
  shop->lockCharges = 2;
  shop->LockOffer(0, true);
  ++shop->visitCount;
  shop->ToggleOfferLock(0);
  EXPECT_TRUE(shop->IsLocked(0)) << "only a lock of the current visit can be taken back";
  shop->Buy(0);
  EXPECT_FALSE(shop->IsLocked(0));
  EXPECT_EQ(shop->lockCharges, 1) << "buying a locked offer releases it without a refund";
}

TEST_F(RunShopLockTest, RunModifier64ReleasesALockedOfferOfItsItemsWithARefund) {
  shop->lockCharges = 1;
  // Slot 2 gets an item that modifier 64 acts on. The modifier is activated only after the lock,
  // so the refresh finds an offer that is already locked.
  OfferItem(2, shop->modifier64Items[0], 10);
  AddItem(shop->modifier64Items[0], 0, 10, 3);
  shop->LockOffer(2, true);
  ++shop->visitCount;
  ActivateModifier(64);
  shop->Refresh(true);
  EXPECT_FALSE(shop->IsLocked(2));
  // The charge comes back although visitCount has moved on. This differs from a banish or a
  // purchase, which release an earlier lock without a refund.
  EXPECT_EQ(shop->lockCharges, 1);
  EXPECT_TRUE(shop->offerViews[2]->unavailable_cover->active_self());
}

TEST_F(RunShopLockTest, TheItemPoolAsksForBanishedAndLockedItems) {
  // An entry is a pair of weapon and item. With kNoWeapon it excludes the item, and with item 0 it
  // excludes the weapon.
  shop->exclusions.push_back(ExclusionEntry{RunShop::kNoWeapon, 12});
  // Item 12 is enough for a match, although weapon 33 is not in the list.
  EXPECT_TRUE(shop->IsItemExcluded(33, 12));
  EXPECT_TRUE(shop->IsItemExcluded(RunShop::kNoWeapon, 12));
  // Item 0 means no item, so a query without a weapon and without an item matches nothing.
  EXPECT_FALSE(shop->IsItemExcluded(RunShop::kNoWeapon, 0));
  EXPECT_FALSE(shop->IsItemExcluded(RunShop::kNoWeapon, 11));
  shop->exclusions.push_back(ExclusionEntry{7, 0});
  EXPECT_TRUE(shop->IsItemExcluded(7, 0));
  shop->lockCharges = 1;
  // Item 3 already lies in slot 2, but an offer that is not locked does not count, so a roll may
  // pick the item again.
  EXPECT_FALSE(shop->IsItemOffered(3));
  shop->LockOffer(2, true);
  EXPECT_TRUE(shop->IsItemOffered(3)) << "a locked offer's item is not rolled into another slot";
  shop->modAutoBuy = true;
  // A shop that buys by itself ignores both lists, although the entry and the lock are still
  // there.
  EXPECT_FALSE(shop->IsItemExcluded(RunShop::kNoWeapon, 12));
  EXPECT_FALSE(shop->IsItemOffered(3));
}

}  // namespace
}  // namespace game
