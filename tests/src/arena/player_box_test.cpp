// Whether the player stands within a box the world places (a transform whose world scale is its
// size): the flat extents are strict, and the height reaches 1.75 further each way.
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "src/scene/player.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

using engine::Vector3;

class PlayerBoxTest : public testing::ArenaTest {};

TEST_F(PlayerBoxTest, TheBoxReachesItsHalfSizeAndTheBodysHeightBeyond) {
  ASSERT_TRUE(LoadArena("stage_01"));
  EXPECT_TRUE(player->anchor_follow) << "set from the start";
  auto box = MakeObject("Box");
  box->transform()->set_position({10, 2, 10});
  box->transform()->set_local_scale({4, 2, 6});  // half sizes 2, 1, 3
  box->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));  // its x along the world's -z
  struct Case {
    Vector3 offset;  // from the box centre, in world axes
    bool inside;
  };
  const Case cases[] = {
      {{0, 0, 0}, true},    {{2.9f, 0, 0}, true},  {{3.1f, 0, 0}, false},  // world x is the box's z (half 3)
      {{0, 0, 1.9f}, true}, {{0, 0, 2.1f}, false},                        // world z is the box's x (half 2)
      {{0, 2.7f, 0}, true}, {{0, 2.8f, 0}, false}, {{0, -2.7f, 0}, true}, {{0, -2.8f, 0}, false},
  };
  for (const Case& c : cases) {
    player->transform()->set_position(box->transform()->position() + c.offset);
    EXPECT_EQ(Player::IsInsideBox(*box->transform()), c.inside)
        << c.offset.x << ", " << c.offset.y << ", " << c.offset.z;
  }
}

}  // namespace
}  // namespace game
