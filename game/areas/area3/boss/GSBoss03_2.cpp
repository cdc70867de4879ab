// The flying unit: its construction table, the dispatch, and the main
// body's life outside the attack script: building the side bodies, the
// rings while it rides the ground unit, the take-off, and the two ways its
// fight ends (shot down, or gone after three cycles).
#include "game/areas/area3/boss/GSBoss03_2.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area3/Area3Models.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss03_2;

constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kLives = kDestroyLivesOn;

// The hit boxes, offsets in the piece's frame; half extents (0.7, 0.8, 0.7)
// unless given.
constexpr plat::Vector3 kBoxHalf{0.7f, 0.8f, 0.7f};
constexpr plat::Vector3 kNarrowBoxHalf{0.6f, 0.8f, 0.6f};
constexpr plat::Vector3 kWingBoxHalf{0.6f, 0.4f, 0.6f};
// clang-format off
constexpr HitBoxRow kMainBoxes[] = {
    {{0.0f, 0.0f, 0.2f}, kBoxHalf},     {{-0.15f, 0.0f, 0.1f}, kBoxHalf},  {{-0.3f, 0.0f, 0.08f}, kNarrowBoxHalf},
    {{-0.3f, 0.0f, -0.08f}, kBoxHalf},  {{-0.15f, 0.0f, -0.15f}, kBoxHalf}, {{-0.07f, 0.0f, -0.17f}, kBoxHalf},
    {{0.15f, 0.0f, 0.1f}, kBoxHalf},    {{0.3f, 0.0f, 0.08f}, kNarrowBoxHalf}, {{0.3f, 0.0f, -0.08f}, kBoxHalf},
    {{0.15f, 0.0f, -0.15f}, kBoxHalf},  {{0.07f, 0.0f, -0.17f}, kBoxHalf},
};
constexpr HitBoxRow kRightSideBoxes[] = {
    {{0.19f, 0.0f, -0.08f}, kBoxHalf}, {{0.19f, 0.0f, -0.24f}, kBoxHalf}, {{0.0f, 0.0f, -0.24f}, kBoxHalf},
    {{-0.19f, 0.0f, -0.24f}, kBoxHalf}, {{0.0f, 0.0f, 0.17f}, kBoxHalf}, {{-0.12f, 0.0f, 0.01f}, kBoxHalf},
};
constexpr HitBoxRow kLeftSideBoxes[] = {
    {{-0.19f, 0.0f, -0.08f}, kBoxHalf}, {{-0.19f, 0.0f, -0.24f}, kBoxHalf}, {{0.0f, 0.0f, -0.24f}, kBoxHalf},
    {{0.19f, 0.0f, -0.24f}, kBoxHalf}, {{0.0f, 0.0f, 0.17f}, kBoxHalf}, {{0.12f, 0.0f, 0.01f}, kBoxHalf},
};
constexpr HitBoxRow kRightWingBoxes[] = {
    {{0.1f, 0.0f, 0.05f}, kWingBoxHalf}, {{0.15f, 0.0f, 0.0f}, kWingBoxHalf}, {{0.2f, 0.0f, -0.05f}, kWingBoxHalf},
};
constexpr HitBoxRow kLeftWingBoxes[] = {
    {{-0.1f, 0.0f, 0.05f}, kWingBoxHalf}, {{-0.15f, 0.0f, 0.0f}, kWingBoxHalf}, {{-0.2f, 0.0f, -0.05f}, kWingBoxHalf},
};

struct Own {
  bool placeNow = false;  // takes its place in its parent's frame as it is made
};
using Row = ConstructionRowOf<Own>;

// Everything blocks the ship's weapons (512) until its routine opens it.
constexpr Row kRows[] = {
    {.kind = K::kMainBody, .model = kModelA3FlyingBody, .life = 16000, .points = 70000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {1.1f, 0.8f, 0.8f}, .homingTarget = 1, .saberTarget = 1,
     .at = {0.0f, 0.3f, 0.5f}, .link = RowLink::kParent, .boxes = BoxList(kMainBoxes), .own = {.placeNow = true}},
    {.kind = K::kSideBodyLeft, .model = kModelA3SideBodyLeft, .life = 12000, .points = 30000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {1.0f, 0.8f, 1.0f}, .at = {-0.49f, 0.0f, -0.35f},
     .link = RowLink::kParent, .boxes = BoxList(kLeftSideBoxes)},
    {.kind = K::kSideBodyRight, .model = kModelA3SideBodyRight, .life = 12000, .points = 30000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {1.0f, 0.8f, 1.0f}, .at = {0.49f, 0.0f, -0.35f},
     .link = RowLink::kParent, .boxes = BoxList(kRightSideBoxes)},
    {.kind = K::kWingLeft, .model = kModelA3FlyingWingLeft, .life = 3000, .points = 5000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .at = {-0.27f, 0.0f, -0.39f}, .link = RowLink::kParent,
     .boxes = BoxList(kLeftWingBoxes)},
    {.kind = K::kWingRight, .model = kModelA3FlyingWingRight, .life = 3000, .points = 5000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .at = {0.27f, 0.0f, -0.39f}, .link = RowLink::kParent,
     .boxes = BoxList(kRightWingBoxes)},
    {.kind = K::kBattery, .model = kModelA3FlyingBattery, .points = 2500, .hit = kBlock, .harm = kHarmBody,
     .destruction = kLives, .half = Cube(0.6f), .at = {0.0f, 0.0f, -0.2f}, .link = RowLink::kParent},
};
// clang-format on

// The rings while riding: in the stage's turn, while it points about half
// way round; every 128 frames on normal, 64 on hard.
constexpr float kRingWindowFrom = 0.75f, kRingWindowTo = 1.25f;
constexpr int32_t kRingMask[3] = {0, 127, 63};
constexpr float kRingDirections[3] = {0.0f, 16.0f, 32.0f};
constexpr int32_t kRingBullet = 2;
constexpr float kOuterRingSpeed = 0.15f, kInnerRingSpeed = 0.12f;
constexpr int32_t kEasy = 0;

// The take-off.
constexpr int32_t kExhaustTakeOff = 3, kExhaustCruise = 1;
constexpr int32_t kCruiseFrame = 200;
constexpr float kClimbSpeed = 0.02f;
constexpr float kFlyingScale = 8.0f;
constexpr float kFlameSize = 0.3f;
constexpr plat::Vector3 kEngines[] = {
    {0.0f, -0.1f, 0.2f},   {-0.3f, -0.1f, -0.2f}, {0.3f, -0.1f, -0.2f}, {-0.3f, -0.1f, -0.6f},
    {-0.7f, -0.1f, -0.6f}, {0.3f, -0.1f, -0.6f},  {0.7f, -0.1f, -0.6f},
};
constexpr float kBurnerDown = 1.7f, kBurnerBack = 2.8f;
constexpr float kRingScale = 2.0f;
constexpr int32_t kRingCell = 3;

constexpr int32_t kCameraShotDown = 305;
constexpr int32_t kCameraFollow = 5;

void ClearField(plat::Vector3 at) {
  if (const auto clear = GetPlayHooks().clearWholeField) clear(at);
}

}  // namespace

GSBoss03_2::GSBoss03_2(CEnemyGlobal* creatorObject, int32_t partKind) : CBossPart(0), kind(partKind) {
  chainByte = 0;
  const Row* row = FindRow(kRows, kind);
  if (row == nullptr) return;
  zet::ModelDrawBlock& m = modelBlock;
  ApplyFigures(*this, *row);
  m.x = workFloat[kOffsetX] = row->at.x;
  m.y = workFloat[kOffsetY] = row->at.y;
  m.z = workFloat[kOffsetZ] = row->at.z;
  if (kind == kMainBody) {
    mainBody = this;
    if (auto* body = dynamic_cast<GSBoss03*>(creatorObject)) {
      groundBody = body;
      controller = dynamic_cast<GSBoss03*>(GetParent(body));
      stage = body->stage.Get();
    }
  } else if (const auto* maker = dynamic_cast<const GSBoss03_2*>(creatorObject)) {
    mainBody = maker->mainBody.Get();
  }
  if (creatorObject != nullptr) LinkToCreator(*this, creatorObject, row->link);
  if (row->own.placeNow && GetParent(this) != nullptr) ApplyParentTransform();
  MakeHitBoxes(this, row->boxes);
}

GSBoss03_2* GSBoss03_2::ConstructBattery(GSBoss03_2* sideBody, float x, int32_t index) {
  auto* battery = new GSBoss03_2(sideBody, kBattery);
  battery->workFloat[kOffsetX] = battery->modelBlock.x = x;
  battery->workInt[kIndex] = index;
  return battery;
}

void GSBoss03_2::Move() {
  switch (kind) {
    case kMainBody:
      MoveMainBody();
      break;
    case kSideBodyLeft:
    case kSideBodyRight:
      MoveSideBody();
      break;
    case kWingLeft:
    case kWingRight:
      MoveWing();
      break;
    case kWingWreck:
      MoveWingWreck();
      break;
    case kBattery:
      MoveBattery();
      break;
    case kBatteryWreck:
      MoveBatteryWreck();
      break;
    case kEnd:
      MoveFinale();
      break;
    default:
      break;
  }
}

void GSBoss03_2::MoveMainBody() {
  plat::Vector3 player{};
  GetPlayerPositionOrZero(player);
  const float aim = zet::GetDirectionAngle(GetPosition(), player);
  switch (workInt[kState]) {
    case kBuild:
      BuildSideBodies();
      break;
    case kRiding:
      Ride();
      break;
    case kTakeOff:
      TakeOff();
      break;
    case kAttack:
      AttackScript(aim);
      break;
    default:
      break;
  }
  if (GetParent(this) != nullptr) Place();
  // Shot down and out of cycles in the same frame: the crash alone, so the
  // boss track stops and the ship and camera are let go at its end.
  if (life < 1) {
    ShotDown();
  } else if (workInt[kCycles] == kCyclesBeforeDeparture) {
    Depart();
  }
}

void GSBoss03_2::BuildSideBodies() {
  new GSBoss03_2(this, kSideBodyLeft);
  new GSBoss03_2(this, kSideBodyRight);
  workInt[kState] = kRiding;
  workInt[kCycles] = 0;
}

// On the ground unit's back: rings in its ride on the turning stage while
// the stage points about half way round (not on easy); lifts off as the
// ground unit drives away.
void GSBoss03_2::Ride() {
  const int32_t frame = workInt[kFrame]++;
  const GSBoss03* body = groundBody.Live();
  const int32_t bodyState = body != nullptr ? body->workInt[GSBoss03::kState] : -1;
  const int32_t difficulty = CurrentDifficulty();
  if (bodyState == GSBoss03::kRiding && difficulty != kEasy) {
    const CStageController* s = stage.Live();
    float turned = (s != nullptr ? s->GetYaw() : 0.0f) / kPi;
    if (turned < 0.0f) turned += 2.0f;
    if (kRingWindowFrom < turned && turned < kRingWindowTo && (frame & kRingMask[difficulty]) == 0) {
      const plat::Vector3 at = GetPosition();
      new CEnemyEffectCommon(this, kEffectHitFlash, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 1, 0.0f);
      Sound(kSeEnemyBulletLarge);
      // Both loops sum in single precision: the outer ring fires its first
      // heading twice (at 0 and 2), N + 1 bullets; the inner one N.
      const float n = kRingDirections[difficulty];
      for (float a = 0.0f; a <= 2.0f; a += 2.0f / n) FireBullet(kRingBullet, at, a + turned, kOuterRingSpeed);
      for (float a = 1.0f / n; a <= 2.0f; a += 2.0f / n) FireBullet(kRingBullet, at, a + turned, kInnerRingSpeed);
    }
  }
  if (bodyState == GSBoss03::kDrivingOff) {
    workInt[kState] = kTakeOff;
    workInt[kFrame] = 0;
    SignalStage(stage, StageSignal::kBossPhase);
  }
}

// Rises to the play plane and holds there; at 180 the burners light and it
// leaves the ground unit, at 600 it can be hit and the ship and camera are
// let go.
void GSBoss03_2::TakeOff() {
  zet::ModelDrawBlock& m = modelBlock;
  const int32_t frame = ++workInt[kFrame];
  if (m.y >= 0.0f) {
    velocityY = 0.0f;
    m.y = 0.0f;
  }
  if (frame == kFlamesFrame) {
    new CEnemyEffectCommonParent(this, kHolderRingTilted, m.x, m.y - kBurnerDown, m.z - kBurnerBack, 0.0f, 0.0f, 0.0f,
                                 kRingScale, kRingCell, kQuarterTurn, 0.0f, 0.0f);
    Sound(kSeBurner);
    velocityY = kClimbSpeed;
    glowLevel = kExhaustTakeOff;
    for (const plat::Vector3& e : kEngines)
      new CEnemyEffectCommonParent(this, kHolderGlowAnchor, e.x, e.y, e.z, 0.0f, 0.0f, 0.0f, kFlameSize, 0, 0.0f, 0.0f,
                                   0.0f);
    DetachFromParent(this);
    workFloat[kOffsetX] = workFloat[kOffsetY] = workFloat[kOffsetZ] = 0.0f;
    m.scale = kFlyingScale;
  }
  if (frame == kCruiseFrame) glowLevel = kExhaustCruise;
  if (frame == kTakeOffFrames) {
    m.y = 0.0f;
    velocityY = 0.0f;
    workInt[kFrame] = 0;
    workInt[kState] = kAttack;
    hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
    hitFlags.playerHarm = kHarmAttack;
    homingTarget = 1;
    ShowLifeGauge(this);
    new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
    SetCameraMode(kCameraPlay, 0);
    SetPlayerSequenceHold(0);
    gCameraScriptRunning = 0;
  }
}

// Shot down: the camera follows its fall, the ship is held and the field
// cleared; the crash follows (kind 20).
void GSBoss03_2::ShotDown() {
  velocityX = velocityY = velocityZ = 0.0f;
  kind = kEnd;
  MoveControllerOn();
  SetCameraMode(kCameraPlay, kCameraFollow);
  new CEnemyCamera(kCameraScript, this, kCameraShotDown, 0.0f, 0.0f, 0.0f);
  SetPlayerSequenceHold(1);
  ClearField(GetPosition());
  ++workInt[kState];
  gCameraScriptRunning = 1;
  hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
  destructionClass = kDestroyLivesOn;
  hitFlags.playerHarm = kHarmBody;
}

// Three cycles survived: it climbs away (kind 20), no camera.
void GSBoss03_2::Depart() {
  velocityX = velocityY = velocityZ = 0.0f;
  kind = kEnd;
  workInt[kState] = kDeparture;
  MoveControllerOn();
  hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
  destructionClass = kDestroyLivesOn;
  hitFlags.playerHarm = kHarmBody;
}

int32_t GSBoss03_2::MainState() const {
  const GSBoss03_2* b = mainBody.Live();
  return b != nullptr ? b->workInt[kState] : -1;
}

int32_t GSBoss03_2::MainFrame() const {
  const GSBoss03_2* b = mainBody.Live();
  return b != nullptr ? b->workInt[kFrame] : -1;
}

int32_t GSBoss03_2::CarrierState() const {
  const auto* carrier = dynamic_cast<const GSBoss03_2*>(GetParent(this));
  return carrier != nullptr ? carrier->workInt[kState] : -1;
}

void GSBoss03_2::MoveControllerOn() {
  if (GSBoss03* c = controller.Live()) ++c->workInt[GSBoss03::kState];
}
