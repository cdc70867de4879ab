#pragma once
// The boss's flying unit (GSBoss03_2) is still to be built. Until it is,
// this stand-in rides on the ground unit's back and moves the fight on as
// the flying unit does, so the area reaches its end:
//   - it sits on the body, untouchable, until the body has driven back
//     (state 7); then it raises the stage phase to 10 and lifts off to the
//     play plane;
//   - 600 frames later, where the real unit's take-off ends, it lets the
//     ship and the camera go (the ground unit's defeat held both);
//   - 300 frames on, where the flying unit would go down, it moves the
//     controller's state on (the boss track stops), and 120 frames later,
//     where its end would have played out, again (the stage is told the
//     fight is over), and goes.
#include <cstdint>

#include "game/areas/area3/boss/GSBoss03.h"

class GSBoss03FlyingStandIn final : public CEnemyRender3D {
 public:
  static constexpr int32_t kTakeOffFrames = 600;
  static constexpr int32_t kDownFrame = kTakeOffFrames + 300;
  static constexpr int32_t kGoneFrame = kDownFrame + 120;

  // Made by the body, which carries it.
  explicit GSBoss03FlyingStandIn(GSBoss03* body);
  void Move() override;

  ObjectRef<GSBoss03> body;
  ObjectRef<GSBoss03> controller;
};
