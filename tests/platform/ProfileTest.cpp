#include <gtest/gtest.h>

#include "platform/os/Profile.h"
#include "support/TempDir.h"

using plat::GetPrivateProfileString;
using plat::WritePrivateProfileString;
using testing_support::ReadText;
using testing_support::TempDir;

namespace {

void WriteText(const std::string& path, const std::string& text) {
  testing_support::WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

TEST(Profile, MissingFileSectionOrKeyGivesTheDefault) {
  TempDir dir;
  const std::string path = dir.file("a.ini");
  EXPECT_EQ(GetPrivateProfileString("SYSTEM", "SE_VOL", "100", 16, path), "100");
  WriteText(path, "[OTHER]\nSE_VOL=5\n[SYSTEM]\nBGM_VOL=7\n");
  EXPECT_EQ(GetPrivateProfileString("SYSTEM", "SE_VOL", "100", 16, path), "100");
  EXPECT_EQ(GetPrivateProfileString("NONE", "BGM_VOL", "1", 16, path), "1");
}

TEST(Profile, ReadsLikeTheWindowsProfileFunctions) {
  struct Case {
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"[system]\nse_vol=50\n", "SYSTEM", "SE_VOL", "50"},                                 // names without case
      {"[SYSTEM]\n  SE_VOL  =   42  \r\n", "SYSTEM", "SE_VOL", "42"},                      // trimmed, CRLF
      {"[SYSTEM]\nSE_VOL=1\nSE_VOL=2\n", "SYSTEM", "SE_VOL", "1"},                         // first occurrence wins
      {"[SYSTEM]\nSE_VOL=12345678901234567890\n", "SYSTEM", "SE_VOL", "123456789012345"},  // cut to 15
      {"[SYSTEM]\n;SE_VOL=3\nSE_VOL=4\n", "SYSTEM", "SE_VOL", "4"},                        // comment skipped
      {"[SYSTEM]\nSE_VOL=\"9\"\n", "SYSTEM", "SE_VOL", "9"},                               // quotes dropped
      {"[SYSTEM]\nSE_VOL=\n", "SYSTEM", "SE_VOL", ""},                                     // present but empty
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.file("a.ini");
    WriteText(path, c.file);
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "d", 16, path), c.expected) << c.file;
  }
}

TEST(Profile, WritingCreatesUpdatesInPlaceAndKeepsEverythingElse) {
  TempDir dir;
  const std::string path = dir.file("a.ini");
  ASSERT_TRUE(WritePrivateProfileString("SYSTEM", "SE_VOL", "50", path));
  EXPECT_EQ(ReadText(path), "[SYSTEM]\nSE_VOL=50\n");

  WriteText(path, "; user notes\n[Foreign]\nx=1\n\n[system]\nbgm_vol=3\nse_vol=9\n\n[KEY_MAPPING]\nPAUSE=7\n");
  ASSERT_TRUE(WritePrivateProfileString("SYSTEM", "SE_VOL", "50", path));
  ASSERT_TRUE(WritePrivateProfileString("SYSTEM", "WAIT_TYPE", "1", path));
  ASSERT_TRUE(WritePrivateProfileString("NEW", "K", "-1", path));
  EXPECT_EQ(ReadText(path),
            "; user notes\n[Foreign]\nx=1\n\n[system]\nbgm_vol=3\nSE_VOL=50\nWAIT_TYPE=1\n\n[KEY_MAPPING]\nPAUSE=7\n"
            "[NEW]\nK=-1\n");
  EXPECT_EQ(GetPrivateProfileString("new", "k", "0", 16, path), "-1");
}

// A CRLF file stays CRLF, and lines the write does not touch come back byte
// for byte, stray carriage returns included, however often it is written.
TEST(Profile, WritingKeepsLineEndsAsTheyWere) {
  TempDir dir;
  const std::string path = dir.file("a.ini");
  WriteText(path, "[SYSTEM]\r\nSE_VOL=9\r\nODD=1\r\r\r\n; note\n");
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(WritePrivateProfileString("SYSTEM", "SE_VOL", "50", path));
    ASSERT_TRUE(WritePrivateProfileString("SYSTEM", "BGM_VOL", "7", path));
    ASSERT_TRUE(WritePrivateProfileString("KEYS", "PAUSE", "3", path));
    EXPECT_EQ(ReadText(path), "[SYSTEM]\r\nSE_VOL=50\r\nODD=1\r\r\r\nBGM_VOL=7\r\n; note\n[KEYS]\r\nPAUSE=3\r\n");
  }
  EXPECT_EQ(GetPrivateProfileString("SYSTEM", "ODD", "0", 16, path), "1");
}

TEST(Profile, WriteIntoAnUnwritableFolderFails) {
  EXPECT_FALSE(WritePrivateProfileString("S", "K", "1", "/nonexistent-folder/a.ini"));
}

}  // namespace
