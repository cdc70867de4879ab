// Area 2's craft and boss bits: their figures, the craft's bursts, the loop
// launcher's one turn, the second claw's single salvo, the bits that cannot
// be hit for their first 70 frames and go when the boss says, and the
// debris' passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/render/DrawSink.h"
#include "game/areas/area2/enemies/GEnemyA02P01.h"
#include "game/areas/area2/enemies/GEnemyA02S01.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area2/Area2Volleys.h"
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/game/areas/common/Origins.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area2_test::genemy_a02_p01_test {
namespace {

using harness::GameHarness;
using P = GEnemyA02P01;

// A parent that stays where it is put and is drawn (so its frame is kept).
class StillParent final : public CEnemyRender3D {
 public:
  StillParent(float x, float z) : CEnemyRender3D(0) {
    SetModel(this, kModelPlaceholder);
    modelBlock.x = x;
    modelBlock.z = z;
  }
  void Move() override {}
};

TEST(GEnemyA02P01, ConstructionTable) {
  struct Row {
    int32_t kind;
    int model;
    int32_t life, points, destruction;
    float scale;
    float halfX, halfY, halfZ;
    bool blocks;
    uint8_t armouredTarget;
    bool linked;
  };
  constexpr Row kRows[] = {
      {P::kCraft, 127, 25, 1000, kDestroyWithItem, 0.5f, 0.8f, 0.8f, 0.8f, false, 0, true},
      {P::kLoopLauncher, 100, 1, 0, kDestroyQuietly, 1.0f, 0.0f, 0.7f, 0.0f, true, 0, true},
      {P::kSecondClaw, 316, 1000, 6000, kDestroyWithItemRing, 4.0f, 0.6f, 0.5f, 1.2f, false, 1, false},
      {P::kLaserBit, 317, 1000, 2000, kDestroyWithItemRing, 0.4f, 0.0f, 0.0f, 0.0f, false, 1, true},
      {P::kMissileBit, 317, 1000, 2000, kDestroyWithItemRing, 0.4f, 0.0f, 0.0f, 0.0f, false, 1, true},
      {P::kDebris, 100, 0, 0, kDestroyLivesOn, 1.2f, 0.0f, 0.0f, 0.0f, false, 0, false},
  };
  GameHarness game;
  auto* parent = new StillParent(0.0f, 0.0f);
  for (const Row& r : kRows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    const P& e = *new P(r.kind, parent, 3.0f, 0.5f, -2.0f, 1);
    EXPECT_EQ(e.model, zet::GetDrawSink().ModelSlot(r.model));
    EXPECT_EQ(e.life, r.life);
    EXPECT_EQ(e.points, r.points);
    EXPECT_EQ(e.destructionClass, r.destruction);
    EXPECT_EQ(e.modelBlock.scale, r.scale);
    EXPECT_EQ(e.halfExtentX, r.halfX);
    EXPECT_EQ(e.halfExtentY, r.halfY);
    EXPECT_EQ(e.halfExtentZ, r.halfZ);
    EXPECT_EQ(e.hitFlags.shotHit, r.blocks ? kHitBlocks : kHitTakesDamage);
    EXPECT_EQ(e.hitFlags.blastHit, r.blocks ? kHitBlocks : kHitTakesDamage);
    EXPECT_EQ(e.hitFlags.playerHarm, r.blocks ? kHarmBody : kHarmAttack);
    EXPECT_EQ(e.homingTarget, r.blocks ? 0 : 1);
    EXPECT_EQ(e.saberTarget, r.armouredTarget);
    EXPECT_EQ(e.armour, 0);
    EXPECT_EQ(GetParent(&e), r.linked ? parent : nullptr);
    if (r.linked) {
      EXPECT_EQ(e.workFloat[P::kOffsetX], 3.0f);
      EXPECT_EQ(e.workFloat[P::kOffsetY], 0.5f);
      EXPECT_EQ(e.workFloat[P::kOffsetZ], -2.0f);
    }
    if (r.kind == P::kSecondClaw) {
      EXPECT_EQ(e.GetX(), 3.0f);
      EXPECT_EQ(e.GetY(), 0.0f);
      EXPECT_EQ(e.GetZ(), -2.0f);
    }
    EXPECT_EQ(e.workInt[P::kSide], r.kind == P::kLaserBit || r.kind == P::kMissileBit ? 1 : 0);
    EXPECT_EQ(e.listChoice, r.kind == P::kDebris ? 0 : 1);
    EXPECT_FLOAT_EQ(e.modelBlock.yaw, r.kind == P::kCraft ? 3.14159265f : 0.0f);
  }
}

// A craft fires once every 64 frames from its 64th: two shots on easy,
// three on normal and hard, each (kind 3, speed 0.15) at the ship.
TEST(GEnemyA02P01, CraftBurstsByDifficulty) {
  for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
    SCOPED_TRACE(harness::DifficultyName(difficulty));
    GameHarness game({.difficulty = difficulty});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    const P* craft = new P(P::kCraft, new StillParent(2.0f, 4.0f), 0.0f, 0.0f, 0.0f, 0);
    std::vector<int64_t> shots;
    for (int frame = 0; frame < 140; ++frame) {
      const float aim = area2_test::AimAtShip(*craft);
      game.Step();
      // A bullet made this frame has made its first move.
      for (const CENormalAttack* b : harness::FindObjects<CENormalAttack>()) {
        if (b->workInt[0] != 1) continue;
        shots.push_back(game.Frame());
        EXPECT_EQ(b->kind, 3);
        EXPECT_NEAR(area2_test::HeadingOf(*b), aim, 1e-4f) << "at the ship, frame " << game.Frame();
        EXPECT_FLOAT_EQ(area2_test::SpeedOf(*b), 0.15f);
      }
    }
    const std::vector<std::vector<int64_t>> kExpected = {{64, 72, 128, 136}, {64, 68, 72, 128, 132, 136}};
    EXPECT_EQ(shots, kExpected[difficulty == 0 ? 0 : 1]);
    EXPECT_EQ(game.SoundCount(kSeEnemyBulletSmall), static_cast<int>(shots.size()));
  }
}

// The loop launcher turns its craft a full roll in 126 frames and goes on
// its 127th; its craft, which moves after it, goes in the same frame,
// without an explosion.
TEST(GEnemyA02P01, LoopLauncherRemovesItselfAfter126Frames) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  auto* launcher = new P(P::kLoopLauncher, new StillParent(0.0f, 3.0f), 0.0f, 0.0f, 0.0f, 0);
  game.Step();
  ASSERT_EQ(harness::CountObjects<P>(P::kCraft), 1u);
  const P* craft = harness::FindObject<P>(P::kCraft);
  EXPECT_EQ(GetParent(craft), launcher);
  EXPECT_NEAR(craft->GetX(), -5.0f, 1e-4f);
  float highest = 0.0f;
  for (int frame = 2; frame <= 126; ++frame) {
    game.Step();
    highest = std::max(highest, craft->GetY());
  }
  EXPECT_NEAR(highest, 5.0f, 0.05f) << "swung through the roll plane";
  EXPECT_EQ(harness::CountObjects<P>(P::kLoopLauncher), 1u);
  game.Step();
  EXPECT_EQ(harness::CountObjects<P>(), 0u);
  EXPECT_EQ(harness::CountObjects<CEnemyExplode>(), 0u);
}

// The armoured carrier drops a row of three launchers every 20 frames from
// its second, ten rows in all.
TEST(GEnemyA02P01, ArmouredCarrierDropsThirtyLaunchers) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  auto* carrier = new GEnemyA02S01(8, 0);
  const auto launchers = [] { return harness::CountObjects<P>(P::kLoopLauncher); };
  game.Step();
  EXPECT_EQ(launchers(), 0u);
  game.Step();
  EXPECT_EQ(launchers(), 3u);
  game.Step(19);
  EXPECT_EQ(launchers(), 3u);
  game.Step();
  EXPECT_EQ(launchers(), 6u);
  game.Step(80);
  EXPECT_EQ(launchers(), 18u);
  game.Step(188);
  EXPECT_EQ(carrier->workInt[GEnemyA02S01::kLaunches], 10);
  EXPECT_EQ(launchers(), 3u) << "only the last row, made at frame 182, turns on until 308";
}

// Where each carrier puts its craft, in the carrier's own frame (the craft
// turn with it): a ring carrier its five on a ring of 2.5 about its middle,
// a fifth of a turn apart from straight up the field; the armoured carrier
// each row of three loop launchers along its length, 5 before its middle,
// at it and 5 behind. Read three frames after each carrier is made.
TEST(GEnemyA02P01, CarriersPlaceTheirCraftInTheirOwnFrame) {
  std::vector<plat::Vector3> ring;
  for (int i = 0; i < 5; ++i) {
    const float a = 3.14159265f * 0.4f * static_cast<float>(i);
    ring.push_back({2.5f * std::sin(a), 0.0f, 2.5f * std::cos(a)});
  }
  const struct Row {
    int32_t variant;
    const char* what;
    int32_t kind;  // of the craft it puts out
    std::vector<plat::Vector3> at;
  } rows[] = {
      {5, "a ring carrier from the top", P::kCraft, ring},
      {6, "a ring carrier from the left", P::kCraft, ring},
      {7, "a ring carrier from the right", P::kCraft, ring},
      {8, "the armoured carrier", P::kLoopLauncher, {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.what) + " (variant " + std::to_string(r.variant) + ")");
    GameHarness game;
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    const GEnemyA02S01* carrier = new GEnemyA02S01(r.variant, 10);
    game.Step(3);
    const plat::Vector3 c = carrier->GetPosition();
    const float yaw = carrier->GetYaw();
    std::vector<const P*> craft;
    for (const P* o : harness::FindObjects<P>(r.kind))
      if (GetParent(o) == carrier) craft.push_back(o);
    ASSERT_EQ(craft.size(), r.at.size());
    for (size_t i = 0; i < craft.size(); ++i) {
      const float dx = craft[i]->GetX() - c.x, dz = craft[i]->GetZ() - c.z;
      const plat::Vector3 local{dx * std::cos(yaw) - dz * std::sin(yaw), craft[i]->GetY() - c.y,
                                dx * std::sin(yaw) + dz * std::cos(yaw)};
      EXPECT_NEAR(local.x, r.at[i].x, 1e-3f) << "craft " << i + 1 << " across the carrier";
      EXPECT_NEAR(local.y, r.at[i].y, 1e-3f) << "craft " << i + 1 << " above the carrier";
      EXPECT_NEAR(local.z, r.at[i].z, 1e-3f) << "craft " << i + 1 << " along the carrier";
    }
  }
}

// The claw fires its four missiles once, on the first frame it is at z 2 or
// below (kind 1: at 0.25 and -0.25 at speed 0.15, at 0.2 and -0.2 at 0.2);
// only on hard does it fire bullets to both sides: a pair (kind 1, speed
// 0.175, headings 0.5 and 1.5) every 8 frames, with sound 40.
TEST(GEnemyA02P01, SecondClawFiresItsSalvoOnce) {
  for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
    SCOPED_TRACE(harness::DifficultyName(difficulty));
    GameHarness game({.difficulty = difficulty});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* claw = new P(P::kSecondClaw, nullptr, 0.0f, 0.0f, 8.0f, 0);
    std::vector<float> zAtMove = {0.0f};  // by frame
    int64_t salvo = 0;
    std::vector<int64_t> shots;  // the frames of its pairs of bullets
    // Its first 120 frames, while it is inside the lines bullets are fired from.
    for (int frame = 0; frame < 120; ++frame) {
      zAtMove.push_back(claw->GetZ());
      const harness::Snapshot<CENormalAttack> before;
      game.Step();
      if (salvo == 0 && harness::CountObjects<CEneyMissile>() > 0) {
        salvo = game.Frame();
        std::vector<float> headings, speeds;
        for (const CEneyMissile* m : harness::FindObjects<CEneyMissile>()) {
          const volleys::Shot shot = volleys::ShotOf(*m);
          EXPECT_EQ(shot.kind, 1);
          // Its turn on its first move: 0.015 at most.
          const float heading = shot.heading < 1.0f ? shot.heading : shot.heading - 2.0f;
          headings.push_back(heading);
          speeds.push_back(shot.speed);
          EXPECT_FLOAT_EQ(shot.speed, std::fabs(heading) > 0.225f ? 0.15f : 0.2f)
              << "the missile at " << heading << ": the outer pair the slower";
        }
        EXPECT_TRUE(harness::FiguresNear(area2_test::Sorted(headings), {-0.25f, -0.2f, 0.2f, 0.25f}, 0.0151f))
            << "the salvo's headings";
        EXPECT_TRUE(harness::FiguresNear(area2_test::Sorted(speeds), {0.15f, 0.15f, 0.2f, 0.2f})) << "its speeds";
      }
      if (const auto pair = before.New(); !pair.empty()) {
        shots.push_back(game.Frame());
        EXPECT_TRUE(harness::FiguresNear(area2_test::HeadingsOf(pair), {0.5f, 1.5f})) << "straight left and right";
        EXPECT_TRUE(harness::FiguresNear(area2_test::SpeedsOf(pair), {0.175f, 0.175f}));
        for (const CENormalAttack* b : pair) EXPECT_EQ(b->kind, 1);
      }
    }
    ASSERT_GT(salvo, 1);
    EXPECT_EQ(harness::CountObjects<CEneyMissile>(), 4u);
    EXPECT_LE(zAtMove[salvo], 2.0f);
    EXPECT_GT(zAtMove[salvo - 1], 2.0f) << "the first frame at or below z 2";
    EXPECT_EQ(game.SoundCount(kSeMissile), 1);
    EXPECT_EQ(area2_test::SoundFrames(game, kSeEnemyBulletLarge), shots) << "sound 40 with each pair";
    EXPECT_EQ(harness::FrameGaps(shots), difficulty == 2 ? std::set<int64_t>{8} : std::set<int64_t>{})
        << "the frames between its pairs";
  }
}

// A bit has no box for its first 70 frames: the ship's shots pass through
// it. From its 71st it can be hit.
TEST(GEnemyA02P01, BossBitsCannotBeHitFor70Frames) {
  GameHarness game;
  harness::ShipInPlay(-1.0f, -6.0f, 100000);
  auto* bit = new P(P::kLaserBit, new StillParent(0.0f, 0.0f), -1.0f, 0.0f, 0.0f, 0);
  game.HoldPad(GameHarness::MappedButton("FIGHTER"));
  for (int frame = 1; frame <= 71; ++frame) {
    game.Step();
    ASSERT_EQ(bit->life, 1000) << "frame " << frame;
  }
  EXPECT_EQ(bit->halfExtentX, 0.4f);
  game.Step(10);
  EXPECT_LT(bit->life, 1000);
}

// A bit fires along the way it faces (its side's way, straight out from the
// boss beside which it hovers), by its counter before the frame: a laser
// bit one stopping laser (speed 0.23) every 80 frames from its 100th, from
// 0.25 to its right (+x), with the laser sound; a missile bit one missile
// (kind 0, speed 0.1, turning 0.001 at most on its first move) every 100
// from its 101st, from where it is, with the missile sound.
TEST(GEnemyA02P01, BossBitsFireTheWayTheyFace) {
  const struct Row {
    int32_t kind, side;
    float heading;
  } rows[] = {{P::kLaserBit, 0, 0.5f}, {P::kLaserBit, 1, 1.5f}, {P::kMissileBit, 0, 0.5f}, {P::kMissileBit, 1, 1.5f}};
  for (const Row& r : rows) {
    const bool laser = r.kind == P::kLaserBit;
    SCOPED_TRACE(std::string(laser ? "a laser bit" : "a missile bit") + " of side " + std::to_string(r.side));
    GameHarness game;
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* bit = new P(r.kind, new StillParent(0.0f, 6.0f), r.side == 0 ? 1.0f : -1.0f, 0.0f, 0.0f, r.side);
    volleys::Log<CENormalLaser001> lasers;
    volleys::Log<CEneyMissile> missiles;
    origins::Log<CENormalLaser001> laserFrom;
    origins::Log<CEneyMissile> missileFrom;
    for (int frame = 0; frame < 640; ++frame) {
      const int64_t counter = bit->workInt[P::kCounter];
      laserFrom.StepWith(
          [&] {
            missileFrom.StepWith([&] { missiles.StepWith([&] { lasers.Step(game, counter); }, game, counter); },
                                 *bit, counter);
          },
          *bit, counter);
    }
    std::vector<int64_t> frames;
    for (int64_t c = laser ? 100 : 101; c < 640; c += laser ? 80 : 100) frames.push_back(c);
    EXPECT_EQ((laser ? lasers.Frames() : missiles.Frames()), frames) << "its shots: its counter";
    EXPECT_TRUE((laser ? missiles.Frames() : lasers.Frames()).empty()) << "nothing else";
    if (laser) {
      EXPECT_TRUE(volleys::ShotsAre(lasers, std::vector(frames.size(), volleys::Written{{kLaserStops, r.heading, 0.23f}})))
          << "its lasers";
      EXPECT_TRUE(origins::Are(laserFrom, std::vector(frames.size(), std::vector<origins::Origin>{{0.25f, 0.0f}}), 1e-4f))
          << "its lasers from 0.25 to its right";
      EXPECT_EQ(area2_test::SoundFrames(game, kSeEnemyLaser1).size(), frames.size()) << "the laser sound with each";
    } else {
      EXPECT_TRUE(volleys::ShotsAre(missiles, std::vector(frames.size(), volleys::Written{{0, r.heading, 0.1f}}), 0.0011f))
          << "its missiles";
      EXPECT_TRUE(
          origins::Are(missileFrom, std::vector(frames.size(), std::vector<origins::Origin>{{0.0f, 0.0f}}), 1e-4f))
          << "its missiles from where it is";
      EXPECT_EQ(area2_test::SoundFrames(game, kSeMissile).size(), frames.size()) << "the missile sound with each";
    }
  }
}

// A bit goes when the boss raises its word: its life falls to 0 and it
// blows up that frame; otherwise it goes quietly at its 650th frame.
TEST(GEnemyA02P01, BitsEndWithTheBossWordOrAfter650Frames) {
  {
    GameHarness game;
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* boss = new StillParent(0.0f, 6.0f);
    new P(P::kMissileBit, boss, 1.0f, 0.0f, 0.0f, 1);
    game.Step(5);
    boss->workInt[P::kBitsEndWord] = 1;
    game.Step();
    EXPECT_EQ(harness::CountObjects<P>(), 0u);
  }
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  new P(P::kMissileBit, new StillParent(0.0f, 6.0f), 1.0f, 0.0f, 0.0f, 1);
  game.Step(650);
  EXPECT_EQ(harness::CountObjects<P>(), 1u);
  game.Step();
  EXPECT_EQ(harness::CountObjects<P>(), 0u);
  EXPECT_EQ(harness::CountObjects<CEnemyExplode>(), 0u);
}

// A turn from one angle (radians) to another, brought into [-pi, pi).
float TurnOf(float from, float to) {
  constexpr float kHalf = 3.14159265f;
  float turn = to - from;
  turn -= 2.0f * kHalf * std::floor((turn + kHalf) / (2.0f * kHalf));
  return turn;
}

// How each piece moves and spins, on a parent that stays at the origin: a
// craft spins (yaw -0.03, roll 0.1 a frame); a loop launcher rolls -0.05 a
// frame, so its craft, 5 to its left, swings up first; a second claw
// spins 0.05 a frame, faces down the field and falls from rest, 0.002 a
// frame faster each frame.
TEST(GEnemyA02P01, EachPieceSpinsAndFallsItsWay) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  auto* craft = new P(P::kCraft, new StillParent(0.0f, 20.0f), 0.0f, 0.0f, 0.0f, 0);
  const lives::Life crafts = lives::Follow(game, craft, {.frames = 10});
  EXPECT_NEAR(TurnOf(crafts.At(4).yaw, crafts.At(5).yaw), -0.03f, 1e-5f) << "a craft's yaw a frame";
  EXPECT_NEAR(TurnOf(crafts.At(4).roll, crafts.At(5).roll), 0.1f, 1e-5f) << "a craft's roll a frame";

  auto* launcher = new P(P::kLoopLauncher, new StillParent(0.0f, 20.0f), 0.0f, 0.0f, 0.0f, 0);
  const lives::Life launched = lives::Follow(game, launcher, {.frames = 10});
  EXPECT_NEAR(TurnOf(launched.At(4).roll, launched.At(5).roll), -0.05f, 1e-5f) << "a loop launcher's roll a frame";
  const P* swung = nullptr;
  for (const P* c : harness::FindObjects<P>(P::kCraft))
    if (GetParent(c) == launcher) swung = c;
  ASSERT_NE(swung, nullptr);
  EXPECT_GT(swung->GetY(), 2.0f) << "its craft swings up first";

  auto* claw = new P(P::kSecondClaw, nullptr, 0.0f, 0.0f, 12.0f, 0);
  const lives::Life clawed = lives::Follow(game, claw, {.frames = 20});
  EXPECT_FLOAT_EQ(clawed.At(5).yaw, 3.14159265f) << "the claw faces down the field";
  EXPECT_NEAR(TurnOf(clawed.At(4).roll, clawed.At(5).roll), 0.05f, 1e-5f) << "the claw's spin a frame";
  EXPECT_NEAR(clawed.Moved(0, 1).z, -0.002f, 1e-6f) << "it falls from rest";
  EXPECT_NEAR(clawed.Moved(10, 11).z, -0.002f * 11.0f, 1e-5f) << "0.002 a frame faster each frame";
}

// A boss bit on its parent, by its counter: it drifts up its parent's frame
// 0.01 a frame all its life; out to its side (side 0 to the left, side 1
// to the right) 0.03 a frame over its frames 70 to 89 and 0.01 over 90 to
// 196; holds 197 to 462; comes back in 0.01 a frame from 463, and goes at
// 650. It faces its side (yaw a quarter-turn) and rolls 0.05 a frame its
// side's way.
TEST(GEnemyA02P01, ABitDriftsOutHoldsAndComesBack) {
  for (const int32_t side : {0, 1}) {
    SCOPED_TRACE(side == 0 ? "side 0" : "side 1");
    const float s = side == 0 ? 1.0f : -1.0f;
    GameHarness game;
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* bit = new P(P::kMissileBit, new StillParent(0.0f, 0.0f), 0.0f, 0.0f, 0.0f, side);
    const lives::Life life = lives::Follow(game, bit, {.frames = 700});
    EXPECT_EQ(life.gone, 650) << "gone at its frame 650";
    const struct {
      int32_t from, to;
      float x;  // out to its side a frame
    } stretches[] = {{1, 69, 0.0f}, {70, 89, -0.03f}, {90, 196, -0.01f}, {197, 462, 0.0f}, {463, 649, 0.01f}};
    for (const auto& st : stretches) {
      for (int32_t k : {st.from, st.to}) {
        EXPECT_NEAR(life.Moved(k - 1, k).x, s * st.x, 1e-5f) << "its move across at its frame " << k;
        EXPECT_NEAR(life.Moved(k - 1, k).z, 0.01f, 1e-5f) << "its move up at its frame " << k;
      }
    }
    EXPECT_EQ(life.TurnsX(), std::vector<int64_t>{463}) << "it comes back in from its frame 463";
    EXPECT_FLOAT_EQ(life.At(10).yaw, s * 3.14159265f / 2.0f) << "facing its side";
    EXPECT_NEAR(TurnOf(life.At(10).roll, life.At(11).roll), s * 0.05f, 1e-5f) << "its roll a frame";
  }
}

// Each debris piece places its pass from the generator: under the play
// plane in the middle of the field, a piece of the five, at a scale and
// drift of its own; all go once the area is cleared.
TEST(GEnemyA02P01, DebrisPasses) {
  GameHarness game;
  for (int n = 0; n < 48; ++n) new P(P::kDebris, nullptr, 0.0f, 0.0f, 0.0f, 0);
  game.Step(2);
  const int models[5] = {128, 129, 130, 131, 133};
  ASSERT_EQ(harness::CountObjects<P>(), 48u);
  for (const P* d : harness::FindObjects<P>()) {
    EXPECT_EQ(d->workInt[P::kState], 2);
    const float x = d->GetX(), y = d->GetY();
    if (x > -15.0f && x < 15.0f) {
      EXPECT_LE(y, -4.0f);
    } else {
      EXPECT_LE(y, 1.0f);
    }
    EXPECT_GE(y, -38.0f);
    EXPECT_EQ(d->model, zet::GetDrawSink().ModelSlot(models[d->workInt[P::kPiece]]));
    EXPECT_GE(d->modelBlock.scale, 0.8f);
    EXPECT_LE(d->modelBlock.scale, 1.25f);
    EXPECT_LE(d->velocityZ, -0.05f);
    EXPECT_GE(d->velocityZ, -0.0581f);
  }
  gStagePhase = 5;
  game.Step();
  EXPECT_EQ(harness::CountObjects<P>(), 0u);
  gStagePhase = 0;
}

}  // namespace
}  // namespace area2_test::genemy_a02_p01_test
