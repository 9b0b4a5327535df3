// The level's points and objectives on the default arenas: the player placed at a start point, and
// the activation objective completed point by point.
#include <gtest/gtest.h>

#include "src/arena/activation_points_objective.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/player/player_input_state.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Vector3;

class LevelObjectivesTest : public testing::ArenaTest {};

TEST_F(LevelObjectivesTest, ThePlayerStartsAtAStartPointOfTheLevel) {
  ASSERT_TRUE(LoadArena("stage_03"));
  const LevelPoints& points = *GameState::level_points;
  ASSERT_FALSE(points.player_start_points.empty());
  EXPECT_TRUE(points.start_placed);
  EXPECT_LT((player->transform()->position() - points.player_start_points[0]->position()).magnitude(), 0.5f);
}

TEST_F(LevelObjectivesTest, EveryActivationPointUsedCompletesTheObjective) {
  ASSERT_TRUE(LoadArena("stage_10"));  // mode 10: the activation points in the end phase
  spawner->waves.clear();
  ActivationPointsObjective& objective = *GameState::level_points->activation_objective;
  GameManager& gm = *GameState::game_manager;
  objective.Activate();
  ASSERT_EQ(objective.points.size(), 3u);
  for (const auto& point : objective.points) {
    ASSERT_EQ(point->child_count(), 2) << "a marker and a beacon";
    EXPECT_TRUE(point->GetChild(0)->GetChild(0)->game_object()->active_self()) << "its indicator shows";
  }
  // Within reach but without the interact key nothing happens.
  player->transform()->set_position(objective.points[0]->position() + Vector3{1, 0, 0});
  Step(5);
  EXPECT_EQ(objective.used_count, 0);
  for (std::size_t i = 0; i < objective.points.size(); ++i) {
    player->transform()->set_position(objective.points[i]->position() + Vector3{1, 0, 0});
    player->input->interact_held = true;
    Step(3);
    player->input->interact_held = false;
    EXPECT_EQ(objective.used_count, static_cast<int>(i) + 1);
    EXPECT_FALSE(objective.points[i]->GetChild(0)->game_object()->active_self()) << "the marker goes";
    EXPECT_EQ(gm.objective_done, i + 1 == objective.points.size());
  }
  EXPECT_GT(gm.victory_countdown, 0.0f) << "the stage ends after its countdown";
}

}  // namespace
}  // namespace game
