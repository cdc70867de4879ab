// Area 4's satellite cannon: when it halts the enemy map and lets it go
// (and that it leaves a map held by a fight alone), the music it changes,
// its beam sweeping the field down to the ground, the strike timeline it
// starts once, the strikes' frames and courses, the homing strike's speed
// and turns, and the backdrop's fade with distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/sound/Music.h"
#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "game/areas/area4/satellite/GEnemyA04E01.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/camera/Camera.h"
#include "game/combat/EnemyBeam.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/GameHarness.h"

namespace gea04e01_test {
namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;
using E = GEnemyA04E01;

std::vector<E*> OfKind(int32_t kind) {
  std::vector<E*> found;
  for (E* e : FindObjects<E>())
    if (e->kind == kind) found.push_back(e);
  return found;
}

// A music slot that notes its plays and stops with the frame.
class NotingTrack : public zet::CzetMusic {
 public:
  NotingTrack(const GameHarness& game, std::vector<std::string>& notes, std::string name)
      : game_(game), notes_(notes), name_(std::move(name)) {}
  void Play() override { notes_.push_back(name_ + " plays at " + std::to_string(game_.Frame())); }
  void Stop() override { notes_.push_back(name_ + " stops at " + std::to_string(game_.Frame())); }
  void SetVolume(double factor) override { volume = factor; }
  double volume = 1.0;

 private:
  const GameHarness& game_;
  std::vector<std::string>& notes_;
  std::string name_;
};

E* MakeSatellite() { return dynamic_cast<E*>(MakeGEnemyA04E01(E::kSatellite, 0)); }

// The satellite halts the enemy map on its frame 31 and lets it go on its
// frame 301.
constexpr int64_t kMapHaltFrame = 31, kMapGoesOnFrame = 301;

TEST(GEnemyA04E01, HaltsTheMapOnItsFrames31To300AndChangesTheMusicOnce) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  std::vector<std::string> music;
  zet::ReleaseMusicSlots();
  auto* area = new NotingTrack(game, music, "area track");
  zet::gMusic[0] = area;
  zet::gMusic[2] = new NotingTrack(game, music, "third track");
  gMapScrollEnabled = 1;
  const ObjectRef<E> satellite(MakeSatellite());
  std::vector<int64_t> changes;
  uint8_t was = gMapScrollEnabled;
  for (int f = 1; f <= 600 && satellite.Live() != nullptr; ++f) {
    game.Step();
    if (f == 21) {
      EXPECT_EQ(area->volume, 0.0) << "faded out";
    }
    if (gMapScrollEnabled != was) changes.push_back(f);
    was = gMapScrollEnabled;
  }
  EXPECT_EQ(changes, (std::vector<int64_t>{kMapHaltFrame, kMapGoesOnFrame}));
  EXPECT_EQ(music, (std::vector<std::string>{"area track stops at 31", "third track plays at 31"}));
  EXPECT_EQ(satellite.Live(), nullptr) << "gone after its beam's fade";
  EXPECT_EQ(OfKind(E::kStrikeTimeline).size(), 1u);
  EXPECT_EQ(OfKind(E::kMirror).size() + OfKind(E::kStarDome).size() + OfKind(E::kEarth).size(), 0u)
      << "the backdrop goes with it";
  zet::ReleaseMusicSlots();
}

// The map goes on at frame 301 only when the satellite halted it and no
// fight has taken hold of it since.
TEST(GEnemyA04E01, LeavesTheMapToAFightOrToWhoeverHaltedItFirst) {
  struct Case {
    const char* what;
    int32_t stagePhase;  // -1: no stage
    int64_t haltedByOtherAt;
    uint8_t at301;
  };
  const Case cases[] = {
      {"nothing else holds it", -1, 0, 1},
      {"the mid-boss comes meanwhile", CBGArea004::kMidBossPhase, 0, 0},
      {"already halted before frame 31", -1, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.area = 4, .shipCannotBeHit = true});
    gMapScrollEnabled = 1;
    if (c.stagePhase >= 0) {
      new CBGArea004;
      gStagePhase = c.stagePhase;
    }
    E* satellite = MakeSatellite();
    for (int64_t f = 1; f < kMapGoesOnFrame; ++f) {
      game.Step();
      if (f == c.haltedByOtherAt) gMapScrollEnabled = 0;
    }
    EXPECT_EQ(satellite->HaltedTheMap(), c.haltedByOtherAt == 0);
    if (c.stagePhase >= 0) {
      EXPECT_EQ(CountObjects<GEnemyMB04>(GEnemyMB04::kController), 1u);
    }
    game.Step();
    EXPECT_EQ(gMapScrollEnabled, c.at301);
  }
}

// From its frame 341 the satellite drifts down the field (z from 20, half a
// unit a frame) with its full beam straight down at x = -10: the beam
// reaches the ground and raises dust there, and a ship standing in its way
// is hit as it passes (at about frame 380, the beam over z = 0).
TEST(GEnemyA04E01, ItsBeamSweepsTheFieldDownToTheGroundAndHitsTheShipInItsWay) {
  GameHarness game({.area = 4});
  CEnemyPlayer* ship = harness::ShipInPlay(-9.0f, 0.0f);
  ASSERT_NE(ship, nullptr);
  const int32_t hitsLeft = ship->hitsLeft;
  MakeSatellite();
  int64_t hitAt = 0;
  for (int64_t f = 1; f <= 420 && hitAt == 0; ++f) {
    game.Step();
    if (ship->hitsLeft != hitsLeft) hitAt = f;
    if (f != 380) continue;
    const CEneyBeam* lowest = nullptr;
    for (const CEneyBeam* b : FindObjects<CEneyBeam>()) {
      if (b->kind == kBeamHeavy && !b->IsDead() && (lowest == nullptr || b->GetY() < lowest->GetY())) lowest = b;
    }
    ASSERT_NE(lowest, nullptr);
    EXPECT_LE(lowest->GetY(), -10.0f);
    EXPECT_NEAR(lowest->GetX(), -10.0f, 1e-3f);
    EXPECT_GE(CountObjects<CEnemyEffectCommonParent>(kHolderBurnFlash), 1u) << "dust where it meets the ground";
  }
  EXPECT_GT(hitAt, 360) << "not before the beam comes over z = 0";
  EXPECT_LE(hitAt, 400);
}

// Built once by the satellite (its frame 341), the timeline sends a strike
// every 180 frames from its 181st, each with its camera framing: two down
// the field, one from each side, then the homing one.
TEST(GEnemyA04E01, TheStrikeTimelineSendsFiveStrikesOnItsFrames) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  new E(E::kStrikeTimeline, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, nullptr);
  struct Seen {
    int64_t frame;
    int32_t kind, framing;
    float x, z, vx, vz;
  };
  std::vector<Seen> seen;
  size_t strikes = 0;
  for (int64_t f = 1; f <= 1000; ++f) {
    game.Step();
    std::vector<E*> now = OfKind(E::kSweepingStrike);
    for (E* h : OfKind(E::kHomingStrike)) now.push_back(h);
    for (E* e : now) {
      // Its first frame (state 0) has passed, its counter not yet moved.
      if (e->workInt[E::kState] != 1 || e->workInt[E::kCounter] != 0) continue;
      seen.push_back({f, e->kind, gCameraSubMode, e->GetX(), e->GetZ(), e->velocityX, e->velocityZ});
    }
    strikes = std::max(strikes, now.size());
  }
  const Seen expected[] = {
      {181, E::kSweepingStrike, 9, 10.0f, 30.0f, 0.0f, -0.5f}, {361, E::kSweepingStrike, 11, 0.0f, 30.0f, 0.0f, -0.5f},
      {541, E::kSweepingStrike, 12, -30.0f, 8.0f, 0.5f, 0.0f}, {721, E::kSweepingStrike, 14, 30.0f, -8.0f, -0.5f, 0.0f},
      {901, E::kHomingStrike, 2, -8.0f, 8.0f, 0.0f, 0.0f},
  };
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].frame, expected[i].frame);
    EXPECT_EQ(seen[i].kind, expected[i].kind);
    EXPECT_EQ(seen[i].framing, expected[i].framing);
    EXPECT_NEAR(seen[i].x, expected[i].x, 0.5f);
    EXPECT_NEAR(seen[i].z, expected[i].z, 0.5f);
    EXPECT_EQ(seen[i].vx, expected[i].vx);
    EXPECT_EQ(seen[i].vz, expected[i].vz);
  }
  EXPECT_LE(strikes, 2u) << "a sweeping strike is gone before the next but one";
}

// The homing strike speeds up by 0.001 a frame, turning at most 0.0075,
// for the first half of every 256 frames and slows, turning at most 0.003,
// for the second; it beams straight down from 60 above the field.
TEST(GEnemyA04E01, TheHomingStrikeIsNimbleWhileItSpeedsUpAndSluggishWhileItSlows) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  CEnemyPlayer* ship = harness::ShipInPlay(8.0f, -6.0f);
  ASSERT_NE(ship, nullptr);
  E* strike = new E(E::kHomingStrike, -8.0f, 0.0f, 8.0f, 0.0f, 0.0f, 0.0f, nullptr);
  game.Step();
  EXPECT_EQ(strike->GetY(), 60.0f);
  float fastestNimbleTurn = 0.0f, fastestSluggishTurn = 0.0f;
  float speed = 0.0f;
  for (int32_t c = 1; c <= 300; ++c) {
    // Round the strike every 40 frames, so that it always has turning to do.
    if (c % 40 == 1) {
      const plat::Vector3 at = strike->GetPosition();
      ship->modelBlock.x = -at.x;
      ship->modelBlock.z = -at.z;
    }
    const float before = strike->workFloat[E::kHeading];
    game.Step();
    float turn = std::fabs(strike->workFloat[E::kHeading] - before);
    turn = std::fmin(turn, 2.0f - turn);  // across the wrap
    const bool nimble = c % 256 < 128;
    float& fastest = nimble ? fastestNimbleTurn : fastestSluggishTurn;
    fastest = std::fmax(fastest, turn);
    speed += nimble ? 0.001f : -0.001f;
    EXPECT_NEAR(strike->workFloat[E::kSpeed], speed, 1e-4f) << c;
    ASSERT_GE(CountObjects<CEneyBeam>(kBeamHeadHeavy), 1u) << c;
  }
  EXPECT_NEAR(fastestNimbleTurn, 0.0075f, 1e-5f);
  EXPECT_NEAR(fastestSluggishTurn, 0.003f, 1e-5f);
}

// The star dome and the earth are opaque nearer to the eye than 28.8,
// unseen beyond 124.4, and fade in between.
TEST(GEnemyA04E01, TheBackdropFadesBetweenItsDistanceBounds) {
  struct Case {
    float distance;
    int32_t alpha;
  };
  for (const Case c : {Case{0.0f, 255}, Case{15.9f, 255}, Case{28.7f, 255}, Case{28.9f, 254}, Case{70.0f, 145},
                       Case{124.3f, 1}, Case{124.5f, 0}, Case{1000.0f, 0}}) {
    EXPECT_EQ(E::BackdropAlpha(c.distance), c.alpha) << c.distance;
  }
  // Seen from the field, far below, they are unseen and blend over the sky.
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  MakeSatellite();
  game.Step(3);
  for (const int32_t kind : {E::kStarDome, E::kEarth}) {
    const std::vector<E*> backdrop = OfKind(kind);
    ASSERT_EQ(backdrop.size(), 1u);
    EXPECT_EQ(backdrop[0]->workInt[E::kAlpha], 0);
    EXPECT_EQ(backdrop[0]->modelBlock.blendMode, kind == E::kStarDome ? zet::kBlendAlpha : zet::kBlendScreen);
  }
}

}  // namespace
}  // namespace gea04e01_test
