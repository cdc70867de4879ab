// The body of area 2's boss: its first form (entrance, rise, the shield
// stage, the arming, the first attack, the roll-over), its second form and
// its destruction.
#include "engine/math/EngineMath.h"
#include "game/areas/area2/Area2Models.h"
#include "game/areas/area2/boss/GSBoss02.h"
#include "game/areas/area2/enemies/GEnemyA02P01.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss02;

// The fight's camera scripts, each following the body.
constexpr int32_t kCameraEntrance = 203;
constexpr int32_t kCameraArming = 204;
constexpr int32_t kCameraRollOver = 207;
constexpr int32_t kCameraDestruction = 208;

constexpr int32_t kDebrisPieces = 48;
constexpr int32_t kHard = 2;

// The entrance: under the field, the engines lit at frame 120.
constexpr int32_t kIgnitionFrame = 120;
constexpr float kDepth = -30.0f;
constexpr plat::Vector3 kEntranceEyeOffset{-2.0f, 1.0f, -8.0f};
constexpr plat::Vector3 kFlameOffsets[4] = {
    {-0.5f, -0.4f, -0.36f}, {-0.5f, -0.4f, 0.28f}, {0.5f, -0.4f, -0.36f}, {0.5f, -0.4f, 0.28f}};
constexpr float kFlameSize = 0.6f;
constexpr float kGlowScale = 0.75f;

// The shield stage: turns a thousandth of a half-turn a frame toward the
// ship, within 0.1 of straight down; a shield wreck knocks it aside.
constexpr float kTurnStep = 0.001f;
constexpr float kHeadingMin = 0.9f, kHeadingMax = 1.1f;
constexpr float kSideSpeed = 0.02f;
constexpr int32_t kDrawBackFrame = 400;
constexpr int32_t kDodgeFrames = 60;
constexpr float kDodgeKick = 1.5f;
constexpr int32_t kBothWrecked = 2;

// The arming.
constexpr int32_t kFirstPairFrame = 20;
constexpr int32_t kSecondPairFrame = 60;
constexpr int32_t kArmingFrames = 300;
constexpr float kShipPullLimit = 2.0f;
constexpr float kShipPull = 0.025f;

// The first attack. Homing lasers from the two ports beside the bow, three
// volleys; both escort ships down: tighter and faster.
constexpr float kPortX = 1.3f, kPortZ = -0.9f;
struct Volley {
  int32_t frames[3];
  float left, right, speed;                 // both escort ships wrecked
  float leftAlone, rightAlone, speedAlone;  // otherwise
};
constexpr Volley kVolleys[3] = {
    {{500, 590, 680}, 1.15f, 0.85f, 0.2f, 1.35f, 0.65f, 0.175f},
    {{530, 620, -1}, 1.0f, 1.0f, 0.2f, 1.2f, 0.8f, 0.175f},
    {{560, 650, -1}, 1.2f, 0.8f, 0.3f, 1.4f, 0.6f, 0.25f},
};
constexpr int32_t kLaserSegments = 12;
constexpr float kLaserTurn = 0.01f;
constexpr int32_t kHoldReleaseFrame = 54;
constexpr int32_t kSwingFrame = 55;
constexpr int32_t kChargeFrame = 460;
// Aimed fans of five shootable bullets (easy, normal, hard: every n frames).
constexpr int32_t kAimedFanEvery[3] = {32, 16, 8};
constexpr float kAimedFanSpread[5] = {-0.25f, -0.125f, 0.0f, 0.125f, 0.25f};
// Wide fans: the spacing of their headings (easy, normal, hard).
constexpr float kWideFanSpacing[3] = {0.16f, 0.08f, 0.04f};
constexpr float kWideFanReach = 0.4f;

// The second form circles the origin 8 out; its muzzles sit 1 either side,
// 0.8 ahead (the homing lasers leave 1.2 ahead).
constexpr float kCircleRadius = 8.0f;
constexpr float kYawDrift = 0.00001f;
constexpr float kYawSpeedLimit = 0.005f;
constexpr int32_t kSecondFormLife = 15000;
constexpr int32_t kSecondFormPoints = 40000;
// The bits: a laser pair every P frames of the first 448 (easy, normal,
// hard); on hard also missile bits.
constexpr int32_t kBitEvery[3] = {200, 160, 120};
constexpr int32_t kBeamChargeFrames = 60;
constexpr int32_t kBeamEnd = 600;
constexpr float kRingSpeeds[4] = {0.06f, 0.08f, 0.10f, 0.12f};
constexpr float kRingOffsets[6] = {0.0f, 0.07f, 0.14f, 0.21f, 0.28f, 0.35f};

// The destruction.
constexpr int32_t kBurnFrames = 180;
constexpr int32_t kBlastFrames = 180;
constexpr float kBlastFlash = 3.0f;

float Wrap(float angle) {
  if (angle >= kFullTurn) angle -= kFullTurn;
  if (angle < 0.0f) angle += kFullTurn;
  return angle;
}

void Effect(int32_t kind, plat::Vector3 at, int32_t parameter = 0) {
  new CEnemyEffectCommon(nullptr, kind, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, parameter, 0.0f);
}

void ClearField(plat::Vector3 at) {
  if (const auto clear = GetPlayHooks().clearWholeField) clear(at);
}

plat::Vector3 CameraEye() { return CurrentCameraView().eye; }

// The ship's place, to be nudged: null when there is no ship.
CEnemyRender3D* Ship() { return GetShipFace() != nullptr ? dynamic_cast<CEnemyRender3D*>(gPlayer) : nullptr; }

}  // namespace

void GSBoss02::MoveBody() {
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  const float aim = zet::GetDirectionAngle(GetPosition(), player);
  switch (workInt[kPhase]) {
    case kEntrance:
      Entrance();
      break;
    case kRise:
      Rise();
      break;
    case kShieldStage:
      ShieldStage(aim, player);
      break;
    case kArming:
      Arming(player);
      break;
    case kFirstAttack:
      FirstAttack(aim, player);
      break;
    case kRollOver:
      RollOver();
      break;
    case kSubmerged:
      if (++workInt[kFrame] >= 180) {
        workInt[kPhase] = kResurfacing;
        workInt[kFrame] = 0;
      }
      break;
    case kResurfacing:
      // Rises for 59 frames, then eases in; becomes the second form on the plane.
      if (++workInt[kFrame] < 60) {
        velocityY += 0.01f;
      } else {
        velocityY = -modelBlock.y / 32.0f;
      }
      if (modelBlock.y >= -0.001f) {
        workInt[kPhase] = kSecondFormStart;
        modelBlock.y = 0.0f;
        workInt[kFrame] = 0;
        velocityY = 0.0f;
        kind = kSecondForm;
      }
      break;
    default:
      break;
  }
}

void GSBoss02::MakeEngineFlames() {
  for (const plat::Vector3& at : kFlameOffsets)
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kFlameSize, 0, 0.0f, 0.0f,
                                 0.0f);
}

// Far under the field: the parts, the entrance camera, the caption, the
// light and the debris; at frame 120 the body stands on its tail and lights
// its engines.
void GSBoss02::Entrance() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  if (frame == 0) {
    for (int32_t part : {kHatchLeft, kHatchRight, kSidePartLeft, kSidePartRight}) new GSBoss02(this, part);
    m.yaw = kPi;
    m.y = kDepth;
    new CEnemyCamera(kCameraScript, this, kCameraEntrance, m.x + kEntranceEyeOffset.x, m.y + kEntranceEyeOffset.y,
                     m.z + kEntranceEyeOffset.z);
    new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, 0, 0);
    new CEnemyLight(kLightDark, this);
    for (int32_t i = 0; i < kDebrisPieces; ++i) new GEnemyA02P01(GEnemyA02P01::kDebris, nullptr, 0.0f, 0.0f, 0.0f, 0);
  }
  if (frame == kIgnitionFrame) {
    m.pitch = -kQuarterTurn;
    m.y = kDepth;
    m.yaw = 3.0f * kPi;
    new CEnemyEffectCommonParent(this, kHolderRingTilted, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, kGlowScale, 0, m.pitch,
                                 m.yaw, m.roll);
    Sound(kSeBurner);
    glowLevel = 3;
    MakeEngineFlames();
    workInt[kPhase] = kRise;
  }
  ++frame;
}

// Climbs to the plane, unwinding a turn and a half and levelling out.
void GSBoss02::Rise() {
  zet::ModelDrawBlock& m = modelBlock;
  glowLevel = 2;
  velocityY = Min(-m.y / 32.0f, 0.25f);
  yawVelocity = Max(-(m.yaw + kPi) / 16.0f, -0.1f);
  if (m.y > -5.0f) {
    if (m.y > -2.5f) {
      pitchVelocity = -m.pitch / 16.0f;
    } else {
      pitchVelocity += 0.002f;
    }
  }
  if (m.y >= -0.01f && m.yaw <= 0.01f) {
    workInt[kPhase] = kShieldStage;
    m.y = 0.0f;
    workInt[kFrame] = 0;
    m.yaw = kPi;
    velocityY = yawVelocity = pitchVelocity = 0.0f;
    gCameraScriptRunning = 0;
    workFloat[kHeading] = 1.0f;
    SetPlayerSequenceHold(0);
    glowLevel = 1;
  }
}

// Turns slowly after the ship and follows it across, holding high in the
// field; its shields and hatches fire on the body's frame. Each shield
// wreck knocks it aside in a roll; when the second roll has ended it
// starts arming.
void GSBoss02::ShieldStage(float aim, plat::Vector3 player) {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  float& heading = workFloat[kHeading];
  float a = aim;
  if (a < heading - 1.0f) a += 2.0f;
  if (a > heading + 1.0f) a -= 2.0f;
  heading += Clamp((a - heading) / 2.0f, -kTurnStep, kTurnStep);
  heading = Clamp(heading, kHeadingMin, kHeadingMax);
  m.yaw = heading * kPi;
  velocityX = Clamp((player.x - m.x) / 64.0f, -kSideSpeed, kSideSpeed);
  velocityZ = ((frame < kDrawBackFrame ? 4.0f : 7.5f) - m.z) / 64.0f;
  if (frame == kShieldCycle - 1) ++workInt[kCycle];
  frame = (frame + 1) % kShieldCycle;

  int32_t& dodge = workInt[kDodge];
  if (dodge == 0) return;
  if (dodge == kDodgeFrames) {
    m.roll += kFullTurn;
    velocityX = -kDodgeKick;
    velocityY = 0.0f;
  } else if (dodge == -kDodgeFrames) {
    m.roll -= kFullTurn;
    velocityX = kDodgeKick;
    velocityY = 0.0f;
  }
  dodge += dodge > 0 ? -1 : 1;
  rollVelocity = -m.roll / 10.0f;
  velocityX /= 1.6f;
  if (dodge != 0) return;
  rollVelocity = velocityX = velocityZ = 0.0f;
  m.roll = 0.0f;
  if (workInt[kWrecks] != kBothWrecked) return;
  workInt[kPhase] = kArming;
  frame = 0;
  workInt[kWrecks] = 0;
  workInt[kCycle] = 0;
  const plat::Vector3 eye = CameraEye();
  new CEnemyCamera(kCameraScript, this, kCameraArming, eye.x, eye.y, eye.z);
  SetPlayerSequenceHold(1);
  ClearField(GetPosition());
  gCameraScriptRunning = 1;
}

// Draws back to the middle, pulls the ship in under it, throws out its
// anchors and brings in its escort ships; then it can be hit.
void GSBoss02::Arming(plat::Vector3 player) {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  velocityX = -m.x / 16.0f;
  velocityZ = (4.0f - m.z) / 16.0f;
  yawVelocity = (kPi - m.yaw) / 16.0f;
  if (CEnemyRender3D* ship = Ship()) {
    if (player.x < -kShipPullLimit) ship->modelBlock.x += kShipPull;
    if (player.x > kShipPullLimit) ship->modelBlock.x -= kShipPull;
  }
  if (frame == kFirstPairFrame) {
    new GSBoss02(this, kClawLeft);
    new GSBoss02(this, kShipHolderLeft);
  }
  if (frame == kSecondPairFrame) {
    new GSBoss02(this, kClawRight);
    new GSBoss02(this, kShipHolderRight);
  }
  if (frame != kArmingFrames) {
    ++frame;
    return;
  }
  workInt[kPhase] = kFirstAttack;
  frame = 0;
  yawVelocity = 0.0f;
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  ShowLifeGauge(this);
  new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
}

// Cycles of 1024 frames: it holds back while its escort ships fight, swings
// across the field, closes in to fire homing lasers and aimed fans while its
// ports charge, then fires widening fans. Ends at life 0 or after five
// cycles, and rolls over.
void GSBoss02::FirstAttack(float aim, plat::Vector3 player) {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  const int32_t f = frame;
  const bool shipsDown = workInt[kWrecks] == kBothWrecked;
  if (f == 0) workFloat[kFanSpeed] = 0.0f;
  if (f == kHoldReleaseFrame && workInt[kCycle] == 0) {
    SetPlayerSequenceHold(0);
    gCameraScriptRunning = 0;
  }
  if (f == kSwingFrame) velocityX = player.x >= 0.0f ? 0.2f : -0.2f;
  if (f == kChargeFrame) {
    workInt[kCharge] = 0;
    PlaySoundEffect(kSeCannon1, 0);
  }
  for (const Volley& v : kVolleys) {
    if (f != v.frames[0] && f != v.frames[1] && f != v.frames[2]) continue;
    const float speed = shipsDown ? v.speed : v.speedAlone;
    new CEHomingLaser001(0, kHomingReflect, m.x - kPortX, 0.0f, m.z + kPortZ, shipsDown ? v.left : v.leftAlone, speed,
                         kLaserSegments, kLaserTurn);
    new CEHomingLaser001(0, kHomingReflect, m.x + kPortX, 0.0f, m.z + kPortZ, shipsDown ? v.right : v.rightAlone, speed,
                         kLaserSegments, kLaserTurn);
    PlaySoundEffect(kSeEnemyLaser2, 0);
  }
  if (f == kAttackCycle - 1) ++workInt[kCycle];

  if (f < 380) velocityZ = ((shipsDown ? 8.0f : 16.0f) - m.z) / 16.0f;
  if (f > kSwingFrame && f < 320) velocityX += m.x >= 0.0f ? -0.005f : 0.005f;
  if (f > 320 && f < 380) velocityX = (player.x - m.x) / 32.0f;
  if (f == 380) velocityX = velocityZ = 0.0f;
  if (f > 380 && f <= 480) velocityZ = (4.0f - m.z) / 16.0f;
  if (f > 500 && f <= 700) velocityZ = 0.002f;

  FirstAttackVolleys(aim);
  frame = (f + 1) % kAttackCycle;

  if (life > 0 && workInt[kCycle] != kTimeOutCycles) return;
  hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  ClearField(GetPosition());
  workInt[kPhase] = kRollOver;
  velocityX = velocityZ = 0.0f;
  frame = 0;
  workInt[kWrecks] = 0;
  workInt[kCycle] = 0;
}

// The first attack's fans and the charge of its laser ports.
void GSBoss02::FirstAttackVolleys(float aim) {
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t f = workInt[kFrame];
  const int32_t difficulty = CurrentDifficulty();
  const plat::Vector3 at = GetPosition();
  if (f > 460 && f <= 640 && f % 128 < 80 && f % kAimedFanEvery[difficulty] == 0) {
    Effect(kEffectHitFlash, at, 1);
    int32_t& step = workInt[kFanStep];
    for (float spread : kAimedFanSpread) FireBullet(11, at, aim + spread, 0.12f + 0.01f * static_cast<float>(step));
    step = (step + 1) % 5;
  }
  if (f > 460 && f <= 700) {
    const int32_t charge = ++workInt[kCharge];
    Effect(kEffectSmallChargeGlow, {m.x - kPortX, m.y, m.z + kPortZ}, charge);
    Effect(kEffectSmallChargeGlow, {m.x + kPortX, m.y, m.z + kPortZ}, charge);
  }
  if (f <= 700 || f > 960 || f % 20 != 0) return;
  const float spacing = kWideFanSpacing[difficulty];
  const plat::Vector3 muzzle{m.x, 0.0f, m.z + 0.5f};
  Effect(kEffectHitFlash, {m.x + 0.3f, m.y, m.z - 0.5f});
  if (f % 40 == 0) {
    PlaySoundEffect(kSeEnemyBulletSmall, 0);
    float& speed = workFloat[kFanSpeed];
    for (float o = 0.0f; o < kWideFanReach; o += spacing) {
      FireBullet(1, muzzle, aim + o, speed + 0.1f);
      FireBullet(1, muzzle, aim - o, speed + 0.1f);
    }
    speed += 0.025f;
  } else {
    PlaySoundEffect(kSeEnemyBulletLarge, 0);
    for (float o = 0.04f; o < kWideFanReach; o += spacing) {
      FireBullet(2, muzzle, aim + o, 0.125f);
      FireBullet(2, muzzle, aim - o, 0.125f);
    }
  }
}

// Relights its engines, waits, then rolls over onto its back and sinks
// under the field; the anchors of the second form and the zol arms come.
void GSBoss02::RollOver() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  if (frame == 0) {
    glowLevel = 3;
    MakeEngineFlames();
    life = 1;
  }
  if (frame == 1) glowLevel = 1;
  if (frame == 211) {
    const plat::Vector3 eye = CameraEye();
    new CEnemyCamera(kCameraScript, this, kCameraRollOver, eye.x, eye.y, eye.z);
    SetPlayerSequenceHold(1);
    ClearField(GetPosition());
    gCameraScriptRunning = 1;
  }
  if (frame > 210) {
    velocityZ = (8.0f - m.z) / 16.0f;
    velocityX = -m.x / 16.0f;
    if (m.roll < kPi) {
      rollVelocity += 0.002f;
      velocityY -= 0.002f;
    } else {
      rollVelocity = (kFullTurn - m.roll) / 16.0f;
      velocityY += 0.002f;
      if (velocityY >= 0.0f) {
        workInt[kPhase] = kSubmerged;
        velocityY = velocityX = rollVelocity = 0.0f;
        frame = 0;
        m.roll = 0.0f;
        for (int32_t part : {kSecondClawLeft, kSecondClawRight, kArmHolderLeft, kArmHolderRight})
          new GSBoss02(this, part);
        return;
      }
    }
  }
  ++frame;
}

// Circles the field 8 out from the middle, turning back and forth: homing
// lasers, bits, a long beam charged and fired from its two muzzles, and
// rings of bullets. Ends at life 0 or after five cycles; then its bits go.
void GSBoss02::MoveSecondForm() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& phase = workInt[kPhase];
  if (phase == kSecondFormStart) {
    phase = kSecondAttack;
    life = kSecondFormLife;
    points = kSecondFormPoints;
    hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
    hitFlags.playerHarm = kHarmAttack;
    workInt[kWrecks] = 0;
    ShowLifeGauge(this);
    new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    return;
  }
  if (phase != kSecondAttack) return;
  yawVelocity += workInt[kTurnState] <= 1 ? kYawDrift : -kYawDrift;
  yawVelocity = Clamp(yawVelocity, -kYawSpeedLimit, kYawSpeedLimit);
  m.yaw = Wrap(m.yaw);
  m.x = kCircleRadius * SinF(m.yaw + kPi);
  m.z = kCircleRadius * CosF(m.yaw + kPi);
  SecondFormAttacks();
  workInt[kFrame] = (workInt[kFrame] + 1) % kAttackCycle;
  if (life > 0 && workInt[kCycle] != kTimeOutCycles) return;
  life = 0;
  velocityX = velocityY = velocityZ = 0.0f;
  kind = kDestruction;
  workInt[kWrecks] = 1;
  workInt[kFrame] = 0;
  phase = kDestructionStart;
}

void GSBoss02::SecondFormAttacks() {
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t f = workInt[kFrame];
  const int32_t difficulty = CurrentDifficulty();
  const float s = SinF(m.yaw + kPi), c = CosF(m.yaw + kPi), d = m.yaw / kPi;
  const plat::Vector3 muzzles[2] = {{m.x - c - 0.8f * s, m.y, m.z + s - 0.8f * c},
                                    {m.x + c - 0.8f * s, m.y, m.z - s - 0.8f * c}};
  int32_t& charge = workInt[kCharge];
  float& intensity = workFloat[kIntensity];

  if (f == 0) {
    workInt[kTurnState] = (workInt[kTurnState] + 1) % 4;
    PlaySoundEffect(kSeCannon1, 0);
  }
  if (f == 0 || f == kBeamChargeFrames) {
    charge = 0;
    intensity = 0.5f;
  }
  if (f == 120 || f == 640) {
    new CEHomingLaser001(1, kHomingReflect, m.x - c - 1.2f * s, m.y, m.z + s - 1.2f * c, d + 0.35f, 0.15f,
                         kLaserSegments, kLaserTurn);
    new CEHomingLaser001(1, kHomingReflect, m.x + c - 1.2f * s, m.y, m.z - s - 1.2f * c, d - 0.35f, 0.15f,
                         kLaserSegments, kLaserTurn);
    PlaySoundEffect(kSeEnemyLaser2, 0);
  }
  if (f == kAttackCycle - 1) ++workInt[kCycle];

  const int32_t every = kBitEvery[difficulty];
  if (f > 0 && f < 448) {
    if (f % every == 0) new GEnemyA02P01(GEnemyA02P01::kLaserBit, this, -1.0f, 0.0f, 0.0f, 0);
    if (f % every == every / 2) new GEnemyA02P01(GEnemyA02P01::kLaserBit, this, 1.0f, 0.0f, 0.0f, 1);
  }
  if (difficulty == kHard && f > 600 && f < 900) {
    if (f % 120 == 0) new GEnemyA02P01(GEnemyA02P01::kMissileBit, this, -1.0f, 0.0f, 0.0f, 0);
    if (f % 120 == 60) new GEnemyA02P01(GEnemyA02P01::kMissileBit, this, 1.0f, 0.0f, 0.0f, 1);
  }

  if (f < kBeamChargeFrames) {
    const int32_t look = charge < 31 ? kEffectChargeGlow : kEffectChargeGlowPlain;
    for (const plat::Vector3& at : muzzles)
      new CEnemyEffectCommon(nullptr, look, at.x, at.y, at.z, 1.0f, 0.0f, 0.0f, charge, 0.0f);
    ++charge;
  }
  if (f >= kBeamChargeFrames && f < kBeamEnd) {
    if (f == kBeamChargeFrames) {
      for (const plat::Vector3& at : muzzles) {
        new CEnemyEffectCommonParent(this, kHolderRingTilted, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kGlowScale, 0, 0.0f,
                                     m.yaw, 0.0f);
        new CEnemyEffectCommonParent(this, kHolderRing, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, kGlowScale, 0, 0.0f, m.yaw,
                                     0.0f);
      }
      PlaySoundEffect(kSeCannon2, 0);
      charge = 0;
    } else if (f % 4 == 0) {
      PlaySoundEffect(kSeCannon3, 0);
    }
    ++charge;
    if (f > 120) intensity = Min(intensity + 0.03f, 1.0f);
    if (f > 540) intensity = Max(intensity - 0.06f, 0.0f);
    for (const plat::Vector3& at : muzzles)
      new CEneyBeam(this, nullptr, kBeamHead, at.x, at.y, at.z, d, 0, charge, 1.0f, intensity);
  }
  if (f > 660 && f % 64 == 0) {
    Effect(kEffectHitFlash, {m.x + 0.3f, m.y, m.z - 0.5f});
    PlaySoundEffect(kSeEnemyBulletLarge, 0);
    const plat::Vector3 from{m.x, 0.0f, m.z + 0.5f};
    for (float speed : kRingSpeeds) {
      for (float o : kRingOffsets) {
        FireBullet(2, from, d + o, speed);
        FireBullet(2, from, d - o, speed);
      }
    }
  }
}

// Sinks while it circles on, bursting, for 180 frames; then the giant blast,
// and after it the controller signals the stage.
void GSBoss02::MoveDestruction() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& phase = workInt[kPhase];
  int32_t& frame = workInt[kFrame];
  CEnemyGlobal* controller = creator.Live();
  switch (phase) {
    case kDestructionStart: {
      phase = kBurning;
      if (controller != nullptr) controller->workInt[kPhase] = 5;
      const plat::Vector3 eye = CameraEye();
      new CEnemyCamera(kCameraScript, this, kCameraDestruction, eye.x, eye.y, eye.z);
      SetPlayerSequenceHold(1);
      ClearField(GetPosition());
      gCameraScriptRunning = 1;
      break;
    }
    case kBurning: {
      velocityY -= 0.001f;
      m.x = kCircleRadius * SinF(m.yaw + kPi);
      m.z = kCircleRadius * CosF(m.yaw + kPi);
      if ((frame < 90 && frame % 8 == 0) || (frame >= 90 && frame % 4 == 0)) {
        for (int i = 0; i < 2; ++i) {
          const int32_t rx = GameRand(), ry = GameRand(), rz = GameRand();
          const auto jitter = [](int32_t r) { return static_cast<float>(r % 30 - 15) / 10.0f; };
          Explode(kExplosionMedium, {m.x + jitter(rx), m.y + jitter(ry), m.z + jitter(rz)}, {0.0f, 0.0f, 0.0f});
        }
        Sound(kSeExplode2);
      }
      if (++frame == kBurnFrames) {
        SetModel(this, kModelPlaceholder);
        frame = 0;
        phase = kBlast;
      }
      break;
    }
    case kBlast:
      if (frame == 0) {
        if (controller != nullptr) ++controller->workInt[kPhase];
        Explode(kExplosionGiant, GetPosition(), {0.0f, 0.0f, 0.0f});
        PlaySoundEffect(kSeExplode5, 0);
        ScreenEffects().zoomBlur = kBlastFlash;
        new CEnemyLight(kLightDip, this);
      }
      if (++frame == kBlastFrames) phase = kGone;
      break;
    case kGone:
      KillObject(this);
      break;
    default:
      break;
  }
}
