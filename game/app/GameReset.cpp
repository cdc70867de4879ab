/*
 * Brings the game back to its starting state inside a running process by deleting the objects and
 * then assigning the globals one by one. Nothing here is found automatically, so a new global that
 * must not leak from one run into the next needs its own line. The save data is read but not
 * changed.
 */
#include "game/app/GameReset.h"

#include "engine/base/Globals.h"
#include "game/camera/Camera.h"
#include "game/frontend/KeyConfigPage.h"
#include "game/frontend/RankingView.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/Random.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/SaveData.h"
#include "game/scenes/EnemyMap.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"

void ResetGameState() {
  // Objects go first, so that anything their destructors write to the globals is overwritten by
  // the assignments below.
  DestroyAllObjects();
  gCameraEye = kDefaultEye;
  gSceneRequest = 0;
  gCurrentScene = 0;
  gPause = 0;
  gHitStop = 0;
  gFrameCounter = 0;
  gPadBits = 0;
  gPlayer = nullptr;
  ResetStagePhase();
  gExtraWave = 0;
  gClearAllObjects = 0;
  gMapScrollEnabled = 0;
  // Zero makes the next CzetUserApplication::Update create a CEnemyDebugMenu again, which sets
  // gApplicationRef and requests the opening scene.
  gDebugMenuCreated = 0;
  gApplicationRef = nullptr;
  gDebrisFallFlag = 0;
  gRibbonPulseFlag = 0;
  gDemoEyeFloor = 0.0f;
  // Assigning a default-constructed generator restores its starting state, so the same sequence of
  // draws follows each reset.
  gGameRandom = LcgRandom{};
  gCosmeticRandom = LcgRandom{};
  gCameraMode = 0;
  gCameraSubMode = 0;
  gCameraShake = 0;
  for (SoundEffectRequest& request : gSoundEffectRequests) request = SoundEffectRequest{};
  ResetEnemyMap();
  gReplayLog.Reset();
  ForgetUnwrittenKeyMapping();
  // As at start-up: what the save data holds now counts as announced.
  gAnnouncedHeader = gSaveHeader;
  gAnnounceGap = 0;
  gRankingViewCategory = 1;
  gRankingViewArea = 0;
  zet::gPauseRequest = 0;
  zet::gFastForward = 0;
  zet::gPauseMenuHidden = 0;
  zet::gCameraScriptRunning = 0;
  zet::gGameMode = 0;
  zet::gSkipDraw = 0;
}
