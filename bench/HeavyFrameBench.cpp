// The first area's heaviest frames on the software renderer, at
// 800 x 600 (KORVANTH_BENCH_SIZE=1280x720 sets another size): the area's own
// frames, the giant blast (explosion kind 16) set off in the middle of the
// field, and a field of 2,000 enemy bullets (bench/BulletField.h, harmless
// to the ship so that it stays in play). Whole frames as the game runs them:
// its frame, its draws through the render queues and the present, each run
// as soon as the one before it is done. The blast is timed over its 181
// frames, the bullets over as many once the field has filled the screen.
// Prints each row's median frame, the blast's peak, the ratio to the area's
// frame, the processor time a frame (on a loaded machine the wall-clock
// figures are mostly waiting) and the fill: the pixels a frame shades,
// overdraw included, counted over a second, untimed run of each load.
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BulletField.h"
#include "bench/GameSession.h"
#include "bench/Smoke.h"
#include "game/effects/EnemyExplode.h"
#include "platform/gfx/d3d/Device.h"

namespace {

constexpr int kLoadFrames = 181;
constexpr int kBullets = 2000;
// Frames for a new field to spread over the screen before it is timed.
constexpr int kFieldLeadIn = 60;

bench::Size FrameSize() {
  static const bench::Size size = bench::FrameSize(800, 600);
  return size;
}

bench::Game& TheGame() {
  static bench::Game game(FrameSize().width, FrameSize().height);
  return game;
}

struct Figures {
  std::vector<double> wallMs;
  double cpuMs = 0.0;        // the process's, renderer threads included
  double mainMs = 0.0;       // the main thread's part of it
  std::vector<double> fill;  // pixels shaded a frame, when counted
  bench::DrawnSizes drawn;
};

std::map<std::string, Figures>& Results() {
  static std::map<std::string, Figures> results;
  return results;
}

enum class Load { kNone, kBlast, kBullets };

// Times kLoadFrames frames of the area under the load; or counts their fill
// instead (counting waits for each frame).
void TimeArea(benchmark::State& state, const char* name, Load load, bool countFill = false) {
  bench::Game& game = TheGame();
  if (!game.ready() || !game.EnterArea()) {
    state.SkipWithError(game.ready() ? "the area has ended" : "no device");
    return;
  }
  Figures& figures = Results()[name];
  std::unique_ptr<bench::BulletField> field;
  for (auto _ : state) {
    if (load == Load::kBlast) new CEnemyExplode(kExplosionGiant, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f);
    if (load == Load::kBullets) {
      field = std::make_unique<bench::BulletField>(kBullets, false, true);
      for (int f = 0; f < kFieldLeadIn && game.AreaLeft(); ++f) {
        field->Churn();
        game.Frame();
      }
    }
    const double cpuStart = bench::CpuMs(), mainStart = bench::ThreadCpuMs();
    plat::CountFragments(countFill);
    const int frames = bench::MomentFrames(kLoadFrames);
    for (int f = 0; f < frames; ++f) {
      if (!game.AreaLeft()) {
        state.SkipWithError("the area ended");
        break;
      }
      if (field) field->Churn();
      const int64_t shaded = plat::OpenGlDeviceCounters().fragments;
      const auto start = std::chrono::steady_clock::now();
      game.Frame();
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      figures.wallMs.push_back(elapsed.count() * 1000.0);
      figures.drawn.Add(game.canvas());
      if (!countFill && (f == 0 || f == frames / 3))
        bench::DumpFrame(game.canvas(), name + std::string("-") + std::to_string(f));
      if (countFill) figures.fill.push_back(static_cast<double>(plat::OpenGlDeviceCounters().fragments - shaded));
    }
    plat::CountFragments(false);
    figures.cpuMs = bench::CpuMs() - cpuStart;
    figures.mainMs = bench::ThreadCpuMs() - mainStart;
    state.SetIterationTime(0.0);
  }
  // The field goes before the next row.
  if (field) {
    field->Clear();
    for (int f = 0; f < 30 && game.AreaLeft(); ++f) game.Frame();
  }
  state.counters["median_ms"] = bench::Median(figures.wallMs);
}

void BM_AreaFrame(benchmark::State& state) { TimeArea(state, "area", Load::kNone); }
BENCHMARK(BM_AreaFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AreaFill(benchmark::State& state) { TimeArea(state, "area fill", Load::kNone, true); }
BENCHMARK(BM_AreaFill)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BulletFieldFrame(benchmark::State& state) { TimeArea(state, "bullets", Load::kBullets); }
BENCHMARK(BM_BulletFieldFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BulletFieldFill(benchmark::State& state) { TimeArea(state, "bullets fill", Load::kBullets, true); }
BENCHMARK(BM_BulletFieldFill)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GiantBlastFrame(benchmark::State& state) { TimeArea(state, "blast", Load::kBlast); }
BENCHMARK(BM_GiantBlastFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GiantBlastFill(benchmark::State& state) { TimeArea(state, "blast fill", Load::kBlast, true); }
BENCHMARK(BM_GiantBlastFill)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The heaviest stretch of a row: the slowest run of ten frames.
double Peak(const std::vector<double>& times) {
  double peak = 0.0;
  for (size_t i = 0; i + 10 <= times.size(); ++i) {
    peak = std::max(peak,
                    bench::Median({times.begin() + static_cast<long>(i), times.begin() + static_cast<long>(i + 10)}));
  }
  return peak;
}

}  // namespace

int main(int argc, char** argv) {
  // Before the GL driver starts: the renderer threads of a small machine.
  setenv("LP_NUM_THREADS", "2", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  auto& results = Results();
  const bench::Size size = FrameSize();
  const double screen = static_cast<double>(size.width) * size.height;
  std::printf("%d x %d, %s renderer threads, RENDER_SCALE=%d\n", size.width, size.height, std::getenv("LP_NUM_THREADS"),
              bench::RenderScaleSetting());
  const Figures& area = results["area"];
  const double base = bench::Median(area.wallMs);
  const double baseCpu = area.wallMs.empty() ? 0.0 : area.cpuMs / static_cast<double>(area.wallMs.size());
  for (const char* name : {"area", "bullets", "blast"}) {
    const Figures& f = results[name];
    if (f.wallMs.empty()) continue;
    const double median = bench::Median(f.wallMs);
    const double cpu = f.cpuMs / static_cast<double>(f.wallMs.size());
    std::printf("%-7s frame: median %7.2f ms, peak %7.2f ms, processor %7.2f ms a frame%s", name, median,
                Peak(f.wallMs), cpu, bench::ThreadSplit(f.cpuMs, f.mainMs, f.wallMs.size()).c_str());
    if (base > 0.0 && baseCpu > 0.0 && f.wallMs.data() != area.wallMs.data()) {
      std::printf(" (%.2f x the area's median, %.2f x its processor time)", median / base, cpu / baseCpu);
    }
    std::printf(", %s\n", f.drawn.Text().c_str());
    const std::vector<double>& fill = results[std::string(name) + " fill"].fill;
    if (!fill.empty() && fill.front() > 0.0) {
      const double most = *std::max_element(fill.begin(), fill.end());
      std::printf("        fill: median %.2f M pixels (%.1f screens), at most %.2f M (%.1f screens)\n",
                  bench::Median(fill) / 1e6, bench::Median(fill) / screen, most / 1e6, most / screen);
    }
  }
  return 0;
}
