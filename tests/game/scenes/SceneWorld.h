#pragma once
// A world for the scene switch and the frame update: private program and
// data folders, a recording scene loading and recorders in every scene
// maker, neutral scene globals. Everything is put back afterwards.
#include <string>
#include <vector>

#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/Scenes.h"
#include "game/system/GameGlobals.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"
#include "tests/game/objects/ObjectWorld.h"

namespace core_test {

// "resources 3", "sound effects", "end", "controller 21", "factory" ... in
// call order.
inline std::vector<std::string>& SceneLog() {
  static std::vector<std::string> log;
  return log;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : ", ") + line;
  return text;
}

class RecordingLoading : public SceneLoading {
 public:
  int LoadSceneResources(int scene) override {
    SceneLog().push_back("resources " + std::to_string(scene));
    // Stands for the area map the real loading would read.
    if (fillMapWith != 0)
      for (auto& row : gEnemyMap)
        for (int16_t& cell : row) cell = fillMapWith;
    return result;
  }
  void LoadSoundEffects() override { SceneLog().push_back("sound effects"); }
  void EndAfterLoadFailure() override { SceneLog().push_back("end"); }

  int result = 1;
  int16_t fillMapWith = 0;
};

// A track that counts its starts.
class CountingTrack : public zet::CzetMusic {
 public:
  void Play() override { ++plays; }
  int plays = 0;
};

struct SpawnCall {
  int32_t id, column;
  bool operator==(const SpawnCall&) const = default;
};

inline std::vector<SpawnCall>& Spawns() {
  static std::vector<SpawnCall> spawns;
  return spawns;
}

class RecordingFactory : public EnemyFactory {
 public:
  RecordingFactory() { ++live; }
  ~RecordingFactory() override { --live; }
  CEnemyGlobal* CreateEnemy(int32_t id, int32_t column) override {
    Spawns().push_back({id, column});
    return nullptr;
  }
  static inline int live = 0;
};

class SceneWorld : public ObjectWorld {
 protected:
  void SetUp() override {
    ObjectWorld::SetUp();
    savedMakers_ = GetSceneMakers();
    SceneMakers& makers = GetSceneMakers();
    for (SceneControllerMaker& make : makers.controller)
      make = [](int32_t scene) { SceneLog().push_back("controller " + std::to_string(scene)); };
    for (EnemyFactoryMaker& make : makers.factory) make = []() -> EnemyFactory* { return new RecordingFactory; };
    previousLoading_ = SetSceneLoading(&loading);
    SceneLog().clear();
    Spawns().clear();
    ResetEnemyMap();
    gSceneRequest = -1;
    gCurrentScene = kSceneTitle;
    gExtraWave = 0;
    gMapScrollEnabled = 0;
    gPadBits = 0;
    gPauseRequest = 0;
    for (zet::CzetMusic*& track : zet::gMusic) track = nullptr;
    zet::gMusic[0] = &track0;
  }
  void TearDown() override {
    zet::gMusic[0] = nullptr;
    SetSceneLoading(previousLoading_);
    GetSceneMakers() = savedMakers_;
    ResetEnemyMap();
    gSceneRequest = -1;
    gCurrentScene = 0;
    ObjectWorld::TearDown();
  }

  testing_support::ScopedProgramFolder folder_;
  RecordingLoading loading;
  CountingTrack track0;

 private:
  SceneMakers savedMakers_;
  SceneLoading* previousLoading_ = nullptr;
};

}  // namespace core_test
