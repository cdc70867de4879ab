#pragma once
// A small software canvas for the stand-in textures: 0xAARRGGBB pixels, top
// row first, with the few shapes the art is made of (panels, glows, rings,
// soft lines, gradients, smooth value noise). Everything is computed in plain
// float and integer arithmetic with fixed seeds, so each run paints the same
// pixels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/TextRaster.h"

namespace assetgen {

// A colour with channels 0..1 (straight, not premultiplied alpha).
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

Rgba FromArgb(uint32_t argb);
uint32_t ToArgb(const Rgba& c);
Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba Scale(const Rgba& c, float k);  // colour only; alpha kept
// A hue 0..1 around the colour wheel at the given saturation and value.
Rgba Hsv(float h, float s, float v, float a = 1.0f);
// 0 below edge0, 1 above edge1, a smooth (cubic) rise between them.
float SmoothStep(float edge0, float edge1, float x);

// Smooth value noise in 0..1 with the given seed; period (in lattice cells)
// wraps the pattern so tiles and sphere seams meet.
float ValueNoise(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);
// Several octaves of ValueNoise, each twice as fine; result 0..1.
float Fbm(float x, float y, uint32_t seed, int octaves, int periodX = 0, int periodY = 0);
// A well-mixed 32-bit hash, for star positions and per-cell variation.
uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
uint32_t HashText(std::string_view text);
// The text in lower case (ASCII), for matching file names whatever their case.
std::string Lower(std::string_view text);

class Canvas {
 public:
  Canvas(int width, int height, uint32_t fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::vector<uint32_t>& Pixels() { return pixels_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  uint32_t Get(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, uint32_t argb);

  // Drawing outside this rectangle is dropped (for shapes that would spill
  // into the next cell); ClearClip restores the whole canvas.
  void Clip(int x, int y, int w, int h);
  void ClearClip();

  // Source-over blend of one pixel (coverage 0..1 scales the colour's alpha).
  void Blend(int x, int y, const Rgba& c, float coverage = 1.0f);
  // Adds light: colour channels grow by c x coverage, alpha by the largest
  // channel added, so glows work both on black and on transparent ground.
  void Add(int x, int y, const Rgba& c, float coverage = 1.0f);

  void Fill(uint32_t argb);
  void FillRect(int x, int y, int w, int h, uint32_t argb);
  void BlendRect(int x, int y, int w, int h, const Rgba& c);
  void VerticalGradient(int x, int y, int w, int h, const Rgba& top, const Rgba& bottom);
  void HorizontalGradient(int x, int y, int w, int h, const Rgba& left, const Rgba& right);
  // A rounded rectangle with a border, filled with a vertical gradient.
  void Panel(int x, int y, int w, int h, int radius, const Rgba& top, const Rgba& bottom, const Rgba& border,
             float borderWidth = 1.5f);
  // A soft disc of light: full intensity at the centre falling to 0 at the
  // radius, with the given exponent for the fall-off.
  void Glow(float cx, float cy, float radius, const Rgba& c, float falloff = 2.0f, bool additive = true);
  // A filled disc with an anti-aliased edge.
  void Disc(float cx, float cy, float radius, const Rgba& c);
  // A ring: light at radius r with the given half width, soft both sides.
  void Ring(float cx, float cy, float r, float halfWidth, const Rgba& c, bool additive = true);
  // An anti-aliased line of the given half width with round ends.
  void Line(float x0, float y0, float x1, float y1, float halfWidth, const Rgba& c, bool additive = false);
  // Text centred in a box; see TextRaster::Draw.
  bool Text(const TextRaster& font, int x, int y, int w, int h, std::string_view text, uint32_t colour, int pixelSize,
            int margin = 1);
  // The same text drawn eight times around its place in the shadow colour,
  // then once on top: readable over any background.
  bool OutlinedText(const TextRaster& font, int x, int y, int w, int h, std::string_view text, uint32_t colour,
                    uint32_t outline, int pixelSize, int margin = 2);

 private:
  bool Inside(int x, int y) const { return x >= clipX0_ && y >= clipY0_ && x < clipX1_ && y < clipY1_; }
  int width_;
  int height_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_, clipY1_;
  std::vector<uint32_t> pixels_;
};

// The fonts every painter shares, opened once.
struct ArtFonts {
  TextRaster sans{kSansBoldFont};
  TextRaster mono{kMonoBoldFont};
};

}  // namespace assetgen
