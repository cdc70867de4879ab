// Area 4 flies under area 3's day sky, drawn from a mesh area 3 uses too:
// where the area lays it, the sky must stand behind everything the haze
// leaves to be seen.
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
