#pragma once
// Model slots: eight mesh and eight texture references each; a model draw
// names one of each and queues the mesh with its world matrix.
#include <array>
#include <cstdint>

#include "engine/render/DrawBlocks.h"
#include "engine/render/DrawRequests.h"
#include "engine/render/GraphicsManager.h"

namespace zet {

class CzetTexture;
class CzetMesh;

class CzetRender3DObject : public CzetDxGraphicsManager {
 public:
  CzetRender3DObject() = default;
  ~CzetRender3DObject() override = default;

  // 1 when the request was built (and queued unless this frame draws
  // nothing), 0 when refused. Draw builds the world matrix and writes it to
  // the block; DrawWithMatrix uses the block's.
  int Draw(ModelDrawBlock& block);
  int DrawWithMatrix(ModelDrawBlock& block);

  std::array<CzetMesh*, 8> meshes{};       // not owned
  std::array<CzetTexture*, 8> textures{};  // not owned
};

// The request of a model block; given = 1 takes the block's matrix.
int BuildModelRequest(const CzetRender3DObject& slot, ModelDrawBlock& block, int given, MeshRequest& request);
// World matrix and depth of a request; 0 when the mesh or texture is missing.
int BuildModelWorldMatrix(MeshRequest& request, const CzetRender3DObject& slot);

extern CzetRender3DObject gModels[1024];

}  // namespace zet
