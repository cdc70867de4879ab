// Area 4's battery carriers, their wreck and the rising gunship
// (GEnemyA04M01.h).
#include "game/areas/area4/Area4Steps.h"
#include "game/areas/area4/enemies/GEnemyA04M01.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using P = GEnemyA04P01;
using namespace area4;

// A battery carrier's body and wings, in its frame, and its two batteries.
constexpr HitBoxRow kBatteryCarrierBoxes[] = {
    {{0.0f, 0.0f, 0.2f}, Cube(1.0f)},  {{-1.0f, 0.0f, 0.0f}, Cube(0.8f)}, {{1.0f, 0.0f, 0.0f}, Cube(0.8f)},
    {{-0.5f, 0.0f, 0.1f}, Cube(0.9f)}, {{0.5f, 0.0f, 0.1f}, Cube(0.9f)},
};
constexpr plat::Vector3 kBatteries[2] = {{-0.82f, 0.015f, 0.0f}, {0.82f, 0.015f, 0.0f}};
constexpr float kLockFlameX = 0.32f, kLockFlameZ = -0.35f, kLockFlameScale = 0.5f;
// It comes down toward z = 8 (a 32nd of the way a frame, 1.25 at most),
// then from z = 10 brakes to a drift of 0.015 a frame down the field and
// leaves past its line, speeding up.
constexpr float kApproachToZ = 8.0f, kApproachShare = 32.0f, kApproachFastest = -1.25f;
constexpr float kDriftFromZ = 10.0f, kDrift = -0.015f;
constexpr float kLockBraking = 0.0015f, kBraking = 0.0025f;
constexpr float kLockLeavesZ = -2.0f, kLeavesZ = -4.0f;
constexpr float kLeaveSpeedUp = 0.0025f;
// Its wreck blows up at once: the body, then both wings.
constexpr float kWreckDrift = -0.4f;
constexpr float kWingBlastX = 3.0f, kWingBlastZ = -0.5f;

// The rising gunship runs in far below the field from behind the ship,
// climbs to the play plane (speeding up until 15 below it, then easing
// in) while it brakes, and stops.
constexpr float kRunInY = -30.0f, kRunInZ = -20.0f, kRunInSpeed = 0.3f;
constexpr float kClimbFromZ = -2.0f, kClimbBraking = 0.003f;
constexpr float kEaseInBelow = -15.0f, kClimbAccel = 0.005f;
constexpr float kStopBraking = 0.003f;
constexpr float kGunshipFlameX = 0.35f, kGunshipFlameY = -0.15f, kGunshipFlameZ = -0.05f, kGunshipFlameScale = 0.4f;
// Its volleys from two guns: glows at 0, 4 and 8, the volleys at 10, 15,
// 20 and 25; it falls back at 120.
constexpr float kGunSide = 0.9f, kGunBack = -0.6f;
constexpr int32_t kGlowFrames[3] = {0, 4, 8};
constexpr int32_t kFirstVolley = 10, kVolleyEvery = 5;
constexpr int32_t kFallsBackFrame = 120;
constexpr int32_t kGlowColour = 2;
constexpr float kFallBack = 0.005f;

}  // namespace

void GEnemyA04M01::MoveBatteryCarrier() {
  const bool locks = kind == kBatteryCarrierLock;
  if (locks) gExtraWave = 0;  // every frame it lives
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      MakeHitBoxes(this, BoxList(kBatteryCarrierBoxes));
      for (const plat::Vector3& at : kBatteries) new GEnemyA04P01(P::kLaserBattery, this, at.x, at.y, at.z, 0.0f, 0);
      if (locks) {
        glowLevel = 1;
        AttachFlames(kLockFlameX, 0.0f, kLockFlameZ, kLockFlameScale);
      }
      state = 1;
      break;
    case 1:
      velocityZ = Max((kApproachToZ - m.z) / kApproachShare, kApproachFastest);
      if (m.z < kDriftFromZ) {
        state = 2;
        workInt[kCounter] = 0;
      }
      break;
    case 2:
      velocityZ = Min(velocityZ + (locks ? kLockBraking : kBraking), kDrift);
      if (m.z < (locks ? kLockLeavesZ : kLeavesZ)) state = 3;
      break;
    case 3:
      velocityZ -= kLeaveSpeedUp;
      break;
    default:
      break;
  }
  ++workInt[kCounter];
  if (life <= 0) {
    BecomeWreck(kBatteryCarrierWreck);
    if (locks) {
      gExtraWave = 1;
      new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
    }
  }
}

void GEnemyA04M01::MoveBatteryCarrierWreck() {
  const zet::ModelDrawBlock& m = modelBlock;
  const plat::Vector3 at = GetPosition();
  int32_t& state = workInt[kState];
  if (state == 0) {
    new CEnemyExplode(kExplosionBig, m.x, m.y, m.z, 0.0f, 0.0f, velocityZ + kWreckDrift);
    PlaySoundAt(kSeExplode3, at);
    state = 1;
    return;
  }
  new CEnemyExplode(kExplosionBigRings, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
  PlaySoundAt(kSeExplode3, at);
  for (float side : {-kWingBlastX, kWingBlastX}) {
    new CEnemyExplode(kExplosionBig, m.x + side, m.y, m.z + kWingBlastZ, 0.0f, 0.0f, 0.0f);
    PlaySoundAt(kSeExplode3, at);
  }
  PlaySoundAt(kSeExplode2, at);
  SetModel(this, kModelPlaceholder);
  KillObject(this);
}

void GEnemyA04M01::MoveRisingGunship() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  switch (state) {
    case 0:
      m.y = kRunInY;
      m.z = kRunInZ;
      glowLevel = 1;
      velocityZ = kRunInSpeed;
      AttachFlames(kGunshipFlameX, kGunshipFlameY, kGunshipFlameZ, kGunshipFlameScale);
      state = 1;
      break;
    case 1:
      if (m.z >= kClimbFromZ) {
        state = 2;
        velocityZ = kRunInSpeed;
        glowLevel = 3;
      }
      break;
    case 2:
      velocityZ -= kClimbBraking;
      if (m.y < kEaseInBelow) {
        velocityY += kClimbAccel;
        glowLevel = 2;
      } else {
        velocityY -= kClimbAccel;
        glowLevel = 1;
        if (m.y > 0.0f || velocityY < 0.0f) {
          m.y = 0.0f;
          velocityY = 0.0f;
          state = 3;
        }
      }
      break;
    case 3:
      ++f;
      if (velocityZ < 0.0f) {
        velocityZ += kStopBraking;
      } else {
        velocityZ = 0.0f;
        state = 4;
        f = 0;
      }
      break;
    case 4: {
      const plat::Vector3 guns[2] = {{m.x - kGunSide, m.y, m.z + kGunBack}, {m.x + kGunSide, m.y, m.z + kGunBack}};
      for (int32_t glow : kGlowFrames) {
        if (f != glow) continue;
        for (const plat::Vector3& at : guns) Effect(this, kEffectPop, at, kGlowColour);
      }
      const int32_t volley = f - kFirstVolley;
      if (volley >= 0 && volley % kVolleyEvery == 0 && volley / kVolleyEvery < kVolleys) {
        const float aim = AimAtShip(GetPosition());
        Sound(kSeEnemyBulletSmall);
        for (const plat::Vector3& at : guns) Effect(this, kEffectHitFlashSmall, at);
        for (const plat::Vector3& at : guns) FireBullet(0, at, aim, workFloat[kBulletBonus] + kVolleySpeed);
        workFloat[kBulletBonus] += kVolleySpeedStep;
      }
      if (f == kFallsBackFrame) {
        state = 5;
        glowLevel = 2;
      }
      ++f;
      break;
    }
    case 5:
      velocityZ -= kFallBack;
      break;
    default:
      break;
  }
}
