// The projectile showcase scene on its own content: the prefab list wraps both ways, a held button
// fires at the prop's rate, the spread follows the accuracy, the zoom moves every camera, and the
// launcher's shake takes its six slow steps.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/input_driver.h"
#include "src/arena/projectile_showcase.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::testing::InputDriver;

class ShowcaseTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // The devices are added before the scene loads, so its components find them from their first
    // frame.
    InputDriver::AddDevice("Keyboard", "Keyboard");
    InputDriver::AddDevice("Mouse", "Mouse");
    engine::SceneManager::LoadScene("showcase");
    Step(2);
    const auto benches = engine::Object::FindObjectsOfType<CameraZoomPreview>();
    // A fatal failure here makes the test framework skip the test body, so no test goes on with an
    // empty bench.
    ASSERT_EQ(benches.size(), 1u);
    bench = benches[0];
  }
  // Steps once with the key down and once with it up, so the scene sees a full press and the next
  // tap counts as a new one.
  void Tap(const char* key) {
    InputDriver::Press(key);
    Step();
    InputDriver::Release(key);
    Step();
  }
  std::vector<Ref<LaunchedProp>> Props() const { return engine::Object::FindObjectsOfType<LaunchedProp>(); }

  Ref<CameraZoomPreview> bench;
};

TEST_F(ShowcaseTest, KeyAOnTheFirstPrefabSelectsTheLastAndKeyDOnTheLastTheFirst) {
  const int last = static_cast<int>(bench->prefabs.size()) - 1;
  // With a single prefab, wrapping would look the same as standing still.
  ASSERT_GE(last, 1);
  EXPECT_EQ(bench->prefab_index, 0);
  Tap("<Keyboard>/a");
  EXPECT_EQ(bench->prefab_index, last);
  EXPECT_EQ(bench->current_prefab, bench->prefabs.back());
  EXPECT_EQ(bench->label->text(), bench->prefabs.back()->name());
  Tap("<Keyboard>/d");
  EXPECT_EQ(bench->prefab_index, 0);
  EXPECT_EQ(bench->label->text(), bench->prefabs.front()->name());
}

TEST_F(ShowcaseTest, AHeldButtonFiresAtThePropsRateAndTheSpreadFollowsTheAccuracy) {
  ASSERT_EQ(bench->current_prefab->GetComponent<LaunchedProp>()->fire_rate, 4.0f);
  InputDriver::Press("<Mouse>/leftButton");
  Step(54);  // 0.9 s held: shots at 0, 0.25, 0.5 and 0.75 s
  InputDriver::Release("<Mouse>/leftButton");
  const auto exact = Props();
  EXPECT_EQ(exact.size(), 4u);
  for (const auto& p : exact) EXPECT_EQ(p->deviation, (engine::Vector3{0, 0, 0})) << "accuracy 100 flies straight";
  // The first batch is cleared and a frame run, so the later search finds only shots of the second
  // prop.
  for (const auto& p : exact) engine::Object::Destroy(p->game_object());
  Step();

  Tap("<Keyboard>/d");  // the 80 % prop
  ASSERT_EQ(bench->current_prefab->GetComponent<LaunchedProp>()->accuracy, 80.0f);
  // Drops the waiting time left over from the held burst, so the first direct shot is not measured
  // against it.
  bench->next_fire_time = 0;
  for (int i = 0; i < 12; ++i) {
    bench->Fire();
    Step();
  }
  bool spread = false;
  for (const auto& p : Props()) {
    // An accuracy of 80 becomes a spread of 1 - 80 / 100 = 0.2, the bound for both sideways axes
    // below. The x axis stays at 0.
    EXPECT_NEAR(p->accuracy, 0.2f, 1e-5f) << "the spread replaces the accuracy";
    EXPECT_EQ(p->deviation.x, 0.0f);
    EXPECT_LE(std::abs(p->deviation.y), 0.2f + 1e-5f);
    EXPECT_LE(std::abs(p->deviation.z), 0.2f + 1e-5f);
    // A single shot may happen to fly straight, so one deviating shot out of the series is enough.
    spread = spread || p->deviation.y != 0;
  }
  EXPECT_TRUE(spread);
}

TEST_F(ShowcaseTest, ZoomMovesEveryCameraAndItsChildWithinTheLimits) {
  ASSERT_EQ(bench->cameras.size(), 2u);
  ASSERT_FALSE(bench->cameras[0]->orthographic());
  const float wide = bench->cameras[0]->field_of_view(), close = bench->cameras[1]->field_of_view();
  Tap("<Keyboard>/x");
  EXPECT_EQ(bench->cameras[0]->field_of_view(), wide + 5);
  EXPECT_EQ(bench->cameras[1]->field_of_view(), close + 5);
  EXPECT_EQ(bench->child_cameras[1]->field_of_view(), close + 5);
  // Each call adds 5 while the angle is below 101. At 100 it still widens, to 105, and from there
  // further calls change nothing.
  for (int i = 0; i < 20; ++i) bench->ZoomOut();
  EXPECT_EQ(bench->cameras[0]->field_of_view(), 105.0f) << "widened only while below 101";
  // Only the first camera is switched to orthographic, and it is placed exactly on the lower limit
  // of 4.
  bench->cameras[0]->set_orthographic(true);
  bench->cameras[0]->set_orthographic_size(4.0f);
  bench->ZoomIn();
  EXPECT_EQ(bench->cameras[0]->orthographic_size(), 4.0f) << "narrowed only while above 4";
  bench->ZoomOut();
  // The second camera was not switched here, yet its orthographic size grows. The first camera's
  // mode picks the property, and the step of 0.5 goes to the whole list. The refused zoom in left
  // it at 5.
  EXPECT_EQ(bench->cameras[1]->orthographic_size(), 5.5f);
  // The child's view angle stood at 105 after the widening above.
  EXPECT_EQ(bench->child_cameras[0]->field_of_view(), 105.5f) << "the child follows by the same 0.5";
  Tap("<Keyboard>/c");
  EXPECT_FALSE(bench->cameras[0]->game_object()->active_self());
  EXPECT_TRUE(bench->cameras[1]->game_object()->active_self());
  // The aimer has to follow the switch, or it would go on aiming through the hidden camera.
  EXPECT_EQ(bench->aimer->view_camera, bench->cameras[1]);
}

TEST_F(ShowcaseTest, ATenthOfASecondShakeTakesSixStepsOfATenthEach) {
  Ref<AnimationOrShake> shake = bench->camera_rig->GetComponent<AnimationOrShake>();
  ASSERT_TRUE(shake);
  const engine::Vector3 start = bench->camera_rig->transform()->local_position();
  Tap("<Keyboard>/1");
  // The tap turns the holder's animation on; without it the shot would not shake the rig.
  ASSERT_TRUE(bench->animate_holder);
  bench->Fire();
  // No frame has run since the shot, so this movement comes from the Fire call itself.
  EXPECT_NE(bench->camera_rig->transform()->local_position(), start) << "the first step moves at once";
  // Steps fall at 0, 0.1, 0.2, 0.3, 0.4 and 0.5 s, and the last is held for its own tenth. The rig
  // is therefore still displaced at 0.5 s and back in place after 0.6 s, although the shake is
  // nominally far shorter.
  Step(30);  // 0.5 s: the sixth step waits
  EXPECT_NE(bench->camera_rig->transform()->local_position(), start);
  Step(9);  // 0.65 s: done
  EXPECT_EQ(bench->camera_rig->transform()->local_position(), start);
}

}  // namespace
}  // namespace game
