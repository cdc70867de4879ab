// The homing laser: its head's speed and steering, the trail behind it, its
// first segment's hits, the lock on a target and the end of the flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/SoundEffects.h"
#include "game/player/EffectPlayer.h"
#include "game/player/HomingLaser.h"
#include "game/player/Player.h"
#include "game/player/PlayerTables.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameConstants.h"
#include "game/system/GameGlobals.h"
#include "tests/game/player/PlayerWorld.h"
#include "tests/game/player/WeaponWorld.h"
#include "tests/harness/GameHarness.h"

namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using player_test::MakePart;
using player_test::Target;

CEnemyMyHomingLaser001_C001* FirstSegment() {
  for (auto* s : FindObjects<CEnemyMyHomingLaser001_C001>())
    if (s->Index() == 0) return s;
  return nullptr;
}

int LockMarkers() { return static_cast<int>(FindObjects<CEnemyEffectPlayer>(kPlayerEffectLockMarker).size()); }

TEST(HomingLaser, SpeedAndTurnOfOneHeadUpdate) {
  struct Case {
    const char* name;
    float heading, speed;
    float targetAt;  // heading from the head to the target; < 0: no target
    float headingAfter, speedAfter;
  };
  const Case cases[] = {
      {"launch speed capped at 1", 1.3f, 5.0f, -1.0f, 1.3f, 1.0f},
      {"no target: +0.1", 0.0f, 0.4f, -1.0f, 0.0f, 0.5f},
      {"below 0.45 drops to the floor", 0.0f, 0.1f, -1.0f, 0.0f, 0.4f},
      {"straight at it: +0.025", 0.0f, 0.5f, 0.0f, 0.0f, 0.525f},
      {"a quarter of the way round", 0.0f, 0.5f, 0.2f, 0.05f, 0.475f},
      {"at most 0.1 a frame, and a sharp turn slows to the floor", 0.0f, 0.5f, 0.5f, 0.1f, 0.4f},
      {"the short way across 0", 1.95f, 0.5f, 0.05f, 1.975f, 0.5f},
      {"and back across it, wrapped", 0.02f, 0.5f, 1.9f, 1.99f, 0.495f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    harness::ShipInPlay(0.0f, -6.0f);
    auto* head = new CEnemyMyHomingLaser001(0.0f, 0.0f, 0.0f, c.heading, c.speed);
    if (c.targetAt >= 0.0f) new Target(4.0f * std::sin(c.targetAt * kPi), 4.0f * std::cos(c.targetAt * kPi));
    head->Move();
    EXPECT_NEAR(head->Heading(), c.headingAfter, 1e-4f);
    EXPECT_NEAR(head->Speed(), c.speedAfter, 1e-4f);
    EXPECT_NEAR(head->velocityX, c.speedAfter * std::sin(c.headingAfter * kPi), 1e-4f);
    EXPECT_NEAR(head->velocityZ, c.speedAfter * std::cos(c.headingAfter * kPi), 1e-4f);
    EXPECT_EQ(head->workInt[kLaserNoTarget], c.targetAt < 0.0f ? 1 : 0);
  }
}

TEST(HomingLaser, LaunchFromTheFighterMakesAHeadSeventeenSegmentsAndTheFlash) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -4.0f);
  const int32_t gauge = ship->gauge;
  game.HoldPad(player_test::Special());
  game.Step(1);
  ASSERT_EQ(CountObjects<CEnemyMyHomingLaser001>(), 1u);
  EXPECT_EQ(CountObjects<CEnemyMyHomingLaser001_C001>(), 17u);
  EXPECT_EQ(CountObjects<CEnemyEffectPlayer>(kPlayerEffectLaunchFlash), 1u);
  EXPECT_EQ(ship->gauge, gauge - kLaunchCost) << "no growth while the special is held";
  EXPECT_EQ(game.SoundCount(kSePlayerLaser), 1);
  std::vector<int32_t> cells;
  for (auto* s : FindObjects<CEnemyMyHomingLaser001_C001>()) cells.push_back(s->billboardBlock.patternCell);
  EXPECT_EQ(cells, (std::vector<int32_t>{3, 3, 19, 19, 19, 19, 19, 19, 19, 19, 19, 35, 51, 67, 83, 99, 115}));
  EXPECT_EQ(FirstSegment()->attackPower, 16);

  // Each segment is where the one before it was a frame earlier; the
  // ribbon is half a unit wide.
  game.HoldPad(0);
  game.Step(5);
  const auto segments = FindObjects<CEnemyMyHomingLaser001_C001>();
  for (size_t i = 1; i + 1 < 5; ++i) {
    const float gap = std::hypot(segments[i]->billboardBlock.x - segments[i + 1]->billboardBlock.x,
                                 segments[i]->billboardBlock.z - segments[i + 1]->billboardBlock.z);
    EXPECT_NEAR(gap, 1.0f, 1e-4f) << "a frame of flight at full speed, segment " << i;
    const float(&c)[4][3] = segments[i]->billboardBlock.corners;
    EXPECT_NEAR(std::hypot(c[3][0] - c[2][0], c[3][1] - c[2][1], c[3][2] - c[2][2]), 0.5f, 1e-4f)
        << "the ribbon's width at segment " << i;
  }
}

// The fighter's launchers fire in turn, 0 to 3 and round again: each laser
// leaves 0.9 from the ship at its launcher's angle (half-turns, with the
// ship's yaw, 0 in the fighter) and starts on its launcher's heading.
struct Launcher {
  float angle, heading;
};
constexpr Launcher kFighterLaunchers[] = {{1.15f, 1.3f}, {0.85f, 0.7f}, {1.05f, 1.1f}, {0.95f, 0.9f}};

testing::AssertionResult LeavesFromItsLauncher(const char*, const char*, const char*, const char*, size_t laser,
                                               size_t launcher, plat::Vector3 ship,
                                               const CEnemyMyHomingLaser001* head) {
  const Launcher& l = kFighterLaunchers[launcher];
  const float a = l.angle * kPi;
  const plat::Vector3 want{ship.x + 0.9f * std::sin(a), ship.y, ship.z + 0.9f * std::cos(a)};
  const zet::BillboardDrawBlock& b = head->billboardBlock;
  std::ostringstream wrong;
  if (std::fabs(head->Heading() - l.heading) > 1e-5f) wrong << "; heading " << head->Heading() << ", not " << l.heading;
  if (std::hypot(b.x - want.x, b.z - want.z) > 1e-4f || b.y != want.y)
    wrong << "; leaves from (" << b.x << ", " << b.y << ", " << b.z << "), not (" << want.x << ", " << want.y << ", "
          << want.z << ") at angle " << l.angle;
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  std::ostringstream message;
  message << "homing laser " << laser << ", from launcher " << launcher << ":" << wrong.str().substr(1);
  return testing::AssertionFailure() << message.str();
}

TEST(HomingLaser, TheFourLaunchersFireInTurnEachOnItsAngleAndHeading) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(2.0f, -4.0f);
  const plat::Vector3 at = ship->GetPosition();
  // Below the cost the first press launches nothing, yet launcher 0 has had
  // its turn: the first laser comes from launcher 1.
  ship->gauge = 400;  // a launch costs 500
  // The ship alone, so that each laser is seen where it was made.
  gPadBits = player_test::Special();
  std::vector<CEnemyMyHomingLaser001*> heads;
  for (int frame = 0; frame < 100 && heads.size() < 6; ++frame) {
    if (frame == 5) ship->gauge = 20000;
    ship->Move();
    for (CEnemyMyHomingLaser001* h : FindObjects<CEnemyMyHomingLaser001>())
      if (std::find(heads.begin(), heads.end(), h) == heads.end()) heads.push_back(h);
  }
  gPadBits = 0;
  ASSERT_EQ(heads.size(), 6u);
  for (size_t laser = 0; laser < heads.size(); ++laser)
    EXPECT_PRED_FORMAT4(LeavesFromItsLauncher, laser + 1, (laser + 1) % 4, at, heads[laser]);
}

TEST(HomingLaser, FirstSegmentHitsEachEnemyOncePerFrameAndFourHitsEndTheHoming) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f);
  auto* root = new Target(0.0f, 0.0f, 1000);
  Target* part = MakePart(root, 0.3f, 0.0f);
  auto* head = new CEnemyMyHomingLaser001(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  CEnemyMyHomingLaser001_C001* first = FirstSegment();
  ASSERT_NE(first, nullptr);
  HitListEntry own = MakeHitListEntry(first);
  HitList targets;
  targets.push_back(MakeHitListEntry(root));
  targets.push_back(MakeHitListEntry(part));
  gEnemySystemInstance->targets = targets;  // what the pass's ClearHitMarks reads
  first->CollideWithTargets(own, targets);
  EXPECT_EQ(root->life, 1000 - 16) << "root and part touched: one hit";
  EXPECT_EQ(part->life, 100);
  EXPECT_EQ(head->workInt[kLaserFrame], 256);
  first->CollideWithTargets(own, targets);  // the next frame: marks cleared first
  EXPECT_EQ(root->life, 1000 - 32);
  gEnemySystemInstance->targets.clear();

  // Two more hits end the homing: the head flies on without a target.
  first->HitTarget(*root, *root);
  first->HitTarget(*root, *root);
  EXPECT_EQ(head->workInt[kLaserFrame], 1024);
  const float heading = head->Heading();
  head->Move();
  EXPECT_EQ(head->Heading(), heading);
  EXPECT_EQ(head->workInt[kLaserNoTarget], 1);

  // A blocker root only shows the hit.
  auto* blocker = new Target(0.0f, 0.0f, 50);
  blocker->hitFlags.shotHit = kHitBlocks;
  const int32_t frame = head->workInt[kLaserFrame];
  first->HitTarget(*blocker, *blocker);
  EXPECT_EQ(blocker->life, 50);
  EXPECT_EQ(head->workInt[kLaserFrame], frame);
}

TEST(HomingLaser, KillsScoreThroughTheChain) {
  GameHarness game;
  CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -6.0f);
  new Target(0.0f, 2.0f, 16);  // one hit of 16
  new CEnemyMyHomingLaser001(0.0f, 0.0f, 2.0f, 0.0f, 0.4f);
  game.Step(1);
  EXPECT_EQ(CountObjects<Target>(harness::Dead::kInclude), 0u) << "destroyed and deleted";
  EXPECT_EQ(gGameState->score, 100);
  EXPECT_EQ(ship->chainCount, 1);
}

TEST(HomingLaser, LeavesTheWideFieldAndEnds61FramesLaterWithItsTrail) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f);
  new CEnemyMyHomingLaser001(0.0f, 0.0f, 12.0f, 0.0f, 1.0f);
  int frames = 0;
  while (CountObjects<CEnemyMyHomingLaser001>(harness::Dead::kInclude) != 0 && frames < 200) {
    game.Step(1);
    ++frames;
  }
  // Past z 14.5 after its third move (12 + 3), noticed in the fourth frame's
  // update; from there 61 frames of standing still.
  EXPECT_EQ(frames, 4 + 60);
  EXPECT_EQ(CountObjects<CEnemyMyHomingLaser001_C001>(harness::Dead::kInclude), 0u) << "the trail ends with it";
}

TEST(HomingLaser, LocksOnWithAMarkerAndFindsANewTargetWhenItsOwnDies) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f);
  new CEnemyMyHomingLaser001(0.0f, 0.0f, -4.0f, 0.0f, 0.4f);
  game.Step(1);  // a frame without a target
  auto* head = FindObject<CEnemyMyHomingLaser001>();
  EXPECT_EQ(head->Target(), nullptr);
  EXPECT_EQ(head->workInt[kLaserNoTarget], 1);

  auto* near = new Target(1.0f, 6.0f);
  auto* far = new Target(-5.0f, 6.0f);
  game.Step(1);
  EXPECT_EQ(head->Target(), near);
  game.Step(3);
  EXPECT_EQ(LockMarkers(), 1) << "a marker made after a frame without a target lives";

  // Killed between frames: dropped and the next nearest taken in the same
  // update, with a marker of its own.
  KillObject(near);
  game.Step(1);
  EXPECT_EQ(head->Target(), far);
  EXPECT_EQ(LockMarkers(), 1);
  const CEnemyEffectPlayer* marker = FindObject<CEnemyEffectPlayer>(kPlayerEffectLockMarker);
  EXPECT_EQ(marker->target.Get(), far);
}

TEST(HomingLaser, TargetDeletedLateInThePassIsNotTouchedAgain) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f);
  auto* head = new CEnemyMyHomingLaser001(0.0f, 0.0f, -4.0f, 0.0f, 0.4f);
  // Made after the head: it kills itself after the head's update, and the
  // pass deletes it at the end of that frame.
  auto* doomed = new Target(0.5f, 6.0f);
  doomed->dieOnFrame = 2;
  auto* other = new Target(-4.0f, 6.0f);
  game.Step(1);
  ASSERT_EQ(head->Target(), doomed);
  game.Step(1);
  EXPECT_EQ(head->Target(), nullptr) << "the weak reference saw the deletion";
  game.Step(1);
  EXPECT_EQ(head->Target(), other);
}

// The head's homing clock runs 2 a frame and homing ends at 1024: without
// a hit a laser homes for 512 frames and then flies straight on.
TEST(HomingLaser, HomingLastsFiveHundredAndTwelveFramesWithoutAHit) {
  GameHarness game;
  harness::ShipInPlay(0.0f, -6.0f);
  // Moved by its own updates alone, the head stays where it is, steering.
  auto* head = new CEnemyMyHomingLaser001(0.0f, 0.0f, -2.0f, 0.0f, 0.5f);
  new Target(3.0f, 4.0f);
  for (int frame = 0; frame < 511; ++frame) head->Move();
  EXPECT_EQ(head->workInt[kLaserNoTarget], 0) << "still homing after 511 frames";
  head->Move();
  EXPECT_EQ(head->workInt[kLaserNoTarget], 1) << "flying straight on from its 512th frame";
}

}  // namespace
