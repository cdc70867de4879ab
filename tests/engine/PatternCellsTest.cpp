/*
 * Checks how a picture is cut into cells with texture coordinates, either edge to edge or at given
 * steps, and how a requested load mode becomes a mip count, a filter kind and a colour key. Each
 * row of the cutting tables gives the expected number of cells and one cell to probe, which
 * ExpectCell compares in full. Cells are numbered along a row first, so an index fixes both column
 * and row.
 */
#include <gtest/gtest.h>

#include "engine/texture/PatternCells.h"
#include "engine/texture/TextureLoadMode.h"

using namespace zet;

namespace {

struct Rect {
  float left, top, right, bottom;
};

// The cells are upright, so four edges settle all eight corner coordinates. The size is the one
// asked for in pixels, even where the rectangle stops at the picture's edge: a 128 wide cell on a
// 64 wide image keeps width 128 while its right edge is 1.
void ExpectCell(const PatternCell& c, int w, int h, Rect r) {
  EXPECT_EQ(c.width, w);
  EXPECT_EQ(c.height, h);
  EXPECT_EQ(c.flag, 1);
  EXPECT_FLOAT_EQ(c.leftTopU, r.left);
  EXPECT_FLOAT_EQ(c.leftTopV, r.top);
  EXPECT_FLOAT_EQ(c.rightTopU, r.right);
  EXPECT_FLOAT_EQ(c.rightTopV, r.top);
  EXPECT_FLOAT_EQ(c.rightBottomU, r.right);
  EXPECT_FLOAT_EQ(c.rightBottomV, r.bottom);
  EXPECT_FLOAT_EQ(c.leftBottomU, r.left);
  EXPECT_FLOAT_EQ(c.leftBottomV, r.bottom);
}

}  // namespace

TEST(PatternCells, GridCuts) {
  struct Case {
    const char* what;
    uint32_t imageW, imageH;
    int w, h, count;
    size_t cells;
    size_t probe;  // index of the cell checked
    Rect rect;
  };
  const Case cases[] = {
      // One 512 x 512 status picture cut four ways by the scene loader; 40 and
      // 240 do not divide 512, so the steps are w / 512, not 1 / (512 / w).
      {"320 x 40 bars", 512, 512, 320, 40, 12, 12, 11, {0, 0.859375f, 0.625f, 0.9375f}},
      {"40 x 40 digits", 512, 512, 40, 40, 144, 144, 143, {0.859375f, 0.859375f, 0.9375f, 0.9375f}},
      {"240 x 40 plates", 512, 512, 240, 40, 24, 24, 3, {0.46875f, 0.078125f, 0.9375f, 0.15625f}},
      {"64 x 32 glyphs", 512, 512, 64, 32, 128, 128, 9, {0.125f, 0.0625f, 0.25f, 0.125f}},
      {"count 0 still cuts one", 128, 128, 16, 16, 0, 1, 0, {0, 0, 0.125f, 0.125f}},
      {"negative count cuts one", 128, 128, 16, 16, -5, 1, 0, {0, 0, 0.125f, 0.125f}},
      {"grid runs out", 64, 32, 16, 16, 100, 8, 7, {0.75f, 0.5f, 1, 1}},
      {"cell wider than the image", 64, 64, 128, 32, 10, 2, 1, {0, 0.5f, 1, 1}},
      {"cell larger both ways", 16, 16, 64, 64, 4, 1, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with 16 cells so that a cut which appended, or kept old entries, would fail the size
    // check.
    std::vector<PatternCell> cells(16);
    ASSERT_TRUE(CutPatternGrid(c.imageW, c.imageH, c.w, c.h, c.count, cells));
    // Must stop the test on a mismatch, since the probe index below could lie past the end.
    ASSERT_EQ(cells.size(), c.cells);
    ExpectCell(cells[c.probe], c.w, c.h, c.rect);
  }
}

TEST(PatternCells, GridIsRowByRow) {
  std::vector<PatternCell> cells;
  ASSERT_TRUE(CutPatternGrid(64, 64, 32, 32, 4, cells));
  // Two columns fit, so cell 1 ends the first row and cell 2 begins the second.
  ExpectCell(cells[1], 32, 32, {0.5f, 0, 1, 0.5f});
  ExpectCell(cells[2], 32, 32, {0, 0.5f, 0.5f, 1});
}

TEST(PatternCells, SteppedCuts) {
  // An axis whose step is zero or negative gets a single column or row, as long as the other step
  // is positive. With 16 high cells every 16 pixels, (64 - 16) / 16 + 1 = 4 rows fit, and the last
  // starts at 48 / 64 = 0.75.
  struct Case {
    const char* what;
    int w, h, sx, sy, count;
    size_t cells;
    size_t probe;
    Rect rect;
  };
  // 128 x 64 image throughout.
  const Case cases[] = {
      // Overlapping cells: 32 wide every 16 pixels gives (128 - 32) / 16 + 1 = 7 columns.
      {"overlapping columns", 32, 32, 16, 0, 100, 7, 6, {0.75f, 0, 1, 0.5f}},
      {"step in y only", 32, 16, 0, 16, 100, 4, 3, {0, 0.75f, 0.25f, 1}},
      {"both steps", 32, 32, 32, 32, 100, 8, 5, {0.25f, 0.5f, 0.5f, 1}},
      {"count stops early", 32, 32, 16, 16, 3, 3, 2, {0.25f, 0, 0.5f, 0.5f}},
      {"negative x step keeps one column", 32, 32, -8, 32, 100, 2, 1, {0, 0.5f, 0.25f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PatternCell> cells;
    ASSERT_TRUE(CutPatternStepped(128, 64, c.w, c.h, c.sx, c.sy, c.count, cells));
    ASSERT_EQ(cells.size(), c.cells);
    ExpectCell(cells[c.probe], c.w, c.h, c.rect);
  }
}

TEST(PatternCells, RefusedCutsLeaveTheCellsAlone) {
  std::vector<PatternCell> cells(16, PatternCell{});
  cells[0].width = 77;
  EXPECT_FALSE(CutPatternGrid(64, 64, 0, 16, 4, cells));
  EXPECT_FALSE(CutPatternGrid(64, 64, 16, -1, 4, cells));
  // Neither step is positive here, so the cut is refused; one positive step would be enough.
  EXPECT_FALSE(CutPatternStepped(64, 64, 16, 16, 0, 0, 4, cells));
  EXPECT_FALSE(CutPatternStepped(64, 64, 16, 16, -4, 0, 4, cells));
  EXPECT_FALSE(CutPatternStepped(64, 64, -16, 16, 4, 4, 4, cells));
  EXPECT_EQ(cells.size(), 16u);
  EXPECT_EQ(cells[0].width, 77);
}

TEST(TextureLoadModeTest, KindsAndColourKey) {
  struct Case {
    int requested, mips, stored;
  };
  // Requests 1 and 102 get a single level and the others 8. Only 102 is stored under another
  // number, 2.
  const Case cases[] = {{1, 1, 1}, {102, 1, 2}, {0, 8, 0}, {2, 8, 2}, {5, 8, 5}};
  for (const Case& c : cases) {
    const TextureLoadMode mode = TextureLoadModeFor(c.requested);
    EXPECT_EQ(mode.mipLevels, c.mips) << c.requested;
    EXPECT_EQ(mode.filterKind, c.stored) << c.requested;
  }
  EXPECT_EQ(TextureColourKeyFor(1), 0x10000000u);
  EXPECT_EQ(TextureColourKeyFor(0), 0u);
  EXPECT_EQ(TextureColourKeyFor(2), 0u);
}
