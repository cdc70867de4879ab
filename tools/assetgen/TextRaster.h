#pragma once
// Text for the stand-in textures: font sheets, captions, menu entries and
// digits, drawn with FreeType from the DejaVu fonts. The same font, text and
// size give the same pixels on every run.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tools/assetgen/AssetManifest.h"

namespace assetgen {

inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
inline constexpr const char* kSansBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kMonoBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

struct TextStyle {
  int pixelSize = 24;            // largest size tried; shrinks until the text fits
  uint32_t colour = 0xFFFFFFFF;  // ARGB; its alpha scales the coverage
  int margin = 1;                // pixels kept free inside the cell on every side
};

// Where the text landed, in image pixels (empty when nothing was drawn).
struct TextBox {
  int x = 0, y = 0, width = 0, height = 0;
  int pixelSize = 0;  // the size actually used
};

class TextRaster {
 public:
  explicit TextRaster(const std::string& fontFile = kSansBoldFont);
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  // False when FreeType or the font could not be opened; drawing then fails.
  bool Ok() const;

  // Draws UTF-8 text, anti-aliased, centred in the cell (cellX, cellY,
  // cellWidth, cellHeight) of an ARGB image (one 0xAARRGGBB word per pixel,
  // rows `stride` words apart), blended over what is there. The line is
  // centred on the font's ascent and descent, so the letters of a sheet share
  // a baseline; the ink never leaves the cell. False when the font is missing
  // or the cell lies outside the image.
  bool Draw(uint32_t* pixels, int imageWidth, int imageHeight, int stride, int cellX, int cellY, int cellWidth,
            int cellHeight, std::string_view text, const TextStyle& style, TextBox* drawn = nullptr) const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

// A font sheet: cell i of the cut shows the character with code firstCode + i
// (the game's fonts start at the space, code 32). Only printable ASCII is
// drawn; the other cells stay as they are. False when the font is missing or
// the image is too small for the cut.
bool DrawCharacterSheet(const TextRaster& raster, uint32_t* pixels, int imageWidth, int imageHeight,
                        const TextureCut& cut, int firstCode, const TextStyle& style);

}  // namespace assetgen
