// The buster rifle: charging, the beam of segments and boxes it stands each
// frame, what stops it, what its boxes do and how they score.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/effects/EnemyEffectCommon.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/SoundEffects.h"
#include "game/player/BulletClearSphere.h"
#include "game/player/BusterRifle.h"
#include "game/player/EffectPlayer.h"
#include "game/player/Player.h"
#include "game/player/PlayerParts.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/PlayerWorld.h"
#include "tests/game/player/WeaponWorld.h"
#include "tests/harness/GameHarness.h"

namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;
using player_test::SoundFrames;
using player_test::Target;

// The ORIGINAL armer (or the APPENDIX fighter) in play low on the field,
// holding the rifle from the next frame.
CEnemyPlayer* RifleShip(GameHarness& game, int32_t gauge, int32_t type) {
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -6.0f);
  if (type == 0) {
    ship->form = kFormArmer;
    ship->transformBlend = 1.0f;
  }
  ship->gauge = gauge;
  game.HoldPad(player_test::Special());
  return ship;
}

TEST(BusterRifle, HalfWidthByLevelAndPower) {
  struct Case {
    int32_t level, powered;
    float width;
  };
  const Case cases[] = {{8, 1, 2.0f}, {8, 0, 2.0f}, {5, 1, 0.0f}, {7, 0, 2.0f}, {6, 0, 1.0f}, {1, 0, 2.0f / 7.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CEnemyPlayerBusterRifleShadow::HalfWidth(c.level, c.powered), c.width)
        << c.level << " " << c.powered;
  }
}

TEST(BusterRifle, SegmentCellsScrollAndStayWithin0To31) {
  EXPECT_EQ(CEnemyPlayerBusterRifleShadow::ScrollCell(5, 2), 6);
  EXPECT_EQ(CEnemyPlayerBusterRifleShadow::ScrollCell(2, 5), 26) << "floored, not negative";
  EXPECT_EQ(CEnemyPlayerBusterRifleShadow::ScrollCell(16, 0), 0);
  EXPECT_EQ(CEnemyPlayerBusterRifleShadow::ScrollCell(17, 255), 4);
  for (int32_t i = 1; i <= 18; ++i) {
    for (int32_t f = 0; f < 256; ++f) {
      const int32_t cell = CEnemyPlayerBusterRifleShadow::ScrollCell(i, f);
      ASSERT_GE(cell, 0) << i << " " << f;
      ASSERT_LE(cell, 31) << i << " " << f;
    }
  }
}

TEST(BusterRifle, ChargeNeedsTheGaugeAndFullChargeRecoilsOnce) {
  struct Case {
    const char* name;
    int32_t type;
    int32_t gauge;
    int32_t levelAfter10;
  };
  const Case cases[] = {
      {"ORIGINAL armer", 0, 20000, 8},
      {"APPENDIX fighter", 1, 20000, 8},
      {"too little gauge", 0, 799, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game({.type = c.type});
    CEnemyPlayer* ship = RifleShip(game, c.gauge, c.type);
    int spheres = 0;
    for (int f = 0; f < 10; ++f) {
      game.Step(1);
      spheres += player_test::SpheresMadeLastFrame(kSphereLarge);
    }
    EXPECT_EQ(ship->rifleLevel, c.levelAfter10);
    EXPECT_EQ(spheres, c.levelAfter10 == 8 ? 1 : 0) << "one clearing sphere per charge";
    EXPECT_EQ(game.SoundCount(kSeBoostStart), c.levelAfter10 == 8 ? 1 : 0);
    if (c.levelAfter10 == 8) {
      EXPECT_EQ(ship->gauge, c.gauge - 10 * 100) << "100 a frame while the level is above 0";
    } else {
      EXPECT_EQ(ship->gauge, c.gauge) << "no charge, no drain";
    }
  }
}

TEST(BusterRifle, FullBeamHasEighteenSegmentsAndBoxesOnlyInsideTheField) {
  GameHarness game({.type = 0});
  RifleShip(game, 20000, 0);
  game.Step(9);
  const std::vector<CEnemyPlayerBusterRifleShadow*> segments = FindObjects<CEnemyPlayerBusterRifleShadow>();
  ASSERT_EQ(segments.size(), 18u);
  const CEnemyPlayerBusterRifleMaster* master = FindObjects<CEnemyPlayerBusterRifleMaster>()[0];
  const float start = master->GetZ();
  for (size_t k = 0; k < segments.size(); ++k) {
    SCOPED_TRACE("segment index " + std::to_string(k));
    EXPECT_EQ(segments[k]->index, static_cast<int32_t>(k) + 1);
    EXPECT_NEAR(segments[k]->GetZ(), start + 1.5f * static_cast<float>(k + 1), 1e-3f);
    EXPECT_NEAR(segments[k]->GetY(), master->GetY() - 0.1f, 1e-3f);
    // Each quad starts where the one before it ended: one ribbon.
    if (k > 0) {
      EXPECT_FLOAT_EQ(segments[k]->billboardBlock.corners[0][2], segments[k - 1]->billboardBlock.corners[3][2]);
    }
  }
  // 17 boxes, one on each segment but the last; those past z 8.5 go at once.
  const std::vector<CEnemyPlayerBusterRifleHitCheck*> boxes = FindObjects<CEnemyPlayerBusterRifleHitCheck>();
  size_t inside = 0;
  for (size_t k = 0; k < 17; ++k) inside += segments[k]->GetZ() <= 8.5f ? 1 : 0;
  ASSERT_LT(inside, 17u);
  EXPECT_EQ(boxes.size(), inside);
  for (const CEnemyPlayerBusterRifleHitCheck* b : boxes) {
    EXPECT_LE(b->GetZ(), 8.5f);
    EXPECT_EQ(b->playerMade, 1);
  }
  EXPECT_EQ(CountObjects<CEnemyPlayerBusterRifleMaster>(), 1u) << "last frame's beam is gone";
}

TEST(BusterRifle, WhatStopsTheFullBeam) {
  struct Case {
    const char* name;
    int32_t life;
    int32_t blastHit;
    int32_t shotHit;
    size_t segments;
  };
  // The target stands on segment 4 (z 0).
  const Case cases[] = {
      {"a sturdy enemy", 200, kHitTakesDamage, kHitTakesDamage, 4},
      {"the least life that stops it", 11, kHitTakesDamage, kHitTakesDamage, 4},
      {"an enemy with 10 life", 10, kHitTakesDamage, kHitTakesDamage, 18},
      {"a blocker", 1, kHitBlocks, kHitBlocks, 4},
      {"something shots pass through", 200, kHitTakesDamage, 0, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game({.type = 0});
    RifleShip(game, 20000, 0);
    auto* t = new Target(0.0f, 0.0f, c.life);
    t->hitFlags.blastHit = c.blastHit;
    t->hitFlags.shotHit = c.shotHit;
    t->halfExtentX = t->halfExtentY = t->halfExtentZ = 0.4f;
    game.Step(8);
    // The enemy with 10 life is struck down by the first full beam; watch
    // the frame it still stands in.
    EXPECT_EQ(CountObjects<CEnemyPlayerBusterRifleShadow>(), c.segments);
    if (c.segments == 4) {
      EXPECT_GE(CountObjects<CEnemyEffectPlayer>(kPlayerEffectRifleHit), 1u);
      EXPECT_EQ(CountObjects<CEnemyPlayerBusterRifleHitCheck>(), 4u) << "the stopping segment keeps its box";
    }
  }
}

TEST(BusterRifle, BoxHitsOncePerFrameAndScoresByRules) {
  struct Case {
    const char* name;
    int32_t type;
    int32_t chainByte;
    int32_t scoreGained;
    int32_t chainAfter;
  };
  const Case cases[] = {
      {"ORIGINAL: points times the multiplier", 0, 1, 500 * 3, 0},
      {"APPENDIX: points and the chain", 1, 1, 500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game({.type = c.type});
    CEnemyPlayer* ship = RifleShip(game, 20000, c.type);
    ship->multiplier = 3.7f;
    auto* t = new Target(0.0f, 0.0f, 90);
    t->destructionClass = kDestroyLivesOn;  // kept to be read after the kill
    t->chainByte = static_cast<uint8_t>(c.chainByte);
    t->points = 500;
    t->halfExtentX = t->halfExtentY = t->halfExtentZ = 2.0f;  // over several segments
    game.Step(8);                                             // full charge: the first boxes are made
    const int32_t score = gGameState->score;
    game.Step(1);
    EXPECT_EQ(t->life, 90 - 48) << "several boxes, one hit a frame";
    game.Step(1);
    EXPECT_LE(t->life, 0);
    ship->multiplier = 3.7f;
    EXPECT_EQ(gGameState->score - score, c.scoreGained);
    EXPECT_EQ(ship->chainCount, c.chainAfter);
  }
}

TEST(BusterRifle, EnemyMadeBoxesScoreNothingUnderOriginalRules) {
  GameHarness game({.type = 0});
  harness::ShipInPlay(0.0f, -6.0f);
  auto* t = new Target(0.0f, 2.0f, 40);
  t->destructionClass = kDestroyLivesOn;  // kept to be read after the kill
  auto* anchor = new Target(0.0f, 0.0f, 1);
  anchor->hitFlags = HitFlags{};
  auto* box = new CEnemyPlayerBusterRifleHitCheck(anchor, 0.0f, 0.0f, 2.0f, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(box->playerMade, 0);
  const int32_t score = gGameState->score;
  game.Step(2);
  EXPECT_LE(t->life, 0);
  EXPECT_EQ(gGameState->score, score);
}

TEST(BusterRifle, GaugeRunsOutWithoutGoingBelowZeroAndTheBeamNarrows) {
  GameHarness game({.type = 0});
  CEnemyPlayer* ship = RifleShip(game, 20000, 0);
  game.Step(8);
  ship->gauge = 250;
  game.Step(1);  // below 800: the level falls, unpowered
  EXPECT_EQ(ship->gauge, 150);
  EXPECT_EQ(ship->rifleLevel, 7);
  game.Step(4);
  EXPECT_EQ(ship->gauge, 0);
  EXPECT_EQ(ship->rifleLevel, 3);
  // Unpowered and winding down: the whole length shows, narrower, without boxes.
  EXPECT_EQ(CountObjects<CEnemyPlayerBusterRifleShadow>(), 18u);
  EXPECT_EQ(CountObjects<CEnemyPlayerBusterRifleHitCheck>(), 0u);
  const CEnemyPlayerBusterRifleShadow* s = FindObjects<CEnemyPlayerBusterRifleShadow>()[3];
  EXPECT_NEAR(std::fabs(s->billboardBlock.corners[3][0] - s->billboardBlock.corners[2][0]), 2.0f * 0.4f, 1e-3f);
  game.Step(4);
  EXPECT_EQ(ship->rifleLevel, 0);
  EXPECT_EQ(ship->gauge, 0);
  game.Step(1);
  EXPECT_EQ(CountObjects<CEnemyPlayerBusterRifleShadow>(), 0u);
}

TEST(BusterRifle, WhileChargingOnlyTheFirstSegmentStands) {
  GameHarness game({.type = 0});
  RifleShip(game, 20000, 0);
  game.Step(3);
  EXPECT_EQ(CountObjects<CEnemyPlayerBusterRifleShadow>(), 2u) << "segment 1 and the one it always makes";
  EXPECT_EQ(CountObjects<CEnemyPlayerBusterRifleHitCheck>(), 0u);
}

// Held with 800 gauge or more the rifle climbs a level a frame to 8, full
// charge on the eighth frame; let go it falls a level a frame. The armer's
// arms show the charge by the swing progress: up 0.125 a frame held, down
// 0.125 a frame winding down while the level is still above 0, then the
// saber's own 0.1. The first frame's beam is the charging one: its first
// segment and the one that always follows.
TEST(BusterRifle, ChargeClimbsAndWindsDownALevelAFrame) {
  const struct {
    const char* what;
    int32_t gauge;
    int held;
    std::vector<int32_t> levels;  // frame by frame from the first held frame
    std::vector<float> progress;  // empty: not looked at
    size_t firstSegments;
    int64_t fullCharge;  // the frame of the full charge's sound, 0 none
  } cases[] = {
      {"20000 gauge",
       20000,
       10,
       {1, 2, 3, 4, 5, 6, 7, 8, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0},
       {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f, 1.0f, 1.0f, 0.875f, 0.75f, 0.625f, 0.5f, 0.375f,
        0.25f, 0.125f, 0.125f, 0.025f},
       2,
       8},
      {"exactly 800 gauge: a level, then the 100 it cost leaves too little", 800, 3, {1, 0, 0, 0}, {}, 2, 0},
      {"799 gauge", 799, 3, {0, 0, 0, 0}, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.type = 0});
    CEnemyPlayer* ship = RifleShip(game, c.gauge, 0);
    const int64_t start = game.Frame();
    int64_t recoil = 0;
    for (size_t f = 0; f < c.levels.size(); ++f) {
      if (static_cast<int>(f) == c.held) game.HoldPad(0);
      const plat::Vector3 at = ship->GetPosition();
      game.Step(1);
      if (recoil == 0 && CountObjects<CEnemyPlayerForcedMovement>() != 0) {
        recoil = static_cast<int64_t>(f) + 1;
        // The large clearing sphere goes off where the ship was at full charge.
        const std::vector<CEnemyPlayerEnemybulletBunishCheck*> spheres =
            FindObjects<CEnemyPlayerEnemybulletBunishCheck>(kSphereLarge);
        ASSERT_EQ(spheres.size(), 1u);
        EXPECT_EQ(spheres[0]->GetX(), at.x) << "the clearing sphere, x";
        EXPECT_EQ(spheres[0]->GetZ(), at.z) << "the clearing sphere, z";
      }
      if (f == 0) {
        EXPECT_EQ(CountObjects<CEnemyPlayerBusterRifleShadow>(), c.firstSegments) << "the first frame's beam";
      }
      EXPECT_EQ(ship->rifleLevel, c.levels[f]) << "the rifle level on frame " << f + 1;
      if (f < c.progress.size()) {
        EXPECT_NEAR(ship->swingProgress, c.progress[f], 1e-5f) << "the swing progress on frame " << f + 1;
      }
    }
    EXPECT_EQ(recoil, c.fullCharge) << "the frame of the recoil";
    std::vector<int64_t> full = SoundFrames(game, kSeBoostStart);
    for (int64_t& frame : full) frame -= start;
    EXPECT_EQ(full, c.fullCharge != 0 ? std::vector<int64_t>{c.fullCharge} : std::vector<int64_t>{})
        << "the frames of the full charge's sound";
  }
}

// At full charge the rifle hums every eighth frame of the game's count.
TEST(BusterRifle, FullChargeHumsEveryEighthFrame) {
  GameHarness game({.type = 0});
  RifleShip(game, 20000, 0);
  const int64_t start = game.Frame();
  game.Step(48);
  const std::vector<int64_t> hums = SoundFrames(game, kSeBoostRepeat);
  ASSERT_GE(hums.size(), 5u);
  EXPECT_GE(hums[0] - start, 8) << "not before the full charge";
  for (size_t i = 1; i < hums.size(); ++i) EXPECT_EQ(hums[i] - hums[i - 1], 8) << "frames between hums";
}

// Taking up the rifle ends a swing: its kind goes to 0 and the progress
// serves the rifle's charge from 0, no longer closing on 1.
TEST(BusterRifle, TakingUpTheRifleEndsASwing) {
  GameHarness game({.type = 0});
  CEnemyPlayer* ship = RifleShip(game, 20000, 0);
  game.HoldPad(player_test::Armer());
  game.Step(1);
  ASSERT_EQ(ship->swingKind, 1);
  game.HoldPad(player_test::Special());
  const float progress[3] = {0.125f, 0.25f, 0.375f};
  for (int f = 0; f < 3; ++f) {
    game.Step(1);
    EXPECT_EQ(ship->swingKind, 0) << "the swing kind, rifle frame " << f + 1;
    EXPECT_NEAR(ship->swingProgress, progress[f], 1e-5f) << "the swing progress, rifle frame " << f + 1;
  }
}

// A box's hit on an enemy leaves the rifle's flash where the box is; on an
// enemy bullet, a pop where the bullet is instead.
TEST(BusterRifle, WhatABoxHitLeaves) {
  const struct {
    const char* what;
    int32_t clearWord;
    size_t flashes, pops;
  } cases[] = {
      {"an enemy", 0, 1, 0},
      {"an enemy bullet", 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.type = 0});
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -6.0f);
    game.Step(1);
    auto* box = new CEnemyPlayerBusterRifleHitCheck(ship);
    box->Move();
    auto* t = new Target(box->GetX() + 0.5f, box->GetZ() + 0.5f, 1000);
    t->clearWord = c.clearWord;
    box->HitTarget(*t, *t);
    EXPECT_EQ(t->life, 1000 - 48);
    EXPECT_EQ(CountObjects<CEnemyEffectPlayer>(kPlayerEffectRifleHit), c.flashes) << "the rifle's flashes";
    const std::vector<CEnemyEffectCommon*> pops = FindObjects<CEnemyEffectCommon>(kEffectPop);
    ASSERT_EQ(pops.size(), c.pops) << "pops";
    if (c.pops == 1) {
      EXPECT_EQ(pops[0]->GetX(), t->GetX()) << "where the bullet is";
      EXPECT_EQ(pops[0]->GetZ(), t->GetZ()) << "where the bullet is";
    }
  }
}

}  // namespace
