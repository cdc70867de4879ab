// Area 2's medium craft: its figures and its hatches, when each pair of
// hatches fires, what each difficulty fires (on easy only the hatches'
// missiles), and which bodies turn to face the ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/DrawSink.h"
#include "game/areas/area2/enemies/GEnemyA02M01.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/NormalAttack.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/SoundEffects.h"
#include "tests/game/areas/area2/Area2Volleys.h"
#include "tests/game/areas/common/EnemyLife.h"
#include "tests/game/areas/common/Origins.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area2_test::genemy_a02_m01_test {
namespace {

using harness::GameHarness;

// The objects of a class that were not there the frame before.
template <class T>
class NewObjects {
 public:
  std::vector<T*> Take() {
    std::vector<T*> now = harness::FindObjects<T>(), made;
    for (T* o : now)
      if (std::find(seen_.begin(), seen_.end(), o) == seen_.end()) made.push_back(o);
    seen_ = now;
    return made;
  }

 private:
  std::vector<T*> seen_;
};

bool IsHatch(const GEnemyA02M01& e) {
  return e.variant == GEnemyA02M01::kLeftHatch || e.variant == GEnemyA02M01::kRightHatch;
}

TEST(GEnemyA02M01, ConstructionTable) {
  struct Row {
    int32_t variant;
    float x, z;  // from column 10
  };
  constexpr Row kRows[] = {{0, -5.0f, 15.0f}, {3, -15.0f, 5.0f}, {4, 15.0f, 5.0f}, {5, -15.0f, 5.0f}, {6, 15.0f, 5.0f}};
  for (const Row& r : kRows) {
    SCOPED_TRACE("variant " + std::to_string(r.variant));
    GameHarness game;
    const GEnemyA02M01& body = *new GEnemyA02M01(r.variant, 10, nullptr);
    EXPECT_EQ(body.model, zet::GetDrawSink().ModelSlot(122));
    EXPECT_EQ(body.life, 1200);
    EXPECT_EQ(body.points, 3500);
    EXPECT_EQ(body.destructionClass, kDestroyWithItemRing);
    EXPECT_EQ(body.modelBlock.scale, 3.5f);
    EXPECT_EQ(body.halfExtentX, 1.2f);
    EXPECT_EQ(body.halfExtentY, 1.2f);
    EXPECT_EQ(body.halfExtentZ, 1.2f);
    EXPECT_EQ(body.hitFlags.shotHit, kHitTakesDamage);
    EXPECT_EQ(body.hitFlags.blastHit, kHitTakesDamage);
    EXPECT_EQ(body.hitFlags.playerHarm, kHarmAttack);
    EXPECT_EQ(body.homingTarget, 1);
    EXPECT_EQ(body.bladeStop, 1);
    EXPECT_EQ(body.armour, 0);
    EXPECT_FLOAT_EQ(body.modelBlock.yaw, 3.14159265f);
    EXPECT_EQ(body.workFloat[GEnemyA02M01::kHeading], 1.0f);
    EXPECT_EQ(body.GetX(), r.x);
    EXPECT_EQ(body.GetY(), -20.0f);
    EXPECT_EQ(body.GetZ(), r.z);
    int pairs[3] = {};
    for (const GEnemyA02M01* h : harness::FindObjects<GEnemyA02M01>()) {
      if (!IsHatch(*h)) continue;
      EXPECT_EQ(GetParent(h), &body);
      EXPECT_EQ(GetOwner(h), &body);
      EXPECT_EQ(h->updateMode, 1);
      EXPECT_EQ(h->model, zet::GetDrawSink().ModelSlot(h->variant == GEnemyA02M01::kLeftHatch ? 123 : 124));
      EXPECT_FALSE(h->hitFlags.Any());
      EXPECT_EQ(h->homingTarget, 0);
      EXPECT_EQ(h->saberTarget, 0);
      ++pairs[h->workInt[GEnemyA02M01::kPair]];
    }
    EXPECT_EQ(pairs[0], 2);
    EXPECT_EQ(pairs[1], 2);
    EXPECT_EQ(pairs[2], 2);
  }
}

// A body alone over its whole life: the hatches' six missiles come in pairs
// on frames 108, 128 and 148 (each pair opens 60, 80 or 100 frames after the
// body is made, swings open over 16 frames and fires 30 frames later), on
// every difficulty, the same headings on each. On normal and hard the body
// fires three fans, 10 frames apart (its attack's frames 40, 50 and 60),
// each of six pairs (kind 1, speeds 0.1 to 0.225 in steps of 0.025) at its
// heading +-0.2, +-0.3 and +-0.45, with sound 39; on hard the frame after
// the first a ring of 16 (kind 6, speed 0.185, headings 0 to 1.875 in
// eighths). On easy the body fires nothing.
TEST(GEnemyA02M01, HatchMissilesOnEveryDifficultyFansAboveEasy) {
  struct Row {
    int32_t difficulty;
    std::vector<int64_t> fans;  // frames from the first
    bool ring;
  };
  const Row rows[] = {{0, {}, false}, {1, {0, 10, 20}, false}, {2, {0, 10, 20}, true}};
  const std::vector<float> fanSpeeds = area2_test::Repeated({0.1f, 0.125f, 0.15f, 0.175f, 0.2f, 0.225f}, 2);
  const float spreads[3] = {0.2f, 0.3f, 0.45f};
  std::vector<float> ringHeadings;
  for (int i = 0; i < 16; ++i) ringHeadings.push_back(0.125f * static_cast<float>(i));
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    GameHarness game({.difficulty = r.difficulty});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* body = new GEnemyA02M01(0, 15, nullptr);
    const ObjectRef<> alive(body);
    NewObjects<CEneyMissile> missiles;
    std::vector<int64_t> missileFrames, fanFrames, ringFrames;
    std::vector<volleys::Shot> missileShots;
    volleys::Log<CEneyMissile> missileLog;
    origins::Log<CEneyMissile> hatches;  // they ride the body where it stood before the frame
    volleys::Log<> fans;
    origins::Log<CENormalAttack> muzzles;
    for (int frame = 0; frame < 600 && alive.Live(); ++frame) {
      const harness::Snapshot<CENormalAttack> before;
      const int64_t at = game.Frame() + 1;
      hatches.StepWith(
          [&] {
            muzzles.StepWith([&] { fans.StepWith([&] { missileLog.Step(game, at); }, game, at, harness::OfKind{1}); },
                             *body, at, harness::OfKind{1});
          },
          *body, at);
      for (const CEneyMissile* m : missiles.Take()) {
        missileFrames.push_back(game.Frame());
        missileShots.push_back(volleys::ShotOf(*m));
      }
      if (const auto fan = before.New(harness::OfKind{1}); !fan.empty()) {
        fanFrames.push_back(game.Frame());
        const size_t n = std::min<size_t>(fanFrames.size(), 3) - 1;
        EXPECT_TRUE(
            harness::FiguresNear(area2_test::TurnsFrom(fan, 1.0f), area2_test::Repeated({spreads[n], -spreads[n]}, 6)))
            << "fan " << n + 1 << ": headings from the body's";
        EXPECT_TRUE(harness::FiguresNear(area2_test::SpeedsOf(fan), fanSpeeds)) << "fan " << n + 1 << ": speeds";
      }
      if (const auto ring = before.New(harness::OfKind{6}); !ring.empty()) {
        ringFrames.push_back(game.Frame());
        EXPECT_TRUE(harness::FiguresNear(area2_test::HeadingsOf(ring), ringHeadings)) << "the ring's headings";
        EXPECT_TRUE(harness::FiguresNear(area2_test::SpeedsOf(ring), std::vector<float>(16, 0.185f)))
            << "the ring's speeds";
      }
    }
    EXPECT_EQ(missileFrames, (std::vector<int64_t>{108, 108, 128, 128, 148, 148}));
    // Each pair's missiles (kind 0, speed 0.16) outwards from the body's
    // heading: the front pair 0.25 either side, each pair behind 0.1 more
    // (turning 0.01 at most on their first move).
    std::vector<float> headings, want;
    for (const volleys::Shot& m : missileShots) {
      headings.push_back(m.heading);
      EXPECT_EQ(m.kind, 0);
      EXPECT_FLOAT_EQ(m.speed, 0.16f);
    }
    for (float out : {0.25f, 0.35f, 0.45f}) want.insert(want.end(), {1.0f - out, 1.0f + out});
    EXPECT_TRUE(harness::FiguresNear(area2_test::Sorted(headings), area2_test::Sorted(want), 0.0101f))
        << "the hatches' missiles' headings";
    // Pair by pair, the left hatch's first: each from its hatch, 0.37 out to
    // its side of the body (its left, the field's +x, as the body faces down
    // it) and as far along it as its pair sits, 0.08, -0.0675 and -0.215,
    // at the body's scale of 3.5; the left one's missile turned out to its
    // left, the right one's to its right.
    std::vector<volleys::Written> pairs;
    std::vector<std::vector<origins::Origin>> hatchesAt;
    const float along[3] = {0.08f, -0.0675f, -0.215f};
    for (int pair = 0; pair < 3; ++pair) {
      const float out = 0.25f + 0.1f * static_cast<float>(pair);
      pairs.push_back({{0, 1.0f - out, 0.16f}, {0, 1.0f + out, 0.16f}});
      hatchesAt.push_back({{3.5f * 0.37f, -3.5f * along[pair]}, {-3.5f * 0.37f, -3.5f * along[pair]}});
    }
    EXPECT_TRUE(volleys::ShotsAre(missileLog, pairs, 0.0101f)) << "the hatches' missiles, pair by pair";
    EXPECT_TRUE(origins::Are(hatches, hatchesAt, 1e-3f)) << "where the hatches' missiles leave from";
    // Each fan's pairs from its two muzzles, r out from the body's middle at
    // its heading turned by -m and +m (the first on the body's right, the
    // field's -x), the first muzzle's bullet turned out by s to its side.
    std::vector<volleys::Written> fanned;
    std::vector<std::vector<origins::Origin>> muzzlesAt;
    const struct {
      float m, r, s;
    } shapes[] = {{0.4f, 1.5f, 0.2f}, {0.45f, 2.0f, 0.3f}, {0.5f, 2.5f, 0.45f}};
    for (size_t n = 0; n < fanFrames.size() && n < 3; ++n) {
      const auto& f = shapes[n];
      fanned.emplace_back();
      muzzlesAt.emplace_back();
      for (float speed : {0.1f, 0.125f, 0.15f, 0.175f, 0.2f, 0.225f}) {
        fanned.back().insert(fanned.back().end(), {{1, 1.0f + f.s, speed}, {1, 1.0f - f.s, speed}});
        muzzlesAt.back().insert(muzzlesAt.back().end(),
                                {{-f.r * std::sin(3.14159265f * f.m), -f.r * std::cos(3.14159265f * f.m)},
                                 {f.r * std::sin(3.14159265f * f.m), -f.r * std::cos(3.14159265f * f.m)}});
      }
    }
    EXPECT_TRUE(volleys::ShotsAre(fans, fanned)) << "the fans' pairs, in the order fired";
    EXPECT_TRUE(origins::Are(muzzles, muzzlesAt, 1e-3f)) << "where the fans' pairs leave from";
    EXPECT_EQ(fanFrames.empty() ? fanFrames : area2_test::FromFirst(fanFrames), r.fans)
        << "the fans: frames from the first";
    EXPECT_EQ(ringFrames, r.ring ? std::vector<int64_t>{fanFrames.front() + 1} : std::vector<int64_t>{})
        << "the ring: the frame after the first fan, on hard only";
    EXPECT_EQ(game.SoundCount(kSeHatch), 3) << "a pair opens on one frame";
    EXPECT_EQ(area2_test::SoundFrames(game, kSeEnemyBulletSmall), fanFrames) << "sound 39 with each fan";
  }
}

// A body's way, alone with a ship that stays at (0, -6): its rise (180
// frames), its attack (120) and its leaving, by its state's frames. From
// the top it eases down towards z 3, from a side across to x -6 or 6; it
// always drifts down the field at least 0.02 a frame, through its attack
// too; from its 32nd frame it eases up towards y -1, a twentieth of the way
// a frame, and in its attack rises onto the play plane at 0.05 a frame and
// stays there. Leaving, it
// falls down the field 0.0035 a frame faster each frame and rolls away from
// the middle (rightwards from x 0), and goes off the bottom of the field.
TEST(GEnemyA02M01, EachBodysWayInItsRiseAttackAndLeaving) {
  constexpr float kStays = -99.0f;
  const struct {
    int32_t variant, column;
    const char* what;
    float settleX;     // x at the end of its rise (kStays: where it came in)
    float firstDrift;  // z, its first frame of the rise
    float rollAway;    // its roll over its first 20 frames of leaving
  } rows[] = {
      {0, 15, "from the top at the middle", kStays, (3.0f - 15.0f) / 20.0f, 0.42f},
      {0, 10, "from the top, left of the middle", kStays, (3.0f - 15.0f) / 20.0f, -0.42f},
      {3, 10, "from the left", -6.0f, -0.02f, -0.42f},
      {4, 10, "from the right", 6.0f, -0.02f, 0.42f},
      {5, 10, "from the left across", 6.0f, -0.02f, 0.42f},
      {6, 10, "from the right across", -6.0f, -0.02f, -0.42f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.what) + " (variant " + std::to_string(r.variant) + ")");
    GameHarness game;
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* body = new GEnemyA02M01(r.variant, r.column, nullptr);
    const float startX = body->GetX();
    const lives::Life life = lives::Follow(game, body, {.frames = 700});
    EXPECT_EQ(life.States(), (std::vector<std::pair<int64_t, int32_t>>{{0, 1}, {180, 2}, {300, 3}}))
        << "rising from its first frame, attacking from its 180th, leaving from its 300th";
    EXPECT_NEAR(life.At(179).at.x, r.settleX == kStays ? startX : r.settleX, 0.01f) << "where its rise took it";
    EXPECT_NEAR(life.Moved(0, 1).z, r.firstDrift, 1e-5f) << "its first frame's move down the field";
    EXPECT_NEAR(life.Moved(170, 171).z, -0.02f, 1e-5f) << "drifting down the field late in its rise";
    EXPECT_NEAR(life.Moved(250, 251).z, -0.02f, 1e-5f) << "drifting down the field as it attacks";
    EXPECT_EQ(life.At(31).at.y, -20.0f) << "under the plane until its 32nd frame";
    EXPECT_NEAR(life.Moved(31, 32).y, (-1.0f + 20.0f) / 20.0f, 1e-5f) << "up a twentieth of the way to y -1";
    EXPECT_NEAR(life.At(179).at.y, -1.0f, 0.02f) << "eased up towards y -1";
    EXPECT_NEAR(life.Moved(181, 182).y, 0.05f, 1e-5f) << "rising onto the play plane at 0.05 a frame";
    EXPECT_EQ(life.At(250).at.y, 0.0f) << "on the play plane as it attacks";
    EXPECT_NEAR(life.Moved(310, 311).z - life.Moved(309, 310).z, -0.0035f, 1e-5f) << "falling faster as it leaves";
    EXPECT_NEAR(life.At(320).roll - life.At(300).roll, r.rollAway, 0.005f) << "its roll as it leaves";
    EXPECT_EQ(life.lifeOut, -1);
    EXPECT_GT(life.gone, 300) << "it goes";
    EXPECT_LT(life.path.back().at.z, -14.0f) << "off the bottom of the field";
  }
}

// A body from the top always faces down; one from a side turns towards the
// ship at most 0.01 half-turns a frame, and back to down once it leaves.
TEST(GEnemyA02M01, SideBodiesTurnTowardsTheShip) {
  for (int32_t variant : {0, 3, 4, 5, 6}) {
    SCOPED_TRACE("variant " + std::to_string(variant));
    GameHarness game;
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* body = new GEnemyA02M01(variant, 12, nullptr);
    float last = body->workFloat[GEnemyA02M01::kHeading];
    float largest = 0.0f;
    bool turned = false;
    while (game.Frame() < 500 && body->workInt[GEnemyA02M01::kState] != 3) {
      game.Step();
      const float heading = body->workFloat[GEnemyA02M01::kHeading];
      largest = std::max(largest, std::abs(heading - last));
      turned = turned || heading != 1.0f;
      last = heading;
    }
    EXPECT_EQ(turned, variant != 0);
    EXPECT_NEAR(largest, variant != 0 ? 0.01f : 0.0f, 1e-6f) << "its largest turn in a frame";
    game.Step(60);
    ASSERT_EQ(harness::CountObjects<GEnemyA02M01>(), 7u);
    EXPECT_NEAR(body->workFloat[GEnemyA02M01::kHeading], 1.0f, 1e-3f) << "facing down as it leaves";
  }
}

}  // namespace
}  // namespace area2_test::genemy_a02_m01_test
