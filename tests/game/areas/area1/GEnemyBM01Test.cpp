// Area 1's mid-boss in the headless harness: how each role is made, the
// entrance (untouchable, under its camera, or without one in the tutorial),
// the extra-wave window its destruction opens and its controller's end
// closes, the retreat that opens nothing, and its fire by difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/EngineMath.h"
#include "game/areas/area1/midboss/GEnemyBM01.h"
#include "game/camera/Camera.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/SpAttack.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectRef.h"
#include "game/objects/ShipFace.h"
#include "game/objects/SoundEffects.h"
#include "game/player/BulletClearSphere.h"
#include "game/player/Player.h"
#include "game/screen/EnemyLifeGauge.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/LifeMarks.h"
#include "tests/game/areas/common/Origins.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area1_test::genemy_bm01_test {
namespace {

using harness::CountObjects;
using harness::FindObjects;
using harness::GameHarness;
using BM = GEnemyBM01;

constexpr int kEasy = 0, kNormal = 1, kHard = 2;
constexpr int32_t kTutorialPlay = 3;

// Frames counted from the controller's making, which the first step moves.
constexpr int64_t kFightFrame = 133;  // the body's second stage begins

int32_t ModelSlot(const CEnemyRender3D& o) {
  if (o.model == nullptr) return -1;
  for (int32_t slot = 0; slot < 1024; ++slot)
    if (zet::GetDrawSink().ModelSlot(slot) == o.model) return slot;
  return -2;
}

BM* Find(int32_t variant) {
  for (BM* o : FindObjects<BM>())
    if (o->variant == variant) return o;
  return nullptr;
}

// Keeps the ship from being hit without the long invincibility of a new
// ship, which clears the field every frame.
void KeepShipUnhurt() {
  if (CEnemyPlayer* ship = GetPlayerShip()) ship->invincibility = std::max(ship->invincibility, 2);
}

// The mid-boss as the map's id 27 makes it, with a ship nothing can hurt;
// its cameras and the ship's hold in a log, and the frame (counted from
// the controller's making) after which the body first stood in each of its
// states, by variant and state.
class MidBoss {
 public:
  explicit MidBoss(int difficulty = kNormal, int32_t gameMode = 0) : game_({.difficulty = difficulty}), cues_(game_) {
    gGameMode = gameMode;
    harness::ShipInPlay(0.0f, -6.0f);
    Step(kSettle);
    new BM(BM::kController, nullptr);
  }
  ~MidBoss() { gGameMode = 0; }
  GameHarness& Game() { return game_; }
  const cues::Log& Cues() const { return cues_; }
  // Frames since the controller was made.
  int64_t Frame() const { return game_.Frame() - kSettle; }
  // The game's frame of a frame counted from the controller's making.
  static int64_t GameFrame(int64_t fromMaking) { return fromMaking + kSettle; }
  int64_t Entered(int32_t variant, int32_t state) const {
    const auto at = entered_.find({variant, state});
    return at == entered_.end() ? -1 : at->second;
  }
  void Step(int64_t frames = 1) {
    for (int64_t i = 0; i < frames; ++i) {
      KeepShipUnhurt();
      cues_.Step();
      for (const BM* o : FindObjects<BM>()) {
        if (o->variant == BM::kBody || o->variant == BM::kBodyFighting)
          entered_.emplace(std::pair{o->variant, o->workInt[BM::kState]}, Frame());
      }
    }
  }
  void StepTo(int64_t frame) { Step(frame - Frame()); }

 private:
  static constexpr int64_t kSettle = 3;
  GameHarness game_;
  cues::Log cues_;
  std::map<std::pair<int32_t, int32_t>, int64_t> entered_;
};

TEST(GEnemyBM01, EachRoleIsMadeWithItsFigures) {
  GameHarness game;
  struct Figures {
    int32_t variant;
    int32_t model;
    int32_t life, points, hit, destruction;
    uint8_t homing, armoured, bladeStop;
    float half, scale;
    size_t boxes;
  };
  const Figures figures[] = {
      {BM::kController, 100, 1, 0, kHitNone, kDestroyQuietly, 0, 0, 0, 0.0f, 1.0f, 0},
      {BM::kBody, 315, 6000, 15000, kHitTakesDamage, kDestroyLivesOn, 1, 1, 1, 1.0f, 2.5f, 1},
      {BM::kLeftPod, 316, 1, 0, kHitTakesDamage, kDestroyLivesOn, 0, 0, 0, 0.8f, 1.0f, 3},
      {BM::kRightPod, 317, 1, 0, kHitTakesDamage, kDestroyLivesOn, 0, 0, 0, 0.8f, 1.0f, 3},
  };
  auto* maker = new BM(BM::kController, nullptr);
  for (const Figures& f : figures) {
    SCOPED_TRACE("variant " + std::to_string(f.variant));
    auto* o = new BM(f.variant, maker);
    EXPECT_EQ(ModelSlot(*o), f.model);
    EXPECT_EQ(o->life, f.life);
    EXPECT_EQ(o->points, f.points);
    EXPECT_EQ(o->hitFlags.shotHit, f.hit);
    EXPECT_EQ(o->hitFlags.blastHit, f.hit);
    EXPECT_EQ(o->hitFlags.playerHarm, kHarmNone);
    EXPECT_EQ(o->destructionClass, f.destruction);
    EXPECT_EQ(o->homingTarget, f.homing);
    EXPECT_EQ(o->saberTarget, f.armoured);
    EXPECT_EQ(o->bladeStop, f.bladeStop);
    EXPECT_EQ(o->halfExtentX, f.half);
    EXPECT_EQ(o->halfExtentZ, f.half);
    EXPECT_EQ(o->modelBlock.scale, f.scale);
    EXPECT_EQ(harness::CountHitBoxes(o), f.boxes);
    const bool pod = f.variant == BM::kLeftPod || f.variant == BM::kRightPod;
    EXPECT_EQ(GetParent(o) == maker, pod);
    EXPECT_EQ(GetOwner(o) == maker, pod);
    EXPECT_EQ(o->creator.Get() == maker, f.variant == BM::kBody);
    if (pod) {
      EXPECT_EQ(o->updateMode, 1);
      EXPECT_EQ(o->workInt[BM::kPodSide], f.variant == BM::kLeftPod ? 0 : 1);
    }
  }
}

// It rises untouchable under its camera, the ship held; the release hands
// the view back (preset 2), gives it its gauge and, a frame later, its
// fighting figures.
TEST(GEnemyBM01, EntersUntouchableUnderItsCamera) {
  MidBoss mid;
  mid.Step();
  BM* body = Find(BM::kBody);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(mid.Game().SoundCount(kSeAlert), 1);
  EXPECT_EQ(body->hitFlags.shotHit, kHitBlocks);
  EXPECT_EQ(body->hitFlags.playerHarm, kHarmBody);
  EXPECT_EQ(CountObjects<CEnemyCamera>(), 1u);
  EXPECT_EQ(CountObjects<CEnemyPlayerEnemybulletBunishCheck>(kSphereWholeField), 1u);
  EXPECT_EQ(GetPlayerSequenceHold(), 1);
  EXPECT_EQ(gCameraScriptRunning, 1);
  EXPECT_NE(body->leftPod.Get(), nullptr);
  EXPECT_NE(body->rightPod.Get(), nullptr);

  mid.StepTo(62);
  EXPECT_EQ(body->workInt[BM::kState], BM::kSpinning);
  mid.StepTo(kFightFrame - 1);
  EXPECT_EQ(body->variant, BM::kBodyFighting);
  EXPECT_EQ(GetPlayerSequenceHold(), 0);
  EXPECT_EQ(gCameraMode, kCameraPlay);
  EXPECT_EQ(gCameraSubMode, 2);
  EXPECT_EQ(CountObjects<CEnemyLifeGauge>(kGaugeFrame), 1u);
  EXPECT_EQ(body->GetY(), 0.0f);
  EXPECT_GT(body->GetZ(), 5.0f) << "at its post";
  EXPECT_EQ(body->hitFlags.shotHit, kHitBlocks);
  // The pods have opened to 0.75 either side.
  EXPECT_FLOAT_EQ(body->leftPod->workFloat[BM::kPodX], -0.75f);
  EXPECT_FLOAT_EQ(body->rightPod->workFloat[BM::kPodX], 0.75f);

  body->life = 10;
  body->points = 1;
  mid.Step();
  EXPECT_EQ(body->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(body->hitFlags.playerHarm, kHarmAttack);
  EXPECT_EQ(body->life, 6000);
  EXPECT_EQ(body->points, 25000);

  // Its states' lengths, the frames counted from the controller's making,
  // whose first frame makes the body: 61 of rising (its counter runs two a
  // frame to past 120); the spin and settling to counter 70, which counted
  // 0 on the rise's last frame, 70 more; one of becoming vulnerable, so
  // that it fights from the body's 133rd frame.
  struct Lasts {
    const char* what;
    std::pair<int32_t, int32_t> state, next;  // (variant, state)
    int64_t frames;
  };
  const Lasts lengths[] = {
      {"the rise", {BM::kBody, BM::kRising}, {BM::kBody, BM::kSpinning}, 61},
      {"the spin", {BM::kBody, BM::kSpinning}, {BM::kBodyFighting, 0}, 70},
      {"becoming vulnerable", {BM::kBodyFighting, 0}, {BM::kBodyFighting, BM::kFighting}, 1},
  };
  for (const Lasts& l : lengths) {
    EXPECT_EQ(mid.Entered(l.next.first, l.next.second) - mid.Entered(l.state.first, l.state.second), l.frames)
        << l.what << ": frames from variant " << l.state.first << " state " << l.state.second << " (begun on frame "
        << mid.Entered(l.state.first, l.state.second) << ")";
  }
  EXPECT_EQ(mid.Entered(BM::kBody, BM::kRising), 1) << "the body's first frame is the controller's first";
  EXPECT_EQ(mid.Entered(BM::kBodyFighting, BM::kFighting), 133) << "it fights from the body's 133rd frame";

  // Its camera (script 102) holds the ship from the body's first frame;
  // the release at the spin's counter 70 gives the view back to the play
  // camera's preset 2.
  const cues::Log& cues = mid.Cues();
  const int64_t release = mid.Entered(BM::kBodyFighting, 0);
  const struct {
    const char* cue;
    int64_t frame;
  } table[] = {{"camera 102", 1},         {"ship held", 1},
               {"camera sequence on", 1}, {"camera mode 0 preset 2", release},
               {"ship let go", release},  {"camera sequence off", release}};
  for (const auto& c : table) {
    EXPECT_TRUE(cues.CameOn(c.cue, MidBoss::GameFrame(c.frame)))
        << "frame " << c.frame << " from the controller's making\n  " << cues.Text();
  }
}

// In the tutorial the entrance keeps the view and the ship as they are: no
// camera, no hold flag, no bullet clear; the release still asks for the
// play camera's preset 2.
TEST(GEnemyBM01, InTheTutorialEntersWithoutCamera) {
  MidBoss mid(kNormal, kTutorialPlay);
  gCameraMode = kCameraPlay;
  gCameraSubMode = 7;
  mid.Step();
  EXPECT_EQ(CountObjects<CEnemyCamera>(), 0u);
  EXPECT_EQ(CountObjects<CEnemyPlayerEnemybulletBunishCheck>(kSphereWholeField), 0u);
  EXPECT_EQ(GetPlayerSequenceHold(), 0);
  EXPECT_EQ(gCameraScriptRunning, 0);
  mid.StepTo(kFightFrame - 2);
  EXPECT_EQ(gCameraSubMode, 7);
  mid.Step();
  EXPECT_EQ(gCameraMode, kCameraPlay);
  EXPECT_EQ(gCameraSubMode, 2);
  EXPECT_EQ(Find(BM::kBodyFighting) != nullptr, true);
}

// The pods ride 0.25 out from the body's middle when shut and 0.75 when
// open, and slide 0.05 a frame between: shut on its first frame, they open
// with the spin (the rise's last frame, its counter 0 again); in the fight
// they shut from its counter's 500 and open again from 520, by its counter
// before each frame. The left pod's place is the right one's mirror.
TEST(GEnemyBM01, PodsSlideShutAndOpen0_05AFrame) {
  MidBoss mid;
  mid.Step();
  BM* body = Find(BM::kBody);
  ASSERT_NE(body, nullptr);
  const auto pods = [&] { return std::pair{body->leftPod->workFloat[BM::kPodX], body->rightPod->workFloat[BM::kPodX]}; };
  EXPECT_FLOAT_EQ(pods().second, 0.25f) << "shut, after its first frame";
  mid.StepTo(61);
  EXPECT_FLOAT_EQ(pods().second, 0.25f) << "still shut before the spin";
  mid.StepTo(62);
  EXPECT_FLOAT_EQ(pods().second, 0.3f) << "opening with the spin";
  const struct {
    int32_t counter;  // the fight's, before the frame
    float x;          // the right pod's, after it
  } rows[] = {{499, 0.75f}, {500, 0.7f}, {505, 0.45f}, {509, 0.25f}, {519, 0.25f}, {520, 0.3f}, {529, 0.75f}};
  ASSERT_TRUE(harness::StepUntilWith([&] { mid.Step(); },
                                     [&] {
                                       BM* fighting = Find(BM::kBodyFighting);
                                       return fighting != nullptr && fighting->workInt[BM::kState] == BM::kFighting;
                                     },
                                     400));
  for (const auto& r : rows) {
    while (body->workInt[BM::kCounter] < r.counter) mid.Step();
    mid.Step();
    const auto [leftX, rightX] = pods();
    EXPECT_NEAR(rightX, r.x, 1e-5f) << "the right pod after the fight's frame " << r.counter;
    EXPECT_NEAR(leftX, -r.x, 1e-5f) << "the left pod after the fight's frame " << r.counter;
  }
}

// Destroyed, it blows up for 100 frames, dropping its item ring at once,
// hiding its pods at 60 and 80, and opens the extra wave as it goes; the
// controller's end, once its counter passes 1500, closes it again.
TEST(GEnemyBM01, DestructionOpensTheExtraWaveUntilTheControllerEnds) {
  MidBoss mid;
  gExtraWave = 0;
  mid.StepTo(kFightFrame + 200);
  BM* body = Find(BM::kBodyFighting);
  ASSERT_NE(body, nullptr);
  BM* left = body->leftPod.Get();
  BM* right = body->rightPod.Get();
  body->life = 0;
  mid.Step();
  EXPECT_EQ(body->workInt[BM::kState], BM::kBlowingUp);
  EXPECT_EQ(body->hitFlags.shotHit, kHitNone);
  EXPECT_EQ(CountObjects<CEnemyItem>(kItemGauge), 8u) << "the ring of items, at once";
  const int64_t start = mid.Frame();
  mid.StepTo(start + 60);
  EXPECT_EQ(ModelSlot(*left), 100);
  EXPECT_EQ(ModelSlot(*right), 317);
  mid.StepTo(start + 80);
  EXPECT_EQ(ModelSlot(*right), 100);
  mid.StepTo(start + 99);
  EXPECT_EQ(gExtraWave, 0);
  mid.StepTo(start + 100);
  EXPECT_EQ(gExtraWave, 1);
  EXPECT_EQ(Find(BM::kBodyFighting), nullptr);
  size_t big = 0;
  for (const CEnemyExplode* e : FindObjects<CEnemyExplode>()) big += e->Kind() == kExplosionBig ? 1 : 0;
  EXPECT_EQ(big, 2u) << "its last blast and its death's";
  mid.Step();
  EXPECT_EQ(Find(BM::kLeftPod), nullptr);

  BM* controller = Find(BM::kController);
  ASSERT_NE(controller, nullptr);
  mid.StepTo(1502);
  EXPECT_EQ(controller->workInt[BM::kCounter], 1501);
  EXPECT_EQ(gExtraWave, 1);
  mid.Step();
  EXPECT_EQ(gExtraWave, 0);
  EXPECT_EQ(Find(BM::kController), nullptr);
}

// Two cycles without being destroyed: it flies off, scoring nothing and
// opening nothing.
TEST(GEnemyBM01, RetreatAfterTwoCyclesOpensNothing) {
  MidBoss mid;
  gExtraWave = 0;
  const int32_t score = gGameState->score;
  // Cycles of 531 and 530 frames.
  mid.StepTo(kFightFrame + 1060);
  BM* body = Find(BM::kBodyFighting);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->workInt[BM::kState], BM::kFighting);
  mid.Step();
  EXPECT_EQ(body->workInt[BM::kState], BM::kRetreating);
  EXPECT_EQ(body->workInt[BM::kCycles], 2);
  mid.Step(181);
  EXPECT_EQ(Find(BM::kBodyFighting), nullptr);
  EXPECT_EQ(Find(BM::kLeftPod), nullptr);
  mid.StepTo(1510);
  EXPECT_EQ(gExtraWave, 0);
  EXPECT_EQ(gGameState->score, score);
  EXPECT_EQ(CountObjects<CEnemyItem>(), 0u);
}

// The body's path, the ship at x 2, frames counted from the body's second
// (the controller's making is frame -2): it rises from (-6, -10, -15)
// towards its post (0, 0, 7) a 32nd of the way a frame while its roll
// unwinds from two turns, 0.1 a frame; on frame 60 it spins (a 15th of a
// half-turn a frame in roll, a 30th in pitch) and lifts 0.2 a frame, and
// stops dead on its counter's 30 short of the post, level, released into
// the fight on frame 130; it bobs about z 7.01 (turning every 42 frames);
// from its counter's 160 it steers to 4 right of the ship and 4 left of it
// by turns, 40 frames each, a 32nd of the way a frame, and holds still from
// 480 to the next cycle's 160; after two cycles it retreats up, away to +x
// and down the field, 0.002 a frame faster each way, rolling 0.02 a frame,
// for 181 frames. The machine sounds as it stops, as its pods clank shut
// and open, and as each cycle ends.
TEST(GEnemyBM01, PathOfTheEncounter) {
  using marks::kPitch, marks::kRoll, marks::kX, marks::kY, marks::kZ;
  GameHarness game({.shipCannotBeHit = true});
  harness::ShipInPlay(2.0f, -6.0f);
  new BM(BM::kController, nullptr);
  game.Step();
  BM* body = Find(BM::kBody);
  ASSERT_NE(body, nullptr);
  // The fight's first frame, its counter 0; the first cycle runs to 530,
  // where the counter starts again from 1.
  constexpr int64_t kFirst = 132;
  const auto c = [](int64_t counter) { return kFirst + counter; };
  const auto c2 = [](int64_t counter) { return kFirst + 530 + counter; };
  std::vector<marks::Way> steering;
  std::vector<int64_t> turns;
  for (int64_t from = 160; from < 480; from += 40) {
    steering.push_back({c(from) + 1, c(from) + 39, kX, from % 80 == 0 ? 1 : -1});
    if (from > 160) turns.push_back(c(from));
  }
  steering.push_back({c(481), c2(159), kX, 0});
  marks::Path path = {
      .states = {{0, BM::kRising}, {60, BM::kSpinning}, {130, 0}, {131, BM::kFighting}, {c2(530), BM::kRetreating}},
      .turnsX = turns,
      .turnsZ = {174, 216, 258},
      .at = {{0, kX, -6.0f + 6.0f / 32.0f},
             {0, kY, -10.0f + 10.0f / 32.0f},
             {0, kZ, -15.0f + 22.0f / 32.0f},
             {30, kRoll, 4.0f * kPi - 0.1f * 31.0f},
             {64, kY, -10.0f * std::pow(31.0f / 32.0f, 60.0f) + 0.2f * 5.0f},
             {89, kRoll, 4.0f * kPi - 0.1f * 60.0f + 30.0f * kPi / 15.0f},
             {89, kPitch, 2.0f * kPi},
             {90, kX, 0.0f, 0.1f},
             {90, kY, 0.0f},
             {90, kZ, 7.0f, 0.25f},
             {90, kRoll, 0.0f},
             {c(199), kX, 6.0f - (6.0f + 0.0558f) * std::pow(31.0f / 32.0f, 40.0f), 2e-3f},
             {c2(530) + 98, kRoll, -0.02f * 98.0f},
             {c2(530) + 98, kY, 0.002f * 4851.0f}},
      .ways = {{0, 58, kX, 1},
               {0, 58, kZ, 1},
               {90, 131, kX, 0},
               {90, 131, kZ, 0},
               {c2(531), 1360, kX, 1},
               {c2(531), 1360, kY, 1},
               {c2(531), 1360, kZ, -1},
               {c2(530), 1360, kRoll, -1}},
      .gone = c2(530) + 181,
      .sounds = {{kSeMachine1, {90, c(510), c(530), c2(510), c2(530)}}}};
  path.ways.insert(path.ways.end(), steering.begin(), steering.end());
  EXPECT_TRUE(marks::Holds(lives::Follow(game, body, {.frames = 1400}), path));
}

// Destroyed in its fight: the kill is worth 25000 and drops its ring of
// items at once; blasts every fourth frame with their sound, eight
// fireballs fanning out with the big blast's sound at 60 (the left pod
// hides) and at 80 (the right one), and at 100 its last blasts, the giant
// blast's sound and its own ring of items as it goes.
TEST(GEnemyBM01, EndOfTheBody) {
  using marks::kX, marks::kZ;
  GameHarness game({.shipCannotBeHit = true});
  harness::ShipInPlay(2.0f, -6.0f);
  new BM(BM::kController, nullptr);
  game.Step();
  std::vector<int64_t> every4;
  for (int64_t f = 4; f <= 100; f += 4) every4.push_back(f);
  const lives::Life life = lives::Follow(game, Find(BM::kBody), {.frames = 250, .killAt = 140});
  // Stopped dead, it sinks back down the field, 0.001 a frame faster each
  // frame, until it goes.
  EXPECT_TRUE(marks::Holds(life, {.at = {{199, kZ, life.At(140).at.z - 0.001f * 1770.0f}},
                                  .ways = {{140, 239, kX, 0}, {140, 239, kZ, -1}},
                                  .gone = 240}));
  // The eight fireballs fan out at 0.3 a frame to its left (headings 1.25
  // to 1.6875, a 16th apart) as the left pod hides, and to its right (0.25
  // to 0.6875) as the right one does: each across from the body, after its
  // first move, by 0.3 times the sine of its heading.
  int32_t k = 0;
  for (const lives::Made& m : life.explosions) {
    if (m.kind != kExplosionBlast) continue;
    const int64_t after = m.frame - life.lifeOut;
    const float heading = (after == 60 ? 1.25f : 0.25f) + 0.0625f * static_cast<float>(k++ % 8);
    EXPECT_NEAR(m.at.x - life.At(m.frame).at.x, 0.3f * std::sin(kPi * heading), 1e-4f)
        << "the fireball at heading " << heading << ", " << after << " frames after the kill: across from the body";
  }
  EXPECT_EQ(k, 16) << "fireballs";
  EXPECT_TRUE(marks::Holds(
      life,
      {.points = 25000,
       .items = std::vector<int32_t>(16, kItemGauge),
       .firstExplosion = kExplosionMedium,
       .wreck = 100,
       .sounds = {{kSeExplode2, every4}, {kSeExplode4, {60, 80}}, {kSeExplode5, {100}}, {kSeExplode3, {100}}},
       .explosions = {{kExplosionBlast, {60, 60, 60, 60, 60, 60, 60, 60, 80, 80, 80, 80, 80, 80, 80, 80}},
                      {kExplosionBig, {100, 100}}}}));
}

// The first cycle of its second stage by difficulty, by its counter: ten
// missiles at 2, 22 and 42 (kind 2, or 0 on hard) at 0.175, fanning 0.075
// apart from straight down on either side, with the missile sound; four
// spreads at 50, 60, 70 and 80 of pairs either side of the ship's bearing,
// each faster and turned further out than the last, the second bullet of
// each pair shootable on easy, with the large bullet sound; and the pods'
// sixteen fireballs, left and right by turns, each with the laser sound.
TEST(GEnemyBM01, FireByDifficulty) {
  struct Case {
    int difficulty;
    int32_t missileKind;
    int32_t secondBulletKind;
  };
  for (const Case& k :
       {Case{kEasy, kMissileStraight, 11}, Case{kNormal, kMissileStraight, 1}, Case{kHard, kMissileHoming, 1}}) {
    SCOPED_TRACE(harness::DifficultyName(k.difficulty));
    MidBoss mid(k.difficulty);
    BM* body = nullptr;
    ASSERT_TRUE(harness::StepUntilWith([&] { mid.Step(); },
                                       [&] {
                                         body = Find(BM::kBodyFighting);
                                         return body != nullptr && body->workInt[BM::kState] == BM::kFighting;
                                       },
                                       400));
    ASSERT_EQ(body->workInt[BM::kCounter], 0);
    volleys::Log<CEneyMissile> missiles;
    volleys::Log<> bullets;
    volleys::Log<CESpecialAttack> fireballs;
    origins::Log<CEneyMissile> salvoFrom;
    origins::Log<CESpecialAttack> podsFrom(origins::FirerAt::kAfterTheFrame);
    std::vector<int64_t> left, right;
    for (int32_t frame = 0; frame <= 480; ++frame) {
      const int64_t c = body->workInt[BM::kCounter];
      bullets.AlongLine(zet::GetDirectionAngle(body->GetPosition(), gPlayer->GetPosition()));
      const size_t fired = fireballs.Volleys().size();
      const auto step = [&] {
        fireballs.StepWith(
            [&] { missiles.StepWith([&] { bullets.StepWith([&] { mid.Step(); }, mid.Game(), c); }, mid.Game(), c); },
            mid.Game(), c, harness::OfKind{kSpecialFireball});
      };
      podsFrom.StepWith([&] { salvoFrom.StepWith(step, *body, c); }, *body, c, harness::OfKind{kSpecialFireball});
      if (fireballs.Volleys().size() > fired) {
        EXPECT_EQ(fireballs.Volleys().back().shots.size(), 1u) << "one pod at a time, at " << c;
        (fireballs.Volleys().back().shots.front().x < body->GetX() ? left : right).push_back(c);
      }
    }
    EXPECT_EQ(missiles.Frames(), (std::vector<int64_t>{2, 22, 42})) << "the missile salvos' counters";
    volleys::Written salvo;
    for (int32_t i = 0; i < 5; ++i) {
      const float out = 0.075f * static_cast<float>(i);
      salvo.push_back({k.missileKind, 1.0f + out, 0.175f});
      salvo.push_back({k.missileKind, 1.0f - out, 0.175f});
    }
    EXPECT_TRUE(volleys::ShotsAre(missiles, {salvo, salvo, salvo})) << "the salvos' missiles";
    // Each pair from 2 either side of the body, the one fanning out to -x
    // from its left.
    std::vector<origins::Origin> sides;
    for (int32_t i = 0; i < 5; ++i) sides.insert(sides.end(), {{-2.0f, 0.0f}, {2.0f, 0.0f}});
    EXPECT_TRUE(origins::Are(salvoFrom, std::vector(3, sides), 1e-4f)) << "where the salvos' missiles leave from";
    EXPECT_TRUE(missiles.SoundedWithEach(mid.Game(), kSeMissile)) << "the missile sound with each salvo";

    EXPECT_EQ(bullets.Frames(), (std::vector<int64_t>{50, 60, 70, 80})) << "the spreads' counters";
    std::vector<volleys::Written> spreads;
    for (int32_t n = 0; n < 4; ++n) {
      const float s = 0.08f * static_cast<float>(n), t = 0.0025f * static_cast<float>(n);
      volleys::Written spread;
      for (float side : {1.0f, -1.0f}) {
        for (int32_t j = 0; j < 4; ++j) {
          const float out = 0.135f * static_cast<float>(j) + t;
          spread.push_back({1, side * out, 0.08f + 0.25f * s});
          spread.push_back({k.secondBulletKind, side * (0.0625f + out), 0.1f + 0.5f * s});
        }
      }
      spreads.push_back(spread);
    }
    EXPECT_TRUE(volleys::ShotsAre(bullets, spreads)) << "the spreads, about the ship's bearing";
    EXPECT_TRUE(bullets.SoundedWithEach(mid.Game(), kSeEnemyBulletLarge)) << "the large bullet sound with each spread";

    EXPECT_EQ(left, (std::vector<int64_t>{232, 248, 304, 320, 376, 392, 448, 464})) << "the left pod's fireballs";
    EXPECT_EQ(right, (std::vector<int64_t>{240, 256, 312, 328, 384, 400, 456, 472})) << "the right pod's fireballs";
    EXPECT_TRUE(fireballs.SoundedWithEach(mid.Game(), kSeEnemyLaser1)) << "the laser sound with each fireball";
    // From 2 before each pod, which stands open 0.75 to the body's side
    // (1.875 at the body's scale), straight down the field at 0.2 (a 128th
    // faster after its first move).
    std::vector<std::vector<origins::Origin>> pods;
    for (size_t n = 0; n < left.size() + right.size(); ++n)
      pods.push_back({{n % 2 == 0 ? -1.875f : 1.875f, -2.0f, 0.0f, -0.2f * (1.0f + 1.0f / 128.0f)}});
    EXPECT_TRUE(origins::Are(podsFrom, pods, 1e-3f)) << "where the pods' fireballs leave from, and how";
  }
}

}  // namespace
}  // namespace area1_test::genemy_bm01_test
