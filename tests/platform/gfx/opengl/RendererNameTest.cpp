#include <gtest/gtest.h>

#include "platform/gfx/opengl/RendererName.h"

namespace {

TEST(RendererNameTest, SoftwareRenderersAreKnownByTheirDriversNames) {
  struct Case {
    const char* name;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"SWR (LLVM 11.0.1, 256 bits)", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"GDI Generic", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Apple M1)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::IsSoftwareRenderer(c.name), c.software) << c.name;
}

}  // namespace
