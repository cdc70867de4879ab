#pragma once
// The save file "KorvanthSecond.sav": everything that outlives a run (credits,
// the highest area reached, play and clear counters, the last entered name,
// the unlock flags) and the ranking table. It is held in memory for the whole
// run, loaded once at start after the single-instance lock is held, and
// written back whenever the process ends normally. A player must never lose
// it, so the write replaces the file atomically and keeps the previous one as
// "KorvanthSecond.sav.bak".
#include <cstddef>
#include <cstdint>

// Counters and one-credit flags are indexed by
// difficulty (0-2) + 3 x type (0-1) + 6 x return shot (0-1).
constexpr int kSaveSlotCount = 12;

// Unlock flags, file bytes 196 to 202 in this order.
enum SaveUnlockFlag {
  kUnlockFullGameStarted,  // 196
  kUnlockSaberKill,        // 197: a beam-saber kill with the multiplier at 16
  kUnlockLongChain,        // 198
  kUnlockFortress,         // 199: the area-2 fortress feat
  kUnlockArea5Boss,        // 200
  kUnlockNormalClear,      // 201: game cleared on normal or hard
  kUnlockHardClear,        // 202
  kUnlockFlagCount
};

// The most credits the save keeps; each full game played adds one up to it.
inline constexpr int32_t kMostSavedCredits = 573;

// In memory the header keeps every byte of the file, the unused ones too, so
// that reading a file and writing it back gives the same bytes.
struct SaveHeader {
  uint8_t leadByte;
  char version[35];  // "ORBAL VENTE ver1.03"
  int32_t credits;
  int32_t highestArea;
  int32_t playCount[kSaveSlotCount];
  int32_t reserved92[4];
  int32_t clearCount[kSaveSlotCount];
  int32_t reserved156[4];
  char lastName[20];
  int32_t lastNameLength;  // kept with the name by the name entry
  uint8_t unlock[kUnlockFlagCount];
  uint8_t reserved203[5];
  uint8_t gameCleared;
  uint8_t reserved209[3];
  uint8_t oneCreditClear[kSaveSlotCount];
  uint8_t reserved224[132];

  bool operator==(const SaveHeader&) const = default;
};

struct RankingEntry {
  uint32_t score;  // compared unsigned
  uint8_t reserved4[64];
  char date[16];  // "2010/08/14"
  char name[20];  // at most 16 characters
  int32_t area;

  bool operator==(const RankingEntry&) const = default;
};

constexpr size_t kSaveHeaderSize = 356;
constexpr size_t kRankingEntrySize = 108;
constexpr int kRankingEntryCount = 3200;
constexpr int kOldRankingEntryCount = 1600;                                                 // the "ver1.00" layout
constexpr size_t kSaveFileSize = kSaveHeaderSize + kRankingEntryCount * kRankingEntrySize;  // 345956
constexpr size_t kOldSaveFileSize = kSaveHeaderSize + kOldRankingEntryCount * kRankingEntrySize;  // 173156

// Area slot: start area (0 whole game, 1-5 one area; 6-9 never filled by
// play). Ranking slot: ranking category + 6 x return shot (0-11 used of 32).
// Place: 0 (best) to 9.
constexpr int RankingIndex(int areaSlot, int rankingSlot, int place) {
  return areaSlot + 10 * rankingSlot + 320 * place;
}

extern SaveHeader gSaveHeader;
extern RankingEntry gRankingTable[kRankingEntryCount];
// What the unlock announcements have already shown: a copy of the header
// taken right after loading.
extern SaveHeader gAnnouncedHeader;
// Frames still to wait before the next unlock announcement.
extern int32_t gAnnounceGap;

// Defaults, then LoadSaveData, then the announced copy. Call once at start,
// after the single-instance lock is held.
void InitSaveData();

// Reads the save file over the defaults and makes it consistent. A file of
// the wrong size, or of the right size without a version text the game
// writes, is moved aside as "KorvanthSecond.sav.bad"; then the backup the
// last write kept ("KorvanthSecond.sav.bak") is loaded and put in its place
// when it is whole, else the defaults stay. A file that exists but cannot be
// read is left alone and this run will not write over it (the log says that
// its progress is not kept); the backup, when whole, is loaded all the same.
void LoadSaveData();

// Makes the unlock flags agree with the counters (seven rules, in order).
void ValidateSaveData();

// Writes the save file. Call at every normal end of the process. False when
// nothing was written (the log says why); the old file is then untouched.
bool WriteSaveData();
