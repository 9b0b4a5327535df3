// The shop's life cycle: run event 9 on its first frame, the close of a visit with its heal, close
// event, invulnerability and resume, the second roll of a visit, the queued openings, the counters
// each variant keeps, and the station.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "src/arena/level_points.h"
#include "src/core/run_effect.h"
#include "src/profile/achievement_registry.h"
#include "tests/src/run_ui/run_shop_fixture.h"

namespace game {
namespace {

// Counts the run events it is registered for.
class CountingEffect : public RunEffect {
 public:
  // Goes up by one for each Trigger call, so a test can tell that an event fired exactly once from
  // an event that fired again.
  int triggered = 0;
  void Trigger() override { ++triggered; }
};

// Base of the life cycle tests. They drive the shop through the player, as a run does: Listen
// registers a counter for an event, Open brings up a visit that can be closed, and CloseShop is
// then checked by its effects on the player, the panel and the time scale.
class RunShopLifecycleTest : public testing::RunShopTest {
 protected:
  void SetUp() override {
    RunShopTest::SetUp();
    DefineStandardWeapons();
    // The second argument runs through 1, 2, 3, 0, so each of its four values has at least seven
    // items to roll from.
    for (int id = 1; id <= 30; ++id) AddItem(id, id % 4, 10, 3);
    // The heal tests add 10 to this, so a health of 60 means one heal and 50 means none.
    player->health = 50.0f;
  }
  // Opens a plain visit through the player, since the pause belongs to the player and not to the
  // shop, then gets past the cover so that the test can act on the offers.
  void Open() {
    player->OpenShop(false, false, false, 0, false, false);
    PassCover();
  }
  // The returned pointer is borrowed. The fixture owns the effect, so both the registration and
  // the test can use it until the test ends. Call this before the step whose event is to be
  // counted.
  CountingEffect* Listen(RunEvent event) {
    auto* effect = new CountingEffect();
    effect->event_id = static_cast<int>(event);
    owned_effects.emplace_back(effect);
    RunModifiers::RegisterOwner(effect);
    return effect;
  }
  // Keeps the registered effects alive, as callers of Listen get only a raw pointer.
  std::vector<std::unique_ptr<CountingEffect>> owned_effects;
};

TEST_F(RunShopLifecycleTest, RunEventNineFiresOnceOnTheFirstFrame) {
  // Must be registered before Open, because the event fires on the first frame of the opening.
  CountingEffect* shown = Listen(RunEvent::ShopShown);
  Open();
  EXPECT_EQ(shown->triggered, 1);
  shop->CloseShop();
  Open();
  // Gives the second opening one more frame in which a repeated event would show up in the count.
  shop->Update();
  EXPECT_EQ(shown->triggered, 1) << "once per shop, not per opening";
}

TEST_F(RunShopLifecycleTest, ClosingHealsGrantsInvulnerabilityAndResumes) {
  CountingEffect* closed = Listen(RunEvent::ShopClosed);
  // Stat 117 sets the heal on closing: 50 + 10 gives the 60 expected below.
  AddStat(117, 10.0f);
  Open();
  EXPECT_TRUE(shop->shopPanel->active_self());
  EXPECT_TRUE(player->paused) << "the player pauses the game";
  shop->CloseShop();
  EXPECT_FLOAT_EQ(player->health, 60.0f);
  EXPECT_EQ(closed->triggered, 1);
  // Only a lower bound, so a longer invulnerability would pass as well.
  EXPECT_GE(player->hit_invuln_timer, 0.25f);
  EXPECT_FALSE(shop->shopPanel->active_self());
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_FALSE(player->paused);
  // Zero means that no visit is running; the first roll of a visit makes it 1 and a second roll 2.
  EXPECT_EQ(shop->visitRolls, 0);
}

TEST_F(RunShopLifecycleTest, AShownShopThatTurnedToBuyingByItselfStillCloses) {
  Open();
  ASSERT_TRUE(shop->shopPanel->active_self());
  // Set only after the panel is up. A close that went by this flag alone would take the shop for
  // one that was never shown, and would leave the panel open and the game paused.
  shop->modAutoBuy = true;  // the visit sold the item that makes the shop buy by itself
  shop->CloseShop();
  EXPECT_FALSE(shop->shopPanel->active_self());
  EXPECT_FALSE(player->paused);
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
}

TEST_F(RunShopLifecycleTest, ASecondRollBelongsToTheSameVisit) {
  CountingEffect* closed = Listen(RunEvent::ShopClosed);
  AddStat(117, 10.0f);
  // Stat 49 gives the visit two purchases. One Buy leaves 1, and that 1 must survive the second
  // roll instead of going back to 2.
  AddStat(49, 2.0f);
  // With this false the first CloseShop rolls the offers again instead of ending the visit.
  shop->skipSecondRoll = false;
  Open();
  // Placed after Open, whose roll would otherwise overwrite slot 0.
  OfferItem(0, 1, 10);
  shop->Buy(0);
  // A lock can be taken back only while visitCount equals the visit it was made in, so the second
  // roll must not raise this number.
  const int visits = shop->visitCount;
  shop->CloseShop();
  EXPECT_EQ(shop->visitRolls, 2) << "the second roll";
  EXPECT_TRUE(shop->shopPanel->active_self());
  EXPECT_FLOAT_EQ(player->health, 50.0f) << "no heal before the visit ends";
  EXPECT_EQ(closed->triggered, 0);
  EXPECT_EQ(shop->purchasesLeft, 1) << "the visit's purchase limit carries over";
  EXPECT_EQ(shop->visitCount, visits) << "a lock paid before it can still be taken back";
  // The second roll brings the cover back, so it has to pass again before the close that really
  // ends the visit.
  PassCover();
  shop->CloseShop();
  EXPECT_EQ(shop->visitRolls, 0);
  EXPECT_FLOAT_EQ(player->health, 60.0f) << "healed once";
  EXPECT_EQ(closed->triggered, 1);
  EXPECT_FALSE(shop->shopPanel->active_self());
}

TEST_F(RunShopLifecycleTest, QueuedOpeningsReopenTheShopAtOnce) {
  Open();
  // The close takes one opening from the queue, 1 to 0, and starts a new visit. That is why
  // visitRolls is 1 afterwards and not 2, as it would be for a second roll.
  shop->queuedOpenings = 1;
  shop->CloseShop();
  EXPECT_EQ(shop->queuedOpenings, 0);
  EXPECT_TRUE(shop->shopPanel->active_self());
  EXPECT_EQ(shop->visitRolls, 1);
  PassCover();
  shop->CloseShop();
  EXPECT_FALSE(shop->shopPanel->active_self());
}

TEST_F(RunShopLifecycleTest, AChainedVisitOnlyClearsItsFlagOnClosing) {
  player->queued_level_ups = 2;
  // Differs from Open in the second and the last flag, which make this a chained visit.
  player->OpenShop(false, true, false, 0, false, true);
  PassCover();
  EXPECT_TRUE(shop->chainedOpen);
  shop->CloseShop();
  EXPECT_FALSE(shop->chainedOpen);
  EXPECT_EQ(player->queued_level_ups, 2) << "the queued level-ups wait";
}

TEST_F(RunShopLifecycleTest, EachVariantKeepsItsRerollCount) {
  Open();
  // One reroll is made in each variant, so the count after the close shows whether the variant
  // clears it: 0 in A, 1 in B.
  shop->RerollWithGold();
  PassCover();
  shop->CloseShop();
  EXPECT_EQ(shop->rerollCount, 0) << "variant A: per visit";
  SetVariantB(true);
  SetCurrency(0);
  // Variant B offers only weapons that the character has unlocked, so all 79 states are opened
  // before the shop rolls.
  GameState::stats.arena.character_rows[0].weapon_states.assign(79, WeaponStateValue::Available);
  Open();
  shop->RerollWithGold();
  PassCover();
  shop->CloseShop();
  EXPECT_EQ(shop->rerollCount, 1) << "variant B: per run";
}

TEST_F(RunShopLifecycleTest, TheStationOpensThePlayersShopOnce) {
  // A second RunShop that only plays the station. Its Update opens the player's own shop, so the
  // checks below read visitCount and the panel from shop and not from station_shop.
  auto station_shop = MakeWith<RunShop>("station");
  station_shop->shopKind = 2;
  // The station's own frames run as the level's objects do.
  auto points = MakeWith<LevelPoints>("points");
  GameState::level_points = points;
  auto near = MakeObject("station");
  // A distance of 3 is within reach; the 9 used further down is beyond the limit of 8.
  near->transform()->set_position({3, 0, 0});
  points->shop_stations = {near->transform()};
  // Hidden first, so that the check after Update proves that Update showed it.
  near->SetActive(false);
  player->input = MakeWith<PlayerInputState>("input");
  station_shop->Update();
  EXPECT_TRUE(near->active_self()) << "the stations are shown";
  EXPECT_EQ(shop->visitCount, 0);
  // Stays held for the rest of the test, so each later Update counts as a use and only the
  // distance or modAutoBuy decides what happens.
  player->input->interact_held = true;
  station_shop->Update();
  EXPECT_EQ(shop->visitCount, 1);
  EXPECT_TRUE(shop->shopPanel->active_self());
  PassCover();
  shop->CloseShop();
  station_shop->Update();
  EXPECT_EQ(shop->visitCount, 1) << "later uses only show the panel again";
  EXPECT_TRUE(shop->shopPanel->active_self());
  near->transform()->set_position({9, 0, 0});
  // Hidden by hand, because the station had just shown it; if the far station still acted, the
  // panel would come back.
  shop->shopPanel->SetActive(false);
  station_shop->Update();
  EXPECT_FALSE(shop->shopPanel->active_self()) << "8 units or farther";
  // A shop that buys by itself is never shown, also by a station: its close could not hide it again.
  near->transform()->set_position({3, 0, 0});
  shop->modAutoBuy = true;
  // Cleared so that the last check sees only what this one Update does.
  player->paused = false;
  station_shop->Update();
  EXPECT_FALSE(shop->shopPanel->active_self());
  EXPECT_FALSE(player->paused);
}

}  // namespace
}  // namespace game
