// Area 5's stage through the headless harness: the tunnel's lamps and its
// roll, the hand-over to the area boss at phase 6 (one steel-blue fog, one
// area boss, whatever the order of the frames), the shaft's fall and wrap,
// the signals that move its phases on, and the end of the game at the
// final boss's word, even when it fell before the shaft pitched. The whole area's timeline is checked by the
// whole-area runs (Area5Watch.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/areas/area5/boss/GSBoss05.h"
#include "game/areas/area5/lastboss/GSLastBoss.h"
#include "game/areas/area5/midboss/GEnemyMB05.h"
#include "game/areas/area5/stage/BG005BgObjMst.h"
#include "game/areas/area5/stage/BG005BgObject.h"
#include "game/areas/area5/stage/BGArea005.h"
#include "game/save/SaveData.h"
#include "game/scenery/BackGroundBbObject.h"
#include "game/scenery/EnemyFog.h"
#include "game/scenery/EnemyLight.h"
#include "game/scenes/Scenes.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "game/system/GameState.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area5_stage_test {
namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;
using P = CBGArea005;
using M = CBG005_BgObjMst;
using T = CBG005_BgObject;

struct Area5 {
  Area5() : game({.area = 5, .playScene = &MakeArea5Stage, .draw = harness::DrawMode::kDrop}) {}
  // Steps until the test holds, at most `budget` frames; false if it never did.
  template <class Test>
  bool StepUntil(Test test, int64_t budget) {
    for (int64_t i = 0; i < budget; ++i) {
      game.Step();
      if (test()) return true;
    }
    return false;
  }
  M* Master() { return FindObject<M>(); }
  GameHarness game;
};

// The opening, from the first frame: the stage's light for its phases,
// hung on it; on frame 1 the area caption and the opening's camera script
// following the ship; the master rises from 50 below at 0.04 a frame and
// the stage turns a thousandth of a half-turn a frame from frame 2 on; the
// rise over, phase 2; the yaw past a full circle, phase 3 with the play
// camera's fifth framing, the glow pulse and the debris drag, the turn
// stopped where it is; then the tunnel rushes, 0.01 faster a frame up to
// 1.5, stepping 64 on whenever it has fallen below -232, and its tenth step
// brings the mid-boss.
TEST(Area5Stage, TheOpeningRisesTurnsAndScrollsToTheMidBoss) {
  Area5 area;
  const CEnemyLight* light = FindObject<CEnemyLight>(kLightStagePhases);
  ASSERT_NE(light, nullptr) << "the stage's light";
  EXPECT_EQ(GetParent(light), FindObject<P>()) << "the stage's light hangs on the stage";
  cues::Log log(area.game);
  log.Name(gPlayer, "the ship");
  // The stage's own figures (not the program's constants), stepped in
  // single precision as the stage steps them.
  int64_t rise = 0, turn = 0;
  for (float y = -50.0f; y < 0.0f; y += 0.04f) ++rise;
  for (float yaw = 0.0f; !(yaw > 2.0f); yaw += 0.001f) ++turn;
  const int64_t turning = 1 + rise, tunnel = 1 + turn;
  std::vector<int64_t> wraps;
  float speed = 0.0f, z = 0.0f;
  for (int64_t frame = tunnel + 1; wraps.size() < 10; ++frame) {
    speed = std::min(speed + 0.01f, 1.5f);
    z -= speed;
    if (z < -232.0f) {
      z += 64.0f;
      wraps.push_back(frame);
    }
  }
  std::map<int32_t, int64_t> phaseFrom;
  std::vector<int64_t> seenWraps, midBosses;
  std::vector<std::string> yawSteps;
  int32_t lastWraps = 0;
  float yawAtTunnel = -1.0f;
  for (int64_t frame = 1; frame <= wraps.back() + 5; ++frame) {
    const float yaw = gStageViewBlend.yawA;
    log.Step();
    phaseFrom.try_emplace(gStagePhase, frame);
    // A full circle comes back by 2.
    const float step = gStageViewBlend.yawA - yaw + (gStageViewBlend.yawA < yaw - 1.0f ? 2.0f : 0.0f);
    const float due = frame >= 2 && frame <= tunnel ? 0.001f : 0.0f;
    if (std::fabs(step - due) > 1e-5f && yawSteps.size() < 4)
      yawSteps.push_back("frame " + std::to_string(frame) + ": " + std::to_string(step));
    EXPECT_EQ(gStageViewBlend.yawB, gStageViewBlend.yawA) << "frame " << frame;
    if (frame == tunnel) yawAtTunnel = gStageViewBlend.yawA;
    if (const M* master = area.Master(); master->SubPhase() == M::kTunnel && master->Counter() != lastWraps) {
      lastWraps = master->Counter();
      seenWraps.push_back(frame);
    }
    if (CountObjects<GEnemyMB05>(GEnemyMB05::kController) > midBosses.size()) midBosses.push_back(frame);
  }
  EXPECT_EQ(log.FramesOf("caption " + std::to_string(CSystem2dDrawObject::kAreaTitle)), std::vector<int64_t>{1});
  EXPECT_TRUE(cues::RowsAre(log.Framed({"camera 501"}), {{1, "camera 501 on the ship"}}))
      << "the opening's camera script follows the ship"
      << "\n"
      << log.Text({"camera"});
  EXPECT_EQ(phaseFrom[P::kTurn], turning) << "the rise of 50 at 0.04 a frame";
  EXPECT_EQ(phaseFrom[P::kTunnel], tunnel) << "the turn past a full circle";
  EXPECT_EQ(yawSteps, std::vector<std::string>{})
      << "the stage's turn a frame, off its 0.001 from frame 2 to " << tunnel;
  EXPECT_LT(yawAtTunnel, 0.01f) << "the turn stops just past the full circle";
  EXPECT_EQ(log.FrameOf("camera mode 0 preset 5"), tunnel) << log.Text();
  EXPECT_EQ(gRibbonPulseFlag, 1) << "the glow pulse from the tunnel on";
  EXPECT_EQ(gDebrisFallFlag, 1);
  EXPECT_EQ(seenWraps, wraps) << "the tunnel's wraps";
  EXPECT_EQ(midBosses, std::vector<int64_t>{wraps.back()}) << "the mid-boss, on the tenth wrap";
}

// The shaft, from the frame after the area boss's end has moved the stage
// to phase 8: phase 9 at once, held its next 600 frames, then the stage
// pitches down 0.0015 a frame (both keys alike) until 0.45, and phase 10
// holds it.
TEST(Area5Stage, TheShaftHoldsThenPitchesDown) {
  Area5 area;
  area.game.Step();
  gStagePhase = P::kBossBeaten;
  int64_t pitching = 0;
  for (float pitch = 0.0f; pitch < 0.45f; pitch += 0.0015f) ++pitching;
  std::map<int32_t, int64_t> phaseFrom;
  int64_t firstPitched = -1;
  for (int64_t frame = 1; frame <= 600 + pitching + 10; ++frame) {
    const float before = gStageViewBlend.pitchA;
    area.game.Step();
    phaseFrom.try_emplace(gStagePhase, frame);
    if (firstPitched < 0 && gStageViewBlend.pitchA != before) {
      firstPitched = frame;
      EXPECT_FLOAT_EQ(gStageViewBlend.pitchA - before, 0.0015f) << "the pitch's first step";
    }
    EXPECT_EQ(gStageViewBlend.pitchB, gStageViewBlend.pitchA) << "frame " << frame;
  }
  EXPECT_EQ(phaseFrom[P::kShaft], 1);
  EXPECT_EQ(firstPitched, 1 + 600 + 1) << "the shaft's hold of 600 frames";
  EXPECT_EQ(phaseFrom[P::kPitched], 1 + 600 + pitching) << "the pitch of 0.45 at 0.0015 a frame";
  EXPECT_EQ(gStageViewBlend.pitchA, 0.45f);
}

// Each piece of the scenery as its type makes it (its model and size, the
// owner it hangs on and dies with, where it stands in that owner's frame),
// standing there frame after frame as the owner turns and moves, turned as
// its type says: the shaft's yaw 0.002 on a frame, the others still. The
// stage makes the sky dome at its centre; the master the hall at its own
// and the tunnel 200 up its length; the shaft (200 above the master) and
// the still piece are made here, and a type without a row takes the owner
// as its parent and nothing more.
TEST(Area5Stage, EachPieceOfSceneryHangsInItsOwnersFrameAndTurnsAsItsTypeSays) {
  Area5 area;
  area.game.Step();
  const P* stage = FindObject<P>();
  M* master = area.Master();
  ASSERT_NE(master, nullptr);
  new T(master, T::kShaft, 0.0f, 200.0f, 0.0f);
  new T(master, T::kStill, 1.0f, 2.0f, 3.0f);
  const ObjectRef<T> stray(new T(master, 5, 0.0f, 0.0f, 0.0f));
  struct Row {
    int32_t type;
    int32_t model;
    float scale;
    const CEnemyGlobal* owner;
    plat::Vector3 start;
    float yawStep;  // a frame
  };
  const Row rows[] = {
      {T::kSkyDome, 106, 36.0f, stage, {0.0f, 0.0f, 0.0f}, 0.0f},
      {T::kInnerDome, 107, 16.0f, master, {0.0f, 0.0f, 0.0f}, 0.0f},
      {T::kTunnel, 108, 16.0f, master, {0.0f, 0.0f, 200.0f}, 0.0f},
      {T::kStill, 107, 16.0f, master, {1.0f, 2.0f, 3.0f}, 0.0f},
      {T::kShaft, 110, 16.0f, master, {0.0f, 200.0f, 0.0f}, 0.002f},
  };
  std::vector<std::string> wrong;
  for (int frame = 1; frame <= 60; ++frame) {
    std::map<int32_t, float> yaws;
    for (const Row& r : rows) yaws[r.type] = FindObject<T>(r.type)->modelBlock.yaw;
    area.game.Step();
    for (const Row& r : rows) {
      const T* piece = FindObject<T>(r.type);
      const std::string what = "type " + std::to_string(r.type) + " on frame " + std::to_string(frame) + ": ";
      if (piece == nullptr) {
        wrong.push_back(what + "gone");
        continue;
      }
      const plat::Matrix world = r.owner->GetWorldMatrix();
      plat::Vector3 due;
      plat::Vec3TransformCoord(&due, &r.start, &world);
      const plat::Vector3 at = piece->GetPosition();
      if (std::fabs(at.x - due.x) > 1e-3f || std::fabs(at.y - due.y) > 1e-3f || std::fabs(at.z - due.z) > 1e-3f)
        wrong.push_back(what + "at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                        std::to_string(at.z) + "), its place in its owner's frame is at (" + std::to_string(due.x) +
                        ", " + std::to_string(due.y) + ", " + std::to_string(due.z) + ")");
      if (std::fabs(piece->modelBlock.yaw - yaws[r.type] - r.yawStep) > 1e-6f)
        wrong.push_back(what + "its yaw turned " + std::to_string(piece->modelBlock.yaw - yaws[r.type]) +
                        ", its type turns it " + std::to_string(r.yawStep));
      if (piece->modelBlock.roll != 0.0f || piece->modelBlock.pitch != 0.0f)
        wrong.push_back(what + "rolled or pitched");
      if (wrong.size() > 8) break;
    }
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
  for (const Row& r : rows) {
    SCOPED_TRACE("type " + std::to_string(r.type));
    const T* piece = FindObject<T>(r.type);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(harness::ModelSlot(piece), r.model);
    EXPECT_EQ(piece->modelBlock.scale, r.scale);
    EXPECT_EQ(GetParent(piece), r.owner);
    EXPECT_EQ(GetOwner(piece), r.owner);
    EXPECT_EQ(piece->updateMode, 1) << "it runs only while its owner lives";
    EXPECT_TRUE(harness::IsAt(
        {piece->workFloat[T::kStart], piece->workFloat[T::kStart + 1], piece->workFloat[T::kStart + 2]}, r.start))
        << "where it stands in its owner's frame";
  }
  ASSERT_NE(stray.Live(), nullptr);
  EXPECT_EQ(GetParent(stray.Live()), master);
  EXPECT_EQ(GetOwner(stray.Live()), nullptr);
  EXPECT_EQ(harness::ModelSlot(stray.Live()), -1);
}

TEST(Area5Stage, TheTunnelHangsTwelveRingsOfFourLamps) {
  Area5 area;
  area.game.Step();
  const T* tunnel = FindObject<T>(T::kTunnel);
  ASSERT_NE(tunnel, nullptr);
  std::map<float, int> rings;
  for (const BackGroundBbObject001* lamp : FindObjects<BackGroundBbObject001>(kBgLamp)) {
    if (GetParent(lamp) != tunnel) continue;
    EXPECT_EQ(std::abs(lamp->workFloat[11]), 0.75f);
    EXPECT_EQ(std::abs(lamp->workFloat[12]), 0.75f);
    ++rings[lamp->workFloat[13]];
  }
  // Three rings 1.3 apart in every 4 of the tunnel's length: its period.
  const std::map<float, int> expected{{-7.3f, 4},
                                      {-6.0f, 4},
                                      {1.3f * 2.0f - 7.3f, 4},
                                      {4.0f - 7.3f, 4},
                                      {4.0f + 1.3f - 7.3f, 4},
                                      {4.0f + 2.6f - 7.3f, 4},
                                      {8.0f - 7.3f, 4},
                                      {8.0f + 1.3f - 7.3f, 4},
                                      {8.0f + 2.6f - 7.3f, 4},
                                      {12.0f - 7.3f, 4},
                                      {12.0f + 1.3f - 7.3f, 4},
                                      {12.0f + 2.6f - 7.3f, 4}};
  EXPECT_EQ(rings, expected);
}

// The mid-boss's end (kMidBossDone) moves the stage to phase 4: the
// white-out fog at once, 181 frames, then phase 6, which the master sees
// in the same frame (it moves after the controller); in the next the
// controller makes its steel-blue fog and the master brings the area boss
// in and tells the stage, which goes on to phase 7. So one fog and
// one area boss, and the tunnel, rolling from 180 frames after phase 4,
// goes with the hall at phase 6.
TEST(Area5Stage, PhaseSixMakesOneFogAndOneAreaBoss) {
  Area5 area;
  ASSERT_TRUE(area.StepUntil([] { return gStagePhase == P::kTunnel; }, 2200));
  // The master, moving after the controller, sees the phase in its frame.
  ASSERT_EQ(area.Master()->SubPhase(), M::kTunnel);
  FindObject<P>()->Signal(StageSignal::kMidBossDone);
  ASSERT_EQ(gStagePhase, P::kMidBossDone);
  std::map<int32_t, int64_t> phaseFrom;
  std::map<int32_t, int> fogsMade;
  std::map<int32_t, size_t> fogsAlive;
  int bossesMade = 0;
  size_t bosses = 0;
  float rollAt181 = 1.0f;
  for (int64_t frame = 1; frame <= 200; ++frame) {
    area.game.Step();
    phaseFrom.try_emplace(gStagePhase, frame);
    for (int32_t kind : {kFogToWhiteOut, kFogToSteelBlue}) {
      const size_t alive = FindObjects<CEnemyFog>(kind).size();
      if (alive > fogsAlive[kind]) fogsMade[kind] += static_cast<int>(alive - fogsAlive[kind]);
      fogsAlive[kind] = alive;
    }
    const size_t nowBosses = CountObjects<GSBoss05>(GSBoss05::kController);
    if (nowBosses > bosses) bossesMade += static_cast<int>(nowBosses - bosses);
    bosses = nowBosses;
    if (frame == 181) rollAt181 = FindObject<T>(T::kTunnel)->modelBlock.roll;
    if (frame == 180) {
      EXPECT_EQ(FindObject<T>(T::kTunnel)->modelBlock.roll, 0.0f);
    }
  }
  EXPECT_EQ(phaseFrom[P::kWhiteOut], 1);
  EXPECT_EQ(phaseFrom[P::kBossFog], 182);
  EXPECT_EQ(phaseFrom[P::kBoss], 183);
  EXPECT_EQ(fogsMade[kFogToWhiteOut], 1);
  EXPECT_EQ(fogsMade[kFogToSteelBlue], 1);
  EXPECT_EQ(bossesMade, 1);
  EXPECT_EQ(area.Master()->SubPhase(), M::kBossFight);
  EXPECT_EQ(area.Master()->Offset().z, 0.0f);
  EXPECT_EQ(rollAt181, -0.002f);
  EXPECT_EQ(CountObjects<T>(T::kTunnel), 0u);
  EXPECT_EQ(CountObjects<T>(T::kInnerDome), 0u);
  EXPECT_EQ(CountObjects<T>(T::kSkyDome), 1u);
  EXPECT_EQ(gRibbonPulseFlag, 0);
  EXPECT_EQ(gMapScrollEnabled, 0) << "the area boss stops the map";
}

// Once the stage hears the area boss is beaten (kBossDown) the master lays
// the shaft 200 up in its next frame, itself 194 below, and tells the
// stage; then it falls ever faster, 0.001 more a frame up to 1.5, stepping
// up 96 whenever it has fallen below -248: the shaft's period, so the step
// never shows.
TEST(Area5Stage, TheShaftFallsAndWrapsEvery96) {
  Area5 area;
  area.game.Step();
  M* master = area.Master();
  ASSERT_NE(master, nullptr);
  gStagePhase = P::kBoss;
  master->workInt[M::kSubPhase] = M::kBossFight;
  FindObject<P>()->Signal(StageSignal::kBossDown);
  EXPECT_EQ(master->SubPhase(), M::kShaftLayOut);
  EXPECT_EQ(gStagePhase, P::kBoss);
  area.game.Step();
  EXPECT_EQ(gStagePhase, P::kBossBeaten);
  ASSERT_EQ(master->SubPhase(), M::kShaft);
  const T* shaft = FindObject<T>(T::kShaft);
  ASSERT_NE(shaft, nullptr);
  EXPECT_EQ(shaft->workFloat[T::kStart + 1], 200.0f);
  EXPECT_EQ(master->Offset().y, -194.0f);
  int wraps = 0;
  float speed = 0.0f;
  for (int frame = 1; frame <= 2000; ++frame) {
    const float before = master->Offset().y;
    area.game.Step();
    speed = std::max(speed - 0.001f, -1.5f);
    const float after = master->Offset().y;
    EXPECT_GE(after, -248.0f) << frame;
    if (after > before) {
      ++wraps;
      EXPECT_LT(before + speed, -248.0f) << frame;
      EXPECT_FLOAT_EQ(after, before + speed + 96.0f) << frame;
    } else {
      EXPECT_FLOAT_EQ(after, before + speed) << frame;
    }
  }
  EXPECT_EQ(master->workFloat[M::kVerticalSpeed], -1.5f);
  // 54 to fall before the first, then every 96 at a speed that grows to
  // 1.5 a frame.
  EXPECT_GT(wraps, 15);
  EXPECT_NEAR(shaft->modelBlock.yaw, 2001 * 0.002f, 0.01f);
}

// The stage alone moves its phase: each signal moves on the phase that
// waits for it (Area5Script.h) and does nothing in another. The final
// boss's destruction moves it on by one from the shaft on, dropping a
// shaft that still holds straight to its pitch, and its end ends the game
// in whichever phase it finds from the pitch on (the hand-over's cases are
// the kit's).
TEST(Area5Stage, EachSignalMovesOnOnlyThePhaseThatWaitsForIt) {
  struct Case {
    const char* what;
    int32_t phase;
    StageSignal signal;
    int32_t phaseAfter;
    int32_t sceneRequested = -1;
  };
  using G = StageSignal;
  const Case cases[] = {
      {"the master's rise over", P::kRise, G::kSetPieceDone, P::kTurn},
      {"the mid-boss's end", P::kTunnel, G::kMidBossDone, P::kMidBossDone},
      {"the master brings the area boss", P::kBossFog, G::kSetPieceDone, P::kBoss},
      {"the master lays the shaft", P::kBoss, G::kSetPieceDone, P::kBossBeaten},
      {"the final boss's destruction", P::kPitched, G::kBossPhase, P::kFinale},
      {"a destruction before the shaft pitches", P::kShaft, G::kBossPhase, P::kPitched},
      {"the final boss's end", P::kFinale, G::kBossDown, P::kFinale, kSceneEnding},
      {"its end, destroyed before the pitch", P::kPitched, G::kBossDown, P::kPitched, kSceneEnding},
      {"the master in the turn", P::kTurn, G::kSetPieceDone, P::kTurn},
      {"a mid-boss out of its tunnel", P::kWhiteOut, G::kMidBossDone, P::kWhiteOut},
      {"a boss's end in the shaft's hold", P::kShaft, G::kBossDown, P::kShaft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Area5 area;
    area.game.Step();
    gGameState->startArea = 0;
    gStagePhase = c.phase;
    FindObject<P>()->Signal(c.signal);
    EXPECT_EQ(gStagePhase, c.phaseAfter);
    EXPECT_EQ(gSceneRequest, c.sceneRequested);
    if (c.phase == P::kShaft && c.signal == G::kBossPhase) {
      EXPECT_EQ(gStageViewBlend.pitchA, 0.45f) << "at once";
      EXPECT_EQ(gStageViewBlend.pitchB, 0.45f);
    }
  }
}

// The final boss destroyed while the shaft still holds, before the stage
// pitches: phase 10 at once with both pitches at 0.45, held there, and
// the boss's end, its 842 frames and the controller's 60 later, finds
// phase 10 and asks for the ending of a full game.
TEST(Area5Stage, AFinalBossDestroyedBeforeTheShaftPitchesStillEndsTheGame) {
  Area5 area;
  area.game.Step();
  gGameState->startArea = 0;
  gSaveHeader.highestArea = 3;
  harness::ShipInPlay(0.0f, -6.0f, 100000);
  gStagePhase = P::kShaft;
  MakeGSLastBoss(FindObject<P>());
  area.game.Step();
  const ObjectRef<GSLastBoss> body(FindObject<GSLastBoss>(GSLastBoss::kBody));
  ASSERT_NE(body.Live(), nullptr);
  ASSERT_EQ(gStagePhase, P::kShaft);
  ASSERT_EQ(gStageViewBlend.pitchA, 0.0f) << "the shaft holds 600 frames before it pitches";
  // Straight to the last battle, which the kill ends.
  body.Live()->workInt[GSLastBoss::kState] = GSLastBoss::kFinalBattle;
  body.Live()->life = 0;
  ASSERT_TRUE(area.StepUntil([] { return gStagePhase != P::kShaft; }, 3));
  EXPECT_EQ(gStagePhase, P::kPitched);
  EXPECT_EQ(gStageViewBlend.pitchA, 0.45f);
  EXPECT_EQ(gStageViewBlend.pitchB, 0.45f);
  int64_t frames = 0;
  ASSERT_TRUE(area.StepUntil(
      [&frames] {
        ++frames;
        EXPECT_EQ(gStagePhase, P::kPitched) << frames;
        EXPECT_EQ(gStageViewBlend.pitchA, 0.45f) << frames;
        return gSceneRequest != -1;
      },
      842 + 60 + 10));
  EXPECT_EQ(gSceneRequest, kSceneEnding);
  EXPECT_EQ(gSaveHeader.highestArea, 4);
  // The destruction's 842 frames from its first, then the controller's 60.
  EXPECT_EQ(frames, 842 - 1 + 60);
}

}  // namespace
}  // namespace area5_stage_test
