#pragma once
// The replay menu: the hundred replay files on ten pages of ten slots. Opened
// by the title to pick a replay to watch (load mode), and by the after-game
// flow to save the game just played (save mode), where an occupied slot asks
// first in the overwrite box. Its text is one glyph per character of the
// system font, laid out from a page of text rows; a bar marks the slot.
#include <cstdint>

#include "game/frontend/MenuPage.h"
#include "game/save/ReplayFile.h"
#include "game/save/ReplayInputLog.h"

// The last replay chosen for watching (page x 10 + slot); the menu opens on
// it. Exit puts it back to the first slot.
extern int32_t gReplayMenuPosition;

class CReplayCtrl : public CMenuPageCtrl {
 public:
  enum Mode : int32_t { kSaveMode = 0, kLoadMode = 1 };
  enum PageState : int32_t {
    kStart = 0,     // the flash; a page change comes back here
    kBuild = 1,     // the cursor bar and the page
    kSettle = 2,    // a few frames before the keys count
    kChoosing = 3,  //
    kAsk = 4,       // the overwrite box ...
    kAsking = 5,    // ... raises the state when it closes
    kAnswered = 6,
    kSaveGame = 7,
    kRebuild = 8,    // the page again, with the new file
    kShowSaved = 9,  //
    kClose = 10,     // the answer is in the opener
    kLeaving = 11,   // the glyphs fade, then the menu reports and goes
  };
  static constexpr int32_t kSlotCount = 10;
  static constexpr int32_t kExitSlot = 10;  // the cursor's place on the Exit line
  static constexpr int32_t kPageCount = 10;
  static constexpr int32_t kBack = -1;  // reported for Exit
  static constexpr int kRows = 32, kColumns = 64;
  // Work int the overwrite box answers in: 0 yes, 1 no.
  static constexpr int kOverwriteAnswer = 11;
  static constexpr int32_t kSettleFrames = 11;
  static constexpr int32_t kShowSavedFrames = 180;
  static constexpr int32_t kLeavingFrames = 30;

  // Normal play from now on: opening the menu ends the title's return into
  // it after a playback.
  CReplayCtrl(CEnemyGlobal* opener, int32_t mode);
  void Move() override;

  // Lists the shown page's ten files (their headers only) and makes the
  // page's glyphs.
  void BuildPage();

  int32_t Number() const { return page * kSlotCount + slot; }
  const char* Row(int row) const { return text[row]; }

  int32_t mode;
  int32_t slot = 0;  // 0-9, or kExitSlot
  int32_t page = 0;
  // One row of text a line, and a colour attribute per character (0 white).
  char text[kRows][kColumns] = {};
  int32_t colour[kRows][kColumns] = {};
  // The shown page's files as listed.
  CReplayInputLog records[kSlotCount];
  ReplayRead listed[kSlotCount] = {};
  // The last save could not be written: the page says so and the player
  // chooses again.
  bool saveFailed = false;

 private:
  void Choose();
  void Save();
  void SetRow(int row, const char* line);
  void MakeRowGlyphs(int row, float x, float step, float y, float scaleX, float scaleY);
  void Report(int32_t answer);
};

// The menu's pictures: one character of the system font (kind 1), or the
// bar under the chosen slot (kind 8). Owner and parent are the menu.
class CReplay2DGraphics : public CEnemyRender2D {
 public:
  // The plate is a dark box under the Exit line, which sits on the bright
  // lines of the title's bottom rules.
  enum Kind : int32_t { kGlyph = 1, kCursorBar = 8, kPlate = 9 };
  // Work ints and floats: the frame count, the alpha; the glyph's scale.
  static constexpr int kFrame = 0, kAlpha = 30;
  static constexpr int kScaleX = 11, kScaleY = 12;

  CReplay2DGraphics(CEnemyGlobal* menu, int32_t kind, float x, float y, char character, int32_t colourAttribute);
  void Move() override;

  int32_t kind;
  int32_t colourAttribute;
};

// "OVERWRITE ?" with yes and no, over the replay menu; no is chosen first.
// Writes the answer into the menu and raises its state once it has gone.
class COverwriteCtrl : public CMenuPageCtrl {
 public:
  enum Answer : int32_t { kYes = 0, kNo = 1 };
  enum BoxState : int32_t { kStart = 0, kShow = 1, kChoosing = 2, kClosing = 3 };
  static constexpr int32_t kShowFrames = 30;
  static constexpr int32_t kClosingFrames = 31;

  explicit COverwriteCtrl(CEnemyGlobal* menu);
  void Move() override;

  int32_t cursor = kNo;
};

class COverwrite2DGraphics : public CEnemyRender2D {
 public:
  enum Kind : int32_t { kBox = 0, kQuestion = 2, kYes = 3, kNo = 4, kCursor = 8 };
  static constexpr int kAlpha = 30, kBrightness = 31;

  COverwrite2DGraphics(CEnemyGlobal* box, int32_t kind);
  void Move() override;

  int32_t kind;
  bool arrived = false;
};
