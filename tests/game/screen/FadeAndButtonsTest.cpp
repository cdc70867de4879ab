#include <cstdint>
#include <string>
#include <vector>

#include "game/save/Settings.h"
#include "game/screen/ButtonCheck.h"
#include "game/screen/FadeMask.h"
#include "tests/game/objects/ObjectWorld.h"

namespace core_test {
namespace {

using FadeMask = ObjectWorld;

// The alpha after each pass until the mask is gone; -1 marks the pass in
// which it disappeared.
std::vector<int32_t> AlphaPerPass(CFadeMask* mask, int maxPasses) {
  std::vector<int32_t> alphas;
  for (int pass = 0; pass < maxPasses; ++pass) {
    UpdateObjects();
    if (gObjectListA.empty()) {
      alphas.push_back(-1);
      break;
    }
    EXPECT_EQ(mask->spriteBlock.diffuse >> 24, static_cast<uint32_t>(mask->Alpha()));
    alphas.push_back(mask->Alpha());
  }
  return alphas;
}

TEST_F(FadeMask, AlphaRunsOverTheFramesThenTheMaskGoes) {
  struct Case {
    int32_t kind, frames;
    std::vector<int32_t> expected;  // first alphas, then the tail
    size_t passes;                  // passes until gone, the vanishing one included
    uint32_t grey;
  };
  const Case cases[] = {
      {1, 60, {0, 4, 8, 12, 17}, 62, 0x000000},
      {2, 10, {255, 229, 204, 178, 153, 127, 102, 76, 51, 25, 0, -1}, 12, 0x000000},
      {3, 0, {0, 255, -1}, 3, 0xFFFFFF},
      {4, 0, {255, 0, -1}, 3, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fade kind " + std::to_string(c.kind));
    DestroyAllObjects();
    auto* mask = new CFadeMask(c.kind, c.frames, 0.25f, 0);
    EXPECT_EQ(mask->spriteBlock.diffuse, (c.kind == 2 || c.kind == 4 ? 255u : 0u) << 24)
        << "no grey before the first Move";
    EXPECT_FLOAT_EQ(mask->spriteBlock.z, 0.25001f);
    const std::vector<int32_t> alphas = AlphaPerPass(mask, 100);
    ASSERT_EQ(alphas.size(), c.passes);
    EXPECT_EQ(std::vector<int32_t>(alphas.begin(), alphas.begin() + static_cast<long>(c.expected.size())), c.expected);
    if (c.kind == 1) {
      EXPECT_EQ(alphas[59], 250);  // 255 x 59 / 60 truncated
      EXPECT_EQ(alphas[60], 255);  // the 61st frame
      EXPECT_EQ(alphas[61], -1);
    }
  }
  auto* white = new CFadeMask(3, 10, 0.0f, 0);
  UpdateObjects();
  EXPECT_EQ(white->spriteBlock.diffuse & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(FadeMask, StopsWhilePausedUnlessItRunsWhilePaused) {
  auto* frozen = new CFadeMask(1, 10, 0.0f, 0);
  auto* running = new CFadeMask(1, 10, 0.0f, 1);
  UpdateObjects();
  gPause = 1;
  for (int i = 0; i < 5; ++i) UpdateObjects();
  EXPECT_EQ(frozen->Alpha(), 0);
  EXPECT_EQ(running->Alpha(), 127);  // its sixth frame: 255 x 5 / 10 truncated
  gPause = 0;
  UpdateObjects();
  EXPECT_EQ(frozen->Alpha(), 25);
}

TEST_F(FadeMask, HeldWhiteGoesWithTheScene) {
  gCurrentScene = 5;
  auto* mask = new CFadeMask(CFadeMask::kToWhiteHeld, 360, 0.00041f, 0);
  for (int i = 0; i < 400; ++i) UpdateObjects();
  ASSERT_EQ(gObjectListA.size(), 1u);
  EXPECT_EQ(mask->spriteBlock.diffuse, 0xFFFFFFFFu);
  gCurrentScene = 9;
  UpdateObjects();
  EXPECT_TRUE(gObjectListA.empty());
  gCurrentScene = 0;
}

class ButtonEdges : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettings(); }
  void TearDown() override { ResetSettings(); }
  static int32_t Button(int b) { return 1 << (4 + b); }
};

TEST_F(ButtonEdges, OneEdgePerPressAndOnlyAfterARelease) {
  // Default mapping: FIGHTER 0, ARMER 1, PAUSE 7.
  struct Frame {
    int32_t pad;
    uint8_t fighter, armer, pause, armerHeld;
  };
  const Frame frames[] = {
      {Button(0) | Button(1), 0, 0, 0, 1},  // held when the menu opened
      {Button(0) | Button(1), 0, 0, 0, 1},
      {0, 0, 0, 0, 0},
      {Button(0), 1, 0, 0, 0},
      {Button(0), 0, 0, 0, 0},  // still held
      {Button(0) | Button(7), 0, 0, 1, 0},
      {Button(1), 0, 1, 0, 1},                    // FIGHTER released this frame
      {Button(0) | Button(1) | 0xF, 1, 0, 0, 1},  // directions are not watched
      {Button(8), 0, 0, 0, 0},                    // not watched
  };
  GButtonCheck record;
  int index = 0;
  for (const Frame& f : frames) {
    UpdateButtonCheck(record, f.pad);
    EXPECT_EQ(record.fighterPressed, f.fighter) << index;
    EXPECT_EQ(record.armerPressed, f.armer) << index;
    EXPECT_EQ(record.pausePressed, f.pause) << index;
    EXPECT_EQ(record.armerHeld, f.armerHeld) << index;
    ++index;
  }
}

TEST_F(ButtonEdges, MappingIsReadOnEveryCall) {
  GButtonCheck record;
  UpdateButtonCheck(record, 0);
  // FIGHTER and PAUSE on one button: both edges in the same frame.
  SetSetting(3, kKeyFighter);
  SetSetting(3, kKeyPause);
  UpdateButtonCheck(record, Button(3));
  EXPECT_EQ(record.fighterPressed, 1);
  EXPECT_EQ(record.pausePressed, 1);
  // A number above 8 is never down.
  SetSetting(9, kKeyArmer);
  UpdateButtonCheck(record, 0);
  UpdateButtonCheck(record, -1);
  EXPECT_EQ(record.armerPressed, 0);
  EXPECT_EQ(record.armerHeld, 0);
}

}  // namespace
}  // namespace core_test
