// The timeline probe of an area: from its first frame, an idle ship that
// cannot be hit, the frame of every phase and sub-state change of the stage
// until the area hands over, and the moments of its set pieces. The waves in
// tools/assetgen/maps/area0N.waves are placed by these frames.
//
//   build/tests/area_timeline      area 1, a full game
//   build/tests/area_timeline 2    area 2, a full game from area 2
//   build/tests/area_timeline 3    area 3, a full game from area 3, on its map
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "game/areas/area1/BG001BgObject.h"
#include "game/areas/area1/BGArea001.h"
#include "game/areas/area1/FleetObject.h"
#include "game/areas/area2/BGArea002.h"
#include "game/areas/area2/GEnemyBM02_02.h"
#include "game/areas/area2/GSBoss02.h"
#include "game/areas/area2/ZolBattery.h"
#include "game/areas/area3/boss/GSBoss03.h"
#include "game/areas/area3/enemies/EnemyFactoryArea03.h"
#include "game/areas/area3/midboss/GEnemyMB03.h"
#include "game/areas/area3/midboss2/GEnemyMB03_02.h"
#include "game/areas/area3/stage/BG003BgObject.h"
#include "game/areas/area3/stage/BGArea003.h"
#include "game/player/Player.h"
#include "game/scenes/EnemyMap.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/AreaRun.h"
#include "tools/assetgen/MapWriter.h"

namespace {

using harness::CountObjects;
using harness::FindObjects;

void Report(const harness::AreaRun& run) {
  std::puts("timeline:");
  std::fputs(harness::FormatTimeline(run.timeline).c_str(), stdout);
  std::printf(
      run.ended ? "frame %6lld  the area ends: scene %d requested\n" : "frame %6lld  still running (scene %d)\n",
      static_cast<long long>(run.endFrame), run.sceneRequested);
}

int ProbeArea2() {
  harness::GameHarness game({.area = 2,
                             .playScene = &MakeArea2Stage,
                             .camera = harness::CameraMode::kPlay,
                             .draw = harness::DrawMode::kDrop,
                             .shipCannotBeHit = true});
  gGameState->startArea = 0;
  const auto moment = [&game](const char* what) {
    std::printf("frame %6lld  %s\n", static_cast<long long>(game.Frame()), what);
  };
  bool serpent = false, crumbling = false, coreOpen = false, coreDown = false, boss = false;
  uint8_t scroll = gMapScrollEnabled;
  std::set<int32_t> hubs;
  const harness::AreaRun run = harness::RunArea(
      game, 60000, [] { return harness::FindObject<CBGArea002>(); },
      [&] {
        if (gMapScrollEnabled != scroll) {
          scroll = gMapScrollEnabled;
          moment(scroll != 0 ? "the map scrolls" : "the map stops");
        }
        if (!serpent && harness::CountObjects<GEnemyBM02_02>(GEnemyBM02_02::kHead) > 0) {
          serpent = true;
          moment("the serpent rises");
        }
        if (!crumbling && harness::CountObjects<GEnemyBM02_02>(GEnemyBM02_02::kCrumblingHead) > 0) {
          crumbling = true;
          moment("the serpent crumbles");
        }
        for (const CEnemyZolBattery* hub : harness::FindObjects<CEnemyZolBattery>(CEnemyZolBattery::kHub)) {
          if (hub->workInt[CEnemyZolBattery::kState] == 2 &&
              hubs.insert(hub->workInt[CEnemyZolBattery::kHubMode]).second)
            moment("a turret ring comes out");
        }
        if (!coreOpen && harness::CountObjects<CEnemyZolBattery>(CEnemyZolBattery::kCoreTop) > 0) {
          const CEnemyZolBattery* core = harness::FindObject<CEnemyZolBattery>(CEnemyZolBattery::kCoreTop);
          if (core->workInt[CEnemyZolBattery::kState] == 2) {
            coreOpen = true;
            moment("the core top can be hit");
          }
        }
        if (!coreDown && harness::CountObjects<CEnemyZolBattery>(CEnemyZolBattery::kCoreDestroyed) > 0) {
          coreDown = true;
          moment("the core top is destroyed");
        }
        if (!boss && harness::CountObjects<GSBoss02>() > 0) {
          boss = true;
          moment("the boss is cued");
        }
      });
  Report(run);
  return run.ended ? 0 : 1;
}

// Area 3 waits on its map: the map's mid-boss (id 6) moves phase 3 on, so
// the probe plays the area's own waves, as the generator makes the map.
int ProbeArea3() {
  harness::GameHarness game({.area = 3,
                             .playScene = &MakeArea3Stage,
                             .enemyFactory = &MakeEnemyFactoryArea03,
                             .camera = harness::CameraMode::kPlay,
                             .draw = harness::DrawMode::kDrop,
                             .shipCannotBeHit = true});
  assetgen::EnemyMapGrid grid;
  std::string error;
  if (!assetgen::AreaEnemyMap(3, grid, error)) {
    std::fprintf(stderr, "area 3's waves: %s\n", error.c_str());
    return 1;
  }
  for (int row = 0; row < kEnemyMapRows; ++row)
    for (int column = 0; column < kEnemyMapColumns; ++column) gEnemyMap[row][column] = grid.at(row, column);
  gGameState->startArea = 0;
  const auto moment = [&game](const char* what) {
    std::printf("frame %6lld  row %4d  %s\n", static_cast<long long>(game.Frame()), gEnemyMapRow, what);
  };
  uint8_t scroll = gMapScrollEnabled;
  bool mapMidBoss = false, stageMidBoss = false, boss = false, formation = false;
  int32_t holderState = -1;
  const harness::AreaRun run = harness::RunArea(
      game, 60000, [] { return harness::FindObject<CBGArea003>(); },
      [&] {
        if (gMapScrollEnabled != scroll) {
          scroll = gMapScrollEnabled;
          moment(scroll != 0 ? "the map scrolls" : "the map stops");
        }
        if (!mapMidBoss && harness::CountObjects<GEnemyMB03StandIn>() > 0) {
          mapMidBoss = true;
          moment("the map's mid-boss comes");
        }
        if (!stageMidBoss && harness::CountObjects<GEnemyMB03_02StandIn>() > 0) {
          stageMidBoss = true;
          moment("the stage's mid-boss comes");
        }
        if (!boss && harness::CountObjects<GSBoss03StandIn>() > 0) {
          boss = true;
          moment("the boss comes");
        }
        if (!formation && harness::CountObjects<CBG003_BgObject>(CBG003_BgObject::kDistantFormation) > 0) {
          formation = true;
          moment("the distant formation passes");
        }
        if (const CBG003_BgObject* holder = harness::FindObject<CBG003_BgObject>(CBG003_BgObject::kPlatformHolder)) {
          if (holder->workInt[CBG003_BgObject::kState] != holderState) {
            holderState = holder->workInt[CBG003_BgObject::kState];
            char what[64];
            std::snprintf(what, sizeof what, "the platform holder: state %d", holderState);
            moment(what);
          }
        }
      });
  Report(run);
  return run.ended ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "2") == 0) return ProbeArea2();
  if (argc > 1 && std::strcmp(argv[1], "3") == 0) return ProbeArea3();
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
  Report(run);
  return run.ended ? 0 : 1;
}
