#pragma once
// The page on which the player chooses the area (1-5) of a game of one
// area, after the difficulty and the type. The difficulty page opens it on
// the title's Area Select path; the chosen area goes straight to the title,
// which starts the game. Only areas the save data records as reached can be
// chosen. Under the picture it shows the best score of the highlighted area
// for the chosen difficulty, type and return-shot setting.
#include <cstdint>

#include "game/frontend/MenuPage.h"
#include "game/system/GameConstants.h"

class CSelectAreaCtrl : public CMenuPageCtrl {
 public:
  enum Row : int32_t { kBack = kAreaCount, kRowCount = kAreaCount + 1 };  // 0-4: areas 1-5
  enum PageState : int32_t {
    kStart = 0,
    kShow = 1,
    kChoosing = 2,
    kLeave = 3,
    kLeaving = 4,  // the sprites leave, then the page goes
  };
  // Frames the page stays once it was left or a choice was made.
  static constexpr int32_t kLingerFrames = 10;
  // Own work int: the cursor published the frame before.
  static constexpr int kCursorBefore = 9;

  // Made by the difficulty page. Back from a game of one area the cursor
  // starts on that area, and the game state forgets it, so the title and
  // the difficulty page stop deciding by themselves.
  explicit CSelectAreaCtrl(CEnemyGlobal* difficultyPage);
  void Move() override;

  // The high-score line of the highlighted area, rebuilt on every move.
  void ShowHighScore();
  // The log notes where the cursor stands: as the page opens and at each step.
  void LogCursor() const;

  int32_t cursor;

 private:
  void Choose();
  CEnemyGlobal* Title() const;
};

class CSelectArea2DGraphics : public CMenuSprite {
 public:
  enum Kind : int32_t {
    kAreaName = 1,
    kAreaPicture = 2,
  };
  // Own work ints: the page cursor it shows, an alpha.
  static constexpr int kCursorShown = 9, kAlpha = 30;

  CSelectArea2DGraphics(CEnemyGlobal* page, int32_t kind);
  void Move() override;

  int32_t kind;

 private:
  void Show(int32_t cursor);
};

// An area (0-4 for areas 1-5) can be chosen once the player has reached it;
// the first always.
bool AreaReached(int32_t area);
