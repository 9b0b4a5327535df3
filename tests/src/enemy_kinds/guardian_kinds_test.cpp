// The guardian-point enemy on the first survival arena: it wakes the guardian of a free point, warps
// onto it and switches on the point's zone, which strengthens an enemy walking in; the guardians'
// health share, the single kind-56 rule, and the point that a fallen guardian frees again.
#include <gtest/gtest.h>

#include "src/arena/enemy_buff_zone.h"
#include "src/arena/level_points.h"
#include "src/enemy_kinds/guardian_point_behaviour.h"
#include "tests/src/enemy_kinds/kind_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class GuardianKindsTest : public testing::KindsTest {
 protected:
  GuardianKindsTest() { scene = "stage_01"; }
};

TEST_F(GuardianKindsTest, AWokenPointsZoneStrengthensAnEnemyThatWalksIn) {
  const auto& points = GameState::level_points->guardian_points;
  ASSERT_GE(points.size(), 2u);
  Ref<Enemy> enemy = enemies->SpawnEnemy(GuardianPointBehaviour::kKind, {20, 0, -20}, false, false, 2000.0f, false);
  ASSERT_TRUE(enemy);
  Ref<GuardianPointBehaviour> guard = enemy->behaviour.As<GuardianPointBehaviour>();
  ASSERT_TRUE(guard);
  EXPECT_TRUE(spawner->exclude_kind_56);
  EXPECT_EQ(guard->last_available, static_cast<int>(points.size()) - 1) << "every hidden point is free";
  for (const Ref<Enemy>& g : guard->guardians) {
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->max_health, 0.03f * enemy->max_health, 0.01f);
  }
  ASSERT_TRUE(StepUntil(static_cast<int>(60 * (guard->summon_interval + 1)),
                        [&] { return guard->state == GuardianPointBehaviour::kWarpPending; }));
  const int chosen = guard->chosen_point;
  ASSERT_GE(chosen, 0);
  Ref<engine::Transform> point = points[static_cast<std::size_t>(chosen)];
  EXPECT_FALSE(point->game_object()->active_self()) << "the point shows with the warp";
  ASSERT_TRUE(StepUntil(static_cast<int>(60 * (guard->warp_delay + 1)),
                        [&] { return point->game_object()->active_self(); }));
  Ref<EnemyBuffZone> zone = point->GetComponent<EnemyBuffZone>();
  ASSERT_TRUE(zone);
  ASSERT_TRUE(zone->trigger);
  EXPECT_FLOAT_EQ(zone->trigger->radius(), guard->zone_settings.diameter / 2);
  // A brawler called up across the arena, past its arrival time when it reaches the player who waits
  // in the zone.
  player->transform()->set_position(point->position() + Vector3{0, 1.75f, 0});
  Ref<Enemy> brawler = enemies->SpawnEnemy(40, {24, 0, -24}, true, false, -1, false);
  ASSERT_TRUE(brawler);
  const float speed = brawler->move_speed;
  const float damage = brawler->attack_damage;
  const int mode = zone->mode;
  if (mode == EnemyBuffZone::kHealth) brawler->health = brawler->max_health / 2;
  const float health = brawler->health;
  ASSERT_TRUE(StepUntil(60 * 20, [&] {
    return brawler->move_speed > speed || brawler->attack_damage > damage || brawler->health > health;
  })) << "the zone of mode " << mode << " strengthened it";
  if (mode == EnemyBuffZone::kSpeed) {
    EXPECT_GT(brawler->move_speed, speed);
  } else if (mode == EnemyBuffZone::kDamage) {
    EXPECT_GT(brawler->attack_damage, damage);
  } else {
    EXPECT_GT(brawler->health, health);
  }
}

TEST_F(GuardianKindsTest, AFallenGuardiansPointVanishesAndIsFreeAgain) {
  Ref<Enemy> enemy = enemies->SpawnEnemy(GuardianPointBehaviour::kKind, {20, 0, -20}, false, false, 2000.0f, false);
  ASSERT_TRUE(enemy);
  Ref<GuardianPointBehaviour> guard = enemy->behaviour.As<GuardianPointBehaviour>();
  const int all = guard->last_available;
  ASSERT_TRUE(StepUntil(static_cast<int>(60 * (guard->summon_interval + guard->warp_delay + 2)),
                        [&] { return guard->state == GuardianPointBehaviour::kRoaming && guard->last_available < all; }));
  int woken = -1;
  for (std::size_t i = 0; i < guard->guardian_active.size(); ++i)
    if (guard->guardian_active[i]) woken = static_cast<int>(i);
  ASSERT_GE(woken, 0);
  Ref<Enemy> guardian = guard->guardians[static_cast<std::size_t>(woken)];
  Ref<engine::Transform> point = GameState::level_points->guardian_points[static_cast<std::size_t>(woken)];
  ASSERT_TRUE(point->game_object()->active_self());
  guardian->Die({}, 0, {}, false, false);
  Step(2);
  EXPECT_FALSE(point->game_object()->active_self());
  EXPECT_EQ(guard->last_available, all);
  // Its death lifts only the single-kind rule.
  enemy->Die({}, 0, {}, true, true);
  EXPECT_FALSE(spawner->exclude_kind_56);
}

}  // namespace
}  // namespace game
