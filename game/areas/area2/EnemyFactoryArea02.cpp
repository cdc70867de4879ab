#include "game/areas/area2/EnemyFactoryArea02.h"

#include "game/areas/AreaContract.h"
#include "game/areas/area2/GEnemyA02M01.h"
#include "game/areas/area2/GEnemyA02S01.h"
#include "game/areas/area2/GEnemyBM02.h"
#include "game/areas/common/GEnemyM001.h"

namespace {

using enum Area02Enemy;

// Ids 1 to 22, by id - 1.
constexpr Area02EnemyEntry kMainIds[] = {
    {kSmall, 0},        // 1  swerving gunship: a burst of pairs straight down
    {kSmall, 1},        // 2  curving gunship from the top
    {kSmall, 2},        // 3  curving gunship from the left; the column gives its z
    {kSmall, 3},        // 4  curving gunship from the right
    {kSmall, 4},        // 5  curving gunship from the top, its own explosion
    {kMedium, 0},       // 6  medium craft rising from below, settles at z 3
    {kMedium, 3},       // 7  medium craft from the left, settles at x -6
    {kMedium, 4},       // 8  medium craft from the right, settles at x 6
    {kMedium, 5},       // 9  medium craft from the left, crosses to x 6
    {kMedium, 6},       // 10 medium craft from the right, crosses to x -6
    {kMidBoss, 0},      // 11 the mid-boss, wherever its cell lies
    {kSmall, 5},        // 12 ring carrier from the top
    {kSmall, 6},        // 13 ring carrier from the left
    {kSmall, 7},        // 14 ring carrier from the right
    {kSmall, 8},        // 15 armoured carrier, wherever its cell lies
    {kNone, 0},         // 16
    {kArea1Medium, 4},  // 17 area 1's armed platform
    {kSmall, 10},       // 18 crossing gunship from the left, no fire
    {kSmall, 11},       // 19 crossing gunship from the left, aimed triples
    {kSmall, 12},       // 20 rolling battery rising to z 5
    {kSmall, 13},       // 21 rolling battery rising to z 6
    {kSmall, 13},       // 22 the same
};

// Ids 50 to 55, only in the extra wave.
constexpr int32_t kFirstExtraId = 50;
constexpr Area02EnemyEntry kExtraIds[] = {
    {kSmall, 0},   // 50 swerving gunship
    {kSmall, 1},   // 51 curving gunship from the top
    {kSmall, 2},   // 52 curving gunship from the left
    {kSmall, 3},   // 53 curving gunship from the right
    {kSmall, 4},   // 54 curving gunship from the top
    {kSmall, 15},  // 55 rolling battery diving straight down
};

constexpr int32_t kMainIdCount = static_cast<int32_t>(sizeof kMainIds / sizeof *kMainIds);
constexpr int32_t kExtraIdCount = static_cast<int32_t>(sizeof kExtraIds / sizeof *kExtraIds);

}  // namespace

Area02EnemyEntry FindArea02Enemy(int32_t typeId, bool extraWave) {
  if (typeId >= 1 && typeId <= kMainIdCount) return kMainIds[typeId - 1];
  if (extraWave && typeId >= kFirstExtraId && typeId < kFirstExtraId + kExtraIdCount)
    return kExtraIds[typeId - kFirstExtraId];
  return {};
}

CEnemyGlobal* EnemyFactoryArea02::CreateEnemy(int32_t typeId, int32_t column) {
  // Any other value of the flag counts as off.
  const Area02EnemyEntry entry = FindArea02Enemy(typeId, gExtraWave == 1);
  switch (entry.what) {
    case kSmall:
      return new GEnemyA02S01(entry.variant, column);
    case kMedium:
      return new GEnemyA02M01(entry.variant, column, nullptr);
    case kArea1Medium:
      return new GEnemyM001(entry.variant, column, nullptr);
    case kMidBoss:
      return new GEnemyBM02(entry.variant, nullptr);
    case kNone:
      break;
  }
  return nullptr;
}

EnemyFactory* MakeEnemyFactoryArea02() { return new EnemyFactoryArea02; }
