/*
 * Checks in which frame, and at which point of that frame, coroutines resume, and what stops them.
 * Runner holds the coroutines under test and marks each step with the current frame number;
 * CoroutineTest makes a fresh Runner for each test. StartCoroutine runs a body at once up to its
 * first wait, and each Step then advances one or more frames. LateUpdate also writes a mark, which
 * serves as a fixed point within the frame and is filtered out where only the frame number
 * matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/testing/recording_behaviour.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Logs "<what>@<frame>" so tests can read when each step ran.
struct Runner : Behaviour {
  // Kept per Runner, so the marks of a second Runner do not mix with those of the first.
  std::vector<std::string> log;
  void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frame_count())); }

  Coroutine Seconds(float s, bool realtime) {
    Mark("begin");
    if (realtime) {
      co_await WaitForSecondsRealtime{s};
    } else {
      co_await WaitForSeconds{s};
    }
    Mark("end");
  }
  Coroutine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame{};
    Mark("frames");
  }
  Coroutine Reuse() {
    // A named object, not a temporary, so that both waits use the same one; each must count its
    // 0.1 s from the start.
    WaitForSeconds wait{0.1f};
    co_await wait;
    Mark("first");
    co_await wait;
    Mark("second");
  }
  Coroutine Child() {
    Mark("child");
    co_await NextFrame{};
    Mark("child done");
  }
  Coroutine Parent() {
    Mark("parent");
    co_await Child();
    Mark("parent done");
  }
  // The flag is read through the pointer on each check, so the caller's variable must outlive the
  // coroutine.
  Coroutine Until(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    Mark("until");
    co_await WaitWhile{[flag] { return *flag; }};
    Mark("while");
  }
  Coroutine EndOfFrame() {
    co_await WaitForEndOfFrame{};
    Mark("eof");
  }
  Coroutine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("coroutine failed");
  }
  Coroutine Forever() {
    // The endless loop is harmless to the frame because each pass gives up control at NextFrame.
    for (;;) {
      co_await NextFrame{};
      Mark("tick");
    }
  }
  Coroutine restartable;
  int restarts = 0;
  // Stops itself from inside its own body and then starts a successor, so the lines after
  // StopCoroutine must still run. The count lives in the Runner because each run has fresh locals;
  // at 3 the condition fails and the chain ends.
  Coroutine Restarting() {
    co_await NextFrame{};
    Mark("restart");
    if (++restarts < 3) {
      StopCoroutine(restartable);
      restartable = StartCoroutine(Restarting());
    }
  }
  void LateUpdate() override { Mark("late"); }
};

class CoroutineTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    runner_ = MakeWith<Runner>("runner");
  }
  Ref<Runner> runner_;
  // Here rfind with position 0 tests for a prefix, so "late" drops "late@1", "late@2" and so on,
  // and the rest keep their order.
  std::vector<std::string> Without(const std::string& entry) {
    std::vector<std::string> out;
    for (const auto& e : runner_->log) {
      if (e.rfind(entry, 0) != 0) out.push_back(e);
    }
    return out;
  }
};

struct TimingCase {
  const char* name;
  float time_scale;
  bool realtime;
  int expected_end_frame;  // 0: never within 120 frames
};

class CoroutineTimingTest : public CoroutineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(CoroutineTimingTest, WaitsTheRightNumberOfFrames) {
  const TimingCase& c = GetParam();
  // The steps behind these cases are 1/60 s long: 0.5 s takes 30 frames at scale 1 and 15 at scale
  // 2. A realtime wait ignores the scale and takes 30 even when time is frozen.
  Time::set_time_scale(c.time_scale);
  runner_->StartCoroutine(runner_->Seconds(0.5f, c.realtime));
  Step(120);
  std::vector<std::string> expected{"begin@0"};
  // With an expected frame of 0 the list stays at "begin@0", so any "end" mark within the 120
  // frames fails the test.
  if (c.expected_end_frame > 0) expected.push_back("end@" + std::to_string(c.expected_end_frame));
  EXPECT_EQ(Without("late"), expected);
}

INSTANTIATE_TEST_SUITE_P(Scales, CoroutineTimingTest,
                         ::testing::Values(TimingCase{"scaled", 1, false, 30}, TimingCase{"double_speed", 2, false, 15},
                                           TimingCase{"frozen", 0, false, 0}, TimingCase{"realtime_frozen", 0, true, 30},
                                           TimingCase{"realtime_fast", 4, true, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineTest, NextFrameAndEndOfFrameOrder) {
  Step(1);
  runner_->StartCoroutine(runner_->Frames(2));
  runner_->StartCoroutine(runner_->EndOfFrame());
  Step(3);
  // Started after frame 1, Frames(2) resumes in frames 2 and 3. "frames@3" comes before "late@3"
  // and "eof@2" after "late@2", so NextFrame resumes before LateUpdate and WaitForEndOfFrame after
  // it.
  EXPECT_THAT(runner_->log, ElementsAre("late@1", "late@2", "eof@2", "frames@3", "late@3", "late@4"));
}

TEST_F(CoroutineTest, WaitForSecondsCanBeAwaitedTwice) {
  runner_->StartCoroutine(runner_->Reuse());
  Step(20);
  EXPECT_THAT(Without("late"), ElementsAre("first@6", "second@12"));
}

TEST_F(CoroutineTest, AwaitingAnotherCoroutineResumesWhenItEnds) {
  Step(1);
  runner_->StartCoroutine(runner_->Parent());
  Step(2);
  // The parent goes on in the frame in which the child ends, with no frame lost in between.
  EXPECT_THAT(Without("late"), ElementsAre("parent@1", "child@1", "child done@2", "parent done@2"));
}

TEST_F(CoroutineTest, WaitUntilAndWaitWhile) {
  bool flag = false;
  runner_->StartCoroutine(runner_->Until(&flag));
  Step(3);
  EXPECT_TRUE(Without("late").empty());
  flag = true;
  Step(3);
  flag = false;
  Step(1);
  // The flag is false in frames 1 to 3, true in 4 to 6 and false again in 7, so each wait ends in
  // the first frame that sees the change.
  EXPECT_THAT(Without("late"), ElementsAre("until@4", "while@7"));
}

TEST_F(CoroutineTest, DisablingKeepsCoroutinesDeactivatingStopsThem) {
  runner_->StartCoroutine(runner_->Forever());
  Step(1);
  runner_->set_enabled(false);
  Step(2);
  EXPECT_THAT(Without("late"), ElementsAre("tick@1", "tick@2", "tick@3"));
  // Going inactive ends the coroutine for good: after reactivation no tick follows, whereas
  // disabling the component let ticks 2 and 3 through.
  runner_->game_object()->SetActive(false);
  runner_->game_object()->SetActive(true);
  Step(2);
  EXPECT_THAT(Without("late"), ElementsAre("tick@1", "tick@2", "tick@3"));
}

TEST_F(CoroutineTest, DestroyStopsCoroutinesAndStopAllStopsEverything) {
  auto other = MakeWith<Runner>("other");
  other->StartCoroutine(other->Forever());
  runner_->StartCoroutine(runner_->Forever());
  runner_->StartCoroutine(runner_->Frames(5));
  Object::Destroy(other->game_object());
  Step(1);
  EXPECT_FALSE(other);
  // Called after one frame, so Frames(5) is stopped too; otherwise its mark would appear during
  // the ten further steps.
  runner_->StopAllCoroutines();
  Step(10);
  EXPECT_THAT(Without("late"), ElementsAre("tick@1"));
}

TEST_F(CoroutineTest, InactiveObjectCannotStartOne) {
  runner_->game_object()->SetActive(false);
  runner_->StartCoroutine(runner_->Forever());
  // The refused start is not kept for later: activating the object afterwards runs nothing, and
  // the single error is the only trace.
  runner_->game_object()->SetActive(true);
  Step(2);
  EXPECT_TRUE(Without("late").empty());
  EXPECT_EQ(LoggedOfType(LogType::Error).size(), 1u);
}

TEST_F(CoroutineTest, ExceptionIsLoggedAndEndsTheCoroutine) {
  runner_->StartCoroutine(runner_->Throws());
  Step(3);
  auto exceptions = LoggedOfType(LogType::Exception);
  // The throw happens during the first step. One entry after three steps shows that the exception
  // stayed inside the runtime and the coroutine was not resumed again.
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].condition, "coroutine failed");
}

TEST_F(CoroutineTest, CoroutineMayStopAndRestartItself) {
  // The first run halts at its NextFrame, so the handle is stored before the body passes it to
  // StopCoroutine in frame 1.
  runner_->restartable = runner_->StartCoroutine(runner_->Restarting());
  Step(5);
  EXPECT_THAT(Without("late"), ElementsAre("restart@1", "restart@2", "restart@3"));
}

}  // namespace
}  // namespace engine
