#pragma once
// 4x4 float matrix for transforms (instanced draw lists).

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

// Fields are mRC (row R, column C); vectors are columns, so the translation is m03, m13, m23.
struct Matrix4x4 {
  float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
  float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
  float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
  float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

  static constexpr Matrix4x4 identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1;
    return m;
  }
  static constexpr Matrix4x4 Translate(Vector3 v) {
    Matrix4x4 m = identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
  }
  static constexpr Matrix4x4 Scale(Vector3 v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1;
    return m;
  }
  // Translation * rotation * scale: scales, then rotates, then moves.
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);

  // Element at row r, column c (both 0..3).
  constexpr float operator()(int r, int c) const;
  constexpr float& operator()(int r, int c);

  Matrix4x4 operator*(const Matrix4x4& o) const;
};

namespace detail {
// Cell member pointers in column-major order, for indexed access without pointer arithmetic over fields.
inline constexpr float Matrix4x4::*kMatrixCells[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
}  // namespace detail

constexpr float Matrix4x4::operator()(int r, int c) const { return this->*detail::kMatrixCells[c * 4 + r]; }
constexpr float& Matrix4x4::operator()(int r, int c) { return this->*detail::kMatrixCells[c * 4 + r]; }

}  // namespace engine
