// The intro: the first scene activates after the delay, or when the skip key is released.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/testing/input_driver.h"
#include "src/arena/intro_scene_loader.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {
namespace {

using engine::testing::InputDriver;

// Runs the intro loader against a table of key timings and checks the game time at which "boot"
// becomes the active scene. Each case gives the press and release times and the window for the
// switch. The variant not under test gets a scene name the test never waits for, so a wrong choice
// shows up as no switch.
struct IntroCase {
  const char* name;
  float press_at;    // < 0: no key
  float release_at;  // < 0: held to the end
  float switch_min;  // the scene switches in [min, max] seconds
  float switch_max;
};

// Shared by a TEST_P and a TEST_F; GetParam has no value in the latter.
class IntroTest : public GameStateTest, public ::testing::WithParamInterface<IntroCase> {
 protected:
  engine::Ref<IntroSceneLoader> MakeIntro() {
    auto loader = MakeWith<IntroSceneLoader>("Intro");
    loader->intro_video = loader->game_object()->AddComponent<engine::VideoPlayer>();
    // Longer than the ten seconds the test runs, so the clip's end cannot cause the switch.
    loader->intro_video->clip_length = 20;
    loader->scene_variant_b = "boot";
    loader->scene_variant_a = "no_such_scene";
    return loader;
  }
  static bool Switched() { return engine::SceneManager::GetActiveScene().name() == "boot"; }
};

TEST_P(IntroTest, TheSceneSwitchesAfterTheDelayOrOnTheKeyRelease) {
  const IntroCase& c = GetParam();
  GameState::stats.game_variant = 1;
  auto loader = MakeIntro();
  std::optional<float> switched_at;
  bool pressed = false, released = false;
  for (int frame = 0; frame < 60 * 10 && !switched_at; ++frame) {
    // Read before the step, while the switch is timed after it. A release at 1.5 s may thus show
    // up a frame later, near 1.52, still within 1.5 to 1.6.
    const float t = engine::Time::time();
    if (c.press_at >= 0 && !pressed && t >= c.press_at) {
      InputDriver::Press("<Keyboard>/space");
      pressed = true;
    }
    if (c.release_at >= 0 && pressed && !released && t >= c.release_at) {
      InputDriver::Release("<Keyboard>/space");
      released = true;
    }
    Step();
    if (frame == 0) {
      EXPECT_TRUE(loader->intro_video->is_playing()) << "the video starts with the first update";
    }
    if (Switched()) switched_at = engine::Time::time();
  }
  ASSERT_TRUE(switched_at) << "the first scene never activated";
  EXPECT_GE(*switched_at, c.switch_min);
  EXPECT_LE(*switched_at, c.switch_max);
  // A key held to the end is let go here so that it does not stay down afterwards.
  if (pressed && !released) InputDriver::Release("<Keyboard>/space");
}
// The last case must switch before 6.0, which tells the release apart from the delay.
INSTANTIATE_TEST_SUITE_P(
    Keys, IntroTest,
    ::testing::Values(IntroCase{"no_key", -1, -1, 6.0f, 6.1f},
                      IntroCase{"held_past_the_delay", 1.0f, -1, 6.0f, 6.1f},
                      IntroCase{"pressed_and_released", 1.0f, 1.5f, 1.5f, 1.6f},
                      IntroCase{"released_just_before_the_delay", 4.0f, 5.9f, 5.9f, 6.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroTest, VariantALoadsItsOwnFirstScene) {
  GameState::stats.game_variant = 0;
  auto loader = MakeIntro();
  // Swapped before the first step, while the loader has not run yet.
  loader->scene_variant_a = "boot";
  loader->scene_variant_b = "no_such_scene";
  ASSERT_TRUE(StepUntil(60 * 7, [] { return Switched(); }));
}

}  // namespace
}  // namespace game::testing
