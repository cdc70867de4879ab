// Replay files: the bytes written at every header offset, what a read puts
// into the log and the key mapping, files of every length, hostile headers
// and a write that cannot finish.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "game/save/ReplayFile.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/Settings.h"
#include "game/system/GameGlobals.h"
#include "platform/os/AtomicFile.h"
#include "tests/game/save/ReplayFolder.h"
#include "tests/game/save/ReplayReadPrinter.h"
#include "tests/harness/GameHarness.h"

namespace replay_file_test {

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::ReadBytes;

int32_t I32(const Bytes& b, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(b.at(at)) | static_cast<uint32_t>(b.at(at + 1)) << 8 |
                              static_cast<uint32_t>(b.at(at + 2)) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24);
}

void PutI32(Bytes& b, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i)
    b.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

std::vector<int32_t> KeyMapping() {
  std::vector<int32_t> keys;
  for (int i = 0; i < kKeyMappingCount; ++i) keys.push_back(GetSetting("KEY_MAPPING", i));
  return keys;
}

std::vector<int32_t> Words(const CReplayInputLog& log) { return {log.Words(), log.Words() + log.Count()}; }

// A whole valid file: NORMAL, ORIGINAL, the built-in keys, n words 1..n.
Bytes ValidFile(int words) {
  ReplayHeader h;
  h.score = 1200;
  std::strcpy(h.date, "2026/03/04");
  std::strcpy(h.name, "          PLAYER");
  h.areaReached = 2;
  h.difficulty = 1;
  const int32_t keys[kReplayKeyCount] = {1, 0, 1, 2, 0, 7};
  std::memcpy(h.keys, keys, sizeof keys);
  std::vector<int32_t> w;
  for (int i = 1; i <= words; ++i) w.push_back(i);
  return EncodeReplayFile(h, w.data(), w.size());
}

class ReplayFiles : public testing::Test {
 protected:
  void SetUp() override { ResetSettings(); }
  void TearDown() override {
    plat::SetWriteFunctionForTest(nullptr);
    gReplayLog.Reset();
    ResetSettings();
  }
  testing_support::ScopedReplayFolder folder_;
};

TEST_F(ReplayFiles, WrittenBytesAtEveryHeaderOffsetAndReadBackWhole) {
  // Key mapping in KEY_MAPPING order: FIGHTER, ARMER, SP_ATK, SP_SYNC, PAUSE, BLADE_MOTION_STOP.
  const int32_t mapping[kKeyMappingCount] = {3, 4, 5, 1, 8, 0};
  for (int i = 0; i < kKeyMappingCount; ++i) SetSetting(mapping[i], "KEY_MAPPING", i);
  CReplayInputLog log;
  for (int32_t w : {0x1FFF, -1, 0x31}) log.Append(w);
  // Texts with bytes behind their terminators: the file holds zeros there.
  char date[16], name[20];
  std::memset(date, 'x', sizeof date);
  std::memset(name, 'y', sizeof name);
  std::strcpy(date, "2026/12/14");
  std::strcpy(name, "          ABCDEF");
  ASSERT_TRUE(WriteReplayFile("\\replay07.dat", name, log, 0x01020304, date, 6, 2, 1, 5));

  const Bytes b = ReadBytes(folder_.Path(7));
  ASSERT_EQ(b.size(), 784u + 12u);
  EXPECT_EQ(I32(b, 0), 0x01020304);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[4])), "2026/12/14");
  for (size_t at = 4 + 10; at < 20; ++at) EXPECT_EQ(b[at], 0) << "date byte " << at;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[20])), "          ABCDEF");
  for (size_t at = 20 + 16; at < 40; ++at) EXPECT_EQ(b[at], 0) << "name byte " << at;
  EXPECT_EQ(I32(b, 40), 6);
  EXPECT_EQ(I32(b, 44), 2);
  EXPECT_EQ(I32(b, 48), 1);
  EXPECT_EQ(I32(b, 52), 1) << "any return-shot flag is written as 1";
  // File order: BLADE_MOTION_STOP, FIGHTER, ARMER, SP_ATK, SP_SYNC, PAUSE.
  const int32_t keys[6] = {0, 3, 4, 5, 1, 8};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(I32(b, 56 + 4 * static_cast<size_t>(i)), keys[i]) << "key " << i;
  for (size_t at = 80; at < 784; ++at) ASSERT_EQ(b[at], 0) << "reserved byte " << at;
  EXPECT_EQ(I32(b, 784), 0x1FFF);
  EXPECT_EQ(I32(b, 788), -1);
  EXPECT_EQ(I32(b, 792), 0x31);

  ResetSettings();
  CReplayInputLog read;
  read.playback = 1;
  read.playbackPosition = 2;
  ASSERT_EQ(ReadReplayFile("\\replay07.dat", read, false, false), ReplayRead::kRead);
  EXPECT_EQ(Words(read), (std::vector<int32_t>{0x1FFF, -1, 0x31}));
  EXPECT_EQ(read.score, 0x01020304);
  EXPECT_STREQ(read.date, "2026/12/14");
  EXPECT_STREQ(read.name, "          ABCDEF");
  EXPECT_EQ(read.areaReached, 6);
  EXPECT_EQ(read.difficulty, 2);
  EXPECT_EQ(read.type, 1);
  EXPECT_EQ(read.returnShot, 1);
  EXPECT_EQ(read.playback, 0) << "the caller starts a playback";
  EXPECT_EQ(read.playbackPosition, 0);
  EXPECT_EQ(KeyMapping(), std::vector<int32_t>(mapping, mapping + kKeyMappingCount));
}

TEST_F(ReplayFiles, ReadsTheWholeWordsOfFilesOfEveryLength) {
  struct Case {
    const char* what;
    size_t size;
    ReplayRead result;
    std::vector<int32_t> words;
  };
  const Case cases[] = {
      {"a game of no frames", 784, ReplayRead::kRead, {}},
      {"three words, the last once", 784 + 12, ReplayRead::kRead, {1, 2, 3}},
      {"a trailing part-word dropped", 784 + 12 + 3, ReplayRead::kRead, {1, 2, 3}},
      {"a part-word only", 784 + 1, ReplayRead::kRead, {}},
      {"shorter than its header", 783, ReplayRead::kRefused, {}},
      {"empty", 0, ReplayRead::kRefused, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = ValidFile(4);
    bytes.resize(c.size);
    folder_.Put(3, bytes);
    CReplayInputLog log;
    log.Append(99);
    log.score = -5;
    EXPECT_EQ(ReadReplayFile("\\replay03.dat", log, false, false), c.result);
    EXPECT_EQ(Words(log), c.words);
    EXPECT_EQ(log.score, c.result == ReplayRead::kRead ? 1200 : -5) << "a refused file leaves the header fields";
  }
}

// A file keeps no frame count and no checksum: one cut short in the middle
// of a word, with random words behind a whole header, lists as whole and
// plays its words back to the last, then plays on with no input.
TEST_F(ReplayFiles, AFileCutShortWithRandomWordsPlaysUntilItsInputEnds) {
  Bytes bytes = ValidFile(0);
  std::mt19937 random(93);
  for (int i = 0; i < 4 * 600 + 3; ++i) bytes.push_back(static_cast<uint8_t>(random()));
  folder_.Put(4, bytes);
  CReplayInputLog listed;
  ASSERT_EQ(ReadReplayFile("\\replay04.dat", listed, true, false), ReplayRead::kRead) << "it lists as whole";

  harness::GameHarness game({.playback = 4, .draw = harness::DrawMode::kDrop});
  ASSERT_EQ(gReplayLog.playback, 1);
  ASSERT_EQ(gReplayLog.Count(), 600) << "the part-word dropped";
  const int32_t scene = gCurrentScene;
  game.Step(900);
  EXPECT_EQ(gReplayLog.playbackPosition, 600) << "every word played back";
  EXPECT_EQ(gCurrentScene, scene) << "and the game plays on";
  EXPECT_NE(gPlayer, nullptr);
}

TEST_F(ReplayFiles, AMissingFileReadsAsMissingWithAnEmptyLog) {
  CReplayInputLog log;
  for (int i = 0; i < 5; ++i) log.Append(i);
  log.difficulty = 2;
  EXPECT_EQ(ReadReplayFile("\\replay42.dat", log, false, false), ReplayRead::kMissing);
  EXPECT_EQ(log.Count(), 0);
  EXPECT_EQ(log.difficulty, 2) << "the previous header stays";
  EXPECT_EQ(KeyMapping(), (std::vector<int32_t>{0, 1, 2, 0, 7, 1}));
}

// A folder in a slot's place opens but cannot be read: unreadable, and the
// log says what it is rather than calling it a short file.
TEST_F(ReplayFiles, AFolderInASlotsPlaceIsRefusedAsWhatItIs) {
  std::filesystem::create_directory(folder_.Path(7));
  CReplayInputLog log;
  for (const bool headerOnly : {true, false}) {
    EXPECT_EQ(ReadReplayFile("\\replay07.dat", log, headerOnly, false), ReplayRead::kRefused);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(KeyMapping(), (std::vector<int32_t>{0, 1, 2, 0, 7, 1}));
  }
  EXPECT_NE(folder_.Log().find("Read Replay\tFailed;\tFILENAME: " + folder_.Path(7) + " (Is a directory)\n"),
            std::string::npos)
      << folder_.Log();
  EXPECT_EQ(folder_.Log().find("shorter than its header"), std::string::npos) << folder_.Log();
}

TEST_F(ReplayFiles, OnlyAFullReadAppliesTheRecordedKeysInTheirOrder) {
  Bytes bytes = ValidFile(2);
  const int32_t inFile[6] = {0, 8, 7, 6, 1, 5};  // BLADE_MOTION_STOP, FIGHTER, ARMER, SP_ATK, SP_SYNC, PAUSE
  for (int i = 0; i < 6; ++i) PutI32(bytes, 56 + 4 * static_cast<size_t>(i), inFile[i]);
  folder_.Put(11, bytes);

  CReplayInputLog log;
  ASSERT_EQ(ReadReplayFile("\\replay11.dat", log, true, false), ReplayRead::kRead);
  EXPECT_EQ(KeyMapping(), (std::vector<int32_t>{0, 1, 2, 0, 7, 1})) << "a header-only read leaves the keys";
  EXPECT_EQ(log.Count(), 0) << "and reads no words";
  EXPECT_EQ(log.score, 1200);

  ASSERT_EQ(ReadReplayFile("\\replay11.dat", log, false, false), ReplayRead::kRead);
  EXPECT_EQ(KeyMapping(), (std::vector<int32_t>{8, 7, 6, 1, 5, 0}));
  EXPECT_EQ(log.Count(), 2);
  EXPECT_FALSE(std::filesystem::exists(folder_.appData() + "/ORBAL VENTE/KORVANTH Second/KorvanthSecond.ini"))
      << "the settings file is not written";
}

TEST_F(ReplayFiles, HeaderValuesOutOfRangeRefuseTheWholeFile) {
  struct Case {
    const char* what;
    size_t offset;
    int32_t value;
    bool accepted;
  };
  const Case cases[] = {
      {"area 0 (a whole game)", 40, 0, true},
      {"area 6 (the ending)", 40, 6, true},
      {"area 7", 40, 7, false},
      {"area -1", 40, -1, false},
      {"difficulty 2", 44, 2, true},
      {"difficulty 3", 44, 3, false},
      {"difficulty 7", 44, 7, false},
      {"type 1", 48, 1, true},
      {"type 2", 48, 2, false},
      {"type -1", 48, -1, false},
      {"return shot 5 reads as on", 52, 5, true},
      {"blade motion 1", 56, 1, true},
      {"blade motion 2", 56, 2, false},
      {"FIGHTER 8", 60, 8, true},
      {"FIGHTER 9", 60, 9, false},
      {"ARMER -1", 64, -1, false},
      {"SP_ATK 99", 68, 99, false},
      {"SP_SYNC 2", 72, 2, false},
      {"PAUSE 8", 76, 8, true},
      {"PAUSE 0x7fffffff", 76, 0x7fffffff, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSettings();
    Bytes bytes = ValidFile(3);
    PutI32(bytes, c.offset, c.value);
    folder_.Put(20, bytes);
    CReplayInputLog log;
    log.difficulty = -9;
    const ReplayRead result = ReadReplayFile("\\replay20.dat", log, false, false);
    EXPECT_EQ(result, c.accepted ? ReplayRead::kRead : ReplayRead::kRefused);
    EXPECT_EQ(log.Count(), c.accepted ? 3 : 0);
    if (!c.accepted) {
      EXPECT_EQ(log.difficulty, -9) << "nothing of a refused header is taken";
      EXPECT_EQ(KeyMapping(), (std::vector<int32_t>{0, 1, 2, 0, 7, 1})) << "nor its keys";
    }
  }
  EXPECT_NE(folder_.Log().find("Read Replay\tRefused;"), std::string::npos);
}

// Of the return-shot word only 0 reads as off; any other value, a listing's
// or a playback's, reads as on.
TEST_F(ReplayFiles, TheReturnShotIsOnForAnyWordButZero) {
  const struct {
    int32_t word;
    uint8_t read;
  } cases[] = {{0, 0}, {1, 1}, {5, 1}, {-1, 1}, {0x7fffffff, 1}, {256, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "return-shot word " << c.word);
    Bytes bytes = ValidFile(1);
    PutI32(bytes, 52, c.word);
    folder_.Put(21, bytes);
    for (const bool headerOnly : {true, false}) {
      CReplayInputLog log;
      log.returnShot = 7;
      ASSERT_EQ(ReadReplayFile("\\replay21.dat", log, headerOnly, false), ReplayRead::kRead);
      EXPECT_EQ(static_cast<int>(log.returnShot), static_cast<int>(c.read)) << (headerOnly ? "listed" : "read for playback");
    }
  }
}

TEST_F(ReplayFiles, UnterminatedTextsAreCutInsideTheirFields) {
  Bytes bytes = ValidFile(1);
  std::memset(&bytes[4], 'D', 16);
  std::memset(&bytes[20], 'N', 20);
  folder_.Put(0, bytes);
  CReplayInputLog log;
  ASSERT_EQ(ReadReplayFile("\\replay00.dat", log, true, false), ReplayRead::kRead);
  EXPECT_EQ(std::string(log.date), std::string(15, 'D'));
  EXPECT_EQ(std::string(log.name), std::string(19, 'N'));
}

TEST_F(ReplayFiles, SavingOverAFileReplacesItWhole) {
  folder_.Put(5, ValidFile(100));
  CReplayInputLog log;
  log.Append(4);
  ASSERT_TRUE(WriteReplayFile("\\replay05.dat", "NAME", log, 10, "2026/01/02", 1, 0, 0, 0));
  EXPECT_EQ(ReadBytes(folder_.Path(5)).size(), 784u + 4u);
}

TEST_F(ReplayFiles, AWriteThatCannotFinishKeepsTheOldFileAndSaysSo) {
  const Bytes old = ValidFile(10);
  folder_.Put(9, old);
  plat::SetWriteFunctionForTest([](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  });
  CReplayInputLog log;
  log.Append(1);
  EXPECT_FALSE(WriteReplayFile("\\replay09.dat", "NAME", log, 10, "2026/01/02", 1, 0, 0, 0));
  plat::SetWriteFunctionForTest(nullptr);
  EXPECT_EQ(ReadBytes(folder_.Path(9)), old);
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Folder())) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file left behind";
  EXPECT_NE(folder_.Log().find("Write Replay\tFailed;"), std::string::npos);

  // Without its folder nothing is written either.
  std::filesystem::remove_all(folder_.Folder());
  EXPECT_FALSE(WriteReplayFile("\\replay09.dat", "NAME", log, 10, "2026/01/02", 1, 0, 0, 0));
}

}  // namespace

}  // namespace replay_file_test
