// Gauge items: when the ship draws them in, how they fly and fall, what
// collecting one adds, the burst's ring, and the items that enemies of the
// item classes leave when the ship's shots destroy them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/combat/EnemyItem.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/SoundEffects.h"
#include "game/player/NormalShot.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/WeaponWorld.h"
#include "tests/harness/GameHarness.h"

namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;

TEST(EnemyItem, DrawnToTheShipOnlyWhenItCanCollectIt) {
  struct Case {
    const char* name;
    int32_t kind;
    int32_t form;
    int32_t state;
    float z;
    int frames;
    bool attracted;
  };
  const Case cases[] = {
      {"gauge item, fighter, from its 17th frame", kItemGauge, kFormFighter, kPlayerPlay, 4.0f, 18, true},
      {"not before", kItemGauge, kFormFighter, kPlayerPlay, 4.0f, 17, false},
      {"gauge item, armoured form", kItemGauge, kFormArmer, kPlayerPlay, 4.0f, 18, false},
      {"small item, armoured form", kItemGaugeSmall, kFormArmer, kPlayerPlay, 4.0f, 18, true},
      {"ship held out of play", kItemGaugeSmall, kFormFighter, kPlayerReset, 4.0f, 18, false},
      {"fallen below z -12", kItemGauge, kFormFighter, kPlayerPlay, -12.5f, 18, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(-3.0f, -4.0f, 1000);
    // Far from the ship and still: what moves it is the attraction alone.
    auto* item = new CEnemyItem(c.kind, 6.0f, 0.0f, c.z, 0.0f, 0.0f);
    for (int i = 0; i < c.frames; ++i) {
      ship->form = c.form;
      ship->state = c.state;
      ship->modelBlock.x = -3.0f;
      ship->modelBlock.z = -4.0f;
      game.Step(1);
    }
    EXPECT_EQ(item->Attracted(), c.attracted);
    if (c.attracted) {
      const float dx = -3.0f - item->modelBlock.x, dz = -4.0f - item->modelBlock.z;
      EXPECT_NEAR(std::hypot(item->velocityX, item->velocityZ), 0.5f, 1e-4f);
      EXPECT_NEAR(item->velocityX * dz - item->velocityZ * dx, 0.0f, 0.02f) << "straight at the ship";
      EXPECT_EQ(item->yawVelocity, 0.0f) << "no spin while it flies to the ship";
      EXPECT_EQ(item->pitchVelocity, 0.0f) << "no spin while it flies to the ship";
      EXPECT_EQ(item->rollVelocity, 0.0f) << "no spin while it flies to the ship";
    } else {
      EXPECT_EQ(item->yawVelocity, 0.03f) << "spins while it falls";
      EXPECT_EQ(item->pitchVelocity, 0.03f) << "spins while it falls";
      EXPECT_EQ(item->rollVelocity, 0.03f) << "spins while it falls";
      EXPECT_LT(item->velocityZ, 0.0f);
    }
  }
}

// The small item is drawn at half size. Whatever the ship is doing, an item
// touching it is collected: during its entry flight too.
TEST(EnemyItem, CollectingFillsTheGaugeUpTo49999) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t shipState;
    int32_t gaugeBefore;
    int32_t gaugeAfter;
    float scale;
  };
  const Case cases[] = {
      {"gauge item", kItemGauge, kPlayerPlay, 20000, 20100, 1.0f},
      {"small gauge item", kItemGaugeSmall, kPlayerPlay, 20000, 20010, 0.5f},
      {"gauge item at the cap", kItemGauge, kPlayerPlay, 49950, 49999, 1.0f},
      {"gauge item, the ship flying in", kItemGauge, kPlayerEntry, 20000, 20100, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(1.0f, -2.0f);
    ship->gauge = c.gaugeBefore;
    ship->state = c.shipState;
    auto* item = new CEnemyItem(c.kind, 1.2f, 0.0f, -2.1f, 0.0f, 0.2f);
    EXPECT_EQ(item->modelBlock.scale, c.scale) << "drawn at";
    HitListEntry entry{};
    HitList none;
    item->CollideWithTargets(entry, none);
    EXPECT_EQ(ship->gauge, c.gaugeAfter);
    EXPECT_TRUE(item->IsDead());
    game.Step(1);
    EXPECT_EQ(game.SoundCount(kSeItem), 1);
  }
}

TEST(EnemyItem, BurstTurnsIntoAnEllipticRingOfEight) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f);
  new CEnemyItem(kItemBurst, 2.0f, 0.0f, 3.0f, 0.0f, 0.0f);
  game.Step(1);
  EXPECT_EQ(CountObjects<CEnemyItem>(kItemBurst), 0u);
  const std::vector<CEnemyItem*> ring = FindObjects<CEnemyItem>(kItemGauge);
  ASSERT_EQ(ring.size(), 8u);
  for (size_t i = 0; i < ring.size(); ++i) {
    const double t = 0.25 * static_cast<double>(i) * 3.141592;
    // Made during the burst's update, each has had its first frame: x
    // slowed once, z pulled down once.
    EXPECT_NEAR(ring[i]->velocityX, 0.5 * std::sin(t) * 0.95, 1e-5) << i;
    EXPECT_NEAR(ring[i]->velocityZ, 0.2 * std::cos(t) - 0.005, 1e-5) << i;
  }
}

// Class 12 leaves one item, class 13 a ring of eight; in fighter form they
// come to the ship and fill its gauge.
TEST(EnemyItem, ItemClassKillsDropItemsThatFlyToTheFighter) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -5.0f, 10000);
  auto* one = new player_test::Target(-3.0f, 0.0f, 1);
  one->destructionClass = kDestroyWithItem;
  auto* ring = new player_test::Target(3.0f, 0.0f, 1);
  ring->destructionClass = kDestroyWithItemRing;
  for (float x : {-3.0f, 3.0f}) {
    auto* shot = new CEnemyMyNormalShot(ship, 1);
    ++ship->liveNormalShots;
    shot->billboardBlock.x = x;
    shot->billboardBlock.z = 0.0f;
  }
  game.Step(1);
  EXPECT_EQ(CountObjects<CEnemyItem>(kItemGauge), 9u);
  const int32_t gauge = ship->gauge;
  int frames = 0;
  while (CountObjects<CEnemyItem>() != 0 && frames < 120) {
    ship->modelBlock.x = 0.0f;
    ship->modelBlock.z = -5.0f;
    game.Step(1);
    ++frames;
  }
  EXPECT_EQ(CountObjects<CEnemyItem>(), 0u) << "all collected";
  EXPECT_EQ(ship->gauge - gauge, 9 * 100 + frames * 8) << "nine items and the gauge's own growth";
  EXPECT_EQ(game.SoundCount(kSeItem) > 0, true);
}

}  // namespace
