#include "engine/files/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/files/Paths.h"
#include "platform/os/Debug.h"
#include "platform/os/SystemInfo.h"

namespace zet {

int gLogStarted = 0;

namespace {

std::string LogPath() {
  std::string path;
  MakeProgramPath(path, "zetlog.txt");
  return path;
}

// Cuts at most kLogLineMax bytes without splitting a UTF-8 sequence.
std::string_view CutLine(std::string_view text) {
  if (text.size() <= kLogLineMax) return text;
  size_t cut = kLogLineMax;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

}  // namespace

void StartLog() {
  const std::string path = LogPath();
  if (gLogStarted == 1) return;
  const plat::LocalTime t = plat::GetLocalTime();
  if (std::FILE* f = std::fopen(path.c_str(), "w")) {
    std::fclose(f);
    gLogStarted = 1;
    WriteLogF("ORBAL VENTE Direct3D GameLibrary Start %4d/%2d/%2d  %2d:%2d", t.year, t.month, t.day, t.hour, t.minute);
    const plat::OsVersion v = plat::GetOsVersion();
    WriteLogF("OS version : %d,%u,%u,%u,%u,%s", 148, v.major, v.minor, v.build, v.platformId, v.servicePack.c_str());
  }
  gLogStarted = 1;
}

namespace {

void AppendLine(const std::string& line) {
  std::FILE* f = std::fopen(LogPath().c_str(), "a");
  if (f == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
}

}  // namespace

void WriteLog(std::string_view text) {
  std::string line(CutLine(text));
  line += '\n';
  plat::OutputDebugString(line);
  AppendLine(line);
}

void ReportFailure(std::string_view text) {
  std::string line = "KORVANTH Second: ";
  line += text;
  line = std::string(CutLine(line)) + '\n';
  plat::OutputError(line);
  AppendLine(line);
}

void WriteLogF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  WriteLog(text);
}

void ResetLogForTest() { gLogStarted = 0; }

}  // namespace zet
