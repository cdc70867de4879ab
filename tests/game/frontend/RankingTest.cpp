// The ranking: where a new score goes into its top ten, and the ranking view
// that shows a table, from the title and after a game.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "game/frontend/RankingTable.h"
#include "game/frontend/RankingView.h"
#include "game/save/ReplayInputLog.h"
#include "tests/game/frontend/RankingWorld.h"

namespace core_test::ranking_test {
namespace {

using R = CRankingCtrl;
using RG = CRanking2DGraphics;

constexpr int kSlot = 1;  // ORIGINAL / NORMAL without the return shot
constexpr char kBlankName[] = "                ";

class Ranking : public RankingWorld {
 protected:
  static std::vector<uint32_t> Scores(int slot, int area) {
    std::vector<uint32_t> scores;
    for (int place = 0; place < 10; ++place) scores.push_back(Entry(place, slot, area).score);
    return scores;
  }
  static std::vector<std::string> Names(int slot, int area) {
    std::vector<std::string> names;
    for (int place = 0; place < 10; ++place) names.push_back(Entry(place, slot, area).name);
    return names;
  }
};

TEST_F(Ranking, ANewScoreGoesBelowEqualOnesAndPushesTheRestDown) {
  struct Case {
    uint32_t score;
    int32_t place;
    std::vector<uint32_t> after;
  };
  const Case cases[] = {
      {1001, 0, {1001, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
      {1000, 1, {1000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
      {550, 5, {1000, 900, 800, 700, 600, 550, 500, 400, 300, 200}},
      {101, 9, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 101}},
      {100, kNotRanked, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
      {0, kNotRanked, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score));
    for (int place = 0; place < 10; ++place) Put(place, kSlot, 0, static_cast<uint32_t>(1000 - 100 * place));
    std::snprintf(gReplayLog.date, sizeof gReplayLog.date, "old");
    std::snprintf(gReplayLog.name, sizeof gReplayLog.name, "OLD NAME");
    EXPECT_EQ(InsertRankingEntry(c.score, kSlot, 0, 4), c.place);
    EXPECT_EQ(Scores(kSlot, 0), c.after);
    // Whether it ranked or not, a replay saved now carries today and no name.
    EXPECT_STREQ(gReplayLog.date, RankingDateToday().c_str());
    EXPECT_STREQ(gReplayLog.name, kBlankName);
    if (c.place == kNotRanked) {
      EXPECT_EQ(Names(kSlot, 0),
                (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}));
      continue;
    }
    const RankingEntry& e = Entry(c.place, kSlot, 0);
    EXPECT_STREQ(e.name, kBlankName);
    EXPECT_STREQ(e.date, RankingDateToday().c_str());
    EXPECT_EQ(e.area, 4);
    // The places below moved down whole; the last one dropped out.
    for (int place = c.place + 1; place < 10; ++place) {
      EXPECT_EQ(std::string(Entry(place, kSlot, 0).name), "P" + std::to_string(place - 1)) << place;
      EXPECT_EQ(Entry(place, kSlot, 0).area, (place - 1) % 6) << place;
    }
  }
}

TEST_F(Ranking, ScoresAreComparedUnsigned) {
  struct Case {
    uint32_t stored, score;
    int32_t place;
  };
  const Case cases[] = {
      {0x7FFFFFFFu, 0x80000000u, 0},  // 2^31 beats the largest signed score
      {0x80000000u, 0x80000000u, kNotRanked},
      {0x90000000u, 1000u, kNotRanked},  // a stored score at and above 2^31 is not below 1000
      {0xFFFFFFFEu, 0xFFFFFFFFu, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score));
    for (int place = 0; place < 10; ++place) Put(place, kSlot, 0, c.stored);
    EXPECT_EQ(InsertRankingEntry(c.score, kSlot, 0, 1), c.place);
    if (c.place != kNotRanked) {
      EXPECT_EQ(Entry(c.place, kSlot, 0).score, c.score);
    }
  }
}

TEST_F(Ranking, EachSlotAndStartAreaHasItsOwnTableInTheSaveFileOrder) {
  // Place 2 of slot 7 (NORMAL with the return shot), start area 3.
  for (int place = 0; place < 10; ++place) Put(place, 7, 3, static_cast<uint32_t>(1000 - 100 * place));
  const std::vector<RankingEntry> before(std::begin(gRankingTable), std::end(gRankingTable));
  EXPECT_EQ(InsertRankingEntry(850, 7, 3, 3), 2);
  std::vector<int> changed;
  for (int i = 0; i < kRankingEntryCount; ++i)
    if (!(gRankingTable[i] == before[static_cast<size_t>(i)])) changed.push_back(i);
  // (place x 32 + slot) x 10 + start area, for places 2 to 9.
  std::vector<int> expected;
  for (int place = 2; place < 10; ++place) expected.push_back((place * 32 + 7) * 10 + 3);
  EXPECT_EQ(changed, expected);
  // A table that does not exist takes nothing.
  EXPECT_EQ(InsertRankingEntry(5000, 32, 0, 1), kNotRanked);
  EXPECT_EQ(InsertRankingEntry(5000, 1, 10, 1), kNotRanked);
  EXPECT_EQ(InsertRankingEntry(5000, -1, 0, 1), kNotRanked);
}

// The area column of the ranking view and of the name entry: ALL for a game
// that reached the ending (6) or holds no area (0), else the area's number.
TEST(RankingAreaColumn, AllForTheEndingOrNoAreaElseTheNumber) {
  struct Case {
    int32_t area;
    const char *view, *nameEntry;
  };
  const Case cases[] = {{0, " ALL", "ALL "}, {1, "  1 ", "  1 "}, {2, "  2 ", "  2 "}, {3, "  3 ", "  3 "},
                        {4, "  4 ", "  4 "}, {5, "  5 ", "  5 "}, {6, " ALL", "ALL "}};
  for (const Case& c : cases) {
    EXPECT_STREQ(RankingAreaText(c.area), c.view) << "the ranking view's column for area " << c.area;
    EXPECT_STREQ(NameEntryAreaText(c.area), c.nameEntry) << "the name entry's column for area " << c.area;
  }
}

TEST_F(Ranking, TheDateIsTodaysAsYearMonthDay) {
  EXPECT_TRUE(std::regex_match(RankingDateToday(), std::regex(R"(\d{4}/\d{2}/\d{2})"))) << RankingDateToday();
}

// ---- the view ----

class View : public Ranking {
 protected:
  // An opener waiting for the view.
  Probe* Opener(int32_t waitingState) {
    auto* opener = new Probe("opener");
    opener->workInt[kMenuState] = waitingState;
    return opener;
  }
  static std::string Row(int row) { return TextAt<RG>(64.0f + 18.0f * static_cast<float>(row)); }
  // The heading of the page: category and area, blanks left out.
  static std::string Heading() { return Row(2); }
  static R* TheView() { return One<R>(); }
  // Frames until the whole page has typed itself out (rows 10 steps apart,
  // 4 characters a frame).
  void TypeOut() { Idle(90); }
};

TEST_F(View, TypesThePageOutInASweepWithAFlashForEachCharacter) {
  Put(0, kSlot, 0, 123456789u);
  std::snprintf(Entry(0, kSlot, 0).name, 20, "%s", "ABCDEFGHIJKLMNOP");
  Entry(0, kSlot, 0).area = 6;
  new R(Opener(21), 1, 0, false, true);
  Idle(2);  // the page is built
  // Characters 10 r + c: the first that is not a blank is row 0's "R" (19),
  // typed in the fifth frame (16 to 19), with its flash.
  Idle(4);
  EXPECT_TRUE(All<RG>().empty());
  Frame();
  ASSERT_EQ(All<RG>().size(), 2u);
  EXPECT_EQ(Row(0), "R");
  TypeOut();
  EXPECT_EQ(Row(0), "RANKING");
  EXPECT_EQ(Heading(), "ORIGINAL/NORMALAreaALL");
  EXPECT_EQ(Row(4), "RANKPLAYERSCOREAREADATE");
  EXPECT_EQ(Row(5), "_");
  EXPECT_EQ(Row(6), "TopABCDEFGHIJKLMNOP123,456,789ALL2001/01/01");
  EXPECT_EQ(Row(8), "2ndP190012001/01/02");
  EXPECT_EQ(Row(24), "10thP910032001/01/10");
  // The flashes have faded; the letters stay, white.
  for (RG* g : All<RG>()) {
    EXPECT_EQ(g->workInt[RG::kMode], RG::kLetter);
    EXPECT_EQ(g->spriteBlock.diffuse, 0xFFFFFFFFu);
  }
}

TEST_F(View, RowsAreBoundedWhateverTheFileHeld) {
  // A name of 19 letters and a full date field, a score too wide for its
  // column, an area no game reaches: the row keeps its width.
  RankingEntry& e = Entry(0, kSlot, 0);
  e.score = 0xFFFFFFFFu;
  std::memset(e.name, 'N', 19);
  std::memset(e.date, '9', 15);
  e.area = 7;
  Entry(1, kSlot, 0).area = -1;
  new R(Opener(21), 1, 0, false, true);
  Idle(2);
  const R* view = TheView();
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(view->page[6], " Top  NNNNNNNNNNNNNNNN 999,999,999       9999999999");
  EXPECT_STREQ(view->page[8], " 2nd                P1         900       2001/01/02");
}

TEST_F(View, AfterAGameItShowsTheGamesTableAndClosesByItselfAtFrame601) {
  Probe* flow = Opener(21);
  new R(flow, 4, 3, false, true);
  Idle(2);
  ASSERT_EQ(TheView()->State(), R::kBrowse);
  // Directions page nowhere after a game.
  Tap(kPadRight);
  Tap(kPadDown);
  for (int frame = 5; frame <= 600; ++frame) Frame();
  EXPECT_EQ(TheView()->State(), R::kBrowse);
  EXPECT_EQ(Heading(), "APPENDIX/NORMALArea3");
  Frame();
  EXPECT_EQ(TheView()->State(), R::kClose);
  Frame();
  // It is remembered, and the page fades out before the flow goes on.
  EXPECT_EQ(gRankingViewCategory, 4);
  EXPECT_EQ(gRankingViewArea, 3);
  Idle(8);
  EXPECT_TRUE(All<RG>().empty());
  Idle(21);
  EXPECT_EQ(flow->workInt[kMenuState], 21);
  Frame();
  EXPECT_EQ(flow->workInt[kMenuState], 22);
  EXPECT_EQ(TheView(), nullptr);
}

TEST_F(View, ButtonsZeroAndEightCloseItWhateverTheKeyMapping) {
  // FIGHTER on button 3 and PAUSE on button 2: neither closes the view.
  SetSetting(3, "KEY_MAPPING", 0);
  SetSetting(2, "KEY_MAPPING", 4);
  struct Case {
    const char* what;
    int32_t pad;
    bool closes;
  };
  const Case cases[] = {
      {"button 0 (Z)", PadButton(0), true},
      {"button 8 (Space)", PadButton(8), true},
      {"with a direction", PadButton(0) | kPadLeft, true},
      {"the mapped FIGHTER", PadButton(3), false},
      {"the mapped PAUSE", PadButton(2), false},
      {"button 1", PadButton(1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyAllObjects();
    // Held while the view opens, it counts only once let go.
    new R(Opener(41), 1, 0, true, false);
    for (int frame = 0; frame < 4; ++frame) Frame(c.pad);
    EXPECT_EQ(TheView()->State(), R::kBrowse);
    Frame();
    Frame(c.pad);
    EXPECT_EQ(TheView()->State() == R::kClose, c.closes);
  }
}

TEST_F(View, FromTheTitleThePlayerPagesThroughCategoriesAndAreas) {
  Probe* title = Opener(41);
  new R(title, 0, 0, true, false);
  Idle(3);
  // The first view of a run: ORIGINAL / NORMAL, the whole game.
  EXPECT_EQ(TheView()->category, 1);
  EXPECT_EQ(TheView()->startArea, 0);
  struct Step {
    const char* what;
    std::vector<int32_t> pads;  // one frame each
    int32_t category, area;
  };
  const Step steps[] = {
      {"right: the next category", {kPadRight}, 2, 0},
      {"right held three frames acts once (further on, the held direction acted again)",
       {kPadRight, kPadRight, kPadRight},
       3,
       0},
      {"ORIGINAL / EASY wraps left to APPENDIX / HARD", {kPadLeft, 0, kPadLeft, 0, kPadLeft, 0, kPadLeft}, 5, 0},
      {"up from Area ALL wraps to Area 5", {kPadUp}, 5, 5},
      {"two directions at once do nothing", {kPadDown | kPadRight}, 5, 5},
      {"down from Area 5 wraps to Area ALL", {kPadDown}, 5, 0},
      {"left held into up without a release: both act", {kPadLeft, kPadLeft, kPadUp}, 4, 5},
      {"right held into down without a release: both act", {kPadRight, kPadRight, kPadDown}, 5, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    for (int32_t pad : step.pads) Frame(pad);
    Frame();
    EXPECT_EQ(TheView()->category, step.category) << "the category the view landed on";
    EXPECT_EQ(TheView()->startArea, step.area) << "the area the view landed on";
  }
  // A page turned is typed out again; the view never closes by itself.
  Idle(700);
  EXPECT_EQ(Heading(), "APPENDIX/HARDAreaALL");
  Tap(kZ);
  Idle(31);
  EXPECT_EQ(title->workInt[kMenuState], 42);
  EXPECT_EQ(gRankingViewCategory, 5);
  EXPECT_EQ(gRankingViewArea, 0);
  // The next view, also one opened after a game, starts from the last one.
  new R(title, 0, 0, true, false);
  Idle(2);
  EXPECT_EQ(TheView()->category, 5);
}

TEST_F(View, TheReturnShotTablesShowWhileTheOptionIsOn) {
  Put(0, 1 + 6, 0, 777u);
  gGameState->returnShot = 1;
  new R(Opener(41), 0, 0, true, false);
  Idle(2);
  EXPECT_NE(std::string(TheView()->page[6]).find(" 777 "), std::string::npos) << TheView()->page[6];
  EXPECT_NE(std::string(TheView()->page[8]).find(" 900 "), std::string::npos) << TheView()->page[8];
}

}  // namespace
}  // namespace core_test::ranking_test
