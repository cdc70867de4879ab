#pragma once
// The page on which the player chooses one of the three tutorial sections,
// or goes back. The title opens it for the Tutorial item and plays the
// chosen section.
#include <cstdint>

#include "game/frontend/MenuPage.h"

class CSelectTutorialCtrl : public CMenuPageCtrl {
 public:
  enum Row : int32_t { kBack = 3, kRowCount = 4 };  // 0-2: sections 1-3
  enum PageState : int32_t {
    kStart = 0,
    kShowRows = 1,
    kChoosing = 2,
    kReport = 10,
    kLeaving = 11,  // the sprites leave, then the page goes
  };
  static constexpr int32_t kLingerFrames = 30;
  // The title's explanation line shows this page's lines from cell 26 on.
  static constexpr int32_t kExplanationCells = 26;

  // Opening it ends the title's return into it after a section: the game
  // mode is normal play again.
  explicit CSelectTutorialCtrl(CEnemyGlobal* title);
  void Move() override;

  int32_t cursor = 0;

 private:
  void Choose();
};

class CSelectTutorial2DGraphics : public CMenuSprite {
 public:
  enum Kind : int32_t {
    kSectionRow = 1,  // row 0-3: sections 1-3, back
    kCursorBar = 8,
  };

  CSelectTutorial2DGraphics(CEnemyGlobal* page, int32_t kind);
  void Move() override;

  int32_t kind;
};
