/*
 * Runs the title as a state machine: Move reads the keys, handles the current state once and
 * copies the cursor into a work int. The backdrop leads to the press-start wait, then to the main
 * menu, whose items open pages. A page is given this controller and answers through its work ints
 * and state; the title then goes back to the menu or fades out and calls StartGame. The game mode
 * and start area left by the last game decide whether the title waits for the player or goes
 * straight back to the page that game came from.
 */
#include "game/frontend/TitleCtrl.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "game/camera/Camera.h"
#include "game/frontend/AppendixPage.h"
#include "game/frontend/DifficultyPage.h"
#include "game/frontend/KeyConfigPage.h"
#include "game/frontend/ReplayMenu.h"
#include "game/frontend/RankingView.h"
#include "game/frontend/StartGame.h"
#include "game/frontend/TitleGraphics.h"
#include "game/frontend/TutorialPage.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "game/save/SaveData.h"
#include "game/save/Settings.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"

// Keeps the player's own choice while a playback overwrites the game state's returnShot with the
// recording's setting; PressStart copies it back afterwards.
uint8_t gTitleReturnShot = 0;

namespace {

using G = CEnemyTitle2DGraphics;
using B = CEnemyTitle3DGraphics;

constexpr int kDummyModel = 100;
constexpr int32_t kTitleCameraScript = 999;
// The save header's unlock byte for the return-shot option (file byte 202).
constexpr int kReturnShotUnlock = kUnlockHardClear;

// These must equal the StartMode values, because StartGame writes those into gGameMode.
constexpr int32_t kNormalPlay = 0, kReplayPlayback = 1, kTutorialPlay = 3;

// False after a replay, a tutorial section or a game of one area. Those returns skip the logo
// zoom, the menu's sprites and the decide sound, since the menu is only passed through on the way
// to a page.
bool FreshFromFullGame() { return gGameMode == kNormalPlay && gGameState->startArea == 0; }

}  // namespace

CEnemyTitleCtrl::CEnemyTitleCtrl() : CEnemyRender3D(0) {
  SetModel(this, kDummyModel);
  // A replay or a tutorial recording brought its own key mapping; the
  // player's own comes back from the settings file.
  ReadPlayerSettings();
}

// The state argument ties a sprite to the title state it is shown in; backdrop pieces pass 0. The
// work ints are filled in after construction, so the sprite's constructor cannot rely on them.
void CEnemyTitleCtrl::Sprite(int32_t kind, int32_t row, int32_t variant, int32_t state) {
  auto* sprite = new G(this, kind);
  sprite->workInt[G::kRow] = row;
  sprite->workInt[G::kVariant] = variant;
  sprite->workInt[G::kBelongsTo] = state;
}

void CEnemyTitleCtrl::Move() {
  keys.Read(gPadBits);
  // The switch runs once per call, so a state set inside a case is first handled on the next
  // frame.
  switch (State()) {
    case kSetUp:
      SetUp();
      break;
    case kLogoZooming:
      // Nothing in this class leaves this state; the change has to come from another object.
      // Holding the count at 0 keeps the wait from adding to it.
      Frame() = 0;
      break;
    case kBackdrop:
      ShowBackdrop();
      break;
    case kPressStart:
      PressStart();
      break;
    case kToOpening:
      // The fade is made only while the count is 0, so whoever enters this state must clear
      // Frame() first, as PressStart does.
      if (Frame() == 0) new CFadeMask(CFadeMask::kToBlack, kFadeFrames, 0.0f, 1);
      if (++Frame() == kFadeFrames) {
        gSceneRequest = kSceneOpening;
        KillObject(this);
      }
      break;
    case kBuildMenu:
      BuildMenu();
      break;
    case kMainMenu:
      MainMenu();
      break;
    case kOpenStartPage:
      OpenStartPage();
      break;
    case kStartChosen:
      StartChosen(kStartFade);
      break;
    case kStartFade:
      if (FadeEnded()) {
        StartGame(workInt[kMenuResult], kStartNewGame, 0, 0, workInt[kMenuType]);
        KillObject(this);
      }
      break;
    case kOpenAreaSelect:
      OpenAreaSelect();
      break;
    case kAreaChosen:
      StartChosen(kAreaFade);
      break;
    case kAreaFade:
      if (FadeEnded()) {
        StartGame(workInt[kMenuResult], kStartNewGame, workInt[kMenuArea], 0, workInt[kMenuType]);
        KillObject(this);
      }
      break;
    case kOpenReplay:
      new CReplayCtrl(this, CReplayCtrl::kLoadMode);
      State() = kReplayOpen;
      zet::WriteLog("Title\tPage;\treplay");
      break;
    case kReplayChosen:
      ReplayChosen();
      break;
    case kReplayFade:
      if (FadeEnded()) {
        // A replay brings its own difficulty and type, so the zeros are ignored; only the number
        // matters. If the file cannot be read, StartGame requests the title again, so this
        // controller can go either way.
        StartGame(0, kStartReplay, 0, workInt[kMenuResult], 0);
        KillObject(this);
      }
      break;
    case kOpenRanking:
      // The view opens on the page last shown, and the player pages on.
      new CRankingCtrl(this, 0, 0, true, false);
      State() = kRankingOpen;
      zet::WriteLog("Title\tPage;\tranking");
      break;
    case kRankingClosed:
      State() = kBuildMenu;
      break;
    case kOpenKeyConfig:
      OpenKeyConfig();
      break;
    case kKeyConfigPage:
      UpdateKeyConfigPage(gPadBits, keys.Decide(), keys.Repeat());
      // On the key page the cursor counts that page's rows, so it is put back on the menu item
      // when the page closes.
      if (State() == kBuildMenu) cursor = kKeyConfig;
      break;
    case kOpenTutorial:
      OpenTutorial();
      break;
    case kTutorialChosen:
      StartChosen(kTutorialFade);
      break;
    case kTutorialFade:
      if (FadeEnded()) {
        // A section plays as NORMAL, from area 1.
        StartGame(1, kStartTutorial, 1, workInt[kMenuResult], 0);
        KillObject(this);
      }
      break;
    case kOpenAppendix:
      OpenAppendix();
      break;
    case kAppendixClosed:
      State() = kBuildMenu;
      break;
    case kExitFade:
      new CFadeMask(CFadeMask::kToBlack, kFadeFrames, 0.0f, 0);
      Frame() = 0;
      State() = kExitWait;
      break;
    case kExitWait:
      // Stays here until the program has ended.
      if (FadeEnded()) zet::RequestQuit();
      break;
    // The states of an open page, such as kStartPageOpen or kReplayOpen, end up here. The title
    // does nothing in them until the state is changed from outside, by way of the controller
    // pointer the page received.
    default:
      break;
  }
  keys.EndFrame(gPadBits);
  cursor = WrapCursor(cursor, kItemCount);
  workInt[kMenuCursor] = cursor;
}

// Counts a frame on each call and is true on just one of them, when the count reaches kFadeFrames.
// Frame() must be 0 when the fade begins, or the end comes early or is missed.
bool CEnemyTitleCtrl::FadeEnded() { return ++Frame() == kFadeFrames; }

void CEnemyTitleCtrl::SetUp() {
  Sprite(G::kWhiteSheet, 0, 0, 0);
  new CEnemyCamera(kCameraScript, this, kTitleCameraScript, 0.0f, 0.0f, 0.0f);
  // Drops an old request, which PressStart would otherwise take as a wish to go to Exit.
  gPauseRequest = 0;
  // Only the first visit, and the return from a full game, zoom the logo in.
  if (FreshFromFullGame()) {
    Sprite(G::kLogoZoom, 0, 0, 0);
    State() = kLogoZooming;
  } else {
    State() = kBackdrop;
  }
}

void CEnemyTitleCtrl::ShowBackdrop() {
  Sprite(G::kLogo, 0, 0, 0);
  Frame() = 0;
  for (int32_t kind : {B::kPivot, B::kMachineSilhouette, B::kRing}) new B(this, kind, 0.0f, 0.0f, 0.0f);
  Sprite(G::kVeil, 0, 0, 0);
  for (int32_t variant : {G::kTopRule, G::kLowRule, G::kBottomRule}) Sprite(G::kBand, 0, variant, 0);
  new CFadeMask(CFadeMask::kFromWhite, 60, 0.0f, 0);
  State() = kPressStart;
}

// Waits for a key after a full game, but moves on to the menu at once after any other kind, with
// the cursor on the item that game came from. Leaving the screen clears the frame count, so the
// idle test at the end cannot replace the new state.
void CEnemyTitleCtrl::PressStart() {
  GameState& game = *gGameState;
  ++Frame();
  switch (gGameMode) {
    case kNormalPlay:
      // Back from a game of one area: straight to the area select.
      if (game.startArea != 0) {
        Frame() = 0;
        cursor = kAreaSelect;
        State() = kBuildMenu;
      }
      if (Frame() > kPressStartGuard && (keys.Decide() || gPauseRequest != 0)) {
        Frame() = 0;
        State() = kBuildMenu;
        cursor = gPauseRequest != 0 ? kExit : kStart;
      }
      break;
    case kReplayPlayback:
      Frame() = 0;
      cursor = kReplay;
      State() = kBuildMenu;
      // Playback put the recording's setting here. It is restored before the option below compares
      // and changes it.
      game.returnShot = gTitleReturnShot;
      break;
    case kTutorialPlay:
      cursor = kTutorial;
      Frame() = 0;
      State() = kBuildMenu;
      break;
    default:
      break;
  }
  // Once unlocked, right turns the return shot on and left turns it off. Both variables change
  // together so that a later playback can restore the choice, and each change restarts the idle
  // wait.
  if (gSaveHeader.unlock[kReturnShotUnlock] != 0) {
    if (keys.Step() == kPadRight && game.returnShot == 0) {
      new CFadeMask(CFadeMask::kFromWhite, 60, 0.0f, 1);
      game.returnShot = 1;
      gTitleReturnShot = 1;
      Frame() = 0;
      PlaySoundEffect(kSeZeroWing, 0);
    } else if (keys.Step() == kPadLeft && game.returnShot == 1) {
      game.returnShot = 0;
      gTitleReturnShot = 0;
      Frame() = 0;
      new CFadeMask(CFadeMask::kFromWhite, 20, 0.0f, 1);
    }
  }
  if (Frame() == kIdleFrames) {
    State() = kToOpening;
    Frame() = 0;
  }
}

void CEnemyTitleCtrl::BuildMenu() {
  if (FreshFromFullGame()) {
    Sprite(G::kPageTitle, 0, G::kMainMenuTitle, kMainMenu);
    Sprite(G::kBand, 0, G::kPageHeader, kMainMenu);
    for (int32_t row = 0; row < kItemCount; ++row) Sprite(G::kMenuRow, row, 0, kMainMenu);
    Sprite(G::kCursorBar, 0, 0, kMainMenu);
    Sprite(G::kExplanation, 0, 0, kMainMenu);
  }
  // Cleared only now because PressStart has already used the request to place the cursor on Exit;
  // left set, it would move the cursor again in MainMenu.
  gPauseRequest = 0;
  State() = kMainMenu;
  zet::WriteLogF("Title\tMain menu;\tcursor %d", cursor);
}

void CEnemyTitleCtrl::MainMenu() {
  const int32_t step = keys.Step() == kPadDown ? 1 : keys.Step() == kPadUp ? -1 : 0;
  if (step != 0) {
    PlayCursorSound();
    cursor = WrapCursor(cursor + step, kItemCount);
    zet::WriteLogF("Title\tMain menu;\tcursor %d", cursor);
  }
  // Back from a replay, a tutorial section or a game of one area: the page
  // of the item that started it opens again by itself.
  if (gGameMode == kReplayPlayback || gGameMode == kTutorialPlay || gGameState->startArea != 0) keys.ForceDecide();
  if (!keys.Decide()) {
    if (keys.Cancel()) State() = kPressStart;
  } else {
    // A forced decision stays silent, as the player pressed nothing.
    if (FreshFromFullGame()) PlayDecideSound();
    // The opening states are numbered after the menu rows: cursor 4 gives state 50. Start is the
    // exception with its own state. Reordering the items therefore means renumbering these states
    // too.
    State() = cursor == kStart ? kOpenStartPage : 10 * (cursor + 1);
  }
  // A pause request only moves the cursor to Exit; leaving still takes a decision on a later
  // frame.
  if (gPauseRequest != 0) {
    cursor = kExit;
    gPauseRequest = 0;
  }
}

void CEnemyTitleCtrl::OpenStartPage() {
  new CSelectDifficultCtrl(this);
  Sprite(G::kPageTitle, 0, G::kStartTitle, kStartPageOpen);
  Sprite(G::kBand, 0, G::kPageHeader, kStartPageOpen);
  Sprite(G::kExplanation, 0, 0, kStartPageOpen);
  Frame() = 0;
  State() = kStartPageOpen;
  zet::WriteLog("Title\tPage;\tdifficulty");
}

void CEnemyTitleCtrl::OpenAreaSelect() {
  // The difficulty page comes first and opens the area select itself.
  new CSelectDifficultCtrl(this);
  Sprite(G::kPageTitle, 0, G::kAreaSelectTitle, kAreaSelectOpen);
  Sprite(G::kBand, 0, G::kPageHeader, kAreaSelectOpen);
  Sprite(G::kExplanation, 0, 0, kAreaSelectOpen);
  Frame() = 0;
  State() = kAreaSelectOpen;
  zet::WriteLog("Title\tPage;\tdifficulty, then area select");
}

// Shared by the difficulty, area and tutorial pages once they have answered. The given fade state
// selects which StartGame call follows, and the count is cleared for FadeEnded.
void CEnemyTitleCtrl::StartChosen(int32_t fadeState) {
  workInt[kMenuCursor] = cursor;
  // Every page reports back as 3.
  if (workInt[kMenuResult] == CSelectDifficultCtrl::kBack) {
    State() = kBuildMenu;
    return;
  }
  new CFadeMask(CFadeMask::kToBlack, kFadeFrames, 0.0f, 0);
  Frame() = 0;
  State() = fadeState;
}

// Separate from StartChosen because 3 is a valid replay number here: page 0, slot 3. The replay
// menu reports back as -1 instead, outside its range of 0 to 99.
void CEnemyTitleCtrl::ReplayChosen() {
  if (workInt[kMenuResult] == CReplayCtrl::kBack) {
    State() = kBuildMenu;
    return;
  }
  new CFadeMask(CFadeMask::kToBlack, kFadeFrames, 0.0f, 0);
  Frame() = 0;
  State() = kReplayFade;
}

// This page has no controller of its own: Move runs it through UpdateKeyConfigPage, using the
// title's cursor as the row.
void CEnemyTitleCtrl::OpenKeyConfig() {
  cursor = kRowBladeMotion;
  workInt[kMenuNotice] = 0;
  Sprite(G::kPageTitle, 0, G::kKeyConfigTitle, kKeyConfigPage);
  Sprite(G::kBand, 0, G::kPageHeader, kKeyConfigPage);
  for (int32_t row = 0; row < kKeyConfigRowCount; ++row) Sprite(G::kKeyLabel, row, 0, kKeyConfigPage);
  for (int32_t row : {kRowBladeMotion, kRowFighter, kRowArmer, kRowSpecialAttack, kRowSpecialSync, kRowPause})
    Sprite(G::kKeyValue, row, 0, kKeyConfigPage);
  Sprite(G::kCursorBar, G::kKeyConfigBar, 0, kKeyConfigPage);
  Sprite(G::kExplanation, 0, 0, kKeyConfigPage);
  State() = kKeyConfigPage;
  zet::WriteLog("Title\tPage;\tkey configuration");
}

// The page's answer is the section counted from 0, so 2 plays section3.dat in the third tutorial
// scene.
void CEnemyTitleCtrl::OpenTutorial() {
  new CSelectTutorialCtrl(this);
  Sprite(G::kPageTitle, 0, G::kTutorialTitle, kTutorialOpen);
  Sprite(G::kBand, 0, G::kPageHeader, kTutorialOpen);
  Sprite(G::kExplanation, 0, 0, kTutorialOpen);
  Frame() = 0;
  State() = kTutorialOpen;
  zet::WriteLog("Title\tPage;\ttutorial");
}

// Starts no game, so there is no result to check: kAppendixClosed leads straight back to
// BuildMenu.
void CEnemyTitleCtrl::OpenAppendix() {
  new CAppendixCtrl(this);
  Sprite(G::kPageTitle, 0, G::kAppendixTitle, kAppendixOpen);
  Sprite(G::kBand, 0, G::kPageHeader, kAppendixOpen);
  State() = kAppendixOpen;
  zet::WriteLog("Title\tPage;\tappendix");
}
