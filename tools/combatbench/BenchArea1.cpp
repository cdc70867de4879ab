// Area 1's enemies, each row as the enemy map would make it (the map's id,
// the column), so each can be watched alone: `--only="area 1:"`. The script
// brings them in after the recorded runs' frames, a group at a time.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/areas/area1/boss/GSBoss01.h"
#include "game/areas/area1/enemies/EnemyFactoryArea01.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

void Add(std::vector<BenchSpawn>& rows, std::string name, int32_t scriptFrame, std::function<void()> spawn) {
  rows.push_back({std::move(name), scriptFrame, std::move(spawn)});
}

// What the map's cells make, through the area's own factory.
void Spawn(std::initializer_list<std::pair<int32_t, int32_t>> idsAndColumns) {
  EnemyFactoryArea01 factory;
  for (const auto& [id, column] : idsAndColumns) factory.CreateEnemy(id, column);
}

}  // namespace

void AddArea1EnemySpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "area 1: diving fighters (id 1)", 700, [] { Spawn({{1, 9}, {1, 21}}); });
  Add(rows, "area 1: weaving fighters (id 2)", 760, [] { Spawn({{2, 10}, {2, 15}, {2, 20}}); });
  Add(rows, "area 1: risers from below (ids 3, 4)", 880, [] { Spawn({{3, 9}, {3, 21}, {4, 13}, {4, 17}}); });
  Add(rows, "area 1: side entrants (ids 5, 6)", 1060, [] { Spawn({{5, 12}, {6, 14}}); });
  Add(rows, "area 1: homing interceptors (id 7)", 1260, [] { Spawn({{7, 8}, {7, 15}, {7, 22}}); });
  Add(rows, "area 1: diving interceptors (id 9)", 1420, [] { Spawn({{9, 10}, {9, 20}}); });
  Add(rows, "area 1: hovering gunships (ids 30, 31, 32)", 1660, [] { Spawn({{30, 15}, {31, 8}, {32, 22}}); });
  Add(rows, "area 1: turret carrier from the top (id 14)", 1900, [] { Spawn({{14, 15}}); });
  Add(rows, "area 1: turret carriers from the sides (ids 15, 16)", 2260, [] { Spawn({{15, 7}, {16, 9}}); });
  // Never seen: above the top edge, until the off-field rule removes them.
  Add(rows, "area 1: craft that sit above the top edge (ids 8, 10)", -1, [] { Spawn({{8, 12}, {10, 18}}); });
  // Unseen below the field; its allied craft come with their own class.
  Add(rows, "area 1: launcher of allied craft (id 36)", -1, [] { Spawn({{36, 15}}); });
  // The bosses, after the medium enemy's rows: the mid-boss as its map cell
  // makes it (its encounter lasts 1501 frames), then the boss as the stage
  // cues it, here without a stage to signal (its whole fight, left alone,
  // takes about 9300 frames). Q clears only what each spawn made at once:
  // the boss's controller, not the body it brings a second later.
  Add(rows, "area 1: the mid-boss (id 27)", 3000, [] { Spawn({{27, 0}}); });
  Add(rows, "area 1: the boss", 4600, [] { new GSBoss01(GSBoss01::kController, nullptr); });
}
