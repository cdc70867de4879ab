#pragma once
// Draw requests: what a draw call hands the render queues, copied into the
// queue's pool and drawn when the frame is flushed. Fields in the order the
// queues read them; the first seven of the header are the state key that
// groups requests into runs.
#include <cstdint>

#include "platform/gfx/D3dxMath.h"

namespace zet {

class CzetTexture;
class CzetMesh;

struct RequestHeader {
  CzetTexture* texture = nullptr;  // bound to stage 0 for the whole run
  int32_t kind = 0;                // 1 mesh, 2 billboard, 3 sprite
  int32_t blendMode = 1;           // 1 to 18
  int32_t fog = 0;                 // 1 = fog on
  int32_t cull = 0;                // 1 = counter-clockwise culling, else none
  int32_t specular = 0;            // non-zero = specular on
  uint32_t textureFactor = 0;      // ARGB, the texture factor while drawn
  float depth = 0.0f;              // distance for the depth-sorted queues
};

// Kind 1: one mesh of a model slot, or a blend of two of its meshes.
struct MeshRequest {
  RequestHeader header;
  CzetMesh* const* meshes = nullptr;  // the model slot's eight meshes
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f;
  float scale = 1.0f;
  int32_t meshIndex = 0;
  plat::Matrix world = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};  // row vectors
  int32_t blendMesh = 0;  // 1 = drawn blended toward the second mesh
  int32_t secondMeshIndex = 0;
  float blendFactor = 0.0f;  // 0 the mesh itself, 1 the second mesh
  int32_t givenMatrix = 0;   // 1 = the world matrix was given, not built
  int32_t rotationMode = 0;
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
};

}  // namespace zet
