// Area 1's enemy factory: which id makes which class and variant, which ids
// make nothing, the extra wave's ids, and what the made enemies take from
// the map column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area1/enemies/CEM002.h"
#include "game/areas/area1/enemies/EnemyFactoryArea01.h"
#include "game/areas/area1/enemies/GEnemyS001.h"
#include "game/areas/area1/midboss/GEnemyBM01.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/areas/common/enemies/GEnemyS002.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/FactoryIdTable.h"
#include "tests/harness/GameHarness.h"

namespace area1_test::enemy_factory_area01_test {
namespace {

constexpr EnemyMaker kSmall = &MakeGEnemyS001;
constexpr EnemyMaker kMedium = &MakeGEnemyM001;
constexpr EnemyMaker kSmallCraft = &MakeGEnemyS002;
constexpr EnemyMaker kTurretCarrier = &MakeCEM002;
constexpr EnemyMaker kMidBoss = &MakeGEnemyBM01;

struct IdCase {
  int32_t id;
  EnemyMaker what;
  int32_t variant;
};

// Ids 1 to 36 and the extra wave's 50 to 59, as the map's authors use them.
constexpr IdCase kMainIds[] = {
    {1, kSmall, 1},          {2, kSmall, 2},          {3, kSmall, 3},          {4, kSmall, 4},
    {5, kSmall, 5},          {6, kSmall, 6},          {7, kSmall, 7},          {8, kSmall, 8},
    {9, kSmall, 9},          {10, kSmall, 10},        {11, kMedium, 1},        {12, kMedium, 2},
    {14, kTurretCarrier, 2}, {15, kTurretCarrier, 0}, {16, kTurretCarrier, 1}, {17, kMedium, 4},
    {19, kSmallCraft, 4},    {22, kSmallCraft, 1},    {23, kMedium, 9},        {24, kMedium, 11},
    {25, kSmallCraft, 7},    {26, kSmallCraft, 8},    {27, kMidBoss, 0},       {28, kMedium, 12},
    {29, kMedium, 13},       {30, kSmall, 11},        {31, kSmall, 12},        {32, kSmall, 13},
    {33, kMedium, 17},       {34, kMedium, 18},       {35, kMedium, 19},       {36, kSmall, 14},
};
constexpr IdCase kExtraIds[] = {
    {50, kMedium, 2}, {51, kSmall, 3},         {52, kSmall, 4}, {53, kMedium, 4}, {54, kSmall, 7},
    {55, kSmall, 2},  {56, kTurretCarrier, 2}, {57, kSmall, 5}, {58, kSmall, 6},  {59, kMedium, 19},
};

std::vector<int32_t> IdsThatMakeNothing() {
  std::vector<int32_t> ids = {13, 18, 20, 21, 0, -1, -27, -32768, 60, 61, 100, 1023, 32767};
  for (int32_t id = 37; id <= 49; ++id) ids.push_back(id);
  return ids;
}

TEST(EnemyFactoryArea01, IdsNameTheirClassAndVariant) {
  area_test::ExpectIdTable(Area01FactoryRows(), kMainIds, kExtraIds, IdsThatMakeNothing());
}

// What the factory builds: the small enemies, the small craft, the medium
// enemy and the turret carriers, placed by the column, and the mid-boss's
// controller, which places itself.
TEST(EnemyFactoryArea01, MakesTheEnemiesOfItsIds) {
  harness::GameHarness game;
  EnemyFactoryArea01 factory;
  constexpr int32_t kColumn = 9;
  const auto check = [&](const IdCase& c, bool made) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    CEnemyGlobal* enemy = factory.CreateEnemy(c.id, kColumn);
    if (!made) {
      EXPECT_EQ(enemy, nullptr);
      return;
    }
    ASSERT_NE(enemy, nullptr);
    if (c.what == kSmall) {
      auto* small = dynamic_cast<GEnemyS001*>(enemy);
      ASSERT_NE(small, nullptr);
      EXPECT_EQ(small->variant, c.variant);
      EXPECT_EQ(small->GetX(), -6.0f);
    } else if (c.what == kMedium) {
      auto* medium = dynamic_cast<GEnemyM001*>(enemy);
      ASSERT_NE(medium, nullptr);
      EXPECT_EQ(medium->kind, c.variant);
    } else if (c.what == kMidBoss) {
      auto* midBoss = dynamic_cast<GEnemyBM01*>(enemy);
      ASSERT_NE(midBoss, nullptr);
      EXPECT_EQ(midBoss->variant, GEnemyBM01::kController);
      EXPECT_EQ(midBoss->GetX(), 0.0f);
    } else if (c.what == kSmallCraft) {
      auto* craft = dynamic_cast<GEnemyS002*>(enemy);
      ASSERT_NE(craft, nullptr);
      EXPECT_EQ(craft->kind, c.variant);
      EXPECT_EQ(craft->GetX(), -6.0f);
    } else {
      auto* carrier = dynamic_cast<CEM002*>(enemy);
      ASSERT_NE(carrier, nullptr);
      EXPECT_EQ(carrier->variant, c.variant);
      // The top carrier takes its x from the column, the side ones their z.
      EXPECT_EQ(c.variant == 2 ? carrier->GetX() : carrier->GetZ(), c.variant == 2 ? -6.0f : 6.0f);
    }
    KillObject(enemy);
  };
  gExtraWave = 0;
  for (const IdCase& c : kMainIds) check(c, true);
  for (const IdCase& c : kExtraIds) check(c, false);
  gExtraWave = 1;
  for (const IdCase& c : kExtraIds) check(c, true);
  for (int32_t id : IdsThatMakeNothing()) EXPECT_EQ(factory.CreateEnemy(id, kColumn), nullptr) << "id " << id;
  gExtraWave = 0;
}

}  // namespace
}  // namespace area1_test::enemy_factory_area01_test
