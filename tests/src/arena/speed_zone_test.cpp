/*
 * Drives a speed zone's trigger handlers directly with colliders and checks the speed factors of
 * what passes through. Enemies are remembered per zone, so each visit adds 0.5 once and the exit
 * takes it back, down to a floor of 1. Projectiles are not remembered, and every call counts. The
 * last test is separate and covers a UI hit area that draws nothing.
 */
#include <gtest/gtest.h>

#include "engine/testing/runtime_test.h"
#include "src/arena/speed_zone.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_projectile.h"
#include "src/hud/invisible_hit_area.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;

class SpeedZoneTest : public game::testing::GameStateTest {
 protected:
  struct Pooled {
    Ref<Enemy> enemy;
    Ref<engine::Collider> collider;
  };
  // The hitbox sits on the collider's object and its owner leads back to the enemy, so both must
  // be set for an enemy to pass through a zone as in play.
  Pooled MakeEnemy(const std::string& name) {
    auto go = MakeObject(name);
    Pooled p{go->AddComponent<Enemy>(), go->AddComponent<engine::SphereCollider>()};
    go->AddComponent<EnemyHitbox>()->owner = p.enemy;
    return p;
  }
};

TEST_F(SpeedZoneTest, RaisesOnEntryLowersOnExitAndRaisesAgainOnTheNextVisit) {
  auto zone = MakeWith<SpeedZone>("zone");
  auto other_zone = MakeWith<SpeedZone>("zone2");
  Pooled e = MakeEnemy("enemy");
  zone->OnTriggerEnter(e.collider);
  zone->OnTriggerEnter(e.collider);
  EXPECT_FLOAT_EQ(e.enemy->free_move_scale, 1.5f) << "one raise per visit";
  other_zone->OnTriggerEnter(e.collider);
  // Zones add up and do not multiply: 1 + 0.5 + 0.5 gives 2, where multiplying would give 2.25.
  EXPECT_FLOAT_EQ(e.enemy->free_move_scale, 2.0f);
  zone->OnTriggerExit(e.collider);
  other_zone->OnTriggerExit(e.collider);
  EXPECT_FLOAT_EQ(e.enemy->free_move_scale, 1.0f);
  zone->OnTriggerExit(e.collider);
  EXPECT_FLOAT_EQ(e.enemy->free_move_scale, 1.0f);

  // The pool resets the enemy and sends it back in: it is sped up again.
  zone->OnTriggerEnter(e.collider);
  EXPECT_FLOAT_EQ(e.enemy->free_move_scale, 1.5f);
  // Imitates a reset while the enemy is still registered. The exit would take 1 down to 0.5, so
  // the floor holds it at 1, and the entry is still released.
  e.enemy->free_move_scale = 1;
  zone->OnTriggerExit(e.collider);
  EXPECT_FLOAT_EQ(e.enemy->free_move_scale, 1.0f) << "never below 1";
  EXPECT_EQ(zone->affected_count, 0);
}

TEST_F(SpeedZoneTest, KeepsWorkingPastItsCapacityOnceEnemiesLeave) {
  auto zone = MakeWith<SpeedZone>("zone");
  std::vector<Pooled> enemies;
  for (int i = 0; i < SpeedZone::kCapacity + 1; ++i) enemies.push_back(MakeEnemy("e"));
  for (int i = 0; i < SpeedZone::kCapacity; ++i) zone->OnTriggerEnter(enemies[i].collider);
  zone->OnTriggerEnter(enemies.back().collider);
  EXPECT_FLOAT_EQ(enemies.back().enemy->free_move_scale, 1.0f) << "full";
  for (int i = 0; i < SpeedZone::kCapacity; ++i) zone->OnTriggerExit(enemies[i].collider);
  // The enemy turned away while the zone was full was not queued; it has to enter again once
  // places are free.
  zone->OnTriggerEnter(enemies.back().collider);
  EXPECT_FLOAT_EQ(enemies.back().enemy->free_move_scale, 1.5f);
}

TEST_F(SpeedZoneTest, ProjectilesAreRaisedAndLoweredEveryTimeWithoutBound) {
  auto zone = MakeWith<SpeedZone>("zone");
  auto go = MakeObject("shot");
  auto col = go->AddComponent<engine::SphereCollider>();
  auto shot = go->AddComponent<EnemyProjectile>();
  zone->OnTriggerEnter(col);
  zone->OnTriggerEnter(col);
  EXPECT_FLOAT_EQ(shot->speed_factor, 2.0f);
  // Two entries gave 1 + 0.5 + 0.5 = 2; three exits take off 1.5 and leave 0.5, below the starting
  // value.
  for (int i = 0; i < 3; ++i) zone->OnTriggerExit(col);
  EXPECT_FLOAT_EQ(shot->speed_factor, 0.5f);
}

TEST_F(SpeedZoneTest, InvisibleHitAreaHasNoGeometryButIsARaycastTarget) {
  auto area = MakeWith<InvisibleHitArea>("area");
  engine::VertexHelper vh;
  // A vertex is put in first, so a count of zero proves that the call clears the mesh and does not
  // merely add nothing.
  vh.AddVert({0, 0, 0});
  area->OnPopulateMesh(vh);
  EXPECT_EQ(vh.current_vert_count(), 0);
  EXPECT_TRUE(area->raycast_target());
}

}  // namespace
}  // namespace game
