#include "game/frontend/StartGame.h"

#include <cstdio>

#include "engine/files/Log.h"
#include "engine/math/EngineMath.h"
#include "game/camera/Camera.h"
#include "game/frontend/PauseMenu.h"
#include "game/player/Player.h"
#include "game/save/Progress.h"
#include "game/save/ReplayFile.h"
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

// The log holds the replay just read, and the in-memory key mapping its
// recorded keys.
void Playback(int32_t number) {
  GameState& state = *gGameState;
  gGameMode = kStartReplay;
  state.rankingCategory = gReplayLog.difficulty + 3 * gReplayLog.type;
  gReplayLog.playbackPosition = 0;
  gReplayLog.playback = 1;
  // The player's own choice comes back on the title (gTitleReturnShot).
  state.returnShot = gReplayLog.returnShot;
  state.startArea = 0;
  state.type = gReplayLog.type;
  gSceneRequest = kSceneArea1;
  new CSystem2dDrawObject(CSystem2dDrawObject::kReplayMark, 0, 0);
  new CSystem2dDrawObject(CSystem2dDrawObject::kReplayCaption, 0, 0);
  zet::WriteLogF("StartGame\tReplay;\tnumber %d, difficulty %d, type %d, %d frames", number, gReplayLog.difficulty,
                 gReplayLog.type, gReplayLog.Count());
}

// The log holds the section's recording, and the in-memory key mapping the
// keys it was made with. A section plays as NORMAL, without the return
// shot, under the recording's rules type.
void Tutorial(int32_t section) {
  GameState& state = *gGameState;
  gGameMode = kStartTutorial;
  gReplayLog.playbackPosition = 0;
  gReplayLog.playback = 1;
  gReplayLog.plainCamera = 1;  // the play camera, no demonstration shots
  state.rankingCategory = 1;
  state.startArea = 0;
  state.returnShot = 0;
  state.type = gReplayLog.type;
  state.statusDisplay = 1;
  gSceneRequest = kSceneTutorial1 + section;
  zet::WriteLogF("StartGame\tTutorial;\tsection %d, %d frames", section + 1, gReplayLog.Count());
}

}  // namespace

void StartGame(int32_t difficulty, int32_t mode, int32_t startArea, int32_t number, int32_t type) {
  if (mode == kStartReplay || mode == kStartTutorial) {
    // A recording that cannot be read, or a damaged one, starts nothing:
    // rather than play back an empty log under the last header read, the
    // title comes back.
    char name[48];
    RecordingName(mode, number, name);
    if (ReadReplayFile(name, gReplayLog, false, mode == kStartTutorial) != ReplayRead::kRead) {
      zet::WriteLogF("StartGame\tFailed;\tFILENAME: %s cannot be read", name + 1);
      gGameMode = kStartNewGame;
      gSceneRequest = kSceneTitle;
      return;
    }
  }

  GameState& state = *gGameState;
  state.credits = 0;
  new CFadeMask(CFadeMask::kFromBlack, kNewGameFade, 0.0f, 0);
  gDemoEyeFloor = -100.0f;
  new CSystem2dDrawObject(CSystem2dDrawObject::kFlash, 0, 0);
  if (mode == kStartNewGame) NewGame(difficulty, startArea, type);
  if (mode == kStartReplay) Playback(number);
  if (mode == kStartTutorial) Tutorial(number);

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
