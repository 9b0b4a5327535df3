// Far agents steer along the head of their path only; what the game reads of the path stays whole.
#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/navigation/nav_fixture.h"

namespace engine::navigation_test {
namespace {

class FarCorridorTest : public NavTest {
 protected:
  // A 160 m lane through a slalom of walls (many polygons, a corner at every wall), and an island
  // beyond its east end that no path reaches; a second, open lane to the north when asked.
  void Slalom(bool open_lane = false) {
    Floor("lane", -80, 80, -10, 10);
    if (open_lane) Floor("open lane", -80, 80, 30, 40);
    Floor("island", 84, 90, -5, 5);
    for (int i = 0; i < 11; ++i) {
      const float z = i % 2 == 0 ? -2.0f : 2.0f;  // gaps alternate between the two sides
      Wall("wall " + std::to_string(i), {-60.0f + 12.0f * static_cast<float>(i), 0, z}, {1, 2, 16});
    }
    ASSERT_TRUE(Build());
  }
  // A fresh runtime for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }
};

// From 150 m out the agent walks the shortened head, then the whole path once within 60 m, and
// arrives. Every frame the distance left is that of the whole path: never below the straight line
// to its end, falling smoothly (no jump where the agent switches), and the bounded test agrees.
TEST_F(FarCorridorTest, AFarAgentArrivesAndReadsTheWholePathThroughTheSwitch) {
  struct Case {
    const char* name;
    Vector3 start, goal;
    Vector3 end;  // where the path ends
  };
  // In the open lane the head's end is the only corner the crowd finds on it.
  for (const Case& c : {Case{"slalom", {-75, 0, 0}, {75, 0, 0}, {75, 0, 0}},
                        Case{"past the lane", {-75, 0, 0}, {87, 0, 0}, {79.5f, 0, 0}},
                        Case{"open lane", {-75, 0, 35}, {75, 0, 35}, {75, 0, 35}}}) {
    SCOPED_TRACE(c.name);
    Slalom(true);
    auto agent = Agent("walker", c.start);
    agent->set_stopping_distance(0.5f);
    ASSERT_TRUE(agent->SetDestination(c.goal));
    Step();
    int shortened_frames = 0, whole_frames_after = 0;
    float last = agent->remaining_distance();
    bool arrived = false;
    for (int frame = 0; frame < 6000 && !arrived; ++frame) {
      Step();
      const int shortened = nd::ShortenedCorridorCount();
      if (shortened > 0) {
        ASSERT_EQ(whole_frames_after, 0) << "frame " << frame << ": shortened again after the switch";
        ++shortened_frames;
      } else if (shortened_frames > 0) {
        ++whole_frames_after;
      }
      const Vector3 p = agent->transform()->position();
      const float left = agent->remaining_distance();
      ASSERT_GE(left, 0.999f * Flat(p, c.end) - 0.3f) << "frame " << frame;
      ASSERT_LE(left, last + 1e-3f) << "frame " << frame;
      ASSERT_GE(left, last - 0.25f) << "frame " << frame;
      for (float limit : {0.5f * left, std::nextafter(left, 0.0f), std::nextafter(left, 1e30f), left + 1.0f}) {
        ASSERT_EQ(agent->IsRemainingDistanceBelow(limit), left < limit) << "frame " << frame << ", limit " << limit;
      }
      last = left;
      arrived = Flat(p, c.end) <= 0.6f && agent->velocity().magnitude() < 1e-3f;
    }
    EXPECT_TRUE(arrived) << "ended at x=" << agent->transform()->position().x;
    EXPECT_GT(shortened_frames, 60) << "the first 90 m are walked shortened";
    EXPECT_GT(whole_frames_after, 60) << "the last 60 m are walked whole";
    EXPECT_LE(agent->remaining_distance(), 0.5f);
    Restart();
  }
}

// A near agent's steering is the crowd's own, bit for bit, while a far one in another lane walks
// shortened; with shortening off both walk as before.
TEST_F(FarCorridorTest, NearAgentsWalkExactlyAsWithoutShortening) {
  std::vector<Vector3> tracks[2][2];
  for (int run = 0; run < 2; ++run) {
    Slalom(true);
    if (run == 1) nd::SetShortCorridor({Mathf::Infinity, 8});
    auto near = Agent("near", {15, 0, 0});
    auto far = Agent("far", {-75, 0, 35});
    ASSERT_TRUE(near->SetDestination({75, 0, 0}));
    ASSERT_TRUE(far->SetDestination({75, 0, 35}));
    int shortened = 0;
    for (int frame = 0; frame < 600; ++frame) {
      Step();
      shortened += nd::ShortenedCorridorCount();
      tracks[run][0].push_back(near->transform()->position());
      tracks[run][1].push_back(far->transform()->position());
    }
    EXPECT_EQ(shortened, run == 0 ? 600 : 0) << "run " << run;
    Restart();
  }
  ASSERT_EQ(tracks[0][0].size(), tracks[1][0].size());
  for (size_t i = 0; i < tracks[0][0].size(); ++i) {
    ASSERT_EQ(tracks[0][0][i], tracks[1][0][i]) << "frame " << i;
  }
  EXPECT_GT(tracks[0][1].back().x, tracks[0][1].front().x + 30) << "the far agent walks on shortened";
  EXPECT_LT(Flat(tracks[0][1].back(), tracks[1][1].back()), 2.0f) << "and about as the whole path leads";
}

}  // namespace
}  // namespace engine::navigation_test
