#pragma once
// The few vector and matrix operations the object model needs, in the
// engine's conventions (row vectors, left-handed, leftmost factor acts
// first). Kept private to the game core until the engine's maths library
// is in; then these forward to it.
#include <cstdint>

struct Vec3f {
  float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct Mat4f {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

namespace coremath {

Mat4f Identity();
Mat4f Scaling(float sx, float sy, float sz);
Mat4f Translation(float x, float y, float z);
Mat4f RotationX(float angle);
Mat4f RotationY(float angle);
Mat4f RotationZ(float angle);
// Roll about z, then pitch about x, then yaw about y.
Mat4f YawPitchRoll(float yaw, float pitch, float roll);
Mat4f Multiply(const Mat4f& a, const Mat4f& b);  // a acts first
// The 3 x 3 rotation part transposed, no translation.
Mat4f TransposedRotation(const Mat4f& a);
// (v, 1) times the matrix, divided by the resulting w.
Vec3f TransformCoord(const Vec3f& v, const Mat4f& a);

void ToArray(const Mat4f& a, float out[4][4]);
Mat4f FromArray(const float in[4][4]);

// Heading from a to b in the x-z plane in half-turns, 0 along +z, 0.5 along +x.
float GetDirectionAngle(Vec3f a, Vec3f b);
// Rotation about x, then y, then z by the three angles (radians).
Vec3f RotateVector(Vec3f angles, Vec3f v);
float GetDistance(Vec3f a, Vec3f b);
Vec3f Normalize(Vec3f v);  // zero stays zero
Vec3f Cross(Vec3f a, Vec3f b);
// Stereo pan of a world point; centre until the canvas's projection is here.
int32_t ComputeSoundPan(Vec3f point);

}  // namespace coremath
