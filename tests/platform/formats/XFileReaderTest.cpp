#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/formats/XFileReader.h"
#include "support/TempDir.h"
#include "tools/assetgen/XWriter.h"

using plat::ReadXFile;
using plat::XFileMesh;

namespace {

const char kHeader[] = "xof 0302txt 0032\n";

bool Read(const std::string& text, XFileMesh& out, std::string* why = nullptr) {
  return ReadXFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(), out, why);
}

// A triangle in the z = 0 plane, plus whatever the case adds inside the mesh.
std::string Triangle(const std::string& inside = "", const std::string& name = "Tri") {
  return "Mesh " + name + " {\n 3;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;1.0;0.0;;\n 1;\n 3;0,1,2;;\n" + inside + "}\n";
}

std::string Mat(const std::string& name, float r) {
  return "Material " + name + " {\n " + std::to_string(r) + ";0.25;0.5;0.75;;\n 8.0;\n 0.1;0.2;0.3;;\n" +
         " 0.4;0.5;0.6;;\n TextureFilename { \"tex\\\\" + name + ".png\"; }\n}\n";
}

// Three faces so that material lists have something to assign.
const char kThreeFaces[] =
    "Mesh Strip {\n 5;\n 0;0;0;, 1;0;0;, 0;1;0;, 1;1;0;, 2;1;0;;\n"
    " 3;\n 3;0,2,1;, 3;1,2,3;, 3;1,3,4;;\n";

}  // namespace

// Files the reader must accept, with what each must produce.
TEST(XFileReader, ReadsTheFeaturesExportersWrite) {
  struct Case {
    const char* what;
    std::string body;
    size_t vertices;
    std::vector<uint16_t> indices;
    std::vector<uint32_t> faceMaterials;
    size_t materials;
  };
  const std::vector<Case> cases = {
      {"templates and a header object are skipped",
       "template Vector {\n <3D82AB5E-62DA-11cf-AB39-0020AF71E433>\n FLOAT x;\n FLOAT y;\n FLOAT z;\n}\n"
       "template Mesh {\n <00000000-0000-0000-0000-000000000001>\n DWORD nVertices;\n"
       " array Vector vertices[nVertices];\n [...]\n}\n"
       "Header { 1; 0; 1; }\n" +
           Triangle(),
       3,
       {0, 1, 2},
       {0},
       1},
      {"comments of both kinds", "// exported\n# by hand\n" + Triangle("// trailing\n"), 3, {0, 1, 2}, {0}, 1},
      {"an n-gon becomes a fan",
       "Mesh P {\n 5;\n 0;0;0;, 1;0;0;, 2;1;0;, 1;2;0;, 0;1;0;;\n 1;\n 5;0,1,2,3,4;;\n}\n",
       5,
       {0, 1, 2, 0, 2, 3, 0, 3, 4},
       {0, 0, 0},
       1},
      {"normals and unknown objects are skipped",
       Triangle(" MeshNormals { 1; 0;0;-1;; 1; 3;0,0,0;; }\n VertexDuplicationIndices { 3; 3; 0, 1, 2; }\n"),
       3,
       {0, 1, 2},
       {0},
       1},
      {"inline, braced and bare material references",
       Mat("Red", 1.0f) + Mat("Green", 0.5f) + kThreeFaces +
           " MeshMaterialList {\n 3;\n 3;\n 2,0,1;;\n { Red }\n Green\n" + Mat("", 0.25f) + " }\n}\n",
       5,
       {0, 2, 1, 1, 2, 3, 1, 3, 4},
       {2, 0, 1},
       3},
      {"a one-entry index list covers every face",
       Mat("Red", 1.0f) + kThreeFaces + " MeshMaterialList { 2; 1; 1;; {Red} {Red} }\n}\n",
       5,
       {0, 2, 1, 1, 2, 3, 1, 3, 4},
       {1, 1, 1},
       2},
      {"a short index list repeats its last entry",
       Mat("Red", 1.0f) + kThreeFaces + " MeshMaterialList { 2; 2; 1,0;; {Red} {Red} }\n}\n",
       5,
       {0, 2, 1, 1, 2, 3, 1, 3, 4},
       {1, 0, 0},
       2},
      {"meshes are merged with their materials",
       Triangle(" MeshMaterialList { 1; 1; 0;; " + Mat("", 1.0f) + " }\n", "A") +
           Triangle(" MeshMaterialList { 1; 1; 0;; " + Mat("", 0.5f) + " }\n", "B"),
       6,
       {0, 1, 2, 3, 4, 5},
       {0, 1},
       2},
      {"a mesh without a list gets the default material", Triangle(), 3, {0, 1, 2}, {0}, 1},
      {"Shift-JIS names whose second bytes are braces",
       Mat("\x83\x7D\x83\x65\x83\x8A\x83\x41\x83\x8B", 1.0f) +
           Triangle(" MeshMaterialList { 1; 1; 0;; \x83\x7D\x83\x65\x83\x8A\x83\x41\x83\x8B }\n", "\x83\x7B"),
       3,
       {0, 1, 2},
       {0},
       1},
      {"dots and dashes in names, a guid in a reference",
       Mat("Mat.001-a", 1.0f) + Triangle(" MeshMaterialList { 1; 1; 0;; { Mat.001-a <01234567-89ab> } }\n"),
       3,
       {0, 1, 2},
       {0},
       1},
  };
  for (const Case& c : cases) {
    XFileMesh mesh;
    std::string why;
    ASSERT_TRUE(Read(kHeader + c.body, mesh, &why)) << c.what << ": " << why;
    EXPECT_EQ(mesh.positions.size(), c.vertices) << c.what;
    EXPECT_EQ(mesh.texCoords.size(), c.vertices) << c.what;
    EXPECT_EQ(mesh.indices, c.indices) << c.what;
    EXPECT_EQ(mesh.faceMaterials, c.faceMaterials) << c.what;
    EXPECT_EQ(mesh.materials.size(), c.materials) << c.what;
  }
}

TEST(XFileReader, MaterialValuesComeFromTheReferencedObject) {
  XFileMesh mesh;
  const std::string text = kHeader + Mat("Red", 1.0f) + Mat("Green", 0.5f) + kThreeFaces +
                           " MeshMaterialList { 2; 3; 1,0,1;; Green { Red } }\n}\n";
  ASSERT_TRUE(Read(text, mesh));
  ASSERT_EQ(mesh.materials.size(), 2u);
  const plat::XMaterial& green = mesh.materials[0];
  EXPECT_FLOAT_EQ(green.diffuse.r, 0.5f);
  EXPECT_FLOAT_EQ(green.diffuse.g, 0.25f);
  EXPECT_FLOAT_EQ(green.diffuse.b, 0.5f);
  EXPECT_FLOAT_EQ(green.diffuse.a, 0.75f);
  EXPECT_FLOAT_EQ(green.power, 8.0f);
  EXPECT_FLOAT_EQ(green.specular.g, 0.2f);
  EXPECT_FLOAT_EQ(green.emissive.b, 0.6f);
  EXPECT_EQ(green.textureFileName, "tex\\\\Green.png");
  EXPECT_FLOAT_EQ(mesh.materials[1].diffuse.r, 1.0f);

  ASSERT_TRUE(Read(kHeader + Triangle(), mesh));
  const plat::XMaterial def = plat::DefaultXMaterial();
  EXPECT_FLOAT_EQ(mesh.materials[0].diffuse.r, def.diffuse.r);
  EXPECT_FLOAT_EQ(mesh.materials[0].diffuse.a, 1.0f);
}

TEST(XFileReader, FrameTransformsComposeChildFirst) {
  // Inner frame scales by 2, outer moves by +10 in x: (1, 0, 0) lands on
  // (12, 0, 0); the other order would give 22. The mesh after the inner frame
  // only moves.
  const std::string text = std::string(kHeader) +
                           "Frame Outer {\n"
                           " Frame Inner {\n"
                           "  FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1;; }\n" +
                           Triangle("", "A") +
                           " }\n"
                           " FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }\n" +
                           Triangle("", "B") + "}\n" + Triangle("", "Loose");
  XFileMesh mesh;
  std::string why;
  ASSERT_TRUE(Read(text, mesh, &why)) << why;
  ASSERT_EQ(mesh.positions.size(), 9u);
  EXPECT_FLOAT_EQ(mesh.positions[1].x, 12.0f);
  EXPECT_FLOAT_EQ(mesh.positions[2].x, 10.0f);
  EXPECT_FLOAT_EQ(mesh.positions[2].y, 2.0f);
  EXPECT_FLOAT_EQ(mesh.positions[4].x, 11.0f);
  EXPECT_FLOAT_EQ(mesh.positions[5].y, 1.0f);
  EXPECT_FLOAT_EQ(mesh.positions[7].x, 1.0f);  // outside any frame
}

TEST(XFileReader, TextureCoordinatesFollowTheirVertices) {
  const std::string text = std::string(kHeader) + Triangle("", "Bare") +
                           Triangle(" MeshTextureCoords { 3; 0.0;0.0;, 1.0;0.0;, 0.5;1e0;; }\n", "Mapped");
  XFileMesh mesh;
  ASSERT_TRUE(Read(text, mesh));
  ASSERT_EQ(mesh.texCoords.size(), 6u);
  EXPECT_FLOAT_EQ(mesh.texCoords[0].u, 0.0f);  // the bare mesh reads (0, 0)
  EXPECT_FLOAT_EQ(mesh.texCoords[4].u, 1.0f);
  EXPECT_FLOAT_EQ(mesh.texCoords[5].u, 0.5f);
  EXPECT_FLOAT_EQ(mesh.texCoords[5].v, 1.0f);
}

TEST(XFileReader, RefusesWhatItCannotUse) {
  struct Case {
    const char* what;
    std::string text;
  };
  const std::string h = kHeader;
  const std::vector<Case> cases = {
      {"binary", "xof 0302bin 0032" + Triangle()},
      {"zip-compressed text", "xof 0302tzip0032" + Triangle()},
      {"zip-compressed binary", "xof 0302bzip0032" + Triangle()},
      {"not a DirectX file", "xyz 0302txt 0032" + Triangle()},
      {"unknown float size", "xof 0302txt 0016" + Triangle()},
      {"shorter than a header", "xof 0302txt"},
      {"no mesh", h + "Header { 1; 0; 1; }\n"},
      {"a mesh without faces", h + "Mesh E { 0;; 0;; }\n"},
      {"face index out of range", h + "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,3;; }\n"},
      {"a face of two corners", h + "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 2;0,1;; }\n"},
      {"huge vertex count", h + "Mesh M { 4000000000; 0;0;0;; 1; 3;0,0,0;; }\n"},
      {"vertex count past 16-bit indices", h + "Mesh M { 65536; 0;0;0;; 1; 3;0,0,0;; }\n"},
      {"huge face count", h + "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 99999999; 3;0,1,2;; }\n"},
      {"huge face size", h + "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 99999999;0,1,2;; }\n"},
      {"negative count", h + "Mesh M { -3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n"},
      {"fractional index", h + "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1.5,2;; }\n"},
      {"material index out of range", h + Triangle(" MeshMaterialList { 1; 1; 1;; " + Mat("", 1.0f) + " }\n")},
      {"unknown material", h + Triangle(" MeshMaterialList { 1; 1; 0;; { Nowhere } }\n")},
      {"fewer materials than listed", h + Triangle(" MeshMaterialList { 2; 1; 0;; " + Mat("", 1.0f) + " }\n")},
      {"texture coordinates for the wrong count", h + Triangle(" MeshTextureCoords { 2; 0;0;, 1;1;; }\n")},
      {"a string among the vertices", h + "Mesh M { 3; 0;\"x\";0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n"},
      {"unterminated mesh", h + "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n"},
      {"unterminated string", h + Triangle(" MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; "
                                           "TextureFilename { \"a.png; } } }\n")},
      {"stray character", h + "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; @ }\n"},
      {"nesting beyond reason", h +
                                    [] {
                                      std::string s;
                                      for (int i = 0; i < 10000; ++i) s += "Frame {";
                                      return s;
                                    }()},
      {"a template without a body", h + "template Vector"},
  };
  for (const Case& c : cases) {
    XFileMesh mesh;
    mesh.positions.push_back({1, 2, 3});
    std::string why;
    EXPECT_FALSE(Read(c.text, mesh, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    EXPECT_TRUE(mesh.positions.empty() && mesh.indices.empty() && mesh.materials.empty()) << c.what;
  }
  XFileMesh mesh;
  EXPECT_FALSE(ReadXFile(nullptr, 0, mesh));
}

TEST(XFileReader, SixteenBitIndicesReachExactly65535Vertices) {
  // Two meshes that fit alone but not together: the limit holds for the merge.
  auto big = [](size_t n, const char* name) {
    std::string s = std::string("Mesh ") + name + " {\n" + std::to_string(n) + ";\n";
    for (size_t i = 0; i < n; ++i) s += "0;0;0;,";
    s += ";\n1;\n3;0," + std::to_string(n - 2) + "," + std::to_string(n - 1) + ";;\n}\n";
    return s;
  };
  XFileMesh mesh;
  std::string why;
  ASSERT_TRUE(Read(kHeader + big(65535, "Full"), mesh, &why)) << why;
  EXPECT_EQ(mesh.indices[2], 65534);
  EXPECT_FALSE(Read(kHeader + big(40000, "A") + big(25536, "B"), mesh));
  EXPECT_TRUE(Read(kHeader + big(40000, "A") + big(25535, "B"), mesh));
}

TEST(XFileReader, ReadsFromAPathAndRefusesAMissingFile) {
  testing_support::TempDir dir;
  const std::string text = kHeader + Triangle();
  testing_support::WriteBytes(dir.file("tri.x"), std::vector<uint8_t>(text.begin(), text.end()));
  XFileMesh mesh;
  EXPECT_TRUE(plat::ReadXFileFromPath(dir.file("tri.x"), mesh));
  EXPECT_EQ(mesh.indices.size(), 3u);
  EXPECT_FALSE(plat::ReadXFileFromPath(dir.file("none.x"), mesh));
}

// Every prefix of a real file and many damaged copies: refused or read, never a
// crash (this runs under AddressSanitizer too), and whatever is read is sound.
TEST(XFileReader, TruncatedOrDamagedTextNeverCrashes) {
  assetgen::XWriter writer;
  assetgen::XWriterMaterial red;
  red.diffuse = {1, 0, 0, 1};
  red.textureFileName = "texture\\red.png";
  const uint32_t m = writer.AddMaterial(red);
  writer.AddBox({0, 0, 0}, {1, 1, 1}, m);
  writer.BeginMesh("Moved", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1});
  writer.AddCylinder({0, 0, 0}, 1, 2, 5, m);
  const std::string text = "template T { <1> DWORD n; }\n// note\n";
  std::vector<uint8_t> file = writer.Bytes();
  file.insert(file.begin() + 17, text.begin(), text.end());

  auto check = [](const uint8_t* data, size_t size) {
    XFileMesh mesh;
    if (!ReadXFile(data, size, mesh)) return;
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_EQ(mesh.faceMaterials.size(), mesh.indices.size() / 3);
    ASSERT_EQ(mesh.texCoords.size(), mesh.positions.size());
    for (uint16_t i : mesh.indices) ASSERT_LT(i, mesh.positions.size());
    for (uint32_t a : mesh.faceMaterials) ASSERT_LT(a, mesh.materials.size());
  };
  for (size_t n = 0; n <= file.size(); ++n) {
    // A copy of exactly n bytes, so that reading past the end is caught.
    std::vector<uint8_t> prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
    check(prefix.data(), prefix.size());
  }
  const char noise[] = "{};,\"<>0123456789.-eE #/xX\n\x00\xff";
  uint32_t s = 20261214;
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> damaged = file;
    for (int k = 0; k < 1 + round % 4; ++k) {
      s = s * 214013u + 2531011u;
      const size_t at = (s >> 8) % damaged.size();
      s = s * 214013u + 2531011u;
      damaged[at] = static_cast<uint8_t>(noise[(s >> 16) % (sizeof noise - 1)]);
    }
    check(damaged.data(), damaged.size());
  }
}
