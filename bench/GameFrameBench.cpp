// The game's own frames on the software renderer: the title and the first
// stand-in area at 1280 x 720, each frame run and presented as soon as the
// one before it is done (no frame pacing), next to the floor of any frame of
// that size: the canvas's frame with nothing drawn, that is its depth clear,
// the composition's one full-screen textured quad and the present. Prints the
// median frame times, their ratios to the floor, the processor time per frame
// and what building the specialised shader programs cost.
//
// Needs a display with room for the window (scripts/test's Xvfb screen has
// it). Renderer threads come from LP_NUM_THREADS, 2 unless it is set; the
// figures are whatever the device in use makes of them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/GameHooks.h"
#include "engine/base/Globals.h"
#include "engine/canvas/Canvas.h"
#include "game/save/Settings.h"
#include "game/system/GameBinding.h"
#include "platform/gfx/d3d/Device.h"
#include "platform/input/InputDevice.h"
#include "platform/os/Paths.h"
#include "platform/window/Window.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
// Frames the area's start (loading, its title caption) takes before timing.
constexpr int kAreaLeadIn = 150;
// The stand-in area hands over after 1800 frames. The title is timed on its
// main menu, which waits for ever; a key now and then keeps its cursor and
// explanation line moving.
constexpr int kAreaFrames = 1700;
constexpr int kTitleKeyEvery = 400;
// From the opening's skip to the title's press-start screen taking decide:
// the fade to white, the logo's zoom and the first 30 frames of the screen.
constexpr int kTitleLeadIn = 170;

enum class Scene { kNone, kOpening, kTitle, kArea };

struct Figures {
  std::vector<double> wallMs;
  double cpuMs = 0.0;  // over all the frames timed
};

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The game as the program runs it, on a private program folder (links to the
// generated data) and application-data folder, driven by injected keys.
class Game {
 public:
  Game() {
    char folder[] = "/tmp/korvanth-game-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    root_ = folder;
    const fs::path program = root_ / "program", data = root_ / "data";
    std::error_code error;
    fs::create_directories(program, error);
    fs::create_directories(data / "ORBAL VENTE" / "KORVANTH Second", error);
    for (const auto& entry : fs::directory_iterator(KORVANTH_DATA_TREE, error)) {
      if (entry.is_directory()) fs::create_directory_symlink(entry.path(), program / entry.path().filename(), error);
    }
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("HOME", root_.c_str(), 1);
    plat::OverrideProgramFolder(program.string());

    BindGameToEngine();
    ResetSettings();
    SetSetting(kWidth, "SYSTEM", 0);
    SetSetting(kHeight, "SYSTEM", 1);
    SetSetting(0, "SYSTEM", 5);  // windowed
    SetSetting(1, "SYSTEM", 7);  // triple buffering, as the game ships
    WriteSettings((data / "ORBAL VENTE" / "KORVANTH Second" / "KorvanthSecond.ini").string());
    if (zet::GetGameHooks().loadSaveData != nullptr) zet::GetGameHooks().loadSaveData();
    app_ = std::make_unique<zet::CzetApplication>();
    zet::gApplication = app_.get();
    app_->Init(nullptr, plat::SW_SHOWNORMAL);
    ready_ = app_->ready == 1 && app_->canvas && app_->canvas->renderManager;
  }

  ~Game() {
    app_.reset();
    zet::gApplication = nullptr;
    std::error_code error;
    if (!root_.empty()) fs::remove_all(root_, error);
  }

  bool ready() const { return ready_; }
  zet::CzetCanvas& canvas() { return *app_->canvas; }

  // One pass of the program's loop: its window messages, then a frame.
  void Frame() {
    while (plat::PeekMessage(&app_->message, nullptr, 0, 0, plat::PM_NOREMOVE)) {
      if (plat::GetMessage(&app_->message, nullptr, 0, 0) == 0) return;
      plat::TranslateMessage(&app_->message);
      plat::DispatchMessage(&app_->message);
    }
    app_->Frame();
    ++sceneFrames_;
  }

  // A key pressed and released as a player would: held for a few frames.
  void Press(const char* key) {
    plat::InjectKeyEvent(key, true);
    for (int i = 0; i < 3; ++i) Frame();
    plat::InjectKeyEvent(key, false);
    for (int i = 0; i < 3; ++i) Frame();
  }

  // The title's main menu, from the opening (Z skips it, Z on the
  // press-start screen opens the menu); false once past it.
  bool EnterTitle() {
    if (scene_ == Scene::kTitle) return true;
    if (scene_ != Scene::kNone) return false;
    for (int i = 0; i < 10; ++i) Frame();  // the opening loads and fades in
    Press("Z");
    for (int i = 0; i < kTitleLeadIn; ++i) Frame();
    Press("Z");
    Enter(Scene::kTitle, 40);  // the menu slides in
    return true;
  }

  // The first area: Start, then NORMAL on the difficulty page.
  bool EnterArea() {
    if (scene_ == Scene::kArea) return sceneFrames_ < kAreaFrames;
    if (!EnterTitle()) return false;
    Press("Z");
    Press("Z");
    Enter(Scene::kArea, kAreaLeadIn);
    return true;
  }

  // Moves the menu's cursor away and back now and then.
  void KeepTitle() {
    if (scene_ != Scene::kTitle || ++titleFrames_ < kTitleKeyEvery) return;
    titleFrames_ = 0;
    Press("Up");
    Press("Down");
  }

  bool AreaLeft() const { return scene_ == Scene::kArea && sceneFrames_ < kAreaFrames; }

 private:
  void Enter(Scene scene, int leadIn) {
    scene_ = scene;
    sceneFrames_ = 0;
    titleFrames_ = 0;
    for (int i = 0; i < leadIn; ++i) Frame();
  }

  fs::path root_;
  std::unique_ptr<zet::CzetApplication> app_;
  bool ready_ = false;
  Scene scene_ = Scene::kNone;
  int sceneFrames_ = 0;
  int titleFrames_ = 0;
};

Game& TheGame() {
  static Game game;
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
  for (int i = 0; i < 5; ++i) frame();
  Figures& figures = Results()[name];
  figures = {};
  const double cpuStart = CpuMs();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!frame()) {
      state.SkipWithError("the scene ended");
      break;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    figures.wallMs.push_back(elapsed.count() * 1000.0);
  }
  figures.cpuMs = CpuMs() - cpuStart;
  state.counters["median_ms"] = Median(figures.wallMs);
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
  std::printf("%d x %d, %s renderer threads\n", kWidth, kHeight, std::getenv("LP_NUM_THREADS"));
  for (const char* name : {"floor", "title", "area"}) {
    if (results.count(name) == 0 || results[name].wallMs.empty()) continue;
    const Figures& f = results[name];
    const double median = Median(f.wallMs);
    std::printf("%-5s frame: median %7.2f ms", name, median);
    if (floor > 0.0) std::printf(", %5.2f x the floor", median / floor);
    std::printf(", processor %7.2f ms a frame (%zu frames)\n", f.cpuMs / static_cast<double>(f.wallMs.size()),
                f.wallMs.size());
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
