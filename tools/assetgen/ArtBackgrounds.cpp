// Backgrounds: star domes, nebulae, planets, skies, clouds, water, ground,
// city, scenery structures and the large story pictures. Textures drawn over domes and spheres wrap left to right
// so their seam does not show.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/ArtPainters.h"

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

float F(int v) { return static_cast<float>(v); }

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

uint32_t Seed(const TextureAsset& t) { return HashText(t.file); }

// Stars ------------------------------------------------------------------------

// How much of a sky dome's row may differ from its ground colour: nothing in
// the rows the dome's pole caps read (its first ring lies a twelfth of the
// way from each pole, filtering reads one row past it and a star's glow
// reaches two more), rising to all of it a twentieth of the height further
// in, so that the stars thin out towards a pole instead of stopping at a
// ring. The pole then shows as the plain ground colour, not as a fan of
// wedges.
float DomeRowShare(int y, int height) {
  const float fromPole = F(std::min(y, height - 1 - y));
  const float clear = F(height / 12 + 1 + 2);
  return std::clamp((fromPole - clear + 1.0f) / (F(height) * 0.05f), 0.0f, 1.0f);
}

// Scattered stars, a few of them glowing; on a dome (pole true) they keep
// out of the pole rows and thin out towards them.
void Stars(Canvas& c, uint32_t seed, int count, float brightness, bool pole = false) {
  for (int k = 0; k < count; ++k) {
    const uint32_t h = Hash(seed, static_cast<uint32_t>(k), 17);
    const float x = F(static_cast<int>(h % static_cast<uint32_t>(c.Width()))) + 0.5f;
    const int row = static_cast<int>((h >> 12) % static_cast<uint32_t>(c.Height()));
    if (pole &&
        F(static_cast<int>(Hash(seed, static_cast<uint32_t>(k), 23) % 1000)) / 1000.0f >= DomeRowShare(row, c.Height()))
      continue;
    const float y = F(row) + 0.5f;
    const float level = brightness * (0.35f + 0.65f * F(static_cast<int>((h >> 22) % 64)) / 63.0f);
    const Rgba tint = (h >> 28) % 4 == 0 ? Rgba{0.7f, 0.8f, 1.0f, 1}
                                         : ((h >> 28) % 4 == 1 ? Rgba{1.0f, 0.9f, 0.7f, 1} : Rgba{1, 1, 1, 1});
    if ((h >> 30) == 3 && level > 0.7f)
      c.Glow(x, y, 2.5f, Scale(tint, level), 1.0f);
    else
      c.Add(static_cast<int>(x), static_cast<int>(y), Scale(tint, level), 1.0f);
  }
}

// The star dome (and the star tunnel, which has no poles): black with a
// faint milky band round its middle.
void PaintStarField(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  c.Fill(0xFF000000u);
  const uint32_t seed = Seed(t);
  const bool dome = Has(Lower(t.file), "dome");
  // A faint milky band across the middle.
  for (int y = 0; y < t.height; ++y) {
    const float share = dome ? DomeRowShare(y, t.height) : 1.0f;
    for (int x = 0; x < t.width; ++x) {
      const float band = std::exp(-std::pow((F(y) - F(t.height) * 0.5f) / (F(t.height) * 0.18f), 2.0f));
      const float n = Fbm(F(x) / F(t.width) * 8, F(y) / F(t.height) * 8, seed, 4, 8, 8);
      c.Add(x, y, Rgba{0.35f, 0.4f, 0.6f, 1}, band * n * 0.35f * share);
    }
  }
  Stars(c, seed, t.width * t.height / 40, 1.0f, dome);
}

void PaintNebula(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  c.Fill(0xFF000000u);
  const uint32_t seed = Seed(t);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float u = F(x) / F(t.width) * 4, v = F(y) / F(t.height) * 4;
      const float a = Fbm(u, v, seed, 5, 4, 4), b = Fbm(u + 3.1f, v + 1.7f, seed + 9, 5, 4, 4);
      // Dark at the top and bottom rows: the band it is laid across fades out.
      const float across = std::sin(3.14159265f * (F(y) + 0.5f) / F(t.height));
      const float cloud = std::fmax(0.0f, a - 0.45f) * 2.2f * across * across;
      const Rgba col = Mix(Rgba{0.55f, 0.2f, 0.7f, 1}, Rgba{0.15f, 0.45f, 0.85f, 1}, b);
      c.Add(x, y, col, std::fmin(1.0f, cloud));
    }
  Stars(c, seed + 1, t.width * t.height / 240, 0.7f);
}

void PaintStardust(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  c.Fill(0xFF000000u);
  const uint32_t seed = Seed(t);
  for (int k = 0; k < 60; ++k) {
    const uint32_t h = Hash(seed, static_cast<uint32_t>(k));
    c.Glow(F(static_cast<int>(h % 128)), F(static_cast<int>((h >> 8) % 128)), 1.5f + F(static_cast<int>((h >> 16) % 3)),
           Rgba{0.7f, 0.8f, 1.0f, 0.8f}, 1.0f);
  }
}

void PaintBgLaser(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  c.Fill(0xFF000000u);
  for (int y = 0; y < t.height; ++y) {
    const float d = std::fabs(F(y) + 0.5f - F(t.height) / 2) / (F(t.height) * 0.3f);
    if (d >= 1) continue;
    const Rgba col = Mix(Rgba{1.0f, 0.3f, 0.2f, 1}, Rgba{1, 1, 0.9f, 1}, std::fmax(0.0f, 1 - d * 3));
    for (int x = 0; x < t.width; ++x) c.Add(x, y, col, (1 - d) * (1 - d));
  }
}

// Planets ---------------------------------------------------------------------------

// An equirectangular map (u around, v pole to pole), so it wraps a sphere.
// The earth's flat map (kind 3) is laid on plates that repeat it across and
// down and meet edge to edge: its noise repeats down the height as well, so
// no seam shows where the texture starts over.
void PaintPlanetMap(Canvas& c, uint32_t seed, int kind) {
  const int w = c.Width(), h = c.Height();
  const int periodDown = kind == 3 ? 4 : 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = F(x) / F(w) * 8, v = F(y) / F(h) * 4;
      const float lat = std::fabs(F(y) + 0.5f - F(h) / 2) / (F(h) / 2);
      Rgba col;
      if (kind == 0 || kind == 3) {  // earth: oceans, land, ice caps (not on the flat map), clouds
        // The coasts follow the land's broad shape (its finer octaves wind
        // within a texel, so no coast drawn from them could run smooth), and
        // shade off across the texels they cross by the texel's distance
        // from the coast (the shape's height over its slope across a
        // texel): sea or land per texel, the flat map magnified under area
        // 2's boss drew its coasts as staircases of soft blocks. The finer
        // octaves still tint the land and the sea.
        constexpr float kCoast = 0.55f;
        constexpr int kCoastOctaves = 3;
        const auto shape = [&](float su, float sv) { return Fbm(su, sv, seed, kCoastOctaves, 8, periodDown); };
        const float du = 0.5f / F(w) * 8, dv = 0.5f / F(h) * 4;
        const float shore = shape(u, v);
        const float slope = std::hypot(shape(u + du, v) - shape(u - du, v), shape(u, v + dv) - shape(u, v - dv));
        const float land = Fbm(u, v, seed, 5, 8, periodDown);
        const Rgba ground =
            Mix(Rgba{0.25f, 0.45f, 0.15f, 1}, Rgba{0.6f, 0.5f, 0.3f, 1}, std::fmax(0.0f, land - kCoast) * 4);
        const Rgba sea = Mix(Rgba{0.02f, 0.12f, 0.4f, 1}, Rgba{0.05f, 0.3f, 0.6f, 1}, std::fmin(land, kCoast) / kCoast);
        col = Mix(sea, ground, SmoothStep(-1.0f, 1.0f, (shore - kCoast) / std::fmax(slope, 1e-6f)));
        if (kind == 0 && lat > 0.82f) col = Rgba{0.92f, 0.95f, 1.0f, 1};
        const float cloud = Fbm(u * 1.5f + 5, v * 1.5f, seed + 3, 4, 12, periodDown * 3 / 2);
        col = Mix(col, Rgba{1, 1, 1, 1}, std::fmax(0.0f, cloud - 0.55f) * 2.2f);
      } else if (kind == 1) {  // gas giant: bands
        const float band = std::sin(v * 9.0f + Fbm(u, v * 4, seed, 3, 8, 0) * 3.0f);
        col = Mix(Rgba{0.75f, 0.55f, 0.35f, 1}, Rgba{0.95f, 0.85f, 0.7f, 1}, band * 0.5f + 0.5f);
      } else {  // red desert planet
        const float n = Fbm(u, v, seed, 5, 8, 0);
        col = Mix(Rgba{0.5f, 0.18f, 0.08f, 1}, Rgba{0.85f, 0.45f, 0.25f, 1}, n);
        if (lat > 0.88f) col = Rgba{0.95f, 0.9f, 0.88f, 1};
      }
      c.Set(x, y, ToArgb(col));
    }
}

void PaintEarthMap(const TextureAsset& t, Canvas& c, const ArtFonts&) { PaintPlanetMap(c, Seed(t), 0); }
void PaintEarthSurface(const TextureAsset& t, Canvas& c, const ArtFonts&) { PaintPlanetMap(c, Seed(t), 3); }
void PaintGasGiant(const TextureAsset& t, Canvas& c, const ArtFonts&) { PaintPlanetMap(c, Seed(t), 1); }
void PaintRedPlanet(const TextureAsset& t, Canvas& c, const ArtFonts&) { PaintPlanetMap(c, Seed(t), 2); }

// Skies, clouds, water, ground --------------------------------------------------------

void PaintWater(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const uint32_t seed = Seed(t);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float u = F(x) / F(t.width), v = F(y) / F(t.height);
      const float wave = std::sin((v * 6 + Fbm(u * 4, v * 4, seed, 3, 4, 4) * 1.5f) * 2 * kPi);
      Rgba col = Mix(Rgba{0.02f, 0.15f, 0.35f, 1}, Rgba{0.1f, 0.4f, 0.6f, 1}, wave * 0.5f + 0.5f);
      if (wave > 0.93f) col = Mix(col, Rgba{0.8f, 0.95f, 1.0f, 1}, (wave - 0.93f) * 12);
      c.Set(x, y, ToArgb(col));
    }
}

// How far a texel of rock stands from a crack, as 0 on the crack's line
// rising to 1 a couple of texels off it. The cracks run where a coarser
// noise crosses its middle; the texel's distance from that line is the
// noise's offset over its slope, so every crack is about as wide wherever
// it runs and darkens smoothly across it. Rock is stretched over whole
// cliffs: cracks one texel dark or not, magnified, drew stair-stepped lines.
// The noise wraps with the texture, so the cracks run on across its tiles.
float CrackShade(const TextureAsset& t, uint32_t seed, int x, int y) {
  constexpr int kCells = 6;  // the crack noise's cells across the texture
  const auto offset = [&](int px, int py) {
    return Fbm(F(px) / F(t.width) * kCells, F(py) / F(t.height) * kCells, seed, 3, kCells, kCells) - 0.5f;
  };
  const float dx = (offset(x + 1, y) - offset(x - 1, y)) * 0.5f;
  const float dy = (offset(x, y + 1) - offset(x, y - 1)) * 0.5f;
  const float slope = std::sqrt(dx * dx + dy * dy);
  const float texels = std::fabs(offset(x, y)) / std::fmax(slope, 1e-4f);
  return SmoothStep(0.4f, 1.6f, texels);
}

void PaintGround(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const uint32_t seed = Seed(t);
  const std::string name = Lower(t.file);
  const bool rock = Has(name, "rock") || Has(name, "cliff");
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float n = Fbm(F(x) / F(t.width) * 4, F(y) / F(t.height) * 4, seed, 5, 4, 4);
      Rgba col = rock ? Mix(Rgba{0.25f, 0.22f, 0.2f, 1}, Rgba{0.6f, 0.55f, 0.48f, 1}, n)
                      : Mix(Rgba{0.2f, 0.35f, 0.15f, 1}, Rgba{0.55f, 0.5f, 0.3f, 1}, n);
      if (rock) col = Mix(Scale(col, 0.45f), col, CrackShade(t, seed + 5, x, y));
      c.Set(x, y, ToArgb(col));
    }
}

void PaintCity(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const uint32_t seed = Seed(t);
  c.Fill(ToArgb(Rgba{0.12f, 0.13f, 0.16f, 1}));
  for (int by = 0; by < 8; ++by)
    for (int bx = 0; bx < 8; ++bx) {
      const uint32_t h = Hash(seed, static_cast<uint32_t>(bx), static_cast<uint32_t>(by));
      const int x0 = bx * 16 + 2, y0 = by * 16 + 2, size = 10 + static_cast<int>(h % 3);
      const float shade = 0.25f + 0.2f * F(static_cast<int>((h >> 4) % 10)) / 10.0f;
      c.FillRect(x0, y0, size, size, ToArgb(Rgba{shade, shade, shade * 1.1f, 1}));
      for (int wy = 1; wy < size - 1; wy += 3)
        for (int wx = 1; wx < size - 1; wx += 3)
          if (Hash(h, static_cast<uint32_t>(wx), static_cast<uint32_t>(wy)) % 3 == 0)
            c.Set(x0 + wx, y0 + wy, ToArgb(Rgba{1.0f, 0.85f, 0.5f, 1}));
    }
}

void PaintDarkSwirl(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const float cx = F(t.width) / 2, cy = F(t.height) / 2;
  const bool png = Has(Lower(t.file), ".png");
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float dx = F(x) + 0.5f - cx, dy = F(y) + 0.5f - cy;
      const float r = std::sqrt(dx * dx + dy * dy) / cx;
      const float a = std::atan2(dy, dx);
      const float arms = 0.5f + 0.5f * std::sin(a * 3 + r * 10);
      const Rgba col = Mix(Rgba{0.02f, 0.0f, 0.05f, 1}, Rgba{0.3f, 0.1f, 0.45f, 1}, arms * r);
      const float alpha = png ? std::fmax(0.0f, std::fmin(1.0f, (1 - r) * 3)) : 1.0f;
      c.Set(x, y, ToArgb(Rgba{col.r, col.g, col.b, alpha}));
    }
}

void PaintBurnMark(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const uint32_t seed = Seed(t);
  const float cx = F(t.width) / 2, cy = F(t.height) / 2;
  if (!Has(Lower(t.file), ".png")) {
    // The flash where a beam burns the ground, drawn screened: a hot white
    // core going orange, then black well inside the square, which the
    // screen blend leaves as it was.
    c.Fill(0xFF000000u);
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        const float dx = F(x) + 0.5f - cx, dy = F(y) + 0.5f - cy;
        const float r = std::sqrt(dx * dx + dy * dy) / cx;
        const float n = Fbm(F(x) * 0.06f, F(y) * 0.06f, seed, 4);
        const float k = std::fmax(0.0f, std::fmin(1.0f, (0.85f - r - (n - 0.5f) * 0.3f) * 1.6f));
        c.Add(x, y, Rgba{1.0f, 0.55f + 0.45f * k, 0.2f + 0.8f * k * k, 1}, k * k);
      }
    return;
  }
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float dx = F(x) + 0.5f - cx, dy = F(y) + 0.5f - cy;
      const float r = std::sqrt(dx * dx + dy * dy) / cx;
      const float n = Fbm(F(x) * 0.06f, F(y) * 0.06f, seed, 4);
      const float k = std::fmax(0.0f, std::fmin(1.0f, (1.0f - r - (n - 0.5f) * 0.6f) * 2.0f));
      c.Blend(x, y, Rgba{0.06f, 0.05f, 0.04f, 1}, k * 0.9f);
    }
}

void PaintRipple(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // The ring a craft leaves on the water, drawn added on a square that grows
  // and fades: three wavy crests, the outer one brightest, over a faint
  // swell, and black well inside the square's edge, which the added light
  // leaves as it was. A sea texture to the edge drew a hard pale square.
  c.Fill(0xFF000000u);
  const uint32_t seed = Seed(t);
  const float cx = F(t.width) / 2, cy = F(t.height) / 2;
  // Radius, width and strength of each crest, in halves of the square. No
  // light beyond kEdge (the rings wobble by 0.03 either way), which keeps a
  // tenth of the square black all round.
  constexpr float kEdge = 0.76f;
  constexpr float kCrests[3][3] = {{0.64f, 0.05f, 1.0f}, {0.46f, 0.042f, 0.6f}, {0.29f, 0.034f, 0.35f}};
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float dx = (F(x) + 0.5f - cx) / cx, dy = (F(y) + 0.5f - cy) / cy;
      const float wobble = (Fbm(std::atan2(dy, dx) / kPi * 4.0f + 4.0f, 0.5f, seed, 3, 8, 0) - 0.5f) * 0.06f;
      const float r = std::sqrt(dx * dx + dy * dy) + wobble;
      if (r >= kEdge) continue;
      float light = 0.12f * (1.0f - r / kEdge);
      for (const auto& crest : kCrests) {
        const float d = (r - crest[0]) / crest[1];
        light += crest[2] * std::exp(-d * d);
      }
      light *= std::fmin(1.0f, (kEdge - r) / 0.08f);
      c.Add(x, y, Mix(Rgba{0.1f, 0.35f, 0.55f, 1}, Rgba{0.8f, 0.95f, 1.0f, 1}, std::fmin(1.0f, light)),
            std::fmin(1.0f, light));
    }
}

void PaintGridLine(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // A lattice line: bright along its middle, across the width of the thin
  // strip it is drawn on, with a tick every eighth of its length. Black adds
  // nothing in the screen blend it is drawn with.
  c.Fill(0xFF000000u);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float across = (F(x) + 0.5f - F(t.width) / 2) / (F(t.width) / 2);
      const float core = std::exp(-across * across * 6.0f);
      const bool tick = y % (t.height / 8) < 3;
      c.Add(x, y, Rgba{0.3f, 0.8f, 1.0f, 1}, std::fmin(1.0f, core * (tick ? 1.4f : 0.9f)));
    }
}

void PaintTruss(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // Girders with open gaps in the colour key, which a keyed load cuts away.
  c.Fill(kColourKey);
  const Rgba steel{0.45f, 0.48f, 0.52f, 1};
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const int gx = x % 32, gy = y % 32;
      const bool beam = gx < 5 || gy < 5 || std::abs(gx - gy) < 3;
      if (!beam) continue;
      const float shade = (gx == 0 || gy == 0) ? 1.3f : ((gx == 4 || gy == 4) ? 0.6f : 1.0f);
      c.Set(x, y, ToArgb(Scale(steel, shade)));
    }
}

// Large pictures ------------------------------------------------------------------

void PaintEarthFromOrbit(Canvas& c, uint32_t seed, float cx, float cy, float r) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float dx = (F(x) + 0.5f - cx) / r, dy = (F(y) + 0.5f - cy) / r;
      const float d2 = dx * dx + dy * dy;
      if (d2 < 1.0f) {
        const float z = std::sqrt(1 - d2);
        const float u = std::atan2(dx, z) * 2.0f + 4.0f,
                    v = std::asin(std::fmax(-1.0f, std::fmin(1.0f, dy))) * 2.5f + 4.0f;
        const float land = Fbm(u, v, seed, 5);
        Rgba col = land > 0.56f ? Mix(Rgba{0.2f, 0.4f, 0.15f, 1}, Rgba{0.55f, 0.48f, 0.3f, 1}, (land - 0.56f) * 4)
                                : Mix(Rgba{0.02f, 0.1f, 0.35f, 1}, Rgba{0.05f, 0.28f, 0.55f, 1}, land / 0.56f);
        const float cloud = Fbm(u * 1.7f + 3, v * 1.7f, seed + 4, 4);
        col = Mix(col, Rgba{1, 1, 1, 1}, std::fmax(0.0f, cloud - 0.55f) * 2.2f);
        const float light = std::fmax(0.05f, -dx * 0.6f - dy * 0.3f + z * 0.7f);
        c.Set(x, y, ToArgb(Scale(col, std::fmin(1.2f, light))));
      }
      // Atmosphere rim.
      const float d = std::sqrt(d2);
      if (d > 0.96f && d < 1.06f) c.Add(x, y, Rgba{0.35f, 0.6f, 1.0f, 1}, 1.0f - std::fabs(d - 1.0f) / 0.06f);
    }
}

void PaintOpeningEarth(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  c.Fill(0xFF000000u);
  Stars(c, Seed(t), 900, 0.9f);
  PaintEarthFromOrbit(c, Seed(t), F(t.width) * 0.5f, F(t.height) * 1.35f, F(t.height) * 1.05f);
}

void PaintEndingPicture(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  const uint32_t seed = Seed(t);
  const int scene = BaseName(t.file).back() - '0';
  c.Fill(0xFF000000u);
  Stars(c, seed, 1200, 0.9f);
  const float w = F(t.width), h = F(t.height);
  switch (scene) {
    case 1:
      PaintEarthFromOrbit(c, seed, w * 0.5f, h * 1.4f, h * 1.0f);
      break;
    case 2:
      c.Glow(w * 0.7f, h * 0.4f, 260, Rgba{1.0f, 0.6f, 0.25f, 1}, 2.0f);
      break;
    case 3:
      for (int y = 0; y < t.height; ++y) {
        const float v = F(y) / h;
        const Rgba sky = v < 0.6f ? Mix(Rgba{0.05f, 0.1f, 0.3f, 1}, Rgba{1.0f, 0.55f, 0.3f, 1}, v / 0.6f)
                                  : Mix(Rgba{0.1f, 0.2f, 0.35f, 1}, Rgba{0.02f, 0.06f, 0.15f, 1}, (v - 0.6f) / 0.4f);
        c.FillRect(0, y, t.width, 1, ToArgb(sky));
      }
      c.Glow(w * 0.5f, h * 0.6f, 120, Rgba{1.0f, 0.9f, 0.6f, 1}, 1.5f);
      break;
    case 4: {
      Canvas nebula(t.width, t.height);
      for (int y = 0; y < t.height; y += 1)
        for (int x = 0; x < t.width; ++x) {
          const float n = Fbm(F(x) / w * 6, F(y) / h * 3, seed, 4);
          c.Add(x, y, Mix(Rgba{0.5f, 0.2f, 0.7f, 1}, Rgba{0.2f, 0.5f, 0.9f, 1}, n), std::fmax(0.0f, n - 0.45f) * 1.8f);
        }
      break;
    }
    default: {
      // A ship silhouette crossing a planet's limb, the planet's colour by scene.
      const Rgba tint = Hsv(F(scene) * 0.13f, 0.5f, 0.8f);
      for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
          const float dx = (F(x) - w * 0.3f) / (h * 0.9f), dy = (F(y) - h * 1.2f) / (h * 0.9f);
          const float d = std::sqrt(dx * dx + dy * dy);
          if (d < 1.0f) c.Set(x, y, ToArgb(Scale(tint, 0.3f + 0.7f * (1 - d))));
        }
      const float sx = w * 0.62f, sy = h * 0.38f;
      c.Line(sx - 120, sy + 20, sx + 140, sy - 10, 10, Rgba{0.75f, 0.8f, 0.9f, 1});
      c.Line(sx - 40, sy - 40, sx + 20, sy + 50, 6, Rgba{0.6f, 0.65f, 0.75f, 1});
      c.Glow(sx - 130, sy + 22, 30, Rgba{0.4f, 0.7f, 1.0f, 1}, 1.5f);
      break;
    }
  }
  (void)f;
}

void PaintAreaSelect(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  const char* const labels[8] = {"AREA 1", "AREA 2", "AREA 3",          "AREA 4",
                                 "AREA 5", "BACK",   "NOT YET REACHED", "AREA SELECT"};
  c.Fill(0xFF000000u);
  for (int i = 0; i < 8; ++i) {
    const TextureCell cell = CellOf(t, 512, 256, i);
    Canvas pic(cell.width, cell.height, 0xFF000000u);
    const uint32_t seed = Hash(HashText(t.file), static_cast<uint32_t>(i));
    const float w = F(cell.width), h = F(cell.height);
    switch (i) {
      case 0:
        Stars(pic, seed, 500, 1.0f);
        pic.Line(w * 0.2f, h * 0.6f, w * 0.8f, h * 0.45f, 12, Rgba{0.5f, 0.5f, 0.55f, 1});
        break;
      case 1:
        Stars(pic, seed, 300, 0.8f);
        PaintEarthFromOrbit(pic, seed, w * 0.5f, h * 1.6f, h * 1.0f);
        break;
      case 2:
        pic.VerticalGradient(0, 0, cell.width, cell.height / 2, Rgba{0.15f, 0.35f, 0.8f, 1},
                             Rgba{0.7f, 0.85f, 1.0f, 1});
        pic.VerticalGradient(0, cell.height / 2, cell.width, cell.height / 2, Rgba{0.1f, 0.35f, 0.55f, 1},
                             Rgba{0.02f, 0.12f, 0.3f, 1});
        break;
      case 3:
        pic.VerticalGradient(0, 0, cell.width, cell.height, Rgba{0.1f, 0.1f, 0.2f, 1}, Rgba{0.3f, 0.25f, 0.3f, 1});
        for (int b = 0; b < 24; ++b) {
          const uint32_t hb = Hash(seed, static_cast<uint32_t>(b));
          const int bh = 40 + static_cast<int>(hb % 120);
          pic.FillRect(b * 22, cell.height - bh, 18, bh, ToArgb(Rgba{0.12f, 0.12f, 0.15f, 1}));
          for (int wy = cell.height - bh + 4; wy < cell.height; wy += 8)
            if (Hash(hb, static_cast<uint32_t>(wy)) % 2)
              pic.FillRect(b * 22 + 4, wy, 4, 3, ToArgb(Rgba{1.0f, 0.8f, 0.4f, 1}));
        }
        break;
      case 4:
        for (int r = 0; r < 10; ++r)
          pic.Ring(w / 2, h / 2, 12.0f + F(r) * 14.0f, 3.0f, Hsv(0.8f, 0.6f, 1.0f - F(r) * 0.08f, 1.0f));
        break;
      case 5:
        pic.VerticalGradient(0, 0, cell.width, cell.height, Rgba{0.15f, 0.15f, 0.2f, 1}, Rgba{0.05f, 0.05f, 0.08f, 1});
        break;
      case 6:
        pic.VerticalGradient(0, 0, cell.width, cell.height, Rgba{0.2f, 0.2f, 0.2f, 1}, Rgba{0.08f, 0.08f, 0.08f, 1});
        break;
      default:
        break;
    }
    for (int y = 0; y < cell.height; ++y)
      for (int x = 0; x < cell.width; ++x) c.Set(cell.x + x, cell.y + y, pic.Get(x, y));
    if (labels[i][0]) {
      c.Panel(cell.x + 2, cell.y + 2, cell.width - 4, cell.height - 4, 10, Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0},
              Rgba{0.6f, 0.85f, 1.0f, 1}, 2.0f);
      CellText(c, f.sans, TextureCell{0, 0, 0, 0, cell.x, cell.y + cell.height - 64, cell.width, 56}, labels[i], 40);
    }
  }
}

void PaintMachineSilhouette(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  c.Fill(ToArgb(Rgba{0.08f, 0.1f, 0.16f, 1}));
  for (int k = 0; k < 8; ++k) {
    const float y = 8.0f + F(k) * 16.0f;
    c.Line(0, y, F(t.width), y, 0.8f, Rgba{0.3f, 0.6f, 1.0f, 1}, true);
  }
  c.Line(F(t.width) / 2, 0, F(t.width) / 2, F(t.height), 1.2f, Rgba{0.5f, 0.8f, 1.0f, 1}, true);
}

void PaintTechStructure(const TextureAsset& t, Canvas& c, const ArtFonts& f) {
  // Tunnels, walls, shafts and hatches: dark plating with lit seams.
  PaintModelSkin(t, c, f);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const Rgba p = FromArgb(c.Get(x, y));
      c.Set(x, y, ToArgb(Scale(p, 0.55f)));
    }
  for (int k = 0; k < 4; ++k)
    c.Line(0, 16.0f + F(k) * 32.0f, F(t.width), 16.0f + F(k) * 32.0f, 1.0f, Rgba{0.3f, 0.8f, 1.0f, 0.9f}, true);
}

void PaintEnergy(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  // Glowing energy in bands, bright at their middle: the ship's ring.
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float v = std::fabs(std::sin(F(y) / F(t.height) * kPi * 4));
      const float u = 0.85f + 0.15f * std::sin(F(x) / F(t.width) * kPi * 8);
      c.Set(x, y, ToArgb(Mix(Rgba{0.05f, 0.3f, 0.6f, 1}, Rgba{0.75f, 1.0f, 1.0f, 1}, v * u)));
    }
}

void PaintBlack(const TextureAsset&, Canvas& c, const ArtFonts&) { c.Fill(ToArgb(Rgba{0.02f, 0.02f, 0.03f, 1})); }

struct Rule {
  const char* part;  // in the lower-cased game name
  Painter painter;
};

// First match wins.
const Rule kRules[] = {
    {"ending\\e0", PaintEndingPicture},
    {"opening\\earth.bmp", PaintOpeningEarth},
    {"title_areaselect", PaintAreaSelect},
    {"machinesil", PaintMachineSilhouette},
    {"player\\a_ring", PaintEnergy},
    {"domestar", PaintStarField},
    {"tubestar", PaintStarField},
    {"domenebula", PaintNebula},
    {"stardust", PaintStardust},
    {"bg_laser", PaintBgLaser},
    {"jupiter", PaintGasGiant},
    {"mars", PaintRedPlanet},
    {"earth_boll", PaintEarthMap},
    {"earth\\earth.png", PaintEarthSurface},
    {"stratospheredome", PaintSky},
    {"domesky", PaintSky},
    {"tubesky", PaintCloudWisps},
    {"groundcloud", PaintCloudSea},
    {"water", PaintWater},
    {"ripple", PaintRipple},
    {"city", PaintCity},
    {"cliff", PaintGround},
    {"ground02", PaintLandscape},
    {"ground", PaintGround},
    {"rock", PaintGround},
    {"whirlpool", PaintDarkSwirl},
    {"a04black", PaintBlack},
    {"burnmark", PaintBurnMark},
    {"tutorial\\grid", PaintGridLine},
    {"a01_bg002", PaintTruss},
    {"tnl", PaintTechStructure},
    {"tubecol", PaintTechStructure},
    {"pipe", PaintTechStructure},
    {"shaft", PaintTechStructure},
    {"wall", PaintTechStructure},
    {"hatch", PaintTechStructure},
    {"areab", PaintTechStructure},
    {"dome_01", PaintTechStructure},
    {"onsea", PaintTechStructure},
};

}  // namespace

Painter FindBackgroundPainter(std::string_view file) {
  const std::string name = Lower(file);
  for (const Rule& r : kRules)
    if (Has(name, r.part)) return r.painter;
  return nullptr;
}

}  // namespace assetgen
