/*
 * Does component-wise arithmetic on four floats, with w treated like the other three: it counts in
 * lengths, dot products, blends and equality. Results come back as new values, while Normalize
 * overwrites the object. Conversion to Vector3 is implicit and does not divide by w.
 */
#pragma once
// Four-component float vector.

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 one() { return {1, 1, 1, 1}; }

  constexpr float sqr_magnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqr_magnitude()); }
  // Zero when the magnitude is at most 1e-5.
  Vector4 normalized() const {
    // The length includes w, so (0, 0, 0, 2) normalizes to (0, 0, 0, 1).
    float m = magnitude();
    // A NaN length fails this test and gives the zero vector too.
    return m > 1e-5f ? Vector4{x / m, y / m, z / m, w / m} : Vector4{};
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    // Works for t outside 0 to 1 by extending the line; Lerp clamps t first and then relies on
    // this.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

  // Drops w.
  constexpr operator Vector3() const { return {x, y, z}; }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float f) { return {a.x * f, a.y * f, a.z * f, a.w * f}; }
constexpr Vector4 operator*(float f, Vector4 a) { return {a.x * f, a.y * f, a.z * f, a.w * f}; }
constexpr Vector4 operator/(Vector4 a, float f) { return {a.x / f, a.y / f, a.z / f, a.w / f}; }
// Equal when the squared distance is below 1e-10.
constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).sqr_magnitude() < 9.99999944e-11f; }

}  // namespace engine
