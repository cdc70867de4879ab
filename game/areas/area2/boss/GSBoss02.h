#pragma once
// Area 2's boss: a flagship that rises from below the play plane, fights in
// two forms and dies in a scripted sequence. One class serves every object
// of the fight; the kind, given at construction and rewritten by some
// routines, picks its figures and its routine:
//
//   0        the controller: made by the stage, it makes the body, plays the
//            boss track and signals the stage once, after the end
//   1        the body, first form: entrance, rise, the shield stage, the
//            arming, the first attack with its escort ships, the roll-over
//   27       the body, second form: circles the field with its zol arms and
//            bits, fires its beam
//   28       the destruction: explosions, the giant blast, the signal
//   2, 3     roof hatches that fire homing lasers
//   4, 5     side parts that swing open and carry the shields
//   6, 7     the shields, the targets of the shield stage; 10, 11 their wrecks
//   8, 9     missile batteries on the shields
//   12, 13   anchor claws thrown out with their chains (14 links, 15 tips)
//   32, 33   the second pair of claws, without cameras
//   16, 17   holders that bring the two escort ships (18, 19) in from the
//            sides; 20, 21 when they are let go at the roll-over
//   22, 23   arm holders that bring the zol arms (24, 25) and their pieces
//            (26) for the second form
//   29       the hull of an escort ship: its boxes while it is intact
//
// Every part keeps its offset in its parent's frame (work floats 11 to 13)
// and places itself there each frame, so what it tests is where it is in
// the world. A part whose parent is gone removes itself; removing the body
// takes the whole tree with it.
//
// Construction figures: one table (GSBoss02.cpp). Routines by what they do:
// the body's forms and its destruction in GSBoss02Body.cpp, the shield
// stage's parts in GSBoss02Shields.cpp, the claws, escort ships and arms in
// GSBoss02Escorts.cpp.
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/Objects.h"

class GSBoss02 final : public CBossPart {
 public:
  enum Kind : int32_t {
    kController = 0,
    kBody = 1,
    kHatchLeft = 2,
    kHatchRight = 3,
    kSidePartLeft = 4,
    kSidePartRight = 5,
    kShieldLeft = 6,
    kShieldRight = 7,
    kBatteryLeft = 8,
    kBatteryRight = 9,
    kShieldWreckLeft = 10,  // a shield rewrites itself into it
    kShieldWreckRight = 11,
    kClawLeft = 12,
    kClawRight = 13,
    kAnchorLink = 14,
    kAnchorTip = 15,
    kShipHolderLeft = 16,
    kShipHolderRight = 17,
    kEscortLeft = 18,
    kEscortRight = 19,
    kReleasedHolderLeft = 20,  // a ship holder rewrites itself into it
    kReleasedHolderRight = 21,
    kArmHolderLeft = 22,
    kArmHolderRight = 23,
    kZolArmLeft = 24,
    kZolArmRight = 25,
    kArmPiece = 26,
    kSecondForm = 27,   // the body rewrites itself into it
    kDestruction = 28,  // and then into this
    kHull = 29,
    kHullAlt = 30,  // the hull's routine; nothing makes it
    kSecondClawLeft = 32,
    kSecondClawRight = 33,
  };

  // Work ints.
  enum WorkInt : int {
    kFrame = 0,         // the phase's frame counter; parts copy the body's
    kPhase = 1,         // the phase; of the stage, its sub-state
    kAnimation = 2,     // parts: 0 closed, 1 opening, 2 open, 3 closing; side parts 4 and 5 swing slowly
    kTurnState = 3,     // second form: 0 to 3, the way its circling turns
    kIndex = 3,         // anchor links and tips: 0 to 19 along the chain; arm pieces: 0 outer, 1 and 2 middle
    kFanStep = 4,       // body: 0 to 4, the step of the aimed fans' speed
    kTube = 4,          // missile batteries: the next tube, 0 to 3
    kClawNumber = 4,    // anchor links and tips: 0 to 3 for claws 12, 13, 32, 33
    kCycle = 10,        // body: whole cycles of the current stage; 5 is its time-out
    kWreckState = 10,   // escort ships: 0 intact, 1 just wrecked, 2 wreck
    kHidden = 10,       // zol arms: 1 once retracted
    kWreckFrames = 11,  // escort ships: frames since the wreck, 1 to 60
    kWrecks = 14,       // body: shields (or escort ships) wrecked; at the end of the second form, the bits' end
    kDodge = 15,        // body: +60 or -60 when a shield wreck knocks it aside, counted back to 0
    kCharge = 31,       // body and hatches: the charge of the laser ports and the beam
  };

  // Work floats.
  enum WorkFloat : int {
    kHeading = 0,    // body in its shield stage: half-turns
    kExtension = 2,  // claws: the chain out, 0 to 1
    kSlide = 2,      // holders: how far out they still are
    kFanSpeed = 3,   // body: the speed step of the wide fans
    kSweep = 4,      // shields: the turn of their aimed triples, half-turns
    kOpen = 10,      // parts: 0 closed to 1 open; ship holders: their turn
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): the offset in the parent's frame
    kIntensity = 31,  // second form: the beam, 0 to 1
  };

  // Phases of the body (kinds 1, 27 and 28).
  enum BodyPhase : int32_t {
    kEntrance = 0,
    kRise = 1,
    kShieldStage = 2,
    kArming = 3,
    kFirstAttack = 4,
    kRollOver = 5,
    kSubmerged = 6,
    kResurfacing = 7,
    kSecondFormStart = 0,
    kSecondAttack = 1,
    kDestructionStart = 0,
    kBurning = 98,
    kBlast = 99,
    kGone = 100,
  };

  static constexpr int32_t kTimeOutCycles = 5;
  static constexpr int32_t kShieldCycle = 768;   // frames of a cycle of the shield stage
  static constexpr int32_t kAttackCycle = 1024;  // of either attack stage

  // The creator: the stage controller for the controller, else the object
  // that makes this part.
  GSBoss02(CEnemyGlobal* creator, int32_t kind);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t kind;
  // Who made it: the destruction reaches the controller through it.
  ObjectRef<> creator;
  // The controller's stage controller, or null.
  ObjectRef<CStageController> stage;
  // Shields, escort ships and zol arms: the body, their creator's parent.
  // Weak: a wreck that has left its parent finds out when the body is gone.
  ObjectRef<> body;

 private:
  // GSBoss02.cpp
  void MoveController();
  void MoveHull();

  // GSBoss02Body.cpp
  void MoveBody();
  void Entrance();
  void Rise();
  void ShieldStage(float aim, plat::Vector3 player);
  void Arming(plat::Vector3 player);
  void FirstAttack(float aim, plat::Vector3 player);
  void FirstAttackVolleys(float aim);
  void RollOver();
  void MoveSecondForm();
  void SecondFormAttacks();
  void MoveDestruction();
  void MakeEngineFlames();

  // GSBoss02Shields.cpp
  void MoveHatch();
  void MoveSidePart();
  void MoveShield();
  void ShieldFire(float heading);
  void MoveShieldWreck();
  void MoveBattery();

  // GSBoss02Escorts.cpp
  void MoveClaw();
  void MoveAnchorPiece();
  void MoveShipHolder();
  void MoveEscort();
  void EscortFire();
  void EscortWreck();
  void MoveReleasedHolder();
  void MoveArmHolder();
  void MoveZolArm();
  void MoveArmPiece();

  // Shared steps.
  // One frame of the open amount by the animation state (kOpen, kAnimation);
  // returns the state before the step.
  int32_t Animate(float openStep, float closeStep);
  // The body as a GSBoss02 (null when gone): the body link, or the parent.
  const GSBoss02* Body() const;
};

// The stage's cue: the controller for this stage controller (null: the
// fight signals nobody). It signals the stage (StageSignal::kBossDown)
// once, 182 frames after the destruction begins.
GSBoss02* MakeGSBoss02(CStageController* stage);
