#include "game/core/GameBinding.h"

#include "engine/app/GameHooks.h"
#include "game/core/SaveData.h"
#include "game/core/Settings.h"

void BindGameToEngine() {
  BindSettingsToEngine();
  zet::GameHooks& hooks = zet::GetGameHooks();
  hooks.loadSaveData = &InitSaveData;
  hooks.writeSaveData = &WriteSaveData;
}
