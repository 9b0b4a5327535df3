// The enemy manager: pools, loops, the exempt and group tables, dismissal, and where the four spawn
// operations place enemies.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/navigation/nav_mesh_agent.h"
#include "tests/src/enemies/enemy_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::EnemyTest;

// Runs the enemy manager through pools, loops, dismissal and spawning, mostly by calling it
// directly and stepping frames where its own update must act. Pools, the variant flag and the
// carrier prefab have to be set before the first frame, because the manager's Start fills the
// pools then. In variant A the live list also holds idle pooled instances, so the tests tell
// spawned enemies by their active objects or by alive_count.
class EnemyManagerTest : public EnemyTest {
 protected:
  // The first frame runs the manager's Start, which fills the pools.
  void StartManager() { Step(); }
};

TEST_F(EnemyManagerTest, APoolOfThreeLendsLastInFirstThenMakesANewOneAndTakesAllBack) {
  AddPool(kKind, 3);
  StartManager();
  // The reference stays valid because no pool is added after this; another push_back could move
  // the vector's elements.
  EnemyPool& pool = enemies->enemy_pools[0];
  ASSERT_EQ(pool.free.size(), 3u);
  EXPECT_EQ(enemies->live_enemies.size(), 3u) << "variant A lists every instance";
  for (const auto& e : pool.free) EXPECT_FALSE(e->game_object()->active_self());
  const Ref<Enemy> last = pool.free.back();
  std::vector<Ref<Enemy>> taken;
  // Four takes from a pool of three: the first three come off the back of the free list and the
  // fourth has to be made.
  for (int i = 0; i < 4; ++i) taken.push_back(enemies->TakeFromPool(kKind));
  EXPECT_EQ(taken[0], last);
  EXPECT_TRUE(taken[0]->game_object()->active_self());
  ASSERT_TRUE(taken[3]);
  EXPECT_EQ(enemies->live_enemies.size(), 4u) << "the new instance joins the list";
  EXPECT_TRUE(pool.free.empty());
  for (auto& e : taken) enemies->RecycleEnemy(e);
  EXPECT_EQ(pool.free.size(), 4u) << "pools only grow";
  // Recycled enemies are parked far away from the level as well as deactivated.
  EXPECT_EQ(taken[1]->transform()->position(), (Vector3{-200, -200, -200}));
  EXPECT_FALSE(enemies->TakeFromPool(99)) << "no pool for the kind";
}

TEST_F(EnemyManagerTest, VariantBHangsEveryPooledEnemyUnderItsOwnCarrier) {
  // Only the manager's flag is set and game_variant stays 0; inside a level the flag alone
  // decides.
  enemies->is_variant_b = true;
  auto carrier = Dormant("carrier");
  carrier->AddComponent<engine::NavMeshAgent>();
  enemies->ground_carrier_prefab = carrier;
  AddPool(kKind, 2);
  StartManager();
  EXPECT_TRUE(enemies->live_enemies.empty());
  for (const auto& e : enemies->enemy_pools[0].free) {
    ASSERT_TRUE(e->transform()->parent());
    EXPECT_TRUE(e->transform()->parent()->GetComponent<engine::NavMeshAgent>());
    EXPECT_FALSE(e->transform()->parent()->game_object()->active_self());
    EXPECT_EQ(e->transform()->local_position(), (Vector3{0, 2, 0}));
  }
  Ref<Enemy> e = enemies->TakeFromPool(kKind);
  EXPECT_TRUE(e->skip_idle_variant);
  EXPECT_FALSE(e->game_object()->active_self()) << "the next update activates it";
  Step();
  EXPECT_TRUE(e->game_object()->active_self());
  EXPECT_TRUE(e->transform()->parent()->game_object()->active_self());
}

TEST_F(EnemyManagerTest, LoopsRaiseEntryZerosDamageMultiplierAndRenewTheHealthMap) {
  for (int i = 0; i < 3; ++i) {
    // Put back on each turn, so that each call has an entry to clear.
    enemies->loop_health_map[kKind] = 1;
    enemies->StartNextLoop();
    EXPECT_TRUE(enemies->loop_health_map.empty());
  }
  EXPECT_EQ(enemies->loop_count, 3);
  EXPECT_FLOAT_EQ(enemies->difficulty[0].damage_multiplier, 8);
  EXPECT_TRUE(enemies->HasLooped());
}

TEST_F(EnemyManagerTest, ExemptEnemiesGroupSizesAndDismissal) {
  auto e = MakeEnemy(35);
  // For kind 35 the exemption ends at exactly 840: 839 is still exempt and 840 is not. The elite
  // tier set below exempts the enemy regardless of that time.
  player->run_time = 839;
  EXPECT_TRUE(enemies->IsEnemyExempt(*e));
  player->run_time = 840;
  EXPECT_FALSE(enemies->IsEnemyExempt(*e));
  e->tier = Enemy::kEliteTier;
  EXPECT_TRUE(enemies->IsEnemyExempt(*e));
  EXPECT_EQ(EnemyManager::GetGroupSize(22), 5);
  EXPECT_EQ(EnemyManager::GetGroupSize(24), 20);
  EXPECT_EQ(EnemyManager::GetGroupSize(25), 0);
  auto keeper = MakeEnemy(0);
  // The elite enemy is exempt at this point and is dismissed all the same: exemption does not
  // spare it, while being kind 0 does.
  EnemyManager::DismissAllEnemies();
  EXPECT_TRUE(e->is_inactive);
  EXPECT_FALSE(keeper->is_inactive) << "kind 0 is left alone";
}

TEST_F(EnemyManagerTest, ADyingEnemyCountsOnceAndReturnsToItsPoolWhenItsBodyIsDone) {
  AddPool(kKind, 1);
  StartManager();
  Ref<Enemy> e = enemies->SpawnEnemy(kKind, {0, 0, 5}, false, false, -1, false);
  ASSERT_TRUE(e);
  EXPECT_EQ(enemies->alive_count, 1);
  // With this off, the body stays for corpse_time, which opens the gap between leaving the count
  // and returning to the pool that the test checks.
  e->recycle_at_once = false;
  e->corpse_time = 0.5f;
  e->is_inactive = true;
  Step();
  EXPECT_EQ(enemies->alive_count, 0);
  EXPECT_TRUE(e->game_object()->active_self()) << "the body lies until its corpse time is up";
  Step(10);
  EXPECT_EQ(enemies->alive_count, 0) << "counted once, not once per frame";
  ASSERT_TRUE(StepUntil(60, [&] { return !e->game_object()->active_self(); }));
  EXPECT_EQ(enemies->enemy_pools[0].free.size(), 1u);
}

class SpawnTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    AddPool(kKind, 2);
    AddPool(7, 2, true);
    Step();  // the manager's Start fills the pools
    // Off the centre line on purpose of the checks: z results follow the player while corridor x
    // results do not, and at x 40 a mix-up of the two would show.
    player->transform()->set_position({40, 0, 100});
  }
};

TEST_F(SpawnTest, SpawnEnemyPlacesAtThePositionAndLiftsFlyersUnlessTheyKeepTheirHeight) {
  Ref<Enemy> e = enemies->SpawnEnemy(kKind, {3, 1, 4}, true, false, 500, true);
  EXPECT_EQ(e->transform()->position(), (Vector3{3, 1, 4}));
  EXPECT_EQ(e->spawn_position, (Vector3{3, 1, 4}));
  EXPECT_FLOAT_EQ(e->health, e->max_health);
  EXPECT_FLOAT_EQ(e->max_health, 500) << "the override, fixed";
  Ref<Enemy> kept = enemies->SpawnEnemy(7, {0, 5, 0}, false, true, -1, false);
  EXPECT_FLOAT_EQ(kept->transform()->position().y, 5);
  bool rose = false;
  int spawned = 2;
  // The lift is random between 0 and 10, so up to five tries are allowed for one that rises. The
  // step expression also runs after the successful try, so spawned counts that enemy too. It
  // starts at 2 for the two spawned above.
  for (int i = 0; i < 5 && !rose; ++i, ++spawned) {
    Ref<Enemy> f = enemies->SpawnEnemy(7, {0, 5, 0}, false, false, -1, false);
    const float y = f->transform()->position().y;
    EXPECT_GE(y, 5);
    EXPECT_LE(y, 15);
    rose = y > 5;
  }
  EXPECT_TRUE(rose);
  EXPECT_EQ(enemies->alive_count, spawned);
}

TEST_F(SpawnTest, AheadLandsInTheCorridorDepthAheadOfThePlayer) {
  for (int i = 0; i < 10; ++i) enemies->SpawnEnemyAhead(kKind, 10);
  int placed = 0;
  for (const auto& e : enemies->live_enemies) {
    // The live list also holds the idle enemies of the kind 7 pool, which must not be counted.
    if (!e->game_object()->active_self()) continue;
    const Vector3 p = e->transform()->position();
    EXPECT_FLOAT_EQ(p.y, 0);
    // Depth is relative to the player, 100 + 10 = 110, but x is held to -9..9 around the
    // corridor's centre even though the player stands at x 40.
    EXPECT_FLOAT_EQ(p.z, 110);
    EXPECT_GE(p.x, -9);
    EXPECT_LE(p.x, 9);
    ++placed;
  }
  EXPECT_EQ(placed, 10);
  const int alive = enemies->alive_count;
  enemies->SpawnEnemyAhead(10, 10);
  EXPECT_EQ(enemies->alive_count, alive) << "kind 10 enters as the boss group, uncounted";
}

TEST_F(SpawnTest, TheSpawnBlockStopsTheGuardedOperationsButNotSpawnEnemy) {
  player->spawn_blocked = true;
  const std::size_t free = enemies->enemy_pools[0].free.size();
  enemies->SpawnEnemyAtPosition(kKind, {1, 0, 1});
  enemies->SpawnEnemyAhead(kKind, 5);
  EXPECT_EQ(enemies->alive_count, 0);
  // The block acts before the pool is touched, so a refused spawn does not use up an instance.
  EXPECT_EQ(enemies->enemy_pools[0].free.size(), free);
  EXPECT_TRUE(enemies->SpawnEnemy(kKind, {1, 0, 1}, false, false, -1, false));
  EXPECT_EQ(enemies->alive_count, 1);
}

TEST_F(SpawnTest, AKindWithoutAPoolIsReportedAndPlacesNothing) {
  EXPECT_FALSE(enemies->SpawnEnemy(99, {}, false, false, -1, false));
  enemies->SpawnEnemyAtPosition(99, {});
  enemies->SpawnEnemyAhead(99, 1);
  EXPECT_EQ(enemies->alive_count, 0);
  int reported = 0;
  for (const auto& m : LoggedOfType(engine::LogType::Error)) reported += m.condition.find("no pool for enemy kind 99") != std::string::npos;
  // One error from each of the three calls; SpawnEnemy also returns an empty reference.
  EXPECT_EQ(reported, 3);
}

TEST_F(SpawnTest, OnATunnelWallTheEnemyStandsEightUnitsFromTheAxisFacingBack) {
  auto segment = MakeObject("segment")->transform();
  enemies->tunnel_segments = {segment};
  auto origin = MakeObject("origin")->transform();
  player->transform()->set_position({0, 0, 20});
  std::set<int> walls;
  for (int i = 0; i < 30; ++i) {
    enemies->SpawnEnemyOnTunnelWall(kKind, origin);
    Ref<Enemy> e;
    for (const auto& candidate : enemies->live_enemies) {
      // The wall spawn's result is not used here, so the new enemy is recognised as the active
      // child of the only segment.
      if (candidate->game_object()->active_self() && candidate->transform()->parent() == segment) e = candidate;
    }
    ASSERT_TRUE(e);
    const Vector3 p = e->transform()->position();
    EXPECT_FLOAT_EQ(p.z, 55.0f);
    // The enemy stands against a side, the floor or the ceiling, so the larger of the two offsets
    // is its distance from the axis.
    const float axis = std::max(std::fabs(p.x), std::fabs(p.y));
    EXPECT_NEAR(axis, 8.0f, 1e-4f);
    if (p.y > 7.9f) walls.insert(180);
    // Recycled and unhooked from the segment, so that the search in the next round can match only
    // the enemy spawned then.
    enemies->RecycleEnemy(e);
    e->transform()->SetParent({}, true);
  }
  EXPECT_TRUE(walls.count(180)) << "the ceiling is one of the walls";
}

}  // namespace
}  // namespace game
