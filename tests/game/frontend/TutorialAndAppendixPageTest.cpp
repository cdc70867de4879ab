// The tutorial page and the appendix page under a stand-in title: what they
// report, and what the appendix reads from the save data.
#include <set>
#include <string>
#include <vector>

#include "game/frontend/AppendixPage.h"
#include "game/frontend/TutorialPage.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace core_test::tutorial_and_appendix_page_test {
namespace {

using Tu = CSelectTutorialCtrl;
using TuG = CSelectTutorial2DGraphics;
using Ap = CAppendixCtrl;
using ApG = CAppendix2DGraphics;

// Runs each page with a Probe as its parent in place of the title and reads what the page writes
// into the Probe's work slots: the result, the cursor for the explanation, and the waiting state
// moved on by one. The tests press keys, then check those slots, the page's sprites and the frame
// on which it goes. The item and counter tests need no page: they fill the global save header, ask
// the appendix functions directly and put the header back.
class Pages : public FrontEndWorld {
 protected:
  // The title waiting in the state the page's item leads to.
  Probe* Title(int32_t waitingState) {
    auto* title = new Probe("title");
    title->workInt[kMenuState] = waitingState;
    return title;
  }
};

TEST_F(Pages, TheTutorialPageReportsTheSectionOrBack) {
  struct Case {
    const char* what;
    std::vector<Press> keys;
    int32_t result;
    std::vector<int> sounds;
  };
  const int M = kSeCursorMove, C = kSeDecide;
  // There are four rows, the three sections as 0 to 2 and back as 3. Up from section 1 therefore
  // wraps to back, and a held down takes three steps, 0 to 3, with three cursor sounds.
  const Case cases[] = {
      {"section 1", {kZ}, 0, {C}},
      {"the pause button decides too", {kW}, 0, {C}},
      {"section 2", {kPadDown, kZ}, 1, {M, C}},
      {"up from section 1 is back, taken silently", {kPadUp, kZ}, Tu::kBack, {M}},
      {"down from back is section 1", {kPadUp, kPadDown, kZ}, 0, {M, M, C}},
      {"cancel", {kPadDown, kX}, Tu::kBack, {M}},
      {"down held steps as it repeats", {Held(kPadDown), kZ}, Tu::kBack, {M, M, M}},
      {"left and right move nothing", {kPadLeft, kPadRight, kZ}, 0, {C}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyAllObjects();
    // Set before the page is made, because its constructor is what has to clear it.
    gGameMode = 3;  // back from a section
    Probe* title = Title(61);
    auto* page = new Tu(title);
    EXPECT_EQ(gGameMode, 0) << "the title's return into the page ends";
    Idle(2);
    // Four rows and the cursor bar.
    EXPECT_EQ(All<TuG>().size(), 5u);
    EXPECT_EQ(Keys(c.keys), c.sounds) << "the sounds";
    Frame();
    EXPECT_EQ(title->workInt[kMenuResult], c.result) << "the section reported (3 back)";
    // The page moves the waiting state from 61 to 62. A second report would leave a different
    // number.
    EXPECT_EQ(title->workInt[kMenuState], 62) << "reported once";
    EXPECT_EQ(page->State(), Tu::kLeaving);
  }
}

TEST_F(Pages, TheTutorialRowsSpreadAndTheTitleExplainsTheSection) {
  Probe* title = Title(61);
  new Tu(title);
  // The rows start together and need time to spread, so positions are compared after they settle,
  // within half a pixel.
  Idle(40);
  Tap(kPadDown);
  Idle(20);
  EXPECT_EQ(title->workInt[kMenuCursor], Tu::kExplanationCells + 1);
  for (TuG* s : All<TuG>()) {
    const int32_t row = s->workInt[CMenuSprite::kRow];
    if (s->kind == TuG::kCursorBar) {
      // The bar lies on row 1, at 240 + 40 x 1 = 280.
      EXPECT_NEAR(s->spriteBlock.y, 280.0f, 0.5f);
      continue;
    }
    EXPECT_EQ(s->spriteBlock.patternCell, 53 + 2 * row);
    EXPECT_NEAR(s->spriteBlock.y, 240.0f + 40.0f * static_cast<float>(row), 0.5f);
    // The chosen row is drawn in full white, the others in opaque grey.
    EXPECT_EQ(s->spriteBlock.diffuse, row == 1 ? 0xFFFFFFFFu : 0xFF808080u);
  }
  Tap(kZ);
  // The release frame starts the count, whose first frame reports; the page
  // goes on its 30th.
  EXPECT_EQ(FramesUntilGone<Tu>(), 30) << "the page goes 30 frames after it reported";
  EXPECT_TRUE(All<TuG>().empty());
}

TEST(AppendixItems, EachRowHasItsUnlock) {
  // These tests have no fixture to reset the global header, so they keep a copy and restore it at
  // the end.
  const SaveHeader saved = gSaveHeader;
  // The items each unlock byte (196-202) shows, and each one-credit clear flag
  // (slot = difficulty + 3 x type + 6 x return shot).
  struct Case {
    const char* what;
    int byteOrSlot;
    // Tells which array byteOrSlot indexes: the one-credit clears if true, the unlock bytes if
    // false.
    bool oneCredit;
    std::set<int> items;
  };
  // Item 12 needs a clear of any kind, 13 one with APPENDIX, 14 one with the return shot on NORMAL
  // or HARD. Slot 10 is 1 + 3 x 1 + 6 x 1, APPENDIX NORMAL with the return shot, and shows all
  // three; slot 9 is EASY and lacks 14.
  const Case cases[] = {
      {"196 a full game started", kUnlockFullGameStarted, false, {5}},
      {"197 the sabre kill", kUnlockSaberKill, false, {6}},
      {"198 the long chain", kUnlockLongChain, false, {7}},
      {"199 the fortress", kUnlockFortress, false, {8}},
      {"200 the fifth boss", kUnlockArea5Boss, false, {11}},
      {"201 the type", kUnlockNormalClear, false, {9}},
      {"202 the return shot", kUnlockHardClear, false, {10}},
      {"ORIGINAL EASY", 0, true, {12}},
      {"ORIGINAL NORMAL", 1, true, {12}},
      {"ORIGINAL HARD", 2, true, {12}},
      {"APPENDIX EASY", 3, true, {12, 13}},
      {"APPENDIX NORMAL", 4, true, {12, 13}},
      {"APPENDIX HARD", 5, true, {12, 13}},
      {"ORIGINAL EASY, return shot", 6, true, {12}},
      {"ORIGINAL NORMAL, return shot", 7, true, {12, 14}},
      {"ORIGINAL HARD, return shot", 8, true, {12, 14}},
      {"APPENDIX EASY, return shot", 9, true, {12, 13}},
      {"APPENDIX NORMAL, return shot", 10, true, {12, 13, 14}},
      {"APPENDIX HARD, return shot", 11, true, {12, 13, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A blank header for each case leaves a single flag set, so an item that listens to the wrong
    // flag shows up.
    gSaveHeader = SaveHeader{};
    (c.oneCredit ? gSaveHeader.oneCreditClear : gSaveHeader.unlock)[c.byteOrSlot] = 1;
    // Checks locked items as well as shown ones. The first five need no unlock.
    for (int item = 0; item < Ap::kItemCount; ++item)
      EXPECT_EQ(AppendixItemUnlocked(item), item < 5 || c.items.count(item) != 0)
          << "item " << item << " with only " << c.what << " set";
  }
  gSaveHeader = saved;
}

TEST(AppendixItems, TheCountersOfTheReturnShotSetting) {
  const SaveHeader saved = gSaveHeader;
  // Gives each slot its own number, so a line that reads the wrong slot cannot match. Type 1 with
  // the return shot starts at 3 + 6 = 9: plays 19 to 21, clears 9 to 11.
  for (int slot = 0; slot < kSaveSlotCount; ++slot) {
    gSaveHeader.playCount[slot] = 10 + slot;
    gSaveHeader.clearCount[slot] = slot;
  }
  // Five digits fill a column completely, and the space between columns must remain.
  gSaveHeader.playCount[2] = 12345;
  EXPECT_EQ(AppendixCounterLine(0, 0), "   10    11 12345     0     1     2");
  EXPECT_EQ(AppendixCounterLine(1, 0), "   13    14    15     3     4     5");
  EXPECT_EQ(AppendixCounterLine(0, 1), "   16    17    18     6     7     8");
  EXPECT_EQ(AppendixCounterLine(1, 1), "   19    20    21     9    10    11");
  gSaveHeader.credits = 573;
  EXPECT_EQ(AppendixCreditsLine(), "     573");
  gSaveHeader.credits = -5;
  EXPECT_EQ(AppendixCreditsLine(), "       0") << "a damaged count shows none";
  gSaveHeader = saved;
}

TEST_F(Pages, TheAppendixShowsItsRowsAndCountersAndClosesOnAnyChoice) {
  gSaveHeader.unlock[kUnlockFortress] = 1;
  gSaveHeader.credits = 12;
  gSaveHeader.playCount[1] = 3;
  gGameState->returnShot = 0;
  for (int32_t close : {kZ, kX, PadButton(7)}) {
    SCOPED_TRACE("closed with pad word " + std::to_string(close));
    DestroyAllObjects();
    Probe* title = Title(71);
    auto* page = new Ap(title);
    Idle(60);
    std::vector<ApG*> rows, glyphs;
    // Sorts the sprites into rows and characters; the conditional picks the vector that receives
    // each one.
    for (ApG* s : All<ApG>()) (s->kind == ApG::kItemRow ? rows : glyphs).push_back(s);
    ASSERT_EQ(rows.size(), 15u);
    for (ApG* row : rows) {
      const int32_t item = row->workInt[CMenuSprite::kRow];
      // Item 8 is the one the fortress unlock shows. Locked rows share cell 15 and are drawn in
      // half-transparent grey.
      const bool shown = item < 5 || item == 8;
      EXPECT_EQ(row->spriteBlock.patternCell, shown ? item : 15) << item;
      EXPECT_EQ(row->spriteBlock.diffuse, shown ? 0xFFFFFFFFu : 0x80808080u) << item;
      EXPECT_NEAR(row->spriteBlock.x, 400.0f, 1.0f);
    }
    EXPECT_EQ(rows[0]->spriteBlock.y, 108.0f);
    EXPECT_EQ(rows[1]->spriteBlock.y, 144.0f);
    EXPECT_EQ(rows[4]->spriteBlock.y, 220.0f);
    EXPECT_EQ(rows[5]->spriteBlock.y, 264.0f);
    EXPECT_EQ(rows[14]->spriteBlock.y, 516.0f);
    // "      12", then the two counter lines of 35 characters.
    ASSERT_EQ(glyphs.size(), 8u + 35u + 35u);
    // The cell is the character code less 32, which puts the space at cell 0. '1' has code 49 and
    // gives cell 17.
    EXPECT_EQ(glyphs[6]->spriteBlock.patternCell, '1' - 32);
    EXPECT_NEAR(glyphs[6]->spriteBlock.x, 480.0f + 6 * 11.6f, 1.0f);
    // After the 8 characters of the credits line, offset 10 is the last digit of the second
    // five-character column: 5 + 1 + 5 - 1 = 10.
    EXPECT_EQ(glyphs[8 + 10]->spriteBlock.patternCell, '3' - 32) << "NORMAL's plays";
    EXPECT_EQ(glyphs[8 + 10]->spriteBlock.y, 192.0f);
    EXPECT_EQ(glyphs[8 + 35]->spriteBlock.y, 216.0f);
    EXPECT_EQ(glyphs[0]->spriteBlock.scaleX, 0.5f);

    // Directions do nothing; any decide or cancel closes it.
    Keys({kPadDown, kPadRight});
    EXPECT_EQ(page->State(), Ap::kShowing);
    Tap(close);
    Frame();
    EXPECT_EQ(title->workInt[kMenuState], 72) << "reported once";
    // The count began on the release frame and reported on its first.
    EXPECT_EQ(FramesUntilGone<Ap>(), 30 - 1) << "the page goes 30 frames after it closed";
    EXPECT_TRUE(All<ApG>().empty());
  }
}

}  // namespace
}  // namespace core_test::tutorial_and_appendix_page_test
