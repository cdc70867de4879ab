/*
 * Updates the progress fields of the global gSaveHeader in memory; nothing here writes the file.
 */
#include "game/save/Progress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSaveSlotCount; }

}  // namespace

void RecordFullGameStarted(int32_t slot) {
  // A slot out of range skips only the count; the unlock flag is still set.
  if (IsSlot(slot)) gSaveHeader.playCount[slot] += 1;
  gSaveHeader.unlock[kUnlockFullGameStarted] = 1;
}

void RecordHighestArea(int32_t area) { gSaveHeader.highestArea = std::max(gSaveHeader.highestArea, area); }

void RecordGameCleared(int32_t slot, int32_t difficulty, bool oneCredit) {
  gSaveHeader.gameCleared = 1;
  if (IsSlot(slot)) {
    gSaveHeader.clearCount[slot] += 1;
    if (oneCredit) gSaveHeader.oneCreditClear[slot] = 1;
  }
  // Hard is 2 and passes both tests, so it opens the normal unlock too.
  if (difficulty >= 1) gSaveHeader.unlock[kUnlockNormalClear] = 1;
  if (difficulty == 2) gSaveHeader.unlock[kUnlockHardClear] = 1;
}

void RecordUnlock(SaveUnlockFlag flag) { gSaveHeader.unlock[flag] = 1; }

void RecordLastName(const char* name, int32_t length) {
  std::memset(gSaveHeader.lastName, 0, sizeof gSaveHeader.lastName);
  // Shorter names are padded on the left: "ABC" is stored after 13 spaces.
  std::snprintf(gSaveHeader.lastName, sizeof gSaveHeader.lastName, "%16.16s", name);
  gSaveHeader.lastNameLength = length;
}

void AddFullGameCredit() {
  // A count exactly at the limit matches neither branch and stays put.
  if (gSaveHeader.credits < kMostSavedCredits) {
    gSaveHeader.credits += 1;
  } else if (gSaveHeader.credits > kMostSavedCredits) {
    gSaveHeader.credits = 0;
  }
}
