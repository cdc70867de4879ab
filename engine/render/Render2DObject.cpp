/*
 * Turns a sprite block in layout coordinates into four screen vertices and queues them. Draw has
 * BuildSpriteRequest check and place the quad, then hands the result to the render manager;
 * DrawDebugText sends one such sprite for each character. The canvas size is read anew for each
 * sprite, so placement follows the current setting.
 */
#include "engine/render/Render2DObject.h"

#include <cmath>

#include "engine/base/CurrentDevice.h"
#include "engine/base/Globals.h"
#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"

namespace zet {

CzetRender2DObject gSprites[kRenderSlots];

// Returns 0 for a bad texture index, a missing texture, a bad cell or a quad off the screen. The
// last is found only after the vertices are written, so a refused request may be partly filled.
int BuildSpriteRequest(const CzetRender2DObject& slot, SpriteDrawBlock& b, SpriteRequest& request) {
  if (b.textureIndex < 0 || b.textureIndex > 7) return 0;
  CzetTexture* texture = slot.textures[static_cast<size_t>(b.textureIndex)];
  if (texture == nullptr || !texture->texture) return 0;
  if (b.patternCell < 0 || static_cast<size_t>(b.patternCell) >= texture->cells.size()) return 0;
  const PatternCell& cell = texture->cells[static_cast<size_t>(b.patternCell)];

  const float w = static_cast<float>(cell.width) * b.scaleX;
  const float h = static_cast<float>(cell.height) * b.scaleY;
  const float ox = b.anchor == 1 ? w / 2.0f : 0.0f;
  const float oy = b.anchor == 1 ? h / 2.0f : 0.0f;
  float corners[4][2] = {{-ox, -oy}, {w - ox, -oy}, {w - ox, h - oy}, {-ox, h - oy}};
  if (b.rotation != 0) {
    // The wrapped value is written back to the caller's block: -16384 becomes 49152, three
    // quarters of a turn. The corners turn about the anchor, since they are still relative to it
    // here.
    b.rotation &= 0xFFFF;
    const float a = static_cast<float>(b.rotation) * 3.1415392f / 32768.0f;
    const float c = std::cos(a), s = std::sin(a);
    for (auto& k : corners) {
      const float cx = k[0], cy = k[1];
      k[0] = cx * c - cy * s;
      k[1] = cx * s + cy * c;
    }
  }

  CanvasFacts canvas;
  ReadCanvasFacts(canvas);
  const float width = static_cast<float>(canvas.settingWidth);
  const float height = static_cast<float>(canvas.settingHeight);
  const float uv[4][2] = {{cell.leftTopU, cell.leftTopV},
                          {cell.rightTopU, cell.rightTopV},
                          {cell.rightBottomU, cell.rightBottomV},
                          {cell.leftBottomU, cell.leftBottomV}};
  int left = 0, right = 0, above = 0, below = 0;
  for (int i = 0; i < 4; ++i) {
    SpriteVertex& v = request.vertices[i];
    v.x = (b.x + gVirtualOffsetX + corners[i][0]) * width / gVirtualWidth;
    // On a canvas 1200 high, a layout y of 300 lands at 600.
    v.y = (b.y + corners[i][1]) * height / 600.0f;
    v.z = b.z;
    v.rhw = 1.0f;
    v.diffuse = b.diffuse;
    v.specular = b.specular;
    v.u = uv[i][0];
    v.v = uv[i][1];
    left += v.x < 0.0f;
    right += v.x > width;
    above += v.y < 0.0f;
    below += v.y > height;
  }
  // Refused only when all four corners lie past the same edge; a quad larger than the screen has
  // corners past opposite edges and is kept.
  if (left == 4 || right == 4 || above == 4 || below == 4) return 0;

  request.header = RequestHeader{};
  request.header.texture = texture;
  request.header.kind = 3;
  request.header.blendMode = b.blendMode;
  request.block = b;
  return 1;
}

int CzetRender2DObject::Draw(SpriteDrawBlock& block) {
  SpriteRequest request;
  if (BuildSpriteRequest(*this, block, request) == 0) return 0;
  // A skipped draw still returns 1, so callers see the same result as when it is queued.
  if (gSkipDraw == 0) {
    if (CzetRenderManager* manager = GetRenderManager()) manager->QueueRequest(request.header);
  }
  return 1;
}

int DrawDebugText(const char* text, CzetRender2DObject* slot, int x, int y) {
  if (text == nullptr || slot == nullptr) return 1;
  int at = x;
  for (const char* p = text; *p != '\0'; ++p, at += 14) {
    SpriteDrawBlock b;
    b.x = static_cast<float>(at);
    b.y = static_cast<float>(y);
    b.z = 0.0f;
    // A space is cell 0 and "A" cell 33. Control characters and bytes above 127 come out negative
    // and are refused, leaving a gap of 14.
    b.patternCell = static_cast<signed char>(*p) - 32;
    b.scaleX = b.scaleY = 1.0f;
    b.rotation = 0;
    b.textureIndex = 0;
    b.blendMode = kBlendAlpha;
    b.diffuse = 0xFFFFFFFFu;
    b.specular = 0xFF000000u;
    b.anchor = 0;
    slot->Draw(b);
  }
  return 1;
}

}  // namespace zet
