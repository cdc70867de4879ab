#pragma once
// Area 5's mid-boss: a large robot that flies up the tunnel from behind the
// ship rolling, climbs into the play plane and turns to face the ship. It
// fights in two phases: first its two arms (lasers, homing lasers) while its
// chest fires arrow volleys and side cannons, then, with both arms broken,
// its body (missiles, a rotating spray, a beam, homing lasers). The scroll
// master's tenth tunnel wrap makes its unseen controller, which stops the
// enemy map for the rest of the area; once the robot is destroyed (or out
// of time) the controller tells the stage (kMidBossDone), which moves on
// from phase 3 to 4, and fades the area's music out over 100 frames; it
// goes at stage phase 6.
//
// One class for every piece; the kind, fixed at construction (the body and
// the arms rewrite their own as they break), picks its role:
//   0       the controller: never seen, never hurt
//   1       the root: unseen, at scale 3; carries and steers the robot,
//           runs the phases and fires the chest's guns
//   2       the body: hittable in the second phase only
//   3       the waist; 6-9 the legs (with exhaust flames), 10-11 the
//           shields: decorative, never targets
//   4, 5    the left and right arm: hittable in the first phase
//   12      the body's wreck; 13, 14 the arms' wrecks (smoking stumps)
// Every piece but the controller and the root hangs on its parent, goes
// with it, and copies its turn: 0 while the robot faces away, 1 once it
// faces the ship; the decorative poses follow it.
//
// GEnemyMB05.cpp holds the construction table, the controller, the
// decorative pieces and the wrecks; GEnemyMB05Root.cpp the root's course
// and guns; GEnemyMB05Attacks.cpp the arms' and the body's attacks.
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/contract/Objects.h"

class GEnemyMB05 final : public CBossPart {
 public:
  enum Kind : int32_t {
    kController = 0,
    kRoot = 1,
    kBody = 2,
    kWaist = 3,
    kLeftArm = 4,
    kRightArm = 5,
    kLeftUpperLeg = 6,
    kRightUpperLeg = 7,
    kLeftLowerLeg = 8,
    kRightLowerLeg = 9,
    kLeftShield = 10,
    kRightShield = 11,
    kBodyWreck = 12,  // the later kinds: never constructed
    kLeftArmWreck = 13,
    kRightArmWreck = 14,
  };

  // The controller waits on the root, then tells the stage and fades the
  // music.
  enum ControllerState : int32_t { kMakeRoot = 0, kWaitOnRoot = 1, kRobotDown = 2, kFading = 3 };

  // The root's states: the entrance (0-2), the first phase (3), the pause
  // between the phases (4-5), the second phase (6), the destruction (11-12)
  // and the wait for the stage's phase 6 (13).
  enum RootState : int32_t {
    kRootSetUp = 0,
    kFlyIn = 1,
    kClimb = 2,
    kPhaseOne = 3,
    kPhaseOneOver = 4,
    kPause = 5,
    kPhaseTwo = 6,
    kBlowUp = 11,
    kSinking = 12,
    kGone = 13,
  };

  // The root's turn: at rest facing away, turning to face the ship, facing
  // it, turning back.
  enum TurnState : int32_t { kAtRest = 0, kTurningToFace = 1, kFacing = 2, kTurningBack = 3 };

  // An arm waits for the first phase, then attacks.
  enum ArmState : int32_t { kArmSetUp = 0, kArmWaiting = 1, kArmAttacking = 2 };
  // The body wakes 120 frames after it is made, waits out the first phase
  // and attacks in the second.
  enum BodyState : int32_t {
    kBodySetUp = 0,
    kBodyWaking = 1,
    kBodyPhaseOne = 2,
    kBodyWaiting = 3,
    kBodyAttacking = 4,
  };
  // A wreck: set-up, burning (an arm's: 30 frames of blasts), then the
  // arms' stumps smoke and the body's wreck is done.
  enum WreckState : int32_t { kWreckSetUp = 0, kWreckBurning = 1, kWreckSmoking = 2 };

  // Work data.
  enum Work : int {
    kCounter = 0,     // int: per kind; the arms and the body take the root's
    kState = 1,       // int
    kCycles = 9,      // int, root: finished cycles of the phase
    kTurnState = 10,  // int, root
    kLostArms = 11,   // int, body: arm wrecks that have finished bursting
    kCharge = 31,     // int: the charge counter
    kSpin = 0,        // float, body: the spray's turn, half-turns
    kTurn = 10,       // float: 0 facing away to 1 facing the ship
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): the place in the parent's frame
    kVolume = 20,     // float, controller: the area track's factor
    kBeamWidth = 31,  // float, body
  };

  static constexpr float kRootScale = 3.0f;
  // The phases' cycles and how many of them the pieces last.
  static constexpr int32_t kPhaseOneCycle = 640;
  static constexpr int32_t kPhaseTwoCycle = 1024;
  static constexpr int32_t kArmsGiveUpAt = 4;
  static constexpr int32_t kBodyGivesUpAt = 5;
  static constexpr int32_t kPauseFrames = 120;  // between the phases: ends on the frame after
  static constexpr int32_t kBodyWakes = 120;
  static constexpr int32_t kArmBurstFrames = 30;
  static constexpr int32_t kFinalBlastFrame = 120;  // of the root's sinking
  static constexpr int32_t kTurnBackFrame = 60;
  static constexpr float kFadeStep = 0.01f;  // the area's music fades out over 100 frames

  // The controller's creator is the scroll master (or none); the root's the
  // controller; every other piece's its parent.
  GEnemyMB05(int32_t kind, CEnemyGlobal* creator);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t State() const { return workInt[kState]; }
  int32_t Frame() const { return workInt[kCounter]; }
  int32_t Cycles() const { return workInt[kCycles]; }
  float Turn() const { return workFloat[kTurn]; }

  int32_t kind;
  ObjectRef<> creator;               // kind 0: the scroll master it hangs on
  ObjectRef<GEnemyMB05> controller;  // kind 1: the controller its end moves on

 private:
  // GEnemyMB05.cpp
  void MoveController();
  void MoveWaist();
  void MoveLeg();
  void MoveShield();
  void MoveBodyWreck();
  void MoveArmWreck();
  // Gone without a piece of the robot above it (false, the piece killed);
  // else it stands at its place in the parent's frame and takes the
  // parent's turn.
  bool Follow();
  GEnemyMB05* Parent() const;
  // The root above the body (through an arm's body); null once gone.
  GEnemyMB05* Root() const;
  void SetOffset(float x, float y, float z);

  // GEnemyMB05Root.cpp
  void MoveRoot();
  void RootPhaseOne();
  void RootPhaseTwo();
  void RootTurn();
  void FinalBlast();
  void TurnSparks();

  // GEnemyMB05Attacks.cpp
  void MoveArm();
  void ArmAttack();
  void BreakArm();
  void MoveBody();
  void BodyAttack();
};

// The scroll master's tenth tunnel wrap: the mid-boss's controller, hanging
// below the master.
GEnemyMB05* MakeGEnemyMB05(CEnemyGlobal* master);
