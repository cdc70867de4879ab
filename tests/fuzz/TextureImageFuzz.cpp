// PNG and BMP through the texture decoder: decode, colour key and mip chain in
// one call, with the settings of a scene texture.
// fuzz-max-len: 65536
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "platform/formats/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kMipLevels = 8;
  constexpr uint32_t kColourKey = 0x10000000u;
  plat::TextureImage out;
  std::string error;
  if (!plat::LoadTextureImage(data, size, kMipLevels, kColourKey, out, &error)) {
    FUZZ_CHECK(out.levels.empty());
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  const bool bmp = size >= 2 && data[0] == 'B' && data[1] == 'M';
  FUZZ_CHECK(out.format == (bmp ? plat::ImageFileFormat::Bmp : plat::ImageFileFormat::Png));
  FUZZ_CHECK(!out.levels.empty() && out.levels.size() <= static_cast<size_t>(kMipLevels));
  FUZZ_CHECK(out.levels[0].width == out.sourceWidth && out.levels[0].height == out.sourceHeight);
  FUZZ_CHECK(out.sourceWidth >= 1 && out.sourceWidth <= plat::kMaxImageDimension);
  FUZZ_CHECK(out.sourceHeight >= 1 && out.sourceHeight <= plat::kMaxImageDimension);
  FUZZ_CHECK(static_cast<uint64_t>(out.sourceWidth) * out.sourceHeight <= plat::kMaxImagePixels);
  for (size_t i = 0; i < out.levels.size(); ++i) {
    const plat::ArgbImage& level = out.levels[i];
    FUZZ_CHECK(level.pixels.size() == static_cast<size_t>(level.width) * level.height);
    if (i > 0) {
      FUZZ_CHECK(level.width == std::max(1u, out.levels[i - 1].width / 2));
      FUZZ_CHECK(level.height == std::max(1u, out.levels[i - 1].height / 2));
    }
  }
  const plat::ArgbImage& last = out.levels.back();
  FUZZ_CHECK(out.levels.size() == static_cast<size_t>(kMipLevels) || (last.width == 1 && last.height == 1));
  FUZZ_CHECK(std::find(out.levels[0].pixels.begin(), out.levels[0].pixels.end(), kColourKey) ==
             out.levels[0].pixels.end());
  return 0;
}
