#pragma once
// An invisible collision box fixed to a parent at a local offset, so one
// large object can be hit, and hurt the ship, in several places. It follows
// the parent's placement every frame and copies its hit words, so a touch
// on the box counts as a touch on the parent (the weapons charge the root
// owner) and the box hurts the ship exactly when the parent would.
#include "game/objects/EnemyRender.h"

class CEnemyDamageObject : public CEnemyRenderBB {
 public:
  // Owned by and placed in `parent`; it runs only while the parent exists.
  CEnemyDamageObject(CEnemyGlobal* parent, float offsetX, float offsetY, float offsetZ, float halfSizeX,
                     float halfSizeY, float halfSizeZ);

  void Move() override;
};
