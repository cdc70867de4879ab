#pragma once
// Area 4's mid-boss: a wide machine that rushes up the field from behind
// the ship, settles in the upper field, opens two long arms that hold beams
// down the field and (on normal and hard) sweep bullet streams, and
// launches spinning blade batteries at the ship. The stage makes its
// unseen controller in phase 7; when the body is destroyed, or after five
// attack cycles when it flies off, the controller tells the stage
// (kMidBossDone), which lets the map scroll again.
//
// One class for every piece; the kind, fixed at construction (the body
// rewrites its own to the wreck's), picks its role:
//   0        the controller: never seen, never hurt; keeps the stage
//   1        the body: hittable from 60 frames into its first attack cycle
//   2, 3     the left and right arm: beams and bullet streams
//   4, 6, 8  the left arm's segments, 5, 7, 9 the right's: they reach out
//            between body and arm as the arms open
//   10, 12   blade batteries (turning one way or the other): they drift
//            down the field, can be shot, and outlive the fight
//   11       a blade: three spin round each battery; they cannot be shot
//            and harm the ship through their row of boxes
//   21       the wreck: the body once destroyed; it sinks, burns and
//            blows up its arms (the left at its frame 120, the right at 160)
// Construction figures are one table in GEnemyMB04.cpp (with the
// controller, the body and the wreck); the arms, segments, batteries and
// blades are in GEnemyMB04Parts.cpp.
#include <cstdint>

#include "game/areas/common/StageController.h"
#include "game/areas/contract/Objects.h"

class GEnemyMB04 final : public CEnemyRender3D {
 public:
  enum Kind : int32_t {
    kController = 0,
    kBody = 1,
    kLeftArm = 2,
    kRightArm = 3,
    kLeftSegmentInner = 4,
    kRightSegmentInner = 5,
    kLeftSegmentMiddle = 6,
    kRightSegmentMiddle = 7,
    kLeftSegmentOuter = 8,
    kRightSegmentOuter = 9,
    kBatteryTurningLeft = 10,
    kBlade = 11,
    kBatteryTurningRight = 12,
    kWreck = 21,
  };

  // The body's states, which the arms and segments read; the wreck goes on
  // from 21 (23 blows up the left side, 24 the right).
  enum BodyState : int32_t {
    kArrive = 1,
    kOpen = 2,
    kAttack = 3,
    kFinished = 21,  // destroyed (the wreck's first frame) or out of time
    kLeaving = 22,   // flying off; the wreck's burning
    kLeftBlowsUp = 23,
    kRightBlowsUp = 24,
  };

  // The controller's states.
  enum ControllerState : int32_t {
    kMakeBody = 0,
    kFighting = 1,  // the body (or its wreck) moves it on once its end begins
    kEnding = 2,
    kReport = 3,
  };

  enum Work : int {
    kCounter = 0,     // int: f, the frame of the state (the attack cycle's 0 to 1151)
    kState = 1,       // int
    kBladeIndex = 2,  // int: a blade's place round its battery, 0 to 2
    kSwingDown = 3,   // int: an arm's bullet stream turns back (1) or out (0)
    kCycles = 10,     // int: the body's finished attack cycles
    kFade = 30,       // int: a blade's fade-in, 0 to 255
    kCharge = 31,     // int: an arm's charge counter
    kSwing = 3,       // float: an arm's stream angle, 0 to 0.45
    kOpening = 10,    // float: the body's arms, 0 closed to 1 open
    kOffsetX = 11,    // floats 11 to 13: the place on the parent
    kOffsetY = 12,
    kOffsetZ = 13,
    kBeamWidth = 31,  // float: an arm's beam
  };

  // The attack cycle and the timing that decides the fight.
  static constexpr int32_t kCycleFrames = 1152;
  static constexpr int32_t kHittableFrame = 60;
  static constexpr int32_t kTimeLimitCycles = 5;
  static constexpr int32_t kBatteriesUntil = 768;
  // The wreck: the sides blow up at these frames, the wreck itself at the last.
  static constexpr int32_t kLeftBlowsUpFrame = 120;
  static constexpr int32_t kRightBlowsUpFrame = 160;
  static constexpr int32_t kWreckFrames = 240;
  // Frames a body out of time flies off before it goes.
  static constexpr int32_t kLeaveFrames = 240;

  // The controller takes the stage as its link; the body the controller;
  // the arms, segments and blades their body or battery. Batteries take
  // none and start at (x, y, z), which no other kind uses.
  GEnemyMB04(int32_t kind, float x, float y, float z, CEnemyGlobal* link);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t State() const { return workInt[kState]; }
  int32_t Frame() const { return workInt[kCounter]; }
  float Opening() const { return workFloat[kOpening]; }
  // The body's (or the wreck's) word to its controller: its end has begun.
  void EndBegins();

  int32_t kind;
  // Kind 0: the stage it tells; kinds 1 and 21: their controller.
  ObjectRef<CStageController> stage;
  ObjectRef<GEnemyMB04> controller;

 private:
  void MoveController();
  void MoveBody();
  void MoveBodyAttack();
  void MoveWreck();
  void MoveArm();
  void MoveArmAttack(const GEnemyMB04& body, float side);
  void MoveSegment();
  void MoveBattery();
  void MoveBlade();
  void LaunchBatteries(int32_t frame);

  // The body this piece hangs on, or null once it is gone (the piece then
  // goes too).
  const GEnemyMB04* BodyOrLeave();
  // At `x` beside the body's middle (in the world's units), in its frame.
  void PlaceBeside(const GEnemyMB04& body, float x);
  // Once the wreck comes to this piece's side, it blows up and goes.
  void BlowUpInTurn(const GEnemyMB04& body, float side, int32_t explosion);
  // Left pieces -1, right ones +1.
  float Side() const;
};

// The stage's maker of the mid-boss's controller, in its phase 7.
GEnemyMB04* MakeGEnemyMB04(CStageController* stage);
