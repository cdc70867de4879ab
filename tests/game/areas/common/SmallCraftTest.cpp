// The small enemy GEnemyS002 and the launched craft GEnemyP001: their
// construction tables, the straight flyers' drift, the platform turret's
// locked-on fire and the docked turret's one beam burst, the ring drone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/Render3DObject.h"
#include "game/areas/common/enemies/GEnemyP001.h"
#include "game/areas/common/enemies/GEnemyS002.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/ShotPutEnemy.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "tests/game/areas/common/LifeMarks.h"
#include "tests/game/areas/common/Origins.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/GameHarness.h"

namespace small_craft_test {

namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;

// A parent that stays where it is put: the carrier of docked craft.
class Hull : public CEnemyRender3D {
 public:
  explicit Hull(float y) : CEnemyRender3D(0) {
    SetModel(this, kModelPlaceholder);
    modelBlock.y = y;
    hitFlags = HitFlags{};
  }
  void Move() override {}
};

TEST(SmallCraft, SmallEnemyKindsAreMadeByTheirRows) {
  GameHarness game;
  struct Row {
    int32_t kind;
    int model;
    int32_t life, points, destruction, hitWord, harm;
    float half, scale, y;
    uint8_t saberTarget;
  };
  const Row rows[] = {
      {kSmallStraight, 127, 20, 200, kDestroyExplosion15, kHitTakesDamage, kHarmAttack, 0.7f, 1.0f, 0.0f, 0},
      {kSmallStraightToShip, 127, 20, 200, kDestroyExplosion15, kHitTakesDamage, kHarmAttack, 0.7f, 1.0f, 0.0f, 0},
      {kSmallStraightAway, 127, 20, 200, kDestroyExplosion15, kHitTakesDamage, kHarmAttack, 0.7f, 1.0f, 0.0f, 0},
      {kSmallPlatform, 130, 100, 0, kDestroyQuietly, kHitNone, kHarmNone, 0.7f, 1.5f, -1.5f, 0},
      {kSmallPlatformTurret, 131, 25, 1500, kDestroyWithItem, kHitTakesDamage, kHarmNone, 0.8f, 1.0f, 0.0f, 0},
      {kSmallDockedTurret, 131, 200, 5000, kDestroyLivesOn, kHitTakesDamage, kHarmNone, 0.8f, 1.0f, 0.0f, 1},
  };
  auto* hull = new Hull(0.0f);
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    const auto* o = new GEnemyS002(r.kind, 20, hull);
    EXPECT_EQ(o->model, &zet::gModels[r.model]);
    EXPECT_EQ(o->life, r.life);
    EXPECT_EQ(o->points, r.points);
    EXPECT_EQ(o->destructionClass, r.destruction);
    EXPECT_EQ(o->hitFlags.shotHit, r.hitWord);
    EXPECT_EQ(o->hitFlags.blastHit, r.hitWord);
    EXPECT_EQ(o->hitFlags.playerHarm, r.harm);
    EXPECT_EQ(o->halfExtentX, r.half);
    EXPECT_EQ(o->halfExtentZ, r.half);
    EXPECT_EQ(o->modelBlock.scale, r.scale);
    EXPECT_EQ(o->modelBlock.x, 5.0f);
    EXPECT_EQ(o->modelBlock.y, r.y);
    EXPECT_EQ(o->modelBlock.z, 15.0f);
    EXPECT_EQ(o->homingTarget, 1);
    EXPECT_EQ(o->saberTarget, r.saberTarget);
  }
  // The platform carries its turret; each turret its two guns.
  const GEnemyS002* platform = FindObject<GEnemyS002>(kSmallPlatform);
  const std::vector<GEnemyS002*> turrets = FindObjects<GEnemyS002>(kSmallPlatformTurret);
  ASSERT_EQ(turrets.size(), 2u);
  EXPECT_EQ(GetParent(turrets[0]), platform);
  EXPECT_EQ(GetParent(turrets[1]), hull);
  size_t aimed = 0, beams = 0;
  for (const CEneyShotPutEnemy* gun : FindObjects<CEneyShotPutEnemy>()) {
    if (gun->kind == kEmitAimed) ++aimed;
    if (gun->kind == kEmitBeam) ++beams;
  }
  EXPECT_EQ(aimed, 4u);
  EXPECT_EQ(beams, 2u);
}

TEST(SmallCraft, CraftKindsAreMadeByTheirRows) {
  GameHarness game;
  auto* hull = new Hull(0.0f);
  const auto* drone = new GEnemyP001(kCraftRingDrone, nullptr, 1.0f, 2.0f, 3.0f, 0.1f, 0.2f, 0.3f);
  EXPECT_EQ(drone->model, &zet::gModels[132]);
  EXPECT_EQ(drone->life, 25);
  EXPECT_EQ(drone->destructionClass, kDestroyWithItem);
  EXPECT_EQ(drone->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(drone->hitFlags.playerHarm, kHarmAttack);
  EXPECT_EQ(drone->halfExtentX, 0.8f);
  EXPECT_EQ(drone->velocityZ, 0.3f);
  const auto* docked = new GEnemyP001(kCraftDocked, hull, 0.0f, 0.1f, 0.4f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(docked->model, &zet::gModels[kModelPlaceholder]);
  EXPECT_EQ(docked->modelBlock.scale, 0.3f);
  EXPECT_EQ(docked->hitFlags.shotHit, kHitNone);
  EXPECT_EQ(GetParent(docked), hull);
  EXPECT_EQ(GetOwner(docked), hull);
  EXPECT_EQ(docked->updateMode, 1);
  EXPECT_EQ(docked->workFloat[kCraftLocal + 2], 0.4f);
  EXPECT_EQ(docked->velocityZ, 0.0f);
  const auto* flyBy = new GEnemyP001(kCraftFlyBy, nullptr, -3.0f, 0.0f, -10.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(flyBy->model, &zet::gModels[10]);
  EXPECT_EQ(flyBy->hitFlags.playerHarm, kHarmNone);
  EXPECT_EQ(flyBy->homingTarget, 1);
}

TEST(SmallCraft, StraightFlyersDriftTowardsOrAwayFromTheShip) {
  GameHarness game;
  harness::ShipInPlay(3.0f, -4.0f);
  struct Case {
    int32_t kind;
    float vx;
  };
  for (const Case c : {Case{kSmallStraight, 0.0f}, Case{kSmallStraightToShip, 13.0f / 64.0f},
                       Case{kSmallStraightAway, -13.0f / 64.0f}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    auto* flyer = new GEnemyS002(c.kind, 5, nullptr);  // x = -10
    // Its tumble: a roll and a pitch a frame of (r and 15) - 8 hundredths
    // of a radian, from two draws of the generator in that order.
    LcgRandom draws(gGameRandom.State());
    game.Step();
    EXPECT_FLOAT_EQ(flyer->velocityX, c.vx);
    EXPECT_EQ(flyer->velocityZ, -0.1f);
    EXPECT_EQ(flyer->rollVelocity, static_cast<float>((draws.Next() & 15) - 8) / 100.0f) << "its roll a frame";
    EXPECT_EQ(flyer->pitchVelocity, static_cast<float>((draws.Next() & 15) - 8) / 100.0f) << "its pitch a frame";
    EXPECT_EQ(draws.State(), gGameRandom.State()) << "two draws in its first frame";
    const float vx = flyer->velocityX;
    game.Step(5);
    EXPECT_EQ(flyer->velocityX, vx) << "set on its first frame only";
    KillObject(flyer);
  }
}

// Each kind's path on its own, the ship at (2, -6), frames counted from its
// first, and its end. The tumbling craft come straight down at 0.1 from x 5
// (column 20), kind 7 drifting a 64th of the way to the ship's x, kind 8 as
// far away from it, and blow up into rock; the platform creeps down at
// 0.05 under the plane, its turret above it worth 1500 and a gauge item; the docked
// turret 5000 and a ring of items; the ring drone keeps the drift it is
// given, spinning, and drops a gauge item; the allied fly-by streaks up
// from z -20, drifting out to its side (+x) and rolling, turns back down
// past z 0, bursts its engine below z -4 and boosts away up the field,
// rolling and drifting back the other way.
TEST(SmallCraft, PathsAndEnds) {
  using marks::kRoll, marks::kX, marks::kY, marks::kYaw, marks::kZ;
  const marks::Death rockBurst = {
      .points = 200, .items = {}, .firstExplosion = kExplosionRockBurst, .wreck = 0, .sounds = {{kSeExplode2, {0}}}};
  const marks::Death blast = {.points = 1500,
                              .items = {kItemGauge},
                              .firstExplosion = kExplosionBlast,
                              .wreck = 0,
                              .sounds = {{kSeExplode2, {0}}}};
  marks::Death drone = blast;
  drone.points = 0;
  const marks::Death ring = {.points = 5000,
                             .items = std::vector<int32_t>(8, kItemGauge),
                             .firstExplosion = kExplosionBig,
                             .wreck = 0,
                             .sounds = {{kSeExplode3, {0}}}};
  struct Row {
    const char* what;
    CEnemyGlobal* (*make)();
    marks::Path path;
    CEnemyGlobal* (*target)();  // what the kill is made on: the made one, or its turret
    marks::Death end;
  };
  const auto made = []() -> CEnemyGlobal* { return nullptr; };
  // clang-format off
  const Row rows[] = {
      {"straight", [] { return static_cast<CEnemyGlobal*>(new GEnemyS002(kSmallStraight, 20, nullptr)); },
       {.at = {{0, kZ, 14.9f}, {0, kX, 5.0f}}, .ways = {{0, 400, kZ, -1}, {0, 400, kX, 0}}, .gone = 409}, made, rockBurst},
      {"to the ship", [] { return static_cast<CEnemyGlobal*>(new GEnemyS002(kSmallStraightToShip, 20, nullptr)); },
       {.at = {{0, kX, 5.0f - 3.0f / 64.0f}}, .ways = {{0, 400, kZ, -1}, {0, 400, kX, -1}}, .gone = 409}, made, rockBurst},
      {"away from the ship", [] { return static_cast<CEnemyGlobal*>(new GEnemyS002(kSmallStraightAway, 20, nullptr)); },
       {.at = {{0, kX, 5.0f + 3.0f / 64.0f}}, .ways = {{0, 400, kZ, -1}, {0, 400, kX, 1}}, .gone = 409}, made, rockBurst},
      {"platform", [] { return static_cast<CEnemyGlobal*>(new GEnemyS002(kSmallPlatform, 20, nullptr)); },
       {.at = {{0, kY, -1.5f}, {0, kZ, 14.95f}}, .ways = {{0, 690, kZ, -1}, {0, 690, kX, 0}}, .gone = 699}, nullptr, {}},
      // Its turret rides half a unit above it (three quarters, at its
      // scale of 1.5), and goes with it.
      {"platform's turret", [] {
         new GEnemyS002(kSmallPlatform, 20, nullptr);
         return static_cast<CEnemyGlobal*>(FindObject<GEnemyS002>(kSmallPlatformTurret));
       },
       {.at = {{0, kY, -1.5f + 0.75f}, {0, kX, 5.0f}, {0, kZ, 14.95f}, {400, kY, -0.75f}},
        .ways = {{0, 690, kZ, -1}, {0, 690, kX, 0}}, .gone = 699}, made, blast},
      // The first of the five a loaded pod at (3, 0, 5) lets loose.
      {"ring drone", [] {
         const float s = std::sin(-0.4f), c = std::cos(-0.4f);
         return static_cast<CEnemyGlobal*>(
             new GEnemyP001(kCraftRingDrone, nullptr, 3.0f + 1.25f * s, 0.0f, 5.0f + 1.25f * c, 0.2f * s, 0.0f, 0.075f * c));
       },
       {.at = {{0, kY, 0.0f}}, .ways = {{0, 230, kX, -1}, {0, 230, kZ, 1}, {0, 100, kYaw, 1}}, .gone = 233,
        .sounds = {{kSeEnemyBulletSmall, {63, 127, 191}}}}, made, drone},
      {"fly-by", [] { return static_cast<CEnemyGlobal*>(new GEnemyP001(kCraftFlyBy, nullptr, 3.0f, 0.0f, -20.0f, 0, 0, 0)); },
       {.states = {{0, 1}, {81, 2}, {113, 3}}, .turnsX = {207}, .turnsZ = {92, 114},
        .ways = {{0, 206, kX, 1}, {208, 260, kX, -1}, {0, 100, kRoll, 1}, {130, 260, kRoll, -1}},
        .gone = 263, .sounds = {{kSeBurner, {113}}}}, nullptr, {}},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    {
      GameHarness game({.shipCannotBeHit = true});
      harness::ShipInPlay(2.0f, -6.0f);
      const int64_t frames = r.path.gone > 0 ? r.path.gone + 10 : 250;
      EXPECT_TRUE(marks::Holds(lives::Follow(game, r.make(), {.frames = frames}), r.path));
    }
    if (r.target == nullptr) continue;
    GameHarness game({.shipCannotBeHit = true});
    harness::ShipInPlay(2.0f, -6.0f);
    CEnemyGlobal* one = r.make();
    CEnemyGlobal* target = r.target();
    EXPECT_TRUE(
        marks::Holds(lives::Follow(game, target != nullptr ? target : one, {.frames = 40, .killAt = 30}), r.end));
  }
  // The docked turret, on a hull at the play plane.
  GameHarness game({.shipCannotBeHit = true});
  harness::ShipInPlay(2.0f, -6.0f);
  new GEnemyP001(kCraftDocked, new Hull(0.0f), 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f);
  game.Step();
  EXPECT_TRUE(marks::Holds(
      lives::Follow(game, FindObject<GEnemyS002>(kSmallDockedTurret), {.frames = 40, .killAt = 30}), ring));
}

// Locked on, the platform's turret gives its guns the fire word for one
// frame when its count of locked frames reaches 60, which then starts again
// at 1: every 59 frames after the first. Each gun fires one bullet at 0.1.
// Above the play area it neither turns nor fires.
TEST(SmallCraft, PlatformTurretFiresAfterSixtyLockedFramesOnlyInThePlayArea) {
  struct Case {
    float z;
    int fires;
  };
  for (const Case c : {Case{5.0f, 3}, Case{13.0f, 0}}) {
    SCOPED_TRACE("the platform held at z " + std::to_string(c.z));
    GameHarness game({.shipCannotBeHit = true});
    harness::ShipInPlay(0.0f, -4.0f);
    auto* platform = new GEnemyS002(kSmallPlatform, 15, nullptr);
    platform->modelBlock.z = c.z;
    platform->velocityZ = 0.0f;
    GEnemyS002* turret = FindObject<GEnemyS002>(kSmallPlatformTurret);
    std::vector<int64_t> fires;
    volleys::Log<> log;
    origins::Log<CENormalAttack> from(origins::FirerAt::kAfterTheFrame);
    std::vector<std::vector<origins::Origin>> guns;
    for (int frame = 1; frame <= 250; ++frame) {
      platform->modelBlock.z = c.z;  // held in place
      from.StepWith([&] { log.Step(game, frame); }, *platform, frame);
      if (turret->workInt[kWorkIntFireWord] == 0) continue;
      fires.push_back(frame);
      // Its two guns, 0.3 either side of its barrel's line (the right one
      // first) and 0.75 along it, at the platform's scale of 1.5, turned
      // to the heading it fires along.
      const float h = kPi * turret->workFloat[kSmallFireHeading];
      guns.push_back({});
      for (float side : {0.3f, -0.3f})
        guns.back().push_back({1.5f * (side * std::cos(h) + 0.75f * std::sin(h)),
                               1.5f * (-side * std::sin(h) + 0.75f * std::cos(h))});
    }
    ASSERT_EQ(fires.size(), static_cast<size_t>(c.fires));
    EXPECT_EQ(log.Frames(), fires) << "the guns fire on the frames of the fire word";
    if (c.fires > 0) {
      EXPECT_EQ(harness::FrameGaps(fires), std::set<int64_t>{59}) << "frames between the fire words";
      const volleys::Written pair = {{1, 0.0f, 0.1f}, {1, 0.0f, 0.1f}};
      EXPECT_TRUE(harness::VolleysNear(log.Frames32(), log.Kinds(), volleys::KindsOf({pair, pair, pair})));
      EXPECT_TRUE(harness::VolleysNear(log.Frames32(), log.Speeds(), volleys::SpeedsOf({pair, pair, pair})));
      EXPECT_TRUE(origins::Are(from, guns, 1e-3f)) << "each pair from the turret's two guns";
    } else {
      EXPECT_EQ(turret->workFloat[kSmallHeading], 0.0f) << "it does not turn out there";
    }
  }
}

// The docked turret counts only while it is on the play plane: from its
// 120th frame there its guns have the fire word for 240 frames, once; each
// 360 frames it counts a cycle.
TEST(SmallCraft, DockedTurretFiresOneBeamBurstOnceOnThePlayPlane) {
  struct Case {
    float hullY;
    int fireFrames;
  };
  for (const Case c : {Case{0.0f, 240}, Case{-1.0f, 0}}) {
    SCOPED_TRACE("the hull at y " + std::to_string(c.hullY));
    GameHarness game({.shipCannotBeHit = true});
    harness::ShipInPlay(0.0f, -4.0f);
    auto* hull = new Hull(c.hullY);
    new GEnemyP001(kCraftDocked, hull, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f);
    game.Step();
    GEnemyS002* turret = FindObject<GEnemyS002>(kSmallDockedTurret);
    ASSERT_NE(turret, nullptr);
    int fireFrames = 0, firstFire = 0, lastFire = 0;
    std::vector<int> cycles;
    for (int frame = 2; frame <= 1200; ++frame) {
      const int32_t before = turret->workInt[kSmallCycles];
      game.Step();
      if (turret->workInt[kSmallCycles] != before) cycles.push_back(frame);
      if (turret->workInt[kWorkIntFireWord] != 0) {
        if (fireFrames++ == 0) firstFire = frame;
        lastFire = frame;
      }
    }
    EXPECT_EQ(fireFrames, c.fireFrames);
    if (c.fireFrames > 0) {
      EXPECT_EQ(firstFire, 120);
      EXPECT_EQ(lastFire, 359);
      EXPECT_EQ(cycles, (std::vector<int>{360, 720, 1080})) << "the frames its cycles end on";
    } else {
      EXPECT_TRUE(cycles.empty());
    }
  }
}

// While the ship slides across the bottom of the field, a docked turret on a
// carrier at the play plane turns after it (a quarter of the way, at most
// 0.01 a frame) only for the first 140 frames of each 360 of its clock, and
// holds its heading through the other 220.
TEST(SmallCraft, DockedTurretTurnsOnlyInTheFirst140FramesOfEachCycle) {
  using marks::kYaw;
  GameHarness game({.shipCannotBeHit = true});
  CEnemyPlayer* ship = harness::ShipInPlay(-8.0f, -4.0f);
  new GEnemyP001(kCraftDocked, new Hull(0.0f), 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f);
  game.Step();
  const lives::Life life = lives::Follow(game, FindObject<GEnemyS002>(kSmallDockedTurret),
                                         {.frames = 760, .before = [ship](int64_t) { ship->modelBlock.x += 0.02f; }});
  EXPECT_TRUE(marks::Holds(
      life, {.ways = {{1, 138, kYaw, -1}, {139, 358, kYaw, 0}, {359, 498, kYaw, -1}, {499, 718, kYaw, 0}}}));
}

// A ring of eight at 0.08, a quarter-turn apart from the ship's bearing,
// with the bullet sound, on its counter's 63, 127, 191: every 64 frames.
TEST(SmallCraft, RingDroneFiresARingOfEightEvery64Frames) {
  GameHarness game({.shipCannotBeHit = true});
  const CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -4.0f);
  auto* drone = new GEnemyP001(kCraftRingDrone, nullptr, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f);
  volleys::Log<> log;
  for (int frame = 0; frame < 200; ++frame) {
    log.AlongLine(zet::GetDirectionAngle(drone->GetPosition(), ship->GetPosition()));
    log.Step(game, drone->workInt[kCraftCounter]);
  }
  EXPECT_EQ(log.Frames(), (std::vector<int64_t>{63, 127, 191})) << "its counter's values the rings come on";
  volleys::Written ring;
  for (int i = 0; i < 8; ++i) ring.push_back({0, static_cast<float>(i - 3) * 0.25f, 0.08f});
  EXPECT_TRUE(volleys::ShotsAre(log, {ring, ring, ring})) << "its rings about the ship's bearing";
  EXPECT_TRUE(log.SoundedWithEach(game, kSeEnemyBulletSmall)) << "the bullet sound with each ring";
  EXPECT_NEAR(drone->GetYaw(), 0.025f * 200, 1e-3f);
}

TEST(SmallCraft, FlyByStreaksUpTurnsBackAndBoostsAway) {
  GameHarness game;
  auto* craft = new GEnemyP001(kCraftFlyBy, nullptr, -3.0f, 0.0f, -10.0f, 0.0f, 0.0f, 0.0f);
  float lowestAfterTurn = 100.0f;
  for (int frame = 0; frame < 120; ++frame) {
    game.Step();
    if (craft->workInt[kCraftPhase] == 3) lowestAfterTurn = std::min(lowestAfterTurn, craft->GetZ());
    ASSERT_LE(std::abs(craft->rollVelocity), 0.1f);
  }
  EXPECT_EQ(craft->workInt[kCraftPhase], 3);
  EXPECT_LT(lowestAfterTurn, -4.0f);
  EXPECT_GT(craft->velocityZ, 0.5f) << "boosting away up the field";
  EXPECT_EQ(game.SoundCount(kSeBurner), 1);
  EXPECT_EQ(craft->glowLevel, 1);
}

}  // namespace

}  // namespace small_craft_test
