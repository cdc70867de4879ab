#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/EngineMath.h"

using namespace zet;

namespace {

constexpr float kPi = 3.14159265f;

void ExpectVec(const Vector3& v, float x, float y, float z, float tol = 1e-5f) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

// The play camera's kind of view: 10 units back, the canvas's projection.
ScreenProjection MakeProjection(float width, float height, float virtualWidth) {
  ScreenProjection p;
  const Vector3 eye{0, 0, -10}, at{0, 0, 0}, up{0, 1, 0};
  plat::MatrixLookAtLH(&p.view, &eye, &at, &up);
  Matrix projection;
  plat::MatrixPerspectiveFovLH(&projection, 0.785398f, width / height, 0.1f, 512.0f);
  ComputePixelScale(projection, width, height, &p.pixelScaleX, &p.pixelScaleY);
  p.viewportWidth = width;
  p.viewportHeight = height;
  p.virtualWidth = virtualWidth;
  p.virtualOffsetX = (virtualWidth - 800.0f) * 0.5f;
  return p;
}

}  // namespace

TEST(EngineMath, DirectionAngleInHalfTurns) {
  struct Case {
    Vector3 to;
    float angle;
  };
  // The heading pi is slightly short of the true one, so the values are near,
  // not exact.
  const Case cases[] = {{{0, 0, 1}, 0.0f},  {{1, 0, 0}, 0.5f},    {{0, 0, -1}, 1.0f}, {{-1, 0, 0}, 1.5f},
                        {{1, 0, 1}, 0.25f}, {{-1, 0, -1}, 1.25f}, {{0, 0, 0}, 0.0f},  {{0, 9, 0}, 0.0f}};
  const Vector3 from{2, 1, 3};
  for (const Case& c : cases) {
    const Vector3 b{from.x + c.to.x, from.y + c.to.y, from.z + c.to.z};
    const float a = GetDirectionAngle(from, b);
    EXPECT_NEAR(a, c.angle, 1e-4f) << c.to.x << "," << c.to.z;
    EXPECT_GE(a, 0.0f);
    EXPECT_LE(a, 2.0f);
  }
  EXPECT_NEAR(GetDirectionAngleYZ(Vector3{5, 0, 0}, Vector3{-3, 1, 0}), 0.5f, 1e-4f);
}

TEST(EngineMath, EaseInOut) {
  // The curve's pi (3.141539) is short of the true one, which moves the
  // middle by about 4e-5.
  const float cases[][2] = {{0, 0}, {0.25f, 0.1464466f}, {0.5f, 0.5f}, {1, 1}, {1.5f, 0}, {-0.5f, 0}};
  for (const auto& c : cases) EXPECT_NEAR(EaseInOut(c[0]), c[1], 1e-4f) << c[0];
  EXPECT_LT(EaseInOut(0.5f), 0.5f);
}

TEST(EngineMath, RotateVectorTurnsAboutXThenYThenZ) {
  struct Case {
    Vector3 angles, in, out;
  };
  const Case cases[] = {
      {{0, kPi / 2, 0}, {0, 0, 1}, {1, 0, 0}},
      {{kPi / 2, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      // x first gives (0, -1, 0), which z then turns to (1, 0, 0); z first
      // would leave (0, -1, 0).
      {{kPi / 2, 0, kPi / 2}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    Vector3 out{};
    EXPECT_EQ(RotateVector(c.angles, &out, c.in), &out);
    ExpectVec(out, c.out.x, c.out.y, c.out.z);
  }
}

TEST(EngineMath, AimVectorAndDistances) {
  Vector3 v;
  GetAimVector(Vector3{4, 1, 5}, Vector3{1, 1, 1}, &v, 2.0f);
  ExpectVec(v, 1.2f, 0, 1.6f);  // from b towards a
  GetAimVector(Vector3{1, 1, 1}, Vector3{1, 1, 1}, &v, 2.0f);
  ExpectVec(v, 0, 0, 0);  // no direction, no NaN

  EXPECT_FLOAT_EQ(GetDistance(Vector3{1, 2, 3}, Vector3{4, 6, 3}), 5.0f);
  EXPECT_EQ(GetDistance2D(0, 0, 3, 4), 5);
  EXPECT_EQ(GetDistance2D(0, 0, 1, 1), 1);  // truncated
  EXPECT_EQ(GetDistance2D(-2000000000, 0, 2000000000, 0), 2147483647);

  EXPECT_FLOAT_EQ(SinF(kPi / 2), 1.0f);
  EXPECT_FLOAT_EQ(CosF(0), 1.0f);
}

TEST(EngineMath, PixelScaleIsHalfTheScreenPerUnitOfTheProjection) {
  Matrix projection;
  plat::MatrixPerspectiveFovLH(&projection, kPi / 2, 1.0f, 1.0f, 10.0f);
  float sx = 0, sy = 0;
  ComputePixelScale(projection, 640, 480, &sx, &sy);
  EXPECT_NEAR(sx, 320.0f, 1e-3f);
  EXPECT_NEAR(sy, 240.0f, 1e-3f);
}

TEST(EngineMath, SoundPanFromTheCentreToTheEdgesAndBeyond) {
  const ScreenProjection p = MakeProjection(800, 600, 800);
  // x such that the point lands on the right edge of the screen at depth 10.
  const float edge = 400.0f * 10.0f / p.pixelScaleX;
  struct Case {
    Vector3 point;
    int pan;
    int tolerance;
  };
  const Case cases[] = {
      {{0, 0, 0}, 0, 0},
      {{0, 3, 20}, 0, 0},  // height and depth alone do not pan
      {{edge, 0, 0}, 2400, 1},
      {{-edge, 0, 0}, -2400, 1},
      {{edge / 2, 0, 0}, 1200, 1},
      {{edge * 10, 0, 0}, 6000, 0},  // far off screen: the clamp
      {{-edge * 10, 0, 0}, -6000, 0},
      {{0, 0, -10}, 0, 0},     // at the eye: no direction
      {{5, 0, -10}, 6000, 0},  // on the camera plane, to the right
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ComputeSoundPan(c.point, p), c.pan, c.tolerance) << c.point.x << "," << c.point.z;
  }
}

TEST(EngineMath, SoundPanStaysWithinItsClampEverywhere) {
  const ScreenProjection p = MakeProjection(1280, 720, 1280.0f * 600.0f / 720.0f);
  const float values[] = {-1e30f, -50, -10.0001f, -10, -9.9999f, -1,       -1e-30f,   0,
                          1e-30f, 1,   10,        50,  1e30f,    INFINITY, -INFINITY, NAN};
  for (float x : values) {
    for (float z : values) {
      const int pan = ComputeSoundPan(Vector3{x, 0, z}, p);
      EXPECT_LE(std::abs(pan), 6000) << x << "," << z;
      int sx = 0, sy = 0;
      ProjectToScreen(Vector3{x, 1, z}, p, &sx, &sy);
      EXPECT_LE(std::abs(sx), kOffScreenLimit);
      EXPECT_LE(std::abs(sy), kOffScreenLimit);
      ProjectToVirtualScreen(Vector3{x, 1, z}, p, &sx, &sy);
      EXPECT_LE(std::abs(sx), kOffScreenLimit);
      EXPECT_LE(std::abs(sy), kOffScreenLimit);
    }
  }
}

TEST(EngineMath, ProjectionsToTheBackBufferAndTheVirtualScreen) {
  const ScreenProjection p = MakeProjection(1600, 1200, 800);
  const float right = 400.0f * 10.0f / p.pixelScaleX;  // a quarter screen right of centre
  const float up = 300.0f * 10.0f / p.pixelScaleY;     // a quarter screen up
  int x = 0, y = 0;
  ProjectToScreen(Vector3{0, 0, 0}, p, &x, &y);
  EXPECT_EQ(x, 800);
  EXPECT_EQ(y, 600);
  ProjectToScreen(Vector3{right, up, 0}, p, &x, &y);
  EXPECT_NEAR(x, 1200, 1);
  EXPECT_NEAR(y, 300, 1);
  ProjectToVirtualScreen(Vector3{right, up, 0}, p, &x, &y);
  EXPECT_NEAR(x, 600, 1);
  EXPECT_NEAR(y, 150, 1);
  ProjectToScreen(Vector3{0, 0, -10}, p, &x, &y);  // the eye itself
  EXPECT_EQ(x, -kOffScreenLimit);
  EXPECT_EQ(y, -kOffScreenLimit);

  // A wide screen: the 800-wide layout sits in the middle of the virtual width.
  const ScreenProjection wide = MakeProjection(1280, 720, 1280.0f * 600.0f / 720.0f);
  // 533.3 truncated to 533, less the offset 133.3, truncated again.
  ProjectToVirtualScreen(Vector3{0, 0, 0}, wide, &x, &y);
  EXPECT_EQ(x, 399);
  EXPECT_EQ(y, 300);
}

TEST(CameraViewTest, ResetLooksAtTheOriginFromAboveAndBehind) {
  CameraView camera;
  camera.Reset();
  ExpectVec(camera.eye, 0, 5, -5);
  ExpectVec(camera.lookAt, 0, 0, 0);
  ExpectVec(camera.up, 0, 1, 0);
  Vector3 v;
  plat::Vec3TransformCoord(&v, &camera.eye, &camera.view);
  ExpectVec(v, 0, 0, 0);
  plat::Vec3TransformCoord(&v, &camera.lookAt, &camera.view);
  ExpectVec(v, 0, 0, std::sqrt(50.0f));
  // The billboard matrix undoes the view's rotation.
  Matrix product;
  plat::MatrixMultiply(&product, &camera.billboard, &camera.view);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-6f);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(camera.billboard.m[3][i], 0.0f);
    EXPECT_EQ(camera.billboard.m[i][3], 0.0f);
  }
  EXPECT_EQ(camera.billboard.m[3][3], 1.0f);
}

TEST(CameraViewTest, AnEyeLevelWithTheTargetInZIsMovedOffIt) {
  CameraView camera;
  camera.Look(Vector3{0, 10, 0}, Vector3{0, 0, 0}, Vector3{0, 1, 0});
  EXPECT_EQ(camera.eye.z, 0.001f);  // kept in the record
  Matrix view;
  const Vector3 eye{0, 10, 0.001f}, at{0, 0, 0}, up{0, 1, 0};
  plat::MatrixLookAtLH(&view, &eye, &at, &up);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(camera.view.m[r][c], view.m[r][c]);
      EXPECT_FALSE(std::isnan(camera.view.m[r][c]));
    }
  }
  camera.Look(Vector3{1, 2, 3}, Vector3{0, 0, 0}, Vector3{0, 1, 0});
  EXPECT_EQ(camera.eye.z, 3.0f);  // untouched when z differs
}
