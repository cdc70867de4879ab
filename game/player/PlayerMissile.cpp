/*
 * Flies a homing missile and the blast it leaves behind. MoveArmerSaberMissile calls
 * LaunchMissile, and the new missile then picks a target and steers by the heading and speed in
 * its work floats, writing its path record on each Move for the smoke to follow. A touch makes the
 * blast object and sets the missile's life to 0; the next Move sees that and turns the missile
 * into a stopped remnant that dies after a fixed count. The blast works on its own: its Move sizes
 * the hit box that its collision pass tests.
 */
#include "game/player/PlayerMissile.h"

#include <algorithm>

#include "engine/render/DrawSink.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/MissileSmoke.h"
#include "game/combat/TrailPath.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/player/HomingLaser.h"
#include "game/player/PlayerSlots.h"
#include "game/player/WeaponHits.h"
#include "game/player/WeaponStandIns.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr float kFreeAcceleration = 0.1f;
constexpr float kRollSpin = 0.1f;
constexpr float kHalfExtent = 0.4f;

// The wide field: past these lines the missile stops and its smoke catches up.
constexpr float kFieldTop = 12.5f;
constexpr float kFieldSide = 15.5f;

// The burst: it grows for nine frames, holds, and shrinks after frame 20.
constexpr float kGrowth = 0.2f;
constexpr int32_t kGrowFrames = 10;
constexpr int32_t kShrinkAfter = 20;
constexpr float kFlicker = 0.1f;
constexpr int32_t kBurstCell = 1;
constexpr int32_t kSparkCell = 1;
constexpr int32_t kPopColourRow = 2;
constexpr float kItemDrift = 0.2f;

// Size() and Frame() in the header read the size and frame words by plain index, 2 and 0, so those
// numbers must change together with these.
constexpr int kBurstAngle = 0;  // work floats
constexpr int kBurstSize = 2;
constexpr int kBurstFrame = 0;  // work int

}  // namespace

CEnemyMyMissile::CEnemyMyMissile(float x, float y, float z, float heading, float speed) : CEnemyRender3D(0) {
  modelBlock.x = x;
  modelBlock.y = y;
  modelBlock.z = z;
  modelBlock.scale = 1.0f;
  listChoice = 0;
  hitFlags = HitFlags{};
  halfExtentX = halfExtentY = halfExtentZ = kHalfExtent;
  destructionClass = kDestroyLivesOn;  // it plays out its own destroyed state
  attackPower = 0;
  rollVelocity = kRollSpin;
  workFloat[kMissileHeadingWord] = heading;
  workFloat[kMissileSpeedWord] = speed;
  const plat::Vector3 v = HeadingVelocity(heading, speed);
  velocityX = v.x;
  velocityZ = v.z;
  SetModel(this, kModelMissile);
  // The path record needs its first point before the smoke chain that reads it is made.
  StartHeadPath(*this, GetPosition(), heading, {velocityX, velocityY, velocityZ});
  MakeMissileSmoke(this, kMissileSmokeLength);
}

void CEnemyMyMissile::Move() {
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  float& heading = workFloat[kMissileHeadingWord];
  float& speed = workFloat[kMissileSpeedWord];
  int32_t& frame = workInt[kMissileFrameWord];
  if (state == kFlying) {
    const CEnemyGlobal* locked = target.Get();
    // The lock is dropped once the enemy can no longer be damaged by shots. One that merely blocks
    // does not keep the lock, although CollideWithTargets still bursts the missile on a blocker.
    // The search below runs in the same Move, so a lost target can be replaced without a frame of
    // free flight.
    if (locked != nullptr && (locked->IsDead() || locked->life < 1 || locked->homingTarget != 1 ||
                              locked->hitFlags.shotHit != kHitTakesDamage)) {
      target.Reset();
    }
    if (!target && frame < kHomingEnds) target.Reset(FindNearestEnemy(*this));
    if (CEnemyGlobal* steerTo = target.Get(); steerTo != nullptr && frame < kHomingEnds) {
      SteerHomingHead(*this, *steerTo);
      // The lock goes after this frame's steering, so a target that has left the play area still
      // bends the path this once, and the next Move searches afresh.
      if (!IsInPlayArea(steerTo)) target.Reset();
    } else {
      workInt[kMissileNoTargetWord] = 1;
      speed += kFreeAcceleration;
    }
    const zet::ModelDrawBlock& m = modelBlock;
    if (m.z > kFieldTop || m.z < -kFieldTop || m.x > kFieldSide || m.x < -kFieldSide) {
      // Putting the counter at kHomingEnds shuts off both the search and the steering, and the
      // zeroed half-extents leave no box to hit with. offFieldFrames is not reset, so with a limit
      // of 60 the 61st Move out here kills the missile.
      speed = 0.0f;
      halfExtentX = halfExtentY = halfExtentZ = 0.0f;
      offField = 1;
      frame = kHomingEnds;
      if (++offFieldFrames > kOffFieldFrames) KillObject(this);
    }
    speed = ClampHomingSpeed(speed);
    modelBlock.yaw = heading * kPi;
    rollVelocity = kRollSpin;
    // Detonate leaves life at 0 in the collision pass and the state changes here. The counter must
    // restart because it may stand at kHomingEnds (1024), already past the kDestroyedFrames (36)
    // that the other branch waits for.
    if (life <= 0) {
      speed = 0.0f;
      state = kDestroyed;
      frame = 0;
    }
  } else if (state == kDestroyed) {
    if (frame == 0) {
      SetModel(this, kModelPlaceholder);
      velocityX = velocityY = velocityZ = 0.0f;
      speed = 0.0f;
      rollVelocity = 0.0f;
    }
    // Tested before the increment, so the counter runs from 0 to 36 and the 37th Move in this
    // state kills the object.
    if (frame == kDestroyedFrames) KillObject(this);
    ++frame;
  }
  const plat::Vector3 v = HeadingVelocity(heading, speed);
  velocityX = v.x;
  velocityZ = v.z;
  // Wrapping after the velocity is computed does not alter the direction: 2.1 and 0.1 half-turns
  // point the same way.
  heading = WrapHalfTurns(heading);
  const plat::Vector3 at = GetPosition();
  RecordHeadPath(*this, at, heading, at, at, {velocityX, velocityY, velocityZ});
}

void CEnemyMyMissile::CollideWithTargets(HitListEntry& entry, HitList& targets) {
  if (state != kFlying) return;
  ClearHitMarks();
  for (size_t i = 0; i < targets.size(); ++i) {
    const HitListEntry& t = targets[i];
    const int32_t flags = t.object->hitFlags.shotHit;
    if (t.object->IsDead() || (flags != kHitTakesDamage && flags != kHitBlocks) || t.rootOwner->hitMark != 0) {
      continue;
    }
    if (HitBoxesOverlap(entry, t)) {
      // The first overlap ends the pass, even when Detonate finds the root without life and does
      // nothing; the missile then flies on.
      Detonate(*t.object, *t.rootOwner);
      return;
    }
  }
}

void CEnemyMyMissile::Detonate(CEnemyGlobal&, CEnemyGlobal& root) {
  if (root.life <= 0) return;
  new CEnemyMyMissileSpread(modelBlock.x, 0.0f, modelBlock.z);
  life = 0;
}

CEnemyMyMissileSpread::CEnemyMyMissileSpread(float x, float y, float z) {
  listChoice = 0;
  hitFlags = HitFlags{};
  attackPower = kAttack;
  halfExtentX = halfExtentY = halfExtentZ = 0.3f;
  billboardKind = 0;
  pattern = zet::GetDrawSink().PatternSlot(kPatternRifleEffects);
  zet::BillboardDrawBlock& b = billboardBlock;
  b.blendMode = zet::kBlendAdd;
  b.patternCell = kBurstCell;
  b.x = x;
  b.y = y;
  b.z = z;
  workFloat[kBurstSize] = kStartSize;
}

void CEnemyMyMissileSpread::Move() {
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  float& s = workFloat[kBurstSize];
  const int32_t n = ++workInt[kBurstFrame];
  // Nine steps on frames 1 to 9 take the size from 0.5 to 2.3, under the kLargest cap of 3.
  // Shrinking begins on frame 21 and the twelfth step, on frame 32, takes it below 0 and ends the
  // blast.
  if (n < kGrowFrames) {
    s += kGrowth;
  } else if (n > kShrinkAfter) {
    s -= kGrowth;
  }
  s = std::min(s, kLargest);
  zet::BillboardDrawBlock& b = billboardBlock;
  b.colour1[0] = b.colour1[1] = b.colour1[2] = b.colour1[3] = 1.0f;
  if (s <= 0.0f) {
    b.scaleX = b.scaleY = 0.0f;
    KillObject(this);
  }
  const bool even = n % 2 == 0;
  const float shown = even ? s + kFlicker : s;
  b.scaleX = b.scaleY = shown;
  // The hit box changes shape every frame, wide in x on even frames and wide in z on odd ones, so
  // two frames together cover a cross. At the full size of 2.3 the half-extents are 1.725 and
  // 1.15. They come from s and not from the flickering drawn size.
  if (even) {
    halfExtentX = 0.75f * s;
    halfExtentY = 0.75f * s;
    halfExtentZ = 0.5f * s;
  } else {
    halfExtentX = 0.5f * s;
    halfExtentY = 0.75f * s;
    halfExtentZ = 0.75f * s;
  }
  if (shown <= 0.0f) {
    b.scaleX = b.scaleY = 0.0f;
    KillObject(this);
  }
}

void CEnemyMyMissileSpread::CollideWithTargets(HitListEntry& entry, HitList& targets) {
  // Clearing the marks on each pass lets the blast hurt the same root again next frame, while the
  // mark set in HitTarget keeps a second part of that root from counting in this one.
  ClearHitMarks();
  for (size_t i = 0; i < targets.size(); ++i) {
    const HitListEntry& t = targets[i];
    const int32_t flags = t.object->hitFlags.blastHit;
    if (t.object->IsDead() || (flags != kHitTakesDamage && flags != kHitBlocks) || t.rootOwner->hitMark != 0) {
      continue;
    }
    if (HitBoxesOverlap(entry, t)) HitTarget(*t.object, *t.rootOwner);
  }
}

void CEnemyMyMissileSpread::HitTarget(CEnemyGlobal&, CEnemyGlobal& root) {
  // A root already out of life is left alone, so its kill below is not scored again when the blast
  // still overlaps it.
  if (root.life <= 0) return;
  MarkPlayerHitThisFrame();
  // The touched part passed on its own flag in CollideWithTargets, but the root's flag decides
  // whether damage is done. A blocking root has already been reported as a hit by this point.
  if (root.hitFlags.blastHit == kHitBlocks) return;
  root.hitMark = 1;
  ApplyWeaponDamage(*this, root);
  Sound(kSeShotHit);
  const zet::BillboardDrawBlock& b = billboardBlock;
  const float a = (workFloat[kBurstAngle] + 1.0f) * kPi;
  // Three named draws keep the random numbers in a fixed order; as constructor arguments their
  // order of evaluation would be unspecified.
  const float r1 = GameJitter(50), r2 = GameJitter(50), r3 = GameJitter(50);
  new CEnemyEffectCommon(this, kEffectStreakInHitStop, b.x, b.y, b.z, 0.25f * (velocityX + r1 + SinF(a)),
                         0.25f * (velocityY + r2), 0.25f * (velocityZ + r3 + CosF(a)), kSparkCell, 0.0f);
  // The item comes with the hit itself, without waiting for the root's life to reach 0.
  if (root.clearWord == 1) {
    const plat::Vector3 at = root.GetPosition();
    new CEnemyEffectCommon(this, kEffectPop, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kPopColourRow, 0.0f);
    new CEnemyItem(kItemGaugeSmall, at.x, at.y, at.z, 0.0f, kItemDrift);
  }
  if (root.life <= 0) ScoreMultiplierKill(root);
}

// The result is true on every call, so in MoveArmerSaberMissile the gauge test alone decides
// whether a launch is paid for.
bool LaunchMissile(CEnemyPlayer&, plat::Vector3 at, float heading, float speed) {
  new CEnemyMyMissile(at.x, at.y, at.z, heading, speed);
  return true;
}
