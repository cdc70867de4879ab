#include "engine/render/MeshLink.h"

#include "engine/mesh/Mesh.h"

namespace zet {

bool MeshIsLoaded(const CzetMesh* mesh) { return mesh != nullptr && mesh->loaded != 0; }

bool MeshDrawsNothing(const CzetMesh* mesh) { return mesh != nullptr && mesh->DrawsNothing(); }

void DrawRequestMesh(const MeshRequest& request) {
  if (request.meshes == nullptr || request.meshIndex < 0 || request.meshIndex > 7) return;
  CzetMesh* mesh = request.meshes[request.meshIndex];
  if (mesh == nullptr) return;
  const bool secondValid = request.secondMeshIndex >= 0 && request.secondMeshIndex <= 7;
  CzetMesh* second = secondValid ? request.meshes[request.secondMeshIndex] : nullptr;
  if (request.blendMesh == 1 && second != nullptr) {
    mesh->DrawBlended(request, *second);
  } else {
    mesh->Draw(request);
  }
}

}  // namespace zet
