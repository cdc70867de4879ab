#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "platform/formats/ImageDecode.h"
#include "tools/assetgen/ImageWriter.h"

using namespace plat;
using assetgen::BmpOptions;
using assetgen::PngKind;

namespace {

// 5 x 3: an odd width, so BMP rows carry padding.
constexpr uint32_t kW = 5, kH = 3;

std::vector<uint32_t> Opaque() {
  return {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000,  //
          0xFF123456, 0xFF654321, 0xFFABCDEF, 0xFF0F0F0F, 0xFF808080,  //
          0xFFC0FFEE, 0xFF00FFFF, 0xFFFF00FF, 0xFF7F7F00, 0xFF010203};
}

std::vector<uint32_t> Translucent() {
  return {0x00000000, 0x10000000, 0x80FF0000, 0xFF00FF00, 0x7F0000FF,  //
          0x01020304, 0xFE123456, 0x40ABCDEF, 0xFF808080, 0x10000001,  //
          0xC0C0FFEE, 0x00FFFFFF, 0x20FF00FF, 0x337F7F00, 0xFF010203};
}

std::vector<uint32_t> Greys(bool withAlpha) {
  std::vector<uint32_t> out;
  for (uint32_t i = 0; i < kW * kH; ++i) {
    const uint32_t g = (i * 37) & 0xFF;
    const uint32_t a = withAlpha ? (i * 91 + 5) & 0xFF : 0xFF;
    out.push_back(a << 24 | g << 16 | g << 8 | g);
  }
  return out;
}

DecodedImage Decode(const std::vector<uint8_t>& file) {
  DecodedImage d;
  std::string error;
  EXPECT_TRUE(DecodeImage(file.data(), file.size(), d, &error)) << error;
  return d;
}

void PutU32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(x >> (8 * i));
}

void PutBE32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(x >> (24 - 8 * i));
}

}  // namespace

TEST(ImageDecode, EveryPngKindGivesTheSameArgb) {
  struct Case {
    const char* what;
    PngKind kind;
    bool sixteen;
    std::vector<uint32_t> pixels;
  };
  const Case cases[] = {
      {"grey", PngKind::Grey, false, Greys(false)},
      {"grey 16-bit", PngKind::Grey, true, Greys(false)},
      {"grey and alpha", PngKind::GreyAlpha, false, Greys(true)},
      {"rgb", PngKind::Rgb, false, Opaque()},
      {"rgba", PngKind::Rgba, false, Translucent()},
      {"rgba 16-bit", PngKind::Rgba, true, Translucent()},
      {"palette", PngKind::Palette, false, Opaque()},
      {"palette with transparency", PngKind::Palette, false, Translucent()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = assetgen::WritePng(kW, kH, c.pixels, c.kind, c.sixteen);
    ASSERT_FALSE(file.empty());
    const DecodedImage d = Decode(file);
    EXPECT_EQ(d.format, ImageFileFormat::Png);
    EXPECT_EQ(d.image.width, kW);
    EXPECT_EQ(d.image.height, kH);
    EXPECT_EQ(d.image.pixels, c.pixels);
  }
}

TEST(ImageDecode, EveryBmpKindGivesTheSameArgb) {
  struct Case {
    const char* what;
    BmpOptions options;
    std::vector<uint32_t> pixels;
    bool keepsAlpha;
  };
  const Case cases[] = {
      {"8-bit palette", {8, false, false}, Opaque(), true},
      {"8-bit palette top-down", {8, true, false}, Opaque(), true},
      {"24-bit", {24, false, false}, Opaque(), true},
      {"24-bit top-down", {24, true, false}, Opaque(), true},
      {"32-bit", {32, false, false}, Translucent(), false},
      {"32-bit top-down", {32, true, false}, Translucent(), false},
      {"32-bit with an alpha mask", {32, false, true}, Translucent(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = assetgen::WriteBmp(kW, kH, c.pixels, c.options);
    ASSERT_FALSE(file.empty());
    const DecodedImage d = Decode(file);
    EXPECT_EQ(d.format, ImageFileFormat::Bmp);
    EXPECT_EQ(d.image.width, kW);
    EXPECT_EQ(d.image.height, kH);
    std::vector<uint32_t> expected = c.pixels;
    if (!c.keepsAlpha) {
      for (uint32_t& p : expected) p |= 0xFF000000u;  // a plain 32-bit BMP is opaque
    }
    EXPECT_EQ(d.image.pixels, expected);
  }
}

TEST(ImageDecode, BottomUpBmpByHand) {
  // 2 x 2, 24-bit, rows stored bottom row first, each padded to 8 bytes.
  std::vector<uint8_t> file(54 + 16, 0);
  file[0] = 'B';
  file[1] = 'M';
  PutU32(file, 2, 70);
  PutU32(file, 10, 54);
  PutU32(file, 14, 40);
  PutU32(file, 18, 2);
  PutU32(file, 22, 2);
  file[26] = 1;
  file[28] = 24;
  const uint8_t rows[16] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0,   // bottom: blue, green, red per pixel
                            0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0, 0};  // top
  std::memcpy(file.data() + 54, rows, sizeof rows);
  ArgbImage image;
  ASSERT_TRUE(DecodeBmp(file.data(), file.size(), image));
  EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF0C0B0A, 0xFF0F0E0D, 0xFF030201, 0xFF060504}));
}

TEST(ImageDecode, ColourKeyTakesOnlyTheExactColour) {
  const auto file = assetgen::WritePng(kW, kH, Translucent(), PngKind::Rgba);
  TextureImage keyed, plain;
  ASSERT_TRUE(LoadTextureImage(file.data(), file.size(), 1, 0x10000000, keyed));
  ASSERT_TRUE(LoadTextureImage(file.data(), file.size(), 1, 0, plain));
  std::vector<uint32_t> expected = Translucent();
  expected[1] = 0;  // 0x10000000; its neighbour 0x10000001 and opaque black stay
  EXPECT_EQ(keyed.levels[0].pixels, expected);
  EXPECT_EQ(plain.levels[0].pixels, Translucent());

  // Opaque pictures never hold the key colour.
  const auto opaque = assetgen::WriteBmp(kW, kH, Opaque(), BmpOptions{24, false, false});
  ASSERT_TRUE(LoadTextureImage(opaque.data(), opaque.size(), 1, 0x10000000, keyed));
  EXPECT_EQ(keyed.levels[0].pixels, Opaque());
}

TEST(ImageDecode, MipChainHalvesWithABoxFilterUpToTheLimit) {
  ArgbImage top{4,
                2,
                {0xFF000000, 0xFF040404, 0x00FFFFFF, 0x00FFFFFF,  //
                 0xFF000000, 0xFF040403, 0x80FFFFFF, 0x80FFFFFF}};
  const auto levels = BuildMipChain(top, 8);
  ASSERT_EQ(levels.size(), 3u);  // 4 x 2, 2 x 1, 1 x 1: the chain ends at one pixel
  EXPECT_EQ(levels[1].width, 2u);
  EXPECT_EQ(levels[1].height, 1u);
  // Each channel rounds (sum + 2) / 4: 0 + 4 + 0 + 3 = 7 gives 2 in blue.
  EXPECT_EQ(levels[1].pixels, (std::vector<uint32_t>{0xFF020202, 0x40FFFFFF}));
  EXPECT_EQ(levels[2].pixels, (std::vector<uint32_t>{0xA0818181}));

  EXPECT_EQ(BuildMipChain(top, 1).size(), 1u);
  EXPECT_EQ(BuildMipChain(top, 0).size(), 1u);

  ArgbImage big{256, 64, std::vector<uint32_t>(256 * 64, 0xFF336699)};
  const auto chain = BuildMipChain(big, 8);
  ASSERT_EQ(chain.size(), 8u);
  EXPECT_EQ(chain[7].width, 2u);   // 256 / 128
  EXPECT_EQ(chain[7].height, 1u);  // 64 reached 1 at level 6 and stays
  EXPECT_EQ(chain[7].pixels[0], 0xFF336699u);

  const auto file = assetgen::WritePng(kW, kH, Opaque(), PngKind::Rgb);
  TextureImage t;
  ASSERT_TRUE(LoadTextureImage(file.data(), file.size(), 8, 0, t));
  EXPECT_EQ(t.sourceWidth, kW);
  EXPECT_EQ(t.sourceHeight, kH);
  EXPECT_EQ(t.levels.size(), 3u);  // 5 x 3, 2 x 1, 1 x 1
}

TEST(ImageDecode, TruncatedFilesAreRefusedAtEveryLength) {
  const std::vector<std::vector<uint8_t>> files = {
      assetgen::WritePng(kW, kH, Translucent(), PngKind::Rgba),
      assetgen::WritePng(kW, kH, Translucent(), PngKind::Palette),
      assetgen::WriteBmp(kW, kH, Opaque(), BmpOptions{8, false, false}),
      assetgen::WriteBmp(kW, kH, Opaque(), BmpOptions{24, false, false}),
      assetgen::WriteBmp(kW, kH, Translucent(), BmpOptions{32, true, true}),
  };
  for (const auto& file : files) {
    for (size_t n = 0; n < file.size(); ++n) {
      // A copy of exactly n bytes, so a read past the end is caught by tools.
      const std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
      DecodedImage d;
      std::string error;
      EXPECT_FALSE(DecodeImage(cut.data(), cut.size(), d, &error)) << n << " of " << file.size();
      EXPECT_TRUE(d.image.pixels.empty());
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(ImageDecode, MalformedFilesAreRefused) {
  std::vector<std::pair<const char*, std::vector<uint8_t>>> bad;
  std::vector<uint8_t> noise(300);
  uint32_t s = 7;
  for (auto& b : noise) b = static_cast<uint8_t>((s = s * 1103515245u + 12345u) >> 16);
  bad.push_back({"noise", noise});
  std::vector<uint8_t> bmNoise = noise;
  bmNoise[0] = 'B';
  bmNoise[1] = 'M';
  bad.push_back({"BM then noise", bmNoise});
  std::vector<uint8_t> pngNoise = noise;
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::memcpy(pngNoise.data(), signature, 8);
  bad.push_back({"PNG signature then noise", pngNoise});

  const auto bmp = assetgen::WriteBmp(kW, kH, Opaque(), BmpOptions{24, false, false});
  auto patched = [&](size_t at, uint32_t value) {
    auto f = bmp;
    PutU32(f, at, value);
    return f;
  };
  bad.push_back({"BMP wider than the limit", patched(18, kMaxImageDimension + 1)});
  bad.push_back({"BMP at the size limit but short", patched(22, kMaxImageDimension)});
  bad.push_back({"BMP height of INT_MIN", patched(22, 0x80000000u)});
  bad.push_back({"BMP width 0", patched(18, 0)});
  bad.push_back({"BMP negative width", patched(18, 0xFFFFFFFBu)});
  bad.push_back({"BMP 16-bit", patched(28, 0x00010010u)});  // planes 1, 16 bits
  bad.push_back({"BMP run-length coded", patched(30, 1)});
  bad.push_back({"BMP odd header size", patched(14, 41)});
  bad.push_back({"BMP pixels past the end", patched(10, 0xFFFFFF00u)});
  auto split = assetgen::WriteBmp(kW, kH, Translucent(), BmpOptions{32, false, true});
  PutU32(split, 54, 0x00F0F000u);  // read as red, green leaked into the red byte
  bad.push_back({"BMP colour mask in two runs", split});
  auto pal = assetgen::WriteBmp(kW, kH, Opaque(), BmpOptions{8, false, false});
  PutU32(pal, 46, 300);
  bad.push_back({"BMP palette of 300", pal});

  // A PNG whose header claims more pixels than allowed, with a valid CRC.
  auto huge = assetgen::WritePng(kW, kH, Opaque(), PngKind::Rgb);
  PutBE32(huge, 16, 16384);
  PutBE32(huge, 20, 16384);
  PutBE32(huge, 29, static_cast<uint32_t>(crc32(0, huge.data() + 12, 17)));
  bad.push_back({"PNG of 16384 x 16384", huge});
  auto corrupt = assetgen::WritePng(kW, kH, Opaque(), PngKind::Rgb);
  corrupt[corrupt.size() - 20] ^= 0x55;  // inside the compressed data
  bad.push_back({"PNG with a damaged data chunk", corrupt});

  for (const auto& [what, file] : bad) {
    DecodedImage d;
    EXPECT_FALSE(DecodeImage(file.data(), file.size(), d)) << what;
    EXPECT_TRUE(d.image.pixels.empty()) << what;
  }
  DecodedImage d;
  EXPECT_FALSE(DecodeImage(nullptr, 0, d));
}

TEST(ImageDecode, DamagedFilesNeverReadOutOfBounds) {
  // Random byte damage; whatever is accepted must be whole, whatever is refused
  // must be empty. Run under the sanitizer build this also checks every read.
  std::vector<uint32_t> few(9 * 7);
  for (size_t i = 0; i < few.size(); ++i) few[i] = Translucent()[i % 15];
  const std::vector<std::vector<uint8_t>> files = {
      assetgen::WritePng(9, 7, few, PngKind::Palette),
      assetgen::WriteBmp(9, 7, few, BmpOptions{8, false, false}),
      assetgen::WriteBmp(9, 7, few, BmpOptions{32, true, true}),
  };
  uint32_t s = 99;
  auto next = [&s] { return (s = s * 1103515245u + 12345u) >> 8; };
  for (const auto& file : files) {
    for (int round = 0; round < 400; ++round) {
      auto damaged = file;
      for (uint32_t k = 1 + next() % 4; k > 0; --k) damaged[next() % damaged.size()] = static_cast<uint8_t>(next());
      DecodedImage d;
      if (DecodeImage(damaged.data(), damaged.size(), d)) {
        EXPECT_EQ(d.image.pixels.size(), static_cast<size_t>(d.image.width) * d.image.height);
      } else {
        EXPECT_TRUE(d.image.pixels.empty());
      }
    }
  }
}
