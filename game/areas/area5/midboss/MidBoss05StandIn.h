#pragma once
// Stands in for the area's robot mid-boss (GEnemyMB05, still to be built)
// with what its controller does for the area: made by the scroll master's
// tenth tunnel wrap, it stops the enemy map for the rest of the area, and
// once the fight would be over (a fixed time here: the robot's entrance
// and a short fight) moves the stage on from phase 3 to 4 and fades the
// area's music out; it goes at stage phase 6. Nothing of it is seen or can
// be hit. The robot's own controller takes its place through the same make
// function.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class CMidBoss05StandIn final : public CEnemyRender3D {
 public:
  enum State : int32_t {
    kFighting = 1,  // the robot's controller waits here on its root
    kDown = 2,
    kFading = 3,
  };

  // Work data, as the robot's controller keeps them.
  static constexpr int kFrame = 0;    // int
  static constexpr int kState = 1;    // int
  static constexpr int kVolume = 20;  // float: the area track's factor

  static constexpr int32_t kFightFrames = 1800;
  static constexpr float kFadeStep = 0.01f;  // the area's music fades out over 100 frames

  explicit CMidBoss05StandIn(CEnemyGlobal* master);
  void Move() override;
};

// The mid-boss, as the scroll master calls it in: its controller, hanging
// below the master.
CEnemyGlobal* MakeGEnemyMB05(CEnemyGlobal* master);
