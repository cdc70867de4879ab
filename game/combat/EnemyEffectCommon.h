#pragma once
// The small billboard effect all combat code shares. One class carries every
// kind, chosen at construction: the constructor gives the kind its look and
// Move runs the kind's routine, which ends the effect when its animation is
// over. Effects live in list B and never collide.
#include <cstdint>

#include "game/objects/EnemyClipBySec.h"

enum CommonEffectKind : int32_t {
  kEffectPop = 23,    // a bullet or laser shot down or cleared; int parameter: colour row 0 to 3
  kEffectFlash = 25,  // a shrinking flash, the trail of the heavy bullet
};

class CEnemyEffectCommon : public CEnemyClipBySecBB {
 public:
  // The parent and the two parameters mean something different to each
  // kind (see CommonEffectKind).
  CEnemyEffectCommon(CEnemyGlobal* parent, int32_t kind, float x, float y, float z, float vx, float vy, float vz,
                     int32_t intParameter, float floatParameter);

  void Move() override;

  int32_t kind;

 private:
  void SetUpPop(int32_t colourRow);
  void SetUpFlash();
  void MovePop();
  void MoveFlash();

  // Moves the effect d units towards the camera eye, so it is drawn in
  // front of what it marks.
  void PullForward(float d);
  // (b/255, b/255, b/255, 1) from a brightness clamped to 0 .. 255.
  void SetGreyColour(int32_t& brightness);
};
