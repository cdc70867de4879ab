// Area 2's boss: its figures, the two ways its fight ends (let time run out
// at every stage, or destroy each target) with exactly one signal to the
// stage, the shields' wrecks knocking the body aside, the escort ships'
// wrecks, the shield stage's timetable, and the bits of the second form.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Render3DObject.h"
#include "game/areas/area2/Area2Models.h"
#include "game/areas/area2/boss/GSBoss02.h"
#include "game/areas/area2/enemies/GEnemyA02P01.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/system/EnemySystem.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area2_test {
namespace {

// The stage controller's place: only its sub-state, which the boss's
// signal raises.
using StageStandIn = harness::StillStage;
using harness::ModelSlot;

using harness::GameHarness;
using K = GSBoss02;

// A fight against an idle ship that nothing can hit.
struct Fight {
  explicit Fight(int32_t difficulty = 1) : game({.difficulty = difficulty, .draw = harness::DrawMode::kDrop}) {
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
      game.Step();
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
    SCOPED_TRACE(kind);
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

// The shield stage's timetable, cycle by cycle, by the sounds its parts
// make: the batteries' missiles, the hatches' homing lasers, and the
// shields' lasers and triples whose rate the difficulty sets.
TEST(GSBoss02, ShieldStageTimetable) {
  struct Case {
    int32_t difficulty;
    int32_t laserMask, tripleEvery;
  };
  for (const Case& c : {Case{0, 15, 15}, Case{1, 7, 7}, Case{2, 3, 3}}) {
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
    Fight f(c.difficulty);
    ASSERT_TRUE(f.ToShieldStage());
    // The parts read the body's frame after it has moved on.
    std::vector<int32_t> frameOf;
    const int64_t start = f.game.Frame();
    for (int i = 0; i < K::kShieldCycle; ++i) {
      f.Step();
      frameOf.push_back(f.body->workInt[K::kFrame]);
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
    std::vector<int32_t> lasers, triples;
    for (int32_t v = 561; v < 740; ++v) {
      if ((v & c.laserMask) == 0) lasers.push_back(v);
      if (v % c.tripleEvery == 0) triples.push_back(v);
    }
    EXPECT_EQ(framesOf(kSeEnemyLaser1), lasers);
    EXPECT_EQ(framesOf(kSeEnemyBulletSmall), triples);
  }
}

// The second form's laser bits come in pairs from its sides, P frames
// apart (missile bits too on hard); when the body's work int 14 turns
// non-zero at its end, they destroy themselves.
TEST(GSBoss02, BitsComeInPairsAndGoWhenTheSecondFormEnds) {
  Fight f(2);
  ASSERT_TRUE(f.ToSecondForm());
  ASSERT_TRUE(f.StepUntil([&] { return f.body->workInt[K::kFrame] > 660; }, 800));
  const auto bits = harness::FindObjects<GEnemyA02P01>();
  size_t laser = 0, missile = 0;
  for (const GEnemyA02P01* bit : bits) {
    laser += bit->kind == GEnemyA02P01::kLaserBit;
    missile += bit->kind == GEnemyA02P01::kMissileBit;
    if (bit->kind == GEnemyA02P01::kLaserBit || bit->kind == GEnemyA02P01::kMissileBit) {
      EXPECT_EQ(GetParent(bit), f.body.Get());
    }
  }
  // Hard: laser bits at 60, 120, ... 420 (every 60, alternating sides);
  // missile bits at 660 so far.
  EXPECT_EQ(laser, 7u);
  EXPECT_EQ(missile, 1u);
  EXPECT_EQ(f.body->workInt[K::kWrecks], 0);
  f.body->life = 0;
  f.Step();
  EXPECT_EQ(f.body->kind, K::kDestruction);
  EXPECT_NE(f.body->workInt[K::kWrecks], 0);
  f.Step(2);
  EXPECT_EQ(harness::CountObjects<GEnemyA02P01>(GEnemyA02P01::kLaserBit), 0u);
  EXPECT_EQ(harness::CountObjects<GEnemyA02P01>(GEnemyA02P01::kMissileBit), 0u);
}

// A wrecked escort ship sends out a second claw every 96 frames of the
// body's 66 to 279.
TEST(GSBoss02, EscortWrecksSendSecondClaws) {
  Fight f;
  ASSERT_TRUE(f.ToFirstAttack());
  f.Step();
  f.Part(K::kEscortRight)->life = 0;
  ASSERT_TRUE(f.StepUntil([&] { return f.body->workInt[K::kFrame] == 300; }, 400));
  EXPECT_EQ(harness::CountObjects<GEnemyA02P01>(GEnemyA02P01::kSecondClaw), 2u);
}

}  // namespace
}  // namespace area2_test
