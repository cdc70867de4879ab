#include "game/areas/area5/boss/GSBoss05.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/boss/GSBoss05BbObject.h"
#include "game/areas/area5/boss/GSBoss05parts.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss05;

constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kLives = kDestroyLivesOn;

// Three boxes across the shield's face, in its frame.
constexpr HitBoxRow kShieldBoxes[] = {
    {{-0.04f, -0.05f, 0.17f}, {0.3f, 0.7f, 0.3f}},
    {{0.0f, -0.05f, 0.17f}, {0.3f, 0.7f, 0.3f}},
    {{0.04f, -0.05f, 0.17f}, {0.3f, 0.7f, 0.3f}},
};

// The head, core and shields block shots until their phase makes them
// targets (their routines open them). Kinds 5 and 6 and any other kind get
// nothing.
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = K::kController, .model = kModelPlaceholder, .half = {}},
    {.kind = K::kGroup, .model = kModelPlaceholder, .scale = K::kGroupScale},
    {.kind = K::kMainBody, .model = kModelA5BossBody, .link = RowLink::kParent},
    {.kind = K::kHead, .model = kModelA5BossHead, .life = 12000, .points = 50000, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = Cube(0.5f), .homingTarget = 1, .saberTarget = 1, .link = RowLink::kParent},
    {.kind = K::kCore, .model = kModelA5BossCore, .life = 18000, .points = 110000, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = {1.0f, 3.0f, 1.0f}, .homingTarget = 1, .saberTarget = 1,
     .link = RowLink::kParent},
    {.kind = K::kPipe, .model = kModelA5Shaft, .link = RowLink::kParentAndOwner},
    {.kind = K::kShield, .model = kModelA5BossShield, .life = 6400, .points = 12000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .link = RowLink::kParent, .boxes = BoxList(kShieldBoxes)},
};
// clang-format on

// The rise: from 30 below, 0.05 a frame, pushing the ship down to -7.
constexpr float kRiseDepth = -30.0f;
constexpr float kRiseSpeed = 0.05f;
constexpr float kShipPushLimit = -7.0f;
constexpr float kShipPush = 0.025f;
// The lift after the first phase: to 4 up, slowly for the first 30 frames.
constexpr int32_t kLiftDelay = 120;
constexpr int32_t kSlowLiftFrames = 30;
constexpr float kSlowLiftStep = 0.0125f;
constexpr float kLiftStep = 0.025f;
constexpr float kLiftTop = 4.0f;
constexpr int32_t kLiftHoldFrames = 60;
constexpr float kTurnStep = 0.002f;  // radians a frame, the group's turn and the main body's
// The sinking.
constexpr float kSinkAccel = 0.001f;
constexpr float kSinkTopSpeed = -1.5f;
constexpr float kGoneBelow = -400.0f;
constexpr float kFinaleFlash = 3.0f;

// The main body's drift along z in the group's frame, by phase.
constexpr float kRiseOffsetZ = 0.25f;
constexpr float kFoldOffsetZ = 0.1875f;
constexpr float kOffsetEase = 32.0f;
// Nine bursts round the legs as they fold (counters 1, 5, ... 33).
constexpr int32_t kLegBurstsUntil = 36;
constexpr float kLegBurstRadius = 8.0f;
constexpr float kLegBurstDrop = 10.0f;

// The cage: three rings of sixteen panels, the middle one half a step round.
constexpr float kPanelStep = 0.125f;
constexpr float kRingHeights[3] = {0.0f, -3.0f, -6.0f};
constexpr float kLegAngles[4] = {0.25f, 0.75f, 1.25f, 1.75f};

// The leg lasers, on the group's 1600-frame counter.
constexpr int32_t kLegLasersFrom = 1020;
constexpr int32_t kLegLasersUntil = 1359;
constexpr int32_t kLegCycle = 128;
constexpr int32_t kLegChargeUntil = 60;
constexpr int32_t kLegFireFrom = 61;
constexpr int32_t kLegFireUntil = 75;
constexpr int32_t kLegFirePeriod[3] = {16, 8, 4};
constexpr int32_t kLegChargeGlowUntil = 30;
constexpr float kLegReach = 8.0f;
constexpr float kLegDrop = 9.0f;
constexpr float kLegFrontZ = -4.0f;  // only legs on the ship's side of the body fire
constexpr float kLegLaserSpeed = 0.2f;
constexpr int32_t kLegLaserSegments = 12;
constexpr float kLegLaserTurn = 0.005f;

// The camera framings the fight asks for and its end's script.
constexpr int32_t kFramingPlay = 0;
constexpr int32_t kFramingLifted = 3;
constexpr int32_t kCameraEnd = 505;

// rand() mod n - n / 2, in tenths.

// The ship's place, to be nudged: null when there is no ship.
CEnemyRender3D* Ship() { return GetShipFace() != nullptr ? dynamic_cast<CEnemyRender3D*>(gPlayer) : nullptr; }

}  // namespace

GSBoss05::GSBoss05(CEnemyGlobal* link, int32_t bossKind) : CBossPart(0), kind(bossKind) {
  chainByte = 0;
  const ConstructionRow* row = FindRow(kRows, kind);
  if (row == nullptr) return;
  ApplyFigures(*this, *row);
  if (kind == kController) {
    stage = dynamic_cast<CStageController*>(link);
    // No more of the map's enemies while the boss fights.
    StopMapScroll();
  } else if (kind == kGroup) {
    controller = dynamic_cast<GSBoss05*>(link);
  } else {
    LinkToCreator(*this, link, row->link);
  }
  if (kind == kCore) modelBlock.blendMode = zet::kBlendAdd;
  MakeHitBoxes(this, row->boxes);
}

void GSBoss05::Move() {
  switch (kind) {
    case kController:
      MoveController();
      break;
    case kGroup:
      MoveGroup();
      break;
    case kMainBody:
      MoveMainBody();
      break;
    case kHead:
      MoveHead();
      break;
    case kCore:
      MoveCore();
      break;
    case kPipe:
      MovePipe();
      break;
    case kShield:
      MoveShield();
      break;
    default:
      break;
  }
}

// Makes the group and plays the boss track; stops it once the second phase
// is over; after the group's explosions tells the stage and calls the
// final boss in (only with a stage, and once); lingers and goes.
void GSBoss05::MoveController() {
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case kControllerStart:
      new GSBoss05(this, kGroup);
      StartBossTrack();
      state = kControllerFighting;
      break;
    case kControllerBeaten:
      StopTrack(kBossTrack);
      state = kControllerExploding;
      break;
    case kControllerExploding:
      frame = 0;
      break;
    case kControllerHandOver:
      if (CStageController* s = stage.Live()) {
        s->Signal(StageSignal::kBossDown);
        MakeGSLastBoss(s);
      }
      state = kControllerLeaving;
      break;
    case kControllerLeaving:
      if (++frame == kControllerLingers) KillObject(this);
      break;
    default:
      break;
  }
}

void GSBoss05::MoveGroup() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  workFloat[kHeadingCopy] = m.yaw / kPi;
  switch (state) {
    case kGroupSetUp:
      m.x = m.z = 0.0f;
      m.y = kRiseDepth;
      new GSBoss05(this, kMainBody);
      new CEnemyLight(kLightToViolet, this);
      state = kGroupRise;
      break;
    case kGroupRise:
      if (CEnemyRender3D* ship = Ship(); ship != nullptr && ship->modelBlock.z > kShipPushLimit)
        ship->modelBlock.z -= kShipPush;
      ++frame;
      velocityY = kRiseSpeed;
      if (m.y > 0.0f) {
        velocityY = 0.0f;
        m.y = 0.0f;
        frame = 0;
        SetCameraMode(0, kFramingPlay);
        state = kFirstPhase;
      }
      break;
    case kFirstPhaseOver:
      if (++frame > kLiftDelay) {
        new CEnemyLight(kLightToEmber, this);
        frame = 0;
        state = kLift;
      }
      break;
    case kLift:
      ++frame;
      m.y += frame < kSlowLiftFrames ? kSlowLiftStep : kLiftStep;
      if (m.y >= kLiftTop) {
        m.y = kLiftTop;
        frame = 0;
        state = kLiftHold;
      }
      break;
    case kLiftHold:
      if (++frame == kLiftHoldFrames) {
        frame = 0;
        workInt[kTurns] = 0;
        state = kSecondPhase;
      }
      break;
    case kSecondPhase:
      m.yaw += kTurnStep;
      if (frame == kTurnFrames - 1) ++workInt[kTurns];
      frame = (frame + 1) % kTurnFrames;
      break;
    case kSecondPhaseOver: {
      const plat::Vector3 eye = CurrentCameraView().eye;
      new CEnemyCamera(kCameraScript, this, kCameraEnd, eye.x, eye.y, eye.z);
      // The feat counts only in play, not in a replay or the tutorial.
      if (gGameMode == 0) RecordUnlock(kUnlockArea5Boss);
      if (GSBoss05* c = controller.Live()) ++c->workInt[kState];
      frame = 0;
      state = kExploding;
      break;
    }
    case kExploding:
      GroupExplosions();
      break;
    case kSinking:
      velocityY = Max(velocityY - kSinkAccel, kSinkTopSpeed);
      if (m.y < kGoneBelow) KillObject(this);
      break;
    default:
      // kFirstPhase waits on the head, kSecondPhase's end on the core.
      break;
  }
}

// Bursts all over the machine for 360 frames, then the finale: the giant
// blast, the flash, the light dip, and the controller moves on.
void GSBoss05::GroupExplosions() {
  int32_t& frame = workInt[kFrame];
  const plat::Vector3 at = GetPosition();
  const auto burst = [&at](int32_t explosion) {
    const float dx = GameJitter(64);
    const float dy = GameJitter(128);
    const float dz = GameJitter(64);
    Explode(explosion, {at.x + dx, at.y + dy, at.z + dz}, {0.0f, 0.0f, 0.0f});
  };
  if (frame > 10 && frame < kExplosionFrames) {
    if (frame % 4 == 0) burst(kExplosionBlast);
    if (frame % 32 == 0) burst(kExplosionBig);
  }
  if (++frame != kExplosionFrames) return;
  Explode(kExplosionGiant, at, {0.0f, 0.0f, 0.0f});
  ScreenEffects().zoomBlur = kFinaleFlash;
  new CEnemyLight(kLightDip, this);
  workInt[kState] = kSinking;
  frame = 0;
  if (GSBoss05* c = controller.Live()) ++c->workInt[kState];
}

void GSBoss05::MoveMainBody() {
  if (LostParent()) return;
  modelBlock.yaw += kTurnStep;
  Place();
  const GSBoss05* group = Parent();
  const int32_t groupState = group != nullptr ? group->workInt[kState] : -1;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  float& offsetZ = workFloat[kOffsetZ];
  const auto follow = [&](int32_t own) {
    if (groupState == own) return;
    state = own + 1;
    frame = 0;
  };
  switch (state) {
    case 0:
      BuildMachine();
      state = 1;
      break;
    case 1:
      offsetZ += (kRiseOffsetZ - offsetZ) / kOffsetEase;
      follow(kGroupRise);
      break;
    case 2:
      if (groupState != kFirstPhase) {
        state = 3;
        frame = 0;
        SetCameraMode(0, kFramingLifted);
      }
      break;
    case 3: {
      ++frame;
      offsetZ += (kFoldOffsetZ - offsetZ) / kOffsetEase;
      if (frame % 4 == 1 && frame < kLegBurstsUntil && group != nullptr) {
        float& heading = workFloat[kHeadingCopy];
        const float a = group->modelBlock.yaw + heading * kPi;
        const plat::Vector3 at = GetPosition();
        Explode(kExplosionBig,
                {at.x + kLegBurstRadius * SinF(a), at.y - kLegBurstDrop, at.z + kLegBurstRadius * CosF(a)},
                {0.0f, 0.0f, 0.0f});
        heading += 0.25f;
      }
      follow(kFirstPhaseOver);
      break;
    }
    case 4:
    case 5:
    case 7:
      follow(state);
      break;
    case 6:
      frame = group != nullptr ? group->workInt[kFrame] : 0;
      LegLasers(frame);
      if (groupState != kSecondPhase) state = 7;
      break;
    case 8:
      if (groupState == kExploding) {
        offsetZ += (0.0f - offsetZ) / kOffsetEase;
      } else {
        state = 9;
        frame = 0;
      }
      break;
    default:
      break;
  }
}

// The head, the core, the pipe, the cage's three rings, the legs and the
// lower pipe.
void GSBoss05::BuildMachine() {
  new GSBoss05(this, kHead);
  new GSBoss05(this, kCore);
  new GSBoss05(this, kPipe);
  const float halfStep = kPanelStep / 2.0f;
  for (int32_t ring = 0; ring < 3; ++ring) {
    const int32_t panelKind = ring == 1 ? GSBoss05BbObject::kMiddleRing : GSBoss05BbObject::kOuterRing;
    const float first = ring == 1 ? 0.0f : halfStep;
    for (int32_t i = 0; i < GSBoss05BbObject::kPanelsPerRing; ++i)
      new GSBoss05BbObject(panelKind, this, first + kPanelStep * static_cast<float>(i), kRingHeights[ring]);
  }
  for (float angle : kLegAngles) new GSBoss05parts(GSBoss05parts::kLeg, this, angle);
  new GSBoss05parts(GSBoss05parts::kLowerPipe, this);
}

// Three charges and bursts of homing lasers from the legs' tips, on the
// group's turn counter.
void GSBoss05::LegLasers(int32_t f) {
  if (f < kLegLasersFrom || f > kLegLasersUntil) return;
  const GSBoss05* group = Parent();
  const float groupYaw = group != nullptr ? group->modelBlock.yaw : 0.0f;
  const int32_t m = f % kLegCycle;
  const plat::Vector3 at = GetPosition();
  const auto legPoint = [&](int32_t i) {
    const float a = (modelBlock.yaw / kPi + 0.5f * static_cast<float>(i) + 0.25f + groupYaw / kPi) * kPi;
    return plat::Vector3{at.x + kLegReach * SinF(a), at.y - kLegDrop, at.z + kLegReach * CosF(a)};
  };
  int32_t& charge = workInt[kCharge];
  if (m < kLegChargeUntil) {
    if (m == 0) charge = 0;
    for (int32_t i = 0; i < 4; ++i) {
      const plat::Vector3 p = legPoint(i);
      new CEnemyEffectCommon(this, charge < kLegChargeGlowUntil ? kEffectChargeGlow : kEffectChargeGlowPlain, p.x, p.y,
                             p.z, 0.3f, 0.0f, 0.0f, charge, 3.0f);
    }
    ++charge;
    return;
  }
  if (m < kLegFireFrom || m > kLegFireUntil || f % kLegFirePeriod[CurrentDifficulty()] != 0) return;
  for (int32_t i = 0; i < 4; ++i) {
    const plat::Vector3 p = legPoint(i);
    if (p.z <= kLegFrontZ) continue;
    PlaySoundAt(kSeEnemyLaser2, at);
    new CEnemyEffectCommon(this, kEffectPop, p.x, p.y, p.z, 0.0f, 0.0f, 0.0f, 3, 0.0f);
    new CEHomingLaser001(3, kHomingRise, p.x, p.y, p.z, 0.0f, kLegLaserSpeed, kLegLaserSegments, kLegLaserTurn);
  }
}

GSBoss05* GSBoss05::Parent() const { return dynamic_cast<GSBoss05*>(GetParent(this)); }

GSBoss05* GSBoss05::Group() const {
  for (CEnemyGlobal* o = GetParent(this); o != nullptr; o = GetParent(o)) {
    auto* piece = dynamic_cast<GSBoss05*>(o);
    if (piece != nullptr && piece->kind == kGroup) return piece;
  }
  return nullptr;
}

CEnemyGlobal* MakeGSBoss05(CStageController* stage) { return new GSBoss05(stage, GSBoss05::kController); }
