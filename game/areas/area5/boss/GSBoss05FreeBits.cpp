// The second phase's patterns of area 5's boss: pivots that release free
// bits and wait. A fan of bits drifts away from the head spraying bullet
// rings; single bits shoot out into a quarter of the field, stop and sweep
// a turning cross of four beams. Free bits hang on nothing and cannot be
// shot; they end with the second phase.
#include "engine/math/EngineMath.h"
#include "game/areas/area5/boss/GSBoss05.h"
#include "game/areas/area5/boss/GSBoss05parts.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss05parts;

constexpr int32_t kFanBits[3] = {4, 6, 8};
// Quarter bits: heading and the way their cross turns, by pivot kind 51 to 54.
struct Quarter {
  float heading;
  int32_t turning;
};
constexpr Quarter kQuarters[4] = {{0.25f, 0}, {1.25f, 3}, {1.75f, 2}, {0.75f, 1}};

constexpr int32_t kFreeBitFrames = 420;
constexpr float kRadiusStep = 0.1f;

// Fan bits.
constexpr float kFanDrift = 0.08f;
constexpr int32_t kFanLaserFrame = 60;
constexpr int32_t kFanRingFrames[2] = {0, 128};
constexpr int32_t kFanHalfRingFrames[2] = {64, 192};
constexpr int32_t kFanRingSteps[3] = {8, 12, 16};
constexpr int32_t kFanHalfRingSteps[3] = {8, 16, 32};
constexpr float kFanBulletSpeed = 0.08f;
constexpr int32_t kFanBullet = 2;

// Quarter bits: out at 0.25 for 31 frames, then the cross.
constexpr float kQuarterSpeed = 0.25f;
constexpr int32_t kQuarterFlight = 60;  // f steps by 2
constexpr int32_t kQuarterStep = 2;
constexpr int32_t kBeamFrom = 60, kBeamUntil = 298;
constexpr int32_t kBeamWidenAfter = 120, kBeamNarrowAfter = 240;
constexpr float kBeamWiden = 0.03f, kBeamNarrow = 0.06f;
constexpr float kCrossTurn = 0.0015f;
constexpr int32_t kChargeGlowUntil = 31;
constexpr int32_t kStarBullet = 16;  // can be shot down
constexpr float kStarSpeed = 0.17f;
constexpr int32_t kHardStarBullet = 6;
constexpr float kHardStarSpeed = 0.1075f;

constexpr int32_t kEasy = 0, kHard = 2;

plat::Vector3 Along(float heading) { return {SinF(heading * kPi), 0.0f, CosF(heading * kPi)}; }

// A ring of bullets at heading + t for t from `first` in steps of 2 / s up
// to 2; t is summed in single precision, so a ring from 0 ends on its first
// direction again (s + 1 bullets).
void Ring(plat::Vector3 at, float heading, float first, int32_t s) {
  const float step = 2.0f / static_cast<float>(s);
  for (float t = first; t <= 2.0f; t += step) FireBullet(kFanBullet, at, heading + t, kFanBulletSpeed);
  PlaySoundAt(kSeEnemyBulletLarge, at);
}

}  // namespace

void GSBoss05parts::MoveFreePivot() {
  GSBoss05* head = Head();
  if (head == nullptr) {
    KillObject(this);
    return;
  }
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  if (state == 0) {
    const GSBoss05* group = head->Group();
    m.scale = 1.0f / (group != nullptr ? group->modelBlock.scale : GSBoss05::kGroupScale);
    MakeFreeBits();
    state = 1;
  } else if (++workInt[kFrame] > kFreePivotLife) {
    KillObject(this);
  }
  // Only keeps the pivot square to the world.
  m.yaw = workFloat[kRingAngle] * kPi - head->modelBlock.yaw;
  m.x = m.y = m.z = 0.0f;
  ApplyParentTransform();
}

void GSBoss05parts::MakeFreeBits() {
  if (kind != kFan) {
    const Quarter& q = kQuarters[kind - kLowerLeft];
    auto* bit = new GSBoss05parts(kind + (kFreeBit - kFan), this, q.heading);
    bit->workInt[kTurning] = q.turning;
    return;
  }
  // The first bit goes straight up the field, the rest spread over a
  // full turn from the ship's direction (the origin's without a ship).
  const int32_t n = kFanBits[CurrentDifficulty()];
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  const float a = zet::GetDirectionAngle(GetPosition(), player);
  new GSBoss05parts(kFreeBit, this, 0.0f);
  for (int32_t j = 1; j < n; ++j)
    new GSBoss05parts(kFreeBit, this, a + 2.0f * static_cast<float>(j) / static_cast<float>(n));
}

void GSBoss05parts::MoveFreeBit() {
  const GSBoss05parts* from = pivot.Live();
  const auto* head = from != nullptr ? dynamic_cast<const GSBoss05*>(GetParent(from)) : nullptr;
  if (head == nullptr || head->workInt[GSBoss05::kState] >= GSBoss05::kHeadDone) {
    KillObject(this);
    return;
  }
  const float s = from->modelBlock.scale;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kFrame];
  switch (state) {
    case 0:
      m.x = from->modelBlock.x;
      m.z = from->modelBlock.z;
      m.y = 0.0f;
      state = 1;
      break;
    case 1:
      state = 2;
      break;
    case 2:
      if (f > kFreeBitFrames) {
        f = 0;
        state = 3;
      }
      break;
    case 3:
      workFloat[kRadius] -= kRadiusStep / s;
      if (workFloat[kRadius] <= 0.0f) {
        KillObject(this);
        return;
      }
      break;
    default:
      break;
  }
  const float heading = workFloat[kRingAngle];
  m.yaw = (kind == kFreeBit ? heading : heading + 1.0f) * kPi;
  if (state != 2) return;
  const float a = m.yaw / kPi;
  if (kind == kFreeBit) {
    FanBitAttack(GetPosition(), a);
  } else {
    QuarterBitAttack(GetPosition(), a);
  }
}

void GSBoss05parts::FanBitAttack(plat::Vector3 at, float heading) {
  int32_t& f = workInt[kFrame];
  const plat::Vector3 dir = Along(heading);
  const int32_t difficulty = CurrentDifficulty();
  if (f == 0) {
    velocityX = kFanDrift * dir.x;
    velocityZ = kFanDrift * dir.z;
  }
  if (f == kFanLaserFrame && difficulty != kEasy) {
    new CEnemyEffectCommon(this, kEffectPop, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 2, 0.0f);
    // Back toward the machine.
    new CEHomingLaser001(2, kHomingChase, at.x, 0.0f, at.z, heading + 1.0f, 0.25f, 3, 0.02f);
    PlaySoundAt(kSeEnemyLaser2, at);
  }
  for (int32_t frame : kFanRingFrames) {
    if (f == frame) Ring(at, heading, 0.0f, kFanRingSteps[difficulty]);
  }
  for (int32_t frame : kFanHalfRingFrames) {
    if (f == frame) {
      const int32_t steps = kFanHalfRingSteps[difficulty];
      Ring(at, heading, 1.0f / static_cast<float>(steps), steps);
    }
  }
  ++f;
}

void GSBoss05parts::QuarterBitAttack(plat::Vector3 at, float heading) {
  int32_t& f = workInt[kFrame];
  const plat::Vector3 dir = Along(heading);
  const int32_t difficulty = CurrentDifficulty();
  const float speed = f <= kQuarterFlight ? kQuarterSpeed : 0.0f;
  velocityX = speed * dir.x;
  velocityZ = speed * dir.z;
  int32_t& charge = workInt[kCharge];
  float& width = workFloat[kBeamWidth];
  float& cross = workFloat[kCrossAngle];
  if (f == 0) PlaySoundAt(kSeCannon1, at);
  if (f == 0 || f == kBeamFrom) {
    charge = 0;
    width = 0.5f;
    cross = 0.0f;
    if (difficulty != kEasy) {
      new CEnemyEffectCommon(this, kEffectHitFlashSmall, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      // Fixed stars, not turned with the bit.
      for (int32_t i = 0; i < 8; ++i) FireBullet(kStarBullet, at, 0.25f * static_cast<float>(i), kStarSpeed);
      if (difficulty == kHard) {
        for (int32_t i = 0; i < 8; ++i)
          FireBullet(kHardStarBullet, at, 0.125f + 0.25f * static_cast<float>(i), kHardStarSpeed);
      }
    }
  }
  if (f < kBeamFrom) {
    new CEnemyEffectCommon(this, charge < kChargeGlowUntil ? kEffectChargeGlow : kEffectChargeGlowPlain,
                           at.x + 0.5f * dir.x, at.y, at.z + 0.5f * dir.z, 0.75f, 0.0f, 0.0f, charge, 0.0f);
    ++charge;
  } else if (f <= kBeamUntil) {
    if (f == kBeamFrom) {
      PlaySoundEffect(kSeCannon2, 0);
    } else if (f % 4 == 0) {
      PlaySoundEffect(kSeCannon3, 0);
    }
    for (int32_t i = 0; i < 4; ++i)
      new CEneyBeam(this, nullptr, kBeamHead, at.x + dir.x, at.y, at.z + dir.z, 0.5f * static_cast<float>(i) + cross, 0,
                    charge, 1.0f, width);
    ++charge;
    if (f > kBeamWidenAfter) width = Min(width + kBeamWiden, 1.0f);
    if (f > kBeamNarrowAfter) width = Max(width - kBeamNarrow, 0.0f);
    cross += workInt[kTurning] % 2 == 0 ? kCrossTurn : -kCrossTurn;
  }
  f += kQuarterStep;
}
