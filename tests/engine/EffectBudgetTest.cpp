#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/RenderScale.h"
#include "engine/render/EffectBudget.h"

namespace {

using zet::EffectBudget;
using zet::EffectCandidate;
using zet::EffectLook;
using zet::EffectVerdict;

constexpr float kLarge = 0.25f;
constexpr float kSmall = EffectBudget::kLargeShare / 2.0f;

std::vector<EffectVerdict> Judge(const std::vector<EffectCandidate>& candidates, bool active = true) {
  EffectBudget budget;
  budget.SetActive(active);
  std::vector<EffectVerdict> verdicts(candidates.size());
  budget.Judge(candidates, verdicts);
  return verdicts;
}

// Large fireballs made one a frame, the oldest listed first (as the object
// pass draws them): the cap's youngest stay, the next ones fade by rank,
// the oldest are left out.
TEST(EffectBudget, PastTheCapTheOldestFadeFirstThenGo) {
  const int cap = EffectBudget::kFireballCap;
  const int count = cap + EffectBudget::kFadeRanks + 3;
  std::vector<EffectCandidate> fireballs;
  for (int i = 0; i < count; ++i) fireballs.push_back({EffectLook::kFireball, count - 1 - i, kLarge});
  const std::vector<EffectVerdict> v = Judge(fireballs);
  for (int rank = 0; rank < count; ++rank) {
    const float fade = v[static_cast<size_t>(count - 1 - rank)].fade;
    if (rank < cap) {
      EXPECT_EQ(fade, 1.0f) << rank;
    } else if (rank < cap + EffectBudget::kFadeRanks) {
      EXPECT_GT(fade, 0.0f) << rank;
      EXPECT_LT(fade, v[static_cast<size_t>(count - rank)].fade) << rank;  // dimmer than the next younger
    } else {
      EXPECT_EQ(fade, 0.0f) << rank;
    }
  }
}

TEST(EffectBudget, OnlyLargeEffectsCountAndEachLookHasItsOwnCap) {
  struct Case {
    EffectLook look;
    float share;
    int count;
    int keptWhole;  // of count, all of one age
    bool halved;
  };
  const Case cases[] = {
      {EffectLook::kFireball, kLarge, 30, EffectBudget::kFireballCap, false},
      {EffectLook::kGlow, kLarge, 30, EffectBudget::kGlowCap, true},
      {EffectLook::kShard, kLarge, 60, EffectBudget::kShardCap, false},
      {EffectLook::kSmoke, kLarge, 40, EffectBudget::kSmokeCap, false},
      {EffectLook::kSmoke, kSmall, 200, 200, false},
      {EffectLook::kFireball, kSmall, 200, 200, false},
      {EffectLook::kGlow, kSmall, 200, 200, false},
      {EffectLook::kNone, 1.0f, 200, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.look));
    SCOPED_TRACE(c.share);
    const std::vector<EffectVerdict> v =
        Judge(std::vector<EffectCandidate>(static_cast<size_t>(c.count), {c.look, 5, c.share}));
    int whole = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      whole += v[i].fade == 1.0f ? 1 : 0;
      EXPECT_EQ(v[i].halfSize, c.halved);
    }
    EXPECT_EQ(whole, c.keptWhole);
    // Of equal ages the later made are the younger.
    EXPECT_EQ(v.back().fade, 1.0f);
  }
  // Looks do not share a cap: a cap's worth of each stays whole.
  std::vector<EffectCandidate> mixed;
  for (int i = 0; i < EffectBudget::kGlowCap; ++i) mixed.push_back({EffectLook::kGlow, 1, kLarge});
  for (int i = 0; i < EffectBudget::kFireballCap; ++i) mixed.push_back({EffectLook::kFireball, 1, kLarge});
  for (const EffectVerdict& v : Judge(mixed)) EXPECT_EQ(v.fade, 1.0f);
}

TEST(EffectBudget, InactiveItLeavesEveryEffectAsMade) {
  const std::vector<EffectCandidate> many(100, {EffectLook::kGlow, 3, 1.0f});
  for (const EffectVerdict& v : Judge(many, false)) {
    EXPECT_EQ(v.fade, 1.0f);
    EXPECT_FALSE(v.halfSize);
  }
}

// The canvas sets the budget active where "auto" stands at its floor on a
// software renderer, and nowhere else.
TEST(EffectBudget, ActsOnlyWhereAutoIsAtItsFloorOnASoftwareRenderer) {
  using zet::RenderScale;
  struct Case {
    int setting;
    bool software;
    double ms;  // every frame's cost
    bool floor;
  };
  const Case cases[] = {
      {RenderScale::kAuto, true, 200.0, true},       // auto driven down to its floor
      {RenderScale::kAuto, true, 5.0, false},        // auto at the full size
      {RenderScale::kAuto, false, 200.0, false},     // a graphics card
      {RenderScale::kFull, true, 200.0, false},      // the full size, however slow
      {RenderScale::kSmallest, true, 200.0, false},  // a fixed smallest size is the player's choice
  };
  for (const Case& c : cases) {
    RenderScale scale;
    for (int i = 0; i < 300; ++i) {
      scale.Configure(c.setting, c.software, 0);
      scale.FrameDrawn(c.ms);
    }
    scale.Configure(c.setting, c.software, 0);
    EXPECT_EQ(scale.AtAutoFloor(), c.floor) << c.setting << " " << c.software << " " << c.ms;
  }
}

}  // namespace
