// Area 4's boss on its own stage, stopped over the shaft: the figures of
// every kind, the entrance's timing, the signal words that end its phases
// (the parts destroyed, or five cycles), the two ends of the fight (beaten
// or flown off) each moving the controller and the scroll master on once
// and opening the hatch 120 frames later, the final phase's side cannons,
// and the scene guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/render/Render3DObject.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/boss/GSBoss04Parts.h"
#include "game/areas/area4/stage/BG004BgObjMst.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/SpAttack.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area4/FiredShots.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area4_boss_test {
namespace {

using harness::ModelSlot;

using harness::FindObject;
using harness::FindObjects;
using B = GSBoss04;
using P = GSBoss04Parts;
using M = CBG004_BgObjMst;

// A phase the stage's script never enters: it leaves the fight alone.
constexpr int32_t kQuietPhase = 12;

// The fight's timers and counts, as the boss is timed: its entrance, its
// phases' cycles, five of which end a phase, the burning of a beaten body
// and the climb of one that flies off, the hatch after either end; its tail
// of eight segments.
constexpr int32_t kEntranceLasts = 225;
constexpr int32_t kArmCycleFrames = 1300, kFrontCycleFrames = 1200, kFinalCycleFrames = 1620;
constexpr int32_t kCyclesToTimeOut = 5;
constexpr int32_t kBurnFrames = 420, kFlyOffFrames = 120;
constexpr int32_t kHatchAfter = 120;
constexpr int32_t kTailSegments = 8;

// Area 4's stage with its scroll master stopped over the shaft, the boss's
// controller made by it, and an idle ship that nothing can hit.
struct Fight {
  explicit Fight(int32_t difficulty = 1)
      : game({.difficulty = difficulty, .area = 4, .playScene = &MakeArea4Stage, .draw = harness::DrawMode::kDrop}) {
    game.Step();
    harness::ShipInPlay(0.0f, -6.0f, 0);
    stage = FindObject<CBGArea004>();
    master = FindObject<M>();
    gStagePhase = kQuietPhase;
    stage->ScrollZ() = 0.0f;
    master->workInt[M::kSubPhase] = M::kStopped;
    master->workFloat[M::kZ] = M::kStopZ;
    controller = MakeGSBoss04(stage);
    Step();
    body = FindObject<B>(B::kBody);
  }

  void Step(int64_t frames = 1) {
    for (int64_t i = 0; i < frames; ++i) {
      if (CEnemyPlayer* ship = GetPlayerShip()) ship->invincibility = std::max(ship->invincibility, 2);
      const int32_t controllerState = controller ? controller->State() : -1;
      const int32_t sub = master ? master->SubPhase() : -1;
      game.Step();
      if (controller && controller->State() != controllerState) controllerStates.push_back(controller->State());
      if (master && master->SubPhase() != sub) masterSteps.push_back(game.Frame());
      const size_t hatchCount = FindObjects<P>(P::kHatch).size();
      if (hatchFrame < 0 && hatchCount > 0) hatchFrame = game.Frame();
      hatches = std::max(hatches, hatchCount);
      const P* door = FindObject<P>(P::kHatchDoorA);
      if (doorsShut < 0 && door != nullptr && door->State() == 2) doorsShut = game.Frame();
    }
  }
  testing::AssertionResult StepUntil(const std::function<bool()>& test, int64_t budget = 12000) {
    return harness::StepUntilWith([&] { Step(); }, test, budget);
  }
  bool In(int32_t state) const { return body && body->State() == state; }
  P* Part(int32_t kind) const { return FindObject<P>(kind); }

  // On through the fight to the first frame of the body's `state`, from
  // wherever it is: the arms broken, then the top plates destroyed, as soon
  // as each can be.
  testing::AssertionResult ToState(int32_t state) {
    const auto due = [&](int32_t s) { return state >= s && body && body->State() < s; };
    const auto reached = [&](int32_t s) { return StepUntil([&] { return In(s); }); };
    if (due(B::kArmPhase)) {
      if (auto r = reached(B::kArmPhase); !r) return r << " (the arm phase)";
    }
    if (due(B::kReturn)) {
      Step();  // the arms take the fight up
      for (int32_t arm : {P::kArmLeft, P::kArmRight}) Part(arm)->life = 0;
      if (auto r = reached(B::kReturn); !r) return r << " (the return)";
    }
    if (due(B::kFrontPhase)) {
      if (auto r = reached(B::kFrontPhase); !r) return r << " (the front phase)";
    }
    if (due(B::kTransition)) {
      if (auto r = StepUntil([&] { return body->frontPhase == B::kFrontOpen; }); !r) return r << " (the plates open)";
      Step();
      for (int32_t plate : {P::kPlateTopLeft, P::kPlateTopRight}) Part(plate)->life = 0;
      if (auto r = reached(B::kTransition); !r) return r << " (the transition)";
    }
    if (due(B::kFinalPhase)) {
      if (auto r = reached(B::kFinalPhase); !r) return r << " (the final phase)";
    }
    return testing::AssertionSuccess();
  }

  harness::GameHarness game;
  CBGArea004* stage = nullptr;
  ObjectRef<M> master;
  ObjectRef<B> controller;
  ObjectRef<B> body;
  std::vector<int32_t> controllerStates;
  std::vector<int64_t> masterSteps;  // the frames the master's sub-phase changed
  int64_t hatchFrame = -1;
  size_t hatches = 0;  // the most at once
  int64_t doorsShut = -1;
};

// Every kind of the controller, the body and the parts, as its constructor
// builds it from its row: figures, hit boxes, how it hangs on its creator,
// where it starts; nothing of the boss counts for the chain.
TEST(GSBoss04, EveryKindIsBuiltFromItsRow) {
  using harness::BoxFigures;
  using harness::Figures;
  using harness::Hangs;
  constexpr int32_t kBlock = kHitBlocks, kLives = kDestroyLivesOn;
  const auto cube = [](float h) { return plat::Vector3{h, h, h}; };
  const auto arm = [&](int32_t model, float x) {
    return Figures{.model = model,
                   .life = 6000,
                   .points = 30000,
                   .hit = kBlock,
                   .harm = kHarmBody,
                   .destruction = kLives,
                   .half = cube(0.4f),
                   .homing = 1,
                   .aim = 1,
                   .hangs = Hangs::kParent,
                   .boxes = {{{0, 0, 0.2f}, cube(0.4f)},
                             {{0, 0, 0.4f}, cube(0.4f)},
                             {{x, 0, -0.3f}, cube(0.6f)},
                             {{x, 0, -0.62f}, cube(0.6f)}}};
  };
  const auto plate = [&](int32_t model, int32_t hit, int32_t harm) {
    return Figures{.model = model,
                   .life = 8000,
                   .points = 10000,
                   .hit = hit,
                   .harm = harm,
                   .destruction = kLives,
                   .half = cube(0.3f),
                   .homing = 1,
                   .aim = 1,
                   .hangs = Hangs::kParent,
                   .boxes = {{{0, 0, 0.25f}, cube(0.3f)}}};
  };
  const auto fitting = [&](int32_t model, float half, Hangs hangs) {
    return Figures{
        .model = model, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = cube(half), .hangs = hangs};
  };
  const auto battery = [&](plat::Vector3 half) {
    return Figures{.model = 314,
                   .life = 4500,
                   .points = 7500,
                   .hit = kBlock,
                   .harm = kHarmBody,
                   .destruction = kLives,
                   .half = half,
                   .hangs = Hangs::kParent};
  };
  const auto afterimage = [&](int32_t model) {
    return Figures{.model = model, .scale = 4.0f, .hit = kBlock, .harm = kHarmBody, .destruction = kLives};
  };
  struct Row {
    int32_t kind;
    Figures figures;
  };
  const Row rows[] = {
      {P::kArmLeft, arm(302, -0.05f)},
      {P::kArmRight, arm(303, 0.05f)},
      {P::kPlateTopLeft, plate(304, kBlock, kHarmBody)},
      {P::kPlateTopRight, plate(304, kBlock, kHarmBody)},
      {P::kPlateBottomLeft, plate(305, kHitNone, kHarmNone)},
      {P::kPlateBottomRight, plate(305, kHitNone, kHarmNone)},
      {P::kRear,
       {.model = 306,
        .hit = kBlock,
        .harm = kHarmBody,
        .destruction = kLives,
        .half = cube(0.9f),
        .homing = 1,
        .hangs = Hangs::kParentAndOwner,
        .boxes = {{{-0.3f, 0, -0.5f}, cube(0.7f)}, {{0, 0, -0.5f}, cube(0.9f)}, {{0.3f, 0, -0.5f}, cube(0.7f)}}}},
      {P::kLinkLeft, fitting(317, 0.4f, Hangs::kParent)},
      {P::kLinkRight, fitting(317, 0.4f, Hangs::kParent)},
      {P::kTailRoot, fitting(307, 0.5f, Hangs::kParentAndOwner)},
      {P::kTailSegment, fitting(308, 0.45f, Hangs::kParent)},
      {P::kPincerBase, fitting(309, 0.4f, Hangs::kParent)},
      {P::kPincerInner, fitting(309, 0.2f, Hangs::kParent)},
      {P::kPincerOuter, fitting(309, 0.2f, Hangs::kParent)},
      {P::kBattery, battery(cube(0.4f))},
      {P::kBatteryFlap, battery({0.0f, 0.7f, 0.0f})},
      {P::kDrone,
       {.model = 317,
        .scale = 3.5f,
        .life = 100,
        .points = 3000,
        .hit = kBlock,
        .harm = kHarmBody,
        .destruction = kDestroyWithItemRing,
        .half = cube(0.4f),
        .homing = 1,
        .aim = 1}},
      // The arms' meshes with the red glow skin: added a dozen deep, the
      // arms' own light skin saturated to a white block.
      {P::kAfterimageLeft, afterimage(320)},
      {P::kAfterimageRight, afterimage(321)},
      {P::kShaftPivot, {.model = 100, .scale = 8.0f, .destruction = kLives, .hangs = Hangs::kOwner}},
      {P::kShaft, {.destruction = kLives, .hangs = Hangs::kParent}},
      {P::kHatch, {.scale = 8.0f}},
      {P::kHatchDoorA, {.hangs = Hangs::kParent}},
      {P::kHatchDoorB, {.hangs = Hangs::kParent}},
  };
  static_assert(std::size(rows) == 24, "every part's kind of the table");

  harness::GameHarness game({.area = 4, .draw = harness::DrawMode::kDrop});
  gMapScrollEnabled = 1;
  auto* master = new harness::StillStage;
  auto* controller = new B(B::kController, master);
  EXPECT_EQ(gMapScrollEnabled, 0) << "the controller stops the map";
  EXPECT_TRUE(harness::BuiltAs(*controller, master, {.half = {0, 0, 0}}));
  EXPECT_TRUE(harness::IsAt(controller->GetPosition(), {0, 0, 0}));
  auto* body = new B(B::kBody, controller);
  EXPECT_TRUE(harness::BuiltAs(*body, controller,
                               {.model = 301,
                                .scale = 3.5f,
                                .life = 19200,
                                .points = 90000,
                                .hit = kBlock,
                                .harm = kHarmBody,
                                .destruction = kLives,
                                .half = cube(0.9f),
                                .homing = 1,
                                .aim = 1,
                                .boxes = {{{-0.4f, 0, 0}, cube(0.9f)}, {{0.4f, 0, 0}, cube(0.9f)}}}));
  EXPECT_EQ(controller->chainByte, 0);
  EXPECT_EQ(body->chainByte, 0);
  body->modelBlock.x = 1.0f;
  body->modelBlock.z = 2.0f;
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    auto* part = new P(r.kind, body);
    EXPECT_TRUE(harness::BuiltAs(*part, body, r.figures));
    EXPECT_EQ(part->chainByte, 0);
    if (r.kind == P::kDrone) {
      EXPECT_EQ(part->creator.Get(), body) << "a drone keeps its body, unlinked";
      EXPECT_FLOAT_EQ(part->modelBlock.yaw, 3.141592f);
      EXPECT_TRUE(harness::IsAt(part->GetPosition(), {0, 0, 2}));
    }
    if (r.kind == P::kAfterimageLeft || r.kind == P::kAfterimageRight) {
      EXPECT_TRUE(harness::IsAt(part->GetPosition(), body->GetPosition())) << "where its arm is";
    }
    if (r.kind == P::kShaft || r.kind == P::kHatch) {
      EXPECT_TRUE(harness::IsAt(part->GetPosition(), {0, -60, 0}));
    }
    if (r.kind == P::kShaft) {
      EXPECT_EQ(part->workFloat[P::kOffsetY], -60.0f);
    }
    if (r.kind == P::kHatchDoorA || r.kind == P::kHatchDoorB) {
      EXPECT_EQ(part->workFloat[P::kOffsetZ], r.kind == P::kHatchDoorA ? 2.0f : -2.0f);
    }
  }
  // The kinds without a role get nothing and do nothing.
  for (int32_t kind : {21, 30, 50}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    auto* idle = new P(kind, body);
    EXPECT_TRUE(harness::BuiltAs(*idle, body, {}));
    const plat::Vector3 at = idle->GetPosition();
    idle->Move();
    EXPECT_TRUE(harness::IsAt(idle->GetPosition(), at));
    EXPECT_EQ(idle->State(), 0);
  }
  for (CEnemyGlobal* o : FindObjects<CEnemyGlobal>())
    if (o != master) KillObject(o);
  game.Step();
}

// In the fight the body hangs its machine on itself on its first frame:
// ten links a side, and the shaft's pivot owned, not placed.
TEST(GSBoss04, TheBodyMakesItsMachineOnItsFirstFrame) {
  Fight f;
  EXPECT_EQ(FindObjects<P>(P::kLinkLeft).size(), 10u);
  EXPECT_EQ(FindObjects<P>(P::kLinkRight).size(), 10u);
  for (int32_t kind : {P::kArmLeft, P::kArmRight, P::kPlateTopLeft, P::kPlateTopRight, P::kPlateBottomLeft,
                       P::kPlateBottomRight, P::kRear, P::kShaftPivot})
    EXPECT_EQ(FindObjects<P>(kind).size(), 1u) << "kind " << kind;
  EXPECT_EQ(GetOwner(f.Part(P::kShaftPivot)), f.body.Get());
  EXPECT_EQ(GetParent(f.Part(P::kShaftPivot)), nullptr);
  EXPECT_EQ(gMapScrollEnabled, 0) << "the controller stops the map";
}

// Its entrance lasts exactly 225 frames whatever the ship does; the arms
// unfold on its 50th.
TEST(GSBoss04, TheEntranceLasts225FramesAndUnfoldsTheArmsOnItsFiftieth) {
  Fight f;  // the body's set-up ran in the controller's first frame
  ASSERT_TRUE(f.body);
  f.Step();
  ASSERT_EQ(f.body->State(), B::kEntrance);
  int32_t entranceFrames = 1, unfoldFrame = -1;
  while (f.In(B::kEntrance) && entranceFrames < 1000) {
    if (unfoldFrame < 0 && f.body->armPhase == B::kArmsUnfold) unfoldFrame = entranceFrames;
    f.Step();
    ++entranceFrames;
  }
  EXPECT_EQ(entranceFrames, kEntranceLasts) << "the entrance's frames";
  EXPECT_EQ(unfoldFrame, 50);
  EXPECT_EQ(f.body->State(), B::kArmPhase);
  EXPECT_EQ(f.body->armPhase, B::kArmsAttack);
  EXPECT_EQ(gCameraScriptRunning, 0);
}

// The phases end when two of their parts are down or after five cycles;
// both ways reset the words for the next phase.
TEST(GSBoss04, PartsDownTwoOrFiveCyclesEndTheArmAndFrontPhases) {
  struct Case {
    const char* what;
    int32_t phase, next, cycle;
  };
  for (const Case c : {Case{"the arm phase", B::kArmPhase, B::kReturn, kArmCycleFrames},
                       Case{"the front phase", B::kFrontPhase, B::kTransition, kFrontCycleFrames}}) {
    SCOPED_TRACE(c.what);
    {
      Fight f;
      ASSERT_TRUE(f.ToState(c.phase));
      f.body->partsDown = 1;
      f.Step(20);
      EXPECT_EQ(f.body->State(), c.phase) << "one part down is not the end";
      f.body->partsDown = 2;
      f.Step();
      EXPECT_EQ(f.body->State(), c.next);
      EXPECT_EQ(f.body->partsDown, 0);
      EXPECT_EQ(f.body->cycleCount, 0);
    }
    {
      Fight f;
      ASSERT_TRUE(f.ToState(c.phase));
      f.body->cycleCount = kCyclesToTimeOut - 1;
      f.body->workInt[B::kFrame] = c.cycle - 1;
      f.Step();
      EXPECT_EQ(f.body->State(), c.phase) << "the fifth cycle's frame " << c.cycle - 1;
      f.Step();
      EXPECT_EQ(f.body->State(), c.next) << "the fifth cycle ends on its frame " << c.cycle;
      EXPECT_EQ(f.body->cycleCount, 0);
    }
  }
}

// The parts give the words: broken arms end the arm phase, destroyed top
// plates (which leave their wrecks) the front one.
TEST(GSBoss04, BrokenArmsAndDestroyedTopPlatesCountThemselvesDownOnce) {
  Fight f;
  ASSERT_TRUE(f.ToState(B::kArmPhase));
  f.Step();
  P* left = f.Part(P::kArmLeft);
  ASSERT_EQ(left->hitFlags.shotHit, kHitTakesDamage) << "hittable in the arm phase";
  left->life = 0;
  f.Step(5);
  EXPECT_EQ(f.body->partsDown, 1) << "once";
  EXPECT_EQ(f.body->State(), B::kArmPhase);
  ASSERT_TRUE(f.ToState(B::kTransition));
  EXPECT_NE(FindObject<P>(P::kPlateTopLeft + P::kPlateWreck), nullptr);
  EXPECT_NE(FindObject<P>(P::kPlateTopRight + P::kPlateWreck), nullptr);
  EXPECT_EQ(f.Part(P::kPlateBottomLeft)->hitFlags.shotHit, kHitNone) << "the bottom plates are never hittable";
}

// Between the phases: the return ends on the frame the body is back on the
// plane (y 0), and the transition after the front phase lasts 220 frames,
// then the body can be hit, at (0, 0, 4), its parts count from 0.
TEST(GSBoss04, TheReturnEndsOnThePlaneAndTheTransitionLasts220Frames) {
  Fight f;
  ASSERT_TRUE(f.ToState(B::kReturn));
  ASSERT_TRUE(f.StepUntil([&] { return !f.In(B::kReturn); }, 2000));
  EXPECT_EQ(f.body->State(), B::kFrontPhase);
  EXPECT_EQ(f.body->GetY(), 0.0f);
  ASSERT_TRUE(f.ToState(B::kTransition));
  int64_t frames = 0;
  ASSERT_TRUE(harness::StepUntilWith(
      [&] {
        f.Step();
        ++frames;
      },
      [&] { return !f.In(B::kTransition); }, 1000));
  EXPECT_EQ(frames, 220);
  EXPECT_EQ(f.body->State(), B::kFinalPhase);
  EXPECT_EQ(f.body->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(f.body->hitFlags.playerHarm, kHarmAttack);
  EXPECT_EQ(f.body->partsDown, 0);
}

// Beaten or flown off, the controller goes 1 -> 2 -> 3 -> 4 once, the
// master moves on once on the frame after the end, the hatch comes 120
// frames after that, and the controller leaves 300 frames after it: the
// body's weak link then reads none and the body goes.
TEST(GSBoss04, BothEndsMoveTheControllerAndTheMasterOnOnceAndOpenTheHatch) {
  for (const bool beaten : {true, false}) {
    SCOPED_TRACE(beaten ? "beaten" : "flown off");
    Fight f;
    ASSERT_TRUE(f.ToState(B::kFinalPhase));
    if (beaten) {
      f.body->life = 0;
    } else {
      f.body->cycleCount = kCyclesToTimeOut - 1;
      f.body->workInt[B::kFrame] = kFinalCycleFrames;
    }
    f.Step();
    ASSERT_EQ(f.body->kind, B::kEnd) << (beaten ? "life 0 ends the fight"
                                                : "the fifth final cycle ends the fight on its frame 1620");
    EXPECT_EQ(f.body->State(), beaten ? B::kDestroyed : B::kTimedOut);
    f.Step();
    EXPECT_EQ(f.controller->State(), B::kEndBegins);
    f.Step();
    EXPECT_EQ(f.controller->State(), B::kEnding) << "the boss music stops as the end plays";
    const int64_t endBegan = f.game.Frame();
    ASSERT_TRUE(f.StepUntil([&] { return f.In(B::kGone); }));
    const int64_t ended = f.game.Frame();
    // From the burning's (or the climb's) frame 0 to the frame that ends it.
    EXPECT_EQ(ended - endBegan, beaten ? kBurnFrames : kFlyOffFrames) << "the frames the end plays";
    EXPECT_EQ(f.body->modelBlock.scale, 0.0f);
    ASSERT_TRUE(f.StepUntil([&] { return !f.controller; }, 1000));
    EXPECT_EQ(f.controllerStates,
              (std::vector<int32_t>{B::kFighting, B::kEndBegins, B::kEnding, B::kEndPlayed, B::kLingering}));
    ASSERT_EQ(f.masterSteps.size(), 2u) << "to 13, then to 14 as it goes";
    EXPECT_EQ(f.masterSteps[0], ended + 1);
    EXPECT_EQ(f.hatchFrame, f.masterSteps[0] + kHatchAfter) << "the hatch, 120 frames after the master moves on";
    // Made on the hatch's first frame, they slide shut over 100 more.
    EXPECT_EQ(f.doorsShut, f.hatchFrame + 101) << "the doors slide, they do not jump";
    EXPECT_EQ(f.hatches, 1u);
    f.Step();
    EXPECT_FALSE(f.body) << "no controller: the body in state 12 goes";
  }
}

// The shaft's pivot levels out for either end, and the wall fades away once
// the body is gone.
TEST(GSBoss04, TheShaftLevelsOutAndFadesForEitherEnd) {
  for (const bool beaten : {true, false}) {
    Fight f;
    ASSERT_TRUE(f.ToState(B::kFinalPhase));
    ObjectRef<P> pivot(f.Part(P::kShaftPivot));
    ObjectRef<P> shaft(f.Part(P::kShaft));
    ASSERT_TRUE(shaft);
    if (beaten) {
      f.body->life = 0;
    } else {
      f.body->cycleCount = kCyclesToTimeOut;
    }
    ASSERT_TRUE(f.StepUntil([&] { return pivot->State() == P::kLevelling; }, 10));
    ASSERT_TRUE(f.StepUntil([&] { return f.In(B::kGone); }));
    EXPECT_TRUE(shaft);
    ASSERT_TRUE(f.StepUntil([&] { return !shaft; }, 200)) << "faded out";
  }
}

// A final cycle: side cannons in front, a dive deep into the shaft (rolling),
// the climb out above the field, then the chase on the field's plane.
TEST(GSBoss04, TheFinalPhaseDivesIntoTheShaftClimbsOutAndChasesOnThePlane) {
  Fight f;
  ASSERT_TRUE(f.ToState(B::kFinalPhase));
  float deepest = 0.0f, highest = 0.0f;
  bool chaseOnPlane = true;
  ASSERT_TRUE(f.StepUntil([&] {
    const int32_t frame = f.body->Frame();
    const float y = f.body->GetY();
    if (frame >= 500 && frame < 700) deepest = std::min(deepest, y);
    if (frame >= 700 && frame < 900) highest = std::max(highest, y);
    if (frame > 1101 && frame < 1400) chaseOnPlane = chaseOnPlane && y == 0.0f;
    return frame == 1450;
  }));
  EXPECT_LT(deepest, -40.0f);
  EXPECT_GT(highest, 25.0f);
  EXPECT_TRUE(chaseOnPlane);
}

// A battery down silences its side's stream of big orbs on the next frame;
// that side fires bullet fans every 16 frames instead.
TEST(GSBoss04, ABatteryDownTurnsItsSideCannonFromOrbsToFans) {
  Fight f;
  ASSERT_TRUE(f.ToState(B::kFinalPhase));
  ASSERT_TRUE(f.StepUntil([&] { return f.body->Frame() == 200; }));
  // The orbs one frame makes, by the side of the body they leave from.
  const auto orbsMade = [&](float side) {
    const std::vector<CESpecialAttack*> before = FindObjects<CESpecialAttack>();
    f.Step();
    size_t n = 0;
    for (const CESpecialAttack* o : FindObjects<CESpecialAttack>()) {
      const bool fresh = std::find(before.begin(), before.end(), o) == before.end();
      n += fresh && (o->GetX() - f.body->GetX()) * side > 0.0f;
    }
    return n;
  };
  EXPECT_EQ(orbsMade(1.0f), 1u);
  EXPECT_EQ(orbsMade(-1.0f), 1u);
  f.body->partsDown = B::kLeftBatteryDown;
  EXPECT_EQ(orbsMade(1.0f), 0u) << "the left battery's side (x + 3) stops at once";
  EXPECT_EQ(orbsMade(-1.0f), 1u);
  const size_t bulletsBefore = FindObjects<CENormalAttack>().size();
  f.Step(16);
  EXPECT_EQ(FindObjects<CENormalAttack>().size() - bulletsBefore, 3u) << "one fan of three on normal";
}

// An arm breaks only while it takes damage: before that its life is held,
// and a whole arm that sees the arm phase end gives its life up without
// breaking. Breaking darkens it, drops one item burst and counts once.
TEST(GSBoss04, AnArmBreaksOnceOnlyWhileItTakesDamage) {
  Fight f;
  ASSERT_TRUE(f.StepUntil([&] { return f.In(B::kEntrance) && f.body->Frame() > 100; }));
  P* left = f.Part(P::kArmLeft);
  P* right = f.Part(P::kArmRight);
  left->life = 0;
  f.Step();
  EXPECT_EQ(left->life, 1) << "blocked: held, not broken";
  EXPECT_EQ(ModelSlot(left), kModelA4BossArmLeft);
  ASSERT_TRUE(f.ToState(B::kArmPhase));
  ASSERT_EQ(left->hitFlags.shotHit, kHitTakesDamage);
  const size_t itemsBefore = FindObjects<CEnemyItem>().size();
  left->life = 0;
  f.Step();
  EXPECT_EQ(f.body->partsDown, 1);
  EXPECT_EQ(ModelSlot(left), kModelA4BossArmLeftDark);
  EXPECT_EQ(left->hitFlags.shotHit, kHitBlocks);
  EXPECT_GT(FindObjects<CEnemyItem>().size(), itemsBefore) << "the item burst";
  const size_t itemsAfter = FindObjects<CEnemyItem>().size();
  left->life = 0;
  f.Step(30);
  EXPECT_EQ(f.body->partsDown, 1) << "once";
  EXPECT_LE(FindObjects<CEnemyItem>().size(), itemsAfter);
  // The arm phase ends on time with the right arm whole: it does not break.
  f.body->cycleCount = kCyclesToTimeOut;
  ASSERT_TRUE(f.StepUntil([&] { return f.In(B::kReturn); }));
  f.Step(30);
  EXPECT_EQ(ModelSlot(right), kModelA4BossArmRight);
  EXPECT_EQ(right->hitFlags.shotHit, kHitBlocks);
  EXPECT_EQ(right->life, 1);
  EXPECT_EQ(f.body->partsDown, 0);
}

// What the difficulty changes of the boss's fire, a phase at a time, with
// the figures each volley is fired with: in an arm cycle the arms' fans
// (four volleys in each of an arm's three windows, none on easy; six
// bullets, at 0.6 and at 0.6625 on the aim and 0.9 either side of it, on
// hard two more at 0.6625 0.8 either side) and a broken arm's three rings
// (16 directions; 0.35, from normal on 0.28 as well, on hard 0.21 as
// well); in a front cycle the body's sweep (two bullets at 0.35 and two at
// 0.25 every 16, 8 or 4 frames of 160 to 279) and the twelve firing links
// (a bullet at 0.135 each, every 32 or 16 frames of 380 to 699, none on
// easy); in a final cycle a side cannon whose battery is down (a fan every
// 16 frames of 120 to 439: one bullet at 0.3 straight down, from normal on
// 0.25 either side as well, on hard a second row at 0.2375) and the tail's
// eight segments (a fan of five, at 0.2 on the aim, 0.4 at 0.2 and 0.6 at
// 0.4 either side, when the frame mod 64, 48 or 32 is twice the segment's
// index, 1100 to 1399: the segments fire two frames apart, and the first
// fires again 64, 48 or 32 frames after it last did).
//
// The arms and the tail swing past the lines beyond which a bullet is
// dropped as it is made, so their volleys are counted by the sound each
// plays (slot 40, one a frame), and a volley's figures where it flew.
TEST(GSBoss04, WhatTheDifficultyChanges) {
  using area4_test::Shot;
  using area4_test::Shots;
  using Volleys = std::set<std::vector<Shot>>;
  struct Case {
    int32_t difficulty;
    size_t armVolleys;
    std::vector<Shot> armFan;       // (heading from the aim, speed as fired)
    std::map<float, size_t> rings;  // the three rings' bullets by speed as fired
    int64_t sweepEvery;
    size_t sweep;
    int64_t linkEvery;  // 0: the links hold their fire
    size_t links;
    std::vector<Shot> sideFan;  // (heading, speed as fired)
    int64_t tailEvery;
    size_t tailVolleys;
  };
  const Case cases[] = {
      {0, 0, {}, {{0.35f, 3 * 16}}, 16, 8 * 4, 0, 0, Shots({{1.0f, 0.3f}}), 64, 34},
      {1,
       2 * 12,
       Shots({{0.9f, 0.6f}, {0.0f, 0.6f}, {-0.9f, 0.6f}, {0.9f, 0.6625f}, {0.0f, 0.6625f}, {-0.9f, 0.6625f}}),
       {{0.35f, 3 * 16}, {0.28f, 3 * 16}},
       8,
       15 * 4,
       32,
       12 * 10,
       Shots({{1.0f, 0.3f}, {1.25f, 0.3f}, {0.75f, 0.3f}}),
       48,
       52},
      {2,
       2 * 12,
       Shots({{0.9f, 0.6f},
              {0.0f, 0.6f},
              {-0.9f, 0.6f},
              {0.9f, 0.6625f},
              {0.0f, 0.6625f},
              {-0.9f, 0.6625f},
              {0.8f, 0.6625f},
              {-0.8f, 0.6625f}}),
       {{0.35f, 3 * 16}, {0.28f, 3 * 16}, {0.21f, 3 * 16}},
       4,
       30 * 4,
       16,
       12 * 20,
       Shots({{1.0f, 0.3f}, {1.25f, 0.3f}, {0.75f, 0.3f}, {1.0f, 0.2375f}, {1.25f, 0.2375f}, {0.75f, 0.2375f}}),
       32,
       74},
  };
  const Volleys tailFan = {Shots({{0.0f, 0.2f}, {0.2f, 0.4f}, {-0.2f, 0.4f}, {0.4f, 0.6f}, {-0.4f, 0.6f}})};
  const auto kinds = [](auto... wanted) {
    return [=](const CENormalAttack& b) { return ((b.kind == wanted) || ...); };
  };
  // A volley's headings from the heading of its bullet that `middle` picks.
  const auto turns = [](const std::vector<CENormalAttack*>& volley, auto middle) {
    for (const CENormalAttack* b : volley) {
      if (middle(*b)) return area4_test::TurnsOf(volley, area4_test::HeadingOf(*b));
    }
    return std::vector<Shot>{};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    Fight f(c.difficulty);
    // Frames whose step played sound 40, and the figures of the volleys of
    // the kinds that flew in them.
    struct Heard {
      std::vector<int64_t> frames;
      Volleys flew;
    };
    const auto volleys = [&](int64_t frames, auto which, auto figures) {
      Heard heard;
      for (int64_t i = 0; i < frames; ++i) {
        const harness::Snapshot<CENormalAttack> before;
        const int sounds = f.game.SoundCount(kSeEnemyBulletLarge);
        f.Step();
        if (f.game.SoundCount(kSeEnemyBulletLarge) == sounds) continue;
        heard.frames.push_back(f.game.Frame());
        if (const std::vector<CENormalAttack*> flew = before.New(which); !flew.empty()) {
          heard.flew.insert(figures(flew));
        }
      }
      return heard;
    };

    ASSERT_TRUE(f.ToState(B::kArmPhase));
    ASSERT_TRUE(f.StepUntil([&] { return f.body->armPhase == B::kArmsAttacking; }, 500));
    // The arms' cycles from 750, past their windows (the last ends at 1260).
    for (int32_t arm : {P::kArmLeft, P::kArmRight}) f.Part(arm)->workInt[P::kSubCounter] = 750;
    const Heard arms = volleys(515, kinds(5, 6), [&](const std::vector<CENormalAttack*>& fan) {
      return turns(fan, [](const CENormalAttack& b) { return b.kind == 6; });
    });
    EXPECT_EQ(arms.frames.size(), c.armVolleys) << "the arms' fans: volleys";
    EXPECT_EQ(arms.flew, c.armFan.empty() ? Volleys{} : Volleys{c.armFan})
        << "the arms' fans: (heading from the aim, speed as fired)";
    // Broken, the left arm's rings at 140, 220 and 300 of its cycle.
    f.Part(P::kArmLeft)->life = 0;
    f.Step();
    f.Part(P::kArmLeft)->workInt[P::kSubCounter] = 130;
    std::map<float, size_t> rings;
    std::vector<int32_t> ringsAt;  // the arm's cycle count after the frame's advance
    for (int64_t i = 0; i < 180; ++i) {
      const harness::Snapshot<CENormalAttack> before;
      f.Step();
      const std::vector<CENormalAttack*> ring = before.New(kinds(2));
      if (!ring.empty()) ringsAt.push_back(f.Part(P::kArmLeft)->workInt[P::kSubCounter]);
      for (const CENormalAttack* b : ring) ++rings[area4_test::SpeedOf(*b)];
    }
    EXPECT_EQ(ringsAt, (std::vector<int32_t>{140, 220, 300})) << "the broken left arm's rings: the counts they come on";
    EXPECT_EQ(rings, c.rings) << "the broken left arm's rings: bullets by speed as fired";

    // The front cycle's first 700 frames hold the sweep and the links' fire.
    ASSERT_TRUE(f.ToState(B::kFrontPhase));
    size_t sweep = 0, links = 0;
    std::vector<int64_t> sweepFrames, linkFrames;
    std::set<std::vector<float>> sweepSpeeds;
    std::set<float> linkSpeeds;
    for (int64_t i = 0; i < 700; ++i) {
      const harness::Snapshot<CENormalAttack> before;
      f.Step();
      if (const std::vector<CENormalAttack*> burst = before.New(kinds(7)); !burst.empty()) {
        sweep += burst.size();
        sweepFrames.push_back(i);
        sweepSpeeds.insert(area4_test::SpeedsOf(burst));
      }
      if (const std::vector<CENormalAttack*> slow = before.New(kinds(11)); !slow.empty()) {
        links += slow.size();
        linkFrames.push_back(i);
        for (const CENormalAttack* b : slow) linkSpeeds.insert(area4_test::SpeedOf(*b));
      }
    }
    EXPECT_EQ(sweep, c.sweep) << "the sweep: bullets";
    EXPECT_EQ(harness::FrameGaps(sweepFrames), std::set<int64_t>{c.sweepEvery}) << "the sweep: frames between bursts";
    EXPECT_EQ(sweepSpeeds, std::set<std::vector<float>>{area4_test::Speeds({0.25f, 0.25f, 0.35f, 0.35f})})
        << "the sweep: a burst's speeds as fired";
    EXPECT_EQ(links, c.links) << "the links: bullets";
    EXPECT_EQ(harness::FrameGaps(linkFrames), c.linkEvery == 0 ? std::set<int64_t>{} : std::set<int64_t>{c.linkEvery})
        << "the links: frames between volleys";
    EXPECT_EQ(linkSpeeds, c.links == 0 ? std::set<float>{} : std::set<float>{0.135f}) << "the links: speeds as fired";

    // The final cycle: the side cannons to its frame 440, then (past the
    // dive and the climb) the tail's fans of 1100 to 1399.
    ASSERT_TRUE(f.ToState(B::kFinalPhase));
    f.body->partsDown = B::kLeftBatteryDown;
    std::vector<int64_t> sideFrames;
    size_t sideBullets = 0;
    Volleys sideFans;
    while (f.body->Frame() < 440) {
      const harness::Snapshot<CENormalAttack> before;
      f.Step();
      const std::vector<CENormalAttack*> fan = before.New(kinds(2));
      if (fan.empty()) continue;
      sideFrames.push_back(f.game.Frame());
      sideBullets += fan.size();
      sideFans.insert(area4_test::ShotsOf(fan));
    }
    EXPECT_EQ(sideBullets, 20 * c.sideFan.size()) << "the side cannon: bullets";
    EXPECT_EQ(harness::FrameGaps(sideFrames), std::set<int64_t>{16}) << "the side cannon: frames between fans";
    EXPECT_EQ(sideFans, Volleys{c.sideFan}) << "the side cannon: a fan's (heading, speed as fired)";
    // The tail moves after the body: it sees the body's count already on.
    f.body->workInt[B::kFrame] = 1090;
    while (f.body->Frame() < 1099) f.Step();
    const Heard tail = volleys(300, kinds(2), [&](const std::vector<CENormalAttack*>& fan) {
      return turns(fan, [](const CENormalAttack& b) { return area4_test::SpeedOf(b) == 0.2f; });
    });
    EXPECT_EQ(tail.frames.size(), c.tailVolleys) << "the tail: fans";
    EXPECT_EQ(harness::FrameGaps(tail.frames), (std::set<int64_t>{2, c.tailEvery - 14}))
        << "the tail: frames between fans (segment to segment, the last to the first's next)";
    EXPECT_EQ(tail.flew, tailFan) << "the tail: a fan's (heading from the aim, speed as fired)";
  }
}

// The links pull after the free arms at a pace that would divide by zero
// at the chain's ends; every link stays finite through the whole attack
// cycle, the fold back and the front phase, and the end links sit on their
// targets (the arm, the shoulder).
TEST(GSBoss04, EveryArmLinkStaysFiniteThroughTheArmPhases) {
  Fight f;
  ASSERT_TRUE(f.ToState(B::kArmPhase));
  const auto finite = [&] {
    for (const P* link : FindObjects<P>()) {
      if (link->kind != P::kLinkLeft && link->kind != P::kLinkRight) continue;
      const plat::Vector3 at = link->GetPosition();
      for (float v : {at.x, at.y, at.z}) {
        if (!std::isfinite(v) || std::fabs(v) > 1000.0f) return false;
      }
    }
    return true;
  };
  std::set<int32_t> phases;
  for (int32_t frame = 0; frame < kArmCycleFrames + 20; ++frame) {
    f.Step();
    phases.insert(f.body->armPhase);
    ASSERT_TRUE(finite()) << "arm phase " << f.body->armPhase << ", frame " << frame;
  }
  for (const P* link : FindObjects<P>()) {
    if (link->kind != P::kLinkLeft || link->workInt[P::kIndex] % 9 != 0) continue;
    const plat::Vector3 arm = f.body->armPose[0].at;
    const plat::Vector3 want = link->workInt[P::kIndex] == 0 ? arm : plat::Vector3{-0.77f, 0.0f, 0.0f};
    EXPECT_NEAR(link->workFloat[P::kOffsetX], want.x, 1e-4f) << link->workInt[P::kIndex];
    EXPECT_NEAR(link->workFloat[P::kOffsetZ], want.z, 1e-4f) << link->workInt[P::kIndex];
  }
  for (int32_t arm : {P::kArmLeft, P::kArmRight}) f.Part(arm)->life = 0;
  ASSERT_TRUE(f.StepUntil([&] {
    phases.insert(f.body->armPhase);
    EXPECT_TRUE(finite()) << "arm phase " << f.body->armPhase;
    return f.In(B::kFrontPhase) && f.body->Frame() > 100;
  }));
  for (int32_t phase : {B::kArmsAttack, B::kArmsAttacking, B::kArmsFolding, B::kArmsOut}) {
    EXPECT_TRUE(phases.count(phase)) << phase;
  }
}

// A destroyed top plate's wreck keeps its place on the hull as the body
// moves, takes no more shots, and goes with the body.
TEST(GSBoss04, APlatesWreckFollowsTheBody) {
  Fight f;
  ASSERT_TRUE(f.ToState(B::kTransition));
  P* wreck = f.Part(P::kPlateTopLeft + P::kPlateWreck);
  ASSERT_NE(wreck, nullptr);
  EXPECT_EQ(wreck->hitFlags.shotHit, kHitNone);
  const auto gap = [&] {
    const plat::Vector3 a = wreck->GetPosition(), b = f.body->GetPosition();
    return plat::Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
  };
  const plat::Vector3 start = f.body->GetPosition(), before = gap();
  f.Step(40);
  const plat::Vector3 moved = f.body->GetPosition(), after = gap();
  ASSERT_GT(std::fabs(moved.y - start.y) + std::fabs(moved.z - start.z), 0.2f) << "the body moved";
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  EXPECT_NEAR(after.z, before.z, 1e-3f);
  ObjectRef<P> kept(wreck);
  KillObject(f.body.Get());
  f.Step(2);
  EXPECT_FALSE(kept);
}

// The flipped arms bare their batteries, hittable a second after they are
// out; one destroyed sets its side's bit (left 1, right 2) and loses its
// flaps; the destruction's first frame destroys one still standing.
TEST(GSBoss04, BatteriesSetTheirBitsAndFallWithTheBody) {
  Fight f;
  ASSERT_TRUE(f.ToState(B::kFinalPhase));
  std::vector<P*> batteries = FindObjects<P>(P::kBattery);
  ASSERT_EQ(batteries.size(), 2u);
  std::sort(batteries.begin(), batteries.end(), [](P* a, P* b) { return a->workInt[P::kSide] < b->workInt[P::kSide]; });
  ASSERT_TRUE(f.StepUntil([&] { return batteries[1]->hitFlags.shotHit == kHitTakesDamage; }, 400));
  EXPECT_EQ(FindObjects<P>(P::kBatteryFlap).size(), 4u);
  batteries[0]->life = 0;
  f.Step(2);
  EXPECT_EQ(f.body->partsDown, B::kLeftBatteryDown);
  EXPECT_EQ(batteries[0]->hitFlags.shotHit, kHitNone) << "inert";
  EXPECT_EQ(FindObjects<P>(P::kBatteryFlap).size(), 2u) << "its flaps go";
  f.Step(5);
  EXPECT_EQ(f.body->partsDown, B::kLeftBatteryDown) << "once";
  f.body->life = 0;
  f.Step();
  ASSERT_EQ(f.body->State(), B::kDestroyed);
  EXPECT_EQ(f.body->partsDown, B::kLeftBatteryDown | B::kRightBatteryDown);
  EXPECT_EQ(batteries[1]->hitFlags.shotHit, kHitNone);
}

// In the destruction the tail blows up from the tip, segment i on the
// body's frame 400 - 4i, the pincer with the last segment.
TEST(GSBoss04, TheTailBlowsUpFromTheTipToTheRoot) {
  Fight f;
  ASSERT_TRUE(f.ToState(B::kFinalPhase));
  ASSERT_TRUE(f.StepUntil([&] { return FindObjects<P>(P::kPincerOuter).size() == 2; }, 200));
  std::map<int32_t, ObjectRef<P>> segments;
  for (P* s : FindObjects<P>(P::kTailSegment)) segments[s->workInt[P::kSide]] = s;
  ASSERT_EQ(segments.size(), static_cast<size_t>(kTailSegments));
  ObjectRef<P> pincer(f.Part(P::kPincerBase));
  f.body->life = 0;
  std::map<int32_t, int32_t> goneAt;
  int32_t pincerGone = -1;
  ASSERT_TRUE(f.StepUntil(
      [&] {
        if (!f.In(B::kBurning)) return false;
        for (auto& [i, s] : segments) {
          if (!s && goneAt.count(i) == 0) goneAt[i] = f.body->Frame();
        }
        if (!pincer && pincerGone < 0) pincerGone = f.body->Frame();
        return goneAt.size() == segments.size();
      },
      600));
  for (auto& [i, frame] : goneAt) EXPECT_EQ(frame, 400 - 4 * i) << "segment " << i;
  EXPECT_LE(pincerGone, 400 - 4 * 7 + 1);
  EXPECT_NE(f.Part(P::kTailRoot), nullptr) << "the root stays with the body";
}

// Leaving scene 4 takes the controller, the body and every part with it.
TEST(GSBoss04, LeavingTheAreaRemovesEveryBossObject) {
  Fight f;
  ASSERT_TRUE(f.ToState(B::kArmPhase));
  ASSERT_FALSE(FindObjects<P>().empty());
  gCurrentScene = kSceneArea4 + 1;
  f.Step();
  EXPECT_TRUE(FindObjects<B>().empty());
  EXPECT_TRUE(FindObjects<P>().empty());
}

}  // namespace
}  // namespace area4_boss_test
