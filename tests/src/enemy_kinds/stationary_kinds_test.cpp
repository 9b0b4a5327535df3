// The stationary kinds of the default arenas: the nest settles on a nest point and, from 10 s of
// arena time after it came, releases one kind-49 enemy every 2 s while it lives.
#include <gtest/gtest.h>

#include <vector>

#include "src/arena/arena_enemy_spawner.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/enemy_kinds/spawner_nest_behaviour.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class StationaryKindsTest : public testing::ArenaTest {
 protected:
  void Load(const char* scene) {
    ASSERT_TRUE(LoadArena(scene, 7));
    spawner->spawn_timer = -1e9f;  // only the enemies a test places and theirs
    for (auto& row : player->weapons)
      for (auto& w : row)
        if (w) w->set_enabled(false);
    player->god_flag = true;  // what they release may not end the run
  }
  int Live(int kind) const {
    int n = 0;
    for (const Ref<Enemy>& e : enemies->live_enemies)
      if (e && e->kind_id == kind && e->is_alive) ++n;
    return n;
  }
};

constexpr int kNestKind = 34;

TEST_F(StationaryKindsTest, Stage1sNestReleasesOneKind49EveryTwoSecondsFromTenSecondsOnUntilItDies) {
  Load("stage_01");
  Ref<Enemy> nest = enemies->SpawnEnemy(kNestKind, {0, 0, 12}, false, false, -1, false);
  ASSERT_TRUE(nest);
  Ref<SpawnerNestBehaviour> behaviour = nest->behaviour.As<SpawnerNestBehaviour>();
  ASSERT_TRUE(behaviour) << "kind 34 plays its own class";
  const double start = spawner->loop_time;
  Step(2);
  EXPECT_TRUE(spawner->exclude_kind_34) << "no second nest while it lives";
  const Vector3 at = melee_kit::BodyOf(*nest).position();
  bool on_point = false;
  for (const auto& point : GameState::level_points->summon_points)
    on_point = on_point || (point->position() - at).sqr_magnitude() < 1e-4f;
  EXPECT_TRUE(on_point) << "settled on a nest point";

  std::vector<double> releases;
  int seen = 0;
  while (spawner->loop_time - start < 17.0) {
    Step();
    for (int n = Live(SpawnerNestBehaviour::kReleasedKind); seen < n; ++seen) releases.push_back(spawner->loop_time - start);
  }
  ASSERT_GE(releases.size(), 3u);
  EXPECT_GE(releases.front(), 10.0) << "quiet for its first 10 s";
  EXPECT_LE(releases.front(), 12.05);
  for (size_t i = 1; i < releases.size(); ++i) EXPECT_NEAR(releases[i] - releases[i - 1], 2.0, 0.05) << i;

  nest->health = 0;
  nest->Die({}, 0, {}, false, false);
  Step();
  EXPECT_FALSE(spawner->exclude_kind_34);
  const int after = Live(SpawnerNestBehaviour::kReleasedKind);
  Step(60 * 5);
  EXPECT_EQ(Live(SpawnerNestBehaviour::kReleasedKind), after) << "a dead nest releases nothing";
}

}  // namespace
}  // namespace game
