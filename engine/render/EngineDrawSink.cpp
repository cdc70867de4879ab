/*
 * Passes each draw block on to the slot object or billboard function that builds its request, and
 * hands the result back to the game object. Game code first asks for a slot by number and then
 * gives it back with the block; a number out of range yields null, which the sprite and model
 * draws answer with 0, so a bad number ends as a refused draw. GetDrawSink reaches this sink only
 * after InstallEngineDrawSink has run.
 */
#include "engine/render/EngineDrawSink.h"

#include "engine/render/Render2DObject.h"
#include "engine/render/Render3DObject.h"
#include "engine/render/RenderBillboard.h"
#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"

namespace zet {

int EngineDrawSink::DrawSprite(SpriteDrawBlock& block, CzetRender2DObject* slot) {
  return slot != nullptr ? slot->Draw(block) : 0;
}

int EngineDrawSink::DrawModel(ModelDrawBlock& block, CzetRender3DObject* slot) {
  return slot != nullptr ? slot->Draw(block) : 0;
}

int EngineDrawSink::DrawModelWithMatrix(ModelDrawBlock& block, CzetRender3DObject* slot) {
  return slot != nullptr ? slot->DrawWithMatrix(block) : 0;
}

int EngineDrawSink::DrawBillboard(BillboardForm form, BillboardDrawBlock& block) {
  switch (form) {
    case BillboardForm::kFacing:
      // The member hides the free function of the same name, so the call must name the namespace.
      return zet::DrawBillboard(block);
    case BillboardForm::kFacingInParent:
      return DrawBillboardInParent(block);
    case BillboardForm::kRotated:
      return DrawBillboardRotated(block);
    case BillboardForm::kGradientQuad:
      return DrawBillboardGradientQuad(block);
    case BillboardForm::kQuad:
      return DrawBillboardQuad(block);
  }
  return 0;
}

int EngineDrawSink::DrawEffect(BillboardForm form, BillboardDrawBlock& block, EffectLook look, int32_t age) {
  return DrawEffectBillboard(form, block, look, age);
}

void EngineDrawSink::DrawCollisionBox(const float min[3], const float max[3]) {
  CzetRenderManager* manager = GetRenderManager();
  if (manager == nullptr) return;
  // The box's outline in the x-z plane at its lowest y.
  const Vector3 corners[4] = {
      {min[0], min[1], min[2]}, {max[0], min[1], min[2]}, {max[0], min[1], max[2]}, {min[0], min[1], max[2]}};
  int points[4][2];
  for (int i = 0; i < 4; ++i) ProjectToScreen(corners[i], &points[i][0], &points[i][1]);
  manager->AddBoxOutline(points);
}

CzetRender3DObject* EngineDrawSink::ModelSlot(int slot) {
  if (slot < 0 || slot >= 1024) return nullptr;
  return &gModels[slot];
}

CzetRender2DObject* EngineDrawSink::SpriteSlot(int slot) {
  if (slot < 0 || slot >= kRenderSlots) return nullptr;
  return &gSprites[slot];
}

CzetTexture* EngineDrawSink::PatternSlot(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= gPatternTextures.size()) return nullptr;
  return &gPatternTextures[static_cast<size_t>(slot)];
}

// The sink is a function static because SetDrawSink keeps only its address, which must stay valid
// after this returns.
void InstallEngineDrawSink() {
  static EngineDrawSink sink;
  SetDrawSink(&sink);
}

}  // namespace zet
