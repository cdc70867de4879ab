// Whole frames of area 2's stage at 800 x 600 on the software renderer,
// moment by moment through one run of the area: the drift in space past the
// earth, the fortress's arrival, its long roll, the serpent hunting, the
// bottom ring's beams, the middle and top rings firing, the core top's
// giant beam, the fortress sinking in its explosions, and the stratosphere.
// Each frame is the game's frame, its draws through the render queues and
// the present, run as soon as the one before it is done.
//
// The cases run in order through one area; the frames between them are
// drawn only once a second. The ship is held as in a scripted sequence, so
// nothing hits it, and the map's enemies are held back: what is timed is
// the stage's own. Each case is timed over 100 frames, then its fill is
// counted over 100 more: the pixels a frame shades, overdraw included.
// Prints the medians, their ratios to the drift and the processor time a
// frame (on a loaded machine the wall-clock figures are mostly waiting).
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/GameSession.h"
#include "bench/MomentFigures.h"
#include "engine/base/Globals.h"
#include "game/areas/area2/fortress/ZolBattery.h"
#include "game/areas/area2/stage/BGArea002.h"
#include "game/objects/ObjectPass.h"
#include "game/objects/ShipFace.h"
#include "game/save/Settings.h"
#include "game/scenes/EnemyMap.h"

namespace {

// 800 x 600 unless KORVANTH_BENCH_SIZE says another size.
const bench::Size kSize = bench::FrameSize(800, 600);
constexpr int kFrames = 100;
constexpr int kToArea2 = 60;    // frames from the request into area 2, past its loading
constexpr int kBudget = 20000;  // frames to reach a case

bench::Game& TheGame() {
  static bench::Game game(kSize.width, kSize.height);
  return game;
}

// Area 1 as a full game starts it, then area 2 asked for as area 1's clear
// asks for it.
bool EnterArea2(bench::Game& game) {
  static bool entered = false;
  if (entered) return gCurrentScene == 2;
  entered = true;
  if (!game.EnterSecondArea(kToArea2)) return false;
  gEnemySpawnerOn = 0;
  return true;
}

CBGArea002* Stage() {
  for (CEnemyGlobal* o : gObjectListA)
    if (auto* stage = dynamic_cast<CBGArea002*>(o); stage != nullptr && !stage->IsDead()) return stage;
  return nullptr;
}

// The core top while it stands, or null.
const CEnemyZolBattery* CoreTop() {
  for (CEnemyGlobal* o : gObjectListA) {
    const auto* part = dynamic_cast<const CEnemyZolBattery*>(o);
    if (part != nullptr && !part->IsDead() && part->kind == CEnemyZolBattery::kCoreTop) return part;
  }
  return nullptr;
}

void Step(bench::Game& game) {
  SetPlayerSequenceHold(1);
  game.Frame();
}

void RunCase(benchmark::State& state, const char* name, const std::function<bool()>& start) {
  bench::Game& game = TheGame();
  if (!game.ready() || !EnterArea2(game)) {
    state.SkipWithError(game.ready() ? "no second area" : "no device");
    return;
  }
  if (!bench::AdvanceTo([&game] { Step(game); }, start, kBudget)) {
    state.SkipWithError("the stage did not reach this moment");
    return;
  }
  bench::TimeMoment(state, name, kFrames, [&game] { Step(game); });
}

// The stage at a phase, sub-state and frame of its counter.
std::function<bool()> At(int32_t phase, int32_t subState, int32_t counter) {
  return [=] {
    CBGArea002* s = Stage();
    return s != nullptr && gStagePhase == phase && s->SubState() == subState && s->Counter() == counter;
  };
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
    CBGArea002* s = Stage();
    return s != nullptr && gStagePhase == 2 && s->SubState() == CBGArea002::kFortressSinks;
  });
}
BENCHMARK(BM_Sinking)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Stratosphere(benchmark::State& state) { RunCase(state, "the stratosphere", At(3, 0, 30)); }
BENCHMARK(BM_Stratosphere)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (const int failed = bench::RunMomentBenchmarks(argc, argv, kSize.width, kSize.height)) return failed;
  const double screen = static_cast<double>(kSize.width) * kSize.height;
  auto& results = bench::MomentResults();
  const double base = bench::Median(results["the drift in space"].wallMs);
  for (const std::string& name : bench::MomentOrder()) bench::PrintMoment(name, results[name], base, screen, 28);
  return 0;
}
