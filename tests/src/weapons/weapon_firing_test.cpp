// The firing routines: a hitscan shot's grid and pellets, probe reach, walls that stop piercing
// rays, chained links with their falloff, trail bullets from launch to death, and the throttle of
// bullet objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/quaternion.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/run/character_stats.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

class WeaponFiringTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    CharacterStats::active = {};
    CharacterStats::active.crit_chance_bonus = -1;
  }
  void TearDown() override {
    CharacterStats::active = {};
    CombatTest::TearDown();
  }
  engine::Ref<EnemyHitbox> Fire(WeaponBase& w, bool grid = false, float spread = 0, bool probe = false,
                                bool trail = false) {
    return w.Shoot(false, spread, probe, grid, 0, trail, 0, false, {});
  }
};

struct GridCase {
  const char* name;
  int u33, u34, u38;
  bool grid;
  int rays;
  float factor;
};

class ShotGridTest : public WeaponFiringTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(ShotGridTest, DirectionsAndTheSpreadScale) {
  const GridCase& c = GetParam();
  auto weapon = MakeWeapon(3);
  weapon->upgrade_counts[33] = c.u33;
  weapon->upgrade_counts[34] = c.u34;
  weapon->upgrade_counts[38] = c.u38;
  // One large target that every ray of the grid (at most 5 degrees off) meets.
  const auto wall = MakeEnemy({0, 0, 20}, 1, 1e6f, 4.0f);
  Fire(*weapon, c.grid);
  ASSERT_EQ(static_cast<int>(wall.hitbox->hits.size()), c.rays);
  for (const HitInfo& hit : wall.hitbox->hits) EXPECT_FLOAT_EQ(hit.damage, 10.0f * c.factor);
  EXPECT_EQ(weapon->ammo, -1.0f);  // one round for the whole shot
}

INSTANTIATE_TEST_SUITE_P(Cases, ShotGridTest,
                         ::testing::Values(GridCase{"single", 0, 0, 0, false, 1, 1.0f},
                                           GridCase{"grid_3x3", 1, 1, 1, true, 9, 1.0f / 3},
                                           GridCase{"columns_without_special", 1, 1, 0, false, 3, 1.0f},
                                           GridCase{"special_without_grid_flag", 1, 1, 1, false, 1, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponFiringTest, PelletsFanOutAtTwoDegreesAfterTheFirst) {
  auto weapon = MakeWeapon(3);
  weapon->level_stats.shots_per_direction = 3;
  auto at = [](float yaw) {
    return engine::Quaternion::AngleAxis(yaw, engine::Vector3::up()) * engine::Vector3{0, 0, 50};
  };
  const auto straight = MakeEnemy(at(0), 1, 1000, 0.3f);
  const auto right = MakeEnemy(at(2), 2, 1000, 0.3f);
  const auto left = MakeEnemy(at(-2), 3, 1000, 0.3f);
  Fire(*weapon, false, 1.0f);
  EXPECT_EQ(straight.hitbox->hits.size(), 1u);
  EXPECT_EQ(right.hitbox->hits.size(), 1u);
  EXPECT_EQ(left.hitbox->hits.size(), 1u);
}

TEST_F(WeaponFiringTest, ProbesReachEightyAndPiercingRaysStopAtWalls) {
  WeaponLevelStats level = DefaultLevel();
  level.reach_bonus = 30;
  auto weapon = MakeWeapon(3, level);
  const auto distant = MakeEnemy({0, 0, 60}, 1);
  Fire(*weapon);  // a shot reaches 30
  EXPECT_TRUE(distant.hitbox->hits.empty());
  EXPECT_TRUE(Fire(*weapon, false, 0, true) == distant.hitbox);  // a probe 80, dealing nothing
  EXPECT_TRUE(distant.hitbox->hits.empty());
  auto wide = MakeWeapon(38, level);  // type 38 probes its own reach with 6 more radius
  const auto beside = MakeEnemy({5, 0, 20}, 2);
  EXPECT_TRUE(Fire(*wide, false, 0, true) == beside.hitbox);
  beside.hitbox->game_object()->SetActive(false);
  EXPECT_FALSE(Fire(*wide, false, 0, true));

  GameState::stats.game_variant = 1;
  weapon->level_stats.reach_bonus = 100;
  weapon->upgrade_counts[8] = 1;
  MakeWall(40);
  const auto near = MakeEnemy({0, 0, 10}, 3);
  Fire(*weapon);
  EXPECT_EQ(near.hitbox->hits.size(), 1u);
  EXPECT_TRUE(distant.hitbox->hits.empty());
}

// The auto-aim upgrade turns every shot to an enemy that its 20-unit check admits: the search
// reaches as far as the check does, so no admitted enemy gets a shot in a random direction.
TEST_F(WeaponFiringTest, AutoAimHitsEveryEnemyItsCheckAdmits) {
  struct Case {
    bool auto_aim;
    engine::Vector3 enemy;
    int hits_of_20;
  };
  for (const Case& c : {Case{false, {0, 0, 15}, 20}, Case{false, {2, 0, 15}, 0}, Case{true, {2, 0, 8}, 20},
                        Case{true, {2, 0, 15}, 20}, Case{true, {2, 0, 19}, 20}}) {
    SCOPED_TRACE(::testing::Message() << "auto-aim " << c.auto_aim << " at " << c.enemy.z);
    auto weapon = MakeWeapon(22);  // a weapon that offers the upgrade
    if (c.auto_aim) weapon->ApplyUpgrade(18);
    const auto target = MakeEnemy(c.enemy, 1, 1e6f);
    for (int i = 0; i < 20; ++i) Fire(*weapon);
    EXPECT_EQ(static_cast<int>(target.hitbox->hits.size()), c.hits_of_20);
    target.enemy->game_object()->SetActive(false);
  }
}

TEST_F(WeaponFiringTest, ChainLinksHalveTheirDamageInVariantB) {
  WeaponStatsRecord row;
  row.value_8 = 1;
  SetStats(3, row);
  for (bool variant_b : {true, false}) {
    GameState::stats.game_variant = variant_b ? 1 : 0;
    auto weapon = MakeWeapon(3);
    weapon->upgrade_counts[7] = 3;  // bounce limit 3: three links after the shot
    // The shot meets a; each link aims at the nearest other enemy, so the links go a -> b -> a -> b
    // and no link ray passes through a second enemy.
    const int base = variant_b ? 10 : 20;
    const auto a = MakeEnemy({0, 0, 10}, base + 1);
    const auto b = MakeEnemy({4, 0, 10}, base + 2);
    const auto c = MakeEnemy({0, 0, 14}, base + 3);
    engine::Random::InitState(11);  // a seed under which no link takes the one-in-five random turn
    Fire(*weapon);
    std::vector<float> damages;
    for (const Target* t : {&a, &b, &c}) {
      for (const HitInfo& h : t->hitbox->hits) damages.push_back(h.damage);
      t->enemy->game_object()->SetActive(false);
    }
    std::sort(damages.begin(), damages.end());
    const std::vector<float> expected =
        variant_b ? std::vector<float>{1.25f, 2.5f, 5.0f, 10.0f} : std::vector<float>{10, 10, 10, 10};
    EXPECT_EQ(damages, expected) << (variant_b ? "variant B" : "variant A");
  }
}

TEST_F(WeaponFiringTest, TrailBulletsFlyHitAndDieIntoTheirPool) {
  WeaponItemRecord item;
  item.projectile_speed = 60;
  SetItem(3, item);
  auto weapon = MakeWeapon(3);
  auto prefab = MakeObject("tracer bullet");
  prefab->SetActive(false);
  weapon->projectile_prefabs = {prefab};
  weapon->RefreshWeaponModel(false);  // bullet lifetime 1 s
  const auto target = MakeEnemy({0, 0, 10}, 1);
  Fire(*weapon, false, 0, false, true);
  EXPECT_TRUE(target.hitbox->hits.empty());  // nothing at once
  ASSERT_EQ(weapon->active_bullets.size(), 1u);
  EXPECT_EQ(WeaponBase::live_bullets, 1);
  ASSERT_TRUE(weapon->active_bullets[0].go);
  for (int i = 0; i < 20 && weapon->HasQueuedShots(); ++i) {
    Step(1);
    weapon->UpdateBullets(kFrame);
  }
  ASSERT_EQ(target.hitbox->hits.size(), 1u);
  EXPECT_FALSE(weapon->HasQueuedShots());
  EXPECT_EQ(WeaponBase::live_bullets, 0);
  ASSERT_EQ(weapon->projectile_pools.size(), 1u);
  EXPECT_EQ(weapon->projectile_pools[0].size(), 1u);
  EXPECT_FALSE(weapon->projectile_pools[0][0]->active_self());
}

TEST_F(WeaponFiringTest, ManyLiveBulletsThrottleNewObjectsAndRecyclingCountsThemOut) {
  auto weapon = MakeWeapon(3);
  auto prefab = MakeObject("tracer bullet");
  prefab->SetActive(false);
  weapon->projectile_prefabs = {prefab};
  uint8_t index = 0;
  WeaponBase::live_bullets = 2500;
  EXPECT_FALSE(weapon->TakeBulletObject(index));
  WeaponBase::live_bullets = 1500;
  int made = 0;
  for (int i = 0; i < 400; ++i) made += weapon->TakeBulletObject(index) ? 1 : 0;
  EXPECT_GT(made, 5);
  EXPECT_LT(made, 45);  // about one in twenty
  WeaponBase::live_bullets = 0;
  for (int i = 0; i < 3; ++i) weapon->SpawnProjectileAt({0, 0, 10}, 0, {}, false, {});
  EXPECT_EQ(WeaponBase::live_bullets, 3);
  weapon->RecycleActiveBullets();
  EXPECT_EQ(WeaponBase::live_bullets, 0);
  EXPECT_FALSE(weapon->HasQueuedShots());
  ASSERT_EQ(weapon->projectile_pools[0].size(), 3u);
  // Pooled objects are reused before any new one is made.
  const auto reused = weapon->projectile_pools[0].back();
  EXPECT_TRUE(weapon->TakeBulletObject(index) == reused);
  EXPECT_EQ(weapon->projectile_pools[0].size(), 2u);
}

}  // namespace
}  // namespace game
