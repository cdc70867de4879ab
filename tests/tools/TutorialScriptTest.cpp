// The tutorial recordings' scripts played back by the game's own ship in a
// tutorial section: what the ship does while each screen of explanation
// stands, and where the script's plan puts it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/areas/area1/enemies/EnemyFactoryArea01.h"
#include "game/frontend/TutorialBackdrop.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/save/ReplayInputLog.h"
#include "game/scenes/EnemyMap.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"
#include "tools/assetgen/MapWriter.h"
#include "tools/assetgen/TutorialScript.h"

namespace tutorial_script_test {

namespace {

using assetgen::TutorialScript;

// What the ship did while one screen of explanation stood (720 frames).
struct Screen {
  int shots = 0, lasers = 0, changes = 0, swings = 0, rifleCharges = 0, rolls = 0, hits = 0;
  int32_t points = 0;
  int armouredFrames = 0;
};

// Plays a section as the game start and the scene switch set it up, and
// notes the ship's actions per screen of the section; also where the ship
// stood at some section frames.
struct Played {
  std::vector<Screen> screens;
  std::map<int, std::array<float, 2>> at;
  int shipsLost = 0;
  int lastFrame = 0;
};

// Plays section 1-3 as the game start and the scene switch set it up: the
// ship plays the recording back, the section's map (from its wave file)
// sends area 1's enemies, the gameplay generator starts at the state given.
Played Play(int section, const std::vector<int>& sample, uint32_t seed = 1) {
  harness::GameHarness game({.enemyFactory = &MakeEnemyFactoryArea01, .gameRandom = seed});
  gGameMode = 3;
  gReplayLog.Reset();
  for (int32_t w : TutorialScript(section)) gReplayLog.Append(w);
  gReplayLog.playback = 1;
  gReplayLog.plainCamera = 1;
  // The ship's first frame comes on the title's last; the scene switch
  // starts the map and makes the section's controller on the next.
  game.Step(1);
  assetgen::EnemyMapGrid grid;
  std::string error;
  EXPECT_TRUE(assetgen::TutorialEnemyMap(section, grid, error)) << error;
  ResetEnemyMap();
  gEnemySpawnerOn = 1;
  for (int row = 0; row < kEnemyMapRows; ++row)
    for (int column = 0; column < kEnemyMapColumns; ++column) gEnemyMap[row][column] = grid.at(row, column);
  new CBGTutoralCtrl(section - 1);
  Played p;
  p.screens.resize(9);
  int frame = -2;  // the set-up frame, -1, comes first
  int32_t rollState = 0;
  int32_t hitsLeft = 2;
  int32_t score = gGameState->score;
  const int ships = gGameState->ships;
  while (harness::CountObjects<CBGTutoralCtrl>() == 1 && frame < 7000) {
    const size_t sounds = game.Sounds().size();
    game.Step(1);
    ++frame;
    if (frame < 0) continue;
    Screen& s = p.screens[static_cast<size_t>(frame / 720)];
    s.points += gGameState->score - score;
    score = gGameState->score;
    for (size_t i = sounds; i < game.Sounds().size(); ++i) {
      const int32_t slot = game.Sounds()[i].slot;
      s.shots += slot == kSePlayerShot;
      s.lasers += slot == kSePlayerLaser;
      s.changes += slot == kSeTransform;
      s.swings += slot == kSeBlade;
      s.rifleCharges += slot == kSeBoostStart;
    }
    if (CEnemyPlayer* ship = GetPlayerShip()) {
      if (ship->hitsLeft < hitsLeft) ++s.hits;
      hitsLeft = ship->hitsLeft;
      if (ship->rollState != 0 && rollState == 0) ++s.rolls;
      rollState = ship->rollState;
      s.armouredFrames += ship->form == 2;
      for (int f : sample)
        if (f == frame) p.at[f] = {ship->GetX(), ship->GetZ()};
    }
  }
  p.lastFrame = frame;
  p.shipsLost = ships - gGameState->ships;
  gGameMode = 0;
  return p;
}

void ExpectNear(const std::array<float, 2>& at, float x, float z) {
  EXPECT_NEAR(at[0], x, 0.3f);
  EXPECT_NEAR(at[1], z, 0.3f);
}

TEST(TutorialScript, SectionOneShowsTheFighter) {
  const Played p = Play(1, {700, 1420, 2400});
  EXPECT_EQ(p.lastFrame, 5760 + 60) << "the section ran to its end";
  EXPECT_EQ(p.shipsLost, 0);
  const std::vector<Screen>& s = p.screens;
  EXPECT_EQ(s[0].shots + s[0].lasers, 0) << "moving only";
  EXPECT_GT(s[1].shots, 100);
  EXPECT_EQ(s[1].lasers, 0);
  EXPECT_GE(s[2].lasers, 12) << "homing lasers";
  EXPECT_GT(s[3].shots, 100) << "a chain";
  EXPECT_GE(s[5].rolls, 4);
  EXPECT_GT(s[7].shots, 100);
  int changes = 0;
  for (const Screen& screen : s) changes += screen.changes;
  EXPECT_EQ(changes, 0) << "the fighter throughout";
  for (size_t i = 0; i < s.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(s[i].hits, i == 4 ? 1 : 0) << "a hit, if any, while the hits are explained";
    if (i >= 1 && i <= 7) {
      EXPECT_GT(s[i].points, 0) << "enemies brought down";
    }
  }
  ExpectNear(p.at.at(700), 0.0f, -4.5f);
  ExpectNear(p.at.at(1420), 0.0f, -4.5f);
  ExpectNear(p.at.at(2400), 0.0f, -4.0f);
}

TEST(TutorialScript, SectionTwoShowsTheArmouredForm) {
  const Played p = Play(2, {700, 1400, 2160});
  EXPECT_EQ(p.lastFrame, 2880 + 60);
  EXPECT_EQ(p.shipsLost, 0);
  const std::vector<Screen>& s = p.screens;
  EXPECT_EQ(s[0].changes, 3) << "to the armoured form, back, and to it again";
  EXPECT_GT(s[1].armouredFrames, 700);
  EXPECT_GE(s[1].swings, 24) << "the saber, in combos of three";
  EXPECT_GE(s[2].rifleCharges, 4) << "the rifle at full charge";
  EXPECT_EQ(s[3].changes, 2);
  EXPECT_GT(s[3].shots, 20);
  EXPECT_GT(s[3].swings, 6);
  for (const Screen& screen : s) EXPECT_EQ(screen.hits, 0);
  EXPECT_GT(s[1].points, 0) << "saber kills";
  ExpectNear(p.at.at(700), 0.0f, -4.0f);
  ExpectNear(p.at.at(1400), 0.0f, -2.0f);
  ExpectNear(p.at.at(2160), -7.0f, -4.0f);
}

TEST(TutorialScript, SectionThreeShowsChainsThenTheSaber) {
  const Played p = Play(3, {700, 2390});
  EXPECT_EQ(p.lastFrame, 5040 + 60);
  EXPECT_EQ(p.shipsLost, 0);
  const std::vector<Screen>& s = p.screens;
  EXPECT_GT(s[0].shots, 100);
  EXPECT_EQ(s[1].changes, 2) << "the armoured form after the chain, and back";
  EXPECT_GE(s[1].swings, 12);
  EXPECT_GE(s[2].lasers, 8);
  EXPECT_GE(s[2].rifleCharges, 2);
  EXPECT_EQ(s[2].changes, 2);
  for (const Screen& screen : s) EXPECT_EQ(screen.hits, 0);
  EXPECT_GT(s[0].points, 0) << "a chain";
  EXPECT_GT(s[1].points, 0);
  ExpectNear(p.at.at(700), 0.0f, -4.0f);
  ExpectNear(p.at.at(2390), -5.0f, -4.0f);
}

TEST(TutorialScript, WordsHoldOnlyDirectionsAndTheThreeButtons) {
  for (int section = 1; section <= 3; ++section) {
    SCOPED_TRACE(section);
    const std::vector<int32_t> words = TutorialScript(section);
    EXPECT_EQ(static_cast<int>(words.size()), assetgen::TutorialScriptFrames(section));
    for (size_t f = 0; f < words.size(); ++f) {
      const int32_t w = words[f];
      ASSERT_EQ(w & ~0x7F, 0) << "frame " << f << ": never PAUSE";
      ASSERT_NE(w & 3, 3) << "frame " << f;
      ASSERT_NE(w & 12, 12) << "frame " << f;
      ASSERT_NE(w & 0x30, 0x30) << "frame " << f << ": FIGHTER and ARMER together are the special attack";
    }
    EXPECT_EQ(TutorialScript(section), words);
  }
}

}  // namespace

}  // namespace tutorial_script_test
