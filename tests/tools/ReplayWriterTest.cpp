#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/ReplayFile.h"
#include "game/save/ReplayInputLog.h"
#include "platform/os/Paths.h"
#include "support/TempDir.h"
#include "tools/assetgen/ReplayWriter.h"

using namespace assetgen;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

int32_t I32(const std::vector<uint8_t>& v, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(v[at]) | (static_cast<uint32_t>(v[at + 1]) << 8) |
                              (static_cast<uint32_t>(v[at + 2]) << 16) | (static_cast<uint32_t>(v[at + 3]) << 24));
}

}  // namespace

TEST(ReplayFile, TutorialRecordingsCoverTheirSectionWithPlausibleInput) {
  TempDir root;
  ASSERT_TRUE(WriteTutorialRecordings(root.str()));
  // The section controllers hand over to the title after these many frames.
  const int lasts[3] = {5820, 2940, 5100};
  for (int section = 1; section <= 3; ++section) {
    SCOPED_TRACE(section);
    const auto bytes =
        ReadBytes(root.str() + "/" + plat::NativeName("replay\\tutorial\\section" + std::to_string(section) + ".dat"));
    const size_t frames = static_cast<size_t>(TutorialRecordingFrames(section));
    ASSERT_EQ(bytes.size(), 784 + 4 * frames);
    EXPECT_GE(frames, static_cast<size_t>(lasts[section - 1]));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4])), "2026/01/01");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[20])), "        TUTORIAL");
    EXPECT_EQ(I32(bytes, 40), 1);  // area 1: the sections run on its resources
    EXPECT_EQ(I32(bytes, 48), 0);  // ORIGINAL, which the game start takes from the file
    EXPECT_EQ(I32(bytes, 52), 0);
    // The default assignments, which the input words below rely on.
    const int32_t keys[6] = {1, 0, 1, 2, 0, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(I32(bytes, 56 + 4 * static_cast<size_t>(i)), keys[i]) << i;

    int moving = 0, firing = 0, armoured = 0, special = 0;
    for (size_t f = 0; f < frames; ++f) {
      const int32_t w = I32(bytes, 784 + 4 * f);
      ASSERT_EQ(w & ~0x7F, 0) << "frame " << f << ": only directions and buttons 0-2, never pause";
      ASSERT_NE(w & 3, 3) << "frame " << f << ": right and left at once";
      ASSERT_NE(w & 12, 12) << "frame " << f << ": down and up at once";
      moving += (w & 15) != 0;
      firing += (w & 0x10) != 0;
      armoured += (w & 0x20) != 0;
      special += (w & 0x40) != 0;
    }
    EXPECT_GT(moving, static_cast<int>(frames) / 3);
    EXPECT_GT(firing, static_cast<int>(frames) / 3);
    EXPECT_EQ(armoured > 0, section >= 2);
    EXPECT_EQ(special > 0, section == 3);
  }
  EXPECT_EQ(TutorialInput(2), TutorialInput(2));
}

TEST(ReplayFile, TheGameReadsTheTutorialRecordingsFromBesideTheProgram) {
  TempDir root;
  ASSERT_TRUE(WriteTutorialRecordings(root.str()));
  plat::OverrideProgramFolder(root.str() + "/");
  for (int section = 1; section <= 3; ++section) {
    SCOPED_TRACE(section);
    CReplayInputLog log;
    const std::string name = "\\replay\\tutorial\\section" + std::to_string(section) + ".dat";
    EXPECT_EQ(ReadReplayFile(name.c_str(), log, true, true), ReplayRead::kRead) << "a header in range";
    EXPECT_EQ(log.Count(), 0);
  }
  plat::OverrideProgramFolder("");
}
