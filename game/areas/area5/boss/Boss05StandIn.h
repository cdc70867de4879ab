#pragma once
// Stands in for the area boss (GSBoss05, still to be built) with what its
// controller does for the area: made by the scroll master at stage phase
// 6, it stops the enemy map, switches to the boss's track and shows the
// boss caption; once the fight and the machine's 360 frames of explosions
// would be over (a fixed time here) it stops the track, moves the master
// on to the shaft and calls the final boss in, and goes 300 frames later.
// Nothing of it is seen or can be hit. The boss's own controller takes its
// place through the same make function.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class CBG005_BgObjMst;

class CBoss05StandIn final : public CEnemyRender3D {
 public:
  // The controller's states, as the boss's own.
  enum State : int32_t {
    kStart = 0,
    kFighting = 1,
    kBeaten = 2,
    kExploding = 3,
    kHandOver = 4,
    kLeaving = 5,
  };

  static constexpr int kFrame = 0;  // int
  static constexpr int kState = 1;  // int

  static constexpr int32_t kCaptionFrame = 120;
  static constexpr int32_t kFightFrames = 2400;  // the rise and both phases
  static constexpr int32_t kExplosionFrames = 360;
  static constexpr int32_t kLeaveFrames = 300;

  explicit CBoss05StandIn(CBG005_BgObjMst* master);
  void Move() override;

  ObjectRef<CBG005_BgObjMst> master;
};

// The area boss, as the scroll master calls it in: its controller, which
// moves the master on once the fight is over.
CEnemyGlobal* MakeGSBoss05(CBG005_BgObjMst* master);
