#include "support/RecordingCanvas.h"

#include <cstdio>

#include "engine/files/Log.h"

namespace testing_support {

using namespace plat;

namespace {

// One adapter with one mode; it hands out the recorder as its device.
class RecordingDirect3D : public IDirect3D9 {
 public:
  explicit RecordingDirect3D(std::shared_ptr<RecordingDevice> device) : device_(std::move(device)) {}
  uint32_t GetAdapterCount() override { return 1; }
  HRESULT GetAdapterIdentifier(uint32_t, DWORD, D3DADAPTER_IDENTIFIER9* id) override {
    *id = {};
    std::snprintf(id->Description, sizeof id->Description, "Recording Adapter");
    return D3D_OK;
  }
  uint32_t GetAdapterModeCount(uint32_t, D3DFORMAT format) override { return format == D3DFMT_X8R8G8B8 ? 1 : 0; }
  HRESULT EnumAdapterModes(uint32_t, D3DFORMAT format, uint32_t j, D3DDISPLAYMODE* out) override {
    if (format != D3DFMT_X8R8G8B8 || j != 0) return D3DERR_INVALIDCALL;
    *out = {800, 600, 60, D3DFMT_X8R8G8B8};
    return D3D_OK;
  }
  HRESULT GetAdapterDisplayMode(uint32_t, D3DDISPLAYMODE* mode) override {
    *mode = {800, 600, 60, D3DFMT_X8R8G8B8};
    return D3D_OK;
  }
  HRESULT GetDeviceCaps(uint32_t, D3DDEVTYPE, D3DCAPS9* caps) override {
    *caps = {};
    caps->MaxActiveLights = 8;
    return D3D_OK;
  }
  HRESULT CreateDevice(uint32_t, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*, DevicePtr* device) override {
    *device = device_;
    return D3D_OK;
  }

 private:
  std::shared_ptr<RecordingDevice> device_;
};

}  // namespace

RecordingCanvas::RecordingCanvas() : device_(std::make_shared<RecordingDevice>(800, 600)) {
  zet::ResetLogForTest();
  auto direct3D = std::make_shared<RecordingDirect3D>(device_);
  SetDirect3DFactory([direct3D] { return direct3D; });
  app_ = std::make_unique<zet::CzetApplication>();
  app_->canvas.reset(new zet::CzetCanvas());
  app_->canvas->device = device_;
  zet::gApplication = app_.get();
}

RecordingCanvas::~RecordingCanvas() {
  zet::gApplication = nullptr;
  app_.reset();
  SetDirect3DFactory({});
}

std::string RecordingCanvas::Log() const { return ReadText(folder_.program() + "zetlog.txt"); }

}  // namespace testing_support
