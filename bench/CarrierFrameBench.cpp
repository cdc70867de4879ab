// Whole frames of the first area at 800 x 600 on the software renderer (no
// more of its map's enemies let in), with and without the
// medium enemy's carrier hanging under the play plane: its hull reaches from
// the top of the field down to the ship, with eight engine glows and its two
// emitters' bullets. Each frame is the game's frame, its draws through the
// render queues and the present, run as soon as the one before it is done.
//
// Four cases, with full effects and with "EFFECT_SIMPLE" (which leaves out
// the engine glows): the area alone, and the area with a carrier brought up
// untimed and kept hanging. Each is timed over 100 frames, then its fill is
// counted over 100 more (counting waits for each frame): the pixels a frame
// shades, overdraw included. Prints the medians, their ratios and the
// processor time a frame (on a loaded machine the wall-clock figures are
// mostly waiting).
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set.
#include <benchmark/benchmark.h>

#include "bench/GameSession.h"
#include "bench/MomentFigures.h"
#include "game/areas/common/enemies/GEnemyM001.h"
#include "game/objects/ObjectRef.h"
#include "game/save/Settings.h"
#include "game/scenes/EnemyMap.h"

namespace {

// 800 x 600 unless KORVANTH_BENCH_SIZE says another size.
const bench::Size kSize = bench::FrameSize(800, 600);
constexpr int kFrames = 100;
constexpr int kRiseLimit = 300;  // frames for the carrier to come up and hang
constexpr int kSettle = 30;      // frames for what one case leaves to clear
constexpr int kHanging = 3;      // the carrier's phase while it hangs
constexpr int kEffectSimpleIndex = 10;

bench::Game& TheGame() {
  static bench::Game game(kSize.width, kSize.height);
  return game;
}

ObjectRef<GEnemyM001>& Carrier() {
  static ObjectRef<GEnemyM001> carrier;
  return carrier;
}

// Runs one frame; a hanging carrier is held where it hangs.
void Frame(bench::Game& game) {
  if (GEnemyM001* c = Carrier().Live()) {
    if (c->workInt[GEnemyM001::kPhase] == kHanging) c->workInt[GEnemyM001::kFrame] = 0;
  }
  game.Frame();
}

// Brings a carrier up to where it hangs; false when the area ends first.
bool HangCarrier(bench::Game& game) {
  Carrier() = new GEnemyM001(GEnemyM001::kCarrier, 15, nullptr);
  for (int f = 0; f < kRiseLimit; ++f) {
    GEnemyM001* c = Carrier().Live();
    if (!game.AreaLeft() || c == nullptr) return false;
    if (c->workInt[GEnemyM001::kPhase] == kHanging) return true;
    Frame(game);
  }
  return false;
}

// The area with the effects setting and with or without a hanging carrier,
// timed and then counted.
void RunCase(benchmark::State& state, const char* name, bool withCarrier, bool simpleEffects) {
  bench::Game& game = TheGame();
  if (!game.ready() || !game.EnterArea()) {
    state.SkipWithError(game.ready() ? "the area has ended" : "no device");
    return;
  }
  // No more of the map's enemies come: every case sees much the same area.
  gEnemySpawnerOn = 0;
  if (GEnemyM001* c = Carrier().Live()) KillObject(c);
  // The carrier's glows are made as it arrives, so the setting comes first.
  SetSetting(simpleEffects ? 1 : 0, "SYSTEM", kEffectSimpleIndex);
  for (int f = 0; f < kSettle; ++f) Frame(game);
  bench::MomentFigures& figures = bench::MomentResults()[name];
  for (auto _ : state) {
    if (withCarrier && !HangCarrier(game)) {
      state.SkipWithError("the carrier did not come up");
      break;
    }
    const auto step = [&game] {
      if (!game.AreaLeft()) return false;
      Frame(game);
      return true;
    };
    bench::TimeFrames(figures, kFrames, step);
    bench::CountFill(figures, kFrames, step);
    if (!game.AreaLeft()) state.SkipWithError("the area ended");
    state.SetIterationTime(0.0);
  }
  SetSetting(0, "SYSTEM", kEffectSimpleIndex);
  state.counters["median_ms"] = bench::Median(figures.wallMs);
}

void BM_Area(benchmark::State& state) { RunCase(state, "area", false, false); }
BENCHMARK(BM_Area)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AreaWithCarrier(benchmark::State& state) { RunCase(state, "area with the carrier", true, false); }
BENCHMARK(BM_AreaWithCarrier)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AreaSimpleEffects(benchmark::State& state) { RunCase(state, "area, simple effects", false, true); }
BENCHMARK(BM_AreaSimpleEffects)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AreaWithCarrierSimpleEffects(benchmark::State& state) {
  RunCase(state, "area with the carrier, simple effects", true, true);
}
BENCHMARK(BM_AreaWithCarrierSimpleEffects)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (const int failed = bench::RunMomentBenchmarks(argc, argv, kSize.width, kSize.height)) return failed;
  const double screen = static_cast<double>(kSize.width) * kSize.height;
  auto& results = bench::MomentResults();
  for (const auto& [base, carrier] : {std::pair{"area", "area with the carrier"},
                                      std::pair{"area, simple effects", "area with the carrier, simple effects"}}) {
    for (const char* name : {base, carrier})
      bench::PrintMoment(name, results[name], bench::Median(results[base].wallMs), screen, 40);
  }
  return 0;
}
