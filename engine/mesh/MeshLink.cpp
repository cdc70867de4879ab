#include "engine/render/MeshLink.h"

#include <algorithm>

#include "engine/mesh/Mesh.h"

namespace zet {

bool MeshIsLoaded(const CzetMesh* mesh) { return mesh != nullptr && mesh->loaded != 0; }

bool MeshDrawsNothing(const CzetMesh* mesh) { return mesh != nullptr && mesh->DrawsNothing(); }

namespace {

// The request's mesh and, for a blended draw, the mesh it blends toward.
CzetMesh* RequestedMesh(const MeshRequest& request, CzetMesh** second) {
  *second = nullptr;
  if (request.meshes == nullptr || request.meshIndex < 0 || request.meshIndex > 7) return nullptr;
  CzetMesh* mesh = request.meshes[request.meshIndex];
  if (mesh == nullptr) return nullptr;
  const bool secondValid = request.secondMeshIndex >= 0 && request.secondMeshIndex <= 7;
  if (request.blendMesh == 1 && secondValid) *second = request.meshes[request.secondMeshIndex];
  return mesh;
}

}  // namespace

void DrawRequestMesh(const MeshRequest& request) {
  CzetMesh* second = nullptr;
  CzetMesh* mesh = RequestedMesh(request, &second);
  if (mesh == nullptr) return;
  if (second != nullptr) {
    mesh->DrawBlended(request, *second);
  } else {
    mesh->Draw(request);
  }
}

bool RequestMeshBox(const MeshRequest& request, float low[3], float high[3]) {
  CzetMesh* second = nullptr;
  const CzetMesh* mesh = RequestedMesh(request, &second);
  if (mesh == nullptr || mesh->Data() == nullptr || mesh->Data()->Empty()) return false;
  // Corner 0 holds the minimum of each axis, corner 7 the maximum.
  const auto& a = mesh->Data()->Corners();
  low[0] = a[0].x, low[1] = a[0].y, low[2] = a[0].z;
  high[0] = a[7].x, high[1] = a[7].y, high[2] = a[7].z;
  // A blend lies between the two meshes' vertices, inside the box round both
  // (a blend the meshes cannot make draws the first as it is).
  if (second != nullptr && second->Data() != nullptr && !second->Data()->Empty()) {
    const auto& b = second->Data()->Corners();
    low[0] = std::min(low[0], b[0].x), low[1] = std::min(low[1], b[0].y), low[2] = std::min(low[2], b[0].z);
    high[0] = std::max(high[0], b[7].x), high[1] = std::max(high[1], b[7].y), high[2] = std::max(high[2], b[7].z);
  }
  return true;
}

}  // namespace zet
