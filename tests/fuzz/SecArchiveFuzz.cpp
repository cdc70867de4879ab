// The whole-file ".sec" extractor, as the texture and mesh loaders call it.
// fuzz-max-len: 4096
#include <string>

#include "FuzzSupport.h"
#include "engine/files/Sec.h"

namespace {

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_support::ScratchFolder() + "/input.sec";
  fuzz_support::WriteInput(path, data, size);

  zet::SecOutput out;
  const bool ok = zet::ReadSecArchive(path, out);
  // The caller trusts the size to describe the buffer, also after a failure.
  FUZZ_CHECK(out.data.size() == out.size);
  // Nothing is allocated beyond what the file could hold: the payload itself,
  // or the most a zlib stream of its length can expand to.
  const uint64_t payload = size > zet::kSecHeaderSize ? size - zet::kSecHeaderSize : 0;
  FUZZ_CHECK(out.data.size() <= payload * 1032);
  if (ok) {
    FUZZ_CHECK(size >= zet::kSecHeaderSize);
    FUZZ_CHECK(out.size == U32(data + zet::kSecOffsetExtractedSize));
    FUZZ_CHECK(U32(data + zet::kSecOffsetStoredSize) <= size);
  }
  return 0;
}
