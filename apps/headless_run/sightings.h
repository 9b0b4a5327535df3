#pragma once
// What the scripted player saw of each enemy on the frame before, found by the enemy's identity.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/prefetch.h"
#include "engine/math/vector3.h"

namespace runner {

// The enemies seen on a frame and on the frame before it, each by an id that is its own for its
// life (an engine handle's bits: an enemy made in a dead one's memory is another enemy, never
// handed the dead one's track). Only the frame before counts: what an older frame saw tells
// nothing of how fast an enemy comes on now. Two open-addressed tables, this frame's and the last
// one's, change places each frame, so that sighting a crowd costs no allocation once the tables
// have grown to it.
class Sightings {
 public:
  struct Track {
    engine::Vector3 at{0, 0, 0};
    float pace = 0;
  };

  explicit Sightings(std::size_t capacity = 1024) {
    std::size_t n = 16;
    while (n < 2 * capacity) n *= 2;
    for (Table& t : tables_) t.entries.resize(n);
  }

  // Starts the sightings of `frame` (frames only go forward): those of the frame before it stay to
  // be found, an older frame's are forgotten.
  void BeginFrame(int frame) {
    if (Now().frame == frame) return;
    const bool follows = Now().frame == frame - 1;
    now_ ^= 1;
    Table& t = Now();
    t.frame = frame;
    t.count = 0;
    Before().live = follows;
    t.live = true;
  }

  // Asks for the places where Sight(id) will look first, in both frames' tables: a crowd's ids
  // scatter over tables far larger than the cache, so a walk over the crowd that sights each enemy
  // asks a few enemies ahead. A hint only.
  void Prefetch(std::uint64_t id) const {
    for (const Table& t : tables_) engine::detail::Prefetch(&t.entries[Home(t, id)]);
  }
  // The enemy's track for this frame. `seen_before` tells whether it holds what the frame before
  // saw of it; otherwise it is new (first seen, back after a gap, or seen a second time this
  // frame) and holds nothing worth reading.
  Track& Sight(std::uint64_t id, bool& seen_before) {
    Table& now = Now();
    if (2 * (now.count + 1) > now.entries.size()) Grow(now);
    Entry* e = &now.entries[Find(now, id)];
    seen_before = false;
    if (e->frame == now.frame) return e->track;  // seen already this frame
    e->id = id;
    e->frame = now.frame;
    ++now.count;
    e->track = Track{};
    if (const Table& before = Before(); before.live) {
      const Entry* b = &before.entries[Find(before, id)];
      if (b->frame == before.frame) {
        e->track = b->track;
        seen_before = true;
      }
    }
    return e->track;
  }

 private:
  static constexpr int kNoFrame = INT_MIN;
  struct Entry {
    std::uint64_t id = 0;
    int frame = kNoFrame;  // the frame it was seen on: an entry of another frame is a free place
    Track track;
  };
  struct Table {
    std::vector<Entry> entries;  // a power of two of them, at most half taken
    std::size_t count = 0;
    int frame = kNoFrame + 1;  // a frame no entry holds yet
    bool live = false;  // holds the frame before the current one
  };

  Table& Now() { return tables_[now_]; }
  Table& Before() { return tables_[now_ ^ 1]; }

  // Where `id` is in the table's frame, or the free place where it would go.
  static std::size_t Home(const Table& t, std::uint64_t id) {
    return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ull) >> 32) & (t.entries.size() - 1);
  }
  static std::size_t Find(const Table& t, std::uint64_t id) {
    const std::size_t mask = t.entries.size() - 1;
    std::size_t i = Home(t, id);
    while (t.entries[i].frame == t.frame && t.entries[i].id != id) i = (i + 1) & mask;
    return i;
  }

  static void Grow(Table& t) {
    std::vector<Entry> old(t.entries.size() * 2);
    old.swap(t.entries);
    for (const Entry& e : old)
      if (e.frame == t.frame) t.entries[Find(t, e.id)] = e;
  }

  Table tables_[2];
  int now_ = 0;
};

}  // namespace runner
