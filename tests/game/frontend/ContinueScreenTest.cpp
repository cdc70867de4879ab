// The continue screen and the game-over caption in a started game: the
// last ship's death leads to one or the other, the credits line, when a
// choice counts, which pads move the cursor, what a continue gives, and the
// caption's timeline to the next scene.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/sound/Music.h"
#include "game/frontend/ContinueScreen.h"
#include "game/frontend/NameEntryGraphics.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/save/ReplayInputLog.h"
#include "game/scenes/Scenes.h"
#include "game/screen/FadeMask.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"
#include "tests/game/player/PlayerWorld.h"
#include "tests/harness/GameHarness.h"

namespace continue_screen_test {

namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using C = CContinueCtrl;
using CG = CContinue2DGraphics;
using Glyph = CNameEntry2DGraphics;

// A music slot that counts the stops it is given.
class CountingTrack : public zet::CzetMusic {
 public:
  // The count lives in a shared_ptr held by the test as well, so it can be read whatever becomes
  // of the track. Tracks given the same pointer add to one total.
  explicit CountingTrack(std::shared_ptr<int> stops) : stops_(std::move(stops)) {}
  void Stop() override { ++*stops_; }

 private:
  std::shared_ptr<int> stops_;
};

// Each test drives the same short path: LoseLastShip brings up the continue screen or the caption,
// OpenUntilChoosing runs past the opening, and Tap makes the choice. Every helper steps the game,
// so frame counts in the tests must include the frames the helpers use.
class ContinueScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slots are emptied before the counting track goes into slot 0, so the track is not
    // released along with what was there.
    zet::ReleaseMusicSlots();
    zet::gMusic[0] = new CountingTrack(stops_);
    game_.Step(2);
  }

  // The last ship is hit for good: the death sequence runs to where the
  // continue screen would open. False when nothing opened it in time.
  bool LoseLastShip(int32_t credits) {
    // One ship in stock makes this death the last one. The credits are set on every call, so a
    // test that loops starts each round from its own number whatever the round before spent.
    gGameState->ships = 1;
    gGameState->credits = credits;
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
    ship->hitsLeft = 1;
    auto* hazard = new player_test::Hazard(0.0f, 0.0f);
    hazard->life = 1;
    ship->TakeHit(hazard);
    // The hazard has done its work once the hit is dealt. Left in the field, it would still be
    // there for the ships that follow.
    KillObject(hazard);
    for (int frame = 0; frame < 200; ++frame) {
      game_.Step();
      // Returns on the very frame either controller is first found, with no step after it. Tests
      // that read the screen's first frame or count the 45 opening frames rely on this.
      if (FindObject<C>() != nullptr || FindObject<CGameOverCtrl>() != nullptr) return true;
    }
    return false;
  }

  // Steps the controller on until it takes choices.
  C* OpenUntilChoosing() {
    // Gives null when no screen is open. The limit of 100 frames only ends the wait if the state
    // never comes, as the opening takes 45, so a test that depends on the state should check it.
    C* ctrl = FindObject<C>();
    for (int frame = 0; frame < 100 && ctrl != nullptr && ctrl->workInt[C::kState] != C::kChoosing; ++frame)
      game_.Step();
    return ctrl;
  }

  // Takes two frames, one with the pad down and one with it up. The released frame is what makes
  // the next Tap a fresh press, even of the same button.
  void Tap(int32_t pad) {
    game_.HoldPad(pad);
    game_.Step();
    game_.HoldPad(0);
    game_.Step();
  }

  static std::string CreditsText() {
    // Keyed by x, the map puts the glyphs in reading order whatever order the objects are found
    // in. Two glyphs at one x would become one entry and the text would come out short.
    std::map<float, char> line;
    for (Glyph* g : FindObjects<Glyph>()) {
      EXPECT_EQ(g->spriteBlock.y, 480.0f);
      EXPECT_EQ(g->workFloat[Glyph::kScaleX], 0.75f);
      EXPECT_EQ(g->workInt[Glyph::kRemoval], Glyph::kWithParent);
      // Cells follow ASCII from the space on, so cell 0 is a blank and cell 35 is 35 + 32 = 67,
      // the letter C.
      line[g->spriteBlock.x] = static_cast<char>(g->spriteBlock.patternCell + 32);
    }
    std::string text;
    // The first glyph stands at 20, the next at 42, then 64. A 25-character line therefore ends at
    // 20 + 24 x 22 = 548. These are whole numbers, which a float holds exactly, so comparing with
    // EXPECT_EQ is sound.
    float x = 20.0f;
    for (const auto& [at, c] : line) {
      EXPECT_EQ(at, x) << "a glyph every 22 units";
      x += 22.0f;
      text += c;
    }
    return text;
  }

  GameHarness game_;
  std::shared_ptr<int> stops_ = std::make_shared<int>(0);
  const int32_t fighter_ = GameHarness::MappedButton("FIGHTER");
  const int32_t pause_ = GameHarness::MappedButton("PAUSE");
};

TEST_F(ContinueScreen, WithoutCreditTheLastShipEndsInGameOver) {
  // A negative count has to act as no credit too, and must come out unchanged rather than be reset
  // to 0.
  for (int32_t credits : {0, -4}) {
    SCOPED_TRACE("credits " + std::to_string(credits));
    ASSERT_TRUE(LoseLastShip(credits));
    game_.Step(2);
    EXPECT_EQ(CountObjects<C>(), 0u);
    EXPECT_EQ(CountObjects<CG>(), 0u) << "nothing shown";
    EXPECT_EQ(gPause, 0);
    EXPECT_EQ(CountObjects<CGameOverCtrl>(), 1u);
    EXPECT_EQ(gGameState->credits, credits) << "no credit taken";
    // A caption left over would make the next LoseLastShip return on its first step, before the
    // new death had run its course.
    for (CGameOverCtrl* g : FindObjects<CGameOverCtrl>()) KillObject(g);
    // Ships in stock and the respawn state put a live ship back into play, which the next round
    // needs in order to lose it.
    gGameState->ships = 3;
    GetPlayerShip()->state = kPlayerRespawn;
    game_.Step();
  }
}

TEST_F(ContinueScreen, OpensFrozenWithTheCreditsLineThenItsSprites) {
  // The lines keep one width of 25 characters: the singular has one more leading blank in place of
  // the S, and the number is set to the right in three places.
  struct Case {
    int32_t credits;
    const char* line;
  } cases[] = {
      {1, "           CREDIT :   1  "},
      {2, "          CREDITS :   2  "},
      {573, "          CREDITS : 573  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("credits " + std::to_string(c.credits));
    ASSERT_TRUE(LoseLastShip(c.credits));
    ASSERT_NE(FindObject<C>(), nullptr);
    EXPECT_EQ(gPause, 2);
    // This has to come before any further step, since the frame LoseLastShip stopped on is the one
    // being tested.
    EXPECT_EQ(CreditsText(), c.line) << "on the screen's first frame";
    EXPECT_EQ(CountObjects<CG>(), 0u) << "the sprites come a frame later";
    game_.Step();
    ASSERT_EQ(CountObjects<CG>(), 3u);
    // With the step above this makes ten frames, enough for the box and caption to reach their
    // full scale. The cursor only closes in on its row, hence the tolerance on its y.
    game_.Step(9);
    const CG* box = FindObject<CG>(CG::kBox);
    const CG* caption = FindObject<CG>(CG::kCaption);
    const CG* cursor = FindObject<CG>(CG::kCursor);
    EXPECT_EQ(box->spriteBlock.scaleY, 2.0f);
    EXPECT_EQ(box->spriteBlock.scaleX, 4.0f);
    EXPECT_EQ(box->spriteBlock.diffuse, 0xFFFFFFFFu);
    EXPECT_EQ(caption->spriteBlock.scaleY, 1.0f);
    EXPECT_EQ(caption->spriteBlock.y, 284.0f);
    EXPECT_EQ(cursor->spriteBlock.x, 400.0f);
    EXPECT_NEAR(cursor->spriteBlock.y, 278.0f, 0.1f) << "eased onto the upper row";
    EXPECT_EQ(cursor->spriteBlock.diffuse, 0xE0FFFFFFu);
    EXPECT_EQ(GetPlayerState(), kPlayerDeath) << "the ship waits";

    // Give up, and start again with a fresh field.
    OpenUntilChoosing();
    // Down moves from the continue row to the one that gives up, so the button then closes the
    // screen without spending a credit.
    Tap(kPadDown);
    Tap(fighter_);
    EXPECT_EQ(CountObjects<C>(), 0u);
    EXPECT_EQ(CountObjects<Glyph>(), 0u) << "the line goes with the screen";
    EXPECT_EQ(CountObjects<CG>(), 0u);
    for (CGameOverCtrl* g : FindObjects<CGameOverCtrl>()) KillObject(g);
    gGameState->ships = 3;
    GetPlayerShip()->state = kPlayerRespawn;
    game_.Step();
  }
}

TEST_F(ContinueScreen, ChoicesCountOnlyFromFrame45AndAsAFreshPress) {
  // Held from play into the screen: no press until it is let go.
  game_.HoldPad(fighter_);
  ASSERT_TRUE(LoseLastShip(3));
  C* ctrl = FindObject<C>();
  ASSERT_NE(ctrl, nullptr);
  // 80 frames go well past the 45 of the opening with the button down throughout, so a choice
  // taken from a held button would have closed the screen by now.
  game_.Step(80);
  ASSERT_EQ(ctrl->workInt[C::kState], C::kChoosing);
  EXPECT_EQ(FindObject<C>(), ctrl);
  game_.HoldPad(0);
  game_.Step();
  EXPECT_EQ(FindObject<C>(), ctrl);
  Tap(fighter_);
  EXPECT_EQ(CountObjects<C>(), 0u);
  EXPECT_EQ(gGameState->credits, 2);
  // The frames let the next ship come in, so that there is one to lose again below.
  game_.Step(2);

  // Presses while the sprites open are let go, and one held across the
  // opening's end is no fresh press either.
  ASSERT_TRUE(LoseLastShip(2));
  ctrl = FindObject<C>();
  ASSERT_NE(ctrl, nullptr);
  Tap(pause_);
  Tap(fighter_);
  // The two taps above took 4 frames; with these 20 and the 2 of the next tap that is 26, still
  // inside the 45 of the opening.
  game_.Step(20);
  Tap(fighter_);
  ASSERT_EQ(ctrl->workInt[C::kState], C::kOpening);
  game_.HoldPad(fighter_);
  // 26 + 30 = 56 frames, so the button goes down before the opening ends and is still down when
  // choices begin to count.
  game_.Step(30);
  ASSERT_EQ(ctrl->workInt[C::kState], C::kChoosing);
  EXPECT_EQ(FindObject<C>(), ctrl);
  game_.HoldPad(0);
  game_.Step();
  EXPECT_EQ(FindObject<C>(), ctrl);
  // Released and pressed again: taken.
  Tap(pause_);
  EXPECT_EQ(CountObjects<C>(), 0u);
  EXPECT_EQ(gPause, 0);
  EXPECT_EQ(gGameState->credits, 1);
}

// The opening state counts 45 frames from the one that showed the credits
// line; the screen takes choices from then on.
TEST_F(ContinueScreen, OpensForFortyFiveFramesBeforeItTakesChoices) {
  ASSERT_TRUE(LoseLastShip(2));
  C* ctrl = FindObject<C>();
  ASSERT_NE(ctrl, nullptr);
  ASSERT_EQ(ctrl->workInt[C::kState], C::kOpening) << "the credits line is up";
  int frames = 0;
  // The state is tested before each step, so the counter holds exactly the steps taken until
  // choices count. The bound of 100 makes a screen that never gets there fail the comparison
  // instead of hanging the test.
  for (; frames < 100 && ctrl->workInt[C::kState] != C::kChoosing; ++frames) game_.Step();
  EXPECT_EQ(frames, 45) << "frames of the opening state";
}

// A decide counts from the frame after the 45 frames of opening: one
// tapped on the 45th, the last, is lost. ARMER, the menus' cancel, is no
// choice here.
TEST_F(ContinueScreen, ADecideCountsFromTheFrameAfterTheOpeningAndCancelIsNone) {
  const int32_t armer = GameHarness::MappedButton("ARMER");
  struct Case {
    const char* what;
    int32_t openingFrame;  // of the 45 the press lands on; 0 once choosing
    int32_t pad;
    bool continues;
  };
  const Case cases[] = {
      {"FIGHTER on the 44th frame of the opening", 44, fighter_, false},
      {"FIGHTER on the 45th, the last", 45, fighter_, false},
      {"ARMER once choosing", 0, armer, false},
      {"FIGHTER on the frame after", 0, fighter_, true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(LoseLastShip(3)) << c.what;
    C* ctrl = FindObject<C>();
    ASSERT_NE(ctrl, nullptr) << c.what;
    // True when the next step is the one the press should land on. The frame counter then stands
    // one below that frame: for the 45th it reads 44, and Tap's first step runs the 45th with the
    // button down.
    const auto pressNow = [&] {
      return c.openingFrame == 0
                 ? ctrl->workInt[C::kState] == C::kChoosing
                 : ctrl->workInt[C::kState] == C::kOpening && ctrl->workInt[C::kFrame] == c.openingFrame - 1;
    };
    for (int frame = 0; frame < 60 && !pressNow(); ++frame) game_.Step();
    ASSERT_TRUE(pressNow()) << c.what << ": the screen never stood there (state " << ctrl->workInt[C::kState]
                            << ", frame " << ctrl->workInt[C::kFrame] << ")";
    Tap(c.pad);
    EXPECT_EQ(gGameState->credits, c.continues ? 2 : 3) << c.what << ": the credits left";
    ASSERT_EQ(FindObject<C>() == nullptr, c.continues)
        << c.what << (c.continues ? ": the continue was not taken" : ": the screen closed");
    // The one case that takes the continue is the last in the table, so nothing has to be put back
    // after it. A case added behind it would start from a field where play has gone on.
    if (c.continues) continue;
    EXPECT_EQ(ctrl->cursor, C::kContinue) << c.what << ": the cursor moved";
    // Give up, and start again with a fresh field.
    OpenUntilChoosing();
    Tap(kPadDown);
    Tap(fighter_);
    for (CGameOverCtrl* g : FindObjects<CGameOverCtrl>()) KillObject(g);
    gGameState->ships = 3;
    GetPlayerShip()->state = kPlayerRespawn;
    game_.Step();
  }
}

TEST_F(ContinueScreen, OnlyDownOrUpAloneMovesTheCursor) {
  ASSERT_TRUE(LoseLastShip(2));
  C* ctrl = OpenUntilChoosing();
  ASSERT_NE(ctrl, nullptr);
  const int32_t armer = GameHarness::MappedButton("ARMER");
  struct Case {
    const char* what;
    int32_t pad;
    int32_t from, to;
    bool sound;
  } cases[] = {
      {"down", kPadDown, 0, 1, true},
      {"down again", kPadDown, 1, 1, false},
      {"up", kPadUp, 1, 0, true},
      {"up again", kPadUp, 0, 0, false},
      {"down with right", kPadDown | kPadRight, 0, 0, false},
      {"down with a button", kPadDown | armer, 0, 0, false},
      {"up with left", kPadUp | kPadLeft, 1, 1, false},
      {"right", kPadRight, 0, 0, false},
      {"left", kPadLeft, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Writing the cursor directly makes each row independent of the one before, so a failure does
    // not carry over into the next cases.
    ctrl->cursor = c.from;
    const int before = game_.SoundCount(kSeCursorMove);
    Tap(c.pad);
    EXPECT_EQ(ctrl->cursor, c.to);
    EXPECT_EQ(ctrl->workInt[C::kCursorCopy], c.to);
    EXPECT_EQ(game_.SoundCount(kSeCursorMove) - before, c.sound ? 1 : 0);
  }
  // Held down: one step, then a repeat after 31 frames that changes nothing.
  ctrl->cursor = 0;
  game_.HoldPad(kPadDown);
  const int before = game_.SoundCount(kSeCursorMove);
  // 60 frames take in the first press and the repeat. The second finds the cursor already on the
  // lower row, so it neither wraps round nor sounds.
  game_.Step(60);
  EXPECT_EQ(ctrl->cursor, 1);
  EXPECT_EQ(game_.SoundCount(kSeCursorMove) - before, 1);
  game_.HoldPad(0);
  game_.Step(4);
  // The cursor sprite eases to the lower row.
  EXPECT_NEAR(FindObject<CG>(CG::kCursor)->spriteBlock.y, 326.0f, 0.1f);
}

TEST_F(ContinueScreen, TakingTheContinueGivesThreeShipsAndAClearedScore) {
  gGameState->score = 123450;
  gGameState->currentArea = 2;
  gGameState->extendsGiven = 4;
  ASSERT_TRUE(LoseLastShip(3));
  OpenUntilChoosing();
  // Read after the opening, so the difference below holds only the sound of the tap itself.
  const int decides = game_.SoundCount(kSeDecide);
  Tap(fighter_);
  EXPECT_EQ(CountObjects<C>(), 0u);
  EXPECT_EQ(gPause, 0);
  EXPECT_EQ(game_.SoundCount(kSeDecide) - decides, 1);
  // A reference to the live state, not a copy: the checks after the second continue read the new
  // values through it.
  const GameState& s = *gGameState;
  EXPECT_EQ(s.credits, 2);
  EXPECT_EQ(s.ships, 3);
  EXPECT_EQ(s.score, 0);
  EXPECT_EQ(s.extendsGiven, 0);
  EXPECT_EQ(s.continued, 1);
  EXPECT_EQ(s.scoreAtFirstContinue, 123450);
  EXPECT_EQ(s.areaAtFirstContinue, 2);
  game_.Step(2);
  EXPECT_NE(GetPlayerState(), kPlayerDeath) << "the next ship comes";
  EXPECT_EQ(CountObjects<CGameOverCtrl>(), 0u);

  // A second continue keeps the first one's score for the ranking.
  gGameState->score = 999;
  ASSERT_TRUE(LoseLastShip(2));
  OpenUntilChoosing();
  Tap(pause_);
  EXPECT_EQ(s.credits, 1);
  // The score was 999 at this second continue; the stored value must still be the one from the
  // first.
  EXPECT_EQ(s.scoreAtFirstContinue, 123450);
}

TEST_F(ContinueScreen, GivingUpKeepsTheCreditsAndShowsGameOver) {
  ASSERT_TRUE(LoseLastShip(3));
  OpenUntilChoosing();
  const int decides = game_.SoundCount(kSeDecide);
  Tap(kPadDown);
  Tap(fighter_);
  EXPECT_EQ(game_.SoundCount(kSeDecide) - decides, 0) << "no sound for giving up";
  EXPECT_EQ(gGameState->credits, 3);
  EXPECT_EQ(gPause, 0);
  game_.Step(2);
  EXPECT_EQ(CountObjects<CGameOverCtrl>(), 1u);
}

TEST_F(ContinueScreen, PlaybackHasNoContinueAndReturnsToTheTitle) {
  // Set before the death, with credits to spare, so that playback alone accounts for the missing
  // continue screen.
  gReplayLog.playback = 1;
  ASSERT_TRUE(LoseLastShip(5));
  EXPECT_EQ(CountObjects<C>(), 0u);
  game_.Step(2);
  CGameOverCtrl* caption = FindObject<CGameOverCtrl>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(gPause, 0);
  while (caption->workInt[CGameOverCtrl::kFrame] < CGameOverCtrl::kEndFrame - 1) game_.Step();
  // The loop above stops one frame short of kEndFrame, so this single step is the one that asks
  // for the scene. The caption is not read after it.
  game_.Step();
  EXPECT_EQ(gSceneRequest, kSceneTitle);
  EXPECT_EQ(gGameState->credits, 5);
}

TEST(GameOverCaption, FadesFrom240AndEndsTheGameAt300) {
  GameHarness game;
  zet::ReleaseMusicSlots();
  auto stops = std::make_shared<int>(0);
  zet::gMusic[0] = new CountingTrack(stops);
  // Both slots share one counter, so it goes up by 2 on each frame that stops them both.
  zet::gMusic[1] = new CountingTrack(stops);
  game.Step(2);
  // Switched on beforehand so that the check for 0 at the end shows the caption turning it off.
  gFastForward = 1;
  auto* caption = new CGameOverCtrl;
  game.Step();
  EXPECT_EQ(game.SoundCount(kSeGameOver), 1);
  EXPECT_EQ(game.Sounds().back().frame, game.Frame()) << "on its first frame";
  // The first step plays the sound but leaves the tracks alone, and the caption's counter is still
  // 0 after it. That is why the total in the marks below is exactly 2 x frame.
  EXPECT_EQ(*stops, 0);
  // Alpha gains 8 a frame: 8 at frame 1, 192 at frame 24, and 32 x 8 = 256 is held at 255. The
  // scale falls from 1.575 to 1.0 in the 23 frames between the first two marks, 0.025 a frame.
  // Alpha then stays full until it has lost 16 on frame 280, and is 0 by 296.
  struct Mark {
    int32_t frame;
    float scale;
    uint32_t alpha;
    size_t fades;
  } marks[] = {
      {1, 1.575f, 8, 0},   {24, 1.0f, 192, 0},  {32, 1.0f, 255, 0},  {239, 1.0f, 255, 0},
      {240, 1.0f, 255, 1}, {279, 1.0f, 255, 1}, {280, 1.0f, 239, 1}, {296, 1.0f, 0, 1},
  };
  for (const Mark& m : marks) {
    SCOPED_TRACE("caption frame " + std::to_string(m.frame));
    while (caption->workInt[CGameOverCtrl::kFrame] < m.frame) game.Step();
    EXPECT_NEAR(caption->spriteBlock.scaleX, m.scale, 1e-4f);
    EXPECT_EQ(caption->spriteBlock.diffuse >> 24, m.alpha);
    // Still one at 279 and later, so the fade is made once on frame 240 and not again on the
    // frames after.
    EXPECT_EQ(CountObjects<CFadeMask>(CFadeMask::kToBlack), m.fades);
    EXPECT_EQ(*stops, 2 * m.frame) << "both tracks stopped every frame";
  }
  EXPECT_EQ(game.SoundCount(kSeGameOver), 1);
  EXPECT_EQ(gSceneRequest, -1);
  const CFadeMask* fade = FindObject<CFadeMask>(CFadeMask::kToBlack);
  ASSERT_NE(fade, nullptr);
  // Begun on frame 240, a fade of 60 frames ends on 300, just as the scene changes.
  EXPECT_EQ(fade->workInt[3], 60) << "the fade's frame count";
  while (caption->workInt[CGameOverCtrl::kFrame] < 299) game.Step();
  // Shows that the player still exists here, so the null found after the next step is the work of
  // the final frame.
  ASSERT_NE(gPlayer, nullptr);
  EXPECT_EQ(gSceneRequest, -1) << "still on the caption's frame 299";
  game.Step();
  EXPECT_EQ(gSceneRequest, kSceneAfterGame) << "on the caption's frame 300";
  EXPECT_EQ(gFastForward, 0);
  EXPECT_EQ(gPlayer, nullptr) << "every object cleared";
  EXPECT_EQ(CountObjects<CGameOverCtrl>(), 0u);
}

}  // namespace

}  // namespace continue_screen_test
