#include <gtest/gtest.h>

#include <vector>

#include "game/screen/FadeEnvelope.h"

namespace {

// Up to the ceiling and held there, then down to nothing: the piece is
// done on the frame its alpha reaches 0, not before, and never below it.
TEST(FadeEnvelope, RisesToItsPeakHoldsThenFallsToNothingOnce) {
  constexpr FadeEnvelope envelope{4, 16, 10};
  int32_t alpha = 0;
  std::vector<int32_t> seen;
  for (int frame = 0; frame < 4; ++frame) {
    EXPECT_FALSE(envelope.Step(alpha, true));
    seen.push_back(alpha);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{4, 8, 10, 10}));
  EXPECT_TRUE(envelope.Step(alpha, false)) << "10 - 16 ends at 0 at once";
  EXPECT_EQ(alpha, 0);

  alpha = 33;  // above the peak: brought back within it on the next step
  EXPECT_FALSE(envelope.Step(alpha, true));
  EXPECT_EQ(alpha, 10);
  constexpr FadeEnvelope slow{1, 8, 64};
  alpha = 17;
  EXPECT_FALSE(slow.Step(alpha, false));
  EXPECT_EQ(alpha, 9);
  EXPECT_FALSE(slow.Step(alpha, false));
  EXPECT_EQ(alpha, 1);
  EXPECT_TRUE(slow.Step(alpha, false));
  EXPECT_EQ(alpha, 0);
}

}  // namespace
