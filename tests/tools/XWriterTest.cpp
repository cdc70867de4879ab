/*
 * Builds meshes with XWriter, loads the written bytes back through MeshData and checks the result,
 * so writer and reader are tested as a pair. The tests share Read, which turns a filled writer
 * into a loaded mesh, and small vector helpers for working with vertex positions. One test runs a
 * table of shapes, one mixes materials and meshes, and one adds no material at all. Where
 * materials are used, they are added first, because the shapes refer to them by the returned
 * index.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/formats/MeshData.h"
#include "tools/assetgen/XWriter.h"

namespace xwriter_test {

using assetgen::XWriter;
using plat::MeshData;
using plat::XVector3;

namespace {

// A failed load is recorded without stopping the test, and the mesh is returned anyway; the
// callers' ASSERTs on counts stop the test before an element is indexed.
MeshData Read(const XWriter& writer) {
  const std::vector<uint8_t> bytes = writer.Bytes();
  MeshData mesh;
  std::string why;
  EXPECT_TRUE(mesh.LoadFromMemory(bytes.data(), bytes.size(), &why)) << why << "\n" << writer.Text();
  return mesh;
}

float Dot(const XVector3& a, const XVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
XVector3 Sub(const XVector3& a, const XVector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
XVector3 Pos(const plat::MeshVertex& v) { return {v.x, v.y, v.z}; }

}  // namespace

// Each shape read back: the expected size, every face and every vertex normal
// pointing away from the inside (so front faces are clockwise from outside),
// texture coordinates in range and the extents of the shape.
TEST(XWriter, ShapesRoundTripThroughTheReaderFacingOutward) {
  struct Case {
    const char* what;
    std::function<void(XWriter&, uint32_t)> add;
    XVector3 inside;
    uint32_t vertices, faces;
    XVector3 min, max;
  };
  const std::vector<Case> cases = {
      {"box",
       [](XWriter& w, uint32_t m) {
         // Corners are not shared between sides: 6 * 4 = 24 vertices, and two triangles a side
         // make 12 faces.
         w.AddBox({1, 2, 3}, {2, 4, 6}, m);
       },
       {1, 2, 3},
       24,
       12,
       {0, 0, 0},
       {2, 4, 6}},
      {"wedge",
       [](XWriter& w, uint32_t m) {
         // The middle of the wedge's bounds would lie on its slope and give a dot product of zero,
         // so the inside point is moved towards the corner at -1, -1 in y and z.
         w.AddWedge({0, 0, 0}, {2, 2, 2}, m);
       },
       {0, -0.33f, -0.33f},
       18,
       8,
       {-1, -1, -1},
       {1, 1, 1}},
      {"cylinder",
       [](XWriter& w, uint32_t m) {
         // The side has 9 columns for 8 segments, the seam being doubled for the texture; each
         // 8-cornered cap takes 8 - 2 = 6 triangles, 28 faces in all.
         w.AddCylinder({0, 1, 0}, 2, 2, 8, m);
       },
       {0, 1, 0},
       2 * 9 + 2 * 8,
       2 * 8 + 2 * 6,
       {-2, 0, -2},
       {2, 2, 2}},
      {"sphere",
       [](XWriter& w, uint32_t m) {
         w.AddSphere({0, 0, 5}, 1.5f, 8, 6, m);
       },
       {0, 0, 5},
       2 * 8 + 5 * 9,
       8 + 8 + 2 * 8 * 4,
       {-1.5f, -1.5f, 3.5f},
       {1.5f, 1.5f, 6.5f}},
  };
  for (const Case& c : cases) {
    XWriter writer;
    assetgen::XWriterMaterial white;
    white.textureFileName = "texture\\white.png";
    c.add(writer, writer.AddMaterial(white));
    const MeshData mesh = Read(writer);
    ASSERT_EQ(mesh.VertexCount(), c.vertices) << c.what;
    ASSERT_EQ(mesh.FaceCount(), c.faces) << c.what;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t f = 0; f < idx.size(); f += 3) {
      const XVector3 a = Pos(v[idx[f]]), b = Pos(v[idx[f + 1]]), d = Pos(v[idx[f + 2]]);
      const XVector3 e1 = Sub(b, a), e2 = Sub(d, a);
      // Left unnormalised, since only the sign counts; a triangle without area gives zero and
      // fails too.
      const XVector3 n = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
      const XVector3 centre = {(a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3, (a.z + b.z + d.z) / 3};
      EXPECT_GT(Dot(n, Sub(centre, c.inside)), 0.0f) << c.what << " face " << f / 3;
    }
    for (const plat::MeshVertex& x : v) {
      EXPECT_GT(Dot({x.nx, x.ny, x.nz}, Sub(Pos(x), c.inside)), 0.0f) << c.what;
      EXPECT_TRUE(x.u >= 0 && x.u <= 1 && x.v >= 0 && x.v <= 1) << c.what;
    }
    const XVector3& lo = mesh.Corners()[0];
    const XVector3& hi = mesh.Corners()[7];
    EXPECT_NEAR(lo.x, c.min.x, 1e-5f) << c.what;
    EXPECT_NEAR(lo.y, c.min.y, 1e-5f) << c.what;
    EXPECT_NEAR(lo.z, c.min.z, 1e-5f) << c.what;
    EXPECT_NEAR(hi.x, c.max.x, 1e-5f) << c.what;
    EXPECT_NEAR(hi.y, c.max.y, 1e-5f) << c.what;
    EXPECT_NEAR(hi.z, c.max.z, 1e-5f) << c.what;
    ASSERT_EQ(mesh.Materials().size(), 1u);
    ASSERT_EQ(mesh.AttributeTable().size(), 1u) << c.what;
    EXPECT_EQ(mesh.AttributeTable()[0].faceCount, c.faces) << c.what;
  }
}

TEST(XWriter, MaterialsFramesAndSeveralMeshesRoundTrip) {
  for (bool inlineMaterials : {false, true}) {
    XWriter writer;
    writer.SetInlineMaterials(inlineMaterials);
    assetgen::XWriterMaterial red, blue;
    red.diffuse = {1, 0, 0, 0.5f};
    red.power = 12;
    red.specular = {0.25f, 0.25f, 0.25f};
    blue.diffuse = {0, 0, 1, 1};
    blue.emissive = {0.1f, 0.2f, 0.3f};
    const uint32_t r = writer.AddMaterial(red), b = writer.AddMaterial(blue);
    // The boxes go in against the order of their materials, so a table that starts with red is
    // ordered by material and not by time of adding.
    writer.AddBox({0, 0, 0}, {1, 1, 1}, b);
    // The offset stands in the matrix's last row. Boxes added from here on belong to the new mesh,
    // while r stays valid.
    writer.AddBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, r);
    // Moved 10 along x, exactly representable so the extents compare exactly.
    writer.BeginMesh("Moved", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1});
    writer.AddBox({0, 0, 0}, {1, 1, 1}, r);

    const MeshData mesh = Read(writer);
    EXPECT_EQ(mesh.VertexCount(), 72u);
    // Each mesh brings its own copy of the two materials.
    ASSERT_EQ(mesh.Materials().size(), 4u);
    EXPECT_EQ(mesh.Materials()[0].diffuse.a, 0.5f);
    EXPECT_EQ(mesh.Materials()[0].power, 12.0f);
    EXPECT_EQ(mesh.Materials()[0].specular.g, 0.25f);
    // 0.2f has no exact binary form, so plain equality also requires that writing and reading lose
    // no digits.
    EXPECT_EQ(mesh.Materials()[1].emissive.g, 0.2f);
    EXPECT_EQ(mesh.Materials()[3].diffuse.b, 1.0f);
    const auto& table = mesh.AttributeTable();
    // Three entries for four materials: the second mesh's blue, index 3, has no faces.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].attribId, 0u);  // the small box
    EXPECT_EQ(table[0].faceCount, 12u);
    EXPECT_EQ(table[1].attribId, 1u);  // the big box
    EXPECT_EQ(table[2].attribId, 2u);  // the moved box, red of the second mesh
    // The two boxes of the first mesh take 2 * 24 = 48 vertices.
    EXPECT_EQ(table[2].vertexStart, 48u);
    EXPECT_EQ(mesh.Corners()[0].x, -0.5f);
    EXPECT_EQ(mesh.Corners()[7].x, 10.5f);
  }
}

TEST(XWriter, ShapesWithoutMaterialsGetTheDefault) {
  XWriter writer;
  // Three segments and two stacks leave only the triangles at the poles, 3 + 3 = 6.
  writer.AddSphere({0, 0, 0}, 1, 3, 2, 0);
  const MeshData mesh = Read(writer);
  EXPECT_EQ(mesh.FaceCount(), 6u);
  ASSERT_EQ(mesh.Materials().size(), 1u);
  EXPECT_EQ(mesh.Materials()[0].diffuse.r, plat::DefaultXMaterial().diffuse.r);
}

}  // namespace xwriter_test
