// What a heavy frame costs through the render queues (requests built,
// pooled, sorted, batched, flushed and composed) against the same triangles
// handed to the device directly in the fewest draws. Needs a display; the
// figures are whatever the device in use makes of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Globals.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Render2DObject.h"
#include "engine/render/RenderBillboard.h"
#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"
#include "game/save/Settings.h"
#include "platform/os/Paths.h"
#include "platform/window/Messages.h"

namespace {

// These come on top of the billboards in each frame, so the 500-billboard case submits 800
// objects.
constexpr int kSprites = 300;

// One application with a window and a device for the whole run.
struct Scene {
  std::unique_ptr<zet::CzetApplication> app;
  std::vector<std::unique_ptr<zet::CzetTexture>> textures;
  // Holds plain pointers to what `textures` owns; each texture has its own allocation, so growing
  // the vector does not move it.
  zet::CzetRender2DObject sprites;
  bool ready = false;

  Scene() {
    char folder[] = "/tmp/korvanth-frame-bench-XXXXXX";
    // mkdtemp fills in the XXXXXX in place. The environment and the program folder are pointed at
    // the new folder before the settings and the application are set up, so paths taken from them
    // lead there and not to the user's own files.
    if (mkdtemp(folder) == nullptr) return;
    setenv("XDG_DATA_HOME", folder, 1);
    setenv("HOME", folder, 1);
    plat::OverrideProgramFolder(folder);
    ResetSettings();
    SetSetting(0, SystemSetting::kWaitType);  // windowed
    BindSettingsToEngine();
    app = std::make_unique<zet::CzetApplication>();
    zet::gApplication = app.get();
    app->Init(nullptr, plat::SW_SHOWNORMAL);
    // The benchmarks dereference canvas and renderManager unchecked, relying on `ready`, which
    // stays false after either early return.
    if (app->ready != 1 || !app->canvas || !app->canvas->renderManager) return;
    for (uint32_t colour : {0xFFFF8040u, 0x80FFFFFFu, 0xC040FF40u, 0xFF4040FFu}) {
      auto t = std::make_unique<zet::CzetTexture>();
      zet::GetDevice()->CreateTexture(64, 64, 1, 0, plat::D3DFMT_A8R8G8B8, plat::D3DPOOL_MANAGED, &t->texture);
      plat::D3DLOCKED_RECT locked{};
      if (t->texture && plat::SUCCEEDED(t->texture->LockRect(0, &locked, 0))) {
        for (int y = 0; y < 64; ++y) {
          // A locked row may be longer than its 64 * 4 = 256 bytes of texels, so each row's start
          // is found from Pitch.
          auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
          std::fill(row, row + 64, colour);
        }
        t->texture->UnlockRect(0);
      }
      // Cells of 16 x 16 in a 64 x 64 texture make 4 * 4 = 16, which is why the blocks below pick
      // cell i % 16.
      zet::CutPatternGrid(64, 64, 16, 16, 16, t->cells);
      textures.push_back(std::move(t));
    }
    for (size_t i = 0; i < textures.size(); ++i) sprites.textures[i] = textures[i].get();
    zet::SetCamera(0, 10, -20, 0, 0, 10, 0, 1, 0);
    zet::gSkipDraw = 0;
    ready = true;
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Neighbouring billboards differ in texture and blend mode, so batching them in submission order
// would gain nothing. Positions depend only on i: number 1234 gets x = 34 * 0.8 - 20 = 7.2, y = 4
// * 0.5 = 2, z = 13 * 0.7 = 9.1, cell 2, texture 0 and blend mode 1.
zet::BillboardDrawBlock BillboardBlock(Scene& s, int i) {
  zet::BillboardDrawBlock b;
  b.texture = s.textures[static_cast<size_t>(i % 2)].get();
  b.blendMode = i % 2 == 0 ? 1 : 2;
  b.fog = 0;
  b.patternCell = i % 16;
  b.x = static_cast<float>(i % 50) * 0.8f - 20.0f;
  b.y = static_cast<float>((i / 50) % 20) * 0.5f;
  b.z = static_cast<float>(i % 37) * 0.7f;
  return b;
}

// Uses textures 2 and 3, leaving 0 and 1 to the billboards. Texture and blend mode change at
// different rates, every second and every third sprite: number 25 lies at (145, 165) with z 0.5,
// texture 3 and blend mode 1.
zet::SpriteDrawBlock SpriteBlock(int i) {
  zet::SpriteDrawBlock b;
  b.x = static_cast<float>((i * 37) % 780);
  b.y = static_cast<float>((i * 53) % 580);
  b.z = static_cast<float>(i % 10) * 0.1f;
  b.patternCell = i % 16;
  b.textureIndex = 2 + i % 2;
  b.blendMode = i % 3 == 0 ? 2 : 1;
  return b;
}

// Median frame time in milliseconds by benchmark and billboard count.
std::map<std::string, std::map<int64_t, double>>& Medians() {
  static std::map<std::string, std::map<int64_t, double>> medians;
  return medians;
}

// Takes a copy because nth_element reorders it. An even count gives the upper of the middle two,
// so 1, 2, 3, 4 gives 3; an empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_QueuedFrame(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) {
    state.SkipWithError("no device");
    return;
  }
  const int billboards = static_cast<int>(state.range(0));
  zet::CzetCanvas& canvas = *s.app->canvas;
  std::vector<double> times;
  for (auto _ : state) {
    // Each frame is also timed by hand, since the library reports a mean and one slow frame would
    // shift it far more than the median.
    const auto start = std::chrono::steady_clock::now();
    canvas.BeginFrame();
    for (int i = 0; i < billboards; ++i) {
      zet::BillboardDrawBlock b = BillboardBlock(s, i);
      zet::DrawBillboard(b);
    }
    for (int i = 0; i < kSprites; ++i) {
      zet::SpriteDrawBlock b = SpriteBlock(i);
      s.sprites.Draw(b);
    }
    canvas.EndFrame();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // The library may call this function several times while it settles on an iteration count; each
  // call overwrites the entry, so the last one's median is printed.
  Medians()["queued"][billboards] = Median(times);
  state.counters["median_ms"] = Median(times);
}
BENCHMARK(BM_QueuedFrame)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The same billboards and sprites built once, then drawn with one call per
// vertex format and blend state, no sorting and no pools.
void BM_StraightFrame(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) {
    state.SkipWithError("no device");
    return;
  }
  const int billboards = static_cast<int>(state.range(0));
  zet::CzetCanvas& canvas = *s.app->canvas;
  zet::CzetRenderManager& manager = *canvas.renderManager;
  // Build the geometry through the engine once, then keep it.
  std::vector<zet::BillboardVertex> bbVertices[2];
  // List 0 takes the even billboards and list 1 the odd ones, the split BillboardBlock makes by
  // texture and blend mode, so each list can be one draw.
  std::vector<uint16_t> bbIndices[2];
  for (int i = 0; i < billboards; ++i) {
    zet::BillboardDrawBlock b = BillboardBlock(s, i);
    zet::BillboardRequest r;
    // A refused billboard leaves no gap, because `base` is taken from the vertices kept so far.
    if (zet::BuildBillboardRequest(zet::BillboardForm::kFacing, b, r) == 0) continue;
    auto& v = bbVertices[i % 2];
    auto& x = bbIndices[i % 2];
    const auto base = static_cast<uint16_t>(v.size());
    for (const zet::BillboardVertex& in : r.vertices) {
      zet::BillboardVertex out = in;
      const plat::Vector3 p{in.x, in.y, in.z};
      plat::Vector3 q;
      // Each request has its own world matrix but a merged draw can use only one, so the corners
      // are moved into world space here and drawn under the identity world set in the loop.
      plat::Vec3TransformCoord(&q, &p, &r.world);
      out.x = q.x;
      out.y = q.y;
      out.z = q.z;
      v.push_back(out);
    }
    for (uint16_t k : {0, 1, 2, 0, 2, 3}) x.push_back(static_cast<uint16_t>(base + k));
  }
  std::vector<zet::SpriteVertex> spVertices;
  std::vector<uint16_t> spIndices;
  for (int i = 0; i < kSprites; ++i) {
    zet::SpriteDrawBlock b = SpriteBlock(i);
    zet::SpriteRequest r;
    if (zet::BuildSpriteRequest(s.sprites, b, r) == 0) continue;
    const auto base = static_cast<uint16_t>(spVertices.size());
    for (const zet::SpriteVertex& v : r.vertices) spVertices.push_back(v);
    for (uint16_t k : {0, 1, 2, 0, 2, 3}) spIndices.push_back(static_cast<uint16_t>(base + k));
  }
  plat::IDirect3DDevice9& device = *zet::GetDevice();
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    canvas.BeginFrame();
    manager.cache.ReadFromDevice();
    manager.cache.SetIdentityWorld();
    for (int k = 0; k < 2; ++k) {
      if (bbIndices[k].empty()) continue;
      // Must repeat BillboardBlock's choice: blend mode 1 with texture 0 for the even list, 2 with
      // texture 1 for the odd.
      manager.ApplyBlendMode(2, k == 0 ? 1 : 2);
      manager.cache.BindTexture(0, s.textures[static_cast<size_t>(k)].get());
      manager.cache.SetFVF(0x1C2);
      // For 2000 billboards, if none is refused, each list has 4000 vertices and 6000 indices, so
      // 2000 triangles.
      device.DrawIndexedPrimitiveUP(plat::D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(bbVertices[k].size()),
                                    static_cast<uint32_t>(bbIndices[k].size() / 3), bbIndices[k].data(),
                                    plat::D3DFMT_INDEX16, bbVertices[k].data(), sizeof(zet::BillboardVertex));
    }
    if (!spIndices.empty()) {
      manager.ApplyBlendMode(3, 2);
      manager.cache.BindTexture(0, s.textures[2].get());
      manager.cache.SetFVF(0x1C4);
      device.DrawIndexedPrimitiveUP(plat::D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(spVertices.size()),
                                    static_cast<uint32_t>(spIndices.size() / 3), spIndices.data(), plat::D3DFMT_INDEX16,
                                    spVertices.data(), sizeof(zet::SpriteVertex));
    }
    // BeginFrame and EndFrame are timed here as in the queued benchmark, so the ratio compares
    // whole frames and not the draws alone.
    canvas.EndFrame();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Medians()["straight"][billboards] = Median(times);
  state.counters["median_ms"] = Median(times);
}
BENCHMARK(BM_StraightFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& m = Medians();
  for (const auto& [count, ms] : m["queued"])
    std::printf("queued frame, %5lld billboards: %.3f ms\n", static_cast<long long>(count), ms);
  // A command-line filter may leave either benchmark out, and a skipped one stores no median, so
  // both entries are checked first; the last test keeps the ratio from dividing by zero.
  if (m["queued"].count(2000) != 0 && m["straight"].count(2000) != 0 && m["straight"][2000] > 0.0) {
    std::printf("2000 billboards: queued %.3f ms, straight %.3f ms, ratio %.2f\n", m["queued"][2000],
                m["straight"][2000], m["queued"][2000] / m["straight"][2000]);
  }
  // The application is destroyed here, before static destruction, while gApplication still points
  // to it; the pointer is cleared afterwards so that it does not dangle.
  TheScene().app.reset();
  zet::gApplication = nullptr;
  return 0;
}
