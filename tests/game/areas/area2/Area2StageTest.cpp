// Area 2's stage and fortress through the headless harness: the set-up's
// dust, the clear of a full game and of a game of one area, the fortress's
// cues from its arrival to the boss, the view the core's end lays back, how
// its sections and hubs turn, the core top's regeneration, destruction, giant
// beam and self-destruction, the hatch rows' missiles, and the serpent's
// chain and its crumbling. The whole stage's timeline (the map's stops, the
// fortress holder) is checked by the whole-area runs (AreaRunTest.cpp,
// Area2Watch.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "game/areas/area2/Area2Script.h"
#include "game/areas/area2/boss/GSBoss02.h"
#include "game/areas/area2/fortress/GEnemyBM02_02.h"
#include "game/areas/area2/fortress/ZolBattery.h"
#include "game/areas/area2/stage/BG002BgObject.h"
#include "game/areas/area2/stage/BGArea002.h"
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/EnemyWeapons.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/frontend/ContinueScreen.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area2/Area2Volleys.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/game/areas/common/Origins.h"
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
    SCOPED_TRACE("start area " + std::to_string(c.startArea) + ", highest area before " +
                 std::to_string(c.highestBefore));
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

// The fortress's cues on the real stage, its waits on the player stood in
// for: the fortress's arrival (phase 2) brings the stage's camera 209 on
// the ship and the area caption (4); the
// holder's state 2, when the stage reaches its sub-state 2, its camera 201
// on the holder, let go at the state's frame 60 with the sequence and the
// ship's hold. The core top destroyed: in its next frame the area's track
// stops (slot 0), camera 202 on the core with its eye 2 right, 2 down and
// 16 before it, the sequence and the hold; 181 frames later the stage
// moves on to the sinking, and the holder's 300th frame of sinking flashes
// the screen to 3.0, dips the light (52) on the holder and moves the stage
// on to phase 3, whose frame 59 starts the cross fade and whose frame 60
// the boss, with the boss's track. Meanwhile the stage turns its view:
// each step's pose as it begins (half-turns; A and B, and the weight
// between them) and how long the timed steps last.
TEST(Area2Stage, TheFortressCuesFromItsArrivalToTheBoss) {
  GameHarness game({.area = 2, .playScene = &MakeArea2Stage, .draw = harness::DrawMode::kDrop});
  cues::Log cues(game);
  cues.NameBy([](const CEnemyGlobal* o) -> std::string {
    if (o == gPlayer) return "the ship";
    if (area2::IsFortressHolder(o)) return "the holder";
    if (const auto* part = dynamic_cast<const B*>(o); part != nullptr && part->kind == B::kCoreDestroyed)
      return "the core top";
    return "";
  });
  // The stage's steps: each as it begins, with its view.
  struct Entered {
    int32_t phase, subState;
    int64_t frame;
    StageViewBlend view;
  };
  std::vector<Entered> entered;
  CBGArea002* stage = nullptr;
  const auto step = [&] {
    if (CEnemyPlayer* ship = GetPlayerShip()) ship->invincibility = std::max(ship->invincibility, 2);
    cues.Step();
    if (stage == nullptr) return;
    if (entered.empty() || entered.back().phase != gStagePhase || entered.back().subState != stage->SubState())
      entered.push_back({gStagePhase, stage->SubState(), game.Frame(), gStageViewBlend});
  };
  const auto until = [&](auto done, int64_t budget) { return harness::StepUntilWith(step, done, budget); };
  step();
  stage = FindObject<CBGArea002>();
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(until([] { return gStagePhase == 2; }, 4000));
  const int64_t arrival = game.Frame();
  const CBG002_BgObject* holder = FindObject<CBG002_BgObject>(CBG002_BgObject::kHolder);
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(until([&] { return holder->workInt[area2::kHolderStateSlot] == 2; }, 1000));
  const int64_t holderState2 = game.Frame();

  // The player's part: the waits of sub-states 6 and 10 end as the fortress
  // would end them (the bottom ring no sooner than the view has turned to
  // pose B, or the holder would miss the next sub-state).
  ASSERT_TRUE(
      until([&] { return stage->SubState() == CBGArea002::kBottomRing && gStageViewBlend.weight == 1.0f; }, 8000));
  stage->Signal(StageSignal::kSetPieceDone);
  ASSERT_TRUE(until([&] { return stage->SubState() == CBGArea002::kCoreTopOpens; }, 6000));
  B* core = FindObject<B>(B::kCoreTop);
  ASSERT_NE(core, nullptr);
  ASSERT_TRUE(until([&] { return core->hitFlags.shotHit == kHitTakesDamage; }, 600));
  core->life = 0;
  core->workInt[B::kCeiling] = 0;
  step();
  ASSERT_EQ(core->kind, B::kCoreDestroyed);
  const int64_t coreDown = game.Frame();
  const harness::Snapshot<CEnemyCamera> coreCameras;
  step();
  const plat::Vector3 coreAt = core->GetPosition();  // where it stands as it makes the camera
  for (const CEnemyCamera* c : coreCameras.New()) {
    if (c->script != 202) continue;
    EXPECT_NEAR(c->Eye().x, coreAt.x + 2.0f, 1e-3f) << "camera 202's eye: 2 right of the core";
    EXPECT_NEAR(c->Eye().y, coreAt.y - 2.0f, 1e-3f) << "camera 202's eye: 2 below the core";
    EXPECT_NEAR(c->Eye().z, coreAt.z - 16.0f, 1e-3f) << "camera 202's eye: 16 before the core";
  }
  ASSERT_TRUE(until([&] { return stage->SubState() == CBGArea002::kFortressSinks; }, 400));
  const int64_t sinks = game.Frame();
  ASSERT_TRUE(until([] { return gStagePhase == 3; }, 400))
      << "the holder's state " << holder->workInt[area2::kHolderStateSlot] << "\n  " << cues.Text();
  const int64_t phase3 = game.Frame();
  ASSERT_TRUE(until([] { return CountObjects<GSBoss02>() > 0; }, 100));
  const int64_t boss = game.Frame();
  step();

  const struct {
    const char* cue;
    int64_t frame;
    const char* when;
  } table[] = {
      {"camera 209 on the ship", arrival, "the fortress's arrival"},
      {"caption 4", arrival, "the fortress's arrival"},
      {"camera 201 on the holder", holderState2, "the holder's state 2"},
      {"camera mode 0 preset 0", holderState2 + 61, "the holder's state 2, frame 60"},
      {"camera sequence off", holderState2 + 61, "the holder's state 2, frame 60"},
      {"ship let go", holderState2 + 61, "the holder's state 2, frame 60"},
      {"slot 0 stop", coreDown + 1, "the destroyed core's first frame"},
      {"camera 202 on the core top", coreDown + 1, "the destroyed core's first frame"},
      {"camera sequence on", coreDown + 1, "the destroyed core's first frame"},
      {"ship held", coreDown + 1, "the destroyed core's first frame"},
      {"flash 3.0", phase3 - 1, "the sinking's 300th frame"},
      {"light 52 on the holder", phase3 - 1, "the sinking's 300th frame"},
      {"cross fade 1.0", phase3 + 59, "phase 3, frame 59"},
      {"slot 1 play", boss, "the boss's first frame"},
  };
  for (const auto& c : table) EXPECT_TRUE(cues.CameOn(c.cue, c.frame)) << c.when << "\n  " << cues.Text();
  EXPECT_EQ(sinks - coreDown, 183) << "the destroyed core's first frame, then 181 frames of blasts, then the signal";
  EXPECT_EQ(phase3 - sinks, 302) << "the holder (which goes before the core) sinks from the next frame, moves the "
                                    "stage on at its sinking's frame 300, and the stage takes phase 3 in its next";
  EXPECT_EQ(boss - phase3, 60) << "the boss at phase 3's frame 60";

  // The view as each step begins (the frame that took it), and the frames
  // the timed steps last; -1 where the step waits on a blend or on the
  // fortress. The long roll turns poses A and B together: by 0.00001 a
  // frame more each frame up to 0.001, 1701 frames.
  constexpr float kRolled = 0.00001f * 5050.0f + 0.001f * 1601.0f;
  const struct {
    int32_t phase, subState;
    int64_t lasts;
    StageViewBlend view;
    const char* what;
  } steps[] = {
      {1, 1, 1500, {.pitchB = 0.6f, .rollB = 0.3f, .weight = 0.0f}, "the drift, slipping past pose A"},
      {1, 2, 677, {.pitchB = 0.6f, .rollB = 0.3f, .weight = -0.015f}, "the turn to pose B"},
      {2, 0, 76, {.pitchB = 0.6f, .rollB = 0.3f, .weight = 1.0f}, "the fortress's arrival"},
      {2, 1, -1, {.pitchB = 0.6f, .rollB = 0.3f, .weight = 1.0f}, "back to pose A"},
      {2, 2, 385, {.pitchB = 0.6f, .rollB = 0.3f, .weight = 0.0f}, "before the long roll"},
      {2, 3, 1701, {.pitchB = 0.6f, .rollB = 0.3f, .weight = 0.0f}, "the long roll"},
      {2, 4, -1, {.rollA = kRolled, .yawB = 1.0f, .pitchB = 1.0f, .weight = 0.0f}, "the plunge"},
      {2, 5, 481, {.rollA = kRolled, .yawB = 1.0f, .pitchB = 1.0f, .weight = 1.0f}, "the serpent's wait"},
      {2, 6, -1, {.yawA = 1.0f, .pitchA = 1.0f, .yawB = 1.0f, .pitchB = 1.0f, .weight = 0.0f}, "the bottom ring"},
      {2,
       7,
       -1,
       {.yawA = 1.15f, .pitchA = 1.0f, .rollA = 1.5f, .yawB = 1.0f, .pitchB = 1.0f, .weight = 1.0f},
       "the ring gone (the pose A it turns to made while the ring fought)"},
      {2,
       8,
       1181,
       {.yawA = 1.15f, .pitchA = 1.0f, .rollA = 1.5f, .yawB = 1.0f, .pitchB = 1.0f, .weight = 0.0f},
       "the upper rings"},
      {2,
       9,
       -1,
       {.yawA = 1.15f, .pitchA = 1.0f, .rollA = 1.5f, .yawB = 1.0f, .pitchB = 1.5f, .rollB = 1.0f, .weight = 0.0f},
       "the turn before the core"},
      {2,
       10,
       -1,
       {.yawA = 1.0f, .pitchA = 1.0f, .rollA = 1.5f, .yawB = 1.0f, .pitchB = 1.5f, .rollB = 1.0f, .weight = 1.0f},
       "the core"},
      {2, 11, 301, {.yawA = 1.0f, .pitchA = 1.5f, .rollA = 1.0f, .weight = 0.0f}, "the sinking"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.what) + " (phase " + std::to_string(s.phase) + ", sub-state " +
                 std::to_string(s.subState) + ")");
    size_t i = 0;
    while (i < entered.size() && (entered[i].phase != s.phase || entered[i].subState != s.subState)) ++i;
    ASSERT_LT(i, entered.size()) << "never taken";
    const StageViewBlend& v = entered[i].view;
    const StageViewBlend& w = s.view;
    EXPECT_NEAR(v.yawA, w.yawA, 2e-3f) << "yaw A";
    EXPECT_NEAR(v.pitchA, w.pitchA, 2e-3f) << "pitch A";
    EXPECT_NEAR(v.rollA, w.rollA, 2e-3f) << "roll A";
    EXPECT_NEAR(v.yawB, w.yawB, 2e-3f) << "yaw B";
    EXPECT_NEAR(v.pitchB, w.pitchB, 2e-3f) << "pitch B";
    EXPECT_NEAR(v.rollB, w.rollB, 2e-3f) << "roll B";
    EXPECT_NEAR(v.weight, w.weight, 2e-3f) << "the weight";
    if (s.lasts >= 0 && i + 1 < entered.size()) {
      EXPECT_EQ(entered[i + 1].frame - entered[i].frame, s.lasts) << "the frames it lasts";
    }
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
    SCOPED_TRACE("waiting in sub-state " + std::to_string(c.waiting));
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
    SCOPED_TRACE("life set to " + std::to_string(c.lifeSet));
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
    SCOPED_TRACE("game mode " + std::to_string(mode));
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

// The giant beam: a beam head every frame from frame 1261 of the core's
// cycle to 2459, its width factor 20 on the first and 0.02 more on each
// after (43.96 on its last: it never reaches its cap of 64). The hit area
// follows the width: each hit object of the beam's segments has half
// extents width / 3.2, and four boxes a quarter of the width out to either
// side and along (half extents width / 8) beside one on its line, one unit
// on (width / 3.2).
TEST(Area2Fortress, TheGiantBeamWidens0_02AFrameFrom20AndItsHitAreaWithIt) {
  Fortress f;
  B* core = OpenCoreTop(f, 8000);
  core->workInt[B::kFrame] = B::kCoreLastCall;
  f.Step();  // frame 1260: the core closes up, the width factor 20
  struct Read {
    std::vector<float> widths;              // of the heads made, by frame
    std::vector<int32_t> frames;            // the core's frame each was made on
    std::vector<float> hitHalves;           // of the hit objects made on the frame the test reads
    std::vector<std::vector<float>> boxes;  // theirs: offset x, z and half extent, sorted
  };
  Read read;
  const auto stepAndRead = [&](bool hitArea) {
    const int32_t frame = core->workInt[B::kFrame];
    const harness::Snapshot<CEneyBeam> beams;
    const harness::Snapshot<CEneyBeamHitObject> hits;
    f.Step();
    for (const CEneyBeam* head : beams.New([](const CEneyBeam& b) { return b.kind == kBeamHead; })) {
      read.widths.push_back(head->width);
      read.frames.push_back(frame);
    }
    if (!hitArea) return;
    read.hitHalves.clear();
    read.boxes.clear();
    for (const CEneyBeamHitObject* hit : hits.New()) {
      if (hit->IsDead()) continue;  // off the field
      read.hitHalves.push_back(hit->halfExtentX);
      std::vector<float> boxes;
      for (const CEnemyDamageObject* box : harness::HitBoxesOf(hit)) {
        boxes.push_back(area2_test::Rounded(box->workFloat[11]));
        boxes.push_back(area2_test::Rounded(box->workFloat[13]));
        boxes.push_back(area2_test::Rounded(box->halfExtentX));
      }
      read.boxes.push_back(area2_test::Sorted(boxes));
    }
  };
  // The hit area a width factor gives, as its boxes' offsets and halves.
  const auto boxesFor = [](float width) {
    const float q = width / 4.0f, half = width / 3.2f, small = width / 8.0f;
    return area2_test::Sorted({q, q, small, q, -q, small, -q, q, small, -q, -q, small, 0.0f, 1.0f, half});
  };
  const auto checkHitArea = [&](float width, const char* when) {
    ASSERT_FALSE(read.hitHalves.empty()) << when;
    EXPECT_TRUE(harness::FiguresNear(read.hitHalves, std::vector<float>(read.hitHalves.size(), width / 3.2f), 0.002f))
        << "the giant beam's hit objects " << when << ": half extents the width factor / 3.2";
    for (const std::vector<float>& boxes : read.boxes) {
      EXPECT_TRUE(harness::FiguresNear(boxes, boxesFor(width), 0.002f))
          << "the boxes of a hit object of the giant beam " << when
          << ": x, z and half extents (a quarter of the width factor out, width / 8; width / 3.2 on the line)";
    }
  };
  stepAndRead(true);
  checkHitArea(20.0f, "on its first frame (width factor 20)");
  stepAndRead(false);
  stepAndRead(false);
  EXPECT_EQ(read.frames, (std::vector<int32_t>{1261, 1262, 1263})) << "one head a frame from frame 1261";
  EXPECT_TRUE(harness::FiguresNear(read.widths, {20.0f, 20.02f, 20.04f}, 0.0005f))
      << "the giant beam's width factor on its first three frames (1261 to 1263)";
  while (core->workInt[B::kFrame] < B::kCoreBeamEnd - 1) stepAndRead(false);
  stepAndRead(true);
  ASSERT_EQ(read.frames.back(), 2459);
  EXPECT_EQ(read.widths.size(), 1199u) << "a head on every frame from 1261 to 2459";
  EXPECT_TRUE(harness::FiguresNear({read.widths.back()}, {43.96f}, 0.005f))
      << "the giant beam's width factor on its last frame (2459): 20 + 0.02 x 1198";
  checkHitArea(43.96f, "on its last frame (width factor 43.96)");
  const harness::Snapshot<CEneyBeam> after;
  f.Step();
  EXPECT_TRUE(after.New([](const CEneyBeam& b) { return b.kind == kBeamHead; }).empty()) << "none from frame 2460";
}

TEST(Area2Fortress, AHatchRowFiresEachOfItsEightMissilesOnce10FramesApart) {
  for (const int32_t phase : {2, 1}) {
    SCOPED_TRACE("stage phase " + std::to_string(phase));
    Fortress f;
    new B(f.stage, B::kHatchRow, 0.0f, 0.0f, 0.0f);
    gStagePhase = phase;
    std::vector<int64_t> launches;
    for (int64_t frame = 1; frame <= 800; ++frame) {
      const int before = f.game.SoundCount(kSeMissile);
      const harness::Snapshot<CEneyMissile> missiles;
      f.Step();
      for (int n = before; n < f.game.SoundCount(kSeMissile); ++n) launches.push_back(frame);
      // Missiles that rise out of the fortress (kind 3), which take their
      // own way from there.
      for (const CEneyMissile* m : missiles.New()) EXPECT_EQ(m->kind, kMissileFromGround) << "frame " << frame;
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

// The fortress turns as it hangs: its middle section 0.003 a frame one way,
// its top section 0.003 the other, its bottom section 0.001 the middle's
// way; the top and middle turret hubs 0.01 a frame, the bottom one 0.002
// and 0.001 more for each of its roll batteries destroyed.
TEST(Area2Fortress, TheSectionsAndHubsTurnTheirWaysAtTheirRates) {
  Fortress f;
  auto* holder = new CBG002_BgObject(f.stage, CBG002_BgObject::kHolder, 0.0f, 128.0f, 30.0f);
  f.Step(2);
  const struct {
    const char* what;
    const CEnemyGlobal* piece;
    float turn;
  } sections[] = {{"the middle section", holder->middle.Get(), 0.003f},
                  {"the top section", holder->top.Get(), -0.003f},
                  {"the bottom section", holder->bottom.Get(), 0.001f}};
  B* hubs[3] = {};
  for (B* hub : FindObjects<B>(B::kHub)) hubs[hub->workInt[B::kHubMode]] = hub;
  for (const B* hub : hubs) ASSERT_NE(hub, nullptr);
  hubs[B::kBottomHub]->workInt[B::kDestroyed] = 4;
  const float hubTurns[3] = {0.01f, 0.01f, 0.002f + 0.001f * 4.0f};
  for (int frame = 0; frame < 5; ++frame) {
    float before[3], hubsBefore[3];
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(sections[i].piece, nullptr) << sections[i].what;
      before[i] = sections[i].piece->GetYaw();
      hubsBefore[i] = hubs[i]->GetYaw();
    }
    f.Step();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(sections[i].piece->GetYaw() - before[i], sections[i].turn, 1e-6f)
          << sections[i].what << ": its turn a frame (radians), frame " << frame;
      EXPECT_NEAR(hubs[i]->GetYaw() - hubsBefore[i], hubTurns[i], 1e-6f)
          << "the turret hub of mode " << i << " (0 top, 1 middle, 2 bottom with 4 batteries down): its turn a "
          << "frame, frame " << frame;
    }
  }
}

// A fortress part's parts as its maker placed them: their kind, their own
// place on it, their angle on their ring (radians) and their index, rounded
// to the ten-thousandth a table writes, in a fixed order.
struct Placed {
  int32_t kind;
  float x, y, z, angle;
  int32_t index;
  auto operator<=>(const Placed&) const = default;
  friend void PrintTo(const Placed& p, std::ostream* os) {
    *os << "(kind " << p.kind << " at " << p.x << ", " << p.y << ", " << p.z << ", angle " << p.angle << ", index "
        << p.index << ")";
  }
};

std::vector<Placed> Sorted(std::vector<Placed> placed) {
  for (Placed& p : placed) {
    p.x = area2_test::Rounded(p.x);
    p.y = area2_test::Rounded(p.y);
    p.z = area2_test::Rounded(p.z);
    p.angle = area2_test::Rounded(p.angle);
  }
  std::sort(placed.begin(), placed.end());
  return placed;
}

// The fortress parts (CEnemyZolBattery) that hang on `maker`.
std::vector<Placed> PartsOn(const CEnemyGlobal* maker) {
  std::vector<Placed> placed;
  for (const B* b : FindObjects<B>()) {
    if (GetParent(b) != maker) continue;
    placed.push_back({b->kind, b->workFloat[B::kBase], b->workFloat[B::kBase + 1], b->workFloat[B::kBase + 2],
                      b->workFloat[B::kRingAngle], b->workInt[B::kIndex]});
  }
  return Sorted(placed);
}

// n parts of a kind round a ring of radius r at height y, the first at the
// angle `from` (half-turns), 2 / n apart; `sign` -1 places them opposite.
std::vector<Placed> Ring(int32_t kind, int n, float r, float y, float from = 0.0f, float sign = 1.0f,
                         bool indexed = false) {
  std::vector<Placed> ring;
  for (int i = 0; i < n; ++i) {
    const double a = (static_cast<double>(from) + 2.0 * i / n) * 3.14159265358979;
    ring.push_back({kind, sign * r * static_cast<float>(std::sin(a)), y, sign * r * static_cast<float>(std::cos(a)),
                    static_cast<float>(a), indexed ? i : 0});
  }
  return ring;
}

// The parts placed against a table's, naming each that differs.
testing::AssertionResult SameParts(const std::vector<Placed>& got, const std::vector<Placed>& want) {
  std::vector<Placed> extra, missing;
  std::set_difference(got.begin(), got.end(), want.begin(), want.end(), std::back_inserter(extra));
  std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::back_inserter(missing));
  if (extra.empty() && missing.empty()) return testing::AssertionSuccess();
  testing::AssertionResult r = testing::AssertionFailure();
  r << got.size() << " parts against the table's " << want.size() << ":";
  for (const Placed& p : extra) r << "\n  " << testing::PrintToString(p) << ", which the table does not give";
  for (const Placed& p : missing) r << "\n  no " << testing::PrintToString(p);
  return r;
}

std::vector<Placed> Joined(std::initializer_list<std::vector<Placed>> parts) {
  std::vector<Placed> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return Sorted(all);
}

// Every fortress part as it is built: the figures of its row, its boxes,
// how it hangs on its maker, and the parts it makes where they stand on it.
// The square battery is the part the ship's weapons hurt from the start:
// 2000 to take, worth 10000.
TEST(Area2Fortress, EveryPartIsBuiltFromItsRow) {
  using harness::Figures;
  using harness::Hangs;
  const auto cube = [](float h) { return plat::Vector3{h, h, h}; };
  // The design gives these no box: no width, so never a hitter or a target.
  constexpr plat::Vector3 kNoBox{0.0f, -1.0f, 0.0f};
  constexpr int32_t kLives = kDestroyLivesOn;
  std::vector<harness::BoxFigures> squareBoxes;
  for (float s : {0.0f, 0.5f, 1.0f, 1.5f}) squareBoxes.push_back({{s - 0.75f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});
  std::vector<Placed> hatches, pods = {{B::kPodLauncher, 0.5f, 0, 0, 0, 0}, {B::kPodLauncher, -0.5f, 0, 0, 0, 0}};
  for (int i = 0; i < 8; ++i) hatches.push_back({B::kHatch, 0.29f * static_cast<float>(i) - 1.0f, 0, 0, 0, i});
  const std::vector<Placed> covers = Ring(B::kCoreCover, 8, 0.75f, 0.37f);
  const struct Row {
    int32_t kind;
    const char* what;
    Figures figures;
    std::vector<Placed> parts;  // made with it
  } rows[] = {
      {B::kHatch,
       "a missile hatch",
       {.model = 100, .half = cube(0.5f), .hangs = Hangs::kParent},
       {{B::kHatchLid, 0, 0, -0.1f, 0, 0}}},
      {B::kHatchRow, "a hatch row", {.model = 100, .half = kNoBox, .hangs = Hangs::kParent}, hatches},
      {B::kHub,
       "a turret hub",
       {.model = 108, .half = kNoBox, .hangs = Hangs::kParent},
       {{B::kHubLid, 0, 0, 0, 0, 0}, {B::kHubBottom, 0, 0, 0, 0, 1}}},
      {B::kHubLid, "a hub lid", {.model = 109, .half = kNoBox, .hangs = Hangs::kParent}, {}},
      {B::kHubBottom, "a hub bottom cover", {.model = 110, .half = kNoBox, .hangs = Hangs::kParent}, {}},
      {B::kRollBattery,
       "a roll battery",
       {.model = 111,
        .life = 500,
        .points = 4000,
        .destruction = kLives,
        .half = cube(0.8f),
        .homing = 1,
        .aim = 1,
        .hangs = Hangs::kParent},
       {}},
      {B::kCoreTop,
       "the core top",
       {.model = 114,
        .life = 8000,
        .points = 20000,
        .destruction = kLives,
        .half = cube(2.0f),
        .homing = 1,
        .hangs = Hangs::kParent},
       covers},
      {B::kCoreBottom, "the core bottom", {.model = 115, .half = kNoBox, .hangs = Hangs::kParent}, covers},
      {B::kCoreCover, "a core cover", {.model = 116, .half = kNoBox, .hangs = Hangs::kParent}, {}},
      {B::kMiniBattery,
       "a mini battery",
       {.model = 117,
        .life = 240,
        .points = 3000,
        .destruction = kLives,
        .half = cube(0.8f),
        .homing = 1,
        .aim = 1,
        .hangs = Hangs::kParent},
       {}},
      {B::kSquareBattery,
       "a square battery",
       {.model = 113,
        .life = 2000,
        .points = 10000,
        .hit = kHitTakesDamage,
        .harm = kHarmAttack,
        .destruction = kLives,
        .half = kNoBox,
        .homing = 1,
        .aim = 1,
        .hangs = Hangs::kParent,
        .boxes = squareBoxes},
       pods},
      {B::kPodLauncher, "a pod launcher", {.model = 100, .half = cube(1.0f), .hangs = Hangs::kParent}, {}},
  };
  Fortress f;
  B* hatch = nullptr;
  B* coreTop = nullptr;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.what) + " (kind " + std::to_string(r.kind) + ")");
    auto* part = new B(f.stage, r.kind, 0.5f, 0.25f, -0.75f);
    if (r.kind == B::kHatch) hatch = part;
    if (r.kind == B::kCoreTop) coreTop = part;
    Figures want = r.figures;
    if (want.half.y < 0.0f) want.half.y = part->halfExtentY;
    EXPECT_TRUE(harness::BuiltAs(*part, f.stage, want));
    EXPECT_TRUE(harness::IsAt({part->workFloat[B::kBase], part->workFloat[B::kBase + 1], part->workFloat[B::kBase + 2]},
                              {0.5f, 0.25f, -0.75f}))
        << "where it stands on its maker";
    EXPECT_EQ(part->updateMode, 1) << "it moves only while its maker lives";
    EXPECT_TRUE(SameParts(PartsOn(part), Sorted(r.parts))) << "the parts it makes, where they stand on it";
  }
  // The lid rides its hatch as its owner too; the core top puts out its
  // ring of mini batteries on its first frame.
  const B* lid = FindObject<B>(B::kHatchLid);
  ASSERT_NE(lid, nullptr);
  EXPECT_TRUE(harness::BuiltAs(*lid, hatch,
                               {.model = 107, .half = {0.0f, lid->halfExtentY, 0.0f}, .hangs = Hangs::kParentAndOwner}))
      << "the hatch lid";
  f.Step();
  EXPECT_TRUE(SameParts(PartsOn(coreTop), Joined({covers, Ring(B::kMiniBattery, 8, 1.0f, 0.0f, 0.0f, 1.0f, true)})))
      << "the core top's covers and, from its first frame, its mini batteries";
}

// The pieces of the fortress's structure (CBG002_BgObject) that hang on
// `maker`: their kind, place and turn on it (the wall's, radians).
std::vector<Placed> PiecesOn(const CEnemyGlobal* maker) {
  std::vector<Placed> placed;
  for (const CBG002_BgObject* p : FindObjects<CBG002_BgObject>()) {
    if (GetParent(p) != maker) continue;
    placed.push_back({p->kind, p->workFloat[CBG002_BgObject::kBase], p->workFloat[CBG002_BgObject::kBase + 1],
                      p->workFloat[CBG002_BgObject::kBase + 2], p->workFloat[CBG002_BgObject::kWallYaw], 0});
  }
  return Sorted(placed);
}

std::vector<harness::BoxFigures> Slabs(std::initializer_list<plat::Vector3> halves) {
  std::vector<harness::BoxFigures> slabs;
  for (const plat::Vector3& h : halves) slabs.push_back({{0.0f, 0.0f, 0.0f}, h});
  return slabs;
}

// The fortress as its holder builds it: three sections stacked 5.9 apart,
// each with its turret hub 2.7 below its middle, its four square batteries
// 3.1 out on the diagonals and its column walls; the top section with its
// ring of eight hatch rows 2.9 out (each across from its angle), the wall
// carrier and the core top 1.2 up; the bottom with the core bottom 4.5
// down. The parts on a ring face along their angle.
TEST(Area2Fortress, TheHolderBuildsTheSectionsAndStandsEachPartInItsPlace) {
  using K = CBG002_BgObject;
  using harness::Figures;
  using harness::Hangs;
  Fortress f;
  auto* holder = new K(f.stage, K::kHolder, 0.0f, 128.0f, 30.0f);
  EXPECT_TRUE(harness::BuiltAs(*holder, f.stage,
                               {.model = 100,
                                .scale = 4.0f,
                                .hit = kHitBlocks,
                                .harm = kHarmBody,
                                .half = {0.0f, 0.0f, 0.0f},
                                .hangs = Hangs::kParent}))
      << "the holder";
  EXPECT_EQ(holder->updateMode, 2) << "the holder moves on its own";
  const struct {
    const char* what;
    const K* section;
    int32_t kind;
    float y;
    int32_t hubMode;
    std::vector<float> columns;  // the column walls' heights
  } sections[] = {
      {"the top section",
       static_cast<const K*>(holder->top.Get()),
       K::kTopSection,
       5.9f,
       B::kTopHub,
       {0.5f, -1.25f, -2.25f, -3.25f, -4.25f}},
      {"the middle section",
       static_cast<const K*>(holder->middle.Get()),
       K::kMiddleSection,
       0.0f,
       B::kMiddleHub,
       {0.5f, -1.25f, -2.25f, -3.25f}},
      {"the bottom section",
       static_cast<const K*>(holder->bottom.Get()),
       K::kBottomSection,
       -5.9f,
       B::kBottomHub,
       {0.75f, -1.25f, -2.25f, -3.25f, -4.25f}},
  };
  f.Step();  // the wall carrier's first frame puts out its walls
  const std::vector<Placed> squares = Ring(B::kSquareBattery, 4, 3.1f, 0.0f, 0.25f);
  const std::vector<Placed> hub = {{B::kHub, 0.0f, -2.7f, 0.0f, 0.0f, 0}};
  const K* carrier = FindObject<K>(K::kWallCarrier);
  ASSERT_NE(carrier, nullptr);
  for (const auto& s : sections) {
    SCOPED_TRACE(s.what);
    ASSERT_NE(s.section, nullptr);
    EXPECT_EQ(s.section->kind, s.kind);
    EXPECT_TRUE(harness::BuiltAs(*s.section, holder,
                                 {.model = 106,
                                  .hit = kHitBlocks,
                                  .harm = kHarmBody,
                                  .half = {0.0f, 0.0f, 0.0f},
                                  .hangs = Hangs::kParentAndOwner}));
    EXPECT_TRUE(harness::IsAt(
        {s.section->workFloat[K::kBase], s.section->workFloat[K::kBase + 1], s.section->workFloat[K::kBase + 2]},
        {0.0f, s.y, 0.0f}))
        << "where the section stands on the holder";
    std::vector<Placed> parts = Joined({squares, hub});
    if (s.kind == K::kTopSection)
      parts = Joined({parts, Ring(B::kHatchRow, 8, 2.9f, 0.7f, 0.0f, -1.0f), {{B::kCoreTop, 0, 1.2f, 0, 0, 0}}});
    if (s.kind == K::kBottomSection) parts = Joined({parts, {{B::kCoreBottom, 0, -4.5f, 0, 0, 0}}});
    EXPECT_TRUE(SameParts(PartsOn(s.section), Sorted(parts))) << "the fortress parts on the section";
    std::vector<Placed> pieces = {{K::kParkedShip, 0, 0, 0, 0, 0}};
    for (float y : s.columns) pieces.push_back({K::kColumnWall, 0, y, 0, 0, 0});
    if (s.kind == K::kTopSection) pieces.push_back({K::kWallCarrier, 0, 0, 0, 0, 0});
    EXPECT_TRUE(SameParts(PiecesOn(s.section), Sorted(pieces))) << "the walls, the parked battleship and the carrier";
    for (const B* part : FindObjects<B>()) {
      if (GetParent(part) != s.section) continue;
      if (part->kind == B::kHub) {
        EXPECT_EQ(part->workInt[B::kHubMode], s.hubMode) << "the hub's mode";
      } else {
        EXPECT_FLOAT_EQ(part->GetYaw(), part->workFloat[B::kRingAngle])
            << "kind " << part->kind << " faces along its angle on its ring";
      }
    }
    for (const K* column : FindObjects<K>(K::kColumnWall)) {
      if (GetParent(column) != s.section) continue;
      EXPECT_TRUE(harness::BuiltAs(*column, s.section,
                                   {.model = 100,
                                    .hit = kHitBlocks,
                                    .harm = kHarmBody,
                                    .half = {0.0f, 0.0f, 0.0f},
                                    .hangs = Hangs::kParentAndOwner,
                                    .boxes = Slabs({{1.2f, 4, 3.5f}, {2.2f, 4, 3}, {3, 4, 2.2f}, {3.5f, 4, 1.2f}})}))
          << "a column wall at " << column->workFloat[K::kBase + 1];
    }
  }
  EXPECT_TRUE(harness::BuiltAs(
      *carrier, holder->top.Get(),
      {.model = 100,
       .hit = kHitBlocks,
       .harm = kHarmBody,
       .half = {0.0f, 0.0f, 0.0f},
       .hangs = Hangs::kParentAndOwner,
       .boxes = Slabs({{1.2f, 4, 4.5f}, {2.2f, 4, 4}, {3.5f, 4, 3.5f}, {4, 4, 2.2f}, {4.5f, 4, 1.2f}})}))
      << "the wall carrier, its slabs from its first frame";
  EXPECT_TRUE(SameParts(PiecesOn(carrier), Sorted(Ring(K::kWallSegment, 8, 2.8f, 0.0f))))
      << "the carrier's eight walls";
  std::vector<harness::BoxFigures> wallBoxes;
  for (float s : {0.0f, 0.5f, 1.0f, 1.5f, 2.0f})
    for (float y : {0.3f, -0.3f}) wallBoxes.push_back({{s - 1.0f, y, 0.0f}, {1.0f, 1.25f, 1.0f}});
  for (const K* wall : FindObjects<K>(K::kWallSegment)) {
    EXPECT_TRUE(harness::BuiltAs(*wall, carrier,
                                 {.model = 100,
                                  .hit = kHitBlocks,
                                  .harm = kHarmBody,
                                  .half = {0.0f, 0.0f, 0.0f},
                                  .hangs = Hangs::kParentAndOwner,
                                  .boxes = wallBoxes}))
        << "a wall at angle " << wall->workFloat[K::kWallYaw];
    EXPECT_FLOAT_EQ(wall->GetYaw(), wall->workFloat[K::kWallYaw]) << "a wall faces along its angle";
  }
}

// The holder keys each of its steps on the stage's sub-state and stands
// where the step takes it. It sinks into the view (2 a frame at most) and
// settles at y -64; through the long roll (3) it rises, up to 0.05 a
// frame, and comes on to z 16; it rises on, ever slower, through the
// plunge (4) and stands in the serpent's wait (5); with the bottom ring
// (6) the map runs again and it sinks and comes on to z 8 and stands from
// the step's frame 750; as the ring ends (7) it sinks on and falls back to
// z 10, and sinks on (8); before the core opens (9) it comes on to z 0, its
// sinking eased off, and takes its step 10 there by itself; once the core
// is down (11) it sinks ever faster amid its blasts, moves the stage on at
// its frame 300 with the giant blast 20 above it and sixteen big ones round
// it, and is gone at 428. Its wall carrier goes down the fortress in the
// long roll (to the middle section at the stage's frame 1100, to the
// bottom at 1550) and back up while the upper rings fight (the middle at
// 340, the top at 764).
TEST(Area2Fortress, TheHolderFollowsTheStageStepByStepAndStandsWhereEachStepTakesIt) {
  using K = CBG002_BgObject;
  Fortress f;
  gStagePhase = 0;  // no missile rows
  gMapScrollEnabled = 0;
  auto* holder = new K(f.stage, K::kHolder, 0.0f, 128.0f, 30.0f);
  const std::map<std::string, const CEnemyGlobal*> sectionsOf = {
      {"top", holder->top.Get()}, {"middle", holder->middle.Get()}, {"bottom", holder->bottom.Get()}};
  const struct {
    int64_t frame;
    int32_t subState, counter;
  } schedule[] = {{300, 2, 0},  {370, 3, 0},    {900, 3, 1100}, {901, 3, 0},  {1000, 3, 1550}, {1001, 3, 0},
                  {1370, 4, 0}, {1470, 5, 0},   {1490, 6, 0},   {2290, 7, 0}, {2490, 8, 0},    {2495, 8, 340},
                  {2496, 8, 0}, {2500, 8, 764}, {2501, 8, 0},   {2510, 9, 0}, {3030, 10, 0},   {3040, 11, 0}};
  const std::map<int64_t, const char*> carrierWatch = {
      {899, "top"}, {901, "middle"}, {1001, "bottom"}, {2496, "middle"}, {2501, "top"}};
  std::map<int64_t, const CEnemyGlobal*> carriedBy;  // the carrier's section before the frame
  int64_t mapRuns = -1, signalled = -1;
  float scaleAfterFinale = 0.0f;
  const auto watch = [&](int64_t frame) {
    for (const auto& s : schedule) {
      if (s.frame != frame) continue;
      f.stage->SubState() = s.subState;
      f.stage->Counter() = s.counter;
    }
    if (carrierWatch.count(frame) > 0) carriedBy[frame] = GetParent(FindObject<K>(K::kWallCarrier));
    if (mapRuns < 0 && gMapScrollEnabled == 1) mapRuns = frame - 1;
    if (signalled < 0 && !f.stage->signals.empty()) {
      signalled = frame - 1;
      scaleAfterFinale = holder->modelBlock.scale;
    }
    // The blasts are read as they are made: played out, they would only
    // cost the test its time.
    for (CEnemyExplode* x : FindObjects<CEnemyExplode>()) KillObject(x);
  };
  const lives::Life life = lives::Follow(f.game, holder, {.frames = 3600, .before = watch});

  // Its place is read where a frame begins: a step it takes shows on the
  // next frame's.
  int64_t atZero = -1;  // the frame of its step 9 that brought it to z 0 or below
  for (const lives::Sample& s : life.path)
    if (atZero < 0 && s.frame > 2510 && s.at.z <= 0.0f) atZero = s.frame - 1;
  ASSERT_GT(atZero, 0) << "it never came to z 0";
  const std::vector<std::pair<int64_t, int32_t>> states = {{0, 1},    {300, 2},     {370, 3},  {1370, 4},
                                                           {1470, 5}, {1490, 6},    {2290, 7}, {2490, 8},
                                                           {2510, 9}, {atZero, 10}, {3040, 11}};
  EXPECT_EQ(life.States(), states) << "its steps (the frames it takes each) follow the stage's";
  EXPECT_NEAR(atZero - 2510, 500, 1) << "from z 10 at 0.02 a frame";

  // Its move in y in a frame.
  const auto dy = [&](int64_t frame) { return life.Moved(frame, frame + 1).y; };
  EXPECT_NEAR(life.At(299).at.y, -64.0f, 0.05f) << "settled in the view";
  float lowest = 128.0f;
  for (int64_t frame = 0; frame < 300; ++frame) lowest = std::min(lowest, life.At(frame).at.y);
  EXPECT_GE(lowest, -64.0f) << "it eases down to y -64, never past it";
  EXPECT_NEAR(dy(10), -2.0f, 1e-4f) << "it sinks 2 a frame at most";
  const struct {
    int64_t frame;
    const char* when;
    float z, dy;
  } stands[] = {
      {299, "settled in the view", 30.0f, -0.0012f},
      {1369, "the long roll's end", 16.0f, 0.05f},
      {1469, "the plunge's end (rising 0.00001 slower each frame)", 16.0f, 0.05f - 0.00001f * 99.0f},
      {1489, "the serpent's wait", 16.0f, 0.0f},
      {2239, "the bottom ring, before its frame 750", 8.0f, -0.05f},
      {2240, "the bottom ring's frame 750", 8.0f, 0.0f},
      {2489, "the ring gone", 10.0f, -0.05f},
      {2509, "the upper rings", 10.0f, -0.05f},
      {3029, "waiting for the core", 0.0f, 0.0f},
  };
  for (const auto& s : stands) {
    EXPECT_NEAR(life.At(s.frame).at.z, s.z, 0.02f) << s.when << ": its z, frame " << s.frame;
    EXPECT_NEAR(dy(s.frame), s.dy, 3e-4f) << s.when << ": its move in y a frame, frame " << s.frame;
  }
  EXPECT_EQ(life.At(1369).at.z, 16.0f) << "held at z 16";
  EXPECT_EQ(life.At(2289).at.z, 8.0f) << "held at z 8";
  EXPECT_EQ(life.At(2489).at.z, 10.0f) << "held at z 10";
  EXPECT_LT(dy(3100), dy(3050)) << "it sinks ever faster";
  EXPECT_LT(dy(3050), 0.0f);

  EXPECT_EQ(mapRuns, 1490) << "the map runs again as the bottom ring's step begins";
  EXPECT_EQ(signalled, 3340) << "the stage moved on at the sinking's frame 300";
  EXPECT_EQ(scaleAfterFinale, 0.0001f) << "the holder shrinks away with the giant blast";
  EXPECT_EQ(life.gone, 3040 + 428) << "gone at the sinking's frame 428";
  for (const auto& [frame, section] : carrierWatch) {
    EXPECT_EQ(carriedBy[frame], sectionsOf.at(section))
        << "the wall carrier on the " << section << " section before frame " << frame;
  }

  // The sinking's blasts: a big one (13) on its frames 32, 64 ... 288, a
  // pair of blasts (12) on the frames 4 and 5 of every 8; then the finale.
  std::vector<int64_t> big, blasts, wantBig, wantBlasts;
  for (const lives::Made& m : life.explosions) {
    if (m.kind == kExplosionBig && m.frame < 3340) big.push_back(m.frame - 3040);
    if (m.kind == kExplosionBlast) blasts.push_back(m.frame - 3040);
  }
  for (int64_t frame = 1; frame < 300; ++frame) {
    if (frame % 32 == 0) wantBig.push_back(frame);
    if (frame % 8 == 4 || frame % 8 == 5) wantBlasts.insert(wantBlasts.end(), {frame, frame});
  }
  EXPECT_EQ(big, wantBig) << "the sinking's big blasts, by its frame";
  EXPECT_EQ(blasts, wantBlasts) << "the sinking's blasts, by its frame";
  const plat::Vector3 at = life.At(3340).at;
  int giant = 0, rings = 0;
  for (const lives::Made& m : life.explosions) {
    if (m.frame != 3340) continue;
    if (m.kind == kExplosionGiant) {
      ++giant;
      EXPECT_TRUE(harness::IsAt(m.at, {at.x, at.y + 20.0f, at.z})) << "the giant blast, 20 above the holder";
    }
    if (m.kind == kExplosionBigRings) {
      ++rings;
      // Up to 30 out across and 60 up or down, and a frame's drift.
      EXPECT_LE(std::fabs(m.at.x - at.x), 30.1f) << "a big blast round the holder";
      EXPECT_LE(std::fabs(m.at.y - at.y), 60.1f) << "a big blast round the holder";
      EXPECT_LE(std::fabs(m.at.z - at.z), 30.1f) << "a big blast round the holder";
    }
  }
  EXPECT_EQ(giant, 1);
  EXPECT_EQ(rings, 16);
}

// Something that is no part of the fortress; it stays where it is made.
class Stranger final : public CEnemyRender3D {
 public:
  Stranger() : CEnemyRender3D(0) {}
  void Move() override {}
};

// The frames of a stretch that made an explosion of the kind, once each.
std::vector<int64_t> FramesOf(const std::vector<lives::Made>& made, int32_t kind, int64_t from = 0,
                              int64_t until = 1 << 30) {
  std::vector<int64_t> frames;
  for (const lives::Made& m : made)
    if (m.kind == kind && m.frame >= from && m.frame < until && (frames.empty() || frames.back() != m.frame))
      frames.push_back(m.frame);
  return frames;
}

// Frames from `first` every `step` while below `until`.
std::vector<int64_t> Every(int64_t first, int64_t step, int64_t until) {
  std::vector<int64_t> frames;
  for (int64_t f = first; f < until; f += step) frames.push_back(f);
  return frames;
}

// A roll battery deployed on its ring takes 200 and is worth 2000 on the
// top and middle rings, 500 and 12000 on the bottom ring. Destroyed, its
// wreck bursts (a blast of kind 2 and sound 1) on every fourth of its
// frames, and past its 30th blows up (kind 3, sound 2), counts on its hub
// and goes, 33 frames after its life ran out.
TEST(Area2Fortress, ARollBatteryDeploysWithItsRingsFiguresAndItsWreckGoesIn33Frames) {
  const struct {
    int32_t hubMode;
    int32_t life, points;
  } rings[] = {{B::kTopHub, 200, 2000}, {B::kMiddleHub, 200, 2000}, {B::kBottomHub, 500, 12000}};
  for (const auto& r : rings) {
    SCOPED_TRACE("the ring of the hub of mode " + std::to_string(r.hubMode) + " (0 top, 1 middle, 2 bottom)");
    Fortress f;
    auto* hub = new B(f.stage, B::kHub, 0.0f, 0.0f, 0.0f);
    hub->workInt[B::kHubMode] = r.hubMode;
    auto* battery = new B(hub, B::kRollBattery, 0.0f, 0.0f, 0.7f);
    battery->workFloat[B::kRadius] = 0.7f;  // as its hub puts its ring out
    ASSERT_TRUE(harness::StepUntilWith([&] { f.Step(); }, [&] { return battery->workInt[B::kState] == 2; }, 100));
    EXPECT_EQ(battery->life, r.life) << "deployed";
    EXPECT_EQ(battery->points, r.points) << "deployed";
    if (r.hubMode != B::kMiddleHub) continue;
    const lives::Life life = lives::Follow(f.game, battery, {.frames = 60, .killAt = 3});
    EXPECT_EQ(life.WreckFrames(), 33) << "its wreck's frames, from its life running out to its going\n" << life.Story();
    EXPECT_EQ(life.pointsAtKill, 2000);
    EXPECT_EQ(life.SoundFrames(kSeExplode2), Every(3 + 5, 4, 3 + 33)) << "sound 1 with each of the wreck's bursts";
    EXPECT_EQ(FramesOf(life.explosions, kExplosionMedium), Every(3 + 5, 4, 3 + 33)) << "the wreck's bursts";
    EXPECT_EQ(life.SoundFrames(kSeExplode3), std::vector<int64_t>{3 + 33}) << "sound 2 as it blows up";
    EXPECT_EQ(FramesOf(life.explosions, kExplosionLarge), std::vector<int64_t>{3 + 33}) << "its last blast";
    EXPECT_EQ(hub->workInt[B::kDestroyed], 1) << "it counts on its hub";
    EXPECT_TRUE(life.items.empty());
  }
}

// A square battery destroyed leaves a burst of eight gauge items where it
// stood and takes its pod launchers with it; its wreck clears the field's
// bullets, bursts (kind 2, sound 1) on every fourth frame for 30 frames,
// then blows up (kind 13, with its sound 2), turns to the wrecked model and
// smokes every eighth frame 0.5 above itself for as long as the fortress
// stands.
TEST(Area2Fortress, ASquareBatteryDropsEightItemsAndBurnsOnAsAWreck) {
  Fortress f;
  auto* section = new Stranger;
  SetParent(section, new CBG002_BgObject(f.stage, CBG002_BgObject::kHolder, 0, 0, 0));
  auto* battery = new B(section, B::kSquareBattery, 0.0f, 0.0f, 0.0f);
  f.Step();
  const auto pods = [&] {
    return std::ranges::count_if(FindObjects<B>(B::kPodLauncher), [&](B* l) { return GetParent(l) == battery; });
  };
  ASSERT_EQ(pods(), 2);
  int64_t podsGone = -1;
  const lives::Life life = lives::Follow(f.game, battery, {.frames = 100, .killAt = 5, .before = [&](int64_t frame) {
                                                             if (podsGone < 0 && pods() == 0) podsGone = frame - 1;
                                                           }});
  EXPECT_EQ(life.lifeOut, 5);
  EXPECT_EQ(life.pointsAtKill, 10000);
  EXPECT_EQ(life.gone, -1) << "the wreck burns on";
  EXPECT_EQ(podsGone, 5) << "its pod launchers go as its life runs out";
  EXPECT_EQ(life.ItemKinds(), std::vector<int32_t>(8, kItemGauge))
      << "the burst of eight gauge items as its life runs out\n"
      << life.Story();
  for (const lives::Made& item : life.items) EXPECT_EQ(item.frame, 5) << "the burst, as its life runs out";
  const std::vector<int64_t> bursts = Every(5 + 2, 4, 5 + 32);
  EXPECT_EQ(FramesOf(life.explosions, kExplosionMedium, 0, 5 + 32), bursts) << "the wreck's bursts";
  EXPECT_EQ(life.SoundFrames(kSeExplode2), bursts) << "sound 1 with each burst";
  EXPECT_EQ(FramesOf(life.explosions, kExplosionBig), std::vector<int64_t>{5 + 32}) << "it blows up";
  EXPECT_EQ(life.SoundFrames(kSeExplode3), std::vector<int64_t>{5 + 32}) << "sound 2 as it blows up";
  EXPECT_EQ(harness::ModelSlot(battery), 134) << "the wrecked model";
  // Its smoke, past the fireballs of its blast.
  EXPECT_EQ(FramesOf(life.explosions, kExplosionSmoke, 50), Every(5 + 33 + 16, 8, 100)) << "its smoke";
  for (const lives::Made& m : life.explosions) {
    if (m.kind != kExplosionSmoke || m.frame < 50) continue;
    EXPECT_TRUE(harness::IsAt(m.at, {0.0f, 0.5f, 0.0f})) << "its smoke 0.5 above it, frame " << m.frame;
  }
}

// A mini battery destroyed blows up on its wreck's first frame (kind 13,
// with its sound 2), leaves nothing and smokes every eighth frame 0.5 above
// itself while the core stands; the core top destroyed bursts (kind 2,
// sound 1) every eighth frame of its 180 after its big blast (kind 14, its
// sound 2).
TEST(Area2Fortress, TheMiniBatteriesAndTheCoreTopBurnOut) {
  {
    Fortress f;
    new B(f.stage, B::kCoreTop, 0.0f, 0.0f, 0.0f);
    f.Step();
    B* mini = FindObject<B>(B::kMiniBattery);
    ASSERT_NE(mini, nullptr);
    const lives::Life life = lives::Follow(f.game, mini, {.frames = 60, .killAt = 2});
    EXPECT_EQ(life.pointsAtKill, 3000);
    EXPECT_EQ(life.gone, -1) << "the wreck stays on the core";
    EXPECT_EQ(mini->kind, B::kMiniWreck);
    EXPECT_EQ(FramesOf(life.explosions, kExplosionBig), std::vector<int64_t>{3})
        << "its blast on its wreck's first frame\n"
        << life.Story();
    EXPECT_EQ(life.SoundFrames(kSeExplode3), std::vector<int64_t>{3});
    EXPECT_TRUE(life.items.empty());
    EXPECT_EQ(FramesOf(life.explosions, kExplosionSmoke, 20), Every(20, 8, 60)) << "its smoke, every eighth frame";
  }
  Fortress f;
  B* core = OpenCoreTop(f, 8000);
  const lives::Life life = lives::Follow(f.game, core, {.frames = 190, .killAt = 3});
  EXPECT_EQ(life.pointsAtKill, 20000);
  EXPECT_EQ(FramesOf(life.explosions, kExplosionBigRings), std::vector<int64_t>{4}) << "the big blast, a frame on";
  EXPECT_EQ(life.SoundFrames(kSeExplode2), Every(4 + 8, 8, 4 + 181)) << "sound 1 with each burst";
}

// A square battery's pod launchers read the state of the holder two steps
// above the battery. On hard, in the field and with the holder still
// arriving, they launch at once; above a holder that is not the fortress's,
// or none, they go as a launcher without its battery goes.
TEST(Area2Fortress, PodLaunchersFireOnlyBelowTheFortressHolderAndGoElsewhere) {
  enum class Above { kHolder, kOtherScenery, kStranger, kNothing };
  for (const Above above : {Above::kHolder, Above::kOtherScenery, Above::kStranger, Above::kNothing}) {
    SCOPED_TRACE("above the section: " + std::string(above == Above::kHolder         ? "the fortress holder"
                                                     : above == Above::kOtherScenery ? "other scenery"
                                                     : above == Above::kStranger     ? "a stranger"
                                                                                     : "nothing"));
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

// A roll battery of a top or middle hub, deployed: on frame 10 of each of
// its cycles (its counter back to 0 past 90, 60 or 30: a volley every 91,
// 61 or 31 frames) one straight laser at heading 1.15, speed 0.125, with
// sound 20, and a fan of six bullets at 1.15 +-0.05, 0.1, 0.15, speeds 0.08,
// 0.07, 0.06 from the middle out.
TEST(Area2Fortress, UpperRingBatteriesVolleysByDifficulty) {
  struct Row {
    int32_t difficulty;
    std::set<int64_t> gaps;
  };
  const Row rows[] = {{0, {91}}, {1, {61}}, {2, {31}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    Fortress f(r.difficulty);
    auto* hub = new B(f.stage, B::kHub, 0.0f, 0.0f, 0.0f);
    hub->workInt[B::kHubMode] = B::kMiddleHub;
    new B(hub, B::kRollBattery, 0.0f, 0.0f, 0.0f);
    std::vector<int64_t> volleys;
    for (int64_t frame = 0; frame < 450; ++frame) {
      const harness::Snapshot<CENormalLaser001> lasers;
      const harness::Snapshot<CENormalAttack> bullets;
      f.Step();
      const auto laser = lasers.New();
      const auto fan = bullets.New();
      if (laser.empty() && fan.empty()) continue;
      volleys.push_back(f.game.Frame());
      ASSERT_EQ(laser.size(), 1u) << "one laser a volley, frame " << f.game.Frame();
      EXPECT_FLOAT_EQ(laser[0]->workFloat[kLaserHeading], 1.15f);
      EXPECT_FLOAT_EQ(laser[0]->workFloat[kLaserSpeed], 0.125f);
      EXPECT_TRUE(harness::FiguresNear(area2_test::TurnsFrom(fan, 1.15f), area2_test::BothWays({0.05f, 0.1f, 0.15f})))
          << "the fan's headings from 1.15";
      EXPECT_TRUE(harness::FiguresNear(area2_test::SpeedsOf(fan),
                                       area2_test::Sorted({0.08f, 0.08f, 0.07f, 0.07f, 0.06f, 0.06f})))
          << "the fan's speeds";
    }
    ASSERT_GE(volleys.size(), 3u);
    EXPECT_EQ(harness::FrameGaps(volleys), r.gaps) << "the frames between a battery's volleys";
    EXPECT_EQ(area2_test::SoundFrames(f.game, kSeEnemyLaser1), volleys) << "sound 20 with each laser";
  }
}

// A roll battery of the bottom hub with an even index: no beam, but on hard
// only, once its first 60 frames of charge are over, a bullet (kind 12,
// speed 0.06) straight out from the hub on every frame of its counter that
// is a multiple of 16.
TEST(Area2Fortress, BottomRingEvenBatteriesFireOnlyOnHard) {
  struct Row {
    int32_t difficulty;
    std::set<int64_t> gaps;
    int32_t first;  // its counter at the first shot, -1 none
  };
  const Row rows[] = {{0, {}, -1}, {1, {}, -1}, {2, {16}, 64}};
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    Fortress f(r.difficulty);
    auto* hub = new B(f.stage, B::kHub, 0.0f, 0.0f, 0.0f);
    hub->workInt[B::kHubMode] = B::kBottomHub;
    auto* battery = new B(hub, B::kRollBattery, 0.0f, 0.0f, 0.0f);
    battery->workInt[B::kIndex] = 0;
    std::vector<int64_t> shots;
    int32_t first = -1;
    for (int64_t frame = 0; frame < 420; ++frame) {
      const harness::Snapshot<CENormalAttack> bullets;
      f.Step();
      const auto made = bullets.New();
      if (made.empty()) continue;
      shots.push_back(f.game.Frame());
      if (first < 0) first = battery->workInt[B::kFrame];
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made[0]->kind, 12);
      EXPECT_FLOAT_EQ(made[0]->initialSpeed, 0.06f);
      EXPECT_NEAR(area2_test::HeadingOf(*made[0]), battery->workFloat[B::kOutward], 1e-5f) << "straight out";
    }
    EXPECT_EQ(first, r.first) << "its counter at its first shot: the first multiple of 16 past its charge";
    EXPECT_EQ(harness::FrameGaps(shots), r.gaps) << "the frames between an even battery's shots";
  }
}

// The core top's mini batteries, once the core can be hit: a laser at the
// ship (speed 0.15, sound 20) from each every 128 frames on normal, every
// 64 on hard, never on easy; all eight on the same frames.
TEST(Area2Fortress, MiniBatteriesAimedLasersByDifficulty) {
  struct Row {
    int32_t difficulty;
    std::vector<int64_t> frames;  // from the first
  };
  const Row rows[] = {{0, {}}, {1, {0, 128, 256}}, {2, {0, 64, 128, 192, 256}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    Fortress f(r.difficulty);
    OpenCoreTop(f, 8000);
    const int64_t open = f.game.Frame();
    std::vector<int64_t> volleys;
    for (int64_t frame = 0; frame < 300; ++frame) {
      const harness::Snapshot<CENormalLaser001> lasers;
      f.Step();
      const auto made = lasers.New();
      if (made.empty()) continue;
      volleys.push_back(f.game.Frame());
      EXPECT_EQ(made.size(), 8u) << "one from each, frame " << f.game.Frame();
      for (const CENormalLaser001* l : made) {
        EXPECT_FLOAT_EQ(l->workFloat[kLaserSpeed], 0.15f);
        // Along the line to the ship, which its first move keeps it on.
        EXPECT_NEAR(l->workFloat[kLaserHeading], zet::GetDirectionAngle(l->GetPosition(), gPlayer->GetPosition()),
                    1e-3f)
            << "at the ship, frame " << f.game.Frame();
      }
    }
    EXPECT_EQ(volleys.empty() ? volleys : area2_test::FromFirst(volleys), r.frames)
        << "the mini batteries' lasers: frames from the first";
    EXPECT_EQ(area2_test::SoundFrames(f.game, kSeEnemyLaser1, open + 1), volleys) << "sound 20 with the lasers";
  }
}

// The mini batteries' own patterns, the same on every difficulty, by their
// counter from the core's opening: from 1 to 299 and from 401 to 699 every
// 8th frame a spiral, one bullet each (kind 6) at speed 0.25 + 0.025 x its
// index, heading B for an even index and -B for an odd one, B 0 at the
// start of the stretch and 0.15 more (less from 401) each volley, with
// sound 40; from 901 to 929, 1001 to 1029 and 1101 to 1129 every 4th frame
// an aimed pair each at speed 0.25 and 0.003 more each volley, with sound 40.
TEST(Area2Fortress, MiniBatteriesSpiralsAndAimedPairs) {
  Fortress f;
  OpenCoreTop(f, 8000);
  const std::vector<B*> minis = FindObjects<B>(B::kMiniBattery);
  ASSERT_EQ(minis.size(), 8u);
  std::vector<int32_t> spirals, pairs;
  std::vector<std::vector<float>> spiralSpeeds, spiralTurns, pairSpeeds;
  std::vector<int64_t> frames;  // of every volley
  const int64_t open = f.game.Frame();
  while (minis[0]->workInt[B::kFrame] < 1130) {
    const int32_t counter = minis[0]->workInt[B::kFrame];
    const harness::Snapshot<CENormalAttack> bullets;
    f.Step();
    const auto made = bullets.New(harness::OfKind{6});
    if (made.empty()) continue;
    if (counter < 900) {
      spirals.push_back(counter);
      frames.push_back(f.game.Frame());
      spiralSpeeds.push_back(area2_test::SpeedsOf(made));
      spiralTurns.push_back(area2_test::TurnsFrom(made, 0.0f));
    } else {
      pairs.push_back(counter);
      frames.push_back(f.game.Frame());
      pairSpeeds.push_back(area2_test::SpeedsOf(made));
    }
  }
  std::vector<int32_t> wantSpirals, wantPairs;
  for (int32_t c = 1; c <= 299; c += 8) wantSpirals.push_back(c);
  for (int32_t c = 401; c <= 699; c += 8) wantSpirals.push_back(c);
  for (int32_t from : {901, 1001, 1101})
    for (int32_t c = from; c <= from + 28; c += 4) wantPairs.push_back(c);
  EXPECT_EQ(spirals, wantSpirals) << "the spirals: the batteries' counter at each volley";
  EXPECT_EQ(pairs, wantPairs) << "the aimed pairs: the batteries' counter at each volley";
  const std::vector<float> bySpeed = area2_test::Sorted({0.25f, 0.275f, 0.3f, 0.325f, 0.35f, 0.375f, 0.4f, 0.425f});
  EXPECT_TRUE(harness::VolleysNear(spirals, spiralSpeeds, std::vector<std::vector<float>>(spirals.size(), bySpeed)))
      << "the spirals' speeds: 0.25 + 0.025 x the battery's index";
  ASSERT_GE(spiralTurns.size(), 40u);
  const std::vector<std::vector<float>> turns = {area2_test::Repeated({0.0f}, 8),
                                                 area2_test::Repeated({0.15f, -0.15f}, 4),
                                                 area2_test::Repeated({0.3f, -0.3f}, 4)};
  EXPECT_TRUE(harness::VolleysNear({1, 9, 17}, {spiralTurns[0], spiralTurns[1], spiralTurns[2]}, turns))
      << "the first spiral's headings: B for the even batteries, -B for the odd, B 0.15 more a volley";
  EXPECT_TRUE(harness::VolleysNear({401, 409}, {spiralTurns[38], spiralTurns[39]},
                                   {area2_test::Repeated({0.0f}, 8), area2_test::Repeated({0.15f, -0.15f}, 4)}))
      << "the second spiral's headings: B from 0 again and 0.15 less a volley (B kept in [0, 2))";
  ASSERT_EQ(pairSpeeds.size(), wantPairs.size());
  EXPECT_TRUE(harness::VolleysNear({901, 905, 909, 1001}, {pairSpeeds[0], pairSpeeds[1], pairSpeeds[2], pairSpeeds[8]},
                                   {area2_test::Repeated({0.25f}, 16), area2_test::Repeated({0.253f}, 16),
                                    area2_test::Repeated({0.256f}, 16), area2_test::Repeated({0.25f}, 16)}))
      << "the aimed pairs' speeds: 0.25, 0.003 more each volley, from 0.25 again with each stretch";
  EXPECT_TRUE(area2_test::SoundWithEach(f.game, kSeEnemyBulletLarge, open + 1, frames))
      << "sound 40 with each spiral and each aimed pair";
}

// On hard only a square battery's two pod launchers launch a weapon pod
// each every 32 frames while the holder is arriving, with sound 19.
TEST(Area2Fortress, PodLaunchersLaunchEvery32FramesOnHardOnly) {
  struct Row {
    int32_t difficulty;
    std::vector<int64_t> frames;  // from the first
  };
  const Row rows[] = {{0, {}}, {1, {}}, {2, {0, 32, 64, 96}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    Fortress f(r.difficulty);
    auto* section = new Stranger;
    SetParent(section, new CBG002_BgObject(f.stage, CBG002_BgObject::kHolder, 0, 0, 0));
    auto* battery = new B(section, B::kSquareBattery, 0.0f, 0.0f, 0.0f);
    std::vector<int64_t> launches;
    origins::Log<CEnemyWeapons> launchers;
    for (int64_t frame = 0; frame < 120; ++frame) {
      const harness::Snapshot<CEnemyWeapons> pods;
      launchers.StepWith([&] { f.Step(); }, *battery, frame);
      const auto made = pods.New();
      if (made.empty()) continue;
      launches.push_back(f.game.Frame());
      EXPECT_EQ(made.size(), 2u) << "one from each launcher";
      for (const CEnemyWeapons* pod : made) {
        EXPECT_EQ(pod->kind, 0);
        // Its own first move leaves its speed down the field.
        EXPECT_FLOAT_EQ(pod->velocityZ, -0.1f) << "down the field at 0.1";
      }
    }
    EXPECT_EQ(launches.empty() ? launches : area2_test::FromFirst(launches), r.frames)
        << "the pods: frames from the first";
    // From its two launchers, 0.5 to either side of it, the first on its +x.
    const std::vector<origins::Origin> pair = {{0.5f, 0.0f}, {-0.5f, 0.0f}};
    EXPECT_TRUE(origins::Are(launchers, std::vector(r.frames.size(), pair), 1e-4f)) << "where the pods leave from";
    EXPECT_EQ(area2_test::SoundFrames(f.game, kSeMissile), launches) << "sound 19 with each launch";
  }
}

// The serpent out and hunting: its head and its armoured bodies.
struct Serpent {
  explicit Serpent(Fortress& f) {
    auto* core = new B(f.stage, B::kCoreBottom, 0.0f, -3.0f, 0.0f);
    MakeSerpent(core);
    f.Step(2);
    head = FindObject<S>(S::kHead);
    if (head == nullptr) return;
    for (int i = 0; i < 100 && head->workInt[S::kState] != 2; ++i) f.Step();
  }
  // Its heading set 0.9 half-turns past the way to the ship, so that it
  // turns as fast as it may for many frames.
  void AwayFromTheShip() {
    plat::Vector3 ship{0.0f, 0.0f, 0.0f};
    GetPlayerPositionOrZero(ship);
    float heading = zet::GetDirectionAngle(head->GetPosition(), ship) + 0.9f;
    heading -= 2.0f * std::floor(heading / 2.0f);
    head->workFloat[S::kHeading] = heading;
  }
  S* head = nullptr;
};

// The turn from one angle to another, brought into [-half, half) (1 for
// half-turns, pi for radians).
float Turned(float from, float to, float half = 1.0f) {
  float turn = to - from;
  turn -= 2.0f * half * std::floor((turn + half) / (2.0f * half));
  return turn;
}

// The head while it hunts, by the frame of its 256-frame swing: the first
// 128 it turns up to 0.0075 a frame and gains 0.0003, 0.0004 or 0.0005 of
// speed a frame; the next 128 it turns up to 0.003, 0.003 or 0.005 and
// loses as much. Set 0.9 half-turns past the way to the ship, it turns back
// towards it (its heading falling), rolling 0.05 a frame the other way. It
// fires one bullet (kind 2, speed 0.175) along its heading every 32, 16 or
// 8 frames.
TEST(Area2Serpent, TheHeadsHuntByDifficulty) {
  struct Row {
    int32_t difficulty;
    float speedChange, softTurn;
    std::vector<int64_t> shots;  // frames from the first, over 64
  };
  const Row rows[] = {{0, 0.0003f, 0.003f, {0, 32}},
                      {1, 0.0004f, 0.003f, {0, 16, 32, 48}},
                      {2, 0.0005f, 0.005f, {0, 8, 16, 24, 32, 40, 48, 56}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    Fortress f(r.difficulty);
    Serpent serpent(f);
    S* head = serpent.head;
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(head->workInt[S::kState], 2) << "hunting";
    std::vector<float> rolls;  // the head's roll a frame, radians
    const auto swing = [&](int32_t frame, std::vector<float>& turns, std::vector<float>& speedChanges,
                           std::vector<int64_t>& shots, int64_t frames) {
      head->workInt[S::kFrame] = frame;
      serpent.AwayFromTheShip();
      for (int64_t i = 0; i < frames; ++i) {
        const float heading = head->workFloat[S::kHeading], speed = head->workFloat[S::kSpeed];
        const float roll = head->GetRoll();
        const harness::Snapshot<CENormalAttack> bullets;
        f.Step();
        if (i < 8) {
          turns.push_back(Turned(heading, head->workFloat[S::kHeading]));
          speedChanges.push_back(head->workFloat[S::kSpeed] - speed);
          rolls.push_back(Turned(roll, head->GetRoll(), kPi));
        }
        const auto made = bullets.New(harness::OfKind{2});
        if (made.empty()) continue;
        shots.push_back(f.game.Frame());
        ASSERT_EQ(made.size(), 1u);
        EXPECT_FLOAT_EQ(made[0]->initialSpeed, 0.175f);
        EXPECT_NEAR(area2_test::HeadingOf(*made[0]), head->workFloat[S::kHeading], 1e-5f) << "along its heading";
      }
    };
    std::vector<float> turns, speedChanges;
    std::vector<int64_t> shots, noShots;
    swing(0, turns, speedChanges, shots, 64);
    EXPECT_TRUE(harness::FiguresNear(turns, std::vector<float>(8, -0.0075f), 1e-5f))
        << "the head's turn a frame (half-turns) back towards the ship, frames 0 to 7 of its swing";
    EXPECT_TRUE(harness::FiguresNear(speedChanges, std::vector<float>(8, r.speedChange), 1e-6f))
        << "the head's speed change a frame, frames 0 to 7 of its swing";
    EXPECT_EQ(area2_test::FromFirst(shots), r.shots) << "the head's shots: frames from the first";
    turns.clear();
    speedChanges.clear();
    swing(128, turns, speedChanges, noShots, 8);
    EXPECT_TRUE(harness::FiguresNear(turns, std::vector<float>(8, -r.softTurn), 1e-5f))
        << "the head's turn a frame (half-turns) back towards the ship, frames 128 to 135 of its swing";
    EXPECT_TRUE(harness::FiguresNear(speedChanges, std::vector<float>(8, -r.speedChange), 1e-6f))
        << "the head's speed change a frame, frames 128 to 135 of its swing";
    EXPECT_TRUE(harness::FiguresNear(rolls, std::vector<float>(16, 0.05f), 1e-4f))
        << "the head's roll a frame as it turns its heading down, both swings";
  }
}

// An armoured body on the play plane fires its side volley on frame 96, 64
// or 32 of its 128-frame cycle: two bullets (kind 1, speed 0.075) at its
// yaw +-0.5, on hard four more at +-0.25 and +-0.75 (the yaw in radians
// added to half-turn offsets as it stands), with sound 39.
TEST(Area2Serpent, TheBodiesSideVolleysByDifficulty) {
  struct Row {
    int32_t difficulty;
    int32_t counter;
    std::vector<float> turns;
  };
  const Row rows[] = {{0, 96, area2_test::BothWays({0.5f})},
                      {1, 64, area2_test::BothWays({0.5f})},
                      {2, 32, area2_test::BothWays({0.25f, 0.5f, 0.75f})}};
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    Fortress f(r.difficulty);
    Serpent serpent(f);
    ASSERT_NE(serpent.head, nullptr);
    f.Step(100);  // the first bodies out on the play plane
    S* body = nullptr;
    for (S* s : FindObjects<S>()) {
      if (s->workInt[S::kBody] == 0) continue;
      if (s->workInt[S::kIndex] == 5) {
        body = s;
      } else {
        s->workInt[S::kWrecked] = 1;  // quiet: only the one body fires
      }
    }
    ASSERT_NE(body, nullptr);
    ASSERT_GE(body->GetY(), -0.01f) << "on the play plane";
    body->workInt[S::kFrame] = 0;
    const int64_t from = f.game.Frame();
    // A volley shows as its sound: its bullets, fired beyond the lines
    // bullets may be fired from, do not.
    std::vector<int64_t> volleys;
    std::vector<int32_t> counters;
    size_t seen = 0;
    for (int64_t frame = 0; frame < 400; ++frame) {
      const int32_t counter = body->workInt[S::kFrame];
      const int sounds = f.game.SoundCount(kSeEnemyBulletSmall);
      const harness::Snapshot<CENormalAttack> bullets;
      f.Step();
      const auto made = bullets.New(harness::OfKind{1});
      if (f.game.SoundCount(kSeEnemyBulletSmall) > sounds) {
        volleys.push_back(f.game.Frame());
        counters.push_back(counter);
      }
      if (made.empty()) continue;
      ++seen;
      EXPECT_EQ(volleys.empty() ? -1 : volleys.back(), f.game.Frame()) << "sound 39 with each volley";
      EXPECT_TRUE(harness::FiguresNear(area2_test::TurnsFrom(made, body->modelBlock.yaw), r.turns))
          << "the volley's headings from the body's yaw";
      EXPECT_TRUE(harness::FiguresNear(area2_test::SpeedsOf(made), std::vector<float>(r.turns.size(), 0.075f)))
          << "the volley's speeds";
    }
    EXPECT_GE(seen, 1u) << "a volley inside the lines";
    EXPECT_EQ(counters, (std::vector<int32_t>{r.counter, r.counter, r.counter}))
        << "the frame of its 128-frame cycle each volley comes on";
    EXPECT_EQ(harness::FrameGaps(volleys), (std::set<int64_t>{128})) << "the frames between volleys";
    EXPECT_GT(volleys.front(), from);
  }
}

// The core bottom opens its covers at frame 60 of the serpent's step of the
// stage and stops the map; the serpent comes out 60 frames later; 360
// frames after the opening the core bottom waits for the stage to reach
// sub-state 7, and then closes for good (which starts the serpent's end).
TEST(Area2Serpent, TheCoreBottomOpensAtFrame60OfItsStepAndLetsTheSerpentOut60FramesLater) {
  Fortress f;
  auto* core = new B(f.stage, B::kCoreBottom, 0.0f, -3.0f, 0.0f);
  f.stage->SubState() = CBGArea002::kSerpentRelease;
  f.stage->Counter() = 59;
  const auto scroll = gMapScrollEnabled;
  gMapScrollEnabled = 1;
  f.Step();
  EXPECT_EQ(core->workInt[B::kState], 0) << "not at frame 59";
  f.stage->Counter() = 60;
  f.Step();
  ASSERT_EQ(core->workInt[B::kState], 1) << "open at frame 60";
  EXPECT_EQ(core->workInt[B::kIndex], 1) << "its covers open";
  EXPECT_EQ(gMapScrollEnabled, 0) << "the map stops";
  const int64_t opened = f.game.Frame();
  f.stage->Counter() = 61;
  int64_t out = -1, waits = -1;
  while (f.game.Frame() < opened + 400 && (out < 0 || waits < 0)) {
    f.Step();
    if (out < 0 && CountObjects<S>(S::kController) > 0) out = f.game.Frame();
    if (waits < 0 && core->workInt[B::kState] == 2) waits = f.game.Frame();
  }
  EXPECT_EQ(out - opened, 60) << "the serpent, frames after the opening";
  EXPECT_EQ(waits - opened, 360) << "the core bottom's wait, frames after the opening";
  f.stage->SubState() = CBGArea002::kBottomRing;
  f.Step(3);
  EXPECT_EQ(core->workInt[B::kState], 2) << "open while the stage is below sub-state 7";
  f.stage->SubState() = CBGArea002::kBottomRing + 1;
  f.Step();
  EXPECT_EQ(core->workInt[B::kState], 3) << "closed for good at sub-state 7";
  gMapScrollEnabled = scroll;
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

  // A destroyed body stays in the chain, untouchable, wrecked: a blast
  // (kind 12) 0.5 above it as it goes, and the wrecked body's model.
  auto* body = const_cast<S*>(byIndex.at(11));
  body->life = 0;
  const harness::Snapshot<CEnemyExplode> wrecked;
  f.Step();
  const auto blasts = wrecked.New([](const CEnemyExplode& x) { return x.Kind() == kExplosionBlast; });
  ASSERT_EQ(blasts.size(), 1u) << "the wrecked body's blast";
  EXPECT_TRUE(harness::IsAt(blasts[0]->GetPosition(), {body->GetX(), body->GetY() + 0.5f, body->GetZ()}))
      << "0.5 above the body";
  EXPECT_EQ(harness::ModelSlot(body), 332) << "the wrecked body's model";
  f.Step(199);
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
  size_t bodyBlasts = 0;  // the bodies' blasts as they go
  std::vector<int32_t> lastItems, lastBlasts;
  int lastSounds = 0;
  for (int64_t frame = 0; frame <= 90; ++frame) {
    const harness::Snapshot<CEnemyItem> items;
    const harness::Snapshot<CEnemyExplode> blasts;
    const int sounds = f.game.SoundCount(kSeExplode5);
    f.Step();
    for (const auto& [index, ref] : pieces)
      if (goneAt.count(index) == 0 && ref.Live() == nullptr) goneAt[index] = frame;
    bodyBlasts += blasts.New([](const CEnemyExplode& x) { return x.Kind() == kExplosionBlast; }).size();
    if (headGone < 0 && head.Live() == nullptr) {
      headGone = frame;
      for (const CEnemyItem* i : items.New()) lastItems.push_back(i->kind);
      for (const CEnemyExplode* x : blasts.New()) lastBlasts.push_back(x->Kind());
      lastSounds = f.game.SoundCount(kSeExplode5) - sounds;
    }
  }
  ASSERT_EQ(goneAt.size(), 121u);
  EXPECT_EQ(goneAt.at(120), 16);
  EXPECT_EQ(goneAt.at(0), 76);
  EXPECT_EQ(headGone, 77);
  for (int32_t index = 1; index <= 120; ++index) EXPECT_GE(goneAt.at(index - 1), goneAt.at(index)) << index;
  EXPECT_EQ(bodyBlasts, 20u) << "a blast (kind 12) as each body goes (5, 11 ... 119, the wreck and the tail head too)";
  EXPECT_EQ(lastItems, std::vector<int32_t>(8, kItemGauge)) << "the head's burst of eight gauge items as it goes";
  EXPECT_EQ(std::count(lastBlasts.begin(), lastBlasts.end(), kExplosionBigRings), 1) << "the head's big blast (14)";
  EXPECT_EQ(lastSounds, 1) << "sound 4 as the head goes";
}

// The head rises from 2 above the core bottom, pitched up and heading down
// the field: it climbs every frame (its easing below 0.025, at 0.05) and
// comes on down the field as it climbs, and levels out on the play plane
// (y 0, pitch 0), hunting from there at 0.075 a frame and its first gain.
TEST(Area2Serpent, TheHeadRisesToThePlaneAndHuntsFromThere) {
  Fortress f;
  auto* core = new B(f.stage, B::kCoreBottom, 0.0f, -3.0f, 0.0f);
  MakeSerpent(core);
  f.Step();
  S* head = FindObject<S>(S::kHead);
  ASSERT_NE(head, nullptr);
  // Its first frame: 2 above the core bottom, and up by its first climb.
  EXPECT_TRUE(harness::IsAt(head->GetPosition(), {0.0f, -3.0f + 2.0f + 0.175f, 0.0f}))
      << "made 2 above the core bottom";
  EXPECT_FLOAT_EQ(head->GetPitch(), -kPi / 2.0f) << "pitched up";
  const lives::Life life = lives::Follow(f.game, head, {.frames = 40});
  const auto states = life.States();
  ASSERT_EQ(states.size(), 2u) << "rising, then hunting\n" << life.Story();
  const int64_t level = states[1].first;
  EXPECT_EQ(states[1].second, 2);
  EXPECT_EQ(level, 17) << "the frame it levels out: 0.825 to climb, 0.05 a frame\n" << life.Story();
  for (int64_t frame = 1; frame < level; ++frame) {
    EXPECT_NEAR(life.Moved(frame - 1, frame).y, 0.05f, 1e-5f) << "it climbs, frame " << frame;
    EXPECT_LT(life.Moved(frame - 1, frame).z, -0.1f) << "down the field as it climbs, frame " << frame;
    EXPECT_NEAR(life.At(frame).at.x, 0.0f, 1e-5f) << "straight down the field, frame " << frame;
  }
  EXPECT_EQ(life.At(level).at.y, 0.0f) << "on the play plane";
  EXPECT_EQ(life.At(level).pitch, 0.0f) << "levelled out";
  const plat::Vector3 hunt = life.Moved(level, level + 1);
  EXPECT_NEAR(std::hypot(hunt.x, hunt.z), 0.075f + 0.0004f, 1e-5f) << "its first step of the hunt";
}

}  // namespace
}  // namespace area2_stage_test
