#include "platform/formats/MeshData.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace plat {
namespace {

XVector3 Normalize(float x, float y, float z) {
  const float length = std::sqrt(x * x + y * y + z * z);
  if (!(length > 0.0f)) return {0.0f, 0.0f, 0.0f};
  return {x / length, y / length, z / length};
}

}  // namespace

void ComputeMeshNormals(std::vector<MeshVertex>& vertices, const std::vector<uint16_t>& indices) {
  std::vector<XVector3> sums(vertices.size(), XVector3{0.0f, 0.0f, 0.0f});
  for (size_t f = 0; f + 2 < indices.size(); f += 3) {
    const uint16_t i0 = indices[f], i1 = indices[f + 1], i2 = indices[f + 2];
    if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) continue;
    const MeshVertex &v0 = vertices[i0], &v1 = vertices[i1], &v2 = vertices[i2];
    const float ax = v1.x - v0.x, ay = v1.y - v0.y, az = v1.z - v0.z;
    const float bx = v2.x - v0.x, by = v2.y - v0.y, bz = v2.z - v0.z;
    const XVector3 n = Normalize(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
    for (uint16_t i : {i0, i1, i2}) {
      sums[i].x += n.x;
      sums[i].y += n.y;
      sums[i].z += n.z;
    }
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    const XVector3 n = Normalize(sums[i].x, sums[i].y, sums[i].z);
    vertices[i].nx = n.x;
    vertices[i].ny = n.y;
    vertices[i].nz = n.z;
  }
}

void ComputeMeshBoundingBox(const std::vector<MeshVertex>& vertices, XVector3& min, XVector3& max) {
  if (vertices.empty()) {
    min = max = {0.0f, 0.0f, 0.0f};
    return;
  }
  min = max = {vertices[0].x, vertices[0].y, vertices[0].z};
  for (const MeshVertex& v : vertices) {
    min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
    max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
  }
}

void SortMeshFacesByAttribute(std::vector<uint16_t>& indices, std::vector<uint32_t>& faceAttributes) {
  const size_t faces = std::min(indices.size() / 3, faceAttributes.size());
  std::vector<uint32_t> order(faces);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return faceAttributes[a] < faceAttributes[b]; });
  std::vector<uint16_t> sortedIndices(faces * 3);
  std::vector<uint32_t> sortedAttributes(faces);
  for (size_t f = 0; f < faces; ++f) {
    std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(order[f]) * 3, 3, sortedIndices.begin() + f * 3);
    sortedAttributes[f] = faceAttributes[order[f]];
  }
  indices = std::move(sortedIndices);
  faceAttributes = std::move(sortedAttributes);
}

std::vector<MeshAttributeRange> BuildMeshAttributeTable(const std::vector<uint16_t>& indices,
                                                        const std::vector<uint32_t>& faceAttributes) {
  std::vector<MeshAttributeRange> table;
  const size_t faces = std::min(indices.size() / 3, faceAttributes.size());
  size_t start = 0;
  while (start < faces) {
    size_t end = start;
    uint32_t low = UINT32_MAX, high = 0;
    while (end < faces && faceAttributes[end] == faceAttributes[start]) {
      for (size_t k = 0; k < 3; ++k) {
        low = std::min<uint32_t>(low, indices[end * 3 + k]);
        high = std::max<uint32_t>(high, indices[end * 3 + k]);
      }
      ++end;
    }
    table.push_back(
        {faceAttributes[start], static_cast<uint32_t>(start), static_cast<uint32_t>(end - start), low, high - low + 1});
    start = end;
  }
  return table;
}

bool MeshData::Build(const XFileMesh& file) {
  const size_t n = file.positions.size();
  if (n == 0 || n > kXMaxVertices || file.texCoords.size() != n || file.indices.size() % 3 != 0 ||
      file.faceMaterials.size() != file.indices.size() / 3)
    return false;
  for (uint16_t i : file.indices)
    if (i >= n) return false;

  std::vector<MeshVertex> vertices(n);
  for (size_t i = 0; i < n; ++i) {
    vertices[i] = {file.positions[i].x, file.positions[i].y, file.positions[i].z, 0.0f, 0.0f, 0.0f,
                   file.texCoords[i].u, file.texCoords[i].v};
  }
  std::vector<uint16_t> indices = file.indices;
  std::vector<uint32_t> attributes = file.faceMaterials;
  ComputeMeshNormals(vertices, indices);
  SortMeshFacesByAttribute(indices, attributes);

  std::vector<MeshMaterial> materials;
  materials.reserve(file.materials.size());
  for (const XMaterial& m : file.materials)
    materials.push_back({m.diffuse, m.diffuse, m.specular, m.emissive, m.power});

  XVector3 min, max;
  ComputeMeshBoundingBox(vertices, min, max);
  for (int i = 0; i < 8; ++i) {
    corners_[static_cast<size_t>(i)] = {(i & 4) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 1) ? max.z : min.z};
  }
  attributeTable_ = BuildMeshAttributeTable(indices, attributes);
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  faceAttributes_ = std::move(attributes);
  materials_ = std::move(materials);
  return true;
}

bool MeshData::LoadFromMemory(const uint8_t* data, size_t size, std::string* why) {
  XFileMesh file;
  if (!ReadXFile(data, size, file, why)) return false;
  return Build(file);
}

bool MeshData::LoadFromFile(const std::string& nativePath, std::string* why) {
  XFileMesh file;
  if (!ReadXFileFromPath(nativePath, file, why)) return false;
  return Build(file);
}

const MeshAttributeRange* MeshData::FindSubset(uint32_t attribId) const {
  for (const MeshAttributeRange& r : attributeTable_)
    if (r.attribId == attribId) return &r;
  return nullptr;
}

bool MeshData::BlendToward(const MeshData& other, float t, std::vector<MeshVertex>& out) const {
  if (other.vertices_.size() != vertices_.size()) return false;
  // Clamped so that any factor draws a shape between the two; NaN gives this mesh.
  t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
  const float s = 1.0f - t;
  out.resize(vertices_.size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const MeshVertex& a = vertices_[i];
    const MeshVertex& b = other.vertices_[i];
    out[i] = {b.x * t + a.x * s,
              b.y * t + a.y * s,
              b.z * t + a.z * s,
              b.nx * t + a.nx * s,
              b.ny * t + a.ny * s,
              b.nz * t + a.nz * s,
              a.u,
              a.v};
  }
  return true;
}

}  // namespace plat
