// The scoring state the ship carries: gauge growth and its cap, the chain's
// steps and the multiplier, the long-chain unlock, and the extra ships.
#include <string>
#include <vector>

#include "game/objects/SoundEffects.h"
#include "game/player/PlayerTables.h"
#include "game/save/SaveData.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/PlayerWorld.h"

namespace player_test {
namespace {

using harness::GameHarness;

TEST(PlayerScoring, GaugeGrowsByDifficultyInPlayOnlyAndStopsAtTheCap) {
  struct Case {
    const char* what;
    int32_t difficulty, type;
    int32_t start;
    int32_t pad;  // Special() for the special button
    uint8_t launchHold;
    int32_t after10;
  };
  // Ten frames add 100, 80 or 60, so the gauge grows by 10, 8 or 6 a frame from EASY to HARD, and
  // type 1 leaves HARD's 6 as it is. In the last row 49950 + 100 would pass the cap and stops at
  // 49999.
  const Case cases[] = {
      {"difficulty EASY", 0, 0, 20000, 0, 0, 20100},
      {"difficulty NORMAL", 1, 0, 20000, 0, 0, 20080},
      {"difficulty HARD", 2, 0, 20000, 0, 0, 20060},
      {"difficulty HARD, APPENDIX rules", 2, 1, 20000, 0, 0, 20060},
      // Below a homing laser's cost, so that no launch spends any of it.
      {"difficulty NORMAL, special held", 1, 0, 400, -1, 0, 400},
      {"difficulty NORMAL, launch held", 1, 0, 20000, 0, 1, 20000},
      {"difficulty EASY, to the cap", 0, 0, 49950, 0, 0, 49999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.difficulty = c.difficulty, .type = c.type});
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
    ship->gauge = c.start;
    ship->launchHold = c.launchHold;
    // The -1 in a row is replaced by the mapped special button here, after the harness has been
    // built; other values go to the pad unchanged.
    game.HoldPad(c.pad < 0 ? Special() : c.pad);
    game.Step(10);
    EXPECT_EQ(ship->gauge, c.after10) << "gauge after 10 frames of play";
    // The level is the gauge in whole ten thousands: 20100 gives 2, 400 gives 0, and the cap of
    // 49999 keeps it at 4.
    EXPECT_EQ(ship->powerLevel, c.after10 / 10000);
  }
  // No growth outside play: the entry flight keeps a new ship's 20000.
  GameHarness game;
  game.Step(40);
  EXPECT_EQ(GetPlayerShip()->gauge, kNewShipGauge);
}

TEST(PlayerScoring, AddGaugeKeepsWithinZeroAndTheCap) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  const struct {
    int32_t start, add, expected;
  } cases[] = {{49950, 100, 49999}, {49899, 100, 49999}, {100, 10, 110}, {300, -500, 0}, {0, 2147483647, 49999}};
  // 49899 + 100 lands exactly on the cap, and 300 - 500 is held at 0. The largest int32_t is added
  // to an empty gauge, so the sum itself still fits and the row checks only the cap.
  for (const auto& c : cases) {
    ship->gauge = c.start;
    ship->AddGauge(c.add);
    EXPECT_EQ(ship->gauge, c.expected) << c.start << " + " << c.add;
  }
  ship->gauge = 49950;
  // The free function reaches the current ship by itself. The level follows in the next frame; an
  // uncapped 50050 would make it 5.
  AddPlayerGauge(100);
  game.Step(1);
  EXPECT_EQ(ship->powerLevel, 4);
}

TEST(PlayerScoring, ChainStepsAndTheMultiplierRiseEverySecondKillFromTheFourth) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  std::vector<int32_t> steps;
  std::vector<int32_t> multiplier;
  for (int kill = 1; kill <= 24; ++kill) {
    steps.push_back(ship->AddChain());
    // The cast drops the fraction, so the list holds the whole part, which is also what a kill is
    // paid by.
    multiplier.push_back(static_cast<int32_t>(ship->multiplier));
  }
  // Even kills from the fourth give step (kill - 2) / 2, so the 18th gives 8; odd kills before it
  // give 0. From the 18th on each kill gives step 8, and so raises the multiplier by one each time
  // instead of every second time.
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8,  //
                                         8, 8, 8, 8, 8, 8}));
  EXPECT_EQ(multiplier, (std::vector<int32_t>{2,  2,  2,  3,  3,  4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10,  //
                                              11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(ship->chainCount, kChainCountMax);
  ship->AddChain();
  EXPECT_FLOAT_EQ(ship->multiplier, 16.9999f) << "held below 17";
  EXPECT_EQ(ChainBonusTable[8], 25600);
}

TEST(PlayerScoring, MultiplierFallsBackToTwoSixtyFramesAfterTheLastHitUnlessHeld) {
  struct Case {
    const char* what;
    uint8_t sequenceHold;
    bool hitEveryFrame;
    int32_t after59, after60;
  };
  const Case cases[] = {
      {"free", 0, false, 3, 2},
      {"a sequence holds it", 1, false, 3, 3},
      {"hits hold it", 0, true, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
    // The fourth kill is the first to raise the multiplier. It leaves 3.9999, just under 4, so the
    // whole part reads 3 until frame 59 and drops to 2 on frame 60.
    for (int i = 0; i < 4; ++i) ship->AddChain();
    ASSERT_FLOAT_EQ(ship->multiplier, 3.9999f);
    ship->sequenceHold = c.sequenceHold;
    for (int frame = 1; frame <= 60; ++frame) {
      // The flag must be set again before each step, because the frame clears it.
      if (c.hitEveryFrame) ship->hitThisFrame = 1;
      game.Step(1);
      if (frame == 35) {
        EXPECT_EQ(ship->chainCount, 4);
      }
      // This holds in all three rows: a sequence or a steady run of hits keeps the multiplier up,
      // but the chain breaks all the same.
      if (frame == 36) {
        EXPECT_EQ(ship->chainCount, 0) << "the chain broke 36 frames after its last kill";
      }
      if (frame == 59) {
        EXPECT_EQ(static_cast<int32_t>(ship->multiplier), c.after59);
      }
    }
    EXPECT_EQ(static_cast<int32_t>(ship->multiplier), c.after60);
    EXPECT_EQ(ship->hitThisFrame, 0) << "cleared every frame";
  }
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  game.Step(200);
  EXPECT_EQ(ship->multiplier, 2.0f) << "never below 2";
}

// The unlock comes on the 27th kill of one unbroken chain: its tenth at the
// full count of 18. Only in normal play.
TEST(PlayerScoring, LongChainUnlockOnTheTwentySeventhKillInNormalPlayOnly) {
  struct Case {
    const char* what;
    int32_t gameMode;
    int kills;
    uint8_t unlocked;
  };
  // The streak counts the kills made at the full chain: the 18th kill makes it 1, so 26 kills give
  // 9 and 27 give 10. It grows in a replay and in the tutorial too; only the unlock depends on the
  // mode.
  const Case cases[] = {
      {"26 kills", 0, 26, 0},
      {"27 kills", 0, 27, 1},
      {"27 kills in a replay", 1, 27, 0},
      {"27 kills in the tutorial", 3, 27, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
    // The save header is global, so the unlock is cleared for each row; one won by an earlier row
    // would otherwise still be set.
    gSaveHeader.unlock[kUnlockLongChain] = 0;
    gGameMode = c.gameMode;
    for (int kill = 0; kill < c.kills; ++kill) ship->AddChain();
    gGameMode = 0;
    EXPECT_EQ(gSaveHeader.unlock[kUnlockLongChain], c.unlocked);
    EXPECT_EQ(gGameState->maxChainStreak, c.kills - 17);
  }
  // A new chain's fourth kill starts the streak again.
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  for (int kill = 0; kill < 20; ++kill) ship->AddChain();
  // Stands in for a broken chain. The 20 kills before it left a streak of 3, which the new chain
  // must bring back to 0.
  ship->chainCount = 0;
  for (int kill = 0; kill < 4; ++kill) ship->AddChain();
  EXPECT_EQ(gGameState->maxChainStreak, 0);
}

TEST(PlayerScoring, ExtendsComeOnePerFramePastEachThresholdAtMostSix) {
  struct Case {
    const char* what;
    int32_t score;
    int32_t extendsGiven;
    int frames;
    int32_t shipsGained;
  };
  // The number of extends already given picks the next threshold, and the score must be above it.
  // 13,000,001 is past the first three, so two frames give two ships and five frames give three.
  // With one given, 8,000,001 earns only the second.
  const Case cases[] = {
      {"exactly 3,000,000", 3000000, 0, 5, 0},
      {"3,000,001", 3000001, 0, 5, 1},
      {"past three thresholds: one a frame", 13000001, 0, 2, 2},
      {"past three thresholds, given time", 13000001, 0, 5, 3},
      {"past all", 2000000000, 0, 10, 6},
      {"six given already", 2000000000, 6, 10, 0},
      {"second threshold", 8000001, 1, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game;
    harness::ShipInPlay(0.0f, 0.0f);
    gGameState->score = c.score;
    gGameState->extendsGiven = c.extendsGiven;
    const int32_t ships = gGameState->ships;
    game.Step(c.frames);
    EXPECT_EQ(gGameState->ships - ships, c.shipsGained);
    EXPECT_EQ(gGameState->extendsGiven, c.extendsGiven + c.shipsGained);
    EXPECT_EQ(game.SoundCount(kSeExtend), c.shipsGained);
  }
}

TEST(PlayerScoring, EachExtendComesOnlyAboveItsOwnScore) {
  // The n-th extra ship's score: at it nothing, one point above it the ship.
  const int32_t thresholds[6] = {3000000, 8000000, 13000000, 18000000, 23000000, 28000000};
  for (int32_t given = 0; given < 6; ++given) {
    for (int32_t above : {0, 1}) {
      const int32_t score = thresholds[given] + above;
      SCOPED_TRACE(testing::Message() << "extends given " << given << ", score " << score);
      GameHarness game;
      harness::ShipInPlay(0.0f, 0.0f);
      gGameState->score = score;
      gGameState->extendsGiven = given;
      const int32_t ships = gGameState->ships;
      // Three frames leave time for a second ship, so a gain of exactly one shows that the next
      // threshold was not taken as well.
      game.Step(3);
      EXPECT_EQ(gGameState->ships - ships, above) << "ships gained";
      EXPECT_EQ(gGameState->extendsGiven, given + above);
    }
  }
}

}  // namespace
}  // namespace player_test
