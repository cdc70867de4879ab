#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tools/assetgen/TextRaster.h"

namespace text_raster_test {

using namespace assetgen;

namespace {

struct Image {
  int width, height;
  std::vector<uint32_t> pixels;
  Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  unsigned alpha(int x, int y) const { return at(x, y) >> 24; }
};

bool Draw(const TextRaster& raster, Image& img, int cx, int cy, int cw, int ch, const char* text, TextStyle style = {},
          TextBox* box = nullptr) {
  return raster.Draw(img.pixels.data(), img.width, img.height, img.width, cx, cy, cw, ch, text, style, box);
}

}  // namespace

TEST(TextRaster, LetterSitsInTheMiddleOfItsCell) {
  TextRaster raster;
  ASSERT_TRUE(raster.Ok());
  Image img(32, 32);
  TextBox box;
  ASSERT_TRUE(Draw(raster, img, 0, 0, 32, 32, "A", {}, &box));
  int ink = 0;
  for (int y = 8; y < 24; ++y)
    for (int x = 8; x < 24; ++x) ink += img.alpha(x, y) > 128;
  EXPECT_GT(ink, 30);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(img.alpha(i, 0), 0u) << i;
    EXPECT_EQ(img.alpha(i, 31), 0u) << i;
    EXPECT_EQ(img.alpha(0, i), 0u) << i;
    EXPECT_EQ(img.alpha(31, i), 0u) << i;
  }
  // Centred: the ink's left and right margins differ by at most a pixel.
  EXPECT_LE(std::abs(box.x - (32 - box.x - box.width)), 1);
  // Anti-aliased: some edge pixels are partly covered.
  int partial = 0;
  for (uint32_t p : img.pixels) partial += (p >> 24) > 0 && (p >> 24) < 255;
  EXPECT_GT(partial, 0);
  // White stays white wherever it is drawn.
  for (uint32_t p : img.pixels)
    if (p >> 24) {
      EXPECT_EQ(p & 0x00FFFFFF, 0x00FFFFFFu);
    }
}

TEST(TextRaster, SameTextGivesTheSamePixels) {
  TextRaster a, b(kSansBoldFont);
  Image one(64, 32), two(64, 32);
  ASSERT_TRUE(Draw(a, one, 0, 0, 64, 32, "AREA 1"));
  ASSERT_TRUE(Draw(b, two, 0, 0, 64, 32, "AREA 1"));
  EXPECT_EQ(one.pixels, two.pixels);
}

TEST(TextRaster, StaysInsideItsCellAndShrinksToFit) {
  TextRaster raster(kMonoBoldFont);
  ASSERT_TRUE(raster.Ok());
  // Second cell of a two-cell strip; the text is far too wide for 24 pixels.
  Image img(128, 16, 0xFF000000);
  TextBox box;
  TextStyle style;
  style.colour = 0xFFFFCC00;
  ASSERT_TRUE(Draw(raster, img, 64, 0, 64, 16, "AREA 1 COLONY", style, &box));
  EXPECT_LT(box.pixelSize, 24);
  EXPECT_GE(box.x, 64);
  EXPECT_LE(box.x + box.width, 128);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(img.at(x, y), 0xFF000000u) << x << "," << y;
}

TEST(TextRaster, RefusesWithoutAFontOrOutsideTheImage) {
  TextRaster missing("/nonexistent/font.ttf");
  EXPECT_FALSE(missing.Ok());
  Image img(32, 32);
  EXPECT_FALSE(Draw(missing, img, 0, 0, 32, 32, "A"));
  TextRaster raster;
  EXPECT_FALSE(Draw(raster, img, 16, 16, 32, 32, "A"));
  EXPECT_TRUE(Draw(raster, img, 0, 0, 32, 32, " "));
  for (uint32_t p : img.pixels) EXPECT_EQ(p, 0u);
}

TEST(TextRaster, FontSheetPutsEachCharacterInItsCell) {
  TextRaster raster;
  // The debug font's layout: 16 x 16 cells, 16 to a row, cell = code - 32.
  Image img(256, 128);
  ASSERT_TRUE(DrawCharacterSheet(raster, img.pixels.data(), img.width, img.height, {16, 16, 0, 0, 128}, 32, {}));
  auto inkIn = [&](int cell) {
    int ink = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ink += img.alpha((cell % 16) * 16 + x, (cell / 16) * 16 + y) > 0;
    return ink;
  };
  EXPECT_EQ(inkIn(0), 0);  // space
  EXPECT_GT(inkIn('A' - 32), 10);
  EXPECT_GT(inkIn('~' - 32), 0);
  EXPECT_EQ(inkIn(127 - 32), 0);  // no glyph drawn past ASCII
  // An image too small for the cut is refused.
  Image small(64, 64);
  EXPECT_FALSE(DrawCharacterSheet(raster, small.pixels.data(), 64, 64, {16, 16, 0, 0, 128}, 32, {}));
}

}  // namespace text_raster_test
