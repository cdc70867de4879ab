#pragma once
// Vector, matrix and quaternion helpers in the conventions the game was
// written against: row vectors (v' = v * M), left-handed coordinates, matrices
// stored row by row. The call shapes follow the old helper library (output
// pointer first, the same pointer returned), so engine and game code read the
// way they always did; the output may alias any input.
//
// Replays replay only when these give the same bits on every build, so every
// function spells its float arithmetic out in a fixed order and the project
// builds with -ffp-contract=off.
#include <cstdint>

namespace plat {

struct Vector2 {
  float x, y;
};

struct Vector3 {
  float x, y, z;
};

struct Vector4 {
  float x, y, z, w;
};

struct Quaternion {
  float x, y, z, w;
};

// m[row][column]; the translation lives in row 3. Sixteen contiguous floats,
// uploaded to the GPU unchanged.
struct Matrix {
  float m[4][4];
};

static_assert(sizeof(Vector3) == 12 && sizeof(Vector4) == 16 && sizeof(Quaternion) == 16);
static_assert(sizeof(Matrix) == 64);

// --- vectors ---
float Vec3Dot(const Vector3* a, const Vector3* b);
Vector3* Vec3Cross(Vector3* out, const Vector3* a, const Vector3* b);
float Vec3Length(const Vector3* v);
// A zero vector stays zero instead of becoming NaN.
Vector3* Vec3Normalize(Vector3* out, const Vector3* v);
// (v.x, v.y, v.z, 1) * m.
Vector4* Vec3Transform(Vector4* out, const Vector3* v, const Matrix* m);
// As Vec3Transform, then x, y, z divided by w (no guard: w 0 gives IEEE inf or NaN).
Vector3* Vec3TransformCoord(Vector3* out, const Vector3* v, const Matrix* m);

// --- matrices ---
Matrix* MatrixIdentity(Matrix* out);
// a * b: a's transform first, then b's.
Matrix* MatrixMultiply(Matrix* out, const Matrix* a, const Matrix* b);
Matrix* MatrixTranspose(Matrix* out, const Matrix* m);
Matrix* MatrixScaling(Matrix* out, float sx, float sy, float sz);
Matrix* MatrixTranslation(Matrix* out, float x, float y, float z);
// RotationX(a) = [1 0 0; 0 c s; 0 -s c], and likewise for Y and Z.
Matrix* MatrixRotationX(Matrix* out, float angle);
Matrix* MatrixRotationY(Matrix* out, float angle);
Matrix* MatrixRotationZ(Matrix* out, float angle);
// The axis is normalised first.
Matrix* MatrixRotationAxis(Matrix* out, const Vector3* axis, float angle);
// Roll about z, then pitch about x, then yaw about y: Rz(roll) * Rx(pitch) * Ry(yaw).
Matrix* MatrixRotationYawPitchRoll(Matrix* out, float yaw, float pitch, float roll);
// z = norm(at - eye), x = norm(cross(up, z)), y = cross(z, x); the last row
// moves the eye to the origin.
Matrix* MatrixLookAtLH(Matrix* out, const Vector3* eye, const Vector3* at, const Vector3* up);
// yScale = cot(fovY / 2), xScale = yScale / aspect; depth maps zn..zf to 0..1.
Matrix* MatrixPerspectiveFovLH(Matrix* out, float fovY, float aspect, float zn, float zf);
// The rotation a unit quaternion stands for.
Matrix* MatrixRotationQuaternion(Matrix* out, const Quaternion* q);

// --- quaternions ---
Quaternion* QuaternionIdentity(Quaternion* out);
float QuaternionDot(const Quaternion* a, const Quaternion* b);
// The same rotation as MatrixRotationYawPitchRoll.
Quaternion* QuaternionRotationYawPitchRoll(Quaternion* out, float yaw, float pitch, float roll);
// Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc:
// when the two point into opposite hemispheres b is negated first. Nearly equal
// quaternions are blended linearly.
Quaternion* QuaternionSlerp(Quaternion* out, const Quaternion* a, const Quaternion* b, float t);

}  // namespace plat
