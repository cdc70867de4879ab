#pragma once
// The title screen (scene 9): the logo zoom, the press-start screen (where
// the return-shot option is switched once it is unlocked), the attract
// sequence after 600 idle frames, the main menu of eight items, the pages it
// opens, the start of a game and the end of the program. Coming back from a
// game it puts the cursor on the item that started it.
#include <cstdint>

#include "game/frontend/MenuPage.h"
#include "game/objects/EnemyRender.h"

// The player's own return-shot choice on the press-start screen; a replay's
// setting replaces it in the game state while the replay plays.
extern uint8_t gTitleReturnShot;

class CEnemyTitleCtrl : public CEnemyRender3D {
 public:
  enum Item : int32_t {
    kStart = 0,
    kAreaSelect = 1,
    kReplay = 2,
    kRanking = 3,
    kKeyConfig = 4,
    kTutorial = 5,
    kAppendix = 6,
    kExit = 7,
    kItemCount = 8,
  };
  // States with a handler; the others wait for a sprite or a page.
  enum TitleState : int32_t {
    kSetUp = 0,
    kLogoZooming = 1,  // the zoom sprite moves it on
    kBackdrop = 2,
    kPressStart = 3,
    kToOpening = 4,
    kBuildMenu = 10,
    kMainMenu = 11,
    kOpenStartPage = 12,
    kStartPageOpen = 13,  // the difficulty page reports
    kStartChosen = 14,
    kStartFade = 15,
    kAreaSelectFirst = 20,  // 20 and up: the difficulty page leads on to the area select
    kOpenAreaSelect = 20,
    kAreaSelectOpen = 21,  // the difficulty page, then the area-select page, report
    kAreaChosen = 22,
    kAreaFade = 23,
    kOpenReplay = 30,
    kReplayOpen = 31,  // the replay menu reports
    kReplayChosen = 32,
    kReplayFade = 33,
    kOpenRanking = 40,
    kRankingOpen = 41,  // the ranking view reports
    kRankingClosed = 42,
    kOpenKeyConfig = 50,
    kKeyConfigPage = 51,
    kOpenTutorial = 60,
    kTutorialOpen = 61,  // the tutorial page reports
    kTutorialChosen = 62,
    kTutorialFade = 63,
    kOpenAppendix = 70,
    kAppendixOpen = 71,  // the appendix page reports
    kAppendixClosed = 72,
    kExitFade = 80,
    kExitWait = 81,
  };
  static constexpr int32_t kIdleFrames = 600;
  static constexpr int32_t kFadeFrames = 30;
  // Decide on the press-start screen counts from this frame on.
  static constexpr int32_t kPressStartGuard = 30;

  CEnemyTitleCtrl();
  void Move() override;

  int32_t& State() { return workInt[kMenuState]; }
  int32_t& Frame() { return workInt[kMenuFrame]; }

  int32_t cursor = kStart;
  MenuKeys keys;

  // The key-configuration page, while the title is in state 51: the rows
  // are the title's cursor. decide: a fresh FIGHTER or PAUSE press; repeat:
  // a direction may act this frame. Exit with decide writes the settings
  // file and leaves; left or right on Exit leaves without writing.
  void UpdateKeyConfigPage(int32_t pad, bool decide, bool repeat);

 private:
  void SetUp();
  void ShowBackdrop();
  void PressStart();
  void BuildMenu();
  void MainMenu();
  void OpenStartPage();
  void OpenAreaSelect();
  // Back to the menu on back, else the fade to black before the game.
  void StartChosen(int32_t fadeState);
  void ReplayChosen();
  void OpenKeyConfig();
  void OpenTutorial();
  void OpenAppendix();
  // Counts the fade to black; true on its last frame.
  bool FadeEnded();
  // A title sprite with its row, variant and the state it belongs to.
  void Sprite(int32_t kind, int32_t row, int32_t variant, int32_t state);
};
