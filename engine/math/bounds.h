#pragma once
// Axis-aligned box given by its centre and half-size.

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
  Vector3 center, extents;

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  // Inclusive of the faces.
  constexpr bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // The point of the box nearest p (p itself when inside).
  constexpr Vector3 ClosestPoint(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
  }
};

}  // namespace engine
