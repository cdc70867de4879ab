#include "game/save/SaveData.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/files/UserFiles.h"
#include "platform/formats/LittleEndian.h"

SaveHeader gSaveHeader;
RankingEntry gRankingTable[kRankingEntryCount];
SaveHeader gAnnouncedHeader;
int32_t gAnnounceGap = 0;

namespace {

const char kSaveFileName[] = "KorvanthSecond.sav";
const char kSaveFolder[] = "ORBAL VENTE\\KORVANTH Second\\";
const char kVersionWritten[] = "ORBAL VENTE ver1.03";
const char kVersionDefault[] = "ORBAL VENTE ver1.03en";
const char kVersionOld[] = "ORBAL VENTE ver1.00";

// Set when a save file exists but could neither be read nor moved aside:
// writing the defaults over it would lose it, so this run leaves it alone.
bool gKeepFileOnDisk = false;

// ---------------------------------------------------------------------------
// On-disk layout, little-endian, read and written field by field.
//
// File: SaveHeader (356 bytes), then 3200 RankingEntry records of 108 bytes
// (345956 bytes). The "ver1.00" layout has the same header and 1600 entries
// (173156 bytes).
//
// SaveHeader:
//   off  size  field
//     0     1  lead byte, 0
//     1    35  version text, NUL-terminated
//    36     4  int32 credits
//    40     4  int32 highest area reached
//    44    48  int32[12] play counters
//    92    16  int32[4] reserved
//   108    48  int32[12] clear counters
//   156    16  int32[4] reserved
//   172    20  last entered name, NUL-terminated
//   192     4  int32 kept with the name (its length)
//   196     7  uint8[7] unlock flags
//   203     5  reserved
//   208     1  uint8 game-cleared flag
//   209     3  reserved
//   212    12  uint8[12] one-credit clear flags
//   224   132  reserved
//
// RankingEntry:
//     0     4  uint32 score
//     4    64  reserved
//    68    16  date text "YYYY/MM/DD", NUL-terminated
//    84    20  name, NUL-terminated
//   104     4  int32 area reached
// ---------------------------------------------------------------------------

void PutI32(uint8_t* out, int32_t value) { plat::WriteLe32(out, static_cast<uint32_t>(value)); }

int32_t GetI32(const uint8_t* in) { return static_cast<int32_t>(plat::ReadLe32(in)); }

void EncodeHeader(const SaveHeader& h, uint8_t* out) {
  out[0] = h.leadByte;
  std::memcpy(out + 1, h.version, 35);
  PutI32(out + 36, h.credits);
  PutI32(out + 40, h.highestArea);
  for (int i = 0; i < kSaveSlotCount; ++i) PutI32(out + 44 + 4 * i, h.playCount[i]);
  for (int i = 0; i < 4; ++i) PutI32(out + 92 + 4 * i, h.reserved92[i]);
  for (int i = 0; i < kSaveSlotCount; ++i) PutI32(out + 108 + 4 * i, h.clearCount[i]);
  for (int i = 0; i < 4; ++i) PutI32(out + 156 + 4 * i, h.reserved156[i]);
  std::memcpy(out + 172, h.lastName, 20);
  PutI32(out + 192, h.lastNameLength);
  std::memcpy(out + 196, h.unlock, kUnlockFlagCount);
  std::memcpy(out + 203, h.reserved203, 5);
  out[208] = h.gameCleared;
  std::memcpy(out + 209, h.reserved209, 3);
  std::memcpy(out + 212, h.oneCreditClear, kSaveSlotCount);
  std::memcpy(out + 224, h.reserved224, 132);
}

void DecodeHeader(const uint8_t* in, SaveHeader& h) {
  h.leadByte = in[0];
  std::memcpy(h.version, in + 1, 35);
  h.credits = GetI32(in + 36);
  h.highestArea = GetI32(in + 40);
  for (int i = 0; i < kSaveSlotCount; ++i) h.playCount[i] = GetI32(in + 44 + 4 * i);
  for (int i = 0; i < 4; ++i) h.reserved92[i] = GetI32(in + 92 + 4 * i);
  for (int i = 0; i < kSaveSlotCount; ++i) h.clearCount[i] = GetI32(in + 108 + 4 * i);
  for (int i = 0; i < 4; ++i) h.reserved156[i] = GetI32(in + 156 + 4 * i);
  std::memcpy(h.lastName, in + 172, 20);
  h.lastNameLength = GetI32(in + 192);
  std::memcpy(h.unlock, in + 196, kUnlockFlagCount);
  std::memcpy(h.reserved203, in + 203, 5);
  h.gameCleared = in[208];
  std::memcpy(h.reserved209, in + 209, 3);
  std::memcpy(h.oneCreditClear, in + 212, kSaveSlotCount);
  std::memcpy(h.reserved224, in + 224, 132);
}

void EncodeEntry(const RankingEntry& e, uint8_t* out) {
  PutI32(out + 0, static_cast<int32_t>(e.score));
  std::memcpy(out + 4, e.reserved4, 64);
  std::memcpy(out + 68, e.date, 16);
  std::memcpy(out + 84, e.name, 20);
  PutI32(out + 104, e.area);
}

void DecodeEntry(const uint8_t* in, RankingEntry& e) {
  e.score = static_cast<uint32_t>(GetI32(in + 0));
  std::memcpy(e.reserved4, in + 4, 64);
  std::memcpy(e.date, in + 68, 16);
  std::memcpy(e.name, in + 84, 20);
  e.area = GetI32(in + 104);
}

// Whatever a file holds, every text the game later prints or compares ends
// inside its field.
template <size_t N>
void TerminateText(char (&field)[N]) {
  if (std::memchr(field, '\0', N) == nullptr) field[N - 1] = '\0';
}

template <size_t N>
void SetText(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::strncpy(field, text, N - 1);
}

void SetDefaults() {
  gSaveHeader = SaveHeader{};
  SetText(gSaveHeader.version, kVersionDefault);
  gSaveHeader.credits = 2;
  for (int place = 0; place < 10; ++place) {
    for (int slot = 0; slot < 32; ++slot) {
      for (int area = 0; area < 10; ++area) {
        RankingEntry& e = gRankingTable[RankingIndex(area, slot, place)];
        e = RankingEntry{};
        e.score = static_cast<uint32_t>(100000 - 5000 * place);
        SetText(e.date, "2010/08/14");
        SetText(e.name, "NO_PLAYER_______");
        e.area = 1;
      }
    }
  }
}

std::string SavePath() {
  std::string path;
  if (zet::MakeAppDataPath(kSaveFileName, path, kSaveFolder) == 0) return {};
  return path;
}

// A broken file is kept for the player (or for us) to look at, under a name
// the next write will not touch. An earlier broken file is never replaced.
// With `leaveInPlace` the broken file also stays where it is (a second name
// for it), so that the save path never goes missing before the backup's
// bytes replace it; where no second name can be made it is moved all the
// same.
void MoveAside(const std::string& path, size_t size, bool leaveInPlace = false) {
  for (int n = 1; n <= 99; ++n) {
    const std::string aside = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
    const bool linked = leaveInPlace && zet::LinkWithoutReplacing(path, aside);
    if (linked || zet::RenameWithoutReplacing(path, aside)) {
      zet::WriteLogF("Load SaveData\tBroken file;\tFILENAME: %s (%zu bytes), moved to %s", path.c_str(), size,
                     aside.c_str());
      return;
    }
    if (!zet::FileExists(aside)) break;  // not a name clash: renaming itself failed
  }
  gKeepFileOnDisk = true;
  zet::WriteLogF(
      "Load SaveData\tBroken file;\tFILENAME: %s (%zu bytes), cannot move it aside: not written this run, so this "
      "session's progress is not kept",
      path.c_str(), size);
}

enum class ReadResult { Missing, Failed, Read };

// The file's first bytes, never more than the larger layout plus one byte
// that tells that the file is too long; `size` is the file's whole size.
ReadResult ReadSaveFile(const std::string& path, std::vector<uint8_t>& bytes, size_t& size, int& err) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    err = errno;
    return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
  }
  bytes.assign(kSaveFileSize + 1, 0);
  size = std::fread(bytes.data(), 1, bytes.size(), f);
  const bool readError = std::ferror(f) != 0;
  err = errno;
  if (!readError && size > kSaveFileSize && std::fseek(f, 0, SEEK_END) == 0) {
    const long end = std::ftell(f);  // only for the log line
    if (end > 0) size = static_cast<size_t>(end);
  }
  std::fclose(f);
  return readError ? ReadResult::Failed : ReadResult::Read;
}

// Takes a whole file's contents over the defaults; false, with nothing
// taken, when the bytes are not a whole save file of either layout.
bool TakeSaveBytes(const std::vector<uint8_t>& bytes, size_t size) {
  if (size != kSaveFileSize && size != kOldSaveFileSize) return false;
  SaveHeader header;
  DecodeHeader(bytes.data(), header);
  TerminateText(header.version);
  TerminateText(header.lastName);
  const bool old = std::strcmp(header.version, kVersionOld) == 0;
  if (size < (old ? kOldSaveFileSize : kSaveFileSize)) return false;
  // A file of the right size that the game never wrote (random bytes, some
  // other program's) is as damaged as a short one: read, its junk would fill
  // the ranking and be written over the good backup at exit.
  if (!old && std::strcmp(header.version, kVersionWritten) != 0 && std::strcmp(header.version, kVersionDefault) != 0)
    return false;
  gSaveHeader = header;
  const uint8_t* entries = bytes.data() + kSaveHeaderSize;
  if (old) {
    // Old index: area slot + 10 x ranking slot (0-15) + 160 x place.
    // Ranking slots 16-31 keep their defaults.
    for (int i = 0; i < kOldRankingEntryCount; ++i) {
      RankingEntry& e = gRankingTable[RankingIndex(i % 10, i / 10 % 16, i / 160)];
      DecodeEntry(entries + i * kRankingEntrySize, e);
    }
  } else {
    for (int i = 0; i < kRankingEntryCount; ++i) DecodeEntry(entries + i * kRankingEntrySize, gRankingTable[i]);
  }
  for (RankingEntry& e : gRankingTable) {
    TerminateText(e.date);
    TerminateText(e.name);
  }
  return true;
}

std::string BackupPath(const std::string& path) { return path + ".bak"; }

// The backup the last good write left, taken over the defaults when it is
// whole; its bytes for the caller. False, with nothing taken, otherwise.
bool TakeBackup(const std::string& path, std::vector<uint8_t>& bytes, size_t& size) {
  int err = 0;
  return ReadSaveFile(BackupPath(path), bytes, size, err) == ReadResult::Read && TakeSaveBytes(bytes, size);
}

void LogFromBackup(const std::string& path) {
  zet::WriteLogF("Load SaveData\tFrom backup;\tFILENAME: %s", BackupPath(path).c_str());
}

// The save file is damaged: the player's progress is in the backup, when
// that one is whole. Its bytes take the save file's place at once, so that
// the game killed before its exit still finds them, and the exit's write
// keeps the backup as it is.
bool LoadFromBackup(const std::string& path, size_t damagedSize) {
  std::vector<uint8_t> bytes;
  size_t size = 0;
  if (!TakeBackup(path, bytes, size)) return false;
  MoveAside(path, damagedSize, true);
  LogFromBackup(path);
  if (gKeepFileOnDisk) return true;  // the broken file could not be kept: leave it
  std::string error;
  if (!zet::ReplaceFileAtomically(path, bytes.data(), size, "", error)) {
    // The broken file has its other name; the exit's write makes a new one.
    std::remove(path.c_str());
    zet::WriteLogF("Load SaveData\tFailed;\tFILENAME: %s (restoring the backup: %s)", path.c_str(), error.c_str());
  }
  return true;
}

void LoadFrom(const std::string& path) {
  std::vector<uint8_t> bytes;
  size_t size = 0;
  int err = 0;
  switch (ReadSaveFile(path, bytes, size, err)) {
    case ReadResult::Missing:
      return;  // no file: the defaults stand
    case ReadResult::Failed: {
      // What is there may still be the player's (a file they cannot read
      // now): it stays as it is, and this run plays on the backup's progress
      // without writing it.
      gKeepFileOnDisk = true;
      zet::WriteLogF(
          "Load SaveData\tFailed;\tFILENAME: %s (%s), not written this run, so this session's progress is not kept",
          path.c_str(), std::strerror(err));
      if (TakeBackup(path, bytes, size)) LogFromBackup(path);
      return;
    }
    case ReadResult::Read:
      break;
  }
  if (TakeSaveBytes(bytes, size)) return;
  if (LoadFromBackup(path, size)) return;
  MoveAside(path, size);
}

}  // namespace

void InitSaveData() {
  gAnnounceGap = 0;
  gKeepFileOnDisk = false;
  SetDefaults();
  LoadSaveData();
  gAnnouncedHeader = gSaveHeader;
}

void LoadSaveData() {
  const std::string path = SavePath();
  if (!path.empty()) LoadFrom(path);
  ValidateSaveData();
}

void ValidateSaveData() {
  SaveHeader& h = gSaveHeader;
  auto clearSlots = [&](int first, int last) {
    for (int i = first; i <= last; ++i) h.playCount[i] = h.clearCount[i] = h.oneCreditClear[i] = 0;
  };
  // 1. The area-5 unlock only lasts once the final boss has raised the highest
  //    area to 4: an area-5 boss kill in a game then lost to the final boss is
  //    forgotten at the next start. Kept as it always was.
  if (h.highestArea < 4) h.unlock[kUnlockArea5Boss] = 0;
  // 2. No clears without a cleared game.
  if (h.gameCleared == 0) {
    for (int32_t& c : h.clearCount) c = 0;
  }
  // 3. The second type needs a normal or hard clear of the first.
  if (h.clearCount[1] == 0 && h.clearCount[2] == 0) {
    h.unlock[kUnlockNormalClear] = 0;
    clearSlots(3, 5);
    clearSlots(9, 11);
  }
  // 4. The return shot needs a hard clear.
  if (h.clearCount[2] == 0 && h.clearCount[5] == 0) {
    h.unlock[kUnlockHardClear] = 0;
    clearSlots(6, 11);
  }
  // 5. Never more clears than plays.
  for (int i = 0; i < kSaveSlotCount; ++i) {
    if (h.clearCount[i] > h.playCount[i]) h.clearCount[i] = h.playCount[i];
  }
  // 6. No one-credit clear without a clear.
  for (int i = 0; i < kSaveSlotCount; ++i) {
    if (h.clearCount[i] == 0) h.oneCreditClear[i] = 0;
  }
  // 7. The in-play unlocks need a game played without return shot.
  int64_t plays = 0;
  for (int i = 0; i < 6; ++i) plays += h.playCount[i];
  if (plays == 0) {
    for (int f = kUnlockFullGameStarted; f <= kUnlockFortress; ++f) h.unlock[f] = 0;
  }
  // 8. Credits stay within what a game can earn: a negative count would
  //    never reach 0, so the continue screen would never stop offering one.
  h.credits = std::clamp(h.credits, 0, kMostSavedCredits);
}

bool WriteSaveData() {
  const std::string path = SavePath();
  if (path.empty()) {
    zet::WriteLog("Write SaveData\tFailed;\tno application-data folder");
    return false;
  }
  if (gKeepFileOnDisk) {
    zet::WriteLogF("Write SaveData\tSkipped;\tFILENAME: %s (the file there could not be read at start)", path.c_str());
    return false;
  }
  SetText(gSaveHeader.version, kVersionWritten);
  std::vector<uint8_t> bytes(kSaveFileSize);
  EncodeHeader(gSaveHeader, bytes.data());
  for (int i = 0; i < kRankingEntryCount; ++i)
    EncodeEntry(gRankingTable[i], bytes.data() + kSaveHeaderSize + i * kRankingEntrySize);
  std::string error;
  if (!zet::ReplaceFileAtomically(path, bytes.data(), bytes.size(), BackupPath(path), error)) {
    zet::WriteLogF("Write SaveData\tFailed;\tFILENAME: %s (%s)", path.c_str(), error.c_str());
    return false;
  }
  return true;
}
