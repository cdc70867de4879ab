// Each area's opening minute under a recorded hand, as a recorded run: the
// area's map from the data tree, its factory, its stage, the ship through
// the first waves, on the difficulty the area's descriptor gives it (EASY
// or HARD, the other being its idle run's; its firing run plays NORMAL). A
// change in how the area's enemies fly, fire or die, or in the waves
// themselves, shows as a difference in the digests
// (tests/runs/<key>_opening.pad and .digest).
#include <gtest/gtest.h>

#include <string>

#include "game/objects/DeathSpawns.h"
#include "game/scenes/EnemyMap.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/game/areas/AreaParams.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"

namespace area_test {
namespace {

constexpr int64_t kOpeningFrames = 3600;
constexpr int64_t kOpeningDigestEvery = 300;

class AreaRecordedRun : public testing::TestWithParam<const AreaDescriptor*> {};

TEST_P(AreaRecordedRun, OpeningWaves) {
  const AreaDescriptor& area = *GetParam();
  testing_support::ScopedProgramFolder folder;
  testing_support::CopyGeneratedFile(folder.program(), NativeMapFile(area));
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own explosions and items
  {
    harness::GameHarness game({.difficulty = area.runs.openingDifficulty,
                               .area = HarnessArea(area),
                               .playScene = area.makeStage,
                               .enemyFactory = area.makeFactory,
                               .draw = harness::DrawMode::kDrop});
    EXPECT_EQ(LoadEnemyMap(area.map), 1);
    const auto lines = harness::RecordDigests(game, harness::PadScript::Load(RunFile(area, "_opening.pad")),
                                              kOpeningFrames, kOpeningDigestEvery);
    EXPECT_EQ(harness::CompareWithDigestFile(lines, RunFile(area, "_opening.digest")), "");
  }
  SetDeathSpawns(previous);
}

INSTANTIATE_TEST_SUITE_P(Areas, AreaRecordedRun, testing::ValuesIn(RecordedAreas()), AreaKey);

}  // namespace
}  // namespace area_test
