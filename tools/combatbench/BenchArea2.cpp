// Area 2's enemies, each row as the enemy map would make it (the map's id,
// the column), so each can be watched alone on area 2's resources:
// `--area=2`, and `--only="area 2:"` for these rows alone. In area 2's place
// the script brings them in a group at a time; the boss's bits and claw and
// the debris hang on a dummy in the boss's place.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/areas/area2/Area2.h"
#include "game/areas/area2/enemies/EnemyFactoryArea02.h"
#include "game/areas/area2/enemies/GEnemyA02P01.h"
#include "game/areas/area2/enemies/GEnemyA02S01.h"
#include "game/areas/area2/fortress/GEnemyBM02_02.h"
#include "game/areas/area2/midboss/GEnemyBM02.h"
#include "tools/combatbench/BenchDummies.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

void Add(std::vector<BenchSpawn>& rows, std::string name, int32_t scriptFrame, std::function<void()> spawn) {
  rows.push_back({std::move(name), scriptFrame, std::move(spawn), kArea2.number});
}

// What the map's cells make, through the area's own factory.
void Spawn(std::initializer_list<std::pair<int32_t, int32_t>> idsAndColumns) {
  EnemyFactoryArea02 factory;
  for (const auto& [id, column] : idsAndColumns) factory.CreateEnemy(id, column);
}

// A slow swaying stand-in for the area's boss, high in the field.
CBenchDummy* BossStandIn() {
  DummySpec s;
  s.position = {0.0f, 0.0f, 6.0f};
  s.motion = DummyMotion::kSway;
  s.speed = 0.02f;
  s.model = 301;  // the boss's body in area 2's resources
  s.scale = 2.0f;
  s.life = 100000;
  s.shotHit = s.blastHit = kHitBlocks;
  s.harmGroup = kHarmNone;
  return new CBenchDummy(s);
}

}  // namespace

void AddArea2EnemySpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "area 2: swerving gunships (id 1)", 60, [] { Spawn({{1, 9}, {1, 21}}); });
  Add(rows, "area 2: curving gunships from the top (ids 2, 5)", 200, [] { Spawn({{2, 8}, {5, 15}, {2, 22}}); });
  Add(rows, "area 2: curving gunships from the sides (ids 3, 4)", 380, [] { Spawn({{3, 7}, {4, 8}}); });
  Add(rows, "area 2: crossing gunships (ids 18, 19)", 560, [] { Spawn({{18, 5}, {19, 8}}); });
  Add(rows, "area 2: ring carriers with their craft (ids 12, 13, 14)", 800, [] {
    Spawn({{12, 15}, {13, 6}, {14, 7}});
  });
  Add(rows, "area 2: armoured carrier and its loop launchers (id 15)", 1200, [] { Spawn({{15, 0}}); });
  Add(rows, "area 2: rolling batteries rising (ids 20, 21)", 1800, [] { Spawn({{20, 10}, {21, 20}}); });
  Add(rows, "area 2: diving rolling batteries (extra wave id 55)", 2100, [] {
    for (int32_t column : {8, 22}) new GEnemyA02S01(15, column);
  });
  Add(rows, "area 2: medium craft from below (id 6)", 2300, [] { Spawn({{6, 15}}); });
  Add(rows, "area 2: medium craft from the sides (ids 7, 8)", 2700, [] { Spawn({{7, 6}, {8, 8}}); });
  Add(rows, "area 2: the mid-boss (id 11)", 3100, [] { Spawn({{11, 0}}); });
  // A wreck without the long fight: one hit on the left gunship ends it, and
  // the right one, left alone, fires its spread. The controller is built as
  // the map makes it, with its gunships made here in its place, so that a
  // life can be set.
  Add(rows, "area 2: the mid-boss, one gunship on its last point of life", 4300, [] {
    auto* controller = new GEnemyBM02(GEnemyBM02::kController, nullptr);
    (new GEnemyBM02(GEnemyBM02::kLeftBody, controller))->life = 1;
    new GEnemyBM02(GEnemyBM02::kRightBody, controller);
    controller->workInt[GEnemyBM02::kState] = GEnemyBM02::kArrive;
  });
  Add(rows, "area 2: the boss's bits and second claw", 5000, [] {
    CBenchDummy* boss = BossStandIn();
    new GEnemyA02P01(GEnemyA02P01::kLaserBit, boss, -1.0f, 0.0f, 0.0f, 0);
    new GEnemyA02P01(GEnemyA02P01::kMissileBit, boss, 1.0f, 0.0f, 0.0f, 1);
    new GEnemyA02P01(GEnemyA02P01::kSecondClaw, nullptr, -5.0f, 0.0f, 9.0f, 0);
  });
  Add(rows, "area 2: debris under the field", 5000, [] {
    for (int n = 0; n < 48; ++n) new GEnemyA02P01(GEnemyA02P01::kDebris, nullptr, 0.0f, 0.0f, 0.0f, 0);
  });
  // From the menu only.
  Add(rows, "area 2: medium craft across the field (ids 9, 10)", -1, [] { Spawn({{9, 6}, {10, 9}}); });
  Add(rows, "area 2: area 1's armed platform (id 17)", -1, [] { Spawn({{17, 15}}); });
  // The fortress's serpent without its core: it hunts until the bench moves on.
  Add(rows, "area 2: the fortress's serpent", -1, [] { MakeSerpent(nullptr); });
}
