// Re-rolls for gold and for the character's currency in each shop kind, free re-rolls, and the
// price refresh with its trend marks.
#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "tests/src/run_ui/run_shop_fixture.h"

namespace game {
namespace {

// Opens a shop with a fixed seed and presses its re-roll controls, then compares offers, gold,
// currency and counters with their state before. SetUp fills the item pool, sets level 1, seeds
// the generator, opens the visit and passes the cover, in that order, because offers are rolled
// while the shop opens. The tests then change only what their case needs, such as locks, free
// re-rolls or the shop kind, and reopen the shop where a change matters at opening.
class RunShopRerollTest : public testing::RunShopTest {
 protected:
  void SetUp() override {
    RunShopTest::SetUp();
    DefineStandardWeapons();
    // Thirty items spread over rarities 0 to 3 leave plenty to draw from when displayed items are
    // barred. Item id costs 10 + id, so item 5 costs 15.
    for (int id = 1; id <= 30; ++id) AddItem(id, id % 4, 10 + id, 3);
    player->level = 1;
    engine::Random::InitState(3);
    shop->OpenShop(false, false, false, 0, false, false);
    PassCover();
  }
  // Compares what is offered and leaves out price, level and the sold mark, so a slot with a new
  // price still counts as the same offer.
  bool SameOffer(const OfferSlot& a, const OfferSlot& b) const {
    return a.kind == b.kind && a.weaponId == b.weaponId && a.runItemId == b.runItemId;
  }
};

TEST_F(RunShopRerollTest, AGoldRerollRollsTheUnlockedSlotsAgainAndRaisesThePrice) {
  shop->lockCharges = 1;
  shop->LockOffer(1, true);
  // A copy, not a reference: the re-roll overwrites offerSlots in place, and the comparison needs
  // the old offers.
  const auto before = shop->offerSlots;
  EXPECT_EQ(shop->GetRerollPrice(), 2);
  shop->RerollWithGold();
  EXPECT_EQ(player->gold, 998);
  EXPECT_EQ(shop->rerollCount, 1);
  EXPECT_EQ(shop->rerollsTotal, 1);
  EXPECT_EQ(shop->rerollPriceText->text(), "3") << "the next price";
  EXPECT_TRUE(SameOffer(shop->offerSlots[1], before[1])) << "the locked slot keeps its offer";
  for (int i : {0, 2, 3}) {
    const OfferSlot& now = shop->offerSlots[static_cast<size_t>(i)];
    // What was just on display cannot come again in this re-roll.
    for (const OfferSlot& old : before) {
      // The locked slot is left out by address, which works because the loop walks before by
      // reference. Ids are then compared only between slots of the same kind.
      if (&old == &before[1]) continue;
      if (old.kind == 1 && now.kind == 1) {
        EXPECT_NE(now.runItemId, old.runItemId);
      }
      if (old.kind == 2 && now.kind == 2) {
        EXPECT_NE(now.weaponId, old.weaponId);
      }
    }
  }
}

TEST_F(RunShopRerollTest, ALockPaidBeforeARerollIsOfThisVisitUntilTheNextOne) {
  shop->lockCharges = 1;
  shop->ToggleOfferLock(1);
  ASSERT_TRUE(shop->IsLocked(1));
  shop->RerollWithGold();
  // The lock was paid for in this visit, so toggling it again releases it and returns the charge.
  // Had the re-roll counted as a new visit, the lock would have stayed.
  shop->ToggleOfferLock(1);
  EXPECT_FALSE(shop->IsLocked(1)) << "the re-roll is the same visit";
  EXPECT_EQ(shop->lockCharges, 1) << "refunded";
  // Spends the refunded charge on a fresh lock, which the close and reopen below turn into one of
  // an earlier visit.
  shop->ToggleOfferLock(1);
  shop->CloseShop();
  shop->OpenShop(false, false, false, 0, false, false);
  PassCover();
  shop->ToggleOfferLock(1);
  EXPECT_TRUE(shop->IsLocked(1)) << "a lock of an earlier visit stays";
  EXPECT_EQ(shop->lockCharges, 0);
}

TEST_F(RunShopRerollTest, FreeRerollsCostNothingAndKeepThePriceStep) {
  shop->freeRerolls = 2;
  EXPECT_EQ(shop->GetRerollPrice(), 0);
  shop->RerollWithGold();
  shop->RerollWithGold();
  EXPECT_EQ(player->gold, 1000);
  // Free re-rolls leave rerollCount alone, and with it the price, which is back at 2 and not 4.
  // rerollsTotal counts them all the same.
  EXPECT_EQ(shop->rerollCount, 0);
  EXPECT_EQ(shop->freeRerolls, 0);
  EXPECT_EQ(shop->GetRerollPrice(), 2);
  EXPECT_EQ(shop->rerollsTotal, 2);
}

TEST_F(RunShopRerollTest, AnUnaffordableRerollChangesNothing) {
  // One gold short of the level 1 price of 2.
  player->gold = 1;
  const auto before = shop->offerSlots;
  shop->RerollWithGold();
  EXPECT_EQ(Refusals(), 1);
  EXPECT_EQ(player->gold, 1);
  EXPECT_EQ(shop->rerollCount, 0);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameOffer(shop->offerSlots[static_cast<size_t>(i)], before[static_cast<size_t>(i)]));
}

TEST_F(RunShopRerollTest, CurrencyRerollsCostZeroOneOneTwo) {
  SetCurrency(10);
  // The costs of 0, 1, 1, 2 fit (rerollCount + 1) / 2 in whole numbers: the fourth press sees a
  // count of 3 and pays 2.
  const int expected[] = {10, 9, 8, 6};
  for (int n = 0; n < 4; ++n) {
    shop->RerollWithCharacterCurrency();
    EXPECT_EQ(Currency(), expected[n]) << "after re-roll " << n + 1;
  }
  EXPECT_EQ(shop->rerollCount, 4);
  SetCurrency(1);
  shop->RerollWithCharacterCurrency();
  EXPECT_EQ(Refusals(), 1) << "the fifth costs 2";
}

TEST_F(RunShopRerollTest, TheFreeChoiceShopRerollsOncePerPress) {
  shop->shopKind = 1;
  SetCurrency(10);
  PassCover();
  // The visit opened in SetUp was rolled as another kind, so the shop is closed and opened again
  // under kind 1. The cover must be passed first, since closing is ignored while it is up.
  shop->CloseShop();
  shop->OpenShop(false, false, false, 0, false, false);
  PassCover();
  const int rolls = shop->visitRolls;
  // In this kind the gold button goes through the currency re-roll, so one press must not run both
  // paths and roll or count twice.
  shop->RerollWithGold();
  EXPECT_EQ(shop->visitRolls, rolls + 1) << "one roll";
  EXPECT_EQ(shop->rerollCount, 1) << "one charge";
  EXPECT_EQ(player->gold, 1000) << "no gold re-roll";
  EXPECT_EQ(Currency(), 10) << "the first currency re-roll is free";
}

TEST_F(RunShopRerollTest, ARerollKeepsAChainedVisitChained) {
  shop->chainedOpen = true;
  shop->RerollWithGold();
  EXPECT_TRUE(shop->chainedOpen);
}

TEST_F(RunShopRerollTest, PricesAreDerivedAgainWithTheirTrendMark) {
  // The offer uses item 5 at its own price of 15, so the refresh starts from the same number.
  // Upgrade levels are zeroed to keep the discount out of it.
  OfferItem(0, 5, 15);
  GameState::meta_upgrade_levels.assign(30, 0);
  RunModifiers::AddModifier(ModifierRecord(40, 0.0f, 50.0f));
  shop->RefreshPrices();
  // 15 x 1.5 = 22.5, truncated to 22.
  EXPECT_EQ(shop->offerSlots[0].price, 22) << "15 raised by the price stat";
  const auto& view = shop->offerViews[0];
  EXPECT_TRUE(view->price_arrow->game_object()->active_self());
  EXPECT_EQ(view->price_arrow->color(), (engine::Color{1, 0, 0, 1})) << "dearer than the reference";
  EXPECT_EQ(view->price_arrow->transform()->local_scale().y, 1.0f);
  // The percentages of one stat add up: 50 - 100 = -50, so 15 becomes 7.5 and truncates to 7. The
  // arrow is flipped by a negative vertical scale.
  RunModifiers::AddModifier(ModifierRecord(40, 0.0f, -100.0f));
  shop->RefreshPrices();
  EXPECT_EQ(shop->offerSlots[0].price, 7);
  EXPECT_EQ(view->price_arrow->color(), (engine::Color{0, 1, 0, 1})) << "cheaper";
  EXPECT_EQ(view->price_arrow->transform()->local_scale().y, -1.0f);
  EXPECT_EQ(view->price_text->text(), "7");
}

}  // namespace
}  // namespace game
