// The mid-boss's wings and batteries, the pieces they become when their
// gunship goes, and the gunship's wreck.
#include "game/areas/area2/midboss/GEnemyBM02.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

// A wing unfolds from upright in 32 frames once its gunship is ready.
constexpr float kUnfold = 0.05f;
constexpr plat::Vector3 kUnfoldSparks[2] = {{0.5f, 0.1f, 0.5f}, {0.5f, 0.1f, -0.5f}};

// A battery rises out of the hull, turns over, and fires aimed shots on
// frames 3 to 30 of every 128, each battery fanned out by its place.
constexpr float kBatteryRise = 0.0125f;
constexpr float kBatteryRaised = 0.1f;
constexpr float kBatteryTurn = kPi / 20.0f;
constexpr int32_t kBatteryCycle = 128;
constexpr int32_t kBatteryShotEvery = 3, kBatteryShotsUntil = 32;
constexpr float kBatteryShotSpeed = 0.15f;
constexpr float kBatteryFan[4] = {0.12f, 0.09f, -0.09f, -0.12f};  // variants 5 to 8

// A burning piece: two small blasts every second frame, drifting back.
constexpr float kBurnRise = 0.5f;
constexpr float kBurnDrift = -0.3f;

// The wreck sinks and falls back for 96 frames, bursting every fourth.
constexpr int32_t kWreckBurstEvery = 4;
constexpr float kWreckSink = 0.01f;
constexpr float kWreckFallBack = 0.03f;
constexpr float kWreckTurn = 0.001f;
constexpr float kWreckBlastSpread = 4.0f;

enum WingState : int32_t { kWingSetUp = 0, kFolded = 1, kUnfolding = 2, kUnfolded = 3, kArmed = 4 };
enum BatteryState : int32_t {
  kBatterySetUp = 0,
  kStowed = 1,
  kRising = 2,
  kTurning = 3,
  kWaitingToFire = 4,
  kFiring = 5
};

// The body's states its pieces follow.
constexpr int32_t kBodyReady = 2, kBodyFighting = 3;

}  // namespace

void GEnemyBM02::HoldOnBody() {
  if (CEnemyGlobal* body = GetParent(this)) SetOwner(body, this, 1);
}

void GEnemyBM02::Burn() {
  int32_t& counter = workInt[kCounter];
  if (counter % 2 == 0) {
    const plat::Vector3 at = GetPosition();
    const plat::Vector3 above{at.x, at.y + kBurnRise, at.z};
    Explode(kExplosionSpark, above, {0.0f, 0.0f, kBurnDrift});
    Explode(kExplosionSmallSmoke, above, {0.0f, 0.0f, kBurnDrift});
  }
  ++counter;
}

// Folded upright until its gunship is ready, then unfolds; once the gunship
// fights it can be hit (the hits count against the gunship). It breaks off
// when its own life falls below 0 or its gunship is destroyed.
void GEnemyBM02::MoveWing() {
  if (!FollowParent()) return;
  const CEnemyGlobal* body = GetParent(this);
  const bool left = variant == kLeftWing;
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  switch (state) {
    case kWingSetUp:
      state = kFolded;
      break;
    case kFolded:
      if (body->workInt[kState] == kBodyReady) state = kUnfolding;
      break;
    case kUnfolding:
      if (left ? m.roll < 0.0f : m.roll > 0.0f) {
        rollVelocity = left ? kUnfold : -kUnfold;
      } else {
        m.roll = 0.0f;
        rollVelocity = 0.0f;
        state = kUnfolded;
        const float side = left ? -1.0f : 1.0f;
        for (const plat::Vector3& v : kUnfoldSparks)
          new CEnemyEffectCommon(nullptr, kEffectSparkSource, m.x, m.y, m.z, side * v.x, v.y, v.z, 0, 0.0f);
        if (!left) Sound(kSeMachine2);
      }
      break;
    case kUnfolded:
      if (body->workInt[kState] == kBodyFighting) {
        hitFlags.shotHit = kHitTakesDamage;
        hitFlags.blastHit = kHitTakesDamage;
        destructionClass = kDestroyLivesOn;
        hitFlags.playerHarm = kHarmAttack;
        state = kArmed;
      }
      break;
    default:
      break;
  }
  if (life < 0 || body->workInt[kCount] != 0) {
    variant = kBrokenWing;
    state = 0;
    life = 1;
    HoldOnBody();
  }
}

// Stowed upside down in the hull until its gunship is ready, then rises and
// turns over; fires aimed shots once the gunship fights.
void GEnemyBM02::MoveBattery() {
  if (!FollowParent()) return;
  const CEnemyGlobal* body = GetParent(this);
  const float d = body->workFloat[kAim];
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case kBatterySetUp:
      state = kStowed;
      break;
    case kStowed:
      if (body->workInt[kState] == kBodyReady) state = kRising;
      break;
    case kRising:
      workFloat[kOffsetY] += kBatteryRise;
      if (workFloat[kOffsetY] >= kBatteryRaised) {
        workFloat[kOffsetY] = kBatteryRaised;
        state = kTurning;
      }
      break;
    case kTurning:
      m.pitch -= kBatteryTurn;
      if (m.pitch <= 0.0f) {
        m.pitch = 0.0f;
        Sound(kSeHatch);
        state = kWaitingToFire;
      }
      break;
    case kWaitingToFire:
      if (body->workInt[kState] == kBodyFighting) state = kFiring;
      break;
    default:
      if (m.y > -1.0f && m.y < 1.0f && counter > 0 && counter < kBatteryShotsUntil &&
          counter % kBatteryShotEvery == 0) {
        const float s = m.z > 0.0f ? 1.0f : -1.0f;
        const float fan = kBatteryFan[variant - kBatteryOuterLeft];
        FireBullet(1, GetPosition(), d + fan * s, kBatteryShotSpeed);
        new CEnemyEffectCommon(this, kEffectHitFlash, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
        Sound(kSeEnemyBulletSmall);
      }
      counter = (counter + 1) % kBatteryCycle;
      break;
  }
  if (life <= 0 || body->workInt[kCount] != 0) {
    variant = kBurntBattery;
    state = 0;
    life = 0;
    HoldOnBody();
  }
}

// Sends its gunship into a full extra roll, which the gunship's easing
// unwinds as a spin, and burns on it until it goes.
void GEnemyBM02::MoveBrokenWing() {
  if (!FollowParent()) return;
  if (workInt[kState] == 0) {
    CEnemyGlobal* body = GetParent(this);
    body->SetRoll(body->GetRoll() + (workInt[kSide] == 0 ? kFullTurn : -kFullTurn));
    Explode(kExplosionLarge, GetPosition(), {0.0f, 0.0f, 0.0f});
    Sound(kSeExplode3);
    workInt[kState] = 1;
    return;
  }
  Burn();
}

// Four blasts about it, then it burns until its gunship goes.
void GEnemyBM02::MoveBurntBattery() {
  if (!FollowParent()) return;
  if (workInt[kState] == 0) {
    const plat::Vector3 at = GetPosition();
    for (int32_t n = 0; n < 4; ++n) {
      // Five draws for each, in this order; the second is not used.
      const int32_t r1 = GameRand();
      static_cast<void>(GameRand());
      const int32_t r3 = GameRand();
      const int32_t r4 = GameRand();
      const int32_t r5 = GameRand();
      Explode(
          kExplosionMedium,
          {at.x + static_cast<float>(r1 % 10 - 5) / 10.0f, at.y + 0.2f, at.z + static_cast<float>(r3 % 10 - 5) / 10.0f},
          {static_cast<float>(r4 % 100 - 50) / 800.0f, 0.0f, static_cast<float>(r5 % 100 - 50) / 800.0f});
    }
    Sound(kSeExplode2);
    workInt[kState] = 1;
    return;
  }
  Burn();
}

// Clears the field, then sinks and falls back exploding; after 96 frames it
// blows up, counts as finished on its controller and goes with its pieces.
void GEnemyBM02::MoveWreck() {
  const CEnemyGlobal* parent = GetParent(this);
  if (parent == nullptr || parent->IsDead()) {
    KillObject(this);
    return;
  }
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  if (state == 0) {
    // Every bullet on the field goes with it.
    if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
    state = 1;
    counter = 0;
  } else {
    ++counter;
    if (counter % kWreckBurstEvery == 0) {
      const plat::Vector3 at = GetPosition();
      for (int32_t n = 0; n < 2; ++n) {
        // Four draws for each, in this order.
        const int32_t r1 = GameRand();
        const int32_t r2 = GameRand();
        const int32_t r3 = GameRand();
        const int32_t r4 = GameRand();
        Explode(kExplosionMedium,
                {at.x + static_cast<float>(r1 % 50 - 25) / 10.0f, at.y + static_cast<float>(r2 % 10 - 5) / 10.0f,
                 at.z + static_cast<float>(r3 % 10 - 5) / 10.0f},
                {0.0f, 0.0f, static_cast<float>(r4 % 100 - 50) / 800.0f - 0.4f});
      }
      Sound(kSeExplode2);
    }
    workFloat[kOffsetY] -= kWreckSink;
    workFloat[kOffsetZ] -= kWreckFallBack;
    modelBlock.yaw += workInt[kSide] == 0 ? kWreckTurn : -kWreckTurn;
  }
  rollVelocity = -modelBlock.roll / 20.0f;
  Place();
  if (state == 1 && counter >= kWreckFrames) {
    CEnemyGlobal* controller = GetParent(this);
    ++controller->workInt[kCount];
    const plat::Vector3 at = GetPosition();
    // Each of the three sounds its own blast.
    Explode(kExplosionBig, at, {0.0f, 0.0f, 0.0f});
    Explode(kExplosionBig, {at.x - kWreckBlastSpread, at.y, at.z - 1.0f}, {0.0f, 0.0f, 0.0f});
    Explode(kExplosionBig, {at.x + kWreckBlastSpread, at.y, at.z - 1.0f}, {0.0f, 0.0f, 0.0f});
    Sound(kSeExplode2);
    KillObject(this);
  }
}
