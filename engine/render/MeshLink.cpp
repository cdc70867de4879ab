#include "engine/render/MeshLink.h"

namespace zet {

// The mesh slots are not part of this build yet: no mesh counts as loaded,
// so model draws are refused and nothing reaches DrawRequestMesh.
bool MeshIsLoaded(const CzetMesh* /*mesh*/) { return false; }

void DrawRequestMesh(const MeshRequest& /*request*/) {}

}  // namespace zet
