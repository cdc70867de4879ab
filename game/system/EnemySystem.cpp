#include "game/system/EnemySystem.h"

#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "engine/math/EngineMath.h"
#include "engine/render/RenderManager.h"
#include "game/system/GameGlobals.h"

CEnemySystem::CEnemySystem() {
  // The fog and light records and the device side of all three are made by
  // the render side; the camera view is the game's own record.
  gCamera = new zet::CameraView;
  gCamera->Reset();
  gGameState = new GameState;
  gCamera->Look({0.0f, 18.0f, -2.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  // The device shows the game's camera from now on.
  if (zet::CzetRenderManager* manager = zet::GetRenderManager()) manager->cache.camera = gCamera;
  gCameraEye = gCamera->eye;
  gEnemySystemInstance = this;
}

CEnemySystem::~CEnemySystem() {
  if (zet::CzetRenderManager* manager = zet::GetRenderManager()) {
    if (manager->cache.camera == gCamera) manager->cache.camera = &manager->cache.ownCamera;
  }
  delete gCamera;
  gCamera = nullptr;
  delete gGameState;
  gGameState = nullptr;
  // The scenes filled these; the shared silent ones belong to the sound code.
  zet::ReleaseMusicSlots();
  zet::ReleaseSoundEffectSlots();
  HitList().swap(hitters);
  HitList().swap(targets);
  if (gEnemySystemInstance == this) gEnemySystemInstance = nullptr;
}

GameState::~GameState() { delete ownedObject; }

void ApplyContinue() {
  GameState& state = *gGameState;
  if (state.continued == 0) {
    state.scoreAtFirstContinue = state.score;
    state.areaAtFirstContinue = state.currentArea;
    state.continued = 1;
  }
  state.credits -= 1;
  state.ships = 3;
  state.score = 0;
  state.extendsGiven = 0;
}

void ResetStagePhase() {
  gStagePhase = 0;
  gStageCameraBlock = StageCameraBlock{};
}
