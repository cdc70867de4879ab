#pragma once
// A bare device on a small window of the test display, reset to its start
// states before every test, with helpers to draw flat areas and read them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx/d3d/Device.h"
#include "platform/window/Window.h"

namespace draw_test {

inline constexpr uint32_t kWidth = 128;
inline constexpr uint32_t kHeight = 96;

// XYZRHW | DIFFUSE | SPECULAR | TEX1.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
  float u, v;
};
// XYZ | DIFFUSE | SPECULAR | TEX1.
struct ColourVertex {
  float x, y, z;
  uint32_t diffuse, specular;
  float u, v;
};
// XYZ | NORMAL | TEX1.
struct MeshVertex {
  float x, y, z, nx, ny, nz, u, v;
};

inline constexpr plat::DWORD kScreenFvf = 0x1C4;
inline constexpr plat::DWORD kColourFvf = 0x1C2;
inline constexpr plat::DWORD kMeshFvf = 0x112;

// Clockwise on screen: top-left, top-right, bottom-right, bottom-left.
inline constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Every case runs twice: with the programs specialised on the states in
// force, and with the generic program that reads them from uniforms.
class DrawTest : public ::testing::TestWithParam<bool> {
 public:
  static void SetUpTestSuite() {
    plat::WNDCLASSEX wc;
    wc.lpfnWndProc = plat::DefWindowProc;
    wc.lpszClassName = "KvDrawTest";
    plat::RegisterClassEx(wc);
    window_ = plat::CreateWindowEx(0, "KvDrawTest", "draw test", plat::WS_POPUP, 0, 0, kWidth, kHeight);
    ASSERT_NE(window_, nullptr);
    d3d_ = plat::Direct3DCreate9(32);
    ASSERT_TRUE(d3d_);
    auto pp = Parameters();
    ASSERT_EQ(d3d_->CreateDevice(0, plat::D3DDEVTYPE_HAL, window_, 0x40, &pp, &device_), plat::D3D_OK);
  }

  static void TearDownTestSuite() {
    plat::UseSpecialisedShaders(true);
    device_.reset();
    d3d_.reset();
    if (window_ != nullptr) plat::DestroyWindow(window_);
    window_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(device_);
    plat::UseSpecialisedShaders(GetParam());
    auto pp = Parameters();
    ASSERT_EQ(device_->Reset(&pp), plat::D3D_OK);
    dev = device_.get();
  }

  static plat::D3DPRESENT_PARAMETERS Parameters() {
    plat::D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = kWidth;
    pp.BackBufferHeight = kHeight;
    pp.BackBufferFormat = plat::D3DFMT_X8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = plat::D3DSWAPEFFECT_DISCARD;
    pp.Windowed = 1;
    pp.EnableAutoDepthStencil = 1;
    pp.AutoDepthStencilFormat = plat::D3DFMT_D24S8;
    pp.PresentationInterval = plat::D3DPRESENT_INTERVAL_IMMEDIATE;
    return pp;
  }

  void Clear(plat::D3DCOLOR colour) {
    dev->Clear(0, nullptr, plat::D3DCLEAR_TARGET | plat::D3DCLEAR_ZBUFFER, colour, 1.0f, 0);
  }

  // A pre-transformed rectangle covering pixels [x0, x1) x [y0, y1), with the
  // game's half-pixel offset.
  plat::HRESULT DrawRect(float x0, float y0, float x1, float y1, uint32_t diffuse, uint32_t specular = 0,
                         float z = 0.5f) {
    const ScreenVertex v[4] = {{x0 - 0.5f, y0 - 0.5f, z, 1, diffuse, specular, 0, 0},
                               {x1 - 0.5f, y0 - 0.5f, z, 1, diffuse, specular, 1, 0},
                               {x1 - 0.5f, y1 - 0.5f, z, 1, diffuse, specular, 1, 1},
                               {x0 - 0.5f, y1 - 0.5f, z, 1, diffuse, specular, 0, 1}};
    dev->SetFVF(kScreenFvf);
    return dev->DrawIndexedPrimitiveUP(plat::D3DPT_TRIANGLELIST, 0, 4, 2, kQuadIndices, plat::D3DFMT_INDEX16, v,
                                       sizeof(ScreenVertex));
  }
  plat::HRESULT DrawFull(uint32_t diffuse, uint32_t specular = 0) {
    return DrawRect(0, 0, kWidth, kHeight, diffuse, specular);
  }

  // The back buffer as 0xAARRGGBB, top row first.
  std::vector<uint32_t> Read(const plat::SurfacePtr& surface = nullptr) {
    plat::SurfacePtr s = surface;
    if (!s) dev->GetBackBuffer(0, 0, plat::D3DBACKBUFFER_TYPE_MONO, &s);
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(plat::ReadSurfacePixels(s, pixels, w, h));
    width_ = w;
    return pixels;
  }
  uint32_t At(uint32_t x, uint32_t y, const plat::SurfacePtr& surface = nullptr) {
    const auto pixels = Read(surface);
    return pixels.at(static_cast<size_t>(y) * width_ + x);
  }

  // A managed A8R8G8B8 texture, each level one colour.
  plat::TexturePtr SolidTexture(uint32_t size, std::vector<uint32_t> levelColours) {
    plat::TexturePtr t;
    EXPECT_EQ(dev->CreateTexture(size, size, static_cast<uint32_t>(levelColours.size()), 0, plat::D3DFMT_A8R8G8B8,
                                 plat::D3DPOOL_MANAGED, &t),
              plat::D3D_OK);
    for (uint32_t l = 0; l < levelColours.size(); ++l) {
      plat::D3DLOCKED_RECT r;
      EXPECT_EQ(t->LockRect(l, &r, 0), plat::D3D_OK);
      const uint32_t side = std::max(1u, size >> l);
      for (uint32_t y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(r.pBits) + static_cast<size_t>(y) * r.Pitch);
        for (uint32_t x = 0; x < side; ++x) row[x] = levelColours[l];
      }
      EXPECT_EQ(t->UnlockRect(l), plat::D3D_OK);
    }
    return t;
  }

  plat::IDirect3DDevice9* dev = nullptr;
  plat::TexturePtr kept;  // a texture a case keeps alive while it draws
  uint32_t width_ = 0;
  static inline HWND window_ = nullptr;
  static inline plat::Direct3DPtr d3d_;
  static inline plat::DevicePtr device_;
};

inline int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Colour channels within a tolerance (alpha ignored: the back buffer has none).
inline ::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 3) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance) {
      char text[96];
      std::snprintf(text, sizeof text, "got 0x%06X, expected 0x%06X", actual & 0xFFFFFF, expected & 0xFFFFFF);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

inline uint32_t Rgb(double r, double g, double b) {
  auto c = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace draw_test
