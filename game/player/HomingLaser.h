#pragma once
// The ORIGINAL fighter's homing laser: an invisible head that steers after
// the nearest enemy, and a trail of 17 segments that follow the head's path
// one frame apart and draw the ribbon. Only the first segment hits; each of
// its hits ages the head by 256 of its 1024 homing frames, so four hits end
// the homing and the laser flies straight on.
#include <cstdint>

#include "game/objects/ObjectRef.h"
#include "game/player/NormalShot.h"

// Work words both pieces keep: heading and speed, and the trail record that
// the next piece reads: where the piece was the frame before, with its
// heading, and the two edges of the ribbon at its current point.
inline constexpr int kLaserHeading = 0;  // floats; half-turns in [0, 2)
inline constexpr int kLaserSpeed = 1;
inline constexpr int kLaserPreviousX = 2;
inline constexpr int kLaserPreviousHeading = 5;
inline constexpr int kLaserEdgeA = 6;  // x, y, z: the point plus a quarter of the camera-facing axis
inline constexpr int kLaserEdgeB = 9;  // the point minus it

inline constexpr int kLaserFrame = 0;     // ints: the head's homing clock
inline constexpr int kLaserNoTarget = 2;  // 1 while the head flies without a target
inline constexpr int kLaserIndex = 1;     // a segment's place in the trail

class CEnemyMyHomingLaser001 : public CEnemyPlayerShotGlobal {
 public:
  static constexpr int32_t kHomingEnds = 1024;  // on the frame counter
  static constexpr int32_t kFramesPerFrame = 2;
  static constexpr int32_t kFramesPerHit = 256;

  // The launch point, heading (half-turns) and speed; makes the trail and
  // the launch flash.
  CEnemyMyHomingLaser001(float x, float y, float z, float heading, float speed);

  void Move() override;

  CEnemyGlobal* Target() const { return target.Get(); }
  float Heading() const { return workFloat[kLaserHeading]; }
  float Speed() const { return workFloat[kLaserSpeed]; }

  // Held weakly: an enemy deleted while the head is locked on reads as gone.
  ObjectRef<> target;
  int32_t finished = 0;  // 1 once the head has left the wide field
  int32_t finishedFrames = 0;
};

class CEnemyMyHomingLaser001_C001 : public CEnemyPlayerShotGlobal {
 public:
  static constexpr int32_t kSegments = 17;
  static constexpr int32_t kAttack = 16;

  // Segment `index` behind the previous piece (the head for segment 0); it
  // makes the segment after it.
  CEnemyMyHomingLaser001_C001(CEnemyGlobal* previous, int32_t index);

  void Move() override;
  // Segment 0 only, while its head still flies: every overlapping enemy
  // that takes shot damage, once per enemy per frame.
  void CollideWithTargets(HitListEntry& entry, HitList& targets) override;
  void HitTarget(CEnemyGlobal& touched, CEnemyGlobal& root);

  int32_t Index() const { return workInt[kLaserIndex]; }
};

// Which row of cells a segment draws, by its index: the tail fades over the
// last six.
extern const int32_t HomingLaserSegmentRowTable[17];

// What the homing heads share (the laser's head and the APPENDIX missile),
// both keeping heading and speed in work floats 0 and 1. One steering frame
// toward the locked enemy: a quarter of the way round, at most 0.1
// half-turns, the speed + 0.025 less the turn.
void SteerHomingHead(CEnemyGlobal& head, const CEnemyGlobal& locked);
// At most 1.0; below 0.45 the head drops to 0.4.
float ClampHomingSpeed(float speed);
// Into [0, 2).
float WrapHalfTurns(float heading);
