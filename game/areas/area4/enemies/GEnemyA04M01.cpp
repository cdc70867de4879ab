/*
 * Builds area 4's medium enemies from one table of figures and runs the missile carrier, its wreck
 * and the convoy caller frame by frame. The constructor places the object by its column and
 * applies its kind's row; from then on Move picks a method by kind. Those methods are small state
 * machines that keep their state and frame counter in shared work slots, so whoever changes the
 * kind must clear both. Fittings are separate objects created with this one as parent, and they
 * exchange signals with it through another work slot. The convoy caller also shuts and opens the
 * area-wide gExtraWave.
 */
#include "game/areas/area4/enemies/GEnemyA04M01.h"

#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/Area4Steps.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using M = GEnemyA04M01;
using P = GEnemyA04P01;
using namespace area4;

constexpr int32_t kHit = kHitTakesDamage;
// Running out of life does not remove such an enemy; its own Move notices life <= 0 and turns it
// into a wreck.
constexpr int32_t kLives = kDestroyLivesOn;

// Every kind takes the ship's shots, harms it and can be homed on; only
// the convoy caller, which is never seen, cannot.
constexpr ConstructionRow Common(int32_t kind) {
  return {.kind = kind, .hit = kHit, .harm = kHarmAttack, .homingTarget = 1};
}
// Kinds 4 to 7 share these figures, so they differ only in how Move treats them.
constexpr ConstructionRow BatteryCarrier(int32_t kind) {
  return {.kind = kind,
          .model = kModelA4BatteryCarrier,
          .scale = 3.5f,
          .life = 4500,
          .points = 12000,
          .hit = kHit,
          .harm = kHarmAttack,
          .destruction = kLives,
          .half = Cube(0.5f),
          .homingTarget = 1,
          .saberTarget = 1};
}

// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = M::kMissileCarrier, .model = kModelA4MissileCarrier, .scale = 3.5f, .life = 900, .points = 8000,
     .hit = kHit, .harm = kHarmAttack, .destruction = kLives, .half = Cube(0.5f), .homingTarget = 1,
     .saberTarget = 1},
    Common(M::kMarker), Common(M::kMarkerB),
    BatteryCarrier(M::kBatteryCarrierLock), BatteryCarrier(M::kBatteryCarrier), BatteryCarrier(M::kBatteryCarrierB),
    BatteryCarrier(M::kIdleCarrier),
    {.kind = M::kRisingGunship, .model = kModelA4RisingGunship, .scale = 3.2f, .life = 900, .points = 4000,
     .hit = kHit, .harm = kHarmAttack, .destruction = kDestroyWithItemRing, .half = {1.6f, 0.8f, 0.8f},
     .homingTarget = 1, .saberTarget = 1, .bladeStop = 1},
    {.kind = M::kConvoyCaller, .model = kModelPlaceholder, .hit = kHit, .harm = kHarmAttack},
};
// clang-format on

constexpr float kColumnMiddle = 15.0f, kEdgeZ = 15.0f;

// The missile carrier: its body's boxes, in its frame.
constexpr HitBoxRow kMissileCarrierBoxes[] = {
    {{0.0f, 0.0f, 0.4f}, Cube(0.3f)},    {{0.0f, 0.0f, 0.2f}, Cube(0.4f)},   {{0.0f, 0.0f, -0.15f}, Cube(1.0f)},
    {{-0.3f, 0.0f, -0.12f}, Cube(0.6f)}, {{0.3f, 0.0f, -0.12f}, Cube(0.6f)},
};
// It comes in upside down and rolls level while it slides to x = 4 on its
// side and brakes toward z = 1, a 24th of the way a frame.
constexpr float kCarrierGlowZ = -0.5f, kCarrierGlowSize = 2.5f;
constexpr float kCarrierFlameX = 0.19f, kCarrierFlameZ = -0.5f, kCarrierFlameScale = 0.4f;
constexpr float kApproachShare = 24.0f, kApproachToZ = 1.0f, kApproachFastest = -1.0f, kApproachSlowest = -0.1f;
constexpr float kApproachToX = 4.0f, kRollShare = 16.0f;
constexpr float kAttackFromZ = 1.05f;
// Its attack: charge glows at both muzzles between frames 100 and 160,
// homing lasers at 160 (and at 120 and 140 on hard).
constexpr float kMuzzleSide = 1.0f, kMuzzleAhead = 0.5f;
constexpr int32_t kChargeAfter = 100;
constexpr int32_t kHardLasers[2] = {120, 140};
constexpr int32_t kHomingColour = 0, kHomingMode = 1, kHomingSegments = 6;
constexpr float kHomingSpeed = 0.25f, kHomingTurn = 0.01f;
// Then it turns and climbs away up the field.
constexpr float kLeaveStart = -0.01f, kLeaveClimb = 0.005f;
// The wreck: it sinks and drifts down the field, a pair of blasts every
// eighth frame, rolling away from the middle.
constexpr float kWreckDrift = -0.4f;
constexpr int32_t kBurnEvery = 8;
constexpr float kWreckSink = 0.001f, kWreckBrake = 0.003f, kWreckSideShare = 32.0f, kWreckRoll = 0.02f;

// The convoy caller's three carriers: high over the field and far below it.
struct ConvoyRow {
  int32_t variant;
  plat::Vector3 at;
};
// Staggered by 10 in z with the middle carrier nearest the field; only that one is not the quiet
// variant.
constexpr ConvoyRow kConvoy[] = {
    {P::kCarrierQuiet, {7.0f, 30.0f, -90.0f}},
    {P::kCarrier, {0.0f, 30.0f, -80.0f}},
    {P::kCarrierQuiet, {-7.0f, 30.0f, -100.0f}},
};
// Must match the number of tanks the rows above bring: set too low, the extra wave opens early;
// too high, the caller waits forever.
constexpr int32_t kConvoyTanks = 3;
constexpr int32_t kTankNotTheCameras = 1;

}  // namespace

CEnemyGlobal* MakeGEnemyA04M01(int32_t variant, int32_t column) { return new GEnemyA04M01(variant, column); }

GEnemyA04M01::GEnemyA04M01(int32_t enemyKind, int32_t column) : CEnemyClipBySec3D(0), kind(enemyKind) {
  zet::ModelDrawBlock& m = modelBlock;
  hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  homingTarget = 1;
  // Column 15 is the middle of the field: column 0 gives x = -15 and column 19 gives x = 4.
  m.x = static_cast<float>(column) - kColumnMiddle;
  m.y = 0.0f;
  m.z = kEdgeZ;
  const ConstructionRow* row = FindRow(kRows, kind);
  if (row == nullptr) return;  // the wrecks and the reserved kinds keep the common settings
  ApplyFigures(*this, *row);
}

// The kind is read afresh on each call, so a carrier that became a wreck in one frame runs the
// wreck's method from the next.
void GEnemyA04M01::Move() {
  switch (kind) {
    case kMissileCarrier:
      MoveMissileCarrier();
      break;
    case kMissileCarrierWreck:
      MoveMissileCarrierWreck();
      break;
    case kBatteryCarrierLock:
    case kBatteryCarrier:
    case kBatteryCarrierB:
      MoveBatteryCarrier();
      break;
    case kBatteryCarrierWreck:
      MoveBatteryCarrierWreck();
      break;
    case kRisingGunship:
      MoveRisingGunship();
      break;
    case kConvoyCaller:
      MoveConvoyCaller();
      break;
    default:
      break;  // the markers and kind 7
  }
}

void GEnemyA04M01::AttachFlames(float x, float y, float z, float scale) {
  // Mirrors one offset to both sides: x = 0.19 puts flames at 0.19 and -0.19.
  for (float side : {x, -x}) {
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, side, y, z, 0.0f, 0.0f, 0.0f, scale, 0, 0.0f, 0.0f, 0.0f);
  }
}

// Clears the state and counter because the wreck's method uses the same two slots and must begin
// at its state 0. The position, the current roll angle and the destruction class carry over.
void GEnemyA04M01::BecomeWreck(int32_t wreck) {
  velocityX = velocityY = velocityZ = 0.0f;
  rollVelocity = 0.0f;
  kind = wreck;
  workInt[kState] = 0;
  workInt[kCounter] = 0;
}

void GEnemyA04M01::MoveMissileCarrier() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  switch (state) {
    case 0:
      MakeHitBoxes(this, BoxList(kMissileCarrierBoxes));
      new GEnemyA04P01(P::kMissileHatch, this, 0.0f, 0.0f, 0.0f, 0.0f, 0);
      new CEnemyEffectCommon(this, kEffectRibbonHead, 0.0f, 0.0f, kCarrierGlowZ, 0.0f, 0.0f, 0.0f, 0, kCarrierGlowSize);
      // The side is settled once, before any sliding, so the target x cannot flip later. An x of
      // exactly 0 counts as the right side.
      workInt[kSide] = m.x >= 0.0f ? 1 : 0;
      m.roll = m.x >= 0.0f ? kPi : -kPi;
      glowLevel = 1;
      AttachFlames(kCarrierFlameX, 0.0f, kCarrierFlameZ, kCarrierFlameScale);
      state = 1;
      break;
    case 1: {
      // The speed shrinks with the distance left: at z = 15 it is -14 / 24, about -0.58. Below z =
      // 3.4 the quotient would fall under 0.1, so the slowest speed takes over and keeps the last
      // stretch from dragging out.
      velocityZ = Clamp((kApproachToZ - m.z) / kApproachShare, kApproachFastest, kApproachSlowest);
      const float toX = workInt[kSide] == 1 ? kApproachToX : -kApproachToX;
      velocityX = (toX - m.x) / kApproachShare;
      rollVelocity = -m.roll / kRollShare;
      // The easing only ever nears its targets, so the attack begins just short of z = 1 and the
      // leftover roll is snapped to level.
      if (m.z < kAttackFromZ) {
        velocityX = velocityY = velocityZ = 0.0f;
        rollVelocity = 0.0f;
        m.roll = 0.0f;
        // The increment after the switch still runs this frame, so the attack's first frame sees
        // 1, not 0.
        f = 0;
        state = 2;
      }
      break;
    }
    case 2: {
      const plat::Vector3 muzzles[2] = {{m.x - kMuzzleSide, m.y, m.z + kMuzzleAhead},
                                        {m.x + kMuzzleSide, m.y, m.z + kMuzzleAhead}};
      // Both bounds are exclusive: the glows run from frame 101 to 159, and the effect receives a
      // charge count rising from 0 to 58.
      if (f > kChargeAfter && f < kLasersFrame) {
        for (const plat::Vector3& at : muzzles) Effect(this, kEffectSmallChargeGlow, at, workInt[kCharge]);
        ++workInt[kCharge];
      }
      // The hatch is a separate object; this slot is how it learns that it may open.
      if (f == kHatchOpensFrame) workInt[kSignal] = 1;
      // On hard, pairs leave at 120, 140 and 160, six lasers in all; otherwise just the pair at
      // 160.
      const bool hardLasers = CurrentDifficulty() == kHard && (f == kHardLasers[0] || f == kHardLasers[1]);
      if (hardLasers || f == kLasersFrame) {
        for (const plat::Vector3& at : muzzles) Effect(this, kEffectPop, at);
        for (const plat::Vector3& at : muzzles) {
          new CEHomingLaser001(kHomingColour, kHomingMode, at.x, at.y, at.z, 0.0f, kHomingSpeed, kHomingSegments,
                               kHomingTurn);
        }
        PlaySoundEffect(kSeEnemyLaser2, 0);
      }
      if (f == kLeavesFrame) {
        state = 3;
        f = 0;
        glowLevel = 3;
        // It first dips slightly: the speed goes -0.01, -0.005, 0 and only then turns positive,
        // growing by 0.005 a frame with no later state to stop it.
        velocityZ = kLeaveStart;
      }
      break;
    }
    case 3:
      glowLevel = 2;
      velocityZ += kLeaveClimb;
      break;
    default:
      break;
  }
  ++f;
  // Tested in every state and after the counter's increment, so the wreck really starts from the
  // zeros BecomeWreck writes. It passes once, since the next Move no longer comes here, and so the
  // item burst appears once.
  if (life <= 0) {
    BecomeWreck(kMissileCarrierWreck);
    new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
  }
}

void GEnemyA04M01::MoveMissileCarrierWreck() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  // A copy taken before the increment below: the opening blast runs at 0 and the burning starts at
  // 1.
  const int32_t f = workInt[kCounter];
  switch (state) {
    case 0:
      new CEnemyExplode(kExplosionBig, m.x, m.y, m.z, 0.0f, 0.0f, velocityZ + kWreckDrift);
      Sound(kSeExplode3);
      state = 1;
      break;
    case 1:
      // Burning lasts through frame 60, so the pairs fall on 8, 16 and so on up to 56: seven
      // pairs, fourteen blasts.
      if (f % kBurnEvery == 0) {
        for (int i = 0; i < 2; ++i) {
          WreckBlast(*this, kExplosionMedium, kWreckDrift);
          Sound(kSeExplode2);
        }
      }
      velocityY -= kWreckSink;
      velocityZ -= kWreckBrake;
      velocityX -= velocityX / kWreckSideShare;
      rollVelocity = m.x >= 0.0f ? -kWreckRoll : kWreckRoll;
      // Until now the wreck has kept the carrier's class, which survives zero life; the next state
      // swaps it for one that does not.
      if (f == kWreckBurnFrames) state = 2;
      break;
    case 2:
      // The death check blows it up: its life has run out already.
      destructionClass = kDestroyWithItemRing;
      break;
    default:
      break;
  }
  ++workInt[kCounter];
}

void GEnemyA04M01::MoveConvoyCaller() {
  zet::ModelDrawBlock& m = modelBlock;
  // Pinned to the origin every frame, which overrides the column placement from the constructor.
  m.x = m.y = m.z = 0.0f;
  int32_t& state = workInt[kState];
  if (state == 0) {
    // Shut once, before the carriers are sent, and not rewritten while waiting, unlike the kind 4
    // battery carrier, which writes 0 each frame it lives.
    gExtraWave = 0;
    for (const ConvoyRow& c : kConvoy)
      new GEnemyA04P01(c.variant, this, c.at.x, c.at.y, c.at.z, 0.0f, kTankNotTheCameras);
    state = 1;
  } else if (workInt[kSignal] >= kConvoyTanks) {
    // The finished tanks have counted themselves up in this object's signal slot, so it has to
    // stay alive until the third. The value must be exactly 1, as the factory makes the extra
    // wave's enemies for no other.
    gExtraWave = 1;
    KillObject(this);
  }
}
