// The weapon model pool: row sizes by catalogue category, instances made from the prefab table,
// and the reuse rule of GetInactive.
#include <gtest/gtest.h>

#include "src/arena/game_manager.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_model_pool.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

// Publishes a small set of global tables, lets the pool build its rows from them, and checks the
// row sizes, the instances and which instance is handed out. Publish must run before Build,
// because the pool gets its catalogue and prefabs through GameState. A test that skips Publish
// therefore exercises the path without tables. All weapons share one prefab, so a row's size
// depends on the categories and on whether its prefab entry exists.
class WeaponModelPoolTest : public testing::GameStateTest {
 protected:
  // Every weapon has a prefab with a weapon component; categories as given (default 2).
  void Publish(const std::vector<std::pair<int, int>>& categories, int without_prefab = -1) {
    auto manager = MakeWith<GameManager>("manager");
    auto catalogue = engine::detail::NewObject<WeaponaryTable>();
    auto classes = engine::detail::NewObject<WeaponClassTable>();
    prefab = MakeWith<WeaponBase>("gun prefab");
    for (int w = 0; w < kWeaponCount; ++w) {
      Weaponary entry;
      entry.weapon_id = w;
      entry.category = 2;
      for (const auto& [id, category] : categories) {
        if (id == w) entry.category = category;
      }
      // The catalogue is keyed from 1 while the prefab map is keyed from 0: weapon 5 is found
      // under catalogue key 6 and prefab key 5.
      catalogue->map.Add(WeaponaryKey{w + 1}, entry);
      if (w != without_prefab) classes->second_map.Add(WeaponId{w}, prefab->game_object());
    }
    manager->weaponary_table = catalogue;
    GameState::game_manager = manager;
    GameState::weapon_class_table = classes;
  }
  void TearDown() override {
    // These globals outlive the test object; left set, they would give the test without tables
    // something to build from.
    GameState::game_manager = {};
    GameState::weapon_class_table = {};
    GameStateTest::TearDown();
  }

  // Errors of the pool (the bare game manager logs its own about the tables it lacks).
  int PoolErrors() const {
    int n = 0;
    for (const auto& m : LoggedOfType(engine::LogType::Error)) n += m.condition.starts_with("weapon model pool") ? 1 : 0;
    return n;
  }

  engine::Ref<WeaponBase> prefab;
};

TEST_F(WeaponModelPoolTest, RowSizesFollowTheCategoryOrTheWeaponBefore) {
  // 0: unknown category first (starts at 10); 1: category 3; 2: unknown after it; 3: category 1.
  Publish({{0, 0}, {1, 3}, {2, 7}, {3, 1}});
  WeaponModelPool pool;
  WeaponModelPool::Build(pool);
  // Weapon 2 has unknown category 7 and repeats the 2 of weapon 1; weapon 4 has the default
  // category 2, so it gets 2 although the row before it holds 10.
  const int expected[] = {10, 2, 2, 10, 2};
  for (int w = 0; w < 5; ++w) {
    EXPECT_EQ(pool.rows[static_cast<size_t>(w)].count, expected[w]) << w;
    EXPECT_EQ(pool.rows[static_cast<size_t>(w)].instances.size(), static_cast<size_t>(expected[w])) << w;
  }
  EXPECT_EQ(pool.rows[78].count, 2);
  for (const auto& instance : pool.rows[3].instances) {
    // Stops here on a null instance, which the checks below would dereference.
    ASSERT_TRUE(instance);
    EXPECT_FALSE(instance == prefab);
    EXPECT_FALSE(instance->game_object()->active_self());
  }
  EXPECT_EQ(PoolErrors(), 0);
}

TEST_F(WeaponModelPoolTest, MissingPrefabIsALoggedFaultThatLeavesItsRowEmpty) {
  Publish({}, 40);
  WeaponModelPool pool;
  WeaponModelPool::Build(pool);
  EXPECT_EQ(pool.rows[40].count, 0);
  // The fault is confined to its row: the build carries on with the next weapon.
  EXPECT_EQ(pool.rows[41].count, 2);
  EXPECT_EQ(PoolErrors(), 1);
  EXPECT_FALSE(WeaponModelPool::GetInactive(pool, 40));
}

TEST_F(WeaponModelPoolTest, GetInactiveTakesTheFirstInactiveAndReusesTheFirstWhenAllAreActive) {
  Publish({{5, 3}});
  WeaponModelPool pool;
  WeaponModelPool::Build(pool);
  const auto& row = pool.rows[5].instances;
  ASSERT_EQ(row.size(), 2u);
  EXPECT_TRUE(WeaponModelPool::GetInactive(pool, 5) == row[0]);
  row[0]->game_object()->SetActive(true);
  EXPECT_TRUE(WeaponModelPool::GetInactive(pool, 5) == row[1]);
  row[1]->game_object()->SetActive(true);
  // With both active the result is the first instance again, not null, so a caller can receive a
  // model that is still active.
  EXPECT_TRUE(WeaponModelPool::GetInactive(pool, 5) == row[0]);
  for (int outside : {-1, 79}) EXPECT_FALSE(WeaponModelPool::GetInactive(pool, outside)) << outside;
}

TEST_F(WeaponModelPoolTest, WithoutTablesNothingIsBuilt) {
  WeaponModelPool pool;
  WeaponModelPool::Build(pool);
  EXPECT_EQ(pool.rows[0].count, 0);
  // One error for the whole build, not one per weapon.
  EXPECT_EQ(PoolErrors(), 1);
}

}  // namespace
}  // namespace game
