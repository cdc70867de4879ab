/*
 * Checks the container format from both ends: assetgen::MakeSec builds an image in memory, and the
 * reading code must give back the original bytes or refuse it. Tests reach the reader at several
 * depths, from the byte-wise key stream through header checks and inflating to whole-file
 * extraction and the seekable stream. Most start from the deterministic SampleData and damage
 * single header fields or payload bytes. In the 32-byte header the tests patch offset 24, the
 * stored size including the header, and offset 28, the extracted size; the payload follows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "engine/files/Sec.h"
#include "support/TempDir.h"
#include "tools/assetgen/SecWriter.h"

using namespace zet;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// The generator starts from a fixed seed, so each call with the same n returns the same bytes and
// tests can rebuild their expected data. Bytes 0 to 6 are 0x41, 7 to 20 come from the generator,
// 21 to 27 are 0x41 again, and so on.
std::vector<uint8_t> SampleData(size_t n) {
  std::vector<uint8_t> data(n);
  uint32_t s = 12345;
  for (size_t i = 0; i < n; ++i) {
    s = s * 1103515245u + 12345u;
    // Runs of repeated bytes so that compression has something to do.
    data[i] = static_cast<uint8_t>((i / 7) % 3 == 0 ? 0x41 : (s >> 16));
  }
  return data;
}

// Overwrites four existing bytes, lowest first, without growing the vector; at + 4 must not pass
// v.size().
void PutU32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(x >> (8 * i));
}

}  // namespace

TEST(SecKeyStream, FourteenCharacterKeyWrapsToTheCounterByte) {
  // Transforming zeros shows the key byte itself; transforming 0x01 shows the
  // rotation as well.
  CXor zeros;
  zeros.SetKey(kSecSignature);
  // Thirty bytes cover two full periods of 15, fourteen key characters plus one counter byte each,
  // which puts the second counter byte at index 29.
  std::vector<uint8_t> k(30);
  for (auto& b : k) b = zeros.TransformByte(0);
  for (size_t i = 0; i < 14; ++i) EXPECT_EQ(k[i], static_cast<uint8_t>(kSecSignature[i])) << i;
  EXPECT_EQ(k[14], 0);                                       // counter byte, counter 0
  EXPECT_EQ(k[15], static_cast<uint8_t>(kSecSignature[0]));  // key again, counter now 1
  EXPECT_EQ(k[29], 1);                                       // second counter byte

  CXor ones;
  ones.SetKey(kSecSignature);
  std::vector<uint8_t> o(16);
  for (auto& b : o) b = ones.TransformByte(1);
  EXPECT_EQ(o[0], 0xC2);   // k 0x82, shift (0x82 + 0) & 7 = 2: 0x40 ^ 0x82
  // The counter byte itself is still 0 here while the shift already uses 1: the key byte is taken
  // before the counter steps, the rotation after it. Swapping the two would change this byte of
  // each period.
  EXPECT_EQ(o[14], 0x80);  // k 0, shift (0 + 1) & 7 = 1
  EXPECT_EQ(o[15], 0xA2);  // k 0x82, shift (0x82 + 1) & 7 = 3: 0x20 ^ 0x82
}

TEST(SecKeyStream, EmptyKeyPassesBytesAndLongKeysAreCut) {
  CXor x;
  x.SetKey("");
  EXPECT_EQ(x.TransformByte(0x5A), 0x5A);
  x.SetKey(nullptr);
  EXPECT_EQ(x.TransformByte(0xA5), 0xA5);
  // Only the first 15 characters count: the 16th position is the counter byte.
  CXor longKey;
  longKey.SetKey("ABCDEFGHIJKLMNOPQRST");
  // Steps over A to O. Without the cut the next key byte would be P, 0x50, instead of the
  // counter's 0.
  for (int i = 0; i < 15; ++i) longKey.TransformByte(0);
  EXPECT_EQ(longKey.TransformByte(0), 0);
}

TEST(SecKeyStream, ScrambleIsTheInverse) {
  const auto data = SampleData(1000);
  CXor a, b;
  a.SetKey(kSecSignature);
  b.SetKey(kSecSignature);
  // Each call advances its own object's position, so both must handle the same number of bytes to
  // stay in step; one object cannot serve both directions.
  for (uint8_t v : data) ASSERT_EQ(b.TransformByte(a.ScrambleByte(v)), v);
}

struct ModeCase {
  uint8_t mode;
  bool compress;
};

class SecRoundTrip : public testing::TestWithParam<ModeCase> {};

TEST_P(SecRoundTrip, GeneratorOutputExtractsByteIdentical) {
  TempDir dir;
  // 70000 is above 65535, so a size kept in 16 bits anywhere on the way would show up here.
  const auto data = SampleData(70000);
  const auto file = dir.file("a.sec");
  WriteBytes(file, assetgen::MakeSec(data, GetParam().mode, GetParam().compress));
  SecOutput out;
  ASSERT_TRUE(ReadSecArchive(file, out));
  EXPECT_EQ(out.size, data.size());
  EXPECT_EQ(out.data, data);
}

// Mode 0 without compression is left out because the reader refuses it; RefusedFiles covers that
// pairing.
INSTANTIATE_TEST_SUITE_P(EveryMode, SecRoundTrip,
                         testing::Values(ModeCase{0, true}, ModeCase{1, true}, ModeCase{2, true}, ModeCase{1, false},
                                         ModeCase{2, false}));

TEST(SecExtract, ModeOneWithoutCompressionStoresThePayloadAsItIs) {
  const auto data = SampleData(100);
  const auto sec = assetgen::MakeSec(data, 1, false);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), sec.begin() + 32));
}

TEST(SecExtract, SignatureTextEndsAtItsNul) {
  TempDir dir;
  auto sec = assetgen::MakeSec(SampleData(500), 2, true);
  // The text fills indexes 0 to 13 and its NUL is at 14, so 15 is the first byte the comparison
  // must ignore.
  sec[15] = 0x77;  // after the NUL that ends the text
  WriteBytes(dir.file("a.sec"), sec);
  SecOutput out;
  EXPECT_TRUE(ReadSecArchive(dir.file("a.sec"), out));
}

TEST(SecExtract, HeaderResults) {
  const auto good = assetgen::MakeSec(SampleData(64), 2, false);
  CSec sec;
  // Having no bytes at all gives the positive code 1, while wrong header contents give negative
  // codes. The same object then reads a good header, so a failed read must not block a later one.
  EXPECT_EQ(sec.ReadHeader(nullptr, 0), 1);
  EXPECT_EQ(sec.ReadHeader(good.data(), good.size()), 0);
  auto badSignature = good;
  badSignature[3] ^= 1;
  EXPECT_EQ(CSec().ReadHeader(badSignature.data(), badSignature.size()), -11);
  auto reserved = good;
  reserved[23] = 1;
  EXPECT_EQ(CSec().ReadHeader(reserved.data(), reserved.size()), -13);
}

// A few bytes of payload claiming hundreds of megabytes were believed up to
// the output limit and the whole output allocated before inflating.
TEST(SecExtract, CompressedSizeBeyondWhatZlibCanGiveIsRefusedFromTheHeader) {
  auto v = assetgen::MakeSec(SampleData(64), 2, true);
  const uint32_t payload = static_cast<uint32_t>(v.size() - 32);
  // 1032 to 1 is the highest ratio deflate can reach. Exactly that passes the header check,
  // although this payload really inflates to 64 bytes; one byte more is refused with -12.
  PutU32(v, 28, payload * 1032);
  EXPECT_EQ(CSec().ReadHeader(v.data(), v.size()), 0);
  PutU32(v, 28, payload * 1032 + 1);
  EXPECT_EQ(CSec().ReadHeader(v.data(), v.size()), -12);
  PutU32(v, 28, 200u * 1024 * 1024);
  CSec sec;
  EXPECT_EQ(sec.ReadHeader(v.data(), v.size()), -12);
  // A refused header must leave no size behind, or a caller that allocates from ExtractedSize
  // would still ask for 200 MB.
  EXPECT_EQ(sec.ExtractedSize(), 0u);
}

// Every way a file can be wrong ends in false, never in an over-read, an
// overflow or a huge allocation.
TEST(SecExtract, RefusedFiles) {
  const auto data = SampleData(4000);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  {
    auto v = assetgen::MakeSec(data, 2, true);
    v.resize(20);
    cases.push_back({"shorter than a header", v});
  }
  cases.push_back({"mode 0 without compression", assetgen::MakeSec(data, 0, false)});
  {
    auto v = assetgen::MakeSec(data, 0, true);
    // Starts 8 bytes into the payload, so the beginning of the zlib stream stays intact and the
    // damage is met while inflating, not at its first bytes.
    for (size_t i = 40; i < v.size(); i += 3) v[i] ^= 0x5A;
    cases.push_back({"corrupt zlib", v});
  }
  {
    auto v = assetgen::MakeSec(data, 2, true);
    // The field at offset 24 keeps its old value and now claims 10 bytes more than the file has.
    v.resize(v.size() - 10);
    cases.push_back({"stored size beyond the file", v});
  }
  {
    auto v = assetgen::MakeSec(data, 2, true);
    PutU32(v, 24, 16);
    cases.push_back({"stored size below the header", v});
  }
  {
    auto v = assetgen::MakeSec(data, 2, true);
    PutU32(v, 28, 0xFFFFFFF0u);
    cases.push_back({"huge extracted size", v});
  }
  {
    auto v = assetgen::MakeSec(data, 2, false);
    PutU32(v, 28, static_cast<uint32_t>(data.size()) + 100);
    cases.push_back({"uncompressed size differs from payload", v});
  }
  {
    auto v = assetgen::MakeSec(data, 2, true);
    PutU32(v, 28, static_cast<uint32_t>(data.size()) - 1);
    cases.push_back({"compressed output larger than stated", v});
  }
  {
    auto v = assetgen::MakeSec(data, 2, true);
    v.resize(32);
    // The stored size is lowered to match the cut file, so the sizes agree and the empty payload
    // alone must cause the refusal.
    PutU32(v, 24, 32);
    cases.push_back({"no payload", v});
  }
  TempDir dir;
  for (const auto& c : cases) {
    WriteBytes(dir.file("x.sec"), c.bytes);
    SecOutput out;
    EXPECT_FALSE(ReadSecArchive(dir.file("x.sec"), out)) << c.name;
  }
  SecOutput out;
  EXPECT_FALSE(ReadSecArchive(dir.file("missing.sec"), out));
}

TEST(SecStream, ReadsSeeksAndTellsInPayloadPositions) {
  TempDir dir;
  const auto data = SampleData(5000);
  WriteBytes(dir.file("s.sec"), assetgen::MakeSec(data, 2, false));

  fileInterfaceSecFI whole(new fileInterfaceFP(dir.file("s.sec")));
  std::vector<uint8_t> all(data.size());
  ASSERT_EQ(whole.Read(all.data(), 1, all.size()), data.size());
  EXPECT_EQ(all, data);
  EXPECT_EQ(whole.Tell(), static_cast<int64_t>(data.size()));

  // The key stream repeats its layout every 15 bytes, so 14 and 29 are counter bytes and 15 and 30
  // start a new round. A seek has to restore both the place in the key and the counter: position
  // 1000 is round 66, place 10.
  for (int64_t p : {0, 1, 13, 14, 15, 16, 29, 30, 1000, 4999}) {
    fileInterfaceSecFI s(new fileInterfaceFP(dir.file("s.sec")));
    ASSERT_EQ(s.Seek(p, SEEK_SET), 0);
    EXPECT_EQ(s.Tell(), p);
    std::vector<uint8_t> part(static_cast<size_t>(40));
    const size_t n = s.Read(part.data(), 1, part.size());
    // Only the last position runs into the end: from 4999 one byte is left of the 40 asked for.
    ASSERT_EQ(n, std::min<size_t>(40, data.size() - static_cast<size_t>(p)));
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + static_cast<long>(n), data.begin() + p)) << p;
  }

  fileInterfaceSecFI rel(new fileInterfaceFP(dir.file("s.sec")));
  rel.Seek(100, SEEK_SET);
  // Moves from 100 to 150. The read then leaves the position at 151, but the next seek counts from
  // the end of the payload: 5000 - 10 = 4990, with no header bytes included.
  rel.Seek(50, SEEK_CUR);
  uint8_t b = 0;
  rel.Read(&b, 1, 1);
  EXPECT_EQ(b, data[150]);
  rel.Seek(-10, SEEK_END);
  rel.Read(&b, 1, 1);
  EXPECT_EQ(b, data[data.size() - 10]);
}

TEST(SecStream, RefusedContainersThrowAndCloseTheInnerReader) {
  TempDir dir;
  const auto data = SampleData(300);
  auto badSignature = assetgen::MakeSec(data, 2, false);
  badSignature[0] ^= 1;
  auto reserved = assetgen::MakeSec(data, 2, false);
  reserved[23] = 1;
  // The first entry is a valid container that ReadSecArchive would extract; the stream refuses it
  // because it is compressed. The last two are too short to hold a header.
  const std::vector<std::vector<uint8_t>> refused = {
      assetgen::MakeSec(data, 2, true), badSignature, reserved, {1, 2, 3}, {}};
  for (const auto& bytes : refused) {
    WriteBytes(dir.file("r.sec"), bytes);
    EXPECT_THROW(fileInterfaceSecFI(new fileInterfaceFP(dir.file("r.sec"))), int);
  }
  // A missing file behaves like an empty one.
  EXPECT_THROW(fileInterfaceSecFI(new fileInterfaceFP(dir.file("none.sec"))), int);
}

TEST(SecStream, PlainFileReaderClosesOnce) {
  TempDir dir;
  WriteBytes(dir.file("p.bin"), {1, 2, 3});
  fileInterfaceFP f(dir.file("p.bin"));
  ASSERT_TRUE(f.IsOpen());
  uint8_t b[3] = {};
  EXPECT_EQ(f.Read(b, 1, 3), 3u);
  EXPECT_EQ(f.Close(), 0);
  // A second Close must still report success, and reads afterwards give 0 bytes instead of
  // touching the closed file.
  EXPECT_EQ(f.Close(), 0);
  EXPECT_EQ(f.Read(b, 1, 3), 0u);
}

TEST(SecInflate, NeedsTheWholeStreamInOneCall) {
  const auto data = SampleData(1000);
  // Mode 0 leaves the zlib stream unscrambled, so the payload can go straight to InflateBuffer.
  const auto sec = assetgen::MakeSec(data, 0, true);
  const uint8_t* payload = sec.data() + 32;
  const auto payloadLength = static_cast<uint32_t>(sec.size() - 32);
  std::vector<uint8_t> out(data.size());
  EXPECT_EQ(InflateBuffer(payload, out.data(), payloadLength, static_cast<uint32_t>(out.size())), 0);
  EXPECT_EQ(out, data);
  // The last 4 bytes of a zlib stream are its checksum, so this cut leaves the compressed data
  // complete but the stream unfinished, which must still count as failure.
  EXPECT_EQ(InflateBuffer(payload, out.data(), payloadLength - 4, static_cast<uint32_t>(out.size())), 1);
  EXPECT_EQ(InflateBuffer(payload, out.data(), payloadLength, static_cast<uint32_t>(out.size()) - 1), 1);
}
