// Each area's enemy map: the data tree holds exactly the map the generator
// makes from the area's wave file (or its placeholder), and every id on it
// makes an enemy through the area's factory. What the waves must fit in
// the area's own stage the area's folder tests (area1/Area1MapTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/areas/common/FactoryTable.h"
#include "support/DataTree.h"
#include "support/TempDir.h"
#include "tests/game/areas/AreaParams.h"
#include "tools/assetgen/MapWriter.h"

namespace area_test {
namespace {

class AreaMap : public testing::TestWithParam<const AreaDescriptor*> {};

TEST_P(AreaMap, TheDataTreeHoldsTheGeneratedWavesOfIdsTheFactoryKnows) {
  const AreaDescriptor& area = *GetParam();
  assetgen::EnemyMapGrid grid;
  std::string error;
  ASSERT_TRUE(assetgen::AreaEnemyMap(area.number, grid, error)) << error;
  EXPECT_EQ(testing_support::ReadBytes(testing_support::GeneratedDataTree() + NativeMapFile(area)),
            assetgen::EncodeEnemyMap(grid));

  // The stand-ins' factory makes a placeholder for any id; an area's own
  // factory is a table.
  const std::unique_ptr<EnemyFactory> factory(area.makeFactory());
  const auto* table = dynamic_cast<const CTableFactory*>(factory.get());
  if (table == nullptr) return;
  for (int row = 0; row < assetgen::kEnemyMapRows; ++row) {
    for (int column = 0; column < assetgen::kEnemyMapColumns; ++column) {
      const int16_t id = grid.at(row, column);
      if (id == 0) continue;
      EXPECT_NE(FindFactoryRow(table->Rows(), id, true), nullptr)
          << "row " << row << " column " << column << " id " << id;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Areas, AreaMap, testing::ValuesIn(EveryArea()), AreaKey);

}  // namespace
}  // namespace area_test
