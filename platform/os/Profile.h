#pragma once
// Private-profile (INI) files with the semantics the game's settings were
// written against: section and key names compare without case, values are
// trimmed and cut to the caller's buffer, the first occurrence of a key wins,
// and writing updates a line in place and keeps every other line as it was.
// A write replaces the whole file at once (see AtomicFile.h), and only when
// its bytes change.
#include <string>
#include <vector>

namespace plat {

// The value of key in section, cut to bufferSize - 1 characters; the default
// (cut the same way) when the file, the section or the key is missing.
std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                    size_t bufferSize, const std::string& path);

// Sets key in section, creating the file and the section when missing.
// False when the file cannot be written; the old file is then as it was.
bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& path);

struct ProfileEntry {
  std::string section, key, value;
};

// The entries set one after the other, as that many WritePrivateProfileString
// calls would, with the file written once at the end. On failure, error (when
// given) says what failed.
bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path,
                                std::string* error = nullptr);

}  // namespace plat
