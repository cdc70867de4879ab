// Area 5's boss: its figures, the bit budgets of the first phase's rings
// and the pivots that attack alone, the two ends of each phase (the
// target's life or its time limit), the unlock byte, the hand-over to the
// final boss, the free bits' bullet rings and their end, and the cage's
// panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/EngineMath.h"
#include "engine/render/Render3DObject.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/boss/GSBoss05.h"
#include "game/areas/area5/boss/GSBoss05BbObject.h"
#include "game/areas/area5/boss/GSBoss05parts.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/common/StageController.h"
#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/area5/ShotFigures.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/VolleyLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace area5_test::gsboss05_test {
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

// A fight against a ship that nothing can hit and that does not fire;
// `logged`, what its start and end show is logged from the controller's
// first frame (Step and StepUntil log; game.Step does not).
struct Fight {
  explicit Fight(int32_t difficulty = 1, bool withStage = false, bool logged = false)
      : game({.difficulty = difficulty, .draw = harness::DrawMode::kDrop, .shipCannotBeHit = true}) {
    harness::ShipInPlay(0.0f, -6.0f, 0);
    if (withStage) stage = new StageStandIn;
    if (logged) {
      log.emplace(game);
      log->WatchExplosions();
      log->NameBy([](const CEnemyGlobal* o) -> std::string {
        const auto* piece = dynamic_cast<const K*>(o);
        if (piece == nullptr) return "";
        return piece->kind == K::kGroup ? "the group" : piece->kind == K::kHead ? "the head" : "";
      });
    }
    controller = static_cast<GSBoss05*>(MakeGSBoss05(stage));
    Step(2);
  }

  void Step(int64_t frames = 1) {
    if (log) {
      log->Step(frames);
    } else {
      game.Step(frames);
    }
  }
  testing::AssertionResult StepUntil(const std::function<bool()>& test, int64_t budget = 3000) {
    return harness::StepUntilWith([&] { Step(); }, test, budget);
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
  std::optional<cues::Log> log;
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

// The start: on the controller's first frame the area's track stops and
// the boss's plays (the third slot is left alone); the group dims the
// light toward violet, the head starts the boss's camera script, following
// it, and shows the boss caption 120 frames on. The rise, 0.05 a frame from
// 30 below, pushes the ship down to the bottom of its field and ends the
// frame after it has passed 0, asking for the play camera's first framing,
// with the machine built: head, core, pipe, four shields, 48 panels, four
// legs and the lower pipe; then the head and its shields become targets.
TEST(GSBoss05, TheStartPlaysTheBossTrackAndTheRisePushesTheShipDown) {
  Fight fight(1, false, true);
  const cues::Log& log = *fight.log;
  EXPECT_EQ(log.Music().On(1), (std::vector<std::string>{"slot 0 stop", "slot 1 play"})) << log.Music().Text();
  // The group is made on the controller's first frame and sets up on it.
  constexpr int64_t kGroupFrom = 1;
  ASSERT_TRUE(fight.StepUntil([&] { return fight.GroupState() == K::kFirstPhase; }, 800));
  const int64_t riseOver = fight.game.Frame();
  // The rise by the boss's own figures: the frames of 0.05 it takes to pass 0 from -30, after
  // the group's set-up and before the frame that finds it past.
  int64_t climbing = 0;
  for (float y = -30.0f; !(y > 0.0f); y += 0.05f) ++climbing;
  EXPECT_EQ(riseOver, kGroupFrom + 1 + climbing) << "the frame the rise ended on";
  EXPECT_EQ(log.FrameOf("camera mode 0 preset 0"), riseOver) << log.Text();
  EXPECT_EQ(log.Music().Text(), "1 slot 0 stop; 1 slot 1 play") << "the music through the rise";

  const std::string violet = "light " + std::to_string(kLightToViolet);
  EXPECT_TRUE(cues::RowsAre(log.Framed({violet}), {{kGroupFrom, violet + " on the group"}}))
      << "the violet light (kind 6) hangs on the group, from the group's first frame"
      << "\n"
      << log.Text({"light"});
  const int64_t headFrom = log.FrameOf("camera 504 on the head");
  EXPECT_TRUE(cues::RowsAre(log.Framed({"camera 504"}), {{headFrom, "camera 504 on the head"}}))
      << "the boss's camera script follows the head"
      << "\n"
      << log.Text({"camera"});
  ASSERT_GE(headFrom, 0) << log.Text();
  EXPECT_EQ(log.FramesOf("caption " + std::to_string(CSystem2dDrawObject::kBossWarning)),
            std::vector<int64_t>{headFrom + 120})
      << "the boss caption, 120 frames after the head's first";

  const CEnemyRender3D* ship = dynamic_cast<CEnemyRender3D*>(gPlayer);
  ASSERT_NE(ship, nullptr);
  EXPECT_LT(ship->modelBlock.z, -kPlayerFieldZ + 0.01f) << "pushed down from -6";
  EXPECT_EQ(fight.Piece(K::kGroup)->modelBlock.y, 0.0f);
  EXPECT_EQ(CountObjects<K>(K::kShield), 4u);
  EXPECT_EQ(CountObjects<GSBoss05BbObject>(), 48u);
  EXPECT_EQ(CountObjects<P>(P::kLeg), 4u);
  EXPECT_EQ(CountObjects<P>(P::kLowerPipe), 1u);
  fight.Step(2);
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

// The first phase's cycle of 2340 frames, by the head's frame: the rings'
// pivots at 0 (kind 0, 16 bits of bullet pairs), 360 (1), 720 (3), 1080 (2),
// 1380 (4), 1680 (2) and 1980 (4), each spinning its ring 0.005 a frame
// (kinds 0 and 1), 0.0025 (2), -0.005 (3) or -0.0025 (4) and gone 401
// frames after its first; their bits move out 0.1 a frame to 4 (then they
// can be shot), shoot 301 frames and move back in 0.1 a frame, gone before
// their pivot. From the third cycle the head adds its ring bursts on every
// 64th frame up to 720 and from 1380: 16 directions an eighth of a
// half-turn apart from the main body's heading, five speeds each (0.15 to
// 0.19 on the odd eighths, 0.175 to 0.215 on the even), with sound 40.
TEST(GSBoss05, TheFirstPhasesCycleSendsItsRingsOutOnTime) {
  Fight fight;
  ASSERT_TRUE(fight.ToFirstPhase());
  K* head = fight.Piece(K::kHead);
  const K* body = fight.Piece(K::kMainBody);
  struct Ring {
    int32_t kind = -1, headFrame = -1;
    int64_t made = -1, gone = -1;
    float spin = 0.0f;
    ObjectRef<P> pivot;
    ObjectRef<P> bit;  // its first
    bool hasBit = false;
    int64_t bitOpen = -1, bitBack = -1, bitGone = -1;
  };
  std::vector<Ring> rings;
  // Every shot of the rings' bits, turned from the bearing it was fired
  // along from the head (the pivots' place), by what fired it: the fewest
  // and the most.
  struct Turns {
    float least = 9.0f, most = -9.0f;
    size_t shots = 0;
  };
  std::map<std::string, Turns> turns;
  size_t fullBeams = 0, beams = 0;  // of the first beam ring
  const auto note = [&](const std::string& what, float heading, plat::Vector3 at) {
    const float turn = volleys::TurnFrom(heading, zet::GetDirectionAngle(head->GetPosition(), at));
    Turns& t = turns[what];
    t.least = std::min(t.least, turn);
    t.most = std::max(t.most, turn);
    ++t.shots;
  };
  int64_t out = 0, back = 0;
  for (float r = 0.0f; r < 4.0f; r += 0.1f) ++out;
  for (float r = 4.0f; r > 0.0f; r -= 0.1f) ++back;
  const auto watch = [&](int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) {
      const int32_t f = head->workInt[K::kFrame];
      const harness::Snapshot<P> parts;
      const harness::Snapshot<CENormalAttack> bullets;
      const harness::Snapshot<CEHomingLaser001> lasers;
      const harness::Snapshot<CEneyBeam> beamHeads;
      fight.game.Step();
      const int64_t frame = fight.game.Frame();
      for (const CENormalAttack* b : bullets.New()) {
        if (b->kind == 1) note("a pair's bullet out", b->workFloat[0], b->GetPosition());
        if (b->kind == 11) note("a pair's bullet back", b->workFloat[0], b->GetPosition());
      }
      for (const CEHomingLaser001* l : lasers.New()) {
        if (l->colour == 0)
          note(f < 760 ? "a homing laser of kind 1" : "a homing laser of kind 3", l->workFloat[kLaserHeading],
               l->GetPosition());
      }
      for (const CEneyBeam* b : beamHeads.New()) {
        if (!b->IsHead()) continue;
        note("a beam", b->yaw, b->GetPosition());
        if (f >= 1080 && f < 1470) {
          ++beams;
          fullBeams += b->brightness == 1.0f;
        }
      }
      for (P* p : parts.New()) {
        if (p->kind <= P::kBeamRingBack) {
          rings.emplace_back();
          Ring& r = rings.back();
          r.kind = p->kind;
          r.headFrame = f;
          r.made = frame;
          r.pivot = ObjectRef<P>(p);
        }
        if (p->kind >= P::kLinkedBit && p->kind <= P::kLinkedBit + 4 && !rings.empty() && !rings.back().hasBit) {
          rings.back().bit = ObjectRef<P>(p);
          rings.back().hasBit = true;
        }
      }
      for (Ring& r : rings) {
        if (r.gone < 0 && !r.pivot.Live()) r.gone = frame;
        if (frame == r.made + 2 && r.pivot.Live()) r.spin = r.pivot->workFloat[P::kRingAngle];
        if (frame == r.made + 3 && r.pivot.Live()) r.spin = r.pivot->workFloat[P::kRingAngle] - r.spin;
        const P* bit = r.bit.Live();
        if (bit != nullptr && r.bitOpen < 0 && bit->hitFlags.shotHit == kHitTakesDamage) r.bitOpen = frame;
        if (bit != nullptr && r.bitBack < 0 && bit->workInt[P::kState] == 3) r.bitBack = frame;
        if (bit == nullptr && r.hasBit && r.bitGone < 0) r.bitGone = frame;
      }
    }
  };
  watch(kHeadCycle + 60);  // the cycle, and its last ring's end
  struct Due {
    int32_t kind, headFrame;
    float spin;
  };
  const Due due[] = {{P::kBulletRing, 0, 0.005f},        {P::kLaserRing, 360, 0.005f},
                     {P::kLaserRingBack, 720, -0.005f},  {P::kBeamRing, 1080, 0.0025f},
                     {P::kBeamRingBack, 1380, -0.0025f}, {P::kBeamRing, 1680, 0.0025f},
                     {P::kBeamRingBack, 1980, -0.0025f}, {P::kBulletRing, 0, 0.005f}};
  ASSERT_EQ(rings.size(), std::size(due)) << "rings in the cycle and the next one's first";
  for (size_t i = 0; i + 1 < rings.size(); ++i) {
    const Ring& r = rings[i];
    SCOPED_TRACE(testing::Message() << "the ring of kind " << r.kind << " at the head's frame " << r.headFrame);
    EXPECT_EQ(r.kind, due[i].kind);
    EXPECT_EQ(r.headFrame, due[i].headFrame);
    EXPECT_NEAR(r.spin, due[i].spin, 1e-6f) << "its spin a frame";
    EXPECT_EQ(r.gone - r.made, 401) << "its pivot's life";
    EXPECT_EQ(r.bitOpen - r.made, out) << "its bits out to 4 at 0.1 a frame, then open to shots";
    EXPECT_EQ(r.bitBack - r.bitOpen, 301) << "its bits' 301 frames of shooting";
    EXPECT_EQ(r.bitGone - r.bitBack, back) << "its bits back in at 0.1 a frame";
  }

  // The pairs and the beams fire straight out from the ring, the lasers of
  // kind 1 straight in (their bits face the pivot), those of kind 3 out; a
  // homing laser turns after the ship in its first frame by its 0.03 at most.
  struct Along {
    const char* what;
    float turn, within;
  };
  for (const Along& due : {Along{"a pair's bullet out", 0.0f, 1e-4f}, Along{"a pair's bullet back", 1.0f, 1e-4f},
                           Along{"a homing laser of kind 1", 1.0f, 0.031f},
                           Along{"a homing laser of kind 3", 0.0f, 0.031f}, Along{"a beam", 0.0f, 1e-4f}}) {
    const Turns& t = turns[due.what];
    // Half-turns either way are one.
    const auto near = [&](float turn) { return std::fabs(volleys::TurnFrom(turn - due.turn, 0.0f)) <= due.within; };
    EXPECT_GT(t.shots, 0u) << due.what;
    EXPECT_TRUE(near(t.least) && near(t.most))
        << due.what << ": turned " << t.least << " to " << t.most << " from the ring's bearing, not " << due.turn;
  }
  EXPECT_EQ(beams, 8u * 240u) << "the first beam ring's heads: a bit's each frame of 60 to 299";
  EXPECT_EQ(fullBeams, 8u * 104u) << "the first beam ring's heads at full width: a bit's of 138 to 241";

  // On to the third cycle's first frame.
  head->workInt[K::kCycles] = 2;
  head->workInt[K::kFrame] = kHeadCycle - 1;
  fight.game.Step();
  volleys::Log<> bursts;
  for (int32_t f = 0; f < kHeadCycle; ++f) {
    bursts.Step(fight.game, f, harness::OfKind{6});
    bursts.LastAlongLine(body->modelBlock.yaw / 3.141592f);
  }
  std::vector<int64_t> burstFrames;
  for (int64_t f = 0; f < kHeadCycle; f += 64)
    if (f <= 720 || f >= 1380) burstFrames.push_back(f);
  volleys::Written burst;
  for (int i = 0; i < 16; i += 2) {
    for (int j = 0; j < 5; ++j) {
      burst.push_back({6, 0.125f * static_cast<float>(i) + 0.125f, 0.15f + 0.01f * static_cast<float>(j)});
      burst.push_back({6, 0.125f * static_cast<float>(i), 0.175f + 0.01f * static_cast<float>(j)});
    }
  }
  EXPECT_EQ(bursts.Frames(), burstFrames) << "the third cycle's ring bursts";
  EXPECT_TRUE(volleys::ShotsAre(bursts, std::vector(burstFrames.size(), burst)))
      << "the ring bursts, from the main body's heading";
  EXPECT_TRUE(bursts.SoundedWithEach(fight.game, kSeEnemyBulletLarge)) << "the ring bursts";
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
    SCOPED_TRACE(testing::Message() << harness::DifficultyName(c.difficulty) << ", bits left " << c.bitsLeft);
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
    volleys::Log<CEHomingLaser001> pairs;
    volleys::Log<CENormalLaser001> starLog;
    for (int frame = 0; frame < 135; ++frame) {
      const int32_t counter = pivot.Live() != nullptr ? pivot.Live()->workInt[P::kFrame] : -1;
      // It aims from where its last frame placed it.
      const plat::Vector3 from = pivot.Live() != nullptr ? pivot.Live()->GetPosition() : plat::Vector3{};
      const harness::Snapshot<CEHomingLaser001> lasers;
      const harness::Snapshot<CENormalLaser001> stars;
      fight.game.Step();
      const std::vector<CEHomingLaser001*> own = lasers.New([](const CEHomingLaser001& l) { return l.colour == 1; });
      if (!own.empty()) pairsAt.push_back(counter);
      homing += own.size();
      homingSpeeds.AddAll(own);
      pairs.Note(fight.game, counter, own);
      const std::vector<CENormalLaser001*> star = stars.New();
      if (!star.empty()) starAt.push_back(counter);
      starSpeeds.AddAll(star);
      starLog.Note(fight.game, counter, star);
      starLog.LastAlongLine(zet::GetDirectionAngle(from, gPlayer->GetPosition()));
    }
    // The pairs to either side, square to the field; the star from the aim
    // at the ship, an eighth of a turn apart.
    const volleys::Written pair = {{kHomingSnapTwice, -0.25f, 0.2f}, {kHomingSnapTwice, 0.25f, 0.2f}};
    EXPECT_TRUE(volleys::ShotsAre(pairs, std::vector(pairsAt.size(), pair))) << "the pivot's own homing laser pairs";
    volleys::Written starDue;
    for (int i = 0; i < 8; ++i) starDue.push_back({kLaserStraight, 0.25f * static_cast<float>(i), 0.1f});
    EXPECT_TRUE(volleys::ShotsAre(starLog, std::vector(starAt.size(), starDue))) << "the pivot's star";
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
// bits: pairs (a kind-1 bullet out along the bit's place on the ring, a
// kind-11 straight back) every 8, 4 or 2 frames of the first 16 of each 64
// in their 301 frames out (five such stretches), each pair of a stretch
// 0.015 faster than the last from 0.06. In the second phase's turn of 1600
// frames: a fan bit's homing laser at 0.25 at its frame 60, back from its
// heading (none on easy); the first quarter bit's two star rings (none on
// easy, eight bullets at 0.17 a quarter of a half-turn apart from 0,
// sixteen on hard, the other eight at 0.1075 halfway between them); the
// legs in front of the body (their homing lasers at 0.2 on frames that are
// multiples of 16, 8 or 4 with the frame mod 128 from 61 to 75: once,
// twice or three times in each of three bursts from 1020 to 1359); the
// head's 49 laser volleys from 1301 (two lasers, four, eight; each volley
// 0.01 faster, from 0.2 to 0.68). The turn's counter is moved on past the
// stretches with nothing to count.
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
    std::vector<float> headTurns;  // each volley's lasers from the aim at the ship, in firing order
  };
  const Case cases[] = {
      {0, 16 * 5 * 2 * 2, {8, 56}, {0.06f, 0.075f}, 0, {}, 0, {}, 3 * 1, {128}, 49 * 2, {0.0f, 1.0f}},
      {1,
       16 * 5 * 4 * 2,
       {4, 52},
       {0.06f, 0.075f, 0.09f, 0.105f},
       6,
       {0.25f},
       2 * 8,
       {0.17f},
       3 * 2,
       {8, 120},
       49 * 4,
       {0.0f, 0.5f, 1.0f, 1.5f}},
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
       49 * 8,
       {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    Fight fight(c.difficulty);
    ASSERT_TRUE(fight.ToFirstPhase());
    size_t pairBullets = 0;
    std::vector<int64_t> pairFrames;
    SpeedsSeen pairSpeeds;
    volleys::Log<> pairLog;
    for (int64_t frame = 0; frame < 360; ++frame) {
      const harness::Snapshot<CENormalAttack> bullets;
      fight.game.Step();
      const std::vector<CENormalAttack*> made =
          bullets.New([](const CENormalAttack& b) { return b.kind == 1 || b.kind == 11; });
      pairLog.Note(fight.game, frame, made);
      pairBullets += made.size();
      pairSpeeds.AddAll(made);
      if (!made.empty()) pairFrames.push_back(frame);
    }
    EXPECT_EQ(pairBullets, c.pairBullets) << "the bullet ring's pairs";
    // The 16 bits fire together, each a pair out from the ring along its
    // place on it (an eighth of a half-turn on from the last bit's) and
    // back toward the head.
    std::vector<std::string> pairsOtherwise;
    for (const volleys::Volley& v : pairLog.Volleys()) {
      for (size_t i = 0; i + 1 < v.shots.size() && pairsOtherwise.size() < 4; i += 2) {
        const volleys::Shot& out = v.shots[i];
        const volleys::Shot& back = v.shots[i + 1];
        const float along = volleys::TurnFrom(out.heading, v.shots[0].heading + 0.0625f * static_cast<float>(i));
        if (out.kind == 1 && back.kind == 11 &&
            std::fabs(volleys::TurnFrom(back.heading, out.heading + 1.0f)) < 1e-4f && std::fabs(along) < 1e-4f)
          continue;
        pairsOtherwise.push_back("frame " + std::to_string(v.frame) + ", bit " + std::to_string(i / 2) + ": kinds " +
                                 std::to_string(out.kind) + " and " + std::to_string(back.kind) + " at " +
                                 std::to_string(out.heading) + " and " + std::to_string(back.heading) +
                                 ", the first bit's out at " + std::to_string(v.shots[0].heading));
      }
    }
    EXPECT_EQ(pairsOtherwise, std::vector<std::string>{}) << "the bullet ring's pairs (kind 1 out, kind 11 back)";
    EXPECT_EQ(harness::FrameGaps(pairFrames), c.pairGaps) << "frames between the bullet ring's pairs";
    EXPECT_TRUE(SpeedsAre(pairSpeeds, c.pairSpeeds)) << "the bullet ring's pairs";

    fight.Piece(K::kHead)->life = 0;
    ASSERT_TRUE(fight.StepUntil([&] { return fight.GroupState() == K::kSecondPhase; }, 600));
    int32_t& turn = fight.Piece(K::kGroup)->workInt[K::kFrame];
    size_t fanBitLasers = 0, stars = 0, legVolleys = 0, headLasers = 0;
    std::vector<int64_t> legFrames;
    std::set<std::pair<int32_t, float>> legLasers;  // mode and heading
    SpeedsSeen fanBitLaserSpeeds, starSpeeds, legSpeeds, headSpeeds;
    // The head's volleys by the turn's frame they came on (the head takes
    // the frame the group has just moved on to), each along the head's
    // bearing of the ship as it fired.
    volleys::Log<CENormalLaser001> headVolleys;
    volleys::Log<> starLog;
    volleys::Log<CEHomingLaser001> fanBitLog;
    std::vector<float> fanHeadings;  // the fan bits', as they fire
    const auto count = [&](int32_t until) {
      while (turn < until) {
        const harness::Snapshot<CENormalLaser001> straight;
        const harness::Snapshot<CEHomingLaser001> homing;
        const harness::Snapshot<CENormalAttack> bullets;
        fight.game.Step();
        const std::vector<CENormalLaser001*> head = straight.New();
        headLasers += head.size();
        headSpeeds.AddAll(head);
        headVolleys.Note(fight.game, turn, head);
        headVolleys.LastAlongLine(zet::GetDirectionAngle(fight.Piece(K::kHead)->GetPosition(), gPlayer->GetPosition()));
        bool legs = false;
        fanBitLog.Note(fight.game, turn, homing.New([](const CEHomingLaser001& l) { return l.colour == 2; }));
        if (!fanBitLog.Volleys().empty() && fanHeadings.empty()) {
          for (const P* bit : FindObjects<P>(P::kFreeBit)) fanHeadings.push_back(bit->workFloat[P::kRingAngle]);
        }
        for (const CEHomingLaser001* l : homing.New()) {
          if (l->colour == 3) {
            legs = true;
            legSpeeds.Add(GivenSpeed(*l));
            legLasers.insert({l->mode, l->workFloat[kLaserHeading]});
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
        starLog.Note(fight.game, turn, star);
      }
    };
    count(100);  // the fan of free bits, made at 1
    turn = 415;
    count(470);  // the first quarter bit, made at 420 (the next comes at 480)
    turn = 1015;
    count(1500);
    EXPECT_EQ(fanBitLasers, c.fanBitLasers) << "the fan bits' homing lasers";
    EXPECT_TRUE(SpeedsAre(fanBitLaserSpeeds, c.fanBitLaserSpeeds)) << "the fan bits' homing lasers";
    std::vector<volleys::Written> fanBitTable;
    if (c.fanBitLasers > 0) {
      fanBitTable.emplace_back();
      for (float heading : fanHeadings) fanBitTable.back().push_back({kHomingChase, heading + 1.0f, 0.25f});
    }
    // A chasing laser has turned up to its 0.02 toward the ship in its first
    // frame, where it is read.
    EXPECT_TRUE(volleys::ShotsAre(fanBitLog, fanBitTable, 0.0201f))
        << "the fan bits' homing lasers (mode, heading, speed): back from each bit's heading";
    EXPECT_EQ(stars, c.stars) << "the quarter bit's star rings";
    EXPECT_TRUE(SpeedsAre(starSpeeds, c.starSpeeds)) << "the quarter bit's star rings";
    // Square to the field: eight shootable ones a quarter of a half-turn
    // apart from 0, on hard eight more halfway between them.
    std::vector<volleys::Written> starTable;
    const int32_t rings = c.stars == 0 ? 0 : 2;
    for (int32_t ring = 0; ring < rings; ++ring) {
      starTable.push_back({});
      for (int32_t i = 0; i < 8; ++i) starTable.back().push_back({16, 0.25f * static_cast<float>(i), 0.17f});
      if (c.difficulty != 2) continue;
      for (int32_t i = 0; i < 8; ++i) starTable.back().push_back({6, 0.125f + 0.25f * static_cast<float>(i), 0.1075f});
    }
    EXPECT_TRUE(volleys::ShotsAre(starLog, starTable)) << "the quarter bit's star rings (kind, heading, speed)";
    EXPECT_EQ(legVolleys, c.legVolleys) << "frames the legs in front fired on";
    EXPECT_EQ(harness::FrameGaps(legFrames), c.legGaps) << "frames between the legs' homing lasers";
    EXPECT_TRUE(SpeedsAre(legSpeeds, {0.2f})) << "the legs' homing lasers";
    EXPECT_EQ(legLasers, (std::set<std::pair<int32_t, float>>{{kHomingRise, 0.0f}}))
        << "the legs' homing lasers: rising, and heading up the field";
    EXPECT_EQ(headLasers, c.headLasers) << "the head's laser volleys";
    ASSERT_EQ(headSpeeds.Values().size(), 49u) << "the head's laser volleys: a speed each";
    EXPECT_NEAR(headSpeeds.Values().front(), 0.2f, 1e-5f) << "the head's first laser volley";
    EXPECT_NEAR(headSpeeds.Values().back(), 0.68f, 1e-4f) << "the head's last laser volley";
    // Every fourth frame from 1301 to 1499, each laser of a volley at its
    // turn from the aim, all of it 0.01 faster than the last from 0.2.
    std::vector<int64_t> volleyFrames;
    for (int64_t f = 1304; f <= 1496; f += 4) volleyFrames.push_back(f);
    EXPECT_EQ(headVolleys.Frames(), volleyFrames) << "the frames of the head's laser volleys";
    std::vector<volleys::Written> headTable;
    float speedUp = 0.0f;
    for (size_t v = 0; v < volleyFrames.size(); ++v, speedUp += 0.01f) {
      headTable.emplace_back();
      for (float t : c.headTurns) headTable.back().push_back({kLaserStraight, t, 0.2f + speedUp});
    }
    EXPECT_TRUE(volleys::ShotsAre(headVolleys, headTable)) << "the head's laser volleys, from its aim at the ship";
    EXPECT_TRUE(headVolleys.SoundedWithEach(fight.game, kSeEnemyLaser1)) << "the head's laser volleys";
  }
}

// The second phase's turn of 1600 frames, by its frame: the fan's pivot on
// 1, then single bits on 420 to 840, one every 60 frames: kinds 51, 52, 53,
// 54, 53, 54, 51, 52. The fan's first bit goes straight up the field, the
// others a full turn round from the ship's bearing as the pivot sets up
// (from where it is made, the origin: it takes its place on the head only
// after its first step), and each sprays its first ring from its own
// heading round to it again. A single bit flies out along its heading
// turned round (1.25, 2.25, 2.75, 1.75 half-turns for kinds 51 to 54) at
// 0.25 a frame for 31 frames, then sweeps a cross of four beams for 120
// frames, turning 0.0015 a frame, kinds 51 and 53 one way, 52 and 54 the
// other; on normal its two star rings (kind 16 at 0.17) stand square to
// the field.
TEST(GSBoss05, TheSecondPhasesTurnReleasesItsBitsOnTime) {
  Fight fight;
  ASSERT_TRUE(fight.ToSecondPhase());
  const K* group = fight.Piece(K::kGroup);
  auto* ship = dynamic_cast<CEnemyRender3D*>(gPlayer);
  ASSERT_NE(ship, nullptr);
  ship->modelBlock.x = 4.0f;  // off the middle, so that a bearing is one
  struct Released {
    int32_t kind, turnFrame;
    bool operator==(const Released&) const = default;
  };
  std::vector<Released> released;
  std::vector<float> fanHeadings;
  volleys::Log<> fanRing;
  struct Quarter {
    ObjectRef<P> bit;
    int32_t kind;
    plat::Vector3 from{};
    plat::Vector3 out{};            // where it stopped, from where it set out
    std::vector<float> crossTurns;  // the first beam's heading, frame by frame
    size_t beamFrames = 0;
  };
  std::vector<Quarter> quarters;
  volleys::Log<> stars;
  const auto step = [&] {
    const harness::Snapshot<P> parts;
    const harness::Snapshot<CENormalAttack> bullets;
    const harness::Snapshot<CEneyBeam> beams;
    fight.game.Step();
    const int32_t turn = group->workInt[K::kFrame];
    for (P* p : parts.New()) {
      if (p->kind >= P::kFan && p->kind <= P::kUpperLeft) released.push_back({p->kind, turn});
      if (p->kind == P::kFreeBit) fanHeadings.push_back(p->workFloat[P::kRingAngle]);
      if (p->kind > P::kFreeBit && p->kind <= P::kFreeBit + 4 && quarters.size() < 4)
        quarters.push_back({ObjectRef<P>(p), p->kind, p->GetPosition(), {}, {}, 0});
    }
    if (turn <= 3) fanRing.Note(fight.game, turn, bullets.New(harness::OfKind{2}));
    if (!quarters.empty() && turn < 480) stars.Note(fight.game, turn, bullets.New(harness::OfKind{16}));
    for (Quarter& q : quarters) {
      const P* bit = q.bit.Live();
      if (bit == nullptr) continue;
      const plat::Vector3 at = bit->GetPosition();
      q.out = {at.x - q.from.x, at.y - q.from.y, at.z - q.from.z};
      // Its beams stand a unit out from where it was as it made them (it
      // may still have moved on that frame).
      for (const CEneyBeam* b : beams.New()) {
        const plat::Vector3 head = b->GetPosition();
        const float apart = std::hypot(head.x - at.x, head.z - at.z);
        if (!b->IsHead() || apart < 0.7f || apart > 1.05f) continue;
        if (q.beamFrames++ % 4 == 0) q.crossTurns.push_back(b->yaw);
      }
    }
  };
  while (group->workInt[K::kFrame] < 900) step();
  EXPECT_EQ(released, (std::vector<Released>{{P::kFan, 1},
                                             {P::kLowerLeft, 420},
                                             {P::kUpperRight, 480},
                                             {P::kLowerRight, 540},
                                             {P::kUpperLeft, 600},
                                             {P::kLowerRight, 660},
                                             {P::kUpperLeft, 720},
                                             {P::kLowerLeft, 780},
                                             {P::kUpperRight, 840}}))
      << "the second phase's pivots by the turn's frame";

  const float a = zet::GetDirectionAngle({0.0f, 0.0f, 0.0f}, ship->GetPosition());
  std::vector<float> fanDue{0.0f};
  for (int j = 1; j < 6; ++j) fanDue.push_back(a + 2.0f * static_cast<float>(j) / 6.0f);
  EXPECT_TRUE(harness::FiguresNear(fanHeadings, fanDue, 1e-5f)) << "the fan bits' headings";
  std::vector<volleys::Written> ring(1);
  for (float heading : fanHeadings) {
    for (float t = 0.0f; t <= 2.0f; t += 2.0f / 12.0f) ring[0].push_back({2, heading + t, 0.08f});
  }
  EXPECT_TRUE(volleys::ShotsAre(fanRing, ring)) << "the fan bits' first rings, bit by bit";

  ASSERT_EQ(quarters.size(), 4u);
  struct Flight {
    int32_t kind;
    float along;      // half-turns
    float crossTurn;  // a frame
  };
  const Flight flights[] = {{P::kFreeBit + 1, 1.25f, 0.0015f},
                            {P::kFreeBit + 2, 2.25f, -0.0015f},
                            {P::kFreeBit + 3, 2.75f, 0.0015f},
                            {P::kFreeBit + 4, 1.75f, -0.0015f}};
  for (size_t i = 0; i < 4; ++i) {
    const Quarter& q = quarters[i];
    const Flight& due = flights[i];
    SCOPED_TRACE(testing::Message() << "the single bit of kind " << q.kind);
    EXPECT_EQ(q.kind, due.kind);
    const double along = due.along * 3.141592;
    EXPECT_NEAR(q.out.x, 7.75 * std::sin(along), 1e-3) << "where it stopped, from where it set out";
    EXPECT_NEAR(q.out.z, 7.75 * std::cos(along), 1e-3) << "where it stopped, from where it set out";
    EXPECT_EQ(q.beamFrames, 4u * 120u) << "its cross of four beams for 120 frames";
    ASSERT_EQ(q.crossTurns.size(), 120u);
    EXPECT_EQ(q.crossTurns.front(), 0.0f) << "the cross starts square to the field";
    EXPECT_NEAR(q.crossTurns[1] - q.crossTurns[0], due.crossTurn, 1e-6f) << "the cross's turn a frame";
    EXPECT_NEAR(q.crossTurns.back(), 119.0f * due.crossTurn, 1e-4f) << "the cross's turn over its beams";
  }
  volleys::Written star;
  for (int i = 0; i < 8; ++i) star.push_back({16, 0.25f * static_cast<float>(i), 0.17f});
  EXPECT_EQ(stars.Frames(), (std::vector<int64_t>{421, 451})) << "the first single bit's star rings";
  EXPECT_TRUE(volleys::ShotsAre(stars, {star, star})) << "the first single bit's star rings, square to the field";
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

// Between the phases, counted from the frame the head is spent (H), when
// it blows up (explosion 14): the next frame the main body asks for the
// play camera's third framing and sets off its nine bursts round the legs,
// every fourth frame (explosion 13, 8 out and 10 below it, a quarter-turn
// on each time); the lower pipe changes its model 30 frames on; the legs
// fold 120 frames on, 0.015708 a frame until past a quarter turn, with
// sound 14; on the group's 121st frame the light turns toward ember and
// the lift begins (0.0125 a frame for 29 frames, then 0.025, to 4); held
// 60 frames, the second phase begins and the core is the target.
TEST(GSBoss05, BetweenThePhasesTheMachineFoldsAndLifts) {
  Fight fight(1, false, true);
  const cues::Log& log = *fight.log;
  ASSERT_TRUE(fight.ToFirstPhase());
  fight.Step(10);
  const K* body = fight.Piece(K::kMainBody);
  const K* group = fight.Piece(K::kGroup);
  const P* leg = FindObject<P>(P::kLeg);
  const P* pipe = FindObject<P>(P::kLowerPipe);
  K* core = fight.Piece(K::kCore);
  fight.Piece(K::kHead)->life = 0;
  fight.Step();
  const int64_t spent = fight.game.Frame();
  ASSERT_EQ(fight.GroupState(), K::kFirstPhaseOver);
  // The machine's own figures (not the program's constants), stepped in
  // single precision as the machine steps them.
  int64_t lift = 0;
  for (float y = 0.0f; y < 4.0f;) y += ++lift < 30 ? 0.0125f : 0.025f;
  int64_t fold = 0;
  for (float pitch = 0.0f; !(pitch > 1.570796f); pitch += 0.0157080f) ++fold;
  std::map<int64_t, std::string> groupStates, pipeModels;
  std::vector<int64_t> bursts, legSounds, coreOpen;
  std::vector<std::string> burstPlaces;
  float burstTurn = 0.0f;  // half-turns round the main body, a quarter on each time
  for (int64_t frame = spent + 1; frame <= spent + 400; ++frame) {
    const harness::Snapshot<CEnemyExplode> explosions;
    const int32_t groupBefore = fight.GroupState();
    const int32_t pipeBefore = harness::ModelSlot(pipe);
    const int32_t coreHitBefore = core->hitFlags.shotHit;
    fight.Step();
    if (fight.GroupState() != groupBefore) groupStates[frame] = "group state " + std::to_string(fight.GroupState());
    if (harness::ModelSlot(pipe) != pipeBefore)
      pipeModels[frame] = "lower pipe model " + std::to_string(harness::ModelSlot(pipe));
    if (core->hitFlags.shotHit != coreHitBefore && core->hitFlags.shotHit == kHitTakesDamage) coreOpen.push_back(frame);
    for (const CEnemyExplode* x : explosions.New()) {
      if (x->Kind() != kExplosionBig) continue;
      bursts.push_back(frame);
      const plat::Vector3 at = x->GetPosition(), from = body->GetPosition();
      const double a = burstTurn * 3.141592;
      if (std::fabs(at.x - from.x - 8.0 * std::sin(a)) > 1e-3 || std::fabs(at.y - from.y + 10.0) > 1e-3 ||
          std::fabs(at.z - from.z - 8.0 * std::cos(a)) > 1e-3) {
        burstPlaces.push_back("frame " + std::to_string(frame) + ": (" + std::to_string(at.x - from.x) + ", " +
                              std::to_string(at.y - from.y) + ", " + std::to_string(at.z - from.z) +
                              ") from the main body");
      }
      burstTurn += 0.25f;
    }
  }
  for (const harness::SoundRecord& sound : fight.game.Sounds()) {
    if (sound.slot != kSeMachine2 || sound.frame <= spent) continue;
    if (legSounds.empty() || legSounds.back() != sound.frame) legSounds.push_back(sound.frame);
    EXPECT_EQ(sound.pan, 0) << "sound 14 of the folded legs, centred";
  }

  EXPECT_EQ(log.FramesOf("explosion " + std::to_string(kExplosionBigRings)), std::vector<int64_t>{spent})
      << "the head's blast, as it is spent";
  EXPECT_EQ(log.FrameOf("camera mode 0 preset 3"), spent + 1) << log.Text();
  std::vector<int64_t> nine;
  for (int64_t k = 0; k < 9; ++k) nine.push_back(spent + 2 + 4 * k);
  EXPECT_EQ(bursts, nine) << "the main body's bursts round its legs (frames)";
  EXPECT_EQ(burstPlaces, std::vector<std::string>{}) << "the bursts stand 8 out and 10 below, a quarter-turn apart";
  EXPECT_EQ(
      pipeModels,
      (std::map<int64_t, std::string>{{spent + 30, "lower pipe model " + std::to_string(kModelA5BossPipeFolded)}}));
  EXPECT_EQ(legSounds, std::vector<int64_t>{spent + 120 + fold}) << "sound 14 as the legs have folded";
  EXPECT_GT(leg->modelBlock.pitch, 1.570796f);
  const std::string ember = "light " + std::to_string(kLightToEmber);
  EXPECT_TRUE(cues::RowsAre(log.Framed({ember}), {{spent + 121, ember + " on the group"}}))
      << "the ember light (kind 7) on the group, on its 121st frame after the head"
      << "\n"
      << log.Text({"light"});
  EXPECT_EQ(groupStates, (std::map<int64_t, std::string>{
                             {spent + 121, "group state 4"},
                             {spent + 121 + lift, "group state 5"},
                             {spent + 121 + lift + 60, "group state 6"},
                         }))
      << "the group's states after the head (the lift " << lift << " frames, the hold 60)";
  EXPECT_EQ(group->modelBlock.y, 4.0f) << "lifted";
  EXPECT_EQ(coreOpen, std::vector<int64_t>{spent + 121 + lift + 60}) << "the core opens with the second phase";
  EXPECT_EQ(log.Music().Text(), "1 slot 0 stop; 1 slot 1 play") << "no music between the phases";
}

// A head shield spent in the first phase breaks at once: it lets shots
// through and harms nothing from then on, takes its broken model and
// blows up 1.7 out along its own heading (explosion 13); as the phase
// ends the intact ones turn into plates that block shots, and a broken one
// stays open.
TEST(GSBoss05, AShieldBreaksOutAlongItsHeadingAndTheIntactOnesTurnToPlates) {
  Fight fight;
  ASSERT_TRUE(fight.ToFirstPhase());
  fight.game.Step(2);
  const std::vector<K*> shields = FindObjects<K>(K::kShield);
  ASSERT_EQ(shields.size(), 4u);
  K* broken = shields[1];
  broken->life = 0;
  const harness::Snapshot<CEnemyExplode> before;
  fight.game.Step();
  const std::vector<CEnemyExplode*> blasts = before.New([](const CEnemyExplode& x) { return x.Kind() == 13; });
  ASSERT_EQ(blasts.size(), 1u) << "the shield's blast";
  const plat::Vector3 at = broken->GetPosition(), blast = blasts[0]->GetPosition();
  const float yaw = broken->modelBlock.yaw;
  EXPECT_NEAR(blast.x - at.x, 1.7f * std::sin(yaw), 1e-4f) << "the blast, 1.7 out along the shield's heading";
  EXPECT_NEAR(blast.z - at.z, 1.7f * std::cos(yaw), 1e-4f) << "the blast, 1.7 out along the shield's heading";
  EXPECT_EQ(blast.y, at.y);
  EXPECT_EQ(harness::ModelSlot(broken), kModelA5BossShieldBroken);
  EXPECT_EQ(broken->hitFlags.shotHit, kHitNone);
  EXPECT_EQ(broken->hitFlags.playerHarm, kHarmNone);
  fight.Piece(K::kHead)->life = 0;
  fight.game.Step(2);
  for (const K* shield : shields) {
    SCOPED_TRACE(shield == broken ? "the broken shield" : "an intact shield");
    EXPECT_EQ(shield->hitFlags.shotHit, shield == broken ? kHitNone : kHitBlocks);
    EXPECT_EQ(shield->hitFlags.blastHit, shield == broken ? kHitNone : kHitBlocks);
    EXPECT_EQ(shield->hitFlags.playerHarm, shield == broken ? kHarmNone : kHarmBody);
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
  // Its blast as it ends, then on the second frame after its big one: four
  // rings of 32 explosions a sixteenth of a half-turn apart, flying out at
  // 1.0, 0.8 (explosion 12, the others 2), 0.6 and 0.4.
  struct Blast {
    int32_t kind;
    float vx, vy, vz;
  };
  std::vector<std::vector<Blast>> made;  // by frame, as they were made
  for (int frame = 0; frame < 4; ++frame) {
    const harness::Snapshot<CEnemyExplode> before;
    fight.game.Step();
    made.emplace_back();
    for (const CEnemyExplode* x : before.New())
      made.back().push_back({x->Kind(), x->velocityX, x->velocityY, x->velocityZ});
    if (frame == 0) {
      EXPECT_EQ(core->life, 0);
      EXPECT_EQ(fight.GroupState(), K::kSecondPhaseOver);
      EXPECT_GE(CountObjects<CEnemyItem>(), 1u) << "the item burst";
      EXPECT_EQ(gGameState->score, score);
    }
  }
  const auto ofKind = [](const std::vector<Blast>& xs, int32_t kind) {
    return std::count_if(xs.begin(), xs.end(), [kind](const Blast& x) { return x.kind == kind; });
  };
  EXPECT_EQ(ofKind(made[0], kExplosionBigRings), 1) << "the core's blast on its last frame";
  struct Ring {
    int32_t kind;
    float speed;
  };
  for (const Ring ring : {Ring{kExplosionMedium, 1.0f}, Ring{kExplosionBlast, 0.8f}, Ring{kExplosionMedium, 0.6f},
                          Ring{kExplosionMedium, 0.4f}}) {
    std::vector<int> directions(32, 0);
    for (int frame = 0; frame < 4; ++frame) {
      for (const Blast& x : made[static_cast<size_t>(frame)]) {
        if (x.kind != ring.kind) continue;
        for (int k = 0; k < 32; ++k) {
          const double a = k * 0.0625 * 3.141592;
          if (std::fabs(x.vx - ring.speed * std::sin(a)) < 1e-5 && x.vy == 0.0f &&
              std::fabs(x.vz - ring.speed * std::cos(a)) < 1e-5) {
            directions[static_cast<size_t>(k)] += frame == 2 ? 1 : 100;
          }
        }
      }
    }
    EXPECT_EQ(directions, std::vector<int>(32, 1))
        << "the big blast's ring at " << ring.speed << " (explosion " << ring.kind
        << "): once in each direction on the second frame after the end (100 for one on another frame)";
  }
}

// The end: the unlock byte only in normal play; the end's camera script,
// following the group, and the boss track stopped on the controller's next
// frame (nothing else of the music); the explosions every fourth frame
// (explosion 12) and every 32nd (13) between the group's frames 10 and
// 360, then the finale on its 360th: the giant blast (16), the screen flash
// at 3.0 and the light's dip, once each; the final boss made once, only when
// the controller holds a stage, which it tells once; the controller goes
// 300 frames after the hand-over.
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
    Fight fight(1, c.withStage, true);
    const cues::Log& log = *fight.log;
    gSaveHeader.unlock[kUnlockArea5Boss] = 0;
    gGameMode = c.gameMode;
    ASSERT_TRUE(fight.ToSecondPhase());
    fight.Piece(K::kCore)->life = 0;
    // The core ends the second phase; the group's next frame is its end.
    ASSERT_TRUE(fight.StepUntil([&] { return fight.GroupState() == K::kExploding; }, 3));
    const int64_t beaten = fight.game.Frame();
    EXPECT_EQ(gSaveHeader.unlock[kUnlockArea5Boss], c.unlock);
    // The explosions, the finale on their last frame, and the hand-over on
    // the controller's next move.
    size_t made = 0;
    int64_t sinkingAt = -1, handOverAt = -1;
    for (int64_t frame = 1; frame <= kExplosions + 10; ++frame) {
      const harness::Snapshot<GSLastBoss> before;
      fight.Step();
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

    EXPECT_TRUE(cues::RowsAre(log.Framed({"camera 505"}), {{beaten, "camera 505 on the group"}}))
        << "the end's camera script follows the group"
        << "\n"
        << log.Text({"camera"});
    EXPECT_EQ(log.Music().On(beaten + 1), std::vector<std::string>{"slot 1 stop"}) << log.Music().Text();
    const int64_t finale = beaten + kExplosions;
    cues::Rows music;
    for (const harness::MusicRecord& r : log.Music().Records())
      if (r.frame <= finale) music.emplace_back(r.frame, r.event);
    EXPECT_EQ(music, (cues::Rows{{1, "slot 0 stop"}, {1, "slot 1 play"}, {beaten + 1, "slot 1 stop"}}))
        << "the music from the start to the finale: " << log.Music().Text();
    // The group's count runs from 0 on the frame after the second phase.
    std::vector<int64_t> blasts, big;
    for (int64_t f = 11; f < kExplosions; ++f) {
      if (f % 4 == 0) blasts.push_back(beaten + 1 + f);
      if (f % 32 == 0) big.push_back(beaten + 1 + f);
    }
    // After the core's own blast, on the frame after the group's end.
    const auto after = [&](int32_t kind) {
      std::vector<int64_t> at;
      for (int64_t f : log.FramesOf("explosion " + std::to_string(kind)))
        if (f > beaten + 1) at.push_back(f);
      return at;
    };
    EXPECT_EQ(after(kExplosionBlast), blasts) << "the group's explosions";
    EXPECT_EQ(after(kExplosionBig), big) << "the group's larger explosions";
    EXPECT_EQ(log.FramesOf("explosion " + std::to_string(kExplosionGiant)), std::vector<int64_t>{finale})
        << "the finale's giant blast";
    EXPECT_EQ(log.FramesOf("flash 3.0"), std::vector<int64_t>{finale}) << log.Text();
    const std::string dip = "light " + std::to_string(kLightDip);
    EXPECT_TRUE(cues::RowsAre(log.Framed({dip}), {{finale, dip + " on the group"}}))
        << "the light's dip hangs on the group"
        << "\n"
        << log.Text({"light"});

    fight.Step(handOverAt + kControllerLingers - 1 - (kExplosions + 10));
    ASSERT_TRUE(fight.controller.Live()) << "the controller went before its " << kControllerLingers
                                         << " frames after the hand-over";
    fight.Step();
    EXPECT_FALSE(fight.controller.Live())
        << "the controller outlasted its " << kControllerLingers << " frames after the hand-over";
    gGameMode = 0;
  }
}

// A fan of 4, 6 or 8 bits: the first straight up the field, the others a
// full turn round from the ship's bearing (from where their pivot is made,
// the origin), a 4th, 6th or 8th of it apart. A fan bit's rings: from its
// own heading round to it again (9, 13 or 17 bullets, the last on the
// first direction, 2/8, 2/12 or 2/16 apart), and half a step round (8, 16
// or 32, from 1/8, 1/16 or 1/32 on); its bits cannot be hit, and they all
// go when the second phase ends.
TEST(GSBoss05, FanBitsSprayTheirRingsAndGoWithTheSecondPhase) {
  struct Case {
    int32_t difficulty, bits, ring, halfRing;
  };
  const Case cases[] = {{0, 4, 9, 8}, {1, 6, 13, 16}, {2, 8, 17, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(harness::DifficultyName(c.difficulty));
    Fight fight(c.difficulty);
    ASSERT_TRUE(fight.ToSecondPhase());
    ASSERT_TRUE(fight.StepUntil([&] { return CountObjects<P>(P::kFreeBit) > 0; }, 10));
    EXPECT_EQ(CountObjects<P>(P::kFreeBit), static_cast<size_t>(c.bits));
    std::vector<float> headings;
    for (const P* bit : FindObjects<P>(P::kFreeBit)) headings.push_back(bit->workFloat[P::kRingAngle]);
    const float a = zet::GetDirectionAngle({0.0f, 0.0f, 0.0f}, gPlayer->GetPosition());
    std::vector<float> headingsDue{0.0f};
    for (int32_t j = 1; j < c.bits; ++j) headingsDue.push_back(a + 2.0f * static_cast<float>(j) / c.bits);
    EXPECT_TRUE(harness::FiguresNear(headings, headingsDue, 1e-5f)) << "the fan bits' headings";
    SpeedsSeen ringSpeeds;
    const auto fanBullets = [&](int64_t frames, volleys::Log<>& log) {
      size_t made = 0;
      for (int64_t frame = 0; frame < frames; ++frame) {
        const harness::Snapshot<CENormalAttack> before;
        fight.game.Step();
        const std::vector<CENormalAttack*> ring = before.New(harness::OfKind{2});
        log.Note(fight.game, frame, ring);
        made += ring.size();
        ringSpeeds.AddAll(ring);
      }
      return made;
    };
    volleys::Log<> rings, halfRings;
    EXPECT_EQ(fanBullets(2, rings), static_cast<size_t>(c.bits * c.ring)) << "the fan bits' first rings";
    // Each drifts out along its heading at 0.08.
    for (const P* bit : FindObjects<P>(P::kFreeBit)) {
      const float h = bit->workFloat[P::kRingAngle] * 3.141592f;
      EXPECT_NEAR(bit->velocityX, 0.08f * std::sin(h), 1e-5f) << "a fan bit's drift across, heading " << h;
      EXPECT_NEAR(bit->velocityZ, 0.08f * std::cos(h), 1e-5f) << "a fan bit's drift along, heading " << h;
    }
    ASSERT_TRUE(fight.StepUntil([&] { return FindObject<P>(P::kFreeBit)->workInt[P::kFrame] == 64; }, 70));
    EXPECT_EQ(fanBullets(1, halfRings), static_cast<size_t>(c.bits * c.halfRing)) << "the fan bits' half-step rings";
    EXPECT_TRUE(SpeedsAre(ringSpeeds, {0.08f})) << "the fan bits' rings";
    // Each bit's ring in turn, its steps summed in single precision.
    const auto ringOf = [&](int32_t bullets, bool half) {
      volleys::Written ring;
      const float step = 2.0f / static_cast<float>(half ? bullets : bullets - 1);
      for (float heading : headings) {
        for (float t = half ? step / 2.0f : 0.0f; t <= 2.0f; t += step) ring.push_back({2, heading + t, 0.08f});
      }
      return ring;
    };
    EXPECT_TRUE(volleys::ShotsAre(rings, {ringOf(c.ring, false)})) << "the fan bits' first rings, bit by bit";
    EXPECT_TRUE(volleys::ShotsAre(halfRings, {ringOf(c.halfRing, true)})) << "the fan bits' half-step rings";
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
}  // namespace area5_test::gsboss05_test
