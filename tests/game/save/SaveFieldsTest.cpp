// The tests' field-by-field comparison of the save header: every byte of the
// header belongs to a field it names, so it misses nothing the header's own
// comparison sees, and a failure reads as the field and its two values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/save/SaveData.h"
#include "tests/game/save/SaveFields.h"

namespace save_fields_test {

namespace {

using testing_support::SameSaveFields;
using testing_support::SaveFieldDifferences;

// The braces zero the header first, so the bytes after each text's terminator are 0 and show up
// only when a case sets one.
SaveHeader Filled() {
  SaveHeader h{};
  std::strcpy(h.version, "ORBAL VENTE ver1.03");
  std::strcpy(h.lastName, "          ABCDEF");
  h.credits = 3;
  h.clearCount[1] = 1;
  return h;
}

TEST(SaveDataFields, EveryByteOfTheHeaderIsInANamedField) {
  const SaveHeader base = Filled();
  for (size_t at = 0; at < sizeof(SaveHeader); ++at) {
    SaveHeader changed = base;
    // Flipping one bit changes the byte whatever it held. No line would mean a byte no field
    // covers, two lines a byte listed twice.
    reinterpret_cast<unsigned char*>(&changed)[at] ^= 0x40;
    EXPECT_EQ(SaveFieldDifferences(changed, base).size(), 1u) << "byte " << at;
  }
  EXPECT_TRUE(SaveFieldDifferences(base, base).empty());
}

TEST(SaveDataFields, AFailureNamesEachFieldWithWhatWasFoundAndWhatWasExpected) {
  struct Case {
    const char* what;
    void (*change)(SaveHeader&);
    std::string line;
  };
  // The version text is 19 characters long, so setting byte 22 leaves three zeros before the x,
  // and the unchanged side is printed with four to match.
  const Case cases[] = {
      {"a clear counter", [](SaveHeader& h) { h.clearCount[1] = 2; }, "clearCount[NORMAL]: 1 vs 2"},
      {"a return-shot slot", [](SaveHeader& h) { h.playCount[11] = 7; },
       "playCount[APPENDIX HARD + return shot]: 0 vs 7"},
      {"a flag, as a number", [](SaveHeader& h) { h.unlock[kUnlockHardClear] = 1; },
       "unlock[kUnlockHardClear]: 0 vs 1"},
      {"a text", [](SaveHeader& h) { h.lastName[15] = 'G'; }, R"(lastName: "          ABCDEF" vs "          ABCDEG")"},
      {"a byte after a text's end", [](SaveHeader& h) { h.version[22] = 'x'; },
       R"(version: "ORBAL VENTE ver1.03\0\0\0\0" vs "ORBAL VENTE ver1.03\0\0\0x")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The change goes into the expected side, so the new value stands second in each line.
    SaveHeader expected = Filled();
    c.change(expected);
    EXPECT_EQ(SaveFieldDifferences(Filled(), expected), std::vector<std::string>{c.line});
  }
  // Two fields at once check the order of the lines and the message around them.
  SaveHeader expected = Filled();
  expected.credits = 4;
  expected.gameCleared = 1;
  EXPECT_EQ(std::string(SameSaveFields("found", "expected", Filled(), expected).message()),
            "the save's fields differ (found vs expected):\n  credits: 3 vs 4\n  gameCleared: 0 vs 1");
}

TEST(SaveDataFields, WholeFilesNameTheHeaderFieldOrTheRankingEntryThatDiffers) {
  const std::vector<uint8_t> base(kSaveFileSize, 0);
  struct Case {
    const char* what;
    size_t at;
    std::string line;
  };
  // The offset in a line is that of the field's start, not of the byte changed: 356 + 1234 * 108 +
  // 105 = 133733 is the second byte of the area at 133732, so 0x40 there reads 64 * 256 = 16384.
  // In the score it is the third byte, 64 * 65536 = 4194304.
  const Case cases[] = {
      {"a counter", 44 + 4 * 7, "playCount[NORMAL + return shot] (offset 72): 64 vs 0"},
      {"an unlock flag", 198, "unlock[kUnlockLongChain] (offset 198): 64 vs 0"},
      {"an entry's area", kSaveHeaderSize + 1234 * kRankingEntrySize + 105,
       "ranking entry 1234 (area slot 4, ranking slot 27, place 3) area (offset 133732): 16384 vs 0"},
      {"an entry's score", kSaveHeaderSize + 2, "ranking entry 0 (area slot 0, ranking slot 0, place 0) score "
                                               "(offset 356): 4194304 vs 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> changed = base;
    changed[c.at] = 0x40;
    EXPECT_EQ(std::string(testing_support::SameSaveFileBytes("found", "expected", changed, base).message()),
              "found and expected differ:\n  " + c.line + "\n  1 byte differs");
  }
  EXPECT_TRUE(testing_support::SameSaveFileBytes("found", "expected", base, base));
}

}  // namespace

}  // namespace save_fields_test
