// The giant blast (explosion kind 16) is the heaviest moment on screen: for
// three seconds it spreads fireballs and blasts, throws 160 shards, rings,
// sparks and streaks, and a lens flare every frame. This times its logic:
// the object pass of each of its 181 frames with the draws going into the
// render queues (which are emptied as the end of a frame empties them;
// turning them into pixels is the device's part, timed by
// bench_heavy_frame). Headless, through the tests' recording device.
//
// Each iteration is one whole blast on an empty field. The time reported
// is the mean frame; the counters give the peak frame's time, which frame
// that is, and how many objects are alive then.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/mesh/Mesh.h"
#include "engine/render/EngineDrawSink.h"
#include "engine/render/Render3DObject.h"
#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"
#include "game/combat/CombatSpawns.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/Random.h"
#include "game/system/EnemySystem.h"
#include "support/RecordingCanvas.h"

namespace {

constexpr int kBlastFrames = 181;

// A device-less canvas whose render manager takes the queued requests, with
// the textures and the placeholder model the blast draws from.
struct Renderer {
  testing_support::RecordingCanvas canvas;
  zet::CzetMesh mesh;
  zet::CzetRenderManager* manager = nullptr;

  Renderer() {
    canvas.canvas().SetupDevice();
    manager = canvas.canvas().renderManager.get();
    zet::InstallEngineDrawSink();
    for (const int slot :
         {kPatternExplosion, kPatternRockExplosion, kPatternSplinter, kPatternShockwave, kPatternParticles}) {
      zet::gPatternTextures[slot].cells.assign(64, zet::PatternCell{64, 64, 0, 0, 1, 0, 1, 1, 0, 1, 1});
    }
    mesh.loaded = 1;
    zet::gModels[kModelPlaceholder].meshes[0] = &mesh;
    zet::gModels[kModelPlaceholder].textures[0] = &zet::gPatternTextures[kPatternParticles];
  }
};

void BM_GiantBlastLogic(benchmark::State& state) {
  static Renderer renderer;
  auto* system = new CEnemySystem;
  DeathSpawns* previous = SetDeathSpawns(&GetCombatDeathSpawns());
  std::vector<double> frameMs(kBlastFrames, 0.0);
  std::vector<size_t> objects(kBlastFrames, 0);
  gGameRandom = LcgRandom(1);
  for (auto _ : state) {
    new CEnemyExplode(kExplosionGiant, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f);
    double total = 0.0;
    for (int f = 0; f < kBlastFrames; ++f) {
      const auto start = std::chrono::steady_clock::now();
      UpdateObjects();
      DeleteDeadObjects();
      renderer.manager->Clear();
      const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
      frameMs[static_cast<size_t>(f)] += elapsed.count();
      total += elapsed.count();
      objects[static_cast<size_t>(f)] = gObjectListA.size() + gObjectListB.size();
    }
    state.SetIterationTime(total / 1000.0 / kBlastFrames);
    state.PauseTiming();
    DestroyAllObjects();
    state.ResumeTiming();
  }
  const auto peak = std::max_element(frameMs.begin(), frameMs.end());
  const auto peakFrame = static_cast<size_t>(peak - frameMs.begin());
  state.counters["peak_ms"] = *peak / static_cast<double>(state.iterations());
  state.counters["peak_frame"] = static_cast<double>(peakFrame);
  state.counters["peak_objects"] = static_cast<double>(objects[peakFrame]);
  state.counters["most_objects"] = static_cast<double>(*std::max_element(objects.begin(), objects.end()));
  SetDeathSpawns(previous);
  delete system;
}
// Each iteration is a whole blast: a fixed count keeps the run short.
BENCHMARK(BM_GiantBlastLogic)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
