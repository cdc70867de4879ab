// Many small draws from user memory against one batched draw of the same
// triangles: 2000 textured, alpha-blended billboards of two triangles each on
// an 800 x 600 back buffer (run under Xvfb). Each frame is cleared and
// presented, so the rasteriser's work is inside the measurement.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gfx/d3d/D3dxMath.h"
#include "platform/gfx/d3d/Device.h"
#include "platform/window/Window.h"

using namespace plat;

namespace {

// Four vertices a billboard make 8000 in the batch, so its highest index, 7999, fits in 16 bits;
// past 16384 billboards the cast of `base` would wrap.
constexpr int kBillboards = 2000;

// The device reads these 28 bytes straight from memory, so the fields' order and size must agree
// with the SetFVF code below, and sizeof(Vertex) is the stride passed with each draw.
struct Vertex {
  float x, y, z;
  uint32_t diffuse, specular;
  float u, v;
};

// The constructor does all the untimed work: window, device, texture, render states, geometry and
// one warm-up draw. The benchmarks change none of it, so they draw the same triangles under the
// same states whichever runs first.
struct Scene {
  Direct3DPtr d3d;
  DevicePtr device;
  TexturePtr texture;
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;

  Scene() {
    WNDCLASSEX wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "KvDrawBench";
    RegisterClassEx(wc);
    HWND window = CreateWindowEx(0, "KvDrawBench", "draw bench", WS_POPUP, 0, 0, 800, 600);
    d3d = Direct3DCreate9(32);
    // Returning here, or after a failed CreateDevice, leaves `device` empty, which each benchmark
    // checks before it draws.
    if (window == nullptr || !d3d) return;
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = 800;
    pp.BackBufferHeight = 600;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = 1;
    pp.EnableAutoDepthStencil = 1;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    // Present must not wait for the display's refresh, or that wait would be measured instead of
    // the drawing.
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    if (d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, 0x40, &pp, &device) != D3D_OK) return;

    device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
    D3DLOCKED_RECT r;
    texture->LockRect(0, &r, 0);
    for (int i = 0; i < 256; ++i) static_cast<uint32_t*>(r.pBits)[i] = (i % 3 == 0) ? 0x80FFC080u : 0xFF80C0FFu;
    texture->UnlockRect(0);

    Matrix proj;
    MatrixPerspectiveFovLH(&proj, 0.785398f, 800.0f / 600.0f, 0.1f, 512.0f);
    D3DMATRIX p;
    std::memcpy(static_cast<void*>(&p), &proj, sizeof p);
    device->SetTransform(D3DTS_PROJECTION, &p);
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, 5);
    device->SetRenderState(D3DRS_DESTBLEND, 6);
    // With depth writes off no billboard hides a later one, so overlapping ones are blended in
    // full in both benchmarks.
    device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    device->SetRenderState(D3DRS_ALPHAFUNC, 5);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    device->SetTexture(0, texture);
    device->SetFVF(0x1C2);

    // Billboards of 0.6 units scattered over the view at depth 20..30.
    uint32_t seed = 12345;
    // The fixed seed gives each run the same scene. The result is 15 bits scaled to 0..1, both
    // ends included.
    auto next = [&seed] {
      seed = seed * 214013u + 2531011u;
      return static_cast<float>((seed >> 16) & 0x7FFF) / 32767.0f;
    };
    for (int i = 0; i < kBillboards; ++i) {
      // The spread widens with depth as the view does: x reaches 0.6 z either side and y 0.4 z, so
      // 12 and 8 units at z = 20, 18 and 12 at z = 30.
      const float z = 20.0f + next() * 10.0f, x = (next() - 0.5f) * z * 1.2f, y = (next() - 0.5f) * z * 0.8f;
      const float s = 0.3f;
      const uint32_t colour = 0xC0000000u | (static_cast<uint32_t>(next() * 0xFFFFFF) & 0xFFFFFFu);
      const auto base = static_cast<uint16_t>(vertices.size());
      vertices.push_back({x - s, y + s, z, colour, 0, 0, 0});
      vertices.push_back({x + s, y + s, z, colour, 0, 1, 0});
      vertices.push_back({x + s, y - s, z, colour, 0, 1, 1});
      vertices.push_back({x - s, y - s, z, colour, 0, 0, 1});
      // Two triangles share the diagonal from corner 0 to corner 2; the second billboard, with
      // base 4, adds 4, 5, 6 and 4, 6, 7.
      for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + k));
    }
    // The driver builds its code for these states on first use; keep that out.
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(vertices.size()), kBillboards * 2,
                                   indices.data(), D3DFMT_INDEX16, vertices.data(), sizeof(Vertex));
    device->Present();
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_BillboardsOneDrawEach(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.device) {
    state.SkipWithError("no device");
    return;
  }
  const uint16_t local[6] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
    for (int i = 0; i < kBillboards; ++i) {
      // One index list serves every billboard because the vertex pointer moves instead: billboard
      // 10 starts at vertices[40].
      s.device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, local, D3DFMT_INDEX16, &s.vertices[i * 4],
                                       sizeof(Vertex));
    }
    s.device->Present();
  }
  state.counters["draws"] = kBillboards;
}
BENCHMARK(BM_BillboardsOneDrawEach)->Unit(benchmark::kMillisecond);

void BM_BillboardsOneBatch(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.device) {
    state.SkipWithError("no device");
    return;
  }
  for (auto _ : state) {
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
    // One call takes 8000 vertices and 4000 triangles. Blending depends on order, and the indices
    // keep the billboards in the order of the other benchmark's loop.
    s.device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(s.vertices.size()), kBillboards * 2,
                                     s.indices.data(), D3DFMT_INDEX16, s.vertices.data(), sizeof(Vertex));
    s.device->Present();
  }
  state.counters["draws"] = 1;
}
BENCHMARK(BM_BillboardsOneBatch)->Unit(benchmark::kMillisecond);

// The frame without any billboard: what clearing and presenting cost alone.
void BM_EmptyFrame(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.device) {
    state.SkipWithError("no device");
    return;
  }
  // Taking this time from the other two benchmarks' leaves roughly what their draws cost.
  for (auto _ : state) {
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
    s.device->Present();
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
