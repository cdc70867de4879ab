#pragma once
// Every piece of the final boss but its body (GSLastBoss.h): one class, the
// kind fixed at construction choosing the role.
//
//   2, 3       shoulder pivots (left, right): carry a body half, a hand and
//              two banners each, and open with the body
//   4, 5       hands            6 to 9   banners (upper and lower, left then right)
//   10         wings (index 0 left, 1 right)
//   11         the front: the first target; its break moves the body on
//   12, 13     body halves: the first battle's targets
//   18         the arm hub      19, 20   arm roots (left four, right four)
//   21 to 26   arm joints and tips       41 to 46  arm segments
//   51 to 56   segment wrecks (a segment's kind + 10)
//   27         seeker bits      28       drone bits
//   997, 998   the finale glow and the appearance glow
//
// The tree: the body carries the front, the pivots, the wings and the hub;
// each pivot its body half, hand and banners; the hub eight roots, each
// root its arm. A piece with a parent places itself every frame at its
// offset in the parent's frame (divided by the body's scale, which it
// inherits through the parent) and removes itself on the first frame its
// parent is gone, so the whole tree follows the body out a level a frame.
// The glows are owned by the body; bits and wrecks are free.
//
// The figures are one table (GSLastBossparts.cpp). The routines by what
// they are: the pieces that carry others and the glows in
// GSLastBossparts.cpp, the front and the body halves in
// GSLastBosspartsTargets.cpp, the hands, banners and wings in
// GSLastBosspartsShoulders.cpp, the arms in GSLastBosspartsArms.cpp, the
// seeker and drone bits in GSLastBosspartsBits.cpp.
#include <cstdint>

#include "game/areas/common/BossPart.h"
#include "game/areas/contract/Objects.h"

class GSLastBoss;

class GSLastBossparts final : public CBossPart {
 public:
  enum Kind : int32_t {
    kPivotLeft = 2,
    kPivotRight = 3,
    kHandLeft = 4,
    kHandRight = 5,
    kBannerUpperLeft = 6,
    kBannerLowerLeft = 7,
    kBannerUpperRight = 8,
    kBannerLowerRight = 9,
    kWing = 10,
    kFront = 11,
    kHalfLeft = 12,
    kHalfRight = 13,
    kArmHub = 18,
    kRootLeft = 19,
    kRootRight = 20,
    kJointLeft = 21,
    kSecondJointLeft = 22,
    kTipLeft = 23,
    kJointRight = 24,
    kSecondJointRight = 25,
    kTipRight = 26,
    kSeekerBit = 27,
    kDroneBit = 28,
    kSegmentUpperLeft = 41,
    kSegmentMiddleLeft = 42,
    kSegmentEndLeft = 43,
    kSegmentUpperRight = 44,
    kSegmentMiddleRight = 45,
    kSegmentEndRight = 46,
    kWreckFirst = 51,
    kWreckLast = 56,
    kFinaleGlow = 997,
    kAppearanceGlow = 998,
  };
  static constexpr int32_t kWreckOffset = 10;  // a wreck's kind over its segment's

  enum WorkInt : int {
    kFrame = 0,
    kState = 1,
    kIndex = 2,        // wings 0, 1; arm roots and their arms 0 to 7; drone bits 0 to 4
    kDestroyed = 9,    // arms: 1 once the root is destroyed, copied down the arm
    kCycles = 10,      // front, halves, roots: whole cycles of the body's fight
    kFlag = 10,        // hands: 2 once out; joints and tips: 1 curling, 2 curled
    kWingPulse = 30,   // wings
    kBeamFrames = 31,  // front, tips, end segments: frames of the beam; drone bits: their charge
  };

  enum WorkFloat : int {
    kHeading = 0,   // tips: their world heading, half-turns
    kBitSpeed = 1,  // seeker bits: their flight speed
    kBearing = 2,   // seeker bits: the bearing of their flight; drone bits: their orbit
    kSpin = 3,      // hub: its roll a frame; front: its rings' speed; halves: their stream's heading
    kWobble = 4,    // front: its rings' wobble
    kStationX = 5,  // drone bits: their station
    kStationZ = 6,
    kAim = 7,         // drone bits: their heading to the ship
    kOpenValue = 10,  // pivots: the body's; hands and banners: their own extension
    // floats 11 to 13 (kOffsetX to kOffsetZ, BossPart.h): the offset in the parent's frame
    kFall = 14,       // the front's speed as it breaks away
    kBeamWidth = 31,  // front, tips, end segments: the beam's brightness, hurting only at 1
  };

  // A time limit each target keeps by itself: whole cycles of the body's
  // fight, after which it gives up as if destroyed.
  static constexpr int32_t kFrontCycles = 4;
  static constexpr int32_t kHalfCycles = 4;
  static constexpr int32_t kRootCycles = 4;
  static constexpr int32_t kFrontBreakFrames = 120;  // from the break to the body's state 5
  static constexpr int32_t kHalfBurnFrames = 120;    // the burn before a half counts
  static constexpr int32_t kWreckFrames = 130;
  static constexpr int32_t kGlowFadeFrame = 180;  // the finale glow's white fade begins
  static constexpr int32_t kGlowFadeFrames = 360;
  static constexpr float kHubGrowth = 1.25f;

  // (x, y, z) is the start of the free kinds (bits, wrecks, glows); the
  // others start at their parent's origin. The link is the creator.
  GSLastBossparts(int32_t kind, float x, float y, float z, CEnemyGlobal* link);

  void Move() override;

  int32_t kind;
  // The creator: the glows read their owner's place through it.
  ObjectRef<> link;

 private:
  // GSLastBossparts.cpp
  void MovePivot();
  void MoveHub();
  void MoveSegment();
  void MoveWreck();
  void MoveAppearanceGlow();
  void MoveFinaleGlow();

  // GSLastBosspartsTargets.cpp
  void MoveFront();
  void FrontAttacks(int32_t f);
  void MoveHalf();

  // GSLastBosspartsShoulders.cpp
  void MoveHand();
  void MoveBanner();
  void MoveWing();

  // GSLastBosspartsArms.cpp
  void MoveRoot();
  void MoveJoint();
  void MoveSecondJoint();
  void MoveTip();
  plat::Vector3 TipMuzzle() const;
  void TipBeams(int32_t f, plat::Vector3 muzzle);
  void EndSegmentBeam(int32_t f);
  const GSLastBoss* FollowDownTheArm(float reach);
  bool CurlUp();
  bool FollowTheOpening(const GSLastBoss& body);

  // GSLastBosspartsBits.cpp
  void MoveSeekerBit();
  void MoveDroneBit();

  // Shared steps.
  // The link rule and the body: null (and removed) when the parent is
  // gone, null when there is no body.
  GSLastBoss* Follow();
  // The body: the top of the parent chain, or the link for the free kinds.
  GSLastBoss* Body() const;
  // The body's scale (3.5), 1 without a body.
  float BodyScale() const;
  // An effect with this piece as parent, at `at`, still.
  void Effect(int32_t effect, plat::Vector3 at, int32_t parameter = 0, float value = 0.0f);
  // Makes the piece a target of the fight: it takes damage, harms by
  // contact and shows its gauge in `gaugeRow` with its marker (neither
  // when negative).
  void BecomeTarget(int32_t gaugeRow);
  // Back to stopping shots untouched.
  void StopBeingTarget();
  // The ship's place, (0, 0, 0) without one.
  static plat::Vector3 Player();
};
