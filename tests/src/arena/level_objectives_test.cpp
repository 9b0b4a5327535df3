// The level's points and objectives on the default arenas: the player placed at a start point, the
// activation objective completed point by point, the exit walked into, the targets and the boss
// defeated.
#include <gtest/gtest.h>

#include "engine/animation/animator_controller.h"
#include "engine/physics/collider.h"
#include "src/arena/activation_points_objective.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/boss_objective.h"
#include "src/arena/destroy_targets_objective.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_exit.h"
#include "src/arena/level_points.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player_input_state.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Vector3;

// Plays the default arenas' start point and end-phase objectives through stepped frames. A test
// loads a stage, takes the objective from GameState::level_points or builds an exit by hand, and
// calls Activate itself instead of playing up to the end phase. It then moves the player or
// changes an enemy's state, steps, and reads the outcome from the objective, the player and the
// game manager. Those globals are filled by the load, so a failed LoadArena must end the test
// before they are dereferenced.
class LevelObjectivesTest : public testing::ArenaTest {
 protected:
  // Every spawn point of the arena spawner is hidden.
  bool SpawnPointsClosed() const {
    // Null entries are skipped and count as closed, so an empty list also returns true: the check
    // proves that no point is open, not that any exists.
    for (const auto& p : spawner->spawn_points) {
      if (p && p->active_self()) return false;
    }
    return true;
  }
};

TEST_F(LevelObjectivesTest, ThePlayerStartsAtAStartPointOfTheLevel) {
  ASSERT_TRUE(LoadArena("stage_03"));
  const LevelPoints& points = *GameState::level_points;
  // Fatal, because element 0 is read below and an empty list has none.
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
    // Fatal, since the marker at child 0 and its own first child are dereferenced next.
    ASSERT_EQ(point->child_count(), 2) << "a marker and a beacon";
    EXPECT_TRUE(point->GetChild(0)->GetChild(0)->game_object()->active_self()) << "its indicator shows";
  }
  // Within reach but without the interact key nothing happens.
  player->transform()->set_position(objective.points[0]->position() + Vector3{1, kStandHeight, 0});
  // The player stands one unit from the point with the key up, so a count here could only come
  // from distance alone.
  Step(5);
  EXPECT_EQ(objective.used_count, 0);
  for (std::size_t i = 0; i < objective.points.size(); ++i) {
    player->transform()->set_position(objective.points[i]->position() + Vector3{1, kStandHeight, 0});
    player->input->interact_held = true;
    Step(3);
    // Released before the next move, so that each point needs its own press. Three frames with the
    // key held must still count one use, not three.
    player->input->interact_held = false;
    EXPECT_EQ(objective.used_count, static_cast<int>(i) + 1);
    EXPECT_FALSE(objective.points[i]->GetChild(0)->game_object()->active_self()) << "the marker goes";
    // True only on the last pass: with three points, i = 0 and 1 leave the flag down and i = 2
    // gives 3 == 3.
    EXPECT_EQ(gm.objective_done, i + 1 == objective.points.size());
  }
  EXPECT_GT(gm.victory_countdown, 0.0f) << "the stage ends after its countdown";
}

TEST_F(LevelObjectivesTest, TheExitLeadsThePlayerInAndCompletesTheStageLateInItsAnimation) {
  ASSERT_TRUE(LoadArena("stage_09"));
  spawner->waves.clear();
  GameManager& gm = *GameState::game_manager;
  auto exit_object = MakeObject("exit");
  exit_object->transform()->set_position({0, 0, 12});
  auto trigger = exit_object->AddComponent<engine::BoxCollider>();
  trigger->set_is_trigger(true);
  trigger->set_size({4, 3, 2});
  // The trigger starts off like a shut exit's; Activate has to switch it on, which is checked
  // further down.
  trigger->set_enabled(false);
  auto exit = exit_object->AddComponent<LevelExit>();
  exit->closed_object_a = MakeObject("door a");
  exit->closed_object_b = MakeObject("door b");
  exit->exit_point = MakeObject("exit point")->transform();
  exit->exit_point->set_position({0, kStandHeight, 14});
  auto controller = engine::detail::NewObject<engine::RuntimeAnimatorController>();
  engine::AnimatorControllerLayer layer;
  engine::AnimatorState state;
  state.name = "Leave";
  // At a length of one second, normalized time equals the seconds played, so the 90-frame wait
  // below leaves room for the whole animation.
  state.length = 1.0f;
  layer.states = {state};
  controller->layers = {layer};
  exit->exit_animator = MakeWith<engine::Animator>("exit animation");
  exit->exit_animator->set_runtime_animator_controller(controller);
  // Starting disabled makes enabled() a usable signal later: it turns true when the forced move is
  // over and the animation takes over.
  exit->exit_animator->set_enabled(false);
  Step();

  // Closed: walking in does nothing.
  player->transform()->set_position({0, kStandHeight, 12});
  Step(3);
  EXPECT_FALSE(exit->entered);
  // The box is 2 deep around z = 12, so z = 0 is well outside. The later step back in is then a
  // fresh entry.
  player->transform()->set_position({0, kStandHeight, 0});
  Step(3);
  exit->Activate();
  // The repeated call must leave the same state as one: both doors hidden and the trigger on.
  exit->Activate();
  EXPECT_FALSE(exit->closed_object_a->active_self());
  EXPECT_FALSE(exit->closed_object_b->active_self());
  EXPECT_TRUE(trigger->enabled());

  player->transform()->set_position({0, kStandHeight, 12});
  ASSERT_TRUE(StepUntil(10, [&] { return exit->entered; }));
  EXPECT_FALSE(trigger->enabled()) << "entered once";
  EXPECT_TRUE(player->exit_sequence);
  EXPECT_TRUE(gm.objective_done_9);
  ASSERT_TRUE(StepUntil(60, [&] { return exit->exit_animator->enabled(); })) << "after the forced move";
  // The exit point lies at z = 14, two units past the trigger's centre, so standing where he
  // entered would fail this.
  EXPECT_LT((player->transform()->position() - exit->exit_point->position()).magnitude(), 0.5f);
  EXPECT_FALSE(player->enabled());
  // The animation has only begun here; completion must wait until it has played past kCompleteAt.
  EXPECT_FALSE(player->run_completed);
  ASSERT_TRUE(StepUntil(90, [&] { return player->run_completed; }));
  EXPECT_GT(exit->exit_animator->GetCurrentAnimatorStateInfo(0).normalized_time, LevelExit::kCompleteAt);
  EXPECT_TRUE(player->enabled());
  EXPECT_EQ(gm.victory_countdown, 0.0f) << "no stage-end countdown: the stage is complete at once";
}

TEST_F(LevelObjectivesTest, TheDefaultExitStaysShutUntilTheEndPhaseAndThenCompletesTheStage) {
  ASSERT_TRUE(LoadArena("stage_09"));  // mode 9: the exit
  spawner->waves.clear();
  LevelExit& exit = *GameState::level_points->exit_objective;
  // Both references come from the stage's own content in this test, and without them the exit
  // could not be played through.
  ASSERT_TRUE(exit.exit_point && exit.exit_animator);
  player->transform()->set_position(exit.transform()->position() + Vector3{0, kStandHeight, 0});
  Step(5);
  EXPECT_FALSE(exit.entered) << "shut before it is opened";
  player->transform()->set_position({0, kStandHeight, 0});
  Step(3);
  exit.Activate();
  player->transform()->set_position(exit.transform()->position() + Vector3{0, kStandHeight, 0});
  ASSERT_TRUE(StepUntil(10, [&] { return exit.entered; }));
  // Five seconds of frames at 60 a second, an upper bound for the forced move and the stage's own
  // animation together.
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return player->run_completed; }));
}

TEST_F(LevelObjectivesTest, DefeatingTheLastTargetCompletesTheStageOnce) {
  ASSERT_TRUE(LoadArena("stage_12"));
  spawner->waves.clear();
  GameManager& gm = *GameState::game_manager;
  DestroyTargetsObjective& objective = *GameState::level_points->destroy_objective;
  ASSERT_EQ(objective.targets.size(), 2u);
  Step(3);
  EXPECT_EQ(objective.defeated_count, 0) << "nothing counts before activation";
  objective.Activate();
  // Checked before any step: Activate itself hides the spawn points, not a later frame.
  EXPECT_TRUE(SpawnPointsClosed());
  Step();
  EXPECT_EQ(objective.defeated_count, 0);
  // Only the flag changes and health stays as it was, so being inactive is enough to count as
  // defeated. The objective notices on the next step.
  objective.targets[0]->is_inactive = true;
  Step();
  EXPECT_EQ(objective.defeated_count, 1);
  EXPECT_FALSE(objective.done);
  EXPECT_FALSE(gm.objective_done);
  objective.targets[1]->is_inactive = true;
  Step();
  EXPECT_TRUE(objective.done);
  EXPECT_TRUE(gm.objective_done);
  // The tolerance allows for a few frames of 1/60 second, about 0.017 each, already taken off the
  // countdown.
  EXPECT_NEAR(gm.victory_countdown, 3.0f, 0.05f);
  // Only the manager's flag is cleared while objective.done stays true. A second completion would
  // raise the flag again on the next step.
  gm.objective_done = false;
  Step();
  EXPECT_FALSE(gm.objective_done) << "complete runs once";
}

TEST_F(LevelObjectivesTest, TheBossEndsTheStageWhenItFallsOrLeavesTheFight) {
  // The arena is loaded anew for each way of ending, so the references are taken inside the loop
  // and nothing carries over from the first boss.
  for (const bool killed : {true, false}) {
    ASSERT_TRUE(LoadArena("stage_15"));
    spawner->waves.clear();
    GameManager& gm = *GameState::game_manager;
    BossObjective& objective = *GameState::level_points->boss_objective;
    objective.Activate();
    // The boss reference is still empty during these frames; an absent boss must not be mistaken
    // for a fallen one.
    Step(3);
    EXPECT_FALSE(objective.done) << "no boss yet: nothing to defeat";
    objective.SpawnBoss();
    ASSERT_TRUE(objective.boss);
    EXPECT_EQ(objective.boss->kind_id, BossObjective::kBossKind);
    // One frame with the boss alive shows that the fall ends the stage, not the spawn.
    Step();
    EXPECT_FALSE(objective.done);
    if (killed) {
      objective.boss->health = 0;
    } else {
      objective.boss->is_inactive = true;  // a level script took it away
    }
    Step();
    EXPECT_TRUE(objective.done) << (killed ? "killed" : "made inactive");
    EXPECT_TRUE(gm.objective_done);
    EXPECT_NEAR(gm.victory_countdown, 3.0f, 0.05f);
    EXPECT_TRUE(SpawnPointsClosed());
  }
}

}  // namespace
}  // namespace game
