// The streaming ".sec" reader over a plain file reader, as the sound and music
// loaders use it: construction, reads of mixed sizes, tells and seeks.
// fuzz-max-len: 4096
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/files/Sec.h"

namespace {

// Reads to the end in chunks of varying sizes, checking Tell on the way.
std::vector<uint8_t> ReadToEnd(zet::fileInterface& in, int64_t start) {
  static const size_t kChunks[] = {1, 7, 64, 1000, 3};
  std::vector<uint8_t> all;
  uint8_t buffer[1000];
  for (size_t i = 0;; ++i) {
    const size_t want = kChunks[i % std::size(kChunks)];
    const size_t got = in.Read(buffer, 1, want);
    FUZZ_CHECK(got <= want);
    all.insert(all.end(), buffer, buffer + got);
    FUZZ_CHECK(in.Tell() == start + static_cast<int64_t>(all.size()));
    if (got < want) break;
  }
  return all;
}

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_support::ScratchFolder() + "/input.sec";
  fuzz_support::WriteInput(path, data, size);

  auto* inner = new zet::fileInterfaceFP(path);
  std::unique_ptr<zet::fileInterfaceSecFI> sec;
  try {
    sec = std::make_unique<zet::fileInterfaceSecFI>(inner);  // owns inner from here, also when it throws
  } catch (int) {
    return 0;
  }
  FUZZ_CHECK(size >= zet::kSecHeaderSize);

  // Seeking and telling count from the header's payload offset, while the
  // first read starts right after the header: the positions agree only for
  // the offset every container has.
  const bool usualOffset = U16(data + zet::kSecOffsetPayloadOffset) == zet::kSecHeaderSize;
  const int64_t start = usualOffset ? 0 : sec->Tell();
  const std::vector<uint8_t> first = ReadToEnd(*sec, start);
  FUZZ_CHECK(first.size() == size - zet::kSecHeaderSize);
  if (!usualOffset) return 0;

  // Descrambling depends on the position alone: reading again from anywhere
  // gives the same bytes.
  FUZZ_CHECK(sec->Seek(0, SEEK_SET) == 0);
  FUZZ_CHECK(ReadToEnd(*sec, 0) == first);
  const int64_t middle = static_cast<int64_t>(first.size() / 2);
  FUZZ_CHECK(sec->Seek(middle, SEEK_SET) == 0);
  const std::vector<uint8_t> tail = ReadToEnd(*sec, middle);
  FUZZ_CHECK(std::equal(tail.begin(), tail.end(), first.begin() + middle, first.end()));
  if (first.size() >= 5) {
    FUZZ_CHECK(sec->Seek(-5, SEEK_CUR) == 0);
    const std::vector<uint8_t> last = ReadToEnd(*sec, static_cast<int64_t>(first.size()) - 5);
    FUZZ_CHECK(std::equal(last.begin(), last.end(), first.end() - 5, first.end()));
  }
  if (U32(data + zet::kSecOffsetExtractedSize) == first.size() && !first.empty()) {
    FUZZ_CHECK(sec->Seek(-1, SEEK_END) == 0);
    uint8_t byte = 0;
    FUZZ_CHECK(sec->Read(&byte, 1, 1) == 1);
    FUZZ_CHECK(byte == first.back());
  }
  // Whole elements only, as the loaders ask for sample frames.
  FUZZ_CHECK(sec->Seek(0, SEEK_SET) == 0);
  std::vector<uint8_t> frames(first.size() + 4);
  const size_t count = sec->Read(frames.data(), 4, frames.size() / 4);
  FUZZ_CHECK(count == first.size() / 4);
  FUZZ_CHECK(count == 0 || std::memcmp(frames.data(), first.data(), count * 4) == 0);
  return 0;
}
