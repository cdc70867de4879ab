/*
 * Turns an image size and a cell size into a list of texture-coordinate rectangles, row by row
 * from the top left. CutPatternGrid sets the cells edge to edge, while CutPatternStepped moves
 * their origins by a step of its own. Both check their arguments before clearing the caller's
 * vector, so a refused cut leaves the old cells in place.
 */
#include "engine/texture/PatternCells.h"

#include <algorithm>

namespace zet {

namespace {

PatternCell MakeCell(int w, int h, float left, float top, float right, float bottom) {
  return PatternCell{w, h, left, top, right, top, right, bottom, left, bottom, 1};
}

}  // namespace

bool CutPatternGrid(uint32_t imageWidth, uint32_t imageHeight, int cellWidth, int cellHeight, int count,
                    std::vector<PatternCell>& cells) {
  if (cellWidth <= 0 || cellHeight <= 0) return false;
  const uint32_t w = static_cast<uint32_t>(cellWidth);
  const uint32_t h = static_cast<uint32_t>(cellHeight);
  // Raising the size to at least one cell keeps columns and rows from being 0: a 32-pixel image
  // with 64-pixel cells gives one column with du = 1.
  const uint32_t width = std::max(imageWidth, w);
  const uint32_t height = std::max(imageHeight, h);
  const uint32_t columns = width / w;
  const uint32_t rows = height / h;
  // For a width of 100 and cells of 30, du is 0.3 and the 3 columns end at 0.9.
  const float du = static_cast<float>(w) / static_cast<float>(width);
  const float dv = static_cast<float>(h) / static_cast<float>(height);

  cells.clear();
  const size_t wanted = count > 0 ? static_cast<size_t>(count) : 1;
  // Bounded by the grid, so a huge count does not reserve memory for cells that cannot exist.
  cells.reserve(std::min<size_t>(wanted, static_cast<size_t>(columns) * rows));
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < columns; ++c) {
      cells.push_back(MakeCell(cellWidth, cellHeight, static_cast<float>(c) * du, static_cast<float>(r) * dv,
                               static_cast<float>(c + 1) * du, static_cast<float>(r + 1) * dv));
      if (cells.size() >= wanted) return true;
    }
  }
  return true;
}

bool CutPatternStepped(uint32_t imageWidth, uint32_t imageHeight, int cellWidth, int cellHeight, int stepX, int stepY,
                       int count, std::vector<PatternCell>& cells) {
  if (cellWidth <= 0 || cellHeight <= 0) return false;
  if (stepX <= 0 && stepY <= 0) return false;
  const uint32_t w = static_cast<uint32_t>(cellWidth);
  const uint32_t h = static_cast<uint32_t>(cellHeight);
  const uint32_t width = std::max(imageWidth, w);
  const uint32_t height = std::max(imageHeight, h);
  // A negative step on one axis (the other being positive) walks no further
  // along it: one column or row, like a step of 0.
  const uint32_t columns = stepX > 0 ? (width - w) / static_cast<uint32_t>(stepX) + 1 : 1;
  // Only origins whose whole cell fits are counted: height 100, cell 40 and step 20 give 60 / 20 +
  // 1 = 4 rows, at 0, 20, 40 and 60.
  const uint32_t rows = stepY > 0 ? (height - h) / static_cast<uint32_t>(stepY) + 1 : 1;
  const float du = static_cast<float>(w) / static_cast<float>(width);
  const float dv = static_cast<float>(h) / static_cast<float>(height);
  // A negative step makes this negative too, but that axis has only index 0, so the origin stays
  // at 0.
  const float su = static_cast<float>(stepX) / static_cast<float>(width);
  const float sv = static_cast<float>(stepY) / static_cast<float>(height);

  cells.clear();
  const size_t wanted = count > 0 ? static_cast<size_t>(count) : 1;
  cells.reserve(std::min<size_t>(wanted, static_cast<size_t>(columns) * rows));
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < columns; ++c) {
      const float left = static_cast<float>(c) * su;
      const float top = static_cast<float>(r) * sv;
      cells.push_back(MakeCell(cellWidth, cellHeight, left, top, left + du, top + dv));
      if (cells.size() >= wanted) return true;
    }
  }
  return true;
}

}  // namespace zet
