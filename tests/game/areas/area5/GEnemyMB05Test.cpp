// Area 5's robot mid-boss: its construction table, the decorative poses
// its turn drives, an arm's hold at life 0 and its break below, the body
// moving the fight on only after both arm wrecks, the phases' time limits,
// and the controller's end: the stage told once, the music faded over
// 100 frames, gone at stage phase 6.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/DrawSink.h"
#include "engine/sound/Music.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/midboss/GEnemyMB05.h"
#include "game/areas/area5/stage/BGArea005.h"
#include "game/areas/common/BossKit.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/SoundEffects.h"
#include "game/system/GameGlobals.h"
#include "game/system/GameState.h"
#include "tests/game/areas/area5/ShotFigures.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace gemb05_test {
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

// A track slot that notes the volumes it is given.
class NotedTrack final : public zet::CzetMusic {
 public:
  explicit NotedTrack(std::vector<double>& volumes) : volumes_(volumes) {}
  void Play() override {}
  void Stop() override {}
  void SetVolume(double factor) override { volumes_.push_back(factor); }

 private:
  std::vector<double>& volumes_;
};

TEST(GEnemyMB05, ItsEndTellsTheStageOnceFadesTheMusicAndGoesAtPhaseSix) {
  std::vector<double> volumes;
  NotedTrack track(volumes);
  GameHarness game({.area = 5, .shipCannotBeHit = true});
  zet::CzetMusic* saved = zet::gMusic[kAreaTrack];
  zet::gMusic[kAreaTrack] = &track;
  gStagePhase = CBGArea005::kTunnel;
  // The stage it tells, as the scroll master it hangs on hangs below one.
  auto* stage = new harness::StillStage;
  K* controller = MakeGEnemyMB05(stage);
  game.Step(3);
  K* root = FindObject<K>(K::kRoot);
  ASSERT_NE(root, nullptr);
  FindObject<K>(K::kBody)->life = 0;
  int64_t phaseFourAt = -1;
  for (int64_t frame = 1; frame <= 400; ++frame) {
    game.Step();
    if (!stage->signals.empty() && phaseFourAt < 0) phaseFourAt = frame;
  }
  EXPECT_EQ(stage->signals, std::vector<StageSignal>{StageSignal::kMidBossDone}) << "told once";
  // The body's break, the wreck's word to the root, the root's set-up, its
  // 120 frames to the final blast, then the controller's next move (it
  // moves before the root).
  EXPECT_EQ(phaseFourAt, 1 + 1 + 1 + kFinalBlastAt + 1)
      << "the final blast is not at frame " << kFinalBlastAt << " of the root's sinking";
  EXPECT_EQ(root->State(), K::kGone);
  EXPECT_EQ(root->modelBlock.scale, 0.0f);
  ASSERT_GE(volumes.size(), 101u);
  EXPECT_NEAR(volumes[0], 0.99, 1e-6);
  EXPECT_NEAR(volumes[49], 0.5, 1e-6);
  EXPECT_GT(volumes[98], 0.0);
  EXPECT_LT(volumes[99], 1e-6) << "silent after 100 frames (the float steps leave a trace of it)";
  EXPECT_EQ(volumes[100], 0.0);
  EXPECT_EQ(volumes.back(), 0.0) << "and stays so";
  EXPECT_NE(FindObject<K>(K::kController), nullptr);
  gStagePhase = CBGArea005::kBossFog;
  game.Step();
  EXPECT_EQ(FindObject<K>(K::kController), nullptr);
  EXPECT_EQ(FindObject<K>(K::kRoot), nullptr);
  game.Step();
  EXPECT_EQ(CountObjects<K>(), 0u) << "every piece goes with the root";
  static_cast<void>(controller);
  zet::gMusic[kAreaTrack] = saved;
}

// What else the difficulty changes: in a first-phase cycle the root's four
// needle fans, from 352 to 544 (rays from -0.375 by 0.25, 0.2 or 0.15
// while at most 0.376: four, four and six, each a sheaf of five from both
// guns, at 0.2), and in a second-phase cycle the body's shootable bullets,
// four a side at 0.4 with each of its 40 sprays from 222 to 579, on hard
// only. The root's count is moved on to just before those stretches.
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
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty);
    GameHarness game({.difficulty = c.difficulty, .area = 5, .shipCannotBeHit = true});
    K* root = RobotInPhaseOne(game);
    root->workInt[K::kCounter] = 340;
    size_t needles = 0;
    float span = 0.0f;
    SpeedsSeen needleSpeeds;
    std::vector<int32_t> fans;  // the root's count as it fired
    while (root->workInt[K::kCounter] < 600) {
      const int32_t counter = root->Frame();
      const harness::Snapshot<CENormalAttack> before;
      game.Step();
      float lowest = 10.0f, highest = -10.0f;
      const std::vector<CENormalAttack*> made = before.New(harness::OfKind{6});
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

    for (int32_t arm : {K::kLeftArm, K::kRightArm}) FindObject<K>(arm)->life = -1;
    ASSERT_TRUE(harness::StepUntil(
        game, [&] { return root->State() == K::kPhaseTwo; }, 500));
    root->workInt[K::kCounter] = 215;
    size_t shootables = 0;
    SpeedsSeen shootableSpeeds;
    std::vector<int32_t> sprays, shootableSprays;  // the body's count as it fired
    const K* body = FindObject<K>(K::kBody);
    ASSERT_NE(body, nullptr);
    while (root->workInt[K::kCounter] < 585) {
      const harness::Snapshot<CENormalAttack> before;
      game.Step();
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
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty);
    GameHarness game({.difficulty = c.difficulty, .area = 5, .shipCannotBeHit = true});
    K* root = RobotInPhaseOne(game);
    const K* arm = FindObject<K>(K::kLeftArm);
    std::vector<int32_t> frames, homingFrames, straightSounds, homingSounds;
    SpeedsSeen speeds, homingSpeeds;
    const auto watch = [&] {
      const harness::Snapshot<CENormalLaser001> straight;
      const harness::Snapshot<CEHomingLaser001> homing;
      const int straightSounded = game.SoundCount(kSeEnemyLaser1), homingSounded = game.SoundCount(kSeEnemyLaser2);
      game.Step();
      // Both arms fire on the same frames.
      const std::vector<CENormalLaser001*> madeStraight = straight.New();
      const std::vector<CEHomingLaser001*> madeHoming = homing.New();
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
  }
}

}  // namespace
}  // namespace gemb05_test
