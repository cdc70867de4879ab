// Area 1's stage through the headless harness: the launch of the ship and
// how its gear moves, the setting that thins the effects, the scene change,
// the area's end, the fleet without a ship, the enemy carriers, the allied
// ships blown up in view, and the construction tables of the scenery and
// the fleet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Render3DObject.h"
#include "game/areas/area1/Area1Models.h"
#include "game/areas/area1/boss/GSBoss01.h"
#include "game/areas/area1/stage/BG001BgObject.h"
#include "game/areas/area1/stage/BGArea001.h"
#include "game/areas/area1/stage/FleetObject.h"
#include "game/areas/common/enemies/GEnemyP001.h"
#include "game/areas/common/enemies/GEnemyS002.h"
#include "game/camera/Camera.h"
#include "game/combat/EnemyDamageObject.h"
#include "game/combat/EnemyItem.h"
#include "game/combat/ShotPutEnemy.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyExplode.h"
#include "game/effects/EnemySplinter.h"
#include "game/frontend/ContinueScreen.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DestructionClass.h"
#include "game/objects/Random.h"
#include "game/objects/SoundEffects.h"
#include "game/player/Player.h"
#include "game/scenery/BackGroundBbObject.h"
#include "game/screen/System2dDrawObject.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "tests/game/areas/common/CueLog.h"
#include "tests/game/areas/common/LifeMarks.h"
#include "tests/harness/BossFixtures.h"
#include "tests/harness/GameHarness.h"

namespace area1_stage_test {

namespace {

using harness::CountObjects;
using harness::FindObject;
using harness::FindObjects;
using harness::GameHarness;

CBGArea001* Stage() { return FindObject<CBGArea001>(); }

harness::HarnessOptions Area1(int32_t startArea = 0) {
  return {.area = startArea, .playScene = &MakeArea1Stage, .camera = harness::CameraMode::kPlay};
}

plat::Vector3 Local(const CEnemyGlobal& o, int first) {
  return {o.workFloat[first], o.workFloat[first + 1], o.workFloat[first + 2]};
}

size_t CountSystem2d(int32_t kind) {
  size_t n = 0;
  for (const CSystem2dDrawObject* o : FindObjects<CSystem2dDrawObject>())
    if (o->kind == kind) ++n;
  return n;
}

TEST(Area1Stage, LaunchEndsTheWaitOnceAndPutsTheShipIntoPlayOnce) {
  GameHarness game(Area1());
  cues::Log cues(game);
  int waitEnds = 0, beginPlays = 0;
  int64_t playFrame = 0, armFrame = -1, spunFrame = -1;
  bool carriedAtFrame300 = false;
  for (int frame = 1; frame <= 900; ++frame) {
    cues.Step();
    const CEnemyFleetObjec* launchArm = FindObject<CEnemyFleetObjec>(kFleetLaunchArm);
    if (armFrame < 0 && launchArm != nullptr) armFrame = frame;
    if (spunFrame < 0 && launchArm != nullptr && launchArm->workInt[kFleetState] == 3) spunFrame = frame;
    const CEnemyPlayer* ship = GetPlayerShip();
    ASSERT_NE(ship, nullptr);
    if (gStagePhase == 1 && Stage()->SubState() == 1) ++waitEnds;
    // Play begins with 180 frames of invincibility, counted down from the next frame.
    if (ship->invincibility == 180) {
      ++beginPlays;
      playFrame = frame;
    }
    if (frame == 300) {
      const CEnemyFleetObjec* arm = FindObject<CEnemyFleetObjec>(kFleetLaunchArm);
      ASSERT_NE(arm, nullptr);
      carriedAtFrame300 = ship->launchHold == 1 && ship->state == kPlayerPlay && ship->GetX() == arm->GetX() &&
                          ship->GetY() == arm->GetY() && ship->GetZ() == arm->GetZ() &&
                          ship->modelBlock.scale == 1.0f && gGameState->statusDisplay == 0;
    }
  }
  EXPECT_EQ(waitEnds, 1);
  EXPECT_EQ(beginPlays, 1);
  EXPECT_EQ(playFrame, 763);
  EXPECT_TRUE(carriedAtFrame300);
  const CEnemyPlayer* ship = GetPlayerShip();
  EXPECT_EQ(ship->launchHold, 0);
  EXPECT_EQ(ship->sequenceHold, 0);
  EXPECT_EQ(ship->GetX(), 0.0f);
  EXPECT_EQ(ship->GetY(), 0.0f) << "on the play plane";
  EXPECT_EQ(ship->GetZ(), -4.0f);
  EXPECT_EQ(gGameState->statusDisplay, 1);
  EXPECT_EQ(gCameraMode, kCameraPlay);
  EXPECT_EQ(gCameraScriptRunning, 0);
  EXPECT_EQ(CountObjects<CEnemyFleetObjec>(kFleetLaunchArm), 0u);
  EXPECT_EQ(CountObjects<CEnemyFleetObjec>(kFleetGroupLeader), 0u) << "the launch group has drifted away";
  EXPECT_EQ(game.SoundCount(kSeBurner), 1);
  EXPECT_EQ(game.SoundCount(kSeArea1HatchMove), 2);

  // The launch arm's camera (script 101) from its first frame; the frame
  // it shoots the ship out, the area's caption (4) and the burner; the
  // frame play begins, the sequence and the ship's hold let go.
  ASSERT_GT(armFrame, 0);
  ASSERT_GT(spunFrame, 0);
  const struct {
    const char* cue;
    int64_t frame;
    const char* when;
  } table[] = {
      {"camera 101", armFrame, "the launch arm's first frame"},
      {"caption 4", spunFrame, "the frame the ship is shot out"},
      {"camera sequence off", playFrame, "the frame play begins"},
      {"ship let go", playFrame, "the frame play begins"},
  };
  for (const auto& c : table) EXPECT_TRUE(cues.CameOn(c.cue, c.frame)) << c.when << "\n  " << cues.Text();
  std::vector<int64_t> burner;
  for (const harness::SoundRecord& sound : game.Sounds())
    if (sound.slot == kSeBurner) burner.push_back(sound.frame);
  EXPECT_EQ(burner, std::vector<int64_t>{spunFrame}) << "the burner as the ship is shot out";
}

// How the carrier's launch gear moves, each piece in the state it moves in:
// the hatch rolls open at 0.01 a frame (to -x); the arm's first joint
// draws in 0.0025 a frame, later slides 0.005 a frame to -x; the second
// joint pitches up at 0.01 a frame, the third down at 0.01 while it
// reaches out 0.01 a frame; the launch arm carries the ship down and
// forward at 0.0025 a frame each way for 120 frames.
TEST(Area1Stage, TheLaunchGearMovesItsWaysAtItsRates) {
  GameHarness game(Area1());
  struct Motion {
    const char* what;
    int32_t kind, state;
    float (*figure)(const CEnemyFleetObjec&);  // read after each frame
    bool change;                               // the figure's change a frame, else the figure itself
    float want;
  };
  const Motion motions[] = {
      {"the hatch's roll speed", kFleetHatch, 2, [](const CEnemyFleetObjec& o) { return o.rollVelocity; }, false,
       -0.01f},
      {"the first joint drawing in", kFleetArmJoint1, 1,
       [](const CEnemyFleetObjec& o) { return o.workFloat[kFleetLocal + 2]; }, true, -0.0025f},
      {"the first joint sliding", kFleetArmJoint1, 3,
       [](const CEnemyFleetObjec& o) { return o.workFloat[kFleetLocal]; }, true, -0.005f},
      {"the second joint's pitch speed", kFleetArmJoint2, 2, [](const CEnemyFleetObjec& o) { return o.pitchVelocity; },
       false, 0.01f},
      {"the third joint's pitch speed", kFleetArmJoint3, 2, [](const CEnemyFleetObjec& o) { return o.pitchVelocity; },
       false, -0.01f},
      {"the third joint reaching out", kFleetArmJoint3, 2,
       [](const CEnemyFleetObjec& o) { return o.workFloat[kFleetLocal + 2]; }, true, 0.01f},
      {"the launch arm's fall", kFleetLaunchArm, 2, [](const CEnemyFleetObjec& o) { return o.velocityY; }, false,
       -0.0025f},
      {"the launch arm's way forward", kFleetLaunchArm, 2, [](const CEnemyFleetObjec& o) { return o.velocityZ; }, false,
       0.0025f},
  };
  std::map<const Motion*, int> frames;  // the frames each was read in its state
  std::map<const CEnemyFleetObjec*, float> last;
  for (int frame = 1; frame <= 800; ++frame) {
    std::map<const Motion*, float> before;
    for (const Motion& m : motions)
      if (const CEnemyFleetObjec* o = FindObject<CEnemyFleetObjec>(m.kind)) before[&m] = m.figure(*o);
    std::map<int32_t, int32_t> stateBefore;
    for (const Motion& m : motions)
      if (const CEnemyFleetObjec* o = FindObject<CEnemyFleetObjec>(m.kind))
        stateBefore[m.kind] = o->workInt[kFleetState];
    game.Step();
    for (const Motion& m : motions) {
      const CEnemyFleetObjec* o = FindObject<CEnemyFleetObjec>(m.kind);
      // A frame wholly in the state: in it before and after.
      if (o == nullptr || stateBefore.count(m.kind) == 0 || stateBefore[m.kind] != m.state ||
          o->workInt[kFleetState] != m.state)
        continue;
      ++frames[&m];
      const float got = m.change ? m.figure(*o) - before[&m] : m.figure(*o);
      EXPECT_NEAR(got, m.want, 1e-6f) << m.what << " (its state " << m.state << "), game frame " << frame;
    }
  }
  for (const Motion& m : motions) EXPECT_GT(frames[&m], 0) << m.what << ": never seen in its state " << m.state;
  EXPECT_EQ(frames[&motions[6]], 120) << "the launch arm's 120 frames of carrying, before the frame it shoots the "
                                         "ship out in";
}

TEST(Area1Stage, SimpleEffectsThinTheDustAndDropTheSingleStreaksAlone) {
  struct Result {
    size_t dust, sparkleEmitters;
    std::vector<int64_t> singles, pairs;  // the frames they are made on
    uint32_t gameRandom;
  };
  const auto run = [](int32_t simple) {
    GameHarness game({.area = 0, .playScene = &MakeArea1Stage, .settings = {{"EFFECT_SIMPLE", simple}}});
    Result r{};
    game.Step();
    r.dust = CountObjects<CBG001_BgObject>(kSceneryDust);
    r.sparkleEmitters = CountObjects<CBG001_BgObject>(kScenerySparkles);
    for (int frame = 2; frame <= 200; ++frame) {
      game.Step();
      // Made this frame: one move from their start at z 60.
      int fresh = 0;
      for (const CBG001_BgObject* s : FindObjects<CBG001_BgObject>(kSceneryStreak))
        if (s->workFloat[kSceneryLocal + 2] == 55.0f) ++fresh;
      if (fresh == 1 || fresh == 3) r.singles.push_back(frame);
      if (fresh >= 2) r.pairs.push_back(frame);
    }
    game.Step(500);
    r.gameRandom = gGameRandom.State();
    return r;
  };
  const Result full = run(0), simple = run(1);
  EXPECT_EQ(full.dust, 40u);
  EXPECT_EQ(simple.dust, 16u);
  EXPECT_EQ(full.sparkleEmitters, 1u);
  EXPECT_EQ(simple.sparkleEmitters, 0u);
  // While the launch waits the counter counts one a frame: a pair on every
  // fourth frame (counter remainder 0), a single on the frame after it
  // (remainder 1).
  ASSERT_EQ(full.singles.size(), 50u);
  EXPECT_EQ(harness::FrameGaps(full.singles), std::set<int64_t>{4}) << "frames between single streaks";
  EXPECT_TRUE(simple.singles.empty());
  ASSERT_EQ(full.pairs.size(), 50u);
  EXPECT_EQ(harness::FrameGaps(full.pairs), std::set<int64_t>{4}) << "frames between pairs of streaks";
  EXPECT_EQ(full.singles.front() - full.pairs.front(), 1) << "a single the frame after a pair";
  EXPECT_EQ(simple.pairs, full.pairs);
  // What only the full effects draw comes from the cosmetic generator.
  EXPECT_EQ(full.gameRandom, simple.gameRandom);
}

TEST(Area1Stage, OnASceneChangeTheControllerGoesBeforeAnythingElse) {
  GameHarness game(Area1());
  game.Step(5);
  CBGArea001* stage = Stage();
  plat::Matrix sentinel{};
  sentinel.m[0][0] = 7.0f;
  stage->modelBlock.world = sentinel;
  stage->modelBlock.worldMatrixFlag = 0;
  const int32_t counter = stage->Counter();
  const size_t streaks = CountObjects<CBG001_BgObject>(kSceneryStreak);
  gCurrentScene = kSceneArea1 + 1;
  stage->Move();
  EXPECT_TRUE(stage->IsDead());
  EXPECT_EQ(stage->modelBlock.world.m[0][0], 7.0f);
  EXPECT_EQ(stage->modelBlock.worldMatrixFlag, 0);
  EXPECT_EQ(stage->Counter(), counter);
  EXPECT_EQ(CountObjects<CBG001_BgObject>(kSceneryStreak), streaks);
  // Everything it holds goes with it in the same pass.
  game.Step();
  EXPECT_EQ(CountObjects<CBG001_BgObject>(), 0u);
  EXPECT_EQ(CountObjects<CEnemyFleetObjec>(), 0u);
}

TEST(Area1Stage, TheClearGoesOnToArea2OrEndsAGameOfOneArea) {
  struct Case {
    int32_t startArea;
    int32_t sceneRequest;
    size_t flashes, gameOvers;
  };
  for (const Case c : {Case{0, kSceneArea1 + 1, 1, 0}, Case{1, -1, 0, 1}}) {
    SCOPED_TRACE("start area " + std::to_string(c.startArea));
    GameHarness game(Area1(c.startArea));
    game.Step();
    const size_t flashesBefore = CountSystem2d(CSystem2dDrawObject::kFlash);
    CBGArea001* stage = Stage();
    gStagePhase = 5;
    stage->SubState() = 35;
    stage->Counter() = 299;
    game.Step();
    EXPECT_EQ(stage->SubState(), 36);
    EXPECT_EQ(gSceneRequest, -1);
    game.Step();
    EXPECT_EQ(gSceneRequest, c.sceneRequest);
    EXPECT_EQ(CountSystem2d(CSystem2dDrawObject::kFlash) - flashesBefore, c.flashes);
    EXPECT_EQ(CountObjects<CGameOverCtrl>(), c.gameOvers);
    if (c.startArea != 0) {
      // Once only; the caption makes its own request after its fade.
      game.Step(10);
      EXPECT_EQ(CountObjects<CGameOverCtrl>(), 1u);
      EXPECT_EQ(gSceneRequest, -1);
      EXPECT_EQ(stage->SubState(), 36);
    }
  }
}

TEST(Area1Stage, TheFleetLeavesWithTheShip) {
  GameHarness game(Area1());
  game.Step(10);
  ASSERT_EQ(CountObjects<CEnemyFleetObjec>(kFleetLaunchArm), 1u);
  // Streaks come and go; the rest of the scenery stays.
  const auto scenery = [] { return CountObjects<CBG001_BgObject>() - CountObjects<CBG001_BgObject>(kSceneryStreak); };
  const size_t sceneryBefore = scenery();
  new CEnemyFleetObjec(Stage(), kFleetEnemyCarrierLeft, -20.0f, -1.2f, 20.0f);
  KillObject(GetPlayerShip());
  game.Step();  // the ship is deleted at the end of this frame
  ASSERT_EQ(gPlayer, nullptr);
  game.Step();
  EXPECT_EQ(CountObjects<CEnemyFleetObjec>(), 0u);
  EXPECT_EQ(CountObjects<GEnemyP001>(), 0u);
  // The stage never consults the ship: the script and its scenery run on.
  EXPECT_NE(Stage(), nullptr);
  EXPECT_EQ(scenery(), sceneryBefore);
}

TEST(Area1Stage, AnEnemyCarrierCanBeHitOnlyWithExactlyItsThreeTurretsDown) {
  GameHarness game({.area = 0, .playScene = &MakeArea1Stage, .shipCannotBeHit = true});
  game.Step();
  for (int32_t down = 0; down <= 4; ++down) {
    SCOPED_TRACE(std::to_string(down) + " turrets down");
    auto* carrier = new CEnemyFleetObjec(Stage(), kFleetEnemyCarrierLeft, -20.0f, -1.2f, 20.0f);
    game.Step();
    carrier->workInt[kFleetPodsDown] = down;
    game.Step(2);
    const bool open = down == kCarrierPods;
    EXPECT_EQ(carrier->hitFlags.shotHit, open ? kHitTakesDamage : kHitNone);
    EXPECT_EQ(carrier->hitFlags.blastHit, open ? kHitTakesDamage : kHitNone);
    EXPECT_EQ(carrier->homingTarget, open ? 1 : 0);
    EXPECT_EQ(carrier->saberTarget, open ? 1 : 0);
    EXPECT_FLOAT_EQ(carrier->workFloat[kFleetLocal + 1], open ? -1.0f : -1.2f) << "rises into the play plane";
    const CEnemyDamageObject* box = FindObject<CEnemyDamageObject>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->hitFlags.shotHit, carrier->hitFlags.shotHit);
    KillObject(carrier);
    game.Step();
  }
}

TEST(Area1Stage, AnEnemyCarrierGoesDownOnlyByItsOwnLifeAndTakesItsCraftWithIt) {
  GameHarness game({.area = 0, .playScene = &MakeArea1Stage, .shipCannotBeHit = true});
  game.Step();
  auto* carrier = new CEnemyFleetObjec(Stage(), kFleetEnemyCarrierRight, 40.0f, -1.2f, 20.0f);
  game.Step(2);
  std::vector<GEnemyS002*> turrets = FindObjects<GEnemyS002>(kSmallDockedTurret);
  ASSERT_EQ(turrets.size(), 3u);
  // Its three craft docked along its deck; its two spread guns at its stern,
  // the clockwise one on its right, and its three needle guns at its bow,
  // the outer two turned 0.05 outward.
  const std::vector<GEnemyP001*> craft = FindObjects<GEnemyP001>(kCraftDocked);
  const plat::Vector3 docked[] = {{0.0f, 0.1f, -0.1f}, {0.0f, 0.1f, 0.4f}, {0.0f, 0.1f, 0.9f}};
  ASSERT_EQ(craft.size(), std::size(docked));
  for (size_t i = 0; i < craft.size(); ++i)
    EXPECT_TRUE(harness::IsAt(Local(*craft[i], kCraftLocal), docked[i])) << "docked craft " << i + 1;
  const struct {
    int32_t kind;
    plat::Vector3 at;
    float angle;
  } guns[] = {{kEmitSpreadCw, {0.6f, 0.0f, -1.3f}, 0.0f},
              {kEmitSpreadCcw, {-0.6f, 0.0f, -1.3f}, 0.0f},
              {kEmitTriple, {0.2f, 0.0f, 2.0f}, 0.05f},
              {kEmitTriple, {-0.2f, 0.0f, 2.0f}, -0.05f},
              {kEmitTriple, {0.0f, 0.0f, 2.5f}, 0.0f}};
  std::vector<const CEneyShotPutEnemy*> made;
  for (const CEneyShotPutEnemy* g : FindObjects<CEneyShotPutEnemy>())
    if (GetParent(g) == carrier) made.push_back(g);
  ASSERT_EQ(made.size(), std::size(guns));
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->kind, guns[i].kind) << "gun " << i + 1;
    EXPECT_TRUE(harness::IsAt(made[i]->offset, guns[i].at)) << "gun " << i + 1;
    // (The spread guns' angle turns as they fire.)
    if (guns[i].kind == kEmitTriple) {
      EXPECT_EQ(made[i]->angle, guns[i].angle) << "gun " << i + 1 << "'s turn";
    }
  }
  // Two turrets destroyed: each tells its craft and the carrier.
  turrets[0]->life = 0;
  turrets[1]->life = 0;
  game.Step();
  EXPECT_EQ(CountObjects<GEnemyS002>(kSmallDockedTurret), 1u);
  EXPECT_EQ(carrier->workInt[kFleetPodsDown], 2);
  EXPECT_EQ(carrier->kind, kFleetEnemyCarrierRight) << "its turrets are not its life";
  const auto bigBlasts = [] {
    size_t n = 0;
    for (const CEnemyExplode* e : FindObjects<CEnemyExplode>())
      if (e->Kind() == kExplosionBig) ++n;
    return n;
  };
  // The turrets' own blasts die down; their craft smoke on.
  game.Step(60);
  ASSERT_EQ(bigBlasts(), 0u);
  carrier->life = 0;
  const size_t items = CountObjects<CEnemyItem>();
  cues::Log cues(game);
  cues.Step();
  const int64_t wrecked = game.Frame();
  EXPECT_EQ(carrier->kind, kFleetCarrierWreck);
  EXPECT_EQ(carrier->workInt[kFleetDestroyed], 1);
  EXPECT_EQ(CountObjects<CEnemyItem>() - items, 8u) << "its burst of items";
  game.Step();
  EXPECT_EQ(CountObjects<GEnemyP001>(kCraftDocked), 0u);
  EXPECT_EQ(CountObjects<GEnemyS002>(), 0u);
  EXPECT_EQ(bigBlasts(), 1u) << "only the craft whose turret still stood blows up";
  // The wreck sinks in blasts for 180 frames, then the giant one, which
  // flashes the screen to 2.0 and dips the light, then 20 frames of blasts,
  // and it goes.
  ObjectRef<> wreck(carrier);
  for (int i = 0; i < 170; ++i) cues.Step();
  EXPECT_NEAR(carrier->workFloat[kFleetLocal + 1], -1.2f - 0.05f * 170.0f, 1e-3f) << "sinking 0.05 a frame";
  for (int i = 0; i < 40; ++i) cues.Step();
  EXPECT_EQ(wreck.Get(), nullptr);
  EXPECT_EQ(game.SoundCount(kSeExplode5), 1) << "twice in one frame";
  // The wreck's counter runs from its first frame (the frame after the
  // carrier's life ran out), 180 on its 181st.
  const int64_t giant = wrecked + 181;
  EXPECT_TRUE(cues.CameOn("flash 2.0", giant))
      << "the giant blast's flash, at the sinking's counter 180\n  " << cues.Text();
  EXPECT_TRUE(cues.CameOn("light 52", giant)) << cues.Text();
  EXPECT_EQ(cues.FramesOf("flash 2.0").size(), 1u) << cues.Text();
  EXPECT_EQ(gGameState->score, 0) << "only the player's weapons score";
}

TEST(Area1Stage, AnEnemyCarrierLeftAloneLeavesAfter600Frames) {
  GameHarness game({.area = 0, .playScene = &MakeArea1Stage, .shipCannotBeHit = true});
  game.Step();
  ObjectRef<> carrier(new CEnemyFleetObjec(Stage(), kFleetEnemyCarrierLeft, -20.0f, -1.2f, 20.0f));
  game.Step(420);
  ASSERT_NE(carrier.Get(), nullptr);
  // Glided to its place in the world, within a few units.
  EXPECT_NEAR(carrier->GetX(), -1.5f, 1.0f);
  EXPECT_NEAR(carrier->GetZ(), 4.0f, 1.0f);
  // Its first frame sets it up; 420 frames of approach, 180 of departure.
  game.Step(180);
  ASSERT_NE(carrier.Get(), nullptr);
  game.Step();
  EXPECT_EQ(carrier.Get(), nullptr);
  EXPECT_EQ(CountObjects<CEnemyDamageObject>(), 0u);
  EXPECT_EQ(gGameState->score, 0);
}

// The allied ships blown up in view: each is hit once, the first when its
// depth falls below 34, the second below 26, the third when its counter
// passes 330; from the hit it burns 120 frames (two sparks every fourth),
// then blows up (its holder of flames, 16 sparks and a long puff, 96
// splinters and 32 streaks, the ship's model gone, sound 29), and goes 240
// frames after the hit.
TEST(Area1Stage, TheDoomedAlliesBurn120FramesBlowUpAndGo240AfterTheirHit) {
  struct Case {
    int32_t kind;
    float z;
    int64_t hit;  // the frame of the hit, counted from the ship's first; -1: none within 300
  };
  const Case cases[] = {
      {kFleetDoomedAlly, 33.5f, 1},       {kFleetDoomedAlly, 34.5f, -1},        {kFleetDoomedAllyLower, 25.5f, 1},
      {kFleetDoomedAllyLower, 26.5f, -1}, {kFleetDoomedAllyTimed, 100.0f, 332},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " made at z " + std::to_string(c.z));
    // The stage stands still while it waits for the launch: no scroll.
    GameHarness game({.area = 0, .playScene = &MakeArea1Stage, .shipCannotBeHit = true});
    game.Step();
    // The stage's own: this one alone blows up here.
    for (CEnemyFleetObjec* own : FindObjects<CEnemyFleetObjec>(kFleetDoomedAllyTimed)) KillObject(own);
    ObjectRef<CEnemyFleetObjec> ship(new CEnemyFleetObjec(Stage(), c.kind, 0.0f, -20.0f, c.z));
    const int64_t first = game.Frame() + 1;
    int64_t hit = -1;
    size_t burnSparks = 0;  // made in the frame of the hit and the 119 after
    while (hit < 0 && game.Frame() - first < 400) {
      const harness::Snapshot<BackGroundBbObject001> before;
      game.Step();
      if (ship->workInt[kFleetDestroyed] != 0) {
        hit = game.Frame() - first + 1;
        burnSparks = before.New(harness::OfKind{kBgPuffSmall}).size();
      }
    }
    if (c.hit < 0) {
      EXPECT_EQ(hit, -1) << "never hit";
      continue;
    }
    ASSERT_EQ(hit, c.hit) << "the frame of its hit, counted from its first";
    const int64_t hitFrame = first + hit - 1;
    burnSparks += harness::MadeWhile<BackGroundBbObject001>(game, 119, harness::OfKind{kBgPuffSmall});
    EXPECT_EQ(burnSparks, 60u) << "two sparks on every fourth of its 120 frames of burning";
    EXPECT_EQ(harness::ModelSlot(ship.Get()), kModelA1AllyShip);
    const harness::Snapshot<BackGroundBbObject001> sparks;
    const harness::Snapshot<CEnemySplinterBB> splinters;
    const harness::Snapshot<CEnemyEffectCommon> streaks;
    game.Step();
    ASSERT_EQ(game.Frame(), hitFrame + 120);
    EXPECT_EQ(sparks.New(harness::OfKind{kBgPuffSmall}).size(), 16u) << "the blast's sparks";
    EXPECT_EQ(sparks.New(harness::OfKind{kBgPuffLong}).size(), 1u) << "the blast's long puff";
    EXPECT_EQ(splinters.New().size(), 96u) << "the blast's splinters";
    EXPECT_EQ(streaks.New(harness::OfKind{kEffectSpark}).size(), 32u) << "the blast's streaks";
    EXPECT_EQ(harness::ModelSlot(ship.Get()), kModelPlaceholder) << "the ship is gone from view";
    std::vector<int64_t> blasts;
    for (const harness::SoundRecord& sound : game.Sounds())
      if (sound.slot == kSeExplode6) blasts.push_back(sound.frame);
    EXPECT_EQ(blasts, std::vector<int64_t>{hitFrame + 120}) << "sound 29 with the blast";
    game.Step(119);
    EXPECT_NE(ship.Get(), nullptr);
    game.Step();
    EXPECT_EQ(ship.Get(), nullptr) << "gone 240 frames after its hit";
  }
}

// The script from its first frame to the boss, the ship idle and unhurt:
// each step (phase and sub-state) with the frames it lasts and the two
// poses and the weight the view has as it begins (yaw, pitch and roll in
// half-turns), and every set piece with the step and counter it is made
// at and where it stands in the stage's frame. The launch's wait lasts as
// long as the launch; the blends' lengths are their eased steps' (the
// weight's rate up or down by s a frame to the switch point, then
// braking); the view's pitch decays a 32nd a frame from 0.02 to 0.00025 in
// 139 frames. Phase 4 is skipped from its tube column to its last frame.
// A piece is read after its first frame, which has drifted it by the
// stage's scroll, at most 1.5 (twice the scroll's 0.75), and wrapped a rock
// back into the 320 units of its field about the middle.
TEST(Area1Stage, TheScriptTurnsTheViewAndPlacesItsSetPieces) {
  struct Pose {
    float yaw, pitch, roll;
  };
  struct Step {
    int32_t phase, subState;
    int64_t frames;  // -1: not read
    Pose a, b;
    float weight;
    plat::Vector3 drift;  // the scenery's drift a frame (the scroll) as it begins
  };
  constexpr Pose kLevel = {0.0f, 0.0f, 0.0f};
  constexpr Pose kTurned = {-0.3f, 0.0f, -0.3f}, kBanked = {0.2f, 0.0f, 0.4f}, kTilted = {0.0f, 0.02f, 0.0f};
  constexpr Pose kRight = {0.4f, 0.0f, 0.0f}, kLeft = {-0.4f, 0.0f, 0.0f}, kRolled = {0.0f, 0.0f, -0.24f};
  // The drifts: 1 a frame down z from the launch's end, held below 0.5
  // in phase 2 while its x grows 0.0004 a frame from the counter's 400 to
  // 530 (131 frames), falls as much for the first blend's 255 and grows
  // 0.00025 for the second's; 0.75 again at phase 3's 12, easing to 0.1 by
  // 0.0025 a frame, x easing to -0.0125 against its decay; down 0.005 and
  // y falling 0.001 a frame for 18's 114 frames, y rising 0.003 for 19's
  // 160 and 20's 182 frames while x falls 0.005 a frame against its decay.
  // clang-format off
  const Step steps[] = {
      {1, 0, -1, kLevel, kLevel, 0.0f, {0, 0, 0}},             {1, 1, 1, kLevel, kLevel, 0.0f, {0, 0, 0}},
      {1, 2, 1, kLevel, kLevel, 0.0f, {0, 0, -1.0f}},          {2, 0, 530, kLevel, kTurned, 0.0f, {0, 0, -1.0f}},
      {2, 1, 255, kLevel, kTurned, 0.0f, {0.0524f, 0, -1.0f}}, {2, 2, 255, kBanked, kTurned, 1.0f, {-0.0496f, 0, -0.475f}},
      {2, 4, 391, kBanked, kTilted, 0.0f, {0.01415f, 0, -0.5f}}, {2, 5, 100, kBanked, kTilted, 1.0f, {0, 0, -0.5f}},
      {2, 6, 1, kBanked, kTilted, 1.0f, {0, 0, -0.5f}},        {3, 10, 120, kBanked, kTilted, 1.0f, {0, 0, -0.5f}},
      {3, 11, 139, kTilted, kLevel, 0.0f, {0, 0, -0.5f}},      {3, 12, 300, kLevel, kLevel, 0.0f, {0, 0, -0.75f}},
      {3, 13, 374, kLevel, kRight, 0.0f, {-0.0127f, 0, -0.1f}}, {3, 14, 240, kLevel, kRight, 1.0f, {-0.0127f, 0, -0.1f}},
      {3, 15, 374, kLeft, kRight, 1.0f, {0, 0, -0.1f}},         {3, 16, 240, kLeft, kRight, 0.0f, {0, 0, -0.1f}},
      {3, 17, 397, kLeft, kLevel, 0.0f, {0, 0, -0.1f}},         {3, 18, 114, kRolled, kLevel, 1.0f, {0, 0, -0.1f}},
      {3, 19, 160, kRolled, kRolled, 0.0f, {0, -0.114f, -0.67f}}, {3, 20, 182, kRolled, kLevel, 0.0f, {-0.159f, 0.366f, -0.75f}},
      {3, 21, 1, kRolled, kLevel, 1.0f, {0, 0.912f, -0.75f}},   {4, 30, 2800, kRolled, kLevel, 1.0f, {0, 0.912f, -0.75f}},
      {5, 31, -1, kLevel, kLevel, 0.0f, {0, 0, -0.75f}},
  };
  // clang-format on
  struct Made {
    const char* what;
    int32_t phase, subState, counter;  // the stage's as it is made; phase 0: the set-up's frame
    plat::Vector3 at;
  };
  const Made pieces[] = {
      {"the first planet", 0, 0, 0, {-160.0f, -160.0f, 0.0f}},
      {"the ally blown up on its timer", 0, 0, 0, {-10.0f, 40.0f, -120.0f}},
      {"the first ally blown up", 2, 0, 470, {80.0f, -100.0f, 120.0f}},
      {"the second ally blown up", 2, 4, 100, {24.0f, -80.0f, 120.0f}},
      {"the lower ally blown up", 2, 4, 120, {-20.0f, -120.0f, 120.0f}},
      {"the left enemy carrier", 3, 13, 10, {-20.0f, -1.2f, 20.0f}},
      {"the right enemy carrier", 3, 15, 160, {40.0f, -1.2f, 20.0f}},
      {"the second planet", 4, 30, 0, {160.0f, -160.0f, 0.0f}},
      {"the tube column", 4, 30, 600, {0.0f, 0.0f, 960.0f}},
  };
  constexpr float kFirstDrift = 1.5f;
  // The rock field, twelve at x 240: (y, z).
  const std::set<std::pair<float, float>> rockField = {
      {-280.0f, 300.0f}, {-290.0f, 220.0f}, {-280.0f, 140.0f}, {-290.0f, 60.0f},  {-360.0f, 300.0f}, {-370.0f, 220.0f},
      {-360.0f, 140.0f}, {-370.0f, 60.0f},  {-600.0f, 300.0f}, {-610.0f, 220.0f}, {-600.0f, 140.0f}, {-610.0f, 60.0f}};

  GameHarness game(
      {.area = 0, .playScene = &MakeArea1Stage, .camera = harness::CameraMode::kPlay, .shipCannotBeHit = true});
  struct Seen {
    int32_t phase, subState, counter;
    plat::Vector3 at;
  };
  std::map<std::string, std::vector<Seen>> made;
  std::vector<std::pair<int64_t, std::pair<int32_t, int32_t>>> entered;
  std::vector<StageViewBlend> views;
  std::vector<plat::Vector3> drifts;
  const std::map<int32_t, const char*> fleetNames = {{kFleetDoomedAllyTimed, "the ally blown up on its timer"},
                                                     {kFleetEnemyCarrierLeft, "the left enemy carrier"},
                                                     {kFleetEnemyCarrierRight, "the right enemy carrier"}};
  size_t bosses = 0;
  // The pieces of the kinds read, each seen once (a reference lets go of a
  // deleted one, so another at its address is new).
  std::vector<ObjectRef<>> seen;
  const auto fresh = [&seen](CEnemyGlobal* o) {
    for (const ObjectRef<>& r : seen)
      if (r.Get() == o) return false;
    seen.emplace_back(o);
    return true;
  };
  while (game.Frame() < 9000 && bosses == 0) {
    game.Step();
    const CBGArea001* stage = Stage();
    ASSERT_NE(stage, nullptr);
    const Seen now{gStagePhase, stage->SubState(), stage->Counter(), {}};
    const Seen setUp{0, 0, 0, {}};
    const bool first = game.Frame() == 1;
    if (entered.empty() || entered.back().second != std::pair{gStagePhase, stage->SubState()}) {
      entered.push_back({game.Frame(), {gStagePhase, stage->SubState()}});
      views.push_back(gStageViewBlend);
      drifts.push_back(stage->Scroll());
    }
    for (CBG001_BgObject* o : FindObjects<CBG001_BgObject>()) {
      const char* what = o->kind == kSceneryFirstPlanet    ? "the first planet"
                         : o->kind == kScenerySecondPlanet ? "the second planet"
                         : o->kind == kSceneryTubeColumn   ? "the tube column"
                         : o->kind == kSceneryRock         ? "a rock"
                                                           : nullptr;
      if (what == nullptr || !fresh(o)) continue;
      Seen s = first ? setUp : now;
      s.at = Local(*o, kSceneryLocal);
      made[what].push_back(s);
    }
    for (CEnemyFleetObjec* o : FindObjects<CEnemyFleetObjec>()) {
      const bool ally = o->kind == kFleetDoomedAlly || o->kind == kFleetDoomedAllyLower;
      const auto name = fleetNames.find(o->kind);
      if ((!ally && name == fleetNames.end()) || !fresh(o)) continue;
      Seen s = first ? setUp : now;
      s.at = Local(*o, kFleetLocal);
      if (ally) {
        static const char* const kAllies[] = {"the first ally blown up", "the second ally blown up",
                                              "the lower ally blown up"};
        const size_t n = made["the first ally blown up"].size() + made["the second ally blown up"].size() +
                         made["the lower ally blown up"].size();
        if (n < 3) made[kAllies[n]].push_back(s);
        continue;
      }
      made[name->second].push_back(s);
    }
    // Nothing happens in phase 4 after its tube column but the count to 2800.
    if (gStagePhase == 4 && Stage()->Counter() == 601) Stage()->Counter() = 2799;
    bosses = CountObjects<GSBoss01>(GSBoss01::kController);
  }
  ASSERT_EQ(bosses, 1u) << "the boss's controller, made as phase 4's counter reaches 2800";
  const auto near = [](const plat::Vector3& a, const plat::Vector3& b) {
    return std::fabs(a.x - b.x) <= kFirstDrift && std::fabs(a.y - b.y) <= kFirstDrift &&
           std::fabs(a.z - b.z) <= kFirstDrift;
  };
  const auto text = [](const plat::Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
  };
  for (const Made& m : pieces) {
    const std::vector<Seen>& seen = made[m.what];
    if (seen.size() != 1) {
      ADD_FAILURE() << m.what << " made " << seen.size() << " times, the script makes it once";
      continue;
    }
    const Seen& s = seen.front();
    EXPECT_TRUE(std::tuple(s.phase, s.subState, s.counter) == std::tuple(m.phase, m.subState, m.counter))
        << m.what << " made in phase " << s.phase << " sub-state " << s.subState << " at its counter " << s.counter
        << ", the script says phase " << m.phase << " sub-state " << m.subState << " at " << m.counter;
    EXPECT_TRUE(near(s.at, m.at)) << m.what << " stands at " << text(s.at)
                                  << " after its first frame, the script places it at " << text(m.at);
  }
  // The rocks by the wrap of their field: a rock past z 160 is 320 back.
  const auto field = [](plat::Vector3 v) {
    if (v.z >= 160.0f) v.z -= 320.0f;
    return v;
  };
  std::vector<plat::Vector3> rocks;
  for (const Seen& s : made["a rock"]) {
    EXPECT_TRUE(std::tuple(s.phase, s.subState, s.counter) == std::tuple(3, 18, 0))
        << "a rock made in phase " << s.phase << " sub-state " << s.subState << " at its counter " << s.counter
        << ", the script makes them as 17's blend ends";
    rocks.push_back(field(s.at));
  }
  EXPECT_EQ(rocks.size(), rockField.size()) << "rocks made";
  for (const auto& [y, z] : rockField) {
    const plat::Vector3 want = field({240.0f, y, z});
    const auto at = std::find_if(rocks.begin(), rocks.end(), [&](const plat::Vector3& r) { return near(r, want); });
    if (at != rocks.end()) {
      rocks.erase(at);
      continue;
    }
    std::ostringstream left;
    for (const plat::Vector3& r : rocks) left << " " << text(r);
    ADD_FAILURE() << "no rock at (240, " << y << ", " << z << ") (" << text(want)
                  << " once its field wraps it); the rocks not placed:" << left.str();
  }

  // Phase 4 is cut short: its length is read as 2800 once the jump is
  // taken out.
  ASSERT_EQ(entered.size(), std::size(steps)) << "steps taken";
  const auto pose = [](float yaw, float pitch, float roll) {
    std::ostringstream out;
    out << "(" << yaw << ", " << pitch << ", " << roll << ")";
    return out.str();
  };
  for (size_t i = 0; i < entered.size(); ++i) {
    const Step& want = steps[i];
    const std::string step = "phase " + std::to_string(want.phase) + " sub-state " + std::to_string(want.subState);
    EXPECT_EQ(entered[i].second, std::pair(want.phase, want.subState)) << "the step taken, the script's " << step;
    if (want.frames >= 0 && i + 1 < entered.size()) {
      const int64_t skipped = want.phase == 4 ? 2799 - 601 : 0;
      const int64_t lasted = entered[i + 1].first - entered[i].first + skipped;
      EXPECT_EQ(lasted, want.frames) << step << " lasted " << lasted << " frames, the script says " << want.frames;
    }
    const StageViewBlend& v = views[i];
    const auto close = [](float a, float b) { return std::fabs(a - b) <= 1e-6f; };
    EXPECT_TRUE(close(v.yawA, want.a.yaw) && close(v.pitchA, want.a.pitch) && close(v.rollA, want.a.roll))
        << step << " began with pose A " << pose(v.yawA, v.pitchA, v.rollA) << ", the script says "
        << pose(want.a.yaw, want.a.pitch, want.a.roll);
    EXPECT_TRUE(close(v.yawB, want.b.yaw) && close(v.pitchB, want.b.pitch) && close(v.rollB, want.b.roll))
        << step << " began with pose B " << pose(v.yawB, v.pitchB, v.rollB) << ", the script says "
        << pose(want.b.yaw, want.b.pitch, want.b.roll);
    EXPECT_TRUE(close(v.weight, want.weight))
        << step << " began with the weight " << v.weight << ", the script says " << want.weight;
    const plat::Vector3 d = drifts[i];
    EXPECT_TRUE(std::fabs(d.x - want.drift.x) <= 1e-4f && std::fabs(d.y - want.drift.y) <= 1e-4f &&
                std::fabs(d.z - want.drift.z) <= 1e-4f)
        << step << " began with the scenery drifting " << text(d) << " a frame, the script says " << text(want.drift);
  }
}

// The enemy carriers glide to their places in the world's x and z, a
// 80th of the way a frame for 420 frames (the left one to (-1.5, 4), the
// right one to (-4.5, 6)), then back out down the field for 180 frames,
// each to its own side, and go.
TEST(Area1Stage, TheEnemyCarriersGlideToTheirPlacesAndBackOutToTheirSides) {
  using marks::kX, marks::kZ;
  struct Case {
    int32_t kind;
    plat::Vector3 from;
    float x, z;
    int side;
  };
  for (const Case& c : {Case{kFleetEnemyCarrierLeft, {-20.0f, -1.2f, 20.0f}, -1.5f, 4.0f, -1},
                        Case{kFleetEnemyCarrierRight, {40.0f, -1.2f, 20.0f}, -4.5f, 6.0f, 1}}) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    GameHarness game({.area = 0, .playScene = &MakeArea1Stage, .shipCannotBeHit = true});
    game.Step();
    auto* carrier = new CEnemyFleetObjec(Stage(), c.kind, c.from.x, c.from.y, c.from.z);
    const lives::Life life = lives::Follow(game, carrier, {.frames = 700});
    // Its first frame sets it up.
    EXPECT_TRUE(marks::Holds(
        life,
        {.states = {{0, 1}, {420, 2}},
         .at = {{420, kX, c.x, 0.25f}, {420, kZ, c.z, 0.25f}},
         .ways = {{1, 419, kX, c.x > c.from.x ? 1 : -1}, {1, 419, kZ, -1}, {421, 599, kX, c.side}, {421, 599, kZ, -1}},
         .gone = 600}));
  }
}

// How the rock field and the tube column move as the boss comes, the
// stage held in phase 4 drifting at -0.75 a frame along z: a rock moves
// twice the drift and slides in to x 0 at 0.4 a frame, and past z -160
// comes back at the far end of its 320 units; the column rolls 0.001 a
// frame, moves twice the drift too and repeats every 92 units below z -46;
// the second planet waits 120 frames and fades in a 255th a frame. Once
// the boss is beaten (sub-state 35) the column goes at once and the rocks
// fade out a 255th a frame.
TEST(Area1Stage, TheRockFieldAndTheTubeColumnDriftSlideAndTurnByTheirRules) {
  using marks::kRoll, marks::kX, marks::kZ;
  GameHarness game(Area1());
  game.Step();
  CBGArea001* stage = Stage();
  gStagePhase = 4;
  stage->SubState() = 30;
  stage->Counter() = 0;
  stage->ScrollX() = stage->ScrollY() = 0.0f;
  stage->ScrollZ() = -0.75f;
  auto* rock = new CBG001_BgObject(stage, kSceneryRock, 240.0f, -280.0f, 300.0f);
  auto* column = new CBG001_BgObject(stage, kSceneryTubeColumn, 0.0f, 0.0f, 0.0f);
  auto* planet = new CBG001_BgObject(stage, kScenerySecondPlanet, 160.0f, -160.0f, 0.0f);
  std::vector<int32_t> fade;  // the planet's, each frame
  const auto local = [](const CBG001_BgObject* o) {
    return lives::Sample{0, Local(*o, kSceneryLocal), o->modelBlock.pitch, o->modelBlock.yaw, o->modelBlock.roll, 0, 0,
                         0};
  };
  lives::Life rockLife, columnLife;
  for (int64_t f = 0; f < 140; ++f) {
    game.Step();
    lives::Sample r = local(rock), c = local(column);
    r.frame = c.frame = f;
    rockLife.path.push_back(r);
    columnLife.path.push_back(c);
    fade.push_back(planet->workInt[kSceneryFade]);
  }
  // Its first frame takes the rock from z 300 to 298.5, past 160: 320 back.
  EXPECT_TRUE(marks::Holds(rockLife, {.at = {{0, kX, 239.6f},
                                             {99, kX, 200.0f, 1e-3f},
                                             {0, kZ, 300.0f - 1.5f - 320.0f},
                                             {92, kZ, -21.5f - 1.5f * 92.0f},
                                             {93, kZ, -161.0f + 320.0f}},
                                      .ways = {{0, 139, kX, -1}, {0, 92, kZ, -1}, {93, 139, kZ, -1}}}));
  EXPECT_TRUE(
      marks::Holds(columnLife, {.at = {{99, kRoll, 0.1f, 1e-4f}, {29, kZ, -45.0f}, {30, kZ, -46.5f + 92.0f}},
                                .ways = {{0, 139, kRoll, 1}, {0, 29, kZ, -1}, {30, 91, kZ, -1}, {0, 139, kX, 0}}}));
  EXPECT_EQ(fade[120], 0) << "the second planet waits 120 frames";
  EXPECT_EQ(fade[130], 10) << "and fades in a 255th a frame";
  stage->SubState() = 35;
  const int32_t rockFade = rock->workInt[kSceneryFade];
  ObjectRef<> rockThere(rock), columnThere(column);
  game.Step();
  EXPECT_EQ(columnThere.Get(), nullptr) << "the column goes as the sub-state reaches 35";
  ASSERT_NE(rockThere.Get(), nullptr);
  EXPECT_EQ(rock->workInt[kSceneryFade], rockFade - 1) << "the rocks fade out a 255th a frame";
}

TEST(Area1Stage, SceneryKindsAreMadeByTheirRows) {
  GameHarness game(Area1());
  game.Step();
  CBGArea001* stage = Stage();
  struct Row {
    int32_t kind;
    int model;
    float scale;
    int32_t blend;
    int32_t fog;
    bool owned;
    int32_t fade;
  };
  const Row rows[] = {
      {kSceneryStarDome, kModelA1StarDome, 64.0f, zet::kBlendOpaque, 0, true, 0},
      {kSceneryNebula, kModelA1Nebula, 56.0f, zet::kBlendScreen, 0, true, 0},
      {kSceneryFleetHolder, kModelPlaceholder, 1.0f, zet::kBlendOpaque, 1, true, 0},
      {kSceneryRock, kModelA1BigRock, 4.0f, zet::kBlendOpaque, 1, true, 255},
      {kSceneryTubeColumn, kModelA1TubeColumn, 6.0f, zet::kBlendOpaque, 1, false, 0},
      {kSceneryFirstPlanet, kModelA1FirstPlanet, 32.0f, zet::kBlendAlpha, 0, true, 255},
      {kScenerySecondPlanet, kModelA1SecondPlanet, 32.0f, zet::kBlendAlpha, 0, true, 0},
      {kSceneryDust, kModelPlaceholder, 1.0f, zet::kBlendOpaque, 0, true, 0},
      {kSceneryStreak, kModelA1Streak, 5.0f, zet::kBlendScreen, 0, false, 255},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    const auto* o = new CBG001_BgObject(stage, r.kind, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(o->model, &zet::gModels[r.model]);
    EXPECT_EQ(o->modelBlock.scale, r.scale);
    EXPECT_EQ(o->modelBlock.blendMode, r.blend);
    EXPECT_EQ(o->modelBlock.fog, r.fog);
    EXPECT_EQ(GetParent(o), stage);
    EXPECT_EQ(GetOwner(o), r.owned ? stage : nullptr);
    EXPECT_EQ(o->updateMode, 1);
    EXPECT_EQ(o->listChoice, 0);
    EXPECT_EQ(o->workInt[kSceneryFade], r.fade);
    EXPECT_EQ(Local(*o, kSceneryLocal).z, 3.0f);
  }
  const auto* nebula = FindObject<CBG001_BgObject>(kSceneryNebula);
  EXPECT_EQ(nebula->modelBlock.alpha, 1.0f);
  EXPECT_EQ(nebula->modelBlock.red, 0.0f);
}

// The ships a holder of the fleet carries, of the kind, where each stands
// on it (its place in the holder's frame), in the order they were made.
std::vector<plat::Vector3> ShipsOn(const CEnemyGlobal* holder, int32_t kind) {
  std::vector<plat::Vector3> at;
  for (const CEnemyFleetObjec* o : FindObjects<CEnemyFleetObjec>(kind))
    if (GetParent(o) == holder) at.push_back(Local(*o, kFleetLocal));
  return at;
}

// The places against a table's, naming the ship that differs.
testing::AssertionResult PlacedAt(const std::vector<plat::Vector3>& got, const std::vector<plat::Vector3>& want) {
  std::ostringstream wrong;
  if (got.size() != want.size()) wrong << "\n  " << got.size() << " ships, the table has " << want.size();
  for (size_t i = 0; i < got.size() && i < want.size(); ++i) {
    const plat::Vector3 g = got[i], w = want[i];
    if (g.x != w.x || g.y != w.y || g.z != w.z)
      wrong << "\n  ship " << i + 1 << " at (" << g.x << ", " << g.y << ", " << g.z << "), the table says (" << w.x
            << ", " << w.y << ", " << w.z << ")";
  }
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "its ships stand elsewhere:" << wrong.str();
}

// The launch group: the carrier at the leader's middle and an escort 15 to
// either side, 10 below and 15 behind it. Each battle line's holder
// carries three ships in a staggered row across it, 15 apart, the middle
// one 5 above and the outer ones 5 below: the first line's escorts with the
// middle one 7.5 ahead, the second line's enemy ships with the middle one
// 7.5 behind; a low holder of the second line carries a fleet ship 60 below.
TEST(Area1Stage, TheBattleLinesLayOutTheirRows) {
  GameHarness game(Area1());
  game.Step();
  const std::vector<plat::Vector3> escorts = {{-15.0f, -5.0f, -7.5f}, {0.0f, 5.0f, 7.5f}, {15.0f, -5.0f, -7.5f}};
  const std::vector<plat::Vector3> enemies = {{-15.0f, -5.0f, 7.5f}, {0.0f, 5.0f, -7.5f}, {15.0f, -5.0f, 7.5f}};
  struct Line {
    int32_t holderKind;
    size_t ships;
    size_t rows;
    plat::Vector3 firstRow[4];
  };
  const auto check = [](const Line& line) {
    const std::vector<CEnemyFleetObjec*> holders = FindObjects<CEnemyFleetObjec>(line.holderKind);
    ASSERT_EQ(holders.size(), line.ships);
    std::set<float> depths;
    for (const CEnemyFleetObjec* h : holders) depths.insert(h->workFloat[kFleetLocal + 2]);
    EXPECT_EQ(depths.size(), line.rows);
    for (int i = 0; i < 4; ++i) {
      const plat::Vector3 at = Local(*holders[static_cast<size_t>(i)], kFleetLocal);
      EXPECT_EQ(at.x, line.firstRow[i].x) << i;
      EXPECT_EQ(at.y, line.firstRow[i].y) << i;
      EXPECT_EQ(at.z, line.firstRow[i].z) << i;
    }
  };
  check({kFleetFirstLine, 34, 9, {{0, 80, -120}, {30, 30, -120}, {65, -115, -120}, {100, -180, -120}}});
  EXPECT_EQ(CountObjects<CEnemyFleetObjec>(kFleetEscort), 2u + 3 * 34);
  for (const CEnemyFleetObjec* h : FindObjects<CEnemyFleetObjec>(kFleetFirstLine))
    EXPECT_TRUE(PlacedAt(ShipsOn(h, kFleetEscort), escorts)) << "a first-line holder's escorts";

  new CBG001_BgObject(Stage(), kScenerySecondLineHolder, 0.0f, 0.0f, 0.0f);
  game.Step();
  const CEnemyFleetObjec* leader = FindObject<CEnemyFleetObjec>(kFleetGroupLeader);
  ASSERT_NE(leader, nullptr);
  EXPECT_TRUE(PlacedAt(ShipsOn(leader, kFleetCarrier), {{0.0f, 0.0f, 0.0f}})) << "the launch's carrier";
  EXPECT_TRUE(PlacedAt(ShipsOn(leader, kFleetEscort), {{-15.0f, -10.0f, -15.0f}, {15.0f, -10.0f, -15.0f}}))
      << "the launch's escorts";
  check({kFleetSecondLine, 27, 7, {{0, 80, 240}, {30, 30, 240}, {30, -30, 240}, {65, -215, 240}}});
  EXPECT_EQ(CountObjects<CEnemyFleetObjec>(kFleetEnemyShip), 3u * 27);
  size_t low = 0;
  for (const CEnemyFleetObjec* h : FindObjects<CEnemyFleetObjec>(kFleetSecondLine)) {
    EXPECT_TRUE(PlacedAt(ShipsOn(h, kFleetEnemyShip), enemies)) << "a second-line holder's enemy ships";
    const bool isLow = h->workFloat[kFleetLocal + 1] <= 0.0f;
    EXPECT_TRUE(PlacedAt(ShipsOn(h, kFleetEnemyFleetShip),
                         isLow ? std::vector<plat::Vector3>{{0.0f, -60.0f, 0.0f}} : std::vector<plat::Vector3>{}))
        << "a second-line holder's fleet ship, at its height " << h->workFloat[kFleetLocal + 1];
    if (isLow) ++low;
  }
  EXPECT_EQ(CountObjects<CEnemyFleetObjec>(kFleetEnemyFleetShip), low) << "a fleet ship under each low holder";
}

TEST(Area1Stage, FleetKindsAreMadeByTheirRows) {
  GameHarness game(Area1());
  game.Step();
  CBGArea001* stage = Stage();
  enum class Links { kParentAndOwner, kParentOnly, kOwnerOnly };
  struct Row {
    int32_t kind;
    int model;
    float scale;
    Links links;
    uint8_t listChoice;
  };
  const Row rows[] = {
      {kFleetCarrier, kModelA1CarrierBody, 5.0f, Links::kParentAndOwner, 0},
      {kFleetHatch, kModelA1CarrierHatch, 1.0f, Links::kParentAndOwner, 0},
      {kFleetArmJoint1, kModelA1CarrierArm1, 1.0f, Links::kParentAndOwner, 0},
      {kFleetArmJoint2, kModelA1CarrierArm2, 1.0f, Links::kParentAndOwner, 0},
      {kFleetArmJoint3, kModelA1CarrierArm3, 1.0f, Links::kParentAndOwner, 0},
      {kFleetLaunchArm, kModelA1CarrierArm3, 1.0f, Links::kOwnerOnly, 0},
      {kFleetEscort, kModelA1AllyShip, 5.0f, Links::kParentAndOwner, 0},
      {kFleetEnemyShip, kModelA1EnemyShip, 5.0f, Links::kParentAndOwner, 0},
      {kFleetEnemyCarrierLeft, kModelA1EnemyShip, 5.0f, Links::kParentOnly, 1},
      {kFleetEnemyCarrierRight, kModelA1EnemyShip, 5.0f, Links::kParentOnly, 1},
      {kFleetEnemyFleetShip, kModelA1EnemyFleetShip, 20.0f, Links::kParentAndOwner, 0},
      {kFleetGroupLeader, kModelPlaceholder, 1.0f, Links::kParentAndOwner, 0},
      {kFleetFirstLine, kModelPlaceholder, 1.0f, Links::kParentAndOwner, 0},
      {kFleetSecondLine, kModelPlaceholder, 1.0f, Links::kParentAndOwner, 0},
      {kFleetDoomedAlly, kModelA1AllyShip, 5.0f, Links::kParentOnly, 0},
      {kFleetDoomedAllyLower, kModelA1AllyShip, 5.0f, Links::kParentOnly, 0},
      {kFleetDoomedAllyTimed, kModelA1AllyShip, 5.0f, Links::kParentOnly, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    const auto* o = new CEnemyFleetObjec(stage, r.kind, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(o->model, &zet::gModels[r.model]);
    EXPECT_EQ(o->modelBlock.scale, r.scale);
    EXPECT_EQ(GetParent(o), r.links == Links::kOwnerOnly ? nullptr : stage);
    EXPECT_EQ(GetOwner(o), r.links == Links::kParentOnly ? nullptr : stage);
    EXPECT_EQ(o->updateMode, 1);
    EXPECT_EQ(o->listChoice, r.listChoice);
  }
  // The enemy carrier: its life, score, words, flags and 76 hit boxes.
  const CEnemyFleetObjec* carrier = FindObject<CEnemyFleetObjec>(kFleetEnemyCarrierLeft);
  EXPECT_EQ(carrier->life, 5000);
  EXPECT_EQ(carrier->points, 20000);
  EXPECT_EQ(carrier->hitFlags.shotHit, kHitNone);
  EXPECT_EQ(carrier->hitFlags.playerHarm, kHarmAttack);
  EXPECT_EQ(carrier->destructionClass, kDestroyLivesOn);
  EXPECT_EQ(carrier->homingTarget, 0);
  EXPECT_EQ(carrier->saberTarget, 0);
  EXPECT_EQ(carrier->bladeStop, 1);
  const HitBoxList boxes = CarrierHitBoxes();
  ASSERT_EQ(boxes.count, 76);
  EXPECT_EQ(CountObjects<CEnemyDamageObject>(), 2u * 76);
  size_t hullBoxes = 0, sternBoxes = 0;
  for (int32_t i = 0; i < boxes.count; ++i) {
    const HitBoxRow& b = boxes.rows[i];
    if (b.half.x == 1.2f && b.half.y == 1.0f && b.half.z == 1.2f) ++hullBoxes;
    if (b.half.x == 1.3f) ++sternBoxes;
  }
  EXPECT_EQ(hullBoxes, 6u);
  EXPECT_EQ(sternBoxes, 10u);
  EXPECT_FLOAT_EQ(boxes.rows[5].offset.z, 1.2f);
  EXPECT_FLOAT_EQ(boxes.rows[75].offset.x, 0.5f);
  EXPECT_FLOAT_EQ(boxes.rows[75].offset.z, -2.5f);
}

}  // namespace

}  // namespace area1_stage_test
