// A replay file as the replay menu lists it (header only) and as the game
// start reads it for playback, then saved again as the menu saves a game and
// read back. Whatever the file holds: a refused file leaves nothing in the
// log or the key mapping, an accepted one gives values the menu and the game
// can index with, and a saved game reads back as it was.
// fuzz-max-len: 4096
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/save/ReplayFile.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/Settings.h"

namespace {

namespace fs = std::filesystem;

std::vector<int32_t> KeyMapping() {
  std::vector<int32_t> keys;
  for (int i = 0; i < kKeyMappingCount; ++i) keys.push_back(GetSetting("KEY_MAPPING", i));
  return keys;
}

template <size_t N>
bool Terminated(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

void CheckHeaderFields(const CReplayInputLog& log) {
  FUZZ_CHECK(Terminated(log.date));
  FUZZ_CHECK(Terminated(log.name));
  FUZZ_CHECK(log.areaReached >= 0 && log.areaReached <= 6);
  FUZZ_CHECK(log.difficulty >= 0 && log.difficulty <= 2);
  FUZZ_CHECK(log.type >= 0 && log.type <= 1);
  FUZZ_CHECK(log.returnShot <= 1);
}

int32_t WordAt(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path folder =
      fs::path(fuzz_support::ScratchFolder()) / "ORBAL VENTE" / "KORVANTH Second" / "replay" / "ver103";
  static const bool made = [] {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return !ec;
  }();
  FUZZ_CHECK(made);
  fuzz_support::ForgetLog();
  fuzz_support::WriteInput((folder / "replay00.dat").string(), data, size);

  ResetSettings();
  const std::vector<int32_t> builtIn = KeyMapping();
  static CReplayInputLog listed;
  const ReplayRead header = ReadReplayFile("\\replay00.dat", listed, true, false);
  FUZZ_CHECK(header != ReplayRead::kMissing);
  FUZZ_CHECK(listed.Count() == 0);
  FUZZ_CHECK(KeyMapping() == builtIn);
  if (header == ReplayRead::kRead) CheckHeaderFields(listed);

  static CReplayInputLog log;
  log.Append(12345);
  const ReplayRead full = ReadReplayFile("\\replay00.dat", log, false, false);
  FUZZ_CHECK(full == header);
  if (full != ReplayRead::kRead) {
    FUZZ_CHECK(size < kReplayHeaderSize || header == ReplayRead::kRefused);
    FUZZ_CHECK(log.Count() == 0);
    FUZZ_CHECK(KeyMapping() == builtIn);
    return 0;
  }
  CheckHeaderFields(log);
  FUZZ_CHECK(static_cast<size_t>(log.Count()) == (size - kReplayHeaderSize) / 4);
  for (int32_t i = 0; i < log.Count(); ++i)
    FUZZ_CHECK(log.WordAt(i) == WordAt(data + kReplayHeaderSize + 4 * static_cast<size_t>(i)));
  // The keys went in from the file, in their order.
  const int keyIndex[kReplayKeyCount] = {kKeyBladeMotionStop, kKeyFighter,     kKeyArmer,
                                         kKeySpecialAttack,   kKeySpecialSync, kKeyPause};
  for (int i = 0; i < kReplayKeyCount; ++i)
    FUZZ_CHECK(GetSetting("KEY_MAPPING", keyIndex[i]) == WordAt(data + 56 + 4 * static_cast<size_t>(i)));

  // Saved again as the menu saves a game, it reads back the same.
  FUZZ_CHECK(WriteReplayFile("\\replay01.dat", log.name, log, log.score, log.date, log.areaReached, log.difficulty,
                             log.type, log.returnShot));
  static CReplayInputLog again;
  ResetSettings();
  FUZZ_CHECK(ReadReplayFile("\\replay01.dat", again, false, false) == ReplayRead::kRead);
  FUZZ_CHECK(again.score == log.score && again.areaReached == log.areaReached && again.difficulty == log.difficulty &&
             again.type == log.type && again.returnShot == log.returnShot);
  FUZZ_CHECK(std::strcmp(again.date, log.date) == 0 && std::strcmp(again.name, log.name) == 0);
  FUZZ_CHECK(again.Count() == log.Count());
  FUZZ_CHECK(log.Count() == 0 || std::memcmp(again.Words(), log.Words(), 4 * static_cast<size_t>(log.Count())) == 0);
  return 0;
}
