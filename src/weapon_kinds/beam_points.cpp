/*
 * Spreads a beam's four points along a segment, skipping a point that is absent.
 */
#include "src/weapon_kinds/beam_points.h"

namespace game::beam_points {

void Place(engine::Transform& beam, engine::Vector3 from, engine::Vector3 to) {
  engine::Ref<engine::Transform> points = beam.GetChild(0);
  if (!points) return;
  const engine::Vector3 d = to - from;
  const float quarter = d.magnitude() * 0.25f;
  const engine::Vector3 u = d.normalized();
  // On a segment 8 long the points lie at 0, 2, 4 and 8, so the last gap is double.
  const engine::Vector3 at[kPointCount] = {from, from + u * quarter, from + u * (2 * quarter), to};
  for (int k = 0; k < kPointCount; ++k) {
    if (engine::Ref<engine::Transform> point = points->GetChild(k)) point->set_position(at[k]);
  }
}

}  // namespace game::beam_points
