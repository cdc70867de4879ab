#include "support/RecordingCanvas.h"

#include "engine/files/Log.h"
#include "support/FakeDirect3D.h"

namespace testing_support {

using namespace plat;

RecordingCanvas::RecordingCanvas() : device_(std::make_shared<RecordingDevice>(800, 600)) {
  zet::ResetLogForTest();
  D3DCAPS9 caps{};
  caps.MaxActiveLights = 8;
  const D3DDISPLAYMODE mode{800, 600, 60, D3DFMT_X8R8G8B8};
  auto direct3D =
      std::make_shared<FakeDirect3D>("Recording Adapter", std::vector<D3DDISPLAYMODE>{mode}, mode, caps, device_);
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
