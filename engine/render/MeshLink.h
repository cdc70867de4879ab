#pragma once
// The two things the draw code asks of a mesh slot, kept behind functions
// so the requests and queues build without the mesh code's header; the
// mesh code answers them (engine/mesh/MeshLink.cpp).
#include "engine/render/DrawRequests.h"

namespace zet {

// A mesh that can be drawn: non-null and loaded.
bool MeshIsLoaded(const CzetMesh* mesh);
// A loaded mesh whose draw cannot leave a pixel (CzetMesh::DrawsNothing).
bool MeshDrawsNothing(const CzetMesh* mesh);
// Draws the request's mesh (blended toward the second when the request says
// so) with the request's world matrix.
void DrawRequestMesh(const MeshRequest& request);
// The box, in the mesh's own space, that holds every vertex the request's
// draw can place (for a blended draw, the box round both meshes); false when
// it draws nothing to box.
bool RequestMeshBox(const MeshRequest& request, float low[3], float high[3]);

}  // namespace zet
