#include "game/frontend/StartGame.h"

#include "engine/files/Log.h"
#include "engine/math/EngineMath.h"
#include "game/camera/Camera.h"
#include "game/system/EnemySystem.h"
#include "game/screen/FadeMask.h"
#include "game/system/GameGlobals.h"
#include "game/player/PlayerStandIn.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/screen/System2dDrawObject.h"

// The game-state side of a start and the furniture of play. The pause menu,
// the player, the score display and the play camera join as they are built
// (a stand-in holds the player's place); replay and tutorial files, and with
// them the replay captions, come once the replay files exist.
void StartGame(int32_t difficulty, int32_t mode, int32_t startArea, int32_t number, int32_t type) {
  if (mode == kStartReplay) {
    zet::WriteLog("StartGame\tReplay;\treplay files cannot be read yet");
    return;
  }
  GameState& state = *gGameState;
  state.credits = 0;
  new CFadeMask(CFadeMask::kFromBlack, 10, 0.0f, 0);
  gDemoEyeFloor = -100.0f;
  new CSystem2dDrawObject(CSystem2dDrawObject::kFlash, 0, 0);

  if (mode == kStartNewGame) {
    gGameMode = 0;
    gReplayLog.Reset();
    state.rankingCategory = difficulty + 3 * type;
    if (startArea == 0) {
      state.startArea = 0;
      state.credits = gSaveHeader.credits;
      const int index = difficulty + 3 * type + 6 * (state.returnShot != 0 ? 1 : 0);
      if (index >= 0 && index < kSaveSlotCount) gSaveHeader.playCount[index] += 1;
      gSceneRequest = kSceneArea1;
      gSaveHeader.unlock[kUnlockFullGameStarted] = 1;
    } else {
      state.startArea = startArea;
      gSceneRequest = startArea;
      if (startArea != 1) state.statusDisplay = 1;
    }
    state.type = type;
  } else if (mode == kStartTutorial) {
    gGameMode = 3;
    gReplayLog.Reset();
    gReplayLog.playback = 1;
    gReplayLog.plainCamera = 1;
    state.rankingCategory = 1;
    state.startArea = 0;
    state.returnShot = 0;
    state.statusDisplay = 1;
    gSceneRequest = kSceneTutorial1 + number;
  }

  CreatePlayScreenObjects();
  if (gCamera != nullptr) new CEnemyCamera(kCameraPlay, nullptr, 0, gCamera->eye.x, gCamera->eye.y, gCamera->eye.z);
  new CPlayerStandIn;
  state.extendsGiven = 0;
  state.continued = 0;
  gCameraScriptRunning = 0;
  SetPlayerSequenceHold(0);
}
