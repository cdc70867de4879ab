#pragma once
// The fields of a game object that the draw calls read, in the order the
// objects carry them. Plain data: the draw code turns a block into a queued
// request and writes the world matrix back where noted.
#include <cstdint>

#include "platform/gfx/d3d/D3dxMath.h"

namespace zet {

class CzetTexture;
class CzetRender2DObject;
class CzetRender3DObject;

// How a draw mixes with what is already on the screen. The first six test
// depth, the next five are their twins drawn over everything without depth;
// the rest are the later additions. Blended modes write no depth.
enum BlendMode : int32_t {
  kBlendOpaque = 1,    // no blending, depth written
  kBlendAlpha = 2,     // by the alpha of texture x colour
  kBlendAdd = 3,       // added, weighed by alpha
  kBlendKeep = 4,      // the previous run's states as they are
  kBlendMultiply = 5,  // the screen times the colour
  kBlendBrighten = 6,  // opaque, grey added (the hit flash)
  kBlendOpaqueNoDepth = 7,
  kBlendAlphaNoDepth = 8,
  kBlendAddNoDepth = 9,
  kBlendKeepNoDepth = 10,
  kBlendMultiplyNoDepth = 11,
  kBlendScreen = 12,  // brightens by the colour's complement
  kBlendScreenNoDepth = 13,
  kBlendColourKey = 14,  // the colour is its own coverage
  kBlendColourKeyNoDepth = 15,
  kBlendAddAlt = 16,       // the states of kBlendAdd
  kBlendBrightenAlt = 17,  // the states of kBlendBrighten
  kBlendSubtract = 18,     // darkens by the colour
};

struct SpriteDrawBlock {
  float x = 0.0f;  // 800 x 600 layout coordinates
  float y = 0.0f;
  float z = 0.0f;  // depth
  int32_t patternCell = 0;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  int32_t rotation = 0;      // low 16 bits count, 65536 = one turn
  int32_t textureIndex = 0;  // 0 to 7 in the sprite slot
  int32_t blendMode = kBlendOpaque;
  uint32_t diffuse = 0xFFFFFFFFu;   // ARGB
  uint32_t specular = 0xFF000000u;  // ARGB
  int32_t anchor = 1;               // 1 = the position is the centre, else the top-left corner
};

struct ModelDrawBlock {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f;  // radians
  float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;                 // radians
  float scale = 1.0f;
  int32_t meshIndex = 0;  // 0 to 7 in the model slot
  int32_t textureIndex = 0;
  int32_t blendMode = kBlendOpaque;
  float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
  int32_t spare = 0;            // not read by the drawing
  int32_t worldMatrixFlag = 0;  // 1 = the object always draws with the stored matrix
  int32_t rotationMode = 0;     // 0 yaw/pitch/roll, anything else rotation X, Y, Z
  int32_t fog = 1;
  plat::Matrix world = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};  // row vectors
  int32_t trailingFlag = 0;                                                         // not read by the drawing
};

struct BillboardDrawBlock {
  CzetTexture* texture = nullptr;
  int32_t fog = 1;
  int32_t blendMode = kBlendOpaque;
  int32_t patternCell = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float corners[4][3] = {};                     // top-left, top-right, bottom-right, bottom-left
  float colour1[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, alpha
  float colour2[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f;  // radians
  float scaleX = 1.0f, scaleY = 1.0f;
  float roll = 0.0f;        // half-turns
  plat::Matrix world = {};  // in and out; computed before use
  int32_t visible = 1;
  float quadYaw = 0.0f, quadPitch = 0.0f, quadRoll = 0.0f;  // kind 3 only, radians
  float quadScale = 0.0f;                                   // kind 3 only
  // Kinds 1 and 2 sort among the blended draws by their distance from this
  // point when sortAtPoint is 1, else from their corners' middle: the
  // pieces of one long ribbon sort as one, so that a glow lying within its
  // length is drawn over all of it or under all of it, not over its far
  // pieces and under its near ones.
  int32_t sortAtPoint = 0;
  float sortPoint[3] = {};
};

}  // namespace zet
