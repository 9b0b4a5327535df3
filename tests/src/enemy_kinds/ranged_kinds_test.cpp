// The ranged kinds on the default arena's prefabs: the hovering shooter's shots that reach a player
// it holds its distance from, one per fire interval with the kind's damage, the distance band it
// keeps and its first shot from afar while it closes in; the dropper's drops onto a player it
// walked up to, once per attack and recovery; and the emerging turret, which lives only beside its
// kind 70 and fires once it has emerged.
#include <gtest/gtest.h>

#include <string>

#include "src/enemy_kinds/emerging_turret_behaviour.h"
#include "src/enemy_kinds/hovering_shooter_behaviour.h"
#include "src/enemy_kinds/projectile_dropper_behaviour.h"
#include "tests/src/enemy_kinds/kind_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

using RangedKindsTest = testing::KindsTest;

struct ShooterCase {
  const char* name;
  int kind;
};

class ShooterDamageTest : public RangedKindsTest, public ::testing::WithParamInterface<ShooterCase> {};

TEST_P(ShooterDamageTest, AShooterHoldingItsDistanceHitsThePlayerOncePerFireInterval) {
  Ref<Enemy> enemy = Spawn(GetParam().kind, 12.0f);
  ASSERT_TRUE(enemy);
  Ref<HoveringShooterBehaviour> shooter = enemy->behaviour.As<HoveringShooterBehaviour>();
  ASSERT_TRUE(shooter);
  const float shot = enemy->GetAttackDamage(shooter->projectile_damage);
  ASSERT_GT(shot, 0.0f);
  // Two intervals and the flight of the second shot: two hits.
  Step(static_cast<int>(60 * (2 * shooter->fire_interval + 1.0f)));
  EXPECT_NEAR(TakenFrom(GetParam().kind), 2 * shot, 0.01f);
  const float flat = Vector3{Body(*enemy).x, 0, Body(*enemy).z}.magnitude();
  EXPECT_GT(flat, 10.0f) << "it held its band";
  EXPECT_LT(flat, 14.2f);
  EXPECT_GT(shooter->transform()->position().y, player->reference_height) << "it hovers";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShooterDamageTest,
                         ::testing::Values(ShooterCase{"stage2", 67}, ShooterCase{"stage4", 102}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RangedKindsTest, AShooterChasesAPlayerFarAwayAndBacksOffOneTooClose) {
  Ref<Enemy> far = Spawn(67, 22.0f);
  ASSERT_TRUE(far);
  Step(90);
  EXPECT_LT(Body(*far).z, 20.0f) << "22 m away (D^2 484 > 200): it closes in";
  far->Die({}, 0, {}, true, true);
  Step(2);
  Ref<Enemy> near = Spawn(67, 6.0f);
  ASSERT_TRUE(near);
  Step(90);
  EXPECT_GT(Body(*near).z, 7.0f) << "6 m away (D^2 36 < 100): it backs off";
}

TEST_F(RangedKindsTest, AShooterStillClosingInFromAfarFiresOnceReady) {
  Ref<Enemy> enemy = Spawn(67, 30.0f);
  ASSERT_TRUE(enemy);
  auto flat = [&enemy] { return Vector3{Body(*enemy).x, 0, Body(*enemy).z}.magnitude(); };
  // Its first shot is ready after one interval, far beyond its band; the hit lands a short flight
  // later, before it has closed in.
  for (int i = 0; i < 600 && TakenFrom(67) == 0.0f; ++i) Step();
  ASSERT_GT(TakenFrom(67), 0.0f);
  EXPECT_GT(flat(), 14.2f) << "it fired on sight from beyond its band (D^2 > 200)";
}

struct DropperCase {
  const char* name;
  int kind;
};

class DropperTest : public RangedKindsTest, public ::testing::WithParamInterface<DropperCase> {};

TEST_P(DropperTest, TheDropFallsOnThePlayerOncePerAttackAndRecovery) {
  const int kind = GetParam().kind;
  Ref<Enemy> enemy = Spawn(kind, 14.0f);
  ASSERT_TRUE(enemy);
  Ref<ProjectileDropperBehaviour> dropper = enemy->behaviour.As<ProjectileDropperBehaviour>();
  ASSERT_TRUE(dropper);
  ASSERT_TRUE(StepUntil(300, [&] { return dropper->state == ProjectileDropperBehaviour::kRecovering; }));
  ASSERT_TRUE(StepUntil(90, [&] { return TakenFrom(kind) > 0.0f; })) << "the drop lands on him";
  const float one = TakenFrom(kind);
  // The drop keeps the projectile's own base damage, scaled by its owner.
  EXPECT_NEAR(one, enemy->GetAttackDamage(12.0f), 0.01f);
  ASSERT_TRUE(StepUntil(60 * 4, [&] { return TakenFrom(kind) > one; })) << "again after the recovery";
  EXPECT_NEAR(TakenFrom(kind), 2 * one, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DropperTest,
                         ::testing::Values(DropperCase{"stage3", 76}, DropperCase{"stage7", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RangedKindsTest, ATurretWithoutItsKindSeventyLeavesAtOnceWithoutReward) {
  spawner->exclude_kind_70 = false;
  Ref<Enemy> enemy = Spawn(EmergingTurretBehaviour::kKind, 12.0f);
  ASSERT_TRUE(enemy);
  ASSERT_TRUE(enemy->behaviour.As<EmergingTurretBehaviour>());
  Step(3);
  EXPECT_LE(enemy->health, 0.0f);
  EXPECT_EQ(GameState::stats.kills_by_kind[EmergingTurretBehaviour::kKind], 0) << "no kill is counted";
}

TEST_F(RangedKindsTest, ATurretBesideItsKindSeventyEmergesAndFiresThreeSecondsAfter) {
  // What kind 70's life holds while it lives.
  spawner->exclude_kind_70 = true;
  Ref<Enemy> enemy = Spawn(EmergingTurretBehaviour::kKind, 12.0f);
  ASSERT_TRUE(enemy);
  Ref<EmergingTurretBehaviour> turret = enemy->behaviour.As<EmergingTurretBehaviour>();
  ASSERT_TRUE(turret);
  EXPECT_FALSE(turret->ContactEnabled()) << "hidden, its touch is harmless";
  ASSERT_TRUE(StepUntilHealed(60 * 20, [&] { return turret->state == EmergingTurretBehaviour::kActive; }));
  EXPECT_TRUE(turret->head->game_object()->active_self());
  EXPECT_TRUE(turret->ContactEnabled());
  StepHealed(60 * 3 - 10);
  EXPECT_EQ(TakenFrom(EmergingTurretBehaviour::kKind), 0.0f) << "its first shot waits 3 s";
  ASSERT_TRUE(StepUntilHealed(120, [&] { return TakenFrom(EmergingTurretBehaviour::kKind) > 0.0f; }));
  EXPECT_NEAR(TakenFrom(EmergingTurretBehaviour::kKind), enemy->GetAttackDamage(EmergingTurretBehaviour::kShotDamage),
              0.01f);
}

}  // namespace
}  // namespace game
