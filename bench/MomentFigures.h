#pragma once
// What the frame benchmarks of an area's moments (the carrier, the bosses,
// area 2's stage) keep of each moment, how they time and count its frames
// and the line they print for it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/GameSession.h"
#include "bench/Smoke.h"
#include "platform/gfx/d3d/Device.h"

namespace bench {

struct MomentFigures {
  std::vector<double> wallMs;
  double cpuMs = 0.0;   // the process's, renderer threads included
  double mainMs = 0.0;  // the game's main thread's part of it
  std::vector<double> fill;
};

// Every moment's figures by name, and the names in the order they ran.
inline std::map<std::string, MomentFigures>& MomentResults() {
  static std::map<std::string, MomentFigures> results;
  return results;
}
inline std::vector<std::string>& MomentOrder() {
  static std::vector<std::string> order;
  return order;
}

// Up to `frames` frames of `step` (which runs one and returns false, having
// run none, once the moment is over), one after the other: each one's wall
// time and the processor time of them all.
template <class Step>
void TimeFrames(MomentFigures& figures, int frames, Step&& step) {
  const double cpuStart = CpuMs(), mainStart = ThreadCpuMs();
  frames = MomentFrames(frames);
  for (int f = 0; f < frames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    if (!step()) break;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    figures.wallMs.push_back(elapsed.count() * 1000.0);
  }
  figures.cpuMs = CpuMs() - cpuStart;
  figures.mainMs = ThreadCpuMs() - mainStart;
}

// The pixels each of up to `frames` further frames shades.
template <class Step>
void CountFill(MomentFigures& figures, int frames, Step&& step) {
  plat::CountFragments(true);
  frames = MomentFrames(frames);
  for (int f = 0; f < frames; ++f) {
    const int64_t shaded = plat::OpenGlDeviceCounters().fragments;
    if (!step()) break;
    figures.fill.push_back(static_cast<double>(plat::OpenGlDeviceCounters().fragments - shaded));
  }
  plat::CountFragments(false);
}

// Runs the game on by `step` (one frame each), drawing only one frame a
// second, until `reached` holds after a step or `budget` frames have run;
// then back to drawing every frame. True once it held.
template <class Step, class Test>
bool AdvanceTo(Step&& step, Test&& reached, int budget) {
  constexpr int kAutoFrameSkipIndex = 3;
  SetSetting(zet::kMaxAutoFrameSkip, "SYSTEM", kAutoFrameSkipIndex);
  bool held = false;
  for (int i = 0; i < budget && !held; ++i) {
    step();
    held = reached();
  }
  SetSetting(0, "SYSTEM", kAutoFrameSkipIndex);
  while (zet::gSkipDraw != 0) step();
  return held;
}

// The moment `name`: `frames` frames of `step` timed, then as many more
// counted for their fill, kept under its name in the order run.
template <class Step>
void TimeMoment(benchmark::State& state, const char* name, int frames, Step&& step) {
  MomentOrder().push_back(name);
  MomentFigures& figures = MomentResults()[name];
  const auto one = [&step] {
    step();
    return true;
  };
  for (auto _ : state) {
    TimeFrames(figures, frames, one);
    CountFill(figures, frames, one);
    state.SetIterationTime(0.0);
  }
  state.counters["median_ms"] = Median(figures.wallMs);
}

// Runs the benchmarks named on the command line, with two renderer threads
// unless LP_NUM_THREADS says otherwise, and prints the window's size and
// the render size's setting.
inline int RunMomentBenchmarks(int argc, char** argv, int width, int height) {
  // Before the GL driver starts: the renderer threads of a small machine.
  setenv("LP_NUM_THREADS", "2", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("%d x %d, %s renderer threads, RENDER_SCALE=%d\n", width, height, std::getenv("LP_NUM_THREADS"),
              RenderScaleSetting());
  return 0;
}

// A moment's line: its median frame, that against `baseMedian` (a moment
// without the thing measured), the processor time a frame (split into the
// main thread's and the shading threads') and the fill in pixels and in
// screens of `screenPixels`. Nothing for a moment not run.
inline void PrintMoment(const std::string& name, const MomentFigures& f, double baseMedian, double screenPixels,
                        int nameWidth) {
  if (f.wallMs.empty()) return;
  const double median = Median(f.wallMs);
  std::printf("%-*s median %6.2f ms (%.2f x), processor %6.2f ms a frame%s, fill %5.2f M pixels (%.1f screens)\n",
              nameWidth, (name + ":").c_str(), median, baseMedian > 0.0 ? median / baseMedian : 0.0,
              f.cpuMs / static_cast<double>(f.wallMs.size()), ThreadSplit(f.cpuMs, f.mainMs, f.wallMs.size()).c_str(),
              Median(f.fill) / 1e6, Median(f.fill) / screenPixels);
}

}  // namespace bench
