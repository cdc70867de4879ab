// The attack scripts of the medium enemy's gunships (kinds 1, 2, 18, 19) and
// armed platforms (kinds 4 and 9): a phase machine each, in work int 1, with
// the phase's frame counter in work int 0. Headings in half-turns.

#include "engine/math/EngineMath.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kHard = 2;

constexpr int32_t kRoundBullet = 1;
constexpr int32_t kSpreadBullet = 2;
constexpr int32_t kLargeBullet = 5;
constexpr int32_t kShootableNeedle = 11;
constexpr int32_t kLaserColour = 0;
constexpr int32_t kLaserSegments = 5;
constexpr float kLaserSpeed = 0.2f;

// Up the field and down it.
constexpr float kHeadingUp = 0.0f;
constexpr float kHeadingDown = 1.0f;

bool Hard() { return CurrentDifficulty() == kHard; }

void Fire(int32_t kind, float x, float z, float heading, float speed) {
  FireBullet(kind, {x, 0.0f, z}, heading, speed);
}

// Fires one bullet per entry, all from one point at one speed. It plays no sound: the callers
// sound once, even when a HARD game adds a second fan.
template <size_t N>
void FireFan(int32_t kind, float x, float z, const float (&headings)[N], float speed) {
  for (float heading : headings) Fire(kind, x, z, heading, speed);
}

void FireLaser(float x, float z, float heading) {
  new CENormalLaser001(kLaserColour, kLaserStraight, x, z, heading, kLaserSpeed, kLaserSegments);
}

void LaserFlash(float x, float y, float z) {
  new CEnemyEffectCommon(nullptr, kEffectPop, x, y, z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
}

// --- Gunship kind 1: from below the plane at the bottom edge it climbs,
// half-loops onto the plane facing down the field, fans, charges its two
// laser ports and leaves through the bottom.
enum LoopPhase : int32_t { kLoopStart = 0, kClimb = 1, kHalfLoop = 2, kLevel = 3, kFan = 4, kCharge = 5, kLeave = 6 };
constexpr float kLoopSpeed = 0.2f;
// Must match the height the figures table gives kind 1 (-10): the half loop writes y from this
// value outright, so a different figure would make the gunship jump when the phase begins.
constexpr float kLoopDepth = -10.0f;
constexpr float kLoopTurnZ = 2.0f;
constexpr float kLoopSpin = 0.0314159f;         // rotation X and Z, radians a frame
constexpr float kLoopPitchStep = 0.034906577f;  // pi / 90
// The same 90 frames as the pitch step: 90 steps of pi / 90 make the half turn while the loop
// fraction runs from 0 to 1, so the two have to change together.
constexpr float kLoopStep = 0.011111111f;       // 1 / 90
constexpr float kLoopEndAngle = kShortPi;       // upside down, by the five-place figure (not kPi)
constexpr float kLoopBrake = 0.009f;
constexpr int32_t kLoopFanFrame = 30;
// Two groups of three mirrored about straight down: 1.45 and 0.55 both lie 0.45 of a half-turn (81
// degrees) from heading 1, and the gap between 0.65 and 1.35 stays open ahead.
constexpr float kLoopFan[] = {1.45f, 1.4f, 1.35f, 0.65f, 0.6f, 0.55f};
constexpr float kLoopFanSpeed = 0.08f;
constexpr float kLoopFanSpeedHard = 0.1425f;
constexpr float kLoopLeaveFanSpeed = 0.1f;
constexpr float kPortX = 0.65f;
constexpr float kPortZ = 1.3f;  // behind (kind 1) or ahead (kind 18) of the centre
constexpr int32_t kChargeFrames = 30;
constexpr int32_t kLoopLeaveAfter = 120;
constexpr float kLeaveRoll = 0.03f;
constexpr float kLoopLeaving = 0.005f;

// --- Gunship kind 2: drops from above at the bottom edge, fans twice and
// climbs back out of the top.
enum DropPhase : int32_t { kDropStart = 0, kDropIn = 1, kDropDown = 2, kDropFire = 3 };
constexpr float kDropSpeed = 0.2f;
constexpr float kDropStartZ = -15.0f;
constexpr float kDropTurnZ = -6.0f;
constexpr float kDropBoost = 0.1f;
constexpr float kDropFall = -0.1f;
constexpr float kDropStation = 3.0f;
constexpr int32_t kDropFirstFan = 2;
constexpr float kDropFirstHeadings[] = {1.0f, 1.02f, 1.04f, 0.98f, 0.96f};
constexpr float kDropFirstSpeed = 0.08f;
constexpr int32_t kDropSecondFan = 40;
constexpr float kDropSecondHeadings[] = {1.25f, 1.27f, 1.29f, 1.23f, 1.21f, 0.75f, 0.77f, 0.79f, 0.73f, 0.71f};
constexpr float kDropSecondSpeed = 0.12f;
constexpr int32_t kDropBackFrame = 80;
constexpr float kDropBack = -0.07f;
constexpr float kDropClimb = 0.004f;

// --- Gunship kind 18: dives upside down to the bottom edge, rolls level and
// fires lasers up the field, then climbs away.
enum DivePhase : int32_t { kDiveStart = 0, kDive = 1, kDiveFire = 2, kDiveLeave = 3 };
constexpr float kDiveStation = -6.0f;
// Sits above kDiveStation because the eased dive only closes in on the station and would not be
// sure to reach it; at -5 the dive is still moving at -1/16 a frame.
constexpr float kDiveFireZ = -5.0f;
constexpr float kDiveBrake = 0.001f;
constexpr float kDiveCreep = 0.1f;
constexpr int32_t kDiveVolleys[] = {10, 40, 70, 100};
constexpr int32_t kDiveLeaveFrame = 160;
constexpr float kDiveClimb = 0.005f;
constexpr float kDiveTopSpeed = 0.2f;
constexpr float kDiveRollDrift = 0.001f;
constexpr float kDiveFastest = -0.25f;

// --- Gunship kind 19: comes in facing down, sweeps across the field firing
// aimed volleys of needles and a fan, then flips and climbs out.
enum SweepPhase : int32_t { kSweepStart = 0, kSweepIn = 1, kSweeping = 2, kSweepLeave = 3 };
constexpr float kSweepStation = 3.0f;
constexpr float kSweepFastest = -0.5f;
constexpr float kSweepBeginZ = 5.0f;
constexpr float kSweepHoldZ = 4.0f;
constexpr int32_t kSweepCycle = 160;
constexpr int32_t kSweepFanAt = 128;
// The cycle of 160 is a multiple of 32, so the two rhythms stay in step: volleys at frames 32, 64
// and 96, the fan at 128, then volleys again from 160 and the next fan at 288.
constexpr int32_t kSweepVolleyEvery = 32;
constexpr float kSweepGunX = 0.5f;
constexpr float kSweepAccel = 0.0025f;
constexpr float kSweepRoll = 0.02f;
constexpr float kSweepLeaveSpeed = -0.01f;
constexpr float kSweepClimb = 0.005f;
constexpr float kSweepFlip = 0.05f;

// --- Armed platform kind 4: comes down the field steering at the ship,
// opens its arms and fires its lasers twice, closes them, then turns over
// and leaves upward with two fans.
enum PlatformPhase : int32_t { kPlatformStart = 0, kPlatformIn = 1, kPlatformLeave = 2 };
constexpr float kPlatformSpeed = 0.5f;
constexpr int32_t kPlatformOpenFrame = 60;
constexpr int32_t kPlatformVolleys[] = {80, 110};
constexpr int32_t kPlatformLeaveFrame = 180;
constexpr float kPlatformTurnLimit = 0.005f;
constexpr float kPlatformSlowing = 28.0f;
constexpr float kPlatformSlowest = 0.01f;
constexpr int32_t kPlatformFans[] = {10, 16};
constexpr float kPlatformFanSpread = 0.2f;
constexpr float kPlatformFanSpeed = 0.075f;
constexpr float kPlatformFanSpeedHard = 0.1375f;
constexpr float kPlatformDrift = 0.001f;
constexpr float kPlatformRollDrift = 0.0005f;
constexpr float kPlatformPitchRate = -0.025f;
constexpr float kPlatformClimb = 0.0025f;
constexpr float kPlatformFlameZ = -1.2f;

// --- Armoured platform kind 9: comes down behind its guard; shot down once,
// it rolls back to the top of the field out of harm's way, levels off, fires
// three laser volleys and a double spiral, and hangs there.
enum ArmouredPhase : int32_t { kArmouredStart = 0, kArmouredIn = 1, kArmouredRetreat = 2, kArmouredFight = 3 };
constexpr float kArmouredSpeed = -0.1f;
constexpr int32_t kSecondLife = 600;
constexpr int32_t kSecondLifePoints = 3000;
constexpr float kRetreatZ = 6.0f;
constexpr float kRetreatFastest = 0.25f;
constexpr float kRetreatDrift = 0.002f;
constexpr float kRetreatRollRate = 0.25f;
// Wider than the 0.25 radians the platform rolls in a frame, so a turn cannot step over the level
// window between two frames.
constexpr float kLevelRoll = 0.4f;
constexpr float kLevelZ = 5.8f;
constexpr float kDriftLimit = 0.1f;
constexpr int32_t kArmouredMachineFrame = 12;
constexpr int32_t kArmouredVolleys[] = {40, 70, 100};
constexpr int32_t kSpiralFrom = 20;    // exclusive
constexpr int32_t kSpiralUntil = 100;  // exclusive
constexpr int32_t kSpiralEvery = 3;
constexpr float kSpiralGunX = 1.0f;
constexpr float kSpiralSpeed = 0.15f;
constexpr float kSpiralStep = 0.1f;

template <size_t N>
bool OneOf(int32_t frame, const int32_t (&frames)[N]) {
  for (int32_t f : frames) {
    if (f == frame) return true;
  }
  return false;
}

}  // namespace

// The climb, the level flight and the fan each end when z crosses kLoopTurnZ, and the half loop
// when its fraction passes 1. The counter restarts before the fan and the charge, since both
// compare it with fixed frame numbers.
void GEnemyM001::MoveGunshipLoop() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  float& loop = workFloat[kLoop];
  switch (workInt[kPhase]) {
    case kLoopStart:
      glowLevel = 1;
      MakeGunshipFlames();
      velocityZ = kLoopSpeed * CosF(kFloatPi * loop);
      loop = 0.0f;
      workInt[kPhase] = kClimb;
      break;
    case kClimb:
      ++frame;
      if (m.z > kLoopTurnZ) {
        frame = 0;
        angularVelocityX = kLoopSpin;
        angularVelocityZ = m.x >= 0.0f ? -kLoopSpin : kLoopSpin;
        workInt[kPhase] = kHalfLoop;
      }
      break;
    case kHalfLoop:
      // At fraction 0, y is -10 and the speed 0.2; at 0.5, about -2.9 and 0; at 1, 0 and -0.2. The
      // ship therefore arrives on the plane flying down the field. velocityY is held at 0 because
      // y is written directly.
      m.y = kLoopDepth * (1.0f - SinF(kFloatPi * loop / 2.0f));
      velocityY = 0.0f;
      velocityZ = kLoopSpeed * CosF(kFloatPi * loop);
      m.pitch -= kLoopPitchStep;
      m.roll += kLoopPitchStep;
      loop += kLoopStep;
      if (loop > 1.0f) {
        loop = 1.0f;
        m.y = 0.0f;
        m.pitch = m.roll = kLoopEndAngle;
        workInt[kPhase] = kLevel;
      }
      break;
    case kLevel:
      if (m.rotationX > kFloatPi) m.rotationX = m.rotationZ = kFloatPi;
      if (m.y >= 0.0f) {
        m.y = 0.0f;
        velocityY = 0.0f;
        // Height is already 0 after the half loop, so the wait is really for the ship to fly back
        // below kLoopTurnZ; the fan phase ends on rising above that line and could be over at once
        // without this.
        if (m.z < kLoopTurnZ) {
          frame = 0;
          workInt[kPhase] = kFan;
        }
      }
      break;
    case kFan:
      ++frame;
      // Braking turns the flight round: from -0.2 the speed passes 0 after about 23 frames, so by
      // the fan at frame 30 the ship is already backing up the field at about 0.07, towards the
      // line where it charges.
      velocityZ += kLoopBrake;
      if (frame == kLoopFanFrame) {
        FireFan(kRoundBullet, m.x, m.z, kLoopFan, kLoopFanSpeed);
        Sound(kSeEnemyBulletSmall);
        if (Hard()) FireFan(kRoundBullet, m.x, m.z, kLoopFan, kLoopFanSpeedHard);
      }
      if (m.z > kLoopTurnZ) {
        workInt[kPhase] = kCharge;
        velocityZ = 0.0f;
        frame = 0;
      }
      break;
    case kCharge:
      ++frame;
      // Frames 1 to 29 each add a glow at both ports, and the pair shares one count (0 to 28); the
      // lasers follow at frame 30 from the same two points. The ports lie at z minus kPortZ
      // because the ship faces down the field.
      if (frame >= 1 && frame < kChargeFrames) {
        const int32_t charge = workInt[kChargeCount]++;
        new CEnemyEffectCommon(this, kEffectSmallChargeGlow, m.x + kPortX, m.y, m.z - kPortZ, 0.0f, 0.0f, 0.0f, charge,
                               0.0f);
        new CEnemyEffectCommon(this, kEffectSmallChargeGlow, m.x - kPortX, m.y, m.z - kPortZ, 0.0f, 0.0f, 0.0f, charge,
                               0.0f);
      }
      if (frame == kChargeFrames) {
        LaserFlash(m.x - kPortX, m.y, m.z - kPortZ);
        LaserFlash(m.x + kPortX, m.y, m.z - kPortZ);
        Sound(kSeEnemyLaser1);
        FireLaser(m.x - kPortX, m.z - kPortZ, kHeadingDown);
        FireLaser(m.x + kPortX, m.z - kPortZ, kHeadingDown);
      }
      if (frame > kLoopLeaveAfter) {
        if (Hard()) {
          FireFan(kLargeBullet, m.x, m.z, kLoopFan, kLoopLeaveFanSpeed);
          Sound(kSeEnemyBulletSmall);
        }
        workInt[kPhase] = kLeave;
        frame = 0;
        rollVelocity = m.x > 0.0f ? kLeaveRoll : -kLeaveRoll;
      }
      break;
    case kLeave:
      velocityZ -= kLoopLeaving;
      break;
    default:
      break;
  }
}

void GEnemyM001::MoveGunshipDrop() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  switch (workInt[kPhase]) {
    case kDropStart:
      m.z = kDropStartZ;
      glowLevel = 1;
      velocityZ = kDropSpeed;
      MakeGunshipFlames();
      workInt[kPhase] = kDropIn;
      break;
    case kDropIn:
      ++frame;
      if (m.z > kDropTurnZ) {
        frame = 0;
        // This boost lasts only until the next frame, where kDropDown writes the speed anew; the
        // fall of -0.1 stays and brings the ship from height 10 to the plane in about 100 frames.
        velocityZ += kDropBoost;
        velocityY = kDropFall;
        workInt[kPhase] = kDropDown;
      }
      break;
    case kDropDown:
      ++frame;
      velocityZ = Min((kDropStation - m.z) / 16.0f, kDropSpeed);
      if (m.y < 0.0f) {
        m.y = 0.0f;
        velocityY = velocityZ = 0.0f;
        frame = 0;
        workInt[kPhase] = kDropFire;
      }
      break;
    case kDropFire:
      ++frame;
      if (frame == kDropFirstFan) {
        FireFan(kRoundBullet, m.x, m.z, kDropFirstHeadings, kDropFirstSpeed);
        Sound(kSeEnemyBulletSmall);
      }
      if (frame == kDropSecondFan) {
        FireFan(kRoundBullet, m.x, m.z, kDropSecondHeadings, kDropSecondSpeed);
        Sound(kSeEnemyBulletSmall);
      }
      // A backward dip before the climb: from -0.07, with 0.004 added a frame, the speed turns
      // positive on the 18th addition, and from then on the ship heads up the field.
      if (frame == kDropBackFrame) velocityZ = kDropBack;
      if (frame > kDropBackFrame) {
        velocityZ += kDropClimb;
        rollVelocity = m.x > 0.0f ? kLeaveRoll : -kLeaveRoll;
      }
      break;
    default:
      break;
  }
}

void GEnemyM001::MoveGunshipDive() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  switch (workInt[kPhase]) {
    case kDiveStart:
      m.roll = m.x >= 0.0f ? kFloatPi : -kFloatPi;
      glowLevel = 1;
      MakeGunshipFlames();
      workInt[kPhase] = kDive;
      break;
    case kDive:
      velocityZ = (kDiveStation - m.z) / 16.0f;
      rollVelocity = -m.roll / 16.0f;
      if (m.z < kDiveFireZ) workInt[kPhase] = kDiveFire;
      break;
    case kDiveFire:
      ++frame;
      velocityZ = Min(velocityZ + kDiveBrake, kDiveCreep);
      rollVelocity = -m.roll / 16.0f;
      if (OneOf(frame, kDiveVolleys)) {
        LaserFlash(m.x - kPortX, m.y, m.z + kPortZ);
        LaserFlash(m.x + kPortX, m.y, m.z + kPortZ);
        Sound(kSeEnemyLaser1);
        FireLaser(m.x - kPortX, m.z + kPortZ, kHeadingUp);
        FireLaser(m.x + kPortX, m.z + kPortZ, kHeadingUp);
      }
      if (frame == kDiveLeaveFrame) {
        workInt[kPhase] = kDiveLeave;
        frame = 0;
      }
      break;
    case kDiveLeave:
      velocityZ = Min(velocityZ + kDiveClimb, kDiveTopSpeed);
      rollVelocity += m.x >= 0.0f ? -kDiveRollDrift : kDiveRollDrift;
      break;
    default:
      break;
  }
  // Holds in every phase, but matters in the dive: at z = 15 the easing asks for -21/16, about
  // -1.3, and is held to -0.25 until the ship has passed z = -2.
  velocityZ = Max(velocityZ, kDiveFastest);
}

void GEnemyM001::MoveGunshipSweep() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  switch (workInt[kPhase]) {
    case kSweepStart:
      m.yaw = kFloatPi;
      glowLevel = 1;
      MakeGunshipFlames();
      workInt[kPhase] = kSweepIn;
      break;
    case kSweepIn:
      velocityZ = Max((kSweepStation - m.z) / 32.0f, kSweepFastest);
      if (m.z < kSweepBeginZ) {
        workInt[kPhase] = kSweeping;
        // The starting side is fixed here because x changes sign halfway across, and the sweep
        // needs to know whether it is speeding up or braking.
        workInt[kSweepSide] = m.x >= 0.0f ? 1 : 0;
      }
      break;
    case kSweeping: {
      ++frame;
      const int32_t cycle = frame % kSweepCycle;
      velocityZ = (kSweepHoldZ - m.z) / 32.0f;
      // Without the first test a volley would go off along with the fan, since 128 is a multiple
      // of 32 too.
      if (cycle < kSweepFanAt && frame % kSweepVolleyEvery == 0) {
        const float aim = AimAtPlayer();
        new CEnemyEffectCommon(nullptr, kEffectHitFlash, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
        if (Hard()) {
          Fire(kSpreadBullet, m.x, m.z, aim, 0.18f);
          Fire(kSpreadBullet, m.x, m.z, aim, 0.185f);
        }
        // Twelve needles opening outward from the aim, the wider ones slower: n = 0 gives 1/16 at
        // 0.18 and 3/32 at 0.16, n = 2 gives 3/16 at 0.14 and 7/32 at 0.12. None flies along the
        // aim itself; only the two HARD bullets do.
        for (int32_t n = 0; n < 3; ++n) {
          const float spread = static_cast<float>(n + 1) / 16.0f;
          const float slow = 0.02f * static_cast<float>(n);
          Fire(kShootableNeedle, m.x - kSweepGunX, m.z, aim - spread, 0.18f - slow);
          Fire(kShootableNeedle, m.x + kSweepGunX, m.z, aim + spread, 0.18f - slow);
          Fire(kShootableNeedle, m.x - kSweepGunX, m.z, aim - 1.0f / 32.0f - spread, 0.16f - slow);
          Fire(kShootableNeedle, m.x + kSweepGunX, m.z, aim + 1.0f / 32.0f + spread, 0.16f - slow);
          Sound(kSeEnemyBulletSmall);
        }
      }
      if (cycle == kSweepFanAt) {
        const float aim = AimAtPlayer();
        new CEnemyEffectCommon(nullptr, kEffectHitFlash, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
        // Three rows of needles, the narrower rows faster.
        for (int32_t k = 0; k < 7; ++k)
          Fire(kShootableNeedle, m.x, m.z, aim - 0.1875f + static_cast<float>(k) / 16.0f, 0.16f);
        for (int32_t k = 0; k < 5; ++k)
          Fire(kShootableNeedle, m.x, m.z, aim - 0.125f + static_cast<float>(k) / 16.0f, 0.18f);
        for (int32_t k = 0; k < 3; ++k)
          Fire(kShootableNeedle, m.x, m.z, aim - 0.0625f + static_cast<float>(k) / 16.0f, 0.2f);
      }
      // Across the field and to a stop as far on the other side.
      bool ended = false;
      // Speeds up until x crosses 0, then brakes at the same rate, so the ship stops about as far
      // beyond the centre as it began. From x = -10 that is some 90 frames for each half, with a
      // peak speed near 0.22.
      if (workInt[kSweepSide] == 0) {
        if (m.x < 0.0f) {
          velocityX += kSweepAccel;
          m.roll += kSweepRoll;
        } else {
          velocityX -= kSweepAccel;
          m.roll -= kSweepRoll;
          ended = velocityX <= 0.0f;
        }
      } else {
        if (m.x > 0.0f) {
          velocityX -= kSweepAccel;
          m.roll -= kSweepRoll;
        } else {
          velocityX += kSweepAccel;
          m.roll += kSweepRoll;
          ended = velocityX >= 0.0f;
        }
      }
      if (ended) {
        workInt[kPhase] = kSweepLeave;
        m.roll = 0.0f;
        velocityX = 0.0f;
        frame = 0;
        velocityZ = kSweepLeaveSpeed;
      }
      break;
    }
    case kSweepLeave:
      velocityZ += kSweepClimb;
      m.pitch = Max(m.pitch - kSweepFlip, -kFloatPi);
      break;
    default:
      break;
  }
}

void GEnemyM001::MoveArmedPlatform() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  float& heading = workFloat[kHeading];
  float& speed = workFloat[kSpeed];
  switch (workInt[kPhase]) {
    case kPlatformStart:
      heading = kHeadingDown;
      speed = kPlatformSpeed;
      MakeArms();
      glowLevel = 1;
      MakeEngineFlame(0.0f, 0.0f, kPlatformFlameZ, 1.0f);
      workInt[kPhase] = kPlatformIn;
      break;
    case kPlatformIn: {
      ++frame;
      // The signal is dropped every frame and raised for the volley frame alone; left up, the
      // emitters would go on firing. Dropping it ahead of the frame 180 test means the platform
      // leaves with it down.
      workInt[kFireSignal] = 0;
      if (frame == kPlatformOpenFrame) workInt[kArmCommand] = 1;
      if (OneOf(frame, kPlatformVolleys)) {
        workFloat[kFireHeading] = heading;
        workInt[kFireSignal] = 1;
        Sound(kSeEnemyLaser1);
      }
      if (frame == kPlatformLeaveFrame) {
        workInt[kPhase] = kPlatformLeave;
        frame = 0;
        workInt[kArmCommand] = 0;
        glowLevel = 3;
        // Skips the steering, so the last velocity carries over and the leaving phase adds its
        // climb and drift to it.
        break;
      }
      // Steers at the ship, slowing to a crawl.
      float aim = AimAtPlayer();
      // Brings the aim within one half-turn of the heading so that the platform turns the short
      // way. With heading 1.9 and aim 0.1 the difference is -1.8, aim becomes 2.1 and the turn is
      // +0.2; left alone it would steer the long way round.
      if (aim - heading > 1.0f) {
        aim -= 2.0f;
      } else if (aim - heading < -1.0f) {
        aim += 2.0f;
      }
      const float step = Clamp((aim - heading) / 2.0f, -kPlatformTurnLimit, kPlatformTurnLimit);
      heading += step;
      workFloat[kTurnStep] = step;
      plat::Vector3 velocity;
      zet::RotateVector({0.0f, heading * kFloatPi, 0.0f}, &velocity, {0.0f, 0.0f, speed});
      velocityX = velocity.x;
      velocityZ = velocity.z;
      if (heading >= 2.0f) heading -= 2.0f;
      if (heading < 0.0f) heading += 2.0f;
      m.yaw = kFloatPi * heading;
      // Loses 1/28 of the speed a frame: 0.5 is down to about 0.06 when the arm command goes out
      // at frame 60 and meets the floor of 0.01 near frame 108.
      speed = Max(speed - speed / kPlatformSlowing, kPlatformSlowest);
      break;
    }
    case kPlatformLeave:
      ++frame;
      glowLevel = 2;
      if (OneOf(frame, kPlatformFans)) {
        const float aim = AimAtPlayer();
        const float fan[] = {aim, aim + kPlatformFanSpread, aim - kPlatformFanSpread};
        FireFan(kRoundBullet, m.x, m.z, fan, kPlatformFanSpeed);
        Sound(kSeEnemyBulletSmall);
        if (Hard()) FireFan(kRoundBullet, m.x, m.z, fan, kPlatformFanSpeedHard);
      }
      // Turns over and leaves upward, drifting outward.
      if (m.x >= 0.0f) {
        velocityX += kPlatformDrift;
        rollVelocity += kPlatformRollDrift;
      } else {
        velocityX -= kPlatformDrift;
        rollVelocity -= kPlatformRollDrift;
      }
      // Turns at 0.025 a frame until less than that is left of the way to -pi, then by exactly the
      // rest: at pitch -3.13 the remainder is about -0.012, and once at -pi the rate is 0.
      pitchVelocity = Max(kPlatformPitchRate, -kFloatPi - m.pitch);
      velocityZ += kPlatformClimb;
      break;
    default:
      break;
  }
}

void GEnemyM001::MoveArmouredPlatform() {
  zet::ModelDrawBlock& m = modelBlock;
  switch (workInt[kPhase]) {
    case kArmouredStart:
      MakeArms();
      new GEnemyM001(kDiscGuard, 0, this);
      workInt[kPhase] = kArmouredIn;
      break;
    case kArmouredIn:
      velocityZ = kArmouredSpeed;
      m.yaw = kFloatPi;
      if (life < 1) {
        // Shot down the first time (and scored): it comes back for more.
        life = kSecondLife;
        points = kSecondLifePoints;
        // The table starts this kind with kDestroyLivesOn, so it is still here when its first life
        // runs out; with this class the next defeat goes the ordinary way, with a ring of items.
        destructionClass = kDestroyWithItemRing;
        workInt[kPhase] = kArmouredRetreat;
        ThrowSplinters();
        Sound(kSeExplode3);
      }
      break;
    case kArmouredRetreat:
      // Out of harm's way until it levels off.
      life = kSecondLife;
      velocityZ = Min((kRetreatZ - m.z) / 4.0f, kRetreatFastest);
      if (m.x >= 0.0f) {
        workFloat[kDrift] = -kRetreatDrift;
        rollVelocity = -kRetreatRollRate;
      } else {
        workFloat[kDrift] = kRetreatDrift;
        rollVelocity = kRetreatRollRate;
      }
      while (m.roll < 0.0f) m.roll += 2.0f * kFloatPi;
      while (m.roll > 2.0f * kFloatPi) m.roll -= 2.0f * kFloatPi;
      // After the wrap the roll lies between 0 and two pi, so this catches it just past 0. Both
      // tests must pass in one frame; if z is still too low, the platform rolls on for another
      // turn, about 25 frames.
      if (Abs(m.roll) < kLevelRoll && m.z > kLevelZ) {
        rollVelocity = 0.0f;
        m.roll = 0.0f;
        velocityZ = 0.0f;
        // It hangs where it levelled off: the sideways swing of the
        // retreat stops here too.
        workFloat[kDrift] = 0.0f;
        velocityX = 0.0f;
        workInt[kFrame] = 0;
        workInt[kArmCommand] = 1;
        workInt[kPhase] = kArmouredFight;
      }
      break;
    case kArmouredFight:
      ArmouredPlatformVolleys();
      break;
    default:
      break;
  }
  // Runs in every phase, the fight included, so a drift left standing would go on building
  // sideways speed up to 0.1.
  velocityX = Clamp(velocityX + workFloat[kDrift], -kDriftLimit, kDriftLimit);
}

// Three laser volleys straight down and a double spiral of 27 pairs; after
// that it waits.
void GEnemyM001::ArmouredPlatformVolleys() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  float& spiral = workFloat[kSpiral];
  workFloat[kFireHeading] = kHeadingDown;
  workInt[kFireSignal] = 0;
  if (frame == kArmouredMachineFrame) Sound(kSeMachine1);
  if (OneOf(frame, kArmouredVolleys)) {
    workInt[kFireSignal] = 1;
    Sound(kSeEnemyLaser1);
  }
  // Frames 21, 24 and so on to 99 make the 27 pairs. The guns mirror each other about straight
  // down: the first pair both go down, the sixth, at offset 0.5, go to opposite sides, and the
  // eleventh, at offset 1, both go up.
  if (frame > kSpiralFrom && frame < kSpiralUntil && frame % kSpiralEvery == 0) {
    Fire(kRoundBullet, m.x - kSpiralGunX, m.z, kHeadingDown + spiral, kSpiralSpeed);
    Fire(kRoundBullet, m.x + kSpiralGunX, m.z, kHeadingDown - spiral, kSpiralSpeed);
    spiral += kSpiralStep;
  }
  // Counted at the end, so the first call sees frame 0, unlike the scripts above, which count
  // first.
  ++frame;
}
