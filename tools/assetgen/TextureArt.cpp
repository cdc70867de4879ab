/*
 * Each manifest texture is painted on a canvas by the first painter that claims its file name,
 * encoded by that name's extension and the picture's content, and written below the root. BMP
 * pictures without transparency end up in at most 256 colours, through ReduceTo256 when they have
 * more. WriteContactSheets works from the files on disk, not from the canvases, so WriteTextureArt
 * has to run first for the same root. Both writers carry on after a single texture fails and
 * report the failure in their result.
 */
#include "tools/assetgen/TextureArt.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/formats/ImageDecode.h"
#include "platform/os/Paths.h"
#include "tools/assetgen/ArtPainters.h"
#include "tools/assetgen/DataTree.h"
#include "tools/assetgen/ImageWriter.h"

namespace assetgen {

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Only these two spellings count as BMP; any other name is treated as PNG by the painting and
// encoding below.
bool IsBmp(std::string_view file) { return EndsWith(file, ".bmp") || EndsWith(file, ".BMP"); }

bool Opaque(const Canvas& canvas) {
  return std::all_of(canvas.Pixels().begin(), canvas.Pixels().end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
}

// 5 bits per channel.
uint32_t Key15(uint32_t p) { return ((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F); }

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// Pure black has a group of its own: light drawn added on black adds nothing
// only where the black is exact.
constexpr uint32_t kBlackGroup = 32768;
// Opaque 0xFF000000 gets group 32768, while the nearly black 0xFF010101 falls into 15-bit group 0.
// Without the split their mean could lift exact black off zero.
uint32_t GroupOf(uint32_t p) { return p == kOpaqueBlack ? kBlackGroup : Key15(p); }

// The picture in at most 256 colours: the most used 15-bit colour groups,
// each shown as the mean of its pixels, every other group mapped to the
// nearest of them. Pure black stays pure black.
std::vector<uint32_t> ReduceTo256(const std::vector<uint32_t>& pixels) {
  // Channel sums are 64-bit, so they cannot overflow for any real picture size.
  struct Group {
    uint64_t count = 0, r = 0, g = 0, b = 0;
  };
  std::vector<Group> groups(kBlackGroup + 1);
  for (uint32_t p : pixels) {
    Group& g = groups[GroupOf(p)];
    ++g.count;
    g.r += (p >> 16) & 0xFF;
    g.g += (p >> 8) & 0xFF;
    g.b += p & 0xFF;
  }
  std::vector<uint32_t> order;
  // The black group is left out of this list because it takes its palette slot regardless of how
  // often it occurs.
  for (uint32_t k = 0; k < kBlackGroup; ++k)
    if (groups[k].count) order.push_back(k);
  // Groups with equal counts keep ascending key order, so the choice at the cut-off, and with it
  // the file, is the same on every run.
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return groups[a].count > groups[b].count; });
  // If the picture contains pure black, one of the 256 entries is held back for it.
  const size_t room = groups[kBlackGroup].count ? 255 : 256;
  if (order.size() > room) order.resize(room);
  std::vector<uint32_t> palette;
  // Black must be pushed first: the nearest table below maps its group to index 0 without a
  // search.
  if (groups[kBlackGroup].count) palette.push_back(kOpaqueBlack);
  for (uint32_t k : order) {
    const Group& g = groups[k];
    // Adding half the count rounds to the nearest value: a sum of 15 over 4 pixels gives 17 / 4 =
    // 4, not 3. Groups in order have at least one pixel, so the count is not zero.
    const auto mean = [&](uint64_t sum) { return static_cast<uint32_t>((sum + g.count / 2) / g.count); };
    // Alpha is set to opaque here and ignored by the grouping, so the input must be an opaque
    // picture; EncodeTexture calls this only after checking that.
    palette.push_back(0xFF000000u | (mean(g.r) << 16) | (mean(g.g) << 8) | mean(g.b));
  }
  // Remembers the palette index per group, with -1 for not yet searched, so the palette is scanned
  // once per group rather than once per pixel.
  std::vector<int> nearest(kBlackGroup + 1, -1);
  nearest[kBlackGroup] = 0;
  std::vector<uint32_t> out(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t k = GroupOf(pixels[i]);
    if (nearest[k] < 0) {
      // The middle of the group stands for all its pixels: a 5-bit value of 31 becomes 31 * 8 + 4
      // = 252.
      const int r = static_cast<int>((k >> 10) << 3) + 4, g = static_cast<int>(((k >> 5) & 31) << 3) + 4,
                b = static_cast<int>((k & 31) << 3) + 4;
      int best = 0, bestDistance = 1 << 30;
      for (size_t j = 0; j < palette.size(); ++j) {
        const int dr = r - static_cast<int>((palette[j] >> 16) & 0xFF),
                  dg = g - static_cast<int>((palette[j] >> 8) & 0xFF), db = b - static_cast<int>(palette[j] & 0xFF);
        // Squared distance weighted 3:4:2 for red, green and blue, so an error in green costs most
        // and one in blue least. On a tie the earlier palette entry stays.
        const int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (d < bestDistance) {
          bestDistance = d;
          best = static_cast<int>(j);
        }
      }
      nearest[k] = best;
    }
    out[i] = palette[static_cast<size_t>(nearest[k])];
  }
  return out;
}

// Counting stops at limit + 1, so a result above the limit means "too many" and not the true
// number. The early stop also keeps the linear search short on pictures rich in colour.
size_t DistinctColours(const std::vector<uint32_t>& pixels, size_t limit) {
  std::vector<uint32_t> seen;
  for (uint32_t p : pixels) {
    if (std::find(seen.begin(), seen.end(), p) == seen.end()) {
      seen.push_back(p);
      if (seen.size() > limit) return seen.size();
    }
  }
  return seen.size();
}

// The prefix is 8 characters long, so "texture\a.bmp" is labelled "a.bmp"; other names stay whole.
std::string Label(const std::string& file) { return file.rfind("texture\\", 0) == 0 ? file.substr(8) : file; }

// Box-filtered thumbnail of an image inside a square of side size, over a
// checkerboard so transparency shows.
void DrawThumbnail(Canvas& sheet, int x0, int y0, int size, const plat::ArgbImage& image) {
  // The whole square is covered first, so the bars beside a narrow picture, and the square of an
  // empty image, show the checkerboard.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) sheet.Set(x0 + x, y0 + y, ((x / 8 + y / 8) % 2) ? 0xFF505050u : 0xFF383838u);
  if (image.width == 0 || image.height == 0) return;
  // The smaller ratio keeps the aspect: 640x480 in a square of 160 gives scale 0.25, so 160x120
  // with 20 rows free above and below. Small images are enlarged.
  const double scale = std::min(static_cast<double>(size) / image.width, static_cast<double>(size) / image.height);
  const int w = std::max(1, static_cast<int>(image.width * scale)),
            h = std::max(1, static_cast<int>(image.height * scale));
  const int ox = x0 + (size - w) / 2, oy = y0 + (size - h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Each target pixel averages the source texels from sx0 up to but not including sx1: at 640
      // to 160, x = 3 covers 12 to 15. When enlarging, the range could be empty, so the max keeps
      // at least one texel in it.
      const uint32_t sx0 = static_cast<uint32_t>(x * static_cast<int64_t>(image.width) / w);
      const uint32_t sx1 = std::max(sx0 + 1, static_cast<uint32_t>((x + 1) * static_cast<int64_t>(image.width) / w));
      const uint32_t sy0 = static_cast<uint32_t>(y * static_cast<int64_t>(image.height) / h);
      const uint32_t sy1 = std::max(sy0 + 1, static_cast<uint32_t>((y + 1) * static_cast<int64_t>(image.height) / h));
      uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
      for (uint32_t sy = sy0; sy < sy1; ++sy)
        for (uint32_t sx = sx0; sx < sx1; ++sx) {
          const uint32_t p = image.pixels[static_cast<size_t>(sy) * image.width + sx];
          const uint32_t pa = p >> 24;
          // Colours are weighted by alpha so that the hidden colour of transparent texels does not
          // bleed in. One opaque red and one transparent white texel give pure red at alpha 0.5.
          a += pa;
          r += ((p >> 16) & 0xFF) * pa;
          g += ((p >> 8) & 0xFF) * pa;
          b += (p & 0xFF) * pa;
          ++n;
        }
      // A wholly transparent box leaves the checkerboard as it is and would otherwise divide by
      // zero.
      if (a == 0) continue;
      const Rgba c{static_cast<float>(r) / static_cast<float>(a) / 255.0f,
                   static_cast<float>(g) / static_cast<float>(a) / 255.0f,
                   static_cast<float>(b) / static_cast<float>(a) / 255.0f,
                   static_cast<float>(a) / static_cast<float>(n) / 255.0f};
      sheet.Blend(ox + x, oy + y, c);
    }
}

}  // namespace

// Only the first cut with this cell size is consulted. An unknown size or an index out of range
// gives a default TextureCell, which the caller has to expect.
TextureCell CellOf(const TextureAsset& texture, int cellWidth, int cellHeight, int index) {
  for (const TextureCut& cut : texture.cuts) {
    if (cut.cellWidth != cellWidth || cut.cellHeight != cellHeight) continue;
    const std::vector<TextureCell> cells = CutCells(cut, texture.width, texture.height);
    if (index >= 0 && index < static_cast<int>(cells.size())) return cells[static_cast<size_t>(index)];
    break;
  }
  return {};
}

// Manifest names use backslashes: "texture\menu.png" gives "menu". The result is a view into the
// argument, so it must not outlive that text.
std::string_view BaseName(std::string_view file) {
  const size_t slash = file.find_last_of('\\');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  const size_t dot = file.find_last_of('.');
  return dot == std::string_view::npos ? file : file.substr(0, dot);
}

void PaintLabelledCells(const TextureAsset& texture, Canvas& canvas, const ArtFonts& fonts) {
  // The first cut decides the panels; a later cut of the same image would
  // only subdivide or overlap them.
  if (texture.cuts.empty()) return;
  const std::vector<TextureCell> cells = CutCells(texture.cuts.front(), texture.width, texture.height);
  // The hue depends only on the file name, so all cells of a texture share it; the value runs from
  // 0 to just below 1.
  const float hue = static_cast<float>(HashText(texture.file) % 360) / 360.0f;
  for (size_t i = 0; i < cells.size(); ++i)
    LabelledPanel(canvas, fonts, cells[i], std::string(BaseName(texture.file)) + " " + std::to_string(i), hue);
}

Canvas PaintTexture(const TextureAsset& texture, const ArtFonts& fonts) {
  // BMP art is light on black; PNG art lies on transparent ground.
  Canvas canvas(texture.width, texture.height, IsBmp(texture.file) ? 0xFF000000u : 0x00000000u);
  // The order sets the priority: a name known to several lookups is painted by the earliest. The
  // last fallback accepts any texture, so painter is set by the time it is called.
  Painter painter = FindTextPainter(texture.file);
  if (!painter) painter = FindEffectPainter(texture.file);
  if (!painter) painter = FindBackgroundPainter(texture.file);
  if (!painter) painter = texture.UsedAsModelTexture() ? PaintModelSkin : PaintLabelledCells;
  painter(texture, canvas, fonts);
  return canvas;
}

std::vector<uint8_t> EncodeTexture(const TextureAsset& texture, const Canvas& canvas) {
  const auto w = static_cast<uint32_t>(canvas.Width()), h = static_cast<uint32_t>(canvas.Height());
  const bool opaque = Opaque(canvas);
  if (!IsBmp(texture.file)) return WritePng(w, h, canvas.Pixels(), opaque ? PngKind::Rgb : PngKind::Rgba);
  BmpOptions options;
  if (!opaque) {
    options.bitsPerPixel = 32;
    options.alphaMask = true;
    return WriteBmp(w, h, canvas.Pixels(), options);
  }
  options.bitsPerPixel = 8;
  // The exact picture is kept when it fits the palette. The reduction merges colours that share a
  // 15-bit group, so it would lose detail even in a picture with few colours.
  if (DistinctColours(canvas.Pixels(), 256) <= 256) return WriteBmp(w, h, canvas.Pixels(), options);
  return WriteBmp(w, h, ReduceTo256(canvas.Pixels()), options);
}

bool WriteTextureArt(const std::string& root) {
  const ArtFonts fonts;
  // Checked before the loop, so missing fonts leave the files already below root untouched.
  if (!fonts.sans.Ok() || !fonts.mono.Ok()) {
    std::fprintf(stderr, "assetgen: the DejaVu fonts are missing; no textures written\n");
    return false;
  }
  bool ok = true;
  for (const TextureAsset& texture : GameAssetManifest().textures) {
    const std::vector<uint8_t> bytes = EncodeTexture(texture, PaintTexture(texture, fonts));
    if (bytes.empty()) {
      std::fprintf(stderr, "assetgen: cannot encode %s\n", texture.file.c_str());
      ok = false;
      continue;
    }
    // WriteAsset stands left of && so that it still runs after an earlier failure; swapped, the
    // first error would stop all later writes.
    ok = WriteAsset(root, texture.file, bytes) && ok;
  }
  return ok;
}

bool WriteContactSheets(const std::string& root, const std::string& folder) {
  namespace fs = std::filesystem;
  const ArtFonts fonts;
  std::error_code ec;
  // The error code version does not throw. A folder that could not be made shows up later, when
  // the sheet's stream fails to open.
  fs::create_directories(folder, ec);
  constexpr int kThumb = 160, kLabel = 18, kPad = 8, kColumns = 8;
  bool ok = true;
  for (int scene = 0; scene < 10; ++scene) {
    std::vector<const TextureAsset*> shown;
    for (const TextureAsset& t : GameAssetManifest().textures) {
      const bool used = std::any_of(t.uses.begin(), t.uses.end(), [&](const TextureUse& u) {
        // Uses with a negative scene number belong to no block and are shown on sheet 0.
        return u.scene == scene || (scene == 0 && u.scene < 0);
      });
      if (used) shown.push_back(&t);
    }
    if (shown.empty()) continue;
    // Rounds up to whole rows: 17 textures need (17 + 7) / 8 = 3.
    const int rows = (static_cast<int>(shown.size()) + kColumns - 1) / kColumns;
    const int cellW = kThumb + kPad, cellH = kThumb + kLabel + kPad;
    Canvas sheet(kColumns * cellW + kPad, rows * cellH + kPad + 28, 0xFF202020u);
    char title[64];
    std::snprintf(title, sizeof title, "SCENE BLOCK %d  -  %d TEXTURES", scene, static_cast<int>(shown.size()));
    sheet.Text(fonts.sans, kPad, 4, sheet.Width() - 2 * kPad, 22, title, 0xFFFFFFFFu, 18);
    for (size_t i = 0; i < shown.size(); ++i) {
      // Cells fill row by row below the 28-pixel title band: i = 9 is column 1, row 1, at x = 8 +
      // 168 = 176 and y = 36 + 186 = 222.
      const int x = kPad + static_cast<int>(i % kColumns) * cellW,
                y = 28 + kPad + static_cast<int>(i / kColumns) * cellH;
      plat::DecodedImage decoded;
      const fs::path path = fs::path(root) / plat::NativeName(shown[i]->file);
      std::ifstream in(path, std::ios::binary);
      const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // A file that does not decode makes the result false, but its cell is still labelled and the
      // sheet is finished, which shows where the gap is.
      if (!plat::DecodeImage(bytes.data(), bytes.size(), decoded)) ok = false;
      DrawThumbnail(sheet, x, y, kThumb, decoded.image);
      char size[32];
      std::snprintf(size, sizeof size, " %ux%u", decoded.image.width, decoded.image.height);
      sheet.Text(fonts.mono, x, y + kThumb, kThumb, kLabel, Label(shown[i]->file) + size, 0xFFE0E0E0u, 11, 0);
    }
    char name[32];
    std::snprintf(name, sizeof name, "scene%d.png", scene);
    const std::vector<uint8_t> png = WritePng(static_cast<uint32_t>(sheet.Width()),
                                              static_cast<uint32_t>(sheet.Height()), sheet.Pixels(), PngKind::Rgb);
    std::ofstream out(fs::path(folder) / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The stream also tests false if the file could not be opened, so that case is reported here
    // too.
    ok = static_cast<bool>(out) && ok;
  }
  return ok;
}

}  // namespace assetgen
