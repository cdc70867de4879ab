// Each area's enemy map: the data tree holds exactly the map the generator
// makes from the area's wave file (or its placeholder), every id on it
// makes an enemy through the area's factory, and the area's scene loads
// that file, the one its descriptor names. What the waves must fit in the
// area's own stage the area's folder tests (area1/Area1MapTest.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/sound/Music.h"
#include "game/areas/common/FactoryTable.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/Scenes.h"
#include "support/DataTree.h"
#include "support/RecordingCanvas.h"
#include "support/TempDir.h"
#include "tests/game/areas/AreaParams.h"
#include "tools/assetgen/MapWriter.h"

namespace area_test {
namespace {

// Loads `scene`'s resources from the generated data tree with `area`'s map
// replaced by one of a single cell (row 1, column 0: `mark`): what that
// cell holds afterwards.
int32_t CellLoadedWithMarkedMap(int32_t scene, const AreaDescriptor& area, int16_t mark) {
  testing_support::RecordingCanvas recording;
  testing_support::LinkGeneratedDataTree(recording.program(), NativeMapFile(area));
  assetgen::EnemyMapGrid marked;
  marked.at(1, 0) = mark;
  testing_support::WriteBytes(recording.program() + NativeMapFile(area), assetgen::EncodeEnemyMap(marked));
  ResetEnemyMap();
  const int loaded = LoadSceneResources(scene);
  // The load filled the music slots with silent tracks (no music here).
  for (zet::CzetMusic*& track : zet::gMusic) {
    if (track != &zet::gSilentMusic) delete track;
    track = nullptr;
  }
  const int32_t cell = loaded == 1 ? GetEnemyMapCell(1, 0) : -1;
  ResetEnemyMap();
  return cell;
}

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

// The tests' main installs the game's seams, as the game does at start.
TEST_P(AreaMap, TheAreasSceneLoadsTheMapItsDescriptorNames) {
  const AreaDescriptor& area = *GetParam();
  EXPECT_STREQ(SceneMapFile(area.Scene()), area.map);
  const auto mark = static_cast<int16_t>(900 + area.number);
  EXPECT_EQ(CellLoadedWithMarkedMap(area.Scene(), area, mark), mark);
}

INSTANTIATE_TEST_SUITE_P(Areas, AreaMap, testing::ValuesIn(EveryArea()), AreaKey);

// The scenes of no area (the title among them) load area 1's map; the
// tutorial's sections read maps of their own over it, none an area's, each
// in the data tree.
TEST(AreaMaps, OtherScenesLoadAreaOnesMapAndTheTutorialItsOwn) {
  const AreaDescriptor& first = *AllAreas().front();
  EXPECT_EQ(CellLoadedWithMarkedMap(kSceneTitle, first, 777), 777);
  for (int32_t section = 0; section < 3; ++section) {
    std::string file = TutorialMapFile(section);
    SCOPED_TRACE(file);
    ASSERT_FALSE(file.empty());
    for (const AreaDescriptor* area : AllAreas()) EXPECT_NE(file, area->map);
    std::replace(file.begin(), file.end(), '\\', '/');
    EXPECT_TRUE(std::filesystem::exists(testing_support::GeneratedDataTree() + file));
  }
  EXPECT_STREQ(TutorialMapFile(3), "");
}

}  // namespace
}  // namespace area_test
