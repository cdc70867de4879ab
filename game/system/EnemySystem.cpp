#include "game/system/EnemySystem.h"

#include "engine/math/EngineMath.h"
#include "engine/render/RenderManager.h"
#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

CEnemySystem::CEnemySystem() {
  // The game's own camera, fog and lights; the device shows these from now
  // on, and gets them again after every reset of its own.
  zet::CzetRenderManager* manager = zet::GetRenderManager();
  gCamera = new zet::CameraView;
  gCamera->Reset();
  if (manager != nullptr) {
    manager->cache.camera = gCamera;
    manager->cache.SendView();
  }
  // Starting from the defaults, so nothing that reads them meets a blank
  // record before a scene sets its own.
  gFog = new zet::FogSettings;
  gFog->Reset();
  if (manager != nullptr) manager->cache.fog = gFog;
  gFog->Apply();
  gLights = new zet::LightSet;
  gLights->Reset();
  if (manager != nullptr) manager->cache.lights = gLights;
  gLights->Apply();
  gGameState = new GameState;
  gCamera->Look(kDefaultEye, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  gCameraEye = gCamera->eye;
  // The scene's key light and the explosions' flash light stay on for the
  // whole run; the light objects only change their colours and directions.
  for (int index : {0, 1}) {
    gLights->lights[index].Type = plat::D3DLIGHT_DIRECTIONAL;
    gLights->enabled[index] = 1;
  }
  gLights->Apply();
  gEnemySystemInstance = this;
}

CEnemySystem::~CEnemySystem() {
  if (zet::CzetRenderManager* manager = zet::GetRenderManager()) {
    if (manager->cache.camera == gCamera) manager->cache.camera = &manager->cache.ownCamera;
    if (manager->cache.fog == gFog) manager->cache.fog = &manager->cache.ownFog;
    if (manager->cache.lights == gLights) manager->cache.lights = &manager->cache.ownLights;
  }
  delete gCamera;
  gCamera = nullptr;
  delete gFog;
  gFog = nullptr;
  delete gLights;
  gLights = nullptr;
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

int32_t CurrentDifficulty() {
  if (gGameState == nullptr) return 1;
  const int32_t difficulty = gGameState->rankingCategory % 3;
  return difficulty >= 0 ? difficulty : 1;
}

void AddScore(int32_t amount) {
  if (gGameState != nullptr) gGameState->score += amount;
}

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
  gStageViewBlend = StageViewBlend{};
}
