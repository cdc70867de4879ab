/*
 * Binds the game's settings, then gives the engine its save-data functions and a factory that
 * makes a new application object per call.
 */
#include "game/core/GameBinding.h"

#include <memory>

#include "engine/app/GameHooks.h"
#include "game/core/GameApplication.h"
#include "game/core/SaveData.h"
#include "game/core/Settings.h"

void BindGameToEngine() {
  BindSettingsToEngine();
  zet::GameHooks& hooks = zet::GetGameHooks();
  hooks.loadSaveData = &InitSaveData;
  hooks.writeSaveData = &WriteSaveData;
  hooks.createUserApplication = [] { return std::make_shared<CzetUserApplication>(); };
}
