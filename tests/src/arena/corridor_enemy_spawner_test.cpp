// The corridor's spawner: a player standing still in it still gets a striker every 10 s (the time
// bonus of 3 per second against its 30 m spacing) 35 m ahead of his progress, within the lane.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "src/arena/corridor_enemy_spawner.h"
#include "src/enemies/enemy.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class CorridorEnemySpawnerTest : public testing::ArenaTest {
 protected:
  int Count(int kind) const {
    int n = 0;
    for (const Ref<Enemy>& e : enemies->live_enemies)
      if (e && e->kind_id == kind && e->health > 0) ++n;
    return n;
  }
};

TEST_F(CorridorEnemySpawnerTest, AStandingPlayerGetsAStrikerEveryTenSecondsThirtyFiveMetresAhead) {
  ASSERT_TRUE(LoadArena("corridor_01"));
  spawner->level_type = 0;  // the corridor's own spawner alone
  const auto found = engine::Object::FindObjectsOfType<CorridorEnemySpawner>();
  ASSERT_EQ(found.size(), 1u);
  const Ref<CorridorEnemySpawner> corridor = found[0];
  ASSERT_FALSE(corridor->entries.empty());
  const int kind = corridor->entries[0].kind;
  Step(5);
  ASSERT_TRUE(corridor->active) << "the player stands in it";
  const int before = Count(kind);
  const float interval = corridor->entries[0].spacing / GameState::advance_rate;
  Step(static_cast<int>(60 * interval) - 20);
  EXPECT_EQ(Count(kind), before);
  ASSERT_TRUE(StepUntil(40, [&] { return Count(kind) > before; }));
  // The newest of the kind's lives.
  Ref<Enemy> striker;
  for (const Ref<Enemy>& e : enemies->live_enemies)
    if (e && e->kind_id == kind && (!striker || e->spawn_id > striker->spawn_id)) striker = e;
  ASSERT_TRUE(striker);
  const engine::Transform& volume = *corridor->transform();
  const Vector3 d = (striker->root ? striker->root->position() : striker->transform()->position()) - volume.position();
  EXPECT_NEAR(Vector3::Dot(d, volume.forward()), corridor->player_progress + CorridorEnemySpawner::kAhead, 1.5f);
  EXPECT_LE(std::fabs(Vector3::Dot(d, volume.right())), CorridorEnemySpawner::kLaneHalfWidth + 0.5f);
}

}  // namespace
}  // namespace game
