// The default arenas: every stage of the stage table names a scene that loads without a content
// error and holds what a run needs (player wired to the HUD, managers, spawner with points, level
// points with the objectives, a navmesh the enemies can stand on).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

namespace level_objects {

// Every component row of a scene's objects and their children, by type.
void CollectRows(const nlohmann::json& objects, std::multimap<std::string, nlohmann::json>& rows) {
  for (const nlohmann::json& o : objects) {
    for (const nlohmann::json& c : o.value("components", nlohmann::json::array()))
      rows.emplace(c.value("type", ""), c.value("fields", nlohmann::json::object()));
    CollectRows(o.value("children", nlohmann::json::array()), rows);
  }
}

}  // namespace level_objects

// Each level object kind stands in a level of the default content, and no shuttle has a way of no
// time (its ease would divide by zero).
TEST(LevelObjectContent, EveryKindStandsInADefaultLevelAndEveryShuttleTakesTime) {
  std::multimap<std::string, nlohmann::json> rows;
  std::vector<std::string> scenes = {"corridor_01", "track_01"};
  for (int s = 0; s <= 16; ++s) {
    char name[16];
    std::snprintf(name, sizeof name, "stage_%02d", s);
    scenes.emplace_back(name);
  }
  for (const std::string& scene : scenes) {
    std::ifstream in(std::string(PROJECT_CONTENT_DIR) + "/scenes/" + scene + ".json");
    ASSERT_TRUE(in) << scene;
    level_objects::CollectRows(nlohmann::json::parse(in)["objects"], rows);
  }
  for (const char* kind : {"ArcLaunchPad", "PushPad", "KnockbackHazard", "EnemyFallZone", "SideBumper", "ShuttleHitbox",
                           "HazardPulse", "DeathFront", "RideZone", "EnemyKillZone", "EnemyDamageAura",
                           "EnemyContactDamage", "EnemyMine", "LevelGateDoor", "StagedStructure", "ShuttlePlatform",
                           "KeySpinner", "ProximityToggle", "Bobber", "EffectStreamer", "DeferredSound", "ArcGizmo",
                           "ObjectToggle", "RailJunction", "RailCart", "BossGate"})
    EXPECT_GT(rows.count(kind), 0u) << kind;
  const auto [first, last] = rows.equal_range("ShuttlePlatform");
  for (auto it = first; it != last; ++it) EXPECT_GT(it->second.value("travel_time", 0.0), 0.0) << it->second.dump();
}

}  // namespace
}  // namespace game
