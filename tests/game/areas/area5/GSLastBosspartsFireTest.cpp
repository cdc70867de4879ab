// What the final boss's fighting pieces fire, shot by shot: the front's
// script over its cycle (each gun's fans and streams about its own aim at
// the ship, the missile fans, the charge and the beams' level, the pods'
// homing lasers, the rings), the hands' volley table of the first battle,
// and a drone bit's charge and shots at each of its stations. Each piece
// is moved a step at a time by itself, so that what it made is seen as it
// was made (a homing shot turns in its first frame) and the aim stays put.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/player/Player.h"
#include "tests/game/areas/area5/MadeFigures.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace area5_test::gslast_bossparts_fire_test {
namespace {

using harness::GameHarness;
using B = GSLastBoss;
using P = GSLastBossparts;

// The ship off the body's axis, so that each gun's aim is a heading of its own.
constexpr plat::Vector3 kShip{3.0f, 0.0f, -6.0f};

void KillAll() {
  for (CEnemyGlobal* o : harness::FindObjects<CEnemyGlobal>()) {
    if (dynamic_cast<GSLastBoss*>(o) != nullptr || dynamic_cast<GSLastBossparts*>(o) != nullptr) KillObject(o);
  }
}

// The front's cycle on normal, the body at (0, 0, 6): the missile fans
// every 16th frame of 61 to 299 from 2 either side (1.25 to 1.625 on the
// left, 0.75 down to 0.375 on the right, at 0.35, turning 0.01); the
// aimed twin fans at 256, 320, 384 and 448, each gun 1.8 out spreading
// its three rows (0.125, 0.145, 0.165) 0 to 0.3 either side of its own
// aim; the twin streams (pairs at 0.25 along each gun's aim, from 1.9 and
// 1.7 out) every fourth frame of 16 to 48 of each 64 between 301 and 499;
// the charge at 600 to 659 (its sparks for 31 frames, then plain) under
// the beams' muzzles 0.6 either side and 4 down; the twin beams from 660
// to 1199, 0.4 either side, hurting (at level 1) from 744 to 1141; the
// pods' homing lasers (mode 1, turning 0.01) from 4 either side and 1
// down, the left pod's on 0 of each 64 frames of 780 to 1099 (1.5 at
// 0.25, 1.25 at 0.15), the right pod's on 32 (0.5, 0.75); and the 32-way
// rings every eighth frame of 1200 to 1419, about the aim, 0.0075 faster
// and 0.001 further along their wobble each ring.
TEST(GSLastBossparts, TheFrontsScriptFiresAboutEachGunsAimAndAtItsFrames) {
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  const plat::Vector3 ship = harness::ShipInPlay(kShip.x, kShip.z, 100000)->GetPosition();
  auto* body = new GSLastBoss(nullptr, B::kBody);
  body->modelBlock.z = 6.0f;
  body->workInt[B::kState] = B::kFrontFight;
  auto* front = new GSLastBossparts(P::kFront, 0.0f, 0.0f, 0.0f, body);
  front->workInt[P::kState] = B::kFrontFight;
  game.Step();  // every piece placed once
  const Kept kept;

  volleys::Log<CEneyMissile> missiles;
  std::vector<float> missileTurns;
  volleys::Log<CENormalAttack> leftFans, rightFans, leftStreams, rightStreams, rings;
  volleys::Log<CEHomingLaser001> pods;
  std::vector<float> podTurns;
  std::vector<Made> charge;
  std::vector<int32_t> beamFrames, hurting;
  std::vector<plat::Vector3> beamPlaces;
  plat::Vector3 at{};
  for (int32_t f = 0; f < 1600; ++f) {
    front->workInt[P::kFrame] = f;
    body->workInt[B::kFrame] = (f + 1) % 1600;
    const harness::Snapshot<CEneyMissile> launched;
    const harness::Snapshot<CENormalAttack> bullets;
    const harness::Snapshot<CEHomingLaser001> lasers;
    const harness::Snapshot<CEnemyEffectCommon> effects;
    const harness::Snapshot<CEneyBeam> beams;
    front->Move();
    if (f == 0) at = front->GetPosition();
    const float aimLeft = zet::GetDirectionAngle({at.x - 1.8f, at.y, at.z}, ship);
    const float aimRight = zet::GetDirectionAngle({at.x + 1.8f, at.y, at.z}, ship);
    const std::vector<CEneyMissile*> fan = launched.New();
    missiles.Note(game, f, fan);
    for (const CEneyMissile* m : fan) missileTurns.push_back(m->turnLimit);
    const auto gun = [&](bool left, int32_t kind) {
      return [=](const CENormalAttack& b) { return b.kind == kind && (b.GetX() < at.x) == left; };
    };
    leftFans.AlongLine(aimLeft);
    rightFans.AlongLine(aimRight);
    leftStreams.AlongLine(aimLeft);
    rightStreams.AlongLine(aimRight);
    rings.AlongLine(zet::GetDirectionAngle(at, ship));
    if (f < 1000) {
      leftFans.Note(game, f, bullets.New(gun(true, 2)));
      rightFans.Note(game, f, bullets.New(gun(false, 2)));
    } else {
      rings.Note(game, f, bullets.New(harness::OfKind{2}));
    }
    leftStreams.Note(game, f, bullets.New(gun(true, 3)));
    rightStreams.Note(game, f, bullets.New(gun(false, 3)));
    const std::vector<CEHomingLaser001*> volley = lasers.New();
    pods.Note(game, f, volley);
    for (const CEHomingLaser001* l : volley) podTurns.push_back(l->turnLimit);
    const auto glow = [](const CEnemyEffectCommon& e) { return e.kind == 10 || e.kind == 12; };
    // Where and when the glows come (a glow keeps no velocity of its own).
    for (const Made& m : MadeOf(f, effects.New(glow))) charge.push_back({m.f, m.kind, m.at, {}});
    for (const CEneyBeam* beam : beams.New(harness::OfKind{kBeamHead})) {
      if (beamFrames.empty() || beamFrames.back() != f) beamFrames.push_back(f);
      if (beam->brightness >= 1.0f && (hurting.empty() || hurting.back() != f)) hurting.push_back(f);
      if (f == 700) beamPlaces.push_back(beam->GetPosition());
    }
    kept.ClearTheRest();
  }

  // The tables, from the script's text.
  std::vector<int64_t> missileFrames, fanFrames, streamFrames, podFrames, ringFrames;
  std::vector<volleys::Written> missileTable, fanTable, streamLeft, streamRight, podTable, ringTable;
  std::vector<float> missileTurnTable, podTurnTable;
  std::vector<Made> chargeTable;
  std::vector<int32_t> beamTable, hurtingTable;
  for (int32_t f = 61; f < 300; ++f) {
    if (f % 16 != 0) continue;
    missileFrames.push_back(f);
    missileTable.push_back({});
    for (int32_t i = 0; i < 4; ++i) {
      missileTable.back().push_back({9, 1.25f + 0.125f * i, 0.35f, -2.0f});
      missileTable.back().push_back({9, 0.75f - 0.125f * i, 0.35f, 2.0f});
      missileTurnTable.insert(missileTurnTable.end(), {0.01f, 0.01f});
    }
  }
  for (int32_t f : {256, 320, 384, 448}) {
    fanFrames.push_back(f);
    fanTable.push_back({});
    for (int32_t i = 0; i < 3; ++i) {
      for (float o : {0.0f, 0.1f, 0.2f, 0.3f}) {
        fanTable.back().push_back({2, o, 0.125f + 0.02f * i});
        fanTable.back().push_back({2, -o, 0.125f + 0.02f * i});
      }
    }
  }
  for (int32_t f = 301; f < 500; ++f) {
    if (f % 64 < 16 || f % 64 > 48 || f % 4 != 0) continue;
    streamFrames.push_back(f);
    streamLeft.push_back({{3, 0.0f, 0.25f, -1.9f}, {3, 0.0f, 0.25f, -1.7f}});
    streamRight.push_back({{3, 0.0f, 0.25f, 1.7f}, {3, 0.0f, 0.25f, 1.9f}});
  }
  for (int32_t f = 600; f < 660; ++f) {
    for (float side : {-0.6f, 0.6f})
      chargeTable.push_back({f, f < 631 ? 10 : 12, {at.x + side, 0.0f, at.z - 4.0f}, {}});
  }
  for (int32_t f = 660; f < 1200; ++f) beamTable.push_back(f);
  for (int32_t f = 744; f <= 1141; ++f) hurtingTable.push_back(f);
  for (int32_t f = 780; f < 1100; ++f) {
    if (f % 64 == 0) {
      podFrames.push_back(f);
      podTable.push_back({{1, 1.5f, 0.25f, at.x - 4.0f}, {1, 1.25f, 0.15f, at.x - 4.0f}});
      podTurnTable.insert(podTurnTable.end(), {0.01f, 0.01f});
    } else if (f % 64 == 32) {
      podFrames.push_back(f);
      podTable.push_back({{1, 0.5f, 0.25f, at.x + 4.0f}, {1, 0.75f, 0.15f, at.x + 4.0f}});
      podTurnTable.insert(podTurnTable.end(), {0.01f, 0.01f});
    }
  }
  int32_t ring = 0;
  for (int32_t f = 1200; f < 1420; f += 8, ++ring) {
    ringFrames.push_back(f);
    ringTable.push_back({});
    const float wobble = 0.01f * static_cast<float>(std::sin(0.001 * ring));
    for (int32_t i = 0; i < 32; ++i) ringTable.back().push_back({2, 0.0625f * i + wobble, 0.1f + 0.0075f * ring});
  }

  EXPECT_EQ(missiles.Frames(), missileFrames) << "the front's missile fans' frames";
  EXPECT_TRUE(volleys::ShotsAre(missiles, missileTable)) << "the front's missile fans (kind, heading, speed)";
  EXPECT_TRUE(harness::FiguresNear(missileTurns, missileTurnTable)) << "the front's missile fans' turns";
  for (const volleys::Volley& v : missiles.Volleys()) {
    std::vector<float> sides;
    for (const volleys::Shot& s : v.shots) sides.push_back(s.x - at.x);
    EXPECT_TRUE(harness::FiguresNear(sides, {-2, 2, -2, 2, -2, 2, -2, 2}, 1e-5f))
        << "the sides of the missile fan at frame " << v.frame;
  }
  EXPECT_EQ(leftFans.Frames(), fanFrames) << "the left gun's aimed fans' frames";
  EXPECT_TRUE(volleys::ShotsAre(leftFans, fanTable)) << "the left gun's aimed fans, about its aim";
  EXPECT_EQ(rightFans.Frames(), fanFrames) << "the right gun's aimed fans' frames";
  EXPECT_TRUE(volleys::ShotsAre(rightFans, fanTable)) << "the right gun's aimed fans, about its aim";
  EXPECT_EQ(leftStreams.Frames(), streamFrames) << "the left gun's streams' frames";
  EXPECT_TRUE(volleys::ShotsAre(leftStreams, streamLeft)) << "the left gun's streams, along its aim";
  EXPECT_EQ(rightStreams.Frames(), streamFrames) << "the right gun's streams' frames";
  EXPECT_TRUE(volleys::ShotsAre(rightStreams, streamRight)) << "the right gun's streams, along its aim";
  for (const auto* log : {&leftStreams, &rightStreams}) {
    for (const volleys::Volley& v : log->Volleys()) {
      std::vector<float> xs;
      for (const volleys::Shot& s : v.shots) xs.push_back(s.x - at.x);
      const bool left = log == &leftStreams;
      EXPECT_TRUE(
          harness::FiguresNear(xs, left ? std::vector<float>{-1.9f, -1.7f} : std::vector<float>{1.7f, 1.9f}, 1e-5f))
          << "the barrels of the " << (left ? "left" : "right") << " stream at frame " << v.frame;
    }
  }
  EXPECT_TRUE(MadeAre(charge, chargeTable, 1e-5f)) << "the charge under the beams' muzzles";
  EXPECT_EQ(beamFrames, beamTable) << "the frames of the twin beams";
  EXPECT_EQ(hurting, hurtingTable) << "the frames the twin beams hurt (at level 1)";
  ASSERT_EQ(beamPlaces.size(), 2u) << "beam heads at frame 700";
  EXPECT_NEAR(beamPlaces[0].x - at.x, -0.4f, 1e-5f) << "the left beam's muzzle";
  EXPECT_NEAR(beamPlaces[1].x - at.x, 0.4f, 1e-5f) << "the right beam's muzzle";
  EXPECT_NEAR(beamPlaces[0].z - at.z, -4.0f, 1e-5f) << "the beams' muzzles, 4 down";
  EXPECT_EQ(pods.Frames(), podFrames) << "the pods' homing lasers' frames";
  EXPECT_TRUE(volleys::ShotsAre(pods, podTable)) << "the pods' homing lasers (mode, heading, speed)";
  EXPECT_TRUE(harness::FiguresNear(podTurns, podTurnTable)) << "the pods' homing lasers' turns";
  for (const volleys::Volley& v : pods.Volleys()) {
    for (const volleys::Shot& shot : v.shots) {
      EXPECT_NEAR(shot.x - at.x, v.frame % 64 == 0 ? -4.0f : 4.0f, 1e-5f)
          << "the pod of the homing lasers at frame " << v.frame;
    }
  }
  EXPECT_EQ(rings.Frames(), ringFrames) << "the rings' frames";
  EXPECT_TRUE(volleys::ShotsAre(rings, ringTable, 1e-5f)) << "the rings (kind, heading about the aim, speed)";
  KillAll();
  game.Step();
}

// The hands' volleys in the first battle's cycle: one homing laser (mode
// 0, colour 3) at a time from the right hand at 20, 60, 120 and 180 and
// from the left at 40, 80, 140 and 160; two from each at 240 and 280,
// longer (12 segments for the first, then both) and at 280 turning 0.01
// (else 0.015). Each from 2 inward of its hand.
TEST(GSLastBossparts, TheHandsFireTheirVolleyTableInTheFirstBattlesCycle) {
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  harness::ShipInPlay(kShip.x, kShip.z, 100000);
  auto* body = new GSLastBoss(nullptr, B::kBody);
  body->workInt[B::kState] = B::kFirstBattle;
  body->workInt[B::kFrame] = 1000;
  new GSLastBossparts(P::kPivotLeft, 0.0f, 0.0f, 0.0f, body);
  new GSLastBossparts(P::kPivotRight, 0.0f, 0.0f, 0.0f, body);
  game.Step(2);
  GSLastBossparts* left = harness::FindObject<GSLastBossparts>(P::kHandLeft);
  GSLastBossparts* right = harness::FindObject<GSLastBossparts>(P::kHandRight);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  left->workInt[P::kState] = right->workInt[P::kState] = B::kFirstBattle;
  const Kept kept;

  struct Hand {
    const char* what;
    GSLastBossparts* piece;
    float inward;  // where its muzzle lies from it
    volleys::Log<CEHomingLaser001> log;
    std::vector<float> turns, colours, muzzles;
    std::vector<int64_t> segments;  // a volley's, with the six of each tail
  };
  Hand hands[] = {{"the left hand (4)", left, 2.0f, {}, {}, {}, {}, {}},
                  {"the right hand (5)", right, -2.0f, {}, {}, {}, {}, {}}};
  for (int32_t f = 0; f < 320; ++f) {
    body->workInt[B::kFrame] = f;
    for (Hand& h : hands) {
      const harness::Snapshot<CEHomingLaser001> lasers;
      const harness::Snapshot<CEHomingLaser001_C001> chain;
      h.piece->Move();
      const std::vector<CEHomingLaser001*> made = lasers.New();
      h.log.Note(game, f, made);
      for (const CEHomingLaser001* l : made) {
        h.turns.push_back(l->turnLimit);
        h.colours.push_back(static_cast<float>(l->colour));
        h.muzzles.push_back(l->GetX() - h.piece->GetX());
      }
      if (!made.empty()) h.segments.push_back(static_cast<int64_t>(chain.New().size()));
    }
    kept.ClearTheRest();
  }

  struct Laser {
    float heading, speed;
    int32_t segments;
    float turn;
  };
  struct Row {
    int32_t f;
    std::vector<Laser> left, right;
  };
  const Row rows[] = {
      {20, {}, {{1.5f, 0.25f, 8, 0.015f}}},
      {40, {{0.5f, 0.25f, 8, 0.015f}}, {}},
      {60, {}, {{1.4f, 0.05f, 8, 0.015f}}},
      {80, {{0.6f, 0.05f, 8, 0.015f}}, {}},
      {120, {}, {{1.4f, 0.05f, 8, 0.015f}}},
      {140, {{0.6f, 0.05f, 8, 0.015f}}, {}},
      {160, {{0.5f, 0.25f, 8, 0.015f}}, {}},
      {180, {}, {{1.5f, 0.25f, 8, 0.015f}}},
      {240,
       {{0.7f, 0.25f, 12, 0.015f}, {0.8f, 0.05f, 8, 0.015f}},
       {{1.3f, 0.25f, 12, 0.015f}, {1.2f, 0.05f, 8, 0.015f}}},
      {280, {{0.5f, 0.25f, 12, 0.01f}, {0.6f, 0.05f, 12, 0.01f}}, {{1.5f, 0.25f, 12, 0.01f}, {1.4f, 0.05f, 12, 0.01f}}},
  };
  for (Hand& h : hands) {
    SCOPED_TRACE(h.what);
    const bool isLeft = h.piece == left;
    std::vector<int64_t> frames, segments;
    std::vector<volleys::Written> table;
    std::vector<float> turns, colours, muzzles;
    for (const Row& r : rows) {
      const std::vector<Laser>& lasers = isLeft ? r.left : r.right;
      if (lasers.empty()) continue;
      frames.push_back(r.f);
      table.push_back({});
      int64_t chain = 0;
      for (const Laser& l : lasers) {
        table.back().push_back({0, l.heading, l.speed});
        turns.push_back(l.turn);
        colours.push_back(3.0f);
        muzzles.push_back(h.inward);
        chain += l.segments + 6;
      }
      segments.push_back(chain);
    }
    EXPECT_EQ(h.log.Frames(), frames) << "the frames of the hand's volleys";
    EXPECT_TRUE(volleys::ShotsAre(h.log, table)) << "the hand's volleys (mode, heading, speed)";
    EXPECT_TRUE(harness::FiguresNear(h.turns, turns)) << "the hand's lasers' turns";
    EXPECT_EQ(h.colours, colours) << "the hand's lasers' colour";
    EXPECT_EQ(h.segments, segments) << "the segments of the hand's volleys, each laser's with its tail of six";
    EXPECT_TRUE(harness::FiguresNear(h.muzzles, muzzles, 1e-4f)) << "the hand's muzzle, from the hand";
  }
  KillAll();
  game.Step();
}

// A drone bit at its stations, on each difficulty: it aims at the ship
// while m (its frame mod 64) is 48 or less; charges from 26 (sound 7, its
// sparks for 15 frames, then 15 of the plain glow); fires at 56 a laser
// (mode 0) at 0.75 along its aim, and on hard a homing missile backward
// (the aim + 1, at 0.2, turning 0.04): four times, at 56, 120, 184 and
// 248; from 300 on it leaves up the field at 0.5.
TEST(GSLastBossparts, ADroneBitChargesAndFiresAtTheShipFromEachOfItsFourStations) {
  for (const int32_t difficulty : {0, 1, 2}) {
    SCOPED_TRACE(harness::DifficultyName(difficulty));
    GameHarness game({.difficulty = difficulty, .area = 5, .draw = harness::DrawMode::kDrop});
    const plat::Vector3 ship = harness::ShipInPlay(kShip.x, kShip.z, 100000)->GetPosition();
    auto* drone = new GSLastBossparts(P::kDroneBit, -4.0f, 0.0f, 8.0f, nullptr);
    drone->workInt[P::kState] = 2;
    const Kept kept;
    const float aim = zet::GetDirectionAngle(drone->GetPosition(), ship);
    volleys::Log<CENormalLaser001> lasers;
    volleys::Log<CEneyMissile> missiles;
    std::vector<float> missileTurns;
    std::vector<int32_t> sparks, plain;
    for (int32_t f = 0; f < 300; ++f) {
      ASSERT_EQ(drone->workInt[P::kFrame], f);
      const harness::Snapshot<CENormalLaser001> straight;
      const harness::Snapshot<CEneyMissile> launched;
      const harness::Snapshot<CEnemyEffectCommon> effects;
      drone->Move();
      lasers.Note(game, f, straight.New());
      const std::vector<CEneyMissile*> made = launched.New();
      missiles.Note(game, f, made);
      for (const CEneyMissile* m : made) missileTurns.push_back(m->turnLimit);
      for (const CEnemyEffectCommon* e : effects.New()) {
        if (e->kind == 10) sparks.push_back(f);
        if (e->kind == 12) plain.push_back(f);
      }
      kept.ClearTheRest();
    }
    std::vector<int64_t> frames{56, 120, 184, 248};
    std::vector<volleys::Written> laserTable(4, volleys::Written{{0, aim, 0.75f}});
    std::vector<volleys::Written> missileTable;
    if (difficulty == 2) missileTable.assign(4, volleys::Written{{0, aim + 1.0f, 0.2f}});
    std::vector<int32_t> sparkTable, plainTable;
    for (int32_t f = 0; f < 300; ++f) {
      if (f % 64 >= 26 && f % 64 < 41) sparkTable.push_back(f);
      if (f % 64 >= 41 && f % 64 < 56) plainTable.push_back(f);
    }
    EXPECT_EQ(lasers.Frames(), frames) << "the drone bit's lasers' frames";
    EXPECT_TRUE(volleys::ShotsAre(lasers, laserTable)) << "the drone bit's lasers, along its aim " << aim;
    EXPECT_EQ(missiles.Frames(), difficulty == 2 ? frames : std::vector<int64_t>{})
        << "the drone bit's missiles' frames (hard only)";
    EXPECT_TRUE(volleys::ShotsAre(missiles, missileTable)) << "the drone bit's missiles, backward from its aim";
    EXPECT_EQ(missileTurns, std::vector<float>(difficulty == 2 ? 4 : 0, 0.04f)) << "the drone bit's missiles' turn";
    EXPECT_EQ(sparks, sparkTable) << "the frames of the drone bit's charge sparks";
    EXPECT_EQ(plain, plainTable) << "the frames of the drone bit's plain charge glow";
    drone->Move();
    EXPECT_EQ(drone->velocityZ, 0.5f) << "the drone bit's departure up the field";
    EXPECT_EQ(drone->velocityX, 0.0f) << "the drone bit's departure up the field";
    KillObject(drone);
    game.Step();
  }
}

// The arms' beams, each a beam head a frame (the tip's two): an end
// segment's in the first battle's frames 512 to 1200, hurting (at level
// 1) from 589 to 1141; a tip's in the arm battle's frames 600 to 1200,
// hurting from 677 to 1141, along the tip's heading from 4.5 out.
TEST(GSLastBossparts, TheArmsBeamsHurtOnlyOnTheirFramesAtFullLevel) {
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  harness::ShipInPlay(kShip.x, kShip.z, 100000);
  auto* body = new GSLastBoss(nullptr, B::kBody);
  body->workInt[B::kState] = B::kFirstBattle;
  new GSLastBossparts(P::kArmHub, 0.0f, 0.0f, 0.0f, body);
  game.Step(6);
  GSLastBossparts* end = harness::FindObject<GSLastBossparts>(P::kSegmentEndRight);
  ASSERT_NE(end, nullptr);
  auto* tip = static_cast<GSLastBossparts*>(GetParent(end));
  ASSERT_EQ(tip->kind, P::kTipRight);
  const Kept kept;
  struct Piece {
    const char* what;
    GSLastBossparts* piece;
    int32_t state, from, to;
    size_t heads;  // a frame
    std::vector<int32_t> beams, hurting, wrongCount;
  };
  Piece pieces[] = {{"the end segment's beam, first battle", end, B::kFirstBattle, 300, 1300, 1, {}, {}, {}},
                    {"the tip's beams, arm battle", tip, B::kArmBattle, 300, 1300, 2, {}, {}, {}}};
  for (Piece& p : pieces) {
    SCOPED_TRACE(p.what);
    body->workInt[B::kState] = p.state;
    tip->workInt[P::kState] = end->workInt[P::kState] = p.state;
    for (int32_t f = p.from; f < p.to; ++f) {
      body->workInt[B::kFrame] = f;
      const harness::Snapshot<CEneyBeam> beams;
      p.piece->Move();
      const std::vector<CEneyBeam*> heads = beams.New(harness::OfKind{kBeamHead});
      if (!heads.empty()) p.beams.push_back(f);
      if (!heads.empty() && heads.size() != p.heads) p.wrongCount.push_back(f);
      if (!heads.empty() && heads[0]->brightness >= 1.0f) p.hurting.push_back(f);
      if (p.piece == tip && f == 700) {
        const float h = tip->workFloat[P::kHeading];
        EXPECT_NEAR(heads[0]->GetX(), tip->GetX() + 4.5f * SinF(h * kPi), 1e-4f) << "the tip's beam's muzzle";
        EXPECT_NEAR(heads[0]->GetZ(), tip->GetZ() + 4.5f * CosF(h * kPi), 1e-4f) << "the tip's beam's muzzle";
      }
      kept.ClearTheRest();
    }
  }
  const auto span = [](int32_t from, int32_t to) {
    std::vector<int32_t> frames;
    for (int32_t f = from; f <= to; ++f) frames.push_back(f);
    return frames;
  };
  EXPECT_EQ(pieces[0].beams, span(512, 1200)) << pieces[0].what << ": its frames";
  EXPECT_EQ(pieces[0].hurting, span(589, 1141)) << pieces[0].what << ": the frames it hurts";
  EXPECT_EQ(pieces[0].wrongCount, std::vector<int32_t>{}) << pieces[0].what << ": frames without one head";
  EXPECT_EQ(pieces[1].beams, span(600, 1200)) << pieces[1].what << ": their frames";
  EXPECT_EQ(pieces[1].hurting, span(677, 1141)) << pieces[1].what << ": the frames they hurt";
  EXPECT_EQ(pieces[1].wrongCount, std::vector<int32_t>{}) << pieces[1].what << ": frames without two heads";
  KillAll();
  game.Step();
}

}  // namespace
}  // namespace area5_test::gslast_bossparts_fire_test
