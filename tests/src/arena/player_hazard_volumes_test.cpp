// The player hazard volumes on the player of a default arena: the bumper's throw, the shuttle's edge
// once per extension, the pulse's window, the death front's depths and the ride zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "src/arena/player_hazard_volumes.h"
#include "src/arena/shuttle_platform.h"
#include "tests/src/arena/level_object_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class PlayerHazardTest : public testing::LevelObjectTest {};

struct BumperCase {
  const char* name;
  float lift;
  float player_x;  // the player's side of the bumper, along its right axis (+x)
};

void PrintTo(const BumperCase& c, std::ostream* os) { *os << c.name; }

class SideBumperTest : public PlayerHazardTest, public ::testing::WithParamInterface<BumperCase> {};

TEST_P(SideBumperTest, HurtsAndThrowsThePlayerAwayOnHisSide) {
  const BumperCase c = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  auto bumper = MakeWith<SideBumper>("bumper");
  bumper->transform()->set_position({0, kStandHeight, 5});
  bumper->damage = 9;
  bumper->lift = c.lift;
  PlaceAt({c.player_x, 0, 5});
  const float before = player->health;
  bumper->OnTriggerEnter(body);
  EXPECT_FLOAT_EQ(player->health, before - 9);
  EXPECT_FLOAT_EQ(player->push_velocity.x, c.player_x > 0 ? SideBumper::kThrow : -SideBumper::kThrow);
  EXPECT_EQ(player->velocity_override_pending, c.lift > 0);
  if (c.lift > 0) {
    EXPECT_FLOAT_EQ(player->velocity_override.y, c.lift);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SideBumperTest,
                         ::testing::Values(BumperCase{"right_with_lift", 6, 1.5f}, BumperCase{"left_no_lift", 0, -1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shuttle's edge comes out only while the player's self-damage is pending, hurts once per
// extension and is put away on the way back.
TEST_F(PlayerHazardTest, TheShuttleEdgeHurtsAtMostOncePerExtension) {
  ASSERT_TRUE(LoadQuietArena());
  auto shuttle = MakeWith<ShuttlePlatform>("shuttle");
  shuttle->moved = MakeObject("deck", shuttle->transform())->transform();
  shuttle->carried = shuttle->moved;
  shuttle->travel_time = 0.5f;
  shuttle->travel_distance = 4;
  auto edge = MakeWith<ShuttleHitbox>("edge");
  edge->shuttle = shuttle;
  edge->hit_collider = edge->game_object()->AddComponent<engine::BoxCollider>();
  edge->hit_collider->set_is_trigger(true);
  edge->hit_collider->set_enabled(false);
  edge->damage = 5;

  ASSERT_TRUE(StepUntil(60, [&] { return shuttle->eased == 1.0f; }));
  Step();
  EXPECT_FALSE(edge->hit_collider->enabled()) << "no self-damage pending: the edge stays in";

  player->rearm_flag = true;
  ASSERT_TRUE(StepUntil(90, [&] { return edge->hit_collider->enabled(); })) << "out at the next full extension";
  const float before = player->health;
  edge->OnTriggerEnter(body);
  EXPECT_FLOAT_EQ(player->health, before - 5);
  EXPECT_FALSE(edge->hit_collider->enabled());
  player->rearm_flag = false;
  ASSERT_TRUE(StepUntil(60, [&] { return shuttle->direction < 0 && shuttle->eased < ShuttleHitbox::kRetractedEase; }));
  Step();
  EXPECT_FALSE(edge->hit_collider->enabled());
}

TEST_F(PlayerHazardTest, AHazardPulseHurtsOncePerActivationInsideItsWindow) {
  ASSERT_TRUE(LoadQuietArena());
  auto pulse = MakeWith<HazardPulse>("pulse");
  pulse->damage = 4;
  const float before = player->health;
  Step(6);
  pulse->OnTriggerEnter(body);
  pulse->OnTriggerEnter(body);
  EXPECT_FLOAT_EQ(player->health, before - 4) << "once inside the window";

  pulse->game_object()->SetActive(false);
  pulse->game_object()->SetActive(true);
  Step(36);  // 0.6 s after the activation
  pulse->OnTriggerEnter(body);
  EXPECT_FLOAT_EQ(player->health, before - 4) << "the window is over";
}

struct FrontCase {
  const char* name;
  float behind;  // the player's depth behind the front; negative: in front
  float side;    // and his distance to the side
  bool boss_fight;
  float damage;  // per frame; 0: none
};

void PrintTo(const FrontCase& c, std::ostream* os) { *os << c.name; }

class DeathFrontTest : public PlayerHazardTest, public ::testing::WithParamInterface<FrontCase> {};

// The front's damage is per frame and not scaled by the frame time (flagged to design).
TEST_P(DeathFrontTest, DealsItsDepthDamageEachFrameThePlayerIsBehindIt) {
  const FrontCase c = GetParam();
  ASSERT_TRUE(LoadQuietArena());
  player->boss_fight_active = c.boss_fight;
  PlaceAt({c.side, 0, -20 + c.behind});
  auto front = MakeWith<DeathFront>("front");
  // The front faces -z: a player at a larger z is behind it.
  front->transform()->set_position({0, kStandHeight, -20});
  front->transform()->set_rotation(engine::Quaternion::Euler(0, 180, 0));
  const float before = player->health;
  Step();
  EXPECT_FLOAT_EQ(front->damage_last, c.damage);
  EXPECT_NEAR(before - player->health, std::min(c.damage, before), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeathFrontTest,
    ::testing::Values(FrontCase{"ten_behind", 10, 0, false, std::exp(0.4f)},
                      FrontCase{"forty_behind_is_lethal", 40, 0, false, DeathFront::kLethalDamage},
                      FrontCase{"far_out_of_reach", 10, 149, false, 0}, FrontCase{"in_front", -10, 0, false, 0},
                      FrontCase{"during_a_boss_fight", 10, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerHazardTest, TheRideZoneTracksTheRiddenObjectWhileThePlayerIsInside) {
  ASSERT_TRUE(LoadQuietArena());
  auto zone = MakeWith<RideZone>("ride");
  zone->ridden = MakeObject("raft")->transform();
  auto tracked = [&] {
    return std::count(player->tracked_objects.begin(), player->tracked_objects.end(), engine::Ref<engine::Object>(zone->ridden));
  };
  zone->OnTriggerEnter(body);
  EXPECT_EQ(tracked(), 1);
  zone->OnTriggerExit(body);
  EXPECT_EQ(tracked(), 0);
}

}  // namespace
}  // namespace game
