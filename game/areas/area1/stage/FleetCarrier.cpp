// The two enemy carriers of the long swing. Each comes into the field below
// the play plane with three docked craft (GEnemyP001 kind 1), each carrying
// a beam turret, two spread guns at its stern and three needle guns at its
// bow; it glides to its place for 420 frames, then backs out in 180. Only
// while exactly its three docked turrets are destroyed can it be shot: it
// then rises into the play plane. Destroyed, it drops items and becomes a
// wreck that sinks in explosions and ends in a giant blast.
#include "game/areas/area1/stage/BGArea001.h"
#include "game/areas/area1/stage/FleetObject.h"
#include "game/areas/common/Construction.h"
#include "game/areas/common/enemies/GEnemyP001.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kApproachFrames = 420;
constexpr int32_t kDepartureFrames = 180;
constexpr float kSteerDivisor = 80.0f;
// Where each carrier glides to, in the world's x and z.
constexpr float kLeftTargetX = -1.5f, kLeftTargetZ = 4.0f;
constexpr float kRightTargetX = -4.5f, kRightTargetZ = 6.0f;
constexpr float kRiseStep = 0.1f;

constexpr float kDockedCraft[kCarrierPods][3] = {{0.0f, 0.1f, -0.1f}, {0.0f, 0.1f, 0.4f}, {0.0f, 0.1f, 0.9f}};
struct Gun {
  int32_t kind;
  float x, y, z, speed, angle;
};
constexpr Gun kGuns[] = {{kEmitSpreadCw, 0.6f, 0.0f, -1.3f, 0.0f, 0.0f},
                         {kEmitSpreadCcw, -0.6f, 0.0f, -1.3f, 0.0f, 0.0f},
                         {kEmitTriple, 0.2f, 0.0f, 2.0f, 0.0f, 0.05f},
                         {kEmitTriple, -0.2f, 0.0f, 2.0f, 0.0f, -0.05f},
                         {kEmitTriple, 0.0f, 0.0f, 2.5f, 0.0f, 0.0f}};
constexpr float kFlameSize = 0.6f;

// The wreck: sinks 180 frames in explosions, then the giant blast and a
// last 20 frames of blasts.
constexpr int32_t kSinkFrames = 180;
constexpr int32_t kSmallBlastsUntil = 120;
constexpr int32_t kLastBlastsFrames = 20;
constexpr float kWreckSinks = 0.05f;

// 76 boxes, stepped in single precision: six, eight, nine, eight and five
// steps.
struct CarrierBoxes {
  HitBoxRow rows[kCarrierHitBoxCount];
  int32_t count = 0;
  void Add(float x, float y, float z, plat::Vector3 half) { rows[count++] = {{x, y, z}, half}; }
  void Add(float x, float y, float z, float half) { Add(x, y, z, Cube(half)); }
};

CarrierBoxes MakeCarrierBoxes() {
  CarrierBoxes boxes;
  float z = -0.8f;
  for (int i = 0; i < 6; ++i, z += 0.4f) boxes.Add(0.0f, 0.0f, z, {1.2f, 1.0f, 1.2f});
  z = -0.8f;
  for (int i = 0; i < 8; ++i, z += 0.2f) {
    boxes.Add(0.3f, 0.0f, z, 0.4f);
    boxes.Add(-0.3f, 0.0f, z, 0.4f);
  }
  for (int i = 0; i <= 8; ++i) {
    const float x = 0.3f - 0.035f * static_cast<float>(i);
    const float bowZ = 0.8f + 0.2f * static_cast<float>(i);
    boxes.Add(x, 0.0f, bowZ, 0.4f);
    boxes.Add(-x, 0.0f, bowZ, 0.4f);
  }
  z = -1.2f;
  for (int i = 0; i < 8; ++i, z -= 0.2f) {
    boxes.Add(0.66f, 0.0f, z, 0.4f);
    boxes.Add(-0.66f, 0.0f, z, 0.4f);
  }
  boxes.Add(0.5f, 0.0f, -0.9f, 0.4f);
  boxes.Add(-0.5f, 0.0f, -0.9f, 0.4f);
  boxes.Add(0.65f, 0.0f, -1.1f, 0.4f);
  boxes.Add(-0.65f, 0.0f, -1.1f, 0.4f);
  for (float sternZ : {-1.2f, -1.45f, -1.7f, -1.95f, -2.2f}) {
    boxes.Add(0.3f, 0.0f, sternZ, 1.3f);
    boxes.Add(-0.3f, 0.0f, sternZ, 1.3f);
  }
  float x = -0.5f;
  for (int i = 0; i < 6; ++i, x += 0.2f) boxes.Add(x, 0.0f, -2.5f, 0.4f);
  return boxes;
}

void Blast(int32_t kind, plat::Vector3 at, int32_t range) {
  const float x = GameJitter(range);
  const float y = GameJitter(range);
  const float z = GameJitter(range);
  Explode(kind, {at.x + x, at.y + y, at.z + z}, {0.0f, 0.0f, 0.0f});
}

}  // namespace

HitBoxList CarrierHitBoxes() {
  static const CarrierBoxes boxes = MakeCarrierBoxes();
  return {boxes.rows, boxes.count};
}

void CEnemyFleetObjec::SetUpEnemyCarrier() { MakeHitBoxes(this, CarrierHitBoxes()); }

void CEnemyFleetObjec::MoveEnemyCarrier() {
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  Place();
  zet::ModelDrawBlock& m = modelBlock;
  m.yaw = kPi;
  // Its heading in half-turns, which its craft turn their turrets by.
  workFloat[kFleetCraftYaw] = (StageOf(this)->GetYaw() + kPi) / kPi;
  float& x = workFloat[kFleetLocal];
  float& z = workFloat[kFleetLocal + 2];
  switch (State()) {
    case 0:
      for (const auto& at : kDockedCraft) new GEnemyP001(kCraftDocked, this, at[0], at[1], at[2], 0.0f, 0.0f, 0.0f);
      for (const Gun& g : kGuns) new CEneyShotPutEnemy(this, g.kind, g.x, g.y, g.z, g.speed, g.angle);
      // Its engines burn while it lives: the flames follow its effect stage.
      glowLevel = 1;
      for (float s : {1.0f, -1.0f}) {
        new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.6f, -0.2f * s, -2.7f, 0.0f, 0.0f, 0.0f, kFlameSize, 0,
                                     0.0f, 0.0f, 0.0f);
        new CEnemyEffectCommonParent(this, kHolderGlowAnchor, -0.6f, 0.2f * s, -2.7f, 0.0f, 0.0f, 0.0f, kFlameSize, 0,
                                     0.0f, 0.0f, 0.0f);
        new CEnemyEffectCommonParent(this, kHolderGlowAnchor, 0.3f, -0.2f * s, -2.6f, 0.0f, 0.0f, 0.0f, kFlameSize, 0,
                                     0.0f, 0.0f, 0.0f);
        new CEnemyEffectCommonParent(this, kHolderGlowAnchor, -0.3f, 0.2f * s, -2.6f, 0.0f, 0.0f, 0.0f, kFlameSize, 0,
                                     0.0f, 0.0f, 0.0f);
      }
      State() = 1;
      Counter() = 0;
      break;
    case 1: {
      const bool left = kind == kFleetEnemyCarrierLeft;
      x += ((left ? kLeftTargetX : kRightTargetX) - m.x) / kSteerDivisor;
      z += ((left ? kLeftTargetZ : kRightTargetZ) - m.z) / kSteerDivisor;
      if (++Counter() >= kApproachFrames) {
        State() = 2;
        Counter() = 0;
      }
      break;
    }
    case 2: {
      // Backs out, the left one to the left, the right one to the right.
      float& speed = workFloat[kFleetDeparture];
      speed -= 0.001f;
      z += speed;
      x += kind == kFleetEnemyCarrierLeft ? speed : -speed;
      if (++Counter() >= kDepartureFrames) {
        KillObject(this);
        return;
      }
      break;
    }
    default:
      break;
  }
  if (workInt[kFleetPodsDown] == kCarrierPods) {
    hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
    homingTarget = 1;
    saberTarget = 1;
    destructionClass = kDestroyLivesOn;
    hitFlags.playerHarm = kHarmAttack;
    workFloat[kFleetLocal + 1] = Min(workFloat[kFleetLocal + 1] + kRiseStep, 0.0f);
  }
  if (life <= 0) {
    kind = kFleetCarrierWreck;
    Counter() = 0;
    State() = 0;
    workInt[kFleetDestroyed] = 1;
    const plat::Vector3 at = GetPosition();
    new CEnemyItem(kItemBurst, at.x, at.y, at.z, 0.0f, 0.0f);
  }
}

void CEnemyFleetObjec::MoveWreck() {
  if (GetParent(this) == nullptr) {
    KillObject(this);
    return;
  }
  Place();
  const plat::Vector3 at = GetPosition();
  const int32_t counter = Counter();
  switch (State()) {
    case 0:
      State() = 1;
      break;
    case 1:
      if (const auto clear = GetPlayHooks().clearWholeField) clear(at);
      workFloat[kFleetLocal + 1] -= kWreckSinks;
      if (counter % 4 == 0) {
        if (counter < kSmallBlastsUntil) {
          Blast(kExplosionMedium, at, 128);
          Blast(kExplosionMedium, at, 128);
          PlaySoundEffect(kSeExplode2, 0);
        } else {
          Blast(kExplosionLarge, at, 64);
          Blast(kExplosionLarge, at, 64);
          PlaySoundEffect(kSeExplode3, 0);
        }
      }
      if (counter == kSinkFrames) {
        Explode(kExplosionGiant, at, {0.0f, 0.0f, 0.0f});
        PlaySoundEffect(kSeExplode5, 0);
        new CEnemyLight(kLightDip, this);
        PlaySoundEffect(kSeExplode5, 0);
        SetModel(this, kModelPlaceholder);
        ScreenEffects().zoomBlur = 2.0f;
        State() = 2;
        Counter() = 0;
        return;
      }
      break;
    case 2:
      if (counter % 4 == 0 && counter < kLastBlastsFrames) {
        Blast(kExplosionBig, at, 100);
        PlaySoundAt(kSeExplode3, at);
      }
      if (counter == kLastBlastsFrames) State() = 3;
      break;
    default:
      KillObject(this);
      return;
  }
  ++Counter();
}
