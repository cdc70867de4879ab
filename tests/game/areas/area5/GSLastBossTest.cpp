// The final boss: its entrance (the whirlpool, the parts and the approach),
// the rules that move its battles on (the relayed damage of the first, the
// destroyed-parts counts, the turn-around's end, the last battle's time
// limit), its destruction's length and single stage phase, and the
// controller's choice between the ending and the game-over caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Render3DObject.h"
#include "game/areas/area5/Area5Models.h"
#include "game/areas/area5/lastboss/GEnemyA05P01.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/lastboss/GSLastBossparts.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/frontend/ContinueScreen.h"
#include "game/objects/ShipFace.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/system/EnemySystem.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace area5_test {
namespace {

using harness::ModelSlot;

using harness::GameHarness;
using B = GSLastBoss;
using P = GSLastBossparts;

size_t BoxesOf(const CEnemyGlobal* part) {
  size_t n = 0;
  for (const CEnemyDamageObject* box : harness::FindObjects<CEnemyDamageObject>()) n += GetOwner(box) == part;
  return n;
}

// A game of area 5 with no stage, a ship nothing can hit, and the final
// boss called in.
struct Fight {
  Fight() : game({.area = 5, .draw = harness::DrawMode::kDrop}) {
    harness::ShipInPlay(0.0f, -6.0f, 100000);
    controller = MakeGSLastBoss();
    game.Step();
    body = harness::FindObject<GSLastBoss>(B::kBody);
  }
  bool StepUntil(const std::function<bool()>& test, int64_t budget) {
    for (int64_t i = 0; i < budget; ++i) {
      if (test()) return true;
      game.Step();
    }
    return test();
  }
  int32_t State() const { return body ? body->workInt[B::kState] : -1; }

  GameHarness game;
  ObjectRef<> controller;
  ObjectRef<GSLastBoss> body;
};

// The entrance, frame by frame of the body's wait: the caption at 180, the
// whirlpool at 1080, the front, the pivots (with their halves, hands and
// banners) and the body's own model at 1140, the arm hub at 1200; then the
// approach, which ends on the first frame the body is below z -4 with the
// wings, and the roll upright to y 0. Until the body has settled nothing
// of it can be hurt; then the front can.
TEST(GSLastBoss, TheEntranceBringsItsPiecesAtTheirFramesAndSettlesBeforeAnythingCanBeHit) {
  Fight f;
  ASSERT_NE(f.body.Get(), nullptr);
  EXPECT_EQ(gMapScrollEnabled, 0);
  EXPECT_EQ(f.body->modelBlock.scale, B::kBodyScale);
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kAppearanceGlow), 1u);
  const auto frame = [&] { return f.body->workInt[B::kFrame]; };
  ASSERT_TRUE(f.StepUntil([&] { return frame() == B::kWhirlpoolFrame - 1; }, 2000));
  EXPECT_EQ(harness::CountObjects<GEnemyA05P01>(), 0u);
  f.game.Step();
  EXPECT_EQ(harness::CountObjects<GEnemyA05P01>(GEnemyA05P01::kRoot), 1u);
  ASSERT_TRUE(f.StepUntil([&] { return frame() == B::kPartsFrame; }, 100));
  EXPECT_EQ(ModelSlot(f.body.Get()), kModelA5LastBossBody);
  for (int32_t kind : {P::kFront, P::kPivotLeft, P::kPivotRight, P::kHalfLeft, P::kHalfRight, P::kHandLeft,
                       P::kHandRight, P::kBannerUpperLeft, P::kBannerLowerRight}) {
    EXPECT_EQ(harness::CountObjects<GSLastBossparts>(kind), 1u) << "kind " << kind;
  }
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kArmHub), 0u);
  ASSERT_TRUE(f.StepUntil([&] { return frame() == B::kArmHubFrame + 1; }, 100));
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kArmHub), 1u);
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
  EXPECT_LT(lastZ, B::kApproachEnd);
  EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kWing), 2u);
  ASSERT_TRUE(f.StepUntil([&] { return f.State() == B::kFrontFight; }, 200));
  EXPECT_EQ(f.body->GetY(), 0.0f);
  EXPECT_EQ(f.body->GetRoll(), 0.0f);
  EXPECT_EQ(f.body->hitFlags.shotHit, kHitBlocks);
  f.game.Step();
  const GSLastBossparts* front = harness::FindObject<GSLastBossparts>(P::kFront);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->hitFlags.shotHit, kHitTakesDamage);
  EXPECT_EQ(front->hitFlags.playerHarm, kHarmAttack);
  EXPECT_EQ(harness::FindObject<GSLastBossparts>(P::kHalfLeft)->hitFlags.shotHit, kHitBlocks);
}

// Opens flat in front of the ship, grows for 60 frames, holds 300, closes
// in 60 and goes with its layers; nothing of it can hit or be hit.
TEST(GSLastBoss, TheWhirlpoolOpensHoldsAndClosesIn420Frames) {
  GameHarness game({.area = 5, .draw = harness::DrawMode::kDrop});
  auto* root = new GEnemyA05P01(GEnemyA05P01::kRoot, nullptr, 0.0f, -5.0f, 14.0f);
  const ObjectRef<> alive(root);
  game.Step();
  ASSERT_EQ(harness::CountObjects<GEnemyA05P01>(), 4u);
  const GEnemyA05P01* upper = harness::FindObject<GEnemyA05P01>(GEnemyA05P01::kUpper);
  for (const GEnemyA05P01* piece : harness::FindObjects<GEnemyA05P01>()) {
    EXPECT_EQ(piece->hitFlags.shotHit, kHitNone);
    EXPECT_EQ(piece->hitFlags.playerHarm, kHarmNone);
  }
  game.Step(60);
  EXPECT_NEAR(root->modelBlock.scale, 12.0f, 1e-4f);
  EXPECT_EQ(upper->GetPosition().z, 14.0f);
  EXPECT_EQ(upper->GetPosition().y, -5.0f);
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
    body->life = B::kBodyLife - c.damage;
    body->Move();
    EXPECT_EQ(body->workInt[B::kRelayed], c.relayed);
    EXPECT_EQ(body->life, B::kBodyLife);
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
      {B::kFirstBattle, 1, B::kFirstBattle},
      {B::kFirstBattle, 2, B::kRecentre},
      {B::kArmBattle, 7, B::kArmBattle},
      {B::kArmBattle, 8, B::kTurnAround},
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
  body->workInt[B::kDestroyed] = B::kRootsToDestroy;
  body->Move();
  ASSERT_EQ(body->workInt[B::kState], B::kTurnAround);
  EXPECT_EQ(body->GetRoll(), 6.283184f);
  int steps = 0;
  float deepest = 0.0f;
  while (body->workInt[B::kState] == B::kTurnAround && steps < 1000) {
    body->Move();
    ++steps;
    deepest = std::min(deepest, body->GetY());
    if (steps == B::kTurnWait) {
      EXPECT_EQ(body->GetY(), -2.0f) << "still for 180 frames";
    }
  }
  EXPECT_NEAR(steps, B::kTurnWait + 400, 2);
  EXPECT_NEAR(deepest, -5.0f, 1e-3f);
  EXPECT_EQ(body->workInt[B::kState], B::kFinalStart);
  EXPECT_EQ(body->GetY(), 0.0f);
  EXPECT_EQ(body->GetZ(), 7.0f);
  EXPECT_EQ(body->GetYaw(), 0.0f);
  EXPECT_NEAR(body->GetRoll(), 0.0f, 1e-4f);
  EXPECT_EQ(body->workInt[B::kDestroyed], 0);
  KillObject(body);
  game.Step();
}

// Left alone, the last battle gives up when its frame reaches 1791 for the
// fifth time (8959 frames in): here from the start of its fifth cycle.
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
  EXPECT_EQ(body->life, B::kBodyLife);
  body->workInt[B::kCycles] = B::kGiveUpCycles - 1;
  game.Step(B::kFinalCycle - 2);
  EXPECT_EQ(body->kind, B::kBody);
  game.Step();
  EXPECT_EQ(body->kind, B::kDestruction);
  EXPECT_EQ(body->workInt[B::kState], B::kFallStart);
  EXPECT_EQ(body->life, 0);
  KillObject(body);
  game.Step();
}

// From the kill to the body's removal: 842 frames, the stage phase raised
// once on the first, the score display off after the 240-frame fall; then
// the controller waits 60 frames and chooses. A full game in normal play
// asks for the ending and counts area 5 reached (never lowering the
// record); a game of one area, a replay, or a game whose ship is gone
// shows the game-over caption, stopping the ship when there is one.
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
    Fight f;
    gGameState->startArea = c.startArea;
    gSaveHeader.highestArea = c.highestBefore;
    gGameState->statusDisplay = 1;
    gStagePhase = 10;
    // Straight to the last battle, which the kill ends.
    f.body->workInt[B::kState] = B::kFinalBattle;
    f.body->life = 0;
    f.game.Step();
    ASSERT_EQ(f.body->kind, B::kDestruction);
    f.game.Step();
    EXPECT_EQ(gStagePhase, 11);
    f.game.Step(B::kFallFrames - 1);
    EXPECT_EQ(gGameState->statusDisplay, 1);
    f.game.Step();
    EXPECT_EQ(gGameState->statusDisplay, 0);
    EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kFinaleGlow), 0u);
    f.game.Step();
    EXPECT_EQ(harness::CountObjects<GSLastBossparts>(P::kFinaleGlow), 1u);
    f.game.Step(842 - B::kFallFrames - 3);
    ASSERT_NE(f.body.Live(), nullptr) << "the 841st frame";
    f.game.Step();
    EXPECT_EQ(f.body.Live(), nullptr) << "removed on the 842nd";
    EXPECT_EQ(gStagePhase, 11) << "raised once";
    if (!c.ship) KillObject(gPlayer);
    f.game.Step();
    EXPECT_EQ(harness::CountObjects<GSLastBossparts>(), 0u) << "the glows went with it";
    if (!c.ship) {
      ASSERT_EQ(gPlayer, nullptr);
    }
    f.game.Step(B::kChoiceFrames - 2);
    EXPECT_EQ(gSceneRequest, -1) << "not a frame early";
    EXPECT_EQ(harness::CountObjects<CGameOverCtrl>(), 0u);
    // Only the frame of the choice plays back.
    gGameMode = c.gameMode;
    f.game.Step();
    gGameMode = 0;
    EXPECT_EQ(gSceneRequest, c.sceneRequested);
    EXPECT_EQ(gSaveHeader.highestArea, c.highestAfter);
    EXPECT_EQ(harness::CountObjects<CGameOverCtrl>(), c.gameOver ? 1u : 0u);
    if (c.gameOver && c.ship) {
      EXPECT_EQ(GetPlayerState(), kPlayerReset);
    }
    f.game.Step(100);
    EXPECT_EQ(harness::CountObjects<CGameOverCtrl>(), c.gameOver ? 1u : 0u) << "one caption";
  }
}

// Each kind as the body and its pieces make it: figures, boxes, links.
TEST(GSLastBossparts, EveryKindIsBuiltFromItsRow) {
  struct Row {
    int32_t kind;
    int32_t maker;  // the kind that makes it: 1 the body, 0 none
    int32_t model;
    int32_t life, points;
    float scale;
    int32_t hit, harm, destruction;
    uint8_t targets;
    size_t boxes;
    bool owned;
  };
  constexpr int32_t kBlock = kHitBlocks, kTake = kHitTakesDamage, kLives = kDestroyLivesOn;
  // clang-format off
  const Row rows[] = {
      // kind                 maker          model life   points  scale   hit       harm        destruction             tg boxes owned
      {P::kPivotLeft,         1,             100,  1,     0,      1.0f,   kBlock,   kHarmBody,  kDestroyQuietly,        0, 0,    false},
      {P::kHandLeft,          P::kPivotLeft, 410,  12000, 100000, 1.0f,   kBlock,   kHarmBody,  kLives,                 1, 4,    true},
      {P::kBannerLowerLeft,   P::kPivotLeft, 413,  12000, 100000, 1.0f,   kTake,    kHarmAttack, kLives,                1, 3,    true},
      {P::kHalfLeft,          P::kPivotLeft, 402,  12000, 100000, 1.0f,   kBlock,   kHarmBody,  kLives,                 1, 4,    false},
      {P::kWing,              1,             417,  1,     0,      0.0f,   kHitNone, kHarmNone,  kDestroyQuietly,        0, 0,    false},
      {P::kFront,             1,             415,  8000,  60000,  1.0f,   kBlock,   kHarmBody,  kDestroyQuietly,        1, 4,    false},
      {P::kArmHub,            1,             100,  4000,  10000,  1.0f,   kBlock,   kHarmBody,  kDestroyQuietly,        1, 0,    false},
      {P::kRootRight,         P::kArmHub,    100,  4000,  10000,  1.0f,   kBlock,   kHarmBody,  kDestroyQuietly,        1, 0,    false},
      {P::kJointRight,        P::kRootRight, 100,  4000,  10000,  1.0f,   kBlock,   kHarmBody,  kDestroyQuietly,        1, 0,    true},
      {P::kSegmentUpperRight, P::kJointRight, 407, 1,     0,      1.0f,   kBlock,   kHarmBody,  kLives,                 0, 8,    true},
      {P::kSeekerBit,         0,             416,  500,   2500,   5.0f,   kHitNone, kHarmNone,  kDestroyWithItem,       1, 0,    false},
      {P::kDroneBit,          0,             416,  300,   2500,   1.0f,   kTake,    kHarmNone,  kDestroyWithItemRing,   1, 0,    false},
      {53,                    0,             406,  1,     0,      4.375f, kHitNone, kHarmNone,  kLives,                 0, 8,    false},
      {P::kFinaleGlow,        1,             353,  1,     0,      16.0f,  kBlock,   kHarmBody,  kDestroyQuietly,        0, 0,    true},
      {15,                    0,             -1,   1,     0,      1.0f,   kBlock,   kHarmBody,  kLives,                 0, 0,    false},
  };
  // clang-format on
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
    CEnemyGlobal* maker = r.maker == 1 ? static_cast<CEnemyGlobal*>(body) : r.maker == 0 ? nullptr : find(r.maker);
    ASSERT_TRUE(r.maker <= 1 || maker != nullptr);
    auto* part = new GSLastBossparts(r.kind, 1.0f, 2.0f, 3.0f, maker);
    made.push_back(part);
    EXPECT_EQ(ModelSlot(part), r.model);
    EXPECT_EQ(part->life, r.life);
    EXPECT_EQ(part->points, r.points);
    EXPECT_EQ(part->modelBlock.scale, r.scale);
    EXPECT_EQ(part->hitFlags.shotHit, r.hit);
    EXPECT_EQ(part->hitFlags.blastHit, r.hit);
    EXPECT_EQ(part->hitFlags.playerHarm, r.harm);
    EXPECT_EQ(part->destructionClass, r.destruction);
    EXPECT_EQ(part->homingTarget, r.targets);
    EXPECT_EQ(part->saberTarget, r.targets);
    EXPECT_EQ(part->chainByte, 0) << "nothing of the boss counts for the chain";
    EXPECT_EQ(BoxesOf(part), r.boxes);
    const bool free = maker == nullptr || r.kind == P::kFinaleGlow;
    EXPECT_EQ(GetParent(part), free ? nullptr : maker);
    EXPECT_EQ(GetOwner(part), r.owned ? maker : nullptr);
    // Only the free kinds start where they are told.
    EXPECT_EQ(part->GetPosition().z, (free && r.kind != 15) ? 3.0f : 0.0f);
  }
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
}  // namespace area5_test
