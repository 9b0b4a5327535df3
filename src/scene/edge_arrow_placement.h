#pragma once
// Where the HUD's screen-edge arrows sit: an arrow at angle a (degrees, 0 to the right, 90 at the
// top, -90 at the bottom) starts 1000 units from the centre in that direction and is held inside
// 90 percent of the half screen; its image, drawn pointing right, is turned to point outwards.
#include <algorithm>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace game::edge_arrow {

inline constexpr float kStartDistance = 1000.0f;
inline constexpr float kScreenShare = 0.9f;

// The angle between a direction and the camera's right vector, negative when the direction lies
// on the downward side (the world-up part of d x r below 0): ahead 90, right 0, behind -90.
inline float Angle(engine::Vector3 d, engine::Vector3 r) {
  const float a = engine::Vector3::Angle(d, r);
  return engine::Vector3::Cross(d, r).y < 0 ? -a : a;
}

inline engine::Quaternion Rotation(float a) { return engine::Quaternion::Euler(0.0f, 0.0f, a); }

// The start offset at the angle.
inline engine::Vector3 BaseOffset(float a) { return Rotation(a) * engine::Vector3{1, 0, 0} * kStartDistance; }

// An offset held inside the screen: x within 0.9 of the half width; y first scaled by 0.9, then
// held within 0.9 of the half height.
inline engine::Vector2 Clamp(engine::Vector2 p, float half_width, float half_height) {
  const float x = std::clamp(p.x, -kScreenShare * half_width, kScreenShare * half_width);
  const float y = std::clamp(p.y * kScreenShare, -kScreenShare * half_height, kScreenShare * half_height);
  return {x, y};
}

}  // namespace game::edge_arrow
