#pragma once
// Texture images: PNG and BMP files decoded from memory to 32-bit ARGB, the
// colour key, and the box-filtered mip chain. Textures come from plain files
// and from ".sec" containers alike, so everything works on a byte buffer.
//
// Input is untrusted: anything truncated, malformed, of an unsupported kind or
// larger than the limits below is refused with false, never read past.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Largest accepted width or height, and largest pixel count; checked before
// anything is allocated. The game's biggest picture is 1024 x 512.
constexpr uint32_t kMaxImageDimension = 16384;
constexpr uint64_t kMaxImagePixels = uint64_t{1} << 24;

enum class ImageFileFormat { Bmp = 0, Png = 3 };

// One picture, top row first; each pixel 0xAARRGGBB (A8R8G8B8).
struct ArgbImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> pixels;
};

struct DecodedImage {
  ArgbImage image;
  ImageFileFormat format = ImageFileFormat::Bmp;
};

// PNG: grey, grey with alpha, RGB, RGBA and palette (with or without
// transparency), any bit depth, interlaced or not; no gamma conversion.
// BMP: 8-bit palette, 24-bit and 32-bit, bottom-up or top-down, uncompressed or
// 32-bit bit fields. A 32-bit BMP has alpha only when its header gives an alpha
// mask; otherwise it is opaque. Pixels without alpha are opaque (0xFF).
// On failure error names the reason and image is left empty.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string* error = nullptr);
bool DecodePng(const uint8_t* data, size_t size, ArgbImage& out, std::string* error = nullptr);
bool DecodeBmp(const uint8_t* data, size_t size, ArgbImage& out, std::string* error = nullptr);

// Every pixel exactly equal to key (all four bytes) becomes 0x00000000.
// Key 0 means no colour key.
void ApplyColourKey(ArgbImage& image, uint32_t key);

// The top level followed by box-filtered halvings, each level half the size
// of the one above (at least 1 pixel), until maxLevels levels exist or a
// 1 x 1 level is made. maxLevels below 1 counts as 1. Each channel of a
// smaller pixel is the rounded mean of the 2 x 2 (or 2 x 1) block above it.
std::vector<ArgbImage> BuildMipChain(const ArgbImage& top, int maxLevels);

// What a texture load needs in one call: decode, colour key, mip chain.
struct TextureImage {
  uint32_t sourceWidth = 0;  // of the file, for cutting pattern cells
  uint32_t sourceHeight = 0;
  ImageFileFormat format = ImageFileFormat::Bmp;
  std::vector<ArgbImage> levels;
};
bool LoadTextureImage(const uint8_t* data, size_t size, int mipLevels, uint32_t colourKey, TextureImage& out,
                      std::string* error = nullptr);

}  // namespace plat
