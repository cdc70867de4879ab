// Roads through the front end, played on the built program with real key
// presses. The first: the opening skipped, the title's press-start screen,
// the main menu, Start, NORMAL on the difficulty page, the first frames of
// the game, Esc and the pause menu (resume, then quit to the title), and the
// window closed on the title; the save file then counts the game. The
// second: a game of one area played to its end, a name entered after it and
// the program killed at once; the name is in the ranking when it starts
// again. The third: the ship's shots in the first area show their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/Profile.h"
#include "platform/window/ScreenCapture.h"
#include "support/ProgramProcess.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "support/WaitUntil.h"

namespace front_end_road_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::BuiltProgramFolder;
using testing_support::FailureScreenshot;
using testing_support::ProgramProcess;
using testing_support::ReadBytes;
using testing_support::ReadText;
using testing_support::SavePpm;
using testing_support::TempDir;
using testing_support::WaitUntil;
using testing_support::WriteBytes;

namespace {

// The window sits in the middle of the 1280 x 1024 test screen.
constexpr int kWindowX = 240, kWindowY = 212, kWidth = 800, kHeight = 600;
constexpr const char* kWindowTitle = "KORVANTH Second ver1.03";

bool Xdotool(const std::string& arguments) { return std::system(("xdotool " + arguments).c_str()) == 0; }

// Words drawn on the screen in a rectangle of the game's screen: white
// pixels with the dark rim of the lettering three pixels beside them. A
// white fade or a blurred star has no such rim.
int LitLetterEdges(int x, int y, int width, int height) {
  std::vector<uint32_t> pixels;
  if (!plat::CaptureScreen(kWindowX + x, kWindowY + y, width, height, pixels)) return -1;
  const auto at = [&](int px, int py) { return pixels[static_cast<size_t>(py) * width + px]; };
  const auto all = [](uint32_t p, auto test) { return test(p >> 16 & 0xFF) && test(p >> 8 & 0xFF) && test(p & 0xFF); };
  int edges = 0;
  for (int py = 0; py < height; ++py) {
    for (int px = 3; px < width - 3; ++px) {
      if (!all(at(px, py), [](uint32_t c) { return c >= 200; })) continue;
      const auto dark = [](uint32_t c) { return c < 90; };
      if (all(at(px - 3, py), dark) || all(at(px + 3, py), dark)) ++edges;
    }
  }
  return edges;
}

// Pixels that are not black anywhere on the game's screen.
int LitPixels() {
  std::vector<uint32_t> pixels;
  if (!plat::CaptureScreen(kWindowX, kWindowY, kWidth, kHeight, pixels)) return -1;
  int lit = 0;
  for (uint32_t p : pixels) lit += (p >> 16 & 0xFF) >= 40 || (p >> 8 & 0xFF) >= 40 || (p & 0xFF) >= 40;
  return lit;
}

// What the ship's shots look like in the band of the screen above the ship:
// bright pixels that are coloured, and bright pixels that are flat white.
struct ShotLook {
  int coloured = 0, white = 0;
};
ShotLook LookAboveTheShip() {
  constexpr int x = 340, y = 100, width = 120, height = 250;
  std::vector<uint32_t> pixels;
  ShotLook look;
  if (!plat::CaptureScreen(kWindowX + x, kWindowY + y, width, height, pixels)) return look;
  for (uint32_t p : pixels) {
    const int r = static_cast<int>(p >> 16 & 0xFF), g = static_cast<int>(p >> 8 & 0xFF), b = static_cast<int>(p & 0xFF);
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high < 128) continue;
    look.coloured += high - low >= 64;
    look.white += low >= 240;
  }
  return look;
}

void SaveScreen(const fs::path& path) {
  std::vector<uint32_t> pixels;
  if (plat::CaptureScreen(kWindowX, kWindowY, kWidth, kHeight, pixels)) SavePpm(path, pixels, kWidth, kHeight);
}

void PutInt32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset, size_t size) {
  std::string text(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + size));
  return text.substr(0, text.find('\0'));
}

// The save file's layout: a header of 356 bytes, then 3200 ranking entries
// of 108 (score at 0, date at 68, name at 84, area at 104), the entry of
// place p, ranking slot s and start area a at (p x 32 + s) x 10 + a.
constexpr size_t kHeaderSize = 356, kEntrySize = 108, kEntryCount = 3200;
constexpr size_t kLastName = 172, kLastNameLength = 192;
constexpr size_t EntryAt(int place, int slot, int area) {
  return kHeaderSize + kEntrySize * static_cast<size_t>((place * 32 + slot) * 10 + area);
}

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset) {
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
                              static_cast<uint32_t>(bytes[offset + 2]) << 16 |
                              static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

// The program and the keys it was given, put back on every way out of the
// test: no key stays down on the shared display, no process is left behind.
class Road {
 public:
  Road(const fs::path& program, const fs::path& home) : game_(program, home) {}
  ~Road() {
    for (const char* key : {"z", "x", "Escape", "Down", "Up", "Right"}) Xdotool(std::string("keyup ") + key);
  }
  ProgramProcess& game() { return game_; }

 private:
  ProgramProcess game_;
};

class FrontEndRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::system("command -v xdotool > /dev/null"), 0) << "xdotool is needed (scripts/packages.txt)";
    fs::copy(BuiltProgramFolder(), folder_.path(), fs::copy_options::recursive);
    fs::remove(log_);
  }

  bool Logged(const std::string& line) const { return LoggedCount(line) > 0; }
  int LoggedCount(const std::string& line) const {
    const std::string log = ReadText(log_.string());
    int count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size())) ++count;
    return count;
  }
  // The number after the last `prefix` in the log, or -1 when there is none
  // yet or its line is still being written.
  int LastLoggedNumber(const std::string& prefix) const {
    const std::string log = ReadText(log_.string());
    const size_t at = log.rfind(prefix);
    if (at == std::string::npos) return -1;
    const size_t end = log.find('\n', at);
    if (end == std::string::npos || end == at + prefix.size()) return -1;
    return std::atoi(log.c_str() + at + prefix.size());
  }
  // Holds the key down until the condition holds or a few seconds have
  // passed, then lets go.
  bool HoldKeyUntil(const std::string& key, const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = 5s) {
    if (!Xdotool("keydown " + key)) return false;
    const bool done = WaitUntil(condition, limit);
    return Xdotool("keyup " + key) && done;
  }

  // Presses the key and holds it until the condition holds or a few seconds
  // have passed, then lets go; again and again until the condition holds. A
  // press the screen was not ready for is simply taken again.
  bool PressKeyUntil(const std::string& key, const std::function<bool()>& condition,
                     std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (!Xdotool("keydown " + key)) return false;
      const bool done = WaitUntil(condition, 3s);
      if (!Xdotool("keyup " + key)) return false;
      if (done) return true;
      // The release must reach a frame before the next press.
      if (WaitUntil(condition, 300ms)) return true;
    }
    return condition();
  }
  bool PressZUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return PressKeyUntil("z", condition, limit);
  }

  // Fails with the log and the screen as they are.
  std::string Evidence(const std::string& step) const {
    const fs::path shot = FailureScreenshot(step);
    SaveScreen(shot);
    return "\nscreen in " + shot.string() + "\n--- log ---\n" + ReadText(log_.string());
  }

  // Settings that draw the frame at its full size ("RENDER_SCALE" 100):
  // under "auto" a busy machine's slow frames shrink it, and at its smallest
  // the panels and the large lettering over them are drawn into the smaller
  // frame too, softer than the letters' rims this road reads off the screen.
  fs::path Settings() const { return save_.parent_path() / "KorvanthSecond.ini"; }
  void WriteFullSizeSettings() const {
    fs::create_directories(save_.parent_path());
    const std::string text = "[SYSTEM]\nRENDER_SCALE=100\n";
    WriteBytes(Settings().string(), std::vector<uint8_t>(text.begin(), text.end()));
  }

  // A save file whose rankings any score beats (every entry scores 1), with
  // a last name of nine letters.
  void WriteLowRankingSave() const {
    std::vector<uint8_t> bytes(kHeaderSize + kEntrySize * kEntryCount, 0);
    const std::string version = "ORBAL VENTE ver1.03";
    std::copy(version.begin(), version.end(), bytes.begin() + 1);
    PutInt32(bytes, 36, 2);  // credits
    PutInt32(bytes, 40, 3);  // the highest area reached: area 4 can be chosen
    const std::string name = "KILL NINE       ";
    std::copy(name.begin(), name.end(), bytes.begin() + kLastName);
    PutInt32(bytes, kLastNameLength, 9);
    for (size_t i = 0; i < kEntryCount; ++i) {
      const size_t at = kHeaderSize + kEntrySize * i;
      PutInt32(bytes, at, 1);
      const std::string date = "2010/08/14", nobody = "NO_PLAYER_______";
      std::copy(date.begin(), date.end(), bytes.begin() + static_cast<long>(at + 68));
      std::copy(nobody.begin(), nobody.end(), bytes.begin() + static_cast<long>(at + 84));
      PutInt32(bytes, at + 104, 1);
    }
    fs::create_directories(save_.parent_path());
    WriteBytes(save_.string(), bytes);
  }

  TempDir folder_, home_;
  const fs::path program_ = folder_.path() / "korvanth";
  const fs::path log_ = folder_.path() / "zetlog.txt";
  const fs::path save_ = home_.path() / "share" / "ORBAL VENTE" / "KORVANTH Second" / "KorvanthSecond.sav";
};

TEST_F(FrontEndRoad, OpeningTitleStartDifficultyGamePauseAndTheWindowClosed) {
  WriteFullSizeSettings();
  Road road(program_, home_.path());
  ASSERT_TRUE(road.game().Started()) << road.game().StartError();

  // The opening: its captions' sheet is loaded only by it.
  ASSERT_TRUE(WaitUntil([&] { return Logged("Successful;\tFILENAME: texture\\opening\\op_font01.png"); }, 120s))
      << Evidence("opening");
  EXPECT_TRUE(WaitUntil([] { return LitLetterEdges(150, 236, 500, 64) > 40; }, 60s)) << Evidence("caption");
  // Z skips to the white fade; the title follows.
  ASSERT_TRUE(PressZUntil([&] { return Logged("Successful;\tFILENAME: texture\\title\\title_menu.png"); }, 120s))
      << Evidence("skip");

  // The press-start screen takes decide once the logo has landed; the main
  // menu then shows, its page title at the top right.
  ASSERT_TRUE(PressZUntil([&] { return Logged("Title\tMain menu;\tcursor 0"); }, 120s)) << Evidence("menu");
  EXPECT_TRUE(WaitUntil([] { return LitLetterEdges(500, 46, 216, 28) > 40; }, 60s)) << Evidence("menu-title");
  // Start opens the difficulty page with NORMAL, the last difficulty, lit.
  ASSERT_TRUE(PressZUntil([&] { return Logged("Title\tPage;\tdifficulty"); }, 60s)) << Evidence("difficulty");
  EXPECT_TRUE(WaitUntil([] { return LitLetterEdges(330, 264, 140, 32) > 30; }, 60s)) << Evidence("difficulty-rows");
  // Decide on NORMAL: the title fades out and the game starts in area 1.
  ASSERT_TRUE(PressZUntil([&] { return Logged("StartGame\tNew game;\tdifficulty 1, type 0, area 0"); }, 60s))
      << Evidence("start");
  ASSERT_TRUE(WaitUntil([&] { return Logged("Successful;\tFILENAME: texture\\common\\stTitle01.png"); }, 120s))
      << Evidence("area");
  // Its first frames: the fade from black gives way to the area.
  EXPECT_TRUE(WaitUntil([] { return LitPixels() > 1000; }, 60s)) << Evidence("play");
  ASSERT_TRUE(road.game().Running()) << "the program ended on its own" << Evidence("running");

  // Esc opens the pause menu (nothing pauses while the ship explodes or is
  // reset: a press that finds it so is made again); its panel shows RESUME;
  // Z resumes.
  ASSERT_TRUE(PressKeyUntil("Escape", [&] { return Logged("Pause\tMenu"); }, 60s)) << Evidence("pause");
  EXPECT_TRUE(WaitUntil([] { return LitLetterEdges(330, 262, 140, 32) > 30; }, 60s)) << Evidence("pause-panel");
  ASSERT_TRUE(PressZUntil([&] { return Logged("Pause\tResumed"); }, 60s)) << Evidence("resume");
  // Esc again, down to quit, and Z: the title comes back. Down is held until
  // the menu shows its cursor on quit (the menu keeps the cursor between
  // openings, so a menu already there takes no step); should Z still find
  // the cursor on resume, it is all done again.
  const auto titleLoads = [&] { return LoggedCount("Successful;\tFILENAME: texture\\title\\title_menu.png"); };
  const int loadsBefore = titleLoads();
  const auto end = std::chrono::steady_clock::now() + 120s;
  while (!Logged("Pause\tQuit to the title") && std::chrono::steady_clock::now() < end) {
    const int menus = LoggedCount("Pause\tMenu"), resumes = LoggedCount("Pause\tResumed");
    ASSERT_TRUE(PressKeyUntil("Escape", [&] { return LoggedCount("Pause\tMenu") > menus; }, 60s))
        << Evidence("pause-again");
    // The menu takes one step a press however long it is held.
    const int quitSteps = LoggedCount("Pause\tCursor;\tquit");
    PressKeyUntil("Down", [&] { return LoggedCount("Pause\tCursor;\tquit") > quitSteps; }, 10s);
    PressZUntil([&] { return Logged("Pause\tQuit to the title") || LoggedCount("Pause\tResumed") > resumes; }, 60s);
  }
  ASSERT_TRUE(Logged("Pause\tQuit to the title")) << Evidence("quit");
  ASSERT_TRUE(WaitUntil([&] { return titleLoads() > loadsBefore; }, 120s)) << Evidence("title-again");

  // Closing the window ends the program normally.
  ASSERT_TRUE(plat::RequestWindowClose(kWindowTitle)) << Evidence("close");
  EXPECT_EQ(road.game().WaitForExit(60s), 0) << Evidence("exit");

  // The game took the settings written for the road (and wrote them back
  // whole).
  EXPECT_EQ(plat::GetPrivateProfileString("SYSTEM", "RENDER_SCALE", "-", 16, Settings().string()), "100");
  EXPECT_EQ(plat::GetPrivateProfileString("SYSTEM", "SCREEN_WIDTH", "-", 16, Settings().string()), "800");
  // The save file counts one full game on NORMAL, ORIGINAL, without the
  // return shot, and records that a full game was started.
  const std::vector<uint8_t> save = ReadBytes(save_.string());
  ASSERT_EQ(save.size(), 345956u);
  constexpr size_t kPlayCounters = 44, kFullGameStarted = 196;
  for (int slot = 0; slot < 12; ++slot) EXPECT_EQ(Int32At(save, kPlayCounters + 4 * slot), slot == 1 ? 1 : 0) << slot;
  EXPECT_EQ(save[kFullGameStarted], 1);
}

TEST_F(FrontEndRoad, ANameEnteredAfterAGameOutlivesAKillRightAfterIt) {
  WriteLowRankingSave();
  {
    Road road(program_, home_.path());
    ASSERT_TRUE(road.game().Started()) << road.game().StartError();
    ASSERT_TRUE(WaitUntil([&] { return Logged("Successful;\tFILENAME: texture\\opening\\op_font01.png"); }, 120s))
        << Evidence("opening");
    ASSERT_TRUE(PressZUntil([&] { return Logged("Title\tMain menu;\tcursor 0"); }, 180s)) << Evidence("menu");
    // Area Select: one step down, then the difficulty page and the area
    // page, NORMAL as it stands and area 4, three steps right of area 1.
    // The menu's cursor is steered by the cursor its log shows, each step
    // held until the menu has taken it: a held direction repeats after 31
    // frames, so one step too many is taken back. Should Z still open
    // another page (a repeat after the last look), back, and again.
    const std::string menuCursorLine = "Title\tMain menu;\tcursor ";
    const auto menuCursor = [&] { return LastLoggedNumber(menuCursorLine); };
    const auto end = std::chrono::steady_clock::now() + 120s;
    while (!Logged("Page;\tdifficulty, then area select") && std::chrono::steady_clock::now() < end) {
      ASSERT_TRUE(WaitUntil([&] { return menuCursor() >= 0; })) << Evidence("menu-cursor");
      if (menuCursor() != 1) {
        const int steps = LoggedCount(menuCursorLine);
        PressKeyUntil(menuCursor() == 0 ? "Down" : "Up", [&] { return LoggedCount(menuCursorLine) > steps; }, 10s);
        continue;
      }
      const int menus = LoggedCount("Title\tMain menu"), pages = LoggedCount("Title\tPage");
      PressZUntil([&] { return LoggedCount("Title\tPage") > pages; }, 30s);
      if (LoggedCount("Title\tPage") > pages && !Logged("Page;\tdifficulty, then area select")) {
        // Held, not pressed again: a second press would take the main menu
        // back to the press-start screen.
        ASSERT_TRUE(HoldKeyUntil("x", [&] { return LoggedCount("Title\tMain menu") > menus; }, 60s))
            << Evidence("back");
      }
    }
    ASSERT_TRUE(Logged("Page;\tdifficulty, then area select")) << Evidence("area-select");
    // NORMAL: the area page opens on area 1. Then steps right until its
    // cursor stands on area 4; a step the page did not see is taken again,
    // and as the cursor goes round, one step too many is made up for.
    ASSERT_TRUE(PressZUntil([&] { return Logged("Title\tArea select;\tcursor"); }, 60s)) << Evidence("area-page");
    const auto areaCursor = [&] {
      const std::string log = ReadText(log_.string());
      const std::string line = "Title\tArea select;\tcursor ";
      const size_t at = log.rfind(line);
      // A line still being written has no digit yet.
      return at == std::string::npos || at + line.size() >= log.size() ? -1 : log[at + line.size()] - '0';
    };
    const auto stepsEnd = std::chrono::steady_clock::now() + 120s;
    while (areaCursor() != 3 && std::chrono::steady_clock::now() < stepsEnd) {
      const int steps = LoggedCount("Title\tArea select;\tcursor");
      PressKeyUntil("Right", [&] { return LoggedCount("Title\tArea select;\tcursor") > steps; }, 10s);
    }
    ASSERT_EQ(areaCursor(), 3) << Evidence("area-4");
    ASSERT_TRUE(PressZUntil([&] { return Logged("StartGame\tNew game;\tdifficulty 1, type 0, area"); }, 60s))
        << Evidence("start");
    ASSERT_TRUE(Logged("StartGame\tNew game;\tdifficulty 1, type 0, area 4")) << Evidence("start-area-4");
    // The ship fires while Z is held and stays where it is: its shots score,
    // and within half a minute or so it is brought down (a game from the
    // area select has no credit to continue on): the game-over caption, then
    // the name entry.
    ASSERT_TRUE(WaitUntil([&] { return Logged("Successful;\tFILENAME: texture\\common\\stTitle04.png"); }, 120s))
        << Evidence("area");
    ASSERT_TRUE(HoldKeyUntil(
        "z", [&] { return Logged("Name entry\t"); }, 240s))
        << Evidence("area-end");
    ASSERT_TRUE(Logged("Name entry\tRanked;\tplace 1")) << Evidence("ranked");
    // The last name comes back with the cursor on end: X takes out its last
    // letter, Z ends the entry, and the program dies at once.
    // A held X takes one letter out; on a busy machine the entry may still
    // be settling when the first press comes, so it is pressed again until
    // one is taken.
    ASSERT_TRUE(PressKeyUntil("x", [&] { return Logged("Name entry\tBack-space;"); }, 60s)) << Evidence("x");
    ASSERT_TRUE(Logged("Name entry\tBack-space;\tposition 8")) << Evidence("x");
    ASSERT_TRUE(PressZUntil([&] { return Logged("Name entry\tName;"); }, 60s)) << Evidence("end");
    EXPECT_EQ(road.game().Kill(), 128 + SIGKILL);
    EXPECT_TRUE(Logged("Name entry\tName;\t\"KILL NIN        \", place 1, saved")) << ReadText(log_.string());
  }
  const auto nameIn = [](const std::vector<uint8_t>& save) {
    if (save.size() != kHeaderSize + kEntrySize * kEntryCount)
      return std::string("(the save file is ") + std::to_string(save.size()) + " bytes)";
    // ORIGINAL / NORMAL (slot 1), area 4, the top place.
    return TextAt(save, EntryAt(0, 1, 4) + 84, 20) + "|" + TextAt(save, kLastName, 20) + "|" +
           std::to_string(Int32At(save, kLastNameLength));
  };
  const std::string expected = "KILL NIN        |KILL NIN        |8";
  EXPECT_EQ(nameIn(ReadBytes(save_.string())), expected) << "on disk right after the kill";

  // Started again, the program takes the save file as it is and writes it
  // back at its end: the name is still there.
  fs::remove(log_);
  Road road(program_, home_.path());
  ASSERT_TRUE(road.game().Started()) << road.game().StartError();
  ASSERT_TRUE(WaitUntil([&] { return Logged("Successful;\tFILENAME: texture\\opening\\op_font01.png"); }, 120s))
      << Evidence("restart");
  ASSERT_TRUE(plat::RequestWindowClose(kWindowTitle)) << Evidence("close");
  EXPECT_EQ(road.game().WaitForExit(60s), 0) << Evidence("exit");
  EXPECT_FALSE(Logged("Broken file")) << ReadText(log_.string());
  EXPECT_EQ(nameIn(ReadBytes(save_.string())), expected) << "after the restart";
}

// In the first area, held Z fires the ship's volleys up the screen: the
// shots show in their colours, not as flat white shapes under the
// renderer's own fog.
TEST_F(FrontEndRoad, ShotsInTheFirstAreaShowTheirColours) {
  Road road(program_, home_.path());
  ASSERT_TRUE(road.game().Started()) << road.game().StartError();
  ASSERT_TRUE(WaitUntil([&] { return Logged("Successful;\tFILENAME: texture\\opening\\op_font01.png"); }, 120s))
      << Evidence("opening");
  ASSERT_TRUE(PressZUntil([&] { return Logged("Successful;\tFILENAME: texture\\title\\title_menu.png"); }, 120s))
      << Evidence("skip");
  ASSERT_TRUE(PressZUntil([&] { return Logged("Title\tMain menu;\tcursor 0"); }, 120s)) << Evidence("menu");
  ASSERT_TRUE(PressZUntil([&] { return Logged("Title\tPage;\tdifficulty"); }, 60s)) << Evidence("difficulty");
  ASSERT_TRUE(PressZUntil([&] { return Logged("StartGame\tNew game;\tdifficulty 1, type 0, area 0"); }, 60s))
      << Evidence("start");
  ASSERT_TRUE(WaitUntil([&] { return Logged("Successful;\tFILENAME: texture\\common\\stTitle01.png"); }, 120s))
      << Evidence("area");

  // The ship flies in, then fires while Z is held: bright shots fill the
  // band above it.
  ASSERT_TRUE(Xdotool("keydown z"));
  ShotLook look;
  const bool firing = WaitUntil(
      [&] {
        look = LookAboveTheShip();
        return look.coloured + look.white > 1500;
      },
      120s);
  // Kept whether or not the test passes, to look at.
  SaveScreen(FailureScreenshot("firing"));
  ASSERT_TRUE(Xdotool("keyup z"));
  ASSERT_TRUE(firing) << "no shots" << Evidence("no-shots");
  // A shot's core is white; its bolt around it is not.
  EXPECT_GT(look.coloured, 2 * look.white)
      << look.coloured << " coloured, " << look.white << " white" << Evidence("colours");
  ASSERT_TRUE(road.game().Running()) << "the program ended on its own" << Evidence("running");
  ASSERT_TRUE(plat::RequestWindowClose(kWindowTitle)) << Evidence("close");
  EXPECT_EQ(road.game().WaitForExit(60s), 0) << Evidence("exit");
}

}  // namespace

}  // namespace front_end_road_test
