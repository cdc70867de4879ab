// What the final boss's body fires in its three battles, shot by shot:
// the first battle's fans from the aim at the ship, its two streams
// turning away from it and the pods after the swing; the arm battle's
// homing lasers by how many roots are down and its seeker bits around
// the ship; the last battle's twin lasers, fans, missile pairs, drone
// bits, charge, curtains, pods and weaving streams. The body is moved a
// step at a time by itself, so what it made is seen as it was made (a
// homing shot turns in its first frame) and the aim stays put.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/EngineMath.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/combat/SpAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyExplode.h"
#include "tests/game/areas/area5/MadeFigures.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace area5_test::gslast_boss_battles_test {
namespace {

using harness::GameHarness;
using B = GSLastBoss;
using P = GSLastBossparts;

constexpr double kPiD = 3.141592653589793;
// The ship off the body's axis, so that an aim at it is a heading of its own.
constexpr plat::Vector3 kShip{3.0f, 0.0f, -6.0f};

// The body alone in `state` at frame `frame`, placed at `at`, the ship at
// kShip. Step() moves the body once and nothing else; what that made is
// read by the caller's snapshots, then cleared away before the next step.
struct Battle {
  Battle(int32_t state, int32_t frame, plat::Vector3 at, int32_t difficulty = 1)
      : game({.difficulty = difficulty, .area = 5, .draw = harness::DrawMode::kDrop}) {
    harness::ShipInPlay(kShip.x, kShip.z, 100000);
    body = new GSLastBoss(nullptr, B::kBody);
    body->modelBlock.x = at.x;
    body->modelBlock.y = at.y;
    body->modelBlock.z = at.z;
    body->workInt[B::kState] = state;
    body->workInt[B::kFrame] = frame;
    kept = std::make_unique<Kept>();
  }
  ~Battle() {
    kept->ClearTheRest();
    if (body != nullptr) KillObject(body);
    game.Step();
  }
  int32_t Frame() const { return body->workInt[B::kFrame]; }
  // The aim at the ship from where the body stands.
  float Aim() const { return zet::GetDirectionAngle(body->GetPosition(), kShip); }
  void Step() { body->Move(); }
  // Everything the steps made goes (the body's hit boxes stay).
  void Clear() const { kept->ClearTheRest(); }

  GameHarness game;
  GSLastBoss* body = nullptr;
  std::unique_ptr<Kept> kept;
};

// The first battle, one cycle with the body at (0, 0, 4): from 608 to
// 1023, a fan of five kind-11 bullets at 0.175 on 0 and 32 of every 64
// frames, -0.25 to 0.25 about the aim at the ship; between them, on the
// frames that are not a multiple of 4, a stream of kind-3 bullets that
// starts along the aim and turns 1/64 a shot, away one way from 1 to 23
// (0.15, then 0.01 faster a shot) and the other way from 33 to 55 (0.005
// faster a shot). Then, every 16th frame of 1100 to 1439, a pod moving
// (0.1 sin(phase), 0, 0.12), the phase turning 1.35 pi a frame from where
// the last stream's speed left it. Nothing else is fired.
TEST(GSLastBossBattles, TheFirstBattleFansAboutTheAimStreamsTurnAwayFromItAndPodsFollowTheSwing) {
  Battle b(B::kFirstBattle, 0, {0.0f, 0.0f, 4.0f});
  const float aim = b.Aim();
  volleys::Log<CENormalAttack> fans, streams, others;
  std::vector<Made> pods;
  size_t lasers = 0, missiles = 0;
  for (int32_t f = 0; f < 1536; ++f) {
    ASSERT_EQ(b.Frame(), f);
    const harness::Snapshot<CENormalAttack> bullets;
    const harness::Snapshot<CESpecialAttack> specials;
    const harness::Snapshot<CENormalLaser001> straight;
    const harness::Snapshot<CEHomingLaser001> homing;
    const harness::Snapshot<CEneyMissile> launched;
    fans.AlongLine(aim);
    streams.AlongLine(aim);
    b.Step();
    fans.Note(b.game, f, bullets.New(harness::OfKind{11}));
    streams.Note(b.game, f, bullets.New(harness::OfKind{3}));
    others.Note(b.game, f, bullets.New([](const CENormalAttack& a) { return a.kind != 11 && a.kind != 3; }));
    for (const Made& m : MadeOf(f, specials.New())) pods.push_back(m);
    lasers += straight.New().size() + homing.New().size();
    missiles += launched.New().size();
    b.Clear();
  }

  std::vector<volleys::Written> fanTable, streamTable;
  std::vector<int64_t> fanFrames, streamFrames;
  std::vector<Made> podTable;
  int32_t shot = 0;
  float speedStep = 0.0f;  // the streams' speed, which the pods' phase starts from
  for (int32_t f = 608; f < 1024; ++f) {
    const int32_t m = f % 64;
    if (m == 0 || m == 32) {
      fanFrames.push_back(f);
      fanTable.push_back({});
      for (float o : {-0.25f, -0.125f, 0.0f, 0.125f, 0.25f}) fanTable.back().push_back({11, o, 0.175f});
      shot = 0;
      speedStep = 0.0f;
    }
    if (f % 4 == 0) continue;
    const bool first = m >= 1 && m <= 23, second = m >= 33 && m <= 55;
    if (!first && !second) continue;
    const float j = static_cast<float>(shot++);
    streamFrames.push_back(f);
    streamTable.push_back({{3, (first ? 1.0f : -1.0f) * j / 64.0f, 0.15f + (first ? 0.01f : 0.005f) * j}});
    speedStep = (first ? 0.01f : 0.005f) * (j + 1.0f);
  }
  double phase = speedStep;
  for (int32_t f = 1100; f < 1440; ++f) {
    phase += 1.35 * kPiD;
    if (phase > 2.0 * kPiD) phase -= 2.0 * kPiD;
    if (f % 16 == 0)
      podTable.push_back({f, 6, {0.0f, 0.0f, 4.0f}, {static_cast<float>(0.1 * std::sin(phase)), 0.0f, 0.12f}});
  }

  EXPECT_EQ(fans.Frames(), fanFrames) << "the frames of the first battle's fans";
  EXPECT_TRUE(volleys::ShotsAre(fans, fanTable)) << "the first battle's fans, about the aim at the ship " << aim;
  EXPECT_EQ(streams.Frames(), streamFrames) << "the frames of the first battle's streams";
  EXPECT_TRUE(volleys::ShotsAre(streams, streamTable))
      << "the first battle's streams, from the aim at the ship " << aim;
  EXPECT_TRUE(others.Volleys().empty()) << "bullets of another kind, the first at frame " << others.Frames()[0];
  EXPECT_TRUE(MadeAre(pods, podTable, 1e-4f)) << "the first battle's pods";
  EXPECT_EQ(lasers, 0u) << "lasers in the first battle's body fire";
  EXPECT_EQ(missiles, 0u) << "missiles in the first battle's body fire";
}

// The arm battle, one cycle with the body at (0, 0, 5), by the roots
// already down: no homing lasers below four; from four, in frames 0 to
// 359, by frame mod 180: four, heading 0 at 0; five, 0.25 at 60 and 1.75
// at 120; six or seven, all three, the last turning 0.01 (else 0.02); all
// of mode 0, colour 2, at 0.25, from the body. Whatever is down, every
// 24th frame of 720 to 1279 a seeker bit is dropped 7 from the ship at a
// bearing 0.8 half-turns on from the last (0 at 720), mirrored ahead of
// the ship's end of the field where it would lie at z -8 or below. The
// body sinks 0.02 a frame to y -2 meanwhile.
TEST(GSLastBossBattles, TheArmBattleFiresHomingLasersByTheRootsDownAndDropsSeekersEvery24Frames) {
  struct Case {
    int32_t down;
    // f mod 180 of the lasers, with their heading and turn.
    std::vector<std::vector<float>> lasers;  // {f mod 180, heading, turn}
  };
  const Case cases[] = {
      {0, {}},
      {3, {}},
      {4, {{0, 0.0f, 0.02f}}},
      {5, {{60, 0.25f, 0.02f}, {120, 1.75f, 0.02f}}},
      {6, {{0, 0.0f, 0.02f}, {60, 0.25f, 0.02f}, {120, 1.75f, 0.01f}}},
      {7, {{0, 0.0f, 0.02f}, {60, 0.25f, 0.02f}, {120, 1.75f, 0.01f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.down) + " roots down");
    Battle b(B::kArmBattle, 0, {0.0f, 0.0f, 5.0f});
    b.body->workInt[B::kDestroyed] = c.down;
    volleys::Log<CEHomingLaser001> lasers;
    std::vector<float> turns, colours;
    std::vector<Made> seekers;
    size_t others = 0;
    float yAt50 = 0.0f;
    for (int32_t f = 0; f < 1360; ++f) {
      ASSERT_EQ(b.Frame(), f);
      const harness::Snapshot<CEHomingLaser001> homing;
      const harness::Snapshot<GSLastBossparts> parts;
      const harness::Snapshot<CENormalAttack> bullets;
      const harness::Snapshot<CENormalLaser001> straight;
      const harness::Snapshot<CEneyMissile> launched;
      b.Step();
      const std::vector<CEHomingLaser001*> made = homing.New();
      lasers.Note(b.game, f, made);
      for (const CEHomingLaser001* l : made) {
        turns.push_back(l->turnLimit);
        colours.push_back(static_cast<float>(l->colour));
      }
      for (const Made& m : MadeOf(f, parts.New())) seekers.push_back(m);
      others += bullets.New().size() + straight.New().size() + launched.New().size();
      if (f == 49) yAt50 = b.body->GetY();
      b.Clear();
    }
    ASSERT_EQ(b.body->workInt[B::kState], B::kArmBattle);
    std::vector<int64_t> frames;
    std::vector<volleys::Written> table;
    std::vector<float> tableTurns, tableColours;
    for (int32_t f = 0; f < 360; ++f) {
      for (const std::vector<float>& l : c.lasers) {
        if (f % 180 != static_cast<int32_t>(l[0])) continue;
        frames.push_back(f);
        table.push_back({{0, l[1], 0.25f, 0.0f}});
        tableTurns.push_back(l[2]);
        tableColours.push_back(2.0f);
      }
    }
    EXPECT_EQ(lasers.Frames(), frames) << "the arm battle's homing lasers' frames";
    EXPECT_TRUE(volleys::ShotsAre(lasers, table)) << "the arm battle's homing lasers (mode, heading, speed)";
    EXPECT_TRUE(harness::FiguresNear(turns, tableTurns)) << "the arm battle's homing lasers' turns";
    EXPECT_EQ(colours, tableColours) << "the arm battle's homing lasers' colour";
    for (const auto& v : lasers.Volleys()) {
      EXPECT_EQ(v.shots[0].x, 0.0f) << "the homing laser at frame " << v.frame << " came from elsewhere than the body";
    }

    std::vector<Made> seekerTable;
    double bearing = 0.0;
    for (int32_t f = 720; f < 1280; f += 24) {
      const float px = kShip.x + static_cast<float>(7.0 * std::sin(bearing * kPiD));
      float pz = kShip.z + static_cast<float>(7.0 * std::cos(bearing * kPiD));
      if (pz <= -8.0f) pz = -pz;
      seekerTable.push_back({f, P::kSeekerBit, {px, 0.0f, pz}, {}});
      bearing += 0.8;
    }
    EXPECT_TRUE(MadeAre(seekers, seekerTable, 1e-3f)) << "the arm battle's seeker bits, where and when";
    EXPECT_EQ(others, 0u) << "bullets, straight lasers or missiles in the arm battle's body fire";
    EXPECT_NEAR(yAt50, -1.0f, 1e-4f) << "the body's sinking, 0.02 a frame";
    EXPECT_EQ(b.body->GetY(), -2.0f) << "the body's sinking stops at y -2";
  }
}

// The last battle's first cycle on hard (which adds the fans), the body at
// (0, 0, 7): twin lasers every other frame below 180 from 1 either side,
// fanning out from heading 1 by 1/48 a shot and 0.015 faster from 0.15,
// both sweeps starting again at 60 and 120; with every eighth a fan of
// kind-12 bullets at 1 - 0.25 to 1 + 0.25, each heading at 0.175 and at
// 0.2375. Drone bits 0 to 4 at 230 to 250. Missile pairs from 500 to 899
// on 0, 16, 32 and 48 of every 64 frames. The charge glow at the six
// muzzles from 900 (its sparks for 31 frames, then plain), the curtains
// from 960 to 1679 (their sideways swing from 1271 on), the pods on every
// 64th frame of 1000 to 1269, and from 1360 the weaving streams every
// fourth frame: three bullets from x + 1 weaving one way and three from
// x - 1 the other, 0.0025 faster and 0.05 further along the weave each
// volley.
TEST(GSLastBossBattles, TheFinalBattleFiresItsShotsAlongTheirHeadingsAndAtTheirFrames) {
  constexpr int32_t kHard = 2;
  Battle b(B::kFinalBattle, 0, {0.0f, 0.0f, 7.0f}, kHard);
  SCOPED_TRACE(harness::DifficultyName(kHard));
  volleys::Log<CENormalLaser001> twins;
  volleys::Log<CENormalAttack> fans, weave, otherBullets;
  volleys::Log<CEneyMissile> pairs;
  std::vector<float> pairTurns;
  std::vector<Made> drones, curtains, pods, glows;
  for (int32_t f = 0; f < 1680; ++f) {
    ASSERT_EQ(b.Frame(), f);
    const harness::Snapshot<CENormalLaser001> straight;
    const harness::Snapshot<CENormalAttack> bullets;
    const harness::Snapshot<CEneyMissile> launched;
    const harness::Snapshot<GSLastBossparts> parts;
    const harness::Snapshot<CESpecialAttack> specials;
    const harness::Snapshot<CEnemyEffectCommon> effects;
    b.Step();
    twins.Note(b.game, f, straight.New());
    fans.Note(b.game, f, bullets.New(harness::OfKind{12}));
    weave.Note(b.game, f, bullets.New(harness::OfKind{1}));
    otherBullets.Note(b.game, f, bullets.New([](const CENormalAttack& a) { return a.kind != 12 && a.kind != 1; }));
    const std::vector<CEneyMissile*> missiles = launched.New();
    pairs.Note(b.game, f, missiles);
    for (const CEneyMissile* m : missiles) pairTurns.push_back(m->turnLimit);
    for (const GSLastBossparts* p : parts.New())
      drones.push_back({f, p->kind, p->GetPosition(), {}, p->workInt[P::kIndex]});
    for (const Made& m : MadeOf(f, specials.New(harness::OfKind{5}))) curtains.push_back(m);
    for (const Made& m : MadeOf(f, specials.New(harness::OfKind{7}))) pods.push_back(m);
    const auto charge = [](const CEnemyEffectCommon& e) { return e.kind == 10 || e.kind == 12; };
    // Where and when the glows come (a glow keeps no velocity of its own).
    for (const Made& m : MadeOf(f, effects.New(charge))) glows.push_back({m.f, m.kind, m.at, {}});
    b.Clear();
  }

  std::vector<int64_t> twinFrames, fanFrames, pairFrames, weaveFrames;
  std::vector<volleys::Written> twinTable, fanTable, pairTable, weaveTable;
  std::vector<float> pairTurnTable;
  std::vector<Made> droneTable, curtainTable, podTable, glowTable;
  for (int32_t f = 0; f < 180; f += 2) {
    const float k = static_cast<float>((f % 60) / 2);
    twinFrames.push_back(f);
    twinTable.push_back(
        {{0, 1.0f + k / 48.0f, 0.15f + 0.015f * k, -1.0f}, {0, 1.0f - k / 48.0f, 0.15f + 0.015f * k, 1.0f}});
    if (f % 8 != 0) continue;
    fanFrames.push_back(f);
    fanTable.push_back({});
    for (float o : {-0.25f, -0.125f, 0.0f, 0.125f, 0.25f}) {
      fanTable.back().push_back({12, 1.0f + o, 0.175f});
      fanTable.back().push_back({12, 1.0f + o, 0.2375f});
    }
  }
  for (int32_t f = 230; f <= 250; f += 5)
    droneTable.push_back({f, P::kDroneBit, {0.0f, 0.0f, 7.0f}, {}, (f - 230) / 5});
  struct Pair {
    int32_t m;
    float heading, speed, turn;
  };
  for (int32_t f = 500; f < 900; ++f) {
    for (const Pair& p : {Pair{0, 0.2f, 0.3f, 0.04f}, Pair{16, 0.4f, 0.25f, 0.03f}, Pair{32, 0.6f, 0.2f, 0.03f},
                          Pair{48, 0.8f, 0.25f, 0.04f}}) {
      if (f % 64 != p.m) continue;
      pairFrames.push_back(f);
      pairTable.push_back({{0, -p.heading, p.speed}, {0, p.heading, p.speed}});
      pairTurnTable.insert(pairTurnTable.end(), {p.turn, p.turn});
    }
  }
  struct Muzzle {
    float dx, dz, heading, sweep;  // the sweep's sign: the left three turn back, the right three on
  };
  const Muzzle muzzles[] = {{-2.0f, 0.75f, 1.05f, -1.0f}, {-4.0f, 0.5f, 1.10f, -1.0f}, {-6.0f, 0.5f, 1.15f, -1.0f},
                            {2.0f, 0.75f, 0.95f, 1.0f},   {4.0f, 0.5f, 0.90f, 1.0f},   {6.0f, 0.5f, 0.85f, 1.0f}};
  for (int32_t f = 900; f < 1680; ++f) {
    for (const Muzzle& mz : muzzles) glowTable.push_back({f, f < 931 ? 10 : 12, {mz.dx, 0.0f, 7.0f + mz.dz}, {}});
  }
  for (int32_t f = 960; f < 1680; ++f) {
    const double w = 0.0002 * (f > 1271 ? f - 1271 : 0);
    for (const Muzzle& mz : muzzles) {
      curtainTable.push_back({f,
                              5,
                              {mz.dx, 0.0f, 7.0f + mz.dz},
                              {static_cast<float>(0.75 * std::sin((mz.heading + mz.sweep * w) * kPiD)), 0.0f,
                               static_cast<float>(0.75 * std::cos(mz.heading * kPiD))}});
    }
  }
  double podPhase = 0.0;
  for (int32_t f = 1000; f < 1270; ++f) {
    podPhase += 1.35 * kPiD;
    if (f % 64 == 0)
      podTable.push_back({f, 7, {0.0f, 0.0f, 7.0f}, {static_cast<float>(0.05 * std::sin(podPhase)), 0.0f, 0.12f}});
  }
  double weavePhase = 0.0, weaveSpeed = 0.0;
  for (int32_t f = 1360; f < 1680; f += 4) {
    weaveFrames.push_back(f);
    weaveTable.push_back({});
    for (double side : {1.0, -1.0}) {
      for (const auto& [k, s] : {std::pair{0.2, 0.1}, std::pair{0.3, 0.11}, std::pair{0.4, 0.12}}) {
        weaveTable.back().push_back({1, static_cast<float>(1.0 + k * std::sin(-side * weavePhase * kPiD)),
                                     static_cast<float>(weaveSpeed + s), static_cast<float>(side)});
      }
    }
    weavePhase += 0.05;
    weaveSpeed += 0.0025;
  }

  EXPECT_EQ(twins.Frames(), twinFrames) << "the twin lasers' frames";
  EXPECT_TRUE(volleys::ShotsAre(twins, twinTable)) << "the twin lasers (mode, heading, speed)";
  for (const volleys::Volley& v : twins.Volleys()) {
    ASSERT_EQ(v.shots.size(), 2u);
    EXPECT_EQ(v.shots[0].x, -1.0f) << "the twin laser turning right at frame " << v.frame;
    EXPECT_EQ(v.shots[1].x, 1.0f) << "the twin laser turning left at frame " << v.frame;
  }
  EXPECT_EQ(fans.Frames(), fanFrames) << "the fans' frames";
  EXPECT_TRUE(volleys::ShotsAre(fans, fanTable)) << "the fans about heading 1";
  EXPECT_TRUE(otherBullets.Volleys().empty())
      << "bullets of another kind, the first at frame " << otherBullets.Frames()[0];
  EXPECT_TRUE(MadeAre(drones, droneTable, 0.0f)) << "the drone bits, their frames, places and indices";
  EXPECT_EQ(pairs.Frames(), pairFrames) << "the missile pairs' frames";
  EXPECT_TRUE(volleys::ShotsAre(pairs, pairTable)) << "the missile pairs (kind, heading, speed)";
  EXPECT_TRUE(harness::FiguresNear(pairTurns, pairTurnTable)) << "the missile pairs' turns";
  EXPECT_TRUE(MadeAre(glows, glowTable, 1e-5f)) << "the charge glow at the six muzzles";
  EXPECT_TRUE(MadeAre(curtains, curtainTable, 1e-4f)) << "the curtains from the six muzzles";
  EXPECT_TRUE(MadeAre(pods, podTable, 2e-4f)) << "the last battle's pods";
  EXPECT_EQ(weave.Frames(), weaveFrames) << "the weaving streams' frames";
  EXPECT_TRUE(volleys::ShotsAre(weave, weaveTable, 1e-4f)) << "the weaving streams (kind, heading, speed)";
  std::vector<int64_t> wrongSides;
  for (const volleys::Volley& v : weave.Volleys()) {
    std::vector<float> xs;
    for (const volleys::Shot& s : v.shots) xs.push_back(s.x);
    if (xs != std::vector<float>{1.0f, 1.0f, 1.0f, -1.0f, -1.0f, -1.0f}) wrongSides.push_back(v.frame);
  }
  EXPECT_EQ(wrongSides, std::vector<int64_t>{}) << "the frames of the weaving streams not fired three from x + 1, "
                                                   "then three from x - 1";
}

// How the body moves, a step at a time by itself (its place stays where
// it is put; what each step asks of its velocity and turns is read): in
// the front's fight, with the ship to its right, a weave away from the
// ship (x-velocity 0.0005 smaller a frame on 0 to 31 of every 64 frames,
// larger on 32 to 63) while it backs off at 0.005 for 256 frames, then a
// pull toward the ship's x at a 64th of the distance while it comes on at
// 0.005 for 256, then still; in the first battle, a swing from 608 that
// sets out at 0.05 toward the ship's side and turns back 0.0005 a frame
// toward the centre; in the last battle, its dip of 3 (0.05 a frame from
// 240 to 299) and its rise back (440 to 499), banking into its x-velocity
// 0.01 a frame; in its fall, 0.001 a frame faster down the field, 0.001 a
// frame toward x 0, its x-velocity damped to a 32nd, its roll quickening
// 0.0001 a frame to 0.002.
TEST(GSLastBossBattles, TheBodyDriftsSwingsDipsBanksAndFallsAsEachStateSays) {
  {
    SCOPED_TRACE("the front's fight");
    Battle b(B::kFrontFight, 0, {0.0f, 0.0f, 6.0f});
    double vx = 0.0;
    int32_t wrongFrame = -1;
    float wrong[2] = {};
    for (int32_t f = 0; f < 1600; ++f) {
      b.Step();
      double vz = 0.0;
      if (f < 256) {
        vx += f % 64 < 32 ? -0.0005 : 0.0005;
        vz = -0.005;
      } else if (f < 512) {
        vx = 3.0 / 64.0;
        vz = 0.005;
      } else {
        vx = 0.0;
      }
      if (wrongFrame < 0 && (std::fabs(b.body->velocityX - vx) > 1e-5 || std::fabs(b.body->velocityZ - vz) > 1e-6)) {
        wrongFrame = f;
        wrong[0] = b.body->velocityX;
        wrong[1] = b.body->velocityZ;
      }
    }
    EXPECT_EQ(wrongFrame, -1) << "the drift's velocity (x, z) went otherwise on frame " << wrongFrame << ": ("
                              << wrong[0] << ", " << wrong[1] << ")";
    EXPECT_EQ(b.Frame(), 0) << "the drift's cycle of 1600 frames";
  }
  {
    SCOPED_TRACE("the first battle's swing");
    Battle b(B::kFirstBattle, 600, {1.0f, 0.0f, 4.0f});
    std::vector<float> got, want;
    for (int32_t f = 600; f < 1030; ++f) {
      b.Step();
      b.Clear();
      if (f < 606 || (f > 611 && f < 1020)) continue;
      got.push_back(b.body->velocityX);
      want.push_back(f < 608 ? 0.0f : f < 1024 ? 0.05f - 0.0005f * static_cast<float>(f - 607) : -1.0f / 64.0f);
    }
    EXPECT_TRUE(harness::FiguresNear(got, want, 1e-5f))
        << "the x-velocity on frames 606 to 611 and 1020 to 1029 of the first battle";
  }
  {
    SCOPED_TRACE("the last battle");
    Battle b(B::kFinalBattle, 0, {0.0f, 0.0f, 7.0f});
    std::vector<float> heights, wantHeights;
    int32_t wrongFrame = -1;
    float wrongRoll = 0.0f;
    for (int32_t f = 0; f < 800; ++f) {
      const float roll = b.body->GetRoll();
      b.Step();
      b.Clear();
      const float banked = b.body->GetRoll() - roll;
      const float bank = b.body->velocityX > 0.0f ? 0.01f : -0.01f;  // within 0.785398 either way
      if (wrongFrame < 0 && std::fabs(b.body->GetRoll()) < 0.78f && std::fabs(banked - bank) > 1e-6f) {
        wrongFrame = f;
        wrongRoll = banked;
      }
      if (f == 239 || f == 299 || f == 439 || f == 499) {
        heights.push_back(b.body->GetY());
        wantHeights.push_back(f == 299 || f == 439 ? -3.0f : 0.0f);
      }
    }
    EXPECT_TRUE(harness::FiguresNear(heights, wantHeights, 1e-4f)) << "the body's height at 239, 299, 439 and 499";
    EXPECT_EQ(wrongFrame, -1) << "the bank turned " << wrongRoll << " on frame " << wrongFrame
                              << ", against its x-velocity's 0.01 a frame";
  }
  {
    SCOPED_TRACE("the fall");
    Battle b(B::kFalling, 0, {2.0f, 0.0f, 7.0f});
    b.body->kind = B::kDestruction;
    b.body->velocityX = 0.32f;
    b.body->velocityZ = 0.1f;
    std::vector<float> steps, vx, vz, spin, wantSteps, wantVx, wantVz, wantSpin;
    std::vector<int32_t> bursts, wantBursts;  // frame and kind
    size_t astray = 0;
    for (int32_t f = 0; f < 30; ++f) {
      const float x = b.body->GetX(), z0 = b.body->velocityZ;
      const harness::Snapshot<CEnemyExplode> before;
      b.Step();
      for (const CEnemyExplode* e : before.New()) {
        bursts.insert(bursts.end(), {f, e->Kind()});
        // Within 1.5 of the body, falling 0.4 faster than it, give or take a sixteenth.
        const plat::Vector3 at = e->GetPosition();
        if (std::fabs(at.x - x) > 1.5f || std::fabs(at.y) > 1.5f || std::fabs(at.z - 7.0f) > 1.5f ||
            std::fabs(e->velocityZ - (z0 - 0.001f - 0.4f)) > 0.0625f)
          ++astray;
      }
      b.Clear();
      if (f % 4 == 0) wantBursts.insert(wantBursts.end(), {f, 12, f, 2});
      steps.push_back(b.body->GetX() - x);
      vx.push_back(b.body->velocityX);
      vz.push_back(b.body->velocityZ);
      spin.push_back(b.body->rollVelocity);
      wantSteps.push_back(-0.001f);
      wantVx.push_back(static_cast<float>(0.32 * std::pow(1.0 / 32.0, f + 1)));
      wantVz.push_back(0.1f - 0.001f * static_cast<float>(f + 1));
      wantSpin.push_back(std::min(0.0001f * static_cast<float>(f + 1), 0.002f));
    }
    EXPECT_TRUE(harness::FiguresNear(steps, wantSteps, 1e-6f)) << "the fall's steps in x, its first 30 frames";
    EXPECT_TRUE(harness::FiguresNear(vx, wantVx, 1e-6f)) << "the fall's x-velocity, its first 30 frames";
    EXPECT_TRUE(harness::FiguresNear(vz, wantVz, 1e-6f)) << "the fall's z-velocity, its first 30 frames";
    EXPECT_TRUE(harness::FiguresNear(spin, wantSpin, 1e-6f)) << "the fall's roll speed, its first 30 frames";
    EXPECT_EQ(bursts, wantBursts) << "the fall's explosions, frame and kind, in its first 30 frames";
    EXPECT_EQ(astray, 0u) << "the fall's explosions away from the body or off its fall";
  }
  {
    SCOPED_TRACE("the flash and the finale");
    Battle b(B::kVanish, 0, {2.0f, 1.0f, 7.0f});
    b.body->kind = B::kDestruction;
    b.body->velocityZ = 0.1f;
    const harness::Snapshot<CEnemyExplode> flash;
    b.Step();
    std::vector<Made> giant;
    for (const CEnemyExplode* e : flash.New())
      giant.push_back({0, e->Kind(), e->GetPosition(), {e->velocityX, e->velocityY, e->velocityZ}});
    EXPECT_TRUE(MadeAre(giant, {{0, 16, {2.0f, 1.0f, 7.0f}, {}}}, 0.0f)) << "the giant blast as the body vanishes";
    b.Clear();
    ASSERT_EQ(b.body->workInt[B::kState], B::kFinale);
    size_t made = 0, astray = 0;
    std::vector<int32_t> odd;  // frames with explosions on an odd count
    bool gone = false;         // the body killed itself (Clear then deletes it)
    for (int32_t f = 1; f <= 600 && !gone; ++f) {
      const harness::Snapshot<CEnemyExplode> before;
      b.Step();
      for (const CEnemyExplode* e : before.New()) {
        ++made;
        if (f % 2 != 0 && (odd.empty() || odd.back() != f)) odd.push_back(f);
        const plat::Vector3 at = e->GetPosition();
        if (e->Kind() != 2 || at.x < -10.0f || at.x > 9.9f || at.y < -5.0f || at.y > 4.9f || at.z < -20.0f ||
            at.z > -10.1f || std::fabs(e->velocityZ - 1.1f) > 0.0625f)
          ++astray;
      }
      gone = b.body->IsDead();
      b.Clear();
    }
    if (gone) b.body = nullptr;
    EXPECT_EQ(made, 600u) << "the finale's explosions, two every other frame for 600 frames";
    EXPECT_EQ(odd, std::vector<int32_t>{}) << "the finale's frames with explosions on an odd count";
    EXPECT_EQ(astray, 0u) << "the finale's explosions of another kind, outside their field (x -10 to 9.9, y -5 to "
                             "4.9, z -20 to -10.1) or not drifting up it at about 1 more than the body";
    EXPECT_TRUE(gone) << "the body, 600 frames into the finale";
  }
}

}  // namespace
}  // namespace area5_test::gslast_boss_battles_test
