#pragma once
// The ".sec" container signature: 14 bytes of Shift_JIS text ("ＫＶ２書庫形式")
// followed by two NULs in the 16-byte field. It is also the scrambling key of
// mode 2 and of the streaming reader. The generator includes this header too,
// so the containers it writes and the readers can never disagree.
#include <cstddef>
#include <cstdint>

namespace zet {

inline constexpr char kSecSignature[] = "\x82\x6a\x82\x75\x82\x51\x8f\x91\x8c\xc9\x8c\x60\x8e\xae";
inline constexpr size_t kSecSignatureLength = sizeof(kSecSignature) - 1;
static_assert(kSecSignatureLength == 14);

// Container header, little-endian, 32 bytes:
//   0  16  signature field (text, NUL-terminated and NUL-padded)
//  16   2  32 (ignored)
//  18   2  payload offset (32)
//  20   1  16 (ignored)
//  21   1  scramble mode: 0 none, 1 the reader object's own key, 2 the signature
//  22   1  compression: 1 zlib stream, anything else none
//  23   1  reserved, 0
//  24   4  stored size: the whole file, header included
//  28   4  extracted size
inline constexpr size_t kSecHeaderSize = 32;
inline constexpr size_t kSecOffsetPayloadOffset = 18;
inline constexpr size_t kSecOffsetMode = 21;
inline constexpr size_t kSecOffsetCompression = 22;
inline constexpr size_t kSecOffsetReserved = 23;
inline constexpr size_t kSecOffsetStoredSize = 24;
inline constexpr size_t kSecOffsetExtractedSize = 28;

// Nothing the game ships comes near this; a header asking for more is refused
// before anything is allocated.
inline constexpr uint32_t kSecMaxExtractedSize = 256u * 1024u * 1024u;

}  // namespace zet
