// Area 3's boss, its flying unit: its figures and hit boxes, the rings it
// fires while riding the ground unit, the take-off, the attack script's
// cycles (the salvos', the batteries' and the aimed fans' headings, the
// dive's camera), the batteries' rebuild, and the two ends of the fight,
// which each move the ground unit's controller on by exactly two, including
// a frame in which the unit is shot down as its third cycle ends, and what
// each cues (cameras, music, the flash and the light).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/Render3DObject.h"
#include "game/areas/area3/boss/GSBoss03.h"
#include "game/areas/area3/boss/GSBoss03_2.h"
#include "game/areas/area3/stage/BGArea003.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ShipFace.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area3/Area3Headings.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"

namespace area3_flying_test {
namespace {

using StageStandIn = harness::StillStage;
using harness::ModelSlot;

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using F = GSBoss03_2;
using K = GSBoss03;
using S = CBGArea003;

constexpr int kBulletHeading = 0;  // a bullet's work float: its heading as fired

// The take-off's 600 frames; the attack script's cycle of 2000.
constexpr int32_t kTakeOffFrames = 600, kCycleFrames = 2000;

// Objects of T made since the last call (every object alive then is in
// `seen`).
template <class T>
std::vector<T*> Made(std::set<const T*>& seen) {
  std::vector<T*> made;
  std::set<const T*> now;
  for (T* o : FindObjects<T>()) {
    now.insert(o);
    if (seen.count(o) == 0) made.push_back(o);
  }
  seen = now;
  return made;
}

// The flying unit on a ground body riding the turned stage, against a ship
// nothing hits: the controller fighting, the body riding (without its own
// parts), the main body made on its back and its pieces built.
struct Flight {
  explicit Flight(int32_t difficulty = 1)
      : game({.difficulty = difficulty, .draw = harness::DrawMode::kDrop, .shipCannotBeHit = true}) {
    harness::ShipInPlay(0.0f, -6.0f, 0);
    stage = new StageStandIn;
    stage->SetPlatformPose({-K::kRideX, -K::kRideY});
    gStagePhase = S::kPhaseTurn;
    controller = MakeGSBoss03(stage);
    controller->workInt[K::kState] = K::kFighting;
    ground = new K(controller.Get(), K::kBody);
    ground->workInt[K::kState] = K::kRiding;
    main = new F(ground.Get(), F::kMainBody);
    Step(2);
  }

  void Step(int64_t frames = 1) {
    for (int64_t i = 0; i < frames; ++i) {
      cues.Step();
      signals = static_cast<int32_t>(std::count(stage->signals.begin(), stage->signals.end(), StageSignal::kBossDown));
      if (const K* c = controller.Live()) {
        if (controllerStates.empty() || controllerStates.back() != c->workInt[K::kState])
          controllerStates.push_back(c->workInt[K::kState]);
      }
    }
  }
  testing::AssertionResult StepUntil(const std::function<bool()>& test, int64_t budget) {
    return harness::StepUntilWith([&] { Step(); }, test, budget);
  }
  int32_t MainState() const { return main ? main->workInt[F::kState] : -1; }

  // The ground unit beaten: the flying unit takes off and is in its attack
  // script's first frame.
  testing::AssertionResult ToAttack() {
    gStagePhase = S::kPhaseBossWaits;
    ground->workInt[K::kState] = K::kDrivingOff;
    return StepUntil([&] { return MainState() == F::kAttack; }, kTakeOffFrames + 10);
  }

  GameHarness game;
  cues::Log cues{game};
  StageStandIn* stage = nullptr;
  ObjectRef<K> controller;
  ObjectRef<K> ground;
  ObjectRef<F> main;
  int32_t signals = 0;  // how often the stage heard that the fight is over
  std::vector<int32_t> controllerStates;
};

// Each piece as its maker builds it, with its hit boxes.
TEST(GSBoss03_2, EveryPieceIsBuiltFromItsRow) {
  using harness::BoxFigures;
  using harness::Figures;
  using harness::Hangs;
  const plat::Vector3 box{0.7f, 0.8f, 0.7f}, small{0.6f, 0.8f, 0.6f}, wingBox{0.6f, 0.4f, 0.6f};
  const std::vector<BoxFigures> mainBoxes = {
      {{0, 0, 0.2f}, box},        {{-0.15f, 0, 0.1f}, box},   {{-0.3f, 0, 0.08f}, small}, {{-0.3f, 0, -0.08f}, box},
      {{-0.15f, 0, -0.15f}, box}, {{-0.07f, 0, -0.17f}, box}, {{0.15f, 0, 0.1f}, box},    {{0.3f, 0, 0.08f}, small},
      {{0.3f, 0, -0.08f}, box},   {{0.15f, 0, -0.15f}, box},  {{0.07f, 0, -0.17f}, box}};
  // The right side's; the left side's have x negated.
  const auto sideBoxes = [&](float s) {
    std::vector<BoxFigures> boxes;
    for (const plat::Vector3& at :
         {plat::Vector3{0.19f, 0, -0.08f}, plat::Vector3{0.19f, 0, -0.24f}, plat::Vector3{0, 0, -0.24f},
          plat::Vector3{-0.19f, 0, -0.24f}, plat::Vector3{0, 0, 0.17f}, plat::Vector3{-0.12f, 0, 0.01f}})
      boxes.push_back({{s * at.x, at.y, at.z}, box});
    return boxes;
  };
  const auto wingBoxes = [&](float s) {
    return std::vector<BoxFigures>{
        {{s * 0.1f, 0, 0.05f}, wingBox}, {{s * 0.15f, 0, 0}, wingBox}, {{s * 0.2f, 0, -0.05f}, wingBox}};
  };
  const auto piece = [&](int32_t model, int32_t life, int32_t points, plat::Vector3 half, uint8_t targets,
                         std::vector<BoxFigures> boxes) {
    return Figures{.model = model,
                   .life = life,
                   .points = points,
                   .hit = kHitBlocks,
                   .harm = kHarmBody,
                   .destruction = kDestroyLivesOn,
                   .half = half,
                   .homing = targets,
                   .aim = targets,
                   .hangs = Hangs::kParent,
                   .boxes = std::move(boxes)};
  };
  struct Row {
    int32_t kind;
    int32_t maker;  // the kind of its parent; 0 the ground body
    Figures figures;
    plat::Vector3 at;
  };
  const Row rows[] = {
      {F::kMainBody, 0, piece(321, 16000, 70000, {1.1f, 0.8f, 0.8f}, 1, mainBoxes), {0.0f, 0.3f, 0.5f}},
      {F::kSideBodyLeft,
       F::kMainBody,
       piece(322, 12000, 30000, {1.0f, 0.8f, 1.0f}, 0, sideBoxes(-1.0f)),
       {-0.49f, 0.0f, -0.35f}},
      {F::kSideBodyRight,
       F::kMainBody,
       piece(323, 12000, 30000, {1.0f, 0.8f, 1.0f}, 0, sideBoxes(1.0f)),
       {0.49f, 0.0f, -0.35f}},
      {F::kWingLeft,
       F::kSideBodyLeft,
       piece(324, 3000, 5000, {0.0f, 0.7f, 0.0f}, 0, wingBoxes(-1.0f)),
       {-0.27f, 0.0f, -0.39f}},
      {F::kWingRight,
       F::kSideBodyRight,
       piece(325, 3000, 5000, {0.0f, 0.7f, 0.0f}, 0, wingBoxes(1.0f)),
       {0.27f, 0.0f, -0.39f}},
  };
  Flight f;
  f.Step();
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    const std::vector<F*> pieces = FindObjects<F>(r.kind);
    ASSERT_EQ(pieces.size(), 1u);
    const F* p = pieces.front();
    const CEnemyGlobal* maker =
        r.maker == 0 ? static_cast<const CEnemyGlobal*>(f.ground.Get()) : FindObject<F>(r.maker);
    EXPECT_TRUE(harness::BuiltAs(*p, maker, r.figures)) << "nothing takes damage while it rides";
    EXPECT_EQ(p->chainByte, 0);
    EXPECT_EQ(p->workFloat[F::kOffsetX], r.at.x);
    EXPECT_EQ(p->workFloat[F::kOffsetY], r.at.y);
    EXPECT_EQ(p->workFloat[F::kOffsetZ], r.at.z);
    EXPECT_EQ(p->mainBody.Get(), f.main.Get());
  }
  // The batteries: two on each side body, numbered by side.
  std::map<int32_t, std::pair<const CEnemyGlobal*, float>> batteries;
  for (const F* b : FindObjects<F>(F::kBattery)) {
    batteries[b->workInt[F::kIndex]] = {GetParent(b), b->workFloat[F::kOffsetX]};
    EXPECT_EQ(ModelSlot(b), 326);
    EXPECT_EQ(b->points, 2500);
    EXPECT_EQ(b->life, 3000) << "its life as it starts to run";
    EXPECT_EQ(b->halfExtentX, 0.6f);
    EXPECT_EQ(harness::CountHitBoxes(b), 0u);
  }
  const F* left = FindObject<F>(F::kSideBodyLeft);
  const F* right = FindObject<F>(F::kSideBodyRight);
  const std::map<int32_t, std::pair<const CEnemyGlobal*, float>> expected{
      {0, {left, -0.09f}}, {1, {left, 0.1f}}, {2, {right, 0.09f}}, {3, {right, -0.1f}}};
  EXPECT_EQ(batteries, expected);
  EXPECT_EQ(f.main->controller.Get(), f.controller.Get());
  EXPECT_EQ(f.main->stage.Get(), f.stage);
}

// While the ground unit rides the turn the main body fires two rings from
// float loops (N + 1 bullets at 0.15 and N at 0.12, N 16 on normal, 32 on
// hard), turned on by the stage's yaw, never on easy, only while the stage
// points about half way round and on every 128th (64th on hard) frame.
TEST(GSBoss03_2, RidingItFiresRingsWhileTheStageIsTurnedAboutHalfWay) {
  struct Case {
    int32_t difficulty;
    float yaw;  // the stage's, in half-turns
    int32_t frame;
    size_t outer, inner;
  };
  const Case cases[] = {
      {1, 1.0f, 0, 17, 16}, {1, 1.0f, 128, 17, 16}, {1, 1.0f, 64, 0, 0},   {2, 1.0f, 64, 33, 32},
      {0, 1.0f, 0, 0, 0},   {1, 0.5f, 0, 0, 0},     {1, -0.9f, 0, 17, 16}, {1, 1.25f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty) + ", yaw " + std::to_string(c.yaw) + ", frame " +
                 std::to_string(c.frame));
    Flight f(c.difficulty);
    // The stage turned, the ground unit riding it low in the field.
    f.stage->modelBlock.yaw = c.yaw * kPi;
    f.ground->workFloat[K::kOffsetZ] = -12.0f;
    f.Step();
    f.main->workInt[F::kFrame] = c.frame;
    std::set<const CENormalAttack*> seen;
    Made(seen);
    f.Step();
    std::map<float, size_t> bySpeed;
    std::map<float, std::vector<float>> headings;  // by speed
    for (const CENormalAttack* b : Made(seen)) {
      if (b->kind != 2) continue;
      ++bySpeed[b->initialSpeed];
      headings[b->initialSpeed].push_back(b->workFloat[kBulletHeading]);
    }
    std::map<float, size_t> expected;
    if (c.outer > 0) expected = {{0.12f, c.inner}, {0.15f, c.outer}};
    EXPECT_EQ(bySpeed, expected) << "the rings' bullets by speed: the slower ring at 0.12, the faster at 0.15";
    if (c.outer == 0) continue;
    // Both rings turned on by the stage's yaw (in [0, 2)), the faster on
    // every even N-th of a half-turn from 0 to 2, the slower on the odd.
    const float turned = c.yaw < 0.0f ? c.yaw + 2.0f : c.yaw;
    const auto n = static_cast<float>(c.inner);
    std::vector<float> faster, slower;
    for (float a = 0.0f; a <= 2.0f; a += 2.0f / n) faster.push_back(a + turned);
    for (float a = 1.0f / n; a <= 2.0f; a += 2.0f / n) slower.push_back(a + turned);
    EXPECT_TRUE(area3_headings::HeadingsAre(headings[0.15f], faster)) << "the faster ring's headings";
    EXPECT_TRUE(area3_headings::HeadingsAre(headings[0.12f], slower)) << "the slower ring's headings";
  }
  // Over two of the longer intervals from frame 0, on the stage turned half
  // way round: the frames they fire on.
  struct Every {
    int32_t difficulty;
    int32_t frames;  // between rings; 0 none
  };
  for (const Every e : {Every{0, 0}, Every{1, 128}, Every{2, 64}}) {
    SCOPED_TRACE(harness::DifficultyName(e.difficulty));
    Flight f(e.difficulty);
    f.stage->modelBlock.yaw = kPi;
    f.ground->workFloat[K::kOffsetZ] = -12.0f;
    f.Step();
    f.main->workInt[F::kFrame] = 0;
    std::vector<int32_t> firedAt, expected;
    for (int32_t frame = 0; frame <= 256; ++frame) {
      const harness::Snapshot<CENormalAttack> before;
      f.Step();
      if (!before.New(harness::OfKind{2}).empty()) firedAt.push_back(frame);
      if (e.frames > 0 && frame % e.frames == 0) expected.push_back(frame);
    }
    EXPECT_EQ(firedAt, expected) << "the frames of the ride the rings come on";
  }
}

// The take-off: the stage's wait ends once (kBossPhase) as the ground unit
// drives off;
// the side bodies separate at frame 71 and their wings can be shot from
// then; the main body leaves the ground unit at 180 at its scale of 8 and
// can be hit from frame 600, when the ship and camera are let go.
TEST(GSBoss03_2, TakesOffAsTheGroundUnitDrivesOffAndCanBeHitAtFrame600) {
  Flight f;
  gStagePhase = S::kPhaseBossWaits;
  f.ground->workInt[K::kState] = K::kDrivingOff;
  // As the ground unit's defeat leaves them: its camera running, the ship
  // held.
  SetPlayerSequenceHold(1);
  gCameraScriptRunning = 1;
  gCameraMode = kCameraScript;
  int32_t frame = 0, hittableAt = -1, wingsAt = -1, detachedAt = -1, signalledAt = -1;
  while (frame < 700 && hittableAt < 0) {
    f.Step();
    ++frame;
    if (signalledAt < 0 && !f.stage->signals.empty()) signalledAt = frame;
    if (detachedAt < 0 && GetParent(f.main.Get()) == nullptr) detachedAt = frame;
    if (wingsAt < 0 && FindObject<F>(F::kWingLeft)->hitFlags.shotHit == kHitTakesDamage) wingsAt = frame;
    if (f.main->hitFlags.shotHit == kHitTakesDamage) hittableAt = frame;
  }
  EXPECT_EQ(f.stage->signals, std::vector<StageSignal>{StageSignal::kBossPhase});
  EXPECT_EQ(signalledAt, 1) << "in the frame it sees the body drive off";
  // The first frame sees the body drive off; the take-off counts from the next.
  EXPECT_EQ(detachedAt, 1 + 180) << "the frame of the take-off it leaves the ground unit";
  EXPECT_EQ(hittableAt, 1 + kTakeOffFrames) << "the frame of the take-off it can be hit";
  EXPECT_EQ(wingsAt, 1 + 71) << "the wings open as their side body separates";
  EXPECT_EQ(FindObject<F>(F::kWingRight)->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(f.main->modelBlock.scale, 8.0f);
  EXPECT_FLOAT_EQ(f.main->GetY(), 0.0f) << "on the play plane";
  EXPECT_EQ(f.main->workInt[F::kState], F::kAttack);
  EXPECT_EQ(GetPlayerSequenceHold(), 0);
  EXPECT_EQ(gCameraScriptRunning, 0);
  EXPECT_EQ(f.cues.On(f.game.Frame()), (cues::Set{"camera mode 0 preset 0", "camera sequence off", "ship let go"}))
      << "the take-off's frame 600 gives the play camera and the ship back\n"
      << f.cues.Text();
  EXPECT_EQ(f.controllerStates, (std::vector<int32_t>{K::kFighting}));
}

// The script's cycles: the first sees f from 0 to 2000, the next from 1 to
// 2000; each fires its four missile salvos, its 13 missiles of the sweep
// and the batteries' 16 homing lasers exactly once, and starts its dive's
// camera (preset 5, script 302) on frame 360. A salvo (120, 270, 980, 1130)
// is four homing missiles at 0.2, turning at most 0.02 a frame: two from
// the right at 0.15 and 0.35, two from the left at -0.15 and -0.35. Each
// battery fires a straight laser down the field (1.0) at 0.23 on 30, 180,
// 890 and 1090, and its homing lasers down the field on its own frames:
// battery 0 on 1300 and 1600 (at 0.21) and 1800 and 1880 (at 0.23), 1 on
// 1330, 1570, 1840 and 1920, 2 on 1390, 1510, 1860 and 1940, 3 on 1360,
// 1540, 1820 and 1900 (each f as the battery reads it).
TEST(GSBoss03_2, EachCycleOfTheScriptFiresItsVolleysOnce) {
  using area3_headings::HeadingsAre;
  Flight f;
  ASSERT_TRUE(f.ToAttack());
  std::set<const CEneyMissile*> missiles;
  std::set<const CEHomingLaser001*> homing;
  Made(missiles);
  Made(homing);
  struct Cycle {
    int32_t frames = 0;
    int32_t salvo = 0, mortars = 0, homing = 0;
    std::vector<int32_t> cameraAt;  // f
  };
  // Each battery's lasers: its index, the laser's f, its heading and speed
  // (a homing laser's mode beside).
  using Laser = std::vector<float>;
  std::map<int32_t, std::vector<Laser>> batteryLasers;
  std::vector<int32_t> salvosAt;
  std::vector<std::vector<float>> salvos;
  const auto batteryBy = [](float x) {
    const F* nearest = nullptr;
    for (const F* b : FindObjects<F>(F::kBattery))
      if (nearest == nullptr || std::fabs(b->GetX() - x) < std::fabs(nearest->GetX() - x)) nearest = b;
    return nearest != nullptr ? nearest->workInt[F::kIndex] : -1;
  };
  std::vector<Cycle> cycles(3);
  while (f.main->workInt[F::kCycles] < 2) {
    // The frame that ends a cycle (f = 2000) is that cycle's.
    const size_t cycle = static_cast<size_t>(f.main->workInt[F::kCycles]);
    Cycle& c = cycles[cycle];
    const int32_t at = f.main->workInt[F::kFrame];
    const harness::Snapshot<CENormalLaser001> straight;
    f.Step();
    ++c.frames;
    if (f.cues.On(f.game.Frame()).count("camera 302") > 0) {
      c.cameraAt.push_back(at);
      EXPECT_EQ(f.cues.On(f.game.Frame()).count("camera mode 1 preset 5"), 1u) << "with its camera, f " << at;
    }
    std::vector<float> salvo;
    for (const CEneyMissile* m : Made(missiles)) {
      if (m->kind == kMortar) ++c.mortars;
      if (m->kind != kMissileHoming) continue;
      ++c.salvo;
      if (cycle == 0) {
        EXPECT_FLOAT_EQ(m->workFloat[kMissileTopSpeed], 0.2f) << "a salvo's missile, f " << at;
        EXPECT_FLOAT_EQ(m->turnLimit, 0.02f) << "a salvo's missile, f " << at;
        salvo.push_back(m->workFloat[kMissileHeading]);
      }
    }
    if (!salvo.empty()) {
      salvosAt.push_back(at);
      salvos.push_back(salvo);
    }
    const std::vector<CEHomingLaser001*> lasers = Made(homing);
    c.homing += static_cast<int32_t>(lasers.size());
    if (cycle != 0) continue;
    // The batteries move after the main body: the f they read is the one
    // it has counted on to.
    const float batteryAt = static_cast<float>(at + 1);
    for (const CEHomingLaser001* l : lasers) {
      // A homing laser may already have turned toward the ship in its first
      // move, by its turn (0.025) at most.
      const float heading = l->workFloat[kLaserHeading];
      batteryLasers[batteryBy(l->GetX())].push_back({batteryAt, std::fabs(heading - 1.0f) <= 0.02501f ? 1.0f : heading,
                                                     l->workFloat[kLaserGivenSpeed], static_cast<float>(l->mode)});
    }
    for (const CENormalLaser001* l : straight.New()) {
      // The main body's own lasers come on frames of their own.
      if (batteryAt != 30 && batteryAt != 180 && batteryAt != 890 && batteryAt != 1090) continue;
      batteryLasers[batteryBy(l->GetX())].push_back(
          {batteryAt, l->workFloat[kLaserHeading], l->workFloat[kLaserSpeed], -1.0f});
    }
  }
  EXPECT_EQ(cycles[0].frames, kCycleFrames + 1) << "the first cycle's frames (f 0 to 2000)";
  EXPECT_EQ(cycles[1].frames, kCycleFrames) << "the second cycle's frames (f 1 to 2000)";
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("cycle " + std::to_string(i));
    EXPECT_EQ(cycles[i].salvo, 16);
    EXPECT_EQ(cycles[i].mortars, 13);
    EXPECT_EQ(cycles[i].homing, 16);
    EXPECT_EQ(cycles[i].cameraAt, std::vector<int32_t>{360}) << "the dive's camera\n" << f.cues.Text();
  }
  EXPECT_EQ(salvosAt, (std::vector<int32_t>{120, 270, 980, 1130})) << "the salvos' frames";
  for (size_t i = 0; i < salvos.size(); ++i)
    EXPECT_TRUE(HeadingsAre(salvos[i], {0.15f, 0.35f, -0.15f, -0.35f})) << "the salvo at f " << salvosAt[i];
  // The battery table: straight lasers (mode -1 here), then the homing ones
  // in modes 0 and 6.
  const auto lasersOf = [](std::vector<int32_t> homing) {
    std::vector<Laser> table;
    for (float at : {30.0f, 180.0f, 890.0f, 1090.0f}) table.push_back({at, 1.0f, 0.23f, -1.0f});
    for (size_t i = 0; i < homing.size(); ++i) {
      const bool first = i < 2;
      table.push_back({static_cast<float>(homing[i]), 1.0f, first ? 0.21f : 0.23f, first ? 0.0f : 6.0f});
    }
    return table;
  };
  const std::map<int32_t, std::vector<Laser>> batteryTable{
      {0, lasersOf({1300, 1600, 1800, 1880})},
      {1, lasersOf({1330, 1570, 1840, 1920})},
      {2, lasersOf({1390, 1510, 1860, 1940})},
      {3, lasersOf({1360, 1540, 1820, 1900})},
  };
  for (const auto& [index, table] : batteryTable) {
    std::vector<Laser> made = batteryLasers[index];
    std::sort(made.begin(), made.end());
    std::vector<int32_t> frames, tableFrames;
    for (const Laser& l : made) frames.push_back(static_cast<int32_t>(l[0]));
    for (const Laser& l : table) tableFrames.push_back(static_cast<int32_t>(l[0]));
    EXPECT_EQ(frames, tableFrames) << "battery " << index << "'s lasers' f in its first cycle";
    EXPECT_TRUE(harness::VolleysNear(frames, made, table, 1e-5f))
        << "battery " << index << "'s lasers (f, heading, speed, mode: -1 straight) in its first cycle";
  }
}

// The attack script moves the unit on its marks (its velocity after each
// mark's frame, the ship on the right): toward the ship's side at 100
// (0.03 across, 0.005 up the field), down the field at 200, across stopped
// at 300; the dive at 320 (0.06 down, lunging down the field 0.0055 faster
// a frame to 379), rising at 380 (the lunge undone by 439), still at 440;
// the sweep at 480 (0.06 across, toward the other side of the middle),
// stopped at 800, a lunge up the field (801 to 859) and back (861 to 919),
// still at 920; back to the middle from 960 (-x / 320 across, 0.005 down
// the field), up the field at 1120, still at 1280.
TEST(GSBoss03_2, TheScriptMovesItOnItsMarks) {
  Flight f;
  ASSERT_TRUE(f.ToAttack());
  harness::ShipInPlay(3.0f, -6.0f, 100000);
  constexpr float kLunge = 0.0055f * 59;
  std::vector<int32_t> marks;
  std::vector<std::vector<float>> got, table;
  float sweepFrom = 0.0f, middleFrom = 0.0f;  // its x as the sweep and the way back start
  int32_t& frame = f.main->workInt[F::kFrame];
  while (frame <= 1280) {
    const int32_t at = frame;
    if (at == 480) sweepFrom = f.main->GetX();
    if (at == 960) middleFrom = f.main->GetX();
    f.Step();
    const std::map<int32_t, std::vector<float>> rows{
        {100, {0.03f, 0.0f, 0.005f}},
        {200, {0.03f, 0.0f, -0.005f}},
        {300, {0.0f, 0.0f, -0.005f}},
        {320, {0.0f, -0.06f, 0.0f}},
        {379, {0.0f, -0.06f, -kLunge}},
        {380, {0.0f, 0.06f, -kLunge}},
        {439, {0.0f, 0.06f, 0.0f}},
        {440, {0.0f, 0.0f, 0.0f}},
        {480, {sweepFrom < 0.0f ? 0.06f : -0.06f, 0.0f, 0.0f}},
        {800, {0.0f, 0.0f, 0.0f}},
        {859, {0.0f, 0.0f, kLunge}},
        {919, {0.0f, 0.0f, 0.0f}},
        {920, {0.0f, 0.0f, 0.0f}},
        {960, {-middleFrom / 320.0f, 0.0f, -0.005f}},
        {1120, {-middleFrom / 320.0f, 0.0f, 0.005f}},
        {1280, {0.0f, 0.0f, 0.0f}},
    };
    const auto row = rows.find(at);
    if (row == rows.end()) continue;
    marks.push_back(at);
    got.push_back({f.main->velocityX, f.main->velocityY, f.main->velocityZ});
    table.push_back(row->second);
  }
  EXPECT_TRUE(harness::VolleysNear(marks, got, table, 1e-5f)) << "its velocity (across, up, along) after each mark";
}

// What the difficulty changes of the attack script, in its first cycle (f
// 0 to 1100, then 1470 to 1669):
//   - fan 1 every 6, 3 or 1 frames of its four windows of 19 (70 to 90, 220
//     to 240, 930 to 950, 1080 to 1100, bounds out), six kind-1 bullets a
//     volley, aimed and either side 0.02 off, each volley 0.022 faster from
//     0.1 and 0.03 wider than the last (the down-laser volley before each
//     window starts them again);
//   - fan 2 every 30, 24 or 18 frames of 801 to 879: 16 directions from
//     its spread (0.02 on a volley), two bullets a gun at 0.45 and 0.4 (the
//     left), 0.35 and 0.3 (the right), and on hard the centre's 0.35 and 0.3;
//   - fan 3 every 32, 24 or 16 frames of 1481 to 1659: six kind-11 bullets,
//     two aimed at 0.15 and four 0.125 aside at 0.2;
//   - the straight lasers: the batteries' 16; the four down-laser volleys'
//     pair at 0.23 straight down from x -0.75 and 0.75 (from normal on also
//     0.075 outward each); the four up-laser volleys' one, two or three
//     pairs of emitters (x 2.2, 4.2, 6.2 either side) at 0.5 straight up,
//     which glow through the volleys' charge.
TEST(GSBoss03_2, WhatTheDifficultyChangesInTheAttackScript) {
  struct Case {
    int32_t difficulty;
    int32_t fan1Every, fan2Every, fan3Every;  // frames between volleys
    std::vector<float> downLasers;            // a volley's headings, half-turns
    std::vector<float> upEmitters;            // a volley's x, from the main body's
    bool centreGun;                           // fan 2's
    size_t fan1, fan2, fan3, lasers, upCharge;
  };
  // The up-laser charge: a glow at every emitter of the volley, each frame
  // of 441 to 529 and 641 to 729.
  constexpr size_t kChargeFrames = 2 * 89;
  // clang-format off
  const Case cases[] = {
      {0, 6, 30, 32, {1.0f, 1.0f}, {-2.2f, 2.2f}, false,
       4 * 3 * 6, 3 * 16 * 4, 5 * 6, 16 + 4 * 2 + 4 * 2, kChargeFrames * 2},
      {1, 3, 24, 24, {0.925f, 1.0f, 1.0f, 1.075f}, {-4.2f, -2.2f, 2.2f, 4.2f}, false,
       4 * 6 * 6, 3 * 16 * 4, 8 * 6, 16 + 4 * 4 + 4 * 4, kChargeFrames * 4},
      {2, 1, 18, 16, {0.925f, 1.0f, 1.0f, 1.075f}, {-6.2f, -4.2f, -2.2f, 2.2f, 4.2f, 6.2f}, true,
       4 * 19 * 6, 4 * 16 * 6, 11 * 6, 16 + 4 * 4 + 4 * 6, kChargeFrames * 6},
  };
  // clang-format on
  struct Window {
    int32_t from, to;  // bounds out
  };
  const Window fan1Windows[] = {{70, 90}, {220, 240}, {930, 950}, {1080, 1100}};
  const Window fan2Window{800, 880}, fan3Window{1480, 1660};
  const std::vector<int32_t> downVolleys{60, 210, 920, 1070}, upVolleys{500, 530, 700, 730};
  const auto sorted = [](std::vector<float> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    Flight f(c.difficulty);
    ASSERT_TRUE(f.ToAttack());
    ASSERT_EQ(f.main->workInt[F::kFrame], 0);
    // Off to the side, so that an aimed volley shows its aim.
    const CEnemyPlayer* ship = harness::ShipInPlay(3.0f, -6.0f, 100000);
    std::map<int32_t, size_t> bullets;
    size_t lasers = 0, upCharge = 0;
    // By volley: its frame and what it fired.
    std::vector<int32_t> fan1At, fan2At, fan3At, downAt, upAt;
    std::vector<std::vector<float>> fan1Speeds, fan1Spread, fan2Speeds, fan2From, fan3Speeds, down, downSpeeds, up,
        upSpeeds, upHeadings;
    // Each aimed fan's headings, and the heading to the ship as it fired.
    std::vector<std::vector<float>> fan1Headings, fan2Headings, fan3Headings;
    std::vector<float> fan1Aim, fan3Aim;
    int32_t& frame = f.main->workInt[F::kFrame];
    while (frame < 1670) {
      // Past the script's middle, where the difficulty changes nothing.
      if (frame == 1100) frame = 1470;
      const int32_t at = frame;
      const harness::Snapshot<CENormalAttack> before;
      const harness::Snapshot<CENormalLaser001> lasersBefore;
      // Held in the middle of the field, where every bullet it fires flies
      // (its script's lunges and sweep would take its guns past the lines
      // beyond which bullets are dropped).
      f.main->modelBlock.x = 0.0f;
      f.main->modelBlock.z = 2.0f;
      const float aim = zet::GetDirectionAngle(f.main->GetPosition(), ship->GetPosition());
      if (frame >= 440 && frame < 730) {
        const harness::Snapshot<CEnemyEffectCommon> glows;
        f.Step();
        upCharge += glows.New([](const CEnemyEffectCommon& e) { return e.kind == 10 || e.kind == 12; }).size();
      } else {
        f.Step();
      }
      for (const CENormalAttack* b : before.New()) ++bullets[b->kind];
      const auto volley = [&](int32_t kind, std::vector<int32_t>& when, std::vector<std::vector<float>>& speeds) {
        const std::vector<CENormalAttack*> made = before.New(harness::OfKind{kind});
        if (made.empty()) return made;
        when.push_back(at);
        speeds.emplace_back();
        for (const CENormalAttack* b : made) speeds.back().push_back(b->initialSpeed);
        speeds.back() = sorted(speeds.back());
        return made;
      };
      const auto headings = [](const std::vector<CENormalAttack*>& made) {
        std::vector<float> h;
        for (const CENormalAttack* b : made) h.push_back(b->workFloat[kBulletHeading]);
        return h;
      };
      if (const auto made = volley(1, fan1At, fan1Speeds); !made.empty()) {
        // Its width, taken about the aim.
        std::vector<float> h;
        for (float heading : headings(made)) h.push_back(area3_headings::Turn(heading, aim));
        fan1Spread.push_back({*std::max_element(h.begin(), h.end()) - *std::min_element(h.begin(), h.end())});
        fan1Headings.push_back(headings(made));
        fan1Aim.push_back(aim);
      }
      if (const auto made = volley(6, fan2At, fan2Speeds); !made.empty()) {
        const std::vector<float> h = headings(made);
        fan2From.push_back({*std::min_element(h.begin(), h.end())});
        fan2Headings.push_back(h);
      }
      if (const auto made = volley(11, fan3At, fan3Speeds); !made.empty()) {
        fan3Headings.push_back(headings(made));
        fan3Aim.push_back(aim);
      }
      const std::vector<CENormalLaser001*> madeLasers = lasersBefore.New();
      lasers += madeLasers.size();
      // The volleys' lasers (the batteries fire theirs on other frames).
      const bool isDown = std::find(downVolleys.begin(), downVolleys.end(), at) != downVolleys.end();
      const bool isUp = std::find(upVolleys.begin(), upVolleys.end(), at) != upVolleys.end();
      if (isDown || isUp) {
        (isDown ? downAt : upAt).push_back(at);
        std::vector<float> figures, speeds, headings;
        for (const CENormalLaser001* l : madeLasers) {
          figures.push_back(isDown ? l->workFloat[kLaserHeading] : l->GetX());
          speeds.push_back(l->workFloat[kLaserSpeed]);
          headings.push_back(l->workFloat[kLaserHeading]);
        }
        (isDown ? down : up).push_back(sorted(figures));
        (isDown ? downSpeeds : upSpeeds).push_back(speeds);
        if (isUp) upHeadings.push_back(headings);
      }
    }
    EXPECT_EQ(bullets[1], c.fan1);
    EXPECT_EQ(bullets[6], c.fan2);
    EXPECT_EQ(bullets[11], c.fan3);
    EXPECT_EQ(lasers, c.lasers);
    EXPECT_EQ(upCharge, c.upCharge);

    // The table's volleys.
    std::vector<int32_t> fan1Table, fan2Table, fan3Table;
    std::vector<std::vector<float>> fan1TableSpeeds, fan1TableSpread, fan2TableSpeeds, fan2TableFrom, fan3TableSpeeds;
    std::vector<float> fan1Spreads;  // each volley's spread, in order
    for (const Window& w : fan1Windows) {
      float speed = 0.1f, spread = 0.0f;
      for (int32_t at = w.from + 1; at < w.to; ++at) {
        if (at % c.fan1Every != 0) continue;
        fan1Table.push_back(at);
        fan1TableSpeeds.push_back(std::vector<float>(6, speed));
        fan1TableSpread.push_back({2.0f * (0.02f + spread)});
        fan1Spreads.push_back(spread);
        speed += 0.022f;
        spread += 0.03f;
      }
    }
    // Each aimed volley's headings about the heading to the ship as it
    // fired: fan 1 at it and 0.02 more than its spread either side, fan 3
    // at it and 0.125 either side, from each gun.
    for (size_t i = 0; i < fan1Headings.size() && i < fan1Spreads.size(); ++i) {
      const float a = fan1Aim[i], out = 0.02f + fan1Spreads[i];
      EXPECT_TRUE(area3_headings::HeadingsAre(fan1Headings[i], {a, a - out, a + out, a, a - out, a + out}))
          << "fan 1's headings at f " << fan1At[i] << ", the ship at " << a;
    }
    for (size_t i = 0; i < fan3Headings.size(); ++i) {
      const float a = fan3Aim[i];
      EXPECT_TRUE(area3_headings::HeadingsAre(fan3Headings[i], {a, a - 0.125f, a + 0.125f, a, a - 0.125f, a + 0.125f}))
          << "fan 3's headings at f " << fan3At[i] << ", the ship at " << a;
    }
    // Fan 2: sixteen directions an eighth of a half-turn apart from its
    // spread, each gun's pair there and 0.02 on.
    for (size_t i = 0; i < fan2Headings.size(); ++i) {
      const float spread = 0.02f * static_cast<float>(i);
      std::vector<float> table;
      for (int gun = 0; gun < (c.centreGun ? 3 : 2); ++gun)
        for (float a = 0.0f; a < 2.0f; a += 0.125f) table.insert(table.end(), {spread + a, spread + a + 0.02f});
      EXPECT_TRUE(area3_headings::HeadingsAre(fan2Headings[i], table)) << "fan 2's headings at f " << fan2At[i];
    }
    std::vector<float> fan2Volley;
    for (float s : {0.45f, 0.4f, 0.35f, 0.3f}) fan2Volley.insert(fan2Volley.end(), 16, s);
    if (c.centreGun)
      for (float s : {0.35f, 0.3f}) fan2Volley.insert(fan2Volley.end(), 16, s);
    float fan2Spread = 0.0f;
    for (int32_t at = fan2Window.from + 1; at < fan2Window.to; ++at) {
      if (at % c.fan2Every != 0) continue;
      fan2Table.push_back(at);
      fan2TableSpeeds.push_back(sorted(fan2Volley));
      fan2TableFrom.push_back({fan2Spread});
      fan2Spread += 0.02f;
    }
    for (int32_t at = fan3Window.from + 1; at < fan3Window.to; ++at) {
      if (at % c.fan3Every != 0) continue;
      fan3Table.push_back(at);
      fan3TableSpeeds.push_back({0.15f, 0.15f, 0.2f, 0.2f, 0.2f, 0.2f});
    }
    EXPECT_EQ(fan1At, fan1Table) << "fan 1's frames";
    EXPECT_TRUE(harness::VolleysNear(fan1At, fan1Speeds, fan1TableSpeeds)) << "fan 1's speeds";
    EXPECT_TRUE(harness::VolleysNear(fan1At, fan1Spread, fan1TableSpread, 1e-5f)) << "fan 1's width";
    EXPECT_EQ(fan2At, fan2Table) << "fan 2's frames";
    EXPECT_TRUE(harness::VolleysNear(fan2At, fan2Speeds, fan2TableSpeeds)) << "fan 2's speeds";
    EXPECT_TRUE(harness::VolleysNear(fan2At, fan2From, fan2TableFrom, 1e-5f)) << "fan 2's first direction";
    EXPECT_EQ(fan3At, fan3Table) << "fan 3's frames";
    EXPECT_TRUE(harness::VolleysNear(fan3At, fan3Speeds, fan3TableSpeeds)) << "fan 3's speeds";
    EXPECT_EQ(downAt, downVolleys);
    EXPECT_TRUE(harness::VolleysNear(downAt, down, std::vector(downAt.size(), c.downLasers), 1e-6f))
        << "the down-laser volleys' headings";
    EXPECT_TRUE(
        harness::VolleysNear(downAt, downSpeeds, std::vector(downAt.size(), std::vector(c.downLasers.size(), 0.23f))))
        << "the down-laser volleys' speeds";
    EXPECT_EQ(upAt, upVolleys);
    EXPECT_TRUE(harness::VolleysNear(upAt, up, std::vector(upAt.size(), c.upEmitters), 1e-6f))
        << "the up-laser volleys' emitters";
    EXPECT_TRUE(harness::VolleysNear(upAt, upSpeeds, std::vector(upAt.size(), std::vector(c.upEmitters.size(), 0.5f))))
        << "the up-laser volleys' speeds";
    EXPECT_TRUE(
        harness::VolleysNear(upAt, upHeadings, std::vector(upAt.size(), std::vector(c.upEmitters.size(), 0.0f))))
        << "the up-laser volleys' headings: straight up the field from every emitter";
  }
}

// A destroyed battery drops an item burst, returns after 450, 300 or 150
// frames, opens again and drops a fresh burst when destroyed again.
TEST(GSBoss03_2, ADestroyedBatteryIsRebuiltAfterItsTimeWithAFreshItemBurst) {
  constexpr int32_t kRebuildFrames[3] = {450, 300, 150};  // easy, normal, hard
  for (int32_t difficulty : {0, 1, 2}) {
    SCOPED_TRACE(harness::DifficultyName(difficulty));
    Flight f(difficulty);
    ASSERT_TRUE(f.ToAttack());
    f.Step(2);
    F* battery = nullptr;
    for (F* b : FindObjects<F>(F::kBattery)) {
      if (b->workInt[F::kIndex] == 1) battery = b;
    }
    ASSERT_NE(battery, nullptr);
    ASSERT_EQ(battery->hitFlags.shotHit, kHitTakesDamage);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      std::set<const CEnemyItem*> items;
      Made(items);
      battery->life = 0;
      f.Step();
      ASSERT_EQ(battery->kind, F::kBatteryWreck);
      EXPECT_EQ(battery->hitFlags.shotHit, kHitNone);
      EXPECT_EQ(Made(items).size(), 8u) << "an item burst: eight items";
      int32_t frames = 0;
      while (battery->kind == F::kBatteryWreck && frames < 1000) {
        f.Step();
        ++frames;
      }
      EXPECT_EQ(frames, kRebuildFrames[difficulty] + 1) << "its blast, then the wait";
      EXPECT_EQ(battery->workInt[F::kFiring], 0) << "silent until its next cue";
      ASSERT_TRUE(f.StepUntil([&] { return battery->hitFlags.shotHit == kHitTakesDamage; }, 100));
      EXPECT_EQ(battery->life, 3000);
    }
  }
}

// Both ends move the controller on by exactly two (1 -> 2 stops the boss
// track, 3 -> 4 tells the stage), and the stage hears of the end once. Shot
// down, the unit cues on that frame its crash camera (preset 5, script
// 305), the ship held, the field cleared and the camera sequence; the
// boss's track stops on the next; the crash's blast, 300 frames into it,
// flashes white (3.0) and dips the light; at its frame 480 the hull is
// gone and the ship let go (its camera has given the view back). A departure
// neither clears the field nor runs a camera, nor flashes. The crash's side
// bodies burst on its frames 180 and 210. Shot down in the frame its third
// cycle ends, the unit crashes: the departure does not also run.
TEST(GSBoss03_2, BothEndsMoveTheControllerOnByTwoAndShotDownWinsTheLastFrame) {
  using Cues = cues::Set;
  enum class End { kShotDown, kDeparture, kBoth };
  for (End end : {End::kShotDown, End::kDeparture, End::kBoth}) {
    SCOPED_TRACE(end == End::kShotDown ? "shot down" : end == End::kDeparture ? "departure" : "both in one frame");
    Flight f;
    ASSERT_TRUE(f.ToAttack());
    f.Step(50);
    if (end != End::kShotDown) {
      f.main->workInt[F::kCycles] = 3 - 1;
      f.main->workInt[F::kFrame] = kCycleFrames;
    }
    if (end != End::kDeparture) f.main->life = 0;
    f.Step();
    const int64_t ended = f.game.Frame();
    ASSERT_EQ(f.main->kind, F::kEnd);
    const bool crash = end != End::kDeparture;
    EXPECT_EQ(f.main->workInt[F::kState], crash ? F::kShotDown : F::kDeparture);
    EXPECT_EQ(GetPlayerSequenceHold(), crash ? 1 : 0);
    EXPECT_EQ(gCameraScriptRunning, crash ? 1 : 0);
    int32_t frames = 0;
    // The frames the side bodies went on, left and right.
    int64_t sidesGone[2] = {-1, -1};
    const ObjectRef<F> sides[2] = {ObjectRef<F>(FindObject<F>(F::kSideBodyLeft)),
                                   ObjectRef<F>(FindObject<F>(F::kSideBodyRight))};
    while (f.main && frames < 1000) {
      f.Step();
      ++frames;
      for (int side = 0; side < 2; ++side)
        if (sidesGone[side] < 0 && sides[side].Live() == nullptr) sidesGone[side] = f.game.Frame();
    }
    // The crash's side bodies burst on its frames 180 (left) and 210
    // (right); climbing away, they go with the hull.
    const std::vector<int64_t> burst = crash ? std::vector<int64_t>{ended + 1 + 180, ended + 1 + 210}
                                             : std::vector<int64_t>{ended + 2 + 120, ended + 2 + 120};
    EXPECT_EQ(std::vector<int64_t>(sidesGone, sidesGone + 2), burst)
        << "the frames the side bodies went, left and right";
    // The crash ends on its 480th frame, the climb away on its 120th.
    EXPECT_EQ(frames, crash ? 1 + 480 : 2 + 120) << "the frames of its end";
    EXPECT_EQ(GetPlayerSequenceHold(), 0);
    EXPECT_EQ(gCameraScriptRunning, 0);
    f.Step(3);
    EXPECT_EQ(CountObjects<F>(), 0u) << "its pieces go with it";
    EXPECT_EQ(f.controllerStates, (std::vector<int32_t>{K::kFighting, K::kFlyingUnitDown, K::kAwaitFinale,
                                                        K::kSignalStage, K::kLingering}));
    EXPECT_EQ(f.signals, 1);
    const std::string cues = "\n" + f.cues.Text();
    const Cues endCues =
        crash ? Cues{"bullets cleared", "camera mode 1 preset 5", "camera 305", "camera sequence on", "ship held"}
              : Cues{};
    EXPECT_EQ(f.cues.On(ended), endCues) << "the frame it is shot down or times out" << cues;
    EXPECT_EQ(f.cues.On(ended + 1), (Cues{"slot 1 stop"})) << "the next: the boss's track stops" << cues;
    EXPECT_EQ(f.cues.FramesOf("slot 1 stop").size(), 1u) << "the boss's track stopped once" << cues;
    // (The ground unit's own last explosion dips the light too, before.)
    const auto after = [&](const std::string& cue) {
      std::vector<int64_t> frames;
      for (int64_t at : f.cues.FramesOf(cue))
        if (at >= ended) frames.push_back(at);
      return frames;
    };
    const std::vector<int64_t> blast = crash ? std::vector<int64_t>{ended + 1 + 300} : std::vector<int64_t>{};
    EXPECT_EQ(after("flash 3.0"), blast) << "the crash's blast, its frame 300" << cues;
    EXPECT_EQ(after("light 52"), blast) << "the crash's blast, its frame 300" << cues;
    if (crash) {
      EXPECT_EQ(f.cues.FrameOf("ship let go"), ended + 1 + 480) << "the crash's frame 480 lets the ship go" << cues;
    }
  }
}

}  // namespace
}  // namespace area3_flying_test
