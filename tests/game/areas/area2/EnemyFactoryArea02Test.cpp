// Area 2's enemy factory: which id makes which class and variant, which ids
// make nothing, the extra wave's ids under each value of the flag, and where
// the made enemies take the map column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area2/enemies/EnemyFactoryArea02.h"
#include "game/areas/area2/enemies/GEnemyA02M01.h"
#include "game/areas/area2/enemies/GEnemyA02S01.h"
#include "game/areas/area2/midboss/GEnemyBM02.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/FactoryIdTable.h"
#include "tests/harness/GameHarness.h"

namespace area2_test::enemy_factory_area02_test {
namespace {

constexpr EnemyMaker kSmall = &MakeGEnemyA02S01;
constexpr EnemyMaker kMedium = &MakeGEnemyA02M01;
constexpr EnemyMaker kArea1Medium = &MakeGEnemyM001;
constexpr EnemyMaker kMidBoss = &MakeGEnemyBM02;

// Where the made enemy stands: x from the column at the top edge, z from it
// at a side edge, or a place of its own.
enum class Place { kTop, kLeft, kRight, kOwn };

struct IdCase {
  int32_t id;
  EnemyMaker what;
  int32_t variant;
  Place place;
};

constexpr IdCase kMainIds[] = {
    {1, kSmall, 0, Place::kTop},        {2, kSmall, 1, Place::kTop},    {3, kSmall, 2, Place::kLeft},
    {4, kSmall, 3, Place::kRight},      {5, kSmall, 4, Place::kTop},    {6, kMedium, 0, Place::kTop},
    {7, kMedium, 3, Place::kLeft},      {8, kMedium, 4, Place::kRight}, {9, kMedium, 5, Place::kLeft},
    {10, kMedium, 6, Place::kRight},    {11, kMidBoss, 0, Place::kOwn}, {12, kSmall, 5, Place::kTop},
    {13, kSmall, 6, Place::kLeft},      {14, kSmall, 7, Place::kRight}, {15, kSmall, 8, Place::kOwn},
    {17, kArea1Medium, 4, Place::kTop}, {18, kSmall, 10, Place::kLeft}, {19, kSmall, 11, Place::kLeft},
    {20, kSmall, 12, Place::kTop},      {21, kSmall, 13, Place::kTop},  {22, kSmall, 13, Place::kTop},
};
constexpr IdCase kExtraIds[] = {
    {50, kSmall, 0, Place::kTop},   {51, kSmall, 1, Place::kTop}, {52, kSmall, 2, Place::kLeft},
    {53, kSmall, 3, Place::kRight}, {54, kSmall, 4, Place::kTop}, {55, kSmall, 15, Place::kTop},
};

std::vector<int32_t> IdsThatMakeNothing() {
  std::vector<int32_t> ids = {16, 0, -1, -11, -32768, 56, 57, 60, 100, 1023, 32767};
  for (int32_t id = 23; id <= 49; ++id) ids.push_back(id);
  return ids;
}

TEST(EnemyFactoryArea02, IdsNameTheirClassAndVariant) {
  area_test::ExpectIdTable(Area02FactoryRows(), kMainIds, kExtraIds, IdsThatMakeNothing());
}

// The factory makes each id's enemy where the column puts it; the extra
// wave's ids only while the flag is exactly 1.
TEST(EnemyFactoryArea02, MakesEachIdsEnemyAtItsColumn) {
  harness::GameHarness game;
  EnemyFactoryArea02 factory;
  constexpr int32_t kColumn = 9;
  const auto check = [&](const IdCase& c, bool made) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    CEnemyGlobal* enemy = factory.CreateEnemy(c.id, kColumn);
    if (!made) {
      EXPECT_EQ(enemy, nullptr);
      return;
    }
    ASSERT_NE(enemy, nullptr);
    int32_t variant = -1;
    if (c.what == kSmall) {
      ASSERT_NE(dynamic_cast<GEnemyA02S01*>(enemy), nullptr);
      variant = dynamic_cast<GEnemyA02S01*>(enemy)->variant;
    } else if (c.what == kMedium) {
      ASSERT_NE(dynamic_cast<GEnemyA02M01*>(enemy), nullptr);
      variant = dynamic_cast<GEnemyA02M01*>(enemy)->variant;
    } else if (c.what == kArea1Medium) {
      ASSERT_NE(dynamic_cast<GEnemyM001*>(enemy), nullptr);
      variant = dynamic_cast<GEnemyM001*>(enemy)->kind;
    } else {
      ASSERT_NE(dynamic_cast<GEnemyBM02*>(enemy), nullptr);
      variant = dynamic_cast<GEnemyBM02*>(enemy)->variant;
    }
    EXPECT_EQ(variant, c.variant);
    switch (c.place) {
      case Place::kTop:
        EXPECT_EQ(enemy->GetX(), -6.0f);
        EXPECT_EQ(enemy->GetZ(), 15.0f);
        break;
      case Place::kLeft:
      case Place::kRight:
        EXPECT_EQ(enemy->GetX(), c.place == Place::kLeft ? -15.0f : 15.0f);
        EXPECT_EQ(enemy->GetZ(), 6.0f);
        break;
      case Place::kOwn:
        // The mid-boss's controller and the armoured carrier ignore the column.
        EXPECT_EQ(enemy->GetX(), c.what == kMidBoss ? 0.0f : -10.0f);
        EXPECT_EQ(enemy->GetZ(), 15.0f);
        break;
    }
    KillObject(enemy);
  };
  gExtraWave = 0;
  for (const IdCase& c : kMainIds) check(c, true);
  for (uint8_t flag : {0, 2, 255}) {
    gExtraWave = flag;
    for (const IdCase& c : kExtraIds) check(c, false);
  }
  gExtraWave = 1;
  for (const IdCase& c : kExtraIds) check(c, true);
  for (int32_t id : IdsThatMakeNothing()) EXPECT_EQ(factory.CreateEnemy(id, kColumn), nullptr) << "id " << id;
  gExtraWave = 0;
}

// One medium craft comes with its two hit boxes and its six hatches, three
// each side.
TEST(EnemyFactoryArea02, AMediumCraftComesWithItsBoxesAndHatches) {
  for (int32_t id = 6; id <= 10; ++id) {
    SCOPED_TRACE("id " + std::to_string(id));
    harness::GameHarness game;
    EnemyFactoryArea02 factory;
    factory.CreateEnemy(id, 12);
    int bodies = 0, left = 0, right = 0;
    for (const GEnemyA02M01* e : harness::FindObjects<GEnemyA02M01>()) {
      bodies += e->variant != GEnemyA02M01::kLeftHatch && e->variant != GEnemyA02M01::kRightHatch ? 1 : 0;
      left += e->variant == GEnemyA02M01::kLeftHatch ? 1 : 0;
      right += e->variant == GEnemyA02M01::kRightHatch ? 1 : 0;
    }
    EXPECT_EQ(bodies, 1);
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 3);
    EXPECT_EQ(harness::CountObjects<CEnemyDamageObject>(), 2u);
  }
}

}  // namespace
}  // namespace area2_test::enemy_factory_area02_test
