#include <cmath>
#include <cstdio>

#include "tests/engine/navigation/nav_fixture.h"

namespace engine::navigation_test {
namespace {

TEST_F(NavTest, DestinationOffTheMeshIsRefusedWithALogLine) {
  Floor("floor", -5, 5, -5, 5);
  ASSERT_TRUE(Build());
  auto agent = Agent("hunter", {0, 0, 0});
  EXPECT_FALSE(agent->SetDestination({40, 0, 40}));
  EXPECT_FALSE(agent->SetDestination({NAN, 0, 0}));
  EXPECT_TRUE(Logged(LogType::Log, "'hunter'"));
  EXPECT_FALSE(agent->path_pending());
  EXPECT_EQ(agent->remaining_distance(), 0.0f);
}

// The refused destination's numbers read as printf's "%f" writes them, for values whose digits are
// easy to get wrong: exact ties at the sixth decimal, negative zero, tiny and huge magnitudes. Two
// agents refuse each point in turn (the text of a repeated point is kept), and a point that differs
// from the last only in the sign of a zero gets its own text.
TEST_F(NavTest, OffTheMeshLineWritesTheNumbersAsPrintfDoes) {
  Floor("floor", -5, 5, -5, 5);
  ASSERT_TRUE(Build());
  auto hunter = Agent("hunter", {0, 0, 0});
  auto seeker = Agent("seeker", {1, 0, 1});
  const Vector3 cases[] = {
      {40, 0, 40},
      {0, 0, 60},
      {-0.0f, 0, 60},
      {0.0078125f, 0.0234375f, 60},          // ties that round to even, down and up
      {-0.0f, -0.0000005f, 90.5f},           // negative zero, a negative that rounds to -0.000000
      {-123456.789f, 3.4028235e38f, 1e-7f},  // large magnitudes and a value below the last digit
      {0.9999995f, 1.5e-6f, -70.0000015f},   // carries through the integer part
      {NAN, -NAN, 0},
      {INFINITY, -INFINITY, 0},
  };
  for (const Vector3& p : cases) {
    for (const auto& agent : {hunter, seeker}) {
      EXPECT_FALSE(agent->SetDestination(p));
      char expected[256];
      std::snprintf(expected, sizeof expected, "NavMeshAgent '%s': destination (%f, %f, %f) is off the navmesh",
                    agent->name().c_str(), static_cast<double>(p.x), static_cast<double>(p.y),
                    static_cast<double>(p.z));
      EXPECT_TRUE(Logged(LogType::Log, expected)) << expected;
    }
  }
}

TEST_F(NavTest, AgentPlacedOffTheMeshIsNotOnIt) {
  Floor("floor", -5, 5, -5, 5);
  ASSERT_TRUE(Build());
  auto agent = Agent("lost", {30, 10, 30});
  EXPECT_FALSE(agent->is_on_nav_mesh());
  EXPECT_TRUE(Logged(LogType::Warning, "'lost'"));
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  EXPECT_TRUE(Logged(LogType::Error, "'lost'"));
  agent->Move({1, 0, 0});
  Step(5);
  EXPECT_EQ(agent->transform()->position(), Vector3(30, 10, 30));
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  // Brought next to the mesh, it joins on the next enabling.
  agent->transform()->set_position({1, 0, 1});
  agent->set_enabled(false);
  agent->set_enabled(true);
  EXPECT_TRUE(agent->is_on_nav_mesh());
}

TEST_F(NavTest, EmptySceneGivesAnEmptyMesh) {
  EXPECT_TRUE(Build());
  EXPECT_EQ(nd::NavMeshPolygonCount(), 0);
  EXPECT_TRUE(Logged(LogType::Log, "'nav-test'"));
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, hit, NavMesh::AllAreas));
  auto agent = Agent("alone", {0, 0, 0});
  EXPECT_FALSE(agent->is_on_nav_mesh());
  EXPECT_FALSE(agent->SetDestination({1, 0, 0}));
  EXPECT_FALSE(agent->Warp({1, 0, 0}));
  Step(3);
}

TEST_F(NavTest, DegenerateColliderIsSkippedAndNamed) {
  Floor("floor", -5, 5, -5, 5);
  StaticBox("flat-crate", {2, 0.5f, 2}, {0, 0, 0});
  auto mesh_object = MakeObject("broken-mesh");
  nd::SetNavigationStatic(mesh_object, true);
  Ref<Mesh> broken = detail::NewObject<Mesh>();
  broken->vertices_ = {{0, 0, 0}, {1, 0, 0}};
  broken->triangles_ = {0, 1, 7};
  mesh_object->AddComponent<MeshCollider>()->set_shared_mesh(broken);
  ASSERT_TRUE(Build());
  EXPECT_GT(nd::NavMeshPolygonCount(), 0);
  EXPECT_TRUE(Logged(LogType::Log, "'flat-crate'"));
  EXPECT_TRUE(Logged(LogType::Log, "'broken-mesh'"));
}

TEST_F(NavTest, FailedBuildNamesTheSceneAndLeavesNoMesh) {
  Floor("floor", -5, 5, -5, 5);
  nd::NavMeshBuildSettings bad;
  bad.agent_height = 0;
  EXPECT_FALSE(Build(bad));
  EXPECT_TRUE(Logged(LogType::Error, "'nav-test'"));
  EXPECT_EQ(nd::NavMeshPolygonCount(), 0);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 2, NavMesh::AllAreas));
}

TEST_F(NavTest, RebuildReinsertsAgentsAndOnlyStaticObjectsCount) {
  Floor("floor", -5, 5, -5, 5);
  auto loose = MakeObject("loose-crate");
  loose->transform()->set_position({0, 0.5f, 0});
  loose->AddComponent<BoxCollider>();
  auto agent = Agent("early", {3, 0, 3});
  EXPECT_FALSE(agent->is_on_nav_mesh()) << "no mesh yet";
  ASSERT_TRUE(Build());
  EXPECT_TRUE(agent->is_on_nav_mesh());
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.2f, NavMesh::AllAreas))
      << "a collider that is not navigation-static does not cut the mesh";
}

}  // namespace
}  // namespace engine::navigation_test
