#include "engine/files/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/files/Paths.h"
#include "engine/files/UserFiles.h"
#include "platform/os/Debug.h"
#include "platform/os/SystemInfo.h"

namespace zet {

int gLogStarted = 0;

namespace {

constexpr const char* kLogName = "zetlog.txt";
constexpr const char* kDataFolder = "ORBAL VENTE\\KORVANTH Second\\";

// Where this run's log goes, chosen by StartLog; empty when it can be
// written nowhere.
std::string gLogPath;
bool gToldWhereTheLogIs = false;

std::string ProgramLogPath() {
  std::string path;
  MakeProgramPath(path, kLogName);
  return path;
}

// The log of a run whose program folder cannot be written: in the data
// folder. Empty when there is no data folder.
std::string DataLogPath() {
  std::string path;
  if (MakeAppDataPath(kLogName, path, kDataFolder) == 0) return {};
  return path;
}

bool Truncate(const std::string& path) {
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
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
  if (gLogStarted == 1) return;
  gLogStarted = 1;
  const std::string beside = ProgramLogPath();
  if (Truncate(beside)) {
    gLogPath = beside;
  } else {
    const std::string data = DataLogPath();
    if (!data.empty()) {
      CreateAppDataFolder("ORBAL VENTE\\");
      CreateAppDataFolder(kDataFolder);
    }
    gLogPath = Truncate(data) ? data : std::string();
    if (gLogPath.empty()) {
      plat::OutputError("KORVANTH Second: the log cannot be written, neither as " + beside +
                        (data.empty() ? std::string() : " nor as " + data) + "\n");
      return;
    }
  }
  const plat::LocalTime t = plat::GetLocalTime();
  WriteLogF("ORBAL VENTE Direct3D GameLibrary Start %4d/%2d/%2d  %2d:%2d", t.year, t.month, t.day, t.hour, t.minute);
  const plat::OsVersion v = plat::GetOsVersion();
  WriteLogF("OS version : %d,%u,%u,%u,%u,%s", 148, v.major, v.minor, v.build, v.platformId, v.servicePack.c_str());
}

namespace {

std::FILE* OpenToAppend(const std::string& path) { return path.empty() ? nullptr : std::fopen(path.c_str(), "a"); }

void AppendLine(const std::string& line) {
  // Before the log is started (a second copy saying why it ends), lines go
  // to the log the running copy keeps: beside the program, else the one in
  // the data folder, when there is one.
  std::FILE* f = nullptr;
  if (gLogStarted == 1) {
    f = OpenToAppend(gLogPath);
  } else if ((f = OpenToAppend(ProgramLogPath())) == nullptr) {
    const std::string data = DataLogPath();
    if (!data.empty() && FileExists(data)) f = OpenToAppend(data);
  }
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
  if (gLogStarted == 1 && !gLogPath.empty() && !gToldWhereTheLogIs) {
    gToldWhereTheLogIs = true;
    plat::OutputError("KORVANTH Second: more in the log, " + gLogPath + "\n");
  }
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

void ResetLogForTest() {
  gLogStarted = 0;
  gLogPath.clear();
  gToldWhereTheLogIs = false;
}

}  // namespace zet
