// Area 3's enemy factory: which id makes which class and kind, which ids
// make nothing, the extra wave's ids under each value of the flag, and
// where the made enemies take the map column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area3/enemies/EnemyFactoryArea03.h"
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/areas/area3/midboss/GEnemyMB03.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/FactoryIdTable.h"
#include "tests/harness/GameHarness.h"

namespace area3_factory_test {
namespace {

using K = GEnemyA03S01;

// One row of the id tables: the wave's enemy id, the maker function the factory should call for
// it, and the kind that maker is given.
struct IdCase {
  int32_t id;
  EnemyMaker what;
  int32_t variant;
};

constexpr EnemyMaker kAtColumn = &MakeGEnemyA03S01;
constexpr EnemyMaker kAtColumnZero = &MakeGEnemyA03S01AtColumnZero;

// Ids 1 to 25 without a gap. Id 6 is the one row with another class's maker, so its variant is 0
// and not a K kind. Id 10 goes through the column maker, unlike 7 to 9, yet the second test
// expects it at x 0 for every column tried.
const IdCase kMainIds[] = {
    {1, kAtColumn, K::kFormationRising},
    {2, kAtColumn, K::kFormationToLeft},
    {3, kAtColumn, K::kFormationToRight},
    {4, kAtColumn, K::kFighterFromAbove},
    {5, kAtColumn, K::kFighterFromAboveFar},
    {6, &MakeGEnemyMB03, 0},
    {7, kAtColumnZero, K::kDiverWave},
    {8, kAtColumnZero, K::kClimberWave},
    {9, kAtColumnZero, K::kCrosserWave},
    {10, kAtColumn, K::kCirclerWave},
    {11, kAtColumn, K::kSwervingFighter},
    {12, kAtColumn, K::kSwervingFighterFast},
    {13, kAtColumn, K::kBattleshipFromLeft},
    {14, kAtColumn, K::kBattleshipFromRight},
    {15, kAtColumn, K::kHeavyGunship},
    {16, kAtColumn, K::kSideRaiderFromLeft},
    {17, kAtColumn, K::kSideRaiderFromRight},
    {18, kAtColumn, K::kSideRaiderLowFromLeft},
    {19, kAtColumn, K::kSideRaiderLowFromRight},
    {20, kAtColumn, K::kRedFighter},
    {21, kAtColumn, K::kFighter},
    {22, kAtColumn, K::kCrossingGunshipToRight},
    {23, kAtColumn, K::kCrossingGunshipToLeft},
    {24, kAtColumn, K::kFighterFromBelow},
    {25, kAtColumn, K::kFighterFromBelowNear},
};
// These repeat the kinds of main ids 11, 4, 5 and 12, in that order.
const IdCase kExtraIds[] = {
    {50, kAtColumn, K::kSwervingFighter},
    {51, kAtColumn, K::kFighterFromAbove},
    {52, kAtColumn, K::kFighterFromAboveFar},
    {53, kAtColumn, K::kSwervingFighterFast},
};

// Covers both edges of the valid ranges (0, 26 to 49, 54), the negative of a real id (-6) and the
// 16-bit extremes.
std::vector<int32_t> IdsThatMakeNothing() {
  std::vector<int32_t> ids = {0, -1, -6, -32768, 54, 55, 60, 100, 1023, 32767};
  for (int32_t id = 26; id <= 49; ++id) ids.push_back(id);
  return ids;
}

TEST(EnemyFactoryArea03, IdsNameTheirClassAndKind) {
  area_test::ExpectIdTable(Area03FactoryRows(), kMainIds, kExtraIds, IdsThatMakeNothing());
}

// The extra wave's ids make their enemies only while the flag is exactly 1;
// the wave controllers stand in their own place whatever the column.
TEST(EnemyFactoryArea03, MakesTheExtraWaveOnlyWhileItIsOnAndTheControllersInTheirOwnPlace) {
  harness::GameHarness game;
  EnemyFactoryArea03 factory;
  // The 2 tells a test for exactly 1 from a test for non-zero.
  for (uint8_t flag : {0, 1, 2}) {
    gExtraWave = flag;
    EXPECT_EQ(factory.CreateEnemy(50, 9) != nullptr, flag == 1) << int{flag};
  }
  // The flag is still 2 here, so these ids must be made with the extra wave off.
  for (int32_t id : {7, 8, 9, 10}) {
    // None of these is column 15, where x = column - 15 would give 0 anyway; they would give -15,
    // -12 and 12.
    for (int32_t column : {0, 3, 27}) {
      SCOPED_TRACE("id " + std::to_string(id) + " column " + std::to_string(column));
      const CEnemyGlobal* made = factory.CreateEnemy(id, column);
      ASSERT_NE(made, nullptr);
      EXPECT_EQ(made->GetPosition().x, 0.0f);
      EXPECT_EQ(made->GetPosition().y, 0.0f);
      EXPECT_EQ(made->GetPosition().z, 6.0f);
    }
  }
  // The cast also gives null for an enemy of another class, so the assertion checks the class
  // before the position is read: 20 - 15 = 5.
  const auto* fighter = dynamic_cast<const K*>(factory.CreateEnemy(4, 20));
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->GetPosition().x, 5.0f) << "x = column - 15";
}

}  // namespace
}  // namespace area3_factory_test
