#pragma once
// The APPENDIX armer's homing missile and the blast it bursts into. The
// missile steers after the nearest enemy like the homing laser and trails
// smoke, but does no damage itself: the first enemy or blocker it touches
// makes it burst into a CEnemyMyMissileSpread on the play plane, which grows,
// holds and shrinks over about 32 frames and hits everything inside it every
// frame, turning enemy bullets into small gauge items.
#include <cstdint>

#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectRef.h"
#include "game/player/NormalShot.h"

// Work words of the missile; the smoke reads the path record of TrailPath.h
// (work floats 8 to 30).
inline constexpr int kMissileHeadingWord = 0;  // floats; half-turns in [0, 2)
inline constexpr int kMissileSpeedWord = 1;
inline constexpr int kMissileFrameWord = 0;     // ints
inline constexpr int kMissileNoTargetWord = 2;  // 1 once it has flown a frame without a target

class CEnemyMyMissile : public CEnemyRender3D {
 public:
  enum State : int32_t { kFlying = 0, kDestroyed = 99 };
  static constexpr int32_t kHomingEnds = 1024;  // on the frame counter
  static constexpr int32_t kDestroyedFrames = 36;
  static constexpr int32_t kOffFieldFrames = 60;

  // The launch point, heading (half-turns) and speed, with its smoke chain.
  CEnemyMyMissile(float x, float y, float z, float heading, float speed);

  void Move() override;
  // While it flies: the first living target that takes or blocks shots
  // (256 or 512 exactly) and whose root has no hit mark this pass.
  void CollideWithTargets(HitListEntry& entry, HitList& targets) override;
  // A touch of a living root bursts the missile on the play plane below it.
  void Detonate(CEnemyGlobal& touched, CEnemyGlobal& root);

  CEnemyGlobal* Target() const { return target.Get(); }
  float Heading() const { return workFloat[kMissileHeadingWord]; }
  float Speed() const { return workFloat[kMissileSpeedWord]; }

  int32_t state = kFlying;
  // Held weakly: an enemy deleted while the missile is locked on reads as gone.
  ObjectRef<> target;
  int32_t offField = 0;
  int32_t offFieldFrames = 0;
};

class CEnemyMyMissileSpread : public CEnemyPlayerShotGlobal {
 public:
  static constexpr int32_t kAttack = 16;
  static constexpr float kStartSize = 0.5f;
  static constexpr float kLargest = 3.0f;

  CEnemyMyMissileSpread(float x, float y, float z);

  void Move() override;
  // Every living target that takes or blocks blasts, once per root a frame.
  void CollideWithTargets(HitListEntry& entry, HitList& targets) override;
  void HitTarget(CEnemyGlobal& touched, CEnemyGlobal& root);

  float Size() const { return workFloat[2]; }
  int32_t Frame() const { return workInt[0]; }
};
