// Area 4's fliers (GEnemyA04S01.h): the steering fliers, the spinning
// fliers, the laser flier and the unseen spawner of the ring of fliers.
#include "game/areas/area4/Area4Steps.h"
#include "game/areas/area4/enemies/GEnemyA04P01.h"
#include "game/areas/area4/enemies/GEnemyA04S01.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyA04S01;
using namespace area4;

// The fliers enter at 0.2 a frame, slow down over frames 30 to 59 and speed
// up from 90 on. Their headings by kind: down, right, left (and up for the
// spinner from below).
constexpr float kEntrySpeed = 0.2f;
// Both ends count, so a flier slows on 30 frames: 30 * 0.004 = 0.12 takes it from 0.2 down to
// 0.08. At 0.0025 a frame from 90 on, it is back at 0.2 on frame 137 and keeps gaining after that.
constexpr int32_t kSlowFrom = 30, kSlowUntil = 59;
constexpr float kSlowing = 0.004f;
constexpr int32_t kSpeedUpFrom = 90;
constexpr float kSpeedingUp = 0.0025f;
// In half-turns, and indexed by kind, so the order must follow the enum: kinds 0 to 2 use their
// own number, kinds 19 to 22 their distance from kSpinnerFromTop.
constexpr float kHeadings[4] = {1.0f, 0.5f, 1.5f, 0.0f};
constexpr float kExhaustZ = -0.5f, kExhaustScale = 0.6f;
constexpr int32_t kExhaustSteady = 1, kExhaustFast = 2, kExhaustHot = 3;

// The steering flier bends toward the ship over frames 61 to 119 and fires
// a fan at 100 (one bullet on easy), and on hard a fast shot at 108.
constexpr int32_t kHotFrame = 89;
constexpr int32_t kSteerFrom = 61, kSteerUntil = 119;
constexpr float kSteerLimit = 0.01f;
constexpr int32_t kFanFrame = 100, kHardShotFrame = 108;
// Half-turns to either side of the aim, so 54 degrees.
constexpr float kFanSpread = 0.3f;
constexpr float kFanSpeed = 0.2f, kHardShotSpeed = 0.3f;
constexpr int32_t kRoundBullet = 0;

// The spinner fires once, slowly, at 120 and spins all the while.
constexpr int32_t kSpinnerShotFrame = 120;
constexpr float kSpinnerShotSpeed = 0.1f;
constexpr float kSpin = 0.05f;

// The laser flier: a cycle of P frames (easy, normal, hard), charging for
// 31 and firing twin lasers at the 31st; it leaves after 240.
constexpr int32_t kLaserCycle[3] = {128, 96, 64};
constexpr int32_t kChargeFrames = 31;
constexpr float kLaserSide = 0.5f, kLaserAhead = -0.5f;
constexpr float kTwinLaserSpeed = 0.25f;
constexpr int32_t kLaserColour = 1, kLaserSegments = 1;
constexpr float kLaserFlierStop = 1.0f, kLaserFlierSettle = 2.0f;
constexpr float kDescentShare = 16.0f;
constexpr float kClimb = 0.01f, kClimbMost = 0.02f;
constexpr int32_t kLaserFlierLeaves = 240;
constexpr float kLaserExhaustZ = -0.9f, kLaserExhaustScale = 1.0f;
constexpr float kRollSettle = 128.0f;

}  // namespace

// The frame counter drives everything here; the state only marks that the set-up has run. The
// set-up takes frame 1, so timed events start at frame 2.
void GEnemyA04S01::MoveSteeringFlier() {
  zet::ModelDrawBlock& m = modelBlock;
  float& heading = workFloat[kHeading];
  float& speed = workFloat[kSpeed];
  int32_t& state = workInt[kState];
  const int32_t f = ++workInt[kCounter];
  if (state == 0) {
    heading = kHeadings[kind];
    glowLevel = kExhaustSteady;
    AttachExhaust(this, kExhaustZ, kExhaustScale);
    state = 1;
    speed = kEntrySpeed;
  } else {
    // Shows for this one frame, because from frame 90 on the level is overwritten with
    // kExhaustFast every frame.
    if (f == kHotFrame) glowLevel = kExhaustHot;
    if (f == kFanFrame) {
      const plat::Vector3 at = GetPosition();
      Effect(this, kEffectHitFlashSmall, at);
      const float aim = AimAtShip(at);
      FireBullet(kRoundBullet, at, aim, kFanSpeed);
      if (CurrentDifficulty() >= kNormal) {
        FireBullet(kRoundBullet, at, aim + kFanSpread, kFanSpeed);
        FireBullet(kRoundBullet, at, aim - kFanSpread, kFanSpeed);
      }
      PlaySoundAt(kSeEnemyBulletSmall, at);
    }
    // Aimed afresh, so it follows the ship's movement in the 8 frames since the fan.
    if (f == kHardShotFrame && CurrentDifficulty() == kHard) {
      const plat::Vector3 at = GetPosition();
      Effect(this, kEffectHitFlashSmall, at);
      FireBullet(kRoundBullet, at, AimAtShip(at), kHardShotSpeed);
      PlaySoundAt(kSeEnemyBulletSmall, at);
    }
  }
  if (f >= kSlowFrom && f <= kSlowUntil) speed -= kSlowing;
  if (f >= kSpeedUpFrom) {
    speed += kSpeedingUp;
    glowLevel = kExhaustFast;
  }
  // Steering comes before FlyFromHeading so that this frame's velocity already uses the bent
  // heading. Outside the window the turn is 0, but Bank still runs, working from the roll kept in
  // workFloat.
  const float turn = f >= kSteerFrom && f <= kSteerUntil ? SteerTowardShip(*this, heading, kSteerLimit) : 0.0f;
  FlyFromHeading(*this, heading, speed);
  float& bank = workFloat[kBank];
  bank = Bank(bank, turn);
  m.roll = bank;
}

// Shares the steering flier's speed schedule but never changes its heading, so it crosses the
// field in a straight line.
void GEnemyA04S01::MoveSpinningFlier() {
  float& heading = workFloat[kHeading];
  float& speed = workFloat[kSpeed];
  int32_t& state = workInt[kState];
  const int32_t f = ++workInt[kCounter];
  if (state == 0) {
    heading = kHeadings[kind - kSpinnerFromTop];
    glowLevel = kExhaustSteady;
    AttachExhaust(this, kExhaustZ, kExhaustScale);
    state = 1;
    speed = kEntrySpeed;
  } else if (f == kSpinnerShotFrame) {
    const plat::Vector3 at = GetPosition();
    Effect(this, kEffectHitFlashSmall, at);
    PlaySoundAt(kSeEnemyBulletSmall, at);
    FireBullet(kRoundBullet, at, AimAtShip(at), kSpinnerShotSpeed);
    PlaySoundAt(kSeEnemyBulletSmall, at);
  }
  if (f >= kSlowFrom && f <= kSlowUntil) speed -= kSlowing;
  if (f >= kSpeedUpFrom) speed += kSpeedingUp;
  FlyFromHeading(*this, heading, speed);
  rollVelocity = kSpin;
}

// Unlike the other fliers, it counts frames only in state 2, so the laser cycle starts once it has
// come down, however long that took.
void GEnemyA04S01::MoveLaserFlier() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      state = 1;
      m.yaw = kPi;
      m.roll = m.x < 0.0f ? kFullTurn : -kFullTurn;
      glowLevel = kExhaustFast;
      AttachExhaust(this, kLaserExhaustZ, kLaserExhaustScale);
      break;
    case 1:
      // The speed shrinks with the distance left: -1 at z 17, about -0.06 at z 2. It would only
      // creep toward z 1, which is why the state ends at z 2 already.
      velocityZ = (kLaserFlierStop - m.z) / kDescentShare;
      if (m.z < kLaserFlierSettle) {
        state = 2;
        glowLevel = kExhaustSteady;
      }
      break;
    case 2: {
      const int32_t f = ++workInt[kCounter];
      // The counter is 1 on the first pass, so the first charge has 30 glow frames (k 1 to 30) and
      // later ones 31 (k 0 to 30).
      const int32_t k = f % kLaserCycle[CurrentDifficulty()];
      int32_t& charge = workInt[kCharge];
      const plat::Vector3 left{m.x - kLaserSide, m.y, m.z + kLaserAhead},
          right{m.x + kLaserSide, m.y, m.z + kLaserAhead};
      if (k < kChargeFrames) {
        for (const plat::Vector3& at : {left, right}) Effect(this, kEffectSmallChargeGlow, at, charge, 1.0f);
        ++charge;
      } else if (k == kChargeFrames) {
        Sound(kSeEnemyLaser1);
        for (const plat::Vector3& at : {left, right}) {
          Effect(this, kEffectPop, at, 1);
        }
        for (const plat::Vector3& at : {left, right})
          new CENormalLaser001(kLaserColour, 0, at.x, at.z, 1.0f, kTwinLaserSpeed, kLaserSegments);
        // The glow takes this count as a parameter, so it must restart from 0 for the next charge.
        charge = 0;
      }
      // The remaining descent is braked by 0.01 a frame and turns into a slow climb, held at 0.02
      // until state 3 lifts the cap.
      velocityZ = Min(velocityZ + kClimb, kClimbMost);
      if (f > kLaserFlierLeaves) state = 3;
      break;
    }
    case 3:
      velocityZ += kClimb;
      break;
    default:
      break;
  }
  m.roll = -m.roll / kRollSettle;
}

// The angle lives in the kSpeed slot, which this kind does not need for a speed.
void GEnemyA04S01::MoveRingSpawner() {
  int32_t& state = workInt[kState];
  float& angle = workFloat[kSpeed];
  if (state == 0) {
    state = 1;
  } else if (++workInt[kCounter] % kRingEvery == 0) {
    new GEnemyA04P01(GEnemyA04P01::kRingFlier, nullptr, 0.0f, 0.0f, 0.0f, angle, 0);
    angle += kRingStep;
  }
  // Fliers leave at 0, 0.0625 and so on up to 2.0, which is not yet past the limit: 33 in all, the
  // last at the first one's angle. The step is exact in binary, so no rounding can change that
  // count.
  if (angle > 2.0f) KillObject(this);
}
