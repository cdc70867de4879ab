// Area 3's map mid-boss: its pieces' figures, the running stage it tells
// once at the end of its wings' phase and once at its body's end whichever
// way they end, the parts lost by wing and arm wrecks, and the volleys that
// change with the difficulty (counts, speeds, directions, frames).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawSink.h"
#include "game/areas/area3/Area3Models.h"
#include "game/areas/area3/enemies/EnemyFactoryArea03.h"
#include "game/areas/area3/midboss/GEnemyMB03.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/NormalAttack.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/ObjectLink.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area3_midboss_test {
namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using K = GEnemyMB03;

// The body's last phase: three cycles of 500 frames.
constexpr int32_t kBodyCycles = 3, kBodyCycleFrames = 500;
// An arm's wreck bursts for 30 frames and then goes.
constexpr int32_t kArmWreckFrames = 30;

// Every kind as its row builds it: figures, hit boxes, how it hangs on its
// maker, where it sits.
TEST(GEnemyMB03, ConstructionTable) {
  using harness::BoxFigures;
  using harness::Figures;
  using harness::Hangs;
  constexpr int32_t kBlock = kHitBlocks, kLives = kDestroyLivesOn;
  const auto cube = [](float h) { return plat::Vector3{h, h, h}; };
  const std::vector<BoxFigures> shieldBoxes = {
      {{0, 0, 0}, cube(0.5f)}, {{0, 0, 0.2f}, cube(0.7f)}, {{0, 0, -0.2f}, cube(0.7f)}};
  const auto wingBoxes = [&](float s) {
    std::vector<BoxFigures> boxes;
    for (int i = 0; i < 6; ++i) {
      const float f = static_cast<float>(i);
      boxes.push_back({{s * (0.15f + 0.1f * f), 0, -0.05f - 0.085f * f}, cube(0.3f)});
      boxes.push_back({{s * (0.15f + 0.1f * f), 0, -0.2f - 0.065f * f}, cube(0.3f)});
    }
    return boxes;
  };
  const std::vector<BoxFigures> armBoxes = {
      {{0, 0.16f, -0.2f}, cube(0.6f)}, {{0, 0.16f, -0.5f}, cube(0.6f)}, {{0, 0.16f, -0.8f}, cube(0.6f)}};
  const auto piece = [&](int32_t model, Hangs hangs, plat::Vector3 half) {
    return Figures{
        .model = model, .hit = kBlock, .harm = kHarmBody, .destruction = kLives, .half = half, .hangs = hangs};
  };
  const auto wing = [&](int32_t model, float s) {
    return Figures{.model = model,
                   .life = 3000,
                   .points = 8000,
                   .hit = kBlock,
                   .harm = kHarmBody,
                   .destruction = kLives,
                   .half = {0, 0, 0},
                   .homing = 1,
                   .aim = 1,
                   .hangs = Hangs::kParent,
                   .boxes = wingBoxes(s)};
  };
  const auto arm = [&](int32_t model) {
    return Figures{.model = model,
                   .life = 6000,
                   .points = 10000,
                   .hit = kBlock,
                   .harm = kHarmBody,
                   .destruction = kLives,
                   .half = cube(0.5f),
                   .homing = 1,
                   .aim = 1,
                   .bladeStop = 1,
                   .hangs = Hangs::kParent,
                   .boxes = armBoxes};
  };
  Figures leftShield = piece(127, Hangs::kParentAndOwner, cube(0.7f));
  leftShield.boxes = shieldBoxes;
  Figures rightShield = piece(128, Hangs::kParentAndOwner, cube(0.7f));
  rightShield.boxes = shieldBoxes;
  struct Row {
    int32_t kind;
    Figures figures;
    plat::Vector3 at;  // its place on its parent
  };
  const Row rows[] = {
      {K::kLeftShield, leftShield, {-0.6f, 0, 0}},
      {K::kRightShield, rightShield, {0.6f, 0, 0}},
      {K::kLeftWing, wing(125, -1.0f), {-0.76f, 0, 0.02f}},
      {K::kRightWing, wing(126, 1.0f), {0.76f, 0, 0.02f}},
      {K::kLeftArm, arm(129), {-0.6f, -0.16f, -0.49f}},
      {K::kRightArm, arm(130), {0.6f, -0.16f, -0.49f}},
      {K::kLeftClaw, piece(131, Hangs::kParentAndOwner, cube(0.4f)), {0, 0.16f, -1.1f}},
      {K::kRightClaw, piece(131, Hangs::kParentAndOwner, cube(0.4f)), {0, 0.16f, -1.1f}},
  };
  GameHarness game;
  gMapScrollEnabled = 1;
  auto* controller = static_cast<K*>(EnemyFactoryArea03().CreateEnemy(6, 3));
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(gMapScrollEnabled, 0) << "made, the controller stops the map";
  EXPECT_TRUE(
      harness::BuiltAs(*controller, nullptr, {.model = 100, .hit = kBlock, .harm = kHarmBody, .half = {0, 0, 0}}));
  EXPECT_TRUE(harness::IsAt(controller->GetPosition(), {0, 0, 15}));
  auto* body = new K(nullptr, K::kBody);
  EXPECT_TRUE(harness::BuiltAs(*body, nullptr,
                               {.model = 124,
                                .scale = 3.3f,
                                .life = 9000,
                                .points = 15000,
                                .hit = kBlock,
                                .harm = kHarmBody,
                                .destruction = kLives,
                                .half = cube(0.7f),
                                .homing = 1,
                                .aim = 1,
                                .bladeStop = 1,
                                .boxes = {{{0.3f, 0, 0.4f}, cube(0.5f)},
                                          {{0, 0, 0.5f}, cube(0.5f)},
                                          {{-0.3f, 0, 0.4f}, cube(0.5f)},
                                          {{0.4f, 0, 0}, cube(0.7f)},
                                          {{-0.4f, 0, 0}, cube(0.7f)},
                                          {{0.3f, 0, -0.3f}, cube(0.5f)},
                                          {{0, 0, -0.4f}, cube(0.5f)},
                                          {{-0.3f, 0, -0.3f}, cube(0.5f)}}}));
  EXPECT_TRUE(harness::IsAt(body->GetPosition(), {0, -40, 4}));
  auto* arm0 = new K(body, K::kLeftArm);
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    CEnemyGlobal* parent = r.kind >= K::kLeftClaw ? static_cast<CEnemyGlobal*>(arm0) : body;
    const K& e = *new K(parent, r.kind);
    EXPECT_TRUE(harness::BuiltAs(e, parent, r.figures));
    EXPECT_EQ(e.workFloat[K::kOffsetX], r.at.x);
    EXPECT_EQ(e.workFloat[K::kOffsetY], r.at.y);
    EXPECT_EQ(e.workFloat[K::kOffsetZ], r.at.z);
  }
  EXPECT_FLOAT_EQ(arm0->modelBlock.pitch, 3.141592f) << "the arms start folded";
  EXPECT_FLOAT_EQ(FindObject<K>(K::kLeftClaw)->modelBlock.roll, 1.570796f);
  EXPECT_FLOAT_EQ(FindObject<K>(K::kRightClaw)->modelBlock.roll, -1.570796f);
}

// The body as the controller makes it, its pieces made on its first frame;
// a test moves it straight to the phase it looks at. The ship cannot be
// hit, so the game runs on whatever the test takes.
struct Fight {
  explicit Fight(int32_t difficulty = 1)
      : game({.difficulty = difficulty, .draw = harness::DrawMode::kDrop, .shipCannotBeHit = true}) {
    stage = new harness::StillStage(harness::StillStage::Running{});
    body = new K(nullptr, K::kBody);
    game.Step();
  }
  void Enter(int32_t state, int32_t counter = 0) {
    body->workInt[K::kState] = state;
    body->workInt[K::kCounter] = counter;
    body->modelBlock.y = 0.0f;
    if (state == K::kBodyPhase) body->modelBlock.yaw = 3.141592f;
  }
  static K* Piece(int32_t kind) { return FindObject<K>(kind); }
  // Steps until the test holds; false after the budget.
  testing::AssertionResult StepUntil(const std::function<bool()>& test, int64_t budget) {
    return harness::StepUntil(game, test, budget);
  }

  GameHarness game;
  // What the map makes hangs below nothing: the stage it tells is the
  // running one.
  harness::StillStage* stage = nullptr;
  K* body = nullptr;
};

// The stage hears once at the end of the wings' phase (kMidBossPhase),
// whichever way it ends (both wings broken in the first cycle: on the
// frame after their wrecks count them, as the body moves before its
// pieces; or the 2400 frames over), and once at the body's end
// (kMidBossDone: destroyed, survived, or destroyed on the frame its last
// cycle ends: then it is a wreck).
TEST(GEnemyMB03, TellsTheStageOnceAtEachEndWhicheverWayItComes) {
  struct Case {
    const char* name;
    int32_t state;
    std::function<void(Fight&)> act;  // from the phase's first frame
    int64_t risesAfter;               // frames from then to the signal
    bool wreck;                       // the body a wreck then
  };
  const Case cases[] = {
      {"both wings broken at frame 100", K::kWingsPhase,
       [](Fight& f) {
         f.game.Step(100);
         Fight::Piece(K::kLeftWing)->life = 0;
         Fight::Piece(K::kRightWing)->life = 0;
       },
       103, false},
      {"the wings' phase timed out", K::kWingsPhase, [](Fight&) {}, 2400, false},
      {"the body destroyed", K::kBodyPhase,
       [](Fight& f) {
         f.game.Step(50);
         f.body->life = 0;
       },
       51, true},
      {"the body survived its three cycles", K::kBodyPhase, [](Fight&) {}, 1500, false},
      {"the body destroyed as its last cycle ends", K::kBodyPhase,
       [](Fight& f) {
         f.body->workInt[K::kCycles] = kBodyCycles - 1;
         f.body->workInt[K::kCounter] = kBodyCycleFrames - 1;
         f.body->life = 0;
       },
       1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fight f;
    f.Enter(c.state);
    const int64_t from = f.game.Frame();
    c.act(f);
    int64_t rose = -1;
    while (f.game.Frame() - from < 2600) {
      f.game.Step();
      if (!f.stage->signals.empty() && rose < 0) {
        rose = f.game.Frame() - from;
        EXPECT_EQ(f.body->kind == K::kBodyWreck, c.wreck);
        EXPECT_EQ(f.body->workInt[K::kState], c.wreck ? 0 : c.state + 1);
      }
    }
    EXPECT_EQ(rose, c.risesAfter) << "the frames from the phase's first to the signal";
    const StageSignal end = c.state == K::kWingsPhase ? StageSignal::kMidBossPhase : StageSignal::kMidBossDone;
    EXPECT_EQ(f.stage->signals, std::vector<StageSignal>{end});
  }
}

// A wing's wreck counts as lost on its first frame; an arm's only when it
// goes, 30 frames into its bursts, with its claw; both arms lost end the
// arms' phase.
TEST(GEnemyMB03, WingWrecksCountAtOnceArmWrecksWhenTheyGo) {
  Fight f;
  f.Enter(K::kWingsPhase);
  f.game.Step(10);
  K* wing = Fight::Piece(K::kLeftWing);
  ASSERT_NE(wing, nullptr);
  EXPECT_EQ(wing->hitFlags.shotHit, kHitTakesDamage);
  wing->life = 0;
  f.game.Step();
  EXPECT_EQ(wing->kind, K::kWingWreck);
  EXPECT_EQ(f.body->workInt[K::kPartsLost], 0);
  f.game.Step();
  EXPECT_EQ(f.body->workInt[K::kPartsLost], 1);

  // The turn-over: the other wing is wrecked unbroken (its wreck counts
  // too, cleared as the turn-over ends) and the arms unfold.
  f.Enter(K::kTurnOver);
  ASSERT_TRUE(f.StepUntil([&] { return f.body->workInt[K::kState] == K::kArmsPhase; }, 200));
  EXPECT_EQ(f.body->workInt[K::kPartsLost], 0);
  EXPECT_EQ(CountObjects<K>(K::kWingWreck), 0u) << "the wing wrecks go as the arms' phase starts";
  f.game.Step();
  K* arm = Fight::Piece(K::kLeftArm);
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(arm->modelBlock.pitch, 0.0f) << "unfolded";
  const ObjectRef<K> leftArm(arm);
  arm->life = 0;
  f.game.Step();
  EXPECT_EQ(arm->kind, K::kArmWreck);
  int64_t frames = 0;
  while (leftArm.Live() != nullptr && frames < 100) {
    EXPECT_EQ(f.body->workInt[K::kPartsLost], 0) << frames;
    f.game.Step();
    ++frames;
  }
  EXPECT_EQ(frames, kArmWreckFrames + 1) << "a frame to set out, then 30 of bursts";
  EXPECT_EQ(f.body->workInt[K::kPartsLost], 1);
  EXPECT_EQ(CountObjects<K>(K::kLeftClaw), 0u);
  Fight::Piece(K::kRightArm)->life = 0;
  ASSERT_TRUE(f.StepUntil([&] { return f.body->workInt[K::kState] == K::kTurnToFace; }, 40));
}

// What the difficulty changes, from its three-entry tables: the fan's
// speed layers (4, 5 or 6 at each heading, from 0.16 each 0.0625 faster:
// 48, 60 or 72 bullets); the aimed ring's directions (0.4, 0.2 or 0.1 of a
// half-turn apart: 5, 10 or 20 of them, each a pair from the two guns in
// five layers from 0.12: 50, 100 or 200 bullets); the shields' rings (on
// every 16th, 12th or 8th frame of their counter below 120: 7, 9 or 14 a
// cycle, seven bullets at 0.33 from each shield).
TEST(GEnemyMB03, VolleysByDifficulty) {
  struct Case {
    int32_t difficulty;
    size_t fan;
    int32_t fanLayers;
    size_t aimedRing;
    float ringStep;  // half-turns between its directions
    size_t shieldRings;
    int32_t shieldEvery;  // frames of the shields' counter
  };
  const Case cases[] = {{0, 48, 4, 50, 0.4f, 7, 16}, {1, 60, 5, 100, 0.2f, 9, 12}, {2, 72, 6, 200, 0.1f, 14, 8}};
  constexpr int kBulletHeading = 0;  // a bullet's work float: its heading as fired
  const auto speeds = [](const std::vector<CENormalAttack*>& bullets) {
    std::vector<float> s;
    for (const CENormalAttack* b : bullets) s.push_back(b->initialSpeed);
    std::sort(s.begin(), s.end());
    return s;
  };
  // `layers` speeds from `from`, each 0.0625 faster, each `times` over.
  const auto layered = [](float from, int32_t layers, size_t times) {
    std::vector<float> s;
    for (int32_t i = 0; i < layers; ++i) s.insert(s.end(), times, from + static_cast<float>(i) * 0.0625f);
    return s;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
    Fight f(c.difficulty);
    f.Enter(K::kArmsPhase, 0);
    const harness::Snapshot<CENormalAttack> beforeFan;
    f.game.Step();
    const std::vector<CENormalAttack*> fan = beforeFan.New(harness::OfKind{5});
    EXPECT_EQ(fan.size(), c.fan) << "the fan's bullets";
    EXPECT_TRUE(harness::FiguresNear(speeds(fan), layered(0.16f, c.fanLayers, 2 * 6)))
        << "the fan's speeds: six headings a gun, two guns";

    f.Enter(K::kArmsPhase, 420);
    const harness::Snapshot<CENormalAttack> beforeRing;
    f.game.Step();
    const std::vector<CENormalAttack*> ring = beforeRing.New(harness::OfKind{6});
    EXPECT_EQ(ring.size(), c.aimedRing) << "the aimed ring's bullets";
    EXPECT_TRUE(harness::FiguresNear(speeds(ring), layered(0.12f, 5, c.aimedRing / 5))) << "the aimed ring's speeds";
    // Its directions from the first, each the middle of the two guns' pair
    // (a + d + 0.001 and a + d - 0.001), in its slowest layer.
    std::vector<float> headings;
    const float slowest = speeds(ring).empty() ? 0.0f : speeds(ring).front();
    for (const CENormalAttack* b : ring)
      if (b->initialSpeed == slowest) headings.push_back(b->workFloat[kBulletHeading]);
    std::sort(headings.begin(), headings.end());
    std::vector<float> directions, expected;
    for (size_t i = 0; i + 1 < headings.size(); i += 2)
      directions.push_back((headings[i] + headings[i + 1]) / 2.0f - (headings[0] + headings[1]) / 2.0f);
    for (float a = 0.0f; a < 2.0f; a += c.ringStep) expected.push_back(a);
    EXPECT_TRUE(harness::FiguresNear(directions, expected, 1e-5f)) << "the aimed ring's directions from the first";

    // The shields fire from the body's turn, one cycle of 500 frames of
    // their own counter.
    f.Enter(K::kTurnToFace);
    const K* shield = Fight::Piece(K::kLeftShield);
    ASSERT_NE(shield, nullptr);
    std::vector<int32_t> ringsAt;  // the shields' counter at each ring
    std::vector<std::vector<float>> ringSpeeds;
    for (int frame = 0; frame < 501; ++frame) {
      const int32_t counter = shield->workInt[K::kCounter];
      const harness::Snapshot<CENormalAttack> before;
      f.game.Step();
      const std::vector<CENormalAttack*> made = before.New(harness::OfKind{5});
      if (made.empty()) continue;
      ringsAt.push_back(counter);
      ringSpeeds.push_back(speeds(made));
    }
    std::vector<int32_t> every;
    for (int32_t at = c.shieldEvery; at < 120; at += c.shieldEvery) every.push_back(at);
    EXPECT_EQ(ringsAt.size(), c.shieldRings) << "the shields' rings in a cycle";
    EXPECT_EQ(ringsAt, every) << "the shields' counter at each ring";
    EXPECT_TRUE(
        harness::VolleysNear(ringsAt, ringSpeeds, std::vector(ringsAt.size(), std::vector<float>(2 * 7, 0.33f))))
        << "the shields' rings: seven bullets each at 0.33";
  }
}

}  // namespace
}  // namespace area3_midboss_test
