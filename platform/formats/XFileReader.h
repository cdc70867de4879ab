#pragma once
// Text DirectX ".x" meshes, read from memory.
//
// The game's meshes are text ".x" files, either plain or inside a ".sec"
// container, so the reader works on bytes. What it understands:
//   - the 16-byte header "xof 0302txt 0032" (any version, float size 0032 or
//     0064); binary ("bin ") and compressed ("tzip", "bzip") files are refused;
//   - template definitions, which are skipped; names may hold Shift-JIS;
//   - Mesh objects: vertices and faces, n-gon faces split into a fan of
//     triangles (i0, ik, ik+1), keeping the file's clockwise winding;
//   - MeshMaterialList with inline Material objects and references to named
//     ones, written "{ Name }" or just "Name"; a face index list shorter than
//     the face count gives the remaining faces its last entry;
//   - MeshTextureCoords; MeshNormals and anything else are skipped, because the
//     mesh object computes its own normals;
//   - Frame hierarchies: FrameTransformMatrix (row vectors, v' = v * M) applied
//     to the vertices of every mesh inside the frame, nested frames composed;
//   - every mesh of the file merged into one, with its material list appended.
// Anything malformed is refused as a whole; counts are checked against what
// the text actually holds before anything is allocated.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct XVector3 {
  float x, y, z;
};

struct XTexCoord {
  float u, v;
};

struct XColorValue {
  float r, g, b, a;
};

// One Material object as the file gives it. Specular and emissive have no
// alpha in the file; they read as 1.
struct XMaterial {
  XColorValue diffuse;
  float power;
  XColorValue specular;
  XColorValue emissive;
  std::string textureFileName;  // empty when the material names none
};

// Every mesh of a file merged: triangles indexing one vertex list.
struct XFileMesh {
  std::vector<XVector3> positions;
  std::vector<XTexCoord> texCoords;     // one per position; (0, 0) where a mesh has none
  std::vector<uint16_t> indices;        // three per triangle, in file order
  std::vector<uint32_t> faceMaterials;  // material index per triangle
  std::vector<XMaterial> materials;
};

// 16-bit indices: a merged mesh holds at most this many vertices.
constexpr size_t kXMaxVertices = 65535;

// A mesh without a material list gets this one material: mid-grey diffuse and
// specular, opaque, no emission.
XMaterial DefaultXMaterial();

// Reads a whole ".x" file image. On failure returns false, leaves out empty
// and, when why is given, says what was wrong.
bool ReadXFile(const uint8_t* data, size_t size, XFileMesh& out, std::string* why = nullptr);

// The same from a native path; a missing or unreadable file is a failure.
bool ReadXFileFromPath(const std::string& nativePath, XFileMesh& out, std::string* why = nullptr);

}  // namespace plat
