// The combat bench's scene run headless: its script puts every scripted row
// on the field, the menu spawns and clears, and the dummies hold and drive
// the words the combat and player work will read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "game/areas/AreaList.h"
#include "game/areas/area1/stage/FleetObject.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/areas/common/enemies/GEnemyP001.h"
#include "game/areas/common/enemies/GEnemyS002.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"
#include "support/TempDir.h"
#include "tests/game/objects/ObjectWorld.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"
#include "tools/combatbench/BenchDummies.h"
#include "tools/combatbench/BenchScene.h"
#include "tools/combatbench/BenchSpawns.h"

namespace combat_bench_test {

namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;
using harness::PadScript;

class CombatBench : public ::testing::Test {
 protected:
  void SetUp() override { previousSpawns_ = SetDeathSpawns(&spawns); }
  void TearDown() override { SetDeathSpawns(previousSpawns_); }

  core_test::RecordingSpawns spawns;

 private:
  DeathSpawns* previousSpawns_ = nullptr;
};

// Rows the script spawns before the frame, in the bench's area.
int ScriptedRowsBefore(int32_t frame) {
  int rows = 0;
  for (const BenchSpawn& row : GetBenchSpawns())
    rows += row.area == GetBenchOptions().area && row.scriptFrame >= 0 && row.scriptFrame < frame ? 1 : 0;
  return rows;
}

TEST_F(CombatBench, ScriptPutsEveryScriptedRowOnTheField) {
  GameHarness game({.playScene = &MakeBenchScene});
  game.Step(300);
  const auto dummies = FindObjects<CBenchDummy>();
  EXPECT_EQ(static_cast<int>(dummies.size()), ScriptedRowsBefore(300));
  EXPECT_EQ(CountObjects<CBenchTurret>(), 18u);
  EXPECT_EQ(CountObjects<CBenchEmitterOwner>(), 2u);

  // Every turret fired its own kind at the ship on its first frame and once
  // a second after.
  // Turret 4 spawns at script frame 136, that is in frame 137: it fires in
  // frames 137, 197, 257.
  EXPECT_EQ(std::count(spawns.log.begin(), spawns.log.end(), "bullet 4"), 3);
  ASSERT_FALSE(spawns.bullets.empty());
  for (const auto& bullet : spawns.bullets) EXPECT_EQ(bullet.speed, 0.15f);
  const plat::Vector3 ship = gPlayer->GetPosition();
  for (CBenchTurret* turret : FindObjects<CBenchTurret>()) {
    const plat::Vector3 at = turret->GetPosition();
    const float dx = ship.x - at.x, dz = ship.z - at.z;
    const float heading = turret->AimAtPlayer();
    EXPECT_NEAR(std::sin(heading * 3.14159265f), dx / std::hypot(dx, dz), 1e-4f) << turret->bulletKind;
    EXPECT_NEAR(std::cos(heading * 3.14159265f), dz / std::hypot(dx, dz), 1e-4f) << turret->bulletKind;
  }

  // The reflector and the rammer by their words.
  int reflectors = 0, rammers = 0;
  for (CBenchDummy* d : dummies) {
    if (d->beamStop == 1) {
      ++reflectors;
      EXPECT_EQ(d->hitFlags.shotHit, kHitBlocks);
      EXPECT_EQ(d->hitFlags.playerHarm, kHarmNone);
    }
    if (d->setup.motion == DummyMotion::kRam) {
      ++rammers;
      EXPECT_EQ(d->hitFlags.playerHarm, kHarmBody);
    }
  }
  EXPECT_EQ(reflectors, 1);
  EXPECT_EQ(rammers, 1);
}

TEST_F(CombatBench, MenuSpawnsClearsAndRestartsTheScript) {
  GameHarness game({.playScene = &MakeBenchScene});
  const BenchSpawn& sixth = GetBenchSpawns()[5];
  ASSERT_EQ(sixth.scriptFrame, -1) << sixth.name;
  // Fresh presses only: each press is one frame of the word, one of release.
  // S moves down the menu, D spawns.
  PadScript script;
  for (int press = 0; press < 5; ++press) script.At(2 + 2 * press, PadButton(4)).At(3 + 2 * press, 0);
  script.At(12, PadButton(5)).At(13, 0);
  game.SetPadScript(script);
  game.Step(13);
  ASSERT_EQ(CountObjects<CBenchDummy>(), 1u);
  const CBenchDummy* made = harness::FindObject<CBenchDummy>();
  EXPECT_EQ(made->hitFlags.blastHit, kHitNone) << "the sixth row";
  EXPECT_EQ(made->homingTarget, 0);

  game.Step(18);  // the first scripted row arrives in frame 31
  EXPECT_EQ(CountObjects<CBenchDummy>(), 2u);
  game.HoldPad(PadButton(6));  // Q
  game.Step(1);
  game.HoldPad(0);
  game.Step(1);
  EXPECT_EQ(CountObjects<CBenchDummy>(), 0u);
  EXPECT_NE(gPlayer, nullptr) << "only what the bench spawned goes";

  game.HoldPad(PadButton(8));  // space
  game.Step(1);
  game.HoldPad(0);
  game.Step(30);
  EXPECT_EQ(CountObjects<CBenchDummy>(), 1u) << "the script from its start";
}

// Every area the list names brings scripted rows of its own to the bench
// (its BenchAreaN.cpp, whose group MakeBenchSpawns calls), and no row names
// an area the list does not hold.
TEST_F(CombatBench, EveryAreaHasScriptedRowsAndNoRowNamesAnother) {
  std::map<int32_t, int> scripted;
  for (const AreaDescriptor* area : AllAreas()) scripted[area->number] = 0;
  for (const BenchSpawn& row : GetBenchSpawns()) {
    const auto it = scripted.find(row.area);
    ASSERT_NE(it, scripted.end()) << row.name << " names area " << row.area;
    if (row.scriptFrame >= 0) ++it->second;
  }
  for (const auto& [number, rows] : scripted) EXPECT_GT(rows, 0) << "area " << number << " has no scripted rows";
}

// The developers' guide tells a developer the keys the menu above reads.
TEST(CombatBenchReadme, NamesTheMenusKeys) {
  const std::string guide = testing_support::ReadText(std::string(KORVANTH_RECORDED_RUNS) + "/../../doc/developers.md");
  const size_t bench = guide.find("## Combat bench");
  ASSERT_NE(bench, std::string::npos);
  const std::string section = guide.substr(bench, guide.find("\n## ", bench + 1) - bench);
  std::string flat = section;
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  EXPECT_NE(flat.find("A and S choose a row (up and down), D spawns it, Q removes everything the bench spawned, "
                      "Space runs the script again"),
            std::string::npos);
}

TEST_F(CombatBench, EmitterOwnerDrivesFireAimAndStopWords) {
  GameHarness game({.startGame = false});
  OwnerScript aimed;
  aimed.fireFrames = 3;
  aimed.pauseFrames = 2;
  auto* owner = new CBenchEmitterOwner(DummySpec{}, aimed);
  OwnerScript turning;
  turning.aimAtPlayer = false;
  turning.aim = 1.95f;
  turning.aimTurn = 0.02f;
  turning.stopAfter = 4;
  auto* turner = new CBenchEmitterOwner(DummySpec{}, turning);

  std::string fire, stop;
  std::vector<float> aims;
  for (int frame = 1; frame <= 7; ++frame) {
    game.Step(1);
    fire += std::to_string(owner->FireWord());
    stop += std::to_string(turner->StopWord());
    aims.push_back(turner->Aim());
  }
  EXPECT_EQ(fire, "1110011");
  EXPECT_EQ(stop, "0000111");
  EXPECT_NEAR(aims[0], 1.97f, 1e-5f);
  EXPECT_NEAR(aims[2], 0.01f, 1e-5f) << "wrapped into [0, 2)";
  // No player: aimed at the centre of the field, from (0, 0, 6): straight down.
  EXPECT_NEAR(owner->Aim(), 1.0f, 1e-4f);
}

TEST_F(CombatBench, RammerComesAtTheShipAndBackInAtTheTop) {
  GameHarness game;
  harness::ShipInPlay(3.0f, 0.0f);
  auto* rammer = new CBenchDummy(RammerSpec({-3.0f, 0.0f, 8.0f}));
  game.Step(1);
  const float dx = 6.0f, dz = -8.0f;
  EXPECT_NEAR(rammer->velocityX, 0.15f * dx / 10.0f, 1e-6f);
  EXPECT_NEAR(rammer->velocityZ, 0.15f * dz / 10.0f, 1e-6f);
  float lowest = rammer->GetZ();
  int returns = 0;
  for (int frame = 0; frame < 400 && returns == 0; ++frame) {
    const float before = rammer->GetZ();
    game.Step(1);
    if (rammer->GetZ() > before + 10.0f) ++returns;
    lowest = std::min(lowest, before);
  }
  EXPECT_EQ(returns, 1);
  EXPECT_LT(lowest, -12.0f);
  EXPECT_EQ(rammer->GetX(), -3.0f + rammer->velocityX) << "in again above its start, heading for the ship";
}

// The bench's script with a few menu presses, as a recorded run: a change in
// what the bench or the game core does shows here.
TEST_F(CombatBench, RecordedScriptRun) {
  SetDeathSpawns(nullptr);  // the game's own spawner: its markers count
  GameHarness game({.playScene = &MakeBenchScene});
  const std::string runs = KORVANTH_RECORDED_RUNS;
  const auto lines = harness::RecordDigests(game, PadScript::Load(runs + "/bench_script.pad"), 600, 100);
  const std::string difference = harness::CompareWithDigestFile(lines, runs + "/bench_script.digest");
  EXPECT_EQ(difference, "");
}

// The weapon rows under fire, as a recorded run: the shots break the chain
// column with chain pop-ups and the voice, the item droppers leave items
// that the fighter collects, and the homing lasers lock on.
TEST_F(CombatBench, WeaponRowsUnderFireRecordedRun) {
  SetDeathSpawns(nullptr);  // the game's own spawner: real explosions and items
  BenchOptions& options = GetBenchOptions();
  const std::string only = options.only;
  options.only = "weapon hits";
  {
    GameHarness game({.playScene = &MakeBenchScene});
    const std::string runs = KORVANTH_RECORDED_RUNS;
    const auto lines = harness::RecordDigests(game, PadScript::Load(runs + "/bench_weapons.pad"), 1100, 100);
    EXPECT_EQ(harness::CompareWithDigestFile(lines, runs + "/bench_weapons.digest"), "");
    // Sounds count once a frame.
    EXPECT_GT(game.SoundCount(kSeShotHit), 30);
    EXPECT_GE(game.SoundCount(kSeVoice), 3) << "chain steps reached";
    EXPECT_GE(game.SoundCount(kSeItem), 3) << "items collected";
    EXPECT_GE(game.SoundCount(kSePlayerLaser), 5);
  }
  options.only = only;
}

// Area 1's fleet carrier alone, with its three docked turrets, which a menu
// row destroys.
TEST_F(CombatBench, FleetCarrierRowPutsItWithItsTurretsOnTheField) {
  BenchOptions& options = GetBenchOptions();
  const std::string only = options.only;
  options.only = "fleet";
  {
    GameHarness game({.playScene = &MakeBenchScene, .shipCannotBeHit = true});
    game.Step(2710);
    ASSERT_EQ(CountObjects<CEnemyFleetObjec>(kFleetEnemyCarrierLeft), 1u);
    ASSERT_EQ(CountObjects<GEnemyS002>(kSmallDockedTurret), 3u);
    const std::vector<BenchSpawn>& rows = GetBenchSpawns();
    const auto destroy = std::find_if(rows.begin(), rows.end(), [](const BenchSpawn& row) {
      return row.name == "area 1: destroy the fleet carriers' docked turrets";
    });
    ASSERT_NE(destroy, rows.end());
    destroy->spawn();
    game.Step(2);
    EXPECT_EQ(CountObjects<GEnemyS002>(kSmallDockedTurret), 0u);
    EXPECT_EQ(FindObjects<CEnemyFleetObjec>(kFleetEnemyCarrierLeft).front()->hitFlags.shotHit, kHitTakesDamage);
  }
  options.only = only;
}

}  // namespace

}  // namespace combat_bench_test
