/*
 * Checks that the asset manifest agrees with the game's loading tables, and that textures are
 * large enough for the cells cut from them. The manifest tests read GameAssetManifest() and look
 * assets up by their backslashed names. The CutCells and SmallestTextureSize tests need no
 * manifest: they feed hand-made cuts to the layout arithmetic, including corners such as zero
 * counts and negative steps.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/scenes/SceneTables.h"
#include "tools/assetgen/AssetManifest.h"

namespace asset_manifest_test {

using namespace assetgen;

namespace {

// v & (v - 1) clears the lowest set bit, so a power of two leaves nothing: 64 & 63 is 0, but 96 &
// 95 is 64. The v > 0 test is needed because 0 would pass the mask.
bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

}  // namespace

TEST(AssetManifest, NamesEveryFileTheTablesLoad) {
  const AssetManifest& m = GameAssetManifest();
  for (int scene = 0; scene < kSceneBlockCount; ++scene) {
    SCOPED_TRACE(scene);
    for (const auto& e : ModelLoadBlock(scene)) {
      // The model, pattern and sprite tables leave out the leading folder, so it is added here;
      // the music names are looked up as they stand.
      EXPECT_NE(m.FindTexture(std::string("texture\\") + e.textureFile), nullptr) << e.textureFile;
      EXPECT_NE(m.FindMesh(std::string("mesh\\") + e.meshFile), nullptr) << e.meshFile;
    }
    for (const auto& e : PatternTextureBlock(scene))
      EXPECT_NE(m.FindTexture(std::string("texture\\") + e.file), nullptr) << e.file;
    for (const auto& e : SpriteTextureBlock(scene))
      EXPECT_NE(m.FindTexture(std::string("texture\\") + e.file), nullptr) << e.file;
    for (const auto& e : MusicBlock(scene)) EXPECT_NE(m.FindMusic(e.file), nullptr) << e.file;
  }
  // Asserted rather than expected, because the loop below indexes SoundEffectTable by the
  // manifest's own count.
  ASSERT_EQ(m.sounds.size(), 47u);
  for (size_t i = 0; i < m.sounds.size(); ++i) {
    EXPECT_EQ(m.sounds[i].file, SoundEffectTable[i].file);
    // A sound's slot is its position in the table, so the order of the manifest's list matters.
    EXPECT_EQ(m.sounds[i].slot, static_cast<int>(i));
  }
  // This font lies outside the texture folder. The file of the same name under texture\system is a
  // separate entry with another size.
  EXPECT_NE(m.FindTexture("system\\system_font.png"), nullptr);

  std::set<std::string> data;
  for (const auto& d : m.dataFiles) data.insert(d.file);
  // Comparing whole sets makes a missing file and an extra one both fail, whatever the manifest's
  // order.
  EXPECT_EQ(data, (std::set<std::string>{"map\\enemy01.dat", "map\\enemy02.dat", "map\\enemy03.dat", "map\\enemy04.dat",
                                         "map\\enemy05.dat", "map\\section1.dat", "map\\section2.dat",
                                         "map\\section3.dat", "replay\\tutorial\\section1.dat",
                                         "replay\\tutorial\\section2.dat", "replay\\tutorial\\section3.dat"}));

  // Each file once, so no two writers fight over a name.
  const auto all = m.AllFiles();
  // A set drops repeats, so the two sizes agree only when no name occurs twice.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
}

TEST(AssetManifest, EveryTextureSizeYieldsEveryCutInFull) {
  for (const TextureAsset& t : GameAssetManifest().textures) {
    SCOPED_TRACE(t.file);
    EXPECT_TRUE(PowerOfTwo(t.width) && PowerOfTwo(t.height)) << t.width << "x" << t.height;
    // A model texture has a least size and may have no cuts; any other texture must have at least
    // one cut, or nothing would give it a size.
    if (t.UsedAsModelTexture()) {
      EXPECT_GE(t.width, kModelTextureSize);
      EXPECT_GE(t.height, kModelTextureSize);
    } else {
      EXPECT_FALSE(t.cuts.empty());
    }
    for (const TextureCut& cut : t.cuts) {
      const auto cells = CutCells(cut, t.width, t.height);
      // CutCells stops where the image ends, so a sheet that is too small shows up as fewer cells
      // than the cut asks for.
      ASSERT_EQ(cells.size(), static_cast<size_t>(cut.count)) << cut.cellWidth << "x" << cut.cellHeight;
      for (const TextureCell& c : cells) {
        // Whole cells at their natural size, inside the image.
        EXPECT_EQ(c.width, cut.cellWidth);
        EXPECT_EQ(c.height, cut.cellHeight);
        EXPECT_GE(c.x, 0);
        EXPECT_GE(c.y, 0);
        EXPECT_LE(c.x + c.width, t.width);
        EXPECT_LE(c.y + c.height, t.height);
      }
    }
    for (const TextureUse& u : t.uses) {
      // A use points into t.cuts by index; a model use takes no cut and carries -1 instead.
      if (u.kind == TextureUseKind::Model) {
        EXPECT_EQ(u.cut, -1);
      } else {
        EXPECT_GE(u.cut, 0);
        EXPECT_LT(u.cut, static_cast<int>(t.cuts.size()));
      }
    }
  }
}

TEST(AssetManifest, ImagesCutSeveralWaysCarryEveryCut) {
  struct Case {
    const char* file;
    size_t cuts;
    int width;
    int height;
  };
  for (const Case& c :
       {Case{"texture\\system\\status01.png", 4, 512, 512}, Case{"texture\\player\\player_laser01.bmp", 3, 512, 512},
        Case{"texture\\common\\system_font_bonus.png", 3, 512, 512},
        Case{"texture\\opening\\op_font01.png", 2, 1024, 1024}, Case{"texture\\common\\stTitleBase.png", 2, 128, 1024},
        Case{"texture\\common\\splinter.bmp", 1, 128, 128}, Case{"texture\\system\\system_font.png", 1, 512, 512},
        Case{"system\\system_font.png", 1, 256, 128}}) {
    const TextureAsset* t = GameAssetManifest().FindTexture(c.file);
    // Stops before the pointer is followed if the manifest has no such file.
    ASSERT_NE(t, nullptr) << c.file;
    EXPECT_EQ(t->cuts.size(), c.cuts) << c.file;
    EXPECT_EQ(t->width, c.width) << c.file;
    EXPECT_EQ(t->height, c.height) << c.file;
  }
}

TEST(AssetManifest, OnlyTheTwoKeyedModelTexturesAreColourKeyed) {
  std::set<std::string> keyed;
  for (const TextureAsset& t : GameAssetManifest().textures)
    if (t.colourKeyed) keyed.insert(t.file);
  EXPECT_EQ(keyed, (std::set<std::string>{"texture\\system\\dummy.bmp", "texture\\area01\\a01_bg002.bmp"}));
}

TEST(AssetManifest, MusicCarriesItsLoopEndAndEveryScene) {
  const AssetManifest& m = GameAssetManifest();
  EXPECT_EQ(m.music.size(), 14u);
  const MusicAsset* shared = m.FindMusic("music\\area01b.sec");
  ASSERT_NE(shared, nullptr);
  // One file played by two scenes is a single entry that lists both, so its length requirement is
  // stated once.
  EXPECT_EQ(shared->scenes, (std::vector<int>{1, 4}));
  EXPECT_EQ(shared->MinimumSamples(), 3290624);
  const MusicAsset* longest = m.FindMusic("music\\area02a.sec");
  ASSERT_NE(longest, nullptr);
  EXPECT_EQ(longest->MinimumSamples(), 6941184);
  const MusicAsset* once = m.FindMusic("music\\opening.sec");
  ASSERT_NE(once, nullptr);
  EXPECT_FALSE(once->loop);
  // Music that plays once has no loop end to reach, so it demands no least length.
  EXPECT_EQ(once->MinimumSamples(), 0);
}

TEST(AssetManifest, MeshesRememberWhichTexturesDrawThem) {
  const MeshAsset* shared = GameAssetManifest().FindMesh("mesh\\area01\\a01_se007.x");
  ASSERT_NE(shared, nullptr);
  std::set<std::string> textures;
  // Several uses may name the same texture; the set merges them, so only the distinct textures
  // count.
  for (const MeshUse& u : shared->uses) textures.insert(u.texture);
  EXPECT_EQ(textures, (std::set<std::string>{"texture\\area01\\a01_se007.bmp", "texture\\area01\\a01_se007g.bmp",
                                             "texture\\area01\\a01_se007r.bmp"}));
}

// The cutter's arithmetic, including the corners the tables never reach.
TEST(CutCells, PlacesCellsAsTheEngineDoes) {
  struct Case {
    const char* what;
    TextureCut cut;
    int width, height;
    size_t cells;
    int index;  // a cell to check
    int x, y, w, h;
  };
  // A cut reads cell width, cell height, x step, y step, count. With both steps 0 the cells lie
  // edge to edge: 512 / 40 gives 12 whole columns, so cell 13 is row 1, column 1, at 40, 40. With
  // a y step of 2, cell 127 starts at 127 * 2 = 254 and rows overlap. The negative x step leaves
  // one column, and 64 / 16 rows stop it at 4 cells though 8 were asked for.
  const Case cases[] = {
      {"grid row wraps", {40, 40, 0, 0, 144}, 512, 512, 144, 13, 40, 40, 40, 40},
      {"wide cell one per row", {320, 40, 0, 0, 12}, 512, 512, 12, 11, 0, 440, 320, 40},
      {"stepped columns", {64, 8, 64, 8, 34}, 256, 128, 34, 5, 64, 8, 64, 8},
      {"stepped overlapping rows", {128, 128, 0, 2, 128}, 128, 512, 128, 127, 0, 254, 128, 128},
      {"negative step keeps one column", {16, 16, -4, 16, 8}, 64, 64, 4, 3, 0, 48, 16, 16},
      {"count zero still cuts one", {32, 32, 0, 0, 0}, 64, 64, 1, 0, 0, 0, 32, 32},
      {"count beyond the grid stops", {32, 32, 0, 0, 100}, 64, 64, 4, 3, 32, 32, 32, 32},
      {"cell larger than the image covers it", {256, 256, 0, 0, 1}, 64, 64, 1, 0, 0, 0, 256, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto cells = CutCells(c.cut, c.width, c.height);
    // Must hold before c.index is used to pick a cell.
    ASSERT_EQ(cells.size(), c.cells);
    const TextureCell& cell = cells[static_cast<size_t>(c.index)];
    EXPECT_EQ(cell.x, c.x);
    EXPECT_EQ(cell.y, c.y);
    EXPECT_EQ(cell.width, c.w);
    EXPECT_EQ(cell.height, c.h);
  }
  // The cell keeps its size of 256, yet its right and bottom texture coordinates end at 1, not at
  // 256 / 64 = 4.
  const auto whole = CutCells({256, 256, 0, 0, 1}, 64, 64);
  EXPECT_FLOAT_EQ(whole[0].right, 1.0f);
  EXPECT_FLOAT_EQ(whole[0].bottom, 1.0f);
  // A cell without width, or a cut with both steps negative, yields no cells at all, unlike the
  // single negative step above, which still yields a column.
  EXPECT_TRUE(CutCells({0, 32, 0, 0, 1}, 64, 64).empty());
  EXPECT_TRUE(CutCells({32, 32, -1, -1, 1}, 64, 64).empty());
}

TEST(SmallestTextureSize, PicksTheSmallestSquarestPowerOfTwo) {
  struct Case {
    const char* what;
    std::vector<TextureCut> cuts;
    int least;
    bool found;
    int width, height;
  };
  // The 34 stepped cells show the choice among equal areas: 256x128 holds 4 per row in 9 rows, 72
  // pixels high, while 512x64 and 128x256 would also fit. The squarer shapes win, and of those the
  // wider. Two cuts share one image rather than stacking: 32 * 32 = 1024 and 10 * 96 = 960 both
  // fit a height of 1024.
  const Case cases[] = {
      {"font sheet", {{32, 32, 0, 0, 256}}, 1, true, 512, 512},
      {"wider before taller", {{64, 64, 0, 0, 2}}, 1, true, 128, 64},
      {"caption wider than half", {{800, 64, 0, 0, 4}}, 1, true, 1024, 256},
      {"stepped", {{64, 8, 64, 8, 34}}, 1, true, 256, 128},
      {"two cuts", {{1024, 32, 0, 0, 32}, {1024, 96, 0, 0, 10}}, 1, true, 1024, 1024},
      {"at least the model size", {{1, 1, 0, 0, 1}}, 128, true, 128, 128},
      {"too large", {{5000, 8, 0, 0, 1}}, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int w = 0, h = 0;
    // The same least size is passed for width and height.
    ASSERT_EQ(SmallestTextureSize(c.cuts, c.least, c.least, w, h), c.found);
    if (!c.found) continue;
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
}

}  // namespace asset_manifest_test
