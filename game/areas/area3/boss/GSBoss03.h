#pragma once
// Area 3's boss, its ground unit: a tracked machine that rides the platform
// holder through the stage's pendulum and turn, carrying the flying unit on
// its back. One class serves every piece; the kind, given at construction
// and rewritten by destroyed parts into their wrecks, picks its figures and
// its routine:
//
//   0        the controller: made by the stage, it makes the body; it stops
//            the boss track and tells the stage the fight is over as the
//            flying unit moves its state on (1 -> 2, 3 -> 4)
//   1        the body: builds everything, its entrance (camera, track,
//            caption), rides the turning stage, its defeat, the drive off
//            and the last explosion
//   2, 3     outer hatches (left, right): open and launch craft
//            (GEnemyA03P01 kinds 4 and 5) every 200 frames
//   4, 5     inner hatches under them
//   6        small batteries (ten): targets in the stage's turn; 13 wrecked
//   7        the large battery's base: holds its life, a target in the
//            last stand; 15 wrecked, which beats the ground unit
//   8        the large battery's turret: the hit box (owned by the base),
//            charges and fires the beam
//   9, 10    gun mounts and their guns (six): targets in the turn; 14 wrecked
//   11, 12   missile hatches (six, left and right): salvos, then pods
//   16       the caterpillar tracks: dust and marks
//   17, 18   the shadow (18 trembles)
//   21       the muzzle marker at the turret's mouth
//
// The parts take their phases from the body's state: 2 after the entrance
// (stage phase 7), 3 in the stage's turn (phase 8), 4 in the last stand
// (phase 9), 5 and on once beaten. Every part keeps its offset in its
// parent's frame (work floats 11 to 13) and places itself there each frame;
// a part whose parent is gone removes itself. Every piece keeps the stage
// and the body by weak reference, so nothing reads a dead ancestor.
//
// Construction figures: one table (GSBoss03.cpp, with the controller);
// the body in GSBoss03Body.cpp, the mounted parts in GSBoss03Parts.cpp.
// The flying unit it carries is GSBoss03_2 (GSBoss03_2.h).
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/Objects.h"

class GSBoss03 final : public CBossPart {
 public:
  enum Kind : int32_t {
    kController = 0,
    kBody = 1,
    kOuterHatchLeft = 2,
    kOuterHatchRight = 3,
    kInnerHatchLeft = 4,
    kInnerHatchRight = 5,
    kSmallBattery = 6,
    kLargeBatteryBase = 7,
    kLargeBatteryTurret = 8,
    kGunMount = 9,
    kGun = 10,
    kMissileHatchLeft = 11,
    kMissileHatchRight = 12,
    kBatteryWreck = 13,  // a small battery rewrites itself into it
    kGunWreck = 14,      // a gun
    kLargeBatteryWreck = 15,
    kCaterpillar = 16,
    kShadow = 17,
    kTremblingShadow = 18,
    kMuzzleMarker = 21,
  };

  // Work ints.
  enum WorkInt : int {
    kFrame = 0,        // caterpillar: its animation step, 0 to 5
    kState = 1,        //
    kLid = 2,          // hatches: 0 shut, 1 opening, 2 open, 3 closing
    kSubStep = 2,      // small battery: 0 to 12, its attack cycle
    kIndex = 3,        // missile hatches: 0 to 5 in the order they were made
    kTracking = 4,     // large battery: 1 while the base and turret follow the ship
    kCycles = 10,      // large battery base: beam cycles of the last stand
    kFireFlag = 16,    // gun: its emitters fire while set (kWorkIntFireWord)
    kRumble = 29,      // body: 1 while its engines rumble
    kTremble = 31,     // body: its tremble phase
    kBeamCounter = 31  // turret: frames of the charge or the beam
  };

  // Work floats.
  enum WorkFloat : int {
    kHeading = 0,  // turrets: the heading, half-turns; gun mount: the stage yaw, radians
    kSweep = 1,    // missile hatches: the pods' sweep, radians
    kAim = 5,      // turrets: the aimed heading, half-turns
    kOpen = 10,    // hatches: the lid, 0 shut to 1 open
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): the offset in the parent's frame; the body's local place
    kMuzzle = 15,       // turret: 15 to 17, the muzzle's world place
    kBackSpeed = 16,    // body: its speed back down the field at the end
    kFireHeading = 16,  // gun: its emitters' aim (kWorkFloatEmitterAim), half-turns
    kBeamWidth = 31,    // turret
  };

  // The body's states.
  enum BodyState : int32_t {
    kBuild = 0,
    kEntrance = 1,
    kAwaitTurn = 2,
    kRiding = 3,
    kLastStand = 4,
    kDefeat = 5,
    kFallingBack = 6,
    kDrivingOff = 7,
    kFinalExplosion = 8,
  };

  // The controller's states: the flying unit moves 1 -> 2 and 3 -> 4.
  enum ControllerState : int32_t {
    kMakeBody = 0,
    kFighting = 1,
    kFlyingUnitDown = 2,
    kAwaitFinale = 3,
    kSignalStage = 4,
    kLingering = 5,
  };

  static constexpr int32_t kEntranceFrames = 180;
  static constexpr int32_t kBeamCycle = 200;
  static constexpr int32_t kLastStandCycles = 10;
  static constexpr int32_t kCraftEvery = 200;
  static constexpr int32_t kControllerLingers = 300;
  static constexpr int32_t kBodyLingers = 300;
  // The body's world place: 79 across from the platform's x, 2 above it.
  static constexpr float kRideX = 79.0f;
  static constexpr float kRideY = 2.0f;

  // The creator: the stage controller for the controller, else the piece
  // that makes this one.
  GSBoss03(CEnemyGlobal* creator, int32_t kind);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  // The body's state, or -1 when it is gone.
  int32_t BodyState() const;
  // The stage's yaw, radians (0 when the stage is gone).
  float StageYaw() const;

  int32_t kind;
  ObjectRef<CStageController> stage;
  // Every part's body (the body's own is itself).
  ObjectRef<GSBoss03> body;

 private:
  // GSBoss03.cpp
  void MoveController();

  // GSBoss03Body.cpp
  void MoveBody();
  void Build();
  void Entrance();
  void Ride(float shareX);
  void Defeat();
  void FallBack();
  void DriveOff();
  void FinalExplosion();
  void FinalBurst();
  void ScatterExplosions(int32_t explosionKind, int32_t spread);
  void PlaceBody();

  // GSBoss03Parts.cpp
  void MoveOuterHatch();
  void MoveInnerHatch();
  void MoveSmallBattery();
  void SmallBatteryCycle();
  void MoveLargeBatteryBase();
  void MoveLargeBatteryTurret();
  void BeamCycle();
  void MoveMuzzleMarker();
  void MoveGunMount();
  void MoveGun();
  void MoveMissileHatch();
  void MoveWreck();
  void MoveLargeBatteryWreck();
  void MoveCaterpillar();
  void MoveShadow();

  // Shared steps.
  // To state `next` with its counter at 0 once the body is in `bodyState`;
  // true then.
  bool Follow(int32_t bodyState, int32_t next);
  // Takes damage and harms the ship as an attack (a homing target), or
  // blocks the ship's weapons as a body.
  void OpenToDamage(bool open);
  // Turns into its wreck: nothing hits it, it harms nothing, it is unseen.
  void BecomeWreck(int32_t wreckKind);
  // The lid by its command, and the lid's roll outward.
  void AnimateLid();
  // The turning law toward kAim, and the yaw that points it there on the
  // turned stage.
  void TurnTurret();
};

// The turning law of the turrets: a step of a quarter of the way from
// `heading` to `aim` (half-turns), the shorter way round, at most 0.01; the
// result wrapped into [0, 2].
float TurretStep(float heading, float aim);

// The stage's maker of its boss: the controller under this stage.
GSBoss03* MakeGSBoss03(CStageController* stage);
