/*
 * The constructor logs the ending, records the clear in the save data and starts music track 0.
 * Move then waits for the fighter button or the 300th frame, stops the track and hands over
 * through HandOver, which clears the objects, requests the next scene and removes the controller.
 */
#include "game/frontend/StandIns.h"

#include "engine/app/Application.h"
#include "engine/files/Log.h"
#include "engine/render/Render2DObject.h"
#include "engine/sound/Music.h"
#include "game/objects/Helpers.h"
#include "game/save/Progress.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

void HandOver(CEnemyGlobal* controller, int32_t scene) {
  gClearAllObjects = 1;
  gSceneRequest = scene;
  KillObject(controller);
}

// The stand-in shows what it offers in the debug font, until the real
// screen with its own artwork replaces it.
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
  const GameState& state = *gGameState;
  // The category is difficulty + 3 x type, so the remainder gives back the difficulty: category 4
  // is type 1, difficulty 1. The last argument is true when no continue was used.
  RecordGameCleared(state.SaveSlot(), state.rankingCategory % 3, state.continued == 0);
  if (zet::gMusic[0] != nullptr) zet::gMusic[0]->Play();
}

void CEndingStandIn::Draw() { DrawLine("ENDING  -  Z: GO ON", 270, 290); }

void CEndingStandIn::Move() {
  UpdateButtonCheck(buttons, gPadBits);
  if (++frames < kLength && buttons.fighterPressed == 0) return;
  StopTrack(0);
  HandOver(this, gGameMode == 1 ? kSceneTitle : kSceneAfterGame);
}

void MakeEndingStandIn(int32_t) { new CEndingStandIn; }
