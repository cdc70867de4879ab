#include "platform/os/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace plat {
namespace {

WriteFunction gWrite = nullptr;

ssize_t DoWrite(int fd, const void* data, size_t size) {
  return gWrite != nullptr ? gWrite(fd, data, size) : ::write(fd, data, size);
}

std::string Describe(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The rename is only durable once the folder entry itself reached the disk.
// Some filesystems refuse fsync on a folder; the new file is in place anyway.
void SyncFolder(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = DoWrite(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char block[65536];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + n);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

// Keeps the file that is about to be replaced under the backup name. A hard
// link costs no copy; the link is made under a temporary name and renamed, so
// the previous backup is only dropped once the new one exists.
void KeepBackup(const std::string& path, const std::string& backupPath) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const std::string temp = backupPath + ".tmp";
  ::unlink(temp.c_str());
  if (::link(path.c_str(), temp.c_str()) == 0) {
    ::rename(temp.c_str(), backupPath.c_str());
    ::unlink(temp.c_str());  // left over when both names were already the same file
    return;
  }
  // No hard links on this filesystem: copy.
  std::vector<char> bytes;
  std::string ignored;
  if (ReadWholeFile(path, bytes)) ReplaceFileAtomically(backupPath, bytes.data(), bytes.size(), "", ignored);
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const void* data, size_t size, const std::string& backupPath,
                           std::string& error) {
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = Describe("open", errno);
    return false;
  }
  const char* step = nullptr;
  int err = 0;
  if (!WriteAll(fd, data, size)) {
    step = "write", err = errno;
  } else if (::fsync(fd) != 0) {
    step = "fsync", err = errno;
  }
  // close() can report a deferred write error (NFS, quota), so it is checked
  // like every write.
  if (::close(fd) != 0 && step == nullptr) step = "close", err = errno;
  if (step == nullptr) {
    if (!backupPath.empty()) KeepBackup(path, backupPath);
    if (::rename(temp.c_str(), path.c_str()) != 0) step = "rename", err = errno;
  }
  if (step != nullptr) {
    ::unlink(temp.c_str());
    error = Describe(step, err);
    return false;
  }
  SyncFolder(path);
  return true;
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    SyncFolder(to);
    return true;
  }
  if (errno == EEXIST) return false;
  // No hard links here: check, then rename. Only one copy of the game runs,
  // so nothing can appear at `to` in between.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0 || errno != ENOENT) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  SyncFolder(to);
  return true;
}

bool LinkWithoutReplacing(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  SyncFolder(to);
  return true;
}

void SetWriteFunctionForTest(WriteFunction function) { gWrite = function; }

}  // namespace plat
