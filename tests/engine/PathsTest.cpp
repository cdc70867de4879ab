/*
 * Checks how game names written with backslashes become paths on disk, and how numbers are grouped
 * and padded for display. The path tests run inside a ScopedProgramFolder and compare results with
 * its program() and appData() roots. The path helpers fill a string the caller passes in, so some
 * checks preset it to see that a refusal leaves it alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files/Paths.h"
#include "support/ProgramFolder.h"

using namespace zet;

TEST(Paths, SecPathReplacesOnlyTheLastExtension) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"texture\\common\\font.png", "texture\\common\\font.sec"},
      {"sound\\shot.wav", "sound\\shot.sec"},
      {"music\\area01a.sec", "music\\area01a.sec"},
      {"mesh\\v1.2\\ship.x", "mesh\\v1.2\\ship.sec"},
      {"mesh\\v1.2\\ship", "untouched"},  // the point belongs to a folder
      {"noextension", "untouched"},
      {".png", "untouched"},  // the first character is never the point
      {"a.b.c", "a.b.sec"},
  };
  for (const auto& c : cases) {
    std::string result = "untouched";
    EXPECT_EQ(MakeSecPath(c.name, result), c.expected) << c.name;
  }
}

TEST(Paths, FormatNumber) {
  // The text is width - 1 characters long, padded on the left. A value that needs more becomes the
  // largest run of nines that fits: width 9 leaves eight characters, 1,000,000 needs nine, so the
  // result is 999,999 after one space. A negative value shows as 0.
  struct Case {
    long long value;
    int width;
    const char* expected;
  } cases[] = {
      {1234567, 12, "  1,234,567"},      {0, 5, "   0"},    {999, 4, "999"}, {1000, 6, "1,000"},
      {2147483647, 14, "2,147,483,647"}, {12345, 4, "999"}, {-5, 4, "  0"},  {1000000, 10, "1,000,000"},
      {1000000, 9, " 999,999"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.width), c.expected) << c.value << " " << c.width;
}

TEST(Paths, ProgramAndAppDataPathsJoinGameNames) {
  testing_support::ScopedProgramFolder folder;
  std::string p;
  EXPECT_EQ(MakeProgramPath(p, "map\\section1.dat"), 1);
  EXPECT_EQ(p, folder.program() + "map/section1.dat");

  std::string a = "unchanged";
  EXPECT_EQ(MakeAppDataPath("KorvanthSecond.ini", a, "ORBAL VENTE\\KORVANTH Second\\"), 1);
  EXPECT_EQ(a, folder.appData() + "/ORBAL VENTE/KORVANTH Second/KorvanthSecond.ini");

  // A long home folder is just a long string.
  const std::string deep = folder.appData() + "/" + std::string(300, 'd');
  setenv("XDG_DATA_HOME", deep.c_str(), 1);
  EXPECT_EQ(MakeAppDataPath("x", a, "y\\"), 1);
  EXPECT_EQ(a, deep + "/y/x");

  // Without XDG_DATA_HOME the home folder's .local/share is used.
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(MakeAppDataPath("x", a, ""), 1);
  EXPECT_EQ(a, folder.appData() + "/.local/share/x");

  // With neither variable set there is no folder to build on, so the call returns 0.
  unsetenv("HOME");
  a = "unchanged";
  EXPECT_EQ(MakeAppDataPath("x", a, ""), 0);
  EXPECT_EQ(a, "unchanged");
}

TEST(Paths, AppDataFoldersAreCreatedOneLevelAtATime) {
  testing_support::ScopedProgramFolder folder;
  // Parents come before their children, and the last entry repeats a folder that exists by then.
  for (const char* f : {"ORBAL VENTE\\", "ORBAL VENTE\\KORVANTH Second\\", "ORBAL VENTE\\KORVANTH Second\\replay",
                        "ORBAL VENTE\\KORVANTH Second\\replay\\ver103", "ORBAL VENTE\\"})
    CreateAppDataFolder(f);
  EXPECT_TRUE(std::filesystem::is_directory(folder.appData() + "/ORBAL VENTE/KORVANTH Second/replay/ver103"));
  CreateAppDataFolder("missing\\parent\\child");  // one level only: nothing happens
  EXPECT_FALSE(std::filesystem::exists(folder.appData() + "/missing"));
}
