/*
 * Runs a stage frame by frame: Move first checks that the scene is still the stage's own, then
 * calls the derived class's Script, then builds the world matrix from the shared view blend, so
 * what Script sets there counts in the same frame. HandOver leaves the area by requesting a scene
 * or calling the game-over hook.
 */
#include "game/areas/common/StageController.h"

#include "game/areas/contract/CameraAndScreen.h"
#include "game/areas/contract/ShipFace.h"

namespace {

// What RunningStage finds.
ObjectRef<CStageController> gRunningStage;

}  // namespace

CStageController::CStageController(int32_t scene, ViewYaw yaw) : CEnemyRender3D(0), scene_(scene), yaw_(yaw) {
  modelBlock.x = modelBlock.y = modelBlock.z = 0.0f;
  modelBlock.scale = 1.0f;
  ResetStagePhase();
  listChoice = 0;
  hitFlags.shotHit = kHitBlocks;
  hitFlags.blastHit = kHitBlocks;
  hitFlags.playerHarm = kHarmBody;
  SetModel(this, kModelPlaceholder);
  // The newest stage replaces the one before it as what RunningStage finds.
  gRunningStage = this;
}

// Leaves the stage phase and gRunningStage alone, so making one does not displace the running
// stage.
CStageController::CStageController(StandIn) : CEnemyRender3D(0) {}

void CStageController::Move() {
  if (gCurrentScene != scene_) {
    KillObject(this);
    return;
  }
  Script();
  // Also in the frame the script ends itself in.
  BuildView();
}

bool CStageController::IsFullGame() { return gGameState != nullptr && gGameState->startArea == 0; }

void CStageController::OnSignal(StageSignal /*signal*/) { ++SubState(); }

bool CStageController::Blend(const EasedBlend& blend) {
  return StepEasedBlend(blend, gStageViewBlend.weight, BlendRate());
}

void CStageController::BuildView() {
  if (yaw_ == ViewYaw::kBlended) modelBlock.yaw = StageViewYaw(gStageViewBlend);
  modelBlock.world = StageViewMatrix(gStageViewBlend, GetPosition());
  modelBlock.worldMatrixFlag = 1;
}

// True when the next scene was requested, false when the game-over hook was tried instead; a game
// started at a single area takes the second way whatever nextScene is.
bool CStageController::HandOver(int32_t nextScene, int32_t highestArea) {
  const bool ending = nextScene == kSceneEnding;
  // A replay watched to its end earns nothing, the ending least of all.
  if (!IsFullGame() || (ending && gGameMode != 0)) {
    if (ShipFace* ship = GetShipFace(); ending && ship != nullptr) ship->state = kPlayerReset;
    if (const auto gameOver = GetPlayHooks().showGameOver) gameOver();
    return false;
  }
  gSceneRequest = nextScene;
  if (highestArea != kKeepHighestArea) RecordHighestArea(highestArea);
  if (ending) {
    // The ship and the furniture of play do not follow into the ending.
    gClearAllObjects = 1;
  } else {
    new CSystem2dDrawObject(CSystem2dDrawObject::kFlash, 0, 0);
  }
  return true;
}

CStageController* StageOf(CEnemyGlobal* object) {
  CEnemyGlobal* top = object;
  while (CEnemyGlobal* parent = GetParent(top)) top = parent;
  // An object without a parent is its own top; the cast gives null when the top is no stage.
  return dynamic_cast<CStageController*>(top);
}

const CStageController* StageOf(const CEnemyGlobal* object) { return StageOf(const_cast<CEnemyGlobal*>(object)); }

CStageController* RunningStage() { return gRunningStage.Live(); }

void StopMapScroll() { gMapScrollEnabled = 0; }
void StartMapScroll() { gMapScrollEnabled = 1; }
