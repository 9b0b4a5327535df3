#pragma once
// Axis-aligned 2D rectangle given by its corner (x, y) and size.

#include "engine/math/vector2.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float x_min() const { return x; }
  constexpr float y_min() const { return y; }
  constexpr float x_max() const { return x + width; }
  constexpr float y_max() const { return y + height; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Min edges inclusive, max edges exclusive; a negative size contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x_min() && p.x < x_max() && p.y >= y_min() && p.y < y_max(); }
};

}  // namespace engine
