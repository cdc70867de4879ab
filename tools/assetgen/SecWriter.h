#pragma once
// Writes ".sec" containers the game's readers accept.
#include <cstdint>
#include <vector>

namespace assetgen {

// mode: 0 none, 1 the reader object's own (empty) key, 2 the signature.
// With compress the payload is a zlib stream of the data, scrambled afterwards.
std::vector<uint8_t> MakeSec(const std::vector<uint8_t>& data, uint8_t mode, bool compress);

}  // namespace assetgen
