// Area 1's boss in the headless harness, against a stand-in stage whose
// sub-state it raises: how each piece is made, the four signals, the music,
// cameras, flash and light and the length of each state on the way to its
// destruction and to its retreat, one ending when both come in one frame,
// the arms forced down at the first phase's third cycle, the recoils, the
// armour blocks' wrecks, the muzzles' sheaves, the arms' spirals and fans,
// the first phase's fire by difficulty, and the beaten body's blasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "game/areas/area1/boss/GSBoss01.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/camera/Camera.h"
#include "game/combat/EnemyBeam.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ShipFace.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/screen/EnemyLifeGauge.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/Origins.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area1_test::gsboss01_test {
namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using B = GSBoss01;

constexpr int kEasy = 0, kNormal = 1, kHard = 2;
constexpr int32_t kBossCueSubState = 31;

// The stage controller as far as the boss sees it: a sub-state in work int 1.
class StageStandIn final : public harness::StillStage {
 public:
  StageStandIn() { SubState() = kBossCueSubState; }
};

B* Body() {
  for (B* b : FindObjects<B>())
    if (b->kind == B::kBody || b->kind == B::kBodyFirstPhase || b->kind == B::kBodySecondPhase ||
        b->kind == B::kBodyEnd) {
      return b;
    }
  return nullptr;
}

// A boss fight with a ship that nothing can hurt, the boss made by the
// stage stand-in as the stage makes it, each change of the stage's
// sub-state noted with its frame, and the frame the body first stood in
// each of its states; the music, cameras, lights and flash in a log.
class BossFight {
 public:
  explicit BossFight(int difficulty = kNormal) : game_({.difficulty = difficulty}), cues_(game_) {
    harness::ShipInPlay(0.0f, -6.0f);
    stage_ = new StageStandIn;
    controller_ = new B(B::kController, stage_);
  }

  GameHarness& Game() { return game_; }
  StageStandIn& Stage() { return *stage_; }
  const std::vector<int64_t>& Signals() const { return signals_; }
  const cues::Log& Cues() const { return cues_; }
  // The frame after which the body first stood in the state, -1 before.
  int64_t Entered(int32_t state) const {
    const auto at = entered_.find(state);
    return at == entered_.end() ? -1 : at->second;
  }

  void Step(int64_t frames = 1) {
    for (int64_t i = 0; i < frames; ++i) {
      const int32_t before = stage_->SubState();
      // Unhurt, without a new ship's long invincibility, which clears the
      // field every frame.
      if (CEnemyPlayer* ship = GetPlayerShip()) ship->invincibility = std::max(ship->invincibility, 2);
      cues_.Step();
      for (int32_t s = before; s < stage_->SubState(); ++s) signals_.push_back(game_.Frame());
      if (const B* body = Body()) entered_.emplace(body->workInt[B::kState], game_.Frame());
    }
  }
  // Steps until the condition holds, at most `budget` frames.
  template <class Condition>
  testing::AssertionResult StepUntil(Condition done, int64_t budget) {
    return harness::StepUntilWith([&] { Step(); }, done, budget);
  }
  testing::AssertionResult StepUntilBodyState(int32_t state, int64_t budget = 5000) {
    return StepUntil([state] { return Body() != nullptr && Body()->workInt[B::kState] == state; }, budget);
  }
  // Into the second phase the way a player gets there: both arms shot off
  // in the first.
  testing::AssertionResult StepIntoTheSecondPhase() {
    if (testing::AssertionResult first = StepUntilBodyState(B::kFirstPhase); !first) return first;
    for (B* arm : FindObjects<B>())
      if (arm->kind == B::kArmLeft || arm->kind == B::kArmRight) arm->life = 0;
    return StepUntilBodyState(B::kSecondPhase, 400);
  }

 private:
  GameHarness game_;
  cues::Log cues_;
  StageStandIn* stage_;
  B* controller_;
  std::vector<int64_t> signals_;
  std::map<int32_t, int64_t> entered_;
};

// ---- Construction ----

struct Figures {
  int32_t kind;
  int32_t model;  // -1: none
  int32_t life, points;
  int32_t hit, harm, destruction;
  uint8_t homing, armoured;
  float halfX, halfY, halfZ;
  size_t boxes;
  bool parent, owner;  // linked to its creator
};

const Figures kFigures[] = {
    {B::kController, -1, 1, 0, 0, 0, kDestroyQuietly, 0, 0, 0.0f, 0.0f, 0.0f, 0, false, false},
    {B::kBody, 301, 12000, 30000, 512, 2, kDestroyLivesOn, 1, 1, 0.2f, 0.2f, 0.2f, 6, false, false},
    {B::kCentrePiece, 302, 1, 0, 256, 1, kDestroyLivesOn, 1, 0, 0.4f, 0.4f, 1.1f, 1, true, true},
    {B::kHatchTop, 303, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.7f, 0.0f, 0, true, true},
    {B::kHatchUnder, 304, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.7f, 0.0f, 0, true, true},
    {B::kFlapLeft, 305, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.7f, 0.0f, 0, true, true},
    {B::kFlapRight, 306, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.7f, 0.0f, 0, true, true},
    {B::kArmLeft, 307, 4500, 4000, 512, 2, kDestroyLivesOn, 0, 1, 0.5f, 0.5f, 0.5f, 3, true, false},
    {B::kArmRight, 308, 4500, 4000, 512, 2, kDestroyLivesOn, 0, 1, 0.5f, 0.5f, 0.5f, 3, true, false},
    {B::kMuzzleLeft, 309, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.7f, 0.0f, 0, true, true},
    {B::kMuzzleRight, 310, 1, 0, 0, 0, 0, 0, 0, 0.0f, 0.7f, 0.0f, 0, true, true},
    {B::kBlockLeft, 311, 7000, 12000, 512, 2, kDestroyLivesOn, 1, 1, 0.8f, 0.8f, 0.8f, 3, true, false},
    {B::kBlockRight, 312, 7000, 12000, 512, 2, kDestroyLivesOn, 1, 1, 0.8f, 0.8f, 0.8f, 3, true, false},
};

TEST(GSBoss01, EveryKindIsMadeWithItsFigures) {
  GameHarness game;
  auto* creator = new StageStandIn;
  for (const Figures& f : kFigures) {
    SCOPED_TRACE("kind " + std::to_string(f.kind));
    auto* piece = new B(f.kind, creator);
    EXPECT_EQ(harness::ModelSlot(piece), f.model);
    EXPECT_EQ(piece->life, f.life);
    EXPECT_EQ(piece->points, f.points);
    EXPECT_EQ(piece->hitFlags.shotHit, f.hit);
    EXPECT_EQ(piece->hitFlags.blastHit, f.hit);
    EXPECT_EQ(piece->hitFlags.playerHarm, f.harm);
    EXPECT_EQ(piece->destructionClass, f.destruction);
    EXPECT_EQ(piece->homingTarget, f.homing);
    EXPECT_EQ(piece->saberTarget, f.armoured);
    EXPECT_EQ(piece->chainByte, 0) << "no piece counts for the chain";
    EXPECT_EQ(piece->halfExtentX, f.halfX);
    EXPECT_EQ(piece->halfExtentY, f.halfY);
    EXPECT_EQ(piece->halfExtentZ, f.halfZ);
    EXPECT_EQ(harness::CountHitBoxes(piece), f.boxes);
    EXPECT_EQ(GetParent(piece) == creator, f.parent);
    EXPECT_EQ(GetOwner(piece) == creator, f.owner);
    if (f.owner) {
      EXPECT_EQ(piece->updateMode, 1);
    }
    EXPECT_EQ(piece->stage.Get() == creator, f.kind == B::kController);
    KillObject(piece);
  }
  auto* controller = new B(B::kController, creator);
  auto* body = new B(B::kBody, controller);
  EXPECT_EQ(body->controller.Get(), controller);
  EXPECT_EQ(body->GetX(), 0.0f);
  EXPECT_EQ(body->GetY(), 4.0f);
  EXPECT_EQ(body->GetZ(), -80.0f);
  EXPECT_EQ(body->modelBlock.scale, 3.0f);
}

// ---- The fight's course ----

// The controller's first second: the alert and the caption, then the body,
// its parts and escorts, and the boss track in place of the area's.
TEST(GSBoss01, ArrivesWithTheAlertTheCaptionAndTheBossTrack) {
  BossFight fight;
  gExtraWave = 1;
  fight.Step();
  EXPECT_EQ(fight.Game().SoundCount(kSeAlert), 1);
  EXPECT_EQ(gExtraWave, 0);
  EXPECT_EQ(CountObjects<CSystem2dDrawObject>(CSystem2dDrawObject::kBossWarning), 1u);
  fight.Step(58);
  EXPECT_EQ(Body(), nullptr);
  EXPECT_TRUE(fight.Cues().Music().Records().empty()) << fight.Cues().Text();
  fight.Step();
  ASSERT_NE(Body(), nullptr);
  EXPECT_EQ(fight.Cues().Music().On(60), (std::vector<std::string>{"slot 0 stop", "slot 1 play"}))
      << "the area's track stops and the boss's plays with the body, on the controller's 60th frame\n  "
      << fight.Cues().Text();
  // Every part and the arms' own parts, in their order.
  std::vector<int32_t> kinds;
  for (const B* piece : FindObjects<B>()) kinds.push_back(piece->kind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10, 12}));
  EXPECT_EQ(GetPlayerSequenceHold(), 1);
  EXPECT_EQ(gCameraScriptRunning, 1);
  EXPECT_EQ(CountObjects<CEnemyCamera>(), 1u);

  // The fly-by brings six escorts; its camera lets go at its counter 260.
  fight.Step(170);
  EXPECT_EQ(CountObjects<GEnemyM001>(GEnemyM001::kEscort) + CountObjects<GEnemyM001>(GEnemyM001::kFlyByPlatform), 6u);
  fight.Step(100);
  EXPECT_EQ(GetPlayerSequenceHold(), 0);
  EXPECT_EQ(gCameraScriptRunning, 0);
  EXPECT_EQ(Body()->workInt[B::kFlyBySounded], 1);
  EXPECT_TRUE(fight.Signals().empty());
}

// The kill path: the first phase begins (signal 1), both arms go and the
// second phase opens the body (signal 2), the body is beaten (signal 3,
// the boss track stops) and its last blast (signal 4). The stage ends at
// 35 and the controller goes 300 frames after its last relay.
TEST(GSBoss01, KillPathSignalsTheStageFourTimes) {
  BossFight fight;
  gMapScrollEnabled = 1;
  ASSERT_TRUE(fight.StepUntilBodyState(B::kFirstPhase));
  EXPECT_EQ(gMapScrollEnabled, 0) << "the map stops at the end of the far hover";
  EXPECT_EQ(fight.Game().Frame(), 1345);
  fight.Step();
  EXPECT_EQ(fight.Signals(), (std::vector<int64_t>{1346}));
  EXPECT_EQ(fight.Stage().SubState(), 32);

  for (B* arm : FindObjects<B>()) {
    if (arm->kind == B::kArmLeft || arm->kind == B::kArmRight) {
      EXPECT_EQ(arm->hitFlags.shotHit, kHitTakesDamage);
      arm->life = 0;
    }
  }
  ASSERT_TRUE(fight.StepUntilBodyState(B::kSecondPhase));
  B* body = Body();
  EXPECT_EQ(body->kind, B::kBodySecondPhase);
  EXPECT_EQ(body->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(CountObjects<CEnemyLifeGauge>(kGaugeFrame), 1u);
  fight.Step();
  ASSERT_EQ(fight.Signals().size(), 2u);
  EXPECT_EQ(fight.Stage().SubState(), 33);

  fight.Step(300);
  body->life = 0;
  ASSERT_TRUE(fight.StepUntil([&] { return fight.Signals().size() == 3; }, 10));
  EXPECT_EQ(body->kind, B::kBodyEnd);
  const int64_t beaten = fight.Signals()[2];
  EXPECT_EQ(fight.Cues().Music().FrameOf("slot 1 stop"), beaten) << fight.Cues().Text();
  EXPECT_EQ(GetPlayerSequenceHold(), 1);

  ASSERT_TRUE(fight.StepUntil([&] { return fight.Signals().size() == 4; }, 400));
  EXPECT_EQ(fight.Signals()[3] - beaten, 224) << "224 frames of blasts";
  size_t giant = 0;
  for (const CEnemyExplode* e : FindObjects<CEnemyExplode>()) giant += e->Kind() == kExplosionGiant ? 1 : 0;
  EXPECT_EQ(giant, 1u);
  EXPECT_EQ(fight.Stage().SubState(), 35);

  fight.Step(61);
  EXPECT_EQ(Body(), nullptr);
  EXPECT_EQ(CountObjects<B>(), 1u) << "only the controller is left";
  EXPECT_EQ(GetPlayerSequenceHold(), 0);
  EXPECT_EQ(gCameraScriptRunning, 0);
  fight.Step(238);
  EXPECT_EQ(CountObjects<B>(), 1u);
  fight.Step();
  EXPECT_EQ(CountObjects<B>(), 0u);
  EXPECT_EQ(fight.Signals().size(), 4u);
  EXPECT_EQ(fight.Stage().SubState(), 35);
  EXPECT_EQ(fight.Cues().FramesOf("slot 1 stop").size(), 1u) << fight.Cues().Text();

  // How long each state of the body lasts, from the frame it began: the
  // first frame alone, the fly-by until its counter passes 300, the far
  // hover until it passes 720, the closing in to counter 201, the wait
  // past 60, the one frame of the first phase's report; the second phase's
  // intro to counter 180; the blasts to counter 224, the last blast's 60.
  struct Lasts {
    int32_t state;
    int32_t next;
    int64_t frames;
  };
  const Lasts lengths[] = {
      {B::kFlyBy, B::kFarHover, 301},       {B::kFarHover, B::kClosingIn, 721},
      {B::kClosingIn, B::kReleased, 201},   {B::kReleased, B::kFirstReport, 61},
      {B::kFirstReport, B::kFirstPhase, 1}, {B::kSecondIntro, B::kSecondPhase, 181},
      {B::kBlowingUp, B::kLastBlast, 224},  {B::kLastBlast, B::kGone, 60},
  };
  for (const Lasts& l : lengths) {
    EXPECT_EQ(fight.Entered(l.next) - fight.Entered(l.state), l.frames)
        << "the body's state " << l.state << " (begun on frame " << fight.Entered(l.state) << ") to its state "
        << l.next;
  }
  EXPECT_EQ(fight.Entered(B::kFlyBy), 60) << "the body's first frame is the controller's 60th";

  // What the player sees and hears on the way, by the state it comes in and
  // the frames after that state began: the caption with the alert; the body
  // with the boss track for the area's, its fly-by camera (105) holding the
  // ship, let go at the fly-by's counter 260; camera 106 at counter 120 of
  // the closing in, let go at counter 20 of the wait; camera 107 at counter
  // 40 of the second phase's intro, holding the ship until its counter 120;
  // camera 103 with the ship held when the body is beaten, the boss track
  // stopped by the controller the frame after; the giant blast's flash (3.0)
  // and the dip of the light as the blasts end; everything let go when the
  // body goes, 60 frames on.
  struct Cue {
    std::string cue;
    int32_t state;  // -1: the controller's first frame (1)
    int64_t after;
  };
  const Cue table[] = {
      {"caption 9", -1, 0},
      {"slot 0 stop", B::kFlyBy, 0},
      {"slot 1 play", B::kFlyBy, 0},
      {"camera 105", B::kFlyBy, 0},
      {"ship held", B::kFlyBy, 0},
      {"camera sequence on", B::kFlyBy, 0},
      {"camera 106", B::kClosingIn, 121},
      {"camera 107", B::kSecondIntro, 41},
      {"ship held", B::kSecondIntro, 41},
      {"camera sequence on", B::kSecondIntro, 41},
      {"camera 103", B::kBlowingUp, 0},
      {"ship held", B::kBlowingUp, 0},
      {"camera sequence on", B::kBlowingUp, 0},
      {"slot 1 stop", B::kBlowingUp, 1},
      {"flash 3.0", B::kLastBlast, 0},
      {"light 52", B::kLastBlast, 0},
  };
  const cues::Log& cues = fight.Cues();
  for (const Cue& c : table) {
    const int64_t from = c.state < 0 ? 1 : fight.Entered(c.state);
    EXPECT_TRUE(cues.CameOn(c.cue, from + c.after)) << c.after << " frames after the body's state " << c.state
                                                    << " began (frame " << from << ")\n  " << cues.Text();
  }
  std::vector<int64_t> alerts;
  for (const harness::SoundRecord& sound : fight.Game().Sounds())
    if (sound.slot == kSeAlert) alerts.push_back(sound.frame);
  EXPECT_EQ(alerts, std::vector<int64_t>{1}) << "the alert with the caption";
  // The cameras let go (SetCameraMode(0, 0), the sequence and the hold
  // cleared) at the fly-by's counter 260, the wait's 20 and the intro's 120;
  // the view alone as the body goes (the destruction's camera has let go of
  // the rest as its script ended).
  const int64_t flyBy = fight.Entered(B::kFlyBy), wait = fight.Entered(B::kReleased),
                intro = fight.Entered(B::kSecondIntro), gone = fight.Entered(B::kGone);
  for (const int64_t frame : {flyBy + 261, wait + 20, intro + 121}) {
    for (const char* cue : {"camera mode 0 preset 0", "camera sequence off", "ship let go"})
      EXPECT_TRUE(cues.CameOn(cue, frame)) << cues.Text();
  }
  EXPECT_EQ(cues.FramesOf("camera mode 0 preset 0"),
            (std::vector<int64_t>{flyBy + 261, wait + 20, intro + 121, gone + 1}))
      << cues.Text();
}

// The blasts as the beaten body goes, by its counter before each frame's
// advance, from the frame after it was beaten: fireballs (kind 2) with
// sound 1 on every fourth counter; a big blast (kind 13) with sound 3 at
// counters 128, 160 and 192, each with a jolt that throws it at 1.5 to +x,
// then to -x, then stops it sideways (its sideways speed then falls to a
// 1.6th a frame); the giant blast (kind 16) as the counter reaches 224.
TEST(GSBoss01, TheBeatenBodyBlastsAndJoltsOnItsCounter) {
  BossFight fight;
  ASSERT_TRUE(fight.StepIntoTheSecondPhase());
  B* body = Body();
  body->life = 0;
  ASSERT_TRUE(fight.StepUntilBodyState(B::kBlowingUp, 5));
  const int64_t first = fight.Game().Frame() + 1;  // counter 0
  std::vector<int64_t> big, giant;                 // counters
  std::vector<float> jolts;                        // the sideways speed after each big blast's frame
  for (int32_t c = 0; c < 224; ++c) {
    const harness::Snapshot<CEnemyExplode> before;
    fight.Step();
    for (const CEnemyExplode* e : before.New()) {
      if (e->Kind() == kExplosionBig) big.push_back(c);
      if (e->Kind() == kExplosionGiant) giant.push_back(c);
    }
    if (!big.empty() && big.back() == c) jolts.push_back(body->velocityX);
    if (c > 128 && c < 223 && !jolts.empty() && big.back() < c && jolts.back() != 0.0f) {
      EXPECT_NEAR(body->velocityX, jolts.back() / std::pow(1.6f, static_cast<float>(c - big.back())), 1e-5f)
          << "the jolt's sideways speed falling a 1.6th a frame, counter " << c;
    }
  }
  const auto counters = [&](int32_t slot) {
    std::vector<int64_t> at;
    for (const harness::SoundRecord& sound : fight.Game().Sounds())
      if (sound.slot == slot && sound.frame >= first && sound.frame < first + 223) at.push_back(sound.frame - first);
    return at;
  };
  std::vector<int64_t> every4;
  for (int64_t c = 0; c < 223; c += 4) every4.push_back(c);
  EXPECT_EQ(counters(kSeExplode2), every4) << "the fireballs' sound on every fourth counter";
  EXPECT_EQ(big, (std::vector<int64_t>{128, 160, 192})) << "the big blasts' counters";
  EXPECT_EQ(counters(kSeExplode4), big) << "sound 3 with each big blast";
  EXPECT_TRUE(harness::FiguresNear(jolts, {1.5f / 1.6f, -1.5f / 1.6f, 0.0f}, 1e-6f))
      << "the jolts' sideways speed after their frame: to +x, to -x, none";
  EXPECT_EQ(giant, std::vector<int64_t>{223}) << "the giant blast, as the counter reaches 224";
}

// Nobody fires: the arms go by themselves at the first phase's third cycle
// (both in one frame, so arm 8's recoil of -60 stands), and after five
// second-phase cycles the body retreats. The stage still gets all four
// signals; nothing scores and nothing blows up the body.
TEST(GSBoss01, TimeOutPathSignalsTheStageFourTimes) {
  BossFight fight;
  ASSERT_TRUE(fight.StepUntilBodyState(B::kFirstPhase));
  const int32_t score = gGameState->score;
  B* body = Body();
  ASSERT_TRUE(fight.StepUntil([&] { return body->workInt[B::kArmsDestroyed] > 0; }, 4000));
  EXPECT_EQ(body->workInt[B::kArmsDestroyed], 2);
  EXPECT_EQ(body->workInt[B::kCycles], 3);
  EXPECT_EQ(body->workInt[B::kRecoil], -60);
  EXPECT_EQ(body->workInt[B::kCounter], 0);

  ASSERT_TRUE(fight.StepUntilBodyState(B::kSecondPhase, 400));
  ASSERT_TRUE(fight.StepUntil([&] { return body->kind == B::kBodyEnd; }, 5 * 901 + 10));
  EXPECT_EQ(body->workInt[B::kState], B::kRetreatStart);
  const float depth = body->GetZ();
  EXPECT_EQ(body->workInt[B::kCycles], 5);
  EXPECT_EQ(fight.Signals().size(), 2u);
  fight.Step();
  ASSERT_EQ(fight.Signals().size(), 3u);
  EXPECT_FLOAT_EQ(body->GetZ(), depth - 0.1f) << "it backs off before it climbs away";
  EXPECT_EQ(fight.Cues().FramesOf("slot 1 stop"), (std::vector<int64_t>{fight.Signals()[2]}))
      << "the boss track stops with the third signal\n  " << fight.Cues().Text();

  ASSERT_TRUE(fight.StepUntil([&] { return fight.Signals().size() == 4; }, 200));
  EXPECT_EQ(fight.Signals()[3] - fight.Signals()[2], 121) << "the retreat's 120 frames";
  fight.Step(2);
  EXPECT_EQ(Body(), nullptr);
  EXPECT_EQ(gGameState->score, score);
  for (const CEnemyExplode* e : FindObjects<CEnemyExplode>()) EXPECT_NE(e->Kind(), kExplosionGiant);
  for (const char* cue : {"camera 103", "flash 3.0", "light 52"})
    EXPECT_EQ(fight.Cues().FrameOf(cue), -1)
        << cue << ": the retreat has no destruction's cues\n  " << fight.Cues().Text();
  fight.Step(300);
  EXPECT_EQ(CountObjects<B>(), 0u);
  EXPECT_EQ(fight.Signals().size(), 4u);
  EXPECT_EQ(fight.Stage().SubState(), 35);
}

// Beaten on the very frame its fifth cycle ends: one ending (the
// destruction), and the stage still gets exactly four signals.
TEST(GSBoss01, BothEndingsInOneFrameMakeOneEnding) {
  BossFight fight;
  ASSERT_TRUE(fight.StepIntoTheSecondPhase());
  B* body = Body();
  // The next frame runs counter 900 of the fifth cycle.
  body->workInt[B::kCycles] = 4;
  body->workInt[B::kCounter] = 900;
  body->life = 0;
  fight.Step();
  EXPECT_EQ(body->workInt[B::kCycles], 5);
  EXPECT_EQ(body->kind, B::kBodyEnd);
  EXPECT_EQ(body->workInt[B::kState], B::kBlowingUp);
  ASSERT_TRUE(fight.StepUntil([] { return CountObjects<B>() == 0; }, 1000));
  EXPECT_EQ(fight.Signals().size(), 4u);
  EXPECT_EQ(fight.Stage().SubState(), 35);
}

// An arm that goes throws the body away from its side for 60 frames while
// the script stands still; the second arm going meanwhile starts the recoil
// again from its own value, and the second phase waits for it to end.
TEST(GSBoss01, EachLostArmRecoilsTheBody) {
  BossFight fight;
  ASSERT_TRUE(fight.StepUntilBodyState(B::kFirstPhase));
  fight.Step(100);
  B* body = Body();
  B* left = FindObject<B>(B::kArmLeft);
  B* right = FindObject<B>(B::kArmRight);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  left->life = 0;
  fight.Step();
  EXPECT_EQ(body->workInt[B::kRecoil], 60);
  EXPECT_EQ(body->workInt[B::kCounter], 0);
  fight.Step();
  EXPECT_LT(body->velocityX, 0.0f) << "arm 7 throws it towards -x";
  fight.Step(20);
  EXPECT_EQ(body->workInt[B::kCounter], 0) << "the script stands still";
  right->life = 0;
  fight.Step();
  EXPECT_EQ(body->workInt[B::kRecoil], -60);
  fight.Step();
  EXPECT_GT(body->velocityX, 0.0f);
  fight.Step(58);
  EXPECT_EQ(body->workInt[B::kState], B::kFirstPhase);
  fight.Step();
  EXPECT_EQ(body->workInt[B::kState], B::kSecondIntro);
  EXPECT_EQ(body->kind, B::kBodySecondPhase);
  EXPECT_EQ(body->GetRoll(), kPi);
}

// The arms go by themselves at the first phase's third cycle: in the same
// frame, scoring nothing, each blowing up two frames later; their armour
// blocks break off as wrecks that the ship may still destroy for 12000
// points before they drift past z -20.
TEST(GSBoss01, ArmsForcedDownAtTheThirdCycleLeaveTheirBlocksAsWrecks) {
  BossFight fight;
  ASSERT_TRUE(fight.StepUntilBodyState(B::kFirstPhase));
  B* body = Body();
  // The next frame ends the third cycle.
  body->workInt[B::kCycles] = 2;
  body->workInt[B::kCounter] = B::kFirstPhaseCycle;
  const int32_t score = gGameState->score;
  fight.Step();
  EXPECT_EQ(body->workInt[B::kArmsDestroyed], 2);
  EXPECT_EQ(body->workInt[B::kRecoil], -60) << "arm 8 moved after arm 7";
  for (B* arm : {FindObject<B>(B::kArmLeft), FindObject<B>(B::kArmRight)}) {
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->workInt[B::kArmDestroyed], 1);
    EXPECT_EQ(arm->life, 0);
    EXPECT_EQ(harness::ModelSlot(arm), 100);
  }
  std::vector<B*> blocks = {FindObject<B>(B::kBlockLeft), FindObject<B>(B::kBlockRight)};
  for (B* block : blocks) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetParent(block), nullptr) << "broken off";
    EXPECT_EQ(block->life, 3000);
    EXPECT_EQ(block->hitFlags.shotHit, kHitTakesDamage);
    EXPECT_EQ(block->modelBlock.scale, 3.0f);
  }
  // The body hangs upside down: the left-hand block is at +x, and each
  // flies away from the body.
  for (B* block : blocks) EXPECT_GT(block->velocityX * (block->GetX() - body->GetX()), 0.0f);
  fight.Step();
  EXPECT_EQ(CountObjects<B>(B::kArmLeft) + CountObjects<B>(B::kArmRight), 2u);
  fight.Step();
  EXPECT_EQ(CountObjects<B>(B::kArmLeft) + CountObjects<B>(B::kArmRight), 0u);
  EXPECT_EQ(CountObjects<B>(B::kMuzzleLeft) + CountObjects<B>(B::kMuzzleRight), 0u);
  EXPECT_EQ(gGameState->score, score);

  // The left wreck drifts off the field; the right one is shot down.
  blocks[1]->life = 0;
  float lastZ = 0.0f;
  ASSERT_TRUE(fight.StepUntil(
      [&] {
        const B* left = FindObject<B>(B::kBlockLeft);
        if (left != nullptr) lastZ = left->GetZ();
        return left == nullptr;
      },
      600));
  EXPECT_LT(lastZ, -20.0f);
  EXPECT_EQ(CountObjects<B>(B::kBlockRight), 0u);
}

// The first phase's first cycle by difficulty, by the body's counter: its
// fans of five at the ship every 32, 16 or 8 frames in the first 80 of
// every 128 before 320, each 0.01 faster than the last up to the fifth;
// its twin shots from under its nose (none on easy) in three bursts of
// five pairs on even counters past 420, the shot count cleared at 420, 480
// and 560 before that frame's shot, so the last two bursts open on their
// clearing frame; and each arm's six laser bursts of one, two or three shots
// (the burst's frame, then 10 frames on, then 5 on on hard). The bullet
// sound with every volley of bullets (the arms' spirals too), the laser
// sound with every laser shot. (Which of them sound centred the harness
// cannot tell: without a screen every pan is 0.)
TEST(GSBoss01, FirstPhaseFireByDifficulty) {
  struct Case {
    int difficulty;
    std::vector<int64_t> fans;  // counters
    bool twins;
    std::vector<int64_t> laserShots;  // a burst's shots, frames after its first
  };
  std::vector<int64_t> hardFans;
  for (int64_t c = 8; c < 320; c += 8)
    if (c % 128 < 80) hardFans.push_back(c);
  const Case cases[] = {
      {kEasy, {32, 64, 128, 160, 192, 256, 288}, false, {0}},
      {kNormal, {16, 32, 48, 64, 128, 144, 160, 176, 192, 256, 272, 288, 304}, true, {0, 10}},
      {kHard, hardFans, true, {0, 5, 10}},
  };
  const std::vector<int64_t> bursts = {20, 60, 100, 180, 220, 260};
  for (const Case& k : cases) {
    SCOPED_TRACE(harness::DifficultyName(k.difficulty));
    BossFight fight(k.difficulty);
    ASSERT_TRUE(fight.StepUntilBodyState(B::kFirstPhase));
    B* body = Body();
    volleys::Log<> bullets;
    volleys::Log<CENormalLaser001> lasers;
    origins::Log<CENormalAttack> nose;
    for (int32_t frame = 0; frame < 700; ++frame) {
      const int64_t c = body->workInt[B::kCounter];
      bullets.AlongLine(zet::GetDirectionAngle(body->GetPosition(), gPlayer->GetPosition()));
      // The arms read the counter after the body's advance.
      nose.StepWith(
          [&] { lasers.StepWith([&] { bullets.StepWith([&] { fight.Step(); }, fight.Game(), c); }, fight.Game(), c + 1); },
          *body, c, harness::OfKind{3});
    }
    const volleys::Log<> fans = bullets.OfKind(11), twins = bullets.OfKind(3);
    EXPECT_EQ(fans.Frames(), k.fans) << "the fans' counters";
    std::vector<volleys::Written> fanned;
    for (size_t i = 0; i < fans.Volleys().size(); ++i) {
      const float speed = 0.12f + 0.01f * static_cast<float>(i % 5);
      fanned.push_back({});
      for (float turn : {-0.25f, -0.125f, 0.0f, 0.125f, 0.25f}) fanned.back().push_back({11, turn, speed});
    }
    EXPECT_TRUE(volleys::ShotsAre(fans, fanned)) << "the fans, at the ship's bearing";
    std::vector<int64_t> twinFrames;
    std::vector<volleys::Written> paired;
    if (k.twins) {
      for (int64_t from : {422, 480, 560}) {
        for (int32_t n = 0; n < 5; ++n) {
          twinFrames.push_back(from + 2 * n);
          const float speed = 0.04f + 0.018f * static_cast<float>(n + 1);
          paired.push_back({{3, 0.0f, speed}, {3, 0.0f, speed}});
        }
      }
    }
    EXPECT_EQ(twins.Frames(), twinFrames) << "the twin shots' counters";
    EXPECT_TRUE(volleys::ShotsAre(twins, paired)) << "the twin shots, at the ship's bearing";
    EXPECT_TRUE(origins::Are(nose, std::vector(paired.size(), std::vector<origins::Origin>{{0.25f, -2.0f}, {-0.25f, -2.0f}}),
                             1e-4f))
        << "the twin shots from under its nose, 0.25 either side and 2 ahead, the right one first";
    EXPECT_TRUE(bullets.SoundedWithEach(fight.Game(), kSeEnemyBulletSmall)) << "the bullet sound with each volley";

    std::vector<int64_t> laserFrames;
    for (int64_t f : bursts)
      for (int64_t shot : k.laserShots) laserFrames.push_back(f + shot);
    std::sort(laserFrames.begin(), laserFrames.end());
    EXPECT_EQ(lasers.Frames(), laserFrames) << "the arms' laser shots, by the counter they read";
    const volleys::Written pair = {{kLaserSpeedDip, 1.0f, 0.3f}, {kLaserSpeedDip, 1.0f, 0.3f}};
    EXPECT_TRUE(volleys::ShotsAre(lasers, std::vector(laserFrames.size(), pair))) << "one laser an arm a shot";
    EXPECT_TRUE(lasers.SoundedWithEach(fight.Game(), kSeEnemyLaser1)) << "the laser sound with each shot";
  }
}

// The arm muzzles' volleys during the far hover, by the body's counter as
// they read it after its advance (40, 140 and 240): each muzzle fires 21
// bullets (kind 1, speed 0.15) in three sheaves at its own bearing to the
// ship -0.25, 0 and +0.25, each sheaf seven headings from its middle, 0,
// 0.01, 0.02, 0.03, -0.01, -0.02 and -0.03, in that order. (The body is
// brought down the field to z 5 for the hover, which keeps its depth to its
// counter 600: at z 80 every bullet, made beyond the firing lines, goes on
// its first move.)
TEST(GSBoss01, FarHoverMuzzlesFireThreeSheavesAtTheShip) {
  BossFight fight;
  ASSERT_TRUE(fight.StepUntilBodyState(B::kFarHover));
  B* body = Body();
  body->modelBlock.z = 5.0f;
  const B* muzzles[2] = {FindObject<B>(B::kMuzzleLeft), FindObject<B>(B::kMuzzleRight)};
  ASSERT_NE(muzzles[0], nullptr);
  ASSERT_NE(muzzles[1], nullptr);
  volleys::Log<> logs[2];
  while (body->workInt[B::kState] == B::kFarHover) {
    plat::Vector3 at[2];
    for (int m = 0; m < 2; ++m) {
      at[m] = muzzles[m]->GetPosition();
      logs[m].AlongLine(zet::GetDirectionAngle(at[m], gPlayer->GetPosition()));
    }
    const harness::Snapshot<CENormalAttack> before;
    fight.Step();
    std::vector<CENormalAttack*> made[2];
    for (CENormalAttack* b : before.New(harness::OfKind{1})) {
      const auto far = [&](int m) { return zet::GetDistance(b->GetPosition(), at[m]); };
      made[far(0) <= far(1) ? 0 : 1].push_back(b);
    }
    for (int m = 0; m < 2; ++m) logs[m].Note(fight.Game(), body->workInt[B::kCounter], made[m]);
  }
  volleys::Written volley;
  for (float o : {-0.25f, 0.0f, 0.25f})
    for (float e : {0.0f, 0.01f, 0.02f, 0.03f, -0.01f, -0.02f, -0.03f}) volley.push_back({1, o + e, 0.15f});
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(m == 0 ? "the left muzzle" : "the right muzzle");
    EXPECT_EQ(logs[m].Frames(), (std::vector<int64_t>{40, 140, 240})) << "its volleys: the body's counter";
    EXPECT_TRUE(volleys::ShotsAre(logs[m], std::vector(3, volley)))
        << "its sheaves, as turns from the muzzle's bearing to the ship";
  }
}

// Each arm's fire in the first phase besides its lasers, by the body's
// counter b as the arms read it: the spiral, on the multiples of 8 of
// 401 to 599, four bullets (kind 1) at g, g + 0.02 s, g + 0.04 s and
// g + 0.06 s with speeds 0.08, 0.084, 0.088 and 0.092, the angle g from 0
// at 360 turning 0.03 s every frame of the window after its volley (s = +1
// for the left arm, -1 for the right, so they turn opposite ways); under the
// beam, on the multiples of 16 from 768 until the roll ends the cycle, six
// bullets at 0.8 down to 0.3 (the left arm) or 1.2 up to 1.7 (the right) in
// tenths, speeds 0.15 to 0.19 and 0.19.
TEST(GSBoss01, FirstPhaseArmsSpiralAndFanUnderTheBeam) {
  BossFight fight;
  ASSERT_TRUE(fight.StepUntilBodyState(B::kFirstPhase));
  B* body = Body();
  const B* arms[2] = {FindObject<B>(B::kArmLeft), FindObject<B>(B::kArmRight)};
  ASSERT_NE(arms[0], nullptr);
  ASSERT_NE(arms[1], nullptr);
  volleys::Log<> logs[2];
  while (body->workInt[B::kCounter] < 2000 && fight.Game().Frame() < 4000) {
    const plat::Vector3 at[2] = {arms[0]->GetPosition(), arms[1]->GetPosition()};
    const harness::Snapshot<CENormalAttack> before;
    fight.Step();
    std::vector<CENormalAttack*> made[2];
    for (CENormalAttack* b : before.New(harness::OfKind{1})) {
      const auto far = [&](int m) { return std::fabs(b->GetX() - at[m].x); };
      made[far(0) <= far(1) ? 0 : 1].push_back(b);
    }
    for (int m = 0; m < 2; ++m) logs[m].Note(fight.Game(), body->workInt[B::kCounter], made[m]);
  }
  for (int m = 0; m < 2; ++m) {
    const float s = m == 0 ? 1.0f : -1.0f;
    SCOPED_TRACE(m == 0 ? "the left arm" : "the right arm");
    const volleys::Log<> spiral = logs[m].Only([](const volleys::Shot& shot) { return shot.speed < 0.1f; });
    const volleys::Log<> fan = logs[m].Only([](const volleys::Shot& shot) { return shot.speed >= 0.1f; });
    std::vector<int64_t> spiralFrames, fanFrames;
    std::vector<volleys::Written> spirals, fans;
    for (int64_t b = 408; b < 600; b += 8) {
      spiralFrames.push_back(b);
      const float g = 0.03f * s * static_cast<float>(b - 401);
      spirals.push_back(
          {{1, g, 0.08f}, {1, g + 0.02f * s, 0.084f}, {1, g + 0.04f * s, 0.088f}, {1, g + 0.06f * s, 0.092f}});
    }
    const std::vector<float> speeds = {0.15f, 0.16f, 0.17f, 0.18f, 0.19f, 0.19f};
    for (const volleys::Volley& v : fan.Volleys()) {
      fanFrames.push_back(v.frame);
      fans.push_back({});
      for (int i = 0; i < 6; ++i)
        fans.back().push_back({1, 1.0f - s * (0.2f + 0.1f * static_cast<float>(i)), speeds[static_cast<size_t>(i)]});
    }
    EXPECT_EQ(spiral.Frames(), spiralFrames) << "the spiral's volleys: the counter";
    EXPECT_TRUE(volleys::ShotsAre(spiral, spirals, 2e-4f)) << "the spiral's bullets";
    ASSERT_GE(fanFrames.size(), 8u) << "the fans under the beam, until the roll ends the cycle";
    for (size_t i = 0; i < fanFrames.size(); ++i)
      EXPECT_EQ(fanFrames[i], 768 + 16 * static_cast<int64_t>(i)) << "the fans under the beam: the counter";
    EXPECT_TRUE(volleys::ShotsAre(fan, fans)) << "the fans under the beam";
  }
}

// The second phase's cycle, alike on every difficulty, by the body's
// counter: nine volleys of six homing lasers (three bouts of three, 20
// frames apart) from its four ports at 0.15, with the homing laser sound;
// from 700 to 819 a spray of four bullets on every fourth frame
// with the bullet sound, its sweep 0.08 further each time, back to 0.2
// once past 0.8.
TEST(GSBoss01, SecondPhaseVolleysAndSprayAlikeOnEveryDifficulty) {
  const volleys::Written volley = {{kHomingSnap, -0.125f, 0.15f}, {kHomingSnap, 0.125f, 0.15f},
                                   {kHomingSnap, 1.0f, 0.15f},    {kHomingSnap, 1.25f, 0.15f},
                                   {kHomingSnap, 1.0f, 0.15f},    {kHomingSnap, 0.75f, 0.15f}};
  std::vector<int64_t> sprays;
  std::vector<volleys::Written> sprayed;
  float g = 0.2f;
  for (int64_t c = 700; c < 820; c += 4) {
    sprays.push_back(c);
    sprayed.push_back({{1, g, 0.12f}, {1, -g, 0.12f}, {1, g + 0.2f, 0.15f}, {1, 1.8f - g, 0.15f}});
    g += 0.08f;
    if (g > 0.8f) g = 0.2f;
  }
  for (int32_t difficulty : {kEasy, kNormal, kHard}) {
    SCOPED_TRACE(harness::DifficultyName(difficulty));
    BossFight fight(difficulty);
    ASSERT_TRUE(fight.StepIntoTheSecondPhase());
    B* body = Body();
    // The intro's last frame has moved the counter on to 1.
    ASSERT_EQ(body->workInt[B::kCounter], 1);
    volleys::Log<> bullets;
    volleys::Log<CEHomingLaser001> lasers;
    origins::Log<CENormalAttack> sprayFrom;
    origins::Log<CEHomingLaser001> ports;
    while (body->workInt[B::kCycles] == 0 && fight.Game().Frame() < 10000) {
      const int64_t c = body->workInt[B::kCounter];
      const auto step = [&] {
        lasers.StepWith([&] { bullets.StepWith([&] { fight.Step(); }, fight.Game(), c); }, fight.Game(), c);
      };
      ports.StepWith([&] { sprayFrom.StepWith(step, *body, c); }, *body, c);
    }
    EXPECT_EQ(body->workInt[B::kCounter], 0) << "the cycle ends at its counter's 900";
    EXPECT_EQ(lasers.Frames(), (std::vector<int64_t>{60, 80, 100, 260, 280, 300, 460, 480, 500}))
        << "the homing laser volleys' counters";
    EXPECT_TRUE(volleys::ShotsAre(lasers, std::vector(9, volley))) << "six lasers a volley";
    // From its four ports: one from each at its bow, 1.7 either side and
    // 2.4 ahead of its middle, the left one first; two from each at its
    // stern, 0.5 either side and 1.4 behind.
    const std::vector<origins::Origin> fromPorts = {{-1.7f, 2.4f}, {1.7f, 2.4f},  {-0.5f, -1.4f},
                                                    {-0.5f, -1.4f}, {0.5f, -1.4f}, {0.5f, -1.4f}};
    EXPECT_TRUE(origins::Are(ports, std::vector(9, fromPorts), 1e-4f)) << "where each volley's lasers leave from";
    EXPECT_TRUE(lasers.SoundedWithEach(fight.Game(), kSeEnemyLaser2)) << "the homing laser sound with each volley";
    EXPECT_EQ(bullets.Frames(), sprays) << "the spray's counters";
    EXPECT_TRUE(volleys::ShotsAre(bullets, sprayed)) << "the spray's bullets";
    const std::vector<origins::Origin> sprayed4 = {{0.8f, 0.0f}, {-0.8f, 0.0f}, {0.8f, 0.0f}, {-0.8f, 0.0f}};
    EXPECT_TRUE(origins::Are(sprayFrom, std::vector(sprays.size(), sprayed4), 1e-4f))
        << "the spray from 0.8 either side, the sweep turned + on the right and - on the left";
    EXPECT_TRUE(bullets.SoundedWithEach(fight.Game(), kSeEnemyBulletSmall)) << "the bullet sound with each spray";
  }
}

// Without a ship every piece of the boss goes at once.
TEST(GSBoss01, GoesWhenThereIsNoShip) {
  BossFight fight;
  fight.Step(200);
  ASSERT_GT(CountObjects<B>(), 10u);
  KillObject(gPlayer);
  fight.Step(2);
  EXPECT_EQ(CountObjects<B>(), 0u);
  EXPECT_TRUE(fight.Signals().empty());
}

// From counter 760 the body turns twice about its long axis while both arms
// hold their beams on the field; once the roll has wound down the counter
// skips to 2000, which ends the beams, and they fade out.
TEST(GSBoss01, RollManoeuvreUnderTheBeamsSkipsToTheCycleEnd) {
  BossFight fight;
  ASSERT_TRUE(fight.StepUntilBodyState(B::kFirstPhase));
  B* body = Body();
  ASSERT_TRUE(fight.StepUntil([&] { return body->workInt[B::kCounter] == 761; }, 1000));
  const int64_t start = fight.Game().Frame();
  float turned = 0.0f;
  int64_t beamFrames = 0;
  while (body->workInt[B::kCounter] < 2000 && fight.Game().Frame() - start < 400) {
    fight.Step();
    turned = std::max(turned, std::fabs(body->GetRoll() - kPi));
    size_t heads = 0;
    for (const CEneyBeam* beam : FindObjects<CEneyBeam>(kBeamHead)) heads += beam->brightness > 0.0f ? 1 : 0;
    if (heads == 2) ++beamFrames;
  }
  const int64_t rollFrames = fight.Game().Frame() - start;
  EXPECT_GT(rollFrames, 140);
  EXPECT_LT(rollFrames, 180);
  EXPECT_GT(turned, 2.0f * kPi) << "two turns";
  EXPECT_GE(beamFrames, rollFrames - 1);
  EXPECT_EQ(body->GetRoll(), kPi);
  B* arm = FindObject<B>(B::kArmLeft);
  const float intensity = arm->workFloat[B::kBeam];
  fight.Step(10);
  EXPECT_NEAR(arm->workFloat[B::kBeam], std::max(intensity - 0.3f, 0.0f), 1e-4f);
  EXPECT_EQ(CountObjects<CEneyBeam>(kBeamHead), 0u);
}

}  // namespace
}  // namespace area1_test::gsboss01_test
