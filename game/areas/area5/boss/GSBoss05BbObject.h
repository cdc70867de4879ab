#pragma once
// One panel of the cage of light round area 5's boss (GSBoss05.h): a flat
// textured quad standing on a circle of radius 16 round the main body, a
// sixteenth of a half-turn wide and 3 high. The main body makes 48 of them
// in three rings, the middle ring half a step round, so the rings form a
// checkerboard of light and gaps. They turn with the main body's own yaw,
// change their texture when the first phase ends and go when the machine
// starts to sink. No collision, no attack.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class GSBoss05BbObject final : public CEnemyRenderBB {
 public:
  enum Kind : int32_t {
    kOuterRing = 0,   // the top and bottom rings
    kMiddleRing = 1,  // behaves alike
  };

  static constexpr int32_t kPanelsPerRing = 16;
  static constexpr float kRadius = 16.0f;
  static constexpr float kHalfWidth = 0.03125f;  // half-turns either side of its angle
  static constexpr float kHalfHeight = 1.5f;
  static constexpr int32_t kPatternCells = 128;

  // Work data.
  static constexpr int kRadiusSlot = 0;   // float: 16, set every frame
  static constexpr int kAngleSlot = 1;    // float: the place on the circle, half-turns
  static constexpr int kHeightSlot = 12;  // float: the centre's height over the main body

  // Hangs on the main body (parent, and owner in update mode 1) for kinds
  // 0 and 1; any other kind gets nothing and does nothing.
  GSBoss05BbObject(int32_t kind, CEnemyGlobal* mainBody, float angle, float height);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(patternSlot_); }

  // The pattern slot it draws (kPatternA5Panel, then kPatternA5PanelChanged).
  int32_t PatternSlot() const { return patternSlot_; }

  int32_t kind;

 private:
  void SetPattern(int32_t slot);

  int32_t patternSlot_ = 0;
};
