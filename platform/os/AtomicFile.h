#pragma once
// Writing a file so that a crash, a full disk or a pulled plug never leaves a
// half-written one behind: the bytes go to a temporary file in the same
// folder, which is flushed to the disk and then renamed over the old file.
// A reader therefore always finds either the whole old file or the whole new
// one.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace plat {

// Replaces the file at `path` (native) with `size` bytes. When `backupPath`
// is not empty and the old file exists, the old file stays there as well (the
// previous backup is dropped). On failure the old file is left as it was, no
// temporary file remains, false is returned and `error` says what failed.
bool ReplaceFileAtomically(const std::string& path, const void* data, size_t size, const std::string& backupPath,
                           std::string& error);

// Renames `from` to `to` only when nothing is at `to` yet; never overwrites.
bool RenameWithoutReplacing(const std::string& from, const std::string& to);

// Gives the file at `from` the second name `to` (a hard link), only when
// nothing is at `to` yet. False when that name is taken or the filesystem
// has no hard links; errno says which.
bool LinkWithoutReplacing(const std::string& from, const std::string& to);

// Tests: every write() of ReplaceFileAtomically goes through this function,
// so a full disk or an I/O error can be simulated. nullptr restores write().
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
void SetWriteFunctionForTest(WriteFunction function);

}  // namespace plat
