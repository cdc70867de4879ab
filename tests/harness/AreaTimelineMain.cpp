// The timeline probe of area 1: a full game from its first frame, an idle
// ship that cannot be hit, the frame of every phase and sub-state change of
// the stage until the area hands over, and the moments of its set pieces.
// The waves in tools/assetgen/maps/area01.waves are placed by these frames.
//
//   build/tests/area_timeline
#include <cstdio>
#include <set>

#include "game/areas/area1/BG001BgObject.h"
#include "game/areas/area1/BGArea001.h"
#include "game/areas/area1/FleetObject.h"
#include "game/player/Player.h"
#include "tests/harness/AreaRun.h"

namespace {

using harness::CountObjects;
using harness::FindObjects;

}  // namespace

int main() {
  harness::GameHarness game({.area = 0,
                             .playScene = &MakeArea1Stage,
                             .camera = harness::CameraMode::kPlay,
                             .draw = harness::DrawMode::kDrop,
                             .shipCannotBeHit = true});
  std::set<const void*> seen;
  bool inPlay = false;
  size_t columns = 0, rocks = 0;
  const auto moment = [&game](const char* what) {
    std::printf("frame %6lld  %s\n", static_cast<long long>(game.Frame()), what);
  };
  const harness::AreaRun run = harness::RunArea(
      game, 30000, [] { return harness::FindObject<CBGArea001>(); },
      [&] {
        const CEnemyPlayer* ship = GetPlayerShip();
        if (!inPlay && ship != nullptr && ship->state == kPlayerPlay && ship->launchHold == 0) {
          inPlay = true;
          moment("the ship begins play");
        }
        for (int32_t kind : {kFleetDoomedAlly, kFleetDoomedAllyLower, kFleetDoomedAllyTimed}) {
          for (const CEnemyFleetObjec* ally : FindObjects<CEnemyFleetObjec>(kind)) {
            if (ally->workInt[kFleetDestroyed] != 0 && seen.insert(ally).second) moment("an allied ship is hit");
          }
        }
        for (int32_t kind : {kFleetEnemyCarrierLeft, kFleetEnemyCarrierRight}) {
          for (const CEnemyFleetObjec* carrier : FindObjects<CEnemyFleetObjec>(kind)) {
            if (seen.insert(carrier).second) moment("an enemy carrier comes in");
          }
        }
        const size_t nowRocks = CountObjects<CBG001_BgObject>(kSceneryRock);
        if (nowRocks > rocks) moment("the rock field comes in");
        rocks = nowRocks;
        const size_t nowColumns = CountObjects<CBG001_BgObject>(kSceneryTubeColumn);
        if (nowColumns > columns) moment("the tube column comes in");
        columns = nowColumns;
      });
  std::puts("timeline:");
  std::fputs(harness::FormatTimeline(run.timeline).c_str(), stdout);
  std::printf(
      run.ended ? "frame %6lld  the area ends: scene %d requested\n" : "frame %6lld  still running (scene %d)\n",
      static_cast<long long>(run.endFrame), run.sceneRequested);
  return run.ended ? 0 : 1;
}
