// The final boss: its entrance (the whirlpool, the parts and the approach),
// the rules that move its battles on (the relayed damage of the first, the
// destroyed-parts counts, the turn-around's end, the last battle's time
// limit), its destruction's length and single stage phase, and the
// stage's choice, at the controller's word, between the ending and the
// game-over caption; and what its start and end do around it: the tracks
// (a MusicLog), the play camera's framings and the camera scripts, the
// alert, the screen's flash and the light. What its battles fire is read
// in GSLastBossBattlesTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Render3DObject.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/lastboss/GEnemyA05P01.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/areas/area5/stage/BGArea005.h"
#include "game/camera/Camera.h"
#include "game/camera/ScreenEffects.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/frontend/ContinueScreen.h"
#include "game/objects/ShipFace.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/scenery/EnemyLight.h"
#include "game/scenes/Scenes.h"
#include "game/screen/EnemyLifeGauge.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area5/ShotFigures.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/MusicLog.h"
#include "tests/harness/ObjectQueries.h"

namespace area5_test::gslast_boss_test {
namespace {

using harness::ModelSlot;

using harness::GameHarness;
using B = GSLastBoss;
using P = GSLastBossparts;

// The final boss's own figures, which the tests step by (the program's
// constants would agree with a wrong figure).
constexpr float kBodyScale = 3.5f;
constexpr int32_t kBodyLife = 24000;
// The body's wait behind the field, by its frame: the whirlpool, its
// pieces and its own model, the arm hub; then its approach ends below z -4.
constexpr int32_t kWhirlpoolAt = 1080, kPartsAt = 1140, kArmHubAt = 1200;
constexpr float kApproachEnd = -4.0f;
constexpr int32_t kHalves = 2, kRoots = 8;  // destroyed, they end the first and the arm battle
constexpr int32_t kOpenFrames = 180;        // the shoulders' opening
constexpr int32_t kRecentreFrames = 120;    // after the first battle
constexpr int32_t kTurnWait = 180;          // the turn-around's still start
constexpr int32_t kFinalCycle = 1792, kGiveUpCycles = 5;
constexpr int32_t kFallFrames = 240;   // the destruction's burning fall
constexpr int32_t kChoiceFrames = 60;  // from the body's removal to the controller's choice

// A game of area 5, a ship nothing can hit, and the final boss called in:
// with no stage, or on area 5's own, held pitched as the final boss finds
// it.
struct Fight {
  explicit Fight(bool onStage = false) : game({.area = 5, .draw = harness::DrawMode::kDrop}), music(game) {
    ScreenEffects().zoomBlur = 1.0f;
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    if (onStage) {
      stage = new CBGArea005;
      gStagePhase = CBGArea005::kPitched;
    }
    controller = MakeGSLastBoss(stage);
    game.Step();
    body = harness::FindObject<GSLastBoss>(B::kBody);
  }
  testing::AssertionResult StepUntil(const std::function<bool()>& test, int64_t budget) {
    return harness::StepUntil(game, test, budget);
  }
  int32_t State() const { return body ? body->workInt[B::kState] : -1; }
  ~Fight() { ScreenEffects().zoomBlur = 1.0f; }

  GameHarness game;
  harness::MusicLog music;
  CBGArea005* stage = nullptr;
  ObjectRef<> controller;
  ObjectRef<GSLastBoss> body;
};

// The scripted cameras of `script` that follow `target`.
size_t CamerasOf(int32_t script, const CEnemyGlobal* target) {
  size_t cameras = 0;
  for (const CEnemyCamera* c : harness::FindObjects<CEnemyCamera>())
    if (c->mode == kCameraScript && c->script == script && c->target.Get() == target) ++cameras;
  return cameras;
}

// The kinds of the lights that follow `o`.
std::vector<int32_t> LightsOn(const CEnemyGlobal* o) {
  std::vector<int32_t> kinds;
  for (const CEnemyLight* l : harness::FindObjects<CEnemyLight>())
    if (GetParent(l) == o) kinds.push_back(l->kind);
  return kinds;
}

// The harness frames a sound slot played on, with their pans.
std::vector<std::pair<int64_t, int32_t>> SoundsOf(const GameHarness& game, int32_t slot) {
  std::vector<std::pair<int64_t, int32_t>> played;
  for (const harness::SoundRecord& s : game.Sounds())
    if (s.slot == slot) played.push_back({s.frame, s.pan});
  return played;
}

// The entrance, frame by frame of the body's wait: the caption at 180, the
// whirlpool at 1080, the front, the pivots (with their halves, hands and
// banners) and the body's own model at 1140, the arm hub at 1200; then the
// approach, which ends on the first frame the body is below z -4 with the
// wings, and the roll upright to y 0. Until the body has settled nothing
// of it can be hurt; then the front can. The controller's first frame
// stops the area's track (slot 0) and the area boss's (slot 1) and plays
// the final boss's (slot 2), and asks the play camera for framing 5; the
// appearance glow runs camera script 506 on it; the settled body asks for
// framing 0 and starts the glow pulse. No other track is touched.
TEST(GSLastBoss, TheEntranceBringsItsPiecesAtTheirFramesAndSettlesBeforeAnythingCanBeHit) {
  Fight f;
  ASSERT_NE(f.body.Get(), nullptr);
  EXPECT_EQ(gMapScrollEnabled, 0);
  EXPECT_EQ(f.body->modelBlock.scale, kBodyScale);
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kAppearanceGlow), 1u);
  EXPECT_EQ(f.music.On(f.game.Frame()), (std::vector<std::string>{"slot 0 stop", "slot 1 stop", "slot 2 play"}))
      << "the tracks on the controller's first frame: " << f.music.Text();
  EXPECT_EQ(gCameraSubMode, 5) << "the play camera's framing the controller asks for";
  EXPECT_EQ(CamerasOf(506, harness::FindObject<GSLastBossparts>(P::kAppearanceGlow)), 1u)
      << "camera script 506 on the appearance glow";
  const auto frame = [&] { return f.body->workInt[B::kFrame]; };
  // The boss alert (sound 6, in the middle) with the final boss's caption.
  ASSERT_TRUE(f.StepUntil([&] { return frame() == 179; }, 200));
  EXPECT_TRUE(SoundsOf(f.game, 6).empty()) << "the alert came before frame 180";
  EXPECT_EQ(harness::CountObjects<CSystem2dDrawObject>(CSystem2dDrawObject::kBossWarning), 0u);
  f.game.Step();
  EXPECT_EQ(SoundsOf(f.game, 6), (std::vector<std::pair<int64_t, int32_t>>{{f.game.Frame(), 0}}))
      << "the alert (frame, pan) at the body's frame 180";
  const std::vector<CSystem2dDrawObject*> captions =
      harness::FindObjects<CSystem2dDrawObject>(CSystem2dDrawObject::kBossWarning);
  ASSERT_EQ(captions.size(), 1u) << "the boss caption at frame 180";
  EXPECT_EQ(captions[0]->workInt[2], 1) << "the caption's picture";
  EXPECT_EQ(captions[0]->workInt[3], 0) << "the caption's side";
  ASSERT_TRUE(f.StepUntil([&] { return frame() == kWhirlpoolAt - 1; }, 2000));
  EXPECT_EQ(harness::CountObjects<GEnemyA05P01>(), 0u) << "the whirlpool came before frame " << kWhirlpoolAt;
  f.game.Step();
  ASSERT_EQ(harness::CountObjects<GEnemyA05P01>(GEnemyA05P01::kRoot), 1u)
      << "the whirlpool did not come at frame " << kWhirlpoolAt;
  const GEnemyA05P01* whirlpool = harness::FindObject<GEnemyA05P01>(GEnemyA05P01::kRoot);
  EXPECT_TRUE(harness::IsAt(whirlpool->GetPosition(), {0.0f, -5.0f, 14.0f})) << "where the whirlpool opens";
  EXPECT_EQ(GetOwner(whirlpool), nullptr) << "the whirlpool belongs to nothing";
  EXPECT_EQ(GetParent(whirlpool), nullptr) << "the whirlpool hangs on nothing";
  ASSERT_TRUE(f.StepUntil([&] { return frame() == kPartsAt - 1; }, 100));
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kFront), 0u) << "the pieces came before frame " << kPartsAt;
  f.game.Step();
  EXPECT_EQ(ModelSlot(f.body.Get()), kModelA5LastBossBody) << "the body's model did not come at frame " << kPartsAt;
  for (int32_t kind : {P::kFront, P::kPivotLeft, P::kPivotRight, P::kHalfLeft, P::kHalfRight, P::kHandLeft,
                       P::kHandRight, P::kBannerUpperLeft, P::kBannerLowerRight}) {
    EXPECT_EQ(harness::CountObjects<GSLastBossparts>(kind), 1u) << "kind " << kind << " at frame " << kPartsAt;
  }
  ASSERT_TRUE(f.StepUntil([&] { return frame() == kArmHubAt - 1; }, 100));
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kArmHub), 0u) << "the arm hub came before frame " << kArmHubAt;
  f.game.Step(2);  // the hub makes its roots on its first move
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kArmHub), 1u)
      << "the arm hub did not come at frame " << kArmHubAt;
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kRootLeft), 4u);
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kRootRight), 4u);

  // The approach: the state changes on the step that sees z below -4.
  float lastZ = f.body->GetZ();
  ASSERT_TRUE(f.StepUntil(
      [&] {
        if (f.State() == B::kApproach) lastZ = f.body->GetZ();
        return f.State() == B::kRollUp;
      },
      1000));
  EXPECT_LT(lastZ, kApproachEnd) << "the approach's end";
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kWing), 2u);
  EXPECT_EQ(gRibbonPulseFlag, 0) << "the glow pulse before the body settled";
  ASSERT_TRUE(f.StepUntil([&] { return f.State() == B::kFrontFight; }, 200));
  EXPECT_EQ(f.body->GetY(), 0.0f);
  EXPECT_EQ(f.body->GetRoll(), 0.0f);
  EXPECT_EQ(f.body->hitFlags.shotHit, kHitBlocks);
  EXPECT_EQ(gRibbonPulseFlag, 1) << "the glow pulse as the body settles";
  EXPECT_EQ(gCameraMode, kCameraPlay) << "the camera as the body settles";
  EXPECT_EQ(gCameraSubMode, 0) << "the play camera's framing as the body settles";
  EXPECT_EQ(f.music.Records().size(), 3u) << "the tracks through the entrance: " << f.music.Text();
  f.game.Step();
  const GSLastBossparts* front = harness::FindObject<GSLastBossparts>(P::kFront);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(front->hitFlags.playerHarm, kHarmAttack);
  EXPECT_EQ(harness::FindObject<GSLastBossparts>(P::kHalfLeft)->hitFlags.shotHit, kHitBlocks);
}

// Opens flat in front of the ship, grows for 60 frames, holds 300, closes
// in 60 and goes with its layers; nothing of it can hit or be hit. The
// two full-size layers turn against each other, 0.00314159 a frame each
// (the upper one's yaw rising, the lower one's falling), translucent
// (alpha 192 of 255); the inner one stays still at half the size, opaque.
TEST(GSLastBoss, TheWhirlpoolOpensHoldsAndClosesIn420Frames) {
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  auto* root = new GEnemyA05P01(GEnemyA05P01::kRoot, nullptr, 0.0f, -5.0f, 14.0f);
  const ObjectRef<> alive(root);
  game.Step();
  ASSERT_EQ(harness::CountObjects<GEnemyA05P01>(), 4u);
  EXPECT_NEAR(root->GetPitch(), -1.570796f, 1e-6f) << "the whirlpool lies flat";
  const GEnemyA05P01* inner = harness::FindObject<GEnemyA05P01>(GEnemyA05P01::kInner);
  const GEnemyA05P01* upper = harness::FindObject<GEnemyA05P01>(GEnemyA05P01::kUpper);
  const GEnemyA05P01* lower = harness::FindObject<GEnemyA05P01>(GEnemyA05P01::kLower);
  for (const GEnemyA05P01* piece : harness::FindObjects<GEnemyA05P01>()) {
    EXPECT_EQ(piece->hitFlags.shotHit, kHitNone);
    EXPECT_EQ(piece->hitFlags.playerHarm, kHarmNone);
  }
  // Each layer's turn a frame, frame by frame of the opening.
  struct Layer {
    const char* what;
    const GEnemyA05P01* piece;
    float turn;  // a frame
  };
  for (const Layer& l : {Layer{"the inner layer (1)", inner, 0.0f}, Layer{"the upper layer (2)", upper, 0.00314159f},
                         Layer{"the lower layer (3)", lower, -0.00314159f}}) {
    EXPECT_NEAR(l.piece->modelBlock.alpha, 192.0f / 255.0f, 1e-6f) << l.what << "'s alpha";
    EXPECT_EQ(l.piece->modelBlock.red, 1.0f) << l.what << "'s colour";
  }
  EXPECT_EQ(inner->modelBlock.scale, 0.5f) << "the inner layer's size";
  EXPECT_EQ(inner->modelBlock.blendMode, zet::kBlendOpaque) << "the inner layer's blend";
  EXPECT_EQ(upper->modelBlock.scale, 1.0f) << "the upper layer's size";
  EXPECT_EQ(upper->modelBlock.blendMode, zet::kBlendAlpha) << "the upper layer's blend";
  // The first frame that turns a layer otherwise is named, with each
  // layer's turn on it.
  int wrongFrame = -1;
  float wrong[3] = {};
  for (int frame = 2; frame <= 61; ++frame) {
    const float before[3] = {inner->GetYaw(), upper->GetYaw(), lower->GetYaw()};
    game.Step();
    const float turns[3] = {inner->GetYaw() - before[0], upper->GetYaw() - before[1], lower->GetYaw() - before[2]};
    const bool right = std::fabs(turns[0]) <= 1e-7f && std::fabs(turns[1] - 0.00314159f) <= 1e-6f &&
                       std::fabs(turns[2] + 0.00314159f) <= 1e-6f;
    if (!right && wrongFrame < 0) {
      wrongFrame = frame;
      std::copy(turns, turns + 3, wrong);
    }
  }
  EXPECT_EQ(wrongFrame, -1) << "a layer turned otherwise on frame " << wrongFrame << ": inner " << wrong[0]
                            << ", upper " << wrong[1] << ", lower " << wrong[2]
                            << " (0, +0.00314159 and -0.00314159 a frame)";
  EXPECT_NEAR(root->modelBlock.scale, 12.0f, 1e-4f);
  EXPECT_TRUE(harness::IsAt(upper->GetPosition(), {0.0f, -5.0f, 14.0f})) << "the upper layer, on the whirlpool";
  EXPECT_TRUE(harness::IsAt(inner->GetPosition(), {0.0f, -5.0f, 14.0f})) << "the inner layer, on the whirlpool";
  // A hundred-thousandth below the upper one in the whirlpool's frame,
  // which lies flat (pitched a quarter-turn down, so that its down is up
  // the field) at its scale of 12.
  EXPECT_NEAR(lower->GetPosition().z - upper->GetPosition().z, 0.00001f * 12.0f, 2e-6f)
      << "the lower layer, a hair below the upper";
  EXPECT_EQ(lower->GetPosition().x, 0.0f) << "the lower layer, on the whirlpool";
  game.Step(359);
  EXPECT_NE(alive.Live(), nullptr);
  game.Step();
  EXPECT_EQ(alive.Live(), nullptr);
  game.Step();
  EXPECT_EQ(harness::CountObjects<GEnemyA05P01>(), 0u);
}

// The first battle: the body's life is 24000 again at the end of every
// frame and a quarter of what it lost, truncated, goes to the halves.
TEST(GSLastBoss, TheFirstBattleRelaysAQuarterOfTheBodysDamage) {
  struct Case {
    int32_t damage, relayed;
  };
  for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{7, 1}, Case{401, 100}}) {
    SCOPED_TRACE("damage " + std::to_string(c.damage));
    GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
    auto* body = new GSLastBoss(nullptr, B::kBody);
    body->workInt[B::kState] = B::kFirstBattle;
    body->life = kBodyLife - c.damage;
    body->Move();
    EXPECT_EQ(body->workInt[B::kRelayed], c.relayed);
    EXPECT_EQ(body->life, kBodyLife) << "the body's life is not whole again";
    KillObject(body);
    game.Step();
  }
}

// The two battles of parts end on the body's counter: two halves, eight
// roots; the turn-around that follows the arms runs 180 frames still, then
// dives and swings up, and ends exactly at y 0, z 7, facing up the field.
TEST(GSLastBoss, TheDestroyedPartsMoveTheBattlesOnAndTheTurnAroundEndsFacingUpTheField) {
  struct Case {
    int32_t state, destroyed, next;
  };
  const Case cases[] = {
      {B::kFirstBattle, kHalves - 1, B::kFirstBattle},
      {B::kFirstBattle, kHalves, B::kRecentre},
      {B::kArmBattle, kRoots - 1, B::kArmBattle},
      {B::kArmBattle, kRoots, B::kTurnAround},
  };
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + ", destroyed " + std::to_string(c.destroyed));
    auto* body = new GSLastBoss(nullptr, B::kBody);
    body->workInt[B::kState] = c.state;
    body->workInt[B::kDestroyed] = c.destroyed;
    body->Move();
    EXPECT_EQ(body->workInt[B::kState], c.next);
    KillObject(body);
    game.Step();
  }

  // The turn-around, a step at a time with nothing else moving it.
  auto* body = new GSLastBoss(nullptr, B::kBody);
  body->modelBlock.yaw = kPi;
  body->modelBlock.y = -2.0f;
  body->modelBlock.z = 5.0f;
  body->workInt[B::kState] = B::kArmBattle;
  body->workInt[B::kDestroyed] = kRoots;
  body->Move();
  ASSERT_EQ(body->workInt[B::kState], B::kTurnAround);
  EXPECT_EQ(body->GetRoll(), 6.283184f);
  EXPECT_EQ(CamerasOf(507, body), 1u) << "camera script 507 on the body as the turn-around begins";
  // Still for 180 steps; then a 200-step dive to its deepest, halfway
  // through its turn (yaw pi/2) and its roll (pi), and 200 steps up.
  int steps = 0, deepestAt = -1;
  float deepest = 0.0f, yawThere = 0.0f, rollThere = 0.0f;
  while (body->workInt[B::kState] == B::kTurnAround && steps < 1000) {
    body->Move();
    ++steps;
    if (body->GetY() < deepest) {
      deepest = body->GetY();
      deepestAt = steps;
      yawThere = body->GetYaw();
      rollThere = body->GetRoll();
    }
    if (steps == kTurnWait) {
      EXPECT_EQ(body->GetY(), -2.0f) << "still for " << kTurnWait << " frames";
    }
    if (steps == kTurnWait + 1) {
      EXPECT_NE(body->GetY(), -2.0f) << "still after " << kTurnWait << " frames";
    }
  }
  // The dive's parameter climbs 0.005 a step to 1 and falls back to 0 in
  // single precision: 200 steps each way on paper, a step more each as
  // the sums land a hair short.
  int down = 0, up = 0;
  float dive = 0.0f;
  while (dive < 1.0f) dive += 0.005f, ++down;
  dive = 1.0f;
  while (dive > 0.0f) dive -= 0.005f, ++up;
  EXPECT_EQ(steps, kTurnWait + down + up)
      << "the turn-around's length (" << down << " and " << up << " steps of the dive)";
  EXPECT_NEAR(deepest, -5.0f, 1e-3f);
  EXPECT_NEAR(deepestAt, kTurnWait + down, 1) << "the step of the dive's deepest point";
  EXPECT_NEAR(yawThere, kPi / 2.0f, 0.01f) << "the yaw at the dive's deepest point, halfway round";
  EXPECT_NEAR(rollThere, kPi, 0.02f) << "the roll at the dive's deepest point, halfway round";
  EXPECT_EQ(body->workInt[B::kState], B::kFinalStart);
  EXPECT_EQ(body->GetY(), 0.0f);
  EXPECT_EQ(body->GetZ(), 7.0f);
  EXPECT_EQ(body->GetYaw(), 0.0f);
  EXPECT_NEAR(body->GetRoll(), 0.0f, 1e-4f);
  EXPECT_EQ(body->workInt[B::kDestroyed], 0);
  KillObject(body);
  game.Step();
}

// The front broken, the body centres and opens its shoulders: the opening
// value climbs from frame 60 and is whole 100 frames later; at frame 180
// the body spends one frame exposing itself (its hit words, its harm) and
// the first battle begins on the next, its cycle at 0. The broken front
// asks the play camera for framing 3; the shoulders, open, sound (slot 14)
// and throw four sprays of sparks (effect 35) from 3 either side, two
// each; the exposed body asks for camera mode 3, framing 0.
TEST(GSLastBoss, TheFrontBrokenTheShouldersOpenFor180FramesAndTheFirstBattleBegins) {
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  auto* body = new GSLastBoss(nullptr, B::kBody);
  body->workInt[B::kState] = B::kFrontBroken;
  body->modelBlock.x = 1.0f;
  game.Step();
  ASSERT_EQ(body->workInt[B::kState], B::kOpen);
  EXPECT_EQ(gCameraMode, kCameraPlay) << "the camera as the front breaks";
  EXPECT_EQ(gCameraSubMode, 3) << "the play camera's framing as the front breaks";
  int64_t opened = -1, frames = 1;
  struct Spray {
    int64_t frame;
    float side;  // of the body's x
    plat::Vector3 velocity;
  };
  std::vector<Spray> sprays;
  ASSERT_TRUE(harness::StepUntilWith(
      [&] {
        const float x = body->GetX();
        const harness::Snapshot<CEnemyEffectCommon> effects;
        game.Step();
        ++frames;
        if (opened < 0 && body->workInt[B::kOpening] == 2) opened = frames;
        for (const CEnemyEffectCommon* e : effects.New(harness::OfKind{35}))
          sprays.push_back({frames, e->GetX() - x, {e->velocityX, e->velocityY, e->velocityZ}});
      },
      [&] { return body->workInt[B::kState] != B::kOpen; }, 1000));
  EXPECT_EQ(frames, 1 + kOpenFrames) << "its first frame as 5, then " << kOpenFrames << " opening";
  EXPECT_EQ(opened, 1 + 60 + 100);
  EXPECT_EQ(body->workFloat[B::kOpenValue], 1.0f);
  EXPECT_EQ(body->workInt[B::kState], B::kExposed);
  EXPECT_EQ(body->hitFlags.shotHit, kHitBlocks) << "not yet";
  EXPECT_EQ(SoundsOf(game, 14).size(), 1u) << "the shoulders' sound";
  if (!SoundsOf(game, 14).empty()) {
    EXPECT_EQ(SoundsOf(game, 14)[0].first, opened) << "the shoulders' sound, on the frame they are open";
  }
  ASSERT_EQ(sprays.size(), 4u) << "the shoulders' sprays";
  const plat::Vector3 velocities[] = {
      {-0.5f, 0.2f, -0.5f}, {-0.5f, -0.2f, -0.5f}, {0.2f, 0.2f, -0.5f}, {0.2f, -0.2f, -0.5f}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("spray " + std::to_string(i));
    EXPECT_EQ(sprays[i].frame, opened) << "a spray off the frame the shoulders are open";
    EXPECT_NEAR(sprays[i].side, i < 2 ? -3.0f : 3.0f, 0.75f) << "where the spray starts beside the body";
    EXPECT_TRUE(harness::FiguresNear({sprays[i].velocity.x, sprays[i].velocity.y, sprays[i].velocity.z},
                                     {velocities[i].x, velocities[i].y, velocities[i].z}))
        << "the spray's velocity";
  }
  game.Step();
  EXPECT_EQ(body->workInt[B::kState], B::kFirstBattle);
  EXPECT_EQ(gCameraMode, 3) << "the camera mode as the body is exposed";
  EXPECT_EQ(gCameraSubMode, 0) << "the camera's framing as the body is exposed";
  EXPECT_EQ(body->workInt[B::kFrame], 0);
  EXPECT_EQ(body->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(body->hitFlags.blastHit, kHitTakesDamage);
  EXPECT_EQ(body->hitFlags.playerHarm, kHarmAttack);
  KillObject(body);
  game.Step();
}

// Both halves down, the body recentres for 120 frames, spends one frame
// taking its own hit words away and begins the arm battle: its count of
// destroyed parts back at 0 for the roots, which become targets as they
// see the change.
TEST(GSLastBoss, BothHalvesDownTheBodyRecentresFor120FramesAndTheArmBattleBegins) {
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  auto* body = new GSLastBoss(nullptr, B::kBody);
  body->workInt[B::kState] = B::kFirstBattle;
  body->workInt[B::kFrame] = 700;
  body->hitFlags.shotHit = body->hitFlags.blastHit = kHitTakesDamage;
  body->hitFlags.playerHarm = kHarmAttack;
  new GSLastBossparts(P::kArmHub, 0.0f, 0.0f, 0.0f, body);
  game.Step(3);
  std::vector<GSLastBossparts*> roots = harness::FindObjects<GSLastBossparts>(P::kRootLeft);
  for (GSLastBossparts* r : harness::FindObjects<GSLastBossparts>(P::kRootRight)) roots.push_back(r);
  ASSERT_EQ(roots.size(), 8u);
  for (const GSLastBossparts* r : roots) EXPECT_EQ(r->hitFlags.shotHit, kHitBlocks) << "not a target yet";

  body->workInt[B::kDestroyed] = kHalves;
  game.Step();
  ASSERT_EQ(body->workInt[B::kState], B::kRecentre);
  int64_t frames = 0;
  ASSERT_TRUE(harness::StepUntilWith(
      [&] {
        game.Step();
        ++frames;
      },
      [&] { return body->workInt[B::kState] != B::kRecentre; }, 1000));
  EXPECT_EQ(frames, kRecentreFrames) << "the recentring after the first battle";
  EXPECT_EQ(body->workInt[B::kState], B::kArmsUp);
  EXPECT_EQ(body->workInt[B::kDestroyed], 0) << "the roots count from 0";
  game.Step();
  EXPECT_EQ(body->workInt[B::kState], B::kArmBattle);
  EXPECT_EQ(body->hitFlags.shotHit, kHitNone);
  EXPECT_EQ(body->hitFlags.playerHarm, kHarmNone);
  game.Step();
  for (const GSLastBossparts* r : roots) {
    EXPECT_EQ(r->hitFlags.shotHit, kHitTakesDamage);
    EXPECT_EQ(r->workInt[P::kState], B::kArmBattle);
  }
  const int32_t frame = body->workInt[B::kFrame];
  game.Step(10);
  EXPECT_EQ(body->workInt[B::kFrame], frame + 10) << "the arm cycle runs";
  EXPECT_EQ(body->workInt[B::kState], B::kArmBattle);
  KillObject(body);
  game.Step(6);
}

// Left alone, the last battle gives up when its frame reaches 1791 for the
// fifth time (8959 frames in): here from the start of its fifth cycle. Its
// one frame of set-up makes the body a target with its gauge in row 1,
// the second pair of wings (indices 0 and 1), and asks the play camera for
// framing 3.
TEST(GSLastBoss, TheFinalBattleGivesUpAtTheEndOfItsFifthCycle) {
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  auto* body = new GSLastBoss(nullptr, B::kBody);
  const ObjectRef<GSLastBoss> alive(body);
  body->modelBlock.z = 7.0f;
  body->workInt[B::kState] = B::kFinalStart;
  game.Step();
  ASSERT_EQ(body->workInt[B::kState], B::kFinalBattle);
  EXPECT_EQ(body->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(body->life, kBodyLife);
  EXPECT_EQ(gCameraMode, kCameraPlay) << "the camera as the last battle begins";
  EXPECT_EQ(gCameraSubMode, 3) << "the play camera's framing as the last battle begins";
  std::vector<int32_t> rows, wings;
  for (const CEnemyLifeGauge* g : harness::FindObjects<CEnemyLifeGauge>())
    if (GetParent(g) == body) rows.push_back(g->row);
  for (const GSLastBossparts* w : harness::FindObjects<GSLastBossparts>(P::kWing))
    wings.push_back(w->workInt[P::kIndex]);
  EXPECT_EQ(rows, std::vector<int32_t>{1}) << "the body's life gauge rows";
  EXPECT_EQ(wings, (std::vector<int32_t>{0, 1})) << "the second pair of wings' indices";
  body->workInt[B::kCycles] = kGiveUpCycles - 1;
  game.Step(kFinalCycle - 2);
  EXPECT_EQ(body->kind, B::kBody) << "it gave up before its frame reached " << kFinalCycle - 1;
  game.Step();
  EXPECT_EQ(body->kind, B::kDestruction) << "it did not give up as its frame reached " << kFinalCycle - 1;
  EXPECT_EQ(body->workInt[B::kState], B::kFallStart);
  EXPECT_EQ(body->life, 0);
  KillObject(body);
  game.Step();
}

// What the difficulty changes of the last battle, in its first cycle: on
// hard alone the twin lasers come with fans (ten kind-12 bullets, five at
// 0.175 and five at 0.2375, every 8th frame below 180); on hard the five
// drone bits, made from 230, launch a missile (at 0.2, turning 0.04 a
// frame) with each of their four lasers (at 56 of each of their 64-frame
// stations below 300), beside the body's three pairs of 500 to 559 (at 0.3,
// 0.25 and 0.2); the weaving streams (six kind-1 bullets every 16, 8 or 4
// frames of 1360 to 1679, at 0.1, 0.11 and 0.12 and 0.0025 faster each
// volley, their weave stepping by 0.2, 0.1 or 0.05: three at 1 + k
// sin(-weave) from x + 1 and three at 1 + k sin(weave) from x - 1, k 0.2,
// 0.3 and 0.4). The cycle's count is
// moved on from 560 to 1355, past what does not change.
TEST(GSLastBoss, WhatTheDifficultyChangesInTheFinalBattle) {
  using Missiles = std::map<std::pair<float, float>, size_t>;  // by speed and turn
  const Missiles bodyPairs{{{0.2f, 0.03f}, 2}, {{0.25f, 0.03f}, 2}, {{0.3f, 0.04f}, 2}};
  Missiles withDrones = bodyPairs;
  withDrones[{0.2f, 0.04f}] = 5 * 4;
  struct Case {
    int32_t difficulty;
    size_t fans;
    std::vector<float> fanSpeeds;
    Missiles missiles;
    size_t weave;
    int64_t weaveEvery;
    float weaveStep;
    std::vector<float> lastWeaveSpeeds;
  };
  const Case cases[] = {
      {0, 0, {}, bodyPairs, 20 * 6, 16, 0.2f, {0.1475f, 0.1575f, 0.1675f}},
      {1, 0, {}, bodyPairs, 40 * 6, 8, 0.1f, {0.1975f, 0.2075f, 0.2175f}},
      {2, 23 * 10, {0.175f, 0.2375f}, withDrones, 80 * 6, 4, 0.05f, {0.2975f, 0.3075f, 0.3175f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    GameHarness game({.difficulty = c.difficulty, .area = 5, .draw = harness::DrawMode::kDrop});
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    auto* body = new GSLastBoss(nullptr, B::kBody);
    body->modelBlock.z = 7.0f;
    body->workInt[B::kState] = B::kFinalStart;
    game.Step();
    ASSERT_EQ(body->workInt[B::kState], B::kFinalBattle);
    ASSERT_EQ(body->workInt[B::kFrame], 0);
    size_t fans = 0, weave = 0;
    float firstWeave = -1.0f;
    SpeedsSeen fanSpeeds, firstWeaveSpeeds, lastWeaveSpeeds;
    std::vector<int64_t> weaveFrames;
    std::vector<int32_t> fanFrames, pairFrames;  // the body's count
    Missiles missiles;
    // The sounds go with the shots: each volley of the weaving streams with
    // slot 39, each missile launch with 19, each laser with 20.
    volleys::Log<CENormalAttack> weaveLog;
    volleys::Log<CEneyMissile> missileLog;
    volleys::Log<CENormalLaser001> laserLog;
    const auto count = [&](int32_t until) {
      while (body->workInt[B::kFrame] < until) {
        const int32_t f = body->workInt[B::kFrame];
        const harness::Snapshot<CENormalAttack> bullets;
        const harness::Snapshot<CEneyMissile> launched;
        const harness::Snapshot<CENormalLaser001> lasers;
        game.Step();
        weaveLog.Note(game, f, bullets.New(harness::OfKind{1}));
        missileLog.Note(game, f, launched.New());
        laserLog.Note(game, f, lasers.New());
        const std::vector<CENormalAttack*> fan = bullets.New(harness::OfKind{12});
        if (!fan.empty()) fanFrames.push_back(f);
        fans += fan.size();
        fanSpeeds.AddAll(fan);
        const std::vector<CENormalAttack*> woven = bullets.New(harness::OfKind{1});
        if (!woven.empty()) {
          if (firstWeave < 0.0f) {
            firstWeave = body->workFloat[B::kPattern3];
            firstWeaveSpeeds.AddAll(woven);
          }
          weaveFrames.push_back(game.Frame());
          lastWeaveSpeeds = {};
          lastWeaveSpeeds.AddAll(woven);
        }
        weave += woven.size();
        bool pair = false;
        for (const CEneyMissile* m : launched.New()) {
          ++missiles[{GivenSpeed(*m), m->turnLimit}];
          // The drone bits' are the only ones at 0.2 turning 0.04.
          pair = pair || GivenSpeed(*m) != 0.2f || m->turnLimit != 0.04f;
        }
        if (pair) pairFrames.push_back(f);
      }
    };
    count(560);
    body->workInt[B::kFrame] = 1355;
    count(1680);
    std::vector<int32_t> everyEighth;  // of the twin lasers' first 180 frames
    for (int32_t f = 0; f < 180; f += 8) everyEighth.push_back(f);
    EXPECT_EQ(fanFrames, c.fans == 0 ? std::vector<int32_t>{} : everyEighth)
        << "the frames of the twin lasers' fans (hard only)";
    EXPECT_EQ(fans, c.fans) << "the twin lasers' fans (hard only)";
    EXPECT_EQ(pairFrames, (std::vector<int32_t>{512, 528, 544})) << "the frames of the body's missile pairs";
    EXPECT_TRUE(SpeedsAre(fanSpeeds, c.fanSpeeds)) << "the twin lasers' fans (hard only)";
    EXPECT_EQ(missiles, c.missiles) << "missiles by speed and turn: the body's pairs, the drone bits' (hard only)";
    EXPECT_EQ(weave, c.weave) << "the weaving streams' bullets";
    EXPECT_EQ(harness::FrameGaps(weaveFrames), std::set<int64_t>{c.weaveEvery}) << "frames between the weaving streams";
    EXPECT_FLOAT_EQ(firstWeave, c.weaveStep) << "the weave's step";
    EXPECT_TRUE(SpeedsAre(firstWeaveSpeeds, {0.1f, 0.11f, 0.12f})) << "the weaving streams' first volley";
    EXPECT_TRUE(SpeedsAre(lastWeaveSpeeds, c.lastWeaveSpeeds)) << "the weaving streams' last volley";
    // Each volley three from x + 1 weaving one way, three from x - 1 the
    // other, the weave stepping on by the difficulty's step.
    std::vector<volleys::Written> weaveTable;
    double phase = 0.0, speedUp = 0.0;
    for (size_t v = 0; v < weaveLog.Volleys().size(); ++v, phase += c.weaveStep, speedUp += 0.0025) {
      weaveTable.push_back({});
      for (double side : {1.0, -1.0}) {
        for (const auto& [k, s] : {std::pair{0.2, 0.1}, std::pair{0.3, 0.11}, std::pair{0.4, 0.12}}) {
          weaveTable.back().push_back({1, static_cast<float>(1.0 + k * std::sin(-side * phase * 3.141592653589793)),
                                       static_cast<float>(speedUp + s)});
        }
      }
    }
    EXPECT_TRUE(volleys::ShotsAre(weaveLog, weaveTable, 1e-4f)) << "the weaving streams (kind, heading, speed)";
    EXPECT_TRUE(weaveLog.SoundedWithEach(game, 39)) << "the weaving streams' sound";
    EXPECT_TRUE(missileLog.SoundedWithEach(game, 19)) << "the missiles' sound";
    EXPECT_TRUE(laserLog.SoundedWithEach(game, 20)) << "the lasers' sound";
    for (GSLastBossparts* p : harness::FindObjects<GSLastBossparts>()) KillObject(p);
    KillObject(body);
    game.Step();
  }
}

// From the kill to the body's removal: 842 frames, the stage moved on
// once on the first, the score display off after the 240-frame fall; then
// the controller waits 60 frames and tells the stage, which ends the game.
// A full game in normal play asks for the ending and counts area 5
// reached (never lowering the record); a game of one area, a replay, or a
// game whose ship is gone shows the game-over caption, stopping the ship
// when there is one.
TEST(GSLastBoss, TheDestructionLasts842FramesAndTheControllerChoosesTheEndingOrTheCaption) {
  struct Case {
    const char* what;
    int32_t startArea, gameMode, highestBefore;
    bool ship;
    int32_t sceneRequested, highestAfter;
    bool gameOver;
  };
  constexpr Case kCases[] = {
      {"a full game", 0, 0, 3, true, kSceneEnding, 4, false},
      {"never lowered", 0, 0, 4, true, kSceneEnding, 4, false},
      {"one area from the area select", 5, 0, 3, true, -1, 3, true},
      {"a full game played back", 0, 1, 3, true, -1, 3, true},
      {"no ship left", 5, 0, 3, false, -1, 3, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Fight f(true);
    gGameState->startArea = c.startArea;
    gSaveHeader.highestArea = c.highestBefore;
    gGameState->statusDisplay = 1;
    gStagePhase = 10;
    // Straight to the last battle, which the kill ends.
    f.body->workInt[B::kState] = B::kFinalBattle;
    f.body->life = 0;
    f.music.Clear();
    f.game.Step();
    ASSERT_EQ(f.body->kind, B::kDestruction);
    EXPECT_EQ(f.music.Text(), "no music call") << "the tracks on the kill's own frame";
    f.game.Step();
    EXPECT_EQ(gStagePhase, 11);
    // Its first frame stops the final boss's track (slot 2) and runs camera
    // script 508 on the body.
    EXPECT_EQ(f.music.On(f.game.Frame()), std::vector<std::string>{"slot 2 stop"})
        << "the tracks on the destruction's first frame: " << f.music.Text();
    EXPECT_EQ(CamerasOf(508, f.body.Get()), 1u) << "camera script 508 on the body";
    f.game.Step(kFallFrames - 1);
    EXPECT_EQ(gGameState->statusDisplay, 1) << "the fall ended before its " << kFallFrames << " frames";
    f.game.Step();
    EXPECT_EQ(gGameState->statusDisplay, 0) << "the fall outlasted its " << kFallFrames << " frames";
    EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kFinaleGlow), 0u);
    EXPECT_EQ(ScreenEffects().zoomBlur, 1.0f) << "the screen flashed before the body vanished";
    EXPECT_TRUE(LightsOn(f.body.Get()).empty()) << "a light on the body before it vanished";
    // The next frame flashes the screen to 3.0, dips the light (kind 52)
    // on the body and leaves the finale glow, which runs camera script 509.
    f.game.Step();
    EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kFinaleGlow), 1u);
    EXPECT_EQ(ScreenEffects().zoomBlur, 3.0f) << "the screen's flash as the body vanishes";
    EXPECT_EQ(LightsOn(f.body.Get()), std::vector<int32_t>{52}) << "the lights on the body as it vanishes";
    EXPECT_EQ(CamerasOf(509, harness::FindObject<GSLastBossparts>(P::kFinaleGlow)), 1u)
        << "camera script 509 on the finale glow";
    f.game.Step(842 - kFallFrames - 3);
    ASSERT_NE(f.body.Live(), nullptr) << "the 841st frame";
    f.game.Step();
    EXPECT_EQ(f.body.Live(), nullptr) << "removed on the 842nd";
    EXPECT_EQ(gStagePhase, 11) << "raised once";
    EXPECT_EQ(f.music.Records().size(), 1u) << "the tracks through the destruction: " << f.music.Text();
    if (!c.ship) KillObject(gPlayer);
    f.game.Step();
    EXPECT_EQ(harness::CountObjects<GSLastBossparts>(), 0u) << "the glows went with it";
    if (!c.ship) {
      ASSERT_EQ(gPlayer, nullptr);
    }
    // Watched frame by frame: the game takes a scene request on the frame
    // after it is made.
    int32_t choseAt = -1;
    for (int32_t frame = 2; frame < kChoiceFrames; ++frame) {
      f.game.Step();
      if (choseAt < 0 && (gSceneRequest != -1 || harness::CountObjects<CGameOverCtrl>() > 0)) choseAt = frame;
    }
    EXPECT_EQ(choseAt, -1) << "the controller chose this many frames after the body went, not " << kChoiceFrames;
    // Only the frame of the choice plays back.
    gGameMode = c.gameMode;
    f.game.Step();
    gGameMode = 0;
    EXPECT_EQ(gSceneRequest, c.sceneRequested) << "the controller's choice, " << kChoiceFrames << " frames on";
    EXPECT_EQ(gSaveHeader.highestArea, c.highestAfter);
    EXPECT_EQ(harness::CountObjects<CGameOverCtrl>(), c.gameOver ? 1u : 0u)
        << "the controller's choice, " << kChoiceFrames << " frames on";
    if (c.gameOver && c.ship) {
      EXPECT_EQ(GetPlayerState(), kPlayerReset);
    }
    f.game.Step(100);
    EXPECT_EQ(harness::CountObjects<CGameOverCtrl>(), c.gameOver ? 1u : 0u) << "one caption";
  }
}

// The body and its controller as the table gives them (the body takes its
// own model only at frame 1140 of its approach).
TEST(GSLastBoss, BothKindsAreBuiltFromTheirRows) {
  using harness::Figures;
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  gMapScrollEnabled = 1;
  auto* controller = new GSLastBoss(nullptr, B::kController);
  EXPECT_EQ(gMapScrollEnabled, 0) << "the controller stops the map";
  EXPECT_TRUE(harness::BuiltAs(*controller, nullptr,
                               Figures{.model = 100, .hit = kHitBlocks, .harm = kHarmBody, .half = {0, 0, 0}}));
  EXPECT_TRUE(harness::IsAt(controller->GetPosition(), {0, 0, 0}));
  auto* body = new GSLastBoss(controller, B::kBody);
  std::vector<harness::BoxFigures> boxes;
  for (float i : {0.0f, 1.0f, 2.0f})
    for (float x : {-0.25f, 0.25f}) boxes.push_back({{x, 0.0f, -0.25f * i}, {0.7f, 0.7f, 0.7f}});
  EXPECT_TRUE(harness::BuiltAs(*body, controller,
                               Figures{.model = 100,
                                       .scale = 3.5f,
                                       .life = 24000,
                                       .points = 200000,
                                       .hit = kHitBlocks,
                                       .harm = kHarmBody,
                                       .destruction = kDestroyLivesOn,
                                       .half = {0.7f, 0.7f, 0.7f},
                                       .boxes = boxes}));
  EXPECT_EQ(body->chainByte, 0);
  EXPECT_EQ(controller->chainByte, 0);
  KillObject(body);
  KillObject(controller);
  game.Step();
}

// Every kind the pieces' table gives, as the body and its pieces make it:
// figures, hit boxes, links, and where it starts.
TEST(GSLastBossparts, EveryKindIsBuiltFromItsRow) {
  using harness::BoxFigures;
  using harness::Figures;
  using harness::Hangs;
  constexpr int32_t kBy = 1, kByNone = 0;  // made by the body; by nothing (free)
  constexpr int32_t kBlock = kHitBlocks, kTake = kHitTakesDamage, kLives = kDestroyLivesOn;
  const auto cube = [](float h) { return plat::Vector3{h, h, h}; };
  // The boxes, as the table counts them out.
  std::vector<BoxFigures> handBoxes, bannerBoxes, frontBoxes, halfBoxes, segmentBoxes;
  for (float i : {1.0f, 2.0f}) {
    handBoxes.push_back({{-0.2f * i, 0, 0}, cube(0.3f)});
    handBoxes.push_back({{0.2f * i, 0, 0}, cube(0.3f)});
    halfBoxes.push_back({{-0.25f * i, 0, 0}, cube(0.7f)});
    halfBoxes.push_back({{0.25f * i, 0, 0}, cube(0.7f)});
  }
  for (float i : {1.0f, 2.0f, 3.0f}) bannerBoxes.push_back({{0, 0, -0.25f * i}, cube(0.6f)});
  for (float i : {1.0f, 2.0f, 3.0f, 4.0f}) frontBoxes.push_back({{0, 0, 0.2f * i}, cube(0.5f)});
  for (float i : {1.0f, 2.0f, 3.0f, 4.0f}) {
    segmentBoxes.push_back({{0, 0, -0.1f * i}, cube(0.2f)});
    segmentBoxes.push_back({{0, 0, 0.1f * i}, cube(0.2f)});
  }
  // The pieces a pivot carries: 12000 life, 100000 points, targets.
  const auto shoulder = [&](int32_t model, int32_t hit, int32_t harm, float half, Hangs hangs,
                            const std::vector<BoxFigures>& boxes) {
    return Figures{.model = model,
                   .life = 12000,
                   .points = 100000,
                   .hit = hit,
                   .harm = harm,
                   .destruction = kLives,
                   .half = cube(half),
                   .homing = 1,
                   .aim = 1,
                   .hangs = hangs,
                   .boxes = boxes};
  };
  const auto hand = [&](int32_t model) {
    return shoulder(model, kBlock, kHarmBody, 0.3f, Hangs::kParentAndOwner, handBoxes);
  };
  const auto banner = [&](int32_t model) {
    return shoulder(model, kTake, kHarmAttack, 0.5f, Hangs::kParentAndOwner, bannerBoxes);
  };
  const auto half = [&](int32_t model) { return shoulder(model, kBlock, kHarmBody, 0.75f, Hangs::kParent, halfBoxes); };
  const auto armPiece = [&](Hangs hangs) {
    return Figures{.model = 100,
                   .life = 4000,
                   .points = 10000,
                   .hit = kBlock,
                   .harm = kHarmBody,
                   .half = cube(0.2f),
                   .homing = 1,
                   .aim = 1,
                   .hangs = hangs};
  };
  const auto segmentOf = [&](int32_t kind) {
    return Figures{.model = kind - 41 + 404,
                   .hit = kBlock,
                   .harm = kHarmBody,
                   .destruction = kLives,
                   .half = cube(0.2f),
                   .hangs = Hangs::kParentAndOwner,
                   .boxes = segmentBoxes};
  };
  const auto wreck = [&](int32_t kind) {
    return Figures{.model = kind - 51 + 404, .scale = 4.375f, .destruction = kLives, .boxes = segmentBoxes};
  };
  const auto glow = Figures{
      .model = 353, .scale = 16.0f, .hit = kBlock, .harm = kHarmBody, .half = {0, 0, 0}, .hangs = Hangs::kOwner};
  struct Row {
    int32_t kind;
    int32_t maker;     // the kind that makes it: kBy the body, kByNone nothing
    bool atArguments;  // it starts where it is told, not at its parent's place
    Figures figures;
  };
  const Row rows[] = {
      {P::kPivotLeft,
       kBy,
       false,
       {.model = 100, .hit = kBlock, .harm = kHarmBody, .half = cube(0.1f), .hangs = Hangs::kParent}},
      {P::kPivotRight,
       kBy,
       false,
       {.model = 100, .hit = kBlock, .harm = kHarmBody, .half = cube(0.1f), .hangs = Hangs::kParent}},
      // The pivots' pieces, in the order each pivot makes them.
      {P::kHalfLeft, P::kPivotLeft, false, half(402)},
      {P::kHandLeft, P::kPivotLeft, false, hand(410)},
      {P::kBannerUpperLeft, P::kPivotLeft, false, banner(412)},
      {P::kBannerLowerLeft, P::kPivotLeft, false, banner(413)},
      {P::kHalfRight, P::kPivotRight, false, half(403)},
      {P::kHandRight, P::kPivotRight, false, hand(411)},
      {P::kBannerUpperRight, P::kPivotRight, false, banner(412)},
      {P::kBannerLowerRight, P::kPivotRight, false, banner(413)},
      {P::kWing, kBy, false, {.model = 417, .scale = 0.0f, .hangs = Hangs::kParent}},
      {P::kFront,
       kBy,
       false,
       {.model = 415,
        .life = 8000,
        .points = 60000,
        .hit = kBlock,
        .harm = kHarmBody,
        .half = cube(0.5f),
        .homing = 1,
        .aim = 1,
        .hangs = Hangs::kParent,
        .boxes = frontBoxes}},
      {P::kArmHub, kBy, false, armPiece(Hangs::kParent)},
      {P::kRootLeft, P::kArmHub, false, armPiece(Hangs::kParent)},
      {P::kRootRight, P::kArmHub, false, armPiece(Hangs::kParent)},
      {P::kJointLeft, P::kRootLeft, false, armPiece(Hangs::kParentAndOwner)},
      {P::kSecondJointLeft, P::kJointLeft, false, armPiece(Hangs::kParentAndOwner)},
      {P::kTipLeft, P::kSecondJointLeft, false, armPiece(Hangs::kParentAndOwner)},
      {P::kJointRight, P::kRootRight, false, armPiece(Hangs::kParentAndOwner)},
      {P::kSecondJointRight, P::kJointRight, false, armPiece(Hangs::kParentAndOwner)},
      {P::kTipRight, P::kSecondJointRight, false, armPiece(Hangs::kParentAndOwner)},
      {P::kSeekerBit,
       kByNone,
       true,
       {.model = 416,
        .scale = 5.0f,
        .life = 500,
        .points = 2500,
        .destruction = kDestroyWithItem,
        .half = cube(0.7f),
        .homing = 1,
        .aim = 1}},
      {P::kDroneBit,
       kByNone,
       true,
       {.model = 416,
        .life = 300,
        .points = 2500,
        .hit = kTake,
        .destruction = kDestroyWithItemRing,
        .half = cube(0.7f),
        .homing = 1,
        .aim = 1}},
      {41, P::kJointLeft, false, segmentOf(41)},
      {42, P::kSecondJointLeft, false, segmentOf(42)},
      {43, P::kTipLeft, false, segmentOf(43)},
      {44, P::kJointRight, false, segmentOf(44)},
      {45, P::kSecondJointRight, false, segmentOf(45)},
      {46, P::kTipRight, false, segmentOf(46)},
      {51, 41, true, wreck(51)},
      {52, 42, true, wreck(52)},
      {53, 43, true, wreck(53)},
      {54, 44, true, wreck(54)},
      {55, 45, true, wreck(55)},
      {56, 46, true, wreck(56)},
      {P::kFinaleGlow, kBy, true, glow},
      {P::kAppearanceGlow, kBy, true, glow},
  };
  static_assert(std::size(rows) == 37, "every kind of the table");

  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  auto* body = new GSLastBoss(nullptr, B::kBody);
  std::vector<GSLastBossparts*> made;
  const auto find = [&](int32_t kind) -> GSLastBossparts* {
    for (GSLastBossparts* p : made)
      if (p->kind == kind) return p;
    return nullptr;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    CEnemyGlobal* maker = r.maker == kBy       ? static_cast<CEnemyGlobal*>(body)
                          : r.maker == kByNone ? nullptr
                                               : find(r.maker);
    ASSERT_TRUE(r.maker == kByNone || maker != nullptr);
    gMapScrollEnabled = 1;
    auto* part = new GSLastBossparts(r.kind, 1.0f, 2.0f, 3.0f, r.atArguments && r.maker != kBy ? nullptr : maker);
    made.push_back(part);
    EXPECT_TRUE(harness::BuiltAs(*part, maker, r.figures));
    EXPECT_EQ(part->chainByte, 0) << "nothing of the boss counts for the chain";
    EXPECT_TRUE(harness::IsAt(part->GetPosition(), r.atArguments ? plat::Vector3{1.0f, 2.0f, 3.0f} : plat::Vector3{}))
        << "only the free kinds start where they are told";
    if (r.kind == P::kPivotLeft || r.kind == P::kPivotRight) {
      EXPECT_EQ(gMapScrollEnabled, 0) << "a pivot stops the map";
    }
  }
  // A kind the table leaves out gets the common figures only.
  auto* bare = new GSLastBossparts(15, 1.0f, 2.0f, 3.0f, nullptr);
  EXPECT_TRUE(harness::BuiltAs(*bare, nullptr, Figures{.hit = kBlock, .harm = kHarmBody, .destruction = kLives}));

  // A linked kind made without its parent goes on its first frame; the free
  // ones stay.
  const ObjectRef<> orphan(new GSLastBossparts(P::kFront, 0.0f, 0.0f, 0.0f, nullptr));
  const ObjectRef<> seeker(find(P::kSeekerBit));
  game.Step();
  EXPECT_EQ(orphan.Live(), nullptr);
  EXPECT_NE(seeker.Live(), nullptr);
  // The body's removal takes its tree a level a frame.
  const ObjectRef<> segment(find(P::kSegmentUpperRight));
  KillObject(body);
  for (int i = 0; i < 6 && segment.Live() != nullptr; ++i) game.Step();
  EXPECT_EQ(segment.Live(), nullptr);
  for (GSLastBossparts* p : harness::FindObjects<GSLastBossparts>()) KillObject(p);
  game.Step();
}

}  // namespace
}  // namespace area5_test::gslast_boss_test
