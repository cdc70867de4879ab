#include "platform/os/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "platform/os/Paths.h"

namespace plat {
namespace {

// mkdir -p: the application-data folder itself may not exist yet on a fresh
// account.
void CreateFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') CreateFolder(path.substr(0, i));
  }
}

std::string LockPath(const std::string& name) {
  std::string folder;
  if (AppDataFolder(folder)) {
    folder += "/ORBAL VENTE";
  } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
    folder = runtime;
  } else {
    folder = "/tmp/korvanth-" + std::to_string(getuid());
  }
  CreateFolders(folder);
  return folder + "/" + name + ".lock";
}

}  // namespace

bool AcquireInstanceLock(const std::string& name) {
  static std::map<std::string, int> held;  // kept open until the process ends
  if (held.count(name) != 0) return true;
  const int fd = open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // no place for a lock: run rather than refuse to start
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  held[name] = fd;
  return true;
}

}  // namespace plat
