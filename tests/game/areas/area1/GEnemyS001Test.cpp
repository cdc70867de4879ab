// Area 1's small craft: what each variant is made with, where the side
// entrants come in from, how many volleys each difficulty gives, and the
// launcher that is never seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/areas/area1/enemies/GEnemyS001.h"
#include "game/areas/common/enemies/GEnemyP001.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectRef.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/VolleyLog.h"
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

// Every armed variant alone over one life on each difficulty: the frames of
// its volleys by the counter its routine tests, each volley's bullets in
// the order fired (kind, turn from the line it is fired along, speed) and
// the bullet sound with each. Only the side entrants fire more volleys on
// harder difficulties; the others add bullets on hard.
TEST(GEnemyS001, VolleysByDifficulty) {
  // The line a volley's turns are read from.
  enum Line {
    kFixed,     // the headings as written: 0
    kAim,       // the bearing from the craft to the ship
    kDiveLine,  // the diver's: 10 (h - 1) + h at counter 20, 10 (h - 1) at 40, h its heading
  };
  using Volley = volleys::Written;  // (kind, turn, speed)
  struct Row {
    const char* what;
    int32_t variant, column;
    int32_t state;       // the state its volleys come in
    int32_t countFirst;  // 1: the counter advances before the routine tests it
    Line line;
    std::vector<int64_t> frames[3];  // easy, normal, hard: the counter values
    std::vector<Volley> volleys[3];
  };
  const Volley spread = {{0, 0.0f, 0.12f}, {0, 0.0f, 0.125f}, {0, 0.0f, 0.13f}};
  const Volley fan = {{1, 1.3f, 0.125f}, {1, 1.0f, 0.125f}, {1, 0.7f, 0.125f}};
  const Volley pair = {{0, 0.0f, 0.125f}, {0, 0.0f, 0.1875f}};
  const auto dive = [](float turn, float speed, bool hard) {
    Volley v = {{0, turn, speed}};
    if (hard) v.insert(v.end(), {{0, 0.0f, 0.1825f}, {0, -0.03125f, 0.12f}, {0, 0.03125f, 0.12f}});
    return v;
  };
  const Volley twin = {{0, 0.0f, 0.12f}, {0, 0.0f, 0.125f}};
  Volley twinHard = twin;
  twinHard.insert(twinHard.end(), {{0, -0.0625f, 0.1825f}, {0, 0.0625f, 0.1825f}});
  const Volley wide = {{0, 0.0f, 0.12f}, {0, 0.0f, 0.125f}, {0, 0.15f, 0.12f}, {0, -0.15f, 0.12f}};
  const std::vector<Volley> diving = {dive(0.0f, 0.12f, false), dive(0.05f, 0.125f, false), dive(-0.05f, 0.13f, false)};
  const std::vector<Volley> divingHard = {dive(0.0f, 0.12f, true), dive(0.05f, 0.125f, true),
                                          dive(-0.05f, 0.13f, true)};
  const Volley aimed = {{0, 0.0f, 0.2f}};
  // clang-format off
  const Row rows[] = {
      {"diver",             1, 15, 2, 0, kDiveLine, {{20}, {20}, {20, 40}}, {{spread}, {spread}, {spread, spread}}},
      {"weaver",            2, 15, 1, 0, kFixed,    {{}, {}, {}}, {{}, {}, {}}},
      {"riser",             3, 12, 2, 1, kAim,      {{80, 88}, {80, 88}, {80, 88}}, {{aimed, aimed}, {aimed, aimed}, {aimed, aimed}}},
      {"left side entrant", 5, 13, 1, 1, kFixed,    {{40}, {40, 80}, {40, 80, 120}}, {{fan}, {fan, fan}, {fan, fan, fan}}},
      {"right side entrant", 6, 13, 1, 1, kFixed,   {{40}, {40, 80}, {40, 80, 120}}, {{fan}, {fan, fan}, {fan, fan, fan}}},
      {"interceptor",       7, 15, 1, 1, kAim,      {{}, {}, {38}}, {{}, {}, {pair}}},
      {"diving interceptor", 9, 15, 2, 0, kAim,     {{60, 65, 70}, {60, 65, 70}, {60, 65, 70}}, {diving, diving, divingHard}},
      {"red gunship",       11, 15, 1, 1, kAim,     {{60, 78, 86}, {60, 78, 86}, {60, 78, 86}},
                                                    {{twin, twin, wide}, {twin, twin, wide}, {twinHard, twinHard, wide}}},
      {"gunship at z 4",    12, 15, 1, 1, kAim,     {{60, 78}, {60, 78}, {60, 78}}, {{twin, twin}, {twin, twin}, {twinHard, twinHard}}},
      {"gunship at z 6",    13, 15, 1, 1, kAim,     {{60, 78}, {60, 78}, {60, 78}}, {{twin, twin}, {twin, twin}, {twinHard, twinHard}}},
  };
  // clang-format on
  for (const Row& r : rows) {
    for (int32_t difficulty : {0, 1, 2}) {
      SCOPED_TRACE(std::string(r.what) + " (variant " + std::to_string(r.variant) + "), " +
                   harness::DifficultyName(difficulty));
      GameHarness game({.difficulty = difficulty});
      const CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -6.0f, 100000);
      const ObjectRef<GEnemyS001> craft(new GEnemyS001(r.variant, r.column));
      volleys::Log<> log;
      // Until it has left the field (read no further: it is gone).
      for (int frame = 0; frame < 600 && craft.Live(); ++frame) {
        const int32_t state = craft->workInt[GEnemyS001::kState];
        const int64_t count = craft->workInt[GEnemyS001::kCounter] + r.countFirst;
        if (r.line == kAim) log.AlongLine(zet::GetDirectionAngle(craft->GetPosition(), ship->GetPosition()));
        log.Step(game, state == r.state ? count : -1);
        if (r.line == kDiveLine && craft.Live()) {
          const float h = craft->workFloat[GEnemyS001::kHeading];
          log.LastAlongLine(10.0f * (h - 1.0f) + (count == 20 ? h : 0.0f));
        }
      }
      EXPECT_EQ(log.Frames(), r.frames[difficulty]) << "its volleys' counter values";
      EXPECT_TRUE(volleys::ShotsAre(log, r.volleys[difficulty])) << "its bullets, from the line they are fired along";
      EXPECT_TRUE(log.SoundedWithEach(game, kSeEnemyBulletSmall)) << "the bullet sound, once with each volley";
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
  // The launcher's counter on the frames a craft goes up.
  std::vector<int32_t> launches;
  while (alive.Live() && game.Frame() < 300) {
    const harness::Snapshot<GEnemyP001> before;
    game.Step();
    const size_t made = before.New(harness::OfKind{kCraftFlyBy}).size();
    if (made > 0) {
      EXPECT_EQ(made, 1u) << "one craft at a time";
      launches.push_back(launcher->workInt[GEnemyS001::kCounter]);
    }
  }
  EXPECT_EQ(game.Frame(), 241) << "made before the first frame, its counter reaches 240 on the 241st";
  EXPECT_EQ(launches, (std::vector<int32_t>{24, 48, 72, 96, 120, 144, 168}))
      << "its counter's values the craft go up on: every 24th below 180";
  game.Step(250 - game.Frame());
  LcgRandom expected(without);
  for (int i = 0; i < 14; ++i) expected.Next();
  EXPECT_EQ(gGameRandom.State(), expected.State());
  EXPECT_EQ(game.SoundCount(kSeEnemyBulletSmall), 0);
}

}  // namespace
}  // namespace area1_test
