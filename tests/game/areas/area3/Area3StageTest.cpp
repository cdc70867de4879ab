// Area 3's stage and scenery through the headless harness: the eased
// blends and the pendulum of its script, the view it builds (the full
// roll's shorter arc included), how the turn and the scenery's set pieces
// move, the sky and cloud layers, the tumble, the platform holder's
// hand-overs, the signals that move the phase on (a map mid-boss that comes
// early included, the rolls playing out all the same), the wait for the
// stage's mid-boss, the clear and the scene guard. The whole stage's
// timeline is played by the whole-area runs (tests/game/areas/AreaRunTest.cpp,
// with Area3Watch.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "game/areas/area3/stage/BG003BgObject.h"
#include "game/areas/area3/stage/BGArea003.h"
#include "game/areas/contract/StageView.h"
#include "game/frontend/ContinueScreen.h"
#include "game/save/SaveData.h"
#include "game/scenery/BackGroundBbObject.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area3_stage_test {
namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using B = CBG003_BgObject;
using S = CBGArea003;

struct Stage {
  explicit Stage(int32_t startArea = 3)
      : game({.area = 3, .playScene = &MakeArea3Stage, .draw = harness::DrawMode::kDrop}) {
    gGameState->startArea = startArea;
    game.Step();  // the set-up
    stage = FindObject<CBGArea003>();
  }
  GameHarness game;
  CBGArea003* stage = nullptr;
};

// The ramps of the script, from rest at their start: how many frames to
// the frame they end in, and the rate in their first frame (at least a
// thousandth).
TEST(Area3Stage, RampsEndOnTheirPoseAndNeverCreep) {
  struct Case {
    const char* name;
    EasedBlend blend;
    int frames;
    float firstRate;
  };
  constexpr float kLeast = 0.001f;
  const Case cases[] = {
      {"the slow rolls up", {true, 0.000025f, 0.5f, true, 1.0f, kLeast}, 328, 0.001f},
      {"the slow roll down", {false, 0.000025f, 0.5f, false, 0.0f, kLeast}, 328, -0.001f},
      {"the full roll's ramps up", {true, 0.00025f, 0.5f, true, 1.0f, kLeast}, 130, 0.001f},
      {"the full roll's ramp down", {false, 0.00025f, 0.5f, false, 0.0f, kLeast}, 130, -0.001f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float weight = c.blend.towardsB ? 0.0f : 1.0f, rate = 0.0f;
    int frames = 0;
    bool ended = false;
    while (!ended && frames < 5000) {
      ended = StepEasedBlend(c.blend, weight, rate);
      if (++frames == 1) {
        EXPECT_EQ(rate, c.firstRate);
      }
      if (!ended) {
        // Braking never stops it short: the rate keeps its least speed.
        ASSERT_GE(c.blend.towardsB ? rate : -rate, kLeast);
      }
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(weight, c.blend.towardsB ? 1.0f : 0.0f);
    EXPECT_EQ(rate, 0.0f);
  }
}

// The view the controller builds, against single rotations in double
// precision: each case turns about one axis, so the blend is the angle
// between the poses along the shorter arc.
TEST(Area3Stage, TheViewTurnsTheShorterWayRoundAndTheControllerTakesItsYaw) {
  struct Case {
    const char* name;
    StageViewBlend view;
    int axis;      // 1 yaw (y), 2 roll (z)
    double angle;  // half-turns
  };
  const Case cases[] = {
      {"the first roll, half way", {0, 0, 0, 0, 0, 0.51f, 0.5f}, 2, 0.255},
      {"the second roll, upside down", {0, 0, 1.49f, 0, 0, 0.51f, 0.5f}, 2, 1.0},
      {"the third roll, on round", {0, 0, 1.49f, 0, 0, 0, 0.5f}, 2, 1.745},
      {"the third roll, nearly level", {0, 0, 1.49f, 0, 0, 0, 0.9f}, 2, 1.949},
      {"the yaw keys", {-0.15f, 0, 0, 0.15f, 0, 0, 0.25f}, 1, -0.075},
      {"the turn", {-1.2f, 0, 0, -1.2f, 0, 0, 0.0f}, 1, -1.2},
  };
  Stage s;
  ASSERT_NE(s.stage, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gStagePhase = S::kPhaseBossWaits;  // nothing moves the view
    gStageViewBlend = c.view;
    s.game.Step();
    const double a = c.angle * 3.141592, co = std::cos(a), si = std::sin(a);
    // Row vectors: a roll takes x to (cos, sin), a yaw takes x to (cos, 0, -sin).
    const double roll[3][3] = {{co, si, 0}, {-si, co, 0}, {0, 0, 1}};
    const double yaw[3][3] = {{co, 0, -si}, {0, 1, 0}, {si, 0, co}};
    const auto& want = c.axis == 2 ? roll : yaw;
    const plat::Matrix& got = s.stage->modelBlock.world;
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(got.m[r][k], want[r][k], 2e-5) << r << ", " << k;
    EXPECT_EQ(s.stage->modelBlock.worldMatrixFlag, 1);
    const StageViewBlend& v = c.view;
    EXPECT_NEAR(s.stage->GetYaw(), 3.141592 * ((1 - v.weight) * v.yawA + v.weight * v.yawB), 1e-6);
  }
}

// How the scenery's set pieces move, frame by frame, each from its start:
// which way and how fast. The change each frame makes to what it moves is
// read against the rule's.
TEST(Area3Stage, TheSceneryMovesItsWayAtItsRates) {
  struct Case {
    const char* what;
    // Sets the piece going on the stage; gives what it moves.
    std::function<std::function<float()>(Stage&)> start;
    int frames;
    std::function<float(int)> change;  // on its frame k, 1 the first
  };
  constexpr double kPiD = 3.141592;
  const Case cases[] = {
      {"the turn: the first yaw key loses a thousandth of a half-turn a frame",
       [](Stage& s) {
         gStagePhase = S::kPhaseTurn;
         s.stage->SubState() = 1;
         gStageViewBlend = {-0.15f, 0, 0, -0.15f, 0, 0, 0.0f};
         return std::function<float()>([] { return gStageViewBlend.yawA; });
       },
       50, [](int) { return -0.001f; }},
      {"the turn: the second yaw key with it",
       [](Stage& s) {
         gStagePhase = S::kPhaseTurn;
         s.stage->SubState() = 1;
         gStageViewBlend = {-0.15f, 0, 0, -0.15f, 0, 0, 0.0f};
         return std::function<float()>([] { return gStageViewBlend.yawB; });
       },
       50, [](int) { return -0.001f; }},
      {"the pendulum, from rest at its first key: still for 180 frames, then toward the second, 0.0002 faster a frame",
       [](Stage& s) {
         gStagePhase = S::kPhasePendulum;
         s.stage->Counter() = 0;
         gStageViewBlend = {-0.15f, 0, 0, 0.15f, 0, 0, 0.0f};
         return std::function<float()>([] { return gStageViewBlend.weight; });
       },
       200, [](int k) { return k <= 180 ? 0.0f : 0.0002f * static_cast<float>(k - 180); }},
      {"the sea drifts across by 0.02 x the sine of its angle, which turns 0.005 a frame",
       [](Stage& s) {
         const B* sea = new B(s.stage, B::kSea, 0.0f, 40.0f, 0.0f);
         return std::function<float()>([sea] { return sea->Home().x; });
       },
       20, [](int k) { return static_cast<float>(0.02 * std::sin(0.005 * (k - 1) * kPiD)); }},
      {"the sea comes down the field at 0.8, less 0.02 x the cosine of its angle",
       [](Stage& s) {
         const B* sea = new B(s.stage, B::kSea, 0.0f, 40.0f, 0.0f);
         return std::function<float()>([sea] { return sea->Home().z; });
       },
       20, [](int k) { return static_cast<float>(-0.8 + 0.02 * std::cos(0.005 * (k - 1) * kPiD)); }},
      {"the ground slides down the field 0.02 a frame",
       [](Stage& s) {
         const B* ground = new B(s.stage, B::kGround, 0.0f, 15.0f, 0.0f);
         return std::function<float()>([ground] { return ground->Home().z; });
       },
       20, [](int) { return -0.02f; }},
      {"the distant formation drifts up the field 0.01 a frame",
       [](Stage& s) {
         const B* formation = new B(s.stage, B::kDistantFormation, 0.0f, 60.0f, 10.0f);
         return std::function<float()>([formation] { return formation->Home().z; });
       },
       20, [](int) { return 0.01f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    gStagePhase = S::kPhaseBossWaits;  // nothing else moves the view
    const std::function<float()> read = c.start(s);
    std::vector<float> changes, table;
    float last = read();
    for (int k = 1; k <= c.frames; ++k) {
      s.game.Step();
      changes.push_back(read() - last);
      last = read();
      table.push_back(c.change(k));
    }
    EXPECT_TRUE(harness::FiguresNear(changes, table, 1e-5f)) << "its change on each frame";
  }
}

// The ground turns to its yaw of 0.35 half-turns after its first frame;
// the distant formation goes on its 301st.
TEST(Area3Stage, TheGroundTurnsAndTheFormationPassesOnce) {
  Stage s;
  gStagePhase = S::kPhaseBossWaits;
  const B* ground = new B(s.stage, B::kGround, 0.0f, 15.0f, 0.0f);
  const ObjectRef<B> formation(new B(s.stage, B::kDistantFormation, 0.0f, 60.0f, 10.0f));
  s.game.Step(2);
  EXPECT_FLOAT_EQ(ground->modelBlock.yaw, 1.0995572f) << "the ground's yaw, radians";
  int32_t frames = 2;
  while (formation.Get() != nullptr && frames < 400) {
    s.game.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 301) << "the formation's frames";
}

TEST(Area3Stage, TheSkyLayersComeAt60AndTheCloudSeaAt572) {
  Stage s;
  ASSERT_EQ(gStagePhase, 1);
  const auto count = [](int32_t kind) { return CountObjects<B>(kind); };
  s.game.Step(59);
  EXPECT_EQ(s.stage->Counter(), 59);
  EXPECT_EQ(count(B::kTubeSkyHigh), 0u);
  s.game.Step();
  EXPECT_EQ(count(B::kTubeSkyHigh), 100u);
  EXPECT_EQ(count(B::kDomeSky), 1u);
  EXPECT_EQ(count(B::kGroundCloud), 0u);
  s.game.Step(511);
  EXPECT_EQ(count(B::kGroundCloud), 0u);
  EXPECT_EQ(gStagePhase, 1);
  s.game.Step();
  EXPECT_EQ(count(B::kGroundCloud), 50u);
  EXPECT_EQ(gStagePhase, 2);
  EXPECT_EQ(s.stage->Counter(), 0);
  // The high layers lie on the grid, the lower two half a cell over.
  int shifted = 0;
  for (const B* piece : FindObjects<B>(B::kTubeSkyHigh))
    if (std::fmod(std::fabs(piece->Home().x), 40.0f) == 20.0f) ++shifted;
  EXPECT_EQ(shifted, 50);
}

TEST(Area3Stage, TheTumbleWrapsEachAngleOnItsOwn) {
  Stage s;
  gStagePhase = S::kPhaseTumble;
  gStageViewBlend = {1.999f, 0.5f, 1.998f, 0.0f, 1.9985f, 1.0f, 0.0f};
  s.game.Step();
  const StageViewBlend& v = gStageViewBlend;
  EXPECT_NEAR(v.yawA, 0.001f, 1e-6f);
  EXPECT_NEAR(v.pitchA, 0.502f, 1e-6f);
  EXPECT_EQ(v.rollA, 0.0f);
  EXPECT_NEAR(v.yawB, 0.002f, 1e-6f);
  EXPECT_NEAR(v.pitchB, 0.0005f, 1e-6f);
  EXPECT_NEAR(v.rollB, 1.002f, 1e-6f);
}

// Sub-state 8 of the sea: the stage's mid-boss comes at 1000; the counter
// holds at 1002 until it is done, then runs the 58 frames to 1060.
TEST(Area3Stage, TheSeaWaitsAt1002UntilTheStagesMidBossIsDone) {
  struct Case {
    const char* name;
    int doneAt;  // the counter value in the frame the report comes; -1 late
  };
  for (const Case& c : {Case{"early", 990}, Case{"late", -1}}) {
    SCOPED_TRACE(c.name);
    Stage s;
    gStagePhase = S::kPhaseSea;
    s.stage->SubState() = S::kSeaMidBoss;
    s.stage->Counter() = 980;
    int frames = 0;
    bool reported = false;
    std::vector<int32_t> seen;
    while (s.stage->SubState() == S::kSeaMidBoss && frames < 2000) {
      if (!reported && (s.stage->Counter() == c.doneAt || (c.doneAt < 0 && frames == 300))) {
        s.stage->Signal(StageSignal::kMidBossDone);
        reported = true;
      }
      s.game.Step();
      ++frames;
      seen.push_back(s.stage->Counter());
    }
    ASSERT_EQ(s.stage->SubState(), S::kSeaBossEntry);
    if (c.doneAt >= 0) {
      EXPECT_EQ(frames, 1060 - 980 + 1) << "never held";
    } else {
      EXPECT_EQ(seen[25], S::kMidBossHold);
      EXPECT_EQ(seen[299], S::kMidBossHold);
      EXPECT_EQ(frames, 300 + (1060 - 1002) + 1);
    }
  }
}

// The platform holder: it ends the stage's wait for it, then the stage's
// phases 6 and 7, by one signal each (kSetPieceDone), publishing where it
// stands every frame. The test moves the phase on as the stage would.
TEST(Area3Stage, ThePlatformHolderSignalsTheStageOnceAtEachOfItsSteps) {
  GameHarness game({.area = 3, .draw = harness::DrawMode::kDrop});
  auto* stage = new harness::StillStage;
  B* holder = new B(stage, B::kPlatformHolder, 0.0f, -120.0f, 0.0f);
  const auto state = [holder] { return holder->workInt[B::kState]; };
  const auto runUntil = [&](int32_t wanted) {
    for (int frame = 0; frame < 3000 && state() != wanted; ++frame) game.Step();
    return state() == wanted;
  };
  const auto signals = [stage] { return stage->signals.size(); };
  gStagePhase = S::kPhaseMapMidBoss;
  game.Step(10);
  EXPECT_EQ(state(), 1) << "waits for the sea";
  EXPECT_EQ(CountObjects<B>(B::kGround), 1u);
  gStagePhase = S::kPhaseSea;
  ASSERT_TRUE(runUntil(B::kHolderWaitsBoss));
  EXPECT_EQ(signals(), 1u) << "settled";
  EXPECT_EQ(holder->Home().y, -13.0f);
  game.Step(50);
  EXPECT_EQ(state(), B::kHolderWaitsBoss) << "until the boss is about to come";
  stage->SubState() = S::kSeaBossEntry;
  game.Step();
  stage->SubState() = 0;
  gStagePhase = S::kPhaseYawKeys;
  ASSERT_TRUE(runUntil(B::kHolderAside));
  EXPECT_EQ(signals(), 2u) << "aside";
  EXPECT_EQ(holder->Home().x, -80.0f);
  gStagePhase = S::kPhasePendulum;
  ASSERT_TRUE(runUntil(10));
  EXPECT_EQ(signals(), 3u) << "risen with the boss";
  gStagePhase = S::kPhaseTurn;
  game.Step(100);
  gStagePhase = S::kPhaseBossEnd;
  ASSERT_TRUE(runUntil(B::kHolderRests));
  game.Step(10);
  EXPECT_EQ(stage->signals, std::vector<StageSignal>(3, StageSignal::kSetPieceDone)) << "once each";
  EXPECT_EQ(stage->Platform().x, -80.0f);
  EXPECT_NEAR(stage->Platform().height, holder->Home().y + 40.0f, 1e-5f);
  EXPECT_EQ(CountObjects<B>(B::kSea), 1u);
  EXPECT_EQ(CountObjects<B>(B::kCliff), 1u);
}

// The stage alone moves its phase: each signal moves on the phase that
// waits for it (Area3Script.h), and does nothing in another.
TEST(Area3Stage, EachSignalMovesOnOnlyThePhaseThatWaitsForIt) {
  struct Case {
    const char* what;
    int32_t phase, subState;
    StageSignal signal;
    int32_t phaseAfter, subStateAfter;
  };
  using G = StageSignal;
  const Case cases[] = {
      {"the map's mid-boss's wings", S::kPhaseMapMidBoss, 0, G::kMidBossPhase, S::kPhaseTumble, 0},
      {"the map's mid-boss done", S::kPhaseTumble, 0, G::kMidBossDone, S::kPhaseSea, 0},
      {"the platform holder settled", S::kPhaseSea, S::kSeaPlatformRises, G::kSetPieceDone, S::kPhaseSea, 2},
      {"the platform holder aside", S::kPhaseYawKeys, 0, G::kSetPieceDone, S::kPhasePendulum, 0},
      {"the platform holder risen", S::kPhasePendulum, 0, G::kSetPieceDone, S::kPhaseTurn, 0},
      {"the flying unit's take-off", S::kPhaseBossWaits, 0, G::kBossPhase, S::kPhaseBossEnd, 0},
      {"the boss's end", S::kPhaseBossEnd, 0, G::kBossDown, S::kPhaseBossEnd, 1},
      {"the stage's mid-boss done", S::kPhaseSea, S::kSeaMidBoss, G::kMidBossDone, S::kPhaseSea, S::kSeaMidBoss},
      {"wings out of their phase", S::kPhaseTumble, 0, G::kMidBossPhase, S::kPhaseTumble, 0},
      {"the holder in the turn", S::kPhaseTurn, 0, G::kSetPieceDone, S::kPhaseTurn, 0},
      {"a take-off while the stage turns", S::kPhaseTurn, 0, G::kBossPhase, S::kPhaseTurn, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    gStagePhase = c.phase;
    s.stage->SubState() = c.subState;
    s.stage->Counter() = 40;
    s.stage->Signal(c.signal);
    EXPECT_EQ(gStagePhase, c.phaseAfter);
    EXPECT_EQ(s.stage->SubState(), c.subStateAfter);
    EXPECT_EQ(s.stage->Counter(), c.subStateAfter == 2 ? 0 : 40);
    EXPECT_EQ(s.stage->MidBossDone(), c.subState == S::kSeaMidBoss ? 1 : 0);
  }
}

// The map's mid-boss brings phases 3 and 4, and the scenery keys on them:
// the ground below shows whole in phase 3 (alpha 255), the cloud sea goes
// in 3 and 4, layer by layer as each rises through the surface, and in
// phase 5 the ground grows, fades from its frame 301 one step a frame and
// goes at 0 (frame 555), the far haze coming in its place. A map that
// brings its mid-boss before the rolls are over must leave the scenery as
// one that comes in phase 3 does: its words (wings beaten, its end) are
// held, not lost, at most one of each, and the stage still plays phases 3
// and 4, the platform holder laid as the rolls end. Whatever it says, the
// rolls play out: their rolls start on frames 301, 801 and 1401 of phase
// 2, and phase 3 begins on its frame 2101, the counter past 2100.
TEST(Area3Stage, AMapMidBossThatComesEarlyLeavesTheSceneryAsOneInPhase3Does) {
  struct Word {
    int32_t phase;  // said in this phase,
    int32_t frame;  // on this frame of it (1 its first)
    StageSignal word;
  };
  struct Case {
    const char* what;
    std::vector<Word> words;
  };
  using G = StageSignal;
  const Case cases[] = {
      {"in phase 3, as the map brings it", {{3, 900, G::kMidBossPhase}, {4, 200, G::kMidBossDone}}},
      {"its wings beaten in the rolls", {{2, 1500, G::kMidBossPhase}, {4, 30, G::kMidBossDone}}},
      {"its whole fight in the rolls, the end said twice",
       {{2, 1500, G::kMidBossPhase}, {2, 1800, G::kMidBossDone}, {2, 1900, G::kMidBossDone}}},
      {"its wings in the rolls, its end as the stage waits",
       {{2, 2000, G::kMidBossPhase}, {3, 10, G::kMidBossDone}, {3, 11, G::kMidBossPhase}}},
  };
  constexpr int32_t kGroundFadesFrom = 300;  // frames of phase 5 at full alpha
  constexpr int32_t kGroundGoneAt = kGroundFadesFrom + 255;
  // The frames of phase 2 its rolls start on, and its last.
  const std::vector<int32_t> kRollsStart{301, 801, 1401};
  constexpr int32_t kRollsLastFrame = 2101;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    std::vector<int32_t> phases{gStagePhase};
    int32_t inPhase = 1;
    int32_t rollsLast = -1;
    std::vector<int32_t> rollsStart;
    const auto ground = [] { return FindObject<B>(B::kGround); };
    for (int frame = 0; frame < 12000 && gStagePhase < S::kPhaseSea; ++frame) {
      for (const Word& w : c.words)
        if (w.phase == gStagePhase && w.frame == inPhase) s.stage->Signal(w.word);
      const int32_t subState = s.stage->SubState();
      s.game.Step();
      ++inPhase;
      // A roll starts as the sub-state moves on to 1, 3 or 5.
      if (gStagePhase == 2 && s.stage->SubState() != subState && s.stage->SubState() % 2 == 1)
        rollsStart.push_back(inPhase - 1);
      if (gStagePhase != phases.back()) {
        if (phases.back() == 2) rollsLast = inPhase - 1;
        phases.push_back(gStagePhase);
        inPhase = 1;
        if (gStagePhase == S::kPhaseMapMidBoss) {
          EXPECT_EQ(CountObjects<B>(B::kPlatformHolder), 1u) << "laid as the rolls end";
          gMapScrollEnabled = 0;  // as the mid-boss stops it
        }
      }
    }
    ASSERT_EQ(gStagePhase, S::kPhaseSea);
    EXPECT_EQ(phases, (std::vector<int32_t>{1, 2, 3, 4, 5})) << "every phase plays";
    EXPECT_EQ(rollsStart, kRollsStart) << "the frames of phase 2 its three rolls start on";
    EXPECT_EQ(rollsLast, kRollsLastFrame) << "the rolls play out: phase 2's last frame, the counter past 2100";
    EXPECT_EQ(CountObjects<B>(B::kGroundCloud), 0u) << "the cloud sea has gone";
    ASSERT_NE(ground(), nullptr);
    EXPECT_EQ(ground()->workInt[B::kAlpha], 255) << "the ground shows whole";
    EXPECT_EQ(s.stage->MidBossDone(), 0) << "not the stage's own mid-boss";
    // The ground's fade, as its phase-5 frames count (it has seen the
    // first).
    std::vector<int32_t> alphas;
    int32_t goneAt = 0;
    for (int32_t f = 2; f <= kGroundGoneAt + 10 && goneAt == 0; ++f) {
      s.game.Step();
      if (ground() == nullptr) {
        goneAt = f;
      } else if (f == kGroundFadesFrom || f == kGroundFadesFrom + 1 || f == kGroundGoneAt - 1) {
        alphas.push_back(ground()->workInt[B::kAlpha]);
      }
    }
    EXPECT_EQ(alphas, (std::vector<int32_t>{255, 254, 1})) << "the ground's alpha on phase-5 frames 300, 301 and 554";
    EXPECT_EQ(goneAt, kGroundGoneAt) << "the ground goes on its phase-5 frame";
    EXPECT_EQ(gMapScrollEnabled, 1) << "the map goes on";
  }
}

TEST(Area3Stage, TheClearGoesOnToArea4OnceAndCountsArea3OnlyInAFullGame) {
  struct Case {
    int32_t startArea;
    int32_t highestBefore;
    int32_t sceneRequested;
    int32_t highestAfter;
    size_t gameOvers;
    size_t whiteFlashes;  // the white full-screen overlay as the area ends
  };
  const Case cases[] = {
      {0, 0, kSceneArea1 + 3, 2, 0, 1},  // a full game
      {0, 1, kSceneArea1 + 3, 2, 0, 1},
      {0, 4, kSceneArea1 + 3, 4, 0, 1},  // never lowered
      {3, 0, -1, 0, 1, 0},               // one area from the area select
  };
  const auto whiteFlashes = [] { return CountObjects<CSystem2dDrawObject>(CSystem2dDrawObject::kFlash); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startArea * 10 + c.highestBefore);
    Stage s(c.startArea);
    gSaveHeader.highestArea = c.highestBefore;
    // The boss's end, given before the phase that waits for it.
    s.stage->Signal(StageSignal::kBossDown);
    gStagePhase = S::kPhaseBossEnd;
    s.game.Step();
    ASSERT_EQ(gStagePhase, S::kPhaseClear) << "a report already given ends the wait at once";
    s.game.Step(300);
    EXPECT_EQ(gSceneRequest, -1) << "300 frames on, not before";
    EXPECT_EQ(whiteFlashes(), 0u) << "300 frames on, not before";
    s.game.Step();
    EXPECT_EQ(gSceneRequest, c.sceneRequested);
    EXPECT_EQ(gSaveHeader.highestArea, c.highestAfter);
    EXPECT_EQ(CountObjects<CGameOverCtrl>(), c.gameOvers);
    EXPECT_EQ(whiteFlashes(), c.whiteFlashes) << "the white flash as the area ends";
    gSceneRequest = -1;
    s.game.Step(60);
    EXPECT_EQ(gSceneRequest, -1) << "once";
    EXPECT_EQ(CountObjects<CGameOverCtrl>(), c.gameOvers);
  }
}

TEST(Area3Stage, AControllerOutsideScene3GoesWithoutRunningItsScriptOrBuildingItsView) {
  Stage s;
  auto* stray = new CBGArea003;
  ASSERT_EQ(gStagePhase, 0) << "a new controller resets the stage";
  const ObjectRef<CBGArea003> ref(stray);
  gCurrentScene = kSceneArea1 + 3;
  stray->Move();
  EXPECT_TRUE(stray->IsDead());
  EXPECT_EQ(gStagePhase, 0) << "no script ran";
  EXPECT_EQ(stray->modelBlock.worldMatrixFlag, 0);
  gCurrentScene = kSceneArea3;
  s.game.Step();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(gStagePhase, 1) << "the one of scene 3 runs on";
}

// A tube-sky layer right at the stage's origin takes the full alpha times
// its fade, and one whose fade runs out goes in that frame.
TEST(Area3Stage, ATubeSkyLayerAtTheOriginIsFullyLitAndGoesWhenItsFadeRunsOut) {
  Stage s;
  gStagePhase = S::kPhaseBossWaits;
  gStageViewBlend = {};
  auto* layer = new B(s.stage, B::kTubeSkyHigh, 0.0f, 0.0f, 0.8f);
  layer->workFloat[B::kFade] = 0.5f;
  s.game.Step();
  EXPECT_EQ(layer->GetPosition().z, 0.0f);
  EXPECT_EQ(layer->workInt[B::kAlpha], 127);
  EXPECT_FALSE(layer->IsDead());
  layer->workFloat[B::kFade] = 0.0f;
  s.game.Step();
  EXPECT_EQ(CountObjects<B>(B::kTubeSkyHigh), 0u);
}

// The poses the script sets the scenery's view to, read on the frame each
// sub-state (or phase) begins, as (yaw, pitch, roll) of poses A and B in
// half-turns and the blend between them: the rolls over the cloud sea (to
// -0.4, over to +0.4, back level), the sea's rolls (a little past a quarter
// turn, upside down to the far side at 1.49, round to level from 0.5, the
// yaw easing to its first key -0.15) and the keys either side of the boss
// (-0.15 and 0.15); the distant formation comes as the second roll waits
// and the play camera's preset 3 with the first.
TEST(Area3Stage, TheScriptSetsTheViewsPosesAsEachStepBegins) {
  struct Pose {
    int32_t phase, subState;
    StageViewBlend view;
  };
  const auto text = [](const std::vector<Pose>& poses) {
    std::ostringstream out;
    out.precision(4);
    for (const Pose& p : poses) {
      const StageViewBlend& v = p.view;
      out << "\n  " << p.phase << "." << p.subState << ": A (" << v.yawA << ", " << v.pitchA << ", " << v.rollA
          << ") B (" << v.yawB << ", " << v.pitchB << ", " << v.rollB << ") blend " << v.weight;
    }
    return out.str();
  };
  // The poses against the table's: the first step that differs, and what.
  const auto posesAre = [&](const std::vector<Pose>& got, const std::vector<Pose>& table) {
    static const char* const kNames[] = {"A's yaw",   "A's pitch", "A's roll", "B's yaw",
                                         "B's pitch", "B's roll",  "the blend"};
    testing::AssertionResult failure = testing::AssertionFailure();
    for (size_t i = 0; i < got.size() && i < table.size(); ++i) {
      const Pose &g = got[i], &t = table[i];
      if (g.phase != t.phase || g.subState != t.subState) {
        return failure << "step " << g.phase << "." << g.subState << " came where the table has " << t.phase << "."
                       << t.subState << text(got);
      }
      const StageViewBlend &v = g.view, &w = t.view;
      const float have[] = {v.yawA, v.pitchA, v.rollA, v.yawB, v.pitchB, v.rollB, v.weight};
      const float want[] = {w.yawA, w.pitchA, w.rollA, w.yawB, w.pitchB, w.rollB, w.weight};
      for (int k = 0; k < 7; ++k) {
        if (std::fabs(have[k] - want[k]) <= 1e-6f) continue;
        return failure << "as step " << g.phase << "." << g.subState << " began, " << kNames[k] << " was " << have[k]
                       << ", the table's " << want[k] << text(got);
      }
    }
    if (got.size() != table.size()) return failure << got.size() << " steps, the table's " << table.size() << text(got);
    return testing::AssertionSuccess();
  };
  const auto roll = [](float a, float b, float weight) { return StageViewBlend{0, 0, a, 0, 0, b, weight}; };
  {
    SCOPED_TRACE("the rolls over the cloud sea");
    Stage s;
    gStagePhase = 2;
    s.stage->Counter() = 0;
    std::vector<Pose> poses;
    int32_t subState = 0;
    for (int frame = 0; frame < 3000 && gStagePhase == 2; ++frame) {
      s.game.Step();
      if (s.stage->SubState() == subState && gStagePhase == 2) continue;
      subState = s.stage->SubState();
      poses.push_back({gStagePhase, subState, gStageViewBlend});
    }
    const std::vector<Pose> table{
        {2, 1, roll(0, -0.4f, 0)}, {2, 2, roll(0.4f, -0.4f, 1)}, {2, 3, roll(0.4f, -0.4f, 1)}, {2, 4, roll(0.4f, 0, 0)},
        {2, 5, roll(0.4f, 0, 0)},  {2, 6, roll(0, 0, 0)},        {3, 0, roll(0, 0, 0)},
    };
    EXPECT_TRUE(posesAre(poses, table));
  }
  {
    SCOPED_TRACE("the sea's rolls and the keys round the boss");
    Stage s;
    cues::Log cues(s.game);
    gStagePhase = S::kPhaseSea;
    s.stage->SubState() = 2;
    s.stage->Counter() = 190;
    gStageViewBlend = {};
    int64_t firstRollAt = -1;
    std::vector<Pose> poses;
    std::vector<B*> formation;
    plat::Vector3 formationHome{};
    int32_t subState = 2;
    for (int frame = 0; frame < 6000 && gStagePhase == S::kPhaseSea; ++frame) {
      cues.Step();
      if (s.stage->SubState() == subState) continue;
      subState = s.stage->SubState();
      poses.push_back({gStagePhase, subState, gStageViewBlend});
      if (subState == 3) firstRollAt = s.game.Frame();
      if (subState == 5) {
        formation = FindObjects<B>(B::kDistantFormation);
        if (!formation.empty()) formationHome = formation.front()->Home();
      }
      // The stage's own mid-boss reports as soon as the sea waits for it.
      if (subState == S::kSeaMidBoss) s.stage->Signal(StageSignal::kMidBossDone);
    }
    const std::vector<Pose> table{
        {5, 3, roll(0, 0.51f, 0)},          {5, 4, roll(1.49f, 0.51f, 1)},
        {5, 5, roll(1.49f, 0.51f, 1)},      {5, 6, roll(1.49f, 0, 0)},
        {5, 7, roll(1.49f, 0, 0)},          {5, 8, roll(0, 0.5f, 0)},
        {5, 9, {0, 0, 0, -0.15f, 0, 0, 0}}, {S::kPhaseYawKeys, 0, {-0.15f, 0, 0, 0.15f, 0, 0, 0}},
    };
    EXPECT_TRUE(posesAre(poses, table));
    EXPECT_EQ(cues.FrameOf("camera mode 0 preset 3"), firstRollAt) << cues.Text({"camera mode"});
    ASSERT_EQ(formation.size(), 1u) << "the distant formation comes as the second roll waits";
    // Its home as it comes (it drifts 0.01 a frame up the field).
    EXPECT_NEAR(formationHome.x, 0.0f, 1e-6f) << "the distant formation's home's x";
    EXPECT_NEAR(formationHome.y, 60.0f, 1e-6f) << "the distant formation's home's y";
    EXPECT_NEAR(formationHome.z, 10.0f, 0.011f) << "the distant formation's home's z";
  }
}

// Where each piece of the scenery is laid, by its home in its parent's
// frame on the frame it comes (each has moved at most one frame's drift,
// under a unit, the layers wrapping round every 200): the stratosphere dome hung 30 below the stage, the earth
// holder at y -40 with its three plates 8 apart on z, the sun's billboard
// at (0, 180, 60) and the area's camera (script 301) on the ship; at frame
// 60 of phase 1 the dome sky at y -20 and the high tube-sky layers on the
// grid of 5 x 5 cells 40 apart, at y -42.5 and -67.5 and half a cell over
// at -92.5 and -117.5; at 572 the cloud sea's layers at y -130 and -80; as
// phase 2 ends the platform holder at (0, -120, 0), the ground at y 15 on
// it; as phase 5 begins the low layers at y 10 and 15; on the holder, as
// the sea comes the sea at y 40, and 200 frames after it has settled the
// cliff 360 up the field.
TEST(Area3Stage, EachPieceIsLaidWhereItBelongs) {
  // The homes of a kind's pieces against the table's, in any order; the
  // layers wrap round every 200 on x and z.
  const auto laid = [](int32_t kind, std::vector<plat::Vector3> table, bool wraps = false) {
    const auto apart = [wraps](float a, float b) {
      const float d = a - b;
      return std::fabs(wraps ? d - 200.0f * std::round(d / 200.0f) : d);
    };
    std::vector<plat::Vector3> homes;
    for (const B* piece : FindObjects<B>(kind)) homes.push_back(piece->Home());
    std::ostringstream wrong;
    if (homes.size() != table.size()) wrong << "\n  " << homes.size() << " laid, the table lays " << table.size();
    for (const plat::Vector3& want : table) {
      bool found = false;
      for (size_t i = 0; i < homes.size() && !found; ++i) {
        const plat::Vector3 h = homes[i];
        if (apart(h.x, want.x) < 1.0f && std::fabs(h.y - want.y) < 1.0f && apart(h.z, want.z) < 1.0f) {
          homes.erase(homes.begin() + static_cast<std::ptrdiff_t>(i));
          found = true;
        }
      }
      if (!found) wrong << "\n  none laid at (" << want.x << ", " << want.y << ", " << want.z << ")";
    }
    for (size_t i = 0; i < homes.size() && i < 5; ++i)
      wrong << "\n  one laid at (" << homes[i].x << ", " << homes[i].y << ", " << homes[i].z << "), not in the table";
    if (wrong.tellp() == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "kind " << kind << "'s homes:" << wrong.str();
  };
  // The 5 x 5 grid, x in the outer loop, at a height, shifted by `by` on x
  // and z.
  const auto grid = [](std::vector<float> heights, float by = 0.0f) {
    std::vector<plat::Vector3> cells;
    for (float x = -80.0f; x <= 80.0f; x += 40.0f)
      for (float z = -80.0f; z <= 80.0f; z += 40.0f)
        for (float y : heights) cells.push_back({x + by, y, z + by});
    return cells;
  };
  const auto join = [](std::vector<plat::Vector3> a, const std::vector<plat::Vector3>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  GameHarness game({.area = 3, .playScene = &MakeArea3Stage, .draw = harness::DrawMode::kDrop});
  cues::Log cues(game);
  cues.Name(gPlayer, "the ship");
  cues.Step();
  ASSERT_EQ(gStagePhase, 1);
  EXPECT_TRUE(laid(B::kEarthHolder, {{0, -40, 0}}));
  EXPECT_TRUE(laid(B::kEarthPlate, {{0, 0, -8}, {0, 0, 0}, {0, 0, 8}}));
  const B* dome = FindObject<B>(B::kStratosphereDome);
  ASSERT_NE(dome, nullptr);
  EXPECT_TRUE(harness::IsAt(dome->GetPosition(), {0, -30, 0}));
  const std::vector<BackGroundBbObject001*> sun = FindObjects<BackGroundBbObject001>();
  ASSERT_EQ(sun.size(), 1u);
  EXPECT_EQ(sun.front()->kind, kBgSun);
  EXPECT_TRUE(harness::IsAt(sun.front()->GetPosition(), {0, 180, 60}));
  EXPECT_EQ(cues.FramesOf("camera 301 on the ship").size(), 1u) << cues.Text({"camera"});

  while (gStagePhase == 1 && FindObject<B>(B::kDomeSky) == nullptr) game.Step();
  EXPECT_TRUE(laid(B::kDomeSky, {{0, -20, 0}}));
  EXPECT_TRUE(laid(B::kTubeSkyHigh, join(grid({-42.5f, -67.5f}), grid({-92.5f, -117.5f}, 20.0f)), true));
  while (gStagePhase == 1) game.Step();
  EXPECT_TRUE(laid(B::kGroundCloud, grid({-130.0f, -80.0f}), true));

  gStagePhase = 2;
  CBGArea003* stage = FindObject<CBGArea003>();
  stage->Counter() = 2100;
  game.Step();
  ASSERT_EQ(gStagePhase, S::kPhaseMapMidBoss);
  EXPECT_TRUE(laid(B::kPlatformHolder, {{0, -120, 0}}));
  game.Step();
  EXPECT_TRUE(laid(B::kGround, {{0, 15, 0}}));

  gStagePhase = S::kPhaseSea;
  stage->SubState() = 0;
  stage->Counter() = 0;
  game.Step();
  EXPECT_TRUE(laid(B::kTubeSkyLow, grid({10.0f, 15.0f}), true));
  EXPECT_TRUE(laid(B::kSea, {{0, 40, 0}}));
  const B* holder = FindObject<B>(B::kPlatformHolder);
  for (int frame = 0; frame < 2000 && FindObject<B>(B::kCliff) == nullptr; ++frame) game.Step();
  EXPECT_EQ(holder->workInt[B::kState], B::kHolderWaitsBoss);
  EXPECT_TRUE(laid(B::kCliff, {{0, 40, 360}}));
}

}  // namespace
}  // namespace area3_stage_test
