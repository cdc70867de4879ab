#pragma once
// Area 3's second mid-boss, made by the stage over the sea (frame 1000 of
// its sub-state 8, which then holds its counter until this one reports): a
// flying body with two wings. It drops in from above the field, lands on
// the play plane, opens its wings and runs up to four attack cycles of 1024
// frames (homing-laser volleys from its wing tips, a long spray from both
// sides, fans of homing lasers) while it drifts toward the ship. Destroyed
// it crashes burning into the sea; not destroyed in time it climbs away.
// Either way its controller then sounds the alert, plays the set piece (a
// missile launch far off and a stream of falling debris) and reports to
// the stage, 243 frames after the body's end.
//
// One class for every piece; the kind picks its role:
//   0      the controller: never seen; makes the body, reports to the stage
//   1      the body (GEnemyMB03_02Body.cpp); it rewrites itself to 4, its
//          end: the crash (state 0) or the escape (state 98)
//   2, 3   left and right wing: live with the body
//   10     the set piece
// The controller stops the map when it is made; the stage's script leaves
// it stopped for the boss that follows.
#include <cstdint>

#include "game/areas/common/StageController.h"

class GEnemyMB03_02 final : public CEnemyRender3D {
 public:
  enum Kind : int32_t {
    kController = 0,
    kBody = 1,
    kLeftWing = 2,
    kRightWing = 3,
    kEnd = 4,
    kSetPiece = 10,
  };

  // The controller's states: the body's end moves it from kWaiting on.
  enum ControllerState : int32_t { kMakeBody = 0, kWaiting = 1, kAlert = 2, kSetPieceRuns = 3, kReport = 4 };
  // The body's states, and its end's.
  enum BodyState : int32_t { kSetUp = 0, kLanding = 1, kFighting = 2 };
  enum EndState : int32_t { kCrash = 0, kSinking = 1, kEscape = 98, kClimbing = 99 };

  // Work words.
  enum Work : int {
    kCounter = 0,     // int
    kState = 1,       // int
    kWingSignal = 9,  // int, body: 1 once the wings may open; wings: 1 once open
    kCycles = 11,     // int, body
    kSprayAngle = 0,  // float, body: half-turns
    kOffsetX = 11,    // floats 11 to 13, wings: the place in the body's frame
    kOffsetY = 12,
    kOffsetZ = 13,
    kDebrisA = 21,  // floats 21, 22, the set piece: the phases of its debris, radians
    kDebrisB = 22,
  };

  static constexpr int32_t kCycle = 1024, kCyclesBeforeEscape = 4;
  // A cycle's frames 271 to 329 never come.
  static constexpr int32_t kSkipFrom = 270, kSkipTo = 330;
  // Frames after touching down: the wings open, then the fight begins.
  static constexpr int32_t kWingsOpenAt = 60, kFightAt = 61;
  // The controller's waits after the body's end, before the set piece and
  // after it.
  static constexpr int32_t kAlertAfter = 60, kReportAfter = 180;
  static constexpr int32_t kCrashFrames = 120, kClimbFrames = 120;

  // The stage passes itself for the controller; the controller itself for
  // the body; the body for the wings; the set piece takes none.
  GEnemyMB03_02(CEnemyGlobal* creator, int32_t kind);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t kind;
  // The controller's stage, and the body's controller.
  ObjectRef<CStageController> stage;
  ObjectRef<GEnemyMB03_02> controller;

 private:
  void MoveController();
  void MoveBody();
  void MoveWing();
  void MoveEnd();
  void MoveSetPiece();

  void Land();
  void Fight();
  void HomingVolley();
  void Spray();
  void HomingFans();
  void Crash();
  void Climb();
  // The body's end is over: it vanishes and moves its controller on.
  void Finish();
};

// The stage's maker of its mid-boss (the controller).
CEnemyGlobal* MakeGEnemyMB03_02(CStageController* stage);
