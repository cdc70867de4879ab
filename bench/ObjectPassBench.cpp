// How long one object pass takes, and how it grows: linearly in the number
// of objects, and linearly in hitters x targets for the collision scans.
// The allocs_per_pass counter must stay 0: a steady frame allocates nothing.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/ObjectPass.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"

namespace {

class Mover : public CEnemyRender3D {
 public:
  explicit Mover(uint8_t layer) : CEnemyRender3D(layer) {}
  void Move() override { ++workInt[0]; }
};

// Scans every target, as the weapons do.
class Hitter : public Mover {
 public:
  Hitter() : Mover(0) {}
  void CollideWithTargets(HitListEntry& self, HitList& targets) override {
    const float minA[3] = {self.minX, self.minY, self.minZ}, maxA[3] = {self.maxX, self.maxY, self.maxZ};
    int hits = 0;
    for (const HitListEntry& t : targets) {
      const float minB[3] = {t.minX, t.minY, t.minZ}, maxB[3] = {t.maxX, t.maxY, t.maxZ};
      hits += CheckBoxOverlap(minA, maxB, maxA, minB) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
};

void Place(CEnemyGlobal* o, CEnemyRender3D* r, int i) {
  r->modelBlock.x = static_cast<float>(i % 23) - 11.0f;
  r->modelBlock.z = static_cast<float>((i / 23) % 17) - 8.0f;
  o->halfExtentX = o->halfExtentZ = 0.4f;
}

void BuildWorld(int objects, int hitters, int targets) {
  for (int i = 0; i < objects; ++i) {
    if (i < hitters) {
      auto* h = new Hitter;
      h->listChoice = 0;
      Place(h, h, i);
    } else if (i < hitters + targets) {
      auto* t = new Mover(0);
      Place(t, t, i);
      t->hitFlags.shotHit = 1;
    } else {
      // Effects and scenery: half in each list, none collides.
      auto* m = new Mover(static_cast<uint8_t>(i % 2));
      Place(m, m, i);
    }
  }
}

void BM_ObjectPass(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int hitters = static_cast<int>(state.range(1));
  const int targets = static_cast<int>(state.range(2));
  auto* system = new CEnemySystem;
  BuildWorld(objects, hitters, targets);
  UpdateObjects();  // the first pass sizes the collision lists
  const long before = AllocationCount();
  for (auto _ : state) UpdateObjects();
  const long allocations = AllocationCount() - before;
  state.counters["allocs_per_pass"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(objects);
  DestroyAllObjects();
  delete system;
}

// The figure the game needs: 5000 objects, 200 hitters against 2000 targets.
BENCHMARK(BM_ObjectPass)->Args({5000, 200, 2000})->Unit(benchmark::kMicrosecond);
// Growth with the object count alone (no collisions): linear.
BENCHMARK(BM_ObjectPass)
    ->Args({2500, 0, 0})
    ->Args({5000, 0, 0})
    ->Args({10000, 0, 0})
    ->Args({20000, 0, 0})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Growth with hitters x targets at a fixed object count: linear in the product.
void BM_CollisionScan(benchmark::State& state) {
  const int hitters = static_cast<int>(state.range(0));
  const int targets = static_cast<int>(state.range(1));
  auto* system = new CEnemySystem;
  BuildWorld(5000, hitters, targets);
  UpdateObjects();
  for (auto _ : state) UpdateObjects();
  state.counters["pairs"] = static_cast<double>(hitters) * targets;
  state.SetComplexityN(static_cast<int64_t>(hitters) * targets);
  DestroyAllObjects();
  delete system;
}
BENCHMARK(BM_CollisionScan)
    ->Args({100, 1000})
    ->Args({200, 2000})
    ->Args({400, 2000})
    ->Args({400, 4000})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
