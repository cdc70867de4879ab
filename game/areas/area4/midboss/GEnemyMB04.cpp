#include "game/areas/area4/midboss/GEnemyMB04.h"

#include "game/areas/area4/Area4Models.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GEnemyMB04;

// An upper arm's box reaches in toward the body; a blade's eight lie along
// it, made from the middle outwards.
constexpr HitBoxRow kLeftArmBoxes[] = {{{0.75f, 0.0f, -0.1f}, {2.0f, 0.7f, 1.2f}}};
constexpr HitBoxRow kRightArmBoxes[] = {{{-0.75f, 0.0f, -0.1f}, {2.0f, 0.7f, 1.2f}}};
constexpr HitBoxRow kBladeBoxes[] = {
    {{0.0f, 0.0f, -0.4f}, Cube(0.2f)}, {{0.0f, 0.0f, 0.0f}, Cube(0.2f)},  {{0.0f, 0.0f, -0.8f}, Cube(0.2f)},
    {{0.0f, 0.0f, 0.4f}, Cube(0.2f)},  {{0.0f, 0.0f, -1.2f}, Cube(0.2f)}, {{0.0f, 0.0f, 0.8f}, Cube(0.2f)},
    {{0.0f, 0.0f, -1.6f}, Cube(0.2f)}, {{0.0f, 0.0f, 1.2f}, Cube(0.2f)},
};

// Every piece blocks the ship's weapons and harms it as a body unless its
// row says otherwise. `at` is the start place: the controller's and the
// body's in the field, the arms' and segments' on the body. The controller
// and the body keep their links by reference; the batteries take none.
constexpr int32_t kBlock = kHitBlocks;
constexpr int32_t kLives = kDestroyLivesOn;
constexpr int32_t kBlast = kDestroyWithItemRing;
constexpr float kArmX = 1.6f;
constexpr plat::Vector3 kArmHalf{0.7f, 0.7f, 4.0f};
constexpr plat::Vector3 kSegmentHalf{2.0f, 0.7f, 1.2f};
constexpr float kSegmentScale = 1.001f;
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = K::kController, .model = kModelPlaceholder, .hit = kBlock, .harm = kHarmBody, .half = {},
     .at = {0.0f, 0.0f, 15.0f}, .link = RowLink::kParent},
    {.kind = K::kBody, .model = kModelA4MidBossBody, .scale = 2.9f, .life = 12000, .points = 15000, .hit = kBlock,
     .harm = kHarmBody, .destruction = kLives, .half = {2.7f, 0.7f, 2.5f}, .homingTarget = 1, .saberTarget = 1,
     .bladeStop = 1, .at = {0.0f, 0.0f, -20.0f}},
    {.kind = K::kLeftArm, .model = kModelA4MidBossLeftArm, .hit = kBlock, .harm = kHarmBody, .destruction = kBlast,
     .half = kArmHalf, .at = {-kArmX, 0.0f, 0.0f}, .link = RowLink::kParent, .boxes = BoxList(kLeftArmBoxes)},
    {.kind = K::kRightArm, .model = kModelA4MidBossRightArm, .hit = kBlock, .harm = kHarmBody, .destruction = kBlast,
     .half = kArmHalf, .at = {kArmX, 0.0f, 0.0f}, .link = RowLink::kParent, .boxes = BoxList(kRightArmBoxes)},
    {.kind = K::kLeftSegmentInner, .model = kModelA4MidBossLeftSegment, .scale = kSegmentScale, .hit = kBlock,
     .harm = kHarmBody, .destruction = kBlast, .half = kSegmentHalf, .at = {-kArmX, 0.0f, 0.0f},
     .link = RowLink::kParent},
    {.kind = K::kRightSegmentInner, .model = kModelA4MidBossRightSegment, .scale = kSegmentScale, .hit = kBlock,
     .harm = kHarmBody, .destruction = kBlast, .half = kSegmentHalf, .at = {kArmX, 0.0f, 0.0f},
     .link = RowLink::kParent},
    {.kind = K::kLeftSegmentMiddle, .model = kModelA4MidBossLeftSegment, .scale = kSegmentScale, .hit = kBlock,
     .harm = kHarmBody, .destruction = kBlast, .half = kSegmentHalf, .at = {-kArmX, 0.0f, 0.0f},
     .link = RowLink::kParent},
    {.kind = K::kRightSegmentMiddle, .model = kModelA4MidBossRightSegment, .scale = kSegmentScale, .hit = kBlock,
     .harm = kHarmBody, .destruction = kBlast, .half = kSegmentHalf, .at = {kArmX, 0.0f, 0.0f},
     .link = RowLink::kParent},
    {.kind = K::kLeftSegmentOuter, .model = kModelA4MidBossLeftSegment, .scale = kSegmentScale, .hit = kBlock,
     .harm = kHarmBody, .destruction = kBlast, .half = kSegmentHalf, .at = {-kArmX, 0.0f, 0.0f},
     .link = RowLink::kParent},
    {.kind = K::kRightSegmentOuter, .model = kModelA4MidBossRightSegment, .scale = kSegmentScale, .hit = kBlock,
     .harm = kHarmBody, .destruction = kBlast, .half = kSegmentHalf, .at = {kArmX, 0.0f, 0.0f},
     .link = RowLink::kParent},
    {.kind = K::kBatteryTurningLeft, .model = kModelA4BladeBattery, .life = 3000, .points = 2000,
     .hit = kHitTakesDamage, .harm = kHarmAttack, .destruction = kBlast, .half = Cube(0.5f)},
    {.kind = K::kBatteryTurningRight, .model = kModelA4BladeBattery, .life = 3000, .points = 2000,
     .hit = kHitTakesDamage, .harm = kHarmAttack, .destruction = kBlast, .half = Cube(0.5f)},
    {.kind = K::kBlade, .model = kModelA4Blade, .scale = 0.0f, .harm = kHarmBody, .destruction = kLives,
     .half = Cube(0.1f), .link = RowLink::kParentAndOwner, .boxes = BoxList(kBladeBoxes)},
};
// clang-format on

// The body's approach: up from behind at 4 above the field, at most 0.5 a
// frame and at least 0.05, sinking into the field once past z 0, to z 8.
constexpr float kEntryHeight = 4.0f;
constexpr float kEntrySpeed = -1.0f;
constexpr float kStopZ = 8.0f;
constexpr float kApproachShare = 16.0f;
constexpr float kApproachFastest = 0.5f, kApproachSlowest = 0.05f;
constexpr float kSink = 0.01f;
// Its arms open 60 frames after it stops, a tenth a frame.
constexpr int32_t kOpenAfter = 60;
constexpr float kOpenStep = 0.1f;
// In each cycle the arms close over frames 0 to 200, stay shut to 256 and
// open again over 257 to 456.
constexpr int32_t kCloseUntil = 256;
constexpr int32_t kReopenUntil = 512;
constexpr float kOpeningStep = 0.005f;
// The sparks as the arms snap open, and the machine's light.
constexpr float kSparkX = 5.0f;
constexpr plat::Vector3 kSparkVelocities[2] = {{0.5f, 0.1f, -0.3f}, {0.4f, -0.1f, -0.3f}};
// The blade batteries' waves: every period (easy, normal, hard), and at
// its half, three across the ship's x.
constexpr int32_t kBatteryPeriod[3] = {768, 576, 384};
constexpr float kBatterySide = 6.0f;
constexpr float kBatteryNear = 0.5f, kBatteryFar = 1.5f;
// A body out of time flies off up the field, faster and faster.
constexpr float kLeaveAcceleration = 0.02f;

// The wreck: a slow fall backward and down, never below -1; burning pairs
// of blasts every fourth frame.
constexpr float kWreckFall = 0.0001f;
constexpr float kWreckFloor = -1.0f;
constexpr int32_t kBurnEvery = 4;
constexpr float kWreckDrift = -0.8f;

}  // namespace

GEnemyMB04* MakeGEnemyMB04(CStageController* stageController) {
  return new GEnemyMB04(GEnemyMB04::kController, 0.0f, 0.0f, 0.0f, stageController);
}

GEnemyMB04::GEnemyMB04(int32_t pieceKind, float x, float y, float z, CEnemyGlobal* link)
    : CEnemyRender3D(0), kind(pieceKind) {
  hitFlags.shotHit = kHitBlocks;
  hitFlags.blastHit = kHitBlocks;
  destructionClass = kDestroyLivesOn;
  hitFlags.playerHarm = kHarmBody;
  const ConstructionRow* row = FindRow(kRows, kind);
  if (row == nullptr) return;  // the wreck is only ever the body rewritten
  zet::ModelDrawBlock& m = modelBlock;
  ApplyFigures(*this, *row);
  switch (kind) {
    case kController:
      m.x = row->at.x;
      m.y = row->at.y;
      m.z = row->at.z;
      stage = dynamic_cast<CStageController*>(link);
      StopMapScroll();
      break;
    case kBody:
      m.x = row->at.x;
      m.y = row->at.y;
      m.z = row->at.z;
      controller = dynamic_cast<GEnemyMB04*>(link);
      break;
    case kBatteryTurningLeft:
    case kBatteryTurningRight:
      m.x = x;
      m.y = y;
      m.z = z;
      break;
    case kBlade:
      m.red = m.green = m.blue = m.alpha = 0.0f;
      m.blendMode = zet::kBlendAdd;
      break;
    default:
      workFloat[kOffsetX] = row->at.x;
      workFloat[kOffsetY] = row->at.y;
      workFloat[kOffsetZ] = row->at.z;
      break;
  }
  LinkToCreator(*this, link, row->link);
  MakeHitBoxes(this, row->boxes);
}

void GEnemyMB04::Move() {
  switch (kind) {
    case kController:
      MoveController();
      break;
    case kBody:
      MoveBody();
      break;
    case kLeftArm:
    case kRightArm:
      MoveArm();
      break;
    case kLeftSegmentInner:
    case kRightSegmentInner:
    case kLeftSegmentMiddle:
    case kRightSegmentMiddle:
    case kLeftSegmentOuter:
    case kRightSegmentOuter:
      MoveSegment();
      break;
    case kBatteryTurningLeft:
    case kBatteryTurningRight:
      MoveBattery();
      break;
    case kBlade:
      MoveBlade();
      break;
    case kWreck:
      MoveWreck();
      break;
    default:
      break;
  }
}

void GEnemyMB04::EndBegins() { ++workInt[kState]; }

// Its stage hears of the end two frames after the body's (or the wreck's)
// word; without a stage it just goes.
void GEnemyMB04::MoveController() {
  int32_t& state = workInt[kState];
  switch (state) {
    case kMakeBody:
      new GEnemyMB04(kBody, 0.0f, 0.0f, 0.0f, this);
      PlaySoundEffect(kSeAlert, 0);
      state = kFighting;
      break;
    case kEnding:
      ++workInt[kCounter];
      state = kReport;
      break;
    case kReport:
      SignalStage(stage, StageSignal::kMidBossDone);
      KillObject(this);
      break;
    default:  // fighting: the body moves it on
      break;
  }
}

void GEnemyMB04::MoveBody() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  float& opening = workFloat[kOpening];
  switch (state) {
    case 0:
      m.y = kEntryHeight;
      velocityZ = kEntrySpeed;
      for (int32_t piece = kLeftArm; piece <= kRightSegmentOuter; ++piece)
        new GEnemyMB04(piece, 0.0f, 0.0f, 0.0f, this);
      ShowLifeGauge(this, 0);
      new CEnemyEffectCommon(this, kEffectLockOnMarker, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f);
      state = kArrive;
      break;
    case kArrive:
      velocityZ = Clamp((kStopZ - m.z) / kApproachShare, kApproachSlowest, kApproachFastest);
      if (m.z > 0.0f) {
        velocityY -= kSink;
        if (m.y < 0.0f) {
          m.y = 0.0f;
          velocityY = 0.0f;
        }
      }
      if (m.z >= kStopZ) {
        velocityY = velocityZ = 0.0f;
        m.z = kStopZ;
        state = kOpen;
      }
      break;
    case kOpen:
      if (++f <= kOpenAfter) break;
      opening += kOpenStep;
      if (opening < 1.0f) break;
      opening = 1.0f;
      state = kAttack;
      f = 0;
      Sound(kSeMachine2);
      for (float side : {-1.0f, 1.0f}) {
        for (const plat::Vector3& v : kSparkVelocities)
          new CEnemyEffectCommon(this, kEffectSparkSource, m.x + side * kSparkX, m.y, m.z, side * v.x, v.y, v.z, 0,
                                 0.0f);
      }
      new CEnemyLight(kLightAmberSway, this);
      break;
    case kAttack:
      MoveBodyAttack();
      break;
    case kFinished:
      if (GEnemyMB04* c = controller.Live()) c->EndBegins();
      state = kLeaving;
      f = 0;
      break;
    case kLeaving:
      velocityZ += kLeaveAcceleration;
      if (++f >= kLeaveFrames) KillObject(this);
      break;
    default:
      break;
  }
  opening = Clamp(opening, 0.0f, 1.0f);
}

void GEnemyMB04::MoveBodyAttack() {
  int32_t& f = workInt[kCounter];
  float& opening = workFloat[kOpening];
  if (f == kHittableFrame && workInt[kCycles] == 0) {
    hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
    hitFlags.playerHarm = kHarmAttack;
  }
  if (f == kCycleFrames - 1) ++workInt[kCycles];
  if (f <= kCloseUntil) opening -= kOpeningStep;
  if (f >= kCloseUntil && f <= kReopenUntil) opening += kOpeningStep;
  if (f < kBatteriesUntil) LaunchBatteries(f);
  f = (f + 1) % kCycleFrames;
  if (life <= 0) {
    kind = kWreck;
    workInt[kState] = kFinished;
    new CEnemyItem(kItemBurst, modelBlock.x, modelBlock.y, modelBlock.z, 0.0f, 0.0f);
    return;
  }
  // Out of time: it can no longer be hurt and leaves without a blast.
  if (workInt[kCycles] >= kTimeLimitCycles) {
    workInt[kState] = kFinished;
    hitFlags.shotHit = hitFlags.blastHit = kHitBlocks;
    destructionClass = kDestroyWithItemRing;
    hitFlags.playerHarm = kHarmBody;
  }
}

// Three batteries at each wave, across the ship's x (the field's middle
// without a ship), turning alternately.
void GEnemyMB04::LaunchBatteries(int32_t frame) {
  const int32_t period = kBatteryPeriod[CurrentDifficulty()];
  const bool wave = frame % period == 0;
  const bool halfWave = frame % period == period / 2;
  if (!wave && !halfWave) return;
  const float px = PlayerOrOrigin().x;
  const float z = modelBlock.z;
  if (wave) {
    new GEnemyMB04(kBatteryTurningRight, px + kBatterySide, 0.0f, z + kBatteryNear, nullptr);
    new GEnemyMB04(kBatteryTurningLeft, px, 0.0f, z + kBatteryFar, nullptr);
    new GEnemyMB04(kBatteryTurningRight, px - kBatterySide, 0.0f, z + kBatteryFar, nullptr);
  } else {
    new GEnemyMB04(kBatteryTurningLeft, px + kBatterySide, 0.0f, z + kBatteryNear, nullptr);
    new GEnemyMB04(kBatteryTurningRight, px, 0.0f, z + kBatteryFar, nullptr);
    new GEnemyMB04(kBatteryTurningLeft, px - kBatterySide, 0.0f, z + kBatteryNear, nullptr);
  }
}

void GEnemyMB04::MoveWreck() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& f = workInt[kCounter];
  velocityZ -= kWreckFall;
  velocityY -= kWreckFall;
  m.y = Max(m.y, kWreckFloor);
  if (state == kFinished) {
    if (GEnemyMB04* c = controller.Live()) c->EndBegins();
    if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
    new CEnemyExplode(kExplosionBig, m.x, m.y, m.z, 0.0f, 0.0f, kWreckDrift);
    state = kLeaving;
    f = 0;
    return;
  }
  ++f;
  if (f % kBurnEvery == 0) {
    for (int i = 0; i < 2; ++i) {
      const auto dx = GameJitter(50);
      const auto dy = GameJitter(10);
      const auto dz = GameJitter(10);
      const auto dv = GameJitter(100, 800.0f);
      new CEnemyExplode(kExplosionMedium, m.x + dx, m.y + dy, m.z + dz, 0.0f, 0.0f, dv + velocityZ + kWreckDrift);
    }
    Sound(kSeExplode2);
  }
  if (f == kLeftBlowsUpFrame) state = kLeftBlowsUp;
  if (f == kRightBlowsUpFrame) state = kRightBlowsUp;
  if (f == kWreckFrames) {
    new CEnemyExplode(kExplosionGiant, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
    KillObject(this);
  }
}
