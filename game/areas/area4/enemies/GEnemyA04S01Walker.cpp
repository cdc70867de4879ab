// Area 4's walker (GEnemyA04S01.h, kind 3): it drops in from above the
// field turning upright, lands in the lower field with its legs unfolded
// (its landing signal tells them), climbs back up the field firing twin
// streams straight down, and leaves flipping over backwards while (on
// normal and hard) it fires three fans.
#include "game/areas/area4/Area4Steps.h"
#include "game/areas/area4/enemies/GEnemyA04P01.h"
#include "game/areas/area4/enemies/GEnemyA04S01.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using namespace area4;

enum WalkerState : int32_t { kSetUp = 0, kDescend = 1, kClimb = 2, kLeave = 3 };

constexpr float kDropHeight = 10.0f;
constexpr float kDropSpeed = -0.5f;
constexpr float kExhaustZ = -0.9f, kExhaustScale = 1.0f;
// The descent toward z -2, a 32nd of the way a frame and at most 1; height
// and roll settle by a 16th.
constexpr float kLandingZ = -2.0f;
constexpr float kDescentShare = 32.0f, kSettleShare = 16.0f;
constexpr float kFastest = -1.0f;
constexpr float kDustBelow = -0.015f, kLanded = -0.01f;
constexpr int32_t kDustEvery = 4;
constexpr float kFootSide = 1.0f, kFootAhead = -3.0f;
// The climb toward z 8, a 40th of the way a frame: twin streams down the
// field every 4th frame of the first 60, a drift to the middle from 20.
constexpr float kClimbTo = 8.0f, kClimbShare = 40.0f;
constexpr float kDriftShare = 64.0f;
constexpr int32_t kStreamUntil = 60, kStreamEvery = 4;
constexpr int32_t kStreamBullet = 7;
constexpr float kStreamSpeed = 0.5f;
constexpr int32_t kDriftFrame = 20;
constexpr float kDrift = 0.15f;
constexpr int32_t kLeaveFrame = 100;
constexpr float kLeaveStart = -0.1f;
// Leaving: climbing faster, flipping over backwards to pitch -pi, three
// fans of five (ten on hard) at frames 6, 12 and 18.
constexpr float kLeaveClimb = 0.004f;
constexpr float kFlip = -0.075f, kFlipped = -kPi;
constexpr float kRollDrift = 0.0005f;
constexpr int32_t kFanFrames[3] = {6, 12, 18};
constexpr float kFanSpeeds[3][2] = {{0.3f, 0.35f}, {0.35f, 0.4f}, {0.4f, 0.45f}};
constexpr int32_t kFanBullets = 5;
constexpr float kFanFrom = 0.75f, kFanStep = 0.125f;
constexpr int32_t kFanBullet = 5;

}  // namespace

void GEnemyA04S01::MoveWalker() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  int32_t& landing = workInt[kLanding];
  switch (state) {
    case kSetUp:
      m.y = kDropHeight;
      velocityZ = kDropSpeed;
      m.roll = m.x < 0.0f ? kPi : -kPi;
      new GEnemyA04P01(GEnemyA04P01::kWalkerLegs, this, 0.0f, 0.0f, 0.0f, 0.0f, 0);
      glowLevel = 1;
      AttachExhaust(this, kExhaustZ, kExhaustScale);
      state = kDescend;
      break;
    case kDescend:
      velocityZ = (kLandingZ - m.z) / kDescentShare;
      velocityY = -m.y / kSettleShare;
      rollVelocity = -m.roll / kSettleShare;
      if (velocityZ < kFastest) {
        velocityZ = kFastest;
      } else {
        landing = 1;
      }
      ++f;
      if (velocityZ > kDustBelow && f % kDustEvery == 0) {
        for (float side : {kFootSide, -kFootSide}) Effect(this, kEffectPop, {m.x + side, m.y, m.z + kFootAhead}, 2);
      }
      if (velocityZ > kLanded) {
        state = kClimb;
        velocityZ = velocityY = rollVelocity = 0.0f;
        f = 0;
      }
      break;
    case kClimb:
      velocityZ = (kClimbTo - m.z) / kClimbShare;
      velocityX -= velocityX / kDriftShare;
      ++f;
      if (f < kStreamUntil && f % kStreamEvery == 0) {
        for (float side : {-kFootSide, kFootSide})
          Effect(this, kEffectHitFlashSmall, {m.x + side, m.y, m.z + kFootAhead});
        for (float side : {-kFootSide, kFootSide})
          FireBullet(kStreamBullet, {m.x + side, 0.0f, m.z + kFootAhead}, 1.0f, kStreamSpeed);
        Sound(kSeEnemyBulletSmall);
      }
      if (f == kDriftFrame) velocityX = m.x < 0.0f ? kDrift : -kDrift;
      if (f == kLeaveFrame) {
        state = kLeave;
        velocityZ = kLeaveStart;
        f = 0;
        landing = 0;
      }
      break;
    case kLeave: {
      velocityZ += kLeaveClimb;
      pitchVelocity = kFlip;
      rollVelocity += kRollDrift;
      if (m.pitch <= kFlipped) {
        pitchVelocity = 0.0f;
        m.pitch = kFlipped;
      }
      const int32_t difficulty = CurrentDifficulty();
      for (int i = 0; i < 3; ++i) {
        if (f != kFanFrames[i] || difficulty < kNormal) continue;
        const plat::Vector3 at = GetPosition();
        Effect(this, kEffectHitFlashSmall, at);
        PlaySoundAt(kSeEnemyBulletSmall, at);
        for (int b = 0; b < kFanBullets; ++b) {
          const float angle = kFanFrom + kFanStep * static_cast<float>(b);
          FireBullet(kFanBullet, at, angle, kFanSpeeds[i][0]);
          if (difficulty == kHard) FireBullet(kFanBullet, at, angle, kFanSpeeds[i][1]);
        }
      }
      ++f;
      break;
    }
    default:
      break;
  }
}
