#pragma once
// Bases that remove an object once it has stayed off the field for more
// than 120 consecutive frames (x outside [-20, 20] or z outside [-14, 14]).
// One that comes back before its 121st frame outside survives.
#include "game/objects/EnemyRender.h"

class CEnemyClipBySec3D : public CEnemyRender3D {
 public:
  explicit CEnemyClipBySec3D(uint8_t layer) : CEnemyRender3D(layer) {}
  void CheckOffScreen() override;

  int32_t outside = 0;
  int32_t outsideFrames = 0;
};

class CEnemyClipBySecBB : public CEnemyRenderBB {
 public:
  explicit CEnemyClipBySecBB(uint8_t layer) : CEnemyRenderBB(layer) {}
  void CheckOffScreen() override;

  int32_t outside = 0;
  int32_t outsideFrames = 0;
};
