#pragma once
// Every part of area 4's boss and the arena's set pieces, one class; the
// kind, fixed at construction (a destroyed top plate adds 20 to its own),
// picks the role:
//   2, 3     the left and right arm; 19, 20 their red afterimages
//   4, 5     the top front plates (24, 25 their wrecks); 6, 7 the bottom ones
//   8        the rear; 11 the tail's root, 12 its segments, 13 the pincer's
//            base, 14 and 15 its blades
//   9, 10    the links of the left and right arm's chain, ten a side
//   16       a hidden battery on an arm, 17 its flaps
//   18       a drone of the final phase (not linked to the body)
//   51       the shaft's pivot, owned by the body; 52 the shaft wall
//   53       the hatch that closes the shaft after the fight; 54, 55 its doors
// Kinds 21 to 50 have no role: made as such they do nothing.
//
// Parented parts keep their offset in the parent's frame (work floats 11
// to 13) and place themselves there every frame; a part whose parent is
// gone removes itself, so removing the body takes the machine with it.
// Construction and dispatch: GSBoss04Parts.cpp, with the set pieces; the
// arms: GSBoss04Arms.cpp; the links, plates, batteries, drones and
// afterimages: GSBoss04Fittings.cpp; the rear and the tail: GSBoss04Tail.cpp.
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/contract/Objects.h"

class GSBoss04;

class GSBoss04Parts final : public CBossPart {
 public:
  enum Kind : int32_t {
    kArmLeft = 2,
    kArmRight = 3,
    kPlateTopLeft = 4,
    kPlateTopRight = 5,
    kPlateBottomLeft = 6,
    kPlateBottomRight = 7,
    kRear = 8,
    kLinkLeft = 9,
    kLinkRight = 10,
    kTailRoot = 11,
    kTailSegment = 12,
    kPincerBase = 13,
    kPincerInner = 14,
    kPincerOuter = 15,
    kBattery = 16,
    kBatteryFlap = 17,
    kDrone = 18,
    kAfterimageLeft = 19,
    kAfterimageRight = 20,
    kPlateWreck = 20,  // a plate's kind + 20
    kShaftPivot = 51,
    kShaft = 52,
    kHatch = 53,
    kHatchDoorA = 54,
    kHatchDoorB = 55,
  };

  enum Work : int {
    kFrame = 0,          // int
    kState = 1,          // int
    kSide = 2,           // int: 0 left, 1 right; or the index in a chain
    kIndex = 3,          // int: the second index (an arm link's place in its chain)
    kFrontStep = 3,      // int: an arm's front-phase step
    kBeamTimer = 4,      // int: an arm's beam, counting down from 100
    kSeenOpen = 9,       // int: a top plate's openings
    kSubCounter = 10,    // int: an arm's attack cycle; else a sub-counter
    kSubState = 11,      // int
    kBatteryOpen = 12,   // int: an arm's signal to its battery
    kPincerSignal = 13,  // int: the pincer's step, copied by its blades
    kFade = 30,          // int: the set pieces' fade level, 255 to 0
    kCharge = 31,        // int: a beam's charge count; an afterimage's brightness
    kHeading = 0,        // float: an arm's heading in half-turns
    kOrbit = 3,          // float: an arm's orbit angle in half-turns
    kSwayPhase = 4,      // float: the tail's sway, half-turns
    kSwayValue = 5,      // float
    kSwayAmplitude = 6,  // float
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): the offset in the parent's frame
    kPoseAngle = 14,    // float: an arm's polar pose, half-turns
    kPoseRadius = 15,   // float; the tail's extension
    kDoorSpeed = 23,    // float
    kExtraZ = 23,       // float: an arm's flip offset
    kPunchX = 25,       // floats: an arm's punch target
    kRingHeading = 26,  // float: an arm's heading for its rings
    kPunchZ = 27,
    kAim = 28,        // float: an arm's punch aim, half-turns
    kBeamWidth = 31,  // float
  };

  enum SetPieceState : int32_t {
    kTilting = 1,       // the pivot: until the body's front phase
    kTiltingFront = 2,  // until its final phase
    kFollowing = 3,     // through the final phase
    kLevelling = 4,     // after the body's end
    kScrolling = 1,     // the shaft wall
    kFading = 2,
  };

  static constexpr int32_t kTailSegments = 8;
  static constexpr int32_t kFullFade = 255;

  // The creator: the body for its parts, the controller for the hatch, else
  // the part that makes this one.
  GSBoss04Parts(int32_t kind, CEnemyGlobal* creator);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t State() const { return workInt[kState]; }

  int32_t kind;
  // A drone's body (kept, not linked: it flies its course to the end).
  ObjectRef<> creator;

 private:
  // GSBoss04Parts.cpp
  void MoveShaftPivot();
  void MoveShaft();
  void MoveHatch();
  void MoveHatchDoor();

  // GSBoss04Arms.cpp
  void MoveArm();
  void ArmRest(float s);
  void ArmUnfold(float s);
  void ArmToAttackPlace(GSBoss04& body, float s);
  void ArmAttack(const GSBoss04& body, float s, float playerDirection);
  void ArmRingsAndBeam(float s);
  void ArmFoldBack(GSBoss04& body, float s);
  void ArmFront(const GSBoss04& body, float s);
  void ArmFlip(float s);
  void ArmSlideOff(const GSBoss04& body);
  void ArmPose(float s);
  void ArmBreakage(GSBoss04& body);

  // GSBoss04Fittings.cpp
  void MoveLink();
  void MovePlate();
  void MoveBattery();
  void MoveBatteryFlap();
  void MoveDrone();
  void MoveAfterimage();

  // GSBoss04Tail.cpp
  void MoveRear();
  void MoveTailRoot();
  void MoveTailSegment();
  void MovePincerBase();
  void MovePincerBlade();
  void TailFollow(const GSBoss04Parts& up);
};

// The boss controller's hatch over the shaft.
GSBoss04Parts* MakeGSBoss04Hatch(CEnemyGlobal* controller);
