#pragma once
// Sprite slots: eight texture references each; a sprite names one by index
// and draws one pattern cell of it as a screen quad. Debug text is drawn
// with the same sprites from the system font.
#include <array>
#include <cstdint>

#include "engine/render/DrawBlocks.h"
#include "engine/render/DrawRequests.h"
#include "engine/render/GraphicsManager.h"

namespace zet {

class CzetTexture;

class CzetRender2DObject : public CzetDxGraphicsManager {
 public:
  CzetRender2DObject() = default;
  ~CzetRender2DObject() override = default;

  // 1 when queued (or when this frame draws nothing), 0 when refused or
  // culled. The block's rotation is rewritten to its low 16 bits.
  int Draw(SpriteDrawBlock& block);

  std::array<CzetTexture*, 8> textures{};  // not owned
};

// Builds the sprite request of a block without queueing it: 0 when refused
// or culled, else 1.
int BuildSpriteRequest(const CzetRender2DObject& slot, SpriteDrawBlock& block, SpriteRequest& request);

// One sprite per character from x in steps of 14, cell = character - 32.
// Returns 1.
int DrawDebugText(const char* text, CzetRender2DObject* slot, int x, int y);

constexpr int kRenderSlots = 1024;
// Slots 0 to 100 shared, 101 to 1023 per scene.
extern CzetRender2DObject gSprites[kRenderSlots];

}  // namespace zet
