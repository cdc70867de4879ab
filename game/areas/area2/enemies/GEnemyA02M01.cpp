#include "game/areas/area2/enemies/GEnemyA02M01.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area2/Area2Models.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr int32_t kEasy = 0, kHard = 2;

// Where a body comes in and where it settles.
struct Entry {
  bool body = false;
  bool fromTop = false;
  float x = 0.0f;        // side entries: the edge
  float settleX = 0.0f;  // side entries: where it eases to
};
using Row = ConstructionRowOf<Entry>;

// The bodies: hit, harmful, sought by the homing weapons, a saber kill
// stops the blade; two hit boxes on their flanks. They rise from y -20
// (the row's `at`). The hatches ride on their body, neither hit nor
// harmful, and never sought.
constexpr HitBoxRow kBodyBoxes[] = {{{0.5f, 0.0f, -0.1f}, Cube(0.7f)}, {{-0.5f, 0.0f, -0.1f}, Cube(0.7f)}};
constexpr Row kBody{.model = kModelA2MediumBody,
                    .scale = 3.5f,
                    .life = 1200,
                    .points = 3500,
                    .hit = kHitTakesDamage,
                    .harm = kHarmAttack,
                    .destruction = kDestroyWithItemRing,
                    .half = Cube(1.2f),
                    .homingTarget = 1,
                    .bladeStop = 1,
                    .at = {0.0f, -20.0f, 0.0f},
                    .boxes = BoxList(kBodyBoxes)};

constexpr Row Body(int32_t variant, Entry entry) {
  Row row = kBody;
  row.kind = variant;
  row.own = entry;
  row.own.body = true;
  return row;
}

using K = GEnemyA02M01;
constexpr Row kRows[] = {
    Body(K::kFromTop, {.fromTop = true}),
    Body(K::kFromLeft, {.x = -15.0f, .settleX = -6.0f}),
    Body(K::kFromRight, {.x = 15.0f, .settleX = 6.0f}),
    Body(K::kAcrossLeft, {.x = -15.0f, .settleX = 6.0f}),
    Body(K::kAcrossRight, {.x = 15.0f, .settleX = -6.0f}),
    {.kind = K::kLeftHatch, .model = kModelA2MediumHatchLeft, .link = RowLink::kParentAndOwner},
    {.kind = K::kRightHatch, .model = kModelA2MediumHatchRight, .link = RowLink::kParentAndOwner},
};

const Entry* FindEntry(int32_t variant) {
  const Row* row = FindRow(kRows, variant);
  return row != nullptr && row->own.body ? &row->own : nullptr;
}

// The rise: eased towards z 3 (from the top) or the settling x, always
// drifting down at least 0.02 a frame, up onto the play plane from frame 31.
constexpr float kSettleZ = 3.0f;
constexpr float kEase = 20.0f;
constexpr float kMinDrift = -0.02f;
constexpr int32_t kRiseFrames = 180;
constexpr float kRiseTargetY = -1.0f;
constexpr float kSurfaceSpeed = 0.05f;

// Engine flames at the stern; a third in the nose burns while it brakes.
constexpr float kFlameX = 0.22f, kFlameZ = -0.4f, kNoseFlameZ = 0.3f, kFlameSize = 0.4f;
constexpr int32_t kGlowCruise = 1, kGlowBurn = 2, kGlowFlare = 3;

// The attack: three fans, a ring on hard, then it leaves.
struct FanShape {
  int32_t frame;
  float muzzleAngle, radius, spread;
};
constexpr FanShape kFans[3] = {{40, 0.4f, 1.5f, 0.2f}, {50, 0.45f, 2.0f, 0.3f}, {60, 0.5f, 2.5f, 0.45f}};
constexpr float kFanSpeeds[6] = {0.1f, 0.125f, 0.15f, 0.175f, 0.2f, 0.225f};
constexpr int32_t kRingFrame = 41;
constexpr int32_t kRingBullets = 16;
constexpr float kRingSpeed = 0.185f;
constexpr int32_t kFlamesOutFrame = 119, kLeaveFrame = 120;
constexpr float kLeaveAcceleration = 0.0035f;
constexpr float kLeaveRoll = 0.002f;
constexpr float kTurnLimit = 0.01f;

// The hatches: where each pair sits on the body and when it opens.
constexpr float kHatchX = 0.37f, kHatchY = 0.085f;
constexpr float kHatchZ[3] = {0.08f, -0.0675f, -0.215f};
constexpr int32_t kHatchDelay[3] = {60, 80, 100};
constexpr float kHatchSwing = 0.1f;
constexpr int32_t kHatchFireAfter = 30;
constexpr float kHatchMissileSpeed = 0.16f;
constexpr float kHatchMissileTurn = 0.01f;

enum BodyState : int32_t { kSetUp = 0, kRising = 1, kAttack = 2, kLeaving = 3 };
enum HatchState : int32_t { kHatchSetUp = 0, kClosed = 1, kOpening = 2, kOpen = 3, kSpent = 4 };

bool IsHatch(int32_t variant) { return variant == GEnemyA02M01::kLeftHatch || variant == GEnemyA02M01::kRightHatch; }

}  // namespace

CEnemyGlobal* MakeGEnemyA02M01(int32_t variant, int32_t column) { return new GEnemyA02M01(variant, column, nullptr); }

GEnemyA02M01::GEnemyA02M01(int32_t kind, int32_t column, CEnemyGlobal* parent)
    : BossPartOf<CEnemyClipBySec3D>(0), variant(kind) {
  zet::ModelDrawBlock& m = modelBlock;
  const Row* row = FindRow(kRows, variant);
  if (row == nullptr) return;  // a variant without a routine
  ApplyFigures(*this, *row);
  LinkToCreator(*this, parent, row->link);
  if (!row->own.body) return;
  const Entry* entry = &row->own;
  armour = 0;
  m.yaw = kPi;
  workFloat[kHeading] = 1.0f;
  if (entry->fromTop) {
    m.x = static_cast<float>(column - 15);
    m.z = 15.0f;
  } else {
    m.x = entry->x;
    m.z = static_cast<float>(15 - column);
  }
  m.y = row->at.y;
  MakeHitBoxes(this, row->boxes);
  for (int32_t pair = 0; pair < 3; ++pair) {
    for (int32_t side : {kLeftHatch, kRightHatch}) {
      auto* hatch = new GEnemyA02M01(side, 0, this);
      hatch->workInt[kPair] = pair;
    }
  }
}

void GEnemyA02M01::Move() {
  if (IsHatch(variant)) {
    MoveHatch();
  } else if (FindEntry(variant) != nullptr) {
    MoveBody();
  }
}

void GEnemyA02M01::EngineFlame(float x, float y, float z) {
  new CEnemyEffectCommonParent(this, kHolderGlowAnchor, x, y, z, 0.0f, 0.0f, 0.0f, kFlameSize, 0, 0.0f, 0.0f, 0.0f);
}

// Six pairs from two muzzles either side of the heading, faster and faster.
void GEnemyA02M01::Fan(float muzzleAngle, float radius, float spread) {
  const zet::ModelDrawBlock& m = modelBlock;
  const float h = workFloat[kHeading];
  const plat::Vector3 first{m.x + radius * SinF(kPi * (h + muzzleAngle)), m.y,
                            m.z + radius * CosF(kPi * (h + muzzleAngle))};
  const plat::Vector3 second{m.x + radius * SinF(kPi * (h - muzzleAngle)), m.y,
                             m.z + radius * CosF(kPi * (h - muzzleAngle))};
  for (const plat::Vector3& at : {first, second})
    new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
  for (float speed : kFanSpeeds) {
    FireBullet(1, first, h + spread, speed);
    FireBullet(1, second, h - spread, speed);
  }
  Sound(kSeEnemyBulletSmall);
}

void GEnemyA02M01::MoveBody() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  int32_t& state = workInt[kState];
  switch (state) {
    case kSetUp:
      saberTarget = 1;
      glowLevel = kGlowCruise;
      EngineFlame(kFlameX, 0.0f, kFlameZ);
      EngineFlame(-kFlameX, 0.0f, kFlameZ);
      state = kRising;
      break;
    case kRising: {
      if (variant == kFromTop) velocityZ = (kSettleZ - m.z) / kEase;
      if (variant != kFromTop) velocityX = (FindEntry(variant)->settleX - m.x) / kEase;
      if (velocityZ > kMinDrift) velocityZ = kMinDrift;
      if (counter > 30) velocityY = (kRiseTargetY - m.y) / kEase;
      ++counter;
      if (counter == 30) {
        glowLevel = kGlowFlare;
        EngineFlame(0.0f, 0.0f, kNoseFlameZ);
      }
      if (counter == 31) glowLevel = kGlowBurn;
      if (counter == 45) glowLevel = kGlowCruise;
      if (counter == kRiseFrames) {
        counter = 0;
        state = kAttack;
      }
      break;
    }
    case kAttack: {
      if (m.y < 0.0f) {
        velocityY = kSurfaceSpeed;
      } else {
        m.y = 0.0f;
        velocityY = 0.0f;
      }
      ++counter;
      // On easy the body never fires: only its hatches do.
      const int32_t difficulty = CurrentDifficulty();
      if (difficulty != kEasy) {
        for (const FanShape& f : kFans)
          if (counter == f.frame) Fan(f.muzzleAngle, f.radius, f.spread);
      }
      // The ring's flash effect (kind 6) has no picture and never ends by
      // itself: made here, sixteen of them would stay on the field unseen
      // for the rest of the game. The ring comes without it.
      if (counter == kRingFrame && difficulty == kHard) {
        for (int32_t i = 0; i < kRingBullets; ++i)
          FireBullet(6, GetPosition(), 0.125f * static_cast<float>(i), kRingSpeed);
      }
      if (counter == kFlamesOutFrame) glowLevel = 0;
      if (counter == kLeaveFrame) {
        glowLevel = kGlowFlare;
        EngineFlame(kFlameX, 0.0f, kFlameZ);
        EngineFlame(-kFlameX, 0.0f, kFlameZ);
        state = kLeaving;
      }
      break;
    }
    default:
      glowLevel = kGlowBurn;
      velocityZ -= kLeaveAcceleration;
      rollVelocity += m.x < 0.0f ? -kLeaveRoll : kLeaveRoll;
      break;
  }
  if (variant != kFromTop) TurnTowardPlayer();
  float& heading = workFloat[kHeading];
  if (heading < 0.0f) heading += 2.0f;
  if (heading > 2.0f) heading -= 2.0f;
  m.yaw = kPi * heading;
}

// Half the way onto the ship (onto straight down once it leaves), at most
// 0.01 half-turns a frame.
void GEnemyA02M01::TurnTowardPlayer() {
  float& heading = workFloat[kHeading];
  float target = workInt[kState] == kLeaving ? 1.0f : zet::GetDirectionAngle(GetPosition(), PlayerOrOrigin());
  while (target > heading + 1.0f) target -= 2.0f;
  while (target < heading - 1.0f) target += 2.0f;
  heading += Clamp((target - heading) / 2.0f, -kTurnLimit, kTurnLimit);
}

// Rides its body closed until its delay has passed, swings open, and fires
// one missile outwards 30 frames later.
void GEnemyA02M01::MoveHatch() {
  const bool left = variant == kLeftHatch;
  int32_t& counter = workInt[kCounter];
  int32_t& state = workInt[kState];
  const int32_t pair = Clamp(workInt[kPair], 0, 2);
  switch (state) {
    case kHatchSetUp:
      workFloat[kOffsetX] = left ? -kHatchX : kHatchX;
      workFloat[kOffsetY] = kHatchY;
      workFloat[kOffsetZ] = kHatchZ[pair];
      workInt[kDelay] = kHatchDelay[pair];
      state = kClosed;
      break;
    case kClosed:
      if (++counter == workInt[kDelay]) {
        counter = 0;
        state = kOpening;
      }
      break;
    case kOpening: {
      const float open = left ? kQuarterTurn : -kQuarterTurn;
      if (left ? modelBlock.roll < open : modelBlock.roll > open) {
        rollVelocity = left ? kHatchSwing : -kHatchSwing;
      } else {
        rollVelocity = 0.0f;
        modelBlock.roll = open;
        counter = 0;
        PlaySoundEffect(kSeHatch, 0);
        state = kOpen;
      }
      break;
    }
    case kOpen:
      if (++counter == kHatchFireAfter) {
        const CEnemyGlobal* body = GetParent(this);
        const float bodyHeading = body != nullptr ? body->workFloat[kHeading] : 1.0f;
        const float out = 0.25f + 0.1f * static_cast<float>(pair);
        const plat::Vector3 at = GetPosition();
        new CEneyMissile(kMissileHoming, at.x, at.y, at.z, left ? bodyHeading - out : bodyHeading + out,
                         kHatchMissileSpeed, kHatchMissileTurn);
        PlaySoundEffect(kSeMissile, 0);
        counter = 0;
        state = kSpent;
      }
      break;
    default:
      break;
  }
  Place();
}
