// Where the scripted player can stand and run: a way tested whole as clear must pass the test of
// every place along it, since the kiting then skips those tests; and near a wall it must not claim
// a clear way that runs into it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "apps/headless_run/floor_plan.h"

namespace {

using runner::FloorRect;

constexpr float kClearance = 0.7f;

// A floor 60 m across with pillars of a few sizes, and one thin wall.
const FloorRect kFloor{-30, -30, 30, 30};
const std::vector<FloorRect> kBoxes{{-2, -2, 2, 2}, {10, -15, 11.5f, -13.5f}, {-20, 8, -18, 20}, {5, 18, 25, 18.2f}};

TEST(FloorPlanTest, AWayTestedClearPassesEveryPlaceAlongIt) {
  int clear = 0, blocked = 0;
  for (float x = -29.5f; x <= 29.5f; x += 1.37f)
    for (float z = -29.5f; z <= 29.5f; z += 1.53f)
      for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * (6.2831853f / 24);
        const engine::Vector3 from{x, 0, z}, d{std::sin(a), 0, std::cos(a)};
        for (const float length : {3.6f, 9.0f, 19.2f}) {
          if (!runner::WayClear(kFloor, kBoxes, kClearance, from, d, length)) {
            ++blocked;
            continue;
          }
          ++clear;
          for (float s = 0; s <= length; s += 0.1f)
            ASSERT_TRUE(runner::StandsClear(kFloor, kBoxes, kClearance, x + d.x * s, z + d.z * s))
                << "from " << x << ", " << z << " along " << i << " at " << s << " of " << length;
        }
      }
  // Both answers come up often enough on this floor for the check to mean something.
  EXPECT_GT(clear, 1000);
  EXPECT_GT(blocked, 1000);
}

TEST(FloorPlanTest, WaysIntoAWallOrOffTheFloorAreNotClearAndWaysPastThemAre) {
  struct Case {
    engine::Vector3 from, d;
    float length;
    bool clear;
  } cases[] = {
      {{-8, 0, 0}, {1, 0, 0}, 19.2f, false},            // straight into the centre pillar
      {{-8, 0, 2.75f}, {1, 0, 0}, 19.2f, true},         // past it, beyond the clearance and slack
      {{-8, 0, 2.65f}, {1, 0, 0}, 19.2f, false},        // past it within the clearance
      {{15, 0, 10}, {0, 0, 1}, 9.0f, false},            // across the thin wall
      {{26, 0, 0}, {1, 0, 0}, 9.0f, false},             // off the floor's edge
      {{0, 0, -10}, {0.7071068f, 0, -0.7071068f}, 5.0f, true},
      {{-19, 0, 5}, {0, 0, 1}, 2.0f, true},             // stops short of the pillar ahead
      {{-19, 0, 5}, {0, 0, 1}, 2.5f, false},            // reaches its clearance
  };
  for (const Case& c : cases)
    EXPECT_EQ(runner::WayClear(kFloor, kBoxes, kClearance, c.from, c.d, c.length), c.clear)
        << "from " << c.from.x << ", " << c.from.z << " along " << c.d.x << ", " << c.d.z << " for " << c.length;
}

}  // namespace
