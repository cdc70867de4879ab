#include "tools/assetgen/FuzzCorpus.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/files/SecSignature.h"
#include "game/core/SaveData.h"
#include "tools/assetgen/ImageWriter.h"
#include "tools/assetgen/SecWriter.h"

namespace assetgen {
namespace {

using Bytes = std::vector<uint8_t>;

// The game's own recurrence: fixed bytes for every build.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 214013u + 2531011u;
    return (state_ >> 16) & 0x7FFF;
  }
  uint32_t Below(uint32_t n) { return ((Next() << 15) | Next()) % n; }

 private:
  uint32_t state_;
};

Bytes Cut(const Bytes& b, size_t length) { return Bytes(b.begin(), b.begin() + std::min(length, b.size())); }

// Flips `count` single bits in [from, to) of a copy.
Bytes Flip(const Bytes& b, uint32_t seed, int count, size_t from = 0, size_t to = SIZE_MAX) {
  Bytes out = b;
  to = std::min(to, out.size());
  if (from >= to) return out;
  Lcg rng(seed);
  for (int i = 0; i < count; ++i) {
    const size_t at = from + rng.Below(static_cast<uint32_t>(to - from));
    out[at] ^= static_cast<uint8_t>(1u << rng.Below(8));
  }
  return out;
}

void PutLE32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Something that compresses a little but not to nothing.
Bytes SampleData(size_t size, uint32_t seed) {
  Bytes out(size);
  Lcg rng(seed);
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(i % 7 == 0 ? rng.Next() : i / 5);
  return out;
}

// A picture with the colour key, see-through and opaque pixels in it.
std::vector<uint32_t> SamplePixels(uint32_t width, uint32_t height, int colours) {
  static const uint32_t kColours[] = {0xFF000000u, 0xFFFFFFFFu, 0x10000000u, 0x80FF4020u,
                                      0xFF2080C0u, 0x00000000u, 0xC0102030u, 0xFF7F7F7Fu};
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      pixels[static_cast<size_t>(y) * width + x] = kColours[(x * 3 + y * 5) % static_cast<uint32_t>(colours)];
    }
  }
  return pixels;
}

// ---- PNG with Adam7 interlacing, which the stand-in writer does not make.

void PutBE32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(Bytes& out, const char* type, const Bytes& body) {
  PutBE32(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBE32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

Bytes InterlacedRgbaPng(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels) {
  static const uint32_t kStartX[] = {0, 4, 0, 2, 0, 1, 0}, kStartY[] = {0, 0, 4, 0, 2, 0, 1};
  static const uint32_t kStepX[] = {8, 8, 4, 4, 2, 2, 1}, kStepY[] = {8, 8, 8, 4, 4, 2, 2};
  Bytes raw;
  for (int pass = 0; pass < 7; ++pass) {
    if (kStartX[pass] >= width) continue;  // an empty pass has no rows at all
    for (uint32_t y = kStartY[pass]; y < height; y += kStepY[pass]) {
      raw.push_back(0);
      for (uint32_t x = kStartX[pass]; x < width; x += kStepX[pass]) {
        const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
        for (int shift : {16, 8, 0, 24}) raw.push_back(static_cast<uint8_t>(p >> shift));
      }
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
  packed.resize(packedSize);
  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  PutBE32(header, width);
  PutBE32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 1});  // 8-bit RGBA, Adam7
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

// ---- Save files, encoded here from the layout rather than by the game, so
// that a seed does not depend on the code it tests.

void PutText(Bytes& b, size_t at, const char* text) { std::memcpy(b.data() + at, text, std::strlen(text) + 1); }

Bytes SaveFile(const char* version, int entryCount) {
  Bytes b(kSaveHeaderSize + static_cast<size_t>(entryCount) * kRankingEntrySize, 0);
  PutText(b, 1, version);
  PutLE32(b, 36, 2);
  for (int i = 0; i < entryCount; ++i) {
    const size_t at = kSaveHeaderSize + static_cast<size_t>(i) * kRankingEntrySize;
    const int place = i / (entryCount / 10);
    PutLE32(b, at, static_cast<uint32_t>(100000 - 5000 * place));
    PutText(b, at + 68, "2010/08/14");
    PutText(b, at + 84, "NO_PLAYER_______");
    PutLE32(b, at + 104, 1);
  }
  return b;
}

// A file after some play: counters, clears, flags and a few ranking entries,
// with one clear counter above its play counter for the validation to mend.
Bytes PlayedSaveFile() {
  Bytes b = SaveFile("ORBAL VENTE ver1.03", kRankingEntryCount);
  PutLE32(b, 36, 573);
  PutLE32(b, 40, 4);
  for (int i = 0; i < kSaveSlotCount; ++i) {
    PutLE32(b, 44 + 4 * static_cast<size_t>(i), static_cast<uint32_t>(3 + i));
    PutLE32(b, 108 + 4 * static_cast<size_t>(i), static_cast<uint32_t>(i % 3));
    b[212 + static_cast<size_t>(i)] = static_cast<uint8_t>(i % 2);
  }
  PutLE32(b, 108 + 4 * 2, 40);
  PutText(b, 172, "PILOT");
  PutLE32(b, 192, 5);
  for (size_t f = 196; f <= 202; ++f) b[f] = 1;
  b[208] = 1;
  for (int i = 0; i < 12; ++i) {
    const size_t at = kSaveHeaderSize + static_cast<size_t>(RankingIndex(i % 6, i, 0)) * kRankingEntrySize;
    PutLE32(b, at, 9876543u + static_cast<uint32_t>(i));
    PutText(b, at + 68, "2026/12/14");
    PutText(b, at + 84, "ACE");
    PutLE32(b, at + 104, 5);
  }
  return b;
}

}  // namespace

std::vector<FuzzSeed> SecArchiveSeeds() {
  std::vector<FuzzSeed> seeds;
  const Bytes data = SampleData(3000, 1);
  const Bytes small = SampleData(40, 2);
  const Bytes png = WritePng(8, 8, SamplePixels(8, 8, 8), PngKind::Rgba);
  seeds.push_back({"ok-mode0-zlib.sec", MakeSec(data, 0, true)});
  seeds.push_back({"ok-mode1-zlib.sec", MakeSec(data, 1, true)});
  seeds.push_back({"ok-mode2-zlib.sec", MakeSec(data, 2, true)});
  seeds.push_back({"ok-mode1-plain.sec", MakeSec(small, 1, false)});
  seeds.push_back({"ok-mode2-plain.sec", MakeSec(data, 2, false)});
  seeds.push_back({"ok-mode2-zlib-png.sec", MakeSec(png, 2, true)});
  seeds.push_back({"ok-mode2-zlib-empty.sec", MakeSec({}, 2, true)});
  seeds.push_back({"bad-mode0-plain.sec", MakeSec(small, 0, false)});
  seeds.push_back({"bad-empty-payload.sec", MakeSec({}, 2, false)});
  seeds.push_back({"cut-header.sec", Cut(MakeSec(small, 2, true), 20)});
  seeds.push_back({"cut-payload.sec", Cut(MakeSec(data, 2, true), 500)});
  seeds.push_back({"flip-header.sec", Flip(MakeSec(small, 2, true), 3, 2, 16, 32)});
  seeds.push_back({"flip-payload.sec", Flip(MakeSec(data, 2, true), 4, 3, 32)});
  Bytes wrongSize = MakeSec(data, 2, true);
  PutLE32(wrongSize, zet::kSecOffsetExtractedSize, 2999);
  seeds.push_back({"bad-extracted-size.sec", wrongSize});
  return seeds;
}

std::vector<FuzzSeed> SecStreamSeeds() {
  std::vector<FuzzSeed> seeds;
  const Bytes data = SampleData(1500, 5);
  seeds.push_back({"ok-mode2.sec", MakeSec(data, 2, false)});
  seeds.push_back({"ok-mode0.sec", MakeSec(SampleData(17, 6), 0, false)});
  seeds.push_back({"ok-empty.sec", MakeSec({}, 2, false)});
  Bytes offset = MakeSec(data, 2, false);
  offset[zet::kSecOffsetPayloadOffset] = 40;
  seeds.push_back({"ok-odd-payload-offset.sec", offset});
  Bytes extracted = MakeSec(data, 2, false);
  PutLE32(extracted, zet::kSecOffsetExtractedSize, 100);
  seeds.push_back({"ok-wrong-extracted-size.sec", extracted});
  seeds.push_back({"bad-compressed.sec", MakeSec(data, 2, true)});
  seeds.push_back({"cut-header.sec", Cut(MakeSec(data, 2, false), 31)});
  seeds.push_back({"cut-payload.sec", Cut(MakeSec(data, 2, false), 777)});
  seeds.push_back({"flip-header.sec", Flip(MakeSec(data, 2, false), 7, 2, 0, 32)});
  return seeds;
}

std::vector<FuzzSeed> TextureImageSeeds() {
  std::vector<FuzzSeed> seeds;
  const std::vector<uint32_t> odd = SamplePixels(13, 7, 8);
  const std::vector<uint32_t> few = SamplePixels(16, 16, 4);
  seeds.push_back({"ok-grey.png", WritePng(13, 7, odd, PngKind::Grey)});
  seeds.push_back({"ok-grey16.png", WritePng(13, 7, odd, PngKind::Grey, true)});
  seeds.push_back({"ok-grey-alpha.png", WritePng(13, 7, odd, PngKind::GreyAlpha)});
  seeds.push_back({"ok-rgb.png", WritePng(13, 7, odd, PngKind::Rgb)});
  seeds.push_back({"ok-rgba.png", WritePng(13, 7, odd, PngKind::Rgba)});
  seeds.push_back({"ok-rgba16.png", WritePng(13, 7, odd, PngKind::Rgba, true)});
  seeds.push_back({"ok-palette.png", WritePng(16, 16, few, PngKind::Palette)});
  seeds.push_back({"ok-palette-alpha.png", WritePng(13, 7, odd, PngKind::Palette)});
  seeds.push_back({"ok-one-pixel.png", WritePng(1, 1, {0x10000000u}, PngKind::Rgba)});
  seeds.push_back({"ok-interlaced.png", InterlacedRgbaPng(13, 7, odd)});
  seeds.push_back({"ok-tall.png", WritePng(2, 64, SamplePixels(2, 64, 8), PngKind::Rgba)});
  seeds.push_back({"ok-8bit.bmp", WriteBmp(13, 7, odd, {8, false, false})});
  seeds.push_back({"ok-24bit.bmp", WriteBmp(13, 7, odd, {24, false, false})});
  seeds.push_back({"ok-32bit.bmp", WriteBmp(13, 7, odd, {32, false, false})});
  seeds.push_back({"ok-32bit-alpha.bmp", WriteBmp(13, 7, odd, {32, false, true})});
  seeds.push_back({"ok-top-down.bmp", WriteBmp(16, 16, few, {24, true, false})});
  seeds.push_back({"ok-one-pixel.bmp", WriteBmp(1, 1, {0x10000000u}, {32, false, true})});
  seeds.push_back({"cut-rgba.png", Cut(WritePng(13, 7, odd, PngKind::Rgba), 60)});
  seeds.push_back({"cut-idat.png", Cut(WritePng(13, 7, odd, PngKind::Rgb), 90)});
  seeds.push_back({"flip-ihdr.png", Flip(WritePng(13, 7, odd, PngKind::Rgba), 11, 2, 16, 29)});
  seeds.push_back({"flip-idat.png", Flip(WritePng(13, 7, odd, PngKind::Palette), 12, 3, 60)});
  seeds.push_back({"cut-header.bmp", Cut(WriteBmp(13, 7, odd, {24, false, false}), 40)});
  seeds.push_back({"cut-pixels.bmp", Cut(WriteBmp(13, 7, odd, {32, false, true}), 200)});
  seeds.push_back({"flip-header.bmp", Flip(WriteBmp(13, 7, odd, {8, false, false}), 13, 3, 2, 54)});
  return seeds;
}

std::vector<FuzzSeed> SaveDataSeeds() {
  std::vector<FuzzSeed> seeds;
  const Bytes fresh = SaveFile("ORBAL VENTE ver1.03", kRankingEntryCount);
  const Bytes played = PlayedSaveFile();
  const Bytes old = SaveFile("ORBAL VENTE ver1.00", kOldRankingEntryCount);
  seeds.push_back({"ok-fresh.sav", fresh});
  seeds.push_back({"ok-defaults-en.sav", SaveFile("ORBAL VENTE ver1.03en", kRankingEntryCount)});
  seeds.push_back({"ok-played.sav", played});
  seeds.push_back({"ok-old-layout.sav", old});
  Bytes unterminated = played;
  std::memset(unterminated.data() + 1, 'V', 35);
  std::memset(unterminated.data() + 172, 'N', 20);
  std::memset(unterminated.data() + kSaveHeaderSize + 68, 'D', 40);
  seeds.push_back({"ok-unterminated-texts.sav", unterminated});
  seeds.push_back({"flip-header.sav", Flip(played, 21, 8, 0, kSaveHeaderSize)});
  seeds.push_back({"flip-old-header.sav", Flip(old, 22, 4, 36, kSaveHeaderSize)});
  seeds.push_back({"cut-one-byte.sav", Cut(played, kSaveFileSize - 1)});
  seeds.push_back({"cut-header.sav", Cut(played, 200)});
  seeds.push_back({"cut-old-layout.sav", Cut(old, kOldSaveFileSize - 108)});
  Bytes longer = fresh;
  longer.push_back(0);
  seeds.push_back({"bad-one-byte-more.sav", longer});
  seeds.push_back({"ok-new-size-old-version.sav", [&] {
                     Bytes b = fresh;
                     PutText(b, 1, "ORBAL VENTE ver1.00");
                     return b;
                   }()});
  seeds.push_back({"bad-old-size-new-version.sav", SaveFile("ORBAL VENTE ver1.03", kOldRankingEntryCount)});
  seeds.push_back({"bad-empty.sav", {}});
  return seeds;
}

const std::vector<FuzzCorpus>& FuzzCorpora() {
  static const std::vector<FuzzCorpus> corpora = {
      {"SecArchive", SecArchiveSeeds},
      {"SecStream", SecStreamSeeds},
      {"TextureImage", TextureImageSeeds},
      {"SaveData", SaveDataSeeds},
  };
  return corpora;
}

bool WriteFuzzCorpora(const std::string& folder) {
  namespace fs = std::filesystem;
  bool ok = true;
  for (const FuzzCorpus& corpus : FuzzCorpora()) {
    const fs::path dir = fs::path(folder) / corpus.target;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    if (ec) {
      std::fprintf(stderr, "assetgen: cannot create %s\n", dir.c_str());
      ok = false;
      continue;
    }
    for (const FuzzSeed& seed : corpus.seeds()) {
      std::ofstream out(dir / seed.name, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
      if (!out) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / seed.name).c_str());
        ok = false;
      }
    }
  }
  return ok;
}

}  // namespace assetgen
