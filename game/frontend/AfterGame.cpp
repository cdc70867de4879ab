/*
 * Leads the player from the end of a game through credit, name entry, replay offer and ranking to
 * the next scene. One controller steps through its states, one case per frame, and hands itself to
 * each screen it opens. While a screen is open the switch does nothing, and the controller waits
 * for its state to be changed from outside.
 */
#include "game/frontend/AfterGame.h"

#include "engine/files/Log.h"
#include "game/frontend/NameEntry.h"
#include "game/frontend/RankingTable.h"
#include "game/frontend/RankingView.h"
#include "game/frontend/ReplayMenu.h"
#include "game/frontend/TitleGraphics.h"
#include "game/objects/Helpers.h"
#include "game/save/Progress.h"
#include "game/save/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

constexpr int kDummyModel = 100;

bool FullGame() { return gGameState->startArea == 0; }

}  // namespace

CAfterGameOverCtrl::CAfterGameOverCtrl() : CEnemyRender3D(0) { SetModel(this, kDummyModel); }

// Counts a frame on each call, so the caller must set Frame() back to zero once it returns true,
// or the next pause would be cut short.
bool CAfterGameOverCtrl::Paused() { return ++Frame() >= kPauseFrames; }

void CAfterGameOverCtrl::Move() {
  switch (State()) {
    case kCreditReward:
      if (FullGame()) {
        AddFullGameCredit();
        zet::WriteLogF("After game\tCredits;\t%d saved", gSaveHeader.credits);
        SaveProgressNow();
      }
      // Moving on at once makes sure the credit is added only once.
      State() = kOpenNameEntry;
      break;
    case kOpenNameEntry:
      new CNameEntryCtrl(this);
      new CEnemyTitle3DGraphics(this, CEnemyTitle3DGraphics::kPivot, 0.0f, 0.0f, 0.0f);
      workInt[kPlace] = kUnranked;
      State() = kNameEntryOpen;
      break;
    case kAfterNameEntry:
      if (Paused()) {
        // Places 0 to 9 count as ranked; a game begun in a later area skips the offer even with
        // such a place.
        State() = workInt[kPlace] < 10 && FullGame() ? kOfferReplay : kBeforeRanking;
        Frame() = 0;
      }
      break;
    case kOfferReplay:
      // A ranked full game offers to save its replay: the replay menu in
      // save mode, which reports by raising the state.
      if (FullGame()) new CReplayCtrl(this, CReplayCtrl::kSaveMode);
      State() = kReplayMenuOpen;
      break;
    case kAfterReplayMenu:
      State() = kBeforeRanking;
      break;
    case kBeforeRanking:
      if (Paused()) {
        State() = kOpenRanking;
        Frame() = 0;
      }
      break;
    case kOpenRanking:
      new CRankingCtrl(this, gGameState->rankingCategory, gGameState->startArea, false, true);
      State() = kRankingOpen;
      break;
    case kFadeOut:
      new CFadeMask(CFadeMask::kToBlack, kFadeFrames, 0.0f, 0);
      Frame() = 0;
      State() = kFading;
      break;
    case kFading:
      // Counts as many frames as the mask was given, so the objects are cleared and the scene
      // changes when the fade has run its length.
      if (++Frame() == kFadeFrames) {
        KillObject(this);
        gClearAllObjects = 1;
        gSceneRequest = FullGame() ? kSceneOpening : kSceneTitle;
      }
      break;
    default:
      break;
  }
}

// The argument is not used, and no pointer is kept because the controller removes itself after the
// fade.
void MakeAfterGame(int32_t) { new CAfterGameOverCtrl; }
