#include "engine/math/EngineMath.h"

#include <cmath>

namespace zet {

namespace {

// The two values of pi below are the ones the game has always used; headings
// and the ease curve are tuned to them.
constexpr double kHeadingPi = 3.1415392;
constexpr double kEasePi = 3.141539;

float HalfTurns(float dx, float dz) {
  float a = static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dz)) / kHeadingPi);
  if (a < 0.0f) a += 2.0f;
  if (a > 2.0f) a -= 2.0f;
  return a;
}

// Float to int without undefined behaviour: NaN becomes nanValue, everything
// else is clamped to [lo, hi] before truncation.
int TruncateClamped(double v, double lo, double hi, int nanValue) {
  if (std::isnan(v)) return nanValue;
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return static_cast<int>(v);
}

int ScreenInt(float v) {
  constexpr double kLimit = kOffScreenLimit;
  return TruncateClamped(v, -kLimit, kLimit, -kOffScreenLimit);
}

Vector3 ToCamera(Vector3 point, const ScreenProjection& p) {
  Vector3 c;
  plat::Vec3TransformCoord(&c, &point, &p.view);
  return c;
}

// Back-buffer x and y before truncation.
float ScreenX(const Vector3& c, const ScreenProjection& p) {
  return p.pixelScaleX * c.x / c.z + p.viewportWidth * 0.5f;
}
float ScreenY(const Vector3& c, const ScreenProjection& p) {
  return p.viewportHeight * 0.5f - p.pixelScaleY * c.y / c.z;
}

}  // namespace

float SinF(float angle) { return static_cast<float>(std::sin(static_cast<double>(angle))); }
float CosF(float angle) { return static_cast<float>(std::cos(static_cast<double>(angle))); }

float GetDirectionAngle(Vector3 a, Vector3 b) { return HalfTurns(b.x - a.x, b.z - a.z); }
float GetDirectionAngleYZ(Vector3 a, Vector3 b) { return HalfTurns(b.y - a.y, b.z - a.z); }

Vector3* RotateVector(Vector3 angles, Vector3* out, Vector3 in) {
  Matrix rx, ry, rz, m;
  plat::MatrixRotationX(&rx, angles.x);
  plat::MatrixRotationY(&ry, angles.y);
  plat::MatrixRotationZ(&rz, angles.z);
  plat::MatrixMultiply(&m, &rx, &ry);
  plat::MatrixMultiply(&m, &m, &rz);
  return plat::Vec3TransformCoord(out, &in, &m);
}

float GetDistance(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int GetDistance2D(int x1, int y1, int x2, int y2) {
  // In double: the squares of screen-sized differences overflow no int here,
  // but nothing stops a caller from passing far-off points.
  const double dx = static_cast<double>(x1) - static_cast<double>(x2);
  const double dy = static_cast<double>(y1) - static_cast<double>(y2);
  const double d = std::sqrt(dx * dx + dy * dy);
  return d >= 2147483647.0 ? 2147483647 : static_cast<int>(d);
}

Vector3* GetAimVector(Vector3 a, Vector3 b, Vector3* out, float speed) {
  const Vector3 d{a.x - b.x, a.y - b.y, a.z - b.z};
  plat::Vec3Normalize(out, &d);
  out->x = out->x * speed;
  out->y = out->y * speed;
  out->z = out->z * speed;
  return out;
}

float EaseInOut(float t) {
  if (t < 0.0f || t > 1.0f) t = 0.0f;
  return static_cast<float>((std::cos(static_cast<double>(t + 1.0f) * kEasePi) + 1.0) * 0.5);
}

Matrix InverseRotation(const Matrix& m) {
  Matrix r;
  plat::MatrixIdentity(&r);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.m[i][j] = m.m[j][i];
  }
  return r;
}

void ComputePixelScale(const Matrix& projection, float screenWidth, float screenHeight, float* scaleX, float* scaleY) {
  const Vector3 one{1.0f, 1.0f, 1.0f};
  plat::Vector4 v;
  plat::Vec3Transform(&v, &one, &projection);
  *scaleX = v.x * screenWidth * 0.5f;
  *scaleY = v.y * screenHeight * 0.5f;
}

int ComputeSoundPan(Vector3 point, const ScreenProjection& projection) {
  const float k = projection.virtualWidth / projection.viewportWidth;
  const Vector3 c = ToCamera(point, projection);
  const float x = ScreenX(c, projection) * k;
  // Clamped while still a float: behind the camera or on its plane x can be
  // huge, infinite or NaN.
  const int p = TruncateClamped((x - 400.0f) * 10000.0f / 800.0f * 0.8, -10000.0, 10000.0, 0);
  return static_cast<int>(p * 0.6);
}

void ProjectToScreen(Vector3 point, const ScreenProjection& projection, int* x, int* y) {
  const Vector3 c = ToCamera(point, projection);
  *x = ScreenInt(ScreenX(c, projection));
  *y = ScreenInt(ScreenY(c, projection));
}

void ProjectToVirtualScreen(Vector3 point, const ScreenProjection& projection, int* x, int* y) {
  const float k = projection.virtualWidth / projection.viewportWidth;
  const Vector3 c = ToCamera(point, projection);
  const int wide = ScreenInt(ScreenX(c, projection) * k);
  *x = ScreenInt(static_cast<float>(wide) - projection.virtualOffsetX);
  *y = ScreenInt(ScreenY(c, projection) * 600.0f / projection.viewportHeight);
}

void CameraView::Reset() {
  eye = Vector3{0.0f, 5.0f, -5.0f};
  lookAt = Vector3{0.0f, 0.0f, 0.0f};
  up = Vector3{0.0f, 1.0f, 0.0f};
  Rebuild();
}

void CameraView::Look(Vector3 newEye, Vector3 newLookAt, Vector3 newUp) {
  eye = newEye;
  lookAt = newLookAt;
  up = newUp;
  if (eye.z == lookAt.z) eye.z = eye.z + 0.001f;
  Rebuild();
}

void CameraView::Rebuild() {
  plat::MatrixLookAtLH(&view, &eye, &lookAt, &up);
  billboard = InverseRotation(view);
}

}  // namespace zet
