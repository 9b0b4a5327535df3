// The shuttle's eased way and its ride, the key spinner's exact steps and its watched object, the
// proximity toggle's gap; the developer keys are inert without the developer panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/testing/input_driver.h"
#include "src/arena/key_spinner.h"
#include "src/arena/proximity_toggle.h"
#include "src/arena/shuttle_platform.h"
#include "src/scene/debug_switches.h"
#include "tests/src/arena/level_object_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

// Adds nothing to LevelObjectTest; it names the suite for the shuttle and toggle tests and is the
// base of KeySpinnerTest.
class MoversTest : public testing::LevelObjectTest {};

TEST_F(MoversTest, TheShuttleStopsExactlyAtEachEndAndTurnsAndCarriesThePlayerWhileInside) {
  ASSERT_TRUE(LoadQuietArena());
  auto shuttle = MakeWith<ShuttlePlatform>("shuttle");
  shuttle->moved = MakeObject("deck")->transform();
  shuttle->moved->set_position({0, 0, 20});
  shuttle->carried = shuttle->moved;
  shuttle->carry_flag = true;
  shuttle->travel_time = 0.05f;  // shorter than three frames: the far end is reached in one step
  shuttle->travel_distance = 6;
  Step(4);
  EXPECT_EQ(shuttle->direction, -1);
  // The first leg only has to show that the direction flips at both ends, so its short travel time
  // keeps it brief; the eased position is measured on the slower leg that follows.
  ASSERT_TRUE(StepUntil(10, [&] { return shuttle->direction == 1; }));
  EXPECT_FLOAT_EQ(shuttle->elapsed, 0.0f) << "the near end stops at 0";
  shuttle->travel_time = 1.0f;
  // Exact float equality works here only because the shuttle clamps its elapsed time to the travel
  // time at the far end. If it overshot by part of a frame, the condition would not hold on
  // arrival.
  ASSERT_TRUE(StepUntil(70, [&] { return shuttle->elapsed == shuttle->travel_time; }));
  EXPECT_FLOAT_EQ(shuttle->eased, 1.0f);
  EXPECT_NEAR(shuttle->moved->position().x, 6.0f, 1e-4f) << "along its right axis";
  Step(30);  // half way back: the quintic ease is still near the far end
  // At the midpoint the ease gives 6 * 0.5^5, about 0.19. The bounds use 0.45 and 0.55 instead,
  // about 0.11 and 0.30, which leaves some three frames of slack on either side at 60 frames a
  // second.
  EXPECT_GT(shuttle->moved->position().x, 6.0f * std::pow(0.45f, 5.0f));
  EXPECT_LT(shuttle->moved->position().x, 6.0f * std::pow(0.55f, 5.0f));

  // The trigger callbacks are called directly with the fixture's body, so this part does not
  // depend on the player really overlapping the shuttle.
  shuttle->OnTriggerEnter(body);
  EXPECT_NE(std::find(player->tracked_objects.begin(), player->tracked_objects.end(), Ref<engine::Object>(shuttle->carried)),
            player->tracked_objects.end());
  EXPECT_TRUE(player->tracked_flag);
  shuttle->OnTriggerExit(body);
  EXPECT_TRUE(player->tracked_objects.empty());
}

class KeySpinnerTest : public MoversTest {
 protected:
  // Each spinner turns in steps of 45 degrees, listens to the G key and watches a separate object.
  // The watched hitbox belongs to an enemy of its own, so a test can reach that enemy through the
  // hitbox's owner.
  Ref<KeySpinner> MakeSpinner() {
    auto s = MakeWith<KeySpinner>("segment");
    s->spin_speed = 180;
    s->spin_step = 45;
    s->use_key_g = true;
    s->watched = MakeObject("watched")->transform();
    s->watched_hitbox = StandingEnemy({0, 0, 30}, 80)->GetComponent<EnemyHitbox>();
    return s;
  }
  // Reads the rotation really applied to the transform, as a check on the spinner's own angle
  // field.
  static float Angle(const KeySpinner& s) { return s.transform()->local_rotation().euler_angles().z; }
};

// Without the developer panel the keys do nothing; the level's scene event still starts a step,
// and every step ends exactly one step further, whatever the frame time.
TEST_F(KeySpinnerTest, StepsExactlyFromTheSceneEventAndTheKeysOnlyInADeveloperBuild) {
  ASSERT_TRUE(LoadQuietArena());
  Ref<KeySpinner> s = MakeSpinner();
  Step();
  engine::testing::InputDriver::Press("<Keyboard>/g");
  Step(30);
  engine::testing::InputDriver::Release("<Keyboard>/g");
  EXPECT_FLOAT_EQ(s->angle, 0.0f) << "inert without the panel";
  for (int n = 1; n <= 3; ++n) {
    s->StartSpin();
    Step();
    // If this second call were queued or added, the first round would end at 90 instead of 45.
    s->StartSpin();  // during a step: nothing more
    ASSERT_TRUE(StepUntil(60, [&] { return !s->spinning; }));
    EXPECT_NEAR(s->angle, 45.0f * n, 1e-3f);
  }
  EXPECT_NEAR(Angle(*s), 135.0f, 1e-2f);

  DebugSwitches panel;
  // The global points at a local object, so it is set back to null before the panel goes out of
  // scope.
  GameState::debug_switches = &panel;
  engine::testing::InputDriver::Press("<Keyboard>/g");
  Step();
  engine::testing::InputDriver::Release("<Keyboard>/g");
  EXPECT_TRUE(s->spinning) << "the developer's key";
  ASSERT_TRUE(StepUntil(60, [&] { return !s->spinning; }));
  EXPECT_NEAR(s->angle, 180.0f, 1e-3f);
  GameState::debug_switches = nullptr;
}

TEST_F(KeySpinnerTest, AWatchedObjectMovedFarInDepthIsShownAgainWithItsEnemyHealed) {
  ASSERT_TRUE(LoadQuietArena());
  Ref<KeySpinner> s = MakeSpinner();
  Step();
  Enemy& enemy = *s->watched_hitbox->owner;
  // Lowered first so that the healing can be seen; the object is likewise hidden first so that its
  // return can be.
  enemy.health = 10;
  s->watched->game_object()->SetActive(false);
  // The depths 15 and 25 lie on either side of the trigger distance. Depth is the z position, as
  // the final last_depth of 25 confirms.
  s->watched->set_position({0, 0, 15});
  Step();
  EXPECT_FALSE(s->watched->game_object()->active_self()) << "15 units: not yet";
  s->watched->set_position({0, 0, 25});
  Step();
  EXPECT_TRUE(s->watched->game_object()->active_self());
  EXPECT_FLOAT_EQ(enemy.health, enemy.max_health);
  EXPECT_FLOAT_EQ(s->last_depth, 25.0f);
}

TEST_F(MoversTest, TheProximityToggleLeavesObjectsInItsGapAsTheyAre) {
  ASSERT_TRUE(LoadQuietArena());
  auto toggle = MakeWith<ProximityToggle>("toggle");
  auto shown = MakeObject("shown");
  auto hidden = MakeObject("hidden");
  hidden->SetActive(false);
  // The empty entry sits between the two real ones, so the toggle has to pass over it and still
  // reach the last target.
  toggle->targets = {shown->transform(), {}, hidden->transform()};
  // Both objects stand at the same spot in opposite states, so a toggle with a single threshold
  // would have to change one of them.
  for (auto o : {shown, hidden}) o->transform()->set_position({130, kStandHeight, 0});
  PlaceAt({0, 0, 0});
  Step(2);
  EXPECT_TRUE(shown->active_self()) << "130 units: in the gap";
  EXPECT_FALSE(hidden->active_self());
  for (auto o : {shown, hidden}) o->transform()->set_position({141, kStandHeight, 0});
  Step();
  EXPECT_FALSE(shown->active_self());
  // Both are hidden by now, so coming within the near limit has to bring back each of them.
  for (auto o : {shown, hidden}) o->transform()->set_position({119, kStandHeight, 0});
  Step();
  EXPECT_TRUE(shown->active_self());
  EXPECT_TRUE(hidden->active_self());
}

}  // namespace
}  // namespace game
