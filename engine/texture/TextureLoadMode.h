#pragma once
// How a texture load's filter kind and colour-key flag turn into the decoder's
// settings: kinds 1 and 102 are single-level textures (point and linear
// filtering), every other kind gets a mip chain and is stored as given.
#include <cstdint>

namespace zet {

struct TextureLoadMode {
  int mipLevels;   // 1 or 8
  int filterKind;  // stored in the texture; 0, 1 or 2 also set its three filters
};

TextureLoadMode TextureLoadModeFor(int requestedKind);

// Flag 1 keys out 0x10000000 (alpha 16, black); anything else keys nothing (0).
constexpr uint32_t kTextureColourKey = 0x10000000u;
constexpr uint32_t TextureColourKeyFor(int colourKeyFlag) { return colourKeyFlag == 1 ? kTextureColourKey : 0u; }

}  // namespace zet
