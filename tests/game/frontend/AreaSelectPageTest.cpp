// The area-select page under a stand-in title and difficulty page: which
// areas can be chosen, what it reports, its high-score line and its sprites.
#include <map>
#include <string>
#include <vector>

#include "game/frontend/AreaSelectPage.h"
#include "game/frontend/DifficultyPage.h"
#include "game/frontend/NameEntryGraphics.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace core_test::area_select_page_test {
namespace {

using A = CSelectAreaCtrl;
using AG = CSelectArea2DGraphics;
using Glyph = CNameEntry2DGraphics;

// Fixture that puts the page under two Probe objects, so a test reads the page's reports straight
// from their work ints. The ranking table is global and the tests overwrite it, so it is copied
// before each test and put back afterwards.
class AreaSelectPage : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    savedTable_.assign(std::begin(gRankingTable), std::end(gRankingTable));
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, before the base class takes its own world down.
    std::copy(savedTable_.begin(), savedTable_.end(), gRankingTable);
    FrontEndWorld::TearDown();
  }
  // The title with a difficulty (work int 11) and a type (13) reported, the
  // difficulty page waiting, and the page up to its choosing state.
  A* Open(int32_t difficulty = 1, int32_t type = 0) {
    title_ = new Probe("title");
    title_->workInt[kMenuResult] = difficulty;
    title_->workInt[kMenuType] = type;
    difficulty_ = new Probe("difficulty page");
    // The page is handed only the difficulty page, yet its area is reported on the title, so the
    // two are linked before the page is made.
    SetParent(difficulty_, title_);
    difficulty_->workInt[kMenuState] = CSelectDifficultCtrl::kAreaSelectOpen;
    auto* page = new A(difficulty_);
    Idle(2);
    EXPECT_EQ(page->State(), A::kChoosing);
    return page;
  }
  // The high-score line as its glyphs spell it, left to right.
  static std::string Line() {
    // Keyed by x, so the text comes out in screen order whatever the order of the object list. Two
    // glyphs at the same x would collapse into one.
    std::map<float, char> line;
    for (Glyph* g : All<Glyph>()) {
      EXPECT_EQ(g->spriteBlock.y, 480.0f);
      // Cells count from the space character: cell 0 is a space and cell 33 is 'A', 65 in ASCII.
      line[g->spriteBlock.x] = static_cast<char>(g->spriteBlock.patternCell + 32);
    }
    std::string text;
    for (const auto& [x, c] : line) text += c;
    return text;
  }
  // Gives the first sprite of the kind, or null when there is none, so callers check before using
  // it.
  static AG* Sprite(int32_t kind) {
    for (AG* s : All<AG>())
      if (s->kind == kind) return s;
    return nullptr;
  }

  Probe* title_ = nullptr;
  Probe* difficulty_ = nullptr;
  std::vector<RankingEntry> savedTable_;
};

TEST_F(AreaSelectPage, OnlyAreasReachedCanBeChosen) {
  struct Case {
    const char* what;
    int32_t highestArea;
    std::vector<Press> keys;
    // Expected: the start area reported (0 none), the difficulty page's
    // state (0 shown again, 10 reporting, 4 still waiting), the sounds.
    int32_t area, difficultyState;
    std::vector<int> sounds;
  };
  const int M = kSeCursorMove, C = kSeDecide;
  const int32_t R = kPadRight, L = kPadLeft;
  // The cursor runs in a ring in which back lies between area 1 and area 5. With highestArea 4,
  // two presses left pass back and reach area 5, which is then reported as 5. With highestArea 3
  // the same keys move the cursor, but the decision does nothing.
  const Case cases[] = {
      {"area 1 is always open", 0, {kZ}, 1, 10, {C}},
      {"the pause button decides too", 0, {kW}, 1, 10, {C}},
      {"area 2 not reached: nothing, silently", 0, {R, kZ}, 0, 4, {M}},
      {"area 3 reached", 2, {R, R, kZ}, 3, 10, {M, M, C}},
      {"area 5 reached, from the left", 4, {L, L, kZ}, 5, 10, {M, M, C}},
      {"area 5 beyond the highest", 3, {L, L, kZ}, 0, 4, {M, M}},
      {"left from area 1 is back: to the difficulty page, no sound", 4, {L, kZ}, 0, 0, {M}},
      {"right from back is area 1", 0, {L, R, kZ}, 1, 10, {M, M, C}},
      {"cancel", 4, {R, kX}, 0, 0, {M}},
      {"up and down move nothing", 4, {kPadUp, kPadDown, kZ}, 1, 10, {C}},
      {"right held steps as it repeats", 4, {Held(R), kZ}, 4, 10, {M, M, M, C}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyAllObjects();
    // Counts areas from 0, while the area reported counts from 1: a value of 2 opens area 3.
    gSaveHeader.highestArea = c.highestArea;
    A* page = Open();
    EXPECT_EQ(Keys(c.keys), c.sounds) << "the sounds";
    EXPECT_EQ(title_->workInt[kMenuArea], c.area) << "the start area reported";
    EXPECT_EQ(difficulty_->workInt[kMenuState], c.difficultyState) << "the difficulty page's state";
    // A refused choice leaves the page choosing; both a decision and going back make it leave.
    EXPECT_EQ(page->State(), c.difficultyState == 4 ? A::kChoosing : A::kLeaving);
  }
}

TEST_F(AreaSelectPage, BackFromAGameOfOneAreaItWaitsOnThatArea) {
  // The start area counts from 1 and the cursor from 0, so 4 becomes 3.
  gGameState->startArea = 4;
  A* page = Open();
  EXPECT_EQ(page->cursor, 3);
  EXPECT_EQ(gGameState->startArea, 0) << "the title and the difficulty page stop deciding by themselves";
  EXPECT_EQ(page->State(), A::kChoosing) << "it waits for the player";
}

TEST_F(AreaSelectPage, TheHighScoreLineShowsTheBestOfTheHighlightedAreasTable) {
  // HARD, APPENDIX, return shot: ranking slot 2 + 3 + 6 = 11.
  gGameState->returnShot = 1;
  // A filler score in each entry, so a line built from a wrong slot shows up as 5 instead of the
  // number expected.
  for (RankingEntry& entry : gRankingTable) entry.score = 5;
  gRankingTable[RankingIndex(1, 11, 0)].score = 1234567;
  // The largest 32-bit value, which would be -1 if it were treated as signed.
  gRankingTable[RankingIndex(2, 11, 0)].score = 4294967295u;  // compared unsigned
  gRankingTable[RankingIndex(3, 11, 0)].score = 0;
  gRankingTable[RankingIndex(3, 11, 1)].score = 999;  // the second place is not shown
  Open(2, 1);
  EXPECT_EQ(Line(), "     HIGH-SCORE :      1,234,567  ");
  Tap(kPadRight);
  EXPECT_EQ(Line(), "     HIGH-SCORE :  4,294,967,295  ") << "rebuilt for area 2";
  Tap(kPadRight);
  EXPECT_EQ(Line(), "     HIGH-SCORE :              0  ");
  // From area 3 the three presses go to area 2, area 1 and back.
  Keys({kPadLeft, kPadLeft, kPadLeft});
  EXPECT_EQ(All<Glyph>().size(), 0u) << "back shows no line";
  // One more press left wraps from back to area 5, whose entry still holds the filler.
  Tap(kPadLeft);
  EXPECT_EQ(Line(), "     HIGH-SCORE :              5  ") << "area 5";
  // Without the return shot it is another table.
  gGameState->returnShot = 0;
  // Without the 6 of the return shot the slot is 2 + 3 = 5.
  gRankingTable[RankingIndex(5, 5, 0)].score = 77;
  // Going to area 4 and returning makes the page build the line for area 5 again, now with the
  // changed flag.
  Keys({kPadLeft, kPadRight});
  EXPECT_EQ(Line(), "     HIGH-SCORE :             77  ");
}

TEST_F(AreaSelectPage, TheNameAndThePictureFollowTheCursorAndLeaveAfterTheChoice) {
  // Areas 1 and 2 are open and area 3 is not, which the picture cells below depend on.
  gSaveHeader.highestArea = 1;
  Open();
  // Gives the name time to slide in and the picture time to fade in before their resting values
  // are checked.
  Idle(60);
  AG* name = Sprite(AG::kAreaName);
  AG* picture = Sprite(AG::kAreaPicture);
  ASSERT_NE(name, nullptr);
  ASSERT_NE(picture, nullptr);
  EXPECT_NEAR(name->spriteBlock.x, 160.0f, 0.5f);
  EXPECT_EQ(name->spriteBlock.y, 148.0f) << "above the picture";
  EXPECT_NEAR(picture->spriteBlock.x, 400.0f, 0.5f);
  EXPECT_EQ(picture->spriteBlock.diffuse, 0xFFFFFFFFu) << "faded in";
  struct Step {
    int32_t pad, nameCell, pictureCell;
  };
  // The steps visit areas 1, 2 and 3, return to 1 and end on back. Area 3 has not been reached and
  // shows picture cell 6; back has name cell 58 and picture cell 5. The name cells of the areas go
  // up by two.
  for (const Step& s : {Step{0, 48, 0}, Step{kPadRight, 50, 1}, Step{kPadRight, 52, 6}, Step{kPadLeft, 50, 1},
                        Step{kPadLeft, 48, 0}, Step{kPadLeft, 58, 5}}) {
    if (s.pad != 0) Tap(s.pad);
    EXPECT_EQ(name->spriteBlock.patternCell, s.nameCell);
    EXPECT_EQ(picture->spriteBlock.patternCell, s.pictureCell);
  }
  // The last step has just changed the name, so it is still off the left edge, having rested at
  // 160 before.
  EXPECT_LT(name->spriteBlock.x, 0.0f) << "a new name slides in again";
  // Moves from back to area 1, where the decision below is a real choice of an area.
  Tap(kPadRight);
  // The frame after the choice starts the count; the page goes on its 10th.
  Frame(kZ);
  EXPECT_EQ(FramesUntilGone<A>(), 1 + 10) << "the page goes 10 frames after the choice";
  EXPECT_TRUE(All<AG>().empty());
  EXPECT_TRUE(All<Glyph>().empty());
}

// Uses no fixture, so it saves and restores the global header value itself.
TEST(AreaSelect, AnAreaOpensOnceReached) {
  const int32_t saved = gSaveHeader.highestArea;
  // With -2 not even area 0 satisfies the comparison, which shows that the first area is open
  // regardless of the saved value.
  for (int32_t highest : {-2, 0, 1, 4}) {
    gSaveHeader.highestArea = highest;
    for (int32_t area = 0; area < 5; ++area)
      EXPECT_EQ(AreaReached(area), area == 0 || area <= highest) << highest << " " << area;
  }
  gSaveHeader.highestArea = saved;
}

}  // namespace
}  // namespace core_test::area_select_page_test
