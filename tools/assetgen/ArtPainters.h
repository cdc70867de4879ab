#pragma once
// The painters behind TextureArt: one per texture that shows something of
// its own (fonts, captions, menus, effects), and the general painters for
// model skins, backgrounds and cells with no picture of their own yet.
#include <string>
#include <string_view>

#include "tools/assetgen/ArtCanvas.h"
#include "tools/assetgen/AssetManifest.h"

namespace assetgen {

using Painter = void (*)(const TextureAsset& texture, Canvas& canvas, const ArtFonts& fonts);

// The painter written for this file (a game name such as
// "texture\system\status01.png"), or null.
Painter FindTextPainter(std::string_view file);
Painter FindEffectPainter(std::string_view file);
Painter FindBackgroundPainter(std::string_view file);

// Area 3's skies (the stratosphere and the dome sky area 4 shares), its
// tube-sky wisps, its cloud sea and its land far below (ArtArea3.cpp).
void PaintSky(const TextureAsset& texture, Canvas& canvas, const ArtFonts& fonts);
void PaintCloudWisps(const TextureAsset& texture, Canvas& canvas, const ArtFonts& fonts);
void PaintCloudSea(const TextureAsset& texture, Canvas& canvas, const ArtFonts& fonts);
void PaintLandscape(const TextureAsset& texture, Canvas& canvas, const ArtFonts& fonts);

// A hull skin: plated panels in the colour of the model's family.
void PaintModelSkin(const TextureAsset& texture, Canvas& canvas, const ArtFonts& fonts);
// Every cell of every cut as a framed panel with its cell number, for images
// whose cells have no painter of their own: a misplaced cell shows its number.
void PaintLabelledCells(const TextureAsset& texture, Canvas& canvas, const ArtFonts& fonts);

// The pixel rectangle of one cell of the cut with these cell sizes (the
// first such cut); an empty cell when the texture has no such cut or cell.
TextureCell CellOf(const TextureAsset& texture, int cellWidth, int cellHeight, int index);
// The base name without folders and extension: "status01".
std::string_view BaseName(std::string_view file);

// The key-configuration page's name of button 0 to 8: its number, counted
// from 0 as the settings file counts, and its keyboard key ("BUTTON 0 (Z)").
std::string ButtonLabel(int button);

// Shared drawing helpers.
inline constexpr uint32_t kWhite = 0xFFFFFFFFu;
inline constexpr uint32_t kShadow = 0xD0000000u;
// White text with a dark rim, centred in the cell.
void CellText(Canvas& canvas, const TextRaster& font, const TextureCell& cell, std::string_view text, int pixelSize,
              uint32_t colour = kWhite);
// A neat panel filling the cell with a label in it.
void LabelledPanel(Canvas& canvas, const ArtFonts& fonts, const TextureCell& cell, std::string_view label, float hue);

}  // namespace assetgen
