// Area 4's medium enemies: the construction table, the missile carrier's
// lasers by difficulty and its wreck, the extra wave that the kind-4
// battery carriers and the convoy caller hold shut, the battery carrier's
// wreck and the rising gunship's volleys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/enemies/GEnemyA04M01.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area4/EnemyLives.h"
#include "tests/game/areas/area4/FiredShots.h"
#include "tests/game/areas/area4/LaunchedEnemies.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace gea04m01_test {
namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;
using M = GEnemyA04M01;
using P = GEnemyA04P01;

constexpr int32_t kMiddleColumn = 15;

TEST(GEnemyA04M01, ConstructionTable) {
  struct Case {
    int32_t kind;
    int model;
    float scale;
    int32_t life, points, destruction;
    plat::Vector3 half;
    uint8_t homing, aim, bladeStop;
  };
  constexpr int32_t kLives = kDestroyLivesOn;
  const Case cases[] = {
      {M::kMissileCarrier, kModelA4MissileCarrier, 3.5f, 900, 8000, kLives, {0.5f, 0.5f, 0.5f}, 1, 1, 0},
      {M::kMarker, -1, 1.0f, 1, 0, kDestroyQuietly, {0.0f, 0.7f, 0.0f}, 1, 0, 0},
      {M::kBatteryCarrierLock, kModelA4BatteryCarrier, 3.5f, 4500, 12000, kLives, {0.5f, 0.5f, 0.5f}, 1, 1, 0},
      {M::kBatteryCarrierB, kModelA4BatteryCarrier, 3.5f, 4500, 12000, kLives, {0.5f, 0.5f, 0.5f}, 1, 1, 0},
      {M::kIdleCarrier, kModelA4BatteryCarrier, 3.5f, 4500, 12000, kLives, {0.5f, 0.5f, 0.5f}, 1, 1, 0},
      {M::kRisingGunship, kModelA4RisingGunship, 3.2f, 900, 4000, kDestroyWithItemRing, {1.6f, 0.8f, 0.8f}, 1, 1, 1},
      {M::kConvoyCaller, kModelPlaceholder, 1.0f, 1, 0, kDestroyQuietly, {0.0f, 0.7f, 0.0f}, 0, 0, 0},
  };
  GameHarness game({.area = 4});
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    const auto* e = new M(c.kind, 3);
    EXPECT_EQ(e->model, c.model < 0 ? nullptr : zet::GetDrawSink().ModelSlot(c.model));
    EXPECT_FLOAT_EQ(e->modelBlock.scale, c.scale);
    EXPECT_EQ(e->life, c.life);
    EXPECT_EQ(e->points, c.points);
    EXPECT_EQ(e->destructionClass, c.destruction);
    EXPECT_FLOAT_EQ(e->halfExtentX, c.half.x);
    EXPECT_FLOAT_EQ(e->halfExtentY, c.half.y);
    EXPECT_FLOAT_EQ(e->halfExtentZ, c.half.z);
    EXPECT_EQ(e->homingTarget, c.homing);
    EXPECT_EQ(e->saberTarget, c.aim);
    EXPECT_EQ(e->bladeStop, c.bladeStop);
    EXPECT_EQ(e->hitFlags.shotHit, kHitTakesDamage);
    EXPECT_EQ(e->hitFlags.playerHarm, kHarmAttack);
    EXPECT_EQ(e->GetX(), -12.0f);
    EXPECT_EQ(e->GetZ(), 15.0f);
  }
}

// Placed in the middle column it counts as the right side: it comes in
// upside down, rolls level and slides to x = 4; it opens its hatch 10
// frames into its attack, which launches ten pairs of swooping missiles
// three frames apart (at 0.25, the left one turned 0.25 left of up the
// field, the right one as far right), and fires its homing lasers (a pair,
// up the field at 0.25, turning at most 0.01 a frame) once, at 160 (on
// hard at 120 and 140 as well), then climbs away at 240.
TEST(GEnemyA04M01, TheMissileCarrierFiresItsLasersOnceOrThreeTimesOnHard) {
  constexpr int32_t kHatchOpens = 10, kLeaves = 240;
  struct Case {
    int32_t difficulty;
    std::vector<int32_t> volleys;  // the attack's frames
  };
  for (const Case& c : {Case{0, {160}}, Case{1, {160}}, Case{2, {120, 140, 160}}}) {
    SCOPED_TRACE("the missile carrier, " + harness::DifficultyName(c.difficulty));
    GameHarness game({.difficulty = c.difficulty, .area = 4, .shipCannotBeHit = true});
    auto* carrier = new M(M::kMissileCarrier, kMiddleColumn);
    game.Step();
    EXPECT_FLOAT_EQ(carrier->modelBlock.roll, 3.141592f);
    EXPECT_EQ(carrier->workInt[M::kSide], 1);
    int frames = 0;
    while (carrier->workInt[M::kState] != 2 && frames++ < 600) game.Step();
    ASSERT_EQ(carrier->workInt[M::kState], 2);
    EXPECT_GT(carrier->GetX(), 3.5f) << "on its way to x = 4";
    EXPECT_LT(carrier->GetX(), 4.0f);
    EXPECT_EQ(carrier->modelBlock.roll, 0.0f);
    // The attack's frames, by the counter each frame acts on.
    std::vector<int32_t> volleys, missilesAt;
    std::set<std::pair<float, float>> lasers;              // (speed, turn limit)
    std::set<std::vector<std::pair<float, float>>> pairs;  // a pair's missiles as (heading, speed), left first
    int32_t hatchOpened = -1, left = -1;
    while (carrier->workInt[M::kState] == 2 && left < 1000) {
      const harness::Snapshot<CEHomingLaser001> before;
      const harness::Snapshot<CEneyMissile> launched;
      const int sounds = game.SoundCount(kSeEnemyLaser2);
      const int32_t f = left = carrier->workInt[M::kCounter];
      game.Step();
      if (hatchOpened < 0 && carrier->workInt[M::kSignal] == 1) hatchOpened = f;
      if (const std::vector<CEneyMissile*> pair = launched.New(); !pair.empty()) {
        missilesAt.push_back(f);
        // A swooping missile sets its own heading on its first move; it
        // flies that frame along the one it was launched with.
        std::vector<std::pair<float, float>> figures;
        for (const CEneyMissile* m : pair) {
          EXPECT_EQ(m->kind, kMissileSwoop);
          const float speed = std::sqrt(m->velocityX * m->velocityX + m->velocityZ * m->velocityZ);
          figures.push_back(
              {area4_test::Rounded(zet::GetDirectionAngle({0.0f, 0.0f, 0.0f}, {m->velocityX, 0.0f, m->velocityZ})),
               area4_test::Rounded(speed)});
        }
        pairs.insert(figures);
      }
      if (game.SoundCount(kSeEnemyLaser2) == sounds) continue;
      volleys.push_back(f);
      const std::vector<CEHomingLaser001*> pair = before.New();
      EXPECT_EQ(pair.size(), 2u) << "a pair at frame " << f;
      for (const CEHomingLaser001* l : pair) {
        lasers.insert({area4_test::Rounded(l->workFloat[kLaserGivenSpeed]), area4_test::Rounded(l->turnLimit)});
        // Fired up the field; seen after its first move, which turns it
        // at most its limit toward the ship.
        EXPECT_LE(std::fabs(area4_test::TurnFrom(l->workFloat[kLaserHeading], 0.0f)), 0.01f + 1e-5f)
            << "a laser at frame " << f << ": its heading from straight up the field";
      }
    }
    EXPECT_EQ(hatchOpened, kHatchOpens) << "the hatch is told to open";
    EXPECT_EQ(missilesAt.size(), 10u) << "the hatch's pairs of missiles";
    EXPECT_EQ(harness::FrameGaps(std::vector<int64_t>(missilesAt.begin(), missilesAt.end())), std::set<int64_t>{3})
        << "the hatch's missiles: frames between pairs";
    EXPECT_EQ(pairs, (std::set<std::vector<std::pair<float, float>>>{{{1.75f, 0.25f}, {0.25f, 0.25f}}}))
        << "the hatch's missiles: a pair's (heading, speed) as launched, left first";
    EXPECT_EQ(volleys, c.volleys) << "the homing lasers: the frames of the attack they are fired on";
    EXPECT_EQ(lasers, (std::set<std::pair<float, float>>{{0.25f, 0.01f}})) << "the lasers: (speed, turn limit)";
    EXPECT_EQ(left, kLeaves) << "the frame it turns to leave on";
    game.Step(60);
    EXPECT_GT(carrier->velocityZ, 0.0f) << "it climbs away up the field";
  }
}

// Destroyed on its way in, it leaves a burst of items; its wreck starts at
// rest, sinks and drifts down the field, and blows up 62 frames later.
TEST(GEnemyA04M01, ADestroyedMissileCarrierBurnsAsItsWreckAndBlowsUp) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  auto* carrier = new M(M::kMissileCarrier, 20);
  game.Step(5);
  ASSERT_EQ(carrier->workInt[M::kState], 1);
  carrier->life = 0;
  game.Step();
  EXPECT_EQ(carrier->kind, M::kMissileCarrierWreck);
  EXPECT_EQ(carrier->velocityX, 0.0f);
  EXPECT_EQ(carrier->velocityZ, 0.0f);
  EXPECT_EQ(CountObjects<CEnemyItem>(), 8u) << "a burst of eight items";
  const ObjectRef<M> wreck(carrier);
  game.Step(61);
  ASSERT_NE(wreck.Live(), nullptr) << "still burning on its 61st frame";
  EXPECT_LT(carrier->velocityY, 0.0f);
  EXPECT_LT(carrier->velocityZ, 0.0f);
  game.Step();
  EXPECT_EQ(wreck.Live(), nullptr);
}

// Each medium enemy's way, by its states (frames from the first of each),
// with the ship waiting at (0, -10). The missile carrier comes in upside
// down (a half-turn of roll the positive way on the right side, x = 0
// counting as the right, the negative way on the left), rolls level as it
// comes down and slides toward x = 4 on its side (-4 on the left), stands
// still for its 240 frames of attack from just below z 1.05, and climbs
// away up the field. A battery carrier comes down and brakes to 0.015 a
// frame down the field, and leaves, speeding up, once past z -2 (kind 4)
// or -4 (kinds 5 and 6). The rising gunship runs in 30 below the field up
// to z -2, climbs to the play plane while it brakes (turning back down the
// field), stops, stands still for its 121 frames of volleys and falls back
// down the field. Kind 7 and the markers never move and are gone after 120
// frames at the top edge, outside the field.
TEST(GEnemyA04M01, EachOnesWay) {
  using area4_test::Axis;
  const auto make = [](int32_t kind, int32_t column) {
    return [=](GameHarness&) -> CEnemyGlobal* { return new M(kind, column); };
  };
  constexpr float kHalf = 3.141592f, kTol = 1e-4f;
  // The hatch, told to open on the attack's frame 10, slides up 0.02 a
  // frame to 0.1 (five steps of 0.02 fall a hair short of it in floats: it
  // is open on the sixth) and launches its pairs on its frames 12 to 39
  // that are multiples of 3 (sound 19 with each); the lasers come on frame
  // 160 (sound 21).
  std::vector<int64_t> hatchMissiles;
  for (int64_t f = 12; f <= 39; f += 3) hatchMissiles.push_back(16 + 1 + f);
  // What it launches: its hatch's pairs from 0.5 either side of it, the
  // left one first, 0.1 over the hatch and 0.25 behind (their swoop turns
  // them on their first move: their headings as launched are the laser
  // test's); the hatch's sparks off either side as it opens; its
  // homing lasers from its muzzles 1 either side and 0.5 ahead, straight up
  // the field (turning a hundredth toward the ship in their first move).
  std::vector<launches::Launch> carrierLaunches = {
      {16, "CEnemyEffectCommon 35", {{"x", -0.5f}, {"vx", -0.4f}, {"vz", 0.4f}}},
      {16, "CEnemyEffectCommon 35", {{"x", 0.5f}, {"vx", 0.4f}, {"vz", 0.4f}}},
      {160, "homing laser 1", {{"x", -1.0f}, {"z", 0.5f}, {"heading", 0.0f}, {"speed", 0.25f}}},
      {160, "homing laser 1", {{"x", 1.0f}, {"z", 0.5f}, {"heading", 0.0f}, {"speed", 0.25f}}}};
  for (int64_t f : hatchMissiles) {
    for (float side : {-0.5f, 0.5f}) {
      carrierLaunches.push_back(
          {f, "missile 5", {{"x", side}, {"y", 0.1f + 0.1f * 3.5f}, {"z", -0.25f}, {"speed", 0.25f}, {"turn", 0.04f}}});
    }
  }
  // The rising gunship's twin volleys from its guns 0.9 either side and 0.6
  // behind, at the ship, 0.025 faster each time.
  std::vector<launches::Launch> gunshipVolleys;
  for (int64_t k = 0; k < 4; ++k) {
    for (float side : {-0.9f, 0.9f}) {
      gunshipVolleys.push_back(
          {11 + 5 * k, "bullet 0", {{"x", side}, {"z", -0.6f}, {"speed", 0.15f + 0.025f * static_cast<float>(k)}}});
    }
  }
  // A battery carrier's two batteries on its wings, 0.82 either side (of
  // the carrier, scaled 3.5), a hair above it.
  const std::vector<launches::Launch> batteries = {
      {0, "GEnemyA04P01 1", {{"x", -0.82f * 3.5f}, {"y", 0.015f * 3.5f}, {"z", 0.0f}}},
      {0, "GEnemyA04P01 1", {{"x", 0.82f * 3.5f}, {"y", 0.015f * 3.5f}, {"z", 0.0f}}}};
  // The convoy caller's carriers: the one bringing the camera's tank at
  // (0, 30, -80) between two quiet ones 7 to either side, 10 and 20 further
  // back.
  const std::vector<launches::Launch> convoy = {
      {0, "GEnemyA04P01 3", {{"field x", 7.0f}, {"field y", 30.0f}, {"field z", -90.0f}}},
      {0, "GEnemyA04P01 2", {{"field x", 0.0f}, {"field y", 30.0f}, {"field z", -80.0f}}},
      {0, "GEnemyA04P01 3", {{"field x", -7.0f}, {"field y", 30.0f}, {"field z", -100.0f}}}};
  const area4_test::LifeRow rows[] = {
      {.what = "a missile carrier from the middle column",
       .make = make(M::kMissileCarrier, kMiddleColumn),
       .frames = 350,
       .lasts = {{2, 240}},
       .moves = {{1, 0, 15, +1, 0, -1}, {2, 0, 239, 0, 0, 0}, {3, 5, 40, 0, 0, +1}},
       .poses = {{1, 0, Axis::kRoll, kHalf - kTol, kHalf + kTol},
                 {2, 0, Axis::kRoll, 0.0f, 0.0f},
                 {2, 0, Axis::kX, 3.5f, 4.0f},
                 {2, 0, Axis::kZ, 0.9f, 1.05f}},
       .heard = {{kSeMissile, 2, hatchMissiles}, {kSeEnemyLaser2, 2, {160}}},
       .launched = {{2, {"missile", "homing laser", "CEnemyEffectCommon 35"}, carrierLaunches, 0.011f}}},
      {.what = "a missile carrier from the left",
       .make = make(M::kMissileCarrier, 2),
       .frames = 100,
       .moves = {{1, 0, 15, +1, 0, -1}},
       .poses = {{1, 0, Axis::kRoll, -kHalf - kTol, -kHalf + kTol}, {2, 0, Axis::kX, -6.0f, -4.0f}}},
      {.what = "a battery carrier of kind 4",
       .make = make(M::kBatteryCarrierLock, kMiddleColumn),
       .frames = 830,
       .moves = {{1, 0, 30, 0, 0, -1}, {2, 100, 200, 0, 0, -1, 1.5f}, {3, 0, 30, 0, 0, -1}},
       .poses = {{3, 0, Axis::kZ, -2.04f, -2.0f}},
       .launched = {{area4_test::kFromLife, {"GEnemyA04P01"}, batteries}}},
      {.what = "a battery carrier of kind 5",
       .make = make(M::kBatteryCarrier, kMiddleColumn),
       .frames = 1000,
       .moves = {{2, 100, 200, 0, 0, -1, 1.5f}, {3, 0, 30, 0, 0, -1}},
       .poses = {{3, 0, Axis::kZ, -4.04f, -4.0f}}},
      {.what = "the rising gunship",
       .make = make(M::kRisingGunship, kMiddleColumn),
       .frames = 460,
       .lasts = {{4, 121}},
       .moves = {{1, 0, 50, 0, 0, +1},
                 {2, 10, 60, 0, +1, +1},
                 {2, 110, 140, 0, +1, -1},
                 {3, 0, 30, 0, 0, -1},
                 {4, 0, 120, 0, 0, 0},
                 {5, 10, 40, 0, 0, -1}},
       .poses = {{1, 0, Axis::kY, -30.0f, -30.0f},
                 {1, 0, Axis::kZ, -20.0f + 0.3f - 1e-5f, -20.0f + 0.3f + 1e-5f},
                 {4, 0, Axis::kY, 0.0f, 0.0f}},
       .heard = {{kSeEnemyBulletSmall, 4, {11, 16, 21, 26}}},
       .launched = {{4, {"bullet"}, gunshipVolleys}}},
      {.what = "the convoy caller",
       .make = make(M::kConvoyCaller, kMiddleColumn),
       .frames = 2,
       .launched = {{area4_test::kFromLife, {"GEnemyA04P01 2", "GEnemyA04P01 3"}, convoy}}},
      {.what = "kind 7", .make = make(M::kIdleCarrier, kMiddleColumn), .frames = 130, .lasts = {{0, 120}}},
      {.what = "a marker", .make = make(M::kMarker, kMiddleColumn), .frames = 130, .lasts = {{0, 120}}},
  };
  for (const area4_test::LifeRow& row : rows) area4_test::ExpectLife(row);
}

// What each medium enemy leaves when its life runs out. The missile carrier
// (8000) drops a burst of eight and burns as its wreck, drifting down and
// sinking at rest from where it was, rolling away from the middle (the
// negative way right of it): a big blast at once (sound 2), a pair of
// small ones every 8th frame (sound 1), and 62 frames after the kill the
// big blast of its end with a ring of eight more. A battery carrier
// (12000) blows up in two frames: a big blast, then a bigger one and one
// at each wing, 3 out and half a unit back (sound 2), and sound 1; only
// kind 4 drops a burst of eight.
// The rising gunship (4000) blows up at once with a ring of eight. Kind 7
// takes no harm; a marker just goes.
TEST(GEnemyA04M01, WhatEachOneLeavesWhenShotDown) {
  using area4_test::Axis;
  using area4_test::kFromKill;
  const auto make = [](int32_t kind, int32_t column) {
    return [=](GameHarness&) -> CEnemyGlobal* { return new M(kind, column); };
  };
  std::set<std::pair<int32_t, int64_t>> burning = {{kSeExplode3, 1}, {kSeExplode3, 62}};
  for (int64_t f = 9; f <= 57; f += 8) burning.insert({kSeExplode2, f});
  const std::set<std::pair<int32_t, int64_t>> wingBlasts = {
      {kExplosionBig, 1}, {kExplosionBigRings, 2}, {kExplosionBig, 2}};
  const std::set<std::pair<int32_t, int64_t>> wingSounds = {{kSeExplode3, 1}, {kSeExplode3, 2}, {kSeExplode2, 2}};
  // The second frame's: the bigger one on the body, one at each wing, 3 out
  // and half a unit back.
  const std::vector<area4_test::Placed> wings = {{kExplosionBigRings, 2, 0.0f, 0.0f, 0.0f},
                                                 {kExplosionBig, 2, -3.0f, 0.0f, -0.5f},
                                                 {kExplosionBig, 2, 3.0f, 0.0f, -0.5f}};
  const area4_test::LifeRow rows[] = {
      {.what = "a missile carrier, attacking",
       .make = make(M::kMissileCarrier, kMiddleColumn),
       .frames = 200,
       .killAt = 100,
       .moves = {{kFromKill, 2, 50, 0, -1, -1}},
       .poses = {{kFromKill, 40, Axis::kRoll, -1.0f, -0.5f}},
       .end = {.points = 8000,
               .items = area4_test::Items(kItemGauge, 16),
               .blasts = {{kExplosionBig, 1}, {kExplosionBig, 62}},
               .sounds = burning,
               .wreck = 62},
       // Its burning wreck's blasts (from its first pair, past the big
       // blast's own fireballs) are thrown straight back down the field 0.4
       // a frame faster than it goes (give or take a 16th).
       .launched = {{kFromKill, {"explosion 2"}, {{9, "explosion 2", {{"vx", 0.0f}, {"dvz", -0.4f}}}}, 0.066f, true}}},
      {.what = "a battery carrier of kind 4",
       .make = make(M::kBatteryCarrierLock, kMiddleColumn),
       .frames = 60,
       .killAt = 50,
       .end = {.points = 12000,
               .items = area4_test::Items(kItemGauge, 8),
               .blasts = wingBlasts,
               .sounds = wingSounds,
               .wreck = 2,
               .placed = wings}},
      {.what = "a battery carrier of kind 6",
       .make = make(M::kBatteryCarrierB, kMiddleColumn),
       .frames = 60,
       .killAt = 50,
       .end = {.points = 12000, .blasts = wingBlasts, .sounds = wingSounds, .wreck = 2}},
      {.what = "the rising gunship",
       .make = make(M::kRisingGunship, kMiddleColumn),
       .frames = 10,
       .killAt = 5,
       .end = {.points = 4000,
               .items = area4_test::Items(kItemGauge, 8),
               .blasts = {{kExplosionBig, 0}},
               .sounds = {{kSeExplode3, 0}}}},
      {.what = "kind 7",
       .make = make(M::kIdleCarrier, kMiddleColumn),
       .frames = 30,
       .killAt = 5,
       .end = {.points = 12000, .wreck = -1}},
      {.what = "a marker", .make = make(M::kMarker, kMiddleColumn), .frames = 10, .killAt = 5},
  };
  for (const area4_test::LifeRow& row : rows) area4_test::ExpectLife(row);
}

// The extra wave follows the kind-4 battery carriers: each resets it every
// frame it lives and only destroying one opens it.
TEST(GEnemyA04M01, TheExtraWaveOpensOnlyOnceTheLastLockingCarrierIsDestroyed) {
  struct Case {
    const char* what;
    int carriers;
    bool destroyFirst;
    bool survivorLeaves;
    uint8_t expected;
  };
  const Case cases[] = {
      {"two alive, one destroyed", 2, true, false, 0},
      {"two alive, one destroyed, the survivor leaves", 2, true, true, 0},
      {"the only one destroyed", 1, true, false, 1},
      {"the only one leaves alive", 1, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.area = 4, .shipCannotBeHit = true});
    std::vector<M*> carriers;
    for (int i = 0; i < c.carriers; ++i) carriers.push_back(new M(M::kBatteryCarrierLock, 10 + 10 * i));
    gExtraWave = 1;
    game.Step(60);
    EXPECT_EQ(gExtraWave, 0) << "shut while they live";
    const ObjectRef<M> last(carriers.back());
    if (c.destroyFirst) carriers.front()->life = 0;
    game.Step(3);
    if (c.survivorLeaves) {
      for (int f = 0; f < 3000 && last.Live() != nullptr; ++f) game.Step();
      EXPECT_EQ(last.Live(), nullptr) << "left the field";
    }
    EXPECT_EQ(gExtraWave, c.expected);
  }
  gExtraWave = 0;
}

size_t Blasts(int32_t kind) {
  size_t n = 0;
  for (const CEnemyExplode* e : FindObjects<CEnemyExplode>()) n += e->Kind() == kind ? 1 : 0;
  return n;
}

// The battery carrier's wreck: one blast on its first frame, three on its
// second, and gone at the end of it with its batteries; only kind 4 leaves
// items.
TEST(GEnemyA04M01, ABatteryCarriersWreckBlowsUpOnItsSecondFrameWithItsBatteries) {
  for (const int32_t kind : {M::kBatteryCarrierLock, M::kBatteryCarrier}) {
    SCOPED_TRACE("the battery carrier of kind " + std::to_string(kind));
    GameHarness game({.area = 4, .shipCannotBeHit = true});
    auto* carrier = new M(kind, kMiddleColumn);
    game.Step(30);
    ASSERT_EQ(area4_test::OfVariant(P::kLaserBattery).size(), 2u);
    const ObjectRef<M> wreck(carrier);
    carrier->life = 0;
    game.Step();
    EXPECT_EQ(carrier->kind, M::kBatteryCarrierWreck);
    EXPECT_EQ(CountObjects<CEnemyItem>(), kind == M::kBatteryCarrierLock ? 8u : 0u);
    game.Step();
    EXPECT_EQ(Blasts(kExplosionBig), 1u);
    EXPECT_EQ(Blasts(kExplosionBigRings), 0u);
    game.Step();
    EXPECT_EQ(Blasts(kExplosionBig), 3u);
    EXPECT_EQ(Blasts(kExplosionBigRings), 1u);
    EXPECT_EQ(wreck.Live(), nullptr);
    game.Step();
    EXPECT_EQ(area4_test::OfVariant(P::kLaserBattery).size(), 0u);
  }
}

// It climbs from 30 below the field to the play plane, stops, and fires
// four twin volleys at the ship (both guns along its bearing from the
// gunship's middle), each 0.025 faster than the one before.
TEST(GEnemyA04M01, TheRisingGunshipFiresFourTwinVolleysFasterEachTime) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  const plat::Vector3 ship = harness::ShipInPlay(0.0f, -6.0f)->GetPosition();
  auto* gunship = new M(M::kRisingGunship, kMiddleColumn);
  game.Step();
  EXPECT_EQ(gunship->GetY(), -30.0f);
  std::vector<int32_t> volleys, sounded;  // the counters of its volley state they came on
  std::vector<std::vector<float>> speeds;
  for (int f = 0; f < 900 && gunship->workInt[M::kState] < 5; ++f) {
    const bool below = gunship->GetY() < 0.0f;
    const int32_t counter = gunship->workInt[M::kState] == 4 ? gunship->workInt[M::kCounter] : -1;
    const harness::Snapshot<CENormalAttack> before;
    const int sounds = game.SoundCount(kSeEnemyBulletSmall);
    const float bearing = zet::GetDirectionAngle(gunship->GetPosition(), ship);
    game.Step();
    if (game.SoundCount(kSeEnemyBulletSmall) > sounds) sounded.push_back(counter);
    const std::vector<CENormalAttack*> volley = before.New();
    if (volley.empty()) continue;
    if (below) ADD_FAILURE() << "fired from below the field";
    volleys.push_back(counter);
    // Both guns fire along the ship's bearing from the gunship's middle.
    std::vector<area4_test::Shot> along;
    for (const CENormalAttack* b : volley) along.push_back({0.0f, area4_test::SpeedOf(*b)});
    EXPECT_TRUE(area4_test::FiredAs(volley, bearing, along))
        << "the volley at its counter " << counter << ": (turn from the ship's bearing, speed)";
    speeds.emplace_back();
    for (const CENormalAttack* b : volley) speeds.back().push_back(std::hypot(b->velocityX, b->velocityZ));
  }
  EXPECT_EQ(gunship->workInt[M::kState], 5) << "it falls back after its volleys";
  EXPECT_EQ(gunship->GetY(), 0.0f);
  EXPECT_EQ(volleys, (std::vector<int32_t>{10, 15, 20, 25})) << "the counters of its volleys";
  EXPECT_EQ(sounded, volleys) << "the counters of sound 39, one with each volley";
  EXPECT_TRUE(
      harness::VolleysNear(volleys, speeds, {{0.15f, 0.15f}, {0.175f, 0.175f}, {0.2f, 0.2f}, {0.225f, 0.225f}}, 1e-4f))
      << "its twin volleys' speeds";
}

// The convoy caller keeps the extra wave shut until the third of its
// heavy tanks has reported its end, then goes.
TEST(GEnemyA04M01, TheConvoyCallerOpensTheExtraWaveOnlyAfterItsThirdTank) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  gExtraWave = 1;
  auto* caller = new M(M::kConvoyCaller, 3);
  const ObjectRef<M> ref(caller);
  game.Step();
  EXPECT_EQ(gExtraWave, 0);
  EXPECT_EQ(caller->GetX(), 0.0f);
  EXPECT_EQ(area4_test::OfVariant(P::kCarrier).size() + area4_test::OfVariant(P::kCarrierQuiet).size(), 3u);
  caller->workInt[P::kFinishedTanksSlot] = 2;  // as two tanks report
  game.Step(10);
  EXPECT_EQ(gExtraWave, 0);
  ASSERT_NE(ref.Live(), nullptr);
  ++caller->workInt[P::kFinishedTanksSlot];
  game.Step();
  EXPECT_EQ(gExtraWave, 1);
  EXPECT_EQ(ref.Live(), nullptr);
  gExtraWave = 0;
}

}  // namespace
}  // namespace gea04m01_test
