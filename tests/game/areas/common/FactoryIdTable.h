#pragma once
// The check each area's factory test makes of its id table, with and without
// the extra wave: every id names its class and variant, the extra wave's ids
// only while it is on, and the ids that make nothing make nothing. A case is
// anything with an id, a class (`what`) and a variant.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace area_test {

template <class Find, class MainIds, class ExtraIds, class What>
void ExpectIdTable(Find find, const MainIds& mainIds, const ExtraIds& extraIds, const std::vector<int32_t>& nothing,
                   What none) {
  for (bool extraWave : {false, true}) {
    SCOPED_TRACE(extraWave ? "extra wave" : "no extra wave");
    for (const auto& c : mainIds) {
      const auto e = find(c.id, extraWave);
      EXPECT_EQ(e.what, c.what) << "id " << c.id;
      EXPECT_EQ(e.variant, c.variant) << "id " << c.id;
    }
    for (const auto& c : extraIds) {
      const auto e = find(c.id, extraWave);
      EXPECT_EQ(e.what, extraWave ? c.what : none) << "id " << c.id;
      EXPECT_EQ(e.variant, extraWave ? c.variant : 0) << "id " << c.id;
    }
    for (int32_t id : nothing) EXPECT_EQ(find(id, extraWave).what, none) << "id " << id;
  }
}

}  // namespace area_test
