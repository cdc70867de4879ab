#include "engine/texture/OpaqueBox.h"

#include <algorithm>
#include <cmath>

namespace zet {

namespace {

// A bilinear sample at c (texel units, centres at n + 0.5) reads texels
// floor(c - 0.5) and the next; a texel n is read from c in [n - 0.5,
// n + 1.5). One texel of margin either side keeps rounding on the safe side.
constexpr float kReachBefore = 1.0f;
constexpr float kReachAfter = 2.0f;

// Boxes that would keep nearly all of the cell are not worth the trim.
constexpr float kWorthTrimming = 0.98f;

}  // namespace

OpaqueBox FindOpaqueBox(const PatternCell& cell, std::span<const TexelLevel> levels) {
  OpaqueBox whole;
  const float u0 = std::min(cell.leftTopU, cell.rightTopU), u1 = std::max(cell.leftTopU, cell.rightTopU);
  const float v0 = std::min(cell.leftTopV, cell.leftBottomV), v1 = std::max(cell.leftTopV, cell.leftBottomV);
  whole.left = u0;
  whole.top = v0;
  whole.right = u1;
  whole.bottom = v1;
  const bool upright = cell.leftTopU == cell.leftBottomU && cell.rightTopU == cell.rightBottomU &&
                       cell.leftTopV == cell.rightTopV && cell.leftBottomV == cell.rightBottomV;
  if (!upright || !(u1 > u0) || !(v1 > v0) || levels.empty()) return whole;

  float left = u1, right = u0, top = v1, bottom = v0;
  bool any = false;
  for (const TexelLevel& level : levels) {
    if (level.texels == nullptr || level.width == 0 || level.height == 0) return whole;
    const auto w = static_cast<float>(level.width), h = static_cast<float>(level.height);
    // The cell's texels and one more each side (the filter's reach).
    const auto x0 = static_cast<int64_t>(std::floor(u0 * w)) - 1, x1 = static_cast<int64_t>(std::ceil(u1 * w));
    const auto y0 = static_cast<int64_t>(std::floor(v0 * h)) - 1, y1 = static_cast<int64_t>(std::ceil(v1 * h));
    const auto wrap = [](int64_t i, uint32_t n) { return static_cast<uint32_t>(((i % n) + n) % n); };
    for (int64_t y = y0; y <= y1; ++y) {
      const uint32_t* row = level.texels + static_cast<size_t>(wrap(y, level.height)) * level.pitch;
      for (int64_t x = x0; x <= x1; ++x) {
        if ((row[wrap(x, level.width)] >> 24) == 0) continue;
        any = true;
        left = std::min(left, (static_cast<float>(x) - kReachBefore) / w);
        right = std::max(right, (static_cast<float>(x) + kReachAfter) / w);
        top = std::min(top, (static_cast<float>(y) - kReachBefore) / h);
        bottom = std::max(bottom, (static_cast<float>(y) + kReachAfter) / h);
      }
    }
  }
  if (!any) {
    whole.empty = true;
    return whole;
  }
  OpaqueBox box;
  box.left = std::max(left, u0);
  box.right = std::min(right, u1);
  box.top = std::max(top, v0);
  box.bottom = std::min(bottom, v1);
  if (!(box.right > box.left) || !(box.bottom > box.top)) {
    whole.empty = true;
    return whole;
  }
  box.trims = (box.right - box.left) * (box.bottom - box.top) < kWorthTrimming * (u1 - u0) * (v1 - v0);
  return box.trims ? box : whole;
}

}  // namespace zet
