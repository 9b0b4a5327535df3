// The starters and stoppers of the player's special moves, and the ray-box test: a launch waits
// for a running grapple, look-at and forced moves end on request, and the slab test hits from
// outside and inside, misses parallel rays outside a slab and reports side faces only.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/bounds.h"
#include "tests/src/player/player_fixture.h"

namespace game {
namespace {

using engine::Vector3;

// Runs the special moves on a bare player without stepping frames, so the checks see exactly what
// the starters and stoppers store.
class MovementModesTest : public testing::PlayerTest {};

TEST_F(MovementModesTest, ALaunchDuringTheGrappleIsIgnoredAndTheStoppersEndTheirMoves) {
  auto player = MakeBarePlayer();
  auto hook = MakeObject("hook");
  // Hidden beforehand, so that finding it active shows that starting the grapple reveals it.
  hook->SetActive(false);
  player->StartAttachMove({0, 5, 20}, 8, hook->transform());
  EXPECT_EQ(player->movement_mode, 3);
  EXPECT_TRUE(hook->active_self()) << "the hook is shown";
  EXPECT_FALSE(player->grapple_attached);
  // Mode 3 is the running grapple. The launch has to return before it writes anything: a stored
  // target would show -30 in z.
  player->StartLaunchMove({0, 0, -30}, 10, {});
  EXPECT_EQ(player->movement_mode, 3);
  EXPECT_EQ(player->launch_target, (Vector3{0, 0, 0})) << "nothing of the launch was stored";

  player->StartLookAt({4, 9, 4}, 90, 2, false);
  EXPECT_TRUE(player->look_at_active);
  EXPECT_EQ(player->look_at_point, (Vector3{4, 9, 4}));
  player->ClearLookAt();
  EXPECT_FALSE(player->look_at_active);
  player->StartForcedMove({0, 0, 10}, 0.5f);
  EXPECT_TRUE(player->IsForcedMoving());
  EXPECT_FLOAT_EQ(player->forced_move_t, 0);
  player->ClearForcedMoveFlag();
  EXPECT_FALSE(player->IsForcedMoving());
}

// For a miss the distance and normal of the row are not compared.
struct RayBoxCase {
  const char* name;
  Vector3 origin, direction;
  bool hit;
  float distance;
  Vector3 normal;
};

class RayBoxTest : public ::testing::TestWithParam<RayBoxCase> {};

TEST_P(RayBoxTest, TheSlabTestFindsTheEntryOfAWorldBox) {
  const RayBoxCase& c = GetParam();
  // The second vector is the half size, so the box spans -1 to 1 on each axis: a ray from x = -5
  // along x enters after 4.
  const engine::Bounds box{{0, 0, 0}, {1, 1, 1}};
  // The outputs start at values that no row expects, so a hit that leaves one of them unwritten
  // fails.
  Vector3 point{9, 9, 9}, normal{9, 9, 9};
  float distance = -1;
  ASSERT_EQ(PlayerController::IntersectRayBox(c.origin, c.direction, box, point, distance, normal), c.hit);
  if (!c.hit) return;
  EXPECT_FLOAT_EQ(distance, c.distance);
  EXPECT_EQ(point, c.origin + c.direction * c.distance);
  EXPECT_EQ(normal, c.normal);
}

// The parallel row runs along x at y = 2, outside the box's -1 to 1, where no distance can bring
// it in. A start inside reports distance 0 and no normal, and an entry through the top reports its
// distance of 4 with a zero normal.
INSTANTIATE_TEST_SUITE_P(
    Table, RayBoxTest,
    ::testing::Values(RayBoxCase{"ThroughTheSideFace", {-5, 0, 0}, {1, 0, 0}, true, 4, {1, 0, 0}},
                      RayBoxCase{"ThroughTheFrontFace", {0.5f, 0, -3}, {0, 0, 1}, true, 2, {0, 0, 1}},
                      RayBoxCase{"FromInsideAtZero", {0.2f, 0.3f, 0}, {0, 0, 1}, true, 0, {0, 0, 0}},
                      RayBoxCase{"ThroughTheTopHasNoNormal", {0, 5, 0.5f}, {0, -1, 0}, true, 4, {0, 0, 0}},
                      RayBoxCase{"ParallelOutsideItsSlabMisses", {-5, 2, 0}, {1, 0, 0}, false, 0, {}},
                      RayBoxCase{"PointingAwayMisses", {-5, 0, 0}, {-1, 0, 0}, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
