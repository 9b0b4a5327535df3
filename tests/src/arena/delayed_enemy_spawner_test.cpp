// The third arena's delayed spawner: after its delay the enemy of its prefab stands where it stood,
// bound to its kind at full health and counted alive by the enemy manager, and the spawner is gone;
// the enemy then walks to the player like the arena's others.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/arena/delayed_enemy_spawner.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

float Flat(engine::Vector3 v) { return engine::Vector3{v.x, 0, v.z}.magnitude(); }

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
  EXPECT_EQ(enemy->kind_id, kEnemyDelayedLeaper) << "a kind of the stage's table";
  EXPECT_GT(enemy->max_health, 0.0f) << "bound to its kind's record";
  EXPECT_FLOAT_EQ(enemy->health, enemy->max_health);
  const auto body = [&] { return (enemy->root ? enemy->root : enemy->transform())->position(); };
  EXPECT_LT(Flat(body() - at), 1.0f);
  EXPECT_EQ(enemies->alive_count, alive + 1);
  Step(2);
  EXPECT_FALSE(script) << "it removes itself";
  // It walks the arena's navmesh to the player, as the arena's other enemies do.
  ASSERT_TRUE(enemy->agent && enemy->agent->is_on_nav_mesh()) << "it rides a carrier";
  const float from = Flat(body() - player->transform()->position());
  Step(60 * 3);
  EXPECT_LT(Flat(body() - player->transform()->position()), from - 3.0f) << "it comes at him";
}

}  // namespace
}  // namespace game
