#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/d3d/D3dxMath.h"

using namespace plat;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTol = 1e-5f;

void ExpectVec(const Vector3& v, float x, float y, float z, float tol = kTol) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

void ExpectMatrix(const Matrix& a, const Matrix& b, float tol = kTol) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], tol) << r << "," << c;
  }
}

Vector3 Apply(const Matrix& m, Vector3 v) {
  Vector3 out;
  Vec3TransformCoord(&out, &v, &m);
  return out;
}

}  // namespace

TEST(D3dxMath, LookAtMovesTheEyeToTheOriginAndTheTargetAlongZ) {
  // Eye on +x looking at the origin: forward is -x and, left-handed, right is +z.
  const Vector3 eye{5, 0, 0}, at{0, 0, 0}, up{0, 1, 0};
  Matrix view;
  MatrixLookAtLH(&view, &eye, &at, &up);
  const Matrix expected{{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 5, 1}}};
  ExpectMatrix(view, expected);
  ExpectVec(Apply(view, eye), 0, 0, 0);
  ExpectVec(Apply(view, Vector3{0, 0, 1}), 1, 0, 5);

  const Vector3 eye2{0, 0, -5};
  MatrixLookAtLH(&view, &eye2, &at, &up);
  const Matrix straight{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 5, 1}}};
  ExpectMatrix(view, straight);
}

TEST(D3dxMath, PerspectiveMapsNearAndFarToZeroAndOne) {
  Matrix p;
  MatrixPerspectiveFovLH(&p, kPi / 2, 2.0f, 1.0f, 11.0f);
  const Matrix expected{{{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1.1f, 1}, {0, 0, -1.1f, 0}}};
  ExpectMatrix(p, expected);
  ExpectVec(Apply(p, Vector3{0, 0, 1}), 0, 0, 0);
  ExpectVec(Apply(p, Vector3{0, 0, 11}), 0, 0, 1);
  // The edge of a 90-degree view at depth 2 lands on the screen edge.
  ExpectVec(Apply(p, Vector3{4, 2, 2}), 1, 1, 0.55f);
  Vector4 h;
  const Vector3 v{0, 0, 4};
  Vec3Transform(&h, &v, &p);
  EXPECT_NEAR(h.w, 4.0f, kTol);  // the 4-vector keeps w
}

TEST(D3dxMath, ElementaryTransforms) {
  Matrix m;
  ExpectVec(Apply(*MatrixTranslation(&m, 1, 2, 3), Vector3{1, 1, 1}), 2, 3, 4);
  ExpectVec(Apply(*MatrixScaling(&m, 2, 3, 4), Vector3{1, 1, 1}), 2, 3, 4);
  ExpectVec(Apply(*MatrixIdentity(&m), Vector3{7, 8, 9}), 7, 8, 9);
  // Left-handed quarter turns: x takes y to z, y takes z to x, z takes x to y.
  ExpectVec(Apply(*MatrixRotationX(&m, kPi / 2), Vector3{0, 1, 0}), 0, 0, 1);
  ExpectVec(Apply(*MatrixRotationY(&m, kPi / 2), Vector3{0, 0, 1}), 1, 0, 0);
  ExpectVec(Apply(*MatrixRotationZ(&m, kPi / 2), Vector3{1, 0, 0}), 0, 1, 0);
  // The axis is normalised: a long y axis is a plain y rotation.
  const Vector3 axis{0, 2, 0};
  Matrix ry;
  MatrixRotationAxis(&m, &axis, 0.7f);
  ExpectMatrix(m, *MatrixRotationY(&ry, 0.7f));
}

TEST(D3dxMath, MultiplyAppliesTheLeftMatrixFirstAndMayAlias) {
  Matrix t, r, m;
  MatrixTranslation(&t, 1, 0, 0);
  MatrixRotationZ(&r, kPi / 2);
  MatrixMultiply(&m, &t, &r);  // move, then turn
  ExpectVec(Apply(m, Vector3{0, 0, 0}), 0, 1, 0);
  MatrixMultiply(&t, &t, &r);  // out aliases a
  ExpectMatrix(t, m);
}

TEST(D3dxMath, YawPitchRollTurnsRollThenPitchThenYaw) {
  struct Case {
    float yaw, pitch, roll;
    Vector3 in, out;
  };
  const Case cases[] = {
      {kPi / 2, 0, 0, {0, 0, 1}, {1, 0, 0}},
      // Pitch first puts the nose down; yaw then leaves it there. Yaw first
      // would give (1, 0, 0).
      {kPi / 2, kPi / 2, 0, {0, 0, 1}, {0, -1, 0}},
      // Roll first takes x to y, which yaw keeps. Yaw first would give (0, 0, -1).
      {kPi / 2, 0, kPi / 2, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    Matrix m;
    MatrixRotationYawPitchRoll(&m, c.yaw, c.pitch, c.roll);
    ExpectVec(Apply(m, c.in), c.out.x, c.out.y, c.out.z);
  }
}

TEST(D3dxMath, QuaternionYawPitchRollIsTheSameRotationAsTheMatrix) {
  const float angles[][3] = {{0.3f, 0, 0}, {0, 0.4f, 0}, {0, 0, 0.5f}, {0.3f, -1.2f, 2.5f}, {-2.0f, 0.7f, -0.4f}};
  for (const auto& a : angles) {
    Quaternion q;
    QuaternionRotationYawPitchRoll(&q, a[0], a[1], a[2]);
    EXPECT_NEAR(QuaternionDot(&q, &q), 1.0f, kTol);
    Matrix fromQ, direct;
    MatrixRotationQuaternion(&fromQ, &q);
    MatrixRotationYawPitchRoll(&direct, a[0], a[1], a[2]);
    ExpectMatrix(fromQ, direct);
  }
}

TEST(D3dxMath, SlerpTakesTheShorterArc) {
  const float s = std::sin(kPi / 4), c = std::cos(kPi / 4);
  const Quaternion identity{0, 0, 0, 1};
  // A quarter turn about y, written with the opposite sign: the same rotation,
  // but its dot with the identity is negative.
  const Quaternion quarterNegated{0, -s, 0, -c};
  Quaternion q;
  QuaternionSlerp(&q, &identity, &quarterNegated, 0.5f);
  // An eighth turn about y, not the long way round.
  EXPECT_NEAR(q.x, 0, kTol);
  EXPECT_NEAR(q.y, std::sin(kPi / 8), kTol);
  EXPECT_NEAR(q.z, 0, kTol);
  EXPECT_NEAR(q.w, std::cos(kPi / 8), kTol);

  QuaternionSlerp(&q, &identity, &quarterNegated, 0.0f);
  EXPECT_NEAR(q.w, 1, kTol);
  QuaternionSlerp(&q, &identity, &quarterNegated, 1.0f);
  EXPECT_NEAR(q.y, s, kTol);  // the end point, on this side
  EXPECT_NEAR(q.w, c, kTol);

  // Nearly equal quaternions blend linearly instead of dividing by ~0.
  const Quaternion almost{0, 1e-5f, 0, 1};
  QuaternionSlerp(&q, &identity, &almost, 0.5f);
  EXPECT_FALSE(std::isnan(q.w));
  EXPECT_NEAR(q.y, 0.5e-5f, 1e-7f);
}

TEST(D3dxMath, NormalizeAndTransformCoord) {
  Vector3 v{3, 0, 4};
  Vec3Normalize(&v, &v);
  ExpectVec(v, 0.6f, 0, 0.8f);
  const Vector3 zero{0, 0, 0};
  Vec3Normalize(&v, &zero);
  ExpectVec(v, 0, 0, 0);
  // TransformCoord divides by w.
  Matrix m;
  MatrixIdentity(&m);
  m.m[3][3] = 2;
  ExpectVec(Apply(m, Vector3{2, 4, 6}), 1, 2, 3);
}
