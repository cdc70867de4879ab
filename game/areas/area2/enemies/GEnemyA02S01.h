#pragma once
// The small enemies of area 2, one class for four kinds of enemy that the
// enemy map asks for by id; the variant is fixed at construction:
//
//   0      swerving gunship: swerves in from its side, fires a burst of
//          pairs straight down and swerves back out
//   1-4    curving gunships (from the top, the left, the right, the top
//          again with another explosion): brake, fire at the ship, curve
//          away faster and faster
//   5-7    ring carriers (from the top, the left, the right): never seen
//          and never hurt; they bring a turning ring of five craft in,
//          hold it for three seconds and back out
//   8      armoured carrier: blocks shots, crosses the field slowly and
//          drops thirty loop launchers, each swinging one craft round
//   10, 11 crossing gunships from the left; 11 fires aimed triples
//   12, 13 rolling batteries: rise from under the play plane, stop, and
//          spray turning pairs of bullets
//   15     rolling battery diving straight down, firing to both sides
//
// Every one of them leaves at once, without an explosion, when there is no
// ship. Construction figures are one table in GEnemyA02S01.cpp; the
// routines are in GEnemyA02S01Flight.cpp.
#include <cstdint>

#include "game/areas/contract/Objects.h"

class GEnemyA02S01 final : public CEnemyClipBySec3D {
 public:
  // x = column - 15 at the top edge, or z = 15 - column at a side edge.
  GEnemyA02S01(int32_t variant, int32_t column);

  void Move() override;

  int32_t variant;

  // Work words the routines share.
  enum Work : int {
    kCounter = 0,        // int
    kState = 1,          // int
    kTurnSide = 3,       // int, 0-4: 0 turns one way, 1 the other
    kLaunches = 3,       // int, 8: loop launcher rows dropped so far
    kHeading = 0,        // float, 1-4: half-turns, 1 down the field
    kSpiral = 0,         // float, 12 and 13: the spray's angle, half-turns
    kSpeed = 1,          // float, 1-4
    kTurnRate = 2,       // float, 1-4: half-turns a frame
    kRollRate = 3,       // float, 1-4: the bank while it curves
    kEntryZ = 8,         // float, 12 and 13
    kStopZ = 9,          // float, 12 and 13
    kRiseProgress = 10,  // float, 12 and 13: 0 to 1 over the rise
  };

  // Pairs of a swerving gunship's burst by difficulty (easy, normal, hard),
  // each a hundredth faster than the one before: the speeds add up in
  // single precision, which gives hard its seventh.
  static constexpr float kBurstLimit[3] = {0.03f, 0.04f, 0.06f};

 private:
  void MoveSwerving();
  void MoveCurving();
  void MoveRingCarrier();
  void MoveArmouredCarrier();
  void MoveCrossing();
  void MoveRisingBattery();
  void MoveDivingBattery();

  // The muzzle flash on the enemy at (x, y, z).
  void MuzzleFlash(float x, float y, float z, int32_t cell = 0);
  void Fire(int32_t kind, float x, float z, float heading, float speed);
  void FireSound() const;
  void EngineFlame(float x, float y, float z, float size);
  float AimAtPlayer() const;

  int32_t& Counter() { return workInt[kCounter]; }
  int32_t& State() { return workInt[kState]; }
};

// The factory's maker: the variant at the map column.
CEnemyGlobal* MakeGEnemyA02S01(int32_t variant, int32_t column);
