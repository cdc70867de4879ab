/*
 * Flies a homing laser as a head with a chain of ribbon segments behind it. The head's constructor
 * makes the first segment and each segment makes the next, so one launch builds the whole laser.
 * Every frame the head picks or drops a target, steers and stores its place, heading and ribbon
 * edges in work words; each segment reads those of the piece it is owned by and stores its own for
 * the next. Only the first segment can hit, and each damaging hit adds to the head's frame
 * counter, which limits how long it homes.
 */
#include "game/player/HomingLaser.h"

#include <algorithm>
#include <cmath>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/player/EffectPlayer.h"
#include "game/player/PlayerSlots.h"
#include "game/player/WeaponHits.h"
#include "game/player/WeaponStandIns.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

// Picture row by segment index; the cell is 16 times the row plus 3, so index 0 uses cell 3, index
// 11 cell 35 and index 16 cell 115.
const int32_t HomingLaserSegmentRowTable[17] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7};

namespace {

constexpr float kTurnShare = 0.25f;  // of the angle to the target, per frame
// Headings are in half-turns, so this is 18 degrees.
constexpr float kTurnLimit = 0.1f;
constexpr float kSteerAcceleration = 0.025f;
constexpr float kFreeAcceleration = 0.1f;
constexpr float kTopSpeed = 1.0f;
constexpr float kSlowest = 0.45f;  // below this the laser drops to the floor speed
constexpr float kFloorSpeed = 0.4f;
constexpr float kHalfWidth = 0.25f;
constexpr int32_t kFinishedFrames = 60;

// The wide field: past these lines the head stops and the trail catches up.
constexpr float kFieldTop = 14.5f;
constexpr float kFieldBottom = -12.5f;
constexpr float kFieldSide = 15.5f;

constexpr int32_t kSparkCell = 1;

plat::Vector3 PositionOf(const CEnemyRenderBB& piece) {
  return {piece.billboardBlock.x, piece.billboardBlock.y, piece.billboardBlock.z};
}

// Fills three words in a row, so each stored point needs the two words after its first one free.
void StoreVector(float* words, plat::Vector3 v) {
  words[0] = v.x;
  words[1] = v.y;
  words[2] = v.z;
}

plat::Vector3 LoadVector(const float* words) { return {words[0], words[1], words[2]}; }

// The piece's point and heading as the next piece's place for the next frame.
void KeepAsPrevious(CEnemyRenderBB& piece) {
  StoreVector(&piece.workFloat[kLaserPreviousX], PositionOf(piece));
  piece.workFloat[kLaserPreviousHeading] = piece.workFloat[kLaserHeading];
}

// Half the ribbon's width either side of the point, facing the camera.
plat::Vector3 QuarterAxis(float heading, plat::Vector3 at) {
  plat::Vector3 axis;
  GetCameraFacingAxisYaw(axis, heading * kPi, at);
  return {axis.x * kHalfWidth, axis.y * kHalfWidth, axis.z * kHalfWidth};
}

// Edge A is always the plus side and edge B the minus side. The segments rely on this when they
// join their corners to the edges of the piece ahead.
void StoreEdges(CEnemyRenderBB& piece, plat::Vector3 at, plat::Vector3 d) {
  StoreVector(&piece.workFloat[kLaserEdgeA], {at.x + d.x, at.y + d.y, at.z + d.z});
  StoreVector(&piece.workFloat[kLaserEdgeB], {at.x - d.x, at.y - d.y, at.z - d.z});
}

}  // namespace

CEnemyMyHomingLaser001::CEnemyMyHomingLaser001(float x, float y, float z, float heading, float speed) {
  listChoice = 0;
  hitFlags = HitFlags{};
  // The head has no hit box of its own; the first segment carries it.
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  zet::BillboardDrawBlock& b = billboardBlock;
  b.blendMode = zet::kBlendOpaqueNoDepth;
  b.patternCell = 0;
  b.scaleX = b.scaleY = 3.0f;
  b.x = x;
  b.y = y;
  b.z = z;
  // Place and heading have to be set before the first segment is made, because its constructor
  // copies both.
  workFloat[kLaserHeading] = heading;
  workFloat[kLaserSpeed] = speed;
  KeepAsPrevious(*this);
  new CEnemyMyHomingLaser001_C001(this, 0);
  new CEnemyEffectPlayer(nullptr, kPlayerEffectLaunchFlash, x, y, z, 0.0f, 0.0f, 0.0f);
}

void CEnemyMyHomingLaser001::Move() {
  if (gPlayer == nullptr) {
    KillObject(this);
    return;
  }
  int32_t& frame = workInt[kLaserFrame];
  frame += kFramesPerFrame;

  const CEnemyGlobal* locked = target.Get();
  // A target that died, stopped being a homing target or no longer takes damage is dropped here,
  // so the search below can replace it in the same frame.
  if (locked != nullptr && (locked->IsDead() || locked->life < 1 || locked->homingTarget != 1 ||
                            locked->hitFlags.shotHit != kHitTakesDamage)) {
    target.Reset();
  }
  if (!target && frame < kHomingEnds) {
    if (CEnemyGlobal* found = FindNearestEnemy(*this)) {
      target.Reset(found);
      // A marker made after a frame without a target would read the old
      // flag and end at once.
      workInt[kLaserNoTarget] = 0;
      const plat::Vector3 at = found->GetPosition();
      new CEnemyEffectPlayer(this, found, kPlayerEffectLockMarker, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
    }
  }
  float& speed = workFloat[kLaserSpeed];
  if (CEnemyGlobal* steerTo = target.Get(); steerTo != nullptr && frame < kHomingEnds) {
    SteerHomingHead(*this, *steerTo);
    // Dropped only after this frame's steering; the next frame looks for another.
    if (!IsInPlayArea(steerTo)) target.Reset();
  } else {
    // Flies straight on and gains 0.1 a frame up to the top speed. The flag tells the lock marker
    // to end.
    workInt[kLaserNoTarget] = 1;
    speed += kFreeAcceleration;
  }
  speed = ClampHomingSpeed(speed);

  float& heading = workFloat[kLaserHeading];
  plat::Vector3 v;
  // A heading of 0 flies along plus z; the heading turns that direction about the y axis.
  zet::RotateVector({0.0f, heading * kPi, 0.0f}, &v, {0.0f, 0.0f, speed});
  velocityX = v.x;
  velocityZ = v.z;
  heading = WrapHalfTurns(heading);
  zet::BillboardDrawBlock& b = billboardBlock;
  b.rotationZ = -heading * kPi;

  KeepAsPrevious(*this);
  const plat::Vector3 at = PositionOf(*this);
  StoreEdges(*this, at, QuarterAxis(heading, at));

  // A stopped head is still outside, so this runs again every later frame and undoes the speed
  // that the free flight and the clamp have just given it. Moving the frame count to its end also
  // stops any new search.
  if (b.z > kFieldTop || b.z < kFieldBottom || b.x > kFieldSide || b.x < -kFieldSide) {
    frame = kHomingEnds;
    speed = 0.0f;
    velocityX = velocityY = velocityZ = 0.0f;
    halfExtentX = halfExtentY = halfExtentZ = 0.0f;
    finished = 1;
  }
  // Keeps the stopped head for 60 more frames, so that the segments owned through it can run up to
  // its place.
  if (finished != 0 && ++finishedFrames > kFinishedFrames) KillObject(this);
}

// A quarter of the way round to the target, at most 0.1 half-turns a frame;
// gentle turns speed the head up, sharp ones slow it.
void SteerHomingHead(CEnemyGlobal& head, const CEnemyGlobal& locked) {
  float& heading = head.workFloat[kLaserHeading];
  float a = zet::GetDirectionAngle(head.GetPosition(), locked.GetPosition());
  // Brings the target's angle within one half-turn of the heading, so the head turns the short
  // way. With heading 1.9 and angle 0.1 the angle becomes 2.1, and the turn is 0.2 * 0.25 = 0.05.
  if (a < heading - 1.0f) a += 2.0f;
  if (a > heading + 1.0f) a -= 2.0f;
  const float turn = std::clamp((a - heading) * kTurnShare, -kTurnLimit, kTurnLimit);
  // The break-even turn is 0.025, a target 0.1 half-turns off. A full turn of 0.1 costs 0.075 of
  // speed.
  head.workFloat[kLaserSpeed] = head.workFloat[kLaserSpeed] + kSteerAcceleration - std::fabs(turn);
  heading += turn;
}

// 1.2 becomes 1.0, 0.45 stays and 0.43 drops to 0.4. Even 0 comes out as 0.4, so a head is stopped
// only by what follows this call.
float ClampHomingSpeed(float speed) {
  speed = std::min(speed, kTopSpeed);
  return speed < kSlowest ? kFloorSpeed : speed;
}

// Brings a heading into 0 up to but not including 2: 2.1 becomes 0.1, -0.3 becomes 1.7.
// SteerHomingHead corrects by one full turn only, so it counts on this range.
float WrapHalfTurns(float heading) {
  while (heading >= 2.0f) heading -= 2.0f;
  while (heading < 0.0f) heading += 2.0f;
  return heading;
}

CEnemyMyHomingLaser001_C001::CEnemyMyHomingLaser001_C001(CEnemyGlobal* previous, int32_t index) {
  listChoice = 0;
  hitFlags = HitFlags{};
  SetOwner(previous, this, 2);
  workInt[kLaserIndex] = index;
  billboardKind = 1;
  pattern = zet::GetDrawSink().PatternSlot(kPatternHomingLaser);
  zet::BillboardDrawBlock& b = billboardBlock;
  b.blendMode = zet::kBlendScreen;
  b.patternCell = 16 * HomingLaserSegmentRowTable[std::clamp(index, 0, kSegments - 1)] + 3;
  // Each piece copies the one before it, so the whole chain starts folded up at the launch point
  // and unrolls as the head flies.
  const plat::Vector3 at = previous->GetPosition();
  b.x = at.x;
  b.y = at.y;
  b.z = at.z;
  workFloat[kLaserHeading] = previous->workFloat[kLaserHeading];
  KeepAsPrevious(*this);
  if (index == 0) {
    attackPower = kAttack;
    halfExtentX = halfExtentY = halfExtentZ = 0.5f;
  }
  // Each constructor makes the next segment, until the last index is reached.
  if (index < kSegments - 1) new CEnemyMyHomingLaser001_C001(this, index + 1);
}

// Each segment takes the place its predecessor had a frame earlier and
// spans the ribbon from the predecessor's edges to its own.
void CEnemyMyHomingLaser001_C001::Move() {
  const CEnemyGlobal* previous = GetOwner(this);
  // The owner is the piece ahead, so when the head goes the chain loses its hold link by link.
  if (gPlayer == nullptr || previous == nullptr) {
    KillObject(this);
    return;
  }
  // Has to come before the new place is taken: the next segment must get the place from the frame
  // before, or it would lose its distance to this one.
  KeepAsPrevious(*this);
  zet::BillboardDrawBlock& b = billboardBlock;
  const plat::Vector3 at = LoadVector(&previous->workFloat[kLaserPreviousX]);
  b.x = at.x;
  b.y = at.y;
  b.z = at.z;
  const float heading = previous->workFloat[kLaserPreviousHeading];
  workFloat[kLaserHeading] = heading;
  b.rotationZ = -heading * kPi;

  const plat::Vector3 d = QuarterAxis(heading, at);
  // The first two corners are the stored edges of the piece ahead, plus side then minus side, and
  // the last two come back minus then plus. Any other order would twist the ribbon.
  const plat::Vector3 corners[4] = {LoadVector(&previous->workFloat[kLaserEdgeA]),
                                    LoadVector(&previous->workFloat[kLaserEdgeB]),
                                    {at.x - d.x, at.y - d.y, at.z - d.z},
                                    {at.x + d.x, at.y + d.y, at.z + d.z}};
  for (int i = 0; i < 4; ++i) {
    b.corners[i][0] = corners[i].x;
    b.corners[i][1] = corners[i].y;
    b.corners[i][2] = corners[i].z;
  }
  StoreEdges(*this, at, d);
}

void CEnemyMyHomingLaser001_C001::CollideWithTargets(HitListEntry& entry, HitList& targets) {
  if (Index() != 0) return;
  const auto* head = dynamic_cast<const CEnemyMyHomingLaser001*>(GetOwner(this));
  // Also null when the owner is not a head. Once the head has stopped at the edge, the laser no
  // longer hits.
  if (head == nullptr || head->finished != 0) return;
  // The marks sit on the root, so an enemy made of several parts takes one hit per pass, however
  // many parts the box touches.
  ClearHitMarks();
  for (size_t i = 0; i < targets.size(); ++i) {
    const HitListEntry& t = targets[i];
    if (t.object->IsDead() || t.object->hitFlags.shotHit != kHitTakesDamage || t.rootOwner->hitMark != 0) continue;
    if (HitBoxesOverlap(entry, t)) HitTarget(*t.object, *t.rootOwner);
  }
}

void CEnemyMyHomingLaser001_C001::HitTarget(CEnemyGlobal& touched, CEnemyGlobal& root) {
  if (root.life <= 0) return;
  MarkPlayerHitThisFrame();
  const zet::BillboardDrawBlock& b = billboardBlock;
  new CEnemyEffectPlayer(nullptr, kPlayerEffectLaserHit, b.x, b.y, b.z, 0.0f, 0.0f, 0.0f);
  // The part touched takes damage but its root may block: then the flash still shows, without
  // damage, sound or score.
  if (root.hitFlags.shotHit == kHitBlocks) return;
  root.hitFlash = 1;
  root.hitMark = 1;
  ApplyWeaponDamage(*this, root);
  Sound(kSeShotHit);
  // Adding one half-turn points the spark back along the flight: at heading 0 the sine is 0 and
  // the cosine -1, so it is thrown towards minus z.
  const float a = (workFloat[kLaserHeading] + 1.0f) * kPi;
  const float r1 = GameJitter(100, 100.0f), r2 = GameJitter(100, 100.0f), r3 = GameJitter(100, 100.0f);
  new CEnemyEffectCommon(this, kEffectStreakInHitStop, b.x, b.y, b.z, 0.25f * (velocityX + r1 + SinF(a)),
                         0.25f * (velocityY + r2), 0.25f * (velocityZ + r3 + CosF(a)), kSparkCell, 0.0f);
  // Life was above 0 on entry, so only the hit that kills gets here with none left.
  if (root.life <= 0) ScoreChainKill(root, touched);
  // Each damaging hit moves the head's count on, bringing the end of its homing closer.
  if (CEnemyGlobal* head = GetOwner(this)) head->workInt[kLaserFrame] += CEnemyMyHomingLaser001::kFramesPerHit;
}

// The ship is not used, and the result is always true.
bool LaunchHomingLaser(CEnemyPlayer&, plat::Vector3 at, float heading, float speed) {
  new CEnemyMyHomingLaser001(at.x, at.y, at.z, heading, speed);
  return true;
}
