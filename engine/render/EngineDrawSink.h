#pragma once
// The draw sink that turns game objects' draw blocks into queued requests.
#include "engine/render/DrawSink.h"

namespace zet {

class EngineDrawSink : public DrawSink {
 public:
  int DrawSprite(SpriteDrawBlock& block, CzetRender2DObject* slot) override;
  int DrawModel(ModelDrawBlock& block, CzetRender3DObject* slot) override;
  int DrawModelWithMatrix(ModelDrawBlock& block, CzetRender3DObject* slot) override;
  int DrawBillboard(BillboardForm form, BillboardDrawBlock& block) override;
  int DrawEffect(BillboardForm form, BillboardDrawBlock& block, EffectLook look, int32_t age) override;
  void DrawCollisionBox(const float min[3], const float max[3]) override;
  CzetRender3DObject* ModelSlot(int slot) override;
  CzetRender2DObject* SpriteSlot(int slot) override;
  CzetTexture* PatternSlot(int slot) override;
};

// Puts the engine's sink in place (once the device exists).
void InstallEngineDrawSink();

}  // namespace zet
