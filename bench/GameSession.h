#pragma once
// The game as the program runs it, for the benchmarks that time whole frames
// on the software renderer: a private program folder (links to the
// generated data tree) and application-data folder, a window of the size
// asked, and keys injected as a player would press them.
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/GameHooks.h"
#include "engine/base/Globals.h"
#include "engine/canvas/Canvas.h"
#include "game/app/GameBinding.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/frontend/StartGame.h"
#include "game/player/Player.h"
#include "game/save/ReplayFile.h"
#include "game/save/Settings.h"
#include "game/scenes/Scenes.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "platform/gfx/d3d/Device.h"
#include "platform/input/InputDevice.h"
#include "platform/os/Paths.h"
#include "platform/window/Window.h"

namespace bench {

namespace fs = std::filesystem;

// Frames the area's start (loading, its first frames) takes before timing;
// KORVANTH_BENCH_AREA_FROM=N times from frame N of the area instead, for a
// later moment of it (area 1: the launch until about 760, the battle lines
// from 650, the enemy carriers from 2750, the rock field from 4365, the
// tube column from 5420; area01.waves lists them). The bench's hand does
// not play, so from such a later moment on the ship cannot be hit (as the
// harness's shipCannotBeHit keeps it): otherwise the area's waves have
// taken its last ship by the carriers, and the continue screen is timed.
inline int AreaLeadIn() {
  static const int leadIn = [] {
    const char* text = std::getenv("KORVANTH_BENCH_AREA_FROM");
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n >= 150 && n <= 20000 ? n : 150;
  }();
  return leadIn;
}
inline bool LaterAreaMoment() { return AreaLeadIn() != 150; }
// Frames timed at most. The title is timed on its main menu, which waits
// for ever; a key now and then keeps its cursor and explanation line moving.
constexpr int kAreaFrames = 1550;
constexpr int kTitleKeyEvery = 400;
// From the opening's skip to the title's press-start screen taking decide:
// the fade to white, the logo's zoom and the first 30 frames of the screen.
constexpr int kTitleLeadIn = 170;
// After a game: the credit reward and the name entry's grid coming up; then,
// once the name is done, its music's fade, the two pauses of the flow and
// the ranking view typing itself out. The view closes by itself 601 frames
// after it opened, about 90 of them spent in the lead-in.
constexpr int kNameEntryLeadIn = 20;
constexpr int kRankingLeadIn = 62 + 31 + 31 + 2 + 90;
constexpr int kRankingFrames = 500;
// The replay menu that a ranked full game offers before the ranking: its
// page comes up 31 frames after the name, and after Exit it shows the page
// for 180 frames and leaves in 30.
constexpr int kReplayOfferLeadIn = 31 + 20;
constexpr int kReplayOfferFrames = 180 + 30;
// The ending: past its first picture's fade-in, then the credit roll over
// the pictures (the roll lasts 3328 frames).
constexpr int kEndingLeadIn = 300;
constexpr int kEndingFrames = 3000;
// A tutorial section: its lattice grown in and its first lines up; the
// first section fades out 5760 frames in.
constexpr int kTutorialLeadIn = 150;
constexpr int kTutorialFrames = 5000;
// A score above every default entry of the ranking.
constexpr int32_t kRankedScore = 1000000;

// Keeps the ship from being hit through the next frame's collisions (its
// invincibility counts down before they come).
inline void HoldShip() {
  if (CEnemyPlayer* ship = GetPlayerShip()) ship->invincibility = std::max(ship->invincibility, 2);
}

inline double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The calling thread's alone: run on the game's thread, the processor time
// of its main thread; the rest of CpuMs is the renderer's shading threads.
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// ", main thread M, shading threads S" of a processor time over `frames`.
inline std::string ThreadSplit(double cpuMs, double mainMs, size_t frames) {
  if (frames == 0) return {};
  const double n = static_cast<double>(frames);
  char text[96];
  std::snprintf(text, sizeof text, " (main thread %.2f, shading threads %.2f)", mainMs / n, (cpuMs - mainMs) / n);
  return text;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The window: the size given unless KORVANTH_BENCH_SIZE says another
// (for instance 800x600, the game's own default).
struct Size {
  int width = 0, height = 0;
};
inline Size FrameSize(int width, int height) {
  Size s{width, height};
  const char* text = std::getenv("KORVANTH_BENCH_SIZE");
  int w = 0, h = 0;
  if (text != nullptr && std::sscanf(text, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 4096 && h <= 4096) {
    s.width = w;
    s.height = h;
  }
  return s;
}

// The "RENDER_SCALE" setting the game runs with: KORVANTH_BENCH_RENDER_SCALE
// (100 the full size, 40 to 99 percent of it), else the game's default,
// 0: "auto".
inline int RenderScaleSetting() {
  const char* text = std::getenv("KORVANTH_BENCH_RENDER_SCALE");
  return text != nullptr ? std::atoi(text) : 0;
}

// The folder KORVANTH_BENCH_DUMP names, where the benchmarks write the
// pictures of a few frames of fixed number (to compare two builds with
// ImageMagick's `compare -metric AE`); empty when it is not set.
inline const char* DumpFolder() {
  const char* folder = std::getenv("KORVANTH_BENCH_DUMP");
  return folder != nullptr ? folder : "";
}

// The frame last presented as rows of RGB bytes, the top row first; false
// when it cannot be read.
inline bool ReadFrame(zet::CzetCanvas& canvas, std::vector<unsigned char>& rgb, uint32_t& width, uint32_t& height) {
  std::vector<uint32_t> pixels;
  if (!canvas.backBufferSurface || !plat::ReadSurfacePixels(canvas.backBufferSurface, pixels, width, height)) {
    return false;
  }
  rgb.resize(pixels.size() * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    rgb[i * 3] = static_cast<unsigned char>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<unsigned char>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<unsigned char>(pixels[i]);
  }
  return true;
}

// Writes RGB rows as DumpFolder()/NAME.ppm, when dumping.
inline void DumpPixels(const std::vector<unsigned char>& rgb, uint32_t width, uint32_t height,
                       const std::string& name) {
  if (*DumpFolder() == '\0') return;
  const std::string path = std::string(DumpFolder()) + "/" + name + ".ppm";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  std::fprintf(f, "P6\n%u %u\n255\n", width, height);
  std::fwrite(rgb.data(), 1, std::min<size_t>(rgb.size(), static_cast<size_t>(width) * height * 3), f);
  std::fclose(f);
}

// Writes the frame last presented as DumpFolder()/NAME.ppm, when dumping.
inline void DumpFrame(zet::CzetCanvas& canvas, const std::string& name) {
  if (*DumpFolder() == '\0') return;
  std::vector<unsigned char> rgb;
  uint32_t width = 0, height = 0;
  if (ReadFrame(canvas, rgb, width, height)) DumpPixels(rgb, width, height, name);
}

// The sizes the frames of a row were drawn at, in percent of the window.
struct DrawnSizes {
  int least = 100, most = 0;
  double sum = 0.0;
  int frames = 0;
  void Add(const zet::CzetCanvas& canvas) {
    const int percent = canvas.settingWidth > 0 ? static_cast<int>(canvas.frameWidth * 100 / canvas.settingWidth) : 100;
    least = std::min(least, percent);
    most = std::max(most, percent);
    sum += percent;
    ++frames;
  }
  // "drawn at 62 % (55 to 70)" of the window's width and height.
  std::string Text() const {
    if (frames == 0) return "";
    char text[64];
    if (least == most) {
      std::snprintf(text, sizeof text, "drawn at %d %%", least);
    } else {
      std::snprintf(text, sizeof text, "drawn at %.0f %% (%d to %d)", sum / frames, least, most);
    }
    return text;
  }
};

enum class Scene { kNone, kOpening, kTitle, kReplayMenu, kArea, kNameEntry, kRanking, kEnding, kTutorial };

// The game, driven by injected keys.
class Game {
 public:
  Game(int width, int height) {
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
    WriteReplays(data / "ORBAL VENTE" / "KORVANTH Second" / "replay" / "ver103");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("HOME", root_.c_str(), 1);
    plat::OverrideProgramFolder(program.string());

    BindGameToEngine();
    ResetSettings();
    SetSetting(width, SystemSetting::kScreenWidth);
    SetSetting(height, SystemSetting::kScreenHeight);
    SetSetting(0, SystemSetting::kWaitType);      // windowed
    SetSetting(1, SystemSetting::kTripleBuffer);  // triple buffering, as the game ships
    SetSetting(RenderScaleSetting(), SystemSetting::kRenderScale);
    WriteSettings((data / "ORBAL VENTE" / "KORVANTH Second" / "KorvanthSecond.ini").string());
    if (zet::GetGameHooks().loadSaveData != nullptr) zet::GetGameHooks().loadSaveData();
    app_ = std::make_unique<zet::CzetApplication>();
    zet::gApplication = app_.get();
    // Frames drawn straight into the window are kept for the pictures.
    if (*DumpFolder() != '\0') plat::CaptureFrames(true);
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
    // Still invincible when the collisions come, after its own countdown.
    if (scene_ == Scene::kArea && LaterAreaMoment()) HoldShip();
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

  // The replay menu's first page, every slot filled: Replay on the title's
  // main menu.
  bool EnterReplayMenu() {
    if (scene_ == Scene::kReplayMenu) return true;
    if (!EnterTitle() || scene_ != Scene::kTitle) return false;
    Press("Down");
    Press("Down");
    Press("Z");
    Enter(Scene::kReplayMenu, 40);  // the flash, the page and the cursor bar
    return true;
  }

  // Moves the replay menu's cursor bar now and then.
  void KeepReplayMenu() {
    if (scene_ != Scene::kReplayMenu || ++titleFrames_ < kTitleKeyEvery) return;
    titleFrames_ = 0;
    Press("Down");
    Press("Up");
  }

  // The first area: Start, then NORMAL on the difficulty page.
  bool EnterArea() {
    if (scene_ == Scene::kArea) return AreaLeft();
    if (scene_ == Scene::kReplayMenu) {
      // X puts the cursor on Exit, Z leaves; back on the main menu, up twice to Start.
      Press("X");
      Press("Z");
      for (int i = 0; i < 40; ++i) Frame();
      Press("Up");
      Press("Up");
      scene_ = Scene::kTitle;
    }
    if (!EnterTitle()) return false;
    Press("Z");
    Press("Z");
    Enter(Scene::kArea, AreaLeadIn());
    return true;
  }

  // A later area, asked for from area 1 as an area's clear asks for the
  // next, run `framesIn` frames into; false unless it came.
  bool EnterLaterArea(const AreaDescriptor& area, int framesIn) {
    if (scene_ != Scene::kArea && !EnterArea()) return false;
    gClearAllObjects = 1;
    Frame();
    gSceneRequest = area.Scene();
    for (int f = 0; f < framesIn; ++f) Frame();
    return gCurrentScene == area.Scene();
  }

  // A game started at the area from the title's main menu, as the area
  // select starts one once its fade has ended: the title and its menus
  // cleared away, the ship and its play camera made; run `framesIn` frames
  // into the area once it has come. False unless it came.
  bool StartGameAt(const AreaDescriptor& area, int framesIn) {
    constexpr int32_t kNormal = 1, kOriginal = 0;
    constexpr int kSceneBudget = 600;  // frames for the scene switch to come
    if (!EnterTitle()) return false;
    gClearAllObjects = 1;
    Frame();
    StartGame(kNormal, kStartNewGame, area.number, 0, kOriginal);
    for (int i = 0; i < kSceneBudget && gCurrentScene != area.Scene(); ++i) Frame();
    for (int i = 0; i < framesIn; ++i) Frame();
    return gCurrentScene == area.Scene();
  }

  // The name entry after a game: the game's score made one that ranks, and
  // the after-game flow asked for as the game-over caption asks for it.
  bool EnterNameEntry() {
    if (scene_ == Scene::kNameEntry) return true;
    if (scene_ != Scene::kArea && !EnterArea()) return false;
    gGameState->score = kRankedScore;
    // The area's objects go at the end of a frame, the scene changes at the
    // start of the next.
    gClearAllObjects = 1;
    Frame();
    gSceneRequest = kSceneAfterGame;
    Enter(Scene::kNameEntry, kNameEntryLeadIn);
    return true;
  }

  // The ranking view after the game: the name ended at once (the end cell is
  // up and left of the grid's first cell); false once it has closed.
  bool EnterRanking() {
    if (scene_ == Scene::kRanking) return RankingLeft();
    if (!EnterNameEntry()) return false;
    Press("Up");
    Press("Left");
    Press("Z");
    // The ranked full game's replay offer in between: Exit saves nothing.
    for (int i = 0; i < kReplayOfferLeadIn; ++i) Frame();
    Press("X");
    Press("Z");
    for (int i = 0; i < kReplayOfferFrames; ++i) Frame();
    Enter(Scene::kRanking, kRankingLeadIn);
    return true;
  }
  bool RankingLeft() const { return scene_ == Scene::kRanking && sceneFrames_ < kRankingFrames; }

  // The ending, asked for as the last area asks for it once every object of
  // the scene before has gone (whichever scene was timed last); false once
  // its roll is over.
  bool EnterEnding() {
    if (scene_ == Scene::kEnding) return EndingLeft();
    if (scene_ == Scene::kNone && !EnterTitle()) return false;
    gClearAllObjects = 1;
    Frame();
    gSceneRequest = kSceneEnding;
    Enter(Scene::kEnding, kEndingLeadIn);
    return true;
  }
  bool EndingLeft() const { return scene_ == Scene::kEnding && sceneFrames_ < kEndingFrames; }

  // The first tutorial section with a ship, as the game start makes one,
  // in front of its lattice; false once it is nearly over.
  bool EnterTutorial() {
    if (scene_ == Scene::kTutorial) return TutorialLeft();
    if (scene_ == Scene::kNone && !EnterTitle()) return false;
    gClearAllObjects = 1;
    Frame();
    StartGame(1, kStartNewGame, 1, 0, 0);
    gSceneRequest = kSceneTutorial1;
    Enter(Scene::kTutorial, kTutorialLeadIn);
    return true;
  }
  bool TutorialLeft() const { return scene_ == Scene::kTutorial && sceneFrames_ < kTutorialFrames; }

  // Moves the menu's cursor away and back now and then.
  void KeepTitle() {
    if (scene_ != Scene::kTitle || ++titleFrames_ < kTitleKeyEvery) return;
    titleFrames_ = 0;
    Press("Up");
    Press("Down");
  }

  bool AreaLeft() const { return scene_ == Scene::kArea && sceneFrames_ < AreaLeadIn() + kAreaFrames; }

 private:
  void Enter(Scene scene, int leadIn) {
    scene_ = scene;
    sceneFrames_ = 0;
    titleFrames_ = 0;
    for (int i = 0; i < leadIn; ++i) Frame();
  }

  // Ten replays on the menu's first page, so that every line shows.
  static void WriteReplays(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    ReplayHeader h;
    std::snprintf(h.date, sizeof h.date, "%04d/%02d/%02d", 2026, 5, 17);
    h.areaReached = 6;
    h.difficulty = 2;
    const int32_t keys[kReplayKeyCount] = {1, 0, 1, 2, 0, 7};
    std::copy(std::begin(keys), std::end(keys), std::begin(h.keys));
    for (int n = 0; n < 10; ++n) {
      std::snprintf(h.name, sizeof h.name, "%16s", "BENCH PLAYER");
      h.score = 12345678 - 1000 * n;
      const std::vector<uint8_t> bytes = EncodeReplayFile(h, nullptr, 0);
      char name[24];
      std::snprintf(name, sizeof name, "replay%02d.dat", n);
      std::ofstream(folder / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }

  fs::path root_;
  std::unique_ptr<zet::CzetApplication> app_;
  bool ready_ = false;
  Scene scene_ = Scene::kNone;
  int sceneFrames_ = 0;
  int titleFrames_ = 0;
};

}  // namespace bench
