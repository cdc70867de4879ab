#pragma once
// The stand-in textures: every image of the asset manifest painted at its
// manifest size and written in the format its name says, plus contact sheets
// that show a scene block's whole set at a glance.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/ArtCanvas.h"
#include "tools/assetgen/AssetManifest.h"

namespace assetgen {

// The picture of one texture, at texture.width x texture.height.
Canvas PaintTexture(const TextureAsset& texture, const ArtFonts& fonts);

// The file bytes: PNG as RGB, or RGBA when any texel is not opaque. BMP as
// 32-bit with an alpha mask when any texel is not opaque (the colour key
// included, whose alpha is 0x10); otherwise 8-bit with a palette when the
// picture has at most 256 colours, else 8-bit with the 256 most used colours
// of a 15-bit reduction, which keeps the large pictures and the many hull
// skins small.
std::vector<uint8_t> EncodeTexture(const TextureAsset& texture, const Canvas& canvas);

// Paints and writes every texture of the game's manifest below root.
bool WriteTextureArt(const std::string& root);

// One PNG per scene block, "scene0.png" to "scene9.png", in folder: every
// texture the block loads, read back from root through the game's decoder,
// as a labelled thumbnail (the debug font goes on the scene-0 sheet).
bool WriteContactSheets(const std::string& root, const std::string& folder);

}  // namespace assetgen
