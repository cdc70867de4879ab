// The pieces of area 2's boss fight: the second claw, the bits and the
// debris.
#include "engine/math/EngineMath.h"
#include "game/areas/area2/Area2Models.h"
#include "game/areas/area2/enemies/GEnemyA02P01.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kHard = 2;

// The second claw.
constexpr float kClawSpin = 0.05f;
constexpr float kClawDive = 0.002f;
constexpr float kClawSalvoZ = 2.0f;
struct Salvo {
  float heading, speed;
};
constexpr Salvo kClawSalvo[4] = {{0.25f, 0.15f}, {0.2f, 0.2f}, {-0.25f, 0.15f}, {-0.2f, 0.2f}};
constexpr float kClawMissileTurn = 0.015f;
constexpr int32_t kClawShotEvery = 8;
constexpr float kClawShotSpeed = 0.175f;

// The bits: a laser every 80 frames from their 100th, a missile every 100
// from their 101st; they drift out, hold, drift back and go at 650.
constexpr int32_t kBitFiresFrom = 21;
constexpr int32_t kLaserEvery = 80, kLaserAt = 20;
constexpr int32_t kMissileEvery = 100, kMissileAt = 1;
constexpr float kBitMuzzleX = 0.25f;
constexpr float kBitLaserSpeed = 0.23f;
constexpr float kBitMissileSpeed = 0.1f;
constexpr float kBitMissileTurn = 0.001f;
constexpr float kBitHalfExtent = 0.4f;
constexpr float kBitSpin = 0.05f;

}  // namespace

// Falls from rest down the field, spinning, and fires its four missiles
// once as it passes z 2; on hard it also fires to both sides every eighth
// frame.
void GEnemyA02P01::MoveSecondClaw() {
  int32_t& counter = workInt[kCounter];
  zet::ModelDrawBlock& m = modelBlock;
  if (workInt[kState] == 0) {
    rollVelocity = kClawSpin;
    m.yaw = kPi;
    glowLevel = 1;
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.0f, 0.0f, -0.4f, 0.0f, 0.0f, 0.0f, 0.4f, 0, 0.0f, 0.0f,
                                 0.0f);
    workInt[kState] = 1;
  } else {
    ++counter;
    velocityZ -= kClawDive;
    if (m.z <= kClawSalvoZ && workInt[kSalvoFired] == 0) {
      workInt[kSalvoFired] = 1;
      for (const Salvo& s : kClawSalvo)
        new CEneyMissile(kMissileSnap, m.x, m.y, m.z, s.heading, s.speed, kClawMissileTurn);
      PlaySoundEffect(kSeMissile, 0);
    }
  }
  if (CurrentDifficulty() == kHard && counter % kClawShotEvery == 0) {
    new CEnemyEffectCommon(this, kEffectHitFlashSmall, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    for (float heading : {0.5f, 1.5f}) FireBullet(1, GetPosition(), heading, kClawShotSpeed);
    Sound(kSeEnemyBulletLarge);
  }
}

// Drifts out from beside the boss, holds, drifts back and goes; fires along
// the boss's heading. It cannot be hit until its 70th frame: until then it
// has no box.
void GEnemyA02P01::MoveBit() {
  if (LostParent()) return;
  const CEnemyGlobal* parent = GetParent(this);
  if (parent->workInt[kBitsEndWord] != 0) {
    life = 0;
    return;
  }
  int32_t& counter = workInt[kCounter];
  const float s = workInt[kSide] == 0 ? 1.0f : -1.0f;
  const plat::Vector3 at = GetPosition();
  const float heading = (parent->GetYaw() + modelBlock.yaw) / kPi;
  if (counter >= kBitFiresFrom) {
    if (kind == kLaserBit && counter % kLaserEvery == kLaserAt) {
      PlaySoundEffect(kSeEnemyLaser1, 0);
      new CEnemyEffectCommon(nullptr, kEffectPop, at.x + kBitMuzzleX, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      new CENormalLaser001(0, kLaserStops, at.x + kBitMuzzleX, at.z, heading, kBitLaserSpeed, 6);
    }
    if (kind == kMissileBit && counter % kMissileEvery == kMissileAt) {
      new CEneyMissile(kMissileHoming, at.x, at.y, at.z, heading, kBitMissileSpeed, kBitMissileTurn);
      PlaySoundEffect(kSeMissile, 0);
    }
  }
  float& x = workFloat[kOffsetX];
  workFloat[kOffsetZ] += 0.01f;
  if (counter < kBitUnhittableFrames) {
    halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  } else if (counter < 90) {
    halfExtentX = halfExtentY = halfExtentZ = kBitHalfExtent;
    x -= 0.03f * s;
  } else if (counter < 197) {
    x -= 0.01f * s;
  } else if (counter >= 463 && counter < kBitLifetime) {
    x += 0.01f * s;
  } else if (counter >= kBitLifetime) {
    KillObject(this);
    return;
  }
  ++counter;
  if (workInt[kSide] == 0) {
    modelBlock.yaw = kQuarterTurn;
    modelBlock.roll += kBitSpin;
  } else {
    modelBlock.yaw = -kQuarterTurn;
    modelBlock.roll -= kBitSpin;
  }
  Place();
}

// Passes down under the play plane again and again, a new piece each pass,
// until the area's clear.
void GEnemyA02P01::MoveDebris() {
  if (gStagePhase >= 5) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      m.z = GameJitter(61, 1.0f);
      state = 1;
      break;
    case 1: {
      // The draws in this order.
      m.x = GameJitter(81, 1.0f);
      m.y = static_cast<float>(1 - GameRand() % 40);
      const int32_t piece = GameRand() % 5;
      workInt[kPiece] = piece;
      SetModel(this, kModelA2Debris[piece]);
      if (m.x > -15.0f && m.x < 15.0f && m.y > -5.0f) m.y -= 5.0f;
      m.scale = static_cast<float>(GameRand() % 10) / 20.0f + 0.8f;
      velocityZ = -0.05f - static_cast<float>(GameRand() % 40) / 10.0f * 0.002f;
      pitchVelocity = GameJitter(11, 100.0f);
      rollVelocity = GameJitter(11, 100.0f);
      state = 2;
      break;
    }
    default:
      if (m.z < -30.0f) {
        m.z += 60.0f;
        SetModel(this, kModelPlaceholder);
        state = 1;
      }
      break;
  }
}
