#pragma once
// The settings' values without the file: the two tables of integer
// settings in key order, their names, and the lookups by name. Settings.h
// adds the file "KorvanthSecond.ini" they are read from and written to.
#include <cstdint>

#include "engine/base/SettingNames.h"

inline constexpr int kSystemSettingCount = 13;
inline constexpr int kKeyMappingCount = 6;

extern int32_t gSystemSettings[kSystemSettingCount];
extern int32_t gKeyMapping[kKeyMappingCount];

// The "KEY_MAPPING" indices, in key order: the button numbers (0-8) of
// the ship's actions and the blade-motion switch.
enum KeyMappingIndex : int {
  kKeyFighter = 0,
  kKeyArmer = 1,
  kKeySpecialAttack = 2,
  kKeySpecialSync = 3,
  kKeyPause = 4,
  kKeyBladeMotionStop = 5,
};

// The largest value a "KEY_MAPPING" key may hold (the smallest is 0): 8 for
// a button, 1 for a switch (SP_SYNC, BLADE_MOTION_STOP). A value read from
// the file outside its range reads as the key's default.
int32_t LargestKeyValue(KeyMappingIndex key);

// Key names, in table order.
extern const char* const kSystemSettingKeys[kSystemSettingCount];
extern const char* const kKeyMappingKeys[kKeyMappingCount];

// A setting by name: GetSetting(SystemSetting::kEffectSimple),
// GetSetting(kKeyFighter).
int GetSetting(SystemSetting setting);
int GetSetting(KeyMappingIndex key);
void SetSetting(int value, SystemSetting setting);
void SetSetting(int value, KeyMappingIndex key);

// The value at index of "SYSTEM" or "KEY_MAPPING"; 0 for any other section
// name or an index outside the section.
int GetSetting(const char* section, int index);
void SetSetting(int value, const char* section, int index);
