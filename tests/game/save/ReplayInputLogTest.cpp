#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/save/ReplayInputLog.h"
#include "support/ProgramFolder.h"

namespace replay_input_log_test {

namespace {

TEST(ReplayInputLog, AppendKeepsOrderAndReadsOutsideGiveZero) {
  CReplayInputLog log;
  const int n = 100000;  // well past several growths of the buffer
  for (int i = 0; i < n; ++i) ASSERT_TRUE(log.Append(i * 7 - 3));
  ASSERT_EQ(log.Count(), n);
  for (int i = 0; i < n; ++i) ASSERT_EQ(log.WordAt(i), i * 7 - 3);
  EXPECT_EQ(log.WordAt(-1), 0);
  EXPECT_EQ(log.WordAt(n), 0);
}

TEST(ReplayInputLog, PlaybackTakesEachWordOnceThenZero) {
  CReplayInputLog log;
  for (int32_t w : {5, 0x1FFF, -1}) log.Append(w);
  const int32_t expected[] = {5, 0x1FFF, -1, 0, 0};
  for (int32_t w : expected) EXPECT_EQ(log.TakePlaybackWord(), w);
  EXPECT_EQ(log.playbackPosition, 3);
}

TEST(ReplayInputLog, ResetEmptiesWhateverItHeld) {
  CReplayInputLog log;
  for (int i = 0; i < 10; ++i) log.Append(i);
  log.playback = 1;
  log.plainCamera = 1;
  log.TakePlaybackWord();
  std::strcpy(log.name, "ABC");
  log.Reset();
  EXPECT_EQ(log.Count(), 0);
  EXPECT_EQ(log.playback, 0);
  EXPECT_EQ(log.plainCamera, 0);
  EXPECT_EQ(log.playbackPosition, 0);
  EXPECT_EQ(log.TakePlaybackWord(), 0);
  EXPECT_STREQ(log.name, "ABC");  // the header is replaced only by the next file read
  EXPECT_TRUE(log.Append(42));
  EXPECT_EQ(log.WordAt(0), 42);
}

TEST(ReplayInputLog, RunningOutOfMemoryStopsRecordingAndSaysSo) {
  testing_support::ScopedProgramFolder folder;
  CReplayInputLog log;
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(log.Append(i));
  FailNextReplayGrowthForTest();
  int appended = 5000;
  while (appended < 1000000 && log.Append(appended)) ++appended;
  ASSERT_LT(appended, 1000000) << "the injected failure never happened";
  EXPECT_EQ(log.Count(), appended);
  EXPECT_FALSE(log.Append(1));  // stays stopped: the replay is the words so far
  EXPECT_EQ(log.Count(), appended);
  for (int i = 0; i < appended; ++i) ASSERT_EQ(log.WordAt(i), i);
  EXPECT_NE(testing_support::ReadText(folder.program() + "zetlog.txt")
                .find("Replay Record\tOut of memory;\tRecording stops after " + std::to_string(appended) + " frames"),
            std::string::npos);
  log.Reset();
  EXPECT_TRUE(log.Append(7));
}

TEST(ReplayInputLog, TheGameLogStartsEmpty) {
  EXPECT_EQ(gReplayLog.Count(), 0);
  EXPECT_EQ(gReplayLog.playback, 0);
  EXPECT_EQ(gReplayLog.plainCamera, 0);
}

}  // namespace

}  // namespace replay_input_log_test
