// The name entry after a game: the ranking it inserts, the grid and its
// cursors, the name it keeps, and a saved name from a damaged file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/frontend/NameEntry.h"
#include "game/frontend/NameEntryGraphics.h"
#include "game/frontend/RankingTable.h"
#include "game/objects/ObjectRef.h"
#include "game/save/ReplayInputLog.h"
#include "game/system/EnemySystem.h"
#include "tests/game/frontend/RankingWorld.h"

namespace core_test::name_entry_test {
namespace {

using N = CNameEntryCtrl;
using Glyph = CNameEntry2DGraphics;

// The tests put this value in the flow probe's kMenuState and recognise the hand-back by its
// becoming 2 + 1 = 3.
constexpr int32_t kAfterGameWaiting = 2;

// Music slot 0: its starts, stops and the last volume set.
class Track : public zet::CzetMusic {
 public:
  // Each call adds a word and a space, so "play stop " proves the order and the number of calls,
  // not only that they happened.
  void Play() override { log += "play "; }
  void Stop() override { log += "stop "; }
  void SetVolume(double volume) override { lastVolume = volume; }
  std::string log;
  // Negative until the first SetVolume, so a fade that never ran can't pass for a real volume.
  double lastVolume = -1.0;
};

// Fixture for the tests below. SetUp puts the recording track in music slot 0 and gives the game a
// score that ranks; Open() then creates the parent flow and the name entry, and the tests drive it
// with key presses and read back the globals and sprites.
class NameEntry : public RankingWorld {
 protected:
  void SetUp() override {
    RankingWorld::SetUp();
    zet::gMusic[0] = &track_;
    GameState& game = *gGameState;
    // 650 lies between the fourth place's 700 and the fifth's 600, so it goes in at index 4 and
    // pushes 600 down to index 5.
    game.score = 650;  // the fifth place (index 4) of 1000, 900, ... 100
    game.rankingCategory = 1;
    game.startArea = 0;
    game.currentArea = 3;
    // With no continue the entry ranks game.score itself; the continued-game test overrides this
    // to get the other path.
    game.continued = 0;
  }

  // The after-game flow waiting for the name entry, and the name entry on
  // its grid (or gone when the score did not rank).
  N* Open() {
    flow_ = new Probe("after game");
    flow_->workInt[kMenuState] = kAfterGameWaiting;
    // 99 is no place in a ten-row table, so a test can tell a place that was written from one left
    // alone.
    flow_->workInt[N::kParentPlace] = 99;
    new N(flow_);
    Idle(4);
    return One<N>();
  }
  // Reads up to the first zero, so comparing with a 16-character text also checks the blank
  // padding and the terminator.
  static std::string Name() { return std::string(gEntryName); }
  // Finds the sprite of one grid cell by its column and row, or null if there is none. The kind
  // and mode are tested too, because name letters and bright glyphs are the same class.
  static Glyph* GridLetter(int32_t column, int32_t row) {
    for (Glyph* g : All<Glyph>())
      if (g->kind == Glyph::kGlyph && g->workInt[Glyph::kMode] == Glyph::kGridLetter &&
          g->workInt[Glyph::kGridColumn] == column && g->workInt[Glyph::kGridRow] == row)
        return g;
    return nullptr;
  }
  static size_t CountKind(int32_t kind) {
    size_t n = 0;
    for (Glyph* g : All<Glyph>()) n += g->kind == kind;
    return n;
  }
  // Plants a previous name in the save header. The length is stored as given and not taken from
  // the name, so a case can make the two disagree, such as 16 letters with length 0.
  void SaveName(const char* name, int32_t length) {
    std::memset(gSaveHeader.lastName, 0, sizeof gSaveHeader.lastName);
    std::memcpy(gSaveHeader.lastName, name, std::min(std::strlen(name), sizeof gSaveHeader.lastName));
    gSaveHeader.lastNameLength = length;
  }

  // gMusic[0] points at this member from SetUp on, so it has to live as long as the test's objects
  // do.
  Track track_;
  Probe* flow_ = nullptr;
};

const int32_t D = kPadDown, U = kPadUp, L = kPadLeft, R = kPadRight;

// Follows one entry from start to finish: the score is inserted on opening, the name is typed, and
// choosing end copies it to the table, the replay and the save before the music fades and the flow
// moves on.
TEST_F(NameEntry, ARankedScoreTakesANameThatGoesIntoTheRankingTheReplayAndTheSave) {
  N* entry = Open();
  ASSERT_NE(entry, nullptr);
  // The place is counted from 0, so index 4 is the row shown as "5th".
  EXPECT_EQ(flow_->workInt[N::kParentPlace], 4);
  // The score is in the table before a letter is typed; the name joins it only when the entry
  // ends.
  EXPECT_EQ(Entry(4, 1, 0).score, 650u);
  EXPECT_EQ(track_.log, "play ");
  // The two rows, the 16 underlines and name letters, the grid and both cursors.
  EXPECT_EQ(TextAt<Glyph>(60.0f), std::string("     E N T E R  Y O U R  N A M E      ").substr(0, 36));
  EXPECT_EQ(TextAt<Glyph>(128.0f), " 5th " + std::string(11, ' ') + "650   3 " + RankingDateToday());
  EXPECT_EQ(TextAt<Glyph>(241.0f), std::string(16, '_'));
  EXPECT_EQ(CountKind(Glyph::kGridCursor), 1u);
  EXPECT_EQ(CountKind(Glyph::kNameCursor), 1u);
  // The grid shows the codes 32 on, the cell of the apostrophe included.
  EXPECT_EQ(GridLetter(1, 2)->spriteBlock.patternCell, 'A' - 32);
  // A cell's code is 32 + 16 * row + column: row 4, column 0 gives 96, the back-quote. Taking that
  // cell puts an apostrophe in the name, as the keys below show.
  EXPECT_EQ(GridLetter(0, 4)->spriteBlock.patternCell, '`' - 32);
  EXPECT_EQ(GridLetter(0, 0)->spriteBlock.diffuse, 0xFFFFFFFFu) << "lit under the cursor";
  EXPECT_EQ(GridLetter(1, 0)->spriteBlock.diffuse, 0xFFA0A0A0u);

  const int M = kSeCursorMove, C = kSeDecide;
  // "A" (row 2, column 1), "b" (row 4, column 2), the apostrophe cell, end.
  EXPECT_EQ(Keys({D, D, R, kZ}), (std::vector<int>{M, M, M, C}));
  EXPECT_EQ(CountKind(Glyph::kFlash), 2u) << "one on the name, one on the cell";
  // From A at (1, 2), down twice and right once reaches (2, 4), code 98, "b"; two steps left reach
  // (0, 4), the apostrophe cell.
  EXPECT_EQ(Keys({D, D, R, kZ, L, L, kZ}), (std::vector<int>{M, M, M, C, M, M, C}));
  EXPECT_EQ(Name(), "Ab'             ");
  EXPECT_EQ(entry->workInt[N::kPositionCopy], 3);
  // Typing alone doesn't touch the save file; the single write comes with end.
  EXPECT_EQ(Writes(), 0);
  // Down goes from (0, 4) to (0, 5), and left wraps round to column 15, the end cell.
  EXPECT_EQ(Keys({D, L, kZ}), (std::vector<int>{M, M, kSeExtend}));
  EXPECT_EQ(entry->State(), N::kFadeStart + 1) << "the release frame starts the fade";
  EXPECT_STREQ(Entry(4, 1, 0).name, "Ab'             ");
  EXPECT_EQ(Entry(4, 1, 0).area, 3);
  EXPECT_STREQ(gReplayLog.name, "Ab'             ");
  EXPECT_STREQ(gSaveHeader.lastName, "Ab'             ");
  // The length counts the letters typed, not the 16 characters of the padded name.
  EXPECT_EQ(gSaveHeader.lastNameLength, 3);
  EXPECT_EQ(Writes(), 1) << "the save file is written at once";
  EXPECT_EQ(CountKind(Glyph::kGridCursor) + CountKind(Glyph::kNameCursor), 0u);

  // The music fades out over 60 frames, then stops, and the flow goes on.
  Idle(30);
  // Halfway through the 60 frames the expected volume is 0.70, not a half.
  EXPECT_NEAR(track_.lastVolume, 0.70, 0.001);
  Idle(30);
  // After 60 idle frames the flow is still waiting; the stop and the hand-back must follow within
  // the next two.
  EXPECT_EQ(flow_->workInt[kMenuState], kAfterGameWaiting);
  Idle(2);
  EXPECT_EQ(track_.log, "play stop ");
  EXPECT_EQ(flow_->workInt[kMenuState], kAfterGameWaiting + 1);
  EXPECT_TRUE(All<N>().empty());
  EXPECT_TRUE(All<Glyph>().empty());
}

TEST_F(NameEntry, EditsOfTheName) {
  struct Case {
    const char* what;
    const char* saved;
    int32_t savedLength;
    std::vector<Press> keys;
    std::string name;
    int32_t position, column, row;
  };
  // A saved length of 0 starts the cursor at the top left, any other length here on the end cell.
  // In the first case up, left, left goes (0, 5), (15, 5), (14, 5); back-space there blanks letter
  // 0 and the position stays 0 instead of going negative.
  const Case cases[] = {
      {"back-space at 0 blanks the first letter", "QRSTUVWXYZABCDEF", 0, {U, L, L, kZ}, " RSTUVWXYZABCDEF", 0, 14, 5},
      {"cancel takes out the last letter", "", 0, {D, D, R, kZ, kZ, kX}, "A               ", 1, 1, 2},
      {"16 letters move the cursor to the end cell",
       "",
       0,
       {D, D, R, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ},
       "AAAAAAAAAAAAAAAA",
       16,
       15,
       5},
      {"a full name keeps to row 5", "ABCDEFGHIJKLMNOP", 16, {U, U, D}, "ABCDEFGHIJKLMNOP", 16, 15, 5},
      {"a full name: right from end is back-space", "ABCDEFGHIJKLMNOP", 16, {R}, "ABCDEFGHIJKLMNOP", 16, 14, 5},
      {"a full name: left from back-space is end", "ABCDEFGHIJKLMNOP", 16, {L, L}, "ABCDEFGHIJKLMNOP", 16, 15, 5},
      {"a full name: up and down keep back-space", "ABCDEFGHIJKLMNOP", 16, {L, U, D, D}, "ABCDEFGHIJKLMNOP", 16, 14, 5},
      {"16 letters typed: every arrow keeps to back-space and end",
       "",
       0,
       {D, D, R, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kZ, U, L, D, R, R},
       "AAAAAAAAAAAAAAAA",
       16,
       14,
       5},
      {"back-space frees the grid again", "ABCDEFGHIJKLMNOP", 16, {L, kZ, U, U}, "ABCDEFGHIJKLMNO ", 15, 14, 3},
      {"the grid wraps", "", 0, {L, U}, "                ", 0, 15, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyAllObjects();
    // Every Open() inserts a row, so the table is refilled to start each case from the same
    // ranking.
    FillTable();
    SaveName(c.saved, c.savedLength);
    N* entry = Open();
    ASSERT_NE(entry, nullptr);
    Keys(c.keys);
    EXPECT_EQ(Name(), c.name);
    EXPECT_EQ(entry->position, c.position);
    EXPECT_EQ(entry->column, c.column);
    EXPECT_EQ(entry->row, c.row);
    EXPECT_EQ(entry->State(), N::kChoosing);
  }
}

// Sound slots: a cursor step, a letter or a back-space, the end of the entry.
constexpr int kMoveSound = 30, kLetterSound = 31, kEndSound = 36;

// Names a press for the failure messages only. It matches single direction bits, so a pair such as
// down with right falls to the default.
const char* Arrow(int32_t pad) {
  switch (pad) {
    case kPadRight:
      return "right";
    case kPadLeft:
      return "left";
    case kPadDown:
      return "down";
    case kPadUp:
      return "up";
    default:
      return "a pad word of several bits";
  }
}

// Each arrow from where the grid cursor stands, one press at a time: the
// cell it lands on and its sound. The grid wraps at its edges; while the
// name holds 16 letters the cursor keeps to row 5 and goes only between
// back-space (column 14) and end (15).
TEST_F(NameEntry, EachArrowStepsTheGridCursorOneCell) {
  // One press with the cell and sounds expected after it. A step that leaves the cursor in place
  // still counts: up on the end cell of a full name sounds once.
  struct Step {
    Press press;
    int32_t column, row, steps;  // steps: the cursor sounds it plays
  };
  struct Case {
    const char* what;
    const char* saved;
    int32_t savedLength;
    // The steps run on one entry without a reset, so each starts where the one before landed, and
    // changing the order changes the expected cells.
    std::vector<Step> steps;
  };
  // A held arrow acts three times here, on its press and two repeats. Held right from (0, 0) ends
  // at (3, 0), and held left from end goes 14, 15, 14. Two directions together neither move nor
  // sound.
  const Case cases[] = {
      {"an empty name, from the top left",
       "",
       0,
       {{R, 1, 0, 1},
        {L, 0, 0, 1},
        {L, 15, 0, 1},
        {R, 0, 0, 1},
        {U, 0, 5, 1},
        {D, 0, 0, 1},
        {D, 0, 1, 1},
        {U, 0, 0, 1},
        {Held(R), 3, 0, 3},
        {Held(D), 3, 3, 3},
        {D | R, 3, 3, 0}}},
      {"16 letters, from end",
       "ABCDEFGHIJKLMNOP",
       16,
       {{U, 15, 5, 1},
        {D, 15, 5, 1},
        {L, 14, 5, 1},
        {U, 14, 5, 1},
        {D, 14, 5, 1},
        {L, 15, 5, 1},
        {R, 14, 5, 1},
        {R, 15, 5, 1},
        {Held(U), 15, 5, 3},
        {Held(L), 14, 5, 3}}},
  };
  for (const Case& c : cases) {
    DestroyAllObjects();
    FillTable();
    SaveName(c.saved, c.savedLength);
    // The entry is destroyed once it has ended, so the reference is asked whether it is still live
    // after each press before its fields are read.
    const ObjectRef<N> entry(Open());
    ASSERT_TRUE(entry.Live());
    for (const Step& step : c.steps) {
      // Copied before the press, as the entry's own column and row have changed by the time a
      // message is built.
      const std::pair<int32_t, int32_t> from{entry->column, entry->row};
      const std::vector<int> sounds = Keys({step.press});
      ASSERT_TRUE(entry.Live() && entry->State() == N::kChoosing)
          << c.what << ": " << Arrow(step.press.pad) << " from (" << from.first << ", " << from.second
          << ") ended the entry";
      EXPECT_EQ(std::make_pair(entry->column, entry->row), std::make_pair(step.column, step.row))
          << c.what << ": " << Arrow(step.press.pad) << (step.press.frames > 1 ? " held" : "")
          << " from (column, row) (" << from.first << ", " << from.second << ") landed elsewhere";
      // Builds as many copies of the cursor sound as there are steps; 0 steps gives an empty list,
      // meaning silence.
      EXPECT_EQ(sounds, std::vector<int>(static_cast<size_t>(step.steps), kMoveSound))
          << c.what << ": the sounds of " << Arrow(step.press.pad) << " from (" << from.first << ", " << from.second
          << ")";
    }
  }
}

// What each button does on the grid: FIGHTER takes the cell under the
// cursor (PAUSE, which decides elsewhere, does nothing here), ARMER takes
// out the last letter as the back-space cell does, and a decide wins over
// a cancel pressed with it.
TEST_F(NameEntry, FighterTakesTheCellArmerTakesOutALetterPauseDoesNothing) {
  const int step = kMoveSound, letter = kLetterSound, end = kEndSound;
  struct Case {
    const char* what;
    const char* saved;
    int32_t savedLength;  // not 0: the cursor starts on end
    std::vector<Press> keys;
    // Expected:
    std::string name;
    int32_t position;
    bool ended;
    std::vector<int> sounds;
    size_t flashes;  // a decide flashes on the name and on the cell
  };
  // With two letters saved the cursor starts on end, so one step left is back-space. For FIGHTER
  // and ARMER together, one letter, one sound and position 1 show that the cancel was dropped, not
  // carried out after the decide.
  const Case cases[] = {
      {"FIGHTER on A", "", 0, {D, D, R, kZ}, "A               ", 1, false, {step, step, step, letter}, 2},
      {"PAUSE on A", "", 0, {D, D, R, kW}, "                ", 0, false, {step, step, step}, 0},
      {"FIGHTER and ARMER together on A",
       "",
       0,
       {D, D, R, kZ | kX},
       "A               ",
       1,
       false,
       {step, step, step, letter},
       2},
      {"ARMER", "AB              ", 2, {kX}, "A               ", 1, false, {letter}, 0},
      {"FIGHTER on back-space", "AB              ", 2, {L, kZ}, "A               ", 1, false, {step, letter}, 2},
      {"FIGHTER on end", "AB              ", 2, {kZ}, "AB              ", 2, true, {end}, 2},
      {"PAUSE on end", "AB              ", 2, {kW}, "AB              ", 2, false, {}, 0},
  };
  for (const Case& c : cases) {
    DestroyAllObjects();
    FillTable();
    SaveName(c.saved, c.savedLength);
    N* entry = Open();
    ASSERT_NE(entry, nullptr);
    const std::vector<int> sounds = Keys(c.keys);
    EXPECT_EQ(Name(), c.name) << c.what << ": the name";
    EXPECT_EQ(entry->position, c.position) << c.what << ": the letters the name holds";
    // An ended entry can still be read here because it stays alive while the music fades.
    EXPECT_EQ(entry->State() != N::kChoosing, c.ended)
        << c.what << (c.ended ? ": the entry goes on" : ": the entry ended") << " (state " << entry->State() << ")";
    EXPECT_EQ(sounds, c.sounds) << c.what << ": the sounds";
    // Flashes live less than 16 frames, so they must be counted straight after the keys, with the
    // decide as the last press.
    EXPECT_EQ(CountKind(Glyph::kFlash), c.flashes) << c.what << ": the flashes";
  }
}

TEST_F(NameEntry, ThePreviousNameComesBackWithTheCursorOnEnd) {
  SaveName("ABCDE           ", 5);
  N* entry = Open();
  EXPECT_EQ(Name(), "ABCDE           ");
  EXPECT_EQ(entry->position, 5);
  EXPECT_EQ(entry->column, N::kEndColumn);
  EXPECT_EQ(entry->row, N::kLastRow);
  // The name letters show it.
  std::string shown(16, '?');
  // Rebuilds the name from the sprites, the cell plus 32 being the character. A letter without a
  // sprite would leave its "?" behind.
  for (Glyph* g : All<Glyph>())
    if (g->workInt[Glyph::kMode] == Glyph::kNameLetter)
      shown[static_cast<size_t>(g->workInt[Glyph::kNameIndex])] = static_cast<char>(g->spriteBlock.patternCell + 32);
  EXPECT_EQ(shown, "ABCDE           ");
  // The cursor already stands on end, so one press accepts the old name unchanged.
  Tap(kZ);
  EXPECT_STREQ(Entry(4, 1, 0).name, "ABCDE           ");
  EXPECT_STREQ(gSaveHeader.lastName, "ABCDE           ");
  EXPECT_EQ(gSaveHeader.lastNameLength, 5);
}

// Loads a name that fills its whole field with no terminator, together with a length out of range,
// and checks that both are bounded to 0 to 16 before the edits index with them.
TEST_F(NameEntry, ADamagedSavedNameIsBoundedAndEditsWithoutOverrun) {
  struct Case {
    const char* what;
    int32_t length;
    int32_t position;
    std::vector<Press> keys;
    std::string afterEdit;
    int32_t lengthKept;
  };
  // In the second case back-space leaves the cursor at (14, 5), and one step up is (14, 4): 32 +
  // 64 + 14 = 110, "n". That sixteenth letter sends the cursor to end, so the next press finishes.
  const Case cases[] = {
      // 20 letters without a zero; a length below 0 starts from the left:
      // an "A" at the front, then end.
      {"length -5", -5, 0, {D, D, R, kZ, U, U, U, L, L, kZ}, "AXXXXXXXXXXXXXXX", 1},
      // A length above 16 counts as 16, the cursor on end: back-space, an
      // "n" in its place, end.
      {"length 99", 99, 16, {L, kZ, U, kZ, kZ}, "XXXXXXXXXXXXXXXn", 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyAllObjects();
    // Without the refill the 650 of the case before would still hold index 4, and an equal score
    // doesn't displace it, so the check of that row's name would fail.
    FillTable();
    std::memset(gSaveHeader.lastName, 'X', sizeof gSaveHeader.lastName);
    gSaveHeader.lastNameLength = c.length;
    N* entry = Open();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Name(), std::string(16, 'X'));
    EXPECT_EQ(entry->position, c.position);
    Keys(c.keys);
    EXPECT_EQ(entry->State(), N::kFading) << "ended";
    EXPECT_EQ(Name(), c.afterEdit);
    // The field was full of X to its last byte, so equality also proves that a zero now follows
    // the 16 letters.
    EXPECT_STREQ(gSaveHeader.lastName, c.afterEdit.c_str());
    EXPECT_STREQ(Entry(4, 1, 0).name, c.afterEdit.c_str());
    EXPECT_EQ(gSaveHeader.lastNameLength, c.lengthKept);
  }
}

TEST_F(NameEntry, AContinuedGameRanksWithItsFirstContinue) {
  GameState& game = *gGameState;
  // 5000 would take first place; the 650 held at the first continue is what must rank, and the top
  // row staying at 1000 proves it.
  game.score = 5000;
  game.continued = 1;
  game.scoreAtFirstContinue = 650;
  game.areaAtFirstContinue = 2;
  Open();
  EXPECT_EQ(flow_->workInt[N::kParentPlace], 4);
  EXPECT_EQ(Entry(4, 1, 0).score, 650u);
  EXPECT_EQ(Entry(4, 1, 0).area, 2);
  EXPECT_EQ(Entry(0, 1, 0).score, 1000u);
  // The game state itself is set back to the first continue's score and area, not only the ranking
  // row.
  EXPECT_EQ(game.score, 650);
  EXPECT_EQ(game.currentArea, 2);
}

TEST_F(NameEntry, TheTableIsTheGamesCategoryReturnShotAndStartArea) {
  GameState& game = *gGameState;
  game.rankingCategory = 5;
  game.returnShot = 1;
  game.startArea = 4;
  Open();
  // Category 5 with the return shot is expected in table 11, which is 5 + 6, under start area 4.
  EXPECT_EQ(Entry(4, 11, 4).score, 650u);
  // The table the other tests use keeps its own fifth score, 1000 - 4 * 100 = 600, so nothing was
  // inserted there.
  EXPECT_EQ(Entry(4, 1, 0).score, 600u);
}

TEST_F(NameEntry, AnUnrankedScoreShowsNothingAndHandsBack) {
  // A score has to beat a place to take it; a tie with the last row stays out.
  gGameState->score = 100;  // equal to the tenth place
  flow_ = new Probe("after game");
  flow_->workInt[kMenuState] = kAfterGameWaiting;
  flow_->workInt[N::kParentPlace] = 99;
  // Created by hand instead of through Open(), so that the music's start can be checked before any
  // frame has run.
  new N(flow_);
  EXPECT_EQ(track_.log, "play ");
  Idle(3);
  EXPECT_EQ(track_.log, "play stop ");
  EXPECT_EQ(flow_->workInt[kMenuState], kAfterGameWaiting + 1);
  // The hand-back happens without a place being written.
  EXPECT_EQ(flow_->workInt[N::kParentPlace], 99);
  EXPECT_TRUE(All<Glyph>().empty());
  EXPECT_EQ(Writes(), 0);
  EXPECT_STREQ(gReplayLog.date, RankingDateToday().c_str()) << "the replay still carries the date";
}

TEST_F(NameEntry, BrightGlyphsAndFlashesFadeAndTheCursorsGlideToTheirPlace) {
  // A stand-in name entry on its grid: column 3, row 2, five letters.
  auto* entry = new Probe("name entry");
  // The glyphs read the state and the cursor copies from their parent's work slots, so a probe
  // with those slots filled is enough to drive them.
  entry->workInt[kMenuState] = N::kChoosing;
  entry->workInt[N::kColumnCopy] = 3;
  entry->workInt[N::kRowCopy] = 2;
  entry->workInt[N::kPositionCopy] = 5;
  const auto glyph = [&](int32_t mode) {
    auto* g = new Glyph(entry, Glyph::kGlyph, 100.0f, 100.0f, 'A');
    g->workInt[Glyph::kMode] = mode;
    return g;
  };
  Glyph* bright = glyph(Glyph::kBright);
  Glyph* fading = glyph(Glyph::kBrightFade);
  auto* flash = new Glyph(entry, Glyph::kFlash, 100.0f, 100.0f, ' ');
  auto* gridCursor = new Glyph(entry, Glyph::kGridCursor, 0.0f, 0.0f, ' ');
  auto* nameCursor = new Glyph(entry, Glyph::kNameCursor, 0.0f, 0.0f, ' ');
  Frame();
  EXPECT_EQ(bright->spriteBlock.patternCell, 'A' - 32 + 128) << "the font's bright twin";
  EXPECT_EQ(bright->spriteBlock.diffuse, 0xFFFFFFFFu);
  EXPECT_EQ(fading->spriteBlock.patternCell, 'A' - 32 + 128);
  EXPECT_EQ(fading->spriteBlock.blendMode, zet::kBlendAdd);
  // Each colour channel went from 255 to 239 in one frame. At 16 a frame, 15 is left after 15
  // frames and the 16th ends the fade, which is why five sprites remain after the idle below and
  // three a frame later.
  EXPECT_EQ(fading->spriteBlock.diffuse, 0xFFEFEFEFu);
  EXPECT_EQ(flash->spriteBlock.diffuse, 0xFFEFEFEFu);
  EXPECT_EQ(flash->spriteBlock.blendMode, zet::kBlendAdd);
  Idle(14);
  EXPECT_EQ(All<Glyph>().size(), 5u);
  Frame();
  EXPECT_EQ(All<Glyph>().size(), 3u) << "both fades end in their 16th frame";
  Idle(10);
  // Column 3 is 175 + 90 = 265 and row 2 is 300 + 80 = 380. The tolerance allows for a glide that
  // closes in on its target.
  EXPECT_NEAR(gridCursor->spriteBlock.x, 175.0f + 30.0f * 3, 0.5f);
  EXPECT_NEAR(gridCursor->spriteBlock.y, 300.0f + 40.0f * 2, 0.5f);
  EXPECT_NEAR(nameCursor->spriteBlock.x, 224.0f + 24.0f * 5, 0.5f);
  EXPECT_EQ(nameCursor->spriteBlock.y, 240.0f);
  EXPECT_EQ(gridCursor->spriteBlock.diffuse, 0xC0FFFFFFu);
  // They go with the choosing.
  entry->workInt[kMenuState] = N::kFadeStart;
  Frame();
  // With both fades over and both cursors gone, the steady bright letter is the one left.
  EXPECT_EQ(All<Glyph>().size(), 1u);
}

}  // namespace
}  // namespace core_test::name_entry_test
