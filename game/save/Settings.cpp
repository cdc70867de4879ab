#include "game/save/Settings.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/GameHooks.h"
#include "engine/files/Log.h"
#include "engine/files/UserFiles.h"

namespace {

constexpr int32_t kSystemDefaults[kSystemSettingCount] = {800, 600, 1, 0, 0, 0, 0, 1, 100, 100, 0, 0, 0};
constexpr int32_t kKeyMappingDefaults[kKeyMappingCount] = {0, 1, 2, 0, 7, 1};

constexpr int32_t kLargestButton = 8;
constexpr int32_t kLargestSwitch = 1;
constexpr int32_t kLargestKeyValues[kKeyMappingCount] = {kLargestButton, kLargestButton, kLargestButton,
                                                         kLargestSwitch, kLargestButton, kLargestSwitch};

constexpr const char* kSystem = "SYSTEM";
constexpr const char* kKeys = "KEY_MAPPING";

// atoi as the file was always read: leading blanks, a sign, digits; anything
// else ends the number, and text that is no number is 0.
int32_t ToInt(const std::string& text) {
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

int32_t* Table(const char* section, int& count) {
  if (section != nullptr && std::strcmp(section, kSystem) == 0) {
    count = kSystemSettingCount;
    return gSystemSettings;
  }
  if (section != nullptr && std::strcmp(section, kKeys) == 0) {
    count = kKeyMappingCount;
    return gKeyMapping;
  }
  count = 0;
  return nullptr;
}

void ReadSection(const char* section, const char* const* keys, const int32_t* defaults, int32_t* table, int count,
                 const std::string& path) {
  for (int i = 0; i < count; ++i) {
    // The default offered is the built-in one, not the value in memory.
    table[i] = ToInt(zet::GetPrivateProfileString(section, keys[i], std::to_string(defaults[i]), 16, path));
  }
}

// A settings file holds a few hundred bytes. Anything far larger is not
// one: it would take minutes and gigabytes to read as a profile.
constexpr long kMaxSettingsFileSize = 1L << 20;

// Set when a settings file too large to read could not be moved aside: it
// is left alone this run, never replaced.
bool gKeepSettingsFile = false;

// The file's size in bytes; -1 when it cannot be read (a folder opens but
// cannot be read).
long FileSize(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return -1;
  long size = -1;
  std::fgetc(f);
  if (std::ferror(f) == 0 && std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  std::fclose(f);
  return size;
}

// The oversized file keeps its bytes under a name no write touches; an
// earlier one is never replaced.
void MoveAside(const std::string& path, long size) {
  for (int n = 1; n <= 99; ++n) {
    const std::string aside = path + ".big" + (n == 1 ? std::string() : std::to_string(n));
    if (zet::RenameWithoutReplacing(path, aside)) {
      zet::WriteLogF("Load Settings\tFile too large;\tFILENAME: %s (%ld bytes), moved to %s; the defaults hold",
                     path.c_str(), size, aside.c_str());
      return;
    }
    if (!zet::FileExists(aside)) break;  // not a name clash: renaming itself failed
  }
  gKeepSettingsFile = true;
  zet::WriteLogF(
      "Load Settings\tFile too large;\tFILENAME: %s (%ld bytes), cannot move it aside: the defaults hold "
      "and it is not written this run",
      path.c_str(), size);
}

// A button number no button has makes its action unreachable (a FIGHTER
// of 99 and the opening can never be skipped): such a value reads as the
// key's default, and the log names the key.
void KeepKeysInRange() {
  for (int i = 0; i < kKeyMappingCount; ++i) {
    const int32_t largest = kLargestKeyValues[i];
    if (gKeyMapping[i] >= 0 && gKeyMapping[i] <= largest) continue;
    zet::WriteLogF("Load Settings\tOut of range;\t%s=%d in [%s] is not 0 to %d: it reads as its default, %d",
                   kKeyMappingKeys[i], gKeyMapping[i], kKeys, largest, kKeyMappingDefaults[i]);
    gKeyMapping[i] = kKeyMappingDefaults[i];
  }
}

void AddSection(const char* section, const char* const* keys, const int32_t* table, int count,
                std::vector<zet::ProfileEntry>& entries) {
  for (int i = 0; i < count; ++i) entries.push_back({section, keys[i], std::to_string(table[i])});
}

}  // namespace

int32_t gSystemSettings[kSystemSettingCount] = {800, 600, 1, 0, 0, 0, 0, 1, 100, 100, 0, 0, 0};
int32_t gKeyMapping[kKeyMappingCount] = {0, 1, 2, 0, 7, 1};

// "RENDER_SCALE" is the port's own: the size the frame is drawn at, in
// percent of the window, 0 for "auto".
const char* const kSystemSettingKeys[kSystemSettingCount] = {
    "SCREEN_WIDTH",  "SCREEN_HEIGHT", "BIT_DEPTH", "AUTO_FREAM_SKIP", "FULL_SCREEN",        "WAIT_TYPE",   "ANTI_ALIAS",
    "TRIPLE_BUFFER", "BGM_VOL",       "SE_VOL",    "EFFECT_SIMPLE",   "DEMO_CAMERA_CANCEL", "RENDER_SCALE"};
const char* const kKeyMappingKeys[kKeyMappingCount] = {"FIGHTER", "ARMER", "SP_ATK",
                                                       "SP_SYNC", "PAUSE", "BLADE_MOTION_STOP"};

void ResetSettings() {
  std::memcpy(gSystemSettings, kSystemDefaults, sizeof gSystemSettings);
  std::memcpy(gKeyMapping, kKeyMappingDefaults, sizeof gKeyMapping);
}

void ReadSettings(const std::string& path) {
  const long size = FileSize(path);
  if (size > kMaxSettingsFileSize) {
    ResetSettings();
    MoveAside(path, size);
    return;
  }
  ReadSection(kSystem, kSystemSettingKeys, kSystemDefaults, gSystemSettings, kSystemSettingCount, path);
  ReadSection(kKeys, kKeyMappingKeys, kKeyMappingDefaults, gKeyMapping, kKeyMappingCount, path);
  KeepKeysInRange();
}

int32_t LargestKeyValue(KeyMappingIndex key) { return key >= 0 && key < kKeyMappingCount ? kLargestKeyValues[key] : 0; }

bool WriteSettings(const std::string& path) {
  if (gKeepSettingsFile && FileSize(path) > kMaxSettingsFileSize) {
    zet::WriteLogF("Write Settings\tSkipped;\tFILENAME: %s (too large to read; kept as it is)", path.c_str());
    return false;
  }
  // One write for all 19 keys, so the file is never seen half updated.
  std::vector<zet::ProfileEntry> entries;
  AddSection(kSystem, kSystemSettingKeys, gSystemSettings, kSystemSettingCount, entries);
  AddSection(kKeys, kKeyMappingKeys, gKeyMapping, kKeyMappingCount, entries);
  std::string error;
  if (zet::WritePrivateProfileStrings(entries, path, &error)) return true;
  zet::WriteLogF("Write Settings\tFailed;\tFILENAME: %s (%s)", path.c_str(), error.c_str());
  return false;
}

int GetSetting(const char* section, int index) {
  int count = 0;
  int32_t* table = Table(section, count);
  if (table == nullptr || index < 0 || index >= count) return 0;
  return table[index];
}

void SetSetting(int value, const char* section, int index) {
  int count = 0;
  int32_t* table = Table(section, count);
  if (table != nullptr && index >= 0 && index < count) table[index] = value;
}

int GetSetting(SystemSetting setting) { return GetSetting(kSystem, static_cast<int>(setting)); }
int GetSetting(KeyMappingIndex key) { return GetSetting(kKeys, key); }
void SetSetting(int value, SystemSetting setting) { SetSetting(value, kSystem, static_cast<int>(setting)); }
void SetSetting(int value, KeyMappingIndex key) { SetSetting(value, kKeys, key); }

void BindSettingsToEngine() {
  zet::GameHooks& hooks = zet::GetGameHooks();
  hooks.readSettings = &ReadSettings;
  // The engine's write at start has no one to tell of a failure but the log.
  hooks.writeSettings = [](const std::string& path) { WriteSettings(path); };
  hooks.getSetting = &GetSetting;
}
