/*
 * Builds and applies 4 x 4 matrices for row vectors, with the translation in the last row. Each
 * builder starts from the identity that a new Mat4f holds and overwrites only the cells it needs.
 * Products are read from left to right, the first factor acting first. Rotations take radians,
 * whereas GetDirectionAngle returns half-turns, so its result must be multiplied by pi before it
 * is used as an angle here.
 */
#include "game/core/CoreMath.h"

#include <cmath>

namespace coremath {

Mat4f Identity() { return Mat4f{}; }

Mat4f Scaling(float sx, float sy, float sz) {
  Mat4f r;
  r.m[0][0] = sx;
  r.m[1][1] = sy;
  r.m[2][2] = sz;
  return r;
}

Mat4f Translation(float x, float y, float z) {
  Mat4f r;
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

// A positive angle turns +y toward +z.
Mat4f RotationX(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Mat4f r;
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

// A positive angle turns +z toward +x, the same sense as the headings.
Mat4f RotationY(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Mat4f r;
  r.m[0][0] = c;
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}

// A positive angle turns +x toward +y.
Mat4f RotationZ(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  Mat4f r;
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

Mat4f YawPitchRoll(float yaw, float pitch, float roll) {
  return Multiply(Multiply(RotationZ(roll), RotationX(pitch)), RotationY(yaw));
}

Mat4f Multiply(const Mat4f& a, const Mat4f& b) {
  // A separate result lets the caller assign the product back to one of its factors.
  Mat4f r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    }
  }
  return r;
}

// This undoes a pure rotation; with scaling in the matrix the transpose is not the inverse.
Mat4f TransposedRotation(const Mat4f& a) {
  Mat4f r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[j][i];
  }
  return r;
}

Vec3f TransformCoord(const Vec3f& v, const Mat4f& a) {
  const float x = v.x * a.m[0][0] + v.y * a.m[1][0] + v.z * a.m[2][0] + a.m[3][0];
  const float y = v.x * a.m[0][1] + v.y * a.m[1][1] + v.z * a.m[2][1] + a.m[3][1];
  const float z = v.x * a.m[0][2] + v.y * a.m[1][2] + v.z * a.m[2][2] + a.m[3][2];
  const float w = v.x * a.m[0][3] + v.y * a.m[1][3] + v.z * a.m[2][3] + a.m[3][3];
  // Avoids a division by zero. Matrices made only of scaling, rotation and translation give w = 1.
  if (w == 0.0f) return {x, y, z};
  return {x / w, y / w, z / w};
}

void ToArray(const Mat4f& a, float out[4][4]) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) out[i][j] = a.m[i][j];
  }
}

Mat4f FromArray(const float in[4][4]) {
  Mat4f r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) r.m[i][j] = in[i][j];
  }
  return r;
}

// A target straight along -x gives -0.5 from the arc tangent, moved up to 1.5. Two equal points
// give 0.
float GetDirectionAngle(Vec3f a, Vec3f b) {
  float angle =
      static_cast<float>(std::atan2(static_cast<double>(b.x - a.x), static_cast<double>(b.z - a.z)) / 3.1415392);
  if (angle < 0.0f) angle += 2.0f;
  if (angle > 2.0f) angle -= 2.0f;
  return angle;
}

// The order is x, y, z, unlike YawPitchRoll with z, x, y, so the same angles generally turn a
// vector differently.
Vec3f RotateVector(Vec3f angles, Vec3f v) {
  const Mat4f r = Multiply(Multiply(RotationX(angles.x), RotationY(angles.y)), RotationZ(angles.z));
  return TransformCoord(v, r);
}

float GetDistance(Vec3f a, Vec3f b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Only a length of exactly 0 is caught; a tiny rounding residue still becomes a full unit vector.
Vec3f Normalize(Vec3f v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (len == 0.0f) return {0.0f, 0.0f, 0.0f};
  return {v.x / len, v.y / len, v.z / len};
}

Vec3f Cross(Vec3f a, Vec3f b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

int32_t ComputeSoundPan(Vec3f) { return 0; }

}  // namespace coremath
