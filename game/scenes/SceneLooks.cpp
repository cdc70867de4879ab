#include "game/scenes/SceneLooks.h"

#include "game/scenes/Scenes.h"
#include "game/system/GameGlobals.h"

namespace {

SceneLooks gLooks[kSceneIdLimit];

}  // namespace

void SetSceneLooks(int32_t scene, const SceneLooks& looks) {
  if (scene >= 0 && scene < kSceneIdLimit) gLooks[scene] = looks;
}

const SceneLooks& CurrentSceneLooks() {
  static const SceneLooks kDefaults;
  return gCurrentScene >= 0 && gCurrentScene < kSceneIdLimit ? gLooks[gCurrentScene] : kDefaults;
}
