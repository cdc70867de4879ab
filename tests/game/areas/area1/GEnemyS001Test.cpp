// Area 1's small craft: what each variant is made with, where the side
// entrants come in from, how many volleys each difficulty gives, and the
// launcher that is never seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/DrawSink.h"
#include "game/areas/area1/enemies/GEnemyS001.h"
#include "game/areas/common/enemies/GEnemyP001.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"

namespace area1_test {
namespace {

using harness::GameHarness;

TEST(GEnemyS001, ConstructionTable) {
  struct Row {
    int32_t variant;
    int model;
    int32_t life, points;
    float scale;
    int32_t destruction;
    float z;
  };
  constexpr Row kRows[] = {
      {1, 102, 25, 100, 1.0f, kDestroyWithItem, 15.0f},  {2, 102, 25, 200, 1.0f, kDestroyWithItem, 15.0f},
      {3, 102, 25, 100, 1.0f, kDestroyWithItem, -15.0f}, {4, 102, 25, 100, 1.0f, kDestroyWithItem, -15.0f},
      {5, 136, 25, 500, 1.8f, kDestroyWithItem, 15.0f},  {6, 136, 25, 500, 2.1f, kDestroyWithItem, 15.0f},
      {7, 103, 25, 200, 1.0f, kDestroyWithItem, 15.0f},  {8, 103, 25, 200, 1.0f, kDestroyExplosion12, 15.0f},
      {9, 104, 25, 200, 1.0f, kDestroyWithItem, 15.0f},  {10, 103, 25, 200, 1.0f, kDestroyExplosion12, 15.0f},
      {11, 138, 60, 200, 1.0f, kDestroyWithItem, 15.0f}, {12, 104, 25, 200, 1.0f, kDestroyWithItem, 15.0f},
      {13, 104, 25, 200, 1.0f, kDestroyWithItem, 15.0f}, {14, 100, 1, 0, 1.0f, kDestroyQuietly, 15.0f},
  };
  GameHarness game;
  for (const Row& r : kRows) {
    SCOPED_TRACE("variant " + std::to_string(r.variant));
    const GEnemyS001& e = *new GEnemyS001(r.variant, 4);
    EXPECT_EQ(e.model, zet::GetDrawSink().ModelSlot(r.model));
    EXPECT_EQ(e.life, r.life);
    EXPECT_EQ(e.points, r.points);
    EXPECT_EQ(e.modelBlock.scale, r.scale);
    EXPECT_EQ(e.destructionClass, r.destruction);
    EXPECT_EQ(e.GetX(), -11.0f);
    EXPECT_EQ(e.GetY(), 0.0f);
    EXPECT_EQ(e.GetZ(), r.z);
    EXPECT_EQ(e.modelBlock.yaw, 0.0f);
    EXPECT_EQ(e.halfExtentX, 0.7f);
    EXPECT_EQ(e.halfExtentY, 0.7f);
    EXPECT_EQ(e.halfExtentZ, 0.7f);
    EXPECT_EQ(e.homingTarget, 1);
    const bool hittable = r.variant != 14;
    EXPECT_EQ(e.hitFlags.shotHit, hittable ? kHitTakesDamage : kHitNone);
    EXPECT_EQ(e.hitFlags.blastHit, hittable ? kHitTakesDamage : kHitNone);
    EXPECT_EQ(e.hitFlags.playerHarm, hittable ? kHarmAttack : kHarmNone);
  }
}

// The column sets where a side entrant comes in and how steeply: higher
// columns enter lower and flatter, and column 31 enters below the field
// with no diagonal speed at all.
TEST(GEnemyS001, SideEntrantsTakeTheirEntryFromTheColumn) {
  struct Case {
    int32_t variant, column;
    float x, z, speed;
  };
  constexpr Case kCases[] = {
      {5, 7, -10.0f, 8.5f, 0.3f},  {6, 7, 10.0f, 8.5f, 0.3f},     {5, 15, -10.0f, 0.5f, 0.2f},
      {6, 23, 10.0f, -7.5f, 0.1f}, {5, 31, -10.0f, -15.5f, 0.0f}, {6, 31, 10.0f, -15.5f, 0.0f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant) + " column " + std::to_string(c.column));
    GameHarness game;
    auto* e = new GEnemyS001(c.variant, c.column);
    EXPECT_EQ(e->workInt[GEnemyS001::kColumn], c.column);
    EXPECT_EQ(e->workInt[GEnemyS001::kStep], c.variant == 5 ? 0 : 1);
    e->Move();  // the entry is set in its first frame
    EXPECT_EQ(e->GetX(), c.x);
    EXPECT_EQ(e->GetZ(), c.z);
    EXPECT_NEAR(e->velocityZ, c.speed, 1e-6f);
    EXPECT_NEAR(e->velocityX, c.variant == 5 ? c.speed : -c.speed, 1e-6f);
    EXPECT_EQ(e->glowLevel, 1);
    int glows = 0;
    for (const CEnemyEffectCommonParent* h : harness::FindObjects<CEnemyEffectCommonParent>())
      glows += GetParent(h) == e;
    EXPECT_EQ(glows, 1) << "one engine glow";
  }
}

// Every armed variant alone over one life on each difficulty: its volleys
// (one sound each) and its bullets. Only the side entrants fire more
// volleys on harder difficulties; the others add bullets on hard.
TEST(GEnemyS001, VolleysByDifficulty) {
  struct Case {
    int32_t variant;
    int32_t column;
    int volleys[3];  // easy, normal, hard
    int bullets[3];
  };
  constexpr Case kCases[] = {
      {1, 15, {1, 1, 2}, {3, 3, 6}},                                   // a spread, and on hard one up the field
      {2, 15, {0, 0, 0}, {0, 0, 0}},                                   // the weaver never fires
      {3, 12, {2, 2, 2}, {2, 2, 2}},                                   // two aimed shots
      {5, 13, {1, 2, 3}, {3, 6, 9}},                                   // a fan of three per volley
      {6, 13, {1, 2, 3}, {3, 6, 9}},   {7, 15, {0, 0, 1}, {0, 0, 2}},  // only on hard, a pair
      {9, 15, {3, 3, 3}, {3, 3, 12}},   // close to the ship: three, four bullets each on hard
      {11, 15, {3, 3, 3}, {8, 8, 12}},  // two pairs and a wider volley
      {12, 15, {2, 2, 2}, {4, 4, 8}},  {13, 15, {2, 2, 2}, {4, 4, 8}},
  };
  for (const Case& c : kCases) {
    for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
      SCOPED_TRACE("variant " + std::to_string(c.variant) + " difficulty " + std::to_string(difficulty));
      GameHarness game({.difficulty = difficulty});
      harness::ShipInPlay(0.0f, -6.0f, 100000);
      new GEnemyS001(c.variant, c.column);
      int bullets = 0;
      for (int frame = 0; frame < 600; ++frame) {
        game.Step();
        // A bullet made this frame has made its first move.
        for (const CENormalAttack* b : harness::FindObjects<CENormalAttack>()) bullets += b->workInt[0] == 1 ? 1 : 0;
      }
      EXPECT_EQ(game.SoundCount(kSeEnemyBulletSmall), c.volleys[difficulty]);
      EXPECT_EQ(bullets, c.bullets[difficulty]);
    }
  }
}

// The launcher is never seen and never hit. It sends seven craft, one every
// 24 frames (two draws of the game's generator each), and leaves at its
// counter's 240, though it sits above the top edge like every small craft:
// the off-field rule, which would take it on its 121st frame after five
// launches, leaves it alone.
TEST(GEnemyS001, LauncherLaunchesSevenTimesAndLeavesAt240) {
  // The same frames without the launcher, for what the rest of the game draws.
  uint32_t without = 0;
  {
    GameHarness game;
    game.Step(250);
    without = gGameRandom.State();
  }
  GameHarness game;
  auto* launcher = new GEnemyS001(14, 15);
  const ObjectRef<> alive(launcher);
  // By reference: a craft gone frees its place for a later one.
  std::vector<ObjectRef<>> launched;
  while (alive.Live() && game.Frame() < 300) {
    game.Step();
    for (GEnemyP001* craft : harness::FindObjects<GEnemyP001>(kCraftFlyBy)) {
      const auto same = [craft](const ObjectRef<>& r) { return r.Get() == craft; };
      if (std::none_of(launched.begin(), launched.end(), same)) launched.emplace_back(craft);
    }
  }
  EXPECT_EQ(game.Frame(), 241) << "made before the first frame, its counter reaches 240 on the 241st";
  EXPECT_EQ(launched.size(), 7u);
  game.Step(250 - game.Frame());
  LcgRandom expected(without);
  for (int i = 0; i < 14; ++i) expected.Next();
  EXPECT_EQ(gGameRandom.State(), expected.State());
  EXPECT_EQ(game.SoundCount(kSeEnemyBulletSmall), 0);
}

}  // namespace
}  // namespace area1_test
