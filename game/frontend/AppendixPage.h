#pragma once
// The page of the player's records: the saved credits, the play and clear
// counters of the six categories for the current return-shot setting, and
// fifteen rows of which the last ten show what the player has unlocked. It
// only shows; any decide or cancel closes it.
#include <cstdint>
#include <string>

#include "game/frontend/MenuPage.h"

class CAppendixCtrl : public CMenuPageCtrl {
 public:
  enum PageState : int32_t {
    kStart = 0,
    kBuild = 1,
    kShowing = 2,
    kClose = 3,
    kLeaving = 4,  // the sprites leave, then the page goes
  };
  static constexpr int32_t kItemCount = 15;
  static constexpr int32_t kLingerFrames = 30;

  explicit CAppendixCtrl(CEnemyGlobal* title);
  void Move() override;

 private:
  // Reads the save data once: the rows, the credits and the counters.
  void Build();
};

class CAppendix2DGraphics : public CMenuSprite {
 public:
  enum Kind : int32_t {
    kItemRow = 1,  // row (work int 2) 0-14
    kGlyph = 2,    // one character of a counter line
  };
  // Own work float: where it slides to.
  static constexpr int kTargetX = 0;

  // Starts 1280 to the right of (x, y) and slides in to it.
  CAppendix2DGraphics(CEnemyGlobal* page, int32_t kind, float x, float y, char character);
  void Move() override;

  int32_t kind;
};

// Rows 0-4 are headings and always show; rows 5-14 once the save data
// records their unlock.
bool AppendixItemUnlocked(int32_t item);

// The credits line and the two counter lines (ORIGINAL, then APPENDIX) for
// the return-shot setting: plays of EASY, NORMAL, HARD, then clears.
std::string AppendixCreditsLine();
std::string AppendixCounterLine(int32_t type, uint8_t returnShot);
