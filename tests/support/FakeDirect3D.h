#pragma once
// One adapter with a mode list of the test's choosing. It hands out the
// test's device, or fails every creation when it has none.
#include <string>
#include <vector>

#include "platform/gfx/d3d/Device.h"

namespace testing_support {

class FakeDirect3D : public plat::IDirect3D9 {
 public:
  FakeDirect3D(std::string description, std::vector<plat::D3DDISPLAYMODE> modes, plat::D3DDISPLAYMODE desktop,
               plat::D3DCAPS9 caps, plat::DevicePtr device = nullptr);

  uint32_t GetAdapterCount() override { return 1; }
  plat::HRESULT GetAdapterIdentifier(uint32_t, plat::DWORD, plat::D3DADAPTER_IDENTIFIER9* id) override;
  uint32_t GetAdapterModeCount(uint32_t, plat::D3DFORMAT format) override;
  plat::HRESULT EnumAdapterModes(uint32_t, plat::D3DFORMAT format, uint32_t j, plat::D3DDISPLAYMODE* out) override;
  plat::HRESULT GetAdapterDisplayMode(uint32_t, plat::D3DDISPLAYMODE* mode) override;
  plat::HRESULT GetDeviceCaps(uint32_t, plat::D3DDEVTYPE, plat::D3DCAPS9* caps) override;
  plat::HRESULT CreateDevice(uint32_t, plat::D3DDEVTYPE, HWND, plat::DWORD, plat::D3DPRESENT_PARAMETERS*,
                             plat::DevicePtr* device) override;

  int createAttempts = 0;

 private:
  std::vector<plat::D3DDISPLAYMODE> Of(plat::D3DFORMAT format) const;

  std::string description_;
  std::vector<plat::D3DDISPLAYMODE> modes_;
  plat::D3DDISPLAYMODE desktop_;
  plat::D3DCAPS9 caps_;
  plat::DevicePtr device_;
};

}  // namespace testing_support
