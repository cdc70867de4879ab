#include "game/areas/area5/stage/BGArea005.h"

#include "game/areas/area5/stage/BG005BgObjMst.h"
#include "game/areas/area5/stage/BG005BgObject.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/Scenery.h"
#include "game/areas/contract/StageView.h"

namespace {

// The play camera's framing from the tunnel on.
constexpr int32_t kTunnelFraming = 5;
// The highest area the save records once the final boss is down in a full
// game.
constexpr int32_t kArea5Reached = 4;

}  // namespace

CBGArea005::CBGArea005() : CStageController(kSceneArea5, ViewYaw::kBlended) {
  gRibbonPulseFlag = 0;
  new CEnemyLight(kLightStagePhases, this);
}

void CBGArea005::Script() {
  StageViewBlend& v = gStageViewBlend;
  switch (gStagePhase) {
    case kSetUp:
      SetUp();
      break;
    case kRise:
      // The master ends the rise; a yaw past the circle only comes round.
      TurnStage();
      break;
    case kTurn:
      if (TurnStage()) {
        gStagePhase = kTunnel;
        SetCameraMode(kCameraPlay, kTunnelFraming);
        gRibbonPulseFlag = 1;
        gDebrisFallFlag = 1;
      }
      break;
    case kMidBossDone:
      new CEnemyFog(kFogToWhiteOut);
      Counter() = 0;
      ++gStagePhase;
      break;
    case kWhiteOut:
      if (++Counter() > kWhiteOutFrames) {
        Counter() = 0;
        ++gStagePhase;
        gRibbonPulseFlag = 0;
      }
      break;
    case kBossFog:
      // The master moves on to the boss in the frame after this one began
      // (it moves after the controller): one fog, however it is timed.
      new CEnemyFog(kFogToSteelBlue);
      break;
    case kBossBeaten:
      Counter() = 0;
      ++gStagePhase;
      break;
    case kShaft:
      MoveShaft();
      break;
    case kPitched:
      v.pitchA = v.pitchB = kShaftPitch;
      break;
    default:
      // kTunnel and kBoss wait on the mid-boss and the master.
      break;
  }
}

void CBGArea005::SetUp() {
  new CEnemyFog(kFogBlackNear);
  new CBG005_BgObject(this, CBG005_BgObject::kSkyDome, 0.0f, 0.0f, 0.0f);
  master_ = new CBG005_BgObjMst(this);
  ++gStagePhase;
  gRibbonPulseFlag = 0;
  gDebrisFallFlag = 1;
}

void CBGArea005::OnSignal(StageSignal signal) {
  switch (signal) {
    case StageSignal::kSetPieceDone:
      // The scroll master: its rise over, the area boss brought in, the
      // shaft laid out.
      if (gStagePhase == kRise || gStagePhase == kBossFog || gStagePhase == kBoss) ++gStagePhase;
      return;
    case StageSignal::kMidBossDone:
      if (gStagePhase == kTunnel) gStagePhase = kMidBossDone;
      return;
    case StageSignal::kBossPhase:
      // The final boss's destruction begins: one phase on, wherever the
      // shaft stands. Still holding or pitching, the stage drops to its
      // pitched pose at once.
      if (gStagePhase >= kShaft && ++gStagePhase == kPitched) {
        StageViewBlend& v = gStageViewBlend;
        v.pitchA = v.pitchB = kShaftPitch;
      }
      return;
    case StageSignal::kBossDown:
      // The area boss's end, or the final boss's once its destruction has
      // played out (which always moved the stage on to the pitch or past).
      if (gStagePhase == kBoss) {
        if (CBG005_BgObjMst* master = master_.Live()) master->ToShaft();
      } else if (gStagePhase >= kPitched) {
        HandOver(kSceneEnding, kArea5Reached);
      }
      return;
    default:
      return;
  }
}

bool CBGArea005::TurnStage() {
  StageViewBlend& v = gStageViewBlend;
  v.yawA += kTurnStep;
  v.yawB += kTurnStep;
  if (!(v.yawA > kFullCircle)) return false;
  v.yawA -= kFullCircle;
  v.yawB -= kFullCircle;
  return true;
}

void CBGArea005::MoveShaft() {
  StageViewBlend& v = gStageViewBlend;
  if (++Counter() <= kShaftHold) return;
  v.pitchA += kPitchStep;
  v.pitchB += kPitchStep;
  if (v.pitchA >= kShaftPitch) {
    v.pitchA = v.pitchB = kShaftPitch;
    ++gStagePhase;
  }
}

void MakeArea5Stage(int32_t /*scene*/) { new CBGArea005; }
