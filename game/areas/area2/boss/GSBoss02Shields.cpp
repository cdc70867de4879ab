// The parts of the boss's shield stage: the roof hatches, the side parts
// that carry the shields, the shields with their missile batteries, and the
// wrecks the shields turn into. They all run on the body's frame, so each
// 768-frame cycle of the stage repeats the same timetable.
#include "engine/math/EngineMath.h"
#include "game/areas/area2/Area2Models.h"
#include "game/areas/area2/boss/GSBoss02.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss02;

constexpr float kPartOpenStep = 0.05f;

// Hatches: open at 240, charge, fire a homing laser each at two frames
// (left 288 and 320, right 304 and 336), close at 460.
constexpr int32_t kHatchOpenFrame = 240;
constexpr int32_t kHatchSoundFrame = 280;
constexpr int32_t kHatchCloseFrame = 460;
constexpr float kHatchTilt = 0.75f;
constexpr float kHatchLaserSpeed = 0.2f;
constexpr int32_t kHatchLaserSegments = 12;
constexpr float kHatchLaserTurn = 0.01f;

// Side parts: out and back at these frames, then a slow swing from 560;
// they turn 0.2 of a half-turn as they open, 0.5 from frame 512.
constexpr int32_t kSideOpenFrames[] = {10, 330, 390, 450};
constexpr int32_t kSideCloseFrames[] = {150, 360, 420, 480};
constexpr int32_t kSideSwingFrame = 560;
constexpr int32_t kWideFrame = 512;

// Shields: their covers' commands by frame (1 open, 3 close), and their fire
// from 561 to 739 (easy, normal, hard: lasers when the frame AND the mask is
// 0, triples every n frames).
struct Command {
  int32_t frame, state;
};
constexpr Command kShieldCommands[] = {{20, 1},  {160, 3}, {340, 1}, {370, 3}, {400, 1},
                                       {430, 3}, {460, 1}, {490, 3}, {512, 1}, {750, 3}};
constexpr int32_t kShieldFireFrom = 561, kShieldFireTo = 740;
constexpr int32_t kShieldLaserMask[3] = {15, 7, 3};
constexpr int32_t kShieldTripleEvery[3] = {15, 7, 3};
constexpr float kShieldMuzzle = 4.0f;
constexpr float kShieldTriplePoint = 1.5f;
constexpr float kShieldSweepStep = 0.2f;
constexpr float kTripleSpeeds[3] = {0.10f, 0.12f, 0.14f};
constexpr float kTripleSteps[3] = {0.0f, 0.01f, 0.02f};
constexpr float kWreckScale = 3.0f;  // the body's, which the wreck no longer inherits

// Wrecks drift outward for 40 frames, then knock the body aside and burst.
constexpr float kWreckDrift = 0.25f;
constexpr int32_t kWreckDriftFrames = 40;
constexpr int32_t kDodgeFrames = 60;

// Batteries: the cover opens at 40, six missiles from 84 to 119 (every
// seventh frame of 80 to 120), closes at 140.
constexpr int32_t kBatteryOpenFrame = 40;
constexpr int32_t kBatteryCloseFrame = 140;
constexpr float kBatteryMissileSpeed = 0.25f;
constexpr float kBatteryMissileTurn = 0.02f;

constexpr float kQuarterPi = 0.25f * kPi;

void Effect(int32_t kind, plat::Vector3 at, int32_t parameter = 0) {
  new CEnemyEffectCommon(nullptr, kind, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, parameter, 0.0f);
}

bool BodyInPhase(const GSBoss02* body, int32_t phase) {
  return body != nullptr && body->kind == K::kBody && body->workInt[K::kPhase] == phase;
}

// The five bursts of a part blown off, trailing back along z.
void BlowOff(plat::Vector3 at) {
  for (float t : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}) Explode(kExplosionBlast, at, {0.0f, 0.0f, -t});
}

}  // namespace

void GSBoss02::MoveHatch() {
  if (LostParent()) return;
  Place();
  const GSBoss02* b = Body();
  const bool left = kind == kHatchLeft;
  int32_t& phase = workInt[kPhase];
  switch (phase) {
    case 0:
      phase = 1;
      break;
    case 1:
      if (BodyInPhase(b, kShieldStage)) phase = 2;
      break;
    case 2: {
      const int32_t f = workInt[kFrame] = b->workInt[kFrame];
      int32_t& charge = workInt[kCharge];
      const plat::Vector3 at = GetPosition();
      if (f == 0) charge = 0;
      if (f == kHatchOpenFrame) workInt[kAnimation] = 1;
      if (f == kHatchSoundFrame) Sound(kSeCannon1);
      if (f == kHatchCloseFrame) workInt[kAnimation] = 3;
      const auto fire = [&](float heading) {
        Effect(kEffectPop, at);
        new CEHomingLaser001(0, kHomingChase, at.x, 0.0f, at.z, heading, kHatchLaserSpeed, kHatchLaserSegments,
                             kHatchLaserTurn);
        PlaySoundEffect(kSeEnemyLaser2, 0);
      };
      if (left && f > 260 && f < 340) {
        Effect(kEffectSmallChargeGlow, at, charge);
        if (f % 32 == 0) fire(0.5f);
      }
      if (f > 280 && f < 340 && f % 32 == 16) {
        Effect(kEffectSmallChargeGlow, at, charge);
        if (!left) fire(1.5f);
      }
      ++charge;
      if (!BodyInPhase(b, kShieldStage)) {
        phase = 3;
        workInt[kFrame] = 0;
        workInt[kAnimation] = 3;
      }
      break;
    }
    default:
      break;
  }
  Animate(kPartOpenStep, kPartOpenStep);
  zet::ModelDrawBlock& m = modelBlock;
  m.yaw = m.pitch = 0.0f;
  m.roll = (left ? kHatchTilt : -kHatchTilt) * workFloat[kOpen] * kPi;
  if (b != nullptr && b->kind == kDestruction && b->workInt[kPhase] == kBlast) KillObject(this);
}

void GSBoss02::MoveSidePart() {
  if (LostParent()) return;
  const GSBoss02* b = Body();
  const bool left = kind == kSidePartLeft;
  int32_t& phase = workInt[kPhase];
  const int32_t f = b != nullptr ? b->workInt[kFrame] : 0;
  switch (phase) {
    case 0:
      new GSBoss02(this, left ? kShieldLeft : kShieldRight);
      phase = 1;
      break;
    case 1:
      if (BodyInPhase(b, kShieldStage)) phase = 2;
      break;
    case 2:
      for (int32_t at : kSideOpenFrames)
        if (f == at) workInt[kAnimation] = 1;
      for (int32_t at : kSideCloseFrames)
        if (f == at) workInt[kAnimation] = 3;
      if (f == kSideSwingFrame) workInt[kAnimation] = 4;
      break;
    default:
      break;
  }
  if (BodyInPhase(b, kArming)) {
    workInt[kAnimation] = 0;
    workFloat[kOpen] = 0.0f;
    workInt[kFrame] = 0;
    phase = 3;
    KillObject(this);
    return;
  }
  Animate(kPartOpenStep, kPartOpenStep);
  const float open = workFloat[kOpen];
  modelBlock.yaw = (left ? -1.0f : 1.0f) * kPi * open * (f >= kWideFrame ? 0.5f : 0.2f);
  modelBlock.pitch = modelBlock.roll = 0.0f;
  // Out from 0.35 to 0.45 as it opens.
  workFloat[kOffsetX] = (left ? 1.0f : -1.0f) * (-0.35f * (1.0f - open) - 0.45f * open);
  Place();
}

void GSBoss02::MoveShield() {
  if (LostParent()) return;
  const GSBoss02* b = Body();
  if (b == nullptr) {
    KillObject(this);
    return;
  }
  const bool left = kind == kShieldLeft;
  int32_t& phase = workInt[kPhase];
  switch (phase) {
    case 0:
      new GSBoss02(this, left ? kBatteryLeft : kBatteryRight);
      workFloat[kOpen] = 0.0f;
      phase = 1;
      break;
    case 1:
      if (BodyInPhase(b, kShieldStage)) {
        hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
        hitFlags.playerHarm = kHarmAttack;
        ShowLifeGauge(this, left ? 0 : 1);
        new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
        phase = 2;
      }
      break;
    case 2: {
      const int32_t f = workInt[kFrame] = b->workInt[kFrame];
      if (f == 0) workFloat[kSweep] = 0.0f;
      for (const Command& c : kShieldCommands)
        if (f == c.frame) workInt[kAnimation] = c.state;
      break;
    }
    default:
      break;
  }
  Animate(kPartOpenStep, kPartOpenStep);
  // Placed where the last frame's pose put it; the new pose shows next frame.
  Place();
  const CEnemyGlobal* side = GetParent(this);
  if (phase == 2) {
    zet::ModelDrawBlock& m = modelBlock;
    const float open = workFloat[kOpen];
    const float s = left ? -1.0f : 1.0f;
    if (workInt[kFrame] >= kWideFrame) {
      m.yaw = 0.0f;
      m.roll = s * 0.5f * open * kPi;
    } else {
      m.yaw = s * 0.35f * open * kPi;
      m.roll = 0.0f;
    }
    m.pitch = 0.0f;
    workFloat[kOffsetX] = -s * (-0.3f * (1.0f - open) - 0.4f * open);
    float heading = (m.yaw + side->GetYaw() + b->GetYaw()) / kPi;
    while (heading >= 2.0f) heading -= 2.0f;
    while (heading < 0.0f) heading += 2.0f;
    ShieldFire(heading);
  }
  if (life > 0 && b->workInt[kCycle] < kTimeOutCycles) return;
  // Wrecked, by the ship or by the stage's time-out: it leaves its side part
  // where it is, turned as it was, and its battery and boxes go with it.
  life = 0;
  hitFlags = HitFlags{};
  kind = left ? kShieldWreckLeft : kShieldWreckRight;
  modelBlock.scale = kWreckScale;
  phase = 0;
  workInt[kFrame] = 0;
  modelBlock.yaw += side->GetYaw() + b->GetYaw();
  modelBlock.pitch += side->GetPitch() + b->GetPitch();
  modelBlock.roll += side->GetRoll() + b->GetRoll();
  DetachFromParent(this);
}

// From 561 to 739: a straight laser from its tip along its heading, and
// aimed triples from its middle whose aim sweeps round.
void GSBoss02::ShieldFire(float heading) {
  const int32_t f = workInt[kFrame];
  if (f < kShieldFireFrom || f >= kShieldFireTo) return;
  const int32_t difficulty = CurrentDifficulty();
  const bool left = kind == kShieldLeft;
  const plat::Vector3 at = GetPosition();
  const float dx = SinF(heading * kPi), dz = CosF(heading * kPi);
  if ((f & kShieldLaserMask[difficulty]) == 0) {
    Sound(kSeEnemyLaser1);
    const plat::Vector3 muzzle{at.x + kShieldMuzzle * dx, at.y, at.z + kShieldMuzzle * dz};
    Effect(kEffectPop, muzzle);
    new CENormalLaser001(0, kLaserStraight, muzzle.x, muzzle.z, heading, 0.23f, 6);
  }
  if (f % kShieldTripleEvery[difficulty] != 0) return;
  const plat::Vector3 p{at.x + kShieldTriplePoint * dx, at.y, at.z + kShieldTriplePoint * dz};
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  const float aim = zet::GetDirectionAngle(p, player);
  float& sweep = workFloat[kSweep];
  const float w = sweep;
  // The left shield's triple leans right of the aim, the right one's left.
  const float turns[3] = {left ? 0.08f : 0.0f, left ? 0.04f : -0.04f, left ? 0.0f : -0.08f};
  const float speeds[3] = {kTripleSpeeds[left ? 0 : 2], kTripleSpeeds[1], kTripleSpeeds[left ? 2 : 0]};
  for (float e : kTripleSteps)
    for (int i = 0; i < 3; ++i) FireBullet(1, p, aim + turns[i] + w, speeds[i] + e);
  Effect(kEffectHitFlash, p);
  PlaySoundEffect(kSeEnemyBulletSmall, 0);
  sweep += left ? kShieldSweepStep : -kShieldSweepStep;
}

// Drifts outward in bursts for 40 frames, then knocks the body aside, counts
// itself on it and goes up in a last explosion.
void GSBoss02::MoveShieldWreck() {
  CEnemyGlobal* b = body.Get();
  if (b == nullptr) {
    KillObject(this);
    return;
  }
  const bool left = kind == kShieldWreckLeft;
  int32_t& phase = workInt[kPhase];
  switch (phase) {
    case 0:
      phase = 1;
      velocityX = left ? kWreckDrift : -kWreckDrift;
      BlowOff(GetPosition());
      break;
    case 1:
      velocityX -= velocityX * 0.125f;
      if (++workInt[kFrame] >= kWreckDriftFrames) phase = 2;
      break;
    case 2: {
      ++b->workInt[kWrecks];
      b->workInt[kDodge] = left ? kDodgeFrames : -kDodgeFrames;
      const plat::Vector3 at = GetPosition();
      new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0.75f, 0, kQuarterPi,
                                   0.0625f, 0.0f);
      life = 0;
      destructionClass = kDestroyWithItemRing;
      KillObject(this);
      break;
    }
    default:
      break;
  }
}

void GSBoss02::MoveBattery() {
  const CEnemyGlobal* shield = GetParent(this);
  const CEnemyGlobal* side = shield != nullptr ? GetParent(shield) : nullptr;
  if (side == nullptr) {
    KillObject(this);
    return;
  }
  const GSBoss02* b = Body();
  const bool left = kind == kBatteryLeft;
  int32_t& phase = workInt[kPhase];
  switch (phase) {
    case 0:
      workFloat[kOpen] = 0.0f;
      phase = 1;
      break;
    case 1:
      if (side->workInt[kPhase] == 2) phase = 2;
      break;
    case 2: {
      const int32_t f = workInt[kFrame] = b != nullptr ? b->workInt[kFrame] : 0;
      if (f == kBatteryOpenFrame) {
        workInt[kAnimation] = 1;
        workInt[kTube] = 0;
      }
      if (f == kBatteryCloseFrame) workInt[kAnimation] = 3;
      break;
    }
    default:
      break;
  }
  const int32_t before = Animate(kPartOpenStep, kPartOpenStep);
  const int32_t now = workInt[kAnimation];
  const plat::Vector3 at = GetPosition();
  if ((before == 1 && now == 2) || (before == 3 && now == 0)) {
    Sound(kSeHatch);
    new CEnemyEffectCommon(nullptr, kEffectSparkSource, at.x + 1.0f, at.y, at.z + 0.2f, 0.5f, 0.2f, -0.5f, 0, 0.0f);
    new CEnemyEffectCommon(nullptr, kEffectSparkSource, at.x - 1.0f, at.y, at.z + 0.2f, -0.5f, 0.2f, -0.5f, 0, 0.0f);
  }
  const int32_t f = workInt[kFrame];
  if (f < kWideFrame) {
    modelBlock.yaw = modelBlock.pitch = 0.0f;
    modelBlock.roll = (left ? 1.0f : -1.0f) * kPi * workFloat[kOpen];
  }
  if (phase == 2 && f >= 80 && f < 121 && f % 7 == 0 && b != nullptr) {
    // Out to its side, from the four tubes in turn.
    const float heading = (shield->GetYaw() + side->GetYaw() + b->GetYaw()) / kPi - 1.0f + (left ? -0.5f : 0.5f);
    int32_t& tube = workInt[kTube];
    const float i = static_cast<float>(tube);
    const float w = left ? 0.5f * i - 1.0f : 1.0f - 0.5f * i;
    new CEneyMissile(kMissileSnap, at.x + w * CosF(heading * kPi), at.y, at.z + w * SinF(heading * kPi), heading,
                     kBatteryMissileSpeed, kBatteryMissileTurn);
    Sound(kSeMissile);
    tube = (tube + 1) % 4;
  }
  Place();
}
