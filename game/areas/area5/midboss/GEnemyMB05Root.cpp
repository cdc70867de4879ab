// The robot's root: its entrance, its course in both phases, its turn to
// face the ship (and back as it dies), the chest's guns in the first phase
// and the final blast.
#include "engine/math/EngineMath.h"
#include "game/areas/area5/Area5Script.h"
#include "game/areas/area5/midboss/GEnemyMB05.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyMB05;

// The entrance: from 30 behind and 10 below, rolling, up the tunnel to z 6
// (a 32nd of the way a frame, 0.1 to 0.4), then up into the play plane.
constexpr plat::Vector3 kEntryAt{0.0f, -10.0f, -30.0f};
constexpr float kEntryRoll = 4.0f;
constexpr float kStandZ = 6.0f;
constexpr float kEase = 32.0f;
constexpr float kSlowest = 0.1f, kFastest = 0.4f;
constexpr float kEntrySpin = 0.05f;
constexpr int32_t kEntranceCamera = 502, kDestructionCamera = 503;
constexpr int32_t kFramingClose = 2, kFramingPlay = 0;

// The turn: a twentieth a frame, with sparks off both sides once done.
constexpr float kTurnStep = 0.05f;
constexpr float kSparkX = 2.0f;
constexpr plat::Vector3 kSparkVelocities[2] = {{0.5f, 0.2f, -0.5f}, {0.5f, -0.2f, -0.5f}};

// The first phase: sideways lunges at the ship's x, eased out.
constexpr int32_t kLungeFrames[] = {0, 100, 200};
constexpr float kLungeShare = 0.0625f;
constexpr float kLungeDrag = 0.9f;
// The chest's charge, then arrow volleys of five.
constexpr int32_t kChargeUntil = 40;
constexpr int32_t kBrightCharge = 31;
constexpr float kChestZ = -2.0f;
constexpr float kChargeSize = 2.0f;
constexpr int32_t kArrowsFrom = 40, kArrowsUntil = 240, kArrowsPeriod = 100, kArrowsAfter = 40, kArrowsEvery = 4;
constexpr int32_t kArrowBullet = 3;
struct Arrow {
  float spread, speed;
};
constexpr Arrow kArrows[] = {{-0.01f, 0.26f}, {-0.005f, 0.28f}, {0.0f, 0.3f}, {0.005f, 0.28f}, {0.01f, 0.26f}};
// The side cannons, 1.3 out and 2.5 down the field: fans of needles on
// frames 32 of every 64, of shootable bullets on frames 0.
constexpr int32_t kCannonsFrom = 300, kCannonsUntil = 600, kCannonPeriod = 64, kNeedleFrame = 32;
constexpr float kCannonX = 1.3f, kCannonZ = -2.5f;
constexpr int32_t kNeedleBullet = 6, kShootableBullet = 16;
constexpr float kNeedleSpeed = 0.2f, kShootableSpeed = 0.25f;
constexpr float kFanFrom = -0.375f;
constexpr float kFanStep[3] = {0.25f, 0.2f, 0.15f};  // easy, normal, hard
constexpr int32_t kFanRays[3] = {4, 4, 6};
constexpr float kShootableFrom = -0.3f, kShootableStep = 0.15f;
constexpr int32_t kShootableRays = 5;
constexpr float kSheafFrom = -0.01f, kSheafStep = 0.005f;
constexpr int32_t kSheaf = 5;

// The second phase: it drifts toward places by the frame of its cycle.
struct Course {
  int32_t until;  // the last frame of the stretch
  float z, zStep, zFastBack, zFastOn;
  bool followsShip;
  float xStep;
};
constexpr float kDrift = 0.025f;
constexpr float kStep = 0.001f;
constexpr Course kCourses[] = {
    {0, 4.0f, kStep, -kDrift, kDrift, false, kStep},   {499, 6.0f, kStep, -kDrift, kDrift, true, kStep},
    {659, 4.0f, kStep, -kDrift, kDrift, false, kStep}, {879, 7.0f, 0.025f, -kDrift, 0.125f, false, kStep},
    {1023, 6.0f, kStep, -kDrift, kDrift, true, kStep},
};

// The destruction: it sinks back, turns away at 60 and blows up at 120.
constexpr float kSinkBack = 0.002f, kSinkDown = 0.001f;
constexpr float kGiantFlash = 3.0f;

float Toward(float at, float target, float step) { return at <= target ? step : -step; }

}  // namespace

void GEnemyMB05::MoveRoot() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case kRootSetUp: {
      m.x = kEntryAt.x;
      m.y = kEntryAt.y;
      m.z = kEntryAt.z;
      m.roll = kEntryRoll;
      new GEnemyMB05(kBody, this);
      new GEnemyMB05(kWaist, this);
      SetCameraMode(0, kFramingClose);
      const zet::CameraView& view = CurrentCameraView();
      new CEnemyCamera(kCameraScript, this, kEntranceCamera, view.eye.x, view.eye.y, view.eye.z);
      PlaySoundEffect(kSeAlert, 0);
      state = kFlyIn;
      break;
    }
    case kFlyIn:
      velocityZ = Clamp((kStandZ - m.z) / kEase, kSlowest, kFastest);
      rollVelocity = Max(-m.roll / kEase, kEntrySpin);
      if (m.z > kStandZ) {
        m.roll = 0.0f;
        rollVelocity = 0.0f;
        velocityZ = 0.0f;
        counter = 0;
        workInt[kTurnState] = kTurningToFace;
        state = kClimb;
      }
      break;
    case kClimb:
      velocityY = Clamp(-m.y / kEase, kSlowest, kFastest);
      if (m.y >= 0.0f) {
        m.y = 0.0f;
        velocityY = 0.0f;
        counter = 0;
        SetCameraMode(0, kFramingPlay);
        state = kPhaseOne;
      }
      break;
    case kPhaseOne:
      RootPhaseOne();
      if (counter == kPhaseOneCycle - 1) ++workInt[kCycles];
      counter = (counter + 1) % kPhaseOneCycle;
      break;
    case kPhaseOneOver:
      counter = 0;
      workInt[kCycles] = 0;
      state = kPause;
      break;
    case kPause:
      ++counter;
      velocityX = 0.0f;
      if (counter > kPauseFrames) {
        counter = 0;
        state = kPhaseTwo;
      }
      break;
    case kPhaseTwo:
      RootPhaseTwo();
      counter = (counter + 1) % kPhaseTwoCycle;
      if (counter == kPhaseTwoCycle - 1) ++workInt[kCycles];
      break;
    case kBlowUp: {
      velocityX = velocityY = velocityZ = 0.0f;
      counter = 0;
      const zet::CameraView& view = CurrentCameraView();
      new CEnemyCamera(kCameraScript, this, kDestructionCamera, view.eye.x, view.eye.y, view.eye.z);
      state = kSinking;
      break;
    }
    case kSinking:
      ++counter;
      velocityZ -= kSinkBack;
      velocityY -= kSinkDown;
      if (counter == kTurnBackFrame) workInt[kTurnState] = kTurningBack;
      if (counter == kFinalBlastFrame) FinalBlast();
      break;
    case kGone:
      if (gStagePhase == area5::kBossFog) KillObject(this);
      break;
    default:
      break;
  }
  RootTurn();
  // Its frame, for the pieces that hang on it (they move after it): it has
  // no parent to build one from.
  plat::Matrix scale, rotation, step;
  plat::MatrixScaling(&scale, m.scale, m.scale, m.scale);
  plat::MatrixRotationYawPitchRoll(&rotation, m.yaw, m.pitch, m.roll);
  plat::MatrixMultiply(&m.world, &scale, &rotation);
  plat::MatrixMultiply(&m.world, &m.world, plat::MatrixTranslation(&step, m.x, m.y, m.z));
  m.worldMatrixFlag = 1;
}

void GEnemyMB05::RootTurn() {
  int32_t& turnState = workInt[kTurnState];
  float& turn = workFloat[kTurn];
  if (turnState == kTurningToFace) {
    turn += kTurnStep;
    if (turn > 1.0f) {
      turn = 1.0f;
      turnState = kFacing;
      TurnSparks();
    }
  } else if (turnState == kTurningBack) {
    turn -= kTurnStep;
    if (turn <= 0.0f) {
      turn = 0.0f;
      turnState = kAtRest;
      TurnSparks();
    }
  }
  modelBlock.yaw = turn * kPi;
  modelBlock.pitch = 0.0f;
}

void GEnemyMB05::TurnSparks() {
  const zet::ModelDrawBlock& m = modelBlock;
  Sound(kSeMachine2);
  for (float side : {-1.0f, 1.0f}) {
    for (const plat::Vector3& v : kSparkVelocities)
      new CEnemyEffectCommon(this, kEffectSparkSource, m.x + side * kSparkX, m.y, m.z, side * v.x, v.y, v.z, 0, 0.0f);
  }
}

// Lunges at the ship's x while the chest charges and fires arrow volleys,
// then the side cannons fire fans at the ship.
void GEnemyMB05::RootPhaseOne() {
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t f = workInt[kCounter];
  int32_t& charge = workInt[kCharge];
  for (int32_t lunge : kLungeFrames) {
    // Without a ship it lunges for the field's middle.
    if (f == lunge) velocityX = (PlayerOrOrigin().x - m.x) * kLungeShare;
  }
  velocityX *= kLungeDrag;

  if (f < kChargeUntil) {
    if (f == 0) {
      charge = 0;
      PlaySoundEffect(kSeCannon1, 0);
    }
    const int32_t glow = charge < kBrightCharge ? kEffectChargeGlow : kEffectChargeGlowPlain;
    new CEnemyEffectCommon(this, glow, m.x, m.y, m.z + kChestZ, 0.5f, 0.0f, 0.0f, charge, kChargeSize);
    ++charge;
  }

  const auto aim = [&] {
    plat::Vector3 player{0.0f, 0.0f, 0.0f};
    GetPlayerPositionOrZero(player);
    return zet::GetDirectionAngle(GetPosition(), player);
  };
  if (f > kArrowsFrom && f < kArrowsUntil && f % kArrowsPeriod > kArrowsAfter && f % kArrowsEvery == 0) {
    new CEnemyEffectCommon(this, kEffectHitFlash, m.x, m.y, m.z + kChestZ, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    const float a = aim();
    for (const Arrow& arrow : kArrows)
      FireBullet(kArrowBullet, {m.x, 0.0f, m.z + kChestZ}, a + arrow.spread, arrow.speed);
    Sound(kSeEnemyBulletLarge);
  }

  if (f <= kCannonsFrom || f >= kCannonsUntil) return;
  const bool needles = f % kCannonPeriod == kNeedleFrame;
  if (!needles && f % kCannonPeriod != 0) return;
  const plat::Vector3 left{m.x - kCannonX, 0.0f, m.z + kCannonZ};
  const plat::Vector3 right{m.x + kCannonX, 0.0f, m.z + kCannonZ};
  for (const plat::Vector3& muzzle : {left, right})
    new CEnemyEffectCommon(this, kEffectHitFlash, muzzle.x, m.y, muzzle.z, 0.0f, 0.0f, 0.0f, needles ? 0 : 1, 0.0f);
  Sound(kSeEnemyBulletLarge);
  const float a = aim();
  const int32_t d = CurrentDifficulty();
  const int32_t rays = needles ? kFanRays[d] : kShootableRays;
  const int32_t bullet = needles ? kNeedleBullet : kShootableBullet;
  const float speed = needles ? kNeedleSpeed : kShootableSpeed;
  const float step = needles ? kFanStep[d] : kShootableStep;
  float o = needles ? kFanFrom : kShootableFrom;
  for (int32_t ray = 0; ray < rays; ++ray, o += step) {
    float i = kSheafFrom;
    for (int32_t n = 0; n < kSheaf; ++n, i += kSheafStep) {
      FireBullet(bullet, left, o + a + i, speed);
      FireBullet(bullet, right, o + a + i, speed);
    }
  }
}

// Drifts by the stretch of its cycle: after the ship's x, or back to the
// middle, near or far up the field.
void GEnemyMB05::RootPhaseTwo() {
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t f = workInt[kCounter];
  const Course* course = &kCourses[0];
  if (f > 0) {
    for (const Course& c : kCourses) {
      if (f <= c.until) {
        course = &c;
        break;
      }
    }
  }
  // Without a ship it keeps to the field's middle.
  const float x = course->followsShip ? PlayerOrOrigin().x : 0.0f;
  velocityZ = Clamp(velocityZ + Toward(m.z, course->z, course->zStep), course->zFastBack, course->zFastOn);
  velocityX = Clamp(velocityX + Toward(m.x, x, course->xStep), -kDrift, kDrift);
}

// The giant blast and the white flash; the robot is gone and its controller
// moves the stage on.
void GEnemyMB05::FinalBlast() {
  zet::ModelDrawBlock& m = modelBlock;
  Explode(kExplosionGiant, GetPosition(), {0.0f, 0.0f, 0.0f});
  ScreenEffects().zoomBlur = kGiantFlash;
  Sound(kSeExplode2);
  SetModel(this, kModelPlaceholder);
  m.scale = 0.0f;
  velocityX = velocityY = velocityZ = 0.0f;
  if (GEnemyMB05* c = controller.Live()) ++c->workInt[kState];
  workInt[kState] = kGone;
}
