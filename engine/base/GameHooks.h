#pragma once
// What the engine needs of the game, plugged in by the program's main: the
// settings (read at start, written back, read by the device code) and the
// user application run by every frame. With nothing bound the engine still
// runs: no user application, and every setting reads 0.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/SettingNames.h"

namespace zet {

class CzetDxInput;

// The game's side of the frame: one update per frame with the frame's input
// (null without an input device); 1 keeps the loop going.
class CzetUserApplicationBase {
 public:
  virtual ~CzetUserApplicationBase() = default;
  virtual int Update(const CzetDxInput* input) = 0;
};

struct GameHooks {
  std::function<std::shared_ptr<CzetUserApplicationBase>()> createUserApplication;
  void (*readSettings)(const std::string& path) = nullptr;
  void (*writeSettings)(const std::string& path) = nullptr;
  int (*getSetting)(const char* section, int index) = nullptr;
  // The save file: loaded once the single-instance lock is held, written at
  // every normal end of the process.
  void (*loadSaveData)() = nullptr;
  bool (*writeSaveData)() = nullptr;
};

GameHooks& GetGameHooks();

// The engine's way to the game's settings: a "SYSTEM" value by name, or any
// by section and index.
int GetSetting(SystemSetting setting);
int GetSetting(const char* section, int index);
void ReadSettings(const std::string& path);
void WriteSettings(const std::string& path);

}  // namespace zet
