// Each area played whole through the harness, from its first frame to its
// end, on its own map and factory, with a ship that cannot be hit: once
// firing and drifting from side to side (the area's watch may play a set
// piece its own way), which destroys what it can, on NORMAL; once idle,
// which every set piece and the boss must outlast by themselves, on the
// difficulty the area's descriptor gives it (EASY or HARD, the other being
// its recorded opening's). Each run must reach the
// area's end within the area's frame budget: a full game goes on to the
// next scene, a game of one area ends with the game-over caption. The
// digests along the way and at the end, and the idle run's stage timeline
// (the figures the area's wave file is placed by), are kept under
// tests/runs; the area's watch (tests/game/areas/areaN/AreaNWatch.cpp) adds
// what its set pieces must show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/areas/common/FactoryTable.h"
#include "game/areas/common/StageController.h"
#include "game/objects/DeathSpawns.h"
#include "game/save/SaveData.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/GameGlobals.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/game/areas/AreaParams.h"
#include "tests/harness/AreaWatch.h"
#include "tests/harness/ObjectQueries.h"
#include "tests/harness/RegressionRun.h"

namespace area_test {
namespace {

using harness::WholeRunKind;

// The area's own factory, noting every extra-wave enemy it makes.
const AreaDescriptor* gPlayed = nullptr;
int gExtraWaveMade = 0;

class NotingFactory final : public EnemyFactory {
 public:
  NotingFactory() : area_(gPlayed->makeFactory()), table_(dynamic_cast<CTableFactory*>(area_.get())) {}
  CEnemyGlobal* CreateEnemy(int32_t typeId, int32_t column) override {
    CEnemyGlobal* made = area_->CreateEnemy(typeId, column);
    const FactoryRow* row = table_ != nullptr ? FindFactoryRow(table_->Rows(), typeId, true) : nullptr;
    if (made != nullptr && row != nullptr && row->extraWaveOnly) ++gExtraWaveMade;
    return made;
  }

 private:
  std::unique_ptr<EnemyFactory> area_;
  const CTableFactory* table_;
};

EnemyFactory* MakeNotingFactory() { return new NotingFactory; }

harness::WholeRun PlayWhole(const AreaDescriptor& area, WholeRunKind kind, harness::AreaWatch& watch) {
  testing_support::ScopedProgramFolder folder;
  testing_support::CopyGeneratedFile(folder.program(), NativeMapFile(area));
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own explosions and items
  harness::WholeRun run;
  gPlayed = &area;
  gExtraWaveMade = 0;
  {
    // The firing run plays NORMAL; the idle one and the opening play EASY
    // and HARD between them.
    harness::GameHarness game({.difficulty = kind == WholeRunKind::kFiring ? kRunNormal : area.runs.idleDifficulty,
                               .area = HarnessArea(area),
                               .playScene = area.makeStage,
                               .enemyFactory = &MakeNotingFactory,
                               .camera = harness::CameraMode::kPlay,
                               .draw = harness::DrawMode::kDrop,
                               .shipCannotBeHit = true});
    EXPECT_EQ(LoadEnemyMap(area.map), 1);
    const int32_t startArea = kind == WholeRunKind::kFiring ? area.runs.fireStartArea : area.runs.idleStartArea;
    if (startArea >= 0) gGameState->startArea = startArea;
    gSaveHeader.highestArea = 0;
    watch.Start();
    game.SetPadScript(kind == WholeRunKind::kFiring ? watch.FiringPad(area) : harness::PadScript{});
    run.area = harness::RunArea(
        game, area.runs.frameBudget, [] { return harness::FindObject<CStageController>(); },
        [&] {
          if (game.Frame() % area.runs.digestEvery == 0) run.digests.push_back(game.Digest().Line());
          for (; gExtraWaveMade > 0; --gExtraWaveMade) run.extraWaveFrames.push_back(game.Frame());
          watch.AfterFrame(game.Frame(), run.moments);
        });
    run.digests.push_back(game.Digest().Line());
    run.highestArea = gSaveHeader.highestArea;
  }
  SetDeathSpawns(previous);
  gPlayed = nullptr;
  return run;
}

// The scene a full game requests at the area's end; a game of one area
// shows the game-over caption and requests none.
int32_t SceneAtTheEnd(const AreaDescriptor& area, int32_t startArea) {
  if (startArea != 0) return -1;
  return area.number < kAreaCount ? area.Scene() + 1 : kSceneEnding;
}

// Plays the area whole and checks its end, what its watch looks for and its
// digests.
void PlayAndCheck(const AreaDescriptor& area, WholeRunKind kind, harness::WholeRun& run) {
  const bool firing = kind == WholeRunKind::kFiring;
  const auto watch = harness::MakeAreaWatch(area.number);
  run = PlayWhole(area, kind, *watch);
  ASSERT_TRUE(run.area.ended) << "still running at frame " << run.area.endFrame;
  const int32_t startArea = firing ? area.runs.fireStartArea : area.runs.idleStartArea;
  EXPECT_EQ(run.area.sceneRequested, SceneAtTheEnd(area, startArea >= 0 ? startArea : HarnessArea(area)));
  for (const std::string& failure : watch->Check(kind, run)) ADD_FAILURE() << failure;
  EXPECT_EQ(
      harness::CompareWithDigestFile(run.digests, RunFile(area, firing ? "_whole_fire.digest" : "_whole_idle.digest")),
      "");
}

class AreaWholeRun : public testing::TestWithParam<const AreaDescriptor*> {};

TEST_P(AreaWholeRun, AFiringDriftingShipReachesTheEnd) {
  harness::WholeRun run;
  PlayAndCheck(*GetParam(), WholeRunKind::kFiring, run);
}

#ifndef KORVANTH_SANITIZED  // the normal build's alone (tests/harness/AreaRun.h)
TEST_P(AreaWholeRun, AnIdleShipOutlastsEverySetPieceOnTheMeasuredTimeline) {
  harness::WholeRun run;
  PlayAndCheck(*GetParam(), WholeRunKind::kIdle, run);
  if (HasFatalFailure()) return;
  EXPECT_EQ(
      harness::CompareWithDigestFile(harness::TimelineLines(run.area.timeline), RunFile(*GetParam(), "_timeline.txt")),
      "");
}
#endif

#ifdef KORVANTH_SANITIZED
// The sanitizer build plays area 1's firing run alone (tests/harness/AreaRun.h).
INSTANTIATE_TEST_SUITE_P(Areas, AreaWholeRun, testing::Values(RecordedAreas().front()), AreaKey);
#else
INSTANTIATE_TEST_SUITE_P(Areas, AreaWholeRun, testing::ValuesIn(RecordedAreas()), AreaKey);
#endif

}  // namespace
}  // namespace area_test
