#include "game/combat/HomingLaser.h"

#include <new>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/combat/TrailPath.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameConstants.h"
#include "game/system/GameState.h"
#include "game/system/HitList.h"

namespace {

constexpr float kHalfExtent = 0.15f;  // head and harmful segments, on every axis
constexpr float kRibbonHalfWidth = 0.4f;
constexpr int32_t kTailSegments = 6;
constexpr int32_t kFadedRows = 2;  // the tail's first row of the texture; one row further per segment

// When the chasing modes change over, by difficulty (easy, normal, hard).
constexpr int32_t kChaseSlowTurnShift[3] = {-8, 0, 8};
constexpr int32_t kBendSpeedUpFrame[3] = {55, 45, 30};

// The bolt's climb and fall.
constexpr float kBoltClimb = 2.0f;
constexpr float kBoltCeiling = 20.0f;
constexpr int32_t kBoltFallFrame = 40;
constexpr float kBoltFallFrames = 20.0f;  // V covers the way in this many; it moves 2 V a frame
constexpr float kBoltFloor = -200.0f;

constexpr float kTurnDownLine = 8.0f;
constexpr float kRiseSpeed = 0.2f;

void Pop(CEnemyRenderBB& head, int32_t colourRow) {
  const zet::BillboardDrawBlock& b = head.billboardBlock;
  new CEnemyEffectCommon(&head, kEffectPop, b.x, b.y, b.z, 0.0f, 0.0f, 0.0f, colourRow, 0.0f);
}

}  // namespace

int32_t LaserDestructionClass(int32_t colour) {
  return colour >= 0 && colour <= 3 ? kDestroyHomingLaser0 + colour : kDestroyQuietly;
}

void MakeLaserChain(CEnemyGlobal* head, int32_t segments, int32_t colour, int32_t chainStyle) {
  // Without a block there is no chain; the head flies on alone.
  static_cast<void>(new (std::nothrow) CEHomingLaser001_C001(head, 0, segments, colour, chainStyle));
}

void RunLaserStop(CEnemyRenderBB& head) {
  int32_t& frames = head.workInt[kLaserStopFrames];
  if (frames < 4) Pop(head, 0);
  ++frames;
  head.workFloat[kLaserSpeed] = 0.0f;
  if (frames > 30) KillObject(&head);
}

// ---- the head ----

CEHomingLaser001::CEHomingLaser001(int32_t laserColour, int32_t laserMode, float x, float y, float z, float angle,
                                   float speed, int32_t segments, float limit)
    : CEnemyClipBySecBB(0), mode(laserMode), colour(laserColour), turnLimit(limit) {
  outside = 0;
  outsideFrames = 0;
  // Unlike its segments, a head of an unknown colour pops in colour 0.
  destructionClass = colour >= 0 && colour <= 3 ? kDestroyHomingLaser0 + colour : kDestroyHomingLaser0;
  billboardBlock.x = x;
  billboardBlock.y = y;
  billboardBlock.z = z;
  billboardBlock.fog = 0;
  wideClear = 1;
  halfExtentX = halfExtentY = halfExtentZ = kHalfExtent;

  workFloat[kLaserHeading] = angle;
  workFloat[kLaserSpeed] = workFloat[kLaserGivenSpeed] = speed;
  plat::Vector3 v;
  zet::RotateVector({0.0f, angle * kPi, 0.0f}, &v, {0.0f, 0.0f, speed});
  velocityX = v.x;
  velocityY = v.y;
  velocityZ = v.z;

  hitFlags.shotHit = kHitNone;
  hitFlags.playerHarm = kHarmAttack;
  life = 1;
  // The head leads and collides as a hitter; only the bolt is itself a
  // target the ship can run into.
  listChoice = mode == kHomingBolt ? 1 : 0;

  StartHeadPath(*this, {x, y, z}, angle, v);
  MakeLaserChain(this, segments, colour,
                 mode == kHomingBolt ? kChainBolt : (mode == kHomingRise ? kChainRise : kChainPlain));
}

void CEHomingLaser001::Move() {
  const int32_t frame = workInt[kLaserFrame];
  switch (mode) {
    case kHomingChase:
    case kHomingChaseFast:
      Chase(frame);
      break;
    case kHomingSnap:
      Snap(frame, 19);
      break;
    case kHomingSnapTwice:
      Snap(frame, 19);
      Snap(frame, 39);
      break;
    case kHomingReflect:
      Reflect();
      break;
    case kHomingBend:
      Bend(frame);
      break;
    case kHomingSwerve:
      Swerve();
      break;
    case kHomingBolt:
      Bolt(frame);
      break;
    case kHomingTurnDown:
      TurnDown();
      break;
    case kHomingRise:
      Rise(frame);
      break;
    default:
      break;  // straight on
  }
  ++workInt[kLaserFrame];

  float& heading = workFloat[kLaserHeading];
  if (mode != kHomingBolt) {
    // The bolt keeps the vertical speed it climbs and falls by.
    const plat::Vector3 v = HeadingVelocity(heading, workFloat[kLaserSpeed]);
    velocityX = v.x;
    velocityZ = v.z;
  }
  heading = WrapHeading(heading);
  const plat::Vector3 at = GetPosition();
  RecordHeadPath(*this, at, heading, at, at, {velocityX, velocityY, velocityZ});
}

void CEHomingLaser001::Chase(int32_t frame) {
  float& heading = workFloat[kLaserHeading];
  float& speed = workFloat[kLaserSpeed];
  if (frame < 180) {
    const float dir = zet::GetDirectionAngle(GetPosition(), PlayerOrOrigin());
    float limit = turnLimit;
    if (mode == kHomingChase) {
      if (frame >= 90 + kChaseSlowTurnShift[CurrentDifficulty()]) limit = 0.1f * turnLimit;
    } else if (frame >= 90) {
      limit = 0.333f * turnLimit;
    }
    heading = TurnToward(heading, dir, limit);
  }
  if (mode == kHomingChase) {
    speed += frame < 90 ? -0.004f : 0.015f;
  } else {
    speed += 0.015f;
  }
  speed = ClampSteeringSpeed(speed);
}

// Four frames from `first`: a quarter speed and a hard turn at the ship,
// then away at 5/3 of the given speed.
void CEHomingLaser001::Snap(int32_t frame, int32_t first) {
  const int32_t step = frame - first;
  if (step < 0 || step > 3) return;
  float& divisor = workFloat[kLaserDivisor];
  float& speed = workFloat[kLaserSpeed];
  const float given = workFloat[kLaserGivenSpeed];
  if (step == 0) {
    divisor = 2.0f;
    speed = 0.25f * given;
  } else if (step == 1) {
    divisor = 1.5f;
  } else if (step == 3) {
    divisor = 1.0f;
    speed = given * (1.0f + 1.0f / 1.5f);
  }
  float& heading = workFloat[kLaserHeading];
  const float dir = zet::GetDirectionAngle(GetPosition(), PlayerOrOrigin());
  float turn = HeadingDifference(heading, dir) / divisor;
  if (turn > 0.25f) turn = 0.25f;
  if (turn < -0.25f) turn = -0.25f;
  heading += turn;
}

void CEHomingLaser001::Reflect() {
  // Counted down to 0, not below: a laser that had flown a while would
  // otherwise have a debt to pay off and glance off again on its way out.
  if (workInt[kLaserCoolDown] > 0) --workInt[kLaserCoolDown];
  // Nothing in the game asks a homing laser to stop; the stop is there for
  // whoever does.
  if (workInt[kLaserStopRequest] == 1) RunLaserStop(*this);
}

void CEHomingLaser001::Bend(int32_t frame) {
  float& heading = workFloat[kLaserHeading];
  float& target = workFloat[kLaserTarget];
  float& speed = workFloat[kLaserSpeed];
  if (frame == 0) target = heading <= 1.0f ? heading + 0.6f : heading - 0.6f;
  if (frame > 10 && frame < 60) heading = TurnToward(heading, target, turnLimit);
  speed += frame < kBendSpeedUpFrame[CurrentDifficulty()] ? -0.005f : 0.0075f;
  speed = ClampSteeringSpeed(speed);
}

void CEHomingLaser001::Swerve() {
  float& heading = workFloat[kLaserHeading];
  float& target = workFloat[kLaserTarget];
  float& speed = workFloat[kLaserSpeed];
  int32_t& state = workInt[kLaserState];
  if (state == 0) target = heading;
  // The new target is steered for from the next frame on.
  const float steerFor = target;
  const plat::Vector3 player = PlayerOrOrigin();
  if (state == 0 && player.z > GetZ() - 0.5f) {
    state = 1;
    workInt[kLaserFrame] = 0;
    target = GetX() < player.x ? 0.5f : 1.5f;
  }
  if (state == 1) speed += workInt[kLaserFrame] < 30 ? -0.02f : 0.02f;
  heading = TurnTowardFreely(heading, steerFor);
  speed = ClampSteeringSpeed(speed);
}

void CEHomingLaser001::Bolt(int32_t frame) {
  zet::BillboardDrawBlock& b = billboardBlock;
  if (frame == 0) {
    velocityY = kBoltClimb;
    // The sight finds the ship by itself.
    new CEnemyEffectCommon(this, kEffectShipSight, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  }
  if (frame < kBoltFallFrame && b.y > kBoltCeiling) {
    b.y = kBoltCeiling;
    velocityY = 0.0f;
    workFloat[kLaserSpeed] = 0.0f;
  }
  if (frame == kBoltFallFrame) {
    const plat::Vector3 at = GetPosition(), player = PlayerOrOrigin();
    const plat::Vector3 v{(player.x - at.x) / kBoltFallFrames, (player.y - at.y) / kBoltFallFrames,
                          (player.z - at.z) / kBoltFallFrames};
    velocityX = v.x;
    velocityY = v.y;
    velocityZ = v.z;
    WriteVector(*this, trail::kDirectionNow, v);
    workFloat[kLaserSpeed] = 0.0f;
    workFloat[kLaserHeading] = zet::GetDirectionAngle(at, player);
    PlaySoundAt(kSeEnemyLaser1, at);
  }
  // Twice its velocity a frame from then on: once here, once by the pass.
  if (frame >= kBoltFallFrame) {
    b.x += velocityX;
    b.y += velocityY;
    b.z += velocityZ;
  }
  if (b.y < kBoltFloor) KillObject(this);
}

void CEHomingLaser001::TurnDown() {
  int32_t& turned = workInt[kLaserStopRequest];
  if (GetZ() > kTurnDownLine && turned == 0) {
    workFloat[kLaserHeading] = 1.0f;
    Pop(*this, 0);
    turned = 1;
  }
}

void CEHomingLaser001::Rise(int32_t frame) {
  zet::BillboardDrawBlock& b = billboardBlock;
  float& heading = workFloat[kLaserHeading];
  float& speed = workFloat[kLaserSpeed];
  int32_t& state = workInt[kLaserState];
  if (state == 0) {
    velocityY = kRiseSpeed;
    speed = 0.0f;
    if (b.y >= 0.0f) {
      b.y = 0.0f;
      velocityY = 0.0f;
      state = 1;
      workInt[kLaserFrame] = 0;
      heading = zet::GetDirectionAngle({b.x, 0.0f, b.z}, PlayerOrOrigin());
      Pop(*this, colour);
    }
    return;
  }
  if (frame < 90) heading = TurnToward(heading, zet::GetDirectionAngle(GetPosition(), PlayerOrOrigin()), turnLimit);
  speed = ClampSteeringSpeed(speed + 0.015f);
}

void CEHomingLaser001::CollideWithTargets(HitListEntry& entry, HitList& targets) {
  if (mode != kHomingReflect) return;  // the scan changes nothing for the others
  const HitListEntry* touched = FirstTargetTouched(entry, targets);
  if (touched == nullptr || touched->rootOwner->beamStop != 1) return;
  // The cool-down keeps a laser from reflecting again on its way out.
  if (workInt[kLaserCoolDown] <= 0) {
    // Mirrored in the part's facing, taken with every parent's turn.
    float yaw = 0.0f;
    for (const CEnemyGlobal* o = touched->object; o != nullptr; o = GetParent(o)) yaw += o->GetYaw();
    workFloat[kLaserHeading] = 2.0f * (yaw / kPi) - workFloat[kLaserHeading];
    Pop(*this, 0);
  }
  workInt[kLaserCoolDown] += 5;
}

// ---- the segments ----

CEHomingLaser001_C001::CEHomingLaser001_C001(CEnemyGlobal* ahead, int32_t index, int32_t segments, int32_t colour,
                                             int32_t chainStyle)
    : CEnemyRenderBB(0) {
  SetOwner(ahead, this, 2);
  billboardBlock.fog = 0;
  wideClear = 1;
  destructionClass = LaserDestructionClass(colour);
  billboardBlock.blendMode = zet::kBlendAlphaNoDepth;

  // Segment 0 only carries the path; the tail is harmless and fades.
  bool harmful = true;
  if (index == 0) {
    billboardBlock.patternCell = colour;
  } else if (index >= segments) {
    billboardBlock.patternCell = colour + 8 * (kFadedRows + index - segments);
    harmful = false;
  } else {
    billboardBlock.patternCell = index == 1 ? colour : colour + 8;
    halfExtentX = halfExtentY = halfExtentZ = kHalfExtent;
  }
  hitFlags.playerHarm = harmful ? kHarmAttack : kHarmNone;

  StartTrailPath(*this, *ahead);
  if (index < segments + kTailSegments - 1) {
    // A failed allocation ends the chain here.
    static_cast<void>(new (std::nothrow) CEHomingLaser001_C001(this, index + 1, segments, colour, chainStyle));
  }

  billboardKind = 1;
  hitFlags.shotHit = kHitNone;
  pattern = zet::GetDrawSink().PatternSlot(kPatternEnemyLaser);
  if (chainStyle == kChainBolt) {
    billboardBlock.blendMode = zet::kBlendScreen;
    if (index > 2) hitFlags.playerHarm = kHarmNone;
    if (index == 1) {
      // A glow right behind the bolt's point instead of a quad.
      billboardKind = 0;
      pattern = zet::GetDrawSink().PatternSlot(kPatternParticles);
      billboardBlock.scaleX = billboardBlock.scaleY = 4.0f;
      billboardBlock.patternCell = 11;
    }
  } else if (chainStyle == kChainRise) {
    billboardBlock.blendMode = zet::kBlendScreen;
  }
}

void CEHomingLaser001_C001::Move() {
  const CEnemyGlobal* ahead = GetOwner(this);
  if (ahead == nullptr) {
    KillObject(this);
    return;
  }
  FollowTrail(*this, *ahead, kRibbonHalfWidth, {0.0f, 0.0f, 0.0f});
}
