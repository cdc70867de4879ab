// The pause menu in a running game (the headless harness): when it opens,
// its cursor, resume and quit with the music, F3, and the score lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/Music.h"
#include "game/camera/Camera.h"
#include "game/camera/ScreenEffects.h"
#include "game/frontend/NameEntryGraphics.h"
#include "game/frontend/PauseMenu.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/screen/TextPlate.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"
#include "tests/harness/GameHarness.h"

namespace pause_menu_test {

namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using P = CPauseMenuCtrl;
using PG = CPauseMenu2DGraphics;
using Glyph = CNameEntry2DGraphics;

// A music slot that writes down what is done to it.
class RecordingTrack : public zet::CzetMusic {
 public:
  explicit RecordingTrack(std::shared_ptr<std::string> log) : log_(std::move(log)) {}
  void Play() override { *log_ += "play "; }
  void Stop() override { *log_ += "stop "; }
  void Pause() override { *log_ += "pause "; }
  void Resume() override { *log_ += "resume "; }

 private:
  std::shared_ptr<std::string> log_;
};

// The text the glyphs write on the row at y, left to right.
std::string GlyphText(float y) {
  std::map<float, char> line;
  for (Glyph* g : FindObjects<Glyph>())
    if (g->spriteBlock.y == y) line[g->spriteBlock.x] = static_cast<char>(g->spriteBlock.patternCell + 32);
  std::string text;
  for (const auto& [x, c] : line) text += c;
  return text;
}

class PauseMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // The area's track; the harness releases the slots with the game.
    zet::ReleaseMusicSlots();
    zet::gMusic[0] = new RecordingTrack(music_);
  }

  P* Pause() const { return FindObject<P>(); }
  CEnemyPlayer* Player() const { return GetPlayerShip(); }
  // A press for one frame, then a frame with nothing held.
  void Tap(int32_t pad) {
    game_.HoldPad(pad);
    game_.Step();
    game_.HoldPad(0);
    game_.Step();
  }
  // The score lines' plates drawn in the last frame: the fade mask's cell
  // squeezed to a line's height (the side masks stand screen high).
  int LinePlates() const {
    return static_cast<int>(std::count_if(game_.Draws().begin(), game_.Draws().end(), [](const harness::DrawRecord& d) {
      return d.kind == harness::DrawKind::kSprite && d.slot == kTextPlateSlot && d.scaleY < 1.0f;
    }));
  }
  GameHarness game_;
  std::shared_ptr<std::string> music_ = std::make_shared<std::string>();
  const int32_t pauseButton_ = GameHarness::MappedButton("PAUSE");
  const int32_t fighterButton_ = GameHarness::MappedButton("FIGHTER");
};

TEST_F(PauseMenu, OpensOnThePauseButtonOrARequestWhileTheShipPlays) {
  struct Case {
    const char* what;
    int32_t playState;
    bool request, button;
    // Expected:
    bool opens;
  };
  const Case cases[] = {
      {"Esc or a focus loss", kPlayerPlay, true, false, true},
      {"the pause button", kPlayerPlay, false, true, true},
      {"the ship entering", kPlayerEntry, true, false, true},
      {"nothing asked", kPlayerPlay, false, false, false},
      {"the ship exploding", kPlayerDeath, true, true, false},
      {"the ship being reset", kPlayerReset, true, true, false},
  };
  game_.Step(2);
  ASSERT_NE(Pause(), nullptr) << "the game start made it";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Pause()->State(), P::kRunning);
    Player()->state = c.playState;
    gPauseRequest = c.request ? 1 : 0;
    Tap(c.button ? pauseButton_ : 0);
    EXPECT_EQ(gPause, c.opens ? 1 : 0);
    EXPECT_EQ(Pause()->State(), c.opens ? P::kMenu : P::kRunning);
    EXPECT_EQ(CountObjects<PG>(), c.opens ? 3u : 0u);
    if (!c.opens) continue;
    Tap(fighterButton_);  // resume
    game_.Step(15);
    ASSERT_EQ(gPause, 0);
  }
}

TEST_F(PauseMenu, ARequestWaitsForTheShipAndTheButtonMustBeFresh) {
  game_.Step(2);
  Player()->state = kPlayerDeath;
  gPauseRequest = 1;
  game_.HoldPad(pauseButton_);
  game_.Step(60);
  EXPECT_EQ(gPause, 0);
  EXPECT_EQ(gPauseRequest, 1) << "the request stays";
  // Back in play: the request opens the menu; the held button alone would not.
  Player()->state = kPlayerPlay;
  gPauseRequest = 0;
  game_.Step(5);
  EXPECT_EQ(gPause, 0) << "a button held since before is no fresh press";
  gPauseRequest = 1;
  game_.Step();
  EXPECT_EQ(gPause, 1);

  // Without a ship nothing pauses, and nothing reads one.
  Tap(fighterButton_);
  game_.Step(15);
  ASSERT_EQ(gPause, 0);
  KillObject(Player());
  game_.Step();
  ASSERT_EQ(gPlayer, nullptr);
  gPauseRequest = 1;
  game_.Step(3);
  EXPECT_EQ(gPause, 0);
  EXPECT_EQ(gPauseRequest, 1);
}

TEST_F(PauseMenu, TheCursorTakesOnePressAtATime) {
  game_.Step(2);
  gPauseRequest = 1;
  game_.Step();
  ASSERT_EQ(Pause()->State(), P::kMenu);
  // Held down for a second: one step, one sound.
  game_.HoldPad(kPadDown);
  game_.Step(60);
  EXPECT_EQ(Pause()->cursor, P::kQuit);
  EXPECT_EQ(game_.SoundCount(kSeCursorMove), 1);
  // Rolled over to up without letting go: still the same press, however long.
  game_.HoldPad(kPadUp);
  game_.Step(60);
  EXPECT_EQ(Pause()->cursor, P::kQuit);
  game_.HoldPad(0);
  game_.Step();
  Tap(kPadDown);
  EXPECT_EQ(Pause()->cursor, P::kQuit) << "down from quit";
  Tap(kPadUp);
  EXPECT_EQ(Pause()->cursor, P::kResume);
  Tap(kPadUp);
  EXPECT_EQ(Pause()->cursor, P::kResume) << "up from resume";
  EXPECT_EQ(game_.SoundCount(kSeCursorMove), 2);
  // The bar glides to the row under the cursor.
  game_.Step(10);
  const PG* bar = FindObject<PG>(PG::kCursorBar);
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->spriteBlock.y, 278.0f, 0.5f);
}

// ARMER, the menus' cancel, does nothing here: the game stays paused with
// the cursor on the item it was on, silently.
TEST_F(PauseMenu, CancelDoesNothing) {
  game_.Step(2);
  gPauseRequest = 1;
  game_.Step();
  ASSERT_EQ(Pause()->State(), P::kMenu);
  const int32_t armer = GameHarness::MappedButton("ARMER");
  struct Case {
    const char* what;
    int32_t before;  // a key that puts the cursor on the item, or 0
    int32_t cursor;
  };
  for (const Case& c : {Case{"on resume", 0, P::kResume}, Case{"on quit", kPadDown, P::kQuit}}) {
    if (c.before != 0) Tap(c.before);
    ASSERT_EQ(Pause()->cursor, c.cursor) << c.what;
    const int sounds = static_cast<int>(game_.Sounds().size());
    Tap(armer);
    game_.Step(20);
    EXPECT_EQ(Pause()->State(), P::kMenu) << c.what << ": cancel left the menu";
    EXPECT_EQ(Pause()->cursor, c.cursor) << c.what << ": cancel moved the cursor";
    EXPECT_EQ(gPause, 1) << c.what;
    EXPECT_EQ(static_cast<int>(game_.Sounds().size()), sounds) << c.what << ": cancel made a sound";
  }
}

// The game runs again on the 15th frame after resume: a PAUSE tapped on
// that frame is lost with the menu's closing, one tapped on the frame after
// opens the menu again.
TEST_F(PauseMenu, APauseTappedAsTheGameResumesCountsFromTheFrameAfter) {
  struct Case {
    const char* what;
    int32_t resumeFrame;  // of the 15 the press lands on; 0 once running
    bool opens;
  };
  const Case cases[] = {
      {"on the 14th frame of resuming", 14, false},
      {"on the 15th, the last", 15, false},
      {"on the frame after", 0, true},
  };
  game_.Step(2);
  for (const Case& c : cases) {
    gPauseRequest = 1;
    game_.Step();
    ASSERT_EQ(Pause()->State(), P::kMenu) << c.what;
    Tap(fighterButton_);  // resume
    ASSERT_EQ(Pause()->State(), P::kResuming) << c.what;
    const auto pressNow = [&] {
      return c.resumeFrame == 0 ? Pause()->State() == P::kRunning
                                : Pause()->State() == P::kResuming && Pause()->Frame() == c.resumeFrame - 1;
    };
    for (int frame = 0; frame < 20 && !pressNow(); ++frame) game_.Step();
    ASSERT_TRUE(pressNow()) << c.what << ": the menu never stood there (state " << Pause()->State() << ", frame "
                            << Pause()->Frame() << ")";
    Tap(pauseButton_);
    EXPECT_EQ(Pause()->State(), c.opens ? P::kMenu : P::kRunning)
        << c.what << (c.opens ? ": the menu did not open" : ": the menu opened again");
    if (Pause()->State() == P::kMenu) {
      Tap(fighterButton_);
      game_.Step(15);
    }
    ASSERT_EQ(Pause()->State(), P::kRunning) << c.what;
  }
}

TEST_F(PauseMenu, ResumeLetsTheGameAndTheMusicGoOnFifteenFramesLater) {
  game_.Step(2);
  Tap(pauseButton_);
  ASSERT_EQ(gPause, 1);
  EXPECT_EQ(*music_, "pause ");
  game_.Step(20);
  EXPECT_EQ(FindObject<PG>(PG::kPanel)->spriteBlock.scaleY, 2.0f) << "the panel has opened";
  EXPECT_EQ(FindObject<PG>(PG::kMenuText)->spriteBlock.diffuse, 0xFFFFFFFFu);
  EXPECT_FALSE(FindObjects<Glyph>().empty());

  // The pause button decides too.
  game_.HoldPad(pauseButton_);
  game_.Step();
  ASSERT_EQ(Pause()->State(), P::kResuming);
  game_.HoldPad(0);
  game_.Step();
  EXPECT_TRUE(FindObjects<Glyph>().empty()) << "the lines go at once";
  EXPECT_EQ(CountObjects<PG>(), 2u) << "the cursor bar goes, the panel closes";
  // The decide frame counts as the first of the 15.
  for (int frame = 2; frame < 15; ++frame) {
    game_.Step();
    ASSERT_EQ(gPause, 1) << "resuming, frame " << frame;
  }
  gPauseRequest = 1;  // a focus loss while the menu closes changes nothing
  game_.Step();
  EXPECT_EQ(gPause, 0);
  EXPECT_EQ(gPauseRequest, 0);
  EXPECT_EQ(*music_, "pause resume ") << "it goes on where it stopped";
  EXPECT_EQ(Pause()->State(), P::kRunning);
  EXPECT_EQ(CountObjects<PG>(), 0u);
  EXPECT_EQ(game_.SoundCount(kSeDecide), 0) << "resume is silent";
}

TEST_F(PauseMenu, QuitFadesOutStopsTheMusicAndReturnsToTheTitle) {
  game_.Step(2);
  gPauseRequest = 1;
  game_.Step();
  Tap(kPadDown);
  ScreenEffects().afterimage = 3.0f;
  ScreenEffects().zoomBlur = 2.0f;
  gCameraShake = 40;
  Tap(fighterButton_);
  EXPECT_EQ(Pause()->State(), P::kQuitting);
  EXPECT_EQ(game_.SoundCount(kSeDecide), 1);
  EXPECT_EQ(*music_, "pause resume stop ");
  const CFadeMask* fade = FindObject<CFadeMask>(CFadeMask::kToBlack);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->runWhilePaused, 1);
  EXPECT_EQ(fade->workInt[3], 30) << "the fade's frame count";
  EXPECT_EQ(ScreenEffects().holdFades, 1) << "the flash holds while paused";
  EXPECT_EQ(ScreenEffects().zoomBlur, 2.0f);
  // The decide frame counts as the first of the 30.
  for (int frame = 2; frame < 30; ++frame) {
    game_.Step();
    ASSERT_EQ(gSceneRequest, -1) << "quitting, frame " << frame;
  }
  game_.Step();
  // The object pass has removed everything; the title comes next frame.
  EXPECT_EQ(gPause, 0);
  EXPECT_EQ(gCameraShake, 0);
  EXPECT_EQ(ScreenEffects().afterimage, 0.0f);
  EXPECT_EQ(ScreenEffects().zoomBlur, 1.0f) << "no flash left";
  EXPECT_EQ(ScreenEffects().holdFades, 0);
  EXPECT_EQ(gSceneRequest, kSceneTitle);
  EXPECT_TRUE(FindObjects<CEnemyGlobal>().empty());
  EXPECT_EQ(gPlayer, nullptr);
  game_.Step();
  EXPECT_EQ(gCurrentScene, kSceneTitle);
}

TEST_F(PauseMenu, F3HidesThePanelAndHoldsTheChoice) {
  game_.Step(2);
  gPauseMenuHidden = 1;
  game_.Step();
  EXPECT_EQ(gPauseMenuHidden, 0) << "cleared while the game runs";
  gPauseRequest = 1;
  game_.Step(10);
  gPauseMenuHidden = 1;
  game_.Step();
  for (PG* sprite : FindObjects<PG>()) EXPECT_EQ(sprite->spriteBlock.x, 2560.0f) << sprite->kind;
  for (Glyph* glyph : FindObjects<Glyph>()) EXPECT_EQ(glyph->spriteBlock.scaleX, 0.0f);
  EXPECT_EQ(LinePlates(), 0) << "the lines' plates go with them";
  Tap(fighterButton_);
  EXPECT_EQ(Pause()->State(), P::kMenu) << "no choice while hidden";
  gPauseMenuHidden = 0;
  game_.Step();
  for (PG* sprite : FindObjects<PG>()) EXPECT_EQ(sprite->spriteBlock.x, 400.0f) << sprite->kind;
  for (Glyph* glyph : FindObjects<Glyph>()) EXPECT_EQ(glyph->spriteBlock.scaleX, 0.75f);
  EXPECT_EQ(LinePlates(), 2);
  Tap(fighterButton_);
  EXPECT_EQ(Pause()->State(), P::kResuming);
}

TEST(PauseMenuLines, CreditOrCreditsByTheCount) {
  EXPECT_EQ(CreditsLine(-5), "           CREDIT    0  ") << "a damaged count shows none";
  EXPECT_EQ(CreditsLine(0), "           CREDIT    0  ");
  EXPECT_EQ(CreditsLine(1), "           CREDIT    1  ");
  EXPECT_EQ(CreditsLine(2), "          CREDITS    2  ");
  EXPECT_EQ(CreditsLine(573), "          CREDITS  573  ");
}

TEST(PauseMenuLines, ShowTheBestScoreOfTheGamesTableAndItsCredits) {
  struct Case {
    const char* what;
    int32_t area, difficulty, type;
    uint8_t returnShot;
    int32_t gameMode;
    // Expected: the table read (ranking slot, start area).
    int slot, startArea;
    bool lines;
  };
  const Case cases[] = {
      {"a full game on NORMAL", 0, 1, 0, 0, 0, 1, 0, true},
      {"area 3, HARD, APPENDIX, return shot", 3, 2, 1, 1, 0, 11, 3, true},
      {"area 5, EASY", 5, 0, 0, 0, 0, 0, 5, true},
      {"a tutorial section shows none", 1, 1, 0, 0, 3, 1, 1, false},
  };
  const std::vector<RankingEntry> saved(std::begin(gRankingTable), std::end(gRankingTable));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.difficulty = c.difficulty, .area = c.area, .type = c.type, .returnShot = c.returnShot});
    for (RankingEntry& entry : gRankingTable) entry.score = 999;
    gRankingTable[RankingIndex(c.startArea, c.slot, 0)].score = 1234567;
    gRankingTable[RankingIndex(c.startArea, c.slot, 1)].score = 7654321;  // not the best place
    gGameState->credits = 3;
    gGameMode = c.gameMode;
    gPauseRequest = 1;
    game.Step(2);
    ASSERT_EQ(gPause, 1);
    std::map<float, std::string> rows;
    for (Glyph* g : FindObjects<Glyph>()) {
      EXPECT_EQ(g->spriteBlock.scaleY, 0.75f);
      rows[g->spriteBlock.y];
    }
    if (!c.lines) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(GlyphText(448.0f), "     HIGH-SCORE :      1,234,567  ");
    EXPECT_EQ(GlyphText(480.0f), "          CREDITS    3  ");
    const Glyph* first = FindObject<Glyph>();
    EXPECT_EQ(first->spriteBlock.x, 20.0f);
    EXPECT_EQ(FindObjects<Glyph>()[1]->spriteBlock.x, 42.0f) << "22 apart";
  }
  std::copy(saved.begin(), saved.end(), gRankingTable);
}

}  // namespace

}  // namespace pause_menu_test
