// Area 4 flies over area 3's sea and under its day sky, both drawn from
// meshes area 3 uses too: where the area lays them, the sea must lie below
// the play camera and the sky stand behind everything the haze leaves to
// be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/formats/MeshData.h"
#include "tools/assetgen/ModelArt.h"

namespace {

struct Span {
  float lowY = 1e9f, highY = -1e9f, reach = 0.0f;
};

Span SpanOf(const char* file) {
  plat::MeshData mesh;
  std::string why;
  const std::vector<uint8_t> bytes = assetgen::ModelBytes(file);
  EXPECT_TRUE(mesh.LoadFromMemory(bytes.data(), bytes.size(), &why)) << file << ": " << why;
  Span s;
  for (const auto& v : mesh.Vertices()) {
    s.lowY = std::min(s.lowY, v.y);
    s.highY = std::max(s.highY, v.y);
    s.reach = std::max(s.reach, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
  }
  return s;
}

// The sea is drawn at scale 20, laid 43 above the scenery's height, which
// stands at -4 to -20 while the area flies over it with its sea bases laid
// at that height; the play camera looks down from 18 above the field, and
// the replay camera keeps above -0.5 there. At the mesh's origin the sea
// stood at 23 to 39, above the camera, and the sky dome's pale lower half
// showed in its place as one flat plane. The cliff, laid 44 above the same
// height at the same scale (area 3 lays both 40 above its own), reaches
// down to the sea.
TEST(ModelArea4Art, TheSeaLiesAtTheSceneryHeightBelowTheCameraAndTheCliffReachesIt) {
  constexpr float kScale = 20.0f, kSeaLaid = 43.0f, kCliffLaid = 44.0f;
  constexpr float kHighestScenery = -4.0f, kReplayEyeFloor = -0.5f;
  const Span sea = SpanOf("area03\\bg\\a03bg_water.x");
  EXPECT_EQ(sea.lowY, sea.highY) << "a flat sea";
  EXPECT_LE(kHighestScenery + kSeaLaid + kScale * sea.highY, kReplayEyeFloor);
  EXPECT_GE(kHighestScenery + kSeaLaid + kScale * sea.highY, kHighestScenery - 1.0f) << "at the sea bases' height";
  const Span cliff = SpanOf("area03\\bg\\a03bg_cliff.x");
  EXPECT_LT(kCliffLaid + kScale * cliff.lowY, kSeaLaid + kScale * sea.highY) << "the cliff's face ends above the sea";
}

// The day sky (scale 36 in area 4, 48 in area 3) is drawn opaque: what lies
// beyond it is hidden. Area 4's city lies 120 below the field and fades into
// the haze by 240 from the camera; a dome of radius 144 cut it off as a
// disc with a sharp edge. At 48 it stays inside the far plane (512), seen
// from a camera within 60 of its centre.
TEST(ModelArea4Art, TheDaySkyStandsBehindTheHazedCity) {
  constexpr float kAreaFourScale = 36.0f, kAreaThreeScale = 48.0f;
  constexpr float kHazeEnd = 240.0f, kFarPlane = 512.0f, kCameraFromCentre = 60.0f;
  const Span dome = SpanOf("area03\\bg\\a03bg_domesky.x");
  EXPECT_GE(kAreaFourScale * dome.reach, kHazeEnd);
  EXPECT_LE(kAreaThreeScale * dome.reach + kCameraFromCentre, kFarPlane);
}

}  // namespace
