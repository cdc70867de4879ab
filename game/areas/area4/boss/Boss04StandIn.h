#pragma once
// A stand-in for area 4's boss until the boss itself is built: it plays the
// boss's part in the area's script and nothing more. Made by the scroll
// master when the scroll stops over the shaft, it stops the map, switches
// the music and the fog as the boss's entrance does, shows the boss warning
// and lets the boss's hull rise out of the shaft, untouchable; 600 frames
// later the hull blows up, the boss music stops, and a second later it
// tells the master that the boss is beaten (the master's sub-phase 12 ->
// 13), which leads the stage to the area's clear.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class CBG004_BgObjMst;

class CBoss04StandIn final : public CEnemyRender3D {
 public:
  static constexpr int32_t kRiseFrames = 225;
  static constexpr int32_t kEndFrame = 600;
  static constexpr int32_t kReportFrame = kEndFrame + 60;

  explicit CBoss04StandIn(CBG004_BgObjMst* master);

  void Move() override;

  ObjectRef<CBG004_BgObjMst> master;
};

// The scroll master's maker of the boss.
CBoss04StandIn* MakeBoss04StandIn(CBG004_BgObjMst* master);
