/*
 * Encodes 0xAARRGGBB pixels as complete PNG or BMP files in memory. Both writers check the request
 * first and return an empty vector if it can't be met, then append the file front to back through
 * the Put helpers, big-endian for PNG and little-endian for BMP. Paletted output goes through
 * CollectPalette before any file bytes are laid down, because both formats store the colour table
 * ahead of the pixels. PNG rows are gathered raw and deflated in one go, while BMP sizes and
 * offsets are worked out up front and the body has to match them.
 */
#include "tools/assetgen/ImageWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace assetgen {

namespace {

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutLE16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the body alone, while the CRC covers type and body but not the length, so
// start is taken after the length is written. Exactly four characters of type are copied.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  PutBE32(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBE32(out, static_cast<uint32_t>(crc));
}

// Distinct colours in order of first use and each pixel's index; false past 256.
bool CollectPalette(const std::vector<uint32_t>& pixels, std::vector<uint32_t>& palette,
                    std::vector<uint8_t>& indices) {
  palette.clear();
  indices.clear();
  indices.reserve(pixels.size());
  for (uint32_t p : pixels) {
    // The whole value is compared, alpha included, so two colours that differ only in alpha take
    // two entries.
    auto it = std::find(palette.begin(), palette.end(), p);
    if (it == palette.end()) {
      // Checked before adding, so an index never exceeds 255 and fits its byte. On false, both
      // outputs are left partly filled.
      if (palette.size() == 256) return false;
      palette.push_back(p);
      it = palette.end() - 1;
    }
    indices.push_back(static_cast<uint8_t>(it - palette.begin()));
  }
  return true;
}

}  // namespace

std::vector<uint8_t> WritePng(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels, PngKind kind,
                              bool sixteenBit) {
  // Widening before the multiplication keeps a large width times height from wrapping at 32 bits
  // where size_t is wider.
  if (width == 0 || height == 0 || pixels.size() != static_cast<size_t>(width) * height) return {};
  // A palette sample is a one-byte index, so the row size, the sample loop and the header's depth
  // must all see 8 bits.
  if (kind == PngKind::Palette) sixteenBit = false;

  uint8_t colourType = 0;
  int channels = 1;
  switch (kind) {
    case PngKind::Grey:
      colourType = 0;
      channels = 1;
      break;
    case PngKind::GreyAlpha:
      colourType = 4;
      channels = 2;
      break;
    case PngKind::Rgb:
      colourType = 2;
      channels = 3;
      break;
    case PngKind::Rgba:
      colourType = 6;
      channels = 4;
      break;
    case PngKind::Palette:
      colourType = 3;
      channels = 1;
      break;
  }

  std::vector<uint32_t> palette;
  std::vector<uint8_t> indices;
  if (kind == PngKind::Palette && !CollectPalette(pixels, palette, indices)) return {};

  // Filter byte 0 (none) in front of every row.
  std::vector<uint8_t> raw;
  const size_t bytesPerSample = sixteenBit ? 2 : 1;
  raw.reserve(static_cast<size_t>(height) * (1 + width * channels * bytesPerSample));
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    for (uint32_t x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      const uint32_t p = pixels[i];
      const uint8_t a = static_cast<uint8_t>(p >> 24), r = static_cast<uint8_t>(p >> 16),
                    g = static_cast<uint8_t>(p >> 8), b = static_cast<uint8_t>(p);
      uint8_t samples[4] = {};
      switch (kind) {
        case PngKind::Grey:
          samples[0] = r;
          break;
        case PngKind::GreyAlpha:
          samples[0] = r;
          samples[1] = a;
          break;
        case PngKind::Rgb:
          samples[0] = r;
          samples[1] = g;
          samples[2] = b;
          break;
        case PngKind::Rgba:
          samples[0] = r;
          samples[1] = g;
          samples[2] = b;
          samples[3] = a;
          break;
        case PngKind::Palette:
          samples[0] = indices[i];
          break;
      }
      for (int c = 0; c < channels; ++c) {
        raw.push_back(samples[c]);
        if (sixteenBit) raw.push_back(samples[c]);  // v * 257 = v in both bytes
      }
    }
  }

  // packedSize is the buffer's capacity going in and the compressed length coming out, hence the
  // resize afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return {};
  packed.resize(packedSize);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  PutBE32(header, width);
  PutBE32(header, height);
  header.push_back(sixteenBit ? 16 : 8);
  header.push_back(colourType);
  header.push_back(0);  // deflate
  header.push_back(0);  // adaptive filtering
  header.push_back(0);  // not interlaced
  PutChunk(out, "IHDR", header);
  // PNG requires PLTE, then tRNS, then IDAT. Both tables are in palette order, so entry n of each
  // describes index n; without tRNS every entry reads as opaque.
  if (kind == PngKind::Palette) {
    std::vector<uint8_t> plte, trns;
    bool anyAlpha = false;
    for (uint32_t c : palette) {
      plte.push_back(static_cast<uint8_t>(c >> 16));
      plte.push_back(static_cast<uint8_t>(c >> 8));
      plte.push_back(static_cast<uint8_t>(c));
      trns.push_back(static_cast<uint8_t>(c >> 24));
      anyAlpha = anyAlpha || (c >> 24) != 0xFF;
    }
    PutChunk(out, "PLTE", plte);
    if (anyAlpha) PutChunk(out, "tRNS", trns);
  }
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> WriteBmp(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels,
                              const BmpOptions& options) {
  const int bpp = options.bitsPerPixel;
  if (width == 0 || height == 0 || pixels.size() != static_cast<size_t>(width) * height) return {};
  if (bpp != 8 && bpp != 24 && bpp != 32) return {};
  const bool bitFields = bpp == 32 && options.alphaMask;

  std::vector<uint32_t> palette;
  std::vector<uint8_t> indices;
  if (bpp == 8 && !CollectPalette(pixels, palette, indices)) return {};

  // The 108-byte header holds the channel masks itself, so nothing else sits between header and
  // pixels. At 8 bits the pixels start at 14 + 40 + 1024 = 1078.
  const uint32_t headerSize = bitFields ? 108 : 40;
  const uint32_t paletteBytes = bpp == 8 ? 256 * 4 : 0;
  const uint32_t pixelOffset = 14 + headerSize + paletteBytes;
  // Rows are padded to a multiple of four bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12,
  // nine bytes of pixels and three of padding.
  const uint32_t stride = (width * static_cast<uint32_t>(bpp) + 31) / 32 * 4;
  const uint32_t imageBytes = stride * height;

  std::vector<uint8_t> out;
  out.reserve(pixelOffset + imageBytes);
  out.push_back('B');
  out.push_back('M');
  PutLE32(out, pixelOffset + imageBytes);
  PutLE32(out, 0);
  PutLE32(out, pixelOffset);
  PutLE32(out, headerSize);
  PutLE32(out, width);
  // A negative height marks top-down rows; 2 is stored as 0xFFFFFFFE. The row loop below must
  // follow the same option or the image comes out upside down.
  PutLE32(out, options.topDown ? static_cast<uint32_t>(-static_cast<int32_t>(height)) : height);
  PutLE16(out, 1);
  PutLE16(out, static_cast<uint32_t>(bpp));
  PutLE32(out, bitFields ? 3 : 0);
  PutLE32(out, imageBytes);
  PutLE32(out, 2835);  // 72 dpi
  PutLE32(out, 2835);
  PutLE32(out, bpp == 8 ? 256 : 0);
  PutLE32(out, 0);
  if (bitFields) {
    // Red, green, blue, alpha masks, matching the B, G, R, A byte order of the pixels below when
    // read as a little-endian word.
    PutLE32(out, 0x00FF0000u);
    PutLE32(out, 0x0000FF00u);
    PutLE32(out, 0x000000FFu);
    PutLE32(out, 0xFF000000u);
    PutLE32(out, 0x73524742u);       // "sRGB" colour space
    out.resize(14 + headerSize, 0);  // end points and gamma unused
  }
  // Always fills 256 entries at 8 bits, zeros after the last colour, since pixelOffset counts the
  // full table. Alpha is masked off because the fourth byte of an entry is reserved.
  for (uint32_t i = 0; i < paletteBytes / 4; ++i) PutLE32(out, i < palette.size() ? palette[i] & 0xFFFFFFu : 0);

  for (uint32_t row = 0; row < height; ++row) {
    // Bottom-up files start with the last row: height 3 takes rows 2, 1, 0.
    const uint32_t y = options.topDown ? row : height - 1 - row;
    const size_t rowStart = out.size();
    for (uint32_t x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      const uint32_t p = pixels[i];
      if (bpp == 8) {
        out.push_back(indices[i]);
      } else {
        out.push_back(static_cast<uint8_t>(p));
        out.push_back(static_cast<uint8_t>(p >> 8));
        out.push_back(static_cast<uint8_t>(p >> 16));
        if (bpp == 32) out.push_back(static_cast<uint8_t>(p >> 24));
      }
    }
    out.resize(rowStart + stride, 0);
  }
  return out;
}

}  // namespace assetgen
