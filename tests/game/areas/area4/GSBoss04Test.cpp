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
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/Render3DObject.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/boss/GSBoss04Parts.h"
#include "game/areas/area4/stage/BG004BgObjMst.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/SpAttack.h"
#include "game/objects/ShipFace.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area4/FiredShots.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/VolleyLog.h"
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
// controller made by it, and an idle ship that nothing can hit. What each
// frame does to the scene (the music, lights, cameras, flash) and to the
// body's words is noted by the body's frame counter as the body read it
// that frame (kBeforeTheBody on the controller's first).
struct Fight {
  static constexpr int64_t kBeforeTheBody = -1;

  explicit Fight(int32_t difficulty = 1)
      : game({.difficulty = difficulty, .area = 4, .playScene = &MakeArea4Stage, .draw = harness::DrawMode::kDrop}),
        scene(game) {
    game.Step();
    harness::ShipInPlay(0.0f, -6.0f, 0);
    stage = FindObject<CBGArea004>();
    master = FindObject<M>();
    gStagePhase = kQuietPhase;
    stage->ScrollZ() = 0.0f;
    master->workInt[M::kSubPhase] = M::kStopped;
    master->workFloat[M::kZ] = M::kStopZ;
    scene.NameBy([](const CEnemyGlobal* o) -> std::string {
      const auto* boss = dynamic_cast<const B*>(o);
      if (boss == nullptr) return "";
      return boss->kind == B::kController ? "the controller" : "the body";
    });
    controller = MakeGSBoss04(stage);
    Step();
    body = FindObject<B>(B::kBody);
  }

  void Step(int64_t frames = 1) {
    for (int64_t i = 0; i < frames; ++i) {
      if (CEnemyPlayer* ship = GetPlayerShip()) ship->invincibility = std::max(ship->invincibility, 2);
      const int32_t controllerState = controller ? controller->State() : -1;
      const int32_t sub = master ? master->SubPhase() : -1;
      const int64_t mark = body ? body->Frame() : kBeforeTheBody;
      const int32_t wordsBefore[3] = {body ? body->armPhase : 0, body ? body->frontPhase : 0,
                                      body ? body->rearPhase : 0};
      scene.StepWith([&] { game.Step(); }, mark);
      if (body) {
        const int32_t wordsAfter[3] = {body->armPhase, body->frontPhase, body->rearPhase};
        const char* names[3] = {"armPhase ", "frontPhase ", "rearPhase "};
        for (int w = 0; w < 3; ++w) {
          if (wordsAfter[w] != wordsBefore[w]) words.emplace_back(mark, names[w] + std::to_string(wordsAfter[w]));
        }
      }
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
  cues::Log scene;
  // The body's words as they changed, by its frame counter as it read it
  // (a word a part sets shows on the frame the part set it).
  cues::Rows words;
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

// The fight's first frame (the controller's, which makes the body and
// runs its set-up): the area's track and the satellite's third track stop
// and the boss track plays; the fog closes in to black, the glows light up
// and hold; the body brings its light and the entrance's camera script,
// the alert and the boss caption. Nothing else of the music changes until
// the fight ends.
TEST(GSBoss04, ItsStartSwitchesToTheBossTrackAndBringsItsFogLightCameraAndCaption) {
  gRibbonPulseFlag = 1;
  Fight f;
  f.scene.Listen({kSeAlert});
  EXPECT_EQ(f.scene.At(Fight::kBeforeTheBody),
            (cues::Set{"slot 0 stop", "slot 2 stop", "slot 1 play", "fog 8", "light 10 on the body",
                       "camera 406 on the body", "caption 9"}))
      << "the fight's first frame; all it did: " << f.scene.Text();
  EXPECT_EQ(f.scene.Music().On(f.game.Frame()), (std::vector<std::string>{"slot 0 stop", "slot 2 stop", "slot 1 play"}))
      << "the tracks stop before the boss track plays";
  EXPECT_EQ(f.game.SoundCount(kSeAlert), 1) << "the alert";
  EXPECT_EQ(gRibbonPulseFlag, 0) << "the glows light up and hold";
  EXPECT_EQ(harness::CountObjects<CSystem2dDrawObject>(CSystem2dDrawObject::kBossWarning), 1u) << "the boss caption";
  f.scene.Clear();
  ASSERT_TRUE(f.ToState(B::kFinalPhase));
  for (const auto& [mark, what] : f.scene.Marked()) {
    EXPECT_NE(what.rfind("slot ", 0), 0u)
        << "the music, body frame " << mark << " of state " << f.body->State() << ": " << what;
  }
}

// Its entrance lasts exactly 225 frames whatever the ship does; the arms
// unfold on its 50th.
TEST(GSBoss04, TheEntranceLasts225FramesAndUnfoldsTheArmsOnItsFiftieth) {
  Fight f;  // the body's set-up ran in the controller's first frame
  ASSERT_TRUE(f.body);
  SetPlayerSequenceHold(1);  // as the entrance's camera script holds the ship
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
  // Its last frame hands the view back to the play framing 0 and lets the
  // ship go.
  EXPECT_EQ(f.scene.FrameOf("camera mode 0 preset 0"), f.game.Frame()) << f.scene.Text();
  EXPECT_EQ(gCameraScriptRunning, 0);
  EXPECT_EQ(GetPlayerSequenceHold(), 0) << "the ship is let go";
}

// Each phase's first cycle, frame by frame: the words the body (and the
// parts that hand over) set, the camera scripts and the sounds that mark
// its steps, by the body's frame counter as the body reads it; its parts,
// moving after it in the frame, read it one on (PartsRead), and the arms
// count their own attack cycle from the phase's 62nd frame.
//   The arm phase: the right arm hands the arms their attack cycle on the
// phase's 62nd frame; each arm charges its beam (sound 7) at its cycle's
// 40, 140 and 240 (the left) or 60, 160 and 260 (the right) and fires it 69
// frames later (sound 8: its beam timer, set to 100, counts down to 30 from
// 99 in that frame); the rear slides out from 500 (out 16 frames
// later, when its missiles begin, a pair every 10 frames while it is out),
// in from 580, and is back 16 frames later.
//   The front phase: the plates open at 40 and close at 160 (the top pair
// fires its lasers while open, on the frames of 15 in the first half of
// every 60 from 60), the words rest at 300; the links charge from 340 and
// beam from 380; the arms fire their lasers at 800, 860 and 920.
//   The transition: the arms draw in at 1, the camera script at 30, the
// arms flip at 90, the tail grows at 150.
//   The final phase: the cannons charge at 60 and fire at 120, a pair of
// missiles every 16 frames from 128 to 256, the tail's segments fire their
// lasers at 570 and 630 (four frames apart from the root), the dive sounds
// at 500, the drones come at 815 (each fires at its own delay and at 160
// of its firing state, 30 frames after it is made), the pincer fires at
// 1220, 1280 and 1340; no word changes.
TEST(GSBoss04, EachPhasesStepsFallOnTheirFrames) {
  const auto partsRead = [](int64_t frame) { return frame - 1; };
  constexpr int64_t kArmsCycleFrom = 62;
  constexpr int64_t kDronesFire = 815 + 30;
  const auto sounds = [](int32_t slot, std::initializer_list<int64_t> marks) {
    cues::Rows m;
    for (int64_t mark : marks) m.emplace_back(mark, "sound " + std::to_string(slot));
    return m;
  };
  const auto joined = [](std::initializer_list<cues::Rows> parts) {
    cues::Rows all;
    for (const cues::Rows& p : parts) all.insert(all.end(), p.begin(), p.end());
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
  };
  const auto arms = [&](std::initializer_list<int64_t> counts) {
    std::vector<int64_t> marks;
    for (int64_t c : counts) marks.push_back(kArmsCycleFrom + c);
    return marks;
  };
  const auto fromMarks = [&](int32_t slot, const std::vector<int64_t>& marks) {
    cues::Rows m;
    for (int64_t mark : marks) m.emplace_back(mark, "sound " + std::to_string(slot));
    return m;
  };
  struct Case {
    const char* what;
    int32_t state;
    int32_t frames;
    cues::Rows words;
    cues::Rows scene;
  };
  const Case cases[] = {
      {"the arm phase",
       B::kArmPhase,
       kArmCycleFrames,
       {{61, "armPhase 4"}, {500, "rearPhase 1"}, {580, "rearPhase 2"}, {595, "rearPhase 0"}},
       joined({fromMarks(kSeCannon1, arms({40, 60, 140, 160, 240, 260})),
               fromMarks(kSeCannon2, arms({109, 129, 209, 229, 309, 329})),
               sounds(kSeMissile, {515, 525, 535, 545, 555, 565, 575})})},
      {"the front phase",
       B::kFrontPhase,
       kFrontCycleFrames,
       {{40, "frontPhase 1"}, {160, "frontPhase 2"}, {300, "frontPhase 0"}},
       joined({sounds(kSeEnemyLaser2, {partsRead(60), partsRead(75), partsRead(90), partsRead(120), partsRead(135),
                                       partsRead(150), partsRead(800), partsRead(860), partsRead(920)}),
               sounds(kSeCannon1, {partsRead(340)}), sounds(kSeCannon2, {partsRead(380)})})},
      {"the transition",
       B::kTransition,
       220,
       {{1, "armPhase 10"}, {90, "armPhase 11"}, {150, "rearPhase 12"}},
       {{30, "camera 408 on the body"}}},
      {"the final phase",
       B::kFinalPhase,
       kFinalCycleFrames,
       {},
       joined({sounds(kSeCannon1, {60}), sounds(kSeCannon2, {120}),
               sounds(kSeMissile, {128, 144, 160, 176, 192, 208, 224, 240, 256}), sounds(kSeBurner, {500}),
               sounds(kSeEnemyLaser2,
                      {partsRead(570), partsRead(574), partsRead(578), partsRead(582), partsRead(586), partsRead(590),
                       partsRead(594), partsRead(598), partsRead(630), partsRead(634), partsRead(638), partsRead(642),
                       partsRead(646), partsRead(650), partsRead(654), partsRead(658)}),
               sounds(kSeEnemyLaser2,
                      {kDronesFire + 25, kDronesFire + 40, kDronesFire + 55, kDronesFire + 70, kDronesFire + 85,
                       kDronesFire + 100, kDronesFire + 115, kDronesFire + 130, kDronesFire + 145, kDronesFire + 160}),
               sounds(kSeEnemyLaser2, {partsRead(1220), partsRead(1280), partsRead(1340)})})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fight f;
    f.scene.Listen({kSeCannon1, kSeCannon2, kSeMissile, kSeEnemyLaser2, kSeBurner});
    ASSERT_TRUE(f.ToState(c.state));
    f.words.clear();
    f.scene.Clear();
    std::vector<int32_t> dronesAt;
    for (int32_t i = 0; i < c.frames; ++i) {
      const int32_t frame = f.body->Frame();
      const harness::Snapshot<P> before;
      f.Step();
      const size_t drones = before.New(harness::OfKind{P::kDrone}).size();
      if (drones > 0) dronesAt.insert(dronesAt.end(), drones, frame);
    }
    EXPECT_TRUE(cues::RowsAre(f.words, c.words)) << "the body's words, by its frame";
    // A camera script takes the view, the sequence and the ship and hands
    // them back itself when it ends: that is the camera's, not the fight's.
    cues::Rows scene;
    for (const auto& [mark, what] : f.scene.Marked()) {
      const bool cameras =
          what.rfind("camera mode", 0) == 0 || what.rfind("camera sequence", 0) == 0 || what.rfind("ship ", 0) == 0;
      if (!cameras) scene.emplace_back(mark, what);
    }
    EXPECT_TRUE(cues::RowsAre(scene, c.scene)) << "by the body's frame";
    EXPECT_EQ(dronesAt, c.state == B::kFinalPhase ? std::vector<int32_t>(9, 815) : std::vector<int32_t>{})
        << "the drones, by the body's frame";
    if (c.state == B::kTransition) {
      EXPECT_EQ(f.body->State(), B::kFinalPhase) << "220 frames";
    } else {
      EXPECT_EQ(f.body->State(), c.state);
      EXPECT_EQ(f.body->cycleCount, 1) << "one cycle";
      EXPECT_EQ(f.body->Frame(), 1) << "the next cycle's first frame";
    }
  }
}

// What the parts fire on the way through each phase's first cycle, with
// the figures each shot is made with, by the body's frame as the body
// reads it (its parts read it one on).
//   The arm phase: the rear, once out, fires a pair of homing missiles
// every 10 frames, turned out from straight down the field by 0.25, 0.35
// and 0.5 (the left one first) at 0.15, 0.175 and 0.2, and round again.
//   The front phase: the top plates fire a pair of lasers straight down the
// field at 0.15 on each of their frames; the arms fire theirs at 0.3,
// 0.1 to the right of up the field from the left arm and as far to the
// left from the right, at 800, 860 and 920.
//   The final phase: each tail segment fires two lasers at 0.5 half a
// half-turn either side of the body's roll (against it: the roll taken
// back as half-turns) at 570 and 630, four frames apart from the root;
// each drone one straight down the field at 0.23 at its delay and at 160;
// the pincer one at 0.3 along the body's yaw (its radians taken as
// half-turns) at 1220 and 1280, and three, 0.4 apart, at 1340.
// A laser that chases the ship turns by at most 0.03 in its first move,
// the frame it is seen in: its heading is read within that.
TEST(GSBoss04, WhatThePartsFireOnTheWay) {
  using volleys::Written;
  const auto partsRead = [](int32_t frame) { return frame - 1; };
  constexpr float kFirstTurn = 0.031f;
  Fight f;

  ASSERT_TRUE(f.ToState(B::kArmPhase));
  volleys::Log<CEneyMissile> rear;
  for (int32_t i = 0; i < kArmCycleFrames; ++i) rear.StepWith([&] { f.Step(); }, f.game, f.body->Frame());
  const Written rounds[3] = {{{kMissileHoming, 1.25f, 0.15f}, {kMissileHoming, 0.75f, 0.15f}},
                             {{kMissileHoming, 1.35f, 0.175f}, {kMissileHoming, 0.65f, 0.175f}},
                             {{kMissileHoming, 1.5f, 0.2f}, {kMissileHoming, 0.5f, 0.2f}}};
  EXPECT_EQ(rear.Frames(), (std::vector<int64_t>{515, 525, 535, 545, 555, 565, 575})) << "the rear's missiles";
  EXPECT_TRUE(volleys::ShotsAre(rear, {rounds[0], rounds[1], rounds[2], rounds[0], rounds[1], rounds[2], rounds[0]}))
      << "the rear's missiles";
  EXPECT_TRUE(rear.SoundedWithEach(f.game, kSeMissile));

  ASSERT_TRUE(f.ToState(B::kFrontPhase));
  volleys::Log<CEHomingLaser001> front;
  for (int32_t i = 0; i < kFrontCycleFrames; ++i) front.StepWith([&] { f.Step(); }, f.game, f.body->Frame());
  const Written plates = {{kHomingSnap, 1.0f, 0.15f}, {kHomingSnap, 1.0f, 0.15f}};
  const Written arms = {{kHomingChase, 0.1f, 0.3f}, {kHomingChase, -0.1f, 0.3f}};
  EXPECT_EQ(front.Frames(),
            (std::vector<int64_t>{partsRead(60), partsRead(75), partsRead(90), partsRead(120), partsRead(135),
                                  partsRead(150), partsRead(800), partsRead(860), partsRead(920)}))
      << "the front phase's lasers";
  EXPECT_TRUE(volleys::ShotsAre(front, {plates, plates, plates, plates, plates, plates, arms, arms, arms}, kFirstTurn))
      << "the front phase's lasers";

  ASSERT_TRUE(f.ToState(B::kFinalPhase));
  volleys::Log<CEHomingLaser001> final;
  for (int32_t i = 0; i < kFinalCycleFrames; ++i) {
    final.StepWith([&] { f.Step(); }, f.game, f.body->Frame());
    const int32_t frame = f.body->Frame();  // as the parts read it
    if (frame < 700) {
      final.LastAlongLine(-f.body->GetRoll() / 3.141592f);
    } else if (frame > 1200) {
      final.LastAlongLine(f.body->GetYaw());
    }
  }
  const Written bolts = {{kHomingBolt, -0.5f, 0.5f}, {kHomingBolt, 0.5f, 0.5f}};
  const Written drone = {{kHomingSwerve, 1.0f, 0.23f}};
  const Written pincer = {{kHomingChase, 0.0f, 0.3f}};
  const Written pincerThree = {{kHomingChase, 0.0f, 0.3f}, {kHomingChase, 0.4f, 0.3f}, {kHomingChase, -0.4f, 0.3f}};
  std::vector<int64_t> finalFrames;
  std::vector<Written> finalShots;
  for (int32_t at : {570, 630}) {
    for (int32_t i = 0; i < kTailSegments; ++i) {
      finalFrames.push_back(partsRead(at + 4 * i));
      finalShots.push_back(bolts);
    }
  }
  // The drones come at 815 and fire from 30 frames after, by their index
  // 0, 8, 1, 7, 2, 6, 3, 5, 4 a quarter-second apart, then all nine.
  for (int32_t after : {25, 40, 55, 70, 85, 100, 115, 130, 145}) {
    finalFrames.push_back(815 + 30 + after);
    finalShots.push_back(drone);
  }
  finalFrames.push_back(815 + 30 + 160);
  finalShots.push_back(Written(9, drone[0]));
  for (int32_t at : {1220, 1280, 1340}) finalFrames.push_back(partsRead(at));
  finalShots.insert(finalShots.end(), {pincer, pincer, pincerThree});
  EXPECT_EQ(final.Frames(), finalFrames) << "the final phase's lasers";
  EXPECT_TRUE(volleys::ShotsAre(final, finalShots, kFirstTurn))
      << "the final phase's lasers (the tail's from the line against the body's roll, the pincer's from its yaw)";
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
    EXPECT_EQ(f.controller->State(), B::kEnding);
    const int64_t endBegan = f.game.Frame();
    EXPECT_EQ(f.scene.FrameOf("slot 1 stop"), endBegan)
        << "the boss track stops as the end begins to play: " << f.scene.Text();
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

// What each end does round the fight, by frames from the fight's last
// frame (the one that decided the end). Beaten: the destruction's camera
// script follows the body and the ship is held from the next frame, when
// the field's bullets are cleared; the boss track stops the frame after; 420
// frames of burning later the body vanishes in a blast that sounds, dips
// the light and flashes the screen to 3.0. Flown off: only the track stops.
TEST(GSBoss04, EachEndsTrackCameraFlashAndLight) {
  struct Case {
    const char* what;
    bool beaten;
    cues::Rows scene;
    uint8_t hold;
  };
  constexpr int64_t kBurnt = 2 + kBurnFrames;
  const Case cases[] = {
      {"beaten",
       true,
       {{1, "camera 409 on the body"},
        {1, "camera mode 1 preset 0"},
        {1, "camera sequence on"},
        {1, "ship held"},
        {1, "bullets cleared"},
        {2, "slot 1 stop"},
        {kBurnt, "light 52 on the body"},
        {kBurnt, "flash 3.0"},
        {kBurnt, "sound 4"}},
       1},
      {"flown off", false, {{2, "slot 1 stop"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fight f;
    ASSERT_TRUE(f.ToState(B::kFinalPhase));
    f.scene.Listen({kSeExplode5});
    SetPlayerSequenceHold(0);
    if (c.beaten) {
      f.body->life = 0;
    } else {
      f.body->cycleCount = kCyclesToTimeOut - 1;
      f.body->workInt[B::kFrame] = kFinalCycleFrames;
    }
    f.Step();
    ASSERT_EQ(f.body->kind, B::kEnd);
    const int64_t last = f.game.Frame();
    f.scene.Clear();
    f.Step();
    EXPECT_EQ(GetPlayerSequenceHold(), c.hold) << "the ship held for the end";
    ASSERT_TRUE(f.StepUntil([&] { return f.In(B::kGone); }));
    f.Step(10);
    cues::Rows seen;
    for (const auto& [frame, what] : f.scene.Framed()) seen.emplace_back(frame - last, what);
    EXPECT_TRUE(cues::RowsAre(seen, c.scene)) << "what the end did, by frames from the fight's last";
  }
}

// The arena's set pieces, frame by frame. The shaft's pivot tips the shaft
// back 0.002 a frame until 0.392699 while the body fights in front of it;
// in the final phase it stands it upright, lays it level for the body's
// dive (its 440 to 1039) and stands it up again, in the spin (1040 to 1399)
// rolling it 0.025 a frame the negative way; the wall climbs 0.25 a frame from 60 below the
// pivot, 14 back each time it passes 7, turning 0.002 a frame the positive
// way, and fades 2 levels a frame once the body is gone (screened, its
// colour the fade's share), until none is left. After the fight the hatch
// climbs out of the shaft at 2.0 a frame, 0.035 slower each frame but never
// below 0.3, turning 0.002 a frame the positive way from a quarter turn,
// its two doors sliding shut from 2 either side of its middle, and goes
// once above 30.
TEST(GSBoss04, TheArenaSetPiecesTurnAndClimbAtTheirRates) {
  Fight f;
  ObjectRef<P> pivot(f.Part(P::kShaftPivot));
  ObjectRef<P> shaft(f.Part(P::kShaft));
  ASSERT_TRUE(pivot && shaft);
  // The first frame made them: the pivot level, the wall 0.25 up from -60.
  EXPECT_EQ(pivot->modelBlock.pitch, 0.0f);
  EXPECT_FLOAT_EQ(shaft->workFloat[P::kOffsetY], -60.0f + 0.25f);
  float pitch = 0.0f, wallY = shaft->workFloat[P::kOffsetY], wallYaw = shaft->modelBlock.yaw;
  for (int32_t frame = 2; frame <= 400; ++frame) {
    f.Step();
    pitch = std::min(pitch + 0.002f, 0.392699f);
    wallY += 0.25f;
    if (wallY > 7.0f) wallY -= 14.0f;
    wallYaw += 0.002f;
    ASSERT_NEAR(pivot->modelBlock.pitch, pitch, 1e-5f) << "the pivot's tilt on the fight's frame " << frame;
    ASSERT_NEAR(shaft->workFloat[P::kOffsetY], wallY, 1e-4f) << "the wall's climb on the fight's frame " << frame;
    ASSERT_NEAR(shaft->modelBlock.yaw, wallYaw, 1e-4f) << "the wall's turn on the fight's frame " << frame;
  }
  ASSERT_TRUE(f.ToState(B::kFinalPhase));
  // In the final phase the pivot stands the shaft upright (a 32nd of the
  // way to a quarter turn of pitch a frame) while the body fights in front
  // of it, lays it back level (a 32nd of the way to 0) from the body's 440
  // as the body dives into it, and stands it up again from 1040, rolling.
  // Checked away from the turns (the pivot reads the body's frame as the
  // body left it).
  const auto pitchStep = [&](int32_t frame, float before) {
    const bool upright = (frame > 3 && frame < 437) || (frame > 1043 && frame < 1397);
    const bool level = frame > 443 && frame < 1037;
    if (!upright && !level) return;
    const float target = upright ? 1.570796f : 0.0f;
    ASSERT_NEAR(pivot->modelBlock.pitch - before, (target - before) / 32.0f, 1e-5f)
        << "the pivot's pitch, the body's frame " << frame << (upright ? ": toward upright" : ": toward level");
  };
  while (f.body->Frame() < 1045) {
    const float before = pivot->modelBlock.pitch;
    f.Step();
    pitchStep(f.body->Frame(), before);
  }
  for (int32_t frame = 1046; frame <= 1395; ++frame) {
    const float roll = pivot->modelBlock.roll, before = pivot->modelBlock.pitch;
    f.Step();
    ASSERT_NEAR(pivot->modelBlock.roll - roll, -0.025f, 1e-5f) << "the pivot's roll, the body's frame " << frame;
    pitchStep(frame, before);
  }
  f.body->life = 0;
  ASSERT_TRUE(f.StepUntil([&] { return f.In(B::kGone); }));
  f.Step();  // the wall sees the body gone in the next frame
  int32_t fade = shaft->workInt[P::kFade];
  EXPECT_EQ(fade, 255 - 2) << "its first fading frame";
  int32_t fadingFrames = 1;
  // The hatch comes while the wall fades: each followed from its frame.
  ObjectRef<P> hatch;
  float climb = 2.0f, y = -60.0f, yaw = 1.570796f;
  int32_t hatchFrames = 0;
  bool hatchWasAbove = false;
  for (int32_t frame = 0; frame < 1000 && (shaft || !hatchFrames || hatch); ++frame) {
    if (shaft) {
      EXPECT_EQ(shaft->modelBlock.blendMode, zet::kBlendScreen);
      EXPECT_FLOAT_EQ(shaft->modelBlock.alpha, static_cast<float>(fade) / 255.0f);
    }
    hatchWasAbove = hatch && hatch->GetY() > 30.0f;
    f.Step();
    if (shaft) {
      ++fadingFrames;
      ASSERT_EQ(shaft->workInt[P::kFade], fade - 2) << "the wall's fade, its fading frame " << fadingFrames;
      fade -= 2;
    }
    if (!hatch && hatchFrames == 0) hatch = f.Part(P::kHatch);
    if (!hatch) {
      EXPECT_TRUE(hatchFrames == 0 || hatchWasAbove) << "the hatch went at y " << y << ", not yet above 30";
      continue;
    }
    if (++hatchFrames > 1) climb = std::max(climb - 0.035f, 0.3f);
    y += climb;
    yaw += 0.002f;
    ASSERT_NEAR(hatch->GetY(), y, 1e-3f) << "the hatch's climb, its frame " << hatchFrames;
    ASSERT_NEAR(hatch->modelBlock.yaw, yaw, 1e-4f) << "the hatch's turn, its frame " << hatchFrames;
    // Its doors slide shut from 2 either side of its middle, 0.02 a frame
    // each toward it, from the frame they are made (the hatch's first).
    const P* doorA = f.Part(P::kHatchDoorA);
    const P* doorB = f.Part(P::kHatchDoorB);
    ASSERT_TRUE(doorA != nullptr && doorB != nullptr);
    // (A hundred steps of 0.02 in floats may leave a door a hair short of
    // its middle, so that it steps once more before it stops there.)
    if (hatchFrames > 100 && hatchFrames <= 102) continue;
    const float open = std::max(2.0f - 0.02f * static_cast<float>(hatchFrames), 0.0f);
    ASSERT_NEAR(doorA->workFloat[P::kOffsetZ], open, 1e-3f) << "door A, the hatch's frame " << hatchFrames;
    ASSERT_NEAR(doorB->workFloat[P::kOffsetZ], -open, 1e-3f) << "door B, the hatch's frame " << hatchFrames;
  }
  EXPECT_EQ(fadingFrames, 127) << "the wall's fading frames: 255 levels two a frame, gone below 1";
  EXPECT_GT(hatchFrames, 0) << "the hatch came";
  EXPECT_FALSE(hatch) << "and went";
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
// fires again 64, 48 or 32 frames after it last did). Each volley's
// headings are read from the line it is aimed along: an arm's fans from
// the ship's bearing seen from 2.7 beside the body, a ring from the ship's
// bearing seen from the arm, a sweep's burst from its swinging line, the
// links' bullets from their arm's pose, the tail's fans from the ship's
// bearing seen from the segment.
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
  // A ring's 16 directions from the ship's bearing, an eighth of a half-turn
  // apart: at 0.35 a sixteenth of a half-turn on, from normal on at 0.28 on
  // the line, on hard at 0.21 with the first.
  const auto ringOf = [](int32_t difficulty) {
    std::vector<Shot> ring;
    for (int32_t n = 0; n < 16; ++n) {
      const float a = 0.125f * static_cast<float>(n);
      ring.push_back({a + 0.0625f, 0.35f});
      if (difficulty >= 1) ring.push_back({a, 0.28f});
      if (difficulty == 2) ring.push_back({a + 0.0625f, 0.21f});
    }
    return ring;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    Fight f(c.difficulty);
    const plat::Vector3 ship = GetPlayerShip()->GetPosition();
    // Frames whose step played sound 40, and the figures of the volleys of
    // the kinds that flew in them, each read against the line it was aimed
    // along (`figures` is told the volley and the frame's step, which
    // `before` has looked at first).
    struct Heard {
      std::vector<int64_t> frames;
      Volleys flew;
    };
    const auto volleys = [&](int64_t frames, auto which, auto before, auto figures) {
      Heard heard;
      for (int64_t i = 0; i < frames; ++i) {
        const harness::Snapshot<CENormalAttack> made;
        const int sounds = f.game.SoundCount(kSeEnemyBulletLarge);
        before();
        f.Step();
        if (f.game.SoundCount(kSeEnemyBulletLarge) == sounds) continue;
        heard.frames.push_back(f.game.Frame());
        if (const std::vector<CENormalAttack*> flew = made.New(which); !flew.empty()) {
          heard.flew.insert(figures(flew));
        }
      }
      return heard;
    };

    ASSERT_TRUE(f.ToState(B::kArmPhase));
    ASSERT_TRUE(f.StepUntil([&] { return f.body->armPhase == B::kArmsAttacking; }, 500));
    // The arms' cycles from 750, past their windows (the last ends at 1260).
    for (int32_t arm : {P::kArmLeft, P::kArmRight}) f.Part(arm)->workInt[P::kSubCounter] = 750;
    // Each arm aims its punch, and the fans out of its fist, from 2.7 beside
    // the body (the left arm from its right) straight at the ship.
    const auto armAim = [&](bool left) {
      const plat::Vector3 b = f.body->GetPosition();
      return zet::GetDirectionAngle({b.x + (left ? 2.7f : -2.7f), b.y, b.z}, ship);
    };
    const Heard arms = volleys(
        515, kinds(5, 6), [] {},
        [&](const std::vector<CENormalAttack*>& fan) {
          const int32_t count = f.Part(P::kArmLeft)->workInt[P::kSubCounter];  // the arms count alike
          const bool left =
              (count > 760 && count < 780) || (count > 960 && count < 980) || (count > 1160 && count < 1180);
          return area4_test::TurnsOf(fan, armAim(left));
        });
    EXPECT_EQ(arms.frames.size(), c.armVolleys) << "the arms' fans: volleys";
    EXPECT_EQ(arms.flew, c.armFan.empty() ? Volleys{} : Volleys{c.armFan})
        << "the arms' fans: (heading from the aim, speed as fired)";
    // Broken, the left arm's rings at 140, 220 and 300 of its cycle, round
    // the ship's bearing from where the arm stood as the frame began.
    f.Part(P::kArmLeft)->life = 0;
    f.Step();
    f.Part(P::kArmLeft)->workInt[P::kSubCounter] = 130;
    std::map<float, size_t> rings;
    std::vector<int32_t> ringsAt;  // the arm's cycle count after the frame's advance
    for (int64_t i = 0; i < 180; ++i) {
      const harness::Snapshot<CENormalAttack> before;
      const float bearing = zet::GetDirectionAngle(f.Part(P::kArmLeft)->GetPosition(), ship);
      f.Step();
      const std::vector<CENormalAttack*> ring = before.New(kinds(2));
      if (ring.empty()) continue;
      const int32_t count = f.Part(P::kArmLeft)->workInt[P::kSubCounter];
      ringsAt.push_back(count);
      for (const CENormalAttack* b : ring) ++rings[area4_test::SpeedOf(*b)];
      EXPECT_TRUE(area4_test::FiredAs(ring, bearing, ringOf(c.difficulty)))
          << "the broken left arm's ring at its count " << count << ": (turn from the ship's bearing, speed)";
    }
    EXPECT_EQ(ringsAt, (std::vector<int32_t>{140, 220, 300})) << "the broken left arm's rings: the counts they come on";
    EXPECT_EQ(rings, c.rings) << "the broken left arm's rings: bullets by speed as fired";

    // The front cycle's first 700 frames hold the sweep and the links' fire.
    // A sweep's burst goes out along the line to a point 4 sin(phase) beside
    // the ship (the phase taken as radians; 0 at 160, on by 0.08 a burst
    // and back by 0.5 past 0.5): a pair at 0.25 - phase from that line out
    // of the left gun, a pair at phase - 0.25 out of the right.
    ASSERT_TRUE(f.ToState(B::kFrontPhase));
    size_t sweep = 0, links = 0;
    std::vector<int64_t> sweepFrames, linkFrames;
    std::set<std::vector<float>> sweepSpeeds;
    std::set<float> linkSpeeds;
    float phase = 0.0f;
    for (int64_t i = 0; i < 700; ++i) {
      const harness::Snapshot<CENormalAttack> before;
      const plat::Vector3 body = f.body->GetPosition();
      f.Step();
      if (const std::vector<CENormalAttack*> burst = before.New(kinds(7)); !burst.empty()) {
        sweep += burst.size();
        sweepFrames.push_back(i);
        sweepSpeeds.insert(area4_test::SpeedsOf(burst));
        const float line = zet::GetDirectionAngle(body, {ship.x + 4.0f * zet::SinF(phase), 0.0f, ship.z});
        const float left = 0.25f - phase, right = phase - 0.25f;
        EXPECT_TRUE(area4_test::FiredAs(burst, line, {{left, 0.35f}, {left, 0.25f}, {right, 0.35f}, {right, 0.25f}}))
            << "the sweep's burst at its phase " << phase << ": (turn from the line, speed)";
        phase += 0.08f;
        if (phase > 0.5f) phase -= 0.5f;
      }
      if (const std::vector<CENormalAttack*> slow = before.New(kinds(11)); !slow.empty()) {
        links += slow.size();
        linkFrames.push_back(i);
        for (const CENormalAttack* b : slow) linkSpeeds.insert(area4_test::SpeedOf(*b));
        // Each chain fires straight out of its arm's pose: the arms stand at
        // 1.6 (left) and 0.4 until 470, then turn a thousandth a frame to
        // 1.75 and 0.25, which they reach by 620.
        const int32_t frame = f.body->Frame();
        const float l = frame < 470 ? 1.6f : 1.75f, r = frame < 470 ? 0.4f : 0.25f;
        if (frame < 470 || frame > 620) {
          std::vector<Shot> chains;
          for (int n = 0; n < 6; ++n)
            chains.insert(chains.end(), {{l + 0.5f + 1.0f, 0.135f}, {r - 0.5f + 1.0f, 0.135f}});
          EXPECT_TRUE(area4_test::FiredAs(slow, 0.0f, chains, 2e-3f))
              << "the links' volley on the body's frame " << frame << ": (heading, speed)";
        }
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
    // A segment aims its fan at the ship from where it stood as the frame
    // began; segment i fires when the count's remainder is 2i.
    f.body->workInt[B::kFrame] = 1090;
    while (f.body->Frame() < 1099) f.Step();
    std::map<int32_t, const P*> segments;
    for (const P* segment : FindObjects<P>(P::kTailSegment)) segments[segment->workInt[P::kSide]] = segment;
    ASSERT_EQ(segments.size(), static_cast<size_t>(kTailSegments));
    std::map<int32_t, plat::Vector3> stood;
    const Heard tail = volleys(
        300, kinds(2),
        [&] {
          for (const auto& [i, segment] : segments) stood[i] = segment->GetPosition();
        },
        [&](const std::vector<CENormalAttack*>& fan) {
          const int32_t i = (f.body->Frame() % static_cast<int32_t>(c.tailEvery)) / 2;
          return area4_test::TurnsOf(fan, zet::GetDirectionAngle(stood[i], ship));
        });
    EXPECT_EQ(tail.frames.size(), c.tailVolleys) << "the tail: fans";
    EXPECT_EQ(harness::FrameGaps(tail.frames), (std::set<int64_t>{2, c.tailEvery - 14}))
        << "the tail: frames between fans (segment to segment, the last to the first's next)";
    EXPECT_EQ(tail.flew, tailFan) << "the tail: a fan's (heading from the ship's bearing, speed as fired)";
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
