#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/GameHooks.h"
#include "game/save/Settings.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/Profile.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"

namespace settings_test {

using testing_support::TempDir;

namespace {

void WriteText(const std::string& path, const std::string& text) {
  testing_support::WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettings(); }
  void TearDown() override { ResetSettings(); }
  TempDir dir_;
  std::string path_ = dir_.file("KorvanthSecond.ini");
};

TEST_F(SettingsTest, FirstStartWritesBothSectionsWithAllKeysAtTheirDefaults) {
  ReadSettings(path_);
  WriteSettings(path_);
  EXPECT_EQ(testing_support::ReadText(path_),
            "[SYSTEM]\nSCREEN_WIDTH=800\nSCREEN_HEIGHT=600\nBIT_DEPTH=1\nAUTO_FREAM_SKIP=0\nFULL_SCREEN=0\n"
            "WAIT_TYPE=0\nANTI_ALIAS=0\nTRIPLE_BUFFER=1\nBGM_VOL=100\nSE_VOL=100\nEFFECT_SIMPLE=0\n"
            "DEMO_CAMERA_CANCEL=0\nRENDER_SCALE=0\n[KEY_MAPPING]\nFIGHTER=0\nARMER=1\nSP_ATK=2\nSP_SYNC=0\nPAUSE=7\n"
            "BLADE_MOTION_STOP=1\n");
}

// Written back, a value is the whole number it was read as: a number past
// 32 bits as the nearest bound, one the game clamps where it uses it as read.
TEST_F(SettingsTest, ValuesReadAsAtoiAndWriteBackAsIntegers) {
  WriteText(path_,
            "[SYSTEM]\nBGM_VOL=abc\nSE_VOL=-1\nSCREEN_WIDTH=1280px\nRENDER_SCALE=99999999999\n"
            "AUTO_FREAM_SKIP=-99999999999\nBIT_DEPTH=7\n[KEY_MAPPING]\nPAUSE=  3\n");
  ReadSettings(path_);
  EXPECT_EQ(GetSetting("SYSTEM", 8), 0);
  EXPECT_EQ(GetSetting("SYSTEM", 9), -1);
  EXPECT_EQ(GetSetting("SYSTEM", 0), 1280);
  EXPECT_EQ(GetSetting("KEY_MAPPING", 4), 3);
  WriteSettings(path_);
  const std::pair<const char*, const char*> written[] = {{"BGM_VOL", "0"},
                                                         {"SE_VOL", "-1"},
                                                         {"SCREEN_WIDTH", "1280"},
                                                         {"RENDER_SCALE", "2147483647"},
                                                         {"AUTO_FREAM_SKIP", "-2147483648"},
                                                         {"BIT_DEPTH", "7"}};
  for (const auto& [key, value] : written)
    EXPECT_EQ(plat::GetPrivateProfileString("SYSTEM", key, "x", 16, path_), value) << key;
}

TEST_F(SettingsTest, PartialFileIsCompletedAndForeignLinesKept) {
  WriteText(path_, "; mine\n[SYSTEM]\nSE_VOL=50\n[EXTRA]\nA=1\n");
  SetSetting(5, "SYSTEM", 8);  // a value in memory is not the default offered
  ReadSettings(path_);
  EXPECT_EQ(GetSetting("SYSTEM", 9), 50);
  EXPECT_EQ(GetSetting("SYSTEM", 8), 100);
  WriteSettings(path_);
  const std::string text = testing_support::ReadText(path_);
  EXPECT_EQ(text.rfind("; mine\n[SYSTEM]\nSE_VOL=50\nSCREEN_WIDTH=800\n", 0), 0u) << text;
  EXPECT_NE(text.find("[EXTRA]\nA=1\n"), std::string::npos);
  for (const char* key : kSystemSettingKeys) EXPECT_NE(text.find(std::string(key) + "="), std::string::npos) << key;
  for (const char* key : kKeyMappingKeys) EXPECT_NE(text.find(std::string(key) + "="), std::string::npos) << key;
}

int64_t ModifiedSeconds(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtim.tv_sec) : -1;
}

// The file is written at every start: a start killed half way through a
// write must not leave it empty (the next start would quietly go back to the
// defaults), and a start that changes nothing does not write at all.
TEST_F(SettingsTest, FileIsReplacedWholeAndOnlyWhenItChanges) {
  testing_support::ScopedProgramFolder folder;  // the failed write's log line
  WriteText(path_, "; mine\r\n[SYSTEM]\r\nSE_VOL=50\r\n");
  ReadSettings(path_);
  WriteSettings(path_);
  const std::string written = testing_support::ReadText(path_);

  // An old time stamp shows whether the file was written again.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path_.c_str(), old, 0), 0);
  ReadSettings(path_);
  WriteSettings(path_);
  EXPECT_EQ(ModifiedSeconds(path_), 1000000000) << "rewritten with the same bytes";
  EXPECT_EQ(testing_support::ReadText(path_), written);

  // A write that dies half way (a full disk here) leaves the old file whole.
  static int calls;
  calls = 0;
  plat::SetWriteFunctionForTest([](int fd, const void* data, size_t size) -> ssize_t {
    if (calls++ == 0) return ::write(fd, data, size / 2);
    return errno = ENOSPC, -1;
  });
  SetSetting(7, "SYSTEM", 8);
  WriteSettings(path_);
  plat::SetWriteFunctionForTest(nullptr);
  EXPECT_EQ(testing_support::ReadText(path_), written);
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));

  WriteSettings(path_);
  EXPECT_EQ(plat::GetPrivateProfileString("SYSTEM", "BGM_VOL", "x", 16, path_), "7");
  EXPECT_EQ(testing_support::ReadText(path_).rfind("; mine\r\n[SYSTEM]\r\nSE_VOL=50\r\nSCREEN_WIDTH=800\r\n", 0), 0u);
}

// A settings file that cannot be made at start (a data folder that cannot
// be written) is logged with its path and why, as a failed write of the save
// file is; the settings in memory hold. A read-only folder stops no one
// running as root (CI does), so the case that holds for everyone is a path
// whose folder is a plain file.
TEST_F(SettingsTest, AFileThatCannotBeWrittenAtStartIsLogged) {
  testing_support::ScopedProgramFolder folder;  // the log
  const zet::GameHooks savedHooks = zet::GetGameHooks();
  BindSettingsToEngine();
  const std::string plainFile = dir_.file("data");
  WriteText(plainFile, "not a folder");
  const std::filesystem::path readOnly = dir_.path() / "read-only";
  std::filesystem::create_directory(readOnly);
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  struct Case {
    const char* what;
    std::string path, reason;
  };
  std::vector<Case> cases = {{"its folder is a file", plainFile + "/KorvanthSecond.ini", "open: Not a directory"}};
  if (geteuid() != 0)
    cases.push_back({"a read-only folder", (readOnly / "KorvanthSecond.ini").string(), "open: Permission denied"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetSetting(50, "SYSTEM", 8);
    // As the engine's start does.
    zet::ReadSettings(c.path);
    zet::WriteSettings(c.path);
    const std::string log = testing_support::ReadText(folder.program() + "zetlog.txt");
    EXPECT_NE(log.find("Write Settings\tFailed;\tFILENAME: " + c.path + " (" + c.reason + ")\n"), std::string::npos)
        << log;
    EXPECT_FALSE(std::filesystem::exists(c.path));
    EXPECT_EQ(GetSetting("SYSTEM", 8), 100) << "the defaults hold";
  }
  zet::GetGameHooks() = savedHooks;
}

// A file far larger than any settings file (one of gigabytes took minutes
// and a gigabyte of memory to read) is not read: it is moved aside whole,
// the defaults hold, and the next write starts a fresh file.
TEST_F(SettingsTest, AFileTooLargeToBeSettingsIsMovedAsideAndTheDefaultsHold) {
  testing_support::ScopedProgramFolder folder;  // the log
  const std::string head = "[SYSTEM]\nBGM_VOL=5\n[KEY_MAPPING]\nPAUSE=3\n";
  const auto fileOf = [&](size_t size) { return head + std::string(size - head.size() - 1, ';') + "\n"; };
  constexpr size_t kLimit = 1u << 20;

  WriteText(path_, fileOf(kLimit));
  ReadSettings(path_);
  EXPECT_EQ(GetSetting("SYSTEM", 8), 5) << "a file of the largest size is read";
  EXPECT_EQ(GetSetting("KEY_MAPPING", 4), 3);

  const std::string big = fileOf(kLimit + 1);
  for (const std::string& aside : {path_ + ".big", path_ + ".big2"}) {
    SCOPED_TRACE(aside);
    WriteText(path_, big);
    SetSetting(1, "SYSTEM", 9);
    ReadSettings(path_);
    EXPECT_EQ(GetSetting("SYSTEM", 8), 100);
    EXPECT_EQ(GetSetting("SYSTEM", 9), 100) << "every value from the defaults";
    EXPECT_EQ(GetSetting("KEY_MAPPING", 4), 7);
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_EQ(testing_support::ReadText(aside), big) << "kept whole, an earlier one untouched";
    EXPECT_NE(testing_support::ReadText(folder.program() + "zetlog.txt")
                  .find("Load Settings\tFile too large;\tFILENAME: " + path_ + " (1048577 bytes), moved to " + aside),
              std::string::npos);
  }
  ASSERT_TRUE(WriteSettings(path_));
  EXPECT_EQ(plat::GetPrivateProfileString("SYSTEM", "BGM_VOL", "x", 16, path_), "100");
}

// A button number no button has would make its action unreachable (with
// FIGHTER=99 the opening could never be skipped), and a switch beyond 1
// would show a cell the key page does not have: each key outside its range
// reads as its default, and the log names it.
TEST_F(SettingsTest, AKeyOutsideItsRangeReadsAsItsDefault) {
  testing_support::ScopedProgramFolder folder;  // the log
  struct Case {
    const char* key;
    const char* value;
    KeyMappingIndex index;
    int32_t read;  // what the game then holds
    bool outside;  // and the log names it
  } cases[] = {
      {"FIGHTER", "99", kKeyFighter, 0, true},
      {"FIGHTER", "8", kKeyFighter, 8, false},
      {"ARMER", "-1", kKeyArmer, 1, true},
      {"ARMER", "0", kKeyArmer, 0, false},
      {"SP_ATK", "9", kKeySpecialAttack, 2, true},
      {"SP_ATK", "2147483647", kKeySpecialAttack, 2, true},
      {"PAUSE", "5", kKeyPause, 5, false},
      {"PAUSE", "abc", kKeyPause, 0, false},  // atoi's 0, a button
      {"SP_SYNC", "1", kKeySpecialSync, 1, false},
      {"SP_SYNC", "2", kKeySpecialSync, 0, true},
      {"BLADE_MOTION_STOP", "0", kKeyBladeMotionStop, 0, false},
      {"BLADE_MOTION_STOP", "7", kKeyBladeMotionStop, 1, true},
  };
  for (const Case& c : cases) {
    const std::string line = std::string(c.key) + "=" + c.value;
    SCOPED_TRACE(line);
    ResetSettings();
    std::filesystem::remove(folder.program() + "zetlog.txt");
    WriteText(path_, "[KEY_MAPPING]\n" + line + "\n");
    ReadSettings(path_);
    EXPECT_EQ(GetSetting(c.index), c.read);
    const std::string log = testing_support::ReadText(folder.program() + "zetlog.txt");
    EXPECT_EQ(log.find("Load Settings\tOut of range;\t" + line + " in [KEY_MAPPING]") != std::string::npos, c.outside)
        << log;
    // The other keys keep their defaults, and the file holds what the game plays with.
    EXPECT_EQ(GetSetting(kKeyPause), c.index == kKeyPause ? c.read : 7);
    ASSERT_TRUE(WriteSettings(path_));
    EXPECT_EQ(plat::GetPrivateProfileString("KEY_MAPPING", c.key, "x", 16, path_), std::to_string(c.read));
  }
  // As the log has it.
  ResetSettings();
  WriteText(path_, "[KEY_MAPPING]\nFIGHTER=99\n");
  ReadSettings(path_);
  EXPECT_NE(testing_support::ReadText(folder.program() + "zetlog.txt")
                .find("Load Settings\tOut of range;\tFIGHTER=99 in [KEY_MAPPING] is not 0 to 8: it reads as its "
                      "default, 0\n"),
            std::string::npos);
}

TEST_F(SettingsTest, GetAndSetOnlyKnowTheTwoSections) {
  SetSetting(9, "KEY_MAPPING", 5);
  EXPECT_EQ(GetSetting("KEY_MAPPING", 5), 9);
  SetSetting(1, "system", 0);  // names are exact here
  EXPECT_EQ(GetSetting("SYSTEM", 0), 800);
  EXPECT_EQ(GetSetting("OTHER", 0), 0);
  EXPECT_EQ(GetSetting("SYSTEM", kSystemSettingCount), 0);
  EXPECT_EQ(GetSetting("KEY_MAPPING", -1), 0);
}

}  // namespace

}  // namespace settings_test
