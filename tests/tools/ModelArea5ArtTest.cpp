// Area 5's bores repeat along their axes by the scroll master's wraps, so
// that the step the master takes back never shows: every vertex of the
// tunnel and the shaft, moved one wrap along the axis, lands on another
// (as far as the piece reaches).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/areas/area5/stage/BG005BgObjMst.h"
#include "platform/formats/MeshData.h"
#include "tools/assetgen/ModelArea5Art.h"
#include "tools/assetgen/ModelArt.h"

namespace {

using M = CBG005_BgObjMst;

// The tunnel and the shaft pieces are drawn at this scale.
constexpr float kPieceScale = 16.0f;

using Point = std::tuple<long, long, long>;

Point Key(float x, float y, float z) {
  const auto r = [](float v) { return std::lround(v * 1000.0f); };
  return {r(x), r(y), r(z)};
}

void ExpectRepeats(const char* file, bool upright, float wrap) {
  SCOPED_TRACE(file);
  plat::MeshData mesh;
  std::string why;
  const std::vector<uint8_t> bytes = assetgen::ModelBytes(file);
  ASSERT_TRUE(mesh.LoadFromMemory(bytes.data(), bytes.size(), &why)) << why;
  std::set<Point> points;
  float low = 0.0f, high = 0.0f;
  for (const auto& v : mesh.Vertices()) {
    points.insert(Key(v.x, v.y, v.z));
    const float along = upright ? v.y : v.z;
    low = std::min(low, along);
    high = std::max(high, along);
  }
  int checked = 0;
  for (const auto& v : mesh.Vertices()) {
    const float along = upright ? v.y : v.z;
    // Inside the piece, one wrap short of its far end.
    if (along <= low + 1e-3f || along + wrap >= high - 1e-3f) continue;
    ++checked;
    const Point moved = upright ? Key(v.x, v.y + wrap, v.z) : Key(v.x, v.y, v.z + wrap);
    EXPECT_EQ(points.count(moved), 1u) << v.x << " " << v.y << " " << v.z;
  }
  EXPECT_GT(checked, 100);
}

TEST(ModelArea5Art, TheBoresRepeatByTheMastersWraps) {
  EXPECT_EQ(M::kTunnelPeriod / kPieceScale, assetgen::kArea5TunnelPeriod);
  EXPECT_EQ(std::fmod(M::kShaftPeriod / kPieceScale, assetgen::kArea5ShaftPeriod), 0.0f);
  ExpectRepeats("area05\\bg\\a05_pipe01.x", false, M::kTunnelPeriod / kPieceScale);
  ExpectRepeats("area05\\bg\\a05_pipe03.x", true, M::kShaftPeriod / kPieceScale);
}

// The hall the area opens in is a lattice dome of eight ribs, which the
// opening camera looks up at from its floor: the ribs end in a crown below
// the top, so that no vertex lies near the top where eight ribs met in one
// point (seen from below, a star of spokes), and the crown closes the
// lattice there.
TEST(ModelArea5Art, TheHallsRibsEndInACrownNotInOnePoint) {
  plat::MeshData mesh;
  std::string why;
  const std::vector<uint8_t> bytes = assetgen::ModelBytes("area05\\bg\\a05_dome_01.x");
  ASSERT_TRUE(mesh.LoadFromMemory(bytes.data(), bytes.size(), &why)) << why;
  float top = 0.0f;
  for (const auto& v : mesh.Vertices()) top = std::max(top, v.y);
  int nearTop = 0, crown = 0;
  for (const auto& v : mesh.Vertices()) {
    const float across = std::sqrt(v.x * v.x + v.z * v.z);
    nearTop += across < 0.3f && top - v.y < 0.3f;
    crown += across > 0.8f && across < 1.2f && top - v.y < 0.3f;
  }
  EXPECT_EQ(nearTop, 0) << "vertices within 0.3 of the top's middle";
  EXPECT_GT(crown, 16) << "the crown round the top";
}

}  // namespace
