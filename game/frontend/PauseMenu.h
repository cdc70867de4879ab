#pragma once
// The pause menu, present through every game: the PAUSE button or a pause
// request from the window (Esc, focus lost) freezes the game, pauses the
// music and opens a small panel with two items, resume and quit to the
// title. Outside tutorials the panel also shows the best score of the
// running game's ranking table and the credits left. F3 hides the panel.
#include <cstdint>
#include <string>

#include "game/frontend/MenuPage.h"
#include "game/objects/EnemyRender.h"
#include "game/screen/TextPlate.h"

class CPauseMenuCtrl : public CEnemyRender2D {
 public:
  enum Item : int32_t { kResume = 0, kQuit = 1, kItemCount = 2 };
  enum PauseState : int32_t {
    kStart = 0,
    kRunning = 1,
    kMenu = 2,
    kResuming = 3,
    kQuitting = 99,
  };
  // Frames from decide to the game running again, and to the title.
  static constexpr int32_t kResumeFrames = 15;
  static constexpr int32_t kQuitFrames = 30;

  // Made by StartGame, after the play screen's furniture and before the player.
  CPauseMenuCtrl();
  void Move() override;

  int32_t& State() { return workInt[kMenuState]; }
  int32_t& Frame() { return workInt[kMenuFrame]; }

  int32_t cursor = kResume;
  MenuKeys keys{MenuKeys::kNoRepeat};
  // Where the score lines' letters are while they show (empty in a
  // tutorial): each sits on a dark plate.
  TextBox scoreLines[2] = {};

 private:
  void Running();
  void Menu();
  void Resume();
  void Quit();
};

class CPauseMenu2DGraphics : public CMenuSprite {
 public:
  enum Kind : int32_t {
    kPanel = 0,
    kMenuText = 2,  // both items
    kCursorBar = 8,
  };
  static constexpr int kAlpha = 30;

  CPauseMenu2DGraphics(CEnemyGlobal* controller, int32_t kind, float x, float y);
  void Move() override;

  // The high-score and credit lines under the panel, one glyph a character;
  // the controller keeps their boxes.
  static void ShowScoreLines(CPauseMenuCtrl* controller);

  int32_t kind;

 private:
  void Unfold(float step, float fullScale);
};

// The credits line under the panel: "CREDIT" for 0 or 1, "CREDITS" above;
// never below 0.
std::string CreditsLine(int32_t credits);
