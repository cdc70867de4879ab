#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture/PatternCells.h"
#include "platform/formats/ImageDecode.h"
#include "platform/formats/MeshData.h"
#include "platform/os/Paths.h"
#include "support/DataTree.h"
#include "support/TempDir.h"
#include "tests/tools/MeshMeasures.h"
#include "tools/assetgen/ArtPainters.h"
#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/ModelArt.h"
#include "tools/assetgen/TextureArt.h"

namespace texture_art_test {

using namespace assetgen;
using model_test::NearestHit;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

// The texture set as the build generated it beside the program.
class TextureArt : public ::testing::Test {
 protected:
  static bool Load(const std::string& gameName, plat::ArgbImage& image, uint32_t colourKey = 0) {
    const std::vector<uint8_t> bytes = ReadBytes(testing_support::GeneratedDataTree() + plat::NativeName(gameName));
    plat::DecodedImage decoded;
    if (!plat::DecodeImage(bytes.data(), bytes.size(), decoded)) return false;
    image = std::move(decoded.image);
    plat::ApplyColourKey(image, colourKey);
    return true;
  }

  static const TextureAsset& Texture(const std::string& file) {
    const TextureAsset* t = GameAssetManifest().FindTexture(file);
    EXPECT_NE(t, nullptr) << file;
    return *t;
  }
};

// Pixels with any alpha inside one cell.
int Ink(const plat::ArgbImage& image, const TextureCell& cell) {
  int ink = 0;
  for (int y = cell.y; y < cell.y + cell.height; ++y)
    for (int x = cell.x; x < cell.x + cell.width; ++x)
      ink += (image.pixels[static_cast<size_t>(y) * image.width + x] >> 24) > 64;
  return ink;
}

}  // namespace

TEST_F(TextureArt, EveryTextureDecodesAtItsSizeAndEveryCutYieldsAllItsCells) {
  for (const TextureAsset& t : GameAssetManifest().textures) {
    SCOPED_TRACE(t.file);
    plat::ArgbImage image;
    ASSERT_TRUE(Load(t.file, image));
    EXPECT_EQ(image.width, static_cast<uint32_t>(t.width));
    EXPECT_EQ(image.height, static_cast<uint32_t>(t.height));
    for (const TextureCut& cut : t.cuts) {
      std::vector<zet::PatternCell> cells;
      const bool cutOk = cut.Stepped() ? zet::CutPatternStepped(image.width, image.height, cut.cellWidth,
                                                                cut.cellHeight, cut.stepX, cut.stepY, cut.count, cells)
                                       : zet::CutPatternGrid(image.width, image.height, cut.cellWidth, cut.cellHeight,
                                                             cut.count, cells);
      ASSERT_TRUE(cutOk);
      EXPECT_EQ(static_cast<int>(cells.size()), cut.count) << cut.cellWidth << "x" << cut.cellHeight;
    }
  }
}

TEST_F(TextureArt, FontSheetsHaveInkForPrintableCharactersAndNoneForTheSpace) {
  struct Sheet {
    const char* file;
    int cell;
  };
  for (const Sheet& sheet : {Sheet{"texture\\system\\system_font.png", 32}, Sheet{"system\\system_font.png", 16}}) {
    SCOPED_TRACE(sheet.file);
    const TextureAsset& t = Texture(sheet.file);
    plat::ArgbImage image;
    ASSERT_TRUE(Load(sheet.file, image));
    const std::vector<TextureCell> cells = CutCells({sheet.cell, sheet.cell, 0, 0, 95}, t.width, t.height);
    ASSERT_EQ(cells.size(), 95u);
    EXPECT_EQ(Ink(image, cells[0]), 0);
    for (int code = 33; code <= 126; ++code)
      EXPECT_GT(Ink(image, cells[static_cast<size_t>(code - 32)]), 2) << char(code);
  }
  // The score display's digits sit at character code + 64 of the game font.
  const TextureAsset& font = Texture("texture\\system\\system_font.png");
  plat::ArgbImage image;
  ASSERT_TRUE(Load(font.file, image));
  const std::vector<TextureCell> cells = CutCells(font.cuts.front(), font.width, font.height);
  for (int cell = 112; cell <= 122; ++cell) EXPECT_GT(Ink(image, cells[static_cast<size_t>(cell)]), 2) << cell;
  EXPECT_EQ(Ink(image, cells[96]), 0);
  EXPECT_EQ(Ink(image, cells[106]), 0);
}

TEST_F(TextureArt, TheOpeningAndTitleCellsTheScreensDrawHoldSomething) {
  struct Cells {
    const char* file;
    int width, height;
    std::vector<int> cells;
  };
  const Cells sheets[] = {
      // Caption lines 1-10 and blocks 4-8, on the same sheet.
      {"texture\\opening\\op_font01.png", 1024, 32, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"texture\\opening\\op_font01.png", 1024, 96, {4, 5, 6, 7, 8}},
      {"texture\\opening\\earth.bmp", 1024, 512, {0}},
      // Menu rows, page titles, the difficulty rows, the type and its options.
      {"texture\\title\\title_menu.png", 256, 32, {0, 2, 4, 6, 8, 10, 12, 14, 20, 22, 24, 40, 42, 44, 46, 49, 51, 60}},
      // The main menu's lines and the difficulty page's.
      {"texture\\title\\title_exposition.png", 512, 32, {0, 1, 2, 3, 4, 5, 6, 7, 20, 21, 22, 23}},
      // Bands and both logos.
      {"texture\\title\\title_decoration.png", 1024, 128, {0, 1, 2, 3, 4}},
      {"texture\\title\\title_cursor.png", 512, 64, {0, 1}},
  };
  for (const Cells& sheet : sheets) {
    SCOPED_TRACE(sheet.file);
    const TextureAsset& t = Texture(sheet.file);
    plat::ArgbImage image;
    ASSERT_TRUE(Load(sheet.file, image));
    for (int cell : sheet.cells) EXPECT_GT(Ink(image, CellOf(t, sheet.width, sheet.height, cell)), 50) << cell;
  }
  // The type and main-menu cursors stand left of what they mark: the bar of
  // cell 0 lies in the right half of its cell.
  const TextureAsset& cursor = Texture("texture\\title\\title_cursor.png");
  plat::ArgbImage image;
  ASSERT_TRUE(Load(cursor.file, image));
  TextureCell left = CellOf(cursor, 512, 64, 0), right = left;
  left.width = right.width = 256;
  right.x += 256;
  EXPECT_GT(Ink(image, right), 4 * Ink(image, left));
}

TEST_F(TextureArt, ColourKeyedTexturesCarryTheKeyAndTheDummyVanishes) {
  plat::ArgbImage dummy;
  ASSERT_TRUE(Load("texture\\system\\dummy.bmp", dummy, kColourKey));
  for (uint32_t p : dummy.pixels) ASSERT_EQ(p, 0u);
  for (const TextureAsset& t : GameAssetManifest().textures) {
    if (!t.colourKeyed || t.file == "texture\\system\\dummy.bmp") continue;
    SCOPED_TRACE(t.file);
    plat::ArgbImage image;
    ASSERT_TRUE(Load(t.file, image, kColourKey));
    int clear = 0, solid = 0;
    for (uint32_t p : image.pixels) {
      clear += p == 0;
      solid += (p >> 24) == 0xFF;
    }
    EXPECT_GT(clear, 0);
    EXPECT_GT(solid, 0);
  }
}

TEST(TextureArtEncoding, SameTextureGivesTheSameBytes) {
  const ArtFonts fonts;
  for (const char* file : {"texture\\system\\status01.png", "texture\\common\\exprode001.bmp",
                           "texture\\area01\\gs_icerya\\gs_Icerya01.bmp", "texture\\ending\\e03.bmp",
                           "texture\\area01\\bg\\a01_bgDomeNebula.bmp"}) {
    SCOPED_TRACE(file);
    const TextureAsset* t = GameAssetManifest().FindTexture(file);
    ASSERT_NE(t, nullptr);
    const std::vector<uint8_t> first = EncodeTexture(*t, PaintTexture(*t, fonts));
    const std::vector<uint8_t> second = EncodeTexture(*t, PaintTexture(*t, fonts));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
  }
}

TEST_F(TextureArt, ContactSheetsShowTheBlocksThatLoadTextures) {
  TempDir sheets;
  ASSERT_TRUE(WriteContactSheets(testing_support::GeneratedDataTree(), sheets.str()));
  const std::vector<uint8_t> bytes = ReadBytes(sheets.file("scene0.png"));
  plat::DecodedImage decoded;
  ASSERT_TRUE(plat::DecodeImage(bytes.data(), bytes.size(), decoded));
  EXPECT_GT(decoded.image.width, 1000u);
  // Block 6 loads no textures, so it gets no sheet.
  EXPECT_FALSE(std::filesystem::exists(sheets.file("scene6.png")));
}

// Billboard cells are drawn added or blended over the scene: whatever is not
// nothing on a cell's edge shows the quad's square. Nothing is a texel with
// no alpha, or, in the BMPs drawn added on black, one of pure black. Ribbon
// pieces join their neighbours along one axis and fade only across it; a few
// cells are drawn opaque.
TEST_F(TextureArt, BillboardCellsFadeToNothingAtTheirEdges) {
  enum Edges { kAll, kTopAndBottom, kLeftAndRight, kNone };
  struct Rule {
    const char* file;
    int cellWidth, cellHeight;
    Edges edges;
  };
  const Rule rules[] = {
      // Laser segments run their cells' width along the ribbon.
      {"texture\\player\\player_laser01.bmp", 32, 32, kTopAndBottom},
      {"texture\\player\\player_laser01.bmp", 64, 64, kTopAndBottom},
      {"texture\\player\\player_laser01.bmp", 64, 8, kNone},  // slices of the 32-pixel bands
      {"texture\\player\\player_laser02.bmp", 32, 16, kTopAndBottom},
      {"texture\\common\\shockwave01.bmp", 128, 128, kTopAndBottom},
      // The enemy lasers, the missiles' smoke and the beams run their cells' height.
      {"texture\\common\\E_AttackHLaser01.png", 32, 32, kLeftAndRight},
      {"texture\\player\\player_br_beam01.bmp", 64, 8, kLeftAndRight},
      // Opaque: debris shards.
      {"texture\\common\\splinter.bmp", 64, 64, kNone},
      // The cage's panels scroll down their cells and fade at their sides.
      {"texture\\area05\\gs_as_panel.bmp", 128, 128, kLeftAndRight},
      {"texture\\area05\\gs_as_panel2.bmp", 128, 128, kLeftAndRight},
  };
  int checked = 0;
  for (const TextureAsset& t : GameAssetManifest().textures) {
    plat::ArgbImage image;
    ASSERT_TRUE(Load(t.file, image)) << t.file;
    const bool bmp = t.file.ends_with(".bmp");
    for (const TextureUse& use : t.uses) {
      if (use.kind != TextureUseKind::Pattern) continue;
      const TextureCut& cut = t.cuts[static_cast<size_t>(use.cut)];
      Edges edges = kAll;
      for (const Rule& r : rules)
        if (t.file == r.file && cut.cellWidth == r.cellWidth && cut.cellHeight == r.cellHeight) edges = r.edges;
      if (edges == kNone) continue;
      const std::vector<TextureCell> cells = CutCells(cut, t.width, t.height);
      for (size_t i = 0; i < cells.size(); ++i) {
        const TextureCell& c = cells[i];
        int shown = 0;
        for (int y = c.y; y < c.y + c.height; ++y)
          for (int x = c.x; x < c.x + c.width; ++x) {
            const bool side = x == c.x || x == c.x + c.width - 1, end = y == c.y || y == c.y + c.height - 1;
            if (!((side && edges != kTopAndBottom) || (end && edges != kLeftAndRight))) continue;
            const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
            shown += (p >> 24) != 0 && (!bmp || (p & 0xFFFFFFu) != 0);
          }
        EXPECT_EQ(shown, 0) << t.file << " cell " << i << " of " << cut.cellWidth << "x" << cut.cellHeight;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 1000);
}

// The area 4 boss's arms leave afterimages behind a punch: the arm's mesh,
// drawn added a dozen deep, with a skin of its own. That skin is red light
// (its green and blue a small share of its red everywhere), so the stack
// reads as the arm's red glow; the arm's light skin in its place summed to
// a white block.
TEST_F(TextureArt, TheArmsAfterimageSkinIsRedLight) {
  const TextureAsset& t = Texture("texture\\area04\\gs_so_glow.bmp");
  EXPECT_TRUE(t.UsedAsModelTexture());
  plat::ArgbImage image;
  ASSERT_TRUE(Load(t.file, image));
  int notRed = 0, dim = 0;
  for (const uint32_t p : image.pixels) {
    const int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF), b = static_cast<int>(p & 0xFF);
    notRed += g * 4 > r || b * 4 > r;
    dim += r < 100;
  }
  EXPECT_EQ(notRed, 0);
  EXPECT_EQ(dim, 0);
}

// The last boss's cage is a ring of panels screened over the machine, each
// a cell that scrolls two rows a frame over rows 0 to 382 and jumps back by
// 256. A panel must repeat every 256 rows, or the jump shows; and no texel
// may step hard from the one beside or below it: a checker of flat squares
// with pale seams drew the cage as hard-edged tiles in front of the boss.
TEST_F(TextureArt, TheCagePanelsRepeatAsTheyScrollAndStepNowhere) {
  constexpr int kRepeat = 256, kMostStep = 24, kLeastBrightest = 150;
  for (const char* file : {"texture\\area05\\gs_as_panel.bmp", "texture\\area05\\gs_as_panel2.bmp"}) {
    SCOPED_TRACE(file);
    plat::ArgbImage image;
    ASSERT_TRUE(Load(file, image));
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    ASSERT_GE(h, kRepeat + 128);
    const auto at = [&image, w](int x, int y) { return image.pixels[static_cast<size_t>(y * w + x)]; };
    const auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    int unrepeated = 0, steps = 0, brightest = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (y + kRepeat < h) unrepeated += (at(x, y) & 0xFFFFFFu) != (at(x, y + kRepeat) & 0xFFFFFFu);
        for (int shift : {16, 8, 0}) {
          brightest = std::max(brightest, channel(at(x, y), shift));
          if (x + 1 < w) steps += std::abs(channel(at(x, y), shift) - channel(at(x + 1, y), shift)) > kMostStep;
          if (y + 1 < h) steps += std::abs(channel(at(x, y), shift) - channel(at(x, y + 1), shift)) > kMostStep;
        }
      }
    EXPECT_EQ(unrepeated, 0) << "texels unlike the one " << kRepeat << " rows below";
    EXPECT_EQ(steps, 0) << "hard steps between neighbouring texels";
    EXPECT_GE(brightest, kLeastBrightest) << "the panel carries light";
  }
}

// A beam segment (the enemies' on the odd cells, the rifle's on the even
// ones) lays its cell's width across the beam and its height along it. Each
// cell must read as a beam at any brightness the beam asks: every row the
// same, so segments join without a seam; a bright core on the middle two
// columns, falling off outward, symmetric; black over the outer texels that
// bilinear filtering and the first mipmaps blend with the cell beside it;
// and close to what lies above and below it in the image, which filtering
// meets at every segment's ends. The rifle's core is near white. An enemy's
// is blue, with little red: two heads' beams are screened over each other,
// and white cores added up to white over all they covered, the ship too,
// lost under the fortress core's beam, which is wider than the field.
TEST_F(TextureArt, BeamCellsAreABrightCentredCoreThatFilteringKeepsApart) {
  constexpr int kBlackSides = 4;  // what the 4 x 4 mipmap level averages into the side texel
  constexpr int kNearWhite = 240, kLeastMean = 64, kMostFromCellsAround = 24, kMostEnemyRed = 64;
  const TextureAsset& t = Texture("texture\\player\\player_br_beam01.bmp");
  plat::ArgbImage image;
  ASSERT_TRUE(Load(t.file, image));
  const std::vector<TextureCell> cells = CutCells(t.cuts.front(), t.width, t.height);
  ASSERT_EQ(cells.size(), 34u);
  const int h = static_cast<int>(image.height);
  const auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x] & 0xFFFFFFu; };
  const auto channel = [](uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); };
  const auto level = [&](uint32_t rgb) { return std::max({channel(rgb, 16), channel(rgb, 8), channel(rgb, 0)}); };
  for (size_t i = 0; i < cells.size(); ++i) {
    const TextureCell& c = cells[i];
    SCOPED_TRACE(testing::Message() << "cell " << i);
    ASSERT_EQ(c.width % 2, 0);
    const int mid = c.x + c.width / 2;
    int sum = 0;
    for (int x = c.x; x < c.x + c.width; ++x) {
      for (int y = c.y + 1; y < c.y + c.height; ++y) ASSERT_EQ(at(x, y), at(x, c.y)) << "column " << x - c.x;
      const int mirror = 2 * mid - 1 - x, inward = x < mid ? x + 1 : x - 1;
      EXPECT_EQ(at(x, c.y), at(mirror, c.y)) << "column " << x - c.x;
      if (x != mid - 1 && x != mid) {
        EXPECT_LE(level(at(x, c.y)), level(at(inward, c.y))) << "column " << x - c.x;
      }
      if (x - c.x < kBlackSides || c.x + c.width - 1 - x < kBlackSides) {
        EXPECT_EQ(at(x, c.y), 0u) << "column " << x - c.x;
      }
      sum += level(at(x, c.y));
    }
    if (i % 2 == 0) {
      for (int shift : {16, 8, 0}) EXPECT_GE(channel(at(mid, c.y), shift), kNearWhite);
    } else {
      EXPECT_GE(channel(at(mid, c.y), 0), kNearWhite);
      for (int x = c.x; x < c.x + c.width; ++x) EXPECT_LE(channel(at(x, c.y), 16), kMostEnemyRed);
    }
    EXPECT_GE(sum / c.width, kLeastMean);
    // The rows the filter reads past the cell's ends, wrapping as the
    // game's textures do.
    for (const int beyond : {(c.y + h - 1) % h, (c.y + c.height) % h})
      for (int x = c.x; x < c.x + c.width; ++x)
        for (int shift : {16, 8, 0})
          EXPECT_LE(std::abs(channel(at(x, c.y), shift) - channel(at(x, beyond), shift)), kMostFromCellsAround)
              << "column " << x - c.x << ", row " << beyond;
  }
}

// Cells that the game blends by their colour alone (the explosion sheet's
// fireballs are screened, the dark smoke a fireball leaves, cell 30, is
// subtracted from the screen; the particle sheet's cell 25 is a screened
// puff of smoke) must carry no more colour than alpha anywhere, so they
// fade with their edge instead of ending in a hard rim; smoke is grey, so
// it darkens or lightens what is behind it without tinting it.
TEST_F(TextureArt, CellsBlendedByColourFadeTheirColourWithTheirAlpha) {
  struct Cells {
    const char* file;
    int size;  // of the square cells
    const char* what;
    int first, count;
    bool grey;
  };
  const Cells rows[] = {
      {"texture\\common\\exprode002.png", 128, "fireball", 0, 16, false},
      {"texture\\common\\exprode002.png", 128, "smoke", 16, 16, true},
      {"texture\\common\\common_particle01.png", 64, "screened puff", 25, 1, true},
  };
  for (const Cells& row : rows) {
    const TextureAsset& t = Texture(row.file);
    plat::ArgbImage image;
    ASSERT_TRUE(Load(t.file, image));
    for (int i = row.first; i < row.first + row.count; ++i) {
      const TextureCell c = CellOf(t, row.size, row.size, i);
      int brighterThanAlpha = 0, tinted = 0, shown = 0;
      for (int y = c.y; y < c.y + c.height; ++y)
        for (int x = c.x; x < c.x + c.width; ++x) {
          const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
          const int a = static_cast<int>(p >> 24), r = static_cast<int>((p >> 16) & 0xFF),
                    g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
          brighterThanAlpha += std::max({r, g, b}) > a + 1;
          tinted += std::max({r, g, b}) - std::min({r, g, b}) > 2;
          shown += a > 64;
        }
      EXPECT_EQ(brighterThanAlpha, 0) << row.what << " cell " << i;
      if (row.grey) {
        EXPECT_EQ(tinted, 0) << row.what << " cell " << i;
      }
      EXPECT_GT(shown, 0) << row.what << " cell " << i;
    }
  }
}

// The bolt and rising homing lasers are screened, which takes a texel's
// colour without its alpha, and so is the glow behind a bolt's head
// (particle cell 11): their colour must fade to black with their alpha, or
// they drew flat yellow bands and flat green discs with hard rims. A
// ribbon's quads run their cells' height along it, the front at the top:
// the segment behind the head (row 0) rises from nothing at its front, the
// tail (rows 2 to 7) ends in nothing, and each row goes on from where the
// one before it ends, so neither end of the glow is cut straight across.
TEST_F(TextureArt, ScreenedLaserCellsFadeTheirColourAndEndSoft) {
  constexpr int kMostJoinStep = 24;
  const auto rootOfAlphaOrLess = [](uint32_t p) {
    const int a = static_cast<int>(p >> 24);
    const int level = std::max({static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                                static_cast<int>(p & 0xFF)});
    return level * level <= 255 * a + 2 * level + 1;
  };
  plat::ArgbImage lasers, particles;
  ASSERT_TRUE(Load("texture\\common\\E_AttackHLaser01.png", lasers));
  ASSERT_TRUE(Load("texture\\common\\common_particle01.png", particles));
  const TextureAsset& laserSheet = Texture("texture\\common\\E_AttackHLaser01.png");
  const auto at = [](const plat::ArgbImage& image, int x, int y) {
    return image.pixels[static_cast<size_t>(y) * image.width + x];
  };
  for (int colour = 0; colour < 4; ++colour) {
    SCOPED_TRACE("laser colour " + std::to_string(colour));
    for (int row = 0; row < 8; ++row) {
      const TextureCell c = CellOf(laserSheet, 32, 32, row * 8 + colour);
      int bright = 0, frontLit = 0, backLit = 0;
      for (int y = c.y; y < c.y + c.height; ++y)
        for (int x = c.x; x < c.x + c.width; ++x) bright += !rootOfAlphaOrLess(at(lasers, x, y));
      for (int x = c.x; x < c.x + c.width; ++x) {
        frontLit += (at(lasers, x, c.y) >> 24) != 0;
        backLit += (at(lasers, x, c.y + c.height - 1) >> 24) != 0;
      }
      EXPECT_EQ(bright, 0) << "row " << row << ": texels brighter than the root of their alpha";
      if (row == 0) {
        EXPECT_EQ(frontLit, 0) << "the head's segment starts from nothing";
      }
      if (row == 7) {
        EXPECT_EQ(backLit, 0) << "the tail ends in nothing";
      }
      if (row == 7) continue;
      const TextureCell next = CellOf(laserSheet, 32, 32, (row + 1) * 8 + colour);
      int steps = 0;
      for (int x = 0; x < c.width; ++x) {
        const int here = static_cast<int>(at(lasers, c.x + x, c.y + c.height - 1) >> 24);
        const int there = static_cast<int>(at(lasers, next.x + x, next.y) >> 24);
        steps += std::abs(here - there) > kMostJoinStep;
      }
      EXPECT_EQ(steps, 0) << "row " << row << " ends where row " << row + 1 << " begins";
    }
  }
  const TextureCell glow = CellOf(Texture("texture\\common\\common_particle01.png"), 64, 64, 11);
  int bright = 0;
  for (int y = glow.y; y < glow.y + glow.height; ++y)
    for (int x = glow.x; x < glow.x + glow.width; ++x) bright += !rootOfAlphaOrLess(at(particles, x, y));
  EXPECT_EQ(bright, 0) << "the bolt's glow";
}

// The engine glows (particle cells 0 and 1) are screened every frame by a
// glow anchor's one-frame glow, and cell 1 by the ship's arm dots: the
// screen takes their colour without its alpha, so it must fade to black
// with the alpha, smoothly, for a glow the camera comes close to (the ship
// on the carrier's launch arm) to end soft. White out to the alpha's last
// texel, it drew a flat grey disc whose rim stepped with the texels.
TEST_F(TextureArt, ScreenedEngineGlowsFadeTheirColourSmoothlyToTheRim) {
  constexpr int kMostStep = 48;  // levels between neighbouring texels
  plat::ArgbImage image;
  ASSERT_TRUE(Load("texture\\common\\common_particle01.png", image));
  const TextureAsset& sheet = Texture("texture\\common\\common_particle01.png");
  const auto level = [&image](int x, int y) {
    const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
    return std::max({static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)});
  };
  for (int i : {0, 1}) {
    const TextureCell c = CellOf(sheet, 64, 64, i);
    int brighterThanRoot = 0, steps = 0, peak = 0;
    for (int y = c.y; y < c.y + c.height; ++y)
      for (int x = c.x; x < c.x + c.width; ++x) {
        const int a = static_cast<int>(image.pixels[static_cast<size_t>(y) * image.width + x] >> 24);
        const int here = level(x, y);
        peak = std::max(peak, here);
        brighterThanRoot += here * here > 255 * a + 2 * here + 1;
        if (x + 1 < c.x + c.width) steps += std::abs(here - level(x + 1, y)) > kMostStep;
        if (y + 1 < c.y + c.height) steps += std::abs(here - level(x, y + 1)) > kMostStep;
      }
    EXPECT_EQ(brighterThanRoot, 0) << "cell " << i << ": texels brighter than the root of their alpha";
    EXPECT_EQ(steps, 0) << "cell " << i << ": neighbouring texels more than " << kMostStep << " levels apart";
    EXPECT_GT(peak, 200) << "cell " << i << ": the glow's middle is still white";
  }
}

// The flash where a beam burns the ground is a mesh skin drawn screened:
// black all round its square, which the screen leaves as it was, and hot
// in the middle. A grey ground drew a hard-edged pale square over the field.
TEST_F(TextureArt, TheBurnFlashIsAGlowOnBlack) {
  plat::ArgbImage image;
  ASSERT_TRUE(Load("texture\\area04\\burnmark2.bmp", image));
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  ASSERT_GT(w, 8);
  const auto at = [&image, w](int x, int y) { return image.pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFFu; };
  int lit = 0;
  for (int i = 0; i < w; ++i) lit += at(i, 0) != 0 || at(i, h - 1) != 0;
  for (int i = 0; i < h; ++i) lit += at(0, i) != 0 || at(w - 1, i) != 0;
  EXPECT_EQ(lit, 0) << "the border is black";
  const uint32_t middle = at(w / 2, h / 2);
  EXPECT_GT(std::min({middle >> 16 & 0xFF, middle >> 8 & 0xFF, middle & 0xFF}), 200u) << "the middle is near white";
}

// Every beam that fires makes a glint at its muzzle: three sprites of the
// lens flare's cells 8-10, drawn two to three times their cell's size and
// screened, one set for every beam (the area 4 boss's links fire eight at
// once). Each cell is a pale glow dark beyond 36 of its 128 texels from its
// middle, so that the glints stay by the muzzles; glows and a hard orange
// ring out to the cell's edge spread over the screen as wide orange blotches.
TEST_F(TextureArt, TheBeamGlintStaysByTheMuzzle) {
  plat::ArgbImage image;
  ASSERT_TRUE(Load("texture\\common\\lens_flare.bmp", image));
  const TextureAsset& t = Texture("texture\\common\\lens_flare.bmp");
  for (int i = 8; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const TextureCell cell = CellOf(t, 128, 128, i);
    const float cx = static_cast<float>(cell.x) + 64.0f, cy = static_cast<float>(cell.y) + 64.0f;
    int litFar = 0;
    uint32_t brightest = 0;
    for (int y = cell.y; y < cell.y + cell.height; ++y)
      for (int x = cell.x; x < cell.x + cell.width; ++x) {
        const uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
        const uint32_t level = std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF});
        const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
        if (dx * dx + dy * dy > 36.0f * 36.0f) litFar += level > 8;
        brightest = std::max(brightest, level);
      }
    EXPECT_EQ(litFar, 0) << "texels lit beyond 36 of the middle";
    EXPECT_GT(brightest, 40u) << "the glint shows";
  }
}

// The ring a craft leaves on the water (areas 3 and 4) is a square that
// grows and fades, drawn added: black within a tenth of its square's edge,
// so that it ends as a ring and not as a straight side (a sea texture to the
// edge drew the ripples as stacks of hard pale squares under the tanks), and
// lit round a ring inside, dark again at its middle.
TEST_F(TextureArt, TheWaterRippleIsARingOnBlack) {
  plat::ArgbImage image;
  ASSERT_TRUE(Load("texture\\area04\\ripple.bmp", image));
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  ASSERT_GT(w, 16);
  const auto level = [&image, w](int x, int y) {
    const uint32_t p = image.pixels[static_cast<size_t>(y * w + x)];
    return std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF});
  };
  int litNearEdge = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) litNearEdge += std::min({x, y, w - 1 - x, h - 1 - y}) < w / 10 && level(x, y) != 0;
  EXPECT_EQ(litNearEdge, 0) << "texels lit within a tenth of the edge";
  uint32_t brightest = 0;
  for (int x = w / 2; x < w; ++x) brightest = std::max(brightest, level(x, h / 2));
  EXPECT_GT(brightest, 160u) << "a bright crest right of the middle";
  EXPECT_LT(level(w / 2, h / 2), brightest / 4) << "the middle darker than the crest";
}

// A sky dome's pole caps read the rows within a twelfth of the texture's
// top and bottom, each triangle down its own column (ModelArt's
// SkyDomesShowEachPoleAsOneColour): those rows must be one colour across, or
// the pole straight ahead shows as a star of light and dark wedges. Every
// texture a model slot draws over a dome mesh is held to it, so a dome
// given a new or repainted sky is too.
TEST_F(TextureArt, SkyDomesAreOneColourAcrossTheRowsAtTheirPoles) {
  std::vector<std::string> skies;
  for (const MeshAsset& mesh : GameAssetManifest().meshes) {
    if (DescribeModel(mesh.file).family != ModelFamily::Dome) continue;
    for (const MeshUse& use : mesh.uses)
      if (std::find(skies.begin(), skies.end(), use.texture) == skies.end()) skies.push_back(use.texture);
  }
  // The star field, two daytime skies, the stratosphere and the dark dome at least.
  EXPECT_GE(skies.size(), 5u);
  for (const std::string& file : skies) {
    SCOPED_TRACE(file);
    plat::ArgbImage image;
    ASSERT_TRUE(Load(file, image));
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    const int capRows = h / 12 + 1;  // and the row bilinear filtering reads with the last
    int uneven = 0;
    for (int y = 0; y < h; ++y) {
      if (y >= capRows && y < h - capRows) continue;
      const uint32_t first = image.pixels[static_cast<size_t>(y) * w];
      for (int x = 1; x < w; ++x) {
        const uint32_t p = image.pixels[static_cast<size_t>(y) * w + x];
        for (int shift : {16, 8, 0}) {
          uneven += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((first >> shift) & 0xFF)) > 1;
        }
      }
    }
    EXPECT_EQ(uneven, 0) << "channels off their row's colour within " << capRows << " rows of a pole";
  }
}

// Area 3's cloud layers are squares laid edge to edge in a field that ends
// 100 units out, and the field turns with the stage until its end stands
// across the screen: a layer whose texture reaches its square's edge draws
// that end as a straight line (the opaque cloud sea drew a flat grey plane,
// cut off straight against the sky). Each layer's texture is clear round its
// edge, over the texels filtering and the first mipmaps read there, and
// shows cloud inside.
TEST_F(TextureArt, CloudLayersAreClearRoundTheEdgeOfTheirSquare) {
  struct Layer {
    const char* file;
    int clearTexels;
  };
  const Layer layers[] = {{"texture\\area03\\bg\\a03bg_groundcloud.bmp", 4},
                          {"texture\\area03\\bg\\a03bg_tubesky.png", 1}};
  for (const Layer& layer : layers) {
    SCOPED_TRACE(layer.file);
    plat::ArgbImage image;
    ASSERT_TRUE(Load(layer.file, image));
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    int shownAtEdge = 0, cloud = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t alpha = image.pixels[static_cast<size_t>(y) * w + x] >> 24;
        const int fromEdge = std::min({x, y, w - 1 - x, h - 1 - y});
        if (fromEdge < layer.clearTexels) shownAtEdge += alpha != 0;
        cloud += alpha > 32;
      }
    EXPECT_EQ(shownAtEdge, 0);
    EXPECT_GT(cloud, w * h / 10);
  }
}

// Area 3's farmland far below is one plate 480 units across, blended and
// drawn without fog, so only its texture can fade its edge into the haze: it
// ended in a hard straight rim against the sky. The texture is clear round
// its edge, over the texels filtering and the first mipmaps read there, its
// fields cover its middle, and its alpha thins a little from texel to texel
// (one that stepped from full to none drew the same hard rim further in).
TEST_F(TextureArt, TheFarmlandThinsOutBeforeTheEdgeOfItsSquare) {
  constexpr int kClearTexels = 4, kMostStep = 48;
  plat::ArgbImage image;
  ASSERT_TRUE(Load("texture\\area03\\bg\\a03bg_ground02.png", image));
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  const auto alpha = [&](int x, int y) { return static_cast<int>(image.pixels[static_cast<size_t>(y) * w + x] >> 24); };
  int shownAtEdge = 0, thinInMiddle = 0, steepest = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int fromEdge = std::min({x, y, w - 1 - x, h - 1 - y});
      if (fromEdge < kClearTexels) shownAtEdge += alpha(x, y) != 0;
      // The middle: half the way out to the edge, round its centre.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.0f - 1.0f;
      if (std::hypot(u, v) <= 0.5f) thinInMiddle += alpha(x, y) != 255;
      if (x + 1 < w) steepest = std::max(steepest, std::abs(alpha(x, y) - alpha(x + 1, y)));
      if (y + 1 < h) steepest = std::max(steepest, std::abs(alpha(x, y) - alpha(x, y + 1)));
    }
  EXPECT_EQ(shownAtEdge, 0);
  EXPECT_EQ(thinInMiddle, 0);
  EXPECT_LE(steepest, kMostStep);
}

// A winding river crosses the farmland, which the camera comes near enough
// to magnify a texel to 20 pixels and more: blue or not per texel, its banks
// drew staircases of soft blocks. Along its banks lie texels it colours in
// part, the banks shading off across them as the rock's cracks do.
TEST_F(TextureArt, TheFarmlandsRiverShadesOffAcrossItsBanks) {
  plat::ArgbImage image;
  ASSERT_TRUE(Load("texture\\area03\\bg\\a03bg_ground02.png", image));
  // How much bluer than green a texel is: the river 51 levels, the fields
  // less than nothing.
  constexpr int kRiver = 45, kPartly = 5;
  int river = 0, partly = 0;
  for (const uint32_t p : image.pixels) {
    const int bluer = static_cast<int>(p & 0xFF) - static_cast<int>((p >> 8) & 0xFF);
    river += bluer >= kRiver;
    partly += bluer > kPartly && bluer < kRiver;
  }
  EXPECT_GT(river, static_cast<int>(image.pixels.size()) / 100) << "texels the river colours whole";
  EXPECT_GT(partly, river / 5) << "texels it colours in part, against " << river << " whole";
}

// The farmland is laid 105 below the middle of area 3's day sky (scale 48),
// at scale 120, turned 0.35 half-turns, and drifts 0.02 a frame towards -z
// while the map's mid-boss holds the stage: 7165 frames, the fight timed
// out, and a hundred more while the sea comes and the view rights itself,
// the plate growing to 125 by then. The sky is drawn opaque and hides what
// lies beyond it: laid about its middle, the plate drifted out through the
// sky's lower half, which cut its rim off in a hard curve. Every texel the
// plate shows stays inside the sky all the while.
TEST_F(TextureArt, TheFarmlandStaysInsideTheDaySkyAsItDrifts) {
  constexpr float kSkyScale = 48.0f, kBelow = 105.0f, kTurn = 0.35f * 3.14159265f;
  constexpr float kDrifted = 0.02f * (7165 + 100);
  const auto mesh = [](const char* file) {
    plat::MeshData m;
    std::string why;
    const std::vector<uint8_t> bytes = ModelBytes(file);
    EXPECT_TRUE(m.LoadFromMemory(bytes.data(), bytes.size(), &why)) << file << ": " << why;
    return m;
  };
  const plat::MeshData plate = mesh("area03\\bg\\a03bg_ground02.x"), sky = mesh("area03\\bg\\a03bg_domesky.x");
  plat::ArgbImage image;
  ASSERT_TRUE(Load("texture\\area03\\bg\\a03bg_ground02.png", image));
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  // Where on the plate each outermost texel the plate shows (one beside a
  // clear one) lies: through the triangle whose texture coordinates hold it.
  const auto shows = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && (image.pixels[static_cast<size_t>(y) * w + x] >> 24) != 0;
  };
  std::vector<plat::XVector3> shown;
  const auto& v = plate.Vertices();
  const auto& idx = plate.Indices();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!shows(x, y) || (shows(x - 1, y) && shows(x + 1, y) && shows(x, y - 1) && shows(x, y + 1))) continue;
      const float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
      const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const plat::MeshVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        const float det = (b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v);
        if (std::fabs(det) < 1e-9f) continue;
        const float p = ((s - a.u) * (c.v - a.v) - (c.u - a.u) * (t - a.v)) / det;
        const float q = ((b.u - a.u) * (t - a.v) - (s - a.u) * (b.v - a.v)) / det;
        if (p < -1e-6f || q < -1e-6f || p + q > 1.0f + 1e-6f) continue;
        shown.push_back({a.x + (b.x - a.x) * p + (c.x - a.x) * q, a.y + (b.y - a.y) * p + (c.y - a.y) * q,
                         a.z + (b.z - a.z) * p + (c.z - a.z) * q});
        break;
      }
    }
  ASSERT_GT(shown.size(), static_cast<size_t>(w));
  // A texel lies farthest from the sky's middle at one end of its drift.
  float worst = 0.0f;  // the largest share of the sky's reach a texel comes to
  for (const float scale : {120.0f, 125.0f})
    for (const float drift : {0.0f, kDrifted})
      for (const plat::XVector3& m : shown) {
        const float x = scale * m.x, z = scale * m.z;
        const plat::XVector3 at{x * std::cos(kTurn) + z * std::sin(kTurn), scale * m.y - kBelow,
                                -x * std::sin(kTurn) + z * std::cos(kTurn) - drift};
        // The sky's face that way, as a share of the way out to it.
        const float along = NearestHit(sky, {0, 0, 0}, at);
        ASSERT_GT(along, 0.0f);
        worst = std::max(worst, 1.0f / (kSkyScale * along));
      }
  EXPECT_LT(worst, 1.0f);
}

// Area 3's first seconds (and area 2's last stretch) look down past the
// earth's plates, which the haze fog swallows whole, at the stratosphere
// dome: the plates reach out past the dome and meet it round its horizon.
// Below the horizon the dome is the fog's own haze (181, 191, 202), which
// it draws as painted (ModelArt's SkiesLightThemselvesFully): then the
// fogged earth has no edge against it. A blue lower half cut the earth out
// as a flat grey plane with a straight edge.
TEST_F(TextureArt, TheStratosphereIsTheHazeBelowItsHorizon) {
  plat::ArgbImage image;
  ASSERT_TRUE(Load("texture\\area02\\earth\\stratosphereDome.bmp", image));
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  constexpr int kHaze[3] = {181, 191, 202};
  int off = 0;
  for (int y = h / 2; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = image.pixels[static_cast<size_t>(y) * w + x];
      for (int i = 0; i < 3; ++i) off += std::abs(static_cast<int>((p >> (16 - 8 * i)) & 0xFF) - kHaze[i]) > 2;
    }
  EXPECT_EQ(off, 0) << "channels off the haze below the horizon";
}

// The earth far below area 3's first seconds (and area 2's stratosphere) is
// one texture laid twice across and down each of three plates that meet
// edge to edge: where it starts over, its last row must run on into its
// first, and its last column into its first, as smoothly as neighbouring
// rows and columns do, or each plate shows a straight seam.
TEST_F(TextureArt, TheEarthsFlatMapRunsOnWhereItRepeats) {
  plat::ArgbImage image;
  ASSERT_TRUE(Load("texture\\area02\\earth\\earth.png", image));
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  const auto at = [&image, w](int x, int y) { return image.pixels[static_cast<size_t>(y) * w + x]; };
  const auto step = [](uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0})
      d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return d;
  };
  // The mean step across the line between row (column) a and b.
  const auto rows = [&](int a, int b) {
    double sum = 0;
    for (int x = 0; x < w; ++x) sum += step(at(x, a), at(x, b));
    return sum / w;
  };
  const auto columns = [&](int a, int b) {
    double sum = 0;
    for (int y = 0; y < h; ++y) sum += step(at(a, y), at(b, y));
    return sum / h;
  };
  double roughestRows = 0, roughestColumns = 0;
  for (int y = 0; y + 1 < h; ++y) roughestRows = std::max(roughestRows, rows(y, y + 1));
  for (int x = 0; x + 1 < w; ++x) roughestColumns = std::max(roughestColumns, columns(x, x + 1));
  EXPECT_LE(rows(h - 1, 0), roughestRows) << "the seam where it starts over down the plate";
  EXPECT_LE(columns(w - 1, 0), roughestColumns) << "the seam where it starts over across the plate";
}

// The same flat map lies under area 2's boss near enough to magnify a texel
// to a dozen pixels: sea or land per texel, its coasts drew staircases of
// soft blocks. Where the sea meets the land lie texels between, so that a
// texel of open sea and one of land seldom touch.
TEST_F(TextureArt, TheEarthsCoastsShadeOffAcrossTheTexelsTheyCross) {
  plat::ArgbImage image;
  ASSERT_TRUE(Load("texture\\area02\\earth\\earth.png", image));
  const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  // How much bluer than green a texel is: the sea 71 to 77 levels, the land
  // -77 to -51, clouds over either nearer nothing.
  const auto bluer = [&](int x, int y) {
    const uint32_t p = image.pixels[static_cast<size_t>(y % h) * w + x % w];
    return static_cast<int>(p & 0xFF) - static_cast<int>((p >> 8) & 0xFF);
  };
  constexpr int kSea = 60, kLand = -45;
  int coast = 0, sheer = 0;  // sea beside anything else; sea beside land
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (const int next : {bluer(x + 1, y), bluer(x, y + 1)}) {
        const int here = bluer(x, y);
        if ((here > kSea) == (next > kSea)) continue;
        ++coast;
        sheer += std::min(here, next) < kLand;
      }
  EXPECT_GT(coast, w) << "the map has coasts";
  EXPECT_LT(sheer * 20, coast) << sheer << " of " << coast << " steps off the sea go straight onto land";
}

// Rock is stretched over whole cliffs (area 3's deck is 128 texels over
// tens of units), so a crack one texel dark or not, magnified, drew a
// stair-stepped line. Beside the texels a crack darkens fully lie texels it
// darkens in part, the crack shading off into the rock across its sides.
TEST_F(TextureArt, RockCracksShadeOffAcrossTheirSides) {
  for (const char* file : {"texture\\area03\\bg\\a03bg_cliff.bmp", "texture\\area01\\bg\\a01_bgrRock.bmp"}) {
    SCOPED_TRACE(file);
    plat::ArgbImage image;
    ASSERT_TRUE(Load(file, image));
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    const auto light = [&](int x, int y) {
      const uint32_t p = image.pixels[static_cast<size_t>((y + h) % h) * w + (x + w) % w];
      return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
    };
    // Each texel against the rock round it (the fifth lightest of the 7 x 7
    // texels about it, wrapping as the texture repeats).
    int dark = 0, partly = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::vector<int> round;
        for (int dy = -3; dy <= 3; ++dy)
          for (int dx = -3; dx <= 3; ++dx) round.push_back(light(x + dx, y + dy));
        std::nth_element(round.begin(), round.end() - 5, round.end());
        const float ratio = static_cast<float>(light(x, y)) / static_cast<float>(std::max(1, *(round.end() - 5)));
        dark += ratio < 0.55f;
        partly += ratio >= 0.55f && ratio < 0.85f;
      }
    EXPECT_GT(dark, w * h / 50) << "texels a crack darkens fully";
    EXPECT_GT(partly, dark / 3) << "texels a crack darkens in part, against " << dark << " it darkens fully";
  }
}

// The caption sheets' cells are 1024 pixels wide and drawn centred on the
// 800-pixel screen: every caption keeps to the part the screen shows.
TEST_F(TextureArt, CaptionsKeepToThePartOfTheirCellsTheScreenShows) {
  struct Cells {
    const char* file;
    int height;
    std::vector<int> cells;
  };
  std::vector<int> credits;
  for (int i = 1; i <= 24; ++i) credits.push_back(i);
  const Cells sheets[] = {
      {"texture\\opening\\op_font01.png", 32, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"texture\\opening\\op_font01.png", 96, {4, 5, 6, 7, 8}},
      {"texture\\ending\\ed_font01.png", 32, credits},
  };
  constexpr int kOffScreen = (1024 - 800) / 2;
  for (const Cells& sheet : sheets) {
    SCOPED_TRACE(sheet.file);
    const TextureAsset& t = Texture(sheet.file);
    plat::ArgbImage image;
    ASSERT_TRUE(Load(sheet.file, image));
    for (int cell : sheet.cells) {
      const TextureCell c = CellOf(t, 1024, sheet.height, cell);
      TextureCell left = c, right = c;
      left.width = right.width = kOffScreen;
      right.x += c.width - kOffScreen;
      EXPECT_GT(Ink(image, c), 50) << cell;
      EXPECT_EQ(Ink(image, left) + Ink(image, right), 0) << cell;
    }
  }
}

// The key-configuration page counts buttons from 0, as the settings file and
// README do, and names each button's key.
TEST(TextureArtText, ButtonsAreCountedFromZeroAndNameTheirKeys) {
  EXPECT_EQ(ButtonLabel(0), "BUTTON 0 (Z)");
  EXPECT_EQ(ButtonLabel(3), "BUTTON 3 (A)");
  EXPECT_EQ(ButtonLabel(7), "BUTTON 7 (W)");
  EXPECT_EQ(ButtonLabel(8), "BUTTON 8 (SPACE)");
  EXPECT_EQ(ButtonLabel(9), "");
}

}  // namespace texture_art_test
