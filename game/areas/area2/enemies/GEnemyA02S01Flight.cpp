// The small enemies' routines, one per kind of enemy. Counters are tested
// where each routine says: some before their advance, some after.

#include "engine/math/EngineMath.h"
#include "game/areas/area2/enemies/GEnemyA02P01.h"
#include "game/areas/area2/enemies/GEnemyA02S01.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kHard = 2;
constexpr int32_t kPlainBullet = 0;
constexpr int32_t kRollingBullet = 5;
constexpr int32_t kShootableBullet = 15;

// Glow levels of the engine flames: cruising, burning and flaring.
constexpr int32_t kGlowCruise = 1;
constexpr int32_t kGlowBurn = 2;
constexpr int32_t kGlowFlare = 3;

// Swerving gunship.
constexpr float kSwerveDown = -0.15f;
constexpr float kSwerveSide = 0.15f;
constexpr float kSwerveBank = kPi / 4.0f;
constexpr float kBurstZ = 9.0f;
constexpr float kBurstOffsetX = 0.5f;
constexpr float kBurstOffsetZ = -1.0f;
constexpr float kBurstSpeed = 0.125f;
constexpr float kBurstStep = 0.01f;
constexpr float kSwerveOut = 0.005f;
constexpr float kSwerveOutRoll = 0.0025f;
constexpr float kMaxSideSpeed = 0.2f;
constexpr float kMaxRollRate = 0.1f;

// Curving gunship.
constexpr float kCurveSpeed = 0.45f;
constexpr float kCurveTurn = 0.006f;
constexpr float kCurveRoll = 0.02f;
constexpr float kCurveBrake = 0.0062f;
constexpr int32_t kCurveBrakeUntil = 59;
constexpr int32_t kCurveShot = 90;
constexpr int32_t kCurveHardShots[2] = {100, 110};
constexpr float kCurveShotSpeed = 0.145f;

// Ring carrier: five craft on a ring, eased in to its station, held for 180
// frames, then backed out.
constexpr float kRingRadius = 2.5f;
constexpr int32_t kRingCraft = 5;
constexpr float kRingStationZ = 7.0f;
constexpr float kRingStationX = 6.0f;
constexpr float kRingEase = 20.0f;
constexpr int32_t kRingHold = 180;
constexpr float kRingLeave = 0.004f;
constexpr float kRingSpin = 0.08f;

// Armoured carrier: three launchers every 20 frames, ten times.
constexpr float kArmouredYaw = 0.65f * kPi;
constexpr int32_t kLauncherEvery = 20;
constexpr int32_t kLauncherRows = 10;
constexpr float kLauncherSpacing = 5.0f;

// Crossing gunship.
constexpr float kCrossingSpeed = 0.08f;
constexpr float kCrossingHeading = 0.65f;
constexpr float kCrossingRoll = 0.05f;
constexpr int32_t kTripleEvery[3] = {512, 256, 64};

// Rolling batteries.
constexpr float kBatteryFlameZ = -0.6f;
constexpr float kBatteryFlameSize = 0.8f;
constexpr float kBatterySpin = 0.1f;
constexpr float kRiseSpeed = -0.1f;
constexpr float kRiseStep = 0.02f;
constexpr float kStopLines[2] = {5.0f, 6.0f};  // variants 12 and 13
constexpr float kSettledSpeed = -0.05f;
constexpr int32_t kSprayFrom = 31, kSprayUntil = 149;
constexpr int32_t kSprayEvery[3] = {32, 16, 8};
constexpr float kSpraySpeed = 0.15f;
constexpr float kSprayTurn = 0.0625f;
constexpr float kDiveSpeed = -0.05f;
constexpr int32_t kDiveShotEvery = 8;
constexpr float kDiveAcceleration = 0.002f;

}  // namespace

void GEnemyA02S01::MuzzleFlash(float x, float y, float z, int32_t cell) {
  new CEnemyEffectCommon(this, kEffectHitFlashSmall, x, y, z, 0.0f, 0.0f, 0.0f, cell, 0.0f);
}

void GEnemyA02S01::Fire(int32_t kind, float x, float z, float heading, float speed) {
  FireBullet(kind, {x, 0.0f, z}, heading, speed);
}

void GEnemyA02S01::FireSound() const { Sound(kSeEnemyBulletSmall); }

void GEnemyA02S01::EngineFlame(float x, float y, float z, float size) {
  new CEnemyEffectCommonParent(this, kHolderGlowAnchor, x, y, z, 0.0f, 0.0f, 0.0f, size, 0, 0.0f, 0.0f, 0.0f);
}

float GEnemyA02S01::AimAtPlayer() const { return zet::GetDirectionAngle(GetPosition(), PlayerOrOrigin()); }

// Comes down banked towards the middle, fires its burst of pairs straight
// down once past z 9, then swerves back out the way it came.
void GEnemyA02S01::MoveSwerving() {
  zet::ModelDrawBlock& m = modelBlock;
  m.yaw = kPi;
  velocityZ = kSwerveDown;
  int32_t& side = workInt[kTurnSide];
  switch (State()) {
    case 0:
      if (m.x > 0.0f) {
        velocityX = -kSwerveSide;
        side = 0;
        m.roll = -kSwerveBank;
      } else {
        velocityX = kSwerveSide;
        side = 1;
        m.roll = kSwerveBank;
      }
      State() = 1;
      break;
    case 1:
      if (m.z < kBurstZ) {
        State() = 2;
        const float limit = kBurstLimit[CurrentDifficulty()];
        for (float t = 0.0f; t < limit; t += kBurstStep) {
          Fire(kPlainBullet, m.x - kBurstOffsetX, m.z + kBurstOffsetZ, 1.0f, kBurstSpeed + t);
          Fire(kPlainBullet, m.x + kBurstOffsetX, m.z + kBurstOffsetZ, 1.0f, kBurstSpeed + t);
        }
        MuzzleFlash(m.x - kBurstOffsetX, m.y, m.z + kBurstOffsetZ);
        MuzzleFlash(m.x + kBurstOffsetX, m.y, m.z + kBurstOffsetZ);
        FireSound();
      }
      break;
    default:
      if (side == 0) {
        velocityX += kSwerveOut;
        rollVelocity += kSwerveOutRoll;
      } else {
        velocityX -= kSwerveOut;
        rollVelocity -= kSwerveOutRoll;
      }
      break;
  }
  velocityX = Clamp(velocityX, -kMaxSideSpeed, kMaxSideSpeed);
  rollVelocity = Clamp(rollVelocity, -kMaxRollRate, kMaxRollRate);
}

// Comes in fast and brakes for a second, fires at the ship a second and a
// half after it came (three times on hard), then speeds off without limit,
// curving all the while.
void GEnemyA02S01::MoveCurving() {
  float& speed = workFloat[kSpeed];
  float& turnRate = workFloat[kTurnRate];
  float& rollRate = workFloat[kRollRate];
  float& heading = workFloat[kHeading];
  if (State() == 0) {
    speed = kCurveSpeed;
    if (workInt[kTurnSide] == 0) {
      turnRate = kCurveTurn;
      rollRate = -kCurveRoll;
    } else {
      turnRate = -kCurveTurn;
      rollRate = kCurveRoll;
    }
    glowLevel = kGlowCruise;
    EngineFlame(0.2f, 0.0f, -0.9f, 1.2f);
    EngineFlame(-0.2f, 0.0f, -0.9f, 1.2f);
    State() = 1;
  } else {
    const int32_t frame = ++Counter();
    if (frame >= 1 && frame <= kCurveBrakeUntil) speed -= kCurveBrake;
    const bool hardShot = CurrentDifficulty() == kHard && (frame == kCurveHardShots[0] || frame == kCurveHardShots[1]);
    if (frame == kCurveShot || hardShot) {
      const plat::Vector3 at = GetPosition();
      MuzzleFlash(at.x, at.y, at.z);
      Fire(kPlainBullet, at.x, at.z, AimAtPlayer(), kCurveShotSpeed);
      FireSound();
    }
    if (frame >= kCurveShot + 1) {
      glowLevel = frame == kCurveShot + 1 ? kGlowFlare : kGlowBurn;
      speed += kCurveBrake;
    }
  }
  heading += turnRate;
  rollVelocity = rollRate;
  velocityX = speed * SinF(kPi * heading);
  velocityY = 0.0f;
  velocityZ = speed * CosF(kPi * heading);
  if (heading < 0.0f) heading += 2.0f;
  if (heading > 2.0f) heading -= 2.0f;
  modelBlock.yaw = kPi * heading;
}

// Puts its ring of craft out, eases to its station, holds, backs out.
void GEnemyA02S01::MoveRingCarrier() {
  const zet::ModelDrawBlock& m = modelBlock;
  switch (State()) {
    case 0:
      for (int32_t i = 0; i < kRingCraft; ++i) {
        const float a = 0.4f * static_cast<float>(i);
        new GEnemyA02P01(GEnemyA02P01::kCraft, this, kRingRadius * SinF(kPi * a), 0.0f, kRingRadius * CosF(kPi * a), 0);
      }
      State() = 1;
      break;
    case 1:
      if (variant == 5) velocityZ = (kRingStationZ - m.z) / kRingEase;
      if (variant == 6) velocityX = (-kRingStationX - m.x) / kRingEase;
      if (variant == 7) velocityX = (kRingStationX - m.x) / kRingEase;
      if (++Counter() > kRingHold) {
        Counter() = 0;
        State() = 2;
      }
      break;
    default:
      if (variant == 5) velocityZ += kRingLeave;
      if (variant == 6) velocityX -= kRingLeave;
      if (variant == 7) velocityX += kRingLeave;
      break;
  }
  yawVelocity = kRingSpin;
}

// Crosses on the velocity it was made with, dropping a row of three loop
// launchers (fore, middle, aft) every 20 frames until it has dropped ten.
void GEnemyA02S01::MoveArmouredCarrier() {
  modelBlock.yaw = kArmouredYaw;
  if (State() == 0) {
    State() = 1;
    return;
  }
  int32_t& launches = workInt[kLaunches];
  if (Counter() % kLauncherEvery == 0 && launches < kLauncherRows) {
    for (float z : {-kLauncherSpacing, 0.0f, kLauncherSpacing})
      new GEnemyA02P01(GEnemyA02P01::kLoopLauncher, this, 0.0f, 0.0f, z, 0);
    ++launches;
  }
  ++Counter();
}

// Crosses the field diagonally down from the left, rolling; variant 11
// fires aimed triples, the first on its second frame.
void GEnemyA02S01::MoveCrossing() {
  zet::ModelDrawBlock& m = modelBlock;
  if (State() == 0) {
    m.yaw = kCrossingHeading * kPi;
    velocityX = kCrossingSpeed * SinF(kCrossingHeading * kPi);
    velocityZ = kCrossingSpeed * CosF(kCrossingHeading * kPi);
    State() = 1;
    return;
  }
  m.roll -= kCrossingRoll;
  if (variant == 11 && Counter() % kTripleEvery[CurrentDifficulty()] == 0) {
    const plat::Vector3 at = GetPosition();
    const float aim = AimAtPlayer();
    MuzzleFlash(at.x, at.y, at.z);
    for (float speed : {0.2f, 0.21f, 0.22f}) Fire(kPlainBullet, at.x, at.z, aim, speed);
    FireSound();
  }
  ++Counter();
}

// Comes down the field under the play plane and, past its stop line, eases
// up onto it over 51 frames; then creeps on and sprays turning pairs.
void GEnemyA02S01::MoveRisingBattery() {
  zet::ModelDrawBlock& m = modelBlock;
  float& progress = workFloat[kRiseProgress];
  switch (State()) {
    case 0:
      workFloat[kEntryZ] = m.z;
      progress = 0.0f;
      workFloat[kStopZ] = kStopLines[variant == 12 ? 0 : 1];
      glowLevel = kGlowCruise;
      EngineFlame(0.0f, 0.0f, kBatteryFlameZ, kBatteryFlameSize);
      State() = 1;
      break;
    case 1:
      velocityZ = kRiseSpeed;
      if (m.z < workFloat[kStopZ]) {
        progress += kRiseStep;
        m.y = -workFloat[kEntryZ] * (1.0f - zet::EaseInOut(progress));
        glowLevel = kGlowBurn;
        if (progress > 1.0f) {
          State() = 2;
          m.y = 0.0f;
          Counter() = 0;
          velocityZ = kSettledSpeed;
          glowLevel = kGlowCruise;
        }
      }
      break;
    default: {
      const int32_t frame = Counter();
      if (frame >= kSprayFrom && frame <= kSprayUntil && frame % kSprayEvery[CurrentDifficulty()] == 0) {
        float& a = workFloat[kSpiral];
        MuzzleFlash(m.x, m.y, m.z);
        Fire(kRollingBullet, m.x, m.z, a, kSpraySpeed);
        Fire(kRollingBullet, m.x, m.z, a + 1.0f, kSpraySpeed);
        FireSound();
        if (CurrentDifficulty() == kHard) {
          Fire(kRollingBullet, m.x, m.z, a + 0.5f, kSpraySpeed);
          Fire(kRollingBullet, m.x, m.z, a + 1.5f, kSpraySpeed);
        }
        a += kSprayTurn;
      }
      ++Counter();
      break;
    }
  }
  m.pitch = -kQuarterTurn;
  m.roll += kBatterySpin;
}

// Flies straight down the field firing shootable bullets to both sides
// (and down on hard) every eighth frame until it is past the middle, then
// dives away.
void GEnemyA02S01::MoveDivingBattery() {
  zet::ModelDrawBlock& m = modelBlock;
  switch (State()) {
    case 0:
      velocityZ = kDiveSpeed;
      glowLevel = kGlowCruise;
      EngineFlame(0.0f, 0.0f, kBatteryFlameZ, kBatteryFlameSize);
      State() = 1;
      break;
    case 1:
      if (++Counter() % kDiveShotEvery == 0) {
        MuzzleFlash(m.x, m.y, m.z, 1);
        Fire(kShootableBullet, m.x, m.z, 0.5f, kSpraySpeed);
        Fire(kShootableBullet, m.x, m.z, 1.5f, kSpraySpeed);
        if (CurrentDifficulty() == kHard) Fire(kShootableBullet, m.x, m.z, 1.0f, kSpraySpeed);
      }
      if (m.z < 0.0f) State() = 2;
      break;
    default:
      velocityZ -= kDiveAcceleration;
      break;
  }
  m.pitch = -kQuarterTurn;
  m.roll += kBatterySpin;
}
