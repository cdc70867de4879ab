#include "game/areas/area2/midboss/GEnemyBM02.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area2/Area2Models.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyBM02;

// A body's boxes: its nose, its middle and three along each flank.
constexpr HitBoxRow kBodyBoxes[] = {
    {{0.0f, 0.0f, 0.4f}, {0.45f, 0.45f, 0.45f}}, {{0.0f, 0.0f, 0.05f}, {1.0f, 0.8f, 1.3f}},
    {{-0.2f, 0.0f, 0.05f}, {0.4f, 0.4f, 1.0f}},  {{-0.35f, 0.0f, 0.0f}, {0.4f, 0.4f, 1.0f}},
    {{-0.5f, 0.0f, -0.05f}, {0.4f, 0.4f, 1.0f}}, {{0.2f, 0.0f, 0.05f}, {0.4f, 0.4f, 1.0f}},
    {{0.35f, 0.0f, 0.0f}, {0.4f, 0.4f, 1.0f}},   {{0.5f, 0.0f, -0.05f}, {0.4f, 0.4f, 1.0f}},
};
// The left wing's boxes from its root outwards; the right wing's mirror them.
constexpr HitBoxRow kLeftWingBoxes[] = {
    {{0.0f, 0.0f, -0.11f}, {0.2f, 0.2f, 1.2f}},
    {{-0.1f, 0.0f, -0.05f}, {0.3f, 0.4f, 0.85f}},
    {{-0.2f, 0.05f, 0.025f}, {0.3f, 0.4f, 0.75f}},
    {{-0.3f, 0.1f, 0.1f}, {0.3f, 0.4f, 0.65f}},
};

// The pieces block the ship's weapons and harm it as bodies, and end
// themselves at life 0; the batteries are never hit and never harmful.
// `at` is the offset in the parent's frame; the bodies and batteries hang
// on their parent, the wings are owned by it too.
constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kLives = kDestroyLivesOn;
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = K::kController, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .half = {}},
    {.kind = K::kLeftBody, .model = kModelA2MidBossBody, .scale = 4.5f, .life = 9000, .points = 15000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {0.5f, 0.8f, 1.5f}, .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .link = RowLink::kParent, .boxes = BoxList(kBodyBoxes)},
    {.kind = K::kRightBody, .model = kModelA2MidBossBody, .scale = 4.5f, .life = 9000, .points = 15000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {0.5f, 0.8f, 1.5f}, .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .link = RowLink::kParent, .boxes = BoxList(kBodyBoxes)},
    {.kind = K::kLeftWing, .model = kModelA2MidBossLeftWing, .life = 0, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = {0.3f, 0.5f, 0.8f}, .at = {-0.7f, 0.0f, 0.0f}, .link = RowLink::kParentAndOwner},
    {.kind = K::kRightWing, .model = kModelA2MidBossRightWing, .life = 0, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = {0.3f, 0.5f, 0.8f}, .at = {0.7f, 0.0f, 0.0f}, .link = RowLink::kParentAndOwner},
    {.kind = K::kBatteryOuterLeft, .model = kModelA2MidBossBattery, .destruction = kLives, .half = {0.5f, 0.5f, 0.6f},
     .at = {-0.55f, 0.05f, -0.2f}, .link = RowLink::kParent},
    {.kind = K::kBatteryInnerLeft, .model = kModelA2MidBossBattery, .destruction = kLives, .half = {0.5f, 0.5f, 0.6f},
     .at = {-0.32f, 0.05f, -0.15f}, .link = RowLink::kParent},
    {.kind = K::kBatteryInnerRight, .model = kModelA2MidBossBattery, .destruction = kLives, .half = {0.5f, 0.5f, 0.6f},
     .at = {0.32f, 0.05f, -0.15f}, .link = RowLink::kParent},
    {.kind = K::kBatteryOuterRight, .model = kModelA2MidBossBattery, .destruction = kLives, .half = {0.5f, 0.5f, 0.6f},
     .at = {0.55f, 0.05f, -0.2f}, .link = RowLink::kParent},
};
// clang-format on

// The controller comes in from z 15 to z 1, unwinding a roll of 3 pi.
constexpr float kArrivalZ = 1.0f;
constexpr float kArrivedZ = 1.05f;
constexpr float kArrivalRoll = 3.0f * kPi;
constexpr float kArrivalEase = 20.0f;
constexpr float kMaxUnroll = -0.25f;
constexpr float kLeaveClimb = 0.002f;
constexpr float kLeaveSink = -0.003f;

// The bodies: each on an ellipse about the controller.
constexpr float kOrbitStep = 0.002f;
constexpr float kOrbitX = 10.0f, kOrbitZ = 9.0f;
constexpr float kBank = 0.005f;
constexpr float kFlameX = 0.2f, kFlameZ = -0.5f, kFlameSize = 0.4f;

// The last gunship's spread: seven bullets on frames 70, 77, 84 and 91 of
// every 128, each spread a hundredth faster.
constexpr int32_t kSpreadFrom = 64, kSpreadUntil = 96, kSpreadEvery = 7;
constexpr int32_t kBodyCycle = 128;
constexpr float kSpreadAngles[7] = {0.0f, 0.2f, 0.4f, 0.6f, -0.2f, -0.4f, -0.6f};
constexpr float kSpreadSpeeds[7] = {0.125f, 0.13f, 0.135f, 0.14f, 0.145f, 0.15f, 0.155f};
constexpr float kSpreadStep = 0.01f;
constexpr int32_t kSpreadBullet = 2;

enum BodyState : int32_t { kBodySetUp = 0, kWaiting = 1, kReady = 2, kFighting = 3 };

}  // namespace

CEnemyGlobal* MakeGEnemyBM02(int32_t variant, int32_t /*column*/) { return new GEnemyBM02(variant, nullptr); }

GEnemyBM02::GEnemyBM02(int32_t piece, CEnemyGlobal* parent) : CBossPart(0), variant(piece) {
  hitFlags.shotHit = kHitBlocks;
  hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  destructionClass = kDestroyLivesOn;
  const ConstructionRow* c = FindRow(kRows, variant);
  if (c == nullptr) return;  // a broken piece is never made as one
  zet::ModelDrawBlock& m = modelBlock;
  ApplyFigures(*this, *c);
  workFloat[kOffsetX] = c->at.x;
  workFloat[kOffsetY] = c->at.y;
  workFloat[kOffsetZ] = c->at.z;
  LinkToCreator(*this, parent, c->link);
  MakeHitBoxes(this, c->boxes);
  switch (variant) {
    case kController:
      m.z = 15.0f;
      m.roll = kArrivalRoll;
      break;
    case kLeftBody:
    case kRightBody:
      workInt[kSide] = variant == kLeftBody ? 0 : 1;
      workFloat[kOrbit] = variant == kLeftBody ? 1.5f : 0.5f;
      // Straight down the field until it has seen the ship.
      workFloat[kAim] = 1.0f;
      break;
    case kLeftWing:
    case kRightWing: {
      const bool left = variant == kLeftWing;
      m.roll = left ? -kQuarterTurn : kQuarterTurn;
      workInt[kSide] = left ? 0 : 1;
      const float mirror = left ? 1.0f : -1.0f;
      for (const HitBoxRow& b : kLeftWingBoxes)
        new CEnemyDamageObject(this, mirror * b.offset.x, b.offset.y, b.offset.z, b.half.x, b.half.y, b.half.z);
      break;
    }
    default:  // the batteries
      m.pitch = kPi;
      break;
  }
}

void GEnemyBM02::Move() {
  switch (variant) {
    case kController:
      MoveController();
      break;
    case kLeftBody:
    case kRightBody:
      MoveBody();
      break;
    case kLeftWing:
    case kRightWing:
      MoveWing();
      break;
    case kBatteryOuterLeft:
    case kBatteryInnerLeft:
    case kBatteryInnerRight:
    case kBatteryOuterRight:
      MoveBattery();
      break;
    case kBrokenWing:
      MoveBrokenWing();
      break;
    case kBurntBattery:
      MoveBurntBattery();
      break;
    case kWreck:
      MoveWreck();
      break;
    default:
      break;
  }
}

// Builds the gunships, rolls them in, counts their fight and takes them away
// 1500 frames into it. From the first finished wreck until then the map's
// extra waves spawn.
void GEnemyBM02::MoveController() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  int32_t& state = workInt[kState];
  switch (state) {
    case kBuild:
      new GEnemyBM02(kLeftBody, this);
      new GEnemyBM02(kRightBody, this);
      state = kArrive;
      break;
    case kArrive:
      velocityZ = (kArrivalZ - m.z) / kArrivalEase;
      rollVelocity = Max(-m.roll / kArrivalEase, kMaxUnroll);
      if (m.z < kArrivedZ) {
        state = kFight;
        velocityZ = 0.0f;
        rollVelocity = 0.0f;
        m.roll = 0.0f;
      }
      break;
    case kFight:
      ++counter;
      if (workInt[kCount] == 2) state = kBothDown;
      break;
    default:
      ++counter;
      break;
  }
  if (workInt[kCount] != 0) gExtraWave = 1;
  if (counter >= kLeaveFrom) {
    velocityZ += kLeaveClimb;
    velocityY += kLeaveSink;
  }
  if (counter >= kGoneAt) {
    KillObject(this);
    gExtraWave = 0;
  }
}

// Stands beside the controller, armed at its 180th frame, then circles the
// field banking on the turns; the last one left fires its spread.
void GEnemyBM02::MoveBody() {
  if (!FollowParent()) return;
  const CEnemyGlobal* controller = GetParent(this);
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& counter = workInt[kCounter];
  int32_t& state = workInt[kState];
  float& orbit = workFloat[kOrbit];
  // Without a ship it keeps the last direction it had.
  if (gPlayer != nullptr) {
    plat::Vector3 player{0.0f, 0.0f, 0.0f};
    GetPlayerPosition(player);
    workFloat[kAim] = zet::GetDirectionAngle(GetPosition(), player);
  }
  switch (state) {
    case kBodySetUp:
      new GEnemyBM02(kLeftWing, this);
      new GEnemyBM02(kRightWing, this);
      for (int32_t battery = kBatteryOuterLeft; battery <= kBatteryOuterRight; ++battery) new GEnemyBM02(battery, this);
      glowLevel = 1;
      for (float x : {-kFlameX, kFlameX})
        new CEnemyEffectCommonParent(this, kHolderGlowAnchor, x, 0.0f, kFlameZ, 0.0f, 0.0f, 0.0f, kFlameSize, 0, 0.0f,
                                     0.0f, 0.0f);
      state = kWaiting;
      break;
    case kWaiting:
    case kReady:
      if (state == kWaiting && controller->workInt[kState] == kFight) state = kReady;
      if (++counter == kArmedAt) {
        ++state;
        hitFlags.shotHit = kHitTakesDamage;
        hitFlags.blastHit = kHitTakesDamage;
        destructionClass = kDestroyLivesOn;
        hitFlags.playerHarm = kHarmBody;
        counter = 0;
        ShowLifeGauge(this, variant == kLeftBody ? 0 : 1);
        new CEnemyEffectCommon(this, kEffectLockOnMarker, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      }
      break;
    default: {
      orbit += kOrbitStep;
      m.roll += orbit > 0.5f && orbit < 1.5f ? kBank : -kBank;
      float& bonus = workFloat[kSpreadBonus];
      if (counter == kSpreadFrom) bonus = 0.0f;
      if (controller->workInt[kCount] == 1 && m.y > -1.0f && m.y < 1.0f && counter > kSpreadFrom &&
          counter < kSpreadUntil && counter % kSpreadEvery == 0) {
        new CEnemyEffectCommon(this, kEffectHitFlash, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f, 0, 0.0f);
        const float d = workFloat[kAim];
        for (int32_t i = 0; i < 7; ++i)
          FireBullet(kSpreadBullet, GetPosition(), d + kSpreadAngles[i], bonus + kSpreadSpeeds[i]);
        bonus += kSpreadStep;
        Sound(kSeEnemyBulletLarge);
      }
      counter = (counter + 1) % kBodyCycle;
      break;
    }
  }
  rollVelocity = -m.roll / 20.0f;
  if (orbit < 0.0f) orbit += 2.0f;
  if (orbit >= 2.0f) orbit -= 2.0f;
  workFloat[kOffsetX] = kOrbitX * SinF(kPi * orbit);
  workFloat[kOffsetY] = 0.0f;
  workFloat[kOffsetZ] = kOrbitZ * CosF(kPi * orbit);
  Place();
  if (life <= 0) {
    variant = kWreck;
    state = 0;
    workInt[kCount] = 1;
    new CEnemyItem(kItemBurst, m.x, m.y, m.z, 0.0f, 0.0f);
  }
}
