// Area 2's small enemies: what each variant is made with and where, the
// swerving gunship's burst by difficulty, the crossing gunship's first
// triple, the rising battery's rise, and their leaving when the ship is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/DrawSink.h"
#include "game/areas/area2/enemies/GEnemyA02P01.h"
#include "game/areas/area2/enemies/GEnemyA02S01.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area2/Area2Volleys.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area2_test {
namespace {

using harness::GameHarness;

std::vector<CENormalAttack*> BulletsMadeThisFrame() {
  std::vector<CENormalAttack*> made;
  // A bullet made this frame has made its first move.
  for (CENormalAttack* b : harness::FindObjects<CENormalAttack>())
    if (b->workInt[0] == 1) made.push_back(b);
  return made;
}

TEST(GEnemyA02S01, ConstructionTable) {
  enum Hits { kHittable, kBlocks };
  struct Row {
    int32_t variant;
    int model;
    int32_t life, points, destruction;
    float scale, half;
    float x, y, z;  // from column 4
    Hits hits;
  };
  constexpr Row kRows[] = {
      {0, 121, 20, 400, kDestroyWithItem, 1.0f, 0.7f, -11.0f, 0.0f, 15.0f, kHittable},
      {1, 121, 20, 400, kDestroyWithItem, 1.0f, 0.7f, -11.0f, 0.0f, 15.0f, kHittable},
      {2, 121, 20, 400, kDestroyWithItem, 1.0f, 0.7f, -15.0f, 0.0f, 11.0f, kHittable},
      {3, 121, 20, 400, kDestroyWithItem, 1.0f, 0.7f, 15.0f, 0.0f, 11.0f, kHittable},
      {4, 121, 20, 400, kDestroyExplosion12, 1.0f, 0.7f, -11.0f, 0.0f, 15.0f, kHittable},
      {5, 100, 1, 0, kDestroyQuietly, 1.0f, 0.0f, -11.0f, 0.0f, 15.0f, kBlocks},
      {6, 100, 1, 0, kDestroyQuietly, 1.0f, 0.0f, -15.0f, 0.0f, 11.0f, kBlocks},
      {7, 100, 1, 0, kDestroyQuietly, 1.0f, 0.0f, 15.0f, 0.0f, 11.0f, kBlocks},
      {8, 127, 1, 0, kDestroyQuietly, 1.0f, 0.0f, -10.0f, 0.0f, 15.0f, kBlocks},
      {10, 121, 20, 200, kDestroyWithItem, 1.0f, 0.7f, -15.0f, 0.0f, 11.0f, kHittable},
      {11, 121, 20, 200, kDestroyWithItem, 1.0f, 0.7f, -15.0f, 0.0f, 11.0f, kHittable},
      {12, 126, 20, 200, kDestroyWithItem, 1.5f, 0.7f, -11.0f, -15.0f, 15.0f, kHittable},
      {13, 126, 20, 200, kDestroyWithItem, 1.5f, 0.7f, -11.0f, -15.0f, 15.0f, kHittable},
      {15, 126, 20, 200, kDestroyWithItem, 1.5f, 0.7f, -11.0f, 0.0f, 15.0f, kHittable},
  };
  GameHarness game;
  for (const Row& r : kRows) {
    SCOPED_TRACE("variant " + std::to_string(r.variant));
    const GEnemyA02S01& e = *new GEnemyA02S01(r.variant, 4);
    EXPECT_EQ(e.model, zet::GetDrawSink().ModelSlot(r.model));
    EXPECT_EQ(e.life, r.life);
    EXPECT_EQ(e.points, r.points);
    EXPECT_EQ(e.destructionClass, r.destruction);
    EXPECT_EQ(e.modelBlock.scale, r.scale);
    EXPECT_EQ(e.halfExtentX, r.half);
    EXPECT_EQ(e.halfExtentY, 0.7f);
    EXPECT_EQ(e.halfExtentZ, r.half);
    EXPECT_EQ(e.GetX(), r.x);
    EXPECT_EQ(e.GetY(), r.y);
    EXPECT_EQ(e.GetZ(), r.z);
    EXPECT_EQ(e.armour, 0);
    const bool blocks = r.hits == kBlocks;
    EXPECT_EQ(e.hitFlags.shotHit, blocks ? kHitBlocks : kHitTakesDamage);
    EXPECT_EQ(e.hitFlags.blastHit, blocks ? kHitBlocks : kHitTakesDamage);
    EXPECT_EQ(e.hitFlags.playerHarm, blocks ? kHarmBody : kHarmAttack);
    EXPECT_EQ(e.homingTarget, blocks ? 0 : 1);
  }
}

// The curving gunships take their heading and turn from where they enter;
// the armoured carrier its crossing velocity.
TEST(GEnemyA02S01, EntryHeadingsAndTurns) {
  struct Case {
    int32_t variant, column;
    float heading;
    int32_t side;
  };
  constexpr Case kCases[] = {
      {1, 15, 1.0f, 1},  // x exactly 0 turns as a left-side one
      {1, 16, 1.0f + 1.0f / 90.0f, 0},
      {4, 9, 1.0f - 6.0f / 90.0f, 1},
      {2, 13, 0.5f - 4.0f / 90.0f, 1},  // z exactly 2
      {2, 12, 0.5f - 5.0f / 90.0f, 0},
      {3, 13, 1.5f + 4.0f / 90.0f, 0},  // z exactly 2
      {3, 12, 1.5f + 5.0f / 90.0f, 1},
  };
  GameHarness game;
  for (const Case& c : kCases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant) + " column " + std::to_string(c.column));
    const GEnemyA02S01& e = *new GEnemyA02S01(c.variant, c.column);
    EXPECT_FLOAT_EQ(e.workFloat[GEnemyA02S01::kHeading], c.heading);
    EXPECT_EQ(e.workInt[GEnemyA02S01::kTurnSide], c.side);
  }
  const GEnemyA02S01& carrier = *new GEnemyA02S01(8, 27);
  EXPECT_NEAR(carrier.velocityX, 0.05f * 0.891007f, 1e-6f);
  EXPECT_NEAR(carrier.velocityZ, 0.05f * -0.453990f, 1e-6f);
}

// Swerving in from x exactly 0 it turns as a left-side one; past z 9 it
// fires its burst: pairs of plain bullets straight down from either side,
// each pair a hundredth faster, as many as the speeds added up in single
// precision stay below the difficulty's limit: 3, 4 and 7 (not 6) pairs.
TEST(GEnemyA02S01, SwervingBurstByDifficulty) {
  constexpr int kPairs[3] = {3, 4, 7};
  for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
    SCOPED_TRACE(harness::DifficultyName(difficulty));
    GameHarness game({.difficulty = difficulty});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* e = new GEnemyA02S01(0, 15);
    game.Step();
    EXPECT_EQ(e->velocityX, 0.15f);
    EXPECT_FLOAT_EQ(e->modelBlock.roll, 3.14159265f / 4.0f);
    std::vector<CENormalAttack*> burst;
    while (game.Frame() < 100 && burst.empty()) {
      const float z = e->GetZ();
      const float x = e->GetX();
      game.Step();
      burst = BulletsMadeThisFrame();
      if (!burst.empty()) {
        EXPECT_LT(z, 9.0f) << "the first frame past z 9";
        EXPECT_GE(z + 0.15f, 9.0f);
        for (const CENormalAttack* b : burst) {
          EXPECT_NEAR(std::abs(b->GetX() - x), 0.5f, 1e-4f);
          EXPECT_LT(b->velocityZ, 0.0f);
          EXPECT_NEAR(b->velocityX, 0.0f, 1e-6f);
        }
      }
    }
    ASSERT_EQ(burst.size(), 2u * kPairs[difficulty]);
    std::vector<float> speeds;
    for (const CENormalAttack* b : burst) speeds.push_back(b->initialSpeed);
    std::sort(speeds.begin(), speeds.end());
    float t = 0.0f;
    for (int pair = 0; pair < kPairs[difficulty]; ++pair, t += 0.01f) {
      EXPECT_EQ(speeds[2 * pair], 0.125f + t);
      EXPECT_EQ(speeds[2 * pair + 1], 0.125f + t);
    }
    if (difficulty == 2) {
      EXPECT_NEAR(speeds.back(), 0.185f, 1e-6f);
    }
    EXPECT_EQ(game.SoundCount(kSeEnemyBulletSmall), 1);
  }
}

// The crossing gunship with triples fires on its second frame whatever the
// difficulty, then every 512, 256 or 64 frames. (It fires from the left
// edge, beyond the lines bullets may be fired from, so its first triple is
// dropped: its shots show as their sounds.)
TEST(GEnemyA02S01, CrossingGunshipsFirstTripleOnItsSecondFrame) {
  constexpr int64_t kEvery[3] = {512, 256, 64};
  for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
    SCOPED_TRACE(harness::DifficultyName(difficulty));
    GameHarness game({.difficulty = difficulty});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    new GEnemyA02S01(11, 5);
    std::vector<int64_t> triples;
    for (int frame = 0; frame < 600; ++frame) {
      game.Step();
      if (game.Frame() != 66 || difficulty != 2) continue;
      // Inside the lines by then: three aimed bullets, a little faster each.
      const std::vector<CENormalAttack*> triple = BulletsMadeThisFrame();
      ASSERT_EQ(triple.size(), 3u);
      EXPECT_EQ(triple[0]->initialSpeed, 0.2f);
      EXPECT_EQ(triple[1]->initialSpeed, 0.21f);
      EXPECT_EQ(triple[2]->initialSpeed, 0.22f);
      EXPECT_EQ(triple[0]->velocityX, triple[2]->velocityX * 0.2f / 0.22f);
    }
    for (const harness::SoundRecord& s : game.Sounds())
      if (s.slot == kSeEnemyBulletSmall) triples.push_back(s.frame);
    std::vector<int64_t> expected;
    for (int64_t f = 2; f <= 600; f += kEvery[difficulty]) expected.push_back(f);
    EXPECT_EQ(triples, expected);
  }
}

// A rising battery comes up onto the play plane over 51 frames once past its
// stop line, and then sprays: on the frames of its counter there from 31 to
// 149 that are multiples of 32, 16 or 8 (the first at 32 on every
// difficulty), a pair of bullets (kind 5, speed 0.15) at its spiral angle a
// and a + 1, on hard two more at a + 0.5 and a + 1.5; a turns 0.0625 a
// volley from 0; sound 39 with each.
TEST(GEnemyA02S01, RisingBatteryRisesOver51FramesAndSpraysByDifficulty) {
  struct Row {
    int32_t difficulty;
    std::vector<int32_t> counters;  // of each volley
    std::vector<float> offsets;     // from the spiral angle
  };
  const Row rows[] = {
      {0, {32, 64, 96, 128}, area2_test::Sorted({0.0f, 1.0f})},
      {1, {32, 48, 64, 80, 96, 112, 128, 144}, area2_test::Sorted({0.0f, 1.0f})},
      {2,
       {32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, 136, 144},
       area2_test::Sorted({0.0f, 0.5f, 1.0f, 1.5f})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    GameHarness game({.difficulty = r.difficulty});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* e = new GEnemyA02S01(12, 15);
    int rising = 0;
    while (game.Frame() < 400 && e->workInt[GEnemyA02S01::kState] != 2) {
      game.Step();
      rising += e->workFloat[GEnemyA02S01::kRiseProgress] > 0.0f ? 1 : 0;
    }
    EXPECT_EQ(rising, 51);
    EXPECT_EQ(e->GetY(), 0.0f);
    const int64_t settled = game.Frame();
    std::vector<int32_t> counters;
    std::vector<int64_t> frames;
    std::vector<std::vector<float>> offsets, speeds, wanted;
    for (int frame = 0; frame < 200; ++frame) {
      const int32_t counter = e->workInt[GEnemyA02S01::kCounter];
      const float spiral = e->workFloat[GEnemyA02S01::kSpiral];
      const harness::Snapshot<CENormalAttack> before;
      game.Step();
      const auto volley = before.New();
      if (volley.empty()) continue;
      counters.push_back(counter);
      frames.push_back(game.Frame());
      EXPECT_FLOAT_EQ(spiral, 0.0625f * static_cast<float>(counters.size() - 1))
          << "the spiral angle, volley by volley";
      offsets.push_back(area2_test::TurnsFrom(volley, spiral + 0.75f));
      wanted.push_back({});
      for (float o : r.offsets) wanted.back().push_back(o - 0.75f);
      wanted.back() = area2_test::Sorted(wanted.back());
      speeds.push_back(area2_test::SpeedsOf(volley));
      for (const CENormalAttack* b : volley) EXPECT_EQ(b->kind, 5);
    }
    ASSERT_FALSE(counters.empty());
    EXPECT_EQ(frames.front() - settled, 33) << "its counter reads 32 on its 33rd frame there";
    EXPECT_EQ(counters, r.counters) << "the spray: its counter at each volley";
    EXPECT_TRUE(harness::VolleysNear(counters, offsets, wanted)) << "the spray's headings from the spiral angle";
    EXPECT_TRUE(harness::VolleysNear(
        counters, speeds,
        std::vector<std::vector<float>>(counters.size(), std::vector<float>(r.offsets.size(), 0.15f))))
        << "the spray's speeds";
    EXPECT_EQ(area2_test::SoundFrames(game, kSeEnemyBulletSmall, settled + 1), frames) << "sound 39 with each volley";
  }
}

// A curving gunship fires one aimed bullet (kind 0, speed 0.145) at its
// frame 90, on hard also at 100 and 110, each with sound 39.
TEST(GEnemyA02S01, CurvingGunshipShotsByDifficulty) {
  struct Row {
    int32_t difficulty;
    std::vector<int32_t> frames;
  };
  const Row rows[] = {{0, {90}}, {1, {90}}, {2, {90, 100, 110}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    GameHarness game({.difficulty = r.difficulty});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* e = new GEnemyA02S01(1, 15);
    std::vector<int32_t> frames;
    std::vector<int64_t> gameFrames;
    for (int frame = 0; frame < 150; ++frame) {
      const harness::Snapshot<CENormalAttack> before;
      game.Step();
      const auto shot = before.New();
      if (shot.empty()) continue;
      frames.push_back(e->workInt[GEnemyA02S01::kCounter]);
      gameFrames.push_back(game.Frame());
      ASSERT_EQ(shot.size(), 1u);
      EXPECT_EQ(shot[0]->kind, 0);
      EXPECT_FLOAT_EQ(shot[0]->initialSpeed, 0.145f);
    }
    EXPECT_EQ(frames, r.frames) << "the curving gunship's shots: its frames";
    EXPECT_EQ(area2_test::SoundFrames(game, kSeEnemyBulletSmall), gameFrames) << "sound 39 with each shot";
  }
}

// A diving battery fires when its counter is a multiple of 8: two
// shootable bullets (kind 15, speed 0.15) to the sides, at 0.5 and 1.5, on
// hard a third straight down at 1; no sound. (It comes in from z 15, beyond
// the lines bullets may be fired from; its volleys show from z 10 on.)
TEST(GEnemyA02S01, DivingBatteryVolleysByDifficulty) {
  struct Row {
    int32_t difficulty;
    std::vector<float> headings;
  };
  const Row rows[] = {{0, area2_test::Sorted({0.5f, 1.5f})},
                      {1, area2_test::Sorted({0.5f, 1.5f})},
                      {2, area2_test::Sorted({0.5f, 1.0f, 1.5f})}};
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    GameHarness game({.difficulty = r.difficulty});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* e = new GEnemyA02S01(15, 15);
    std::vector<int64_t> frames;
    for (int frame = 0; frame < 250; ++frame) {
      const harness::Snapshot<CENormalAttack> before;
      game.Step();
      const auto volley = before.New();
      if (volley.empty()) continue;
      frames.push_back(game.Frame());
      EXPECT_EQ(e->workInt[GEnemyA02S01::kCounter] % 8, 0) << "its counter at a volley";
      EXPECT_TRUE(harness::FiguresNear(area2_test::HeadingsOf(volley), r.headings)) << "the volley's headings";
      EXPECT_TRUE(harness::FiguresNear(area2_test::SpeedsOf(volley), std::vector<float>(r.headings.size(), 0.15f)))
          << "the volley's speeds";
      for (const CENormalAttack* b : volley) EXPECT_EQ(b->kind, 15);
    }
    ASSERT_GE(frames.size(), 10u);
    EXPECT_EQ(harness::FrameGaps(frames), (std::set<int64_t>{8})) << "the frames between volleys";
    EXPECT_EQ(game.SoundCount(kSeEnemyBulletSmall), 0) << "no sound";
  }
}

// With no ship every one of them goes on its next frame, without an
// explosion.
TEST(GEnemyA02S01, WithoutAShipTheyGoQuietly) {
  GameHarness game({.startGame = false});
  for (int32_t variant : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 15}) new GEnemyA02S01(variant, 12);
  game.Step();
  EXPECT_EQ(harness::CountObjects<GEnemyA02S01>(), 0u);
  EXPECT_EQ(harness::CountObjects<GEnemyA02P01>(), 0u);
  EXPECT_EQ(harness::CountObjects<CEnemyExplode>(), 0u);
}

}  // namespace
}  // namespace area2_test
