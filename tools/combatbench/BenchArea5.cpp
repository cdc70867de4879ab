// Area 5's enemies, each row as the enemy map would make it (the map's id,
// the column), so each can be watched alone on area 5's resources:
// `--area=5`, and `--only="area 5:"` for these rows alone. In area 5's place
// the script brings them in a group at a time.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/areas/area5/Area5.h"
#include "game/areas/area5/enemies/EnemyFactoryArea05.h"
#include "game/areas/area5/enemies/GEnemyA05S01.h"
#include "game/areas/area5/midboss/GEnemyMB05.h"
#include "game/system/GameGlobals.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

void Add(std::vector<BenchSpawn>& rows, std::string name, int32_t scriptFrame, std::function<void()> spawn) {
  rows.push_back({std::move(name), scriptFrame, std::move(spawn), kArea5.number});
}

// What the map's cells make, through the area's own factory.
void Spawn(std::initializer_list<std::pair<int32_t, int32_t>> idsAndColumns) {
  EnemyFactoryArea05 factory;
  for (const auto& [id, column] : idsAndColumns) factory.CreateEnemy(id, column);
}

}  // namespace

void AddArea5EnemySpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "area 5: fighters from the top (id 1)", 60, [] { Spawn({{1, 9}, {1, 15}, {1, 21}}); });
  Add(rows, "area 5: fighters from the sides (ids 2, 3)", 260, [] { Spawn({{2, 8}, {3, 10}}); });
  Add(rows, "area 5: fighters from behind (id 4)", 460, [] { Spawn({{4, 11}, {4, 19}}); });
  Add(rows, "area 5: pod carrier (id 5)", 660, [] { Spawn({{5, 15}}); });
  Add(rows, "area 5: heavy carrier (id 6)", 1000, [] { Spawn({{6, 15}}); });
  // Its destruction without the long fight: one hit ends it, with its ring
  // of blasts, and the extra wave's fighters come through the factory.
  Add(rows, "area 5: heavy carrier on its last point of life, then the extra wave", 1800, [] {
    EnemyFactoryArea05 factory;
    factory.CreateEnemy(6, 15)->life = 1;
  });
  Add(rows, "area 5: the extra wave's fighters (ids 50 to 53)", 2200, [] {
    const uint8_t was = gExtraWave;
    gExtraWave = 1;
    Spawn({{50, 12}, {51, 8}, {52, 8}, {53, 18}});
    gExtraWave = was;
  });
  // The robot mid-boss's whole fight: its entrance, its arms and chest
  // guns, then its body (without a stage, its end moves nothing on).
  Add(rows, "area 5: the robot mid-boss", 2600, [] { MakeGEnemyMB05(nullptr); });
}
