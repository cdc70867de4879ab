#pragma once
// Area 1's boss. The stage controller makes its controller (kind 0) at the
// boss cue, at counter 2800 of phase 4, through MakeGSBoss01; the
// controller sounds the alert, shows the caption, brings in the body and
// the boss track, and passes the fight on to the stage in four signals
// (each one sub-state on, 31 -> 35): the first attack phase begins, the
// second phase's body becomes vulnerable, the body is beaten or times out
// (the boss track stops) (kBossPhase each), and its end has played out
// (kBossDown).
//
// The fight as the body lives it: it flies past the camera from behind with
// six escorts, hangs far up the field while its arm muzzles fire, closes in
// and transforms (kind 1); in the first attack phase (kind 13) only its two
// arms can be hit, each with its own gauge, and each destroyed arm throws
// the body aside and breaks its armour block off as a wreck; with both arms
// gone the second phase (kind 14) opens the body itself. It is destroyed,
// or it retreats after five second-phase cycles (kind 102); either way the
// stage gets all four signals, once.
//
// One class for every piece, each a kind fixed at construction; the body
// rewrites its own kind as the fight moves on. GSBoss01.cpp holds the
// construction table, the controller and the body's course; GSBoss01Parts.cpp
// the parts that ride on the body; GSBoss01Attacks.cpp the attack scripts.
#include <cstdint>

#include "game/areas/common/StageController.h"
#include "game/areas/contract/Objects.h"

class GSBoss01 final : public CEnemyRender3D {
 public:
  enum Kind : int32_t {
    kController = 0,  // invisible; made by the stage with itself as creator
    kBody = 1,        // the entrance, made by the controller
    kCentrePiece = 2,
    kHatchTop = 3,
    kHatchUnder = 4,
    kFlapLeft = 5,
    kFlapRight = 6,
    kArmLeft = 7,  // linked to the body as parent only: hits are their own
    kArmRight = 8,
    kMuzzleLeft = 9,  // on the arms
    kMuzzleRight = 10,
    kBlockLeft = 11,  // on the arms as parent only; break off as wrecks
    kBlockRight = 12,
    kBodyFirstPhase = 13,  // the body's later kinds, never constructed
    kBodySecondPhase = 14,
    kBodyEnd = 102,  // destruction or retreat
  };

  // Work data.
  enum Work : int {
    kCounter = 0,         // int
    kState = 1,           // int; the stage's sub-state is its work int 1 as well
    kPose = 2,            // int, body: the pose request (2 during the transformation)
    kSlide = 2,           // int, parts 2 and 5 to 12: the part's own slide step
    kRollStep = 3,        // int, body: the roll manoeuvre's step
    kShots = 4,           // int, body: the shot counter (2 while the second phase sprays)
    kJolt = 4,            // int, body: the destruction's next jolt
    kFlyBySounded = 6,    // int, body
    kCycles = 10,         // int, body: cycles of the current attack phase
    kArmDestroyed = 10,   // int, arms: 1 once destroyed
    kArmsDestroyed = 14,  // int, body
    kRecoil = 15,         // int, body: 60 or -60 when an arm goes, counts to 0
    kCharge = 31,         // int, body and arms: the charge counter (the arms' beam length)
    kSweep = 5,           // float, body: the spray's sweep angle, half-turns
    kSpiral = 5,          // float, arms: the spiral's angle, half-turns
    kOpening = 10,        // float, parts: 0 closed to 1 open
    kRollRate = 15,       // float, body: the manoeuvre's roll acceleration
    kBeam = 31,           // float, arms: the beam's intensity, 0 to 1
  };

  // The body's states, in the order of the fight.
  enum State : int32_t {
    kSetUp = 0,
    kFlyBy = 1,
    kFarHover = 2,
    kClosingIn = 3,
    kReleased = 4,
    kFirstReport = 5,  // kind 13 from here
    kFirstPhase = 6,
    kSecondIntro = 7,  // kind 14
    kSecondPhase = 8,
    kBlowingUp = 9,  // kind 102
    kLastBlast = 10,
    kGone = 11,
    kRetreatStart = 21,
    kRetreating = 22,
    kRetreated = 23,
  };

  // The controller's states: it waits in 1, 3, 5 and 7 for the body and
  // signals the stage in 2, 4, 6 and 8.
  static constexpr int32_t kControllerDone = 9;
  static constexpr int32_t kBodyFrame = 60;          // the body and the boss track come
  static constexpr int32_t kControllerLinger = 300;  // after its last signal

  static constexpr int32_t kFirstPhaseCycle = 2100;  // the first phase's script restarts here
  static constexpr int32_t kSecondPhaseCycle = 900;
  static constexpr int32_t kArmsForcedAt = 3;     // first-phase cycles before the arms go by themselves
  static constexpr int32_t kMaxSecondCycles = 5;  // then it retreats
  static constexpr int32_t kRecoilFrames = 60;

  // The creator: the stage controller for kind 0, the controller for the
  // body, the body or an arm for the parts.
  GSBoss01(int32_t kind, CEnemyGlobal* creator);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t kind;
  ObjectRef<CStageController> stage;  // kind 0
  ObjectRef<GSBoss01> controller;     // the body

 private:
  // GSBoss01.cpp
  void MoveController();
  void MoveIntro();
  void MoveFirstPhase();
  void MoveSecondPhase();
  void MoveEnd();
  void SignalController();
  void ReleaseCamera();

  // GSBoss01Parts.cpp
  // The body the part rides on, or null; arms and blocks read it through the arm.
  GSBoss01* Body() const;
  GSBoss01* Arm() const;
  // False when the parent (or the body above it) is gone: the part is then killed.
  bool KeepsParent();
  void MoveCentrePiece();
  void MoveHatch();
  void MoveFlap();
  void MoveArm();
  void DestroyArm(GSBoss01& body);
  void MoveMuzzle();
  void MoveBlock();

  // GSBoss01Attacks.cpp
  void FirstPhaseScript();
  void ArmScript(const GSBoss01& body);
  void MuzzleVolley();
  void SecondPhaseScript();
  float AimAtPlayer() const;
  float PlayerX() const;
};

// The stage's cue: the boss's controller for this stage controller (null:
// the fight signals nobody).
GSBoss01* MakeGSBoss01(CStageController* stage);
