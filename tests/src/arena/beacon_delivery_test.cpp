// Mode kind 11's beacon delivery on stage 11 of the default content: the end phase opens it, kind 81
// comes out of its gate, each beacon charges by the player and goes to a free target, and the stage
// ends with the last delivery.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/arena/beacon_delivery_objective.h"
#include "src/arena/charge_beacon.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/profile/unlock_registry.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Vector3;

class BeaconDeliveryTest : public testing::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    ASSERT_TRUE(LoadArena("stage_11"));
    spawner->spawn_timer = -1e9f;
    player->item_invuln_timer = 1e9f;
    objective = GameState::level_points->mode11_objective;
    ASSERT_TRUE(objective);
    ASSERT_EQ(objective->slots.size(), 3u);
  }
  ChargeBeacon& Beacon(int i) { return *objective->slots[static_cast<std::size_t>(i)].beacon; }
  void StandAt(const engine::Transform& t) { player->transform()->set_position(t.position() + Vector3{1, kStandHeight, 0}); }
  int LiveOfKind(int kind) const {
    int n = 0;
    for (const auto& e : enemies->live_enemies) n += e && e->is_alive && e->kind_id == kind;
    return n;
  }
  // Charges beacon i by standing at it, then carries it to slot j's target.
  void Deliver(int i, int j) {
    StandAt(*Beacon(i).transform());
    for (int n = 0; n < 200 && Beacon(i).state == ChargeBeacon::kWaiting; ++n) Step(1, 0.1f);
    ASSERT_EQ(Beacon(i).state, ChargeBeacon::kCharged);
    StandAt(*objective->slots[static_cast<std::size_t>(j)].target);
    Step(2);
  }

  engine::Ref<BeaconDeliveryObjective> objective;
};

TEST_F(BeaconDeliveryTest, TheEndPhaseOpensTheGateAndTheStageEndsWithTheLastDelivery) {
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Beacon(i).game_object()->active_self()) << "hidden until the end phase";
  player->run_time = 1800.5;
  Step(3);
  ASSERT_TRUE(objective->active) << "the arena spawner activates it at the loop length";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Beacon(i).game_object()->active_self());
  EXPECT_EQ(LiveOfKind(BeaconDeliveryObjective::kEnemyKind), 0) << "the gate is not half down yet";
  Step(70);
  EXPECT_EQ(LiveOfKind(BeaconDeliveryObjective::kEnemyKind), 1) << "the first comes out at half-way";
  EXPECT_NEAR(objective->gate->position().y, objective->gate_start.y - 2.0f, 0.3f);
  GameManager& gm = *GameState::game_manager;
  Deliver(0, 0);
  EXPECT_EQ(objective->charged_count, 1);
  EXPECT_EQ(Beacon(0).state, ChargeBeacon::kDelivered);
  EXPECT_TRUE(Beacon(0).game_object()->active_self()) << "shown on its target";
  EXPECT_LT((Beacon(0).transform()->position() - objective->slots[0].target->position()).magnitude(), 0.01f);
  Deliver(1, 2);
  EXPECT_FALSE(gm.objective_done);
  Deliver(2, 1);
  EXPECT_EQ(objective->delivered_count, 3);
  EXPECT_TRUE(gm.objective_done);
  EXPECT_FALSE(UnlockRegistry::IsUnlocked(kUnlockLateDelivery)) << "ended well before 2095 s";
}

TEST_F(BeaconDeliveryTest, TheChargeDrainsAtAQuarterAndCompletesOnlyPastItsTime) {
  objective->Activate();
  objective->Activate();  // a second activation changes nothing
  ChargeBeacon& beacon = Beacon(0);
  StandAt(*beacon.transform());
  Step(40, 0.1f);  // four seconds in range
  EXPECT_NEAR(beacon.charge, 4.0f, 0.11f);
  player->transform()->set_position({0, kStandHeight, 0});
  Step(80, 0.1f);
  EXPECT_NEAR(beacon.charge, 2.0f, 0.11f) << "eight seconds away lose two";
  Step(90, 0.1f);
  EXPECT_EQ(beacon.charge, 0.0f) << "never below zero";
  // Charged to exactly its time it still waits; a moment more and it is carried.
  beacon.charge = beacon.charge_time - 0.1f;
  StandAt(*beacon.transform());
  Step(1, 0.1f);
  EXPECT_EQ(beacon.state, ChargeBeacon::kWaiting);
  Step(1, 0.1f);
  EXPECT_EQ(beacon.state, ChargeBeacon::kCharged);
  EXPECT_FALSE(beacon.game_object()->active_self());
  for (const auto& slot : objective->slots) EXPECT_TRUE(slot.target_marker->active_self()) << "the targets show";
}

TEST_F(BeaconDeliveryTest, ACarriedBeaconGoesToTheLowestFreeTargetInReach) {
  objective->Activate();
  // Slots 1 and 2's targets side by side, both in reach of one spot.
  objective->slots[2].target->set_position(objective->slots[1].target->position() + Vector3{2, 0, 0});
  Deliver(0, 1);
  EXPECT_TRUE(objective->slots[1].filled);
  EXPECT_FALSE(objective->slots[2].filled);
  EXPECT_EQ(objective->delivered_count, 1);
  // Where no free target is in reach the beacon stays carried and the objective open.
  StandAt(*Beacon(1).transform());
  for (int n = 0; n < 200 && Beacon(1).state == ChargeBeacon::kWaiting; ++n) Step(1, 0.1f);
  player->transform()->set_position({0, kStandHeight, 0});
  Step(5);
  EXPECT_EQ(Beacon(1).state, ChargeBeacon::kCharged);
  EXPECT_FALSE(GameState::game_manager->objective_done);
}

TEST_F(BeaconDeliveryTest, OnlyAStageEndedInTheLastFiveSecondsGrantsItsUnlock) {
  struct Case {
    double loop_time;
    bool unlocked;
  };
  const Case cases[] = {{2094.9, false}, {2095.0, true}, {2099.9, true}, {2100.0, false}};
  objective->Activate();
  for (auto& slot : objective->slots) slot.beacon->state = ChargeBeacon::kDelivered;
  for (const Case& c : cases) {
    auto& unlocked = GameState::stats.arena.content_unlocked;
    std::fill(unlocked.begin(), unlocked.end(), false);
    objective->done = false;
    spawner->loop_time = c.loop_time;
    objective->Update();
    EXPECT_TRUE(objective->done);
    EXPECT_EQ(UnlockRegistry::IsUnlocked(kUnlockLateDelivery), c.unlocked) << c.loop_time;
  }
}

}  // namespace
}  // namespace game
