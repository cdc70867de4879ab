// The ending: what it records in the save data, its timeline of credit lines
// and pictures to the after-game flow, the skip that an earlier clear
// allows, the fast run on ARMER, the playback branch, and how its sprites
// fade.
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "game/frontend/Ending.h"
#include "game/objects/ObjectRef.h"
#include "game/screen/FadeMask.h"
#include "platform/window/Window.h"
#include "tests/game/frontend/FrontEndWorld.h"
#include "tests/game/save/SaveFields.h"

namespace core_test::ending_test {
namespace {

using G = CEnding2DGraphics;
using testing_support::SameSaveFields;

// A track that counts its starts and stops.
class Track : public zet::CzetMusic {
 public:
  void Play() override { ++plays; }
  void Stop() override { ++stops; }
  int plays = 0, stops = 0;
};

// Stands for the ending in front of a sprite: its state is all they read.
class EndingState : public CEnemyRender3D {
 public:
  explicit EndingState(int32_t state) : CEnemyRender3D(0) { workInt[1] = state; }
  void Move() override {}
};

class Ending : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    zet::gMusic[0] = &track_;
    gGameState->rankingCategory = 1;
    gGameState->returnShot = 0;
    gGameState->continued = 0;
    gFastForward = 0;
  }
  void TearDown() override {
    gFastForward = 0;
    FrontEndWorld::TearDown();
  }

  // Runs the ending frame by frame until it asks for a scene (or the limit);
  // notes each sprite when it appears, by frame (1 first); the pad word is
  // held on one of the frames.
  struct Appearance {
    int frame;
    int32_t kind, argument;
    bool operator==(const Appearance&) const = default;
  };
  std::vector<Appearance> RunToTheEnd(int limit, int* endFrame, int32_t pad = 0, int padFrame = -1) {
    std::vector<Appearance> seen;
    std::vector<ObjectRef<G>> known;
    for (G* sprite : All<G>()) known.emplace_back(sprite);
    for (int frame = 1; frame <= limit; ++frame) {
      Frame(frame == padFrame ? pad : 0);
      if (gSceneRequest != -1) {
        *endFrame = frame;
        return seen;
      }
      for (G* sprite : All<G>()) {
        bool old = false;
        for (const ObjectRef<G>& k : known) old = old || k.Live() == sprite;
        if (old) continue;
        known.emplace_back(sprite);
        seen.push_back({frame, sprite->kind, sprite->workInt[G::kArgument]});
      }
    }
    *endFrame = -1;
    return seen;
  }

  Track track_;
};

TEST_F(Ending, RecordsTheClearInTheSaveData) {
  struct Case {
    const char* what;
    int32_t category;
    uint8_t returnShot, continued;
    // Expected:
    int slot;
    uint8_t oneCredit, typeUnlock, returnShotUnlock;
  };
  const Case cases[] = {
      {"EASY ORIGINAL on one credit", 0, 0, 0, 0, 1, 0, 0},
      {"NORMAL ORIGINAL after a continue", 1, 0, 1, 1, 0, 1, 0},
      {"HARD ORIGINAL on one credit", 2, 0, 0, 2, 1, 1, 1},
      {"EASY APPENDIX with return shot", 3, 1, 0, 9, 1, 0, 0},
      {"NORMAL APPENDIX on one credit", 4, 0, 0, 4, 1, 1, 0},
      {"HARD APPENDIX with return shot after a continue", 5, 1, 1, 11, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(&gSaveHeader, 0, sizeof gSaveHeader);
    gSaveHeader.clearCount[c.slot] = 4;
    gGameState->rankingCategory = c.category;
    gGameState->returnShot = c.returnShot;
    gGameState->continued = c.continued;
    SaveHeader expected = gSaveHeader;
    expected.gameCleared = 1;
    expected.clearCount[c.slot] = 5;
    expected.oneCreditClear[c.slot] = c.oneCredit;
    expected.unlock[kUnlockNormalClear] = c.typeUnlock;
    expected.unlock[kUnlockHardClear] = c.returnShotUnlock;

    auto* ending = new CEndingCtrl;
    Frame();
    EXPECT_PRED_FORMAT2(SameSaveFields, gSaveHeader, expected);
    EXPECT_EQ(ending->State(), CEndingCtrl::kCreditRoll);
    DestroyAllObjects();
  }
}

TEST_F(Ending, RollsCreditsAndPicturesThenHandsOverToTheAfterGameFlow) {
  new CEndingCtrl;
  int end = 0;
  const std::vector<Appearance> seen = RunToTheEnd(5000, &end);
  // 1 set-up frame, 3328 of the roll, 320 of the closing lines, 1 for the
  // closing image, 556 with it, 1 to start the fade and 30 of the fade.
  EXPECT_EQ(end, 4237);
  EXPECT_EQ(gSceneRequest, kSceneAfterGame);
  EXPECT_TRUE(gObjectListA.empty()) << "everything is cleared for the after-game flow";
  EXPECT_EQ(track_.plays, 1);
  EXPECT_EQ(track_.stops, 1);

  // Roll frame f is the ending's frame f + 2.
  std::map<int32_t, int> lineAt, pictureAt;
  std::vector<Appearance> others;
  for (const Appearance& a : seen) {
    if (a.kind == G::kCreditLine) {
      lineAt[a.argument] = a.frame - 2;
    } else if (a.kind == G::kPicture) {
      pictureAt[a.argument] = a.frame - 2;
    } else {
      others.push_back(a);
    }
  }
  const std::map<int32_t, int> lines = {
      {1, 64},    {2, 128},   {3, 256},   {4, 448},   {5, 576},   {6, 640},   {7, 768},   {8, 832},
      {9, 1024},  {10, 1088}, {11, 1280}, {12, 1408}, {13, 1472}, {14, 1536}, {15, 1600}, {16, 1728},
      {17, 1792}, {18, 2048}, {19, 2176}, {20, 2368}, {21, 2560}, {22, 2624},
  };
  EXPECT_EQ(lineAt, lines);
  const std::map<int32_t, int> pictures = {{0, 240},  {1, 640},  {2, 760},  {3, 1600},
                                           {4, 1664}, {5, 1728}, {6, 2112}, {7, 3327}};
  EXPECT_EQ(pictureAt, pictures) << "picture 7 with the closing lines, on the roll's last frame";
  const std::vector<Appearance> rest = {
      {1, G::kBackdrop, 0}, {3329, G::kClosingLine, 0}, {3329, G::kClosingLine, 1}, {3650, G::kClosingImage, 0}};
  EXPECT_EQ(others, rest);
}

TEST_F(Ending, OnlyAnEarlierOriginalClearLetsPauseSkipAfterSixtyFrames) {
  struct Case {
    const char* what;
    int earlierClearSlot;  // -1: none
    int32_t pad;
    int rollFrame;  // frames of the roll run when the button is pressed
    bool skips;
  };
  // A clear counted in one slot (difficulty + 3 x type + 6 x return shot):
  // only ORIGINAL without the return shot, of any difficulty, counts.
  const Case cases[] = {
      {"the first clear ever", -1, kW, 100, false},
      {"after an ORIGINAL EASY clear (slot 0)", 0, kW, 100, true},
      {"after an ORIGINAL NORMAL clear (slot 1)", 1, kW, 100, true},
      {"after an ORIGINAL HARD clear (slot 2)", 2, kW, 100, true},
      {"after an APPENDIX EASY clear only (slot 3)", 3, kW, 100, false},
      {"after an APPENDIX NORMAL clear only (slot 4)", 4, kW, 100, false},
      {"after an APPENDIX HARD clear only (slot 5)", 5, kW, 100, false},
      {"after a return-shot ORIGINAL EASY clear only (slot 6)", 6, kW, 100, false},
      {"after a return-shot ORIGINAL NORMAL clear only (slot 7)", 7, kW, 100, false},
      {"after a return-shot ORIGINAL HARD clear only (slot 8)", 8, kW, 100, false},
      {"after a return-shot APPENDIX EASY clear only (slot 9)", 9, kW, 100, false},
      {"after a return-shot APPENDIX NORMAL clear only (slot 10)", 10, kW, 100, false},
      {"after a return-shot APPENDIX HARD clear only (slot 11)", 11, kW, 100, false},
      {"after an EASY clear, on the 62nd frame", 0, kW, 61, true},
      {"not in the first 61 frames", 0, kW, 60, false},
      {"with FIGHTER after an ORIGINAL HARD clear", 2, kZ, 100, false},
      {"with ARMER after an ORIGINAL NORMAL clear", 1, kX, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(&gSaveHeader, 0, sizeof gSaveHeader);
    if (c.earlierClearSlot >= 0) gSaveHeader.clearCount[c.earlierClearSlot] = 1;
    auto* ending = new CEndingCtrl;
    Frame();
    while (ending->Frame() < c.rollFrame) Frame();
    Frame(c.pad);
    const int32_t expected = c.skips ? CEndingCtrl::kClosingHold : CEndingCtrl::kCreditRoll;
    if (ending->State() != expected) {
      ADD_FAILURE() << "the ending " << (c.skips ? "rolled on " : "was skipped ") << c.what << " (state "
                    << ending->State() << ", not " << expected << ")";
    }
    DestroyAllObjects();
  }
}

TEST_F(Ending, ASkipBringsTheClosingImageAndEndsAfterIt) {
  gSaveHeader.clearCount[0] = 1;
  auto* ending = new CEndingCtrl;
  Frame();
  while (ending->Frame() < 700) Frame();
  // Credit lines and a picture are on the screen.
  ASSERT_FALSE(All<G>().empty());
  int end = 0;
  const std::vector<Appearance> seen = RunToTheEnd(1000, &end, kW, 1);
  EXPECT_EQ(seen, (std::vector<Appearance>{{1, G::kClosingImage, 0}}));
  EXPECT_EQ(end, 1 + 556 + 1 + 30);
  EXPECT_EQ(gSceneRequest, kSceneAfterGame);
}

TEST_F(Ending, SpritesStartToFadeWhenTheEndingIsSkipped) {
  gSaveHeader.clearCount[0] = 1;
  auto* ending = new CEndingCtrl;
  Frame();
  while (ending->Frame() < 300) Frame();
  // Line 3 (roll frame 256) is fading in, picture 0 (roll frame 240) is held.
  std::vector<ObjectRef<G>> line, picture;
  for (G* g : All<G>()) {
    if (g->kind == G::kCreditLine && g->workInt[G::kArgument] == 3) line.emplace_back(g);
    if (g->kind == G::kPicture) picture.emplace_back(g);
  }
  ASSERT_EQ(line.size(), 1u);
  ASSERT_EQ(picture.size(), 1u);
  EXPECT_EQ(line[0]->workInt[G::kAlpha], 44);
  EXPECT_EQ(picture[0]->workInt[G::kAlpha], 255);
  Frame(kW);
  EXPECT_EQ(line[0]->workInt[G::kAlpha], 40) << "down by 4 at once";
  EXPECT_EQ(picture[0]->workInt[G::kAlpha], 247);
  for (int frame = 0; frame < 10; ++frame) Frame();
  EXPECT_FALSE(line[0].Live());
  EXPECT_EQ(picture[0]->workInt[G::kAlpha], 167);
}

TEST_F(Ending, AReplayThatReachesItRecordsTheClearAndGoesBackToTheTitle) {
  gGameMode = 1;
  gGameState->rankingCategory = 2;
  new CEndingCtrl;
  int end = 0;
  RunToTheEnd(5000, &end);
  EXPECT_EQ(end, 4237);
  EXPECT_EQ(gSceneRequest, kSceneTitle);
  EXPECT_EQ(gSaveHeader.clearCount[2], 1);
  EXPECT_EQ(gSaveHeader.unlock[kUnlockHardClear], 1);
}

TEST_F(Ending, ArmerHeldRunsItAtTheFastRate) {
  new CEndingCtrl;
  Idle(3);
  EXPECT_EQ(gFastForward, 0);
  Frame(kX);
  EXPECT_EQ(gFastForward, 1);
  Frame(kX);
  EXPECT_EQ(gFastForward, 1);
  Frame();
  EXPECT_EQ(gFastForward, 0);
  // Held to the end, the hand-over still leaves the normal rate.
  int frame = 4;
  while (gSceneRequest == -1 && frame++ < 5000) Frame(kX);
  EXPECT_EQ(gSceneRequest, kSceneAfterGame);
  EXPECT_EQ(gFastForward, 0);
}

// Ctrl held is the window's own fast run: while it is down the ending
// leaves the rate to it, ARMER or not.
TEST_F(Ending, WhileCtrlIsHeldArmerLeavesTheRateAlone) {
  struct CtrlKey {
    explicit CtrlKey(bool down) { plat::SetKeyStateForTest(static_cast<int>(plat::VK_CONTROL), down); }
    ~CtrlKey() { plat::SetKeyStateForTest(static_cast<int>(plat::VK_CONTROL), false); }
  };
  struct Case {
    const char* what;
    bool ctrl;
    int32_t pad;
    uint8_t rateBefore, rateAfter;
  };
  const Case cases[] = {
      {"Ctrl held, ARMER up, the window's fast run on", true, 0, 1, 1},
      {"Ctrl held, ARMER held, the window's fast run off", true, kX, 0, 0},
      {"Ctrl up, ARMER up", false, 0, 1, 0},
      {"Ctrl up, ARMER held", false, kX, 0, 1},
  };
  for (const Case& c : cases) {
    DestroyAllObjects();
    new CEndingCtrl;
    Idle(3);
    const CtrlKey ctrl(c.ctrl);
    gFastForward = c.rateBefore;
    Frame(c.pad);
    EXPECT_EQ(gFastForward, c.rateAfter) << c.what << ": the fast-run flag";
  }
  gFastForward = 0;
}

TEST_F(Ending, EachSpriteFadesInHoldsAndGoes) {
  struct Case {
    const char* what;
    int32_t kind, argument;
    float x, y;
    int32_t cell;
    int lifetime;  // frames until it has gone; 0 when it stays
  };
  const Case cases[] = {
      // Up 1 a frame from 632; fading from y 223 (its 410th frame), by 1.
      {"credit line", G::kCreditLine, 5, 400.0f, 632.0f, 5, 664},
      // In by 2 in 128 frames, 120 held, out by 2 in 128.
      {"first closing line", G::kClosingLine, 0, 400.0f, 448.0f, 23, 376},
      {"second closing line", G::kClosingLine, 1, 400.0f, 480.0f, 24, 376},
      // In by 8 in 32 frames, its hold, out by 8 in 32.
      {"first picture", G::kPicture, 0, 400.0f, 300.0f, 0, 304},
      {"second picture", G::kPicture, 1, 400.0f, 300.0f, 0, 184},
      {"last picture", G::kPicture, 7, 400.0f, 300.0f, 0, 364},
      {"closing image", G::kClosingImage, 0, 400.0f, 300.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* ending = new EndingState(CEndingCtrl::kCreditRoll);
    const ObjectRef<G> sprite(new G(ending, c.kind, c.argument));
    EXPECT_EQ(sprite->spriteBlock.x, c.x);
    EXPECT_EQ(sprite->spriteBlock.y, c.y);
    EXPECT_EQ(sprite->spriteBlock.patternCell, c.cell);
    int frames = 0;
    while (sprite.Live() && frames < 1000) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(sprite.Live() ? 0 : frames, c.lifetime);
    // Without the ending, a sprite goes at once.
    if (sprite.Live()) {
      EXPECT_EQ(sprite->spriteBlock.diffuse, 0xFFFFFFFFu);
      KillObject(ending);
      Frame();
      EXPECT_FALSE(sprite.Live());
    }
    DestroyAllObjects();
  }
}

}  // namespace
}  // namespace core_test::ending_test
