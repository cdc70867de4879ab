/*
 * Builds a ".sec" container in memory: a header, then the payload, which is deflated on request
 * and scrambled in mode 2.
 */
#include "tools/assetgen/SecWriter.h"

#include <zlib.h>

#include <stdexcept>

#include "engine/files/Sec.h"
#include "engine/files/SecSignature.h"

namespace assetgen {
namespace {

// Stores v low byte first, so 0x01020304 becomes 04 03 02 01; out must already reach at + 4 bytes.
void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> MakeSec(const std::vector<uint8_t>& data, uint8_t mode, bool compress) {
  std::vector<uint8_t> payload;
  if (compress) {
    // Goes in as the buffer's capacity and comes back as the compressed length, hence the second
    // resize.
    uLongf bound = compressBound(static_cast<uLong>(data.size()));
    payload.resize(bound);
    if (compress2(payload.data(), &bound, data.data(), static_cast<uLong>(data.size()), 9) != Z_OK)
      throw std::runtime_error("zlib compress failed");
    payload.resize(bound);
  } else {
    payload = data;
  }
  // Scrambling follows compression, so a reader has to unscramble before it inflates.
  if (mode == 2) {
    zet::CXor x;
    x.SetKey(zet::kSecSignature);
    for (uint8_t& b : payload) b = x.ScrambleByte(b);
  }
  // Mode 1 scrambles with the reader object's own key, which is empty: the
  // payload is stored as it is.

  std::vector<uint8_t> out(zet::kSecHeaderSize, 0);
  for (size_t i = 0; i < zet::kSecSignatureLength; ++i) out[i] = static_cast<uint8_t>(zet::kSecSignature[i]);
  out[16] = 32;
  out[zet::kSecOffsetPayloadOffset] = 32;
  out[20] = 16;
  out[zet::kSecOffsetMode] = mode;
  out[zet::kSecOffsetCompression] = compress ? 1 : 0;
  out[zet::kSecOffsetReserved] = 0;
  // The stored size counts header and payload, the extracted size just the original data before
  // compression.
  PutU32(out, zet::kSecOffsetStoredSize, static_cast<uint32_t>(zet::kSecHeaderSize + payload.size()));
  PutU32(out, zet::kSecOffsetExtractedSize, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

}  // namespace assetgen
