// Text ".x" meshes from memory, as the mesh loader reads them (plain or out
// of a ".sec" container): the file reader, then the mesh the device uploads.
// fuzz-max-len: 16384
#include <string>

#include "FuzzSupport.h"
#include "platform/formats/MeshData.h"
#include "platform/formats/XFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::XFileMesh file;
  std::string why;
  if (!plat::ReadXFile(data, size, file, &why)) {
    FUZZ_CHECK(!why.empty());
    FUZZ_CHECK(file.positions.empty() && file.indices.empty() && file.materials.empty());
    plat::MeshData mesh;
    FUZZ_CHECK(!mesh.LoadFromMemory(data, size) && mesh.Empty());
    return 0;
  }
  const size_t vertices = file.positions.size();
  FUZZ_CHECK(vertices <= plat::kXMaxVertices);
  FUZZ_CHECK(file.texCoords.size() == vertices);
  FUZZ_CHECK(file.indices.size() % 3 == 0);
  FUZZ_CHECK(file.faceMaterials.size() == file.indices.size() / 3);
  for (uint16_t index : file.indices) FUZZ_CHECK(index < vertices);
  for (uint32_t material : file.faceMaterials) FUZZ_CHECK(material < file.materials.size());

  plat::MeshData mesh;
  if (!mesh.LoadFromMemory(data, size)) return 0;  // e.g. no vertex at all
  FUZZ_CHECK(mesh.VertexCount() == vertices && mesh.VertexCount() <= plat::kXMaxVertices);
  FUZZ_CHECK(mesh.Indices().size() == file.indices.size());
  FUZZ_CHECK(mesh.FaceAttributes().size() == mesh.FaceCount());
  FUZZ_CHECK(mesh.Materials().size() == file.materials.size());
  for (uint16_t index : mesh.Indices()) FUZZ_CHECK(index < mesh.VertexCount());
  uint32_t faces = 0;
  for (const plat::MeshAttributeRange& range : mesh.AttributeTable()) {
    FUZZ_CHECK(range.attribId < mesh.Materials().size());
    FUZZ_CHECK(range.faceStart == faces && range.faceCount > 0);
    FUZZ_CHECK(range.vertexStart + range.vertexCount <= mesh.VertexCount());
    faces += range.faceCount;
    FUZZ_CHECK(mesh.FindSubset(range.attribId) == &range);
  }
  FUZZ_CHECK(faces == mesh.FaceCount());
  return 0;
}
