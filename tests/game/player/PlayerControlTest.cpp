// The ship under the player's hand: which actions a pad word means, how the
// stick moves it and where it stops, the transformations, the shot volleys,
// and the input record of a replay.
#include <cmath>
#include <string>
#include <vector>

#include "game/objects/SoundEffects.h"
#include "game/player/NormalShot.h"
#include "game/player/PlayerTables.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/Settings.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/PlayerWorld.h"
#include "tests/game/player/WeaponWorld.h"

namespace player_test {
namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;

TEST(PlayerControl, ActionButtonsFollowTheKeyMappingAndSpecialSync) {
  struct Case {
    const char* what;
    int32_t fighterKey, armerKey, specialKey, sync;
    int32_t word;
    ActionButtons expected;
  };
  const int32_t z = PadButton(0), x = PadButton(1), c = PadButton(2);
  const Case cases[] = {
      {"fighter", 0, 1, 2, 0, z, {true, false, false}},
      {"armer", 0, 1, 2, 0, x, {false, true, false}},
      {"both, sync 0: the special", 0, 1, 2, 0, z | x, {false, false, true}},
      {"both, sync 1: nothing", 0, 1, 2, 1, z | x, {false, false, false}},
      {"special over the fighter", 0, 1, 2, 1, z | c, {false, false, true}},
      {"special alone, sync 1", 0, 1, 2, 1, c, {false, false, true}},
      {"directions are no buttons", 0, 1, 2, 0, kPadUp | kPadLeft, {false, false, false}},
      {"remapped", 5, 6, 7, 0, PadButton(5) | x, {true, false, false}},
      // A value outside 0-8 is never held, whatever the word: 9 would
      // shift onto bit 13, -1 onto bit 3 (up).
      {"fighter key 9", 9, 1, 2, 0, int32_t{1} << 13, {false, false, false}},
      {"fighter key -1", -1, 1, 2, 0, kPadUp | x, {false, true, false}},
      {"special key 40", 0, 1, 40, 0, z | x, {false, false, true}},
      {"armer key 1000000", 0, 1000000, 2, 0, z, {true, false, false}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SetSetting(k.fighterKey, kKeyFighter);
    SetSetting(k.armerKey, kKeyArmer);
    SetSetting(k.specialKey, kKeySpecialAttack);
    SetSetting(k.sync, kKeySpecialSync);
    EXPECT_EQ(DecodeActionButtons(k.word), k.expected);
  }
  ResetSettings();
}

TEST(PlayerControl, StickMovesAtTheFormsSpeedInSixteenHeadings) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  struct Case {
    const char* what;
    int32_t word;
    float heading;  // half-turns
  };
  const Case cases[] = {
      {"right", kPadRight, 0.5f},
      {"left", kPadLeft, 1.5f},
      {"down", kPadDown, 1.0f},
      {"up", kPadUp, 0.0f},
      {"up and right", kPadUp | kPadRight, 0.25f},
      {"down and left", kPadDown | kPadLeft, 1.25f},
      {"left and right: up", kPadLeft | kPadRight, 0.0f},
      {"up and down: up", kPadUp | kPadDown, 0.0f},
      {"down, left and right: up", kPadDown | kPadLeft | kPadRight, 0.0f},
      {"all four: up", 15, 0.0f},
  };
  const float speeds[4] = {0.16f, 0.1f, 0.1f, 0.07f};
  for (int32_t form = kFormFighter; form <= kFormToFighter; ++form) {
    ship->form = form;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", form " + std::to_string(form));
      ship->SetVelocityFromInput(c.word);
      EXPECT_NEAR(ship->velocityX, speeds[form] * std::sin(c.heading * 3.14159265f), 1e-6f);
      EXPECT_NEAR(ship->velocityZ, speeds[form] * std::cos(c.heading * 3.14159265f), 1e-6f);
      EXPECT_NEAR(std::hypot(ship->velocityX, ship->velocityZ), speeds[form], 1e-6f);
    }
  }
  ship->SetVelocityFromInput(Fighter());
  EXPECT_EQ(ship->velocityX, 0.0f);
  EXPECT_EQ(ship->velocityZ, 0.0f);

  // In play the step is taken by the pass after the ship's move.
  ship->form = kFormFighter;
  game.HoldPad(kPadUp | kPadRight);
  game.Step(10);
  EXPECT_NEAR(std::hypot(ship->GetX(), ship->GetZ()), 1.6f, 1e-5f);
}

TEST(PlayerControl, ShipStopsOnTheFieldsEdgesExceptWhileTheLaunchCarriesIt) {
  struct Case {
    const char* what;
    float x, z;
    int32_t word;
    uint8_t launchHold;
    float endX, endZ;
  };
  const Case cases[] = {
      {"right edge", 9.0f, 0.0f, kPadRight, 0, 9.5f, 0.0f},
      {"left edge", -9.0f, 1.0f, kPadLeft, 0, -9.5f, 1.0f},
      {"top edge", 2.0f, 6.0f, kPadUp, 0, 2.0f, 6.5f},
      {"bottom edge", 0.0f, -6.0f, kPadDown, 0, 0.0f, -6.5f},
      {"corner", 9.4f, 6.4f, kPadUp | kPadRight, 0, 9.5f, 6.5f},
      {"outside, pulled onto the line", 9.6f, -7.0f, 0, 0, 9.5f, -6.5f},
      {"outside while the launch carries it", 9.6f, -7.0f, kPadLeft, 1, 9.6f, -7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(c.x, c.z);
    ship->launchHold = c.launchHold;
    game.HoldPad(c.word);
    game.Step(30);
    // The rotated step leaves a trace of the other axis.
    EXPECT_NEAR(ship->GetX(), c.endX, 1e-5f);
    EXPECT_NEAR(ship->GetZ(), c.endZ, 1e-5f);
    if (std::abs(c.endX) == kPlayerFieldX) {
      EXPECT_EQ(ship->GetX(), c.endX) << "exactly on the line";
    }
    if (std::abs(c.endZ) == kPlayerFieldZ) {
      EXPECT_EQ(ship->GetZ(), c.endZ) << "exactly on the line";
    }
  }
}

// Pushed fully to one side and then the other way within 6 frames, the
// fighter rolls over towards that other way: 0.2 a frame, ending at the
// equivalent bank on its first side.
TEST(PlayerControl, AFlickToTheOtherSideWithinSixFramesRollsTheShipOver) {
  const struct {
    int gap;  // frames from the last one banked fully left to the right press
    int32_t rollState;
  } cases[] = {{1, 1}, {5, 1}, {6, 0}, {8, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("right pressed " + std::to_string(c.gap) + " frames after the full left bank");
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
    game.HoldPad(kPadLeft);
    game.Step(15);
    ASSERT_EQ(ship->bank, -1.0f);
    game.HoldPad(0);
    game.Step(c.gap - 1);
    game.HoldPad(kPadRight);
    game.Step(1);
    EXPECT_EQ(ship->rollState, c.rollState) << "the roll state after the right press";
    if (c.rollState == 0) continue;
    std::vector<float> banks{ship->bank};
    for (int frame = 0; frame < 40 && ship->rollState != 0; ++frame) {
      game.Step(1);
      banks.push_back(ship->bank);
    }
    EXPECT_EQ(ship->rollState, 0) << "the roll ends";
    EXPECT_EQ(banks.back(), -1.0f) << "at the equivalent bank";
    for (size_t i = 1; i + 1 < banks.size(); ++i) {
      const float step = banks[i] - banks[i - 1];
      if (std::abs(step - 0.2f) > 1e-5f) {
        ADD_FAILURE() << "the bank's step on roll frame " << i << ": " << step << " vs 0.2";
        break;
      }
    }
    EXPECT_GE(banks[banks.size() - 2], 3.4444f - 0.2f) << "the last bank of the roll, short of a full turn";
  }
}

TEST(PlayerControl, TransformationsTakeSixFramesAndIgnorePressesMeanwhile) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  std::vector<int32_t> forms;
  const auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      game.Step(1);
      forms.push_back(ship->form);
    }
  };
  game.HoldPad(Armer());
  run(1);
  EXPECT_EQ(ship->form, kFormToArmer);
  game.HoldPad(Fighter());  // ignored until the armer stands
  run(6);
  EXPECT_EQ(forms, (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(ship->transformBlend, 1.0f);
  EXPECT_EQ(game.SoundCount(kSeTransform), 1);
  EXPECT_EQ(CountObjects<CEnemyMyNormalShot>(), 0u) << "no shot while turning";

  // The fighter button held since turns it back at once; the armer button
  // during that turn does nothing.
  forms.clear();
  run(1);
  game.HoldPad(Armer());
  run(6);
  EXPECT_EQ(forms, (std::vector<int32_t>{3, 3, 3, 3, 3, 3, 0}));
  EXPECT_EQ(ship->transformBlend, 0.0f);
  EXPECT_EQ(game.SoundCount(kSeTransform), 2);
}

TEST(PlayerControl, HeldFireShootsEveryFourFrames) {
  GameHarness game;
  harness::ShipInPlay(0.0f, 0.0f);
  game.Step(3);  // the cooldowns idle at 0 and -1 by turns
  game.HoldPad(Fighter());
  game.Step(16);
  const std::vector<int64_t> frames = SoundFrames(game, kSePlayerShot);
  ASSERT_EQ(frames.size(), 4u);
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 4);
  EXPECT_LE(frames[0], 5) << "at most a frame late";
}

TEST(PlayerControl, VolleyWaysFollowThePowerLevelAndTheLimitIsTestedOncePerVolley) {
  struct Case {
    int32_t level;
    int32_t liveBefore;
    std::vector<int32_t> cells;  // one per shot fired, way by way
    std::vector<int32_t> attack;
  };
  const Case cases[] = {
      {0, 0, {1, 3}, {12, 12}},
      {1, 0, {9, 11}, {12, 12}},
      {2, 0, {16, 17, 19, 20}, {5, 13, 13, 5}},
      {3, 0, {24, 25, 26, 27, 28}, {5, 13, 4, 13, 5}},
      {4, 0, {32, 33, 34, 35, 36}, {6, 14, 5, 14, 6}},
      {3, 19, {24, 25, 26, 27, 28}, {5, 13, 4, 13, 5}},  // 24 live after
      {3, 20, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.liveBefore) + " live");
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
    ship->gauge = c.level * kGaugePerPowerLevel;
    ship->powerLevel = c.level;
    ship->liveNormalShots = c.liveBefore;
    game.HoldPad(Fighter());  // the cooldowns start at 0
    game.Step(1);
    std::vector<int32_t> cells, attack;
    for (const CEnemyMyNormalShot* shot : FindObjects<CEnemyMyNormalShot>()) {
      cells.push_back(shot->billboardBlock.patternCell);
      attack.push_back(shot->attackPower);
    }
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(attack, c.attack);
    EXPECT_EQ(ship->liveNormalShots, c.liveBefore + static_cast<int32_t>(c.cells.size()));
    EXPECT_EQ(ship->shotWaveRow, c.cells.empty() ? 0 : 1);
  }
}

TEST(PlayerControl, ShotsFlyOffTheTopAndGiveTheirPlaceBack) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  ship->gauge = 0;
  ship->powerLevel = 0;
  game.HoldPad(Fighter());
  game.Step(1);
  game.HoldPad(0);
  ASSERT_EQ(ship->liveNormalShots, 2);
  CEnemyMyNormalShot* shot = FindObjects<CEnemyMyNormalShot>()[0];
  EXPECT_EQ(shot->velocityZ, 0.6f) << "level 0: straight up at 0.6";
  int frames = 1;
  while (CountObjects<CEnemyMyNormalShot>() != 0 && frames < 100) {
    game.Step(1);
    ++frames;
  }
  // From z 0.375 at 0.6 a frame: past 11.5 after 19 steps, removed the
  // frame after that move.
  EXPECT_EQ(frames, 20);
  EXPECT_EQ(ship->liveNormalShots, 0);
}

TEST(PlayerControl, ShotsOfAVanishedShipEndWithoutTouchingItsCount) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  game.HoldPad(Fighter());
  game.Step(1);
  ASSERT_GT(CountObjects<CEnemyMyNormalShot>(), 0u);
  // The ship is killed: gPlayer goes, the ship itself stays until the end
  // of the frame and its shots go on the next.
  KillObject(ship);
  gPlayer = nullptr;
  game.Step(1);
  EXPECT_EQ(CountObjects<CEnemyMyNormalShot>(), 0u);
}

TEST(PlayerControl, OuterWaysSweepWithTheWaveRow) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  ship->gauge = 3 * kGaugePerPowerLevel;
  ship->powerLevel = 3;
  std::vector<float> way4;
  for (int row = 0; row < 16; ++row) {
    ship->shotWaveRow = row;
    auto* shot = new CEnemyMyNormalShot(ship, 4);
    way4.push_back(std::atan2(shot->velocityX, shot->velocityZ) / 3.14159265f);
    auto* mirror = new CEnemyMyNormalShot(ship, 0);
    EXPECT_NEAR(mirror->velocityX, -shot->velocityX, 1e-6f);
    EXPECT_NEAR(mirror->velocityZ, shot->velocityZ, 1e-6f);
  }
  const float expected[16] = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f,  0.06f,  0.05f,  0.04f,
                              0.03f, 0.02f, 0.01f, 0.0f,  -0.01f, -0.02f, -0.03f, -0.04f};
  for (int row = 0; row < 16; ++row) EXPECT_NEAR(way4[row], expected[row], 1e-5f) << row;
  // Each volley takes the next row, the first again after the last.
  ship->shotWaveRow = 15;
  game.HoldPad(Fighter());
  game.Step(1);
  EXPECT_EQ(ship->shotWaveRow, 0) << "the row after the last";
}

TEST(PlayerControl, ReplayRecordsPlayFramesUntilTheFirstContinueAndPlaysBackThenZero) {
  {
    GameHarness game;
    game.HoldPad(kPadRight);
    game.Step(76);  // the respawn set-up, 75 frames of entry
    EXPECT_EQ(gReplayLog.Count(), 0) << "nothing before play";
    game.Step(10);
    EXPECT_EQ(gReplayLog.Count(), 10);
    EXPECT_EQ(gReplayLog.WordAt(0), kPadRight);
    gGameState->continued = 1;
    game.Step(5);
    EXPECT_EQ(gReplayLog.Count(), 10) << "stopped for good at the first continue";
  }
  // Playback: the record's words, then nothing.
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  gReplayLog.Reset();
  for (int i = 0; i < 3; ++i) gReplayLog.Append(kPadRight);
  gReplayLog.playback = 1;
  game.HoldPad(kPadLeft);  // the live pad is not read
  game.Step(10);
  EXPECT_NEAR(ship->GetX(), 0.48f, 1e-6f);
  EXPECT_EQ(gReplayLog.playbackPosition, 3);
  EXPECT_EQ(gReplayLog.Count(), 3) << "nothing recorded meanwhile";
}

TEST(PlayerControl, LaunchHoldRecordsTheLiveWordButActsOnNone) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  ship->launchHold = 1;
  game.HoldPad(kPadUp | Fighter());
  game.Step(5);
  EXPECT_EQ(gReplayLog.Count(), 5);
  EXPECT_EQ(gReplayLog.WordAt(4), kPadUp | Fighter());
  EXPECT_EQ(ship->GetZ(), 0.0f);
  EXPECT_EQ(CountObjects<CEnemyMyNormalShot>(), 0u);
  EXPECT_EQ(ship->gauge, kNewShipGauge) << "no growth while launched";
}

// A laser or missile launch holds the special back for 10 frames, and the
// shots with it; a ship back in the fighter form fires at once.
TEST(PlayerControl, CooldownsSpaceTheLaunchesAndTheVolleys) {
  const struct {
    const char* what;
    int32_t type, form;
    int32_t firstPad;  // the first frame's pad
    int32_t pad;       // from the second frame on
    int32_t sound;
    std::vector<int64_t> frames;  // of the sound, counting the first frame as 1
  } cases[] = {
      {"ORIGINAL fighter, special held: a homing laser every 10 frames",
       0,
       kFormFighter,
       Special(),
       Special(),
       kSePlayerLaser,
       {1, 11, 21, 31}},
      {"APPENDIX armer, special held: a missile every 10 frames",
       1,
       kFormArmer,
       Special(),
       Special(),
       kSeMissile,
       {1, 11, 21, 31}},
      {"ORIGINAL fighter, fire after a laser: the first volley 10 frames on",
       0,
       kFormFighter,
       Special(),
       Fighter(),
       kSePlayerShot,
       {11, 15, 19, 23}},
      {"ORIGINAL fighter turned back from the armer mid-count: a volley at once",
       0,
       kFormToFighter,
       Fighter(),
       Fighter(),
       kSePlayerShot,
       {2, 6, 10, 14}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.type = c.type});
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -4.0f);
    ship->form = c.form;
    if (c.form == kFormArmer) ship->transformBlend = 1.0f;
    if (c.form == kFormToFighter) {
      // The last frame of the turn, with both cooldowns still running from
      // before it.
      ship->transformBlend = 0.1f;
      ship->workInt[kPlayerShotCooldown] = 3;
      ship->workInt[kPlayerSpecialCooldown] = 7;
    }
    game.HoldPad(c.firstPad);
    game.Step(1);
    game.HoldPad(c.pad);
    game.Step(c.frames.back() + 2 - 1);
    std::vector<int64_t> frames = SoundFrames(game, c.sound);
    if (frames.size() > c.frames.size()) frames.resize(c.frames.size());
    EXPECT_EQ(frames, c.frames) << "the frames it played on";
  }
}

// Turning into either form straightens the ship: bank, lean and aim go to
// 0, and under ORIGINAL rules a roll under way stops; under APPENDIX rules
// it goes on.
TEST(PlayerControl, TurningIntoEitherFormStraightensTheShip) {
  const struct {
    const char* what;
    int32_t type, form;
    int32_t pad;
    int32_t rollState;  // after the press
  } cases[] = {
      {"ORIGINAL fighter, rolling, into the armer", 0, kFormFighter, Armer(), 0},
      {"APPENDIX fighter, rolling, into the armer", 1, kFormFighter, Armer(), 1},
      {"ORIGINAL armer into the fighter", 0, kFormArmer, Fighter(), 0},
      {"APPENDIX armer into the fighter", 1, kFormArmer, Fighter(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.type = c.type});
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -4.0f);
    ship->form = c.form;
    if (c.form == kFormFighter) {
      ship->rollState = 1;
      ship->bank = 1.6f;
    } else {
      ship->transformBlend = 1.0f;
      ship->bank = 0.6f;
      ship->pitchLean = -0.4f;
      // Aimed at something to its right: an APPENDIX armer by the stick, an
      // ORIGINAL one at its target.
      ship->aimAngle = 0.25f;
      (new player_test::Target(3.0f, -1.0f))->saberTarget = 1;
    }
    game.HoldPad(c.pad);
    game.Step(1);
    EXPECT_EQ(ship->form, c.form == kFormFighter ? kFormToArmer : kFormToFighter);
    EXPECT_EQ(ship->bank, 0.0f) << "bank";
    EXPECT_EQ(ship->pitchLean, 0.0f) << "lean";
    EXPECT_EQ(ship->aimAngle, 0.0f) << "aim";
    EXPECT_EQ(ship->rollState, c.rollState) << "the roll";
  }
}

// The ship's yaw turns halfway to its aim each frame, at most a quarter
// half-turn, the short way round.
TEST(PlayerControl, ShipTurnsHalfwayToItsAimAtMostAQuarterHalfTurnAFrame) {
  const struct {
    float yaw, aim, yawAfter;  // half-turns
  } cases[] = {
      {0.0f, 0.25f, 0.125f}, {0.0f, 0.5f, 0.25f}, {0.0f, 0.75f, 0.25f}, {0.0f, -0.2f, -0.1f},
      {0.0f, 1.5f, -0.25f},  {0.9f, -0.9f, 1.0f}, {-0.5f, 1.5f, -0.5f}, {0.5f, 0.0f, 0.25f},
  };
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  for (const auto& c : cases) {
    ship->modelBlock.yaw = c.yaw * kPi;
    ship->aimAngle = c.aim;
    ship->TurnTowardsAim();
    EXPECT_NEAR(ship->GetYaw() / kPi, c.yawAfter, 1e-5f) << "from " << c.yaw << " towards " << c.aim << " half-turns";
  }
}

// The armer leans 0.1 a frame with the stick, up to 1 each way, and eases
// back 0.1 a frame when let go, without a snap to level.
TEST(PlayerControl, ArmerLeansWithTheStickAndEasesBack) {
  const struct {
    const char* what;
    int32_t pad;
    int frames;
    float startBank, startLean;
    float bank, lean;
  } cases[] = {
      {"right, 3 frames", kPadRight, 3, 0.0f, 0.0f, 0.3f, 0.0f},
      {"right, 15 frames", kPadRight, 15, 0.0f, 0.0f, 1.0f, 0.0f},
      {"left, 15 frames", kPadLeft, 15, 0.0f, 0.0f, -1.0f, 0.0f},
      {"up, 4 frames", kPadUp, 4, 0.0f, 0.0f, 0.0f, -0.4f},
      {"down, 15 frames", kPadDown, 15, 0.0f, 0.0f, 0.0f, 1.0f},
      {"let go from a full bank and lean", 0, 3, 1.0f, -1.0f, 0.7f, -0.7f},
      // Within a step of level: down a step and up a step every frame, so
      // that it stays, or turns to as far the other way.
      {"let go a twentieth off level", 0, 3, 0.05f, -0.05f, 0.05f, 0.05f},
  };
  for (const int32_t type : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(type == 0 ? "ORIGINAL" : "APPENDIX") + " armer, " + c.what);
      GameHarness game({.type = type});
      CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
      ship->form = kFormArmer;
      ship->transformBlend = 1.0f;
      ship->bank = c.startBank;
      ship->pitchLean = c.startLean;
      game.HoldPad(c.pad);
      game.Step(c.frames);
      EXPECT_NEAR(ship->bank, c.bank, 1e-5f) << "bank";
      EXPECT_NEAR(ship->pitchLean, c.lean, 1e-5f) << "lean";
    }
  }
}

}  // namespace
}  // namespace player_test
