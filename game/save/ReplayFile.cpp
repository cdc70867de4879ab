/*
 * Stores a replay as a fixed-size header followed by the input log, one little-endian 32-bit word
 * per entry. Writing gathers the run's details and the current key mapping into a ReplayHeader,
 * encodes everything in memory and then replaces the file in one step. Reading decodes and
 * range-checks the header before the log receives any of it, then optionally restores the recorded
 * keys and appends the input words. EncodeReplayFile and DecodeReplayHeader share the offsets
 * below, so a layout change must reach both.
 */
#include "game/save/ReplayFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/files/UserFiles.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/Settings.h"
#include "platform/formats/LittleEndian.h"

namespace {

const char kReplayFolder[] = "ORBAL VENTE\\KORVANTH Second\\replay\\ver103";
const char kKeys[] = "KEY_MAPPING";

// Byte positions in the header; the score sits at 0. The gaps leave 16 bytes for the date and 20
// for the name, so those fields cannot grow without moving what follows.
constexpr size_t kDateOffset = 4, kNameOffset = 20, kAreaOffset = 40, kDifficultyOffset = 44, kTypeOffset = 48,
                 kReturnShotOffset = 52, kKeysOffset = 56;

// The KEY_MAPPING index of each key word, in file order.
constexpr KeyMappingIndex kKeyIndexInFile[kReplayKeyCount] = {kKeyBladeMotionStop, kKeyFighter,     kKeyArmer,
                                                              kKeySpecialAttack,   kKeySpecialSync, kKeyPause};

constexpr int32_t kLargestArea = 6, kLargestDifficulty = 2, kLargestType = 1;

void PutI32(uint8_t* out, int32_t value) { plat::WriteLe32(out, static_cast<uint32_t>(value)); }
int32_t GetI32(const uint8_t* in) { return static_cast<int32_t>(plat::ReadLe32(in)); }

// The text up to its terminator (at most N - 1 bytes), zeros after it: the
// same game always gives the same bytes.
template <size_t N>
void PutText(uint8_t* out, const char (&text)[N]) {
  std::memset(out, 0, N);
  const void* end = std::memchr(text, '\0', N - 1);
  const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - text) : N - 1;
  std::memcpy(out, text, length);
}

template <size_t N>
void CopyText(char (&field)[N], const char* text) {
  // Clearing first and copying at most N - 1 bytes keeps the last byte zero, since strncpy adds no
  // terminator to a text that is too long. A null text leaves the field empty.
  std::memset(field, 0, N);
  if (text != nullptr) std::strncpy(field, text, N - 1);
}

bool InRange(int32_t value, int32_t largest) { return value >= 0 && value <= largest; }

bool ReplayPath(const char* fileName, bool besideProgram, std::string& path) {
  if (besideProgram) return zet::MakeProgramPath(path, fileName) != 0;
  return zet::MakeAppDataPath(fileName, path, kReplayFolder) != 0;
}

// Appends the whole words of a file's remaining bytes; a part-word at the
// end is dropped.
void ReadWords(std::FILE* f, CReplayInputLog& log) {
  uint8_t buffer[16384];
  size_t held = 0;  // bytes of a word begun in the previous block
  for (;;) {
    const size_t got = std::fread(buffer + held, 1, sizeof buffer - held, f);
    if (got == 0) return;
    const size_t total = held + got;
    // A read may end inside a word. With 10 bytes held, 8 are consumed as two words and the other
    // 2 move to the front, where the next read continues after them. At most 3 bytes are ever
    // held, so there is always room to read.
    const size_t whole = total - total % 4;
    for (size_t at = 0; at < whole; at += 4) {
      if (!log.Append(GetI32(buffer + at))) return;  // out of memory: the log says so
    }
    held = total - whole;
    std::memmove(buffer, buffer + whole, held);
  }
}

}  // namespace

std::vector<uint8_t> EncodeReplayFile(const ReplayHeader& header, const int32_t* words, size_t count) {
  // The zero fill also covers header bytes that nothing below writes.
  std::vector<uint8_t> bytes(kReplayHeaderSize + 4 * count, 0);
  uint8_t* out = bytes.data();
  PutI32(out, header.score);
  PutText(out + kDateOffset, header.date);
  PutText(out + kNameOffset, header.name);
  PutI32(out + kAreaOffset, header.areaReached);
  PutI32(out + kDifficultyOffset, header.difficulty);
  PutI32(out + kTypeOffset, header.type);
  PutI32(out + kReturnShotOffset, header.returnShot != 0 ? 1 : 0);
  for (int i = 0; i < kReplayKeyCount; ++i) PutI32(out + kKeysOffset + 4 * static_cast<size_t>(i), header.keys[i]);
  // The reserved words stay 0.
  for (size_t i = 0; i < count; ++i) PutI32(out + kReplayHeaderSize + 4 * i, words[i]);
  return bytes;
}

bool DecodeReplayHeader(const uint8_t* bytes, size_t size, ReplayHeader& header) {
  if (bytes == nullptr || size < kReplayHeaderSize) return false;
  // Decoded into a local, so the caller's header is untouched when the file is refused.
  ReplayHeader h;
  h.score = GetI32(bytes);
  std::memcpy(h.date, bytes + kDateOffset, sizeof h.date);
  std::memcpy(h.name, bytes + kNameOffset, sizeof h.name);
  // Whatever the file holds, the texts end inside their fields.
  h.date[sizeof h.date - 1] = '\0';
  h.name[sizeof h.name - 1] = '\0';
  h.areaReached = GetI32(bytes + kAreaOffset);
  h.difficulty = GetI32(bytes + kDifficultyOffset);
  h.type = GetI32(bytes + kTypeOffset);
  h.returnShot = GetI32(bytes + kReturnShotOffset) != 0 ? 1 : 0;
  bool valid = InRange(h.areaReached, kLargestArea) && InRange(h.difficulty, kLargestDifficulty) &&
               InRange(h.type, kLargestType);
  for (int i = 0; i < kReplayKeyCount; ++i) {
    h.keys[i] = GetI32(bytes + kKeysOffset + 4 * static_cast<size_t>(i));
    // Each key has its own upper limit, looked up by its place in the file. One bad key refuses
    // the whole header.
    valid = valid && InRange(h.keys[i], LargestKeyValue(kKeyIndexInFile[i]));
  }
  if (!valid) return false;
  header = h;
  return true;
}

bool WriteReplayFile(const char* fileName, const char* name, const CReplayInputLog& log, int32_t score,
                     const char* date, int32_t areaReached, int32_t difficulty, int32_t type, uint8_t returnShot) {
  std::string path;
  if (!ReplayPath(fileName, false, path)) {
    zet::WriteLogF("Write Replay\tFailed;\tFILENAME: %s (no application-data folder)", fileName + 1);
    return false;
  }
  ReplayHeader header;
  header.score = score;
  CopyText(header.date, date);
  CopyText(header.name, name);
  header.areaReached = areaReached;
  header.difficulty = difficulty;
  header.type = type;
  header.returnShot = returnShot != 0 ? 1 : 0;
  // The mapping in force now is saved with the run, in the order that ReadReplayFile uses to put
  // it back.
  for (int i = 0; i < kReplayKeyCount; ++i) header.keys[i] = GetSetting(kKeys, kKeyIndexInFile[i]);
  const std::vector<uint8_t> bytes = EncodeReplayFile(header, log.Words(), static_cast<size_t>(log.Count()));
  std::string error;
  if (!zet::ReplaceFileAtomically(path, bytes.data(), bytes.size(), "", error)) {
    zet::WriteLogF("Write Replay\tFailed;\tFILENAME: %s (%s)", path.c_str(), error.c_str());
    return false;
  }
  zet::WriteLogF("Write Replay\tSaved;\tFILENAME: %s (%d frames)", path.c_str(), log.Count());
  return true;
}

ReplayRead ReadReplayFile(const char* fileName, CReplayInputLog& log, bool headerOnly, bool besideProgram) {
  // Done before anything can fail, so a refused file does not leave the previous replay in the
  // log.
  log.Reset();
  std::string path;
  if (!ReplayPath(fileName, besideProgram, path)) return ReplayRead::kMissing;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    const int err = errno;
    // An absent file is an ordinary answer and is not logged; other open errors are logged and
    // refused.
    if (err == ENOENT || err == ENOTDIR) return ReplayRead::kMissing;
    zet::WriteLogF("Read Replay\tFailed;\tFILENAME: %s (%s)", path.c_str(), std::strerror(err));
    return ReplayRead::kRefused;
  }
  uint8_t bytes[kReplayHeaderSize];
  // A short read is not an error here: the count goes to DecodeReplayHeader, which refuses
  // anything below the full header size.
  const size_t got = std::fread(bytes, 1, sizeof bytes, f);
  if (std::ferror(f) != 0) {
    // A folder in the slot's place opens but cannot be read: said as what it
    // is, not as a short file.
    const int err = errno;
    // The error number is copied first because fclose may overwrite it.
    std::fclose(f);
    zet::WriteLogF("Read Replay\tFailed;\tFILENAME: %s (%s)", path.c_str(), std::strerror(err));
    return ReplayRead::kRefused;
  }
  ReplayHeader header;
  if (!DecodeReplayHeader(bytes, got, header)) {
    std::fclose(f);
    zet::WriteLogF("Read Replay\tRefused;\tFILENAME: %s (%s)", path.c_str(),
                   got < kReplayHeaderSize ? "shorter than its header" : "a header value out of range");
    return ReplayRead::kRefused;
  }
  log.score = header.score;
  // The sizes come from the log's fields, so the matching ReplayHeader arrays must be at least as
  // long.
  std::memcpy(log.date, header.date, sizeof log.date);
  std::memcpy(log.name, header.name, sizeof log.name);
  log.areaReached = header.areaReached;
  log.difficulty = header.difficulty;
  log.type = header.type;
  log.returnShot = static_cast<uint8_t>(header.returnShot);
  // A header-only read leaves the settings alone and the log without words. A full read overwrites
  // the player's current KEY_MAPPING settings with the recorded ones, then carries on from the
  // file position just after the header.
  if (!headerOnly) {
    for (int i = 0; i < kReplayKeyCount; ++i) SetSetting(header.keys[i], kKeys, kKeyIndexInFile[i]);
    ReadWords(f, log);
  }
  std::fclose(f);
  // Also returned when ReadWords stopped early for lack of memory, so a caller who needs the whole
  // input must ask the log.
  return ReplayRead::kRead;
}
