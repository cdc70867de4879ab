// The stage mid-boss's body: it drops in, lands on the play plane, opens
// its wings and fights up to four cycles of 1024 frames while it drifts
// toward the ship. Destroyed it crashes; after four cycles it escapes.
#include "game/areas/area3/midboss2/GEnemyMB03_02.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyMB03_02;

constexpr plat::Vector3 kDropFrom{0.0f, 10.0f, 15.0f};
constexpr float kFlameX = 0.3f, kFlameZ = -0.25f, kFlameScale = 0.4f;
constexpr float kDropShare = 32.0f, kDropLeast = -0.05f, kLandZ = 5.0f;
constexpr float kEngineGlowZ = -0.5f, kEngineGlowSize = 5.3f;

// Steering: a thousandth a frame toward the goal, at most 0.025 a frame.
constexpr float kSteer = 0.001f, kSteerMax = 0.025f;
constexpr int32_t kHomeFrom = 360, kChaseFrom = 700;
constexpr float kForwardZ = 6.0f, kBackZ = 0.0f;

// Homing-laser volleys from both wing tips, three lasers a tip.
constexpr int32_t kVolleys[6] = {30, 60, 90, 150, 180, 210};
constexpr float kTipX = 2.0f;
struct TipLaser {
  float x, z, heading;
};
constexpr TipLaser kTipLasers[3] = {{0.0f, 0.2f, 0.0f}, {0.1f, -0.2f, 0.1f}, {-0.1f, -0.2f, 1.9f}};
constexpr float kTipLaserSpeed = 0.2f, kLaserTurn = 0.01f;
constexpr int32_t kLaserColour = 1, kLaserSegments = 6;

// The spray: seven pairs from both sides every 16, 12 or 8 frames, its
// angle turning on by 0.12 a spray and back by 1.0 once past 1.5.
constexpr int32_t kSprayFrom = 390, kSprayTo = 630;
constexpr int32_t kSprayEvery[3] = {16, 12, 8};
constexpr float kSprayX = 3.75f, kSprayZ = -0.5f;
constexpr float kSprayLow = 0.5f, kSprayHigh = 1.5f, kSprayBack = 1.0f, kSprayTurn = 0.12f;
constexpr int32_t kSprayPairs = 7;
constexpr float kSprayFan = 0.01f, kSpraySpeed = 0.1f, kSprayLayer = 0.3f, kSprayLayerSpeed = 0.01f;
constexpr int32_t kLeftSprayBullet = 2, kRightSprayBullet = 3;

// The fans of homing lasers that turn down the field: 2, 4 or 7 a side.
constexpr int32_t kFansFrom = 700, kFansTo = 880, kFanEvery = 48;
constexpr float kFanGap[3] = {0.2f, 0.1f, 0.05f};
constexpr float kFanFrom = 0.05f, kFanTo = 0.4f, kFanX = 0.2f, kFanZ = 0.5f, kFanSpeed = 0.3f;

float Toward(float velocity, float at, float goal) {
  return Clamp(velocity + (at <= goal ? kSteer : -kSteer), -kSteerMax, kSteerMax);
}

}  // namespace

void GEnemyMB03_02::MoveBody() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  switch (state) {
    case kSetUp:
      m.x = kDropFrom.x;
      m.y = kDropFrom.y;
      m.z = kDropFrom.z;
      new GEnemyMB03_02(this, kLeftWing);
      new GEnemyMB03_02(this, kRightWing);
      glowLevel = 1;
      for (float x : {-kFlameX, kFlameX})
        new CEnemyEffectCommonParent(this, kHolderGlowAnchor, x, 0.0f, kFlameZ, 0.0f, 0.0f, 0.0f, kFlameScale, 0, 0.0f,
                                     0.0f, 0.0f);
      state = kLanding;
      break;
    case kLanding:
      Land();
      break;
    case kFighting:
      Fight();
      break;
    default:
      break;
  }
  // The crash comes after the escape, so a body destroyed on the frame its
  // last cycle ends crashes.
  if (workInt[kCycles] == kCyclesBeforeEscape) {
    kind = kEnd;
    state = kEscape;
    hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
    hitFlags.playerHarm = kHarmBody;
  }
  if (life <= 0) {
    kind = kEnd;
    state = kCrash;
    new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
  }
}

// Drops at least 0.05 a frame toward the play plane while it closes on z 5;
// 60 frames after touching down the wings open, a frame later it fights.
void GEnemyMB03_02::Land() {
  zet::ModelDrawBlock& m = modelBlock;
  velocityY = Min(-m.y / kDropShare, kDropLeast);
  velocityZ = (kLandZ - m.z) / kDropShare;
  if (m.y > 0.0f) return;
  m.y = 0.0f;
  velocityY = 0.0f;
  int32_t& counter = workInt[kCounter];
  ++counter;
  if (counter == kWingsOpenAt) workInt[kWingSignal] = 1;
  if (counter == kFightAt) {
    velocityY = velocityZ = 0.0f;
    workInt[kState] = kFighting;
    counter = 0;
    hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
    hitFlags.playerHarm = kHarmAttack;
    homingTarget = 1;
    ShowLifeGauge(this, 0);
    new CEnemyEffectCommon(this, kEffectLockOnMarker, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    new CEnemyEffectCommon(this, kEffectRibbonHead, 0.0f, 0.0f, kEngineGlowZ, 0.0f, 0.0f, 0.0f, 0, kEngineGlowSize);
  }
}

void GEnemyMB03_02::Fight() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  const int32_t f = counter;
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  // Without a ship it steers for the middle.
  GetPlayerPositionOrZero(player);
  float goalX = player.x, goalZ = kForwardZ;
  if (f == 0 || (f >= kHomeFrom && f < kChaseFrom)) goalX = 0.0f;
  if (f >= kChaseFrom) goalZ = kBackZ;
  velocityZ = Toward(velocityZ, m.z, goalZ);
  velocityX = Toward(velocityX, m.x, goalX);
  for (int32_t at : kVolleys)
    if (f == at) HomingVolley();
  const int32_t difficulty = CurrentDifficulty();
  if (f > kSprayFrom && f < kSprayTo && f % kSprayEvery[difficulty] == 0) Spray();
  if (f > kFansFrom && f < kFansTo && f % kFanEvery == 0) HomingFans();
  if (f == kCycle - 1) ++workInt[kCycles];
  counter = f == kSkipFrom ? kSkipTo : (f + 1) % kCycle;
}

void GEnemyMB03_02::HomingVolley() {
  const zet::ModelDrawBlock& m = modelBlock;
  for (float c : {m.x - kTipX, m.x + kTipX}) {
    for (const TipLaser& t : kTipLasers)
      new CEnemyEffectCommon(this, kEffectPop, c + t.x, m.y, m.z + t.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    for (const TipLaser& t : kTipLasers)
      new CEHomingLaser001(kLaserColour, kHomingSnap, c + t.x, m.y, m.z + t.z, t.heading, kTipLaserSpeed,
                           kLaserSegments, kLaserTurn);
  }
  Sound(kSeEnemyLaser2);
}

void GEnemyMB03_02::Spray() {
  const zet::ModelDrawBlock& m = modelBlock;
  const plat::Vector3 left{m.x - kSprayX, m.y, m.z + kSprayZ};
  const plat::Vector3 right{m.x + kSprayX, m.y, m.z + kSprayZ};
  new CEnemyEffectCommon(this, kEffectHitFlash, left.x, left.y, left.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  new CEnemyEffectCommon(this, kEffectHitFlash, right.x, right.y, right.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  Sound(kSeEnemyBulletLarge);
  float& g = workFloat[kSprayAngle];
  if (g > kSprayHigh) {
    g -= kSprayBack;
  } else if (g < kSprayLow) {
    g = kSprayLow;
  }
  for (int32_t i = 0; i < kSprayPairs; ++i) {
    const float d = kSprayFan * static_cast<float>(i);
    const float speed = kSpraySpeed + kSprayLayerSpeed * (kSprayLayer * static_cast<float>(i));
    FireBullet(kLeftSprayBullet, left, g + d, speed);
    FireBullet(kRightSprayBullet, right, 2.0f - g - d, speed);
  }
  g += kSprayTurn;
}

void GEnemyMB03_02::HomingFans() {
  const zet::ModelDrawBlock& m = modelBlock;
  const float gap = kFanGap[CurrentDifficulty()];
  for (float a = kFanFrom; a <= kFanTo; a += gap)
    new CEHomingLaser001(kLaserColour, kHomingTurnDown, m.x + kFanX, m.y, m.z + kFanZ, a, kFanSpeed, kLaserSegments,
                         kLaserTurn);
  for (float a = -kFanFrom; a >= -kFanTo; a -= gap)
    new CEHomingLaser001(kLaserColour, kHomingTurnDown, m.x - kFanX, m.y, m.z + kFanZ, a, kFanSpeed, kLaserSegments,
                         kLaserTurn);
  Sound(kSeEnemyLaser2);
}
