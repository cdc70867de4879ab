// Area 4's enemies, mid-boss and satellite cannon, each row as the enemy map would make it
// (the map's id, the column) where the map makes it, so each can be watched
// alone on area 4's resources: `--area=4`, and `--only="area 4:"` for these
// rows alone. In area 4's place the script brings them in a group at a
// time (the medium enemies and the satellite after the mid-boss); the
// convoy's carriers report to an unseen dummy in its caller's place, or to
// the real caller in its own row.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/areas/area4/Area4.h"
#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/enemies/EnemyFactoryArea04.h"
#include "game/areas/area4/enemies/GEnemyA04P01.h"
#include "game/areas/area4/enemies/GEnemyA04S01.h"
#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "tools/combatbench/BenchDummies.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

void Add(std::vector<BenchSpawn>& rows, std::string name, int32_t scriptFrame, std::function<void()> spawn) {
  rows.push_back({std::move(name), scriptFrame, std::move(spawn), kArea4.number});
}

// What the map's cells make, through the area's own factory.
void Spawn(std::initializer_list<std::pair<int32_t, int32_t>> idsAndColumns) {
  EnemyFactoryArea04 factory;
  for (const auto& [id, column] : idsAndColumns) factory.CreateEnemy(id, column);
}

// The convoy caller's place: still and unseen at the origin, it only hears
// the heavy tanks' reports.
CBenchDummy* ConvoyCallerStandIn() {
  DummySpec s;
  s.position = {0.0f, 0.0f, 0.0f};
  s.model = 100;  // the shared placeholder, drawn as nothing
  s.halfExtent = 0.0f;
  s.shotHit = s.blastHit = kHitNone;
  s.harmGroup = kHarmNone;
  s.homingTarget = s.saberTarget = 0;
  return new CBenchDummy(s);
}

}  // namespace

void AddArea4EnemySpawns(std::vector<BenchSpawn>& rows) {
  using K = GEnemyA04S01;
  Add(rows, "area 4: steering fliers (ids 1, 2, 3)", 60, [] { Spawn({{1, 10}, {1, 20}, {2, 7}, {3, 8}}); });
  Add(rows, "area 4: spinning fliers (ids 24 to 27)", 300, [] { Spawn({{24, 12}, {25, 6}, {26, 7}, {27, 18}}); });
  Add(rows, "area 4: ground units rising (ids 4, 7, 10)", 560, [] { Spawn({{4, 9}, {7, 21}, {10, 15}}); });
  Add(rows, "area 4: ground units from the sides (ids 28, 31)", 820, [] { Spawn({{28, 6}, {31, 7}}); });
  Add(rows, "area 4: tanks and their turrets (id 34, extra wave id 53)", 1080, [] {
    Spawn({{34, 10}, {34, 20}});
    new K(K::kTankFromBottom, 15);
  });
  Add(rows, "area 4: the ring of fliers (id 23)", 1400, [] { Spawn({{23, 0}}); });
  Add(rows, "area 4: the walker (extra wave id 58)", 2100, [] { new K(K::kWalker, 15); });
  Add(rows, "area 4: laser fliers (extra wave id 57)", 2500, [] {
    new K(K::kLaserFlier, 9);
    new K(K::kLaserFlier, 21);
  });
  Add(rows, "area 4: the convoy, three carriers bringing heavy tanks", 2900, [] {
    CBenchDummy* caller = ConvoyCallerStandIn();
    new GEnemyA04P01(GEnemyA04P01::kCarrierQuiet, caller, 7.0f, 30.0f, -90.0f, 0.0f, 1);
    new GEnemyA04P01(GEnemyA04P01::kCarrier, caller, 0.0f, 30.0f, -80.0f, 0.0f, 1);
    new GEnemyA04P01(GEnemyA04P01::kCarrierQuiet, caller, -7.0f, 30.0f, -100.0f, 0.0f, 1);
  });
  Add(rows, "area 4: the mid-boss", 5000, [] { MakeGEnemyMB04(nullptr); });
  Add(rows, "area 4: the boss, out of the shaft", 7000, [] { MakeGSBoss04(nullptr); });
  Add(rows, "area 4: missile carriers (id 13)", 11200, [] { Spawn({{13, 9}, {13, 21}}); });
  Add(rows, "area 4: battery carriers (ids 16, 17)", 11600, [] { Spawn({{16, 9}, {17, 21}}); });
  Add(rows, "area 4: the rising gunship (id 20)", 12700, [] { Spawn({{20, 11}, {20, 19}}); });
  Add(rows, "area 4: the satellite cannon and its strikes (id 22)", 13100, [] { Spawn({{22, 0}}); });
  Add(rows, "area 4: the convoy caller (id 21)", 15300, [] { Spawn({{21, 0}}); });
  // From the menu only.
  Add(rows, "area 4: blade batteries", -1, [] {
    new GEnemyMB04(GEnemyMB04::kBatteryTurningLeft, -4.0f, 0.0f, 10.0f, nullptr);
    new GEnemyMB04(GEnemyMB04::kBatteryTurningRight, 4.0f, 0.0f, 10.0f, nullptr);
  });
}
