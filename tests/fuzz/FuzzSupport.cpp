#include "FuzzSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "engine/files/Log.h"
#include "platform/os/Paths.h"

namespace fuzz_support {
namespace {

struct Scratch {
  std::string folder;

  Scratch() {
    // Memory-backed where there is one: the save file's writer flushes every
    // write to the disk, which would cost milliseconds per run elsewhere.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "korvanth-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("korvanth-fuzz: mkdtemp");
      std::abort();
    }
    folder = pattern;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
    plat::OverrideProgramFolder(folder);
    zet::ResetLogForTest();
  }

  ~Scratch() {
    plat::OverrideProgramFolder("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

}  // namespace

const std::string& ScratchFolder() { return TheScratch().folder; }

void WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
    std::fprintf(stderr, "korvanth-fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
}

void ForgetLog() {
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(ScratchFolder()) / "zetlog.txt", ec);
  zet::ResetLogForTest();
}

void CheckFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: FUZZ_CHECK failed: %s\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz_support
