#include "engine/files/Paths.h"

#include <cctype>

#include "platform/os/Paths.h"

namespace zet {

int MakeProgramPath(std::string& result, const std::string& fileName) {
  result = plat::JoinNative(plat::ProgramFolder(), fileName);
  return 1;
}

int MakeAppDataPath(const std::string& fileName, std::string& result, const std::string& subFolder) {
  std::string folder;
  if (!plat::AppDataFolder(folder)) return 0;
  result = plat::JoinNative(folder + "/", subFolder + fileName);
  return 1;
}

void CreateAppDataFolder(const std::string& subFolder) {
  std::string folder;
  if (!plat::AppDataFolder(folder)) return;
  plat::CreateFolder(plat::JoinNative(folder + "/", subFolder));
}

bool HasSecExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == "sec";
}

std::string& MakeSecPath(const std::string& fileName, std::string& result) {
  // Search from the end down to the second character; a separator ends the
  // search, so a point in a folder name is never taken for an extension.
  for (size_t i = fileName.size(); i-- > 1;) {
    const char c = fileName[i];
    if (c == '\\' || c == '/') break;
    if (c == '.') {
      result = fileName.substr(0, i) + ".sec";
      break;
    }
  }
  return result;
}

std::string FormatNumber(long long value, int width) {
  const int field = width - 1;
  if (field <= 0) return {};
  auto format = [](unsigned long long v) {
    std::string digits = std::to_string(v);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0) out += ',';
      out += digits[static_cast<size_t>(i)];
    }
    return out;
  };
  std::string text = format(value < 0 ? 0ULL : static_cast<unsigned long long>(value));
  if (static_cast<int>(text.size()) > field) {
    // Largest value that fits: as many nines as the field holds with separators.
    int digits = 0;
    while (digits + 1 + digits / 3 <= field) ++digits;
    text = format(std::stoull(std::string(static_cast<size_t>(digits), '9')));
  }
  return std::string(static_cast<size_t>(field) - text.size(), ' ') + text;
}

}  // namespace zet
