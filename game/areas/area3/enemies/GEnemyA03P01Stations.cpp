// The station gunships' routines (down the field, up it, across it, and
// the circlers), the battleship's batteries and the falling debris.
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kHard = 2;

// The station gunships close an eighth of the way a frame; at their
// station they fire from frame 11 to 599, a shot every three frames from
// alternate guns, hold silently to frame 660 and leave.
constexpr float kCloseShare = 8.0f;
constexpr float kArrived = 0.1f;
constexpr int32_t kFireAfter = 10, kFireUntil = 600, kLeaveAt = 660;
constexpr int32_t kGunCycle = 6, kFirstGun = 3, kSecondGun = 0;
constexpr int32_t kStreamBullet = 3;
constexpr float kStreamSpeed = 0.5f;
constexpr float kGunOut = 1.0f, kGunAhead = 0.9f;
constexpr float kLeaveStart = 0.002f;
constexpr float kLeaveStep = 0.01f;
constexpr float kLeaveSpin = 0.002f;
constexpr float kFacingLeft = 4.712388f, kFacingRight = kQuarterTurn;

// The circlers: close in from radius 10 to 8, fire inwards every 8 frames
// to frame 600, then spiral out.
constexpr float kStartRadius = 10.0f, kFiringRadius = 8.0f, kRadiusStep = 0.03f;
constexpr float kCircleStep = 0.015f;
constexpr int32_t kCircleVolleyEvery = 8, kCircleFiring = 600;
constexpr int32_t kCircleBullet = 2;
constexpr float kCircleGunOut = 0.9f, kCircleShotSpeed = 0.15f;

// The batteries: turn towards the ship a little a frame and fire three
// rings of a fan (five bullets wide on hard).
constexpr float kBatteryRoll = -kQuarterTurn;
constexpr float kAimShare = 0.5f, kAimStep = 0.0075f;
constexpr int32_t kBatteryEvery[3] = {48, 32, 24};  // easy, normal, hard
constexpr float kRingFrom = 1.2f, kRingStep = 0.3f, kRingTo = 1.8f;
constexpr float kRingSpeed = 0.2f;
constexpr int32_t kFanEdge = 7, kFanMiddle = 5;
constexpr float kFanNear = 0.012f, kFanFar = 0.024f;

// The debris: streams back with the field and falls; into the sea below
// y -10 in a column of spray and three ripples.
constexpr float kDebrisStream = -0.75f;
constexpr float kDebrisFall = 0.01f;
constexpr float kSeaLine = -10.0f;
constexpr int32_t kSprayColumn = 7;
constexpr float kSprayRise = 0.2f;
constexpr float kRippleY = -9.5f;
constexpr float kRippleScales[3] = {0.3f, 0.4f, 0.5f};

}  // namespace

void GEnemyA03P01::Approach() {
  zet::ModelDrawBlock& m = modelBlock;
  const plat::Vector3 to = Station();
  velocityX = (to.x - m.x) / kCloseShare;
  velocityY = (to.y - m.y) / kCloseShare;
  velocityZ = (to.z - m.z) / kCloseShare;
}

void GEnemyA03P01::CountDeath() {
  if (life > 0) return;
  life = 0;
  // The pass gives it its explosion and removes it this frame: counted once.
  destructionClass = kDestroyWithItemRing;
  if (auto* wave = dynamic_cast<GEnemyA03S01*>(leader.Live())) wave->CountKill();
}

void GEnemyA03P01::StreamShot(float x, float z, float heading) {
  MuzzleFlash(kEffectHitFlash, x, modelBlock.y, z);
  FireBullet(kStreamBullet, {x, 0.0f, z}, heading, kStreamSpeed);
}

// Faces down the field and fires down it from its station.
void GEnemyA03P01::MoveDiver() { MoveAlongTheField(true); }

// The diver's mirror: faces up the field and fires up it.
void GEnemyA03P01::MoveClimber() { MoveAlongTheField(false); }

void GEnemyA03P01::MoveAlongTheField(bool down) {
  zet::ModelDrawBlock& m = modelBlock;
  const float ahead = down ? -kGunAhead : kGunAhead;
  const float heading = down ? 1.0f : 0.0f;
  switch (State()) {
    case 0:
      if (down) m.yaw = kPi;
      State() = 1;
      break;
    case 1:
      Approach();
      if (zet::GetDistance(GetPosition(), Station()) < kArrived) State() = 2;
      break;
    case 2: {
      const int32_t frame = ++Frame();
      velocityY = (0.0f - m.y) / kCloseShare;
      if (frame > kFireAfter && frame < kFireUntil) {
        if (frame % kGunCycle == kFirstGun) StreamShot(m.x + kGunOut, m.z + ahead, heading);
        if (frame % kGunCycle == kSecondGun) StreamShot(m.x - kGunOut, m.z + ahead, heading);
      }
      if (frame == kLeaveAt) {
        State() = 3;
        velocityZ = down ? kLeaveStart : -kLeaveStart;
        Frame() = 0;
      }
      break;
    }
    default:
      velocityZ += down ? -kLeaveStep : kLeaveStep;
      rollVelocity += kLeaveSpin;
      break;
  }
  CountDeath();
}

// Faces across the field, away from the side its station lies on (a
// station at x 0 counts as the left), holds its station firing across, and
// climbs away the way it faces.
void GEnemyA03P01::MoveCrosser() {
  zet::ModelDrawBlock& m = modelBlock;
  const bool fromRight = Station().x > 0.0f;
  switch (State()) {
    case 0:
      State() = 1;
      m.yaw = fromRight ? kFacingLeft : kFacingRight;
      break;
    case 1:
      Approach();
      if (zet::GetDistance(GetPosition(), Station()) < kArrived) State() = 2;
      break;
    case 2: {
      const int32_t frame = ++Frame();
      Approach();
      if (frame > kFireAfter && frame < kFireUntil) {
        const float x = fromRight ? m.x - kGunAhead : m.x + kGunAhead;
        const float heading = fromRight ? 1.5f : 0.5f;
        if (frame % kGunCycle == kFirstGun) StreamShot(x, m.z - kGunOut, heading);
        if (frame % kGunCycle == kSecondGun) StreamShot(x, m.z + kGunOut, heading);
      }
      if (frame == kLeaveAt) {
        State() = 3;
        Frame() = 0;
      }
      break;
    }
    default:
      velocityY += kLeaveStep;
      velocityX += fromRight ? -kLeaveStep : kLeaveStep;
      rollVelocity += kLeaveSpin;
      break;
  }
  CountDeath();
}

// Circles the field's middle facing it, its place set each frame: in from
// radius 10 to 8, firing inwards, then out without end.
void GEnemyA03P01::MoveCircler() {
  zet::ModelDrawBlock& m = modelBlock;
  float& radius = workFloat[kRadius];
  switch (State()) {
    case 0:
      radius = kStartRadius;
      State() = 1;
      break;
    case 1:
      radius -= kRadiusStep;
      if (radius <= kFiringRadius) {
        radius = kFiringRadius;
        State() = 2;
      }
      break;
    case 2: {
      const int32_t frame = ++Frame();
      if (frame % kCircleVolleyEvery == 0) {
        const float c = CosF(m.yaw), s = SinF(m.yaw);
        const float heading = m.yaw / kPi;
        MuzzleFlash(kEffectHitFlash, m.x + kCircleGunOut * c, m.y, m.z - s);
        FireBullet(kCircleBullet, {m.x + kCircleGunOut * c, 0.0f, m.z - s}, heading, kCircleShotSpeed);
        MuzzleFlash(kEffectHitFlash, m.x - kCircleGunOut * c, m.y, m.z + s);
        FireBullet(kCircleBullet, {m.x - kCircleGunOut * c, 0.0f, m.z + s}, heading, kCircleShotSpeed);
      }
      if (frame == kCircleFiring) {
        State() = 3;
        Frame() = 0;
      }
      break;
    }
    default:
      radius += kRadiusStep;
      break;
  }
  float& phase = workFloat[kCirclePhase];
  phase += kCircleStep;
  velocityY = (0.0f - m.y) / kCloseShare;
  const float at = (phase + workFloat[kPhaseOffset]) * kPi;
  m.x = SinF(at) * radius;
  m.z = CosF(at) * radius;
  m.yaw = (phase + workFloat[kPhaseOffset] + 1.0f) * kPi;
  CountDeath();
}

// Rides its mount on the ship's deck, turning towards the ship a little a
// frame, and fires its fan from its first frame on; it goes without a trace
// once the ship is gone or sinking.
void GEnemyA03P01::MoveBattery() {
  const CEnemyGlobal* ship = GetParent(this);
  if (ship == nullptr || ship->IsDead() || ship->life <= 0) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  m.roll = kBatteryRoll;
  const plat::Vector3 mount = Station();
  m.x = mount.x;
  m.y = mount.y;
  m.z = mount.z;
  ApplyParentTransform();
  float& aim = workFloat[kHeading];
  float t = zet::GetDirectionAngle(GetPosition(), PlayerOrOrigin());
  if (t < aim - 1.0f) t += 2.0f;
  if (t > aim + 1.0f) t -= 2.0f;
  aim += Clamp((t - aim) * kAimShare, -kAimStep, kAimStep);
  if (aim < 0.0f) aim += 2.0f;
  if (aim > 2.0f) aim -= 2.0f;
  // Turned a quarter on its side, it turns in the deck's plane by its pitch.
  m.pitch = workInt[kMirror] != 0 ? -(aim * kPi) : aim * kPi;
  const int32_t d = CurrentDifficulty();
  if (Frame() % kBatteryEvery[d] == 0) {
    MuzzleFlash(kEffectHitFlashSmall, m.x, m.y, m.z);
    for (float ring = kRingFrom; ring <= kRingTo; ring += kRingStep) {
      const float speed = kRingSpeed * ring;
      FireBullet(kFanEdge, {m.x, 0.0f, m.z}, aim - kFanNear, speed);
      FireBullet(kFanMiddle, {m.x, 0.0f, m.z}, aim, speed);
      FireBullet(kFanEdge, {m.x, 0.0f, m.z}, aim + kFanNear, speed);
      if (d == kHard) {
        FireBullet(kFanEdge, {m.x, 0.0f, m.z}, aim - kFanFar, speed);
        FireBullet(kFanEdge, {m.x, 0.0f, m.z}, aim + kFanFar, speed);
      }
      Sound(kSeEnemyBulletLarge);
    }
  }
  ++Frame();
}

void GEnemyA03P01::MoveDebris() {
  zet::ModelDrawBlock& m = modelBlock;
  velocityZ = kDebrisStream;
  velocityY -= kDebrisFall;
  if (m.y >= kSeaLine) return;
  for (int i = 0; i < kSprayColumn; ++i)
    new CEnemyEffectCommon(this, kEffectSmokePuff, m.x, m.y, m.z, 0.0f, kSprayRise * static_cast<float>(i),
                           kDebrisStream, 0, 0.0f);
  for (float scale : kRippleScales)
    new CEnemyEffectCommonParent(nullptr, kHolderRipple, m.x, kRippleY, m.z, 0.0f, 0.0f, kDebrisStream, scale, 0, 0.0f,
                                 0.0f, 0.0f);
  Sound(kSeSplash);
  KillObject(this);
}
