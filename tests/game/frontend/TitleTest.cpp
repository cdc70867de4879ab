// The title controller without a window: the logo zoom, the press-start
// screen, the attract sequence, the main menu, the start of a game and Exit.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "game/camera/ScreenEffects.h"
#include "game/frontend/AreaSelectPage.h"
#include "game/frontend/DifficultyPage.h"
#include "game/frontend/ReplayMenu.h"
#include "game/frontend/TitleCtrl.h"
#include "game/frontend/TitleGraphics.h"
#include "game/frontend/TutorialPage.h"
#include "game/player/Player.h"
#include "game/save/ReplayFile.h"
#include "game/screen/FadeMask.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace core_test::title_test {
namespace {

using T = CEnemyTitleCtrl;
using G = CEnemyTitle2DGraphics;

// Drives a real title object frame by frame and checks its states, the sounds, fades and sprites
// it makes, and the globals it hands to the next scene. The helpers build on each other:
// ToPressStart creates the title and runs it to that screen, IdleUntil brings its frame counter to
// a chosen value, and ToMenu adds one decide press. From there the tests feed keys and count exact
// frames. Game mode, start area and save header are shared globals, so a test sets the ones it
// depends on before the step that uses them.
class Title : public FrontEndWorld {
 protected:
  // A new title, run until its press-start screen has begun (frame 0).
  T* ToPressStart() {
    auto* title = new T;
    // The limit of 100 frames turns a title that never arrives into a failed expectation instead
    // of an endless loop. The title is returned even then, because EXPECT does not stop a test.
    for (int frame = 0; frame < 100 && title->State() != T::kPressStart; ++frame) Frame();
    EXPECT_EQ(title->State(), T::kPressStart);
    return title;
  }
  // Idle until the press-start frame counter shows this value; after a few
  // seconds, a failure that says where the title stood.
  testing::AssertionResult IdleUntil(T* title, int32_t frame) {
    // The counter belongs to the title and can start again, as it does after the return-shot
    // switch, so this waits for a value and not for a number of frames. If the value is already
    // reached, no frame is run.
    for (int n = 0; n < kIdleLimit && title->Frame() < frame; ++n) Frame();
    if (title->Frame() >= frame) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waited " << kIdleLimit << " frames for the title's frame " << frame << "; "
                                       << Where(title);
  }
  T* ToMenu() {
    T* title = ToPressStart();
    // Decide first counts on frame 31; idling to 31 puts the press on 32. Tap also runs the
    // release frame, which carries the title from kBuildMenu on to kMainMenu.
    EXPECT_TRUE(IdleUntil(title, 31));
    Tap(kZ);
    EXPECT_EQ(title->State(), T::kMainMenu);
    return title;
  }
  // Frames until the title is in the state; after a few seconds, a failure
  // that says where it stood.
  testing::AssertionResult IdleUntilState(T* title, int32_t state) {
    for (int frame = 0; frame < kIdleLimit && title->State() != state; ++frame) Frame();
    if (title->State() == state) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waited " << kIdleLimit << " frames for the title's state " << state << "; "
                                       << Where(title);
  }
  static std::string Where(T* title) {
    return "it stood in state " + std::to_string(title->State()) + " on its frame " + std::to_string(title->Frame()) +
           ", cursor " + std::to_string(title->cursor) + ", scene request " + std::to_string(gSceneRequest);
  }
  static constexpr int kIdleLimit = 200;
  static int32_t LastFadeFrames(int32_t kind) {
    // Stays -1 when there is no fade of this kind, which no expected length can match. If there
    // are several, the last one in the list decides.
    int32_t frames = -1;
    for (CFadeMask* fade : All<CFadeMask>())
      if (fade->kind == kind) frames = fade->workInt[3];
    return frames;
  }
};

TEST_F(Title, ZoomsTheLogoInAndFallsBackToTheOpeningAfter600IdleFrames) {
  auto* title = new T;
  Frame();
  ASSERT_EQ(title->State(), T::kLogoZooming);
  EXPECT_EQ(ScreenEffects().afterimage, 3.0f) << "the zoom leaves trails";
  // The frame above entered the zoom and these 57 must stay in it, so the one after the loop is
  // the 59th overall: one to enter plus 58 steps.
  for (int frame = 2; frame <= 58; ++frame) {
    Frame();
    ASSERT_EQ(title->State(), T::kLogoZooming) << frame;
  }
  Frame();
  EXPECT_EQ(title->State(), T::kBackdrop) << "the zoom ends on its 58th step";
  EXPECT_EQ(ScreenEffects().afterimage, 0.0f);
  EXPECT_TRUE(All<G>().size() == 1 && All<G>()[0]->kind == G::kWhiteSheet);
  Frame();
  ASSERT_EQ(title->State(), T::kPressStart);

  // The 630 frames are 600 of idling plus the 30 of the fade to black. The loop runs 629 of them
  // and must see no scene request; the single frame after it brings the request.
  for (int frame = 1; frame < 630; ++frame) {
    Frame();
    ASSERT_EQ(gSceneRequest, -1) << frame;
  }
  EXPECT_EQ(title->State(), T::kToOpening);
  EXPECT_EQ(LastFadeFrames(CFadeMask::kToBlack), 30);
  Frame();
  EXPECT_EQ(gSceneRequest, kSceneOpening);
  // The title goes on the very frame it asks for the scene, while its sprites need one more frame
  // to notice and go.
  EXPECT_TRUE(All<T>().empty());
  Frame();
  EXPECT_TRUE(All<G>().empty()) << "the sprites go with it";
}

TEST_F(Title, DecideOnThePressStartScreenCountsFromItsFrame31) {
  // Either decide button opens the menu on Start (Esc opens it on Exit).
  const struct {
    int32_t pressedOn;
    bool counts;
    int32_t pad;
  } cases[] = {{5, false, kZ}, {29, false, kZ}, {30, false, kZ}, {31, true, kZ}, {40, true, kZ}, {31, true, kW}};
  for (const auto& c : cases) {
    SCOPED_TRACE("pressed on frame " + std::to_string(c.pressedOn) + (c.pad == kW ? ", the pause button" : ""));
    DestroyAllObjects();
    T* title = ToPressStart();
    // Stops one frame short, so that the next Frame call is the frame under test: for 31 it idles
    // to 30 and presses on 31.
    ASSERT_TRUE(IdleUntil(title, c.pressedOn - 1));
    Frame(c.pad);
    if (!c.counts) {
      EXPECT_EQ(title->State(), T::kPressStart) << "decide ignored";
    } else {
      // Frame is used here and not Tap, because a release frame would already have moved the title
      // on to kMainMenu.
      EXPECT_EQ(title->State(), T::kBuildMenu);
      EXPECT_EQ(title->cursor, T::kStart);
    }
  }
}

TEST_F(Title, TheReturnShotSwitchNeedsItsUnlock) {
  T* title = ToPressStart();
  ASSERT_TRUE(IdleUntil(title, 40));
  EXPECT_TRUE(Tap(kPadRight).empty());
  EXPECT_EQ(gGameState->returnShot, 0) << "locked";

  gSaveHeader.unlock[kUnlockHardClear] = 1;
  // The first press that succeeds is sent with Frame, so the sound, the flash and both option
  // variables are checked on the press frame itself. The logo is checked a frame later, once its
  // sprite has moved.
  EXPECT_EQ(Frame(kPadRight), std::vector<int>{kSeZeroWing});
  EXPECT_EQ(gGameState->returnShot, 1);
  EXPECT_EQ(gTitleReturnShot, 1);
  EXPECT_EQ(LastFadeFrames(CFadeMask::kFromWhite), 60);
  Frame();
  EXPECT_EQ(All<G>().front()->spriteBlock.patternCell, 4) << "the logo shows the option";
  EXPECT_TRUE(Tap(kPadRight).empty()) << "already on";
  // The switch restarted the count: decide waits again.
  Tap(kZ);
  // This press falls on the fourth frame after the switch, far below 31, although the title had
  // idled past 40 before it.
  EXPECT_EQ(title->State(), T::kPressStart);

  EXPECT_TRUE(Frame(kPadLeft).empty());
  EXPECT_EQ(gGameState->returnShot, 0);
  EXPECT_EQ(gTitleReturnShot, 0);
  // Switching off is the quieter direction: no sound, and a white flash of 20 frames where
  // switching on takes 60.
  EXPECT_EQ(LastFadeFrames(CFadeMask::kFromWhite), 20);
}

// The presses that leave the return-shot option as it is: a key that is
// not the switch's, the switch while it is locked, or a switch to the side
// the option is already on. None makes a sound or a flash, and the idle
// count goes on.
TEST_F(Title, OnlyRightAndLeftAloneSwitchTheReturnShotOnceUnlocked) {
  struct Case {
    const char* what;
    uint8_t unlocked, on;
    int32_t pad;
  };
  const Case cases[] = {
      {"right while locked", 0, 0, kPadRight},      {"left while locked, the option on", 0, 1, kPadLeft},
      {"left with the option off", 1, 0, kPadLeft}, {"down", 1, 0, kPadDown},
      {"up with the option on", 1, 1, kPadUp},      {"right with a button", 1, 0, kPadRight | kX},
  };
  for (const Case& c : cases) {
    DestroyAllObjects();
    T* title = ToPressStart();
    ASSERT_TRUE(IdleUntil(title, 40));
    gSaveHeader.unlock[kUnlockHardClear] = c.unlocked;
    gGameState->returnShot = c.on;
    gTitleReturnShot = c.on;
    // Fades may already be there before the press, so the test compares the count before and after
    // instead of expecting none.
    const size_t flashes = All<CFadeMask>().size();
    const int32_t frame = title->Frame();
    const std::vector<int> sounds = Tap(c.pad);
    EXPECT_EQ(gGameState->returnShot, c.on) << c.what << ": the return-shot option switched";
    EXPECT_EQ(gTitleReturnShot, c.on) << c.what << ": the player's own choice switched";
    EXPECT_TRUE(sounds.empty()) << c.what << ": a sound played";
    EXPECT_EQ(All<CFadeMask>().size(), flashes) << c.what << ": a flash came";
    // Tap runs a press frame and a release frame, so an undisturbed count goes from 40 to 42. A
    // restarted one would show a small number.
    EXPECT_EQ(title->Frame(), frame + 2) << c.what << ": the idle count started again";
  }
}

// The main menu's cursor, one press at a time: down and up step it and
// wrap round its eight items, a held key steps again as it repeats, other
// keys move nothing.
TEST_F(Title, UpAndDownStepTheMenuCursorRoundItsEightItems) {
  T* title = ToMenu();
  struct Step {
    const char* what;
    Press press;
    int32_t cursor, steps;  // steps: the cursor sounds it plays
  };
  // Each row starts where the row before left the cursor, so their order matters. A new row must
  // start from that item and leave the next row its own starting point.
  const Step steps[] = {
      {"down from Start", kPadDown, T::kAreaSelect, 1},
      {"up from Area Select", kPadUp, T::kStart, 1},
      {"up from Start", kPadUp, T::kExit, 1},
      {"down from Exit", kPadDown, T::kStart, 1},
      {"down held from Start", Held(kPadDown), T::kRanking, 3},
      {"up held from Ranking", Held(kPadUp), T::kStart, 3},
      {"right", kPadRight, T::kStart, 0},
      {"left", kPadLeft, T::kStart, 0},
      {"down and right together", kPadDown | kPadRight, T::kStart, 0},
  };
  for (const Step& s : steps) {
    const std::vector<int> sounds = Keys({s.press});
    EXPECT_EQ(title->cursor, s.cursor) << s.what << ": the item the cursor landed on";
    // Builds as many copies of 30 as there are steps. With 0 steps the vector is empty, which
    // demands silence.
    EXPECT_EQ(sounds, std::vector<int>(static_cast<size_t>(s.steps), 30)) << s.what << ": its sounds (slot 30)";
    EXPECT_EQ(title->State(), T::kMainMenu) << s.what;
  }
}

// Back from a replay, a tutorial section or a game of one area, the title
// takes the item that started it by itself, and silently: the sound of a
// choice is the player's.
TEST_F(Title, BackFromAGameTheTitleReopensItsPageWithoutASound) {
  struct Case {
    const char* what;
    int32_t gameMode, startArea;
    // Expected:
    int32_t cursor;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    bool (*opened)();
  };
  const Case cases[] = {
      {"a replay watched", 1, 0, T::kReplay, [] { return !All<CReplayCtrl>().empty(); }},
      {"a tutorial section", 3, 0, T::kTutorial, [] { return !All<CSelectTutorialCtrl>().empty(); }},
      {"a game of area 2", 0, 2, T::kAreaSelect, [] { return !All<CSelectAreaCtrl>().empty(); }},
  };
  for (const Case& c : cases) {
    DestroyAllObjects();
    // Both globals are written for each case before the title is made, so a value left over from
    // the previous case cannot pick the page.
    gGameMode = c.gameMode;
    gGameState->startArea = c.startArea;
    auto* title = new T;
    std::vector<int> sounds;
    // Sounds are gathered from each frame up to the one that opens the page. The limit of 40 ends
    // the wait if the page never opens.
    for (int frame = 0; frame < 40 && !c.opened(); ++frame)
      for (int slot : Frame()) sounds.push_back(slot);
    EXPECT_TRUE(c.opened()) << c.what << ": the page did not open; the title is in state " << title->State();
    EXPECT_EQ(title->cursor, c.cursor) << c.what << ": the item the cursor stands on";
    EXPECT_EQ(sounds, std::vector<int>{}) << c.what << ": the sounds on the way to the page";
  }
}

TEST_F(Title, EscOpensTheMenuOnExitAndTheMenuWrapsAndCancels) {
  T* title = ToPressStart();
  // The request is made before it may count and has to survive the waiting: 30 frames pass with no
  // effect, frame 31 takes it and frame 32 builds the menu.
  gPauseRequest = 1;
  Idle(30);
  EXPECT_EQ(title->State(), T::kPressStart) << "not in the first 30 frames";
  Idle(2);
  EXPECT_EQ(title->State(), T::kMainMenu);
  EXPECT_EQ(title->cursor, T::kExit);
  EXPECT_EQ(gPauseRequest, 0);

  EXPECT_EQ(Tap(kPadDown), std::vector<int>{kSeCursorMove});
  EXPECT_EQ(title->cursor, T::kStart) << "down on Exit wraps";
  Tap(kPadUp);
  EXPECT_EQ(title->cursor, T::kExit) << "up on Start wraps";
  // The cursor already stands on Exit, so Esc alone would prove nothing. Down in the same press
  // would wrap to Start, and the request has to win over it.
  gPauseRequest = 1;
  Tap(kPadDown);
  EXPECT_EQ(title->cursor, T::kExit) << "Esc in the menu goes to Exit";
  EXPECT_EQ(gPauseRequest, 0);

  Tap(kX);
  EXPECT_EQ(title->State(), T::kPressStart);
  // The press frame enters the screen at frame 0 and the release frame makes it 1, so decide is
  // blocked once more until 31.
  EXPECT_EQ(title->Frame(), 1) << "the idle count starts again";
}

TEST_F(Title, ExitFadesToBlackAndEndsTheProgram) {
  T* title = ToMenu();
  // Up from Start wraps to Exit, the shortest way to the last item.
  Tap(kPadUp);
  EXPECT_EQ(Tap(kZ), std::vector<int>{kSeDecide});
  EXPECT_EQ(title->State(), T::kExitWait);
  EXPECT_EQ(LastFadeFrames(CFadeMask::kToBlack), 30);
  plat::MSG message;
  for (int frame = 1; frame < 30; ++frame) {
    Frame();
    // PM_NOREMOVE only looks at the queue, so a quit message that came too early would stay there
    // and be reported with its frame.
    ASSERT_FALSE(plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_NOREMOVE)) << frame;
  }
  Frame();
  // Takes the message off the queue, so that the last check of this test can tell a second request
  // from the first. Its wParam is the exit code, 0.
  ASSERT_TRUE(plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_REMOVE));
  EXPECT_EQ(message.message, plat::WM_QUIT);
  EXPECT_EQ(message.wParam, 0u);
  Idle(5);
  EXPECT_EQ(One<T>(), title) << "it waits for the end";
  EXPECT_FALSE(plat::PeekMessage(&message, nullptr, 0, 0, plat::PM_NOREMOVE)) << "asked once";
}

TEST_F(Title, StartGoesThroughTheDifficultyPageIntoAFullGame) {
  T* title = ToMenu();
  EXPECT_EQ(Tap(kZ), std::vector<int>{kSeDecide});
  ASSERT_EQ(title->State(), T::kStartPageOpen);
  ASSERT_NE(One<CSelectDifficultCtrl>(), nullptr);
  Idle(2);  // the page shows its rows

  // Back returns to the menu on Start.
  Tap(kPadUp);
  // Two ups from the row the page opens on reach Back. On the second visit one down from that row
  // reaches HARD.
  Tap(kPadUp);
  Tap(kZ);
  Idle(3);
  EXPECT_EQ(title->State(), T::kMainMenu);
  EXPECT_EQ(title->cursor, T::kStart);

  // HARD this time.
  Tap(kZ);
  Idle(2);
  Tap(kPadDown);
  Tap(kZ);
  Idle(2);
  ASSERT_EQ(title->State(), T::kStartFade);
  for (int frame = 1; frame < 30; ++frame) {
    Frame();
    ASSERT_EQ(gSceneRequest, -1) << frame;
  }
  Frame();
  EXPECT_EQ(gSceneRequest, kSceneArea1);
  EXPECT_TRUE(All<T>().empty());
  EXPECT_NE(One<CEnemyPlayer>(), nullptr);
  // The category is difficulty + 3 x type + 6 x return shot: HARD with the original type and no
  // return shot gives 2 + 0 + 0 = 2. The play count uses the same index.
  EXPECT_EQ(gGameState->rankingCategory, 2);
  EXPECT_EQ(gSaveHeader.playCount[2], 1);
  // The title made the player on its last frame. This further frame clears the title's sprites and
  // must leave the player alone.
  Frame();
  EXPECT_TRUE(All<G>().empty()) << "the title's sprites went with it";
  EXPECT_NE(One<CEnemyPlayer>(), nullptr) << "the game's objects stay";
}

TEST_F(Title, AreaSelectGoesThroughTheDifficultyIntoAGameOfOneArea) {
  // A value of 2 is enough to let the cursor reach area 3, two steps right of area 1.
  gSaveHeader.highestArea = 2;
  T* title = ToMenu();
  Tap(kPadDown);
  EXPECT_EQ(Tap(kZ), std::vector<int>{kSeDecide});
  ASSERT_EQ(title->State(), T::kAreaSelectOpen);
  Idle(2);
  Tap(kPadDown);
  Tap(kZ);  // HARD
  Idle(2);
  ASSERT_NE(One<CSelectAreaCtrl>(), nullptr) << "the difficulty page opens the area select";
  // Back returns to the difficulty page, which shows its rows again.
  Tap(kX);
  Idle(12);
  EXPECT_TRUE(All<CSelectAreaCtrl>().empty());
  ASSERT_EQ(One<CSelectDifficultCtrl>()->State(), CSelectDifficultCtrl::kChoosing);
  // No direction is pressed before this decide: the page must have kept its cursor on HARD while
  // the area select was open.
  Tap(kZ);  // HARD again
  Idle(2);
  Tap(kPadRight);
  Tap(kPadRight);
  Tap(kZ);  // area 3
  ASSERT_TRUE(IdleUntilState(title, T::kAreaFade));
  for (int frame = 1; frame < 30; ++frame) Frame();
  Frame();
  EXPECT_EQ(gSceneRequest, 3);
  EXPECT_EQ(gGameState->startArea, 3);
  EXPECT_EQ(gGameState->rankingCategory, 2);
  EXPECT_EQ(gSaveHeader.playCount[2], 0) << "only full games count";
  EXPECT_TRUE(All<T>().empty());
}

TEST_F(Title, BackFromAGameOfOneAreaTheAreaSelectWaitsOnThatArea) {
  gGameState->startArea = 4;
  // 5 is 2 + 3 x 1, difficulty HARD with type 1. The title has to split it again into the result 2
  // and the type 1 expected below.
  gGameState->rankingCategory = 5;
  gGameState->type = 1;
  gSaveHeader.unlock[kUnlockNormalClear] = 1;
  auto* title = new T;
  for (int frame = 0; frame < 20 && One<CSelectAreaCtrl>() == nullptr; ++frame) Frame();
  ASSERT_NE(One<CSelectAreaCtrl>(), nullptr) << "the title and the difficulty page decide by themselves";
  EXPECT_EQ(title->cursor, T::kAreaSelect);
  EXPECT_EQ(title->workInt[kMenuResult], 2) << "HARD again";
  EXPECT_EQ(title->workInt[kMenuType], 1) << "APPENDIX again";
  // Without these idle frames a page that went on to start the game by itself would go unnoticed.
  Idle(20);
  EXPECT_EQ(One<CSelectAreaCtrl>()->cursor, 3) << "on area 4";
  EXPECT_EQ(One<CSelectAreaCtrl>()->State(), CSelectAreaCtrl::kChoosing) << "waiting for the player";
  // The area is used up by the return, so a title made later finds none to go back to.
  EXPECT_EQ(gGameState->startArea, 0);
}

TEST_F(Title, KeyConfigRankingTutorialAndAppendixReturnToTheirItem) {
  T* title = ToMenu();
  struct Case {
    int32_t item, pageState;
    std::vector<int32_t> leave;  // the keys that close the page without a choice
  };
  for (const Case& c :
       {Case{T::kKeyConfig, T::kKeyConfigPage, {kPadUp, kPadLeft}}, Case{T::kRanking, T::kRankingOpen, {kZ}},
        Case{T::kTutorial, T::kTutorialOpen, {kX}}, Case{T::kAppendix, T::kAppendixOpen, {kZ}}}) {
    SCOPED_TRACE("menu item " + std::to_string(c.item));
    while (title->cursor != c.item) Tap(kPadDown);
    EXPECT_EQ(Tap(kZ), std::vector<int>{kSeDecide});
    EXPECT_EQ(title->State(), c.pageState);
    Idle(3);
    for (int32_t pad : c.leave) Tap(pad);
    // A page may take some frames to close, so the test waits for the menu state and only then
    // checks that the cursor kept its item.
    ASSERT_TRUE(IdleUntilState(title, T::kMainMenu));
    EXPECT_EQ(title->cursor, c.item);
  }
}

TEST_F(Title, ATutorialSectionIsStartedAfterTheFade) {
  ReplayHeader header;
  header.difficulty = 1;
  const int32_t keys[kReplayKeyCount] = {1, 0, 1, 2, 0, 7};
  std::copy(std::begin(keys), std::end(keys), std::begin(header.keys));
  // Two words make the shortest recording that can be recognised by its length in the last check.
  const int32_t words[] = {kPadUp, kPadUp};
  // The folder must exist before the file is written. Both lie under the test's own program
  // folder.
  std::filesystem::create_directories(folder_.program() + "replay/tutorial");
  testing_support::WriteBytes(folder_.program() + "replay/tutorial/section2.dat", EncodeReplayFile(header, words, 2));
  T* title = ToMenu();
  while (title->cursor != T::kTutorial) Tap(kPadDown);
  Tap(kZ);
  Idle(2);
  Tap(kPadDown);
  Tap(kZ);  // section 2
  ASSERT_TRUE(IdleUntilState(title, T::kTutorialFade));
  for (int frame = 1; frame < 30; ++frame) Frame();
  Frame();
  EXPECT_TRUE(All<T>().empty());
  EXPECT_EQ(gGameMode, 3);
  // Sections count from 0 behind the scene number, so section 2 is the first tutorial scene plus
  // 1.
  EXPECT_EQ(gSceneRequest, kSceneTutorial1 + 1) << "section 2 plays its recording";
  // Two entries, the number of words written above, show that the log was filled from this file.
  EXPECT_EQ(gReplayLog.Count(), 2);
}

}  // namespace
}  // namespace core_test::title_test
