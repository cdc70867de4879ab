// A shoot-'em-up lives on its bullet count. One frame of a busy field: N
// enemy bullets with their looks, 100 enemies in the target list and the
// ship's scan of that list, through the object pass and into the draw
// queues, which are then emptied as the end of the frame empties them
// (turning the queues into pixels is the device's part and is not
// measured; bench_heavy_frame measures it). The field (bench/BulletField.h)
// retires the oldest hundredth of the bullets every frame and fires as many
// new ones, so the pools work as they do in play.
//
// The goal: under 0.8 ms per frame at 2000 bullets on one core, and
// allocs_per_frame 0 once the pools are warm. The heavy bullet (kind 8)
// trails a flash effect every frame and has a benchmark of its own.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/BulletField.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/EngineDrawSink.h"
#include "engine/render/Render3DObject.h"
#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"
#include "game/combat/NormalAttack.h"
#include "game/objects/ClassPool.h"
#include "game/objects/CombatSlots.h"
#include "game/objects/Helpers.h"
#include "game/objects/ObjectPass.h"
#include "game/system/EnemySystem.h"
#include "support/RecordingCanvas.h"

namespace {

// The class pools take their chunks from malloc; they count as well.
bool CountPoolChunk(std::size_t) {
  CountAllocation();
  return true;
}

// A device-less canvas whose render manager takes the queued requests, with
// the particle texture and the placeholder model the bullets draw from.
struct Renderer {
  testing_support::RecordingCanvas canvas;
  zet::CzetMesh mesh;
  zet::CzetRenderManager* manager = nullptr;

  Renderer() {
    SetPoolChunkGate(&CountPoolChunk);
    canvas.canvas().SetupDevice();
    manager = canvas.canvas().renderManager.get();
    zet::InstallEngineDrawSink();
    zet::CzetTexture& particles = zet::gPatternTextures[kPatternParticles];
    particles.cells.assign(64, zet::PatternCell{64, 64, 0, 0, 1, 0, 1, 1, 0, 1, 1});
    mesh.loaded = 1;
    zet::gModels[kModelPlaceholder].meshes[0] = &mesh;
    zet::gModels[kModelPlaceholder].textures[0] = &particles;
  }
};

Renderer& GetRenderer() {
  static Renderer renderer;
  return renderer;
}

// An enemy on a slow circle, drawn as a model, in the target list.
class Target : public CEnemyRender3D {
 public:
  explicit Target(int i) : CEnemyRender3D(0) {
    modelBlock.x = static_cast<float>(i % 10) * 2.0f - 9.0f;
    modelBlock.z = static_cast<float>(i / 10) * 1.5f - 6.0f;
    halfExtentX = halfExtentY = halfExtentZ = 0.5f;
    hitFlags.shotHit = 1;
    hitFlags.playerHarm = 2;
    SetModel(this, kModelPlaceholder);
  }
  void Move() override {
    ++workInt[0];
    velocityX = 0.02f * SinF(static_cast<float>(workInt[0]) * 0.05f);
    velocityZ = 0.02f * CosF(static_cast<float>(workInt[0]) * 0.05f);
  }
};

// The ship's side of the collision phase: one scan of the target list.
class Ship : public CEnemyRender3D {
 public:
  Ship() : CEnemyRender3D(0) {
    listChoice = 0;
    modelBlock.z = -6.0f;
    halfExtentX = halfExtentY = halfExtentZ = 0.1f;
  }
  void Move() override {}
  void CollideWithTargets(HitListEntry& self, HitList& targets) override {
    const float minA[3] = {self.minX, self.minY, self.minZ}, maxA[3] = {self.maxX, self.maxY, self.maxZ};
    int touches = 0;
    for (const HitListEntry& t : targets) {
      const float minB[3] = {t.minX, t.minY, t.minZ}, maxB[3] = {t.maxX, t.maxY, t.maxZ};
      touches += CheckBoxOverlap(minA, maxB, maxA, minB) && t.object->hitFlags.playerHarm != 0 ? 1 : 0;
    }
    benchmark::DoNotOptimize(touches);
  }
};

// One frame; kept out of line so a profiler can count it alone.
[[gnu::noinline]] void BulletFrame(bench::BulletField& field, zet::CzetRenderManager& manager) {
  field.Churn();
  UpdateObjects();
  manager.Clear();
}

void RunFrames(benchmark::State& state, bool heavy) {
  Renderer& renderer = GetRenderer();
  auto* system = new CEnemySystem;
  new Ship;
  for (int i = 0; i < 100; ++i) new Target(i);
  auto field = std::make_unique<bench::BulletField>(static_cast<int>(state.range(0)), heavy);
  // Long enough for every pool and list to reach its size and the first
  // bullets to have left the field.
  for (int i = 0; i < 300; ++i) BulletFrame(*field, *renderer.manager);

  const long before = AllocationCount();
  for (auto _ : state) BulletFrame(*field, *renderer.manager);
  const auto perFrame = [&](double total) {
    return benchmark::Counter(total / static_cast<double>(state.iterations()));
  };
  state.counters["allocs_per_frame"] = perFrame(static_cast<double>(AllocationCount() - before));
  state.counters["bullets"] = CENormalAttack::Pool().LiveCount();
  state.counters["looks"] = CEDispNormalAttack::Pool().LiveCount();
  state.counters["objects"] = static_cast<double>(gObjectListA.size() + gObjectListB.size());
  state.SetComplexityN(state.range(0));

  field.reset();
  DestroyAllObjects();
  delete system;
}

void BM_BulletFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_BulletFrame)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// One bullet in twenty is the heavy kind, each trailing a new flash every
// frame: the allocations per frame are those flashes.
void BM_BulletFrameWithHeavyBullets(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_BulletFrameWithHeavyBullets)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
