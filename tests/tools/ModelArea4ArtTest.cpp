// Area 4 flies over area 3's sea and under its day sky, both drawn from
// meshes area 3 uses too: where the area lays them, the sea must lie below
// the play camera and the sky stand behind everything the haze leaves to
// be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "platform/formats/MeshData.h"
#include "tests/tools/MeshMeasures.h"
#include "tools/assetgen/ModelArt.h"

namespace model_area4_art_test {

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

plat::MeshData LoadedMesh(const char* file) {
  plat::MeshData mesh;
  std::string why;
  const std::vector<uint8_t> bytes = assetgen::ModelBytes(file);
  EXPECT_TRUE(mesh.LoadFromMemory(bytes.data(), bytes.size(), &why)) << file << ": " << why;
  return mesh;
}

plat::MeshData SeaMesh() { return LoadedMesh("area03\\bg\\a03bg_water.x"); }

// Area 4 lays the sea twice, 360 apart at scale 20, and, as the scenery
// sinks toward the city, the city's first row at 720 beyond the first,
// its tiles 120 across: the city begins 660 beyond it, its ground at the
// sea's own height. Ending 380 short of that, the two seas stopped 20 to
// 100 ahead of the camera in a hard edge with flat haze beyond. They run
// on as one sea to where the city begins, no gap between them and none
// under the city's ground, and where they overlap their cells and waves
// lie on each other, so that whichever is drawn there shows the same.
TEST(ModelArea4Art, TheTwoSeasRunOnAsOneToWhereTheCityBegins) {
  constexpr float kScale = 20.0f, kApart = 360.0f, kCityBegins = 720.0f - 60.0f;
  const plat::MeshData mesh = SeaMesh();
  const auto& v = mesh.Vertices();
  ASSERT_FALSE(v.empty());
  float nearZ = 1e9f, farZ = -1e9f;
  for (const auto& p : v) {
    nearZ = std::min(nearZ, p.z);
    farZ = std::max(farZ, p.z);
  }
  EXPECT_FLOAT_EQ(kApart + kScale * farZ, kCityBegins) << "the second sea ends where the city begins";
  EXPECT_LE(kApart + kScale * nearZ, kScale * farZ) << "a gap between the two";
  const float shift = kApart / kScale;
  int overlapping = 0;
  for (const auto& p : v) {
    if (p.z + shift > farZ + 1e-4f) continue;
    ++overlapping;
    const bool matched = std::any_of(v.begin(), v.end(), [&](const plat::MeshVertex& q) {
      const float du = q.u - p.u, dv = q.v - p.v;
      return std::fabs(q.x - p.x) < 1e-4f && std::fabs(q.z - (p.z + shift)) < 1e-4f &&
             std::fabs(du - std::round(du)) < 1e-4f && std::fabs(dv - std::round(dv)) < 1e-4f;
    });
    EXPECT_TRUE(matched) << "the second sea's point at (" << p.x << ", " << p.z + shift
                         << ") is no point of the first's, or its waves lie otherwise";
    if (!matched) break;
  }
  EXPECT_GT(overlapping, 0);
}

// The haze over the sea (70 to 120) is worked out at each corner of a
// face and blended across it: faces as large as the haze is deep, or
// larger, fog wrongly between their corners, and the sea's end must lie
// past the haze's end wherever the cameras look. Area 3's and area 4's
// were seen to look, before the haze has hidden the sea, out to 196 to a
// side of the sea's origin and 138 behind it.
TEST(ModelArea4Art, TheSeaIsFinerThanTheHazeIsDeepAndReachesPastWhereItEnds) {
  constexpr float kScale = 20.0f, kHazeDepth = 120.0f - 70.0f;
  constexpr float kSideways = 196.0f, kBehind = 138.0f;
  const plat::MeshData mesh = SeaMesh();
  const auto& v = mesh.Vertices();
  ASSERT_FALSE(mesh.Indices().empty());
  EXPECT_LT(model_test::LongestEdge(mesh) * kScale, kHazeDepth);
  float left = 0.0f, right = 0.0f, nearZ = 0.0f;
  for (const auto& p : v) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    nearZ = std::min(nearZ, p.z);
  }
  EXPECT_GT(kScale * std::min(-left, right), kSideways);
  EXPECT_GT(-kScale * nearZ, kBehind);
}

// The boss's shaft under its cover (scale 15, laid at the scenery's height
// of -10 while the scroll stops over it), its opening 60 across. Walled
// only 60 deep and open at the bottom, it showed the day sky through the
// opening as one flat square with hard edges. Floored flat across, the
// floor rose with the scenery once the fight began (up to 2 a frame) and
// crossed the whole play field, hiding the ship. Every line of sight from
// where the camera watches the stop (40 above the cover, 15 short of its
// middle) meets the shaft inside the day sky's dome (scale 36); its bottom
// lies below where the cover's beams leave (60 down, 1 either side of the
// middle) and the boss waits (50 down, 6 along); and nothing lies across
// the shaft but steep faces turned up and along the way the boss's
// entrance camera looks (from behind the ship's left, along +x and +z), so
// that, rising, they pass that camera before what it watches and cross the
// field seen from behind, which draws nothing. The fog is worked out at the
// corners of a face: the faces below the deck are finer than the boss's
// black fog (0 to 80) is deep.
TEST(ModelArea4Art, TheShaftUnderItsCoverHidesTheSkyWithNothingFlatAcrossIt) {
  constexpr float kScale = 15.0f, kLaid = -10.0f, kSkyScale = 36.0f, kBlackFogDepth = 80.0f;
  constexpr float kBeamsLeave = 60.0f, kBeamsApart = 1.0f, kBossWaits = 50.0f, kBossAlong = 6.0f;
  constexpr float kBelowDeck = -0.15f;  // the deck is 0.1 thick
  const plat::XVector3 watcher{0.0f, 40.0f / kScale, -15.0f / kScale};
  const plat::XVector3 entranceLook{7.0f, 0.0f, 12.0f};
  plat::MeshData mesh;
  std::string why;
  const std::vector<uint8_t> bytes = assetgen::ModelBytes("area04\\bg\\a04bg_AreaB04Hole.x");
  ASSERT_TRUE(mesh.LoadFromMemory(bytes.data(), bytes.size(), &why)) << why;
  const float sky = kSkyScale * SpanOf("area03\\bg\\a03bg_domesky.x").reach;
  for (float x = -1.8f; x <= 1.81f; x += 0.45f)
    for (float z = -1.8f; z <= 1.81f; z += 0.45f) {
      SCOPED_TRACE(testing::Message() << "into the opening at (" << x * kScale << ", " << z * kScale << ")");
      const plat::XVector3 along{x - watcher.x, -watcher.y, z - watcher.z};
      const float t = model_test::NearestHit(mesh, watcher, along);
      ASSERT_GT(t, 0.0f) << "from the watching camera, nothing";
      const float hx = (watcher.x + t * along.x) * kScale, hy = kLaid + (watcher.y + t * along.y) * kScale,
                  hz = (watcher.z + t * along.z) * kScale;
      EXPECT_LT(std::sqrt(hx * hx + hy * hy + hz * hz), sky) << "the sky shows first";
    }
  for (const plat::XVector3& from :
       {plat::XVector3{-kBeamsApart, -kBeamsLeave, 0.0f}, plat::XVector3{kBeamsApart, -kBeamsLeave, 0.0f},
        plat::XVector3{0.0f, -kBossWaits, kBossAlong}}) {
    const plat::XVector3 at{from.x / kScale, kBelowDeck, from.z / kScale};
    const float down = model_test::NearestHit(mesh, at, {0.0f, -1.0f, 0.0f});
    EXPECT_GT((down - kBelowDeck) * kScale, -from.y) << "the bottom above (" << from.x << ", " << from.z << ")";
  }
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  const float lookLength = std::hypot(entranceLook.x, entranceLook.z);
  int across = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const plat::MeshVertex* corner[3] = {&v[idx[i]], &v[idx[i + 1]], &v[idx[i + 2]]};
    if (corner[0]->y > kBelowDeck && corner[1]->y > kBelowDeck && corner[2]->y > kBelowDeck) continue;
    for (int k = 0; k < 3; ++k) {
      const plat::MeshVertex &a = *corner[k], &b = *corner[(k + 1) % 3];
      EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z) * kScale, kBlackFogDepth)
          << "a face of the shaft " << -a.y * kScale << " below the deck";
    }
    // Which way a face looks: its corners' normals (the shaper gives a flat
    // face's corners its own).
    const float nx = corner[0]->nx + corner[1]->nx + corner[2]->nx;
    const float ny = corner[0]->ny + corner[1]->ny + corner[2]->ny;
    const float nz = corner[0]->nz + corner[1]->nz + corner[2]->nz;
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length == 0.0f) continue;
    if (std::fabs(ny) / length < 0.05f) continue;  // the walls and their bands
    ++across;
    SCOPED_TRACE(testing::Message() << "a face across the shaft " << -corner[0]->y * kScale << " below the deck");
    EXPECT_LT(ny / length, 0.4f) << "lies flatter than a steep slope";
    EXPECT_GT((nx * entranceLook.x + nz * entranceLook.z) / (length * lookLength), 0.85f)
        << "turns away from the entrance camera's look";
  }
  EXPECT_GT(across, 0) << "nothing closes the shaft";
}

// The boss's own shaft (scale 8 under its pivot at the play field's middle)
// scrolls up a quarter a frame and drops back 14 whenever its middle has
// risen 7 above the pivot, all through the fight, tilted and rolled as the
// pivot turns. Past the black fog (0 to 80 deep, worked out on the depth
// of each corner, seen up to 35 degrees off the view's axis) nothing of it
// shows, and the fight's cameras keep within 34 of the pivot. 16 long, its
// lower end climbed into view before every drop, the lower three quarters
// of the screen going black. Both ends stay out of sight at either end of
// the scroll, its texture lands on itself after a drop, so that the drop
// itself is not seen, and its rings are finer than the fog is deep.
TEST(ModelArea4Art, TheBossShaftsEndsStayOutOfSightAsItScrolls) {
  constexpr float kScale = 8.0f, kTop = 7.0f, kDrop = 14.0f;
  constexpr float kFogEnd = 80.0f, kOffAxis = 0.61f, kCameraReach = 34.0f;
  const float unseen = kCameraReach + kFogEnd / std::cos(kOffAxis);
  plat::MeshData mesh;
  std::string why;
  const std::vector<uint8_t> bytes = assetgen::ModelBytes("area04\\bg\\a04bg_VerticalShaft.x");
  ASSERT_TRUE(mesh.LoadFromMemory(bytes.data(), bytes.size(), &why)) << why;
  const Span span = SpanOf("area04\\bg\\a04bg_VerticalShaft.x");
  EXPECT_LE(kScale * (kTop + span.lowY), -unseen) << "its lower end, just before a drop";
  EXPECT_GE(kScale * (kTop - kDrop + span.highY), unseen) << "its upper end, just after one";
  const auto& v = mesh.Vertices();
  int matched = 0;
  for (const auto& p : v) {
    if (p.y + kDrop > span.highY + 1e-4f) continue;
    const bool same = std::any_of(v.begin(), v.end(), [&](const plat::MeshVertex& q) {
      const float du = q.u - p.u, dv = q.v - p.v;
      return std::fabs(q.x - p.x) < 1e-4f && std::fabs(q.z - p.z) < 1e-4f && std::fabs(q.y - (p.y + kDrop)) < 1e-4f &&
             std::fabs(du - std::round(du)) < 1e-4f && std::fabs(dv - std::round(dv)) < 1e-4f;
    });
    EXPECT_TRUE(same) << "its point at height " << p.y << " and the one a drop above look otherwise";
    if (!same) break;
    ++matched;
  }
  EXPECT_GT(matched, 0);
  EXPECT_LT(model_test::LongestEdge(mesh) * kScale, kFogEnd);
}

// The tunnel's exit (scale 15, its bore's axis 0.7 above the tiles' ground,
// the field 10 above that ground, the play camera 18 above the field)
// flares open at 2 along it onto the inner area's floor, which lies at the
// tiles' ground (its decks' tops, 0.1 thick, and down the middle its
// trench's floor 0.3 below them) with nothing under it. Seen from the bore
// as the exit came up after the mid-boss, the mouth below the floor showed
// the empty space under it, the haze's flat colour in a hard-edged band
// across the field. Every line of sight from the bore's camera into the
// mouth below the floor meets the exit there or before.
TEST(ModelArea4Art, TheTunnelExitShowsNothingUnderTheFloorThroughItsMouth) {
  constexpr float kScale = 15.0f, kFieldUp = 10.0f, kEyeUp = 18.0f;
  constexpr float kBoreAxis = 0.7f, kMouthAt = 2.0f, kMouthReach = 4.4f, kDeckUnder = -0.1f;
  constexpr float kTrenchHalf = 0.8f, kTrenchUnder = -0.4f;
  const plat::MeshData exit = LoadedMesh("area04\\bg\\a04bg_TnlExt.x");
  const float eyeY = (kFieldUp + kEyeUp) / kScale;
  for (float eyeZ : {-20.0f, -10.0f, -4.0f, -1.0f, 1.0f})
    for (float y = kDeckUnder - 0.05f; y > kBoreAxis - kMouthReach; y -= 0.4f)
      for (float x = -kMouthReach; x <= kMouthReach; x += 0.4f) {
        if (std::hypot(x, y - kBoreAxis) >= kMouthReach) continue;
        if (std::fabs(x) < kTrenchHalf + 0.01f && y > kTrenchUnder - 0.05f) continue;  // the trench
        const plat::XVector3 along{x, y - eyeY, kMouthAt - eyeZ};
        const float t = model_test::NearestHit(exit, {0.0f, eyeY, eyeZ}, along);
        EXPECT_TRUE(t > 0.0f && t <= 1.0f + 0.1f / along.z)
            << "from " << eyeZ << " along the bore, through the mouth at (" << x << ", " << y << ")";
      }
}

// What a line of sight meets: the material's colour, the face's turn and
// how far along the line; nothing when it meets none.
struct Seen {
  bool met = false;
  plat::XColorValue colour{0.0f, 0.0f, 0.0f, 0.0f};
  plat::XVector3 normal{0.0f, 0.0f, 0.0f};
  float t = 0.0f;
};

// Tiles laid one after another along z, each `apart` beyond the last.
Seen NearestOf(const std::vector<const plat::MeshData*>& tiles, float apart, const plat::XVector3& from,
               const plat::XVector3& along) {
  Seen seen;
  for (size_t k = 0; k < tiles.size(); ++k) {
    const plat::XVector3 at{from.x, from.y, from.z - apart * static_cast<float>(k)};
    const model_test::FaceHit hit = model_test::NearestFace(*tiles[k], at, along);
    if (hit.t < 0.0f || (seen.met && hit.t >= seen.t)) continue;
    seen.met = true;
    seen.t = hit.t;
    seen.colour = model_test::MaterialOf(*tiles[k], hit.face).diffuse;
    seen.normal = model_test::FaceNormal(*tiles[k], hit.face);
  }
  return seen;
}

// Whether two neighbouring lines of sight meet what reads as two sceneries
// on screen: one meets something and the other nothing, their colours
// differ by more than 0.05 in a channel, the faces turn by more than 30
// degrees (a ledge's top and its face), or one reaches a third farther
// (an edge with something behind it).
const char* Break(const Seen& a, const Seen& b) {
  if (a.met != b.met) return "something and nothing";
  if (!a.met) return nullptr;
  if (std::max({std::fabs(a.colour.r - b.colour.r), std::fabs(a.colour.g - b.colour.g),
                std::fabs(a.colour.b - b.colour.b)}) > 0.05f) {
    return "another colour";
  }
  const float cosTurn = a.normal.x * b.normal.x + a.normal.y * b.normal.y + a.normal.z * b.normal.z;
  if (std::fabs(cosTurn) < std::cos(30.0f * std::numbers::pi_v<float> / 180.0f)) return "a face turned";
  if (std::max(a.t, b.t) > 1.33f * std::min(a.t, b.t)) return "a step in depth";
  return nullptr;
}

std::string Described(const Seen& seen) {
  if (!seen.met) return "nothing";
  char text[96];
  std::snprintf(text, sizeof text, "colour (%.2f, %.2f, %.2f) facing (%.2f, %.2f, %.2f)", seen.colour.r,
                seen.colour.g, seen.colour.b, seen.normal.x, seen.normal.y, seen.normal.z);
  return text;
}

// Two neighbouring lines down the play camera's view that meet what reads
// as two sceneries in more than half the columns across it: the lines
// (the upper's number), how many columns and the first such change.
struct EdgeAcross {
  int row = 0, breaks = 0;
  std::string what;
};

// The play camera (18 above the field, which is 10 above the tiles'
// ground, `eyeBehind` behind the field's middle, looking at it, 45 degrees
// of view high and 4:3) over tiles laid one after another along z, the
// field's middle `field` along the first (all in the tiles' units, scale
// 15). Looking down the view line by line at columns across it, the pairs
// of neighbouring lines where what the lines meet changes (Break) in more
// than half the columns at once: a straight edge across the view, which
// sweeps down the field as the tiles scroll.
constexpr int kViewRows = 121, kViewColumns = 11;

std::vector<EdgeAcross> EdgesAcrossTheView(const std::vector<const plat::MeshData*>& tiles, float field,
                                           float eyeBehind) {
  constexpr float kScale = 15.0f, kFieldUp = 10.0f, kEyeUp = 18.0f, kTilesApart = 120.0f;
  constexpr float kHalfHigh = 0.4142136f, kAspect = 4.0f / 3.0f;  // tan of 22.5 degrees
  const plat::XVector3 look{0.0f, kFieldUp / kScale, field};
  const plat::XVector3 eye{0.0f, (kFieldUp + kEyeUp) / kScale, field - eyeBehind / kScale};
  const float fy = look.y - eye.y, fz = look.z - eye.z, fl = std::hypot(fy, fz);
  const plat::XVector3 forward{0.0f, fy / fl, fz / fl}, up{0.0f, fz / fl, -fy / fl}, right{1.0f, 0.0f, 0.0f};
  std::vector<EdgeAcross> edges;
  std::vector<Seen> previous(kViewColumns);
  for (int row = 0; row < kViewRows; ++row) {
    const float v = kHalfHigh * (1.0f - 2.0f * static_cast<float>(row) / (kViewRows - 1));
    std::vector<Seen> seen(kViewColumns);
    EdgeAcross edge{row - 1, 0, ""};
    for (int column = 0; column < kViewColumns; ++column) {
      const float u = kHalfHigh * kAspect * (2.0f * static_cast<float>(column) / (kViewColumns - 1) - 1.0f);
      const plat::XVector3 along{forward.x + v * up.x + u * right.x, forward.y + v * up.y + u * right.y,
                                 forward.z + v * up.z + u * right.z};
      seen[column] = NearestOf(tiles, kTilesApart / kScale, eye, along);
      if (row == 0) continue;
      const char* why = Break(previous[column], seen[column]);
      if (why == nullptr) continue;
      if (edge.breaks++ == 0) {
        edge.what = std::string(why) + ", " + Described(previous[column]) + " to " + Described(seen[column]);
      }
    }
    if (edge.breaks > kViewColumns / 2) edges.push_back(edge);
    previous = seen;
  }
  return edges;
}

// The tunnel's exit (scale 15) gives way to the inner area's floor tiles,
// laid 120 beyond it, while the play camera (8 behind the field's middle)
// passes over. Its deck ended at the mouth in a straight ledge over the
// bulkhead below, and at the tile's end met the inner area's decks and
// trench in another colour: each swept down the field as a straight edge
// across the whole view, lit new scenery above it and the darker old below.
// Looking down the view, line by line, at columns across it, nothing
// changes between two neighbouring lines (the colour met, the face's turn,
// the depth) in more than half the columns at once.
TEST(ModelArea4Art, TheTunnelExitGivesWayToTheInnerAreaWithNoEdgeAcrossTheView) {
  constexpr float kScale = 15.0f, kEyeBehind = 8.0f;
  const plat::MeshData exit = LoadedMesh("area04\\bg\\a04bg_TnlExt.x");
  const plat::MeshData inner = LoadedMesh("area04\\bg\\a04bg_AreaB01.x");
  for (float field = -1.0f; field <= 7.01f; field += 0.25f)
    for (const EdgeAcross& edge : EdgesAcrossTheView({&exit, &inner}, field, kEyeBehind)) {
      ADD_FAILURE() << "the field's middle " << field * kScale << " along the exit, lines " << edge.row << " and "
                    << edge.row + 1 << " of " << kViewRows << " down the view, " << edge.breaks << " of "
                    << kViewColumns << " columns: " << edge.what;
    }
}

// The inner area's deck plates (scale 15, side by side and one after
// another 120 apart) scroll under the play camera from the tunnel to the
// boss's shaft, the camera 2 behind the field's middle there (8 in the
// tunnel's framing), a quarter of a plate in view. A pipe laid across a
// plate's whole width joined its neighbours' into one bar across the
// field, and every 75 frames a dark band swept down the whole view in a
// sixth of a second. Nothing on the plates reaches across the view: as a
// plate passes, no two neighbouring lines down the view meet a change in
// more than half the columns.
TEST(ModelArea4Art, TheInnerAreasDeckPlatesPassWithNothingAcrossTheView) {
  constexpr float kScale = 15.0f, kPlate = 8.0f;
  const plat::MeshData deck = LoadedMesh("area04\\bg\\a04bg_AreaB03.x");
  for (float eyeBehind : {2.0f, 8.0f})
    for (float field = 0.0f; field < kPlate; field += 0.25f)
      for (const EdgeAcross& edge : EdgesAcrossTheView({&deck, &deck, &deck}, field, eyeBehind)) {
        ADD_FAILURE() << "the camera " << eyeBehind << " behind the field's middle, " << field * kScale
                      << " along a plate, lines " << edge.row << " and " << edge.row + 1 << " of " << kViewRows
                      << " down the view, " << edge.breaks << " of " << kViewColumns << " columns: " << edge.what;
      }
}

// The lid that closes the boss's shaft after the fight (scale 8) rises from
// 60 below the field at 2 a frame, slowing by 0.035 a frame to 0.3, turned a
// quarter and turning 0.002 a frame, and is gone above 30; its two doors
// start 2 either side of its middle and slide 0.02 a frame until they meet
// there. The play camera looks at the field's middle from 18 above it and
// 2 behind (the fight's framing), 8 or 18. A plain plate hid the whole
// field, the ship with it, for most of a second as it rose past the camera.
// Until the doors meet, nothing of the lid lies between the camera and the
// field, but the doors, and they leave the field's middle line clear in the
// fight's framing until they are within 0.2 of meeting; shut, they cover the
// field; at their start, they leave it whole.
TEST(ModelArea4Art, TheShaftLidShowsTheFieldThroughItsOpeningUntilItsDoorsMeet) {
  constexpr float kScale = 8.0f, kStartY = -60.0f, kLaunch = 2.0f, kSlowing = 0.035f, kSlowest = 0.3f;
  constexpr float kYaw = 1.570796f, kTurn = 0.002f, kDoorStart = 2.0f, kDoorSlide = 0.02f;
  constexpr float kFieldX = 9.5f, kFieldZ = 6.5f, kEyeHeight = 18.0f, kNearlyMet = 0.2f;
  constexpr float kFightEyeBehind = 2.0f, kEyesBehind[] = {kFightEyeBehind, 8.0f, 18.0f};
  const plat::MeshData lid = LoadedMesh("area04\\bg\\a04bg_hatchH.x");
  const plat::MeshData doors[2] = {LoadedMesh("area04\\bg\\a04bg_hatchA.x"), LoadedMesh("area04\\bg\\a04bg_hatchB.x")};
  // Straight down through the opening, at the doors' start and shut.
  const float field = std::hypot(kFieldX, kFieldZ) / kScale;
  for (float x = -field; x <= field; x += field / 6.0f)
    for (float z = -field; z <= field; z += field / 6.0f) {
      if (std::hypot(x, z) > field) continue;
      const auto down = [&](const plat::MeshData& door, float at) {
        return model_test::NearestHit(door, {x, 5.0f, z - at}, {0.0f, -1.0f, 0.0f}) > 0.0f;
      };
      EXPECT_TRUE(down(doors[0], 0.0f) || down(doors[1], 0.0f)) << "shut, open at (" << x << ", " << z << ")";
      EXPECT_FALSE(down(doors[0], kDoorStart) || down(doors[1], -kDoorStart))
          << "at their start, a door over (" << x << ", " << z << ")";
      EXPECT_LT(model_test::NearestHit(lid, {x, 5.0f, z}, {0.0f, -1.0f, 0.0f}), 0.0f)
          << "the lid over the field at (" << x << ", " << z << ")";
    }
  // Frame by frame, as the lid climbs from the field to the camera.
  float y = kStartY, speed = kLaunch, yaw = kYaw, door = kDoorStart;
  int looked = 0;
  for (int frame = 0; door > 0.0f || y < 0.0f; ++frame) {
    if (frame > 0) {
      speed = std::max(speed - kSlowing, kSlowest);
      yaw += kTurn;
      door = std::max(door - kDoorSlide, 0.0f);
    }
    y += speed;
    ASSERT_LT(y, kEyeHeight) << "the lid passes the camera before the doors meet";
    if (y <= 0.0f) continue;
    // Into the lid's frame: unscaled, unturned.
    const float c = std::cos(yaw), s = std::sin(yaw);
    const auto local = [&](float wx, float wy, float wz) {
      return plat::XVector3{(wx * c - wz * s) / kScale, (wy - y) / kScale, (wx * s + wz * c) / kScale};
    };
    for (float behind : kEyesBehind)
      for (float fx = -kFieldX; fx <= kFieldX + 0.01f; fx += kFieldX / 2.0f)
        for (float fz = -kFieldZ; fz <= kFieldZ + 0.01f; fz += kFieldZ / 2.0f) {
          SCOPED_TRACE(testing::Message() << "frame " << frame << ", the lid " << y << " up, the camera " << behind
                                          << " behind, the field at (" << fx << ", " << fz << ")");
          ++looked;
          const plat::XVector3 eye = local(0.0f, kEyeHeight, -behind);
          const plat::XVector3 at = local(fx, 0.0f, fz);
          const plat::XVector3 along{at.x - eye.x, at.y - eye.y, at.z - eye.z};
          const float ring = model_test::NearestHit(lid, eye, along);
          ASSERT_TRUE(ring < 0.0f || ring > 1.0f) << "the ring hides it";
          if (fx != 0.0f || behind != kFightEyeBehind || door < kNearlyMet) continue;
          for (int d = 0; d < 2; ++d) {
            const float side = d == 0 ? door : -door;
            const float hit = model_test::NearestHit(doors[d], {eye.x, eye.y, eye.z - side}, along);
            ASSERT_TRUE(hit < 0.0f || hit > 1.0f) << "a door hides the field's middle " << door << " from meeting";
          }
        }
  }
  EXPECT_GT(looked, 0);
}

// The lid climbs on past the play camera (scale 8, rising 0.3 a frame by
// then, its doors shut): for the last frames before it passes, its doors'
// top fills the whole view from under a unit away, and a texel of its
// glowing leading edge, magnified to the whole view, showed as one flat
// green for 3 or 4 frames. Every line of sight across the view (45 degrees
// high, 4:3) that meets the lid or its doors within 2 of the camera, from
// any of its framings (8 or 18 behind, or the fight's 2), as the lid rises
// frame by frame, meets a dark face: no light of its own, no shine, and a
// colour of 0.1 or less, so that the camera meets it dark and goes on into
// the dark of the shaft beyond.
TEST(ModelArea4Art, TheShaftLidMeetsTheCameraDark) {
  constexpr float kScale = 8.0f, kStartY = -60.0f, kLaunch = 2.0f, kSlowing = 0.035f, kSlowest = 0.3f;
  constexpr float kYaw = 1.570796f, kTurn = 0.002f, kDoorStart = 2.0f, kDoorSlide = 0.02f;
  constexpr float kEyeHeight = 18.0f, kNear = 2.0f, kDark = 0.1f;
  constexpr float kHalfHigh = 0.4142136f, kAspect = 4.0f / 3.0f;  // tan of 22.5 degrees
  constexpr float kEyesBehind[] = {2.0f, 8.0f, 18.0f};
  constexpr int kLines = 9;
  const plat::MeshData lid = LoadedMesh("area04\\bg\\a04bg_hatchH.x");
  const plat::MeshData doorA = LoadedMesh("area04\\bg\\a04bg_hatchA.x");
  const plat::MeshData doorB = LoadedMesh("area04\\bg\\a04bg_hatchB.x");
  float y = kStartY, speed = kLaunch, yaw = kYaw, door = kDoorStart;
  int met = 0;
  for (int frame = 0; y < kEyeHeight + 1.0f; ++frame) {
    if (frame > 0) {
      speed = std::max(speed - kSlowing, kSlowest);
      yaw += kTurn;
      door = std::max(door - kDoorSlide, 0.0f);
    }
    y += speed;
    const float c = std::cos(yaw), s = std::sin(yaw);
    // Into the lid's frame: unscaled, unturned; directions keep their length.
    const auto local = [&](float wx, float wy, float wz) {
      return plat::XVector3{(wx * c - wz * s) / kScale, (wy - y) / kScale, (wx * s + wz * c) / kScale};
    };
    const auto turned = [&](float wx, float wy, float wz) {
      return plat::XVector3{wx * c - wz * s, wy, wx * s + wz * c};
    };
    for (float behind : kEyesBehind) {
      const float fl = std::hypot(kEyeHeight, behind);
      const plat::XVector3 forward{0.0f, -kEyeHeight / fl, behind / fl}, up{0.0f, behind / fl, kEyeHeight / fl};
      const plat::XVector3 eye = local(0.0f, kEyeHeight, -behind);
      int lit = 0;
      std::string first;
      for (int row = 0; row < kLines; ++row)
        for (int column = 0; column < kLines; ++column) {
          const float v = kHalfHigh * (2.0f * static_cast<float>(row) / (kLines - 1) - 1.0f);
          const float u = kHalfHigh * kAspect * (2.0f * static_cast<float>(column) / (kLines - 1) - 1.0f);
          const plat::XVector3 along = turned(u + forward.x + v * up.x, forward.y + v * up.y, forward.z + v * up.z);
          const float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
          // The nearest of the lid and its doors.
          const plat::MeshData* nearest = nullptr;
          model_test::FaceHit hit;
          const struct {
            const plat::MeshData* mesh;
            float offset;
          } parts[] = {{&lid, 0.0f}, {&doorA, door}, {&doorB, -door}};
          for (const auto& part : parts) {
            const model_test::FaceHit h =
                model_test::NearestFace(*part.mesh, {eye.x, eye.y, eye.z - part.offset}, along);
            if (h.t > 0.0f && (nearest == nullptr || h.t < hit.t)) {
              nearest = part.mesh;
              hit = h;
            }
          }
          const float away = hit.t * length * kScale;  // in world units
          if (nearest == nullptr || away > kNear) continue;
          ++met;
          const plat::MeshMaterial& m = model_test::MaterialOf(*nearest, hit.face);
          if (std::max({m.diffuse.r, m.diffuse.g, m.diffuse.b}) <= kDark &&
              std::max({m.emissive.r, m.emissive.g, m.emissive.b}) == 0.0f &&
              std::max({m.specular.r, m.specular.g, m.specular.b}) == 0.0f) {
            continue;
          }
          if (lit++ > 0) continue;
          char text[200];
          std::snprintf(text, sizeof text,
                        "the %s %.2f away: colour (%.2f, %.2f, %.2f), its own light (%.2f, %.2f, %.2f), shine %.2f",
                        nearest == &lid ? "ring" : "doors", away, m.diffuse.r, m.diffuse.g, m.diffuse.b, m.emissive.r,
                        m.emissive.g, m.emissive.b, m.specular.r);
          first = text;
        }
      EXPECT_EQ(lit, 0) << "frame " << frame << ", the lid " << y << " up, the camera " << behind << " behind: "
                        << lit << " of " << kLines * kLines << " lines of sight meet a lit face, the first " << first;
    }
  }
  EXPECT_GT(met, 0) << "the camera never meets the lid";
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

}  // namespace model_area4_art_test
