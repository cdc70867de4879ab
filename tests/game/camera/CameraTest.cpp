#include <cmath>
#include <set>

#include "engine/math/EngineMath.h"
#include "game/camera/Camera.h"
#include "game/camera/CameraScripts.h"
#include "game/camera/ScreenEffects.h"
#include "game/objects/Random.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/Settings.h"
#include "game/system/GameConstants.h"
#include "tests/game/objects/ObjectWorld.h"

namespace core_test {
namespace {

class CameraWorld : public ObjectWorld {
 protected:
  void SetUp() override {
    ObjectWorld::SetUp();
    MakeQuietShip();
    Neutral();
  }
  void TearDown() override {
    ObjectWorld::TearDown();
    Neutral();
  }
  static void Neutral() {
    gCameraMode = 0;
    gCameraSubMode = 0;
    gCameraShake = 0;
    gCameraScriptRunning = 0;
    gGameMode = 0;
    gDemoEyeFloor = -100.0f;
    gReplayLog.Reset();
    SetSetting(0, SystemSetting::kDemoCameraCancel);
    SetPlayerSequenceHold(0);
    SetPlayerLaunchHold(0);
    ScreenEffects().crossFade = 0.0f;
    if (gCamera != nullptr) gCamera->Look(kDefaultEye, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  }
  static void Playback(bool plainCamera) {
    gGameMode = 1;
    gReplayLog.playback = 1;
    gReplayLog.plainCamera = plainCamera ? 1 : 0;
  }
  static const zet::CameraView& View() { return *gCamera; }
  static CEnemyCamera* PlayCamera() {
    const plat::Vector3 eye = View().eye;
    return new CEnemyCamera(kCameraPlay, nullptr, 0, eye.x, eye.y, eye.z);
  }
  static CEnemyCamera* Script(int32_t script, CEnemyGlobal* target) {
    return new CEnemyCamera(kCameraScript, target, script, 0.0f, 18.0f, -2.0f);
  }
  static Probe* Target() {
    auto* t = new Probe("target");
    t->modelBlock.x = 2.0f;
    t->modelBlock.z = 6.0f;
    return t;
  }
  // The shots that exist now.
  static std::vector<CEnemyCamera*> Cameras() {
    std::vector<CEnemyCamera*> found;
    for (CEnemyGlobal* o : gObjectListB) {
      if (auto* c = dynamic_cast<CEnemyCamera*>(o); c != nullptr && !c->IsDead()) found.push_back(c);
    }
    return found;
  }
};

// ---- play camera ----

TEST_F(CameraWorld, OddPresetBlendsLinearlyFor121FramesThenEasesWithTheEvenOne) {
  PlayCamera();
  for (int i = 0; i < 40; ++i) UpdateObjects();  // settled on preset 0
  const float startZ = View().eye.z;
  SetCameraMode(0, 3);

  // Preset 3 is eye (0, 18, -8), up (0, 1, 1): a constant step every frame.
  std::vector<float> eyeZ{View().eye.z}, upZ{View().up.z};
  for (int pass = 1; pass <= 122; ++pass) {
    UpdateObjects();
    eyeZ.push_back(View().eye.z);
    upZ.push_back(View().up.z);
    EXPECT_EQ(gCameraSubMode, pass <= 121 ? 3 : 2) << pass;
  }
  const float step = (-8.0f - startZ) / 120.0f;
  for (int pass = 2; pass <= 122; ++pass) EXPECT_NEAR(eyeZ[pass] - eyeZ[pass - 1], step, 1e-4f) << pass;
  const float upStep = (1.0f - upZ[0]) / 120.0f;
  for (int pass = 1; pass <= 121; ++pass) EXPECT_NEAR(upZ[pass] - upZ[pass - 1], upStep, 1e-6f) << pass;
  EXPECT_EQ(upZ[122], upZ[121]);

  // Then the eye eases: each frame it moves by 1/16 of the gap between the
  // framing and the eye the previous view was set with.
  std::vector<float> gap;
  for (int i = 0; i < 40; ++i) {
    UpdateObjects();
    gap.push_back(View().eye.z - -8.0f);
  }
  for (size_t i = 2; i < gap.size(); ++i) EXPECT_NEAR(gap[i], gap[i - 1] - gap[i - 2] / 16.0f, 1e-5f) << i;
  EXPECT_LT(std::fabs(gap.back()), std::fabs(gap.front()) / 4.0f);
  EXPECT_EQ(gCameraSubMode, 2);
}

TEST_F(CameraWorld, SecondRequestDuringABlendRestartsFromTheCurrentView) {
  PlayCamera();
  for (int i = 0; i < 40; ++i) UpdateObjects();
  SetCameraMode(0, 13);  // eye (0, 18, -8), look-at (-4, 0, 0)
  for (int i = 0; i < 60; ++i) UpdateObjects();
  const zet::CameraView before = View();
  ASSERT_LT(before.lookAt.x, -1.5f);  // half-way through its blend

  SetCameraMode(0, 5);  // eye (0, 18, -18), look-at (0, 0, 0)
  UpdateObjects();
  const zet::CameraView first = View();
  UpdateObjects();
  EXPECT_NEAR(View().eye.z - first.eye.z, (-18.0f - before.eye.z) / 120.0f, 1e-5f);
  EXPECT_NEAR(View().lookAt.x - first.lookAt.x, (0.0f - before.lookAt.x) / 120.0f, 1e-5f);
  for (int i = 2; i < 121; ++i) UpdateObjects();
  EXPECT_EQ(gCameraSubMode, 5);
  UpdateObjects();
  EXPECT_EQ(gCameraSubMode, 4);
}

TEST_F(CameraWorld, PresetRequestDuringPlaybackStartsAShotAndLeavesTheSubMode) {
  PlayCamera();
  gCameraSubMode = 4;
  gCameraScriptRunning = 1;
  Playback(false);
  const uint32_t gameplayState = gGameRandom.State();

  SetCameraMode(0, 9);
  EXPECT_EQ(gCameraSubMode, 4);
  EXPECT_EQ(gCameraScriptRunning, 0);
  EXPECT_GE(gCameraMode, kCameraDemoFirst);
  EXPECT_LE(gCameraMode, kCameraDemoLast);
  ASSERT_EQ(Cameras().size(), 2u);
  EXPECT_EQ(Cameras()[1]->mode, gCameraMode);

  // Shots follow one another through cross fades, never moving the
  // gameplay generator.
  std::set<int32_t> seen{gCameraMode};
  for (int pass = 0; pass < 4000; ++pass) {
    UpdateObjects();
    seen.insert(gCameraMode);
    ASSERT_EQ(Cameras().size(), 2u) << pass;
  }
  EXPECT_GE(seen.size(), 5u);
  EXPECT_EQ(gGameRandom.State(), gameplayState);

  // With the plain camera the request is a preset again.
  gReplayLog.plainCamera = 1;
  SetCameraMode(0, 9);
  EXPECT_EQ(gCameraMode, 0);
  EXPECT_EQ(gCameraSubMode, 9);
  UpdateObjects();
  EXPECT_EQ(Cameras().size(), 1u);  // the shot saw the mode change and left
}

// Each shot travels a fixed number of frames, starts the cross fade, and
// hands over on the next frame. 1007 used to end on its first frame.
TEST_F(CameraWorld, EveryShotTravelsThenCrossFadesIntoADifferentOne) {
  struct Case {
    int32_t mode;
    int travelFrames;
  };
  Playback(false);
  for (const Case& c : {Case{1001, 400}, Case{1002, 400}, Case{1003, 300}, Case{1004, 240}, Case{1005, 240},
                        Case{1006, 300}, Case{1007, 300}, Case{1008, 300}}) {
    SCOPED_TRACE(c.mode);
    ScreenEffects().crossFade = 0.0f;
    auto* shot = new CEnemyCamera(c.mode, nullptr, 0, 0.0f, 18.0f, -2.0f);
    ObjectRef<CEnemyCamera> ref(shot);
    int fadeAt = 0;
    for (int pass = 1; pass <= c.travelFrames + 1 && ref; ++pass) {
      UpdateObjects();
      if (fadeAt == 0 && ScreenEffects().crossFade == 1.0f) fadeAt = pass;
    }
    EXPECT_EQ(fadeAt, c.travelFrames);
    EXPECT_FALSE(ref);
    EXPECT_NE(gCameraMode, c.mode);
    ASSERT_EQ(Cameras().size(), 1u);
    EXPECT_EQ(Cameras()[0]->mode, gCameraMode);
    DestroyAllObjects();
  }
}

TEST_F(CameraWorld, RandomShotNeverRepeatsTheCurrentOneAndNeedsPlayback) {
  EXPECT_EQ(StartRandomDemoCamera(), nullptr);
  Playback(false);
  for (int32_t current = kCameraDemoFirst; current <= kCameraDemoLast; ++current) {
    std::set<int32_t> picked;
    for (int i = 0; i < 64; ++i) {
      gCameraMode = current;
      CEnemyCamera* shot = StartRandomDemoCamera();
      ASSERT_NE(shot, nullptr);
      EXPECT_NE(shot->mode, current);
      picked.insert(shot->mode);
      DestroyAllObjects();
    }
    EXPECT_EQ(picked.size(), 7u) << current;
  }
}

TEST_F(CameraWorld, ReplayCaptionTogglesBetweenPlayFramingAndShots) {
  EXPECT_EQ(ToggleReplayDemoCamera(), -1);  // not during normal play
  Playback(true);
  gCameraMode = kCameraScript;
  EXPECT_EQ(ToggleReplayDemoCamera(), -1);  // nor during a set piece
  EXPECT_EQ(gReplayLog.plainCamera, 1);

  gCameraMode = 0;
  const uint32_t gameplayState = gGameRandom.State();
  EXPECT_EQ(ToggleReplayDemoCamera(), 0);
  EXPECT_GE(gCameraMode, 1001);
  EXPECT_LE(gCameraMode, 1007);
  EXPECT_EQ(ToggleReplayDemoCamera(), 1);
  EXPECT_EQ(gCameraMode, 0);
  EXPECT_EQ(gGameRandom.State(), gameplayState);
}

// ---- DEMO_CAMERA_CANCEL ----

TEST_F(CameraWorld, CancelSettingLeavesThePlayFramingExceptForTheOpeningTitleAndLaunch) {
  struct Case {
    int32_t script;
    bool playback;
    bool takesView;
  };
  for (const Case& c : {Case{101, false, true}, Case{801, false, true}, Case{802, false, true}, Case{999, false, true},
                        Case{203, false, false}, Case{203, true, true}}) {
    SCOPED_TRACE(c.script);
    SetSetting(1, SystemSetting::kDemoCameraCancel);
    if (c.playback) Playback(false);
    CEnemyCamera* play = PlayCamera();
    for (int i = 0; i < 40; ++i) UpdateObjects();
    CEnemyCamera* scripted = Script(c.script, Target());
    for (int i = 0; i < (c.script == 999 ? 1 : 100); ++i) {
      UpdateObjects();
      if (c.takesView) {
        EXPECT_NEAR(View().eye.x, scripted->rememberedEye.x, 1e-5f);
        EXPECT_NEAR(View().eye.y, scripted->rememberedEye.y, 1e-5f);
      } else {
        // The play camera goes on holding preset 0.
        EXPECT_NEAR(View().eye.y, 18.0f, 1e-3f);
        EXPECT_NEAR(View().eye.z, -2.0f, 1e-3f);
        EXPECT_NEAR(View().lookAt.x, 0.0f, 1e-3f);
        EXPECT_EQ(View().eye.x, play->rememberedEye.x);
      }
    }
    DestroyAllObjects();
    MakeQuietShip();
    Neutral();
  }
}

// ---- scripts ----

// Every script run against a fixed target from a neutral start: the frame
// it ends on (0: it runs on until something else ends it) and the state it
// leaves. Sub-mode 7 marks "untouched".
TEST_F(CameraWorld, EveryScriptEndsOnItsFrameLeavingItsFlags) {
  struct Case {
    int32_t script;
    int endPass;
    bool runningWhile, holdWhile;  // gCameraScriptRunning and sequence-hold after the first frame
    int32_t mode, subMode;         // left behind
    bool runningAfter, holdAfter;
    int spheres;
  };
  // clang-format off
  const Case cases[] = {
    {101, 712, false, false, 0, 0, false, false, 0},
    {102, 212, true,  true,  0, 0, false, false, 0},  // counts by 2
    {103, 202, false, false, 1, 7, false, false, 0},
    {105, 0,   false, true,  1, 7, false, true,  1},
    {106, 0,   true,  true,  1, 7, true,  true,  1},
    {107, 0,   false, true,  1, 7, false, true,  1},
    {201, 62,  false, false, 1, 7, false, false, 0},
    {202, 0,   false, false, 1, 7, false, false, 0},
    {203, 282, false, false, 0, 0, false, false, 0},  // two stages of 141 frames
    {204, 0,   false, false, 1, 7, false, false, 0},
    {205, 0,   false, false, 1, 7, false, false, 0},
    {206, 101, false, false, 0, 0, false, false, 0},
    {207, 301, false, false, 0, 1, false, false, 0},
    {208, 301, false, false, 0, 1, false, false, 0},
    {209, 301, true,  true,  1, 7, true,  true,  0},  // ends leaving both set
    {301, 301, true,  false, 0, 0, false, false, 0},
    {302, 402, false, false, 0, 0, false, false, 0},
    {303, 181, false, false, 0, 0, false, false, 0},
    {304, 701, false, false, 0, 0, false, false, 0},
    {305, 471, false, false, 0, 0, false, false, 0},
    {306, 244, true,  false, 0, 4, false, false, 0},
    {401, 361, true,  true,  0, 0, false, false, 0},
    {402, 242, true,  true,  0, 0, false, false, 0},  // counts by 2
    {403, 0,   true,  true,  1, 7, true,  true,  0},
    {405, 301, true,  true,  1, 7, true,  true,  0},  // ends leaving both set
    {406, 601, true,  true,  1, 7, true,  true,  0},  // ends leaving both set
    {408, 161, true,  true,  0, 0, false, false, 0},
    {409, 601, true,  true,  0, 0, false, false, 0},
    {501, 301, true,  false, 0, 0, false, false, 0},
    {502, 212, true,  true,  0, 0, false, false, 0},  // counts by 2
    {503, 242, true,  true,  1, 7, false, false, 0},
    {504, 0,   true,  true,  1, 7, true,  true,  0},
    {505, 361, true,  true,  1, 7, true,  true,  0},  // ends leaving both set
    {506, 0,   true,  true,  1, 7, true,  true,  0},
    {507, 0,   true,  true,  1, 7, true,  true,  0},  // counts by 2
    {508, 241, true,  true,  1, 7, false, false, 0},
    {509, 0,   true,  true,  1, 7, true,  true,  0},
    {801, 0,   false, false, 1, 7, false, false, 0},
    {802, 0,   false, false, 1, 7, false, false, 0},
    {999, 2,   false, false, 1, 7, false, false, 0},
  };
  // clang-format on
  ASSERT_EQ(std::size(cases), 40u);
  constexpr int kLongest = 1500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ASSERT_TRUE(IsCameraScript(c.script));
    gCameraSubMode = 7;
    Probe* target = Target();
    ObjectRef<CEnemyCamera> camera(Script(c.script, target));
    // Spheres made by a camera (list B) have not moved yet at the end of
    // the pass that made them.
    int spheres = 0;
    const auto step = [&] {
      UpdateObjects();
      for (const CEnemyPlayerEnemybulletBunishCheck* s : LiveSpheres(0)) {
        ++spheres;
        EXPECT_EQ(s->kind, kSphereWholeField);
      }
    };
    step();
    EXPECT_EQ(gCameraScriptRunning != 0, c.runningWhile);
    EXPECT_EQ(GetPlayerSequenceHold() != 0, c.holdWhile);
    int endPass = camera ? 0 : 1;
    for (int pass = 2; pass <= kLongest && endPass == 0; ++pass) {
      step();
      if (!camera) endPass = pass;
      ASSERT_TRUE(std::isfinite(View().eye.x) && std::isfinite(View().lookAt.y));
    }
    EXPECT_EQ(endPass, c.endPass);
    EXPECT_EQ(gCameraMode, c.mode);
    EXPECT_EQ(gCameraSubMode, c.subMode);
    EXPECT_EQ(gCameraScriptRunning != 0, c.runningAfter);
    EXPECT_EQ(GetPlayerSequenceHold() != 0, c.holdAfter);
    EXPECT_EQ(spheres, c.spheres);
    DestroyAllObjects();
    MakeQuietShip();
    Neutral();
  }
}

TEST_F(CameraWorld, ModeChangeEndsTheScriptsThatWatchForItAndNotTheOthers) {
  struct Case {
    int32_t script;
    bool ends;
    bool holdAfter, launchHoldAfter;
  };
  for (const Case& c : {Case{102, true, false, true}, Case{202, true, false, true}, Case{204, true, true, true},
                        Case{503, true, true, true}, Case{505, true, true, true}, Case{305, true, true, false},
                        Case{101, false, true, true}, Case{201, false, true, true}, Case{306, false, true, true},
                        Case{801, false, true, true}, Case{802, false, true, true}}) {
    SCOPED_TRACE(c.script);
    ObjectRef<CEnemyCamera> camera(Script(c.script, Target()));
    for (int i = 0; i < 5; ++i) UpdateObjects();
    SetPlayerSequenceHold(1);
    SetPlayerLaunchHold(1);
    SetCameraMode(0, 2);
    UpdateObjects();
    EXPECT_EQ(!camera, c.ends);
    EXPECT_EQ(GetPlayerSequenceHold() != 0, c.holdAfter);
    EXPECT_EQ(GetPlayerLaunchHold() != 0, c.launchHoldAfter);
    DestroyAllObjects();
    MakeQuietShip();
    Neutral();
  }
}

TEST_F(CameraWorld, NewScriptedCameraLeavesAnOlderOneRunning) {
  ObjectRef<CEnemyCamera> older(Script(204, Target()));
  UpdateObjects();
  ObjectRef<CEnemyCamera> newer(Script(205, Target()));
  for (int i = 0; i < 10; ++i) UpdateObjects();
  EXPECT_TRUE(older);
  EXPECT_TRUE(newer);
  // The later one in the list has the last word on the view.
  EXPECT_NEAR(View().eye.x, newer->rememberedEye.x, 1e-6f);
}

// A target deleted by the pass ends its camera without the camera reading
// it again (the sanitizer build would catch a read of freed memory): in the
// frame it died when the camera comes later in the lists, else next frame.
TEST_F(CameraWorld, TargetKilledAndDeletedEndsItsCamera) {
  struct Case {
    bool targetFirst;
    int endPass;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
    SCOPED_TRACE(c.targetFirst);
    // Camera and target in the order of the case, both in list B.
    CEnemyCamera* camera = nullptr;
    Probe* target = nullptr;
    if (c.targetFirst) {
      target = new Probe("target", 1);
      camera = Script(106, target);
    } else {
      camera = Script(106, nullptr);
      target = new Probe("target", 1);
      camera->target = target;
      camera->hasTarget = 1;
    }
    ObjectRef<CEnemyCamera> ref(camera);
    ObjectRef<Probe> targetRef(target);
    for (int i = 0; i < 10; ++i) UpdateObjects();
    ASSERT_TRUE(ref);
    EXPECT_EQ(gCameraScriptRunning, 1);

    target->onMove = [](Probe& self) { KillObject(&self); };
    int endPass = 0;
    for (int pass = 1; pass <= 3 && endPass == 0; ++pass) {
      UpdateObjects();
      EXPECT_FALSE(targetRef);
      if (!ref) endPass = pass;
    }
    EXPECT_EQ(endPass, c.endPass);
    // Losing the target is not a hand-over: the flags stay as they were.
    EXPECT_EQ(gCameraScriptRunning, 1);
    EXPECT_EQ(GetPlayerSequenceHold(), 1);
    DestroyAllObjects();
    MakeQuietShip();
    Neutral();
  }
}

// ---- shake ----

TEST_F(CameraWorld, ShakeOfSixtyDisplacesFiftyNineFramesShrinkingToNothing) {
  const plat::Vector3 base{1.0f, 2.0f, 3.0f};
  gCameraShake = 60;
  gPause = 1;
  UpdateCameraShake();
  EXPECT_EQ(gCameraShake, 60);  // held while paused
  gPause = 0;

  int displaced = 0;
  float largest = 0.0f;
  for (int frame = 1; frame <= 61; ++frame) {
    gCamera->Look(base, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    UpdateCameraShake();
    const int n = gCameraShake;
    const float d[3] = {View().eye.x - base.x, View().eye.y - base.y, View().eye.z - base.z};
    if (n == 0) {
      for (float v : d) EXPECT_EQ(v, 0.0f) << frame;
      continue;
    }
    ++displaced;
    EXPECT_EQ(n, 60 - frame);
    for (float v : d) {
      // ((random mod n) - n / 2) / 20
      EXPECT_GE(v, static_cast<float>(-(n / 2)) / 20.0f - 1e-6f) << frame;
      EXPECT_LE(v, static_cast<float>(n - 1 - n / 2) / 20.0f + 1e-6f) << frame;
      if (frame == 1) {
        EXPECT_LE(std::fabs(v), 1.45f + 1e-6f);
      }
      if (n == 1) {
        EXPECT_EQ(v, 0.0f);
      }
      largest = std::max(largest, std::fabs(v));
    }
  }
  EXPECT_EQ(displaced, 59);
  EXPECT_GT(largest, 0.5f);
}

}  // namespace
}  // namespace core_test
