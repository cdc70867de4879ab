// The game's own frames on the software renderer: the title, the replay menu (a
// page of ten replays), the first area, area 3 and the pause menu over it, the
// screens after a game (the name entry and the ranking view), the ending's
// credit roll and a tutorial section at 1280 x 720 (KORVANTH_BENCH_SIZE=800x600
// sets another size, KORVANTH_BENCH_AREA_FROM=N times the area from its frame
// N), each frame run and presented as soon as the one before it is done (no
// frame pacing), next to the floor of any frame of that size: the canvas's
// frame with nothing drawn, that is its depth clear, the composition's one
// full-screen textured quad and the present, and that floor under each screen
// effect (the cross-fade, the zoom blur, the afterimage). Prints the median
// frame times, their ratios to the floor, the processor time per frame, the
// fill of each (pixels shaded a frame, counted over a few untimed frames after
// the timed ones) and what building the specialised shader programs cost.
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set; the
// figures are whatever the device in use makes of them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/GameSession.h"
#include "bench/Smoke.h"
#include "game/areas/area3/Area3.h"
#include "game/frontend/PauseMenu.h"
#include "platform/gfx/d3d/Device.h"

namespace {

using bench::CpuMs;
using bench::Game;
using bench::Median;

bench::Size FrameSize() {
  static const bench::Size size = bench::FrameSize(1280, 720);
  return size;
}
constexpr int kCountedFrames = 10;
// Frames drawn before a row's timing starts.
constexpr int kLeadInFrames = 5;

struct Figures {
  std::vector<double> wallMs;
  double cpuMs = 0.0;      // over all the frames timed
  double mainMs = 0.0;     // the main thread's part of it
  double fragments = 0.0;  // pixels shaded a frame, overdraw included (0 unknown)
  bench::DrawnSizes drawn;
};

Game& TheGame() {
  static Game game(FrameSize().width, FrameSize().height);
  return game;
}

std::map<std::string, Figures>& Results() {
  static std::map<std::string, Figures> results;
  return results;
}

// Times frames of one kind; the first of each run are a lead-in, so that a
// program built at its first draw is not counted.
template <typename FrameFn>
void TimeFrames(benchmark::State& state, const char* name, FrameFn frame) {
  for (int i = 0; i < kLeadInFrames; ++i) frame();
  bench::DumpFrame(TheGame().canvas(), name);
  Figures& figures = Results()[name];
  figures = {};
  const double cpuStart = CpuMs(), mainStart = bench::ThreadCpuMs();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!frame()) {
      state.SkipWithError("the scene ended");
      break;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    figures.wallMs.push_back(elapsed.count() * 1000.0);
    figures.drawn.Add(TheGame().canvas());
  }
  figures.cpuMs = CpuMs() - cpuStart;
  figures.mainMs = bench::ThreadCpuMs() - mainStart;
  state.counters["median_ms"] = Median(figures.wallMs);
  // The fill of a few more frames, untimed (counting waits for each frame).
  const plat::DeviceCounters& counters = plat::OpenGlDeviceCounters();
  const int64_t fragments = counters.fragments;
  const int scenes = counters.countedScenes;
  plat::CountFragments(true);
  for (int i = 0; i < bench::MomentFrames(kCountedFrames) && frame(); ++i) {
  }
  plat::CountFragments(false);
  if (counters.countedScenes > scenes) {
    figures.fragments = static_cast<double>(counters.fragments - fragments) / (counters.countedScenes - scenes);
  }
}

void BM_FloorFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.ready()) {
    state.SkipWithError("no device");
    return;
  }
  zet::CzetCanvas& canvas = game.canvas();
  TimeFrames(state, "floor", [&canvas] {
    canvas.BeginFrame();
    canvas.EndFrame();
    return true;
  });
}
BENCHMARK(BM_FloorFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor with one screen effect held over it: the composition's blended
// quads over the frame (a cross-fade half way, the zoom blur's two copies at
// its strongest, the afterimage's trail), at the frame's drawn size when it
// is drawn smaller.
constexpr const char* kEffectNames[] = {"cross-fade", "zoom blur", "afterimage"};
void BM_EffectFloorFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.ready()) {
    state.SkipWithError("no device");
    return;
  }
  zet::CzetCanvas& canvas = game.canvas();
  const auto effect = static_cast<size_t>(state.range(0));
  canvas.crossFade = effect == 0 ? 0.5f : 0.0f;
  canvas.zoomBlur = effect == 1 ? 5.0f : 1.0f;
  canvas.afterimage = effect == 2 ? 3.0f : 0.0f;
  canvas.holdFades = 1;
  TimeFrames(state, kEffectNames[effect], [&canvas] {
    canvas.BeginFrame();
    canvas.EndFrame();
    return true;
  });
  canvas.crossFade = canvas.afterimage = 0.0f;
  canvas.zoomBlur = 1.0f;
  canvas.holdFades = 0;
}
BENCHMARK(BM_EffectFloorFrame)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TitleFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.ready() || !game.EnterTitle()) {
    state.SkipWithError(game.ready() ? "the title is behind" : "no device");
    return;
  }
  TimeFrames(state, "title", [&game] {
    game.KeepTitle();
    game.Frame();
    return true;
  });
}
BENCHMARK(BM_TitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReplayMenuFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.ready() || !game.EnterReplayMenu()) {
    state.SkipWithError(game.ready() ? "the title is behind" : "no device");
    return;
  }
  TimeFrames(state, "replay", [&game] {
    game.KeepReplayMenu();
    game.Frame();
    return true;
  });
}
BENCHMARK(BM_ReplayMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AreaFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.ready() || !game.EnterArea()) {
    state.SkipWithError(game.ready() ? "the area has ended" : "no device");
    return;
  }
  TimeFrames(state, "area", [&game] {
    if (!game.AreaLeft()) return false;
    game.Frame();
    return true;
  });
}
BENCHMARK(BM_AreaFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Area 3's opening, from its 150th frame on: the stratosphere, then the sky
// layers rising past the ship and the cloud sea under them
// (bench_area3_stage_frame times its later moments). The ship is kept from
// being hit, so that no continue screen comes.
constexpr int kArea3LeadIn = 150;
constexpr int kArea3Frames = 1550;

void BM_Area3OpeningFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.ready() || !game.EnterLaterArea(kArea3, kArea3LeadIn)) {
    state.SkipWithError(game.ready() ? "area 3 did not come" : "no device");
    return;
  }
  int frames = 0;
  TimeFrames(state, "area 3", [&game, &frames] {
    if (++frames > kArea3Frames) return false;
    bench::HoldShip();
    game.Frame();
    return true;
  });
}
BENCHMARK(BM_Area3OpeningFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The pause menu over area 3's bright sky, at the same moment: the scene held,
// the panel, and the two score lines on their dark plates. Resumed after.
constexpr int kPauseOpenFrames = 20;  // the request, then the panel unfolding

void BM_PausedFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.ready() || !game.EnterLaterArea(kArea3, kArea3LeadIn)) {
    state.SkipWithError(game.ready() ? "area 3 did not come" : "no device");
    return;
  }
  // The area came as an area's clear brings the next, without the game
  // start that makes the pause menu's controller and the ship the menu
  // waits for: made here as it makes them.
  new CPauseMenuCtrl;
  new CEnemyPlayer;
  gPauseRequest = 1;
  for (int i = 0; i < kPauseOpenFrames; ++i) game.Frame();
  if (gPause != 1) {
    state.SkipWithError("the pause menu did not open");
    return;
  }
  TimeFrames(state, "paused", [&game] {
    game.Frame();
    return true;
  });
  game.Press("Z");  // resume
  for (int i = 0; i < kPauseOpenFrames; ++i) game.Frame();
}
BENCHMARK(BM_PausedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NameEntryFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.ready() || !game.EnterNameEntry()) {
    state.SkipWithError(game.ready() ? "the name entry is behind" : "no device");
    return;
  }
  TimeFrames(state, "name entry", [&game] {
    game.Frame();
    return true;
  });
}
BENCHMARK(BM_NameEntryFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RankingFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.ready() || !game.EnterRanking()) {
    state.SkipWithError(game.ready() ? "the ranking has closed" : "no device");
    return;
  }
  TimeFrames(state, "ranking", [&game] {
    if (!game.RankingLeft()) return false;
    game.Frame();
    return true;
  });
}
// The view closes by itself some 280 frames after its lead-in: a fixed count
// of frames, in one run, leaves room for the lead-in and the counted frames
// however long the other rows run.
constexpr int kRankingTimedFrames = 200;
static_assert(kLeadInFrames + kRankingTimedFrames + kCountedFrames <= bench::kRankingFrames - bench::kRankingLeadIn);
BENCHMARK(BM_RankingFrame)->UseManualTime()->Iterations(kRankingTimedFrames)->Unit(benchmark::kMillisecond);

void BM_EndingFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.ready() || !game.EnterEnding()) {
    state.SkipWithError(game.ready() ? "the ending is over" : "no device");
    return;
  }
  TimeFrames(state, "ending", [&game] {
    if (!game.EndingLeft()) return false;
    game.Frame();
    return true;
  });
}
BENCHMARK(BM_EndingFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TutorialFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.ready() || !game.EnterTutorial()) {
    state.SkipWithError(game.ready() ? "the tutorial is over" : "no device");
    return;
  }
  TimeFrames(state, "tutorial", [&game] {
    if (!game.TutorialLeft()) return false;
    game.Frame();
    return true;
  });
}
BENCHMARK(BM_TutorialFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Before the GL driver starts: the renderer threads of a small machine.
  setenv("LP_NUM_THREADS", "2", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  auto& results = Results();
  const double floor = results.count("floor") != 0 ? Median(results["floor"].wallMs) : 0.0;
  const bench::Size size = FrameSize();
  std::printf("%d x %d, %s renderer threads, RENDER_SCALE=%d\n", size.width, size.height, std::getenv("LP_NUM_THREADS"),
              bench::RenderScaleSetting());
  for (const char* name :
       {"floor", "cross-fade", "zoom blur", "afterimage", "title", "replay", "area", "area 3", "paused", "name entry",
        "ranking", "ending", "tutorial"}) {
    if (results.count(name) == 0 || results[name].wallMs.empty()) continue;
    const Figures& f = results[name];
    const double median = Median(f.wallMs);
    std::printf("%-10s frame: median %7.2f ms", name, median);
    if (floor > 0.0) std::printf(", %5.2f x the floor", median / floor);
    std::printf(", processor %7.2f ms a frame%s (%zu frames)", f.cpuMs / static_cast<double>(f.wallMs.size()),
                bench::ThreadSplit(f.cpuMs, f.mainMs, f.wallMs.size()).c_str(), f.wallMs.size());
    if (f.fragments > 0.0) {
      std::printf(", fill %.2f M pixels (%.2f screens)", f.fragments / 1e6,
                  f.fragments / (static_cast<double>(size.width) * size.height));
    }
    std::printf(", %s\n", f.drawn.Text().c_str());
  }
  const plat::DeviceCounters& counters = plat::OpenGlDeviceCounters();
  if (counters.programsBuilt > 0) {
    std::printf("specialised programs: %d, built in %.1f ms (%.1f ms each)\n", counters.programsBuilt,
                static_cast<double>(counters.programBuildMicroseconds) / 1000.0,
                static_cast<double>(counters.programBuildMicroseconds) / 1000.0 / counters.programsBuilt);
  }
  std::printf("frames presented straight from the window: %d of %d\n", counters.windowFrames, counters.presents);
  return 0;
}
