#include "game/frontend/StandIns.h"

#include "engine/app/Application.h"
#include "engine/files/Log.h"
#include "engine/render/Render2DObject.h"
#include "game/objects/Helpers.h"
#include "game/save/SaveData.h"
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

// The stand-ins show what they offer in the debug font, until the real
// screens with their own artwork replace them.
void DrawLine(const char* text, int x, int y) {
  if (zet::gApplication == nullptr || !zet::gApplication->debugText) return;
  zet::DrawDebugText(text, zet::gApplication->debugText.get(), x, y);
}

}  // namespace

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

void CAfterGameStandIn::Draw() { DrawLine("GAME OVER  -  Z: TITLE", 250, 290); }

void CAfterGameStandIn::Move() {
  UpdateButtonCheck(buttons, gPadBits);
  if (frames++ == 0 && gGameState->startArea == 0) AddFullGameCredit();
  if (frames < kLength && buttons.fighterPressed == 0) return;
  HandOver(this, kSceneTitle);
}

void MakeAfterGameStandIn(int32_t) { new CAfterGameStandIn; }
