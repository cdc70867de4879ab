#include "game/combat/EnemyMissile.h"

#include <algorithm>

#include "engine/math/EngineMath.h"
#include "game/combat/MissileSmoke.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/SpAttack.h"
#include "game/combat/TrailPath.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameConstants.h"

namespace {

constexpr float kNoseUp = 4.712388f;
constexpr float kNoseDown = kQuarterTurn;
constexpr float kRollSpin = 0.1f;
constexpr int32_t kBurstFrames = 24;
constexpr float kLaunchSpeed = 0.1f;
constexpr float kBoost = 0.2f;

struct KindLook {
  int32_t life;
  float halfExtent;
  float scale;
};
constexpr KindLook kLooks[10] = {{20, 0.25f, 1.0f}, {20, 0.25f, 1.0f}, {20, 0.25f, 1.0f}, {5, 0.25f, 1.0f},
                                 {50, 0.4f, 1.5f},  {20, 0.25f, 1.0f}, {20, 0.25f, 1.0f}, {35, 0.25f, 1.0f},
                                 {35, 0.0f, 1.0f},  {5, 0.25f, 1.0f}};

// The heavy missile's ring, two units up the field from it.
constexpr int32_t kRingBullet = 0;
constexpr float kRingOffset = 2.0f;
constexpr float kRingStep = 0.125f;
constexpr float kRingFast = 0.11f;
constexpr float kRingSlow = 0.09f;

// The mortar climbs and falls on a cosine: a quarter turn of phase each way.
constexpr float kMortarPhaseStep = 1.0f / 45.0f;
constexpr float kMortarShare = 45.0f;  // of the distance to the ship, closed a frame

// The scripted missile's flight and its far explosion.
constexpr float kScriptedHeading = 1.75f;
constexpr float kScriptedPitch = 0.392699f;
constexpr plat::Vector3 kScriptedVelocity{-0.75f, -0.375f, 0.75f};
constexpr float kScriptedFarX = -50.0f;
constexpr int32_t kScriptedPuffFrames = 16;
constexpr int32_t kScriptedLastFrame = 180;

}  // namespace

CEneyMissile::CEneyMissile(int32_t missileKind, float x, float y, float z, float angle, float speed, float limit)
    : CEnemyClipBySec3D(0), kind(missileKind), turnLimit(limit) {
  modelBlock.x = x;
  modelBlock.y = y;
  modelBlock.z = z;
  homingTarget = 1;
  chainByte = 0;
  modelBlock.scale = 1.0f;
  if (kind >= 0 && kind <= kMissileQuick) {
    const KindLook& look = kLooks[kind];
    life = look.life;
    halfExtentX = halfExtentY = halfExtentZ = look.halfExtent;
    modelBlock.scale = look.scale;
  }
  workFloat[kMissileHeading] = angle;
  workFloat[kMissileSpeed] = workFloat[kMissileTopSpeed] = speed;
  const plat::Vector3 v = HeadingVelocity(angle, speed);
  velocityX = v.x;
  velocityY = v.y;
  velocityZ = v.z;
  SetModel(this, kModelMissile);
  StartHeadPath(*this, GetPosition(), angle, v);
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  destructionClass = kDestroyLivesOn;  // it blows itself up
  hitFlags.playerHarm = kHarmAttack;
  if (kind >= 0 && kind <= kMissileScripted) MakeMissileSmoke(this, kMissileSmokeLength);
}

void CEneyMissile::Move() {
  const int32_t frame = workInt[kMissileFrame];
  switch (kind) {
    case kMissileHoming:
    case kMissileSnap:
    case kMissileStraight:
    case kMissileQuick:
      MoveHoming(frame);
      break;
    case kMissileFromGround:
      MoveFromGround(frame);
      break;
    case kMissileHeavy:
      MoveHeavy(frame);
      break;
    case kMissileSwoop:
      MoveSwoop();
      break;
    case kMortar:
      MoveMortar();
      break;
    case kMissileDive:
      MoveDive();
      break;
    case kMissileScripted:
      MoveScripted(frame);
      break;
    case kMissileBurstHeavy:
    case kMissileBurst:
      MoveBurst(frame);
      break;
    default:
      break;  // straight on
  }
  // Shot down: it bursts from the next frame (the mortar and the scripted
  // missile ignore their life).
  if (life <= 0 && kind >= 0 && kind <= kMissileQuick && kind != kMortar && kind != kMissileScripted) {
    if (kind == kMissileHeavy) HeavyBurst();
    kind = kind == kMissileHeavy ? kMissileBurstHeavy : kMissileBurst;
    workInt[kMissileFrame] = 0;
  }

  float& heading = workFloat[kMissileHeading];
  if (autoVelocity == 1) {
    const plat::Vector3 v = HeadingVelocity(heading, workFloat[kMissileSpeed]);
    velocityX = v.x;
    velocityZ = v.z;
  }
  heading = WrapHeading(heading);
  modelBlock.yaw = heading * kPi;
  rollVelocity = kRollSpin;
  const plat::Vector3 at = GetPosition();
  RecordHeadPath(*this, at, heading, at, at, {velocityX, velocityY, velocityZ});
}

void CEneyMissile::GlowOnTail() {
  glowLevel = 1;
  new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.0f, 0.0f, -0.6f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0.0f, 0.0f);
}

void CEneyMissile::Surface(float rise) {
  if (modelBlock.y < 0.0f) {
    velocityY = rise;
  } else {
    modelBlock.y = 0.0f;
    velocityY = 0.0f;
  }
}

float CEneyMissile::DirectionToPlayer() const { return zet::GetDirectionAngle(GetPosition(), PlayerOrOrigin()); }

void CEneyMissile::SpeedUp() {
  float& speed = workFloat[kMissileSpeed];
  speed = std::min(speed + kBoost, workFloat[kMissileTopSpeed]);
}

// Kinds 0, 1, 2 and 9: off the launcher slowly, then up to speed.
void CEneyMissile::MoveHoming(int32_t frame) {
  if (frame == 0) GlowOnTail();
  Surface(0.1f);
  float& heading = workFloat[kMissileHeading];
  float& speed = workFloat[kMissileSpeed];
  const int32_t launch = kind == kMissileQuick ? 40 : 20;
  if (frame < launch) {
    speed = kLaunchSpeed;
  } else if (kind == kMissileHoming) {
    if (frame < 100) {
      SpeedUp();
      heading = TurnToward(heading, DirectionToPlayer(), turnLimit);
      // Past the ship's line it gives up for good.
      if (GetZ() < -8.0f) workInt[kMissileFrame] += 100;
    }
  } else {
    SpeedUp();
    speed = ClampSteeringSpeed(speed);
  }
  const bool turns = kind == kMissileSnap ? frame >= 30 && frame <= 34
                     : kind == kMissileQuick
                         ? (frame >= 35 && frame <= 39) || (frame >= 45 && frame <= 49) || (frame >= 55 && frame <= 59)
                         : false;
  if (turns) heading = TurnTowardFreely(heading, DirectionToPlayer());
  ++workInt[kMissileFrame];
}

void CEneyMissile::MoveFromGround(int32_t frame) {
  if (frame == 0 && workInt[kMissileState] == 0) GlowOnTail();
  float& heading = workFloat[kMissileHeading];
  float& speed = workFloat[kMissileSpeed];
  if (workInt[kMissileState] == 0) {
    velocityY = 0.5f;
    velocityX = velocityZ = 0.0f;
    heading = speed = workFloat[kMissileTopSpeed] = 0.0f;
    modelBlock.pitch = kNoseUp;
    modelBlock.roll = 0.2f;
    if (modelBlock.y > 0.0f) {
      workInt[kMissileState] = 1;
      workInt[kMissileFrame] = 0;
      heading = 1.0f;
      speed = 0.2f;
      workFloat[kMissileTopSpeed] = 0.5f;
      modelBlock.pitch = modelBlock.roll = 0.0f;
      modelBlock.y = 0.0f;
      velocityY = 0.0f;
    }
  } else if (frame < 60) {
    SpeedUp();
    heading = TurnToward(heading, DirectionToPlayer(), turnLimit);
  }
  ++workInt[kMissileFrame];
}

void CEneyMissile::MoveHeavy(int32_t frame) {
  if (frame == 0) GlowOnTail();
  // Slides across after the ship, a twentieth of the way a frame at most 0.05.
  const float drift = std::max(-0.05f, std::min(velocityX + (PlayerOrOrigin().x - GetX()) / 20.0f, 0.05f));
  velocityX = drift;
  modelBlock.x += drift;
  if (frame > 60) workFloat[kMissileSpeed] += 0.001f;
  Surface(0.05f);
  modelBlock.z -= 0.55f;
  ++workInt[kMissileFrame];
}

void CEneyMissile::HeavyBurst() {
  workFloat[kMissileSpeed] = 0.0f;
  const plat::Vector3 at = GetPosition();
  new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z + kRingOffset, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  for (int32_t i = 0; i < 16; ++i) {
    const float a = kRingStep * static_cast<float>(i);
    // Null when the bullet pool is out of memory: that bullet is not fired.
    const plat::Vector3 centre{at.x, at.y, at.z + kRingOffset};
    FireBullet(kRingBullet, centre, a, kRingFast);
    FireBullet(kRingBullet, centre, a + 0.5f * kRingStep, kRingSlow);
  }
}

// Steers its own velocity until the swoop ends, then speeds up along its
// heading without limit.
void CEneyMissile::MoveSwoop() {
  int32_t& state = workInt[kMissileState];
  float& heading = workFloat[kMissileHeading];
  switch (state) {
    case 0:
      autoVelocity = 0;
      GlowOnTail();
      heading = workFloat[kMissileSpeed] = 0.0f;
      state = 1;
      break;
    case 1:
      velocityZ += 0.01f;
      // The ship is always below this line in play.
      if (PlayerOrOrigin().z < 7.0f) {
        state = 2;
        workInt[kMissileFrame] = 0;
      }
      break;
    case 2:
      velocityZ = (12.0f - GetZ()) * 0.03125f;
      velocityY = (0.0f - GetY()) * 0.03125f;
      SpeedUp();
      heading = TurnToward(heading, DirectionToPlayer(), turnLimit);
      if (workInt[kMissileFrame] + 1 == 45) {
        autoVelocity = 1;
        state = 3;
        workInt[kMissileFrame] = 45;  // 46 after this frame's count
      }
      break;
    default:
      workFloat[kMissileSpeed] += 0.01f;
      break;
  }
  ++workInt[kMissileFrame];
}

void CEneyMissile::MoveMortar() {
  autoVelocity = 0;
  int32_t& state = workInt[kMissileState];
  float& phase = workFloat[kMissilePhase];
  const plat::Vector3 at = GetPosition();
  switch (state) {
    case 0:
      GlowOnTail();
      velocityY = 0.5f;
      velocityX = velocityZ = 0.0f;
      workFloat[kMissileHeading] = workFloat[kMissileSpeed] = workFloat[kMissileTopSpeed] = 0.0f;
      modelBlock.pitch = kNoseUp;
      phase = 0.0f;
      state = 1;
      break;
    case 1: {
      velocityY = CosF(phase);
      phase += kMortarPhaseStep;
      const plat::Vector3 ship = PlayerOrOrigin();
      workFloat[kMissileAimX] = ship.x - at.x;
      workFloat[kMissileAimZ] = ship.z - at.z;
      velocityX = workFloat[kMissileAimX] / kMortarShare;
      velocityZ = workFloat[kMissileAimZ] / kMortarShare;
      if (velocityY <= 0.0f) {
        // Over the top: it marks where it will fall.
        state = 2;
        new CEnemyEffectCommon(this, kEffectShipSight, at.x, at.y, at.z, 1.0f, 0.0f, 0.0f, 0, 0.0f);
      }
      break;
    }
    case 2:
      modelBlock.pitch = kNoseDown;
      velocityY = CosF(phase);
      phase += kMortarPhaseStep;
      velocityX = workFloat[kMissileAimX] / kMortarShare;
      velocityZ = workFloat[kMissileAimZ] / kMortarShare;
      if (at.y <= 0.0f) {
        modelBlock.y = 0.0f;
        new CESpecialAttack(kSpecialPillar, at.x, 0.0f, at.z, 0.0f, 0.0f, 0.0f);
        new CEnemyEffectCommonParent(this, kHolderRing, at.x, 0.0f, at.z, 0.0f, 0.0f, 0.0f, 0.3f, 3, 0.0f, 0.0f, 0.0f);
        PlaySoundAt(kSeExplode3, at);
        KillObject(this);
      }
      break;
    default:
      break;
  }
  ++workInt[kMissileFrame];
}

void CEneyMissile::MoveDive() {
  if (workInt[kMissileFrame] == 0) GlowOnTail();
  autoVelocity = 0;
  const plat::Vector3 ship = PlayerOrOrigin();
  velocityX += GetX() <= ship.x ? 0.01f : -0.01f;
  workFloat[kMissileHeading] = std::max(0.8f, std::min(DirectionToPlayer(), 1.2f));
  velocityZ = -1.3f;
  // Fast down the top of the field, slow over the ship.
  modelBlock.z += GetZ() >= 6.0f ? 0.65f : 1.15f;
  ++workInt[kMissileFrame];
}

void CEneyMissile::MoveScripted(int32_t frame) {
  autoVelocity = 0;
  outside = 0;
  outsideFrames = 0;
  workFloat[kMissileHeading] = kScriptedHeading;
  modelBlock.pitch = kScriptedPitch;
  int32_t& state = workInt[kMissileState];
  const plat::Vector3 at = GetPosition();
  switch (state) {
    case 0:
      GlowOnTail();
      velocityX = kScriptedVelocity.x;
      velocityY = kScriptedVelocity.y;
      velocityZ = kScriptedVelocity.z;
      state = 1;
      break;
    case 1:
      if (at.x < kScriptedFarX) {
        // The path record's position is kept from here on.
        WriteVector(*this, trail::kPosition, at);
        // Null when the explosion pool is out of memory: that one is not shown.
        Explode(kExplosionBlast, at, {0.0f, 0.0f, -0.3f});
        Explode(kExplosionBlast, at, {-1.0f, 0.0f, -0.3f});
        PlaySoundAt(kSeExplode3, at);
        state = 2;
        glowLevel = 0;
        workInt[kMissileFrame] = 0;
      }
      break;
    case 2: {
      if (frame % 2 == 0 && frame < kScriptedPuffFrames) {
        for (int i = 0; i < 3; ++i) {
          plat::Vector3 offset;
          offset.x = GameJitter(30);
          offset.y = GameJitter(30);
          offset.z = GameJitter(30);
          for (float v : {0.0f, 0.5f, 1.0f, 1.5f}) {
            new CEnemyEffectCommon(this, kEffectSmokePuffFading, at.x + offset.x, at.y + offset.y, at.z + offset.z, v,
                                   0.0f, 0.3f, 0, 0.0f);
          }
        }
      }
      velocityX *= 0.0625f;
      velocityY *= 0.0625f;
      velocityZ *= 0.0625f;
      plat::Vector3 kept = ReadVector(*this, trail::kPosition);
      modelBlock.x = kept.x;
      modelBlock.y = kept.y;
      modelBlock.z = kept.z - 0.25f;
      if (frame > kScriptedLastFrame) KillObject(this);
      break;
    }
    default:
      break;
  }
  ++workInt[kMissileFrame];
}

void CEneyMissile::MoveBurst(int32_t frame) {
  if (frame == 0) {
    const plat::Vector3 at = GetPosition();
    Explode(kExplosionBurst, at, {velocityX, velocityY, velocityZ});
    PlaySoundAt(kSeExplode1, at);
    velocityX = velocityY = velocityZ = 0.0f;
    workFloat[kMissileSpeed] = 0.0f;
    SetModel(this, kModelPlaceholder);
  }
  ++workInt[kMissileFrame];
  if (workInt[kMissileFrame] >= kBurstFrames) KillObject(this);
}
