#include "engine/base/GameHooks.h"

namespace zet {

GameHooks& GetGameHooks() {
  static GameHooks hooks;
  return hooks;
}

int GetSetting(const char* section, int index) {
  const GameHooks& h = GetGameHooks();
  return h.getSetting != nullptr ? h.getSetting(section, index) : 0;
}

int GetSetting(SystemSetting setting) { return GetSetting("SYSTEM", static_cast<int>(setting)); }

void ReadSettings(const std::string& path) {
  if (GetGameHooks().readSettings != nullptr) GetGameHooks().readSettings(path);
}

void WriteSettings(const std::string& path) {
  if (GetGameHooks().writeSettings != nullptr) GetGameHooks().writeSettings(path);
}

}  // namespace zet
