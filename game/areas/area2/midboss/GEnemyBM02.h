#pragma once
// Area 2's mid-boss: two large gunships that roll into the field together
// under an unseen controller, stand left and right of the middle and, from
// their 180th frame, circle the field on an ellipse (one round in 1000
// frames). Each carries two wings and four gun batteries. A destroyed
// gunship turns into its wreck: it sinks, explodes for 96 frames, its wings
// break off burning and spin it, its batteries burn out. Once the first
// wreck has finished the surviving gunship fires its spread and the map's
// extra waves (ids 50 to 55) spawn; the formation leaves 1500 frames into
// its fight, and the extra waves end with it.
//
// One class for every piece; the variant, fixed at construction or
// rewritten when a piece breaks, picks its role:
//   0      the controller: never seen, never hurt; keeps the count of
//          gunships that have finished exploding
//   1, 4   gunship body (1 starts on the left, 4 on the right)
//   2, 3   left and right wing
//   5-8    gun batteries, left to right
//   9      a broken-off wing, burning
//   10     a burnt-out battery, burning
//   11     a gunship's wreck
// Construction figures are one table in GEnemyBM02.cpp (with the controller
// and the bodies); the wings, batteries and burning pieces are in
// GEnemyBM02Parts.cpp.
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/contract/Objects.h"

class GEnemyBM02 final : public CBossPart {
 public:
  enum Variant : int32_t {
    kController = 0,
    kLeftBody = 1,
    kLeftWing = 2,
    kRightWing = 3,
    kRightBody = 4,
    kBatteryOuterLeft = 5,
    kBatteryInnerLeft = 6,
    kBatteryInnerRight = 7,
    kBatteryOuterRight = 8,
    kBrokenWing = 9,
    kBurntBattery = 10,
    kWreck = 11,
  };

  // The controller's states: it builds its gunships, rolls in, counts their
  // fight, and goes on counting once both have finished exploding.
  enum ControllerState : int32_t { kBuild = 0, kArrive = 1, kFight = 2, kBothDown = 3 };

  // Work words.
  enum Work : int {
    kCounter = 0,      // int
    kState = 1,        // int
    kSide = 3,         // int: 0 left, 1 right
    kCount = 10,       // int: the controller's finished wrecks; a body's 1 once destroyed
    kSpreadBonus = 1,  // float, bodies: the spread shot's added speed
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): the offset in the parent's frame
    kOrbit = 14,  // float, bodies: the angle on the ellipse, half-turns
    kAim = 15,    // float, bodies: the direction to the ship, half-turns
  };

  // The controller's frames (from its arrival): the formation climbs away
  // from 1500 and is gone at 1680.
  static constexpr int32_t kLeaveFrom = 1500;
  static constexpr int32_t kGoneAt = 1680;
  // A body's frames before it can be hurt.
  static constexpr int32_t kArmedAt = 180;
  // A wreck explodes for this many frames before it counts as finished.
  static constexpr int32_t kWreckFrames = 96;

  // The controller takes no parent; every other piece its body or controller.
  GEnemyBM02(int32_t variant, CEnemyGlobal* parent);

  void Move() override;

  int32_t variant;

 private:
  void MoveController();
  void MoveBody();
  void MoveWing();
  void MoveBattery();
  void MoveBrokenWing();
  void MoveBurntBattery();
  void MoveWreck();

  // The burning of a broken piece: two small blasts every second frame.
  void Burn();
  // Links the piece to its body as owner, so that it leaves with it.
  void HoldOnBody();
};

// The factory's maker: the mid-boss's controller, which places itself.
CEnemyGlobal* MakeGEnemyBM02(int32_t variant, int32_t column);
