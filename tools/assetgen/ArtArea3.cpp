// Area 3's sky and land: the tube-sky layers as loose wisps of cloud that
// fade out before the edge of their square, so the layers the ship falls
// past read as clouds, not panes; and the ground far below as fields,
// woods and a river.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/ArtPainters.h"

namespace assetgen {

namespace {

float F(int v) { return static_cast<float>(v); }

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void PaintCloudWisps(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const uint32_t seed = HashText(t.file);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float u = (F(x) + 0.5f) / F(t.width) * 2.0f - 1.0f, v = (F(y) + 0.5f) / F(t.height) * 2.0f - 1.0f;
      const float n = Fbm(F(x) / F(t.width) * 4, F(y) / F(t.height) * 4, seed, 5);
      // Thicker in the middle, nothing at the square's edge.
      const float edge = 1.0f - SmoothStep(0.55f, 0.98f, std::sqrt(u * u + v * v));
      const float density = std::clamp((n - 0.38f) * 2.6f, 0.0f, 1.0f) * edge;
      const Rgba col = Mix(Rgba{0.72f, 0.82f, 0.97f, 1}, Rgba{1, 1, 1, 1}, density);
      c.Set(x, y, ToArgb({col.r, col.g, col.b, density * 0.9f}));
    }
}

void PaintLandscape(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const uint32_t seed = HashText(t.file);
  const Rgba fields[4] = {
      {0.32f, 0.5f, 0.22f, 1}, {0.55f, 0.55f, 0.28f, 1}, {0.24f, 0.38f, 0.18f, 1}, {0.62f, 0.5f, 0.32f, 1}};
  constexpr int kField = 16;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      // Fields in rows of uneven patches, with hedges between them.
      const uint32_t h = Hash(seed, static_cast<uint32_t>(x / kField), static_cast<uint32_t>(y / (kField / 2)));
      Rgba col = fields[h % 4];
      col = Scale(col, 0.9f + 0.2f * Fbm(F(x) / 16.0f, F(y) / 16.0f, seed + 1, 3));
      if (x % kField == 0 || y % (kField / 2) == 0) col = Scale(col, 0.7f);
      // A winding river across the land, wrapping with the tile.
      const float bend = std::sin(F(y) / F(t.height) * 2.0f * 3.14159265f) * 0.18f +
                         (Fbm(0.0f, F(y) / F(t.height) * 4, seed + 2, 3, 0, 4) - 0.5f) * 0.1f;
      const float across = std::fabs(F(x) / F(t.width) - 0.5f - bend);
      if (across < 0.02f) col = Rgba{0.18f, 0.35f, 0.55f, 1};
      c.Set(x, y, ToArgb(col));
    }
}

}  // namespace assetgen
