#include "support/FakeDirect3D.h"

#include <cstdio>

namespace testing_support {

using namespace plat;

FakeDirect3D::FakeDirect3D(std::string description, std::vector<D3DDISPLAYMODE> modes, D3DDISPLAYMODE desktop,
                           D3DCAPS9 caps, DevicePtr device)
    : description_(std::move(description)),
      modes_(std::move(modes)),
      desktop_(desktop),
      caps_(caps),
      device_(std::move(device)) {}

HRESULT FakeDirect3D::GetAdapterIdentifier(uint32_t, DWORD, D3DADAPTER_IDENTIFIER9* id) {
  *id = {};
  std::snprintf(id->Description, sizeof id->Description, "%s", description_.c_str());
  return D3D_OK;
}

uint32_t FakeDirect3D::GetAdapterModeCount(uint32_t, D3DFORMAT format) {
  return static_cast<uint32_t>(Of(format).size());
}

HRESULT FakeDirect3D::EnumAdapterModes(uint32_t, D3DFORMAT format, uint32_t j, D3DDISPLAYMODE* out) {
  const auto list = Of(format);
  if (j >= list.size()) return D3DERR_INVALIDCALL;
  *out = list[j];
  return D3D_OK;
}

HRESULT FakeDirect3D::GetAdapterDisplayMode(uint32_t, D3DDISPLAYMODE* mode) {
  *mode = desktop_;
  return D3D_OK;
}

HRESULT FakeDirect3D::GetDeviceCaps(uint32_t, D3DDEVTYPE, D3DCAPS9* caps) {
  *caps = caps_;
  return D3D_OK;
}

HRESULT FakeDirect3D::CreateDevice(uint32_t, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*, DevicePtr* device) {
  ++createAttempts;
  if (!device_) return D3DERR_NOTAVAILABLE;
  *device = device_;
  return D3D_OK;
}

std::vector<D3DDISPLAYMODE> FakeDirect3D::Of(D3DFORMAT format) const {
  std::vector<D3DDISPLAYMODE> out;
  for (const auto& m : modes_) {
    if (m.Format == format) out.push_back(m);
  }
  return out;
}

}  // namespace testing_support
