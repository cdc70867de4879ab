// The areas' descriptors: every area once, in order, complete, and what the
// scene makers take from them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/areas/AreaList.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/scenes/SceneTables.h"
#include "game/scenes/Scenes.h"

namespace {

TEST(AreaList, EveryAreaOnceInOrderWithItsMakersMapAndNames) {
  const auto areas = AllAreas();
  ASSERT_EQ(areas.size(), static_cast<size_t>(kAreaCount));
  std::set<std::string> keys, maps;
  for (size_t i = 0; i < areas.size(); ++i) {
    const AreaDescriptor& a = *areas[i];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.number, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(FindArea(a.number), &a);
    EXPECT_TRUE(IsAreaScene(a.Scene()));
    EXPECT_NE(a.makeStage, nullptr);
    EXPECT_NE(a.makeFactory, nullptr);
    EXPECT_EQ(std::string(a.name), "area " + std::to_string(a.number));
    EXPECT_TRUE(keys.insert(a.key).second);
    EXPECT_TRUE(maps.insert(a.map).second);
    EXPECT_FALSE(a.load.models.empty());
    EXPECT_LE(a.load.models.size(), static_cast<size_t>(kModelLoadBlockCapacity));
    EXPECT_LE(a.load.patterns.size(), static_cast<size_t>(kPatternTextureBlockCapacity));
    EXPECT_LE(a.load.sprites.size(), static_cast<size_t>(kSpriteTextureBlockCapacity));
    EXPECT_LE(a.load.music.size(), static_cast<size_t>(kMusicBlockCapacity));
    EXPECT_GT(a.runs.frameBudget, 0);
    EXPECT_GT(a.runs.digestEvery, 0);
    // With the firing run on NORMAL, the kept runs play every difficulty.
    EXPECT_EQ((std::set<int32_t>{a.runs.openingDifficulty, a.runs.idleDifficulty}),
              (std::set<int32_t>{kRunEasy, kRunHard}));
    // The whole-area, recorded-run and map tests play only the areas whose
    // runs are kept: an area without them would pass unplayed.
    EXPECT_TRUE(a.runs.recorded) << "no whole-area or recorded runs kept under tests/runs";
  }
  EXPECT_EQ(FindArea(0), nullptr);
  EXPECT_EQ(FindArea(kAreaCount + 1), nullptr);
}

// The tests' main installs the game's seams, as the game does at start.
TEST(AreaList, TheScenesMakeAndLoadWhatTheDescriptorsSay) {
  for (const AreaDescriptor* a : AllAreas()) {
    SCOPED_TRACE(a->name);
    EXPECT_EQ(GetSceneMakers().controller[a->Scene()], a->makeStage);
    EXPECT_EQ(GetSceneMakers().factory[a->Scene()], a->makeFactory);
    EXPECT_EQ(ModelLoadBlock(a->Scene()).data(), a->load.models.data());
    EXPECT_EQ(ModelLoadBlock(a->Scene()).size(), a->load.models.size());
    EXPECT_EQ(PatternTextureBlock(a->Scene()).size(), a->load.patterns.size());
    EXPECT_EQ(SpriteTextureBlock(a->Scene()).size(), a->load.sprites.size());
    EXPECT_EQ(MusicBlock(a->Scene()).size(), a->load.music.size());
  }
}

}  // namespace
