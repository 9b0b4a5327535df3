#include "engine/math/vector3.h"

#include <cmath>

namespace engine {

namespace {

// A unit vector perpendicular to the unit vector n.
Vector3 Perpendicular(Vector3 n) {
  if (std::fabs(n.z) > 0.70710678f) {
    float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
    return {0.0f, -n.z * k, n.y * k};
  }
  float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
  return {-n.y * k, n.x * k, 0.0f};
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  float ma = a.magnitude(), mb = b.magnitude();
  if (ma < 1e-5f || mb < 1e-5f) return LerpUnclamped(a, b, t);
  float length = ma + (mb - ma) * t;
  float d = Dot(a, b) / (ma * mb);
  if (d > 1.0f - 1e-5f) return LerpUnclamped(a, b, t);
  Vector3 an = a / ma;
  Vector3 axis;
  float angle;
  if (d < -1.0f + 1e-5f) {
    axis = Perpendicular(an);
    angle = Mathf::PI * t;
  } else {
    axis = Cross(a, b).normalized();
    angle = std::acos(d) * t;
  }
  // The axis is perpendicular to an, so the rotation is an cos + (axis x an) sin.
  Vector3 turned = an * std::cos(angle) + Cross(axis, an) * std::sin(angle);
  return turned * length;
}

}  // namespace engine
