// Area 4's launched enemies: the convoy of carriers that brings three heavy
// tanks over the field from far below it (each tank reports its end once
// to the caller that sent it, destroyed or gone) and the heavy tank's wreck;
// the construction table.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/enemies/GEnemyA04M01.h"
#include "game/areas/area4/enemies/GEnemyA04P01.h"
#include "game/areas/area4/enemies/GEnemyA04S01.h"
#include "game/camera/Camera.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DestructionClass.h"
#include "game/player/Player.h"
#include "tests/game/areas/area4/EnemyLives.h"
#include "tests/game/areas/area4/FiredShots.h"
#include "tests/game/areas/area4/LaunchedEnemies.h"
#include "tests/game/areas/common/LaunchTable.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace gea04p01_test {
namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using P = GEnemyA04P01;
using area4_test::FirstOfVariant;
using area4_test::OfVariant;

// The convoy caller's place: it only counts the tanks' reports.
class CallerStandIn final : public CEnemyRender3D {
 public:
  CallerStandIn() : CEnemyRender3D(0) {}
  void Move() override {}
  int32_t Reports() const { return workInt[P::kFinishedTanksSlot]; }
};

TEST(GEnemyA04P01, ConstructionTable) {
  struct Case {
    int32_t variant;
    int model;
    float scale;
    int32_t life, points, hit, harm, destruction;
    plat::Vector3 half;
  };
  constexpr int32_t kHit = kHitTakesDamage, kLives = kDestroyLivesOn;
  const Case cases[] = {
      {P::kMissileHatch, kModelA4MissileHatch, 1.0f, 1, 0, kHit, kHarmAttack, kLives, {0.0f, 0.7f, 0.0f}},
      {P::kLaserBattery, kModelA4LaserBattery, 1.0f, 1, 0, kHit, kHarmAttack, kLives, {0.0f, 0.7f, 0.0f}},
      {P::kCarrier, kModelA4Carrier, 3.2f, 1000, 0, kHit, kHarmAttack, kDestroyWithItemRing, {1.6f, 0.8f, 0.8f}},
      {P::kHeavyTank, kModelA4HeavyTank, 1.0f, 8000, 15000, kHit, kHarmNone, kLives, {1.5f, 1.0f, 2.5f}},
      {P::kWalkerLegs, kModelA4WalkerLegs, 1.0f, 1, 0, kHit, kHarmAttack, kLives, {1.0f, 1.0f, 1.0f}},
      {P::kRingFlier, kModelA4Flier, 1.8f, 25, 300, kHit, kHarmAttack, kDestroyWithItem, {0.7f, 0.7f, 0.7f}},
      {P::kTankTurret, kModelA4TankTurret, 1.0f, 1, 0, kHitNone, kHarmNone, kDestroyQuietly, {0.0f, 0.7f, 0.0f}},
      {P::kHeavyTankWreck, -1, 1.0f, 1, 0, kHit, kHarmAttack, kDestroyQuietly, {0.0f, 0.7f, 0.0f}},
  };
  GameHarness game({.area = 4});
  auto* owner = new CallerStandIn;
  for (const Case& c : cases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant));
    auto* p = new P(c.variant, owner, 1.0f, 2.0f, 3.0f, 0.5f, 1);
    EXPECT_EQ(p->model, c.model < 0 ? nullptr : zet::GetDrawSink().ModelSlot(c.model));
    EXPECT_FLOAT_EQ(p->modelBlock.scale, c.scale);
    EXPECT_EQ(p->life, c.life);
    EXPECT_EQ(p->points, c.points);
    EXPECT_EQ(p->hitFlags.shotHit, c.hit);
    EXPECT_EQ(p->hitFlags.playerHarm, c.harm);
    EXPECT_EQ(p->destructionClass, c.destruction);
    EXPECT_FLOAT_EQ(p->halfExtentX, c.half.x);
    EXPECT_FLOAT_EQ(p->halfExtentY, c.half.y);
    EXPECT_FLOAT_EQ(p->halfExtentZ, c.half.z);
  }
  // A ring flier starts 15 out on the far side of its course.
  const P* flier = FirstOfVariant(P::kRingFlier);
  EXPECT_NEAR(flier->GetX(), -15.0f, 1e-5f);
  EXPECT_NEAR(flier->GetZ(), 0.0f, 1e-4f);
  EXPECT_EQ(FirstOfVariant(P::kCarrier)->GetY(), 2.0f) << "a carrier starts where it is sent";
  EXPECT_EQ(FirstOfVariant(P::kHeavyTank)->workInt[P::kCameraFlag], 1);
}

// The caller's three carriers, as it sends them: high over the field and
// far below it.
CallerStandIn* SendConvoy() {
  auto* caller = new CallerStandIn;
  new P(P::kCarrierQuiet, caller, 7.0f, 30.0f, -90.0f, 0.0f, 1);
  new P(P::kCarrier, caller, 0.0f, 30.0f, -80.0f, 0.0f, 1);
  new P(P::kCarrierQuiet, caller, -7.0f, 30.0f, -100.0f, 0.0f, 1);
  return caller;
}

TEST(GEnemyA04P01, TheConvoyDeliversItsThreeHeavyTanksAndTheCallerHearsEachOnce) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  CallerStandIn* caller = SendConvoy();
  size_t mostAttacking = 0;
  std::set<int32_t> gaugeRows;
  int64_t frames = 0;
  while (caller->Reports() < 3 && frames < 4000) {
    game.Step();
    ++frames;
    size_t attacking = 0;
    for (const P* tank : OfVariant(P::kHeavyTank)) attacking += tank->workInt[P::kState] == 4 ? 1 : 0;
    mostAttacking = std::max(mostAttacking, attacking);
  }
  EXPECT_EQ(caller->Reports(), 3) << "within " << frames << " frames";
  EXPECT_EQ(mostAttacking, 3u) << "all three landed and attacked";
  game.Step(300);
  EXPECT_EQ(caller->Reports(), 3) << "once each";
  EXPECT_EQ(OfVariant(P::kHeavyTank).size(), 0u);
}

TEST(GEnemyA04P01, OnlyTheFirstCarriersTankBringsItsCameraIn) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  SendConvoy();
  game.Step(2);
  size_t cameras = 0;
  for (const CEnemyCamera* camera : FindObjects<CEnemyCamera>()) cameras += camera->script == 402 ? 1 : 0;
  EXPECT_EQ(cameras, 1u);
}

TEST(GEnemyA04P01, ADestroyedHeavyTankBurnsAsItsWreckReportsOnceAndBlowsUp62FramesLater) {
  struct Case {
    const char* when;
    int32_t state;  // the tank's, when it is destroyed
  };
  for (const Case& c : {Case{"dropping", 2}, Case{"attacking", 4}}) {
    SCOPED_TRACE(c.when);
    GameHarness game({.area = 4, .shipCannotBeHit = true});
    auto* caller = new CallerStandIn;
    new P(P::kCarrierQuiet, caller, 0.0f, 30.0f, -80.0f, 0.0f, 1);
    P* tank = nullptr;
    for (int f = 0; f < 2000 && tank == nullptr; ++f) {
      game.Step();
      P* t = FirstOfVariant(P::kHeavyTank);
      if (t != nullptr && t->workInt[P::kState] == c.state) tank = t;
    }
    ASSERT_NE(tank, nullptr);
    tank->life = 0;
    game.Step();
    EXPECT_EQ(tank->variant, P::kHeavyTankWreck);
    EXPECT_EQ(caller->Reports(), 1);
    EXPECT_EQ(CountObjects<CEnemyItem>(), 8u) << "its burst of eight";
    game.Step(61);
    ASSERT_NE(FirstOfVariant(P::kHeavyTankWreck), nullptr);
    game.Step();
    EXPECT_EQ(FirstOfVariant(P::kHeavyTankWreck), nullptr) << "on the 62nd frame after";
    EXPECT_EQ(caller->Reports(), 1) << "once";
  }
}

// What the difficulty changes of the convoy's heavy tank, over one attack
// cycle (counters 0 to 511): pairs of five-bullet fans (0.2 to 0.25, a
// 0.0125 apart, all on the ship's bearing from the tank) on counters that
// are multiples of 16 within 32 of a multiple of 128, 96 or 64, below 288;
// a missile every 32, 16 or 16 frames above 383, the two sides half a
// period apart, each on the ship's bearing from beside the tank where it
// is launched. And of a battery
// carrier's laser battery: one laser a volley at 0.2 on its aim, from
// normal on two more at 0.18 0.02 either side, on hard two more at 0.18
// 0.12 either side.
TEST(GEnemyA04P01, WhatTheDifficultyChanges) {
  using area4_test::Shot;
  using area4_test::Shots;
  struct Case {
    int32_t difficulty;
    std::vector<int64_t> fans;      // the counters of the fans
    int64_t missileEvery;           // frames between missiles, from counter 384
    std::vector<Shot> laserVolley;  // (heading from the aim, speed as fired)
  };
  const Case cases[] = {
      {0, {0, 16, 32, 128, 144, 160, 256, 272}, 16, Shots({{0.0f, 0.2f}})},
      {1, {0, 16, 32, 96, 112, 128, 192, 208, 224}, 8, Shots({{0.0f, 0.2f}, {0.02f, 0.18f}, {-0.02f, 0.18f}})},
      {2,
       {0, 16, 32, 64, 80, 96, 128, 144, 160, 192, 208, 224, 256, 272},
       8,
       Shots({{0.0f, 0.2f}, {0.02f, 0.18f}, {-0.02f, 0.18f}, {0.12f, 0.18f}, {-0.12f, 0.18f}})},
  };
  const std::vector<float> fan =
      area4_test::Speeds({0.2f, 0.2f, 0.2125f, 0.2125f, 0.225f, 0.225f, 0.2375f, 0.2375f, 0.25f, 0.25f});
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    {
      SCOPED_TRACE("the heavy tank");
      GameHarness game({.difficulty = c.difficulty, .area = 4, .shipCannotBeHit = true});
      harness::ShipInPlay(0.0f, -6.0f, 100000);
      new P(P::kCarrierQuiet, new CallerStandIn, 0.0f, 30.0f, -80.0f, 0.0f, 1);
      ASSERT_TRUE(harness::StepUntil(
          game,
          [] {
            const P* tank = FirstOfVariant(P::kHeavyTank);
            return tank != nullptr && tank->workInt[P::kState] == 4;
          },
          2000));
      std::vector<int64_t> fans, missiles;
      std::set<std::vector<float>> fanSpeeds;
      const plat::Vector3 ship = GetPlayerShip()->GetPosition();
      for (int64_t f = 0; f < 512; ++f) {
        const harness::Snapshot<CENormalAttack> bullets;
        const harness::Snapshot<CEneyMissile> launched;
        const plat::Vector3 tank = FirstOfVariant(P::kHeavyTank)->GetPosition();
        game.Step();
        if (const std::vector<CENormalAttack*> pair = bullets.New(harness::OfKind{6}); !pair.empty()) {
          fans.push_back(f);
          fanSpeeds.insert(area4_test::SpeedsOf(pair));
          // Both guns' fans fly along the ship's bearing from the tank's middle.
          std::vector<area4_test::Shot> along;
          for (const CENormalAttack* b : pair) along.push_back({0.0f, area4_test::SpeedOf(*b)});
          EXPECT_TRUE(area4_test::FiredAs(pair, zet::GetDirectionAngle(tank, ship), along))
              << "the fan on the cycle's frame " << f << ": (turn from the ship's bearing, speed)";
        }
        for (const CEneyMissile* m : launched.New()) {
          missiles.push_back(f);
          // Launched beside the tank (the left side first), on the ship's
          // bearing from there, and held on it: they do not turn.
          const float side = m->GetX() < tank.x ? -1.0f : 1.0f;
          const float bearing = zet::GetDirectionAngle({tank.x + side, 0.0f, tank.z}, ship);
          EXPECT_NEAR(area4_test::TurnFrom(m->workFloat[kMissileHeading], bearing), 0.0f, 1e-4f)
              << "the missile on the cycle's frame " << f << ": its heading from the ship's bearing";
        }
      }
      ASSERT_FALSE(fans.empty());
      // From the cycle's first fan, on its counter 0.
      const int64_t first = fans.front();
      for (int64_t& f : fans) f -= first;
      for (int64_t& f : missiles) f -= first;
      EXPECT_EQ(fans, c.fans) << "the fans: the counters they are fired on";
      EXPECT_EQ(fanSpeeds, std::set<std::vector<float>>{fan}) << "the fans: a pair's speeds as fired";
      ASSERT_FALSE(missiles.empty());
      EXPECT_EQ(missiles.front(), 384) << "the missiles: the first one's counter";
      EXPECT_EQ(missiles.size(), static_cast<size_t>((511 - 384) / c.missileEvery + 1)) << "the missiles";
      EXPECT_EQ(harness::FrameGaps(missiles), std::set<int64_t>{c.missileEvery}) << "the missiles: frames between";
    }
    {
      SCOPED_TRACE("the laser battery");
      GameHarness game({.difficulty = c.difficulty, .area = 4, .shipCannotBeHit = true});
      harness::ShipInPlay(0.0f, -6.0f, 100000);
      auto* carrier = new CallerStandIn;
      carrier->modelBlock.z = 4.0f;
      new P(P::kLaserBattery, carrier, 0.0f, 0.0f, 0.0f, 0.0f, 0);
      // A volley's lasers as (heading from the battery's, speed): it fires
      // along the heading it has turned to, which is within 0.01 of the
      // ship's bearing when it stops turning.
      const P* battery = FirstOfVariant(P::kLaserBattery);
      const plat::Vector3 ship = GetPlayerShip()->GetPosition();
      std::set<std::vector<Shot>> volleys;
      for (int f = 0; f < 300; ++f) {
        const harness::Snapshot<CENormalLaser001> before;
        game.Step();
        const std::vector<CENormalLaser001*> lasers = before.New();
        if (lasers.empty()) continue;
        const float aim = battery->workFloat[P::kHeading];
        EXPECT_LT(std::fabs(area4_test::TurnFrom(aim, zet::GetDirectionAngle(battery->GetPosition(), ship))), 0.011f)
            << "the battery fires along the ship's bearing";
        std::multiset<Shot> volley;
        for (const CENormalLaser001* l : lasers) {
          volley.insert(
              {area4_test::Rounded(l->workFloat[kLaserHeading] - aim), area4_test::Rounded(l->workFloat[kLaserSpeed])});
        }
        volleys.insert({volley.begin(), volley.end()});
      }
      ASSERT_FALSE(volleys.empty());
      EXPECT_EQ(volleys, std::set<std::vector<Shot>>{c.laserVolley})
          << "a volley's lasers: (heading from the battery's, speed as fired)";
    }
  }
}

// Each launched enemy's way, by its states (frames from the first of each),
// with the ship waiting at (0, -10). A ring flier sent on the course 0.25
// comes in from 15 out at 0.2 a frame, braking 0.0025 a frame: it stands
// still from its 80th frame 7.1 from the middle (7.9 in), spinning 0.05 a
// frame the positive way, and backs out along its course from its 120th.
// The carrier flies up the field at 0.5 a frame. The heavy tank rides
// under it, drops from 25 below the field to the ground while it flies on,
// closes to z 8 for 121 frames, attacks for two cycles of 512 frames and
// 501 of a third, first sinking toward z 6, and leaves up the field.
TEST(GEnemyA04P01, EachOnesWay) {
  using area4_test::Axis;
  constexpr float kTol = 1e-4f;
  // The convoy's tank, under a carrier that is not the camera's.
  const auto heavyTank = [](GameHarness& game) -> CEnemyGlobal* {
    new P(P::kCarrierQuiet, new CallerStandIn, 0.0f, 30.0f, -80.0f, 0.0f, 1);
    game.Step();
    return FirstOfVariant(P::kHeavyTank);
  };
  const float rest = -7.1f * std::sin(0.25f * 3.141592f);  // x and z where the flier on 0.25 stands
  // The heavy tank's attack (normal): its fans at the ship from its guns 1
  // either side and 1 ahead, the right gun's bullet first at each speed, on
  // the first 32 frames of every 96th of a cycle's first 288, every 16th;
  // from 384 its missiles from 1 either side of it, the left one on every
  // 16th frame and the right one 8 frames later. Each cycle's frame f comes
  // on frame f + 1 of its attack.
  std::vector<launches::Launch> tankFire;
  for (int64_t cycle = 0; cycle < 3; ++cycle) {
    for (int64_t f = 0; f <= (cycle < 2 ? 511 : 500); ++f) {
      const int64_t at = 1 + 512 * cycle + f;
      if (f < 288 && f % 96 <= 32 && f % 16 == 0) {
        for (int shot = 0; shot < 5; ++shot) {
          for (float side : {1.0f, -1.0f}) {
            tankFire.push_back(
                {at,
                 "bullet 6",
                 {{"x", side}, {"z", 1.0f}, {"off aim", 0.0f}, {"speed", 0.2f + 0.0125f * static_cast<float>(shot)}}});
          }
        }
      }
      if (f > 383 && f % 16 == 0) tankFire.push_back({at, "missile 0", {{"x", -1.0f}, {"z", 0.0f}, {"speed", 0.25f}}});
      if (f > 383 && f % 16 == 8) tankFire.push_back({at, "missile 0", {{"x", 1.0f}, {"z", 0.0f}, {"speed", 0.25f}}});
    }
  }
  const area4_test::LifeRow rows[] = {
      {.what = "a ring flier on the course 0.25",
       .make = [](GameHarness&) -> CEnemyGlobal* { return new P(P::kRingFlier, nullptr, 0, 0, 0, 0.25f, 0); },
       .frames = 201,
       .moves = {{1, 0, 70, +1, 0, +1}, {1, 79, 118, 0, 0, 0}, {1, 125, 200, -1, 0, -1}},
       .poses = {{1, 0, Axis::kX, -15.0f * std::sin(0.25f * 3.141592f) - 0.01f, -10.0f},
                 {1, 100, Axis::kX, rest - 0.01f, rest + 0.01f},
                 {1, 100, Axis::kZ, rest - 0.01f, rest + 0.01f},
                 {1, 20, Axis::kRoll, 1.05f - kTol, 1.05f + kTol}},
       .heard = {{kSeEnemyBulletSmall, 1, {119}}}},
      {.what = "a carrier",
       .make = [](GameHarness&) -> CEnemyGlobal* {
         return new P(P::kCarrierQuiet, new CallerStandIn, 0.0f, 30.0f, -80.0f, 0.0f, 1);
       },
       .frames = 160,
       .moves = {{1, 0, 100, 0, 0, +1, 50.0f}},
       .heard = {{kSePassOver, 2, {0}}},
       // Its four flames on its stern (its offsets scaled 3.2), set on it
       // after its first move of 0.5.
       .launched = {{area4_test::kFromLife,
                     {"CEnemyEffectCommonParent 3"},
                     {{0, "CEnemyEffectCommonParent 3", {{"x", -0.4f * 3.2f}, {"z", -0.2f * 3.2f + 0.5f}}},
                      {0, "CEnemyEffectCommonParent 3", {{"x", -0.7f * 3.2f}, {"z", -0.3f * 3.2f + 0.5f}}},
                      {0, "CEnemyEffectCommonParent 3", {{"x", 0.4f * 3.2f}, {"z", -0.2f * 3.2f + 0.5f}}},
                      {0, "CEnemyEffectCommonParent 3", {{"x", 0.7f * 3.2f}, {"z", -0.3f * 3.2f + 0.5f}}}}}}},
      {.what = "the heavy tank",
       .make = heavyTank,
       .frames = 2100,
       .lasts = {{3, 121}, {4, 2 * 512 + 501}},
       .moves = {{1, 0, 60, 0, 0, +1}, {2, 5, 40, 0, -1, +1}, {4, 0, 60, 0, 0, -1}, {5, 0, 30, 0, 0, +1}},
       .poses = {{1, 5, Axis::kY, 30.0f - 0.2f * 3.2f - 1e-4f, 30.0f - 0.2f * 3.2f + 1e-4f},
                 {3, 0, Axis::kY, 0.0f, 0.0f},
                 {4, 0, Axis::kZ, 7.5f, 8.5f}},
       .heard = {{kSeMachine1, 2, {0}}, {kSeMachine2, 3, {0}}},
       // Let go at 0.5 a frame up the field, braking 0.002 a frame; hovering
       // about z 6, it sinks 0.001 a frame faster from z 8 until it is below
       // 6.
       .steps = {{2, 0, 0, Axis::kZ, 0.5f},
                 {2, 1, 20, Axis::kZ, 0.498f, -0.002f},
                 {4, 1, 62, Axis::kZ, -0.001f, -0.001f, 2e-4f}},
       .launched = {{4, {"bullet", "missile"}, tankFire}}},
  };
  for (const area4_test::LifeRow& row : rows) area4_test::ExpectLife(row);
}

// What each launched enemy leaves when its life runs out. A ring flier
// blows up as the small enemies do (explosion 12, sound 1, one item); a
// carrier with a big blast (13, sound 2) and a ring of eight. The heavy
// tank, worth 15000, drops a burst of eight (the burst turns into its
// items in the frame it is made) and burns as its wreck, drifting down the
// field: a pair of blasts every 8th frame from its second (sound 1 after
// each pair), and the big one (sound 2) 62 frames after the kill. A pair's
// first blast is the bigger kind 12 when the wreck's shake word is 0: each
// pair leaves the word 0 and its four-frame shake brings it back to 0 by
// the next, so every pair from the second starts with one (the first
// takes the word the tank's shake left, here not 0). The fittings on the
// medium enemies and the walker take no harm at all: with no life left
// they stay.
TEST(GEnemyA04P01, WhatEachOneLeavesWhenShotDown) {
  using area4_test::kFromKill;
  const auto fitting = [](int32_t variant, auto makeParent) {
    return [=](GameHarness& game) -> CEnemyGlobal* {
      makeParent();
      game.Step();
      return FirstOfVariant(variant);
    };
  };
  std::set<std::pair<int32_t, int64_t>> burning, blasts;
  for (int64_t f = 2; f <= 58; f += 8) {
    burning.insert({kSeExplode2, f});
    if (f > 2) blasts.insert({kExplosionBlast, f});
  }
  burning.insert({kSeExplode3, 62});
  blasts.insert({kExplosionBig, 62});
  const area4_test::Ending untouched{.wreck = -1};
  const area4_test::LifeRow rows[] = {
      {.what = "a ring flier",
       .make = [](GameHarness&) -> CEnemyGlobal* { return new P(P::kRingFlier, nullptr, 0, 0, 0, 0.25f, 0); },
       .frames = 20,
       .killAt = 10,
       .end = {.points = 300, .items = {kItemGauge}, .blasts = {{kExplosionBlast, 0}}, .sounds = {{kSeExplode2, 0}}}},
      {.what = "a carrier",
       .make = [](GameHarness&) -> CEnemyGlobal* {
         return new P(P::kCarrierQuiet, new CallerStandIn, 0.0f, 30.0f, -80.0f, 0.0f, 1);
       },
       .frames = 20,
       .killAt = 10,
       .end = {.items = area4_test::Items(kItemGauge, 8),
               .blasts = {{kExplosionBig, 0}},
               .sounds = {{kSeExplode3, 0}}}},
      {.what = "the heavy tank, attacking",
       .make = fitting(P::kHeavyTank, [] { new P(P::kCarrierQuiet, new CallerStandIn, 0.0f, 30.0f, -80.0f, 0.0f, 1); }),
       .frames = 500,
       .killAt = 400,
       .moves = {{kFromKill, 2, 60, 0, 0, -1}},
       .end = {.points = 15000,
               .items = area4_test::Items(kItemGauge, 8),
               .blasts = blasts,
               .sounds = burning,
               .wreck = 62},
       // Its blasts are thrown straight back down the field 0.8 a frame
       // faster than the wreck goes (give or take a 16th); its end's big one
       // drifts down the field at 0.4.
       .launched = {{kFromKill, {"explosion 12"}, {{0, "explosion 12", {{"vx", 0.0f}, {"dvz", -0.8f}}}}, 0.064f, true},
                    // The small ones with the bigger ones' own fireballs
                    // among them: within a tenth.
                    {kFromKill, {"explosion 2"}, {{0, "explosion 2", {{"dvz", -0.8f}}}}, 0.11f, true},
                    {kFromKill, {"explosion 13"}, {{62, "explosion 13", {{"x", 0.0f}, {"z", 0.0f}, {"vz", -0.4f}}}}}}},
      {.what = "a missile hatch",
       .make = fitting(P::kMissileHatch, [] { new GEnemyA04M01(GEnemyA04M01::kMissileCarrier, 15); }),
       .frames = 30,
       .killAt = 5,
       .end = untouched},
      {.what = "a laser battery",
       .make = fitting(P::kLaserBattery, [] { new GEnemyA04M01(GEnemyA04M01::kBatteryCarrier, 15); }),
       .frames = 30,
       .killAt = 5,
       .end = untouched},
      {.what = "the walker's legs",
       .make = fitting(P::kWalkerLegs, [] { new GEnemyA04S01(GEnemyA04S01::kWalker, 15); }),
       .frames = 30,
       .killAt = 5,
       .end = untouched},
  };
  for (const area4_test::LifeRow& row : rows) area4_test::ExpectLife(row);
}

// Where the fittings fire from, from where each stands: a laser battery
// (normal) from its muzzle 4.2 along its barrel, its laser along the
// barrel at 0.2 and then the two spreads 0.02 to its right and left at
// 0.18; a tank's turret from its two muzzles 0.4 either side of its barrel
// and 1.25 along it, the left one first, both along the barrel at 0.25;
// the turret sits 0.3 (of the tank) behind its tank's middle.
TEST(GEnemyA04P01, TheFittingsFireFromTheirMuzzles) {
  constexpr float kPi = 3.141592f;
  {
    SCOPED_TRACE("the laser battery");
    GameHarness game({.area = 4, .shipCannotBeHit = true});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* carrier = new CallerStandIn;
    carrier->modelBlock.z = 4.0f;
    new P(P::kLaserBattery, carrier, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    launches::Log<CENormalLaser001> log(FirstOfVariant(P::kLaserBattery));
    for (int64_t f = 0; f < 300; ++f) log.Step(game, f);
    std::vector<launches::Launch> table;
    for (const launches::Launch& l : log.Launches()) {
      if (launches::FigureOf(l, "speed") != 0.2f) continue;
      const float h = launches::FigureOf(l, "heading");
      const float x = 4.2f * std::sin(h * kPi), z = 4.2f * std::cos(h * kPi);
      table.push_back({l.frame, "laser 0", {{"x", x}, {"z", z}, {"heading", h}, {"speed", 0.2f}}});
      table.push_back({l.frame, "laser 0", {{"x", x}, {"z", z}, {"heading", h + 0.02f}, {"speed", 0.18f}}});
      table.push_back({l.frame, "laser 0", {{"x", x}, {"z", z}, {"heading", h - 0.02f}, {"speed", 0.18f}}});
    }
    ASSERT_FALSE(table.empty()) << "it fired";
    EXPECT_TRUE(launches::Are(log.Launches(), table, 1e-3f));
  }
  {
    SCOPED_TRACE("a tank's turret");
    GameHarness game({.area = 4, .shipCannotBeHit = true});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* tank = new GEnemyA04S01(GEnemyA04S01::kTankFromTop, 15);
    launches::Log<GEnemyA04P01> placed(tank);
    placed.Step(game, 0);
    // 0.3 of the tank (scaled 1.8) behind it, set on it after the tank's
    // first move of 0.05 down the field.
    EXPECT_TRUE(
        launches::Are(placed.Launches(), {{0, "GEnemyA04P01 10", {{"x", 0.0f}, {"z", -0.3f * 1.8f - 0.05f}}}}, 1e-3f));
    launches::Log<CENormalAttack> log(FirstOfVariant(P::kTankTurret));
    for (int64_t f = 1; f < 150; ++f) log.Step(game, f);
    std::vector<launches::Launch> table;
    for (size_t i = 0; i < log.Launches().size(); i += 2) {
      const launches::Launch& l = log.Launches()[i];
      const float h = launches::FigureOf(l, "heading"), a = h * kPi;
      const float c = std::cos(a), s = std::sin(a);
      table.push_back({l.frame,
                       "bullet 7",
                       {{"x", -0.4f * c + 1.25f * s}, {"z", 0.4f * s + 1.25f * c}, {"heading", h}, {"speed", 0.25f}}});
      table.push_back({l.frame,
                       "bullet 7",
                       {{"x", 0.4f * c + 1.25f * s}, {"z", -0.4f * s + 1.25f * c}, {"heading", h}, {"speed", 0.25f}}});
    }
    ASSERT_FALSE(table.empty()) << "it fired";
    EXPECT_TRUE(launches::Are(log.Launches(), table, 1e-3f));
  }
}

// A heavy tank keeps its caller by a weak reference: a caller gone when the
// tank ends (killed earlier in the frame, or gone for frames, as a scene's
// end takes it) hears nothing, and the tank still burns and blows up.
TEST(GEnemyA04P01, AHeavyTankWhoseCallerIsGoneReportsToNoOne) {
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "the caller gone for frames" : "the caller killed in the tank's frame");
    GameHarness game({.area = 4, .shipCannotBeHit = true});
    auto* caller = new GEnemyA04M01(GEnemyA04M01::kConvoyCaller, 3);
    P* tank = nullptr;
    for (int f = 0; f < 2000 && tank == nullptr; ++f) {
      game.Step();
      P* t = FirstOfVariant(P::kHeavyTank);
      if (t != nullptr && t->workInt[P::kState] >= 3) tank = t;
    }
    ASSERT_NE(tank, nullptr) << "a tank landed";
    ASSERT_EQ(caller->workInt[P::kFinishedTanksSlot], 0);
    KillObject(caller);
    if (deleted) {
      game.Step();
      tank->life = 0;
      game.Step();
    } else {
      tank->life = 0;
      // The tank's own step, with the killed caller still in the lists.
      tank->Move();
      EXPECT_EQ(caller->workInt[P::kFinishedTanksSlot], 0) << "a killed caller hears nothing";
      game.Step();
    }
    EXPECT_EQ(tank->variant, P::kHeavyTankWreck);
    game.Step(62);
    EXPECT_EQ(FirstOfVariant(P::kHeavyTankWreck), nullptr) << "the wreck blew up";
  }
}

}  // namespace
}  // namespace gea04p01_test
