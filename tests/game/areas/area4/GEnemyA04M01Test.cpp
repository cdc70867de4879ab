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
#include "game/system/GameGlobals.h"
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
// at 0.25, turning at most 0.01 a frame) once, at 160 (on hard at 120 and
// 140 as well), then climbs away at 240.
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
// four twin volleys at the ship, each 0.025 faster than the one before.
TEST(GEnemyA04M01, TheRisingGunshipFiresFourTwinVolleysFasterEachTime) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  harness::ShipInPlay(0.0f, -6.0f);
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
    game.Step();
    if (game.SoundCount(kSeEnemyBulletSmall) > sounds) sounded.push_back(counter);
    const std::vector<CENormalAttack*> volley = before.New();
    if (volley.empty()) continue;
    if (below) ADD_FAILURE() << "fired from below the field";
    volleys.push_back(counter);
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
