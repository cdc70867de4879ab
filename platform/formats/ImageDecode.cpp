#include "platform/formats/ImageDecode.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/formats/LittleEndian.h"

namespace plat {

// Pixels are written as BGRA bytes and read as 0xAARRGGBB words.
static_assert(std::endian::native == std::endian::little);

namespace {

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

bool SizeAllowed(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageDimension && height <= kMaxImageDimension &&
         width * height <= kMaxImagePixels;
}

// ---------------------------------------------------------------- PNG

// libpng reports errors by longjmp. Everything between the setjmp and a
// png_error holds only trivially destructible locals, and the pixel vector is
// owned above the setjmp, so the jump skips no destructor.
struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
  char message[96];
};

void PngReadBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > src->size - src->pos) png_error(png, "truncated PNG");
  std::memcpy(out, src->data + src->pos, length);
  src->pos += length;
}

void PngOnError(png_structp png, png_const_charp message) {
  auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(src->message, sizeof src->message, "%s", message ? message : "PNG error");
  png_longjmp(png, 1);
}

void PngOnWarning(png_structp, png_const_charp) {}

void ReadPngBody(png_structp png, png_infop info, ArgbImage* out) {
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colourType = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
  if (!SizeAllowed(width, height)) png_error(png, "PNG too large");

  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (hasTrns) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected PNG row size");

  out->width = width;
  out->height = height;
  out->pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, reinterpret_cast<png_bytep>(out->pixels.data() + static_cast<size_t>(y) * width), nullptr);
    }
  }
  // Reads up to IEND, so a file cut after its pixel data is still refused.
  png_read_end(png, nullptr);
}

bool ReadPngGuarded(png_structp png, png_infop info, ArgbImage* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  ReadPngBody(png, info, out);
  return true;
}

// ---------------------------------------------------------------- BMP

// One channel of a bit-field pixel, widened or narrowed to 8 bits.
struct BitField {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit BitField(uint32_t m) : mask(m) {
    if (m != 0) {
      shift = std::countr_zero(m);
      bits = std::popcount(m);
    }
  }
  uint32_t Extract(uint32_t pixel) const {
    if (mask == 0) return 0;
    const uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return v >> (bits - 8);
    return v * 255u / ((1u << bits) - 1u);
  }
};

// Byte layout of the file (little-endian):
//   0  "BM"                    14  header size (40, 52, 56, 108 or 124)
//   2  file size (ignored)     18  width (int32)     22  height (int32, < 0 top-down)
//   6  reserved (ignored)      26  planes (1)        28  bits per pixel (8, 24, 32)
//  10  offset of pixel data    30  compression (0 none, 3 bit fields)
//                              46  palette entries used (0 = 256)
//  54  red, green, blue masks (bit fields), 66 alpha mask (headers of 56 bytes and more)
// The palette (4 bytes each: blue, green, red, unused) follows the header.
bool ReadBmp(const uint8_t* data, size_t size, ArgbImage& out, std::string* error) {
  if (size < 18 || data[0] != 'B' || data[1] != 'M') return Fail(error, "not a BMP");
  const uint32_t pixelOffset = ReadLe32(data + 10);
  const uint32_t headerSize = ReadLe32(data + 14);
  if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124) {
    return Fail(error, "unsupported BMP header");
  }
  if (size < 14 + static_cast<size_t>(headerSize)) return Fail(error, "truncated BMP header");
  const int64_t width = static_cast<int32_t>(ReadLe32(data + 18));
  int64_t height = static_cast<int32_t>(ReadLe32(data + 22));
  const uint16_t planes = ReadLe16(data + 26);
  const uint16_t bpp = ReadLe16(data + 28);
  const uint32_t compression = ReadLe32(data + 30);
  const uint32_t paletteUsed = ReadLe32(data + 46);
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (planes != 1) return Fail(error, "bad BMP planes");
  if (width <= 0 || !SizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
    return Fail(error, "bad BMP size");
  }
  if (bpp != 8 && bpp != 24 && bpp != 32) return Fail(error, "unsupported BMP depth");
  if (compression != 0 && !(compression == 3 && bpp == 32)) return Fail(error, "unsupported BMP compression");

  uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
  size_t paletteOffset = 14 + static_cast<size_t>(headerSize);
  if (compression == 3) {
    if (size < 66) return Fail(error, "truncated BMP masks");
    masks[0] = ReadLe32(data + 54);
    masks[1] = ReadLe32(data + 58);
    masks[2] = ReadLe32(data + 62);
    if (headerSize >= 56) masks[3] = ReadLe32(data + 66);
    if (headerSize == 40) paletteOffset += 12;
    // A mask in more than one run of bits would spill a channel into its
    // neighbours; nothing that writes BMPs makes one.
    for (uint32_t m : masks) {
      if (m != 0 && ((m >> std::countr_zero(m)) & ((m >> std::countr_zero(m)) + 1)) != 0) {
        return Fail(error, "bad BMP bit fields");
      }
    }
  }
  const BitField red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);

  uint32_t palette[256] = {};
  if (bpp == 8) {
    const uint32_t entries = paletteUsed == 0 ? 256 : paletteUsed;
    if (entries > 256) return Fail(error, "bad BMP palette");
    if (paletteOffset + static_cast<size_t>(entries) * 4 > size) return Fail(error, "truncated BMP palette");
    // Indices past the used entries read opaque black.
    for (uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u;
    for (uint32_t i = 0; i < entries; ++i)
      palette[i] = 0xFF000000u | (ReadLe32(data + paletteOffset + i * 4) & 0xFFFFFFu);
  }

  const uint64_t w = static_cast<uint64_t>(width);
  const uint64_t h = static_cast<uint64_t>(height);
  const uint64_t stride = (w * bpp + 31) / 32 * 4;
  if (static_cast<uint64_t>(pixelOffset) + stride * h > size) return Fail(error, "truncated BMP");

  out.width = static_cast<uint32_t>(w);
  out.height = static_cast<uint32_t>(h);
  out.pixels.assign(static_cast<size_t>(w * h), 0);
  for (uint64_t row = 0; row < h; ++row) {
    const uint8_t* src = data + pixelOffset + row * stride;
    uint32_t* dst = out.pixels.data() + (topDown ? row : h - 1 - row) * w;
    for (uint64_t x = 0; x < w; ++x) {
      switch (bpp) {
        case 8:
          dst[x] = palette[src[x]];
          break;
        case 24: {
          const uint8_t* p = src + x * 3;
          dst[x] = 0xFF000000u | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
          break;
        }
        default: {
          const uint32_t v = ReadLe32(src + x * 4);
          const uint32_t a = alpha.mask != 0 ? alpha.Extract(v) : 0xFFu;
          dst[x] = (a << 24) | (red.Extract(v) << 16) | (green.Extract(v) << 8) | blue.Extract(v);
          break;
        }
      }
    }
  }
  return true;
}

ArgbImage HalveBox(const ArgbImage& src) {
  ArgbImage dst;
  dst.width = std::max(1u, src.width / 2);
  dst.height = std::max(1u, src.height / 2);
  dst.pixels.resize(static_cast<size_t>(dst.width) * dst.height);
  for (uint32_t y = 0; y < dst.height; ++y) {
    const uint32_t y0 = std::min(2 * y, src.height - 1);
    const uint32_t y1 = std::min(2 * y + 1, src.height - 1);
    for (uint32_t x = 0; x < dst.width; ++x) {
      const uint32_t x0 = std::min(2 * x, src.width - 1);
      const uint32_t x1 = std::min(2 * x + 1, src.width - 1);
      const uint32_t p[4] = {
          src.pixels[static_cast<size_t>(y0) * src.width + x0], src.pixels[static_cast<size_t>(y0) * src.width + x1],
          src.pixels[static_cast<size_t>(y1) * src.width + x0], src.pixels[static_cast<size_t>(y1) * src.width + x1]};
      uint32_t result = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum =
            ((p[0] >> shift) & 0xFF) + ((p[1] >> shift) & 0xFF) + ((p[2] >> shift) & 0xFF) + ((p[3] >> shift) & 0xFF);
        result |= ((sum + 2) / 4) << shift;
      }
      dst.pixels[static_cast<size_t>(y) * dst.width + x] = result;
    }
  }
  return dst;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, ArgbImage& out, std::string* error) {
  out = ArgbImage{};
  if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return Fail(error, "not a PNG");
  PngSource source{data, size, 0, "PNG error"};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngOnError, PngOnWarning);
  if (png == nullptr) return Fail(error, "PNG reader not created");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Fail(error, "PNG reader not created");
  }
  png_set_read_fn(png, &source, PngReadBytes);
  png_set_user_limits(png, kMaxImageDimension, kMaxImageDimension);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // Fuzz builds only: mutated files would almost never keep their chunk and
  // stream checksums right, and the decoding behind them would go untested.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
  const bool ok = ReadPngGuarded(png, info, &out);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    out = ArgbImage{};
    return Fail(error, source.message);
  }
  return true;
}

bool DecodeBmp(const uint8_t* data, size_t size, ArgbImage& out, std::string* error) {
  out = ArgbImage{};
  if (data == nullptr) return Fail(error, "not a BMP");
  if (!ReadBmp(data, size, out, error)) {
    out = ArgbImage{};
    return false;
  }
  return true;
}

bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string* error) {
  if (data != nullptr && size >= 2 && data[0] == 'B' && data[1] == 'M') {
    out.format = ImageFileFormat::Bmp;
    return DecodeBmp(data, size, out.image, error);
  }
  out.format = ImageFileFormat::Png;
  return DecodePng(data, size, out.image, error);
}

void ApplyColourKey(ArgbImage& image, uint32_t key) {
  if (key == 0) return;
  for (uint32_t& p : image.pixels) {
    if (p == key) p = 0;
  }
}

std::vector<ArgbImage> BuildMipChain(const ArgbImage& top, int maxLevels) {
  std::vector<ArgbImage> levels;
  levels.push_back(top);
  if (top.width == 0 || top.height == 0) return levels;
  while (static_cast<int>(levels.size()) < maxLevels && (levels.back().width > 1 || levels.back().height > 1)) {
    levels.push_back(HalveBox(levels.back()));
  }
  return levels;
}

bool LoadTextureImage(const uint8_t* data, size_t size, int mipLevels, uint32_t colourKey, TextureImage& out,
                      std::string* error) {
  out = TextureImage{};
  DecodedImage decoded;
  if (!DecodeImage(data, size, decoded, error)) return false;
  ApplyColourKey(decoded.image, colourKey);
  out.sourceWidth = decoded.image.width;
  out.sourceHeight = decoded.image.height;
  out.format = decoded.format;
  out.levels = BuildMipChain(decoded.image, mipLevels);
  return true;
}

}  // namespace plat
