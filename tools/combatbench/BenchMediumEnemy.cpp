// The medium enemy's rows: one per kind, each where it can be watched on
// its own (`--only="(kind 13)"`), and the carrier once more with its 76 hit
// boxes outlined and once on its last point of life, to be shot into its
// wreck. They start after the giant blast of the explosions' rows.
#include "game/areas/common/enemies/GEnemyM001.h"
#include "tools/combatbench/BenchDummies.h"
#include "tools/combatbench/BenchSpawns.h"

namespace {

struct MediumRow {
  const char* name;
  int32_t scriptFrame;
  int32_t kind;
  int32_t column;  // x = column - 15
};

constexpr MediumRow kRows[] = {
    {"medium: gunship looping up from below (kind 1)", 1000, GEnemyM001::kGunshipLoop, 11},
    {"medium: gunship dropping in from above (kind 2)", 1060, GEnemyM001::kGunshipDrop, 19},
    {"medium: armed platform, arms and lasers (kind 4)", 1120, GEnemyM001::kArmedPlatform, 15},
    {"medium: armoured platform with its disc guard (kind 9)", 1480, GEnemyM001::kArmouredPlatform, 15},
    {"medium: drone pod that lets drones loose (kind 11)", 1540, GEnemyM001::kDronePodLoaded, 15},
    {"medium: drone pod (kind 12)", 1560, GEnemyM001::kDronePod, 21},
    {"medium: carrier (kind 13)", 1900, GEnemyM001::kCarrier, 15},
    {"medium: fly-by platform from behind (kind 16)", 2500, GEnemyM001::kFlyByPlatform, 15},
    {"medium: rock (kind 17)", 2560, GEnemyM001::kRock, 10},
    {"medium: gunship diving to the bottom edge (kind 18)", 2620, GEnemyM001::kGunshipDive, 18},
    {"medium: gunship sweeping across (kind 19)", 2700, GEnemyM001::kGunshipSweep, 7},
    // Draws nothing: only the log and the object count show it.
    {"medium: the boss's escort, no figures (kind 15)", -1, GEnemyM001::kEscort, 13},
};

}  // namespace

void AddMediumEnemySpawns(std::vector<BenchSpawn>& rows) {
  for (const MediumRow& row : kRows) {
    const int32_t kind = row.kind, column = row.column;
    rows.push_back({row.name, row.scriptFrame, [kind, column] { new GEnemyM001(kind, column, nullptr); }});
  }
  // Its wreck without the long fight: one hit ends it.
  rows.push_back({"medium: carrier on its last point of life (kind 13)", 2800, [] {
                    auto* carrier = new GEnemyM001(GEnemyM001::kCarrier, 15, nullptr);
                    carrier->life = 1;
                  }});
  rows.push_back({"medium: carrier with its hit boxes outlined (kind 13)", -1, [] {
                    auto* carrier = new GEnemyM001(GEnemyM001::kCarrier, 15, nullptr);
                    new CBenchBoxOutlines(carrier);
                  }});
}
