// Area 4's ordinary enemies: their construction table, the steering they
// share (the shorter way round, at most the limit, the heading kept in
// [0, 2]), the steering fliers' bank coming back to level, the turning
// points of the ground units rising from below, the ring spawner's 33
// fliers, the tanks' turrets firing on their masks while their tank is in
// the upper half of the field, and what the difficulty changes of the
// fliers' and the walker's fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/areas/area4/Area4Models.h"
#include "game/areas/area4/Area4Steps.h"
#include "game/areas/area4/enemies/GEnemyA04P01.h"
#include "game/areas/area4/enemies/GEnemyA04S01.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/objects/DestructionClass.h"
#include "game/player/Player.h"
#include "game/system/GameConstants.h"
#include "tests/game/areas/area4/EnemyLives.h"
#include "tests/game/areas/area4/FiredShots.h"
#include "tests/game/areas/area4/LaunchedEnemies.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace gea04s01_test {
namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;
using K = GEnemyA04S01;
using P = GEnemyA04P01;
using area4_test::FirstOfVariant;
using area4_test::OfVariant;

TEST(GEnemyA04S01, ConstructionTable) {
  struct Case {
    int32_t kind;
    int model;
    int32_t life, destruction, harm;
    float half, scale;
    plat::Vector3 at;  // for column 10
  };
  constexpr int32_t kBlast = kDestroyWithItem, kBig = kDestroyWithItemRing, kLives = kDestroyLivesOn;
  const Case cases[] = {
      {0, kModelA4Flier, 25, kBlast, kHarmAttack, 0.7f, 1.8f, {-5.0f, 0.0f, 15.0f}},
      {1, kModelA4Flier, 25, kBlast, kHarmAttack, 0.7f, 1.8f, {-20.0f, 0.0f, 5.0f}},
      {2, kModelA4Flier, 25, kBlast, kHarmAttack, 0.7f, 1.8f, {20.0f, 0.0f, 5.0f}},
      {3, kModelA4WalkerBody, 1000, kBig, kHarmAttack, 1.2f, 1.8f, {-5.0f, 0.0f, 15.0f}},
      {4, kModelA4GroundUnit, 25, kBlast, kHarmNone, 0.7f, 1.0f, {-5.0f, -0.9f, -15.0f}},
      {9, kModelA4GroundUnit, 25, kBlast, kHarmNone, 0.7f, 1.0f, {-5.0f, -0.9f, -15.0f}},
      {10, kModelA4GroundUnit, 25, kLives, kHarmNone, 0.7f, 1.0f, {-5.0f, -0.9f, -15.0f}},
      {13, kModelA4GroundUnit, 25, kLives, kHarmNone, 0.7f, 1.0f, {-20.0f, -0.9f, 5.0f}},
      {18, kModelA4GroundUnit, 25, kLives, kHarmNone, 0.7f, 1.0f, {20.0f, -0.9f, 5.0f}},
      {19, kModelA4Flier, 25, kBlast, kHarmAttack, 0.7f, 1.8f, {-5.0f, 0.0f, 15.0f}},
      {22, kModelA4Flier, 25, kBlast, kHarmAttack, 0.7f, 1.8f, {-5.0f, 0.0f, -15.0f}},
      {23, -1, 1, kDestroyQuietly, kHarmAttack, 0.0f, 1.0f, {0.0f, 0.0f, 0.0f}},
      {24, kModelA4TankBase, 25, kLives, kHarmNone, 1.0f, 1.8f, {-5.0f, -0.7f, 15.0f}},
      {29, kModelA4TankBase, 25, kLives, kHarmNone, 1.0f, 1.8f, {-5.0f, -0.7f, -15.0f}},
      {30, kModelA4LaserFlier, 60, kBlast, kHarmAttack, 0.7f, 1.0f, {-5.0f, 0.0f, 15.0f}},
      {31, -1, 1, kDestroyQuietly, kHarmAttack, 0.0f, 1.0f, {-5.0f, 0.0f, 15.0f}},  // common settings only
  };
  GameHarness game({.area = 4});
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    auto* e = new K(c.kind, 10);
    EXPECT_EQ(e->model, c.model < 0 ? nullptr : zet::GetDrawSink().ModelSlot(c.model));
    EXPECT_EQ(e->life, c.life);
    EXPECT_EQ(e->points, c.life == 1 ? 0 : c.kind == 3 ? 3000 : 300);
    EXPECT_EQ(e->destructionClass, c.destruction);
    EXPECT_EQ(e->hitFlags.shotHit, kHitTakesDamage);
    EXPECT_EQ(e->hitFlags.playerHarm, c.harm);
    EXPECT_FLOAT_EQ(e->halfExtentX, c.half);
    EXPECT_FLOAT_EQ(e->modelBlock.scale, c.scale);
    EXPECT_EQ(e->GetPosition().x, c.at.x);
    EXPECT_EQ(e->GetPosition().y, c.at.y);
    EXPECT_EQ(e->GetPosition().z, c.at.z);
    EXPECT_EQ(e->homingTarget, c.kind == K::kRingSpawner ? 0 : 1);
  }
  auto* walker = new K(K::kWalker, 10);
  EXPECT_EQ(walker->saberTarget, 1);
  EXPECT_EQ(walker->bladeStop, 1);
  EXPECT_FLOAT_EQ(walker->modelBlock.yaw, kPi);
  EXPECT_EQ(harness::CountHitBoxes(walker), 2u);
}

// An enemy `distance` from the ship in the direction whose heading back to
// the ship is `toShip`.
K* EnemyAimingAt(float toShip, float distance = 5.0f) {
  const plat::Vector3 ship = GetPlayerShip()->GetPosition();
  auto* e = new K(0, 15);
  e->modelBlock.x = ship.x - distance * std::sin(toShip * kPi);
  e->modelBlock.z = ship.z - distance * std::cos(toShip * kPi);
  return e;
}

TEST(Area4Steps, SteeringTurnsTheShorterWayAtMostTheLimitAndFlightKeepsTheHeadingInRange) {
  struct Case {
    float heading, toShip, limit;
    float turn;  // expected
  };
  const Case cases[] = {
      {0.1f, 1.9f, 0.05f, -0.05f},  // the shorter way is back through 0
      {1.9f, 0.1f, 0.05f, 0.05f},   // and forward through 2
      {0.5f, 0.52f, 0.05f, 0.01f},  // half the difference while it is small
      {0.5f, 1.4f, 0.05f, 0.05f},   // at most the limit
      {1.5f, 0.6f, 0.01f, -0.01f},
  };
  GameHarness game({.area = 4});
  game.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE("heading " + std::to_string(c.heading) + ", the ship at " + std::to_string(c.toShip));
    K* e = EnemyAimingAt(c.toShip);
    float heading = c.heading;
    EXPECT_NEAR(area4::SteerTowardShip(*e, heading, c.limit), c.turn, 1e-4f);
    EXPECT_NEAR(heading, c.heading + c.turn, 1e-4f);
  }
  struct Wrap {
    float heading, after;
  };
  for (const Wrap& w : {Wrap{2.0f, 2.0f}, Wrap{2.05f, 0.05f}, Wrap{-0.05f, 1.95f}, Wrap{1.0f, 1.0f}}) {
    K* e = EnemyAimingAt(0.0f);
    float heading = w.heading;
    area4::FlyFromHeading(*e, heading, 0.2f);
    EXPECT_NEAR(heading, w.after, 1e-6f) << w.heading;
    EXPECT_FLOAT_EQ(e->modelBlock.yaw, heading * kPi);
  }
}

TEST(GEnemyA04S01, ASteeringFlierBanksIntoItsTurnsAndComesBackExactlyLevel) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  game.Step();
  // Well to the side of the ship, so that it turns for all of its steering.
  auto* flier = new K(K::kFlierFromTop, 28);
  float most = 0.0f;
  for (int32_t f = 1; f <= 119; ++f) {
    game.Step();
    most = std::max(most, std::fabs(flier->workFloat[K::kBank]));
  }
  EXPECT_GT(most, 1.0f) << "banked while it steered";
  const int frames = static_cast<int>(std::ceil(most / 0.05f)) + 1;
  game.Step(frames);
  EXPECT_EQ(flier->workFloat[K::kBank], 0.0f);
  EXPECT_EQ(flier->modelBlock.roll, 0.0f);
  game.Step(10);
  EXPECT_EQ(flier->workFloat[K::kBank], 0.0f) << "and stays level";
}

TEST(GEnemyA04S01, RisersTurnBackWhereTheirSpeedRunsOut) {
  struct Case {
    int32_t kind;
    float highestLeast, highestMost;
    bool leavesUp;
  };
  const Case cases[] = {
      {4, 2.1f, 2.2f, false},  // turns back before z 3 and sinks out at the bottom
      {5, 3.0f, 3.01f, true},  // just reaches 3
      {6, 3.01f, 3.1f, true},  // with room to spare
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    GameHarness game({.area = 4, .shipCannotBeHit = true});
    // By reference: the unit is freed once it has left the field.
    const ObjectRef<K> unit(new K(c.kind, 15));
    float highest = -100.0f;
    bool left = false;
    for (int f = 0; f < 1200 && unit.Live() != nullptr; ++f) {
      game.Step();
      if (unit.Get() == nullptr) break;
      if (unit->workInt[K::kState] == 2) highest = std::max(highest, unit->GetZ());
      left = left || unit->workInt[K::kState] == 3;
    }
    EXPECT_GE(highest, c.highestLeast);
    EXPECT_LE(highest, c.highestMost);
    EXPECT_EQ(left, c.leavesUp);
  }
}

TEST(GEnemyA04S01, TheRingSpawnerReleases33FliersRoundTheCircleAndGoes) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  new K(K::kRingSpawner, 3);
  std::vector<float> courses;
  for (int f = 0; f < 600; ++f) {
    game.Step();
    for (const P* flier : OfVariant(P::kRingFlier))
      if (flier->workInt[P::kCounter] == 1) courses.push_back(flier->workFloat[P::kCourse]);
  }
  ASSERT_EQ(courses.size(), 33u);
  for (size_t i = 0; i < courses.size(); ++i) EXPECT_EQ(courses[i], 0.0625f * static_cast<float>(i));
  EXPECT_EQ(harness::FindObject<K>(K::kRingSpawner), nullptr);
}

TEST(GEnemyA04S01, ATurretFiresOnItsDifficultysMaskOnlyWhileItsTankIsInTheUpperField) {
  struct Case {
    int32_t difficulty;
    std::vector<int32_t> volleys;  // the turret's frames, from 0
  };
  const Case cases[] = {
      {0, {15, 31, 143, 158}},
      {1, {15, 31, 79, 94, 143, 157}},
      {2, {15, 47, 79, 111, 143, 175}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("the turret, " + harness::DifficultyName(c.difficulty));
    GameHarness game({.difficulty = c.difficulty, .area = 4, .shipCannotBeHit = true});
    auto* tank = new K(K::kTankFromTop, 15);
    // A volley's bullets made above the field's top go at once: its sound
    // tells it.
    std::vector<int32_t> volleys;
    std::set<float> turns;  // a bullet's heading from its turret's, as the turret stands after the frame
    for (int32_t f = 0; f < 200; ++f) {
      const int before = game.SoundCount(kSeEnemyBulletSmall);
      const harness::Snapshot<CENormalAttack> bullets;
      game.Step();
      if (game.SoundCount(kSeEnemyBulletSmall) > before) volleys.push_back(f);
      const P* turret = FirstOfVariant(P::kTankTurret);
      for (const CENormalAttack* b : bullets.New(harness::OfKind{7})) {
        turns.insert(
            area4_test::Rounded(area4_test::TurnFrom(area4_test::HeadingOf(*b), turret->workFloat[P::kHeading])));
      }
    }
    EXPECT_EQ(volleys, c.volleys) << "the frames of its volleys";
    EXPECT_EQ(turns, std::set<float>{0.0f}) << "its bullets fly along the turret's heading: their turns from it";
    // Down in the lower field it holds its fire.
    tank->modelBlock.z = -1.0f;
    tank->velocityZ = 0.0f;
    const int before = game.SoundCount(kSeEnemyBulletSmall);
    game.Step(200);
    EXPECT_EQ(game.SoundCount(kSeEnemyBulletSmall), before);
  }
}

// What the difficulty changes of the fliers, the walker and the ground
// units, over each one's flight, volley by volley (by the counter the enemy
// fired on), each bullet as (its heading, or its turn from the ship's
// bearing seen from the enemy as the frame began for an aimed volley, and
// its speed as fired): a steering flier's aimed bullet at counter 100 at
// 0.2 (with two 0.3 either side from normal on) and on hard one more at 108
// at 0.3; a laser flier's pairs of lasers straight down the field at 0.25
// at counter mod 128, 96 or 64 = 31 until its counter passes 240; the
// walker's twin streams straight down at 0.5 every fourth frame of its
// first 59 rising, on every difficulty, and its three fans of five (from
// 0.75 to 1.25 an eighth apart) as it leaves, at counters 6, 12 and 18 of
// its leaving (none on easy; at 0.3, 0.35 and 0.4, on hard each with a
// second five at 0.35, 0.4 and 0.45); a spinner's one slow shot at the
// ship, at 0.1 at counter 120, on every difficulty; a unit rising from
// below, three at the ship at 30 and a fan of nine at 70; a unit from the
// side, its pairs and threes between 60 and 88, on every difficulty.
TEST(GEnemyA04S01, WhatTheDifficultyChanges) {
  using area4_test::Shot;
  using area4_test::Shots;
  using Volleys = std::map<int32_t, std::vector<Shot>>;  // by counter
  constexpr int32_t kLasers = -1;
  const std::vector<Shot> lasers = Shots({{1.0f, 0.25f}, {1.0f, 0.25f}});
  const std::vector<Shot> stream = Shots({{1.0f, 0.5f}, {1.0f, 0.5f}});
  const auto fan = [](float speed, float second) {
    std::vector<Shot> shots;
    for (int32_t i = 0; i < 5; ++i) {
      shots.push_back({0.75f + 0.125f * static_cast<float>(i), speed});
      if (second > 0.0f) shots.push_back({0.75f + 0.125f * static_cast<float>(i), second});
    }
    return area4_test::Sorted(shots);
  };
  const Volleys streams = [&] {
    Volleys v;
    for (int32_t c = 4; c < 60; c += 4) v[c] = stream;
    return v;
  }();
  const Volleys rising = {{30, Shots({{0.0f, 0.12f}, {0.0f, 0.14f}, {0.0f, 0.16f}})},
                          {70, Shots({{0.0f, 0.15f},
                                      {0.2f, 0.2f},
                                      {0.25f, 0.21f},
                                      {0.3f, 0.22f},
                                      {0.35f, 0.23f},
                                      {-0.2f, 0.2f},
                                      {-0.25f, 0.21f},
                                      {-0.3f, 0.22f},
                                      {-0.35f, 0.23f}})}};
  const Volleys spinner = {{120, Shots({{0.0f, 0.1f}})}};
  const std::vector<Shot> threes = Shots({{0.0f, 0.12f}, {0.0f, 0.14f}, {0.0f, 0.16f}});
  const Volleys side = {{60, Shots({{-0.35f, 0.3f}, {0.35f, 0.3f}})},
                        {64, Shots({{-0.3f, 0.28f}, {0.3f, 0.28f}})},
                        {72, Shots({{-0.2f, 0.24f}, {0.2f, 0.24f}})},
                        {76, threes},
                        {78, threes},
                        {80, threes},
                        {88, Shots({{-0.25f, 0.26f}, {0.25f, 0.26f}})}};
  struct Row {
    const char* what;
    int32_t kind;
    int64_t frames;
    int32_t bullet;        // the kind it fires, or kLasers
    bool aimed;            // its headings are turns from the ship's bearing
    int32_t countedAfter;  // 1: the routine moves its counter on after firing
    Volleys fired[3];      // easy, normal, hard
  };
  const Row rows[] = {
      {"the steering flier",
       K::kFlierFromTop,
       200,
       0,
       true,
       0,
       {{{100, Shots({{0.0f, 0.2f}})}},
        {{100, Shots({{0.0f, 0.2f}, {0.3f, 0.2f}, {-0.3f, 0.2f}})}},
        {{100, Shots({{0.0f, 0.2f}, {0.3f, 0.2f}, {-0.3f, 0.2f}})}, {108, Shots({{0.0f, 0.3f}})}}}},
      {"the laser flier",
       K::kLaserFlier,
       400,
       kLasers,
       false,
       0,
       {{{31, lasers}, {159, lasers}},
        {{31, lasers}, {127, lasers}, {223, lasers}},
        {{31, lasers}, {95, lasers}, {159, lasers}, {223, lasers}}}},
      {"the walker's streams", K::kWalker, 400, 7, false, 0, {streams, streams, streams}},
      {"the walker's fans",
       K::kWalker,
       400,
       5,
       false,
       1,
       {{},
        {{6, fan(0.3f, 0.0f)}, {12, fan(0.35f, 0.0f)}, {18, fan(0.4f, 0.0f)}},
        {{6, fan(0.3f, 0.35f)}, {12, fan(0.35f, 0.4f)}, {18, fan(0.4f, 0.45f)}}}},
      {"a spinner", K::kSpinnerFromTop, 200, 0, true, 0, {spinner, spinner, spinner}},
      {"a unit rising from below", K::kRiserDrifting, 300, -2, true, 0, {rising, rising, rising}},
      {"a unit from the side", K::kSideFromLeft, 320, -2, true, 0, {side, side, side}},
  };
  for (const Row& r : rows) {
    for (int32_t difficulty : {0, 1, 2}) {
      SCOPED_TRACE(std::string(r.what) + ", " + harness::DifficultyName(difficulty));
      GameHarness game({.difficulty = difficulty, .area = 4, .shipCannotBeHit = true});
      const plat::Vector3 ship = harness::ShipInPlay(0.0f, -6.0f, 100000)->GetPosition();
      const ObjectRef<K> enemy(new K(r.kind, 15));
      Volleys fired;
      for (int64_t f = 0; f < r.frames; ++f) {
        const harness::Snapshot<CENormalAttack> bullets;
        const harness::Snapshot<CENormalLaser001> beams;
        const float bearing = enemy ? zet::GetDirectionAngle(enemy->GetPosition(), ship) : 0.0f;
        game.Step();
        std::vector<Shot> shots;
        if (r.bullet == kLasers) {
          for (const CENormalLaser001* l : beams.New()) {
            shots.push_back({l->workFloat[kLaserHeading], l->workFloat[kLaserSpeed]});
          }
          shots = area4_test::Sorted(shots);
        } else {
          // -2: the ground units' two kinds of bullet.
          const std::vector<CENormalAttack*> made = bullets.New([&](const CENormalAttack& b) {
            return r.bullet == -2 ? b.kind == 0 || b.kind == 3 : b.kind == r.bullet;
          });
          shots = r.aimed ? area4_test::TurnsOf(made, bearing) : area4_test::ShotsOf(made);
        }
        if (shots.empty()) continue;
        ASSERT_TRUE(enemy) << "fired from nowhere at frame " << f;
        fired[enemy->workInt[K::kCounter] - r.countedAfter] = shots;
      }
      EXPECT_EQ(fired, r.fired[difficulty])
          << "volleys by the counter they were fired on: (heading, or turn from the ship's bearing; speed as fired)";
    }
  }
}

// Each kind's way across the field, by its states (frames from the first
// of each), with the ship waiting at (0, -10): the steering fliers go in
// along their heading (down, right, left) and from their 61st frame bend
// toward the ship, banked into the turn (a turn to a smaller heading rolls
// them the positive way); the spinners fly straight along theirs, rolling
// 0.05 a frame the positive way; the laser flier, turned round and rolled
// a 128th of a full turn against its side (negative left of the middle),
// comes down until z 2, climbs 0.02 a frame for 240 frames and leaves up
// the field; the walker drops from 10 above the field, rolled a half-turn
// (positive left of the middle), climbs back for 100 frames, drifting
// toward the middle from its 20th, and leaves flipped to a half-turn of
// pitch, rolling the positive way, first sinking and then climbing; the
// units from below drift toward the middle (kinds 4 to 9) or straight up
// (10 to 12), kind 4 turning back down before it can leave, kind 6 leaving
// up the field; the units from the sides cross inward sinking, attack for
// 121 frames, turning up, and leave up the field; the tanks roll up or down
// the field, sideways (kind 25 to -x, 29 to +x) only while inside their
// band, shaking 0.005 each way on a four-frame beat.
TEST(GEnemyA04S01, EachKindsWayAcrossTheField) {
  using area4_test::Axis;
  using area4_test::kAny;
  const auto make = [](int32_t kind, int32_t column) {
    return [=](GameHarness&) -> CEnemyGlobal* { return new K(kind, column); };
  };
  constexpr float kHalf = 3.141592f, kTol = 1e-4f;
  // Sound 39 with each volley: the walker's streams every 4th frame of its
  // first 59 climbing (on normal its fans follow on the 6th, 12th and 18th
  // of its counter leaving, which it moves on after firing); the units'
  // volleys.
  std::vector<int64_t> streams;
  for (int64_t f = 4; f < 60; f += 4) streams.push_back(f);
  const std::vector<int64_t> sideVolleys = {60, 64, 72, 76, 78, 80, 88};
  // The walker's streams: from its left foot, then its right, 1 either
  // side and 3 behind it, straight down the field.
  std::vector<launches::Launch> walkerStreams;
  for (int64_t f : streams) {
    for (float side : {-1.0f, 1.0f})
      walkerStreams.push_back({f, "bullet 7", {{"x", side}, {"z", -3.0f}, {"heading", 1.0f}, {"speed", 0.5f}}});
  }
  // A unit from the side: its pairs the ship's left of the aim first, and
  // its three slow shots at the ship.
  std::vector<launches::Launch> sideFire;
  for (const auto& [f, spread, speed] :
       std::vector<std::tuple<int64_t, float, float>>{{60, 0.35f, 0.3f}, {64, 0.3f, 0.28f}, {72, 0.2f, 0.24f}}) {
    sideFire.push_back({f, "bullet 0", {{"off aim", -spread}, {"speed", speed}}});
    sideFire.push_back({f, "bullet 0", {{"off aim", spread}, {"speed", speed}}});
  }
  for (int64_t f : {76, 78, 80})
    for (float speed : {0.12f, 0.14f, 0.16f})
      sideFire.push_back({f, "bullet 3", {{"off aim", 0.0f}, {"speed", speed}}});
  sideFire.push_back({88, "bullet 0", {{"off aim", -0.25f}, {"speed", 0.26f}}});
  sideFire.push_back({88, "bullet 0", {{"off aim", 0.25f}, {"speed", 0.26f}}});
  const area4_test::LifeRow rows[] = {
      {.what = "a steering flier from the top",
       .make = make(K::kFlierFromTop, 1),
       .frames = 200,
       .moves = {{1, 0, 59, 0, 0, -1}, {1, 60, 119, +1, 0, -1}},
       .poses = {{1, 75, Axis::kRoll, 0.3f, 1.2f}},
       .heard = {{kSeEnemyBulletSmall, 1, {99}}},
       .launched = {{1,
                     {"bullet"},
                     {{99, "bullet 0", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", 0.0f}, {"speed", 0.2f}}},
                      {99, "bullet 0", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", 0.3f}, {"speed", 0.2f}}},
                      {99, "bullet 0", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", -0.3f}, {"speed", 0.2f}}}}}}},
      {.what = "a steering flier from the left",
       .make = make(K::kFlierFromLeft, 10),
       .frames = 200,
       .moves = {{1, 0, 59, +1, 0, 0}, {1, 60, 119, +1, 0, -1}},
       .poses = {{1, 75, Axis::kRoll, -1.2f, -0.3f}},
       .heard = {{kSeEnemyBulletSmall, 1, {99}}}},
      {.what = "a steering flier from the right",
       .make = make(K::kFlierFromRight, 10),
       .frames = 200,
       .moves = {{1, 0, 59, -1, 0, 0}, {1, 60, 119, -1, 0, -1}},
       .poses = {{1, 75, Axis::kRoll, 0.3f, 1.2f}},
       .heard = {{kSeEnemyBulletSmall, 1, {99}}}},
      {.what = "a spinner from the top",
       .make = make(K::kSpinnerFromTop, 10),
       .frames = 151,
       .moves = {{1, 0, 150, 0, 0, -1}},
       .poses = {{1, 20, Axis::kRoll, 1.05f - kTol, 1.05f + kTol}},
       .heard = {{kSeEnemyBulletSmall, 1, {119}}},
       .steps = {{1, 1, 28, Axis::kZ, -0.2f},
                 {1, 29, 58, Axis::kZ, -0.196f, 0.004f},
                 {1, 59, 88, Axis::kZ, -0.08f},
                 {1, 89, 120, Axis::kZ, -0.0825f, -0.0025f}}},
      {.what = "a spinner from the left",
       .make = make(K::kSpinnerFromLeft, 10),
       .frames = 151,
       .moves = {{1, 0, 150, +1, 0, 0}},
       .poses = {{1, 20, Axis::kRoll, 1.05f - kTol, 1.05f + kTol}},
       .heard = {{kSeEnemyBulletSmall, 1, {119}}}},
      {.what = "a spinner from the right",
       .make = make(K::kSpinnerFromRight, 10),
       .frames = 151,
       .moves = {{1, 0, 150, -1, 0, 0}},
       .poses = {{1, 20, Axis::kRoll, 1.05f - kTol, 1.05f + kTol}},
       .heard = {{kSeEnemyBulletSmall, 1, {119}}}},
      {.what = "a spinner from below",
       .make = make(K::kSpinnerFromBottom, 10),
       .frames = 151,
       .moves = {{1, 0, 150, 0, 0, +1}},
       .poses = {{1, 20, Axis::kRoll, 1.05f - kTol, 1.05f + kTol}},
       .heard = {{kSeEnemyBulletSmall, 1, {119}}}},
      {.what = "the laser flier, left of the middle",
       .make = make(K::kLaserFlier, 10),
       .frames = 320,
       .lasts = {{2, 241}},
       .moves = {{1, 0, 30, 0, 0, -1}, {2, 20, 240, 0, 0, +1, 4.4f}, {3, 0, 30, 0, 0, +1}},
       .poses = {{1, 0, Axis::kRoll, -2.0f * kHalf / 128.0f - kTol, -2.0f * kHalf / 128.0f + kTol},
                 {1, 0, Axis::kYaw, kHalf - kTol, kHalf + kTol}},
       .heard = {{kSeEnemyLaser1, 2, {31, 127, 223}}},
       .launched = {{2,
                     {"laser"},
                     {{31, "laser 0", {{"x", -0.5f}, {"z", -0.5f}, {"heading", 1.0f}, {"speed", 0.25f}}},
                      {31, "laser 0", {{"x", 0.5f}, {"z", -0.5f}, {"heading", 1.0f}, {"speed", 0.25f}}},
                      {127, "laser 0", {{"x", -0.5f}, {"z", -0.5f}, {"heading", 1.0f}, {"speed", 0.25f}}},
                      {127, "laser 0", {{"x", 0.5f}, {"z", -0.5f}, {"heading", 1.0f}, {"speed", 0.25f}}},
                      {223, "laser 0", {{"x", -0.5f}, {"z", -0.5f}, {"heading", 1.0f}, {"speed", 0.25f}}},
                      {223, "laser 0", {{"x", 0.5f}, {"z", -0.5f}, {"heading", 1.0f}, {"speed", 0.25f}}}}}}},
      {.what = "the walker, left of the middle",
       .make = make(K::kWalker, 10),
       .frames = 320,
       .lasts = {{2, 100}},
       .moves = {{1, 0, 60, 0, -1, -1},
                 {2, 0, 19, 0, 0, +1},
                 {2, 20, 99, +1, 0, +1},
                 {3, 0, 20, +1, 0, -1},
                 {3, 30, 60, +1, 0, +1}},
       // It lands once a 32nd of the way to z -2 is under 0.01, and climbs
       // a 40th of the way to z 8 a frame.
       .poses = {{1, 0, Axis::kY, 10.0f, 10.0f},
                 {1, 0, Axis::kRoll, kHalf - kTol, kHalf + kTol},
                 {2, 0, Axis::kZ, -1.69f, -1.68f},
                 {2, 1, Axis::kZ, 0.975f * -1.69f + 0.2f, 0.975f * -1.68f + 0.2f},
                 {3, 60, Axis::kPitch, -kHalf - kTol, -kHalf + kTol},
                 {3, 60, Axis::kRoll, 0.5f, 1.5f}},
       .heard = {{kSeEnemyBulletSmall, 2, streams}, {kSeEnemyBulletSmall, 3, {7, 13, 19}}},
       .steps = {{2, 20, 20, Axis::kX, 0.15f}},
       .launched = {{2, {"bullet 7"}, walkerStreams}}},
      {.what = "the walker, right of the middle",
       .make = make(K::kWalker, 20),
       .frames = 320,
       .lasts = {{2, 100}},
       .moves = {{1, 0, 60, 0, -1, -1},
                 {2, 0, 19, 0, 0, +1},
                 {2, 20, 99, -1, 0, +1},
                 {3, 0, 20, -1, 0, -1},
                 {3, 30, 60, -1, 0, +1}},
       .poses = {{1, 0, Axis::kRoll, -kHalf - kTol, -kHalf + kTol},
                 {3, 60, Axis::kPitch, -kHalf - kTol, -kHalf + kTol},
                 {3, 60, Axis::kRoll, 0.5f, 1.5f}},
       .heard = {{kSeEnemyBulletSmall, 2, streams}, {kSeEnemyBulletSmall, 3, {7, 13, 19}}}},
      {.what = "a unit from below drifting in from the left (kind 4)",
       .make = make(4, 10),
       .frames = 400,
       .moves = {{1, 0, 50, +1, 0, +1}, {2, 100, 200, +1, 0, -1}},
       .heard = {{kSeEnemyBulletSmall, 2, {30, 70}}},
       .steps = {{1, 1, 10, Axis::kX, 0.01f}, {1, 1, 10, Axis::kZ, 0.09f}},
       // Its wake: spray and rings of smoke on the water, left behind down
       // the field at 0.4 (a puff drifting back a further 0.075 in its own
       // first move).
       .launched = {{1,
                     {"CEnemyEffectCommon 30", "CEnemyEffectCommonParent 8"},
                     {{0, "CEnemyEffectCommon 30", {{"vz", -0.4f - 0.075f}}},
                      {0, "CEnemyEffectCommonParent 8", {{"y", -0.05f}, {"vz", -0.4f}}}},
                     1e-4f,
                     true}}},
      {.what = "a unit from below drifting in from the right (kind 6)",
       .make = make(6, 20),
       .frames = 260,
       .moves = {{1, 0, 50, -1, 0, +1}, {3, 0, 30, -1, 0, +1}},
       .heard = {{kSeEnemyBulletSmall, 2, {30}}}},
      {.what = "a unit from below heading for the middle (kind 8)",
       .make = make(8, 5),
       .frames = 400,
       .moves = {{1, 0, 50, +1, 0, +1}, {2, 0, 40, +1, 0, +1}, {2, 70, 100, kAny, 0, -1}, {3, 30, 60, kAny, 0, +1}},
       .heard = {{kSeEnemyBulletSmall, 2, {30, 70}}}},
      {.what = "a unit from below rising straight (kind 11)",
       .make = make(11, 10),
       .frames = 260,
       .moves = {{1, 0, 50, 0, 0, +1}, {3, 0, 30, 0, 0, +1}},
       .heard = {{kSeEnemyBulletSmall, 2, {30}}}},
      {.what = "a unit from the left (kind 14)",
       .make = make(14, 10),
       .frames = 280,
       .lasts = {{2, 121}},
       .moves = {{1, 0, 50, +1, 0, -1}, {2, 60, 120, +1, 0, +1}, {3, 0, 30, +1, 0, +1}},
       .heard = {{kSeEnemyBulletSmall, 2, sideVolleys}},
       .steps = {{1, 1, 10, Axis::kZ, -0.04f}},
       .launched = {{2, {"bullet"}, sideFire}}},
      {.what = "a unit from the right (kind 17)",
       .make = make(17, 10),
       .frames = 280,
       .lasts = {{2, 121}},
       .moves = {{1, 0, 50, -1, 0, -1}, {2, 60, 120, -1, 0, +1}, {3, 0, 30, -1, 0, +1}},
       .heard = {{kSeEnemyBulletSmall, 2, sideVolleys}}},
      {.what = "a tank from the top, turning to -x in its band (kind 25)",
       .make = make(25, 15),
       .frames = 360,
       .moves = {{1, 0, 200, 0, 0, -1},
                 {1, 230, 290, -1, 0, -1, 60 * 0.05f * std::sqrt(2.0f)},
                 {1, 310, 350, 0, 0, -1}},
       .poses = {{1, 0, Axis::kRoll, -0.005f - 1e-6f, -0.005f + 1e-6f},
                 {1, 2, Axis::kRoll, 0.005f - 1e-6f, 0.005f + 1e-6f}},
       .steps = {{1, 201, 219, Axis::kX, 0.0f}, {1, 220, 240, Axis::kX, -0.05f}}},
      {.what = "a tank from below, turning to +x in its band (kind 29)",
       .make = make(29, 15),
       .frames = 240,
       .moves = {{1, 0, 120, 0, 0, +1}, {1, 140, 180, +1, 0, +1}, {1, 200, 230, 0, 0, +1}}},
  };
  for (const area4_test::LifeRow& row : rows) area4_test::ExpectLife(row);
}

// Shot down (its life set to 0 five frames in), every kind blows up in the
// frame: the fliers and the units with one blast and one item (explosion
// 12, sound 1), the walker with a big one and a ring of eight (explosion
// 13, sound 2); the ground units and tanks that end themselves set that
// explosion as their life runs out. The unseen ring spawner just goes.
TEST(GEnemyA04S01, WhatEachKindLeavesWhenShotDown) {
  const auto make = [](int32_t kind, int32_t column) {
    return [=](GameHarness&) -> CEnemyGlobal* { return new K(kind, column); };
  };
  const area4_test::Ending blast{
      .points = 300, .items = {kItemGauge}, .blasts = {{kExplosionBlast, 0}}, .sounds = {{kSeExplode2, 0}}};
  struct Shot {
    const char* what;
    int32_t kind;
    area4_test::Ending end;
  };
  const Shot shots[] = {
      {"a steering flier", K::kFlierFromTop, blast},
      {"the walker",
       K::kWalker,
       {.points = 3000,
        .items = area4_test::Items(kItemGauge, 8),
        .blasts = {{kExplosionBig, 0}},
        .sounds = {{kSeExplode3, 0}}}},
      {"a unit from below (kind 4)", 4, blast},
      {"a unit from below (kind 10)", 10, blast},
      {"a unit from the left", 13, blast},
      {"a unit from the right", 16, blast},
      {"a spinner from below", K::kSpinnerFromBottom, blast},
      {"the ring spawner", K::kRingSpawner, {}},
      {"a tank from the top", K::kTankFromTop, blast},
      {"a tank from below", K::kTankFromBottom, blast},
      {"the laser flier", K::kLaserFlier, blast},
  };
  for (const Shot& s : shots) {
    area4_test::ExpectLife({.what = s.what, .make = make(s.kind, 10), .frames = 10, .killAt = 5, .end = s.end});
  }
}

TEST(GEnemyA04S01, TheWalkersLegsUnfoldAsItLandsAndFoldAsItLeaves) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  new K(K::kWalker, 15);
  game.Step();
  P* legs = FirstOfVariant(P::kWalkerLegs);
  ASSERT_NE(legs, nullptr);
  std::vector<int32_t> phases{0};
  int unfoldedSounds = 0;
  for (int f = 0; f < 400 && phases.back() != 4; ++f) {
    const int sounds = game.SoundCount(kSeMachine1);
    game.Step();
    unfoldedSounds += game.SoundCount(kSeMachine1) - sounds;
    if (legs->workInt[P::kLegPhase] != phases.back()) phases.push_back(legs->workInt[P::kLegPhase]);
    if (legs->workInt[P::kLegPhase] == 2) {
      EXPECT_EQ(legs->modelBlock.pitch, -2.356194f);
    }
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(legs->modelBlock.pitch, 0.0f);
  EXPECT_EQ(unfoldedSounds, 2) << "at the end of each movement";
}

}  // namespace
}  // namespace gea04s01_test
