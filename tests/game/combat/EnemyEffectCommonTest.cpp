#include <cmath>

#include "game/combat/EnemyEffectCommon.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

using CommonEffect = CombatWorld;

float DistanceToEye(const zet::BillboardDrawBlock& b) {
  return std::hypot(gCameraEye.x - b.x, gCameraEye.y - b.y, gCameraEye.z - b.z);
}

TEST_F(CommonEffect, PopRunsThroughItsColourRowTwoFramesACellAndGrows) {
  for (int32_t row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    auto* pop = new CEnemyEffectCommon(nullptr, kEffectPop, 1.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, row, 0.0f);
    ObjectRef<CEnemyEffectCommon> ref(pop);
    const float startDistance = DistanceToEye(pop->billboardBlock);
    for (int frame = 0; frame < 16; ++frame) {
      drawn.Clear();
      UpdateObjects();
      if (frame < 15) {
        ASSERT_EQ(drawn.billboards.size(), 1u) << frame;
        const zet::BillboardDrawBlock& b = drawn.billboards[0].block;
        EXPECT_EQ(b.patternCell, 64 + 8 * row + frame / 2) << frame;
        EXPECT_FLOAT_EQ(b.scaleX, 1.0f + 0.25f * static_cast<float>(frame + 1)) << frame;
        EXPECT_EQ(b.texture, CombatSink::Fake<zet::CzetTexture>(23));
        EXPECT_EQ(b.blendMode, zet::kBlendAdd);
        // Pulled 3 toward the camera once, on its first frame.
        EXPECT_NEAR(DistanceToEye(b), startDistance - 3.0f, 1e-4f) << frame;
      } else {
        EXPECT_TRUE(drawn.billboards.empty());  // ends in its 16th move
      }
    }
    EXPECT_FALSE(ref);
  }
}

TEST_F(CommonEffect, FlashDimsAndShrinksForEightFrames) {
  ObjectRef<CEnemyEffectCommon> flash(
      new CEnemyEffectCommon(nullptr, kEffectFlash, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f));
  for (int frame = 1; frame <= 8; ++frame) {
    drawn.Clear();
    UpdateObjects();
    if (frame < 8) {
      ASSERT_EQ(drawn.billboards.size(), 1u) << frame;
      const zet::BillboardDrawBlock& b = drawn.billboards[0].block;
      const float grey = static_cast<float>(255 - 25 * frame) / 255.0f;
      EXPECT_FLOAT_EQ(b.colour1[0], grey) << frame;
      EXPECT_FLOAT_EQ(b.colour1[3], 1.0f);
      EXPECT_NEAR(b.scaleX, 2.0f - 0.1f * static_cast<float>(frame), 1e-5f) << frame;
      EXPECT_EQ(b.patternCell, 1);
      EXPECT_EQ(b.texture, CombatSink::Fake<zet::CzetTexture>(33));
    } else {
      EXPECT_TRUE(drawn.billboards.empty());
    }
  }
  EXPECT_FALSE(flash);
}

}  // namespace
}  // namespace combat_test
