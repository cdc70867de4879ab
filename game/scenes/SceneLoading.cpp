#include "game/scenes/SceneLoading.h"

#include <cstdlib>
#include <string>

#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "game/objects/Helpers.h"
#include "game/save/SaveData.h"
#include "game/save/Settings.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/SceneTables.h"

namespace {

class DefaultSceneLoading : public SceneLoading {
 public:
  int LoadSceneResources(int scene) override {
    if (LoadSceneGraphics(scene) == 0) return 0;
    LoadSceneMusic(scene);
    const char* name = SceneMapFile(scene);
    if (LoadEnemyMap(name) == 0) {
      NoteSceneLoadFailure(name);
      EndAfterLoadFailure();
    }
    return 1;
  }

  void LoadSoundEffects() override {
    int slot = 0;
    for (const SoundEffectEntry& entry : SoundEffectEntries()) {
      zet::CzetSound*& sound = zet::gSoundEffects[slot];
      if (sound != &zet::gSilentSound) delete sound;
      std::string secName = entry.file;
      sound = zet::LoadSoundEffect(zet::MakeSecPath(entry.file, secName));
      if (sound == nullptr) sound = zet::LoadSoundEffect(entry.file);
      // A missing sound stays requestable and plays nothing.
      if (sound == nullptr) sound = &zet::gSilentSound;
      gSoundEffectRequests[slot].filled = 1;
      ++slot;
    }
  }

  void EndAfterLoadFailure() override;
};

DefaultSceneLoading gDefaultLoading;
SceneLoading* gLoading = &gDefaultLoading;
std::string gFailedFile;
LoadFailureExit gLoadFailureExit = std::_Exit;

void DefaultSceneLoading::EndAfterLoadFailure() {
  WriteSaveData();
  std::string path = SceneLoadFailure();
  if (!path.empty()) zet::MakeProgramPath(path, SceneLoadFailure());
  zet::ReportFailure(path.empty() ? std::string("a scene could not be loaded; the game ends")
                                  : "cannot load " + path + "; the game ends");
  // Straight out: the usual teardown would release textures and meshes of a
  // scene that is only partly there, and the device with them.
  gLoadFailureExit(kSceneLoadFailedExitCode);
}

}  // namespace

void NoteSceneLoadFailure(const std::string& fileName) { gFailedFile = fileName; }
const std::string& SceneLoadFailure() { return gFailedFile; }

SceneLoading& GetSceneLoading() { return *gLoading; }

SceneLoading* SetSceneLoading(SceneLoading* loading) {
  SceneLoading* previous = gLoading;
  gLoading = loading != nullptr ? loading : &gDefaultLoading;
  return previous;
}

LoadFailureExit SetLoadFailureExit(LoadFailureExit exit) {
  const LoadFailureExit previous = gLoadFailureExit;
  gLoadFailureExit = exit != nullptr ? exit : std::_Exit;
  return previous;
}

int LoadSceneResources(int scene) { return gLoading->LoadSceneResources(scene); }
void LoadSoundEffects() { gLoading->LoadSoundEffects(); }

void LoadSceneMusic(int block) {
  int slot = 0;
  for (const MusicEntry& entry : MusicBlock(block)) {
    if (slot >= zet::kMusicSlots) break;
    zet::CzetMusic*& track = zet::gMusic[slot];
    if (track != &zet::gSilentMusic) delete track;
    std::string secName = entry.file;
    track = zet::LoadMusic(zet::MakeSecPath(entry.file, secName), entry.loop != 0);
    if (track == nullptr) track = zet::LoadMusic(entry.file, entry.loop != 0);
    // Every slot the table names can be played, stopped and updated.
    if (track == nullptr) track = new zet::CzetMusic;
    zet::SetMusicVolume(GetSetting(SystemSetting::kMusicVolume) / 100.0);
    track->SetLoopPoints(entry.loopStart, entry.loopEnd);
    ++slot;
  }
}
