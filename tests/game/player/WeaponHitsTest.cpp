// The normal shot's hits and the two ways a kill scores, the nearest-target
// search of the homing weapons, the shots' place in the ship's count, and
// how far each weapon reaches and flies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/EnemyItem.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/SoundEffects.h"
#include "game/player/BeamSaber.h"
#include "game/player/BusterRifle.h"
#include "game/player/EffectPlayer.h"
#include "game/player/EnemyBonus.h"
#include "game/player/HomingLaser.h"
#include "game/player/NormalShot.h"
#include "game/player/Player.h"
#include "game/player/PlayerMissile.h"
#include "game/player/WeaponHits.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/PlayerWorld.h"
#include "tests/game/player/WeaponWorld.h"
#include "tests/harness/GameHarness.h"

namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using player_test::Fighter;
using player_test::MakePart;
using player_test::Target;

// A shot of way 1 at level 0 (attack 12), moved onto a point.
CEnemyMyNormalShot* ShotAt(CEnemyPlayer* ship, float x, float z, int32_t attack = 12) {
  auto* shot = new CEnemyMyNormalShot(ship, 1);
  // A shot takes itself off the ship's count when it is spent, so one made by hand must be added
  // first. Without this the count would end below zero.
  ++ship->liveNormalShots;
  shot->billboardBlock.x = x;
  shot->billboardBlock.z = z;
  shot->attackPower = attack;
  return shot;
}

TEST(WeaponHits, NormalShotDamageBlockersAndSpentEnemies) {
  struct Case {
    const char* name;
    int32_t attack, armour, life, rootShotHit;
    int32_t lifeAfter, scoreGain;
    bool spent, flashed;
    int32_t effect;  // the player effect left, -1 none
  };
  // The damage is the attack less the armour, but not below 0: 12 against 12 or 20 leaves the life
  // at 30. A hit pays 10 even when it does no damage. A kill adds the target's 100 points, and the
  // life is not stopped at 0: 5 - 12 = -7. A blocker spends the shot but pays nothing and does not
  // flash.
  const Case cases[] = {
      {"plain hit", 12, 0, 30, kHitTakesDamage, 18, 10, true, true, kPlayerEffectShotHit},
      {"armour equal to the attack", 12, 12, 30, kHitTakesDamage, 30, 10, true, true, kPlayerEffectShotHit},
      {"armour above the attack never heals", 12, 20, 30, kHitTakesDamage, 30, 10, true, true, kPlayerEffectShotHit},
      {"kill: +10 and the points", 12, 0, 5, kHitTakesDamage, -7, 110, true, true, kPlayerEffectShotHit},
      {"blocker", 12, 0, 30, kHitBlocks, 30, 0, true, false, kPlayerEffectShotBlocked},
      {"already at life 0: the shot flies on", 12, 0, 0, kHitTakesDamage, 0, 0, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -5.0f);
    auto* target = new Target(0.0f, 3.0f, c.life);
    target->armour = c.armour;
    // With the chain byte at 0 a kill does not move the chain, so the score gain is only the hit's
    // 10 and the points.
    target->chainByte = 0;
    target->hitFlags.shotHit = c.rootShotHit;
    CEnemyMyNormalShot* shot = ShotAt(ship, 0.0f, 3.0f, c.attack);
    ship->hitThisFrame = 0;
    const int32_t score = gGameState->score;

    // The hit is called directly, with the target as both the touched object and its root. No
    // frame runs, so the flash and the hit flag can be read before a frame clears them.
    shot->HitTarget(*target, *target);
    EXPECT_EQ(target->life, c.lifeAfter);
    EXPECT_EQ(gGameState->score - score, c.scoreGain);
    EXPECT_EQ(shot->IsDead(), c.spent);
    EXPECT_EQ(target->hitFlash, c.flashed ? 1 : 0);
    EXPECT_EQ(ship->hitThisFrame, c.life > 0 ? 1 : 0) << "blockers hold the multiplier up too";
    const CEnemyEffectPlayer* effect = nullptr;
    // The ship's glow anchors are of the same class, so the effects are filtered by kind. With no
    // match the pointer stays null and reads as -1.
    for (CEnemyEffectPlayer* e : FindObjects<CEnemyEffectPlayer>())
      if (e->kind == kPlayerEffectShotHit || e->kind == kPlayerEffectShotBlocked) effect = e;
    EXPECT_EQ(effect != nullptr ? effect->kind : -1, c.effect);
    if (c.effect == kPlayerEffectShotBlocked) {
      EXPECT_EQ(effect->velocityZ, shot->velocityZ) << "it moves on with the shot";
    }
    EXPECT_EQ(CountObjects<CEnemyEffectCommon>(kEffectStreakInHitStop), c.life > 0 ? 1u : 0u) << "the spark";
    // The sound is counted after a frame has run. The shot that hit is already dead by then, so it
    // cannot strike the target a second time.
    game.Step(1);
    EXPECT_EQ(game.SoundCount(kSeShotHit), c.flashed ? 1 : 0);
  }
}

// Through the pass: the part is touched and its root loses the life; an
// enemy met at life 0 lets the shot through to the next one.
TEST(WeaponHits, ShotHitsTheRootThroughItsPartAndPassesTheSpent) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -5.0f);
  new Target(0.0f, 3.0f, 0);  // spent earlier in the frame; dies by itself
  // The root stands at (6, 6), far from the shot, so it can lose life only through its part. The
  // shot's box overlaps both the spent target at z 3.0 and the part at z 3.2.
  auto* root = new Target(6.0f, 6.0f, 30);
  Target* part = MakePart(root, 0.0f, 3.2f);
  part->hitFlags.shotHit = kHitBlocks;  // the filter reads the touched part by mask, the rest the root
  CEnemyMyNormalShot* shot = ShotAt(ship, 0.0f, 3.0f);
  ASSERT_EQ(shot->attackPower, 12);
  game.Step(1);
  EXPECT_EQ(CountObjects<CEnemyMyNormalShot>(harness::Dead::kInclude), 0u);
  EXPECT_EQ(root->life, 18);
  // The part keeps its own 100 life: damage goes to the root alone, 30 - 12 = 18.
  EXPECT_EQ(part->life, 100);
  EXPECT_EQ(root->hitFlash, 0) << "cleared after it was drawn";
  EXPECT_EQ(gGameState->score, 10);
  // ShotAt raised the count to 1, so 0 shows that the shot gave its place back exactly once.
  EXPECT_EQ(ship->liveNormalShots, 0);
}

TEST(WeaponHits, ChainKillsScoreTheStepsBonusWithAPopUpAndTheVoice) {
  struct Case {
    int32_t chainBefore;
    uint8_t chainByte;
    int32_t scoreGain;
    int32_t popUpStep;  // 0: none
  };
  // The bonus comes from the step that the kill itself reaches. With 3 kills before it, this is
  // the fourth, step 1, worth 200; with 17 before it, the 18th, step 8, worth 25600. The 300
  // points are paid once, not times the multiplier.
  const Case cases[] = {
      {0, 1, 300, 0},  // the first kill of a chain is step 0: the points only
      {3, 1, 300 + 200, 1},
      {17, 1, 300 + 25600, 8},
      {3, 0, 300, 0},  // not a chain enemy: the chain stands still
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.chainBefore) + " chain byte " + std::to_string(c.chainByte));
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -5.0f);
    ship->chainCount = c.chainBefore;
    auto* root = new Target(5.0f, 5.0f, 0);
    root->points = 300;
    root->chainByte = c.chainByte;
    Target* part = MakePart(root, 1.0f, 2.0f);
    // The two arguments have different jobs: the root gives the points and the chain byte, and the
    // touched part gives the place of the pop-up. They stand apart here so that a mix-up would
    // show.
    ScoreChainKill(*root, *part);
    EXPECT_EQ(gGameState->score, c.scoreGain);
    EXPECT_EQ(ship->chainCount, c.chainByte == 1 ? c.chainBefore + 1 : c.chainBefore);
    const std::vector<CEnemyBonus*> popUps = FindObjects<CEnemyBonus>();
    ASSERT_EQ(popUps.size(), c.popUpStep != 0 ? 1u : 0u);
    if (c.popUpStep != 0) {
      EXPECT_EQ(popUps[0]->kind, kBonusChain);
      EXPECT_EQ(popUps[0]->workInt[kBonusShownValue], c.popUpStep);
      EXPECT_EQ(popUps[0]->billboardBlock.x, 1.0f) << "at the touched part";
      EXPECT_EQ(popUps[0]->billboardBlock.z, 2.0f);
    }
    game.Step(1);
    EXPECT_EQ(game.SoundCount(kSeVoice), c.popUpStep != 0 ? 1 : 0);
  }
}

TEST(WeaponHits, MultiplierKillsScorePointsTimesTheWholeMultiplier) {
  struct Case {
    float multiplier;
    int32_t points;
    int32_t scoreGain;
    int32_t shown;  // 0: no pop-up
  };
  // The fraction is dropped before multiplying: 5.7 pays 5 * 100 = 500, not 570, and 16.9999 pays
  // 16 * 500 = 8000. An enemy without points makes the function return 0 whatever the multiplier
  // is.
  const Case cases[] = {
      {2.0f, 100, 200, 2},
      {5.7f, 100, 500, 5},
      {16.9999f, 500, 8000, 16},
      {9.0f, 0, 0, 0},  // worth nothing: no score, no pop-up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "multiplier " << c.multiplier);
    GameHarness game;
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -5.0f);
    ship->multiplier = c.multiplier;
    auto* root = new Target(4.0f, 3.0f, 0);
    root->points = c.points;
    EXPECT_EQ(ScoreMultiplierKill(*root), c.shown);
    EXPECT_EQ(gGameState->score, c.scoreGain);
    const std::vector<CEnemyBonus*> popUps = FindObjects<CEnemyBonus>();
    ASSERT_EQ(popUps.size(), c.shown != 0 ? 1u : 0u);
    if (c.shown != 0) {
      EXPECT_EQ(popUps[0]->kind, kBonusMultiplier);
      EXPECT_EQ(popUps[0]->workInt[kBonusShownValue], c.shown);
      // The pop-up keeps the enemy's points and the multiplier as two separate values, not their
      // product.
      EXPECT_EQ(popUps[0]->workInt[kBonusPoints], c.points);
      EXPECT_EQ(popUps[0]->billboardBlock.x, 4.0f) << "at the root";
    }
  }
}

TEST(WeaponHits, NearestEnemyByXAmongLivingHomingTargetsInThePlayArea) {
  struct Spot {
    float x, z;
    int32_t shotHit = kHitTakesDamage;
    int32_t life = 10;
    uint8_t homing = 1;
    int ownedBy = -1;  // index of the root among the spots
  };
  struct Case {
    const char* name;
    float searcherX;
    std::vector<Spot> spots;
    int expected;  // index of the spot returned, -1 none
  };
  // Each row lists its spots in the order they are made, which settles the tie between 2 and -2.
  // The blocker test and the homing flag are read from the root: the part at 0.5 has no homing
  // flag of its own, yet it brings its root at 9.0 in ahead of the spot at 1.0. From -990 to 10 is
  // exactly 1000, which is already too far.
  const std::vector<Case> cases = {
      {"x alone counts", 0.0f, {{3.0f, 0.0f}, {-2.0f, 7.0f}}, 1},
      {"a tie keeps the first", 0.0f, {{2.0f, 1.0f}, {-2.0f, 1.0f}}, 0},
      {"a blocker root is never chosen", 0.0f, {{1.0f, 0.0f, kHitBlocks}, {4.0f, 0.0f}}, 1},
      {"a part of a blocker root neither",
       0.0f,
       {{9.0f, 0.0f, kHitBlocks}, {0.5f, 0.0f, kHitTakesDamage, 10, 1, 0}, {4.0f, 0.0f}},
       2},
      {"the part's x, the root returned",
       0.0f,
       {{9.0f, 0.0f}, {0.5f, 0.0f, kHitTakesDamage, 10, 0, 0}, {1.0f, 0.0f}},
       0},
      {"outside the play area", 0.0f, {{0.0f, 10.0f}, {5.0f, 0.0f}}, 1},
      {"life 0 and no homing flag", 0.0f, {{1.0f, 0.0f, kHitTakesDamage, 0}, {2.0f, 0.0f, kHitTakesDamage, 10, 0}}, -1},
      {"a thousand apart", -990.0f, {{10.0f, 0.0f}}, -1},
      {"none at all", 0.0f, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No game is started, so there is no ship and no stage enemy to be found in place of the
    // spots.
    GameHarness game({.startGame = false});
    auto* searcher = new Target(c.searcherX, -4.0f);
    // The searcher must not find itself, as it would be at distance 0. The last row, with no spots
    // at all, expects null while the searcher is alive.
    searcher->hitFlags = HitFlags{};
    std::vector<Target*> made;
    for (const Spot& s : c.spots) {
      auto* t = new Target(s.x, s.z, s.life);
      t->hitFlags.shotHit = s.shotHit;
      t->homingTarget = s.homing;
      // The owner is looked up among the spots already made, so a root must come before its parts
      // in a row.
      if (s.ownedBy >= 0) SetOwner(made[static_cast<size_t>(s.ownedBy)], t, 1);
      made.push_back(t);
    }
    CEnemyGlobal* found = FindNearestEnemy(*searcher);
    EXPECT_EQ(found, c.expected >= 0 ? made[static_cast<size_t>(c.expected)] : nullptr);
  }
}

TEST(WeaponHits, ShotsGiveTheirPlaceBackOnHitsAndClearAllLeavesTheGoneShipAlone) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  // Level 0 gives each shot an attack of 12, which the life check below counts on. Eighteen frames
  // of growth are far too few to reach the 10000 of level 1.
  ship->gauge = ship->powerLevel = 0;
  auto* wall = new Target(0.0f, 2.5f, 1000);
  // The wall is six units wide so that both shots of a volley meet it; one flying past would stay
  // in the ship's count.
  wall->halfExtentX = 3.0f;
  game.HoldPad(Fighter());
  game.Step(12);  // three volleys, each spent on the wall within a few frames
  game.HoldPad(0);
  // No new shots are fired now, and the last volley has time to land before the count is read.
  game.Step(6);
  EXPECT_EQ(ship->liveNormalShots, 0);
  // Three volleys of two shots make six hits, each taking 12 life and paying 10 points.
  EXPECT_EQ(wall->life, 1000 - 6 * 12);
  EXPECT_EQ(gGameState->score, 6 * 10);

  // Shots in flight when everything is cleared: the ship is deleted before
  // them, and they must not count themselves off it.
  game.HoldPad(Fighter());
  game.Step(1);
  ASSERT_GT(CountObjects<CEnemyMyNormalShot>(), 0u);
  gClearAllObjects = 1;
  game.Step(1);
  EXPECT_EQ(gPlayer, nullptr);
  // Dead objects are counted too, so the shots must be deleted, not just marked dead.
  EXPECT_EQ(CountObjects<CEnemyMyNormalShot>(harness::Dead::kInclude), 0u);
}

// What the box tests below make: a weapon object, standing still, at a
// point of the play plane or wherever it is made.
CEnemyMyNormalShot* StillShot(CEnemyPlayer& ship, float x, float z) {
  CEnemyMyNormalShot* shot = ShotAt(&ship, x, z);
  // Without speed an update leaves the shot where it was put, so the edge test below can place it
  // exactly on an edge.
  shot->velocityX = shot->velocityZ = 0.0f;
  return shot;
}

CEnemyMyHomingLaser001_C001* LaserFront(CEnemyPlayer&) {
  // The head makes its segments as it is built, so they can be looked up at once. Segments of
  // lasers made by earlier calls may still exist, so the owner is compared as well as the class.
  // The result is null if the head owns none.
  const auto* head = new CEnemyMyHomingLaser001(0.0f, 0.0f, 0.0f, 0.0f, 0.5f);
  for (auto* s : FindObjects<CEnemyMyHomingLaser001_C001>())
    if (GetOwner(s) == head) return s;
  return nullptr;
}

// Each weapon's box reaches its half extents from its centre on every axis:
// a target's half-unit box 0.01 inside that touches it, 0.01 beyond it not.
TEST(WeaponHits, EachWeaponsBoxReachesItsHalfExtents) {
  const struct {
    const char* name;
    CEnemyGlobal* (*make)(CEnemyPlayer& ship);
    float reach[3];  // x, y, z
  } weapons[] = {
      {"normal shot",
       [](CEnemyPlayer& ship) -> CEnemyGlobal* { return StillShot(ship, 0.0f, 0.0f); },
       {0.5f, 0.25f, 0.5f}},
      {"homing laser's front segment",
       [](CEnemyPlayer& ship) -> CEnemyGlobal* { return LaserFront(ship); },
       {0.5f, 0.5f, 0.5f}},
      {"missile",
       [](CEnemyPlayer&) -> CEnemyGlobal* { return new CEnemyMyMissile(0.0f, 0.0f, 0.0f, 0.0f, 0.0f); },
       {0.4f, 0.4f, 0.4f}},
      {"missile burst, new",
       [](CEnemyPlayer&) -> CEnemyGlobal* { return new CEnemyMyMissileSpread(0.0f, 0.0f, 0.0f); },
       {0.3f, 0.3f, 0.3f}},
      {"saber box",
       [](CEnemyPlayer& ship) -> CEnemyGlobal* { return new CEnemyBeamSaberHitCheck(&ship, 0.0f, 0.0f, 2.0f); },
       {1.0f, 1.0f, 1.0f}},
      {"rifle box",
       [](CEnemyPlayer& ship) -> CEnemyGlobal* { return new CEnemyPlayerBusterRifleHitCheck(&ship); },
       {1.0f, 1.0f, 1.0f}},
      {"gauge item",
       [](CEnemyPlayer&) -> CEnemyGlobal* { return new CEnemyItem(kItemGauge, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f); },
       {0.75f, 0.75f, 0.75f}},
      {"small gauge item, at half size",
       [](CEnemyPlayer&) -> CEnemyGlobal* { return new CEnemyItem(kItemGaugeSmall, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f); },
       {0.75f, 0.75f, 0.75f}},
  };
  const char* const axes[3] = {"x", "y", "z"};
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -6.0f);
  for (const auto& w : weapons) {
    CEnemyGlobal* weapon = w.make(*ship);
    ASSERT_NE(weapon, nullptr) << w.name;
    // The place is read back from the weapon because the saber's and the rifle's boxes are made
    // from the ship, not at a given point.
    const plat::Vector3 at = weapon->GetPosition();
    for (int axis = 0; axis < 3; ++axis) {
      for (const float beyond : {-0.01f, 0.01f}) {
        // Two boxes touch while their centres are closer than the sum of their half extents. For
        // the normal shot's y that is 0.25 + 0.5 = 0.75, so the target is tried at 0.74 and at
        // 0.76.
        const float d = w.reach[axis] + 0.5f + beyond;
        // The target is moved along one axis and lines up on the other two, so only the axis under
        // test can part the boxes.
        auto* t = new Target(at.x + (axis == 0 ? d : 0.0f), at.z + (axis == 2 ? d : 0.0f));
        t->modelBlock.y = at.y + (axis == 1 ? d : 0.0f);
        t->halfExtentX = t->halfExtentY = t->halfExtentZ = 0.5f;
        // The overlap is asked for directly and no frame runs, so neither box moves, and nothing
        // else in the world can affect the answer.
        EXPECT_EQ(HitBoxesOverlap(MakeHitListEntry(weapon), MakeHitListEntry(t)), beyond < 0.0f)
            << w.name << ", along " << axes[axis] << ": a target's box "
            << (beyond < 0.0f ? "0.01 inside" : "0.01 beyond") << " its reach of " << w.reach[axis]
            << (beyond < 0.0f ? " is not touched" : " is touched");
        KillObject(t);
      }
    }
  }
}

// Each weapon that flies leaves the field once it is beyond its edges: on
// an edge it stays. The rifle's boxes stand on the beam, and end as they
// are placed past it.
TEST(WeaponHits, EachWeaponLeavesTheFieldPastItsEdges) {
  // How a weapon shows that it has left differs, so each row brings its own check. The normal shot
  // and the rifle's box die in their update, while the homing laser and the missile only set a
  // flag of their own. Top and bottom are separate values because they need not match: the laser
  // goes up to 14.5 but down only to -12.5.
  const struct {
    const char* name;
    CEnemyGlobal* (*make)(CEnemyPlayer& ship, float x, float z);  // and updated once
    bool (*left)(const CEnemyGlobal& weapon);
    float top, bottom, side;
  } weapons[] = {
      {"normal shot",
       [](CEnemyPlayer& ship, float x, float z) -> CEnemyGlobal* {
         // The still shot is essential here: any speed would carry it off the edge during the
         // update.
         CEnemyMyNormalShot* shot = StillShot(ship, x, z);
         shot->Move();
         return shot;
       },
       [](const CEnemyGlobal& w) { return w.IsDead(); }, 11.5f, -8.5f, 11.5f},
      {"homing laser",
       [](CEnemyPlayer&, float x, float z) -> CEnemyGlobal* {
         auto* head = new CEnemyMyHomingLaser001(x, 0.0f, z, 0.0f, 0.5f);
         head->Move();
         return head;
       },
       [](const CEnemyGlobal& w) { return static_cast<const CEnemyMyHomingLaser001&>(w).finished != 0; }, 14.5f, -12.5f,
       15.5f},
      {"missile",
       [](CEnemyPlayer&, float x, float z) -> CEnemyGlobal* {
         auto* m = new CEnemyMyMissile(x, 0.0f, z, 0.0f, 0.5f);
         m->Move();
         return m;
       },
       [](const CEnemyGlobal& w) { return static_cast<const CEnemyMyMissile&>(w).offField != 0; }, 12.5f, -12.5f,
       15.5f},
      {"rifle box",
       [](CEnemyPlayer& ship, float x, float z) -> CEnemyGlobal* {
         // On the ship, which stands at the centre: the box's offset is its place.
         auto* box = new CEnemyPlayerBusterRifleHitCheck(&ship, x, 0.0f, z, 1.0f, 1.0f, 1.0f);
         // The box takes its place on the beam in its update, so it can be judged only after one.
         box->Move();
         return box;
       },
       [](const CEnemyGlobal& w) { return w.IsDead(); }, 8.5f, -8.5f, 11.5f},
  };
  GameHarness game({.type = 1});
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, 0.0f);
  // The rifle's box is placed through this matrix, so a frame must have run before the first box
  // is made.
  game.Step(1);  // the ship's world matrix
  for (const auto& w : weapons) {
    const struct {
      const char* edge;
      float x, z;
      float outX, outZ;  // a hundredth further out
    } edges[] = {
        {"top", 0.0f, w.top, 0.0f, 0.01f},
        {"bottom", 0.0f, w.bottom, 0.0f, -0.01f},
        {"right side", w.side, 0.0f, 0.01f, 0.0f},
        {"left side", -w.side, 0.0f, -0.01f, 0.0f},
    };
    for (const auto& e : edges) {
      for (const bool past : {false, true}) {
        // On the normal shot's top edge this gives z 11.5, where it stays, and then 11.51, where
        // it must be gone. An edge itself still counts as inside the field.
        const float x = e.x + (past ? e.outX : 0.0f), z = e.z + (past ? e.outZ : 0.0f);
        const CEnemyGlobal* weapon = w.make(*ship, x, z);
        EXPECT_EQ(w.left(*weapon), past) << w.name << (past ? " past " : " on ") << "the " << e.edge << " edge, at ("
                                         << x << ", " << z << "): " << (past ? "still in the field" : "gone");
      }
    }
  }
}

// The shot, the homing laser and the missile burst hold the multiplier up
// for the frame whenever they reach a living enemy or a blocker; the saber
// and the rifle never do.
TEST(WeaponHits, WhichWeaponsHitsHoldTheMultiplierUp) {
  const struct {
    const char* name;
    void (*hit)(CEnemyPlayer& ship, CEnemyGlobal& target);
    bool holds;
  } weapons[] = {
      {"normal shot", [](CEnemyPlayer& ship, CEnemyGlobal& t) { StillShot(ship, 0.0f, 0.0f)->HitTarget(t, t); }, true},
      {"homing laser", [](CEnemyPlayer& ship, CEnemyGlobal& t) { LaserFront(ship)->HitTarget(t, t); }, true},
      {"missile burst",
       [](CEnemyPlayer&, CEnemyGlobal& t) { (new CEnemyMyMissileSpread(0.0f, 0.0f, 0.0f))->HitTarget(t, t); }, true},
      {"saber box",
       [](CEnemyPlayer& ship, CEnemyGlobal& t) {
         (new CEnemyBeamSaberHitCheck(&ship, 0.0f, 0.0f, 2.0f))->HitTarget(t, t);
       },
       false},
      {"rifle box",
       [](CEnemyPlayer& ship, CEnemyGlobal& t) { (new CEnemyPlayerBusterRifleHitCheck(&ship))->HitTarget(t, t); },
       false},
  };
  for (const auto& w : weapons) {
    // Both kinds of target are tried, because the hold must not depend on whether the hit does
    // damage.
    for (const int32_t flags : {kHitTakesDamage, kHitBlocks}) {
      SCOPED_TRACE(std::string(w.name) + (flags == kHitBlocks ? " on a blocker" : " on an enemy"));
      GameHarness game;
      CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -5.0f);
      // The target must have life left: a normal shot passes an enemy at life 0 without setting
      // the flag.
      auto* t = new Target(4.0f, 3.0f, 1000);
      // The shot and blast flags are set alike, so the target is the same to a weapon whichever of
      // the two it reads.
      t->hitFlags.shotHit = t->hitFlags.blastHit = flags;
      ship->hitThisFrame = 0;
      w.hit(*ship, *t);
      // Read straight after the hit, with no frame between, because each frame clears the flag.
      EXPECT_EQ(ship->hitThisFrame, w.holds ? 1 : 0) << "the multiplier held up this frame";
    }
  }
}

}  // namespace
