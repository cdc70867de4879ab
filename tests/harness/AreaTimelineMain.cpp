// The timeline probe of an area: from its first frame, an idle ship that
// cannot be hit and no enemies (or the area's own waves, where its stage
// waits on them), the frame of every phase and sub-state
// change of the stage until the area hands over, the map's stops and goes,
// and the moments the area's watch sees in its set pieces. The game is the
// area's firing run's (a full game), played for the area's frame budget
// (its descriptor's, as its whole-area runs are). The waves in
// tools/assetgen/maps/area0N.waves are placed by these frames.
//
//   build/tests/area_timeline      area 1
//   build/tests/area_timeline 2    area 2
//   build/tests/area_timeline 3    area 3, on its waves
//   build/tests/area_timeline 5    area 5, to the final boss's end and the ending
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/areas/AreaList.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/areas/common/StageController.h"
#include "game/player/Player.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/AreaRun.h"
#include "tests/harness/AreaWatch.h"
#include "tools/assetgen/MapWriter.h"

namespace {

void PrintMoment(const harness::Moment& moment) {
  std::printf("frame %6lld  %s\n", static_cast<long long>(moment.frame), moment.what.c_str());
}

int Probe(const AreaDescriptor& area) {
  harness::GameHarness game({.area = harness::HarnessArea(area),
                             .playScene = area.makeStage,
                             .enemyFactory = area.runs.probeOnWaves ? area.makeFactory : nullptr,
                             .camera = harness::CameraMode::kPlay,
                             .draw = harness::DrawMode::kDrop,
                             .shipCannotBeHit = true});
  if (area.runs.probeOnWaves) {
    // The map as the generator makes it from the area's wave file.
    assetgen::EnemyMapGrid grid;
    std::string error;
    if (!assetgen::AreaEnemyMap(area.number, grid, error)) {
      std::fprintf(stderr, "area_timeline: %s's waves: %s\n", area.name, error.c_str());
      return 1;
    }
    for (int row = 0; row < kEnemyMapRows; ++row)
      for (int column = 0; column < kEnemyMapColumns; ++column) gEnemyMap[row][column] = grid.at(row, column);
  }
  if (area.runs.fireStartArea >= 0) gGameState->startArea = area.runs.fireStartArea;
  const auto watch = harness::MakeAreaWatch(area.number);
  watch->Start();
  bool inPlay = false;
  uint8_t scroll = gMapScrollEnabled;
  std::vector<harness::Moment> moments;
  const harness::AreaRun run = harness::RunArea(
      game, area.runs.frameBudget, [] { return harness::FindObject<CStageController>(); },
      [&] {
        const int64_t frame = game.Frame();
        const CEnemyPlayer* ship = GetPlayerShip();
        if (!inPlay && ship != nullptr && ship->state == kPlayerPlay && ship->launchHold == 0) {
          inPlay = true;
          moments.push_back({frame, "the ship begins play"});
        }
        if (gMapScrollEnabled != scroll) {
          scroll = gMapScrollEnabled;
          moments.push_back({frame, scroll != 0 ? "the map scrolls" : "the map stops"});
        }
        watch->AfterFrame(frame, moments);
        for (const harness::Moment& moment : moments) PrintMoment(moment);
        moments.clear();
      });
  std::puts("timeline:");
  std::fputs(harness::FormatTimeline(run.timeline).c_str(), stdout);
  const long long end = run.endFrame;
  if (!run.ended) {
    std::printf("frame %6lld  still running at the end of the area's budget\n", end);
  } else if (run.sceneRequested == kSceneEnding) {
    std::printf("frame %6lld  the area ends: the ending (scene %d) requested\n", end, run.sceneRequested);
  } else if (run.sceneRequested >= 0) {
    std::printf("frame %6lld  the area ends: scene %d requested\n", end, run.sceneRequested);
  } else {
    std::printf("frame %6lld  the area ends: the game-over caption\n", end);
  }
  return run.ended ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int32_t number = argc > 1 ? std::atoi(argv[1]) : 1;
  const AreaDescriptor* area = FindArea(number);
  if (area == nullptr) {
    std::fprintf(stderr, "area_timeline: no area %s (%d to %d)\n", argv[1], AllAreas().front()->number,
                 AllAreas().back()->number);
    return 2;
  }
  return Probe(*area);
}
