/*
 * Two-float value type with arithmetic, lengths, angles and stepping helpers that work on copies;
 * Normalize and the compound assignments change the object in place. Lengths of at most 1e-5 count
 * as zero in normalized, and equality uses a matching tolerance. This header and vector3.h include
 * each other so that the two types convert implicitly, which is why the include at the end has to
 * stay after the struct.
 */
#pragma once
// Two-component float vector.

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

// The conversion operator below names this type before its definition has been seen.
struct Vector3;

struct Vector2 {
  float x = 0, y = 0;

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  constexpr float sqr_magnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Zero when the magnitude is at most 1e-5.
  Vector2 normalized() const {
    float m = magnitude();
    // The test also sends a NaN length to the zero vector, since the comparison is then false.
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{0, 0};
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
  }
  // Degrees in [0,180]; 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqr_magnitude() * to.sqr_magnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio slightly past 1 or -1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Positive when to is counter-clockwise from from.
  static float SignedAngle(Vector2 from, Vector2 to) {
    float s = from.x * to.y - from.y * to.x;
    // A zero cross product counts as positive, so exactly opposite vectors give +180.
    return Angle(from, to) * (s >= 0.0f ? 1.0f : -1.0f);
  }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    // At t = 1 rounding can leave the result slightly off b.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Steps current towards target by at most max_delta without overshooting.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float max_delta) {
    float dx = target.x - current.x, dy = target.y - current.y;
    float sq = dx * dx + dy * dy;
    // The sq test avoids a division by zero below. A negative max_delta skips the arrival test and
    // steps away from target.
    if (sq == 0.0f || (max_delta >= 0.0f && sq <= max_delta * max_delta)) return target;
    float d = std::sqrt(sq);
    // From (0,0) towards (3,4) with max_delta 2, sq is 25 and d is 5, giving (1.2, 1.6).
    return {current.x + dx / d * max_delta, current.y + dy / d * max_delta};
  }
  static Vector2 ClampMagnitude(Vector2 v, float max_length) {
    // Comparing squares spares short vectors the square root; (3,4) with max_length 2 compares 25
    // with 4 and becomes (1.2, 1.6).
    if (v.sqr_magnitude() > max_length * max_length) {
      Vector2 n = v.normalized();
      return {n.x * max_length, n.y * max_length};
    }
    return v;
  }

  // The Vector3 (x, y, 0); defined in vector3.h.
  constexpr operator Vector3() const;

  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float f) { x *= f; y *= f; return *this; }
  constexpr Vector2& operator/=(float f) { x /= f; y /= f; return *this; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float f) { return {a.x * f, a.y * f}; }
constexpr Vector2 operator*(float f, Vector2 a) { return {a.x * f, a.y * f}; }
constexpr Vector2 operator/(Vector2 a, float f) { return {a.x / f, a.y / f}; }
// Equal when the squared distance is below 1e-10 (the engine's zero-vector test).
constexpr bool operator==(Vector2 a, Vector2 b) {
  // Points less than about 1e-5 apart are equal, so equality does not carry over a chain of close
  // points. A NaN component makes the result false.
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < 9.99999944e-11f;
}

}  // namespace engine

#include "engine/math/vector3.h"
