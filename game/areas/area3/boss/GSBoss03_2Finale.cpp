// The flying unit's end (kind 20). Shot down, it falls into the sea,
// tumbling and burning, blows up at frame 300 and goes at 480, letting the
// ship and the camera go. Out of cycles, it climbs away off the field and
// goes after 120 frames. Either way it moves the ground unit's controller
// on a second time, which ends the fight on the stage.
#include "engine/math/EngineMath.h"
#include "game/areas/area3/boss/GSBoss03_2.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/ShipFace.h"

namespace {

// The crash.
constexpr float kSink = 0.0005f, kDrag = 0.00075f;
constexpr float kSeaLevel = -5.0f, kBob = -0.4f, kUnderSea = -3.0f;
constexpr int32_t kEvery = 4, kSplashUntil = 300, kBlastsUntil = 240;
constexpr float kSprayReach = 5.0f;
constexpr float kBlastRise = 1.0f, kBlastDrift = -0.4f;
constexpr float kRollDamping = 0.03125f;
constexpr int32_t kJoltFrame = 180, kTipFrame = 210;
constexpr float kJolt = 0.3141592f, kTip = 0.06283184f;

// The blast.
constexpr float kRingScale = 2.0f;
constexpr int32_t kRingCell = 3;
constexpr float kBurstSide = 2.0f, kBurstBack = 0.5f;
constexpr float kFlameDown = 1.8f, kFlameBack = 2.8f;
constexpr float kBlastFlash = 3.0f;
constexpr float kSea = -6.25f, kSplashScale = 3.2f, kSplashSpeed = -0.65f;
constexpr float kSplashRings[2] = {3.0f, 6.0f};
constexpr float kSplashStep = 0.25f;
constexpr int32_t kRingSteps = 32;
constexpr float kRingSpeeds[3] = {0.3f, 0.2f, 0.6f};

// The departure.
constexpr float kClimbStart = 0.1f, kClimb = 0.005f, kBack = 0.001f, kAside = -0.01f;
constexpr float kHighest = 20.0f, kFurthestBack = -20.0f;
constexpr int32_t kExhaustClimb = 3, kExhaustAway = 2;

// A random tenth in [-x/2, x/2) of `spread` tenths.

}  // namespace

void GSBoss03_2::MoveFinale() {
  int32_t& state = workInt[kState];
  switch (state) {
    case kShotDown:
      state = kCrash;
      workInt[kFrame] = 0;
      break;
    case kCrash:
      Crash();
      break;
    case kDeparture:
      velocityZ = 0.0f;
      workInt[kFrame] = 0;
      state = kClimbing;
      velocityY = kClimbStart;
      glowLevel = kExhaustClimb;
      break;
    case kClimbing: {
      zet::ModelDrawBlock& m = modelBlock;
      const int32_t frame = ++workInt[kFrame];
      velocityZ -= kBack;
      glowLevel = kExhaustAway;
      velocityY += kClimb;
      velocityX = kAside;
      m.y = Min(m.y, kHighest);
      m.z = Max(m.z, kFurthestBack);
      if (frame == kClimbFrames) state = kGone;
      break;
    }
    case kGone:
      MoveControllerOn();
      KillObject(this);
      break;
    default:
      break;
  }
}

void GSBoss03_2::Crash() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  velocityZ -= kDrag;
  velocityY -= kSink;
  // The hull bobs on the sea and settles near y -5.
  if (m.y < kSeaLevel) velocityY *= kBob;
  if (m.y < kUnderSea && frame % kEvery == 0 && frame < kSplashUntil) Splash(kSprayReach);
  if (frame % kEvery == 0 && frame < kBlastsUntil) {
    for (int i = 0; i < 2; ++i) {
      const float dx = GameJitter(50), dy = GameJitter(10), dz = GameJitter(50);
      const float dv = GameJitter(100, 800.0f);
      new CEnemyExplode(kExplosionMedium, m.x + dx, m.y + dy + kBlastRise, m.z + dz, 0.0f, 0.0f,
                        velocityZ + dv + kBlastDrift);
    }
    PlaySoundEffect(kSeExplode2, 0);
  }
  rollVelocity *= kRollDamping;
  ++frame;
  if (frame == kJoltFrame) rollVelocity = kJolt;
  if (frame == kTipFrame) pitchVelocity = kTip;
  if (frame == kBlastFrame) Blast();
  if (frame == kCrashFrames) {
    KillObject(this);
    SetCameraMode(kCameraPlay, 0);
    SetPlayerSequenceHold(0);
    gCameraScriptRunning = 0;
  }
}

void GSBoss03_2::Blast() {
  MoveControllerOn();
  SetModel(this, kModelPlaceholder);
  const zet::ModelDrawBlock& m = modelBlock;
  new CEnemyEffectCommonParent(this, kHolderRing, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, kRingScale, kRingCell, 0.0f, 0.0f,
                               0.0f);
  for (const plat::Vector3& at : {plat::Vector3{m.x, m.y, m.z}, plat::Vector3{m.x - kBurstSide, m.y, m.z - kBurstBack},
                                  plat::Vector3{m.x + kBurstSide, m.y, m.z - kBurstBack}}) {
    new CEnemyExplode(kExplosionBig, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
    PlaySoundAt(kSeExplode3, at);
  }
  PlaySoundEffect(kSeExplode2, 0);
  new CEnemyEffectCommonParent(this, kHolderRingTilted, m.x, m.y - kFlameDown, m.z - kFlameBack, 0.0f, 0.0f, 0.0f,
                               kRingScale, kRingCell, kQuarterTurn, 0.0f, 0.0f);
  new CEnemyExplode(kExplosionGiant, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
  PlaySoundEffect(kSeExplode5, 0);
  ScreenEffects().zoomBlur = kBlastFlash;
  new CEnemyLight(kLightDip, this);
  // Splashes on the sea in eight directions, three and six out.
  for (float t = 0.0f; t < 2.0f; t += kSplashStep) {
    for (float r : kSplashRings) {
      new CEnemyEffectCommonParent(nullptr, kHolderTrackMarkFree, m.x + r * CosF(t * kPi), kSea,
                                   m.z + r * SinF(t * kPi), 0.0f, 0.0f, kSplashSpeed, kSplashScale, 0, 0.0f, 0.0f,
                                   0.0f);
    }
  }
  for (int32_t k = 0; k < kRingSteps; ++k) {
    const float heading = static_cast<float>(k) / 16.0f;
    for (float s : kRingSpeeds) {
      plat::Vector3 v{};
      zet::RotateVector({0.0f, heading * kPi, 0.0f}, &v, {0.0f, 0.0f, s});
      new CEnemyExplode(kExplosionMedium, m.x, m.y, m.z, v.x, v.y, v.z);
    }
    PlaySoundEffect(kSeExplode5, 0);
  }
}
