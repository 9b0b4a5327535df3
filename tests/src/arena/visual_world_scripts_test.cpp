// The cutscene and the decor scripts: the skip window, the scene that follows the cutscene, the hue
// cycle on real time, the glow groups' timers and the fall watcher's reset-then-release.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/testing/input_driver.h"
#include "engine/testing/json_fixture.h"
#include "src/arena/cutscene_director.h"
#include "src/arena/visual_world_scripts.h"
#include "src/profile/startup.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::testing::InputDriver;

// Builds one object that carries the timeline, the skip request and the director that ties them
// together. Once the menu scene replaces this one the object is destroyed and the refs here test
// false, which is how the tests notice the scene change.
class CutsceneTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    InputDriver::AddDevice("Keyboard", "Keyboard");
    // The timeline does not play on awake, so finding it playing later proves that the cutscene
    // director started it.
    root = engine::testing::LoadObject(R"({"name": "Cutscene", "components": [
        {"type": "PlayableDirector", "fields": {"duration": 20.0, "play_on_awake": false}},
        {"type": "CutsceneSkipRequest"},
        {"type": "CutsceneDirector", "fields": {"director": {"object": "Cutscene"}, "skip_source": {"object": "Cutscene"},
                                                "skip_prompt": {"object": "Cutscene/Prompt"}}}],
        "children": [{"name": "Prompt"}]})");
    ASSERT_TRUE(root);
    cutscene = root->GetComponent<CutsceneDirector>();
    ASSERT_TRUE(cutscene && cutscene->director && cutscene->skip_prompt && cutscene->skip_source);
    Step(3);
  }
  // The key goes up only after the frame has read it as down. At least one more frame has to run
  // before the next call, or the release is never seen and no new press registers.
  void PressEscape() {
    InputDriver::Press("<Keyboard>/escape");
    Step();
    InputDriver::Release("<Keyboard>/escape");
  }
  bool Playing() const { return cutscene->director->is_playing(); }

  Ref<engine::GameObject> root;
  Ref<CutsceneDirector> cutscene;
};

// Gaps are counted from press frame to press frame: 2 idle frames plus the pressing one make 3/60
// = 0.05 s, inside the 0.1 s window, and 8 plus 1 make 9/60 = 0.15 s, outside it.
TEST_F(CutsceneTest, AFirstPressShowsThePromptAPressWithinTheWindowOnlyRestartsItALaterOneSkips) {
  ASSERT_TRUE(Playing()) << "after its short delay";
  EXPECT_FALSE(cutscene->skip_prompt->active_self());
  PressEscape();
  EXPECT_TRUE(cutscene->skip_prompt->active_self());
  Step(2);
  PressEscape();  // some 0.05 s after the first
  EXPECT_TRUE(Playing()) << "within 0.1 s of the previous press";
  Step(8);
  PressEscape();  // 0.15 s after the second: the director stops and the menu replaces the scene
  // Playing() must not be called from here on, because it reads through this ref.
  EXPECT_FALSE(cutscene);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), kVariantASceneName) << "skipped, the menu follows";
}

TEST_F(CutsceneTest, AHeldSkipFlagNeverSkipsByItselfAndTheEndOfTheTimelineLoadsTheMenu) {
  // The flag stays set until the test clears it, so requests come 1/60 s apart and the 0.1 s gap a
  // skip needs never opens, though 30 frames last 0.5 s.
  cutscene->skip_source->Request();
  Step(30);
  EXPECT_TRUE(Playing()) << "each frame's request restarts the window";
  cutscene->skip_source->requested = false;
  // With the 33 frames already run this reaches 19.55 s at most, still short of the end; the 2 s
  // allowed next carry it past 20 s.
  EXPECT_FALSE(StepUntil(19 * 60, [&] { return !cutscene; })) << "the timeline runs its 20 s";
  ASSERT_TRUE(StepUntil(2 * 60, [&] { return !cutscene; }));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), kVariantASceneName);
}

class DecorTest : public testing::GameStateTest {};

TEST_F(DecorTest, TheHueCycleRepeatsOnRealTimeAlsoWhilePaused) {
  Ref<engine::GameObject> lamp = engine::testing::LoadObject(R"({"name": "Lamp", "components": [
      {"type": "Light"}, {"type": "LightHueCycler", "fields": {"light": {"object": "Lamp"}, "speed": 2.0}}]})");
  ASSERT_TRUE(lamp);
  const Ref<engine::Light> light = lamp->GetComponent<engine::Light>();
  // One frame runs first so that the colour kept for comparison is one the cycler has set.
  Step();
  const engine::Color at_start = light->color();
  engine::Time::set_time_scale(0);
  Step(150);  // 2.5 s: half a cycle at speed 2
  // Without this check a lamp that never changed would pass the comparison with the starting
  // colour below.
  EXPECT_GT(std::fabs(light->color().r - at_start.r) + std::fabs(light->color().b - at_start.b), 0.5f);
  Step(150);  // 5 s: a whole cycle
  EXPECT_NEAR(light->color().r, at_start.r, 0.02f);
  EXPECT_NEAR(light->color().g, at_start.g, 0.02f);
  EXPECT_NEAR(light->color().b, at_start.b, 0.02f);
  // The time scale is global and would otherwise stay at 0 after this test.
  engine::Time::set_time_scale(1);
}

TEST_F(DecorTest, AGroupSwitchedOnTwiceStaysLitForItsDurationAfterTheSecondSwitch) {
  Ref<engine::GameObject> root = engine::testing::LoadObject(R"({"name": "Lanes", "components": [
      {"type": "TimedGlowGroups", "fields": {"glow_duration": 1.0,
          "group_objects_1": [{"object": "Lanes/Warning"}]}}], "children": [{"name": "Warning", "active": false}]})");
  ASSERT_TRUE(root);
  const Ref<TimedGlowGroups> glow = root->GetComponent<TimedGlowGroups>();
  const Ref<engine::GameObject> warning = root->transform()->GetChild(0)->game_object();
  Step();
  // The numbering differs between call and field: ShowVariant2 lights group_objects_1.
  glow->ShowVariant2();
  EXPECT_TRUE(warning->active_self());
  Step(30);
  glow->ShowVariant2();
  // A timer still running from the first switch would have gone out at frame 60, and this is frame
  // 84 counted from there.
  Step(54);  // 0.9 s after the second switch, 1.4 s after the first
  EXPECT_TRUE(warning->active_self());
  // 54 + 8 = 62 frames, about 1.03 s, just past the duration of 1 s.
  Step(8);
  EXPECT_FALSE(warning->active_self());
}

TEST_F(DecorTest, AnObjectFarBelowTheResetHeightIsResetAndReleasedInOneFrame) {
  Ref<engine::GameObject> root = engine::testing::LoadObject(R"({"name": "Totem", "components": [
      {"type": "FallWatcher", "fields": {"hide_on_reset": {"object": "Totem/Hidden"},
          "fallen_object": {"object": "Totem/Fallen"}, "standing_object": {"object": "Totem/Standing"},
          "watched": {"object": "Totem/Standing"}, "line_holder": {"object": "Totem/Line"},
          "line": {"object": "Totem/Line/Visual"}}}],
      "children": [{"name": "Standing"}, {"name": "Fallen", "active": false}, {"name": "Hidden"},
                   {"name": "Line", "transform": {"position": [0, 5, 0]}, "components": [{"type": "LineMover"}],
                    "children": [{"name": "Visual", "transform": {"scale": [1, 3, 1]}}]}]})");
  ASSERT_TRUE(root);
  // Indices follow the order of the children in the JSON: 0 Standing, 1 Fallen, 2 Hidden, 3 Line.
  auto child = [&](int i) { return root->transform()->GetChild(i)->game_object(); };
  Step();
  child(0)->transform()->set_position(engine::Vector3{0, -2500, 0});
  Step();
  EXPECT_TRUE(child(1)->active_self()) << "reset hides the fallen look, the release shows it again";
  EXPECT_FALSE(child(0)->active_self());
  EXPECT_FALSE(child(2)->active_self());
  // The line was loaded at height 5 and its visual with scale 3, so both values show that the
  // reset really ran.
  EXPECT_EQ(child(3)->transform()->local_position(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(child(3)->transform()->GetChild(0)->local_scale(), LineMover::kRestingLineScale);
  // The root goes inactive one frame later than the reset. The checks above read each child's own
  // flag, which a parent's state does not change.
  Step();
  EXPECT_FALSE(root->active_self()) << "the released line mover takes the prop away";
}

}  // namespace
}  // namespace game
