#pragma once
// A real application on the test display: settings bound, private program and
// data folders, no injected device faults left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Vsync.h"
#include "engine/app/Window.h"
#include "engine/base/Globals.h"
#include "engine/canvas/Canvas.h"
#include "engine/files/Log.h"
#include "game/save/Settings.h"
#include "platform/gfx/d3d/Device.h"
#include "platform/os/Paths.h"
#include "platform/os/Profile.h"
#include "platform/window/Window.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"

namespace shell_test {

// Time runs as fast as the frames come: no test waits a real 1/60 s.
class QuickClock : public plat::Clock {
 public:
  int64_t QueryPerformanceFrequency() override { return 10'000'000; }
  int64_t QueryPerformanceCounter() override { return now += 5'000; }
  void Sleep(uint32_t ms) override { now += ms * 10'000; }
  int64_t now = 0;
};

// Counts updates; optionally advances the frame divider as the game does and
// clears the frame to a colour.
class CountingUserApplication : public zet::CzetUserApplicationBase {
 public:
  int Update(const zet::CzetDxInput*) override {
    ++updates;
    if (advanceDivider) zet::AdvanceSkipDraw();
    if (clearColour != 0 && zet::GetDevice() != nullptr) {
      zet::GetDevice()->Clear(0, nullptr, plat::D3DCLEAR_TARGET, clearColour, 1.0f, 0);
    }
    return 1;
  }
  int updates = 0;
  bool advanceDivider = false;
  plat::D3DCOLOR clearColour = 0;
};

// Clears the frame to a grid of cells of flat colour (0xRRGGBB each, row by
// row from the top left), the cells' edges at whole fractions of the
// viewport: a picture whose every pixel a test can name.
class ColourCells : public zet::CzetUserApplicationBase {
 public:
  ColourCells(uint32_t columns, uint32_t rows, std::vector<uint32_t> colours)
      : columns_(columns), rows_(rows), colours_(std::move(colours)) {}
  int Update(const zet::CzetDxInput*) override {
    plat::IDirect3DDevice9* device = zet::GetDevice();
    if (device == nullptr) return 1;
    plat::D3DVIEWPORT9 whole;
    device->GetViewport(&whole);
    for (uint32_t i = 0; i < columns_ * rows_ && i < colours_.size(); ++i) {
      const uint32_t column = i % columns_, row = i / columns_;
      plat::D3DVIEWPORT9 cell = whole;
      cell.X = whole.X + whole.Width * column / columns_;
      cell.Width = whole.X + whole.Width * (column + 1) / columns_ - cell.X;
      cell.Y = whole.Y + whole.Height * row / rows_;
      cell.Height = whole.Y + whole.Height * (row + 1) / rows_ - cell.Y;
      device->SetViewport(&cell);
      device->Clear(0, nullptr, plat::D3DCLEAR_TARGET, 0xFF000000u | colours_[i], 1.0f, 0);
    }
    device->SetViewport(&whole);
    return 1;
  }

 private:
  uint32_t columns_, rows_;
  std::vector<uint32_t> colours_;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    BindSettingsToEngine();
    plat::InjectedDeviceFaults() = {};
    plat::OpenGlDeviceCounters() = {};
    plat::ClearMessageQueueForTest();
    // The tests read the back buffer after the frames they run.
    plat::CaptureFrames(true);
    zet::gSkipDraw = 0;
    zet::gFastForward = zet::gPauseRequest = zet::gCameraScriptRunning = 0;
    zet::gGameMode = 0;
    user_ = std::make_shared<CountingUserApplication>();
    zet::GetGameHooks().createUserApplication = [this] { return user_; };
  }

  void TearDown() override {
    if (zet::gApplication == app_.get()) zet::gApplication = nullptr;
    app_.reset();
    plat::InjectedDeviceFaults() = {};
    plat::CaptureFrames(false);
    plat::ClearMessageQueueForTest();
    zet::GetGameHooks().createUserApplication = nullptr;
    zet::gSkipDraw = 0;
    zet::gFastForward = 0;
    zet::gGameMode = 0;
    ResetSettings();
  }

  // Builds and initialises the application as the entry function does.
  // The frame is drawn at the full size ("RENDER_SCALE" 100, set after the
  // start reads the file): "auto" would follow how long the test machine
  // takes over each frame.
  zet::CzetApplication& Start() {
    app_ = std::make_unique<zet::CzetApplication>(clock_);
    zet::gApplication = app_.get();
    app_->Init(nullptr, plat::SW_SHOWNORMAL);
    SetSetting(100, SystemSetting::kRenderScale);
    return *app_;
  }

  std::string Log() { return testing_support::ReadText(folder_.program() + "zetlog.txt"); }

  testing_support::ScopedProgramFolder folder_;
  QuickClock clock_;
  std::shared_ptr<CountingUserApplication> user_;
  std::unique_ptr<zet::CzetApplication> app_;
};

}  // namespace shell_test
