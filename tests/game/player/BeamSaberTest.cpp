// The beam saber: the swing's blade, after-images and hit boxes, their
// lifetimes, the once-a-frame hit over five boxes, the hit-stop setting and
// the top-multiplier unlock.
#include <gtest/gtest.h>

#include <vector>

#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "game/player/BeamSaber.h"
#include "game/player/EffectPlayer.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/PlayerWorld.h"
#include "tests/game/player/WeaponWorld.h"
#include "tests/harness/GameHarness.h"

namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;
using player_test::MakePart;
using player_test::Target;

// The ORIGINAL armer in play low on the field.
CEnemyPlayer* ArmerShip() {
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -4.0f);
  ship->form = kFormArmer;
  ship->transformBlend = 1.0f;
  return ship;
}

// With the armer button held the ORIGINAL armer swings every 8 frames (6
// swinging, 1 finished, 1 ready) in combos of three, swing kinds 1, 2 and
// 3; the third opens a 25-frame window that must run out before the next
// combo. The APPENDIX armer swings once a press.
TEST(BeamSaber, AHeldArmerButtonSwingsInCombosOfThree) {
  const struct {
    const char* what;
    int32_t type;
    std::vector<int64_t> gaps;  // frames from one swing to the next
    std::vector<int32_t> kinds;
  } cases[] = {
      {"ORIGINAL rules", 0, {8, 8, 25, 8, 8, 25, 8, 8}, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
      {"APPENDIX rules: one swing a press", 1, {}, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.type = c.type});
    CEnemyPlayer* ship = ArmerShip();
    game.HoldPad(player_test::Armer());
    std::vector<int64_t> frames;
    std::vector<int32_t> kinds;
    for (int frame = 0; frame < 100; ++frame) {
      const int swings = game.SoundCount(kSeBlade);
      game.Step(1);
      if (game.SoundCount(kSeBlade) == swings) continue;
      frames.push_back(frame);
      kinds.push_back(ship->swingKind);
    }
    std::vector<int64_t> gaps;
    for (size_t i = 1; i < frames.size(); ++i) gaps.push_back(frames[i] - frames[i - 1]);
    EXPECT_EQ(gaps, c.gaps) << "frames from one swing to the next";
    EXPECT_EQ(kinds, c.kinds) << "the swing kinds in turn";
  }
}

TEST(BeamSaber, OneSwingMakesABladeFiveBoxesAndFourAfterImagesAFrame) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  game.HoldPad(player_test::Armer());
  game.Step(1);
  ASSERT_EQ(CountObjects<CEnemyBeamSaber001>(), 1u);
  EXPECT_EQ(CountObjects<CEnemyBeamSaberShadow>(), 4u);
  EXPECT_EQ(game.SoundCount(kSeBlade), 1);
  const std::vector<CEnemyBeamSaberHitCheck*> boxes = FindObjects<CEnemyBeamSaberHitCheck>();
  ASSERT_EQ(boxes.size(), 5u);
  // A fan on a circle of radius 2 in front of the ship.
  const plat::Vector3 p = ship->GetPosition();
  for (const CEnemyBeamSaberHitCheck* b : boxes) {
    const plat::Vector3 at = b->GetPosition();
    EXPECT_NEAR((at.x - p.x) * (at.x - p.x) + (at.z - p.z) * (at.z - p.z), 4.0f, 0.05f);
    EXPECT_GT(at.z, p.z);
  }
}

TEST(BeamSaber, LifetimesOfBladeAfterImagesAndBoxes) {
  GameHarness game;
  ArmerShip();
  game.HoldPad(player_test::Armer());
  game.Step(1);
  game.HoldPad(0);
  const ObjectRef<> blade(FindObjects<CEnemyBeamSaber001>()[0]);
  const ObjectRef<> box(FindObjects<CEnemyBeamSaberHitCheck>()[0]);
  const ObjectRef<> firstImage(FindObjects<CEnemyBeamSaberShadow>()[0]);
  game.Step(6);
  EXPECT_NE(blade.Live(), nullptr);
  EXPECT_EQ(CountObjects<CEnemyBeamSaberShadow>(), 28u) << "four a frame";
  game.Step(1);
  EXPECT_EQ(blade.Live(), nullptr) << "eight frames";
  game.Step(4);
  EXPECT_NE(box.Live(), nullptr);
  game.Step(1);
  EXPECT_EQ(box.Live(), nullptr) << "thirteen updates";
  game.Step(26);
  EXPECT_NE(firstImage.Live(), nullptr);
  game.Step(1);
  EXPECT_EQ(firstImage.Live(), nullptr) << "forty frames";
}

TEST(BeamSaber, AfterImageCellsAndTheirCap) {
  struct Case {
    int32_t age, bladeFrame, code, cell;
  };
  const Case cases[] = {
      // Past the blade's eighth frame the second rule always runs over 511.
      {0, 0, 3, 48},  {1, 2, 0, 67},   {2, 5, 1, 151},  {3, 5, 2, 494},
      {6, 7, 0, 494}, {14, 0, 3, 494}, {15, 0, 0, 494}, {8, 0, 3, 494},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CEnemyBeamSaberShadow::Cell(c.age, c.bladeFrame, c.code), c.cell)
        << c.age << " " << c.bladeFrame << " " << c.code;
  }
  for (int32_t age = 0; age < 40; ++age) {
    for (int32_t f = 0; f < 8; ++f) {
      for (int32_t q = 0; q < 4; ++q) {
        const int32_t cell = CEnemyBeamSaberShadow::Cell(age, f, q);
        ASSERT_TRUE(cell >= 0 && cell <= 511);
        if (age > 14) {
          ASSERT_EQ(cell, 494);
        }
      }
    }
  }
}

TEST(BeamSaber, AfterImagesEndWhenTheRifleCharges) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  game.HoldPad(player_test::Armer());
  game.Step(2);
  ASSERT_GT(CountObjects<CEnemyBeamSaberShadow>(), 0u);
  game.HoldPad(0);
  game.Step(10);
  game.HoldPad(player_test::Special());
  game.Step(1);
  ASSERT_GT(ship->rifleLevel, 0);
  EXPECT_EQ(CountObjects<CEnemyBeamSaberShadow>(), 0u);
}

TEST(BeamSaber, BladeEndsWhenTheShipTurnsBackButBoxesHitOn) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  game.HoldPad(player_test::Armer());
  game.Step(1);
  game.HoldPad(0);
  ship->form = kFormToFighter;
  game.Step(1);
  EXPECT_EQ(CountObjects<CEnemyBeamSaber001>(), 0u);
  EXPECT_EQ(CountObjects<CEnemyBeamSaberHitCheck>(), 5u);
}

TEST(BeamSaber, FiveBoxesOverABossHitItOnceAFrame) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  game.Step(1);  // the ship's world matrix is drawn
  auto* boss = new Target(0.0f, -2.0f, 1000);
  boss->armour = 10;
  boss->halfExtentX = 3.0f;
  boss->halfExtentZ = 1.0f;
  MakePart(boss, 1.0f, -2.4f)->halfExtentX = 1.0f;
  for (CEnemyBeamSaberHitCheck* b : {new CEnemyBeamSaberHitCheck(ship, 0.0f, 0.0f, 2.0f),
                                     new CEnemyBeamSaberHitCheck(ship, -0.618034f, 0.0f, 1.902113f),
                                     new CEnemyBeamSaberHitCheck(ship, -1.175571f, 0.0f, 1.618034f),
                                     new CEnemyBeamSaberHitCheck(ship, 0.618034f, 0.0f, 1.902113f),
                                     new CEnemyBeamSaberHitCheck(ship, 1.175571f, 0.0f, 1.618034f)}) {
    b->Move();
  }
  game.Step(1);
  EXPECT_EQ(boss->life, 1000 - 60) << "70 less the armour, once";
  EXPECT_EQ(CountObjects<CEnemyEffectPlayer>(kPlayerEffectSlash), 1u);
  game.Step(1);
  EXPECT_EQ(boss->life, 1000 - 120) << "and again the next frame";
}

TEST(BeamSaber, BladeMotionStopAndTheTopMultiplierUnlock) {
  struct Case {
    const char* name;
    int32_t motionStop;
    float multiplier;
    int32_t life;
    int32_t hitStop;
    uint8_t unlock;
  };
  const Case cases[] = {
      {"kill, setting 1: hit-stop", 1, 2.0f, 50, 10, 0},
      {"kill, setting 0: none", 0, 2.0f, 50, 0, 0},
      {"no kill: no hit-stop, but x16 unlocks", 1, 16.0f, 500, 0, 1},
      {"kill at x15.9: no unlock", 1, 15.9f, 50, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game({.settings = {{"BLADE_MOTION_STOP", c.motionStop}}});
    gSaveHeader.unlock[kUnlockSaberKill] = 0;
    CEnemyPlayer* ship = ArmerShip();
    game.Step(1);
    ship->multiplier = c.multiplier;
    auto* boss = new Target(0.0f, -2.0f, c.life);
    boss->bladeStop = 1;
    (new CEnemyBeamSaberHitCheck(ship, 0.0f, 0.0f, 2.0f))->Move();
    game.Step(1);
    // Set to 10 in the collisions; the pass has counted one frame off since.
    EXPECT_EQ(gHitStop, c.hitStop > 0 ? c.hitStop - 1 : 0);
    EXPECT_EQ(gSaveHeader.unlock[kUnlockSaberKill], c.unlock);
  }
}

TEST(BeamSaber, FindSaberTargetTakesTheNearestEligibleRoot) {
  struct Case {
    const char* name;
    int32_t nearShotHit;
    uint8_t nearSaberTarget;
    int32_t nearLife;
    float nearZ;
    bool nearChosen;
  };
  // The ship at (0, -4); a far target at (6, 5) is always eligible.
  const Case cases[] = {
      {"the nearest in x and z", kHitTakesDamage, 1, 50, -1.0f, true},
      {"not a saber target", kHitTakesDamage, 0, 50, -1.0f, false},
      {"a blocker", kHitBlocks, 1, 50, -1.0f, false},
      {"already destroyed", kHitTakesDamage, 1, 0, -1.0f, false},
      {"outside the play area", kHitTakesDamage, 1, 50, -30.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    CEnemyPlayer* ship = ArmerShip();
    auto* far = new Target(6.0f, 5.0f);
    far->saberTarget = 1;
    auto* nearRoot = new Target(-8.0f, 7.0f, c.nearLife);  // the root itself is far ...
    nearRoot->saberTarget = c.nearSaberTarget;
    nearRoot->hitFlags.shotHit = c.nearShotHit;
    MakePart(nearRoot, 1.0f, c.nearZ);  // ... its part is near the ship
    CEnemyGlobal* found = FindSaberTarget(*ship);
    EXPECT_EQ(found, c.nearChosen ? static_cast<CEnemyGlobal*>(nearRoot) : far);
  }
  GameHarness game;
  EXPECT_EQ(FindSaberTarget(*ArmerShip()), nullptr) << "nothing on the field";
}

TEST(BeamSaber, BlockersSparkButLoseNothing) {
  GameHarness game;
  CEnemyPlayer* ship = ArmerShip();
  game.Step(1);
  auto* wall = new Target(0.0f, -2.0f, 50);
  wall->hitFlags.blastHit = kHitBlocks;
  (new CEnemyBeamSaberHitCheck(ship, 0.0f, 0.0f, 2.0f))->Move();
  game.Step(1);
  EXPECT_EQ(wall->life, 50);
  EXPECT_EQ(game.SoundCount(kSeSever), 1);
}

}  // namespace
