/*
 * Walks agents over an off-mesh link between two separate floors: once with the crowd crossing by
 * itself, then with automatic crossing off and the crossing ended by Warp or by
 * CompleteOffMeshLink. SetUp lays out the floors and the link and builds the mesh, so each test
 * starts from a finished scene. The last test changes the shared link and therefore builds again.
 */
#include "tests/engine/navigation/nav_fixture.h"

namespace engine::navigation_test {
namespace {

// Two floors with a 3 m gap, joined by a link from (-0.8, 0, 0) to (3.8, 0, 0).
class LinkTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    Floor("near", -10, 0, -4, 4);
    Floor("far", 3, 13, -4, 4);
    auto start = MakeObject("link-start");
    // Both link ends sit 0.8 m inside their floor's edge (x = 0 and x = 3), because the mesh stops
    // an agent radius short of the edge and an end there would miss it.
    start->transform()->set_position({-0.8f, 0, 0});
    auto end = MakeObject("link-end");
    end->transform()->set_position({3.8f, 0, 0});
    link = start->AddComponent<OffMeshLink>();
    link->end_transform = end->transform();
    // A fatal failure here makes gtest skip the test body, so no test runs without the link.
    ASSERT_TRUE(Build());
  }
  Ref<OffMeshLink> link;
};

TEST_F(LinkTest, CrowdCrossesTheLinkByItself) {
  auto agent = Agent("runner", {-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
  bool seen_on_link = false;
  ASSERT_TRUE(StepUntil(900, [&] {
    // Latched with |=, since the agent has left the link again by the time it arrives.
    seen_on_link |= agent->is_on_off_mesh_link();
    return Flat(agent->transform()->position(), {9, 0, 0}) < 0.1f;
  }));
  EXPECT_TRUE(seen_on_link);
}

TEST_F(LinkTest, ManualCrossingHaltsAtTheLinkThenContinuesAfterWarp) {
  auto agent = Agent("jumper", {-6, 0, 0});
  agent->set_auto_traverse_off_mesh_link(false);
  const Vector3 target{9, 0, 1};
  ASSERT_TRUE(agent->SetDestination(target));
  ASSERT_TRUE(StepUntil(600, [&] { return agent->is_on_off_mesh_link(); }));

  const OffMeshLinkData data = agent->current_off_mesh_link_data();
  EXPECT_TRUE(data.valid);
  EXPECT_LT(Vector3::Distance(data.start_pos, {-0.8f, 0, 0}), 0.05f);
  EXPECT_LT(Vector3::Distance(data.end_pos, {3.8f, 0, 0}), 0.05f);
  const Vector3 halted = agent->transform()->position();
  EXPECT_LT(Flat(halted, data.start_pos), 1.5f);
  Step(20);
  EXPECT_EQ(agent->transform()->position(), halted) << "the crowd leaves it for the game";
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  EXPECT_TRUE(agent->is_on_nav_mesh());

  // The game carries it over at 5 u/s, then ends the crossing.
  agent->set_update_position(false);
  auto t = agent->transform();
  // From the link's start the way is 3.8 + 0.8 = 4.6 m, about 0.92 s at 5 u/s. MoveTowards does
  // not overshoot, so the loop can end on equality.
  ASSERT_TRUE(StepUntil(120, [&] {
    t->set_position(Vector3::MoveTowards(t->position(), data.end_pos, 5 * kFrame));
    return t->position() == data.end_pos;
  }));
  ASSERT_TRUE(agent->Warp(data.end_pos));
  // Switched back on only after the warp, when agent and transform stand at the same point.
  agent->set_update_position(true);
  EXPECT_FALSE(agent->is_on_off_mesh_link());
  EXPECT_FALSE(agent->current_off_mesh_link_data().valid);
  // The warp keeps the destination, so the agent walks on without a second SetDestination.
  EXPECT_EQ(agent->destination(), target);
  EXPECT_TRUE(StepUntil(600, [&] { return Flat(agent->transform()->position(), target) < 0.1f; }));
}

TEST_F(LinkTest, CompleteOffMeshLinkEndsTheCrossingAtTheFarEnd) {
  auto agent = Agent("jumper", {-6, 0, 0});
  agent->set_auto_traverse_off_mesh_link(false);
  ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
  ASSERT_TRUE(StepUntil(600, [&] { return agent->is_on_off_mesh_link(); }));
  agent->CompleteOffMeshLink();
  EXPECT_FALSE(agent->is_on_off_mesh_link());
  // Nothing here moved the transform: completing the crossing itself puts the agent at the far
  // end.
  EXPECT_LT(Flat(agent->transform()->position(), {3.8f, 0, 0}), 0.05f);
  EXPECT_TRUE(StepUntil(600, [&] { return Flat(agent->transform()->position(), {9, 0, 0}) < 0.1f; }));
}

TEST_F(LinkTest, InactiveLinkIsNotBuilt) {
  link->activated = false;
  ASSERT_TRUE(Build());
  auto agent = Agent("runner", {-6, 0, 0});
  // Accepted although unreachable: the goal is on the mesh, and the path just ends on the near
  // floor.
  ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
  Step(400);
  EXPECT_LT(agent->transform()->position().x, 0.0f) << "nothing joins the floors";
}

}  // namespace
}  // namespace engine::navigation_test
