#pragma once
// Area 5's scroll master: an invisible object below the stage controller
// (BGArea005.h) that carries the hall, the tunnel and the shaft
// (BG005BgObject.h) and moves them, so that the tunnel seems to rush past
// and later the shaft to fall away. It runs the area's inner script in its
// own sub-phase:
//   0  lays out the hall and the tunnel, shows the area's caption and
//      starts the opening camera;
//   1  rises from 50 below into place (1250 frames), then tells the stage
//      (kSetPieceDone: phase 1 to 2);
//   2  waits for the stage's turn to end (phase 3);
//   3  the tunnel scroll: speeds up to 1.5 a frame and wraps by the
//      tunnel's period whenever it has fallen back far enough; the tenth
//      wrap brings the mid-boss in; ends when the stage reaches phase 6;
//   4  brings the area boss in and tells the stage (phase 6 to 7);
//   5  waits for the stage to hear the area boss is beaten (ToShaft);
//   6  lays out the shaft and tells the stage (phase 7 to 8);
//   7  the shaft falls away, wrapping by its period, until the scene ends.
// It never removes itself: it dies with the stage or with the scene.
#include <cstdint>

#include "game/areas/common/StageController.h"
#include "game/areas/contract/Objects.h"

class CBG005_BgObjMst : public CEnemyRender3D {
 public:
  enum SubPhase : int32_t {
    kLayOut = 0,
    kRise = 1,
    kAwaitTurn = 2,
    kTunnel = 3,
    kBossCue = 4,
    kBossFight = 5,
    kShaftLayOut = 6,
    kShaft = 7,
  };

  // Work data.
  static constexpr int kCounter = 0;         // int: frames, or in the tunnel the wraps
  static constexpr int kSubPhase = 1;        // int
  static constexpr int kOffset = 11;         // floats 11 to 13: its place in the stage's frame
  static constexpr int kVerticalSpeed = 15;  // float: the shaft's fall a frame
  static constexpr int kTunnelSpeed = 16;    // float: the tunnel's rush a frame

  // The rise.
  static constexpr float kRiseDepth = -50.0f;
  static constexpr float kRiseStep = 0.04f;
  // The tunnel: its pieces repeat every 64 along z, and the master steps
  // back by one period once it has fallen behind -232.
  static constexpr float kTunnelAccel = 0.01f;
  static constexpr float kTunnelTopSpeed = 1.5f;
  static constexpr float kTunnelWrapBelow = -232.0f;
  static constexpr float kTunnelPeriod = 64.0f;
  static constexpr int32_t kMidBossWrap = 10;
  // The shaft: laid at 200 up with the master 194 below, falling ever
  // faster up to 1.5 a frame, and repeating every 96 below -248.
  static constexpr float kShaftAt = 200.0f;
  static constexpr float kShaftStart = -194.0f;
  static constexpr float kShaftAccel = 0.001f;
  static constexpr float kShaftTopSpeed = -1.5f;
  static constexpr float kShaftWrapBelow = -248.0f;
  static constexpr float kShaftPeriod = 96.0f;
  // Where the tunnel is laid, ahead in the stage's frame.
  static constexpr float kTunnelAt = 200.0f;

  explicit CBG005_BgObjMst(CEnemyGlobal* stage);
  void Move() override;

  // The stage, once the area boss's fight is over: the master moves on
  // from waiting to laying out the shaft.
  void ToShaft();

  int32_t SubPhase() const { return workInt[kSubPhase]; }
  int32_t Counter() const { return workInt[kCounter]; }
  plat::Vector3 Offset() const { return {workFloat[kOffset], workFloat[kOffset + 1], workFloat[kOffset + 2]}; }

 private:
  // Its stage's signal, when it hangs below one.
  void TellStage(StageSignal signal);
  void LayOut();
  void MoveTunnel();
  void MoveShaft();
  void SetOffset(float x, float y, float z);
};
