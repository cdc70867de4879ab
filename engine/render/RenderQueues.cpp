#include "engine/render/RenderQueues.h"

#include <cmath>
#include <functional>

namespace zet {

uint32_t PackColour(float red, float green, float blue, float alpha) {
  auto byte = [](float c) -> uint32_t {
    if (c >= 1.0f) return 255;
    if (!(c > 0.0f)) return 0;  // also NaN
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
  };
  return byte(alpha) << 24 | byte(red) << 16 | byte(green) << 8 | byte(blue);
}

RenderQueues::RenderQueues() {
  for (auto& q : queues) q.reserve(256);
}

RenderQueue RouteRequest(int32_t kind, int32_t blendMode) {
  if (kind == kDrawMesh || kind == kDrawBillboard) {
    if (blendMode == kBlendOpaque) return kQueueOpaque3d;
    if (blendMode == kBlendAlphaNoDepth || blendMode == kBlendAddNoDepth || blendMode == kBlendScreenNoDepth)
      return kQueueOverlay3d;
    return kQueueBlended3d;
  }
  if (kind == kDrawSprite) return blendMode == kBlendOpaque ? kQueueOpaqueSprites : kQueueBlendedSprites;
  return kQueueNone;
}

bool StateKeyLess(const RequestHeader& a, const RequestHeader& b) {
  if (a.texture != b.texture) return std::less<const CzetTexture*>()(a.texture, b.texture);
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.cull != b.cull) return a.cull < b.cull;
  if (a.fog != b.fog) return a.fog < b.fog;
  if (a.specular != b.specular) return a.specular < b.specular;
  if (a.textureFactor != b.textureFactor) return a.textureFactor < b.textureFactor;
  return a.blendMode < b.blendMode;
}

bool SameStateKey(const RequestHeader& a, const RequestHeader& b) {
  return a.texture == b.texture && a.kind == b.kind && a.blendMode == b.blendMode && a.fog == b.fog &&
         a.cull == b.cull && a.specular == b.specular && a.textureFactor == b.textureFactor;
}

bool DepthFarFirst(const RequestHeader& a, const RequestHeader& b) {
  if (std::isnan(a.depth)) return false;
  if (std::isnan(b.depth)) return true;
  return a.depth > b.depth;
}

}  // namespace zet
