/*
 * Builds small input files for fuzzing the game's file readers and writes them to one folder per
 * target. Each seed function starts from well-formed bytes, made by the asset writers or by the
 * encoders here, and adds variants that are cut short, have bits flipped or carry a wrong field. A
 * seed's name begins with ok, bad, cut or flip to tell which kind it is. Random choices come from
 * a seeded generator, and offsets written as numbers follow the layout of the format concerned, so
 * a layout change must be carried over to them.
 */
#include "tools/assetgen/FuzzCorpus.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/files/SecSignature.h"
#include "game/save/ReplayFile.h"
#include "game/save/SaveData.h"
#include "tools/assetgen/ImageWriter.h"
#include "tools/assetgen/MapWriter.h"
#include "tools/assetgen/ModelArt.h"
#include "tools/assetgen/SecWriter.h"
#include "tools/assetgen/SoundWriter.h"
#include "tools/assetgen/TutorialScript.h"
#include "tools/assetgen/XWriter.h"

namespace assetgen {
namespace {

using Bytes = std::vector<uint8_t>;

// The game's own recurrence: fixed bytes for every build.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  // Returns bits 16 to 30 of the state, 0 to 32767, and lets the state wrap at 32 bits. From seed
  // 1 the state becomes 2745024 and the first number is 41.
  uint32_t Next() {
    state_ = state_ * 214013u + 2531011u;
    return (state_ >> 16) & 0x7FFF;
  }
  // Joins two 15-bit draws into 30 bits, since one draw could not reach offsets past 32767. n must
  // not be 0.
  uint32_t Below(uint32_t n) { return ((Next() << 15) | Next()) % n; }

 private:
  uint32_t state_;
};

// A length past the end gives the whole file rather than reading beyond it.
Bytes Cut(const Bytes& b, size_t length) { return Bytes(b.begin(), b.begin() + std::min(length, b.size())); }

// Flips `count` single bits in [from, to) of a copy.
Bytes Flip(const Bytes& b, uint32_t seed, int count, size_t from = 0, size_t to = SIZE_MAX) {
  Bytes out = b;
  to = std::min(to, out.size());
  // An empty range returns the copy unchanged; it also keeps Below from dividing by 0.
  if (from >= to) return out;
  Lcg rng(seed);
  for (int i = 0; i < count; ++i) {
    const size_t at = from + rng.Below(static_cast<uint32_t>(to - from));
    // Two draws can hit the same bit and undo each other, so count is the most that can change.
    out[at] ^= static_cast<uint8_t>(1u << rng.Below(8));
  }
  return out;
}

// Overwrites four bytes that must already exist, lowest first: 573 is 0x23D and becomes 3D 02 00
// 00.
void PutLE32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Something that compresses a little but not to nothing.
Bytes SampleData(size_t size, uint32_t seed) {
  Bytes out(size);
  Lcg rng(seed);
  // Each seventh byte is random and the others form runs that climb by one every five bytes,
  // wrapping to 0 at i = 1280.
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
      // With all 8 colours a step right moves 3 entries on and a step down 5, so a row of 8 pixels
      // shows each colour once. A smaller count uses just the front of the table; it must be 1 to
      // 8.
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
  // The checksum covers the type and the body but not the length, so its start is noted after the
  // length is out.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBE32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

Bytes InterlacedRgbaPng(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels) {
  // Start and step of the seven passes. In a 13 x 7 image pass 0 takes x = 0 and 8 of row 0, pass
  // 1 takes x = 4 and 12, and the last pass fills rows 1, 3 and 5.
  static const uint32_t kStartX[] = {0, 4, 0, 2, 0, 1, 0}, kStartY[] = {0, 0, 4, 0, 2, 0, 1};
  static const uint32_t kStepX[] = {8, 8, 4, 4, 2, 2, 1}, kStepY[] = {8, 8, 8, 4, 4, 2, 2};
  Bytes raw;
  for (int pass = 0; pass < 7; ++pass) {
    // A 1-pixel-wide image has nothing in pass 1, which starts at x = 4; without this test its
    // rows would still get filter bytes. A pass that starts below the image is ended by the row
    // loop itself.
    if (kStartX[pass] >= width) continue;  // an empty pass has no rows at all
    for (uint32_t y = kStartY[pass]; y < height; y += kStepY[pass]) {
      raw.push_back(0);
      for (uint32_t x = kStartX[pass]; x < width; x += kStepX[pass]) {
        const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
        // Pixels are ARGB words, and these shifts take out red, green, blue and alpha in the order
        // PNG wants.
        for (int shift : {16, 8, 0, 24}) raw.push_back(static_cast<uint8_t>(p >> shift));
      }
    }
  }
  // Room for the worst case; compress2 then sets packedSize to the length really used, and the
  // buffer shrinks to it.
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
    // Splits the entries into ten equal blocks, so scores fall from 100000 in the first to 55000
    // in the last. entryCount must be a multiple of ten and not 0.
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
    // Slot 0 gets 3 plays and 0 clears, slot 1 gets 4 and 1, slot 2 gets 5 and 2.
    PutLE32(b, 44 + 4 * static_cast<size_t>(i), static_cast<uint32_t>(3 + i));
    PutLE32(b, 108 + 4 * static_cast<size_t>(i), static_cast<uint32_t>(i % 3));
    b[212 + static_cast<size_t>(i)] = static_cast<uint8_t>(i % 2);
  }
  // Slot 2 has 5 plays, so 40 clears break the rule; this must follow the loop, which would set it
  // back to 2.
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

// ---- RIFF WAVE chunk by chunk, for the layouts the stand-in writer does not
// make: 8-bit samples, extra and odd-length chunks, data before fmt.

void PutLE16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void PutLE32Back(Bytes& b, uint32_t v) {
  PutLE16(b, static_cast<uint16_t>(v));
  PutLE16(b, static_cast<uint16_t>(v >> 16));
}

Bytes WaveChunk(const char* id, const Bytes& body) {
  Bytes out(id, id + 4);
  // The size field leaves out the pad byte: a body of 301 bytes is announced as 301 and takes 8 +
  // 301 + 1 = 310.
  PutLE32Back(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() & 1) out.push_back(0);  // chunks start on even offsets
  return out;
}

Bytes WaveFmt(uint16_t channels, uint16_t bits, uint32_t rate, bool withExtraSize = false) {
  Bytes body;
  // Bytes in one frame: 2 channels of 16 bits make 4, and at 44100 frames a second 176400 bytes a
  // second.
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  PutLE16(body, 1);
  PutLE16(body, channels);
  PutLE32Back(body, rate);
  PutLE32Back(body, rate * align);
  PutLE16(body, align);
  PutLE16(body, bits);
  // Lengthens the body from 16 to 18 bytes, which is also a valid fmt chunk.
  if (withExtraSize) PutLE16(body, 0);
  return WaveChunk("fmt ", body);
}

Bytes WaveFile(std::initializer_list<Bytes> chunks) {
  Bytes body = {'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes out = {'R', 'I', 'F', 'F'};
  // Counts from WAVE on, without the 8 bytes of the RIFF tag and the length itself.
  PutLE32Back(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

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
  // 20 bytes end inside the header, which the flips below take to be 32 bytes long.
  seeds.push_back({"cut-header.sec", Cut(MakeSec(small, 2, true), 20)});
  seeds.push_back({"cut-payload.sec", Cut(MakeSec(data, 2, true), 500)});
  seeds.push_back({"flip-header.sec", Flip(MakeSec(small, 2, true), 3, 2, 16, 32)});
  seeds.push_back({"flip-payload.sec", Flip(MakeSec(data, 2, true), 4, 3, 32)});
  Bytes wrongSize = MakeSec(data, 2, true);
  // One less than the 3000 bytes packed in, so the stored size disagrees with what unpacking
  // yields.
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
  // Moves no bytes; only the offset in the header changes, so a reader that follows it starts at
  // byte 40.
  offset[zet::kSecOffsetPayloadOffset] = 40;
  seeds.push_back({"ok-odd-payload-offset.sec", offset});
  Bytes extracted = MakeSec(data, 2, false);
  // The file holds 1500 bytes. A wrong size is marked ok here, while the archive seeds mark it
  // bad.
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
  // An odd width makes BMP rows need padding: 13 pixels of 3 bytes are 39, stored as 40. The
  // 16-wide picture needs none.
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
  // Bytes 16 to 28 are the IHDR body: width, height and five format bytes. The checksum at 29 is
  // left as it was.
  seeds.push_back({"flip-ihdr.png", Flip(WritePng(13, 7, odd, PngKind::Rgba), 11, 2, 16, 29)});
  seeds.push_back({"flip-idat.png", Flip(WritePng(13, 7, odd, PngKind::Palette), 12, 3, 60)});
  seeds.push_back({"cut-header.bmp", Cut(WriteBmp(13, 7, odd, {24, false, false}), 40)});
  // The pixels alone take 13 x 7 x 4 = 364 bytes, so 200 ends among them.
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
  // Fills the whole 20-byte name field, up to the number at 192, leaving no zero to end the text.
  std::memset(unterminated.data() + 172, 'N', 20);
  // In the first entry this covers both texts and the number at 104 as well.
  std::memset(unterminated.data() + kSaveHeaderSize + 68, 'D', 40);
  seeds.push_back({"ok-unterminated-texts.sav", unterminated});
  // The right size, but not a version text the game writes.
  Bytes noVersion = played;
  std::memset(noVersion.data() + 1, 'V', 35);
  seeds.push_back({"bad-unterminated-version.sav", noVersion});
  seeds.push_back({"flip-header.sav", Flip(played, 21, 8, 0, kSaveHeaderSize)});
  // Starts at 36, so the version text stays whole and the file still names the old layout.
  seeds.push_back({"flip-old-header.sav", Flip(old, 22, 4, 36, kSaveHeaderSize)});
  seeds.push_back({"cut-one-byte.sav", Cut(played, kSaveFileSize - 1)});
  seeds.push_back({"cut-header.sav", Cut(played, 200)});
  seeds.push_back({"cut-old-layout.sav", Cut(old, kOldSaveFileSize - 108)});
  Bytes longer = fresh;
  longer.push_back(0);
  seeds.push_back({"bad-one-byte-more.sav", longer});
  seeds.push_back({"ok-new-size-old-version.sav", [&] {
                     Bytes b = fresh;
                     // Same length as the text it replaces, so nothing of that text is left over.
                     PutText(b, 1, "ORBAL VENTE ver1.00");
                     return b;
                   }()});
  seeds.push_back({"bad-old-size-new-version.sav", SaveFile("ORBAL VENTE ver1.03", kOldRankingEntryCount)});
  seeds.push_back({"bad-empty.sav", {}});
  return seeds;
}

std::vector<FuzzSeed> WaveSeeds() {
  std::vector<FuzzSeed> seeds;
  const Bytes stereo = MakeWave(SynthTone(440.0, 0.01, 22050, 2, 0.5));
  const Bytes mono = MakeWave(SynthNoise(0.01, 11025, 1, 0.5, 3));
  const Bytes samples8 = SampleData(301, 7);  // odd: the chunk needs its pad byte
  seeds.push_back({"ok-16bit-stereo.wav", stereo});
  seeds.push_back({"ok-16bit-mono.wav", mono});
  seeds.push_back({"ok-8bit-mono.wav", WaveFile({WaveFmt(1, 8, 11025), WaveChunk("data", samples8)})});
  // An even 300 bytes make 150 whole stereo frames; 301 would leave half a frame.
  seeds.push_back({"ok-8bit-stereo.wav", WaveFile({WaveFmt(2, 8, 22050), WaveChunk("data", Cut(samples8, 300))})});
  // The LIST body has 17 bytes and the fact body 3, so both get a pad byte that the reader must
  // step over to find the next chunk.
  seeds.push_back(
      {"ok-extra-chunks.wav", WaveFile({WaveChunk("LIST", ToBytes("INFOISFTgenerated")), WaveFmt(2, 16, 44100, true),
                                        WaveChunk("fact", {1, 2, 3}), WaveChunk("data", SampleData(400, 8)),
                                        WaveChunk("cue ", SampleData(24, 9))})});
  seeds.push_back(
      {"ok-data-before-fmt.wav", WaveFile({WaveChunk("data", SampleData(200, 10)), WaveFmt(1, 16, 22050)})});
  // An empty data chunk is passed over until the format is known, after it
  // it ends the walk.
  seeds.push_back({"ok-empty-data-first.wav",
                   WaveFile({WaveChunk("data", {}), WaveFmt(1, 8, 8000), WaveChunk("data", SampleData(64, 11))})});
  seeds.push_back({"bad-empty-data-after-fmt.wav",
                   WaveFile({WaveFmt(1, 8, 8000), WaveChunk("data", {}), WaveChunk("data", SampleData(64, 11))})});
  // In the plain 44-byte layout byte 30 lies inside the fmt body, which runs from 20 to 36.
  seeds.push_back({"cut-header.wav", Cut(stereo, 30)});
  seeds.push_back({"cut-data.wav", Cut(stereo, stereo.size() / 2)});
  seeds.push_back({"flip-header.wav", Flip(stereo, 31, 3, 0, 44)});
  seeds.push_back({"flip-lengths.wav", Flip(mono, 32, 2, 40, 44)});
  // The walk stops at the real end of the image when the RIFF length says more.
  Bytes longRiff = mono;
  PutLE32(longRiff, 4, 0xFFFFFFF0u);
  seeds.push_back({"ok-riff-length-past-end.wav", longRiff});
  Bytes shortRiff = mono;
  // The length counts from byte 8, so the file claims to end at byte 28, inside fmt.
  PutLE32(shortRiff, 4, 20);
  seeds.push_back({"bad-riff-length-ends-before-data.wav", shortRiff});
  seeds.push_back({"bad-no-data.wav", WaveFile({WaveFmt(1, 16, 22050)})});
  return seeds;
}

std::vector<FuzzSeed> XFileSeeds() {
  std::vector<FuzzSeed> seeds;
  XWriter writer;
  XWriterMaterial red;
  red.diffuse = {1.0f, 0.2f, 0.2f, 1.0f};
  red.textureFileName = "tex\\red.png";
  const uint32_t a = writer.AddMaterial(red);
  const uint32_t b = writer.AddMaterial(XWriterMaterial{});
  writer.BeginMesh("Body");
  writer.AddBox({0, 0, 0}, {1, 2, 3}, a);
  writer.AddCylinder({0, 1, 0}, 0.5f, 1.0f, 5, b);
  // An identity matrix but for the 4 in its last row, which shifts the mesh along x.
  writer.BeginMesh("Moved", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 0, 0, 1});
  writer.AddWedge({0, 0, 0}, {1, 1, 1}, b);
  const Bytes frames = writer.Bytes();
  XWriter inlined;
  inlined.SetInlineMaterials(true);
  const uint32_t c = inlined.AddMaterial(red);
  inlined.AddSphere({0, 0, 0}, 1.0f, 6, 4, c);
  const Bytes sphere = inlined.Bytes();
  seeds.push_back({"ok-frames.x", frames});
  seeds.push_back({"ok-inline-materials.x", sphere});
  seeds.push_back({"ok-dummy.x", ModelBytes("mesh\\system\\dummy.x")});
  seeds.push_back({"ok-water.x", ModelBytes("area03\\bg\\a03bg_water.x")});
  seeds.push_back({"ok-hull.x", ModelBytes("area02\\zol\\zolBase001.x")});
  // A face of four points beside a triangle, a template to pass over and a material referred to by
  // name. The material and normal lists each cover one face of the two.
  seeds.push_back({"ok-quads-and-templates.x", ToBytes("xof 0302txt 0064\n"
                                                       "template Header { <3D82AB43-62DA-11cf-AB39-0020AF71E433>\n"
                                                       " WORD major; WORD minor; DWORD flags; }\n"
                                                       "Material Grey { 0.5;0.5;0.5;1.0;; 4.0; 0;0;0;; 0;0;0;; }\n"
                                                       "Mesh Quad { 5; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;, 2;2;2;;\n"
                                                       " 2; 4;0,1,2,3;, 3;1,4,2;;\n"
                                                       " MeshMaterialList { 1; 1; 0;; { Grey } }\n"
                                                       " MeshNormals { 1; 0;0;1;; 1; 3;0,0,0;; }\n"
                                                       " MeshTextureCoords { 5; 0;0;, 1;0;, 1;1;, 0;1;, 0.5;0.5;; }\n"
                                                       "}\n")});
  seeds.push_back({"cut-frames.x", Cut(frames, frames.size() / 2)});
  seeds.push_back({"cut-header.x", Cut(frames, 10)});
  // Flips start after the 16 bytes of the xof format line, so that line stays whole.
  seeds.push_back({"flip-counts.x", Flip(frames, 41, 4, 16, 400)});
  seeds.push_back({"flip-sphere.x", Flip(sphere, 42, 6, 16)});
  seeds.push_back({"bad-binary.x", ToBytes("xof 0302bin 0032\n\x01\x02\x03")});
  // Three points allow indices 0 to 2; the face asks for 3.
  seeds.push_back({"bad-index.x", ToBytes("xof 0302txt 0032\nMesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,3;; }\n")});
  return seeds;
}

std::vector<FuzzSeed> SettingsSeeds() {
  // The file as a first start writes it.
  const std::string defaults =
      "[SYSTEM]\nSCREEN_WIDTH=800\nSCREEN_HEIGHT=600\nBIT_DEPTH=1\nAUTO_FREAM_SKIP=0\nFULL_SCREEN=0\nWAIT_TYPE=0\n"
      "ANTI_ALIAS=0\nTRIPLE_BUFFER=1\nBGM_VOL=100\nSE_VOL=100\nEFFECT_SIMPLE=0\nDEMO_CAMERA_CANCEL=0\n"
      "RENDER_SCALE=0\n[KEY_MAPPING]\nFIGHTER=0\nARMER=1\nSP_ATK=2\nSP_SYNC=0\nPAUSE=7\nBLADE_MOTION_STOP=1\n";
  std::string crlf;
  for (char ch : defaults) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  std::vector<FuzzSeed> seeds;
  seeds.push_back({"ok-defaults.ini", ToBytes(defaults)});
  seeds.push_back({"ok-crlf.ini", ToBytes(crlf)});
  // A known key stands under an unknown section, names come in small letters, and values carry
  // spaces or either kind of quote.
  seeds.push_back({"ok-comments-unknown-keys.ini",
                   ToBytes("; settings\n\n[OTHER]\nSCREEN_WIDTH=1\n[system]\n  bgm_vol = 40 \nCOLOUR=blue\n"
                           "; SE_VOL=0\nSE_VOL=\"55\"\n\n[KEY_MAPPING]\nPAUSE='3'\nJUMP=9\n")});
  // A key repeated within its section, and the section opened a second time with another value.
  seeds.push_back({"ok-duplicates.ini", ToBytes("[SYSTEM]\nSCREEN_WIDTH=1024\nSCREEN_WIDTH=640\n[KEY_MAPPING]\n"
                                                "FIGHTER=4\n[SYSTEM]\nSCREEN_HEIGHT=768\nSCREEN_WIDTH=320\n")});
  // One number too long for 32 bits, one just below the smallest int32, digits followed by
  // letters, an empty value and a section line without its closing bracket.
  seeds.push_back(
      {"ok-odd-numbers.ini", ToBytes("[SYSTEM]\nSCREEN_WIDTH=99999999999999\nSCREEN_HEIGHT=-2147483649\nBGM_VOL=12abc\n"
                                     "SE_VOL=\nBIT_DEPTH=   +7\n[KEY_MAPPING\nFIGHTER=5\n")});
  seeds.push_back({"ok-empty.ini", {}});
  // 150 bytes end at SE_VOL=10, so the 100 there loses its last digit yet still reads as a number.
  seeds.push_back({"cut-defaults.ini", Cut(ToBytes(defaults), 150)});
  seeds.push_back({"flip-defaults.ini", Flip(ToBytes(defaults), 51, 6)});
  seeds.push_back({"flip-crlf.ini", Flip(ToBytes(crlf), 52, 6)});
  return seeds;
}

std::vector<FuzzSeed> EnemyMapSeeds() {
  std::vector<FuzzSeed> seeds;
  const Bytes area = EncodeEnemyMap(PlaceholderEnemyMap(1));
  const Bytes tutorial = EncodeEnemyMap(PlaceholderEnemyMap(11));
  seeds.push_back({"ok-area1.dat", area});
  seeds.push_back({"ok-section1.dat", tutorial});
  seeds.push_back({"cut-header.dat", Cut(area, 3)});
  // After 4 bytes and 200 rows of 64 two-byte cells comes one byte more, which is half a cell.
  seeds.push_back({"cut-inside-cell.dat", Cut(area, 4 + 2 * 64 * 200 + 1)});
  Bytes longer = tutorial;
  longer.insert(longer.end(), 100, 0x7F);
  seeds.push_back({"bad-longer.dat", longer});
  seeds.push_back({"flip-cells.dat", Flip(area, 61, 16, 4)});
  seeds.push_back({"bad-empty.dat", {}});
  return seeds;
}

std::vector<FuzzSeed> ReplayFileSeeds() {
  std::vector<FuzzSeed> seeds;
  ReplayHeader h;
  std::snprintf(h.date, sizeof h.date, "%04d/%02d/%02d", 2026, 5, 17);
  std::snprintf(h.name, sizeof h.name, "%16s", "PLAYER");
  h.score = 1234567;
  h.areaReached = 3;
  h.difficulty = 1;
  const int32_t keys[kReplayKeyCount] = {1, 0, 1, 2, 0, 7};
  std::memcpy(h.keys, keys, sizeof keys);
  const std::vector<int32_t> words = TutorialScript(1);
  const Bytes game = EncodeReplayFile(h, words.data(), std::min<size_t>(words.size(), 700));
  seeds.push_back({"ok-game.dat", game});
  seeds.push_back({"ok-no-frames.dat", EncodeReplayFile(h, nullptr, 0)});
  // Keeps 20 whole words and 3 bytes of the next.
  seeds.push_back({"ok-part-word.dat", Cut(game, kReplayHeaderSize + 4 * 20 + 3)});
  ReplayHeader edges = h;
  edges.areaReached = 6;
  edges.difficulty = 2;
  edges.type = 1;
  edges.returnShot = 1;
  const int32_t edgeKeys[kReplayKeyCount] = {1, 8, 8, 8, 1, 8};
  std::memcpy(edges.keys, edgeKeys, sizeof edgeKeys);
  seeds.push_back({"ok-largest-values.dat", EncodeReplayFile(edges, words.data(), 40)});
  Bytes unterminated = game;
  // The 16-byte date and 20-byte name lie side by side, so a reader without a limit runs from one
  // into the other.
  std::memset(unterminated.data() + 4, 'D', 16);
  std::memset(unterminated.data() + 20, 'N', 20);
  seeds.push_back({"ok-unterminated-texts.dat", unterminated});
  Bytes hostile = unterminated;
  PutLE32(hostile, 44, 7);
  PutLE32(hostile, 48, 0xFFFFFFFFu);
  // The key numbers are 99, while the largest-values seed goes up to 8.
  for (size_t key = 0; key < kReplayKeyCount; ++key) PutLE32(hostile, 56 + 4 * key, 99);
  seeds.push_back({"bad-hostile-header.dat", hostile});
  seeds.push_back({"cut-header.dat", Cut(game, kReplayHeaderSize - 1)});
  seeds.push_back({"flip-header.dat", Flip(game, 71, 6, 0, 80)});
  seeds.push_back({"flip-words.dat", Flip(game, 72, 12, kReplayHeaderSize)});
  seeds.push_back({"bad-empty.dat", {}});
  return seeds;
}

const std::vector<FuzzCorpus>& FuzzCorpora() {
  // Pairs each folder name with the function that makes its seeds; nothing is built until that
  // function is called.
  static const std::vector<FuzzCorpus> corpora = {
      {"SecArchive", SecArchiveSeeds}, {"SecStream", SecStreamSeeds}, {"TextureImage", TextureImageSeeds},
      {"SaveData", SaveDataSeeds},     {"Wave", WaveSeeds},           {"XFile", XFileSeeds},
      {"Settings", SettingsSeeds},     {"EnemyMap", EnemyMapSeeds},   {"ReplayFile", ReplayFileSeeds},
  };
  return corpora;
}

bool WriteFuzzCorpora(const std::string& folder) {
  namespace fs = std::filesystem;
  bool ok = true;
  for (const FuzzCorpus& corpus : FuzzCorpora()) {
    const fs::path dir = fs::path(folder) / corpus.target;
    std::error_code ec;
    // Clears out seeds of earlier runs, names no longer listed included, so the folder must hold
    // nothing else worth keeping.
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
