// Area 4's enemy factory: which id makes which kind, which ids make
// nothing, the extra wave's ids under each value of the flag, and where the
// made enemies take the map column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area4/enemies/EnemyFactoryArea04.h"
#include "game/areas/area4/enemies/GEnemyA04M01.h"
#include "game/areas/area4/enemies/GEnemyA04S01.h"
#include "game/areas/area4/satellite/GEnemyA04E01.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/FactoryIdTable.h"
#include "tests/harness/GameHarness.h"

namespace area4_factory_test {
namespace {

using K = GEnemyA04S01;

// One row of an id table: the id, the maker function it should name, and the value the made
// enemy's `kind` must then hold.
struct IdCase {
  int32_t id;
  EnemyMaker what;
  int32_t variant;
};
constexpr EnemyMaker kOrdinary = &MakeGEnemyA04S01;
constexpr EnemyMaker kMedium = &MakeGEnemyA04M01;

// The medium enemies and the satellite cannon.
constexpr IdCase kMediumIds[] = {
    {13, kMedium, 0},  {14, kMedium, 1},
    {15, kMedium, 2},  {16, kMedium, 4},
    {17, kMedium, 5},  {18, kMedium, 6},
    {19, kMedium, 7},  {20, kMedium, 9},
    {21, kMedium, 12}, {22, &MakeGEnemyA04E01, GEnemyA04E01::kSatellite},
};
// Ids and variants do not run in step: 24 to 27 make variants 19 to 22, 28 to 33 make 13 to 18,
// and 34 makes 24. No id here makes variant 3; only 58 in the extra wave does.
constexpr IdCase kMainIds[] = {
    {1, kOrdinary, 0},   {2, kOrdinary, 1},   {3, kOrdinary, 2},   {4, kOrdinary, 4},   {5, kOrdinary, 5},
    {6, kOrdinary, 6},   {7, kOrdinary, 7},   {8, kOrdinary, 8},   {9, kOrdinary, 9},   {10, kOrdinary, 10},
    {11, kOrdinary, 11}, {12, kOrdinary, 12}, {23, kOrdinary, 23}, {24, kOrdinary, 19}, {25, kOrdinary, 20},
    {26, kOrdinary, 21}, {27, kOrdinary, 22}, {28, kOrdinary, 13}, {29, kOrdinary, 14}, {30, kOrdinary, 15},
    {31, kOrdinary, 16}, {32, kOrdinary, 17}, {33, kOrdinary, 18}, {34, kOrdinary, 24},
};
// Some variants are shared with the main ids: 50 makes 24 as 34 does, and 59 to 61 make 0 to 2 as
// 1 to 3 do. Id 56 is a gap and belongs with the ids that make nothing.
constexpr IdCase kExtraIds[] = {
    {50, kOrdinary, 24}, {51, kOrdinary, 25}, {52, kOrdinary, 26}, {53, kOrdinary, 27},
    {54, kOrdinary, 28}, {55, kOrdinary, 29}, {57, kOrdinary, 30}, {58, kOrdinary, 3},
    {59, kOrdinary, 0},  {60, kOrdinary, 1},  {61, kOrdinary, 2},
};

// The gaps between the tables (35 to 49, and 56), the first id past them (62), and far values down
// to the ends of the signed 16-bit range.
std::vector<int32_t> IdsThatMakeNothing() {
  std::vector<int32_t> ids = {0, -1, -32768, 56, 62, 100, 1023, 32767};
  for (int32_t id = 35; id <= 49; ++id) ids.push_back(id);
  return ids;
}

TEST(EnemyFactoryArea04, IdsNameTheirKind) {
  std::vector<IdCase> main(std::begin(kMainIds), std::end(kMainIds));
  main.insert(main.end(), std::begin(kMediumIds), std::end(kMediumIds));
  area_test::ExpectIdTable(Area04FactoryRows(), main, kExtraIds, IdsThatMakeNothing());
}

// The factory makes each id's enemy where the column puts it; the extra
// wave's ids only while the flag is exactly 1.
TEST(EnemyFactoryArea04, MakesEachIdsEnemyAtItsColumn) {
  harness::GameHarness game({.area = 4});
  EnemyFactoryArea04 factory;
  // Column 9 gives x = 9 - 15 = -6 along the top or bottom edge and z = 15 - 9 = 6 down a side, so
  // a mix-up of the two axes shows.
  constexpr int32_t kColumn = 9;
  // A failed ASSERT in here leaves only this lambda, so the ids after it are still checked.
  const auto check = [&](const IdCase& c, bool made) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    CEnemyGlobal* enemy = factory.CreateEnemy(c.id, kColumn);
    if (!made) {
      EXPECT_EQ(enemy, nullptr);
      return;
    }
    auto* e = dynamic_cast<K*>(enemy);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, c.variant);
    const plat::Vector3 p = e->GetPosition();
    switch (c.variant) {
      case K::kFlierFromLeft:
      case K::kSpinnerFromLeft:
      case 13:
      case 14:
      case 15:
        EXPECT_EQ(p.x, -20.0f);
        EXPECT_EQ(p.z, 15.0f - kColumn);
        break;
      case K::kFlierFromRight:
      case K::kSpinnerFromRight:
      case 16:
      case 17:
      case 18:
        EXPECT_EQ(p.x, 20.0f);
        EXPECT_EQ(p.z, 15.0f - kColumn);
        break;
      // This kind ignores the column and starts at the centre.
      case K::kRingSpawner:
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.z, 0.0f);
        break;
      default:
        EXPECT_EQ(p.x, kColumn - 15.0f);
        EXPECT_EQ(std::abs(p.z), 15.0f) << "the top or the bottom edge";
        break;
    }
  };
  // The value 2 tells a test for exactly 1 from a test for nonzero; the main ids must be made
  // under all three values.
  for (const uint8_t flag : {0, 1, 2}) {
    SCOPED_TRACE("the extra wave's flag at " + std::to_string(flag));
    gExtraWave = flag;
    for (const IdCase& c : kMainIds) check(c, true);
    for (const IdCase& c : kExtraIds) check(c, flag == 1);
  }
  // The loop leaves the global flag at 2, so it is put back before the medium ids are made.
  gExtraWave = 0;
  // The medium enemies start at the top edge; the satellite hangs high
  // over the upper left of the field, whatever its column.
  for (const IdCase& c : kMediumIds) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    CEnemyGlobal* enemy = factory.CreateEnemy(c.id, kColumn);
    // A null enemy fails this cast too and is caught by the ASSERT in the other branch.
    if (const auto* m = dynamic_cast<GEnemyA04M01*>(enemy)) {
      EXPECT_EQ(m->kind, c.variant);
      EXPECT_EQ(m->GetX(), kColumn - 15.0f);
      EXPECT_EQ(m->GetZ(), 15.0f);
    } else {
      const auto* e = dynamic_cast<GEnemyA04E01*>(enemy);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->kind, GEnemyA04E01::kSatellite);
      EXPECT_EQ(e->GetX(), -10.0f);
      EXPECT_EQ(e->GetY(), 180.0f);
      EXPECT_EQ(e->GetZ(), 20.0f);
    }
  }
}

}  // namespace
}  // namespace area4_factory_test
