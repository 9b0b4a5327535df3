// The pickup beacons of stage 1 of the default content: the schedule and its early offset, the
// blinking and expiry of a beacon, kind 4's recent points, a full set of arrows, and the reward
// beacon a dead boss or elite leaves.
#include <gtest/gtest.h>

#include <set>

#include "src/arena/level_points.h"
#include "src/arena/pickup.h"
#include "src/arena/pickup_beacon_spawner.h"
#include "src/arena/world_tally.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class PickupBeaconTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    ASSERT_TRUE(LoadArena("stage_01"));
    spawner->spawn_timer = -1e9f;
    player->item_invuln_timer = 1e9f;
    beacons = GameState::pickup_beacons;
    ASSERT_TRUE(beacons);
    ASSERT_GE(beacons->beacon_points.size(), 5u);
    ASSERT_EQ(beacons->FindEntry(PlayerController::kRewardBeaconKey).kind, PlayerController::kRewardBeaconKey);
  }
  // Tenth-second frames; the player closes whatever screen a taken pickup opens and plays on.
  void PlayFor(int frames) {
    for (int i = 0; i < frames; ++i) {
      if (player->paused && !player->run_ending) player->Resume();
      Step(1, 0.1f);
    }
  }
  // The slots whose arrow shows.
  int ActiveArrows() const {
    int n = 0;
    for (const POIArrow& a : beacons->arrows) n += a.arrow_transform && a.arrow_transform->game_object()->active_self();
    return n;
  }
  // The live pickups of a kind.
  int Beacons(int kind) const {
    int n = 0;
    for (const POIArrow& a : beacons->arrows) {
      n += a.target && a.target->game_object()->active_self() && a.target->pickup_kind == kind;
    }
    return n;
  }

  Ref<PickupBeaconSpawner> beacons;
};

// The first one-shot event (a kind-9 item at 60 s, before the periodic series' start time) fires
// once the run clock passes its time; stat 95 brings it forward in proportion, as it does the series.
// The new player's luck of 1 brings both 0.5 % forward as well.
TEST_F(PickupBeaconTest, TheScheduleFiresOnTimeAndStat95BringsItForward) {
  struct Case {
    float stat_95;
    double not_yet, fired;  // around 60 s less 0.5 % and stat 95's percent of it
  };
  const Case cases[] = {{0, 59.6, 59.8}, {10, 53.6, 53.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stat_95);
    ASSERT_TRUE(LoadArena("stage_01"));
    spawner->spawn_timer = -1e9f;
    player->item_invuln_timer = 1e9f;
    beacons = GameState::pickup_beacons;
    if (c.stat_95 > 0) RunModifiers::AddModifier(ModifierRecord(kModBeaconEarly, c.stat_95, 0));
    player->run_time = c.not_yet;
    Step(2);
    EXPECT_EQ(Beacons(9), 0);
    player->run_time = c.fired;
    Step(2);
    EXPECT_EQ(Beacons(9), 1);
    player->run_time = c.fired + 5;
    Step(2);
    EXPECT_EQ(Beacons(9), 1) << "once";
    // The periodic series (kind 13 every 120 s from 90 s) needs its interval of steps, brought
    // forward the same way: 60 s becoming 54 s is 120 s becoming 108 s.
    player->run_time = 90.5;
    const float threshold = 120.0f * (1.0f - 0.005f - 0.01f * c.stat_95);
    PlayFor(static_cast<int>(threshold * 10) - 3);
    EXPECT_EQ(Beacons(13), 0);
    PlayFor(6);
    EXPECT_EQ(Beacons(13), 1);
  }
}

TEST_F(PickupBeaconTest, ABeaconBlinksFasterAsItsTimeRunsOutAndIsWithdrawnAtTheEnd) {
  const POISpawn entry = beacons->FindEntry(9);
  ASSERT_LT(entry.steady_time, entry.lifetime);
  const int expired = WorldTally::beacons_expired;
  beacons->SpawnBeacon(9, true, {5, 0.5f, 5});
  const POIArrow& slot = beacons->arrows[0];
  const Ref<Pickup> pickup = slot.target;
  ASSERT_TRUE(pickup && pickup->pickup_kind == 9);
  const Ref<engine::GameObject> visual = pickup->transform()->GetChild(0)->game_object();
  int toggles = 0;
  bool shown = visual->active_self();
  const auto run_for = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      if (visual->active_self() != shown) {
        ++toggles;
        shown = visual->active_self();
      }
    }
  };
  const float blinking = entry.lifetime - entry.steady_time;
  run_for(entry.steady_time - 0.5f);
  EXPECT_EQ(toggles, 0) << "steady at first";
  run_for(0.5f + blinking * 0.5f);
  const int early = toggles;
  EXPECT_GT(early, 0);
  run_for(blinking * 0.5f - 0.5f);
  EXPECT_GT(toggles - early, early) << "faster in the second half";
  EXPECT_TRUE(pickup->game_object()->active_self());
  run_for(1.0f);
  EXPECT_FALSE(pickup->game_object()->active_self()) << "withdrawn";
  EXPECT_EQ(ActiveArrows(), 0);
  EXPECT_EQ(WorldTally::beacons_expired, expired + 1);
}

TEST_F(PickupBeaconTest, KindFourAvoidsItsLastFourPointsWhileOthersRemain) {
  std::vector<int> picks;
  for (int i = 0; i < 12; ++i) {
    beacons->SpawnBeacon(PickupBeaconSpawner::kRecentPointKey, false);
    picks.push_back(beacons->chosen_point);
  }
  for (std::size_t i = 4; i < picks.size(); ++i) {
    const std::set<int> window(picks.begin() + static_cast<long>(i) - 4, picks.begin() + static_cast<long>(i) + 1);
    EXPECT_EQ(window.size(), 5u) << "pick " << i << " repeats one of the four before it";
  }
  // With only three points the search gives up and reuses a recent one.
  beacons->beacon_points.resize(3);
  beacons->SpawnBeacon(PickupBeaconSpawner::kRecentPointKey, false);
  EXPECT_LT(beacons->chosen_point, 3);
}

TEST_F(PickupBeaconTest, WithEveryArrowBusyTheFirstSlotsBeaconIsWithdrawnForTheNewOne) {
  for (int i = 0; i < PickupBeaconSpawner::kArrowCount; ++i) beacons->SpawnBeacon(9, true, {i * 1.0f, 0.5f, 20});
  EXPECT_EQ(beacons->FindFreeSlot(), PickupBeaconSpawner::kNoSlot);
  const Ref<Pickup> first = beacons->arrows[0].target;
  beacons->SpawnBeacon(9, true, {0, 0.5f, -20});
  EXPECT_FALSE(first->game_object()->active_self() && first->transform()->position().z > 0)
      << "the evicted beacon leaves the world";
  EXPECT_LT(beacons->arrows[0].target->transform()->position().z, 0.0f);
  EXPECT_EQ(Beacons(9), PickupBeaconSpawner::kArrowCount);
  // A collected beacon frees its slot and hides its arrow.
  beacons->arrows[5].target->Expire();
  Step();
  EXPECT_EQ(beacons->FindFreeSlot(), 5);
  EXPECT_EQ(ActiveArrows(), PickupBeaconSpawner::kArrowCount - 1);
}

TEST_F(PickupBeaconTest, WhileTheGameStandsStillTheBeaconsWait) {
  beacons->SpawnBeacon(9, true, {5, 0.5f, 5});
  const float remaining = beacons->arrows[0].remaining;
  engine::Time::set_time_scale(0);
  Step(60);
  EXPECT_EQ(beacons->arrows[0].remaining, remaining);
  engine::Time::set_time_scale(1);
}

// A dead boss leaves the reward beacon above it; an elite only when it wins the key-191 roll.
TEST_F(PickupBeaconTest, ADeadBossOrLuckyEliteLeavesTheRewardBeacon) {
  struct Case {
    int tier;
    float stat_191;
    bool beacon;
  };
  const Case cases[] = {{Enemy::kBossTier, 0, true}, {Enemy::kEliteTier, 100, true}, {Enemy::kEliteTier, 0, false},
                        {0, 100, false}};
  const Ref<WeaponBase> weapon = player->SpawnWeapon(27, 0, false);
  ASSERT_TRUE(weapon);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tier " << c.tier << ", stat 191 " << c.stat_191);
    const ModifierRecord roll(kModEliteChestChance, c.stat_191, 0);
    if (c.stat_191 > 0) RunModifiers::AddModifier(roll);
    const Ref<Enemy> enemy = enemies->SpawnEnemy(47, {8, 0, 8}, false, false, -1.0f, false);
    ASSERT_TRUE(enemy);
    enemy->tier = c.tier;
    Step(2);
    const int before = Beacons(9);
    HitInfo hit;
    hit.weapon = weapon;
    hit.damage = 1e9f;
    enemy->main_hitbox->TakeHit(hit);
    ASSERT_FALSE(enemy->is_alive);
    EXPECT_EQ(Beacons(9), before + (c.beacon ? 1 : 0));
    if (c.stat_191 > 0) RunModifiers::RemoveModifier(roll, true);
  }
  // Left alone, the boss's beacon is withdrawn when its time is up.
  Step(static_cast<int>(beacons->FindEntry(9).lifetime * 10) + 10, 0.1f);
  EXPECT_EQ(Beacons(9), 0);
}

}  // namespace
}  // namespace game
