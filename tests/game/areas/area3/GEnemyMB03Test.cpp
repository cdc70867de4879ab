// Area 3's map mid-boss: its pieces' figures, the running stage it tells
// once at the end of its wings' phase and once at its body's end whichever
// way they end, how long its timed states last and what their ends cue
// (its wreck's flash and light), the parts lost by wing and arm wrecks, and
// each phase's volleys: their frames, where they fly (against the ship or
// their table's offsets) and what the difficulty changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/enemies/EnemyFactoryArea03.h"
#include "game/areas/area3/midboss/GEnemyMB03.h"
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area3/Area3Headings.h"
#include "tests/game/areas/area3/Area3Paths.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/game/areas/common/LaunchTable.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"

namespace area3_midboss_test {
namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using K = GEnemyMB03;

constexpr int kBulletHeading = 0;  // a bullet's work float: its heading as fired

// The body's last phase: three cycles of 500 frames.
constexpr int32_t kBodyCycles = 3, kBodyCycleFrames = 500;
// An arm's wreck bursts for 30 frames and then goes.
constexpr int32_t kArmWreckFrames = 30;

// Every kind as its row builds it: figures, hit boxes, how it hangs on its
// maker, where it sits.
TEST(GEnemyMB03, ConstructionTable) {
  using harness::BoxFigures;
  using harness::Figures;
  using harness::Hangs;
  constexpr int32_t kBlock = kHitBlocks, kLives = kDestroyLivesOn;
  const auto cube = [](float h) { return plat::Vector3{h, h, h}; };
  const std::vector<BoxFigures> shieldBoxes = {
      {{0, 0, 0}, cube(0.5f)}, {{0, 0, 0.2f}, cube(0.7f)}, {{0, 0, -0.2f}, cube(0.7f)}};
  const auto wingBoxes = [&](float s) {
    std::vector<BoxFigures> boxes;
    for (int i = 0; i < 6; ++i) {
      const float f = static_cast<float>(i);
      boxes.push_back({{s * (0.15f + 0.1f * f), 0, -0.05f - 0.085f * f}, cube(0.3f)});
      boxes.push_back({{s * (0.15f + 0.1f * f), 0, -0.2f - 0.065f * f}, cube(0.3f)});
    }
    return boxes;
  };
  const std::vector<BoxFigures> armBoxes = {
      {{0, 0.16f, -0.2f}, cube(0.6f)}, {{0, 0.16f, -0.5f}, cube(0.6f)}, {{0, 0.16f, -0.8f}, cube(0.6f)}};
  const auto piece = [&](int32_t model, Hangs hangs, plat::Vector3 half) {
    return Figures{
        .model = model, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = half, .hangs = hangs};
  };
  const auto wing = [&](int32_t model, float s) {
    return Figures{.model = model,
                   .life = 3000,
                   .points = 8000,
                   .hit = kBlock,
                   .harm = kHarmBody,
                   .destruction = kLives,
                   .half = {0, 0, 0},
                   .homing = 1,
                   .aim = 1,
                   .hangs = Hangs::kParent,
                   .boxes = wingBoxes(s)};
  };
  const auto arm = [&](int32_t model) {
    return Figures{.model = model,
                   .life = 6000,
                   .points = 10000,
                   .hit = kBlock,
                   .harm = kHarmBody,
                   .destruction = kLives,
                   .half = cube(0.5f),
                   .homing = 1,
                   .aim = 1,
                   .bladeStop = 1,
                   .hangs = Hangs::kParent,
                   .boxes = armBoxes};
  };
  Figures leftShield = piece(127, Hangs::kParentAndOwner, cube(0.7f));
  leftShield.boxes = shieldBoxes;
  Figures rightShield = piece(128, Hangs::kParentAndOwner, cube(0.7f));
  rightShield.boxes = shieldBoxes;
  struct Row {
    int32_t kind;
    Figures figures;
    plat::Vector3 at;  // its place on its parent
  };
  const Row rows[] = {
      {K::kLeftShield, leftShield, {-0.6f, 0, 0}},
      {K::kRightShield, rightShield, {0.6f, 0, 0}},
      {K::kLeftWing, wing(125, -1.0f), {-0.76f, 0, 0.02f}},
      {K::kRightWing, wing(126, 1.0f), {0.76f, 0, 0.02f}},
      {K::kLeftArm, arm(129), {-0.6f, -0.16f, -0.49f}},
      {K::kRightArm, arm(130), {0.6f, -0.16f, -0.49f}},
      {K::kLeftClaw, piece(131, Hangs::kParentAndOwner, cube(0.4f)), {0, 0.16f, -1.1f}},
      {K::kRightClaw, piece(131, Hangs::kParentAndOwner, cube(0.4f)), {0, 0.16f, -1.1f}},
  };
  GameHarness game;
  gMapScrollEnabled = 1;
  auto* controller = static_cast<K*>(EnemyFactoryArea03().CreateEnemy(6, 3));
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(gMapScrollEnabled, 0) << "made, the controller stops the map";
  EXPECT_TRUE(
      harness::BuiltAs(*controller, nullptr, {.model = 100, .hit = kBlock, .harm = kHarmBody, .half = {0, 0, 0}}));
  EXPECT_TRUE(harness::IsAt(controller->GetPosition(), {0, 0, 15}));
  auto* body = new K(nullptr, K::kBody);
  EXPECT_TRUE(harness::BuiltAs(*body, nullptr,
                               {.model = 124,
                                .scale = 3.3f,
                                .life = 9000,
                                .points = 15000,
                                .hit = kBlock,
                                .harm = kHarmBody,
                                .destruction = kLives,
                                .half = cube(0.7f),
                                .homing = 1,
                                .aim = 1,
                                .bladeStop = 1,
                                .boxes = {{{0.3f, 0, 0.4f}, cube(0.5f)},
                                          {{0, 0, 0.5f}, cube(0.5f)},
                                          {{-0.3f, 0, 0.4f}, cube(0.5f)},
                                          {{0.4f, 0, 0}, cube(0.7f)},
                                          {{-0.4f, 0, 0}, cube(0.7f)},
                                          {{0.3f, 0, -0.3f}, cube(0.5f)},
                                          {{0, 0, -0.4f}, cube(0.5f)},
                                          {{-0.3f, 0, -0.3f}, cube(0.5f)}}}));
  EXPECT_TRUE(harness::IsAt(body->GetPosition(), {0, -40, 4}));
  auto* arm0 = new K(body, K::kLeftArm);
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    CEnemyGlobal* parent = r.kind >= K::kLeftClaw ? static_cast<CEnemyGlobal*>(arm0) : body;
    const K& e = *new K(parent, r.kind);
    EXPECT_TRUE(harness::BuiltAs(e, parent, r.figures));
    EXPECT_EQ(e.workFloat[K::kOffsetX], r.at.x);
    EXPECT_EQ(e.workFloat[K::kOffsetY], r.at.y);
    EXPECT_EQ(e.workFloat[K::kOffsetZ], r.at.z);
  }
  EXPECT_FLOAT_EQ(arm0->modelBlock.pitch, 3.141592f) << "the arms start folded";
  EXPECT_FLOAT_EQ(FindObject<K>(K::kLeftClaw)->modelBlock.roll, 1.570796f);
  EXPECT_FLOAT_EQ(FindObject<K>(K::kRightClaw)->modelBlock.roll, -1.570796f);
}

// The body as the controller makes it, its pieces made on its first frame;
// a test moves it straight to the phase it looks at. The ship cannot be
// hit, so the game runs on whatever the test takes.
struct Fight {
  explicit Fight(int32_t difficulty = 1)
      : game({.difficulty = difficulty, .draw = harness::DrawMode::kDrop, .shipCannotBeHit = true}) {
    stage = new harness::StillStage(harness::StillStage::Running{});
    body = new K(nullptr, K::kBody);
    game.Step();
  }
  void Enter(int32_t state, int32_t counter = 0) {
    body->workInt[K::kState] = state;
    body->workInt[K::kCounter] = counter;
    body->modelBlock.y = 0.0f;
    if (state == K::kBodyPhase) body->modelBlock.yaw = 3.141592f;
  }
  static K* Piece(int32_t kind) { return FindObject<K>(kind); }
  void Step() { cues.Step(); }
  // Steps until the test holds; false after the budget.
  testing::AssertionResult StepUntil(const std::function<bool()>& test, int64_t budget) {
    return harness::StepUntilWith([this] { Step(); }, test, budget);
  }

  GameHarness game;
  cues::Log cues{game};
  // What the map makes hangs below nothing: the stage it tells is the
  // running one.
  harness::StillStage* stage = nullptr;
  K* body = nullptr;
};

// The stage hears once at the end of the wings' phase (kMidBossPhase),
// whichever way it ends (both wings broken in the first cycle: on the
// frame after their wrecks count them, as the body moves before its
// pieces; or the 2400 frames over), and once at the body's end
// (kMidBossDone: destroyed, survived, or destroyed on the frame its last
// cycle ends: then it is a wreck).
TEST(GEnemyMB03, TellsTheStageOnceAtEachEndWhicheverWayItComes) {
  struct Case {
    const char* name;
    int32_t state;
    std::function<void(Fight&)> act;  // from the phase's first frame
    int64_t risesAfter;               // frames from then to the signal
    bool wreck;                       // the body a wreck then
  };
  const Case cases[] = {
      {"both wings broken at frame 100", K::kWingsPhase,
       [](Fight& f) {
         f.game.Step(100);
         Fight::Piece(K::kLeftWing)->life = 0;
         Fight::Piece(K::kRightWing)->life = 0;
       },
       103, false},
      {"the wings' phase timed out", K::kWingsPhase, [](Fight&) {}, 2400, false},
      {"the body destroyed", K::kBodyPhase,
       [](Fight& f) {
         f.game.Step(50);
         f.body->life = 0;
       },
       51, true},
      {"the body survived its three cycles", K::kBodyPhase, [](Fight&) {}, 1500, false},
      {"the body destroyed as its last cycle ends", K::kBodyPhase,
       [](Fight& f) {
         f.body->workInt[K::kCycles] = kBodyCycles - 1;
         f.body->workInt[K::kCounter] = kBodyCycleFrames - 1;
         f.body->life = 0;
       },
       1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fight f;
    f.Enter(c.state);
    const int64_t from = f.game.Frame();
    c.act(f);
    int64_t rose = -1;
    while (f.game.Frame() - from < 2600) {
      f.game.Step();
      if (!f.stage->signals.empty() && rose < 0) {
        rose = f.game.Frame() - from;
        EXPECT_EQ(f.body->kind == K::kBodyWreck, c.wreck);
        EXPECT_EQ(f.body->workInt[K::kState], c.wreck ? 0 : c.state + 1);
      }
    }
    EXPECT_EQ(rose, c.risesAfter) << "the frames from the phase's first to the signal";
    const StageSignal end = c.state == K::kWingsPhase ? StageSignal::kMidBossPhase : StageSignal::kMidBossDone;
    EXPECT_EQ(f.stage->signals, std::vector<StageSignal>{end});
  }
}

// The body's states that last a set time, each from its first frame (the
// counter at 0) to the frame it moves on, with what their last frame cues:
// the alert of 60 frames (its sound on the last), the turn-over of 181,
// the turn to face the ship of 60, the departure of 120 (then it is gone).
// Destroyed, it becomes its wreck that frame: a frame that clears the
// field of bullets, 180 frames sinking that end in a white flash (3.0) and
// the light's dip, 180 more and a last frame that removes it.
TEST(GEnemyMB03, EachStateLastsItsFramesAndItsEndCuesWhatItShould) {
  using Cues = cues::Set;
  struct Run {
    int32_t kind, state;
    int64_t frames;
    Cues last;  // cued on its last frame
  };
  struct Case {
    const char* what;
    int32_t state;
    bool destroyed;  // its life at 0 on the state's first frame
    std::vector<Run> runs;
    int32_t next;   // the state after the last run; -1 the body gone
    int32_t sound;  // played on the last run's last frame; -1 none looked for
  };
  const int32_t body = K::kBody, wreck = K::kBodyWreck;
  const Case cases[] = {
      {"the alert", K::kAlert, false, {{body, K::kAlert, 60, {}}}, K::kRise, kSeAlert},
      {"the turn-over", K::kTurnOver, false, {{body, K::kTurnOver, 181, {}}}, K::kArmsPhase, -1},
      {"the turn to face the ship", K::kTurnToFace, false, {{body, K::kTurnToFace, 60, {}}}, K::kBodyPhase, -1},
      {"the departure", K::kDeparture, false, {{body, K::kDeparture, 120, {}}}, -1, -1},
      {"the wreck",
       K::kBodyPhase,
       true,
       {{body, K::kBodyPhase, 1, {}},
        {wreck, 0, 1, {"bullets cleared"}},
        {wreck, 1, 180, {"flash 3.0", "light 52"}},
        {wreck, K::kWreckVanished, 180, {}},
        {wreck, K::kWreckDone, 1, {}}},
       -1,
       -1},
  };
  const auto text = [](const std::vector<Run>& runs) {
    std::string t;
    for (const Run& r : runs) {
      t += "\n  kind " + std::to_string(r.kind) + " state " + std::to_string(r.state) + ": " +
           std::to_string(r.frames) + " frames, its last cueing";
      for (const std::string& c : r.last) t += " [" + c + "]";
    }
    return t;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fight f;
    f.Enter(c.state);
    if (c.destroyed) f.body->life = 0;
    const ObjectRef<K> ref(f.body);
    std::vector<Run> runs;
    int32_t sound = -1;
    while (ref.Live() != nullptr && f.game.Frame() < 2000) {
      const int32_t kind = f.body->kind, state = f.body->workInt[K::kState];
      f.Step();
      if (runs.empty() || runs.back().kind != kind || runs.back().state != state) runs.push_back({kind, state, 0, {}});
      ++runs.back().frames;
      runs.back().last = f.cues.On(f.game.Frame());
      if (runs.size() == c.runs.size() && c.sound >= 0) {
        sound = -1;
        for (const harness::SoundRecord& r : f.game.Sounds())
          if (r.frame == f.game.Frame() && r.slot == c.sound) sound = r.slot;
      }
      // The last run ends where the body moves on or goes.
      if (runs.size() == c.runs.size() &&
          (ref.Live() == nullptr || f.body->workInt[K::kState] != state || f.body->kind != kind))
        break;
    }
    EXPECT_EQ(text(runs), text(c.runs)) << "its runs, and the table's";
    EXPECT_EQ(ref.Live() != nullptr ? f.body->workInt[K::kState] : -1, c.next) << "what follows";
    if (c.sound >= 0) {
      EXPECT_EQ(sound, c.sound) << "sound slot " << c.sound << " on its last frame";
    }
  }
}

// One cycle of the wings' phase, the ship off to the side, what is fired
// and where it flies, each by the frame of its maker's count:
//   - the body's missiles on 361 to 679, every 10th (31): swooping ones at
//     0.25, turning at most 0.04 a frame (the heading it gives them, 0.1 x
//     the sine of its sway phase, the swoop replaces on its first move);
//   - its rotating rings on 501 to 759, every 15th (17): ten bullets from
//     each gun, a fifth of a half-turn apart, the left gun's at 0.33 turned
//     back by the ring spin, the right's at 0.30 turned on by it (the spin
//     0.002 more a frame);
//   - each wing's stream on its even frames 2 to 118 at 0.4: half a turn
//     from the aim the body took at the cycle's start, 0.025 a shot toward
//     it (the left wing the one way round, the right the other), at most a
//     half-turn;
//   - each wing's volleys on 150 to 185 and 225 to 255, every 5th: five
//     bullets about the heading from its gun to the ship, 0.025 and 0.05
//     either side times the burst's width, at 0.15, 0.14 and 0.13 times it;
//     the width 1.0 at a burst's first volley, 0.2 more on each.
TEST(GEnemyMB03, TheWingsPhaseFiresWhereItsTablesSay) {
  using area3_headings::Turn;
  Fight f;
  const CEnemyPlayer* ship = harness::ShipInPlay(3.0f, -6.0f, 100000);
  f.Enter(K::kWingsPhase, 0);
  f.body->modelBlock.x = -1.0f;
  const K* wings[2] = {Fight::Piece(K::kLeftWing), Fight::Piece(K::kRightWing)};
  ASSERT_NE(wings[0], nullptr);
  ASSERT_NE(wings[1], nullptr);
  std::vector<int32_t> missilesAt, ringsAt, streamAt[2], volleysAt[2];
  std::vector<std::vector<float>> missiles, missilesTable, ringTurns, ringTable, ringSpeeds, ringSpeedsTable;
  std::vector<std::vector<float>> volleyTurns[2], volleyTable[2], volleySpeeds[2], volleySpeedsTable[2];
  std::vector<float> streamOff[2];  // each stream shot's heading off its table's
  int32_t streamShots[2] = {0, 0};
  float aim = 0.0f;
  for (int32_t frame = 0; frame < 800; ++frame) {
    const int32_t c = f.body->workInt[K::kCounter];
    const harness::Snapshot<CENormalAttack> bullets;
    const harness::Snapshot<CEneyMissile> launched;
    if (c == 0) aim = zet::GetDirectionAngle(f.body->GetPosition(), ship->GetPosition());
    f.Step();
    ASSERT_NEAR(Turn(f.body->workFloat[K::kAimHeading], aim), 0.0f, 1e-6f) << "the aim the body took at frame 0";
    if (const std::vector<CEneyMissile*> made = launched.New(); !made.empty()) {
      missilesAt.push_back(c);
      missiles.emplace_back();
      for (const CEneyMissile* m : made)
        missiles.back().insert(missiles.back().end(),
                               {static_cast<float>(m->kind), m->workFloat[kMissileTopSpeed], m->turnLimit});
      missilesTable.push_back({static_cast<float>(kMissileSwoop), 0.25f, 0.04f});
    }
    if (const std::vector<CENormalAttack*> ring = bullets.New(harness::OfKind{6}); !ring.empty()) {
      ringsAt.push_back(c);
      const float spin = f.body->workFloat[K::kRingSpin];
      std::vector<float> turns, speeds, table, speedsTable;
      for (const CENormalAttack* b : ring) {
        const bool left = b->GetX() < f.body->GetX();
        // Its turn from its place in the ring: a fifth of a half-turn.
        const float t = Turn(b->workFloat[kBulletHeading] - (left ? -spin : spin), 0.0f);
        turns.push_back(Turn(t, 0.2f * std::round(t / 0.2f)));
        speeds.push_back(b->initialSpeed);
      }
      for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 10; ++i) speedsTable.push_back(side == 0 ? 0.33f : 0.30f);
      std::sort(speeds.begin(), speeds.end(), std::greater<>());
      ringTurns.push_back(turns);
      ringTable.push_back(std::vector<float>(20, 0.0f));
      ringSpeeds.push_back(speeds);
      ringSpeedsTable.push_back(speedsTable);
    }
    for (int w = 0; w < 2; ++w) {
      const float s = w == 0 ? -1.0f : 1.0f;
      const int32_t wc = wings[w]->workInt[K::kCounter];
      const auto mine = [&](const CENormalAttack& b) { return s * (b.GetX() - f.body->GetX()) > 0.0f; };
      for (const CENormalAttack* b : bullets.New(harness::OfKind{3})) {
        if (!mine(*b)) continue;
        if (streamAt[w].empty() || streamAt[w].back() != wc) streamAt[w].push_back(wc);
        const float sweep = s * std::min(0.025f * static_cast<float>(streamShots[w]++), 1.0f);
        streamOff[w].push_back(Turn(b->workFloat[kBulletHeading], aim + 1.0f + sweep));
      }
      std::vector<float> turns, speeds;
      const plat::Vector3 gun{wings[w]->GetX(), wings[w]->GetY(), wings[w]->GetZ() - 0.4f};
      const float d = zet::GetDirectionAngle(gun, ship->GetPosition());
      for (const CENormalAttack* b : bullets.New()) {
        if ((b->kind != 11 && b->kind != 1) || !mine(*b)) continue;
        turns.push_back(Turn(b->workFloat[kBulletHeading], d));
        speeds.push_back(b->initialSpeed);
      }
      if (turns.empty()) continue;
      volleysAt[w].push_back(wc);
      const float width = 1.0f + 0.2f * static_cast<float>((wc % 75) / 5);
      volleyTurns[w].push_back(turns);
      volleyTable[w].push_back({-0.05f * width, -0.025f * width, 0.0f, 0.025f * width, 0.05f * width});
      volleySpeeds[w].push_back(speeds);
      volleySpeedsTable[w].push_back({0.13f * width, 0.14f * width, 0.15f * width, 0.14f * width, 0.13f * width});
    }
  }
  std::vector<int32_t> every10, every15, even, volleyFrames;
  for (int32_t at = 370; at <= 670; at += 10) every10.push_back(at);
  for (int32_t at = 510; at <= 750; at += 15) every15.push_back(at);
  for (int32_t at = 2; at <= 118; at += 2) even.push_back(at);
  for (int32_t at : {150, 155, 160, 165, 170, 175, 180, 185, 225, 230, 235, 240, 245, 250, 255})
    volleyFrames.push_back(at);
  EXPECT_EQ(missilesAt, every10) << "the missiles' frames";
  EXPECT_TRUE(harness::VolleysNear(missilesAt, missiles, missilesTable, 1e-5f))
      << "each missile's kind, heading, speed and turn";
  EXPECT_EQ(ringsAt, every15) << "the rotating rings' frames";
  EXPECT_TRUE(harness::VolleysNear(ringsAt, ringTurns, ringTable, 1e-5f))
      << "each ring's headings off a fifth of a half-turn, once the ring spin is taken back (left) or off (right)";
  EXPECT_TRUE(harness::VolleysNear(ringsAt, ringSpeeds, ringSpeedsTable)) << "each ring's speeds";
  for (int w = 0; w < 2; ++w) {
    SCOPED_TRACE(w == 0 ? "the left wing" : "the right wing");
    EXPECT_EQ(streamAt[w], even) << "its stream's frames";
    EXPECT_TRUE(harness::FiguresNear(streamOff[w], std::vector<float>(streamOff[w].size(), 0.0f), 1e-5f))
        << "its stream's headings off the table's, shot by shot";
    EXPECT_EQ(volleysAt[w], volleyFrames) << "its volleys' frames";
    EXPECT_TRUE(harness::VolleysNear(volleysAt[w], volleyTurns[w], volleyTable[w], 1e-5f))
        << "its volleys' headings off the heading from its gun to the ship";
    EXPECT_TRUE(harness::VolleysNear(volleysAt[w], volleySpeeds[w], volleySpeedsTable[w], 1e-6f))
        << "its volleys' speeds";
  }
}

// A wing's wreck counts as lost on its first frame; an arm's only when it
// goes, 30 frames into its bursts, with its claw; both arms lost end the
// arms' phase.
TEST(GEnemyMB03, WingWrecksCountAtOnceArmWrecksWhenTheyGo) {
  Fight f;
  f.Enter(K::kWingsPhase);
  f.game.Step(10);
  K* wing = Fight::Piece(K::kLeftWing);
  ASSERT_NE(wing, nullptr);
  EXPECT_EQ(wing->hitFlags.shotHit, kHitTakesDamage);
  wing->life = 0;
  f.game.Step();
  EXPECT_EQ(wing->kind, K::kWingWreck);
  EXPECT_EQ(f.body->workInt[K::kPartsLost], 0);
  f.game.Step();
  EXPECT_EQ(f.body->workInt[K::kPartsLost], 1);

  // The turn-over: the other wing is wrecked unbroken (its wreck counts
  // too, cleared as the turn-over ends) and the arms unfold.
  f.Enter(K::kTurnOver);
  ASSERT_TRUE(f.StepUntil([&] { return f.body->workInt[K::kState] == K::kArmsPhase; }, 200));
  EXPECT_EQ(f.body->workInt[K::kPartsLost], 0);
  EXPECT_EQ(CountObjects<K>(K::kWingWreck), 0u) << "the wing wrecks go as the arms' phase starts";
  f.game.Step();
  K* arm = Fight::Piece(K::kLeftArm);
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(arm->modelBlock.pitch, 0.0f) << "unfolded";
  const ObjectRef<K> leftArm(arm);
  arm->life = 0;
  f.game.Step();
  EXPECT_EQ(arm->kind, K::kArmWreck);
  int64_t frames = 0;
  while (leftArm.Live() != nullptr && frames < 100) {
    EXPECT_EQ(f.body->workInt[K::kPartsLost], 0) << frames;
    f.game.Step();
    ++frames;
  }
  EXPECT_EQ(frames, kArmWreckFrames + 1) << "a frame to set out, then 30 of bursts";
  EXPECT_EQ(f.body->workInt[K::kPartsLost], 1);
  EXPECT_EQ(CountObjects<K>(K::kLeftClaw), 0u);
  Fight::Piece(K::kRightArm)->life = 0;
  ASSERT_TRUE(f.StepUntil([&] { return f.body->workInt[K::kState] == K::kTurnToFace; }, 40));
}

// What the difficulty changes, from its three-entry tables, and where each
// volley flies: the arms' phase's first cycle (from the turn-over, so that
// the arms and claws unfold) and the shields' first 500 frames.
//   - the fans on frames 0 and 60: six headings 0.1 apart opening backward
//     and outward from each side gun (the left's -0.25 to -0.75, the
//     right's 0.25 to 0.75), in 4, 5 or 6 speed layers from 0.16, each
//     0.0625 faster (48, 60 or 72 bullets);
//   - the aimed rings on 420 and 440: directions 0.4, 0.2 or 0.1 apart
//     from the heading to the ship (5, 10 or 20), each a pair from the two
//     guns 0.001 either side of it, in five layers from 0.12 (50, 100 or
//     200 bullets);
//   - the claws' homing lasers on their frames 210, 240, 300 and 330, on
//     every difficulty: three from each claw at 0.8, 1.0 and 1.2, at 0.15;
//   - the shields' rings on every 16th, 12th or 8th frame of their counter
//     below 120 (7, 9 or 14 a cycle): seven bullets from each shield at
//     0.33, 0.3 of a half-turn apart, turned back by its spin, which grows
//     0.002 a frame on the left shield and falls 0.002 on the right.
TEST(GEnemyMB03, VolleysByDifficulty) {
  using area3_headings::HeadingsAre;
  struct Case {
    int32_t difficulty;
    size_t fan;
    int32_t fanLayers;
    size_t aimedRing;
    float ringStep;  // half-turns between its directions
    size_t shieldRings;
    int32_t shieldEvery;  // frames of the shields' counter
  };
  const Case cases[] = {{0, 48, 4, 50, 0.4f, 7, 16}, {1, 60, 5, 100, 0.2f, 9, 12}, {2, 72, 6, 200, 0.1f, 14, 8}};
  const auto speeds = [](const std::vector<CENormalAttack*>& bullets) {
    std::vector<float> s;
    for (const CENormalAttack* b : bullets) s.push_back(b->initialSpeed);
    std::sort(s.begin(), s.end());
    return s;
  };
  const auto headings = [](const auto& shots) {
    std::vector<float> h;
    for (const auto* b : shots) h.push_back(b->workFloat[0]);
    return h;
  };
  // `layers` speeds from `from`, each 0.0625 faster, each `times` over.
  const auto layered = [](float from, int32_t layers, size_t times) {
    std::vector<float> s;
    for (int32_t i = 0; i < layers; ++i) s.insert(s.end(), times, from + static_cast<float>(i) * 0.0625f);
    return s;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    Fight f(c.difficulty);
    const CEnemyPlayer* ship = harness::ShipInPlay(2.0f, -6.0f, 100000);
    f.Enter(K::kTurnOver);
    ASSERT_TRUE(f.StepUntil([&] { return f.body->workInt[K::kState] == K::kArmsPhase; }, 300));
    const K* claw = Fight::Piece(K::kLeftClaw);
    ASSERT_NE(claw, nullptr);
    std::vector<int32_t> fansAt, ringsAt, clawsAt;
    std::vector<float> fanTable;
    for (float a = 0.0f; a <= 0.5f; a += 0.1f) {
      for (int32_t i = 0; i < c.fanLayers; ++i) fanTable.insert(fanTable.end(), {-0.25f - a, 0.25f + a});
    }
    for (int frame = 0; frame < 512; ++frame) {
      const int32_t counter = f.body->workInt[K::kCounter];
      const float d = zet::GetDirectionAngle(f.body->GetPosition(), ship->GetPosition());
      const harness::Snapshot<CENormalAttack> bullets;
      const harness::Snapshot<CEHomingLaser001> lasers;
      f.Step();
      if (const std::vector<CENormalAttack*> fan = bullets.New(harness::OfKind{5}); !fan.empty()) {
        fansAt.push_back(counter);
        EXPECT_EQ(fan.size(), c.fan) << "the fan's bullets at frame " << counter;
        EXPECT_TRUE(harness::FiguresNear(speeds(fan), layered(0.16f, c.fanLayers, 2 * 6)))
            << "the fan's speeds at frame " << counter << ": six headings a gun, two guns";
        EXPECT_TRUE(HeadingsAre(headings(fan), fanTable)) << "the fan's headings at frame " << counter;
      }
      if (const std::vector<CENormalAttack*> ring = bullets.New(harness::OfKind{6}); !ring.empty()) {
        ringsAt.push_back(counter);
        EXPECT_EQ(ring.size(), c.aimedRing) << "the aimed ring's bullets at frame " << counter;
        EXPECT_TRUE(harness::FiguresNear(speeds(ring), layered(0.12f, 5, c.aimedRing / 5)))
            << "the aimed ring's speeds at frame " << counter;
        std::vector<float> table;
        for (float a = 0.0f; a < 2.0f; a += c.ringStep) {
          for (int layer = 0; layer < 5; ++layer) table.insert(table.end(), {a + d + 0.001f, a + d - 0.001f});
        }
        EXPECT_TRUE(HeadingsAre(headings(ring), table))
            << "the aimed ring's headings at frame " << counter << " about the heading to the ship, " << d;
      }
      if (const std::vector<CEHomingLaser001*> made = lasers.New(); !made.empty()) {
        clawsAt.push_back(claw->workInt[K::kCounter]);
        std::vector<float> laserSpeeds;
        for (const CEHomingLaser001* l : made) laserSpeeds.push_back(l->workFloat[kLaserSpeed]);
        EXPECT_TRUE(HeadingsAre(headings(made), {0.8f, 0.8f, 1.0f, 1.0f, 1.2f, 1.2f}))
            << "the claws' lasers' headings at their frame " << clawsAt.back();
        EXPECT_TRUE(harness::FiguresNear(laserSpeeds, std::vector<float>(6, 0.15f)))
            << "the claws' lasers' speeds at their frame " << clawsAt.back();
      }
    }
    EXPECT_EQ(fansAt, (std::vector<int32_t>{0, 60})) << "the fans' frames";
    EXPECT_EQ(ringsAt, (std::vector<int32_t>{420, 440})) << "the aimed rings' frames";
    EXPECT_EQ(clawsAt, (std::vector<int32_t>{210, 240, 300, 330})) << "the claws' lasers' frames (their counter)";

    // The shields fire from the body's turn, one cycle of 500 frames of
    // their own counter.
    f.Enter(K::kTurnToFace);
    const K* shields[2] = {Fight::Piece(K::kLeftShield), Fight::Piece(K::kRightShield)};
    ASSERT_NE(shields[0], nullptr);
    ASSERT_NE(shields[1], nullptr);
    std::vector<int32_t> ringsOf;  // the shields' counter at each ring
    std::vector<std::vector<float>> ringSpeeds;
    for (int frame = 0; frame < 501; ++frame) {
      const int32_t counter = shields[0]->workInt[K::kCounter];
      const harness::Snapshot<CENormalAttack> before;
      f.Step();
      const std::vector<CENormalAttack*> made = before.New(harness::OfKind{5});
      if (made.empty()) continue;
      ringsOf.push_back(counter);
      ringSpeeds.push_back(speeds(made));
      // The spin its state has turned on by, the frame it fires included.
      const float spin = 0.002f * static_cast<float>(counter + 1);
      for (int side = 0; side < 2; ++side) {
        std::vector<float> own, table;
        // Its own: the bullets nearer it than the other shield.
        const auto apart = [](const CENormalAttack* b, const K* k) {
          return std::hypot(b->GetX() - k->GetX(), b->GetZ() - k->GetZ());
        };
        for (const CENormalAttack* b : made)
          if (apart(b, shields[side]) < apart(b, shields[1 - side])) own.push_back(b->workFloat[kBulletHeading]);
        for (float a = 0.0f; a < 2.0f; a += 0.3f) table.push_back(side == 0 ? a - spin : a + spin);
        EXPECT_TRUE(HeadingsAre(own, table, 1e-4f))
            << (side == 0 ? "the left" : "the right") << " shield's ring at its frame " << counter;
      }
    }
    std::vector<int32_t> every;
    for (int32_t at = c.shieldEvery; at < 120; at += c.shieldEvery) every.push_back(at);
    EXPECT_EQ(ringsOf.size(), c.shieldRings) << "the shields' rings in a cycle";
    EXPECT_EQ(ringsOf, every) << "the shields' counter at each ring";
    EXPECT_TRUE(
        harness::VolleysNear(ringsOf, ringSpeeds, std::vector(ringsOf.size(), std::vector<float>(2 * 7, 0.33f))))
        << "the shields' rings: seven bullets each at 0.33";
  }
}

// The body's phase, its first cycle: it spins about on frame 0 the way
// round that faces it back from its side of the field (+ from the right)
// and faces the ship again at 120; it charges from 100 and fires its twin
// beams from 160 to 399, a head at each muzzle every frame, straight at
// the ship's side of the field (1.0), half wide from 160, widening 0.03 a
// frame after 220 and narrowing 0.03 a frame after 340; on 240 its six
// homing lasers from the side pods: from the right pod at 0.5, 0.65 and
// 0.8, from the left at 1.2, 1.35 and 1.5, at 0.35, 0.3 and 0.25 out from
// the middle, turning 0.025 a frame, the left pod's slowest 0.022.
TEST(GEnemyMB03, TheBodysPhaseSpinsChargesAndFiresItsBeamsAndLasers) {
  for (const float x : {3.0f, -3.0f}) {
    SCOPED_TRACE(x > 0.0f ? "on the right" : "on the left");
    Fight f;
    f.Enter(K::kBodyPhase);
    f.body->modelBlock.x = x;
    std::vector<float> spins;  // its yaw velocity after frames 0 and 120
    std::vector<int32_t> beamsAt, lasersAt;
    std::vector<std::vector<float>> beams, beamsTable;  // each frame's heads: heading, width
    std::vector<float> lasers;
    for (int32_t frame = 0; frame < 500; ++frame) {
      const harness::Snapshot<CEneyBeam> heads;
      const harness::Snapshot<CEHomingLaser001> before;
      f.Step();
      if (frame == 0 || frame == 120) spins.push_back(f.body->yawVelocity);
      // The beams' heads (the rest of each beam is the beam's own).
      if (const std::vector<CEneyBeam*> made = heads.New([](const CEneyBeam& b) { return b.kind == kBeamHead; });
          !made.empty()) {
        beamsAt.push_back(frame);
        beams.emplace_back();
        for (const CEneyBeam* b : made) beams.back().insert(beams.back().end(), {b->yaw, b->brightness});
        // The width its heads are made with: 0.5 from 160, 0.03 more a
        // frame after 220 (at most 1), 0.06 less after a head after 340.
        float width = 0.5f, head = 0.5f;
        for (int32_t at = 160; at <= frame; ++at) {
          if (at > 220) width = std::min(width + 0.03f, 1.0f);
          head = width;
          if (at > 340) width = std::max(width - 0.06f, 0.0f);
        }
        beamsTable.push_back({1.0f, head, 1.0f, head});
      }
      if (const std::vector<CEHomingLaser001*> made = before.New(); !made.empty()) {
        lasersAt.push_back(frame);
        for (const CEHomingLaser001* l : made)
          lasers.insert(lasers.end(), {l->GetX() > f.body->GetX() ? 1.0f : -1.0f, l->workFloat[kLaserHeading],
                                       l->workFloat[kLaserGivenSpeed], l->turnLimit});
      }
    }
    EXPECT_EQ(spins, (std::vector<float>{x > 0.0f ? 0.052359867f : -0.052359867f, 0.0f}))
        << "its spin after frame 0, a turn in 120 frames, and after 120";
    std::vector<int32_t> beamFrames;
    for (int32_t at = 160; at <= 399; ++at) beamFrames.push_back(at);
    EXPECT_EQ(beamsAt, beamFrames) << "the beams' frames";
    EXPECT_TRUE(harness::VolleysNear(beamsAt, beams, beamsTable, 1e-4f)) << "each frame's two heads: heading and width";
    EXPECT_EQ(lasersAt, std::vector<int32_t>{240}) << "the homing lasers' frame";
    EXPECT_TRUE(harness::FiguresNear(
        lasers, {1.0f,  0.5f, 0.35f, 0.025f, 1.0f,  0.65f, 0.3f, 0.025f, 1.0f,  0.8f, 0.25f, 0.025f,
                 -1.0f, 1.2f, 0.25f, 0.022f, -1.0f, 1.35f, 0.3f, 0.025f, -1.0f, 1.5f, 0.35f, 0.025f}))
        << "each homing laser's pod (1 right), heading, speed and turn, in the order fired";
  }
}

// The body's path through its phases, the ship held off to the left
// (x -4), each row from the state it starts in:
//   - it rises from below, 0.002 a frame faster while deeper than y -20,
//     at most 0.2 a frame, then a 16th of the way a frame to the plane;
//   - in the wings' phase it weaves for the ship's x (a thousandth a frame,
//     at most 0.02), swings about z 4.5 between 4 and 5, and dips 0.02 a
//     frame below the plane, down to y -1, from frame 281 of its cycle,
//     rising again from 760;
//   - turning over it closes a 32nd of the way a frame on (0, 0, 6) and,
//     turned a whole turn at its frame 40, rolls back at 0.1 a frame;
//   - in the arms' phase its dashes take it 870 steps of a 1536th (then of
//     a 1024th) of the way toward the ship's x and z -3 (then 9), on frames
//     0 to 59 and 60 to 119, still until 360 and 870 of a 1024th toward z 6
//     by 420;
//   - turning to face the ship its yaw closes a 16th of the way a frame on
//     a half-turn;
//   - leaving it flies off 0.002 a frame faster to the left, up and down
//     the field, rolling 0.002 a frame faster;
//   - destroyed, its wreck sinks and falls back 0.001 a frame faster,
//     pitching 0.025 and turning -0.01 a frame, for 180 frames, dropping no
//     items, its bursts sounding on 34 of them (every 8th below 90, every
//     4th from there) and the giant blast as it vanishes.
TEST(GEnemyMB03, TheBodysPathThroughItsPhases) {
  using namespace area3_paths;
  constexpr float kShipX = -4.0f;
  constexpr int64_t kRule = kAsItsRuleTakes, kEnd = kToTheEnd;
  constexpr float kDash = 870.0f, kWithin = 0.02f;
  struct Row {
    const char* what;
    int32_t state;  // entered at its count 0; the rise from where the body is made
    int64_t frames, killAt;
    std::vector<StateRun> runs;
    std::vector<Check> path;
  };
  const Row rows[] = {
      {"the rise and a cycle of the wings' phase",
       K::kRise,
       1150,
       -1,
       {{K::kRise, kRule}, {K::kWingsPhase, kEnd}},
       {SpeedsUp(Axis::kY, 0.002f, {K::kRise, 1}, {K::kRise, 90}),
        Steps(Axis::kY, 0.2f, {K::kRise, 110}, {K::kRise, 140}),
        Eases(Axis::kY, 0.0f, 0.0625f, {K::kRise, -30}, {K::kRise, -1}),
        Stays(Axis::kX, kShipX, 0.25f, Count(K::kWingsPhase, 350), Count(K::kWingsPhase, 799)),
        Stays(Axis::kZ, 4.5f, 0.52f, {K::kWingsPhase, 0}, {K::kWingsPhase, -1}),
        SpeedsUp(Axis::kZ, 0.0001f, Count(K::kWingsPhase, 1), Count(K::kWingsPhase, 40), 1e-6f),
        Stays(Axis::kY, 0.0f, 0.021f, Count(K::kWingsPhase, 1), Count(K::kWingsPhase, 281)),
        Steps(Axis::kY, -0.02f, Count(K::kWingsPhase, 283), Count(K::kWingsPhase, 330)),
        Stays(Axis::kY, -1.0f, 0.021f, Count(K::kWingsPhase, 340), Count(K::kWingsPhase, 760)),
        Steps(Axis::kY, 0.02f, Count(K::kWingsPhase, 763), Count(K::kWingsPhase, 790))}},
      {"the turn-over and a cycle of the arms' phase",
       K::kTurnOver,
       180 + 512,
       -1,
       {{K::kTurnOver, kRule}, {K::kArmsPhase, kEnd}},
       {Eases(Axis::kX, 0.0f, 1.0f / 32.0f, {K::kTurnOver, 1}, {K::kTurnOver, -1}),
        Eases(Axis::kY, 0.0f, 1.0f / 32.0f, {K::kTurnOver, 1}, {K::kTurnOver, -1}),
        Eases(Axis::kZ, 6.0f, 1.0f / 32.0f, {K::kTurnOver, 1}, {K::kTurnOver, -1}),
        Stays(Axis::kRoll, 0.0f, 0.0f, {K::kTurnOver, 0}, Count(K::kTurnOver, 39)),
        Steps(Axis::kRoll, -0.1f, Count(K::kTurnOver, 41), Count(K::kTurnOver, 80)),
        Covers(Axis::kX, kShipX, kDash / 1536.0f, Count(K::kArmsPhase, 0), Count(K::kArmsPhase, 60), kWithin),
        Covers(Axis::kZ, -3.0f, kDash / 1536.0f, Count(K::kArmsPhase, 0), Count(K::kArmsPhase, 60), kWithin),
        Covers(Axis::kX, kShipX, kDash / 1024.0f, Count(K::kArmsPhase, 60), Count(K::kArmsPhase, 120), kWithin),
        Covers(Axis::kZ, 9.0f, kDash / 1024.0f, Count(K::kArmsPhase, 60), Count(K::kArmsPhase, 120), kWithin),
        Steps(Axis::kX, 0.0f, Count(K::kArmsPhase, 122), Count(K::kArmsPhase, 360)),
        Steps(Axis::kZ, 0.0f, Count(K::kArmsPhase, 122), Count(K::kArmsPhase, 360)),
        Covers(Axis::kZ, 6.0f, kDash / 1024.0f, Count(K::kArmsPhase, 360), Count(K::kArmsPhase, 420), kWithin)}},
      {"the turn to face the ship",
       K::kTurnToFace,
       100,
       -1,
       {{K::kTurnToFace, kRule}, {K::kBodyPhase, kEnd}},
       {Eases(Axis::kYaw, kPi, 0.0625f, {K::kTurnToFace, 1}, {K::kTurnToFace, -2})}},
      {"the departure",
       K::kDeparture,
       200,
       -1,
       {{K::kDeparture, kEnd}},
       {SpeedsUp(Axis::kX, -0.002f, {K::kDeparture, 1}, {K::kDeparture, -1}),
        SpeedsUp(Axis::kY, 0.002f, {K::kDeparture, 1}, {K::kDeparture, -1}),
        SpeedsUp(Axis::kZ, -0.002f, {K::kDeparture, 1}, {K::kDeparture, -1}),
        SpeedsUp(Axis::kRoll, 0.002f, {K::kDeparture, 1}, {K::kDeparture, -1})}},
      {"destroyed",
       K::kBodyPhase,
       200,
       10,
       {{K::kBodyPhase, 10}, {0, 1}, {1, 180}, {K::kWreckVanished, kEnd}},
       {SpeedsUp(Axis::kY, -0.001f, {1, 1}, {1, -1}), SpeedsUp(Axis::kZ, -0.001f, {1, 1}, {1, -1}),
        Steps(Axis::kPitch, 0.025f, {1, 1}, {1, -1}), Steps(Axis::kYaw, -0.01f, {1, 1}, {1, -1})}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Fight f;
    harness::ShipInPlay(kShipX, -6.0f, 0);
    if (r.state != K::kRise) {
      f.Enter(r.state);
    } else {
      f.body->workInt[K::kState] = K::kRise;
    }
    const lives::Life life = lives::Follow(f.game, f.body, {.frames = r.frames, .killAt = r.killAt});
    EXPECT_TRUE(RunsAre(life, r.runs));
    EXPECT_TRUE(AllHold(life, r.path));
    if (r.killAt < 0) continue;
    EXPECT_EQ(life.ItemKinds(), std::vector<int32_t>{}) << "it drops no items\n" << life.Story();
    const int64_t vanishes = FrameOf(life, {K::kWreckVanished, 0});
    const std::vector<int64_t> bursts = life.SoundFrames(kSeExplode2);
    EXPECT_EQ(std::count_if(bursts.begin(), bursts.end(), [&](int64_t at) { return at < vanishes; }), 34)
        << "its bursts' sounds\n"
        << life.Story();
    EXPECT_EQ(life.SoundFrames(kSeExplode5), std::vector<int64_t>{vanishes}) << "the giant blast as it vanishes\n"
                                                                             << life.Story();
  }
}

// Where each of the body's shots leaves from, from where the body stood as
// it fired, by the frame of its count (the body at x -1 or 3, the ship off
// to the side):
//   - the wings' phase's missiles 1 below it, its rotating rings from its
//     guns 1.2 either side, the left's 0.2 further down the field;
//   - the arms' phase's fans from both guns 0.2 down the field, the left's
//     opening to the left (from -0.25), and its aimed rings from them 0.3
//     down the field, a thousandth to either side of the aim;
//   - the body's phase's beam heads at its muzzles 2 either side and 2.2
//     ahead of it (down the field as it faces the ship), and its homing
//     lasers from the pods 2.5 either side, 0.2 up the field, the right
//     pod's first.
TEST(GEnemyMB03, EachVolleyLeavesFromItsGuns) {
  struct Row {
    const char* what;
    int32_t state;
    float x;
    int32_t frames;
    std::vector<std::string> names;
    std::vector<launches::Launch> table;
  };
  std::vector<launches::Launch> wings, arms, body;
  for (int64_t c = 370; c <= 670; c += 10)
    wings.push_back({c, "missile 5", {{"x", 0.0f}, {"y", -1.0f}, {"z", 0.0f}, {"speed", 0.25f}, {"turn", 0.04f}}});
  for (int64_t c = 510; c <= 750; c += 15) {
    for (int i = 0; i < 10; ++i) {
      wings.push_back({c, "bullet 6", {{"x", -1.2f}, {"z", -0.2f}, {"speed", 0.33f}}});
      wings.push_back({c, "bullet 6", {{"x", 1.2f}, {"z", 0.0f}, {"speed", 0.30f}}});
    }
  }
  for (int64_t c : {0, 60}) {
    for (int a = 0; a <= 5; ++a) {
      for (int i = 0; i < 5; ++i) {
        const float turn = 0.1f * static_cast<float>(a), speed = 0.16f + 0.0625f * static_cast<float>(i);
        arms.push_back({c, "bullet 5", {{"x", -1.2f}, {"z", -0.2f}, {"heading", -0.25f - turn}, {"speed", speed}}});
        arms.push_back({c, "bullet 5", {{"x", 1.2f}, {"z", -0.2f}, {"heading", 0.25f + turn}, {"speed", speed}}});
      }
    }
  }
  for (int64_t c : {420, 440}) {
    for (int a = 0; a < 10; ++a) {
      for (int i = 0; i < 5; ++i) {
        const float turn = 0.2f * static_cast<float>(a), speed = 0.12f + 0.0625f * static_cast<float>(i);
        arms.push_back({c, "bullet 6", {{"x", -1.2f}, {"z", -0.3f}, {"off aim", turn + 0.001f}, {"speed", speed}}});
        arms.push_back({c, "bullet 6", {{"x", 1.2f}, {"z", -0.3f}, {"off aim", turn - 0.001f}, {"speed", speed}}});
      }
    }
  }
  body.push_back({160, "CEneyBeam 0", {{"x", -2.0f}, {"z", -2.2f}}});
  body.push_back({160, "CEneyBeam 0", {{"x", 2.0f}, {"z", -2.2f}}});
  for (int i = 0; i < 6; ++i)
    body.push_back({240, "homing laser 3", {{"x", i < 3 ? 2.5f : -2.5f}, {"field y", 0.0f}, {"z", 0.2f}}});
  const Row rows[] = {
      {"the wings' phase", K::kWingsPhase, -1.0f, 800, {"missile", "bullet 6"}, wings},
      {"the arms' phase", K::kArmsPhase, -1.0f, 500, {"bullet 5", "bullet 6"}, arms},
      {"the body's phase", K::kBodyPhase, 3.0f, 241, {"CEneyBeam 0", "homing laser"}, body},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Fight f;
    harness::ShipInPlay(3.0f, -6.0f, 100000);
    f.Enter(r.state, 0);
    f.body->modelBlock.x = r.x;
    launches::Log<CENormalAttack, CEneyMissile, CEHomingLaser001, CEneyBeam> log(f.body);
    for (int32_t frame = 0; frame < r.frames; ++frame) {
      const int32_t c = f.body->workInt[K::kCounter];
      log.Step(f.game, c, [&] { f.Step(); });
    }
    std::vector<launches::Launch> read;
    for (const std::string& name : r.names)
      for (const launches::Launch& l : log.Only(name))
        if (l.frame <= 160 || l.what.rfind("CEneyBeam", 0) != 0) read.push_back(l);
    std::stable_sort(read.begin(), read.end(),
                     [](const launches::Launch& a, const launches::Launch& b) { return a.frame < b.frame; });
    EXPECT_TRUE(launches::Are(read, r.table, 1e-3f));
  }
}

}  // namespace
}  // namespace area3_midboss_test
