// The APPENDIX armer's missiles: their launch, flight and smoke, what makes
// them burst, and the burst's growth and once-a-frame hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/EnemyItem.h"
#include "game/combat/MissileSmoke.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/player/PlayerMissile.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/PlayerWorld.h"
#include "tests/game/player/WeaponWorld.h"
#include "tests/harness/GameHarness.h"

namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;
using player_test::MakePart;
using player_test::Target;

// A target with its hit words and life as given, one unit wide.
Target* Blocker(float x, float z) {
  auto* t = new Target(x, z);
  // Both words get the same value, so that the object blocks whichever of the two the weapon under
  // test reads.
  t->hitFlags.shotHit = kHitBlocks;
  t->hitFlags.blastHit = kHitBlocks;
  return t;
}

TEST(PlayerMissile, LaunchFromTheAppendixArmerWithItsSmokeChain) {
  GameHarness game({.type = 1});
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -4.0f);
  ship->form = kFormArmer;
  // The form alone would leave the ship half set up: a blend of 1 is what a finished turn into the
  // armer leaves.
  ship->transformBlend = 1.0f;
  const int32_t gauge = ship->gauge;
  game.HoldPad(player_test::Special());
  game.Step(1);
  ASSERT_EQ(CountObjects<CEnemyMyMissile>(), 1u);
  // The difference is exactly the cost, so the frame that launches adds no gauge growth on top.
  EXPECT_EQ(ship->gauge, gauge - 500);
  EXPECT_EQ(game.SoundCount(kSeMissile), 1);
  // Sixteen puffs and six fading ones; puff 0 only carries the path.
  const std::vector<CEneyMissileSmoke01*> puffs = FindObjects<CEneyMissileSmoke01>();
  ASSERT_EQ(puffs.size(), 22u);
  int invisible = 0;
  // A null pattern marks a puff that is not drawn.
  for (const CEneyMissileSmoke01* p : puffs) invisible += p->pattern == nullptr ? 1 : 0;
  EXPECT_EQ(invisible, 1);
  EXPECT_EQ(puffs[0]->head.Get(), FindObjects<CEnemyMyMissile>()[0]);
}

// The APPENDIX armer's two launchers fire in turn, 0, 1, 0, ...: each
// missile leaves 0.9 from the ship at its launcher's angle turned by the
// ship's yaw, on its launcher's heading plus the yaw (half-turns).
TEST(PlayerMissile, TheTwoLaunchersFireInTurnTurnedWithTheShip) {
  // The angle says where around the ship the missile appears, the heading which way it flies. Both
  // are in half-turns, 0 being up and 0.5 right.
  struct Launcher {
    float angle, heading;
  };
  constexpr Launcher kLaunchers[] = {{1.15f, 1.3f}, {0.85f, 0.7f}};
  for (const float yaw : {0.0f, 0.25f}) {
    GameHarness game({.type = 1});
    CEnemyPlayer* ship = harness::ShipInPlay(-1.0f, -3.0f);
    ship->form = kFormArmer;
    ship->transformBlend = 1.0f;
    // The aim is in half-turns but the model's yaw in radians. Both are set to the same direction,
    // so that the ship has nothing left to turn during the launches and the yaw stays as given.
    ship->aimAngle = yaw;
    ship->modelBlock.yaw = yaw * kPi;
    const plat::Vector3 at = ship->GetPosition();
    // Below the cost the first press launches nothing, yet launcher 0 has
    // had its turn: the first missile comes from launcher 1.
    ship->gauge = 400;  // a launch costs 500
    // Written directly, because this test calls the ship's Move itself and takes no harness step
    // while the launches run.
    gPadBits = player_test::Special();
    std::vector<CEnemyMyMissile*> missiles;
    // Launches come 10 frames apart, so three of them fit well within 80. The limit keeps a ship
    // that never fires from hanging the test.
    for (int frame = 0; frame < 80 && missiles.size() < 3; ++frame) {
      if (frame == 5) ship->gauge = 20000;
      // Move is called without the rest of the frame, so the missiles stay where they were made.
      // Their positions and headings can then be compared with the launch values after the loop.
      ship->Move();
      // FindObjects returns the missiles made so far on each pass. Adding just the new ones keeps
      // the vector in launch order, which the launcher index below relies on.
      for (CEnemyMyMissile* m : FindObjects<CEnemyMyMissile>())
        if (std::find(missiles.begin(), missiles.end(), m) == missiles.end()) missiles.push_back(m);
    }
    gPadBits = 0;
    ASSERT_EQ(missiles.size(), 3u);
    for (size_t launch = 0; launch < missiles.size(); ++launch) {
      // Launch 0 gives launcher 1, launch 1 gives launcher 0 and launch 2 launcher 1 again, as the
      // failed press used up the first turn of launcher 0.
      const Launcher& l = kLaunchers[(launch + 1) % 2];
      SCOPED_TRACE(testing::Message() << "missile " << launch + 1 << ", from launcher " << (launch + 1) % 2
                                      << ", the ship's yaw " << yaw << " half-turns");
      // With yaw 0, launcher 1 has a = 0.85 half-turns: x is 0.9 * sin = 0.41 to the right and z
      // is 0.9 * cos = -0.80, behind the ship.
      const float a = (l.angle + yaw) * kPi;
      EXPECT_NEAR(missiles[launch]->Heading(), l.heading + yaw, 1e-5f) << "its heading";
      EXPECT_NEAR(missiles[launch]->GetX(), at.x + 0.9f * std::sin(a), 1e-4f) << "where it leaves, x";
      EXPECT_NEAR(missiles[launch]->GetZ(), at.z + 0.9f * std::cos(a), 1e-4f) << "where it leaves, z";
    }
  }
}

TEST(PlayerMissile, FlightWithoutATargetAcceleratesOnItsHeading) {
  GameHarness game({.type = 1});
  harness::ShipInPlay(0.0f, -6.0f);
  // The arguments are x, y, z, the heading in half-turns and the speed. The speed of 5 is
  // deliberately above the limit.
  auto* m = new CEnemyMyMissile(0.0f, 0.0f, -4.0f, 0.25f, 5.0f);
  m->Move();
  EXPECT_FLOAT_EQ(m->Speed(), 1.0f) << "the launch speed is brought down to 1";
  // Set below the limit, so that the next Move shows the gain of 0.1 a frame, which the limit of 1
  // would hide.
  m->workFloat[kMissileSpeedWord] = 0.5f;
  m->Move();
  EXPECT_NEAR(m->Speed(), 0.6f, 1e-5f);
  EXPECT_FLOAT_EQ(m->Heading(), 0.25f);
  EXPECT_NEAR(m->velocityX, 0.6f * std::sin(0.25f * kPi), 1e-4f);
  EXPECT_NEAR(m->velocityZ, 0.6f * std::cos(0.25f * kPi), 1e-4f);
  EXPECT_EQ(m->workInt[kMissileNoTargetWord], 1);
  EXPECT_FLOAT_EQ(m->rollVelocity, 0.1f) << "it rolls 0.1 a frame as it flies";
}

TEST(PlayerMissile, HoldsItsTargetWeaklyAndDropsItWhenItGoes) {
  GameHarness game({.type = 1});
  harness::ShipInPlay(0.0f, -6.0f);
  auto* m = new CEnemyMyMissile(0.0f, 0.0f, -4.0f, 0.0f, 0.5f);
  // Ahead of the missile and to its right, at about 0.15 half-turns from its position, so a turn
  // towards it makes the heading positive.
  auto* t = new Target(3.0f, 2.0f);
  m->Move();
  ASSERT_EQ(m->Target(), t);
  EXPECT_GT(m->Heading(), 0.0f) << "it turns toward the target";
  // Deleted outright: the reference reads as gone, not as a dangling enemy.
  KillObject(t);
  game.Step(1);
  EXPECT_EQ(m->Target(), nullptr);
  auto* next = new Target(-3.0f, 4.0f);
  // The missile is without a target at this point, so the next Move is free to pick one: life 0
  // must be what rules this enemy out.
  next->life = 0;  // not eligible
  m->Move();
  EXPECT_EQ(m->Target(), nullptr);
}

TEST(PlayerMissile, WhatItBurstsOn) {
  struct Case {
    const char* name;
    int32_t shotHit;
    int32_t life;
    bool bursts;
    bool another = false;  // a second enemy under the missile as well: still one burst
  };
  const Case cases[] = {
      {"an enemy", kHitTakesDamage, 30, true},
      {"a blocker", kHitBlocks, 30, true},
      {"an enemy already at life 0", kHitTakesDamage, 0, false},
      {"something weapons pass through", 0, 30, false},
      {"a mask match that is not 256 or 512 exactly", kHitTakesDamage | kHitBlocks, 30, false},
      {"two enemies", kHitTakesDamage, 30, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game({.type = 1});
    harness::ShipInPlay(0.0f, -6.0f);
    // Overlaps the main target, so both are touched in the same frame and a burst made for each
    // contact would give two.
    if (c.another) {
      auto* other = new Target(0.2f, 1.8f);
      // Centre 3 and half extent 5 cover y from -2 to 8, which takes in the missile at 1.5 and the
      // burst at 0.
      other->modelBlock.y = 3.0f;
      other->halfExtentY = 5.0f;
    }
    auto* t = new Target(0.0f, 2.0f, c.life);
    t->destructionClass = kDestroyLivesOn;  // kept to be read at life 0
    t->hitFlags.shotHit = c.shotHit;
    t->hitFlags.blastHit = c.shotHit;
    t->modelBlock.y = 3.0f;  // the burst still goes down to the play plane
    t->halfExtentY = 5.0f;
    // At speed 0 it starts right at the target's edge, so the touch does not depend on how far it
    // flies.
    auto* m = new CEnemyMyMissile(0.0f, 1.5f, 1.5f, 0.0f, 0.0f);
    m->workInt[kMissileFrameWord] = CEnemyMyMissile::kHomingEnds;  // straight on
    // The first step is for the missile's touch, the second for the burst. A target that takes
    // damage has then been hit exactly once, 30 - 16 = 14.
    game.Step(2);
    const std::vector<CEnemyMyMissileSpread*> bursts = FindObjects<CEnemyMyMissileSpread>();
    ASSERT_EQ(bursts.size(), c.bursts ? 1u : 0u);
    EXPECT_EQ(m->state, c.bursts ? CEnemyMyMissile::kDestroyed : CEnemyMyMissile::kFlying);
    if (c.bursts) {
      EXPECT_FLOAT_EQ(bursts[0]->GetY(), 0.0f);
      EXPECT_EQ(t->life, c.life - (c.shotHit == kHitBlocks ? 0 : 16 * 1)) << "the burst's first hit";
    } else {
      // Where no burst is made the life must be untouched, so the damage above comes from the
      // burst.
      EXPECT_EQ(t->life, c.life) << "the missile itself does no damage";
    }
  }
}

TEST(PlayerMissile, DestroyedStateHidesTheMissileAndEndsAfter36Frames) {
  GameHarness game({.type = 1});
  harness::ShipInPlay(0.0f, -6.0f);
  auto* m = new CEnemyMyMissile(0.0f, 0.0f, 0.0f, 0.0f, 0.5f);
  // The missile is deleted during this test, after which m must not be read. The reference gives
  // null instead.
  const ObjectRef<> ref(m);
  m->life = 0;
  game.Step(1);
  EXPECT_EQ(m->state, CEnemyMyMissile::kDestroyed);
  game.Step(1);
  EXPECT_FLOAT_EQ(m->velocityZ, 0.0f);
  EXPECT_GT(CountObjects<CEneyMissileSmoke01>(), 0u) << "the smoke stays behind while it fades";
  // Step 1 set the state. Steps 2 to 37 are the 36 frames spent in it, with the missile still
  // there, and step 38 removes it.
  game.Step(35);
  EXPECT_NE(ref.Live(), nullptr);
  game.Step(1);
  EXPECT_EQ(ref.Live(), nullptr);
}

TEST(PlayerMissile, LeavingTheWideFieldEndsItSixtyOneFramesLater) {
  GameHarness game({.type = 1});
  harness::ShipInPlay(0.0f, -6.0f);
  // Heading 0.5 at speed 1 takes it right from 15 to 16. The limit is tested before the move, so
  // the first step still counts it as inside.
  auto* m = new CEnemyMyMissile(15.0f, 0.0f, 0.0f, 0.5f, 1.0f);
  const ObjectRef<> ref(m);
  game.Step(1);
  EXPECT_EQ(m->offField, 0) << "it moves past 15.5 after its first update";
  game.Step(1);
  EXPECT_EQ(m->offField, 1);
  // Off the field its box loses its width, and its frame word is moved to the end of homing, so
  // that it does not turn back towards an enemy.
  EXPECT_FLOAT_EQ(m->halfExtentX, 0.0f);
  EXPECT_EQ(m->workInt[kMissileFrameWord], CEnemyMyMissile::kHomingEnds);
  // Counting the step that set offField as the first, this is frame 60 and the missile still
  // exists; the next is frame 61, when it goes.
  game.Step(59);
  EXPECT_NE(ref.Live(), nullptr);
  game.Step(1);
  EXPECT_EQ(ref.Live(), nullptr);
}

TEST(PlayerMissile, BurstGrowsHoldsShrinksAndFlickers) {
  GameHarness game({.type = 1});
  harness::ShipInPlay(0.0f, -6.0f);
  auto* b = new CEnemyMyMissileSpread(0.0f, 0.0f, 4.0f);
  const ObjectRef<> ref(b);
  struct Expect {
    int frame;
    float size;
  };
  // Growth is 0.2 a frame: 0.7 + 8 * 0.2 = 2.3 at frame 9. The size holds up to frame 20, then
  // falls by 0.2 a frame: 2.3 - 11 * 0.2 = 0.1 at frame 31.
  const Expect sizes[] = {{1, 0.7f}, {9, 2.3f}, {10, 2.3f}, {20, 2.3f}, {21, 2.1f}, {31, 0.1f}};
  int frame = 0;
  for (const Expect& e : sizes) {
    SCOPED_TRACE("burst frame " + std::to_string(e.frame));
    while (frame < e.frame) {
      b->Move();
      ++frame;
    }
    EXPECT_NEAR(b->Size(), e.size, 1e-4f);
    const bool even = frame % 2 == 0;
    // At frame 10 the picture is 2.4 wide for a size of 2.3, while the box is 1.725 by 1.15 in
    // half extents. On odd frames the two sides swap, so the wide and the tall box take turns.
    EXPECT_NEAR(b->billboardBlock.scaleX, even ? e.size + 0.1f : e.size, 1e-4f);
    EXPECT_NEAR(b->halfExtentX, (even ? 0.75f : 0.5f) * e.size, 1e-4f);
    EXPECT_NEAR(b->halfExtentZ, (even ? 0.5f : 0.75f) * e.size, 1e-4f);
  }
  EXPECT_FALSE(b->IsDead());
  b->Move();  // size 0 or less (within float error of it)
  b->Move();
  EXPECT_TRUE(b->IsDead());
}

TEST(PlayerMissile, BurstHitsEachRootOncePerFrameAndScoresByTheMultiplier) {
  GameHarness game({.type = 1});
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -6.0f);
  // The fraction is there to tell truncation from rounding or exact multiplying: 1000 points must
  // give 4000, not 4500 or 5000.
  ship->multiplier = 4.5f;
  auto* boss = new Target(0.0f, 3.0f, 40);
  boss->points = 1000;
  boss->destructionClass = kDestroyLivesOn;  // kept to be read after the kill
  // The parts overlap the burst along with their owner. Hits counted for each object would take 48
  // in the first frame instead of 16.
  MakePart(boss, 0.5f, 3.0f);
  MakePart(boss, -0.5f, 3.0f);
  Blocker(0.0f, 3.5f);
  // A second root in the same burst must lose its own 16 in that frame: the rule of one hit is for
  // each root, not for the burst as a whole.
  auto* small = new Target(0.6f, 3.0f, 20);
  small->points = 0;
  small->destructionClass = kDestroyLivesOn;
  new CEnemyMyMissileSpread(0.0f, 0.0f, 3.0f);
  const int32_t score = gGameState->score;
  game.Step(1);
  EXPECT_EQ(boss->life, 40 - 16) << "three overlapping parts, one hit";
  EXPECT_EQ(small->life, 20 - 16);
  game.Step(2);
  // 40, 24, 8, -8: the third hit is the one that kills, and its points are scored once.
  EXPECT_EQ(boss->life, 40 - 48);
  // From 20 to 4 to -12 after two hits. Just the sign is checked, which leaves open whether a dead
  // enemy is hit again in the third frame.
  EXPECT_LE(small->life, 0);
  EXPECT_EQ(gGameState->score, score + 1000 * 4) << "points times the truncated multiplier; 0 points score nothing";
}

TEST(PlayerMissile, BurstTurnsEnemyBulletsIntoSmallGaugeItems) {
  GameHarness game({.type = 1});
  harness::ShipInPlay(0.0f, -6.0f);
  // The life is far above the 16 a hit takes, so that the bullet outlasts the three frames in
  // which the items are counted.
  auto* bullet = new Target(0.5f, 3.0f, 1000);
  bullet->clearWord = 1;
  bullet->points = 0;
  new CEnemyMyMissileSpread(0.0f, 0.0f, 3.0f);
  game.Step(1);
  const std::vector<CEnemyItem*> items = FindObjects<CEnemyItem>(kItemGaugeSmall);
  ASSERT_EQ(items.size(), 1u);
  // Made at the bullet rising at 0.2, it has fallen behind by its first 0.005.
  EXPECT_EQ(items[0]->velocityX, 0.0f);
  EXPECT_NEAR(items[0]->velocityZ, 0.2f - 0.005f, 1e-6f) << "the item rises at 0.2";
  game.Step(2);
  EXPECT_EQ(CountObjects<CEnemyItem>(kItemGaugeSmall), 3u) << "one item every frame it is inside and alive";
  EXPECT_EQ(CountObjects<CEnemyEffectCommon>(kEffectPop), 3u);
}

TEST(PlayerMissile, SmokePoolIsRebuiltAfterTheLastPuffGoes) {
  GameHarness game({.type = 1});
  harness::ShipInPlay(0.0f, -6.0f);
  auto* m = new CEnemyMyMissile(0.0f, 0.0f, 0.0f, 0.0f, 0.5f);
  EXPECT_TRUE(CEneyMissileSmoke01::Pool().Exists());
  // Killing the missile takes the puffs along within the next step, unlike the destroyed state, in
  // which they stay behind to fade. That empties the pool at once.
  KillObject(m);
  game.Step(1);
  EXPECT_EQ(CountObjects<CEneyMissileSmoke01>(), 0u);
  EXPECT_FALSE(CEneyMissileSmoke01::Pool().Exists());
  // The second missile must build the pool anew in its constructor, before any step, and get a
  // full chain of 22 puffs again.
  new CEnemyMyMissile(0.0f, 0.0f, 0.0f, 0.0f, 0.5f);
  EXPECT_TRUE(CEneyMissileSmoke01::Pool().Exists());
  EXPECT_EQ(CountObjects<CEneyMissileSmoke01>(), 22u);
}

}  // namespace
