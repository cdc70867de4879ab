/*
 * Turns a mismatch between two save headers, or two whole save files, into text that names the
 * fields that differ. Headers go through Differences, which appends a line per differing value,
 * text or array element in the order it is called. Whole files are walked byte by byte; a
 * differing offset is mapped back to its field by HeaderField or EntryField and printed by Shown.
 * The two paths keep separate hand-written lists of the header's fields, so a change of layout has
 * to be made in both.
 */
#include "tests/game/save/SaveFields.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace testing_support {
namespace {

// Checks the total size only: fields that swap places within the same 356 bytes still compile, and
// the offsets in HeaderField then name the wrong ones.
static_assert(sizeof(SaveHeader) == kSaveHeaderSize, "a field of the save header that is not named below");

const char* const kUnlockNames[kUnlockFlagCount] = {
    "kUnlockFullGameStarted", "kUnlockSaberKill",   "kUnlockLongChain", "kUnlockFortress",
    "kUnlockArea5Boss",       "kUnlockNormalClear", "kUnlockHardClear",
};

// A text field as C would write it, up to the last byte that is not 0 in
// either header, so that bytes after the terminator show too.
std::string Quoted(const char* text, size_t upTo) {
  std::string out = "\"";
  for (size_t i = 0; i < upTo; ++i) {
    // Plain char may be signed; without the cast byte 0xE9 would be negative, count as less than
    // 0x20 and print as \xFFFFFFE9, cut short by the buffer.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0) {
      out += "\\0";
    } else if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

class Differences {
 public:
  template <class T>
  void Value(const std::string& name, T actual, T expected) {
    // The unary + prints a byte as a number.
    if (actual != expected) Add(name, +actual, +expected);
  }
  // N is deduced from both arrays, so different lengths do not compile. Each element is compared
  // under its own name: two changed counters give two lines.
  template <class T, size_t N>
  void Values(const char* name, const T (&actual)[N], const T (&expected)[N], std::string (*index)(int)) {
    for (size_t i = 0; i < N; ++i)
      Value(std::string(name) + "[" + index(static_cast<int>(i)) + "]", actual[i], expected[i]);
  }
  template <size_t N>
  void Text(const char* name, const char (&actual)[N], const char (&expected)[N]) {
    // Ends one past the last byte set in either text, so both print to the same length: AB against
    // AB, 0, x gives upTo 4 and shows as AB\0\0 against AB\0x.
    size_t upTo = 0;
    for (size_t i = 0; i < N; ++i)
      if (actual[i] != 0 || expected[i] != 0) upTo = i + 1;
    for (size_t i = 0; i < N; ++i) {
      if (actual[i] != expected[i]) {
        lines_.push_back(std::string(name) + ": " + Quoted(actual, upTo) + " vs " + Quoted(expected, upTo));
        return;
      }
    }
  }
  std::vector<std::string> Lines() && { return std::move(lines_); }

 private:
  template <class T>
  void Add(const std::string& name, T actual, T expected) {
    std::ostringstream line;
    line << name << ": " << actual << " vs " << expected;
    lines_.push_back(line.str());
  }
  std::vector<std::string> lines_;
};

std::string Number(int i) { return std::to_string(i); }
std::string Unlock(int i) { return kUnlockNames[i]; }

}  // namespace

std::string SaveSlotName(int slot) {
  static const char* const kDifficulty[] = {"EASY", "NORMAL", "HARD"};
  if (slot < 0 || slot >= kSaveSlotCount) return std::to_string(slot);
  // Slot 11: 11 % 3 = 2 is HARD, 11 / 3 = 3 is odd, so APPENDIX, and 11 is at least 6, so the
  // return shot is added. Slot 7 has 7 / 3 = 2, even, and reads NORMAL + return shot.
  std::string name = (slot / 3 % 2 == 1 ? "APPENDIX " : "") + std::string(kDifficulty[slot % 3]);
  return slot >= 6 ? name + " + return shot" : name;
}

// Each field is listed once: one left out would go unnamed, and one listed twice would give two
// lines for a single change.
std::vector<std::string> SaveFieldDifferences(const SaveHeader& actual, const SaveHeader& expected) {
  Differences d;
  d.Value("leadByte", actual.leadByte, expected.leadByte);
  d.Text("version", actual.version, expected.version);
  d.Value("credits", actual.credits, expected.credits);
  d.Value("highestArea", actual.highestArea, expected.highestArea);
  d.Values("playCount", actual.playCount, expected.playCount, &SaveSlotName);
  d.Values("reserved92", actual.reserved92, expected.reserved92, &Number);
  d.Values("clearCount", actual.clearCount, expected.clearCount, &SaveSlotName);
  d.Values("reserved156", actual.reserved156, expected.reserved156, &Number);
  d.Text("lastName", actual.lastName, expected.lastName);
  d.Value("lastNameLength", actual.lastNameLength, expected.lastNameLength);
  d.Values("unlock", actual.unlock, expected.unlock, &Unlock);
  d.Values("reserved203", actual.reserved203, expected.reserved203, &Number);
  d.Value("gameCleared", actual.gameCleared, expected.gameCleared);
  d.Values("reserved209", actual.reserved209, expected.reserved209, &Number);
  d.Values("oneCreditClear", actual.oneCreditClear, expected.oneCreditClear, &SaveSlotName);
  d.Values("reserved224", actual.reserved224, expected.reserved224, &Number);
  return std::move(d).Lines();
}

testing::AssertionResult SameSaveFields(const char* actualText, const char* expectedText, const SaveHeader& actual,
                                        const SaveHeader& expected) {
  const std::vector<std::string> lines = SaveFieldDifferences(actual, expected);
  // The field list above and the header's own comparison must agree.
  if (lines.empty() && actual == expected) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << "the save's fields differ (" << actualText << " vs " << expectedText << "):";
  for (const std::string& line : lines) failure << "\n  " << line;
  if (lines.empty()) failure << "\n  a byte outside every field named in tests/game/save/SaveFields.cpp";
  return failure;
}

namespace {

// A field of the file: where it starts, how long it is, and its name.
struct FileField {
  size_t offset, size;
  std::string name;
  bool number;  // a little-endian int32 (or a single byte), shown as a value
};

// Finds the field that holds byte at, down to the single array element. For 72, playCount starts
// at 44 with 4-byte elements, so i = 28 / 4 = 7 and the result is offset 72, playCount[NORMAL +
// return shot].
FileField HeaderField(size_t at) {
  struct Range {
    size_t offset, size;
    const char* name;
    int count;  // an array of this many elements
  };
  // Each range starts where the one before ends, from 0 to 224 + 132 = 356. A count of 0 marks a
  // text, taken as one field of size bytes; 1 is a lone value, named without an index.
  static const Range kRanges[] = {
      {0, 1, "leadByte", 1},        {1, 35, "version", 0},         {36, 4, "credits", 1},
      {40, 4, "highestArea", 1},    {44, 4, "playCount", 12},      {92, 4, "reserved92", 4},
      {108, 4, "clearCount", 12},   {156, 4, "reserved156", 4},    {172, 20, "lastName", 0},
      {192, 4, "lastNameLength", 1}, {196, 1, "unlock", 7},        {203, 1, "reserved203", 5},
      {208, 1, "gameCleared", 1},   {209, 1, "reserved209", 3},    {212, 1, "oneCreditClear", 12},
      {224, 1, "reserved224", 132},
  };
  for (const Range& r : kRanges) {
    const size_t length = r.count == 0 ? r.size : r.size * static_cast<size_t>(r.count);
    if (at < r.offset || at >= r.offset + length) continue;
    if (r.count == 0) return {r.offset, r.size, r.name, false};
    const int i = static_cast<int>((at - r.offset) / r.size);
    std::string name = r.name;
    if (r.count > 1) {
      const bool slot = name == "playCount" || name == "clearCount" || name == "oneCreditClear";
      name += "[" + (slot ? SaveSlotName(i) : name == "unlock" ? Unlock(i) : Number(i)) + "]";
    }
    return {r.offset + static_cast<size_t>(i) * r.size, r.size, name, true};
  }
  return {at, 1, "beyond the header", true};
}

// Needs an offset at or past the header's end, since the unsigned subtraction would wrap below it.
FileField EntryField(size_t at) {
  const size_t index = (at - kSaveHeaderSize) / kRankingEntrySize;
  const size_t start = kSaveHeaderSize + index * kRankingEntrySize;
  const size_t within = at - start;
  const int i = static_cast<int>(index);
  // An index is area slot + 10 x ranking slot + 320 x place, as 10 x 32 = 320 entries share a
  // place. 1234 gives 1234 % 10 = 4, 123 % 32 = 27 and 1234 / 320 = 3.
  const std::string entry = "ranking entry " + Number(i) + " (area slot " + Number(i % 10) + ", ranking slot " +
                            Number(i / 10 % 32) + ", place " + Number(i / 320) + ") ";
  if (within < 4) return {start, 4, entry + "score", true};
  if (within < 68) return {start + 4, 64, entry + "reserved4", false};
  if (within < 84) return {start + 68, 16, entry + "date", false};
  if (within < 104) return {start + 84, 20, entry + "name", false};
  return {start + 104, 4, entry + "area", true};
}

std::string Shown(const std::vector<uint8_t>& bytes, const FileField& f) {
  // The differing byte lies in both files, but the shorter one may stop inside the field.
  if (f.offset + f.size > bytes.size()) return "(past the end)";
  if (f.number) {
    uint32_t value = 0;
    // Builds the value from its bytes, lowest first, so the host's byte order and alignment play
    // no part: 0x40 in the second byte is 64 << 8 = 16384.
    for (size_t k = 0; k < f.size; ++k) value |= static_cast<uint32_t>(bytes[f.offset + k]) << (8 * k);
    return f.size == 4 ? std::to_string(static_cast<int32_t>(value)) : std::to_string(value);
  }
  return Quoted(reinterpret_cast<const char*>(&bytes[f.offset]), f.size);
}

}  // namespace

testing::AssertionResult SameSaveFileBytes(const char* actualText, const char* expectedText,
                                           const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << actualText << " and " << expectedText << " differ:";
  if (actual.size() != expected.size()) failure << "\n  " << actual.size() << " bytes vs " << expected.size();
  constexpr int kShownFields = 8;
  int shown = 0;
  size_t differing = 0;
  size_t fieldEnd = 0;  // the bytes of a field already named
  const size_t common = std::min(actual.size(), expected.size());
  for (size_t at = 0; at < common; ++at) {
    if (actual[at] == expected[at]) continue;
    // Counted before the skip below, so the total covers each differing byte while a field is
    // named once.
    ++differing;
    if (at < fieldEnd) continue;
    const FileField f = at < kSaveHeaderSize ? HeaderField(at) : EntryField(at);
    fieldEnd = f.offset + f.size;
    // Goes on counting past the limit: with 11 fields, 8 are printed and the line after the loop
    // says 3 more.
    if (++shown <= kShownFields)
      failure << "\n  " << f.name << " (offset " << f.offset << "): " << Shown(actual, f) << " vs "
              << Shown(expected, f);
  }
  if (shown > kShownFields) failure << "\n  and " << shown - kShownFields << " more fields";
  // Covers the common length only; extra bytes of the longer file show just in the size line.
  failure << "\n  " << differing << (differing == 1 ? " byte differs" : " bytes differ");
  return failure;
}

}  // namespace testing_support
