// Enemies without an agent, moved by the enemy manager: holding, blinking, chasing, drifting into
// line, knockback, the corridor of variant A and homing on the target without path points.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quaternion.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

class FreeMovementTest : public SimulationTest {
 protected:
  // The yaw (degrees, 0..360) an enemy at `from` needs to face the player at the origin.
  static float YawToPlayer(Vector3 from) {
    float yaw = std::atan2(-from.x, -from.z) * 57.2957795f;
    return yaw < 0 ? yaw + 360 : yaw;
  }
  Ref<Enemy> Chaser(Vector3 at) {
    Ref<Enemy> e = MakeEnemy(kKind, 0, at);
    e->show_damage_numbers = false;
    return e;
  }
};

TEST_F(FreeMovementTest, AnObjectiveNeverMovesAndOnlyTurnsToThePlayer) {
  Ref<Enemy> e = Chaser({6, 0, 8});
  e->is_objective = true;
  Seconds(1);
  EXPECT_EQ(e->transform()->position(), (Vector3{6, 0, 8}));
  EXPECT_NEAR(e->transform()->euler_angles().y, YawToPlayer({6, 0, 8}), 0.1f);
}

TEST_F(FreeMovementTest, ABlinkerStandsThenJumpsItsSpeedPlusOneTowardsThePoint) {
  Ref<Enemy> e = Chaser({0, 0, 20});
  e->blink_interval = 2;
  e->blink_timer = 2;
  e->move_speed = 4;
  Seconds(1.9f);
  EXPECT_EQ(e->transform()->position(), (Vector3{0, 0, 20}));
  Seconds(0.2f);
  EXPECT_NEAR(e->transform()->position().z, 15, 0.001f) << "no ground below: no side jitter";
  EXPECT_NEAR(e->blink_timer, 2 - 0.1f, 0.02f);
  // Within 6 units of the point the jump is its distance plus one: it lands past the point.
  e->transform()->set_position({0, 0, 4});
  e->blink_timer = 0.001f;
  Step();
  EXPECT_NEAR(e->transform()->position().z, -1, 0.001f);
}

TEST_F(FreeMovementTest, AChaserComesAtItsSpeedAndAFactorOfZeroOnlyDriftsIntoLine) {
  Ref<Enemy> chaser = Chaser({0, 0, 30});
  chaser->move_speed = 2;
  Ref<Enemy> drifter = Chaser({6, 0, 30});
  drifter->free_move_factor = 0;
  Seconds(1);
  // Base speed 3 plus its own 2, five units a second.
  EXPECT_NEAR(chaser->transform()->position().z, 25, 0.05f);
  EXPECT_FLOAT_EQ(drifter->transform()->position().z, 30) << "no chase";
  EXPECT_LT(drifter->transform()->position().x, 6) << "but it lines up with the player";
  EXPECT_GT(drifter->transform()->position().x, 5.8f);
}

TEST_F(FreeMovementTest, AKnockedBackEnemyBacksOffAtItsStrengthTimesItsChaseSpeedAndKeepsItsHeight) {
  Ref<Enemy> e = Chaser({0, 2, 30});
  e->is_flying = true;
  e->move_speed = 2;
  e->knockback_duration = 5;
  e->knockback_strength = 2;
  Seconds(0.5f);
  EXPECT_NEAR(e->transform()->position().z, 35, 0.1f);
  EXPECT_NEAR(e->transform()->position().y, 2, 0.05f) << "only the line-up drift moves it up or down";
}

TEST_F(FreeMovementTest, VariantAKeepsEnemiesInsideTheCorridorVariantBDoesNot) {
  Ref<Enemy> a = Chaser({20, 0, 30});
  a->free_move_factor = 0;
  Step();
  EXPECT_FLOAT_EQ(a->transform()->position().x, 13);
  VariantB();
  a->transform()->set_position({20, 0, 30});
  Step();
  EXPECT_GT(a->transform()->position().x, 19.9f);
}

TEST_F(FreeMovementTest, TheTrailingRailCarriesStragglersOnUnlessAFightHoldsThePlayer) {
  // The rail stands 30 m behind the level mover; a straggler behind it comes on at the advance
  // speed (a step per frame).
  auto mover = MakeObject("mover");
  mover->transform()->set_position({0, 0, 10});
  gm->mover = mover->transform();
  player->advance_speed = 0.1f;
  for (const bool follow : {true, false}) {
    SCOPED_TRACE(follow ? "following" : "held by a fight");
    player->anchor_follow = follow;
    Ref<Enemy> e = Chaser({0, 0, -40});
    e->free_move_factor = 0;
    Seconds(0.5f);
    const float moved = e->transform()->position().z + 40;
    if (follow) {
      EXPECT_NEAR(moved, 3, 0.01f);
    } else {
      EXPECT_NEAR(moved, 0, 0.01f) << "it neither chases nor is carried";
    }
  }
}

TEST_F(FreeMovementTest, WithoutPathPointsEnemiesHomeOnTheTarget) {
  enemies->follows_path_points = true;
  auto target = MakeObject("target");
  target->transform()->set_position({10, 0, 0});
  enemies->target = target->transform();
  Ref<Enemy> e = Chaser({10, 0, 30});
  Seconds(1);
  EXPECT_LT(e->transform()->position().z, 30);
  EXPECT_FLOAT_EQ(e->transform()->position().x, 10) << "straight at the target, not at the player";
}

}  // namespace
}  // namespace game
