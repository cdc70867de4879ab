#include "game/areas/area5/enemies/GEnemyA05S01.h"

#include "game/areas/area5/Area5Models.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyA05S01;

// Where a kind comes in: x from the column at the top edge or behind the
// ship, z from it at a side edge.
enum class Entry { kTop, kLeft, kRight, kBehind };
struct Own {
  Entry entry = Entry::kTop;
};
using Row = ConstructionRowOf<Own>;

constexpr int32_t kDamage = kHitTakesDamage;
// The carriers' two boxes, side by side along the hull.
constexpr HitBoxRow kCarrierBoxes[] = {
    {{0.45f, 0.0f, 0.0f}, {0.5f, 0.5f, 1.0f}},
    {{-0.45f, 0.0f, 0.0f}, {0.5f, 0.5f, 1.0f}},
};
constexpr plat::Vector3 kCarrierHalf{0.8f, 0.8f, 1.6f};

// Every kind can be hurt, harms the ship as an attack and may be sought by
// the homing weapons; the carriers also by the armoured form's aim, and a
// saber kill of one stops the game a moment. The heavy carrier ends itself
// (its blast and the extra wave), then takes the carrier's explosion.
// clang-format off
constexpr Row kRows[] = {
    {.kind = K::kFighterTop, .model = kModelA5Fighter, .life = 20, .points = 300, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = Cube(0.7f), .homingTarget = 1},
    {.kind = K::kFighterLeft, .model = kModelA5Fighter, .life = 20, .points = 300, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = Cube(0.7f), .homingTarget = 1,
     .own = {Entry::kLeft}},
    {.kind = K::kFighterRight, .model = kModelA5Fighter, .life = 20, .points = 300, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = Cube(0.7f), .homingTarget = 1,
     .own = {Entry::kRight}},
    {.kind = K::kFighterBehind, .model = kModelA5Fighter, .life = 20, .points = 300, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItem, .half = Cube(0.7f), .homingTarget = 1,
     .own = {Entry::kBehind}},
    {.kind = K::kPodCarrier, .model = kModelA5PodCarrier, .scale = 2.8f, .life = 900, .points = 8000, .hit = kDamage,
     .harm = kHarmAttack, .destruction = kDestroyWithItemRing, .half = kCarrierHalf, .homingTarget = 1,
     .saberTarget = 1, .bladeStop = 1, .boxes = BoxList(kCarrierBoxes)},
    {.kind = K::kHeavyCarrier, .model = kModelA5HeavyCarrier, .scale = 2.8f, .life = 2400, .points = 25600,
     .hit = kDamage, .harm = kHarmAttack, .destruction = kDestroyLivesOn, .half = kCarrierHalf, .homingTarget = 1,
     .saberTarget = 1, .bladeStop = 1, .boxes = BoxList(kCarrierBoxes)},
};
// clang-format on

constexpr float kTopEdge = 15.0f;
constexpr float kSideEdge = 20.0f;

constexpr int32_t kHard = 2;

// The fighters: their heading by kind (down, right, left, up the field),
// the approach braking to a stop, the turn toward the ship, the fan and the
// departure.
constexpr float kEntryHeading[4] = {1.0f, 0.5f, 1.5f, 0.0f};
constexpr float kApproachSpeed = 0.3f;
constexpr float kApproachBrake = 0.004f;
constexpr float kTurnLimit = 0.01f;
constexpr float kFanSpeed = 0.2f;
constexpr float kFanSpread = 0.02f;
constexpr float kHardFanSpread = 0.2f;
constexpr float kDepartureAccel = 0.008f;
constexpr float kDepartureRoll = 0.0005f;
constexpr plat::Vector3 kFighterFlame{0.0f, 0.0f, -0.9f};
constexpr float kFighterFlameSize = 1.0f;

// The carriers: down the field, easing toward z 5 and braking past z 7.
constexpr float kCarrierEntry = -0.05f;
constexpr float kCarrierRoll = 0.02f;
constexpr float kSettleZ = 5.0f;
constexpr float kBrakeLine = 7.0f;
constexpr float kEase = 32.0f;
constexpr float kPodCarrierTopSpeed = -0.4f;
constexpr float kHeavyCarrierTopSpeed = -0.2f;
constexpr float kCarrierFlameX = 0.19f, kCarrierFlameZ = -0.6f, kCarrierFlameSize = 0.6f;
// Its weapon pods leave from either side, drifting out and down.
constexpr float kPodSide = 0.5f, kPodAhead = 0.2f;
constexpr float kPodDriftX = 0.3f, kPodDriftZ = -0.2f;
constexpr float kCentreSpeeds[2] = {0.18f, 0.185f};
// The heavy carrier's side guns: a pair from each side every few frames
// (easy, normal, hard), opening by a 64th of a half-turn a frame.
constexpr int32_t kSideGunEvery[3] = {8, 4, 2};
constexpr float kSideGunX = 1.0f;
constexpr float kSideSpeeds[2] = {0.16f, 0.165f};
constexpr float kLeaveAccel = 0.01f;
constexpr float kLeaveSideways = 0.03125f;
constexpr float kBlastRingSpeed = 0.3f;

// Bullet looks.
constexpr int32_t kFanBullet = 0;
constexpr int32_t kSideBullet = 1;
constexpr int32_t kCentreBullet = 2;

}  // namespace

CEnemyGlobal* MakeGEnemyA05S01(int32_t kind, int32_t column) { return new GEnemyA05S01(kind, column); }

GEnemyA05S01::GEnemyA05S01(int32_t enemyKind, int32_t column) : CEnemyClipBySec3D(0), kind(enemyKind) {
  hitFlags.shotHit = kHitTakesDamage;
  hitFlags.blastHit = kHitTakesDamage;
  hitFlags.playerHarm = kHarmAttack;
  homingTarget = 1;
  zet::ModelDrawBlock& m = modelBlock;
  const auto c = static_cast<float>(column);
  m.x = c - 15.0f;
  m.y = 0.0f;
  m.z = kTopEdge;
  const Row* row = FindRow(kRows, kind);
  if (row == nullptr) return;  // a kind without a routine: placed, and nothing more
  ApplyFigures(*this, *row);
  switch (row->own.entry) {
    case Entry::kLeft:
      m.x = -kSideEdge;
      m.z = 15.0f - c;
      break;
    case Entry::kRight:
      m.x = kSideEdge;
      m.z = 15.0f - c;
      break;
    case Entry::kBehind:
      m.z = -kTopEdge;
      break;
    case Entry::kTop:
      break;
  }
  MakeHitBoxes(this, row->boxes);
}

void GEnemyA05S01::Move() {
  switch (kind) {
    case kFighterTop:
    case kFighterLeft:
    case kFighterRight:
    case kFighterBehind:
      MoveFighter();
      break;
    case kPodCarrier:
      MoveCarrier();
      break;
    case kHeavyCarrier:
      MoveHeavyCarrier();
      break;
    default:
      break;
  }
}

// Flies in braking to a stop, takes its aim at the ship, turns toward it
// for 31 frames and fires its fan there (at the aim it took, not where it
// has turned), then speeds away rolling.
void GEnemyA05S01::MoveFighter() {
  zet::ModelDrawBlock& m = modelBlock;
  float& heading = workFloat[kHeading];
  float& speed = workFloat[kSpeed];
  float& aim = workFloat[kAim];
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      speed = kApproachSpeed;
      heading = kEntryHeading[kind];
      if (kind == kFighterBehind) {
        new CEnemyEffectCommon(this, kEffectMarkedSight, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      }
      glowLevel = kExhaustApproach;
      new CEnemyEffectCommonParent(this, kHolderGlowAnchor, kFighterFlame.x, kFighterFlame.y, kFighterFlame.z, 0.0f,
                                   0.0f, 0.0f, kFighterFlameSize, 0, 0.0f, 0.0f, 0.0f);
      state = 1;
      break;
    case 1:
      speed -= kApproachBrake;
      if (speed <= 0.0f) {
        speed = 0.0f;
        aim = AimAtPlayer();
        state = 2;
      }
      break;
    case 2: {
      // The aim taken within a half-turn either way of the heading.
      float t = aim;
      if (t < heading - 1.0f) t += 2.0f;
      if (heading + 1.0f < t) t -= 2.0f;
      heading += Clamp((t - heading) * 0.5f, -kTurnLimit, kTurnLimit);
      if (++workInt[kCounter] > kTurnFrames) {
        state = 3;
        if (kind != kFighterBehind) FireFan();
        glowLevel = kExhaustShot;
      }
      break;
    }
    case 3:
      speed += kDepartureAccel;
      rollVelocity += kDepartureRoll;
      glowLevel = kExhaustDeparture;
      break;
    default:
      break;
  }
  FlyFromHeading();
}

void GEnemyA05S01::FlyFromHeading() {
  float& heading = workFloat[kHeading];
  plat::Vector3 v;
  zet::RotateVector({0.0f, heading * kPi, 0.0f}, &v, {0.0f, 0.0f, workFloat[kSpeed]});
  velocityX = v.x;
  velocityZ = v.z;
  if (heading < 0.0f) heading += 2.0f;
  if (heading > 2.0f) heading -= 2.0f;
  modelBlock.yaw = heading * kPi;
}

void GEnemyA05S01::FireFan() {
  const zet::ModelDrawBlock& m = modelBlock;
  const plat::Vector3 at = GetPosition();
  const float aim = workFloat[kAim];
  new CEnemyEffectCommon(this, kEffectHitFlashSmall, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  PlaySoundAt(kSeEnemyBulletSmall, at);
  for (float a : {aim, aim + kFanSpread, aim - kFanSpread}) FireBullet(kFanBullet, at, a, kFanSpeed);
  if (CurrentDifficulty() == kHard) {
    for (float a : {aim + kHardFanSpread, aim - kHardFanSpread}) FireBullet(kFanBullet, at, a, kFanSpeed);
  }
}

// The carriers come down the field, easing in toward z 5 no faster than
// their top speed; false until they are past z 7 and at work (state 2).
bool GEnemyA05S01::Arrive(float topSpeed) {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  switch (state) {
    case 0:
      velocityZ = kCarrierEntry;
      if (kind == kPodCarrier) rollVelocity = m.x < 0.0f ? kCarrierRoll : -kCarrierRoll;
      glowLevel = kExhaustApproach;
      m.yaw = kPi;
      Flames();
      state = 1;
      return false;
    case 1:
      velocityZ = Max((kSettleZ - m.z) / kEase, topSpeed);
      if (m.z < kBrakeLine) state = 2;
      return false;
    default:
      return true;
  }
}

// Comes down rolling and, once at work, launches its pods with an aimed
// pair every 32 frames (five times), then drifts on off the field.
void GEnemyA05S01::MoveCarrier() {
  if (!Arrive(kPodCarrierTopSpeed) || workInt[kState] != 2) return;
  const int32_t frame = ++workInt[kCounter];
  if (frame % kPodEvery == 0) {
    LaunchPods();
    FireCentrePair();
  }
  if (frame > kPodCarrierFrames) workInt[kState] = 3;
}

// Settles at z 5 following the ship sideways; its pods and the aimed pair
// every 32 frames, and between them its two side streams, opening a little
// more with every pair. After 600 frames it leaves up the field. Destroyed,
// it lets the map's extra wave in.
void GEnemyA05S01::MoveHeavyCarrier() {
  const zet::ModelDrawBlock& m = modelBlock;
  if (Arrive(kHeavyCarrierTopSpeed)) {
    if (workInt[kState] == 2) {
      plat::Vector3 ship;
      GetPlayerPositionOrZero(ship);
      velocityZ = (kSettleZ - m.z) / kEase;
      velocityX = (ship.x - m.x) / kEase;
      const int32_t frame = ++workInt[kCounter];
      if (frame % kPodEvery == 0) LaunchPods();
      const int32_t every = kSideGunEvery[CurrentDifficulty()];
      if (frame % every == 0) FireSideStreams(every);
      if (frame % kPodEvery == 0) FireCentrePair();
      if (frame > kHeavyCarrierFrames) workInt[kState] = 3;
    } else {
      velocityZ += kLeaveAccel;
      velocityX *= kLeaveSideways;
    }
  }
  if (life <= 0) {
    gExtraWave = 1;
    destructionClass = kDestroyWithItemRing;
    BlastRing();
  }
}

// A pair from either side, the left one turned the spread from the aim one
// way, the right one the other; the spread opens by a 64th of a half-turn
// for every frame since the last pair.
void GEnemyA05S01::FireSideStreams(int32_t every) {
  const zet::ModelDrawBlock& m = modelBlock;
  float& spread = workFloat[kSpread];
  const float aim = AimAtPlayer();
  new CEnemyEffectCommon(this, kEffectHitFlash, m.x - kSideGunX, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  new CEnemyEffectCommon(this, kEffectHitFlash, m.x + kSideGunX, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  for (float speed : kSideSpeeds) FireBullet(kSideBullet, {m.x - kSideGunX, 0.0f, m.z}, aim - spread, speed);
  for (float speed : kSideSpeeds) FireBullet(kSideBullet, {m.x + kSideGunX, 0.0f, m.z}, aim + spread, speed);
  spread += static_cast<float>(every) / 64.0f;
  Sound(kSeEnemyBulletSmall);
}

void GEnemyA05S01::Flames() {
  for (float x : {kCarrierFlameX, -kCarrierFlameX}) {
    new CEnemyEffectCommonParent(this, kHolderGlowAnchor, x, 0.0f, kCarrierFlameZ, 0.0f, 0.0f, 0.0f, kCarrierFlameSize,
                                 0, 0.0f, 0.0f, 0.0f);
  }
}

void GEnemyA05S01::LaunchPods() {
  const zet::ModelDrawBlock& m = modelBlock;
  new CEnemyWeapons(this, kWeaponMine, m.x - kPodSide, m.y, m.z + kPodAhead, -kPodDriftX, 0.0f, kPodDriftZ);
  new CEnemyWeapons(this, kWeaponMine, m.x + kPodSide, m.y, m.z + kPodAhead, kPodDriftX, 0.0f, kPodDriftZ);
  Sound(kSeMissile);
}

void GEnemyA05S01::FireCentrePair() {
  const zet::ModelDrawBlock& m = modelBlock;
  const float aim = AimAtPlayer();
  new CEnemyEffectCommon(this, kEffectHitFlash, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  for (float speed : kCentreSpeeds) FireBullet(kCentreBullet, GetPosition(), aim, speed);
}

// Its pieces fly out round it, a 32nd of a turn apart.
void GEnemyA05S01::BlastRing() {
  const plat::Vector3 at = GetPosition();
  for (int32_t k = 0; k < kBlastRing; ++k) {
    const float a = static_cast<float>(k) * kPi / 16.0f;
    Explode(kExplosionBlast, at, {kBlastRingSpeed * SinF(a), 0.0f, kBlastRingSpeed * CosF(a)});
  }
}

float GEnemyA05S01::AimAtPlayer() const {
  plat::Vector3 ship;
  GetPlayerPositionOrZero(ship);
  return zet::GetDirectionAngle(GetPosition(), ship);
}
