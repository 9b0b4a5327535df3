/*
 * Grows point clouds on the horizontal plane for the spawners and holds their shared layout key
 * and clean-up helpers. Grow takes a vector already sized to the limit, with its seeds in front,
 * and walks outwards from each point in turn, including those it has just added. A grid of cells
 * limits the gap test to nearby points, so its cost does not rise with the whole cloud.
 */
#include "src/arena/scatter_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/app/debug.h"
#include "engine/core/object.h"
#include "engine/input/legacy_input.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/scene/developer_keys.h"

namespace game {

using engine::Vector3;

namespace {

// Candidates by square cell of the gap's size: a point nearer than the gap to a candidate lies in
// that candidate's cell or one of the eight around it.
class CandidateGrid {
 public:
  explicit CandidateGrid(float cell) : cell_(cell) {}

  // The cell ignores y while the distance test includes it. Height can only add distance, so no
  // near point is missed.
  void Add(Vector3 p, int index) { cells_[Key(Cell(p.x), Cell(p.z))].push_back(index); }

  bool AnyNearer(Vector3 p, float gap_sq, const std::vector<Vector3>& points) const {
    const std::int64_t cx = Cell(p.x), cz = Cell(p.z);
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dz = -1; dz <= 1; ++dz) {
        const auto it = cells_.find(Key(cx + dx, cz + dz));
        if (it == cells_.end()) continue;
        for (const int i : it->second) {
          if ((p - points[static_cast<std::size_t>(i)]).sqr_magnitude() < gap_sq) return true;
        }
      }
    }
    return false;
  }

 private:
  // Floor, not truncation: with a cell of 5, a value of 3 lands in cell 0 and -3 in cell -1.
  std::int64_t Cell(float v) const { return static_cast<std::int64_t>(std::floor(v / cell_)); }
  // The mask keeps a negative z from spreading its sign bits over the x half of the key.
  static std::int64_t Key(std::int64_t x, std::int64_t z) { return (x << 32) ^ (z & 0xffffffff); }

  float cell_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
};

}  // namespace

int ScatterWalk::CandidateLimit(int max_candidates, const char* owner) {
  // Zero asks for the default and is not logged as an error.
  if (max_candidates == 0) return kDefaultMaxCandidates;
  if (max_candidates < kMinCandidates) {
    engine::Debug::LogError(std::string(owner) + ": max_candidates " + std::to_string(max_candidates) +
                            " leaves no room beside the seed; " + std::to_string(kMinCandidates) + " is used");
    return kMinCandidates;
  }
  return max_candidates;
}

int ScatterWalk::Grow(std::vector<Vector3>& candidates, int count, int attempts, int step, Vector3 box_min,
                      Vector3 box_max, const std::function<bool(Vector3)>& accept) {
  const int limit = static_cast<int>(candidates.size());
  // With no seed there is nothing to grow from, and with a full vector there is no room; the count
  // comes back unchanged.
  if (count <= 0 || count >= limit) return count;
  // The gap is compared as a float, as the squared distances are.
  const float gap_sq = static_cast<float>(step * step);
  // A cell of at least 1 avoids a division by zero when step is 0.
  CandidateGrid grid(std::max(1.0f, std::fabs(static_cast<float>(step))));
  for (int i = 0; i < count; ++i) grid.Add(candidates[static_cast<std::size_t>(i)], i);
  // The bound rises with each accepted point, so the vector doubles as the work queue. The walk
  // ends when it is full or every point has used its attempts.
  for (int j = 0; j < count; ++j) {
    for (int a = 0; a < attempts; ++a) {
      const int angle = engine::Random::Range(0, 360);
      // For a step of 5 the distance is 5 to 10, both included.
      const int distance = engine::Random::Range(step, 2 * step + 1);
      const Vector3 direction = engine::Quaternion::Euler(0, static_cast<float>(angle), 0) * Vector3::right();
      const Vector3 c = candidates[static_cast<std::size_t>(j)] + direction * static_cast<float>(distance);
      if (c.x > box_max.x || c.z > box_max.z || c.x < box_min.x || c.z < box_min.z) continue;
      if (grid.AnyNearer(c, gap_sq, candidates)) continue;
      // The caller's test comes last, so it sees only points inside the box that keep the gap.
      if (accept && !accept(c)) continue;
      candidates[static_cast<std::size_t>(count)] = c;
      grid.Add(c, count);
      if (++count >= limit) return count;
    }
  }
  return count;
}

bool ScatterWalk::LayoutKeyPressed() {
  return DeveloperKeysLive() && engine::Input::GetKeyDown(engine::KeyCode::G);
}

// Null entries are skipped, and the vector itself is left for the caller to refill.
void ScatterWalk::DestroyCopies(const std::vector<engine::Ref<engine::GameObject>>& copies) {
  for (const engine::Ref<engine::GameObject>& copy : copies) {
    if (copy) engine::Object::Destroy(copy);
  }
}

}  // namespace game
