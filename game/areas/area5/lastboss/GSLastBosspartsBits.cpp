// The bits the final boss's body drops: seeker bits around the ship in the
// arm battle, and the five drone bits of each final-battle cycle, which
// take up stations around the ship, charge and fire lasers.
#include "engine/math/EngineMath.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kHard = 2;

// Seeker bits: spin in from large, a quarter of a half-turn a step.
constexpr float kSeekerSpinStep = 0.785398f;
constexpr float kSeekerShrink = 0.25f;
constexpr float kSeekerSpeedStep = 0.02f;
constexpr float kSeekerCruise = 0.1f;
constexpr float kSeekerTopSpeed = 0.15f;
constexpr int32_t kSeekerFlight = 600;
constexpr float kBitTurn = 0.025f;

// Drone bits: 60 frames spreading out, then stations every 64 frames until
// 300, then away up the field.
constexpr int32_t kDroneSpread = 60;
constexpr int32_t kDroneStay = 300;
constexpr int32_t kStationEvery = 64;
constexpr float kOrbitStep = 0.8f;
constexpr float kDroneLeaves = 30.0f;
constexpr float kStationFloor = -1.0f;  // never behind the ship's end of the field
constexpr float kStationAhead = 3.0f;   // always ahead of the bit itself
constexpr float kStationLift = 8.0f;
constexpr int32_t kAimsUntil = 48;
constexpr int32_t kChargeFrom = 26, kChargePlainFrom = 41, kFireAt = 56;
constexpr float kDroneLaserSpeed = 0.75f;

void Flame(CEnemyGlobal* bit) {
  new CEnemyEffectCommonParent(bit, kHolderGlowAnchor, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0.0f, 0.0f);
}

}  // namespace

// Dropped around the ship: shows up large and spinning (untouchable),
// shrinks, then flies off along the bearing it had to the ship.
void GSLastBossparts::MoveSeekerBit() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  float& bearing = workFloat[kBearing];
  float& speed = workFloat[kBitSpeed];
  if (state == 0) {
    bearing = zet::GetDirectionAngle(GetPosition(), Player());
    speed = 0.0f;
    m.yaw = (bearing + 5.0f) * kPi;
    Effect(kEffectMarkedSight, {0.0f, 0.0f, 0.0f});
    state = 1;
  } else if (state == 1) {
    ++frame;
    m.yaw -= kSeekerSpinStep;
    m.scale = Max(m.scale - kSeekerShrink, 1.0f);
    if (m.yaw <= 0.0f) {
      m.scale = 1.0f;
      hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
      hitFlags.playerHarm = kHarmAttack;
      m.yaw = bearing * kPi;
      m.blendMode = zet::kBlendOpaque;
      glowLevel = 1;
      Flame(this);
      state = 2;
      frame = 0;
    }
  } else {
    speed += kSeekerSpeedStep;
    if (speed >= kSeekerCruise) speed = kSeekerTopSpeed;
    velocityX = speed * SinF(bearing * kPi);
    velocityZ = speed * CosF(bearing * kPi);
    m.roll += kBitTurn;
    if (++frame > kSeekerFlight) KillObject(this);
  }
}

// Launched five at a time: spreads out, keeps stations around the ship
// (never behind its end of the field, always ahead of itself), charges and
// fires at every station, and leaves up the field after 300 frames.
void GSLastBossparts::MoveDroneBit() {
  zet::ModelDrawBlock& m = modelBlock;
  const plat::Vector3 player = Player();
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kFrame];
  float& phase = workFloat[kBearing];
  float& aim = workFloat[kAim];
  int32_t& charge = workInt[kBeamFrames];
  const int32_t index = workInt[kIndex];
  glowLevel = 1;
  if (state == 0) {
    const float a = (0.125f * static_cast<float>(index) - 0.25f) * kPi;
    velocityX = 0.25f * SinF(a);
    velocityZ = 0.25f * CosF(a);
    phase += kOrbitStep * static_cast<float>(index);
    Flame(this);
    state = 1;
  } else if (state == 1) {
    if (++f > kDroneSpread) {
      f = 0;
      state = 2;
    }
  } else {
    const int32_t mm = f % kStationEvery;
    phase += kOrbitStep;
    if (phase >= 2.0f) phase -= 2.0f;
    if (f >= kDroneStay) {
      velocityX = velocityY = 0.0f;
      velocityZ = 0.5f;
      glowLevel = 3;
      if (m.z > kDroneLeaves) {
        KillObject(this);
      } else {
        ++f;
      }
    } else {
      if (mm == 0) {
        const float r = 2.0f * static_cast<float>(index) + 5.0f;
        float tz = player.z + r * CosF(phase * kPi);
        if (tz < kStationFloor) tz += kStationLift;
        if (tz < m.z + kStationAhead) tz += kStationLift;
        workFloat[kStationX] = player.x + r * SinF(phase * kPi);
        workFloat[kStationZ] = tz;
        glowLevel = 3;
      }
      if (mm <= kAimsUntil) {
        aim = zet::GetDirectionAngle(GetPosition(), player);
        m.yaw = aim * kPi;
      }
      if (mm >= kChargeFrom && mm < kFireAt) {
        if (mm == kChargeFrom) {
          PlaySoundEffect(kSeCannon1, 0);
          charge = 0;
        }
        const bool sparks = mm < kChargePlainFrom;
        new CEnemyEffectCommon(this, sparks ? kEffectChargeGlow : kEffectChargeGlowPlain, m.x, m.y, m.z, 0.25f, 0.0f,
                               0.0f, charge, 1.0f);
        if (sparks) ++charge;
      }
      if (mm == kFireAt) {
        Sound(kSeEnemyLaser1);
        Effect(kEffectPop, GetPosition(), 1);
        new CENormalLaser001(1, kLaserStraight, m.x, m.z, aim, kDroneLaserSpeed, 8);
        PlaySoundEffect(kSeEnemyLaser2, 0);
        if (CurrentDifficulty() == kHard) {
          new CEneyMissile(kMissileHoming, m.x, m.y, m.z, aim + 1.0f, 0.2f, 0.04f);
          Sound(kSeMissile);
        }
      }
      velocityX = (workFloat[kStationX] - m.x) * 0.125f;
      velocityY = 0.0f;
      velocityZ = (workFloat[kStationZ] - m.z) * 0.125f;
      ++f;
    }
  }
  m.roll += kBitTurn;
}
