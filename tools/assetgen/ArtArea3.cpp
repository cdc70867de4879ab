// Area 3's sky and land (area 4 flies under the same sky dome): the domes,
// the tube-sky layers as loose wisps of cloud that fade out before the edge
// of their square, so the layers the ship falls past read as clouds, not
// panes; the cloud sea as drifts of cloud that fade out before theirs; and
// the ground far below as fields, woods and a river.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/ArtPainters.h"

namespace assetgen {

namespace {

float F(int v) { return static_cast<float>(v); }

// What the areas' haze fog fades things to (its colour 181, 191, 202): the
// sky at the horizon is painted in it and below the horizon stays close to
// it, so that whatever the fog has swallowed ends in sky of about its own
// colour instead of an edge.
constexpr Rgba kHaze{181.0f / 255.0f, 191.0f / 255.0f, 202.0f / 255.0f, 1.0f};

// The share of cloud a dome's row carries: none within a tenth of the
// texture of either pole, the rows a dome's pole cap reads (its first ring
// lies a twelfth of the way from each pole), where the sky must be one
// colour across its row.
float DomeCloudBand(float v, float top, float bottom) {
  return SmoothStep(0.1f, top, v) * (1.0f - SmoothStep(bottom, 0.9f, v));
}

}  // namespace

void PaintSky(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const uint32_t seed = HashText(t.file);
  const bool high = Lower(t.file).find("stratosphere") != std::string::npos;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      // v runs from the dome's top (0) to its bottom (1), the horizon at 0.5.
      const float v = (F(y) + 0.5f) / F(t.height);
      Rgba col;
      float band = 0.0f;
      if (high) {
        // The stratosphere: near black overhead, bright blue towards the
        // horizon, where it pales into the haze; below the horizon it is
        // the haze itself, the colour the fog gives the earth far below, so
        // that the fogged earth's far edge is lost in sky of its own colour
        // (a blue lower half cut it out as a flat grey plane). Its clouds
        // keep above the horizon, or the earth's edge would cut them off.
        const Rgba above = Mix(Rgba{0.0f, 0.02f, 0.12f, 1}, Rgba{0.35f, 0.6f, 0.95f, 1}, SmoothStep(0.0f, 0.4f, v));
        col = Mix(above, kHaze, SmoothStep(0.3f, 0.5f, v));
        band = v * SmoothStep(0.1f, 0.22f, v) * (1.0f - SmoothStep(0.3f, 0.42f, v));
      } else {
        // Deep blue overhead paling to the haze at the horizon, and below it
        // the haze, a little bluer again straight down.
        const Rgba overhead = Mix(Rgba{0.12f, 0.3f, 0.7f, 1}, Rgba{0.5f, 0.68f, 0.92f, 1}, SmoothStep(0.0f, 0.4f, v));
        const Rgba below = Mix(kHaze, Rgba{0.6f, 0.75f, 0.92f, 1}, 0.45f * SmoothStep(0.55f, 0.9f, v));
        col = Mix(overhead, below, SmoothStep(0.3f, 0.5f, v));
        band = DomeCloudBand(v, 0.2f, 0.3f) * (1.0f - SmoothStep(0.3f, 0.45f, v));
      }
      // Clouds wrap round the dome: the noise repeats across the width.
      const float cloud = Fbm(F(x) / F(t.width) * 6, F(y) / F(t.height) * 6, seed, 4, 6, 0);
      col = Mix(col, Rgba{1, 1, 1, 1}, std::fmax(0.0f, cloud - 0.58f) * 2.0f * band);
      c.Set(x, y, ToArgb(col));
    }
}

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

// One drift of the cloud sea, laid 40 units apart in a square of five by
// five that ends 100 units out: a few heaps of cloud, thick in their middles
// and thinning out through holes towards ragged rims, and nothing from well
// before the edge of its square, so that neither the sea's end nor the lanes
// between drifts is a straight line. Its alpha is the cloud's density less a
// share that grows towards the rims: when the stage draws a layer opaque
// (only what has no alpha at all is cut away) its outline is still the
// clouds', not the square's.
void PaintCloudSea(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  struct Heap {
    float x, y, radius;
  };
  // In the square's own units (-1 to 1); every heap ends inside it.
  constexpr Heap kHeaps[] = {{-0.3f, -0.3f, 0.55f}, {0.3f, -0.2f, 0.55f}, {-0.2f, 0.35f, 0.5f}, {0.38f, 0.42f, 0.38f}};
  const uint32_t seed = HashText(t.file);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const float u = (F(x) + 0.5f) / F(t.width) * 2.0f - 1.0f, v = (F(y) + 0.5f) / F(t.height) * 2.0f - 1.0f;
      const float n = Fbm(F(x) / F(t.width) * 4, F(y) / F(t.height) * 4, seed, 5, 4, 4);
      const float rim = Fbm(F(x) / F(t.width) * 3, F(y) / F(t.height) * 3, seed + 7, 3, 3, 3);
      // How far inside the nearest heap, 1 at its rim; the rims wander in and out.
      float d = 2.0f;
      for (const Heap& h : kHeaps) d = std::min(d, std::hypot(u - h.x, v - h.y) / h.radius);
      const float thinning = SmoothStep(0.45f, 1.05f, d + (rim - 0.5f) * 0.4f);
      // What a rim pushed out would leave near the square's edge goes, over
      // more texels than filtering and the first mipmaps read together.
      const float inside = 1.0f - SmoothStep(0.75f, 0.9f, std::max(std::fabs(u), std::fabs(v)));
      const float density = std::clamp((n - 0.2f) * 2.2f - thinning * 1.7f, 0.0f, 1.0f) * 0.85f * inside;
      const Rgba col = Mix(Rgba{0.66f, 0.74f, 0.85f, 1}, Rgba{1, 1, 1, 1}, std::sqrt(density));
      c.Set(x, y, ToArgb({col.r, col.g, col.b, density}));
    }
}

// The farmland far below area 3's middle stretch: one plate 480 units across,
// blended and drawn without fog, so nothing fades its edge into the haze:
// its rim stood against the sky as a hard straight line, and its near edge
// crossed the screen. The fields thin out from a little past half way to
// the square's edge to nothing well short of it, along a round rim that
// wanders in and out, as the cloud sea's drifts do. The rim keeps within
// the reach the plate may have inside the day sky as it drifts
// (ModelArt.cpp), where the sky, drawn opaque, cut it off in a hard curve.
void PaintLandscape(const TextureAsset& t, Canvas& c, const ArtFonts&) {
  const uint32_t seed = HashText(t.file);
  const Rgba fields[4] = {
      {0.32f, 0.5f, 0.22f, 1}, {0.55f, 0.55f, 0.28f, 1}, {0.24f, 0.38f, 0.18f, 1}, {0.62f, 0.5f, 0.32f, 1}};
  const Rgba river{0.18f, 0.35f, 0.55f, 1};
  constexpr int kField = 16;
  // A winding river across the land, wrapping with the tile: where its
  // middle runs down the texture at a texel's height (0 to 1 across).
  const auto riverMiddle = [&](float y) {
    return 0.5f + std::sin(y / F(t.height) * 2.0f * 3.14159265f) * 0.18f +
           (Fbm(0.0f, y / F(t.height) * 4, seed + 2, 3, 0, 4) - 0.5f) * 0.1f;
  };
  const float riverHalf = 0.02f * F(t.width);  // texels, across the texture
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      // Fields in rows of uneven patches, with hedges between them.
      const uint32_t h = Hash(seed, static_cast<uint32_t>(x / kField), static_cast<uint32_t>(y / (kField / 2)));
      Rgba col = fields[h % 4];
      col = Scale(col, 0.9f + 0.2f * Fbm(F(x) / 16.0f, F(y) / 16.0f, seed + 1, 3));
      if (x % kField == 0 || y % (kField / 2) == 0) col = Scale(col, 0.7f);
      // The river's banks shade off across the texels they cross, by the
      // texel's distance from the bank square to it: blue or not per
      // texel, magnified under the camera, they were staircases.
      const float at = F(y) + 0.5f;
      const float slope = (riverMiddle(at + 0.5f) - riverMiddle(at - 0.5f)) * F(t.width);
      const float across = std::fabs(F(x) + 0.5f - riverMiddle(at) * F(t.width)) - riverHalf;
      col = Mix(river, col, SmoothStep(-0.75f, 0.75f, across / std::sqrt(1.0f + slope * slope)));
      const float u = (F(x) + 0.5f) / F(t.width) * 2.0f - 1.0f, v = (F(y) + 0.5f) / F(t.height) * 2.0f - 1.0f;
      const float wander = (Fbm(F(x) / F(t.width) * 3, F(y) / F(t.height) * 3, seed + 3, 3, 3, 3) - 0.5f) * 0.3f;
      col.a = 1.0f - SmoothStep(0.55f, 0.75f, std::hypot(u, v) + wander);
      c.Set(x, y, ToArgb(col));
    }
}

}  // namespace assetgen
