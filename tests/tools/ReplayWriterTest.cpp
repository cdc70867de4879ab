/*
 * Checks the tutorial recordings from both ends: the first test compares the written bytes with
 * fixed header values and the words of TutorialScript, and the second has ReadReplayFile accept
 * the same kind of files. Each test writes its own set into its own temporary folder, so neither
 * depends on the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/ReplayFile.h"
#include "game/save/ReplayInputLog.h"
#include "platform/os/Paths.h"
#include "support/TempDir.h"
#include "tests/game/save/ReplayReadPrinter.h"
#include "tools/assetgen/ReplayWriter.h"
#include "tools/assetgen/TutorialScript.h"

namespace replay_writer_test {

using namespace assetgen;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

// Joins four bytes, lowest first: 16, 3, 0, 0 give 784. There is no bounds check, so at + 3 must
// lie inside v.
int32_t I32(const std::vector<uint8_t>& v, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(v[at]) | (static_cast<uint32_t>(v[at + 1]) << 8) |
                              (static_cast<uint32_t>(v[at + 2]) << 16) | (static_cast<uint32_t>(v[at + 3]) << 24));
}

}  // namespace

TEST(ReplayFile, TutorialRecordingsHoldTheirSectionsScripts) {
  TempDir root;
  ASSERT_TRUE(WriteTutorialRecordings(root.str()));
  for (int section = 1; section <= 3; ++section) {
    SCOPED_TRACE(section);
    const auto bytes =
        ReadBytes(root.str() + "/" + plat::NativeName("replay\\tutorial\\section" + std::to_string(section) + ".dat"));
    const std::vector<int32_t> words = TutorialScript(section);
    // Asserted before any field is read, because the reads below index unchecked. The header takes
    // 784 bytes and each word four, so ten words would make 824.
    ASSERT_EQ(bytes.size(), 784 + 4 * words.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4])), "2026/01/01");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[20])), "        TUTORIAL");
    EXPECT_EQ(I32(bytes, 40), 1);  // area 1: the sections run on its resources
    EXPECT_EQ(I32(bytes, 48), 0);  // ORIGINAL, which the game start takes from the file
    EXPECT_EQ(I32(bytes, 52), 0);
    // The built-in assignments, which the scripts are written for.
    const int32_t keys[6] = {1, 0, 1, 2, 0, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(I32(bytes, 56 + 4 * static_cast<size_t>(i)), keys[i]) << i;
    for (size_t f = 0; f < words.size(); ++f) ASSERT_EQ(I32(bytes, 784 + 4 * f), words[f]) << "frame " << f;
  }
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
    // With these flags a successful read is expected to leave the log without entries.
    EXPECT_EQ(log.Count(), 0);
  }
  // The loop uses EXPECT, not ASSERT, so a mismatch still reaches this call and the override does
  // not keep naming a folder that belongs to root.
  plat::OverrideProgramFolder("");
}

}  // namespace replay_writer_test
