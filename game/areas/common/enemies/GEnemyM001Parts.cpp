// The medium enemy's kinds that do not attack on their own: the arm
// segments, the disc guard, the drone pods, the carrier and its wreck, the
// fly-by platform and the rock.

#include "game/areas/common/enemies/CarriedCraft.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/Spawning.h"

namespace {

// Each segment slides along x by a step a frame within its range; the
// command decides the direction (0 extend, 1 retract).
struct ArmTravel {
  float extendStep;
  float low, high;
};

ArmTravel TravelOf(int32_t kind) {
  switch (kind) {
    case GEnemyM001::kArmLeftInner:
      return {0.03f, 0.0f, 0.2f};
    case GEnemyM001::kArmLeftOuter:
      return {0.08f, 0.0f, 0.52f};
    case GEnemyM001::kArmRightInner:
      return {-0.03f, -0.2f, 0.0f};
    default:
      return {-0.08f, -0.52f, 0.0f};
  }
}

// The left outer segment's stop: a clank and two puffs of sparks.
constexpr plat::Vector3 kStopSparksLeft{-0.5f, 0.0f, -0.5f};
constexpr plat::Vector3 kStopSparksRight{0.5f, 0.0f, -0.5f};

constexpr float kDiscSpin = 0.025f;  // radians a frame, in both roll and yaw

constexpr float kPodSpeed = -0.1f;
constexpr float kDroneRing = 1.25f;  // how far from the pod the drones start
constexpr float kDroneSpeedX = 0.2f;
constexpr float kDroneSpeedZ = 0.075f;

// The carrier: rises to z 10, then to just under the play plane, hangs for
// 240 frames and leaves up the field.
constexpr plat::Vector3 kDockedCraft[3] = {{0.0f, 0.15f, -0.1f}, {0.0f, 0.15f, 0.4f}, {0.0f, 0.15f, 0.9f}};
constexpr plat::Vector3 kSpreadEmitterRight{0.6f, 0.0f, -1.3f};
constexpr plat::Vector3 kSpreadEmitterLeft{-0.6f, 0.0f, -1.3f};
constexpr plat::Vector3 kCarrierEngines[8] = {{-0.6f, -0.2f, -2.7f}, {-0.3f, -0.2f, -2.6f}, {0.6f, -0.2f, -2.7f},
                                              {0.3f, -0.2f, -2.6f},  {-0.6f, 0.2f, -2.7f},  {-0.3f, 0.2f, -2.6f},
                                              {0.6f, 0.2f, -2.7f},   {0.3f, 0.2f, -2.6f}};
constexpr float kCarrierEngineScale = 0.6f;
constexpr float kCarrierStation = 10.0f;
constexpr float kCarrierRiseMin = 0.05f;
constexpr float kCarrierHangY = -1.55f;
constexpr float kCarrierLiftMin = 0.1f;
constexpr float kCarrierHangDrift = -0.002f;
constexpr int32_t kCarrierHangFrames = 240;
constexpr float kCarrierLeaving = 0.02f;

// The wreck: sinks and drifts back, bursts for 60 frames, blows up, then 20
// frames of blasts that open the extra waves.
constexpr float kWreckSink = -0.005f;
constexpr int32_t kWreckBlastEvery = 4;
constexpr int32_t kWreckBigFrom = 30;
constexpr int32_t kWreckGiantAt = 60;
constexpr int32_t kWreckLastBlasts = 20;

enum CarrierPhase : int32_t { kDocking = 0, kRising = 1, kSurfacing = 2, kHanging = 3, kLeaving = 4 };
enum WreckPhase : int32_t { kClearing = 0, kBursting = 1, kBlasting = 2, kGone = 3 };

constexpr float kFlyBySpeed = 1.0f;
constexpr float kFlyByPassZ = -5.0f;
constexpr float kRockSpeed = -0.075f;
constexpr float kFieldTop = 14.0f;  // beyond it an object counts as off the field

}  // namespace

// The segment follows its parent at its offset along x, which slides
// towards the end the body's arm command picks.
void GEnemyM001::MoveArmSegment() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr || parent->IsDead()) {
    KillObject(this);
    return;
  }
  if (const CEnemyGlobal* owner = GetOwner(this)) workInt[kArmCommand] = owner->workInt[kArmCommand];
  if (kind == kArmLeftInner && workInt[kPhase] == 0) {
    new GEnemyM001(kArmLeftOuter, 0, this);
    workInt[kPhase] = 1;
  }
  const ArmTravel travel = TravelOf(kind);
  float& offset = workFloat[kOffsetX];
  offset += workInt[kArmCommand] == 0 ? travel.extendStep : -travel.extendStep;
  offset = Clamp(offset, travel.low, travel.high);
  if (kind == kArmLeftOuter) {
    // Only this segment sounds its stops, once each.
    const bool atStop = offset == travel.low || offset == travel.high;
    if (atStop && workInt[kSignal] == 0) {
      Sound(kSeHatch);
      const float y = modelBlock.y;
      for (const plat::Vector3& v : {kStopSparksLeft, kStopSparksRight})
        new CEnemyEffectCommon(nullptr, kEffectSparkSource, parent->GetX(), y, parent->GetZ(), v.x, v.y, v.z, 0, 0.0f);
    }
    workInt[kSignal] = atStop ? 1 : 0;
  }
  modelBlock.x = offset;
  modelBlock.y = 0.0f;
  modelBlock.z = 0.0f;
  ApplyParentTransform();
}

// The guard spins on its body and goes once the armoured platform has been
// shot down the first time.
void GEnemyM001::MoveDiscGuard() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr || parent->IsDead()) {
    KillObject(this);
    return;
  }
  modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
  ApplyParentTransform();
  modelBlock.roll += kDiscSpin;
  modelBlock.yaw += kDiscSpin;
  if (parent->workInt[kPhase] == 2) KillObject(this);
}

void GEnemyM001::MoveDronePod() {
  if (workInt[kPhase] == 0) {
    new GEnemyM001(kDiscGuard, 0, this);
    workInt[kPhase] = 1;
    return;
  }
  velocityZ = kPodSpeed;
  modelBlock.yaw = kFloatPi;
  if (life >= 1) return;
  const plat::Vector3 at = GetPosition();
  if (kind == kDronePodLoaded) {
    for (int32_t i = 1; i <= 9; i += 2) {
      const float a = static_cast<float>(i) / 10.0f - 0.5f;
      const float s = SinF(a), c = CosF(a);
      GetCarriedCraft().RingDrone({at.x + kDroneRing * s, at.y, at.z + kDroneRing * c},
                                  {kDroneSpeedX * s, 0.0f, kDroneSpeedZ * c});
    }
  }
  KillObject(this);
  // The common death check blows it up this same frame.
  destructionClass = kDestroyWithItemRing;
  ThrowSplinters();
  Sound(kSeExplode3);
}

void GEnemyM001::MoveCarrier() {
  zet::ModelDrawBlock& m = modelBlock;
  switch (workInt[kPhase]) {
    case kDocking:
      for (const plat::Vector3& at : kDockedCraft) GetCarriedCraft().DockedCraft(this, at);
      new CEneyShotPutEnemy(this, kEmitSpreadCw, kSpreadEmitterRight.x, kSpreadEmitterRight.y, kSpreadEmitterRight.z,
                            0.0f, 0.0f);
      new CEneyShotPutEnemy(this, kEmitSpreadCcw, kSpreadEmitterLeft.x, kSpreadEmitterLeft.y, kSpreadEmitterLeft.z,
                            0.0f, 0.0f);
      // No extra wave while a carrier is on its way.
      gExtraWave = 0;
      glowLevel = 1;
      for (const plat::Vector3& at : kCarrierEngines) MakeEngineFlame(at.x, at.y, at.z, kCarrierEngineScale);
      workInt[kPhase] = kRising;
      break;
    case kRising:
      velocityZ = Max((kCarrierStation - m.z) / 32.0f, kCarrierRiseMin);
      if (m.z > kCarrierStation) {
        velocityZ = 0.0f;
        workInt[kPhase] = kSurfacing;
      }
      break;
    case kSurfacing:
      velocityY = Max((kCarrierHangY - m.y) / 32.0f, kCarrierLiftMin);
      if (m.y > kCarrierHangY) {
        velocityY = 0.0f;
        velocityZ = kCarrierHangDrift;
        workInt[kPhase] = kHanging;
      }
      break;
    case kHanging:
      if (++workInt[kFrame] > kCarrierHangFrames) workInt[kPhase] = kLeaving;
      break;
    case kLeaving:
      velocityZ += kCarrierLeaving;
      break;
    default:
      break;
  }
  if (life >= 1) return;
  // Destroyed: it lives on as its wreck, and its emitters and craft go.
  velocityZ = 0.0f;
  kind = kCarrierWreck;
  workInt[kFrame] = 0;
  workInt[kPhase] = kClearing;
  workInt[kSignal] = 1;
  new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
}

void GEnemyM001::MoveWreck() {
  int32_t& frame = workInt[kFrame];
  const plat::Vector3 at = GetPosition();
  switch (workInt[kPhase]) {
    case kClearing:
      // Every bullet on the field goes with it.
      if (const auto clear = GetPlayHooks().clearWholeField) clear(at);
      workInt[kPhase] = kBursting;
      break;
    case kBursting:
      velocityY += kWreckSink;
      velocityZ += kWreckSink;
      if (frame % kWreckBlastEvery == 0) {
        const bool big = frame >= kWreckBigFrom;
        for (int32_t n = 0; n < 2; ++n) {
          // One draw per axis, in this order.
          const auto jitter = [big]() {
            const int32_t r = GameRand();
            return big ? static_cast<float>((r & 63) - 32) / 10.0f : static_cast<float>((r & 127) - 64) / 10.0f;
          };
          const float dx = jitter();
          const float dy = jitter();
          const float dz = jitter();
          Explode(big ? kExplosionLarge : kExplosionMedium, {at.x + dx, at.y + dy, at.z + dz}, {0.0f, 0.0f, 0.0f});
        }
        Sound(big ? kSeExplode3 : kSeExplode2);
      }
      if (frame == kWreckGiantAt) {
        Explode(kExplosionGiant, at, {0.0f, 0.0f, 0.0f});
        new CEnemyLight(kLightDip, this);
        Sound(kSeExplode5);
        SetModel(this, kModelPlaceholder);
        workInt[kPhase] = kBlasting;
        // Counted on below: the blasts come on its frames 4 to 16.
        frame = 0;
      }
      break;
    case kBlasting:
      if (frame < kWreckLastBlasts && frame % kWreckBlastEvery == 0) {
        const float dx = GameJitter(100);
        const float dy = GameJitter(100);
        const float dz = GameJitter(100);
        Explode(kExplosionBig, {at.x + dx, at.y + dy, at.z + dz}, {0.0f, 0.0f, 0.0f});
        Sound(kSeExplode3);
        // The map's extra waves spawn from now on.
        gExtraWave = 1;
      }
      if (frame == kWreckLastBlasts) workInt[kPhase] = kGone;
      break;
    default:
      KillObject(this);
      break;
  }
  ++frame;
}

void GEnemyM001::MoveFlyByPlatform() {
  if (workInt[kPhase] == 0) {
    workFloat[kHeading] = 1.0f;
    workFloat[kSpeed] = 0.5f;
    MakeArms();
    glowLevel = 1;
    MakeEngineFlame(0.0f, 0.0f, -1.4f, 1.2f);
    workInt[kPhase] = 1;
  } else if (workInt[kPhase] == 1) {
    velocityZ = kFlyBySpeed;
    if (modelBlock.z > kFlyByPassZ) {
      Sound(kSePassOver);
      workInt[kPhase] = 2;
    }
  }
}

void GEnemyM001::MoveRock() { velocityZ = kRockSpeed; }

void GEnemyM001::CheckOffScreen() {
  if (kind == kRock && modelBlock.z > kFieldTop && velocityZ < 0.0f) {
    outside = 1;
    outsideFrames = 0;
    return;
  }
  CEnemyClipBySec3D::CheckOffScreen();
}
