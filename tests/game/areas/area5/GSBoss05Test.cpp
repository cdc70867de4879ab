// Area 5's boss: its figures, the bit budgets of the first phase's rings
// and the pivots that attack alone, the two ends of each phase (the
// target's life or its time limit), the unlock byte, the hand-over to the
// final boss, the free bits' bullet rings and their end, and the cage's
// panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Render3DObject.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/boss/GSBoss05.h"
#include "game/areas/area5/boss/GSBoss05BbObject.h"
#include "game/areas/area5/boss/GSBoss05parts.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/common/StageController.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area5/ShotFigures.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace area5_test {
namespace {

// The stage the controller tells: nothing of its own.
using StageStandIn = harness::StillStage;
using harness::ModelSlot;

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using K = GSBoss05;
using P = GSBoss05parts;

// The boss's own figures, which the tests step by (the program's constants
// would agree with a wrong figure).
constexpr int32_t kRingBits = 8;             // the budget of a laser or beam ring's kind
constexpr int32_t kHeadCycle = 2340;         // the head's first-phase cycle
constexpr int32_t kTurn = 1600;              // the group's second-phase turn
constexpr int32_t kExplosions = 360;         // the group's state 8, then the finale
constexpr int32_t kControllerLingers = 300;  // from the hand-over to the controller's end

// A fight against a ship that nothing can hit and that does not fire.
struct Fight {
  explicit Fight(int32_t difficulty = 1, bool withStage = false)
      : game({.difficulty = difficulty, .draw = harness::DrawMode::kDrop, .shipCannotBeHit = true}) {
    harness::ShipInPlay(0.0f, -6.0f, 0);
    if (withStage) stage = new StageStandIn;
    controller = static_cast<GSBoss05*>(MakeGSBoss05(stage));
    game.Step(2);
  }

  testing::AssertionResult StepUntil(const std::function<bool()>& test, int64_t budget = 3000) {
    return harness::StepUntil(game, test, budget);
  }
  K* Piece(int32_t kind) const { return FindObject<K>(kind); }
  int32_t GroupState() const { return Piece(K::kGroup) ? Piece(K::kGroup)->workInt[K::kState] : -1; }
  int32_t BitLosses(int32_t pattern) const { return Piece(K::kHead)->workInt[int{K::kBitLosses} + pattern]; }

  testing::AssertionResult ToFirstPhase() {
    return StepUntil([&] { return GroupState() == K::kFirstPhase; }, 800);
  }
  // The head spent at once, to the second phase's first frame.
  testing::AssertionResult ToSecondPhase() {
    if (auto first = ToFirstPhase(); !first) return first;
    Piece(K::kHead)->life = 0;
    return StepUntil([&] { return GroupState() == K::kSecondPhase; }, 600);
  }

  GameHarness game;
  StageStandIn* stage = nullptr;
  ObjectRef<GSBoss05> controller;
};

// Every kind of the boss's and of its parts' tables as its constructor
// builds it: figures, hit boxes, how it hangs on the object it is given;
// nothing of it counts for the chain.
TEST(GSBoss05, EveryKindIsBuiltFromItsRow) {
  using harness::Figures;
  using harness::Hangs;
  constexpr int32_t kBlock = kHitBlocks, kLives = kDestroyLivesOn;
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  gMapScrollEnabled = 1;
  auto* master = new StageStandIn;
  const auto check = [&](CEnemyRender3D* o, const CEnemyGlobal* creator, const Figures& want) {
    EXPECT_TRUE(harness::BuiltAs(*o, creator, want));
    EXPECT_EQ(o->chainByte, 0);
  };
  auto* controller = new K(master, K::kController);
  check(controller, master, {.model = 100, .half = {0, 0, 0}});
  EXPECT_TRUE(harness::IsAt(controller->GetPosition(), {0, 0, 0}));
  EXPECT_EQ(gMapScrollEnabled, 0) << "the controller stops the map";
  auto* group = new K(controller, K::kGroup);
  check(group, controller, {.model = 100, .scale = 16.0f});
  auto* body = new K(group, K::kMainBody);
  check(body, group, {.model = 351, .hangs = Hangs::kParent});
  auto* head = new K(body, K::kHead);
  check(head, body,
        {.model = 352,
         .life = 12000,
         .points = 50000,
         .hit = kBlock,
         .harm = kHarmBody,
         .destruction = kLives,
         .half = {0.5f, 0.5f, 0.5f},
         .homing = 1,
         .aim = 1,
         .hangs = Hangs::kParent});
  check(new K(body, K::kCore), body,
        {.model = 353,
         .life = 18000,
         .points = 110000,
         .hit = kBlock,
         .harm = kHarmBody,
         .destruction = kLives,
         .half = {1.0f, 3.0f, 1.0f},
         .homing = 1,
         .aim = 1,
         .hangs = Hangs::kParent});
  check(new K(body, K::kPipe), body, {.model = 110, .hangs = Hangs::kParentAndOwner});
  const plat::Vector3 shieldBox{0.3f, 0.7f, 0.3f};
  check(new K(head, K::kShield), head,
        {.model = 358,
         .life = 6400,
         .points = 12000,
         .hit = kBlock,
         .harm = kHarmBody,
         .destruction = kLives,
         .hangs = Hangs::kParent,
         .boxes = {{{-0.04f, -0.05f, 0.17f}, shieldBox},
                   {{0, -0.05f, 0.17f}, shieldBox},
                   {{0.04f, -0.05f, 0.17f}, shieldBox}}});
  for (int32_t unused : {5, 6}) {
    SCOPED_TRACE("boss kind " + std::to_string(unused));
    check(new K(body, unused), body, {});
  }

  const Figures pivot{.model = 100, .half = {0, 0, 0}, .hangs = Hangs::kParent};
  const Figures bit{
      .model = 357, .life = 1000, .points = 3000, .destruction = kDestroyWithItemRing, .half = {0.4f, 0.4f, 0.4f}};
  for (int32_t kind : {P::kBulletRing, P::kLaserRing, P::kBeamRing, P::kLaserRingBack, P::kBeamRingBack, P::kFan,
                       P::kLowerLeft, P::kUpperRight, P::kLowerRight, P::kUpperLeft}) {
    SCOPED_TRACE("part kind " + std::to_string(kind));
    auto* p = new P(kind, head);
    check(p, head, pivot);
    // Its bits: linked on the first phase's pivots, free on the second's.
    const int32_t bitKind = kind < P::kFan ? P::kLinkedBit + kind : P::kFreeBit + kind - P::kFan;
    SCOPED_TRACE("its bit, kind " + std::to_string(bitKind));
    Figures b = bit;
    b.hangs = kind < P::kFan ? Hangs::kParent : Hangs::kFree;
    auto* made = new P(bitKind, p);
    check(made, p, b);
    EXPECT_EQ(made->modelBlock.scale, 1.0f);
    EXPECT_FLOAT_EQ(made->modelBlock.yaw, 3.141592f);
    if (kind < P::kFan) {
      EXPECT_TRUE(harness::IsAt(made->GetPosition(), {0, 0, 2}));
    }
  }
  check(new P(P::kLeg, body), body, {.model = 354, .hangs = Hangs::kParent});
  check(new P(P::kLowerPipe, body), body, {.model = 355, .hangs = Hangs::kParent});
  check(new P(55, body), body, {});
}

// The rise pushes the ship down to the bottom of its field, and ends with the
// machine built: head, core, pipe, four shields, 48 panels, four legs and
// the lower pipe; then the head and its shields become targets.
TEST(GSBoss05, TheRisePushesTheShipDownAndTheHeadBecomesTheTarget) {
  Fight fight;
  ASSERT_TRUE(fight.ToFirstPhase());
  const CEnemyRender3D* ship = dynamic_cast<CEnemyRender3D*>(gPlayer);
  ASSERT_NE(ship, nullptr);
  EXPECT_LT(ship->modelBlock.z, -kPlayerFieldZ + 0.01f) << "pushed down from -6";
  EXPECT_EQ(fight.Piece(K::kGroup)->modelBlock.y, 0.0f);
  EXPECT_EQ(CountObjects<K>(K::kShield), 4u);
  EXPECT_EQ(CountObjects<GSBoss05BbObject>(), 48u);
  EXPECT_EQ(CountObjects<P>(P::kLeg), 4u);
  EXPECT_EQ(CountObjects<P>(P::kLowerPipe), 1u);
  fight.game.Step(2);
  EXPECT_EQ(fight.Piece(K::kHead)->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(fight.Piece(K::kCore)->hitFlags.shotHit, kHitBlocks) << "the core waits for the second phase";
  for (const K* shield : FindObjects<K>(K::kShield)) EXPECT_EQ(shield->hitFlags.shotHit, kHitTakesDamage);
}

// Bits shot down are lost for good to their pattern kind: counted once each
// when their pivot ends (not the ones that came back in), and the kind's
// next ring is thinner by as many. Other kinds keep their budgets.
TEST(GSBoss05, BitLossesPersistPerKind) {
  Fight fight;
  ASSERT_TRUE(fight.ToFirstPhase());
  // The cycle's first ring (kind 0): out after 41 frames; shoot three.
  ASSERT_TRUE(fight.StepUntil([&] {
    const auto bits = FindObjects<P>(P::kLinkedBit);
    return bits.size() == 16 && bits[0]->hitFlags.shotHit == kHitTakesDamage;
  }));
  const auto bits = FindObjects<P>(P::kLinkedBit);
  for (int i = 0; i < 3; ++i) bits[static_cast<size_t>(i)]->life = 0;
  fight.game.Step();
  EXPECT_EQ(CountObjects<P>(P::kLinkedBit), 13u);
  ASSERT_TRUE(fight.StepUntil([&] { return CountObjects<P>(P::kBulletRing) == 0; }, 500));
  EXPECT_EQ(fight.BitLosses(P::kBulletRing), 3);
  for (int32_t kind = P::kLaserRing; kind <= P::kBeamRingBack; ++kind) EXPECT_EQ(fight.BitLosses(kind), 0);
  // A new ring of kind 0 spreads 13.
  new P(P::kBulletRing, fight.Piece(K::kHead));
  fight.game.Step();
  EXPECT_EQ(CountObjects<P>(P::kLinkedBit), 13u);
}

// A pivot with too few bits (below 2, 4 or 6 by difficulty) charges and
// fires pairs of homing lasers by itself (frames 104, 112, 120); with
// exactly the difficulty's count left it also fires its eight-laser star at
// frame 128: with none on easy and normal, with two on hard.
TEST(GSBoss05, APivotShortOfBitsAttacksAlone) {
  struct Case {
    int32_t difficulty, bitsLeft;
    int homingLasers, starLasers;
  };
  const Case cases[] = {
      {0, 0, 6, 8}, {1, 0, 6, 8}, {2, 0, 6, 0}, {2, 2, 6, 8}, {1, 3, 6, 0},
      {1, 4, 0, 0}, {0, 2, 0, 0}, {2, 5, 6, 0}, {2, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", bits left " << c.bitsLeft);
    Fight fight(c.difficulty);
    ASSERT_TRUE(fight.ToFirstPhase());
    fight.game.Step(60);  // past the cycle's own first ring's creation; the next ring comes at 360
    K* head = fight.Piece(K::kHead);
    head->workInt[K::kBitLosses + int{P::kLaserRing}] = kRingBits - c.bitsLeft;
    const ObjectRef<P> pivot(new P(P::kLaserRing, head));
    // Lasers of the pivot's own: homing ones of colour 1 at 0.2 (its bits'
    // are colour 0), the star's straight ones at 0.1.
    size_t homing = 0;
    SpeedsSeen homingSpeeds, starSpeeds;
    std::vector<int32_t> pairsAt, starAt;  // the pivot's frame count as it fired
    for (int frame = 0; frame < 135; ++frame) {
      const int32_t counter = pivot.Live() != nullptr ? pivot.Live()->workInt[P::kFrame] : -1;
      const harness::Snapshot<CEHomingLaser001> lasers;
      const harness::Snapshot<CENormalLaser001> stars;
      fight.game.Step();
      const std::vector<CEHomingLaser001*> own = lasers.New([](const CEHomingLaser001& l) { return l.colour == 1; });
      if (!own.empty()) pairsAt.push_back(counter);
      homing += own.size();
      homingSpeeds.AddAll(own);
      const std::vector<CENormalLaser001*> star = stars.New();
      if (!star.empty()) starAt.push_back(counter);
      starSpeeds.AddAll(star);
    }
    EXPECT_EQ(pairsAt, (c.homingLasers > 0 ? std::vector<int32_t>{104, 112, 120} : std::vector<int32_t>{}))
        << "the frames of the pivot's own homing laser pairs";
    EXPECT_EQ(starAt, c.starLasers > 0 ? std::vector<int32_t>{128} : std::vector<int32_t>{})
        << "the frame of the pivot's star";
    EXPECT_EQ(homing, static_cast<size_t>(c.homingLasers)) << "the pivot's own homing lasers";
    EXPECT_EQ(CountObjects<CENormalLaser001>(), static_cast<size_t>(c.starLasers)) << "the pivot's star";
    EXPECT_TRUE(SpeedsAre(homingSpeeds, c.homingLasers > 0 ? std::vector<float>{0.2f} : std::vector<float>{}))
        << "the pivot's own homing lasers";
    EXPECT_TRUE(SpeedsAre(starSpeeds, c.starLasers > 0 ? std::vector<float>{0.1f} : std::vector<float>{}))
        << "the pivot's star";
  }
}

// What else the difficulty changes. In the first phase a bullet ring's 16
// bits: pairs (a kind-1 bullet out, a kind-11 back) every 8, 4 or 2 frames
// of the first 16 of each 64 in their 301 frames out (five such
// stretches), each pair of a stretch 0.015 faster than the last from 0.06.
// In the second phase's turn of 1600 frames: a fan bit's homing laser at
// 0.25 at its frame 60 (none on easy); the first quarter bit's two star
// rings (none on easy, eight bullets at 0.17, sixteen on hard, the other
// eight at 0.1075); the legs in front of the body (their homing lasers at
// 0.2 on frames that are multiples of 16, 8 or 4 with the frame mod 128
// from 61 to 75: once, twice or three times in each of three bursts from
// 1020 to 1359); the head's 49 laser volleys from 1301 (two lasers, four,
// eight; each volley 0.01 faster, from 0.2 to 0.68). The turn's counter is
// moved on past the stretches with nothing to count.
TEST(GSBoss05, WhatTheDifficultyChanges) {
  struct Case {
    int32_t difficulty;
    size_t pairBullets;
    std::set<int64_t> pairGaps;  // within a stretch, and from one to the next
    std::vector<float> pairSpeeds;
    size_t fanBitLasers;
    std::vector<float> fanBitLaserSpeeds;
    size_t stars;
    std::vector<float> starSpeeds;
    size_t legVolleys;
    std::set<int64_t> legGaps;  // within a burst, and from one to the next
    size_t headLasers;
  };
  const Case cases[] = {
      {0, 16 * 5 * 2 * 2, {8, 56}, {0.06f, 0.075f}, 0, {}, 0, {}, 3 * 1, {128}, 49 * 2},
      {1, 16 * 5 * 4 * 2, {4, 52}, {0.06f, 0.075f, 0.09f, 0.105f}, 6, {0.25f}, 2 * 8, {0.17f}, 3 * 2, {8, 120}, 49 * 4},
      {2,
       16 * 5 * 8 * 2,
       {2, 50},
       {0.06f, 0.075f, 0.09f, 0.105f, 0.12f, 0.135f, 0.15f, 0.165f},
       8,
       {0.25f},
       2 * 16,
       {0.1075f, 0.17f},
       3 * 3,
       {4, 120},
       49 * 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty);
    Fight fight(c.difficulty);
    ASSERT_TRUE(fight.ToFirstPhase());
    size_t pairBullets = 0;
    std::vector<int64_t> pairFrames;
    SpeedsSeen pairSpeeds;
    for (int64_t frame = 0; frame < 360; ++frame) {
      const harness::Snapshot<CENormalAttack> bullets;
      fight.game.Step();
      const std::vector<CENormalAttack*> made =
          bullets.New([](const CENormalAttack& b) { return b.kind == 1 || b.kind == 11; });
      pairBullets += made.size();
      pairSpeeds.AddAll(made);
      if (!made.empty()) pairFrames.push_back(frame);
    }
    EXPECT_EQ(pairBullets, c.pairBullets) << "the bullet ring's pairs";
    EXPECT_EQ(harness::FrameGaps(pairFrames), c.pairGaps) << "frames between the bullet ring's pairs";
    EXPECT_TRUE(SpeedsAre(pairSpeeds, c.pairSpeeds)) << "the bullet ring's pairs";

    fight.Piece(K::kHead)->life = 0;
    ASSERT_TRUE(fight.StepUntil([&] { return fight.GroupState() == K::kSecondPhase; }, 600));
    int32_t& turn = fight.Piece(K::kGroup)->workInt[K::kFrame];
    size_t fanBitLasers = 0, stars = 0, legVolleys = 0, headLasers = 0;
    std::vector<int64_t> legFrames;
    SpeedsSeen fanBitLaserSpeeds, starSpeeds, legSpeeds, headSpeeds;
    const auto count = [&](int32_t until) {
      while (turn < until) {
        const harness::Snapshot<CENormalLaser001> straight;
        const harness::Snapshot<CEHomingLaser001> homing;
        const harness::Snapshot<CENormalAttack> bullets;
        fight.game.Step();
        const std::vector<CENormalLaser001*> head = straight.New();
        headLasers += head.size();
        headSpeeds.AddAll(head);
        bool legs = false;
        for (const CEHomingLaser001* l : homing.New()) {
          if (l->colour == 3) {
            legs = true;
            legSpeeds.Add(GivenSpeed(*l));
          } else if (l->colour == 2) {
            ++fanBitLasers;
            fanBitLaserSpeeds.Add(GivenSpeed(*l));
          }
        }
        legVolleys += legs ? 1 : 0;
        if (legs) legFrames.push_back(turn);
        const std::vector<CENormalAttack*> star =
            bullets.New([](const CENormalAttack& b) { return b.kind == 16 || b.kind == 6; });
        stars += star.size();
        starSpeeds.AddAll(star);
      }
    };
    count(100);  // the fan of free bits, made at 1
    turn = 415;
    count(470);  // the first quarter bit, made at 420 (the next comes at 480)
    turn = 1015;
    count(1500);
    EXPECT_EQ(fanBitLasers, c.fanBitLasers) << "the fan bits' homing lasers";
    EXPECT_TRUE(SpeedsAre(fanBitLaserSpeeds, c.fanBitLaserSpeeds)) << "the fan bits' homing lasers";
    EXPECT_EQ(stars, c.stars) << "the quarter bit's star rings";
    EXPECT_TRUE(SpeedsAre(starSpeeds, c.starSpeeds)) << "the quarter bit's star rings";
    EXPECT_EQ(legVolleys, c.legVolleys) << "frames the legs in front fired on";
    EXPECT_EQ(harness::FrameGaps(legFrames), c.legGaps) << "frames between the legs' homing lasers";
    EXPECT_TRUE(SpeedsAre(legSpeeds, {0.2f})) << "the legs' homing lasers";
    EXPECT_EQ(headLasers, c.headLasers) << "the head's laser volleys";
    ASSERT_EQ(headSpeeds.Values().size(), 49u) << "the head's laser volleys: a speed each";
    EXPECT_NEAR(headSpeeds.Values().front(), 0.2f, 1e-5f) << "the head's first laser volley";
    EXPECT_NEAR(headSpeeds.Values().back(), 0.68f, 1e-4f) << "the head's last laser volley";
  }
}

// The first phase ends on the head's life or as the sixth cycle begins,
// before any pivot of that cycle acts; either way the group moves on to 3
// and the head is spent.
TEST(GSBoss05, TheFirstPhaseEndsOnTheHeadsLifeOrItsSixthCycle) {
  for (bool timeLimit : {false, true}) {
    SCOPED_TRACE(timeLimit ? "time limit" : "destroyed");
    Fight fight;
    ASSERT_TRUE(fight.ToFirstPhase());
    fight.game.Step(10);
    K* head = fight.Piece(K::kHead);
    if (timeLimit) {
      head->workInt[K::kCycles] = 5;
      head->workInt[K::kFrame] = kHeadCycle - 1;
      fight.game.Step();
      ASSERT_EQ(fight.GroupState(), K::kFirstPhase) << "the fifth cycle's last frame";
      EXPECT_EQ(head->workInt[K::kFrame], 0);
    } else {
      head->life = 0;
    }
    fight.game.Step();
    EXPECT_EQ(fight.GroupState(), K::kFirstPhaseOver);
    EXPECT_EQ(head->workInt[K::kState], K::kHeadFolding);
    EXPECT_EQ(head->life, 0);
    EXPECT_EQ(CountObjects<P>(P::kBulletRing), 0u) << "a pivot of the new cycle acted";
    fight.game.Step();
    EXPECT_EQ(CountObjects<P>(P::kLinkedBit), 0u);
  }
}

// The core's time limit is the group's fifth turn: its life is forced to 0
// and it ends in that frame (its score not earned); four turns are not enough.
TEST(GSBoss05, TheCoresTimeLimitIsTheFifthTurn) {
  Fight fight;
  ASSERT_TRUE(fight.ToSecondPhase());
  K* group = fight.Piece(K::kGroup);
  K* core = fight.Piece(K::kCore);
  fight.game.Step(2);
  EXPECT_EQ(core->hitFlags.shotHit, kHitTakesDamage);
  group->workInt[K::kTurns] = 3;
  group->workInt[K::kFrame] = kTurn - 1;
  fight.game.Step();
  EXPECT_EQ(group->workInt[K::kTurns], 4);
  EXPECT_EQ(fight.GroupState(), K::kSecondPhase);
  EXPECT_EQ(core->life, 18000);
  group->workInt[K::kFrame] = kTurn - 1;
  const int32_t score = gGameState->score;
  fight.game.Step();
  EXPECT_EQ(core->life, 0);
  EXPECT_EQ(fight.GroupState(), K::kSecondPhaseOver);
  EXPECT_GE(CountObjects<CEnemyItem>(), 1u) << "the item burst";
  EXPECT_EQ(gGameState->score, score);
}

// The end: the unlock byte only in normal play; the final boss made once,
// only when the controller holds a stage, which it tells once; the
// controller goes 300 frames after the hand-over.
TEST(GSBoss05, TheEndUnlocksInNormalPlayAndHandsOverOnceWithAStage) {
  struct Case {
    uint8_t gameMode;
    bool withStage;
    uint8_t unlock;
    int finalBosses;
  };
  const Case cases[] = {{0, true, 1, 1}, {0, false, 1, 0}, {1, true, 0, 1}, {3, true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "game mode " << int{c.gameMode} << (c.withStage ? ", a stage" : ", none"));
    Fight fight(1, c.withStage);
    gSaveHeader.unlock[kUnlockArea5Boss] = 0;
    gGameMode = c.gameMode;
    ASSERT_TRUE(fight.ToFirstPhase());
    fight.Piece(K::kGroup)->workInt[K::kState] = K::kSecondPhaseOver;
    fight.game.Step();
    EXPECT_EQ(gSaveHeader.unlock[kUnlockArea5Boss], c.unlock);
    // The explosions, the finale on their last frame, and the hand-over on
    // the controller's next move.
    size_t made = 0;
    int64_t sinkingAt = -1, handOverAt = -1;
    for (int64_t frame = 1; frame <= kExplosions + 10; ++frame) {
      const harness::Snapshot<GSLastBoss> before;
      fight.game.Step();
      made += before.New([](const GSLastBoss& b) { return b.kind == GSLastBoss::kController; }).size();
      if (sinkingAt < 0 && fight.GroupState() == K::kSinking) sinkingAt = frame;
      if (handOverAt < 0 && fight.controller->workInt[K::kState] == K::kControllerLeaving) handOverAt = frame;
    }
    EXPECT_EQ(made, static_cast<size_t>(c.finalBosses));
    EXPECT_EQ(sinkingAt, kExplosions) << "the explosions before the machine sinks";
    EXPECT_EQ(handOverAt, kExplosions + 1) << "the hand-over, on the controller's move after the finale";
    if (c.withStage) {
      EXPECT_EQ(fight.stage->signals, std::vector<StageSignal>{StageSignal::kBossDown});
    }
    fight.game.Step(handOverAt + kControllerLingers - 1 - (kExplosions + 10));
    ASSERT_TRUE(fight.controller.Live()) << "the controller went before its " << kControllerLingers
                                         << " frames after the hand-over";
    fight.game.Step();
    EXPECT_FALSE(fight.controller.Live())
        << "the controller outlasted its " << kControllerLingers << " frames after the hand-over";
    gGameMode = 0;
  }
}

// A fan bit's rings: from its first direction round to it again (9, 13 or
// 17 bullets, the last on the first direction), and half a step round (8,
// 16 or 32); its bits cannot be hit, and they all go when the second
// phase ends.
TEST(GSBoss05, FanBitsSprayTheirRingsAndGoWithTheSecondPhase) {
  struct Case {
    int32_t difficulty, bits, ring, halfRing;
  };
  const Case cases[] = {{0, 4, 9, 8}, {1, 6, 13, 16}, {2, 8, 17, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty);
    Fight fight(c.difficulty);
    ASSERT_TRUE(fight.ToSecondPhase());
    ASSERT_TRUE(fight.StepUntil([&] { return CountObjects<P>(P::kFreeBit) > 0; }, 10));
    EXPECT_EQ(CountObjects<P>(P::kFreeBit), static_cast<size_t>(c.bits));
    SpeedsSeen ringSpeeds;
    const auto fanBullets = [&](int64_t frames) {
      size_t made = 0;
      for (int64_t frame = 0; frame < frames; ++frame) {
        const harness::Snapshot<CENormalAttack> before;
        fight.game.Step();
        const std::vector<CENormalAttack*> ring = before.New(harness::OfKind{2});
        made += ring.size();
        ringSpeeds.AddAll(ring);
      }
      return made;
    };
    EXPECT_EQ(fanBullets(2), static_cast<size_t>(c.bits * c.ring)) << "the fan bits' first rings";
    ASSERT_TRUE(fight.StepUntil([&] { return FindObject<P>(P::kFreeBit)->workInt[P::kFrame] == 64; }, 70));
    EXPECT_EQ(fanBullets(1), static_cast<size_t>(c.bits * c.halfRing)) << "the fan bits' half-step rings";
    EXPECT_TRUE(SpeedsAre(ringSpeeds, {0.08f})) << "the fan bits' rings";
    // The quarter bits come from 420 on; none of the free bits can be hit.
    ASSERT_TRUE(fight.StepUntil([&] { return CountObjects<P>(P::kFreeBit + 1) > 0; }, 500));
    for (const P* bit : FindObjects<P>()) {
      if (bit->kind < P::kFreeBit) continue;
      EXPECT_EQ(bit->hitFlags.shotHit, kHitNone);
      EXPECT_EQ(bit->hitFlags.blastHit, kHitNone);
      EXPECT_EQ(bit->hitFlags.playerHarm, kHarmNone);
    }
    fight.Piece(K::kCore)->life = 0;
    ASSERT_TRUE(fight.StepUntil([&] { return fight.Piece(K::kHead)->workInt[K::kState] == K::kHeadDone; }, 10));
    fight.game.Step();
    size_t freeBits = 0;
    for (const P* bit : FindObjects<P>()) freeBits += bit->kind >= P::kFreeBit && bit->kind < P::kLeg;
    EXPECT_EQ(freeBits, 0u);
  }
}

// A panel's corners stand on the circle of 16 round its main body, turned
// by the body's own yaw, 3 high about its height; it takes the changed
// texture in the body's state 3 and keeps it, and goes once the group sinks.
TEST(GSBoss05, APanelStandsOnTheCircleAndChangesAfterTheFirstPhase) {
  GameHarness game({.draw = harness::DrawMode::kDrop});
  // A group and a main body that stand still (kinds without a routine).
  auto* group = new K(nullptr, 5);
  auto* body = new K(nullptr, 6);
  SetParent(body, group);
  body->modelBlock.yaw = 0.5f * kPi;
  body->modelBlock.x = 1.0f;
  body->modelBlock.y = 2.0f;
  body->modelBlock.z = 3.0f;
  ObjectRef<GSBoss05BbObject> panel;
  panel = new GSBoss05BbObject(GSBoss05BbObject::kMiddleRing, body, 0.25f, -3.0f);
  game.Step();
  ASSERT_TRUE(panel.Live());
  const double a1 = (0.25 + 0.5 - 0.03125) * 3.141592, a2 = (0.25 + 0.5 + 0.03125) * 3.141592;
  const double expected[4][3] = {{1 + 16 * std::sin(a1), 0.5, 3 + 16 * std::cos(a1)},
                                 {1 + 16 * std::sin(a2), 0.5, 3 + 16 * std::cos(a2)},
                                 {1 + 16 * std::sin(a2), -2.5, 3 + 16 * std::cos(a2)},
                                 {1 + 16 * std::sin(a1), -2.5, 3 + 16 * std::cos(a1)}};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(panel->billboardBlock.corners[i][j], expected[i][j], 1e-4) << i << j;
  }
  EXPECT_EQ(panel->billboardBlock.x, 0.0f) << "its own place stays at the origin";
  EXPECT_EQ(panel->PatternSlot(), kPatternA5Panel);
  body->workInt[K::kState] = 3;
  game.Step();
  EXPECT_EQ(panel->PatternSlot(), kPatternA5PanelChanged);
  body->workInt[K::kState] = 4;
  game.Step();
  EXPECT_EQ(panel->PatternSlot(), kPatternA5PanelChanged);
  group->workInt[K::kState] = K::kSinking;
  game.Step();
  EXPECT_FALSE(panel.Live());
}

// Once its explosions are over the machine sinks, and below 400 it is gone
// with every piece, panel and box that hung on it.
TEST(GSBoss05, TheMachineSinksAwayWithEveryPiece) {
  Fight fight;
  ASSERT_TRUE(fight.ToSecondPhase());
  fight.Piece(K::kCore)->life = 0;
  ASSERT_TRUE(fight.StepUntil([&] { return fight.Piece(K::kGroup) == nullptr; }, 2000));
  fight.game.Step();
  size_t pieces = 0;
  for (const K* piece : FindObjects<K>()) pieces += piece->kind != K::kController;
  EXPECT_EQ(pieces, 0u);
  EXPECT_EQ(CountObjects<P>(), 0u);
  EXPECT_EQ(CountObjects<GSBoss05BbObject>(), 0u);
  EXPECT_EQ(CountObjects<CEnemyDamageObject>(), 0u);
}

}  // namespace
}  // namespace area5_test
