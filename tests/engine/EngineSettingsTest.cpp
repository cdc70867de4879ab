// What each "SYSTEM" setting of "KorvanthSecond.ini" sets in the engine: at
// start (the master volumes, the screen mode, the sizes, the display mode)
// and as frames are drawn (the off-screen frame, the size it is drawn at,
// the time a frame may take). Each row is a line of the file and what it
// must move; the start runs as far as the window, on a fake adapter.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/GameHooks.h"
#include "engine/canvas/Canvas.h"
#include "engine/files/Log.h"
#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "game/save/Settings.h"
#include "support/FakeDirect3D.h"
#include "support/ProgramFolder.h"
#include "support/RecordingDevice.h"
#include "support/TempDir.h"

namespace engine_settings_test {
namespace {

using namespace plat;

// Draws a frame into part of its target when asked, as the OpenGL device
// does: the render scale's size shows in the canvas.
class AreaDevice : public testing_support::RecordingDevice {
 public:
  AreaDevice() : RecordingDevice(800, 600) {}
  bool SetDrawnArea(const SurfacePtr& target, uint32_t width, uint32_t height) override {
    D3DSURFACE_DESC desc{};
    return target && SUCCEEDED(target->GetDesc(&desc)) && width <= desc.Width && height <= desc.Height;
  }
};

// The fields of two readings that differ, each named with the value found
// and the one expected: "sound effects' master volume 2560, expected 1280; ".
class Differences {
 public:
  template <typename Actual, typename Expected>
  void Check(const char* what, Actual actual, Expected expected) {
    const double a = static_cast<double>(actual), e = static_cast<double>(expected);
    if (std::abs(a - e) > 0.01) text_ << what << " " << a << ", expected " << e << "; ";
  }
  std::string str() const { return text_.str(); }

 private:
  std::ostringstream text_;
};

// A file's lines as one: "TRIPLE_BUFFER=0, RENDER_SCALE=50".
std::string OnOneLine(std::string lines) {
  for (size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at)) lines.replace(at, 1, ", ");
  return lines;
}

class EngineSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    hooks_ = zet::GetGameHooks();
    zet::ResetLogForTest();
    ResetSettings();
    BindSettingsToEngine();
    std::filesystem::create_directories(folder_.appData() + "/ORBAL VENTE/KORVANTH Second");
  }
  void TearDown() override {
    app_.reset();
    SetDirect3DFactory({});
    zet::SetSoundEffectVolume(1.0);
    zet::SetMusicVolume(1.0);
    zet::gVirtualWidth = 800.0f;
    zet::gVirtualOffsetX = 0.0f;
    ResetSettings();
    zet::GetGameHooks() = hooks_;
  }

  // The application started over a settings file of these lines, as far as
  // the window. The master volumes stand at a quarter before it, so that a
  // volume the start leaves alone shows.
  zet::CzetApplication& Start(const std::string& systemLines) {
    app_.reset();
    ResetSettings();
    const std::string file = folder_.appData() + "/ORBAL VENTE/KORVANTH Second/KorvanthSecond.ini";
    const std::string text = "[SYSTEM]\n" + systemLines + "\n";
    testing_support::WriteBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
    D3DCAPS9 caps{};
    caps.MaxActiveLights = 8;
    // 800 x 600 in both depths, at 60 Hz.
    const std::vector<D3DDISPLAYMODE> modes = {{800, 600, 60, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_R5G6B5}};
    auto direct3D = std::make_shared<testing_support::FakeDirect3D>("Settings Adapter", modes, modes[0], caps,
                                                                    std::make_shared<AreaDevice>());
    SetDirect3DFactory([direct3D] { return direct3D; });
    zet::SetSoundEffectVolume(0.25);
    zet::SetMusicVolume(0.25);
    app_ = std::make_unique<zet::CzetApplication>();
    app_->InitFromSettings(nullptr);
    return *app_;
  }

  // The device made as the window's start makes it, ready to draw.
  zet::CzetCanvas& Device() {
    zet::CzetCanvas& canvas = *app_->canvas;
    EXPECT_EQ(canvas.CreateDevice(nullptr, app_->fullScreen), 1);
    EXPECT_EQ(canvas.SetupDevice(), 1);
    return canvas;
  }
  static void DrawFrame(zet::CzetCanvas& canvas) {
    canvas.BeginFrame();
    canvas.EndFrame();
  }

  testing_support::ScopedProgramFolder folder_;
  zet::GameHooks hooks_;
  std::unique_ptr<zet::CzetApplication> app_;
};

// What the start sets from the file, before the window is made.
struct AtStart {
  int effectsVolume = 2560, musicVolume = 2560;  // master volumes, 0 to 2560
  int fullScreen = 0;
  int width = 800, height = 600;  // the display mode's and the window's size
  int bitDepth = 32;
  int refresh = 0;  // 0: the adapter's own
  double virtualWidth = 800.0;
};

std::string Moved(const zet::CzetApplication& app, const AtStart& expected) {
  Differences d;
  d.Check("sound effects' master volume", zet::gSoundEffectVolume, expected.effectsVolume);
  d.Check("music's master volume", zet::gMusicVolume, expected.musicVolume);
  d.Check("full screen at start", app.fullScreen, expected.fullScreen);
  d.Check("display mode width", app.canvas->chosenWidth, expected.width);
  d.Check("display mode height", app.canvas->chosenHeight, expected.height);
  d.Check("display mode bit depth", app.canvas->bitDepth, expected.bitDepth);
  d.Check("full-screen refresh rate", app.canvas->refreshRate, expected.refresh);
  d.Check("virtual screen width", zet::gVirtualWidth, expected.virtualWidth);
  return d.str();
}

TEST_F(EngineSettings, EachSettingReadAtStartSetsWhatItNames) {
  struct Case {
    const char* line;
    AtStart expected;
  };
  const Case cases[] = {
      {"", {}},
      {"SE_VOL=50", {.effectsVolume = 1280}},
      {"SE_VOL=0", {.effectsVolume = 0}},  // -25.6 dB: quiet, not silent
      {"BGM_VOL=25", {.musicVolume = 640}},
      {"BGM_VOL=-5", {.musicVolume = 0}},
      {"WAIT_TYPE=1", {.fullScreen = 1}},
      {"WAIT_TYPE=2", {.fullScreen = 1}},
      {"FULL_SCREEN=1", {}},  // kept in the file, not read
      {"SCREEN_WIDTH=1024", {.width = 1024, .virtualWidth = 1024.0}},
      {"SCREEN_HEIGHT=768", {.height = 768, .virtualWidth = 625.0}},
      {"SCREEN_WIDTH=-5", {}},  // a size that is not positive: 800 x 600
      {"SCREEN_HEIGHT=0", {}},
      {"BIT_DEPTH=0", {.bitDepth = 16}},
      {"BIT_DEPTH=-1", {.bitDepth = 16}},  // clamped to 0 and 1
      {"BIT_DEPTH=7", {}},
      {"ANTI_ALIAS=1", {.refresh = 60}},
  };
  for (const Case& c : cases) {
    const zet::CzetApplication& app = Start(c.line);
    EXPECT_EQ(Moved(app, c.expected), "") << "[SYSTEM] " << c.line << " read at start";
  }
}

// What the device and a drawn frame take from the file.
struct WhenDrawn {
  int tripleBuffer = 1;
  int pictureWidth = 800, pictureHeight = 600;  // what the off-screen frame and the 2D layout are sized by
  int frameWidth = 800, frameHeight = 600;      // the off-screen frame's texture; 0 x 0: none
  int drawnWidth = 800, drawnHeight = 600;      // the part of it a frame is drawn in
  double budget = 1000.0 / 60.0;                // milliseconds a drawn frame may take
};

std::string Moved(const zet::CzetCanvas& canvas, const WhenDrawn& expected) {
  D3DSURFACE_DESC frame{};
  if (canvas.frameTexture) canvas.frameTexture->GetLevelDesc(0, &frame);
  Differences d;
  d.Check("triple buffering", canvas.tripleBuffer, expected.tripleBuffer);
  d.Check("picture width", canvas.settingWidth, expected.pictureWidth);
  d.Check("picture height", canvas.settingHeight, expected.pictureHeight);
  d.Check("off-screen frame width", frame.Width, expected.frameWidth);
  d.Check("off-screen frame height", frame.Height, expected.frameHeight);
  d.Check("drawn width", canvas.frameWidth, expected.drawnWidth);
  d.Check("drawn height", canvas.frameHeight, expected.drawnHeight);
  d.Check("frame budget (ms)", canvas.renderScale.Budget(), expected.budget);
  return d.str();
}

TEST_F(EngineSettings, TheDeviceAndEachDrawnFrameTakeTheirSettings) {
  struct Case {
    const char* lines;
    WhenDrawn expected;
  };
  const Case cases[] = {
      {"", {}},
      {"TRIPLE_BUFFER=0", {.tripleBuffer = 0, .frameWidth = 0, .frameHeight = 0}},
      {"TRIPLE_BUFFER=2", {.tripleBuffer = 0, .frameWidth = 0, .frameHeight = 0}},
      {"SCREEN_WIDTH=1024", {.pictureWidth = 1024, .frameWidth = 1024, .drawnWidth = 1024}},
      {"SCREEN_HEIGHT=768", {.pictureHeight = 768, .frameHeight = 768, .drawnHeight = 768}},
      {"SCREEN_WIDTH=0", {}},  // 800 x 600
      {"RENDER_SCALE=50", {.drawnWidth = 400, .drawnHeight = 300}},
      {"RENDER_SCALE=10", {.drawnWidth = 320, .drawnHeight = 240}},  // no smaller than 40 %
      {"RENDER_SCALE=250", {}},                                      // no larger than the whole
      // Without the off-screen frame the picture is drawn whole.
      {"TRIPLE_BUFFER=0\nRENDER_SCALE=50", {.tripleBuffer = 0, .frameWidth = 0, .frameHeight = 0}},
      {"AUTO_FREAM_SKIP=2", {.budget = 50.0}},
      {"AUTO_FREAM_SKIP=99", {.budget = 1000.0}},  // at least one frame drawn a second
  };
  for (const Case& c : cases) {
    Start(c.lines);
    zet::CzetCanvas& canvas = Device();
    DrawFrame(canvas);
    EXPECT_EQ(Moved(canvas, c.expected), "") << "[SYSTEM] " << OnOneLine(c.lines) << " read at start";
  }
}

// The frame's size and budget are read again for every frame drawn: a
// change while the game runs (the title reads the file again as it starts)
// takes effect with the next frame.
TEST_F(EngineSettings, RenderScaleAndFrameSkipTakeEffectWithTheNextFrame) {
  struct Step {
    SystemSetting setting;
    int32_t value;
    WhenDrawn expected;
  };
  const Step steps[] = {
      {SystemSetting::kRenderScale, 50, {.drawnWidth = 400, .drawnHeight = 300}},
      {SystemSetting::kAutoFrameSkip, 1, {.drawnWidth = 400, .drawnHeight = 300, .budget = 2000.0 / 60.0}},
      {SystemSetting::kRenderScale, 100, {.budget = 2000.0 / 60.0}},
      {SystemSetting::kAutoFrameSkip, -4, {}},
      {SystemSetting::kRenderScale, 75, {.drawnWidth = 600, .drawnHeight = 450}},
      {SystemSetting::kRenderScale, 0, {}},  // "auto" on a graphics card: the full size
  };
  Start("");
  zet::CzetCanvas& canvas = Device();
  DrawFrame(canvas);
  for (const Step& s : steps) {
    SetSetting(s.value, s.setting);
    DrawFrame(canvas);
    EXPECT_EQ(Moved(canvas, s.expected), "")
        << "[SYSTEM] " << kSystemSettingKeys[static_cast<int>(s.setting)] << "=" << s.value << " set while running";
  }
}

}  // namespace
}  // namespace engine_settings_test
