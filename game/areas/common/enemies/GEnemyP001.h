#pragma once
// Craft that bigger ships launch or carry (areas 1 and 2):
//   kind 0  a ring drone, dropped by a destroyed medium carrier: spins and
//           fires a ring of eight bullets every 64 frames;
//   kind 1  a docked craft: sits on its carrier at a local offset, carries a
//           beam turret (GEnemyS002 kind 9), smokes once the turret is
//           destroyed and goes down with its carrier;
//   kind 3  an allied fly-by that cannot be touched: streaks up the field,
//           turns back with a burst of its engine and boosts away.
// Removed after more than 120 frames off the field; the docked craft also
// with their carrier.
#include <cstdint>

#include "game/areas/contract/Objects.h"

enum CraftKind : int32_t {
  kCraftRingDrone = 0,
  kCraftDocked = 1,
  kCraftFlyBy = 3,
};

// Work data. A carrier of docked craft raises its kCraftCarrierDown word when
// destroyed and counts destroyed turrets in kCraftTurretsDown, as each
// docked craft does for its own.
inline constexpr int kCraftCounter = 0;       // int
inline constexpr int kCraftPhase = 1;         // int
inline constexpr int kCraftCarrierDown = 10;  // int, on the carrier
inline constexpr int kCraftTurretsDown = 11;  // int
inline constexpr int kCraftHeading = 0;       // float: the heading (radians) its turret takes off its yaw
inline constexpr int kCraftLocal = 11;        // floats 11 to 13: a docked craft's offset on its carrier

class GEnemyP001 : public CEnemyClipBySec3D {
 public:
  // At (x, y, z) moving by (vx, vy, vz); a docked craft keeps (x, y, z) as
  // its offset in `parent`, its carrier.
  GEnemyP001(int32_t kind, CEnemyGlobal* parent, float x, float y, float z, float vx, float vy, float vz);
  void Move() override;

  int32_t kind;

 private:
  void MoveRingDrone();
  void MoveDocked();
  void MoveFlyBy();
};
