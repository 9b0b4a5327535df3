#pragma once
// The level as the scripted player sees it from above: the floor it runs on and the walls and
// pillars standing on it, as boxes; and where a body can stand or run among them.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/vector3.h"

namespace runner {

// A box seen from above: min x, min z, max x, max z.
struct FloorRect {
  float x0, z0, x1, z1;
};

// Whether a body can stand at (x, z): on the floor and `clearance` clear of its edges and of the boxes.
inline bool StandsClear(const FloorRect& floor, const std::vector<FloorRect>& boxes, float clearance, float x, float z) {
  if (x < floor.x0 + clearance || x > floor.x1 - clearance || z < floor.z0 + clearance || z > floor.z1 - clearance)
    return false;
  for (const FloorRect& r : boxes)
    if (x > r.x0 - clearance && x < r.x1 + clearance && z > r.z0 - clearance && z < r.z1 + clearance) return false;
  return true;
}

namespace floor_plan_detail {

// Narrows [lo, hi], the stretch of a way p + v s (s its length so far) along one axis, to where it
// lies inside (a, b); false when none of it does.
inline bool ClipToSlab(float p, float v, float a, float b, float& lo, float& hi) {
  if (std::fabs(v) < 1e-6f) return p > a && p < b;  // across the way's length it moves less than the slack
  float t0 = (a - p) / v;
  float t1 = (b - p) / v;
  if (t0 > t1) std::swap(t0, t1);
  lo = std::max(lo, t0);
  hi = std::min(hi, t1);
  return lo <= hi;
}

}  // namespace floor_plan_detail

// True when a body can stand at every place of the way from `from` along `d` (a unit step) up to
// `length`, each place computed on its own as from + d * s: the way is tested whole, with
// `clearance` grown by a slack far above the rounding of such a place's coordinates. False when
// some place may not be clear (StandsClear then tells).
inline bool WayClear(const FloorRect& floor, const std::vector<FloorRect>& boxes, float clearance, engine::Vector3 from,
                     engine::Vector3 d, float length) {
  constexpr float kSlack = 0.01f;
  const float c = clearance + kSlack;
  // The floor is a box: both ends inside it, the whole way is.
  auto on_floor = [&](float x, float z) { return x > floor.x0 + c && x < floor.x1 - c && z > floor.z0 + c && z < floor.z1 - c; };
  if (!on_floor(from.x, from.z) || !on_floor(from.x + d.x * length, from.z + d.z * length)) return false;
  for (const FloorRect& r : boxes) {
    float lo = 0;
    float hi = length;
    if (floor_plan_detail::ClipToSlab(from.x, d.x, r.x0 - c, r.x1 + c, lo, hi) &&
        floor_plan_detail::ClipToSlab(from.z, d.z, r.z0 - c, r.z1 + c, lo, hi))
      return false;
  }
  return true;
}

}  // namespace runner
