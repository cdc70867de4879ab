#include "game/frontend/StandIns.h"

#include <cstdio>
#include <string>

#include "engine/app/Application.h"
#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/render/Render2DObject.h"
#include "engine/sound/Music.h"
#include "game/system/EnemySystem.h"
#include "game/screen/FadeMask.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/save/Settings.h"
#include "game/frontend/StartGame.h"

namespace {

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

// ---- opening ----

COpeningStandIn::COpeningStandIn() {
  zet::WriteLog("OPENING (stand-in): Z goes to the title");
  new CFadeMask(CFadeMask::kFromBlack, 30, 0.0f, 0);
  if (zet::gMusic[0] != nullptr) zet::gMusic[0]->Play();
}

void COpeningStandIn::Move() {
  UpdateButtonCheck(buttons, gPadBits);
  if (++frames < kLength && buttons.fighterPressed == 0) return;
  StopTrack(0);
  HandOver(this, kSceneTitle);
}

void COpeningStandIn::Draw() {
  DrawLine("KORVANTH Second", 295, 260);
  DrawLine("OPENING  -  Z: TITLE", 260, 300);
}

// ---- title ----

const char* TitleEntryName(int32_t entry) {
  static const char* const kNames[CTitleStandIn::kEntryCount] = {
      "FULL GAME", "AREA 1", "AREA 2", "AREA 3", "AREA 4", "AREA 5", "TUTORIAL 1", "TUTORIAL 2", "TUTORIAL 3", "EXIT"};
  return entry >= 0 && entry < CTitleStandIn::kEntryCount ? kNames[entry] : "";
}

CTitleStandIn::CTitleStandIn() {
  // The key configuration may have changed the file since the start.
  std::string path;
  if (zet::MakeAppDataPath("KorvanthSecond.ini", path, "ORBAL VENTE\\KORVANTH Second\\") != 0) ReadSettings(path);
  gPauseRequest = 0;
  zet::WriteLog("TITLE (stand-in): up and down choose, Z starts");
  for (int32_t entry = 0; entry < kEntryCount; ++entry) zet::WriteLogF("  %d  %s", entry, TitleEntryName(entry));
  new CFadeMask(CFadeMask::kFromBlack, 30, 0.0f, 0);
  // A direction held from the scene before is not a fresh press.
  previousPad = gPadBits;
}

void CTitleStandIn::Move() {
  UpdateButtonCheck(buttons, gPadBits);
  gPauseRequest = 0;
  const int32_t fresh = gPadBits & ~previousPad;
  previousPad = gPadBits;
  if (gPadBits != 0) idleFrames = 0;

  if ((fresh & (kPadUp | kPadDown)) != 0) {
    cursor = (cursor + ((fresh & kPadDown) != 0 ? 1 : kEntryCount - 1)) % kEntryCount;
    zet::WriteLogF("TITLE\tCursor;\t%s", TitleEntryName(cursor));
  }
  if (buttons.fighterPressed != 0) {
    Choose();
    return;
  }
  if (++idleFrames >= kIdleFrames) HandOver(this, kSceneOpening);
}

void CTitleStandIn::Choose() {
  zet::WriteLogF("TITLE\tStart;\t%s", TitleEntryName(cursor));
  if (cursor == kExit) {
    zet::RequestQuit();
    return;
  }
  // Cleared here rather than through gClearAllObjects: that would also take
  // the new game's objects at the end of this pass.
  KillAllObjects();
  constexpr int32_t kNormal = 1, kOriginal = 0;
  if (cursor == kFullGame) {
    StartGame(kNormal, kStartNewGame, 0, 0, kOriginal);
  } else if (cursor >= kArea1 && cursor < kTutorial1) {
    StartGame(kNormal, kStartNewGame, cursor - kArea1 + 1, 0, kOriginal);
  } else {
    StartGame(kNormal, kStartTutorial, 0, cursor - kTutorial1, kOriginal);
  }
}

void CTitleStandIn::Draw() {
  DrawLine("KORVANTH Second", 295, 140);
  for (int32_t entry = 0; entry < kEntryCount; ++entry) {
    char line[32];
    std::snprintf(line, sizeof line, "%s %s", entry == cursor ? ">" : " ", TitleEntryName(entry));
    DrawLine(line, 320, 200 + 24 * entry);
  }
  DrawLine("UP / DOWN: CHOOSE    Z: START", 200, 460);
}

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

void CEndingStandIn::Draw() {
  DrawLine("ENDING  -  Z: GO ON", 270, 290);
}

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
  zet::WriteLog("AFTER GAME (stand-in): Z goes to the title");
}

void CAfterGameStandIn::Draw() {
  DrawLine("GAME OVER  -  Z: TITLE", 250, 290);
}

void CAfterGameStandIn::Move() {
  UpdateButtonCheck(buttons, gPadBits);
  if (frames++ == 0 && gGameState->startArea == 0) AddFullGameCredit();
  if (frames < kLength && buttons.fighterPressed == 0) return;
  HandOver(this, kSceneTitle);
}

void MakeOpeningStandIn(int32_t) { new COpeningStandIn; }
void MakeTitleStandIn(int32_t) { new CTitleStandIn; }
void MakeEndingStandIn(int32_t) { new CEndingStandIn; }
void MakeAfterGameStandIn(int32_t) { new CAfterGameStandIn; }
