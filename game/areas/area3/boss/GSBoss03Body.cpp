// The ground unit's body: it builds every part and the flying unit, makes
// its entrance as the stage swings it in, rides the turning stage, and once
// the large battery is wrecked falls back, drives off the bottom of the
// field and goes up in a last explosion.
#include "engine/math/EngineMath.h"
#include "game/areas/area3/Area3Script.h"
#include "game/areas/area3/boss/GSBoss03.h"
#include "game/areas/area3/boss/GSBoss03_2.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/ShipFace.h"

namespace {

using K = GSBoss03;

constexpr int32_t kCameraEntrance = 303;
constexpr int32_t kCameraDefeat = 304;
constexpr int32_t kCameraRiding = 3;
constexpr int32_t kRumbleEvery = 4;

// The mounted rows, each a float loop in single precision: its start, its
// step and the last value it may take, which give five, three and three.
struct MountRow {
  float x, y, from, step, upTo, zSign;
};
constexpr MountRow kSmallBatteryRow{0.57f, 0.11f, 0.4f, 0.1f, 0.81f, 1.0f};
constexpr MountRow kGunRow{0.38f, 0.13f, 0.5f, 0.16f, 0.82f, -1.0f};
constexpr MountRow kMissileRow{0.63f, 0.14f, 0.54f, 0.15f, 0.85f, -1.0f};

// Riding the turning stage: 12 up the field with the stage unturned, 4
// aside at a quarter turn.
constexpr float kRideZ = 12.0f, kRideSide = -4.0f;
constexpr float kRideShare = 32.0f, kCentreShare = 16.0f;

// The tremble: a quarter turn of phase a frame, a thousandth of a radian.
constexpr int32_t kTrembleStep = 64, kTrembleTurn = 256;
constexpr float kTrembleHalf = 128.0f, kTrembleAngle = 0.001f;

// The defeat.
constexpr int32_t kFallBlastEvery = 8, kDriveBlastEvery = 4;
constexpr float kFallStep = 0.05f, kFallTo = 4.0f;
constexpr int32_t kCoastFrames = 240;
constexpr float kBrake = 0.002f, kOffField = -12.0f;
constexpr int32_t kNarrow = 50, kWide = 100;
constexpr float kBlastRise = 2.0f;
constexpr int32_t kLastBlastsUntil = 120;
constexpr int32_t kFirstRingFrame = 6, kSecondRingFrame = 12;
constexpr float kEighth = 0.785398f;
constexpr float kBurstSide = 2.0f, kBurstBack = 0.5f;
constexpr int32_t kRingSteps = 32;
constexpr float kRingSpeeds[3] = {0.3f, 0.2f, 0.6f};

void ClearField(plat::Vector3 at) {
  if (const auto clear = GetPlayHooks().clearWholeField) clear(at);
}

// A ring effect holder on the body, as its bursts show them.
void Ring(CEnemyGlobal* body, int32_t kind, plat::Vector3 at, plat::Vector3 angles) {
  constexpr float kScale = 2.0f;
  constexpr int32_t kCell = 3;
  new CEnemyEffectCommonParent(body, kind, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kScale, kCell, angles.x, angles.y,
                               angles.z);
}

}  // namespace

void GSBoss03::MoveBody() {
  if (LostParent()) return;
  if (workInt[kRumble] == 1 && workInt[kFrame] % kRumbleEvery == 0) Sound(kSeCaterpillar);
  switch (workInt[kState]) {
    case kBuild:
      Build();
      break;
    case kEntrance:
      Entrance();
      break;
    case kAwaitTurn:
      if (gStagePhase == area3::kPhaseTurn) {
        SetCameraMode(kCameraPlay, kCameraRiding);
        workInt[kState] = kRiding;
      }
      break;
    case kRiding:
      Ride(kRideShare);
      if (gStagePhase == area3::kPhaseBossWaits) workInt[kState] = kLastStand;
      break;
    case kLastStand:
      Ride(kCentreShare);
      break;
    case kDefeat:
      Defeat();
      break;
    case kFallingBack:
      FallBack();
      break;
    case kDrivingOff:
      DriveOff();
      break;
    case kFinalExplosion:
      FinalExplosion();
      break;
    default:
      break;
  }
  if (workInt[kState] == kFinalExplosion && IsDead()) return;
  PlaceBody();
}

// The flying unit, the large battery, the hatches, the tracks and the
// shadow; then the three mounted rows, left and right in pairs.
void GSBoss03::Build() {
  new GSBoss03_2(this, GSBoss03_2::kMainBody);
  for (int32_t part : {kLargeBatteryBase, kOuterHatchLeft, kOuterHatchRight, kCaterpillar, kTremblingShadow})
    new GSBoss03(this, part);
  const auto mount = [this](int32_t part, float x, float y, float z) {
    auto* p = new GSBoss03(this, part);
    p->workFloat[kOffsetX] = x;
    p->workFloat[kOffsetY] = y;
    p->workFloat[kOffsetZ] = z;
    return p;
  };
  const auto row = [&](const MountRow& r, int32_t left, int32_t right, auto&& made) {
    for (float z = r.from; z <= r.upTo; z += r.step) {
      made(mount(left, -r.x, r.y, r.zSign * z));
      made(mount(right, r.x, r.y, r.zSign * z));
    }
  };
  row(kSmallBatteryRow, kSmallBattery, kSmallBattery, [](GSBoss03*) {});
  row(kGunRow, kGunMount, kGunMount, [](GSBoss03*) {});
  int32_t index = 0;
  row(kMissileRow, kMissileHatchLeft, kMissileHatchRight,
      [&index](GSBoss03* hatch) { hatch->workInt[kIndex] = index++; });
  workInt[kState] = kEntrance;
}

// From the frame the stage's pendulum begins: the camera on the body, the
// ship held, the field cleared, the boss track, the map stopped, the
// caption and the engines' rumble; 180 frames later the camera returns.
void GSBoss03::Entrance() {
  if (gStagePhase != area3::kPhasePendulum) return;
  const int32_t frame = ++workInt[kFrame];
  if (frame == 1) {
    new CEnemyCamera(kCameraScript, this, kCameraEntrance, 0.0f, 0.0f, 0.0f);
    SetPlayerSequenceHold(1);
    ClearField(GetPosition());
    gCameraScriptRunning = 1;
    StartBossTrack();
    StopMapScroll();
    new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, 0, 0);
    workInt[kRumble] = 1;
  }
  if (frame == kEntranceFrames) {
    SetCameraMode(kCameraPlay, 0);
    SetPlayerSequenceHold(0);
    workInt[kState] = kAwaitTurn;
    gCameraScriptRunning = 0;
    workInt[kFrame] = 0;
  }
}

// Eases toward its place on the turned stage: z by a 32nd, x by `shareX`
// (to -4 sin of the yaw riding, to the middle in the last stand).
void GSBoss03::Ride(float shareX) {
  const float yaw = StageYaw();
  float& x = workFloat[kOffsetX];
  float& z = workFloat[kOffsetZ];
  z += (kRideZ * CosF(yaw) - z) / kRideShare;
  const float toX = workInt[kState] == kRiding ? kRideSide * SinF(yaw) : 0.0f;
  x += (toX - x) / shareX;
}

// Beaten: the defeat camera, the ship held and the field cleared, both
// until the flying unit takes off.
void GSBoss03::Defeat() {
  workFloat[kBackSpeed] = 0.0f;
  workInt[kFrame] = 0;
  workInt[kState] = kFallingBack;
  SetCameraMode(kCameraPlay, 0);
  new CEnemyCamera(kCameraScript, this, kCameraDefeat, 0.0f, 0.0f, 0.0f);
  SetPlayerSequenceHold(1);
  ClearField(GetPosition());
  gCameraScriptRunning = 1;
}

void GSBoss03::FallBack() {
  const int32_t frame = ++workInt[kFrame];
  if (frame % kFallBlastEvery == 0) {
    ScatterExplosions(kExplosionMedium, kNarrow);
    Sound(kSeExplode2);
  }
  float& z = workFloat[kOffsetZ];
  z -= kFallStep;
  if (z <= kFallTo) {
    z = kFallTo;
    workInt[kState] = kDrivingOff;
    workInt[kFrame] = 0;
  }
}

void GSBoss03::DriveOff() {
  const int32_t frame = ++workInt[kFrame];
  if (frame > kCoastFrames) workFloat[kBackSpeed] -= kBrake;
  workFloat[kOffsetZ] += workFloat[kBackSpeed];
  if (frame % kDriveBlastEvery == 0) {
    ScatterExplosions(kExplosionMedium, kWide);
    Sound(kSeExplode2);
  }
  if (workFloat[kOffsetZ] < kOffField) {
    workInt[kState] = kFinalExplosion;
    workInt[kFrame] = 0;
    workInt[kRumble] = 0;
  }
}

void GSBoss03::FinalExplosion() {
  workFloat[kBackSpeed] -= kBrake;
  const int32_t frame = ++workInt[kFrame];
  workFloat[kOffsetZ] += workFloat[kBackSpeed];
  if (frame % kDriveBlastEvery == 0 && frame < kLastBlastsUntil) ScatterExplosions(kExplosionLarge, kWide);
  const zet::ModelDrawBlock& m = modelBlock;
  if (frame == 1) FinalBurst();
  if (frame == kFirstRingFrame) Ring(this, kHolderRingTilted, {m.x, m.y, m.z}, {kEighth, kEighth, kEighth});
  if (frame == kSecondRingFrame) Ring(this, kHolderRingTilted, {m.x, m.y, m.z}, {kEighth, -kEighth, kEighth});
  if (frame == kBodyLingers) KillObject(this);
}

void GSBoss03::FinalBurst() {
  const zet::ModelDrawBlock& m = modelBlock;
  Ring(this, kHolderRing, {m.x, m.y, m.z}, {});
  for (const plat::Vector3& at : {plat::Vector3{m.x, m.y, m.z}, plat::Vector3{m.x - kBurstSide, m.y, m.z - kBurstBack},
                                  plat::Vector3{m.x + kBurstSide, m.y, m.z - kBurstBack}})
    new CEnemyExplode(kExplosionBig, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f);
  PlaySoundEffect(kSeExplode2, 0);
  new CEnemyLight(kLightDip, this);
  constexpr float kFlameDown = 1.8f, kFlameBack = 2.8f;
  Ring(this, kHolderRingTilted, {m.x, m.y - kFlameDown, m.z - kFlameBack}, {kQuarterTurn, 0.0f, 0.0f});
  // Shock sparks on ten headings, t summed in single precision.
  for (float t = 0.0f; t < 2.0f; t += 0.2f) {
    const float vx = SinF(t * kPi), vz = CosF(t * kPi);
    new CEnemyEffectCommon(this, kEffectSmokePuffFading, 0.0f, 0.0f, 0.0f, vx, 0.0f, vz, 0, 0.0f);
    new CEnemyEffectCommon(this, kEffectSmokePuffFading, 0.0f, 0.0f, 0.0f, 2.0f * vx, 0.0f, 2.0f * vz, 0, 0.0f);
  }
  for (int32_t k = 0; k < kRingSteps; ++k) {
    const float heading = static_cast<float>(k) / 16.0f;
    for (float r : kRingSpeeds) {
      plat::Vector3 v{};
      zet::RotateVector({0.0f, heading * kPi, 0.0f}, &v, {0.0f, 0.0f, r});
      new CEnemyExplode(kExplosionMedium, m.x, m.y, m.z, v.x, v.y, v.z);
    }
    PlaySoundEffect(kSeExplode5, 0);
  }
}

// Two explosions about the body, `spread` tenths across and along, drifting
// back off the field.
void GSBoss03::ScatterExplosions(int32_t explosionKind, int32_t spread) {
  constexpr float kDrift = -0.4f;
  const zet::ModelDrawBlock& m = modelBlock;
  for (int i = 0; i < 2; ++i) {
    const float ox = GameJitter(spread);
    const float oy = GameJitter(10);
    const float oz = GameJitter(spread);
    const float dv = GameJitter(100, 800.0f);
    new CEnemyExplode(explosionKind, m.x + ox, m.y + oy + kBlastRise, m.z + oz, 0.0f, 0.0f, velocityZ + dv + kDrift);
  }
}

// On the platform the stage publishes, then the tremble, then into the
// stage's frame.
void GSBoss03::PlaceBody() {
  zet::ModelDrawBlock& m = modelBlock;
  PlatformPose pose{};
  if (const CStageController* s = stage.Live()) pose = s->Platform();
  m.x = pose.x + workFloat[kOffsetX] + kRideX;
  m.y = pose.height + workFloat[kOffsetY] + kRideY;
  m.z = workFloat[kOffsetZ];
  // C's remainder: the phase runs 0, -64, -128, -192, 0.
  int32_t& phase = workInt[kTremble];
  phase = (phase - kTrembleStep) % kTrembleTurn;
  const float angle = static_cast<float>(phase) / kTrembleHalf * kPi;
  m.roll = kTrembleAngle * SinF(angle);
  m.pitch = kTrembleAngle * CosF(angle);
  ApplyParentTransform();
}
