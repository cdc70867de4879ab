#pragma once
// The stand-in data tree beside the program. Each kind of asset adds its
// entries here as the game learns to load it.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes bytes to a file below root (a game name with backslashes), creating
// folders; leaves a file with the same contents untouched so that rebuilding
// changes nothing on disk.
bool WriteAsset(const std::string& root, const std::string& gameName, const std::vector<uint8_t>& bytes);

// Makes the whole tree; false when any file could not be written.
bool GenerateDataTree(const std::string& root);

}  // namespace assetgen
