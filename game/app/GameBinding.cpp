/*
 * Fills the engine's hook table without building the application: that happens when the engine
 * calls the hook, by which time InstallGameSeams has filled the play hooks that the
 * CzetUserApplication constructor checks for.
 */
#include "game/app/GameBinding.h"

#include <memory>

#include "engine/base/GameHooks.h"
#include "game/app/GameApplication.h"
#include "game/app/GameSeams.h"
#include "game/save/SaveData.h"
#include "game/save/Settings.h"

void BindGameToEngine() {
  InstallGameSeams();
  BindSettingsToEngine();
  zet::GameHooks& hooks = zet::GetGameHooks();
  hooks.loadSaveData = &InitSaveData;
  hooks.writeSaveData = &WriteSaveData;
  hooks.createUserApplication = [] { return std::make_shared<CzetUserApplication>(); };
}
