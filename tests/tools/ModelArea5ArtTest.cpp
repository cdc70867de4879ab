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

namespace model_area5_art_test {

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

// Fog is worked out at a face's corners: a bore's wall of one face from
// end to end took the fog of its far ends, and the area 5 boss's shaft
// (scale 16, ends 144 away, its wall 38 from the camera) stood as one flat
// plane of the fog's colour. No triangle of either bore reaches along its
// axis farther than one period of it.
TEST(ModelArea5Art, NoFaceOfTheBoresRunsLongerThanAPeriod) {
  struct Bore {
    const char* file;
    bool upright;
    float period;
  };
  for (const Bore& bore : {Bore{"area05\\bg\\a05_pipe01.x", false, assetgen::kArea5TunnelPeriod},
                           Bore{"area05\\bg\\a05_pipe03.x", true, assetgen::kArea5ShaftPeriod}}) {
    SCOPED_TRACE(bore.file);
    plat::MeshData mesh;
    std::string why;
    const std::vector<uint8_t> bytes = assetgen::ModelBytes(bore.file);
    ASSERT_TRUE(mesh.LoadFromMemory(bytes.data(), bytes.size(), &why)) << why;
    const auto& v = mesh.Vertices();
    const auto& index = mesh.Indices();
    float longest = 0.0f;
    for (size_t i = 0; i + 2 < index.size(); i += 3) {
      float low = 1e9f, high = -1e9f;
      for (size_t k = i; k < i + 3; ++k) {
        const float along = bore.upright ? v[index[k]].y : v[index[k]].z;
        low = std::min(low, along);
        high = std::max(high, along);
      }
      longest = std::max(longest, high - low);
    }
    EXPECT_LE(longest, bore.period + 1e-4f);
  }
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

}  // namespace model_area5_art_test
