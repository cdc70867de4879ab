#include "game/core/EnemySystem.h"

#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "game/core/GameGlobals.h"

CEnemySystem::CEnemySystem() {
  // The camera view, fog and light records and their device side are made
  // by the render side; until then only the camera's start eye is kept.
  gGameState = new GameState;
  gCameraEye = {0.0f, 18.0f, -2.0f};
  gEnemySystemInstance = this;
}

CEnemySystem::~CEnemySystem() {
  delete gGameState;
  gGameState = nullptr;
  // The scenes filled these; the shared silent ones belong to the sound code.
  for (zet::CzetMusic*& track : zet::gMusic) {
    if (track != &zet::gSilentMusic) delete track;
    track = nullptr;
  }
  for (zet::CzetSound*& sound : zet::gSoundEffects) {
    if (sound != &zet::gSilentSound) delete sound;
    sound = nullptr;
  }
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
