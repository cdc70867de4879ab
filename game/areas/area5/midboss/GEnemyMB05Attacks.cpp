// The robot's arms (the first phase) and body (the second): each takes the
// root's frame of the cycle, so every attack is fixed to a frame of it.
#include "game/areas/area5/midboss/GEnemyMB05.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyMB05;

template <size_t N>
bool Among(int32_t value, const int32_t (&values)[N]) {
  for (int32_t v : values) {
    if (v == value) return true;
  }
  return false;
}

// ---- the arms ----

// The muzzle at the arm's fist, down the field.
constexpr float kMuzzleX = -0.7f, kMuzzleZ = -2.9f;
// A charge, then straight lasers on frames 16 apart in the later part of
// every 64 (from 24, 16 or 8 on: easy, normal, hard).
constexpr int32_t kArmChargeAt = 30, kArmChargeUntil = 90;
constexpr int32_t kLasersFrom = 90, kLasersUntil = 240, kLaserPeriod = 64, kLaserEvery = 16;
constexpr int32_t kLasersAfter[3] = {24, 16, 8};
constexpr float kArmLaserSpeed = 0.23f;
constexpr int32_t kLaserSegments = 3;
// Two charges, each ending in homing lasers.
constexpr int32_t kHomingChargeFrames[] = {400, 500};
constexpr int32_t kHomingChargeLength = 60;
constexpr int32_t kArmHomingFrames[] = {460, 500, 560, 600};
constexpr int32_t kArmHomingHardFrames[] = {480, 580};
constexpr float kArmHomingSpeed = 0.17f;
constexpr float kHomingTurn = 0.01f;
constexpr int32_t kHomingSegments = 6;
constexpr float kDown = 1.0f;  // heading straight down the field

// ---- the body ----

// Missile pairs fanned about the heading down the field.
struct MissilePair {
  float spread;
  int32_t frames[6];
};
constexpr MissilePair kMissilePairs[] = {
    {0.25f, {10, 40, 70, 310, 340, 370}},
    {0.35f, {20, 50, 80, 320, 350, 380}},
    {0.45f, {30, 60, 90, 330, 360, 390}},
};
constexpr float kBodyMissileSpeed = 0.2f, kMissileTurn = 0.02f;
constexpr int32_t kBeamReadyFrames[] = {5, 600};
constexpr int32_t kBeamCue = 600;
// The rotating spray from both sides of the chest, every third frame.
struct Window {
  int32_t after, before;
};
constexpr Window kSprayWindows[] = {{220, 280}, {520, 580}};
constexpr int32_t kSprayEvery = 3;
constexpr float kSprayX = 2.0f, kSprayZ = -0.3f;
constexpr int32_t kSprayBullet = 3, kSprayShootable = 13;
constexpr float kSpraySpeed = 0.4f, kSpinStep = 0.01f;
// The beam: charged from 600, held from 660 to 899, fading once it has run
// 220 frames (which the side charge's restart at 780 keeps it from).
constexpr int32_t kBodyChargeUntil = 660, kBeamFrom = 660, kBeamUntil = 900;
constexpr int32_t kBrightCharge = 31;
constexpr float kBodyMuzzleZ = -2.0f;
constexpr float kBeamRingScale = 0.75f;
constexpr float kBeamWidthFactor = 3.0f;
constexpr int32_t kBeamFadesAfter = 220;
constexpr float kBeamFade = 0.03f;
constexpr int32_t kBeamSoundEvery = 4;
// The side charges and their homing lasers, 3 out and 3 down the field.
constexpr int32_t kSideChargeFrom = 780, kSideChargeUntil = 860, kBrightSideCharge = 30;
constexpr float kSideX = 3.0f, kSideZ = -3.0f, kSideChargeSize = 3.0f;
constexpr int32_t kSideLasersFrom = 800, kSideLasersUntil = 960, kSideLaserPeriod = 64, kSideLasersUntilInPeriod = 32,
                  kSideLaserEvery = 8;
constexpr int32_t kSideLaserColour = 3;
constexpr float kSideLaserHeading = 0.25f, kSideLaserSpeed = 0.4f;
constexpr int32_t kSidePopColour = 3;

bool Within(int32_t f, int32_t from, int32_t until) { return f > from && f < until; }

}  // namespace

// Waits for the first phase, then attacks; at life exactly 0 it holds on at
// 1 point (only blasts can finish it), below 0 (or once the root's first
// phase has run four cycles) it breaks.
void GEnemyMB05::MoveArm() {
  if (!Follow()) return;
  const float t = Turn();
  const float s = kind == kLeftArm ? 1.0f : -1.0f;
  SetOffset((-(1.0f - t) - 1.2f * t) * s, 0.0f, 0.2f * t);
  const GEnemyMB05* root = Root();
  if (root == nullptr) return;
  int32_t& state = workInt[kState];
  switch (state) {
    case kArmSetUp:
      state = kArmWaiting;
      break;
    case kArmWaiting:
      if (root->State() == kPhaseOne) {
        hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
        hitFlags.playerHarm = kHarmAttack;
        new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
        ShowLifeGauge(this, kind == kLeftArm ? 0 : 1);
        state = kArmAttacking;
        workInt[kCounter] = 0;
      }
      break;
    default:
      workInt[kCounter] = Parent()->Frame();
      ArmAttack();
      break;
  }
  if (life == 0) {
    life = 1;
    hitFlags.shotHit = kHitBlocks;
  }
  if (life < 0 || root->Cycles() == kArmsGiveUpAt) BreakArm();
}

void GEnemyMB05::ArmAttack() {
  const int32_t f = workInt[kCounter];
  const int32_t d = CurrentDifficulty();
  const float s = kind == kLeftArm ? 1.0f : -1.0f;
  const plat::Vector3 at = GetPosition();
  const plat::Vector3 muzzle{at.x + kMuzzleX * s, at.y, at.z + kMuzzleZ};
  int32_t& charge = workInt[kCharge];
  const auto effect = [&](int32_t kindOfEffect, float vx, int32_t parameter) {
    new CEnemyEffectCommon(this, kindOfEffect, muzzle.x, muzzle.y, muzzle.z, vx, 0.0f, 0.0f, parameter, 0.0f);
  };

  if (f == kArmChargeAt) charge = 0;
  if (Within(f, kArmChargeAt, kArmChargeUntil)) {
    effect(kEffectSmallChargeGlow, 0.0f, charge);
    ++charge;
  }
  if (Within(f, kLasersFrom, kLasersUntil) && f % kLaserPeriod >= kLasersAfter[d] && f % kLaserEvery == 0) {
    Sound(kSeEnemyLaser1);
    effect(kEffectPop, 0.0f, 0);
    new CENormalLaser001(0, kLaserStraight, muzzle.x, muzzle.z, kDown, kArmLaserSpeed, kLaserSegments);
  }
  for (int32_t from : kHomingChargeFrames) {
    if (f < from || f >= from + kHomingChargeLength) continue;
    if (f == from) charge = 0;
    effect(kEffectChargeGlow, 1.0f, charge);
    effect(kEffectChargeGlow, 1.0f, charge);
  }
  if (Among(f, kArmHomingFrames) || (d == 2 && Among(f, kArmHomingHardFrames))) {
    effect(kEffectPop, 0.0f, 0);
    new CEHomingLaser001(0, kHomingSnap, muzzle.x, muzzle.y, muzzle.z, kDown, kArmHomingSpeed, kHomingSegments,
                         kHomingTurn);
    Sound(kSeEnemyLaser2);
  }
}

// The arm turns into its wreck, scattering a ring of items; it can no
// longer be hurt.
void GEnemyMB05::BreakArm() {
  life = 0;
  hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  workInt[kCounter] = 0;
  kind = kind == kLeftArm ? kLeftArmWreck : kRightArmWreck;
  workInt[kState] = kWreckSetUp;
  const plat::Vector3 at = GetPosition();
  new CEnemyItem(kItemBurst, at.x, at.y, at.z, 0.0f, 0.0f);
}

// Makes the arms, wakes, waits for both arm wrecks (then moves the root on
// to the pause), waits for the second phase and attacks in it; breaks when
// destroyed or once the second phase has run five cycles.
void GEnemyMB05::MoveBody() {
  if (!Follow()) return;
  GEnemyMB05* root = Parent();
  int32_t& state = workInt[kState];
  int32_t& counter = workInt[kCounter];
  switch (state) {
    case kBodySetUp:
      new GEnemyMB05(kLeftArm, this);
      new GEnemyMB05(kRightArm, this);
      state = kBodyWaking;
      break;
    case kBodyWaking:
      if (++counter == kBodyWakes) {
        state = kBodyPhaseOne;
        counter = 0;
      }
      break;
    case kBodyPhaseOne:
      counter = root->Frame();
      if (workInt[kLostArms] == 2) {
        ++root->workInt[kState];
        state = kBodyWaiting;
        workInt[kLostArms] = 0;
        counter = 0;
      }
      break;
    case kBodyWaiting:
      if (root->State() == kPhaseTwo) {
        hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
        hitFlags.playerHarm = kHarmAttack;
        counter = 0;
        state = kBodyAttacking;
        ShowLifeGauge(this, 0);
        new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      }
      break;
    default:
      counter = root->Frame();
      BodyAttack();
      break;
  }
  modelBlock.yaw = modelBlock.pitch = modelBlock.roll = 0.0f;
  if (life <= 0 || root->Cycles() == kBodyGivesUpAt) {
    life = 0;
    kind = kBodyWreck;
    hitFlags.shotHit = hitFlags.blastHit = kHitNone;
    hitFlags.playerHarm = kHarmNone;
    counter = 0;
    state = kWreckSetUp;
  }
}

void GEnemyMB05::BodyAttack() {
  const zet::ModelDrawBlock& m = modelBlock;
  const int32_t f = workInt[kCounter];
  const bool hard = CurrentDifficulty() == 2;
  int32_t& charge = workInt[kCharge];
  float& beamWidth = workFloat[kBeamWidth];
  float& spin = workFloat[kSpin];
  const auto effect = [&](int32_t kindOfEffect, float x, float z, float vx, int32_t parameter, float size) {
    new CEnemyEffectCommon(this, kindOfEffect, x, m.y, z, vx, 0.0f, 0.0f, parameter, size);
  };

  for (const MissilePair& pair : kMissilePairs) {
    if (!Among(f, pair.frames)) continue;
    new CEneyMissile(kMissileHoming, m.x, m.y, m.z, kDown - pair.spread, kBodyMissileSpeed, kMissileTurn);
    new CEneyMissile(kMissileHoming, m.x, m.y, m.z, kDown + pair.spread, kBodyMissileSpeed, kMissileTurn);
    Sound(kSeMissile);
  }
  if (Among(f, kBeamReadyFrames)) {
    beamWidth = 1.0f;
    charge = 0;
    if (f == kBeamCue) PlaySoundEffect(kSeCannon1, 0);
  }

  bool spraying = false;
  for (const Window& w : kSprayWindows) spraying = spraying || Within(f, w.after, w.before);
  if (spraying && f % kSprayEvery == 0) {
    const float left = m.x - kSprayX, right = m.x + kSprayX, z = m.z + kSprayZ;
    effect(kEffectHitFlash, left, z, 0.0f, 0, 0.0f);
    Sound(kSeEnemyBulletSmall);
    for (float h : {0.0f, 0.5f, 1.0f, 1.5f}) FireBullet(kSprayBullet, {left, 0.0f, z}, spin + h, kSpraySpeed);
    effect(kEffectHitFlash, right, z, 0.0f, 0, 0.0f);
    for (float h : {0.0f, 0.5f, 1.0f, 1.5f}) FireBullet(kSprayBullet, {right, 0.0f, z}, h - spin, kSpraySpeed);
    if (hard) {
      for (float h : {-0.25f, 0.25f, 0.75f, 1.25f}) FireBullet(kSprayShootable, {left, 0.0f, z}, spin + h, kSpraySpeed);
      for (float h : {0.25f, 0.75f, 1.25f, 1.75f}) FireBullet(kSprayShootable, {right, 0.0f, z}, h - spin, kSpraySpeed);
    }
    spin += kSpinStep;
  }

  const float muzzleZ = m.z + kBodyMuzzleZ;
  if (Within(f, kBeamCue, kBodyChargeUntil)) {
    effect(charge < kBrightCharge ? kEffectChargeGlow : kEffectChargeGlowPlain, m.x, muzzleZ, 1.0f, charge, 0.0f);
    ++charge;
  }
  if (f >= kBeamFrom && f < kBeamUntil) {
    if (f == kBeamFrom) {
      for (int32_t ring : {kHolderRingTilted, kHolderRing})
        new CEnemyEffectCommonParent(this, ring, m.x, m.y, muzzleZ, 0.0f, 0.0f, 0.0f, kBeamRingScale, 0, 0.0f, 0.0f,
                                     0.0f);
      PlaySoundEffect(kSeCannon2, 0);
      charge = 0;
    } else if (f % kBeamSoundEvery == 0) {
      PlaySoundEffect(kSeCannon3, 0);
    }
    // The beam stands anew every frame, a segment longer each time.
    new CEneyBeam(this, nullptr, kBeamHead, m.x, m.y, muzzleZ, kDown, 0, charge, kBeamWidthFactor, beamWidth);
    ++charge;
    if (charge > kBeamFadesAfter) beamWidth = Max(beamWidth - kBeamFade, 0.0f);
  }
  if (f >= kSideChargeFrom && f < kSideChargeUntil) {
    if (f == kSideChargeFrom) charge = 0;
    const int32_t glow = charge < kBrightSideCharge ? kEffectChargeGlow : kEffectChargeGlowPlain;
    for (float side : {-kSideX, kSideX}) effect(glow, m.x + side, m.z + kSideZ, 0.3f, charge, kSideChargeSize);
  }
  if (Within(f, kSideLasersFrom, kSideLasersUntil) && f % kSideLaserPeriod <= kSideLasersUntilInPeriod &&
      f % kSideLaserEvery == 0) {
    for (float side : {-1.0f, 1.0f}) {
      const float x = m.x + side * kSideX, z = m.z + kSideZ;
      effect(kEffectPop, x, z, 0.0f, kSidePopColour, 0.0f);
      new CEHomingLaser001(kSideLaserColour, kHomingSnap, x, m.y, z, side * kSideLaserHeading, kSideLaserSpeed,
                           kHomingSegments, kHomingTurn);
    }
    Sound(kSeEnemyLaser2);
  }
}
