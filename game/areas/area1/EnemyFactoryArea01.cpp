#include "game/areas/area1/EnemyFactoryArea01.h"

#include "game/areas/AreaContract.h"
#include "game/areas/area1/CEM002.h"
#include "game/areas/area1/GEnemyBM01.h"
#include "game/areas/area1/GEnemyS001.h"
#include "game/areas/common/GEnemyM001.h"
#include "game/areas/common/GEnemyS002.h"

namespace {

using enum Area01Enemy;

// Ids 1 to 36, by id - 1. The gaps (13, 18, 20, 21) make nothing.
constexpr Area01EnemyEntry kMainIds[] = {
    {kSmall, 1},          // 1  diving fighter
    {kSmall, 2},          // 2  weaving fighter
    {kSmall, 3},          // 3  riser from below, to the upper line
    {kSmall, 4},          // 4  riser from below, to the lower line
    {kSmall, 5},          // 5  side entrant from the left; the column gives its height
    {kSmall, 6},          // 6  side entrant from the right
    {kSmall, 7},          // 7  homing interceptor
    {kSmall, 8},          // 8  sits above the top edge
    {kSmall, 9},          // 9  diving interceptor
    {kSmall, 10},         // 10 sits above the top edge
    {kMedium, 1},         // 11 gunship from below the plane
    {kMedium, 2},         // 12 gunship from above the plane
    {kNone, 0},           // 13
    {kTurretCarrier, 2},  // 14 turret carrier from the top
    {kTurretCarrier, 0},  // 15 turret carrier from the left; the column gives its height
    {kTurretCarrier, 1},  // 16 turret carrier from the right
    {kMedium, 4},         // 17 armed platform
    {kNone, 0},           // 18
    {kSmallCraft, 4},     // 19 unarmed platform with a twin gun
    {kNone, 0},           // 20
    {kNone, 0},           // 21
    {kSmallCraft, 1},     // 22 tumbling craft, straight down
    {kMedium, 9},         // 23 armoured platform
    {kMedium, 11},        // 24 drone pod that releases craft
    {kSmallCraft, 7},     // 25 tumbling craft, towards the ship's x
    {kSmallCraft, 8},     // 26 tumbling craft, away from the ship's x
    {kMidBoss, 0},        // 27 the mid-boss, wherever its cell lies
    {kMedium, 12},        // 28 drone pod
    {kMedium, 13},        // 29 carrier with docked craft
    {kSmall, 11},         // 30 hovering gunship, line 2, sturdy
    {kSmall, 12},         // 31 hovering gunship, line 4
    {kSmall, 13},         // 32 hovering gunship, line 6
    {kMedium, 17},        // 33 rock
    {kMedium, 18},        // 34 gunship that dives and fires up the field
    {kMedium, 19},        // 35 gunship that sweeps across
    {kSmall, 14},         // 36 launcher of allied craft
};

// Ids 50 to 59, only in the extra wave.
constexpr int32_t kFirstExtraId = 50;
constexpr Area01EnemyEntry kExtraIds[] = {
    {kMedium, 2},         // 50 gunship from above the plane
    {kSmall, 3},          // 51 riser, upper line
    {kSmall, 4},          // 52 riser, lower line
    {kMedium, 4},         // 53 armed platform
    {kSmall, 7},          // 54 homing interceptor
    {kSmall, 2},          // 55 weaving fighter
    {kTurretCarrier, 2},  // 56 turret carrier from the top
    {kSmall, 5},          // 57 side entrant from the left
    {kSmall, 6},          // 58 side entrant from the right
    {kMedium, 19},        // 59 gunship that sweeps across
};

constexpr int32_t kMainIdCount = static_cast<int32_t>(sizeof kMainIds / sizeof *kMainIds);
constexpr int32_t kExtraIdCount = static_cast<int32_t>(sizeof kExtraIds / sizeof *kExtraIds);

}  // namespace

Area01EnemyEntry FindArea01Enemy(int32_t typeId, bool extraWave) {
  if (typeId >= 1 && typeId <= kMainIdCount) return kMainIds[typeId - 1];
  if (extraWave && typeId >= kFirstExtraId && typeId < kFirstExtraId + kExtraIdCount)
    return kExtraIds[typeId - kFirstExtraId];
  return {};
}

CEnemyGlobal* EnemyFactoryArea01::CreateEnemy(int32_t typeId, int32_t column) {
  const Area01EnemyEntry entry = FindArea01Enemy(typeId, gExtraWave == 1);
  switch (entry.what) {
    case kSmall:
      return new GEnemyS001(entry.variant, column);
    case kTurretCarrier:
      return new CEM002(entry.variant, column);
    case kMedium:
      return new GEnemyM001(entry.variant, column, nullptr);
    case kSmallCraft:
      return new GEnemyS002(entry.variant, column, nullptr);
    case kMidBoss:
      // It places itself; the column is not its business.
      return new GEnemyBM01(entry.variant, nullptr);
    case kNone:
      break;
  }
  return nullptr;
}

EnemyFactory* MakeEnemyFactoryArea01() { return new EnemyFactoryArea01; }
