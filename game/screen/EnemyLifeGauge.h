#pragma once
// The boss life bar in the top-left corner of the screen: a dark frame and a
// white bar whose width follows the parent's life as a share of the life it
// had when the gauge was made. Each gauge takes a row, so several stack.
// The frame makes its bar; both mirror the parent's life and go the frame
// it runs out.
#include <cstdint>

#include "game/objects/EnemyRender.h"

enum LifeGaugeKind : int32_t {
  kGaugeFrame = 0,  // 0 and 1 behave alike
  kGaugeFrameAlt = 1,
  kGaugeBar = 2,    // made by the frame, with the frame as its parent
  kGaugeLabel = 3,  // a plain label sprite; goes with its parent
};

class CEnemyLifeGauge : public CEnemyRender2D {
 public:
  CEnemyLifeGauge(CEnemyGlobal* parent, int32_t kind, int32_t row);

  void Move() override;
  void MoveFrame();
  void MoveBar();

  int32_t kind;
  int32_t row;  // on screen at y = 36 + 16 x row

 private:
  // The parent after taking over its life, or null after removing itself.
  const CEnemyGlobal* MirrorParent();
  void StepState();
};
