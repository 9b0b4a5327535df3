// The default arenas: every stage of the stage table names a scene that loads without a content
// error and holds what a run needs (player wired to the HUD, managers, spawner with points, level
// points with the objectives, a navmesh the enemies can stand on).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/navigation/nav_mesh.h"
#include "src/arena/activation_points_objective.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/boss_objective.h"
#include "src/arena/destroy_targets_objective.h"
#include "src/arena/level_exit.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/arena/pool_manager.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

class ArenaContentTest : public testing::GameStateTest {
 protected:
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    PlayerController::instance = {};
    GameStateTest::TearDown();
  }
};

TEST_F(ArenaContentTest, EveryStageLoadsAnArenaWithItsManagersSpawnerAndObjectives) {
  engine::SceneManager::LoadScene("boot");
  Step();
  ASSERT_TRUE(GameState::game_manager && GameState::game_manager->stage_table);
  const StageTable& stages = *GameState::game_manager->stage_table;
  int loaded = 0;
  for (StageId id : stages.map.Keys()) {
    const Stage stage = stages.Get(id);
    SCOPED_TRACE("stage " + std::to_string(static_cast<int>(id)) + ": " + stage.scene_name);
    const std::size_t errors_before = LoggedOfType(engine::LogType::Error).size();
    RunModifiers::CreateForRun();
    engine::SceneManager::LoadScene(stage.scene_name);
    Step(2);
    const auto errors = LoggedOfType(engine::LogType::Error);
    for (std::size_t i = errors_before; i < errors.size(); ++i) {
      // The weapons without a kind of their own yet have no prefab for the model pool.
      if (errors[i].condition.rfind("weapon model pool: no prefab", 0) != 0) ADD_FAILURE() << errors[i].condition;
    }
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), stage.scene_name);
    const auto players = engine::Object::FindObjectsOfType<PlayerController>();
    ASSERT_EQ(players.size(), 1u);
    const engine::Ref<PlayerController> player = players[0];
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->hud);
    ASSERT_TRUE(GameState::enemy_manager && GameState::pool_manager && GameState::level_points);
    EXPECT_EQ(static_cast<int>(GameState::game_manager->mode), static_cast<int>(id));
    const LevelPoints& points = *GameState::level_points;
    ASSERT_TRUE(points.arena_spawner);
    EXPECT_EQ(points.arena_spawner->spawn_points.size(), 4u);
    EXPECT_TRUE(points.exit_objective && points.activation_objective && points.destroy_objective &&
                points.boss_objective);
    // Survival stages run on the level type's tables; the others on scripted waves.
    const bool waves = points.arena_spawner->level_type == 0;
    EXPECT_EQ(waves, !points.arena_spawner->waves.empty());
    EXPECT_EQ(points.arena_spawner->advance_waves, waves);
    engine::NavMeshHit hit;
    for (const auto& point : points.arena_spawner->spawn_points) {
      ASSERT_TRUE(point);
      EXPECT_TRUE(engine::NavMesh::SamplePosition(point->transform()->position(), hit, 1.0f, engine::NavMesh::AllAreas));
    }
    RunModifiers::DestroyCurrent();
    ++loaded;
  }
  EXPECT_EQ(loaded, 17);
}

}  // namespace
}  // namespace game
