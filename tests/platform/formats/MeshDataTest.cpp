#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/formats/MeshData.h"

using plat::MeshData;
using plat::MeshVertex;
using plat::XFileMesh;

namespace {

bool Load(MeshData& mesh, const std::string& body) {
  const std::string text = "xof 0302txt 0032\n" + body;
  return mesh.LoadFromMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string Material(float r) {
  return "Material { " + std::to_string(r) + ";0.5;0.25;1.0;; 4.0; 0.1;0.1;0.1;; 0.0;0.0;0.2;; }\n";
}

}  // namespace

TEST(MeshData, FaceNormalsPointTowardTheViewerOfAClockwiseFace) {
  // Seen from z = -10 looking along +z (x right, y up), top -> right -> left is
  // clockwise, so this face faces the viewer: normal (0, 0, -1). The file's
  // own normals say otherwise and are ignored.
  MeshData mesh;
  ASSERT_TRUE(Load(mesh,
                   "Mesh F { 3; 0;1;0;, 1;0;0;, -1;0;0;; 1; 3;0,1,2;;\n"
                   " MeshNormals { 1; 0;0;1;; 1; 3;0,0,0;; }\n}\n"));
  for (const MeshVertex& v : mesh.Vertices()) {
    EXPECT_FLOAT_EQ(v.nx, 0.0f);
    EXPECT_FLOAT_EQ(v.ny, 0.0f);
    EXPECT_FLOAT_EQ(v.nz, -1.0f);
  }
}

TEST(MeshData, SharedVerticesAverageTheirFacesAndUnusedOnesGetNone) {
  // Two faces folded along the edge 0-1 at a right angle: one faces -z, one
  // faces +y. The edge's vertices get the normalised sum, the others their
  // own face's normal; vertex 4 belongs to no face.
  std::vector<MeshVertex> v = {{0, 0, 0, 9, 9, 9, 0, 0},
                               {1, 0, 0, 9, 9, 9, 0, 0},
                               {0, -1, 0, 9, 9, 9, 0, 0},
                               {0, 0, 1, 9, 9, 9, 0, 0},
                               {5, 5, 5, 9, 9, 9, 0, 0}};
  plat::ComputeMeshNormals(v, {0, 1, 2, 0, 3, 1});
  const float h = 1.0f / std::sqrt(2.0f);
  EXPECT_FLOAT_EQ(v[2].nz, -1.0f);
  EXPECT_FLOAT_EQ(v[3].ny, 1.0f);
  for (int i : {0, 1}) {
    EXPECT_NEAR(v[i].nx, 0.0f, 1e-6f);
    EXPECT_NEAR(v[i].ny, h, 1e-6f);
    EXPECT_NEAR(v[i].nz, -h, 1e-6f);
  }
  EXPECT_EQ(v[4].nx, 0.0f);
  EXPECT_EQ(v[4].ny, 0.0f);
  EXPECT_EQ(v[4].nz, 0.0f);
}

TEST(MeshData, CornersRunThroughTheBoxWithZFastestAndXSlowest) {
  MeshData mesh;
  ASSERT_TRUE(Load(mesh, "Mesh B { 4; -1;4;0.5;, 2;0;-5;, 0;-3;6;, 0.5;1;0;; 2; 3;0,1,2;, 3;0,2,3;; }\n"));
  const float expected[8][3] = {{-1, -3, -5}, {-1, -3, 6}, {-1, 4, -5}, {-1, 4, 6},
                                {2, -3, -5},  {2, -3, 6},  {2, 4, -5},  {2, 4, 6}};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(mesh.Corners()[i].x, expected[i][0]) << i;
    EXPECT_EQ(mesh.Corners()[i].y, expected[i][1]) << i;
    EXPECT_EQ(mesh.Corners()[i].z, expected[i][2]) << i;
  }
}

TEST(MeshData, FacesAreSortedByMaterialStablyWithOneRangePerMaterial) {
  // Five triangles with materials 2, 0, 2, 1, 0; material 3 has no faces.
  MeshData mesh;
  ASSERT_TRUE(Load(mesh,
                   "Mesh S { 8; 0;0;0;, 1;0;0;, 0;1;0;, 1;1;0;, 2;0;0;, 2;1;0;, 3;0;0;, 3;1;0;;\n"
                   " 5; 3;0,2,1;, 3;1,2,3;, 3;4,3,5;, 3;6,4,5;, 3;6,5,7;;\n"
                   " MeshMaterialList { 4; 5; 2,0,2,1,0;; " +
                       Material(0.1f) + Material(0.2f) + Material(0.3f) + Material(0.4f) + " }\n}\n"));
  EXPECT_EQ(mesh.FaceCount(), 5u);
  EXPECT_EQ(mesh.FaceAttributes(), (std::vector<uint32_t>{0, 0, 1, 2, 2}));
  // Equal materials keep their file order: faces 1, 4, 3, 0, 2.
  EXPECT_EQ(mesh.Indices(), (std::vector<uint16_t>{1, 2, 3, 6, 5, 7, 6, 4, 5, 0, 2, 1, 4, 3, 5}));
  const auto& table = mesh.AttributeTable();
  ASSERT_EQ(table.size(), 3u);
  const uint32_t expected[3][5] = {{0, 0, 2, 1, 7}, {1, 2, 1, 4, 3}, {2, 3, 2, 0, 6}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(table[i].attribId, expected[i][0]) << i;
    EXPECT_EQ(table[i].faceStart, expected[i][1]) << i;
    EXPECT_EQ(table[i].faceCount, expected[i][2]) << i;
    EXPECT_EQ(table[i].vertexStart, expected[i][3]) << i;
    EXPECT_EQ(table[i].vertexCount, expected[i][4]) << i;
  }
  EXPECT_EQ(mesh.FindSubset(1), &table[1]);
  EXPECT_EQ(mesh.FindSubset(3), nullptr);

  ASSERT_EQ(mesh.Materials().size(), 4u);
  const plat::MeshMaterial& m = mesh.Materials()[2];
  EXPECT_FLOAT_EQ(m.diffuse.r, 0.3f);
  EXPECT_FLOAT_EQ(m.ambient.r, 0.3f);  // the game lights with ambient = diffuse
  EXPECT_FLOAT_EQ(m.ambient.g, 0.5f);
  EXPECT_FLOAT_EQ(m.ambient.a, 1.0f);
  EXPECT_FLOAT_EQ(m.power, 4.0f);
  EXPECT_FLOAT_EQ(m.emissive.b, 0.2f);
}

TEST(MeshData, VerticesCarryPositionsAndTextureCoordinates) {
  MeshData mesh;
  ASSERT_TRUE(Load(mesh,
                   "Mesh T { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n"
                   " MeshTextureCoords { 3; 0;1;, 1;1;, 0;0;; }\n}\n"));
  ASSERT_EQ(mesh.VertexCount(), 3u);
  EXPECT_EQ(mesh.Vertices()[1].x, 1.0f);
  EXPECT_EQ(mesh.Vertices()[2].y, 1.0f);
  EXPECT_EQ(mesh.Vertices()[0].v, 1.0f);
  EXPECT_EQ(mesh.Vertices()[1].u, 1.0f);
}

TEST(MeshData, ARefusedLoadKeepsThePreviousMesh) {
  MeshData mesh;
  ASSERT_TRUE(Load(mesh, "Mesh T { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n"));
  EXPECT_FALSE(Load(mesh, "Mesh T { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,9;; }\n"));
  EXPECT_EQ(mesh.VertexCount(), 3u);
  EXPECT_EQ(mesh.FaceCount(), 1u);

  XFileMesh tooBig;
  tooBig.positions.resize(65536, {0, 0, 0});
  tooBig.texCoords.resize(65536, {0, 0});
  tooBig.indices = {0, 1, 2};
  tooBig.faceMaterials = {0};
  tooBig.materials.push_back(plat::DefaultXMaterial());
  EXPECT_FALSE(mesh.Build(tooBig));
  EXPECT_EQ(mesh.VertexCount(), 3u);
}

TEST(MeshData, BlendingClampsTheFactorAndLeavesBothMeshesAlone) {
  MeshData a, b, other;
  ASSERT_TRUE(Load(a,
                   "Mesh A { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,2,1;;"
                   " MeshTextureCoords { 3; 0.25;0.5;, 1;0;, 0;1;; } }\n"));
  ASSERT_TRUE(Load(b, "Mesh B { 3; 0;0;4;, 3;0;4;, 0;1;4;; 1; 3;0,1,2;; }\n"));  // faces +z
  ASSERT_TRUE(Load(other, "Mesh C { 4; 0;0;0;, 1;0;0;, 0;1;0;, 1;1;0;; 1; 3;0,1,2;; }\n"));
  const std::vector<MeshVertex> before = a.Vertices();

  struct Case {
    float t, x1, z0, nz;
  };
  for (const Case& c : {Case{0.5f, 2.0f, 2.0f, 0.0f}, Case{-3.0f, 1.0f, 0.0f, -1.0f}, Case{7.0f, 3.0f, 4.0f, 1.0f},
                        Case{NAN, 1.0f, 0.0f, -1.0f}}) {
    std::vector<MeshVertex> out;
    ASSERT_TRUE(a.BlendToward(b, c.t, out)) << c.t;
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[1].x, c.x1) << c.t;
    EXPECT_FLOAT_EQ(out[0].z, c.z0) << c.t;
    EXPECT_FLOAT_EQ(out[0].nz, c.nz) << c.t;
    EXPECT_EQ(out[0].u, 0.25f);  // texture coordinates stay the mesh's own
    EXPECT_EQ(out[0].v, 0.5f);
  }
  std::vector<MeshVertex> out;
  EXPECT_FALSE(a.BlendToward(other, 0.5f, out));
  ASSERT_EQ(a.Vertices().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(a.Vertices()[i].x, before[i].x);
    EXPECT_EQ(a.Vertices()[i].nz, before[i].nz);
  }
}
