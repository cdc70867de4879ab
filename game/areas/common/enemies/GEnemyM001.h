#pragma once
// The medium enemy of areas 1 and 2: one class whose kind, fixed at
// construction, picks its role. Gunships loop in or dive and fire fans and
// lasers; armed platforms open their two-segment arms and fire lasers from
// their emitters; the armoured platform survives its first destruction,
// rolls back out of reach and fights again; drone pods behind a spinning disc
// guard burst (one kind letting ring drones loose); the carrier rises with
// its docked craft and rotating emitters, hangs and leaves, and when
// destroyed sinks in explosions and opens the map's extra waves; rocks block
// shots and harm on contact.
//
// Arm segments and the disc guard are kinds of this class too, made by their
// bodies as parts (parent and owner, so hits on them take the body's life).
// Construction figures live in one table (GEnemyM001.cpp); the routines of
// the parts, pods, carrier and rock in GEnemyM001Parts.cpp; the attack
// scripts of the gunships and platforms in GEnemyM001Attacks.cpp.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class GEnemyM001 : public CEnemyClipBySec3D {
 public:
  enum Kind : int32_t {
    kGunshipLoop = 1,    // loops up from below the play plane at the bottom edge
    kGunshipDrop = 2,    // drops from above at the bottom edge, fires, climbs out
    kArmedPlatform = 4,  // steers at the ship, opens its arms, fires lasers
    kArmLeftInner = 5,   // arm segments, parts of kinds 4, 9 and 16
    kArmLeftOuter = 6,   // (made by kind 5)
    kArmRightInner = 7,
    kArmRightOuter = 8,     // (made by kind 7)
    kArmouredPlatform = 9,  // two lives: shot down once, it rolls back and fights again
    kDiscGuard = 10,        // spins on kinds 9, 11 and 12
    kDronePodLoaded = 11,   // bursts into five ring drones
    kDronePod = 12,
    kCarrier = 13,
    kCarrierWreck = 14,  // a destroyed carrier turns into it
    kEscort = 15,        // the boss's fly-by escorts: no figures, no routine
    kFlyByPlatform = 16,
    kRock = 17,
    kGunshipDive = 18,   // dives to the bottom edge and fires lasers up the field
    kGunshipSweep = 19,  // sweeps across the field firing aimed fans
  };

  // Work data.
  static constexpr int kFrame = 0;         // int: frame counter of the phase
  static constexpr int kPhase = 1;         // int
  static constexpr int kArmCommand = 2;    // int: 0 extend, 1 retract; copied by the segments
  static constexpr int kSweepSide = 2;     // int, kind 19: 1 started right of centre
  static constexpr int kSignal = 10;       // int: kind 6 at an end stop; kind 13 destroyed
  static constexpr int kFireSignal = 16;   // int: the laser emitters fire while non-zero
  static constexpr int kChargeCount = 31;  // int, kind 1: the laser ports' charge
  static constexpr int kHeading = 0;       // float, half-turns (kinds 4, 16)
  static constexpr int kSpeed = 1;         // float (kinds 4, 16)
  static constexpr int kLoop = 2;          // float, kind 1: 0 to 1 over its half loop
  static constexpr int kDrift = 5;         // float, kind 9: sideways acceleration
  static constexpr int kSpiral = 6;        // float, kind 9: spiral offset, half-turns
  static constexpr int kTurnStep = 10;     // float, kind 4: last steering step
  static constexpr int kOffsetX = 11;      // float: an arm segment's offset along x
  static constexpr int kFireHeading = 16;  // float, half-turns, read by the emitters

  // Column: the enemy map's (x = column - 15). Parent: the body of an arm
  // segment or disc guard, null for every other kind.
  GEnemyM001(int32_t kind, int32_t column, CEnemyGlobal* parent);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }
  // A rock starts so far above the field that its 120 frames off the field
  // would run out before it got in: it counts them only once it is in.
  void CheckOffScreen() override;

  int32_t kind;

 private:
  // GEnemyM001Parts.cpp
  void MoveArmSegment();
  void MoveDiscGuard();
  void MoveDronePod();
  void MoveCarrier();
  void MoveWreck();
  void MoveFlyByPlatform();
  void MoveRock();

  // GEnemyM001Attacks.cpp
  void MoveGunshipLoop();
  void MoveGunshipDrop();
  void MoveGunshipDive();
  void MoveGunshipSweep();
  void MoveArmedPlatform();
  void MoveArmouredPlatform();
  void ArmouredPlatformVolleys();

  // Shared steps.
  void MakeCarrierHitBoxes();
  void MakeEngineFlame(float x, float y, float z, float scale);
  void MakeGunshipFlames();
  void MakeArms();
  void ThrowSplinters();
  float AimAtPlayer() const;
};

// The factories' maker: the kind at the map column, without a parent.
CEnemyGlobal* MakeGEnemyM001(int32_t kind, int32_t column);
