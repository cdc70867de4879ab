// The ship under a recorded hand on the combat bench, as a recorded run: a
// change in how the ship flies, fires, turns or takes the bench's bullets
// shows as a difference in its digests.
#include <gtest/gtest.h>

#include <string>

#include "game/objects/DeathSpawns.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"
#include "tools/combatbench/BenchScene.h"

namespace {

TEST(PlayerRecordedRun, ShipFlightOnTheBench) {
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own spawner: its markers count
  {
    harness::GameHarness game({.playScene = &MakeBenchScene});
    const std::string runs = KORVANTH_RECORDED_RUNS;
    const auto lines = harness::RecordDigests(game, harness::PadScript::Load(runs + "/player_flight.pad"), 700, 50);
    EXPECT_EQ(harness::CompareWithDigestFile(lines, runs + "/player_flight.digest"), "");
  }
  SetDeathSpawns(previous);
}

}  // namespace
