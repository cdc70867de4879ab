// Area 5's ordinary enemies: what each kind is made with and where, each
// kind's path and end, the fighters' fans by kind and difficulty (and none
// from a fighter destroyed before it fires, or without a ship to aim at but
// the origin), the pod carrier's five volleys, the heavy carrier's side
// streams and the extra wave its destruction opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/areas/area5/enemies/GEnemyA05S01.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyWeapons.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectRef.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area5/ShotFigures.h"
#include "tests/game/areas/common/LaunchTable.h"
#include "tests/game/areas/common/LifeMarks.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"

namespace area5_test::genemy_a05_s01_test {
namespace {

using harness::FindObjects;
using harness::GameHarness;
using K = GEnemyA05S01;

// Bullets of the kind fired in the last frame (they have moved once).
std::vector<CENormalAttack*> FiredThisFrame(int32_t kind) {
  std::vector<CENormalAttack*> made;
  for (CENormalAttack* b : FindObjects<CENormalAttack>(kind))
    if (b->workInt[0] == 1) made.push_back(b);
  return made;
}

template <class T>
std::vector<T*> OwnedBy(const CEnemyGlobal* enemy) {
  std::vector<T*> found;
  for (T* o : FindObjects<T>())
    if (GetOwner(o) == enemy) found.push_back(o);
  return found;
}

TEST(GEnemyA05S01, ConstructionTable) {
  struct Row {
    int32_t kind;
    int model;
    int32_t life, points, destruction;
    float scale, halfX, halfY, halfZ;
    float x, z;       // from column 4
    uint8_t aimable;  // the armoured form's aim and the saber's hit-stop
    size_t boxes;
  };
  constexpr Row kRows[] = {
      {K::kFighterTop, 141, 20, 300, kDestroyWithItem, 1.0f, 0.7f, 0.7f, 0.7f, -11.0f, 15.0f, 0, 0},
      {K::kFighterLeft, 141, 20, 300, kDestroyWithItem, 1.0f, 0.7f, 0.7f, 0.7f, -20.0f, 11.0f, 0, 0},
      {K::kFighterRight, 141, 20, 300, kDestroyWithItem, 1.0f, 0.7f, 0.7f, 0.7f, 20.0f, 11.0f, 0, 0},
      {K::kFighterBehind, 141, 20, 300, kDestroyWithItem, 1.0f, 0.7f, 0.7f, 0.7f, -11.0f, -15.0f, 0, 0},
      {K::kPodCarrier, 142, 900, 8000, kDestroyWithItemRing, 2.8f, 0.8f, 0.8f, 1.6f, -11.0f, 15.0f, 1, 2},
      {K::kHeavyCarrier, 143, 2400, 25600, kDestroyLivesOn, 2.8f, 0.8f, 0.8f, 1.6f, -11.0f, 15.0f, 1, 2},
  };
  GameHarness game;
  for (const Row& r : kRows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    const K& e = *new K(r.kind, 4);
    EXPECT_EQ(e.model, zet::GetDrawSink().ModelSlot(r.model));
    EXPECT_EQ(e.life, r.life);
    EXPECT_EQ(e.points, r.points);
    EXPECT_EQ(e.destructionClass, r.destruction);
    EXPECT_EQ(e.modelBlock.scale, r.scale);
    EXPECT_EQ(e.halfExtentX, r.halfX);
    EXPECT_EQ(e.halfExtentY, r.halfY);
    EXPECT_EQ(e.halfExtentZ, r.halfZ);
    EXPECT_EQ(e.GetX(), r.x);
    EXPECT_EQ(e.GetY(), 0.0f);
    EXPECT_EQ(e.GetZ(), r.z);
    EXPECT_EQ(e.modelBlock.yaw, 0.0f);
    EXPECT_EQ(e.hitFlags.shotHit, kHitTakesDamage);
    EXPECT_EQ(e.hitFlags.blastHit, kHitTakesDamage);
    EXPECT_EQ(e.hitFlags.playerHarm, kHarmAttack);
    EXPECT_EQ(e.homingTarget, 1);
    EXPECT_EQ(e.saberTarget, r.aimable);
    EXPECT_EQ(e.bladeStop, r.aimable);
    EXPECT_EQ(OwnedBy<CEnemyDamageObject>(&e).size(), r.boxes);
  }
  // A kind without a routine is placed and does nothing.
  const K& stray = *new K(9, 4);
  // The carriers' boxes side by side, 0.45 either way at their scale, from
  // their first frame on.
  game.Step();
  for (const K* e : FindObjects<K>()) {
    const std::vector<CEnemyDamageObject*> boxes = OwnedBy<CEnemyDamageObject>(e);
    if (boxes.size() != 2) continue;
    EXPECT_NEAR(boxes[0]->GetX() - e->GetX(), -(boxes[1]->GetX() - e->GetX()), 1e-4f);
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_NEAR(std::fabs(boxes[i]->GetX() - e->GetX()), 0.45f * 2.8f, 1e-3f);  // the pod carrier rolls
      EXPECT_EQ(boxes[i]->halfExtentX, 0.5f);
      EXPECT_EQ(boxes[i]->halfExtentY, 0.5f);
      EXPECT_EQ(boxes[i]->halfExtentZ, 1.0f);
    }
  }
  EXPECT_EQ(stray.GetX(), -11.0f);
  EXPECT_EQ(stray.GetZ(), 15.0f);
  EXPECT_EQ(stray.hitFlags.shotHit, kHitTakesDamage);
}

// Every kind's path on its own, the ship at (2, -6), frames counted from
// its first: the frames its state moves on and it turns back, where it
// stands and how it is turned at the moments its routine names, which way
// it flies, turns and rolls meanwhile, the sounds of its path and the
// frame it is gone (off the field for more than 120 frames). Then its end
// in the frame its life runs out: what the kill is worth, the items, the
// explosions and their sounds.
TEST(GEnemyA05S01, PathsAndEnds) {
  using marks::At;
  using marks::kRoll, marks::kX, marks::kYaw, marks::kZ;
  using marks::Way;
  constexpr float kHalfTurn = 3.141592f;  // radians, as the routines take pi
  // A fighter flies in at 0.3, 0.004 slower a frame: it has come 11.4 by
  // its frame 75 and stops on 76, takes its aim and turns toward it for 31 frames
  // (0.01 a frame at most), fires on the 31st and speeds away along the
  // turned heading, 0.008 faster and rolling 0.0005 faster a frame.
  // Its bearing of the ship from where it stopped, and the heading it has
  // turned to after 31 frames: kind 0 from (5, 3.6) 1.097, reached; kind 1
  // from (-8.6, 3) 0.724 and kind 2 from (8.6, 3) 1.204, reached; kind 3
  // from (5, -3.6) 1.285, the short way round from 0, so 0.31 below 2.
  const std::vector<int64_t> heavyPods = [] {
    std::vector<int64_t> frames;  // every 32 of its 600 frames at work, from its frame 56
    for (int64_t k = 32; k <= 600; k += 32) frames.push_back(56 + k);
    return frames;
  }();
  const std::vector<int64_t> heavyStreams = [] {
    std::vector<int64_t> frames;  // every 4 on normal
    for (int64_t k = 4; k <= 600; k += 4) frames.push_back(56 + k);
    return frames;
  }();
  struct Row {
    const char* what;
    int32_t kind, column;
    marks::Path path;
    marks::Death death;
  };
  const std::vector<int32_t> ring(8, kItemGauge);
  const marks::Death fighterEnd = {.points = 300,
                                   .items = {kItemGauge},
                                   .firstExplosion = kExplosionBlast,
                                   .wreck = 0,
                                   .sounds = {{kSeExplode2, {0}}}};
  // clang-format off
  const Row rows[] = {
      {"fighter from the top", K::kFighterTop, 20,
       {.states = {{0, 1}, {76, 2}, {107, 3}}, .turnsX = marks::kNever, .turnsZ = marks::kNever,
        .at = {{0, kZ, 14.7f}, {0, kYaw, kHalfTurn, 1e-5f}, {75, kZ, 3.6f, 0.01f}, {107, kYaw, 1.0964f * kHalfTurn, 0.003f},
               {157, kRoll, 0.0005f * 50 * 51 / 2, 1e-4f}},
        .ways = {{0, 74, kZ, -1}, {74, 107, kZ, 0}, {74, 107, kX, 0}, {76, 86, kYaw, 1}, {107, 250, kX, -1},
                 {107, 250, kZ, -1}, {107, 250, kRoll, 1}},
        .gone = 295, .sounds = {{kSeEnemyBulletSmall, {107}}}},
       fighterEnd},
      {"fighter from the left", K::kFighterLeft, 12,
       {.states = {{0, 1}, {76, 2}, {107, 3}}, .turnsX = marks::kNever, .turnsZ = marks::kNever,
        .at = {{0, kX, -19.7f}, {0, kZ, 3.0f}, {0, kYaw, 0.5f * kHalfTurn, 1e-5f}, {75, kX, -8.6f, 0.01f},
               {107, kYaw, 0.7241f * kHalfTurn, 0.003f}},
        .ways = {{0, 74, kX, 1}, {74, 107, kX, 0}, {76, 86, kYaw, 1}, {107, 250, kX, 1}, {107, 250, kZ, -1},
                 {107, 250, kRoll, 1}},
        .gone = 308, .sounds = {{kSeEnemyBulletSmall, {107}}}},
       fighterEnd},
      {"fighter from the right", K::kFighterRight, 12,
       {.states = {{0, 1}, {76, 2}, {107, 3}}, .turnsX = marks::kNever, .turnsZ = marks::kNever,
        .at = {{0, kX, 19.7f}, {0, kYaw, 1.5f * kHalfTurn, 1e-5f}, {75, kX, 8.6f, 0.01f},
               {107, kYaw, 1.2037f * kHalfTurn, 0.003f}},
        .ways = {{0, 74, kX, -1}, {74, 107, kX, 0}, {76, 86, kYaw, -1}, {107, 250, kX, -1}, {107, 250, kZ, -1},
                 {107, 250, kRoll, 1}},
        .gone = 300, .sounds = {{kSeEnemyBulletSmall, {107}}}},
       fighterEnd},
      // Never fires; its first step of the turn takes its heading from 0
      // round to 1.99, its yaw with it.
      {"fighter from behind", K::kFighterBehind, 20,
       {.states = {{0, 1}, {76, 2}, {107, 3}}, .turnsX = marks::kNever, .turnsZ = marks::kNever,
        .at = {{0, kZ, -14.7f}, {0, kYaw, 0.0f}, {75, kZ, -3.6f, 0.01f}, {77, kYaw, 1.99f * kHalfTurn, 1e-4f},
               {107, kYaw, 1.69f * kHalfTurn, 1e-4f}},
        .ways = {{0, 74, kZ, 1}, {74, 107, kZ, 0}, {77, 107, kYaw, -1}, {107, 250, kX, -1}, {107, 250, kZ, 1},
                 {107, 250, kRoll, 1}},
        .gone = 314, .sounds = {{kSeEnemyBulletSmall, {}}}},
       fighterEnd},
      // Down the field a 32nd of the way to z 5 (0.4 at most), past 7 at
      // work from its frame 52 (a volley every 32 for 180 frames, its pods
      // with sound 19), keeping that last speed of about 0.06 down the
      // field; rolling 0.02 a frame all the while, one way on the left of
      // the field and the other way on the right.
      {"pod carrier on the left", K::kPodCarrier, 10,
       {.states = {{0, 1}, {52, 2}, {233, 3}}, .turnsX = marks::kNever, .turnsZ = marks::kNever,
        .at = {{0, kZ, 14.95f}, {0, kYaw, kHalfTurn, 1e-5f}, {0, kRoll, 0.02f}, {233, kZ, -4.24f, 0.01f}},
        .ways = {{0, 500, kZ, -1}, {0, 500, kX, 0}, {0, 500, kRoll, 1}},
        .gone = 512, .sounds = {{kSeMissile, {84, 116, 148, 180, 212}}}},
       {.points = 8000, .items = ring, .firstExplosion = kExplosionBig, .wreck = 0, .sounds = {{kSeExplode3, {0}}}}},
      {"pod carrier on the right", K::kPodCarrier, 20,
       {.states = {{0, 1}, {52, 2}, {233, 3}},
        .at = {{0, kRoll, -0.02f}}, .ways = {{0, 500, kRoll, -1}}, .gone = 512},
       {.points = 8000, .items = ring, .firstExplosion = kExplosionBig, .wreck = 0, .sounds = {{kSeExplode3, {0}}}}},
      // Down at 0.2 at most, at work from its frame 56 for 600 frames,
      // settling at z 5 and at the ship's x, a 32nd of the way a frame,
      // without a roll; then away up the field, 0.01 faster a frame. Its
      // end: the ring of 32 blasts (sound 1), then the carrier's (sound 2).
      {"heavy carrier", K::kHeavyCarrier, 20,
       {.states = {{0, 1}, {56, 2}, {657, 3}}, .turnsX = marks::kNever, .turnsZ = {658},
        .at = {{0, kZ, 14.95f}, {0, kYaw, kHalfTurn, 1e-5f}, {656, kZ, 5.0f, 1e-3f}, {656, kX, 2.0f, 1e-3f}},
        .ways = {{0, 300, kZ, -1}, {57, 300, kX, -1}, {0, 700, kRoll, 0}, {658, 800, kZ, 1}},
        .gone = 819, .sounds = {{kSeMissile, heavyPods}, {kSeEnemyBulletSmall, heavyStreams}}},
       {.points = 25600, .items = ring, .firstExplosion = kExplosionBlast, .wreck = 0,
        .sounds = {{kSeExplode2, {0}}, {kSeExplode3, {0}}},
        .explosions = {{kExplosionBlast, std::vector<int64_t>(32, 0)}, {kExplosionBig, {0}}}}},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.what) + " (kind " + std::to_string(r.kind) + ")");
    {
      GameHarness game({.shipCannotBeHit = true});
      harness::ShipInPlay(2.0f, -6.0f, 100000);
      const int64_t frames = r.path.gone == marks::kNotRead ? 300 : r.path.gone + 10;
      EXPECT_TRUE(marks::Holds(lives::Follow(game, new K(r.kind, r.column), {.frames = frames}), r.path));
    }
    GameHarness game({.shipCannotBeHit = true});
    harness::ShipInPlay(2.0f, -6.0f, 100000);
    EXPECT_TRUE(marks::Holds(lives::Follow(game, new K(r.kind, r.column), {.frames = 40, .killAt = 30}), r.death));
  }
}

// What each kind launches and where from, from where it stood as it did
// (the ship at (2, -6)), by the frame of its life: the fighter from behind
// marks itself with a sight as it comes (on it after its first move of
// 0.3); the pod carrier (on the left) its two exhaust flames on its stern
// (its offsets scaled 2.8, turned about with it, set on it after its first
// move of 0.05) as it comes, then on each volley its pods from 0.5 either
// side and 0.2 ahead of it, drifting out and down the field (launched at
// 0.3 and 0.2, each held to a mine's top speed of 0.1 in its first move),
// the left one first; the heavy carrier the same pods, and its side
// streams from its guns 1 either side, the left one's pair first.
TEST(GEnemyA05S01, EachKindLaunchesFromItsPlace) {
  using launches::Launch;
  const auto pods = [](int64_t f) {
    return std::vector<Launch>{{f, "CEnemyWeapons 0", {{"x", -0.5f}, {"z", 0.2f}, {"vx", -0.1f}, {"vz", -0.1f}}},
                               {f, "CEnemyWeapons 0", {{"x", 0.5f}, {"z", 0.2f}, {"vx", 0.1f}, {"vz", -0.1f}}}};
  };
  std::vector<Launch> carrier = {{0, "CEnemyEffectCommonParent 3", {{"x", -0.19f * 2.8f}, {"z", 0.6f * 2.8f - 0.05f}}},
                                 {0, "CEnemyEffectCommonParent 3", {{"x", 0.19f * 2.8f}, {"z", 0.6f * 2.8f - 0.05f}}}};
  for (int64_t f : {84, 116, 148, 180, 212})
    for (const Launch& l : pods(f)) carrier.push_back(l);
  std::vector<Launch> heavy;
  for (int64_t k = 4; k <= 600; k += 4) {
    const int64_t f = 56 + k;
    if (k % 32 == 0)
      for (const Launch& l : pods(f)) heavy.push_back(l);
    for (float side : {-1.0f, 1.0f})
      for (float speed : {0.16f, 0.165f})
        heavy.push_back({f, "bullet 1", {{"x", side}, {"z", 0.0f}, {"speed", speed}}});
  }
  struct Row {
    const char* what;
    int32_t kind, column;
    int64_t frames;
    std::vector<std::string> names;
    std::vector<Launch> table;
  };
  const Row rows[] = {
      {"fighter from behind",
       K::kFighterBehind,
       20,
       5,
       {"CEnemyEffectCommon 9"},
       {{0, "CEnemyEffectCommon 9", {{"x", 0.0f}, {"z", 0.3f}}}}},
      {"pod carrier on the left", K::kPodCarrier, 10, 300, {"CEnemyWeapons", "CEnemyEffectCommonParent 3"}, carrier},
      {"heavy carrier", K::kHeavyCarrier, 20, 660, {"CEnemyWeapons", "bullet 1"}, heavy},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameHarness game({.shipCannotBeHit = true});
    harness::ShipInPlay(2.0f, -6.0f, 100000);
    auto* e = new K(r.kind, r.column);
    launches::Log<CENormalAttack, CEnemyWeapons, CEnemyEffectCommon, CEnemyEffectCommonParent> log(e);
    const lives::Life life = log.Follow(game, e, {.frames = r.frames});
    std::vector<Launch> read;
    for (const Launch& l : log.Launches())
      for (const std::string& n : r.names)
        if (l.what.compare(0, n.size(), n) == 0) {
          read.push_back(l);
          break;
        }
    EXPECT_TRUE(launches::Are(read, r.table, 1e-3f)) << life.Story();
  }
}

// Leaving after its 600 frames at work, the heavy carrier stops following
// the ship sideways (its sideways speed down to a 32nd each frame) and
// speeds up the field 0.01 a frame faster: the ship moved aside near the
// end of its work, it is still sliding after it as it leaves.
TEST(GEnemyA05S01, TheHeavyCarrierLeavesStraightUpTheField) {
  GameHarness game({.shipCannotBeHit = true});
  CEnemyPlayer* ship = harness::ShipInPlay(2.0f, -6.0f, 100000);
  auto* e = new K(K::kHeavyCarrier, 15);
  const lives::Life life = lives::Follow(game, e, {.frames = 700, .before = [&](int64_t f) {
                                                     if (f == 640) ship->modelBlock.x = -4.0f;
                                                   }});
  int64_t leaving = -1;
  for (const auto& [frame, state] : life.States())
    if (state == 3) leaving = frame;
  ASSERT_GT(leaving, 0) << life.Story();
  EXPECT_GT(std::fabs(life.Moved(leaving - 1, leaving).x), 0.05f) << "it was sliding after the ship\n" << life.Story();
  for (int64_t f = leaving + 1; f < leaving + 30; ++f) {
    const plat::Vector3 step = life.Moved(f - 1, f), before = life.Moved(f - 2, f - 1);
    EXPECT_NEAR(step.x, before.x / 32.0f, 1e-6f) << "its sideways step on frame " << f - leaving << " of its leaving";
    EXPECT_NEAR(step.z - before.z, 0.01f, 1e-5f) << "its step up the field on frame " << f - leaving;
  }
}

struct Fan {
  int64_t frame = -1;    // the frame it came on, -1 none
  int64_t stopped = -1;  // the frame the fighter stopped and took its aim
  std::vector<float> headings;
  SpeedsSeen speeds;
  float aimTaken = 0.0f, headingThen = 0.0f;
};

// Plays a fighter until its fan (or 200 frames); the ship at (x, z) or none.
Fan FlyFighter(int32_t kind, int32_t difficulty, bool ship = true, float shipX = 3.0f, float shipZ = -6.0f,
               bool destroyInTurn = false) {
  GameHarness game({.startGame = ship, .difficulty = difficulty});
  if (ship) harness::ShipInPlay(shipX, shipZ, 100000);
  auto* e = new K(kind, 12);
  ObjectRef<K> fighter(e);
  Fan fan;
  for (int64_t frame = 1; frame <= 200 && fan.frame < 0; ++frame) {
    if (destroyInTurn && fighter.Live() != nullptr && fighter->workInt[K::kState] == 2) fighter->life = 0;
    game.Step();
    const std::vector<CENormalAttack*> fired = FiredThisFrame(0);
    if (fan.stopped < 0 && fighter.Live() != nullptr && fighter->workInt[K::kState] == 2) fan.stopped = frame;
    if (fired.empty()) continue;
    fan.frame = frame;
    for (const CENormalAttack* b : fired) fan.headings.push_back(b->workFloat[0]);
    fan.speeds.AddAll(fired);
    fan.aimTaken = e->workFloat[K::kAim];
    fan.headingThen = e->workFloat[K::kHeading];
  }
  return fan;
}

// Each fighter fires one fan on the frame after its 30 frames of turning
// (about 75 of braking before them), at the aim it took as it stopped: three
// bullets at 0.2, five on hard; the one from behind never fires.
TEST(GEnemyA05S01, FightersFireAFanOnceTheyHaveTurned) {
  struct Case {
    int32_t kind, difficulty;
    size_t bullets;
  };
  constexpr Case kCases[] = {
      {K::kFighterTop, 0, 3},   {K::kFighterTop, 1, 3},    {K::kFighterTop, 2, 5},    {K::kFighterLeft, 1, 3},
      {K::kFighterRight, 2, 5}, {K::kFighterBehind, 1, 0}, {K::kFighterBehind, 2, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " difficulty " + std::to_string(c.difficulty));
    const Fan fan = FlyFighter(c.kind, c.difficulty);
    ASSERT_EQ(fan.headings.size(), c.bullets);
    if (c.bullets == 0) continue;
    // 0.3 less 0.004 a frame in single precision: 76 frames to a stop.
    EXPECT_EQ(fan.stopped, 1 + 76);
    EXPECT_EQ(fan.frame, fan.stopped + 31);
    std::vector<float> expected{fan.aimTaken, fan.aimTaken + 0.02f, fan.aimTaken - 0.02f};
    if (c.bullets == 5) expected.insert(expected.end(), {fan.aimTaken + 0.2f, fan.aimTaken - 0.2f});
    EXPECT_EQ(fan.headings, expected) << "the fan's headings";
    EXPECT_TRUE(SpeedsAre(fan.speeds, {0.2f})) << "the fan's bullets (the outer two on hard)";
    EXPECT_NE(fan.headingThen, fan.aimTaken) << "the fan goes where it aimed, not where it has turned";
  }
}

TEST(GEnemyA05S01, AFighterDestroyedBeforeItsFanNeverFires) {
  EXPECT_EQ(FlyFighter(K::kFighterTop, 2, true, 3.0f, -6.0f, true).frame, -1);
}

// Without a ship the fighters aim at the origin.
TEST(GEnemyA05S01, WithoutAShipFightersAimAtTheOrigin) {
  const Fan fan = FlyFighter(K::kFighterTop, 1, false);
  ASSERT_EQ(fan.headings.size(), 3u);
  // It stopped 0.3 x 75 frames (less its braking) below where it came in.
  EXPECT_NEAR(fan.aimTaken, zet::GetDirectionAngle({-3.0f, 0.0f, 15.0f - 11.4f}, {0.0f, 0.0f, 0.0f}), 0.01f);
}

// The pod carrier eases in and, once past z 7, launches a pair of pods and
// fires a pair at the ship (kind 2, at 0.18 and 0.185, along its bearing of
// the ship) every 32 frames, five times.
TEST(GEnemyA05S01, PodCarrierLaunchesFiveVolleys) {
  GameHarness game;
  harness::ShipInPlay(2.0f, -6.0f, 100000);
  ObjectRef<K> carrier(new K(K::kPodCarrier, 15));
  int64_t settled = -1;
  int32_t lastState = 0;
  std::vector<int64_t> volleys;
  volleys::Log<> pairs;
  // Until it has drifted off the field and gone.
  for (int64_t frame = 1; frame <= 600 && carrier.Live() != nullptr; ++frame) {
    const plat::Vector3 from = carrier->GetPosition();  // where it aims from, before it moves
    pairs.Step(game, frame, harness::OfKind{2});
    pairs.LastAlongLine(zet::GetDirectionAngle(from, gPlayer->GetPosition()));
    const K* e = carrier.Live();
    if (e == nullptr) break;
    lastState = e->workInt[K::kState];
    if (settled < 0 && lastState == 2) settled = frame;
    if (!FiredThisFrame(2).empty()) {
      volleys.push_back(frame - settled);
      EXPECT_EQ(FiredThisFrame(2).size(), 2u);
      // Its pods, out to either side: moved once, drifting out and down.
      int pods = 0;
      for (const CEnemyWeapons* pod : FindObjects<CEnemyWeapons>()) {
        if (pod->workInt[kWeaponFrame] != 1) continue;
        ++pods;
        EXPECT_EQ(pod->kind, kWeaponMine);
        EXPECT_NEAR(std::fabs(pod->GetX() - e->GetX()), 0.5f, 0.35f);
      }
      EXPECT_EQ(pods, 2);
    }
  }
  EXPECT_EQ(volleys, (std::vector<int64_t>{32, 64, 96, 128, 160}));
  const volleys::Written pair = {{2, 0.0f, 0.18f}, {2, 0.0f, 0.185f}};
  EXPECT_TRUE(volleys::ShotsAre(pairs, std::vector(5, pair))) << "the pairs, at the ship";
  EXPECT_EQ(game.SoundCount(kSeMissile), 5);
  EXPECT_EQ(lastState, 3);
}

// The heavy carrier's side streams over its 600 frames: four bullets (at
// 0.16 and 0.165 from either side) every 8, 4 or 2 frames by difficulty,
// the left pair turned the spread from its aim at the ship one way, the
// right pair the other, the spread opening by the frames since the last
// pair over 64 (the same 600 / 64 half-turns on each).
TEST(GEnemyA05S01, HeavyCarrierSideStreamsByDifficulty) {
  struct Case {
    int32_t difficulty;
    int volleys;
    int64_t every;
  };
  for (const Case& c : {Case{0, 75, 8}, Case{1, 150, 4}, Case{2, 300, 2}}) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    GameHarness game({.difficulty = c.difficulty});
    harness::ShipInPlay(2.0f, -6.0f, 100000);
    auto* e = new K(K::kHeavyCarrier, 15);
    e->life = 1000000;
    int sideBullets = 0;
    std::vector<int64_t> volleys;
    SpeedsSeen speeds;
    volleys::Log<> streams;
    while (e->workInt[K::kState] < 3 && game.Frame() < 2000) {
      const plat::Vector3 from = e->GetPosition();  // where it aims from, before it moves
      streams.Step(game, game.Frame() + 1, harness::OfKind{1});
      streams.LastAlongLine(zet::GetDirectionAngle(from, gPlayer->GetPosition()));
      const std::vector<CENormalAttack*> fired = FiredThisFrame(1);
      sideBullets += static_cast<int>(fired.size());
      speeds.AddAll(fired);
      if (!fired.empty()) volleys.push_back(game.Frame());
    }
    EXPECT_EQ(sideBullets, 4 * c.volleys) << "the side streams' bullets";
    EXPECT_EQ(harness::FrameGaps(volleys), std::set<int64_t>{c.every}) << "frames between the side streams' volleys";
    EXPECT_TRUE(SpeedsAre(speeds, {0.16f, 0.165f})) << "the side streams' bullets";
    EXPECT_EQ(e->workFloat[K::kSpread], 9.375f) << "the side streams' spread";
    std::vector<volleys::Written> opening;
    float spread = 0.0f;
    for (int v = 0; v < c.volleys; ++v, spread += static_cast<float>(c.every) / 64.0f)
      opening.push_back({{1, -spread, 0.16f}, {1, -spread, 0.165f}, {1, spread, 0.16f}, {1, spread, 0.165f}});
    EXPECT_TRUE(volleys::ShotsAre(streams, opening)) << "the side streams, left then right of the aim";
    EXPECT_NEAR(e->GetX(), 2.0f, 0.05f) << "it followed the ship sideways";
    EXPECT_NEAR(e->GetZ(), 5.0f, 0.05f);
  }
}

// Destroyed, the heavy carrier lets the extra wave in and blows up in a
// ring of 32 explosions flying out at 0.3, then in the pod carrier's blast;
// the flag stays on for a second one.
// The explosions the dying leave, by kind.
class DeathRecorder final : public DeathSpawns {
 public:
  DeathRecorder() : previous_(SetDeathSpawns(this)) {}
  ~DeathRecorder() override { SetDeathSpawns(previous_); }
  void Explosion(int32_t kind, const CEnemyRender3D&) override { explosions.push_back(kind); }
  std::vector<int32_t> explosions;

 private:
  DeathSpawns* previous_;
};

TEST(GEnemyA05S01, HeavyCarrierDestructionOpensTheExtraWave) {
  GameHarness game;
  DeathRecorder deaths;
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  gExtraWave = 0;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto* e = new K(K::kHeavyCarrier, 15);
    game.Step(20);
    e->life = 0;
    game.Step();
    EXPECT_EQ(gExtraWave, 1);
    EXPECT_EQ(harness::CountObjects<K>(), 0u);
    // The ring: one blast flying out every 32nd of a turn.
    std::vector<bool> ring(32, false);
    int blasts = 0;
    for (const CEnemyExplode* x : FindObjects<CEnemyExplode>()) {
      if (x->Kind() != kExplosionBlast) continue;
      ++blasts;
      for (int k = 0; k < 32; ++k) {
        const float a = static_cast<float>(k) * 3.141592f / 16.0f;
        if (std::fabs(x->velocityX - 0.3f * std::sin(a)) < 1e-5f &&
            std::fabs(x->velocityZ - 0.3f * std::cos(a)) < 1e-5f)
          ring[static_cast<size_t>(k)] = true;
      }
    }
    EXPECT_EQ(blasts, 32);
    EXPECT_EQ(std::count(ring.begin(), ring.end(), true), 32);
  }
  // Then each time the death's own: the carriers' blast.
  EXPECT_EQ(deaths.explosions, (std::vector<int32_t>{kDestroyWithItemRing, kDestroyWithItemRing}));
}

}  // namespace
}  // namespace area5_test::genemy_a05_s01_test
