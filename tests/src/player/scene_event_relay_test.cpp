// The scene relay's events on a default arena: the run's finish waits while the HUD's guard panel
// is up, the reveal object shows, and an enemy's own relay gives it back to its pool.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "src/enemies/enemy.h"
#include "src/hud/game_hud.h"
#include "src/player/scene_event_relay.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

class SceneEventRelayTest : public testing::ArenaTest {};

TEST_F(SceneEventRelayTest, TheFinishWaitsForTheGuardPanelAndTheRevealObjectShows) {
  ASSERT_TRUE(LoadArena("stage_01"));
  spawner->set_enabled(false);
  Ref<SceneEventRelay> relay = MakeWith<SceneEventRelay>("relay");
  ASSERT_TRUE(player->hud);
  player->hud->finish_guard = MakeObject("guard", player->hud->transform());
  relay->FinishRunUnlessPanelShown();
  EXPECT_FALSE(player->run_completed) << "the guard panel is up";
  player->hud->finish_guard->SetActive(false);
  relay->FinishRunUnlessPanelShown();
  EXPECT_TRUE(player->run_completed);

  player->reveal_object = MakeObject("reveal");
  player->reveal_object->SetActive(false);
  relay->ShowPlayerRevealObject();
  EXPECT_TRUE(player->reveal_object->active_self());
}

TEST_F(SceneEventRelayTest, AnEnemysRelayRecyclesItAndAStrayRelayDoesNothing) {
  ASSERT_TRUE(LoadArena("stage_01"));
  spawner->set_enabled(false);
  Ref<Enemy> enemy = enemies->SpawnEnemy(40, {0, 0, 10}, false, false, -1, false);
  ASSERT_TRUE(enemy);
  Ref<SceneEventRelay> stray = MakeWith<SceneEventRelay>("stray");
  stray->RecycleParentEnemy();
  Ref<SceneEventRelay> relay = MakeWith<SceneEventRelay>("relay", enemy->transform());
  relay->RecycleParentEnemy();
  EXPECT_FALSE(enemy->game_object()->active_self());
  bool pooled = false;
  for (const auto& pool : enemies->enemy_pools)
    pooled = pooled || std::count(pool.free.begin(), pool.free.end(), enemy) == 1;
  EXPECT_TRUE(pooled);
}

}  // namespace
}  // namespace game
