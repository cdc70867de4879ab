#include <cstdint>
#include <vector>

#include "engine/render/SceneLighting.h"
#include "game/scenery/EnemyFog.h"
#include "tests/game/combat/CombatWorld.h"

namespace combat_test {
namespace {

constexpr uint32_t Argb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

struct FogState {
  uint32_t colour;
  float start, end, density;
  int32_t kind, mode;
  bool operator==(const FogState&) const = default;
};

// Every test starts from black exponential table fog, range 20 to 240.
class Fog : public CombatWorld {
 protected:
  void SetUp() override {
    CombatWorld::SetUp();
    ASSERT_NE(gFog, nullptr) << "the game system makes the fog settings";
    Restart();
  }

  // No fog objects, and the fog as every test starts.
  static void Restart() {
    DestroyAllObjects();
    zet::FogSettings& fog = *gFog;
    fog.colour = Argb(0, 0, 0);
    fog.start = 20.0f;
    fog.end = 240.0f;
    fog.density = 0.1f;
    fog.kind = 2;
    fog.mode = 1;
  }

  static FogState Now() {
    const zet::FogSettings& f = *gFog;
    return {f.colour, f.start, f.end, f.density, f.kind, f.mode};
  }

  // Passes until the preset object is gone (the pass that kills it
  // counts), or -1 when it is still there after `limit`.
  static int PassesUntilGone(CEnemyFog* fog, int limit) {
    ObjectRef<CEnemyFog> ref(fog);
    for (int pass = 1; pass <= limit; ++pass) {
      UpdateObjects();
      if (!ref.LiveObject()) return pass;
    }
    return -1;
  }
};

TEST_F(Fog, InstantPresetsApplyInTheirFirstFrameAndEnd) {
  struct Case {
    int32_t kind;
    uint32_t colour;
    float start, end;
    float density;  // 0.1 = left as it was
    bool linear;    // else the fog kind and mode stay as they were
  };
  const Case cases[] = {
      {kFogBlack, Argb(0, 0, 0), 20, 240, 0.4f, true},          {kFogHaze, Argb(181, 191, 202), 20, 100, 0.4f, true},
      {kFogHazeFar, Argb(181, 191, 202), 70, 120, 0.4f, true},  {kFogBlackNear, Argb(0, 0, 0), 0, 80, 0.1f, false},
      {kFogRoseClear, Argb(202, 182, 181), 0, 240, 0.1f, true},
  };
  for (const Case& c : cases) {
    Restart();
    SCOPED_TRACE(c.kind);
    gFog->colour = Argb(9, 9, 9);
    EXPECT_EQ(PassesUntilGone(new CEnemyFog(c.kind), 5), 1);
    const FogState expected{c.colour, c.start, c.end, c.density, c.linear ? 1 : 2, c.linear ? 3 : 1};
    EXPECT_EQ(Now(), expected);
  }
}

TEST_F(Fog, BlendsArriveAtTheirTargetAfterTheirWaitAndSteps) {
  struct Case {
    int32_t kind;
    int passes;  // the first records the start, then the wait, then one step of t a pass
    uint32_t colour;
    float start, end;
  };
  // Float steps of t: 0.001 needs 1001 additions to reach 1, 0.01 101,
  // 0.005 201, 0.02 51, 1/300 301; 1/180 and 1/30 arrive on the dot.
  const Case cases[] = {
      {kFogToNightBlue, 1 + 1001, Argb(0, 16, 64), 20, 120},   {kFogToHazeFar, 1 + 1001, Argb(181, 191, 202), 70, 120},
      {kFogToHazeClear, 1 + 101, Argb(181, 191, 202), 0, 240}, {kFogToBlackLate, 1 + 119 + 201, Argb(0, 0, 0), 0, 140},
      {kFogToBlackNear, 1 + 51, Argb(0, 0, 0), 0, 80},         {kFogToWhiteOut, 1 + 180, Argb(255, 255, 255), 0, 0},
      {kFogToSteelBlue, 1 + 301, Argb(32, 64, 128), 0, 140},   {kFogToViolet, 1 + 30, Argb(128, 64, 160), 0, 140},
      {kFogToVioletAlt, 1 + 30, Argb(128, 64, 160), 0, 140},
  };
  for (const Case& c : cases) {
    Restart();
    SCOPED_TRACE(c.kind);
    gFog->colour = Argb(100, 100, 100);
    EXPECT_EQ(PassesUntilGone(new CEnemyFog(c.kind), 2000), c.passes);
    // Every blend switches to linear vertex fog and leaves the density.
    EXPECT_EQ(Now(), (FogState{c.colour, c.start, c.end, 0.1f, 1, 3}));
  }
}

TEST_F(Fog, NightBlueBlendTruncatesEachChannel) {
  ObjectRef<CEnemyFog> fog(new CEnemyFog(kFogToNightBlue));
  UpdateObjects();
  EXPECT_EQ(Now().colour, Argb(0, 0, 0));
  EXPECT_EQ(Now().end, 240.0f);
  for (int pass = 2; pass <= 501; ++pass) UpdateObjects();
  // t is a hair under a half here: 8 and 32 are not reached yet.
  EXPECT_EQ(Now().colour, Argb(0, 7, 31));
  EXPECT_NEAR(Now().end, 180.0f, 0.01f);
  for (int pass = 502; pass <= 1001; ++pass) UpdateObjects();
  EXPECT_EQ(Now().colour, Argb(0, 15, 63));
  ASSERT_TRUE(fog.LiveObject());
  UpdateObjects();
  EXPECT_EQ(Now().colour, Argb(0, 16, 64));
  EXPECT_EQ(Now().end, 120.0f);
  EXPECT_FALSE(fog.LiveObject());
}

TEST_F(Fog, LateBlackBlendWaits119Frames) {
  gFog->colour = Argb(200, 200, 200);
  new CEnemyFog(kFogToBlackLate);
  for (int pass = 1; pass <= 120; ++pass) UpdateObjects();
  EXPECT_EQ(Now().colour, Argb(200, 200, 200));
  EXPECT_EQ(Now().end, 240.0f);
  UpdateObjects();
  EXPECT_EQ(Now().colour, Argb(199, 199, 199));
}

TEST_F(Fog, VioletKindsTwelveAndThirteenAreTheSame) {
  std::vector<FogState> runs[2];
  const int32_t kinds[2] = {kFogToViolet, kFogToVioletAlt};
  for (int i = 0; i < 2; ++i) {
    Restart();
    gFog->colour = Argb(10, 200, 30);
    new CEnemyFog(kinds[i]);
    for (int pass = 0; pass < 40; ++pass) {
      UpdateObjects();
      runs[i].push_back(Now());
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_NE(runs[0][5], runs[0][20]);
}

TEST_F(Fog, UnknownKindLeavesTheFogAndLivesOn) {
  for (int32_t kind : {14, -1, 81, 83}) {
    Restart();
    SCOPED_TRACE(kind);
    const FogState before = Now();
    EXPECT_EQ(PassesUntilGone(new CEnemyFog(kind), 300), -1);
    EXPECT_EQ(Now(), before);
  }
}

TEST_F(Fog, FlashWhitensHoldsThenFadesToTheHaze) {
  gFog->colour = Argb(0, 16, 64);
  ObjectRef<CEnemyFog> flash(new CEnemyFog(kFogFlash));
  struct Check {
    int pass;
    uint32_t colour;
    float start, end;
  };
  const Check checks[] = {
      {1, Argb(0, 16, 64), 20, 40},        // the current colour, the flash's own near range
      {10, Argb(229, 231, 235), 2, 22},    // t = 0.9
      {11, Argb(255, 255, 255), 0, 20},    // white
      {72, Argb(255, 255, 255), 0, 20},    // held; the fade's start becomes the haze
      {448, Argb(181, 191, 202), 40, 90},  // faded out
  };
  int pass = 0;
  for (const Check& c : checks) {
    while (pass < c.pass) {
      UpdateObjects();
      ++pass;
    }
    SCOPED_TRACE(c.pass);
    EXPECT_EQ(Now().colour, c.colour);
    EXPECT_NEAR(Now().start, c.start, 1e-4f);
    EXPECT_NEAR(Now().end, c.end, 1e-4f);
    EXPECT_TRUE(flash.LiveObject());
  }
  UpdateObjects();
  EXPECT_FALSE(flash.LiveObject());
  // The flash never switches the fog mode: the frame update does.
  EXPECT_EQ(Now().kind, 2);
  EXPECT_EQ(Now().mode, 1);
}

TEST_F(Fog, FlashFadesSlowlyAboveHalfAndTwiceAsFastBelow) {
  new CEnemyFog(kFogFlash);
  for (int pass = 1; pass <= 72; ++pass) UpdateObjects();
  std::vector<float> ends;
  for (int pass = 73; pass <= 448; ++pass) {
    UpdateObjects();
    ends.push_back(Now().end);
  }
  // The end of the range moves from 20 to 90: by 70 x 0.002 a frame above
  // a half, 70 x 0.004 below.
  EXPECT_NEAR(ends[1] - ends[0], 0.14f, 1e-3f);
  EXPECT_NEAR(ends[350] - ends[349], 0.28f, 1e-3f);
}

}  // namespace
}  // namespace combat_test
