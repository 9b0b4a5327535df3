#pragma once
// Private to engine/navigation: Recast's solo-mesh pipeline from plain inputs to Detour tile data.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/navigation/nav_mesh_build.h"

class dtCrowd;

namespace engine::navigation_detail {

// The crowd's obstacle-avoidance presets, one per avoidance quality above none.
void SetAvoidancePresets(dtCrowd& crowd);

// One off-mesh connection; user_id identifies its OffMeshLink.
struct BuildLink {
  Vector3 start, end;
  float radius = 0.5f;
  bool bidirectional = true;
  int area = 0;
  unsigned int user_id = 0;
};

// A world box whose surface gets `area` (Not Walkable removes it).
struct BuildVolume {
  Vector3 min, max;
  int area = 0;
};

// The outcome of one build.
enum class BuildOutcome { kBuilt, kEmpty, kFailed };

// Builds the tile data (Detour's format, dtAlloc'ed; ownership passes to the caller through *data).
// kEmpty: no walkable surface (no data). kFailed: `error` says which step failed.
BuildOutcome BuildNavMeshData(const NavMeshBuildSettings& settings, const std::vector<NavMeshSource>& sources,
                              const std::vector<BuildLink>& links, const std::vector<BuildVolume>& volumes,
                              unsigned char** data, int* data_size, std::string& error);

}  // namespace engine::navigation_detail

namespace engine::navigation_detail {
// The objects marked navigation-static, with their areas (dead entries skipped by the caller).
std::vector<std::pair<Ref<GameObject>, int>> NavigationStaticObjects();
}  // namespace engine::navigation_detail
