#pragma once
// The satellite parts of area 5's boss (GSBoss05.h): the main body's four
// legs and its lower pipe, and the head's attack patterns. A pattern is an
// unseen pivot that the head makes on its timeline, and the bits the pivot
// spreads round itself:
//
//   0-4      first-phase pivots: a ring of bits (kind + 100) riding round
//            the pivot as it spins; 0 bullet pairs, 1 and 3 homing lasers,
//            2 and 4 beams (3 and 4 turn the other way)
//   100-104  the ring's bits: shootable once the ring is out
//   50-54    second-phase pivots: they release free bits (kind + 100) and wait
//   150      a fan bit: drifts away spraying bullet rings
//   151-154  quarter bits: fly out into a quarter of the field, stop and
//            sweep a turning cross of four beams
//   501      a leg; 502 the lower pipe
//
// Each first-phase pattern kind has a budget of bits (16 for kind 0, 8 for
// the others): a bit shot down is gone for good (the head keeps the losses
// by kind), so later rings are thinner, and a pivot with few bits left
// attacks by itself. Free bits cannot be shot and hang on nothing: each
// keeps its pivot by a weak reference.
//
// GSBoss05parts.cpp: the table, the legs, the lower pipe and the first
// phase's patterns; GSBoss05FreeBits.cpp: the second phase's.
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/contract/Objects.h"

class GSBoss05;

class GSBoss05parts final : public CBossPart {
 public:
  enum Kind : int32_t {
    kBulletRing = 0,
    kLaserRing = 1,
    kBeamRing = 2,
    kLaserRingBack = 3,
    kBeamRingBack = 4,
    kFan = 50,
    kLowerLeft = 51,
    kUpperRight = 52,
    kLowerRight = 53,
    kUpperLeft = 54,
    kLinkedBit = 100,  // + the pivot's kind
    kFreeBit = 150,    // + the pivot's kind - 50
    kLeg = 501,
    kLowerPipe = 502,
  };

  // Work ints.
  enum WorkInt : int {
    kFrame = 0,
    kState = 1,
    kTurning = 2,     // quarter bits: even turns the cross one way, odd the other
    kDestroyed = 10,  // pivots: their bits shot down so far
    kCharge = 31,
  };

  // Work floats.
  enum WorkFloat : int {
    kRingAngle = 1,    // pivots: spin, half-turns; bits: place on the ring, or heading; legs: leg angle
    kSpeedOffset = 2,  // bullet-pair bits: the pairs' speed step
    kCrossAngle = 2,   // quarter bits: the beam cross's turn, half-turns
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): the place in the parent's frame
    kRadius = 14,     // linked bits: out from the pivot; legs 0.225
    kBeamWidth = 31,  // beam bits: their beams' brightness
  };

  // Legs and the lower pipe: their states before they fold (0 and 1 pass at
  // once), folding from the frame after the first phase ends, then done.
  static constexpr int32_t kAwaitingFold = 2;
  static constexpr int32_t kFolding = 3;

  // Budgets, by pattern kind.
  static constexpr int32_t kBulletRingBits = 16;
  static constexpr int32_t kRingBits = 8;
  static constexpr int32_t kPivotLife = 400;      // a first-phase pivot ends after this many frames
  static constexpr int32_t kFreePivotLife = 600;  // a second-phase pivot
  static constexpr float kRingRadius = 4.0f;      // world units, as the head's scale is 1

  // The link: the parent (pivots: the head; linked bits: the pivot; legs
  // and the lower pipe: the main body), or a free bit's pivot. `angle`: a
  // linked bit's place on its ring, a free bit's heading, a leg's angle
  // (half-turns).
  GSBoss05parts(int32_t kind, CEnemyGlobal* link, float angle = 0.0f);

  void Move() override;

  // How many bits a first-phase pivot of this kind spreads, with the
  // head's losses so far.
  static int32_t RingBits(int32_t pivotKind, const GSBoss05& head);

  int32_t kind;
  // Free bits: the pivot that released them. Weak: the pivot may end
  // first, and the bit must not use it then.
  ObjectRef<GSBoss05parts> pivot;

 private:
  // GSBoss05parts.cpp
  void MoveLeg();
  void MoveLowerPipe();
  void MovePivot();
  void SoloAttack(int32_t counter);
  void PivotBurst();
  void MoveLinkedBit();
  void LinkedBitAttack(plat::Vector3 at, float heading);

  // GSBoss05FreeBits.cpp
  void MoveFreePivot();
  void MakeFreeBits();
  void MoveFreeBit();
  void FanBitAttack(plat::Vector3 at, float heading);
  void QuarterBitAttack(plat::Vector3 at, float heading);

  // Legs and the lower pipe: moves the states on to the fold; true from
  // the frame after the one the fold begins in, while it lasts.
  bool Folding();
  // The head above a pivot (its parent), or null.
  GSBoss05* Head() const;
  // The group's state above the main body (a leg's or the lower pipe's parent), -1 without one.
  int32_t GroupState() const;
};
