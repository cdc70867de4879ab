#pragma once
// Small enemies of area 1 and the turrets other craft carry:
//   kinds 1, 7, 8  tumbling craft that fly straight down the field (7 drifts
//                  towards the ship's x, 8 away from it);
//   kind 4         a slow platform that cannot be hit, carrying
//   kind 5         its aimed twin gun, which can;
//   kind 9         the beam turret of a docked craft (GEnemyP001 kind 1): it
//                  fires one beam burst once its carrier has risen into the
//                  play plane, and tells the craft and the carrier when it
//                  is destroyed.
// Removed after more than 120 frames off the field; the turrets also with
// their parent.
#include <cstdint>

#include "game/areas/contract/Objects.h"

enum SmallEnemyKind : int32_t {
  kSmallStraight = 1,
  kSmallPlatform = 4,
  kSmallPlatformTurret = 5,
  kSmallStraightToShip = 7,
  kSmallStraightAway = 8,
  kSmallDockedTurret = 9,
};

// Work data.
inline constexpr int kSmallCounter = 0;       // int
inline constexpr int kSmallPhase = 1;         // int
inline constexpr int kSmallCycles = 17;       // int: the docked turret's finished firing cycles
inline constexpr int kSmallHeading = 0;       // float: a turret's heading, half-turns; a platform's yaw (radians)
inline constexpr int kSmallFireHeading = 16;  // float (the emitters' aim word)

class GEnemyS002 : public CEnemyClipBySec3D {
 public:
  // At x = column - 15, z = 15 (the turrets place themselves on `parent`).
  GEnemyS002(int32_t kind, int32_t column, CEnemyGlobal* parent);
  void Move() override;

  int32_t kind;

 private:
  void MoveStraight();
  void MovePlatform();
  void MovePlatformTurret();
  void MoveDockedTurret();
  // The heading turned towards the ship by at most `limit` half-turns, a
  // share 1/`divisor` of the way; returns the step taken.
  float TurnTowardsShip(float divisor, float limit);
  // Yaw and rotation from the heading, on the parent's frame.
  void FaceHeading();
};

// The factories' maker: the kind at the map column, without a parent.
CEnemyGlobal* MakeGEnemyS002(int32_t kind, int32_t column);
