/*
 * Supplies the drawing layer the art painters build on: colour arithmetic on float channels,
 * repeatable noise, and a canvas of 32-bit pixels with alpha in the top byte. Painters work out
 * colours as Rgba, where values may stray outside 0 to 1, and ToArgb clamps them when a pixel is
 * stored. Shapes find a coverage from 0 to 1 for each pixel centre and hand it to Blend, which
 * paints over what is there, or to Add, which adds light. Nothing here draws on a random source or
 * the clock, so the same seeds and calls give the same noise and shapes.
 */
#include "tools/assetgen/ArtCanvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace assetgen {

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Clamping comes first so the result fits in eight bits and cannot spill into a neighbouring
// channel in ToArgb. Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and a byte read by
// FromArgb returns unchanged.
uint32_t Channel(float v) { return static_cast<uint32_t>(Clamp01(v) * 255.0f + 0.5f); }

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

// The edges must differ, since their distance is the divisor. Between -1 and 1, an x of 0 gives
// 0.5, and anything at or past an edge stays at 0 or 1.
float SmoothStep(float edge0, float edge1, float x) { return Smooth(Clamp01((x - edge0) / (edge1 - edge0))); }

Rgba FromArgb(uint32_t argb) {
  return {static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f};
}

uint32_t ToArgb(const Rgba& c) {
  return (Channel(c.a) << 24) | (Channel(c.r) << 16) | (Channel(c.g) << 8) | Channel(c.b);
}

// The share t is not clamped: above 1 it runs on past b, and only ToArgb later limits the
// channels.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Alpha is left alone, so darkening or brightening a colour does not change how solid it is.
Rgba Scale(const Rgba& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Rgba Hsv(float h, float s, float v, float a) {
  // Hue counts in whole turns, so 1.2 becomes 0.2 and -0.25 becomes 0.75.
  h = h - std::floor(h);
  const float f = h * 6.0f;
  // A tiny negative hue can round up to exactly 1 above, making f equal 6; the remainder brings it
  // back to sector 0 (red). A hue of 0.5 gives sector 3 with frac 0, hence q equals v and the
  // colour is cyan.
  const int i = static_cast<int>(f) % 6;
  const float frac = f - std::floor(f);
  const float p = v * (1 - s), q = v * (1 - s * frac), t = v * (1 - s * (1 - frac));
  switch (i) {
    case 0:
      return {v, t, p, a};
    case 1:
      return {q, v, p, a};
    case 2:
      return {p, v, t, a};
    case 3:
      return {p, q, v, a};
    case 4:
      return {t, p, v, a};
    default:
      return {v, p, q, a};
  }
}

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
  // Unsigned arithmetic wraps by definition, so overflow is harmless here. Each input has its own
  // multiplier, so swapping two of them gives a different start; the shifts below then carry high
  // bits down, which matters because callers take low bits or small remainders.
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast matters: std::tolower is undefined for a negative char, which bytes above 127 can be.
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// This is 32-bit FNV-1a. It is case-sensitive, so a texture name seeded without Lower gets
// different noise if its spelling changes case.
uint32_t HashText(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char ch : text) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  return h;
}

// Blends the values of the four surrounding lattice points, giving 0 to 1. A period of 0 leaves
// that axis unwrapped.
float ValueNoise(float x, float y, uint32_t seed, int periodX, int periodY) {
  // Floor, not a plain cast, keeps cells and fractions right below zero: -0.25 lies in cell -1 at
  // 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  auto lattice = [&](int px, int py) {
    // Adding the period before the second remainder handles negative cells: with period 4, -1
    // becomes 3. Cell 4 becomes 0, so the right side of the last cell meets the left side of the
    // first without a seam.
    if (periodX > 0) px = ((px % periodX) + periodX) % periodX;
    if (periodY > 0) py = ((py % periodY) + periodY) % periodY;
    return static_cast<float>(Hash(static_cast<uint32_t>(px), static_cast<uint32_t>(py), seed) & 0xFFFF) / 65535.0f;
  };
  const float a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Sums noise at doubling detail and halving strength. The octave count must be at least 1, or the
// final division is 0 by 0.
float Fbm(float x, float y, uint32_t seed, int octaves, int periodX, int periodY) {
  float sum = 0, weight = 0, amp = 1;
  for (int o = 0; o < octaves; ++o) {
    // The seed shifts for each octave so they do not share one lattice, whose values would
    // coincide at the origin.
    sum += ValueNoise(x, y, seed + static_cast<uint32_t>(o) * 101u, periodX, periodY) * amp;
    weight += amp;
    amp *= 0.5f;
    x *= 2;
    y *= 2;
    // The periods double along with the coordinates, so every octave still repeats over the same
    // span of the caller's x and y. A period of 0 stays 0.
    periodX *= 2;
    periodY *= 2;
  }
  // Dividing by the total weight keeps the sum within 0 to 1; three octaves weigh 1 + 0.5 + 0.25 =
  // 1.75.
  return sum / weight;
}

Canvas::Canvas(int width, int height, uint32_t fill)
    : width_(width),
      height_(height),
      clipX1_(width),
      clipY1_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

// Replaces the earlier rectangle instead of narrowing it. The far ends are exclusive: x = -5 with
// w = 20 gives columns 0 to 14. A box wholly off the canvas ends at or before its start and is
// empty.
void Canvas::Clip(int x, int y, int w, int h) {
  clipX0_ = std::max(x, 0);
  clipY0_ = std::max(y, 0);
  clipX1_ = std::min(x + w, width_);
  clipY1_ = std::min(y + h, height_);
}

void Canvas::ClearClip() { Clip(0, 0, width_, height_); }

// Overwrites the pixel, alpha included; points outside are ignored, so callers need no bounds
// check.
void Canvas::Set(int x, int y, uint32_t argb) {
  if (Inside(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = argb;
}

void Canvas::Blend(int x, int y, const Rgba& c, float coverage) {
  if (!Inside(x, y)) return;
  const float sa = Clamp01(c.a * coverage);
  if (sa <= 0.0f) return;
  uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
  const Rgba d = FromArgb(p);
  // Stored colours are not premultiplied, so both are weighted by alpha and divided by the
  // combined alpha. On a clear pixel oa equals sa and the colour goes in undimmed, which keeps
  // dark fringes off soft edges. Half-covered white over opaque black gives opaque mid grey.
  const float oa = sa + d.a * (1 - sa);
  if (oa <= 0.0f) return;
  Rgba o;
  o.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
  o.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
  o.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
  o.a = oa;
  p = ToArgb(o);
}

void Canvas::Add(int x, int y, const Rgba& c, float coverage) {
  if (!Inside(x, y)) return;
  const float k = Clamp01(c.a * coverage);
  if (k <= 0.0f) return;
  uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
  Rgba d = FromArgb(p);
  // Colour as it shows over black: premultiplied by the present alpha.
  const float r = d.r * d.a + c.r * k, g = d.g * d.a + c.g * k, b = d.b * d.a + c.b * k;
  // Light also has to raise alpha, or it would stay unseen on a clear pixel. The brightest channel
  // sets it: adding 0.1, 0.2, 0.3 to a clear pixel stores alpha 0.3 with colour 0.33, 0.67, 1,
  // which shows as the same light over black. On an opaque pixel alpha stays 1 and channels
  // saturate.
  const float a = Clamp01(std::max(d.a, std::max(r, std::max(g, b))));
  if (a <= 0.0f) return;
  p = ToArgb({r / a, g / a, b / a, a});
}

void Canvas::Fill(uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

void Canvas::FillRect(int x, int y, int w, int h, uint32_t argb) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy)
    for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx)
      pixels_[static_cast<size_t>(yy) * width_ + xx] = argb;
}

void Canvas::BlendRect(int x, int y, int w, int h, const Rgba& c) {
  for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy)
    for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx) Blend(xx, yy, c);
}

void Canvas::VerticalGradient(int x, int y, int w, int h, const Rgba& top, const Rgba& bottom) {
  for (int yy = 0; yy < h; ++yy) {
    // Dividing by h - 1 makes the last row exactly the bottom colour; a single row takes the top
    // colour and avoids dividing by zero.
    const uint32_t c = ToArgb(Mix(top, bottom, h > 1 ? static_cast<float>(yy) / static_cast<float>(h - 1) : 0.0f));
    FillRect(x, y + yy, w, 1, c);
  }
}

void Canvas::HorizontalGradient(int x, int y, int w, int h, const Rgba& left, const Rgba& right) {
  for (int xx = 0; xx < w; ++xx) {
    const uint32_t c = ToArgb(Mix(left, right, w > 1 ? static_cast<float>(xx) / static_cast<float>(w - 1) : 0.0f));
    FillRect(x + xx, y, 1, h, c);
  }
}

void Canvas::Panel(int x, int y, int w, int h, int radius, const Rgba& top, const Rgba& bottom, const Rgba& border,
                   float borderWidth) {
  const float r = static_cast<float>(radius);
  for (int yy = 0; yy < h; ++yy) {
    const Rgba fill = Mix(top, bottom, h > 1 ? static_cast<float>(yy) / static_cast<float>(h - 1) : 0.0f);
    for (int xx = 0; xx < w; ++xx) {
      // Signed distance to the rounded outline (negative inside).
      const float px = static_cast<float>(xx) + 0.5f, py = static_cast<float>(yy) + 0.5f;
      // qx and qy tell how far the pixel reaches into a corner's strip, and only where both are
      // positive does the rounding apply. With radius 10, the pixel centred at 1.5, 1.5 has 8.5
      // for both, lies about 2 outside the arc and is skipped.
      const float qx = std::max(std::max(r - px, px - (static_cast<float>(w) - r)), 0.0f);
      const float qy = std::max(std::max(r - py, py - (static_cast<float>(h) - r)), 0.0f);
      float dist;
      if (qx > 0 && qy > 0)
        dist = std::sqrt(qx * qx + qy * qy) - r;
      else
        dist = -std::min(std::min(px, static_cast<float>(w) - px), std::min(py, static_cast<float>(h) - py));
      const float inside = Clamp01(0.5f - dist);
      if (inside <= 0) continue;
      // A fill with alpha 0 changes nothing in Blend, so a clear top and bottom draw the border
      // alone, as PaintAreaSelect does.
      Blend(x + xx, y + yy, fill, inside);
      // The border is the band of the given width just inside the outline.
      const float edge = Clamp01(borderWidth * 0.5f + 0.5f - std::fabs(dist + borderWidth * 0.5f));
      if (edge > 0) Blend(x + xx, y + yy, border, edge * inside);
    }
  }
}

void Canvas::Glow(float cx, float cy, float radius, const Rgba& c, float falloff, bool additive) {
  const int x0 = static_cast<int>(std::floor(cx - radius)), x1 = static_cast<int>(std::ceil(cx + radius));
  const int y0 = static_cast<int>(std::floor(cy - radius)), y1 = static_cast<int>(std::ceil(cy + radius));
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy) / radius;
      if (d >= 1.0f) continue;
      // A higher falloff gathers light at the centre: halfway out, falloff 1 leaves 0.5 and
      // falloff 2 leaves 0.25.
      const float k = std::pow(1.0f - d, falloff);
      if (additive)
        Add(x, y, c, k);
      else
        Blend(x, y, c, k);
    }
}

void Canvas::Disc(float cx, float cy, float radius, const Rgba& c) {
  const int x0 = static_cast<int>(std::floor(cx - radius - 1)), x1 = static_cast<int>(std::ceil(cx + radius + 1));
  const int y0 = static_cast<int>(std::floor(cy - radius - 1)), y1 = static_cast<int>(std::ceil(cy + radius + 1));
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      // Coverage ramps over one pixel centred on the outline: for radius 5 it is 1 at distance
      // 4.5, 0.5 at 5 and 0 at 5.5.
      const float cover = Clamp01(radius - std::sqrt(dx * dx + dy * dy) + 0.5f);
      if (cover > 0) Blend(x, y, c, cover);
    }
}

void Canvas::Ring(float cx, float cy, float r, float halfWidth, const Rgba& c, bool additive) {
  const float outer = r + halfWidth + 1;
  const int x0 = static_cast<int>(std::floor(cx - outer)), x1 = static_cast<int>(std::ceil(cx + outer));
  const int y0 = static_cast<int>(std::floor(cy - outer)), y1 = static_cast<int>(std::ceil(cy + outer));
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      // The floor of 0.5 keeps a very thin ring from dividing by zero or slipping between pixel
      // centres.
      const float d = std::fabs(std::sqrt(dx * dx + dy * dy) - r) / std::max(halfWidth, 0.5f);
      if (d >= 1.0f) continue;
      const float k = 1.0f - d * d;
      if (additive)
        Add(x, y, c, k);
      else
        Blend(x, y, c, k);
    }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float halfWidth, const Rgba& c, bool additive) {
  const float pad = halfWidth + 1.5f;
  const int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - pad)),
            bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + pad));
  const int by0 = static_cast<int>(std::floor(std::min(y0, y1) - pad)),
            by1 = static_cast<int>(std::ceil(std::max(y0, y1) + pad));
  const float vx = x1 - x0, vy = y1 - y0;
  const float len2 = vx * vx + vy * vy;
  for (int y = std::max(by0, 0); y <= std::min(by1, height_ - 1); ++y)
    for (int x = std::max(bx0, 0); x <= std::min(bx1, width_ - 1); ++x) {
      const float px = static_cast<float>(x) + 0.5f - x0, py = static_cast<float>(y) + 0.5f - y0;
      // Finds the nearest point on the segment as a share of its length. Clamping it rounds the
      // ends, and a segment of no length becomes a dot.
      const float t = len2 > 0 ? Clamp01((px * vx + py * vy) / len2) : 0.0f;
      const float dx = px - vx * t, dy = py - vy * t;
      const float cover = Clamp01(halfWidth - std::sqrt(dx * dx + dy * dy) + 0.5f);
      if (cover <= 0) continue;
      if (additive)
        Add(x, y, c, cover);
      else
        Blend(x, y, c, cover);
    }
}

bool Canvas::Text(const TextRaster& font, int x, int y, int w, int h, std::string_view text, uint32_t colour,
                  int pixelSize, int margin) {
  TextStyle style;
  style.pixelSize = pixelSize;
  style.colour = colour;
  style.margin = margin;
  // Clip the box to the canvas; the raster refuses boxes outside the image.
  const int cx = std::max(x, 0), cy = std::max(y, 0);
  // The box shrinks to its visible part, so x = -5 with w = 20 reaches the raster as 15 wide from
  // 0, and the text is laid out in that smaller box.
  const int cw = std::min(x + w, width_) - cx, ch = std::min(y + h, height_) - cy;
  if (cw <= 0 || ch <= 0) return false;
  return font.Draw(pixels_.data(), width_, height_, width_, cx, cy, cw, ch, text, style);
}

bool Canvas::OutlinedText(const TextRaster& font, int x, int y, int w, int h, std::string_view text, uint32_t colour,
                          uint32_t outline, int pixelSize, int margin) {
  // The text is laid out once in a scratch image; the rim is the largest
  // coverage among each pixel's neighbours, so rim and letters always match.
  if (w <= 0 || h <= 0) return false;
  Canvas scratch(w, h);
  // The margin is at least 1 because the rim reaches one pixel past the letters and nothing
  // outside the box is drawn. If the text fails, this canvas is still untouched.
  if (!scratch.Text(font, 0, 0, w, h, text, 0xFFFFFFFFu, pixelSize, std::max(margin, 1))) return false;
  const Rgba ink = FromArgb(colour), rim = FromArgb(outline);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      float around = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int sx = xx + dx, sy = yy + dy;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          around = std::max(around, static_cast<float>(scratch.Get(sx, sy) >> 24) / 255.0f);
        }
      if (around <= 0) continue;
      // The rim goes down first, under the letter too, so the letter's partly covered edge blends
      // into the rim and not the background.
      Blend(x + xx, y + yy, rim, around);
      const float own = static_cast<float>(scratch.Get(xx, yy) >> 24) / 255.0f;
      if (own > 0) Blend(x + xx, y + yy, ink, own);
    }
  return true;
}

}  // namespace assetgen
