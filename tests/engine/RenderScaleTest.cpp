#include <gtest/gtest.h>

#include "engine/canvas/RenderScale.h"

namespace {

using zet::RenderScale;

// Frames of one cost, each configured first as the canvas does.
void Frames(RenderScale& scale, int count, double ms, int setting = RenderScale::kAuto, bool software = true,
            int skipped = 0) {
  for (int i = 0; i < count; ++i) {
    scale.Configure(setting, software, skipped);
    scale.FrameDrawn(ms);
  }
  scale.Configure(setting, software, skipped);
}

TEST(RenderScaleTest, AFixedSizeHoldsWhateverTheFramesCost) {
  struct Case {
    int setting, percent;
  };
  for (const Case& c : {Case{100, 100}, Case{75, 75}, Case{40, 40}, Case{10, 40}, Case{250, 100}}) {
    for (bool software : {true, false}) {
      RenderScale scale;
      Frames(scale, 100, 80.0, c.setting, software);
      EXPECT_EQ(scale.Percent(), c.percent) << c.setting << (software ? " software" : " graphics card");
      Frames(scale, 100, 1.0, c.setting, software);
      EXPECT_EQ(scale.Percent(), c.percent) << c.setting << (software ? " software" : " graphics card");
    }
  }
}

TEST(RenderScaleTest, AutoIsTheFullSizeOnAGraphicsCard) {
  RenderScale scale;
  Frames(scale, 200, 80.0, RenderScale::kAuto, false);
  EXPECT_EQ(scale.Percent(), 100);
  // Negative settings count as "auto".
  Frames(scale, 200, 80.0, -3, false);
  EXPECT_EQ(scale.Percent(), 100);
}

// Late frames now and then lose as many frames as a run of them: three
// within half a second draw smaller, spread or in a row; two in half a
// second (a scene loading) do not.
TEST(RenderScaleTest, AutoDrawsSmallerAfterThreeLateFramesWithinHalfASecond) {
  struct Case {
    const char* what;
    int lateEvery;  // one late frame, then lateEvery - 1 in time
    bool smaller;
  };
  for (const Case& c : {Case{"in a row", 1, true}, Case{"one in four", 4, true}, Case{"one in fourteen", 14, true},
                        Case{"one in sixteen", 16, false}, Case{"one in a second", 60, false}}) {
    RenderScale scale;
    Frames(scale, 10, 10.0);
    for (int i = 0; i < 20; ++i) {
      Frames(scale, 1, 30.0);
      Frames(scale, c.lateEvery - 1, 10.0);
    }
    EXPECT_EQ(scale.Percent() < 100, c.smaller) << c.what;
  }
}

// A frame costing 26.7 ms at the full size (twice the 13.3 ms aimed at)
// is drawn at about 1 / sqrt(2) of the width and height; the part that
// does not shrink may take a further step.
TEST(RenderScaleTest, AutoShrinksTheAreaWithTheCostAndHoldsOnceFramesAreInTime) {
  RenderScale scale;
  Frames(scale, 3, 1000.0 / 60.0 * 1.6);
  EXPECT_EQ(scale.Percent(), 70);
  // In time but not cheap: the size holds.
  Frames(scale, 300, 12.0);
  EXPECT_EQ(scale.Percent(), 70);
}

TEST(RenderScaleTest, AutoGoesNoLowerThanItsSmallestSize) {
  RenderScale scale;
  Frames(scale, 300, 500.0);
  EXPECT_EQ(scale.Percent(), RenderScale::kSmallest);
}

TEST(RenderScaleTest, AutoGrowsBackOnceASecondOfFramesIsCheap) {
  RenderScale scale;
  Frames(scale, 300, 500.0);
  ASSERT_EQ(scale.Percent(), RenderScale::kSmallest);
  Frames(scale, 59, 2.0);
  EXPECT_EQ(scale.Percent(), RenderScale::kSmallest);
  Frames(scale, 1, 2.0);
  EXPECT_GT(scale.Percent(), RenderScale::kSmallest);
  Frames(scale, 600, 2.0);
  EXPECT_EQ(scale.Percent(), 100);
}

TEST(RenderScaleTest, SkippedFramesGiveEachDrawnFrameTheirTime) {
  RenderScale scale;
  // One frame in two drawn: 30 ms is within its 33 ms.
  Frames(scale, 100, 30.0, RenderScale::kAuto, true, 1);
  EXPECT_EQ(scale.Percent(), 100);
  Frames(scale, 3, 30.0, RenderScale::kAuto, true, 0);
  EXPECT_LT(scale.Percent(), 100);
}

TEST(RenderScaleTest, AutoComesBackWhereItWasAfterAFixedSize) {
  RenderScale scale;
  Frames(scale, 3, 1000.0 / 60.0 * 1.6);
  ASSERT_EQ(scale.Percent(), 70);
  Frames(scale, 100, 80.0, 100);
  EXPECT_EQ(scale.Percent(), 100);
  Frames(scale, 1, 12.0);
  EXPECT_EQ(scale.Percent(), 70);
}

}  // namespace
