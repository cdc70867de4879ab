#pragma once
// Area 3's boss, its flying unit: a main body flanked by two side bodies,
// each with a folding wing and two batteries. It rides on the ground unit's
// back until the ground unit is beaten, takes off, and runs a 2000-frame
// attack script until it is shot down or has run it three times. One class
// serves every piece; the kind, given at construction and rewritten into
// wrecks and the finale, picks its figures and its routine:
//
//   1        the main body: made by the ground unit's body; builds the side
//            bodies, fires rings while riding, takes off, the attack script
//   2, 3     side bodies (left, right): their wing and batteries; separate
//            from the main body in the take-off, burst in its crash
//   4, 5     wings (left, right): unfold, then can be shot down; 6 wrecked
//   8        batteries (four): fire lasers in step with the attack script;
//            9 wrecked, rebuilt after a while
//   20       the main body's end: the crash into the sea, or the departure
//            after three cycles
//
// The main body's take-off ends the stage's wait for it (kBossPhase); it
// moves the ground unit's controller on twice (its end, then the blast or
// the departure's last frame), which stops the boss track and then tells
// the stage the fight is over. Every piece keeps the main body by
// weak reference; a piece whose parent is gone removes itself.
#include <cstdint>

#include "game/areas/area3/boss/GSBoss03.h"
#include "game/areas/common/BossPart.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/Objects.h"

class GSBoss03_2 final : public CBossPart {
 public:
  enum Kind : int32_t {
    kMainBody = 1,
    kSideBodyLeft = 2,
    kSideBodyRight = 3,
    kWingLeft = 4,
    kWingRight = 5,
    kWingWreck = 6,
    kBattery = 8,
    kBatteryWreck = 9,
    kEnd = 20,
  };

  // Work ints.
  enum WorkInt : int {
    kFrame = 0,    // the main body's attack script: f
    kState = 1,    //
    kFiring = 3,   // battery: set at its cue frames, it runs its schedule
    kIndex = 4,    // battery: 0 to 3
    kCycles = 10,  // main body: attack cycles completed
    kCharge = 31,  // main body: frames of a charge or the beam
    kGlow = 31,    // battery: frames of its muzzle's glow
  };

  // Work floats.
  enum WorkFloat : int {
    kFanSpeed = 3,
    kFanSpread = 4,
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): the mount offset in the parent's frame
    kBeamWidth = 31,
  };

  // The main body's states; the end's (kind 20) follow them.
  enum MainState : int32_t {
    kBuild = 0,
    kRiding = 1,
    kTakeOff = 2,
    kAttack = 3,
    kShotDown = 4,
    kCrash = 5,
    kDeparture = 21,
    kClimbing = 22,
    kGone = 23,
  };

  // The side bodies' states.
  enum SideState : int32_t {
    kSideBuild = 0,
    kSideMounted = 1,
    kSideSeparating = 2,
    kSideAwaitAttack = 3,
    kSideFighting = 4,
    kSideFalling = 5,
  };

  static constexpr int32_t kTakeOffFrames = 600;
  static constexpr int32_t kFlamesFrame = 180;
  static constexpr int32_t kCycleFrames = 2000;
  static constexpr int32_t kCyclesBeforeDeparture = 3;
  static constexpr int32_t kSeparateFrame = 71;
  static constexpr int32_t kBlastFrame = 300;
  static constexpr int32_t kCrashFrames = 480;
  static constexpr int32_t kClimbFrames = 120;
  static constexpr int32_t kLeftBurstFrame = 180, kRightBurstFrame = 210;
  // A battery's wreck is rebuilt after these frames (easy, normal, hard).
  static constexpr int32_t kRebuildFrames[3] = {450, 300, 150};

  // Kinds 1 to 5; the creator is the piece that makes it (the ground
  // unit's body for the main body).
  GSBoss03_2(CEnemyGlobal* creator, int32_t kind);
  // A battery on a side body, at `x` across, numbered `index` 0 to 3.
  static GSBoss03_2* ConstructBattery(GSBoss03_2* sideBody, float x, int32_t index);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t kind;
  // The main body: the ground unit's controller and body, and the stage.
  ObjectRef<GSBoss03> controller;
  ObjectRef<GSBoss03> groundBody;
  ObjectRef<CStageController> stage;
  // Every piece's main body (the main body's own is itself).
  ObjectRef<GSBoss03_2> mainBody;

 private:
  // GSBoss03_2.cpp
  void MoveMainBody();
  void BuildSideBodies();
  void Ride();
  void TakeOff();
  void ShotDown();
  void Depart();

  // GSBoss03_2Attack.cpp
  void AttackScript(float aim);
  void DownLaserVolley();
  void MissileSalvo();
  void UpLaserVolley();
  void UpLaserCharge();
  void LaserCharge();
  void Fan1(float aim);
  void Fan2();
  void Fan3(float aim);
  void MissileLaunch(int32_t slot);
  void BeamCharge();
  void Beam();
  void MoveByScript(int32_t f);

  // GSBoss03_2Parts.cpp
  void MoveSideBody();
  void SideBodyFalls();
  void MoveWing();
  void MoveWingWreck();
  void MoveBattery();
  void BatterySchedule(int32_t f);
  void MoveBatteryWreck();

  // GSBoss03_2Finale.cpp
  void MoveFinale();
  void Crash();
  void Blast();

  // Shared steps.
  // The main body's state and frame, or -1 when it is gone.
  int32_t MainState() const;
  int32_t MainFrame() const;
  // The side body's state for a wing, or -1.
  int32_t CarrierState() const;
  // The ground unit's controller one step on (the flying unit's end).
  void MoveControllerOn();
  // A splash on the sea about (x, z), and its spray; `spray` scales the
  // spray's offset.
  void Splash(float spray);
};
