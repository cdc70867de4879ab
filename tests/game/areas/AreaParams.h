#pragma once
// The areas as a parameterised test's parameters: one test per kind of run
// (the recorded opening, the whole-area runs, the map), instantiated for
// every area the descriptors list, named by the area's key ("area2").
//
//   INSTANTIATE_TEST_SUITE_P(Areas, AreaWholeRun, testing::ValuesIn(area_test::RecordedAreas()),
//                            area_test::AreaKey);
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/areas/AreaList.h"
#include "game/areas/common/AreaDescriptor.h"
#include "tests/harness/AreaWatch.h"

namespace area_test {

inline std::vector<const AreaDescriptor*> EveryArea() { return {AllAreas().begin(), AllAreas().end()}; }

// The areas whose runs are kept under tests/runs.
inline std::vector<const AreaDescriptor*> RecordedAreas() {
  std::vector<const AreaDescriptor*> areas;
  for (const AreaDescriptor* area : AllAreas())
    if (area->runs.recorded) areas.push_back(area);
  return areas;
}

inline std::string AreaKey(const testing::TestParamInfo<const AreaDescriptor*>& info) { return info.param->key; }

// The area's enemy map below the program folder, native: "map/enemy02.dat".
inline std::string NativeMapFile(const AreaDescriptor& area) {
  std::string name = area.map;
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

using harness::HarnessArea;

// The file of the area's kept runs: RunFile(area, "_opening.pad").
inline std::string RunFile(const AreaDescriptor& area, const std::string& suffix) {
  return std::string(KORVANTH_RECORDED_RUNS) + "/" + area.key + suffix;
}

}  // namespace area_test
