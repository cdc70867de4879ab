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
#include "game/combat/NormalAttack.h"
#include "game/combat/ShotPutEnemy.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/GameHarness.h"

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
    game.Step();
    EXPECT_FLOAT_EQ(flyer->velocityX, c.vx);
    EXPECT_EQ(flyer->velocityZ, -0.1f);
    for (float spin : {flyer->rollVelocity, flyer->pitchVelocity}) {
      EXPECT_GE(spin, -0.08f);
      EXPECT_LE(spin, 0.07f);
    }
    const float vx = flyer->velocityX;
    game.Step(5);
    EXPECT_EQ(flyer->velocityX, vx) << "set on its first frame only";
    KillObject(flyer);
  }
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
    for (int frame = 1; frame <= 250; ++frame) {
      platform->modelBlock.z = c.z;  // held in place
      log.Step(game, frame);
      if (turret->workInt[kWorkIntFireWord] != 0) fires.push_back(frame);
    }
    ASSERT_EQ(fires.size(), static_cast<size_t>(c.fires));
    EXPECT_EQ(log.Frames(), fires) << "the guns fire on the frames of the fire word";
    if (c.fires > 0) {
      EXPECT_EQ(harness::FrameGaps(fires), std::set<int64_t>{59}) << "frames between the fire words";
      const volleys::Written pair = {{1, 0.0f, 0.1f}, {1, 0.0f, 0.1f}};
      EXPECT_TRUE(harness::VolleysNear(log.Frames32(), log.Kinds(), volleys::KindsOf({pair, pair, pair})));
      EXPECT_TRUE(harness::VolleysNear(log.Frames32(), log.Speeds(), volleys::SpeedsOf({pair, pair, pair})));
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
