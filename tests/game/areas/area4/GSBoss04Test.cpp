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
#include "game/player/Player.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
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
    controller = MakeGSBoss04(master.Get());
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
  bool StepUntil(const std::function<bool()>& test, int64_t budget = 12000) {
    for (int64_t i = 0; i < budget; ++i) {
      if (test()) return true;
      Step();
    }
    return test();
  }
  bool In(int32_t state) const { return body && body->State() == state; }
  P* Part(int32_t kind) const { return FindObject<P>(kind); }

  void ToState(int32_t state) {
    if (state >= B::kArmPhase) {
      ASSERT_TRUE(StepUntil([&] { return In(B::kArmPhase); }));
    }
    if (state >= B::kReturn) {
      Step();  // the arms take the fight up
      for (int32_t arm : {P::kArmLeft, P::kArmRight}) Part(arm)->life = 0;
      ASSERT_TRUE(StepUntil([&] { return In(B::kReturn); }));
    }
    if (state >= B::kFrontPhase) {
      ASSERT_TRUE(StepUntil([&] { return In(B::kFrontPhase); }));
    }
    if (state >= B::kTransition) {
      ASSERT_TRUE(StepUntil([&] { return body->frontPhase == B::kFrontOpen; }));
      Step();
      for (int32_t plate : {P::kPlateTopLeft, P::kPlateTopRight}) Part(plate)->life = 0;
      ASSERT_TRUE(StepUntil([&] { return In(B::kTransition); }));
    }
    if (state >= B::kFinalPhase) {
      ASSERT_TRUE(StepUntil([&] { return In(B::kFinalPhase); }));
    }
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

size_t BoxesOf(const CEnemyGlobal* part) {
  size_t n = 0;
  for (const CEnemyDamageObject* box : FindObjects<CEnemyDamageObject>()) n += GetOwner(box) == part;
  return n;
}

// Each kind as the fight makes it: its figures, its boxes and how it hangs.
TEST(GSBoss04, EveryKindIsBuiltFromItsRow) {
  Fight f;
  struct Row {
    int32_t kind;
    int32_t model;  // -1 none (the set pieces take theirs on their first frame)
    int32_t life, points;
    float scale, half;
    int32_t hit, harm, destruction;
    size_t boxes;
    bool parented;
  };
  const Row rows[] = {
      {B::kBody, kModelA4BossBody, 19200, 90000, 3.5f, 0.9f, kHitBlocks, kHarmBody, kDestroyLivesOn, 2, false},
      {P::kArmLeft, kModelA4BossArmLeft, 6000, 30000, 1.0f, 0.4f, kHitBlocks, kHarmBody, kDestroyLivesOn, 4, true},
      {P::kArmRight, kModelA4BossArmRight, 6000, 30000, 1.0f, 0.4f, kHitBlocks, kHarmBody, kDestroyLivesOn, 4, true},
      {P::kPlateTopLeft, kModelA4BossFrontTop, 8000, 10000, 1.0f, 0.3f, kHitBlocks, kHarmBody, kDestroyLivesOn, 1,
       true},
      {P::kPlateBottomRight, kModelA4BossFrontBottom, 8000, 10000, 1.0f, 0.3f, kHitNone, kHarmNone, kDestroyLivesOn, 1,
       true},
      {P::kRear, kModelA4BossRear, 1, 0, 1.0f, 0.9f, kHitBlocks, kHarmBody, kDestroyLivesOn, 3, true},
      {P::kLinkRight, kModelA4BossArmLink, 1, 0, 1.0f, 0.4f, kHitBlocks, kHarmBody, kDestroyLivesOn, 0, true},
      {P::kShaftPivot, kModelPlaceholder, 1, 0, 8.0f, 0.0f, kHitNone, kHarmNone, kDestroyLivesOn, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    const CEnemyRender3D* o = r.kind == B::kBody ? static_cast<CEnemyRender3D*>(f.body.Get()) : f.Part(r.kind);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(ModelSlot(o), r.model);
    EXPECT_EQ(o->life, r.life);
    EXPECT_EQ(o->points, r.points);
    EXPECT_EQ(o->modelBlock.scale, r.scale);
    EXPECT_EQ(o->halfExtentX, r.half);
    EXPECT_EQ(o->hitFlags.shotHit, r.hit);
    EXPECT_EQ(o->hitFlags.blastHit, r.hit);
    EXPECT_EQ(o->hitFlags.playerHarm, r.harm);
    EXPECT_EQ(o->destructionClass, r.destruction);
    EXPECT_EQ(o->chainByte, 0);
    EXPECT_EQ(BoxesOf(o), r.boxes);
    EXPECT_EQ(GetParent(o) == f.body.Get(), r.parented);
  }
  EXPECT_EQ(FindObjects<P>(P::kLinkLeft).size(), 10u);
  EXPECT_EQ(FindObjects<P>(P::kLinkRight).size(), 10u);
  EXPECT_EQ(GetOwner(f.Part(P::kShaftPivot)), f.body.Get()) << "the pivot is owned, not placed, by the body";
  EXPECT_EQ(gMapScrollEnabled, 0) << "the controller stops the map";

  // The drone and the set pieces, made alone.
  auto* drone = new P(P::kDrone, f.body.Get());
  EXPECT_EQ(drone->life, 100);
  EXPECT_EQ(drone->destructionClass, kDestroyWithItemRing);
  EXPECT_EQ(drone->modelBlock.scale, 3.5f);
  EXPECT_EQ(drone->modelBlock.z, 2.0f);
  EXPECT_EQ(GetParent(drone), nullptr) << "a drone keeps its body, unlinked";
  EXPECT_EQ(drone->creator.Get(), f.body.Get());
  for (int32_t kind : {21, 30, 50}) {
    P* idle = new P(kind, f.body.Get());
    f.Step();
    EXPECT_EQ(idle->halfExtentX, 0.0f);
    EXPECT_EQ(idle->model, nullptr);
    EXPECT_EQ(GetParent(idle), nullptr) << "a kind without a role gets nothing: " << kind;
  }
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
  EXPECT_EQ(entranceFrames, B::kEntranceFrames);
  EXPECT_EQ(unfoldFrame, 50);
  EXPECT_EQ(f.body->State(), B::kArmPhase);
  EXPECT_EQ(f.body->armPhase, B::kArmsAttack);
  EXPECT_EQ(gCameraScriptRunning, 0);
}

// The phases end when two of their parts are down or after five cycles;
// both ways reset the words for the next phase.
TEST(GSBoss04, PartsDownTwoOrFiveCyclesEndTheArmAndFrontPhases) {
  struct Case {
    int32_t phase, next, cycle;
  };
  for (const Case c :
       {Case{B::kArmPhase, B::kReturn, B::kArmCycle}, Case{B::kFrontPhase, B::kTransition, B::kFrontCycle}}) {
    SCOPED_TRACE(c.phase);
    {
      Fight f;
      f.ToState(c.phase);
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
      f.ToState(c.phase);
      f.body->cycleCount = 4;
      f.body->workInt[B::kFrame] = c.cycle - 1;
      f.Step();
      EXPECT_EQ(f.body->State(), c.phase);
      f.Step();
      EXPECT_EQ(f.body->State(), c.next) << "the fifth cycle's end";
      EXPECT_EQ(f.body->cycleCount, 0);
    }
  }
}

// The parts give the words: broken arms end the arm phase, destroyed top
// plates (which leave their wrecks) the front one.
TEST(GSBoss04, BrokenArmsAndDestroyedTopPlatesCountThemselvesDownOnce) {
  Fight f;
  f.ToState(B::kArmPhase);
  f.Step();
  P* left = f.Part(P::kArmLeft);
  ASSERT_EQ(left->hitFlags.shotHit, kHitTakesDamage) << "hittable in the arm phase";
  left->life = 0;
  f.Step(5);
  EXPECT_EQ(f.body->partsDown, 1) << "once";
  EXPECT_EQ(f.body->State(), B::kArmPhase);
  f.ToState(B::kTransition);
  EXPECT_NE(FindObject<P>(P::kPlateTopLeft + P::kPlateWreck), nullptr);
  EXPECT_NE(FindObject<P>(P::kPlateTopRight + P::kPlateWreck), nullptr);
  EXPECT_EQ(f.Part(P::kPlateBottomLeft)->hitFlags.shotHit, kHitNone) << "the bottom plates are never hittable";
}

// Beaten or flown off, the controller goes 1 -> 2 -> 3 -> 4 once, the
// master moves on once on the frame after the end, the hatch comes 120
// frames after that, and the controller leaves 300 frames after it: the
// body's weak link then reads none and the body goes.
TEST(GSBoss04, BothEndsMoveTheControllerAndTheMasterOnOnceAndOpenTheHatch) {
  for (const bool beaten : {true, false}) {
    SCOPED_TRACE(beaten ? "beaten" : "flown off");
    Fight f;
    f.ToState(B::kFinalPhase);
    if (beaten) {
      f.body->life = 0;
    } else {
      f.body->cycleCount = 4;
      f.body->workInt[B::kFrame] = B::kFinalCycle;
    }
    f.Step();
    ASSERT_EQ(f.body->kind, B::kEnd);
    EXPECT_EQ(f.body->State(), beaten ? B::kDestroyed : B::kTimedOut);
    f.Step();
    EXPECT_EQ(f.controller->State(), B::kEndBegins);
    f.Step();
    EXPECT_EQ(f.controller->State(), B::kEnding) << "the boss music stops as the end plays";
    const int64_t endBegan = f.game.Frame();
    ASSERT_TRUE(f.StepUntil([&] { return f.In(B::kGone); }));
    const int64_t ended = f.game.Frame();
    // From the burning's (or the climb's) frame 0 to the frame that ends it.
    EXPECT_EQ(ended - endBegan, beaten ? B::kBurnFrames : B::kFlyOffFrames);
    EXPECT_EQ(f.body->modelBlock.scale, 0.0f);
    ASSERT_TRUE(f.StepUntil([&] { return !f.controller; }, 1000));
    EXPECT_EQ(f.controllerStates,
              (std::vector<int32_t>{B::kFighting, B::kEndBegins, B::kEnding, B::kEndPlayed, B::kLingering}));
    ASSERT_EQ(f.masterSteps.size(), 2u) << "to 13, then to 14 as it goes";
    EXPECT_EQ(f.masterSteps[0], ended + 1);
    EXPECT_EQ(f.hatchFrame, f.masterSteps[0] + B::kHatchFrame);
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
    f.ToState(B::kFinalPhase);
    ObjectRef<P> pivot(f.Part(P::kShaftPivot));
    ObjectRef<P> shaft(f.Part(P::kShaft));
    ASSERT_TRUE(shaft);
    if (beaten) {
      f.body->life = 0;
    } else {
      f.body->cycleCount = B::kTimeOutCycles;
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
  f.ToState(B::kFinalPhase);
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
  f.ToState(B::kFinalPhase);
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
  f.ToState(B::kArmPhase);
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
  f.body->cycleCount = B::kTimeOutCycles;
  ASSERT_TRUE(f.StepUntil([&] { return f.In(B::kReturn); }));
  f.Step(30);
  EXPECT_EQ(ModelSlot(right), kModelA4BossArmRight);
  EXPECT_EQ(right->hitFlags.shotHit, kHitBlocks);
  EXPECT_EQ(right->life, 1);
  EXPECT_EQ(f.body->partsDown, 0);
}

// The links pull after the free arms at a pace that would divide by zero
// at the chain's ends; every link stays finite through the whole attack
// cycle, the fold back and the front phase, and the end links sit on their
// targets (the arm, the shoulder).
TEST(GSBoss04, EveryArmLinkStaysFiniteThroughTheArmPhases) {
  Fight f;
  f.ToState(B::kArmPhase);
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
  for (int32_t frame = 0; frame < B::kArmCycle + 20; ++frame) {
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
  f.ToState(B::kTransition);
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
  f.ToState(B::kFinalPhase);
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
  f.ToState(B::kFinalPhase);
  ASSERT_TRUE(f.StepUntil([&] { return FindObjects<P>(P::kPincerOuter).size() == 2; }, 200));
  std::map<int32_t, ObjectRef<P>> segments;
  for (P* s : FindObjects<P>(P::kTailSegment)) segments[s->workInt[P::kSide]] = s;
  ASSERT_EQ(segments.size(), static_cast<size_t>(P::kTailSegments));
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
  f.ToState(B::kArmPhase);
  ASSERT_FALSE(FindObjects<P>().empty());
  gCurrentScene = kSceneArea4 + 1;
  f.Step();
  EXPECT_TRUE(FindObjects<B>().empty());
  EXPECT_TRUE(FindObjects<P>().empty());
}

}  // namespace
}  // namespace area4_boss_test
