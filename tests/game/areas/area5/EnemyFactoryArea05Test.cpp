// Area 5's enemy factory: which id makes which kind, which ids make
// nothing, the extra wave's ids under each value of the flag, and where the
// made enemies take the map column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area5/enemies/EnemyFactoryArea05.h"
#include "game/areas/area5/enemies/GEnemyA05S01.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/FactoryIdTable.h"
#include "tests/harness/GameHarness.h"

namespace area5_test::enemy_factory_area05_test {
namespace {

using K = GEnemyA05S01;
constexpr EnemyMaker kEnemy = &MakeGEnemyA05S01;

struct IdCase {
  int32_t id;
  EnemyMaker what;
  int32_t variant;
};

constexpr IdCase kMainIds[] = {
    {1, kEnemy, K::kFighterTop},    {2, kEnemy, K::kFighterLeft}, {3, kEnemy, K::kFighterRight},
    {4, kEnemy, K::kFighterBehind}, {5, kEnemy, K::kPodCarrier},  {6, kEnemy, K::kHeavyCarrier},
};
constexpr IdCase kExtraIds[] = {
    {50, kEnemy, K::kFighterTop},
    {51, kEnemy, K::kFighterLeft},
    {52, kEnemy, K::kFighterRight},
    {53, kEnemy, K::kFighterBehind},
};

std::vector<int32_t> IdsThatMakeNothing() {
  std::vector<int32_t> ids = {0, -1, -50, -32768, 54, 55, 60, 100, 1023, 32767};
  for (int32_t id = 7; id <= 49; ++id) ids.push_back(id);
  return ids;
}

TEST(EnemyFactoryArea05, IdsNameTheirKind) {
  area_test::ExpectIdTable(Area05FactoryRows(), kMainIds, kExtraIds, IdsThatMakeNothing());
}

// Made through the factory at column 9: from the top or behind at x -6, from
// a side at z 6; the extra wave's ids only while the flag is exactly 1.
TEST(EnemyFactoryArea05, MakesEachIdsKindAtItsColumn) {
  harness::GameHarness game;
  EnemyFactoryArea05 factory;
  const auto make = [&](int32_t id) { return dynamic_cast<K*>(factory.CreateEnemy(id, 9)); };
  struct Place {
    int32_t id;
    float x, z;
  };
  constexpr Place kPlaces[] = {{1, -6.0f, 15.0f},  {2, -20.0f, 6.0f}, {3, 20.0f, 6.0f},
                               {4, -6.0f, -15.0f}, {5, -6.0f, 15.0f}, {6, -6.0f, 15.0f}};
  for (const Place& p : kPlaces) {
    SCOPED_TRACE("id " + std::to_string(p.id));
    const K* e = make(p.id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, p.id - 1);
    EXPECT_EQ(e->GetX(), p.x);
    EXPECT_EQ(e->GetZ(), p.z);
  }
  for (uint8_t flag : {0, 2, 1}) {
    SCOPED_TRACE("extra wave " + std::to_string(flag));
    gExtraWave = flag;
    for (int32_t id = 50; id <= 53; ++id) {
      const K* e = make(id);
      if (flag != 1) {
        EXPECT_EQ(e, nullptr) << id;
        continue;
      }
      ASSERT_NE(e, nullptr) << id;
      EXPECT_EQ(e->kind, id - 50);
    }
  }
  gExtraWave = 0;
}

}  // namespace
}  // namespace area5_test::enemy_factory_area05_test
