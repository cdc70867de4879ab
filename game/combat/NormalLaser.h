#pragma once
// The straight enemy laser: a ribbon that flies on a fixed heading on the
// play plane. Its invisible head never steers; it may dip its speed and
// pick it up again, or stop dead where it meets a laser-reflecting part.
// The ribbon is the homing laser's chain of segments (HomingLaser.h).
#include <cstdint>

#include "game/objects/EnemyClipBySec.h"

enum NormalLaserMode : int32_t {
  kLaserStraight = 0,  // and every value without a routine
  kLaserStops = 2,     // stops at a part whose root stops beams
  kLaserSpeedDip = 3,  // slows for 21 frames, then climbs back to its speed
};

// Work data of the head besides those it shares with the homing laser.
inline constexpr int kLaserRememberedSpeed = 6;  // float: the speed a dip climbs back to

class CENormalLaser001 : public CEnemyClipBySecBB {
 public:
  // At (x, 0, z), heading in half-turns, with its chain of `segments` + 6.
  CENormalLaser001(int32_t colour, int32_t mode, float x, float z, float angle, float speed, int32_t segments);

  // Only kLaserStops collides: the first part it touches whose root stops
  // beams asks it to stop.
  void CollideWithTargets(HitListEntry& entry, HitList& targets) override;
  void Move() override;

  int32_t mode;
};
