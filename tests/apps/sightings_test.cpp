// The scripted player's memory of the enemies it saw: only the frame before counts, and a track
// belongs to one enemy for its life, never to another made later in the same place.
#include <gtest/gtest.h>

#include <cstdint>

#include "apps/headless_run/sightings.h"

namespace {

using runner::Sightings;

// An engine handle's bits: the slot in the low half, its generation in the high one.
std::uint64_t Id(std::uint32_t slot, std::uint32_t generation) { return (std::uint64_t{generation} << 32) | slot; }

// Sights `id` on the current frame at `x` and says whether the frame before had seen it (at `was`).
bool Sight(Sightings& s, std::uint64_t id, float x, float* was = nullptr) {
  bool seen = false;
  Sightings::Track& t = s.Sight(id, seen);
  if (seen && was != nullptr) *was = t.at.x;
  t.at = {x, 0, 0};
  t.pace = x;
  return seen;
}

TEST(SightingsTest, OnlyTheFrameBeforeCountsAndEachTrackIsOneEnemysOwn) {
  Sightings s;
  s.BeginFrame(1);
  EXPECT_FALSE(Sight(s, Id(7, 1), 1.0f)) << "first seen";
  EXPECT_FALSE(Sight(s, Id(8, 1), 2.0f));

  s.BeginFrame(2);
  float was = 0;
  EXPECT_TRUE(Sight(s, Id(7, 1), 1.5f, &was));
  EXPECT_EQ(was, 1.0f);
  // Slot 8's enemy died and a new one was made in its place: the new one's track starts afresh.
  EXPECT_FALSE(Sight(s, Id(8, 2), 9.0f));
  EXPECT_FALSE(Sight(s, Id(7, 1), 1.5f)) << "seen a second time this frame: nothing to compare";

  s.BeginFrame(3);
  EXPECT_TRUE(Sight(s, Id(8, 2), 9.5f, &was));
  EXPECT_EQ(was, 9.0f);
  EXPECT_TRUE(Sight(s, Id(7, 1), 2.0f, &was));
  EXPECT_EQ(was, 1.5f) << "the frame's last sighting is the one kept";

  s.BeginFrame(3);  // the same frame again changes nothing
  EXPECT_FALSE(Sight(s, Id(7, 1), 2.0f));

  s.BeginFrame(5);  // a frame with no look in between: what frame 3 saw is too old
  EXPECT_FALSE(Sight(s, Id(7, 1), 3.0f));
  EXPECT_FALSE(Sight(s, Id(8, 2), 3.0f));
}

// A crowd far beyond the tables' first size keeps every track from frame to frame, and a frame
// that sees only part of it forgets the rest.
TEST(SightingsTest, AGrowingCrowdKeepsEveryTrack) {
  Sightings s(4);
  constexpr std::uint32_t kCrowd = 3000;
  s.BeginFrame(10);
  for (std::uint32_t i = 1; i <= kCrowd; ++i) Sight(s, Id(i, 3), static_cast<float>(i));
  s.BeginFrame(11);
  int kept = 0;
  for (std::uint32_t i = 1; i <= kCrowd; i += 2) {
    float was = -1;
    kept += Sight(s, Id(i, 3), static_cast<float>(i), &was) && was == static_cast<float>(i);
  }
  EXPECT_EQ(kept, static_cast<int>(kCrowd / 2));
  s.BeginFrame(12);
  int found = 0;
  for (std::uint32_t i = 1; i <= kCrowd; ++i) found += Sight(s, Id(i, 3), 0.0f);
  EXPECT_EQ(found, static_cast<int>(kCrowd / 2)) << "only the half seen on frame 11";
}

}  // namespace
