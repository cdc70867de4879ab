#include <gtest/gtest.h>

#include "game/save/Settings.h"
#include "platform/os/Profile.h"
#include "support/TempDir.h"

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
            "DEMO_CAMERA_CANCEL=0\n[KEY_MAPPING]\nFIGHTER=0\nARMER=1\nSP_ATK=2\nSP_SYNC=0\nPAUSE=7\n"
            "BLADE_MOTION_STOP=1\n");
}

TEST_F(SettingsTest, ValuesReadAsAtoiAndWriteBackAsIntegers) {
  WriteText(path_, "[SYSTEM]\nBGM_VOL=abc\nSE_VOL=-1\nSCREEN_WIDTH=1280px\n[KEY_MAPPING]\nPAUSE=  3\n");
  ReadSettings(path_);
  EXPECT_EQ(GetSetting("SYSTEM", 8), 0);
  EXPECT_EQ(GetSetting("SYSTEM", 9), -1);
  EXPECT_EQ(GetSetting("SYSTEM", 0), 1280);
  EXPECT_EQ(GetSetting("KEY_MAPPING", 4), 3);
  WriteSettings(path_);
  EXPECT_EQ(plat::GetPrivateProfileString("SYSTEM", "BGM_VOL", "x", 16, path_), "0");
  EXPECT_EQ(plat::GetPrivateProfileString("SYSTEM", "SE_VOL", "x", 16, path_), "-1");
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

TEST_F(SettingsTest, GetAndSetOnlyKnowTheTwoSections) {
  SetSetting(9, "KEY_MAPPING", 5);
  EXPECT_EQ(GetSetting("KEY_MAPPING", 5), 9);
  SetSetting(1, "system", 0);  // names are exact here
  EXPECT_EQ(GetSetting("SYSTEM", 0), 800);
  EXPECT_EQ(GetSetting("OTHER", 0), 0);
  EXPECT_EQ(GetSetting("SYSTEM", 12), 0);
  EXPECT_EQ(GetSetting("KEY_MAPPING", -1), 0);
}

}  // namespace
