/*
 * Steps through the area's set pieces and scrolls them by moving one shared parent. Move runs the
 * current sub-phase, which changes the offset in work data, then copies that offset to modelBlock
 * and applies the parent transform. The pieces are created with this object as owner, so they need
 * no scrolling of their own. Progress passes both ways: gStagePhase releases some sub-phases,
 * while TellStage reports finished ones and ToShaft ends the wait on the boss.
 */
#include "game/areas/area5/stage/BG005BgObjMst.h"

#include "game/areas/area5/boss/GSBoss05.h"
#include "game/areas/area5/midboss/GEnemyMB05.h"
#include "game/areas/area5/stage/BG005BgObject.h"
#include "game/areas/area5/stage/BGArea005.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Objects.h"

namespace {

// The opening camera: from below and aside, round to the play framing.
constexpr int32_t kOpeningCamera = 501;

}  // namespace

CBG005_BgObjMst::CBG005_BgObjMst(CEnemyGlobal* stage) : CEnemyRender3D(0) {
  SetParent(this, stage);
  zet::ModelDrawBlock& m = modelBlock;
  m.x = m.y = m.z = 0.0f;
  m.scale = 1.0f;
  hitFlags.shotHit = kHitBlocks;
  hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  SetModel(this, kModelPlaceholder);
}

void CBG005_BgObjMst::Move() {
  int32_t& subPhase = workInt[kSubPhase];
  int32_t& counter = workInt[kCounter];
  float& y = workFloat[kOffset + 1];
  switch (subPhase) {
    case kLayOut:
      LayOut();
      subPhase = kRise;
      break;
    case kRise:
      y += kRiseStep;
      if (y >= 0.0f) {
        y = 0.0f;
        counter = 0;
        TellStage(StageSignal::kSetPieceDone);
        subPhase = kAwaitTurn;
      }
      break;
    case kAwaitTurn:
      // Two enums share this name: the test reads the stage's phase, the assignment below sets the
      // master's own sub-phase.
      if (gStagePhase == CBGArea005::kTunnel) {
        counter = 0;
        subPhase = kTunnel;
      }
      break;
    case kTunnel:
      MoveTunnel();
      break;
    case kBossCue:
      // Clears the z left over from the tunnel scroll.
      SetOffset(0.0f, 0.0f, 0.0f);
      MakeGSBoss05(StageOf(this));
      TellStage(StageSignal::kSetPieceDone);
      counter = 0;
      subPhase = kBossFight;
      break;
    case kShaftLayOut:
      new CBG005_BgObject(this, CBG005_BgObject::kShaft, 0.0f, kShaftAt, 0.0f);
      // The piece sits at 200 in the master's frame, so it starts at 200 - 194 = 6 in the stage's.
      y = kShaftStart;
      workFloat[kVerticalSpeed] = 0.0f;
      counter = 0;
      TellStage(StageSignal::kSetPieceDone);
      subPhase = kShaft;
      break;
    case kShaft:
      MoveShaft();
      break;
    default:
      // kBossFight waits on the boss.
      break;
  }
  // modelBlock is overwritten from the offset each frame, so a move has to go through the work
  // floats to last.
  modelBlock.x = workFloat[kOffset];
  modelBlock.y = workFloat[kOffset + 1];
  modelBlock.z = workFloat[kOffset + 2];
  ApplyParentTransform();
}

void CBG005_BgObjMst::ToShaft() {
  // A call in any other sub-phase is ignored, so the shaft can't be laid out twice.
  if (workInt[kSubPhase] == kBossFight) workInt[kSubPhase] = kShaftLayOut;
}

void CBG005_BgObjMst::TellStage(StageSignal signal) {
  if (CStageController* stage = StageOf(this)) stage->Signal(signal);
}

void CBG005_BgObjMst::LayOut() {
  SetOffset(0.0f, kRiseDepth, 0.0f);
  new CBG005_BgObject(this, CBG005_BgObject::kInnerDome, 0.0f, 0.0f, 0.0f);
  new CBG005_BgObject(this, CBG005_BgObject::kTunnel, 0.0f, 0.0f, kTunnelAt);
  new CSystem2dDrawObject(CSystem2dDrawObject::kAreaTitle, 0, 0);
  const zet::CameraView& view = CurrentCameraView();
  new CEnemyCamera(kCameraScript, gPlayer, kOpeningCamera, view.eye.x, view.eye.y, view.eye.z);
}

void CBG005_BgObjMst::MoveTunnel() {
  int32_t& wraps = workInt[kCounter];
  float& speed = workFloat[kTunnelSpeed];
  float& z = workFloat[kOffset + 2];
  speed += kTunnelAccel;
  if (speed > kTunnelTopSpeed) speed = kTunnelTopSpeed;
  z -= speed;
  if (z < kTunnelWrapBelow) {
    // Adding the period rather than resetting keeps the overshoot: -233 becomes -169. From rest
    // the tenth wrap comes after about 614 frames, and the equality test makes the mid-boss only
    // once.
    z += kTunnelPeriod;
    if (++wraps == kMidBossWrap) MakeGEnemyMB05(this);
  }
  if (gStagePhase == CBGArea005::kBossFog) {
    wraps = 0;
    workInt[kSubPhase] = kBossCue;
  }
}

void CBG005_BgObjMst::MoveShaft() {
  float& speed = workFloat[kVerticalSpeed];
  float& y = workFloat[kOffset + 1];
  speed -= kShaftAccel;
  // Speeds are negative here, so this caps the fall; it takes about 1500 frames to get there.
  if (speed <= kShaftTopSpeed) speed = kShaftTopSpeed;
  y += speed;
  if (y < kShaftWrapBelow) y += kShaftPeriod;
}

void CBG005_BgObjMst::SetOffset(float x, float y, float z) {
  workFloat[kOffset] = x;
  workFloat[kOffset + 1] = y;
  workFloat[kOffset + 2] = z;
}
