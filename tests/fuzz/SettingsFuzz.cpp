// The settings file as the application treats it at start: read over the
// built-in defaults, written straight back, and read again at the next start.
// fuzz-max-len: 4096
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/save/Settings.h"

namespace {

std::string FileText(const std::string& path) {
  std::string text;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return text;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
  std::fclose(f);
  return text;
}

std::vector<int> Values() {
  std::vector<int> values;
  for (int i = 0; i < kSystemSettingCount; ++i) values.push_back(GetSetting("SYSTEM", i));
  for (int i = 0; i < kKeyMappingCount; ++i) values.push_back(GetSetting("KEY_MAPPING", i));
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_support::ScratchFolder() + "/KorvanthSecond.ini";
  fuzz_support::WriteInput(path, data, size);

  ResetSettings();
  ReadSettings(path);
  const std::vector<int> read = Values();
  FUZZ_CHECK(GetSetting("SYSTEM", kSystemSettingCount) == 0 && GetSetting("OTHER", 0) == 0);

  // What was read survives the write and the next start, and writing the same
  // values again changes nothing more.
  WriteSettings(path);
  const std::string written = FileText(path);
  ResetSettings();
  ReadSettings(path);
  FUZZ_CHECK(Values() == read);
  WriteSettings(path);
  FUZZ_CHECK(FileText(path) == written);
  return 0;
}
