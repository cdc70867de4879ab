#pragma once
// The display setting that thins out the effects: "EFFECT_SIMPLE" 1 makes
// the decorative kinds remove themselves as they are made. Whatever exists
// only while it is 0 draws its random numbers from the cosmetic generator,
// so the setting never changes a replay.
#include "game/save/SettingValues.h"

inline bool EffectSimple() { return GetSetting(SystemSetting::kEffectSimple) == 1; }
