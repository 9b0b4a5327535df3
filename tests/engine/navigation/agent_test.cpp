#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/navigation/nav_fixture.h"

namespace engine::navigation_test {
namespace {

class AgentTest : public NavTest {
 protected:
  // Runs a scene twice, its crowd starting at two slots and at `full` (its capacity), the fixture
  // made afresh in between: how many of the values the runs report differ bit for bit.
  template <class Run>
  size_t GrownAgainstFull(int full, Run run) {
    const std::vector<float> grown = run(2);
    TearDown();
    SetUp();
    const std::vector<float> made_full = run(full);
    if (grown.size() != made_full.size()) return std::max(grown.size(), made_full.size());
    size_t differ = 0;
    for (size_t i = 0; i < grown.size(); ++i) differ += std::memcmp(&grown[i], &made_full[i], sizeof(float)) != 0;
    return differ;
  }
  // A volume of mud (area 3, walked at `cost`) and build settings that name its area.
  nd::NavMeshBuildSettings Mud(Vector3 at, Vector3 size, float cost) {
    auto mud = MakeObject("mud")->AddComponent<NavMeshModifierVolume>();
    mud->transform()->set_position(at);
    mud->size = size;
    mud->area = 3;
    nd::NavMeshBuildSettings settings;
    settings.areas.push_back({"Mud", cost});
    return settings;
  }
};

TEST_F(AgentTest, ReachesTargetAroundWallAndStopsWithinStoppingDistance) {
  WalledArena();
  ASSERT_TRUE(Build());
  auto agent = Agent("walker", {-5, 0, 0});
  ASSERT_TRUE(agent->is_on_nav_mesh());
  agent->set_stopping_distance(0.5f);
  const Vector3 target{5, 0, 0};
  ASSERT_TRUE(agent->SetDestination(target));

  float widest = 0;
  const bool arrived = StepUntil(1200, [&] {
    widest = std::max(widest, std::fabs(agent->transform()->position().z));
    return Flat(agent->transform()->position(), target) <= 0.55f && agent->velocity().magnitude() < 1e-3f;
  });
  ASSERT_TRUE(arrived) << "ended at x=" << agent->transform()->position().x;
  EXPECT_GT(widest, 5.5f) << "the path must go round the wall's end";
  const Vector3 rest = agent->transform()->position();
  Step(30);
  EXPECT_LT(Vector3::Distance(rest, agent->transform()->position()), 1e-3f);
  EXPECT_LE(agent->remaining_distance(), 0.5f);
  EXPECT_EQ(agent->destination(), target);
}

TEST_F(AgentTest, PathPendingAndRemainingDistanceOverTheFirstFrames) {
  WalledArena();
  ASSERT_TRUE(Build());
  auto agent = Agent("walker", {-5, 0, 0});
  EXPECT_FALSE(agent->path_pending());
  EXPECT_EQ(agent->remaining_distance(), 0.0f) << "no path yet";

  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent->path_pending());
  EXPECT_TRUE(std::isinf(agent->remaining_distance()));

  Step();
  EXPECT_FALSE(agent->path_pending());
  const float first = agent->remaining_distance();
  ASSERT_TRUE(std::isfinite(first));
  EXPECT_GT(first, 12.0f) << "round the wall is much longer than the straight 10 m";
  EXPECT_LT(first, 25.0f);
  Step(30);
  EXPECT_LT(agent->remaining_distance(), first - 1.0f);
  // A destination moved a little, as a chased target does every frame: while the new plan is
  // pending, the distance left on the path in use is still read.
  const float walking = agent->remaining_distance();
  ASSERT_TRUE(agent->SetDestination({5, 0, 0.5f}));
  EXPECT_TRUE(agent->path_pending());
  EXPECT_FLOAT_EQ(agent->remaining_distance(), walking);
}

// The bounded test skips walking a path whose end is plainly out of reach; it must still answer
// exactly as the full distance does, on both sides of it and of the straight line to the end. A
// slalom of walls gives the path more corners than the crowd keeps ahead of an agent.
TEST_F(AgentTest, RemainingDistanceBelowAgreesWithTheFullDistance) {
  Floor("floor", -20, 20, -10, 10);
  for (int i = 0; i < 5; ++i) {
    const float z = i % 2 == 0 ? -2.0f : 2.0f;  // gaps alternate between the two sides
    Wall("wall " + std::to_string(i), {-12.0f + 6.0f * static_cast<float>(i), 0, z}, {1, 2, 16});
  }
  ASSERT_TRUE(Build());
  const Vector3 goal{18, 0, 0};
  auto agent = Agent("walker", {-18, 0, 0});
  EXPECT_FALSE(agent->IsRemainingDistanceBelow(0.0f)) << "no path: the distance is 0";
  EXPECT_TRUE(agent->IsRemainingDistanceBelow(0.1f));
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_FALSE(agent->IsRemainingDistanceBelow(1e30f)) << "pending: +Infinity";
  Step();
  EXPECT_GT(agent->remaining_distance(), 2.0f * Flat(agent->transform()->position(), goal)) << "a long slalom";
  for (int frame = 0; frame < 600; ++frame) {
    const float full = agent->remaining_distance();
    const float straight = Flat(agent->transform()->position(), goal);
    for (float limit : {0.0f, 0.5f * straight, std::nextafter(straight, 0.0f), straight, 1.01f * straight, full,
                        std::nextafter(full, 0.0f), std::nextafter(full, 1e30f), full + 1.0f, 1e30f}) {
      ASSERT_EQ(agent->IsRemainingDistanceBelow(limit), full < limit) << "frame " << frame << ", limit " << limit;
    }
    Step();
  }
}

TEST_F(AgentTest, TargetOnUnreachableIslandGivesPartialPathToTheNearEdge) {
  Floor("main", -10, 0, -5, 5);
  Floor("island", 4, 10, -5, 5);
  ASSERT_TRUE(Build());
  auto agent = Agent("walker", {-6, 0, 0});
  ASSERT_TRUE(agent->SetDestination({7, 0, 0}));
  ASSERT_TRUE(StepUntil(900, [&] { return !agent->path_pending() && agent->velocity().magnitude() < 1e-3f &&
                                           agent->transform()->position().x > -2; }));
  const Vector3 p = agent->transform()->position();
  EXPECT_GT(p.x, -1.5f);
  EXPECT_LT(p.x, 0.0f) << "stays on its own floor";
  EXPECT_LT(agent->remaining_distance(), 0.2f) << "the partial path ends at the edge";
}

TEST_F(AgentTest, WarpSnapsKeepsDestinationAndReplans) {
  WalledArena();
  ASSERT_TRUE(Build());
  auto agent = Agent("walker", {-5, 0, 0});
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  Step(5);
  ASSERT_TRUE(agent->Warp({4, 0.3f, -8}));
  EXPECT_LT(Vector3::Distance(agent->transform()->position(), {4, 0, -8}), 0.1f) << "within a cell height";
  EXPECT_TRUE(agent->path_pending());
  EXPECT_EQ(agent->destination(), Vector3(5, 0, 0));
  Step();
  EXPECT_LT(agent->remaining_distance(), 9.0f) << "planned from the new place";
  EXPECT_TRUE(StepUntil(600, [&] { return Flat(agent->transform()->position(), {5, 0, 0}) < 0.1f; }));

  EXPECT_FALSE(agent->Warp({50, 0, 50}));
  EXPECT_TRUE(agent->is_on_nav_mesh()) << "a failed warp leaves the agent where it was";
}

TEST_F(AgentTest, IsStoppedHoldsStillAndKeepsThePath) {
  WalledArena();
  ASSERT_TRUE(Build());
  auto agent = Agent("walker", {-5, 0, 0});
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  Step(20);
  ASSERT_GT(agent->velocity().magnitude(), 0.5f);
  agent->set_is_stopped(true);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  const Vector3 held = agent->transform()->position();
  Step(30);
  EXPECT_LT(Vector3::Distance(held, agent->transform()->position()), 1e-3f);
  EXPECT_GT(agent->remaining_distance(), 1.0f);
  agent->set_is_stopped(false);
  EXPECT_TRUE(StepUntil(900, [&] { return Flat(agent->transform()->position(), {5, 0, 0}) < 0.1f; }));
}

TEST_F(AgentTest, AgentsStandStillAtTimeScaleZero) {
  WalledArena();
  ASSERT_TRUE(Build());
  auto a = Agent("a", {-5, 0, 0});
  auto b = Agent("b", {-5, 0, 3});
  ASSERT_TRUE(a->SetDestination({5, 0, 0}));
  ASSERT_TRUE(b->SetDestination({5, 0, 3}));
  Step(10);
  Time::set_time_scale(0);
  const Vector3 pa = a->transform()->position(), pb = b->transform()->position();
  ASSERT_TRUE(a->SetDestination({-8, 0, -8}));
  Step(60);
  EXPECT_EQ(a->transform()->position(), pa);
  EXPECT_EQ(b->transform()->position(), pb);
  EXPECT_FALSE(a->path_pending()) << "planning does not wait for time";
  Time::set_time_scale(1);
  Step(10);
  EXPECT_NE(a->transform()->position(), pa);
}

TEST_F(AgentTest, ManyAgentsDoNotPassThroughEachOther) {
  Floor("floor", -12, 12, -12, 12);
  ASSERT_TRUE(Build());
  std::vector<Ref<NavMeshAgent>> agents;
  for (int i = 0; i < 8; ++i) {
    const float z = -7 + 2.0f * static_cast<float>(i);
    agents.push_back(Agent("left" + std::to_string(i), {-8, 0, z}));
    agents.push_back(Agent("right" + std::to_string(i), {8, 0, z + 0.3f}));
    ASSERT_TRUE(agents[agents.size() - 2]->SetDestination({8, 0, z}));
    ASSERT_TRUE(agents.back()->SetDestination({-8, 0, z + 0.3f}));
  }
  float closest = 1e9f;
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    for (size_t i = 0; i < agents.size(); ++i) {
      for (size_t j = i + 1; j < agents.size(); ++j) {
        closest = std::min(closest, Flat(agents[i]->transform()->position(), agents[j]->transform()->position()));
      }
    }
  }
  EXPECT_GT(closest, 0.6f) << "radius 0.5 each: centres stay well apart";
  int crossed = 0;
  for (size_t i = 0; i < agents.size(); ++i) {
    const float x = agents[i]->transform()->position().x;
    crossed += (i % 2 == 0) ? (x > 6) : (x < -6);
  }
  EXPECT_GE(crossed, 14) << "the crowd still gets (nearly) everyone across";
}

// Agents that stand with no target are spared the crowd's velocity sampling, which would give them
// nothing; once sent they must steer around each other as agents sent at once do, bit for bit.
TEST_F(AgentTest, AgentsThatStoodWithoutATargetWalkAsOnesSentAtOnce) {
  const auto run = [this](int idle_frames) {
    Floor("floor", -12, 12, -12, 12);
    EXPECT_TRUE(Build());
    std::vector<Ref<NavMeshAgent>> agents;
    for (int i = 0; i < 8; ++i) {
      const float z = -7 + 2.0f * static_cast<float>(i);
      agents.push_back(Agent("left" + std::to_string(i), {-8, 0, z}));
      agents.push_back(Agent("right" + std::to_string(i), {8, 0, z + 0.3f}));
    }
    Step(idle_frames);
    for (size_t i = 0; i < agents.size(); i += 2) {
      const float z = -7 + static_cast<float>(i);
      EXPECT_TRUE(agents[i]->SetDestination({8, 0, z}));
      EXPECT_TRUE(agents[i + 1]->SetDestination({-8, 0, z + 0.3f}));
    }
    std::vector<float> seen;
    for (int frame = 0; frame < 300; ++frame) {
      Step();
      for (const Ref<NavMeshAgent>& a : agents) {
        const Vector3 p = a->transform()->position();
        seen.insert(seen.end(), {p.x, p.z});
      }
    }
    return seen;
  };
  const std::vector<float> at_once = run(0);
  TearDown();
  SetUp();
  const std::vector<float> after_standing = run(30);
  ASSERT_EQ(at_once.size(), after_standing.size());
  EXPECT_EQ(std::memcmp(at_once.data(), after_standing.data(), at_once.size() * sizeof(float)), 0);
}

// A crowd large enough to be kept in spatial slot order, added in scrambled order so that the
// reordering moves agents between slots: each agent still walks its own path to its own point.
TEST_F(AgentTest, ALargeCrowdAddedInScrambledOrderKeepsEachAgentOnItsOwnPath) {
  Floor("floor", -40, 40, -30, 30);
  nd::NavMeshBuildSettings settings;
  settings.crowd_capacity = 400;
  ASSERT_TRUE(Build(settings));
  constexpr int kCols = 20, kRows = 15, kCount = kCols * kRows;
  std::vector<Ref<NavMeshAgent>> agents;
  std::vector<Vector3> goals;
  for (int k = 0; k < kCount; ++k) {
    const int i = (k * 97) % kCount;  // 97 is prime to 300: every cell once, far apart in turn
    const Vector3 start{-30 + 2.5f * static_cast<float>(i % kCols), 0, -20 + 2.5f * static_cast<float>(i / kCols)};
    agents.push_back(Agent(std::to_string(i), start));
    goals.push_back(start + Vector3{6, 0, 0});
    ASSERT_TRUE(agents.back()->SetDestination(goals.back()));
  }
  std::vector<Vector3> last(kCount);
  for (int i = 0; i < kCount; ++i) last[i] = agents[i]->transform()->position();
  float worst_jump = 0;
  for (int frame = 0; frame < 150; ++frame) {
    Step();
    for (int i = 0; i < kCount; ++i) {
      const Vector3 p = agents[i]->transform()->position();
      worst_jump = std::max(worst_jump, Flat(p, last[i]));
      last[i] = p;
    }
  }
  EXPECT_LT(worst_jump, 0.2f) << "no agent takes another's place";
  int arrived = 0;
  for (int i = 0; i < kCount; ++i) {
    const Vector3 p = agents[i]->transform()->position();
    EXPECT_NEAR(agents[i]->remaining_distance(), Flat(p, goals[i]), 0.05f) << i;
    arrived += Flat(p, goals[i]) < 1.0f;
  }
  EXPECT_GE(arrived, kCount * 9 / 10) << "150 frames at 3.5 m/s cover the 6 m";
}

TEST_F(AgentTest, UpdatePositionOffLeavesTheTransformAndRotationFollowsVelocity) {
  Floor("floor", -10, 10, -10, 10);
  ASSERT_TRUE(Build());
  auto still = Agent("still", {-5, 0, -3});
  still->set_update_position(false);
  const Vector3 placed = still->transform()->position();
  auto turner = Agent("turner", {-5, 0, 3});
  ASSERT_TRUE(still->SetDestination({5, 0, -3}));
  ASSERT_TRUE(turner->SetDestination({5, 0, 3}));
  Step(60);
  EXPECT_EQ(still->transform()->position(), placed);
  EXPECT_GT(still->velocity().magnitude(), 1.0f) << "the agent itself still walks";
  EXPECT_NEAR(turner->transform()->euler_angles().y, 90.0f, 2.0f) << "faces +x";
}

// A crowd that starts small and grows as agents come moves them exactly as one made full: agents
// added in bursts (growing while an agent is added and at the step), slots freed and taken again,
// agents crossing a link as the crowd grows, and one wider than the crowd's radius.
TEST_F(AgentTest, AGrowingCrowdMovesItsAgentsAsAFullOneDoes) {
  const auto run = [this](int first_slots, int& on_link) {
    Floor("near", -20, 0, -10, 10);
    Floor("far", 3, 23, -10, 10);
    auto start = MakeObject("link-start");
    start->transform()->set_position({-0.8f, 0, 0});
    auto end = MakeObject("link-end");
    end->transform()->set_position({3.8f, 0, 0});
    start->AddComponent<OffMeshLink>()->end_transform = end->transform();
    nd::NavMeshBuildSettings settings;
    settings.crowd_capacity = 64;
    settings.crowd_first_slots = first_slots;
    EXPECT_TRUE(Build(settings));
    std::vector<Ref<NavMeshAgent>> agents;
    for (int i = 0; i < 3; ++i) {
      agents.push_back(Agent("runner" + std::to_string(i), {-2.0f - 1.5f * static_cast<float>(i), 0, 0}));
      EXPECT_TRUE(agents.back()->SetDestination({12, 0, 0}));
    }
    std::vector<float> seen;
    for (int frame = 0; frame < 120; ++frame) {
      if (frame >= 10 && frame < 34) {
        for (int k = 0; k < 2; ++k) {
          const float x = -18.0f + static_cast<float>((frame * 7 + k * 3) % 16);
          const float z = -8.0f + static_cast<float>((frame * 5 + k * 11) % 16);
          agents.push_back(Agent(std::to_string(frame * 2 + k), {x, 0, z}));
          if (frame == 12 && k == 0) agents.back()->set_radius(3.0f);  // while the crowd is small
        }
      }
      // Slots freed and taken again, by these agents or by newcomers.
      if (frame % 5 == 4 && frame > 20) {
        NavMeshAgent& toggled = *agents[static_cast<size_t>(3 + (frame / 5) % 6)];
        toggled.set_enabled(!toggled.enabled());
      }
      const Vector3 chased{-6.0f + 4.0f * std::sin(0.05f * static_cast<float>(frame)), 0, 2.0f};
      for (size_t i = 3; i < agents.size(); ++i) {
        if (agents[i]->is_on_nav_mesh()) agents[i]->SetDestination(chased);
      }
      Step();
      for (const Ref<NavMeshAgent>& a : agents) {
        const Vector3 p = a->transform()->position();
        seen.insert(seen.end(), {p.x, p.y, p.z});
        on_link += a->is_on_off_mesh_link();
      }
    }
    return seen;
  };
  int on_link = 0, full_on_link = 0;
  EXPECT_EQ(GrownAgainstFull(64, [&](int first_slots) { return run(first_slots, first_slots == 2 ? on_link : full_on_link); }), 0u);
  EXPECT_EQ(on_link, full_on_link);
  EXPECT_GT(full_on_link, 0) << "the runners cross the link";
}

// A scene's crowd may be made in a block the last scene's mesh gave back, with that mesh's bytes
// in the path queue's entries that were never asked for; growing the crowd must read none of
// them. The meshes grow with their walls, so that one of them has the crowd's own block size.
TEST_F(AgentTest, ACrowdMadeWhereTheLastSceneKeptItsMeshGrows) {
  for (int walls = 1; walls <= 10; ++walls) {
    SCOPED_TRACE(walls);
    Floor("floor", -20, 20, -10, 10);
    for (int i = 0; i < walls; ++i) {
      Wall("wall", {-18.0f + 3.0f * static_cast<float>(i), 0, i % 2 == 0 ? -2.0f : 2.0f}, {1, 2, 16});
    }
    nd::NavMeshBuildSettings settings;
    settings.crowd_first_slots = 2;
    ASSERT_TRUE(Build(settings));
    std::vector<Ref<NavMeshAgent>> agents;
    for (int k = 0; k < 3; ++k) agents.push_back(Agent("agent", {-19.0f, 0, -9.0f + 2.0f * static_cast<float>(k)}));
    Step();
    for (const Ref<NavMeshAgent>& a : agents) EXPECT_TRUE(a->is_on_nav_mesh());
    TearDown();
    SetUp();
  }
}

// The crowd plans again on its own when an agent stands where its filter no longer lets it (its
// area mask changed while it stood on mud): the path down a long comb of walls takes its path queue
// more than one frame. Agents that come meanwhile grow the crowd, which must go on with that search.
TEST_F(AgentTest, ACrowdGrownWhileItsQueueSearchesMovesItsAgentsAsAFullOneDoes) {
  bool planning_late = false;
  const auto run = [this, &planning_late](int first_slots) {
    constexpr int kWalls = 40;
    Floor("lane", -10, 2.5f * kWalls + 5, -6, 6);
    for (int i = 0; i < kWalls; ++i) {
      Wall("wall", {2.5f * static_cast<float>(i), 0, i % 2 == 0 ? -1.5f : 1.5f}, {0.5f, 2, 9});
    }
    nd::NavMeshBuildSettings settings = Mud({-6, 0, 0}, {2, 2, 2}, 1);
    settings.crowd_capacity = 64;
    settings.crowd_first_slots = first_slots;
    EXPECT_TRUE(Build(settings));
    nd::SetShortCorridor({Mathf::Infinity, 8});  // the crowd plans the whole way
    std::vector<Ref<NavMeshAgent>> agents{Agent("walker", {-6, 0, 0})};
    EXPECT_TRUE(agents[0]->SetDestination({2.5f * kWalls + 2, 0, 0}));
    Step();
    agents[0]->set_area_mask(1 << NavMesh::GetAreaFromName("Walkable"));
    std::vector<float> seen;
    for (int frame = 0; frame < 120; ++frame) {
      Step();
      if (frame == 0) {
        for (int k = 0; k < 3; ++k) agents.push_back(Agent("late", {-8.0f, 0, -4.0f + 4.0f * static_cast<float>(k)}));
      }
      // Infinite while the crowd plans.
      seen.push_back(agents[0]->remaining_distance());
      if (frame == 0) planning_late = std::isinf(seen.back());
      for (const Ref<NavMeshAgent>& a : agents) {
        const Vector3 p = a->transform()->position();
        seen.insert(seen.end(), {p.x, p.y, p.z});
      }
    }
    return seen;
  };
  EXPECT_EQ(GrownAgainstFull(64, run), 0u);
  EXPECT_TRUE(planning_late) << "the crowd plans for more than a frame";
}

// A log listener is game code run while an agent plans: one that widens another agent, so that the
// crowd grows to its full size, must leave the planning agent's failed plan in the crowd it moved to.
// Its destination lies on mud its new area mask keeps it off.
TEST_F(AgentTest, ACrowdGrownByALogListenerWhileAnAgentPlansKeepsThatPlan) {
  const auto run = [this](int first_slots) {
    Floor("floor", -10, 30, -10, 10);
    nd::NavMeshBuildSettings settings = Mud({22, 0, 0}, {16, 2, 20}, 5);
    settings.crowd_capacity = 64;
    settings.crowd_first_slots = first_slots;
    EXPECT_TRUE(Build(settings));
    auto lost = Agent("lost", {-5, 0, 0});
    auto wide = Agent("wide", {-5, 0, 5});
    EXPECT_TRUE(lost->SetDestination({25, 0, 0}));
    Step(20);
    const auto listener = Application::log_message_received().AddListener(
        [&](const std::string& line, const std::string&, LogType) {
          if (line.find("'lost'") != std::string::npos) wide->set_radius(3.0f);
        });
    lost->set_area_mask(1 << NavMesh::GetAreaFromName("Walkable"));
    std::vector<float> seen;
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      for (const Ref<NavMeshAgent>& a : {lost, wide}) {
        const Vector3 p = a->transform()->position();
        seen.insert(seen.end(), {p.x, p.y, p.z});
      }
    }
    Application::log_message_received().RemoveListener(listener);
    EXPECT_TRUE(Logged(LogType::Log, "'lost': no path"));
    return seen;
  };
  EXPECT_EQ(GrownAgainstFull(64, run), 0u);
}

// A log listener run while the crowd's pass plans an agent may put another agent on the mesh; the
// pass takes it in and the step moves it with the others.
TEST_F(AgentTest, AnAgentPlacedByALogListenerWhileAnAgentPlansIsSteppedWithTheOthers) {
  Floor("floor", -10, 30, -10, 10);
  nd::NavMeshBuildSettings settings = Mud({22, 0, 0}, {16, 2, 20}, 5);
  ASSERT_TRUE(Build(settings));
  auto lost = Agent("lost", {-5, 0, 0});
  EXPECT_TRUE(lost->SetDestination({25, 0, 0}));
  Step(5);
  Ref<NavMeshAgent> late;
  const auto listener = Application::log_message_received().AddListener(
      [&](const std::string& line, const std::string&, LogType) {
        if (!late && line.find("'lost'") != std::string::npos) late = Agent("late", {-5, 0, 5});
      });
  lost->set_area_mask(1 << NavMesh::GetAreaFromName("Walkable"));  // its destination lies on mud
  Step();
  Application::log_message_received().RemoveListener(listener);
  ASSERT_TRUE(late);
  ASSERT_TRUE(late->is_on_nav_mesh());
  EXPECT_TRUE(late->SetDestination({5, 0, 5}));
  Step(300);
  EXPECT_LT(Vector3::Distance(late->transform()->position(), {5, 0, 5}), 1.0f);
}

// A log listener is game code: one that switches an agent off on the warning its new area mask
// gives (every crowd filter taken) takes it out of the crowd, and nothing is written for the place
// it held.
TEST_F(AgentTest, AnAgentSwitchedOffByALogListenerAsItsAreaMaskChangesLeavesTheCrowd) {
  constexpr int kCrowdFilters = 16;
  Floor("floor", -10, 10, -10, 10);
  ASSERT_TRUE(Build());
  std::vector<Ref<NavMeshAgent>> others;
  for (int k = 1; k < kCrowdFilters; ++k) {  // the first filter walks all areas
    others.push_back(Agent("other" + std::to_string(k), {-8.0f + static_cast<float>(k), 0, -3}));
    others.back()->set_area_mask(1 | 1 << k);
  }
  auto last = Agent("last", {0, 0, 3});
  const auto listener = Application::log_message_received().AddListener(
      [&](const std::string& line, const std::string&, LogType) {
        if (line.find("'last'") != std::string::npos) last->set_enabled(false);
      });
  last->set_area_mask(1 | 1 << kCrowdFilters);
  Application::log_message_received().RemoveListener(listener);
  EXPECT_TRUE(Logged(LogType::Warning, "'last': too many distinct area masks"));
  EXPECT_FALSE(last->is_on_nav_mesh());
  EXPECT_TRUE(others.back()->SetDestination({7, 0, 6}));
  Step(200);
  EXPECT_LT(Vector3::Distance(others.back()->transform()->position(), {7, 0, 6}), 1.0f);
}

// A log listener run while an agent plans may switch off that agent or one the pass has already
// done: the pass's list closes up over it, and every agent after it must still be planned that frame.
TEST_F(AgentTest, AnAgentSwitchedOffByALogListenerWhileAnAgentPlansLeavesTheRestPlanned) {
  for (const bool itself : {false, true}) {
    SCOPED_TRACE(itself ? "the planning agent" : "an earlier agent");
    Floor("floor", -10, 30, -10, 10);
    ASSERT_TRUE(Build(Mud({22, 0, 0}, {16, 2, 20}, 5)));
    auto early = Agent("early", {-5, 0, -5});
    auto lost = Agent("lost", {-5, 0, 0});
    auto next = Agent("next", {-5, 0, 5});
    EXPECT_TRUE(lost->SetDestination({25, 0, 0}));
    Step(5);
    const Ref<NavMeshAgent> off = itself ? lost : early;
    const auto listener = Application::log_message_received().AddListener(
        [&](const std::string& line, const std::string&, LogType) {
          if (line.find("'lost': no path") != std::string::npos) off->set_enabled(false);
        });
    lost->set_area_mask(1 << NavMesh::GetAreaFromName("Walkable"));  // its destination lies on mud
    ASSERT_TRUE(next->SetDestination({5, 0, 5}));
    Step();
    Application::log_message_received().RemoveListener(listener);
    EXPECT_TRUE(Logged(LogType::Log, "'lost': no path"));
    EXPECT_FALSE(off->is_on_nav_mesh());
    EXPECT_FALSE(next->path_pending()) << "planned in the frame it asked";
    TearDown();
    SetUp();
  }
}

// A log listener run while an agent plans may switch that agent off and on again (a game resetting
// a unit that cannot reach its goal): it leaves the pass's list and joins it again at the end. The
// pass must not then write its position before the step into the place of the agent before it, which
// reads that position to tell the end of a two-way link it enters from.
TEST_F(AgentTest, AnAgentSwitchedOffAndOnByALogListenerAsItPlansKeepsTheOthersPositionsBeforeTheStep) {
  Floor("near", -10, 0, -4, 4);
  Floor("far", 3, 24, -4, 4);
  auto start = MakeObject("link-start");
  start->transform()->set_position({-0.8f, 0, 0});
  auto end = MakeObject("link-end");
  end->transform()->set_position({3.8f, 0, 0});
  auto link = start->AddComponent<OffMeshLink>();  // two-way
  link->end_transform = end->transform();
  ASSERT_TRUE(Build(Mud({20, 0, 0}, {8, 2, 8}, 5)));
  auto lost = Agent("lost", {8, 0, 3});  // first in the list, then just after the jumper
  auto jumper = Agent("jumper", {-6, 0, 0});
  jumper->set_auto_traverse_off_mesh_link(false);
  ASSERT_TRUE(jumper->SetDestination({9, 0, 0}));
  const int walkable = 1 << NavMesh::GetAreaFromName("Walkable");
  const auto listener = Application::log_message_received().AddListener(
      [&](const std::string& line, const std::string&, LogType) {
        if (line.find("'lost': no path") == std::string::npos) return;
        lost->set_enabled(false);
        lost->set_enabled(true);
      });
  const bool halted = StepUntil(600, [&] {
    // Every frame it asks for a point on mud, which its mask then rules out: its plan fails.
    lost->set_area_mask(NavMesh::AllAreas);
    EXPECT_TRUE(lost->SetDestination({22, 0, 0}));
    lost->set_area_mask(walkable);
    return jumper->is_on_off_mesh_link();
  });
  Application::log_message_received().RemoveListener(listener);
  ASSERT_TRUE(halted);
  EXPECT_TRUE(Logged(LogType::Log, "'lost': no path"));
  const OffMeshLinkData data = jumper->current_off_mesh_link_data();
  EXPECT_LT(Flat(data.start_pos, {-0.8f, 0, 0}), 0.05f) << "entered from the near end";
  EXPECT_LT(Flat(data.end_pos, {3.8f, 0, 0}), 0.05f);
}

// An agent placed on the mesh while every crowd filter is taken warns that it walks all areas; a
// log listener that then switches it off, or warps it, must leave it holding its one slot or none.
// The crowd has room for the agents that should be in it and the spares: a slot no agent owns
// leaves a spare off the mesh.
TEST_F(AgentTest, AnAgentSwitchedOffOrWarpedByALogListenerAsItIsPlacedHoldsNoOtherSlot) {
  constexpr int kCrowdFilters = 16;
  for (const bool warp : {false, true}) {
    SCOPED_TRACE(warp ? "warped" : "switched off");
    Floor("floor", -10, 10, -10, 10);
    nd::NavMeshBuildSettings settings;
    settings.crowd_capacity = kCrowdFilters + 1;
    ASSERT_TRUE(Build(settings));
    std::vector<Ref<NavMeshAgent>> others;
    for (int k = 1; k < kCrowdFilters; ++k) {  // the first filter walks all areas
      others.push_back(Agent("other" + std::to_string(k), {-8.0f + static_cast<float>(k), 0, -3}));
      others.back()->set_area_mask(1 | 1 << k);
    }
    auto last = Agent("last", {0, 0, 3});
    last->set_area_mask(1 | 1 << kCrowdFilters);
    last->set_enabled(false);
    bool acted = false;
    const auto listener = Application::log_message_received().AddListener(
        [&](const std::string& line, const std::string&, LogType) {
          if (acted || line.find("'last': too many distinct area masks") == std::string::npos) return;
          acted = true;
          if (warp) {
            last->Warp({5, 0, 6});
          } else {
            last->set_enabled(false);
          }
        });
    last->set_enabled(true);
    Application::log_message_received().RemoveListener(listener);
    ASSERT_TRUE(acted);
    EXPECT_EQ(last->is_on_nav_mesh(), warp);
    if (warp) {
      EXPECT_LT(Flat(last->transform()->position(), {5, 0, 6}), 0.1f);
    }
    int placed = 0;
    for (int k = 0; k < 2; ++k) placed += Agent("spare" + std::to_string(k), {static_cast<float>(k), 0, 8})->is_on_nav_mesh();
    EXPECT_EQ(placed, warp ? 1 : 2);
    TearDown();
    SetUp();
  }
}

// Building the mesh places every enabled agent, and placing one may log (one with no mesh near). A
// log listener that then switches off, warps or destroys an agent still to be placed must leave the
// crowd as if it had done so after the build: no slot held by an agent switched off, none held twice.
TEST_F(NavTest, AnAgentChangedByALogListenerWhileTheMeshPlacesItsAgentsIsPlacedOnceOrNotAtAll) {
  enum class Change { kSwitchOff, kWarp, kDestroy };
  for (const Change change : {Change::kSwitchOff, Change::kWarp, Change::kDestroy}) {
    SCOPED_TRACE(change == Change::kSwitchOff ? "switched off" : change == Change::kWarp ? "warped" : "destroyed");
    Floor("floor", -10, 10, -10, 10);
    Agent("far", {0, 0, 300});  // no mesh near it: placing it logs
    auto later = Agent("later", {-5, 0, 0});
    const auto listener = Application::log_message_received().AddListener(
        [&](const std::string& line, const std::string&, LogType) {
          if (line.find("'far': no navmesh near") == std::string::npos) return;
          if (change == Change::kSwitchOff) later->set_enabled(false);
          if (change == Change::kWarp) later->Warp({5, 0, 5});
          if (change == Change::kDestroy) Object::Destroy(later);
        });
    nd::NavMeshBuildSettings settings;
    settings.crowd_capacity = 2;
    ASSERT_TRUE(Build(settings));
    Application::log_message_received().RemoveListener(listener);
    ASSERT_TRUE(Logged(LogType::Warning, "'far': no navmesh near"));
    Step();  // the frame's end destroys what was marked
    const bool stays = change == Change::kWarp;
    EXPECT_EQ(later && later->is_on_nav_mesh(), stays);
    int placed = 0;
    for (int k = 0; k < 2; ++k) placed += Agent("spare" + std::to_string(k), {static_cast<float>(k), 0, 8})->is_on_nav_mesh();
    EXPECT_EQ(placed, stays ? 1 : 2);
    TearDown();
    SetUp();
  }
}

TEST_F(AgentTest, DisablingAndDestroyingLeaveTheCrowd) {
  Floor("floor", -10, 10, -10, 10);
  nd::NavMeshBuildSettings settings;
  settings.crowd_capacity = 1;
  ASSERT_TRUE(Build(settings));
  auto first = Agent("first", {0, 0, 0});
  ASSERT_TRUE(first->is_on_nav_mesh());
  auto second = Agent("second", {2, 0, 0});
  EXPECT_FALSE(second->is_on_nav_mesh());
  EXPECT_TRUE(Logged(LogType::Warning, "'second'"));
  EXPECT_FALSE(second->SetDestination({3, 0, 3}));

  first->set_enabled(false);
  EXPECT_FALSE(first->is_on_nav_mesh());
  second->set_enabled(false);
  second->set_enabled(true);
  EXPECT_TRUE(second->is_on_nav_mesh()) << "the freed place is taken on enabling";

  Object::Destroy(second->game_object());
  Step();
  first->set_enabled(true);
  EXPECT_TRUE(first->is_on_nav_mesh());
}

TEST_F(AgentTest, MoveSlidesAlongTheSurfaceWithoutLeavingIt) {
  Floor("floor", -5, 5, -5, 5);
  ASSERT_TRUE(Build());
  auto agent = Agent("mover", {0, 0, 0});
  agent->Move({2, 0, 0});
  EXPECT_LT(Flat(agent->transform()->position(), {2, 0, 0}), 0.01f);
  agent->Move({20, 0, 0});
  EXPECT_LT(agent->transform()->position().x, 5.0f) << "clamped to the mesh edge";
  EXPECT_GT(agent->transform()->position().x, 4.0f);
}

}  // namespace
}  // namespace engine::navigation_test

namespace engine::navigation_test {
namespace {

TEST_F(NavTest, MovingTheTransformTakesTheAgentAlongAndKeepsItsDestination) {
  WalledArena();
  ASSERT_TRUE(Build());
  auto agent = Agent("blinker", {-5, 0, 0});
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  Step(10);
  agent->transform()->set_position({4, 0, 8});
  Step();
  EXPECT_LT(Flat(agent->transform()->position(), {4, 0, 8}), 0.2f);
  EXPECT_LT(agent->remaining_distance(), 9.0f) << "planned again from the new place";
  EXPECT_TRUE(StepUntil(600, [&] { return Flat(agent->transform()->position(), {5, 0, 0}) < 0.1f; }));

  agent->transform()->set_position({40, 0, 40});
  Step();
  EXPECT_FALSE(agent->is_on_nav_mesh()) << "moved off the mesh";
  EXPECT_TRUE(Logged(LogType::Warning, "'blinker'"));
}

}  // namespace
}  // namespace engine::navigation_test

namespace engine::navigation_test {
namespace {

TEST_F(AgentTest, TheDestinationAnAgentAlreadyWalksToAsksForNoNewPathButAChangedOneDoes) {
  WalledArena();
  ASSERT_TRUE(Build());
  auto a = Agent("a", {-5, 0, -2});
  auto b = Agent("b", {-5, 0, 2});
  const Vector3 target{5, 0, 0};
  ASSERT_TRUE(a->SetDestination(target));
  ASSERT_TRUE(b->SetDestination(target));  // the same question of the same mesh: one answer for both
  Step();
  ASSERT_FALSE(a->path_pending());
  EXPECT_TRUE(a->SetDestination(target));
  EXPECT_FALSE(a->path_pending()) << "already on its way there";
  EXPECT_TRUE(a->SetDestination({5, 0, 4}));
  EXPECT_TRUE(a->path_pending());
  ASSERT_TRUE(StepUntil(1200, [&] {
    return Flat(a->transform()->position(), {5, 0, 4}) < 0.3f && Flat(b->transform()->position(), target) < 0.3f;
  }));
}

}  // namespace
}  // namespace engine::navigation_test

namespace engine::navigation_test {
namespace {

// A log listener is game code run inside the crowd's pass: one that switches off an agent whose
// record the pass already edited for the step (its shortcut skipped, or its far corridor cut) must
// leave the crowd whole: the edit's undo after the step must not reach the crowd through that
// agent's index, then -1. The agent that logs is a later one, moved off the mesh. A large crowd makes
// the record array large, so that under the sanitizer the record before its start lies in its guard.
TEST_F(NavTest, AnAgentSwitchedOffByALogListenerAfterItsRecordWasEditedLeavesTheCrowdWhole) {
  struct Case {
    const char* name;
    bool far;  // a far agent in a slalom lane, else one whose goal shares its polygon
  };
  for (const Case& c : {Case{"idle shortcut", false}, Case{"far corridor", true}}) {
    SCOPED_TRACE(c.name);
    Floor("lane", -80, 80, -10, 10);
    for (int i = 0; c.far && i < 11; ++i) {
      Wall("wall " + std::to_string(i), {-60.0f + 12.0f * static_cast<float>(i), 0, i % 2 == 0 ? -2.0f : 2.0f},
           {1, 2, 16});
    }
    nd::NavMeshBuildSettings settings;
    settings.crowd_capacity = 200;
    ASSERT_TRUE(Build(settings));
    auto edited = Agent("edited", c.far ? Vector3{-75, 0, 0} : Vector3{70, 0, 5});
    auto mover = Agent("mover", {70, 0, -5});
    ASSERT_TRUE(edited->SetDestination(c.far ? Vector3{75, 0, 0} : Vector3{71, 0, 5}));
    Step(3);
    if (c.far) {
      ASSERT_EQ(nd::ShortenedCorridorCount(), 1);
    }
    const auto listener = Application::log_message_received().AddListener(
        [&](const std::string& line, const std::string&, LogType) {
          if (line.find("'mover'") != std::string::npos) edited->set_enabled(false);
        });
    mover->transform()->set_position({0, 0, 300});
    Step();
    Application::log_message_received().RemoveListener(listener);
    EXPECT_FALSE(edited->is_on_nav_mesh());
    EXPECT_FALSE(mover->is_on_nav_mesh());
    edited->set_enabled(true);
    const Vector3 goal = edited->transform()->position() + Vector3{5, 0, 0};
    ASSERT_TRUE(edited->SetDestination(goal));
    EXPECT_TRUE(StepUntil(600, [&] { return Flat(edited->transform()->position(), goal) < 0.6f; }));
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace engine::navigation_test

namespace engine::navigation_test {
namespace {

// A path of more polygons than an agent's corridor holds (a long comb of walls) is walked as far
// as the corridor reaches, as a partial path is, in place of failing in the crowd library.
TEST_F(AgentTest, APathLongerThanTheCorridorIsWalkedAsFarAsItHolds) {
  constexpr int kWalls = 160;
  Floor("lane", -5, 2.5f * kWalls + 5, -6, 6);
  for (int i = 0; i < kWalls; ++i) {
    const float z = i % 2 == 0 ? -1.5f : 1.5f;  // gaps alternate between the two sides
    Wall("wall " + std::to_string(i), {2.5f * static_cast<float>(i), 0, z}, {0.5f, 2, 9});
  }
  ASSERT_TRUE(Build());
  const Vector3 goal{2.5f * kWalls + 2, 0, 0};
  auto agent = Agent("walker", {-3, 0, 0});
  ASSERT_TRUE(agent->SetDestination(goal));
  EXPECT_TRUE(StepUntil(20000, [&] { return agent->transform()->position().x > 100.0f; }))
      << "the agent walks its path; stopped at " << agent->transform()->position().x;
}

// A log listener that resets an agent whose plan failed (off and on) and sends it again to the same
// goal puts it at the list's end with a path to plan, where the pass meets it and plans it again in
// the same frame: a goal it still cannot reach logs again, and the frame never ends. The listener
// gives up after kGuard lines so that the fault fails the test rather than hanging it.
TEST_F(AgentTest, AnAgentResetAndSentAgainByALogListenerAsItPlansIsNotPlannedWithoutEnd) {
  constexpr int kGuard = 50;
  Floor("floor", -10, 30, -10, 10);
  ASSERT_TRUE(Build(Mud({22, 0, 0}, {16, 2, 20}, 5)));
  auto lost = Agent("lost", {-5, 0, 0});
  const int walkable = 1 << NavMesh::GetAreaFromName("Walkable");
  int calls = 0;
  const auto listener = Application::log_message_received().AddListener(
      [&](const std::string& line, const std::string&, LogType) {
        if (line.find("'lost': no path") == std::string::npos || ++calls > kGuard) return;
        lost->set_enabled(false);
        lost->set_enabled(true);
        lost->set_area_mask(NavMesh::AllAreas);
        lost->SetDestination({25, 0, 0});
        lost->set_area_mask(walkable);
      });
  lost->set_area_mask(NavMesh::AllAreas);
  EXPECT_TRUE(lost->SetDestination({25, 0, 0}));
  lost->set_area_mask(walkable);
  Step();
  Application::log_message_received().RemoveListener(listener);
  EXPECT_LE(calls, 2) << "plans of one agent in one frame";
}

}  // namespace
}  // namespace engine::navigation_test
