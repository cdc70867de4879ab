/*
 * Drives loading, validating and writing of the save file through files in a scoped folder, and
 * checks both the globals and the bytes on disk. Byte helpers build and read files at explicit
 * offsets, independently of the game's own writer. A typical test puts a file at the save path,
 * loads it, checks the header and ranking table, then writes and reads the result back. These
 * globals outlive a test, so the fixture, or a small guard where no files are involved, saves and
 * restores them. A load also decides whether later writes of the same run are allowed, so the
 * order of load and write matters throughout.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/save/SaveData.h"
#include "platform/os/AtomicFile.h"
#include "support/ProgramFolder.h"
#include "tests/game/save/SaveFields.h"

namespace save_data_test {

using testing_support::ReadBytes;
using testing_support::ReadText;
using testing_support::SameSaveFields;
using testing_support::SameSaveFileBytes;
using testing_support::WriteBytes;
using Bytes = std::vector<uint8_t>;

namespace {

// Starts at the highest byte and shifts downwards, so the lowest address ends up as the lowest
// byte: 09 00 00 00 gives 9. With width 1 it returns the byte itself. An offset past the end
// throws from at() instead of reading beyond the vector.
uint32_t GetLE(const Bytes& b, size_t offset, int width) {
  uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = v << 8 | b.at(offset + static_cast<size_t>(i));
  return v;
}

// The cast to unsigned comes before the shift so that negative values split into their two's
// complement bytes: -2 becomes FE FF FF FF.
void PutI32(Bytes& b, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i)
    b.at(offset + static_cast<size_t>(i)) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// Writes the text and its terminator; the rest of the field keeps its bytes.
void PutText(Bytes& b, size_t offset, const char* text) { std::memcpy(&b.at(offset), text, std::strlen(text) + 1); }

// The length is bounded by the field's size, so a field without a terminator yields its full width
// and does not run into the next one.
std::string TextAt(const Bytes& b, size_t offset, size_t size) {
  const char* p = reinterpret_cast<const char*>(&b.at(offset));
  return std::string(p, strnlen(p, size));
}

// Entries follow the header without gaps. With a 356 byte header and 108 byte entries, entry 343
// starts at 356 + 343 * 108 = 37400.
size_t EntryOffset(int index) { return kSaveHeaderSize + static_cast<size_t>(index) * kRankingEntrySize; }

// Place counts from 0, so the scores fall from 100000 to 55000 at place 9. The value
// initialisation matters: entries are compared whole, reserved bytes included.
RankingEntry DefaultEntry(int place) {
  RankingEntry e{};
  e.score = static_cast<uint32_t>(100000 - 5000 * place);
  std::strcpy(e.date, "2010/08/14");
  std::strcpy(e.name, "NO_PLAYER_______");
  e.area = 1;
  return e;
}

// A header that every validation rule leaves as it is.
SaveHeader ConsistentHeader() {
  // Values sit just inside the rules: area 4 is the lowest that keeps the area-5 unlock, clears
  // (2) do not exceed plays (5), and each one-credit flag has a clear behind it. A case can
  // therefore break one rule and see what follows from that alone.
  SaveHeader h{};
  std::strcpy(h.version, "ORBAL VENTE ver1.03");
  h.credits = 3;
  h.highestArea = 4;
  for (int i = 0; i < kSaveSlotCount; ++i) {
    h.playCount[i] = 5;
    h.clearCount[i] = 2;
    h.oneCreditClear[i] = 1;
  }
  for (uint8_t& f : h.unlock) f = 1;
  h.gameCleared = 1;
  return h;
}

// A whole file in the given layout whose every byte is set (unused ones to a
// pattern), consistent for validation, with credits 9.
Bytes PatternFile(size_t size, const char* version) {
  // The factor 131 is odd, so the pattern passes through all 256 byte values before it repeats,
  // and a shifted or dropped byte shows up in a comparison.
  Bytes b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(i * 131 + 7);
  // The writer pads the version with zeros, so pattern bytes left in this field would make an
  // unchanged load and write differ.
  std::memset(&b[1], 0, 35);
  PutText(b, 1, version);
  PutI32(b, 36, 9);
  PutI32(b, 40, 4);
  // Plays start at 100 and clears at 10, which keeps clears below plays and above zero; validation
  // then has no counter to cap and no one-credit flag to remove.
  for (int i = 0; i < kSaveSlotCount; ++i) {
    PutI32(b, 44 + 4 * static_cast<size_t>(i), 100 + i);
    PutI32(b, 108 + 4 * static_cast<size_t>(i), 10 + i);
  }
  b[172 + 5] = 0;  // name "....." with other bytes after its terminator
  // A zero here would mean the game was not cleared, and validation would wipe the clear counters
  // set above.
  b[208] = 1;
  // Ends the date after 10 characters and the name after 16, both inside their fields of 16 and 20
  // bytes. Without a terminator the load would cut the text and change a byte; the pattern behind
  // the terminators has to survive the round trip.
  const size_t entries = (size - kSaveHeaderSize) / kRankingEntrySize;
  for (size_t i = 0; i < entries; ++i) {
    b[EntryOffset(static_cast<int>(i)) + 68 + 10] = 0;
    b[EntryOffset(static_cast<int>(i)) + 84 + 16] = 0;
  }
  return b;
}

// Gives each test its own program and data folders, and keeps copies of the save module's globals
// that tests overwrite.
class SaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    header_ = gSaveHeader;
    announced_ = gAnnouncedHeader;
    announceGap_ = gAnnounceGap;
    ranking_.assign(std::begin(gRankingTable), std::end(gRankingTable));
    // The save folder is made up front because many tests place a file in it before the first
    // load.
    std::filesystem::create_directories(folder_.appData() + "/ORBAL VENTE/KORVANTH Second");
  }
  // The save module as the test found it: a load of nothing clears what a
  // file that could not be read leaves set (this run would never write the
  // save), then the data in memory comes back.
  void TearDown() override {
    // Comes first so that a replaced write function cannot outlast the test, even one that ended
    // early.
    plat::SetWriteFunctionForTest(nullptr);
    std::filesystem::remove_all(folder_.appData() + "/ORBAL VENTE/KORVANTH Second");
    InitSaveData();
    // The copies go back after the load, not before it: a load that finds no file sets the header,
    // the announced header, the gap and the ranking table to their defaults.
    gSaveHeader = header_;
    gAnnouncedHeader = announced_;
    gAnnounceGap = announceGap_;
    std::copy(ranking_.begin(), ranking_.end(), std::begin(gRankingTable));
  }

  std::string SavePath() const { return folder_.appData() + "/ORBAL VENTE/KORVANTH Second/KorvanthSecond.sav"; }
  std::string Log() const { return ReadText(folder_.program() + "zetlog.txt"); }

  // The version in memory ends in "en", while the writer puts the text without it into the file.
  // The two therefore differ until a written file has been loaded again.
  SaveHeader DefaultHeader() const {
    SaveHeader h{};
    std::strcpy(h.version, "ORBAL VENTE ver1.03en");
    h.credits = 2;
    return h;
  }

  void ExpectDefaults() const {
    EXPECT_PRED_FORMAT2(SameSaveFields, gSaveHeader, DefaultHeader());
    // Place varies slowest in the table: 10 areas times 32 ranking slots make 320 entries per
    // place, so index 640 belongs to place 2 with score 90000.
    for (int i = 0; i < kRankingEntryCount; ++i) ASSERT_EQ(gRankingTable[i], DefaultEntry(i / 320)) << i;
  }

  testing_support::ScopedProgramFolder folder_;
  SaveHeader header_{}, announced_{};
  int32_t announceGap_ = 0;
  std::vector<RankingEntry> ranking_;
};

TEST_F(SaveDataTest, FirstStartKeepsDefaultsAndWritesThemAtExit) {
  // A value other than zero, so that the zero expected below must come from the load.
  gAnnounceGap = 77;
  InitSaveData();
  ExpectDefaults();
  EXPECT_PRED_FORMAT2(SameSaveFields, gAnnouncedHeader, gSaveHeader);
  EXPECT_EQ(gAnnounceGap, 0);

  ASSERT_TRUE(WriteSaveData());
  const Bytes b = ReadBytes(SavePath());
  // Written as a number and not as the constant, so a change in the layout constants fails here:
  // 356 + 3200 * 108 = 345956.
  ASSERT_EQ(b.size(), 345956u);
  EXPECT_EQ(TextAt(b, 1, 35), "ORBAL VENTE ver1.03");
  EXPECT_EQ(GetLE(b, 36, 4), 2u);
  for (int place = 0; place < 10; ++place) {
    for (int slot = 0; slot < 32; ++slot) {
      for (int area = 0; area < 10; ++area) {
        // Area varies fastest, then ranking slot, then place: area 3, slot 2, place 1 is entry 3 +
        // 20 + 320 = 343.
        const size_t at = EntryOffset(area + 10 * slot + 320 * place);
        ASSERT_EQ(GetLE(b, at, 4), static_cast<uint32_t>(100000 - 5000 * place));
        for (size_t k = 4; k < 68; ++k) ASSERT_EQ(b[at + k], 0) << k;
        ASSERT_EQ(TextAt(b, at + 68, 16), "2010/08/14");
        ASSERT_EQ(TextAt(b, at + 84, 20), "NO_PLAYER_______");
        ASSERT_EQ(GetLE(b, at + 104, 4), 1u);
      }
    }
  }

  // The next start reads it back.
  gSaveHeader.credits = 0;
  InitSaveData();
  EXPECT_EQ(gSaveHeader.credits, 2);
  // Credits of 2 would also result from the defaults. The version without "en" is what proves that
  // the file was read.
  EXPECT_STREQ(gSaveHeader.version, "ORBAL VENTE ver1.03");
}

// Gives the fields values that differ from byte to byte, so that swapped fields, a wrong width or
// a wrong byte order cannot go unnoticed.
TEST_F(SaveDataTest, EveryFieldLandsAtItsOffset) {
  InitSaveData();
  SaveHeader& h = gSaveHeader;
  h.leadByte = 0xA5;
  // Out of range on purpose, like the clear counters above the play counters below: the file must
  // hold these values as they are, which shows that writing does not apply the validation rules.
  h.credits = -2;
  h.highestArea = 0x05060708;
  for (int i = 0; i < 12; ++i) h.playCount[i] = 0x11000000 + i, h.clearCount[i] = 0x33000000 + i;
  for (int i = 0; i < 4; ++i) h.reserved92[i] = 0x22000000 + i, h.reserved156[i] = 0x44000000 + i;
  // 19 characters and the terminator fill the 20 byte field exactly.
  std::strcpy(h.lastName, "ABCDEFGHIJKLMNOPQRS");
  h.lastNameLength = 0x7F6E5D4C;
  for (int i = 0; i < 7; ++i) h.unlock[i] = static_cast<uint8_t>(0x30 + i);
  for (int i = 0; i < 5; ++i) h.reserved203[i] = static_cast<uint8_t>(0x40 + i);
  h.gameCleared = 0x50;
  for (int i = 0; i < 3; ++i) h.reserved209[i] = static_cast<uint8_t>(0x58 + i);
  for (int i = 0; i < 12; ++i) h.oneCreditClear[i] = static_cast<uint8_t>(0x60 + i);
  for (int i = 0; i < 132; ++i) h.reserved224[i] = static_cast<uint8_t>(0x70 + i);
  RankingEntry& e = gRankingTable[1234];
  e.score = 0xA1B2C3D4;
  for (int i = 0; i < 64; ++i) e.reserved4[i] = static_cast<uint8_t>(i + 1);
  std::strcpy(e.date, "2031/12/31");
  std::strcpy(e.name, "ABCDEFGHIJKLMNOP");
  e.area = -7;
  ASSERT_TRUE(WriteSaveData());
  const Bytes b = ReadBytes(SavePath());
  ASSERT_EQ(b.size(), kSaveFileSize);

  // Together with the version at 1-35 and the name at 172-191, compared separately below, these
  // rows cover all 356 header bytes. In the row at offset 44, value 3 lies at 44 + 3 * 4 = 56 and
  // must be 0x11000003.
  struct Field {
    size_t offset;
    int count;
    int width;
    uint32_t first;  // value k of the field is first + k
  } fields[] = {
      {0, 1, 1, 0xA5},        {36, 1, 4, 0xFFFFFFFE},   {40, 1, 4, 0x05060708},  {44, 12, 4, 0x11000000},
      {92, 4, 4, 0x22000000}, {108, 12, 4, 0x33000000}, {156, 4, 4, 0x44000000}, {192, 1, 4, 0x7F6E5D4C},
      {196, 7, 1, 0x30},      {203, 5, 1, 0x40},        {208, 1, 1, 0x50},       {209, 3, 1, 0x58},
      {212, 12, 1, 0x60},     {224, 132, 1, 0x70},
  };
  for (const Field& f : fields) {
    for (int k = 0; k < f.count; ++k)
      EXPECT_EQ(GetLE(b, f.offset + static_cast<size_t>(k * f.width), f.width), f.first + static_cast<uint32_t>(k))
          << "offset " << f.offset << " value " << k;
  }
  // The version text is written on save, padded with zeros.
  EXPECT_EQ(std::memcmp(&b[1], "ORBAL VENTE ver1.03", 20), 0);
  // The text takes bytes 1 to 19. The version in memory was two characters longer after the load
  // of defaults, so its "en" would show at 20 and 21 if the field were copied from memory.
  for (size_t i = 20; i < 36; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(std::memcmp(&b[172], "ABCDEFGHIJKLMNOPQRS", 20), 0);

  // An entry far from the start, at 356 + 1234 * 108 = 133628, so that even one byte of error in
  // the entry size moves it well away.
  const size_t at = EntryOffset(1234);
  EXPECT_EQ(GetLE(b, at, 4), 0xA1B2C3D4u);
  for (size_t k = 0; k < 64; ++k) EXPECT_EQ(b[at + 4 + k], k + 1);
  EXPECT_EQ(std::memcmp(&b[at + 68], "2031/12/31", 11), 0);
  EXPECT_EQ(std::memcmp(&b[at + 84], "ABCDEFGHIJKLMNOP", 17), 0);
  EXPECT_EQ(GetLE(b, at + 104, 4), static_cast<uint32_t>(-7));
}

// The file is written twice: once unchanged, which must reproduce it byte for byte, and once with
// other credits, which must leave the earlier file as the backup and no temporary file behind.
TEST_F(SaveDataTest, LoadThenWriteIsByteIdenticalAndKeepsThePreviousFile) {
  const Bytes original = PatternFile(kSaveFileSize, "ORBAL VENTE ver1.03");
  WriteBytes(SavePath(), original);
  InitSaveData();
  EXPECT_EQ(gSaveHeader.credits, 9);
  EXPECT_PRED_FORMAT2(SameSaveFields, gAnnouncedHeader, gSaveHeader);
  ASSERT_TRUE(WriteSaveData());
  EXPECT_PRED_FORMAT2(SameSaveFileBytes, ReadBytes(SavePath()), original);

  gSaveHeader.credits = 10;
  ASSERT_TRUE(WriteSaveData());
  EXPECT_EQ(GetLE(ReadBytes(SavePath()), 36, 4), 10u);
  EXPECT_PRED_FORMAT2(SameSaveFileBytes, ReadBytes(SavePath() + ".bak"), original);
  EXPECT_FALSE(std::filesystem::exists(SavePath() + ".tmp"));
}

// Old files hold 16 ranking slots per place and new ones 32, so entries must be moved to new
// indexes, not copied straight across.
TEST_F(SaveDataTest, OldLayoutIsConvertedAndRankingSlots16To31KeepDefaults) {
  Bytes b(kOldSaveFileSize, 0);
  PutText(b, 1, "ORBAL VENTE ver1.00");
  PutI32(b, 36, 7);
  for (int i = 0; i < kOldRankingEntryCount; ++i) {
    // The score carries the entry's index in the old file, so each loaded entry tells where it
    // came from.
    PutI32(b, EntryOffset(i), 1000000 + i);
    PutText(b, EntryOffset(i) + 84, "OLD");
  }
  WriteBytes(SavePath(), b);
  InitSaveData();
  EXPECT_EQ(gSaveHeader.credits, 7);
  for (int k = 0; k < 10; ++k) {
    for (int r = 0; r < 32; ++r) {
      for (int p = 0; p < 10; ++p) {
        const RankingEntry& e = gRankingTable[k + 10 * r + 320 * p];
        if (r < 16) {
          // Area 2, slot 3, place 1 was entry 2 + 30 + 160 = 192 and must now be at 2 + 30 + 320 =
          // 352 with score 1000192. A straight copy would leave it at 192, which is slot 19 of
          // place 0.
          ASSERT_EQ(e.score, static_cast<uint32_t>(1000000 + k + 10 * r + 160 * p)) << "area slot " << k << ", ranking slot " << r << ", place " << p;
          ASSERT_STREQ(e.name, "OLD");
        } else {
          ASSERT_EQ(e, DefaultEntry(p)) << "area slot " << k << ", ranking slot " << r << ", place " << p;
        }
      }
    }
  }
  ASSERT_TRUE(WriteSaveData());
  const Bytes written = ReadBytes(SavePath());
  EXPECT_EQ(written.size(), kSaveFileSize);
  EXPECT_EQ(TextAt(written, 1, 35), "ORBAL VENTE ver1.03");
}

// The size and the version text together tell a save file from anything
// else: a file of the right size that the game never wrote is damaged too.
TEST_F(SaveDataTest, SizeAndVersionDecideBetweenLoadingAndMovingAside) {
  struct Case {
    size_t size;
    const char* version;
    bool loads;
  } cases[] = {
      {0, "", false},
      {355, "ORBAL VENTE ver1.03", false},
      {356, "ORBAL VENTE ver1.03", false},
      {kOldSaveFileSize, "ORBAL VENTE ver1.03", false},  // shorter than its header says
      {kOldSaveFileSize, "ORBAL VENTE ver1.00", true},
      {kSaveFileSize - 1, "ORBAL VENTE ver1.03", false},
      {kSaveFileSize, "ORBAL VENTE ver1.03", true},
      {kSaveFileSize, "ORBAL VENTE ver1.03en", true},  // the defaults, as a first run wrote them
      {kSaveFileSize, "ORBAL VENTE ver1.00", true},    // the first 1600 entries are read
      {kSaveFileSize, "", false},
      {kSaveFileSize, "ORBAL VENTE ver1.02", false},
      {kSaveFileSize, "ORBAL VENTE ver1.03 ", false},
      {kSaveFileSize, "orbal vente ver1.03", false},
      {kOldSaveFileSize, "ORBAL VENTE ver1.03en", false},
      {kSaveFileSize + 1, "ORBAL VENTE ver1.03", false},
      {1 << 20, "ORBAL VENTE ver1.03", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " " << c.version);
    // Both must go before each case: a leftover .bad would push the next broken file to another
    // name. No backup can appear either, since the writes below find no previous file to keep, so
    // a refused file leads to the defaults.
    std::filesystem::remove(SavePath());
    std::filesystem::remove(SavePath() + ".bad");
    Bytes b(c.size, 0);
    // The empty file has no room for a version or credits, and the helpers would throw on it.
    if (c.size > 36) {
      PutText(b, 1, c.version);
      PutI32(b, 36, 9);
    }
    WriteBytes(SavePath(), b);
    InitSaveData();
    if (c.loads) {
      // The file says 9 and the defaults say 2, so the credits tell which of them was taken.
      EXPECT_EQ(gSaveHeader.credits, 9);
      EXPECT_TRUE(std::filesystem::exists(SavePath()));
      EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bad"));
      continue;
    }
    ExpectDefaults();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(ReadBytes(SavePath() + ".bad"), b);
    EXPECT_NE(Log().find("Broken file;\tFILENAME: " + SavePath() + " (" + std::to_string(c.size) +
                         " bytes), moved to " + SavePath() + ".bad"),
              std::string::npos)
        << Log();
    // The next write makes a new file and leaves the broken one alone.
    ASSERT_TRUE(WriteSaveData());
    EXPECT_EQ(ReadBytes(SavePath()).size(), kSaveFileSize);
    EXPECT_EQ(ReadBytes(SavePath() + ".bad"), b);
  }
}

// The second broken file must get the name .bad2 while the first keeps .bad, so neither is lost.
TEST_F(SaveDataTest, AnEarlierBrokenFileIsNeverReplaced) {
  const Bytes first(10, 'a'), second(20, 'b');
  WriteBytes(SavePath(), first);
  InitSaveData();
  WriteBytes(SavePath(), second);
  InitSaveData();
  EXPECT_EQ(ReadBytes(SavePath() + ".bad"), first);
  EXPECT_EQ(ReadBytes(SavePath() + ".bad2"), second);
}

// A damaged save file must not cost the player the progress the last good
// write kept in the backup: not at this start, not at the next one, and not
// when this run is killed before it writes.
TEST_F(SaveDataTest, ADamagedFileFallsBackToAWholeBackup) {
  const Bytes good = PatternFile(kSaveFileSize, "ORBAL VENTE ver1.03");
  // The last: of the right size, but with no version text the game writes.
  for (size_t damaged : {size_t{0}, size_t{100}, kSaveFileSize - 1, kSaveFileSize}) {
    SCOPED_TRACE("a damaged file of " + std::to_string(damaged) + " bytes");
    // Each round starts without the last round's files; a remaining .bad would send this round's
    // damaged file to .bad2.
    for (const char* suffix : {"", ".bak", ".bad"}) std::filesystem::remove(SavePath() + suffix);
    WriteBytes(SavePath() + ".bak", good);
    const Bytes broken(damaged, 0x5A);
    WriteBytes(SavePath(), broken);

    InitSaveData();
    EXPECT_EQ(gSaveHeader.credits, 9);
    EXPECT_NE(Log().find("Load SaveData\tFrom backup;\tFILENAME: " + SavePath() + ".bak\n"), std::string::npos)
        << Log();
    EXPECT_EQ(ReadBytes(SavePath() + ".bad"), broken);
    // The load itself puts the backup's content back at the save path. That is why the second load
    // below finds a whole file though nothing was written in between.
    EXPECT_PRED_FORMAT2(SameSaveFileBytes, ReadBytes(SavePath()), good) << "in place before the game ends";

    InitSaveData();  // the run above killed before its write
    EXPECT_EQ(gSaveHeader.credits, 9);

    gSaveHeader.credits = 10;
    ASSERT_TRUE(WriteSaveData());
    // The restored file was the previous one at this write, so the backup still holds credits 9.
    EXPECT_PRED_FORMAT2(SameSaveFileBytes, ReadBytes(SavePath() + ".bak"), good);
    InitSaveData();
    EXPECT_EQ(gSaveHeader.credits, 10);
    ASSERT_TRUE(WriteSaveData());
    // The backup stays one write behind: the file replaced here was the one with credits 10.
    EXPECT_EQ(GetLE(ReadBytes(SavePath() + ".bak"), 36, 4), 10u);
  }

  // A backup that is damaged too gives the defaults, and stays for a look.
  for (const char* suffix : {"", ".bak", ".bad"}) std::filesystem::remove(SavePath() + suffix);
  // Three bytes too long, so its size alone rules it out. Unlike the damaged save file it is not
  // moved aside.
  WriteBytes(SavePath() + ".bak", Bytes(kSaveFileSize + 3, 1));
  WriteBytes(SavePath(), Bytes(5, 2));
  InitSaveData();
  ExpectDefaults();
  EXPECT_EQ(ReadBytes(SavePath() + ".bak"), Bytes(kSaveFileSize + 3, 1));
  EXPECT_EQ(ReadBytes(SavePath() + ".bad"), Bytes(5, 2));
}

TEST_F(SaveDataTest, GarbageBehindTheVersionLoadsBoundedAndConsistent) {
  // No terminator anywhere after the version: every text field must be cut
  // inside its size.
  Bytes b(kSaveFileSize);
  // Letters throughout leave no zero byte, so the numbers are huge and the texts run on into each
  // other.
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>('A' + i % 26);
  PutText(b, 1, "ORBAL VENTE ver1.03");
  WriteBytes(SavePath(), b);
  InitSaveData();
  EXPECT_EQ(std::string(gSaveHeader.version), "ORBAL VENTE ver1.03");
  // One byte of the 20 is given up for the terminator, and likewise one of the 16 in the dates
  // below.
  EXPECT_EQ(strnlen(gSaveHeader.lastName, 20), 19u);
  for (const RankingEntry& e : gRankingTable) {
    ASSERT_EQ(strnlen(e.date, 16), 15u);
    ASSERT_EQ(strnlen(e.name, 20), 19u);
  }
  for (int i = 0; i < kSaveSlotCount; ++i) {
    EXPECT_LE(gSaveHeader.clearCount[i], gSaveHeader.playCount[i]) << i;
    if (gSaveHeader.clearCount[i] == 0) {
      EXPECT_EQ(gSaveHeader.oneCreditClear[i], 0) << i;
    }
  }
  // Data that had to be repaired still counts as loaded, so this run may write the save.
  EXPECT_TRUE(WriteSaveData());
}

// What cannot be read may still be the player's: it stays, this run's
// progress is not kept (and the log says so), and a whole backup gives the
// progress the last good write left.
TEST_F(SaveDataTest, AFileThatCannotBeReadIsNeverOverwrittenAndTheBackupIsPlayed) {
  const Bytes good = PatternFile(kSaveFileSize, "ORBAL VENTE ver1.03");
  for (const bool backup : {false, true}) {
    SCOPED_TRACE(backup ? "a whole backup" : "no backup");
    std::filesystem::remove(SavePath() + ".bak");
    // The log is removed so that messages from the first round cannot satisfy the checks of the
    // second.
    std::filesystem::remove(folder_.program() + "zetlog.txt");
    // A directory stands in the save file's place. In the second round it is already there, which
    // this call accepts.
    std::filesystem::create_directories(SavePath());  // open succeeds, reading fails
    if (backup) WriteBytes(SavePath() + ".bak", good);
    InitSaveData();
    if (backup) {
      EXPECT_EQ(gSaveHeader.credits, 9);
      EXPECT_NE(Log().find("Load SaveData\tFrom backup;\tFILENAME: " + SavePath() + ".bak\n"), std::string::npos)
          << Log();
    } else {
      ExpectDefaults();
    }
    EXPECT_NE(Log().find("Load SaveData\tFailed;\tFILENAME: " + SavePath() +
                         " (Is a directory), not written this run, so this session's progress is not kept\n"),
              std::string::npos)
        << Log();
    // Progress that a write would have to store, so that the refusal below is about the file and
    // not about having nothing new.
    gSaveHeader.credits = 11;
    EXPECT_FALSE(WriteSaveData());
    EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
    if (backup) {
      // A refused write must not touch the backup either, since it is the one readable copy of the
      // progress.
      EXPECT_PRED_FORMAT2(SameSaveFileBytes, ReadBytes(SavePath() + ".bak"), good);
    } else {
      EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bak"));
    }
    EXPECT_NE(Log().find("Write SaveData\tSkipped;"), std::string::npos) << Log();
  }
}

// Counts calls for the write function that fails half way. It lives outside because that lambda
// captures nothing; each case resets it.
int gWriteCalls = 0;

TEST_F(SaveDataTest, AFailedWriteLeavesTheOldFile) {
  // Each function replaces the system's write. The comma expressions set errno first and then
  // return -1, as a failing write does; returning 0 is the case in which no error is reported but
  // nothing gets written.
  struct Case {
    const char* name;
    plat::WriteFunction write;
  } cases[] = {
      {"disk full", [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; }},
      {"nothing written", [](int, const void*, size_t) -> ssize_t { return 0; }},
      {"error half way",
       [](int fd, const void* d, size_t n) -> ssize_t {
         // The first call really writes half of the data, so a partial temporary file exists when
         // the second call fails.
         if (gWriteCalls++ == 0) return ::write(fd, d, n / 2);
         return errno = EIO, -1;
       }},
  };
  InitSaveData();
  gSaveHeader.credits = 5;
  ASSERT_TRUE(WriteSaveData());
  const Bytes good = ReadBytes(SavePath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gWriteCalls = 0;
    // Differs from the 5 in the good file, so a save file that was replaced after all would not
    // compare equal.
    gSaveHeader.credits = 6;
    plat::SetWriteFunctionForTest(c.write);
    EXPECT_FALSE(WriteSaveData());
    plat::SetWriteFunctionForTest(nullptr);
    EXPECT_PRED_FORMAT2(SameSaveFileBytes, ReadBytes(SavePath()), good);
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".tmp"));
    // The first successful write had no previous file to keep, and a failed one must not turn the
    // old file into a backup.
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bak"));
  }
  EXPECT_NE(Log().find("Write SaveData\tFailed;\tFILENAME: " + SavePath() + " (write: "), std::string::npos) << Log();
}

TEST_F(SaveDataTest, AFolderThatIsAFileFailsCleanly) {
  const std::string file = folder_.appData() + "/plain-file";
  WriteBytes(file, {1, 2, 3});
  // The data folder now points at a plain file, so no folder or file can be created below it.
  setenv("XDG_DATA_HOME", file.c_str(), 1);
  InitSaveData();
  ExpectDefaults();
  EXPECT_FALSE(WriteSaveData());
  EXPECT_EQ(ReadBytes(file), (Bytes{1, 2, 3}));
  // The log says Failed and not Skipped: the load took the save as absent, so the write was
  // attempted and failed by itself.
  EXPECT_NE(Log().find("Write SaveData\tFailed;"), std::string::npos) << Log();
}

// The header the rules run on is the running game's: put back as it was
// when the test ends, however it ends.
class HeaderKept {
 public:
  // Has to be created before the first change to the header. The destructor also runs when an
  // assertion returns early from the test.
  HeaderKept() : saved_(gSaveHeader) {}
  ~HeaderKept() { gSaveHeader = saved_; }
  HeaderKept(const HeaderKept&) = delete;
  HeaderKept& operator=(const HeaderKept&) = delete;

 private:
  SaveHeader saved_;
};

TEST(ValidateSaveData, RulesInOrder) {
  const HeaderKept header;
  using Edit = std::function<void(SaveHeader&)>;
  // Empties the given counters completely, which is what locking a type or the return shot does to
  // them.
  auto slots = [](SaveHeader& h, std::initializer_list<int> list) {
    for (int i : list) h.playCount[i] = h.clearCount[i] = h.oneCreditClear[i] = 0;
  };
  // The expected edit is applied to the already edited input, so it lists just what validation
  // must change on top.
  struct Case {
    const char* name;
    Edit input;
    Edit expected;  // applied to the input
  } cases[] = {
      {"consistent data stays", [](SaveHeader&) {}, [](SaveHeader&) {}},
      {"1: area below 4 clears the area-5 unlock", [](SaveHeader& h) { h.highestArea = 3; },
       [](SaveHeader& h) { h.unlock[kUnlockArea5Boss] = 0; }},
      {"2: not cleared clears every clear counter (and through 3-6 what hangs on them)",
       [](SaveHeader& h) { h.gameCleared = 0; },
       [&](SaveHeader& h) {
         // With all clears gone there is no normal or hard clear, so counters 3 to 11 are locked
         // as well. Plays in 0 to 2 remain, and with them the in-play unlocks.
         for (int i = 0; i < 12; ++i) h.clearCount[i] = h.oneCreditClear[i] = 0;
         h.unlock[kUnlockNormalClear] = h.unlock[kUnlockHardClear] = 0;
         slots(h, {3, 4, 5, 6, 7, 8, 9, 10, 11});
       }},
      {"3: no normal or hard clear locks the second type (and its hard clear, so 4 follows)",
       [](SaveHeader& h) { h.clearCount[1] = h.clearCount[2] = 0; },
       [&](SaveHeader& h) {
         h.oneCreditClear[1] = h.oneCreditClear[2] = 0;
         h.unlock[kUnlockNormalClear] = h.unlock[kUnlockHardClear] = 0;
         // Locking 3 to 5 also removes the hard clear in counter 5. With counter 2 already at 0 no
         // hard clear is left, so the return shot's counters 6 to 11 go too.
         slots(h, {3, 4, 5, 6, 7, 8, 9, 10, 11});
       }},
      {"4: no hard clear locks the return shot", [](SaveHeader& h) { h.clearCount[2] = h.clearCount[5] = 0; },
       [&](SaveHeader& h) {
         // Counters 2 and 5 hold the hard clears of the two types. Counter 1 still has a normal
         // clear, so the second type and its counters 3 to 5 stay open.
         h.oneCreditClear[2] = h.oneCreditClear[5] = 0;
         h.unlock[kUnlockHardClear] = 0;
         slots(h, {6, 7, 8, 9, 10, 11});
       }},
      {"5: clears capped at plays", [](SaveHeader& h) { h.clearCount[3] = 5, h.playCount[3] = 3; },
       [](SaveHeader& h) { h.clearCount[3] = 3; }},
      {"5 before 6: capped to 0 clears the one-credit flag", [](SaveHeader& h) { h.playCount[4] = 0; },
       [](SaveHeader& h) { h.clearCount[4] = h.oneCreditClear[4] = 0; }},
      {"6: one-credit flag without a clear", [](SaveHeader& h) { h.clearCount[7] = 0; },
       [](SaveHeader& h) { h.oneCreditClear[7] = 0; }},
      {"7: no plays without return shot clears unlocks 196-199",
       [](SaveHeader& h) {
         for (int i = 0; i < 6; ++i) h.playCount[i] = 0;
       },
       [](SaveHeader& h) {
         // Capping at 0 plays removes these clears, but rules 3 and 4 ran earlier and still saw
         // them. That is why counters 6 to 11 and the normal and hard clear unlocks keep their
         // values.
         for (int i = 0; i < 6; ++i) h.clearCount[i] = h.oneCreditClear[i] = 0;
         for (int f = 0; f < 4; ++f) h.unlock[f] = 0;
       }},
      {"8: negative credits become 0", [](SaveHeader& h) { h.credits = -3; }, [](SaveHeader& h) { h.credits = 0; }},
      {"8: credits above 573 become 573", [](SaveHeader& h) { h.credits = 0x7FFFFFFF; },
       [](SaveHeader& h) { h.credits = 573; }},
      {"8: 573 credits stay", [](SaveHeader& h) { h.credits = 573; }, [](SaveHeader&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveHeader input = ConsistentHeader();
    c.input(input);
    // Copied after the input edit and before validation, so fields no rule should touch are
    // compared as well.
    SaveHeader expected = input;
    c.expected(expected);
    gSaveHeader = input;
    ValidateSaveData();
    EXPECT_PRED_FORMAT2(SameSaveFields, gSaveHeader, expected);
  }
}

// The four in-play unlocks (offsets 196-199) stay while any game was played
// without the return shot, counters 0-5, whichever one it was; games with
// the return shot alone (6-11) do not keep them.
TEST(ValidateSaveData, InPlayUnlocksStayOnAnyGamePlayedWithoutTheReturnShot) {
  const HeaderKept header;
  for (int played = 0; played < kSaveSlotCount; ++played) {
    SCOPED_TRACE("games played only in counter " + std::to_string(played));
    gSaveHeader = ConsistentHeader();
    // Clears stay at 2 in the emptied counters; validation caps them, and the unlocks checked
    // below depend on plays alone.
    for (int i = 0; i < kSaveSlotCount; ++i)
      if (i != played) gSaveHeader.playCount[i] = 0;
    ValidateSaveData();
    // Counter 4 alone keeps the four flags, for example, while counter 7 alone loses them.
    const int kept = played < 6 ? 1 : 0;
    for (int flag = kUnlockFullGameStarted; flag <= kUnlockFortress; ++flag)
      EXPECT_EQ(static_cast<int>(gSaveHeader.unlock[flag]), kept) << "unlock flag at offset " << 196 + flag;
  }
}

}  // namespace

}  // namespace save_data_test
