#pragma once
// The page on which the player picks the difficulty (or goes back) and,
// once the APPENDIX type is unlocked, the rules type before a game. The
// title opens it for Start and for Area Select; on the area-select path it
// opens the area-select page after a difficulty has been chosen.
#include <cstdint>

#include "game/frontend/MenuPage.h"

class CSelectDifficultCtrl : public CMenuPageCtrl {
 public:
  enum Row : int32_t { kEasy = 0, kNormal = 1, kHard = 2, kBack = 3, kRowCount = 4 };
  enum PageState : int32_t {
    kStart = 0,
    kShowRows = 1,
    kChoosing = 2,
    kOpenAreaSelect = 3,
    kAreaSelectOpen = 4,  // to 9: the area-select page decides
    kReport = 10,
    kLeaving = 11,  // the sprites leave, then the page goes
  };
  // Frames the page stays after it has reported.
  static constexpr int32_t kLingerFrames = 30;
  // The title's explanation line shows this page's lines from cell 20 on.
  static constexpr int32_t kExplanationCells = 20;

  explicit CSelectDifficultCtrl(CEnemyGlobal* title);
  void Move() override;

  int32_t cursor;
  int32_t type;  // 0 ORIGINAL, 1 APPENDIX

 private:
  void ShowRows();
  void Choose();
  void Sprite(int32_t kind, int32_t row);
};

class CSelectDifficult2DGraphics : public CMenuSprite {
 public:
  enum Kind : int32_t {
    kDifficultyRow = 1,  // row 0-3: EASY, NORMAL, HARD, back
    kTypeHeading = 2,
    kTypeOption = 3,  // row 0 ORIGINAL, 1 APPENDIX
    kDifficultyCursor = 8,
    kTypeCursor = 9,
  };

  CSelectDifficult2DGraphics(CEnemyGlobal* page, int32_t kind);
  void Move() override;

  int32_t kind;

 private:
  // The rows, the heading and the options leave together once the page's
  // state is not theirs any more.
  bool Leaving();
};
