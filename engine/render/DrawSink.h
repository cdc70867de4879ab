#pragma once
// Where game objects hand their draw blocks. The render queues install the
// real sink; until then, and in headless runs, the default sink draws
// nothing. Tests install a recording sink.
#include "engine/render/DrawBlocks.h"
#include "engine/render/EffectBudget.h"

namespace zet {

// The billboard forms, picked by the object's billboard kind and parent.
enum class BillboardForm : int32_t {
  kFacing = 0,          // kind 0 without a parent
  kFacingInParent = 1,  // kind 0 placed by the parent's matrix
  kRotated = 2,         // kind 1
  kGradientQuad = 3,    // kind 2
  kQuad = 4,            // kind 3
};

class DrawSink {
 public:
  virtual ~DrawSink() = default;
  // Each returns 1 when the request was built, 0 when refused (as the
  // engine's draw functions do). The blocks are not const: the 3D and
  // billboard draws write the world matrix back.
  virtual int DrawSprite(SpriteDrawBlock&, CzetRender2DObject*) { return 0; }
  virtual int DrawModel(ModelDrawBlock&, CzetRender3DObject*) { return 0; }
  virtual int DrawModelWithMatrix(ModelDrawBlock&, CzetRender3DObject*) { return 0; }
  virtual int DrawBillboard(BillboardForm, BillboardDrawBlock&) { return 0; }
  // An explosion's fireball, glow or shard: the same draw, told what it is
  // and how old, for the effect budget (EffectBudget.h) to judge.
  virtual int DrawEffect(BillboardForm form, BillboardDrawBlock& block, EffectLook /*look*/, int32_t /*age*/) {
    return DrawBillboard(form, block);
  }
  // Debug outline of an object's x-z collision box.
  virtual void DrawCollisionBox(const float /*min*/[3], const float /*max*/[3]) {}
  // The model resource slots live with the render side; game code asks for
  // one by number.
  virtual CzetRender3DObject* ModelSlot(int /*slot*/) { return nullptr; }
  // The same for the sprite slots.
  virtual CzetRender2DObject* SpriteSlot(int /*slot*/) { return nullptr; }
  // The same for the pattern textures that billboards draw their cells from.
  virtual CzetTexture* PatternSlot(int /*slot*/) { return nullptr; }
};

// The installed sink; never null.
inline DrawSink& SilentDrawSink() {
  static DrawSink silent;
  return silent;
}
inline DrawSink*& DrawSinkStorage() {
  static DrawSink* current = &SilentDrawSink();
  return current;
}
inline DrawSink& GetDrawSink() { return *DrawSinkStorage(); }
// Null puts the silent sink back. Returns the previous sink.
inline DrawSink* SetDrawSink(DrawSink* sink) {
  DrawSink* previous = DrawSinkStorage();
  DrawSinkStorage() = sink ? sink : &SilentDrawSink();
  return previous;
}

}  // namespace zet
