#pragma once
// Area 2's medium craft: a large body that rises from under the play plane
// into the field, opens three pairs of missile hatches along its back (each
// hatch fires one missile 30 frames after it has opened), sweeps the ship
// with fans of bullets (not on easy) and dives off the bottom of the screen.
// Bodies of variants 3 to 6 come in from a side edge and turn to face the
// ship; variant 0 comes from the top edge and always faces down.
//
// The hatches are this class too (variants 1 left, 2 right), made by their
// body in its constructor, riding it as parent and owner; they can neither
// be hit nor hurt the ship.
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/contract/Objects.h"

class GEnemyA02M01 final : public BossPartOf<CEnemyClipBySec3D> {
 public:
  enum Variant : int32_t {
    kFromTop = 0,  // settles towards z 3
    kLeftHatch = 1,
    kRightHatch = 2,
    kFromLeft = 3,     // settles towards x -6
    kFromRight = 4,    // settles towards x 6
    kAcrossLeft = 5,   // from the left edge across to x 6
    kAcrossRight = 6,  // from the right edge across to x -6
  };

  // Work words.
  enum Work : int {
    kCounter = 0,  // int
    kState = 1,    // int
    kPair = 4,     // int, hatches: 0 front, 1 middle, 2 back
    kDelay = 5,    // int, hatches: frames before it opens
    kHeading = 0,  // float, bodies: half-turns, 1 down the field; the hatches aim by it
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): hatches: the offset on the body
  };

  // The column places a body (x = column - 15 from the top, z = 15 - column
  // from a side); a hatch takes its body as parent.
  GEnemyA02M01(int32_t variant, int32_t column, CEnemyGlobal* parent);

  void Move() override;

  int32_t variant;

 private:
  void MoveBody();
  void MoveHatch();
  void Fan(float muzzleAngle, float radius, float spread);
  void EngineFlame(float x, float y, float z);
  void TurnTowardPlayer();
};

// The factory's maker: the variant at the map column.
CEnemyGlobal* MakeGEnemyA02M01(int32_t variant, int32_t column);
