// Whole frames of area 2's stage at 800 x 600 on the software renderer,
// moment by moment through one run of the area: the drift in space past the
// earth, the fortress's arrival, its long roll, the serpent hunting, the
// bottom ring's beams, the middle and top rings firing, the core top's
// giant beam, the fortress sinking in its explosions, and the stratosphere.
// Each frame is the game's frame, its draws through the render queues and
// the present, run as soon as the one before it is done.
//
// The cases run in order through one area, as bench/StageMoments.h runs
// them (the area entered as area 1's clear asks for the next): the ship is
// held, so nothing hits it, and the map's enemies are held back; what is
// timed is the stage's own. Prints the medians, their ratios to the drift
// and the processor time a frame (on a loaded machine the wall-clock
// figures are mostly waiting).
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/StageMoments.h"
#include "game/areas/area2/Area2.h"
#include "game/areas/area2/fortress/ZolBattery.h"
#include "game/areas/area2/stage/BGArea002.h"

namespace {

bench::StageMoments& Moments() {
  static bench::StageMoments moments(kArea2, bench::AreaWay::kAfterArea1);
  return moments;
}

void RunCase(benchmark::State& state, const char* name, const std::function<bool()>& start) {
  Moments().Run(state, name, start);
}

// The stage at a phase, sub-state and frame of its counter.
std::function<bool()> At(int32_t phase, int32_t subState, int32_t counter) {
  return bench::StageAt<CBGArea002>(phase, subState, counter);
}

// The core top while it stands, or null.
const CEnemyZolBattery* CoreTop() {
  for (CEnemyGlobal* o : gObjectListA) {
    const auto* part = dynamic_cast<const CEnemyZolBattery*>(o);
    if (part != nullptr && !part->IsDead() && part->kind == CEnemyZolBattery::kCoreTop) return part;
  }
  return nullptr;
}

void BM_Drift(benchmark::State& state) { RunCase(state, "the drift in space", At(1, 1, 1201)); }
BENCHMARK(BM_Drift)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Arrival(benchmark::State& state) { RunCase(state, "the fortress arrives", At(2, 0, 40)); }
BENCHMARK(BM_Arrival)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Missiles(benchmark::State& state) { RunCase(state, "its missile rows", At(2, 2, 60)); }
BENCHMARK(BM_Missiles)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Roll(benchmark::State& state) { RunCase(state, "the long roll", At(2, 3, 1200)); }
BENCHMARK(BM_Roll)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Serpent(benchmark::State& state) { RunCase(state, "the serpent hunting", At(2, 6, 500)); }
BENCHMARK(BM_Serpent)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BottomRing(benchmark::State& state) { RunCase(state, "the bottom ring's beams", At(2, 6, 1200)); }
BENCHMARK(BM_BottomRing)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_UpperRings(benchmark::State& state) { RunCase(state, "the upper rings firing", At(2, 8, 800)); }
BENCHMARK(BM_UpperRings)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoreCharge(benchmark::State& state) {
  RunCase(state, "the core top charging", [] {
    const CEnemyZolBattery* core = CoreTop();
    return core != nullptr && core->workInt[CEnemyZolBattery::kState] == 2 && core->workInt[0] == 700;
  });
}
BENCHMARK(BM_CoreCharge)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GiantBeam(benchmark::State& state) {
  RunCase(state, "the giant beam", [] {
    const CEnemyZolBattery* core = CoreTop();
    return core != nullptr && core->workInt[CEnemyZolBattery::kState] == 2 && core->workInt[0] == 1700;
  });
}
BENCHMARK(BM_GiantBeam)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Sinking(benchmark::State& state) {
  RunCase(state, "the fortress sinking", [] {
    const CBGArea002* s = bench::LiveObject<CBGArea002>();
    return s != nullptr && gStagePhase == 2 && s->SubState() == CBGArea002::kFortressSinks;
  });
}
BENCHMARK(BM_Sinking)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Stratosphere(benchmark::State& state) { RunCase(state, "the stratosphere", At(3, 0, 30)); }
BENCHMARK(BM_Stratosphere)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Moments().Main(argc, argv, "the drift in space", 28); }
