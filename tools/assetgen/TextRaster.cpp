/*
 * Text goes through three steps: UTF-8 is decoded to code points, LayOut renders each glyph into a
 * coverage bitmap placed relative to the line's origin, and Draw blends those bitmaps into the
 * cell. Draw repeats the layout at falling sizes until the line fits, then centres it and clips
 * every pixel to the cell. The FreeType handles live in Face and are shared by all calls on one
 * TextRaster, and each layout changes the face's current size. DrawCharacterSheet runs Draw once
 * per printable cell.
 */
#include "tools/assetgen/TextRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace assetgen {

struct TextRaster::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  // The face goes first because it belongs to the library: FT_Done_FreeType also frees the faces
  // still open, and closing one after that would touch freed memory.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

// The lead byte gives the count of continuation bytes, each adding six bits: C3 A9 becomes (3 <<
// 6) | 0x29 = 0xE9. Sequences are not validated; one cut off by the end of the text yields the
// bits gathered so far.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = b;
    if (b >= 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else if (b >= 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if (b >= 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    }
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    out.push_back(cp);
  }
  return out;
}

struct GlyphImage {
  int left = 0;  // from the line's origin
  int top = 0;   // above the baseline
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;
};

struct Line {
  std::vector<GlyphImage> glyphs;
  // Reversed limits mark a line without ink, so inkRight <= inkLeft holds until a glyph with
  // pixels is added.
  int inkLeft = INT_MAX, inkRight = INT_MIN;
  int ascent = 0, descent = 0;  // of the font at this size, in pixels (descent positive downwards)
};

bool LayOut(FT_Face face, const std::u32string& text, int pixelSize, Line& line) {
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  line = Line{};
  // FreeType metrics are in 1/64 pixel; adding 63 before the shift rounds up, so 1217 (19.02
  // pixels) becomes 20.
  line.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
  line.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  long pen = 0;
  for (char32_t cp : text) {
    // A glyph that fails to load is left out and the pen stays where it is, so the rest of the
    // line closes up.
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    GlyphImage g;
    g.left = static_cast<int>(pen) + slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows));
    // The slot's bitmap is overwritten by the next load, so the coverage is copied out. Source
    // rows are pitch bytes apart, which may differ from the width; the copy is packed.
    for (int r = 0; r < g.rows; ++r)
      for (int c = 0; c < g.width; ++c) g.coverage[static_cast<size_t>(r * g.width + c)] = bm.buffer[r * bm.pitch + c];
    if (g.width > 0 && g.rows > 0) {
      line.inkLeft = std::min(line.inkLeft, g.left);
      line.inkRight = std::max(line.inkRight, g.left + g.width);
      // Some glyphs reach past the font's nominal ascent or descent.
      line.ascent = std::max(line.ascent, g.top);
      line.descent = std::max(line.descent, g.rows - g.top);
    }
    // A space has an empty bitmap but still moves the pen, so it widens the gap between its
    // neighbours without counting as ink.
    line.glyphs.push_back(std::move(g));
    pen += slot->advance.x >> 6;
  }
  return true;
}

// Source-over blend of colour at the given coverage, in integers so that the
// result is the same everywhere.
uint32_t Blend(uint32_t dst, uint32_t colour, unsigned coverage) {
  // White at alpha 128 and full coverage over opaque black gives sa = 128, outA = 255 and 128 in
  // each channel.
  const unsigned sa = ((colour >> 24) * coverage + 127) / 255;
  if (sa == 0) return dst;
  const unsigned da = dst >> 24;
  const unsigned outA = sa + (da * (255 - sa) + 127) / 255;
  if (outA == 0) return 0;
  uint32_t out = outA << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned s = (colour >> shift) & 0xFF;
    const unsigned d = (dst >> shift) & 0xFF;
    // Premultiply, add, and divide back by the result's alpha.
    const unsigned premul = s * sa * 255 + d * da * (255 - sa);
    const unsigned c = (premul + outA * 255 / 2) / (outA * 255);
    out |= std::min(c, 255u) << shift;
  }
  return out;
}

}  // namespace

TextRaster::TextRaster(const std::string& fontFile) : face_(std::make_unique<Face>()) {
  if (FT_Init_FreeType(&face_->library) != 0) {
    // Null handles tell the destructor what not to release and make Ok return false.
    face_->library = nullptr;
    std::fprintf(stderr, "assetgen: FreeType could not start\n");
    return;
  }
  if (FT_New_Face(face_->library, fontFile.c_str(), 0, &face_->face) != 0) {
    face_->face = nullptr;
    std::fprintf(stderr, "assetgen: cannot open font %s\n", fontFile.c_str());
  }
}

TextRaster::~TextRaster() = default;

bool TextRaster::Ok() const { return face_ && face_->face != nullptr; }

bool TextRaster::Draw(uint32_t* pixels, int imageWidth, int imageHeight, int stride, int cellX, int cellY,
                      int cellWidth, int cellHeight, std::string_view text, const TextStyle& style,
                      TextBox* drawn) const {
  // Cleared before any check, so a failed call or a blank text leaves an empty box, not an old
  // one.
  if (drawn) *drawn = TextBox{};
  if (!Ok() || pixels == nullptr || cellWidth <= 0 || cellHeight <= 0) return false;
  if (cellX < 0 || cellY < 0 || cellX + cellWidth > imageWidth || cellY + cellHeight > imageHeight) return false;
  const std::u32string codes = DecodeUtf8(text);
  const int roomW = cellWidth - 2 * style.margin;
  const int roomH = cellHeight - 2 * style.margin;
  if (roomW <= 0 || roomH <= 0) return false;

  // The largest size up to the one asked for at which the line fits.
  Line line;
  int size = std::max(style.pixelSize, 1);
  for (;; --size) {
    if (!LayOut(face_->face, codes, size, line)) return false;
    const int inkW = line.inkRight > line.inkLeft ? line.inkRight - line.inkLeft : 0;
    // Width is measured on the ink, height on the line's ascent plus descent. Size 1 is accepted
    // even if it does not fit, which ends the loop; the clipping below then cuts the overhang.
    if ((inkW <= roomW && line.ascent + line.descent <= roomH) || size == 1) break;
  }
  if (line.inkRight <= line.inkLeft) return true;  // only spaces: nothing to draw

  const int inkW = line.inkRight - line.inkLeft;
  // Subtracting inkLeft centres the visible ink rather than the pen's path. For a cell at 64, 32
  // wide, with ink from 2 to 22, the origin is 64 + 6 - 2 = 68 and the ink starts at 70.
  const int originX = cellX + (cellWidth - inkW) / 2 - line.inkLeft;
  const int baseline = cellY + (cellHeight - (line.ascent + line.descent)) / 2 + line.ascent;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (const GlyphImage& g : line.glyphs) {
    for (int r = 0; r < g.rows; ++r) {
      const int y = baseline - g.top + r;
      if (y < cellY || y >= cellY + cellHeight) continue;
      for (int c = 0; c < g.width; ++c) {
        const int x = originX + g.left + c;
        if (x < cellX || x >= cellX + cellWidth) continue;
        const unsigned cov = g.coverage[static_cast<size_t>(r * g.width + c)];
        if (cov == 0) continue;
        uint32_t& p = pixels[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)];
        p = Blend(p, style.colour, cov);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  }
  // The limits are inclusive, hence the + 1. They cover only pixels with coverage inside the cell,
  // so the box is tight around the visible text.
  if (drawn && minX <= maxX) *drawn = TextBox{minX, minY, maxX - minX + 1, maxY - minY + 1, size};
  return true;
}

bool DrawCharacterSheet(const TextRaster& raster, uint32_t* pixels, int imageWidth, int imageHeight,
                        const TextureCut& cut, int firstCode, const TextStyle& style) {
  if (!raster.Ok()) return false;
  const std::vector<TextureCell> cells = CutCells(cut, imageWidth, imageHeight);
  // Fewer cells than the cut asks for means the image cannot hold them; this is checked before
  // anything is drawn.
  if (static_cast<int>(cells.size()) < cut.count) return false;
  for (size_t i = 0; i < cells.size(); ++i) {
    const int code = firstCode + static_cast<int>(i);
    // With firstCode 32, cell 0 is the space and is skipped, and cell 33 gets code 65, 'A'.
    if (code <= 32 || code > 126) continue;
    const char text[2] = {static_cast<char>(code), '\0'};
    const TextureCell& c = cells[i];
    if (!raster.Draw(pixels, imageWidth, imageHeight, imageWidth, c.x, c.y, c.width, c.height, text, style))
      return false;
  }
  return true;
}

}  // namespace assetgen
