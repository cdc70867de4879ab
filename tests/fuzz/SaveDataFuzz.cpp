// The save file as the game reads it at start (defaults, load, validation),
// then written back and read again as at the next start. Whatever the file
// holds, the player's bytes must survive: loaded files stay in place until
// the write keeps them as the backup, refused files (the wrong size, or a
// version text the game never writes) are moved aside intact.
// fuzz-max-len: 350000
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/save/SaveData.h"

namespace {

namespace fs = std::filesystem;

// The harness is instrumented too and must not cost more than the reader it
// runs: plain reads into one buffer that keeps its memory between runs.
bool SameBytes(const fs::path& path, const uint8_t* data, size_t size) {
  static std::vector<uint8_t> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  bytes.resize(size + 1);  // one more, to see a longer file
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return got == size && (size == 0 || std::memcmp(bytes.data(), data, size) == 0);
}

template <size_t N>
bool Terminated(const char (&field)[N]) {
  return std::memchr(field, '\0', N) != nullptr;
}

void CheckLoadedState() {
  const SaveHeader& h = gSaveHeader;
  FUZZ_CHECK(Terminated(h.version));
  FUZZ_CHECK(Terminated(h.lastName));
  for (int i = 0; i < kSaveSlotCount; ++i) {
    FUZZ_CHECK(h.clearCount[i] <= h.playCount[i]);
    FUZZ_CHECK(h.clearCount[i] != 0 || h.oneCreditClear[i] == 0);
  }
  for (const RankingEntry& e : gRankingTable) {
    FUZZ_CHECK(Terminated(e.date));
    FUZZ_CHECK(Terminated(e.name));
  }
  FUZZ_CHECK(gAnnouncedHeader == gSaveHeader);
}

// The file's version text is exactly this one (its terminator included).
bool VersionIs(const uint8_t* data, size_t size, const char* text) {
  const size_t length = std::strlen(text) + 1;
  return size > length && std::memcmp(data + 1, text, length) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path folder = fs::path(fuzz_support::ScratchFolder()) / "ORBAL VENTE" / "KORVANTH Second";
  static const fs::path savePath = folder / "KorvanthSecond.sav";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  FUZZ_CHECK(!ec);
  fuzz_support::ForgetLog();
  fuzz_support::WriteInput(savePath.string(), data, size);

  InitSaveData();
  CheckLoadedState();

  // A whole file of either layout, with a version text the game writes.
  const bool oldLayout = VersionIs(data, size, "ORBAL VENTE ver1.00");
  const bool known =
      oldLayout || VersionIs(data, size, "ORBAL VENTE ver1.03") || VersionIs(data, size, "ORBAL VENTE ver1.03en");
  const bool accepted = (size == kSaveFileSize && known) || (size == kOldSaveFileSize && oldLayout);
  if (accepted) {
    FUZZ_CHECK(SameBytes(savePath, data, size));
  } else {
    FUZZ_CHECK(!fs::exists(savePath));
    FUZZ_CHECK(SameBytes(savePath.string() + ".bad", data, size));
  }

  FUZZ_CHECK(WriteSaveData());
  if (accepted) FUZZ_CHECK(SameBytes(savePath.string() + ".bak", data, size));
  FUZZ_CHECK(fs::file_size(savePath, ec) == kSaveFileSize);

  // The next start reads back every ranking entry and every text as written.
  const SaveHeader written = gSaveHeader;
  static std::vector<RankingEntry> table(kRankingEntryCount);
  std::copy(std::begin(gRankingTable), std::end(gRankingTable), table.begin());
  InitSaveData();
  CheckLoadedState();
  FUZZ_CHECK(!fs::exists(savePath.string() + ".bad2"));
  FUZZ_CHECK(std::equal(table.begin(), table.end(), std::begin(gRankingTable)));
  FUZZ_CHECK(std::strcmp(gSaveHeader.version, "ORBAL VENTE ver1.03") == 0);
  FUZZ_CHECK(gSaveHeader.credits == written.credits && gSaveHeader.highestArea == written.highestArea);
  FUZZ_CHECK(std::memcmp(gSaveHeader.lastName, written.lastName, sizeof written.lastName) == 0);
  return 0;
}
