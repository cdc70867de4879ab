// Min, Max, Clamp and Abs give bit for bit what std::min, std::max,
// std::clamp and std::fabs give, so game code can use them in their place
// without a change in any result: NaN, signed zeros and ties included.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/MinMax.h"

namespace {

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kValues[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 2.0f, kNaN, -kNaN, kInf, -kInf, 1e-40f};

TEST(MinMax, EveryPairAndTripleGivesTheStandardResult) {
  for (float a : kValues) {
    EXPECT_EQ(Bits(zet::Abs(a)), Bits(std::fabs(a))) << a;
    for (float b : kValues) {
      EXPECT_EQ(Bits(zet::Min(a, b)), Bits(std::min(a, b))) << a << " " << b;
      EXPECT_EQ(Bits(zet::Max(a, b)), Bits(std::max(a, b))) << a << " " << b;
      // Clamp's bounds are ordered (and neither NaN), as std::clamp asks.
      for (float high : kValues) {
        if (std::isnan(b) || std::isnan(high) || high < b) continue;
        EXPECT_EQ(Bits(zet::Clamp(a, b, high)), Bits(std::clamp(a, b, high))) << a << " " << b << " " << high;
      }
    }
  }
  // Ints, and the reference returned is one of the arguments.
  const int x = 3, y = 3;
  EXPECT_EQ(&zet::Min(x, y), &x);
  EXPECT_EQ(&zet::Max(x, y), &x);
  static_assert(zet::Clamp(7, 0, 5) == 5 && zet::Clamp(-1, 0, 5) == 0 && zet::Min(2, 1) == 1);
}

}  // namespace
