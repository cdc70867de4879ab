// The opening's timeline, its skip and its hand-over to the title.
#include <vector>

#include "engine/render/SceneLighting.h"
#include "game/effects/EnemyExplode.h"
#include "game/frontend/Opening.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectRef.h"
#include "game/scenery/BackGroundBbObject.h"
#include "game/scenery/EnemyLight.h"
#include "game/screen/FadeMask.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace core_test::opening_test {
namespace {

using C = COpening2DGraphics;
using S = COpening3DGraphics;

// Fixture for the opening's tests: each one creates its own controller, steps frames by hand and
// counts the live objects by type and kind, so the checks rest on what stands in the world after a
// given frame.
class Opening : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    gCurrentScene = kSceneOpening;
  }
  // Walks the live scene objects each time it is called, so a count holds only for the frame just
  // run.
  static size_t Count(int32_t kind) {
    size_t n = 0;
    for (S* s : All<S>()) n += s->kind == kind ? 1 : 0;
    return n;
  }
  // Comparing the whole list also fixes the number of captions: an expected {2} fails if an older
  // caption is still alive beside the new one.
  static std::vector<int32_t> CaptionCells() {
    std::vector<int32_t> cells;
    for (C* c : All<C>()) cells.push_back(c->spriteBlock.patternCell);
    return cells;
  }
};

TEST_F(Opening, RunsItsTimelineAndAsksForTheTitleAtItsEnd) {
  auto* opening = new COpeningCtrl;
  int frame = 0;
  // Runs to a frame of the timeline (the controller's first frame sets up).
  const auto runTo = [&](int timelineFrame) {
    // frame carries over between calls, so the arguments must rise; an earlier frame than the last
    // runs nothing. runTo(0) runs two frames, the set-up and timeline frame 0, and runTo(720) then
    // stops after 722 in all.
    while (frame < timelineFrame + 2) {
      Frame();
      ++frame;
    }
  };
  runTo(0);
  EXPECT_EQ(track0.plays, 1);
  EXPECT_EQ(Count(S::kStarDome), 1u);
  EXPECT_EQ(CaptionCells(), std::vector<int32_t>{5});
  runTo(720);
  EXPECT_EQ(Count(S::kMachineScene), 1u);
  EXPECT_EQ(CaptionCells(), std::vector<int32_t>{2});
  runTo(722);
  EXPECT_EQ(Count(S::kMachineBackdrop), 1u);
  runTo(1018);
  // Both ends of a scene's life are pinned. Created on 720, the machine scene is there on 1018 and
  // gone on 1019, the 300th frame counting 720 itself.
  EXPECT_EQ(Count(S::kMachineScene), 1u);
  runTo(1019);
  EXPECT_EQ(Count(S::kMachineScene), 0u) << "the machine scene lasts 300 frames";
  EXPECT_EQ(Count(S::kMachineBackdrop), 0u);
  runTo(1340);
  EXPECT_EQ(Count(S::kCityBlock), 49u);
  EXPECT_EQ(Count(S::kBattleship), 48u);
  EXPECT_EQ(Count(S::kCraft), 2u) << "one at the centre, one from the first wave";
  EXPECT_EQ(Count(S::kSkyDome), 1u);
  runTo(2058);
  EXPECT_EQ(Count(S::kCityScene), 1u);
  runTo(2059);
  // The counts are unsigned, so a sum of 0 means that each of the three is 0. The city runs from
  // 1340 to 2059, which is 720 frames with both ends counted.
  EXPECT_EQ(Count(S::kCityScene) + Count(S::kCityBlock) + Count(S::kSkyDome), 0u) << "720 frames";
  runTo(2640);
  EXPECT_EQ(All<C>().size(), 2u) << "the last block and the closing picture";

  // Frame 3000 ends the timeline; one frame starts the white fade, 60 more
  // reach the title.
  runTo(3000);
  EXPECT_EQ(opening->State(), COpeningCtrl::kFadeToWhite);
  Frame();
  EXPECT_EQ(opening->State(), COpeningCtrl::kToTitle);
  // Covers frames 1 to 59 of the fade; the request may come only on the 60th, run after the loop.
  for (int f = 1; f < 60; ++f) {
    Frame();
    ASSERT_EQ(gSceneRequest, -1) << f;
  }
  Frame();
  EXPECT_EQ(gSceneRequest, kSceneTitle);
  // The clearing happens in the same frame as the request, so the opening pointer must not be read
  // from here on.
  EXPECT_TRUE(gObjectListA.empty()) << "everything is cleared for the title";
}

// The scenes' air and light: steel-blue fog from the start, rose from frame
// 1100; a red-turning light and two lamps on the machine, a rose light and a
// rain of explosions over the city; every model fogged.
TEST_F(Opening, ScenesSetTheirFogLightsLampsAndExplosions) {
  ASSERT_NE(gFog, nullptr);
  new COpeningCtrl;
  // Masks off the top byte, so only red, green and blue are compared.
  const auto fog = [] { return gFog->colour & 0xFFFFFFu; };
  const auto explosions = [] {
    std::vector<CEnemyExplode*> medium;
    // Keeps only explosions that have just appeared. Without the workInt test, those of the burst
    // on 1340 that are still burning would be counted again on 1347 and 1348.
    for (CEnemyExplode* e : All<CEnemyExplode>())
      if (e->Kind() == kExplosionMedium && e->workInt[0] <= 1) medium.push_back(e);
    return medium;
  };
  int frame = 0;
  const auto runTo = [&](int timelineFrame) {
    while (frame < timelineFrame + 2) {
      Frame();
      ++frame;
    }
  };
  runTo(400);
  EXPECT_EQ(fog(), 0x204080u) << "blended to steel blue over 300 frames";
  EXPECT_EQ(gFog->end, 140.0f);
  runTo(720);  // the machine scene's first frame
  const std::vector<S*> machine = [] {
    std::vector<S*> found;
    for (S* s : All<S>())
      if (s->kind == S::kMachineScene) found.push_back(s);
    return found;
  }();
  // These two sizes are asserted, not just expected, because the lines below index element 0 of
  // both lists.
  ASSERT_EQ(machine.size(), 1u);
  ASSERT_EQ(All<CEnemyLight>().size(), 1u);
  EXPECT_EQ(All<CEnemyLight>()[0]->kind, kLightToRed);
  EXPECT_EQ(GetParent(All<CEnemyLight>()[0]), machine[0]);
  std::vector<int32_t> lampCells;
  for (BackGroundBbObject001* lamp : All<BackGroundBbObject001>()) {
    EXPECT_EQ(lamp->kind, kBgPulseLamp);
    EXPECT_EQ(GetParent(lamp), machine[0]);
    lampCells.push_back(lamp->billboardBlock.patternCell);
  }
  EXPECT_EQ(lampCells.size(), 2u);
  for (S* s : All<S>()) EXPECT_EQ(s->modelBlock.fog, 1) << s->kind << ": the scene's fog shows on it";
  runTo(1100);
  // The rose must be complete on frame 1100 itself, with no frames allowed for a blend as there
  // were for the steel blue.
  EXPECT_EQ(fog(), 0xCAB6B5u) << "rose";
  EXPECT_EQ(gFog->end, 240.0f);
  EXPECT_TRUE(All<CEnemyLight>().empty()) << "the light goes with the machine";
  runTo(1340);  // the city scene's first frame
  ASSERT_EQ(All<CEnemyLight>().size(), 1u);
  EXPECT_EQ(All<CEnemyLight>()[0]->kind, kLightRose);
  ASSERT_EQ(explosions().size(), 12u);
  for (const CEnemyExplode* e : explosions()) {
    // The explosion has already moved once when it is looked at, so one step of velocityZ is taken
    // back to get the starting z. At z -40.5 with a speed of -1 it started at -39.5, inside the
    // range.
    for (const float c : {e->GetX(), e->GetY(), e->GetZ() - e->velocityZ}) {
      EXPECT_GE(c, -40.0f);
      EXPECT_LT(c, 40.0f);
    }
    EXPECT_EQ(e->velocityX, 0.0f);
    EXPECT_GE(e->velocityZ, -1.0625f);
    EXPECT_LE(e->velocityZ, -0.9375f);
  }
  runTo(1347);
  EXPECT_EQ(explosions().size(), 0u);
  runTo(1348);
  EXPECT_EQ(explosions().size(), 12u) << "every 8 frames";
}

// Each button is pressed for a single frame on a fresh controller, after four idle frames so that
// it counts as a new press.
TEST_F(Opening, FighterOrPauseSkipsArmerDoesNot) {
  struct Case {
    const char* what;
    int32_t pad;
    bool skips;
  };
  for (const Case& c : {Case{"FIGHTER", kZ, true}, Case{"PAUSE", PadButton(7), true}, Case{"ARMER", kX, false}}) {
    // Removes the controller of the case before, which would otherwise run on beside the new one
    // and take the same press.
    DestroyAllObjects();
    auto* opening = new COpeningCtrl;
    Idle(4);
    Frame(c.pad);
    const int32_t expected = c.skips ? COpeningCtrl::kToTitle : COpeningCtrl::kTimeline;
    if (opening->State() != expected) {
      ADD_FAILURE() << c.what << (c.skips ? " did not skip the opening" : " skipped the opening") << " (state "
                    << opening->State() << ", not " << expected << ")";
    }
  }
}

TEST_F(Opening, ADecideButtonSkipsToTheWhiteFade) {
  auto* opening = new COpeningCtrl;
  Idle(4);
  Frame(kZ);  // the fifth frame
  // The press leads to kToTitle within its own frame, whereas the end of the timeline is seen in
  // kFadeToWhite for a frame first.
  EXPECT_EQ(opening->State(), COpeningCtrl::kToTitle);
  ASSERT_FALSE(All<CFadeMask>().empty());
  EXPECT_EQ(All<CFadeMask>().back()->kind, CFadeMask::kToWhite);
  for (int f = 1; f < 60; ++f) {
    Frame();
    ASSERT_EQ(gSceneRequest, -1) << f;
  }
  Frame();
  EXPECT_EQ(gSceneRequest, kSceneTitle) << "60 frames after the press";
}

TEST_F(Opening, AButtonHeldFromTheSceneBeforeDoesNotSkip) {
  auto* opening = new COpeningCtrl;
  for (int f = 0; f < 100; ++f) Frame(kZ);
  EXPECT_EQ(opening->State(), COpeningCtrl::kTimeline);
  // One frame with nothing held ends the old press; only then does the same button count as a new
  // one.
  Frame();
  Frame(kZ);
  EXPECT_EQ(opening->State(), COpeningCtrl::kToTitle);
}

TEST_F(Opening, CaptionsFadeInHoldAndFadeOut) {
  auto* opening = new COpeningCtrl;
  // Looked at through references: a caption is deleted once it has gone.
  const ObjectRef<C> line(new C(opening, C::kCaptionLine, 3, 1, 10, 0));
  // The fifth argument is the hold of 10 frames for both captions. The last one sets the pace: 0
  // fades by 4 a frame, 1 by 128.
  const ObjectRef<C> fast(new C(opening, C::kCaptionBlock, 4, 0, 10, 1));
  EXPECT_EQ(line->spriteBlock.y, 440.0f);
  std::vector<uint32_t> alphas, fastAlphas;
  // Ends when the slow caption has gone; 160 is a limit above the expected 138, so one that never
  // goes cannot hang the test.
  for (int f = 0; f < 160 && line; ++f) {
    Frame();
    // Asked again after the frame, since the caption may have been deleted during it.
    if (line.Live()) alphas.push_back(line->spriteBlock.diffuse >> 24);
    if (fast.Live()) fastAlphas.push_back(fast->spriteBlock.diffuse >> 24);
  }
  // After the set-up frame: up by 4 to 255 in 64 frames, 10 frames held,
  // down by 4 to 0 in 64 frames.
  ASSERT_EQ(alphas.size(), 138u);
  EXPECT_EQ(alphas[1], 4u);
  EXPECT_EQ(alphas[63], 252u);
  // 64 steps of 4 make 256, which is held to 255. The way down starts from 255, so it passes 251
  // and reaches 3 after 63 steps; the next step would fall below 0, and the caption is gone.
  EXPECT_EQ(alphas[64], 255u);
  EXPECT_EQ(alphas[74], 255u);
  EXPECT_EQ(alphas[75], 251u);
  EXPECT_EQ(alphas[137], 3u);
  // The same course by 128: 0, 128, 256 cut to 255, ten more frames at 255, then 127, and gone on
  // the next step, 14 values in all.
  EXPECT_EQ(fastAlphas, (std::vector<uint32_t>{0, 128, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 127}));
}

}  // namespace
}  // namespace core_test::opening_test
