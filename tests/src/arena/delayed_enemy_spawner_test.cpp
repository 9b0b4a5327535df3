// The third arena's delayed spawner: after its delay the enemy of its prefab stands where it stood,
// bound to its kind at full health and counted alive by the enemy manager, and the spawner is gone.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "src/arena/delayed_enemy_spawner.h"
#include "src/enemies/enemy.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class DelayedEnemySpawnerTest : public testing::ArenaTest {};

TEST_F(DelayedEnemySpawnerTest, TheEnemyComesAfterTheDelayBoundToItsKindAndCountedAlive) {
  ASSERT_TRUE(LoadArena("stage_03"));
  spawner->level_type = 0;  // no timed spawns: only the script's enemy
  const auto scripts = engine::Object::FindObjectsOfType<DelayedEnemySpawner>();
  ASSERT_EQ(scripts.size(), 1u);
  const Ref<DelayedEnemySpawner> script = scripts[0];
  const engine::Vector3 at = script->transform()->position();
  const float delay = script->delay;
  const int alive = enemies->alive_count;
  const std::size_t live = enemies->live_enemies.size();
  Step(static_cast<int>(60 * delay) - 10);
  EXPECT_EQ(enemies->live_enemies.size(), live) << "not before its delay";
  ASSERT_TRUE(StepUntil(15, [&] { return enemies->live_enemies.size() > live; }));
  const Ref<Enemy> enemy = enemies->live_enemies.back();
  ASSERT_TRUE(enemy);
  EXPECT_EQ(enemy->kind_id, 20);
  EXPECT_GT(enemy->max_health, 0.0f) << "bound to its kind's record";
  EXPECT_FLOAT_EQ(enemy->health, enemy->max_health);
  EXPECT_LT((enemy->transform()->position() - at).magnitude(), 1.0f);
  EXPECT_EQ(enemies->alive_count, alive + 1);
  Step(2);
  EXPECT_FALSE(script) << "it removes itself";
}

}  // namespace
}  // namespace game
