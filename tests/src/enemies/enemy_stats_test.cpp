// The enemy's stats: maximum health from the kind's record, the loops, the difficulty entries and
// the permanent upgrade; speed with the loop bonus; acceleration; attack damage; spawn identities.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/src/enemies/enemy_fixture.h"

namespace game {
namespace {

using testing::EnemyTest;

// Sets the inputs of the stat formulas by hand and compares the results with numbers worked out in
// the tests. The maximum health is fixed when a life begins and kept in a cache, so its inputs
// must be set before the enemy is made, or the cache reset to -1. Speed, acceleration and attack
// damage follow the current inputs at each call, so one enemy can be asked again after a change.
// The usual test kind has 100 health, speed 4 and damage 10.
class EnemyStatsTest : public EnemyTest {};

// One row of the health table. A 0 in any input field leaves that factor out, so each row can show
// one effect by itself.
struct HealthCase {
  const char* name;
  float health_multiplier;  // entry 0
  float health_percent;     // entry 0
  // Added after the percentage: 100 x 1.1 + 5 = 115, where adding first would give 115.5.
  float health_flat;        // entry 0
  // Read in addition to entry 0, which applies as well.
  float ground_percent;     // entry 2
  int upgrade19;
  float expected;  // kind health 100, no loop
};

class HealthTest : public EnemyStatsTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthTest, DifficultyEntriesAndTheUpgradeScaleTheKindsHealth) {
  const HealthCase c = GetParam();
  EnemyDifficulty& all = enemies->difficulty[0];
  all.health_multiplier = c.health_multiplier;
  all.health_percent = c.health_percent;
  all.health_flat = c.health_flat;
  enemies->difficulty[2].health_percent = c.ground_percent;
  GameState::meta_upgrade_levels[19] = c.upgrade19;
  // The enemy is made last, since its maximum is worked out as it is created.
  EXPECT_NEAR(MakeEnemy()->max_health, c.expected, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HealthTest,
    ::testing::Values(HealthCase{"plain", 0, 0, 0, 0, 0, 100}, HealthCase{"half adds to one", 0.5f, 0, 0, 0, 0, 150},
                      HealthCase{"two multiplies as it is", 2.0f, 0, 0, 0, 0, 200},
                      HealthCase{"a tiny multiplier changes nothing", 0.0005f, 0, 0, 0, 0, 100},
                      HealthCase{"percent then flat", 0, 10, 5, 0, 0, 115},
                      HealthCase{"the ground entry", 0, 0, 0, 50, 0, 150},
                      HealthCase{"upgrade 19 adds a quarter per level", 0, 0, 0, 0, 2, 150}));

TEST_F(EnemyStatsTest, TheFirstOverrideHoldsForTheWholeLife) {
  auto e = MakeEnemy();
  // -1 marks the cache as empty, so the next call computes afresh and its override is the one that
  // stays.
  e->max_health_cache = -1;
  EXPECT_FLOAT_EQ(e->GetMaxHealth(5000), 5000);
  EXPECT_FLOAT_EQ(e->GetMaxHealth(0), 5000) << "the first call fixed it";
  e->Initialize(kKind, -1);
  EXPECT_FLOAT_EQ(e->max_health, 100) << "a new life takes the kind's health again";
}

TEST_F(EnemyStatsTest, LoopsScaleByHealthClassAndShareOneHealthPerKindUntilTheNextLoop) {
  enemies->StartNextLoop();
  player->run_time = 100;
  auto first = MakeEnemy();
  // Class 0's base 1 times 2^0 x 500 / 60 x (0 + 100 - 1800) + 20000.
  const float u = static_cast<float>(500.0 / 60.0 * (100.0 - 1800.0) + 20000.0);
  EXPECT_NEAR(first->max_health, first->health_by_class[0] * u, 0.01f);
  // A later clock would give another health, so equal values prove that the second enemy took the
  // stored one.
  player->run_time = 900;
  EXPECT_FLOAT_EQ(MakeEnemy()->max_health, first->max_health) << "the loop's health of the kind";
  const float boss = MakeEnemy(105, Enemy::kBossTier)->max_health;
  player->run_time = 1200;
  EXPECT_GT(MakeEnemy(105, Enemy::kBossTier)->max_health, boss) << "bosses are recomputed every time";
  enemies->StartNextLoop();
  EXPECT_TRUE(enemies->loop_health_map.empty());
  EXPECT_GT(MakeEnemy()->max_health, first->max_health) << "a new loop renews the map";
}

TEST_F(EnemyStatsTest, ABossOf55000InModeKind15IsNotDoubled) {
  enemies->StartNextLoop();
  gm->mode = StageId{15};
  auto boss = MakeEnemy(kKind, Enemy::kBossTier);
  const float plain = boss->max_health;
  // Without emptying the cache the calls below would only repeat the first result.
  boss->max_health_cache = -1;
  const float with_override = boss->GetMaxHealth(55000);
  boss->max_health_cache = -1;
  // After a loop the override is not the result itself: 1000 gives the same health as no override,
  // and only 55000 changes the outcome.
  const float other_override = boss->GetMaxHealth(1000);
  EXPECT_FLOAT_EQ(with_override, plain / 2) << "the 55000 override skips the doubling";
  EXPECT_FLOAT_EQ(other_override, plain);
}

TEST_F(EnemyStatsTest, KindTenStartsFromAStoredBaseSoRecomputationsNeverCompound) {
  enemies->difficulty[0].health_percent = 50;  // every evaluation multiplies by 1.5
  auto go = MakeObject("kind10");
  auto e = go->AddComponent<Enemy>();
  // This value, present before the first Initialize, becomes the base: 400 x 1.5 = 600. If the
  // last maximum were used as the base, the next evaluation would already give 900.
  e->max_health = 400;  // set on the object
  e->Initialize(10, -1);
  EXPECT_FLOAT_EQ(e->max_health, 600);
  for (int i = 0; i < 5; ++i) {
    // Exposing also evaluates the maximum again, so each round has two chances to compound.
    e->ApplyExposed();
    e->Initialize(10, -1);
  }
  EXPECT_FLOAT_EQ(e->max_health, 600) << "the base is the first maximum, not the last";
}

// The bonus is what the finished loops add to the basic speed of 4. At nine loops an ordinary
// enemy gains 4, an elite 3 and a boss nothing.
struct SpeedCase {
  int loops;
  int tier;
  float bonus;
};

class SpeedTest : public EnemyStatsTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, TheLoopBonusFollowsTheTier) {
  const SpeedCase c = GetParam();
  for (int i = 0; i < c.loops; ++i) enemies->StartNextLoop();
  EXPECT_FLOAT_EQ(MakeEnemy(kKind, c.tier)->GetMoveSpeed(), 4.0f + c.bonus);
}

INSTANTIATE_TEST_SUITE_P(Loops, SpeedTest,
                         ::testing::Values(SpeedCase{0, 0, 0}, SpeedCase{1, 0, 1}, SpeedCase{4, 0, 2.5f},
                                           SpeedCase{9, 0, 4}, SpeedCase{13, 0, 5}, SpeedCase{3, Enemy::kEliteTier, 1},
                                           SpeedCase{9, Enemy::kEliteTier, 3}, SpeedCase{9, Enemy::kBossTier, 0}));

TEST_F(EnemyStatsTest, SpeedFactorAccelerationAndAttackDamage) {
  auto e = MakeEnemy();
  enemies->difficulty[0].speed_factor = 0;
  EXPECT_FLOAT_EQ(e->GetMoveSpeed(), 4) << "a factor of exactly 0 leaves the speed alone";
  enemies->difficulty[0].speed_factor = 2;
  EXPECT_FLOAT_EQ(e->GetMoveSpeed(), 8);
  // Speed 8 still gets the default of 10, while speed 20 below raises the acceleration to 40.
  EXPECT_FLOAT_EQ(e->GetAcceleration(), 10) << "acceleration 0 means 10";
  enemies->difficulty[0].speed_factor = 5;  // speed 20
  EXPECT_FLOAT_EQ(e->GetAcceleration(), 40);
  enemies->difficulty[0].damage_multiplier = 2;
  enemies->difficulty[2].damage_percent = 50;
  GameState::meta_upgrade_levels[19] = 1;
  // An argument of 0 means the enemy's own damage: 10 x 2 x 1.5 x 2 = 60. The 4 below takes its
  // place and gives 24.
  EXPECT_FLOAT_EQ(e->GetAttackDamage(0), 10 * 2 * 1.5f * 2) << "damage doubles with each upgrade-19 level";
  EXPECT_FLOAT_EQ(e->GetAttackDamage(4), 4 * 2 * 1.5f * 2);
  // In this mode the game manager's factor of 3 comes on top, making 180.
  gm->escalating = true;
  gm->damage_multiplier = 3;
  EXPECT_FLOAT_EQ(e->GetAttackDamage(0), 10 * 3 * 2 * 1.5f * 2);
}

TEST_F(EnemyStatsTest, EverySpawnTakesANewRisingSpawnId) {
  auto e = MakeEnemy();
  const int first = e->spawn_id;
  // Reusing the same object counts as a new spawn, so an id remembered from an earlier life no
  // longer matches it.
  e->Initialize(kKind, -1);
  const int second = e->spawn_id;
  EXPECT_GT(second, first);
  e->ResetForSpawn();
  EXPECT_GT(e->spawn_id, second);
  EXPECT_GT(MakeEnemy()->spawn_id, e->spawn_id);
}

TEST_F(EnemyStatsTest, HealthClassesAndKindSets) {
  struct {
    int kind;
    int tier;
    // The tier overrides the kind: kind 35 is class 1 at tier 0 but class 6 at tier 6 and class 7
    // at tier 5. Kind 20 falls into class 0.
    int health_class;
  } cases[] = {{35, 0, 1}, {68, 0, 2}, {49, 0, 3}, {60, 0, 4}, {44, 0, 5}, {20, 0, 0}, {35, 6, 6}, {35, 5, 7}};
  auto e = MakeWith<Enemy>("e");
  for (auto c : cases) {
    e->kind_id = c.kind;
    e->tier = c.tier;
    EXPECT_EQ(e->GetHealthClass(), c.health_class) << c.kind << " tier " << c.tier;
  }
  e->kind_id = 19;
  EXPECT_TRUE(e->IsSpecialKind());
  e->kind_id = 30;
  EXPECT_TRUE(e->IsPlainContactKind());
  e->kind_id = 31;
  EXPECT_FALSE(e->IsPlainContactKind());
}

}  // namespace
}  // namespace game
