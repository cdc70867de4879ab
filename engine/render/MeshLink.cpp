#include "engine/render/MeshLink.h"

#if __has_include("engine/mesh/Mesh.h")
#include "engine/mesh/Mesh.h"
#define KORVANTH_HAVE_MESHES 1
#endif

namespace zet {

#ifdef KORVANTH_HAVE_MESHES

bool MeshIsLoaded(const CzetMesh* mesh) { return mesh != nullptr && mesh->loaded != 0; }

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

#else

// Without the mesh slots no mesh counts as loaded, so model draws are
// refused and nothing reaches DrawRequestMesh.
bool MeshIsLoaded(const CzetMesh* /*mesh*/) { return false; }

void DrawRequestMesh(const MeshRequest& /*request*/) {}

#endif

}  // namespace zet
