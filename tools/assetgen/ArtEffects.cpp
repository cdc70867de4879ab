// Effect textures: shots, lasers and beams, explosion sheets whose frames
// grow and fade across the cells, particles, shock waves, lens flares, lock-on
// sights and the screen masks. BMP effects are light on black (the game adds
// them); PNG effects carry alpha.
#include <cmath>

#include "tools/assetgen/ArtPainters.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

float F(int v) { return static_cast<float>(v); }

float CentreX(const TextureCell& c) { return F(c.x) + F(c.width) * 0.5f; }
float CentreY(const TextureCell& c) { return F(c.y) + F(c.height) * 0.5f; }

int CellCount(const TextureAsset& t, int cw, int ch) {
  for (const TextureCut& cut : t.cuts)
    if (cut.cellWidth == cw && cut.cellHeight == ch) return cut.count;
  return 0;
}

// A strip of light along x across the whole rectangle, brightest on its
// centre line: laser and beam segments.
void Strip(Canvas& c, int x, int y, int w, int h, const Rgba& colour, float halfHeight, float intensity = 1.0f,
           bool upright = false) {
  // Upright, the band runs down the cell's height: a ribbon's quads run
  // their texture's height along the ribbon.
  const int across = upright ? w : h, along = upright ? h : w;
  const float mid = F(across) * 0.5f;
  for (int a = 0; a < across; ++a) {
    const float d = std::fabs(F(a) + 0.5f - mid) / halfHeight;
    if (d >= 1.0f) continue;
    const float k = (1.0f - d) * (1.0f - d) * intensity;
    const Rgba core = Mix(colour, Rgba{1, 1, 1, colour.a}, std::fmax(0.0f, 1.0f - d * 3.0f));
    for (int b = 0; b < along; ++b) c.Add(upright ? x + a : x + b, upright ? y + b : y + a, core, k);
  }
}

// One explosion frame at time t (0 start, 1 gone): a fireball that grows,
// cools from white through orange to smoke and fades; its edge is lumpy.
void Explosion(Canvas& c, const TextureCell& cell, float t, uint32_t seed, bool rock) {
  const float cx = CentreX(cell), cy = CentreY(cell);
  const float maxR = F(std::min(cell.width, cell.height)) * 0.47f;
  const float radius = maxR * (0.25f + 0.75f * std::sqrt(t));
  const float fade = t < 0.15f ? 1.0f : std::fmax(0.0f, 1.0f - (t - 0.15f) / 0.85f);
  for (int y = cell.y; y < cell.y + cell.height; ++y)
    for (int x = cell.x; x < cell.x + cell.width; ++x) {
      const float dx = F(x) + 0.5f - cx, dy = F(y) + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float angle = std::atan2(dy, dx);
      const float lump = Fbm((angle / (2 * kPi) + 0.5f) * 8.0f, t * 3.0f, seed, 3, 8, 0);
      const float edge = radius * (0.75f + 0.45f * lump);
      if (d >= edge) continue;
      const float r = d / edge;
      const float body = Fbm(F(x - cell.x) * 0.09f, F(y - cell.y) * 0.09f + t * 2.0f, seed + 7, 3);
      const float heat = std::fmax(0.0f, (1.0f - t * 1.2f) * (1.0f - r * 0.7f) + (body - 0.5f) * 0.5f);
      Rgba col;
      if (rock)
        col = Mix(Rgba{0.35f, 0.3f, 0.25f, 1}, Rgba{1.0f, 0.75f, 0.4f, 1}, std::fmin(1.0f, heat * 1.2f));
      else if (heat > 0.66f)
        col = Mix(Rgba{1.0f, 0.85f, 0.4f, 1}, Rgba{1, 1, 0.9f, 1}, (heat - 0.66f) * 3.0f);
      else if (heat > 0.3f)
        col = Mix(Rgba{0.9f, 0.3f, 0.05f, 1}, Rgba{1.0f, 0.85f, 0.4f, 1}, (heat - 0.3f) / 0.36f);
      else
        col = Mix(Rgba{0.25f, 0.22f, 0.2f, 1}, Rgba{0.9f, 0.3f, 0.05f, 1}, heat / 0.3f);
      const float soft = std::fmin(1.0f, (1.0f - r) * 4.0f);
      c.Add(x, y, col, soft * fade * (0.55f + 0.45f * body));
    }
  // Rock bursts throw chunks outwards.
  if (rock) {
    for (int k = 0; k < 10; ++k) {
      const uint32_t h = Hash(seed, static_cast<uint32_t>(k));
      const float a = F(static_cast<int>(h % 628)) / 100.0f;
      const float dist = maxR * (0.2f + 0.8f * t) * (0.6f + F(static_cast<int>((h >> 10) % 40)) / 100.0f);
      const float size = 2.0f + F(static_cast<int>((h >> 20) % 4));
      c.Disc(cx + std::cos(a) * dist, cy + std::sin(a) * dist, size * (1.0f - 0.5f * t),
             Rgba{0.55f, 0.45f, 0.35f, fade});
    }
  }
}

void PaintExplosionSheet(const TextureAsset& t, Canvas& c, int cellSize, bool rock) {
  const int count = CellCount(t, cellSize, cellSize);
  for (int i = 0; i < count; ++i) {
    const TextureCell cell = CellOf(t, cellSize, cellSize, i);
    Explosion(c, cell, count > 1 ? F(i) / F(count - 1) * 0.95f : 0.3f, HashText(t.file), rock);
  }
}

// One puff of smoke at age t (0 young, 1 old): neutral grey, thinning and
// widening with age, soft to nothing at a lumpy edge.
void SmokePuff(Canvas& c, const TextureCell& cell, float t, uint32_t seed) {
  const float cx = CentreX(cell), cy = CentreY(cell);
  const float maxR = F(std::min(cell.width, cell.height)) * 0.46f;
  const float radius = maxR * (0.75f + 0.25f * t);
  for (int y = cell.y; y < cell.y + cell.height; ++y)
    for (int x = cell.x; x < cell.x + cell.width; ++x) {
      const float dx = F(x) + 0.5f - cx, dy = F(y) + 0.5f - cy;
      const float angle = std::atan2(dy, dx);
      const float lump = Fbm((angle / (2 * kPi) + 0.5f) * 6.0f, t * 2.0f, seed, 2, 6, 0);
      const float r = std::sqrt(dx * dx + dy * dy) / (radius * (0.7f + 0.3f * lump));
      if (r >= 1.0f) continue;
      const float s = 1.0f - r, soft = s * s * (3.0f - 2.0f * s);
      const float body = 0.5f + 0.5f * Fbm(F(x - cell.x) * 0.06f, F(y - cell.y) * 0.06f + t, seed + 3, 3);
      c.Set(x, y, ToArgb(Rgba{0.9f, 0.9f, 0.9f, soft * body * (1.0f - 0.4f * t)}));
    }
}

// Light as it shows over black, for the blends that take a texel's colour
// without its alpha (screened, subtracted): the colour times the alpha.
void ColourTimesAlpha(Canvas& c, const TextureCell& cell) {
  for (int y = cell.y; y < cell.y + cell.height; ++y)
    for (int x = cell.x; x < cell.x + cell.width; ++x) {
      const Rgba p = FromArgb(c.Get(x, y));
      c.Set(x, y, ToArgb(Rgba{p.r * p.a, p.g * p.a, p.b * p.a, p.a}));
    }
}

void PaintExprode001(const TextureAsset& t, Canvas& c, const ArtFonts&) { PaintExplosionSheet(t, c, 64, false); }
void PaintExprode002(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // The fire's sheet, but for cells 16 to 31: the dark smoke a fireball
  // leaves shows cell 30, so those cells are grey smoke. The smoke is
  // subtracted from the screen and the fireballs (cells 0 to 15) screened
  // over it by their colour alone: their colour fades with their alpha, or
  // they would end in a hard rim.
  constexpr int kSmokeFirst = 16, kSmokeCells = 16, kByColourCells = 32;
  const int count = CellCount(t, 128, 128);
  for (int i = 0; i < count; ++i) {
    const TextureCell cell = CellOf(t, 128, 128, i);
    if (i >= kSmokeFirst && i < kSmokeFirst + kSmokeCells)
      SmokePuff(c, cell, F(i - kSmokeFirst) / F(kSmokeCells - 1), HashText(t.file) + 1);
    else
      Explosion(c, cell, F(i) / F(count - 1) * 0.95f, HashText(t.file), false);
    if (i < kByColourCells) ColourTimesAlpha(c, cell);
  }
}

void PaintRockBurst(const TextureAsset& t, Canvas& c, const ArtFonts&) { PaintExplosionSheet(t, c, 128, true); }
void PaintFarExplosion(const TextureAsset& t, Canvas& c, const ArtFonts&) { PaintExplosionSheet(t, c, 32, false); }

void PaintShots(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // Rows of bolts, a colour per row, their length pulsing across the row.
  for (int i = 0; i < CellCount(t, 32, 128); ++i) {
    const TextureCell cell = CellOf(t, 32, 128, i);
    const int row = i / 16, column = i % 16;
    const Rgba colour = Hsv(0.58f - 0.12f * F(row), 0.6f, 1.0f);
    const float len = 44.0f + 12.0f * std::sin(F(column) / 16.0f * 2 * kPi);
    const float cx = CentreX(cell), cy = CentreY(cell);
    c.Line(cx, cy - len, cx, cy + len, 7.0f, Scale(colour, 0.5f), true);
    c.Line(cx, cy - len + 6, cx, cy + len - 6, 3.5f, colour, true);
    c.Line(cx, cy - len + 10, cx, cy + len - 10, 1.5f, Rgba{1, 1, 1, 1}, true);
  }
}

void PaintLaserRows(const TextureAsset& t, Canvas& c, int rowHeight, float hueStart, float hueStep) {
  // One beam per row band, continuous across the whole width, so any cut
  // of the image gives strips of light.
  for (int row = 0; row * rowHeight < t.height; ++row) {
    const Rgba colour = Hsv(hueStart + hueStep * F(row % 8), 0.7f, 1.0f);
    Strip(c, 0, row * rowHeight, t.width, rowHeight, colour, F(rowHeight) * 0.45f);
  }
}

void PaintLaser01(const TextureAsset& t, Canvas& c, const ArtFonts&) { PaintLaserRows(t, c, 32, 0.55f, 0.02f); }
void PaintLaser02(const TextureAsset& t, Canvas& c, const ArtFonts&) { PaintLaserRows(t, c, 16, 0.5f, 0.03f); }
// The colour of light cells that are screened as well as blended by their
// alpha: the colour times the square root of the alpha. Screened (the
// colour taken without its alpha) the light fades to black with its alpha
// instead of ending in a flat-coloured shape with a hard rim; blended, it
// thins a little quicker towards its edge than its alpha alone.
void ColourTimesRootAlpha(Canvas& c, const TextureCell& cell) {
  for (int y = cell.y; y < cell.y + cell.height; ++y)
    for (int x = cell.x; x < cell.x + cell.width; ++x) {
      const Rgba p = FromArgb(c.Get(x, y));
      const float k = std::sqrt(p.a);
      c.Set(x, y, ToArgb(Rgba{p.r * k, p.g * k, p.b * k, p.a}));
    }
}

void PaintEnemyLaser(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // Four colours across (the laser's colour picks the column); a ribbon's
  // quads run their cells' height along it, the top edge the front. Row 0
  // is the segment behind the head, row 1 the body and rows 2-7 the six
  // tail segments. The head's segment rises from nothing at its front, a
  // rounded tip, and the tail thins and fades segment by segment to
  // nothing at the end of row 7, each row going on from where the row
  // before it ends, so a ribbon's glow ends soft at both ends.
  // The bolt and rising lasers are screened: the colour fades with the
  // alpha (ColourTimesRootAlpha), or they drew flat bands with hard rims.
  // Columns 4 to 7 are the four frames of a missile's smoke, a soft grey
  // cloud, thinner down the rows.
  const float hues[8] = {0.97f, 0.6f, 0.3f, 0.13f, 0.8f, 0.5f, 0.05f, 0.7f};
  constexpr int kTailRows = 6;
  constexpr float kHalf = 12.0f, kTailThinning = 7.0f, kTipLength = 0.8f;
  for (int i = 0; i < 64; ++i) {
    const TextureCell cell = CellOf(t, 32, 32, i);
    const int row = i / 8, column = i % 8;
    if (column >= 4) {
      const float thin = 1.0f - 0.1f * F(row);
      for (int y = cell.y; y < cell.y + cell.height; ++y)
        for (int x = cell.x; x < cell.x + cell.width; ++x) {
          const float dx = (F(x - cell.x) + 0.5f) / F(cell.width) - 0.5f;
          const float dy = (F(y - cell.y) + 0.5f) / F(cell.height) - 0.5f;
          // Round, clear of the cell's sides.
          const float d = std::sqrt(dx * dx + dy * dy) * 2.1f;
          if (d >= 1.0f) continue;
          const float puff = Fbm(F(x) / 6.0f, F(y) / 6.0f, 77 + static_cast<uint32_t>(column), 3);
          const float density = (1.0f - d) * (0.4f + 0.6f * puff) * thin;
          c.Blend(x, y, Rgba{0.78f, 0.78f, 0.8f, 1.0f}, std::fmin(1.0f, density * 1.6f));
        }
      continue;
    }
    const Rgba colour = Hsv(hues[column], 0.75f, 1.0f);
    const float mid = F(cell.width) * 0.5f;
    for (int y = 0; y < cell.height; ++y) {
      const float along = F(y) / F(cell.height - 1);  // 0 at the front edge, 1 at the back
      float strength = 1.0f, half = kHalf;
      if (row == 0) {
        const float s = std::fmin(1.0f, along / kTipLength), e = s * s * (3.0f - 2.0f * s);
        strength = e;
        half = kHalf * (0.45f + 0.55f * e);
      } else if (row >= 2) {
        const float done = (F(row - 2) + along) / F(kTailRows);  // 0 where the tail starts, 1 at its end
        strength = 1.0f - done;
        half = kHalf - kTailThinning * done;
      }
      for (int a = 0; a < cell.width; ++a) {
        const float d = std::fabs(F(a) + 0.5f - mid) / half;
        if (d >= 1.0f || strength <= 0.0f) continue;
        const float k = (1.0f - d) * (1.0f - d) * strength;
        const Rgba core = Mix(colour, Rgba{1, 1, 1, 1}, std::fmax(0.0f, 1.0f - d * 3.0f));
        c.Add(cell.x + a, cell.y + y, core, k);
      }
    }
    ColourTimesRootAlpha(c, cell);
  }
}

void PaintBeamStrips(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // A beam segment runs its cell's width across the beam and its height
  // along it; enemy beams show the odd cells, the rifle the even ones, two
  // cells on per segment, scrolling. Every row alike, so segments join
  // without a seam: a glow that is black well inside the cell's sides,
  // where the cells beside it meet it. The glow swells and ebbs once over
  // the scroll's 32 cells, a slow shimmer down the beam that differs little
  // between a cell and the ones above and below it. The whole grid is
  // painted, past the cells the game cuts: the filter reads the slots under
  // the last cells, and wraps the first cells' tops round to the image's
  // bottom row.
  //
  // The rifle's glow is blue round a white core. An enemy's is blue to its
  // middle, with little red in it: its beams are screened over the field,
  // two of them over each other (a head lives two updates), and a white
  // middle added up to white over everything under it, the ship as well,
  // which is lost in it while the fortress core's beam, wider than the
  // field, is held over it.
  constexpr int kScrollCells = 32;
  TextureCut grid = t.cuts.front();
  grid.count = (t.width / grid.stepX) * (t.height / grid.stepY);
  const std::vector<TextureCell> cells = CutCells(grid, t.width, t.height);
  for (size_t i = 0; i < cells.size(); ++i) {
    const TextureCell& cell = cells[i];
    const float wave = 0.5f + 0.5f * std::cos(F(static_cast<int>(i)) * 2 * kPi / kScrollCells);
    const float across = F(cell.width), glowHalf = across * (0.42f + 0.03f * wave);
    if (i % 2 == 1) {
      const float mid = across * 0.5f;
      for (int a = 0; a < cell.width; ++a) {
        const float d = std::fabs(F(a) + 0.5f - mid) / glowHalf;
        if (d >= 1.0f) continue;
        // One hue in sixteen steps, so that the few colours it adds leave
        // the rest of the 256 the image is stored in to the rifle's glow
        // (filtering smooths the steps over a magnified beam).
        constexpr float kSteps = 16.0f;
        const float k = std::round(std::fmin(1.0f, (1.0f - d) * (1.0f - d) * (1.6f + 0.3f * wave)) * kSteps) / kSteps;
        for (int y = 0; y < cell.height; ++y) c.Add(cell.x + a, cell.y + y, Rgba{0.14f, 0.55f, 1.0f, 1}, k);
      }
      continue;
    }
    Strip(c, cell.x, cell.y, cell.width, cell.height, Rgba{0.35f, 0.65f, 1.0f, 1}, glowHalf, 1.5f + 0.3f * wave, true);
    Strip(c, cell.x, cell.y, cell.width, cell.height, Rgba{1, 1, 1, 1}, across * 0.16f, 1.0f, true);
  }
}

void PaintPlayerEffects(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // Rows 0-3: sixteen-frame animations (glows, rings, flares, puffs).
  // Cells 64 and up: eight-frame pops, one colour per eight cells (an
  // effect shows cell 64 + 8 x colour row + frame / 2).
  for (int i = 0; i < CellCount(t, 32, 32); ++i) {
    const TextureCell cell = CellOf(t, 32, 32, i);
    if (i >= 64) {
      const int colourRow = (i - 64) / 8, frame = (i - 64) % 8;
      const float k = F(frame) / 7.0f;
      const Rgba colour = Hsv(F(colourRow) / 8.0f, 0.6f, 1.0f, 1.0f - 0.85f * k);
      c.Ring(CentreX(cell), CentreY(cell), 3 + 11 * k, 1.5f + 1.5f * (1 - k), colour);
      c.Glow(CentreX(cell), CentreY(cell), 8 * (1 - k) + 2, Rgba{1, 1, 1, 1 - k}, 1.5f);
      continue;
    }
    const int row = i / 16;
    const float k = F(i % 16) / 15.0f;
    const float cx = CentreX(cell), cy = CentreY(cell);
    const Rgba colour = Hsv(0.08f * F(row) + 0.5f, row == 3 ? 0.0f : 0.6f, row == 3 ? 0.6f : 1.0f, 1.0f - k * 0.8f);
    switch (row % 4) {
      case 0:
        c.Glow(cx, cy, 4 + 11 * k, colour, 1.6f);
        break;
      case 1:
        c.Ring(cx, cy, 2 + 11 * k, 2.0f, colour);
        break;
      case 2:
        c.Glow(cx, cy, 6, colour, 1.5f);
        c.Line(cx - 14 * (1 - k * 0.5f), cy, cx + 14 * (1 - k * 0.5f), cy, 1.0f, colour, true);
        c.Line(cx, cy - 14 * (1 - k * 0.5f), cx, cy + 14 * (1 - k * 0.5f), 1.0f, colour, true);
        break;
      default:
        c.Glow(cx, cy, 5 + 9 * k, colour, 1.0f);
        break;
    }
  }
}

void PaintBeamEffect(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  for (int i = 0; i < CellCount(t, 128, 128); ++i) {
    const TextureCell cell = CellOf(t, 128, 128, i);
    const float k = F(i) / 7.0f;
    const float cx = CentreX(cell), cy = CentreY(cell);
    c.Glow(cx, cy, 30 + 30 * k, Rgba{0.4f, 0.7f, 1.0f, 1.0f - 0.6f * k}, 1.8f);
    c.Glow(cx, cy, 14 + 8 * k, Rgba{1, 1, 1, 1.0f - 0.5f * k}, 1.5f);
    for (int ray = 0; ray < 6; ++ray) {
      const float a = F(ray) * kPi / 3.0f + k * 0.5f;
      c.Line(cx, cy, cx + std::cos(a) * (40 + 20 * k), cy + std::sin(a) * (40 + 20 * k), 1.2f,
             Rgba{0.6f, 0.85f, 1.0f, 0.8f - 0.5f * k}, true);
    }
  }
}

void PaintSaberSlash(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // A crescent of light along the cell's height.
  // v runs -1 to 1 from the top row to the bottom row, where it fades out.
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float v = F(2 * y - (t.height - 1)) / F(t.height - 1);
      const float arc = F(t.width) * (0.3f + 0.35f * (1 - v * v));
      const float d = std::fabs(F(x) + 0.5f - arc) / (6.0f + 10.0f * (1 - v * v));
      if (d >= 1) continue;
      const Rgba col = Mix(Rgba{0.3f, 0.6f, 1.0f, 1}, Rgba{1, 1, 1, 1}, 1 - d);
      c.Add(x, y, col, (1 - d) * (1 - v * v));
    }
}

void Reticle(Canvas& c, float cx, float cy, float r, float turn, const Rgba& colour) {
  c.Ring(cx, cy, r, 2.5f, colour, false);
  c.Ring(cx, cy, r * 0.45f, 1.5f, colour, false);
  for (int k = 0; k < 4; ++k) {
    const float a = turn + F(k) * kPi / 2;
    const float ca = std::cos(a), sa = std::sin(a);
    c.Line(cx + ca * r * 0.7f, cy + sa * r * 0.7f, cx + ca * r * 1.15f, cy + sa * r * 1.15f, 3.0f, colour);
    // Corner brackets between the ticks.
    const float b = a + kPi / 4;
    const float bx = cx + std::cos(b) * r * 0.85f, by = cy + std::sin(b) * r * 0.85f;
    c.Line(bx, by, bx - std::cos(b - kPi / 4) * r * 0.2f, by - std::sin(b - kPi / 4) * r * 0.2f, 2.0f, colour);
    c.Line(bx, by, bx - std::cos(b + kPi / 4) * r * 0.2f, by - std::sin(b + kPi / 4) * r * 0.2f, 2.0f, colour);
  }
}

void PaintLaserLock(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  for (int i = 0; i < CellCount(t, 256, 256); ++i) {
    const TextureCell cell = CellOf(t, 256, 256, i);
    Reticle(c, CentreX(cell), CentreY(cell), 80, F(i) * kPi / 8, Rgba{0.4f, 1.0f, 0.6f, 0.95f});
  }
}

void PaintArmerLock(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const TextureCell cell = CellOf(t, 256, 256, 0);
  Reticle(c, CentreX(cell), CentreY(cell), 100, kPi / 4, Rgba{1.0f, 0.45f, 0.3f, 0.95f});
}

// A shock-wave ring is 32 quads, each a piece of the band from its outer
// edge (the top of the cell) in to its inner edge (the bottom): a bright rim
// fading inwards, the same along the whole width so the pieces join.
void PaintShockwave(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  for (int i = 0; i < 4; ++i) {
    const TextureCell cell = CellOf(t, 128, 128, i);
    const int rim = 10 + 4 * i, edge = 3;
    // Up from nothing on the outer edge, so the ring has no hard rim line.
    c.VerticalGradient(cell.x, cell.y, cell.width, edge, Rgba{0, 0, 0, 0}, Rgba{1, 1, 1, 1});
    c.VerticalGradient(cell.x, cell.y + edge, cell.width, rim - edge, Rgba{1, 1, 1, 1}, Rgba{0.6f, 0.8f, 1.0f, 0.9f});
    c.VerticalGradient(cell.x, cell.y + rim, cell.width, cell.height - rim, Rgba{0.45f, 0.65f, 1.0f, 0.8f},
                       Rgba{0, 0, 0, 0});
  }
}

void PaintParticles(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // Rows 0-3: soft discs of several sizes and colours. Rows 4-7: enemy
  // bullets in groups of four animation frames. The last row are needles,
  // drawn top to bottom: their quad runs the cell's height along the
  // bullet's heading (its top edge is the front).
  // Cell 25 is the puff of smoke that is screened by its colour alone: its
  // colour fades with its alpha, or it would end in a hard white rim. The
  // other discs are also added weighed by their alpha, or blended, where
  // colour times alpha would thin them twice.
  // Cell 11 is the glow behind a bolt laser's head, screened too, and added
  // as a hit flash: its colour fades with the root of its alpha. So do cells
  // 0 and 1, the engine glows that a glow anchor screens every frame (and
  // the ship's arm dots): white out to their alpha's last texel, a glow the
  // camera came close to, as in the launch, drew a flat grey disc with a
  // stair-stepped rim.
  constexpr int kScreenedPuff = 25, kScreenedGlow = 11, kScreenedEngineGlows = 2;
  for (int i = 0; i < 64; ++i) {
    const TextureCell cell = CellOf(t, 64, 64, i);
    const float cx = CentreX(cell), cy = CentreY(cell);
    if (i < 32) {
      const Rgba colour = i % 8 < 2 ? Rgba{1, 1, 1, 1} : Hsv(F(i % 8) / 8.0f, 0.55f, 1.0f);
      c.Glow(cx, cy, 10 + F(i / 8) * 6 + F(i % 3) * 2, colour, 1.6f);
      if (i == kScreenedPuff) ColourTimesAlpha(c, cell);
      if (i == kScreenedGlow || i < kScreenedEngineGlows) ColourTimesRootAlpha(c, cell);
      continue;
    }
    const int group = (i - 32) / 4, frame = (i - 32) % 4;
    const float hues[8] = {0.97f, 0.9f, 0.6f, 0.55f, 0.15f, 0.3f, 0.8f, 0.75f};
    const Rgba colour = Hsv(hues[group], 0.75f, 1.0f);
    const float pulse = 1.0f + 0.12f * std::sin(F(frame) * kPi / 2);
    if (group >= 6) {
      c.Line(cx, cy - 16 * pulse, cx, cy + 16 * pulse, 9, Scale(colour, 0.6f), true);
      c.Line(cx, cy - 12 * pulse, cx, cy + 12 * pulse, 4, Rgba{1, 1, 1, 1}, true);
    } else {
      c.Glow(cx, cy, 20 * pulse, colour, 1.2f);
      c.Disc(cx, cy, 8 * pulse, Mix(colour, Rgba{1, 1, 1, 1}, 0.7f));
      c.Ring(cx, cy, 11 * pulse, 1.5f, colour);
    }
  }
}

void PaintSun(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const float cx = F(t.width) / 2, cy = F(t.height) / 2;
  c.Glow(cx, cy, 64, Rgba{1.0f, 0.6f, 0.2f, 1}, 2.5f);
  c.Glow(cx, cy, 30, Rgba{1.0f, 0.95f, 0.7f, 1}, 1.2f);
  for (int k = 0; k < 8; ++k) {
    const float a = F(k) * kPi / 4;
    c.Line(cx, cy, cx + std::cos(a) * 60, cy + std::sin(a) * 60, 1.0f, Rgba{1.0f, 0.8f, 0.5f, 0.6f}, true);
  }
}

void PaintSoftLight(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  c.Glow(F(t.width) / 2, F(t.height) / 2, F(t.width) / 2, Rgba{1, 1, 1, 1}, 2.0f);
}

void PaintFlash(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const float cx = F(t.width) / 2, cy = F(t.height) / 2;
  c.Glow(cx, cy, 32, Rgba{1, 1, 1, 1}, 1.5f);
  c.Line(cx - 30, cy, cx + 30, cy, 1.0f, Rgba{1, 1, 1, 0.8f}, true);
  c.Line(cx, cy - 30, cx, cy + 30, 1.0f, Rgba{1, 1, 1, 0.8f}, true);
}

void HexGhost(Canvas& c, float cx, float cy, float r, const Rgba& colour) {
  for (int k = 0; k < 6; ++k) {
    const float a0 = F(k) * kPi / 3, a1 = F(k + 1) * kPi / 3;
    c.Line(cx + std::cos(a0) * r, cy + std::sin(a0) * r, cx + std::cos(a1) * r, cy + std::sin(a1) * r, 2.5f, colour,
           true);
  }
  c.Glow(cx, cy, r, Scale(colour, 0.5f), 0.6f);
}

void PaintLensFlare(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // The flare sprites use cell 0 at the source (drawn nearly five times its
  // size, so it is soft to its edge), 1 a halo, 5, 6 and 7 the ghosts along
  // the line through the centre, and 8-10 the glint at a beam's muzzle.
  // The glint's three sprites are drawn two to three times their cell's
  // size, stepping outward from the muzzle, one set for every beam firing
  // (the area 4 boss's links fire eight at once): each is a small pale glow
  // that fades to black well inside its cell, the beam's own light, so that
  // they gather at the muzzles and do not spread over the screen in wide
  // hard-edged rings.
  for (int i = 0; i < 16; ++i) {
    const TextureCell cell = CellOf(t, 128, 128, i);
    const float cx = CentreX(cell), cy = CentreY(cell);
    const Rgba colour = Hsv(F(i) / 16.0f + 0.5f, 0.45f, 0.9f);
    switch (i) {
      case 0:
        c.Glow(cx, cy, 63, Rgba{1.0f, 0.95f, 0.85f, 0.9f}, 3.0f);
        c.Line(cx - 60, cy, cx + 60, cy, 1.5f, Rgba{0.7f, 0.8f, 1.0f, 0.35f}, true);
        break;
      case 1:
        c.Ring(cx, cy, 44, 6, Rgba{0.6f, 0.75f, 1.0f, 0.7f});
        break;
      case 5:
        c.Disc(cx, cy, 22, Rgba{1.0f, 0.7f, 0.4f, 0.5f});
        break;
      case 6:
        HexGhost(c, cx, cy, 36, Rgba{0.5f, 1.0f, 0.6f, 0.8f});
        break;
      case 7:
        c.Ring(cx, cy, 54, 4, Rgba{0.9f, 0.5f, 1.0f, 0.5f});
        break;
      case 8:
        c.Glow(cx, cy, 30, Rgba{1.0f, 1.0f, 1.0f, 0.9f}, 2.5f);
        break;
      case 9:
        c.Glow(cx, cy, 26, Rgba{0.7f, 0.82f, 1.0f, 0.45f}, 2.5f);
        break;
      case 10:
        // A faint halo, its rim swelling softly out of the glow and back.
        c.Glow(cx, cy, 24, Rgba{0.6f, 0.75f, 1.0f, 0.25f}, 1.5f);
        for (int k = 0; k < 4; ++k) c.Ring(cx, cy, 16, 2.0f + 2.0f * F(k), Rgba{0.6f, 0.75f, 1.0f, 0.06f});
        break;
      default:
        if (i % 2)
          c.Ring(cx, cy, 40, 5, colour);
        else
          HexGhost(c, cx, cy, 40, colour);
        break;
    }
  }
}

void PaintFadeMask(const TextureAsset&, Canvas& c, const ArtFonts&) {
  // Solid white: the sprite's colour makes it black, white or anything between.
  c.Fill(0xFFFFFFFFu);
}

void PaintCinemaMask(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // Cell 0 the top bar, cell 1 the bottom bar: black, solid on the outer
  // side and fading over the inner quarter.
  for (int k = 0; k < 2; ++k) {
    const TextureCell cell = CellOf(t, 64, 64, k);
    for (int y = 0; y < cell.height; ++y) {
      const int inner = k == 0 ? y : cell.height - 1 - y;  // distance from the outer edge
      const float a = inner < 48 ? 1.0f : 1.0f - F(inner - 47) / 17.0f;
      for (int x = 0; x < cell.width; ++x) c.Set(cell.x + x, cell.y + y, ToArgb(Rgba{0, 0, 0, a}));
    }
  }
}

void PaintDummy(const TextureAsset&, Canvas& c, const ArtFonts&) {
  // Every texel the colour key: a keyed load makes it fully transparent.
  c.Fill(kColourKey);
}

void PaintScrollPanel(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // One panel of the boss's cage, drawn screened: light on black, so the
  // black shows the machine behind. The cells scroll 2 rows a frame over
  // rows 0 to 382 and jump back by 256, so everything repeats every 256 rows
  // (64 divides it). Two rails and a conduit run down it, ribs of light cross
  // it and pulses run down the conduit, all with soft profiles; the panel
  // fades to black at its sides, where the next panel's gap begins, so no
  // texel steps hard from its neighbour and no square shows.
  const bool changed = t.file.find("panel2") != std::string::npos;
  const Rgba rail = changed ? Rgba{0.55f, 0.4f, 0.75f, 1} : Rgba{0.35f, 0.6f, 0.75f, 1};
  const Rgba light = changed ? Rgba{0.85f, 0.45f, 1.0f, 1} : Rgba{0.3f, 0.9f, 1.0f, 1};
  const uint32_t seed = HashText(t.file);
  constexpr float kRepeat = 256.0f, kRib = 64.0f;
  const float w = F(t.width);
  const auto bump = [](float d, float halfWidth) {  // 1 on its line, 0 from halfWidth away
    const float s = std::fmax(0.0f, 1.0f - std::fabs(d) / halfWidth);
    return s * s * (3.0f - 2.0f * s);
  };
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float u = F(x) + 0.5f, v = std::fmod(F(y) + 0.5f, kRepeat);
      // 0 at the outer texels, rising to 1 over the outer eighth.
      const float side = std::fmin(1.0f, std::fmax(0.0f, (std::fmin(u, w - u) - 2.0f) / (w * 0.125f)));
      const float sideSoft = side * side * (3.0f - 2.0f * side);
      const float haze = 0.10f + 0.06f * Fbm(u / w * 4.0f, v / kRepeat * 8.0f, seed, 3, 4, 8);
      const float rails = bump(u - w * 0.22f, 9.0f) + bump(u - w * 0.78f, 9.0f);
      const float conduit = bump(u - w * 0.5f, 16.0f);
      const float rib = bump(std::fmod(v, kRib) - kRib * 0.5f, 5.0f);
      const float ribSpan = bump(u - w * 0.5f, w * 0.42f);
      const float pulse = bump(std::fmod(v, kRepeat * 0.5f) - kRepeat * 0.25f, 18.0f);
      Rgba col = Scale(rail, haze + 0.45f * rails + 0.3f * rib * ribSpan);
      col = Mix(col, light, conduit * (0.3f + 0.55f * pulse));
      col = Scale(col, sideSoft);
      col.a = 1.0f;
      c.Set(x, y, ToArgb(col));
    }
}

void PaintAfterimageSkin(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // The skin of the area 4 boss's arms' afterimages, which are drawn added a
  // dozen deep behind a punch: red light, hotter in soft patches, so the
  // stack reads as the arm's red glow and saturates to red, not to white.
  const uint32_t seed = HashText(t.file);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float heat = Fbm(F(x) / F(t.width) * 4.0f, F(y) / F(t.height) * 4.0f, seed, 3, 4, 4);
      const float level = 0.55f + 0.45f * heat;
      c.Set(x, y, ToArgb(Rgba{level, 0.12f * level * heat, 0.06f * level, 1}));
    }
}

void PaintMoon(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const float cx = F(t.width) / 2, cy = F(t.height) / 2, r = F(t.width) * 0.46f;
  const uint32_t seed = HashText(t.file);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float dx = (F(x) + 0.5f - cx) / r, dy = (F(y) + 0.5f - cy) / r;
      const float d2 = dx * dx + dy * dy;
      if (d2 >= 1.0f) continue;
      const float light = std::fmax(0.15f, -dx * 0.5f - dy * 0.4f + std::sqrt(1 - d2) * 0.75f);
      const float grey = 0.55f + 0.3f * Fbm(F(x) * 0.03f, F(y) * 0.03f, seed, 4);
      const float edge = std::fmin(1.0f, (1.0f - std::sqrt(d2)) * r);
      c.Blend(x, y, Scale(Rgba{grey, grey, grey * 1.02f, 1}, light), edge);
    }
  for (int k = 0; k < 14; ++k) {
    const uint32_t h = Hash(seed, static_cast<uint32_t>(k));
    const float a = F(static_cast<int>(h % 628)) / 100.0f, d = r * 0.8f * F(static_cast<int>((h >> 9) % 100)) / 100.0f;
    c.Ring(cx + std::cos(a) * d, cy + std::sin(a) * d, 3.0f + F(static_cast<int>((h >> 17) % 10)), 1.5f,
           Rgba{0.25f, 0.25f, 0.28f, 0.5f}, false);
  }
}

struct Entry {
  const char* file;
  Painter painter;
};

const Entry kPainters[] = {
    {"texture\\player\\player_shot01.bmp", PaintShots},
    {"texture\\player\\player_laser01.bmp", PaintLaser01},
    {"texture\\player\\player_laser02.bmp", PaintLaser02},
    {"texture\\player\\player_effect01.bmp", PaintPlayerEffects},
    {"texture\\player\\player_br_beam01.bmp", PaintBeamStrips},
    {"texture\\player\\br_beamEffect01.bmp", PaintBeamEffect},
    {"texture\\player\\player_severEffect.bmp", PaintSaberSlash},
    {"texture\\player\\laser_lock.png", PaintLaserLock},
    {"texture\\player\\armer_lock.png", PaintArmerLock},
    {"texture\\common\\exprode001.bmp", PaintExprode001},
    {"texture\\common\\exprode002.png", PaintExprode002},
    {"texture\\common\\exproder_rock.bmp", PaintRockBurst},
    {"texture\\area01\\bg\\a01_bgExplode01.bmp", PaintFarExplosion},
    {"texture\\common\\E_AttackHLaser01.png", PaintEnemyLaser},
    {"texture\\common\\shockwave01.bmp", PaintShockwave},
    {"texture\\common\\common_particle01.png", PaintParticles},
    {"texture\\common\\sun.bmp", PaintSun},
    {"texture\\common\\light_ef.bmp", PaintSoftLight},
    {"texture\\common\\system_font_flush.bmp", PaintFlash},
    {"texture\\common\\lens_flare.bmp", PaintLensFlare},
    {"texture\\system\\fade_mask.bmp", PaintFadeMask},
    {"texture\\system\\cinema_mask.png", PaintCinemaMask},
    {"texture\\system\\dummy.bmp", PaintDummy},
    {"texture\\area04\\gs_so_glow.bmp", PaintAfterimageSkin},
    {"texture\\area05\\gs_as_panel.bmp", PaintScrollPanel},
    {"texture\\area05\\gs_as_panel2.bmp", PaintScrollPanel},
    {"texture\\area02\\earth\\moon.png", PaintMoon},
};

}  // namespace

Painter FindEffectPainter(std::string_view file) {
  for (const Entry& e : kPainters)
    if (file == e.file) return e.painter;
  return nullptr;
}

}  // namespace assetgen
