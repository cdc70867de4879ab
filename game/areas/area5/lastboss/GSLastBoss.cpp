// The final boss's figures, its controller and its body's entrance: the
// wait in the dark, the approach, the roll upright, the front's fight and
// the opening of the shoulders.
#include "game/areas/area5/lastboss/GSLastBoss.h"

#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/lastboss/GEnemyA05P01.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/Construction.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSLastBoss;
using P = GSLastBossparts;

// The body's six boxes, in its frame (which carries its scale): two rows
// of three stepping back along z.
constexpr HitBoxRow kBodyBoxes[] = {
    {{-0.25f, 0.0f, 0.0f}, Cube(0.7f)},  {{0.25f, 0.0f, 0.0f}, Cube(0.7f)},   {{-0.25f, 0.0f, -0.25f}, Cube(0.7f)},
    {{0.25f, 0.0f, -0.25f}, Cube(0.7f)}, {{-0.25f, 0.0f, -0.5f}, Cube(0.7f)}, {{0.25f, 0.0f, -0.5f}, Cube(0.7f)},
};

// The body keeps the dummy model until its parts come (state 1), and
// blocks shots until it opens (state 7).
constexpr ConstructionRow kRows[] = {
    {.kind = K::kController, .model = kModelPlaceholder, .hit = kHitBlocks, .harm = kHarmBody, .half = {}},
    {.kind = K::kBody,
     .model = kModelPlaceholder,
     .scale = K::kBodyScale,
     .life = K::kBodyLife,
     .points = 200000,
     .hit = kHitBlocks,
     .harm = kHarmBody,
     .destruction = kDestroyLivesOn,
     .half = Cube(0.7f),
     .boxes = BoxList(kBodyBoxes)},
};

// The play camera's framings the fight asks for.
constexpr int32_t kFramingCallIn = 5;
constexpr int32_t kFramingFight = 0;
constexpr int32_t kFramingOpen = 3;
// The boss caption's picture of the final boss.
constexpr int32_t kFinalBossCaption = 1;

constexpr plat::Vector3 kStart{0.0f, -5.0f, 20.0f};
constexpr plat::Vector3 kWhirlpoolAt{0.0f, -5.0f, 14.0f};
constexpr float kApproachTarget = -8.0f;
constexpr float kApproachSpeed = -0.1f;

// The drift of the front's fight: a 256-frame weave, a 256-frame pull to the
// ship's x, then still.
constexpr int32_t kWeaveFrames = 256;
constexpr int32_t kPullFrames = 512;

constexpr int32_t kOpeningStarts = 60;
constexpr float kOpeningStep = 0.01f;
struct Spray {
  float x;
  plat::Vector3 velocity;
};
constexpr Spray kOpeningSprays[] = {
    {-3.0f, {-0.5f, 0.2f, -0.5f}},
    {-3.0f, {-0.5f, -0.2f, -0.5f}},
    {3.0f, {0.2f, 0.2f, -0.5f}},
    {3.0f, {0.2f, -0.2f, -0.5f}},
};

// The pieces the body makes, with the body as their link.
GSLastBossparts* Part(int32_t kind, CEnemyGlobal* body) { return new GSLastBossparts(kind, 0.0f, 0.0f, 0.0f, body); }

void MakeWings(CEnemyGlobal* body) {
  for (int32_t index : {0, 1}) Part(P::kWing, body)->workInt[P::kIndex] = index;
}

}  // namespace

GSLastBoss::GSLastBoss(CEnemyGlobal* link, int32_t bossKind) : CEnemyRender3D(0), kind(bossKind) {
  chainByte = 0;
  const ConstructionRow* row = FindRow(kRows, kind);
  if (row == nullptr) return;
  ApplyFigures(*this, *row);
  if (kind == kController) {
    stage = dynamic_cast<CStageController*>(link);
    // No more of the map's enemies: the fight has the field to itself.
    StopMapScroll();
  } else {
    controller = link;
    if (const auto* c = dynamic_cast<const GSLastBoss*>(link)) stage = c->stage.Get();
  }
  MakeHitBoxes(this, row->boxes);
}

void GSLastBoss::Move() {
  switch (kind) {
    case kController:
      MoveController();
      break;
    case kBody:
      MoveBody();
      break;
    case kDestruction:
      MoveDestruction();
      break;
    default:
      break;
  }
}

void GSLastBoss::MoveController() {
  int32_t& state = workInt[kState];
  switch (state) {
    case kCallIn:
      modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
      new GSLastBoss(this, kBody);
      StopTrack(kAreaTrack);
      StopTrack(kBossTrack);
      PlayTrack(kThirdTrack);
      SetCameraMode(kCameraPlay, kFramingCallIn);
      state = kWaiting;
      break;
    case kChoosing:
      // The stage ends the game.
      if (++workInt[kFrame] == kChoiceFrames) SignalStage(stage, StageSignal::kBossDown);
      break;
    default:
      break;
  }
}

void GSLastBoss::MoveBody() {
  plat::Vector3 player{0.0f, 0.0f, 0.0f};
  GetPlayerPositionOrZero(player);
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case kSetUp:
      m.yaw = kPi;  // facing the ship's end of the field
      new GSLastBossparts(P::kAppearanceGlow, 0.0f, 0.0f, 0.0f, this);
      m.x = kStart.x;
      m.y = kStart.y;
      m.z = kStart.z;
      frame = 0;
      state = kApproach;
      break;
    case kApproach:
      Approach();
      break;
    case kRollUp:
      RollUp();
      break;
    case kSettled:
      SetCameraMode(kCameraPlay, kFramingFight);
      SetPlayerSequenceHold(0);
      gCameraScriptRunning = 0;
      frame = 0;
      state = kFrontFight;
      break;
    case kFrontFight:
      FrontFight(player);
      break;
    case kFrontBroken:
      SetCameraMode(kCameraPlay, kFramingOpen);
      frame = 0;
      state = kOpen;
      break;
    case kOpen:
      Open();
      break;
    case kExposed:
      // Mode 3 is no camera's: the running scripted camera sees a mode
      // other than its own and ends, and the view then holds where it is
      // until the final battle asks for the play framing again (mode 0).
      // During a replay a demonstration shot starts instead.
      SetCameraMode(3, 0);
      SetPlayerSequenceHold(0);
      m.x = 0.0f;
      m.z = -0.0f;
      gCameraScriptRunning = 0;
      frame = 0;
      hitFlags.shotHit = hitFlags.blastHit = kHitTakesDamage;
      hitFlags.playerHarm = kHarmAttack;
      state = kFirstBattle;
      break;
    case kFirstBattle:
      FirstBattle(player);
      break;
    case kRecentre:
      Recentre();
      break;
    case kArmsUp:
      frame = 0;
      state = kArmBattle;
      hitFlags.shotHit = hitFlags.blastHit = kHitNone;
      hitFlags.playerHarm = kHarmNone;
      break;
    case kArmBattle:
      ArmBattle(player);
      break;
    case kTurnAround:
      TurnAround();
      break;
    case kFinalStart:
      FinalStart();
      break;
    case kFinalBattle:
      FinalBattle(player);
      break;
    default:
      break;
  }
}

// Waits in the dark below and behind the field while the caption, the
// whirlpool and the parts come, then closes in at a tenth a frame.
void GSLastBoss::Approach() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  switch (++frame) {
    case kAlertFrame:
      PlaySoundEffect(kSeAlert, 0);
      new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, kFinalBossCaption, 0);
      break;
    case kWhirlpoolFrame:
      new GEnemyA05P01(GEnemyA05P01::kRoot, nullptr, kWhirlpoolAt.x, kWhirlpoolAt.y, kWhirlpoolAt.z);
      break;
    case kPartsFrame:
      Part(P::kFront, this);
      Part(P::kPivotLeft, this);
      Part(P::kPivotRight, this);
      SetModel(this, kModelA5LastBossBody);
      break;
    case kArmHubFrame:
      Part(P::kArmHub, this);
      break;
    default:
      break;
  }
  if (frame > kArmHubFrame) velocityZ = Max((kApproachTarget - m.z) * 0.03125f, kApproachSpeed);
  if (m.z < kApproachEnd) {
    m.roll = -kFullTurn;
    frame = 0;
    workInt[kState] = kRollUp;
    MakeWings(this);
  }
}

// Rolls upright while it rises to the play plane and backs off to z 6.
void GSLastBoss::RollUp() {
  zet::ModelDrawBlock& m = modelBlock;
  rollVelocity = (0.2f - m.roll) * 0.0625f;
  velocityZ = (6.0f - m.z) * 0.0625f;
  velocityY = (0.01f - m.y) * 0.0625f;
  if (m.roll >= 0.0f) {
    m.roll = 0.0f;
    rollVelocity = 0.0f;
  }
  if (m.y >= 0.0f) {
    velocityZ = velocityY = 0.0f;
    m.y = 0.0f;
    workInt[kFrame] = 0;
    workInt[kState] = kSettled;
    gRibbonPulseFlag = 1;
  }
}

// Drifts while the front fights: a weave away from and toward the ship, a
// pull to its x, then still, every 1600 frames. The front's break moves
// the state on.
void GSLastBoss::FrontFight(plat::Vector3 player) {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& f = workInt[kFrame];
  if (f < kWeaveFrames) {
    velocityZ = -0.005f;
    const bool away = f % 64 < 32;
    const bool playerLeft = player.x < m.x;
    // Toward the ship: minus when it is to the left.
    const float toward = playerLeft ? -0.0005f : 0.0005f;
    velocityX += away ? -toward : toward;
  } else if (f < kPullFrames) {
    velocityX = (player.x - m.x) / 64.0f;
    velocityZ = 0.005f;
  } else {
    velocityX = velocityZ = 0.0f;
  }
  f = (f + 1) % kFrontCycle;
}

// Centres while the shoulders open; once they are open, the sound and the
// sparks at both shoulders.
void GSLastBoss::Open() {
  const zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  int32_t& opening = workInt[kOpening];
  float& open = workFloat[kOpenValue];
  ++frame;
  velocityX = (0.0f - m.x) * 0.03125f;
  velocityZ = (0.0f - m.z) * 0.03125f;
  if (frame == kOpeningStarts) opening = 1;
  if (frame == kOpenFrames) {
    frame = 0;
    workInt[kState] = kExposed;
  }
  if (opening != 1) return;
  open += kOpeningStep;
  if (open < 1.0f) return;
  open = 1.0f;
  opening = 2;
  Sound(kSeMachine2);
  for (const Spray& s : kOpeningSprays) {
    new CEnemyEffectCommon(this, kEffectSparkSource, m.x + s.x, m.y, m.z, s.velocity.x, s.velocity.y, s.velocity.z, 0,
                           0.0f);
  }
}

CEnemyGlobal* MakeGSLastBoss(CStageController* stage) { return new GSLastBoss(stage, GSLastBoss::kController); }
