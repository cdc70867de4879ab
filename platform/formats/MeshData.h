#pragma once
// The CPU side of a mesh: what the device-side mesh object uploads and draws.
//
// Built from a ".x" file in the order the mesh loader needs: vertices converted
// to position + normal + one texture coordinate, normals computed from the
// faces (the file's own are ignored), faces sorted by material (stable) with
// the attribute table describing each run, the material list, and the eight
// corners of the bounding box. The vertices stay here for the mesh's lifetime:
// the blended draw reads them rather than a device buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/formats/XFileReader.h"

namespace plat {

// Vertex format 0x112 (position, normal, one texture pair), 32 bytes:
//   0 x, 4 y, 8 z, 12 nx, 16 ny, 20 nz, 24 u, 28 v (all float)
struct MeshVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};
static_assert(sizeof(MeshVertex) == 32 && offsetof(MeshVertex, nx) == 12 && offsetof(MeshVertex, u) == 24);

constexpr uint32_t kMeshVertexFormat = 0x112;
constexpr uint32_t kMeshVertexSize = 32;

// The device material record: diffuse, ambient, specular, emissive (r, g, b, a
// floats each), then the specular power; 68 bytes.
struct MeshMaterial {
  XColorValue diffuse;
  XColorValue ambient;
  XColorValue specular;
  XColorValue emissive;
  float power;
};
static_assert(sizeof(MeshMaterial) == 68);

// One run of faces sharing a material after the sort (20 bytes). The vertex
// range spans the lowest to the highest vertex the run's faces use.
struct MeshAttributeRange {
  uint32_t attribId;
  uint32_t faceStart;
  uint32_t faceCount;
  uint32_t vertexStart;
  uint32_t vertexCount;
};
static_assert(sizeof(MeshAttributeRange) == 20);

class MeshData {
 public:
  // Replaces the contents with the file's mesh; false (contents untouched)
  // when the file is refused or holds more vertices than 16-bit indices reach.
  bool Build(const XFileMesh& file);
  bool LoadFromMemory(const uint8_t* data, size_t size, std::string* why = nullptr);
  bool LoadFromFile(const std::string& nativePath, std::string* why = nullptr);

  bool Empty() const { return vertices_.empty(); }
  uint32_t VertexCount() const { return static_cast<uint32_t>(vertices_.size()); }
  uint32_t FaceCount() const { return static_cast<uint32_t>(indices_.size() / 3); }

  // Kept for the mesh's lifetime, never changed by drawing.
  const std::vector<MeshVertex>& Vertices() const { return vertices_; }
  // Three per face, in sorted face order.
  const std::vector<uint16_t>& Indices() const { return indices_; }
  // Material index per face, in sorted face order (ascending).
  const std::vector<uint32_t>& FaceAttributes() const { return faceAttributes_; }
  const std::vector<MeshAttributeRange>& AttributeTable() const { return attributeTable_; }
  // One per material of the file, in file order; ambient is the diffuse colour,
  // as the game lights meshes with it.
  const std::vector<MeshMaterial>& Materials() const { return materials_; }
  // Corner i takes x from the maximum when bit 2 of i is set, y when bit 1 is
  // set, z when bit 0 is set, the minimum otherwise.
  const std::array<XVector3, 8>& Corners() const { return corners_; }

  // The run of one material, or null when no face uses it (drawing that subset
  // draws nothing).
  const MeshAttributeRange* FindSubset(uint32_t attribId) const;

  // Positions and normals of this mesh blended toward other's by t (clamped to
  // [0, 1]): other * t + this * (1 - t); texture coordinates stay this mesh's.
  // Writes into out and leaves both meshes as they are; false when the vertex
  // counts differ.
  bool BlendToward(const MeshData& other, float t, std::vector<MeshVertex>& out) const;

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint16_t> indices_;
  std::vector<uint32_t> faceAttributes_;
  std::vector<MeshAttributeRange> attributeTable_;
  std::vector<MeshMaterial> materials_;
  std::array<XVector3, 8> corners_{};
};

// Per-vertex normals: each vertex gets the normalised sum of the unit normals
// of the faces that use its index; face normal = normalize(cross(v1 - v0,
// v2 - v0)), which points toward the viewer for a clockwise front face in the
// left-handed system. A vertex no face uses, or whose faces cancel, gets (0, 0, 0).
void ComputeMeshNormals(std::vector<MeshVertex>& vertices, const std::vector<uint16_t>& indices);

// Minimum and maximum over the positions; both (0, 0, 0) with no vertices.
void ComputeMeshBoundingBox(const std::vector<MeshVertex>& vertices, XVector3& min, XVector3& max);

// Faces stably sorted by attribute id; indices follow their faces.
void SortMeshFacesByAttribute(std::vector<uint16_t>& indices, std::vector<uint32_t>& faceAttributes);

// One range per run of equal ids in already sorted attributes.
std::vector<MeshAttributeRange> BuildMeshAttributeTable(const std::vector<uint16_t>& indices,
                                                        const std::vector<uint32_t>& faceAttributes);

}  // namespace plat
