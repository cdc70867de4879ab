// Area 4's satellite cannon: when it halts the enemy map and lets it go
// (and that it leaves a map held by a fight alone), the music it changes,
// its beam sweeping the field down to the ground, the strike timeline it
// starts once, the strikes' frames and courses, the homing strike's speed
// and turns, and the backdrop's fade with distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/areas/area4/midboss/GEnemyMB04.h"
#include "game/areas/area4/satellite/GEnemyA04E01.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/camera/Camera.h"
#include "game/combat/EnemyBeam.h"
#include "game/effects/EnemyEffectCommonParent.h"
#include "game/objects/ShipFace.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area4/EnemyLives.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/MusicLog.h"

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

E* MakeSatellite() { return dynamic_cast<E*>(MakeGEnemyA04E01(E::kSatellite, 0)); }

// The satellite halts the enemy map on its frame 31 and lets it go on its
// frame 301.
constexpr int64_t kMapHaltFrame = 31, kMapGoesOnFrame = 301;

// The area's track fades by 0.05 a frame from the satellite's frame 2 (to
// 0 on its frame 21, and held there) and stops on its frame 31, when the
// satellite's own track starts; nothing else of the music changes.
TEST(GEnemyA04E01, HaltsTheMapOnItsFrames31To300AndChangesTheMusicOnce) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  harness::MusicLog music(game);
  gMapScrollEnabled = 1;
  const ObjectRef<E> satellite(MakeSatellite());
  std::vector<int64_t> changes;
  uint8_t was = gMapScrollEnabled;
  for (int f = 1; f <= 600 && satellite.Live() != nullptr; ++f) {
    game.Step();
    if (gMapScrollEnabled != was) changes.push_back(f);
    was = gMapScrollEnabled;
  }
  EXPECT_EQ(changes, (std::vector<int64_t>{kMapHaltFrame, kMapGoesOnFrame}));
  std::vector<harness::MusicRecord> want;
  for (int64_t f = 2; f < 31; ++f) {
    const double volume = std::max(0.0, 1.0 - 0.05 * static_cast<double>(f - 1));
    char text[40];
    std::snprintf(text, sizeof text, "slot 0 volume %.2f", volume);
    want.push_back({f, text});
  }
  want.push_back({31, "slot 0 stop"});
  want.push_back({31, "slot 2 play"});
  std::vector<std::string> got, wanted;
  for (const harness::MusicRecord& r : music.Records()) got.push_back(std::to_string(r.frame) + " " + r.event);
  for (const harness::MusicRecord& r : want) wanted.push_back(std::to_string(r.frame) + " " + r.event);
  EXPECT_EQ(got, wanted) << "the music, by the satellite's frames";
  EXPECT_EQ(satellite.Live(), nullptr) << "gone after its beam's fade";
  EXPECT_EQ(OfKind(E::kStrikeTimeline).size(), 1u);
  EXPECT_EQ(OfKind(E::kMirror).size() + OfKind(E::kStarDome).size() + OfKind(E::kEarth).size(), 0u)
      << "the backdrop goes with it";
}

// The event round the satellite, by its frames: the camera guide starts
// its camera script (its sequence, the ship held) and the alert on the
// first; the map halts on 31; the charge sounds on 122 and the beam fires
// on 241; the guide hands the view back to the play framing 4 on 301 (and
// lets the ship go) as the map runs again; the satellite turns it to 6 as
// it drifts off on 341 and starts the strike timeline, whose strikes each
// bring their framing (9, 11, 12, 14, then 2 for the homing one) 180 frames
// apart and fire a frame later.
TEST(GEnemyA04E01, TheEventsCameraFramingsAndSoundsFallOnTheSatellitesFrames) {
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  cues::Log scene(game);
  scene.Listen({kSeAlert, kSeCannon1, kSeCannon2});
  scene.NameBy([](const CEnemyGlobal* o) -> std::string {
    const auto* e = dynamic_cast<const E*>(o);
    return e != nullptr && e->kind == E::kCameraGuide ? "the camera guide" : "";
  });
  MakeSatellite();
  uint8_t heldAt300 = 0;
  for (int f = 1; f <= 1300; ++f) {
    if (f == 300) SetPlayerSequenceHold(1);
    scene.StepWith([&] { game.Step(); });
    if (f == 300) heldAt300 = GetPlayerSequenceHold();
  }
  EXPECT_EQ(heldAt300, 1);
  EXPECT_EQ(GetPlayerSequenceHold(), 0) << "the guide lets the ship go as it ends";
  // The music has a test of its own.
  cues::Rows seen;
  for (const cues::Rows::value_type& m : scene.Framed()) {
    if (m.second.rfind("slot ", 0) != 0) seen.push_back(m);
  }
  EXPECT_TRUE(cues::RowsAre(seen, {{1, "camera 403 on the camera guide"},
                                   {1, "camera mode 1 preset 0"},
                                   {1, "camera sequence on"},
                                   {1, "ship held"},
                                   {1, "sound 6"},
                                   {31, "map stops"},
                                   {122, "sound 7"},
                                   {241, "sound 8"},
                                   {301, "camera mode 0 preset 4"},
                                   {301, "camera sequence off"},
                                   {301, "ship let go"},
                                   {301, "map runs"},
                                   {341, "camera mode 0 preset 6"},
                                   {521, "camera mode 0 preset 9"},
                                   {522, "sound 8"},
                                   {701, "camera mode 0 preset 11"},
                                   {702, "sound 8"},
                                   {881, "camera mode 0 preset 12"},
                                   {882, "sound 8"},
                                   {1061, "camera mode 0 preset 14"},
                                   {1062, "sound 8"},
                                   {1241, "camera mode 0 preset 2"},
                                   {1242, "sound 8"}}))
      << "by the satellite's frames";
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
    SCOPED_TRACE("strike " + std::to_string(i + 1) + " of 5");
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

// A strike beams straight down at full brightness (its only harmful
// beam) for its frames, a sweeping one 241 and the homing one 721, then
// fades by 0.03 a frame: 33 dimmer heads, and it is gone in the frame its
// brightness runs out.
TEST(GEnemyA04E01, EachStrikeBeamsAtFullBrightnessForItsFramesThenFades) {
  struct Case {
    const char* what;
    int32_t kind;
    size_t fullFrames;
  };
  constexpr size_t kFadingHeads = 33;
  for (const Case& c :
       {Case{"a sweeping strike", E::kSweepingStrike, 241}, Case{"the homing strike", E::kHomingStrike, 721}}) {
    SCOPED_TRACE(c.what);
    GameHarness game({.area = 4, .shipCannotBeHit = true});
    const ObjectRef<E> strike(new E(c.kind, -8.0f, 0.0f, 8.0f, 0.0f, 0.0f, 0.0f, nullptr));
    std::vector<float> brightness;  // of each frame's head
    for (int32_t f = 0; f < 1200 && strike.Live() != nullptr; ++f) {
      const harness::Snapshot<CEneyBeam> before;
      game.Step();
      const std::vector<CEneyBeam*> heads = before.New(harness::OfKind{kBeamHeadHeavy});
      ASSERT_LE(heads.size(), 1u) << "one head a frame";
      if (!heads.empty()) brightness.push_back(heads[0]->brightness);
    }
    EXPECT_EQ(strike.Live(), nullptr) << "gone once faded";
    const size_t full = static_cast<size_t>(
        std::find_if(brightness.begin(), brightness.end(), [](float b) { return b != 1.0f; }) - brightness.begin());
    EXPECT_EQ(full, c.fullFrames) << "the frames its beam is at full brightness";
    ASSERT_EQ(brightness.size() - full, kFadingHeads) << "the fading heads after them";
    for (size_t i = full; i < brightness.size(); ++i) {
      EXPECT_NEAR(brightness[i], 1.0f - 0.03f * static_cast<float>(i - full + 1), 1e-4f) << "fading head " << i - full;
    }
  }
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

// Where the event's pieces stand and how they move, by their states
// (frames from the first of each), with the ship waiting at (0, -10): the
// satellite hangs at (-10, 180, 20) for the 120 frames of the camera's
// flight and the 180 of its charge and first beam, and 40 frames into its
// full beam drifts down the field at 0.5 a frame; the mirror turns at its
// middle, the star dome hangs 5 below it and the earth 10, and they go
// with it. The camera guide (the point the view looks at) reaches the
// satellite by the end of its flight (a 16th of the way a frame from its
// 31st), holds there for 120 frames and drops 0.1 a frame faster each
// frame for 60, 177 units, straight down, and goes.
TEST(GEnemyA04E01, WhereTheEventsPiecesStandAndHowTheyMove) {
  using area4_test::Axis;
  const auto piece = [](int32_t kind) {
    return [=](harness::GameHarness& game) -> CEnemyGlobal* {
      MakeSatellite();
      game.Step();  // it makes its backdrop and the guide
      return OfKind(kind).front();
    };
  };
  const auto at = [](int32_t from, int64_t frame, float x, float y, float z, float within = 0.0f) {
    return std::vector<area4_test::Pose>{{from, frame, Axis::kX, x - within, x + within},
                                         {from, frame, Axis::kY, y - within, y + within},
                                         {from, frame, Axis::kZ, z - within, z + within}};
  };
  const area4_test::LifeRow rows[] = {
      {.what = "the satellite",
       .make = [](harness::GameHarness&) -> CEnemyGlobal* { return MakeSatellite(); },
       .frames = 420,
       .lasts = {{1, 120}, {2, 180}},
       .moves = {{1, 0, 119, 0, 0, 0}, {2, 0, 179, 0, 0, 0}, {3, 0, 39, 0, 0, 0}, {3, 39, 99, 0, 0, -1, 30.0f}},
       .poses = at(1, 0, -10.0f, 180.0f, 20.0f)},
      {.what = "the mirror",
       .make = piece(E::kMirror),
       .frames = 400,
       .moves = {{0, 340, 380, 0, 0, -1, 20.0f}},
       .poses = at(0, 10, -10.0f, 180.0f, 20.0f)},
      {.what = "the star dome",
       .make = piece(E::kStarDome),
       .frames = 400,
       .moves = {{0, 340, 380, 0, 0, -1, 20.0f}},
       .poses = at(0, 10, -10.0f, 175.0f, 20.0f)},
      {.what = "the earth",
       .make = piece(E::kEarth),
       .frames = 400,
       .moves = {{0, 340, 380, 0, 0, -1, 20.0f}},
       .poses = at(0, 10, -10.0f, 170.0f, 20.0f)},
      {.what = "the camera guide",
       .make = piece(E::kCameraGuide),
       .frames = 400,
       .lasts = {{2, 120}, {3, 60}},
       .moves = {{2, 0, 119, 0, 0, 0}, {3, 0, 59, 0, -1, 0, 0.1f * 59 * 60 / 2}},
       .poses = at(2, 0, -10.0f, 180.0f, 20.0f, 0.6f)},
  };
  for (const area4_test::LifeRow& row : rows) area4_test::ExpectLife(row);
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
  // Seen from the field, far below, they are unseen and blend over the sky;
  // the mirror spins 0.05 a frame.
  GameHarness game({.area = 4, .shipCannotBeHit = true});
  MakeSatellite();
  game.Step(3);
  for (const int32_t kind : {E::kStarDome, E::kEarth}) {
    const std::vector<E*> backdrop = OfKind(kind);
    ASSERT_EQ(backdrop.size(), 1u);
    EXPECT_EQ(backdrop[0]->workInt[E::kAlpha], 0);
    EXPECT_EQ(backdrop[0]->modelBlock.blendMode, kind == E::kStarDome ? zet::kBlendAlpha : zet::kBlendScreen);
  }
  const std::vector<E*> mirror = OfKind(E::kMirror);
  ASSERT_EQ(mirror.size(), 1u);
  const float pitch = mirror[0]->modelBlock.pitch;
  game.Step(10);
  EXPECT_NEAR(mirror[0]->modelBlock.pitch - pitch, 10 * 0.05f, 1e-4f) << "the mirror's spin over 10 frames";
}

}  // namespace
}  // namespace gea04e01_test
