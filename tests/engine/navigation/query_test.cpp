/*
 * Checks what the navmesh answers to SamplePosition, Raycast and GetAreaFromName, and how volumes
 * and collider shapes change the mesh those queries read. Each test places its objects first, then
 * builds, then asks, since objects added after the build would not be in the mesh. One NavMeshHit
 * is often reused, so a check always reads the result of the query just before it.
 */
#include <cmath>

#include "tests/engine/navigation/nav_fixture.h"

namespace engine::navigation_test {
namespace {

// One query and its outcome. Rows with found false leave expected empty, as it is not read then.
struct SampleCase {
  const char* name;
  Vector3 point;
  float max_distance;
  bool found;
  Vector3 expected;  // when found
};

// WithParamInterface adds GetParam to the existing fixture, so the table rows can use the NavTest
// helpers.
class SamplePositionTest : public NavTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePositionTest, FindsTheNearestMeshPointWithinReach) {
  WalledArena();
  ASSERT_TRUE(Build());
  const SampleCase& c = GetParam();
  NavMeshHit hit;
  EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.max_distance, NavMesh::AllAreas), c.found);
  // A miss must still write the result: hit is false and the distance infinite.
  EXPECT_EQ(hit.hit, c.found);
  if (c.found) {
    EXPECT_LT(Vector3::Distance(hit.position, c.expected), 0.2f)
        << hit.position.x << ", " << hit.position.y << ", " << hit.position.z;
    // The position may be 0.2 off the ideal point, but the distance must fit the position actually
    // returned.
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.point), 1e-4f);
    EXPECT_EQ(hit.mask, 1 << 0);
  } else {
    EXPECT_TRUE(std::isinf(hit.distance));
  }
}

// The floor ends at x = 10 and its mesh at about 9.5, so from x = 12 the gap is 2.5: a reach of 3
// finds it, a reach of 1 does not. The names become test name suffixes and must be unique, with
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Points, SamplePositionTest,
    ::testing::Values(SampleCase{"above_floor", {3, 1, 3}, 2, true, {3, 0, 3}},
                      SampleCase{"on_floor", {-4, 0, 2}, 0.5f, true, {-4, 0, 2}},
                      SampleCase{"beside_the_arena_within_reach", {12, 0, 0}, 3, true, {9.5f, 0, 0}},
                      SampleCase{"beside_the_arena_out_of_reach", {12, 0, 0}, 1, false, {}},
                      SampleCase{"far_away", {200, 50, 200}, 10, false, {}},
                      SampleCase{"negative_reach", {0, 0, 5}, -1, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, RaycastIsBlockedByTheWallAndOtherwiseReachesTheEnd) {
  WalledArena();
  ASSERT_TRUE(Build());
  NavMeshHit hit;
  // Raycast returns true when something blocks the way. The wall's face is at x = -0.5 and the
  // mesh ends 0.5 before it, at -1, which is 4 m from the start.
  ASSERT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, -1.0f, 0.2f) << "the wall's face less the agent radius";
  EXPECT_NEAR(hit.distance, 4.0f, 0.2f);
  // The normal points back towards the ray's start.
  EXPECT_LT(hit.normal.x, -0.9f);

  // This ray runs parallel to the wall and meets nothing, so the result is false and the position
  // is the ray's end.
  EXPECT_FALSE(NavMesh::Raycast({-5, 0, -4}, {-5, 0, 4}, hit, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
  EXPECT_LT(Vector3::Distance(hit.position, {-5, 0, 4}), 0.1f);
}

TEST_F(NavTest, AreasNamedInSettingsMarkedByVolumesAndFilteredByMask) {
  Floor("floor", -10, 10, -10, 10);
  nd::NavMeshBuildSettings settings;
  // The first area named in the settings gets index 3, after the three built-in ones, hence
  // mud->area = 3 below.
  settings.areas.push_back({"Mud", 5});
  auto mud = MakeObject("mud")->AddComponent<NavMeshModifierVolume>();
  mud->transform()->set_position({5, 0, 0});
  // Covers x from 3 to 7 over the floor's whole depth, so there is no way round it.
  mud->size = {4, 2, 20};
  mud->area = 3;
  auto hole = MakeObject("hole")->AddComponent<NavMeshModifierVolume>();
  hole->transform()->set_position({-5, 0, 0});
  hole->size = {2, 2, 2};
  hole->area = nd::kNotWalkableArea;
  ASSERT_TRUE(Build(settings));

  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
  EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
  EXPECT_EQ(NavMesh::GetAreaFromName("Mud"), 3);
  EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);

  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_EQ(hit.mask, 1 << 3);
  const int walkable_only = 1 << NavMesh::GetAreaFromName("Walkable");
  // With mud masked out the nearest allowed point is at the strip's edge, x = 3 or 7, 2 m from the
  // query point.
  ASSERT_TRUE(NavMesh::SamplePosition({5, 0, 0}, hit, 5, walkable_only));
  EXPECT_GT(std::fabs(hit.position.x - 5), 1.9f) << "outside the mud strip";
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 0}, hit, 0.5f, NavMesh::AllAreas)) << "the hole is cut out";

  // An agent kept off the mud walks round the hole but never through the strip.
  auto agent = Agent("dry", {0, 0, 0});
  agent->set_area_mask(walkable_only);
  // The goal is on walkable floor and so accepted, but the path ends at the strip's near edge, x =
  // 3; the check below leaves 0.5 m of slack.
  ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
  Step(300);
  EXPECT_LT(agent->transform()->position().x, 3.5f);
}

}  // namespace
}  // namespace engine::navigation_test

namespace engine::navigation_test {
namespace {

TEST_F(NavTest, MeshBoxSphereAndCapsuleCollidersShapeTheMesh) {
  Floor("floor", -10, 10, -10, 10);
  // A raised 6 x 6 mesh platform, rotated and scaled through its transform.
  auto platform = MakeObject("platform");
  // Well away from the floor, which ends at x = 10, so mesh found here comes from the platform
  // alone.
  platform->transform()->set_position({25, 1, 0});
  platform->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  platform->transform()->set_local_scale({2, 1, 2});
  Ref<Mesh> quad = detail::NewObject<Mesh>();
  quad->vertices_ = {{-1.5f, 0, -1.5f}, {-1.5f, 0, 1.5f}, {1.5f, 0, 1.5f}, {1.5f, 0, -1.5f}};
  // Both triangles wind so that the cross product of their edges points up, the side agents stand
  // on.
  quad->triangles_ = {0, 1, 2, 0, 2, 3};
  platform->AddComponent<MeshCollider>()->set_shared_mesh(quad);
  nd::SetNavigationStatic(platform, true);
  auto ball = MakeObject("ball");
  ball->transform()->set_position({5, 1, 5});
  ball->AddComponent<SphereCollider>()->set_radius(1.5f);
  nd::SetNavigationStatic(ball, true);
  auto pillar = MakeObject("pillar");
  pillar->transform()->set_position({-5, 1.5f, -5});
  pillar->AddComponent<CapsuleCollider>()->set_height(3);
  nd::SetNavigationStatic(pillar, true);
  Wall("tall-crate", {-5, 0, 5}, {2, 3, 2});
  ASSERT_TRUE(Build());

  NavMeshHit hit;
  // Scaled by 2 the quad reaches 3 m from its centre, to x = 28 and z = 3. Unscaled it would end
  // at 26.5 and 1.5, too far from this point for the 0.5 reach.
  ASSERT_TRUE(NavMesh::SamplePosition({27, 1, 2}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 1.0f, 0.15f);
  EXPECT_FALSE(NavMesh::SamplePosition({25, 1, 0}, hit, 0.5f, 1 << 3)) << "mask without the platform's area";
  for (Vector3 blocked : {Vector3{5, 0, 5}, Vector3{-5, 0, -5}, Vector3{-5, 0, 5}}) {
    ASSERT_TRUE(NavMesh::SamplePosition(blocked, hit, 2.3f, NavMesh::AllAreas));
    EXPECT_GT(Flat(hit.position, blocked), 0.9f) << "the floor under a closed collider is cut out";
    // Rules out a point on top of the collider in place of the floor beside it.
    EXPECT_LT(hit.position.y, 0.5f);
  }
}

}  // namespace
}  // namespace engine::navigation_test
