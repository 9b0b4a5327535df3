#pragma once
// NavMesh: queries on the scene's navigation mesh (built at scene load from its navigation-static colliders).
#include <string_view>

#include "engine/math/vector3.h"

namespace engine {

// Result of a navmesh query.
struct NavMeshHit {
  Vector3 position;
  Vector3 normal;
  float distance = 0;
  int mask = 0;  // area mask of the polygon found (1 << area)
  bool hit = false;
};

class NavMesh {
 public:
  NavMesh() = delete;
  static constexpr int AllAreas = -1;

  // Nearest point on the mesh within max_distance of p, on a polygon whose area is in area_mask.
  static bool SamplePosition(Vector3 p, NavMeshHit& hit, float max_distance, int area_mask);
  // Walks the surface from `from` towards `to`; true when an edge blocks it (hit at the edge), else
  // false with position = to. From off the mesh: true, hit at `from`, distance 0.
  static bool Raycast(Vector3 from, Vector3 to, NavMeshHit& hit, int area_mask);
  // Index of a named area, or -1; its mask is 1 << index.
  static int GetAreaFromName(std::string_view name);

  // Stored only: the crowd does not read them.
  static float avoidance_prediction_time();
  static void set_avoidance_prediction_time(float seconds);
  static int pathfinding_iterations_per_frame();
  static void set_pathfinding_iterations_per_frame(int iterations);
};

}  // namespace engine
