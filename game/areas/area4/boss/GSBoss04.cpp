/*
 * Runs the boss's outer course: a controller object sets up the fight and reports its end to the
 * stage, while a body object fights and later burns or flies off. They are joined by a counter:
 * the body raises the controller's state through AdvanceController when its end begins and again
 * when that end has played out, and the controller takes the steps between by itself. The arms
 * follow the burning through the body's frame and armPhase. Once the scene changes, controller and
 * body each remove themselves on their next Move.
 */
#include "game/areas/area4/boss/GSBoss04.h"

#include "engine/math/EngineMath.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/Area4Script.h"
#include "game/areas/area4/boss/GSBoss04Parts.h"
#include "game/areas/common/BossKit.h"
#include "game/areas/common/Construction.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Effects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

namespace {

using K = GSBoss04;

// The two cubes are centred 0.8 apart and overlap, which leaves no gap in the middle of the body.
constexpr HitBoxRow kBodyBoxes[] = {{{-0.4f, 0.0f, 0.0f}, Cube(0.9f)}, {{0.4f, 0.0f, 0.0f}, Cube(0.9f)}};

// The body blocks the ship's weapons until its final phase; its own
// routines decide what a life of 0 means.
// clang-format off
constexpr ConstructionRow kRows[] = {
    {.kind = K::kController, .half = {}},
    {.kind = K::kBody, .model = kModelA4BossBody, .scale = 3.5f, .life = 19200, .points = 90000, .hit = kHitBlocks,
     .harm = kHarmBody, .destruction = kDestroyLivesOn, .half = Cube(0.9f), .homingTarget = 1, .saberTarget = 1,
     .boxes = BoxList(kBodyBoxes)},
};
// clang-format on

constexpr int32_t kCameraDestruction = 409;

// The burning: two blasts every fourth frame, scattered round the body.
constexpr int32_t kBurnEvery = 4;
constexpr float kBlastRise = 0.5f;
// 0.3 times pi, the pitch the burning body eases toward.
constexpr float kLevelPitch = 0.9424776f;
constexpr float kBurnSink = 0.0005f;
constexpr float kBurnFloor = -10.0f;
constexpr int32_t kSlideOffFrame = 180;
// This frame and the next equal kLeftGone and kRightGone in GSBoss04Arms.cpp, so the body is
// thrown aside as each arm blows up. Change them together.
constexpr int32_t kSwingRightFrame = 190;
constexpr int32_t kSwingLeftFrame = 260;
// Burn damps the sideways speed by 0.8 a frame, so a push of 1 carries the body at most 1 / (1 -
// 0.8) = 5 units.
constexpr float kSwingSpeed = 1.0f;
constexpr float kBlastFlash = 3.0f;
// The escape: nose up, out of the shaft.
constexpr float kNoseUp = -kQuarterTurn;
constexpr float kClimb = 0.02f;

}  // namespace

GSBoss04* MakeGSBoss04(CStageController* stage) { return new GSBoss04(GSBoss04::kController, stage); }

GSBoss04::GSBoss04(int32_t bossKind, CEnemyGlobal* creator) : CEnemyRender3D(0), kind(bossKind) {
  chainByte = 0;
  const ConstructionRow* row = FindRow(kRows, kind);
  // kEnd has no row, so an object constructed with that kind would be left without figures,
  // creator and hit boxes.
  if (row == nullptr) return;
  ApplyFigures(*this, *row);
  if (kind == kController) {
    stage = dynamic_cast<CStageController*>(creator);
    // No more of the map's enemies while the boss fights.
    StopMapScroll();
  } else {
    controller = dynamic_cast<GSBoss04*>(creator);
  }
  MakeHitBoxes(this, row->boxes);
}

void GSBoss04::Move() {
  // Leaving the area (a continue, the game's end) takes the boss with it.
  if (gCurrentScene != kSceneArea4) {
    KillObject(this);
    return;
  }
  switch (kind) {
    case kController:
      MoveController();
      break;
    case kBody:
      MoveBody();
      break;
    case kEnd:
      MoveEnd();
      break;
    default:
      break;
  }
}

// States 1 and 3 wait for the body's AdvanceController; the others move on here. The course is 0
// to 1, the body's step to 2, at once on to 3, the body's step to 4, then the signal and 5.
void GSBoss04::MoveController() {
  int32_t& state = workInt[kState];
  switch (state) {
    case kMakeBody:
      new CEnemyFog(kFogToBlackNear);
      new GSBoss04(kBody, this);
      StopTrack(kAreaTrack);
      StopTrack(kThirdTrack);
      PlayTrack(kBossTrack);
      gRibbonPulseFlag = 0;
      state = kFighting;
      break;
    case kEndBegins:
      StopTrack(kBossTrack);
      state = kEnding;
      break;
    case kEnding:
      workInt[kFrame] = 0;
      // Held at 0 so that the lingering counts from 1 and the hatch and the removal fall on
      // exactly 120 and 300.
      break;
    case kEndPlayed:
      SignalStage(stage, StageSignal::kBossDown);
      state = kLingering;
      break;
    case kLingering: {
      const int32_t frame = ++workInt[kFrame];
      if (frame == kHatchFrame) MakeGSBoss04Hatch(this);
      if (frame == kLingerFrames) KillObject(this);
      break;
    }
    default:
      break;
  }
}

// A plain step up, so it has to be called while the controller is in kFighting or kEnding; from
// another state it would skip one. Without a live controller it does nothing.
void GSBoss04::AdvanceController() {
  if (GSBoss04* c = controller.Live()) ++c->workInt[kState];
}

// Explosions round the body: six draws each, x, y, z, then the velocity's.
void GSBoss04::BurstAround(int32_t explosion, float rise) {
  const zet::ModelDrawBlock& m = modelBlock;
  // The remainder is centred in whole numbers before the division: for draws of 0 or more, a range
  // of 50 gives -2.5 to 2.4 and a range of 10 gives -0.5 to 0.4.
  const auto spread = [](int32_t r, int32_t range) { return static_cast<float>(r % range - range / 2) / 10.0f; };
  const auto drift = [](int32_t r) { return static_cast<float>(r % 100 - 50) / 800.0f; };
  const float x = m.x + spread(GameRand(), 50);
  const float y = m.y + spread(GameRand(), 10) + 1.0f;
  const float z = m.z + spread(GameRand(), 50);
  const float vx = velocityX + drift(GameRand());
  const float vy = velocityY + drift(GameRand()) + rise;
  const float vz = velocityZ + drift(GameRand());
  new CEnemyExplode(explosion, x, y, z, vx, vy, vz);
  PlaySoundAt(explosion == kExplosionBlast ? kSeExplode2 : kSeExplode3, {x, y, z});
}

// The destruction (states 10 to 12) and the escape (98, 99). The frame
// counts on at the end of every frame but the first of each, which starts
// the next state at its frame 0: the burning's marks from 0 to 420 and the
// climb's 120 frames all fall.
void GSBoss04::MoveEnd() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& state = workInt[kState];
  int32_t& frame = workInt[kFrame];
  switch (state) {
    case kDestroyed: {
      state = kBurning;
      // While it burns the body can be hit by neither shots nor blasts, and it no longer harms the
      // ship.
      hitFlags.shotHit = hitFlags.blastHit = kHitNone;
      hitFlags.playerHarm = kHarmNone;
      frame = 0;
      AdvanceController();
      SetPlayerSequenceHold(1);
      if (const auto clear = GetPlayHooks().clearWholeField) clear(GetPosition());
      const plat::Vector3 eye = CurrentCameraView().eye;
      new CEnemyCamera(kCameraScript, this, kCameraDestruction, eye.x, eye.y, eye.z);
      return;  // the burning's frame 0 is the next frame
    }
    case kBurning:
      Burn();
      break;
    case kGone:
      if (controller.Live() == nullptr) KillObject(this);
      return;
    case kTimedOut:
      AdvanceController();
      state = kFlyingOff;
      frame = 0;
      return;
    case kFlyingOff:
      // A 32nd of the angle still left, so the nose swings up quickly at first and then settles.
      pitchVelocity = (kNoseUp - m.pitch) / 32.0f;
      velocityY += kClimb;
      if (frame == kFlyOffFrames) {
        AdvanceController();
        state = kGone;
        m.scale = 0.0f;
      }
      break;
    default:
      break;
  }
  ++frame;
}

// Runs for frames 0 to 420. Pairs of blasts fall on every fourth frame up to 416, and 420, also a
// multiple of 4, gets the single big one. Place and angles are eased by a fixed share of what is
// left.
void GSBoss04::Burn() {
  zet::ModelDrawBlock& m = modelBlock;
  int32_t& frame = workInt[kFrame];
  if (frame % kBurnEvery == 0) {
    if (frame < kBurnFrames) {
      for (int i = 0; i < 2; ++i) BurstAround(kExplosionBlast, kBlastRise);
      PlaySoundEffect(kSeExplode2, 0);
    } else {
      BurstAround(kExplosionBig, 0.0f);
    }
  }
  m.x += -m.x / 32.0f;
  m.z += (1.0f - m.z) / 32.0f;
  pitchVelocity = (kLevelPitch - m.pitch) / 64.0f;
  rollVelocity = -m.roll / 32.0f;
  yawVelocity = -m.yaw / 32.0f;
  velocityX *= 0.8f;
  // The sinking gets faster each frame. Below the floor the speed is cleared anew every frame,
  // after this line has lowered it, so the body stays there.
  velocityY -= kBurnSink;
  if (m.y < kBurnFloor) velocityY = 0.0f;
  switch (frame) {
    case 0:
      armPhase = kArmsBurst;
      break;
    case kSlideOffFrame:
      armPhase = kArmsSlideOff;
      break;
    case kSwingRightFrame:
      velocityX = kSwingSpeed;
      // A whole turn does not change the look, but the easing of the roll toward 0 now has that
      // turn to unwind, which spins the body. The left swing does the same the other way round.
      m.roll += kFullTurn;
      break;
    case kSwingLeftFrame:
      velocityX = -kSwingSpeed;
      m.roll -= kFullTurn;
      break;
    case kBurnFrames:
      // MoveEnd still adds one to the frame after this; kGone does not read it.
      workInt[kState] = kGone;
      frame = 0;
      AdvanceController();
      new CEnemyExplode(kExplosionGiant, m.x, m.y, m.z, 0.0f, 0.0f, 0.0f);
      PlaySoundEffect(kSeExplode5, 0);
      ScreenEffects().zoomBlur = kBlastFlash;
      new CEnemyLight(kLightDip, this);
      m.scale = 0.0f;
      break;
    default:
      break;
  }
}

// Begins with the part itself and takes the first GSBoss04 it meets going up, whatever its kind.
const GSBoss04* BodyOf(const CEnemyGlobal* part) {
  for (const CEnemyGlobal* up = part; up != nullptr; up = GetParent(up)) {
    if (const auto* boss = dynamic_cast<const GSBoss04*>(up)) return boss;
  }
  return nullptr;
}

// The const_cast only takes back the const that the inner cast added.
GSBoss04* BodyOf(CEnemyGlobal* part) { return const_cast<GSBoss04*>(BodyOf(static_cast<const CEnemyGlobal*>(part))); }
