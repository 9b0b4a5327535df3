#pragma once
// Unit quaternion rotations. Euler angles are applied Z, then X, then Y (q = qy * qx * qz).

#include <cmath>

#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // Rotation by z degrees about Z, then x about X, then y about Y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // angle degrees about axis; identity for a (nearly) zero axis.
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // Shortest rotation taking the direction from onto the direction to; identity if either is zero.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Rotation whose forward is forward and whose up lies towards up; zero forward -> identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

  // Euler angles (Z, X, Y order) with each component in [0,360).
  Vector3 euler_angles() const;
  // Unit length; identity when the length is zero. Inline: the turning helpers and callers that
  // blend rotations every frame call it many times per object.
  Quaternion normalized() const {
    const float m = std::sqrt(Dot(*this, *this));
    if (!(m > 0.0f)) return identity();  // zero or NaN
    return {x / m, y / m, z / m, w / m};
  }

  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Degrees between the rotations: 2 acos(min(|Dot|,1)); 0 when |Dot| > 0.999999.
  static float Angle(Quaternion a, Quaternion b);
  // Spherical interpolation on the shorter arc; t clamped to [0,1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Component blend on the shorter arc, then normalised; t clamped to [0,1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from towards to by at most max_degrees (a negative value turns away).
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float max_degrees);
  // Conjugate: the inverse of a unit quaternion.
  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
};

// Composition: the result applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The row-by-row 3x3 matrix of q's rotation, worked out exactly as q * v does, so a caller that keeps
// it for many points gets q * v's bits.
struct RotationMatrix {
  float m[9];
};
constexpr RotationMatrix ToRotationMatrix(Quaternion q) {
  float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {{1 - (yy + zz), xy - wz, xz + wy, xy + wz, 1 - (xx + zz), yz - wx, xz - wy, yz + wx, 1 - (xx + yy)}};
}

// Rotates v by q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  const RotationMatrix r = ToRotationMatrix(q);
  return {r.m[0] * v.x + r.m[1] * v.y + r.m[2] * v.z, r.m[3] * v.x + r.m[4] * v.y + r.m[5] * v.z,
          r.m[6] * v.x + r.m[7] * v.y + r.m[8] * v.z};
}

// Same rotation within the engine's tolerance (Dot > 0.999999); q and -q differ here as in the engine.
constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 0.999999f; }

}  // namespace engine
