#pragma once
// The name entry after a game. The score goes into the top ten of its
// ranking first; a score that ranks then gets a name of up to 16 letters,
// chosen on a grid of 6 rows of 16 characters, which goes into the new
// ranking entry, into the replay log (a replay saved now carries it) and
// into the save data, where the next name entry starts from it. The save
// file is written at once. An unranked score hands back to the after-game
// flow two frames on, with nothing shown.
#include <cstdint>

#include "game/frontend/MenuPage.h"

class CNameEntryCtrl : public CMenuPageCtrl {
 public:
  enum EntryState : int32_t {
    kStart = 0,
    kInsert = 1,
    kWriteRows = 2,
    kShow = 3,
    kChoosing = 4,
    kFadeStart = 5,
    kFading = 6,
    kDone = 11,
  };
  static constexpr int32_t kColumns = 16, kRows = 6;
  static constexpr int32_t kNameLength = 16;
  // The grid's last two cells take out the last letter and end the entry.
  static constexpr int32_t kBackSpaceColumn = 14, kEndColumn = 15, kLastRow = 5;
  // The music fades out over these frames once the name is done.
  static constexpr int32_t kFadeFrames = 60;
  // Work ints: the place written into the after-game flow; the cursor and
  // position published for the pictures; the music volume while it fades.
  static constexpr int kParentPlace = 4;
  static constexpr int kColumnCopy = 11, kRowCopy = 12, kPositionCopy = 13;
  static constexpr int kVolume = 20;  // work float

  explicit CNameEntryCtrl(CEnemyGlobal* afterGame);
  void Move() override;

  // The character the grid cell enters. Row 4, column 0 enters an
  // apostrophe, whatever its glyph shows.
  static char CellCharacter(int32_t column, int32_t row);

  int32_t column = 0;
  int32_t row = 0;
  int32_t position = 0;  // letters of the name so far, 0-16
  int32_t place = 0;
  int32_t category = 0;
  int32_t startArea = 0;
  int32_t rankingSlot = 0;  // category + 6 with the return shot
  char rows[8][40] = {};

 private:
  void Insert();
  void WriteRows();
  void Show();
  void Choose();
  void Step(int32_t pad);
  void BackSpace();
  void Finish();
};
