/*
 * Builds a layout in two stages: a random walk fills candidates, then a greedy pass picks spaced
 * positions from them and spawns a copy at each. Spawn fixes the origin first because the seed and
 * the box both depend on it, and raises layout_generation once placed is filled. Start skips its
 * layout if that counter shows one was made, while the layout key replaces the current one.
 */
#include "src/arena/scatter_spawner.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "src/arena/scatter_walk.h"
#include "src/core/game_utils.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<ScatterSpawner> ScatterSpawner::fields{
    {"marker_prefab", &ScatterSpawner::marker_prefab}, {"max_candidates", &ScatterSpawner::max_candidates},
    {"attempts", &ScatterSpawner::attempts},           {"step", &ScatterSpawner::step},
    {"area_max", &ScatterSpawner::area_max},           {"area_min", &ScatterSpawner::area_min},
    {"place_count", &ScatterSpawner::place_count},     {"min_spacing", &ScatterSpawner::min_spacing},
    {"prefab", &ScatterSpawner::prefab},               {"show_candidates", &ScatterSpawner::show_candidates}};
ENGINE_COMPONENT(ScatterSpawner);

std::vector<Ref<engine::GameObject>> ScatterSpawner::Spawn() {
  half_height = prefab ? prefab->transform()->local_scale().y * 0.5f : 0.0f;
  origin = transform()->position() + Vector3::up() * half_height;
  GenerateCandidates();
  PickAndPlace();
  ++layout_generation;
  return placed;
}

void ScatterSpawner::Start() {
  if (layout_generation == 0) Spawn();
}

void ScatterSpawner::Update() {
  if (!ScatterWalk::LayoutKeyPressed()) return;
  // The old copies go first, since Spawn refills placed and would lose their handles.
  ScatterWalk::DestroyCopies(placed);
  Spawn();
}

void ScatterSpawner::GenerateCandidates() {
  // Zero settings are replaced in the members themselves, so later layouts run with the same
  // defaults.
  max_candidates = ScatterWalk::CandidateLimit(max_candidates, "ScatterSpawner");
  if (attempts == 0) attempts = ScatterWalk::kDefaultAttempts;
  if (area_max == Vector3{0, 0, 0}) area_max = kDefaultAreaMax;
  if (area_min == Vector3{0, 0, 0}) area_min = kDefaultAreaMin;
  if (step == 0) step = ScatterWalk::kDefaultStep;
  const auto n = static_cast<std::size_t>(max_candidates);
  markers.assign(n, {});
  candidates.assign(n, Vector3{0, 0, 0});
  // The origin is the seed from which the walk grows, hence the starting count of 1 below.
  candidates[0] = origin;
  min_candidate_gap_sq = step * step;
  // The vector's size is the walk's upper limit. Entries from candidate_count on are still zero
  // vectors and must not be read as positions.
  candidate_count = ScatterWalk::Grow(candidates, 1, attempts, step, origin + area_min, origin + area_max);
  if (!show_candidates) return;
  for (int i = 0; i < candidate_count; ++i) {
    const Ref<engine::GameObject> marker = GameUtils::Spawn(marker_prefab);
    if (!marker) continue;
    marker->transform()->set_position(candidates[static_cast<std::size_t>(i)]);
    markers[static_cast<std::size_t>(i)] = marker;
  }
}

void ScatterSpawner::PickAndPlace() {
  // A count below 1 has no first slot to place.
  const int count = std::max(place_count, 0);
  const auto n = static_cast<std::size_t>(count);
  chosen.assign(n, Vector3{0, 0, 0});
  placed.assign(n, {});
  if (count == 0 || candidate_count == 0) return;
  // The upper bound is excluded: the last candidate is never the first pick.
  chosen[0] = candidates[static_cast<std::size_t>(engine::Random::Range(0, candidate_count - 1))];
  const float spacing_sq = static_cast<float>(min_spacing) * static_cast<float>(min_spacing);
  for (std::size_t i = 1; i < n; ++i) {
    // Each slot takes the first candidate that fits, in the order of growth, so the variety comes
    // from the walk and the first pick.
    for (int c = 0; c < candidate_count; ++c) {
      const Vector3 p = candidates[static_cast<std::size_t>(c)];
      // Unfilled slots hold the zero vector and take part in the test as well.
      bool apart = true;
      for (const Vector3 slot : chosen) {
        // With a spacing of 10 the limit is 100: a point 8 units away gives 64 and is refused, one
        // exactly 10 away passes. Any spacing above 0 also keeps a candidate from being picked
        // twice.
        if ((p - slot).sqr_magnitude() < spacing_sq) {
          apart = false;
          break;
        }
      }
      if (apart) {
        chosen[i] = p;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    // A zero vector past the first slot marks one that found no candidate. Once a slot fails, the
    // later ones fail too, as chosen no longer changes.
    if (i > 0 && chosen[i] == Vector3{0, 0, 0}) continue;
    const Ref<engine::GameObject> copy = GameUtils::Spawn(prefab);
    if (!copy) continue;
    copy->transform()->set_position(chosen[i]);
    placed[i] = copy;
  }
}

}  // namespace game
