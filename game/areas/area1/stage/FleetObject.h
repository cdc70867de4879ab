#pragma once
// The space battle that frames area 1, one kind-driven class:
//   - the allied carrier that launches the ship (group leader 101, body 0,
//     hatch 1, arm joints 2 to 4, launch arm 5 that carries the ship),
//     escorted by two allied ships (6); FleetLaunch.cpp;
//   - two battle lines drifting past: allied ships (holders 102, three
//     escorts 6 each) and enemy ships (holders 103, three enemy ships 11
//     each, some with a large fleet ship 19 below);
//   - three allied ships hit and blown up in view (104 to 106);
//   - two enemy carriers (13, 14) that come into the play field with three
//     docked craft each; a carrier can be shot only while exactly its three
//     docked turrets are destroyed, and then sinks as a wreck (15) in
//     explosions; FleetCarrier.cpp.
// Every piece hangs below the stage controller (BGArea001.h), directly or
// through the scenery holders, so it turns with the stage view and drifts
// by the controller's scroll velocity. Every piece removes itself as soon as
// there is no ship (gPlayer null).
#include <cstdint>

#include "game/areas/common/Construction.h"
#include "game/areas/contract/Objects.h"

enum FleetKind : int32_t {
  kFleetCarrier = 0,
  kFleetHatch = 1,
  kFleetArmJoint1 = 2,
  kFleetArmJoint2 = 3,
  kFleetArmJoint3 = 4,
  kFleetLaunchArm = 5,  // carries the ship until it spins out and begins play
  kFleetEscort = 6,
  kFleetEnemyShip = 11,
  kFleetEnemyCarrierLeft = 13,   // leaves backwards to the left
  kFleetEnemyCarrierRight = 14,  // leaves backwards to the right
  kFleetCarrierWreck = 15,       // a destroyed enemy carrier
  kFleetEnemyFleetShip = 19,
  kFleetGroupLeader = 101,
  kFleetFirstLine = 102,
  kFleetSecondLine = 103,
  kFleetDoomedAlly = 104,       // hit once past z 34
  kFleetDoomedAllyLower = 105,  // hit once past z 26
  kFleetDoomedAllyTimed = 106,  // hit after 330 frames
};

// Work data.
inline constexpr int kFleetCounter = 0;     // int
inline constexpr int kFleetState = 1;       // int
inline constexpr int kFleetLaunchStep = 2;  // int: the carrier's launch progress, raised by its parts
inline constexpr int kFleetAfterglow = 2;   // int: the blown-up ships' thinning sparks
inline constexpr int kFleetDestroyed = 10;  // int: 1 once a carrier is destroyed (its docked craft then go)
inline constexpr int kFleetPodsDown = 11;   // int: a carrier's destroyed docked turrets
inline constexpr int kFleetLocal = 11;      // floats 11 to 13: the own position in the parent's frame
inline constexpr int kFleetLastWorld = 14;  // floats 14 to 16: the world position of the last frame (104-106)
inline constexpr int kFleetDeparture = 14;  // float: a carrier's speed of departure
inline constexpr int kFleetCraftYaw = 16;   // float: a carrier's heading in half-turns, read by its craft

inline constexpr int32_t kCarrierPods = 3;  // docked craft of an enemy carrier

class CEnemyFleetObjec : public CEnemyRender3D {
 public:
  // At (x, y, z) in the parent's frame; links by kind (its row).
  CEnemyFleetObjec(CEnemyGlobal* parent, int32_t kind, float x, float y, float z);
  void Move() override;
  void AddOwnState(OwnStateWords& words) const override { words.Add(kind); }

  int32_t kind;

 private:
  // FleetLaunch.cpp
  void MoveGroupLeader();
  void MoveCarrier();
  void MoveHatch();
  void MoveArmJoint1();
  void MoveArmJoint2();
  void MoveArmJoint3();
  void MoveLaunchArm();
  // FleetObject.cpp
  void MoveLine(int32_t wrapsBelowSubState);
  void MoveEscort();
  void MoveEnemyShip();
  void MoveDoomedAlly();
  void BlowUp(plat::Vector3 at, plat::Vector3 direction);
  // FleetCarrier.cpp
  void SetUpEnemyCarrier();
  void MoveEnemyCarrier();
  void MoveWreck();

  // Copies the own position into the drawn one and places it in the parent.
  void Place();
  int32_t& Counter() { return workInt[kFleetCounter]; }
  int32_t& State() { return workInt[kFleetState]; }
};

// An enemy carrier's 76 hit boxes: offsets in its own frame, half sizes.
inline constexpr int32_t kCarrierHitBoxCount = 76;
HitBoxList CarrierHitBoxes();
