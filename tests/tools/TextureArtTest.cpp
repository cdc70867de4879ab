#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture/PatternCells.h"
#include "platform/formats/ImageDecode.h"
#include "platform/os/Paths.h"
#include "support/DataTree.h"
#include "support/TempDir.h"
#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/TextureArt.h"

using namespace assetgen;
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
    for (int x = cell.x; x < cell.x + cell.width; ++x) ink += (image.pixels[static_cast<size_t>(y) * image.width + x] >> 24) > 64;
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
      const bool cutOk = cut.Stepped() ? zet::CutPatternStepped(image.width, image.height, cut.cellWidth, cut.cellHeight,
                                                                 cut.stepX, cut.stepY, cut.count, cells)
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
    for (int code = 33; code <= 126; ++code) EXPECT_GT(Ink(image, cells[static_cast<size_t>(code - 32)]), 2) << char(code);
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
