// The final boss's fighting pieces: the rules that end their fights (the
// front's break and the body's move on, the halves' relayed and direct
// damage, an arm's destruction running down its chain, the wrecks' fall),
// the tips' laser distance and heading, the drone bits' stations, the
// seekers' spin and flight, how the pieces that only turn move (the hub,
// the wings, the pivots, the banners) and the glows. What the fighting
// pieces fire is read in GSLastBosspartsFireTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/Render3DObject.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/ShipFace.h"
#include "game/player/Player.h"
#include "game/screen/FadeMask.h"
#include "tests/game/areas/area5/ShotFigures.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace area5_test::gslast_bossparts_test {
namespace {

using harness::ModelSlot;

using harness::GameHarness;
using B = GSLastBoss;
using P = GSLastBossparts;

// The final boss's own figures, which the tests step by (the program's
// constants would agree with a wrong figure).
constexpr int32_t kBodyLife = 24000;
constexpr int32_t kFrontCycle = 1600, kFrontCycles = 4;  // the front gives up after four of the body's drift cycles
constexpr int32_t kRecentreFrames = 120;                 // after the first battle

void KillAll() {
  for (CEnemyGlobal* o : harness::FindObjects<CEnemyGlobal>()) {
    if (dynamic_cast<GSLastBoss*>(o) != nullptr || dynamic_cast<GSLastBossparts*>(o) != nullptr) KillObject(o);
  }
}

// Left alone, the front gives up when the body's frame passes 1599 for the
// fourth time; destroyed, it breaks on the next frame. Either way the body
// moves from 4 to 5 once, 121 frames after the break, as the front goes.
TEST(GSLastBossparts, TheFrontBreaksAtLifeZeroOrItsFourthCycleAndMovesTheBodyOnOnce) {
  struct Case {
    const char* what;
    int32_t cyclesBefore, bodyFrame;
    bool destroyed;
  };
  for (const Case c :
       {Case{"out of time", kFrontCycles - 1, kFrontCycle - 3, false},
        Case{"not yet out of time", kFrontCycles - 2, kFrontCycle - 3, false}, Case{"destroyed", 0, 100, true}}) {
    SCOPED_TRACE(c.what);
    GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* body = new GSLastBoss(nullptr, B::kBody);
    body->workInt[B::kState] = B::kFrontFight;
    body->workInt[B::kFrame] = c.bodyFrame;
    auto* front = new GSLastBossparts(P::kFront, 0.0f, 0.0f, 0.0f, body);
    const ObjectRef<> alive(front);
    front->workInt[P::kState] = B::kSettled;
    front->workInt[P::kCycles] = c.cyclesBefore;
    game.Step();
    ASSERT_EQ(front->workInt[P::kState], B::kFrontFight);
    EXPECT_EQ(front->hitFlags.shotHit, kHitTakesDamage);
    if (c.destroyed) front->life = 0;
    game.Step();
    const bool breaks = c.destroyed || c.cyclesBefore == kFrontCycles - 1;
    EXPECT_EQ(front->workInt[P::kState], breaks ? B::kFrontBroken : B::kFrontFight)
        << "the front's break at its " << kFrontCycles << "th passing of frame " << kFrontCycle - 1;
    if (!breaks) {
      EXPECT_EQ(front->life, 8000);
      KillAll();
      game.Step();
      continue;
    }
    game.Step(120);
    EXPECT_EQ(body->workInt[B::kState], B::kFrontFight) << "the body moved on before the front's 121 frames";
    ASSERT_NE(alive.Live(), nullptr);
    game.Step();
    EXPECT_EQ(body->workInt[B::kState], B::kFrontBroken);
    game.Step();
    EXPECT_EQ(alive.Live(), nullptr);
    EXPECT_EQ(body->workInt[B::kState], B::kOpen) << "moved on once, then by itself";
    KillAll();
    game.Step();
  }
}

// The body's share of its hits never takes a half's last point; the
// player's own hits do. A destroyed half burns 121 frames before it counts.
TEST(GSLastBossparts, RelayedDamageNeverFinishesABodyHalfButADirectHitDoes) {
  struct Case {
    const char* what;
    int32_t life, bodyDamage, directDamage;
    int32_t lifeAfter;
    bool destroyed;
  };
  const Case cases[] = {
      {"relayed 100 spares 100", 100, 400, 0, 100, false},
      {"relayed 99 leaves 1", 100, 396, 0, 1, false},
      {"relayed 100 leaves 1 of 101", 101, 400, 0, 1, false},
      {"a direct hit of 100 destroys 100", 100, 0, 100, 0, true},
      {"a direct hit as well as the relay", 100, 400, 100, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* body = new GSLastBoss(nullptr, B::kBody);
    body->workInt[B::kState] = B::kFirstBattle;
    body->workInt[B::kFrame] = 100;
    new GSLastBossparts(P::kPivotLeft, 0.0f, 0.0f, 0.0f, body);
    game.Step();
    GSLastBossparts* half = harness::FindObject<GSLastBossparts>(P::kHalfLeft);
    ASSERT_NE(half, nullptr);
    half->workInt[P::kState] = B::kFirstBattle;
    game.Step();
    half->life = c.life - c.directDamage;
    body->life = kBodyLife - c.bodyDamage;
    game.Step();
    EXPECT_EQ(half->life, c.lifeAfter);
    EXPECT_EQ(half->workInt[P::kState], c.destroyed ? B::kRecentre : B::kFirstBattle);
    if (c.destroyed) {
      EXPECT_EQ(half->hitFlags.shotHit, kHitBlocks);
      game.Step(120);
      EXPECT_EQ(body->workInt[B::kDestroyed], 0) << "the half counted before its 121 frames of burning";
      game.Step();
      EXPECT_EQ(body->workInt[B::kDestroyed], 1) << "the half did not count after its 121 frames of burning";
      EXPECT_EQ(half->workInt[P::kState], B::kArmsUp);
    }
    KillAll();
    game.Step();
  }
}

// What the difficulty changes of the first two targets. The front, in its
// cycle of 1600 frames (moved on past its twin beams): its missile fans
// (eight missiles at 0.35 every 20, 16 or 12 frames of 61 to 299, at 1.25
// to 1.625 on the left and 0.75 down to 0.375 on the right), its aimed
// twin fans (four volleys of three rows, at 0.125, 0.145 and 0.165, from
// each gun about its own aim, the spread stepping by 0.12, 0.1 or 0.08
// while below 0.4: widest 0.36, 0.3 or 0.4 to either side), its
// homing-laser volleys (ten, the left pod's at 1.5 and 1.25 and the right
// pod's at 0.5 and 0.75, at 0.25 and 0.15, and on hard a third at 0.35,
// the left's at 1.75 and the right's at 0.25). A body
// half's stream in the first battle (every 5, 4 or 3 frames of 1200 to
// 1439, one bullet at 0.25, two with one at 0.3125, three with one at
// 0.375).
TEST(GSLastBossparts, WhatTheDifficultyChanges) {
  struct Case {
    int32_t difficulty;
    size_t missiles;
    int64_t missileEvery;
    size_t fanBullets;
    float fanSpan;  // of one gun's volley
    std::vector<float> spreads;
    size_t homing;
    std::vector<float> homingSpeeds;
    size_t stream;
    int64_t streamEvery;
    std::vector<float> streamSpeeds;
  };
  const Case cases[] = {
      {0,
       11 * 8,
       20,
       4 * 2 * 3 * 8,
       0.72f,
       {0.0f, 0.12f, 0.24f, 0.36f},
       10 * 2,
       {0.15f, 0.25f},
       2 * 48 * 1,
       5,
       {0.25f}},
      {1,
       15 * 8,
       16,
       4 * 2 * 3 * 8,
       0.6f,
       {0.0f, 0.1f, 0.2f, 0.3f},
       10 * 2,
       {0.15f, 0.25f},
       2 * 60 * 2,
       4,
       {0.25f, 0.3125f}},
      {2,
       19 * 8,
       12,
       4 * 2 * 3 * 12,
       0.8f,
       {0.0f, 0.08f, 0.16f, 0.24f, 0.32f, 0.4f},
       10 * 3,
       {0.15f, 0.25f, 0.35f},
       2 * 80 * 3,
       3,
       {0.25f, 0.3125f, 0.375f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    {
      GameHarness game({.difficulty = c.difficulty, .area = 5, .draw = harness::DrawMode::kDrop});
      harness::ShipInPlay(0.0f, -6.0f, 100000);
      auto* body = new GSLastBoss(nullptr, B::kBody);
      body->modelBlock.y = 0.0f;
      body->modelBlock.z = 6.0f;
      body->workInt[B::kState] = B::kFrontFight;
      auto* front = new GSLastBossparts(P::kFront, 0.0f, 0.0f, 0.0f, body);
      front->workInt[P::kState] = B::kSettled;
      game.Step();
      ASSERT_EQ(front->workInt[P::kState], B::kFrontFight);
      body->workInt[B::kFrame] = 0;
      size_t missiles = 0, fanBullets = 0, homing = 0;
      float span = 0.0f;
      std::vector<int64_t> missileFrames;
      std::vector<int32_t> fanFrames, homingFrames;
      SpeedsSeen missileSpeeds, fanSpeeds, homingSpeeds;
      volleys::Log<CEneyMissile> missileLog;
      volleys::Log<CENormalAttack> leftFans, rightFans;
      volleys::Log<CEHomingLaser001> homingLog;
      while (body->workInt[B::kFrame] < 1100) {
        // Past the twin beams, which the difficulty does not change.
        if (body->workInt[B::kFrame] == 500) body->workInt[B::kFrame] = 775;
        const harness::Snapshot<CEneyMissile> launched;
        const harness::Snapshot<CENormalAttack> bullets;
        const harness::Snapshot<CEHomingLaser001> lasers;
        const int32_t frame = body->workInt[B::kFrame];
        game.Step();
        const std::vector<CEneyMissile*> fan = launched.New();
        missileLog.Note(game, frame, fan);
        missiles += fan.size();
        missileSpeeds.AddAll(fan);
        if (!fan.empty()) missileFrames.push_back(frame);
        const std::vector<CEHomingLaser001*> volley = lasers.New();
        homingLog.Note(game, frame, volley);
        if (!volley.empty()) homingFrames.push_back(frame);
        homing += volley.size();
        homingSpeeds.AddAll(volley);
        if (frame < 200 || frame >= 500) continue;
        float lowest = 10.0f, highest = -10.0f;
        const std::vector<CENormalAttack*> rows = bullets.New(harness::OfKind{2});
        // Each gun fans about its own aim at the ship from where the front
        // stood in the step (it keeps its place after).
        const plat::Vector3 at = front->GetPosition();
        const auto gun = [&](bool left) {
          return [=](const CENormalAttack& b) { return b.kind == 2 && (b.GetX() < at.x) == left; };
        };
        leftFans.Note(game, frame, bullets.New(gun(true)));
        leftFans.LastAlongLine(zet::GetDirectionAngle({at.x - 1.8f, at.y, at.z}, gPlayer->GetPosition()));
        rightFans.Note(game, frame, bullets.New(gun(false)));
        rightFans.LastAlongLine(zet::GetDirectionAngle({at.x + 1.8f, at.y, at.z}, gPlayer->GetPosition()));
        if (!rows.empty()) fanFrames.push_back(frame);
        fanSpeeds.AddAll(rows);
        for (const CENormalAttack* b : rows) {
          ++fanBullets;
          if (b->GetX() > front->GetX()) continue;  // the left gun's
          lowest = std::min(lowest, b->workFloat[0]);
          highest = std::max(highest, b->workFloat[0]);
        }
        if (span == 0.0f && highest > lowest) span = highest - lowest;
      }
      EXPECT_EQ(missiles, c.missiles) << "the front's missile fans";
      EXPECT_EQ(harness::FrameGaps(missileFrames), std::set<int64_t>{c.missileEvery})
          << "frames between the front's missile fans";
      EXPECT_TRUE(SpeedsAre(missileSpeeds, {0.35f})) << "the front's missile fans";
      EXPECT_EQ(fanFrames, (std::vector<int32_t>{256, 320, 384, 448})) << "the frames of the front's aimed twin fans";
      EXPECT_EQ(fanBullets, c.fanBullets) << "the front's aimed twin fans";
      EXPECT_NEAR(span, c.fanSpan, 1e-5f) << "the front's aimed twin fans' span";
      EXPECT_TRUE(SpeedsAre(fanSpeeds, {0.125f, 0.145f, 0.165f})) << "the front's aimed twin fans' rows";
      std::vector<int32_t> every32;  // from 780 to 1099, on 0 and 32 of each 64
      for (int32_t f = 800; f < 1100; f += 32) every32.push_back(f);
      EXPECT_EQ(homingFrames, every32) << "the frames of the front's homing-laser volleys";
      EXPECT_EQ(homing, c.homing) << "the front's homing-laser volleys";
      EXPECT_TRUE(SpeedsAre(homingSpeeds, c.homingSpeeds)) << "the front's homing-laser volleys";
      std::vector<volleys::Written> missileTable, fanTable, homingTable;
      for (size_t v = 0; v < missileLog.Volleys().size(); ++v) {
        missileTable.push_back({});
        for (int32_t i = 0; i < 4; ++i) {
          missileTable.back().push_back({9, 1.25f + 0.125f * i, 0.35f});
          missileTable.back().push_back({9, 0.75f - 0.125f * i, 0.35f});
        }
      }
      EXPECT_TRUE(volleys::ShotsAre(missileLog, missileTable)) << "the front's missile fans (kind, heading, speed)";
      for (size_t v = 0; v < 4; ++v) {
        fanTable.push_back({});
        for (int32_t i = 0; i < 3; ++i) {
          for (float o : c.spreads) {
            fanTable.back().push_back({2, o, 0.125f + 0.02f * i});
            fanTable.back().push_back({2, -o, 0.125f + 0.02f * i});
          }
        }
      }
      EXPECT_TRUE(volleys::ShotsAre(leftFans, fanTable)) << "the left gun's aimed fans, about its aim";
      EXPECT_TRUE(volleys::ShotsAre(rightFans, fanTable)) << "the right gun's aimed fans, about its aim";
      for (int32_t f : every32) {
        const bool left = f % 64 == 0;
        homingTable.push_back({{1, left ? 1.5f : 0.5f, 0.25f}, {1, left ? 1.25f : 0.75f, 0.15f}});
        if (c.homing == 10 * 3) homingTable.back().push_back({1, left ? 1.75f : 0.25f, 0.35f});
      }
      EXPECT_TRUE(volleys::ShotsAre(homingLog, homingTable))
          << "the front's homing-laser volleys (mode, heading, speed), the left pod's on 0 of each 64 frames";
      KillAll();
      game.Step();
    }
    {
      GameHarness game({.difficulty = c.difficulty, .area = 5, .draw = harness::DrawMode::kDrop});
      harness::ShipInPlay(0.0f, -6.0f, 100000);
      auto* body = new GSLastBoss(nullptr, B::kBody);
      body->modelBlock.y = 0.0f;
      body->modelBlock.z = 4.0f;
      body->workInt[B::kState] = B::kFirstBattle;
      body->workInt[B::kFrame] = 1190;
      new GSLastBossparts(P::kPivotLeft, 0.0f, 0.0f, 0.0f, body);
      new GSLastBossparts(P::kPivotRight, 0.0f, 0.0f, 0.0f, body);
      game.Step();
      for (GSLastBossparts* half : harness::FindObjects<GSLastBossparts>()) {
        if (half->kind == P::kHalfLeft || half->kind == P::kHalfRight) half->workInt[P::kState] = B::kFirstBattle;
      }
      size_t stream = 0;
      std::vector<int64_t> streamFrames;
      SpeedsSeen streamSpeeds;
      volleys::Log<CENormalAttack> streams;
      for (int64_t frame = 0; frame < 260; ++frame) {
        const harness::Snapshot<CENormalAttack> bullets;
        game.Step();
        const std::vector<CENormalAttack*> made = bullets.New(harness::OfKind{5});
        stream += made.size();
        streamSpeeds.AddAll(made);
        streams.Note(game, frame, made);
        if (!made.empty()) streamFrames.push_back(frame);
      }
      EXPECT_EQ(stream, c.stream) << "the body halves' streams";
      EXPECT_EQ(harness::FrameGaps(streamFrames), std::set<int64_t>{c.streamEvery})
          << "frames between the body halves' streams";
      EXPECT_TRUE(SpeedsAre(streamSpeeds, c.streamSpeeds)) << "the body halves' streams";
      // Both halves' streams turn together, 0.0625 a volley from heading 0.
      std::vector<volleys::Written> turning;
      for (size_t n = 0; n < streams.Volleys().size(); ++n) {
        turning.push_back({});
        for (int half = 0; half < 2; ++half)
          for (float speed : c.streamSpeeds) turning.back().push_back({5, 0.0625f * n, speed});
      }
      EXPECT_TRUE(volleys::ShotsAre(streams, turning)) << "the body halves' streams' headings";
      KillAll();
      game.Step();
    }
  }
}

// A root destroyed in the arm battle marks its arm in the same frame all
// the way down, so its three segments fall as wrecks at once; the root
// counts once for the body and goes two frames later, its joints and tip
// after it. The other arms stay whole.
TEST(GSLastBossparts, ADestroyedRootBreaksItsWholeArmIntoThreeWrecksInOneFrame) {
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  auto* body = new GSLastBoss(nullptr, B::kBody);
  body->workInt[B::kState] = B::kRecentre;
  new GSLastBossparts(P::kArmHub, 0.0f, 0.0f, 0.0f, body);
  game.Step(6);
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kTipLeft), 4u);
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kSegmentEndRight), 4u);
  // The arms see the body's one frame in state 10 and become targets.
  body->workInt[B::kFrame] = kRecentreFrames - 1;
  game.Step(2);
  ASSERT_EQ(body->workInt[B::kState], B::kArmBattle);
  GSLastBossparts* root = nullptr;
  for (GSLastBossparts* r : harness::FindObjects<GSLastBossparts>(P::kRootRight)) {
    if (r->workInt[P::kIndex] == 1) root = r;
  }
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->workInt[P::kState], B::kArmBattle);
  EXPECT_EQ(root->hitFlags.shotHit, kHitTakesDamage);
  const ObjectRef<> alive(root);
  root->life = 0;
  game.Step();
  EXPECT_EQ(body->workInt[B::kDestroyed], 1);
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kSegmentUpperRight + P::kWreckOffset), 1u);
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kSegmentMiddleRight + P::kWreckOffset), 1u);
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kSegmentEndRight + P::kWreckOffset), 1u);
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kSegmentEndRight), 3u);
  for (GSLastBossparts* w : harness::FindObjects<GSLastBossparts>(P::kSegmentEndRight + P::kWreckOffset)) {
    EXPECT_EQ(w->modelBlock.scale, 4.375f);
    EXPECT_EQ(GetParent(w), nullptr);
  }
  // A wreck falls back up the field, 0.25 at first and 0.005 slower a
  // frame, and bursts (kind 13) 130 frames on.
  GSLastBossparts* wreck = harness::FindObject<GSLastBossparts>(P::kSegmentEndRight + P::kWreckOffset);
  const ObjectRef<> wreckAlive(wreck);
  std::vector<float> fall;
  fall.push_back(wreck->velocityZ);
  game.Step();
  fall.push_back(wreck->velocityZ);
  EXPECT_NE(alive.Live(), nullptr);
  game.Step();
  fall.push_back(wreck->velocityZ);
  EXPECT_EQ(alive.Live(), nullptr);
  game.Step(4);
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kTipRight), 3u);
  EXPECT_EQ(body->workInt[B::kDestroyed], 1) << "counted once";
  EXPECT_TRUE(harness::FiguresNear(fall, {0.25f, 0.245f, 0.24f}, 1e-6f)) << "a wreck's z-velocity, its first frames";
  game.Step(130 - 7);
  ASSERT_NE(wreckAlive.Live(), nullptr) << "the wreck burst before its 130 frames";
  const harness::Snapshot<CEnemyExplode> burst;
  game.Step();
  EXPECT_EQ(wreckAlive.Live(), nullptr) << "the wreck outlived its 130 frames";
  std::vector<int32_t> kinds;
  for (const CEnemyExplode* e : burst.New()) kinds.push_back(e->Kind());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), 13), kinds.end()) << "the wreck's burst, of kind 13";
  KillAll();
  game.Step();
}

// In its arm's window a tip fires a laser at 0.175 on its period only while
// the ship is farther than the difficulty's distance: 13 easy, 12 normal,
// 11 hard. The index-0 arm's period is 64, plus 4 on easy and less 4 on
// hard.
TEST(GSLastBossparts, ATipFiresOnlyAtAShipBeyondTheDifficultysDistance) {
  struct Case {
    int32_t difficulty;
    float distance;
    int32_t frame;  // a multiple of the index-0 arm's period on that difficulty
    bool fires;
  };
  const auto period = [](int32_t difficulty) { return 64 + (difficulty == 0 ? 4 : difficulty == 2 ? -4 : 0); };
  const Case cases[] = {
      {1, 12.5f, 64, true},  {1, 11.5f, 64, false}, {2, 11.5f, 60, true},
      {2, 10.5f, 60, false}, {0, 12.5f, 68, false}, {0, 13.5f, 68, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty) + ", distance " + std::to_string(c.distance));
    GameHarness game({.difficulty = c.difficulty, .area = 5, .draw = harness::DrawMode::kDrop});
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* body = new GSLastBoss(nullptr, B::kBody);
    body->workInt[B::kState] = B::kFinalBattle;
    game.Step();
    // A tip hung on the body alone: its chain of yaws is the body's.
    auto* tip = new GSLastBossparts(P::kTipRight, 0.0f, 0.0f, 0.0f, body);
    tip->workInt[P::kState] = B::kArmBattle;
    body->workInt[B::kFrame] = c.frame + 1;
    tip->Move();
    const plat::Vector3 at = tip->GetPosition();
    ship->modelBlock.x = at.x;
    ship->modelBlock.y = at.y;
    ship->modelBlock.z = at.z - c.distance;
    const harness::Snapshot<CENormalLaser001> before;
    body->workInt[B::kFrame] = c.frame;
    tip->Move();
    const std::vector<CENormalLaser001*> fired = before.New();
    EXPECT_EQ(fired.size(), c.fires ? 1u : 0u);
    if (c.fires) {
      SpeedsSeen speeds;
      speeds.AddAll(fired);
      EXPECT_TRUE(SpeedsAre(speeds, {0.175f})) << "the tip's laser";
      // Along the tip's heading, from 4.5 out along it.
      const float h = tip->workFloat[P::kHeading];
      const plat::Vector3 from = tip->GetPosition();
      EXPECT_NEAR(fired[0]->workFloat[kLaserHeading], h, 1e-6f) << "the tip's laser's heading";
      EXPECT_NEAR(fired[0]->GetX(), from.x + 4.5f * SinF(h * kPi), 1e-4f) << "the tip's muzzle";
      EXPECT_NEAR(fired[0]->GetZ(), from.z + 4.5f * CosF(h * kPi), 1e-4f) << "the tip's muzzle";
      // And next a period later.
      std::vector<int32_t> next;
      for (int32_t f = c.frame + 1; f <= c.frame + period(c.difficulty); ++f) {
        const harness::Snapshot<CENormalLaser001> lasers;
        body->workInt[B::kFrame] = f;
        tip->Move();
        if (!lasers.New().empty()) next.push_back(f);
      }
      EXPECT_EQ(next, std::vector<int32_t>{c.frame + period(c.difficulty)}) << "the tip's next laser";
    }
    KillAll();
    game.Step();
  }
}

// A new station r = 5 from the ship (drone 0) at the orbit's phase: moved
// 8 up the field when it lies behind the ship's end (z below -1), and 8
// again when it is less than 3 ahead of the drone itself.
TEST(GSLastBossparts, DroneStationsStayAheadOfTheShipsEndAndOfTheDroneItself) {
  struct Case {
    float phase;  // after the step's advance: the station lies at the ship's z + 5 cos(phase x pi)
    float droneZ;
    float stationZ;
  };
  const Case cases[] = {
      {1.0f, -10.0f, -3.0f},  // -11: behind the ship's end
      {1.0f, -5.0f, 5.0f},    // -11, then -3 is not 3 ahead of -5
      {0.0f, -10.0f, -1.0f},  // -1 stays
      {0.0f, 0.0f, 7.0f},     // -1 is not 3 ahead of 0
      {0.0f, -4.2f, -1.0f},   // -1 is 3.2 ahead of -4.2: it stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("phase " + std::to_string(c.phase) + ", drone z " + std::to_string(c.droneZ));
    GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* drone = new GSLastBossparts(P::kDroneBit, 0.0f, 0.0f, c.droneZ, nullptr);
    drone->workInt[P::kState] = 2;
    drone->workFloat[P::kBearing] = c.phase + 2.0f - 0.8f;
    drone->Move();
    EXPECT_NEAR(drone->workFloat[P::kStationZ], c.stationZ, 1e-4f);
    KillObject(drone);
    game.Step();
  }
}

// A seeker bit spins in for 4 x (bearing + 5) frames, untouchable: 20 when
// it has the ship straight ahead, 28 at bearing 1.9.
TEST(GSLastBossparts, ASeekerSpinsInFrom20To28FramesByItsBearing) {
  struct Case {
    float bearing;
    int frames;
  };
  for (const Case c : {Case{0.0f, 20}, Case{1.9f, 28}}) {
    SCOPED_TRACE("bearing " + std::to_string(c.bearing));
    GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    const float a = c.bearing * kPi;
    auto* seeker = new GSLastBossparts(P::kSeekerBit, -10.0f * SinF(a), 0.0f, -6.0f - 10.0f * CosF(a), nullptr);
    seeker->Move();
    int frames = 0;
    while (seeker->workInt[P::kState] == 1 && frames < 40) {
      EXPECT_EQ(seeker->hitFlags.shotHit, kHitNone);
      seeker->Move();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(seeker->hitFlags.shotHit, kHitTakesDamage);
    EXPECT_EQ(seeker->modelBlock.scale, 1.0f);
    // Then it flies along its bearing, 0.02 faster a frame to 0.1, then at
    // 0.15, rolling 0.025 a frame, for 600 frames.
    std::vector<float> speeds;
    int flight = 0;
    while (!seeker->IsDead() && flight < 700) {
      const float roll = seeker->modelBlock.roll;
      seeker->Move();
      ++flight;
      const float speed = std::hypot(seeker->velocityX, seeker->velocityZ);
      if (flight <= 8) {
        speeds.push_back(speed);
        EXPECT_NEAR(seeker->modelBlock.roll - roll, 0.025f, 1e-6f) << "its roll at its flight's frame " << flight;
      }
      if (speed > 0.0f && flight <= 8) {
        EXPECT_NEAR(std::atan2(seeker->velocityX, seeker->velocityZ), std::remainder(c.bearing * kPi, 2.0f * kPi),
                    1e-4f)
            << "the seeker's flight off its bearing at its flight's frame " << flight;
      }
    }
    ASSERT_EQ(speeds.size(), 8u);
    EXPECT_TRUE(harness::FiguresNear(speeds, {0.02f, 0.04f, 0.06f, 0.08f, 0.1f, 0.15f, 0.15f, 0.15f}, 1e-6f))
        << "the seeker's speeds through its first frames of flight";
    EXPECT_EQ(flight, 601) << "the seeker's flight, frames until it goes";
    KillObject(seeker);
    game.Step();
  }
}

// How the pieces that only turn move. The hub, in the first battle's
// cycle: its spin rising 0.001 a frame for 128 frames of every 512,
// falling for 256, rising for 128 (+0.128 at its height, -0.128 at its
// depth), its roll turning by the spin each frame. The wings, grown:
// breathing in a 256-frame pulse, the left one rolling -0.0025 a frame for
// 128 frames then +0.0025, the right one the other way, both 0.001 smaller
// a frame then larger. The pivots: turned a half-turn's half outward
// while closed, a sixteenth open (the left one's yaw positive).
TEST(GSLastBossparts, TheHubSpinsBothWaysTheWingsBreatheAgainstEachOtherAndThePivotsOpen) {
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  auto* body = new GSLastBoss(nullptr, B::kBody);
  body->workInt[B::kState] = B::kFirstBattle;
  auto* hub = new GSLastBossparts(P::kArmHub, 0.0f, 0.0f, 0.0f, body);
  auto* pivotLeft = new GSLastBossparts(P::kPivotLeft, 0.0f, 0.0f, 0.0f, body);
  auto* pivotRight = new GSLastBossparts(P::kPivotRight, 0.0f, 0.0f, 0.0f, body);
  GSLastBossparts* wings[2];
  for (int32_t index : {0, 1}) {
    wings[index] = new GSLastBossparts(P::kWing, 0.0f, 0.0f, 0.0f, body);
    wings[index]->workInt[P::kIndex] = index;
  }
  game.Step();
  hub->workInt[P::kState] = B::kFirstBattle;
  double spin = 0.0;
  int32_t wrongFrame = -1;
  float wrongSpin = 0.0f, wrongRoll = 0.0f;
  for (int32_t f = 0; f < 512; ++f) {
    body->workInt[B::kFrame] = f;
    const float roll = hub->GetRoll();
    hub->Move();
    spin += (f < 128 || f >= 384) ? 0.001 : -0.001;
    const float turned = hub->GetRoll() - roll;
    if (wrongFrame < 0 && (std::fabs(hub->workFloat[P::kSpin] - spin) > 1e-5 || std::fabs(turned - spin) > 1e-5)) {
      wrongFrame = f;
      wrongSpin = hub->workFloat[P::kSpin];
      wrongRoll = turned;
    }
  }
  EXPECT_EQ(wrongFrame, -1) << "the hub's spin on its frame " << wrongFrame << ": " << wrongSpin
                            << " and its roll's turn " << wrongRoll
                            << " (+0.001 a frame to 128, -0.001 to 384, + again)";
  for (GSLastBossparts* w : wings) {
    for (int i = 0; i < 40 && w->workInt[P::kState] != 2; ++i) w->Move();
    ASSERT_EQ(w->workInt[P::kState], 2) << "the wing has not grown";
  }
  for (int32_t index : {0, 1}) {
    SCOPED_TRACE("wing " + std::to_string(index));
    GSLastBossparts* w = wings[index];
    const float k = index == 0 ? 1.0f : -1.0f;
    int32_t wrongFrame = -1;
    float wrongRoll = 0.0f, wrongScale = 0.0f;
    for (int32_t f = 0; f < 256; ++f) {
      const float roll = w->GetRoll(), scale = w->modelBlock.scale;
      w->Move();
      const bool folding = f < 128;
      const float turned = w->GetRoll() - roll, grown = w->modelBlock.scale - scale;
      if (wrongFrame < 0 && (std::fabs(turned - (folding ? -0.0025f : 0.0025f) * k) > 1e-6f ||
                             std::fabs(grown - (folding ? -0.001f : 0.001f)) > 1e-6f)) {
        wrongFrame = f;
        wrongRoll = turned;
        wrongScale = grown;
      }
    }
    EXPECT_EQ(wrongFrame, -1)
        << "the wing's pulse on its frame " << wrongFrame << ": its roll turned " << wrongRoll << " and its size "
        << wrongScale
        << " (the left one's roll -0.0025 a frame for 128 frames, then +0.0025; the right one's the other way)";
  }

  // The banners tilt open with their own extension, the upper ones up.
  game.Step();
  for (const float w : {1.0f, 0.5f}) {
    for (GSLastBossparts* banner : harness::FindObjects<GSLastBossparts>()) {
      if (banner->kind < P::kBannerUpperLeft || banner->kind > P::kBannerLowerRight) continue;
      const bool upper = banner->kind == P::kBannerUpperLeft || banner->kind == P::kBannerUpperRight;
      banner->workInt[P::kState] = 3;
      banner->workFloat[P::kOpenValue] = w;
      banner->Move();
      EXPECT_NEAR(banner->GetPitch(), (upper ? 0.0625f : -0.0625f) * kPi * w, 1e-6f)
          << "banner " << banner->kind << "'s tilt at its extension " << w;
    }
  }

  struct Opening {
    float value;
    float leftYaw;
  };
  for (const Opening o : {Opening{0.0f, kPi * 0.5f}, Opening{1.0f, kPi * 0.0625f}, Opening{0.5f, kPi * 0.28125f}}) {
    SCOPED_TRACE("opening " + std::to_string(o.value));
    body->workInt[B::kState] = B::kOpen;
    pivotLeft->workInt[P::kState] = pivotRight->workInt[P::kState] = B::kOpen;
    body->workFloat[B::kOpenValue] = o.value;
    pivotLeft->Move();
    pivotRight->Move();
    EXPECT_NEAR(pivotLeft->GetYaw(), o.leftYaw, 1e-5f) << "the left pivot's yaw";
    EXPECT_NEAR(pivotRight->GetYaw(), -o.leftYaw, 1e-5f) << "the right pivot's yaw";
  }
  KillAll();
  game.Step();
}

// The appearance glow sinks 0.01 a frame to 5 below the play plane, goes
// out on the first step its body is at z 0 or below and lingers 600
// frames; the finale glow glides to (0, 0, 4) in 120 frames and starts
// one white fade, at its frame 180.
TEST(GSLastBossparts, TheGlowsGoOutWithTheBodysApproachAndFadeToWhiteAtFrame180) {
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  auto* body = new GSLastBoss(nullptr, B::kBody);
  body->modelBlock.z = 0.5f;
  auto* glow = new GSLastBossparts(P::kAppearanceGlow, 0.0f, 0.0f, 0.0f, body);
  const ObjectRef<> alive(glow);
  glow->Move();
  glow->Move();
  EXPECT_EQ(ModelSlot(glow), kModelA5BossCore);
  EXPECT_EQ(glow->velocityY, -0.01f) << "the appearance glow's sinking";
  glow->modelBlock.y = -5.01f;
  glow->Move();
  EXPECT_EQ(glow->GetY(), -5.0f) << "the appearance glow's floor";
  EXPECT_EQ(glow->velocityY, 0.0f) << "the appearance glow's sinking at its floor";
  body->modelBlock.z = 0.0f;
  glow->Move();
  EXPECT_EQ(ModelSlot(glow), kModelPlaceholder);
  for (int i = 0; i < 600; ++i) glow->Move();
  EXPECT_FALSE(glow->IsDead());
  glow->Move();
  EXPECT_TRUE(glow->IsDead());

  auto* finale = new GSLastBossparts(P::kFinaleGlow, 3.0f, 0.0f, 10.0f, body);
  finale->Move();  // sets out
  EXPECT_TRUE(harness::FiguresNear({finale->velocityX, finale->velocityY, finale->velocityZ},
                                   {-3.0f / 120.0f, 0.0f, -6.0f / 120.0f}))
      << "the finale glow's glide to (0, 0, 4) in 120 frames";
  int32_t stopped = -1;
  for (int f = 0; f < 180; ++f) {
    finale->Move();
    if (stopped < 0 && finale->velocityZ == 0.0f) stopped = f;
  }
  EXPECT_EQ(stopped, 120) << "the frame the finale glow's glide stops";
  EXPECT_EQ(harness::CountObjects<CFadeMask>(CFadeMask::kToWhiteHeld), 0u);
  finale->Move();
  EXPECT_EQ(harness::CountObjects<CFadeMask>(CFadeMask::kToWhiteHeld), 1u);
  for (int f = 0; f < 100; ++f) finale->Move();
  EXPECT_EQ(harness::CountObjects<CFadeMask>(CFadeMask::kToWhiteHeld), 1u);
  KillAll();
  game.Step();
}

}  // namespace
}  // namespace area5_test::gslast_bossparts_test
