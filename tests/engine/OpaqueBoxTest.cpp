// The box a billboard is trimmed to: what any sample of the cell can read
// that is not transparent, at every mip level, wrapping as the sampler does.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/texture/OpaqueBox.h"
#include "engine/texture/PatternCells.h"

namespace {

using zet::FindOpaqueBox;
using zet::OpaqueBox;
using zet::PatternCell;
using zet::TexelLevel;

// A square texture of `size` texels, transparent but for the texels given,
// with a second level (half size) transparent but for its own.
struct Texture {
  uint32_t size;
  std::vector<uint32_t> level0, level1;
  explicit Texture(uint32_t s) : size(s), level0(s * s, 0x00FFFFFFu), level1(s * s / 4, 0x00FFFFFFu) {}
  void Set0(uint32_t x, uint32_t y) { level0[y * size + x] = 0x01FFFFFFu; }
  void Set1(uint32_t x, uint32_t y) { level1[y * (size / 2) + x] = 0x80FFFFFFu; }
  std::vector<TexelLevel> Levels() const {
    return {{level0.data(), size, size, size}, {level1.data(), size / 2, size / 2, size / 2}};
  }
};

PatternCell Cell(float u0, float v0, float u1, float v1) { return {0, 0, u0, v0, u1, v0, u1, v1, u0, v1, 1}; }

TEST(OpaqueBox, CoversEveryTexelASampleCanReadAtAnyLevel) {
  struct Case {
    std::string what;
    void (*paint)(Texture&);
    PatternCell cell;
    bool empty, trims;
    float left, top, right, bottom;  // in texels of level 0, when trimmed
  };
  const float a = 1.0f / 64.0f;
  const std::vector<Case> cases = {
      {"all transparent", [](Texture&) {}, Cell(0, 0, 1, 1), true, false, 0, 0, 0, 0},
      // Texel (20, 30) of level 0: read from 19.5 to 21.5; one texel of
      // margin besides.
      {"one texel", [](Texture& t) { t.Set0(20, 30); }, Cell(0, 0, 1, 1), false, true, 19, 29, 22, 32},
      // Texel (10, 10) of level 1 spans level-0 texels 20 to 22.
      {"one texel of level 1", [](Texture& t) { t.Set1(10, 10); }, Cell(0, 0, 1, 1), false, true, 18, 18, 24, 24},
      {"both levels",
       [](Texture& t) {
         t.Set0(20, 30);
         t.Set1(10, 10);
       },
       Cell(0, 0, 1, 1), false, true, 18, 18, 24, 32},
      // The left cell of two: its left edge reads the right cell's last
      // column through the wrap, its right edge the right cell's first.
      {"wrapped neighbour", [](Texture& t) { t.Set0(63, 5); }, Cell(0, 0, 0.5f, 1), false, true, 0, 4, 1, 7},
      {"next cell's edge", [](Texture& t) { t.Set0(32, 5); }, Cell(0, 0, 0.5f, 1), false, true, 31, 4, 32, 7},
      {"far in the next cell", [](Texture& t) { t.Set0(40, 5); }, Cell(0, 0, 0.5f, 1), true, false, 0, 0, 0, 0},
      {"corners: nothing to trim",
       [](Texture& t) {
         t.Set0(0, 0);
         t.Set0(63, 63);
       },
       Cell(0, 0, 1, 1), false, false, 0, 0, 64, 64},
  };
  for (const Case& c : cases) {
    Texture t(64);
    c.paint(t);
    const std::vector<TexelLevel> levels = t.Levels();
    const OpaqueBox box = FindOpaqueBox(c.cell, levels);
    EXPECT_EQ(box.empty, c.empty) << c.what;
    EXPECT_EQ(box.trims, c.trims) << c.what;
    if (!c.trims) continue;
    EXPECT_FLOAT_EQ(box.left, c.left * a) << c.what;
    EXPECT_FLOAT_EQ(box.top, c.top * a) << c.what;
    EXPECT_FLOAT_EQ(box.right, c.right * a) << c.what;
    EXPECT_FLOAT_EQ(box.bottom, c.bottom * a) << c.what;
  }
}

TEST(OpaqueBox, ACellThatIsNotUprightOrHasNoLevelsStaysWhole) {
  Texture t(64);
  t.Set0(20, 30);
  PatternCell turned = Cell(0, 0, 1, 1);
  turned.rightTopV = 0.1f;
  const std::vector<TexelLevel> levels = t.Levels();
  for (const auto& [what, cell, given] :
       {std::tuple{"turned", turned, levels.size()}, std::tuple{"no levels", Cell(0, 0, 1, 1), size_t{0}}}) {
    const OpaqueBox box = FindOpaqueBox(cell, std::span(levels.data(), given));
    EXPECT_FALSE(box.trims) << what;
    EXPECT_FALSE(box.empty) << what;
    EXPECT_FLOAT_EQ(box.right, 1.0f) << what;
  }
}

}  // namespace
