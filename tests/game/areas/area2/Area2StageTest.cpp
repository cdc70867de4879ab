// Area 2's stage and fortress through the headless harness: the set-up's
// dust, the clear of a full game and of a game of one area, the view the
// core's end lays back, the core top's regeneration, destruction, giant
// beam and self-destruction, the hatch rows' missiles, and the serpent's
// chain and its crumbling. The whole stage's timeline (the map's stops, the
// fortress holder) is checked by the whole-area runs (AreaRunTest.cpp,
// Area2Watch.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/areas/area2/fortress/GEnemyBM02_02.h"
#include "game/areas/area2/fortress/ZolBattery.h"
#include "game/areas/area2/stage/BG002BgObject.h"
#include "game/areas/area2/stage/BGArea002.h"
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/EnemyWeapons.h"
#include "game/frontend/ContinueScreen.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area2_stage_test {
namespace {

// The stage controller's place for the fortress's parts: only its
// counter and sub-state, which the tests set, and the signals it gets.
using StageStandIn = harness::StillStage;

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using B = CEnemyZolBattery;
using S = GEnemyBM02_02;

struct Fortress {
  explicit Fortress(int32_t difficulty = 1)
      : game({.difficulty = difficulty, .area = 2, .draw = harness::DrawMode::kDrop}) {
    harness::ShipInPlay(0.0f, -6.0f, 0);
    stage = new StageStandIn;
  }
  void Step(int64_t frames = 1) {
    for (int64_t i = 0; i < frames; ++i) {
      if (CEnemyPlayer* ship = GetPlayerShip()) ship->invincibility = std::max(ship->invincibility, 2);
      game.Step();
    }
  }
  GameHarness game;
  StageStandIn* stage;
};

// A core top made open and hittable: the stage at sub-state 10, frame 70.
B* OpenCoreTop(Fortress& f, int32_t lifeWhileClosed) {
  auto* core = new B(f.stage, B::kCoreTop, 0.0f, 0.0f, 0.0f);
  f.Step();
  core->life = lifeWhileClosed;
  f.stage->SubState() = CBGArea002::kCoreTopOpens;
  f.stage->Counter() = 70;
  f.Step();
  EXPECT_EQ(core->workInt[B::kState], 1);
  f.Step(241);
  EXPECT_EQ(core->workInt[B::kState], 2);
  EXPECT_EQ(core->hitFlags.shotHit, kHitTakesDamage);
  return core;
}

TEST(Area2Stage, SimpleEffectsThinTheDustToTwelveAndLeaveTheGameRandomAlone) {
  const auto run = [](int32_t simple) {
    GameHarness game({.area = 2, .playScene = &MakeArea2Stage, .settings = {{"EFFECT_SIMPLE", simple}}});
    game.Step();
    const size_t dust = CountObjects<CBG002_BgObject>(CBG002_BgObject::kDust);
    game.Step(300);
    return std::pair{dust, gGameRandom.State()};
  };
  const auto full = run(0), simple = run(1);
  EXPECT_EQ(full.first, 40u);
  EXPECT_EQ(simple.first, 12u);
  EXPECT_EQ(full.second, simple.second);
}

TEST(Area2Stage, TheClearGoesOnToArea3AndCountsArea2OnlyInAFullGame) {
  struct Case {
    int32_t startArea;
    int32_t highestBefore;
    int32_t sceneRequested;
    int32_t highestAfter;
    bool gameOver;
  };
  const Case cases[] = {
      {0, 0, kSceneArea1 + 2, 1, false},  // a full game
      {0, 3, kSceneArea1 + 2, 3, false},  // never lowered
      {2, 0, -1, 0, true},                // one area from the area select
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startArea * 10 + c.highestBefore);
    GameHarness game({.area = 2, .playScene = &MakeArea2Stage, .draw = harness::DrawMode::kDrop});
    gGameState->startArea = c.startArea;
    gSaveHeader.highestArea = c.highestBefore;
    game.Step();
    CBGArea002* stage = FindObject<CBGArea002>();
    ASSERT_NE(stage, nullptr);
    // The boss's controller reports the kill.
    gStagePhase = 4;
    stage->SubState() = 1;
    game.Step();
    ASSERT_EQ(gStagePhase, 5);
    game.Step(300);
    EXPECT_EQ(gSceneRequest, -1) << "300 frames after the report, not before";
    game.Step();
    EXPECT_EQ(gSceneRequest, c.sceneRequested);
    EXPECT_EQ(gSaveHeader.highestArea, c.highestAfter);
    EXPECT_EQ(CountObjects<CGameOverCtrl>() > 0, c.gameOver);
  }
}

// The fortress's signals end the stage's waits; only the core's end (at
// sub-state 10) lays the view back: weight 0, pose A rolled 1 and pitched
// 1.5, pose B level, its yaw kept.
TEST(Area2Stage, OnlyTheCoresEndLaysTheViewBackForTheSinking) {
  struct Case {
    int32_t waiting;  // the sub-state the signal arrives in
    bool laysBack;
  };
  const Case cases[] = {
      {CBGArea002::kBottomRing, false}, {CBGArea002::kCoreTopOpens, true}, {CBGArea002::kFortressSinks, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waiting);
    GameHarness game({.area = 2, .playScene = &MakeArea2Stage, .draw = harness::DrawMode::kDrop});
    game.Step();
    CBGArea002* stage = FindObject<CBGArea002>();
    ASSERT_NE(stage, nullptr);
    gStagePhase = 2;
    stage->SubState() = c.waiting;
    const StageViewBlend before{
        .yawA = 1.0f, .pitchA = 0.5f, .rollA = 0.5f, .yawB = 1.0f, .pitchB = 1.5f, .rollB = 1.0f, .weight = 1.0f};
    gStageViewBlend = before;
    stage->Signal(StageSignal::kSetPieceDone);
    EXPECT_EQ(stage->SubState(), c.waiting + 1);
    const StageViewBlend& v = gStageViewBlend;
    const StageViewBlend want =
        c.laysBack ? StageViewBlend{.yawA = 1.0f, .pitchA = 1.5f, .rollA = 1.0f, .weight = 0.0f} : before;
    EXPECT_EQ(v.yawA, want.yawA);
    EXPECT_EQ(v.pitchA, want.pitchA);
    EXPECT_EQ(v.rollA, want.rollA);
    EXPECT_EQ(v.yawB, want.yawB);
    EXPECT_EQ(v.pitchB, want.pitchB);
    EXPECT_EQ(v.rollB, want.rollB);
    EXPECT_EQ(v.weight, want.weight);
  }
}

TEST(Area2Fortress, TheCoreTopRegainsOnlyWhatItHadWhileClosedAndFallsAtExactlyZero) {
  struct Case {
    int32_t lifeSet;  // between two frames, as the ship's weapons leave it
    bool destroyed;
    int32_t lifeAfter;
  };
  // Damaged to 5000 while closed (it cannot be hit then, so only a
  // setting of the test does it): that stays its ceiling.
  const Case cases[] = {
      {4990, false, 4991}, {5000, false, 5000}, {1, false, 2}, {0, true, 0}, {-40, true, -40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lifeSet);
    Fortress f;
    B* core = OpenCoreTop(f, 5000);
    EXPECT_EQ(core->workInt[B::kCeiling], 5000);
    core->life = c.lifeSet;
    f.Step();
    EXPECT_EQ(core->kind == B::kCoreDestroyed, c.destroyed);
    EXPECT_EQ(core->life, c.lifeAfter);
    if (!c.destroyed) {
      f.Step(20);
      EXPECT_EQ(core->life, std::min(c.lifeAfter + 20, 5000)) << "a point a frame, up to the ceiling";
    }
  }
}

TEST(Area2Fortress, TheGiantBeamTakesTheLastReservesOnceAndTheCoreGivesWayUnscoredAt2460) {
  for (const int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Fortress f;
    B* core = OpenCoreTop(f, 8000);
    gGameMode = mode;
    gGameState->ships = 4;
    gGameState->credits = 3;
    gSaveHeader.unlock[kUnlockFortress] = 0;
    core->workInt[B::kFrame] = B::kCoreLastCall - 1;
    f.Step();
    EXPECT_EQ(gGameState->ships, 4) << "not before frame 1260";
    f.Step();
    EXPECT_EQ(gGameState->ships, 1);
    EXPECT_EQ(gGameState->credits, 0);
    EXPECT_EQ(GetShipFace()->hitsLeft, 0);
    EXPECT_EQ(gSaveHeader.unlock[kUnlockFortress], mode == 0 ? 1 : 0) << "only in normal play";
    EXPECT_EQ(core->hitFlags.shotHit, kHitBlocks) << "untouchable again";
    gGameState->ships = 2;
    f.Step(100);
    EXPECT_EQ(gGameState->ships, 2) << "once";
    EXPECT_GT(CountObjects<CEneyBeam>(), 0u);
    // The ship outlasts the beam.
    const int32_t score = gGameState->score;
    core->workInt[B::kFrame] = B::kSelfDestructFrame - 1;
    f.Step();
    EXPECT_EQ(core->kind, B::kCoreTop);
    f.Step();
    EXPECT_EQ(core->kind, B::kCoreDestroyed);
    EXPECT_EQ(core->workInt[B::kCycles], 1);
    f.Step(200);
    EXPECT_EQ(f.stage->SubState(), CBGArea002::kCoreTopOpens + 1) << "the stage goes on as after a kill";
    EXPECT_EQ(gGameState->score, score) << "unscored";
    EXPECT_EQ(CountObjects<B>(B::kMiniBattery), 0u) << "its mini batteries fall with it";
    gGameMode = 0;
  }
}

TEST(Area2Fortress, AHatchRowFiresEachOfItsEightMissilesOnce10FramesApart) {
  for (const int32_t phase : {2, 1}) {
    SCOPED_TRACE(phase);
    Fortress f;
    new B(f.stage, B::kHatchRow, 0.0f, 0.0f, 0.0f);
    gStagePhase = phase;
    std::vector<int64_t> launches;
    for (int64_t frame = 1; frame <= 800; ++frame) {
      const int before = f.game.SoundCount(kSeMissile);
      f.Step();
      for (int n = before; n < f.game.SoundCount(kSeMissile); ++n) launches.push_back(frame);
    }
    if (phase != 2) {
      EXPECT_TRUE(launches.empty()) << "a row that reaches 240 outside the fortress fight never fires";
      continue;
    }
    // Its 241st frame reads 240; the first missile leaves 41 frames later.
    const std::vector<int64_t> expected{282, 292, 302, 312, 322, 332, 342, 352};
    EXPECT_EQ(launches, expected);
  }
}

// Something that is no part of the fortress; it stays where it is made.
class Stranger final : public CEnemyRender3D {
 public:
  Stranger() : CEnemyRender3D(0) {}
  void Move() override {}
};

// A square battery's pod launchers read the state of the holder two steps
// above the battery. On hard, in the field and with the holder still
// arriving, they launch at once; above a holder that is not the fortress's,
// or none, they go as a launcher without its battery goes.
TEST(Area2Fortress, PodLaunchersFireOnlyBelowTheFortressHolderAndGoElsewhere) {
  enum class Above { kHolder, kOtherScenery, kStranger, kNothing };
  for (const Above above : {Above::kHolder, Above::kOtherScenery, Above::kStranger, Above::kNothing}) {
    SCOPED_TRACE(static_cast<int>(above));
    Fortress f(2);
    // The battery at the field's centre: on a section that stays put, so
    // that only its own launchers are in the field.
    auto* section = new Stranger;
    if (above == Above::kHolder) SetParent(section, new CBG002_BgObject(f.stage, CBG002_BgObject::kHolder, 0, 0, 0));
    if (above == Above::kOtherScenery)
      SetParent(section, new CBG002_BgObject(f.stage, CBG002_BgObject::kNebula, 0, 0, 0));
    if (above == Above::kStranger) SetParent(section, new Stranger);
    auto* battery = new B(section, B::kSquareBattery, 0.0f, 0.0f, 0.0f);
    const auto launchers = [&] {
      return std::ranges::count_if(FindObjects<B>(B::kPodLauncher), [&](B* l) { return GetParent(l) == battery; });
    };
    ASSERT_EQ(launchers(), 2);
    const size_t podsBefore = CountObjects<CEnemyWeapons>();
    f.Step();
    const bool fortress = above == Above::kHolder;
    EXPECT_EQ(launchers(), fortress ? 2 : 0);
    EXPECT_EQ(CountObjects<CEnemyWeapons>() - podsBefore, fortress ? 2u : 0u);
  }
}

TEST(Area2Serpent, TheChainHolds121SegmentsAnd19BodiesAndCrumblesFromTheTail) {
  Fortress f;
  auto* core = new B(f.stage, B::kCoreBottom, 0.0f, -3.0f, 0.0f);
  MakeSerpent(core);
  f.Step(2);
  std::map<int32_t, const S*> byIndex;
  for (const S* s : FindObjects<S>())
    if (s->kind == S::kSegment || s->kind == S::kLastSegment) byIndex[s->workInt[S::kIndex]] = s;
  ASSERT_EQ(byIndex.size(), 121u);
  EXPECT_EQ(byIndex.rbegin()->first, 120);
  EXPECT_EQ(byIndex.at(120)->kind, S::kLastSegment);
  std::vector<int32_t> bodies;
  for (const auto& [index, s] : byIndex)
    if (s->hitFlags.shotHit == kHitTakesDamage) bodies.push_back(index);
  ASSERT_EQ(bodies.size(), 19u);
  EXPECT_EQ(bodies.front(), 5);
  EXPECT_EQ(bodies.back(), 113);
  EXPECT_EQ(byIndex.at(119)->hitFlags.shotHit, kHitBlocks) << "the tail head";
  EXPECT_EQ(FindObject<S>(S::kHead)->hitFlags.shotHit, kHitBlocks);

  // A destroyed body stays in the chain, untouchable.
  auto* body = const_cast<S*>(byIndex.at(11));
  body->life = 0;
  f.Step(200);
  EXPECT_FALSE(body->IsDead());
  EXPECT_EQ(body->workInt[S::kWrecked], 1);
  EXPECT_EQ(body->hitFlags.shotHit, kHitBlocks);
  EXPECT_EQ(CountObjects<S>(), 123u) << "nothing added, nothing lost";

  // The core bottom closes for good: frame 0 of the crumbling.
  std::map<int32_t, ObjectRef<S>> pieces;
  for (const auto& [index, s] : byIndex) pieces[index] = const_cast<S*>(s);
  ObjectRef<S> head;
  head = FindObject<S>(S::kHead);
  core->workInt[B::kState] = 3;
  std::map<int32_t, int64_t> goneAt;
  int64_t headGone = -1;
  for (int64_t frame = 0; frame <= 90; ++frame) {
    f.Step();
    for (const auto& [index, ref] : pieces)
      if (goneAt.count(index) == 0 && ref.Live() == nullptr) goneAt[index] = frame;
    if (headGone < 0 && head.Live() == nullptr) headGone = frame;
  }
  ASSERT_EQ(goneAt.size(), 121u);
  EXPECT_EQ(goneAt.at(120), 16);
  EXPECT_EQ(goneAt.at(0), 76);
  EXPECT_EQ(headGone, 77);
  for (int32_t index = 1; index <= 120; ++index) EXPECT_GE(goneAt.at(index - 1), goneAt.at(index)) << index;
}

}  // namespace
}  // namespace area2_stage_test
