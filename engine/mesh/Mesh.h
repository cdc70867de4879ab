#pragma once
// One mesh slot: a text ".x" mesh read from a ".sec" container of the same
// name or from the plain file beside the program, held as position + normal +
// one texture pair with normals computed from the faces, faces sorted by
// material, and drawn one material subset at a time from memory.
//
// The model slot supplies the texture (the render queues bind it before a
// mesh draws); texture names inside the ".x" materials are ignored.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GraphicsManager.h"
#include "platform/formats/MeshData.h"
#include "platform/gfx/d3d/Types.h"

namespace plat {
class IDirect3DDevice9;
}

namespace zet {

struct MeshRequest;

class CzetMesh : public CzetDxGraphicsManager {
 public:
  CzetMesh() = default;
  ~CzetMesh() override = default;

  // fileName is relative to the program folder, with backslashes. 1 on
  // success; 0 after one log line on failure, with the previous mesh, its
  // lists and the loaded flag kept.
  int Load(const std::string& fileName);
  // Empties the material list and the attribute table and logs, when a mesh
  // is held; the mesh and the loaded flag stay. Returns 1.
  int Release();
  // Every material's subset with the request's world matrix.
  void Draw(const MeshRequest& request);
  // As Draw, with positions and normals blended toward second by the
  // request's blend factor, clamped to [0, 1]. The stored vertices are never
  // touched: the blend is drawn from a scratch copy.
  void DrawBlended(const MeshRequest& request, const CzetMesh& second);

  // Null until the first successful load; replaced by later loads.
  const plat::MeshData* Data() const { return mesh_.get(); }
  // True when a draw of the mesh cannot leave a pixel: nothing loaded, no
  // material left to draw, or no face with any area (a placeholder whose
  // look another object draws).
  bool DrawsNothing() const { return !mesh_ || materials.empty() || !hasArea_; }

  std::string name;  // as requested, relative to the program folder
  // One per material of the file, in file order; ambient is the diffuse colour.
  std::vector<plat::D3DMATERIAL9> materials;
  std::vector<plat::MeshAttributeRange> attributeTable;
  int32_t loaded = 0;
  // Corner i takes x from the maximum when bit 2 of i is set, y when bit 1 is,
  // z when bit 0 is, the minimum otherwise.
  std::array<plat::XVector3, 8> corners{};

 private:
  void DrawSubsets(plat::IDirect3DDevice9& device, const MeshRequest& request, const plat::MeshVertex* vertices);

  std::unique_ptr<plat::MeshData> mesh_;
  bool hasArea_ = false;                   // some face of mesh_ is not a point or a line
  std::vector<plat::MeshVertex> blended_;  // scratch of the blended draw, kept to spare an allocation per draw
};

constexpr int kMeshSlots = 1024;

// Slots 0 to 100 are loaded once and shared; 101 to 1023 are reloaded per scene.
extern CzetMesh gMeshes[kMeshSlots];

}  // namespace zet
