#include "game/frontend/StandIns.h"

#include <cstdio>
#include <ctime>

#include "engine/app/Application.h"
#include "engine/files/Log.h"
#include "engine/render/Render2DObject.h"
#include "engine/sound/Music.h"
#include "game/camera/Camera.h"
#include "game/frontend/ReplayMenu.h"
#include "game/frontend/TitleGraphics.h"
#include "game/objects/Helpers.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr int32_t kTitleCameraScript = 999;

void HandOver(CEnemyGlobal* controller, int32_t scene) {
  gClearAllObjects = 1;
  gSceneRequest = scene;
  KillObject(controller);
}

// The stand-ins show what they offer in the debug font, until the real
// screens with their own artwork replace them.
void DrawLine(const char* text, int x, int y) {
  if (zet::gApplication == nullptr || !zet::gApplication->debugText) return;
  zet::DrawDebugText(text, zet::gApplication->debugText.get(), x, y);
}

void StopTrack(int slot) {
  if (zet::gMusic[slot] != nullptr) zet::gMusic[slot]->Stop();
}

}  // namespace

// ---- ending ----

CEndingStandIn::CEndingStandIn() {
  zet::WriteLog("ENDING (stand-in): Z goes on");
  GameState& state = *gGameState;
  gSaveHeader.gameCleared = 1;
  const int index = state.rankingCategory + 6 * (state.returnShot != 0 ? 1 : 0);
  if (index >= 0 && index < kSaveSlotCount) {
    gSaveHeader.clearCount[index] += 1;
    if (state.continued == 0) gSaveHeader.oneCreditClear[index] = 1;
  }
  const int difficulty = state.rankingCategory % 3;
  if (difficulty >= 1) gSaveHeader.unlock[kUnlockNormalClear] = 1;
  if (difficulty == 2) gSaveHeader.unlock[kUnlockHardClear] = 1;
  if (zet::gMusic[0] != nullptr) zet::gMusic[0]->Play();
}

void CEndingStandIn::Draw() { DrawLine("ENDING  -  Z: GO ON", 270, 290); }

void CEndingStandIn::Move() {
  UpdateButtonCheck(buttons, gPadBits);
  if (++frames < kLength && buttons.fighterPressed == 0) return;
  StopTrack(0);
  HandOver(this, gGameMode == 1 ? kSceneTitle : kSceneAfterGame);
}

// ---- after-game ----

void AddFullGameCredit() {
  if (gSaveHeader.credits < 573) {
    gSaveHeader.credits += 1;
  } else if (gSaveHeader.credits > 573) {
    gSaveHeader.credits = 0;
  }
}

CAfterGameStandIn::CAfterGameStandIn() : CEnemyRender3D(0) {
  SetModel(this, 100);
  // The title's turning backdrop under its camera, behind the replay menu.
  new CEnemyTitle3DGraphics(this, CEnemyTitle3DGraphics::kPivot, 0.0f, 0.0f, 0.0f);
  new CEnemyCamera(kCameraScript, this, kTitleCameraScript, 0.0f, 0.0f, 0.0f);
  zet::WriteLog("AFTER GAME (stand-in): Z goes to the title");
}

void CAfterGameStandIn::Draw() {
  if (workInt[1] == kShowing) DrawLine("GAME OVER  -  Z: TITLE", 250, 290);
}

void CAfterGameStandIn::Move() {
  UpdateButtonCheck(buttons, gPadBits);
  if (frames++ == 0 && gGameState->startArea == 0) {
    AddFullGameCredit();
    // Until the name entry and the ranking come, every full game is offered
    // to the replay menu, under the last name entered and today's date.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::snprintf(gReplayLog.date, sizeof gReplayLog.date, "%04d/%02d/%02d", (local.tm_year + 1900) % 10000,
                  (local.tm_mon + 1) % 100, local.tm_mday % 100);
    std::snprintf(gReplayLog.name, sizeof gReplayLog.name, "%16.16s", gSaveHeader.lastName);
    new CReplayCtrl(this, CReplayCtrl::kSaveMode);
    workInt[1] = kOffering;
  }
  if (workInt[1] == kOffering) return;
  if (workInt[1] == kShowing && frames < kLength && buttons.fighterPressed == 0) return;
  HandOver(this, kSceneTitle);
}

void MakeEndingStandIn(int32_t) { new CEndingStandIn; }
void MakeAfterGameStandIn(int32_t) { new CAfterGameStandIn; }
