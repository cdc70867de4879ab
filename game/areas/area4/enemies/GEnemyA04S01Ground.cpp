// Area 4's surface units (GEnemyA04S01.h): the ground units that come up
// from below the field (kinds 4 to 12) or in from its sides (13 to 18),
// trailing spray and smoke and firing aimed volleys, and the tanks (24 to
// 29), whose turret does their firing. None harms the ship by touch.
#include "game/areas/area4/Area4Steps.h"
#include "game/areas/area4/enemies/GEnemyA04P01.h"
#include "game/areas/area4/enemies/GEnemyA04S01.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyA04S01;
using namespace area4;

enum UnitState : int32_t { kStart = 0, kEnter = 1, kAttack = 2, kLeave = 3 };

// The risers' volleys by the frame of their attack: three slow shots at 30,
// a fan of nine at 70, a glow before it at 24 and 28.
constexpr int32_t kTripleFrame = 30, kFanFrame = 70;
constexpr int32_t kGlowFrames[2] = {24, 28};
constexpr int32_t kSlowBullet = 3, kRoundBullet = 0;
constexpr float kTripleSpeeds[3] = {0.12f, 0.14f, 0.16f};
struct Shot {
  float offset, speed;
};
constexpr Shot kFan[9] = {{0.0f, 0.15f}, {0.2f, 0.2f},    {0.25f, 0.21f}, {0.3f, 0.22f},  {0.35f, 0.23f},
                          {-0.2f, 0.2f}, {-0.25f, 0.21f}, {-0.3f, 0.22f}, {-0.35f, 0.23f}};

// Kinds 4 to 6 and 10 to 12 rise to z -2, attack while slowing until z 3
// (kind 4 turns back before it), then leave upward.
constexpr float kRiseSpeeds[3][3] = {{0.09f, 0.1f, 0.11f}, {0.14f, 0.15f, 0.16f}, {0.1f, 0.11f, 0.12f}};
constexpr float kDrift = 0.01f;
constexpr float kAttackFrom = -2.0f, kAttackUntil = 3.0f;
constexpr float kBraking = 0.001f, kBackDown = -0.05f;
constexpr float kLeaving = 0.003f;
// Kinds 7 to 9 head for the middle, rise to z 0, brake harder and turn
// back at z -1.
constexpr float kToMiddleShare = 64.0f;
constexpr float kMiddleAttackFrom = 0.0f, kMiddleAttackUntil = -1.0f;
constexpr float kMiddleBraking = 0.0025f;
constexpr float kSidewaysBraking = 0.00001f;

// Kinds 13 to 18 come in from the side at b + 0.01 z, drift down, and
// attack from 5 inside the middle.
constexpr float kSideSpeeds[3] = {0.1f, 0.11f, 0.12f};
constexpr float kSideHeightShare = 0.01f;
constexpr float kSideSink = -0.04f;
constexpr float kSideAttackX = 5.0f;
constexpr float kSideRise = 0.001f;
constexpr float kSideBraking = 0.001f, kSideSlowest = 0.05f;
constexpr int32_t kSideAttackEnds = 120;
constexpr int32_t kSideGlowFrames[4] = {44, 48, 52, 56};
struct Pair {
  int32_t frame;
  float spread, speed;
};
constexpr Pair kSidePairs[4] = {{60, 0.35f, 0.3f}, {64, 0.3f, 0.28f}, {72, 0.2f, 0.24f}, {88, 0.25f, 0.26f}};
constexpr int32_t kSideTriples[3] = {76, 78, 80};

// The trail: spray every other frame, a smoke ring every fourth; a dying
// unit sinks back and leaves three rings.
constexpr float kTrailDrift = -0.4f;
constexpr float kSmokeBelow = -0.05f, kSmokeScale = 0.2f;
constexpr float kDeathSmoke[3] = {0.2f, 0.3f, 0.4f};

// Tanks: their sideways speed by kind, rolling in at 0.05 from the top or
// 0.1 from the bottom, across only inside their band of the field.
constexpr float kTankSideways[3] = {0.0f, -0.05f, 0.05f};
constexpr float kRollInFromTop = -0.05f, kRollInFromBottom = 0.1f;
constexpr float kBandTop = 4.0f, kBandBottomHigh = 0.0f, kBandBottomLow = -2.0f;
constexpr float kTankShake = 0.005f;

}  // namespace

void GEnemyA04S01::RiserVolleys(int32_t frame) {
  const plat::Vector3 at = GetPosition();
  const float aim = AimAtShip(at);
  if (frame == kGlowFrames[0] || frame == kGlowFrames[1]) Effect(this, kEffectPop, at, 2);
  if (frame == kTripleFrame) {
    Effect(this, kEffectHitFlashSmall, at);
    for (float speed : kTripleSpeeds) FireBullet(kSlowBullet, at, aim, speed);
    PlaySoundAt(kSeEnemyBulletSmall, at);
  }
  if (frame == kFanFrame) {
    Effect(this, kEffectHitFlashSmall, at);
    for (const Shot& s : kFan) FireBullet(kRoundBullet, at, aim + s.offset, s.speed);
    PlaySoundAt(kSeEnemyBulletSmall, at);
  }
}

void GEnemyA04S01::GroundTrail() {
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t f = workInt[kCounter];
  if (f % 2 == 0) {
    const float dx = GameJitter(10);
    const float dz = GameJitter(10);
    new CEnemyEffectCommon(this, kEffectSmokePuff, m.x + dx, m.y, m.z + dz, 0.0f, 0.0f, kTrailDrift, 0, 0.0f);
  }
  if (f % 4 == 0) {
    new CEnemyEffectCommonParent(this, kHolderRipple, m.x, m.y + kSmokeBelow, m.z, 0.0f, 0.0f, kTrailDrift, kSmokeScale,
                                 0, 0.0f, 0.0f, 0.0f);
  }
}

void GEnemyA04S01::GroundDeath() {
  if (life >= 1) return;
  const zet::ModelDrawBlock& m = modelBlock;
  velocityZ = kTrailDrift;
  destructionClass = kDestroyWithItem;
  for (float scale : kDeathSmoke) {
    new CEnemyEffectCommonParent(this, kHolderRipple, m.x, m.y + kSmokeBelow, m.z, velocityX, 0.0f, kTrailDrift, scale,
                                 0, 0.0f, 0.0f, 0.0f);
  }
}

void GEnemyA04S01::MoveRiser() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  const bool toMiddle = kind >= kRiserToMiddle && kind < kRiserStraight;
  const int group = (kind - kRiserDrifting) / 3;
  switch (state) {
    case kStart:
      velocityZ = kRiseSpeeds[group][(kind - kRiserDrifting) % 3];
      if (toMiddle) {
        velocityX = -m.x / kToMiddleShare;
      } else if (kind < kRiserToMiddle) {
        velocityX = m.x > 0.0f ? -kDrift : kDrift;
      }
      state = kEnter;
      break;
    case kEnter:
      ++f;
      if (m.z >= (toMiddle ? kMiddleAttackFrom : kAttackFrom)) {
        state = kAttack;
        f = 0;
      }
      break;
    case kAttack:
      velocityZ = Max(velocityZ - (toMiddle ? kMiddleBraking : kBraking), kBackDown);
      ++f;
      RiserVolleys(f);
      if (toMiddle ? m.z <= kMiddleAttackUntil : m.z >= kAttackUntil) {
        state = kLeave;
        f = 0;
      }
      break;
    case kLeave:
      ++f;
      velocityZ += kLeaving;
      break;
    default:
      break;
  }
  if (toMiddle) {
    float& accel = workFloat[kSideAccel];
    accel += velocityX > 0.0f ? -kSidewaysBraking : kSidewaysBraking;
    velocityX += accel;
  }
  GroundTrail();
  GroundDeath();
}

void GEnemyA04S01::MoveSideUnit() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  const float s = kind < kSideFromRight ? 1.0f : -1.0f;
  switch (state) {
    case kStart:
      velocityX = s * (kSideSpeeds[(kind - kSideFromLeft) % 3] + kSideHeightShare * m.z);
      velocityZ = kSideSink;
      state = kEnter;
      break;
    case kEnter:
      ++f;
      if (s > 0.0f ? m.x >= -kSideAttackX : m.x <= kSideAttackX) {
        state = kAttack;
        f = 0;
      }
      break;
    case kAttack: {
      velocityZ += kSideRise;
      velocityX -= s * kSideBraking;
      velocityX = s > 0.0f ? Max(velocityX, -kSideSlowest) : Min(velocityX, kSideSlowest);
      ++f;
      const plat::Vector3 at = GetPosition();
      const float aim = AimAtShip(at);
      for (const Pair& p : kSidePairs) {
        if (f != p.frame) continue;
        Effect(this, kEffectHitFlashSmall, at);
        FireBullet(kRoundBullet, at, aim - p.spread, p.speed);
        FireBullet(kRoundBullet, at, aim + p.spread, p.speed);
        PlaySoundAt(kSeEnemyBulletSmall, at);
      }
      for (int32_t frame : kSideTriples) {
        if (f != frame) continue;
        Effect(this, kEffectHitFlashSmall, at);
        for (float speed : kTripleSpeeds) FireBullet(kSlowBullet, at, aim, speed);
        PlaySoundAt(kSeEnemyBulletSmall, at);
      }
      for (int32_t frame : kSideGlowFrames) {
        if (f == frame) Effect(this, kEffectPop, at, 2);
      }
      if (f > kSideAttackEnds) {
        state = kLeave;
        f = 0;
      }
      break;
    }
    case kLeave:
      ++f;
      velocityZ += kLeaving;
      break;
    default:
      break;
  }
  GroundTrail();
  GroundDeath();
}

void GEnemyA04S01::MoveTank() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  const bool fromTop = kind < kTankFromBottom;
  if (state == 0) {
    new GEnemyA04P01(GEnemyA04P01::kTankTurret, this, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    workFloat[kSideways] = kTankSideways[(kind - kTankFromTop) % 3];
    velocityZ = fromTop ? kRollInFromTop : kRollInFromBottom;
    state = 1;
  } else {
    const float low = fromTop ? kBandBottomHigh : kBandBottomLow;
    velocityX = m.z > low && m.z < kBandTop ? workFloat[kSideways] : 0.0f;
  }
  Vibrate(*this, workInt[kCharge], kTankShake);
  if (life <= 0) {
    velocityZ = kTrailDrift;
    destructionClass = kDestroyWithItem;
  }
}
