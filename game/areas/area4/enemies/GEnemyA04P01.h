#pragma once
// Area 4's launched enemies: what other enemies make, never the map. One
// class; the variant, fixed at construction (the heavy tank rewrites its own
// when it is destroyed), picks the role:
//   0   a missile hatch on a medium enemy: opens and launches missiles when
//       its carrier says so
//   1   a laser battery on a medium enemy: turns to the ship, charges, fires
//   2, 3  a carrier flying high over the field with a heavy tank under it
//       (2 also brings the camera in on its tank)
//   4   the heavy tank: drops from its carrier, gets a life gauge, attacks
//       for up to three cycles and leaves; it reports its end, destroyed or
//       gone, once to the convoy caller that sent its carrier
//   5   the heavy tank's wreck: burns for a second and blows up
//   8   the walker's legs: unfold while the walker lands, fold as it leaves
//   9   a ring flier: closes in from a circle round the field, fires once
//       and backs out
//   10  a tank's turret: aims at the ship and fires while its tank is in
//       the upper half of the field
// Construction figures are one table in GEnemyA04P01.cpp, with the fittings
// and the ring flier; the convoy (carriers, heavy tank, wreck) is in
// GEnemyA04P01Convoy.cpp.
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/contract/Objects.h"

class GEnemyA04P01 final : public BossPartOf<CEnemyClipBySec3D> {
 public:
  enum Variant : int32_t {
    kMissileHatch = 0,
    kLaserBattery = 1,
    kCarrier = 2,  // with the camera
    kCarrierQuiet = 3,
    kHeavyTank = 4,
    kHeavyTankWreck = 5,
    kWalkerLegs = 8,
    kRingFlier = 9,
    kTankTurret = 10,
  };

  enum Work : int {
    kCounter = 0,     // int
    kState = 1,       // int
    kCameraFlag = 2,  // int: a heavy tank's n, 0 for the one that brings the camera in
    kAimState = 3,    // int: a battery's, 0 aiming, 1 charging and firing
    kLegPhase = 10,   // int: the legs'; the heavy tank's finished attack cycles
    kCharge = 31,     // int: a battery's charge; the heavy tank's and wreck's shake
    kHeading = 0,     // float: half-turns
    kSpeed = 1,       // float
    kCourse = 2,      // float: a ring flier's fixed course
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): a fitting's place on its parent
  };

  // What a heavy tank adds to, once, on the convoy caller that sent it (the
  // caller's work int, its count of finished tanks).
  static constexpr int kFinishedTanksSlot = 10;
  // A heavy tank's attack cycles before it leaves.
  static constexpr int32_t kTankCycles = 3;

  // `owner` may be null; (x, y, z) and `f`, `n` are what the variant makes of
  // them (a place on the owner, a start, a course; the tank's camera flag).
  GEnemyA04P01(int32_t variant, CEnemyGlobal* owner, float x, float y, float z, float f, int32_t n);

  void Move() override;
  void AddOwnState(OwnStateWords& words) const override {
    words.Add(beenInField_);
    words.Add(reported_);
  }
  // The convoy comes in from far below the field, too far for the 120
  // frames off the field the others are allowed: its carriers and tanks
  // count them only once they have been inside.
  void CheckOffScreen() override;

  int32_t variant;
  // The heavy tank's convoy caller, which hears of its end.
  ObjectRef<CEnemyGlobal> reporter;

 private:
  void MoveHatch();
  void MoveBattery();
  void MoveLegs();
  void MoveRingFlier();
  void MoveTurret();
  void MoveCarrier();
  void MoveHeavyTank();
  void MoveWreck();

  // The heavy tank's end, destroyed or gone: its caller hears it once.
  void Report();
  void TankAttack(int32_t frame);

  bool beenInField_ = false;
  bool reported_ = false;
};
