// The head of area 5's boss: the first phase's target and the conductor of
// both attack timelines. In the first phase it sends out rotating rings of
// bits on a 2340-frame cycle and, from the third cycle on, dense ring
// bursts; in the second it releases free bits, charges and fires volleys of
// aimed lasers, on the group's 1600-frame turn.
#include "engine/math/EngineMath.h"
#include "game/areas/area5/boss/GSBoss05.h"
#include "game/areas/area5/boss/GSBoss05parts.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss05;
using P = GSBoss05parts;

constexpr float kHeadTurn = 0.001f;  // radians a frame
constexpr int32_t kShields = 4;
constexpr int32_t kCameraFight = 504;
constexpr int32_t kCaptionFrame = 120;
constexpr float kLampScale = 0.03f;
constexpr int32_t kLossSlots = 10;  // work ints 21 to 30

// The first phase's pattern pivots by cycle frame.
struct Mark {
  int32_t frame, pivot;
};
constexpr Mark kFirstPhaseMarks[] = {{0, P::kBulletRing},     {360, P::kLaserRing},     {720, P::kLaserRingBack},
                                     {1080, P::kBeamRing},    {1380, P::kBeamRingBack}, {1680, P::kBeamRing},
                                     {1980, P::kBeamRingBack}};
// Ring bursts: every 64 frames up to 720 and from 1380, from the third cycle.
constexpr int32_t kBurstFromCycle = 3;
constexpr int32_t kBurstEvery = 64;
constexpr int32_t kBurstUntil = 720;
constexpr int32_t kBurstFrom = 1380;
constexpr int32_t kBurstBullet = 6;
constexpr int32_t kBurstSpeeds = 5;

// The second phase's marks by turn frame.
constexpr Mark kSecondPhaseMarks[] = {{1, P::kFan},          {420, P::kLowerLeft}, {480, P::kUpperRight},
                                      {540, P::kLowerRight}, {600, P::kUpperLeft}, {660, P::kLowerRight},
                                      {720, P::kUpperLeft},  {780, P::kLowerLeft}, {840, P::kUpperRight}};
constexpr int32_t kChargeStart = 1260;
constexpr int32_t kChargeUntil = 1299;
constexpr int32_t kChargeGlowUntil = 31;
constexpr int32_t kVolleyFrom = 1301;
constexpr int32_t kVolleyUntil = 1499;
constexpr int32_t kVolleyEvery = 4;
constexpr float kVolleyBaseSpeed = 0.2f;
constexpr float kVolleySpeedUp = 0.01f;
constexpr int32_t kVolleySegments = 6;
// The lasers beside the aimed one, by difficulty.
constexpr float kEasyVolley[] = {1.0f};
constexpr float kNormalVolley[] = {0.5f, 1.0f, 1.5f};
constexpr float kHardVolley[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f};
struct Volley {
  const float* extra;
  int32_t count;
};
constexpr Volley kVolleys[3] = {{kEasyVolley, 1}, {kNormalVolley, 3}, {kHardVolley, 7}};

void Effect(CEnemyGlobal* parent, int32_t kind, plat::Vector3 at, plat::Vector3 velocity, int32_t i, float f) {
  new CEnemyEffectCommon(parent, kind, at.x, at.y, at.z, velocity.x, velocity.y, velocity.z, i, f);
}

}  // namespace

void GSBoss05::MoveHead() {
  if (LostParent()) return;
  modelBlock.yaw += kHeadTurn;
  Place();
  const GSBoss05* body = Parent();
  const int32_t bodyState = body != nullptr ? body->workInt[kState] : -1;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case kHeadSetUp: {
      for (int32_t i = 0; i < kShields; ++i) {
        if (GSBoss05* shield = new GSBoss05(this, kShield)) shield->SetYaw(static_cast<float>(i) * 0.5f * kPi);
      }
      const plat::Vector3 eye = CurrentCameraView().eye;
      new CEnemyCamera(kCameraScript, this, kCameraFight, eye.x, eye.y, eye.z);
      new BackGroundBbObject001(this, kBgPulseLamp, 0.0f, 0.0f, 0.0f, 0, kLampScale);
      state = kHeadWaits;
      break;
    }
    case kHeadWaits:
      if (++frame == kCaptionFrame) new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, 0, 0);
      if (bodyState == kFirstPhase) {
        StartFirstPhase();
        state = kHeadFirstPhase;
      }
      break;
    case kHeadFirstPhase:
      FirstPhase();
      break;
    case 3:
    case 4:
    case 5:
      ++frame;
      if (bodyState != state) {
        ++state;
        frame = 0;
      }
      break;
    case kHeadSecondPhase:
      SecondPhase();
      break;
    default:
      break;
  }
}

// The head (and in the same frame its shields) becomes the target.
void GSBoss05::StartFirstPhase() {
  workInt[kFrame] = 0;
  for (int32_t i = 0; i < kLossSlots; ++i) workInt[kBitLosses + i] = 0;
  ShowLifeGauge(this, 0);
  new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  destructionClass = kDestroyLivesOn;
  hitFlags.playerHarm = kHarmBody;
}

void GSBoss05::FirstPhase() {
  int32_t& frame = workInt[kFrame];
  const int32_t f = frame;
  for (const Mark& mark : kFirstPhaseMarks) {
    if (mark.frame != f) continue;
    if (mark.pivot == P::kBulletRing) ++workInt[kCycles];
    new GSBoss05parts(mark.pivot, this);
  }
  if (workInt[kCycles] >= kBurstFromCycle && f % kBurstEvery == 0 && (f <= kBurstUntil || f >= kBurstFrom)) RingBurst();
  frame = (f + 1) % kCycleFrames;
  if (life <= 0 || workInt[kCycles] >= kTimeLimitCycles) EndFirstPhase();
}

// Sixteen directions an eighth of a half-turn apart, five speeds each, the
// odd directions a little faster.
void GSBoss05::RingBurst() {
  const plat::Vector3 at = GetPosition();
  Effect(this, kEffectHitFlash, at, {}, 0, 0.0f);
  PlaySoundAt(kSeEnemyBulletLarge, at);
  const GSBoss05* body = Parent();
  const float theta = body != nullptr ? body->modelBlock.yaw / kPi : 0.0f;
  for (int32_t i = 0; i < 16; i += 2) {
    for (int32_t j = 0; j < kBurstSpeeds; ++j) {
      const float fi = static_cast<float>(i);
      const float fj = static_cast<float>(j);
      FireBullet(kBurstBullet, at, theta + 0.125f * fi + 0.125f, 0.15f + 0.01f * fj);
      FireBullet(kBurstBullet, at, theta + 0.125f * fi, 0.175f + 0.01f * fj);
    }
  }
}

// Whether by its life or its time limit: the head is spent, the machine
// moves on to fold its legs, and the field is cleared.
void GSBoss05::EndFirstPhase() {
  workInt[kState] = kHeadFolding;
  life = 0;
  workInt[kFrame] = 0;
  workInt[kCycles] = 0;
  if (GSBoss05* group = Group()) group->workInt[kState] = kFirstPhaseOver;
  const plat::Vector3 at = GetPosition();
  if (const auto clear = GetPlayHooks().clearWholeField) clear(at);
  Explode(kExplosionBigRings, at, {0.0f, 0.0f, 0.0f});
}

void GSBoss05::SecondPhase() {
  const GSBoss05* body = Parent();
  int32_t& frame = workInt[kFrame];
  frame = body != nullptr ? body->workInt[kFrame] : 0;
  if (body == nullptr || body->workInt[kState] != kSecondPhase) {
    workInt[kState] = kHeadDone;
    frame = 0;
    return;
  }
  const int32_t f = frame;
  for (const Mark& mark : kSecondPhaseMarks) {
    if (mark.frame == f) new GSBoss05parts(mark.pivot, this);
  }
  const plat::Vector3 at = GetPosition();
  const plat::Vector3 level{at.x, 0.0f, at.z};
  int32_t& charge = workInt[kCharge];
  float& speed = workFloat[kLaserSpeed];
  if (f == kChargeStart) {
    speed = 0.0f;
    charge = 0;
    PlaySoundAt(kSeCannon1, at);
  }
  if (f > kChargeStart && f <= kChargeUntil) {
    Effect(this, charge < kChargeGlowUntil ? kEffectChargeGlow : kEffectChargeGlowPlain, level, {0.5f, 0.0f, 0.0f},
           charge, 2.0f);
    ++charge;
    return;
  }
  if (f < kVolleyFrom || f > kVolleyUntil || f % kVolleyEvery != 0) return;
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  const float a = zet::GetDirectionAngle(at, player);
  PlaySoundAt(kSeEnemyLaser1, at);
  Effect(this, kEffectPop, level, {}, 2, 0.0f);
  const float laserSpeed = speed + kVolleyBaseSpeed;
  new CENormalLaser001(2, kLaserStraight, at.x, at.z, a, laserSpeed, kVolleySegments);
  const Volley& v = kVolleys[CurrentDifficulty()];
  for (int32_t i = 0; i < v.count; ++i)
    new CENormalLaser001(2, kLaserStraight, at.x, at.z, a + v.extra[i], laserSpeed, kVolleySegments);
  speed += kVolleySpeedUp;
}
