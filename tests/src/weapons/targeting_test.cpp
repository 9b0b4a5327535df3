// Target finding: growing spheres, the nearest enemy and its ties, the range-and-cone test with
// line of sight, and the homing turn that never overshoots.
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

using testing::CombatTest;

class TargetingTest : public CombatTest {};

TEST_F(TargetingTest, GrowingSpheresAndTheNearestEnemy) {
  for (auto [step, radius] : {std::pair{0, 1.0f}, std::pair{1, 6.0f}, std::pair{2, 13.0f}, std::pair{3, 22.0f},
                              std::pair{4, 33.0f}, std::pair{5, 46.0f}}) {
    EXPECT_EQ(WeaponBase::GrowingSphereRadius(step), radius);
  }
  auto weapon = MakeWeapon(3);
  const auto far = MakeEnemy({0, 0, 20}, 1);
  // Three steps reach radius 13 only; the extended search goes on to 22.
  EXPECT_FALSE(weapon->FindNearestEnemy({0, 0, 0}, nullptr, false, 3));
  EXPECT_TRUE(weapon->FindNearestEnemy({0, 0, 0}, nullptr, true, 3) == far.enemy);
  // Within one sphere the nearest aim point wins; an equal distance keeps the earlier collider.
  const auto a = MakeEnemy({4, 0, 0}, 2);
  const auto b = MakeEnemy({-4, 0, 0}, 3);
  const auto c = MakeEnemy({0, 0, 3}, 4);
  c.enemy->aim_point = MakeObject("aim", c.enemy->transform())->transform();
  c.enemy->aim_point->set_local_position({0, 5, 0});  // measured at its aim point: farther than a
  EXPECT_TRUE(weapon->FindNearestEnemyInRadius({0, 0, 0}, nullptr, 10) == a.enemy);
  EXPECT_TRUE(weapon->FindNearestEnemyInRadius({0, 0, 0}, a.enemy.get(), 10) == b.enemy);
  EXPECT_TRUE(weapon->AnyEnemyNearby({0, 0, 0}, nullptr));
}

TEST_F(TargetingTest, AimDirectionPointsAtTheFirstHitboxOrAnywhere) {
  auto weapon = MakeWeapon(3);
  const auto e = MakeEnemy({3, 0, 4}, 1);
  const engine::Vector3 d = weapon->FindAimDirection({0, 0, 0}, nullptr, false, 3);
  EXPECT_NEAR(d.x, 0.6f, 1e-4f);
  EXPECT_NEAR(d.z, 0.8f, 1e-4f);
  // No steps: a random unit vector; the excluded enemy is not a target either.
  EXPECT_NEAR(weapon->FindAimDirection({0, 0, 0}, nullptr, false, 0).magnitude(), 1.0f, 1e-4f);
  EXPECT_NEAR(weapon->FindAimDirection({0, 0, 0}, e.enemy.get(), false, 3).magnitude(), 1.0f, 1e-4f);
}

struct ConeCase {
  const char* name;
  float yaw;  // degrees of the enemy from the camera's forward, positive to the right
  float cone;
  bool expected;
};

class ConeTest : public CombatTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ConeTest, EnemyCountsInsideTheCone) {
  const ConeCase& c = GetParam();
  auto weapon = MakeWeapon(3);
  const engine::Vector3 at = engine::Quaternion::AngleAxis(c.yaw, engine::Vector3::up()) * engine::Vector3{0, 0, 10};
  MakeEnemy(at, 1);
  EXPECT_EQ(weapon->HasEnemyInRange(20, {}, c.cone), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConeTest,
                         ::testing::Values(ConeCase{"ahead", 0, 50, true}, ConeCase{"right_inside", 20, 50, true},
                                           ConeCase{"left_inside", -20, 50, true},
                                           ConeCase{"right_outside", 30, 50, false},
                                           ConeCase{"behind", 180, 50, false},
                                           ConeCase{"no_cone_any_direction", 180, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TargetingTest, LineOfSightDropsEnemiesBehindLevelGeometry) {
  auto weapon = MakeWeapon(3);
  weapon->needs_line_of_sight = true;
  MakeEnemy({0, 0, 10}, 1);
  EXPECT_TRUE(weapon->HasEnemyInRange(20, {}, 0));
  MakeWall(5);
  EXPECT_FALSE(weapon->HasEnemyInRange(20, {}, 0));
  weapon->needs_line_of_sight = false;
  EXPECT_TRUE(weapon->HasEnemyInRange(20, {}, 0));
}

TEST_F(TargetingTest, HomingTurnStopsExactlyOnTheTarget) {
  WeaponStatsRecord row;
  row.value_5 = 10;   // speed per upgrade
  row.value_25 = 600;  // turn factor
  SetStats(3, row);
  auto weapon = MakeWeapon(3);
  weapon->upgrade_counts[5] = 1;
  auto rocket = MakeObject("rocket")->transform();
  Step(1);  // a frame of 1/60 s: speed 10 x 600 / distance 10 x 1/60 = 10 degrees of the 90
  weapon->AimTowards(*weapon, {10, 0, 0}, *rocket);
  EXPECT_NEAR(engine::Quaternion::Angle(rocket->rotation(), engine::Quaternion::identity()), 10.0f, 1e-2f);
  EXPECT_GT(rocket->forward().x, 0.0f);
  row.value_25 = 1e6f;  // a step far beyond the angle left
  SetStats(3, row);
  weapon->AimTowards(*weapon, {10, 0, 0}, *rocket);
  EXPECT_NEAR(rocket->forward().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace game
