#include "platform/os/Profile.h"

#include <strings.h>

#include <fstream>
#include <sstream>

#include "platform/os/AtomicFile.h"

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
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool ReadWholeText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::string text;
  ReadWholeText(path, text);
  return SplitLines(text);
}

bool EndsInCarriageReturn(const std::string& line) { return !line.empty() && line.back() == '\r'; }

std::string Cut(const std::string& s, size_t bufferSize) {
  if (bufferSize == 0) return {};
  return s.size() > bufferSize - 1 ? s.substr(0, bufferSize - 1) : s;
}

// Sets key in section within the file's lines: the key's first line in the
// section is replaced, or a new line goes after the section's last key line
// (before any blank lines ending it), or a new section goes at the end.
void SetEntry(std::vector<std::string>& lines, const std::string& section, const std::string& key,
              const std::string& value) {
  // Lines written here end like the file's first line (CRLF files stay CRLF).
  const std::string lineEnd = !lines.empty() && EndsInCarriageReturn(lines[0]) ? "\r" : "";
  const std::string entry = key + "=" + value;
  size_t sectionLine = lines.size(), lastEntry = lines.size();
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
        return;
      }
    }
  }
  if (sectionLine == lines.size()) {
    lines.push_back("[" + section + "]" + lineEnd);
    lines.push_back(entry + lineEnd);
  } else {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastEntry) + 1, entry + lineEnd);
  }
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                                    size_t bufferSize, const std::string& path) {
  const std::vector<std::string> lines = ReadLines(path);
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
  return WritePrivateProfileStrings({{section, key, value}}, path);
}

bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path,
                                std::string* error) {
  std::string before;
  const bool exists = ReadWholeText(path, before);
  std::vector<std::string> lines = SplitLines(before);
  for (const ProfileEntry& e : entries) SetEntry(lines, e.section, e.key, e.value);

  std::string bytes;
  for (const std::string& line : lines) bytes += line + '\n';
  // A file that already says all this is left alone: nothing to lose.
  if (exists && bytes == before) return true;
  // Never truncated and then written: a crash in between would leave an empty
  // file, and the next start would quietly fall back to the defaults.
  std::string failure;
  const bool written = ReplaceFileAtomically(path, bytes.data(), bytes.size(), "", failure);
  if (!written && error != nullptr) *error = failure;
  return written;
}

}  // namespace plat
