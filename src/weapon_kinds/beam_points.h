#pragma once
// The beams drawn as four points: child 0 of a beam object holds them, and a segment from `from`
// to `to` puts them at its start, a quarter and a half along it, and its end.
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game::beam_points {

inline constexpr int kPointCount = 4;

// Places the points of the beam along the segment; a beam without its points is left alone.
void Place(engine::Transform& beam, engine::Vector3 from, engine::Vector3 to);

}  // namespace game::beam_points
