// Whole frames of the first stand-in area at 800 x 600 on the software
// renderer, with and without the giant blast (explosion kind 16): the game's
// frame, its draws through the render queues and the present, each frame
// run as soon as the one before it is done. The blast is set off in the
// middle of the field and timed over its 181 frames; the frames without it
// are the area's frames just before. Prints the medians, the blast's peak
// frame and their ratio, and the processor time a frame (on a loaded
// machine the wall-clock figures are mostly waiting). A second blast, untimed,
// gives the fill: the pixels each frame shades, overdraw included.
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/GameSession.h"
#include "game/combat/EnemyExplode.h"
#include "platform/gfx/d3d/Device.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kBlastFrames = 181;

bench::Game& TheGame() {
  static bench::Game game(kWidth, kHeight);
  return game;
}

struct Figures {
  std::vector<double> wallMs;
  double cpuMs = 0.0;        // the process's, renderer threads included
  std::vector<double> fill;  // pixels shaded a frame, when counted
};

std::map<std::string, Figures>& Results() {
  static std::map<std::string, Figures> results;
  return results;
}

// Times kBlastFrames frames of the area, the blast set off before the first
// when asked; or counts their fill instead (counting waits for each frame).
void TimeArea(benchmark::State& state, const char* name, bool blast, bool countFill = false) {
  bench::Game& game = TheGame();
  if (!game.ready() || !game.EnterArea()) {
    state.SkipWithError(game.ready() ? "the area has ended" : "no device");
    return;
  }
  Figures& figures = Results()[name];
  std::vector<double>& times = figures.wallMs;
  const double cpuStart = bench::CpuMs();
  plat::CountFragments(countFill);
  for (auto _ : state) {
    if (blast) new CEnemyExplode(kExplosionGiant, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f);
    for (int f = 0; f < kBlastFrames; ++f) {
      if (!game.AreaLeft()) {
        state.SkipWithError("the area ended");
        plat::CountFragments(false);
        return;
      }
      const int64_t shaded = plat::OpenGlDeviceCounters().fragments;
      const auto start = std::chrono::steady_clock::now();
      game.Frame();
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      times.push_back(elapsed.count() * 1000.0);
      if (countFill) figures.fill.push_back(static_cast<double>(plat::OpenGlDeviceCounters().fragments - shaded));
    }
    state.SetIterationTime(0.0);
  }
  plat::CountFragments(false);
  figures.cpuMs = bench::CpuMs() - cpuStart;
  state.counters["median_ms"] = bench::Median(times);
}

void BM_AreaFrame800x600(benchmark::State& state) { TimeArea(state, "without", false); }
BENCHMARK(BM_AreaFrame800x600)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AreaFrame800x600GiantBlast(benchmark::State& state) { TimeArea(state, "blast", true); }
BENCHMARK(BM_AreaFrame800x600GiantBlast)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GiantBlastFill(benchmark::State& state) { TimeArea(state, "fill", true, true); }
BENCHMARK(BM_GiantBlastFill)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Before the GL driver starts: the renderer threads of a small machine.
  setenv("LP_NUM_THREADS", "2", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  auto& results = Results();
  const std::vector<double>& without = results["without"].wallMs;
  const std::vector<double>& blast = results["blast"].wallMs;
  if (without.empty() || blast.size() < static_cast<size_t>(kBlastFrames)) return 0;
  // The blast's heaviest stretch: the slowest run of ten frames.
  double peak = 0.0;
  size_t peakAt = 0;
  for (size_t i = 0; i + 10 <= blast.size(); ++i) {
    const double stretch =
        bench::Median({blast.begin() + static_cast<long>(i), blast.begin() + static_cast<long>(i + 10)});
    if (stretch > peak) {
      peak = stretch;
      peakAt = i;
    }
  }
  const double base = bench::Median(without);
  std::printf("%d x %d, %s renderer threads\n", kWidth, kHeight, std::getenv("LP_NUM_THREADS"));
  std::printf("area frame without the blast: median %7.2f ms (%zu frames)\n", base, without.size());
  std::printf("area frame with the blast:    median %7.2f ms over its %d frames, %.2f x\n", bench::Median(blast),
              kBlastFrames, bench::Median(blast) / base);
  std::printf("processor time a frame: %7.2f ms without, %7.2f ms with the blast\n",
              results["without"].cpuMs / static_cast<double>(without.size()),
              results["blast"].cpuMs / static_cast<double>(blast.size()));
  std::printf("the blast's peak (median of frames %zu to %zu): %7.2f ms, %.2f x the frame without it\n", peakAt,
              peakAt + 9, peak, peak / base);
  const std::vector<double>& fill = results["fill"].fill;
  if (!fill.empty() && fill.front() > 0.0) {
    const double screen = double{kWidth} * kHeight;
    const double most = *std::max_element(fill.begin(), fill.end());
    std::printf("fill with the blast: median %.2f M pixels (%.1f screens), at most %.2f M (%.1f screens)\n",
                bench::Median(fill) / 1e6, bench::Median(fill) / screen, most / 1e6, most / screen);
  }
  return 0;
}
