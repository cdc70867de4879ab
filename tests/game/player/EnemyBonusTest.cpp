// Score pop-ups: the glyphs a chain or multiplier pop-up makes, their cells
// and places, and how long they and their pop-up live.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/ObjectLink.h"
#include "game/player/EnemyBonus.h"
#include "game/player/PlayerSlots.h"
#include "tests/harness/GameHarness.h"

namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;

// Digits are 20 apart and the first stands 10 to the left for each digit: three start at -30, five
// at -50. The sign follows at 10 per digit plus 4, so 34 and 54. A digit's cell is 16 times its
// value plus 6: 5 gives 86, 0 gives 6.
TEST(ScorePopUps, MultiplierPopUpSpellsThePointsWithTheSignToTheirRight) {
  struct Case {
    int32_t points;
    int32_t multiplier;
    std::vector<int32_t> digitOffsets;
    std::vector<int32_t> digitCells;
    int32_t signOffset;
    int32_t signCell;
  };
  const Case cases[] = {
      {500, 2, {-30, -10, 10}, {86, 6, 6}, 34, 10},
      {12345, 16, {-50, -30, -10, 10, 30}, {22, 38, 54, 70, 86}, 54, 122},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("points " + std::to_string(c.points));
    GameHarness game({.startGame = false});
    new CEnemyBonus(kBonusMultiplier, c.multiplier, 1.0f, 0.0f, 2.0f, c.points);
    game.Step(1);
    const auto digits = FindObjects<CBonusFontObject>(kGlyphDigit);
    const auto signs = FindObjects<CBonusFontObject>(kGlyphMultiplier);
    // Asserted, not just expected, because signs[0] is read next and would not exist if the sign
    // were missing.
    ASSERT_EQ(digits.size(), c.digitOffsets.size());
    ASSERT_EQ(signs.size(), 1u);
    // Each glyph sits at the projected point plus its offset.
    const float originX = signs[0]->spriteBlock.x - static_cast<float>(c.signOffset);
    std::vector<int32_t> offsets, cells;
    for (const CBonusFontObject* d : digits) {
      offsets.push_back(static_cast<int32_t>(d->spriteBlock.x - originX));
      cells.push_back(d->spriteBlock.patternCell);
      EXPECT_EQ(d->spriteBlock.y, signs[0]->spriteBlock.y);
    }
    // Both lists are in the order the glyphs were found, so the leading digit has to come first.
    EXPECT_EQ(offsets, c.digitOffsets);
    EXPECT_EQ(cells, c.digitCells);
    EXPECT_EQ(signs[0]->spriteBlock.patternCell, c.signCell);
  }
}

TEST(ScorePopUps, ChainPictureAndMultiplierSignCells) {
  // A chain picture's cell is four times the chain number: 8 gives 32, 1 gives 4.
  EXPECT_EQ(CBonusFontObject::Cell(kGlyphChain, 8, 0), 32);
  EXPECT_EQ(CBonusFontObject::Cell(kGlyphChain, 1, 0), 4);
  EXPECT_EQ(CBonusFontObject::Cell(kGlyphMultiplier, 16, 0), 122);
  EXPECT_EQ(CBonusFontObject::Cell(kGlyphMultiplier, 2, 0), 10);

  GameHarness game({.startGame = false});
  // The same cell again, this time through a real pop-up and on to the draw list.
  new CEnemyBonus(kBonusChain, 8, 0.0f, 0.0f, 0.0f, 0);
  game.Step(1);
  const auto chain = FindObjects<CBonusFontObject>(kGlyphChain);
  ASSERT_EQ(chain.size(), 1u);
  EXPECT_EQ(chain[0]->spriteBlock.patternCell, 32);
  bool drawn = false;
  for (const harness::DrawRecord& d : game.Draws())
    drawn |= d.kind == harness::DrawKind::kSprite && d.slot == kSpriteBonusChain;
  EXPECT_TRUE(drawn) << "from the chain pictures' sprite slot";
}

TEST(ScorePopUps, ChainBillboardOpensHoldsAndFlattens) {
  GameHarness game({.startGame = false});
  auto* popUp = new CEnemyBonus(kBonusChain, 3, 0.0f, 0.0f, 0.0f, 0);
  game.Step(10);
  EXPECT_NEAR(popUp->billboardBlock.scaleY, 2.0f, 1e-5f);
  EXPECT_EQ(popUp->billboardBlock.scaleX, 2.0f);
  game.Step(30);  // frame 40 turns it
  EXPECT_NEAR(popUp->billboardBlock.scaleY, 2.0f, 1e-5f);
  // Frames 41 to 47: the height comes down to exactly 0 while the width gains 0.3 a frame, from 2
  // to 4.1.
  game.Step(7);
  EXPECT_EQ(popUp->billboardBlock.scaleY, 0.0f);
  EXPECT_NEAR(popUp->billboardBlock.scaleX, 2.0f + 7 * 0.3f, 1e-4f);
}

TEST(ScorePopUps, GlyphsOpenCloseAndEndWithTheirPopUp) {
  GameHarness game({.startGame = false});
  new CEnemyBonus(kBonusMultiplier, 4, 0.0f, 0.0f, 0.0f, 70);
  game.Step(1);  // made, then their start state
  // The leading 7 of 70. The pointer is last read on frame 123, before the glyphs are deleted.
  CBonusFontObject* digit = FindObjects<CBonusFontObject>(kGlyphDigit)[0];
  game.Step(10);
  EXPECT_NEAR(digit->spriteBlock.scaleY, 1.0f, 1e-5f) << "open after ten frames";
  game.Step(1);
  EXPECT_NEAR(digit->spriteBlock.scaleY, 1.1f, 1e-5f) << "drawn a tenth over while held";
  // Open for 121 frames, then closed within ten more.
  game.Step(110);
  EXPECT_NEAR(digit->spriteBlock.scaleY, 1.1f, 1e-5f) << "the digit's height: still held on its frame 122";
  game.Step(1);
  // Closing counts down from the open scale of 1, not from the 1.1 drawn while held, so its first
  // frame shows 0.9.
  EXPECT_NEAR(digit->spriteBlock.scaleY, 0.9f, 1e-5f) << "the digit's height: closing on its frame 123";
  game.Step(10);
  EXPECT_EQ(CountObjects<CBonusFontObject>(), 0u);
  EXPECT_EQ(CountObjects<CEnemyBonus>(), 1u);
  // The steps so far add up to 133 (1 + 10 + 1 + 110 + 1 + 10), so this brings the pop-up to its
  // 180th frame, long after its glyphs have gone.
  game.Step(180 - 133);
  EXPECT_EQ(CountObjects<CEnemyBonus>(), 1u);
  game.Step(1);
  EXPECT_EQ(CountObjects<CEnemyBonus>(), 0u) << "gone after its 180th frame";

  // A pop-up removed early takes its glyphs with it on their next frame.
  auto* early = new CEnemyBonus(kBonusMultiplier, 4, 0.0f, 0.0f, 0.0f, 1234);
  game.Step(3);
  // Four digits and the sign.
  ASSERT_EQ(CountObjects<CBonusFontObject>(), 5u);
  // The glyphs are still opening here, so only the loss of their pop-up can end them in the next
  // frame.
  KillObject(early);
  game.Step(1);
  EXPECT_EQ(CountObjects<CBonusFontObject>(), 0u);
}

}  // namespace
