/*
 * Builds a transform matrix directly from a move, a rotation and a scale, and multiplies matrices.
 * A product applies its right-hand operand first, because vectors are columns.
 */
#include "engine/math/matrix4x4.h"

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 m;
  // Each rotation column takes one scale factor, so no matrix product is needed. These terms
  // assume q has unit length.
  m.m00 = (1 - (yy + zz)) * s.x;
  m.m10 = (xy + wz) * s.x;
  m.m20 = (xz - wy) * s.x;
  m.m01 = (xy - wz) * s.y;
  m.m11 = (1 - (xx + zz)) * s.y;
  m.m21 = (yz + wx) * s.y;
  m.m02 = (xz + wy) * s.z;
  m.m12 = (yz - wx) * s.z;
  m.m22 = (1 - (xx + yy)) * s.z;
  m.m03 = t.x;
  m.m13 = t.y;
  m.m23 = t.z;
  m.m33 = 1;
  return m;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  // Filling a separate result keeps m = m * m correct.
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += (*this)(i, k) * o(k, j);
      r(i, j) = sum;
    }
  return r;
}

}  // namespace engine
