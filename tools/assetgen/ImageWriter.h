#pragma once
// PNG and BMP files in the kinds the texture loader reads, from 0xAARRGGBB
// pixels (top row first). Used for stand-in textures and test fixtures.
#include <cstdint>
#include <vector>

namespace assetgen {

enum class PngKind { Grey, GreyAlpha, Rgb, Rgba, Palette };

// Grey kinds take the red channel. Palette collects the distinct colours in
// order of first use (at most 256, else the result is empty) and stores the
// alpha of any colour below 255 in a transparency chunk. sixteenBit writes
// 16-bit samples (each 8-bit value v as v * 257); ignored for Palette.
std::vector<uint8_t> WritePng(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels, PngKind kind,
                              bool sixteenBit = false);

struct BmpOptions {
  int bitsPerPixel = 24;  // 8 (palette of the distinct colours, at most 256), 24 or 32
  bool topDown = false;   // negative height, top row first
  // 32-bit only: a 108-byte header with bit fields whose alpha mask keeps the
  // alpha; without it the fourth byte is written but means nothing.
  bool alphaMask = false;
};

// Empty on a bad request (size 0, wrong depth, too many palette colours).
std::vector<uint8_t> WriteBmp(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels,
                              const BmpOptions& options);

}  // namespace assetgen
