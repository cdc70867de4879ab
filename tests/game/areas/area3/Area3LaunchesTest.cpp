// What area 3's map enemies and the enemies they launch send out, each alone
// on the field, the ship held off to the side: every shot's gun (where it
// leaves from, from where the enemy stood), in the order the guns take
// turns, its heading (from the aim at the ship, or along the field) and
// speed, and the batteries the battleship sets on its deck, the ripples the
// side raiders and the sinking battleship raise at their edge of the field
// and the spray that drifts off them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/areas/area3/enemies/GEnemyA03P01.h"
#include "game/areas/area3/enemies/GEnemyA03S01.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/effects/EnemyExplode.h"
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/game/areas/common/LaunchTable.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area3_launches_test {
namespace {

using harness::FindObjects;
using harness::GameHarness;
using K = GEnemyA03S01;
using L = GEnemyA03P01;
using launches::Launch;

constexpr float kShipX = -4.0f, kShipZ = -6.0f;
constexpr float kPiF = 3.141592f;

using Watched = launches::Log<CENormalAttack, CEneyMissile, CEHomingLaser001, GEnemyA03P01, CEnemyEffectCommon,
                              CEnemyEffectCommonParent>;

// The first frame of its life in a state; -1 never.
int64_t FirstIn(const lives::Life& life, int32_t state) {
  for (const auto& [frame, s] : life.States())
    if (s == state) return frame;
  return -1;
}

// The launches of the names given (each a prefix), in the order made.
std::vector<Launch> Of(const std::vector<Launch>& made, const std::vector<std::string>& names) {
  std::vector<Launch> some;
  for (const Launch& l : made)
    for (const std::string& n : names)
      if (l.what.compare(0, n.size(), n) == 0) {
        some.push_back(l);
        break;
      }
  return some;
}

// A formation's follower, made as its controller makes it at column 20
// (x 5): the one with the given follow frames.
CEnemyGlobal* Follower(int32_t followFrames) {
  (new K(K::kFormationRising, 20))->Move();  // its first frame makes its group
  for (L* l : FindObjects<L>())
    if (l->workInt[L::kFollowFrames] == followFrames) return l;
  return nullptr;
}

// The station gunships' streams from the first frame of their station (its
// count 1): a shot every third frame from counts 12 to 597, the guns taking
// turns, the second gun first; each gun's place from the gunship.
std::vector<Launch> Stream(float firstX, float firstZ, float secondX, float secondZ, float heading) {
  std::vector<Launch> table;
  for (int64_t count = 11; count < 600; ++count) {
    if (count % 6 == 3)
      table.push_back({count, "bullet 3", {{"x", firstX}, {"z", firstZ}, {"heading", heading}, {"speed", 0.5f}}});
    if (count % 6 == 0)
      table.push_back({count, "bullet 3", {{"x", secondX}, {"z", secondZ}, {"heading", heading}, {"speed", 0.5f}}});
  }
  return table;
}

// Each enemy's launches, from the first frame of one of its states (-1 its
// life), of the names the row reads:
//   - the fighter with a parting volley fires its two bullets at the ship at
//     0.15 and 0.18 on frame 60 of its flight; the red one on frame 80 two
//     missiles 0.15 either side of straight up the field, at 0.2 turning at
//     most 0.02, and three bullets 0.25 to the ship's left of its aim, then
//     three to its right, at 0.15, 0.17 and 0.19;
//   - the heavy gunship's triples on its frames 50, 54, 58 and 62 go 0.15
//     left of its aim, along it and 0.15 right, 0.1 faster each; its fans on
//     100, 110 and 120 leave from its left gun (x - 2), turned 0.1 to 0.25
//     one way from the aim, then from its right gun (x + 2), turned the
//     other way, at 0.5 to 0.8 and 0.1 faster each volley;
//   - the side raiders spray three puffs off the water, drifting 0 to 0.5
//     away from the edge they came in by, each frame they are within three
//     of it, and raise a ripple at that edge (x -11 or 11) every other;
//   - the battleship sets its two batteries on its deck 2.04 above it
//     (turned a quarter on its side), 0.54 ahead and 2.58 behind, the one
//     from the right mirrored: its batteries' pitch turns the other way;
//   - the station gunships fire down, up or across the field from guns 1
//     either side and 0.9 ahead, the one on the right of their heading
//     first;
//   - the formation's gunship fires its mirrored spirals from its left gun
//     (x - 2) along the spiral and from its right (x + 2) 2 less it, then on
//     frames 200 and 220 of its attack a homing laser from 0.5 to its left
//     at 1.75 and one from 0.5 to its right at 0.25.
TEST(Area3Enemies, EachEnemyLaunchesFromItsGuns) {
  struct Row {
    std::string what;
    std::function<CEnemyGlobal*()> make;
    int64_t frames;
    int32_t fromState;               // -1: its life's first frame
    std::vector<std::string> names;  // the launches read
    std::vector<Launch> table;
    float within = 1e-4f;
  };
  const auto make = [](int32_t kind, int32_t column) {
    return std::function<CEnemyGlobal*()>([kind, column] { return new K(kind, column); });
  };
  const auto station = [](int32_t kind, float x, float z, float toX, float toZ) {
    return std::function<CEnemyGlobal*()>([=] { return new L(nullptr, kind, x, 8.0f, z, toX, 0.0f, toZ, 0, 0, 0); });
  };
  std::vector<Launch> heavy;
  for (int64_t f : {50, 54, 58, 62}) {
    const float speed = 0.25f + 0.1f * static_cast<float>((f - 50) / 4);
    for (float turn : {-0.15f, 0.0f, 0.15f})
      heavy.push_back({f, "bullet 6", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", turn}, {"speed", speed}}});
  }
  for (int64_t f : {100, 110, 120}) {
    const float bonus = 0.1f * static_cast<float>((f - 100) / 10);
    for (float side : {-1.0f, 1.0f})
      for (int i = 0; i < 4; ++i) {
        const float turn = -side * (0.1f + 0.05f * static_cast<float>(i));
        heavy.push_back(
            {f, "bullet 7", {{"x", 2.0f * side}, {"z", 0.0f}, {"off aim", turn}, {"speed", bonus + 0.5f + 0.1f * i}}});
      }
  }
  const auto spray = [](float away, int32_t ripple, float edge) {
    std::vector<Launch> table;
    for (int64_t f = 2; f <= 12; ++f) {
      for (float v : {0.0f, 0.25f, 0.5f})
        table.push_back({f, "CEnemyEffectCommon 30", {{"x", 0.0f}, {"z", 0.0f}, {"vx", away * v}}});
      if (f % 2 == 1) table.push_back({f, "CEnemyEffectCommonParent " + std::to_string(ripple), {{"field x", edge}}});
    }
    return table;
  };
  const auto batteries = [](float side, float pitch) {
    std::vector<Launch> table;
    for (float z : {0.54f, -2.58f})
      table.push_back({0, "GEnemyA03P01 11", {{"x", -0.15f * side}, {"y", 2.04f}, {"z", z}, {"pitch", pitch}}});
    return table;
  };
  std::vector<Launch> formationGunship;
  for (int64_t count = 0; count < 120; count += 4) {
    const float spiral = 0.12f * static_cast<float>(count / 4);
    for (float speed : {0.13f, 0.15f}) {
      formationGunship.push_back(
          {count + 1, "bullet 1", {{"x", -2.0f}, {"z", 1.0f}, {"heading", spiral}, {"speed", speed}}});
      formationGunship.push_back(
          {count + 1, "bullet 1", {{"x", 2.0f}, {"z", 1.0f}, {"heading", 2.0f - spiral}, {"speed", speed}}});
    }
  }
  for (int64_t count : {200, 220}) {
    // Each turned a hundredth toward the ship behind it in its first move.
    formationGunship.push_back(
        {count + 1, "homing laser 0", {{"x", -0.5f}, {"z", 1.0f}, {"heading", 1.75f - 0.01f}, {"speed", 0.2f}}});
    formationGunship.push_back(
        {count + 1, "homing laser 0", {{"x", 0.5f}, {"z", 1.0f}, {"heading", 0.25f + 0.01f}, {"speed", 0.2f}}});
  }
  const Row rows[] = {
      {"fighter with a parting volley",
       make(K::kFighter, 20),
       400,
       -1,
       {"bullet", "missile"},
       {{60, "bullet 0", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", 0.0f}, {"speed", 0.15f}}},
        {60, "bullet 0", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", 0.0f}, {"speed", 0.18f}}}}},
      {"red fighter",
       make(K::kRedFighter, 20),
       400,
       -1,
       {"bullet", "missile"},
       {{80, "missile 0", {{"x", 0.0f}, {"z", 0.0f}, {"heading", 0.15f}, {"speed", 0.2f}, {"turn", 0.02f}}},
        {80, "missile 0", {{"x", 0.0f}, {"z", 0.0f}, {"heading", -0.15f}, {"speed", 0.2f}, {"turn", 0.02f}}},
        {80, "bullet 1", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", 0.25f}, {"speed", 0.15f}}},
        {80, "bullet 1", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", 0.25f}, {"speed", 0.17f}}},
        {80, "bullet 1", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", 0.25f}, {"speed", 0.19f}}},
        {80, "bullet 1", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", -0.25f}, {"speed", 0.15f}}},
        {80, "bullet 1", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", -0.25f}, {"speed", 0.17f}}},
        {80, "bullet 1", {{"x", 0.0f}, {"z", 0.0f}, {"off aim", -0.25f}, {"speed", 0.19f}}}}},
      {"heavy gunship", make(K::kHeavyGunship, 20), 400, -1, {"bullet"}, heavy},
      {"side raider from the left",
       make(K::kSideRaiderFromLeft, 20),
       60,
       -1,
       {"CEnemyEffectCommon 30", "CEnemyEffectCommonParent 9", "CEnemyEffectCommonParent 10"},
       spray(1.0f, kHolderRippleLeft, -11.0f)},
      {"side raider from the right",
       make(K::kSideRaiderFromRight, 20),
       60,
       -1,
       {"CEnemyEffectCommon 30", "CEnemyEffectCommonParent 9", "CEnemyEffectCommonParent 10"},
       spray(-1.0f, kHolderRippleRight, 11.0f)},
      {"battleship from the left",
       make(K::kBattleshipFromLeft, 0),
       2,
       -1,
       {"GEnemyA03P01"},
       batteries(1.0f, 0.0075f * kPiF)},
      {"battleship from the right",
       make(K::kBattleshipFromRight, 0),
       2,
       -1,
       {"GEnemyA03P01"},
       batteries(-1.0f, -(2.0f - 0.0075f) * kPiF)},
      {"diver",
       station(L::kDiver, -5.0f, 20.0f, -5.0f, 6.0f),
       1000,
       2,
       {"bullet"},
       Stream(1.0f, -0.9f, -1.0f, -0.9f, 1.0f)},
      {"climber",
       station(L::kClimber, 5.0f, -20.0f, 5.0f, -6.0f),
       1000,
       2,
       {"bullet"},
       Stream(1.0f, 0.9f, -1.0f, 0.9f, 0.0f)},
      {"crosser from the right",
       station(L::kCrosser, 10.0f, 4.0f, -10.0f, 4.0f),
       1000,
       2,
       {"bullet"},
       Stream(0.9f, -1.0f, 0.9f, 1.0f, 0.5f)},
      {"crosser from the left",
       station(L::kCrosser, -10.0f, -4.0f, 10.0f, -4.0f),
       1000,
       2,
       {"bullet"},
       Stream(-0.9f, -1.0f, -0.9f, 1.0f, 1.5f)},
      {"a formation's gunship", [] { return Follower(190); }, 900, 3, {"bullet", "homing laser"}, formationGunship},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameHarness game({.draw = harness::DrawMode::kDrop, .shipCannotBeHit = true});
    harness::ShipInPlay(kShipX, kShipZ, 0);
    CEnemyGlobal* enemy = r.make();
    ASSERT_NE(enemy, nullptr);
    Watched log(enemy);
    const lives::Life life = log.Follow(game, enemy, {.frames = r.frames});
    const int64_t from = r.fromState < 0 ? 0 : FirstIn(life, r.fromState);
    ASSERT_GE(from, 0) << "never in its state " << r.fromState << "\n" << life.Story();
    EXPECT_TRUE(launches::Are(Of(log.Since(from), r.names), r.table, r.within))
        << "from frame " << from << " of its life\n"
        << life.Story();
  }
}

// A circler's two guns either side of it across its heading, 0.9 along its
// sideways line and 1 along the other, fire at the middle every 8th frame of
// its 600 on the circle: the one on its right first.
TEST(Area3Enemies, ACirclersGunsFireEitherSideOfIt) {
  GameHarness game({.draw = harness::DrawMode::kDrop, .shipCannotBeHit = true});
  // In the middle, where no bullet meets the ship as it is made.
  harness::ShipInPlay(0.0f, 0.0f, 0);
  auto* circler = new L(nullptr, L::kCircler, 0.0f, 20.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2, 0, 0);
  launches::Log<CENormalAttack> log(circler);
  log.FromFramesStart();
  const lives::Life life = log.Follow(game, circler, {.frames = 700});
  const int64_t from = FirstIn(life, 2);
  ASSERT_GE(from, 1) << life.Story();
  std::vector<Launch> table;
  for (int64_t count = 8; count <= 600; count += 8) {
    const int64_t f = from + count;
    const lives::Sample& at = life.At(f - 1);
    const float c = std::cos(at.yaw), s = std::sin(at.yaw);
    for (float side : {1.0f, -1.0f}) {
      // A bullet made beyond the field's firing lines (z below -8 here) is
      // lost on its first frame.
      if (at.at.z - side * s < -8.0f) continue;
      table.push_back(
          {f, "bullet 2", {{"x", side * 0.9f * c}, {"z", -side * s}, {"heading", at.yaw / kPiF}, {"speed", 0.15f}}});
    }
  }
  EXPECT_TRUE(launches::Are(log.Launches(), table, 1e-3f)) << life.Story();
}

// The battleship, shot down, sinks at the edge beyond the middle from where
// it came in: its ripples stand at that edge (x 11 or -11) and the spray
// of its splashes drifts away from it.
TEST(Area3Enemies, TheSinkingBattleshipsRipplesAndSprayAreAtItsEdge) {
  struct Case {
    int32_t kind;
    int32_t ripple;
    float edge;
  };
  for (const Case& c : {Case{K::kBattleshipFromLeft, kHolderRippleRight, 11.0f},
                        Case{K::kBattleshipFromRight, kHolderRippleLeft, -11.0f}}) {
    SCOPED_TRACE(c.kind == K::kBattleshipFromLeft ? "from the left" : "from the right");
    GameHarness game({.draw = harness::DrawMode::kDrop, .shipCannotBeHit = true});
    harness::ShipInPlay(kShipX, kShipZ, 0);
    auto* ship = new K(c.kind, 0);
    launches::Log<CEnemyEffectCommon, CEnemyEffectCommonParent> log(ship);
    const lives::Life life = log.Follow(game, ship, {.frames = 600, .killAt = 300});
    const std::vector<Launch> sinking = log.Since(300);
    const std::string ripple = "CEnemyEffectCommonParent " + std::to_string(c.ripple);
    EXPECT_TRUE(launches::EachHas(sinking, ripple, {{"field x", c.edge}})) << "its ripples\n" << life.Story();
    std::vector<float> drifts;
    for (const Launch& l : sinking) {
      if (l.what != "CEnemyEffectCommon 30") continue;
      const float vx = launches::FigureOf(l, "vx");
      if (std::find(drifts.begin(), drifts.end(), vx) == drifts.end()) drifts.push_back(vx);
    }
    std::sort(drifts.begin(), drifts.end());
    const float away = -c.edge / 11.0f;
    std::vector<float> want{0.0f, away * 0.25f, away * 0.5f, away * 0.75f};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(drifts, want) << "the drifts of its splashes' spray, away from its edge";
  }
}

// How the wrecks break up, each shot down alone on the field: every blast of
// a falling wreck is thrown straight back down the field, 0.4 a frame faster than the
// wreck goes (give or take a 16th); a gunship's wreck ends in a big blast
// where it is and two 2 either side of it and 0.5 behind; and the debris
// the set piece streams splashes into the sea in three ripples on the
// water (y -9.5) where it went in.
TEST(Area3Enemies, EachWreckThrowsItsBlastsBackAndEndsWhereItsTableSays) {
  struct Row {
    std::string what;
    std::function<CEnemyGlobal*()> make;
    int64_t killAt;            // -1: it ends by itself
    std::vector<Launch> last;  // what its last frame makes, from where it was
    std::vector<std::string> names;
  };
  const auto make = [](int32_t kind, int32_t column) {
    return std::function<CEnemyGlobal*()>([kind, column] { return new K(kind, column); });
  };
  const auto launched = [](int32_t kind) {
    return std::function<CEnemyGlobal*()>(
        [kind] { return new L(nullptr, kind, 5.0f, 0.0f, 0.0f, 5.0f, 0.0f, 0.0f, 0, 0, 1000); });
  };
  const std::vector<Launch> gunshipEnd{
      {0, "explosion 14", {{"x", 0.0f}, {"y", 0.0f}, {"z", 0.0f}}},
      {0, "explosion 13", {{"x", -2.0f}, {"y", 0.0f}, {"z", -0.5f}}},
      {0, "explosion 13", {{"x", 2.0f}, {"y", 0.0f}, {"z", -0.5f}}},
  };
  std::vector<Launch> splash;
  for (int i = 0; i < 3; ++i)
    splash.push_back({0, "CEnemyEffectCommonParent 8", {{"x", 0.0f}, {"z", 0.0f}, {"field y", -9.5f}}});
  const Row rows[] = {
      {"small fighter", make(K::kFighterFromAbove, 20), 120, {}, {}},
      {"a formation's fighter", launched(L::kFighter), 50, {}, {}},
      {"heavy gunship", make(K::kHeavyGunship, 20), 100, gunshipEnd, {"explosion 13", "explosion 14"}},
      {"a formation's gunship", launched(L::kGunship), 50, gunshipEnd, {"explosion 13", "explosion 14"}},
      {"falling debris",
       [] { return new L(nullptr, L::kDebris, 2.0f, 0.0f, 10.0f, 0.0f, 0.0f, -0.75f, 0, 0, 0); },
       -1,
       splash,
       {"CEnemyEffectCommonParent 8"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameHarness game({.draw = harness::DrawMode::kDrop, .shipCannotBeHit = true});
    harness::ShipInPlay(kShipX, kShipZ, 0);
    CEnemyGlobal* enemy = r.make();
    launches::Log<CEnemyExplode, CEnemyEffectCommonParent> log(enemy);
    const lives::Life life = log.Follow(game, enemy, {.frames = 1000, .killAt = r.killAt});
    ASSERT_GE(life.gone, 0) << life.Story();
    if (r.killAt >= 0) {
      const std::vector<Launch> falling = log.Between(r.killAt, life.gone - 1, "explosion 2");
      EXPECT_TRUE(launches::EachHas(falling, "explosion 2", {{"vx", 0.0f}, {"dvz", -0.4f}}, 0.0626f))
          << "its falling blasts' drift from its own\n"
          << life.Story();
    }
    EXPECT_TRUE(launches::Are(Of(log.Since(life.gone), r.names), r.last)) << "its last frame's\n" << life.Story();
  }
}

}  // namespace
}  // namespace area3_launches_test
