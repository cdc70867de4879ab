// The timeline probe of an area: from its first frame, an idle ship that
// cannot be hit, the frame of every phase and sub-state change of the stage
// until the area hands over, and the moments of its set pieces. The waves in
// tools/assetgen/maps/area0N.waves are placed by these frames.
//
//   build/tests/area_timeline      area 1, a full game
//   build/tests/area_timeline 2    area 2, a full game from area 2
//   build/tests/area_timeline 4    area 4, a full game from area 4
#include <cstdio>
#include <cstring>
#include <set>

#include "game/areas/area1/BG001BgObject.h"
#include "game/areas/area1/BGArea001.h"
#include "game/areas/area1/FleetObject.h"
#include "game/areas/area2/BGArea002.h"
#include "game/areas/area2/GEnemyBM02_02.h"
#include "game/areas/area2/GSBoss02.h"
#include "game/areas/area2/ZolBattery.h"
#include "game/areas/area4/boss/Boss04StandIn.h"
#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "game/areas/area4/stage/BG004BgObjMst.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/player/Player.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/AreaRun.h"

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

int ProbeArea4() {
  harness::GameHarness game({.area = 4,
                             .playScene = &MakeArea4Stage,
                             .camera = harness::CameraMode::kPlay,
                             .draw = harness::DrawMode::kDrop,
                             .shipCannotBeHit = true});
  gGameState->startArea = 0;
  const auto moment = [&game](const char* what) {
    std::printf("frame %6lld  %s\n", static_cast<long long>(game.Frame()), what);
  };
  uint8_t scroll = gMapScrollEnabled;
  int32_t subPhase = -1;
  bool midBoss = false, hittable = false, finished = false, boss = false;
  const harness::AreaRun run = harness::RunArea(
      game, 60000, [] { return harness::FindObject<CBGArea004>(); },
      [&] {
        if (gMapScrollEnabled != scroll) {
          scroll = gMapScrollEnabled;
          moment(scroll != 0 ? "the map scrolls" : "the map stops");
        }
        if (const CBG004_BgObjMst* master = harness::FindObject<CBG004_BgObjMst>();
            master != nullptr && master->SubPhase() != subPhase) {
          subPhase = master->SubPhase();
          std::printf("frame %6lld  the scroll master's sub-phase %d (z %.1f)\n", static_cast<long long>(game.Frame()),
                      subPhase, static_cast<double>(master->Z()));
        }
        const GEnemyMB04* body = harness::FindObject<GEnemyMB04>(GEnemyMB04::kBody);
        if (!midBoss && body != nullptr) {
          midBoss = true;
          moment("the mid-boss comes up from behind");
        }
        if (!hittable && body != nullptr && body->hitFlags.shotHit == kHitTakesDamage) {
          hittable = true;
          moment("the mid-boss can be hit");
        }
        if (!finished && body != nullptr && body->State() >= GEnemyMB04::kFinished) {
          finished = true;
          moment("the mid-boss is out of time");
        }
        if (!boss && harness::CountObjects<CBoss04StandIn>() > 0) {
          boss = true;
          moment("the boss (its stand-in) comes out of the shaft");
        }
      });
  Report(run);
  return run.ended ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "2") == 0) return ProbeArea2();
  if (argc > 1 && std::strcmp(argv[1], "4") == 0) return ProbeArea4();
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
