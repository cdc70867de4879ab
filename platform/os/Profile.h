#pragma once
// Private-profile (INI) files with the semantics the game's settings were
// written against: section and key names compare without case, values are
// trimmed and cut to the caller's buffer, the first occurrence of a key wins,
// and writing updates a line in place and keeps every other line as it was.
#include <string>

namespace plat {

// The value of key in section, cut to bufferSize - 1 characters; the default
// (cut the same way) when the file, the section or the key is missing.
std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                    size_t bufferSize, const std::string& path);

// Sets key in section, creating the file and the section when missing.
// False when the file cannot be written.
bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& path);

}  // namespace plat
