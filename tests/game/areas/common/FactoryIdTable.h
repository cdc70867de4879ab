#pragma once
// The check each area's factory test makes of its id table, with and without
// the extra wave: every id names its class's maker and variant, the extra
// wave's ids only while it is on, and the ids that make nothing make
// nothing. A case is anything with an id, a maker (`what`) and a variant.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "game/areas/common/FactoryTable.h"

namespace area_test {

template <class MainIds, class ExtraIds>
void ExpectIdTable(std::span<const FactoryRow> rows, const MainIds& mainIds, const ExtraIds& extraIds,
                   const std::vector<int32_t>& nothing) {
  for (bool extraWave : {false, true}) {
    SCOPED_TRACE(extraWave ? "extra wave" : "no extra wave");
    for (const auto& c : mainIds) {
      const FactoryRow* row = FindFactoryRow(rows, c.id, extraWave);
      ASSERT_NE(row, nullptr) << "id " << c.id;
      EXPECT_EQ(row->make, c.what) << "id " << c.id;
      EXPECT_EQ(row->variant, c.variant) << "id " << c.id;
    }
    for (const auto& c : extraIds) {
      const FactoryRow* row = FindFactoryRow(rows, c.id, extraWave);
      if (!extraWave) {
        EXPECT_EQ(row, nullptr) << "id " << c.id;
        continue;
      }
      ASSERT_NE(row, nullptr) << "id " << c.id;
      EXPECT_EQ(row->make, c.what) << "id " << c.id;
      EXPECT_EQ(row->variant, c.variant) << "id " << c.id;
    }
    for (int32_t id : nothing) EXPECT_EQ(FindFactoryRow(rows, id, extraWave), nullptr) << "id " << id;
  }
}

}  // namespace area_test
