// The stage-controller base: the frame it runs around an area's script
// (the scene guard, the script, the view), the signals other objects raise,
// the hand-over at the area's end, and how objects find their stage.
#include <gtest/gtest.h>

#include <vector>

#include "game/areas/common/StageController.h"
#include "game/objects/PlayHooks.h"
#include "game/player/Player.h"
#include "game/save/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/screen/System2dDrawObject.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

namespace stage_controller_test {

namespace {

using harness::GameHarness;

// A script that notes each frame it runs and the signals it is given.
class TestStage final : public CStageController {
 public:
  TestStage(int32_t scene, ViewYaw yaw) : CStageController(scene, yaw) {}

  using CStageController::Blend;
  using CStageController::HandOver;

  // Counts the frames in which the base let the script run, so a stage that leaves with its scene
  // can be told from one that ran once more.
  int scriptFrames = 0;
  std::vector<StageSignal> signals;
  // When true, kMidBossDone is noted but not passed to the base, as an area with its own answer
  // would do; every other signal still reaches the base.
  bool overrideMidBoss = false;

 protected:
  void Script() override { ++scriptFrames; }
  void OnSignal(StageSignal signal) override {
    // Noted before the early return, so a signal the override swallows still counts in the list.
    signals.push_back(signal);
    if (overrideMidBoss && signal == StageSignal::kMidBossDone) return;
    CStageController::OnSignal(signal);
  }
};

// A stand-in of the tests' and benches' kind.
class StandInStage final : public CStageController {
 public:
  // The StandIn tag selects a separate base constructor, which takes no scene or yaw mode;
  // RunningStage must pass over a stage made this way.
  StandInStage() : CStageController(StandIn{}) {}
  void Move() override {}
};

// A piece of scenery that hangs below whatever it is given.
class Piece final : public CEnemyRender3D {
 public:
  // A null parent leaves the piece at the top of its own chain, which gives the StageOf test a
  // chain without a stage.
  explicit Piece(CEnemyGlobal* parent) : CEnemyRender3D(0) {
    if (parent != nullptr) SetParent(this, parent);
  }
  void Move() override {}
};

// Counts the flashes present now, whoever made them, so a caller compares a count from before with
// one from after.
size_t CountFlashes() {
  size_t n = 0;
  for (const CSystem2dDrawObject* o : harness::FindObjects<CSystem2dDrawObject>())
    if (o->kind == CSystem2dDrawObject::kFlash) ++n;
  return n;
}

TEST(StageController, StartsAsEveryStageDoes) {
  GameHarness game;
  // Both globals are made non-zero first, so the zeros read afterwards can only come from the
  // constructor.
  gStagePhase = 7;
  gStageViewBlend.weight = 0.5f;
  auto* stage = new TestStage(gCurrentScene, CStageController::ViewYaw::kKept);
  EXPECT_EQ(gStagePhase, 0);
  EXPECT_EQ(gStageViewBlend.weight, 0.0f);
  EXPECT_EQ(stage->GetPosition().x, 0.0f);
  EXPECT_EQ(stage->modelBlock.scale, 1.0f);
  EXPECT_EQ(stage->listChoice, 0);
  EXPECT_EQ(stage->hitFlags.shotHit, kHitBlocks);
  EXPECT_EQ(stage->hitFlags.blastHit, kHitBlocks);
  EXPECT_EQ(stage->hitFlags.playerHarm, kHarmBody);
  EXPECT_EQ(stage->halfExtentX, 0.0f) << "never in the target list";
}

TEST(StageController, RunsItsScriptThenBuildsItsViewAndLeavesWithItsScene) {
  GameHarness game;
  auto* blended = new TestStage(gCurrentScene, CStageController::ViewYaw::kBlended);
  auto* kept = new TestStage(gCurrentScene, CStageController::ViewYaw::kKept);
  // Set after both stages are made, because the constructor puts the weight back to 0. With yawA
  // at 0, these figures give a yaw of 3.141592 * 0.5 * 0.5, about 0.785, clearly apart from the 0
  // a kKept stage holds.
  gStageViewBlend.yawB = 0.5f;
  gStageViewBlend.rollA = 0.25f;
  gStageViewBlend.weight = 0.5f;
  game.Step();
  for (const TestStage* s : {blended, kept}) {
    EXPECT_EQ(s->scriptFrames, 1);
    EXPECT_EQ(s->modelBlock.worldMatrixFlag, 1);
    // Both yaw modes must build the same world matrix; they differ only in modelBlock.yaw, checked
    // after the loop. The exact comparison holds because the same function gets the same inputs.
    const plat::Matrix expected = StageViewMatrix(gStageViewBlend, s->GetPosition());
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_EQ(s->modelBlock.world.m[r][c], expected.m[r][c]);
  }
  EXPECT_EQ(blended->modelBlock.yaw, StageViewYaw(gStageViewBlend));
  EXPECT_EQ(kept->modelBlock.yaw, 0.0f);

  // Another scene: gone at once, without a frame of script or view.
  ObjectRef<TestStage> ref(kept);
  // The step above left this flag at 1; cleared by hand, it shows whether the next Move builds a
  // view.
  kept->modelBlock.worldMatrixFlag = 0;
  gCurrentScene = gCurrentScene + 1;
  kept->Move();
  EXPECT_TRUE(kept->IsDead());
  EXPECT_EQ(kept->scriptFrames, 1);
  EXPECT_EQ(kept->modelBlock.worldMatrixFlag, 0);
}

TEST(StageController, SignalsMoveTheScriptOnUnlessTheAreaSaysOtherwise) {
  GameHarness game;
  auto* stage = new TestStage(gCurrentScene, CStageController::ViewYaw::kKept);
  // Starting from 6 shows that each signal adds one to the sub-state: six signals take it to 12.
  stage->SubState() = 6;
  for (StageSignal s : {StageSignal::kSetPieceDone, StageSignal::kMidBossPhase, StageSignal::kMidBossDone,
                        StageSignal::kBossPhase, StageSignal::kBossDown, StageSignal::kScrollStopped})
    stage->Signal(s);
  EXPECT_EQ(stage->SubState(), 12);
  EXPECT_EQ(gStagePhase, 0) << "the base leaves the phase to the area";
  // The seventh signal is swallowed by the override, so the sub-state stays at 12 while the list
  // grows to 7.
  stage->overrideMidBoss = true;
  stage->Signal(StageSignal::kMidBossDone);
  EXPECT_EQ(stage->SubState(), 12);
  EXPECT_EQ(stage->signals.size(), 7u);

  stage->SetPlatformPose({3.0f, 42.0f});
  EXPECT_EQ(stage->Platform().x, 3.0f);
  EXPECT_EQ(stage->Platform().height, 42.0f);
}

TEST(StageController, BlendsTheViewAtItsOwnRate) {
  GameHarness game;
  auto* stage = new TestStage(gCurrentScene, CStageController::ViewYaw::kKept);
  constexpr EasedBlend kUp{true, 0.25f, 0.5f, true, 0.999f};
  float weight = 0.0f, rate = 0.0f;
  for (int frame = 0; frame < 10; ++frame) {
    // The reference steps its own weight and rate from 0, where the new stage also starts, so the
    // two must agree exactly on every frame.
    const bool expected = StepEasedBlend(kUp, weight, rate);
    EXPECT_EQ(stage->Blend(kUp), expected) << frame;
    EXPECT_EQ(gStageViewBlend.weight, weight);
    EXPECT_EQ(stage->BlendRate(), rate);
  }
}

int gGameOvers = 0;

// To the next area, or after the last one to the ending, which a replay
// never reaches: the ship stops there under the caption instead.
TEST(StageController, HandsOverAFullGameAndShowsGameOverForOneArea) {
  // One hand-over and its outcome. In these cases it is full when startArea is 0, except for the
  // ending with gameMode 1.
  struct Case {
    const char* what;
    int32_t startArea;
    int32_t gameMode;
    int32_t nextScene;
    // -1 leaves the saved highest area as it was.
    int32_t highestArea;
    bool full;
    int32_t savedHighest;
    // True only where the ending was asked for but the hand-over is not full.
    bool shipStops;
  };
  constexpr int32_t kNext = kSceneArea1 + 2;
  const Case cases[] = {
      {"a full game", 0, 0, kNext, 1, true, 1, false},
      {"the highest area kept", 0, 0, kNext, -1, true, 0, false},
      {"a full game played back", 0, 1, kNext, 1, true, 1, false},
      {"one area", 2, 0, kNext, 1, false, 0, false},
      {"the ending", 0, 0, kSceneEnding, 4, true, 4, false},
      {"the ending played back", 0, 1, kSceneEnding, 4, false, 0, true},
      {"the last area alone", 5, 0, kSceneEnding, 4, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness game({.area = c.startArea});
    CEnemyPlayer* ship = harness::ShipInPlay(0.0f, -6.0f);
    // A reference to the live hooks, so the copy in `saved` is what allows them to be put back.
    PlayHooks& hooks = GetPlayHooks();
    const PlayHooks saved = hooks;
    hooks.showGameOver = [] { ++gGameOvers; };
    gSaveHeader.highestArea = 0;
    gGameOvers = 0;
    gGameMode = c.gameMode;
    auto* stage = new TestStage(gCurrentScene, CStageController::ViewYaw::kKept);
    // Set after the stage is made, so a -1 read later means HandOver requested no scene.
    gSceneRequest = -1;
    const size_t flashes = CountFlashes();
    EXPECT_EQ(stage->HandOver(c.nextScene, c.highestArea), c.full);
    EXPECT_EQ(gSceneRequest, c.full ? c.nextScene : -1);
    const bool ending = c.full && c.nextScene == kSceneEnding;
    // A full hand-over to another area adds one flash; one to the ending clears the objects
    // instead. The counts are unsigned, so a lost flash would wrap to a huge number and fail too.
    EXPECT_EQ(CountFlashes() - flashes, c.full && !ending ? 1u : 0u);
    EXPECT_EQ(gClearAllObjects, ending ? 1 : 0) << "nothing of play follows into the ending";
    EXPECT_EQ(gGameOvers, c.full ? 0 : 1);
    EXPECT_EQ(gSaveHeader.highestArea, c.savedHighest);
    EXPECT_EQ(ship->state == kPlayerReset, c.shipStops);
    // The checks above are EXPECTs, which carry on after a failure, so this restoring is still
    // reached; an ASSERT would return before it.
    gGameMode = 0;
    gClearAllObjects = 0;
    hooks = saved;
  }
}

TEST(StageController, ObjectsFindTheStageAtTheTopOfTheirParentChain) {
  GameHarness game;
  auto* stage = new TestStage(gCurrentScene, CStageController::ViewYaw::kKept);
  auto* holder = new Piece(stage);
  // Two links below the stage, so the search has to climb past the direct parent.
  auto* part = new Piece(holder);
  EXPECT_EQ(StageOf(part), stage);
  EXPECT_EQ(StageOf(stage), stage);
  const CEnemyGlobal* constPart = part;
  EXPECT_EQ(StageOf(constPart), stage);
  // A chain without a stage at its top has none.
  EXPECT_EQ(StageOf(new Piece(new Piece(nullptr))), nullptr);
}

// What the enemy map makes hangs below nothing: it finds the stage of the
// running scene, the last one made, never a stand-in; none once it is gone.
TEST(StageController, WhatTheMapMakesFindsTheRunningStage) {
  GameHarness game;
  auto* first = new TestStage(gCurrentScene, CStageController::ViewYaw::kKept);
  EXPECT_EQ(RunningStage(), first);
  auto* second = new TestStage(gCurrentScene, CStageController::ViewYaw::kKept);
  EXPECT_EQ(RunningStage(), second);
  // Made last, yet the running stage must still be `second`.
  new StandInStage;
  EXPECT_EQ(RunningStage(), second);
  // No frame is stepped after this, so the lookup must already refuse the stage that was just
  // killed, and must not fall back to `first`.
  KillObject(second);
  EXPECT_EQ(RunningStage(), nullptr) << "not while it goes, nor the one before";
}

TEST(StageController, TheMapScrollStopsAndStarts) {
  GameHarness game;
  // Stopped before it is started, so each value checked is the result of the call just above it.
  StopMapScroll();
  EXPECT_EQ(gMapScrollEnabled, 0);
  StartMapScroll();
  EXPECT_EQ(gMapScrollEnabled, 1);
}

}  // namespace

}  // namespace stage_controller_test
