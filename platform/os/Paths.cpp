#include "platform/os/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace plat {
namespace {

std::string gProgramFolderOverride;

std::string ReadExecutableFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return "./";
    if (static_cast<size_t>(n) < buffer.size()) {
      std::string path(buffer.data(), static_cast<size_t>(n));
      const size_t slash = path.rfind('/');
      return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

const std::string& ProgramFolder() {
  static const std::string folder = ReadExecutableFolder();
  return gProgramFolderOverride.empty() ? folder : gProgramFolderOverride;
}

void OverrideProgramFolder(const std::string& folder) {
  gProgramFolderOverride = folder;
  if (!gProgramFolderOverride.empty() && gProgramFolderOverride.back() != '/') gProgramFolderOverride += '/';
}

bool AppDataFolder(std::string& folder) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    folder = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return false;
    folder = std::string(home) + "/.local/share";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return true;
}

std::string NativeName(std::string_view gameName) {
  std::string out(gameName);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string JoinNative(std::string_view nativeFolder, std::string_view gameName) {
  std::string out(nativeFolder);
  out += NativeName(gameName);
  return out;
}

bool CreateFolder(const std::string& nativePath) {
  std::string path = nativePath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (mkdir(path.c_str(), 0755) == 0) return true;
  return errno == EEXIST;
}

bool FileExists(const std::string& nativePath) {
  struct stat st {};
  return stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace plat
