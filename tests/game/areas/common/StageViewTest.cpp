// The stage view: the world matrix a stage controller builds from its two
// poses and their weight, against a reference worked out in double
// precision; the eased blends of area 1's script, a blend's least rate and
// the pendulum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/areas/area1/stage/BGArea001.h"
#include "game/areas/contract/StageView.h"

namespace stage_view_test {

namespace {

// Quaternions in double: (x, y, z, w), Hamilton products, the rotation a
// point takes as a column vector (a row vector takes the transpose).
struct Q {
  double x, y, z, w;
};

Q Mul(const Q& a, const Q& b) {
  return {a.w * b.x + b.w * a.x + a.y * b.z - a.z * b.y, a.w * b.y + b.w * a.y + a.z * b.x - a.x * b.z,
          a.w * b.z + b.w * a.z + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Roll about z first, then pitch about x, then yaw about y; half-turns
// times the scripts' pi.
Q Pose(double yaw, double pitch, double roll) {
  const double pi = 3.141592;
  const auto about = [pi](double halfTurns, int axis) {
    const double s = std::sin(halfTurns * pi / 2), c = std::cos(halfTurns * pi / 2);
    return Q{axis == 0 ? s : 0.0, axis == 1 ? s : 0.0, axis == 2 ? s : 0.0, c};
  };
  return Mul(Mul(about(yaw, 1), about(pitch, 0)), about(roll, 2));
}

// Along the shorter arc; a weight outside 0 to 1 carries on along it.
Q Slerp(const Q& a, Q b, double t) {
  double dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  if (dot > 1.0 - 1e-12) return a;
  const double theta = std::acos(dot), s = std::sin(theta);
  const double wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
}

// The matrix a row vector is multiplied by: the transpose of the column
// rotation.
void RowMatrix(const Q& q, double m[3][3]) {
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  const double column[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
                               {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
                               {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m[r][c] = column[c][r];
}

// The same pose by plain rotation matrices in row-vector order:
// Rz(roll) Rx(pitch) Ry(yaw), which anchors the quaternion's conventions.
void ElementaryRows(double yaw, double pitch, double roll, double m[3][3]) {
  const double pi = 3.141592, a = yaw * pi, b = pitch * pi, c = roll * pi;
  const double rz[3][3] = {{std::cos(c), std::sin(c), 0}, {-std::sin(c), std::cos(c), 0}, {0, 0, 1}};
  const double rx[3][3] = {{1, 0, 0}, {0, std::cos(b), std::sin(b)}, {0, -std::sin(b), std::cos(b)}};
  const double ry[3][3] = {{std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, {std::sin(a), 0, std::cos(a)}};
  double zx[3][3] = {};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 3; ++i) zx[r][k] += rz[r][i] * rx[i][k];
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) {
      m[r][k] = 0;
      for (int i = 0; i < 3; ++i) m[r][k] += zx[r][i] * ry[i][k];
    }
}

struct ViewCase {
  const char* name;
  StageViewBlend view;
};

TEST(StageView, MatchesTheDoublePrecisionBlendOfThePoses) {
  // The script's poses, at its weights and a little past both ends.
  const ViewCase cases[] = {
      {"identity", {0, 0, 0, 0, 0, 0, 0.0f}},
      {"2.1 start", {0, 0, 0, -0.3f, 0, -0.3f, 0.0f}},
      {"2.1 quarter", {0, 0, 0, -0.3f, 0, -0.3f, 0.25f}},
      {"2.1 half", {0, 0, 0, -0.3f, 0, -0.3f, 0.5f}},
      {"2.2 nearly back", {0.2f, 0, 0.4f, -0.3f, 0, -0.3f, 0.001f}},
      {"2.4 on its way", {0.2f, 0, 0.4f, 0, 0.02f, 0, 0.7f}},
      {"3.11 tilt", {0, 0.02f, 0, 0, 0, 0, 0.0f}},
      {"3.15 the long swing", {-0.4f, 0, 0, 0.4f, 0, 0, 0.5f}},
      {"3.18 bank", {0, 0, -0.24f, 0, 0, 0, 0.3f}},
      {"pitch, yaw and roll", {0.3f, -0.2f, 0.15f, -0.1f, 0.25f, -0.4f, 0.6f}},
      {"the spin past a turn", {1.9f, 0.1f, 0, 0.1f, 0.1f, 0, 0.5f}},
      {"the other hemisphere", {0.9f, 0, 0, -0.9f, 0, 0, 0.5f}},
      {"just below 0", {0, 0, 0, -0.3f, 0, -0.3f, -0.001f}},
      {"just above 1", {0.2f, 0, 0.4f, 0, 0.02f, 0, 1.001f}},
  };
  const plat::Vector3 at{1.5f, -2.0f, 3.0f};
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StageViewBlend& v = c.view;
    const Q a = Pose(v.yawA, v.pitchA, v.rollA), b = Pose(v.yawB, v.pitchB, v.rollB);
    double want[3][3];
    RowMatrix(Slerp(a, b, v.weight), want);
    const plat::Matrix got = StageViewMatrix(v, at);
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got.m[r][k], want[r][k], 1e-5) << r << ", " << k;
      EXPECT_EQ(got.m[r][3], 0.0f);
    }
    EXPECT_EQ(got.m[3][0], at.x);
    EXPECT_EQ(got.m[3][1], at.y);
    EXPECT_EQ(got.m[3][2], at.z);
    EXPECT_EQ(got.m[3][3], 1.0f);
    EXPECT_NEAR(StageViewYaw(v), 3.141592 * ((1 - v.weight) * v.yawA + v.weight * v.yawB), 1e-6);
  }
  // The reference turns as the plain matrices do.
  double fromQ[3][3], plain[3][3];
  RowMatrix(Pose(0.3, -0.2, 0.15), fromQ);
  ElementaryRows(0.3, -0.2, 0.15, plain);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(fromQ[r][k], plain[r][k], 1e-12);
}

TEST(StageView, EasedBlendsEndExactlyOnTheirPose) {
  using namespace area1;
  struct Case {
    const char* name;
    EasedBlend blend;
    int frames;  // to the frame it ends in, from rest at its start
  };
  const Case cases[] = {
      {"2.1", kBlend2_1, 255},   {"2.2", kBlend2_2, 255},   {"2.4", kBlend2_4, 391},   {"3.13", kBlend3_13, 374},
      {"3.15", kBlend3_15, 374}, {"3.17", kBlend3_17, 397}, {"3.18", kBlend3_18, 114}, {"3.20", kBlend3_20, 182},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float weight = c.blend.towardsB ? 0.0f : 1.0f, rate = 0.0f;
    int frames = 0;
    bool ended = false;
    while (!ended && frames < 2000) {
      ended = StepEasedBlend(c.blend, weight, rate);
      ++frames;
      if (!ended) {
        ASSERT_GT(weight, -0.01f);
        ASSERT_LT(weight, 1.01f);
      }
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(weight, c.blend.towardsB ? 1.0f : 0.0f);
    EXPECT_EQ(rate, 0.0f);
  }
}

// A least rate keeps a blend moving: from rest it starts at once, and
// braking never takes the rate below it, either way.
TEST(StageView, ALeastRateKeepsABlendMovingBothWays) {
  const EasedBlend up{true, 0.0001f, 0.5f, true, 1.0f, 0.002f};
  const EasedBlend down{false, 0.0001f, 0.5f, false, 0.0f, 0.002f};
  for (const EasedBlend& blend : {up, down}) {
    SCOPED_TRACE(blend.towardsB ? "up" : "down");
    const float sign = blend.towardsB ? 1.0f : -1.0f;
    float weight = blend.towardsB ? 0.0f : 1.0f, rate = 0.0f;
    StepEasedBlend(blend, weight, rate);
    EXPECT_EQ(rate, sign * 0.002f);
    // Past the middle and braking hard.
    weight = blend.towardsB ? 0.9f : 0.1f;
    rate = sign * 0.0021f;
    StepEasedBlend(blend, weight, rate);
    EXPECT_EQ(rate, sign * 0.002f);
  }
}

TEST(StageView, ThePendulumSwingsFromPoseToPoseAndBack) {
  float weight = 0.0f, rate = 0.0f;
  float highest = 0.0f;
  int firstTurn = 0;
  for (int frame = 1; frame <= 400; ++frame) {
    StepPendulum(0.0002f, weight, rate);
    highest = std::max(highest, weight);
    if (firstTurn == 0 && rate < 0.0f) firstTurn = frame;
  }
  // Up to the middle at a growing rate, braking on to rest near pose B.
  EXPECT_EQ(firstTurn, 142);
  EXPECT_NEAR(highest, 1.0f, 0.02f);
  // Exactly the middle brakes.
  weight = 0.5f;
  rate = 0.0f;
  StepPendulum(0.0002f, weight, rate);
  EXPECT_EQ(rate, -0.0002f);
}

}  // namespace

}  // namespace stage_view_test
