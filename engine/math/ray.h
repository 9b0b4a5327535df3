#pragma once
// Half-line from origin along a unit direction.

#include "engine/math/vector3.h"

namespace engine {

struct Ray {
  Vector3 origin, direction;

  constexpr Ray() = default;
  // Normalises direction, as the engine does.
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
