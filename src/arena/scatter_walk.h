#pragma once
// The random walk that the decor scatterers grow their candidate points by: from each candidate in
// turn, a number of tries step a whole-number distance in a whole-degree direction, and a step that
// stays inside the box, keeps the minimum gap to every candidate so far and passes the caller's own
// test becomes a new candidate. The gap test looks only at the grid cells around the new point, so a
// walk of thousands of candidates costs what a short one does per try, with the same draws and the
// same points as a test against every candidate.
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

struct ScatterWalk {
  // The defaults that a zero setting stands for.
  static constexpr int kDefaultMaxCandidates = 2000;
  static constexpr int kDefaultAttempts = 100;
  static constexpr int kDefaultStep = 5;
  static constexpr float kDefaultCorner = 101.0f;
  // The seed fills the first slot: fewer slots leave no room for a walked point.
  static constexpr int kMinCandidates = 2;

  // The candidate limit in force: 0 means the default; a set value below kMinCandidates is raised
  // to it, with an error naming the component.
  static int CandidateLimit(int max_candidates, const char* owner);

  // Grows `candidates` (its first `count` entries valid, at least the seed; the vector as long as
  // the limit) until every candidate has had `attempts` tries or the vector is full. Steps outside
  // [box_min, box_max] in x or z are dropped, then steps nearer than `step` to a candidate, then
  // those `accept` refuses (when given). Returns the new count.
  static int Grow(std::vector<engine::Vector3>& candidates, int count, int attempts, int step,
                  engine::Vector3 box_min, engine::Vector3 box_max,
                  const std::function<bool(engine::Vector3)>& accept = {});

  // The layout key (G) went down this frame, with the developer panel live.
  static bool LayoutKeyPressed();
  // Destroys the copies of a layout that are still there.
  static void DestroyCopies(const std::vector<engine::Ref<engine::GameObject>>& copies);
};

}  // namespace game
