#pragma once
// Draw requests: what a draw call hands the render queues, copied into the
// queue's pool and drawn when the frame is flushed. Fields in the order the
// queues read them; the first seven of the header are the state key that
// groups requests into runs.
#include <cstdint>

#include "engine/render/DrawBlocks.h"
#include "platform/gfx/d3d/D3dxMath.h"

namespace zet {

class CzetTexture;
class CzetMesh;

// What a request draws; the request record of each kind starts with the header.
enum DrawKind : int32_t {
  kDrawMesh = 1,       // MeshRequest
  kDrawBillboard = 2,  // BillboardRequest
  kDrawSprite = 3,     // SpriteRequest
};

struct RequestHeader {
  CzetTexture* texture = nullptr;    // bound to stage 0 for the whole run
  int32_t kind = 0;                  // a DrawKind
  int32_t blendMode = kBlendOpaque;  // a BlendMode
  int32_t fog = 0;                   // 1 = fog on
  int32_t cull = 0;                  // 1 = counter-clockwise culling, else none
  int32_t specular = 0;              // non-zero = specular on
  uint32_t textureFactor = 0;        // ARGB, the texture factor while drawn
  float depth = 0.0f;                // distance for the depth-sorted queues
};

// kDrawMesh: one mesh of a model slot, or a blend of two of its meshes.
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

// Position + diffuse + specular + one texture pair (format 0x1C2, 28 bytes).
struct BillboardVertex {
  float x, y, z;
  uint32_t diffuse, specular;
  float u, v;
};
static_assert(sizeof(BillboardVertex) == 28);

// Pre-transformed: back-buffer pixels, z as depth (format 0x1C4, 32 bytes).
struct SpriteVertex {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
  float u, v;
};
static_assert(sizeof(SpriteVertex) == 32);

// Pre-transformed without texture (format 0xC4, 24 bytes).
struct ScreenLineVertex {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
};
static_assert(sizeof(ScreenLineVertex) == 24);

inline constexpr plat::Matrix kIdentityMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// kDrawBillboard: a textured quad in the scene; corners top-left, top-right,
// bottom-right, bottom-left.
struct BillboardRequest {
  RequestHeader header;
  BillboardVertex vertices[4] = {};
  float x = 0.0f, y = 0.0f, z = 0.0f;  // the depth point
  float rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f;
  float scaleX = 1.0f, scaleY = 1.0f;
  uint32_t colour1 = 0, colour2 = 0;
  int32_t patternCell = 0;
  float roll = 0.0f;  // half-turns
  plat::Matrix own = kIdentityMatrix;
  plat::Matrix world = kIdentityMatrix;  // the flush transforms the vertices by it
  int32_t givenMatrix = 0;
  float quadYaw = 0.0f, quadPitch = 0.0f, quadRoll = 0.0f, quadScale = 0.0f;
  int32_t effectLook = 0;  // an EffectLook (EffectBudget.h); 0 for every other billboard
  int32_t effectAge = 0;   // frames since the effect was made
};

// kDrawSprite: a textured quad on the screen, in back-buffer pixels.
struct SpriteRequest {
  RequestHeader header;
  SpriteVertex vertices[4] = {};
  SpriteDrawBlock block;  // kept with the request, not read by the drawing
};

// Float colour (0 to 1 each) to ARGB; out-of-range components clamp, NaN
// counts as 0.
uint32_t PackColour(float red, float green, float blue, float alpha);

}  // namespace zet
