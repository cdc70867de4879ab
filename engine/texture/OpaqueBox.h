#pragma once
// The part of a pattern cell a blended draw can show: the box, in texture
// coordinates, outside which every sample reads only transparent texels, at
// every mip level, with the bilinear filter's reach (wrapped, as the
// sampler wraps). A billboard trimmed to it shades fewer pixels and shows
// the same picture, since the draws discard what has alpha 0.
#include <cstdint>
#include <span>

#include "engine/texture/PatternCells.h"

namespace zet {

// One mip level: 0xAARRGGBB texels, `pitch` words a row.
struct TexelLevel {
  const uint32_t* texels = nullptr;
  uint32_t width = 0, height = 0;
  uint32_t pitch = 0;
};

struct OpaqueBox {
  // Texture coordinates, inside the cell's own; the whole cell when nothing
  // can be trimmed.
  float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
  bool empty = false;  // every texel the cell can read is transparent
  bool trims = false;  // smaller than the cell
};

// The cell's box over the levels given. A cell whose corners are not an
// upright rectangle in the texture keeps its whole area.
OpaqueBox FindOpaqueBox(const PatternCell& cell, std::span<const TexelLevel> levels);

}  // namespace zet
