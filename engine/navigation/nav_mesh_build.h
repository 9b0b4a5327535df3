#pragma once
// Engine-internal: building the scene's navmesh. Called by the scene loader (and by tests and
// benchmarks); not for game code.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
}

namespace engine::navigation_detail {

// One named area with its walking cost; the list index is the area index (0..15).
struct NavArea {
  std::string name;
  float cost = 1;
};

// The scene's navigation settings (from its content).
struct NavMeshBuildSettings {
  float agent_radius = 0.5f;
  float agent_height = 2.0f;
  float agent_climb = 0.4f;
  float agent_slope = 45.0f;       // degrees
  float cell_size = 0;             // 0: agent_radius / 3
  float cell_height = 0;           // 0: cell_size / 2
  float min_region_area = 2;       // cells (squared); smaller islands are dropped
  float merge_region_area = 20;
  float max_edge_length = 12;      // world units
  float max_simplification_error = 1.3f;
  int crowd_capacity = 1024;       // agents beyond it are not on the mesh
  // The crowd's slots at first: it doubles as it fills, up to the capacity (its step walks every
  // slot, however few agents there are). The agents' moves are the same whatever the start.
  int crowd_first_slots = 64;
  float crowd_max_agent_radius = 2.0f;
  // Walkable, Not Walkable and Jump, then the game's own.
  std::vector<NavArea> areas{{"Walkable", 1}, {"Not Walkable", 1}, {"Jump", 2}};
};

// World-space triangles of one navigation-static object, with their area.
struct NavMeshSource {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle
  int area = 0;
  std::string object_name;   // named in error lines
  bool solid = false;        // a closed convex shape: its inside blocks too, not only its surface
};

// Index of the Not Walkable area in every area table.
inline constexpr int kNotWalkableArea = 1;

// Marks (or clears) a game object as navigation-static: its colliders feed the build.
void SetNavigationStatic(Ref<GameObject> object, bool is_static, int area = 0);
bool IsNavigationStatic(Ref<GameObject> object);

// The world triangles of every enabled, non-trigger collider on an active navigation-static object.
std::vector<NavMeshSource> GatherSceneSources();

// Replaces the navmesh with one built from the sources, the live OffMeshLink and NavMeshModifierVolume
// components and the settings; re-inserts every enabled agent. On failure the mesh is empty and an
// error naming the scene is logged; returns false.
bool BuildNavMesh(std::string_view scene_name, const NavMeshBuildSettings& settings,
                  const std::vector<NavMeshSource>& sources);
// BuildNavMesh over GatherSceneSources(): what a scene load runs.
bool BuildSceneNavMesh(std::string_view scene_name, const NavMeshBuildSettings& settings);
// Drops the mesh and the crowd; agents stay registered and leave the mesh.
void ClearNavMesh();
// Polygons of the current mesh (0 when there is none).
int NavMeshPolygonCount();
// The settings of the last build (the defaults before any), for benchmarks that rebuild the mesh.
const NavMeshBuildSettings& CurrentNavMeshSettings();

// During the crowd step an agent farther than far_distance (straight line) from the end of a path of
// more than `polygons` polygons steers along only its first `polygons`: the crowd's corner search
// walks the whole path it is given, so long paths cost it in proportion to their length. The rest is
// put back after the step. Reset to these values with the runtime; an infinite distance turns it off.
struct ShortCorridorSettings {
  float far_distance = 60.0f;
  int polygons = 8;
};
void SetShortCorridor(const ShortCorridorSettings& settings);
// Corridors the last crowd step walked shortened.
int ShortenedCorridorCount();

}  // namespace engine::navigation_detail
