// The turret carrier: how it is made, when its mounts open and its guns
// fire, how long a burst is on each difficulty, and a side carrier that
// starts below the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "game/areas/area1/enemies/CEM002.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/SoundEffects.h"
#include "tests/game/areas/common/LifeMarks.h"
#include "tests/game/areas/common/Origins.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/GameHarness.h"

namespace area1_test::cem002_test {
namespace {

using harness::GameHarness;

template <class T>
T* Only() {
  const std::vector<T*> found = harness::FindObjects<T>();
  return found.size() == 1 ? found.front() : nullptr;
}

TEST(CEM002, HullAndPiecesAsMade) {
  GameHarness game;
  auto* carrier = new CEM002(2, 20);
  EXPECT_EQ(carrier->GetX(), 5.0f);
  EXPECT_EQ(carrier->GetZ(), 15.0f);
  EXPECT_EQ(carrier->life, 600);
  EXPECT_EQ(carrier->points, 5000);
  EXPECT_EQ(carrier->modelBlock.scale, 3.0f);
  EXPECT_EQ(carrier->destructionClass, kDestroyWithItemRing);
  EXPECT_EQ(carrier->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(carrier->hitFlags.playerHarm, kHarmAttack);
  EXPECT_EQ(carrier->homingTarget + carrier->saberTarget + carrier->bladeStop, 3);
  EXPECT_EQ(harness::CountObjects<CEnemyDamageObject>(), 5u);

  game.Step();
  // The mounts, their guns and muzzles come in the first frame; none can be hit.
  const auto mounts = harness::FindObjects<CEM002_C001>();
  ASSERT_EQ(mounts.size(), 2u);
  EXPECT_EQ(mounts[0]->workInt[CEM002_C001::kIndex], 0);
  EXPECT_EQ(mounts[1]->workInt[CEM002_C001::kIndex], 1);
  EXPECT_EQ(harness::CountObjects<CEM002_C001_C001>(), 2u);
  EXPECT_EQ(harness::CountObjects<CEM002_C001_C001_C001>(), 2u);
  for (CEnemyGlobal* piece : harness::FindObjects<CEnemyRender3D>()) {
    if (dynamic_cast<CEM002_C001*>(piece) || dynamic_cast<CEM002_C001_C001*>(piece) ||
        dynamic_cast<CEM002_C001_C001_C001*>(piece)) {
      EXPECT_FALSE(piece->hitFlags.Any()) << harness::ClassName(*piece);
    }
  }
  KillObject(carrier);
  game.Step();
  EXPECT_EQ(harness::CountObjects<CEM002_C001_C001_C001>(), 0u) << "the pieces go with the hull";
}

// From the frame the top carrier slows (its state 2): the mounts turn for 24
// frames, 24/25 of a half-turn in all; the guns turn onto the ship from that
// frame and fire from frame 35.
TEST(CEM002, MountsOpenAndGunsAimThenFire) {
  GameHarness game;
  harness::ShipInPlay(6.0f, -6.0f, 100000);
  auto* carrier = new CEM002(2, 15);
  int64_t slowFrame = 0;
  while (carrier->workInt[CEM002::kState] != CEM002::kSlow && game.Frame() < 400) game.Step();
  slowFrame = game.Frame();
  ASSERT_EQ(carrier->workInt[CEM002::kState], CEM002::kSlow);
  EXPECT_LT(carrier->GetZ(), 6.0f);
  const auto mounts = harness::FindObjects<CEM002_C001>();
  const auto guns = harness::FindObjects<CEM002_C001_C001>();
  ASSERT_EQ(mounts.size(), 2u);
  ASSERT_EQ(guns.size(), 2u);
  EXPECT_EQ(mounts[0]->workInt[1], CEM002_C001::kOpening);
  EXPECT_EQ(guns[0]->workInt[1], CEM002_C001_C001::kAiming);
  game.Step(24);
  EXPECT_EQ(mounts[0]->workInt[1], CEM002_C001::kOpening);
  game.Step();
  EXPECT_EQ(mounts[0]->workInt[1], CEM002_C001::kOpen);
  EXPECT_NEAR(mounts[0]->modelBlock.pitch, 3.14159f + 24.0f * 0.125664f, 1e-4f);
  EXPECT_EQ(harness::CountObjects<CENormalAttack>(), 0u) << "no shot while the guns aim";
  // Frame 35 after the slow-down: the guns fire.
  game.Step(slowFrame + 35 - game.Frame());
  EXPECT_EQ(guns[0]->workInt[1], CEM002_C001_C001::kFiring);
  // Turned from straight down towards the ship at the lower right.
  const float aim = guns[0]->workFloat[CEM002_C001_C001::kAim];
  EXPECT_LT(aim, 1.0f);
  EXPECT_GT(aim, 0.5f);
  EXPECT_NEAR(guns[0]->modelBlock.yaw, 3.14159f * (1.0f + aim), 1e-5f);
}

// How a gun turns, frame by frame from the carrier's slowing: from the
// frame its mount starts to open until the end of its firing time (35 + 30
// frames on normal) each frame by a quarter of what is left to its bearing
// from where it stands to the ship, the shorter way and at most 0.02; then
// it keeps its heading.
TEST(CEM002, AGunTurnsAQuarterOfTheWayAtMost0_02AFrameThenHolds) {
  GameHarness game;
  harness::ShipInPlay(6.0f, -6.0f, 100000);
  auto* carrier = new CEM002(2, 15);
  while (carrier->workInt[CEM002::kState] != CEM002::kSlow && game.Frame() < 400) game.Step();
  ASSERT_EQ(carrier->workInt[CEM002::kState], CEM002::kSlow);
  const auto guns = harness::FindObjects<CEM002_C001_C001>();
  ASSERT_EQ(guns.size(), 2u);
  // The slowing frame was the guns' first of turning.
  for (const CEM002_C001_C001* gun : guns) EXPECT_EQ(gun->workInt[CEM002_C001_C001::kAimingFlag], 1);
  int capped = 0;
  for (int frame = 1; frame <= 35 + 30 + 10; ++frame) {
    float before[2];
    for (int g = 0; g < 2; ++g) before[g] = guns[static_cast<size_t>(g)]->workFloat[CEM002_C001_C001::kAim];
    game.Step();
    for (int g = 0; g < 2; ++g) {
      const CEM002_C001_C001& gun = *guns[static_cast<size_t>(g)];
      const float after = gun.workFloat[CEM002_C001_C001::kAim];
      float want = before[g];
      if (frame < 35 + 30) {
        // Its bearing from where it stands this frame, brought within a
        // half-turn of its heading.
        float a = zet::GetDirectionAngle(gun.GetPosition(), gPlayer->GetPosition());
        if (a < before[g] - 1.0f) a += 2.0f;
        if (a > before[g] + 1.0f) a -= 2.0f;
        const float step = std::clamp((a - before[g]) * 0.25f, -0.02f, 0.02f);
        capped += std::fabs(step) == 0.02f ? 1 : 0;
        want = before[g] + step;
      }
      EXPECT_NEAR(after, want, 2e-5f) << "gun " << g << ", frame " << frame << " from the slowing ("
                                      << (frame < 35 + 30 ? "turning" : "holding") << ")";
    }
  }
  EXPECT_GT(capped, 0) << "the turn reached its cap of 0.02 a frame";
  EXPECT_EQ(guns[0]->workInt[1], CEM002_C001_C001::kIdle);
}

// One burst per gun on each difficulty, the muzzles' counters set to a
// known phase just before the first frame the guns fire in (frame 1): a
// shot on every fourth value of the counter for 20, 30 or 50 frames, so 5,
// 7 or 8, and 12 or 13 shots. Each shot is a bullet at 0.15 along its gun's
// aim, on hard with a second at 0.2125, and comes with the bullet sound.
TEST(CEM002, BurstLengthFollowsTheDifficultyAndTheMuzzlePhase) {
  struct Case {
    int32_t difficulty;
    int32_t phase;        // the muzzle's counter just before the first firing frame
    int64_t first, last;  // the frames of the first and the last shot
  };
  constexpr Case kCases[] = {
      {0, 0, 4, 20}, {0, 1, 3, 19}, {0, 2, 2, 18}, {0, 3, 1, 17},  // 20 frames: always 5
      {1, 0, 4, 28}, {1, 1, 3, 27}, {1, 2, 2, 30}, {1, 3, 1, 29},  // 30 frames: 7 or 8
      {2, 0, 4, 48}, {2, 1, 3, 47}, {2, 2, 2, 50}, {2, 3, 1, 49},  // 50 frames: 12 or 13 pairs
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty) + ", muzzle phase " + std::to_string(c.phase));
    GameHarness game({.difficulty = c.difficulty});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* carrier = new CEM002(2, 15);
    game.Step();
    const auto guns = harness::FindObjects<CEM002_C001_C001>();
    const auto muzzles = harness::FindObjects<CEM002_C001_C001_C001>();
    ASSERT_EQ(guns.size(), 2u);
    // Up to the last aiming frame, then the phase.
    while (!(guns[0]->workInt[1] == CEM002_C001_C001::kAiming && guns[0]->workInt[0] == 34) && game.Frame() < 400)
      game.Step();
    ASSERT_EQ(guns[0]->workInt[0], 34);
    for (CEM002_C001_C001_C001* muzzle : muzzles) muzzle->workInt[0] = c.phase;
    volleys::Log<> log;
    origins::Log<CENormalAttack> from(origins::FirerAt::kAfterTheFrame);
    std::vector<volleys::Written> want;
    std::vector<std::vector<origins::Origin>> muzzleAt;
    for (int64_t frame = 1; frame <= 60; ++frame) {
      const size_t before = log.Volleys().size();
      from.StepWith([&] { log.Step(game, frame); }, *carrier, frame);
      if (log.Volleys().size() == before) continue;
      // Each muzzle fires along its gun's aim as it stands after the gun's
      // move, from the end of its barrel: 0.6 along the aim from its mount,
      // which sits 0.75 to the hull's right (index 0) or left and 0.15 back,
      // all three times over (the hull's scale); the hull faces down the
      // field. The open mount stands a 25th of a half-turn short of upright,
      // which tips the gun's and the muzzle's 0.2 each of height into depth.
      want.emplace_back();
      muzzleAt.emplace_back();
      const float tilt = kPi / 25.0f;
      for (size_t g = 0; g < guns.size(); ++g) {
        const float aim = guns[g]->workFloat[CEM002_C001_C001::kAim];
        const origins::Origin muzzle = {
            3.0f * ((g == 0 ? -0.75f : 0.75f) + 0.6f * std::sin(kPi * aim)),
            3.0f * (0.15f + 0.4f * std::sin(tilt) + 0.6f * std::cos(kPi * aim) * std::cos(tilt))};
        want.back().push_back({1, aim, 0.15f});
        muzzleAt.back().push_back(muzzle);
        if (c.difficulty == 2) {
          want.back().push_back({1, aim, 0.2125f});
          muzzleAt.back().push_back(muzzle);
        }
      }
    }
    EXPECT_EQ(guns[0]->workInt[1], CEM002_C001_C001::kIdle);
    std::vector<int64_t> shots;
    for (int64_t f = c.first; f <= c.last; f += 4) shots.push_back(f);
    EXPECT_EQ(log.Frames(), shots) << "the frames of the shots, counted from the first firing frame";
    EXPECT_TRUE(volleys::ShotsAre(log, want, 1e-6f)) << "each gun's bullets along its aim";
    EXPECT_TRUE(origins::Are(from, muzzleAt, 5e-3f)) << "each gun's bullets from the end of its barrel";
    EXPECT_TRUE(log.SoundedWithEach(game, kSeEnemyBulletSmall)) << "the bullet sound with each shot";
  }
}

// A side carrier starts below the play plane at the field's edge: x = -20
// counts as inside, but from column 30 on it starts below z = -14, never
// comes back, and goes on its 121st frame outside.
TEST(CEM002, SideCarrierBelowTheFieldIsRemovedAfter121Frames) {
  for (int32_t column : {30, 31}) {
    for (int32_t variant : {0, 1}) {
      SCOPED_TRACE("variant " + std::to_string(variant) + " column " + std::to_string(column));
      GameHarness game;
      auto* carrier = new CEM002(variant, column);
      EXPECT_EQ(carrier->GetX(), variant == 0 ? -20.0f : 20.0f);
      EXPECT_EQ(carrier->GetY(), -15.0f);
      EXPECT_EQ(carrier->GetZ(), 15.0f - static_cast<float>(column));
      EXPECT_NEAR(carrier->modelBlock.roll, variant == 0 ? -15.708f : 15.708f, 1e-3f);
      game.Step(120);
      ASSERT_EQ(Only<CEM002>(), carrier);
      EXPECT_EQ(carrier->outsideFrames, 120);
      game.Step();
      EXPECT_EQ(harness::CountObjects<CEM002>(), 0u);
    }
  }
}

// Each carrier's path from column 12, the ship at (2, -6), frames counted
// from its first. A side carrier comes in at z 3 from its edge below the
// plane, unwinding its five half-turns of roll (0.2 a frame at most, 10 by
// its 50th frame) and rising while it crosses
// towards 4 beyond the middle; within 2 of it it brakes to a stop within
// 0.25 of it (frame 151) and drifts down the field at 0.0625 until it
// passes z -3 and speeds away. The top carrier comes down at 0.0625,
// slows to 0.03 below z 6 and leaves at 0.1 below z 4. Shot down, each is
// worth 5000 and blows up with a ring of items.
TEST(CEM002, PathsAndEnds) {
  using marks::kRoll, marks::kX, marks::kY, marks::kZ;
  struct Row {
    int32_t variant;
    marks::Path path;
  };
  // clang-format off
  const Row rows[] = {
      {0, {.states = {{0, 1}, {109, 2}, {151, 3}, {184, 4}}, .turnsX = marks::kNever,
           .at = {{0, kX, -20.0f}, {0, kY, -15.0f}, {0, kZ, 3.0f}, {0, kRoll, -15.708f}, {50, kRoll, -15.708f + 10.0f},
                  {151, kX, 4.0f, 0.25f},
                  {151, kRoll, 0.0f}, {183, kZ, -3.0f, 0.0625f}},
           .ways = {{0, 150, kX, 1}, {0, 108, kY, 1}, {1, 100, kRoll, 1}, {152, 370, kX, 0}, {1, 370, kZ, -1}},
           .gone = 376}},
      {1, {.states = {{0, 1}, {109, 2}, {151, 3}, {184, 4}}, .turnsX = marks::kNever,
           .at = {{0, kX, 20.0f}, {0, kY, -15.0f}, {0, kRoll, 15.708f}, {50, kRoll, 15.708f - 10.0f},
                  {151, kX, -4.0f, 0.25f}, {151, kRoll, 0.0f}},
           .ways = {{0, 150, kX, -1}, {0, 108, kY, 1}, {1, 100, kRoll, -1}, {152, 370, kX, 0}, {1, 370, kZ, -1}},
           .gone = 376}},
      {2, {.states = {{0, 1}, {145, 2}, {210, 3}},
           .at = {{0, kX, -3.0f}, {0, kZ, 15.0f - 0.0625f}, {144, kZ, 6.0f, 0.07f}, {209, kZ, 4.0f, 0.04f},
                  {300, kZ, 3.957f - 9.0f, 0.01f}},
           .ways = {{0, 500, kZ, -1}, {0, 500, kX, 0}, {0, 500, kY, 0}}, .gone = 510}},
  };
  // clang-format on
  const marks::Death blownUp = {.points = 5000,
                                .items = std::vector<int32_t>(8, kItemGauge),
                                .firstExplosion = kExplosionBig,
                                .wreck = 0,
                                .sounds = {{kSeExplode3, {0}}}};
  for (const Row& r : rows) {
    SCOPED_TRACE("variant " + std::to_string(r.variant));
    {
      GameHarness game({.shipCannotBeHit = true});
      harness::ShipInPlay(2.0f, -6.0f);
      EXPECT_TRUE(marks::Holds(lives::Follow(game, new CEM002(r.variant, 12), {.frames = r.path.gone + 10}), r.path));
    }
    GameHarness game({.shipCannotBeHit = true});
    harness::ShipInPlay(2.0f, -6.0f);
    EXPECT_TRUE(marks::Holds(lives::Follow(game, new CEM002(r.variant, 12), {.frames = 200, .killAt = 150}), blownUp));
  }
}

TEST(CEM002, LeavesWithoutAShip) {
  GameHarness game({.startGame = false});
  auto* carrier = new CEM002(1, 5);
  game.Step();
  EXPECT_EQ(harness::CountObjects<CEM002>(), 0u) << "no ship, no carrier";
  EXPECT_EQ(harness::CountObjects<CEnemyDamageObject>(), 0u);
  static_cast<void>(carrier);
}

}  // namespace
}  // namespace area1_test::cem002_test
