#include <cstdint>
#include <memory>

#include "engine/base/GameHooks.h"
#include "engine/input/DxInput.h"
#include "engine/render/SceneLighting.h"
#include "game/app/GameApplication.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/Settings.h"
#include "game/screen/FadeMask.h"
#include "game/screen/System2dDrawObject.h"
#include "support/RecordingCanvas.h"
#include "tests/game/scenes/SceneWorld.h"

namespace core_test {
namespace {

// A sound slot that notes the pan of every playback.
class RecordingSound : public zet::CzetSound {
 public:
  void Play() override {
    if (playRequest == 1) pans.push_back(pan);
  }
  std::vector<int> pans;
};

// The frame update drives its own game system, so this world has none.
class GameFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    DestroyAllObjects();
    ResetSettings();
    BindSettingsToEngine();
    savedMakers_ = GetSceneMakers();
    for (SceneControllerMaker& make : GetSceneMakers().controller)
      make = [](int32_t scene) { SceneLog().push_back("controller " + std::to_string(scene)); };
    previousLoading_ = SetSceneLoading(&loading_);
    SceneLog().clear();
    gDebugMenuCreated = 0;
    gSceneRequest = 0;
    gCurrentScene = 0;
    gSkipDraw = 0;
    gPause = gHitStop = 0;
    gGameMode = 0;
    app_ = std::make_unique<CzetUserApplication>();
  }
  void TearDown() override {
    // The tests' own sounds are not the game system's to delete.
    for (zet::CzetSound*& slot : zet::gSoundEffects) slot = nullptr;
    app_.reset();
    SetSceneLoading(previousLoading_);
    GetSceneMakers() = savedMakers_;
    for (SoundEffectRequest& r : gSoundEffectRequests) r = SoundEffectRequest{};
    gSceneRequest = -1;
    gCurrentScene = 0;
    gDebugMenuCreated = 0;
    gSkipDraw = 0;
    ResetSettings();
  }

  testing_support::ScopedProgramFolder folder_;
  RecordingLoading loading_;
  std::unique_ptr<CzetUserApplication> app_;

 private:
  SceneMakers savedMakers_;
  SceneLoading* previousLoading_ = nullptr;
};

TEST_F(GameFrame, SharedSceneOnTheFirstFrameOpeningOnTheSecond) {
  gReplayLog.Append(5);
  gReplayLog.playback = 1;
  EXPECT_NE(gEnemySystem, nullptr);

  app_->Update(nullptr);
  EXPECT_EQ(gCurrentScene, kSceneShared);
  EXPECT_EQ(Joined(SceneLog()), "resources 0, sound effects");
  EXPECT_EQ(gSceneRequest, kSceneOpening) << "the scene starter's request";
  EXPECT_EQ(gDebugMenuCreated, 1);
  EXPECT_EQ(gReplayLog.Count(), 0);
  EXPECT_EQ(gReplayLog.playback, 0);
  // What is left after the first pass: the fade in from black and the
  // flash, each already drawn once.
  ASSERT_EQ(gObjectListA.size(), 2u);
  auto* fade = dynamic_cast<CFadeMask*>(gObjectListA.front());
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->kind, CFadeMask::kFromBlack);
  EXPECT_EQ(fade->Alpha(), 255);
  auto* flash = dynamic_cast<CSystem2dDrawObject*>(gObjectListA.back());
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->kind, CSystem2dDrawObject::kFlash);
  EXPECT_EQ(flash->Alpha(), 255);

  SceneLog().clear();
  app_->Update(nullptr);
  EXPECT_EQ(gCurrentScene, kSceneOpening);
  EXPECT_EQ(Joined(SceneLog()), "resources 8, controller 8");
  EXPECT_EQ(gDebugMenuCreated, 1) << "one scene starter per run";
  EXPECT_EQ(fade->Alpha(), 229);
  EXPECT_EQ(flash->Alpha(), 223);
}

TEST_F(GameFrame, FrameDividerCountsModuloTheSetting) {
  SetSetting(2, SystemSetting::kAutoFrameSkip);
  std::vector<int32_t> counters;
  for (int frame = 0; frame < 7; ++frame) {
    app_->Update(nullptr);
    counters.push_back(gSkipDraw);
  }
  EXPECT_EQ(counters, (std::vector<int32_t>{1, 2, 0, 1, 2, 0, 1}));
  const int32_t before = gFrameCounter;
  app_->Update(nullptr);
  EXPECT_EQ(gFrameCounter, (before + 1) % 256);
}

TEST_F(GameFrame, SoundEffectPlaysOncePerFrameWithTheLastPan) {
  RecordingSound sound, quiet;
  zet::gSoundEffects[5] = &sound;
  zet::gSoundEffects[6] = &quiet;
  gSoundEffectRequests[5].filled = gSoundEffectRequests[6].filled = 1;
  PlaySoundEffect(5, 300);
  PlaySoundEffect(5, -300);
  app_->Update(nullptr);
  EXPECT_EQ(sound.pans, (std::vector<int>{-300}));
  app_->Update(nullptr);
  EXPECT_EQ(sound.pans.size(), 1u) << "a request lasts one frame";
  EXPECT_TRUE(quiet.pans.empty());
}

TEST_F(GameFrame, PadBitsFromInputSetZero) {
  zet::CzetDxInput input;
  PackPadBits(&input);
  EXPECT_EQ(gPadBits, 0);
  input.right[0] = input.up[0] = 1;
  input.button[0][0] = input.button[8][0] = 1;
  input.left[1] = input.button[3][1] = 1;  // the second set is not read
  PackPadBits(&input);
  EXPECT_EQ(gPadBits, 0x1 | 0x8 | 0x10 | 0x1000);
  input.down[0] = input.left[0] = 1;
  PackPadBits(&input);
  EXPECT_EQ(gPadBits, 0xF | 0x10 | 0x1000);
  PackPadBits(nullptr);
  EXPECT_EQ(gPadBits, 0);
}

TEST_F(GameFrame, EveryFrameTurnsTheFogToLinearVertexFogAndOn) {
  app_.reset();
  testing_support::RecordingCanvas canvas;
  ASSERT_EQ(canvas.canvas().SetupDevice(), 1);
  app_ = std::make_unique<CzetUserApplication>();
  ASSERT_NE(gFog, nullptr);
  // As a preset or a device reset might leave it.
  gFog->kind = 2;
  gFog->mode = 1;
  app_->Update(nullptr);
  EXPECT_EQ(gFog->kind, 1);
  EXPECT_EQ(gFog->mode, 3);
  const plat::DeviceStates& states = canvas.device().states();
  EXPECT_EQ(states.render[plat::D3DRS_FOGTABLEMODE], 0u);
  EXPECT_EQ(states.render[plat::D3DRS_FOGVERTEXMODE], 3u);
  EXPECT_EQ(states.render[plat::D3DRS_FOGENABLE], 1u);
  app_.reset();
}

}  // namespace
}  // namespace core_test
