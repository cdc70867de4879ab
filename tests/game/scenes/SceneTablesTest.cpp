#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/scenes/SceneTables.h"

namespace {

struct BlockShape {
  int scene;
  size_t models;
  int lowestModelSlot;
  int highestModelSlot;
  size_t patterns;
  size_t sprites;
  size_t tracks;
};

// What each scene loads; the slot ranges catch a shifted or lost entry as
// much as the counts do. Area 4 loads two more than its first table: the
// boss's arms with the red glow skin its afterimages are drawn with (320,
// 321).
const BlockShape kBlocks[] = {
    {0, 28, 0, 100, 21, 18, 0}, {1, 58, 102, 317, 1, 8, 2}, {2, 60, 105, 332, 1, 5, 2}, {3, 52, 106, 326, 0, 5, 2},
    {4, 69, 106, 321, 0, 5, 3}, {5, 46, 106, 420, 2, 5, 3}, {6, 0, -1, -1, 0, 0, 0},    {7, 0, -1, -1, 0, 10, 1},
    {8, 7, 101, 999, 0, 3, 1},  {9, 5, 101, 105, 0, 7, 1},
};

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A game file name: backslashes only, no leading separator, one of the
// extensions given.
void ExpectGameName(const char* name, std::initializer_list<const char*> extensions) {
  const std::string s = name ? name : "";
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.find('/'), std::string::npos) << s;
  EXPECT_NE(s.front(), '\\') << s;
  EXPECT_TRUE(std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return EndsWith(s, e); })) << s;
}

template <typename Entry>
std::set<int> SlotsOf(std::span<const Entry> block) {
  std::set<int> slots;
  for (const Entry& e : block) slots.insert(e.slot);
  return slots;
}

// No slot twice in a block, all within the slot arrays, block 0 within the
// shared range and every other block above it, except for the shared slots
// listed in lowSlotsAllowed (which must not be ones block 0 fills).
template <typename Entry>
void ExpectSlotsValid(int scene, std::span<const Entry> block, const char* table, const std::set<int>& blockZero,
                      const std::set<int>& lowSlotsAllowed = {}) {
  std::set<int> seen;
  for (const Entry& e : block) {
    EXPECT_TRUE(seen.insert(e.slot).second) << table << " scene " << scene << " repeats slot " << e.slot;
    EXPECT_GE(e.slot, 0) << table;
    EXPECT_LE(e.slot, 1023) << table;
    if (scene == 0) {
      EXPECT_LE(e.slot, 100) << table;
    } else if (e.slot <= 100) {
      EXPECT_TRUE(lowSlotsAllowed.count(e.slot)) << table << " scene " << scene << " slot " << e.slot;
      EXPECT_FALSE(blockZero.count(e.slot)) << table << " scene " << scene << " overwrites shared slot " << e.slot;
    }
  }
}

}  // namespace

TEST(SceneTables, EveryBlockHasItsEntriesInItsSlotRange) {
  for (const BlockShape& b : kBlocks) {
    SCOPED_TRACE(b.scene);
    const auto models = ModelLoadBlock(b.scene);
    EXPECT_EQ(models.size(), b.models);
    if (!models.empty()) {
      const auto [lo, hi] = std::minmax_element(models.begin(), models.end(),
                                                [](const auto& x, const auto& y) { return x.slot < y.slot; });
      EXPECT_EQ(lo->slot, b.lowestModelSlot);
      EXPECT_EQ(hi->slot, b.highestModelSlot);
    }
    EXPECT_EQ(PatternTextureBlock(b.scene).size(), b.patterns);
    EXPECT_EQ(SpriteTextureBlock(b.scene).size(), b.sprites);
    EXPECT_EQ(MusicBlock(b.scene).size(), b.tracks);
  }
  EXPECT_EQ(SoundEffectEntries().size(), 47u);
}

TEST(SceneTables, SlotsAreUniqueWithinABlockAndSharedOnlyInBlockZero) {
  const auto models0 = SlotsOf(ModelLoadBlock(0));
  const auto patterns0 = SlotsOf(PatternTextureBlock(0));
  const auto sprites0 = SlotsOf(SpriteTextureBlock(0));
  // The areas reload their stage and boss captions into sprite slots 16-20,
  // which block 0 leaves free; everything else per scene lives from 101 up.
  const std::set<int> captionSlots = {16, 17, 18, 19, 20};
  for (int scene = 0; scene < kSceneBlockCount; ++scene) {
    ExpectSlotsValid(scene, ModelLoadBlock(scene), "models", models0);
    ExpectSlotsValid(scene, PatternTextureBlock(scene), "patterns", patterns0);
    const bool area = scene >= 1 && scene <= 5;
    ExpectSlotsValid(scene, SpriteTextureBlock(scene), "sprites", sprites0, area ? captionSlots : std::set<int>{});
  }
}

TEST(SceneTables, NamesAreGameNamesWithTheRightExtension) {
  for (int scene = 0; scene < kSceneBlockCount; ++scene) {
    SCOPED_TRACE(scene);
    for (const auto& e : ModelLoadBlock(scene)) {
      ExpectGameName(e.meshFile, {".x"});
      ExpectGameName(e.textureFile, {".bmp", ".png"});
      EXPECT_TRUE(e.colourKey == 0 || e.colourKey == 1);
    }
    for (const auto& e : PatternTextureBlock(scene)) {
      ExpectGameName(e.file, {".bmp", ".png"});
      EXPECT_TRUE(e.kind == 2 || e.kind == 102);
      EXPECT_GT(e.cellCount, 0);
    }
    for (const auto& e : SpriteTextureBlock(scene)) {
      ExpectGameName(e.file, {".bmp", ".png"});
      EXPECT_TRUE(e.kind == 2 || e.kind == 102);
      EXPECT_GT(e.cellCount, 0);
    }
    for (const auto& e : MusicBlock(scene)) {
      ExpectGameName(e.file, {".sec"});
      if (e.loop) {
        EXPECT_LT(e.loopStart, e.loopEnd) << e.file;
      }
    }
  }
  for (const auto& e : SoundEffectEntries()) ExpectGameName(e.file, {".wav"});
}

TEST(SceneTables, BlocksEndAtTheirMarkerAndOutOfRangeScenesAreEmpty) {
  EXPECT_EQ(ModelLoadTable[1][58].slot, -1);
  EXPECT_EQ(SoundEffectTable[47].count, 0);
  EXPECT_TRUE(MusicBlock(0).empty());
  for (int scene : {-1, 10, 21}) {
    EXPECT_TRUE(ModelLoadBlock(scene).empty());
    EXPECT_TRUE(PatternTextureBlock(scene).empty());
    EXPECT_TRUE(SpriteTextureBlock(scene).empty());
    EXPECT_TRUE(MusicBlock(scene).empty());
  }
}

// The names the loaders look up must match the files exactly, odd spellings
// included.
TEST(SceneTables, ModelEntriesKeepTheirExactSpelling) {
  struct Case {
    int scene;
    int slot;
    const char* mesh;
    const char* texture;
    int colourKey;
  };
  const Case cases[] = {
      {0, 5, "player\\06r_indeirect.x", "player\\player_body_ver2.bmp", 0},
      {0, 35, "player\\06r_indeirect.x", "player\\player_body_ver2r.bmp", 0},
      {0, 100, "system\\dummy.x", "system\\dummy.bmp", 1},
      {1, 103, "area01\\a01_se007.x", "area01\\a01_se007g.bmp", 0},
      {1, 104, "area01\\a01_se007.x", "area01\\a01_se007.bmp", 0},
      {1, 106, "area01\\a01_bg002.x", "area01\\a01_bg002.bmp", 1},
      {1, 141, "tutorial\\grid.x", "tutorial\\grid.bmp", 0},
      {2, 113, "area02\\zol\\zolSquareBatterty.x", "area02\\zol\\zolBase001.png", 0},
      {3, 312, "area03\\gs_ilyas\\gslilyas_caterpillar.x", "area03\\gs_ilyas\\gs_ilyas_cat01.bmp", 0},
      {3, 326, "area03\\gs_ambrosia\\gs_ambrosia_btry.x", "area03\\gs_ilyas\\gs_ambrosia_main.bmp", 0},
      {4, 127, "area03\\bg\\a03bg_domesky.x", "area03\\bg\\a04black.bmp", 0},
      {4, 319, "area04\\gs_so\\so_armR.x", "area04\\gs_so_mainbk.bmp", 0},
      {5, 141, "area04\\a04se02.x", "area05\\a05se02.bmp", 0},
      {5, 420, "area05\\gs_as\\as_wingr.x", "area05\\gs_asw2.bmp", 0},
      {8, 999, "area01\\bg\\a01_bgDomeStar.x", "system\\dummy.bmp", 0},
      {9, 105, "title\\circle.x", "title\\machineSil.bmp", 0},
  };
  for (const Case& c : cases) {
    const auto block = ModelLoadBlock(c.scene);
    const auto it = std::find_if(block.begin(), block.end(), [&](const auto& e) { return e.slot == c.slot; });
    ASSERT_NE(it, block.end()) << c.scene << ":" << c.slot;
    EXPECT_STREQ(it->meshFile, c.mesh);
    EXPECT_STREQ(it->textureFile, c.texture);
    EXPECT_EQ(it->colourKey, c.colourKey);
  }
  int keyed = 0;
  for (int scene = 0; scene < kSceneBlockCount; ++scene)
    for (const auto& e : ModelLoadBlock(scene)) keyed += e.colourKey;
  EXPECT_EQ(keyed, 2);
}

TEST(SceneTables, FirstAndLastEntriesOfEachModelBlock) {
  struct Case {
    int scene;
    int firstSlot;
    int lastSlot;
  };
  for (const Case& c : {Case{0, 0, 37}, Case{1, 102, 312}, Case{2, 105, 317}, Case{3, 121, 326}, Case{4, 141, 321},
                        Case{5, 106, 420}, Case{8, 101, 999}, Case{9, 101, 105}}) {
    const auto block = ModelLoadBlock(c.scene);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block.front().slot, c.firstSlot) << c.scene;
    EXPECT_EQ(block.back().slot, c.lastSlot) << c.scene;
  }
}

TEST(SceneTables, SoundAndMusicEntriesKeepTheirOrder) {
  const auto sounds = SoundEffectEntries();
  ASSERT_EQ(sounds.size(), 47u);
  EXPECT_STREQ(sounds[0].file, "sound\\explode_01.wav");
  EXPECT_STREQ(sounds[6].file, "sound\\arert.wav");
  EXPECT_STREQ(sounds[27].file, "music\\gameover.wav");
  EXPECT_STREQ(sounds[37].file, "sound\\piko-n.wav");
  EXPECT_STREQ(sounds[46].file, "sound\\pass_over.wav");

  const auto area4 = MusicBlock(4);
  ASSERT_EQ(area4.size(), 3u);
  EXPECT_STREQ(area4[2].file, "music\\area01b.sec");
  EXPECT_EQ(area4[2].loopStart, 468480);
  EXPECT_EQ(area4[2].loopEnd, 3290624);
  EXPECT_STREQ(MusicBlock(9)[0].file, "music\\nameentry.sec");
  EXPECT_EQ(MusicBlock(9)[0].loop, 0);
}
