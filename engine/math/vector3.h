#pragma once
// Three-component float vector: positions, directions, scales.

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vector3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr float sqr_magnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Zero when the magnitude is at most 1e-5.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{0, 0, 0};
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  // Degrees in [0,180]; 0 when sqrt(|a|^2 |b|^2) < 1e-15.
  static float Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqr_magnitude() * to.sqr_magnitude());
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Angle(from, to) with the sign of Dot(axis, Cross(from, to)); a zero dot counts as positive.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float s = Dot(axis, Cross(from, to));
    return Angle(from, to) * (s >= 0.0f ? 1.0f : -1.0f);
  }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Turns a towards b on the great arc and blends the lengths linearly; lerps when either is (nearly) zero.
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
  static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Steps current towards target by at most max_delta without overshooting.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float max_delta) {
    float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
    float sq = dx * dx + dy * dy + dz * dz;
    if (sq == 0.0f || (max_delta >= 0.0f && sq <= max_delta * max_delta)) return target;
    float d = std::sqrt(sq);
    return {current.x + dx / d * max_delta, current.y + dy / d * max_delta, current.z + dz / d * max_delta};
  }
  // v shortened to max_length when longer.
  static Vector3 ClampMagnitude(Vector3 v, float max_length) {
    if (v.sqr_magnitude() > max_length * max_length) {
      Vector3 n = v.normalized();
      return {n.x * max_length, n.y * max_length, n.z * max_length};
    }
    return v;
  }

  // Drops z.
  constexpr operator Vector2() const { return {x, y}; }

  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
  constexpr Vector3& operator/=(float f) { x /= f; y /= f; z /= f; return *this; }
};

constexpr Vector2::operator Vector3() const { return {x, y, 0}; }

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float f) { return {a.x * f, a.y * f, a.z * f}; }
constexpr Vector3 operator*(float f, Vector3 a) { return {a.x * f, a.y * f, a.z * f}; }
constexpr Vector3 operator/(Vector3 a, float f) { return {a.x / f, a.y / f, a.z / f}; }
// Equal when |a-b|^2 < 9.99999944e-11 (the engine's zero-vector test); NaN is never equal.
constexpr bool operator==(Vector3 a, Vector3 b) {
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
}

}  // namespace engine
