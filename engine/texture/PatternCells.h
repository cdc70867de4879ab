#pragma once
// Pattern cells: rectangles of a texture given as texture coordinates, which
// sprites, billboards, bullets and the fonts draw by index. The cutting is pure
// arithmetic on the source image size, kept apart from the texture object.
#include <cstdint>
#include <vector>

namespace zet {

// One cell, eleven 32-bit words; the draw code reads the corners in the order
// top-left, top-right, bottom-right, bottom-left.
struct PatternCell {
  int32_t width;  // pixels, as requested
  int32_t height;
  float leftTopU, leftTopV;
  float rightTopU, rightTopV;
  float rightBottomU, rightBottomV;
  float leftBottomU, leftBottomV;
  int32_t flag;  // 1 in every cell a cut makes
};
static_assert(sizeof(PatternCell) == 44);

// Cuts a grid of cells w x h, row by row, until count cells exist or the grid
// runs out; count 0 (or less) still makes one cell. An image smaller than a
// cell counts as one cell wide (or high). The coordinate steps are w / width
// and h / height in floating point, so a width that is not a multiple of w
// leaves a strip uncovered at the right instead of stretching the cells.
// False, with cells untouched, when w or h is not positive.
bool CutPatternGrid(uint32_t imageWidth, uint32_t imageHeight, int cellWidth, int cellHeight, int count,
                    std::vector<PatternCell>& cells);

// As CutPatternGrid, but cell origins advance by stepX and stepY pixels, so
// cells may overlap; a step of 0 keeps that axis to one column (or row).
// Also false when both steps are 0 or less.
bool CutPatternStepped(uint32_t imageWidth, uint32_t imageHeight, int cellWidth, int cellHeight, int stepX, int stepY,
                       int count, std::vector<PatternCell>& cells);

}  // namespace zet
