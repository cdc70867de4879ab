// The armer's saber, the buster rifle and the APPENDIX missiles on the
// combat bench's player-weapon rows, as recorded runs: a change in how any
// of them flies, hits or scores shows in their digests.
#include <gtest/gtest.h>

#include <string>

#include "game/objects/DeathSpawns.h"
#include "game/objects/SoundEffects.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"
#include "tools/combatbench/BenchScene.h"

namespace player_weapon_runs_test {

namespace {

using harness::GameHarness;
using harness::PadScript;

struct WeaponRun {
  const char* name;
  int32_t type;
};

class PlayerWeaponRuns : public ::testing::TestWithParam<WeaponRun> {};

TEST_P(PlayerWeaponRuns, RecordedRunOnTheBench) {
  const WeaponRun& run = GetParam();
  DeathSpawns* previousSpawns = SetDeathSpawns(nullptr);  // the game's own spawner: real explosions and items
  BenchOptions& options = GetBenchOptions();
  const std::string only = options.only;
  options.only = "player weapons";
  {
    GameHarness game({.type = run.type, .playScene = &MakeBenchScene});
    const std::string runs = KORVANTH_RECORDED_RUNS;
    const std::string stem = runs + "/player_weapons_" + run.name;
    const auto lines = harness::RecordDigests(game, PadScript::Load(stem + ".pad"), 1100, 100);
    EXPECT_EQ(harness::CompareWithDigestFile(lines, stem + ".digest"), "");
    EXPECT_GT(game.SoundCount(kSeBlade), 1) << "saber swings";
    EXPECT_GT(game.SoundCount(kSeBoostStart), 0) << "the rifle reached full charge";
    if (run.type == 1) {
      EXPECT_GT(game.SoundCount(kSeMissile), 2) << "missiles launched";
    }
  }
  options.only = only;
  SetDeathSpawns(previousSpawns);
}

INSTANTIATE_TEST_SUITE_P(Rules, PlayerWeaponRuns, ::testing::Values(WeaponRun{"original", 0}, WeaponRun{"appendix", 1}),
                         [](const ::testing::TestParamInfo<WeaponRun>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace player_weapon_runs_test
