#include "game/areas/area2/enemies/EnemyFactoryArea02.h"

#include "game/areas/area2/enemies/GEnemyA02M01.h"
#include "game/areas/area2/enemies/GEnemyA02S01.h"
#include "game/areas/area2/midboss/GEnemyBM02.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/areas/contract/Spawning.h"

namespace {

constexpr EnemyMaker kSmall = &MakeGEnemyA02S01;
constexpr EnemyMaker kMedium = &MakeGEnemyA02M01;
constexpr EnemyMaker kArea1Medium = &MakeGEnemyM001;
constexpr EnemyMaker kMidBoss = &MakeGEnemyBM02;
constexpr bool kExtraWave = true;

constexpr FactoryRow kRows[] = {
    {1, kSmall, 0},         // swerving gunship: a burst of pairs straight down
    {2, kSmall, 1},         // curving gunship from the top
    {3, kSmall, 2},         // curving gunship from the left; the column gives its z
    {4, kSmall, 3},         // curving gunship from the right
    {5, kSmall, 4},         // curving gunship from the top, its own explosion
    {6, kMedium, 0},        // medium craft rising from below, settles at z 3
    {7, kMedium, 3},        // medium craft from the left, settles at x -6
    {8, kMedium, 4},        // medium craft from the right, settles at x 6
    {9, kMedium, 5},        // medium craft from the left, crosses to x 6
    {10, kMedium, 6},       // medium craft from the right, crosses to x -6
    {11, kMidBoss, 0},      // the mid-boss, wherever its cell lies
    {12, kSmall, 5},        // ring carrier from the top
    {13, kSmall, 6},        // ring carrier from the left
    {14, kSmall, 7},        // ring carrier from the right
    {15, kSmall, 8},        // armoured carrier, wherever its cell lies
    {17, kArea1Medium, 4},  // area 1's armed platform
    {18, kSmall, 10},       // crossing gunship from the left, no fire
    {19, kSmall, 11},       // crossing gunship from the left, aimed triples
    {20, kSmall, 12},       // rolling battery rising to z 5
    {21, kSmall, 13},       // rolling battery rising to z 6
    {22, kSmall, 13},       // the same
    // The extra wave.
    {50, kSmall, 0, kExtraWave},   // swerving gunship
    {51, kSmall, 1, kExtraWave},   // curving gunship from the top
    {52, kSmall, 2, kExtraWave},   // curving gunship from the left
    {53, kSmall, 3, kExtraWave},   // curving gunship from the right
    {54, kSmall, 4, kExtraWave},   // curving gunship from the top
    {55, kSmall, 15, kExtraWave},  // rolling battery diving straight down
};

}  // namespace

EnemyFactoryArea02::EnemyFactoryArea02() : CTableFactory(kRows) {}

std::span<const FactoryRow> Area02FactoryRows() { return kRows; }

EnemyFactory* MakeEnemyFactoryArea02() { return new EnemyFactoryArea02; }
