#include "platform/os/Profile.h"

#include <strings.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace plat {
namespace {

std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// "[name]" gives the name, anything else false.
bool SectionName(const std::string& line, std::string& name) {
  const std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  const size_t close = t.find(']');
  if (close == std::string::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// "key=value" gives both, trimmed; comments and other lines false.
bool KeyValue(const std::string& line, std::string& key, std::string& value) {
  const std::string t = Trim(line);
  if (t.empty() || t[0] == ';') return false;
  const size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  // A value written in matching quotes is read without them.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return true;
}

// Lines as stored, carriage returns and all: the parsers trim them, and a
// write must give back every line it does not change byte for byte (taking
// one carriage return off per write would eat a run of them one by one).
std::vector<std::string> ReadLines(const std::string& path, bool& exists) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  exists = static_cast<bool>(in);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

bool EndsInCarriageReturn(const std::string& line) { return !line.empty() && line.back() == '\r'; }

std::string Cut(const std::string& s, size_t bufferSize) {
  if (bufferSize == 0) return {};
  return s.size() > bufferSize - 1 ? s.substr(0, bufferSize - 1) : s;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                    size_t bufferSize, const std::string& path) {
  bool exists = false;
  const std::vector<std::string> lines = ReadLines(path, exists);
  bool inSection = false;
  for (const std::string& line : lines) {
    std::string name, k, v;
    if (SectionName(line, name)) {
      inSection = SameName(name, section);
    } else if (inSection && KeyValue(line, k, v) && SameName(k, key)) {
      return Cut(v, bufferSize);
    }
  }
  return Cut(Trim(defaultValue), bufferSize);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& path) {
  bool exists = false;
  std::vector<std::string> lines = ReadLines(path, exists);
  // Lines written here end like the file's first line (CRLF files stay CRLF).
  const std::string lineEnd = !lines.empty() && EndsInCarriageReturn(lines[0]) ? "\r" : "";
  const std::string entry = key + "=" + value;

  // Find the section, the key's first line in it, and the last key line of it
  // (a new key goes after that, before any blank lines ending the section).
  size_t sectionLine = lines.size(), lastEntry = lines.size();
  bool found = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name, k, v;
    if (SectionName(lines[i], name)) {
      if (sectionLine != lines.size()) break;
      if (SameName(name, section)) sectionLine = lastEntry = i;
      continue;
    }
    if (sectionLine == lines.size()) continue;
    if (KeyValue(lines[i], k, v)) {
      lastEntry = i;
      if (SameName(k, key)) {
        lines[i] = entry + (EndsInCarriageReturn(lines[i]) ? "\r" : "");
        found = true;
        break;
      }
    }
  }
  if (!found) {
    if (sectionLine == lines.size()) {
      lines.push_back("[" + section + "]" + lineEnd);
      lines.push_back(entry + lineEnd);
    } else {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastEntry) + 1, entry + lineEnd);
    }
  }

  std::ostringstream text;
  for (const std::string& line : lines) text << line << '\n';
  const std::string bytes = text.str();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace plat
