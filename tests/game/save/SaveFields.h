#pragma once
// The save header compared field by field: a failure names every field that
// differs, with the value found first and the one expected second
// ("clearCount[NORMAL]: 1 vs 2"), where a plain comparison prints two
// 356-byte dumps with the bytes that differ cut out of the middle.
//
//   EXPECT_PRED_FORMAT2(testing_support::SameSaveFields, gSaveHeader, expected);
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/save/SaveData.h"

namespace testing_support {

// "NORMAL", "APPENDIX HARD", "EASY + return shot": the game a counter slot
// counts (difficulty + 3 x type + 6 x return shot).
std::string SaveSlotName(int slot);

// One line for each field of the two headers that differs, in the file's
// order; none when the headers are equal, every byte of them included.
std::vector<std::string> SaveFieldDifferences(const SaveHeader& actual, const SaveHeader& expected);

// For EXPECT_PRED_FORMAT2 / ASSERT_PRED_FORMAT2: passes when the headers are
// equal, else names each field that differs.
testing::AssertionResult SameSaveFields(const char* actualText, const char* expectedText, const SaveHeader& actual,
                                        const SaveHeader& expected);

// For EXPECT_PRED_FORMAT2: two whole save files (or any two byte strings)
// compared byte by byte; a failure names the fields that differ, the
// header's by name and a ranking entry's by its place in the table and its
// field ("ranking entry 1234 (area slot 4, ranking slot 3, place 3) area:
// 7 vs 0"), where a plain comparison prints the first bytes of each.
testing::AssertionResult SameSaveFileBytes(const char* actualText, const char* expectedText,
                                           const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected);

}  // namespace testing_support
