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

// A player's terminal sees nothing of a run that goes well.
TEST(Log, LinesStayOffStandardError) {
  ScopedProgramFolder folder;
  testing::internal::CaptureStderr();
  StartLog();
  WriteLog("a line of the log");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(LogText(folder).find("\na line of the log\n"), std::string::npos);
}

// Where the program's folder cannot be written (a folder in the log's
// place stands for that: unwritable even for root), the log goes to the data
// folder, made when missing; the program's folder is left as it was.
TEST(Log, BesideAProgramThatCannotWriteTheLogGoesToTheDataFolder) {
  ScopedProgramFolder folder;
  const std::string beside = folder.program() + "zetlog.txt";
  ASSERT_EQ(mkdir(beside.c_str(), 0755), 0);
  testing::internal::CaptureStderr();
  StartLog();
  WriteLog("in the data folder");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const std::string data = folder.appData() + "/ORBAL VENTE/KORVANTH Second/zetlog.txt";
  const std::string text = ReadText(data);
  EXPECT_EQ(text.rfind("ORBAL VENTE Direct3D GameLibrary Start", 0), 0u) << text;
  EXPECT_NE(text.find("\nin the data folder\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(beside));
}

// A line written before this run's log is started (a second copy saying why
// it ends) goes at the end of the log the running copy keeps, beside the
// program or in the data folder, and starts nothing.
TEST(Log, ALineBeforeTheStartGoesToTheRunningCopysLog) {
  for (const bool beside : {true, false}) {
    SCOPED_TRACE(beside ? "beside the program" : "in the data folder");
    ScopedProgramFolder folder;
    const std::string programLog = folder.program() + "zetlog.txt";
    const std::string dataLog = folder.appData() + "/ORBAL VENTE/KORVANTH Second/zetlog.txt";
    if (!beside) {
      ASSERT_EQ(mkdir(programLog.c_str(), 0755), 0);
    }
    StartLog();  // the running copy's
    WriteLog("the running copy");
    ResetLogForTest();  // the second copy, which never starts its log
    testing::internal::CaptureStderr();
    ReportFailure("already running");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "KORVANTH Second: already running\n");
    const std::string text = ReadText(beside ? programLog : dataLog);
    EXPECT_EQ(text.rfind("ORBAL VENTE Direct3D GameLibrary Start", 0), 0u) << text;
    EXPECT_NE(text.find("\nthe running copy\nKORVANTH Second: already running\n"), std::string::npos) << text;
  }
}

// Written nowhere, the log says so once; the run goes on without it.
TEST(Log, ALogWrittenNowhereSaysSoOnce) {
  ScopedProgramFolder folder;
  const std::string beside = folder.program() + "zetlog.txt";
  const std::string data = folder.appData() + "/ORBAL VENTE/KORVANTH Second/zetlog.txt";
  std::filesystem::create_directories(data);
  ASSERT_EQ(mkdir(beside.c_str(), 0755), 0);
  testing::internal::CaptureStderr();
  StartLog();
  WriteLog("goes nowhere");
  StartLog();
  WriteLog("nor does this");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "KORVANTH Second: the log cannot be written, neither as " + beside + " nor as " + data + "\n");
  EXPECT_EQ(gLogStarted, 1) << "no later engine object tries again";
  EXPECT_TRUE(std::filesystem::is_empty(beside));
  EXPECT_TRUE(std::filesystem::is_empty(data));
}

// A failure that ends the program goes to standard error with where to read
// more; only the first says where.
TEST(Log, AFailureSaysWhereTheLogIs) {
  ScopedProgramFolder folder;
  StartLog();
  testing::internal::CaptureStderr();
  ReportFailure("no display: none here");
  ReportFailure("and another");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "KORVANTH Second: no display: none here\nKORVANTH Second: more in the log, " + folder.program() +
                "zetlog.txt\nKORVANTH Second: and another\n");
  EXPECT_NE(LogText(folder).find("\nKORVANTH Second: no display: none here\n"), std::string::npos);
}
