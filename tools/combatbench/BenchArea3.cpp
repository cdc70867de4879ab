// Area 3's enemies, each row as the enemy map would make it (the map's id,
// the column), so each can be watched alone on area 3's resources:
// `--area=3`, and `--only="area 3:"` for these rows alone. In area 3's place
// the script brings them in a group at a time; the debris falls as the
// stage's mid-boss throws it.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/areas/area3/Area3.h"
#include "game/areas/area3/enemies/EnemyFactoryArea03.h"
#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/areas/area3/midboss/GEnemyMB03.h"
#include "game/areas/area3/midboss2/GEnemyMB03_02.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

void Add(std::vector<BenchSpawn>& rows, std::string name, int32_t scriptFrame, std::function<void()> spawn) {
  rows.push_back({std::move(name), scriptFrame, std::move(spawn), kArea3.number});
}

// What the map's cells make, through the area's own factory.
void Spawn(std::initializer_list<std::pair<int32_t, int32_t>> idsAndColumns) {
  EnemyFactoryArea03 factory;
  for (const auto& [id, column] : idsAndColumns) factory.CreateEnemy(id, column);
}

}  // namespace

// The map's mid-boss's body risen at the start of a phase, with the pieces
// it still has then (its shields alone in its last phase).
void MapMidBossFrom(int32_t state) {
  using M = GEnemyMB03;
  auto* body = new M(nullptr, M::kBody);
  const int32_t lastPiece = state == M::kTurnToFace ? M::kRightShield : M::kRightArm;
  for (int32_t piece = M::kLeftShield; piece <= lastPiece; ++piece) new M(body, piece);
  body->workInt[M::kState] = state;
  body->modelBlock.y = 0.0f;
  body->modelBlock.z = 6.0f;
}

void AddArea3EnemySpawns(std::vector<BenchSpawn>& rows) {
  Add(rows, "area 3: small fighters from above and below (ids 4, 5, 24, 25)", 60, [] {
    Spawn({{4, 9}, {5, 21}, {24, 12}, {25, 18}});
  });
  Add(rows, "area 3: swerving fighters (ids 11, 12)", 300, [] { Spawn({{11, 7}, {12, 23}}); });
  Add(rows, "area 3: fighters with a parting volley (ids 20, 21)", 500, [] { Spawn({{20, 15}, {21, 9}, {21, 21}}); });
  Add(rows, "area 3: a formation rising (id 1)", 800, [] { Spawn({{1, 15}}); });
  Add(rows, "area 3: formations sliding (ids 2, 3)", 1300, [] { Spawn({{2, 20}, {3, 10}}); });
  Add(rows, "area 3: side raiders over the water (ids 16 to 19)", 1800, [] {
    Spawn({{16, 14}, {17, 16}, {18, 10}, {19, 12}});
  });
  Add(rows, "area 3: crossing gunships (ids 22, 23)", 2200, [] { Spawn({{22, 6}, {23, 20}}); });
  Add(rows, "area 3: the heavy gunship (id 15)", 2700, [] { Spawn({{15, 15}}); });
  Add(rows, "area 3: station gunships firing down the field (id 7)", 3100, [] { Spawn({{7, 0}}); });
  Add(rows, "area 3: station gunships firing up the field (id 8)", 4000, [] { Spawn({{8, 0}}); });
  Add(rows, "area 3: station gunships firing across (id 9)", 4900, [] { Spawn({{9, 0}}); });
  Add(rows, "area 3: circling gunships (id 10)", 5800, [] { Spawn({{10, 0}}); });
  Add(rows, "area 3: the battleship from the left (id 13)", 6700, [] { Spawn({{13, 0}}); });
  // A sinking without the long fight: one hit brings it down.
  Add(rows, "area 3: the battleship from the right, on its last point of life", 7700, [] {
    auto* ship = new GEnemyA03S01(GEnemyA03S01::kBattleshipFromRight, 0);
    ship->life = 1;
  });
  Add(rows, "area 3: falling debris", 8500, [] {
    for (int n = 0; n < 16; ++n) {
      const float spread = static_cast<float>(n % 4) - 1.5f;
      new GEnemyA03P01(nullptr, GEnemyA03P01::kDebris, -8.0f + spread, 6.0f + spread, 20.0f, 0.2f + 0.05f * spread,
                       0.1f, -0.75f, 0, 0, 0);
    }
  });
  // From the menu only.
  Add(rows, "area 3: the map's mid-boss (id 6)", -1, [] { Spawn({{6, 0}}); });
  Add(rows, "area 3: the map's mid-boss from its arms' phase", -1, [] { MapMidBossFrom(GEnemyMB03::kTurnOver); });
  Add(rows, "area 3: the map's mid-boss from its last phase", -1, [] { MapMidBossFrom(GEnemyMB03::kTurnToFace); });
  Add(rows, "area 3: the stage's mid-boss", -1, [] { MakeGEnemyMB03_02(nullptr); });
  Add(rows, "area 3: the stage's mid-boss's set piece", -1,
      [] { new GEnemyMB03_02(nullptr, GEnemyMB03_02::kSetPiece); });
  Add(rows, "area 3: the extra wave (ids 50 to 53)", -1, [] {
    gExtraWave = 1;
    Spawn({{50, 8}, {51, 12}, {52, 18}, {53, 22}});
  });
}
