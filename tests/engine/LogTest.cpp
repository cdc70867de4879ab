#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "engine/files/Log.h"
#include "support/ProgramFolder.h"

using namespace zet;
using testing_support::ReadText;
using testing_support::ScopedProgramFolder;

namespace {
std::string LogText(const ScopedProgramFolder& f) { return ReadText(f.program() + "zetlog.txt"); }
}  // namespace

TEST(Log, EachRunTruncatesOnceAndStartsWithItsHeader) {
  ScopedProgramFolder folder;
  StartLog();
  WriteLog("first run");
  ResetLogForTest();  // a new process
  StartLog();
  WriteLog("second run");
  StartLog();  // later engine objects only rebuild the path
  WriteLog("still second run");

  const std::string text = LogText(folder);
  EXPECT_EQ(text.find("first run"), std::string::npos);
  EXPECT_TRUE(
      std::regex_search(text, std::regex("^ORBAL VENTE Direct3D GameLibrary Start [ 0-9]{4}/[ 0-9]{2}/[ 0-9]{2}  "
                                         "[ 0-9]{2}:[ 0-9]{2}\nOS version : 148,")))
      << text;
  EXPECT_NE(text.find("\nsecond run\nstill second run\n"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(Log, LinesAreWrittenVerbatimAndCutSafely) {
  ScopedProgramFolder folder;
  StartLog();
  const std::string exact(kLogLineMax, 'a');
  const std::string longer =
      std::string(kLogLineMax - 1, 'b') + "\xE3\x83\xAA" + "tail";  // a 3-byte character across the cut
  WriteLog("LoadTexture\tFailed;\tFILENAME: 100%s.png");
  WriteLog(exact);
  WriteLog(longer);
  WriteLog(std::string(100000, 'c'));

  const std::string text = LogText(folder);
  EXPECT_NE(text.find("LoadTexture\tFailed;\tFILENAME: 100%s.png\n"), std::string::npos);
  EXPECT_NE(text.find("\n" + exact + "\n"), std::string::npos);
  EXPECT_NE(text.find("\n" + std::string(kLogLineMax - 1, 'b') + "\n"), std::string::npos);
  EXPECT_NE(text.find("\n" + std::string(kLogLineMax, 'c') + "\n"), std::string::npos);
  EXPECT_EQ(text.find(std::string(kLogLineMax + 1, 'c')), std::string::npos);
}

TEST(Log, AnUnwritableLogCostsOnlyTheLog) {
  // A folder where the log should be: unwritable even for root.
  ScopedProgramFolder folder;
  const std::string log = folder.program() + "zetlog.txt";
  ASSERT_EQ(mkdir(log.c_str(), 0755), 0);
  testing::internal::CaptureStderr();
  StartLog();
  WriteLog("still reaches the debugger output");
  const std::string output = testing::internal::GetCapturedStderr();
  // The lines still reach the debugger output, the log counts as started (no
  // later engine object tries again), and the folder is left as it was.
  EXPECT_EQ(output, "still reaches the debugger output\n");
  EXPECT_EQ(gLogStarted, 1);
  EXPECT_TRUE(std::filesystem::is_directory(log));
  EXPECT_TRUE(std::filesystem::is_empty(log));
}
