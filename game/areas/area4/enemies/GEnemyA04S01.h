#pragma once
// Area 4's ordinary enemies, placed by the enemy map through the area's
// factory: one class, 31 kinds fixed at construction.
//   0-2    steering fliers (in from the top, the left, the right): slow
//          down, bend toward the ship, fire a fan, speed away
//   3      the walker: drops in, lands on its unfolding legs, climbs back
//          up the field firing twin streams and leaves flipping over
//   4-12   ground units rising from below the field (4-6 drifting in,
//          7-9 toward the middle, 10-12 straight), firing aimed volleys
//   13-18  ground units from the left (13-15) and the right (16-18)
//   19-22  spinning fliers (from the top, left, right, bottom)
//   23     the ring spawner: unseen, it lets a ring of 33 fliers close in
//   24-29  tanks (from the top, 24-26, or the bottom, 27-29) whose turret
//          aims and fires while they are in the upper half of the field
//   30     the laser flier: charges and fires twin lasers down the field
// Construction figures are one table in GEnemyA04S01.cpp; the routines are
// in GEnemyA04S01Fliers.cpp, GEnemyA04S01Walker.cpp and
// GEnemyA04S01Ground.cpp, the steps they share in Area4Steps.h.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class GEnemyA04S01 final : public CEnemyClipBySec3D {
 public:
  enum Kind : int32_t {
    kFlierFromTop = 0,
    kFlierFromLeft = 1,
    kFlierFromRight = 2,
    kWalker = 3,
    kRiserDrifting = 4,   // 4-6
    kRiserToMiddle = 7,   // 7-9
    kRiserStraight = 10,  // 10-12
    kSideFromLeft = 13,   // 13-15
    kSideFromRight = 16,  // 16-18
    kSpinnerFromTop = 19,
    kSpinnerFromLeft = 20,
    kSpinnerFromRight = 21,
    kSpinnerFromBottom = 22,
    kRingSpawner = 23,
    kTankFromTop = 24,     // 24-26
    kTankFromBottom = 27,  // 27-29
    kLaserFlier = 30,
  };

  enum Work : int {
    kCounter = 0,     // int
    kState = 1,       // int
    kSide = 2,        // int: ground units from the sides, 1 from the right
    kLanding = 10,    // int: the walker's landing signal, which its legs read
    kCharge = 31,     // int: the laser flier's charge; the tanks' vibration phase
    kHeading = 0,     // float: half-turns
    kSpeed = 1,       // float: along the heading; the ring spawner's next angle
    kSideways = 3,    // float: the tanks' sideways speed
    kBank = 10,       // float: the steering fliers' roll
    kSideAccel = 16,  // float: kinds 7 to 9's sideways braking
  };

  // The ring: a flier every 16 frames, a sixteenth of a circle apart, until
  // the angle has passed a whole turn.
  static constexpr int32_t kRingEvery = 16;
  static constexpr float kRingStep = 0.0625f;

  GEnemyA04S01(int32_t kind, int32_t column);

  void Move() override;

  // The walker's landing signal: 1 from early in its descent until it
  // leaves; its legs unfold and fold by it.
  int32_t LandingSignal() const { return workInt[kLanding]; }

  int32_t kind;

 private:
  void MoveSteeringFlier();
  void MoveSpinningFlier();
  void MoveLaserFlier();
  void MoveRingSpawner();
  void MoveWalker();
  void MoveRiser();
  void MoveSideUnit();
  void MoveTank();

  // The volleys of kinds 4 to 12 by the frame of their attack.
  void RiserVolleys(int32_t frame);
  // The smoke and spray a surface unit leaves, and its death.
  void GroundTrail();
  void GroundDeath();
};

// The factory's maker: `variant` is the kind.
CEnemyGlobal* MakeGEnemyA04S01(int32_t variant, int32_t column);
