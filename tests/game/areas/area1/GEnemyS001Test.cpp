// Area 1's small craft: what each variant is made with, where the side
// entrants come in from, how many volleys each difficulty gives, and the
// launcher that is never seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/areas/area1/enemies/GEnemyS001.h"
#include "game/areas/common/enemies/GEnemyP001.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectRef.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/LifeMarks.h"
#include "tests/game/areas/common/Origins.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/GameHarness.h"

namespace area1_test::genemy_s001_test {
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

// Every variant's path on its own, made at column 20 (x 5; the side
// entrants at 13) with the ship at (2, -6), frames counted from its first:
// the frames its state moves on and it turns back, where it stands and
// how it is turned at the moments its routine names, which way it drifts
// and rolls meanwhile, and the frame it is gone. Then its end: what the
// kill is worth, the gauge item (none for the two that only sit), the
// explosion of the blast and its sound, in the frame its life runs out.
TEST(GEnemyS001, PathsAndEnds) {
  using marks::At;
  using marks::kPitch, marks::kRoll, marks::kX, marks::kY, marks::kYaw, marks::kZ;
  using marks::Way;
  struct Row {
    const char* what;
    int32_t variant, column;
    marks::Path path;
    int32_t points;
    bool item;
    float shipSweep = 0.0f;  // how far the ship moves to -x a frame from frame 40, to be turned after
  };
  // The diver's heading, set on its first frame: from where it is made,
  // (5, 15), at the point (0, -4).
  constexpr float kHalfTurn = 3.141592f;  // radians, as the routines take pi
  const float diveYaw = kHalfTurn + std::atan2(5.0f, 19.0f);
  // A side entrant's sideways speed, 0.225 from column 13, loses a 64th a
  // frame: how far it has come in from its first frame to its 143rd.
  const float entrantReach = 0.225f * 63.0f * (1.0f - std::pow(63.0f / 64.0f, 143.0f));
  // clang-format off
  const Row rows[] = {
      // Sinks from y 20 by a 16th a frame: below 3 on its 30th frame, when
      // it starts its dive. Flying backwards at -0.15 at first, it turns
      // down the field as its speed, up 0.01 a frame, passes 0; its steer of
      // -0.002 a frame while x > 0.5 rolls it at +0.02 and turns its
      // heading past straight down (to +x) on frame 72.
      {"diver", 1, 20, {.states = {{0, 1}, {30, 2}}, .turnsX = {47, 72}, .turnsZ = {47},
                        .at = {{0, kYaw, diveYaw, 1e-4f}, {0, kY, 18.75f}, {30, kY, 2.705f, 0.01f}},
                        .ways = {{0, 29, kY, -1}, {0, 45, kZ, 1}, {48, 200, kZ, -1}, {73, 200, kX, 1},
                                 {31, 200, kRoll, 1}},
                        .gone = 280}, 100, true},
      // Down the field at 0.08, swinging left for about 20 frames, right
      // for 40, left for 20 and so on, rolling into each swing within 45
      // degrees.
      {"weaver", 2, 20, {.states = {{0, 1}}, .turnsX = {42, 82},
                         .at = {{0, kRoll, 0.785398f - 0.04f, 1e-5f}, {100, kZ, 15.0f - 0.08f * 101.0f}},
                         .ways = {{0, 40, kX, -1}, {43, 80, kX, 1}, {0, 30, kRoll, -1}, {44, 60, kRoll, 1},
                                  {0, 400, kZ, -1}},
                         .gone = 482}, 200, true},
      // From y -6 below the bottom edge up to its line, 8 - |x| / 10 = 7.5:
      // 2 short of it on frame 78 it rises onto the plane for 120 frames,
      // drawn towards the ship's side (the ship at x 2 is on its left) and
      // rolling into it, its climb braking until it turns back down on
      // frame 140; then it veers away from the ship (now on its right) and
      // climbs out of the top.
      {"riser", 3, 20, {.states = {{0, 1}, {78, 2}, {198, 3}}, .turnsX = marks::kNever, .turnsZ = {140, 218},
                        .at = {{0, kY, -6.0f}, {77, kZ, 5.5f, 0.05f}, {138, kY, -6.0f + 0.05f * 60.0f},
                               {198, kY, 0.0f, 1e-4f}},
                        .ways = {{79, 197, kX, -1}, {79, 197, kY, 1}, {79, 300, kRoll, 1}, {199, 300, kX, -1}},
                        .gone = 415}, 100, true},
      // The same from y -4 to its line 6 - |x| / 10 = 5.5.
      {"lower riser", 4, 20, {.states = {{0, 1}, {75, 2}, {195, 3}}, .turnsX = marks::kNever, .turnsZ = {137, 215},
                              .at = {{0, kY, -4.0f}, {74, kZ, 3.5f, 0.05f}, {115, kY, -4.0f + 0.05f * 40.0f},
                                     {195, kY, 0.0f, 1e-4f}},
                              .ways = {{76, 194, kX, -1}, {76, 155, kY, 1}},
                              .gone = 420}, 100, true},
      // From the left edge at z 2.5 (column 13) at 0.225 a frame each way,
      // rolling in and braking up the field until it drifts back down from
      // frame 66; at its counter's 144 it turns back inwards and climbs
      // away, rolling back the other way.
      {"left side entrant", 5, 13, {.states = {{0, 1}, {144, 2}}, .turnsX = {144}, .turnsZ = {66, 148},
                                    .at = {{0, kX, -9.775f}, {0, kZ, 2.725f}, {0, kRoll, -0.4f},
                                           {143, kX, -9.775f + entrantReach, 0.01f}},
                                    .ways = {{0, 143, kX, 1}, {0, 143, kRoll, -1}, {149, 299, kZ, 1},
                                             {146, 299, kRoll, 1}},
                                    .gone = 300}, 500, true},
      {"right side entrant", 6, 13, {.states = {{0, 1}, {144, 2}}, .turnsX = {144}, .turnsZ = {66, 148},
                                     .at = {{0, kX, 9.775f}, {0, kZ, 2.725f}, {0, kRoll, 0.4f},
                                            {143, kX, 9.775f - entrantReach, 0.01f}},
                                     .ways = {{0, 143, kX, -1}, {0, 143, kRoll, 1}, {149, 299, kZ, 1},
                                              {146, 299, kRoll, -1}},
                                     .gone = 300}, 500, true},
      // Straight down at 0.25; it turns onto the ship only from its
      // counter's 41 to 99 (at most 0.01 a frame), banking into the turn,
      // and holds that heading after, though the ship moves on.
      {"interceptor", 7, 20, {.states = {{0, 1}}, .turnsX = marks::kNever, .turnsZ = marks::kNever,
                              .at = {{39, kYaw, kHalfTurn, 1e-5f}, {39, kX, 5.0f, 1e-5f}, {51, kRoll, -0.6f, 1e-4f}},
                              .ways = {{39, 98, kYaw, 1}, {99, 250, kYaw, 0}, {40, 250, kX, -1}, {0, 250, kZ, -1}},
                              .gone = 320}, 200, true, 0.1f},
      // Closes on the ship; within 5 of it (frame 109) it brakes into
      // reverse, backing off from frame 131, and pulls up into a half loop.
      {"diving interceptor", 9, 20, {.states = {{0, 1}, {109, 2}}, .turnsX = {131}, .turnsZ = {131},
                                     .at = {{180, kPitch, -kHalfTurn, 1e-5f}},
                                     .ways = {{0, 108, kZ, -1}, {132, 300, kZ, 1}, {109, 175, kPitch, -1}},
                                     .gone = 320}, 200, true},
      // Down to its line, z 2, 4 or 6, a 16th of the way a frame, holding
      // its x and turning to face the ship; at its counter's 135 it leaves
      // up the field.
      {"red gunship", 11, 20, {.states = {{0, 1}, {134, 2}}, .turnsX = marks::kNever, .turnsZ = {135},
                               .at = {{0, kZ, 15.0f - 13.0f / 16.0f, 1e-5f}, {134, kZ, 2.0f, 0.01f}},
                               .ways = {{0, 300, kX, 0}, {0, 60, kYaw, 1}},
                               .gone = 364}, 200, true},
      {"gunship at z 4", 12, 20, {.states = {{0, 1}, {134, 2}}, .turnsZ = {135},
                                  .at = {{134, kZ, 4.0f, 0.01f}}, .ways = {{0, 300, kX, 0}}, .gone = 354}, 200, true},
      // The ship sweeping to the left edge (x -9.5, from frame 155), it
      // banks into its turn as it leaves, 0.05 a frame to -0.45, and the
      // other way once the ship has stopped and its turn comes back.
      {"gunship at z 6", 13, 20, {.states = {{0, 1}, {134, 2}}, .turnsZ = {135},
                                  .at = {{134, kZ, 6.0f, 0.01f}, {134, kRoll, 0.0f}, {143, kRoll, -0.45f, 1e-5f}},
                                  .ways = {{0, 300, kX, 0}, {134, 143, kRoll, -1}, {178, 240, kRoll, 1}},
                                  .gone = 343}, 200, true, 0.1f},
      // The two that only sit, above the top edge.
      {"sitter", 8, 20, {.at = {{0, kZ, 15.0f}, {50, kZ, 15.0f}}}, 200, false},
      {"other sitter", 10, 20, {.at = {{50, kZ, 15.0f}}}, 200, false},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.what) + " (variant " + std::to_string(r.variant) + ")");
    {
      GameHarness game({.shipCannotBeHit = true});
      CEnemyPlayer* ship = harness::ShipInPlay(2.0f, -6.0f, 100000);
      const int64_t frames = r.path.gone == marks::kNotRead ? 60 : r.path.gone + 10;
      const auto sweep = [&](int64_t f) {
        if (f > 40) ship->modelBlock.x -= r.shipSweep;
      };
      EXPECT_TRUE(marks::Holds(
          lives::Follow(game, new GEnemyS001(r.variant, r.column), {.frames = frames, .before = sweep}), r.path));
    }
    GameHarness game({.shipCannotBeHit = true});
    harness::ShipInPlay(2.0f, -6.0f, 100000);
    const lives::Life end = lives::Follow(game, new GEnemyS001(r.variant, r.column), {.frames = 40, .killAt = 30});
    const marks::Death death = {.points = r.points,
                                .items = r.item ? std::vector<int32_t>{kItemGauge} : std::vector<int32_t>{},
                                .firstExplosion = kExplosionBlast,
                                .wreck = 0,
                                .sounds = {{kSeExplode2, {0}}}};
    EXPECT_TRUE(marks::Holds(end, death));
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
  // The launcher's counter on the frames a craft goes up; where each goes
  // up from, and the place its two draws give it: r1 and r2, each a draw
  // mod 25 less 12, to the launcher's x and y, at z -20 (35 below the
  // launcher), straight up the field at 0.25 from its first frame.
  std::vector<int32_t> launches;
  origins::Log<GEnemyP001> from;
  std::vector<std::vector<origins::Origin>> drawn;
  while (alive.Live() && game.Frame() < 300) {
    LcgRandom draws(gGameRandom.State());
    from.Step(game, *launcher, launcher->workInt[GEnemyS001::kCounter] + 1, harness::OfKind{kCraftFlyBy});
    if (from.Launches().size() > launches.size()) {
      EXPECT_EQ(from.Launches().back().made.size(), 1u) << "one craft at a time";
      launches.push_back(launcher->workInt[GEnemyS001::kCounter]);
      const float r1 = static_cast<float>(draws.Next() % 25 - 12);
      const float r2 = static_cast<float>(draws.Next() % 25 - 12);
      EXPECT_EQ(draws.State(), gGameRandom.State()) << "two draws in the frame of the launch at " << launches.back();
      drawn.push_back({{.dx = r1, .dz = -35.0f, .vx = 0.0f, .vz = 0.25f, .dy = r2}});
    }
  }
  EXPECT_EQ(game.Frame(), 241) << "made before the first frame, its counter reaches 240 on the 241st";
  EXPECT_EQ(launches, (std::vector<int32_t>{24, 48, 72, 96, 120, 144, 168}))
      << "its counter's values the craft go up on: every 24th below 180";
  EXPECT_TRUE(origins::Are(from, drawn, 1e-5f)) << "where each craft goes up from, and how";
  game.Step(250 - game.Frame());
  LcgRandom expected(without);
  for (int i = 0; i < 14; ++i) expected.Next();
  EXPECT_EQ(gGameRandom.State(), expected.State());
  EXPECT_EQ(game.SoundCount(kSeEnemyBulletSmall), 0);
}

}  // namespace
}  // namespace area1_test::genemy_s001_test
