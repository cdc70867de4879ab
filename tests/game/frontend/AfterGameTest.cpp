// Scene 31 after a game: the credit a full game earns, the name entry, the
// replay offer of a ranked full game, the ranking view of the game's table,
// and the hand-over to the opening or the title.
#include <gtest/gtest.h>

#include <functional>

#include "game/frontend/AfterGame.h"
#include "game/frontend/NameEntry.h"
#include "game/frontend/RankingView.h"
#include "game/frontend/ReplayMenu.h"
#include "game/frontend/TitleGraphics.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectPass.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/system/EnemySystem.h"
#include "tests/game/frontend/RankingWorld.h"
#include "tests/game/save/ReplayFolder.h"
#include "tests/game/save/ReplayReadPrinter.h"

namespace core_test::after_game_test {
namespace {

using A = CAfterGameOverCtrl;

class AfterGameFlow : public RankingWorld {
 protected:
  testing_support::ScopedReplayFolder replays_;
  void SetUp() override {
    RankingWorld::SetUp();
    GameState& game = *gGameState;
    game.score = 950;  // second place of 1000, 900, ... 100
    game.rankingCategory = 2;
    game.startArea = 0;
    game.currentArea = 6;  // after the ending
    game.continued = 0;
  }
};

TEST_F(AfterGameFlow, OnlyAFullGameEarnsOneSavedCreditAndTheSaveIsWrittenAtOnce) {
  struct Case {
    int32_t startArea, stored, after, writes;
  };
  const Case cases[] = {
      {0, 0, 1, 1}, {0, 572, 573, 1}, {0, 573, 573, 1}, {0, 574, 0, 1}, {0, 600, 0, 1}, {2, 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start area " << c.startArea << ", stored credits " << c.stored);
    DestroyAllObjects();
    Writes() = 0;
    gGameState->startArea = c.startArea;
    gSaveHeader.credits = c.stored;
    auto* flow = new A;
    Frame();
    EXPECT_EQ(gSaveHeader.credits, c.after);
    EXPECT_EQ(Writes(), c.writes);
    EXPECT_EQ(flow->State(), A::kOpenNameEntry);
  }
}

TEST_F(AfterGameFlow, ARankedFullGameNamesItsEntrySeesItsRankingAndGoesToTheOpening) {
  auto* flow = new A;
  Idle(2);
  ASSERT_EQ(flow->State(), A::kNameEntryOpen);
  const auto backdrop = All<CEnemyTitle3DGraphics>();
  ASSERT_FALSE(backdrop.empty()) << "the title's turning backdrop";
  EXPECT_EQ(backdrop.front()->kind, CEnemyTitle3DGraphics::kPivot);
  EXPECT_EQ(GetParent(backdrop.front()), flow);
  Idle(4);
  ASSERT_NE(One<CNameEntryCtrl>(), nullptr);
  EXPECT_EQ(flow->workInt[A::kPlace], 1);
  // The cursor starts on the space: the end cell is up and left of it.
  Keys({kPadUp, kPadLeft, kZ});
  EXPECT_STREQ(Entry(1, 2, 0).name, "                ");
  ASSERT_GT(FramesUntil([&] { return flow->State() == A::kAfterNameEntry; }), 0);
  // 31 frames on, the replay menu offers to save the game: into the first
  // slot, under the name and date of the ranking.
  EXPECT_EQ(FramesUntil([&] { return One<CReplayCtrl>() != nullptr; }), 31 + 1);
  CReplayCtrl* menu = One<CReplayCtrl>();
  EXPECT_EQ(menu->mode, CReplayCtrl::kSaveMode);
  ASSERT_GT(FramesUntil([&] { return menu->State() == CReplayCtrl::kChoosing; }), 0);
  Tap(kZ);
  CReplayInputLog saved;
  ASSERT_EQ(ReadReplayFile("\\replay00.dat", saved, true, false), ReplayRead::kRead);
  EXPECT_EQ(saved.score, 950);
  EXPECT_EQ(saved.areaReached, 6);
  EXPECT_EQ(saved.difficulty, 2);
  EXPECT_STREQ(saved.name, "                ");
  EXPECT_STREQ(saved.date, Entry(1, 2, 0).date);
  // The page again, shown for 180 frames, the close and 30 frames leaving;
  // the flow's step on and its 31 frames; the ranking.
  EXPECT_EQ(FramesUntil([&] { return One<CRankingCtrl>() != nullptr; }), 1 + 180 + 1 + 30 + 1 + 31 + 1);
  const CRankingCtrl* view = One<CRankingCtrl>();
  EXPECT_EQ(view->category, 2);
  EXPECT_EQ(view->startArea, 0);
  EXPECT_EQ(view->afterGame, 1);
  EXPECT_EQ(view->showLastViewed, 0);
  // It closes by itself; the flow fades to black and hands over.
  ASSERT_GT(FramesUntil([&] { return flow->State() == A::kFading; }), 600);
  EXPECT_EQ(All<CFadeMask>().size(), 1u);
  EXPECT_EQ(FramesUntil([&] { return gClearAllObjects != 0 || All<A>().empty(); }), 30);
  EXPECT_EQ(gSceneRequest, kSceneOpening);
}

TEST_F(AfterGameFlow, AGameOfOneAreaKeepsTheCreditsIsRankedForItsAreaAndEndsOnTheTitle) {
  gGameState->startArea = 3;
  gSaveHeader.credits = 7;
  auto* flow = new A;
  Idle(6);
  EXPECT_EQ(gSaveHeader.credits, 7);
  EXPECT_EQ(flow->workInt[A::kPlace], 1);
  EXPECT_EQ(Entry(1, 2, 3).score, 950u);
  EXPECT_EQ(Entry(1, 2, 0).score, 900u);
  Keys({kPadUp, kPadLeft, kZ});
  ASSERT_GT(FramesUntil([&] { return One<CRankingCtrl>() != nullptr; }), 0);
  EXPECT_EQ(One<CRankingCtrl>()->startArea, 3);
  Idle(3);
  Tap(kZ);  // closes the view early
  ASSERT_GT(FramesUntil([&] { return All<A>().empty(); }, 100), 0);
  EXPECT_EQ(gSceneRequest, kSceneTitle);
}

TEST_F(AfterGameFlow, AnUnrankedScoreShowsTheRankingAfter31And31Frames) {
  gGameState->score = 10;
  auto* flow = new A;
  // The reward; the name entry made, starting and inserting in that frame
  // and the next; it hands back in the one after.
  EXPECT_EQ(FramesUntil([&] { return flow->State() == A::kAfterNameEntry; }), 4);
  EXPECT_EQ(flow->workInt[A::kPlace], A::kUnranked);
  EXPECT_EQ(FramesUntil([&] { return One<CRankingCtrl>() != nullptr; }), 31 + 31 + 1);
  EXPECT_EQ(Writes(), 1) << "only the credit reward's";
}

}  // namespace
}  // namespace core_test::after_game_test
