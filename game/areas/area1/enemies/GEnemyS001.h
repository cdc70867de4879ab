#pragma once
// The small craft of area 1, one class for fourteen variants that the
// enemy map asks for by id. Each variant has its entry path and its volleys:
//
//   1  diving fighter: drops from above onto the field, fires a spread
//   2  weaving fighter: swings left and right on its way down
//   3, 4  risers: come up from below the bottom edge, fire twice, turn away
//   5, 6  side entrants (left, right): sweep in at the height the map column
//         gives, fire one to three volleys by difficulty, then climb away
//   7  homing interceptor: slows, turns onto the ship, speeds off
//   8, 10  sit where they are made, above the top edge, until they are cleared
//   9  diving interceptor: closes in, fires, backs off in a half loop
//   11-13  hovering gunships: hold a line (z 2, 4, 6) and fire aimed volleys
//   14  an invisible launcher that sends allied craft up from below
//
// Construction figures (model, life, points, scale, start) are one table in
// GEnemyS001.cpp; the routines are in GEnemyS001Flight.cpp.
#include <cstdint>
#include <initializer_list>

#include "game/areas/contract/Objects.h"
#include "platform/gfx/d3d/D3dxMath.h"

class GEnemyS001 final : public CEnemyClipBySec3D {
 public:
  static constexpr int32_t kFirstVariant = 1;
  static constexpr int32_t kLastVariant = 14;

  // x = column - 15 at the top edge (z 15), or the bottom edge for 3 and 4.
  GEnemyS001(int32_t variant, int32_t column);

  void Move() override;
  // The launcher is never inside the field, so never counted off it.
  void CheckOffScreen() override;

  int32_t variant;

  // Work words the routines share.
  enum Work : int {
    kCounter = 0,      // int
    kState = 1,        // int
    kStep = 2,         // int: the weave's step (2), the side of an entrant (5, 6: 0 left, 1 right)
    kColumn = 3,       // int: the map column (5, 6)
    kSecondCount = 5,  // int: counts every frame (9)
    kHeading = 0,      // float: half-turns, 1 towards the bottom edge
    kSpeed = 1,        // float: forward speed, or the line a riser climbs to (3, 4)
    kBank = 10,        // float: radians
    kHoverZ = 22,      // float: the line a gunship holds (11-13)
  };

 private:
  void MoveDiver();
  void MoveWeaver();
  void MoveRiser();
  void MoveSideEntrant();
  void MoveInterceptor();
  void MoveDivingInterceptor();
  void MoveGunship();
  void MoveLauncher();

  // Shared steps.
  void AddGlows(float x, float y, float z, float size, bool pair);
  float AimAtPlayer() const;
  // Turns the heading towards the ship by at most limit; the turn made.
  float TurnTowardPlayer(float limit);
  // Velocity along the heading at the forward speed; heading wrapped into [0, 2).
  void Fly();
  void Bank(float turn);
  // The muzzle flash, the bullets (kind, heading in half-turns, speed), the sound.
  struct Shot {
    int32_t kind;
    float heading;
    float speed;
  };
  void Volley(std::initializer_list<Shot> shots);
  plat::Vector3 PlayerAt() const;

  int32_t& Counter() { return workInt[kCounter]; }
  int32_t& State() { return workInt[kState]; }
  float& Heading() { return workFloat[kHeading]; }
  float& Speed() { return workFloat[kSpeed]; }
};

// The factory's maker: the variant at the map column.
CEnemyGlobal* MakeGEnemyS001(int32_t variant, int32_t column);
