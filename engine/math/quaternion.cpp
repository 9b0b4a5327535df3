#include "engine/math/quaternion.h"

#include <cmath>

namespace engine {

namespace {

Quaternion Scaled(Quaternion q, float f) { return {q.x * f, q.y * f, q.z * f, q.w * f}; }

// Quaternion of the rotation matrix with columns r, u, f (orthonormal, right-handed in the engine's sense).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Divide by the largest of the four candidates so the square root never nears zero.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

// Degrees wrapped into [0,360).
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (!(r < 360.0f)) r = 0.0f;  // a tiny negative rounds to 360 after the add
  return r;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
  Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
  Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  float m = axis.magnitude();
  if (!(m > 1e-6f)) return identity();
  float half = angle * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half) / m;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 f = from.normalized(), t = to.normalized();
  if (f == Vector3::zero() || t == Vector3::zero()) return identity();
  float d = Vector3::Dot(f, t);
  // The half-way form below stays exact for tiny turns; only near-opposite vectors need care.
  if (d <= -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis perpendicular to from.
    Vector3 axis = Vector3::Cross(Vector3::right(), f);
    if (axis.sqr_magnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
    axis = axis.normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  Vector3 c = Vector3::Cross(f, t);
  float s = std::sqrt((1.0f + d) * 2.0f);
  return Quaternion{c.x / s, c.y / s, c.z / s, s * 0.5f}.normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f);
  float rm = r.magnitude();
  // Up parallel to forward (or zero): the shortest turn from the forward axis.
  if (!(rm > 1e-6f)) return FromToRotation(Vector3::forward(), f);
  r = r / rm;
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Vector3 Quaternion::euler_angles() const {
  float n = Dot(*this, *this);
  if (!(n > 0.0f)) return Vector3::zero();
  float s = 2.0f / n;
  // The rotation matrix entries the Z-X-Y decomposition needs.
  float r02 = s * (x * z + w * y);
  float r10 = s * (x * y + w * z);
  float r11 = 1.0f - s * (x * x + z * z);
  float r12 = s * (y * z - w * x);
  float r22 = 1.0f - s * (x * x + y * y);
  float cos_x = std::sqrt(r10 * r10 + r11 * r11);
  float ex = std::atan2(-r12, cos_x);
  float ey, ez;
  if (cos_x > 3e-4f) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Looking straight up or down: Y and Z turn about the same axis, so put it all in Y.
    float r00 = 1.0f - s * (y * y + z * z);
    float r20 = s * (x * z - w * y);
    ey = std::atan2(-r20, r00);
    ez = 0.0f;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = Scaled(b, -1.0f);
    d = -d;
  }
  if (d > 0.9995f) return LerpUnclamped(a, b, t);
  float theta = std::acos(Mathf::Min(d, 1.0f));
  float sin_theta = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / sin_theta;
  float wb = std::sin(t * theta) / sin_theta;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float max_degrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, max_degrees / angle));
}

}  // namespace engine
