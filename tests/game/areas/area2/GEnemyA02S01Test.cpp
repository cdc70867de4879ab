// Area 2's small enemies: what each variant is made with and where, the
// swerving gunship's burst by difficulty, the crossing gunship's first
// triple, the rising battery's rise, and their leaving when the ship is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/game/areas/common/Origins.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area2_test::genemy_a02_s01_test {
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
    origins::Log<CENormalAttack> from;
    while (game.Frame() < 100 && burst.empty()) {
      const float z = e->GetZ();
      const float x = e->GetX();
      from.Step(game, *e, game.Frame() + 1);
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
    // Each pair from 0.5 to its left and its right, 1 ahead of it (down the
    // field), the left one first.
    std::vector<origins::Origin> pairs;
    for (int pair = 0; pair < kPairs[difficulty]; ++pair) pairs.insert(pairs.end(), {{-0.5f, -1.0f}, {0.5f, -1.0f}});
    EXPECT_TRUE(origins::Are(from, {pairs}, 1e-4f)) << "where the burst's bullets leave from";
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
    const ObjectRef<GEnemyA02S01> e(new GEnemyA02S01(11, 5));
    std::vector<int64_t> triples, seen;
    for (int frame = 0; frame < 600; ++frame) {
      const float aim = e.Live() != nullptr ? area2_test::AimAtShip(*e.Live()) : 0.0f;
      game.Step();
      // Those made inside the lines: three bullets at the ship, a little
      // faster each.
      const std::vector<CENormalAttack*> triple = BulletsMadeThisFrame();
      if (triple.empty()) continue;
      seen.push_back(game.Frame());
      ASSERT_EQ(triple.size(), 3u);
      EXPECT_EQ(triple[0]->initialSpeed, 0.2f);
      EXPECT_EQ(triple[1]->initialSpeed, 0.21f);
      EXPECT_EQ(triple[2]->initialSpeed, 0.22f);
      for (const CENormalAttack* b : triple)
        EXPECT_NEAR(area2_test::HeadingOf(*b), aim, 1e-4f) << "at the ship, frame " << game.Frame();
    }
    // On easy its second triple comes when it is gone from the field.
    EXPECT_EQ(seen.empty(), difficulty == 0) << "triples made inside the lines to read";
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

// A curving gunship fires one bullet (kind 0, speed 0.145) at the ship at
// its frame 90, on hard also at 100 and 110, each with sound 39.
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
      const float aim = area2_test::AimAtShip(*e);  // from where it fires
      const harness::Snapshot<CENormalAttack> before;
      game.Step();
      const auto shot = before.New();
      if (shot.empty()) continue;
      frames.push_back(e->workInt[GEnemyA02S01::kCounter]);
      gameFrames.push_back(game.Frame());
      ASSERT_EQ(shot.size(), 1u);
      EXPECT_EQ(shot[0]->kind, 0);
      EXPECT_FLOAT_EQ(shot[0]->initialSpeed, 0.145f);
      EXPECT_NEAR(area2_test::HeadingOf(*shot[0]), aim, 1e-4f) << "at the ship, its frame " << frames.back();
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

// A turn from one angle (radians) to another, brought into [-pi, pi).
float TurnOf(float from, float to) {
  constexpr float kHalf = 3.14159265f;
  float turn = to - from;
  turn -= 2.0f * kHalf * std::floor((turn + kHalf) / (2.0f * kHalf));
  return turn;
}

// Each variant's way across the field, alone with a ship that stays at
// (0, -6): the frames it first turns back along x and along z (its place
// is read after each frame), the frames its state moves on, how far it
// rolls and turns a frame, and where it stands at a frame. The curving
// gunships turn 0.006 half-turns a frame from the heading their entry
// gives them (the side entering low or from the left turning one way, the
// other the other way), rolling 0.02 a frame with their turn; the ring
// carriers ease in to z 7 or x -6 and 6, hold for 180 frames and back out
// the way they came, spinning their ring 0.08 a frame; the armoured
// carrier and the crossing gunships cross at 0.05 and 0.08 down to the
// right (0.65 half-turns), the gunships rolling 0.05 a frame; the rolling
// batteries spin 0.1 a frame, pitched up.
TEST(GEnemyA02S01, EachVariantsWayAcrossTheField) {
  constexpr float kNone = -99.0f;
  constexpr float k065x = 0.891007f, k065z = -0.453990f;  // sin and cos of 0.65 pi
  // A curving gunship comes in at 0.45, brakes 0.0062 a frame for its
  // frames 1 to 59, holds that speed to its shot at 90 and speeds up as
  // much a frame from 91; a ring carrier backs out 0.004 a frame faster
  // each frame from 182.
  const std::vector<std::pair<int64_t, float>> kCurving = {{1, 0.45f - 0.0062f}, {59, 0.45f - 0.0062f * 59.0f}, {90, 0.45f - 0.0062f * 59.0f}, {91, 0.45f - 0.0062f * 58.0f}};
  const std::vector<std::pair<int64_t, float>> kBacking = {{182, 0.004f}, {199, 0.004f * 18.0f}};
  const struct Row {
    int32_t variant, column;
    const char* what;
    std::vector<int64_t> turnsX, turnsZ;  // the first of them
    std::vector<std::pair<int64_t, int32_t>> states;
    float rollEachFrame, yawEachFrame;  // radians, over its frames 3 to 4
    int64_t at;                         // where it stands at this frame
    float x, z;                         // kNone: not read
    // How far it moves in a frame (on the play plane), at these frames.
    std::vector<std::pair<int64_t, float>> speeds = {};
  } rows[] = {
      {1,
       15,
       "a curving gunship from the middle (turning right, rolling +)",
       {166},
       {83},
       {{0, 1}},
       0.02f,
       kNone,
       -1,
       kNone,
       kNone,
       kCurving},
      {1,
       20,
       "a curving gunship from the right (turning left, rolling -)",
       {157},
       {74},
       {{0, 1}},
       -0.02f,
       kNone,
       -1,
       kNone,
       kNone,
       kCurving},
      {2, 13, "a curving gunship from the left, low", {75}, {159}, {{0, 1}}, 0.02f, kNone, -1, kNone, kNone, kCurving},
      {3, 12, "a curving gunship from the right, high", {92}, {9}, {{0, 1}}, 0.02f, kNone, -1, kNone, kNone, kCurving},
      {5, 15, "a ring carrier from the top", {}, {182}, {{0, 1}, {181, 2}}, 0.0f, 0.08f, 180, 0.0f, 7.0f, kBacking},
      {6, 10, "a ring carrier from the left", {182}, {}, {{0, 1}, {181, 2}}, 0.0f, 0.08f, 180, -6.0f, 5.0f, kBacking},
      {7, 10, "a ring carrier from the right", {182}, {}, {{0, 1}, {181, 2}}, 0.0f, 0.08f, 180, 6.0f, 5.0f, kBacking},
      // On its own way from its first frame: 101 moves by frame 100.
      {8,
       0,
       "the armoured carrier",
       {},
       {},
       {{0, 1}},
       0.0f,
       0.0f,
       100,
       -10.0f + 0.05f * 101.0f * k065x,
       15.0f + 0.05f * 101.0f * k065z},
      {10,
       5,
       "a crossing gunship",
       {},
       {},
       {{0, 1}},
       -0.05f,
       0.0f,
       100,
       -15.0f + 0.08f * 101.0f * k065x,
       10.0f + 0.08f * 101.0f * k065z},
      {11,
       5,
       "a crossing gunship that fires",
       {},
       {},
       {{0, 1}},
       -0.05f,
       0.0f,
       100,
       -15.0f + 0.08f * 101.0f * k065x,
       10.0f + 0.08f * 101.0f * k065z},
      {12, 15, "a rising battery", {}, {}, {}, 0.1f, 0.0f, -1, kNone, kNone},
      {15, 15, "a diving battery", {}, {}, {}, 0.1f, 0.0f, 100, 0.0f, 15.0f - 0.05f * 101.0f},
  };
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.what) + " (variant " + std::to_string(r.variant) + ", column " +
                 std::to_string(r.column) + ")");
    for (CEnemyGlobal* e : harness::FindObjects<GEnemyA02S01>()) KillObject(e);
    for (CEnemyGlobal* e : harness::FindObjects<GEnemyA02P01>()) KillObject(e);
    game.Step();
    auto* enemy = new GEnemyA02S01(r.variant, r.column);
    const lives::Life life = lives::Follow(game, enemy, {.frames = 200});
    // Its first turns (none at all where the row gives none).
    const auto first = [](std::vector<int64_t> turns, size_t n) {
      if (n > 0) turns.resize(std::min(turns.size(), n));
      return turns;
    };
    EXPECT_EQ(first(life.TurnsX(), r.turnsX.size()), r.turnsX) << "its first turns along x\n" << life.Story();
    EXPECT_EQ(first(life.TurnsZ(), r.turnsZ.size()), r.turnsZ) << "its first turns along z\n" << life.Story();
    if (!r.states.empty()) {
      EXPECT_EQ(life.States(), r.states) << "the frames its state moves on";
    }
    EXPECT_NEAR(TurnOf(life.At(3).roll, life.At(4).roll), r.rollEachFrame, 1e-4f) << "its roll a frame";
    if (r.yawEachFrame != kNone) {
      EXPECT_NEAR(TurnOf(life.At(3).yaw, life.At(4).yaw), r.yawEachFrame, 1e-4f) << "its turn a frame";
    }
    if (r.at >= 0) {
      EXPECT_NEAR(life.At(r.at).at.x, r.x, 0.01f) << "where it stands at frame " << r.at;
      EXPECT_NEAR(life.At(r.at).at.z, r.z, 0.01f) << "where it stands at frame " << r.at;
    }
    for (const auto& [frame, speed] : r.speeds) {
      const plat::Vector3 moved = life.Moved(frame - 1, frame);
      EXPECT_NEAR(std::hypot(moved.x, moved.z), speed, 2e-4f) << "how far it moves in its frame " << frame;
    }
  }
}

// The swerving gunship comes down at 0.15 a frame, banked a quarter of a
// half-turn towards the middle and sliding towards it at 0.15; on the first
// frame past z 9 it fires, and from the next it swerves back out, its
// slide 0.005 a frame the other way (turning on the 31st) and its roll rate
// 0.0025 a frame up to 0.1, away from the middle.
TEST(GEnemyA02S01, TheSwervingGunshipSwervesBackOut) {
  const struct {
    int32_t column;
    float side;  // +1 enters right of the middle
  } rows[] = {{20, 1.0f}, {10, -1.0f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.side > 0.0f ? "from the right" : "from the left");
    GameHarness game;
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    const lives::Life life = lives::Follow(game, new GEnemyA02S01(0, r.column), {.frames = 120});
    EXPECT_FLOAT_EQ(life.At(0).roll, -r.side * 3.14159265f / 4.0f) << "banked towards the middle";
    EXPECT_NEAR(life.Moved(0, 1).x, -r.side * 0.15f, 1e-5f) << "sliding towards the middle";
    EXPECT_NEAR(life.Moved(0, 1).z, -0.15f, 1e-5f) << "down the field";
    const auto states = life.States();
    ASSERT_EQ(states.size(), 2u) << "coming in, then firing and swerving out\n" << life.Story();
    const int64_t burst = states[1].first;
    EXPECT_LT(life.At(burst - 1).at.z, 9.0f) << "it fires on the first frame past z 9";
    EXPECT_GE(life.At(burst - 2).at.z, 9.0f) << "it fires on the first frame past z 9";
    EXPECT_EQ(life.TurnsX(), std::vector<int64_t>{burst + 31}) << "its slide turns back out\n" << life.Story();
    EXPECT_NEAR(life.Moved(burst + 40, burst + 41).x, r.side * (-0.15f + 0.005f * 41.0f), 1e-4f)
        << "sliding out, 41 frames on";
    float rolled = 0.0f;
    for (int64_t f = burst; f < burst + 40; ++f) rolled += TurnOf(life.At(f).roll, life.At(f + 1).roll);
    EXPECT_NEAR(rolled, r.side * 0.0025f * 820.0f, 0.01f) << "its roll over the 40 frames of the swerve";
  }
}

// A rising battery comes down the field at 0.1 a frame until it is past its
// stop line (z 5, or 6), rises over 51 frames and then creeps on at 0.05; a
// diving one comes down at 0.05 until it is past z 0 and dives from there,
// 0.002 a frame faster each frame.
TEST(GEnemyA02S01, TheRollingBatteriesStopLinesAndDive) {
  for (const auto& [variant, stop] : {std::pair{12, 5.0f}, std::pair{13, 6.0f}}) {
    SCOPED_TRACE("variant " + std::to_string(variant));
    GameHarness game;
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    const lives::Life life = lives::Follow(game, new GEnemyA02S01(variant, 15), {.frames = 200});
    int64_t rises = -1;
    for (const lives::Sample& s : life.path)
      if (rises < 0 && s.at.y > -15.0f) rises = s.frame;
    ASSERT_GT(rises, 1);
    EXPECT_LT(life.At(rises - 1).at.z, stop) << "it rises once past its stop line";
    EXPECT_GE(life.At(rises - 2).at.z, stop) << "it rises once past its stop line";
    EXPECT_NEAR(life.Moved(rises - 2, rises - 1).z, -0.1f, 1e-5f) << "down the field at 0.1";
    EXPECT_EQ(life.States().back(), (std::pair<int64_t, int32_t>{rises + 50, 2})) << "on the plane 51 frames on";
    EXPECT_NEAR(life.Moved(rises + 60, rises + 61).z, -0.05f, 1e-5f) << "creeping on";
    EXPECT_FLOAT_EQ(life.At(rises + 60).pitch, -3.14159265f / 2.0f) << "pitched up";
  }
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  const lives::Life life = lives::Follow(game, new GEnemyA02S01(15, 15), {.frames = 330});
  const auto states = life.States();
  ASSERT_EQ(states.size(), 2u) << "coming down, then diving\n" << life.Story();
  const int64_t dives = states[1].first;
  EXPECT_LT(life.At(dives - 1).at.z, 0.0f) << "it dives once past z 0";
  EXPECT_GE(life.At(dives - 2).at.z, 0.0f) << "it dives once past z 0";
  EXPECT_NEAR(life.Moved(dives + 9, dives + 10).z, -0.05f - 0.002f * 10.0f, 1e-4f) << "ten frames into its dive";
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
}  // namespace area2_test::genemy_a02_s01_test
