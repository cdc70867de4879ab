#include "game/frontend/StartGame.h"

#include <cstdio>

#include "engine/files/Log.h"
#include "engine/math/EngineMath.h"
#include "game/camera/Camera.h"
#include "game/frontend/PauseMenu.h"
#include "game/player/Player.h"
#include "game/save/Progress.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/screen/ScoreDisplay.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr int32_t kNewGameFade = 10;

// The recording a playback needs: "replayNN.dat" in the user's replay folder
// or "sectionN.dat" beside the program.
void RecordingName(int32_t mode, int32_t number, char (&name)[48]) {
  if (mode == kStartReplay) {
    std::snprintf(name, sizeof name, "\\replay%02d.dat", number);
  } else {
    std::snprintf(name, sizeof name, "\\replay\\tutorial\\section%1d.dat", number + 1);
  }
}

void NewGame(int32_t difficulty, int32_t startArea, int32_t type) {
  GameState& state = *gGameState;
  gGameMode = kStartNewGame;
  gReplayLog.Reset();
  gReplayLog.difficulty = difficulty;
  state.rankingCategory = difficulty + 3 * type;
  if (startArea == 0) {
    state.startArea = 0;
    state.credits = gSaveHeader.credits;
    RecordFullGameStarted(state.SaveSlot());
    gSceneRequest = kSceneArea1;
  } else {
    state.startArea = startArea;
    gSceneRequest = startArea;
    // Area 1's launch slides the displays in when the ship begins to play.
    if (startArea >= 2) state.statusDisplay = 1;
  }
  state.type = type;
  zet::WriteLogF("StartGame\tNew game;\tdifficulty %d, type %d, area %d", difficulty, type, startArea);
}

}  // namespace

void StartGame(int32_t difficulty, int32_t mode, int32_t startArea, int32_t number, int32_t type) {
  if (mode == kStartReplay || mode == kStartTutorial) {
    // No recording can be read until the replay files are built: rather than
    // play back an empty log under the last header read, no playback starts
    // and the title comes back.
    char name[48];
    RecordingName(mode, number, name);
    zet::WriteLogF("StartGame\tFailed;\tFILENAME: %s cannot be read", name + 1);
    gGameMode = kStartNewGame;
    gSceneRequest = kSceneTitle;
    return;
  }

  GameState& state = *gGameState;
  state.credits = 0;
  new CFadeMask(CFadeMask::kFromBlack, kNewGameFade, 0.0f, 0);
  gDemoEyeFloor = -100.0f;
  new CSystem2dDrawObject(CSystem2dDrawObject::kFlash, 0, 0);
  if (mode == kStartNewGame) NewGame(difficulty, startArea, type);

  CreatePlayScreenObjects();
  new CPauseMenuCtrl;
  new CEnemyPlayer;
  new CEnemyScore;
  state.extendsGiven = 0;
  state.continued = 0;
  const plat::Vector3 eye = CurrentCameraView().eye;
  new CEnemyCamera(kCameraPlay, nullptr, 0, eye.x, eye.y, eye.z);
  gCameraScriptRunning = 0;
  SetPlayerSequenceHold(0);
}
