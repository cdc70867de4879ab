// The difficulty and type page: what it reports to the title for each way
// of leaving it, its sounds, and its sprites.
#include <string>
#include <vector>

#include "game/frontend/DifficultyPage.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace core_test::difficulty_page_test {
namespace {

using D = CSelectDifficultCtrl;
using DG = CSelectDifficult2DGraphics;

// A Probe takes the title's place. Its work slots carry the talk both ways: the test sets the
// state the page finds, and the page writes back the cursor, the result, the type and the next
// state.
class DifficultyPage : public FrontEndWorld {
 protected:
  // The title in the state that waits for the page (13 on the Start path,
  // 21 on the Area Select path), and the page up to its choosing state.
  D* Open(int32_t titleState = 13) {
    title_ = new Probe("title");
    // The state goes in before the page is made, as it decides which of the two paths the page
    // follows.
    title_->workInt[kMenuState] = titleState;
    auto* page = new D(title_);
    Idle(2);
    EXPECT_EQ(page->State(), D::kChoosing);
    return page;
  }
  Probe* title_ = nullptr;
};

TEST_F(DifficultyPage, ReportsTheChoiceAndTheTypeToTheTitle) {
  struct Case {
    const char* what;
    uint8_t typeUnlocked;
    int32_t titleState;  // 13 the Start path, 21 the Area Select path
    std::vector<Press> keys;
    // Expected:
    int32_t result, type, pageState;
    std::vector<int> sounds;
  };
  const int M = kSeCursorMove, C = kSeDecide;
  // The cursor starts on NORMAL in these cases. Up twice passes EASY and reaches back; down held
  // goes through HARD and back and wraps to EASY, which gives three move sounds before the decide.
  const Case cases[] = {
      {"normal at once", 0, 13, {kZ}, D::kNormal, 0, D::kLeaving, {C}},
      {"the pause button decides too", 0, 13, {kW}, D::kNormal, 0, D::kLeaving, {C}},
      {"hard", 0, 13, {kPadDown, kZ}, D::kHard, 0, D::kLeaving, {M, C}},
      {"up from easy is back, chosen without a sound", 0, 13, {kPadUp, kPadUp, kZ}, D::kBack, 0, D::kLeaving, {M, M}},
      {"down from back wraps to easy", 0, 13, {kPadUp, kPadUp, kPadDown, kZ}, D::kEasy, 0, D::kLeaving, {M, M, M, C}},
      {"cancel", 0, 13, {kPadDown, kX}, D::kBack, 0, D::kLeaving, {M}},
      {"no type without the unlock", 0, 13, {kPadRight, kZ}, D::kNormal, 0, D::kLeaving, {C}},
      {"appendix with the unlock", 1, 13, {kPadRight, kPadRight, kZ}, D::kNormal, 1, D::kLeaving, {M, C}},
      {"back reports the original type", 1, 13, {kPadRight, kPadUp, kPadUp, kZ}, D::kBack, 0, D::kLeaving, {M, M, M}},
      {"cancel keeps the page's type", 1, 13, {kPadRight, kX}, D::kBack, 1, D::kLeaving, {M}},
      {"left back to original", 1, 13, {kPadRight, kPadLeft, kZ}, D::kNormal, 0, D::kLeaving, {M, M, C}},
      {"left on original is silent", 1, 13, {kPadLeft, kZ}, D::kNormal, 0, D::kLeaving, {C}},
      {"down held steps as it repeats", 0, 13, {Held(kPadDown), kZ}, D::kEasy, 0, D::kLeaving, {M, M, M, C}},
      {"the area-select path goes on", 0, 21, {kPadDown, kZ}, D::kHard, 0, D::kAreaSelectOpen, {M, C}},
      {"and goes back on back", 0, 21, {kPadUp, kPadUp, kZ}, D::kBack, 0, D::kLeaving, {M, M}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the title and page of the case before. The unlock is then set ahead of Open, so the
    // page finds it from its first frame.
    DestroyAllObjects();
    gSaveHeader.unlock[kUnlockNormalClear] = c.typeUnlocked;
    D* page = Open(c.titleState);
    EXPECT_EQ(Keys(c.keys), c.sounds) << "the sounds";
    // The report comes one frame after the keys are done, so the title's slots are read only after
    // this step.
    Frame();
    EXPECT_EQ(page->State(), c.pageState);
    EXPECT_EQ(title_->workInt[kMenuResult], c.result) << "the difficulty reported (3 back)";
    EXPECT_EQ(title_->workInt[kMenuType], c.type) << "the type reported";
    // On leaving, the page moves the title on by one, 13 to 14 or 21 to 22. While area select
    // opens the title stays at 21.
    EXPECT_EQ(title_->workInt[kMenuState], c.pageState == D::kLeaving ? c.titleState + 1 : c.titleState);
  }
}

TEST_F(DifficultyPage, StartsOnTheLastDifficultyAndShowsItsLinesInTheTitle) {
  // The category is difficulty + 3 x type, so 5 is 2 + 3 x 1.
  gGameState->rankingCategory = 5;  // HARD, APPENDIX
  gGameState->type = 1;
  D* page = Open();
  EXPECT_EQ(page->cursor, D::kHard);
  EXPECT_EQ(page->type, 1);
  // The page drives the title's explanation line by writing a cell into its cursor slot: a fixed
  // base plus the row the page's own cursor is on.
  EXPECT_EQ(title_->workInt[kMenuCursor], D::kExplanationCells + D::kHard);
  Tap(kPadDown);
  EXPECT_EQ(title_->workInt[kMenuCursor], D::kExplanationCells + D::kBack);
  Tap(kZ);
  Frame();
  EXPECT_EQ(title_->workInt[kMenuType], 0) << "back always reports ORIGINAL";
}

TEST_F(DifficultyPage, BackFromAGameOfOneAreaItDecidesAloneAndSilently) {
  gGameState->startArea = 3;
  // Category 2 is HARD with type ORIGINAL, and it is this difficulty that the page must report
  // without a key being pressed.
  gGameState->rankingCategory = 2;
  D* page = Open(21);
  EXPECT_TRUE(All<DG>().empty()) << "nothing to show";
  EXPECT_EQ(Frame(), std::vector<int>{});
  EXPECT_EQ(page->State(), D::kOpenAreaSelect);
  EXPECT_EQ(title_->workInt[kMenuResult], D::kHard);
}

TEST_F(DifficultyPage, RowsSpreadTheCursorsFollowAndAllLeaveAfterTheChoice) {
  // With the type unlocked the page also has its two type options and their cursor, which the
  // checks below count on.
  gSaveHeader.unlock[kUnlockNormalClear] = 1;
  Open();
  Idle(60);
  std::vector<float> rowY;
  for (DG* s : All<DG>()) {
    if (s->kind == DG::kDifficultyRow) rowY.push_back(s->spriteBlock.y);
  }
  ASSERT_EQ(rowY.size(), 4u);
  // The rows settle at 240, 280, 320 and 360. They are compared in the order All returns them,
  // with half a unit allowed for the easing.
  for (size_t row = 0; row < 4; ++row) EXPECT_NEAR(rowY[row], 240.0f + 40.0f * static_cast<float>(row), 0.5f);
  Tap(kPadRight);
  Idle(20);
  for (DG* s : All<DG>()) {
    const zet::SpriteDrawBlock& b = s->spriteBlock;
    switch (s->kind) {
      case DG::kDifficultyRow:
        EXPECT_EQ(b.diffuse, s->workInt[CMenuSprite::kRow] == D::kNormal ? 0xFFFFFFFFu : 0xFF808080u);
        break;
      case DG::kTypeOption:
        EXPECT_NEAR(b.x, s->workInt[CMenuSprite::kRow] == 0 ? 272.0f : 528.0f, 1.0f);
        EXPECT_EQ(b.diffuse, s->workInt[CMenuSprite::kRow] == 1 ? 0xFFFFFFFFu : 0xFF808080u);
        break;
      case DG::kDifficultyCursor:
        // 280 is the second row, 240 + 40 x 1, where NORMAL stands; moving the type must not shift
        // this cursor.
        EXPECT_NEAR(b.y, 280.0f, 0.5f);
        break;
      case DG::kTypeCursor:
        // 400 is the midpoint of the two options, (272 + 528) / 2.
        EXPECT_NEAR(b.x, 400.0f, 0.5f);
        break;
      default:
        break;
    }
  }
  // The count includes both cursors, which is why it drops by two to seven once the choice is
  // made.
  EXPECT_EQ(All<DG>().size(), 9u);
  Tap(kZ);
  // The cursors go one frame after the choice, the rest slide off.
  EXPECT_EQ(All<DG>().size(), 7u);
  // The release frame starts the count, whose first frame reports; the page
  // goes on its 30th.
  EXPECT_EQ(FramesUntilGone<D>(), 30) << "the page goes 30 frames after it reported";
  EXPECT_TRUE(All<DG>().empty());
}

TEST_F(DifficultyPage, GoesWithTheTitle) {
  Open();
  KillObject(title_);
  // The page and its sprites are given two frames to notice that the title has gone.
  Frame();
  Frame();
  EXPECT_TRUE(All<D>().empty());
  EXPECT_TRUE(All<DG>().empty());
}

}  // namespace
}  // namespace core_test::difficulty_page_test
