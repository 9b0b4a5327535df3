/*
 * Checks the order of work inside a frame and the clocks behind it. Hooks in eight frame phases
 * and the messages of a probe component append to one trace through a global pointer, so a single
 * list shows how phases and component messages interleave. The fixture points that pointer at its
 * own list for the length of a test. Parameterized cases then count fixed steps under several time
 * scales and frame lengths, and a last test reads the clocks after known steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/frame_hooks.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

std::vector<std::string>* g_trace = nullptr;  // set only while a test of this file runs
// Nothing here takes the hooks back, so they can still fire when no test of this fixture runs; the
// null check makes them do nothing then.
void Trace(const std::string& what) {
  if (g_trace != nullptr) g_trace->push_back(what);
}

template <detail::FramePhase P>
void PhaseHook() {
  // Indexed by the numeric value of the phase, so the names must stand in the order of the
  // enumerators.
  static const char* const names[] = {"FrameStart", "FixedStep", "Input", "Navigation",
                                      "Animation",  "Clocks",    "Layout", "SceneChange"};
  Trace(names[static_cast<int>(P)]);
}

const bool registered = [] {
  using P = detail::FramePhase;
  detail::RegisterFrameHook(P::kFrameStart, 0, &PhaseHook<P::kFrameStart>);
  detail::RegisterFrameHook(P::kFixedStep, 0, &PhaseHook<P::kFixedStep>);
  detail::RegisterFrameHook(P::kInput, 0, &PhaseHook<P::kInput>);
  detail::RegisterFrameHook(P::kNavigation, 0, &PhaseHook<P::kNavigation>);
  detail::RegisterFrameHook(P::kAnimation, 0, &PhaseHook<P::kAnimation>);
  detail::RegisterFrameHook(P::kClocks, 0, &PhaseHook<P::kClocks>);
  detail::RegisterFrameHook(P::kLayout, 0, &PhaseHook<P::kLayout>);
  detail::RegisterFrameHook(P::kSceneChange, 0, &PhaseHook<P::kSceneChange>);
  return true;
}();

struct Tracer : Behaviour {
  void Start() override {
    Trace("Start");
    StartCoroutine(Body());
  }
  // std::to_string prints six decimals, so 0.020000 is cut to the 0.02 that the expected trace
  // holds.
  void FixedUpdate() override { Trace("FixedUpdate t=" + std::to_string(Time::time()).substr(0, 4)); }
  void Update() override { Trace("Update"); }
  void LateUpdate() override { Trace("LateUpdate"); }
  void OnDestroy() override { Trace("OnDestroy"); }
  Coroutine Body() {
    // Start runs in the first frame, so the body goes on in the second, after Update and before
    // the Animation phase.
    co_await NextFrame{};
    Trace("coroutine");
    co_await WaitForEndOfFrame{};
    Trace("end of frame");
    Object::Destroy(game_object());
  }
};

class FrameOrderTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    g_trace = &trace_;
  }
  void TearDown() override {
    // Cleared before the base teardown, so nothing that runs there is recorded and the pointer
    // does not outlive trace_.
    g_trace = nullptr;
    RuntimeTest::TearDown();
  }
  std::vector<std::string> trace_;
};

TEST_F(FrameOrderTest, PhasesRunInFrameOrder) {
  ASSERT_TRUE(registered);
  MakeWith<Tracer>("t");
  Step(1, 0.02f);
  Step(1, 0.02f);
  EXPECT_THAT(trace_, ElementsAre("FrameStart", "Start", "FixedUpdate t=0.02", "FixedStep", "Input", "Navigation",
                                  "Update", "Animation", "LateUpdate", "Clocks", "Layout", "SceneChange",
                                  "FrameStart", "FixedUpdate t=0.04", "FixedStep", "Input", "Navigation", "Update",
                                  "coroutine", "Animation", "LateUpdate", "Clocks", "Layout", "end of frame",
                                  "OnDestroy", "SceneChange"));
}

struct FixedCase {
  const char* name;
  float time_scale;
  float dt;
  int frames;
  int expected_fixed_steps;
};

class FixedStepTest : public testing::RuntimeTest, public ::testing::WithParamInterface<FixedCase> {};

struct FixedCounter : Behaviour {
  int steps = 0;
  float seen_delta = 0;
  void FixedUpdate() override {
    ++steps;
    seen_delta = Time::delta_time();
  }
};

TEST_P(FixedStepTest, CountsStepsFromAccumulatedScaledTime) {
  const FixedCase& c = GetParam();
  Time::set_time_scale(c.time_scale);
  auto counter = MakeWith<FixedCounter>("c");
  Step(c.frames, c.dt);
  EXPECT_EQ(counter->steps, c.expected_fixed_steps);
  if (c.expected_fixed_steps > 0) {
    EXPECT_FLOAT_EQ(counter->seen_delta, 0.02f);
  }
}

// Steps are scaled time divided by 0.02 s: 60 frames of 1/60 s give 1 s and 50 steps, and 120
// frames at quarter speed give 0.5 s and 25. The single 1 s frame is cut to 1/3 s, which holds 16
// whole steps.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepTest,
                         ::testing::Values(FixedCase{"sixty_fps_one_second", 1, 1.0f / 60, 60, 50},
                                           FixedCase{"paused", 0, 1.0f / 60, 60, 0},
                                           FixedCase{"quarter_speed", 0.25f, 1.0f / 60, 120, 25},
                                           FixedCase{"long_frame_clamped", 1, 1.0f, 1, 16},
                                           FixedCase{"exact_steps", 1, 0.02f, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameOrderTest, ClocksFollowTheSteppedTime) {
  Time::set_time_scale(0.5f);
  Step(60);
  EXPECT_EQ(Time::frame_count(), 60);
  EXPECT_NEAR(Time::unscaled_time(), 1.0f, 1e-4f);
  EXPECT_NEAR(Time::realtime_since_startup(), 1.0f, 1e-4f);
  EXPECT_NEAR(Time::time(), 0.5f, 1e-4f);
  EXPECT_NEAR(Time::delta_time(), 1.0f / 120, 1e-6f);
  EXPECT_NEAR(Time::unscaled_delta_time(), 1.0f / 60, 1e-6f);
  // The scale applies before the clamp: 2 s at 0.5 is 1 s, cut to 1/3. Clamping first would give
  // 1/6.
  Step(1, 2.0f);
  EXPECT_NEAR(Time::delta_time(), 1.0f / 3, 1e-6f) << "clamped to maximum_delta_time";
  // A negative scale is refused and the previous one stays.
  Time::set_time_scale(-1);
  EXPECT_FLOAT_EQ(Time::time_scale(), 0.5f);
}

}  // namespace
}  // namespace engine
