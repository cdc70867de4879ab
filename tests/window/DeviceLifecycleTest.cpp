#include <cstring>

#include "ShellFixture.h"

namespace device_lifecycle_test {

using namespace plat;
using shell_test::ShellTest;

namespace {

TEST_F(ShellTest, DeviceCreationFallsBackAndLogsTheAttemptThatWorked) {
  struct Case {
    int failures;
    const char* line;
    DWORD behaviour;
  };
  const Case cases[] = {
      {0, "Direct3D Device作成\tHAL HARDWARE T&L", 0x40},
      {1, "Direct3D Device作成\tHAL SOFTWARE T&L", 0x20},
      {2, "Direct3D Device作成\tREF", 0x20},
  };
  for (const Case& c : cases) {
    zet::ResetLogForTest();
    InjectedDeviceFaults().failCreateDevice = c.failures;
    zet::CzetApplication& app = Start();
    ASSERT_EQ(app.ready, 1) << c.failures;
    EXPECT_EQ(app.canvas->behaviourFlags, c.behaviour);
    const std::string log = Log();
    EXPECT_NE(log.find(std::string("現在の画面モードFORMAT：22\n") + c.line + "\nDirect3Dの初期化に成功\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("CreateWindow\tWindowSize;\t800 x 600\n"), std::string::npos);
    EXPECT_NE(log.find("トリプルバッファ用テクスチャ作成成功。\nトリプルバッファ用Zバッファ作成成功。\n"
                       "クロスフェード用テクスチャ作成成功。\n"),
              std::string::npos);
    app_.reset();
    zet::gApplication = nullptr;
  }
}

// No device is no success: the program says so and ends with a code that
// says it failed.
TEST_F(ShellTest, NoDeviceAtAllEndsWithoutALoopAndReportsTheFailure) {
  InjectedDeviceFaults().failCreateDevice = 3;
  EXPECT_EQ(zet::WinMain(nullptr, nullptr, "", SW_SHOWNORMAL), zet::kStartFailedExitCode);
  EXPECT_EQ(user_->updates, 0);
  EXPECT_EQ(OpenGlDeviceCounters().presents, 0);
  const std::string log = Log();
  EXPECT_NE(log.find("Direct3Dの初期化に失敗\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Device作成"), std::string::npos);
  EXPECT_NE(log.find("KORVANTH Second: cannot create the graphics device for the 800 x 600 window (OpenGL)\n"),
            std::string::npos)
      << log;
}

TEST_F(ShellTest, CreatedAndResetDevicesReadBackTheirStartStates) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  IDirect3DDevice9* device = app.canvas->device.get();

  // The start states, except what the state cache sets when the device is set
  // up (stage 0 modulates alpha) and what it sends again after every reset
  // (its fog and its eight lights, none of them enabled).
  auto expectDefaults = [device](const char* when, DWORD stage0AlphaOp) {
    struct RS {
      uint32_t state;
      DWORD value;
    };
    const RS renderStates[] = {{D3DRS_ZENABLE, 1},
                               {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
                               {D3DRS_AMBIENT, 0},
                               {D3DRS_LOCALVIEWER, 1},
                               {D3DRS_COLORVERTEX, 1},
                               {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
                               {D3DRS_RANGEFOGENABLE, 0},
                               {D3DRS_FOGEND, FloatBits(0.8f)},
                               {D3DRS_LIGHTING, 1},
                               {D3DRS_CULLMODE, D3DCULL_CCW},
                               {D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu},
                               {D3DRS_ALPHABLENDENABLE, 0}};
    for (const RS& rs : renderStates) {
      DWORD v = 12345;
      EXPECT_EQ(device->GetRenderState(rs.state, &v), D3D_OK);
      EXPECT_EQ(v, rs.value) << when << " render state " << rs.state;
    }
    DWORD v = 0;
    device->GetTextureStageState(0, D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, D3DTOP_MODULATE) << when;
    device->GetTextureStageState(0, D3DTSS_ALPHAOP, &v);
    EXPECT_EQ(v, stage0AlphaOp) << when;
    device->GetTextureStageState(1, D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, D3DTOP_DISABLE) << when;
    device->GetTextureStageState(3, D3DTSS_TEXCOORDINDEX, &v);
    EXPECT_EQ(v, 3u) << when;
    device->GetSamplerState(2, D3DSAMP_ADDRESSU, &v);
    EXPECT_EQ(v, D3DTADDRESS_WRAP) << when;
    D3DMATRIX world;
    device->GetTransform(D3DTS_WORLD, &world);
    const D3DMATRIX identity = IdentityMatrix();
    EXPECT_EQ(std::memcmp(&world, &identity, sizeof world), 0) << when;
    bool enabled = true;
    EXPECT_EQ(device->GetLightEnable(0, &enabled), D3D_OK) << when;
    EXPECT_FALSE(enabled) << when;
    D3DVIEWPORT9 vp;
    device->GetViewport(&vp);
    EXPECT_EQ(vp.MinZ, 0.0f);
    EXPECT_EQ(vp.MaxZ, 1.0f);
  };
  expectDefaults("after creation", D3DTOP_MODULATE);

  device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
  device->SetRenderState(D3DRS_AMBIENT, 0x202020);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
  D3DLIGHT9 light;
  device->SetLight(0, &light);
  device->LightEnable(0, true);
  D3DMATRIX world = IdentityMatrix();
  world.m[3][0] = 5.0f;
  device->SetTransform(D3DTS_WORLD, &world);

  // A lost device: the check resets it and skips the frame, then frames run.
  InjectedDeviceFaults().cooperative = {D3DERR_DEVICELOST};
  EXPECT_EQ(app.canvas->CheckDevice(), 0);
  EXPECT_EQ(OpenGlDeviceCounters().resets, 1);
  expectDefaults("after a reset", D3DTOP_SELECTARG1);
  // What the canvas restores on top of the defaults.
  DWORD v = 0;
  device->GetRenderState(D3DRS_ALPHATESTENABLE, &v);
  EXPECT_EQ(v, 1u);
  device->GetRenderState(D3DRS_ALPHAFUNC, &v);
  EXPECT_EQ(v, D3DCMP_GREATEREQUAL);
  EXPECT_TRUE(app.canvas->frameSurface);
  EXPECT_TRUE(app.canvas->backBufferSurface);

  EXPECT_EQ(app.canvas->CheckDevice(), 1);
  const int presents = OpenGlDeviceCounters().presents;
  EXPECT_EQ(app.Frame(), 1);
  EXPECT_EQ(OpenGlDeviceCounters().presents, presents + 1);
  EXPECT_EQ(OpenGlDeviceCounters().sceneErrors, 0);
}

TEST_F(ShellTest, NotResetDeviceKeepsTryingOncePerCheck) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  InjectedDeviceFaults().cooperative = {D3DERR_DEVICENOTRESET};
  InjectedDeviceFaults().failReset = 1;
  EXPECT_EQ(app.canvas->CheckDevice(), 0);  // reset failed
  EXPECT_FALSE(app.canvas->backBufferSurface);
  EXPECT_EQ(app.canvas->CheckDevice(), 0);  // still not reset: this one works
  EXPECT_TRUE(app.canvas->backBufferSurface);
  EXPECT_EQ(app.canvas->CheckDevice(), 1);
  EXPECT_EQ(OpenGlDeviceCounters().resets, 1);
}

TEST_F(ShellTest, FailedPresentResetsWithinTheFrame) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  InjectedDeviceFaults().present = {D3DERR_DEVICELOST};
  EXPECT_EQ(app.Frame(), 1);
  EXPECT_EQ(OpenGlDeviceCounters().resets, 1);
  EXPECT_EQ(app.canvas->CheckDevice(), 1);
  const int presents = OpenGlDeviceCounters().presents;
  app.Frame();
  EXPECT_EQ(OpenGlDeviceCounters().presents, presents + 1);
}

TEST_F(ShellTest, MissingOffScreenTargetsTurnTripleBufferingOff) {
  InjectedDeviceFaults().failRenderTargetTextures = true;
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  EXPECT_EQ(app.canvas->tripleBuffer, 0);
  EXPECT_FALSE(app.canvas->frameTexture);
  const std::string log = Log();
  EXPECT_NE(log.find("トリプルバッファ用テクスチャ作成失敗。\nトリプルバッファ用Zバッファ作成成功。\n"
                     "クロスフェード用テクスチャ作成失敗。\n"),
            std::string::npos)
      << log;
  // Frames are drawn straight into the back buffer.
  user_->clearColour = 0xFF204080;
  app.Frame();
  std::vector<uint32_t> pixels;
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(ReadSurfacePixels(app.canvas->backBufferSurface, pixels, w, h));
  EXPECT_EQ(pixels[pixels.size() / 2], 0xFF204080u);
  // A reset does not bring the broken targets back for this device.
  InjectedDeviceFaults().failRenderTargetTextures = false;
  InjectedDeviceFaults().cooperative = {D3DERR_DEVICELOST};
  app.canvas->CheckDevice();
  EXPECT_EQ(app.canvas->tripleBuffer, 0);
}

}  // namespace

}  // namespace device_lifecycle_test
