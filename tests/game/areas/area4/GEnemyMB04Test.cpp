// Area 4's mid-boss: its construction table, the moment its body can be
// hit, its time limit, the blade-battery waves by difficulty, its report
// to the stage two frames after its body's end, and its blades, which
// harm the ship only through the row of boxes they carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DrawSink.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/NormalAttack.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area4/EnemyLives.h"
#include "tests/game/areas/area4/FiredShots.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/LaunchTable.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace gemb04_test {
namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using K = GEnemyMB04;

// Where a box keeps its offset on its parent.
constexpr int kBoxOffsetZ = 13;

// The fight's timers, as the mid-boss is timed: its attack cycle, five of
// which end the fight, the blade-battery waves within the first 768 frames
// of a cycle; the wreck's sides blowing up at its frames 120 and 160, and
// itself at 240; the flight off after the time limit.
constexpr int32_t kCycleFrames = 1152, kCyclesToTimeOut = 5, kBatteriesUntil = 768;
constexpr int32_t kLeftBlowsUpFrame = 120, kRightBlowsUpFrame = 160, kWreckFrames = 240;
constexpr int32_t kLeaveFrames = 240;

// Every kind as its row builds it: figures, hit boxes, how it hangs on the
// object it is given, where it starts.
TEST(GEnemyMB04, ConstructionTable) {
  using harness::Figures;
  using harness::Hangs;
  constexpr int32_t kBlock = kHitBlocks, kLives = kDestroyLivesOn, kBlast = kDestroyWithItemRing;
  const auto cube = [](float h) { return plat::Vector3{h, h, h}; };
  const auto arm = [&](int32_t model, float boxX) {
    return Figures{.model = model,
                   .hit = kBlock,
                   .harm = kHarmBody,
                   .destruction = kBlast,
                   .half = {0.7f, 0.7f, 4.0f},
                   .hangs = Hangs::kParent,
                   .boxes = {{{boxX, 0, -0.1f}, {2.0f, 0.7f, 1.2f}}}};
  };
  const auto segment = [&](int32_t model) {
    return Figures{.model = model,
                   .scale = 1.001f,
                   .hit = kBlock,
                   .harm = kHarmBody,
                   .destruction = kBlast,
                   .half = {2.0f, 0.7f, 1.2f},
                   .hangs = Hangs::kParent};
  };
  const auto battery = Figures{.model = 157,
                               .life = 3000,
                               .points = 2000,
                               .hit = kHitTakesDamage,
                               .harm = kHarmAttack,
                               .destruction = kBlast,
                               .half = cube(0.5f)};
  std::vector<harness::BoxFigures> bladeBoxes;
  for (float z : {-0.4f, 0.0f, -0.8f, 0.4f, -1.2f, 0.8f, -1.6f, 1.2f}) bladeBoxes.push_back({{0, 0, z}, cube(0.2f)});
  struct Row {
    int32_t kind;
    Figures figures;
    float offsetX;  // its place on its parent
  };
  const Row rows[] = {
      {K::kLeftArm, arm(153, 0.75f), -1.6f},        {K::kRightArm, arm(155, -0.75f), 1.6f},
      {K::kLeftSegmentInner, segment(154), -1.6f},  {K::kRightSegmentInner, segment(156), 1.6f},
      {K::kLeftSegmentMiddle, segment(154), -1.6f}, {K::kRightSegmentMiddle, segment(156), 1.6f},
      {K::kLeftSegmentOuter, segment(154), -1.6f},  {K::kRightSegmentOuter, segment(156), 1.6f},
  };
  GameHarness game({.area = 4});
  gMapScrollEnabled = 1;
  auto* stage = new harness::StillStage;
  auto* controller = new K(K::kController, 0.0f, 0.0f, 0.0f, stage);
  EXPECT_EQ(gMapScrollEnabled, 0) << "the controller stops the map";
  EXPECT_TRUE(
      harness::BuiltAs(*controller, stage,
                       {.model = 100, .hit = kBlock, .harm = kHarmBody, .half = {0, 0, 0}, .hangs = Hangs::kParent}));
  EXPECT_TRUE(harness::IsAt(controller->GetPosition(), {0, 0, 15}));
  auto* body = new K(K::kBody, 0.0f, 0.0f, 0.0f, controller);
  EXPECT_TRUE(harness::BuiltAs(*body, controller,
                               {.model = 152,
                                .scale = 2.9f,
                                .life = 12000,
                                .points = 15000,
                                .hit = kBlock,
                                .harm = kHarmBody,
                                .destruction = kLives,
                                .half = {2.7f, 0.7f, 2.5f},
                                .homing = 1,
                                .aim = 1,
                                .bladeStop = 1}));
  EXPECT_TRUE(harness::IsAt(body->GetPosition(), {0, 0, -20})) << "the body comes from behind";
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    auto* piece = new K(r.kind, 3.0f, 0.0f, 4.0f, body);
    EXPECT_TRUE(harness::BuiltAs(*piece, body, r.figures));
    EXPECT_EQ(piece->workFloat[K::kOffsetX], r.offsetX);
  }
  for (int32_t kind : {K::kBatteryTurningLeft, K::kBatteryTurningRight}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    auto* b = new K(kind, 3.0f, 0.0f, 4.0f, nullptr);
    EXPECT_TRUE(harness::BuiltAs(*b, nullptr, battery));
    EXPECT_TRUE(harness::IsAt(b->GetPosition(), {3.0f, 0.0f, 4.0f})) << "a battery starts where it is made";
  }
  auto* battery0 = FindObjects<K>(K::kBatteryTurningLeft).front();
  auto* blade = new K(K::kBlade, 3.0f, 0.0f, 4.0f, battery0);
  EXPECT_TRUE(harness::BuiltAs(*blade, battery0,
                               {.model = 158,
                                .scale = 0.0f,
                                .harm = kHarmBody,
                                .destruction = kLives,
                                .half = cube(0.1f),
                                .hangs = Hangs::kParentAndOwner,
                                .boxes = bladeBoxes}));
  // The wreck's kind is only ever reached by the body rewriting itself: made
  // as one, it is only the common settings.
  auto* wreck = new K(K::kWreck, 3.0f, 0.0f, 4.0f, nullptr);
  EXPECT_TRUE(harness::BuiltAs(*wreck, nullptr, {.hit = kBlock, .harm = kHarmBody, .destruction = kLives}));
}

// The body in its attack cycle, at its frame `f`.
K* AttackingBody(GameHarness& game, int32_t f = 0, int32_t cycles = 0) {
  auto* body = new K(K::kBody, 0.0f, 0.0f, 0.0f, nullptr);
  game.Step();  // it makes its arms
  body->workInt[K::kState] = K::kAttack;
  body->workInt[K::kCounter] = f;
  body->workInt[K::kCycles] = cycles;
  body->modelBlock.z = 8.0f;
  body->velocityZ = 0.0f;
  return body;
}

TEST(GEnemyMB04, TheBodyCanBeHitFrom60FramesIntoItsFirstCycleOnly) {
  GameHarness game({.area = 4});
  K* body = AttackingBody(game);
  game.Step(60);
  EXPECT_EQ(body->hitFlags.shotHit, kHitBlocks) << "frames 0 to 59";
  game.Step();
  EXPECT_EQ(body->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(body->hitFlags.blastHit, kHitTakesDamage);
  EXPECT_EQ(body->hitFlags.playerHarm, kHarmAttack);
  // A later cycle's frame 60 changes nothing: blocked stays blocked.
  K* later = AttackingBody(game, 0, 1);
  game.Step(70);
  EXPECT_EQ(later->hitFlags.shotHit, kHitBlocks);
}

TEST(GEnemyMB04, FiveCyclesEndTheFightWithoutAKillAndTheBodyFliesOff) {
  GameHarness game({.area = 4});
  auto* controller = new K(K::kController, 0.0f, 0.0f, 0.0f, nullptr);
  game.Step();  // the controller makes its body
  K* body = FindObject<K>(K::kBody);
  ASSERT_NE(body, nullptr);
  body->workInt[K::kState] = K::kAttack;
  body->workInt[K::kCounter] = kCycleFrames - 2;
  body->workInt[K::kCycles] = kCyclesToTimeOut - 1;
  body->hitFlags.shotHit = body->hitFlags.blastHit = kHitTakesDamage;
  game.Step();
  EXPECT_EQ(body->State(), K::kAttack) << "frame 1150";
  game.Step();
  EXPECT_EQ(body->State(), K::kFinished) << "the fifth cycle ends at frame 1151";
  EXPECT_EQ(body->hitFlags.shotHit, kHitBlocks);
  EXPECT_EQ(body->destructionClass, kDestroyWithItemRing);
  game.Step();
  EXPECT_EQ(body->State(), K::kLeaving);
  EXPECT_EQ(controller->State(), K::kEnding);
  const int32_t score = gGameState->score;
  game.Step(kLeaveFrames - 1);
  EXPECT_NE(FindObject<K>(K::kBody), nullptr);
  EXPECT_GT(body->GetZ(), 8.0f) << "up the field";
  game.Step();
  EXPECT_EQ(FindObject<K>(K::kBody), nullptr) << "gone 240 frames after";
  EXPECT_EQ(CountObjects<K>(K::kLeftArm) + CountObjects<K>(K::kRightSegmentOuter), 0u) << "its arms with it";
  EXPECT_EQ(CountObjects<CEnemyItem>(), 0u) << "no items";
  EXPECT_EQ(gGameState->score, score);
}

// The fight as it sounds and lights up, by harness frames: the alert on
// the controller's first frame (which makes the body); the arms snap open
// 70 frames after the body stops at z 8 (60 frames' wait, 10 of opening)
// with the machine's sound and the body's swaying light, and fire their
// beams 160 frames after it stopped (sound 8), harmful from their 17th
// frame on (the width up from 0.5 by 0.03 a frame); destroyed, the wreck
// clears the field's bullets and blows up on its first frame, its left
// side at its 120th frame, its right at its 160th and itself at its 240th.
// No music changes, no flash, no camera script.
TEST(GEnemyMB04, ItsFightSoundsAndLightsUpOnItsFrames) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  cues::Log scene(game);
  scene.Listen({kSeAlert, kSeCannon2, kSeMachine2, kSeExplode3, kSeExplode5});
  scene.NameBy([](const CEnemyGlobal* o) -> std::string {
    const auto* m = dynamic_cast<const K*>(o);
    return m != nullptr && (m->kind == K::kBody || m->kind == K::kWreck) ? "the body" : "";
  });
  new K(K::kController, 0.0f, 0.0f, 0.0f, nullptr);
  int64_t stopped = -1, harmful = -1;
  const K* body = nullptr;
  const auto step = [&] {
    scene.StepWith([&] { game.Step(); });
    if (body == nullptr) body = FindObject<K>(K::kBody);
    if (stopped < 0 && body != nullptr && body->State() >= K::kOpen) stopped = game.Frame();
    for (const CEneyBeam* b : FindObjects<CEneyBeam>(kBeamHead)) {
      if (harmful < 0 && b->brightness == 1.0f && b->hitFlags.playerHarm != kHarmNone) harmful = game.Frame();
    }
  };
  while (stopped < 0 && game.Frame() < 400) step();
  ASSERT_GT(stopped, 0) << "the body never stopped";
  EXPECT_EQ(body->GetZ(), 8.0f) << "it stops at z 8";
  while (game.Frame() < stopped + 200) step();
  EXPECT_EQ(harmful, stopped + 160 + 17) << "the arms' beams harm from their 17th frame";
  ObjectRef<K> wreck(FindObject<K>(K::kBody));
  ASSERT_TRUE(wreck);
  wreck->life = 0;
  step();
  const int64_t killed = game.Frame();
  EXPECT_EQ(wreck->kind, K::kWreck);
  while (wreck && game.Frame() < killed + 300) step();
  EXPECT_FALSE(wreck) << "the wreck blew up";
  const cues::Rows want = {{1, "sound 6"},
                           {stopped + 70, "light 9 on the body"},
                           {stopped + 70, "sound 14"},
                           {stopped + 160, "sound 8"},
                           {killed + 1, "bullets cleared"},
                           {killed + 1, "sound 2"},
                           {killed + 1 + 120, "sound 2"},
                           {killed + 1 + 160, "sound 2"},
                           {killed + 1 + 240, "sound 4"}};
  EXPECT_TRUE(cues::RowsAre(scene.Framed(), want))
      << "by harness frames; the body stopped on " << stopped << ", was destroyed on " << killed;
}

TEST(GEnemyMB04, TheControllerReportsTwoFramesAfterTheBodysEndBegins) {
  GameHarness game({.area = 4, .playScene = &MakeArea4Stage});
  game.Step();
  auto* stage = FindObject<CBGArea004>();
  gStagePhase = CBGArea004::kMidBossPhase;
  stage->Counter() = 500;  // past the frame it makes a mid-boss of its own
  K* controller = MakeGEnemyMB04(stage);
  game.Step();
  EXPECT_EQ(gMapScrollEnabled, 0) << "stopped by its making";
  K* body = FindObject<K>(K::kBody);
  ASSERT_NE(body, nullptr);
  body->workInt[K::kState] = K::kAttack;
  body->life = 0;
  game.Step();
  EXPECT_EQ(body->kind, K::kWreck);
  EXPECT_EQ(CountObjects<CEnemyItem>(), 8u) << "the burst of eight";
  game.Step();  // the wreck's first frame: its word to the controller
  ASSERT_EQ(controller->State(), K::kEnding);
  EXPECT_EQ(stage->SubState(), 0);
  game.Step();
  EXPECT_EQ(stage->SubState(), 0);
  game.Step();
  EXPECT_EQ(stage->SubState(), 1) << "two frames after";
  EXPECT_EQ(FindObject<K>(K::kController), nullptr);
}

TEST(GEnemyMB04, TheWreckBlowsUpItsLeftSideAt120ItsRightAt160AndItselfAt240) {
  GameHarness game({.area = 4});
  K* body = AttackingBody(game);
  body->life = 0;
  game.Step(2);  // the kill, the wreck's first frame
  std::vector<int32_t> leftGone, rightGone;
  for (int32_t f = 1; f <= kWreckFrames; ++f) {
    game.Step();
    if (leftGone.empty() && CountObjects<K>(K::kLeftArm) == 0) leftGone.push_back(f);
    if (rightGone.empty() && CountObjects<K>(K::kRightArm) == 0) rightGone.push_back(f);
    if (f == kWreckFrames - 1) {
      EXPECT_NE(FindObject<K>(K::kWreck), nullptr);
    }
  }
  EXPECT_EQ(leftGone, std::vector<int32_t>{kLeftBlowsUpFrame}) << "in the frame the wreck says so";
  EXPECT_EQ(rightGone, std::vector<int32_t>{kRightBlowsUpFrame});
  EXPECT_EQ(FindObject<K>(K::kWreck), nullptr);
  EXPECT_EQ(CountObjects<K>(K::kLeftSegmentOuter) + CountObjects<K>(K::kRightSegmentInner), 0u);
}

// The blade batteries' waves by difficulty, each three across the ship's x
// from just ahead of the body: on a period's start one turning the
// positive way 6 to the ship's right (0.5 ahead), one the negative way on
// its line and one the positive way 6 to its left (both 1.5 ahead); half a
// period on, the other way round (the outer two 0.5 ahead, the middle one
// 1.5). Each turns 0.02 a frame its way.
TEST(GEnemyMB04, BladeBatteriesComeInWavesOfThreeByDifficulty) {
  struct Case {
    int32_t difficulty;
    std::vector<int32_t> waves;  // frames of the cycle
  };
  const Case cases[] = {{0, {0, 384}}, {1, {0, 288, 576}}, {2, {0, 192, 384, 576}}};
  // A battery as (its turn on its first frame, x from the ship, z from the body).
  using Placed = std::tuple<float, float, float>;
  const std::multiset<Placed> onStart = {{0.02f, 6.0f, 0.5f}, {-0.02f, 0.0f, 1.5f}, {0.02f, -6.0f, 1.5f}};
  const std::multiset<Placed> onHalf = {{-0.02f, 6.0f, 0.5f}, {0.02f, 0.0f, 1.5f}, {-0.02f, -6.0f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    GameHarness game({.difficulty = c.difficulty, .area = 4, .shipCannotBeHit = true});
    harness::ShipInPlay(2.0f, -6.0f);
    const K* body = AttackingBody(game, 0, 1);
    std::vector<int32_t> waves;
    std::vector<std::multiset<Placed>> placed;
    for (int32_t f = 0; f < kBatteriesUntil + 10; ++f) {
      const harness::Snapshot<K> before;
      const float shipX = GetPlayerShip()->GetX();
      game.Step();
      std::multiset<Placed> wave;
      for (const K* m : before.New()) {
        if (m->kind != K::kBatteryTurningLeft && m->kind != K::kBatteryTurningRight) continue;
        const auto rounded = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
        wave.insert({rounded(m->modelBlock.yaw), rounded(m->GetX() - shipX), rounded(m->GetZ() - body->GetZ())});
      }
      if (wave.empty()) continue;
      waves.push_back(f);
      placed.push_back(wave);
    }
    EXPECT_EQ(waves, c.waves) << "the blade batteries: the frames of the cycle each wave is launched";
    for (size_t i = 0; i < placed.size() && i < waves.size(); ++i) {
      const bool half = i % 2 == 1;  // the waves alternate from a period's start
      EXPECT_EQ(placed[i], half ? onHalf : onStart)
          << "the wave on the cycle's frame " << waves[i] << ": (turn, x from the ship, z from the body)";
    }
  }
}

// An arm's bullet stream, past its frame 160 and the body's 256, a shot
// every 8th frame: none on easy (the beams alone), one bullet a shot at
// 0.175 on normal, on hard a second at 0.21. Both arms from frame 161 to
// 400: thirty shots each, the stream swinging from straight down the field
// toward the middle (the left arm's to the right of down, the right's to
// its left) by 0.03125 a shot, back at the first past 0.45 (the 15th,
// 0.46875) and out again at 0, which the 30th reaches.
TEST(GEnemyMB04, AnArmsBulletStreamByDifficulty) {
  struct Case {
    int32_t difficulty;
    std::map<float, size_t> fired;  // bullets by speed as fired
  };
  const Case cases[] = {{0, {}}, {1, {{0.175f, 60}}}, {2, {{0.175f, 60}, {0.21f, 60}}}};
  std::vector<float> swing;
  for (int32_t k = 1; k <= 30; ++k) swing.push_back(0.03125f * static_cast<float>(k <= 15 ? k : 30 - k));
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    GameHarness game({.difficulty = c.difficulty, .area = 4, .shipCannotBeHit = true});
    K* body = AttackingBody(game, 300, 1);
    game.Step();
    body->workInt[K::kCounter] = 300;
    for (K* arm : {FindObject<K>(K::kLeftArm), FindObject<K>(K::kRightArm)}) {
      ASSERT_NE(arm, nullptr);
      ASSERT_EQ(arm->workInt[K::kState], 2) << "attacking";
      arm->workInt[K::kCounter] = 160;
    }
    std::map<float, size_t> fired;
    std::vector<int64_t> shots;
    std::vector<float> left, right;  // each shot's heading, the first bullet's
    for (int64_t f = 0; f < 240; ++f) {
      const harness::Snapshot<CENormalAttack> before;
      game.Step();
      const std::vector<CENormalAttack*> made = before.New(harness::OfKind{5});
      if (!made.empty()) shots.push_back(f);
      std::map<bool, std::set<float>> headings;
      for (const CENormalAttack* b : made) {
        ++fired[area4_test::SpeedOf(*b)];
        headings[b->GetX() < body->GetX()].insert(area4_test::HeadingOf(*b));
      }
      for (const auto& [isLeft, h] : headings) {
        EXPECT_EQ(h.size(), 1u) << "a shot's bullets fly one way";
        (isLeft ? left : right).push_back(*h.begin());
      }
    }
    EXPECT_EQ(fired, c.fired) << "the arms' streams: bullets by speed as fired";
    EXPECT_EQ(harness::FrameGaps(shots), c.fired.empty() ? std::set<int64_t>{} : std::set<int64_t>{8})
        << "the arms' streams: frames between shots";
    if (c.fired.empty()) continue;
    std::vector<float> wantLeft, wantRight;
    for (float w : swing) {
      wantLeft.push_back(1.0f - w);
      wantRight.push_back(1.0f + w);
    }
    EXPECT_TRUE(harness::FiguresNear(left, wantLeft, 1e-5f)) << "the left arm's stream: each shot's heading";
    EXPECT_TRUE(harness::FiguresNear(right, wantRight, 1e-5f)) << "the right arm's stream: each shot's heading";
  }
}

// Where each arm fires from, by its count, from where it stands (normal):
// its beam's heads from its frame 160 0.25 outside its middle and 4 down the
// field, and past the body's frame 256 its stream every 8th frame from 0.5
// outside it and 2 down the field, at 0.175.
TEST(GEnemyMB04, EachArmFiresFromItsMuzzle) {
  for (int32_t kind : {K::kLeftArm, K::kRightArm}) {
    const float s = kind == K::kLeftArm ? -1.0f : 1.0f;
    SCOPED_TRACE(kind == K::kLeftArm ? "the left arm" : "the right arm");
    GameHarness game({.area = 4, .shipCannotBeHit = true});
    K* body = AttackingBody(game, 300, 1);
    game.Step();
    body->workInt[K::kCounter] = 300;
    K* arm = FindObject<K>(kind);
    ASSERT_NE(arm, nullptr);
    arm->workInt[K::kCounter] = 150;
    launches::Log<CEneyBeam, CENormalAttack> log(arm);
    for (int64_t f = 151; f <= 200; ++f) log.Step(game, f);
    std::vector<launches::Launch> table;
    for (int64_t f = 160; f <= 200; ++f) {
      table.push_back({f, "CEneyBeam 0", {{"x", 0.25f * s}, {"z", -4.0f}}});
      if (f > 160 && f % 8 == 0) table.push_back({f, "bullet 5", {{"x", 0.5f * s}, {"z", -2.0f}, {"speed", 0.175f}}});
    }
    std::vector<launches::Launch> read;
    for (const launches::Launch& l : log.Launches())
      if (l.what == "CEneyBeam 0" || l.what == "bullet 5") read.push_back(l);
    EXPECT_TRUE(launches::Are(read, table, 1e-3f));
  }
}

// The body's way and its end, and a blade battery's, with the ship waiting
// at (0, -10). The body comes from 20 behind the ship at height 4 (its
// first frame a step further back), rushes up the field, sinks to the play
// plane once past z 0 and stops at z 8, where it stands for the 70 frames
// of its opening and all its attack. Destroyed (worth 15000), it drops a
// burst of eight and its wreck falls slowly backward and down, no lower
// than 1 below the field: a big blast at once (sound 2), a pair of small
// ones every 4th frame (sound 1), its left side blowing up on its frame 120
// (the arm's bigger blast and its segments', sound 2), its right on 160, and
// the giant blast (sound 4) of its end 241 frames after the kill. A blade
// battery drifts down the field, speeding up by 0.001 a frame to 0.06,
// turning 0.02 a frame its way (kind 10 the negative way); shot down (worth
// 2000) it blows up at once with a ring of eight.
TEST(GEnemyMB04, TheBodysAndABatterysWayAndEnd) {
  using area4_test::Axis;
  using area4_test::kFromKill;
  const auto body = [](GameHarness&) -> CEnemyGlobal* { return new K(K::kBody, 0.0f, 0.0f, 0.0f, nullptr); };
  const auto battery = [](GameHarness&) -> CEnemyGlobal* {
    return new K(K::kBatteryTurningLeft, 0.0f, 0.0f, 10.0f, nullptr);
  };
  std::set<std::pair<int32_t, int64_t>> wreckSounds = {{kSeExplode3, 1},
                                                       {kSeExplode3, 1 + kLeftBlowsUpFrame},
                                                       {kSeExplode3, 1 + kRightBlowsUpFrame},
                                                       {kSeExplode5, 241}};
  for (int64_t f = 5; f <= 241; f += 4) wreckSounds.insert({kSeExplode2, f});
  const area4_test::LifeRow rows[] = {
      {.what = "the body",
       .make = body,
       .frames = 300,
       .lasts = {{K::kOpen, 70}},
       .moves = {{K::kArrive, 0, 42, 0, 0, +1},
                 {K::kArrive, 50, 65, 0, -1, +1},
                 {K::kOpen, 0, 69, 0, 0, 0},
                 {K::kAttack, 0, 100, 0, 0, 0}},
       .poses = {{K::kArrive, 0, Axis::kY, 4.0f, 4.0f},
                 {K::kArrive, 0, Axis::kZ, -21.0f, -21.0f},
                 {K::kOpen, 0, Axis::kZ, 8.0f, 8.0f},
                 {K::kOpen, 0, Axis::kY, 0.0f, 0.0f}},
       .heard = {{kSeMachine2, K::kAttack, {0}}, {kSeCannon2, K::kOpen, {160}}},
       // Open, it throws two sparks off each side, 5 out: outward, the one
       // rising and the other falling, both back down the field.
       .launched = {{K::kAttack,
                     {"CEnemyEffectCommon 35"},
                     {{0, "CEnemyEffectCommon 35", {{"x", -5.0f}, {"vx", -0.5f}, {"vy", 0.1f}, {"vz", -0.3f}}},
                      {0, "CEnemyEffectCommon 35", {{"x", -5.0f}, {"vx", -0.4f}, {"vy", -0.1f}, {"vz", -0.3f}}},
                      {0, "CEnemyEffectCommon 35", {{"x", 5.0f}, {"vx", 0.5f}, {"vy", 0.1f}, {"vz", -0.3f}}},
                      {0, "CEnemyEffectCommon 35", {{"x", 5.0f}, {"vx", 0.4f}, {"vy", -0.1f}, {"vz", -0.3f}}}},
                     1e-3f}}},
      {.what = "the body, destroyed",
       .make = body,
       .frames = 500,
       .killAt = 200,
       .moves = {{kFromKill, 5, 200, 0, -1, -1}},
       // Held at 1 below the field before each frame's fall (0.0001 a frame
       // faster each frame) moves it on.
       .poses = {{kFromKill, 240, Axis::kY, -1.0f - 0.0001f * 250, -1.0f}},
       .end = {.points = 15000,
               .items = area4_test::Items(kItemGauge, 8),
               .blasts = {{kExplosionBig, 1},
                          {kExplosionBigRings, 1 + kLeftBlowsUpFrame},
                          {kExplosionBig, 1 + kLeftBlowsUpFrame},
                          {kExplosionBigRings, 1 + kRightBlowsUpFrame},
                          {kExplosionBig, 1 + kRightBlowsUpFrame},
                          {kExplosionGiant, 241}},
               .sounds = wreckSounds,
               .wreck = 241},
       // Its small blasts are thrown straight back down the field 0.8 a
       // frame faster than it falls (give or take a 16th), between its
       // first big blast's fireballs and its side's blowing up.
       .launched =
           {{kFromKill, {"explosion 2"}, {{10, "explosion 2", {{"vx", 0.0f}, {"dvz", -0.8f}}}}, 0.064f, true, 121}}},
      {.what = "a blade battery",
       .make = battery,
       .frames = 201,
       .moves = {{1, 0, 60, 0, 0, -1, 0.001f * 60 * 61 / 2}, {1, 100, 200, 0, 0, -1, 100 * 0.06f}},
       .poses = {{1, 10, Axis::kYaw, -0.22f - 1e-4f, -0.22f + 1e-4f}}},
      {.what = "a blade battery, shot down",
       .make = battery,
       .frames = 10,
       .killAt = 5,
       .end = {.points = 2000,
               .items = area4_test::Items(kItemGauge, 8),
               .blasts = {{kExplosionBig, 0}},
               .sounds = {{kSeExplode3, 0}}}},
  };
  for (const area4_test::LifeRow& row : rows) area4_test::ExpectLife(row);
}

// The arms stand 5 beside the body's middle with the arms shut and 9 with
// them open, the segments 3.5, 5 and 6.5 times the opening (inside the
// body when shut), each on its side: the pieces as the player sees the
// arms close and open.
TEST(GEnemyMB04, TheArmsAndSegmentsStandBesideTheBodyByItsOpening) {
  struct Row {
    int32_t kind;
    float shut, open;  // x from the body's middle
  };
  const Row rows[] = {
      {K::kLeftArm, -5.0f, -9.0f},         {K::kRightArm, 5.0f, 9.0f},           {K::kLeftSegmentInner, 0.0f, -3.5f},
      {K::kRightSegmentInner, 0.0f, 3.5f}, {K::kLeftSegmentMiddle, 0.0f, -5.0f}, {K::kRightSegmentMiddle, 0.0f, 5.0f},
      {K::kLeftSegmentOuter, 0.0f, -6.5f}, {K::kRightSegmentOuter, 0.0f, 6.5f},
  };
  GameHarness game({.area = 4});
  auto* body = new K(K::kBody, 0.0f, 0.0f, 0.0f, nullptr);
  game.Step();  // it makes its arms
  for (const float opening : {0.0f, 0.5f, 1.0f}) {
    // Stopped, before its arms begin to open by themselves.
    body->workInt[K::kState] = K::kOpen;
    body->workInt[K::kCounter] = 0;
    body->velocityY = body->velocityZ = 0.0f;
    body->workFloat[K::kOpening] = opening;
    game.Step();
    for (const Row& r : rows) {
      const K* piece = FindObject<K>(r.kind);
      ASSERT_NE(piece, nullptr);
      const float want = r.shut * (1.0f - opening) + r.open * opening;
      EXPECT_NEAR(piece->GetX() - body->GetX(), want, 1e-4f)
          << "kind " << r.kind << " with the arms " << opening << " open: x from the body's middle";
      EXPECT_NEAR(piece->GetZ(), body->GetZ(), 1e-4f) << "kind " << r.kind << ": level with the body";
    }
  }
}

TEST(GEnemyMB04, BladesCannotBeShotAndHarmThroughTheirRowOfBoxesAlongTheBlade) {
  GameHarness game({.area = 4});
  auto* battery = new K(K::kBatteryTurningRight, 0.0f, 0.0f, 5.0f, nullptr);
  game.Step(25);
  const auto blades = FindObjects<K>(K::kBlade);
  ASSERT_EQ(blades.size(), 3u);
  for (const K* blade : blades) {
    SCOPED_TRACE("blade " + std::to_string(blade->workInt[K::kBladeIndex]));
    EXPECT_EQ(blade->hitFlags.shotHit, kHitNone);
    EXPECT_EQ(blade->hitFlags.blastHit, kHitNone);
    EXPECT_FLOAT_EQ(blade->modelBlock.scale, 1.0f) << "grown in 20 frames";
    EXPECT_EQ(blade->workInt[K::kFade], 255);
    float lowest = 0.0f, highest = 0.0f;
    size_t boxes = 0;
    for (const CEnemyDamageObject* box : harness::HitBoxesOf(blade)) {
      ++boxes;
      EXPECT_EQ(box->hitFlags.playerHarm, kHarmBody) << "the blade's harm, copied";
      EXPECT_EQ(box->hitFlags.shotHit, kHitNone);
      lowest = std::min(lowest, box->workFloat[kBoxOffsetZ]);
      highest = std::max(highest, box->workFloat[kBoxOffsetZ]);
    }
    EXPECT_EQ(boxes, 8u);
    EXPECT_FLOAT_EQ(lowest, -1.6f);
    EXPECT_FLOAT_EQ(highest, 1.2f);
    const float dx = blade->GetX() - battery->GetX(), dz = blade->GetZ() - battery->GetZ();
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 3.0f, 1e-4f) << "3 out from the battery";
    // A third of a turn (0.66667 of a half-turn) on from the one before,
    // round from the battery's own heading.
    const float bearing = std::atan2(dx, dz) / 3.141592f;
    const float want = battery->GetYaw() / 3.141592f + 0.66667f * static_cast<float>(blade->workInt[K::kBladeIndex]);
    float off = bearing - want;
    off -= 2.0f * std::floor((off + 1.0f) / 2.0f);
    EXPECT_NEAR(off, 0.0f, 1e-4f) << "its bearing from the battery, " << bearing << " half-turns, the battery turned "
                                  << battery->GetYaw() / 3.141592f;
  }
  battery->life = 0;
  game.Step(2);
  EXPECT_EQ(CountObjects<K>(K::kBlade), 0u) << "gone with their battery";
}

}  // namespace
}  // namespace gemb04_test
