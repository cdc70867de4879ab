#pragma once
// The small billboard effect all combat code shares. One class carries every
// kind, chosen at construction: the constructor gives the kind its look and
// Move runs the kind's routine, which ends the effect when its animation is
// over. Effects live in list B and never collide.
//
// Effects come from a pool of their own (ClassPool.h): `new
// CEnemyEffectCommon(...)` yields null when memory runs out and that effect
// is simply not made. Nobody keeps the pointer or deletes it; the object
// pass does.
#include <cstdint>

#include "game/objects/ClassPool.h"
#include "game/objects/EnemyClipBySec.h"
#include "game/objects/ObjectRef.h"

// What the parent argument and the two parameters mean is given per kind.
// Kinds 5 to 8, 20 and 24 have no picture and no routine.
enum CommonEffectKind : int32_t {
  // A lock-on sight that closes in on the ship, sounds and fades (about 60
  // frames). vx truncated: 1 stays where the ship was, 0 follows it.
  kEffectShipSight = 0,
  // Hit flashes that dim and shrink for 17 frames; int: cell offset from 10.
  kEffectHitFlash = 1,
  kEffectHitFlashSmall = 2,
  kEffectHitFlashMid = 3,
  kEffectHitFlashMidAlt = 4,
  // A lock-on sight on the parent, until the parent dies.
  kEffectMarkedSight = 9,
  // A charge glow of two frames (callers make one every frame of a charge)
  // that draws a converging spark each frame. int: level; vx: size factor;
  // float: cell.
  kEffectChargeGlow = 10,
  kEffectChargeSpark = 11,      // int: cell
  kEffectChargeGlowPlain = 12,  // kind 10 without the sparks
  // A streak that thins into a dot as it slows (90 frames); int: cell.
  kEffectStreak = 13,
  // The glows of a glow anchor (effect holder kind 3): a lasting one parented
  // to it and a one-frame one that it owns. int: cell.
  kEffectAttachedGlow = 14,
  kEffectOneFrameGlow = 15,
  // One of the 32 segments of a shock-wave ring, owned and parented by its
  // holder. int: segment index 0 to 31.
  kEffectRingSegment = 16,
  kEffectStreakInHitStop = 17,  // kind 13 that runs during hit-stop
  kEffectItemGlow = 18,         // parent: the item; int: cell; float: scale
  kEffectSpark = 19,            // a camera-facing streak that shrinks; int: cell
  // A small charge glow with one converging spark. int: level; float: cell
  // offset from 44.
  kEffectSmallChargeGlow = 21,
  kEffectSmallChargeSpark = 22,
  kEffectPop = 23,    // a bullet or laser shot down or cleared; int parameter: colour row 0 to 3
  kEffectFlash = 25,  // a shrinking flash, the trail of the heavy bullet
  // Ribbons: a head on its parent at the offset x, y, z (float: half-width)
  // and eight segments streaming behind it. Kind 28 steers its width by the
  // ship's form.
  kEffectRibbonHead = 26,
  kEffectRibbonSegment = 27,  // int: segment index
  kEffectRibbonHeadSteered = 28,
  kEffectTrailingPuff = 29,  // a puff left at the offset x, y, z on its parent
  kEffectSmokePuff = 30,
  kEffectRingSegmentDim = 31,
  kEffectSmokePuffFading = 32,
  kEffectRisingGlow = 33,
  kEffectLockOnMarker = 34,  // parent: the owner it marks, which it ends with
  kEffectSparkSource = 35,   // eight streaks along its velocity, at rising speeds
};

class CEnemyEffectCommon final : public CEnemyClipBySecBB, public PooledClass<CEnemyEffectCommon> {
 public:
  CEnemyEffectCommon(CEnemyGlobal* parent, int32_t kind, float x, float y, float z, float vx, float vy, float vz,
                     int32_t intParameter, float floatParameter);

  void Move() override;
  // The glows draw as effects the renderer's budget may fade or halve.
  void Draw() override;

  // True for the kinds that "EFFECT_SIMPLE" 1 removes as they are made.
  static bool RemovedBySimpleEffects(int32_t kind);

  int32_t kind;
  // Kind 9 only: the object the sight sits on. A weak reference, so an
  // object deleted before the sight is seen as gone.
  ObjectRef<> marked;

 private:
  void SetUp(CEnemyGlobal* parent, int32_t intParameter, float floatParameter);
  void SetLook(int patternSlot, int32_t cell, int32_t blendMode, float scale);

  void MoveShipSight();
  void MoveHitFlash();
  void MoveMarkedSight();
  void MoveChargeGlow();
  void MoveChargeSpark();
  void MoveStreak();
  void MoveAttachedGlow();
  void MoveOneFrameGlow();
  void MoveRingSegment();
  void MoveItemGlow();
  void MoveSpark();
  void MoveSmallChargeGlow();
  void MoveSmallChargeSpark();
  void MovePop();
  void MoveFlash();
  void MoveRibbonHead();
  void MoveRibbonSegment();
  void MoveTrailingPuff();
  void MoveSmokePuff();
  void MoveSmokePuffFading();
  void MoveRisingGlow();
  void MoveLockOnMarker();
  void MoveSparkSource();

  // The sights' common end of a frame: alpha clamped into the colour, and
  // the sight closing in from five times its size.
  void FinishSight();
  // Slows the velocity by a twelfth; brightness from frame 31 down.
  void SlowStreak();
  void BuildStreakCorners();
  // The two puffs' brightness: dark for five frames, a rise, then fading.
  void StepPuffBrightness();
  // The effect is a ribbon piece whose parent has gone or died.
  bool LostParent();

  // Moves the effect d units towards the camera eye, so it is drawn in
  // front of what it marks.
  void PullForward(float d);
  // (b/255, b/255, b/255, 1) from a brightness clamped to 0 .. 255.
  void SetGreyColour(int32_t& brightness);
  // (1, 1, 1, b/255) from a brightness clamped to 0 .. 255.
  void SetAlphaColour(int32_t& brightness);
  // 0 or -1/256 half-turns.
  float DrawSpinStep();
  // The cosmetic generator for the kinds the setting removes, else the
  // gameplay one.
  int32_t Random();
};
