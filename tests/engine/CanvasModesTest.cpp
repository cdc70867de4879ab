/*
 * Gives a canvas an invented adapter through a fake Direct3D and checks the mode table, the mode
 * chosen for a request, the presentation parameters and the failure to create a device. Canvases
 * come from Make, which installs the fake as the factory before constructing the canvas, because
 * the constructor already fills the adapter table. Tests then read canvas fields and zetlog.txt,
 * so the log's wording and spacing count as behaviour. The factory and settings are global and are
 * reset around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Application.h"
#include "engine/canvas/Canvas.h"
#include "game/save/Settings.h"
#include "support/FakeDirect3D.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"

using namespace plat;
using testing_support::FakeDirect3D;

namespace {

class CanvasModes : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    BindSettingsToEngine();
  }
  void TearDown() override {
    // The factory set in Make captures this, so it must be dropped before the fixture is
    // destroyed.
    SetDirect3DFactory({});
    ResetSettings();
  }
  std::unique_ptr<zet::CzetCanvas> Make(std::vector<D3DDISPLAYMODE> modes) {
    D3DCAPS9 caps{};
    // The listing test expects hal, pureDevice and tweening of 1 and maxLights of 4 from these
    // caps.
    caps.DevCaps = 0x400 | 0x100000;
    caps.VertexProcessingCaps = 0x40;
    caps.MaxActiveLights = 4;
    fake_ = std::make_shared<FakeDirect3D>("Fake Adapter", std::move(modes),
                                           D3DDISPLAYMODE{1280, 1024, 60, D3DFMT_X8R8G8B8}, caps);
    SetDirect3DFactory([this] { return fake_; });
    return std::make_unique<zet::CzetCanvas>();
  }
  std::string Log() { return testing_support::ReadText(folder_.program() + "zetlog.txt"); }

  testing_support::ScopedProgramFolder folder_;
  std::shared_ptr<FakeDirect3D> fake_;
};

TEST_F(CanvasModes, ListingDropsSmallModesSortsAndLogsOneLinePerRecord) {
  // Seven modes become four records. 320 x 240 and 640 x 400 are dropped, and the two 32-bit 800 x
  // 600 entries merge into one record with two rates, so modes[1] is the 16-bit 800 x 600.
  auto canvas = Make({{1024, 768, 60, D3DFMT_X8R8G8B8},
                      {800, 600, 60, D3DFMT_X8R8G8B8},
                      {800, 600, 75, D3DFMT_X8R8G8B8},
                      {320, 240, 60, D3DFMT_X8R8G8B8},
                      {640, 400, 60, D3DFMT_X8R8G8B8},
                      {800, 600, 60, D3DFMT_R5G6B5},
                      {640, 480, 60, D3DFMT_R5G6B5}});
  const zet::AdapterInfo& a = (*canvas->adapters)[0];
  ASSERT_EQ(a.modeCount, 4);
  EXPECT_EQ(a.modes[0].bitDepth, 16);
  EXPECT_EQ(a.modes[0].width, 640u);
  EXPECT_EQ(a.modes[1].width, 800u);
  EXPECT_EQ(a.modes[2].width, 800u);
  EXPECT_EQ(a.modes[2].bitDepth, 32);
  EXPECT_EQ(a.modes[2].refreshCount, 2);
  EXPECT_EQ(a.modes[3].width, 1024u);
  ASSERT_EQ(a.formatCount, 2);
  EXPECT_EQ(a.formats[0], D3DFMT_X8R8G8B8);
  EXPECT_EQ(a.hal, 1);
  EXPECT_EQ(a.pureDevice, 1);
  EXPECT_EQ(a.tweening, 1);
  EXPECT_EQ(a.maxLights, 4);

  const std::string log = Log();
  EXPECT_NE(log.find("使用可能なアダプタ数は　1　個\nアダプタ 0 番はFake Adapter\n\n"), std::string::npos) << log;
  EXPECT_NE(log.find("  2  :  800 x  600  : 32     60   75 \n"), std::string::npos) << log;
  EXPECT_NE(log.find("フォーマット数   2種類\n22\n23\nHALのサポート              1\n"), std::string::npos);
  EXPECT_NE(log.find("サポートするライトの数\t\t4\n"), std::string::npos);
  EXPECT_EQ(log.find(" 320 x"), std::string::npos);
  EXPECT_EQ(log.find(" 400  :"), std::string::npos);
}

TEST_F(CanvasModes, RecordsStopAtTheirRoom) {
  std::vector<D3DDISPLAYMODE> modes;
  // 200 widths overrun the 128 records. The 640 x 480 record is already there when 40 more rates
  // (50 to 89 Hz) arrive for it, and it keeps 32.
  for (uint32_t i = 0; i < 200; ++i) modes.push_back({640 + i, 480, 60, D3DFMT_X8R8G8B8});
  for (uint32_t r = 0; r < 40; ++r) modes.push_back({640, 480, 50 + r, D3DFMT_X8R8G8B8});
  auto canvas = Make(modes);
  const zet::AdapterInfo& a = (*canvas->adapters)[0];
  EXPECT_EQ(a.modeCount, 128);
  EXPECT_EQ(a.modes[0].refreshCount, 32);
}

TEST_F(CanvasModes, ChooseDisplayModeRefreshAndLogLines) {
  struct Case {
    std::vector<uint32_t> rates;
    int antiAlias;
    uint32_t refresh;
    const char* line;
  };
  // The request is for 60 Hz. An exact match leaves refreshRate at 0 with anti-aliasing off and
  // sets 60 with it on. When 75 and 85 are all there is, the rate stays 0; from 85, 50 and 56 the
  // nearest, 56, is taken. An unmatched rate does not fail the mode: the call still returns 1.
  const Case cases[] = {
      {{60}, 0, 0, "一致する画面モードを発見"},
      {{60}, 1, 60, "一致する画面モードを発見"},
      {{75, 85}, 1, 0, "周波数の変更は不可能"},
      {{85, 50, 56}, 0, 56, "近時する周波数を取得 refresh:56"},
  };
  for (const Case& c : cases) {
    std::vector<D3DDISPLAYMODE> modes;
    for (uint32_t r : c.rates) modes.push_back({800, 600, r, D3DFMT_X8R8G8B8});
    SetSetting(c.antiAlias, SystemSetting::kAntiAlias);
    auto canvas = Make(modes);
    EXPECT_EQ(canvas->ChooseDisplayMode(32, 800, 600), 1);
    EXPECT_EQ(canvas->refreshRate, c.refresh) << c.line;
    EXPECT_EQ(canvas->displayFormat, D3DFMT_X8R8G8B8);
    const std::string log = Log();
    EXPECT_NE(log.find(std::string("要求する画面モード width:800 height:600 bitdepth:32 refresh:60\n") + c.line + "\n"),
              std::string::npos)
        << log;
  }
}

// A refused request must not disturb the size chosen earlier: 1280 x 720 is preset here and has to
// survive both failing calls.
TEST_F(CanvasModes, MissingModeKeepsTheChosenSize) {
  auto canvas = Make({{800, 600, 60, D3DFMT_X8R8G8B8}});
  canvas->chosenWidth = 1280;
  canvas->chosenHeight = 720;
  EXPECT_EQ(canvas->ChooseDisplayMode(16, 800, 600), 0);  // no 16-bit record
  EXPECT_EQ(canvas->ChooseDisplayMode(32, 1280, 720), 0);
  EXPECT_EQ(canvas->chosenWidth, 1280u);
  EXPECT_EQ(canvas->chosenHeight, 720u);
  EXPECT_EQ(canvas->displayFormat, D3DFMT_X8R8G8B8);
  EXPECT_NE(Log().find("Error\t要求した画面モードは設定不可能\n"), std::string::npos);
}

TEST_F(CanvasModes, PresentationParameters) {
  struct Case {
    int mode;
    uint32_t refresh;
    D3DFORMAT format;
    DWORD swap;
    int windowed;
    uint32_t rate;
    DWORD interval;
  };
  // Modes 0 and 2 are windowed and ignore refreshRate: rate 0, immediate presentation, desktop
  // format. Mode 1 is full screen in displayFormat and waits for the vertical interval only when
  // refreshRate is not 0.
  const Case cases[] = {
      {0, 60, D3DFMT_X8R8G8B8, D3DSWAPEFFECT_DISCARD, 1, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
      {1, 0, D3DFMT_R5G6B5, D3DSWAPEFFECT_FLIP, 0, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
      {1, 60, D3DFMT_R5G6B5, D3DSWAPEFFECT_FLIP, 0, 60, D3DPRESENT_INTERVAL_ONE},
      {2, 60, D3DFMT_X8R8G8B8, D3DSWAPEFFECT_DISCARD, 1, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
  };
  auto canvas = Make({{800, 600, 60, D3DFMT_X8R8G8B8}});
  canvas->desktopMode = {1280, 1024, 60, D3DFMT_X8R8G8B8};
  // Differs from the desktop format, so the back buffer format reveals which one was used.
  canvas->displayFormat = D3DFMT_R5G6B5;
  canvas->chosenWidth = 1024;
  canvas->chosenHeight = 768;
  canvas->presentParameters.MultiSampleType = 3;  // kept from the stored parameters
  for (const Case& c : cases) {
    canvas->refreshRate = c.refresh;
    const D3DPRESENT_PARAMETERS pp = canvas->BuildPresentParameters(c.mode);
    EXPECT_EQ(pp.BackBufferWidth, 1024u);
    EXPECT_EQ(pp.BackBufferHeight, 768u);
    EXPECT_EQ(pp.BackBufferCount, 1u);
    EXPECT_EQ(pp.EnableAutoDepthStencil, 1);
    EXPECT_EQ(pp.AutoDepthStencilFormat, D3DFMT_D24S8);
    EXPECT_EQ(pp.MultiSampleType, 3u);
    EXPECT_EQ(pp.BackBufferFormat, c.format) << c.mode;
    EXPECT_EQ(pp.SwapEffect, c.swap) << c.mode;
    EXPECT_EQ(pp.Windowed, c.windowed) << c.mode;
    EXPECT_EQ(pp.FullScreen_RefreshRateInHz, c.rate) << c.mode;
    EXPECT_EQ(pp.PresentationInterval, c.interval) << c.mode;
  }
}

TEST_F(CanvasModes, DeviceThatCannotBeMadeAtAllIsReported) {
  auto canvas = Make({{800, 600, 60, D3DFMT_X8R8G8B8}});
  EXPECT_EQ(canvas->CreateDevice(nullptr, 0), 0);
  // Creation is tried three times before CreateDevice gives up, returns 0 and leaves device empty.
  EXPECT_EQ(fake_->createAttempts, 3);
  EXPECT_FALSE(canvas->device);
  const std::string log = Log();
  EXPECT_NE(log.find("現在の画面モードFORMAT：22\nDirect3Dの初期化に失敗\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Device作成"), std::string::npos);
}

TEST(VirtualScreen, WidthAndOffsetFollowTheAspect) {
  struct Case {
    int w, h;
    float width, offset;
  };
  // The layout is 600 units high, so 1280 x 720 is 600 * 1280 / 720 = 1066.667 wide. The offset is
  // half the excess over 800, here 133.333, and a 4:3 screen has none.
  const Case cases[] = {{800, 600, 800.0f, 0.0f}, {1280, 720, 1066.6667f, 133.33333f}, {1024, 768, 800.0f, 0.0f}};
  for (const Case& c : cases) {
    float width = 0, offset = 0;
    zet::ComputeVirtualScreen(c.w, c.h, width, offset);
    EXPECT_NEAR(width, c.width, 0.001f);
    EXPECT_NEAR(offset, c.offset, 0.001f);
  }
}

}  // namespace
