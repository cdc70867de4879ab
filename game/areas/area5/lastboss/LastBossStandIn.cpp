/*
 * Runs a final boss encounter on a timer instead of on damage. The first Move sets up music and
 * camera, later ones advance a frame count that triggers the warning, the destruction and the end
 * of the fight, and a second count then leads to Choose. That either requests the ending scene or
 * resets the ship and calls the game-over hook.
 */
#include "game/areas/area5/lastboss/LastBossStandIn.h"

#include "game/areas/common/BossKit.h"
#include "game/areas/common/StageController.h"
#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/Objects.h"
#include "game/areas/contract/ShipFace.h"
#include "game/areas/contract/Spawning.h"

namespace {

// The play camera's framing the final boss asks for.
constexpr int32_t kFraming = 5;
// The boss caption's picture of the final boss.
constexpr int32_t kFinalBossCaption = 1;

}  // namespace

CLastBossStandIn::CLastBossStandIn() : CEnemyRender3D(0) {
  SetModel(this, kModelPlaceholder);
  hitFlags.shotHit = kHitBlocks;
  hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  halfExtentX = halfExtentY = halfExtentZ = 0.0f;
  chainByte = 0;
  StopMapScroll();
}

void CLastBossStandIn::Move() {
  int32_t& state = workInt[kState];
  switch (state) {
    case kStart:
      modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
      StopTrack(kAreaTrack);
      StopTrack(kBossTrack);
      PlayTrack(kThirdTrack);
      SetCameraMode(kCameraPlay, kFraming);
      // The state is a reference into workInt, so this persists; the fight's count starts on the
      // next Move.
      state = kFighting;
      break;
    case kFighting:
      MoveBody();
      break;
    case kEnding:
      // The count keeps rising past the match, so Choose runs once even when its game-over path
      // leaves this object alive.
      if (++workInt[kFrame] == kChoiceFrames) Choose();
      break;
    default:
      break;
  }
}

void CLastBossStandIn::MoveBody() {
  const int32_t frame = ++workInt[kBodyFrame];
  if (frame == kAlertFrame) {
    PlaySoundEffect(kSeAlert, 0);
    new CSystem2dDrawObject(CSystem2dDrawObject::kBossWarning, kFinalBossCaption, 0);
  }
  // The destruction's first frame: one stage phase on, the track stopped.
  if (frame == kDestroyedFrame) {
    ++gStagePhase;
    StopTrack(kThirdTrack);
  }
  // Tested on this one frame only: with no game state then, the display is left as it was.
  if (frame == kDestroyedFrame + kFallFrames && gGameState != nullptr) gGameState->statusDisplay = 0;
  if (frame == kDestroyedFrame + kDestructionFrames) {
    // Cleared before the switch so the ending's first frame counts as 1.
    workInt[kFrame] = 0;
    workInt[kState] = kEnding;
  }
}

void CLastBossStandIn::Choose() {
  if (CStageController::IsFullGame() && gGameMode == 0) {
    gSceneRequest = kSceneEnding;
    RecordHighestArea(kHighestArea);
    // The ship and the furniture of play do not follow into the ending.
    gClearAllObjects = 1;
    KillObject(this);
    return;
  }
  if (ShipFace* ship = GetShipFace()) ship->state = kPlayerReset;
  if (const auto gameOver = GetPlayHooks().showGameOver) gameOver();
}

CEnemyGlobal* MakeGSLastBoss() { return new CLastBossStandIn; }
