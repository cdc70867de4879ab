#pragma once
// Writes text ".x" meshes the game's mesh reader accepts: boxes, wedges,
// cylinders and spheres with texture coordinates and a material list.
//
// Every face is written clockwise as seen from outside the shape (left-handed,
// so its computed normal points outward). Flat faces (boxes, wedges, cylinder
// caps) get vertices of their own so they light flat; cylinder sides and
// spheres share vertices so they light smooth.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/formats/XFileReader.h"

namespace assetgen {

struct XWriterMaterial {
  plat::XColorValue diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  float power = 0.0f;
  plat::XVector3 specular{0.0f, 0.0f, 0.0f};
  plat::XVector3 emissive{0.0f, 0.0f, 0.0f};
  std::string textureFileName;  // written as a TextureFilename when not empty
};

class XWriter {
 public:
  // Materials are shared by every mesh of the file; returns the index faces use.
  uint32_t AddMaterial(const XWriterMaterial& material);

  // Starts a new Mesh object. With a transform (row vectors, 16 floats row by
  // row) the mesh is written inside a Frame carrying it. Shapes added before
  // any BeginMesh go into a mesh called "Body".
  void BeginMesh(const std::string& name);
  void BeginMesh(const std::string& name, const std::array<float, 16>& transform);

  // Axis-aligned box of the given full size.
  void AddBox(const plat::XVector3& center, const plat::XVector3& size, uint32_t material);
  // The box's shape with its top sloping from full height at its -z side down
  // to nothing at its +z side.
  void AddWedge(const plat::XVector3& center, const plat::XVector3& size, uint32_t material);
  // Upright cylinder (axis along y) with n-gon caps; segments >= 3.
  void AddCylinder(const plat::XVector3& center, float radius, float height, uint32_t segments, uint32_t material);
  // UV sphere: slices around the y axis (>= 3), stacks from pole to pole (>= 2).
  void AddSphere(const plat::XVector3& center, float radius, uint32_t slices, uint32_t stacks, uint32_t material);

  // Free-form geometry for shapes the helpers above do not cover: a vertex of
  // the current mesh, and a face whose front side looks along `facing` (it is
  // turned round when its corners run the other way).
  uint32_t AddVertexAt(const plat::XVector3& p, const plat::XTexCoord& t) { return AddVertex(p, t); }
  void AddFaceFacing(std::vector<uint32_t> corners, const plat::XVector3& facing, uint32_t material);

  // Material lists reference top-level named materials ("{ Name }") unless
  // this is set, in which case each list carries its own Material blocks.
  void SetInlineMaterials(bool inlineMaterials) { inlineMaterials_ = inlineMaterials; }

  std::string Text() const;
  std::vector<uint8_t> Bytes() const;

 private:
  struct Mesh {
    std::string name;
    bool hasFrame = false;
    std::array<float, 16> transform{};
    std::vector<plat::XVector3> positions;
    std::vector<plat::XTexCoord> texCoords;
    std::vector<std::vector<uint32_t>> faces;
    std::vector<uint32_t> faceMaterials;
  };

  Mesh& Current();
  uint32_t AddVertex(const plat::XVector3& p, const plat::XTexCoord& t);
  // Adds a face of the current mesh, turned so that it is clockwise seen from
  // outside, i.e. from the side away from the point inside.
  void AddFace(std::vector<uint32_t> corners, const plat::XVector3& inside, uint32_t material);

  std::vector<XWriterMaterial> materials_;
  std::vector<Mesh> meshes_;
  bool inlineMaterials_ = false;
};

}  // namespace assetgen
