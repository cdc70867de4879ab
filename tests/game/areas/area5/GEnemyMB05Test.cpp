// Area 5's robot mid-boss: its construction table, the decorative poses
// its turn drives, the root's path from its entrance to its final blast,
// an arm's hold at life 0 and its break below, the arms' and the body's
// ends, the body moving the fight on only after both arm wrecks, the
// phases' time limits, the beam's narrowing, and the controller's end: the
// stage told once, the music faded over 100 frames, gone at stage phase 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/DrawSink.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/midboss/GEnemyMB05.h"
#include "game/areas/area5/stage/BGArea005.h"
#include "game/areas/common/BossKit.h"
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameGlobals.h"
#include "game/system/GameState.h"
#include "tests/game/areas/area5/ShotFigures.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/LaunchTable.h"
#include "tests/game/areas/common/LifeMarks.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"

namespace gemb05_test::genemy_mb05_test {
namespace {

using area5_test::SpeedsAre;
using area5_test::SpeedsSeen;
using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using K = GEnemyMB05;

constexpr int kBoxOffsetX = 11;  // a box's offset on its parent, floats 11 to 13

// The robot's own figures, which the tests step by (the program's
// constants would agree with a wrong figure).
constexpr float kRootScale = 3.0f;
constexpr int32_t kPhaseOneCycle = 640, kPhaseTwoCycle = 1024;
constexpr int32_t kArmsGiveUpAt = 4;   // the root's completed first-phase cycles
constexpr int32_t kBodyGivesUpAt = 5;  // and second-phase ones
constexpr int32_t kArmBurst = 30;      // an arm wreck's blasts, then its stump counts
// The pause between the phases: a frame in the root's state 4, then state
// 5 until its count passes 120.
constexpr int32_t kPauseFrames = 1 + 120;
constexpr int32_t kFinalBlastAt = 120;  // of the root's sinking

TEST(GEnemyMB05, ConstructionTable) {
  struct Case {
    int32_t kind;
    int model;
    float scale;
    int32_t life, points, hit, harm;
    plat::Vector3 half;
    uint8_t targets;  // homing and aim flags alike
    size_t boxes;
    bool owned;  // runs and dies with its parent
  };
  constexpr int32_t kBlock = kHitBlocks, kTakes = kHitTakesDamage;
  constexpr plat::Vector3 kNone{0.0f, 0.7f, 0.0f};
  const Case cases[] = {
      {K::kController, kModelPlaceholder, 1.0f, 1, 0, kBlock, kHarmBody, kNone, 0, 0, false},
      {K::kRoot, kModelPlaceholder, 3.0f, 1, 0, kTakes, kHarmAttack, kNone, 0, 0, false},
      {K::kBody, kModelA5RobotBody, 1.0f, 12000, 50000, kBlock, kHarmBody, {0.5f, 0.5f, 0.5f}, 1, 9, false},
      {K::kWaist, kModelA5RobotWaist, 1.0f, 1, 0, kTakes, kHarmAttack, kNone, 0, 0, true},
      {K::kLeftArm, kModelA5RobotArmLeft, 1.0f, 5000, 12000, kBlock, kHarmBody, {0, 0, 0}, 1, 16, false},
      {K::kRightArm, kModelA5RobotArmRight, 1.0f, 5000, 12000, kBlock, kHarmBody, {0, 0, 0}, 1, 16, false},
      {K::kLeftUpperLeg, kModelA5RobotLegLeft, 1.0f, 1, 0, kTakes, kHarmAttack, kNone, 0, 0, true},
      {K::kRightUpperLeg, kModelA5RobotLegRight, 1.0f, 1, 0, kTakes, kHarmAttack, kNone, 0, 0, true},
      {K::kLeftLowerLeg, kModelA5RobotShinLeft, 1.0f, 1, 0, kTakes, kHarmAttack, kNone, 0, 0, true},
      {K::kRightLowerLeg, kModelA5RobotShinRight, 1.0f, 1, 0, kTakes, kHarmAttack, kNone, 0, 0, true},
      {K::kLeftShield, kModelA5RobotShieldLeft, 1.0f, 1, 0, kTakes, kHarmAttack, kNone, 0, 0, true},
      {K::kRightShield, kModelA5RobotShieldRight, 1.0f, 1, 0, kTakes, kHarmAttack, kNone, 0, 0, true},
  };
  GameHarness game({.area = 5});
  gMapScrollEnabled = 1;
  auto* creator = new K(K::kRoot, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto* m = new K(c.kind, creator);
    EXPECT_EQ(m->model, zet::GetDrawSink().ModelSlot(c.model));
    EXPECT_FLOAT_EQ(m->modelBlock.scale, c.scale);
    EXPECT_EQ(m->life, c.life);
    EXPECT_EQ(m->points, c.points);
    EXPECT_EQ(m->hitFlags.shotHit, c.hit);
    EXPECT_EQ(m->hitFlags.blastHit, c.hit);
    EXPECT_EQ(m->hitFlags.playerHarm, c.harm);
    EXPECT_EQ(m->destructionClass, kDestroyLivesOn) << "every piece plays its own end";
    EXPECT_FLOAT_EQ(m->halfExtentX, c.half.x);
    EXPECT_FLOAT_EQ(m->halfExtentY, c.half.y);
    EXPECT_FLOAT_EQ(m->halfExtentZ, c.half.z);
    EXPECT_EQ(m->homingTarget, c.targets);
    EXPECT_EQ(m->saberTarget, c.targets);
    EXPECT_EQ(harness::CountHitBoxes(m), c.boxes);
    // The root keeps its controller by reference only; every other piece
    // hangs on what made it.
    EXPECT_EQ(GetParent(m) == creator, c.kind != K::kRoot);
    EXPECT_EQ(m->updateMode == 1, c.owned);
  }
  EXPECT_EQ(gMapScrollEnabled, 0) << "the controller stops the map";
  // The right arm's boxes mirror the left's.
  const auto left = harness::HitBoxesOf(FindObject<K>(K::kLeftArm));
  const auto right = harness::HitBoxesOf(FindObject<K>(K::kRightArm));
  ASSERT_EQ(left.size(), right.size());
  for (size_t i = 0; i < left.size(); ++i)
    EXPECT_FLOAT_EQ(left[i]->workFloat[kBoxOffsetX], -right[i]->workFloat[kBoxOffsetX]) << i;
  EXPECT_FLOAT_EQ(left.front()->workFloat[kBoxOffsetX], 0.28f) << "the fist's box first";
  EXPECT_FLOAT_EQ(left.back()->workFloat[kBoxOffsetX + 2], -0.1f) << "the edge's tenth box last";
}

// A robot whose root has just begun its first phase (made without a
// controller), its pieces all built.
K* RobotInPhaseOne(GameHarness& game) {
  auto* root = new K(K::kRoot, nullptr);
  for (int frame = 0; frame < 400 && root->State() != K::kPhaseOne; ++frame) game.Step();
  EXPECT_EQ(root->State(), K::kPhaseOne);
  game.Step();  // the arms see the phase and take their flags
  return root;
}

// The entrance, from the root's first frame: the alert (sound 6, centred),
// the play camera's second framing and the robot's camera script following
// the root; it flies up the tunnel from 30 behind, a 32nd of the way to z 6
// a frame (0.1 to 0.4), rolling 0.05 a frame, and once past 6 stops rolling
// and climbs from 10 below (a 32nd of the way, 0.1 to 0.4) into the play
// plane, where the first phase begins and the play camera's first framing
// is asked for. As it stops it starts to turn, a twentieth a frame, and once
// it faces the ship it plays sound 14 and throws four sparks off its sides.
TEST(GEnemyMB05, TheRobotFliesInClimbsAndTurnsToFaceTheShip) {
  GameHarness game({.area = 5, .shipCannotBeHit = true});
  cues::Log log(game);
  auto* root = new K(K::kRoot, nullptr);
  log.Name(root, "the root");
  // The robot's own course (not the program's constants), stepped in
  // single precision as the root moves:
  // each frame's velocity from where it is, the test before the move.
  int64_t flyIn = 0, climb = 0, turning = 0;
  for (float z = -30.0f; !(z > 6.0f); z += std::clamp((6.0f - z) / 32.0f, 0.1f, 0.4f)) ++flyIn;
  for (float y = -10.0f; !(y >= 0.0f); y += std::clamp(-y / 32.0f, 0.1f, 0.4f)) ++climb;
  for (float turn = 0.0f; !(turn > 1.0f); turn += 0.05f) ++turning;
  // Frame 1 sets up; the fly-in's frames, then the one that finds it past 6.
  const int64_t stopped = 1 + flyIn + 1, climbed = stopped + climb + 1, faced = stopped + turning - 1;
  std::map<int64_t, int32_t> states;
  std::vector<int64_t> sparks, turnSounds;
  float rollBefore = 0.0f;
  for (int64_t frame = 1; frame <= climbed + 5; ++frame) {
    const harness::Snapshot<CEnemyEffectCommon> effects;
    const int32_t state = root->State();
    log.Step();
    if (root->State() != state) states[frame] = root->State();
    for (const CEnemyEffectCommon* e : effects.New())
      if (e->kind == kEffectSparkSource) sparks.push_back(frame);
    if (frame == 2) rollBefore = root->modelBlock.roll;
    if (frame == 3) {
      EXPECT_NEAR(root->modelBlock.roll - rollBefore, 0.05f, 1e-5f) << "the roll a frame on the way in";
    }
  }
  for (const harness::SoundRecord& s : game.Sounds()) {
    if (s.slot == kSeMachine2) turnSounds.push_back(s.frame);
    if (s.slot == kSeAlert) {
      EXPECT_EQ(s.frame, 1) << "the alert";
      EXPECT_EQ(s.pan, 0) << "the alert";
    }
  }
  EXPECT_EQ(game.SoundCount(kSeAlert), 1);
  EXPECT_EQ(states, (std::map<int64_t, int32_t>{{1, K::kFlyIn}, {stopped, K::kClimb}, {climbed, K::kPhaseOne}}))
      << "the root's states by frame (fly-in " << flyIn << " frames, climb " << climb << ")";
  EXPECT_EQ(root->modelBlock.roll, 0.0f) << "it stops rolling";
  EXPECT_EQ(turnSounds, std::vector<int64_t>{faced}) << "sound 14 as it comes to face the ship";
  EXPECT_EQ(sparks, std::vector<int64_t>(4, faced)) << "the sparks as it comes to face the ship";
  EXPECT_EQ(root->Turn(), 1.0f);
  EXPECT_TRUE(cues::RowsAre(log.Framed({"camera 502"}), {{1, "camera 502 on the root"}}))
      << "the entrance's camera script follows the root"
      << "\n"
      << log.Text({"camera"});
  EXPECT_EQ(log.FramesOf("camera mode 1 preset 2"), std::vector<int64_t>{1})
      << "the second framing asked for as the script starts: " << log.Text();
  EXPECT_EQ(log.FrameOf("camera mode 0 preset 0"), climbed) << log.Text();
  EXPECT_EQ(log.Music().Text(), "no music call") << "the robot leaves the music alone";
}

TEST(GEnemyMB05, TheTurnDrivesTheDecorativePoses) {
  struct Case {
    int32_t kind;
    float turn;
    plat::Vector3 offset;
    float yaw, pitch, roll;  // half-turns
  };
  constexpr float S = kRootScale;
  const Case cases[] = {
      {K::kWaist, 0.0f, {0.0f, -0.25f / S, -0.1f / S}, 0.0f, 0.0f, 0.0f},
      {K::kWaist, 1.0f, {0.0f, -0.25f / S, -0.1f / S}, 0.0f, -0.9f, -1.0f},
      {K::kLeftUpperLeg, 0.0f, {-1.0f / S, 0.5f / S, -1.0f / S}, 0.06666f, 0.06944f, 0.0f},
      {K::kRightUpperLeg, 1.0f, {1.0f / S, 0.5f / S, -1.0f / S}, -0.16f, -0.13056f, 0.0f},
      {K::kLeftLowerLeg, 1.0f, {-1.0f / S, -0.5f / S, -1.0f / S}, -0.25f, -0.86944f, 0.0f},
      {K::kRightLowerLeg, 0.0f, {1.0f / S, -0.5f / S, -1.0f / S}, -0.06666f, -0.06944f, 0.0f},
      {K::kLeftShield, 0.0f, {-1.3f / S, 0.0f, -1.0f / S}, 0.108333f, 0.0f, 0.0f},
      {K::kRightShield, 1.0f, {1.3f / S, 0.0f, -1.0f / S}, 0.108333f, -1.0f, 0.0f},
  };
  for (float turn : {0.0f, 1.0f}) {
    SCOPED_TRACE(turn);
    GameHarness game({.area = 5});
    auto* root = new K(K::kRoot, nullptr);
    game.Step(2);  // the root makes the waist, the waist the legs and shields
    root->workFloat[K::kTurn] = turn;
    game.Step();
    EXPECT_FLOAT_EQ(root->modelBlock.yaw, turn * kPi) << "the root turns the whole robot";
    for (const Case& c : cases) {
      if (c.turn != turn) continue;
      SCOPED_TRACE(c.kind);
      const K* piece = FindObject<K>(c.kind);
      ASSERT_NE(piece, nullptr);
      EXPECT_FLOAT_EQ(piece->Turn(), turn) << "copied down from the root";
      EXPECT_FLOAT_EQ(piece->workFloat[K::kOffsetX], c.offset.x);
      EXPECT_FLOAT_EQ(piece->workFloat[K::kOffsetY], c.offset.y);
      EXPECT_FLOAT_EQ(piece->workFloat[K::kOffsetZ], c.offset.z);
      EXPECT_NEAR(piece->modelBlock.yaw, c.yaw * kPi, 1e-5f);
      EXPECT_NEAR(piece->modelBlock.pitch, c.pitch * kPi, 1e-5f);
      EXPECT_NEAR(piece->modelBlock.roll, c.roll * kPi, 1e-5f);
    }
  }
}

// The root's path, the ship at x 3, frames counted from the root's first:
// up the tunnel from (0, -10, -30) rolling from 4 at 0.05 a frame, stopped
// past z 6 on frame 135 (a 32nd of the way a frame, 0.1 to 0.4) and
// turning to face the ship, a twentieth a frame (sound 14 once it does);
// up into the play plane, there on frame 204. In the first phase it lunges
// at the ship's x on the cycle's frames 0, 100 and 200, a 16th of the way,
// the lunge dying away by a tenth a frame. Both arms broken on frame 505,
// the pause from 537 and the second phase from 659; the body destroyed on
// 670, it sinks back and down, 0.002 and 0.001 faster a frame, turns away
// from the sinking's 60th frame and holds where its final blast leaves it.
TEST(GEnemyMB05, TheRootsPathFromItsEntranceToItsFinalBlast) {
  using marks::kRoll, marks::kX, marks::kY, marks::kYaw, marks::kZ;
  constexpr int64_t kArmsBroken = 505, kBodyDown = 670;
  GameHarness game({.area = 5, .shipCannotBeHit = true});
  harness::ShipInPlay(3.0f, -6.0f, 100000);
  auto* root = new K(K::kRoot, nullptr);
  const auto breakThem = [&](int64_t f) {
    if (f == kArmsBroken)
      for (int32_t arm : {K::kLeftArm, K::kRightArm}) FindObject<K>(arm)->life = -1;
    if (f == kBodyDown) FindObject<K>(K::kBody)->life = 0;
  };
  launches::Log<CEnemyEffectCommon> sparks(root);
  const lives::Life life = sparks.Follow(game, root, {.frames = kBodyDown + 150, .before = breakThem});
  // clang-format off
  const marks::Path path = {
      .states = {{0, K::kFlyIn}, {135, K::kClimb}, {204, K::kPhaseOne}, {537, K::kPhaseOneOver}, {538, K::kPause},
                 {659, K::kPhaseTwo}, {671, K::kBlowUp}, {672, K::kSinking}, {792, K::kGone}},
      .at = {{0, kZ, -30.0f}, {0, kY, -10.0f}, {0, kRoll, 4.0f}, {135, kZ, 6.0339f, 1e-3f}, {154, kYaw, kPi, 1e-5f},
             {204, kY, 0.0f}, {303, kX, 1.6875f, 1e-3f}, {403, kX, 2.4257f, 1e-3f}, {503, kX, 2.7488f, 1e-3f},
             {751, kYaw, 0.0f, 1e-5f}},
      .ways = {{0, 134, kZ, 1}, {1, 134, kRoll, 1}, {135, 203, kRoll, 0}, {135, 203, kY, 1}, {134, 154, kYaw, 1},
               {204, 280, kX, 1}, {304, 380, kX, 1}, {404, 480, kX, 1}, {672, 791, kZ, -1}, {672, 791, kY, -1},
               {731, 751, kYaw, -1}, {792, 815, kZ, 0}, {792, 815, kY, 0}},
      .sounds = {{kSeAlert, {0}}, {kSeMachine2, {154, 751}}}};
  // clang-format on
  EXPECT_TRUE(marks::Holds(life, path));
  // Facing the ship, and turned away as it sinks, it throws two sparks off
  // each side, 2 out: outward and back down the field, one rising, one
  // falling.
  std::vector<launches::Launch> thrown;
  for (int64_t f : {154, 751}) {
    for (float side : {-1.0f, 1.0f}) {
      for (float rise : {0.2f, -0.2f}) {
        thrown.push_back(
            {f, "CEnemyEffectCommon 35", {{"x", 2.0f * side}, {"vx", 0.5f * side}, {"vy", rise}, {"vz", -0.5f}}});
      }
    }
  }
  EXPECT_TRUE(launches::Are(sparks.Only("CEnemyEffectCommon 35"), thrown, 1e-3f)) << "its sparks";
  // Sinking, it falls back 0.002 and down 0.001 a frame faster each frame.
  for (int64_t f = 674; f < 740; ++f) {
    const plat::Vector3 step = life.Moved(f - 1, f), before = life.Moved(f - 2, f - 1);
    EXPECT_NEAR(step.z - before.z, -0.002f, 1e-5f) << "its sinking's frame " << f << "\n" << life.Story();
    EXPECT_NEAR(step.y - before.y, -0.001f, 1e-5f) << "its sinking's frame " << f << "\n" << life.Story();
    if (std::fabs(step.z - before.z + 0.002f) > 1e-5f || std::fabs(step.y - before.y + 0.001f) > 1e-5f) break;
  }
}

// The arms' and the body's ends, each from the frame its life runs out.
// An arm below 0 breaks: 12000 for the kill, an item burst (a ring of
// eight at once); its wreck sets up and bursts for 30 frames, two fireballs
// every fourth (with sound 1), and on its 30th the big blast (sound 2); it
// stays as a stump. The body's wreck starts the root's end a
// frame on and blows up every fourth frame of its own count (explosion 12)
// and every 32nd (13, sound 2) until the root's final blast, 122 frames
// after the kill (the giant blast, sound 4); the body drops nothing.
TEST(GEnemyMB05, TheArmsAndTheBodysEnds) {
  GameHarness game({.area = 5, .shipCannotBeHit = true});
  K* root = RobotInPhaseOne(game);
  K* left = FindObject<K>(K::kLeftArm);
  // The wreck's pairs of fireballs, then those of its big blast: four as
  // it begins and one on each of its next seven frames.
  std::vector<int64_t> pairs, fireballs;
  for (int64_t f = 5; f <= 29; f += 4) pairs.push_back(f);
  for (int64_t f : pairs) fireballs.insert(fireballs.end(), {f, f});
  fireballs.insert(fireballs.end(), {31, 31, 31, 31, 32, 33, 34, 35, 36, 37, 38});
  launches::Log<CEnemyExplode> armBlasts(left);
  const lives::Life arm = armBlasts.Follow(game, left, {.frames = 40, .before = [&](int64_t f) {
                                                          if (f == 0) left->life = -1;
                                                        }});
  // Its bursts are thrown straight back down the field at 0.4 (give or
  // take a 16th).
  EXPECT_TRUE(
      launches::EachHas(armBlasts.Between(0, 30, "explosion 2"), "explosion 2", {{"vx", 0.0f}, {"vz", -0.4f}}, 0.0626f))
      << "the left arm's bursts";
  EXPECT_TRUE(marks::Holds(arm, marks::Death{.points = 12000,
                                             .items = std::vector<int32_t>(8, kItemGauge),  // the burst's ring
                                             .firstExplosion = kExplosionMedium,
                                             .wreck = -1,
                                             .sounds = {{kSeExplode2, pairs}, {kSeExplode3, {31}}},
                                             .explosions = {{kExplosionMedium, fireballs}, {kExplosionBig, {31}}}}))
      << "the left arm's end";
  FindObject<K>(K::kRightArm)->life = -1;
  ASSERT_TRUE(harness::StepUntil(
      game, [&] { return root->State() == K::kPhaseTwo; }, 500));
  std::vector<int64_t> blasts;
  for (int64_t f = 5; f <= 121; f += 4) blasts.push_back(f);
  launches::Log<CEnemyExplode> bodyBlasts(FindObject<K>(K::kBody));
  const lives::Life body = bodyBlasts.Follow(game, FindObject<K>(K::kBody), {.frames = 130, .killAt = 0});
  // Its blasts drift down the field at 0.5.
  EXPECT_TRUE(launches::EachHas(bodyBlasts.Launches(), "explosion 12", {{"vx", 0.0f}, {"vz", -0.5f}}, 1e-4f))
      << "the body's blasts";
  EXPECT_TRUE(launches::EachHas(bodyBlasts.Launches(), "explosion 13", {{"vx", 0.0f}, {"vz", -0.5f}}, 1e-4f))
      << "the body's big blasts";
  EXPECT_TRUE(marks::Holds(
      body,
      marks::Death{.points = 50000,
                   .items = {},
                   .firstExplosion = marks::kNotRead,  // the stumps smoke meanwhile
                   .wreck = -1,
                   .sounds = {{kSeExplode3, {33, 65, 97}}, {kSeExplode5, {122}}},
                   .explosions = {{kExplosionBlast, blasts}, {kExplosionBig, {33, 65, 97}}, {kExplosionGiant, {122}}}}))
      << "the body's end";
}

// The beam narrows 0.03 a frame once its charge count has passed 220, down
// to nothing. The side charge starts the count again at 780, at 120, so a
// whole cycle never narrows it: here the count is moved on to 216 at 699.
TEST(GEnemyMB05, TheBeamNarrowsOnceItsChargeHasPassed220) {
  GameHarness game({.area = 5, .shipCannotBeHit = true});
  K* root = RobotInPhaseOne(game);
  for (int32_t arm : {K::kLeftArm, K::kRightArm}) FindObject<K>(arm)->life = -1;
  ASSERT_TRUE(harness::StepUntil(
      game, [&] { return root->State() == K::kPhaseTwo; }, 500));
  K* body = FindObject<K>(K::kBody);
  ASSERT_TRUE(harness::StepUntil(
      game, [&] { return body->Frame() == 699; }, 800));
  body->workInt[K::kCharge] = 216;
  std::vector<float> widths, due;
  std::vector<int32_t> counts, dueCounts;
  for (int32_t f = 700; f < 780; ++f) {
    const harness::Snapshot<CEneyBeam> beams;
    game.Step();
    for (const CEneyBeam* b : beams.New()) {
      if (!b->IsHead()) continue;
      widths.push_back(b->brightness);
      counts.push_back(b->count);
    }
    // Made at the width the last frame left, then counted on and narrowed.
    due.push_back(f < 705 ? 1.0f : std::max(1.0f - 0.03f * static_cast<float>(f - 704), 0.0f));
    dueCounts.push_back(216 + f - 700);
  }
  EXPECT_TRUE(harness::FiguresNear(widths, due, 1e-5f)) << "the beam's width, frame by frame from 700";
  EXPECT_EQ(counts, dueCounts) << "the beam's charge count, frame by frame from 700";
}

TEST(GEnemyMB05, AnArmAtLifeZeroHoldsOnAtOneBelowZeroItBreaks) {
  struct Case {
    int32_t life;
    int32_t kind, lifeAfter, shotHit, blastHit, harm;
    size_t items;
  };
  const Case cases[] = {
      // Only blast weapons can finish it now.
      {0, K::kLeftArm, 1, kHitBlocks, kHitTakesDamage, kHarmAttack, 0},
      {-1, K::kLeftArmWreck, 0, kHitBlocks, kHitBlocks, kHarmBody, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life);
    GameHarness game({.area = 5, .shipCannotBeHit = true});
    RobotInPhaseOne(game);
    K* arm = FindObject<K>(K::kLeftArm);
    ASSERT_NE(arm, nullptr);
    ASSERT_EQ(arm->hitFlags.shotHit, kHitTakesDamage);
    arm->life = c.life;
    game.Step();
    EXPECT_EQ(arm->kind, c.kind);
    EXPECT_EQ(arm->life, c.lifeAfter);
    EXPECT_EQ(arm->hitFlags.shotHit, c.shotHit);
    EXPECT_EQ(arm->hitFlags.blastHit, c.blastHit);
    EXPECT_EQ(arm->hitFlags.playerHarm, c.harm);
    game.Step();  // the burst turns into its ring
    EXPECT_EQ(CountObjects<CEnemyItem>(), c.items);
    EXPECT_EQ(FindObject<K>(K::kRightArm)->kind, K::kRightArm) << "the other arm fights on";
  }
}

TEST(GEnemyMB05, TheBodyMovesTheRootOnOnlyOnceBothArmWrecksHaveBurst) {
  GameHarness game({.area = 5, .shipCannotBeHit = true});
  K* root = RobotInPhaseOne(game);
  K* body = FindObject<K>(K::kBody);
  K* left = FindObject<K>(K::kLeftArm);
  K* right = FindObject<K>(K::kRightArm);
  left->life = -1;
  game.Step(kArmBurst + 40);
  EXPECT_EQ(left->State(), K::kWreckSmoking) << "the left stump smokes";
  EXPECT_EQ(body->workInt[K::kLostArms], 1);
  EXPECT_EQ(root->State(), K::kPhaseOne) << "one arm is not enough";
  right->life = -1;
  game.Step();  // the break; the wreck sets up in the next frame and bursts for 30
  for (int32_t f = 1; f <= kArmBurst + 1; ++f) {
    game.Step();
    ASSERT_EQ(root->State(), K::kPhaseOne) << "frame " << f << " of the wreck";
  }
  EXPECT_EQ(right->State(), K::kWreckSmoking);
  EXPECT_EQ(body->workInt[K::kLostArms], 2);
  game.Step();  // the body, moving before its arms, sees the count a frame later
  EXPECT_EQ(body->State(), K::kBodyWaiting);
  EXPECT_EQ(body->workInt[K::kLostArms], 0);
  EXPECT_EQ(root->State(), K::kPhaseOneOver);
  EXPECT_EQ(body->hitFlags.shotHit, kHitBlocks) << "not yet hittable";
  // The pause, then the second phase opens the body.
  game.Step(kPauseFrames);
  EXPECT_EQ(root->State(), K::kPause) << "the pause between the phases ended before its " << kPauseFrames << " frames";
  EXPECT_EQ(body->hitFlags.shotHit, kHitBlocks) << "the body opened during the pause";
  game.Step();
  EXPECT_EQ(root->State(), K::kPhaseTwo) << "the pause between the phases outlasted its " << kPauseFrames << " frames";
  EXPECT_EQ(body->State(), K::kBodyAttacking);
  EXPECT_EQ(body->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(body->hitFlags.blastHit, kHitTakesDamage);
  EXPECT_EQ(body->hitFlags.playerHarm, kHarmAttack);
  EXPECT_EQ(CountObjects<K>(K::kLeftArmWreck) + CountObjects<K>(K::kRightArmWreck), 2u) << "stumps stay with the body";
}

TEST(GEnemyMB05, TheArmsGiveUpAfterFourFirstPhaseCyclesTheBodyAfterFiveSecondPhaseCycles) {
  GameHarness game({.area = 5, .shipCannotBeHit = true});
  const int32_t score = gGameState->score;
  K* root = RobotInPhaseOne(game);
  root->workInt[K::kCycles] = kArmsGiveUpAt - 1;
  root->workInt[K::kCounter] = kPhaseOneCycle - 2;
  game.Step();
  EXPECT_EQ(CountObjects<K>(K::kLeftArm) + CountObjects<K>(K::kRightArm), 2u) << "frame 638 of the fourth cycle";
  game.Step();
  EXPECT_EQ(root->Cycles(), kArmsGiveUpAt) << "the first phase's cycle is not " << kPhaseOneCycle << " frames";
  EXPECT_EQ(CountObjects<K>(K::kLeftArmWreck) + CountObjects<K>(K::kRightArmWreck), 2u)
      << "in the frame the fourth cycle ends";
  // The wrecks' set-up and bursts, the body's look a frame later, the
  // root's step to the pause and the pause.
  game.Step(1 + kArmBurst + 1 + 1 + kPauseFrames);
  ASSERT_EQ(root->State(), K::kPhaseTwo);
  EXPECT_EQ(root->Cycles(), 0) << "counted afresh";
  K* body = FindObject<K>(K::kBody);
  root->workInt[K::kCycles] = kBodyGivesUpAt - 1;
  root->workInt[K::kCounter] = kPhaseTwoCycle - 3;
  game.Step();
  EXPECT_EQ(body->kind, K::kBody) << "frame 1021";
  game.Step();
  EXPECT_EQ(root->Cycles(), kBodyGivesUpAt) << "the second phase's cycle is not " << kPhaseTwoCycle << " frames";
  EXPECT_EQ(body->kind, K::kBodyWreck) << "in the frame the fifth cycle ends";
  EXPECT_EQ(body->hitFlags.shotHit, kHitNone);
  game.Step();
  EXPECT_EQ(root->State(), K::kBlowUp) << "the wreck starts the root's end";
  EXPECT_EQ(gGameState->score, score) << "no kill was scored";
}

// The end, from the body's break: the wreck starts the root's destruction,
// which starts the robot's end camera script following the root and stops;
// the root sinks back, turns away from frame 60 (sound 14 and the sparks
// once it has) and on frame 120 blows up: the giant blast, the screen flash
// at 3.0 and sound 1 panned by where it was. The controller then tells the
// stage, once, and fades the area's track out over 100 frames (nothing else
// of the music), and goes at stage phase 6 with the whole robot.
TEST(GEnemyMB05, ItsEndTellsTheStageOnceFadesTheMusicAndGoesAtPhaseSix) {
  GameHarness game({.area = 5, .shipCannotBeHit = true});
  cues::Log log(game);
  log.WatchExplosions();
  gStagePhase = CBGArea005::kTunnel;
  // The stage it tells, as the scroll master it hangs on hangs below one.
  auto* stage = new harness::StillStage;
  K* controller = MakeGEnemyMB05(stage);
  log.Step(3);
  K* root = FindObject<K>(K::kRoot);
  ASSERT_NE(root, nullptr);
  log.Name(root, "the root");
  // Facing the ship, as it would be by the time it is destroyed.
  root->workFloat[K::kTurn] = 1.0f;
  root->workInt[K::kTurnState] = K::kFacing;
  FindObject<K>(K::kBody)->life = 0;
  int64_t phaseFourAt = -1;
  plat::Vector3 blastAt{};
  bool gone = false;
  for (int64_t frame = 1; frame <= 400; ++frame) {
    const plat::Vector3 before = root->GetPosition();
    log.Step();
    if (!stage->signals.empty() && phaseFourAt < 0) phaseFourAt = frame;
    if (root->State() == K::kGone && !gone) {
      gone = true;
      blastAt = before;
    }
  }
  EXPECT_EQ(stage->signals, std::vector<StageSignal>{StageSignal::kMidBossDone}) << "told once";
  // The body's break, the wreck's word to the root, the root's set-up, its
  // 120 frames to the final blast, then the controller's next move (it
  // moves before the root).
  EXPECT_EQ(phaseFourAt, 1 + 1 + 1 + kFinalBlastAt + 1)
      << "the final blast is not at frame " << kFinalBlastAt << " of the root's sinking";
  EXPECT_EQ(root->State(), K::kGone);
  EXPECT_EQ(root->modelBlock.scale, 0.0f);

  const int64_t broken = 4, setUp = broken + 2, blast = setUp + kFinalBlastAt;
  EXPECT_TRUE(cues::RowsAre(log.Framed({"camera 503"}), {{setUp, "camera 503 on the root"}}))
      << "the end's camera script follows the root, as its destruction begins"
      << "\n"
      << log.Text({"camera"});
  int64_t turningBack = 0;
  for (float turn = 1.0f; !(turn <= 0.0f); turn -= 0.05f) ++turningBack;
  std::vector<int64_t> turnedAway;
  for (const harness::SoundRecord& sound : game.Sounds()) {
    if (sound.frame > broken && sound.slot == kSeMachine2) turnedAway.push_back(sound.frame);
  }
  EXPECT_EQ(turnedAway, std::vector<int64_t>{setUp + 60 + turningBack - 1})
      << "sound 14 once it has turned away (from frame 60 of its sinking, a twentieth a frame)";
  EXPECT_EQ(log.FramesOf("explosion " + std::to_string(kExplosionGiant)), std::vector<int64_t>{blast})
      << "the final blast";
  EXPECT_EQ(log.FramesOf("flash 3.0"), std::vector<int64_t>{blast}) << log.Text();
  bool panned = false;
  for (const harness::SoundRecord& sound : game.Sounds())
    panned = panned || (sound.frame == blast && sound.slot == kSeExplode2 && sound.pan == ComputeSoundPan(blastAt));
  EXPECT_TRUE(panned) << "sound 1 with the final blast, panned by where the robot was";

  // The fade, a hundredth a frame, on the area's track alone.
  const std::vector<harness::MusicRecord>& music = log.Music().Records();
  ASSERT_GE(music.size(), 101u) << log.Music().Text();
  // The controller hears of the blast on its next move and fades from the one after.
  const auto volume = [&](size_t i) {
    const int64_t due = blast + 2 + static_cast<int64_t>(i);
    return music[i].frame == due ? music[i].event : music[i].event + " on frame " + std::to_string(music[i].frame);
  };
  EXPECT_EQ(volume(0), "slot 0 volume 0.99") << "the fade's first frame";
  EXPECT_EQ(volume(49), "slot 0 volume 0.50");
  EXPECT_EQ(volume(98), "slot 0 volume 0.01");
  EXPECT_EQ(volume(99), "slot 0 volume 0.00") << "silent after 100 frames";
  for (const harness::MusicRecord& r : music) EXPECT_EQ(r.event.rfind("slot 0 volume ", 0), 0u) << r.event;
  EXPECT_EQ(music.back().event, "slot 0 volume 0.00") << "and stays so";

  EXPECT_NE(FindObject<K>(K::kController), nullptr);
  gStagePhase = CBGArea005::kBossFog;
  log.Step();
  EXPECT_EQ(FindObject<K>(K::kController), nullptr);
  EXPECT_EQ(FindObject<K>(K::kRoot), nullptr);
  log.Step();
  EXPECT_EQ(CountObjects<K>(), 0u) << "every piece goes with the root";
  static_cast<void>(controller);
}

// Each volley's turns from the root's bearing of the ship as it fired, in
// a first-phase cycle (the same on every difficulty): the chest's arrow
// volleys, five bullets of kind 3 at -0.01, -0.005, 0, 0.005 and 0.01 (at
// 0.26, 0.28, 0.3, 0.28, 0.26) on frames 44 to 96 and 144 to 196 in steps
// of 4; the side cannons' shootable fans on frames 320 to 576 in steps of
// 64, rays from -0.3 by 0.15 to 0.3, each a sheaf of five from -0.01 by
// 0.005, a bullet of kind 16 at 0.25 from either gun; sound 40 with each
// of them and the needle fans between them.
TEST(GEnemyMB05, TheChestFiresItsVolleysFromItsAimAtTheShip) {
  GameHarness game({.area = 5, .shipCannotBeHit = true});
  K* root = RobotInPhaseOne(game);
  volleys::Log<> chest;
  for (int32_t frame = root->Frame(); frame < K::kPhaseOneCycle - 1; ++frame) {
    const plat::Vector3 from = root->GetPosition();  // where it aims from, before it moves
    chest.Step(game, root->Frame(), [](const CENormalAttack& b) { return b.kind == 3 || b.kind == 6 || b.kind == 16; });
    chest.LastAlongLine(zet::GetDirectionAngle(from, gPlayer->GetPosition()));
  }
  const volleys::Written arrows = {
      {3, -0.01f, 0.26f}, {3, -0.005f, 0.28f}, {3, 0.0f, 0.3f}, {3, 0.005f, 0.28f}, {3, 0.01f, 0.26f}};
  std::vector<int64_t> arrowFrames;
  for (int64_t f = 44; f <= 196; f += 4)
    if (f % 100 > 40) arrowFrames.push_back(f);
  EXPECT_EQ(chest.OfKind(3).Frames(), arrowFrames) << "the arrow volleys' frames";
  EXPECT_TRUE(volleys::ShotsAre(chest.OfKind(3), std::vector(arrowFrames.size(), arrows))) << "the arrow volleys";
  volleys::Written fan;
  for (int ray = 0; ray < 5; ++ray) {
    for (int sheaf = 0; sheaf < 5; ++sheaf) {
      const float turn = -0.3f + 0.15f * static_cast<float>(ray) - 0.01f + 0.005f * static_cast<float>(sheaf);
      fan.push_back({16, turn, 0.25f});
      fan.push_back({16, turn, 0.25f});
    }
  }
  EXPECT_EQ(chest.OfKind(16).Frames(), (std::vector<int64_t>{320, 384, 448, 512, 576})) << "the shootable fans' frames";
  EXPECT_TRUE(volleys::ShotsAre(chest.OfKind(16), std::vector(5, fan))) << "the shootable fans";
  EXPECT_TRUE(chest.SoundedWithEach(game, kSeEnemyBulletLarge)) << "the chest's volleys";
}

// The root's course and the body's attacks in a second-phase cycle, by the
// frame of the cycle. The root's velocities step toward a z and an x each
// frame: z 6 and the ship's x from 1 to 499, z 4 and the middle at 0 and
// from 500 to 659, z 7 (a step of 0.025, up to 0.125) and the middle from
// 660 to 879, z 6 and the ship's x from 880 on; 0.001 a step and 0.025 at
// most either way otherwise. The body:
// missile pairs (kind 0 at 0.2) at 1.0 -+ 0.25 on 10, 40, 70, 310, 340, 370,
// -+ 0.35 ten frames later and -+ 0.45 twenty, with sound 19; the rotating
// spray on multiples of 3 from 222 to 279 and from 522 to 579, four bullets
// of kind 3 at 0.4 a side a quarter-turn apart, the left turning one way
// and the right the other by 0.01 a volley, with sound 39; the beam straight
// down the field from 660 to 899, a head a frame at full brightness (the
// side charge's restart at 780 keeps it from fading); the side guns' homing
// lasers at -0.25 and 0.25 (0.4) on 832 to 864 and 896 to 928 in steps of
// 8, with sound 21.
TEST(GEnemyMB05, TheRootsCourseAndTheBodysAttacksInASecondPhaseCycle) {
  GameHarness game({.area = 5, .shipCannotBeHit = true});
  K* root = RobotInPhaseOne(game);
  for (int32_t arm : {K::kLeftArm, K::kRightArm}) FindObject<K>(arm)->life = -1;
  ASSERT_TRUE(harness::StepUntil(
      game, [&] { return root->State() == K::kPhaseTwo; }, 500));
  const K* body = FindObject<K>(K::kBody);
  ASSERT_NE(body, nullptr);
  volleys::Log<CEneyMissile> missiles;
  volleys::Log<> spray;
  volleys::Log<CEHomingLaser001> lasers;
  std::vector<int64_t> beamFrames;
  std::vector<std::string> beamsOtherwise;
  auto* ship = dynamic_cast<CEnemyRender3D*>(gPlayer);
  ASSERT_NE(ship, nullptr);
  ship->modelBlock.x = 3.0f;  // aside, so that following it is not going back to the middle
  std::vector<std::string> offCourse;
  // The body takes the root's count as the root has moved it on.
  while (root->Frame() < K::kPhaseTwoCycle - 1) {
    // The root's course by the stretch of its cycle: toward a z and an x
    // (the ship's, or the middle), its velocities a step at a time within
    // their limits.
    const int32_t at = root->Frame();
    const plat::Vector3 from = root->GetPosition();
    const float vx = root->velocityX, vz = root->velocityZ;
    const bool followsShip = (at >= 1 && at <= 499) || at >= 880;
    const float towardZ = at == 0 || (at >= 500 && at <= 659) ? 4.0f : at >= 660 && at <= 879 ? 7.0f : 6.0f;
    const float zStep = at >= 660 && at <= 879 ? 0.025f : 0.001f;
    const float zMost = at >= 660 && at <= 879 ? 0.125f : 0.025f;
    const float towardX = followsShip ? ship->GetX() : 0.0f;
    const harness::Snapshot<CEneyMissile> missilesBefore;
    const harness::Snapshot<CENormalAttack> bulletsBefore;
    const harness::Snapshot<CEHomingLaser001> lasersBefore;
    const harness::Snapshot<CEneyBeam> beamsBefore;
    game.Step();
    const float dueZ = std::clamp(vz + (from.z <= towardZ ? zStep : -zStep), -0.025f, zMost);
    const float dueX = std::clamp(vx + (from.x <= towardX ? 0.001f : -0.001f), -0.025f, 0.025f);
    if ((root->velocityZ != dueZ || root->velocityX != dueX) && offCourse.size() < 4) {
      offCourse.push_back("frame " + std::to_string(at) + ": velocity x " + std::to_string(root->velocityX) + " z " +
                          std::to_string(root->velocityZ) + ", the course says " + std::to_string(dueX) + " and " +
                          std::to_string(dueZ));
    }
    const int64_t f = body->Frame();
    missiles.Note(game, f, missilesBefore.New());
    spray.Note(game, f, bulletsBefore.New());
    lasers.Note(game, f, lasersBefore.New());
    for (const CEneyBeam* b : beamsBefore.New()) {
      if (!b->IsHead()) continue;
      beamFrames.push_back(f);
      if (b->yaw != 1.0f || b->brightness != 1.0f || b->width != 3.0f)
        beamsOtherwise.push_back("frame " + std::to_string(f) + ": heading " + std::to_string(b->yaw) + ", width " +
                                 std::to_string(b->brightness));
    }
  }
  EXPECT_EQ(offCourse, std::vector<std::string>{}) << "the root's course through its second-phase cycle";
  std::vector<int64_t> missileFrames;
  std::vector<volleys::Written> missileTable;
  for (int64_t f : {10, 20, 30, 40, 50, 60, 70, 80, 90, 310, 320, 330, 340, 350, 360, 370, 380, 390}) {
    missileFrames.push_back(f);
    const float spread = 0.25f + 0.1f * static_cast<float>((f / 10 - 1) % 3);
    missileTable.push_back({{kMissileHoming, 1.0f - spread, 0.2f}, {kMissileHoming, 1.0f + spread, 0.2f}});
  }
  EXPECT_EQ(missiles.Frames(), missileFrames) << "the missile pairs' frames";
  EXPECT_TRUE(volleys::ShotsAre(missiles, missileTable, 1e-5f)) << "the missile pairs";
  EXPECT_TRUE(missiles.SoundedWithEach(game, kSeMissile)) << "the missile pairs";

  std::vector<int64_t> sprayFrames;
  std::vector<volleys::Written> sprayTable;
  float spin = 0.0f;
  for (int64_t f = 222; f < 580; f += 3) {
    if (f >= 280 && f <= 520) continue;
    sprayFrames.push_back(f);
    volleys::Written v;
    for (float h : {0.0f, 0.5f, 1.0f, 1.5f}) v.push_back({3, spin + h, 0.4f});
    for (float h : {0.0f, 0.5f, 1.0f, 1.5f}) v.push_back({3, h - spin, 0.4f});
    sprayTable.push_back(v);
    spin += 0.01f;
  }
  EXPECT_EQ(spray.Frames(), sprayFrames) << "the spray's frames";
  EXPECT_TRUE(volleys::ShotsAre(spray, sprayTable)) << "the spray, left then right";
  EXPECT_TRUE(spray.SoundedWithEach(game, kSeEnemyBulletSmall)) << "the spray";

  std::vector<int64_t> beamsDue;
  for (int64_t f = 660; f < 900; ++f) beamsDue.push_back(f);
  EXPECT_EQ(beamFrames, beamsDue) << "the frames of the beam's heads";
  EXPECT_EQ(beamsOtherwise, std::vector<std::string>{}) << "the beam, straight down at full brightness";

  std::vector<int64_t> laserFrames;
  for (int64_t f : {832, 840, 848, 856, 864, 896, 904, 912, 920, 928}) laserFrames.push_back(f);
  const volleys::Written pair = {{kHomingSnap, -0.25f, 0.4f}, {kHomingSnap, 0.25f, 0.4f}};
  EXPECT_EQ(lasers.Frames(), laserFrames) << "the side guns' homing lasers' frames";
  EXPECT_TRUE(volleys::ShotsAre(lasers, std::vector(laserFrames.size(), pair))) << "the side guns' homing lasers";
  EXPECT_TRUE(lasers.SoundedWithEach(game, kSeEnemyLaser2)) << "the side guns' homing lasers";
}

// Where each gun fires from, from where its piece stands as it fires (the
// ship at x 3, normal), by the frame of the root's cycle:
//   - in the first phase the root's chest volleys 2 down the field from its
//     middle, and its side cannons 1.3 either side and 2.5 down the field,
//     at each ray and sheaf the left one first; each arm's lasers from its
//     muzzle 0.7 out from its middle and 2.9 down the field;
//   - in the second phase the body's spray from 2 either side and 0.3 down
//     the field, the left one's four first, its beam's heads 2 down the
//     field, and its side guns' homing lasers 3 either side and 3 down the
//     field, the left one first; its missiles from its middle.
TEST(GEnemyMB05, EachGunFiresFromItsPlace) {
  using launches::Launch;
  std::vector<Launch> chest, body;
  for (int64_t f = 44; f <= 196; f += 4) {
    if (f % 100 <= 40) continue;
    for (int i = 0; i < 5; ++i) chest.push_back({f, "bullet 3", {{"x", 0.0f}, {"z", -2.0f}}});
  }
  for (int64_t f = 320; f <= 576; f += 32) {
    const bool needles = f % 64 == 32;
    const int rays = needles ? 4 : 5;
    const std::string what = needles ? "bullet 6" : "bullet 16";
    for (int i = 0; i < rays * 5; ++i) {
      chest.push_back({f, what, {{"x", -1.3f}, {"z", -2.5f}}});
      chest.push_back({f, what, {{"x", 1.3f}, {"z", -2.5f}}});
    }
  }
  for (int64_t f = 222; f < 580; f += 3) {
    if (f >= 280 && f <= 520) continue;
    for (float side : {-2.0f, 2.0f})
      for (int i = 0; i < 4; ++i) body.push_back({f, "bullet 3", {{"x", side}, {"z", -0.3f}}});
  }
  for (int64_t f : {832, 840, 848, 856, 864, 896, 904, 912, 920, 928}) {
    body.push_back({f, "homing laser 1", {{"x", -3.0f}, {"z", -3.0f}}});
    body.push_back({f, "homing laser 1", {{"x", 3.0f}, {"z", -3.0f}}});
  }
  {
    SCOPED_TRACE("the first phase");
    GameHarness game({.area = 5, .shipCannotBeHit = true});
    harness::ShipInPlay(3.0f, -6.0f, 100000);
    K* root = RobotInPhaseOne(game);
    launches::Log<CENormalAttack> fired(root);
    launches::Log<CENormalLaser001, CEHomingLaser001> arms[2] = {
        launches::Log<CENormalLaser001, CEHomingLaser001>(FindObject<K>(K::kLeftArm)),
        launches::Log<CENormalLaser001, CEHomingLaser001>(FindObject<K>(K::kRightArm))};
    while (root->Frame() < K::kPhaseOneCycle - 1) {
      const int64_t f = root->Frame();
      arms[0].Step(game, f, [&] { arms[1].Step(game, f, [&] { fired.Step(game, f); }); });
    }
    EXPECT_TRUE(launches::Are(fired.Launches(), chest, 1e-3f)) << "the chest and the side cannons";
    for (int a = 0; a < 2; ++a) {
      const float s = a == 0 ? -0.7f : 0.7f;
      std::vector<Launch> own;  // each arm's own, nearer it than the other
      for (const Launch& l : arms[a].Launches())
        if (std::fabs(launches::FigureOf(l, "x")) < 2.0f) own.push_back(l);
      EXPECT_TRUE(launches::EachHas(own, "laser 0", {{"x", s}, {"z", -2.9f}}, 1e-3f)) << "arm " << a;
      EXPECT_TRUE(launches::EachHas(own, "homing laser 1", {{"x", s}, {"z", -2.9f}}, 1e-3f)) << "arm " << a;
    }
  }
  {
    SCOPED_TRACE("the second phase");
    GameHarness game({.area = 5, .shipCannotBeHit = true});
    harness::ShipInPlay(3.0f, -6.0f, 100000);
    K* root = RobotInPhaseOne(game);
    for (int32_t arm : {K::kLeftArm, K::kRightArm}) FindObject<K>(arm)->life = -1;
    ASSERT_TRUE(harness::StepUntil(
        game, [&] { return root->State() == K::kPhaseTwo; }, 500));
    const K* piece = FindObject<K>(K::kBody);
    ASSERT_NE(piece, nullptr);
    launches::Log<CENormalAttack, CEHomingLaser001, CEneyMissile, CEneyBeam> log(piece);
    while (root->Frame() < K::kPhaseTwoCycle - 1) log.Step(game, piece->Frame() + 1);
    std::vector<Launch> read;
    for (const Launch& l : log.Launches())
      if (l.what == "bullet 3" || l.what == "homing laser 1") read.push_back(l);
    EXPECT_TRUE(launches::Are(read, body, 1e-3f)) << "the spray and the side guns";
    EXPECT_TRUE(launches::EachHas(log.Launches(), "CEneyBeam 0", {{"x", 0.0f}, {"z", -2.0f}}, 1e-3f)) << "the beam";
    EXPECT_TRUE(launches::EachHas(log.Launches(), "missile 0", {{"x", 0.0f}, {"z", 0.0f}}, 1e-3f)) << "the missiles";
  }
}

// What else the difficulty changes: in a first-phase cycle the root's four
// needle fans, from 352 to 544 (rays from -0.375 by 0.25, 0.2 or 0.15
// while at most 0.376: four, four and six, each a sheaf of five from -0.01
// by 0.005 from both guns, turned from the root's aim at the ship, at 0.2),
// and in a second-phase cycle the body's shootable bullets,
// four a side at 0.4 with each of its 40 sprays from 222 to 579, on hard
// only: from the left at the spin plus -0.25, 0.25, 0.75 and 1.25, from
// the right at 0.25, 0.75, 1.25 and 1.75 less the spin. The root's count
// is moved on to just before those stretches.
TEST(GEnemyMB05, WhatTheDifficultyChanges) {
  struct Case {
    int32_t difficulty;
    size_t needles;
    float needleSpan;  // from the first ray to the last, and the sheaf's 0.02
    size_t shootables;
    std::vector<float> shootableSpeeds;
  };
  for (const Case& c : {Case{0, 4 * 4 * 10, 0.75f + 0.02f, 0, {}}, Case{1, 4 * 4 * 10, 0.6f + 0.02f, 0, {}},
                        Case{2, 4 * 6 * 10, 0.75f + 0.02f, 40 * 8, {0.4f}}}) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    GameHarness game({.difficulty = c.difficulty, .area = 5, .shipCannotBeHit = true});
    K* root = RobotInPhaseOne(game);
    root->workInt[K::kCounter] = 340;
    size_t needles = 0;
    float span = 0.0f;
    SpeedsSeen needleSpeeds;
    std::vector<int32_t> fans;  // the root's count as it fired
    volleys::Log<> needleLog;
    while (root->workInt[K::kCounter] < 600) {
      const int32_t counter = root->Frame();
      const plat::Vector3 from = root->GetPosition();  // where it aims from, before it moves
      const harness::Snapshot<CENormalAttack> before;
      game.Step();
      float lowest = 10.0f, highest = -10.0f;
      const std::vector<CENormalAttack*> made = before.New(harness::OfKind{6});
      needleLog.Note(game, counter, made);
      needleLog.LastAlongLine(zet::GetDirectionAngle(from, gPlayer->GetPosition()));
      if (!made.empty()) fans.push_back(counter);
      needleSpeeds.AddAll(made);
      for (const CENormalAttack* b : made) {
        ++needles;
        lowest = std::min(lowest, b->workFloat[0]);
        highest = std::max(highest, b->workFloat[0]);
      }
      if (span == 0.0f && highest > lowest) span = highest - lowest;
    }
    EXPECT_EQ(fans, (std::vector<int32_t>{352, 416, 480, 544})) << "the frames of the needle fans";
    EXPECT_EQ(needles, c.needles) << "the side cannons' needles";
    EXPECT_NEAR(span, c.needleSpan, 1e-4f) << "a needle fan's span";
    EXPECT_TRUE(SpeedsAre(needleSpeeds, {0.2f})) << "the side cannons' needles";
    volleys::Written fan;
    const float step = c.difficulty == 0 ? 0.25f : c.difficulty == 1 ? 0.2f : 0.15f;
    for (float ray = -0.375f; ray <= 0.376f; ray += step) {
      for (int sheaf = 0; sheaf < 5; ++sheaf) {
        const float turn = ray - 0.01f + 0.005f * static_cast<float>(sheaf);
        fan.push_back({6, turn, 0.2f});
        fan.push_back({6, turn, 0.2f});
      }
    }
    EXPECT_TRUE(volleys::ShotsAre(needleLog, std::vector(4, fan))) << "the needle fans, from the aim at the ship";

    for (int32_t arm : {K::kLeftArm, K::kRightArm}) FindObject<K>(arm)->life = -1;
    ASSERT_TRUE(harness::StepUntil(
        game, [&] { return root->State() == K::kPhaseTwo; }, 500));
    root->workInt[K::kCounter] = 215;
    size_t shootables = 0;
    SpeedsSeen shootableSpeeds;
    std::vector<int32_t> sprays, shootableSprays;  // the body's count as it fired
    volleys::Log<> sprayLog;
    const K* body = FindObject<K>(K::kBody);
    ASSERT_NE(body, nullptr);
    while (root->workInt[K::kCounter] < 585) {
      const harness::Snapshot<CENormalAttack> before;
      game.Step();
      sprayLog.Note(game, body->Frame(),
                    before.New([](const CENormalAttack& b) { return b.kind == 3 || b.kind == 13; }));
      const std::vector<CENormalAttack*> made = before.New(harness::OfKind{13});
      if (!before.New(harness::OfKind{3}).empty()) sprays.push_back(body->Frame());
      if (!made.empty()) shootableSprays.push_back(body->Frame());
      shootables += made.size();
      shootableSpeeds.AddAll(made);
    }
    std::vector<int32_t> every3;  // 220 < f < 280 and 520 < f < 580, on multiples of 3
    for (int32_t f = 222; f < 280; f += 3) every3.push_back(f);
    for (int32_t f = 522; f < 580; f += 3) every3.push_back(f);
    EXPECT_EQ(sprays, every3) << "the frames of the body's sprays";
    EXPECT_EQ(shootableSprays, c.shootables == 0 ? std::vector<int32_t>{} : every3)
        << "the frames of the body's shootable bullets";
    EXPECT_EQ(shootables, c.shootables) << "the body's shootable bullets";
    EXPECT_TRUE(SpeedsAre(shootableSpeeds, c.shootableSpeeds)) << "the body's shootable bullets (hard only)";
    // Each spray four a side half a half-turn apart, the left turning with
    // the spin and the right against it; on hard the shootable ones halfway
    // between them, from either side.
    std::vector<volleys::Written> sprayTable;
    float spin = 0.0f;
    for (size_t v = 0; v < every3.size(); ++v, spin += 0.01f) {
      sprayTable.push_back({});
      for (float h : {0.0f, 0.5f, 1.0f, 1.5f}) sprayTable.back().push_back({3, spin + h, 0.4f});
      for (float h : {0.0f, 0.5f, 1.0f, 1.5f}) sprayTable.back().push_back({3, h - spin, 0.4f});
      if (c.shootables == 0) continue;
      for (float h : {-0.25f, 0.25f, 0.75f, 1.25f}) sprayTable.back().push_back({13, spin + h, 0.4f});
      for (float h : {0.25f, 0.75f, 1.25f, 1.75f}) sprayTable.back().push_back({13, h - spin, 0.4f});
    }
    EXPECT_TRUE(volleys::ShotsAre(sprayLog, sprayTable)) << "the body's sprays (kind, heading, speed)";
  }
}

// An arm's lasers in a first-phase cycle: its straight ones at 0.23 on
// frames that are multiples of 16 from 96 to 224 whose place in their 64
// is at least 24, 16 or 8; its homing ones at 0.17 on 460, 500, 560 and
// 600, and on hard also 480 and 580. The root's count is moved on past
// the side cannons' stretch between them.
TEST(GEnemyMB05, AnArmsLasersByDifficulty) {
  struct Case {
    int32_t difficulty;
    std::vector<int32_t> frames;  // of the root's cycle, as the arm sees it
    std::vector<int32_t> homingFrames;
  };
  const Case cases[] = {
      {0, {96, 112, 160, 176, 224}, {460, 500, 560, 600}},
      {1, {96, 112, 144, 160, 176, 208, 224}, {460, 500, 560, 600}},
      {2, {96, 112, 144, 160, 176, 208, 224}, {460, 480, 500, 560, 580, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    GameHarness game({.difficulty = c.difficulty, .area = 5, .shipCannotBeHit = true});
    K* root = RobotInPhaseOne(game);
    const K* arm = FindObject<K>(K::kLeftArm);
    std::vector<int32_t> frames, homingFrames, straightSounds, homingSounds;
    SpeedsSeen speeds, homingSpeeds;
    volleys::Log<CENormalLaser001> straightLog;
    volleys::Log<CEHomingLaser001> homingLog;
    const auto watch = [&] {
      const harness::Snapshot<CENormalLaser001> straight;
      const harness::Snapshot<CEHomingLaser001> homing;
      const int straightSounded = game.SoundCount(kSeEnemyLaser1), homingSounded = game.SoundCount(kSeEnemyLaser2);
      game.Step();
      // Both arms fire on the same frames.
      const std::vector<CENormalLaser001*> madeStraight = straight.New();
      const std::vector<CEHomingLaser001*> madeHoming = homing.New();
      straightLog.Note(game, arm->Frame(), madeStraight);
      homingLog.Note(game, arm->Frame(), madeHoming);
      if (!madeStraight.empty()) frames.push_back(arm->Frame());
      if (!madeHoming.empty()) homingFrames.push_back(arm->Frame());
      if (game.SoundCount(kSeEnemyLaser1) > straightSounded) straightSounds.push_back(arm->Frame());
      if (game.SoundCount(kSeEnemyLaser2) > homingSounded) homingSounds.push_back(arm->Frame());
      EXPECT_EQ(madeStraight.size() % 2, 0u) << "frame " << arm->Frame() << ": one arm fired alone";
      EXPECT_EQ(madeHoming.size() % 2, 0u) << "frame " << arm->Frame() << ": one arm fired alone";
      speeds.AddAll(madeStraight);
      homingSpeeds.AddAll(madeHoming);
    };
    for (int32_t f = 0; f < 260; ++f) watch();
    root->workInt[K::kCounter] = 440;
    while (root->workInt[K::kCounter] < 620) watch();
    EXPECT_EQ(frames, c.frames) << "the straight lasers' frames";
    EXPECT_EQ(straightSounds, c.frames) << "the frames of sound 20 (the straight laser's)";
    EXPECT_TRUE(SpeedsAre(speeds, {0.23f})) << "the straight lasers";
    EXPECT_EQ(homingFrames, c.homingFrames) << "the homing lasers' frames";
    EXPECT_EQ(homingSounds, c.homingFrames) << "the frames of sound 21 (the homing laser's)";
    EXPECT_TRUE(SpeedsAre(homingSpeeds, {0.17f})) << "the homing lasers";
    // Both straight down the field, one from each arm.
    const volleys::Written straightPair = {{kLaserStraight, 1.0f, 0.23f}, {kLaserStraight, 1.0f, 0.23f}};
    const volleys::Written homingPair = {{kHomingSnap, 1.0f, 0.17f}, {kHomingSnap, 1.0f, 0.17f}};
    EXPECT_TRUE(volleys::ShotsAre(straightLog, std::vector(c.frames.size(), straightPair))) << "the straight lasers";
    EXPECT_TRUE(volleys::ShotsAre(homingLog, std::vector(c.homingFrames.size(), homingPair))) << "the homing lasers";
  }
}

}  // namespace
}  // namespace gemb05_test::genemy_mb05_test
