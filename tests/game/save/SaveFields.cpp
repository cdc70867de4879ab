#include "tests/game/save/SaveFields.h"

#include <cstdio>
#include <sstream>

namespace testing_support {
namespace {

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
  template <class T, size_t N>
  void Values(const char* name, const T (&actual)[N], const T (&expected)[N], std::string (*index)(int)) {
    for (size_t i = 0; i < N; ++i)
      Value(std::string(name) + "[" + index(static_cast<int>(i)) + "]", actual[i], expected[i]);
  }
  template <size_t N>
  void Text(const char* name, const char (&actual)[N], const char (&expected)[N]) {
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
  std::string name = (slot / 3 % 2 == 1 ? "APPENDIX " : "") + std::string(kDifficulty[slot % 3]);
  return slot >= 6 ? name + " + return shot" : name;
}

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

}  // namespace testing_support
