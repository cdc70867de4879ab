#pragma once
// "KorvanthSecond.ini": two sections of integer settings, held in two tables
// in key order (SettingValues.h). Built-in defaults are in the tables before
// main runs; the application reads the file over them at start and writes
// it straight back, so a first start leaves a complete file.
#include <string>

#include "game/save/SettingValues.h"

void ResetSettings();
// Reads the file over the tables; a key value out of its range is logged
// and reads as the key's default.
void ReadSettings(const std::string& path);
// False when the file could not be written (in full).
bool WriteSettings(const std::string& path);

// Lets the engine read and write the settings through its hooks.
void BindSettingsToEngine();
