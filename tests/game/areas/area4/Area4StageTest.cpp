// Area 4's stage, scroll master and scenery through the headless harness:
// the master's wraps by sub-phase, each set of tile rows laid once at its
// trigger and left behind at its sub-phase, the braking onto the shaft and
// the boss it brings, the mid-boss's report moving the script on, the clear
// of a full game and of a game of one area, and the pieces' rules that
// decide what shows (the sky pieces' alpha, the sea bases' places, the dark
// dome, the shaft cover's beams). The whole stage's timeline is checked by
// the whole-area runs (AreaRunTest.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/SceneLighting.h"
#include "game/areas/area4/boss/GSBoss04.h"
#include "game/areas/area4/stage/BG004BgObjMst.h"
#include "game/areas/area4/stage/BG004BgObject.h"
#include "game/areas/area4/stage/BGArea004.h"
#include "game/combat/EnemyBeam.h"
#include "game/frontend/ContinueScreen.h"
#include "game/objects/SoundEffects.h"
#include "game/save/SaveData.h"
#include "game/scenery/BackGroundBbObject.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/harness/GameHarness.h"

namespace area4_stage_test {
namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using M = CBG004_BgObjMst;
using T = CBG004_BgObject;

// A phase the script never enters: the stage runs no step of its own and
// leaves its scroll speed and height to the test.
constexpr int32_t kQuietPhase = 12;

// Where the scroll stops, over the boss's shaft.
constexpr float kStopZ = -5280.0f;
// The shaft cover's beams, by the frames since it was laid: full from 512,
// narrowing from 576, over by 640.
constexpr int32_t kBeamFrom = 512, kBeamFadeFrom = 576, kBeamUntil = 640;

// Area 4 made as the scene switch makes it, its set-up run, then held
// still: the master laid its sea and waits in sub-phase 1.
struct Stage {
  Stage() : game({.area = 4, .playScene = &MakeArea4Stage, .draw = harness::DrawMode::kDrop}) {
    game.Step();
    stage = FindObject<CBGArea004>();
    master = FindObject<M>();
    gStagePhase = kQuietPhase;
  }
  // One frame in `phase` (which the stage's step may move on), then quiet.
  void StepIn(int32_t phase) {
    gStagePhase = phase;
    game.Step();
    if (gStagePhase == phase) gStagePhase = kQuietPhase;
  }
  void SetMaster(int32_t subPhase, float z) {
    master->workInt[M::kSubPhase] = subPhase;
    master->workFloat[M::kZ] = z;
  }
  // Where the master's tiles of a kind lie in its frame, as (x, y, z).
  std::multiset<std::tuple<float, float, float>> Places(int32_t kind) const {
    std::multiset<std::tuple<float, float, float>> places;
    for (const T* tile : FindObjects<T>(kind)) {
      if (GetParent(tile) == master)
        places.insert({tile->workFloat[T::kPlaceX], tile->workFloat[T::kPlaceY], tile->workFloat[T::kPlaceZ]});
    }
    return places;
  }
  std::map<int32_t, size_t> Tiles() const {
    std::map<int32_t, size_t> counts;
    for (const T* tile : FindObjects<T>()) {
      if (GetParent(tile) == master) ++counts[tile->kind];
    }
    return counts;
  }
  GameHarness game;
  CBGArea004* stage = nullptr;
  M* master = nullptr;
};

TEST(Area4ScrollMaster, WrapsByARowOverTheSeaTwoRowsElsewhereAndNeverIntoTheTunnel) {
  struct Case {
    int32_t subPhase;
    float z;  // before a frame at speed -1
    float zAfter;
    int32_t subAfter;
  };
  const Case cases[] = {
      {M::kBeforeRise, -600.0f, -601.0f, M::kBeforeRise},  // no wrap before the rise
      {M::kOverTheSea, -518.5f, -519.5f, M::kOverTheSea},
      {M::kOverTheSea, -519.0f, -440.0f, M::kOverTheSea},  // at the threshold itself
      {M::kCityFirstWrap, -1079.5f, -840.5f, M::kOverTheCity},
      {M::kOverTheCity, -1559.5f, -1320.5f, M::kOverTheCity},
      {M::kIntoTheTunnel, -2000.0f, -2001.0f, M::kIntoTheTunnel},
      {M::kIntoTheTunnel, -2039.5f, -2040.5f, M::kInTheTunnel},  // into the tunnel without a jump
      {M::kInTheTunnel, -2519.5f, -2280.5f, M::kInTheTunnel},
      {M::kInnerFirstWrap, -3479.5f, -3240.5f, M::kInTheInnerArea},
      {M::kInTheInnerArea, -3479.5f, -3240.5f, M::kInTheInnerArea},
      {M::kShaftFirstWrap, -4439.5f, -4200.5f, M::kBeforeTheShaft},
      {M::kBeforeTheShaft, -4439.5f, -4200.5f, M::kBeforeTheShaft},
  };
  Stage s;
  for (const Case& c : cases) {
    SCOPED_TRACE("the master in its sub-phase " + std::to_string(c.subPhase) + " at z " + std::to_string(c.z));
    s.stage->ScrollZ() = -1.0f;
    s.SetMaster(c.subPhase, c.z);
    s.game.Step();
    EXPECT_FLOAT_EQ(s.master->Z(), c.zAfter);
    EXPECT_EQ(s.master->SubPhase(), c.subAfter);
  }
}

// Rows of tiles 120 apart from z0, one row for each x, as the master lays them.
std::multiset<std::tuple<float, float, float>> Rows(std::initializer_list<float> xs, float z0, int count,
                                                    float y = 0.0f) {
  std::multiset<std::tuple<float, float, float>> places;
  for (float x : xs) {
    for (int k = 0; k < count; ++k) places.insert({x, y, z0 + 120.0f * static_cast<float>(k)});
  }
  return places;
}

// Each set of rows, once, where the master lays it in its frame: the sea
// and the cliff at the start; the wall at 660 and nine rows of city from
// 720, in three columns 120 apart; the tunnel's entrances at 1800 and seven
// rows of its inside from 1920; its exit at 2760 and seven rows of floor
// from 2880; the gate at 3720 and seven rows of deck in three columns from
// 3840; four more from 4680 and the shaft's cover at 5280.
TEST(Area4ScrollMaster, LaysEachSetOfRowsOnceAtItsTriggerAndLeavesThemBehindBySubPhase) {
  Stage s;
  using Counts = std::map<int32_t, size_t>;
  EXPECT_EQ(s.Tiles(), (Counts{{T::kWater, 2}, {T::kCliff, 1}}));
  using Places = std::multiset<std::tuple<float, float, float>>;
  EXPECT_EQ(s.Places(T::kWater), (Places{{0.0f, 43.0f, 0.0f}, {0.0f, 43.0f, 360.0f}})) << "the water";
  EXPECT_EQ(s.Places(T::kCliff), (Places{{-80.0f, 44.0f, -120.0f}})) << "the cliff";

  // The rise begins: over the sea, the cliff left behind.
  s.stage->SubState() = 1;
  s.StepIn(1);
  EXPECT_EQ(s.master->SubPhase(), M::kOverTheSea);
  EXPECT_EQ(s.Tiles(), (Counts{{T::kWater, 2}}));

  // The city: a wall and nine rows in each of three columns, once (the
  // scenery high enough that the sink goes on).
  s.stage->SubState() = 4;
  s.stage->Height() = -4.0f;
  for (int i = 0; i < 3; ++i) s.StepIn(2);
  EXPECT_EQ(s.Tiles(), (Counts{{T::kWater, 2}, {T::kCity, 27}, {T::kWall, 3}}));
  const std::initializer_list<float> columns = {-120.0f, 0.0f, 120.0f};
  EXPECT_EQ(s.Places(T::kWall), Rows(columns, 660.0f, 1));
  EXPECT_EQ(s.Places(T::kCity), Rows(columns, 720.0f, 9));

  // The tunnel, once the script reaches the mid-boss; phase 3 took the water.
  s.SetMaster(M::kOverTheCity, -1400.0f);
  s.stage->SubState() = 0;
  for (int i = 0; i < 3; ++i) s.StepIn(CBGArea004::kMidBossPhase);
  EXPECT_EQ(s.Tiles(), (Counts{{T::kCity, 27}, {T::kWall, 3}, {T::kTunnelEntrance, 3}, {T::kTunnelInside, 7}}));
  EXPECT_EQ(s.master->SubPhase(), M::kIntoTheTunnel);
  EXPECT_EQ(s.Places(T::kTunnelEntrance), Rows(columns, 1800.0f, 1));
  EXPECT_EQ(s.Places(T::kTunnelInside), Rows({0.0f}, 1920.0f, 7));
  s.SetMaster(M::kIntoTheTunnel, -2040.0f);
  s.game.Step();
  EXPECT_EQ(s.Tiles(), (Counts{{T::kWall, 3}, {T::kTunnelInside, 7}})) << "the city and the entrances behind";

  // The tunnel's exit and the floor beyond, in the frame the script enters
  // phase 8 (the stage's step of phase 7's last sub-state makes it).
  s.stage->SubState() = 2;
  s.StepIn(CBGArea004::kMidBossPhase);
  EXPECT_EQ(s.Tiles(), (Counts{{T::kWall, 3}, {T::kTunnelInside, 7}, {T::kTunnelExit, 1}, {T::kInnerFloor, 7}}));
  EXPECT_EQ(s.Places(T::kTunnelExit), Rows({0.0f}, 2760.0f, 1));
  EXPECT_EQ(s.Places(T::kInnerFloor), Rows({0.0f}, 2880.0f, 7));
  gStagePhase = kQuietPhase;
  s.SetMaster(M::kInnerFirstWrap, -3480.0f);
  s.game.Step();
  EXPECT_EQ(s.Tiles(), (Counts{{T::kWall, 3}, {T::kInnerFloor, 7}})) << "the tunnel behind";

  // The inner area, then the approach and the shaft cover.
  s.StepIn(9);
  s.StepIn(9);
  EXPECT_EQ(s.Tiles(), (Counts{{T::kWall, 3}, {T::kInnerFloor, 7}, {T::kInnerGate, 1}, {T::kInnerDeck, 21}}));
  EXPECT_EQ(s.Places(T::kInnerGate), Rows({0.0f}, 3720.0f, 1));
  EXPECT_EQ(s.Places(T::kInnerDeck), Rows(columns, 3840.0f, 7));
  s.SetMaster(M::kShaftFirstWrap, -4440.0f);
  s.game.Step();
  s.StepIn(CBGArea004::kBrakingPhase);
  s.StepIn(CBGArea004::kBrakingPhase);
  EXPECT_EQ(s.Tiles(),
            (Counts{{T::kWall, 3}, {T::kInnerFloor, 7}, {T::kInnerGate, 1}, {T::kInnerDeck, 33}, {T::kShaftCover, 1}}));
  Places decks = Rows(columns, 3840.0f, 7);
  decks.merge(Rows(columns, 4680.0f, 4));
  EXPECT_EQ(s.Places(T::kInnerDeck), decks);
  EXPECT_EQ(s.Places(T::kShaftCover), Rows({0.0f}, 5280.0f, 1));
}

TEST(Area4ScrollMaster, BrakesToAStopExactlyOverTheShaftAndBringsOneBoss) {
  Stage s;
  s.SetMaster(M::kBeforeTheShaft, -4300.0f);
  gStagePhase = CBGArea004::kBrakingPhase;
  s.stage->Counter() = 0;
  s.game.Step();  // lays the shaft, at the stage's scroll speed of phase 1
  ASSERT_EQ(s.master->SubPhase(), M::kBraking);
  s.stage->ScrollZ() = -2.0f;
  s.game.Step();
  EXPECT_EQ(s.stage->Scroll().z, -2.0f) << "full speed while more than 64 are left";
  int64_t frames = 0;
  while (s.master->SubPhase() == M::kBraking && frames < 5000) {
    const float z = s.master->Z();
    s.game.Step();
    ++frames;
    if (s.master->SubPhase() == M::kBraking) {
      ASSERT_LE(s.master->Z(), z) << "never backwards";
      ASSERT_LE(s.stage->Scroll().z, -0.01f) << "at least 0.01 until the stop";
    }
  }
  ASSERT_EQ(s.master->SubPhase(), M::kStopped);
  EXPECT_EQ(s.master->Z(), kStopZ) << "exactly";
  EXPECT_EQ(s.stage->Scroll().z, 0.0f);
  EXPECT_EQ(gStagePhase, CBGArea004::kBossPhase);
  EXPECT_EQ(s.stage->SubState(), 1);
  EXPECT_EQ(s.stage->Counter(), 0) << "the stage's step ran first in the frame; the stop restarts its counter";
  EXPECT_EQ(FindObjects<GSBoss04>(GSBoss04::kController).size(), 1u);
  s.game.Step(100);
  EXPECT_EQ(s.master->Z(), kStopZ) << "the scenery stands still for the fight";
  EXPECT_EQ(FindObjects<GSBoss04>(GSBoss04::kController).size(), 1u) << "made once";
}

// The boss's end reaches the stage (kBossDown), which has the master end
// its course at once; the master's report of it the next frame
// (kSetPieceDone) is the boss beaten, and only in the fight.
TEST(Area4ScrollMaster, TheBeatenBossEndsTheScriptAndTheMasterGoesWithItsTiles) {
  Stage s;
  s.SetMaster(M::kStopped, kStopZ);
  gStagePhase = CBGArea004::kBrakingPhase;
  s.stage->Signal(StageSignal::kSetPieceDone);
  EXPECT_EQ(gStagePhase, CBGArea004::kBrakingPhase) << "no report before the fight";
  gStagePhase = CBGArea004::kBossPhase;
  s.stage->Signal(StageSignal::kBossDown);
  EXPECT_EQ(s.master->SubPhase(), M::kBossBeaten);
  EXPECT_EQ(gStagePhase, CBGArea004::kBossPhase);
  EXPECT_EQ(s.stage->SubState(), 0);
  s.game.Step();
  EXPECT_EQ(gStagePhase, CBGArea004::kBossBeatenPhase);
  EXPECT_EQ(s.master->SubPhase(), M::kDone);
  s.game.Step();
  EXPECT_EQ(gStagePhase, CBGArea004::kClearPhase) << "the stage takes it up in the next frame";
  EXPECT_EQ(FindObject<M>(), nullptr);
  for (const T* tile : FindObjects<T>()) {
    EXPECT_TRUE(tile->kind == T::kSkyDome || tile->kind == T::kSkyPiece) << "only the stage's own pieces stay";
  }
}

// The area's first frame sets its haze (from 70 to 120) at once, brings
// the sky's billboard with the area's light and starts the opening camera
// script on the ship, with the area's caption; the rise comes next.
TEST(Area4Stage, ItsFirstFrameLaysTheHazeAndStartsTheOpeningCameraOnTheShip) {
  GameHarness game({.area = 4, .playScene = &MakeArea4Stage, .draw = harness::DrawMode::kDrop});
  cues::Log scene(game);
  scene.Name(gPlayer, "the ship");
  scene.NameBy([](const CEnemyGlobal* o) -> std::string {
    return dynamic_cast<const BackGroundBbObject001*>(o) != nullptr ? "the sky's billboard" : "";
  });
  gFog->SetRange(0.0f, 0.0f);
  scene.StepWith([&] { game.Step(); }, 1);
  EXPECT_TRUE(cues::RowsAre(scene.Marked(), {{1, "light 99 on the sky's billboard"},
                                             {1, "camera 401 on the ship"},
                                             {1, "camera mode 1 preset 0"},
                                             {1, "camera sequence on"},
                                             {1, "ship held"},
                                             {1, "caption 4"}}))
      << "the area's first frame";
  EXPECT_EQ(gFog->start, 70.0f) << "the haze";
  EXPECT_EQ(gFog->end, 120.0f) << "the haze";
  EXPECT_EQ(CountObjects<CSystem2dDrawObject>(CSystem2dDrawObject::kAreaTitle), 1u) << "the area's caption";
  EXPECT_EQ(gStagePhase, 1);
}

// The script's timed steps, each from its first frame: how many frames it
// lasts until the script moves on (to the next sub-state or phase), and
// what it does to the scene on the way to that, by its frames. Phase 1
// waits 241 frames before the rise; phase 2 waits 800 before the dip; the
// dip's end hands the view to the play framing 5; its tilt over the sea
// bases lasts 520 and hands it to the framing 1; its sink toward the city brings the clearer haze on its first frame;
// the city lasts 1360; phase 5 lasts 300 and hands the view to the framing
// 3; phase 6 lasts 1800; the mid-boss comes 120 frames into phase 7 (its
// alert); phase 9 lasts 2400; phase 10 starts the shaft's camera script on
// the stage 330 frames in and waits.
TEST(Area4Stage, EachTimedStepLastsItsFramesAndChangesTheViewOnItsOwn) {
  struct Case {
    const char* what;
    int32_t phase, sub;
    int32_t lasts;  // 0: it waits for longer than it is watched
    int32_t watch;
    cues::Rows scene;
  };
  const Case cases[] = {
      {"phase 1's wait", 1, 0, 241, 300, {}},
      {"phase 2's wait over the sea", 2, 0, 800, 900, {}},
      {"phase 2's dip, on the frame it is down at -20", 2, 2, 1, 10, {{1, "camera mode 0 preset 5"}}},
      {"phase 2's tilt over the sea bases", 2, 3, 520, 600, {{520, "camera mode 0 preset 1"}}},
      {"phase 2's sink", 2, 4, 0, 10, {{1, "fog 6"}}},
      {"phase 3, the city", 3, 0, 1360, 1400, {}},
      {"phase 5", 5, 0, 300, 400, {{300, "camera mode 0 preset 3"}}},
      {"phase 6", 6, 0, 1800, 1900, {}},
      {"phase 7, the mid-boss's coming", CBGArea004::kMidBossPhase, 0, 0, 200, {{120, "sound 6"}, {120, "map stops"}}},
      {"phase 9", 9, 0, 2400, 2500, {}},
      {"phase 10, the braking's wait",
       CBGArea004::kBrakingPhase,
       0,
       0,
       400,
       {{330, "camera 405 on the stage"},
        {330, "camera mode 1 preset 0"},
        {330, "camera sequence on"},
        {330, "ship held"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    // The opening camera's sequence over (its bars clear the field while it
    // runs) and the ship let go, the view in the play framing.
    gCameraScriptRunning = 0;
    SetPlayerSequenceHold(0);
    cues::Log scene(s.game);
    scene.Listen({kSeAlert});
    scene.Name(s.stage, "the stage");
    scene.Name(gPlayer, "the ship");
    gStagePhase = c.phase;
    s.stage->SubState() = c.sub;
    s.stage->Counter() = 0;
    s.stage->Height() = -20.0f;
    gCameraMode = kCameraPlay;
    gCameraSubMode = 0;
    int32_t lasted = 0;
    for (int32_t f = 1; f <= c.watch && lasted == 0; ++f) {
      scene.StepWith([&] { s.game.Step(); }, f);
      if (gStagePhase != c.phase || s.stage->SubState() != c.sub) lasted = f;
    }
    EXPECT_EQ(lasted, c.lasts) << "the frames it lasts (0: it waits on)";
    EXPECT_TRUE(cues::RowsAre(scene.Marked(), c.scene)) << "by its frames";
  }
}

TEST(Area4Stage, TheMidBossReportMovesPhase7To9ThreeFramesLater) {
  Stage s;
  gStagePhase = CBGArea004::kMidBossPhase;
  s.stage->Counter() = 500;
  s.game.Step();
  s.stage->Signal(StageSignal::kMidBossDone);
  s.game.Step();
  EXPECT_EQ(gStagePhase, CBGArea004::kMidBossPhase);
  s.game.Step();
  EXPECT_EQ(gStagePhase, 8) << "one frame of phase 8";
  s.game.Step();
  EXPECT_EQ(gStagePhase, 9);
  EXPECT_EQ(s.stage->Counter(), 0);
  EXPECT_EQ(s.stage->SubState(), 0);
}

TEST(Area4Stage, TheClearGoesOnToArea5AndCountsArea4OnlyInAFullGame) {
  struct Case {
    const char* what;
    int32_t startArea;
    int32_t highestBefore;
    int32_t sceneRequested;
    int32_t highestAfter;
    bool gameOver;
  };
  const Case cases[] = {
      {"a full game", 0, 0, kSceneArea1 + 4, 3, false},
      {"a full game that had reached further: the highest area is never lowered", 0, 4, kSceneArea1 + 4, 4, false},
      {"a game of area 4 alone, from the area select", 4, 0, -1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    gGameState->startArea = c.startArea;
    gSaveHeader.highestArea = c.highestBefore;
    gStagePhase = CBGArea004::kBossBeatenPhase;
    s.game.Step();
    ASSERT_EQ(gStagePhase, CBGArea004::kClearPhase);
    s.game.Step(300);
    EXPECT_EQ(gSceneRequest, -1) << "300 frames after the report, not before";
    s.game.Step();
    EXPECT_EQ(gSceneRequest, c.sceneRequested);
    EXPECT_EQ(gSaveHeader.highestArea, c.highestAfter);
    EXPECT_EQ(CountObjects<CGameOverCtrl>() > 0, c.gameOver);
    s.game.Step();
    EXPECT_EQ(FindObject<CBGArea004>() == nullptr, !c.gameOver) << "a full game's stage goes a frame later";
  }
}

// The area's first frame lays the sky: the sun's billboard 180 out at an
// eighth of a turn (x and y 127.2792) and 60 ahead, and fifty sky pieces,
// a grid of pairs 40 apart from -80 to 80 on x and z: one at the grid point
// 60 above the scenery, one 20 further along both 80 above. They all drift
// alike along z.
TEST(Area4Scenery, TheFirstFrameLaysTheSunAndTheSkyGrid) {
  Stage s;
  const BackGroundBbObject001* sun = FindObject<BackGroundBbObject001>();
  ASSERT_NE(sun, nullptr);
  EXPECT_NEAR(sun->GetX(), 127.2792f, 1e-3f) << "the sun's x";
  EXPECT_NEAR(sun->GetY(), 127.2792f, 1e-3f) << "the sun's y";
  EXPECT_NEAR(sun->GetZ(), 60.0f, 1e-3f) << "the sun's z";
  std::multiset<std::pair<float, float>> bases, want;
  std::set<float> alongTheGrid;  // each piece's z from its grid line (within a 20)
  for (const T* piece : FindObjects<T>(T::kSkyPiece)) {
    bases.insert({piece->workFloat[T::kBaseX], piece->workFloat[T::kBaseHeight]});
    alongTheGrid.insert(std::round(std::fmod(piece->GetZ() + 1000.0f, 20.0f) * 1000.0f) / 1000.0f);
  }
  for (float x = -80.0f; x <= 80.0f; x += 40.0f) {
    for (int z = 0; z < 5; ++z) {
      want.insert({x, 60.0f});
      want.insert({x + 20.0f, 80.0f});
    }
  }
  EXPECT_EQ(bases, want) << "the pieces as (x, height above the scenery)";
  EXPECT_EQ(alongTheGrid.size(), 1u) << "the pieces' z, less whole 20s";
}

TEST(Area4Scenery, ASkyPieceIsOpaqueNearTheOriginAndFadesInWithoutEverDividingByZero) {
  struct Case {
    float distance;  // from the frame's origin, straight ahead
    int32_t frames;  // of fade-in
    int32_t alpha;
  };
  const Case cases[] = {
      {0.0f, 60, 255},                                                        // no division by zero
      {1e-10f, 60, 255},                                                      // clamped before it becomes an int
      {5.0f, 60, 255},   {10.0f, 60, 150}, {100.0f, 60, 15}, {5.0f, 10, 50},  // a fifth faded in
      {5.0f, 50, 254},  // fifty steps of 0.02 fall just short of 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("a piece " + std::to_string(c.distance) + " from the origin, " + std::to_string(c.frames) +
                 " frames faded in");
    Stage s;
    // The scroll cancels the pieces' own drift: the piece stays put.
    s.stage->ScrollZ() = 0.4f;
    s.stage->Height() = 0.0f;
    auto* piece = new T(s.stage, T::kSkyPiece, 0.0f, 0.0f, c.distance);
    piece->SetBase(0.0f, 0.0f);
    s.game.Step(c.frames);
    EXPECT_EQ(piece->GetZ(), c.distance);
    EXPECT_EQ(piece->workInt[T::kAlpha], c.alpha);
    EXPECT_FLOAT_EQ(piece->modelBlock.alpha, static_cast<float>(c.alpha) / 255.0f);
  }
}

TEST(Area4Scenery, SeaBasesTakeTheirPlaceFromTheirBaseAndBringTheirLights) {
  Stage s;
  gStagePhase = 2;
  s.stage->SubState() = 3;
  s.stage->Counter() = 0;
  s.game.Step();
  gStagePhase = kQuietPhase;
  const auto bases = FindObjects<T>(T::kSeaBase);
  ASSERT_EQ(bases.size(), 3u);
  EXPECT_EQ(CountObjects<T>(T::kSeaBaseLights), 3u);
  // Built at x -40, 0 and 40, they stand at -45, 0 and 45 from their first move.
  const float expected[3] = {-45.0f, 0.0f, 45.0f};
  s.stage->Height() = -20.0f;
  s.stage->ScrollZ() = -1.0f;
  gStageViewBlend = StageViewBlend{};
  s.game.Step();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(bases[static_cast<size_t>(i)]->GetX(), expected[i]);
    EXPECT_FLOAT_EQ(bases[static_cast<size_t>(i)]->GetY(), -20.0f);
    EXPECT_FLOAT_EQ(bases[static_cast<size_t>(i)]->GetZ(), 140.0f - 2.0f) << "laid at 140, two frames moved";
  }
  s.game.Step(400);
  EXPECT_EQ(CountObjects<T>(T::kSeaBase), 0u) << "gone at z -140";
  EXPECT_EQ(CountObjects<T>(T::kSeaBaseLights), 0u) << "the lights with them";
}

TEST(Area4Scenery, TheDomeDarkensOnce60FramesIntoTheBossFight) {
  Stage s;
  T* dome = FindObject<T>(T::kSkyDome);
  ASSERT_NE(dome, nullptr);
  const auto* light = dome->model;
  gStagePhase = CBGArea004::kBossPhase;
  s.game.Step(59);
  EXPECT_EQ(dome->model, light);
  s.game.Step();
  EXPECT_NE(dome->model, light);
  const auto* dark = dome->model;
  gStagePhase = kQuietPhase;
  s.game.Step(100);
  gStagePhase = CBGArea004::kBossPhase;
  s.game.Step(100);
  EXPECT_EQ(dome->model, dark) << "never back";
}

TEST(Area4Scenery, TheShaftCoverBeamsFrom512FramesAfterItIsLaidAndNarrowsOutOver50) {
  Stage s;
  auto* cover = new T(s.master, T::kShaftCover, 0.0f, 0.0f, 0.0f);
  std::map<int32_t, int> beamFrames;
  for (int32_t frame = 0; frame < 700; ++frame) {
    const int cannon2 = s.game.SoundCount(kSeCannon2);
    s.game.Step();
    const size_t heads = CountObjects<CEneyBeam>(kBeamHeadRising);
    if (heads > 0) beamFrames[frame] = static_cast<int>(heads);
    if (s.game.SoundCount(kSeCannon2) > cannon2) {
      EXPECT_EQ(frame, kBeamFrom);
    }
  }
  ASSERT_FALSE(beamFrames.empty());
  EXPECT_EQ(beamFrames.begin()->first, kBeamFrom);
  EXPECT_EQ(beamFrames.begin()->second, 2) << "two beams";
  EXPECT_GE(beamFrames.rbegin()->first, kBeamFadeFrom + 49);
  EXPECT_LT(beamFrames.rbegin()->first, kBeamUntil);
  EXPECT_LE(cover->workFloat[T::kBeamWidth], 0.0f + 1e-5f);
}

}  // namespace
}  // namespace area4_stage_test
