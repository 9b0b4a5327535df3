/*
 * Tests the runtime fixture itself: stepping up to a predicate, a clean seeded start for each
 * test, and the helpers that build objects.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/random.h"
#include "engine/testing/recording_behaviour.h"
#include "engine/testing/runtime_test.h"

namespace engine::testing {
namespace {

class FixtureTest : public RuntimeTest {};

TEST_F(FixtureTest, StepUntilStopsWhenThePredicateHoldsOrGivesUp) {
  EXPECT_TRUE(StepUntil(100, [] { return Time::frame_count() >= 10; }));
  EXPECT_EQ(Time::frame_count(), 10);
  // A predicate that never holds uses up the whole limit, so the frame count goes from 10 to 15.
  EXPECT_FALSE(StepUntil(5, [] { return false; }));
  EXPECT_EQ(Time::frame_count(), 15);
}

TEST_F(FixtureTest, EachTestStartsFreshAndSeeded) {
  EXPECT_EQ(Time::frame_count(), 0);
  EXPECT_TRUE(Object::FindObjectsOfType<GameObject>(true).empty());
  EXPECT_TRUE(RecordingBehaviour::log().empty());
  // Drawn before the reseeding, so it shows the seed the fixture set.
  float first = Random::value();
  Random::InitState(12345);
  EXPECT_EQ(Random::value(), first) << "the fixture seeds Random with its options' seed";
}

TEST_F(FixtureTest, MakeObjectParentsKeepingTheLocalPose) {
  auto parent = MakeObject("parent");
  parent->transform()->set_position({5, 0, 0});
  auto rec = MakeWith<RecordingBehaviour>("child", parent->transform());
  EXPECT_EQ(rec->transform()->parent(), parent->transform());
  // The child's local position is zero, so it lands on the parent's x of 5; keeping its world
  // position would have left it at 0.
  EXPECT_NEAR(rec->transform()->position().x, 5.0f, 1e-6f);
  EXPECT_EQ(RecordingBehaviour::MessagesOf("child"), (std::vector<std::string>{"Awake", "OnEnable"}));
}

}  // namespace
}  // namespace engine::testing
