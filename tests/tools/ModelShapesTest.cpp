/*
 * Checks which way the triangles of generated shapes face once they have been written out and
 * loaded back. A Shaper puts geometry into an XWriter, and CountFacing loads the writer's bytes as
 * a mesh and sorts the triangles by whether they look away from a reference point or towards it.
 * Solids must give none towards a point inside them, domes and tunnels none away from it, and
 * two-sided flats equal numbers of both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/formats/MeshData.h"
#include "tools/assetgen/ModelShapes.h"

namespace model_shapes_test {

using assetgen::Shaper;
using assetgen::XWriter;
using plat::XVector3;

namespace {

// Counts the triangles whose front (clockwise, left-handed) side looks away
// from `centre`, and those that look towards it.
void CountFacing(const XWriter& w, const XVector3& centre, int& away, int& toward) {
  // Going through the bytes and the mesh loader tests the winding that a reader of the mesh gets.
  // On a failed load ASSERT_TRUE leaves just this helper, with the caller's counts untouched.
  const std::vector<uint8_t> bytes = w.Bytes();
  plat::MeshData mesh;
  std::string why;
  ASSERT_TRUE(mesh.LoadFromMemory(bytes.data(), bytes.size(), &why)) << why;
  away = toward = 0;
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const auto& a = v[idx[i]];
    const auto& b = v[idx[i + 1]];
    const auto& c = v[idx[i + 2]];
    const XVector3 u{b.x - a.x, b.y - a.y, b.z - a.z}, t{c.x - a.x, c.y - a.y, c.z - a.z};
    const XVector3 n{u.y * t.z - u.z * t.y, u.z * t.x - u.x * t.z, u.x * t.y - u.y * t.x};
    const XVector3 m{(a.x + b.x + c.x) / 3 - centre.x, (a.y + b.y + c.y) / 3 - centre.y,
                     (a.z + b.z + c.z) / 3 - centre.z};
    // n is the face normal and m runs from the centre to the triangle's centroid, so the sign of d
    // decides. A d of exactly 0, from a triangle without area or one whose plane holds the centre,
    // adds to neither count.
    const float d = n.x * m.x + n.y * m.y + n.z * m.z;
    if (d > 0) ++away;
    if (d < 0) ++toward;
  }
}

}  // namespace

// Every solid faces outward, and sky shapes inward, also when the placement
// mirrors an axis (which reverses the winding of everything placed).
TEST(ModelShapes, SolidsFaceOutwardEvenWhenMirrored) {
  struct Case {
    const char* what;
    std::function<void(Shaper&)> add;
    XVector3 centre;  // of the shape before placement
    bool inward;
  };
  // Each centre has to lie strictly inside its shape. The cone uses z = 0.5 because, seen from its
  // base plane at z = 0, triangles in that plane would give d = 0.
  const std::vector<Case> cases = {
      {"box",
       [](Shaper& s) {
         s.Box({1, 0, 0}, {0.5f, 0.3f, 0.2f});
       },
       {1, 0, 0},
       false},
      {"taper", [](Shaper& s) { s.Taper(0, 0, -1, 1, 0.4f, 0.3f, 0.1f, 0.1f, 0.2f); }, {0, 0.05f, 0}, false},
      {"wing to -x", [](Shaper& s) { s.Wing(0, 0, -0.3f, 0.3f, -1, -0.5f, -0.2f, 0.1f); }, {-0.5f, 0, -0.1f}, false},
      {"cone",
       [](Shaper& s) {
         s.Frustum({0, 0, 0}, {0, 0, 2}, 0.5f, 0, 8, true);
       },
       {0, 0, 0.5f},
       false},
      {"cylinder",
       [](Shaper& s) {
         s.Frustum({0, -1, 0}, {0, 1, 0}, 0.5f, 0.5f, 12, true);
       },
       {0, 0, 0},
       false},
      {"ellipsoid",
       [](Shaper& s) {
         s.Ellipsoid({0, 0, 0}, {1, 0.5f, 0.7f}, 10, 5);
       },
       {0, 0, 0},
       false},
      {"rock",
       [](Shaper& s) {
         s.Ellipsoid({0, 0, 0}, {1, 1, 1}, 7, 5, false, 0.2f, 7);
       },
       {0, 0, 0},
       false},
      {"dome",
       [](Shaper& s) {
         s.Ellipsoid({0, 0, 0}, {4, 4, 4}, 16, 8, true);
       },
       {0, 0, 0},
       true},
  };
  for (const Case& c : cases) {
    for (float mirror : {1.0f, -1.0f}) {
      SCOPED_TRACE(std::string(c.what) + (mirror < 0 ? " mirrored" : ""));
      XWriter w;
      Shaper s(w, w.AddMaterial({}));
      s.SetPlacement({mirror * 2.0f, 1.0f, 1.0f}, {0.5f, 0, 0});
      c.add(s);
      int away = 0, toward = 0;
      // The centre takes the same scale and offset as the shape: the box's x of 1 becomes 2.5
      // plain and -1.5 mirrored.
      CountFacing(w, {mirror * 2.0f * c.centre.x + 0.5f, c.centre.y, c.centre.z}, away, toward);
      // The check for more than zero in each branch keeps an empty mesh from passing.
      if (c.inward) {
        EXPECT_EQ(away, 0);
        EXPECT_GT(toward, 0);
      } else {
        EXPECT_EQ(toward, 0);
        EXPECT_GT(away, 0);
      }
    }
  }
}

// Tunnels face their axis; two-sided flats show a face to each side.
TEST(ModelShapes, TunnelsFaceTheirAxisAndFlatsBothWays) {
  XWriter w;
  Shaper s(w, w.AddMaterial({}));
  s.Frustum({0, 0, -8}, {0, 0, 8}, 4, 4, 16, false, true);
  int away = 0, toward = 0;
  CountFacing(w, {0, 0, 0}, away, toward);
  EXPECT_EQ(away, 0);
  // Sixteen sides of two triangles each make 32, so the exact count also rules out end caps.
  EXPECT_EQ(toward, 32);

  XWriter flat;
  Shaper f(flat, flat.AddMaterial({}));
  f.Quad({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, true);
  f.Annulus({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f, 1.0f, 8, true);
  // Seen from below, since a point in the flats' own plane, y = 0, would give d = 0.
  CountFacing(flat, {0, -1, 0}, away, toward);
  EXPECT_EQ(away, toward);
  // On each side the quad has 2 triangles and the eight annulus segments have 16, so 18 look each
  // way.
  EXPECT_EQ(away, 2 + 16);
}

}  // namespace model_shapes_test
