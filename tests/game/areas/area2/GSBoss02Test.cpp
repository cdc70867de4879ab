// Area 2's boss: its figures, the two ways its fight ends (let time run out
// at every stage, or destroy each target) with exactly one signal to the
// stage, the music, cameras, flash and light of its course, the shields'
// wrecks knocking the body aside, the escort ships' wrecks, the pieces that
// ride off and draw in, the shield stage's timetable, every volley against
// the aim or the heading it is fired along, and the bits of the second
// form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Render3DObject.h"
#include "game/areas/area2/Area2Models.h"
#include "game/areas/area2/boss/GSBoss02.h"
#include "game/areas/area2/enemies/GEnemyA02P01.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/system/EnemySystem.h"
#include "tests/game/areas/area2/Area2Volleys.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/Origins.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area2_test::gsboss02_test {
namespace {

// The stage controller's place: only its sub-state, which the boss's
// signal raises.
using StageStandIn = harness::StillStage;
using harness::ModelSlot;

using harness::GameHarness;
using K = GSBoss02;

// A fight against an idle ship that nothing can hit; with `watched`, its
// music, cameras, lights, captions and flash in a log from the first frame.
struct Fight {
  enum Watch : bool { kUnwatched = false, kWatched = true };
  explicit Fight(int32_t difficulty = 1, Watch watched = kUnwatched)
      : game({.difficulty = difficulty, .draw = harness::DrawMode::kDrop}) {
    if (watched) cues = std::make_unique<cues::Log>(game);
    harness::ShipInPlay(0.0f, -6.0f, 0);
    stage = new StageStandIn;
    controller = MakeGSBoss02(stage);
    Step();
    body = harness::FindObject<GSBoss02>(K::kBody);
  }

  // Steps until the test holds, at most `budget` frames.
  testing::AssertionResult StepUntil(const std::function<bool()>& test, int64_t budget = 20000) {
    return harness::StepUntilWith([&] { Step(); }, test, budget);
  }
  void Step(int64_t frames = 1) {
    for (int64_t i = 0; i < frames; ++i) {
      const int32_t before = stage->SubState();
      // The ship cannot be hit: invincible from frame to frame, but not so
      // long that it would clear the field of bullets.
      if (CEnemyPlayer* ship = GetPlayerShip()) ship->invincibility = std::max(ship->invincibility, 2);
      if (cues) {
        cues->Step();
      } else {
        game.Step();
      }
      for (int32_t n = before; n < stage->SubState(); ++n) signals.push_back(game.Frame());
    }
  }
  bool InPhase(int32_t kind, int32_t phase) const {
    return body && body->kind == kind && body->workInt[K::kPhase] == phase;
  }
  GSBoss02* Part(int32_t kind) const { return harness::FindObject<GSBoss02>(kind); }

  // To the shield stage's first frame.
  testing::AssertionResult ToShieldStage() {
    return StepUntil([&] { return InPhase(K::kBody, K::kShieldStage); });
  }
  // Both shields destroyed at once, to the first attack's first frame.
  testing::AssertionResult ToFirstAttack() {
    if (auto shields = ToShieldStage(); !shields) return shields;
    Step();
    for (int32_t kind : {K::kShieldLeft, K::kShieldRight}) Part(kind)->life = 0;
    return StepUntil([&] { return InPhase(K::kBody, K::kFirstAttack); });
  }
  // The first form destroyed too, to the second form's first frame of attack.
  testing::AssertionResult ToSecondForm() {
    if (auto first = ToFirstAttack(); !first) return first;
    body->life = 0;
    return StepUntil([&] { return InPhase(K::kSecondForm, K::kSecondAttack); });
  }

  GameHarness game;
  std::unique_ptr<cues::Log> cues;
  StageStandIn* stage = nullptr;
  GSBoss02* controller = nullptr;
  ObjectRef<GSBoss02> body;
  std::vector<int64_t> signals;  // the frames the stage's sub-state rose
};

const CEnemyDamageObject* FirstBoxOf(const CEnemyGlobal* part) {
  const auto boxes = harness::HitBoxesOf(part);
  return boxes.empty() ? nullptr : boxes.front();
}

// Each kind as its maker builds it: the figures of its row, its boxes, and
// how it hangs on its maker.
TEST(GSBoss02, EveryKindIsBuiltFromItsRow) {
  struct Row {
    int32_t kind;
    int32_t maker;  // the kind that makes it; -1 the stage
    int32_t model;  // -1 none
    int32_t life, points;
    float scale;
    int32_t hit, harm;
    uint8_t targets;
    int32_t mirror;
    size_t boxes;
    bool owned;  // owned by its maker (hits go on to it), else only its child
  };
  constexpr int32_t kBlock = kHitBlocks;
  // clang-format off
  const Row rows[] = {
      // kind                 maker               model life   points scale    hit       harm       tg mirror boxes owned
      {K::kController,        -1,                 -1,   1,     0,     1.0f,    kHitNone, kHarmNone, 0, 0,     0,    false},
      {K::kBody,              K::kController,     301,  12000, 30000, 3.0f,    kBlock,   kHarmBody, 1, 0,     5,    false},
      {K::kHatchLeft,         K::kBody,           302,  12000, 30000, 1.0f,    kBlock,   kHarmBody, 1, 0,     0,    true},
      {K::kHatchRight,        K::kBody,           303,  12000, 30000, 1.0f,    kBlock,   kHarmBody, 1, 0,     0,    true},
      {K::kSidePartLeft,      K::kBody,           304,  1,     0,     1.0f,    kBlock,   kHarmBody, 0, 0,     0,    true},
      {K::kShieldLeft,        K::kSidePartLeft,   306,  8000,  12000, 1.0f,    kBlock,   kHarmBody, 1, 0,     16,   false},
      {K::kShieldRight,       K::kSidePartLeft,   307,  8000,  12000, 1.0f,    kBlock,   kHarmBody, 1, 0,     16,   false},
      {K::kBatteryLeft,       K::kShieldLeft,     308,  10,    0,     1.0f,    kHitNone, kHarmBody, 0, 0,     0,    true},
      {K::kClawLeft,          K::kBody,           310,  1,     0,     1.0f,    kHitNone, kHarmNone, 0, 0,     0,    true},
      {K::kAnchorLink,        K::kClawLeft,       311,  1,     0,     1.0f,    kHitNone, kHarmNone, 0, 0,     0,    true},
      {K::kAnchorTip,         K::kClawLeft,       310,  1,     0,     1.0f,    kHitNone, kHarmNone, 0, 0,     0,    true},
      {K::kShipHolderLeft,    K::kBody,           100,  1,     0,     1.0f,    kBlock,   kHarmBody, 0, 0,     0,    true},
      {K::kEscortLeft,        K::kShipHolderLeft, 312,  10000, 20000, 1.6f,    kBlock,   kHarmBody, 1, 1,     36,   false},
      {K::kHull,              K::kEscortLeft,     100,  1,     0,     1.0f,    kBlock,   kHarmBody, 0, 0,     70,   true},
      {K::kArmHolderLeft,     K::kBody,           -1,   1,     0,     1.0f,    kBlock,   kHarmBody, 0, 0,     0,    true},
      {K::kZolArmLeft,        K::kArmHolderLeft,  314,  8000,  12000, 1.3333f, kBlock,   kHarmBody, 1, 1,     0,    false},
      {K::kArmPiece,          K::kZolArmLeft,     100,  1,     0,     1.0f,    kBlock,   kHarmBody, 0, 0,     28,   true},
      {K::kSecondClawLeft,    K::kBody,           -1,   1,     0,     1.0f,    kHitNone, kHarmNone, 0, 0,     0,    true},
  };
  // clang-format on
  GameHarness game;
  auto* stage = new StageStandIn;
  std::vector<GSBoss02*> made;
  const auto find = [&](int32_t kind) -> GSBoss02* {
    for (GSBoss02* p : made)
      if (p->kind == kind) return p;
    return nullptr;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    CEnemyGlobal* maker = r.maker < 0 ? static_cast<CEnemyGlobal*>(stage) : find(r.maker);
    ASSERT_NE(maker, nullptr);
    auto* part = new GSBoss02(maker, r.kind);
    made.push_back(part);
    EXPECT_EQ(ModelSlot(part), r.model);
    EXPECT_EQ(part->life, r.life);
    EXPECT_EQ(part->points, r.points);
    EXPECT_EQ(part->modelBlock.scale, r.scale);
    EXPECT_EQ(part->hitFlags.shotHit, r.hit);
    EXPECT_EQ(part->hitFlags.blastHit, r.hit);
    EXPECT_EQ(part->hitFlags.playerHarm, r.harm);
    EXPECT_EQ(part->homingTarget, r.targets);
    EXPECT_EQ(part->saberTarget, r.targets);
    EXPECT_EQ(part->beamStop, r.mirror);
    EXPECT_EQ(part->chainByte, 0) << "nothing of the boss counts for the chain";
    EXPECT_EQ(harness::CountHitBoxes(part), r.boxes);
    const bool bodyLinked =
        r.kind == K::kShieldLeft || r.kind == K::kShieldRight || r.kind == K::kEscortLeft || r.kind == K::kZolArmLeft;
    EXPECT_EQ(part->body.Get(), bodyLinked ? GetParent(maker) : nullptr);
    if (r.maker >= 0 && r.kind != K::kBody) {
      EXPECT_EQ(GetParent(part), maker);
      EXPECT_EQ(GetOwner(part), r.owned ? maker : nullptr);
    }
  }
  const GSBoss02* controller = find(K::kController);
  EXPECT_EQ(controller->stage.Get(), stage);
  EXPECT_EQ(gMapScrollEnabled, 0) << "no map enemies while the boss fights";
  const GSBoss02* body = find(K::kBody);
  EXPECT_EQ(body->creator.Get(), controller);
  EXPECT_EQ(body->GetPosition().z, 4.0f);
  EXPECT_EQ(body->destructionClass, kDestroyLivesOn);
  EXPECT_EQ(find(K::kEscortLeft)->modelBlock.roll, 0.5f * kPi);
  for (GSBoss02* p : made) KillObject(p);
  game.Step();
}

// Runs from the start to the destruction, destroying each target as soon as
// it can be hit (as the ship's weapons would leave its life) or leaving it
// to time out; the frame the destruction began goes to `destruction`.
testing::AssertionResult FightToTheEnd(Fight& f, bool destroy, int64_t& destruction) {
  if (auto shields = f.ToShieldStage(); !shields) return shields << " (the shield stage)";
  if (destroy) {
    f.Step();
    for (int32_t kind : {K::kShieldLeft, K::kShieldRight}) f.Part(kind)->life = 0;
  }
  if (auto r = f.StepUntil([&] { return f.InPhase(K::kBody, K::kFirstAttack); }); !r) return r << " (the first attack)";
  if (destroy) {
    f.Step();
    f.body->life = 0;
  }
  if (auto r = f.StepUntil([&] { return f.InPhase(K::kSecondForm, K::kSecondAttack); }); !r) {
    return r << " (the second form)";
  }
  if (destroy) {
    f.Step();
    f.body->life = 0;
  }
  if (auto r = f.StepUntil([&] { return f.InPhase(K::kDestruction, K::kBurning); }); !r) {
    return r << " (the destruction)";
  }
  destruction = f.game.Frame();
  return testing::AssertionSuccess();
}

// Let run: the shields go to the time-out at 3840 frames of the shield
// stage, the first attack after 5120 frames, the second form after 5120;
// nothing scores, and the stage hears once, 182 frames after the
// destruction began.
TEST(GSBoss02, TimedOutFightSignalsTheStageOnce) {
  Fight f;
  ASSERT_TRUE(f.body);
  ASSERT_TRUE(f.ToShieldStage());
  const int64_t shieldStage = f.game.Frame();
  ASSERT_TRUE(f.StepUntil([&] { return f.Part(K::kShieldWreckLeft) != nullptr; }));
  EXPECT_EQ(f.game.Frame() - shieldStage, 3840);
  EXPECT_NE(f.Part(K::kShieldWreckRight), nullptr) << "both time out together";
  ASSERT_TRUE(f.StepUntil([&] { return f.InPhase(K::kBody, K::kFirstAttack); }));
  const int64_t firstAttack = f.game.Frame();
  ASSERT_TRUE(f.StepUntil([&] { return f.InPhase(K::kBody, K::kRollOver); }));
  EXPECT_EQ(f.game.Frame() - firstAttack, 5120);
  ASSERT_TRUE(f.StepUntil([&] { return f.InPhase(K::kSecondForm, K::kSecondAttack); }));
  const int64_t secondForm = f.game.Frame();
  ASSERT_TRUE(f.StepUntil([&] { return f.body->kind == K::kDestruction; }));
  EXPECT_EQ(f.game.Frame() - secondForm, 5120);
  f.Step();
  ASSERT_TRUE(f.InPhase(K::kDestruction, K::kBurning));
  const int64_t destruction = f.game.Frame();
  ASSERT_TRUE(f.StepUntil([&] { return !f.signals.empty(); }, 400));
  EXPECT_EQ(f.signals.front() - destruction, 182);
  f.StepUntil([] { return harness::CountObjects<GSBoss02>() == 0; }, 600);
  EXPECT_EQ(f.signals.size(), 1u);
  EXPECT_EQ(harness::CountObjects<GSBoss02>(), 0u) << "the controller lingers 300 frames, then goes";
  EXPECT_EQ(gGameState->score, 0) << "nothing timed out scores";
}

// Each target destroyed as soon as it can be: the shields, the first form
// (which only rolls over), the second form. Still one signal, 182 frames
// after the destruction began.
TEST(GSBoss02, DestroyedFightSignalsTheStageOnce) {
  Fight f;
  ASSERT_TRUE(f.body);
  int64_t destruction = 0;
  ASSERT_TRUE(FightToTheEnd(f, true, destruction));
  ASSERT_TRUE(f.StepUntil([&] { return !f.signals.empty(); }, 400));
  EXPECT_EQ(f.signals.front() - destruction, 182);
  f.StepUntil([] { return harness::CountObjects<GSBoss02>() == 0; }, 600);
  EXPECT_EQ(f.signals.size(), 1u);
}

// The second form's last cycle runs out in the frame its life does: one
// ending, one signal.
TEST(GSBoss02, TimeOutAndKillInOneFrameEndOnce) {
  Fight f;
  ASSERT_TRUE(f.ToSecondForm());
  f.body->workInt[K::kFrame] = K::kAttackCycle - 1;
  f.body->workInt[K::kCycle] = K::kTimeOutCycles - 1;
  f.body->life = 0;
  f.Step();
  ASSERT_EQ(f.body->kind, K::kDestruction);
  f.Step();
  const int64_t destruction = f.game.Frame();
  f.StepUntil([] { return harness::CountObjects<GSBoss02>() == 0; }, 800);
  ASSERT_EQ(f.signals.size(), 1u);
  EXPECT_EQ(f.signals.front() - destruction, 182);
}

// Both shields wrecked in one frame: both wrecks signal the body in one
// frame, the later (right) one's dodge wins, and the arming begins when
// that dodge has counted down, 60 frames on.
TEST(GSBoss02, BothShieldsInOneFrameArmWhenTheLaterDodgeEnds) {
  Fight f;
  ASSERT_TRUE(f.ToShieldStage());
  f.Step(100);
  for (int32_t kind : {K::kShieldLeft, K::kShieldRight}) f.Part(kind)->life = 0;
  ASSERT_TRUE(f.StepUntil([&] { return f.body->workInt[K::kWrecks] == 2; }, 100));
  const int64_t signal = f.game.Frame();
  EXPECT_EQ(f.body->workInt[K::kDodge], -60);
  EXPECT_EQ(
      harness::CountObjects<GSBoss02>(K::kShieldWreckLeft) + harness::CountObjects<GSBoss02>(K::kShieldWreckRight), 0u)
      << "gone in their last burst";
  ASSERT_TRUE(f.StepUntil([&] { return !f.InPhase(K::kBody, K::kShieldStage); }, 100));
  EXPECT_EQ(f.game.Frame() - signal, 60);
  EXPECT_TRUE(f.InPhase(K::kBody, K::kArming));
  EXPECT_EQ(f.body->GetRoll(), 0.0f);
  EXPECT_EQ(harness::CountObjects<GSBoss02>(K::kSidePartLeft), 0u) << "the side parts go with the arming";
}

// The fight's cues, by the moments of the body's course (each target
// destroyed as soon as it can be hit): the controller's first frame stops
// the area's track (slot 0) and plays the boss's (slot 1); the body's first
// frame brings the entrance camera (203), the boss caption (9) and the dark
// light (51), and 120 frames on it lights its engines (the burner). The
// arming's first frame starts camera 204, the camera sequence and the
// ship's hold; the first claw's tip (made at
// the arming's frame 20) starts 205 in its first frame, the second's (made
// at 60) 206 at its frame 90; the first attack begins at the arming's frame
// 300 and lets both go at its own frame 54. Camera 207 comes at the
// roll-over's frame 211 with both on; camera 208 with the destruction; the
// controller stops the boss track in the next frame; after the 180 frames
// of burning the blast flashes the screen to 3.0 and dips the light (52).
TEST(GSBoss02, MusicCamerasLightsAndFlashByTheBodysCourse) {
  Fight f(1, Fight::kWatched);
  ASSERT_TRUE(f.body);
  const cues::Log& cues = *f.cues;
  struct Moment {
    const char* what;
    int64_t frame = -1;
  };
  Moment shieldStage{"the shield stage"}, arming{"the arming"}, firstAttack{"the first attack"},
      rollOver{"the roll-over"}, submerged{"the wait under the field"}, resurfacing{"the resurfacing"},
      destruction{"the destruction"}, blast{"the blast"}, bodyGone{"the body's removal"};
  const auto reach = [&](Moment& m, int32_t kind, int32_t phase) {
    testing::AssertionResult r = f.StepUntil([&] { return f.InPhase(kind, phase); });
    m.frame = f.game.Frame();
    return r << " (" << m.what << ")";
  };
  ASSERT_TRUE(reach(shieldStage, K::kBody, K::kShieldStage));
  f.Step();
  for (int32_t kind : {K::kShieldLeft, K::kShieldRight}) f.Part(kind)->life = 0;
  ASSERT_TRUE(reach(arming, K::kBody, K::kArming));
  ASSERT_TRUE(reach(firstAttack, K::kBody, K::kFirstAttack));
  f.Step(100);
  f.body->life = 0;
  ASSERT_TRUE(reach(rollOver, K::kBody, K::kRollOver));
  ASSERT_TRUE(reach(submerged, K::kBody, K::kSubmerged));
  ASSERT_TRUE(reach(resurfacing, K::kBody, K::kResurfacing));
  ASSERT_TRUE(f.StepUntil([&] { return f.InPhase(K::kSecondForm, K::kSecondAttack); }));
  f.Step(100);
  f.body->life = 0;
  ASSERT_TRUE(reach(destruction, K::kDestruction, K::kBurning));
  ASSERT_TRUE(reach(blast, K::kDestruction, K::kBlast));
  ASSERT_TRUE(f.StepUntil([&] { return !f.body; }, 400));
  bodyGone.frame = f.game.Frame();
  ASSERT_TRUE(f.StepUntil([] { return harness::CountObjects<GSBoss02>() == 0; }, 800));

  // The timed stretches: the arming's frames 0 to 300, 180 frames under the
  // field, the burning's 180 and the blast's 180 before the body goes.
  const struct {
    const Moment &from, &to;
    int64_t frames;
  } stretches[] = {
      {arming, firstAttack, 301}, {submerged, resurfacing, 180}, {destruction, blast, 180}, {blast, bodyGone, 181}};
  for (const auto& s : stretches) {
    EXPECT_EQ(s.to.frame - s.from.frame, s.frames)
        << "from " << s.from.what << " (frame " << s.from.frame << ") to " << s.to.what;
  }

  const std::vector<int64_t> burner = area2_test::SoundFrames(f.game, kSeBurner);
  struct Cue {
    std::string cue;
    const Moment& from;
    int64_t after;  // frames after the moment
  };
  const Moment start{"the controller's first frame", 1};
  const Cue table[] = {
      {"slot 0 stop", start, 0},      {"slot 1 play", start, 0},       {"camera 203", start, 0},
      {"caption 9", start, 0},        {"light 51", start, 0},          {"camera 204", arming, 0},
      {"camera 205", arming, 21},     {"camera 206", arming, 61 + 90}, {"camera 207", rollOver, 212},
      {"camera 208", destruction, 0}, {"slot 1 stop", destruction, 1}, {"flash 3.0", blast, 1},
      {"light 52", blast, 1},
  };
  for (const Cue& c : table) {
    EXPECT_TRUE(cues.CameOn(c.cue, c.from.frame + c.after))
        << c.after << " frames after " << c.from.what << " (frame " << c.from.frame << ")\n  " << cues.Text();
  }
  EXPECT_EQ(burner, (std::vector<int64_t>{cues.FrameOf("camera 203") + 120}))
      << "the burner once, when the engines light at the entrance's frame 120";
  // The camera sequence and the ship's hold, each set with cameras 204, 207
  // and 208; the first attack lets the ship go at its frame 54 (the cameras
  // let go of the sequence as their scripts end).
  for (const char* cue : {"camera sequence on", "ship held"}) {
    EXPECT_EQ(cues.FramesOf(cue), (std::vector<int64_t>{arming.frame, rollOver.frame + 212, destruction.frame}))
        << cue << ": the arming's first frame, the roll-over's frame 211, the destruction's first\n  " << cues.Text();
  }
  EXPECT_EQ(cues.FrameOf("ship let go") - firstAttack.frame, 55)
      << "the first attack's frame 54 lets the ship go\n  " << cues.Text();
  EXPECT_EQ(cues.FramesOf("slot 1 stop").size(), 1u) << cues.Text();
  EXPECT_EQ(cues.FramesOf("flash 3.0").size(), 1u) << cues.Text();
}

// One shield alone knocks the body aside but does not end the stage.
TEST(GSBoss02, OneShieldWreckOnlyDodges) {
  Fight f;
  ASSERT_TRUE(f.ToShieldStage());
  f.Step(100);
  f.Part(K::kShieldLeft)->life = 0;
  ASSERT_TRUE(f.StepUntil([&] { return f.body->workInt[K::kWrecks] == 1; }, 100));
  EXPECT_EQ(f.body->workInt[K::kDodge], 60);
  f.Step(120);
  EXPECT_TRUE(f.InPhase(K::kBody, K::kShieldStage));
  EXPECT_EQ(f.body->workInt[K::kDodge], 0);
  EXPECT_NE(f.Part(K::kShieldRight), nullptr);
}

// A wrecked escort ship takes the wreck's model and drops its items; from
// the next frame it is owned by its holder, so its boxes' hits take the
// body's life. It cannot be wrecked twice.
TEST(GSBoss02, EscortWreckIsOwnedByItsHolderSoHitsGoToTheBody) {
  Fight f;
  ASSERT_TRUE(f.ToFirstAttack());
  GSBoss02* ship = f.Part(K::kEscortLeft);
  GSBoss02* holder = f.Part(K::kShipHolderLeft);
  ASSERT_NE(ship, nullptr);
  const CEnemyDamageObject* box = FirstBoxOf(ship);
  ASSERT_NE(box, nullptr);
  f.Step();
  EXPECT_EQ(ship->hitFlags.shotHit, kHitTakesDamage) << "it can be hit from the first attack on";
  EXPECT_EQ(GetRootOwner(const_cast<CEnemyDamageObject*>(box)), ship);
  ship->life = 0;
  f.Step();
  EXPECT_EQ(ship->workInt[K::kWreckState], 1);
  EXPECT_EQ(ModelSlot(ship), kModelA2BossEscortWreck);
  EXPECT_EQ(f.body->workInt[K::kWrecks], 1);
  EXPECT_EQ(ship->homingTarget, 0);
  EXPECT_EQ(harness::CountObjects<CEnemyItem>(), 8u) << "its burst of items";
  f.Step();
  EXPECT_EQ(ship->workInt[K::kWreckState], 2);
  EXPECT_EQ(ship->life, 1);
  EXPECT_EQ(GetOwner(ship), holder);
  EXPECT_EQ(GetRootOwner(const_cast<CEnemyDamageObject*>(box)), f.body.Get());
  EXPECT_EQ(harness::CountObjects<GSBoss02>(K::kHull), 1u) << "only the other ship's hull is left";
  ship->life = 0;
  f.Step();
  EXPECT_EQ(f.body->workInt[K::kWrecks], 1);
}

// The body rolls over while both escort ships are intact: they are wrecked
// in that frame, and then ride away on their holders, which blow up.
TEST(GSBoss02, IntactEscortsAtTheRollOverAreWrecked) {
  Fight f;
  ASSERT_TRUE(f.ToFirstAttack());
  f.Step();
  f.body->life = 0;
  ASSERT_TRUE(f.StepUntil([&] { return f.InPhase(K::kBody, K::kRollOver); }, 10));
  for (int32_t kind : {K::kEscortLeft, K::kEscortRight}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    const GSBoss02* ship = f.Part(kind);
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->workInt[K::kWreckState], 1);
    EXPECT_EQ(ModelSlot(ship), kModelA2BossEscortWreck);
    EXPECT_EQ(ship->workInt[K::kPhase], 3);
  }
  EXPECT_EQ(f.body->workInt[K::kWrecks], 2);
  EXPECT_EQ(harness::CountObjects<GSBoss02>(K::kReleasedHolderLeft), 1u);
  f.Step(150);
  EXPECT_EQ(harness::CountObjects<GSBoss02>(K::kEscortLeft) + harness::CountObjects<GSBoss02>(K::kEscortRight), 0u)
      << "gone with their holders";
}

// The pieces that leave as the fight turns, by the way they go: at the
// roll-over the ship holders let go and ride away, the left one (kind 20)
// to +x at 1.0 a frame and rolling 0.003 a frame, the right one (21) to -x
// and rolling the other way, each speed falling to 7/8 every frame, and
// blow up the left 20 frames before the right (at their frames 120 and
// 140); at the destruction the zol arms draw in, each 0.02 a frame down
// and inward (the left to -x, the right to +x) rolling 0.002 a frame its
// own way, and hide on their 60th and 90th frames of it.
TEST(GSBoss02, TheReleasedHoldersRideAwayAndTheZolArmsDrawInTheirWays) {
  // One harness at a time: the first fight goes before the second is made.
  {
    Fight f;
    ASSERT_TRUE(f.ToFirstAttack());
    f.Step();
    f.body->life = 0;
    ASSERT_TRUE(f.StepUntil([&] { return f.Part(K::kReleasedHolderLeft) != nullptr; }, 10));
    const int64_t released = f.game.Frame();
    ObjectRef<GSBoss02> holders[2] = {ObjectRef<GSBoss02>(f.Part(K::kReleasedHolderLeft)),
                                      ObjectRef<GSBoss02>(f.Part(K::kReleasedHolderRight))};
    ASSERT_TRUE(holders[1]);
    std::vector<float> speeds[2], rolls[2];
    int64_t gone[2] = {-1, -1};
    while ((holders[0] || holders[1]) && f.game.Frame() - released < 200) {
      f.Step();
      for (int h = 0; h < 2; ++h) {
        if (!holders[h]) {
          if (gone[h] < 0) gone[h] = f.game.Frame();
          continue;
        }
        if (speeds[h].size() < 4) {
          speeds[h].push_back(holders[h]->velocityX);
          rolls[h].push_back(holders[h]->rollVelocity);
        }
      }
    }
    for (int h = 0; h < 2; ++h) {
      const float way = h == 0 ? 1.0f : -1.0f;
      EXPECT_TRUE(harness::FiguresNear(speeds[h], {way, way * 0.875f, way * 0.765625f, way * 0.66992188f}, 1e-6f))
          << (h == 0 ? "the left" : "the right") << " released holder's x speed, its first four frames";
      EXPECT_TRUE(harness::FiguresNear(rolls[h], std::vector<float>(4, way * 0.003f), 1e-7f))
          << (h == 0 ? "the left" : "the right") << " released holder's roll speed";
    }
    EXPECT_EQ(gone[1] - gone[0], 20) << "the right released holder blows up 20 frames after the left";
  }
  Fight g;
  ASSERT_TRUE(g.ToSecondForm());
  g.Step();
  g.body->life = 0;
  ASSERT_TRUE(g.StepUntil([&] { return g.InPhase(K::kDestruction, K::kBurning); }, 10));
  GSBoss02* arms[2] = {g.Part(K::kZolArmLeft), g.Part(K::kZolArmRight)};
  for (const GSBoss02* arm : arms) ASSERT_NE(arm, nullptr);
  int64_t hid[2] = {-1, -1};
  for (int frame = 1; frame <= 95; ++frame) {
    float x[2], y[2], roll[2];
    for (int a = 0; a < 2; ++a) {
      x[a] = arms[a]->workFloat[K::kOffsetX];
      y[a] = arms[a]->workFloat[K::kOffsetY];
      roll[a] = arms[a]->modelBlock.roll;
    }
    g.Step();
    for (int a = 0; a < 2; ++a) {
      const float way = a == 0 ? 1.0f : -1.0f;
      const char* which = a == 0 ? "the left zol arm" : "the right zol arm";
      EXPECT_NEAR(arms[a]->workFloat[K::kOffsetX] - x[a], -way * 0.02f, 1e-6f) << which << ", frame " << frame;
      EXPECT_NEAR(arms[a]->workFloat[K::kOffsetY] - y[a], -0.02f, 1e-6f) << which << ", frame " << frame;
      EXPECT_NEAR(arms[a]->modelBlock.roll - roll[a], way * 0.002f, 1e-6f) << which << ", frame " << frame;
      if (hid[a] < 0 && arms[a]->workInt[K::kHidden] == 1) hid[a] = frame;
    }
  }
  EXPECT_EQ(hid[0], 60) << "the left zol arm hides on its 60th frame of drawing in";
  EXPECT_EQ(hid[1], 90) << "the right zol arm hides on its 90th";
}

// The shield stage's timetable, cycle by cycle, by the sounds its parts
// make: the batteries' missiles, the hatches' homing lasers, and the
// shields' lasers and triples whose rate the difficulty sets.
TEST(GSBoss02, ShieldStageTimetable) {
  struct Case {
    int32_t difficulty;
    int32_t laserMask, tripleEvery;
  };
  for (const Case& c : {Case{0, 15, 15}, Case{1, 7, 7}, Case{2, 3, 3}}) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    Fight f(c.difficulty);
    ASSERT_TRUE(f.ToShieldStage());
    // The parts read the body's frame after it has moved on.
    std::vector<int32_t> frameOf;
    const int64_t start = f.game.Frame();
    // Each shield's volleys: a straight laser (speed 0.23) and triples of
    // three bullets (kind 1) from 1.5 before it at its aim there + 0.08,
    // 0.04 and 0 (the left) or 0, -0.04 and -0.08 (the right), speeds 0.1,
    // 0.12 and 0.14 from the outer heading in, and 0.01 and 0.02 faster;
    // the triples sweep 0.2 further out (the left up, the right down) each
    // volley of the cycle. The hatches' homing lasers (mode 0, speed 0.2),
    // the left's at 0.5 on frames 288 and 320, the right's at 1.5 on 304 and
    // 336. The batteries' missiles (kind 1, speed 0.25) on frames 84 to 119
    // that are multiples of 7, each at its shield's world heading - 1, +0.5
    // from the right battery, -0.5 from the left.
    std::vector<int32_t> tripleFrames;
    std::vector<std::vector<float>> tripleSpeeds;
    volleys::Log<> triples[2];
    std::vector<float> laserSpeeds;
    volleys::Log<CEHomingLaser001> hatchLasers;
    volleys::Log<CEneyMissile> missiles[2];
    origins::Log<CENormalLaser001> shieldLasers[2] = {origins::Log<CENormalLaser001>(origins::FirerAt::kAfterTheFrame),
                                                      origins::Log<CENormalLaser001>(origins::FirerAt::kAfterTheFrame)};
    origins::Log<CENormalAttack> shieldTriples[2] = {origins::Log<CENormalAttack>(origins::FirerAt::kAfterTheFrame),
                                                     origins::Log<CENormalAttack>(origins::FirerAt::kAfterTheFrame)};
    std::vector<std::vector<origins::Origin>> lasersAt[2], triplesAt[2];
    for (int i = 0; i < K::kShieldCycle; ++i) {
      const harness::Snapshot<CENormalLaser001> lasers;
      const harness::Snapshot<CENormalAttack> bullets;
      const harness::Snapshot<CEneyMissile> launched;
      // A battery fires along its shield's world heading, the shield's,
      // its side part's and the body's yaws.
      float headings[2];
      for (int side = 0; side < 2; ++side) {
        const GSBoss02* shield = f.Part(side == 0 ? K::kShieldLeft : K::kShieldRight);
        headings[side] = (shield->GetYaw() + GetParent(shield)->GetYaw() + f.body->GetYaw()) / kPi;
      }
      const harness::Snapshot<CEHomingLaser001> homing;
      const auto nearer = [&](int side) {
        return [&f, side](const CEnemyGlobal& b) {
          const GSBoss02* mine = f.Part(side == 0 ? K::kShieldLeft : K::kShieldRight);
          const GSBoss02* other = f.Part(side == 0 ? K::kShieldRight : K::kShieldLeft);
          return std::fabs(b.GetX() - mine->GetX()) < std::fabs(b.GetX() - other->GetX());
        };
      };
      const auto triple = [&](int side) {
        return [near = nearer(side)](const CENormalAttack& b) { return b.kind == 1 && near(b); };
      };
      const int64_t at = f.game.Frame() + 1;
      const size_t laserCount[2] = {shieldLasers[0].Launches().size(), shieldLasers[1].Launches().size()};
      const size_t tripleCount[2] = {shieldTriples[0].Launches().size(), shieldTriples[1].Launches().size()};
      GSBoss02* shields[2] = {f.Part(K::kShieldLeft), f.Part(K::kShieldRight)};
      shieldTriples[0].StepWith(
          [&] {
            shieldTriples[1].StepWith(
                [&] {
                  shieldLasers[0].StepWith(
                      [&] { shieldLasers[1].StepWith([&] { f.Step(); }, *shields[1], at, nearer(1)); }, *shields[0], at,
                      nearer(0));
                },
                *shields[1], at, triple(1));
          },
          *shields[0], at, triple(0));
      // Each shield's laser from 4 along its world heading as it fires (as
      // the frame turned it), its triple from 1.5.
      for (int side = 0; side < 2; ++side) {
        const GSBoss02* shield = shields[side];
        const float h = shield->GetYaw() + GetParent(shield)->GetYaw() + f.body->GetYaw();
        if (shieldLasers[side].Launches().size() > laserCount[side])
          lasersAt[side].push_back({{4.0f * std::sin(h), 4.0f * std::cos(h)}});
        if (shieldTriples[side].Launches().size() > tripleCount[side])
          triplesAt[side].push_back(std::vector<origins::Origin>(9, {1.5f * std::sin(h), 1.5f * std::cos(h)}));
      }
      frameOf.push_back(f.body->workInt[K::kFrame]);
      hatchLasers.Note(f.game, frameOf.back(), homing.New());
      for (int side = 0; side < 2; ++side) {
        std::vector<CEneyMissile*> mine;
        for (CEneyMissile* m : launched.New()) {
          const bool left = m->GetX() > f.body->GetX();  // the body faces down the field
          if (left == (side == 0)) mine.push_back(m);
        }
        missiles[side].AlongLine(headings[side] - 1.0f);
        missiles[side].Note(f.game, frameOf.back(), mine);
      }
      for (const CENormalLaser001* l : lasers.New()) laserSpeeds.push_back(l->workFloat[kLaserSpeed]);
      const auto made = bullets.New(harness::OfKind{1});
      if (made.empty()) continue;
      tripleFrames.push_back(frameOf.back());
      for (int side = 0; side < 2; ++side) {
        // A shield's bullets: those nearer it than the other shield.
        const GSBoss02* mine = f.Part(side == 0 ? K::kShieldLeft : K::kShieldRight);
        const GSBoss02* other = f.Part(side == 0 ? K::kShieldRight : K::kShieldLeft);
        std::vector<CENormalAttack*> shield;
        for (CENormalAttack* b : made)
          if (std::fabs(b->GetX() - mine->GetX()) < std::fabs(b->GetX() - other->GetX())) shield.push_back(b);
        ASSERT_FALSE(shield.empty());
        // Where the triple left: one move back from where its bullets are.
        const CENormalAttack& b = *shield.front();
        const plat::Vector3 from{b.GetX() - b.velocityX, 0.0f, b.GetZ() - b.velocityZ};
        triples[side].Note(f.game, frameOf.back(), shield);
        triples[side].LastAlongLine(zet::GetDirectionAngle(from, gPlayer->GetPosition()));
        tripleSpeeds.push_back(area2_test::SpeedsOf(shield));
      }
    }
    ASSERT_FALSE(tripleFrames.empty());
    EXPECT_TRUE(harness::FiguresNear(laserSpeeds, std::vector<float>(laserSpeeds.size(), 0.23f)))
        << "the shields' lasers' speeds";
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(side == 0 ? "the left shield" : "the right shield");
      ASSERT_FALSE(lasersAt[side].empty());
      EXPECT_TRUE(origins::Are(shieldLasers[side], lasersAt[side], 0.01f)) << "its lasers, from 4 along its heading";
      EXPECT_TRUE(origins::Are(shieldTriples[side], triplesAt[side], 0.01f)) << "its triples, from 1.5 along it";
    }
    const std::vector<float> speeds =
        area2_test::Sorted({0.1f, 0.12f, 0.14f, 0.11f, 0.13f, 0.15f, 0.12f, 0.14f, 0.16f});
    for (int side = 0; side < 2; ++side) {
      std::vector<volleys::Written> swept;
      const std::vector<float> turns =
          side == 0 ? std::vector<float>{0.08f, 0.04f, 0.0f} : std::vector<float>{0.0f, -0.04f, -0.08f};
      const std::vector<float> outer = {0.1f, 0.12f, 0.14f};  // by turn, for the first of three
      for (size_t n = 0; n < triples[side].Volleys().size(); ++n) {
        const float w = (side == 0 ? 0.2f : -0.2f) * static_cast<float>(n);
        swept.push_back({});
        for (float e : {0.0f, 0.01f, 0.02f})
          for (size_t t = 0; t < 3; ++t)
            swept.back().push_back({1, turns[t] + w, (side == 0 ? outer[t] : outer[2 - t]) + e});
      }
      EXPECT_TRUE(volleys::ShotsAre(triples[side], swept, 2e-4f))
          << (side == 0 ? "the left" : "the right")
          << " shield's triples: turns from the aim at the ship from where they left, swept 0.2 a volley";
    }
    for (size_t v = 0; v < tripleSpeeds.size(); ++v) {
      EXPECT_TRUE(harness::FiguresNear(tripleSpeeds[v], speeds))
          << (v % 2 == 0 ? "the left" : "the right") << " shield's triples' speeds at frame " << tripleFrames[v / 2];
    }
    EXPECT_EQ(hatchLasers.Frames(), (std::vector<int64_t>{288, 304, 320, 336})) << "the hatches' homing lasers";
    const volleys::Written left = {{0, 0.5f, 0.2f}}, right = {{0, 1.5f, 0.2f}};
    EXPECT_TRUE(volleys::ShotsAre(hatchLasers, {left, right, left, right}, 0.0101f))
        << "the hatches' homing lasers: the left's at 0.5, the right's at 1.5 (turning 0.01 at most on their first "
           "move)";
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(side == 0 ? "the left battery" : "the right battery");
      EXPECT_EQ(missiles[side].Frames(), (std::vector<int64_t>{84, 91, 98, 105, 112, 119})) << "its missiles";
      const volleys::Written missile = {{1, side == 0 ? -0.5f : 0.5f, 0.25f}};
      EXPECT_TRUE(volleys::ShotsAre(missiles[side], std::vector(6, missile), 2e-3f))
          << "its missiles: turns from its shield's world heading - 1";
    }
    const auto framesOf = [&](int32_t slot) {
      std::vector<int32_t> frames;
      for (const harness::SoundRecord& s : f.game.Sounds())
        if (s.slot == slot && s.frame > start) frames.push_back(frameOf[static_cast<size_t>(s.frame - start - 1)]);
      std::sort(frames.begin(), frames.end());
      return frames;
    };
    EXPECT_EQ(framesOf(kSeMissile), (std::vector<int32_t>{84, 91, 98, 105, 112, 119}));
    EXPECT_EQ(framesOf(kSeEnemyLaser2), (std::vector<int32_t>{288, 304, 320, 336}));
    std::vector<int32_t> laserFrames, tripleSounds;
    for (int32_t v = 561; v < 740; ++v) {
      if ((v & c.laserMask) == 0) laserFrames.push_back(v);
      if (v % c.tripleEvery == 0) tripleSounds.push_back(v);
    }
    EXPECT_EQ(framesOf(kSeEnemyLaser1), laserFrames);
    EXPECT_EQ(framesOf(kSeEnemyBulletSmall), tripleSounds);
  }
}

// The first attack's homing lasers (mode 2, reflected by the zol arms) from
// its two ports, left then right, at frames 500, 530, 560, 590, 620, 650 and
// 680, their headings and speed by volley and by whether both escort ships
// are wrecked.
std::vector<volleys::Written> FirstAttackLasers(std::vector<volleys::Written> volleys) {
  std::vector<volleys::Written> cycle;
  for (size_t i = 0; i < 7; ++i) cycle.push_back(volleys[i % 3]);
  return cycle;
}
const std::vector<volleys::Written> kLasersShipsIntact = FirstAttackLasers({
    {{kHomingReflect, 1.35f, 0.175f}, {kHomingReflect, 0.65f, 0.175f}},
    {{kHomingReflect, 1.2f, 0.175f}, {kHomingReflect, 0.8f, 0.175f}},
    {{kHomingReflect, 1.4f, 0.25f}, {kHomingReflect, 0.6f, 0.25f}},
});
const std::vector<volleys::Written> kLasersShipsWrecked = FirstAttackLasers({
    {{kHomingReflect, 1.15f, 0.2f}, {kHomingReflect, 0.85f, 0.2f}},
    {{kHomingReflect, 1.0f, 0.2f}, {kHomingReflect, 1.0f, 0.2f}},
    {{kHomingReflect, 1.2f, 0.3f}, {kHomingReflect, 0.8f, 0.3f}},
});

// The first attack's fans by difficulty, over its first cycle, each
// volley by the body's frame: the aimed fans of five shootable bullets
// (frames 460 to 640 while the frame modulo 128 is below 80, every 32, 16
// or 8 frames; headings aim -0.25 to +0.25 in eighths, speed 0.12 + 0.01 k
// with k stepping 0 to 4 fan by fan); the wide fans at frames 720 to 960
// every 40 (headings aim +-o for o = 0, T, 2T ... below 0.4 with the
// spacing T 0.16, 0.08 or 0.04; speed 0.1 and 0.025 more each volley;
// sound 39), and the fans between them at 740 to 940 (o = 0.04, 0.04 + T
// ... below 0.4; speed 0.125; sound 40). The wide fans' offsets as the
// spacing adds up in single precision: 3, 6 and 11 of them, and 3, 5 and
// 10 between.
TEST(GSBoss02, FirstAttackFansByDifficulty) {
  using area2_test::BothWays;
  using area2_test::Repeated;
  struct Row {
    int32_t difficulty;
    std::vector<int32_t> aimedFrames;
    std::vector<float> aimedSpeeds;  // fan by fan
    std::vector<float> wideTurns, betweenTurns;
  };
  const Row rows[] = {
      {0,
       {512, 544, 576, 640},
       {0.12f, 0.13f, 0.14f, 0.15f},
       BothWays({0.0f, 0.16f, 0.32f}),
       BothWays({0.04f, 0.2f, 0.36f})},
      {1,
       {512, 528, 544, 560, 576, 640},
       {0.12f, 0.13f, 0.14f, 0.15f, 0.16f, 0.12f},
       BothWays({0.0f, 0.08f, 0.16f, 0.24f, 0.32f, 0.4f}),
       BothWays({0.04f, 0.12f, 0.2f, 0.28f, 0.36f})},
      {2,
       {512, 520, 528, 536, 544, 552, 560, 568, 576, 584, 640},
       {0.12f, 0.13f, 0.14f, 0.15f, 0.16f, 0.12f, 0.13f, 0.14f, 0.15f, 0.16f, 0.12f},
       BothWays({0.0f, 0.04f, 0.08f, 0.12f, 0.16f, 0.2f, 0.24f, 0.28f, 0.32f, 0.36f, 0.4f}),
       BothWays({0.04f, 0.08f, 0.12f, 0.16f, 0.2f, 0.24f, 0.28f, 0.32f, 0.36f, 0.4f})},
  };
  const std::vector<int32_t> wideFrames{720, 760, 800, 840, 880, 920, 960};
  const std::vector<int32_t> betweenFrames{740, 780, 820, 860, 900, 940};
  const std::vector<float> aimedTurns = area2_test::Sorted({-0.25f, -0.125f, 0.0f, 0.125f, 0.25f});
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    Fight f(r.difficulty);
    ASSERT_TRUE(f.ToFirstAttack());
    std::vector<int32_t> aimedFrames, wideFramesSeen, betweenFramesSeen;
    std::vector<float> aimedSpeeds;
    std::vector<std::vector<float>> aimedTurnsSeen, wideTurnsSeen, wideSpeeds, betweenTurnsSeen, betweenSpeeds;
    std::map<int64_t, int32_t> bodyFrame;  // the body's frame by the game's
    volleys::Log<CEHomingLaser001> lasers;
    while (f.body->workInt[K::kFrame] <= 1000) {
      const int32_t frame = f.body->workInt[K::kFrame];
      // The body takes its aim at the ship before it moves in the frame.
      const float aim = area2_test::AimAtShip(*f.body.Get());
      const harness::Snapshot<CENormalAttack> before;
      lasers.StepWith([&] { f.Step(); }, f.game, frame);
      bodyFrame[f.game.Frame()] = frame;
      if (const auto aimed = before.New(harness::OfKind{11}); !aimed.empty()) {
        aimedFrames.push_back(frame);
        aimedTurnsSeen.push_back(area2_test::TurnsFrom(aimed, aim));
        const std::vector<float> speeds = area2_test::SpeedsOf(aimed);
        aimedSpeeds.push_back(speeds.front());
        EXPECT_EQ(speeds.front(), speeds.back()) << "one speed a fan, at frame " << frame;
      }
      if (const auto wide = before.New(harness::OfKind{1}); !wide.empty()) {
        wideFramesSeen.push_back(frame);
        wideTurnsSeen.push_back(area2_test::TurnsFrom(wide, aim));
        wideSpeeds.push_back(area2_test::SpeedsOf(wide));
      }
      if (const auto between = before.New(harness::OfKind{2}); !between.empty()) {
        betweenFramesSeen.push_back(frame);
        betweenTurnsSeen.push_back(area2_test::TurnsFrom(between, aim));
        betweenSpeeds.push_back(area2_test::SpeedsOf(between));
      }
    }
    EXPECT_EQ(lasers.Frames(), (std::vector<int64_t>{500, 530, 560, 590, 620, 650, 680}))
        << "the homing lasers' volleys: the body's frames";
    EXPECT_TRUE(volleys::ShotsAre(lasers, kLasersShipsIntact, 0.0101f))
        << "the homing lasers with the escort ships intact, left then right (turning 0.01 at most on their first "
           "move)";
    EXPECT_EQ(aimedFrames, r.aimedFrames) << "the aimed fans: the body's frames";
    EXPECT_TRUE(harness::FiguresNear(aimedSpeeds, r.aimedSpeeds)) << "the aimed fans' speeds, fan by fan";
    EXPECT_TRUE(harness::VolleysNear(aimedFrames, aimedTurnsSeen,
                                     std::vector<std::vector<float>>(r.aimedFrames.size(), aimedTurns)))
        << "the aimed fans' headings, as turns from the body's aim at the ship";

    EXPECT_EQ(wideFramesSeen, wideFrames) << "the wide fans: the body's frames";
    EXPECT_TRUE(harness::VolleysNear(wideFramesSeen, wideTurnsSeen,
                                     std::vector<std::vector<float>>(wideFrames.size(), r.wideTurns)))
        << "the wide fans' headings from the aim: +-o for o = 0, T, 2T ... below 0.4";
    std::vector<std::vector<float>> speeds;
    for (float v : {0.1f, 0.125f, 0.15f, 0.175f, 0.2f, 0.225f, 0.25f})
      speeds.push_back(Repeated({v}, r.wideTurns.size()));
    EXPECT_TRUE(harness::VolleysNear(wideFramesSeen, wideSpeeds, speeds, 1e-4f))
        << "the wide fans' speeds: 0.1, then 0.025 more each volley";

    EXPECT_EQ(betweenFramesSeen, betweenFrames) << "the fans between the wide ones: the body's frames";
    EXPECT_TRUE(harness::VolleysNear(betweenFramesSeen, betweenTurnsSeen,
                                     std::vector<std::vector<float>>(betweenFrames.size(), r.betweenTurns)))
        << "the fans between the wide ones: headings from the aim, +-o for o = 0.04, 0.04 + T ... below 0.4";
    EXPECT_TRUE(harness::VolleysNear(
        betweenFramesSeen, betweenSpeeds,
        std::vector<std::vector<float>>(betweenFrames.size(), Repeated({0.125f}, r.betweenTurns.size()))))
        << "the fans between the wide ones: speed 0.125";

    // The sounds the fans play, by the body's frame: 39 with each wide fan,
    // 40 with each fan between (the intact escort ships' 39 come before 280).
    const auto soundFrames = [&](int32_t slot) {
      std::vector<int32_t> frames;
      for (int64_t frame : area2_test::SoundFrames(f.game, slot))
        if (bodyFrame.count(frame) != 0 && bodyFrame.at(frame) >= 700) frames.push_back(bodyFrame.at(frame));
      return frames;
    };
    EXPECT_EQ(soundFrames(kSeEnemyBulletSmall), wideFrames) << "sound 39 with each wide fan";
    EXPECT_EQ(soundFrames(kSeEnemyBulletLarge), betweenFrames) << "sound 40 with each fan between";
  }
}

// The second form by difficulty, over its first cycle, by the body's frame:
// its laser bits in pairs from its sides, for frames 1 to 447 every P =
// 200, 160 or 120 frames from its left side (side 0) and P / 2 frames after
// each from its right (side 1), each hanging on the body; on hard only,
// missile bits at frames 601 to 899, at multiples of 120 from the left and
// 60 after from the right. Its rings on every difficulty: at frames 661 to
// 1023 that are multiples of 64, 48 bullets (speeds 0.06 to 0.12 in four
// steps, headings its own +-0 to 0.35 in steps of 0.07), with sound 40.
// When the body's work int 14 turns non-zero at its end, the bits destroy
// themselves.
// A bit as the second form makes it: the body's frame, its kind, its side.
struct Bit {
  int32_t frame, kind, side;
  bool operator==(const Bit&) const = default;
  friend void PrintTo(const Bit& b, std::ostream* os) {
    *os << "(frame " << b.frame << (b.kind == GEnemyA02P01::kLaserBit ? " laser" : " missile") << " side " << b.side
        << ")";
  }
};

TEST(GSBoss02, SecondFormBitsAndRingsByDifficulty) {
  constexpr int32_t kLaser = GEnemyA02P01::kLaserBit, kMissile = GEnemyA02P01::kMissileBit;
  struct Row {
    int32_t difficulty;
    std::vector<Bit> bits;
  };
  const Row rows[] = {
      {0, {{100, kLaser, 1}, {200, kLaser, 0}, {300, kLaser, 1}, {400, kLaser, 0}}},
      {1, {{80, kLaser, 1}, {160, kLaser, 0}, {240, kLaser, 1}, {320, kLaser, 0}, {400, kLaser, 1}}},
      {2,
       {{60, kLaser, 1},
        {120, kLaser, 0},
        {180, kLaser, 1},
        {240, kLaser, 0},
        {300, kLaser, 1},
        {360, kLaser, 0},
        {420, kLaser, 1},
        {660, kMissile, 1},
        {720, kMissile, 0},
        {780, kMissile, 1},
        {840, kMissile, 0}}},
  };
  const std::vector<int32_t> ringFrames{704, 768, 832, 896, 960};
  std::vector<float> ringSpeeds, ringTurns;
  for (float speed : {0.06f, 0.08f, 0.1f, 0.12f}) {
    for (float o : {0.0f, 0.07f, 0.14f, 0.21f, 0.28f, 0.35f}) {
      ringSpeeds.insert(ringSpeeds.end(), {speed, speed});
      ringTurns.insert(ringTurns.end(), {o, -o});
    }
  }
  ringSpeeds = area2_test::Sorted(ringSpeeds);
  ringTurns = area2_test::Sorted(ringTurns);
  for (const Row& r : rows) {
    SCOPED_TRACE(harness::DifficultyName(r.difficulty));
    Fight f(r.difficulty);
    ASSERT_TRUE(f.ToSecondForm());
    std::vector<Bit> bits;
    std::vector<int32_t> rings;
    std::vector<std::vector<float>> turns, speeds;
    std::map<int64_t, int32_t> bodyFrame;
    volleys::Log<CEHomingLaser001> lasers;
    while (f.body->workInt[K::kFrame] < 1000) {
      const int32_t frame = f.body->workInt[K::kFrame];
      // Its heading as it fires: its yaw, kept within a turn, in half-turns.
      float yaw = f.body->GetYaw();
      if (yaw >= 2.0f * kPi) yaw -= 2.0f * kPi;
      if (yaw < 0.0f) yaw += 2.0f * kPi;
      const float d = yaw / kPi;
      const harness::Snapshot<GEnemyA02P01> madeBits;
      const harness::Snapshot<CENormalAttack> madeBullets;
      lasers.AlongLine(d);
      lasers.StepWith([&] { f.Step(); }, f.game, frame);
      bodyFrame[f.game.Frame()] = frame;
      for (const GEnemyA02P01* bit : madeBits.New()) {
        bits.push_back({frame, bit->kind, bit->workInt[GEnemyA02P01::kSide]});
        EXPECT_EQ(GetParent(bit), f.body.Get()) << "a bit hangs on the body";
      }
      if (const auto ring = madeBullets.New(harness::OfKind{2}); !ring.empty()) {
        rings.push_back(frame);
        turns.push_back(area2_test::TurnsFrom(ring, d));
        speeds.push_back(area2_test::SpeedsOf(ring));
      }
    }
    EXPECT_EQ(bits, r.bits) << "the bits: the body's frame, kind and side of each";
    EXPECT_EQ(rings, ringFrames) << "the rings: the body's frames";
    EXPECT_TRUE(harness::VolleysNear(rings, turns, std::vector<std::vector<float>>(ringFrames.size(), ringTurns)))
        << "the rings' headings, as turns from the body's heading";
    EXPECT_EQ(lasers.Frames(), (std::vector<int64_t>{120, 640})) << "the homing lasers: the body's frames";
    const volleys::Written pair = {{kHomingReflect, 0.35f, 0.15f}, {kHomingReflect, -0.35f, 0.15f}};
    EXPECT_TRUE(volleys::ShotsAre(lasers, {pair, pair}, 0.0101f))
        << "the homing lasers: from the left muzzle its heading + 0.35, from the right - 0.35";
    EXPECT_TRUE(harness::VolleysNear(rings, speeds, std::vector<std::vector<float>>(ringFrames.size(), ringSpeeds)))
        << "the rings' speeds";
    std::vector<int32_t> ringSounds;
    for (int64_t frame : area2_test::SoundFrames(f.game, kSeEnemyBulletLarge))
      if (bodyFrame.count(frame) != 0) ringSounds.push_back(bodyFrame.at(frame));
    EXPECT_EQ(ringSounds, ringFrames) << "sound 40 with each ring";

    EXPECT_EQ(f.body->workInt[K::kWrecks], 0);
    f.body->life = 0;
    f.Step();
    EXPECT_EQ(f.body->kind, K::kDestruction);
    EXPECT_NE(f.body->workInt[K::kWrecks], 0);
    f.Step(2);
    EXPECT_EQ(harness::CountObjects<GEnemyA02P01>(kLaser), 0u) << "the bits go with the second form";
    EXPECT_EQ(harness::CountObjects<GEnemyA02P01>(kMissile), 0u);
  }
}

// The escort ships' volleys in the first attack, by the body's frame, which
// they read after it has moved on. Intact, each fires on the frames 66 to
// 279 that are multiples of 3: four shells (kind 3, speed 0.5), the left
// at 0.9, 0.95, 1.0 and 1.05, the right at 0.95 to 1.1, with sound 39.
// Wrecked, on the frames 461 to 899 that are multiples of 32, six bullets
// (kind 1) for e = 0 to 0.25 in twentieths: the left at its heading
// - 1.25 e, speed 0.15 + 0.125 e, the right at its heading + e, speed
// 0.15 + 0.25 e (read to frame 700, where the body's own fans start).
TEST(GSBoss02, EscortShipsVolleysIntactAndWrecked) {
  Fight f;
  ASSERT_TRUE(f.ToFirstAttack());
  // A ship's bullets: those nearer it than the other ship (the body faces
  // down the field, so its left ship stands on the screen's right).
  const GSBoss02* leftShip = f.Part(K::kEscortLeft);
  const GSBoss02* rightShip = f.Part(K::kEscortRight);
  ASSERT_NE(leftShip, nullptr);
  ASSERT_NE(rightShip, nullptr);
  const auto split = [&](const std::vector<CENormalAttack*>& made, bool left) {
    std::vector<CENormalAttack*> side;
    for (CENormalAttack* b : made) {
      const bool nearerLeft = std::fabs(b->GetX() - leftShip->GetX()) < std::fabs(b->GetX() - rightShip->GetX());
      if (nearerLeft == left) side.push_back(b);
    }
    return side;
  };
  std::vector<int32_t> frames, wantFrames;
  std::vector<int64_t> gameFrames;
  std::vector<std::vector<float>> headings, wantHeadings, speeds;
  // Where each ship's shells leave from: its bow, 9 before it (down the
  // field) and 0.3 to its own left (the field's +x for the left ship).
  origins::Log<CENormalAttack> bows[2];
  while (f.body->workInt[K::kFrame] < 300) {
    const harness::Snapshot<CENormalAttack> before;
    const int64_t at = f.game.Frame() + 1;
    const auto shells = [&](bool left) {
      return [&, left](const CENormalAttack& b) {
        const bool nearerLeft = std::fabs(b.GetX() - leftShip->GetX()) < std::fabs(b.GetX() - rightShip->GetX());
        return b.kind == 3 && nearerLeft == left;
      };
    };
    bows[0].StepWith([&] { bows[1].StepWith([&] { f.Step(); }, *f.Part(K::kEscortRight), at, shells(false)); },
                     *f.Part(K::kEscortLeft), at, shells(true));
    const auto made = before.New(harness::OfKind{3});
    if (made.empty()) continue;
    frames.push_back(f.body->workInt[K::kFrame]);
    gameFrames.push_back(f.game.Frame());
    for (const bool left : {true, false}) {
      headings.push_back(area2_test::HeadingsOf(split(made, left)));
      speeds.push_back(area2_test::SpeedsOf(split(made, left)));
    }
  }
  for (int32_t v = 66; v < 280; v += 3) {
    wantFrames.push_back(v);
    wantHeadings.push_back(area2_test::Sorted({0.9f, 0.95f, 1.0f, 1.05f}));
    wantHeadings.push_back(area2_test::Sorted({0.95f, 1.0f, 1.05f, 1.1f}));
  }
  EXPECT_EQ(harness::FrameGaps(gameFrames), (std::set<int64_t>{3})) << "the frames between the intact ships' volleys";
  EXPECT_EQ(frames, wantFrames) << "the intact ships' volleys: the body's frames";
  EXPECT_EQ(headings.size(), wantHeadings.size()) << "two volleys (one a ship) on each of those frames";
  if (headings.size() == wantHeadings.size()) {
    for (size_t v = 0; v < headings.size(); ++v) {
      EXPECT_TRUE(harness::FiguresNear(headings[v], wantHeadings[v]))
          << (v % 2 == 0 ? "the left" : "the right") << " ship's shells' headings at frame " << frames[v / 2];
      EXPECT_TRUE(harness::FiguresNear(speeds[v], {0.5f, 0.5f, 0.5f, 0.5f}))
          << (v % 2 == 0 ? "the left" : "the right") << " ship's shells' speeds at frame " << frames[v / 2];
    }
  }
  EXPECT_TRUE(area2_test::SoundWithEach(f.game, kSeEnemyBulletSmall, gameFrames.front(), gameFrames))
      << "sound 39 with each of the intact ships' volleys";
  for (int side = 0; side < 2; ++side) {
    const origins::Origin bow = {side == 0 ? 0.3f : -0.3f, -9.0f};
    EXPECT_TRUE(origins::Are(bows[side], std::vector(wantFrames.size(), std::vector<origins::Origin>(4, bow)), 1e-4f))
        << (side == 0 ? "the left" : "the right") << " ship's shells from its bow";
  }

  for (int32_t kind : {K::kEscortLeft, K::kEscortRight}) f.Part(kind)->life = 0;
  frames.clear();
  std::vector<std::vector<float>> turns;
  speeds.clear();
  volleys::Log<CEHomingLaser001> lasers;
  while (f.body->workInt[K::kFrame] < 700) {
    const harness::Snapshot<CENormalAttack> before;
    lasers.StepWith([&] { f.Step(); }, f.game, f.body->workInt[K::kFrame]);
    const auto made = before.New(harness::OfKind{1});
    if (made.empty()) continue;
    frames.push_back(f.body->workInt[K::kFrame]);
    for (const bool left : {true, false}) {
      const auto fan = split(made, left);
      const std::vector<float> h = area2_test::HeadingsOf(fan);
      // From its own heading: the left fan's last heading, the right's first.
      turns.push_back(h.empty() ? h : area2_test::TurnsFrom(fan, left ? h.back() : h.front()));
      speeds.push_back(area2_test::SpeedsOf(fan));
    }
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{480, 512, 544, 576, 608, 640, 672}))
      << "the wrecked ships' fans: the body's frames";
  EXPECT_EQ(lasers.Frames(), (std::vector<int64_t>{500, 530, 560, 590, 620, 650, 680}))
      << "the body's homing lasers: its frames";
  EXPECT_TRUE(volleys::ShotsAre(lasers, kLasersShipsWrecked, 0.0101f))
      << "the body's homing lasers with both escort ships wrecked: tighter and faster";
  ASSERT_EQ(turns.size(), 2 * frames.size());
  const std::vector<float> leftTurns = area2_test::Sorted({0.0f, -0.0625f, -0.125f, -0.1875f, -0.25f, -0.3125f});
  const std::vector<float> rightTurns = area2_test::Sorted({0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f});
  const std::vector<float> leftSpeeds = area2_test::Sorted({0.15f, 0.15625f, 0.1625f, 0.16875f, 0.175f, 0.18125f});
  const std::vector<float> rightSpeeds = area2_test::Sorted({0.15f, 0.1625f, 0.175f, 0.1875f, 0.2f, 0.2125f});
  for (size_t v = 0; v < turns.size(); ++v) {
    const bool left = v % 2 == 0;
    EXPECT_TRUE(harness::FiguresNear(turns[v], left ? leftTurns : rightTurns))
        << (left ? "the left" : "the right") << " wreck's fan: headings from the ship's, at frame " << frames[v / 2];
    EXPECT_TRUE(harness::FiguresNear(speeds[v], left ? leftSpeeds : rightSpeeds))
        << (left ? "the left" : "the right") << " wreck's fan: speeds, at frame " << frames[v / 2];
  }
}

// A wrecked escort ship sends out a second claw on the body's frames 66 to
// 279 that are multiples of 96 (96 and 192), each 2 on from the ship.
TEST(GSBoss02, EscortWrecksSendSecondClaws) {
  Fight f;
  ASSERT_TRUE(f.ToFirstAttack());
  f.Step();
  GSBoss02* ship = f.Part(K::kEscortRight);
  ship->life = 0;
  std::vector<int32_t> frames;
  while (f.body->workInt[K::kFrame] < 400) {
    const plat::Vector3 at = ship->GetPosition();
    const harness::Snapshot<GEnemyA02P01> before;
    f.Step();
    // The ship reads the body's frame after the body has moved on.
    for (const GEnemyA02P01* claw : before.New(harness::OfKind{GEnemyA02P01::kSecondClaw})) {
      frames.push_back(f.body->workInt[K::kFrame]);
      EXPECT_NEAR(claw->GetX(), at.x, 0.05f);
      EXPECT_NEAR(claw->GetZ(), at.z + 2.0f, 0.3f) << "2 on from the ship";
    }
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{96, 192})) << "the second claws: the body's frames";
}

}  // namespace
}  // namespace area2_test::gsboss02_test
