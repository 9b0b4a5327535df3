/*
 * Does all its work in Start: it replaces zero settings with defaults, grows a list of points,
 * then spawns a copy at each. The order matters, because the limit sizes both arrays and the seed
 * must be in place before the walk grows from it.
 */
#include "src/arena/navmesh_scatter.h"

#include "engine/core/component_registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "src/arena/scatter_spawner.h"
#include "src/arena/scatter_walk.h"
#include "src/core/game_utils.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<NavMeshScatter> NavMeshScatter::fields{
    {"prefab", &NavMeshScatter::prefab},     {"seed_point", &NavMeshScatter::seed_point},
    {"max_candidates", &NavMeshScatter::max_candidates}, {"attempts", &NavMeshScatter::attempts},
    {"step", &NavMeshScatter::step},         {"area_max", &NavMeshScatter::area_max},
    {"area_min", &NavMeshScatter::area_min}};
ENGINE_COMPONENT(NavMeshScatter);

void NavMeshScatter::Start() {
  max_candidates = ScatterWalk::CandidateLimit(max_candidates, "NavMeshScatter");
  if (attempts == 0) attempts = ScatterWalk::kDefaultAttempts;
  // Zero means unset, so a corner meant to lie exactly at the origin is replaced by the default
  // too.
  if (area_max == Vector3{0, 0, 0}) area_max = ScatterSpawner::kDefaultAreaMax;
  if (area_min == Vector3{0, 0, 0}) area_min = ScatterSpawner::kDefaultAreaMin;
  if (step == 0) step = ScatterWalk::kDefaultStep;
  const auto n = static_cast<std::size_t>(max_candidates);
  placed.assign(n, {});
  // The array is sized in full up front; candidate_count marks how much of it holds real points.
  candidates.assign(n, Vector3{0, 0, 0});
  // The seed takes slot 0 without a mesh test.
  candidates[static_cast<std::size_t>(candidate_count)] = seed_point;
  ++candidate_count;
  min_candidate_gap_sq = step * step;
  // The point found on the mesh only admits the walked point, which keeps its own place.
  candidate_count = ScatterWalk::Grow(candidates, candidate_count, attempts, step, area_min, area_max, [](Vector3 c) {
    engine::NavMeshHit hit;
    engine::NavMesh::SamplePosition(c, hit, kSampleDistance, kSampleAreaMask);
    return hit.hit;
  });
  for (int i = 0; i < candidate_count; ++i) {
    const engine::Ref<engine::GameObject> copy = GameUtils::Spawn(prefab);
    // A failed spawn leaves its slot in placed empty, so indices still match those of candidates.
    if (!copy) continue;
    copy->transform()->set_position(candidates[static_cast<std::size_t>(i)]);
    placed[static_cast<std::size_t>(i)] = copy;
  }
}

}  // namespace game
